/*
 * Runs the assistants that take amounts by month over sixteen periods: the twelve months of the
 * tax year and the first four of the next. One Descripcion per kind states its columns, labels,
 * totals and form of result, and the same reading, adding, saving and window code serves them all.
 * Stored rows of TMPACTA go through Lee into the boxes, a change in a box recalculates the totals,
 * and accepting replaces the kind's rows through Graba. Accepting hands back the total on screen,
 * cancelling the one worked out again from the stored rows. Rows are counted from 1, so position 0
 * of the row arrays stays unused.
 */
#include "formulario/detalles/asistentes/periodos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/datos/fila.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/rotulos.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/detalles/adiciones/lineas.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace detalles {

namespace periodos {

using texto::Moneda;

namespace {

// The label index of each row, in row order, for the kinds whose labels simply follow the months;
// Itan131 and Acreditados126 replace it with their own order.
constexpr std::array<int, kFilas> kEnOrden = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const QString kMascaraVista = QStringLiteral("#,###,###,##0");

// Gives what the kinds share; each builder then overrides what differs, so a value set here
// reaches every kind that does not set its own.
Descripcion Mensual(const QString& tipo, const QString& casilla) {
    Descripcion d;
    d.tipo = tipo;
    d.casilla = casilla;
    d.etiquetaFila = kEnOrden;
    d.nombreRotuloTotal = QStringLiteral("Label1(0)");
    d.nombreTotal = QStringLiteral("TxtTotal");
    return d;
}

Moneda Suma(const QStringList& celdas) {
    Moneda s;
    for (const QString& c : celdas) s += adiciones::Entero(c);
    return s;
}

// Tests for truly empty texts without trimming, so a cell holding a blank or "0" counts as filled
// and the total is shown as a number.
bool TodasVacias(const QStringList& celdas) {
    for (const QString& c : celdas)
        if (!c.isEmpty()) return false;
    return true;
}

// Only the grand total is held at zero: rows adding up to -50 show "0", while TotalFila shows a
// negative row as it is.
QString MuestraTotal(Moneda m) {
    if (m < Moneda()) m = Moneda();
    return texto::Format(m.aDouble(), kMascaraVista);
}

}  // namespace

// Built on the first call and kept for the rest of the run, as in the three functions below, so
// the reference handed out stays valid. The column marked false has boxes that are not shown, yet
// they are loaded, added and saved like the others.
const Descripcion& Pagos128() {
    static const Descripcion d = [] {
        Descripcion d = Mensual(QStringLiteral("4"), QStringLiteral("128"));
        d.columnas = {
            {"TxtUtilSaldo", "saluti", 16, QString::fromUtf8("Utilización del saldo a favor")},
            {"TxtCompen", "compen", 17, QString::fromUtf8("Compensación  SFMB")},
            {"TxtCompenItan", "pago_iean", 21, QString::fromUtf8("Compensación ITAN")},
            {"TxtCompenLey", "pago_iean_r", 23, QString::fromUtf8("Compensación LEY 28843"), false},
            {"TxtOtrosCred", "otrcre", 18, QString::fromUtf8("Otros créditos ")},
            {"TxtPagos", "pago_r", 19, QStringLiteral("       Monto       Pagado")},
        };
        d.etiquetaPeriodos = 29;
        d.rotuloPeriodos = QString::fromUtf8("Mes en que efectuó el Pago");
        d.caption = QString::fromUtf8("Asistente de Cálculo de Casilla 128");
        d.titulo = QStringLiteral("Pagos a cuenta mensuales del ejercicio :");
        d.rotuloTotal = QStringLiteral("Total importe :");
        d.nombreTotal = QStringLiteral("TxtTotalImp");
        // Adds a total at the end of each row. Its heading takes label index 20 in construye, so
        // no column or row of this kind may use 20.
        d.totalesFila = true;
        d.totalVacio = true;
        d.modoImportacion = QStringLiteral("8");
        d.anchoTwips = 8800;
        d.anchoColumnaTwips = 1215;
        return d;
    }();
    return d;
}

const Descripcion& Retenciones130() {
    static const Descripcion d = [] {
        Descripcion d = Mensual(QStringLiteral("8"), QStringLiteral("130"));
        d.columnas = {{"TxtUtilSaldo", "saluti", 46, QString::fromUtf8("Monto de la Retención")}};
        d.etiquetaPeriodos = 29;
        d.rotuloPeriodos = QString::fromUtf8("Mes en que efectuó la Retención");
        d.titulo = QString::fromUtf8("Retenciones de renta de tercera categoría");
        d.nombreRotuloTotal = QStringLiteral("Label2");
        d.rotuloTotal = QStringLiteral("Total Casilla 130 :");
        d.totalVacio = true;
        return d;
    }();
    return d;
}

const Descripcion& Itan131() {
    static const Descripcion d = [] {
        Descripcion d = Mensual(QStringLiteral("9"), QStringLiteral("131"));
        d.columnas = {
            {"TxtUtilSaldo", "saluti", 16, QStringLiteral("Pago  (No incluye intereses)")}};
        d.etiquetaPeriodos = 15;
        d.rotuloPeriodos = QString::fromUtf8("Mes en que efectuó el Pago");
        // Row 1 is labelled by index 17, row 4 by 8 and row 5 by 0. The indices must not meet the
        // 15 of the period heading or the 16 of the column, since lblA131 holds one label per
        // index.
        d.etiquetaFila = {17, 18, 13, 8, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
        d.titulo = QStringLiteral("Pagos del ITAN :");
        d.rotuloTotal = QStringLiteral("Total Casilla %1 :");
        d.resultado = FormaResultado::Numero;
        d.modoImportacion = QStringLiteral("9");
        d.filaFoco = 4;
        return d;
    }();
    return d;
}

const Descripcion& Acreditados126() {
    static const Descripcion d = [] {
        Descripcion d = Mensual(QStringLiteral("7"), QStringLiteral("126"));
        d.columnas = {
            {"TxtUtilSaldo", "saluti", 16, QStringLiteral("Pago (No incluye intereses)")}};
        d.etiquetaPeriodos = 19;
        d.rotuloPeriodos = QString::fromUtf8("Mes en que efectuó el Pago");
        d.etiquetaFila = {9, 10, 11, 8, 0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15};
        d.titulo =
            QStringLiteral("Pagos a cuenta del Impuesto a la Renta acreditados contra el ITAN :");
        d.rotuloTotal = QStringLiteral("Total Casilla %1 :");
        d.resultado = FormaResultado::Numero;
        return d;
    }();
    return d;
}

// Rows 13 to 16 fall in the next year: for 2017, row 3 gives "201703" and row 14 gives "201802".
// This text is the key in per_pag, so saving and loading both depend on its form.
QString Periodo(const QString& ejercicio, int fila) {
    const int anio = int(texto::Val(ejercicio)) + (fila > 12 ? 1 : 0);
    const int mes = fila > 12 ? fila - 12 : fila;
    return QString::number(anio) + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// Cuts the six-character period apart: "201802" becomes "02 - 2018".
QString RotuloPeriodo(const QString& ejercicio, int fila) {
    const QString p = Periodo(ejercicio, fila);
    return p.mid(4, 2) + QStringLiteral(" - ") + p.left(4);
}

std::array<std::optional<QStringList>, kFilas + 1> Lee(datos::Base& base, const Descripcion& d,
                                                       const QString& ejercicio) {
    QStringList columnas;
    // The column names go into the statement as text, so they have to come from the fixed
    // descriptions; only the kind is passed as a parameter.
    for (const Columna& c : d.columnas) columnas << QString::fromLatin1(c.columna);
    std::map<QString, QStringList> porPeriodo;
    for (const auto& f : base.abre("SELECT per_pag, " + columnas.join(", ") +
                                       " FROM TMPACTA WHERE tipo_asist = ? ORDER BY per_pag",
                                   {d.tipo})) {
        const QString periodo = f.texto(0);
        if (porPeriodo.count(periodo)) continue;  // the first row of a period
        QStringList celdas;
        for (int k = 0; k < columnas.size(); ++k) {
            // Position 0 of the row is per_pag, hence the shift by one. Cells keep the order of
            // d.columnas, on which carga and Graba rely.
            const QVariant v = f.valor(k + 1);
            celdas << (v.isNull() ? QString() : texto::Format(v, kMascaraVista));
        }
        porPeriodo[periodo] = celdas;
    }
    std::array<std::optional<QStringList>, kFilas + 1> r;
    for (int fila = 1; fila <= kFilas; ++fila) {
        // Only the sixteen periods of this tax year are picked out; a stored row with another
        // period is read but not returned. A row without a match stays nullopt, which differs from
        // a row with empty cells.
        const auto it = porPeriodo.find(Periodo(ejercicio, fila));
        if (it != porPeriodo.end()) r[size_t(fila)] = it->second;
    }
    return r;
}

QString TotalFila(const QStringList& celdas) {
    if (TodasVacias(celdas)) return QString();
    return texto::Format(Suma(celdas).aDouble(), kMascaraVista);
}

// For a kind with row totals the grand total adds those, otherwise the cells themselves: rows of
// 100 and 250 give "350" either way. With totalVacio set, sixteen empty rows give an empty text
// instead of "0".
QString Total(const Descripcion& d, const Textos& t) {
    QStringList sumandos;
    for (int fila = 1; fila <= kFilas; ++fila) {
        if (d.totalesFila)
            sumandos << TotalFila(t[size_t(fila)]);
        else
            sumandos << t[size_t(fila)];
    }
    if (d.totalVacio && TodasVacias(sumandos)) return QString();
    return MuestraTotal(Suma(sumandos));
}

// A total of "1,234" is returned as the number 1234 or as the text "(1,234)", by the kind's form.
// An empty total stays empty in the text form, and in the number form goes through Entero like any
// other text.
QVariant Resultado(const Descripcion& d, const QString& total) {
    if (d.resultado == FormaResultado::Numero) return adiciones::Entero(total).aDouble();
    if (total.isEmpty()) return QString();
    return texto::Format(adiciones::Entero(total).aDouble(), QStringLiteral("(###,###,###,##0)"));
}

// Works from the stored rows and not from the boxes, so amounts typed but not saved have no part
// in it. It goes through the same Total and Resultado as accepting, which keeps the two results
// alike for the same amounts.
QVariant ResultadoDeFilas(datos::Base& base, const Descripcion& d, const QString& ejercicio) {
    const auto filas = Lee(base, d, ejercicio);
    Textos t;
    for (int fila = 1; fila <= kFilas; ++fila) {
        if (filas[size_t(fila)])
            t[size_t(fila)] = *filas[size_t(fila)];
        else
            t[size_t(fila)] = QStringList(qsizetype(d.columnas.size()), QString());
    }
    return Resultado(d, Total(d, t));
}

// The delete takes every row of the kind, whatever its period, so t must hold all sixteen rows and
// not just the changed ones. Both steps belong to one operation of the caller: a failure between
// them would otherwise leave the kind without its rows.
void Graba(datos::Base& base, const Descripcion& d, const QString& ejercicio, const Textos& t) {
    datos::EjecutaEscritura(base, QStringLiteral("DELETE FROM TMPACTA WHERE tipo_asist = ?"),
                            {d.tipo});
    for (int fila = 1; fila <= kFilas; ++fila) {
        const QStringList& celdas = t[size_t(fila)];
        bool alguna = false;
        for (const QString& c : celdas) alguna = alguna || !texto::Trim(c).isEmpty();
        // A row is written as soon as one cell has something in it, and "0" is enough; a row with
        // nothing but blanks leaves no record.
        if (!alguna) continue;
        datos::Fila f;
        f.pon("per_pag", Periodo(ejercicio, fila));
        // the row as the save leaves it (an amount this kind has not as ""),
        // so that one accepted unchanged writes nothing new
        for (const char* c : declaracion::kImportesActa) f.pon(c, QStringLiteral(""));
        // Comes after the loop that blanks all the amounts, since it fills in the columns this
        // kind does have. In a row being written an empty cell is stored as a single blank, so
        // with 100 in the first of two columns the second gets " ".
        for (size_t k = 0; k < d.columnas.size(); ++k) {
            const QString& c = celdas[qsizetype(k)];
            f.pon(QString::fromLatin1(d.columnas[k].columna),
                  texto::Trim(c).isEmpty() ? QStringLiteral(" ") : adiciones::Guardado(c));
        }
        f.pon("tipo_asist", d.tipo);
        // The factor depends on the row number, counted from 1, and not on the calendar year.
        f.pon("factor", declaracion::FactorPeriodoPago(fila));
        esquema::inserta(base, QStringLiteral("TMPACTA"), f);
    }
}

}  // namespace periodos

using controles::CajaMonto;
using controles::CajaTexto;
using controles::Etiqueta;

namespace {

// A box for display only: disabled and grey from the start, its text set by CalcularTotal.
CajaTexto* Vista(QWidget* padre, const QString& nombre, int ancho) {
    auto* c = new CajaTexto(padre, nombre);
    c->setEnabled(false);
    c->setBackColor(texto::vbButtonFace);
    c->setAlignment(Qt::AlignRight);
    c->setFixedWidth(ancho);
    return c;
}

}  // namespace

AsistentePeriodos::AsistentePeriodos(const periodos::Descripcion& d, QWidget* padre)
    : DialogoAsistente(padre), d_(d) {
    construye();
}

// Builds the grid from the description: headings in row 0, the periods in rows 1 to 16 and the
// grand total below them. The period captions stay empty here because they depend on the tax year,
// which Form_Load fills in.
void AsistentePeriodos::construye() {
    using periodos::kFilas;
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new Etiqueta(d_.titulo, this);
    titulo->setObjectName(QStringLiteral("Label1(5)"));
    titulo->setWordWrap(false);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    raiz->addWidget(titulo);

    // Registers each label under its index, where Form_Load and the naming of boxes look it up
    // again. A repeated index would replace the earlier label in the map.
    auto rotulo = [this](int indice, const QString& texto) {
        auto* e = new Etiqueta(texto, this);
        e->setObjectName(controles::NombreElemento(QStringLiteral("lblA131"), indice));
        lblA131[indice] = e;
        return e;
    };
    const int anchoMinimo = fontMetrics().horizontalAdvance(QStringLiteral("-0,000,000,000")) + 12;
    // The description's width counts only when it is larger than what a negative ten-digit amount
    // with its separators needs in the current font.
    const int ancho = d_.anchoColumnaTwips > 0
                          ? std::max(anchoMinimo, controles::TwipsAPixeles(d_.anchoColumnaTwips))
                          : anchoMinimo + 40;

    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    Etiqueta* periodo = rotulo(d_.etiquetaPeriodos, d_.rotuloPeriodos);
    periodo->setAlignment(Qt::AlignCenter);
    periodo->setWordWrap(true);
    // aligned in its cell, a label takes its one-line height otherwise
    periodo->setMinimumWidth(ancho);
    periodo->setMinimumHeight(periodo->heightForWidth(ancho));
    g->addWidget(periodo, 0, 0, Qt::AlignBottom);
    int col = 1;
    cajas_.resize(d_.columnas.size());
    for (size_t k = 0; k < d_.columnas.size(); ++k) {
        const periodos::Columna& c = d_.columnas[k];
        Etiqueta* e = rotulo(c.etiqueta, c.rotulo);
        e->setAlignment(Qt::AlignCenter);
        controles::AnchoFijoEnvuelto(e, ancho);
        for (int fila = 1; fila <= kFilas; ++fila) {
            auto* caja = new CajaMonto(
                this, controles::NombreElemento(QString::fromLatin1(c.arreglo), fila));
            caja->setAlignment(Qt::AlignRight);
            caja->setFixedWidth(ancho);
            // The row is captured by value, so each box recalculates its own. CalcularTotal reads
            // all the boxes and writes to TxtTotal, which is created further down, so no box may
            // be given a text before construye is through.
            connect(caja, &CajaMonto::Change, this, [this, fila] { CalcularTotal(fila); });
            cajas_[k][size_t(fila)] = caja;
            // A box that is not shown stays out of the layout but keeps its place in cajas_, so k
            // still matches d_.columnas. Only a visible column moves col on.
            if (c.visible)
                g->addWidget(caja, fila, col);
            else
                caja->setVisible(false);
        }
        if (c.visible) {
            g->addWidget(e, 0, col, Qt::AlignBottom);
            ++col;
        } else {
            e->setVisible(false);
        }
    }
    if (d_.totalesFila) {
        Etiqueta* e = rotulo(20, QStringLiteral("Total"));
        e->setAlignment(Qt::AlignCenter);
        g->addWidget(e, 0, col, Qt::AlignBottom);
        for (int fila = 1; fila <= kFilas; ++fila) {
            totalesFila_[size_t(fila)] =
                Vista(this, controles::NombreElemento(QStringLiteral("TxtTotal"), fila), ancho);
            g->addWidget(totalesFila_[size_t(fila)], fila, col);
        }
        ++col;
    }
    for (int fila = 1; fila <= kFilas; ++fila) {
        Etiqueta* e = rotulo(d_.etiquetaFila[size_t(fila - 1)], QString());
        e->setAlignment(Qt::AlignCenter);
        g->addWidget(e, fila, 0);
    }
    auto* rotuloTotal = new Etiqueta(d_.rotuloTotal, this);
    rotuloTotal->setObjectName(d_.nombreRotuloTotal);
    rotuloTotal->setWordWrap(false);
    rotuloTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtTotal = Vista(this, d_.nombreTotal, ancho);
    // By now col is one past the last column used. For box 128, five visible columns and the row
    // total leave it at 7, so the label spans columns 0 to 5 and the total stands in 6, under the
    // row totals.
    g->addWidget(rotuloTotal, kFilas + 1, 0, 1, col - 1);
    g->addWidget(TxtTotal, kFilas + 1, col - 1);
    g->setColumnStretch(0, 1);
    // The period heading on two lines at most.
    g->setColumnMinimumWidth(
        0, fontMetrics().horizontalAdvance(QString::fromUtf8("Mes en que efectuó")) + 16);
    raiz->addLayout(g);

    Descripcion d;
    // The boxes are read when accept runs, not when this is set up. It returns true without any
    // check of its own.
    d.graba = [this](datos::Base& b) {
        periodos::Graba(b, d_, estado::Ejercicio, Textos());
        return true;
    };
    d.resultado = [this] { return periodos::Resultado(d_, TxtTotal->Text()); };
    // Imported lines are written to the table before this window is accepted, so cancelling has to
    // count the stored rows for the box to agree with them.
    d.resultadoCancelar = [this] {
        return periodos::ResultadoDeFilas(Base(), d_, estado::Ejercicio);
    };
    d.cabecera = true;
    d.nombreCancelar = QStringLiteral("cmdCerrar");
    d.ayuda = 1051;
    // A box by its column's heading and its row's period.
    d.nombre = [this](const controles::CajaTexto* caja) -> QString {
        for (size_t k = 0; k < d_.columnas.size(); ++k)
            for (int fila = 1; fila <= periodos::kFilas; ++fila)
                if (cajas_[k][size_t(fila)] == caja)
                    return controles::ComoNombreDeCampo(
                               lblA131.at(d_.columnas[k].etiqueta)->Caption()) +
                           QStringLiteral(" de ") +
                           controles::ComoNombreDeCampo(
                               lblA131.at(d_.etiquetaFila[size_t(fila - 1)])->Caption());
        return QString();
    };
    describe(d);

    auto* botones = new QHBoxLayout;
    // Only a kind with an import mode gets the button, which is why the tab order below tests the
    // pointer.
    if (!d_.modoImportacion.isEmpty()) {
        cmdImportar = new controles::BotonComando(QStringLiteral("&Importar"), this);
        cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
        connect(cmdImportar, &controles::BotonComando::Click, this, [this] { Importa(); });
        botones->addWidget(cmdImportar);
    }
    botones->addStretch(1);
    botones->addWidget(CmdGrabar);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);

    // Along each row, then down; the buttons last.
    std::vector<QWidget*> orden;
    // Rows outside, columns inside: for box 128 the focus crosses the five visible boxes of one
    // month before it drops to the next. Hidden boxes are left out of the chain.
    for (int fila = 1; fila <= kFilas; ++fila)
        for (size_t k = 0; k < d_.columnas.size(); ++k)
            if (d_.columnas[k].visible) orden.push_back(cajas_[k][size_t(fila)]);
    if (cmdImportar) orden.push_back(cmdImportar);
    orden.push_back(CmdGrabar);
    orden.push_back(CmdCancelar);
    for (size_t k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);

    // The description's width is a minimum: if the contents need more in the current font, the
    // window takes that.
    if (d_.anchoTwips > 0)
        setFixedWidth(std::max(controles::TwipsAPixeles(d_.anchoTwips), sizeHint().width()));
}

// Columns are counted from 0 and rows from 1; outside those ranges the answer is null, which the
// caller has to test.
CajaMonto* AsistentePeriodos::Caja(int columna, int fila) const {
    if (columna < 0 || columna >= int(cajas_.size()) || fila < 1 || fila > periodos::kFilas)
        return nullptr;
    return cajas_[size_t(columna)][size_t(fila)];
}

CajaMonto* AsistentePeriodos::Caja(const QString& arreglo, int fila) const {
    for (size_t k = 0; k < d_.columnas.size(); ++k)
        if (arreglo == QLatin1String(d_.columnas[k].arreglo)) return Caja(int(k), fila);
    return nullptr;
}

// Takes the cells in the order of d_.columnas, hidden ones included, because Graba matches them to
// the stored columns by position alone.
periodos::Textos AsistentePeriodos::Textos() const {
    periodos::Textos t;
    for (int fila = 1; fila <= periodos::kFilas; ++fila)
        for (const auto& columna : cajas_) t[size_t(fila)] << columna[size_t(fila)]->Text();
    return t;
}

// Reads all the boxes again on each change and works out both totals from that one copy, so the
// order in which the two are written does not matter. A row outside 1 to 16 refreshes only the
// grand total.
void AsistentePeriodos::CalcularTotal(int fila) {
    const periodos::Textos t = Textos();
    if (d_.totalesFila && fila >= 1 && fila <= periodos::kFilas)
        totalesFila_[size_t(fila)]->setText(periodos::TotalFila(t[size_t(fila)]));
    TxtTotal->setText(periodos::Total(d_, t));
}

bool AsistentePeriodos::Form_Load() {
    return Resguarda([this] {
        controles::PunteroOcupado reloj;
        // The box number given by the context goes before the description's, so one kind can serve
        // another box: it then appears in the window title, unless the kind has a fixed caption,
        // and in total labels with a "%1".
        const QString casilla = Contexto.Casilla.isEmpty() ? d_.casilla : Contexto.Casilla;
        setWindowTitle(d_.caption.isEmpty()
                           ? QString::fromUtf8("Asistente de Cálculo de Casilla ") + casilla
                           : d_.caption);
        if (d_.rotuloTotal.contains(QLatin1String("%1")))
            findChild<Etiqueta*>(d_.nombreRotuloTotal)->setCaption(d_.rotuloTotal.arg(casilla));
        for (int fila = 1; fila <= periodos::kFilas; ++fila)
            lblA131[d_.etiquetaFila[size_t(fila - 1)]]->setCaption(
                periodos::RotuloPeriodo(estado::Ejercicio, fila));
        // Follows the captions and comes before the locking, so the boxes are filled while still
        // open. A read-only declaration shows its amounts and totals as usual, with the boxes
        // locked and grey but not disabled.
        carga();
        if (SoloLectura())
            for (const auto& columna : cajas_)
                for (int fila = 1; fila <= periodos::kFilas; ++fila) {
                    columna[size_t(fila)]->setLocked(true);
                    columna[size_t(fila)]->setBackColor(texto::vbButtonFace);
                }
    });
}

// A period with no stored row keeps whatever its boxes hold. That makes no difference on opening,
// but after an import it leaves amounts typed in other months in place, while months with a stored
// row take the stored amounts.
void AsistentePeriodos::carga() {
    const auto filas = periodos::Lee(Base(), d_, estado::Ejercicio);
    for (int fila = 1; fila <= periodos::kFilas; ++fila)
        if (const auto& celdas = filas[size_t(fila)])
            for (size_t k = 0; k < cajas_.size(); ++k)
                cajas_[k][size_t(fila)]->setText((*celdas)[qsizetype(k)]);
    // The totals stand even where no text changed.
    for (int fila = 1; fila <= periodos::kFilas; ++fila) CalcularTotal(fila);
}

// Starts in the first column at the kind's own row, such as row 4, April, for box 131.
void AsistentePeriodos::enfoca() {
    CajaMonto* c = Caja(0, d_.filaFoco);
    if (c && c->isEnabled()) c->setFocus();
}

void AsistentePeriodos::Form_Activate() { enfoca(); }

void AsistentePeriodos::Importa() {
    // Writing is the importer's business, so a read-only declaration must not get as far as
    // opening it, even if the button is pressed.
    if (d_.modoImportacion.isEmpty() || SoloLectura()) return;
    Resguarda([this] {
        despachador::AbreFormulario({.Ruc = texto::Trim(Contexto.RucDeclarante),
                                     .Modo = 1,
                                     .Clave = QStringLiteral("frmImportarGastoPresent"),
                                     .Texto = d_.casilla,
                                     .DesdeHistorico = Contexto.DesdeHistorico,
                                     .Correlativo = Contexto.Correlativo,
                                     .Parametros = {QString(), d_.modoImportacion}});
        // Lines the importer accepted are written even when others were refused.
        carga();
    });
    // Outside Resguarda, so the focus returns to the grid even when the import or the reload has
    // failed.
    enfoca();
}

// The four windows differ only in their description and object name; behaviour that should vary
// between them belongs in periodos::Descripcion.
FrmAnexo128::FrmAnexo128(QWidget* padre) : AsistentePeriodos(periodos::Pagos128(), padre) {
    setObjectName(QStringLiteral("FrmAnexo128"));
}
FrmAnexo130::FrmAnexo130(QWidget* padre) : AsistentePeriodos(periodos::Retenciones130(), padre) {
    setObjectName(QStringLiteral("FrmAnexo130"));
}
FrmAnexo131::FrmAnexo131(QWidget* padre) : AsistentePeriodos(periodos::Itan131(), padre) {
    setObjectName(QStringLiteral("FrmAnexo131"));
}
FrmAnexo126::FrmAnexo126(QWidget* padre) : AsistentePeriodos(periodos::Acreditados126(), padre) {
    setObjectName(QStringLiteral("FrmAnexo126"));
}

}  // namespace detalles
