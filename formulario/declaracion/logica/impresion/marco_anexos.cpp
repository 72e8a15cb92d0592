/*
 * Builds the select for a declaration's rows, rounds amounts to whole units, cuts item texts into
 * printed lines and holds the row kinds and item tables the annex pages write with. Both row
 * readers take their statement from selectDe, so key, condition and order are decided in one
 * place. CursorPagina keeps nothing of its own: it reads and raises the global page counter that
 * all the printing shares. For a total, a page adds the integers Unidades returns and passes the
 * sum through TextoUnidades to a mask. The item tables are constant data, and PartesAdicion turns
 * the text of an addition into lines when it is printed.
 */
#include "formulario/declaracion/logica/impresion/marco_anexos.h"

#include "comun/esquema/esquema.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/presencia.h"

namespace impresion_declaracion::marco {

using namespace hoja;

// Reads the shared counter at each call, so a number kept by the caller goes stale at the next
// nuevaHoja(), from this cursor or another.
int CursorPagina::pagina() const { return impresion::PaginaReporte; }

// The counter is raised before NuevaHoja receives it: from page 4, the break is written on page 5.
// With the order reversed it would land on the page just finished.
void CursorPagina::nuevaHoja() { NuevaHoja(++impresion::PaginaReporte); }

namespace {

// The select of the rows: the declaration's key, the extra condition, the
// table's key order.
std::pair<QString, datos::Parametros> selectDe(const esquema::ContextoDeclaracion& ctx,
                                               const QString& almacenada, const QString& extra,
                                               const datos::Parametros& valores) {
    // Gives the table to read, the condition on the declaration's key and the values that
    // condition binds.
    const TablaLectura t = TablaDeclaracion(ctx, almacenada);
    // The name must be one the schema knows, since the pointer is used below as it comes.
    const esquema::Tabla* tabla = esquema::busca(almacenada);
    // The rows then come from the history twin, so the order must be built from the twin's key,
    // which need not be that of the current table.
    if (ctx.DesdeHistorico) tabla = esquema::historiaDe(tabla->nombre);
    QStringList orden;
    // Column names cannot be bound as parameters, so they enter the statement as text, each
    // through ident.
    for (const QString& c : tabla->clave) orden << esquema::ident(c);
    // The extra condition is appended as it stands, so it must bring its leading blank and its
    // AND, as " AND VAL(CASILLA) = ?" does. It becomes part of the statement, so data belongs in
    // valores and not in this text.
    QString sql = "SELECT * FROM " + t.tabla + " WHERE " + t.condicion + extra;
    // For a table without key columns the clause is left out, because an ORDER BY with nothing
    // after it is not valid SQL.
    if (!orden.isEmpty()) sql += " ORDER BY " + orden.join(", ");
    // Values are matched to the question marks by position: those of the key condition come first,
    // as that condition does in the text. Swapping the two would bind the caller's values to the
    // key.
    return {sql, t.valores + valores};
}

}  // namespace

// Delegates to the private constructor so that selectDe runs once and its text and values arrive
// together: lectura_ needs both when it is built.
LecturaFilas::LecturaFilas(const esquema::ContextoDeclaracion& ctx, const QString& almacenada,
                           const QString& extra, const datos::Parametros& valores)
    : LecturaFilas(ctx.Base, selectDe(ctx, almacenada, extra, valores)) {}

LecturaFilas::LecturaFilas(datos::Base& base, const std::pair<QString, datos::Parametros>& select)
    : lectura_(base, select.first, select.second) {}

int LecturaFilas::columna(const QString& nombre) const {
    const int i = lectura_.indice(nombre);
    // The missing column is caught here, before the loop over the rows, so texto(i) and valor(i)
    // can take the index without testing it on every row.
    if (i < 0) throw datos::ElementoNoEncontrado(nombre);
    return i;
}

// Runs the statement LecturaFilas would run for the same arguments, so a page can move from one
// reader to the other and still get the same rows in the same order.
datos::Recordset LeeFilas(const esquema::ContextoDeclaracion& ctx, const QString& almacenada,
                          const QString& extra, const datos::Parametros& valores) {
    const auto [sql, v] = selectDe(ctx, almacenada, extra, valores);
    return ctx.Base.abre(sql, v);
}

// Formats the amount with a whole-number mask and reads the digits back as an integer. Each amount
// is rounded before the caller adds it, so a total agrees with the rounded figures printed above
// it: "0.6" and "0.6" give 1 + 1 = 2, where rounding the sum 1.2 would give 1.
std::int64_t Unidades(const QString& valor) {
    // texto::Monto is Val of Format's text: the plain number's digits, every
    // amount of a concession's page, are read at once.
    constexpr const char* kMascara = "#########0";
    // A local buffer, so the usual amount is read without making a QString here.
    char16_t d[32];
    const qsizetype n = FormatoEn(valor, kMascara, d);
    // Used below as 0 or 1: it takes the sign out of the digit count and makes the loop start
    // after it. For "-250", n is 4, the digits are 3 and the loop begins at 1.
    const bool negativo = n > 0 && d[0] == u'-';
    // Up to 15 digits are read directly, far below the 19 digits of the largest 64-bit integer, so
    // u * 10 cannot overflow. A longer text, or no text at all, goes through Monto with the same
    // mask.
    if (n <= 0 || n - negativo > 15)
        return static_cast<std::int64_t>(texto::Monto(valor, kMascara));
    std::int64_t u = 0;
    // The mask has neither thousands commas nor decimals, so only digits follow the sign, as the
    // subtraction of u'0' requires. "1234.6" arrives as "1235" and u goes 1, 12, 123, 1235. A mask
    // with commas would break this loop.
    for (qsizetype i = negativo; i < n; ++i) u = u * 10 + (d[i] - u'0');
    return negativo ? -u : u;
}

// Plain digits with no grouping, whatever the locale: 1234567 gives "1234567", and the caller's
// mask adds the commas.
QString TextoUnidades(std::int64_t unidades) { return QString::number(unidades); }

// B takes no lower edge, unlike C: these boxes cover the band given to the item, however many
// lines it has.
const Tipo kBloqueAdicion{F(Fuente::Lineas, 300, 50), B(150, 0, 11700), F(Fuente::Valor, 9800, 50),
                          B(10000, 0, 11700)};
// Here the amount starts 100 inside its box, while in the additions block it starts 200 to the
// left of the box edge. Shifting one kind therefore does not give the other.
const Tipo kBloqueDeduccion{F(Fuente::Lineas, 300, 50), B(150, 0, 11000),
                            F(Fuente::Valor, 9000, 50), B(8900, 0, 11000)};
// The boxes start at the text's own y and are 270 high, so rows written 270 apart share their
// edges. The number box ends at 8900, where the value box begins.
const Tipo kCasillaAlTexto{
    F(Fuente::Etiqueta, 300, 0), C(150, 0, 11000, 270),     F(Fuente::Numero, 8550, 0),
    C(8500, 0, 8900, 270),       F(Fuente::Valor, 9000, 0), C(8900, 0, 11000, 270),
};
// The box ends at 8500, the left edge of the number box in kCasillaAlTexto, so a title lines up
// with the label part of the rows under it.
const Tipo kTituloSeccion{F(Fuente::Etiqueta, 300, 50, true, 9), C(150, 0, 8500, 270)};

// Returns a new kind and leaves encabezado as it was, so one header can serve both with and
// without a boxed title.
hoja::Tipo TituloRecuadrado(const char* titulo, int xDerecha, const hoja::Tipo& encabezado) {
    hoja::Tipo t{T(300, 350, titulo, true, 9), C(200, 300, xDerecha, 570)};
    // Each element is copied because the shift must not reach the caller's header.
    for (Elemento e : encabezado) {
        e.y += 270;
        // A box has a lower edge too, and both must move by the same amount to keep its height: a
        // box from 300 to 570 becomes 570 to 840, starting where the title's box ends. 270 is the
        // height of that title box, so the two must change together.
        if (e.cuadro) e.y2 += 270;
        t.push_back(e);
    }
    return t;
}

// The texts are the assistant's own, blanks included.
const Adicion DescAdiciones[kNumAdiciones] = {
    {"La parte de los intereses que no excede el monto de los ingresos por intereses exonerados    "
     " Base Legal: inciso a) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     536},
    {"Exceso de gasto de movilidad de trabajadores.     Base Legal: inciso a.1) del artículo 37º "
     "del TUO de la Ley del Impuesto a la Renta.",
     727},
    {"Exceso de gasto por aporte voluntario con fin previsional de los trabajadores dependientes.  "
     "   Base Legal: inciso a.2) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     728},
    {"Exceso de gasto en proyectos de investigación científica, tecnológica e innovac. "
     "tecnológica.     Base Legal: inciso a.3) del artículo 37º del TUO de la Ley del Impuesto a "
     "la Renta.",
     729},
    {"Depreciaciones en exceso del activo fijo     Base Legal:inciso f)del artículo 37º,39º y 40º "
     "del TUO de la Ley del Impuesto a la Renta.",
     521},
    {"Mermas y desmedros de existencias no sustentados     Base Legal: inciso f) del artículo "
     "37ºdel TUO de la Ley del Impuesto a la Renta",
     522},
    {"Castigos por deudas incobrables que incumplen con los requisitos legales.     Base Legal: "
     "inciso i) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     537},
    {"Provisiones por deudas de cobranza dudosa que incumplen con los requisitos legales.     Base "
     "Legal: inciso i) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     538},
    {"Bonificaciones, gratificaciones y retrib. acordados al personal no pagados en el ejercicio.  "
     "   Base Legal: inciso i) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     730},
    {"Exceso de gastos recreativos (0.5% de los ingresos netos; límite máximo de 40 UIT).     Base "
     "Legal: inciso ll) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     731},
    {"Exceso de remuneraciones al directorio (máximo 6% de la utilidad comercial).     Base Legal: "
     "inciso m) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     539},
    {"Exceso de valor de mercado de remuneraciones que corresponde a titular de EIRL,accionista,   "
     "       socios o asociados.     Base Legal: inciso n) del artículo 37º del TUO de la Ley del "
     "Impuesto a la Renta.",
     732},
    {"Exceso de valor de mercado de cónyuge, concubino o parientes hasta 4to. grado consanguinidad "
     "        /2do. afinidad.     Base Legal: inciso ñ) del artículo 37º del TUO de la Ley del "
     "Impuesto a la Renta.",
     733},
    {"Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT)     Base "
     "Legal: inciso q) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     540},
    {"Exceso de viáticos cargados a gastos.     Base Legal: inciso r) del artículo 37º del TUO de "
     "la Ley del Impuesto a la Renta.",
     541},
    {"Gastos por premios, en dinero o en especie que no cumplen condiciones establecidas en la "
     "LIR.     Base Legal: inciso u) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
     734},
    {"Gastos o costos de segunda, cuarta o quinta categoría que no cumplen condiciones             "
     "       establecidas en la LIR y en el Rglamto.     Base Legal: inciso v) del artículo 37º "
     "del TUO de la Ley del Impuesto a la Renta.",
     735},
    {"Gastos incurridos en vehículos de las categorías A2, A3 y A4 que no cumplen condiciones      "
     "        establecidas en la LIR y en el Rglmto.     Base Legal: inciso w) del artículo 37º "
     "del TUO de la Ley del Impuesto a la Renta.",
     736},
    {"Exceso de gastos por donaciones otorgadas al SPN y entidades sin fines de lucro (máximo 10%  "
     "       de la renta neta de 3ra.)     Base Legal: inciso x) del artículo 37º del TUO de la "
     "Ley del Impuesto a la Renta.",
     737},
    {"Exceso de gastos sustentados con Boleta de Venta.     Base Legal: penúltimo párrafo del "
     "artículo 37º del TUO de la Ley del Impuesto a la Renta",
     542},
    {"Gastos personales y de sustento de contribuyente y sus familiares     Base Legal: inciso a) "
     "del artículo 44º del TUO de la Ley del Impuesto a la Renta",
     526},
    {"El Impuesto a la Renta     Base Legal: inciso b) del artículo 44º del TUO de la Ley del "
     "Impuesto a la Renta",
     527},
    {"Multas, recargos, intereses moratorios previstos en el Código Tributario y sanciones         "
     "       aplicadas por  el Sector Público     Base Legal: inciso c) del artículo 44º del TUO "
     "de la Ley del Impuesto a la Renta",
     528},
    {"Las donaciones y cualquier otro acto de liberalidad en dinero o en especie     Base Legal: "
     "inciso d) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
     529},
    {"Sumas invertidas en la adquisición de bienes o costos posteriores incorporados al activo     "
     "Base Legal: inciso e) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
     530},
    {"Asig. destinadas a la constitución de reservas o provisiones cuya deducción no admite la "
     "LIR.     Base Legal: inciso f) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
     531},
    {"Amortización de llaves, marcas, patentes, procedimientos de fabricación, juanillos y otros   "
     "       activos  intangibles similares.     Base Legal: inciso g) del artículo 44º del TUO de "
     "la Ley del Impuesto a la Renta",
     524},
    {"Parte que excede el porcentaje usual de comisiones mercantiles originadas en el exterior.    "
     " Base Legal: inciso h) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
     532},
    {"Pérdida originada en la venta de valores adquiridos con beneficio tributario.     Base "
     "Legal: inciso i) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
     738},
    {"Gastos cuya documentación sustentatoria no cumpla con requisitos y características           "
     "       establecidas en  Reg. Comp. Pago.     Base Legal: inciso j) del artículo 44º del TUO "
     "de la Ley del Impuesto a la Renta",
     533},
    {"El IGV, el IPM y el ISC que graven el retiro de bienes.     Base Legal: inciso k) del "
     "artículo 44º del TUO de la Ley del Impuesto a la Renta",
     534},
    {"Mayor depreciación como consecuencia de revaluaciones voluntarias.     Base Legal: inciso l) "
     "del artículo 44º del TUO de la Ley del Impuesto a la Renta",
     520},
    {"Gastos provenientes de operaciones efectuadas con sujetos residentes de países o territorios "
     "        de baja o nula imposición.     Base Legal: inciso m) del artículo 44º del TUO de la "
     "Ley del Impuesto a la Renta",
     739},
    {"Pérdidas originadas en la venta de acciones recibidas por reexpresión de capital producto    "
     "        del ajuste por inflación.     Base Legal: inciso p) del artículo 44º del TUO de la "
     "Ley del Impuesto a la Renta",
     740},
    {"Pérdidas de capital originadas en la enajenación de valores mobiliarios conforme a los       "
     "       supuestos establecidos en la LIR.     Base Legal: inciso r) del artículo 44º del TUO "
     "de la Ley del Impuesto a la Renta",
     741},
    {"Gastos por la diferencia entre el valor nominal del crédito originado entre vinculados y el  "
     "       valor de transferencia a 3ros. que asuman el riesgo crediticio del deudor.     Base "
     "Legal: inciso s) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
     742},
    {"Impuesto a la Renta asumido por el contribuyente.     Base Legal: artículo 47º del TUO de la "
     "Ley del Impuesto a la Renta",
     535},
    {"Gastos no devengados cargados a resultados.     Base Legal: inciso a) del artículo 57º del "
     "TUO de la Ley del Impuesto a la Renta",
     543},
    {"Gastos de ejercicios anteriores.     Base Legal: artículo 57º del TUO de la Ley del Impuesto "
     "a la Renta",
     544},
    {"Toda suma o entrega en especie que resulte renta gravable de la tercera categoría, en tanto "
     "signifique una disposición indirecta de dicha renta no susceptible de posterior control "
     "tributario, incluyendo las sumas cargadas a gastos e ingresos no declarados     Base Legal: "
     "inciso g) Artículo 24-A° del TUO de la Ley del Impuesto a la Renta",
     744},
    {"Comprobante de Pago de contribuyentes no habidos.     Base Legal: inciso j) Artículo 44° "
     "numeral i) del TUO de la Ley del Impuesto a la Renta",
     745},
    {"Comprobante de Pago de contribuyentes que lo emitieron luego de la Baja del RUC.     Base "
     "Legal: inciso j) Artículo 44° numeral ii) del TUO de la Ley del Impuesto a la Renta",
     746},
    {"Costos y/o gastos pagados sin utilizar los medios de pago a que se refiere la Ley del ITF.   "
     "  Base Legal: artículo 8º del TUO de la Ley 28194",
     545},
    {"Ajustes por aplicación de las normas de Precios de Transferencia.     Base Legal: artículo "
     "32º-A del TUO de la Ley del Impuesto a la Renta",
     590},
    {"Adiciones por depreciación acelerada – Ley 30264", 747},
    {"Agregados según lo señalado en el artículo 63º para empresas de construcción o similares.    "
     " Base Legal: artículo 63º del TUO de la Ley del Impuesto a la Renta",
     525},
    {"Adiciones por arrendamiento financiero     Base Legal: Decreto Legislativo Nº 299 y normas "
     "modificatorias",
     523},
    {"Adición por Renta Internacional", 748},
    {"Adición por  Transparencia Fiscal Internacional Atribuida", 749},
    {"Otros", 546},
};

// The last entry is the legal basis in every case, even when empty, and the entries before it are
// the description. The list has two, three or four entries, so a caller should take its size and
// not assume a fixed number of lines.
QStringList PartesAdicion(const QString& texto, bool tresCortes) {
    // The search heeds case and stops at the first match, so a description that itself contained
    // "Base" would be split there.
    const qsizetype base = texto.indexOf(QLatin1String("Base"));
    // A text without a legal basis, such as "Otros", comes back in one piece: the cuts below do
    // not apply to it, whatever its length.
    if (base < 0) return {texto::Trim(texto), QString()};
    // Trimming drops the run of blanks that separates the description from its legal basis in the
    // stored text.
    const QString descripcion = texto::Trim(texto.left(base));
    const QString legal = texto::Trim(texto.mid(base));
    // The cuts count in the text as stored, up to the "Base".
    const auto trozo = [&](qsizetype desde, qsizetype hasta) {
        // The cut falls at a fixed character, even inside a word; trimming then removes the blanks
        // a cut leaves at the ends of the piece.
        return texto::Trim(texto.mid(desde, hasta - desde));
    };
    // The length tested is that of the trimmed description, so the blanks before "Base" do not
    // count: exactly 100 characters still make one line.
    if (descripcion.size() <= 100) return {descripcion, legal};
    // The second piece takes all that is left: 150 characters give 100 and 50, and 230 without
    // tresCortes give 100 and 130.
    if (!tresCortes || descripcion.size() < 200) return {trozo(0, 100), trozo(100, base), legal};
    // With 250 characters the pieces are 90, 90 and 70. The limit of 200 leaves at least 20
    // characters for the third; the text of box 744 is long enough to come here.
    return {trozo(0, 90), trozo(90, 180), trozo(180, base), legal};
}

// The table is built on the first call and lives to the end of the program, so the reference can
// be kept. Label lines are stored already cut and are not passed through PartesAdicion. Box 750
// has no column, so a caller must test columna before reading a row by it.
const std::vector<Deduccion>& Deducciones() {
    // The literals become QString by way of UTF-8, so the accents depend on the source being kept
    // in that encoding.
    static const std::vector<Deduccion> d{
        {{"Dividendos percibidos.", "Artículo 24-B del TUO de la Ley del Impuesto a la Renta"},
         551,
         "mto_deduc_5"},
        {{"Ingresos financieros exonerados.",
          "Base Legal: inciso a) del artículo 37º del TUO de la Ley del ", "Impuesto a la Renta "},
         552,
         "mto_deduc_6"},
        {{"Deducción por intereses de deuda en la parte que exceda el monto de intereses",
          "exonerados o inafectos. ",
          "Base Legal : Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta "},
         743,
         "mto_deduc_10"},
        {{"Deducciones por personal con discapacidad empleado.",
          "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta."},
         553,
         "mto_deduc_7"},
        {{"La amortización de llaves, marcas,patentes,procedimientos de",
          "fabricación,juanillos y otros activos intangibles similares.",
          "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
          "e Inc. a) del Artículo 25 del Reglamento"},
         549,
         "mto_deduc_3"},
        {{"Deducciones  para lo señalado en el Artículo 63 ",
          "en empresas de construcción o similares.",
          "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta ",
          "y Artículo 36 del Reglamento"},
         550,
         "mto_deduc_4"},
        {{"Ajustes por aplicación de las normas de Precios de Transferencia",
          "Base Legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta."},
         600,
         "mto_deduc_9"},
        {{"Deducciones por arrendamiento financiero.",
          "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC"},
         548,
         "mto_deduc_2"},
        {{"Deducción por depreciación acelerada - Ley 30264"}, 750, ""},
        {{"Depreciaciones de activo fijo.", "Base Legal : Inc. f) del Artículo 37, 39 y 40  ",
          "del TUO de la Ley del Impuesto a la Renta y Artículo 22 del Reglamento"},
         547,
         "mto_deduc_1"},
        {{"Otros"}, 554, "mto_deduc_8"},
    };
    return d;
}

}  // namespace impresion_declaracion::marco
