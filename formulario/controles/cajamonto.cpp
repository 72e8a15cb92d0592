#include "formulario/controles/cajamonto.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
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
    connect(this, &CajaTexto::GotFocus, this, &CajaMonto::alEntrar);
    connect(this, &CajaTexto::LostFocus, this, &CajaMonto::alSalir);
    connect(this, &CajaTexto::DblClick, this, &CajaMonto::dobleClic);
}

void CajaMonto::setPolitica(Politica p) {
    politica_ = std::move(p);
    if (!hasFocus() && politica_.largoVista > 0) setMaxLength(politica_.largoVista);
}

template <class Evento, class Base>
void CajaMonto::conPaso(Evento* e, Base base) {
    // A key that arrives while one is handled (a dialog the reaction opened)
    // already goes through the chain.
    if (enTecla_) return base(e);
    const auto propia = KeyPress;
    KeyPress = [this, propia](int& k) {
        if (propia) propia(k);
        if (k != 0) paso(k);
    };
    enTecla_ = true;
    QPointer<CajaMonto> yo(this);
    base(e);
    if (!yo) return;
    enTecla_ = false;
    KeyPress = propia;
}

void CajaMonto::keyPressEvent(QKeyEvent* e) {
    conPaso(e, [this](QKeyEvent* ev) { CajaTexto::keyPressEvent(ev); });
}

void CajaMonto::inputMethodEvent(QInputMethodEvent* e) {
    conPaso(e, [this](QInputMethodEvent* ev) { CajaTexto::inputMethodEvent(ev); });
}

void CajaMonto::paso(int& k) {
    if (k == vbKeyReturn) SiguienteCampo(this);
    if (politica_.signo && k == '-') {
        const QString t = Text();
        if (isReadOnly() || t.contains(QLatin1Char('-'))) {
            k = 0;
        } else if (!texto::Trim(t).isEmpty()) {
            k = 0;
            setText(QLatin1Char('-') + t);
        }
        return;
    }
    k = Filtro ? Filtro(k) : utilidad().FiltraTecla(k, false, false, false);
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
    const QString t = SinSigno(Text());
    if (texto::EsNumerico(t))
        setText(texto::Format(QVariant(t),
                              QLatin1Char('(') + politica_.mascaraVista + QLatin1Char(')')));
}

void CajaMonto::dobleClic() {
    if (!politica_.dobleClicEsEnter) return;
    int k = vbKeyReturn;
    if (KeyPress) KeyPress(k);
    if (k != 0) paso(k);
    if (k == vbKeyReturn) EnterEnControl(this, EnterAvanza());
}

}  // namespace controles
