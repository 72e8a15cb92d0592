/*
 * Opens a detail dialog from a key: a static table row tells which arguments the dialog takes, how
 * they are converted and what is returned at the end. AbreFormulario finds the row, converts the
 * values, creates the window, hands the values over, runs it modally and reads the result while
 * the window still exists. Conversion comes before creation, so a bad argument throws to the
 * caller with no window made, while a database error from the later steps is shown and yields an
 * empty result.
 */
#include "formulario/shell/despachador.h"

#include <QWidget>
#include <limits>
#include <memory>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/texto.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/ventanas.h"

namespace despachador {

namespace {

using C = Conversion;
using O = Origen;
using Res = Resultado;

// The shared roles.
const Propiedad R{"RucDeclarante", O::Ruc};
// MA and AC carry the same argument, Modo, under two names. A row uses the one its dialog reads,
// because PonEnContexto writes them to different Contexto fields.
const Propiedad MA{"ModoApertura", O::Modo};
const Propiedad AC{"Accion", O::Modo};
// The -1 is just the unused Parametros index, since the value comes from Modo. The Byte conversion
// raises the overflow error for a Modo below 0 or above 255, which AC would let through.
const Propiedad AB{"Accion", O::Modo, -1, C::Byte};  // an 8-bit Accion
const Propiedad DH{"DesdeHistorico", O::DesdeHistorico};
const Propiedad CO{"Correlativo", O::Correlativo};
const Propiedad CA{"Casilla", O::Casilla};

// Describes a value taken from entry i of Parametros. The default conversion is to text, so a
// dialog that needs a number or a flag has to have it named in its row.
Propiedad P(const char* nombre, int i, C c = C::Texto, Cuando w = Cuando::Siempre) {
    return {nombre, O::Parametro, i, c, w};
}
// Describes a value taken from one of the fixed arguments, passed on unconverted by default. It
// also lets a row give an argument another name, as Correlativo becomes CodContrato in
// frmcabEmpresarial.
Propiedad De(const char* nombre, O origen, C c = C::Propia) { return {nombre, origen, -1, c}; }

// Each row holds key, window class, values, result kind and, for Caja, the box to read; a row
// without a result kind returns the dialog's total. Key and class may differ in case or
// altogether, as frmAnexo127 opens frmSaldoFavorEjercAnt. Indexes are positions in the caller's
// list and may skip entries: frmcostos reads 0 and 2, so its caller must still fill position 1.
// Changing an index means changing the callers of that key.
std::vector<Fila> CreaTabla() {
    const Propiedad valorTexto = De("ValorActual", O::Texto);
    // These dialogs get the casilla number through Texto, not Casilla, so the calling text is
    // turned into a 16-bit number here.
    const Propiedad casillaDetalle = De("CasillaDetalle", O::Texto, C::NumeroDeTexto);
    return {
        // ---- box assistants and annexes
        {"frmVehIngresosNetos", "frmVehIngresosNetos", {R, MA, DH}},
        {"frmvehcas706",
         "frmvehcas706",
         {R, MA, DH, CO, P("DiasActividad", 0, C::Entero32), P("ValorActual", 1)}},
        {"frmvehcas705", "frmvehcas705", {R, MA, DH, CO, P("ValorActual", 0)}},
        {"frmAdicDeducOtros",
         "frmAdicDeducOtros",
         {R, MA, DH, CO, valorTexto, CA, P("Anexo", 0), P("DescripcionCasilla", 1),
          P("MontoBase", 2), P("ValorUIT", 3),
          P("MontoBaseAlterno", 4, C::Texto, Cuando::Casilla539)}},
        {"frmAdicDeduc",
         "frmAdicDeduc",
         {R, MA, DH, CO, valorTexto, CA, P("Anexo", 0), P("DescripcionCasilla", 1)}},
        {"frmExesoRem",
         "frmExesoRem",
         {R, MA, DH, CO, CA, P("CasillaAdicion", 0), P("TipoBase", 1)}},
        {"frmAnexo103",
         "FrmAnexo103",
         {R, MA, DH, CO, P("ValorCasilla100", 0), P("BaseLimite1", 1), P("BaseLimite2", 2),
          P("ValorCasilla101", 3), P("RentasInternacionales", 4)}},
        {"frmAnexo105", "FrmAnexo105", {R, MA, DH, CO, P("RentasInternacionales", 0)}},
        {"frmanexo128", "FrmAnexo128", {R, MA, DH, CO}},
        {"frmAnexo130", "FrmAnexo130", {R, MA, DH, CO, CA}},
        {"frmAnexo126", "FrmAnexo126", {R, MA, DH, CO, CA}},
        {"frmAnexo131", "FrmAnexo131", {R, MA, DH, CO, CA}},
        {"frmAnexo127",
         "frmSaldoFavorEjercAnt",
         {R, MA, DH, CO, De("TotalCasilla", O::Texto, C::FormatoEntero)}},
        {"frmAnexo108",
         "FrmAnexo108",
         {R, MA, DH, CO, P("ImporteCasilla106", 0, C::DobleRecortado),
          P("ImporteCasilla107", 1, C::DobleRecortado), P("TotalCasilla", 2, C::DobleRecortado)}},
        {"frmanexo317A", "FrmAnexo317A", {R, MA, DH, CO}},
        {"frmanexo328B", "FrmAnexo328B", {R, MA, DH, CO}},
        {"frmcostos", "frmcostos", {R, MA, DH, CO, P("ValorActual", 0), P("TextoCasilla", 2)}},
        {"frmpergan2015", "frmPerGan2015", {R, MA, DH, CO, casillaDetalle, P("ValorActual", 0)}},
        {"frmpergan",
         "frmPerGan",
         {R, MA, DH, CO, casillaDetalle, P("ValorActual", 0), P("NroAnexo", 1), P("NumConcLote", 2),
          P("Regimen", 3)}},
        {"frmMinOtros",
         "frmMinOtros",
         {R, MA, DH, CO, casillaDetalle, P("ValorActual", 0), P("NroAnexo", 1),
          P("NumConcLote", 2)}},
        {"DetAdicionesMH",
         "DetAdicionesMH",
         {R, DH, CO, P("NroAnexo", 0), P("NumConcLote", 1), P("Regimen", 2)}},
        {"DetDeduccionesMH",
         "DetDeduccionesMH",
         {R, DH, CO, P("NroAnexo", 0), P("NumConcLote", 1), P("Regimen", 2)}},
        // ---- list dialogs
        {"frmAnexo123", "frmLstDetFuenteExt", {R, MA, DH, CO}},
        {"frmAnexo136",
         "frmLstDetalleCredReinvers",
         {R, MA, DH, CO, CA, P("NroAnexo", 0, C::Texto, Cuando::CasillaMinaOLote),
          P("NumConcLote", 1, C::Texto, Cuando::CasillaMinaOLote),
          P("Regimen", 2, C::Texto, Cuando::CasillaMinaOLote)}},
        {"frmAnexo227", "frmListDetDonaciones", {R, MA, DH, CO}},
        {"frmAnexo278", "frmListaDetEmpReorg", {R, MA, DH, CO}},
        {"frasiscasillasef",
         "frmAsisCasillasEF",
         {R, P("Casilla", 0), P("DescripcionCasilla", 1), DH, CO},
         Res::Caja,
         "TxtTotalImp"},
        {"frmVehiculos", "frmVehiculos", {R, AB, DH, CO}, Res::TextoVacio},
        {"frmcabEmpresarial",
         "frmcabEmpresarial",
         {R, AC, DH, De("CodContrato", O::Correlativo), P("DesContrato", 0)},
         Res::Nada},
        // ---- row dialogs
        {"frmDetVehiculosSus",
         "frmDetVehiculosSus",
         {R, AB, DH, CO, P("CodCateg", 0), P("DesPlaca", 1)},
         Res::TextoVacio},
        {"frmDetVehiculos",
         "frmDetVehiculos",
         {R, AB, DH, CO, P("CodCateg", 0), P("DesPlaca", 1)},
         Res::TextoVacio},
        {"frmrentaInternacional",
         "frmRentaInternacional",
         {R, AC, DH, De("CorrelRenta", O::Correlativo)},
         Res::TextoVacio},
        {"frmDetalleDirecto",
         "frmDetalleDirecto",
         {R, AC, DH, De("CorrelProyecto", O::Correlativo), P("IndBeneficio", 0), P("IndVinculo", 1),
          P("TipProyecto", 2)},
         Res::TextoVacio},
        {"frmDetalleExportaciones",
         "frmDetalleExportaciones",
         {R, AC, DH, CO, P("NumDam", 0), P("NumFactura", 1)},
         Res::Nada},
        {"frmOperacFinancieras",
         "frmOperacFinancieras",
         {R, AC, DH, CO, P("IndTipoOper", 0), P("CorrelCont", 1), P("TipDocumento", 2),
          P("NumDocumento", 3)},
         Res::TextoVacio},
        {"frmPerdidasExtraord",
         "frmPerdidasExtraord",
         {R, AC, DH, CO, P("NumCorrPerd", 0)},
         Res::TextoVacio},
        {"frmDetalleSocios",
         "frmDetalleSocios",
         {R, AB, DH, CO, P("TipoSocio", 0), P("TipoDocSocio", 1), P("NroDocSocio", 2)},
         Res::TextoVacio},
        {"frmDetalleMermas",
         "frmDetalleMermas",
         {R, AC, DH, CO, P("IndInfTecnico", 0), P("NumInfTecnico", 1), P("TipDocumento", 2),
          P("NumDocumento", 3)},
         Res::TextoVacio},
        {"frmDetalleDesuso",
         "frmDetalleDesuso",
         {R, AC, DH, CO, P("CodActivo", 0), P("NumInfTecnico", 1), P("TipDocumento", 2),
          P("NumDocumento", 3)},
         Res::TextoVacio},
        {"frmDetalleAlquileres",
         "frmDetalleAlquileres",
         {R, AC, DH, De("CorrelPredio", O::Correlativo), P("TipoDoc", 0), P("NroDoc", 1)},
         Res::TextoVacio},
        {"frmDetalleDesmedros",
         "frmDetalleDesmedros",
         {R, AC, DH, CO, P("IndDestruccion", 0), P("TipDocumento", 1), P("NumDocumento", 2),
          P("IdJuzgPaz", 3), P("NumCorrDesm", 4)},
         Res::TextoVacio},
        {"frmDetalleRegalias",
         "frmDetalleRegalias",
         {R, AC, DH, CO, P("TipDocumento", 0), P("NumDocumento", 1), P("FecContrato", 2)},
         Res::TextoVacio},
        {"frmDetalleFuenteExt",
         "frmDetalleFuenteExt",
         {R, AB, DH, CO, P("CodPais", 1), P("TipDocExt", 2), P("DocIdExt", 3)},
         Res::TextoVacio},
        {"frmDetalleCredReinversIng",
         "frmDetalleCredReinversIng",
         {R, AB, DH, CO, De("Casilla", O::Texto), P("TipNorma", 0), P("NumNorma", 1),
          P("DetCredito", 2), P("CorrelNorma", 3),
          P("NroAnexo", 4, C::Texto, Cuando::TextoMinaOLote),
          P("NumConcLote", 5, C::Texto, Cuando::TextoMinaOLote),
          P("Regimen", 6, C::Texto, Cuando::TextoMinaOLote)},
         Res::TextoVacio},
        {"frmDetalleMineras",
         "frmDetalleMineras",
         {R, AC, DH, CO, P("NroAnexo", 0), P("NroConcesion", 1), P("AplicaREI", 2, C::IgualUno),
          P("NoVinculada", 3, C::Bandera)},
         Res::TextoVacio},
        {"frmDetalleHidrocarburos",
         "frmDetalleHidrocarburos",
         {R, AC, DH, CO, P("NroAnexo", 0), P("NroLote", 1), P("AplicaREI", 2, C::IgualUno),
          P("ConOtrosContratos", 3, C::IgualUno)},
         Res::TextoVacio},
        {"frmNoDomic", "frmNoDomic", {R, AC, DH, CO}, Res::Nada},
        {"frasiscasillasefing",
         "frmAsisCasillasEFIng",
         {R, AB, P("Casilla", 0), P("TipoDoc", 1), P("NroDoc", 2), DH, CO},
         Res::Caja,
         "txtSaldo"},
        {"frmDetalleDonaciones",
         "frmDetalleDonaciones",
         {R, AC, DH, CO, P("NumDocumento", 0), P("FecDonacion", 1), P("TipDonacion", 2),
          P("TipDocumento", 3), P("TipModalidad", 5)},
         Res::TextoVacio},
        {"frmDetEmpresasReorg",
         "frmDetEmpresasReorg",
         {R, AB, DH, CO, P("NroRuc", 1)},
         Res::TextoVacio},
        {"frmColabEmpresarial",
         "frmColabEmpresarial",
         {R, AC, DH, De("CodContrato", O::Correlativo), P("NroDoc", 0), P("TipoDoc", 1),
          P("Tipo", 2)},
         Res::Nada},
        {"frmDetalleGastoPresentacion",
         "frmDetalleGastoPresentacion",
         {R, AC, DH, CO, P("NroDoc", 0), P("TipoDoc", 1)},
         Res::Nada},
        // ---- import dialogs
        {"frmImportarSocios", "frmImportarSocios", {R, P("SociosRegistrados", 0)}, Res::TextoVacio},
        {"frasiscasillasefimp", "frmImportarCasEF", {P("Casilla", 0), R}, Res::TextoVacio},
        {"frmImportarGastoPresent",
         "frmImportarGastoPresent",
         {R, De("CasillaImportacion", O::Texto), P("ModoImportacion", 1)}},
        // ---- trial balance
        {"frmDetalleBalance", "frmDetalleBalance", {R, DH, P("CuentaBalanceActual", 0)}, Res::Nada},
        {"frmTransferencia", "frmTransferencia", {R, P("RazonSocial", 0)}, Res::Nada},
    };
}

// The runtime errors of the conversions.
[[noreturn]] void FueraDeIntervalo() {
    throw datos::ErrorBase(9, "El subíndice está fuera del intervalo");
}
[[noreturn]] void TiposNoCoinciden() { throw datos::ErrorBase(13, "No coinciden los tipos"); }
[[noreturn]] void Desbordamiento() { throw datos::ErrorBase(6, "Desbordamiento"); }

bool EsTexto(const QVariant& v) { return v.typeId() == QMetaType::QString; }

// Flags become the words True and False, not digits. That matters to IgualUno, which compares this
// text with "1": a true flag gives "True" and so counts as not equal.
QString ATexto(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "True" : "False";
    return datos::TextoDe(v);
}

// Empty and null count as 0 and a true flag as -1. Text has to pass EsNumerico or error 13 is
// thrown; its commas are then dropped before Val reads it, so an accepted "1,250" is read from
// "1250" and gives 1250.
double ANumero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    if (!EsTexto(v)) return v.toDouble();
    const QString s = v.toString();
    if (!texto::EsNumerico(s)) TiposNoCoinciden();
    return texto::Val(QString(s).remove(u','));
}

short Entero16(double d) {
    const double r = texto::RedondeaPar(d);
    if (r < std::numeric_limits<short>::min() || r > std::numeric_limits<short>::max())
        Desbordamiento();
    return short(r);
}

// Same order as Entero16 with the 32-bit limits, so a count such as 40000 passes here though it
// would overflow there.
qint32 Entero32(double d) {
    const double r = texto::RedondeaPar(d);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        Desbordamiento();
    return qint32(r);
}

// The words for true and false, in English or Spanish and in any case, are tried before the
// number: ANumero would reject them with error 13 if they are not numeric. Other text has to be a
// number, and any value but 0 is true, so "2" gives true.
bool ABandera(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (EsTexto(v)) {
        const QString s = texto::Trim(v.toString());
        if (s.compare("True", Qt::CaseInsensitive) == 0 ||
            s.compare("Verdadero", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare("False", Qt::CaseInsensitive) == 0 ||
            s.compare("Falso", Qt::CaseInsensitive) == 0)
            return false;
    }
    return ANumero(v) != 0;
}

// The comparison is on text, so " 1 " matches after trimming but "01" does not.
bool MinaOLote(const QString& s) {
    const QString t = texto::Trim(s);
    return t == "1" || t == "2";
}

// Decides whether a value is passed at all. Casilla539 compares the casilla untrimmed, unlike the
// two MinaOLote cases, so " 539" does not meet it.
bool Aplica(Cuando w, const Argumentos& a) {
    switch (w) {
        case Cuando::Siempre:
            return true;
        case Cuando::Casilla539:
            return a.Casilla == "539";
        case Cuando::CasillaMinaOLote:
            return MinaOLote(a.Casilla);
        case Cuando::TextoMinaOLote:
            return MinaOLote(a.Texto);
    }
    return true;
}

QVariant Fuente(const Propiedad& p, const Argumentos& a) {
    switch (p.origen) {
        case O::Ruc:
            return a.Ruc;
        case O::Modo:
            return a.Modo;
        case O::Texto:
            return a.Texto;
        case O::Casilla:
            return a.Casilla;
        case O::DesdeHistorico:
            return a.DesdeHistorico;
        case O::Correlativo:
            return a.Correlativo;
        case O::Parametro:
            // With two entries in Parametros, index 2 raises error 9. The test for a negative
            // index catches a Parametro value described without an index, whose default is -1.
            if (p.indice < 0 || p.indice >= a.Parametros.size()) FueraDeIntervalo();
            return a.Parametros.at(p.indice);
    }
    return {};
}

// Turns a raw argument into the type the dialog will read. Cases built on ANumero can raise error
// 13 for text that is no number; those that narrow to an integer can also raise the overflow
// error.
QVariant ConvierteValor(const Propiedad& p, const QVariant& v) {
    switch (p.conversion) {
        case C::Propia:
            return v;
        case C::Texto:
            return ATexto(v);
        case C::Entero:
            return Entero16(ANumero(v));
        case C::Entero32:
            return Entero32(ANumero(v));
        case C::NumeroDeTexto:
            // Val is used directly, without the EsNumerico test of ANumero, so text after the
            // leading digits does not raise error 13: "706 x" gives 706. The 16-bit range still
            // applies.
            return Entero16(texto::Val(ATexto(v)));
        case C::Bandera:
            return ABandera(v);
        case C::IgualUno:
            return ATexto(v) == "1";
        case C::DobleRecortado:
            // Text is trimmed before ANumero tests it, so surrounding blanks cannot decide whether
            // it counts as a number. Other types go through untouched.
            return ANumero(EsTexto(v) ? QVariant(texto::Trim(v.toString())) : v);
        case C::FormatoEntero:
            return texto::Format(QVariant(ATexto(v)), "############0");
        case C::Byte: {
            // The check is made on the rounded value, before the cast: 255 passes and 256
            // overflows. The result is kept as a short, which PonEnContexto reads back through
            // toInt.
            const double r = texto::RedondeaPar(ANumero(v));
            if (r < 0 || r > 255) Desbordamiento();
            return short(r);
        }
    }
    return v;
}

// The shared roles: they go to the window's typed context.
const char* const kRoles[] = {"RucDeclarante", "ModoApertura", "Accion",      "DesdeHistorico",
                              "Correlativo",   "Casilla",      "TotalCasilla"};

// Copies the shared roles and passes over other names, which a dialog gets through ConEntradas. A
// role the row lacks leaves its Contexto field as the window had it. The names here and in kRoles
// are two separate lists, so a new role has to be added to both.
void PonEnContexto(controles::ContextoDialogo& c, const Valores& valores) {
    for (const auto& [nombre, v] : valores.todos()) {
        if (nombre == "RucDeclarante")
            c.RucDeclarante = v.toString();
        else if (nombre == "ModoApertura")
            c.ModoApertura = short(v.toInt());
        else if (nombre == "Accion")
            c.Accion = short(v.toInt());
        else if (nombre == "DesdeHistorico")
            c.DesdeHistorico = v.toBool();
        else if (nombre == "Correlativo")
            c.Correlativo = v.toString();
        else if (nombre == "Casilla")
            c.Casilla = v.toString();
        else if (nombre == "TotalCasilla")
            c.Resultado = v;
    }
}

// Called after the modal run and before the window is destroyed, because Total and Caja read from
// the live window. TextoVacio gives a valid empty text and Nada an invalid QVariant, a difference
// a caller can test.
QVariant LeeResultado(const Fila& fila, controles::Ventana& v) {
    switch (fila.resultado) {
        case Res::Total:
            // A total never set is the empty text, not the failed load's nothing.
            return v.Contexto.Resultado.isValid() ? v.Contexto.Resultado : QVariant(QString());
        case Res::Caja: {
            // The box is looked up by object name at any depth, and its text is read as a
            // property, so it need not be of one particular widget class. A missing box gives the
            // empty text, so renaming it in the dialog loses the result without an error.
            QWidget* caja = v.findChild<QWidget*>(fila.caja);
            return caja ? caja->property("text").toString() : QString("");
        }
        case Res::TextoVacio:
            return QString("");
        case Res::Nada:
            return {};
    }
    return {};
}

}  // namespace

// Built on the first call and unchanged afterwards, which keeps the row pointers returned by
// BuscaClave valid for the rest of the run.
const std::vector<Fila>& Tabla() {
    static const std::vector<Fila> t = CreaTabla();
    return t;
}

// Searches from the top, so if a key were entered twice the first row would win and the second
// would never open.
const Fila* BuscaClave(const QString& clave) {
    for (const Fila& f : Tabla())
        if (f.clave == clave) return &f;
    return nullptr;
}

// Accepts a name that was passed or that the row holds with an unmet condition, and throws for
// others. This separates a value left out on purpose from a misspelt name. A default-constructed
// Valores knows no names until some are added.
void Valores::compruebaNombre(const QString& nombre) const {
    for (const auto& [n, v] : v_)
        if (n == nombre) return;
    if (ausentes_.contains(nombre)) return;
    throw datos::ElementoNoEncontrado(
        (dialogo_.isEmpty() ? QString() : dialogo_ + QLatin1Char('.')) + nombre);
}

// Throws for an unknown name just as valor() does, but does not record the name in leidos().
bool Valores::tiene(const QString& nombre) const {
    compruebaNombre(nombre);
    for (const auto& [n, v] : v_)
        if (n == nombre) return true;
    return false;
}

// The check comes first, so a name that throws is not recorded. An absent conditional name is
// recorded and reads as an empty QVariant. The list sits behind a shared pointer, which lets this
// const method add to it and lets copies report into the same list.
QVariant Valores::valor(const QString& nombre) const {
    compruebaNombre(nombre);
    if (!leidos_->contains(nombre)) *leidos_ << nombre;
    for (const auto& [n, v] : v_)
        if (n == nombre) return v;
    return {};
}

// The condition is tested before the argument is fetched, so entries used only by unmet conditions
// may be missing. For frmAdicDeducOtros with casilla "540", four entries are enough; with "539",
// entry 4 is read too and four entries raise error 9. Values are converted in row order, so the
// first bad one decides the error.
Valores Convierte(const Fila& fila, const Argumentos& a) {
    Valores valores(fila.dialogo);
    for (const Propiedad& p : fila.propiedades) {
        if (Aplica(p.cuando, a))
            valores.agrega(p.nombre, ConvierteValor(p, Fuente(p, a)));
        else
            valores.conoce(p.nombre);
    }
    valores.ponRefresca(a.Refresca);
    return valores;
}

// Contexto is filled first so that RecibeEntradas can already use it. The receiver gets the whole
// set, shared roles included. A window that does not also derive from ConEntradas gets the roles
// alone, and its other values are dropped without notice.
void Entrega(controles::Ventana& ventana, const Valores& valores) {
    PonEnContexto(ventana.Contexto, valores);
    if (auto* receptor = dynamic_cast<ConEntradas*>(&ventana)) receptor->RecibeEntradas(valores);
}

bool EsRolCompartido(const QString& nombre) {
    for (const char* r : kRoles)
        if (nombre == QLatin1String(r)) return true;
    return false;
}

// Asks the window table without creating anything, so it has no effect on the screen. An unknown
// key gives false.
bool DialogoConstruido(const QString& clave) {
    const Fila* f = BuscaClave(clave);
    return f && ventanas::Disponible(f->dialogo);
}

// An empty QVariant can mean an unknown key, no window, a failed load, a reported database error
// or a row whose result is Nada; the return value does not tell them apart.
QVariant AbreFormulario(const Argumentos& a) {
    const Fila* fila = BuscaClave(a.Clave);
    if (!fila) return {};
    // This stands outside the try block, so conversion errors reach the caller instead of being
    // shown here.
    const Valores valores = Convierte(*fila, a);
    // The pointer owns the window and destroys it on every way out, including an exception. The
    // result therefore has to be taken before this function returns.
    std::unique_ptr<controles::Ventana> v(ventanas::Crea(fila->dialogo));
    if (!v) return {};
    // A failing statement or a value the row lacks, while the dialog takes
    // its values or loads, is reported; the caller gets what a failed load
    // gives: nothing, whatever the row reads, so its box keeps its text.
    try {
        Entrega(*v, valores);
        // MuestraModal returns when the dialog closes. A failed load leaves here before
        // LeeResultado, which could otherwise return an empty text that the caller would write
        // over its box.
        if (ventanas::MuestraModal(v.get()) == controles::Ventana::kCargaFallida) return {};
    } catch (const datos::ErrorBase& e) {
        sentencias::MuestraErrorSQL(e);
        return {};
    }
    return LeeResultado(*fila, *v);
}

}  // namespace despachador
