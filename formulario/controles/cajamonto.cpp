/*
 * Turns a plain text box into one for whole amounts by hooking into two paths of its base class.
 * On the focus path, GotFocus and LostFocus lead to alEntrar and alSalir, which rewrite the text
 * between its edit and display forms as politica_ tells. On the key path, conPaso wraps KeyPress
 * while the base class handles the event, so a character meets the window's reaction first and
 * paso second. A double click sends an Enter through the same two steps without a key event.
 */
#include "formulario/controles/cajamonto.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QVariant>
#include <utility>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace controles {

namespace {

// The filter of a box whose window gives none.
const utilitario::Utilitario& utilidad() {
    static const utilitario::Utilitario u;
    return u;
}

// The text as a plain whole number without its sign; a text that is no
// number comes back as it is.
QString SinSigno(const QString& t) {
    const QString plano = texto::Format(QVariant(t), QStringLiteral("###############0"));
    if (!texto::EsNumerico(plano)) return t;
    return plano.startsWith(QLatin1Char('-')) ? plano.mid(1) : plano;
}

}  // namespace

CajaMonto::CajaMonto(QWidget* parent, const QString& nombre, Politica politica)
    : CajaTexto(parent, nombre) {
    setPolitica(std::move(politica));
    // Slots run in the order they were connected, so a focus reaction the window connects later
    // finds the text already reformatted.
    connect(this, &CajaTexto::GotFocus, this, &CajaMonto::alEntrar);
    connect(this, &CajaTexto::LostFocus, this, &CajaMonto::alSalir);
    connect(this, &CajaTexto::DblClick, this, &CajaMonto::dobleClic);
}

void CajaMonto::setPolitica(Politica p) {
    politica_ = std::move(p);
    // While the box has the focus the display limit must wait; alSalir sets it on leaving.
    if (!hasFocus() && politica_.largoVista > 0) setMaxLength(politica_.largoVista);
}

template <class Evento, class Base>
void CajaMonto::conPaso(Evento* e, Base base) {
    // A key that arrives while one is handled (a dialog the reaction opened)
    // already goes through the chain.
    if (enTecla_) return base(e);
    const auto propia = KeyPress;
    // CajaTexto calls KeyPress itself, so the step is slipped in there. The wrapper calls the copy
    // in propia, since calling the member would run the wrapper again.
    KeyPress = [this, propia](int& k) {
        if (propia) propia(k);
        if (k != 0) paso(k);
    };
    enTecla_ = true;
    QPointer<CajaMonto> yo(this);
    base(e);
    // A reaction may have destroyed the box; then no member may be touched, not even to restore
    // KeyPress.
    if (!yo) return;
    enTecla_ = false;
    KeyPress = propia;
}

void CajaMonto::keyPressEvent(QKeyEvent* e) {
    conPaso(e, [this](QKeyEvent* ev) { CajaTexto::keyPressEvent(ev); });
}

// With the wrapper in place KeyPress is not empty, so the base class filters composed text
// character by character even for a box with no reaction and no length limit.
void CajaMonto::inputMethodEvent(QInputMethodEvent* e) {
    conPaso(e, [this](QInputMethodEvent* ev) { CajaTexto::inputMethodEvent(ev); });
}

const char* const kAvisoSinCentimos = "Anotar los importes en soles sin considerar céntimos.";

namespace {

// One note at a time, in the tool-tip look. Unlike a tool tip it outlives
// the next keys, so the user reads it while typing on; it goes after a few
// seconds or when its box loses the focus or goes away.
class Aviso : public QLabel {
public:
    Aviso() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
        // AvisoSinCentimosVisible looks the note up by this name, so both strings must stay equal.
        setObjectName(QStringLiteral("AvisoSinCentimos"));
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(2);
        reloj_.setSingleShot(true);
        QObject::connect(&reloj_, &QTimer::timeout, this, &QWidget::hide);
    }
    void muestra(QWidget* caja, const QString& t) {
        if (caja_ != caja) {
            if (caja_) caja_->removeEventFilter(this);
            caja_ = caja;
            caja->installEventFilter(this);
        }
        setText(t);
        adjustSize();
        // beside the box; below it, ending with it, where the screen ends first
        QPoint p = caja->mapToGlobal(QPoint(caja->width() + 2, (caja->height() - height()) / 2));
        if (const QScreen* pantalla = caja->screen();
            pantalla && p.x() + width() > pantalla->availableGeometry().right())
            p = caja->mapToGlobal(QPoint(caja->width() - width(), caja->height() + 2));
        move(p);
        show();
        raise();
        reloj_.start(5000);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == caja_ && (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide)) hide();
        return false;
    }

private:
    QPointer<QWidget> caja_;
    QTimer reloj_;
};

}  // namespace

void AvisaSinCentimos(QWidget* caja, int tecla, int resultado) {
    if (resultado != 0 || (tecla != '.' && tecla != ',') || !caja) return;
    static QPointer<Aviso> aviso;
    if (!aviso) aviso = new Aviso;
    aviso->muestra(caja, QString::fromUtf8(kAvisoSinCentimos));
}

QWidget* AvisoSinCentimosVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AvisoSinCentimos") && w->isVisible()) return w;
    return nullptr;
}

void CajaMonto::paso(int& k) {
    // Enter is not used up here: it goes on to the filter, and only if it comes back as Enter does
    // CajaTexto run its own Enter handling too.
    if (k == vbKeyReturn) SiguienteCampo(this);
    if (politica_.signo && k == '-') {
        const QString t = Text();
        if (isReadOnly() || t.contains(QLatin1Char('-'))) {
            k = 0;
        } else if (!texto::Trim(t).isEmpty()) {
            // With "123" in the box, code sets "-123" and the key is dropped, or the sign would be
            // typed again at the caret. In an empty box k stays '-' and is typed normally.
            k = 0;
            setText(QLatin1Char('-') + t);
        }
        return;
    }
    const int tecla = k;
    k = Filtro ? Filtro(k) : utilidad().FiltraTecla(k, false, false, false);
    AvisaSinCentimos(this, tecla, k);
}

void CajaMonto::alEntrar() {
    if (politica_.largoEdicion > 0) setMaxLength(politica_.largoEdicion);
    if (politica_.mascaraEdicion.isEmpty() || Text().isEmpty()) return;
    const QString t = politica_.parentesis ? SinSigno(Text()) : Text();
    setText(texto::Format(QVariant(t), politica_.mascaraEdicion));
}

void CajaMonto::alSalir() {
    if (politica_.largoVista > 0) setMaxLength(politica_.largoVista);
    if (politica_.mascaraVista.isEmpty() || Text().isEmpty()) return;
    if (!politica_.parentesis) {
        setText(texto::Format(QVariant(Text()), politica_.mascaraVista));
        return;
    }
    // The sign goes before the mask adds the parentheses, so the amounts -1234 and 1234 look the
    // same once shown.
    const QString t = SinSigno(Text());
    if (texto::EsNumerico(t))
        setText(texto::Format(QVariant(t),
                              QLatin1Char('(') + politica_.mascaraVista + QLatin1Char(')')));
}

void CajaMonto::dobleClic() {
    if (!politica_.dobleClicEsEnter) return;
    int k = vbKeyReturn;
    if (KeyPress) KeyPress(k);
    // Outside a key event KeyPress holds the window's reaction alone, so paso has to be called
    // here.
    if (k != 0) paso(k);
    if (k == vbKeyReturn) EnterEnControl(this, EnterAvanza());
}

}  // namespace controles
