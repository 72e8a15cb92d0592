// The save command: it reads the taxpayer number and the controls, runs the
// checks and the save of the logic library (grabacion_declaracion.h) inside
// one all-or-nothing operation, with the boxes the steps show held back
// until the commit or the rollback, and shows the result. A failure leaves
// the stored declaration as it was and says so once.
#include "comun/datos/cambios.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_validacion.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace declaracion {

namespace {

const QString kNoGrabada = QStringLiteral(
    "La declaración no pudo ser grabada. La información grabada anteriormente no ha sido "
    "modificada.");

const QString kAnexosInvalidos = QStringLiteral(
    "No se puede grabar la declaración: revise los anexos de minería e hidrocarburos (más de "
    "255 registros o claves repetidas).");

}  // namespace

// What the save asks of the form: its widgets' answers and pages when a step
// reads them, and the steps over its widgets and working state.
class FrmKXI::PasosGrabacion final : public FormularioGrabacion {
public:
    explicit PasosGrabacion(FrmKXI& f) : f_(f) {}
    ModeloRespuestas& Modelo() override { return f_.respuestas; }
    const ModeloRespuestas& Modelo() const override { return f_.respuestas; }
    const ModeloIdentificacion& Identificacion() const override { return f_.identificacion; }
    RespuestasFilas Respuestas() const override { return f_.respuestasFilas(); }
    bool PaginaEncendida(int tab) const override { return f_.PaginaEncendida(tab); }
    QString PlanContable() const override { return estado::PlanContable; }
    void RefrescaTotalesBalance() override { f_.RefrescaTotalesBalance(); }
    validacion::Vista& Controles() override { return controles_; }
    validacion::Procedimientos& Procedimientos() override { return controles_; }
    validacion::Globales Globales() override { return GlobalesDelPrograma(); }
    void LimpiaAmazonia() override {
        // the widgets follow the model
        f_.respuestas.VaciaAmazonia();
        // what the location box's change leaves when it is emptied
        estado::UbigeoCodigoZona.clear();
    }
    void Instantaneas() override {
        f_.ObtengoCas103(f_.rucGrabacion_);
        f_.ObtengoCas105(f_.rucGrabacion_);
    }
    QStringList Saldos() override { return f_.CalculaSaldos(); }
    void Avisa(const QString& texto, bool conTitulo) override {
        if (conTitulo)
            mensajes::MsgBox(texto, mensajes::vbInformation, f_.windowTitle());
        else
            mensajes::MsgBox(texto, mensajes::vbInformation);
    }

private:
    FrmKXI& f_;
    VistaFormulario controles_{f_};
};

QString FrmKXI::rucDeGrabacion() const {
    if (ModoApertura() == 0) {
        auto* combo = Control<controles::ListaDesplegable>(QStringLiteral("CmbRuc"));
        return texto::Trim(texto::Left(combo ? combo->Text() : QString(), 11));
    }
    return texto::Trim(textoControl(QStringLiteral("txtNumRUC")));
}

void FrmKXI::conectaGrabacion() {
    if (CmdGrabar)
        connect(CmdGrabar, &controles::BotonComando::Click, this, [this] { CmdGrabar_Click(); });
}

FrmKXI::FinGrabacion FrmKXI::CmdGrabar_Click() {
    controles::PunteroOcupado ocupado;
    // 1. the one taxpayer number of this save
    rucGrabacion_ = rucDeGrabacion();
    // 2. a sent declaration only receives its order number
    if (DesdeHistorico()) return GrabaNumeroOrden();

    // 3. the checks, in order
    EntradaChequeos entrada;
    entrada.nueva = ModoApertura() == 0;
    entrada.existe = NuevaDeclaracion == QLatin1String("N");
    entrada.tipoDocRepLegal = texto::Left(textoControl(QStringLiteral("cboTipDocRepLegal")), 2);
    entrada.rucValido = [](const QString& t) {
        return parametros::DatosTipoDoc(estado::Base(), *estado::objUtilitario,
                                        QStringLiteral("06"), t) &&
               estado::objUtilitario->ValidaRuc(texto::Trim(t));
    };
    if (const auto c = PrimerChequeoFallido(entrada, rucGrabacion_, respuestas, casillas)) {
        if (SSTab1) SSTab1->setTab(c->pestana);
        if (c->pestana4 && SSTab4) SSTab4->setTab(0);
        mensajes::MsgBox(c->mensaje, mensajes::vbCritical, windowTitle());
        if (!c->control.isEmpty()) {
            if (QWidget* w = Control(c->control)) w->setFocus(Qt::OtherFocusReason);
        } else if (c->casilla != 0 && (!c->soloHabilitada || txtValor[c->casilla].Enabled())) {
            if (auto* w = cajasValor.elemento(c->casilla)) w->setFocus(Qt::OtherFocusReason);
        }
        return FinGrabacion::Detenida;
    }
    datos::Base& base = estado::Base();
    EntradaGrabacion entradaGrabacion;
    entradaGrabacion.ruc = rucGrabacion_;
    entradaGrabacion.ejercicio = estado::Ejercicio;
    entradaGrabacion.formulario = estado::Formulario;
    entradaGrabacion.rucDeclarante = texto::Trim(RucDeclarante());
    entradaGrabacion.lista = ListaCasillas;
    PasosGrabacion pasos(*this);
    leeIdentificacion();
    if (!AnexosValidos(base, entradaGrabacion, casillas, pasos)) {
        if (SSTab1) SSTab1->setTab(0);
        if (SSTab2) SSTab2->setTab(3);
        mensajes::MsgBox(kAnexosInvalidos, mensajes::vbCritical, windowTitle());
        return FinGrabacion::Detenida;
    }

    // 4-17: every write, all or nothing
    ResultadoGrabacion resultado;
    bool fallo = false;
    try {
        // the mark starts again from what this stores
        datos::CambiosNetos::Pausa pausa(base);
        datos::TodoONada op(base);
        resultado = GrabaDeclaracion(base, entradaGrabacion, casillas, pasos);
        op.confirma();
    } catch (const FalloMostrado&) {
        fallo = true;
    } catch (const datos::ErrorBase& e) {
        fallo = true;
        comunes::MuestraErrorSQL(e);
    }
    if (fallo) {
        mensajes::MsgBox(kNoGrabada, mensajes::vbCritical, windowTitle());
        return FinGrabacion::Fallida;
    }
    Modificado = false;
    // 18. the closing message
    mensajes::MsgBox(MensajeCierre(resultado.inconsistente),
                     resultado.inconsistente ? mensajes::vbExclamation : mensajes::vbInformation,
                     windowTitle());
    estado::EstadoGrabacion = 1;
    return FinGrabacion::Completa;
}

}  // namespace declaracion
