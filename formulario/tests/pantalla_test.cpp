// The program as a small screen and a dark desktop show it (the run's
// offscreen screen is 1024x768): the main window, the declaration form and
// every dialog of the dispatcher's table open inside the screen, and every
// open list shows its items' shown texts and stays on it; under a dark
// application palette every box, list and coloured label of the form and of
// five dialogs draws its text readable on its background, in every state.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "comun/esquema/esquema.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_tablas.h"
#include "formulario/declaracion/tests/paginas_prueba.h"
#include "formulario/shell/conexion.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/tests/dialogos_prueba.h"
#include "pruebas/filas.h"

namespace {

using controles::CajaTexto;
using controles::Etiqueta;
using controles::ListaDesplegable;
using namespace prueba_dialogos;

class Pantalla : public Dialogos {
protected:
    void SetUp() override {
        Dialogos::SetUp();
        ASSERT_EQ(Util().size(), QSize(1024, 768))
            << "the run's screen is not the one this test needs";
    }
    // The form of a new declaration, shown.
    std::unique_ptr<declaracion::FrmKXI> Formulario() {
        auto f = std::make_unique<declaracion::FrmKXI>();
        EXPECT_TRUE(f->Carga());
        arnes::Muestra(f.get());
        esc.limpia();
        return f;
    }
};

// The form and every dialog the dispatcher opens, each whole on the
// screen's available area.
TEST_F(Pantalla, CadaVentanaSeAbreDentroDeLaPantalla) {
    QStringList fuera;
    const auto revisa = [&](QWidget* v, const QString& nombre) {
        const QString f = Fuera(v, nombre + " ");
        if (!f.isEmpty()) fuera << f;
    };
    revisa(Formulario().get(), "FrmKXI");
    {
        // a desktop font of 14 points makes the form taller than the screen
        const QFont antes = QApplication::font();
        QFont grande = antes;
        grande.setPointSize(14);
        QApplication::setFont(grande);
        revisa(Formulario().get(), "FrmKXI 14 pt");
        QApplication::setFont(antes);
    }
    int vistos = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v = Abre(fila.clave);
        revisa(v.get(), fila.clave);
        v->Descarga();
        esc.limpia();
        ++vistos;
    }
    EXPECT_GT(vistos, 50);
    EXPECT_TRUE(fuera.isEmpty()) << fuera.join(", ").toStdString();
}

// Every list of every dialog, opened: as wide as the widest shown part of
// its items, and on the screen.
TEST_F(Pantalla, CadaListaAbiertaMuestraSusItemsEnLaPantalla) {
    QStringList faltas;
    int listas = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v = Abre(fila.clave);
        for (ListaDesplegable* l : v->findChildren<ListaDesplegable*>()) {
            if (!l->isVisible() || l->ListCount() == 0 || l->Locked()) continue;
            l->showPopup();
            arnes::Procesa();
            QWidget* abierta = l->view()->window();
            const int lugar = l->view()->viewport()->width();
            const QFontMetrics fm(l->view()->font());
            const QString donde = fila.clave + "." + l->objectName();
            if (!Util().contains(abierta->geometry()))
                faltas << donde + " fuera de la pantalla: " + Fuera(abierta, " ") +
                              QStringLiteral(" g %1,%2 %3x%4")
                                  .arg(abierta->geometry().x())
                                  .arg(abierta->geometry().y())
                                  .arg(abierta->geometry().width())
                                  .arg(abierta->geometry().height());
            for (int i = 0; i < l->ListCount(); ++i) {
                const QString vista = ListaDesplegable::ParteVisible(l->List(i));
                if (fm.horizontalAdvance(vista) + 8 > lugar) {
                    faltas << donde + ": " + vista;
                    break;
                }
            }
            l->hidePopup();
            ++listas;
        }
        v->Descarga();
        esc.limpia();
    }
    EXPECT_GT(listas, 20);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
}

// The shown texts of a window cut inside a word: each word of a wrapping
// label wider than the label, each word of a grid's heading than its column.
QStringList Partidos(QWidget* ventana, const QString& nombre) {
    QStringList r;
    for (QLabel* e : ventana->findChildren<QLabel*>())
        if (e->isVisible() && e->wordWrap() && !e->text().trimmed().isEmpty() &&
            PalabraMasAncha(e->fontMetrics(), e->text()) > e->contentsRect().width())
            r << nombre + "." + e->objectName() + ": " + e->text();
    for (controles::GrillaDatos* g : ventana->findChildren<controles::GrillaDatos*>()) {
        if (!g->isVisible()) continue;
        QHeaderView* h = g->Tabla()->horizontalHeader();
        for (int i = 0; i < g->Columnas(); ++i) {
            const int ancho = h->sectionSize(i);
            if (h->isSectionHidden(i) || ancho < 26) continue;
            const QString t = g->Columna(i).Caption();
            if (PalabraMasAncha(h->fontMetrics(), t) > ancho - 8)
                r << nombre + "." + g->objectName() + ": " + t;
        }
    }
    return r;
}

// No shown text of a dialog or of a page of the form cut inside a word.
TEST_F(Pantalla, NingunTextoSeParteDentroDeUnaPalabra) {
    QStringList partidos;
    {
        auto f = Formulario();
        declaracion::prueba::RecorrePaginas(*f, [&](QWidget* pagina, const QString& donde) {
            partidos << Partidos(pagina, "FrmKXI " + donde);
        });
    }
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v = Abre(fila.clave);
        partidos << Partidos(v.get(), fila.clave);
        v->Descarga();
        esc.limpia();
    }
    EXPECT_TRUE(partidos.isEmpty()) << partidos.join("\n").toStdString();
}

// The boxes whose design shows their chosen item: the account of the
// trial-balance editor (its code and name), the rentals' document type.
TEST_F(Pantalla, LasCajasMuestranSuItemElegido) {
    estado::PlanContable = "2";
    for (const auto& [codigo, nombre] :
         {std::pair{"101", "Caja"},
          std::pair{"1041", "Cuentas corrientes operativas en instituciones financieras"}})
        pruebas::InsertaFila(db(), "TMPFKZABALANCE", {{"codigo", codigo}, {"descrip", nombre}});
    QStringList cortados;
    for (const auto& [clave, lista] : {std::pair{"frmDetalleBalance", "cboCuentas"},
                                       std::pair{"frmDetalleAlquileres", "CmbTipDoc245"}}) {
        std::unique_ptr<controles::Ventana> v = Abre(QString::fromLatin1(clave));
        auto* l = arnes::Busca<ListaDesplegable>(v.get(), QString::fromLatin1(lista));
        ASSERT_GT(l->ListCount(), 1) << clave;
        const int lugar = l->width() - l->sizeHint().width() + l->iconSize().width() + 4;
        for (int i = 0; i < l->ListCount(); ++i) {
            const QString vista = ListaDesplegable::ParteVisible(l->List(i));
            if (l->fontMetrics().horizontalAdvance(vista) > lugar) {
                cortados << QString::fromLatin1(clave) + ": " + vista;
                break;
            }
        }
        v->Descarga();
        esc.limpia();
    }
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join("\n").toStdString();
}

// The widest texts an amount box takes: every digit place of its display
// mask and of its edit length filled, with its parentheses or sign.
QStringList MontosMasAnchos(const controles::PoliticaMonto& p) {
    QStringList r;
    QString vista = p.mascaraVista.section(u';', 0, 0);
    vista.replace(u'#', u'9').replace(u'0', u'9');
    if (!vista.isEmpty()) r << vista;
    if (p.largoEdicion > 0) r << QString(p.largoEdicion, u'9');
    for (QString& t : r) {
        if (p.parentesis && !t.startsWith(u'(')) t = '(' + t + ')';
        if (p.signo) t.prepend(u'-');
    }
    return r;
}

// Every amount box of every dialog and of the form shows whole the widest
// amount it takes.
TEST_F(Pantalla, CadaCajaDeMontoMuestraSuMontoMasAncho) {
    QStringList cortadas;
    int cajas = 0;
    const auto mide = [&](CajaTexto* c, controles::PoliticaMonto p, const QString& donde) {
        if (!c->isVisible()) return;
        ++cajas;
        const int marco = c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c);
        const QMargins m = c->textMargins();
        const int lugar = c->width() - 2 * marco - 4 - m.left() - m.right();
        if (!c->isEnabled() || c->isReadOnly()) p.largoEdicion = 0;  // never edited
        for (const QString& t : MontosMasAnchos(p))
            if (c->fontMetrics().horizontalAdvance(t) > lugar) {
                cortadas << donde + "." + c->objectName() + ": " + t;
                break;
            }
    };
    {
        // the form's boxes: a whole amount of the display format
        auto f = Formulario();
        declaracion::prueba::RecorrePaginas(*f, [&](QWidget* pagina, const QString& donde) {
            for (CajaTexto* c : pagina->findChildren<CajaTexto*>())
                if (c->objectName().startsWith("txtValor"))
                    mide(c, {.largoEdicion = 0, .mascaraVista = "###,###,###,##0"},
                         "FrmKXI " + donde);
        });
    }
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v = Abre(fila.clave);
        const auto mideCaja = [&](CajaTexto* c, controles::PoliticaMonto p) {
            mide(c, p, fila.clave);
        };
        for (controles::CajaMonto* c : v->findChildren<controles::CajaMonto*>())
            mideCaja(c, c->politica());
        // a row editor's amount fields: the ones shown through a display mask
        if (auto* editor = dynamic_cast<controles::DialogoFila*>(v.get()))
            for (const controles::DialogoFila::Campo& campo : editor->descripcion().campos)
                if (auto* c = qobject_cast<CajaTexto*>(campo.control);
                    c && !qobject_cast<controles::CajaMonto*>(c) && !campo.mascaraVista.isEmpty())
                    mideCaja(c,
                             {.largoEdicion = campo.largoEdicion ? campo.largoEdicion : campo.largo,
                              .mascaraVista = campo.mascaraVista,
                              .parentesis = campo.mascaraVista.startsWith(u'(')});
        v->Descarga();
        esc.limpia();
    }
    EXPECT_GT(cajas, 20);
    EXPECT_TRUE(cortadas.isEmpty()) << cortadas.size() << "\n" << cortadas.join("\n").toStdString();
}

// A number as a column shows it: its count of decimals and whether it
// groups thousands; empty for a text that is no number.
QString FormaDeNumero(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^\\(?-?([0-9,]*)(\\.([0-9]*))?\\)?$"));
    const QRegularExpressionMatch m = numero.match(texto.trimmed());
    if (!m.hasMatch() || texto.trimmed().isEmpty()) return QString();
    return QStringLiteral("%1 decimales%2")
        .arg(m.captured(3).size())
        .arg(m.captured(1).contains(u',') ? " con miles" : "");
}

// Two rows of a grid's table as the grid's own query selects them: one as a
// dialog saves its numbers (a whole amount, a percentage as typed), one as a
// file imports them (with decimals); then the forms each numeric column
// shows, described where they are two.
QStringList DosFormas(controles::GrillaDatos* g, const QString& nombre, datos::Base& db) {
    controles::ControlDatos* d = g->DataSource();
    if (!d) return {};
    const auto [t, filtro] = TablaYFiltro(d);
    if (!t) return {};
    static const QRegularExpression numerica(QStringLiteral("^(mto_|por_|porcentaje$|saldo)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString distinta;  // a key column the filters leave free
    for (const QString& c : t->clave)
        if (!filtro.contains(c.toLower()) && distinta.isEmpty()) distinta = c;
    QStringList numericas;
    for (const esquema::Columna& c : t->columnas)
        if (!t->esClave(c.nombre) && numerica.match(c.nombre).hasMatch()) numericas << c.nombre;
    if (numericas.isEmpty() || distinta.isEmpty()) return {};
    // two grids over one table take its rows once
    d->Refresh();
    arnes::Procesa();
    for (const bool importada : {false, true}) {
        if (g->Filas() >= 2) break;
        QVariantMap fila;
        for (auto it = filtro.cbegin(); it != filtro.cend(); ++it)
            if (t->columna(it.key())) fila[t->columna(it.key())->nombre] = it.value();
        fila[distinta] = importada ? "2" : "1";
        for (const QString& c : numericas) {
            const bool porcentaje = c.startsWith("por", Qt::CaseInsensitive);
            fila[c] = porcentaje ? (importada ? "60.00" : "60") : (importada ? "1234.00" : "1234");
        }
        pruebas::InsertaFila(db, t->nombre, fila);
    }
    d->Refresh();
    arnes::Procesa();
    QStringList r;
    if (g->Filas() < 2) return {nombre + "." + g->objectName() + ": sin las filas sembradas"};
    for (int i = 0; i < g->Columnas(); ++i) {
        if (!numericas.contains(g->Columna(i).DataField(), Qt::CaseInsensitive)) continue;
        QStringList formas, textos;
        for (int f = 0; f < g->Filas(); ++f) {
            const QString forma = FormaDeNumero(g->TextoCelda(f, i));
            textos << g->TextoCelda(f, i).trimmed();
            if (!forma.isEmpty() && !formas.contains(forma)) formas << forma;
        }
        if (formas.size() > 1)
            r << nombre + "." + g->objectName() + "." + g->Columna(i).DataField() + ": " +
                     textos.join(" / ");
    }
    return r;
}

// An imported row reads as a saved one: every numeric column of every grid
// of the form and of the dialogs shows one number form.
TEST_F(Pantalla, UnaFormaDeNumeroPorColumna) {
    QStringList dobles;
    int grillas = 0;
    {
        auto f = Formulario();
        for (const declaracion::GrillaDiseno& gd : declaracion::GrillasFrmKXI()) {
            auto* g = f->Control<controles::GrillaDatos>(QString::fromLatin1(gd.grilla));
            if (!g) continue;
            const QStringList r = DosFormas(g, "FrmKXI", db());
            grillas += g->Filas() >= 2;
            dobles << r;
        }
    }
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v = Abre(fila.clave);
        for (controles::GrillaDatos* g : v->findChildren<controles::GrillaDatos*>()) {
            dobles << DosFormas(g, fila.clave, db());
            grillas += g->Filas() >= 2;
        }
        v->Descarga();
        esc.limpia();
    }
    EXPECT_GT(grillas, 10);
    EXPECT_TRUE(dobles.isEmpty()) << dobles.join("\n").toStdString();
}

// ---------------------------------------------------------------------------
// A dark desktop

// The contrast of a control's text with its background as drawn: the
// background is the commonest colour of the area its text goes in, the text
// the drawn colour that differs from it most.
double ContrasteDibujado(QWidget* w) {
    // drawn three times over, so that a glyph's stems reach their colour
    // through the font's smoothing
    constexpr int kEscala = 3;
    QImage img(w->size() * kEscala, QImage::Format_RGB32);
    img.setDevicePixelRatio(kEscala);
    img.fill(Qt::magenta);
    w->render(&img);
    QRect area = w->rect().adjusted(3, 3, -3, -3);
    if (auto* l = qobject_cast<ListaDesplegable*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(l);
        o.editable = false;
        area = l->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, l);
    }
    QHash<QRgb, int> cuenta;
    for (int y = area.top() * kEscala; y < (area.bottom() + 1) * kEscala; ++y)
        for (int x = area.left() * kEscala; x < (area.right() + 1) * kEscala; ++x)
            ++cuenta[img.pixel(x, y)];
    QRgb fondo = 0;
    int mas = -1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > mas) mas = it.value(), fondo = it.key();
    double mayor = 1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        mayor = std::max(mayor, controles::Contraste(QColor(fondo), QColor(it.key())));
    return mayor;
}

// Every box, list and coloured label of a window with a text, drawn as it
// stands, disabled and read-only, and selected: its text reads on its
// background (4.5:1) in each.
QStringList Ilegibles(QWidget* ventana, const QString& nombre) {
    QStringList r;
    const auto mide = [&](QWidget* w, const QString& estado) {
        const double c = ContrasteDibujado(w);
        if (c < 4.5)
            r << QStringLiteral("%1.%2 %3: %4")
                     .arg(nombre, w->objectName(), estado)
                     .arg(c, 0, 'f', 2);
    };
    for (CajaTexto* c : ventana->findChildren<CajaTexto*>()) {
        if (!c->isVisible() || c->width() < 20) continue;
        const QSignalBlocker quieta(c);
        const QString antes = c->text();
        const bool habilitada = c->isEnabled(), bloqueada = c->isReadOnly();
        c->QLineEdit::setText(c->inputMask().isEmpty() ? QStringLiteral("1,234,567")
                                                       : QStringLiteral("31/12/2018"));
        mide(c, "tal cual");
        c->setEnabled(!habilitada);
        mide(c, habilitada ? "deshabilitada" : "habilitada");
        c->setEnabled(habilitada);
        c->setReadOnly(!bloqueada);
        mide(c, "solo lectura");
        c->setReadOnly(bloqueada);
        const QPalette p = c->palette();
        const double marcada =
            controles::Contraste(p.color(QPalette::Active, QPalette::Highlight),
                                 p.color(QPalette::Active, QPalette::HighlightedText));
        if (marcada < 4.5) r << nombre + "." + c->objectName() + " seleccionada";
        c->QLineEdit::setText(antes);
    }
    for (ListaDesplegable* l : ventana->findChildren<ListaDesplegable*>()) {
        // an item with a text to read chosen
        int legible = l->isVisible() ? 0 : l->ListCount();
        while (legible < l->ListCount() &&
               ListaDesplegable::ParteVisible(l->List(legible)).trimmed().isEmpty())
            ++legible;
        if (legible == l->ListCount()) continue;
        const QSignalBlocker quieta(l);
        const int antes = l->currentIndex();
        const bool habilitada = l->isEnabled();
        if (ListaDesplegable::ParteVisible(l->currentText()).trimmed().isEmpty())
            l->setCurrentIndex(legible);
        mide(l, "tal cual");
        l->setEnabled(!habilitada);
        mide(l, habilitada ? "deshabilitada" : "habilitada");
        l->setEnabled(habilitada);
        l->setCurrentIndex(antes);
    }
    for (Etiqueta* e : ventana->findChildren<Etiqueta*>())
        if (e->isVisible() && e->autoFillBackground() && !e->text().trimmed().isEmpty())
            mide(e, "etiqueta");
    return r;
}

class Oscuro : public Pantalla {
protected:
    void SetUp() override {
        Pantalla::SetUp();
        clara_ = QApplication::palette();
        QApplication::setPalette(PaletaOscura());
    }
    void TearDown() override {
        QApplication::setPalette(clara_);
        Pantalla::TearDown();
    }
    QPalette clara_;
};

TEST_F(Oscuro, LasCajasSeLeenSobreSuFondo) {
    QStringList malas;
    {
        // every page of the form, a stored declaration of plan 1 (its boxes
        // open), walked as the user opens them (no page handler runs)
        declaracion::FrmKXI f;
        ASSERT_TRUE(CargaGuardada(f, "EMPRESA UNO SAC"));
        declaracion::prueba::RecorrePaginas(f, [&](QWidget* pagina, const QString& donde) {
            malas << Ilegibles(pagina, "FrmKXI " + donde);
        });
        EXPECT_EQ(f.txtValor[359].Text(), "1,234,567");
    }
    for (const char* clave : {"frmDetalleSocios", "frmNoDomic", "frmDetalleAlquileres",
                              "frmDetalleBalance", "frmVehIngresosNetos"}) {
        std::unique_ptr<controles::Ventana> v = Abre(QString::fromLatin1(clave));
        malas << Ilegibles(v.get(), QString::fromLatin1(clave));
        v->Descarga();
        esc.limpia();
    }
    EXPECT_TRUE(malas.isEmpty()) << malas.size() << " ilegibles:\n"
                                 << malas.join("\n").toStdString();
}

// An option's or check box's indicator as drawn in its window, three times
// over: the contrast a ring's worth of its pixels reach against the
// commonest colour just outside it, and its pixels.
struct Indicador {
    double contraste = 1;
    QImage imagen;
};
constexpr int kEscala = 3;
// The contrast the n-th most contrasting of the values reaches, n a line's
// worth of pixels across the indicator.
double Alcanza(std::vector<double> v, size_t n) {
    if (v.size() <= n) return 1;
    std::nth_element(v.begin(), v.begin() + long(n), v.end(), std::greater<>());
    return v[n];
}
Indicador MideIndicador(QAbstractButton* b) {
    QStyleOptionButton o;
    o.initFrom(b);
    const bool opcion = qobject_cast<QRadioButton*>(b) != nullptr;
    const QRect r = b->style()->subElementRect(
        opcion ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
    QWidget* v = b->window();
    const QRect area(b->mapTo(v, r.topLeft()) - QPoint(2, 2), r.size() + QSize(4, 4));
    QImage img(area.size() * kEscala, QImage::Format_RGB32);
    img.setDevicePixelRatio(kEscala);
    img.fill(Qt::magenta);
    v->render(&img, QPoint(), QRegion(area));
    const QRect dentro(QPoint(2, 2) * kEscala, r.size() * kEscala);
    QHash<QRgb, int> fuera;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!dentro.contains(x, y)) ++fuera[img.pixel(x, y)];
    QRgb fondo = 0;
    int mas = -1;
    for (auto it = fuera.cbegin(); it != fuera.cend(); ++it)
        if (it.value() > mas) mas = it.value(), fondo = it.key();
    const QImage imagen = img.copy(dentro);
    std::vector<double> contrastes;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            contrastes.push_back(controles::Contraste(QColor(fondo), QColor(imagen.pixel(x, y))));
    return {Alcanza(contrastes, size_t(imagen.width())), imagen};
}

// Every option and check box of a window, chosen and not, enabled and
// disabled: its indicator stands at 3:1 against what is behind it, and a
// chosen one's mark at 3:1 against the unchosen one's pixels there.
QStringList IndicadoresInvisibles(QWidget* ventana, const QString& nombre) {
    QStringList r;
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isCheckable() ||
            !(qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)))
            continue;
        // scrolled into view, as the user sees it
        for (QWidget* w = b->parentWidget(); w; w = w->parentWidget())
            if (auto* a = qobject_cast<QScrollArea*>(w)) a->ensureWidgetVisible(b);
        const QSignalBlocker quieto(b);
        const bool elegido = b->isChecked(), habilitado = b->isEnabled();
        for (const bool activo : {true, false}) {
            b->setEnabled(activo);
            QImage imagenes[2];
            for (const bool si : {false, true}) {
                b->setChecked(si);
                const Indicador i = MideIndicador(b);
                imagenes[si] = i.imagen;
                if (i.contraste < 3)
                    r << QStringLiteral("%1.%2 %3 %4: %5")
                             .arg(nombre, b->objectName(), si ? "elegido" : "sin elegir",
                                  activo ? "habilitado" : "deshabilitado")
                             .arg(i.contraste, 0, 'f', 2);
            }
            // the mark: where the chosen one differs from the unchosen one
            std::vector<double> diferencias;
            for (int y = 0; y < imagenes[0].height(); ++y)
                for (int x = 0; x < imagenes[0].width(); ++x)
                    diferencias.push_back(controles::Contraste(QColor(imagenes[0].pixel(x, y)),
                                                               QColor(imagenes[1].pixel(x, y))));
            const double marca = Alcanza(diferencias, size_t(imagenes[0].width()));
            if (marca < 3)
                r << QStringLiteral("%1.%2 %3: elegido como sin elegir %4")
                         .arg(nombre, b->objectName(), activo ? "habilitado" : "deshabilitado")
                         .arg(marca, 0, 'f', 2);
        }
        b->setChecked(elegido);
        b->setEnabled(habilitado);
    }
    return r;
}

// The identification's No/Si options and every other choice of the form's
// pages and of the dialogs, seen on a dark desktop.
TEST_F(Oscuro, LasOpcionesSeVenElegidasONo) {
    QStringList malas;
    int vistas = 0;
    {
        auto f = Formulario();
        declaracion::prueba::RecorrePaginas(*f, [&](QWidget* pagina, const QString& donde) {
            vistas += int(pagina->findChildren<QRadioButton*>().size());
            malas << IndicadoresInvisibles(pagina, "FrmKXI " + donde);
        });
    }
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v = Abre(fila.clave);
        malas << IndicadoresInvisibles(v.get(), fila.clave);
        v->Descarga();
        esc.limpia();
    }
    EXPECT_GT(vistas, 20);
    EXPECT_TRUE(malas.isEmpty()) << malas.size() << " invisibles:\n"
                                 << malas.mid(0, 40).join("\n").toStdString();
}

// The main window, last: its start leaves the program on a connection of
// its own.
using Principal = Pantalla;
TEST_F(Principal, SeAbreDentroDeLaPantalla) {
    estado::BaseDatos = nullptr;  // the window's start opens its own
    MDIFrm* principal = MDIFrm::Instancia();
    principal->MDIForm_Load();
    EXPECT_EQ(Fuera(principal, "MDIFrm "), "");
    delete MDIFrm::Existente();
    comunes::CierraBase();
}

}  // namespace
