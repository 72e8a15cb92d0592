/*
 * Builds the movement grid from a column table and keeps its totals up to date. Class names stay
 * fixed on the left while the frame with headings and boxes slides beneath them, driven by
 * HScroll1. A box's Change goes to cambio, which writes computed boxes whose own Change carries
 * the sum on to the casilla total. Boxes are indexed by column and class number, with row 0 for
 * column totals; the screen order is a separate list. Focus also drives the bar, so a box reached
 * by keyboard is brought into view.
 */
#include "formulario/detalles/activos/grilla_movimiento.h"

#include <QEvent>
#include <QFrame>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <utility>

#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/barra.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/rotulos.h"
#include "formulario/controles/vb.h"
#include "formulario/controles/ventana.h"
#include "formulario/detalles/activos/movimiento.h"

namespace activos {

namespace {

using controles::CajaMonto;
using controles::CajaTexto;
using controles::Etiqueta;

// The colour bytes run blue, green, red: FF, FF, 00 is full blue and green without red.
constexpr texto::ColorVB kCian = 0x00FFFF00;
// The label array's class names, by class (lblA131A 3 to 11, and 22).
constexpr int kIndiceClase[11] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 22};
constexpr int kIndiceTotales = 23;

// Lets through digits and backspace (8); any other key, the decimal point included, becomes 0 and
// is dropped.
int Digitos(int k) { return k == 8 || (k >= '0' && k <= '9') ? k : 0; }

// A heading keeps its caption as the system writes it; its leading blanks,
// which pushed the words down a fixed-width label, are not drawn.
void Rotula(Etiqueta* e, const QString& caption) {
    // The caption keeps its blanks and only the drawn text is trimmed, so NombreColumna still
    // reads the full caption from the label.
    e->setCaption(caption);
    e->setText(Etiqueta::TextoMostrado(caption).trimmed());
}

}  // namespace

// Takes the class number, not the screen position; outside 1 to 10 the name is empty.
QString NombreClase(int clase) {
    static const char* const k[] = {"",
                                    "Terrenos",
                                    "Edificios y otras construcciones",
                                    "Maquinaria y equipo y otras unidades de explotación",
                                    "Unidades de transporte",
                                    "Muebles y enseres",
                                    "Equipos diversos",
                                    "Unidades de reemplazo",
                                    "Unidades por recibir",
                                    "Trabajos en curso",
                                    "Edificios y construcciones Ley 30264 "};
    return clase >= 1 && clase <= 10 ? QString::fromUtf8(k[clase]) : QString();
}

// The table is moved into t_ before construye runs, since the layout and the handlers connected
// there read their columns from t_.
GrillaMovimiento::GrillaMovimiento(Tabla tabla, QWidget* padre)
    : QWidget(padre), t_(std::move(tabla)) {
    setObjectName(QStringLiteral("GrillaMovimiento"));
    construye();
}

// Ignores case. An unknown name gives -1, which Caja turns into a null pointer, so callers can
// chain the two without a check.
int GrillaMovimiento::ColumnaDe(const QString& arreglo) const {
    for (int c = 0; c < Columnas(); ++c)
        if (arreglo.compare(QLatin1String(t_.columnas[size_t(c)].arreglo), Qt::CaseInsensitive) ==
            0)
            return c;
    return -1;
}

// Null for an index out of range, and also for row 0 when the table has no totals row.
CajaTexto* GrillaMovimiento::Caja(int columna, int fila) const {
    if (columna < 0 || columna >= Columnas() || fila < 0 || fila > 10) return nullptr;
    return cajas_[size_t(columna)][size_t(fila)];
}

CajaTexto* GrillaMovimiento::Caja(const QString& arreglo, int fila) const {
    return Caja(ColumnaDe(arreglo), fila);
}

void GrillaMovimiento::construye() {
    const QFontMetrics fm = fontMetrics();
    const int linea = fm.height();
    // Every column is as wide as an 11-digit amount, grouped and in parentheses, plus 16 pixels.
    const int anchoCol = fm.horizontalAdvance(QStringLiteral("(00,000,000,000)")) + 16;
    const int altoFila = 2 * linea + 6;
    const int altoNivel = 2 * linea + 6;
    const int altoEnc = t_.nivelesEncabezado * altoNivel;
    const int n = Columnas();
    const int anchoMarco2 = n * anchoCol;
    // The right view (45) shows the last column at the dialog's right edge,
    // the left one (0) the first beside the class names (23 % of the width).
    // A screen narrower than that width gets the grid at its own width (room
    // for the window's vertical bar kept) and the right view moved on to the
    // same last column: HScroll1 stays the window's one horizontal bar.
    disenado_ = int(std::ceil(anchoMarco2 / 1.45)) + 4;
    HScroll1 = new controles::BarraDesplazamiento(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Range and steps are all 45, so a click jumps from one view to the other; the values between
    // come from dragging or from muestra.
    HScroll1->setRange(0, 45);
    HScroll1->setSingleStep(45);
    HScroll1->setPageStep(45);
    const int altoBarra = HScroll1->sizeHint().height();
    // (and for a frame the window system may tell wider once the window shows)
    const int holgura = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int ancho =
        std::min(disenado_, controles::CabeEnPantalla(this).width() - altoBarra - holgura);
    const int filas = 10 + (t_.filaTotales ? 1 : 0);
    // One row more than the list has, for the casilla total. With a line of 16, a row or level is
    // 38: 317A takes 3 levels and 12 rows, 328B 4 levels and 11 rows, both 574 high.
    const int altoMarco = altoEnc + (filas + 1) * altoFila + 4;
    auto* area = new QWidget(this);
    area->setGeometry(0, 0, ancho, altoMarco);
    HScroll1->setGeometry(0, altoMarco, ancho, altoBarra);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { posiciona(v); });
    setFixedSize(ancho, altoMarco + altoBarra);

    Frame2 = new QFrame(area);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Equals izquierda(0), as the narrow-screen correction is nil at 0; the bar starts there and
    // sends no change to place the frame.
    Frame2->setGeometry(int(std::lround(IzquierdaMarco(0, disenado_))), 0, anchoMarco2, altoMarco);
    Frame1 = new QFrame(area);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The boxes slide under this frame, so it needs a filled background or they would show through
    // the class names.
    Frame1->setAutoFillBackground(true);
    const int anchoMarco1 = int(0.23 * disenado_) - 2;
    Frame1->setGeometry(0, 0, anchoMarco1, altoMarco);

    // Labels are also kept by index in lblA131A, where PonAnio and NombreColumna find them again.
    // A repeated index would replace the earlier label in the map.
    auto etiqueta = [&](QWidget* padre, int indice, const QString& caption, const QRect& r) {
        auto* e = new Etiqueta(QString(), padre);
        Rotula(e, caption);
        e->setObjectName(controles::NombreElemento(QStringLiteral("lblA131A"), indice));
        e->setWordWrap(true);
        e->setFrameStyle(QFrame::Box | QFrame::Plain);
        e->setGeometry(r);
        lblA131A[indice] = e;
        return e;
    };

    // Frame1: the class heading, the names in screen order, the totals row.
    auto* clase = etiqueta(Frame1, 0, t_.encabezadoClase, QRect(0, 0, anchoMarco1, altoEnc));
    clase->setAlignment(Qt::AlignCenter);
    // The position in orden is the screen row and its value the class, with 0 standing for the
    // totals row at the end.
    std::vector<int> orden(kOrdenClases.begin(), kOrdenClases.end());
    if (t_.filaTotales) orden.push_back(0);
    auto y = [&](size_t pos) { return altoEnc + int(pos) * altoFila; };
    for (size_t pos = 0; pos < orden.size(); ++pos) {
        const int c = orden[pos];
        auto* e = etiqueta(Frame1, c ? kIndiceClase[c] : kIndiceTotales,
                           c ? NombreClase(c) : QStringLiteral("TOTAL"),
                           QRect(0, y(pos), anchoMarco1, altoFila));
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        e->setIndent(4);
    }
    const int yTotal = y(orden.size());
    auto* total1 = new Etiqueta(QString(), Frame1);
    total1->setObjectName(controles::NombreElemento(QStringLiteral("Label1"), 1));
    total1->setGeometry(0, yTotal, anchoMarco1, altoFila);
    Label1[1] = total1;

    // Frame2: headings, then the boxes row by row.
    for (const Encabezado& e : t_.encabezados) {
        // A heading over columns 1 to 6 starts at one column width and is six wide; its level and
        // height count in steps of altoNivel.
        auto* l = etiqueta(Frame2, e.indice, e.caption,
                           QRect(e.desde * anchoCol, e.nivel * altoNivel,
                                 (e.hasta - e.desde + 1) * anchoCol, e.niveles * altoNivel));
        l->setAlignment(Qt::AlignCenter);
    }
    cajas_.assign(size_t(n), {});
    const int altoCaja = std::min(altoFila - 4, fm.height() + 10);
    for (int col = 0; col < n; ++col) {
        const Columna& c = t_.columnas[size_t(col)];
        for (size_t pos = 0; pos < orden.size(); ++pos) {
            const int fila = orden[pos];
            const QString nombre = controles::NombreElemento(QLatin1String(c.arreglo), fila);
            CajaTexto* caja = nullptr;
            // Only rows 1 to 10 of typed or focusable columns get an amount box. Row 0 and the
            // final balance are plain text boxes, for which conecta installs no key handling.
            const bool monto =
                fila != 0 && (c.tecleada || c.enfocable) && c.cambio != Cambio::Casilla;
            if (monto) {
                caja = new CajaMonto(Frame2, nombre, c.politica);
            } else {
                caja = new CajaTexto(Frame2, nombre);
            }
            caja->setAlignment(Qt::AlignRight);
            caja->setGeometry(col * anchoCol + 2, y(pos) + (altoFila - altoCaja) / 2, anchoCol - 4,
                              altoCaja);
            // Three states: computed boxes outside the tab order are disabled, computed ones that
            // take the focus are only locked, and typed ones stay open.
            if (fila == 0 || !(c.tecleada || c.enfocable)) {
                caja->setEnabled(false);
                caja->setFocusPolicy(Qt::NoFocus);
                caja->setBackColor(texto::vbButtonFace);
            } else if (!c.tecleada) {
                caja->setLocked(true);
                caja->setBackColor(texto::vbButtonFace);
            }
            // Stored under the class number, not the screen position, so reordering the classes on
            // screen leaves the calculations alone.
            cajas_[size_t(col)][size_t(fila)] = caja;
        }
    }
    TxtTotalCas =
        new CajaTexto(Frame2, controles::NombreElemento(QStringLiteral("TxtTotalCas"), 0));
    TxtTotalCas->setAlignment(Qt::AlignRight);
    TxtTotalCas->setEnabled(false);
    TxtTotalCas->setFocusPolicy(Qt::NoFocus);
    TxtTotalCas->setBackColor(texto::vbButtonFace);
    TxtTotalCas->setGeometry((n - 1) * anchoCol + 2, yTotal + (altoFila - altoCaja) / 2,
                             anchoCol - 4, altoCaja);
    auto* total0 = new Etiqueta(QString(), Frame2);
    total0->setObjectName(controles::NombreElemento(QStringLiteral("Label1"), 0));
    total0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total0->setGeometry((n - 3) * anchoCol, yTotal, 2 * anchoCol - 6, altoFila);
    // Shown by posiciona once the bar leaves 0. Its twin Label1(1) sits in the fixed frame and
    // stays visible.
    total0->setVisible(false);
    Label1[0] = total0;
    Frame1->raise();

    // Connected last because one change reads its whole row and column, and totalColumna uses
    // those boxes without a null check.
    for (int col = 0; col < n; ++col)
        for (int fila = 0; fila <= 10; ++fila)
            if (Caja(col, fila)) conecta(col, fila);
}

// The event is passed on after the scroll, so the box still handles its own focus.
bool GrillaMovimiento::eventFilter(QObject* o, QEvent* e) {
    // whatever brings the focus (Tab, a click, a message's return)
    if (e->type() == QEvent::FocusIn)
        if (auto* caja = qobject_cast<CajaTexto*>(o)) muestra(caja);
    return QWidget::eventFilter(o, e);
}

// On a narrow screen the shortfall is spread along the bar. Designed 1000 wide and shown at 800,
// the frame moves 200 further left at 45, 40 at 9 and nothing at 0, so the last column still ends
// at the right edge.
int GrillaMovimiento::izquierda(int v) const {
    return int(std::lround(IzquierdaMarco(v, disenado_) + v / 45.0 * (width() - disenado_)));
}

// Scrolls only when the box is not wholly visible between the class names and the right edge.
void GrillaMovimiento::muestra(QWidget* caja) {
    // the part of Frame2 the class names do not cover
    const int desde = Frame1->geometry().right() + 1;
    const int hasta = Frame2->parentWidget()->width();
    const auto seVe = [&](int v) {
        const int x = izquierda(v) + caja->x();
        return x >= desde && x + caja->width() <= hasta;
    };
    const int actual = HScroll1->value();
    if (seVe(actual)) return;
    // the two views first, as the bar's clicks give them; then the value
    // nearest the one shown
    int v = seVe(0) ? 0 : seVe(45) ? 45 : -1;
    // Searches outwards from the current value: from 0 it tries 1, 2, 3 and so on, from 45 it
    // tries 44, 43. The ends are skipped as already tested, and if no value shows the box whole, v
    // stays -1 and the bar does not move.
    for (int d = 1; v < 0 && d <= 45; ++d)
        for (int w : {actual - d, actual + d})
            if (v < 0 && w > 0 && w < 45 && seVe(w)) v = w;
    // through the bar's own change, as if the user had moved it
    if (v >= 0) HScroll1->setValue(v);
}

void GrillaMovimiento::conecta(int col, int fila) {
    CajaTexto* caja = Caja(col, fila);
    const Columna& c = t_.columnas[size_t(col)];
    // Computed and disabled boxes are connected too: their Change is what passes a row's result on
    // to the casilla total.
    connect(caja, &CajaTexto::Change, this, [this, col, fila] { cambio(col, fila); });
    auto* monto = qobject_cast<CajaMonto*>(caja);
    if (caja->focusPolicy() != Qt::NoFocus) caja->installEventFilter(this);
    if (!monto) return;
    // Only Digitos goes on to the Enter rules below; the other kinds return here, so an Enter
    // setting on such a column has no effect.
    switch (c.tecla) {
        case Tecla::Digitos:
            monto->Filtro = Digitos;
            break;
        case Tecla::Tasa:
            monto->Filtro = [](int k) { return k; };  // its KeyPress filters
            monto->KeyPress = [this, monto](int& k) { teclaTasa(monto, k); };
            return;
        // The box shows a computed total, so nothing can be typed in it and any key but Return
        // moves on to the next field.
        case Tecla::Tab:
            monto->Filtro = [](int) { return 0; };
            monto->KeyPress = [monto](int& k) {
                if (k != controles::vbKeyReturn) controles::SiguienteCampo(monto);
            };
            return;
        case Tecla::Ninguna:
            monto->Filtro = [](int) { return 0; };
            return;
    }
    if (c.enter == Enter::VistaDerecha) {
        // Return in class 2 goes to the next column of class 2. Zeroing k keeps the usual Return
        // from moving the focus a second time, and the bar moves first so the target is already in
        // view.
        monto->KeyPress = [this, col, fila](int& k) {
            if (k != controles::vbKeyReturn) return;
            k = 0;
            HScroll1->setValue(45);
            if (CajaTexto* siguiente = Caja(col + 1, fila)) siguiente->setFocus();
        };
    } else if (c.enter == Enter::VistaIzquierda) {
        monto->KeyPress = [this, fila](int& k) {
            if (k != controles::vbKeyReturn || fila >= 9) return;  // 9, 10: by the tab order
            k = 0;
            HScroll1->setValue(0);
            // The next class by number, which need not be the row below on screen.
            if (CajaTexto* siguiente = Caja(0, fila + 1)) siguiente->setFocus();
        };
    }
}

// Allows one decimal point and sets the length before the key goes in: three characters for a
// whole rate such as 100, six once there is a point, as in 100.00.
void GrillaMovimiento::teclaTasa(CajaMonto* caja, int& k) {
    if (k == controles::vbKeyReturn) controles::SiguienteCampo(caja);
    k = (Util ? Util() : controles::DialogoFila::UtilitarioDe(nullptr))
            .FiltraTecla(k, true, false, false);
    const QString t = caja->Text();
    if (k == '.') {
        if (t.contains(QLatin1Char('.'))) {
            k = 0;
            return;
        }
        // Must be raised before the point is inserted, or after 100 the limit of three would
        // refuse it.
        caja->setMaxLength(6);
    } else {
        caja->setMaxLength(t.contains(QLatin1Char('.')) ? 6 : 3);
    }
    if (!t.isEmpty() && texto::Val(t) > 100) caja->setText(QStringLiteral("100.00"));
}

// Collects one row's texts from the columns whose given flag is set, in column order. A missing
// box adds an empty text, so each term keeps its place in the list.
QStringList GrillaMovimiento::textos(int fila, bool Columna::*cual) const {
    QStringList r;
    for (int col = 0; col < Columnas(); ++col)
        if (t_.columnas[size_t(col)].*cual) {
            const CajaTexto* c = Caja(col, fila);
            r << (c ? c->Text() : QString());
        }
    return r;
}

// Writes the last column of the row from its enSaldo terms. Exactly two retirement columns select
// the cost formula, as in 317A with nine terms; any other number selects the depreciation one, as
// in 328B with one retirement and eight terms. Row 0 works the same way on the column totals.
void GrillaMovimiento::CalcularTotal(int fila) {
    const int total = Columnas() - 1;
    CajaTexto* destino = Caja(total, fila);
    if (!destino) return;
    int retiros = 0;
    for (const Columna& c : t_.columnas) retiros += c.enSaldo && c.retiro ? 1 : 0;
    const QStringList terminos = textos(fila, &Columna::enSaldo);
    destino->setText(retiros == 2 ? CalcularTotalCosto(terminos)
                                  : CalcularTotalDepreciacion(terminos));
}

// In a table without this column the lookup ends in a null box and nothing happens.
void GrillaMovimiento::CalcularTotCarPer(int fila) {
    const int col = ColumnaDe(QStringLiteral("TxtCarDPTotCarPer"));
    if (CajaTexto* destino = Caja(col, fila))
        destino->setText(activos::CalcularTotCarPer(textos(fila, &Columna::enCargos)));
}

// Changes only the colour of the charges' total in rows 1 to 10; whether it can be edited is not
// touched.
void GrillaMovimiento::ActivarCasillas(bool activar) {
    const int col = ColumnaDe(QStringLiteral("TxtCarDPTotCarPer"));
    for (int fila = 1; fila <= 10; ++fila)
        if (CajaTexto* c = Caja(col, fila)) c->setBackColor(activar ? kCian : texto::vbButtonFace);
}

// Locks the typed columns and the focusable total of the charges. The focus policy stays as it
// was, so a read-only grid can still be walked through and scrolled by keyboard.
void GrillaMovimiento::Bloquea() {
    for (int col = 0; col < Columnas(); ++col) {
        const Columna& c = t_.columnas[size_t(col)];
        if (!c.tecleada && !(c.enfocable && c.tecla == Tecla::Tab)) continue;
        for (int fila = 1; fila <= 10; ++fila) {
            Caja(col, fila)->setLocked(true);
            Caja(col, fila)->setBackColor(texto::vbButtonFace);
        }
    }
}

// Typing in a 317A amount of class 2 recomputes that row's final balance, whose Change updates the
// casilla total, then the column total in row 0, whose Change recomputes the final balance of row
// 0.
void GrillaMovimiento::cambio(int col, int fila) {
    const Columna& c = t_.columnas[size_t(col)];
    switch (c.cambio) {
        case Cambio::Fila:
            CalcularTotal(fila);
            break;
        case Cambio::FilaYColumna:
            CalcularTotal(fila);
            totalColumna(col);
            break;
        case Cambio::FilaYCargos:
            CalcularTotal(fila);
            CalcularTotCarPer(fila);
            break;
        case Cambio::TopeTasa: {
            CajaTexto* caja = Caja(col, fila);
            const QString t = caja->Text();
            // 150 becomes 100.00. The Change this raises finds 100, which is not above the limit,
            // and stops there; an empty rate stays empty.
            if (!t.isEmpty() && texto::Val(t) > 100) caja->setText(QStringLiteral("100.00"));
            break;
        }
        case Cambio::Casilla:
            totalCasilla();
            break;
    }
}

// Sums classes 1 to 10 into row 0, telling TotalColumna whether these are retirements. Without a
// totals row there is nothing to write.
void GrillaMovimiento::totalColumna(int col) {
    CajaTexto* cero = Caja(col, 0);
    if (!cero) return;
    QStringList diez;
    for (int fila = 1; fila <= 10; ++fila) diez << Caja(col, fila)->Text();
    cero->setText(TotalColumna(diez, t_.columnas[size_t(col)].retiro));
}

// Adds the ten final balances themselves rather than reading row 0, which 328B does not have.
void GrillaMovimiento::totalCasilla() {
    QStringList diez;
    for (int fila = 1; fila <= 10; ++fila) diez << Caja(Columnas() - 1, fila)->Text();
    TxtTotalCas->setText(TotalCasilla(diez, t_.recortaCasilla));
}

void GrillaMovimiento::posiciona(int v) {
    Label1[0]->setVisible(v != 0);
    Frame2->move(izquierda(v), Frame2->y());
}

// Starts from the table's caption each time, so a second call replaces the year instead of
// appending another.
void GrillaMovimiento::PonAnio(const QString& anio) {
    for (const Encabezado& e : t_.encabezados)
        if (e.conAnio) Rotula(lblA131A[e.indice], e.caption + anio);
}

// Joins the headings over a column from top to bottom. Column 3 of 317A passes through ADICIONES,
// the reorganisation and Costo, each first put through ComoNombreDeCampo; parts left empty are
// skipped.
QString GrillaMovimiento::NombreColumna(int columna) const {
    std::vector<const Encabezado*> sobre;
    for (const Encabezado& e : t_.encabezados)
        if (e.desde <= columna && columna <= e.hasta) sobre.push_back(&e);
    std::sort(sobre.begin(), sobre.end(),
              [](const Encabezado* a, const Encabezado* b) { return a->nivel < b->nivel; });
    QStringList partes;
    for (const Encabezado* e : sobre) {
        const auto it = lblA131A.find(e->indice);
        // The label's caption comes first because it carries the year once PonAnio has run.
        const QString parte =
            controles::ComoNombreDeCampo(it != lblA131A.end() ? it->second->Caption() : e->caption);
        if (!parte.isEmpty()) partes << parte;
    }
    return partes.join(QStringLiteral(" - "));
}

void GrillaMovimiento::PonCasilla(const QString& casilla) {
    Label1[0]->setCaption(QStringLiteral("Total casilla ") + casilla);
    Label1[1]->setCaption(QStringLiteral("Total casilla ") + casilla);
}

// Flattens the tab steps into one list, row by row within each step, and links neighbours in
// pairs. Qt expects both widgets of a pair in the same window, so the grid must already be inside
// the dialog.
void GrillaMovimiento::OrdenTabulacion(QWidget* aceptar, QWidget* cancelar, QWidget* importar) {
    std::vector<QWidget*> orden;
    for (const PasoTab& p : t_.tabulacion) {
        switch (p.tipo) {
            case PasoTab::Cajas:
                for (int fila = p.filaDesde; fila <= p.filaHasta; ++fila)
                    for (int col : p.columnas)
                        if (CajaTexto* c = Caja(col, fila)) orden.push_back(c);
                break;
            case PasoTab::Aceptar:
                orden.push_back(aceptar);
                break;
            case PasoTab::Barra:
                orden.push_back(HScroll1);
                break;
            case PasoTab::Cancelar:
                orden.push_back(cancelar);
                break;
            case PasoTab::Importar:
                orden.push_back(importar);
                break;
        }
    }
    // The links go from first to last, as each one builds on the previous; a null button drops the
    // links on both its sides.
    for (size_t i = 1; i < orden.size(); ++i)
        if (orden[i - 1] && orden[i]) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

}  // namespace activos
