/*
 * Lets Qt widgets act like the controls of the older toolkit, translating between its colours,
 * flags, key codes, mouse buttons and twips and Qt's own. A colour value goes through AQColor,
 * then through a contrast search that moves a text or an indicator toward black or white, and ends
 * in a QPalette. A key press goes through CodigoAsciiDe and the caller's KeyPress, and Enter ends
 * in the default button or in a queued Tab. The colour cache, the pending-move flag and the beep
 * count outlive a call and have no locks, so calls belong on the GUI thread.
 */
#include "formulario/controles/vb.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace controles {

// A plain RGB value gives the same colour in every group; only system colours follow `g`, except
// grey text, which is read from the Disabled group whatever the caller asks. Numbers without a
// case show as the Window colour.
QColor AQColor(ColorVB c, QPalette::ColorGroup g) {
    if (!EsColorSistema(c)) return QColor(texto::Rojo(c), texto::Verde(c), texto::Azul(c));
    const QPalette p = QApplication::palette();
    switch (texto::NumeroColorSistema(c)) {
        case 0:
            return p.color(g, QPalette::Midlight);  // scroll bars
        case 5:
            return p.color(g, QPalette::Base);  // window background
        case 8:
            return p.color(g, QPalette::Text);  // window text
        case 15:
            return p.color(g, QPalette::Button);  // button face
        case 16:
            return p.color(g, QPalette::Mid);  // button shadow
        case 17:
            return p.color(QPalette::Disabled, QPalette::Text);  // grey text
        case 18:
            return p.color(g, QPalette::ButtonText);  // button text
        case 13:
            return p.color(g, QPalette::Highlight);
        case 14:
            return p.color(g, QPalette::HighlightedText);
        case 4:
            return p.color(g, QPalette::Window);  // menu bar
        default:
            return p.color(g, QPalette::Window);
    }
}

namespace {

// Relative luminance as WCAG defines it, 0 for black to 1 for white: each channel is made linear
// before weighting, so grey 128 gives about 0.22, not 0.5.
double Luminancia(const QColor& c) {
    const auto canal = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// Straight RGB blend: t = 0 gives `a`, t = 1 gives `b`. The alpha of both is dropped and the
// result is opaque.
QColor Mezcla(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// What a text keeps at least over its background: the readable 4.5:1 with a
// margin for the style's shading of a button face and the glyphs' smoothing.
constexpr double kLegible = 7.0;
// Kept below kLegible so that a text which only just reaches 7.0 still has some room to be dimmed.
constexpr double kApagada = 6.5;

}  // namespace

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero and sets
// the top of the scale: 1.05 / 0.05 = 21.
double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Moves in tenths and stops at the first blend that reaches kLegible, so the text keeps as much of
// its own hue as it can. On a middle background no colour gets there: on grey 128 black reaches
// about 5.3 and white about 3.9, so black is returned although it is under 7.
QColor LetraLegible(const QColor& fondo, const QColor& letra) {
    if (Contraste(fondo, letra) >= kLegible) return letra;
    const QColor extremo = Contraste(fondo, Qt::black) >= Contraste(fondo, Qt::white)
                               ? QColor(Qt::black)
                               : QColor(Qt::white);
    for (int paso = 1; paso < 10; ++paso) {
        const QColor c = Mezcla(letra, extremo, paso / 10.0);
        if (Contraste(fondo, c) >= kLegible) return c;
    }
    return extremo;
}

// Tries the strongest dimming first, half way to the background, and eases off by tenths. Black on
// white fails at 50% (about 4.0) and 40% (about 5.7) and settles at 30% (about 8.5). When even 10%
// costs too much the text comes back undimmed.
QColor LetraApagada(const QColor& fondo, const QColor& letra) {
    for (int paso = 5; paso > 0; --paso) {
        const QColor c = Mezcla(letra, fondo, paso / 10.0);
        if (Contraste(fondo, c) >= kApagada) return c;
    }
    return letra;
}

namespace {

// A form paints hundreds of controls in a few pairs of colours: each pair's
// readable text is worked out once (the contrast search takes dozens of
// powers), keyed by both colours at their full precision (RGB ones, which
// the palette and the system values are; any other is worked out each time).
// A colour held as RGB: converting it to RGB gives the same colour.
bool EnRgb(const QColor& c) { return c.isValid() && c == c.toRgb(); }

// The rule is a template argument, so each rule gets its own static table and the same pair can
// hold a different answer under each. A rule used here must depend on its two colours alone, or a
// remembered answer would go stale.
template <QColor (*Regla)(const QColor&, const QColor&)>
QColor Recordada(const QColor& fondo, const QColor& letra) {
    if (!EnRgb(fondo) || !EnRgb(letra)) return Regla(fondo, letra);
    struct Dispersion {
        size_t operator()(const std::pair<quint64, quint64>& k) const {
            // Multiplying one half first keeps (a, b) and (b, a) apart; a bare XOR would also send
            // every pair of equal colours to 0.
            return std::hash<quint64>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    static std::unordered_map<std::pair<quint64, quint64>, QColor, Dispersion> hechas;
    const std::pair<quint64, quint64> clave{quint64(fondo.rgba64()), quint64(letra.rgba64())};
    if (const auto it = hechas.find(clave); it != hechas.end()) return it->second;
    // Bounds the memory by dropping the whole table; the entries are only results and are worked
    // out again when next needed.
    if (hechas.size() >= 4096) hechas.clear();
    const QColor c = Regla(fondo, letra);
    hechas.emplace(clave, c);
    return c;
}

}  // namespace

// Roles outside the given pairs and the selection keep what the widget had. Colours are read from
// the application palette, not from the widget's, so painting again starts from the desktop's
// colours and does not pile up earlier adjustments.
void PintaColores(QWidget* w, std::initializer_list<ParColores> pares) {
    QPalette p = w->palette();
    const QPalette app = QApplication::palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const ParColores& par : pares) {
            // The disabled text starts from the Active colour because LetraApagada does the
            // dimming; starting from the palette's disabled grey would dim it twice.
            const QColor fondo = AQColor(par.fondo, g);
            // the enabled text, dimmed when disabled
            const QColor letra = Recordada<LetraLegible>(
                fondo, AQColor(par.letra, g == QPalette::Disabled ? QPalette::Active : g));
            p.setColor(g, par.rolFondo, fondo);
            p.setColor(g, par.rolLetra,
                       g == QPalette::Disabled ? Recordada<LetraApagada>(fondo, letra) : letra);
        }
        const QColor marca = app.color(g, QPalette::Highlight);
        p.setColor(g, QPalette::Highlight, marca);
        p.setColor(g, QPalette::HighlightedText,
                   Recordada<LetraLegible>(marca, app.color(g, QPalette::HighlightedText)));
    }
    w->setPalette(p);
}

namespace {

// What an indicator keeps over its background: the 3:1 asked of a
// control's non-text parts, with a margin for the antialiased ring.
constexpr double kIndicador = 3.5;

// The two contrasts meet at a luminance of about 0.18: lighter backgrounds get black, darker ones
// white, and a tie goes to black.
QColor ExtremoLegible(const QColor& fondo) {
    return Contraste(fondo, Qt::black) >= Contraste(fondo, Qt::white) ? QColor(Qt::black)
                                                                      : QColor(Qt::white);
}

// `desde` taken toward the extreme that reads on `fondo` until `lee`.
template <typename Lee>
QColor HaciaElExtremo(const QColor& fondo, const QColor& desde, Lee lee) {
    const QColor extremo = ExtremoLegible(fondo);
    // Step 0 tries `desde` itself, so a colour that already passes is returned unchanged, and step
    // 10 is the extreme.
    for (int paso = 0; paso <= 10; ++paso) {
        const QColor c = Mezcla(desde, extremo, paso / 10.0);
        if (lee(c)) return c;
    }
    return extremo;
}

// The Window colour whose shades (the ring of a check box and of an option)
// stand on `fondo`.
QColor AnilloLegible(const QColor& fondo, const QColor& ventana) {
    return HaciaElExtremo(fondo, ventana, [&](const QColor& c) {
        // darker(128) and darker(160) divide the brightness by 1.28 and 1.6. Both shades must
        // stand out, so the weaker contrast decides.
        return std::min(Contraste(fondo, c.darker(128)), Contraste(fondo, c.darker(160))) >=
               kIndicador;
    });
}

// The Highlight colour whose shade (the ring of an indicator focused by the
// keyboard, as the style draws it) stands on `fondo`.
QColor FocoLegible(const QColor& fondo, const QColor& marca) {
    return HaciaElExtremo(fondo, marca, [&](const QColor& c) {
        QColor anillo = c.darker(125);
        // A bright ring is brought to lightness 160 before it is measured: a highlight of value
        // 255 darkens to 204, which is over the limit.
        if (anillo.value() > 160) anillo.setHsl(anillo.hue(), anillo.saturation(), 160);
        return Contraste(fondo, anillo) >= kIndicador;
    });
}

// Here the colour itself is measured, not a shade of it, because the fill is drawn in Base as it
// is.
QColor RellenoLegible(const QColor& fondo, const QColor& base) {
    return HaciaElExtremo(fondo, base,
                          [&](const QColor& c) { return Contraste(fondo, c) >= kIndicador; });
}

}  // namespace

namespace {

// Event filter that draws the focused frame. It is a child of the area it watches, so it is
// deleted with it and `a_` needs no guard.
class FocoEnMarco : public QObject {
public:
    explicit FocoEnMarco(QAbstractScrollArea* a) : QObject(a), a_(a) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != a_) return false;
        // A focus change alone need not repaint the frame. update() only queues the paint, so by
        // the time it runs hasFocus() already tells the new state.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) a_->update();
        // While the area has the focus its paint is run from here by calling event() directly;
        // sending the event again would come back into this filter. The cast is needed because
        // event() is public only in QObject.
        if (e->type() != QEvent::Paint || !a_->hasFocus()) return false;
        // the area's own frame first, the focused one over it
        static_cast<QObject*>(a_)->event(e);
        QPainter p(a_);
        QStyleOptionFrame marco;
        marco.initFrom(a_);
        marco.rect = a_->rect();
        marco.lineWidth = a_->frameWidth();
        marco.state |= QStyle::State_HasFocus | QStyle::State_Sunken;
        a_->style()->drawPrimitive(QStyle::PE_FrameLineEdit, &marco, &p, a_);
        // Stops the normal delivery, which would paint the plain frame again over the focused one.
        return true;
    }

private:
    QAbstractScrollArea* a_;
};

}  // namespace

void MarcoDeFoco(QAbstractScrollArea* area) { area->installEventFilter(new FocoEnMarco(area)); }

// Works on a copy and leaves the widget's own palette alone; the caller draws with the result. A
// control that fills its own back, or has no parent, is measured against its own Window colour,
// any other against its parent's.
QPalette PaletaIndicador(const QWidget* w) {
    QPalette p = w->palette();
    const bool propio = w->autoFillBackground() || !w->parentWidget();
    // With `propio` this refers to `p` itself, not to a copy, while the loop below changes `p`. It
    // holds because that branch never sets Window, the one role read through `detras`.
    const QPalette& detras = propio ? p : w->parentWidget()->palette();
    const QPalette app = QApplication::palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor fondo = detras.color(g, QPalette::Window);
        QColor relleno = p.color(g, QPalette::Base);
        if (propio)
            relleno = Recordada<RellenoLegible>(fondo, relleno);
        else
            p.setColor(g, QPalette::Window,
                       Recordada<AnilloLegible>(fondo, p.color(g, QPalette::Window)));
        p.setColor(g, QPalette::Base, relleno);
        p.setColor(g, QPalette::Highlight,
                   Recordada<FocoLegible>(fondo, p.color(g, QPalette::Highlight)));
        // The mark is measured against the fill just chosen, so it must come after it. It starts
        // from the active text in every group and is dimmed afterwards for the disabled one.
        const QColor marca =
            Recordada<LetraLegible>(relleno, app.color(QPalette::Active, QPalette::Text));
        p.setColor(g, QPalette::Text,
                   g == QPalette::Disabled ? Recordada<LetraApagada>(relleno, marca) : marca);
    }
    return p;
}

void PintaFondo(QWidget* w, ColorVB c, ColorVB letra) {
    // Must follow `c` on each call, since PaletaIndicador reads this flag to decide which
    // background lies behind the indicator.
    w->setAutoFillBackground(c != vbButtonFace);
    if (c != vbButtonFace || letra != vbButtonText) {
        PintaColores(w, {{QPalette::Window, QPalette::WindowText, c, letra}});
        return;
    }
    // the container's own colours show through, and its text
    QPalette p = w->palette();
    // The resolve mask has one bit per group and role, marking the colours set on the widget
    // itself. Clearing the bits of Window and WindowText makes setPalette take both from the
    // parent again, which undoes an earlier PintaFondo; other roles set on the widget stay.
    auto mascara = p.resolveMask();
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (auto r : {QPalette::Window, QPalette::WindowText})
            mascara &= ~(QPalette::ResolveMask(1) << (g * QPalette::NColorRoles + r));
    p.setResolveMask(mascara);
    w->setPalette(p);
}

// Qt sets WA_ForceDisabled only when the widget itself was disabled, not when a container was,
// while isEnabled() mixes both.
bool HabilitadoPropio(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// A child that was never shown or hidden by a call counts as visible, as it will appear with its
// parent; only an explicit hide makes it False. A window starts hidden until shown, so its real
// state is used.
bool VisiblePropio(const QWidget* w) {
    if (w->isWindow()) return w->isVisible();
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
             w->testAttribute(Qt::WA_WState_Hidden));
}

bool HabilitadoEfectivo(const QWidget* w) { return w->isEnabled(); }

// Walks the own flags up to the window, which is left out. isVisible() would say False for
// everything while the window itself is not yet shown.
bool VisibleEfectivo(const QWidget* w) {
    if (w->isWindow()) return w->isVisible();
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!VisiblePropio(p)) return false;
    return true;
}

QString NombreElemento(const QString& arreglo, int indice) {
    return arreglo + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')');
}

// For "txtValor(12)" the parenthesis is at 8 and the length is 12, so 12 - 8 - 2 = 2 characters
// are read. A name that begins with the parenthesis, or holds no number inside, counts as plain.
int IndiceDeNombre(const QString& nombre) {
    if (!nombre.endsWith(QLatin1Char(')'))) return -1;
    int a = nombre.lastIndexOf(QLatin1Char('('));
    if (a <= 0) return -1;
    bool ok = false;
    int i = nombre.mid(a + 1, nombre.size() - a - 2).toInt(&ok);
    return ok ? i : -1;
}

// Any negative result counts as plain here, so "x(-5)" is returned whole.
QString ArregloDeNombre(const QString& nombre) {
    if (IndiceDeNombre(nombre) < 0) return nombre;
    return nombre.left(nombre.lastIndexOf(QLatin1Char('(')));
}

int CodigoTeclaDe(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same numbers
    // Digits of the keypad have codes of their own, 96 to 105: keypad 7 gives 103, the upper row's
    // 7 gives 55.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e->modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return vbKeyBack;
        // Qt reports Shift+Tab as Key_Backtab; it is the same key here, and the Shift shows only
        // in EstadoShiftDe.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Shift:
            return vbKeyShift;
        case Qt::Key_Control:
            return vbKeyControl;
        case Qt::Key_Alt:
            return vbKeyMenu;
        case Qt::Key_Escape:
            return vbKeyEscape;
        case Qt::Key_Space:
            return vbKeySpace;
        case Qt::Key_PageUp:
            return vbKeyPageUp;
        case Qt::Key_PageDown:
            return vbKeyPageDown;
        case Qt::Key_End:
            return vbKeyEnd;
        case Qt::Key_Home:
            return vbKeyHome;
        case Qt::Key_Left:
            return vbKeyLeft;
        case Qt::Key_Up:
            return vbKeyUp;
        case Qt::Key_Right:
            return vbKeyRight;
        case Qt::Key_Down:
            return vbKeyDown;
        case Qt::Key_Insert:
            return vbKeyInsert;
        case Qt::Key_Delete:
            return vbKeyDelete;
        case Qt::Key_Menu:
            return vbKeyApps;
        case Qt::Key_Semicolon:
            return 186;
        case Qt::Key_Equal:
            return 187;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_Minus:
            return (e->modifiers() & Qt::KeypadModifier) ? 109 : 189;
        case Qt::Key_Period:
            return (e->modifiers() & Qt::KeypadModifier) ? 110 : 190;
        case Qt::Key_Slash:
            return (e->modifiers() & Qt::KeypadModifier) ? 111 : 191;
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        default:
            return 0;
    }
}

int EstadoShiftDe(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

// The modifiers are tested first, so Alt with any key gives 0 and Ctrl gives a code only with a
// letter: Ctrl+C is 3, while Ctrl+Enter is 0 and does not act as Enter.
int CodigoAsciiDe(const QKeyEvent* e) {
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::AltModifier) return 0;
    if (m & Qt::ControlModifier) return (k >= Qt::Key_A && k <= Qt::Key_Z) ? k - Qt::Key_A + 1 : 0;
    switch (k) {
        case Qt::Key_Backspace:
            return vbKeyBack;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Escape:
            return vbKeyEscape;
        // Tab is no character, so TeclaDeControl returns False for it and it stays free to move
        // the focus.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0;
        default:
            break;
    }
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const QChar c = t.at(0);
    // Only the first UTF-16 unit counts. Control characters, and characters outside the basic
    // plane, whose first unit is a surrogate, give 0.
    return c.isPrint() ? int(c.unicode()) : 0;
}

int BotonRatonDe(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

int BotonesRatonDe(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= 1;
    if (b & Qt::RightButton) r |= 2;
    if (b & Qt::MiddleButton) r |= 4;
    return r;
}

bool EsFocoEntreControles(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// Rounds to the nearest pixel, so a round trip is not exact: at 96 DPI a pixel is 15 twips, 100
// twips become 7 pixels, and 7 pixels become 105 twips.
int TwipsAPixeles(int twips, double ppp) { return int(std::lround(twips * ppp / 1440.0)); }
int PixelesATwips(int pixeles, double ppp) { return int(std::lround(pixeles * 1440.0 / ppp)); }

double PuntosPorPulgada() {
    QScreen* s = QGuiApplication::primaryScreen();
    double d = s ? s->logicalDotsPerInch() : 0.0;
    return d > 0 ? d : 96.0;
}

int TwipsAPixeles(int twips) { return TwipsAPixeles(twips, PuntosPorPulgada()); }
int PixelesATwips(int pixeles) { return PixelesATwips(pixeles, PuntosPorPulgada()); }

// Position and size are rounded apart, so edges can differ by a pixel: at 96 DPI a left and a
// width of 100 twips end at 7 + 7 = 14, while a control placed at 200 starts at 13.
void MueveTwips(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
    w->setGeometry(TwipsAPixeles(izquierda), TwipsAPixeles(arriba), TwipsAPixeles(ancho),
                   TwipsAPixeles(alto));
}

// Any reaction, user input included, may run inside this call, so a caller must expect its widgets
// and their state to have changed on return.
void DoEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void SiguienteCampo(QWidget* desde) {
    // One move per keystroke: Enter's own move and an EnviaTab of the same
    // reaction are one Tab, not two.
    static bool pendiente = false;
    if (pendiente) return;
    pendiente = true;
    // Held weakly because the reaction still running may destroy the widget before the timer
    // fires.
    QPointer<QWidget> origen = desde ? desde : QApplication::focusWidget();
    QTimer::singleShot(0, qApp, [origen] {
        // Cleared before the Tab is sent, so that a reaction to this move can ask for the next
        // one.
        pendiente = false;
        // Asks the window again instead of using `origen`: if the reaction moved the focus
        // meanwhile, the Tab leaves from the new place. With `origen` gone the application's focus
        // is used, and with no focus at all nothing moves.
        QWidget* f = origen ? origen->window()->focusWidget() : QApplication::focusWidget();
        if (!f) f = origen;
        if (!f) return;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(f, &tab);
    });
}

// KeyPress gets the code by reference. Setting it to 0 uses the key up; changing 13 to another
// code keeps Enter from acting. Keys other than Enter return False even when accepted, so the
// caller still handles them. An empty KeyPress is skipped.
bool TeclaDeControl(QWidget* w, QKeyEvent* e, const std::function<void(int&)>& KeyPress,
                    bool enterAvanza) {
    int k = CodigoAsciiDe(e);
    if (k != 0 && KeyPress) {
        KeyPress(k);
        if (k == 0) {
            e->accept();
            return true;
        }
    }
    if (k != vbKeyReturn) return false;
    e->accept();
    EnterEnControl(w, enterAvanza);
    return true;
}

namespace {
// Nothing sets it back to zero, so a test compares a reading from before with one from after.
int pitidos = 0;
}  // namespace

void Pita() {
    ++pitidos;
    QApplication::beep();
}

int Pitidos() { return pitidos; }

// The default button wins over moving on, and click() runs its reaction before this returns.
void EnterEnControl(QWidget* w, bool enterAvanza) {
    if (QPushButton* b = BotonPorDefecto(w))
        b->click();
    else if (enterAvanza)
        SiguienteCampo(w);
}

QPushButton* BotonPorDefecto(const QWidget* w) {
    if (!w) return nullptr;
    const QWidget* v = w->window();
    // The search also reaches buttons of dialogs that are children of this window, hence the check
    // of window(). isVisibleTo() leaves out buttons in hidden containers yet works before the
    // window is shown.
    for (QPushButton* b : v->findChildren<QPushButton*>())
        if (b->isDefault() && b->isEnabled() && b->isVisibleTo(const_cast<QWidget*>(v)) &&
            b->window() == v)
            return b;
    return nullptr;
}

}  // namespace controles
