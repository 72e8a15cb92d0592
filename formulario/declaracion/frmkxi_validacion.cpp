// The declaration's validation on the form: the view of its controls by
// name that the rule tables read, the run, the validate button and the
// notices after a save or a validation.
#include "formulario/declaracion/frmkxi_validacion.h"

#include <memory>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/logica/balance/cruce.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/declaracion/logica/validacion_consultas.h"
#include "formulario/declaracion/logica/validacion_reglas.h"
#include "formulario/declaracion/logica/verificaciones.h"
#include "formulario/declaracion/logica/vista_modelos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/validaciones.h"
#include "formulario/shell/ventanas.h"

namespace declaracion {

using namespace controles;
using texto::Trim;

namespace {

// Being noreturn, it lets Valor, Texto and Bloqueado end in a call to it without a return value.
[[noreturn]] void Desconocido(const QString& nombre) {
    throw datos::ElementoNoEncontrado(QStringLiteral("FrmKXI.") + nombre);
}

}  // namespace

int VistaFormulario::casilla(const QString& nombre) const {
    // -1 tells the caller that the name is not of the txtValor array and must be looked up as a
    // control. A txtValor name whose number does not exist throws instead, so it is not mistaken
    // for another control.
    if (ArregloDeNombre(nombre) != QLatin1String("txtValor")) return -1;
    const int n = IndiceDeNombre(nombre);
    if (!f_.casillas.Existe(n)) Desconocido(nombre);
    return n;
}

// Does not return null: an unknown name throws, which is why the callers use the result without a
// test. The same holds for tira.
QWidget* VistaFormulario::control(const QString& nombre) const {
    QWidget* w = f_.Control(nombre);
    if (!w) Desconocido(nombre);
    return w;
}

Pestanas* VistaFormulario::tira(const QString& nombre) const {
    auto* t = f_.Control<Pestanas>(nombre);
    if (!t) Desconocido(nombre);
    return t;
}

int VistaFormulario::Valor(const QString& nombre) const {
    QWidget* w = control(nombre);
    // Only option buttons and check boxes have a number. Any other kind of control that is found,
    // such as a text box, ends in the exception as an unknown name does.
    if (auto* o = qobject_cast<BotonOpcion*>(w)) return o->Value() ? 1 : 0;
    if (auto* v = qobject_cast<CasillaVerificacion*>(w)) return v->Value();
    Desconocido(nombre);
}

bool VistaFormulario::Habilitado(const QString& nombre) const {
    const int n = casilla(nombre);
    return n >= 0 ? f_.txtValor[n].Enabled() : HabilitadoPropio(control(nombre));
}

QString VistaFormulario::Texto(const QString& nombre) const {
    const int n = casilla(nombre);
    // Numbered boxes are answered from txtValor; other names must be a text box or a drop-down
    // list, or the call throws.
    if (n >= 0) return f_.txtValor[n].Text();
    QWidget* w = control(nombre);
    if (auto* t = qobject_cast<CajaTexto*>(w)) return t->Text();
    if (auto* l = qobject_cast<ListaDesplegable*>(w)) return l->Text();
    Desconocido(nombre);
}

bool VistaFormulario::Bloqueado(const QString& nombre) const {
    const int n = casilla(nombre);
    if (n >= 0) return f_.txtValor[n].Locked();
    // Outside the numbered boxes only a text box can be asked whether it is locked; other kinds of
    // control throw.
    if (auto* t = qobject_cast<CajaTexto*>(control(nombre))) return t->Locked();
    Desconocido(nombre);
}

bool VistaFormulario::PestanaVisible(const QString& t, int i) const {
    return tira(t)->TabVisible(i);
}
bool VistaFormulario::PestanaHabilitada(const QString& t, int i) const {
    return tira(t)->TabEnabled(i);
}
int VistaFormulario::PestanaActual(const QString& t) const { return tira(t)->Tab(); }

int VistaFormulario::Registros(const QString& nombre) const {
    ControlDatos* d = f_.Datos(nombre);
    if (!d) Desconocido(nombre);
    return d->RecordCount();
}

void VistaFormulario::setTab(const QString& t, int i) { tira(t)->setTab(i); }

void VistaFormulario::SetFocus(const QString& nombre) {
    const int n = casilla(nombre);
    QWidget* w = n >= 0 ? f_.cajasValor.elemento(n) : control(nombre);
    // A numbered box without a widget gets no focus and raises nothing, whereas an unknown control
    // name has already thrown in control().
    if (w) w->setFocus(Qt::OtherFocusReason);
}

void VistaFormulario::PunteroNormal() { controles::PunteroNormal(); }

QString VistaFormulario::UIT() { return parametros::ObtieneUIT(estado::Base(), estado::Ejercicio); }

bool VistaFormulario::BalanceConDatos() { return balance::BalanceConDatos(estado::Base()); }

validacion::TotalesBalance VistaFormulario::TotalizaBalance() {
    const balance::Totales s = balance::SumaColumnas(estado::Base());
    validacion::TotalesBalance t{};
    // The sums count from 0 and the rules' totals from 1: s[0] goes to t[1], s[1] to t[2]. t[0]
    // keeps its initial zero, and t needs one place more than s.
    for (size_t k = 0; k < s.size(); ++k) t[k + 1] = s[k];
    return t;
}

bool VistaFormulario::ValidaCorreo(const QString& correo) { return comunes::ValidaCorreo(correo); }

bool VistaFormulario::ValidaFecha(const QString& fecha, const QString& inferior,
                                  const QString& superior) {
    if (estado::objUtilitario) return estado::objUtilitario->ValidaFecha(fecha, inferior, superior);
    return utilitario::Utilitario().ValidaFecha(fecha, inferior, superior);
}

QString VistaFormulario::Detalle(int tabla, int casilla, int detalle) {
    // Any table number other than 430 is answered from table 464.
    return tabla == 430 ? estado::DetalleCasillas430(casilla, detalle)
                        : estado::DetalleCasillas464(casilla, detalle);
}

QString VistaFormulario::SistemaArrastre() { return estado::SistemaArrastre108; }

datos::Base& VistaFormulario::Base() { return estado::Base(); }

QString VistaFormulario::UITPeriodo() {
    // Runs on each request, before the form's member is read, so the answer is not one left from
    // an earlier period.
    f_.ObtieneUITPeriodo();
    return f_.UITPeriodo;
}

namespace {

// The program's one utility object, or a local one where none was created.
template <class F>
bool ConUtilitario(F f) {
    if (estado::objUtilitario) return f(*estado::objUtilitario);
    // The local object lives only until f returns, so f must not keep the reference it is given.
    return f(utilitario::Utilitario());
}

}  // namespace

bool VistaFormulario::DatosTipoDoc(const QString& codigo, const QString& numero) {
    return ConUtilitario([&](const utilitario::Utilitario& u) {
        return parametros::DatosTipoDoc(estado::Base(), u, codigo, numero);
    });
}

bool VistaFormulario::ValidaRuc(const QString& ruc) {
    return ConUtilitario([&](const utilitario::Utilitario& u) { return u.ValidaRuc(ruc); });
}

validacion::Globales GlobalesDelPrograma() {
    // The values are matched by position, so their order must follow the members of Globales; two
    // neighbours of the same type could be swapped without a compiler error.
    return {estado::MensajeValidacion, estado::ErrorValidacion, estado::ArchivoSpool,
            estado::RutaSistema,       estado::Ejercicio,       estado::Formulario};
}

void FrmKXI::conectaValidacion() {
    connect(CmdValidar, &BotonComando::Click, this, &FrmKXI::CmdValidar_Click);
}

validacion::Resultado FrmKXI::ValidaDeclaracion(const QString& Modo) {
    // The view lives only for this call and is passed twice, filling two different parameters of
    // the run with the same object.
    VistaFormulario controles(*this);
    return ValidaSobreModelos(respuestas, identificacion, casillas, controles, controles,
                              GlobalesDelPrograma(), Modo);
}

QString FrmKXI::ComparaCasAsis(const QString& Casilla, const QString& Detalle1,
                               const QString& Detalle2) {
    return validacion::ComparaCasAsis(Casilla, Detalle1, Detalle2);
}

bool FrmKXI::ValidaPer_Ann(const controles::CajaTexto& fecha, const QString& anio) {
    return validacion::ValidaPer_Ann(fecha.Text(), anio);
}

int FrmKXI::CuentaMineras(const QString& tipo) {
    return validacion::CuentaMineras(estado::Base(), tipo);
}

// Gathers what the balance cross-check needs from two sources, the boxes on the form and the
// stored declaration, and leaves the calculation to the balance logic.
QStringList FrmKXI::CalculaSaldos() {
    datos::Base& base = estado::Base();
    balance::DatosCruce d;
    d.ruc = Trim(RucDeclarante());
    d.ejercicio = estado::Ejercicio;
    d.formulario = estado::Formulario;
    // Passed as a function, so the logic asks for just the boxes it needs and gets their value at
    // that moment.
    d.casilla = [this](int n) { return casillas.FormateaCasillaEntero(n); };
    d.texto227 = txtValor[227].Text();
    // Box 528 is read from the base and not from the form, unlike 227 above, which is the text now
    // on the screen.
    d.almacenada528 = texto::Val(ValorCasilla(base, QStringLiteral("528"), d.ruc, d.ejercicio,
                                              d.formulario, DesdeHistorico(), Correlativo())
                                     .toString());
    return balance::CalculaSaldos(base, d);
}

// ----------------------------------------------------------------- notices

namespace {

bool Elegida(const FrmKXI& f, const char* familia, int i) {
    FamiliaOpciones* o = f.Opciones(QString::fromLatin1(familia));
    // A family that the form does not have counts as not chosen, so CmdValidar_Click rejects in
    // the same way as for an unanswered question.
    return o && o->Seleccionado() == i;
}

}  // namespace

void FrmKXI::AvisoOrdenPago() {
    // The namespace is needed to reach the free function, since this method has the same name and
    // hides it. An empty text means there is nothing to tell; AvisoVehiculos follows the same
    // pattern.
    const QString aviso = declaracion::AvisoOrdenPago(respuestas, casillas);
    if (!aviso.isEmpty()) mensajes::MsgBox(aviso, mensajes::vbInformation, windowTitle());
}

void FrmKXI::AvisoVehiculos() {
    const QString aviso = declaracion::AvisoVehiculos(
        estado::Base(), Trim(RucDeclarante()), estado::Ejercicio, estado::Formulario, respuestas);
    if (!aviso.isEmpty()) mensajes::MsgBox(aviso, mensajes::vbInformation);
}

QString FrmKXI::Mensaje_Vehiculos2(const QString& Modo) {
    const QString aviso = AvisoGastosVehiculos(estado::Base(), Trim(RucDeclarante()),
                                               estado::Ejercicio, estado::Formulario, respuestas);
    if (aviso.isEmpty()) return QString();
    // The box appears only with mode 2. In other modes the notice is just returned, with the tax's
    // name in front, and an empty string means no notice.
    if (texto::Val(Modo) == 2) mensajes::MsgBox(aviso, mensajes::vbInformation);
    return QStringLiteral("Impuesto a la Renta : ") + aviso;
}

// ------------------------------------------------------- validate button

void FrmKXI::CmdValidar_Click() {
    // Cleared before the run so that a text left by an earlier validation is not taken for this
    // one's.
    estado::CierreConsistencia.clear();
    const validacion::Resultado r = ValidaDeclaracion(QStringLiteral("0"));
    // Ends without a message from the button and without touching EstadoGrabacion.
    if (r.fin == validacion::Fin::Rechazada || r.fin == validacion::Fin::Error) return;

    auto visor = [] {
        // The window is owned here and shown modally, so visor returns once the user has closed it
        // and the window is then deleted. If it cannot be created nothing is shown.
        std::unique_ptr<Ventana> v(ventanas::Crea(QStringLiteral("FrmConsist")));
        if (v) ventanas::MuestraModal(v.get());
    };
    if (r.fin == validacion::Fin::CierreRechazado) {
        if (estado::ErrorValidacion == 1) visor();
        // Done after the viewer has closed, so that the focus stays on box 226.
        EnfocaCasilla(226);
        return;
    }

    // The vehicles notice works on the base, and an error from it ends the validation here, before
    // the wait pointer is set.
    try {
        AvisoOrdenPago();
        AvisoVehiculos();
    } catch (const datos::ErrorBase& e) {
        sentencias::MuestraErrorSQL(e);
        return;
    }
    // From here on each way out has to restore the pointer: the rejections do so in rechaza and
    // the normal end does it before the last message.
    PunteroEspera();

    // Brings the page concerned to the front before the message, so the user sees it behind the
    // box. It does not end the validation; the caller must return after it.
    auto rechaza = [this](int pestana, const QString& texto) {
        PunteroNormal();
        SSTab1->setTab(pestana);
        mensajes::MsgBox(texto, mensajes::vbCritical, windowTitle());
    };
    // The two required answers and the check for an existing declaration apply only in opening
    // mode 0; the cheque checks below run in every mode.
    if (ModoApertura() == 0) {
        if (!Elegida(*this, "OptITF", 0) && !Elegida(*this, "OptITF", 1)) {
            rechaza(0,
                    QStringLiteral("Debe contestar si ha efectuado el pago de mas del 15% de sus "
                                   "obligaciones sin utilizar dinero en efectivo o Medios de "
                                   "Pago."));
            return;
        }
        // Only buttons 1 and 2 count as an answer; with any other selection the regime is taken as
        // not chosen.
        if (!Elegida(*this, "OpRegRenta", 1) && !Elegida(*this, "OpRegRenta", 2)) {
            rechaza(0, QStringLiteral("Debe elegir el régimen de renta."));
            return;
        }
        if (NuevaDeclaracion == QLatin1String("N")) {
            rechaza(0,
                    QStringLiteral("La declaración que desea registrar ya existe, elija la opción "
                                   "modificar declaración o elija otro contribuyente."));
            // The focus is moved after the message has closed, because the box takes the focus
            // while it is open.
            if (auto* ruc = Control(QStringLiteral("CmbRuc"))) ruc->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (respuestas.FormaPago() == QLatin1String("C")) {
        const QString banco = FormaDePagoQVR1.banco;
        const QString cheque = FormaDePagoQVR1.numcheque;
        // The code XX counts as no bank, just like an empty or blank one.
        if (Trim(banco).isEmpty() || banco == QLatin1String("XX")) {
            // The payment frame stays usable while the message is up.
            if (auto it = Frame1.find(4); it != Frame1.end())
                it->second->setEnabled(HabilitadoPropio(this));
            rechaza(4, QStringLiteral("Ingrese el banco."));
            return;
        }
        if (cheque == QLatin1String("0") || cheque.isEmpty()) {
            rechaza(4, QStringLiteral("Debe ingresar el número de cheque."));
            return;
        }
        // Catches zeros written in another way: "000" is neither "0" nor empty, but it is numeric
        // and its value is 0. A number with letters in it passes this test.
        if (texto::EsNumerico(cheque) && texto::Val(cheque) == 0) {
            rechaza(4, QStringLiteral("Número de cheque no es válido."));
            return;
        }
    }
    if (estado::ErrorValidacion == 1) {
        // Noted before the viewer opens: if tab 5 was in front it is brought back afterwards, and
        // with any other tab the strip stays where it is.
        const bool enComplementaria = SSTab1->Tab() == 5;
        visor();
        if (enComplementaria) SSTab1->setTab(5);
    }
    PunteroNormal();
    // Only 0 gives the message of no inconsistencies. A value other than 0 and 1 gets neither the
    // viewer nor this message.
    if (estado::ErrorValidacion == 0)
        mensajes::MsgBox(
            QStringLiteral("La información de la declaración no presenta inconsistencias."),
            mensajes::vbExclamation, windowTitle());
    // Reached also when inconsistencies were listed in the viewer. The earlier returns leave the
    // previous value in place.
    estado::EstadoGrabacion = 2;
}

}  // namespace declaracion
