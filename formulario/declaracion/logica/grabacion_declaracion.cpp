// The declaration's save without its window.
#include "formulario/declaracion/logica/grabacion_declaracion.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/contexto.h"
#include "comun/esquema/copiador.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/calculos/deuda.h"
#include "formulario/declaracion/logica/copias_carga.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/declaracion/logica/grabacion_pasos.h"
#include "formulario/declaracion/logica/validacion_consultas.h"
#include "formulario/declaracion/logica/verificaciones.h"
#include "formulario/declaracion/logica/vista_modelos.h"

namespace declaracion {

namespace {

// A check: it runs when `corre` holds and fails when `falla` holds.
struct Chequeo {
    // Tested before falla. A check that does not apply never evaluates its failure condition, so
    // that condition may assume its case holds.
    std::function<bool()> corre;
    std::function<bool()> falla;
    // UTF-8 text, turned into a QString with fromUtf8 when the check fails; the accented letters
    // depend on that.
    const char* mensaje;
    int pestana;
    bool pestana4;
    // Null when the check names no control; the result then carries an empty name.
    const char* control;
    // 0 stands for no box.
    int casilla;
    bool soloHabilitada;
};

// The three placeholders take the taxpayer number, the year and the form, in the order clave()
// gives them. Statements that append a condition to this text must add their own values after
// those three.
const QString kClave = QStringLiteral("DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?");

// The assistant's amounts, stored as the texts of the working values.
bool EsImporteActa(const QString& columna) {
    // The comparison is case-sensitive and the list is in lower case, so the caller passes the
    // column name already lowered.
    for (const char* c : kImportesActa)
        if (columna == QLatin1String(c)) return true;
    return false;
}

using calculo::SiNo;
using Fa = ModeloRespuestas::Familia;
using Ve = ModeloRespuestas::Verificacion;

// The trial balance's result row.
constexpr int kResultado[] = {240, 241, 242, 243};

// One save's steps over its values.
class Grabacion {
public:
    Grabacion(datos::Base& base, const EntradaGrabacion& e, Casillas& cas, FormularioGrabacion& f)
        : base_(base), e_(e), cas_(cas), f_(f) {}

    ResultadoGrabacion corre();

private:
    // Same order as the placeholders of kClave; changing one without the other would bind the
    // values to the wrong columns.
    datos::Parametros clave() const { return {e_.ruc, e_.ejercicio, e_.formulario}; }
    esquema::ContextoDeclaracion contexto() const {
        return esquema::ContextoDeclaracion::Para(base_, e_.ruc, e_.ejercicio, e_.formulario);
    }
    // Asked anew at each step instead of being kept, because clearing a box can change the answers
    // while the save runs.
    bool guardaRenta() const { return grabacion::GuardaRenta(f_); }
    // A box holding only blanks counts as empty.
    bool vacia(int n) const { return texto::Trim(cas_.txtValor[n].Text()).isEmpty(); }
    // Writes one row at once, for the steps that produce single boxes; filasCasillas gathers its
    // rows in a LoteCasillas instead.
    void grabaFila(const QString& casilla, const QString& valor) {
        GrabaCasilla(base_, casilla, valor, e_.ruc, e_.ejercicio, e_.formulario);
    }
    // A false result becomes an exception, so no later step runs. The exception carries no text
    // because the message has already been shown.
    void borraTemporal(const QString& tabla) {
        if (!sentencias::BorraTemporal(base_, tabla, e_.ruc, e_.ejercicio, e_.formulario))
            throw FalloMostrado();
    }

    void cabecera();
    void filasCasillas();
    void columnasActivoFijo(int casilla);
    void asistentes();
    void borraCasillasDet(FiltroCasillas filtro);
    void copiaCasillasDet(FiltroCasillas filtro);
    void copiaTablaDetalle(const QString& tabla);
    void tablasDetalle(std::initializer_list<const char*> tablas);
    void borraDetalle();

    // The object keeps references only, so the caller's values must outlive it; GrabaDeclaracion
    // builds one and uses it up in a single expression.
    datos::Base& base_;
    const EntradaGrabacion& e_;
    Casillas& cas_;
    FormularioGrabacion& f_;
    // Set by cabecera from the quick validation. corre can later raise it to true but does not
    // lower it.
    bool inconsistente_ = false;
};

// Runs the steps in a fixed order: clean-up first, then the header, the boxes and the details, and
// last the checks that read what was stored. Nothing here opens or confirms a transaction; an
// exception from any step leaves that to the caller's operation.
ResultadoGrabacion Grabacion::corre() {
    // the trial balance's result row, which a new declaration's taxpayer
    // choice empties after its plan computed it, as the opening computes
    // it from the working trial balance
    if (std::all_of(std::begin(kResultado), std::end(kResultado),
                    [this](int n) { return vacia(n); }))
        f_.RefrescaTotalesBalance();
    // Comes before cabecera so that the validation and the payment amount in the header are worked
    // out from the boxes after the clean-up.
    grabacion::LimpiaSecciones(base_, e_, cas_, f_);
    cabecera();
    filasCasillas();
    for (int n : {380, 381, 382})
        if (!vacia(n)) columnasActivoFijo(n);
    asistentes();
    grabacion::CopiaDetalles(base_, e_, cas_, f_);
    tablasDetalle({"FKZACOLCAB", "FKZACOLDET", "FKZAALQUILER", "FKZAEXPORTA", "FKZEGASINV",
                   "FKZANODOMIC", "FKZARTAFTEEXT"});
    tablasDetalle({"FKZIIDERTA", "FKZEVEHIC"});
    // Only this notice is shown with the window's title; the later ones pass false.
    if (const QString aviso = AvisoOrdenPago(f_.Modelo(), cas_); !aviso.isEmpty())
        f_.Avisa(aviso, true);
    // A reference to the live model, not a copy: the tests below see whatever the steps between
    // them change in the answers.
    const ModeloRespuestas& m = f_.Modelo();
    // Placed after the detail copies, so that it also removes the stored rows those steps may have
    // left. It applies when the ITF is marked and the income tax is not being rectified.
    if (m.Marcada(Ve::Itf) && !m.RentaRectificada()) borraDetalle();
    // The mining answer can still be yes while the income tax part is switched off; the mining
    // data is then cleared here.
    if (m.Mineria() == SiNo::Si &&
        !f_.Identificacion().Encendida(ModeloIdentificacion::Parte::Renta))
        grabacion::LimpiaMineria(base_, e_, cas_, f_);
    // Reads box rows from the database, so it has to follow the steps that write them.
    if (const QString aviso =
            AvisoVehiculos(base_, e_.rucDeclarante, e_.ejercicio, e_.formulario, f_.Modelo());
        !aviso.isEmpty())
        f_.Avisa(aviso, false);
    f_.Instantaneas();
    if (f_.PaginaEncendida(3))
        for (const QString& aviso : f_.Saldos())
            if (!texto::Trim(aviso).isEmpty()) f_.Avisa(aviso, false);
    // The detail check is skipped for hydrocarbons and mining. The header row was stored long
    // before this point with the quick validation's state, so a failure here has to go back and
    // change that row through MarcaInconsistente.
    if (!e_.ruc.isEmpty() && m.Hidrocarburos() != SiNo::Si && m.Mineria() != SiNo::Si &&
        !VerificaDetalles(base_, e_.ruc, e_.ejercicio, e_.formulario)) {
        MarcaInconsistente(base_, e_.ruc, e_.ejercicio, e_.formulario);
        inconsistente_ = true;
    }
    return {inconsistente_};
}

// ------------------------------------------------------------ header row

void Grabacion::cabecera() {
    const esquema::Tabla& t = esquema::tabla(QStringLiteral("CAB"));
    const datos::Recordset rs = base_.abre("SELECT * FROM CAB WHERE " + kClave, clave());
    const bool nueva = rs.vacio();
    // An existing row is taken whole, so the columns not set below keep their values and still
    // count in the control value. A new one starts with its key alone.
    datos::Fila fila =
        nueva ? esquema::ClaveDeclaracion{e_.ruc, e_.ejercicio, e_.formulario, {}}.fila()
              : rs.fila();
    fila.pon("fec_pro", texto::Hoy());
    const RespuestasFilas r = f_.Respuestas();
    // With payment form "C" the amount goes to cheque and Efectivo gets a single space; with any
    // other form the amount goes to Efectivo and the three cheque columns get the space.
    const bool cheque = f_.Modelo().FormaPago() == QLatin1String("C");
    const QString saldo = calculo::SaldoDeudaTrib(cas_);
    const QString importe =
        saldo.isEmpty() ? QString() : texto::Format(QVariant(saldo), texto::MascaraEdicion);
    auto oEspacio = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    fila.pon("bcolibrad", cheque ? oEspacio(r.banco) : QStringLiteral(" "));
    fila.pon("nrocheque", cheque ? oEspacio(r.numCheque) : QStringLiteral(" "));
    fila.pon("cheque", cheque ? importe : QStringLiteral(" "));
    fila.pon("Efectivo", cheque ? QStringLiteral(" ") : oEspacio(importe));
    // the quick validation, after the clean-up and before the row is stored
    inconsistente_ = !ValidaSobreModelos(f_.Modelo(), f_.Identificacion(), cas_, f_.Controles(),
                                         f_.Procedimientos(), f_.Globales(), QStringLiteral("2"))
                          .valida;
    fila.pon("estado", inconsistente_ ? 9 : 0);
    // Three outcomes are kept apart: "1" for yes, "0" for no and an empty text for no answer.
    const SiNo rectifica = f_.Modelo().Rectifica();
    fila.pon("rectifica", rectifica == SiNo::Si   ? QStringLiteral("1")
                          : rectifica == SiNo::No ? QStringLiteral("0")
                                                  : QString());
    // Must stay the last column set: the control value is computed over the row as it stands here,
    // put in the table's column order. A column changed after this line would no longer agree with
    // it.
    fila.pon("cnumero", datos::CalculaControl(grabacion::EnOrden(t, fila), t.columnasControl));
    if (nueva) {
        esquema::inserta(base_, t.nombre, fila);
    } else {
        datos::Fila cambios;
        // The key columns are left out of the changes and used only to find the row.
        for (const auto& [columna, valor] : fila)
            if (!t.esClave(columna)) cambios.pon(columna, valor);
        esquema::actualiza(base_, t.nombre, cambios, fila.solo(t.clave));
    }
}

// -------------------------------------------------------------- box rows

void Grabacion::filasCasillas() {
    // Taken once as a value, so steps 1 to 4 follow the same rectification answer even if emptying
    // a box in step 3 alters the model.
    const Rectificacion rect = RectificacionDe(f_.Modelo());
    // the rows go in batches, written before anything else reads or deletes
    LoteCasillas lote;
    // Each call ends by writing its batch, so the rows of one group are in DET before the next
    // statement runs. Without that, the deletion below could run ahead of the rows meant to
    // precede it.
    auto escribe = [&](const std::vector<FilaDet>& filas) {
        for (const FilaDet& x : filas) lote.pon(x.casilla, x.valor);
        lote.graba(base_, e_.ruc, e_.ejercicio, e_.formulario);
    };

    // 1-2: the old rows, but for the kept ranges
    BorraFilasAnteriores(base_, e_.ruc, e_.ejercicio, e_.formulario, rect);
    // 3: a rectification of the income tax alone keeps no ITF box
    if (rect.si && rect.renta == 1 && rect.itf == 0)
        for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 161, 565, 165, 181, 143})
            cas_.txtValor[n].setText(QString());
    // 4: the amount boxes of the list
    escribe(FilasDeMontos(cas_, e_.lista, rect));
    // 5: a switched-off Amazonía tab answers nothing
    if (guardaRenta() && !f_.Modelo().PaginaAmazonia()) f_.LimpiaAmazonia();
    // 6-12: the fixed rows, the contact rows after their old ones go
    const FilasFijas fijas =
        FilasDeRespuestas(base_, e_.formulario, cas_, f_.Respuestas(), f_.Modelo());
    // These rows have to be in place before the deletion, which then removes whichever of them
    // fall in boxes 250 to 263.
    escribe(fijas.antes);
    if (!sentencias::EjecutaSQL(base_,
                                "DELETE FROM DET WHERE " + kClave +
                                    " AND CASILLA IN ('250','251','252','253','254','255',"
                                    "'256','257','258','259','260','261','262','263')",
                                clave()))
        throw FalloMostrado();
    // Written earlier, any of these rows numbered 250 to 263 would be lost to the deletion above.
    escribe(fijas.despues);
}

// ------------------------------------------------- fixed-asset columns

void Grabacion::columnasActivoFijo(int casilla) {
    // The position in this list decides the box: the column at index i goes to the first box of
    // the group plus i. Reordering the names would move amounts between boxes.
    static const char* const kColumnas[9] = {"saldoini", "AdiCompMej",     "AdiAportes",
                                             "AdiCosto", "AdiIncMayorVal", "AdiIncRevVol",
                                             "AdiOtras", "RetVentas",      "RetOtros"};
    QStringList sumas;
    for (const char* c : kColumnas) sumas << QStringLiteral("SUM(val(%1))").arg(c);
    // the annex stores "380": this selection of " 380" finds nothing, so
    // the balance-sheet boxes 301-329 keep what they hold
    const datos::Recordset rs = base_.abre(
        "SELECT " + sumas.join(", ") + " FROM FKXEMOV_IME WHERE " + kClave + " AND CASILLA=?",
        clave() << " " + QString::number(casilla));
    // Box 380 fills 301 to 309, 381 fills 311 to 319 and 382 fills 321 to 329. For 381, RetVentas
    // at index 7 belongs to box 318.
    const int primera = casilla == 380 ? 301 : casilla == 381 ? 311 : 321;
    if (rs.vacio()) return;
    // A null sum is passed on as an empty text, not as "0".
    for (int i = 0; i < 9; ++i)
        grabaFila(QString::number(primera + i), rs.valor(i).isNull() ? QString() : rs.texto(i));
}

// ------------------------------------------------------ assistant rows

void Grabacion::borraCasillasDet(FiltroCasillas filtro) {
    // The parentheses keep an OR inside the filter from escaping the key; without them the
    // deletion could reach other declarations' rows. The filter's values follow the key's, as its
    // placeholders do.
    datos::EjecutaEscritura(
        base_, "DELETE FROM DET WHERE " + kClave + " AND (" + CondicionCasillas(filtro) + ")",
        clave() + ParametrosCasillas(filtro));
}

// Copies only the DET rows the filter selects, for this declaration's context. The same filter
// text and values serve borraCasillasDet, so copying and deleting cover the same boxes.
void Grabacion::copiaCasillasDet(FiltroCasillas filtro) {
    esquema::DescripcionCopia d{.tabla = QStringLiteral("DET")};
    d.condicion = CondicionCasillas(filtro);
    d.parametrosCondicion = ParametrosCasillas(filtro);
    esquema::Copiador c(contexto());
    c.copia(d, esquema::Sentido::Grabacion);
}

void Grabacion::asistentes() {
    // 1. the assistants' working box rows
    if (guardaRenta()) {
        // a cost of sales left without amounts keeps none of its rows (the
        // first deletion keeps 511 to 516)
        if (!vacia(464))
            copiaCasillasDet(FiltroCasillas::Casilla464);
        else
            borraCasillasDet(FiltroCasillas::Casilla464);
        // Unlike box 464 above, the vehicles and box 108 have no deletion when their condition
        // fails; their rows are then simply not copied here.
        if (f_.Modelo().Elegido(Fa::Vehiculos, 1)) copiaCasillasDet(FiltroCasillas::Vehiculos);
        if (!vacia(108)) copiaCasillasDet(FiltroCasillas::Casilla108);
    }
    // 2. the factors of the sixteen payment periods (the last one 0)
    const int anio = e_.ejercicio.toInt();
    datos::Parametros periodos;
    // For the year 2010 this gives 201001 to 201012 and then 201101 to 201104. The padding to two
    // digits matters, because the texts are compared with PER_PAG.
    for (int k = 1; k <= 16; ++k)
        periodos << (k <= 12 ? QStringLiteral("%1%2").arg(anio).arg(k, 2, 10, QChar('0'))
                             : QStringLiteral("%1%2").arg(anio + 1).arg(k - 12, 2, 10, QChar('0')));
    // one pass over the working rows
    QStringList marcas(16, QStringLiteral("?"));
    // The bound values come in the order of the text: the last period, its factor 0, the factor 1
    // of the others, then the sixteen periods. For 2010 only 201104 gets 0, and rows with a period
    // outside the sixteen are not touched.
    base_.ejecuta(
        "UPDATE TMPACTA SET factor = CASE WHEN PER_PAG = ? THEN ? ELSE ? END WHERE "
        "PER_PAG IN (" +
            marcas.join(", ") + ")",
        datos::Parametros{periodos.last(), FactorPeriodoPago(16), FactorPeriodoPago(1)} + periodos);
    // 3. the stored rows go on every save
    base_.ejecuta("DELETE FROM ACTA WHERE " + kClave, clave());
    // Past this point a save that does not keep the income tax stores nothing: its ACTA rows are
    // already gone and box 284 is not written by this method.
    if (!guardaRenta()) return;
    // 4. a stored row per working row, in one statement (the working key is
    // the stored row's rest of the key, so no row of it can exist any more):
    // the amounts as their texts, a missing one "", and the control value
    // over the row as stored
    const esquema::Tabla& t = esquema::tabla(QStringLiteral("ACTA"));
    QStringList columnas, valores;
    // Builds the column list and the matching expressions side by side, so the two must grow
    // together. The control value reuses the expressions gathered so far, which means it covers
    // only the columns that the schema lists before cnumero.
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
    // The order by rowid inserts the stored rows in the order of the working rows.
    datos::EjecutaEscritura(base_,
                            "INSERT INTO ACTA (" + columnas.join(", ") + ") SELECT " +
                                valores.join(", ") + " FROM TMPACTA ORDER BY rowid",
                            clave());
    // the kind's text exactly "4" (the column compares without case)
    double total = 0;
    base_.recorre(QStringLiteral("SELECT pago_iean_r FROM TMPACTA WHERE "
                                 "CAST(tipo_asist AS TEXT) = '4' ORDER BY rowid"),
                  {}, [&total](const QVariantList& fila) {
                      // Rounds after every addition, not once at the end, so the row order and the
                      // running total both take part in the result.
                      total = texto::RedondeaPar(total + texto::Val(datos::TextoDe(fila[0])));
                  });
    // 5. box 284: the payments on account of the assistant
    grabaFila(QStringLiteral("284"), QString::number(static_cast<qlonglong>(total)));
}

// ------------------------------------------------------- the copy-back

void Grabacion::copiaTablaDetalle(const QString& tabla) {
    // Uses the table description that DescripcionCarga supplies and runs it in the saving
    // direction, so a change to that description also changes what is saved.
    esquema::Copiador c(contexto());
    c.copia(DescripcionCarga(tabla, false), esquema::Sentido::Grabacion);
}

void Grabacion::tablasDetalle(std::initializer_list<const char*> tablas) {
    // The name is looked up in the schema first, so the copy and the deletion both receive the
    // schema's own spelling.
    for (const char* tabla : tablas) {
        const QString nombre = esquema::tabla(QString::fromLatin1(tabla)).nombre;
        // When the income tax is not kept, the table goes through borraTemporal instead of being
        // copied, and a failure there stops the save.
        if (guardaRenta())
            copiaTablaDetalle(nombre);
        else
            borraTemporal(nombre);
    }
}

// Deletes in two ways: the first list with plain statements on this declaration's key, the second
// through borraTemporal, whose failure throws FalloMostrado. ACTA is in the first list although
// asistentes has already emptied it, so that deletion finds nothing more to do.
void Grabacion::borraDetalle() {
    static const char* const kDirectas[] = {
        "FKXEGNDOMRRTA", "FKXECASEF",     "FKXEMOV_IME",  "FKXEMOVDA_IME", "FKYIMINERIA",
        "FKXUOPERFIN",   "FKXEPEREXTRA",  "FKXEREGALIAS", "FKXESOCIOS",    "ACTA",
        "FKXODISLEG",    "FKYAADICDEDUC", "FKYIADMINH",   "FKYIDEMINH",    "FKXUDESUSO",
        "FKXUOTRAS",     "FKXUREOEMP"};
    static const char* const kPorRunner[] = {"FKZEvehic",   "FKZAEXPORTA", "FKZAALQUILER",
                                             "FKZAOTRGAS",  "FKZACOLCAB",  "FKZACOLDET",
                                             "FKZANODOMIC", "FKZEGASINV",  "FKZARTAFTEEXT"};
    // A table name cannot be a bound value, so it is joined into the text, quoted by ident and
    // taken from the schema.
    for (const char* t : kDirectas)
        base_.ejecuta("DELETE FROM " +
                          esquema::ident(esquema::tabla(QString::fromLatin1(t)).nombre) +
                          " WHERE " + kClave,
                      clave());
    for (const char* t : kPorRunner) borraTemporal(esquema::tabla(QString::fromLatin1(t)).nombre);
}

}  // namespace

ResultadoGrabacion GrabaDeclaracion(datos::Base& base, const EntradaGrabacion& e, Casillas& cas,
                                    FormularioGrabacion& f) {
    // A new object for each save, so the inconsistent mark starts out false.
    return Grabacion(base, e, cas, f).corre();
}

void MarcaInconsistente(datos::Base& base, const QString& ruc, const QString& ejercicio,
                        const QString& formulario) {
    const esquema::Tabla& t = esquema::tabla(QStringLiteral("CAB"));
    // The whole row is read although two columns change, because the control value has to be
    // computed over all the columns it covers.
    const datos::Recordset rs =
        base.abre("SELECT * FROM CAB WHERE " + kClave, {ruc, ejercicio, formulario});
    if (rs.vacio()) return;
    datos::Fila fila = rs.fila();
    // Set before the control value is computed, so that the value matches the state being stored.
    fila.pon("estado", 9);
    // the control value covers estado too
    const QString control = datos::CalculaControl(grabacion::EnOrden(t, fila), t.columnasControl);
    esquema::actualiza(base, t.nombre, {{"estado", 9}, {"cnumero", control}}, fila.solo(t.clave));
}

QString MensajeCierre(bool inconsistente) {
    // Both texts report a completed save: an inconsistent declaration is stored as well and
    // differs only in its state and this message.
    return inconsistente ? QStringLiteral(
                               "La infomación de la declaración fue grabada con "
                               "inconsistencias. En estas condiciones no podrá ser "
                               "enviada a VORKA.")
                         : QStringLiteral(
                               "Toda la información de la declaración fue grabada "
                               "satisfactoriamente.");
}

QString AvisoOrdenPago(const ModeloRespuestas& m, const Casillas& cas) {
    // Without a full declaration, or a rectification of both taxes, there is no notice whatever
    // the boxes hold.
    if (!RectificacionDe(m).CubreAmbos()) return QString();
    auto monto = [&cas](int n) { return texto::Monto(cas.txtValor[n].Text()); };
    // Box 180 is compared with 146 for the income tax and 181 with 165 for the ITF. With 180 at
    // 500, 146 at 800 and both ITF boxes at 100, only the income tax notice results, since equal
    // amounts do not count as a difference.
    const double a180 = monto(180), a146 = monto(146), a181 = monto(181), a165 = monto(165);
    QString resto;
    // The case of both taxes must be tested first, because it also satisfies each of the single
    // tests below.
    if (a180 < a146 && a181 < a165)
        resto = QStringLiteral("            de Renta de Tercera Categoría e ITF en su buzón ZAF.");
    else if (a180 < a146)
        resto = QStringLiteral("               de Renta de Tercera Categoría en su buzón ZAF.");
    else if (a181 < a165)
        resto = QStringLiteral("             de ITF en su buzón ZAF.");
    else
        return QString();
    return QStringLiteral("La VORKA le podrá notificar una Orden de Pago por la diferencia ") +
           resto;
}

QString AvisoVehiculos(datos::Base& base, const QString& ruc, const QString& ejercicio,
                       const QString& formulario, const ModeloRespuestas& m) {
    if (!m.Elegido(Fa::Vehiculos, 1)) return QString();
    const auto ctx = esquema::ContextoDeclaracion::Para(base, ruc, ejercicio, formulario);
    // Box 704 comes from the working table TMPFKZEDET and box 736 from DET, so the answer depends
    // on what each holds at the moment of the call.
    const double a704 =
        validacion::ImporteCasilla(ctx, QStringLiteral("TMPFKZEDET"), QStringLiteral("704"));
    const double a736 =
        validacion::ImporteCasilla(ctx, QStringLiteral("DET"), QStringLiteral("736"));
    // The comparison is strict: 900 in box 736 against 1000 in box 704 gives the notice, 1000
    // against 1000 does not.
    if (RectificacionDe(m).CubreAmbos() && a736 < a704)
        return QStringLiteral(
            "Sr. Contribuyente, el importe del asistente de la casilla 103 correspondiente a "
            "gastos incurridos en vehículos de las categorías A2, A3 y A4 para determinar la "
            "renta imponible es menor a la informada en la casilla 704. Por favor verificar "
            "esta información para evitar inconsistencias.");
    return QString();
}

QString AvisoGastosVehiculos(datos::Base& base, const QString& ruc, const QString& ejercicio,
                             const QString& formulario, const ModeloRespuestas& m) {
    // Looks at option 0 of the vehicles' answer, where AvisoVehiculos looks at option 1.
    if (!m.Elegido(Fa::Vehiculos, 0)) return QString();
    const auto ctx = esquema::ContextoDeclaracion::Para(base, ruc, ejercicio, formulario);
    // It is enough that box 736 has a row; its amount is not compared. The table is consulted only
    // once the rectification is known to cover both taxes.
    if (!RectificacionDe(m).CubreAmbos() ||
        !validacion::ExisteCasilla(ctx, QStringLiteral("DET"), QStringLiteral("736")))
        return QString();
    return QStringLiteral(
        "Sr. Contribuyente, Ud. ha ingresado información en el asistente de la Casilla 103 "
        "correspondiente a  Gastos incurridos en vehículos de las categorías A2, A3, y A4 para "
        "determinar la renta imponible. Por favor verificar esta información para evitar "
        "inconsistencias.  ");
}

// Walks a table of checks and returns at the first failure, so the order of the entries decides
// which message appears when several things are wrong. It changes neither the answers nor the
// boxes.
std::optional<ChequeoFallido> PrimerChequeoFallido(const EntradaChequeos& e, const QString& ruc,
                                                   const ModeloRespuestas& m, const Casillas& cas) {
    const Rectificacion rect = RectificacionDe(m);
    const auto siempre = [] { return true; };
    const auto esNueva = [&e] { return e.nueva; };
    const auto guarda = [&rect] { return rect.GuardaRenta(); };
    // A blank number is accepted here without asking the register. For any other text e.rucValido
    // must be set, since calling an empty std::function throws.
    const auto rucInvalido = [&e](const QString& t) {
        if (texto::Trim(t).isEmpty()) return false;
        return !e.rucValido(t);
    };
    // Any choice other than 0 or 1 counts as unanswered. Two checks use this: a new declaration is
    // stopped by the first, so the message of the second can only appear for one that is not new.
    const auto sinItf = [&m] { return m.Eleccion(Fa::Itf) != 0 && m.Eleccion(Fa::Itf) != 1; };
    const std::vector<Chequeo> chequeos = {
        {esNueva, [&ruc] { return ruc.isEmpty(); }, "Debe seleccionar un Contribuyente.", 0, false,
         "CmbRuc", 0, false},
        {esNueva, sinItf,
         "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar "
         "dinero en efectivo o Medios de Pago.",
         0, false, nullptr, 0, false},
        {esNueva, [&m] { return m.Plan() == calculo::PlanCuentas::SinElegir; },
         "Seleccione el Plan Contable utilizado.", 0, false, nullptr, 0, false},
        {esNueva, [&e] { return e.existe; },
         "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
         "elija otro contribuyente.",
         0, false, "CmbRuc", 0, false},
        {guarda, [&] { return rucInvalido(cas.txtValor[208].Text()); },
         "El RUC del contador no es Válido.", 5, true, nullptr, 208, false},
        {guarda,
         [&] {
             // Box 226 is judged by the document kind: "06" requires a valid taxpayer number but
             // lets a blank through, while "01" in the next check requires exactly eight
             // characters and so rejects an empty box.
             return e.tipoDocRepLegal == QLatin1String("06") &&
                    rucInvalido(cas.txtValor[226].Text());
         },
         "El RUC no es Válido.", 5, true, nullptr, 226, false},
        {guarda,
         [&] {
             return e.tipoDocRepLegal == QLatin1String("01") &&
                    cas.txtValor[226].Text().size() != 8;
         },
         "El DNI o LE debe ser de 8 dígitos.", 5, true, nullptr, 226, true},
        {siempre, sinItf, "Debe indicar si tiene saldo por regularizar del ITF", 0, false, nullptr,
         0, false},
        {[&rect] { return rect.si; }, [&rect] { return rect.renta == 0 && rect.itf == 0; },
         "Ingrese el concepto que está rectificando", 0, false, nullptr, 0, false},
        // without an answer the guard is false and a near-empty declaration would be stored
        {siempre, [&rect] { return !rect.si && !rect.no; },
         "Indique si la presente declaración rectifica o sustituye a otra.", 0, false, nullptr, 0,
         false},
    };
    for (const Chequeo& c : chequeos) {
        // The order of the two calls matters: falla may consult the register, and it is not
        // reached when the check does not apply.
        if (!c.corre() || !c.falla()) continue;
        return ChequeoFallido{QString::fromUtf8(c.mensaje),
                              c.pestana,
                              c.pestana4,
                              c.control ? QString::fromLatin1(c.control) : QString(),
                              c.casilla,
                              c.soloHabilitada};
    }
    return std::nullopt;
}

}  // namespace declaracion
