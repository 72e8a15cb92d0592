/*
 * Runs the additions and deductions assistants as one dialog driven by a description: item table,
 * storage, texts and pages. The constructor lays out a box per item at its page and row, while the
 * item's number fixes the box index and the stored column. Form_Load reads the row of the
 * declarant and NumConcLote, graba writes or deletes it on accept, and retotaliza brings it up to
 * date on cancel. The Otros box is filled from a separate list dialog, and its change re-totals
 * like that of the other boxes. The caller receives the total as plain digits.
 */
#include "formulario/detalles/anexos_sector/detadicmh.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <vector>

#include "comun/texto/texto.h"
#include "formulario/controles/barra.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/anexos_sector/familia.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::Etiqueta;

namespace {

// The fields are number, page, row, description and legal basis. The number minus one is the index
// in txtmonto and in the stored columns, so it must not be changed to move an item on screen; page
// and row do that. Item 1, for example, is box 0 but stands on page 3, row 2. Numbers must run
// from 1 without gaps, because txtmonto is sized by the count of items, and two items must not
// share a page and row.
std::vector<DescripcionMH::Item> ItemsAdiciones() {
    return {
        {1, 3, 2, "Mayor depreciación como consecuencia de revaluaciones voluntarias.",
         "Base legal: inciso l) del Articulo 44 del TUO de la Ley del impuesto a la Renta"},
        {2, 1, 5, "Depreciaciones en exceso del activo fijo",
         "Base Legal: inciso f) del artículo 37º, 39º y 40º del TUO de la Ley del Impuesto a la "
         "Renta."},
        {3, 1, 6, "Mermas y desmedros de existencias no sustentados.",
         "Base Legal: inciso f) del artículo 37º del TUO de la Ley del Impuesto a la Renta"},
        {4, 3, 13, "Adiciones por arrendamiento financiero.",
         "Base Legal: Decreto Legislativo Nº 299 y normas modificatorias"},
        {5, 2, 11,
         "Amortización de llaves, marcas, patentes, procedimientos de fabricación, juanillos y "
         "otros activos intangibles similares.",
         "Base Legal: inciso g) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {6, 3, 12,
         "Agregados según lo señalado en el artículo 63º para empresas de construcción o "
         "similares.",
         "Base Legal: artículo 63º del TUO de la Ley del Impuesto a la Renta"},
        {7, 2, 5, "Gastos Personales y de sustento del contribuyente y sus familiares.",
         "Base Legal: inciso a) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {8, 2, 6, "El Impuesto a la Renta.",
         "Base Legal: inciso b) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {9, 2, 7,
         "Multas, recargos, intereses moratorios previstos en el Código Tributario y sanciones "
         "aplicadas por el Sector Público",
         "Base Legal: inciso c) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {10, 2, 8, "Las donaciones y cualquier otro acto de liberalidad en dinero o en especie",
         "Base Legal: inciso d) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {11, 2, 9,
         "Sumas invertidas en la adquisición de bienes o costos posteriores incorporados al activo",
         "Base Legal: inciso e) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {12, 2, 10,
         "Asignaciones destinadas a la constitución de reservas o provisiones cuya deducción no "
         "admite la LIR.",
         "Base Legal: inciso f) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {13, 2, 12,
         "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el "
         "exterior.",
         "Base Legal : Inc. h) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {14, 2, 14,
         "Gastos cuya documentación sustentatoria no cumpla con los requisitos y caract. "
         "establecidas en el Regl. de Comp. de Pago.",
         "Base Legal : Inc j) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {15, 3, 1, "El IGV, el IPM y el ISC que graven el retiro de bienes.",
         "Base Legal: inciso k) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {16, 3, 7, "Impuesto a la Renta asumido por el contribuyente.",
         "Base Legal: artículo 47º del TUO de la Ley del Impuesto a la Renta"},
        {17, 1, 1,
         "La parte de los intereses que no excede el monto de los ingresos por intereses "
         "exonerados.",
         "Base Legal: inciso a) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {18, 1, 7, "Castigos por deudas incobrables que incumplen con los requisitos legales.",
         "Base Legal: inciso i) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {19, 1, 8,
         "Provisiones por  deudas de cobranza dudosa que incumplen con los requisitos legales.",
         "Base Legal: inciso i) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {20, 1, 11, "Exceso de remuneraciones al Directorio (6% de la utilidad comercial).",
         "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. "
         "l) del Artículo 21 del Reglamento"},
        {21, 1, 14,
         "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .",
         "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. "
         "m)  del Artículo 21 del Reglamento"},
        {22, 1, 15, "Exceso de viaticos cargados a gastos.",
         "Base Legal: inciso r) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {23, 2, 4, "Exceso de gastos sustentados con Boleta de Venta.",
         "Base Legal: penúltimo párrafo del artículo 37º del TUO de la Ley del Impuesto a la "
         "Renta"},
        {24, 3, 8, "Gastos no devengados cargados a resultados.",
         "Base Legal: inciso a) del artículo 57º del TUO de la Ley del Impuesto a la Renta"},
        {25, 3, 9, "Gastos de ejercicios anteriores.",
         "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta"},
        {26, 3, 10,
         "Costos y/o gastos pagados sin utilizar los \"medios de pago\" a que se refiere la Ley "
         "del ITF",
         "Base Legal: artículo 8º del TUO de la Ley 28194"},
        {27, 3, 14, "Otros", ""},
        {28, 3, 11, "Ajustes por aplicación de las normas de precios de transferencia",
         "Base Legal: artículo 32º-A del TUO de la Ley del Impuesto a la Renta"},
        {29, 1, 2, "Exceso de gasto de movilidad de trabajadores.",
         "Base Legal: inciso a.1) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {30, 1, 3,
         "Exceso de gasto por aporte voluntario con fin previsional de los trabajadores "
         "dependientes.",
         "Base Legal: inciso a.2) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {31, 1, 4,
         "Exceso de gasto en proyectos de investigación científica, tecnológica e innovación "
         "tecnológica.",
         "Base Legal: inciso a.3) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {32, 1, 9,
         "Bonificaciones, gratificaciones y retribuciones acordados al personal no pagados en el "
         "ejercicio.",
         "Base Legal: inciso l) del artículo 37º del TUO de la Ley del Impuesto a la Renta"},
        {33, 1, 10,
         "Exceso de gastos recreativos (0.5% de los ingresos netos; límite máximo de 40 UIT).",
         "Base Legal: inciso ll) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {34, 1, 12,
         "Exceso de valor de mercado de remuneraciones que corresponde a titular de EIRL, "
         "accionista, socios o asociados.",
         "Base Legal: inciso n) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {35, 1, 13,
         "Exceso de valor de mercado de cónyuge, concubino o parientes hasta 4to. grado "
         "consanguinidad/2do. afinidad.",
         "Base Legal: inciso ñ) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {36, 1, 16,
         "Gastos por premios, en dinero o en especie que no cumplen condiciones establecidas en la "
         "LIR.",
         "Base Legal: inciso u) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {37, 2, 1,
         "Gastos o costos de segunda, cuarta o quinta categoría que no cumplen condiciones "
         "establecidas en la LIR y en el Reglamto.",
         "Base Legal: inciso v) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {38, 2, 2,
         "Gastos incurridos en vehículos de las categorías A2, A3 y A4 que no cumplen condiciones "
         "establecidas en la LIR y en el Reglamento.",
         "Base Legal: inciso w) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {39, 2, 3,
         "Exceso de gastos por donaciones otorgadas al SPN y entidades sin fines de lucro (máximo "
         "10% de la renta neta de 3ra.)",
         "Base Legal: inciso x) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {40, 2, 13, "Pérdida originada en la venta de valores adquiridos con beneficio tributario.",
         "Base Legal: inciso i) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {41, 3, 3,
         "Gastos provenientes de operaciones efectuadas con sujetos residentes de países o "
         "territorios de baja o nula imposición.",
         "Base Legal: inciso m) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {42, 3, 4,
         "Pérdidas originadas en la venta de acciones recibidas por reexpresión de capital "
         "producto del ajuste por inflación..",
         "Base Legal: inciso p) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {43, 3, 5,
         "Pérdidas de capital originadas en la enajenación de valores mobiliarios conforme a los "
         "supuestos establecidos en la LIR.",
         "Base Legal: inciso r) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {44, 3, 6,
         "Gastos por la diferencia entre el valor nominal del crédito originado entre vinculados y "
         "el valor de transferencia a 3ros. que asuman el riesgo crediticio del deudor.",
         "Base Legal: inciso s) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
    };
}

// The same layout of fields as the additions, on a single page. Otros is number 8, so its box is
// txtmonto(7), yet it is shown last, in row 10.
std::vector<DescripcionMH::Item> ItemsDeducciones() {
    return {
        {1, 1, 9, "Depreciaciones de Activo Fijo",
         "Base Legal: inciso f) del artículo 37°, 39° y 40° del TUO de la Ley del Impuesto a la "
         "Renta y artículo 22° del Rgmto."},
        {2, 1, 8, "Deducciones por arrendamiento financiero",
         "Base Legal: Decreto Legislativo Nº 299 y normas modificatorias"},
        {3, 1, 5,
         "Amortización de llaves, marcas, patentes, procedimientos de fabricación, juanillos y "
         "otros activos intangibles similares.",
         "Base Legal: inciso g) del artículo 44º del TUO de la Ley del Impuesto a la Renta"},
        {4, 1, 6,
         "Deducciones según lo señalado en el artículo 63º para empresas de construcción o "
         "similares.",
         "Base Legal: artículo 63º del TUO de la Ley del Impuesto a la Renta"},
        {5, 1, 1, "Dividendos Percibidos.",
         "Artículo 24-B del TUO de la Ley del Impuesto a la Renta"},
        {6, 1, 2, "Ingresos financieros exonerados.",
         "Base Legal : Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
        {7, 1, 4, "Deducciones por personal empleado con discapacidad.",
         "Base Legal: inciso z) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
        {8, 1, 10, "Otros", ""},
        {9, 1, 7, "Ajustes por aplicación de las normas de precios de transferencia",
         "Base legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta"},
        {10, 1, 3,
         "Deducción por intereses de deuda en la parte que exceda el monto de intereses exonerados "
         "o inafectos.",
         "Base Legal: inciso a) del artículo 37º del TUO de la Ley del Impuesto a la Renta."},
    };
}

}  // namespace

// The description is a function-local static, built on the first call, so the reference stays good
// for the dialogs opened later. The number 27 is the item Otros, and it must follow the table if
// that item is renumbered. The flag set to true lets the boxes re-total while a stored row loads.
const DescripcionMH& Adiciones() {
    static const DescripcionMH d{&sector::Adiciones(),
                                 27,
                                 QStringLiteral("1"),
                                 QString::fromUtf8(" - Asistente de Cálculo de Adiciones - Anexo "),
                                 QString::fromUtf8("Tipo de Adición"),
                                 QStringLiteral("Total Adiciones :"),
                                 true,
                                 3,
                                 ItemsAdiciones(),
                                 QStringLiteral("fraAdicion0")};
    return d;
}

// Otros is item 8 here and the list is opened with "2" instead of "1". The false flag keeps the
// change reaction quiet while a stored row loads, and with one page no page selector is created.
const DescripcionMH& Deducciones() {
    static const DescripcionMH d{
        &sector::Deducciones(),
        8,
        QStringLiteral("2"),
        QString::fromUtf8(" - Asistente de Cálculo de Deducciones - Anexo "),
        QString::fromUtf8("Tipo de Deducción"),
        QStringLiteral("Total Deducciones :"),
        false,
        1,
        ItemsDeducciones(),
        QStringLiteral("fraDeduccion")};
    return d;
}

// Builds the window from the description alone: heading, pages of items, key handling, ways out,
// then total and buttons. The boxes must exist before the tab order and the key handlers are set,
// since both look them up in txtmonto. The total's mask is wider than the default because 44 boxes
// of ten digits can add up to 439,999,999,956.
DetAdicDeducMH::DetAdicDeducMH(const DescripcionMH& d, QWidget* padre)
    : AsistenteBloque(Forma{10, 13, "####,###,###,##0"}, padre), dmh_(d) {
    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    QFont negrita = font();
    negrita.setBold(true);
    auto* tipo = new Etiqueta(d.tipo, this);
    tipo->setObjectName(QStringLiteral("lblTipo"));
    auto* monto = new Etiqueta(QStringLiteral("      Monto"), this);
    monto->setObjectName(QStringLiteral("lblMonto"));
    for (Etiqueta* e : {tipo, monto}) {
        e->setFont(negrita);
        e->setWordWrap(false);
    }
    cabeza->addWidget(tipo, 1);
    cabeza->addWidget(monto);
    cabeza->addSpacing(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    raiz->addLayout(cabeza);

    auto* cuerpo = new QHBoxLayout;
    auto* pilas = new QVBoxLayout;
    // Sized at once from the table, as the items are created in table order but placed by number.
    txtmonto.resize(d.items.size(), nullptr);
    std::vector<QGridLayout*> rejillas;
    for (int p = 1; p <= d.paginas; ++p) {
        auto* m = new controles::Marco(QString(), this);
        // Three pages give fraAdicion01 to fraAdicion03; a single page keeps the bare name,
        // fraDeduccion.
        m->setObjectName(d.paginas > 1 ? d.nombrePagina + QString::number(p) : d.nombrePagina);
        rejillas.push_back(new QGridLayout(m));
        paginas.push_back(m);
        // The page frames share one column of the layout, and MuestraPagina keeps one of them
        // showing, so they appear to replace each other.
        pilas->addWidget(m);
    }
    const int ancho = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 100;
    QFont menor = font();
    menor.setPointSizeF(menor.pointSizeF() * 0.85);
    menor.setItalic(true);
    for (const DescripcionMH::Item& it : d.items) {
        QWidget* marco = paginas[size_t(it.pagina - 1)];
        QGridLayout* g = rejillas[size_t(it.pagina - 1)];
        auto* texto = new QVBoxLayout;
        texto->setSpacing(0);
        auto* des = new Etiqueta(QString::fromUtf8(it.descripcion), marco);
        // Labels are named from zero like the boxes, so item 27 has lblItem and txtmonto at index
        // 26.
        des->setObjectName(controles::NombreElemento(QStringLiteral("lblItem"), it.numero - 1));
        // Wrapped lines keep their height when a page is full.
        controles::AnchoFijoEnvuelto(des, ancho);
        texto->addWidget(des);
        // Tests the first character, so the empty basis of Otros adds no second label. The pointer
        // itself must not be null.
        if (*it.base) {
            auto* base = new Etiqueta(QString::fromUtf8(it.base), marco);
            base->setObjectName(
                controles::NombreElemento(QStringLiteral("lblBase"), it.numero - 1));
            base->setFont(menor);
            controles::AnchoFijoEnvuelto(base, ancho);
            texto->addWidget(base);
        }
        g->addLayout(texto, it.fila - 1, 0);
        // CreaCaja also stores the box in txtmonto and connects its change to the re-total, so the
        // grid gets a box that already works. Pages and rows count from 1 in the table, the grid
        // from 0.
        g->addWidget(CreaCaja(it.numero - 1, marco), it.fila - 1, 1, Qt::AlignTop);
    }
    cuerpo->addLayout(pilas, 1);
    // With a single page VScroll1 stays null, which is why the later uses test it or run under the
    // same condition.
    if (d.paginas > 1) {
        VScroll1 = new controles::BarraDesplazamiento(Qt::Vertical, this);
        VScroll1->setObjectName(QStringLiteral("VScroll1"));
        VScroll1->setRange(1, d.paginas);
        VScroll1->setPageStep(1);
        VScroll1->setValue(1);
        // Connected after the range and value are set, so preparing the bar does not turn pages.
        connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { MuestraPagina(v); });
        cuerpo->addWidget(VScroll1);
    }
    raiz->addLayout(cuerpo);
    // Called directly because no valueChanged arrives for the starting value, and with one page
    // there is no bar to send it.
    MuestraPagina(1);

    // The tab order follows the rows, page after page.
    std::vector<QWidget*> orden;
    // Goes by page and row, not by number, since the table's order is not the order on screen.
    // Rows above 16 would be left out of the tab chain, so the limit has to grow with a longer
    // page.
    for (int p = 1; p <= d.paginas; ++p)
        for (int f = 1; f <= 16; ++f)
            for (const DescripcionMH::Item& it : d.items)
                if (it.pagina == p && it.fila == f)
                    orden.push_back(txtmonto[size_t(it.numero - 1)]);

    // "Otros" is the list's total: typing opens the list instead.
    Otros()->KeyPress = [this](int& k) {
        // Setting k to 0 swallows the digit or backspace, so the box is not edited by hand and
        // takes its text from the list's result.
        if ((k >= '0' && k <= '9') || k == controles::vbKeyBack) {
            k = 0;
            abreLista();
        } else if (k == controles::vbKeyReturn) {
            // Enter opens the list as well, but here k is left as it was.
            abreLista();
        }
    };
    // Enter in item 13 turns to page 2 and keeps the focus.
    if (d.paginas > 1)
        txtmonto[12]->KeyPress = [this](int& k) {
            // Other keys pass through untouched; Enter is consumed and the bar's new value makes
            // MuestraPagina show page 2.
            if (k != controles::vbKeyReturn) return;
            k = 0;
            VScroll1->setValue(2);
        };

    Descripcion ds;
    ds.graba = [this](datos::Base& b) { return graba(b); };
    ds.resultado = [this] { return QVariant(resultado()); };
    // Cancel writes too: the list may have changed Otros, and the stored total has to agree with
    // it.
    ds.grabaCancelar = [this](datos::Base& b) { return retotaliza(b); };
    // Reads the flag that retotaliza sets, so it depends on grabaCancelar having run first. The
    // flag gives an empty result when there is neither a stored row nor an Otros amount.
    ds.resultadoCancelar = [this] { return QVariant(vacioAlCancelar_ ? QString() : resultado()); };
    ds.ayuda = 1069;
    describe(ds);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    lblTotal = new Etiqueta(d.rotuloTotal, this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    pie->addWidget(lblTotal);
    pie->addWidget(CreaTotal(this));
    if (VScroll1) pie->addSpacing(VScroll1->sizeHint().width());
    raiz->addLayout(pie);
    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);
    // the page selector between the buttons, as the movement annexes' bar
    orden.push_back(CmdGrabar);
    if (VScroll1) orden.push_back(VScroll1);
    orden.push_back(CmdCancelar);
    // Links neighbours pairwise: the boxes, then accept, the page selector if there is one, and
    // cancel.
    for (size_t k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);
}

// Form_Load needs these three values: Regimen picks the title, NroAnexo completes it and
// NumConcLote is part of the row's key. They therefore have to arrive before the load.
void DetAdicDeducMH::RecibeEntradas(const despachador::Valores& valores) {
    AsistenteBloque::RecibeEntradas(valores);
    NroAnexo = valores.texto(QStringLiteral("NroAnexo"));
    NumConcLote = valores.texto(QStringLiteral("NumConcLote"));
    Regimen = valores.texto(QStringLiteral("Regimen"));
}

void DetAdicDeducMH::MuestraPagina(int valor) {
    // Values other than 1 and 2 mean the last page, so 3 shows page 3 of the additions. A single
    // page is asked for with 1.
    const int p = valor == 1 ? 1 : valor == 2 ? 2 : int(paginas.size());
    for (size_t i = 0; i < paginas.size(); ++i) paginas[i]->setVisible(int(i) + 1 == p);
}

int DetAdicDeducMH::PaginaVisible() const {
    for (size_t i = 0; i < paginas.size(); ++i)
        if (!paginas[i]->isHidden()) return int(i) + 1;
    return 0;
}

// Sets the title, fills the boxes from the stored row if there is one, locks them on a sent
// declaration and goes back to page 1. Without a NumConcLote or a row the boxes stay as the
// constructor left them.
bool DetAdicDeducMH::Form_Load() {
    return Resguarda([this] {
        setWindowTitle((Regimen == QLatin1String("M") ? QStringLiteral("Mineras")
                                                      : QStringLiteral("Hidrocarburos")) +
                       dmh_.caption + NroAnexo);
        if (!texto::Trim(NumConcLote).isEmpty()) {
            const sector::Almacen& a = *dmh_.almacen;
            if (const auto fila = sector::Lee(Base(), a, Contexto.RucDeclarante, NumConcLote)) {
                const QStringList items = sector::Items(Base(), a);
                // For the additions Cargando stays false, so a box that changes during the load
                // re-totals and runs AlCambiar; for the deductions it is true and both are
                // skipped.
                Cargando = !dmh_.cargaConCambio;
                // Stops at the shorter of the two lists, pairing box i with column i. This is
                // where the item numbers have to match the order of the stored columns.
                for (int i = 0; i < int(txtmonto.size()) && i < items.size(); ++i)
                    CargaCaja(i, fila->valor(items[i]));
                Cargando = false;
                // The stored total goes in after the boxes, so it replaces whatever sum their
                // changes produced. It is shown as saved, not recomputed.
                TxtTotal->setText(sector::Cargada(fila->valor(a.total)));
            }
        }
        // Comes after the load, and walks txtmonto without a null test, which holds because every
        // item has its box.
        BloqueaEnviada();
        if (VScroll1) VScroll1->setValue(1);
    });
}

// Opens the list behind Otros and puts its result in the box. The text change then re-totals
// through the handler connected in CreaCaja. The list gets this dialog's mode, declarant and
// history values, and casillaLista tells additions ("1") from deductions ("2").
void DetAdicDeducMH::abreLista() {
    const despachador::Argumentos a{.Ruc = Contexto.RucDeclarante,
                                    .Modo = Contexto.ModoApertura,
                                    .Clave = QStringLiteral("frmAnexo136"),
                                    .Texto = QString(),
                                    .Casilla = dmh_.casillaLista,
                                    .DesdeHistorico = Contexto.DesdeHistorico,
                                    .Correlativo = Contexto.Correlativo,
                                    .Parametros = {NroAnexo, NumConcLote, QStringLiteral("H")}};
    // A list not built yet is reported by the dispatcher; the box keeps its text.
    const bool construida = despachador::DialogoConstruido(a.Clave);
    // Asked about before the opening and used after it: the result counts when the list exists and
    // returned something. A valid but empty result still goes in and clears the box, while an
    // invalid one leaves the text alone.
    const QVariant r = despachador::AbreFormulario(a);
    if (construida && r.isValid()) Otros()->setText(r.toString());
    controles::DoEvents();
    // The focus goes back to Otros if its page is the one showing; on a hidden page the box is
    // left without it. Pending events are processed first, so the test sees the window after the
    // list has closed.
    if (Otros()->isVisibleTo(this)) Otros()->setFocus();
    controles::DoEvents();
}

// Saves on accept. With no text in any box the row is deleted instead, so an emptied assistant
// leaves no row behind. The test is on text, not value: a box holding 0 counts as filled and keeps
// the row.
bool DetAdicDeducMH::graba(datos::Base& base) {
    const sector::Almacen& a = *dmh_.almacen;
    if (!HayMontos()) {
        sector::Borra(base, a, Contexto.RucDeclarante, NumConcLote);
        return true;
    }
    QStringList items;
    // Taken in index order, the order in which Form_Load reads the columns back, so a blank box
    // must still contribute its entry.
    for (const QString& t : Textos()) items << sector::Guardada(t);
    sector::Escribe(base, a, Contexto.RucDeclarante, NroAnexo, NumConcLote, items,
                    sector::Guardada(TxtTotal->Text()));
    return true;
}

// Brings the stored row in line with Otros when the window is cancelled. The other amounts come
// from the stored row, not from the boxes, so edits not accepted are dropped. With 100 stored in
// another item, 50 stored in Otros and 80 now in its box, the new total is 180.
bool DetAdicDeducMH::retotaliza(datos::Base& base) {
    const sector::Almacen& a = *dmh_.almacen;
    const QString otros = Otros()->Text();
    const auto fila = sector::Lee(base, a, Contexto.RucDeclarante, NumConcLote);
    // Assigned on both outcomes, so a value left by an earlier cancel cannot decide the result of
    // this one. Returning true here writes nothing.
    vacioAlCancelar_ = !fila && texto::Trim(otros).isEmpty();
    if (vacioAlCancelar_) return true;
    // The list's total the program put in the box, and the new total, as
    // Aceptar would hold them.
    if (!ImporteCabe(Otros())) return false;
    const QStringList items = sector::Items(base, a);
    // The description counts items from 1 and the columns from 0, so 27 picks the column at index
    // 26.
    const QString columnaOtros = items.value(dmh_.otros - 1);
    std::vector<QString> sumandos;
    // The stored Otros is skipped because its current text is added below; counting both would
    // give 230 instead of 180 in the case above. Without a row, Otros is the whole sum.
    if (fila)
        for (const QString& c : items)
            if (c.compare(columnaOtros, Qt::CaseInsensitive) != 0)
                sumandos.push_back(fila->texto(c));
    sumandos.push_back(otros);
    QString total = sector::Guardada(sector::Total(sumandos, QStringLiteral("###########0")));
    // An empty text would leave the total column without a figure, so it becomes 0.
    if (total.isEmpty()) total = QStringLiteral("0");
    // Put in the box before the check, since ImporteCabe works on a box and not on a text. It also
    // makes resultado return the new total to the caller after a cancel.
    TxtTotal->setText(total);
    if (!ImporteCabe(TxtTotal)) return false;
    datos::Fila valores;
    // The changed amount, the total and cnumero are handed over; the other item columns are not in
    // this set.
    valores.pon(columnaOtros, sector::Guardada(otros));
    valores.pon(a.total, total);
    valores.pon(QStringLiteral("cnumero"), QStringLiteral("000000"));
    sector::Actualiza(base, a, Contexto.RucDeclarante, NroAnexo, NumConcLote, valores);
    return true;
}

// Gives the opener the total without separators, so 1,234,567 becomes 1234567. An empty total box
// gives an empty text, not 0, which lets the caller tell no amounts from a zero sum.
QString DetAdicDeducMH::resultado() const {
    const QString t = TxtTotal->Text();
    if (texto::Trim(t).isEmpty()) return {};
    return texto::Format(QVariant(t), "#########0");
}

// Fixes the additions description, so this window has three pages, the page selector and Enter in
// item 13 turning the page.
DetAdicionesMH::DetAdicionesMH(QWidget* padre) : DetAdicDeducMH(Adiciones(), padre) {
    setObjectName(QStringLiteral("DetAdicionesMH"));
}

// Fixes the deductions description: one page, no selector, and the boxes loaded without
// re-totalling.
DetDeduccionesMH::DetDeduccionesMH(QWidget* padre) : DetAdicDeducMH(Deducciones(), padre) {
    setObjectName(QStringLiteral("DetDeduccionesMH"));
}

}  // namespace detalles
