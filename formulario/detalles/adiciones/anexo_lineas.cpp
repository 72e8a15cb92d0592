/*
 * Holds the line tables of the annexes of casillas 103 and 105 and the functions that load, total
 * and save their amounts. Adiciones and Deducciones tie each line number to its casilla, its texts
 * and the helper dialog that works it out. Amounts travel as a map from line number to displayed
 * text: LeeLineas fills it from the stored rows, Total sums it, ResultadoTotal turns the total
 * into plain digits, and GrabaLineas replaces the stored rows. Both annexes share one stored
 * table, so their casilla ranges must stay disjoint and match their lines.
 */
#include "formulario/detalles/adiciones/anexo_lineas.h"

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"

namespace detalles::anexos {

namespace {

// The shown form, 1234567 as "1,234,567". Neither this mask nor the plain one has decimals, so
// formatting through them rounds to whole units.
const QString kLineaVista = QStringLiteral("####,###,###,##0");
// The same amount without commas, "1234567": the form a text takes before it is read as a number,
// and the form in which the total is handed back.
const QString kLineaPlana = QStringLiteral("############0");

// Builds the argument list of the plain helper: the number and the line's label. These builders
// share one signature so that an Asistente can hold any of them; the order of the values is the
// order in which the dialog receives them.
QVariantList Plana(const Linea& l, const DatosAnexo& d) { return {d.numero, l.etiqueta()}; }
// The limit's income figure goes as a number; the dispatcher makes it text.
QVariantList ConBase(const Linea& l, const DatosAnexo& d, const QString& base) {
    // Val reads just the leading number, so the base has to arrive without grouping commas:
    // "1,234" would count as 1. The unit value follows as it stands in the data, after the three
    // values that come before it.
    return {d.numero, l.etiqueta(), texto::Val(base), d.uit};
}
QVariantList Bruta(const Linea& l, const DatosAnexo& d) { return ConBase(l, d, d.baseBruta); }
QVariantList Neta(const Linea& l, const DatosAnexo& d) { return ConBase(l, d, d.baseNeta); }
// This helper takes no arguments, but the function keeps both parameters to fit the common
// signature.
QVariantList Ninguna(const Linea&, const DatosAnexo&) { return {}; }

// The rows below point at these four objects instead of copying them, so they must outlive the
// tables, which their namespace scope ensures. A dialog is chosen by the pair of its name and its
// argument builder.
const Asistente kLinea{"frmAdicDeduc", Plana};
const Asistente kLimiteBruto{"frmAdicDeducOtros", Bruta};  // 540: the gross income
const Asistente kLimiteNeto{"frmAdicDeducOtros", Neta};    // 731: the net income
// The address of this object is also what marks a line as "Otros", see esOtros, so it must stay a
// single object.
const Asistente kOtros{"frmAnexo136", Ninguna};

// Expands inclusive ranges into a flat list and keeps the order in which they are given: {0, 2},
// {5, 5} becomes 0, 1, 2, 5. A range whose end is below its start adds nothing.
std::vector<int> Desde(std::initializer_list<std::pair<int, int>> tramos) {
    std::vector<int> r;
    for (const auto& [desde, hasta] : tramos)
        for (int n = desde; n <= hasta; ++n) r.push_back(n);
    return r;
}

}  // namespace

QString Linea::etiqueta() const {
    const QString d = QString::fromUtf8(descripcion);
    // A line without a legal base has a null pointer there and gives its description alone, with
    // no trailing line break. The null test must come first, since the text is read only when it
    // exists.
    return baseLegal ? d + QLatin1Char('\n') + QString::fromUtf8(baseLegal) : d;
}

bool Linea::esOtros() const { return asistente == &kOtros; }

const Linea* Anexo::deLinea(int n) const {
    for (const Linea& l : lineas)
        if (l.linea == n) return &l;
    return nullptr;
}

const Linea* Anexo::deCasilla(int casilla) const {
    for (const Linea& l : lineas)
        if (l.casilla == casilla) return &l;
    return nullptr;
}

// Both ends belong to the range. Casilla 743 shows why Adiciones has several ranges: it lies
// between 742 and 744 but is a line of Deducciones, so Adiciones must answer false for it.
bool Anexo::enRangos(int casilla) const {
    for (const declaracion::RangoCasillas& r : rangos)
        if (casilla >= r.desde && casilla <= r.hasta) return true;
    return false;
}

const Anexo& Adiciones() {
    static const Anexo a{
        "103",
        QString::fromUtf8("Asistente de Cálculo de Casilla 103"),
        QStringLiteral("Total Adiciones :"),
        QString::fromUtf8("Tipo de Adición"),
        QString::fromUtf8("Monto Adición"),
        4,
        {
            {16, 536, 1,
             "La parte de los intereses que no excede el monto de los ingresos por intereses "
             "exonerados.",
             "Base Legal: inciso a) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {31, 727, 1, "Exceso de gasto de movilidad de trabajadores.",
             "Base Legal: inciso a.1) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {32, 728, 1,
             "Exceso de gasto por aporte voluntario con fin previsional de los trabajadores "
             "dependientes.",
             "Base Legal: inciso a.2) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {33, 729, 1,
             "Exceso de gasto en proyectos de investigación científica, tecnológica e innovación "
             "tecnológica.",
             "Base Legal: inciso a.3) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {1, 521, 1, "Depreciaciones en exceso del activo fijo",
             "Base Legal: inciso f) del artículo 37º, 39º y 40º del TUO de la Ley del Impuesto a "
             "la Renta.",
             &kLinea, false},
            {2, 522, 1, "Mermas y desmedros de existencias no sustentados.",
             "Base Legal: inciso f) del artículo 37º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {17, 537, 1,
             "Castigos por deudas incobrables que incumplen con los requisitos legales.",
             "Base Legal: inciso i) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {18, 538, 1,
             "Provisiones por  deudas de cobranza dudosa que incumplen con los requisitos legales.",
             "Base Legal: inciso i) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {34, 730, 1,
             "Bonificaciones, gratificaciones y retribuciones acordados al personal no pagados en "
             "el ejercicio.",
             "Base Legal: inciso l) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {35, 731, 1,
             "Exceso de gastos recreativos (0.5% de los ingresos netos; límite máximo de 40 UIT).",
             "Base Legal: inciso ll) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLimiteNeto, false},
            {19, 539, 1, "Exceso de remuneraciones al Directorio (6% de la utilidad comercial).",
             "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e "
             "Inc. l) del Artículo 21 del Reglamento",
             &kLinea, false},
            {36, 732, 1,
             "Exceso de valor de mercado de remuneraciones que corresponde a titular de EIRL, "
             "accionista, socios o asociados.",
             "Base  Legal: inciso n) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {37, 733, 1,
             "Exceso de valor de mercado de remuneraciones que corresponden al cónyuge, concubino "
             "o parientes hasta 4to. grado consanguinidad/2do. afinidad.",
             "Base Legal: inciso ñ) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {20, 540, 1,
             "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .",
             "Base Legal: inciso q) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLimiteBruto, false},
            {21, 541, 1, "Exceso de viaticos cargados a gastos.",
             "Base Legal: inciso r) del artículo 37º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {38, 734, 1,
             "Gastos por premios, en dinero o en especie que no cumplen condiciones establecidas "
             "en la LIR.",
             "Base Legal: inciso u) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {39, 735, 2,
             "Gastos o costos de segunda, cuarta o quinta categoría que no cumplen condiciones "
             "establecidas en la LIR y en el Reglamto.",
             "Base Legal: inciso v) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {40, 736, 2,
             "Gastos incurridos en vehículos de las categorías A2, A3 y A4 que no cumplen "
             "condiciones establecidas en la LIR y en el Reglamento.",
             "Base Legal: inciso w) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {41, 737, 2,
             "Exceso de gastos por donaciones otorgadas al SPN y entidades sin fines de lucro "
             "(máximo 10% de la renta neta de 3ra.)",
             "Base Legal: inciso x) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {22, 542, 2, "Exceso de gastos sustentados con Boleta de Venta.",
             "Base Legal: penúltimo párrafo del artículo 37º del TUO de la Ley del Impuesto a la "
             "Renta",
             &kLinea, false},
            {6, 526, 2, "Gastos Personales y de sustento del contribuyente y sus familiares.",
             "Base Legal : Inc. a) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {7, 527, 2, "El Impuesto a la Renta.",
             "Base Legal: inciso b) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {8, 528, 2, "Multas, recargos, intereses moratorios y sanciones.",
             "Base Legal :  Inc. c) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {9, 529, 2,
             "Las donaciones y cualquier otro acto de liberalidad en dinero o en especie",
             "Base Legal: inciso d) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {10, 530, 2,
             "Sumas invertidas en la adquisición de bienes o costos posteriores incorporados al "
             "activo",
             "Base Legal: inciso e) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {11, 531, 2,
             "Asignaciones destinadas a la constitución de reservas o provisiones cuya deducción "
             "no admite la LIR.",
             "Base Legal: inciso f) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {4, 524, 2,
             "Amortización de llaves, marcas, patentes, procedimientos de fabricación, juanillos y "
             "otros activos intangibles similares.",
             "Base Legal: inciso g) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {12, 532, 2,
             "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el "
             "exterior.",
             "Base Legal: inciso h) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {42, 738, 2,
             "Pérdida originada en la venta de valores adquiridos con beneficio tributario.",
             "Base Legal: inciso i) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {13, 533, 2,
             "Gastos cuya documentación sustentatoria no cumpla con requisitos y características "
             "establecidas en Reg. Comp. Pago.",
             "Base Legal: inciso j) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {14, 534, 3, "El IGV, el IPM y el ISC que graven el retiro de bienes.",
             "Base Legal: inciso k) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {0, 520, 3, "Mayor depreciación como consecuencia de revaluaciones voluntarias.",
             "Base legal: inciso l) del Articulo 44 del TUO de la Ley del impuesto a la Renta",
             &kLinea, false},
            {43, 739, 3,
             "Gastos provenientes de operaciones efectuadas con sujetos residentes de países o "
             "territorios de baja o nula imposición.",
             "Base Legal: inciso m) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {44, 740, 3,
             "Pérdidas originadas en la venta de acciones recibidas por reexpresión de capital "
             "producto del ajuste por inflación .",
             "Base Legal: inciso p) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {45, 741, 3,
             "Pérdidas de capital originadas en la enajenación de valores mobiliarios conforme a "
             "los supuestos establecidos en la LIR.",
             "Base Legal: inciso r) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {46, 742, 3,
             "Gastos por la diferencia entre el valor nominal del crédito originado entre "
             "vinculados y el valor de transferencia a 3ros. que asuman el riesgo crediticio del "
             "deudor.",
             "Base Legal: artículo 47º del TUO de la Ley del Impuesto a la Renta", &kLinea, false},
            {15, 535, 3, "Impuesto a la Renta asumido por el contribuyente.",
             "Base Legal : Artículo 47 del TUO de la Ley del Impuesto a la Renta", &kLinea, false},
            {23, 543, 3, "Gastos no devengados cargados a resultados.",
             "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {24, 544, 3, "Gastos de ejercicios anteriores.",
             "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {47, 744, 3,
             "Toda suma o entrega en especie que resulte renta gravable de la tercera categoría, "
             "en tanto signifique una disposición indirecta de dicha renta no susceptible de "
             "posterior control tributario, incluyendo las sumas cargadas a gastos e ingresos no "
             "declarados",
             "Base Legal: inciso g) Artículo 24-A°     del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {48, 745, 3, "Comprobante de Pago de contribuyentes no habidos.",
             "Base Legal: inciso j) Artículo 44° numeral i) del TUO de la Ley del Impuesto a la "
             "Renta",
             &kLinea, false},
            {49, 746, 3,
             "Comprobante de Pago de contribuyentes que lo emitieron luego de la Baja del RUC.",
             "Base Legal: inciso j) Artículo 44° numeral ii) del TUO de la Ley del Impuesto a la "
             "Renta.",
             &kLinea, false},
            {25, 545, 4,
             "Costos y/o gastos pagados sin utilizar los \"medios de pago\" a que se refiere la "
             "Ley del ITF.",
             "Base legal: artículo 8° de la Ley 28194", &kLinea, false},
            {27, 590, 4, "Ajustes por aplicación de las normas de Precios de Transferencia",
             "Base Legal: artículo 32º-A del TUO de la Ley del Impuesto a la Renta", &kLinea,
             false},
            {50, 747, 4, "Adiciones por depreciación acelerada - Ley 30264", nullptr, &kLinea,
             false},
            {5, 525, 4,
             "Agregados según lo señalado en el artículo 63º para empresas de construcción o "
             "similares.",
             "Base Legal: artículo 63º del TUO de la Ley del Impuesto a la Renta", &kLinea, false},
            {3, 523, 4, "Adiciones por arrendamiento financiero.",
             "Base Legal: Decreto Legislativo Nº 299 y normas modificatorias", &kLinea, false},
            {26, 546, 4, "Otros", nullptr, &kOtros, false},
            {51, 748, 4, "Adición por Renta Internacional", nullptr, &kLinea, true},
            {52, 749, 4, "Adición por Transparencia Fiscal Internacional Atribuida", nullptr,
             &kLinea, true},
        },
        {{520, 546}, {590, 590}, {727, 742}, {744, 749}},
        Desde({{0, 26}, {31, 52}, {27, 27}}),
        532,
    };
    return a;
}

const Anexo& Deducciones() {
    static const Anexo a{
        "105",
        QString::fromUtf8("Asistente de Cálculo de Casilla 105"),
        QStringLiteral("Total Deducciones :"),
        QString::fromUtf8("Tipo de Deducción"),
        QString::fromUtf8("      Monto         Deducción"),
        1,
        {
            {4, 551, 1, "Dividendos percibidos",
             "Base Legal: artículo 24º-B  del TUO de la Ley del Impuesto a la Renta.", &kLinea,
             false},
            {5, 552, 1, "Ingresos financieros exonerados.",
             "Base Legal : Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {9, 743, 1,
             "Deducción por intereses de deuda en la parte que exceda el monto de intereses "
             "exonerados o inafectos.",
             "Base Legal: inciso a) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {6, 553, 1, "Deducciones por personal empleado con discapacidad.",
             "Base Legal: inciso z) del artículo 37º del TUO de la Ley del Impuesto a la Renta.",
             &kLinea, false},
            {2, 549, 1,
             "Amortización de llaves, marcas, patentes, procedimientos de fabricación, juanillos y "
             "otros activos intangibles similares.",
             "Base Legal: inciso g) del artículo 44º del TUO de la Ley del Impuesto a la Renta",
             &kLinea, false},
            {3, 550, 1,
             "Deducciones según lo señalado en el artículo 63º para empresas de construcción o "
             "similares.",
             "Base Legal: artículo 63º del TUO de la Ley del Impuesto a la Renta", &kLinea, false},
            {8, 600, 1, "Ajustes por aplicación de las normas de precios de transferencia",
             "Base legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta", &kLinea, false},
            {1, 548, 1, "Deducciones por arrendamiento financiero",
             "Base Legal: Decreto Legislativo Nº 299 y normas modificatorias", &kLinea, false},
            {10, 750, 1, "Deducción por depreciación acelerada - Ley 30264", nullptr, &kLinea,
             false},
            {0, 547, 1, "Depreciaciones de activo fijo.",
             "Base Legal : Inc. f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la "
             "Renta y Artículo 22 del Reglamento",
             &kLinea, false},
            {11, 751, 1, "Deducción por Renta Internacional", nullptr, &kLinea, true},
            {7, 554, 1, "Otros", nullptr, &kOtros, false},
            {12, 752, 1, "Deducción por  Transparencia Fiscal Internacional Atribuida", nullptr,
             &kLinea, true},
        },
        {{547, 554}, {600, 600}, {743, 743}, {750, 752}},
        Desde({{0, 12}}),
        0,
    };
    return a;
}

Textos LeeLineas(datos::Base& base, const Anexo& anexo, const esquema::ClaveDeclaracion& clave) {
    const esquema::Tabla* h = esquema::historiaDe(QStringLiteral("DET"));
    // A declaration already sent is read from the history table when the schema has one for DET;
    // otherwise the rows come from DET itself.
    const QString tabla = clave.enviada() && h ? h->nombre : QStringLiteral("DET");
    Textos r;
    // The query takes every casilla of the declaration and the loop keeps those of this annex. The
    // table name has to be joined into the text, as a name cannot be a bound parameter, while the
    // key's values go as parameters.
    const datos::Recordset rs = base.abre(
        "SELECT casilla, i_valor FROM " + esquema::ident(tabla) + " WHERE " + clave.condicion(),
        clave.parametros());
    for (const auto& f : rs) {
        const double numero = texto::Val(f.texto("casilla"));
        const int casilla = int(numero);
        if (numero != casilla || !anexo.enRangos(casilla)) continue;
        // Lines without a stored row get no entry in the map, so their absence means nothing was
        // stored. If two rows carry the same casilla, the one read last stays.
        if (const Linea* l = anexo.deCasilla(casilla))
            r[l->linea] = texto::Format(f.valor("i_valor"), kLineaVista);
    }
    return r;
}

// Tells an annex with nothing filled in, which gives "", from one whose amounts add up to zero,
// which gives "0". A negative sum is kept as it is, not raised to 0.
QString Total(const Textos& lineas) {
    bool vacias = true;
    texto::Moneda suma;
    for (const auto& [n, t] : lineas) {
        if (t.isEmpty()) continue;
        vacias = false;
        // Each text is made plain before it is read, so "1,234" counts 1234 and not 1. The mask
        // also rounds each amount before adding: two lines of 0.4 give 0, not 1. The running sum
        // is kept in Moneda, not in a double.
        suma += texto::Moneda::Val(texto::Format(QVariant(t), kLineaPlana));
    }
    if (vacias) return QString();
    return texto::Format(QVariant(suma.aTexto()), kLineaVista);
}

QString ResultadoTotal(const QString& total) {
    if (total.isEmpty()) return QString();
    // Expects the text Total returns: "1,234,567" becomes "1234567". The test above keeps an empty
    // total empty, so that the caller can tell it from a zero.
    return texto::Format(QVariant(total), kLineaPlana);
}

// Replaces the annex's stored rows as a whole, so the map must hold every line that is to be kept,
// not just those that changed. A line missing from it loses its stored amount.
void GrabaLineas(datos::Base& base, const Anexo& anexo, const QString& ruc, const QString& periodo,
                 const QString& formulario, const Textos& lineas) {
    // The same trimmed keys serve the deletion and the writing; different ones could leave old
    // rows beside the new.
    const QString r = texto::Trim(ruc);
    const QString p = texto::Trim(periodo);
    // Has to come before the batch is written, or it would remove the new rows as well. It touches
    // only this annex's ranges, so saving Adiciones leaves the rows of Deducciones in place.
    declaracion::BorraCasillasDeRangos(base, r, p, formulario, anexo.rangos);
    declaracion::LoteCasillas lote;
    for (int n : anexo.ordenGrabacion) {
        const Linea* l = anexo.deLinea(n);
        const auto it = lineas.find(n);
        // Both tests are needed: the save order might name a number that has no row, and the map
        // need not hold every line. Entries of the map whose number is not in the save order are
        // passed over in silence.
        if (l && it != lineas.end()) lote.pon(QString::number(l->casilla), it->second);
    }
    // Nothing is written until here; the loop above just gathers pairs of casilla and text in the
    // save order.
    lote.graba(base, r, p, formulario);
}

}  // namespace detalles::anexos
