/*
 * Splits the amount of one income box between domestic and foreign sources and keeps the totals in
 * step. The constructor creates the widgets for both possible layouts; Form_Load then uses
 * CasillaDetalle, which must have been received by then, to choose between the single line of
 * kLineas and the two-line grid of 473. Each change of an amount runs totaliza, and accepting runs
 * guarda, which copies the texts into the shared table estado::DetalleCasillas464 before the total
 * is returned. The meaning of an index in txtmonto depends on the layout, so dispone, totaliza,
 * guarda and Form_Load have to agree on it.
 */
#include "formulario/detalles/asistentes/frmpergan2015.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/adiciones/lineas.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::CajaTexto;
using controles::Etiqueta;

namespace {

// Typed amounts and totals share this mask, so they look alike in a column.
const QString kVista = QStringLiteral("#,###,###,##0");

// Ties a box to its heading, to the numbers of its domestic and foreign parts and to its help
// topic.
struct Linea {
    int casilla;
    const char* encabezado;
    int domestica, extranjera;
    int ayuda;
};

// 461, 475 and 476: one line of two sources.
const std::array<Linea, 3> kLineas = {{
    {461, "Ventas Netas o Ingresos Por Servicios.", 670, 671, 1056},
    {475, "Otros Ingresos Gravados", 672, 673, 1055},
    {476, "Otros Ingresos No Gravados", 674, 675, 1055},
}};

// Gives nullptr for 473 and for any number not in the table. Form_Load relies on this both to
// refuse a box and to choose the layout.
const Linea* LineaDe(int casilla) {
    for (const Linea& l : kLineas)
        if (l.casilla == casilla) return &l;
    return nullptr;
}

double Valor(const QString& t) { return adiciones::Entero(t).aDouble(); }
bool Vacia(const QString& t) { return texto::Trim(t).isEmpty(); }

}  // namespace

frmPerGan2015::frmPerGan2015(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("frmPerGan2015"));
    construye();
}

void frmPerGan2015::RecibeEntradas(const despachador::Valores& valores) {
    DialogoAsistente::RecibeEntradas(valores);
    // A value that is not a number becomes 0, which has no line and is not 473, so Form_Load
    // refuses it.
    CasillaDetalle = valores.valor(QStringLiteral("CasillaDetalle")).toInt();
    ValorActual = valores.texto(QStringLiteral("ValorActual"));
}

// Creates the widgets of both layouts, since the box is not known yet during construction. The
// frame gets its grid later, in dispone.
void frmPerGan2015::construye() {
    auto* raiz = new QVBoxLayout(this);
    lblBienes = new Etiqueta(QString(), this);
    lblBienes->setObjectName(QStringLiteral("lblBienes"));
    QFont negrita = lblBienes->font();
    negrita.setBold(true);
    lblBienes->setFont(negrita);
    raiz->addWidget(lblBienes);

    fraDeduccion = new controles::Marco(QString(), this);
    fraDeduccion->setObjectName(QStringLiteral("fraDeduccion"));
    raiz->addWidget(fraDeduccion);

    // Slots 2, 3 and 4 of lblCas stay null, so the array must not be walked as a whole.
    for (int i : {0, 1, 5, 6})
        lblCas[size_t(i)] = disposicion::Rotulo(
            {}, fraDeduccion, controles::NombreElemento(QStringLiteral("lblCas"), i));
    for (int i = 0; i < 3; ++i) {
        lblTitulo[size_t(i)] = disposicion::Rotulo(
            {}, fraDeduccion, controles::NombreElemento(QStringLiteral("lblTitulo"), i));
        lblTitulo[size_t(i)]->setFont(negrita);
    }
    for (int i = 0; i < 6; ++i)
        lbl473[size_t(i)] = disposicion::Rotulo(
            {}, fraDeduccion, controles::NombreElemento(QStringLiteral("lbl473"), i));
    Label1 = new Etiqueta(QStringLiteral("Total"), fraDeduccion);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(negrita);
    // The design's column labels, hidden for every box.
    for (const auto& [nombre, caption] :
         {std::pair{"Label2", QString::fromUtf8("Tipo de Distribución de la Renta")},
          std::pair{"Label3", QStringLiteral("Monto")}}) {
        auto* e = new Etiqueta(caption, fraDeduccion);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setVisible(false);
    }
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("000,000,000,000")) + 16;
    for (int i = 0; i < 4; ++i) {
        auto* c =
            new CajaMonto(fraDeduccion, controles::NombreElemento(QStringLiteral("txtmonto"), i),
                          controles::PoliticaMonto{12, "#########0", 15, kVista});
        c->setAlignment(Qt::AlignRight);
        c->setFixedWidth(ancho);
        // One handler serves all four boxes, because a single amount can enter several totals.
        connect(c, &CajaMonto::Change, this, [this] { totaliza(); });
        txtmonto[size_t(i)] = c;
    }
    for (int i = 0; i < 5; ++i) {
        auto* t =
            new CajaTexto(fraDeduccion, controles::NombreElemento(QStringLiteral("TxtTotal"), i));
        t->setLocked(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setBackColor(texto::vbButtonFace);
        t->setAlignment(Qt::AlignRight);
        t->setFixedWidth(ancho);
        TxtTotal[size_t(i)] = t;
        CuentaComoImporte(t);  // box 473's sums are stored
    }

    Descripcion d;
    d.resultado = [this] {
        // The description sets no storing step, so the parts are saved here, when the result is
        // asked for, and before the total is read.
        guarda();
        // Slot 4 is the grand total of 473; with a single line the sum is in slot 0. An empty
        // total is returned as "0".
        const QString t = TxtTotal[es473() ? 4 : 0]->Text();
        return QVariant(t.isEmpty() ? QStringLiteral("0") : t);
    };
    // Leaves the shared table alone and returns the incoming value as a whole number without its
    // sign: "-1500" comes back as "1500", and a blank stays blank.
    d.resultadoCancelar = [this] {
        if (Vacia(ValorActual)) return QVariant(QString());
        return QVariant(texto::NumeroATexto(
            std::fabs(texto::Val(texto::Format(QVariant(ValorActual), "###############0")))));
    };
    describe(d);

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar});
}

// Has to run once per dialog, because a Qt widget that already has a layout does not take a second
// one.
void frmPerGan2015::dispone() {
    auto* g = new QGridLayout(fraDeduccion);
    auto pon = [](Etiqueta* e, const QString& t) {
        e->setCaption(t);
        e->setVisible(true);
    };
    if (!es473()) {
        // The dereference relies on Form_Load having turned away boxes that have no line.
        const Linea& l = *LineaDe(CasillaDetalle);
        // Widgets that this layout does not place are hidden; otherwise they would sit in the
        // frame outside the grid and overlap it.
        for (Etiqueta* e : lblTitulo) e->setVisible(false);
        for (Etiqueta* e : lbl473) e->setVisible(false);
        for (int i : {2, 3}) txtmonto[size_t(i)]->setVisible(false);
        for (int i : {1, 2, 3, 4}) TxtTotal[size_t(i)]->setVisible(false);
        pon(lblCas[0], QString::number(l.domestica));
        pon(lblCas[1], QString::number(l.extranjera));
        pon(lblCas[5], QStringLiteral("Fuente Peruana"));
        pon(lblCas[6], QStringLiteral("Fuente extranjera"));
        // Slots 5 and 6 hold the captions for the numbers in slots 0 and 1, hence f + 5.
        for (int f : {0, 1}) {
            g->addWidget(lblCas[size_t(f)], f, 0);
            g->addWidget(lblCas[size_t(f + 5)], f, 1);
            g->addWidget(txtmonto[size_t(f)], f, 2);
        }
        g->addWidget(Label1, 2, 1);
        g->addWidget(TxtTotal[0], 2, 2);
        g->setColumnStretch(1, 1);
        return;
    }
    pon(lblTitulo[0], QStringLiteral("  Fuente Peruana"));
    pon(lblTitulo[1], QStringLiteral(" Fuente Extranjera"));
    pon(lblTitulo[2], QStringLiteral("         Totales"));
    pon(lblCas[0], QStringLiteral("650"));
    pon(lblCas[1], QStringLiteral("651"));
    pon(lblCas[5], QStringLiteral("Ingresos financieros gravados"));
    pon(lblCas[6], QStringLiteral("Ganancia Neta por Diferencia de Cambio"));
    const std::array<const char*, 6> numeros = {"652", "653", "654", "655", "657", "658"};
    for (int i = 0; i < 6; ++i) pon(lbl473[size_t(i)], QString::fromLatin1(numeros[size_t(i)]));
    // Grid row 0 holds the headings. Each source takes two columns, a box number and its amount,
    // so its heading spans both: 3 and 4 for domestic, 5 and 6 for foreign. Column 7 holds the
    // line totals.
    g->addWidget(lblTitulo[0], 0, 3, 1, 2);
    g->addWidget(lblTitulo[1], 0, 5, 1, 2);
    g->addWidget(lblTitulo[2], 0, 7);
    // Line 1: 652 domestic, 653 foreign; line 2: 654 and 655; then the totals.
    const std::array<std::array<QWidget*, 5>, 3> filas = {{
        {lbl473[0], txtmonto[0], lbl473[1], txtmonto[2], TxtTotal[2]},
        {lbl473[2], txtmonto[1], lbl473[3], txtmonto[3], TxtTotal[3]},
        {lbl473[4], TxtTotal[0], lbl473[5], TxtTotal[1], TxtTotal[4]},
    }};
    // The lines go one grid row lower than their index because of the headings. The third has no
    // number or caption of its own and gets the "Total" label instead.
    for (int f = 0; f < 3; ++f) {
        if (f < 2) {
            g->addWidget(lblCas[size_t(f)], f + 1, 0);
            g->addWidget(lblCas[size_t(f + 5)], f + 1, 1);
        } else {
            g->addWidget(Label1, f + 1, 1);
        }
        for (int c = 0; c < 5; ++c) g->addWidget(filas[size_t(f)][size_t(c)], f + 1, 3 + c);
    }
    g->setColumnStretch(1, 1);
    // Follows the reading order 652, 653, 654, 655, which is slots 0, 2, 1, 3. The order of
    // creation would go down the domestic column first.
    setTabOrder(txtmonto[0], txtmonto[2]);
    setTabOrder(txtmonto[2], txtmonto[1]);
    setTabOrder(txtmonto[1], txtmonto[3]);
    setTabOrder(txtmonto[3], CmdGrabar);
}

void frmPerGan2015::totaliza() {
    auto muestra = [](double s) { return texto::Format(s, kVista); };
    if (!es473()) {
        // With a single line the total stays blank while both parts are blank, so an untouched box
        // differs from one that adds up to 0. The 473 layout makes no such distinction and
        // rewrites its five totals each time.
        if (Vacia(txtmonto[0]->Text()) && Vacia(txtmonto[1]->Text()))
            TxtTotal[0]->setText(QString());
        else
            TxtTotal[0]->setText(muestra(Valor(txtmonto[0]->Text()) + Valor(txtmonto[1]->Text())));
        return;
    }
    std::array<double, 4> m{};
    for (int i = 0; i < 4; ++i) m[size_t(i)] = Valor(txtmonto[size_t(i)]->Text());
    TxtTotal[0]->setText(muestra(m[0] + m[1]));
    TxtTotal[1]->setText(muestra(m[2] + m[3]));
    TxtTotal[2]->setText(muestra(m[0] + m[2]));
    TxtTotal[3]->setText(muestra(m[1] + m[3]));
    TxtTotal[4]->setText(muestra(m[0] + m[1] + m[2] + m[3]));
}

// Stores the texts as the boxes show them, under the pair of main box and part number, with no
// conversion. The pairing of slots and numbers must match the one in Form_Load, or reopening would
// put amounts in the wrong boxes.
void frmPerGan2015::guarda() {
    estado::TablaDetalle& t = estado::DetalleCasillas464;
    const int b = CasillaDetalle;
    if (!es473()) {
        const Linea& l = *LineaDe(b);
        t.Pon(b, l.domestica, txtmonto[0]->Text());
        t.Pon(b, l.extranjera, txtmonto[1]->Text());
        return;
    }
    // Boxes 650 and 651 take the line totals, 657 and 658 the column totals. The grand total is
    // not kept here; it leaves as the result.
    t.Pon(b, 650, TxtTotal[2]->Text());
    t.Pon(b, 651, TxtTotal[3]->Text());
    t.Pon(b, 652, txtmonto[0]->Text());
    t.Pon(b, 653, txtmonto[2]->Text());
    t.Pon(b, 654, txtmonto[1]->Text());
    t.Pon(b, 655, txtmonto[3]->Text());
    t.Pon(b, 657, TxtTotal[0]->Text());
    t.Pon(b, 658, TxtTotal[1]->Text());
}

bool frmPerGan2015::Form_Load() {
    // Only the four boxes open this assistant; another has nothing to show.
    if (!es473() && !LineaDe(CasillaDetalle)) return false;
    return Resguarda([this] {
        setWindowTitle(QStringLiteral("Detalle de la casilla ") + QString::number(CasillaDetalle));
        // From here on a null l means box 473, since other boxes without a line were refused
        // above.
        const Linea* l = LineaDe(CasillaDetalle);
        lblBienes->setCaption(l ? QString::fromLatin1(l->encabezado)
                                : QStringLiteral("Ingresos financieros gravados"));
        HelpContextID = l ? l->ayuda : 1055;
        dispone();
        const estado::TablaDetalle& t = estado::DetalleCasillas464;
        const int b = CasillaDetalle;
        if (l) {
            txtmonto[0]->setText(t(b, l->domestica));
            txtmonto[1]->setText(t(b, l->extranjera));
        } else {
            // The column totals keep their stored texts until an amount changes.
            TxtTotal[2]->setText(t(b, 650));
            TxtTotal[3]->setText(t(b, 651));
            txtmonto[0]->setText(t(b, 652));
            txtmonto[2]->setText(t(b, 653));
            txtmonto[1]->setText(t(b, 654));
            txtmonto[3]->setText(t(b, 655));
            // Set after the amounts, so these two boxes end up with their stored texts whatever
            // totaliza wrote in between.
            TxtTotal[0]->setText(t(b, 657));
            TxtTotal[1]->setText(t(b, 658));
        }
        // Comes after the filling: the amounts stay readable, but they are locked and the accept
        // button is gone.
        if (SoloLectura()) {
            CmdGrabar->setVisible(false);
            for (CajaMonto* c : txtmonto) {
                c->setLocked(true);
                c->setBackColor(texto::vbButtonFace);
            }
        }
    });
}

}  // namespace detalles
