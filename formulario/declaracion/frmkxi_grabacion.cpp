// The save command: the checks (a table, the first that fails stops), then
// every write of the declaration in one all-or-nothing operation — header,
// box rows, assistant rows, the copy-back — with the boxes the steps show
// held back until the commit or the rollback. A failure leaves the stored
// declaration as it was and says so once.
#include <algorithm>
#include <iterator>
#include <vector>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/declaracion/logica/verificaciones.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace declaracion {

namespace {

const QString kClave = QStringLiteral("DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?");

const QString kNoGrabada = QStringLiteral(
    "La declaración no pudo ser grabada. La información grabada anteriormente no ha sido "
    "modificada.");

// The assistant's amounts, stored as the texts of the working values.
bool EsImporteActa(const QString& columna) {
    for (const char* c : {"saluti", "compen", "otrcre", "pago_r", "pago_iean", "pago_iean_r"})
        if (columna == QLatin1String(c)) return true;
    return false;
}

// The values of a row in table order, for its control value.
QVariantList EnOrden(const esquema::Tabla& t, const datos::Fila& fila) {
    QVariantList v;
    for (const esquema::Columna& c : t.columnas) v << fila.valor(c.nombre);
    return v;
}

// The trial balance's result row.
constexpr int kResultado[] = {240, 241, 242, 243};

}  // namespace

void FrmKXI::conectaGrabacion() {
    if (CmdGrabar)
        connect(CmdGrabar, &controles::BotonComando::Click, this, [this] { CmdGrabar_Click(); });
}

FrmKXI::FinGrabacion FrmKXI::CmdGrabar_Click() {
    controles::PunteroOcupado ocupado;
    // 1. the one taxpayer number of this save
    if (ModoApertura() == 0) {
        auto* combo = Control<controles::ListaDesplegable>(QStringLiteral("CmbRuc"));
        rucGrabacion_ = texto::Trim(texto::Left(combo ? combo->Text() : QString(), 11));
    } else {
        rucGrabacion_ = texto::Trim(textoControl(QStringLiteral("txtNumRUC")));
    }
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
    if (const auto c = PrimerChequeoFallido(entrada, respuestasFilas(), casillas)) {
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
    if (!VerificacionFinal()) return FinGrabacion::Detenida;

    // 4-17: every write, all or nothing
    const short estadoAntes = estado::EstadoGrabacion;
    datos::Base& base = estado::Base();
    bool fallo = false;
    try {
        datos::TodoONada op(base);
        // the trial balance's result row, which a new declaration's taxpayer
        // choice empties after its plan computed it, as the opening computes
        // it from the working trial balance
        if (std::all_of(std::begin(kResultado), std::end(kResultado),
                        [this](int n) { return texto::Trim(txtValor[n].Text()).isEmpty(); }))
            RefrescaTotalesBalance();
        LimpiaSecciones();
        GrabaCabecera();
        GrabaFilasCasillas();
        for (int n : {380, 381, 382})
            if (!texto::Trim(txtValor[n].Text()).isEmpty())
                GrabaColumnasCasillas380y381y382(QString::number(n));
        GrabaAsistentes();
        GrabaDetalles();
        CopiaTablasDetalle();
        CopiaTablasDetalle2();
        AvisoOrdenPago();
        if (valorVerificacion("ChkITF") == 1 && valorVerificacion("ChkRenta") == 0)
            BorraDeclaracionDetalle(rucGrabacion_);
        if (opcion("OptMineria", 1) && SSTab1 && !SSTab1->TabEnabled(2)) LimpiaMineria();
        AvisoVehiculos();
        ObtengoCas103(rucGrabacion_);
        ObtengoCas105(rucGrabacion_);
        if (PaginaEncendida(3))
            for (const QString& aviso : CalculaSaldos())
                if (!texto::Trim(aviso).isEmpty()) mensajes::MsgBox(aviso, mensajes::vbInformation);
        if (!rucGrabacion_.isEmpty() && !opcion("OptHidrocarburos", 1) &&
            !opcion("OptMineria", 1) &&
            !VerificaDetalles(base, rucGrabacion_, estado::Ejercicio, estado::Formulario)) {
            const esquema::Tabla& t = esquema::tabla(QStringLiteral("CAB"));
            const datos::Parametros clave{rucGrabacion_, estado::Ejercicio, estado::Formulario};
            const datos::Recordset rs = base.abre("SELECT * FROM CAB WHERE " + kClave, clave);
            if (!rs.vacio()) {
                datos::Fila fila = rs.fila();
                fila.pon("estado", 9);
                // the control value covers estado too
                const QString control = datos::CalculaControl(EnOrden(t, fila), t.columnasControl);
                esquema::actualiza(base, t.nombre, {{"estado", 9}, {"cnumero", control}},
                                   fila.solo(t.clave));
            }
            estado::EstadoGrabacion = 3;
        }
        op.confirma();
    } catch (const FalloMostrado&) {
        fallo = true;
    } catch (const datos::ErrorBase& e) {
        fallo = true;
        comunes::MuestraErrorSQL(e);
    }
    if (fallo) {
        estado::EstadoGrabacion = estadoAntes;
        mensajes::MsgBox(kNoGrabada, mensajes::vbCritical, windowTitle());
        return FinGrabacion::Fallida;
    }
    Modificado = false;
    // 18. the closing message
    if (estado::EstadoGrabacion == 3)
        mensajes::MsgBox(QStringLiteral("La infomación de la declaración fue grabada con "
                                        "inconsistencias. En estas condiciones no podrá ser "
                                        "enviada a VORKA."),
                         mensajes::vbExclamation, windowTitle());
    else
        mensajes::MsgBox(QStringLiteral("Toda la información de la declaración fue grabada "
                                        "satisfactoriamente."),
                         mensajes::vbInformation, windowTitle());
    estado::EstadoGrabacion = 1;
    return FinGrabacion::Completa;
}

// ------------------------------------------------------------ header row

void FrmKXI::GrabaCabecera() {
    datos::Base& base = estado::Base();
    const esquema::Tabla& t = esquema::tabla(QStringLiteral("CAB"));
    const datos::Recordset rs = base.abre("SELECT * FROM CAB WHERE " + kClave,
                                          {rucGrabacion_, estado::Ejercicio, estado::Formulario});
    const bool nueva = rs.vacio();
    datos::Fila fila =
        nueva ? esquema::ClaveDeclaracion{rucGrabacion_, estado::Ejercicio, estado::Formulario, {}}
                    .fila()
              : rs.fila();
    fila.pon("fec_pro", texto::Hoy());
    const bool cheque = QString(FormaDePagoQVR1.formapago) == QLatin1String("C");
    const QString importe = SaldoDeudaTrib().isEmpty()
                                ? QString()
                                : texto::Format(QVariant(SaldoDeudaTrib()), texto::MascaraEdicion);
    auto oEspacio = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    const QString banco = FormaDePagoQVR1.control ? FormaDePagoQVR1->banco() : QString();
    const QString numero = FormaDePagoQVR1.control ? FormaDePagoQVR1->numcheque() : QString();
    fila.pon("bcolibrad", cheque ? oEspacio(banco) : QStringLiteral(" "));
    fila.pon("nrocheque", cheque ? oEspacio(numero) : QStringLiteral(" "));
    fila.pon("cheque", cheque ? importe : QStringLiteral(" "));
    fila.pon("Efectivo", cheque ? QStringLiteral(" ") : oEspacio(importe));
    // the quick validation, after the clean-up and before the row is stored
    if (ValidaDeclaracion(QStringLiteral("2")).valida) {
        fila.pon("estado", 0);
        estado::EstadoGrabacion = 1;
    } else {
        fila.pon("estado", 9);
        estado::EstadoGrabacion = 3;
    }
    fila.pon("rectifica", opcion("OptRectifica", 1)   ? QStringLiteral("1")
                          : opcion("OptRectifica", 0) ? QStringLiteral("0")
                                                      : QString());
    fila.pon("cnumero", datos::CalculaControl(EnOrden(t, fila), t.columnasControl));
    if (nueva) {
        esquema::inserta(base, t.nombre, fila);
    } else {
        datos::Fila cambios;
        for (const auto& [columna, valor] : fila)
            if (!t.esClave(columna)) cambios.pon(columna, valor);
        esquema::actualiza(base, t.nombre, cambios, fila.solo(t.clave));
    }
}

// ------------------------------------------------- fixed-asset columns

void FrmKXI::GrabaColumnasCasillas380y381y382(const QString& casilla) {
    static const char* const kColumnas[9] = {"saldoini", "AdiCompMej",     "AdiAportes",
                                             "AdiCosto", "AdiIncMayorVal", "AdiIncRevVol",
                                             "AdiOtras", "RetVentas",      "RetOtros"};
    QStringList sumas;
    for (const char* c : kColumnas) sumas << QStringLiteral("SUM(val(%1))").arg(c);
    // the annex stores "380": this selection of " 380" finds nothing, so
    // the balance-sheet boxes 301-329 keep what they hold
    const datos::Recordset rs = estado::Base().abre(
        "SELECT " + sumas.join(", ") + " FROM FKXEMOV_IME WHERE " + kClave + " AND CASILLA=?",
        {rucGrabacion_, estado::Ejercicio, estado::Formulario, " " + casilla});
    int primera = 0;
    if (casilla == QLatin1String("380"))
        primera = 301;
    else if (casilla == QLatin1String("381"))
        primera = 311;
    else if (casilla == QLatin1String("382"))
        primera = 321;
    if (primera == 0 || rs.vacio()) return;
    for (int i = 0; i < 9; ++i)
        grabaFila(QString::number(primera + i), rs.valor(i).isNull() ? QString() : rs.texto(i));
}

// ------------------------------------------------------ assistant rows

void FrmKXI::GrabaAsistentes() {
    datos::Base& base = estado::Base();
    const datos::Parametros clave{rucGrabacion_, estado::Ejercicio, estado::Formulario};
    // 1. the assistants' working box rows
    if (GuardaRenta()) {
        if (!texto::Trim(txtValor[464].Text()).isEmpty())
            CopiaCasillasDET(QStringLiteral("TMPFKZEDET"), 2, rucGrabacion_,
                             FiltroCasillas::Casilla464);
        if (opcion("optAutos", 1))
            CopiaCasillasDET(QStringLiteral("TMPFKZEDET"), 2, rucGrabacion_,
                             FiltroCasillas::Vehiculos);
        if (!texto::Trim(txtValor[108].Text()).isEmpty())
            CopiaCasillasDET(QStringLiteral("TMPFKZEDET"), 2, rucGrabacion_,
                             FiltroCasillas::Casilla108);
    }
    // 2. the factors of the sixteen payment periods (the last one 0)
    const int anio = estado::Ejercicio.toInt();
    datos::Parametros periodos;
    for (int k = 1; k <= 16; ++k)
        periodos << (k <= 12 ? QStringLiteral("%1%2").arg(anio).arg(k, 2, 10, QChar('0'))
                             : QStringLiteral("%1%2").arg(anio + 1).arg(k - 12, 2, 10, QChar('0')));
    // one pass over the working rows
    QStringList marcas(16, QStringLiteral("?"));
    base.ejecuta(
        "UPDATE TMPACTA SET factor = CASE WHEN PER_PAG = ? THEN ? ELSE ? END WHERE "
        "PER_PAG IN (" +
            marcas.join(", ") + ")",
        datos::Parametros{periodos.last(), 0.0, 1.0} + periodos);
    // 3. the stored rows go on every save
    base.ejecuta("DELETE FROM ACTA WHERE " + kClave, clave);
    if (!GuardaRenta()) return;
    // 4. a stored row per working row, in one statement (the working key is
    // the stored row's rest of the key, so no row of it can exist any more):
    // the amounts as their texts, a missing one "", and the control value
    // over the row as stored
    const esquema::Tabla& t = esquema::tabla(QStringLiteral("ACTA"));
    QStringList columnas, valores;
    for (const esquema::Columna& c : t.columnas) {
        const QString nombre = c.nombre.toLower();
        QString valor = esquema::ValorDuenoEnSql(nombre);
        if (valor.isEmpty()) {
            if (nombre == QLatin1String("cnumero"))
                valor = "calculacontrol(" + QString::number(t.columnasControl) + ", " +
                        valores.join(", ") + ")";
            else if (EsImporteActa(nombre))
                // a text column holds texts or NULL: the text of its value
                valor = "coalesce(CAST(" + esquema::ident(c.nombre) + " AS TEXT), '')";
            else
                valor = esquema::ident(c.nombre);
        }
        columnas << esquema::ident(c.nombre);
        valores << valor;
    }
    datos::EjecutaEscritura(base,
                            "INSERT INTO ACTA (" + columnas.join(", ") + ") SELECT " +
                                valores.join(", ") + " FROM TMPACTA ORDER BY rowid",
                            clave);
    // the kind's text exactly "4" (the column compares without case)
    double total = 0;
    base.recorre(QStringLiteral("SELECT pago_iean_r FROM TMPACTA WHERE "
                                "CAST(tipo_asist AS TEXT) = '4' ORDER BY rowid"),
                 {}, [&total](const QVariantList& fila) {
                     total = texto::RedondeaPar(total + texto::Val(datos::TextoDe(fila[0])));
                 });
    // 5. box 284: the payments on account of the assistant
    grabaFila(QStringLiteral("284"), QString::number(static_cast<qlonglong>(total)));
}

// ------------------------------------------------------- the copy-back

void FrmKXI::CopiaTablasDetalle() {
    static const std::vector<std::vector<const char*>> kGrupos = {{"FKZACOLCAB", "FKZACOLDET"},
                                                                  {"FKZAALQUILER"},
                                                                  {"FKZAEXPORTA"},
                                                                  {"FKZEGASINV"},
                                                                  {"FKZANODOMIC"},
                                                                  {"FKZARTAFTEEXT"}};
    for (const auto& grupo : kGrupos)
        for (const char* tabla : grupo) {
            const QString nombre = esquema::tabla(QString::fromLatin1(tabla)).nombre;
            if (GuardaRenta())
                CopiaTablaDetalle(nombre, 2, rucGrabacion_);
            else if (!comunes::BorraTemporal(nombre, rucGrabacion_, estado::Ejercicio,
                                             estado::Formulario))
                throw FalloMostrado();
        }
}

void FrmKXI::CopiaTablasDetalle2() {
    for (const char* tabla : {"FKZIIDERTA", "FKZEVEHIC"}) {
        const QString nombre = esquema::tabla(QString::fromLatin1(tabla)).nombre;
        if (GuardaRenta())
            CopiaTablaDetalle(nombre, 2, rucGrabacion_);
        else if (!comunes::BorraTemporal(nombre, rucGrabacion_, estado::Ejercicio,
                                         estado::Formulario))
            throw FalloMostrado();
    }
}

void FrmKXI::BorraDeclaracionDetalle(const QString& ruc) {
    static const char* const kDirectas[] = {
        "FKXEGNDOMRRTA", "FKXECASEF",     "FKXEMOV_IME",  "FKXEMOVDA_IME", "FKYIMINERIA",
        "FKXUOPERFIN",   "FKXEPEREXTRA",  "FKXEREGALIAS", "FKXESOCIOS",    "ACTA",
        "FKXODISLEG",    "FKYAADICDEDUC", "FKYIADMINH",   "FKYIDEMINH",    "FKXUDESUSO",
        "FKXUOTRAS",     "FKXUREOEMP"};
    static const char* const kPorRunner[] = {"FKZEvehic",   "FKZAEXPORTA", "FKZAALQUILER",
                                             "FKZAOTRGAS",  "FKZACOLCAB",  "FKZACOLDET",
                                             "FKZANODOMIC", "FKZEGASINV",  "FKZARTAFTEEXT"};
    datos::Base& base = estado::Base();
    for (const char* t : kDirectas)
        base.ejecuta("DELETE FROM " +
                         esquema::ident(esquema::tabla(QString::fromLatin1(t)).nombre) + " WHERE " +
                         kClave,
                     {ruc, estado::Ejercicio, estado::Formulario});
    for (const char* t : kPorRunner)
        if (!comunes::BorraTemporal(esquema::tabla(QString::fromLatin1(t)).nombre, ruc,
                                    estado::Ejercicio, estado::Formulario))
            throw FalloMostrado();
}

}  // namespace declaracion
