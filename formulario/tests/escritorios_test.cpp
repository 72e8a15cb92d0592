// The program under the desktops its users have: each desktop font (and one
// large size), a light and a dark palette, on the run's screen (the
// offscreen platform's configuration file). Every window of the dispatcher's
// table, the program's own lists and queries, every page of the declaration
// form (new and reopened), the print chooser and its page range, the progress
// window and the message boxes open without a crash, inside the screen's
// available area, and show every text whole: labels, buttons, options and
// check boxes, the items of every open list, the grids' headings and the
// lines of a message box.
//
// Each desktop is one instance of the cases ("Cantarell11_oscura"): CTest
// runs them by font, with a filter.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "comun/esquema/esquema.h"
#include "comun/mensajes/avance.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/avanceqt.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/mensajesqt.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/ventana.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/impresion/frmimpxpag.h"
#include "formulario/declaracion/tests/paginas_prueba.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/ventanas.h"
#include "formulario/tests/dialogos_prueba.h"
#include "pruebas/filas.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace {

using controles::ListaDesplegable;
using namespace prueba_dialogos;

// ---------------------------------------------------------------------------
// The desktops

struct Escritorio {
    QString familia;
    int puntos;
    bool oscura;
};

std::vector<Escritorio> Escritorios() {
    std::vector<Escritorio> todos;
    for (const auto& [familia, puntos] :
         std::vector<std::pair<QString, int>>{{"Cantarell", 11},
                                              {"Noto Sans", 10},
                                              {"DejaVu Sans", 10},
                                              {"Liberation Sans", 10},
                                              {"Cantarell", 14}})
        for (bool oscura : {false, true}) todos.push_back({familia, puntos, oscura});
    return todos;
}

void PrintTo(const Escritorio& e, std::ostream* os) {
    *os << e.familia.toStdString() << ' ' << e.puntos << (e.oscura ? " oscura" : " clara");
}

std::string NombreDe(const testing::TestParamInfo<Escritorio>& i) {
    QString n =
        i.param.familia + QString::number(i.param.puntos) + (i.param.oscura ? "_oscura" : "_clara");
    return n.remove(u' ').toStdString();
}

QString Pantalla() {
    const QScreen* s = QGuiApplication::primaryScreen();
    QString r = QStringLiteral("%1x%2").arg(s->geometry().width()).arg(s->geometry().height());
    if (s->devicePixelRatio() != 1.0 || s->logicalDotsPerInch() != 96)
        r += QStringLiteral(" (%1 dpi, x%2)")
                 .arg(s->logicalDotsPerInch())
                 .arg(s->devicePixelRatio());
    return r;
}

// ---------------------------------------------------------------------------
// Whole texts

// The first widget up from `w` that clips what it draws and cannot be
// scrolled to: a scroll area's page is reached by scrolling, so its own
// contents are clipped only by the page.
bool Desplazable(const QWidget* w) {
    // the movement annexes' columns slide under their own bar
    if (w->objectName() == QLatin1String("Frame2")) return true;
    const QWidget* p = w->parentWidget();
    return p && qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
           static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p;
}

// Where `lugar` (in `w`'s coordinates) is cut by a widget around it: that
// widget's name, or empty when every widget up to the window shows it whole.
QString RecortadoPor(const QWidget* w, QRect lugar) {
    while (!w->isWindow() && !Desplazable(w)) {
        lugar.translate(w->pos());
        w = w->parentWidget();
        if (!w->rect().contains(lugar))
            return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    }
    return QString();
}

QString Tamano(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// Every shown text of `raiz` that does not fit the room it is drawn in,
// described: "window.control: text (needs WxH, has WxH)".
QStringList Cortados(QWidget* raiz, const QString& nombre) {
    QStringList r;
    const auto falta = [&](const QWidget* w, const QString& texto, QSize necesita, QRect lugar,
                           const QString& por = {}) {
        const QString quien = w->objectName().isEmpty()
                                  ? QString::fromLatin1(w->metaObject()->className())
                                  : w->objectName();
        r << QStringLiteral("%1.%2: \"%3\" (%4)")
                 .arg(nombre, quien, QString(texto).replace(u'\n', u'|'),
                      por.isEmpty()
                          ? "necesita " + Tamano(necesita) + ", tiene " + Tamano(lugar.size())
                          : "cortado por " + por);
    };
    // the text of `w` needs `necesita` inside `lugar`, aligned as drawn
    const auto mide = [&](const QWidget* w, const QString& texto, QSize necesita, QRect lugar,
                          Qt::Alignment alineado) {
        // a line's leading below its descent is not ink
        const int holgura = w->fontMetrics().leading() + 1;
        if (necesita.width() > lugar.width() + 1 || necesita.height() > lugar.height() + holgura) {
            falta(w, texto, necesita, lugar);
            return;
        }
        const QRect tinta =
            QStyle::alignedRect(Qt::LeftToRight, alineado, necesita.boundedTo(lugar.size()), lugar);
        const QString por = RecortadoPor(w, tinta);
        if (!por.isEmpty()) falta(w, texto, necesita, lugar, por);
    };
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0) continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto* e = qobject_cast<QLabel*>(w)) {
            if (e->text().trimmed().isEmpty() || e->pixmap().toImage().width() > 0) continue;
            const QRect lugar = e->contentsRect().marginsRemoved(
                QMargins(e->margin(), e->margin(), e->margin(), e->margin()));
            const bool rico = e->textFormat() == Qt::RichText ||
                              (e->textFormat() == Qt::AutoText && Qt::mightBeRichText(e->text()));
            QSize necesita;
            if (e->wordWrap()) {
                if (PalabraMasAncha(fm, e->text()) > lugar.width()) {
                    falta(e, e->text(), {PalabraMasAncha(fm, e->text()), 0}, lugar);
                    continue;
                }
                // the lines as drawn, aligned in the label
                const int alto = e->heightForWidth(e->width()) - (e->height() - lugar.height());
                necesita = {std::min(lugar.width(),
                                     fm.boundingRect(lugar, Qt::TextWordWrap | Qt::TextShowMnemonic,
                                                     e->text())
                                         .width()),
                            alto};
            } else if (rico) {
                necesita = e->sizeHint() - (e->size() - lugar.size());
            } else {
                necesita = fm.size(Qt::TextShowMnemonic, e->text());
            }
            mide(e, e->text(), necesita, lugar, e->alignment());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().trimmed().isEmpty()) continue;
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            o.icon = b->icon();
            o.iconSize = b->iconSize();
            QStyle::SubElement contenido = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(b)) contenido = QStyle::SE_CheckBoxContents;
            if (qobject_cast<QRadioButton*>(b)) contenido = QStyle::SE_RadioButtonContents;
            QRect lugar = b->style()->subElementRect(contenido, &o, b);
            QSize necesita = fm.size(Qt::TextShowMnemonic, b->text());
            if (!b->icon().isNull()) necesita.rwidth() += b->iconSize().width() + 4;
            if (contenido == QStyle::SE_PushButtonContents) {
                // the label's own margin inside the frame
                lugar.adjust(2, 0, -2, 0);
                mide(b, b->text(), necesita, lugar, Qt::AlignCenter);
            } else {
                mide(b, b->text(), necesita, lugar, Qt::AlignLeft | Qt::AlignVCenter);
            }
        } else if (auto* m = qobject_cast<QGroupBox*>(w)) {
            if (m->title().trimmed().isEmpty()) continue;
            const QSize necesita = fm.size(Qt::TextShowMnemonic, m->title()) + QSize(16, 0);
            mide(m, m->title(), necesita, QRect(0, 0, m->width(), necesita.height()),
                 Qt::AlignLeft | Qt::AlignTop);
        } else if (auto* g = qobject_cast<controles::GrillaDatos*>(w)) {
            QHeaderView* h = g->Tabla()->horizontalHeader();
            if (!h->isVisible()) continue;
            const QFontMetrics hf = h->fontMetrics();
            for (int i = 0; i < g->Columnas(); ++i) {
                const int ancho = h->sectionSize(i) - 8;
                const QString t = g->Columna(i).Caption();
                // a column shut to nothing, or beyond the grid's scrolled view
                if (h->isSectionHidden(i) || ancho < 18 || t.trimmed().isEmpty()) continue;
                const QRect lugar(0, 0, ancho, h->height() - 6);
                const QSize necesita(PalabraMasAncha(hf, t),
                                     hf.boundingRect(QRect(0, 0, ancho, 10000),
                                                     Qt::TextWordWrap | Qt::AlignCenter, t)
                                         .height());
                if (necesita.width() > lugar.width() + 1 ||
                    necesita.height() > lugar.height() + hf.leading() + 1)
                    r << QStringLiteral("%1.%2: encabezado \"%3\" (necesita %4, tiene %5)")
                             .arg(nombre, g->objectName(), t, Tamano(necesita),
                                  Tamano(lugar.size()));
            }
        }
    }
    return r;
}

// A window whose own scroll bar moves its table between views (the assets'
// movement annexes): a text is cut when no view shows it whole.
QStringList CortadosEnSusVistas(QWidget* v, const QString& nombre) {
    QList<QScrollBar*> barras;
    for (QScrollBar* b : v->findChildren<QScrollBar*>())
        if (b->isVisible() &&
            !qobject_cast<QAbstractScrollArea*>(b->parentWidget()->parentWidget()))
            barras << b;
    if (barras.isEmpty()) return Cortados(v, nombre);
    QStringList r;
    for (QScrollBar* b : barras) {
        const int antes = b->value();
        b->setValue(b->minimum());
        arnes::Procesa();
        QStringList izquierda = Cortados(v, nombre);
        b->setValue(b->maximum());
        arnes::Procesa();
        const QStringList derecha = Cortados(v, nombre);
        izquierda.removeIf([&](const QString& t) { return !derecha.contains(t); });
        r << izquierda;
        b->setValue(antes);
    }
    r.removeDuplicates();
    return r;
}

// The texts a widget's style draws as a list's box label and as items of a
// view: what the user sees of them.
class TextosPintados : public QProxyStyle {
public:
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p,
                     const QWidget* w) const override {
        if (auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(o); c && e == CE_ComboBoxLabel)
            textos << c->currentText;
        if (auto* i = qstyleoption_cast<const QStyleOptionViewItem*>(o); i && e == CE_ItemViewItem)
            textos << i->text;
        QProxyStyle::drawControl(e, o, p, w);
    }
    mutable QStringList textos;
};

// What `w` paints of its texts.
QStringList Pinta(QWidget* w) {
    TextosPintados estilo;
    w->setStyle(&estilo);
    w->grab();
    w->setStyle(nullptr);
    return estilo.textos;
}

// Every list of `raiz`: its box as wide as its items' shown parts (as far
// as the screen goes), showing its chosen item's shown part and no code;
// and opened, on the screen, as wide as its items' shown parts, each item's
// shown part alone.
QStringList ListasCortadas(QWidget* raiz, const QString& nombre) {
    QStringList r;
    for (ListaDesplegable* l : raiz->findChildren<ListaDesplegable*>()) {
        if (!l->isVisible() || l->ListCount() == 0) continue;
        const QString donde = nombre + "." + l->objectName();
        QStyleOptionComboBox o;
        o.initFrom(l);
        const int caja =
            l->style()
                ->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, l)
                .width() -
            2;
        const QFontMetrics fc = l->fontMetrics();
        // a part wider than the screen has for the box: the box as wide as that
        const int tope =
            controles::CabeEnPantalla(l).width() - 2 * l->mapTo(l->window(), QPoint(0, 0)).x();
        for (int i = 0; i < l->ListCount(); ++i) {
            const QString vista = ListaDesplegable::ParteVisible(l->List(i));
            if (fc.horizontalAdvance(vista) > caja && l->width() < tope) {
                r << QStringLiteral("%1: caja de %2 px, item \"%3\" de %4")
                         .arg(donde)
                         .arg(caja)
                         .arg(vista)
                         .arg(fc.horizontalAdvance(vista));
                break;
            }
        }
        for (const QString& t : Pinta(l))
            if (t != ListaDesplegable::ParteVisible(l->Text()))
                r << donde + ": la caja muestra \"" + t + "\"";
        if (!l->isEnabled() || l->Locked()) continue;
        l->showPopup();
        arnes::Procesa();
        QWidget* abierta = l->view()->window();
        if (!Util().contains(abierta->geometry())) r << donde + " abierta fuera de la pantalla";
        const int lugar = l->view()->viewport()->width();
        const QFontMetrics fm(l->view()->font());
        for (int i = 0; i < l->ListCount(); ++i) {
            const QString vista = ListaDesplegable::ParteVisible(l->List(i));
            if (fm.horizontalAdvance(vista) + 8 > lugar) {
                r << donde + ": item \"" + vista + "\"";
                break;
            }
        }
        for (const QString& t : Pinta(l->view()->viewport()))
            if (!t.isEmpty() && t != ListaDesplegable::ParteVisible(t)) {
                r << donde + ": la lista abierta muestra \"" + t + "\"";
                break;
            }
        l->hidePopup();
        arnes::Procesa();
    }
    return r;
}

// ---------------------------------------------------------------------------
// A window that scrolls its contents

// The scroll area a window's contents moved into; null when they fit.
QScrollArea* AreaDe(QWidget* v) {
    return v->findChild<QScrollArea*>(QStringLiteral("contenido"), Qt::FindDirectChildrenOnly);
}

QString Quien(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// What of the window the user sees without scrolling, in `w`'s coordinates.
QRect Visible(QWidget* v, const QWidget* w) {
    QRect r(w->mapFrom(v, QPoint(0, 0)), v->size());
    if (QScrollArea* a = AreaDe(v); a && a->isAncestorOf(w))
        r &= QRect(w->mapFrom(a->viewport(), QPoint(0, 0)), a->viewport()->size());
    return r;
}

// The command buttons (accept, cancel, exit, import, new, modify, delete)
// whole in view, the view at its start.
QStringList BotonesFueraDeVista(QWidget* v, const QString& nombre) {
    static const QRegularExpression orden(QStringLiteral(
        "^(Aceptar|Cancelar|Salir|Cerrar|Importar|Grabar|Validar|Nuevo|Agregar|Modificar|"
        "Eliminar)$"));
    QStringList r;
    for (QPushButton* b : v->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->window() != v || !orden.match(b->text().remove(u'&')).hasMatch())
            continue;
        if (!Visible(v, b).contains(b->rect()))
            r << nombre + "." + Quien(b) + ": \"" + b->text().remove(u'&') + "\" fuera de vista";
    }
    if (QScrollArea* a = AreaDe(v))
        if (a->horizontalScrollBar()->value() != 0 || a->verticalScrollBar()->value() != 0)
            r << QStringLiteral("%1: abierta desplazada a %2,%3")
                     .arg(nombre)
                     .arg(a->horizontalScrollBar()->value())
                     .arg(a->verticalScrollBar()->value());
    return r;
}

// No direction with two bars: a scroll bar shown inside the contents of a
// window that scrolls the same way.
QStringList DosBarras(QWidget* v, const QString& nombre) {
    QStringList r;
    QScrollArea* a = AreaDe(v);
    if (!a || !a->widget()) return r;
    for (QScrollBar* b : a->widget()->findChildren<QScrollBar*>()) {
        // a paged annex's VScroll1 turns its pages, still beside the window's
        // bar where a page is taller than the screen
        if (!b->isVisible() || b->objectName() == QLatin1String("VScroll1")) continue;
        const QScrollBar* propia =
            b->orientation() == Qt::Horizontal ? a->horizontalScrollBar() : a->verticalScrollBar();
        if (!propia->isVisible()) continue;
        const QWidget* duena = b->parentWidget();
        while (duena && duena->parentWidget() != a->widget() &&
               !qobject_cast<const QAbstractScrollArea*>(duena))
            duena = duena->parentWidget();
        r << QStringLiteral("%1: dos barras %2 (la ventana y %3)")
                 .arg(nombre,
                      b->orientation() == Qt::Horizontal ? QStringLiteral("horizontales")
                                                         : QStringLiteral("verticales"),
                      Quien(b->objectName().isEmpty() && duena ? duena : b));
    }
    r.removeDuplicates();
    return r;
}

// A movement annex's right view shows its last column whole, however narrow
// the screen made the grid.
QStringList UltimaColumnaFueraDeVista(QWidget* v, const QString& nombre) {
    QStringList r;
    auto* barra = v->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* marco = v->findChild<QWidget*>(QStringLiteral("Frame2"));
    if (!barra || !marco) return r;
    const int antes = barra->value();
    barra->setValue(barra->maximum());
    for (QWidget* c : marco->findChildren<QWidget*>(QStringLiteral("TxtTotalCas(0)"))) {
        const QRect en(c->mapTo(marco->parentWidget(), QPoint(0, 0)), c->size());
        if (!marco->parentWidget()->rect().contains(en))
            r << nombre + ": la vista derecha no muestra TxtTotalCas(0)";
    }
    barra->setValue(antes);
    return r;
}

// The control the focus stands on: the owner of a piece (a list's line, a
// grid's editor).
QWidget* ControlEnfocado(QWidget* v) {
    QWidget* f = arnes::ConFoco(v);
    if (!f || f->window() != v) return nullptr;
    for (QWidget* p = f->parentWidget(); p && p != v; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
            qobject_cast<QAbstractItemView*>(p))
            f = p;
    return f;
}

// The focused control wholly in view, or its start when it is larger than
// the view (or when `entero` is false: a window opens at its start); a box
// of the movement annexes' sliding frame is left where Tab put it.
QString EnfocadoFueraDeVista(QWidget* v, const QString& nombre, bool entero = true) {
    QWidget* c = ControlEnfocado(v);
    if (!c) return QString();
    for (const QWidget* p = c; p && p != v; p = p->parentWidget())
        if (p->objectName() == QLatin1String("Frame2")) return QString();
    const QRect vista = Visible(v, c);
    const QRect r = c->rect();
    const auto cabe = [entero](int desde, int largo, int vistaDesde, int vistaLargo) {
        if (entero && largo <= vistaLargo)
            return desde >= vistaDesde && desde + largo <= vistaDesde + vistaLargo;
        return desde >= vistaDesde && desde < vistaDesde + vistaLargo;
    };
    const bool ancho = cabe(r.left(), r.width(), vista.left(), vista.width());
    const bool alto = cabe(r.top(), r.height(), vista.top(), vista.height());
    if (ancho && alto) return QString();
    return QStringLiteral("%1.%2: enfocado fuera de vista (%3 de %4x%5 en vista)")
        .arg(nombre, Quien(c))
        .arg(Tamano((vista & r).size()))
        .arg(r.width())
        .arg(r.height());
}

// The focused control in view after each Tab, once round the window.
QStringList FocoTrasTab(QWidget* v, const QString& nombre) {
    QStringList r;
    QWidget* primero = arnes::ConFoco(v);
    if (!primero || primero->window() != v) return r;
    QWidget* antes = primero;
    for (int i = 0; i < 300; ++i) {
        arnes::Tecla(antes, Qt::Key_Tab);
        QWidget* ahora = arnes::ConFoco(v);
        if (!ahora || ahora == antes || ahora == primero || !v->isVisible()) break;
        const QString f = EnfocadoFueraDeVista(v, nombre);
        if (!f.isEmpty()) r << f + " tras Tab";
        antes = ahora;
    }
    r.removeDuplicates();
    return r;
}

// ---------------------------------------------------------------------------

class EnEscritorio : public Dialogos, public testing::WithParamInterface<Escritorio> {
protected:
    QStringList aVaciar() const override { return {"CONT", "CAB", "HCAB", "DET"}; }
    void SetUp() override {
        Dialogos::SetUp();
        fuente_ = QApplication::font();
        paleta_ = QApplication::palette();
        QFont f(GetParam().familia, GetParam().puntos);
        ASSERT_EQ(QFontInfo(f).family(), GetParam().familia)
            << "font not installed (scripts/setup-deps)";
        QApplication::setFont(f);
        if (GetParam().oscura) QApplication::setPalette(PaletaOscura());
        arnes::Procesa();
    }
    void TearDown() override {
        QApplication::setFont(fuente_);
        QApplication::setPalette(paleta_);
        Dialogos::TearDown();
    }
    // The desktop a failure happened under.
    static std::string Donde() {
        return QStringLiteral("%1 %2 pt, paleta %3, pantalla %4")
            .arg(GetParam().familia)
            .arg(GetParam().puntos)
            .arg(GetParam().oscura ? "oscura" : "clara")
            .arg(Pantalla())
            .toStdString();
    }
    // Everything a shown window must show whole.
    QStringList Revisa(QWidget* v, const QString& nombre, bool listas = true) {
        Captura(v, nombre);
        QStringList r;
        const QString f = Fuera(v, nombre + " fuera de la pantalla: ");
        if (!f.isEmpty()) r << f;
        r << BotonesFueraDeVista(v, nombre) << DosBarras(v, nombre)
          << UltimaColumnaFueraDeVista(v, nombre);
        const QString foco = EnfocadoFueraDeVista(v, nombre, false);
        if (!foco.isEmpty()) r << foco + " al abrir";
        r << CortadosEnSusVistas(v, nombre);
        if (!listas) return r;
        r << ListasCortadas(v, nombre) << FocoTrasTab(v, nombre);
        return r;
    }
    // KOLPA_CAPTURAS=folder keeps a picture of each window as it is checked.
    static void Captura(QWidget* v, const QString& nombre) {
        const QString carpeta = qEnvironmentVariable("KOLPA_CAPTURAS");
        if (carpeta.isEmpty()) return;
        QString archivo = QString::fromStdString(NombreDe({GetParam(), 0})) + "_" + nombre;
        archivo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.()-]")), "_");
        v->grab().save(carpeta + "/" + archivo + ".png");
    }
    void Informa(const QStringList& faltas) {
        EXPECT_TRUE(faltas.isEmpty()) << Donde() << ": " << faltas.size() << " faltas\n"
                                      << faltas.join("\n").toStdString();
    }

    QFont fuente_;
    QPalette paleta_;
};

// Every window the dispatcher opens, with two rows in each of its grids.
TEST_P(EnEscritorio, CadaDialogoDelDespachador) {
    QStringList faltas;
    int vistos = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v = Abre(fila.clave);
        SiembraFilas(v.get(), db());
        faltas << Revisa(v.get(), fila.clave);
        v->Descarga();
        esc.limpia();
        ++vistos;
    }
    EXPECT_GT(vistos, 50);
    Informa(faltas);
}

// The program's own windows: the stored and sent declarations' lists in
// each of their modes, the queries, the recovery, the location and the
// notice every start shows.
TEST_P(EnEscritorio, VentanasDelPrograma) {
    suite().agregaContribuyente("20100000001", "COMERCIALIZADORA ANDINA DEL SUR SAC", "USUARIO");
    suite().agregaContribuyente("20100000002", "EMPRESA DOS", "USUARIO");
    for (const char* ruc : {"20100000001", "20100000002"}) {
        pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", ruc}});
        pruebas::InsertaFila(
            db(), "HCAB",
            {{"doc_id_d", ruc}, {"correl", "001"}, {"fec_env", "2019-01-10"}, {"control", "C1"}});
    }
    struct Caso {
        const char* clase;
        short opcion;  // OpcionMenu and the window's Opcion
        bool recuperar = false;
    };
    const Caso casos[] = {{"FrmContAbrir", 1},
                          {"FrmContAbrir", 3},
                          {"FrmContAbrirEnv", 1},
                          {"FrmContAbrirEnv", 3},
                          {"FrmContAbrirEnv", 0, true},
                          {"FrmConsultas", 1},
                          {"FrmConsultas", 2},
                          {"FrmConsultas", 3},
                          {"FrmRecuperar", 0},
                          {"frmAcercade", 0},
                          {"frmUbigeo", 0},
                          {"Dialog_Inicial", 0}};
    QStringList faltas;
    for (const Caso& c : casos) {
        estado::OpcionMenu = c.opcion;
        estado::ModoRecuperar = c.recuperar;
        std::unique_ptr<controles::Ventana> v(ventanas::Crea(QString::fromLatin1(c.clase)));
        ASSERT_TRUE(v) << c.clase;
        v->Contexto.Opcion = c.opcion;
        arnes::Muestra(v.get());
        faltas << Revisa(v.get(), QStringLiteral("%1(%2)").arg(c.clase).arg(c.opcion));
        v->Descarga();
        esc.limpia();
    }
    estado::ModoRecuperar = false;
    Informa(faltas);
}

// Every page of the declaration form: a new declaration (the business plan)
// and a stored one reopened.
TEST_P(EnEscritorio, CadaPaginaDelFormulario) {
    QStringList faltas;
    const auto recorre = [&](declaracion::FrmKXI& f, const QString& cual) {
        const QString nombre = "FrmKXI " + cual;
        const QString fuera = Fuera(&f, nombre + " fuera de la pantalla: ");
        if (!fuera.isEmpty()) faltas << fuera;
        declaracion::prueba::RecorrePaginas(f, [&](QWidget* pagina, const QString& donde) {
            Captura(pagina, nombre + " " + donde);
            faltas << Cortados(pagina, nombre + " " + donde)
                   << ListasCortadas(pagina, nombre + " " + donde);
        });
    };
    {
        declaracion::FrmKXI f;
        ASSERT_TRUE(f.Carga());
        arnes::Muestra(&f);
        esc.limpia();
        EXPECT_EQ(f.Opciones("OptPlan")->Seleccionado(), 2);
        recorre(f, "nueva");
    }
    declaracion::FrmKXI f;
    ASSERT_TRUE(CargaGuardada(f, "COMERCIALIZADORA ANDINA DEL SUR SAC"));
    recorre(f, "guardada");
    Informa(faltas);
}

// The print chooser with two stored declarations, its page range, and the
// progress window of a print.
TEST_P(EnEscritorio, ImpresionYAvance) {
    suite().agregaContribuyente("20100000001", "COMERCIALIZADORA ANDINA DEL SUR SAC", "USUARIO");
    suite().agregaContribuyente("20100000002", "EMPRESA DOS", "USUARIO");
    for (const char* ruc : {"20100000001", "20100000002"})
        pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", ruc}});
    QStringList faltas;
    for (const char* clase : {"FrmTipPrnR", "frmImpxPag"}) {
        std::unique_ptr<controles::Ventana> v(ventanas::Crea(QString::fromLatin1(clase)));
        if (auto* r = qobject_cast<frmImpxPag*>(v.get())) {
            r->setWindowTitle(QString::fromUtf8("Impresión de 125 páginas"));
            r->txtTotPaginas->setText("125");
        }
        arnes::Muestra(v.get());
        faltas << Revisa(v.get(), QString::fromLatin1(clase));
        v->Descarga();
    }
    // the progress window, shown on the first step
    controles::AvanceQt avance(0);
    std::unique_ptr<mensajes::Indicador> i = avance.inicia(
        QString::fromUtf8("Impresión"), QString::fromUtf8("Generando página %1 ..."), 894);
    i->avanza(12);
    arnes::Procesa();
    QWidget* ventana = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmAvance" && w->isVisible()) ventana = w;
    ASSERT_TRUE(ventana);
    faltas << Revisa(ventana, "frmAvance");
    i.reset();
    Informa(faltas);
}

// Message boxes of one, several and long lines, and a short text under a
// long title: every line shown, the box on the screen.
TEST_P(EnEscritorio, CajasDeMensaje) {
    struct Caso {
        QString titulo, texto;
        int estilo;
    };
    const Caso casos[] = {
        {"Declaración", "Se grabó la declaración.", mensajes::vbInformation},
        {"Declaración Jurada Anual del Impuesto a la Renta", "¿Desea grabar la declaración?",
         mensajes::vbYesNoCancel | mensajes::vbQuestion},
        {"Error al Ejecutar Sentencia SQL",
         "No se pudo leer la tabla.\r\nUbicación: C:\\QVR\\KOLPA\\DATA\\BASE.DB\r\n"
         "Consulte con su administrador.\r\nCódigo 11",
         mensajes::vbCritical},
        {"Validación",
         "La casilla 113 debe ser igual a la suma de las casillas 101 a 112 del balance "
         "general, menos las provisiones y las depreciaciones acumuladas declaradas en el "
         "ejercicio anterior, salvo que el contribuyente haya optado por el régimen especial "
         "de depreciación acelerada aprobado por la resolución correspondiente.",
         mensajes::vbExclamation},
    };
    QStringList faltas;
    controles::MensajesQt servicio;
    for (const Caso& c : casos) {
        bool vista = false;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            vista = true;
            arnes::Procesa();
            faltas << Revisa(caja, "QMessageBox \"" + c.titulo + "\"", false);
            // the title bar's text, which the window manager draws
            const int titulo = controles::AnchoParaTitulo(c.titulo);
            if (caja->width() < titulo)
                faltas << QStringLiteral("QMessageBox \"%1\": título (necesita %2, tiene %3)")
                              .arg(c.titulo)
                              .arg(titulo)
                              .arg(caja->width());
            arnes::Clic(caja->buttons().first());
        });
        servicio.muestra(mensajes::Caja{.texto = c.texto, .titulo = c.titulo, .estilo = c.estilo});
        EXPECT_TRUE(vista) << c.titulo.toStdString();
    }
    Informa(faltas);
}

INSTANTIATE_TEST_SUITE_P(Escritorios, EnEscritorio, testing::ValuesIn(Escritorios()), NombreDe);

// ---------------------------------------------------------------------------
// Under a real window manager (CTest runs these on each manager's desktop,
// cmake/xvfb): the frame it draws arrives after a window shows.

class EnGestor : public Dialogos {
protected:
    QStringList aVaciar() const override { return {"CONT", "CAB", "HCAB"}; }
    void SetUp() override {
        Dialogos::SetUp();
        fuente_ = QApplication::font();
        const QFont f("Cantarell", 11);
        ASSERT_EQ(QFontInfo(f).family(), "Cantarell") << "font not installed (scripts/setup-deps)";
        QApplication::setFont(f);
    }
    void TearDown() override {
        QApplication::setFont(fuente_);
        Dialogos::TearDown();
    }
    QFont fuente_;
};

// The window's frame as its manager draws it, waited for; then its fit to
// it and the manager's answers to that, as long as it is not yet inside the
// screen's available area.
QMargins EsperaMarco(QWidget* v) {
    const auto marco = [v] {
        return v->windowHandle() && v->windowHandle()->isExposed()
                   ? v->windowHandle()->frameMargins()
                   : QMargins();
    };
    (void)QTest::qWaitFor([&] { return !marco().isNull(); }, 5000);
    (void)QTest::qWaitFor([&] { return Util().contains(v->frameGeometry()); }, 3000);
    QTest::qWait(200);
    return marco();
}

// The size each window had as it showed, before its manager's frame came.
class AlMostrarse : public QObject {
public:
    AlMostrarse() { qApp->installEventFilter(this); }
    QSize de(const QWidget* v) const { return tamanos_.value(v); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !e->spontaneous() && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow())
            tamanos_[o] = static_cast<QWidget*>(o)->size();
        return false;
    }

private:
    QHash<const QObject*, QSize> tamanos_;
};

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Describe(const QMargins& m) {
    return QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

// The tallest windows at Cantarell 11 on 1366x768 (the declaration form and
// the annexes of boxes 103, 317 and 328) inside the screen's available area
// with their command buttons in view: each opened first, while no frame is
// known, and opened after another window, whose frame it takes at once.
TEST_F(EnGestor, VentanasAltasDentroDeLaPantalla) {
    const QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_EQ(s->geometry().size(), QSize(1366, 768)) << Pantalla().toStdString();
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<controles::Ventana>()> abre;
    };
    const auto anexo = [this](const char* clave) {
        return [this, clave] { return Abre(QString::fromLatin1(clave)); };
    };
    const std::vector<Caso> casos = {
        {"FrmKXI",
         [] {
             auto f = std::make_unique<declaracion::FrmKXI>();
             if (f->Carga()) arnes::Muestra(f.get());
             return std::unique_ptr<controles::Ventana>(std::move(f));
         }},
        {"FrmAnexo103", anexo("frmAnexo103")},
        {"FrmAnexo317A", anexo("frmanexo317A")},
        {"FrmAnexo328B", anexo("frmanexo328B")},
    };
    QStringList faltas;
    const AlMostrarse al;
    const auto revisa = [&](controles::Ventana* v, const QString& nombre) {
        const QMargins m = EsperaMarco(v);
        const QSize abierta = al.de(v);
        std::cout << nombre.toStdString() << ": marco " << Describe(m).toStdString() << ", "
                  << Tamano(abierta).toStdString() << " al abrirse, "
                  << Tamano(v->size()).toStdString() << " con su marco, fuera "
                  << Tamano(v->frameGeometry().size()).toStdString() << std::endl;
        // KOLPA_CAPTURAS=folder keeps the screen as the manager drew it
        if (const QString carpeta = qEnvironmentVariable("KOLPA_CAPTURAS"); !carpeta.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                carpeta + "/" + QString(nombre).replace(u' ', u'_') + ".png");
        const QString f = Fuera(v, nombre + " fuera de la pantalla: ");
        if (!f.isEmpty()) faltas << f;
        faltas << BotonesFueraDeVista(v, nombre);
        return abierta;
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso& primera = casos[i];
        const Caso& segunda = casos[(i + 1) % casos.size()];
        std::unique_ptr<controles::Ventana> a = primera.abre();
        ASSERT_TRUE(a && a->isVisible()) << primera.nombre;
        esc.limpia();
        revisa(a.get(), QStringLiteral("%1 primera").arg(primera.nombre));
        std::unique_ptr<controles::Ventana> b = segunda.abre();
        ASSERT_TRUE(b && b->isVisible()) << segunda.nombre;
        esc.limpia();
        const QString nombre = QStringLiteral("%1 tras %2").arg(segunda.nombre, primera.nombre);
        const QSize abierta = revisa(b.get(), nombre);
        if (abierta != b->size())
            faltas << QStringLiteral("%1: abierta a %2, ajustada luego a %3")
                          .arg(nombre, Tamano(abierta), Tamano(b->size()));
        b->Descarga();
        a->Descarga();
        esc.limpia();
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
}

// The stored list ("Modificar"), the sent list and the restore dialog
// ("Recuperar Declaración"), opened by the main window's menus, come up
// centred on it with the frame their manager drew, moved no more than it
// takes into the screen's available area (a main window at the screen's
// corner, narrower than the lists); and the restore dialog's Escape at its
// first focus (a read-only box) closes it.
TEST_F(EnGestor, LosDialogosCentradosQuedanAlCentroDeLaPrincipal) {
    suite().agregaContribuyente("20100000001", "COMERCIALIZADORA ANDINA DEL SUR SAC", "USUARIO");
    pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", "20100000001"}});
    pruebas::InsertaFila(
        db(), "HCAB", {{"doc_id_d", "20100000001"}, {"correl", "001"}, {"fec_env", "2019-01-10"}});
    const QRect lugares[] = {{300, 150, 700, 500}, {0, 100, 500, 400}};
    for (const QRect& lugar : lugares) {
        SCOPED_TRACE(Describe(lugar).toStdString());
        MDIFrm* principal = MDIFrm::Instancia();
        arnes::Muestra(principal);
        EsperaMarco(principal);
        principal->resize(lugar.size());
        principal->move(lugar.topLeft());
        QTest::qWait(300);
        QStringList faltas;
        const auto mide = [&](controles::Ventana* w) {
            const QMargins m = EsperaMarco(w);
            const QRect f = w->frameGeometry();
            // centred, then moved inside the area
            QRect centrada(QPoint(), f.size());
            centrada.moveCenter(principal->frameGeometry().center());
            const QRect u = Util();
            centrada.moveLeft(std::clamp(centrada.left(), u.left(), u.right() - f.width() + 1));
            centrada.moveTop(std::clamp(centrada.top(), u.top(), u.bottom() - f.height() + 1));
            const QPoint d = f.topLeft() - centrada.topLeft();
            std::cout << w->objectName().toStdString() << ": marco " << Describe(m).toStdString()
                      << " en " << Describe(f).toStdString() << ", a " << d.x() << "," << d.y()
                      << " de su lugar, la principal en "
                      << Describe(principal->frameGeometry()).toStdString() << std::endl;
            if (std::abs(d.x()) > 3 || std::abs(d.y()) > 3)
                faltas << QStringLiteral("%1 en %2: %3,%4 de su lugar")
                              .arg(w->objectName(), Describe(f))
                              .arg(d.x())
                              .arg(d.y());
        };
        const auto escape = [&](controles::Ventana* w) {
            QWidget* foco = arnes::ConFoco(w);
            arnes::Tecla(foco ? foco : w, Qt::Key_Escape);
            arnes::Procesa();
            if (!w->isVisible()) return;
            faltas << w->objectName() + " sigue abierta tras Escape";
            w->Descarga();
        };
        const auto centrada = [&](controles::Ventana* w) {
            mide(w);
            escape(w);
        };
        arnes::Guion<controles::Ventana> guion;
        guion.pon({[](controles::Ventana* w) { arnes::Clic(arnes::Busca<QWidget>(w, "OKButton")); },
                   centrada,
                   [&](controles::Ventana* w) {
                       mide(w);
                       arnes::Usuario(w).Clic("CmdOpciones(0)");
                       escape(w);
                   },
                   centrada});
        ventanas::EstableceMostrador(guion.mostrador());
        arnes::Busca<QAction>(principal, "mnuModificar")->trigger();
        arnes::Busca<QAction>(principal, "Recuperar")->trigger();
        EXPECT_EQ(guion.abiertas(), QStringList({"Dialog_Inicial", "FrmContAbrir",
                                                 "FrmContAbrirEnv", "FrmRecuperar"}));
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
        delete principal;
    }
}

// What a user does with the mouse on a window's frame, asked of its manager
// as a pager asks it (EWMH's messages to the root window).
void PideAlGestor(QWidget* v, const char* mensaje, const std::vector<long>& datos,
                  const std::vector<const char*>& atomos = {}) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<Window>(v->windowHandle()->winId());
    e.xclient.message_type = XInternAtom(d, mensaje, False);
    e.xclient.format = 32;
    std::vector<long> l = datos;
    // an action's atoms follow its first datum
    for (size_t i = 0; i < atomos.size(); ++i)
        l.insert(l.begin() + 1 + long(i), long(XInternAtom(d, atomos[i], False)));
    for (size_t i = 0; i < l.size() && i < 5; ++i) e.xclient.data.l[i] = l[i];
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XCloseDisplay(d);
}

// The frame's place and the inside's size, as the window system has them.
QRect Lugar(const QWidget* v) {
    const QWindow* w = v->windowHandle();
    return QRect(w->framePosition(), w->size());
}

// A window the user put partly off the screen stays where he put it, with
// its size, through its manager's maximise and restore (openbox's frame
// changes with each).
class LugarDelUsuario : public EnGestor {};

TEST_F(LugarDelUsuario, MaximizarYRestaurarLoDejanDondeEstaba) {
    declaracion::FrmKXI f;
    ASSERT_TRUE(f.Carga());
    arnes::Muestra(&f);
    EsperaMarco(&f);
    esc.limpia();
    // to 500,400 at 1000x600, the window's own gravity (as a drag keeps it),
    // from a pager
    PideAlGestor(&f, "_NET_MOVERESIZE_WINDOW", {0xf00 | (2 << 12), 500, 400, 1000, 600});
    (void)QTest::qWaitFor([&] { return Lugar(&f).size() == QSize(1000, 600); }, 3000);
    QTest::qWait(300);
    const QRect puesto = Lugar(&f);
    ASSERT_EQ(puesto.size(), QSize(1000, 600)) << "movida por el usuario";
    ASSERT_FALSE(Util().contains(f.frameGeometry())) << "en parte fuera de la pantalla";
    const std::vector<const char*> maximizada = {"_NET_WM_STATE_MAXIMIZED_VERT",
                                                 "_NET_WM_STATE_MAXIMIZED_HORZ"};
    PideAlGestor(&f, "_NET_WM_STATE", {1, 2}, maximizada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isMaximized(); }, 3000)) << "maximizada";
    QTest::qWait(300);
    PideAlGestor(&f, "_NET_WM_STATE", {0, 2}, maximizada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isMaximized(); }, 3000)) << "restaurada";
    (void)QTest::qWaitFor([&] { return Lugar(&f) == puesto; }, 3000);
    QTest::qWait(500);
    EXPECT_EQ(Describe(Lugar(&f)), Describe(puesto)) << "restaurada";
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("\n").toStdString();
}

}  // namespace
