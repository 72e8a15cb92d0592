/*
 * Holds the state of the declaration's boxes (text, enabled, locked, colour, length) and reports
 * changes through hooks. The constructor seeds it from the box table, and the Caja handles reach a
 * state by its number through `estado`. Text changes go through `escribe`, which drops equal
 * texts, forgets the cached amounts, shows the new text and then calls Change; a reaction may
 * write other boxes, nesting further calls. The focus methods switch a box between its editing and
 * display forms by that same path, so reformatting alone can start a reaction.
 */
#include "formulario/declaracion/logica/casillas.h"

#include <QtGlobal>
#include <cmath>
#include <utility>

#include "comun/texto/montos.h"
#include "comun/texto/texto.h"

namespace declaracion {

namespace {

// Nested change reactions deeper than this are a runaway cascade.
constexpr int kProfundidadMaxima = 500;

// Linear searches over short literal lists; in EnRangos both ends count, so {105, 105} is the
// single box 105.
bool En(int n, std::initializer_list<int> lista) {
    for (int x : lista)
        if (x == n) return true;
    return false;
}

bool EnRangos(int n, std::initializer_list<std::pair<int, int>> rangos) {
    for (const auto& [a, b] : rangos)
        if (n >= a && n <= b) return true;
    return false;
}

// Parenthesised boxes on taking the focus: the amount as plain digits, an
// empty box stays empty (P1) or becomes "0" (P2).
bool GrupoP1(int n) {
    // Entering and leaving are grouped separately, and the groups do not match one to one: an
    // empty 131 stays empty on entering (P1) but becomes "(0)" on leaving (P4). Changing a box's
    // behaviour means looking at both pairs.
    return EnRangos(
        n, {{105, 105}, {108, 108}, {123, 126}, {128, 129}, {131, 131}, {134, 134}, {136, 136},
            {141, 141}, {143, 144}, {163, 163}, {303, 303}, {326, 326}, {328, 328}, {353, 353},
            {355, 355}, {367, 367}, {376, 376}, {383, 383}, {386, 387}, {417, 417}, {422, 422},
            {424, 424}, {462, 462}, {464, 464}, {467, 469}, {471, 472}, {478, 478}, {480, 480},
            {483, 483}, {485, 486}, {489, 490}, {493, 493}});
}
// 101, 107 and 111 are also in P3: left empty they would stay empty, but entering them has already
// put "0" there.
bool GrupoP2(int n) { return En(n, {101, 107, 111, 127, 130, 138, 279}); }
// Parenthesised boxes on losing the focus: an empty box stays empty (P3) or
// becomes "(0)" (P4).
bool GrupoP3(int n) {
    return EnRangos(
        n, {{101, 101}, {105, 105}, {107, 108}, {111, 111}, {123, 126}, {128, 129}, {134, 134},
            {136, 136}, {141, 141}, {143, 144}, {163, 163}, {303, 303}, {326, 326}, {328, 328},
            {353, 353}, {355, 355}, {367, 367}, {376, 376}, {383, 383}, {386, 387}, {417, 417},
            {422, 422}, {424, 424}, {462, 462}, {467, 469}, {471, 472}, {478, 478}, {480, 480},
            {483, 483}, {485, 486}, {489, 490}, {493, 493}});
}
bool GrupoP4(int n) { return En(n, {127, 130, 131, 138, 227, 279}); }

bool Blanco(const QString& t) { return texto::Trim(t).isEmpty(); }

QString Formato(const QString& t, const char* mascara) {
    return texto::Format(QVariant(t), QString::fromLatin1(mascara));
}

// The absolute amount read through `mascara`, as plain digits. A text that
// is not a number is left as it is.
QString DigitosAbsolutos(const QString& t, const char* mascara) {
    if (!texto::EsNumerico(t)) return t;
    return texto::NumeroATexto(std::fabs(texto::Monto(t, QString::fromLatin1(mascara))));
}

}  // namespace

// Several looks share a colour and differ in the lock alone, which BloqueadaDe gives: Gris is
// locked and GrisAbierta is not, both in the button colour. The two switches must be kept in step
// when a look is added.
ColorVB ColorDe(Aspecto a) {
    switch (a) {
        case Aspecto::Blanco:
            return texto::vbWhite;
        case Aspecto::Celeste:
        case Aspecto::CelesteBloqueada:
            return texto::vbCyan;
        case Aspecto::Gris:
        case Aspecto::GrisAbierta:
            return texto::vbButtonFace;
        case Aspecto::Barra:
        case Aspecto::BarraBloqueada:
            return texto::vbScrollBars;
        case Aspecto::Ventana:
            return texto::vbWindowBackground;
    }
    return texto::vbWhite;
}

bool BloqueadaDe(Aspecto a) {
    return a == Aspecto::CelesteBloqueada || a == Aspecto::Gris || a == Aspecto::BarraBloqueada;
}

const FilaCasilla* FilaDeCasilla(int numero) {
    for (const FilaCasilla& f : TablaCasillas())
        if (f.numero == numero) return &f;
    return nullptr;
}

// ------------------------------------------------------------------ handles

bool Casillas::Caja::Existe() const { return m_->Existe(n_); }
// A handle to a number without a box is harmless to use: reads give an empty text, false, white or
// 0, and writes do nothing apart from the one warning from `estado`.
QString Casillas::Caja::Text() const {
    const Estado* e = m_->estado(n_);
    return e ? e->texto : QString();
}
void Casillas::Caja::setText(const QString& t) const { m_->escribe(n_, t); }
bool Casillas::Caja::Enabled() const {
    const Estado* e = m_->estado(n_);
    return e && e->habilitada;
}
// Changes this one property and refreshes the look. It does not run Change and does not touch the
// lock or the colour, which are set on their own.
void Casillas::Caja::setEnabled(bool v) const {
    if (Estado* e = m_->estado(n_)) {
        e->habilitada = v;
        m_->aspecto(n_);
    }
}
bool Casillas::Caja::Locked() const {
    const Estado* e = m_->estado(n_);
    return e && e->bloqueada;
}
void Casillas::Caja::setLocked(bool v) const {
    if (Estado* e = m_->estado(n_)) {
        e->bloqueada = v;
        m_->aspecto(n_);
    }
}
ColorVB Casillas::Caja::BackColor() const {
    const Estado* e = m_->estado(n_);
    return e ? e->fondo : texto::vbWhite;
}
void Casillas::Caja::setBackColor(ColorVB c) const {
    if (Estado* e = m_->estado(n_)) {
        e->fondo = c;
        m_->aspecto(n_);
    }
}
int Casillas::Caja::MaxLength() const {
    const Estado* e = m_->estado(n_);
    return e ? e->largo : 0;
}
void Casillas::Caja::setMaxLength(int n) const {
    if (Estado* e = m_->estado(n_)) {
        // A negative length is kept as 0.
        e->largo = n < 0 ? 0 : n;
        m_->aspecto(n_);
    }
}
bool Casillas::Caja::AlineadaIzquierda() const {
    const Estado* e = m_->estado(n_);
    return e && e->izquierda;
}

// -------------------------------------------------------------------- model

Casillas::Casillas() {
    // Boxes start with an empty text; enabled comes from its own column of the table, while lock
    // and colour both derive from the look.
    for (const FilaCasilla& f : TablaCasillas()) {
        Estado e;
        e.habilitada = !f.deshabilitada;
        e.bloqueada = BloqueadaDe(f.aspecto);
        e.fondo = ColorDe(f.aspecto);
        e.largo = f.largo;
        e.izquierda = f.izquierda;
        cajas_[f.numero] = e;
    }
    // An index by number for quick access: one slot up to the highest number, null where no box
    // exists. It is filled after the map is complete and points into its nodes, which std::map
    // does not move; removing an entry would leave a dangling pointer.
    porNumero_.assign(cajas_.empty() ? 0 : static_cast<size_t>(cajas_.rbegin()->first) + 1,
                      nullptr);
    for (auto& [n, e] : cajas_)
        if (n >= 0) porNumero_[static_cast<size_t>(n)] = &e;
}

std::vector<int> Casillas::Numeros() const {
    std::vector<int> r;
    r.reserve(cajas_.size());
    for (const auto& [n, e] : cajas_) r.push_back(n);
    return r;
}

Casillas::Estado* Casillas::estado(int n) {
    if (Estado* e = const_cast<Estado*>(std::as_const(*this).estado(n))) return e;
    // `insert` reports true the first time a number is seen, so a missing box is warned about
    // once. The const overload gives null without a warning.
    if (avisadas_.insert(n).second) qWarning("txtValor(%d): no existe esa casilla", n);
    return nullptr;
}

const Casillas::Estado* Casillas::estado(int n) const {
    if (n >= 0 && static_cast<size_t>(n) < porNumero_.size()) return porNumero_[size_t(n)];
    auto it = cajas_.find(n);  // a negative number
    return it == cajas_.end() ? nullptr : &it->second;
}

void Casillas::escribe(int n, const QString& t) {
    Estado* e = estado(n);
    // Writing the same text is no change. This lets boxes that recalculate each other settle: once
    // a round yields equal texts, the cascade ends.
    if (!e || e->texto == t) return;
    const QString anterior = e->texto;
    e->texto = t;
    // Must come before the hooks, or a reaction reading this box's amount would get the one of the
    // previous text.
    e->montoListo = e->enteroListo = false;
    // The depth is noted before it rises: a write from outside is recorded with 0, one made by its
    // reaction with 1.
    if (rastro_) rastro_->push_back({n, anterior, t, profundidad_});
    if (MuestraTexto) MuestraTexto(n, t);
    // Lowers the depth again on leaving the scope, also when a reaction throws.
    struct Nivel {
        int& p;
        explicit Nivel(int& q) : p(q) { ++p; }
        ~Nivel() { --p; }
    } nivel(profundidad_);
    Q_ASSERT_X(profundidad_ < kProfundidadMaxima, "Casillas", "cascada de cambios sin fin");
    if (Change) Change(n);
}

void Casillas::aspecto(int n) {
    if (MuestraAspecto) MuestraAspecto(n);
}

// Opens the box but leaves its text alone, so a text emptied by Descasilla does not come back.
void Casillas::Habcasilla(int n) {
    const Caja c = txtValor[n];
    c.setEnabled(true);
    c.setBackColor(texto::RGB(255, 255, 255));
    c.setLocked(false);
}

void Casillas::Descasilla(int n) {
    const Caja c = txtValor[n];
    // Emptied first, so the reaction to the change runs while the box still has its earlier
    // enabled and lock state.
    c.setText(QString());
    c.setEnabled(false);
    c.setBackColor(texto::vbButtonFace);
    c.setLocked(true);
}

double Casillas::FormateaCasillaEntero(int n) const {
    const Estado* e = estado(n);
    if (!e) return texto::EnteroCasilla(QString());
    // Worked out on the first read after a text change and kept until `escribe` clears the flag.
    // Monto keeps its own value and flag, since the two conversions are separate.
    if (!e->enteroListo) {
        e->entero = texto::EnteroCasilla(e->texto);
        e->enteroListo = true;
    }
    return e->entero;
}

double Casillas::Monto(int n) const {
    const Estado* e = estado(n);
    if (!e) return texto::Monto(QString());
    if (!e->montoListo) {
        e->monto = texto::Monto(e->texto);
        e->montoListo = true;
    }
    return e->monto;
}

// The width allowed for the document number, taken from characters 68 and 69 of the chosen list
// item: "08" there gives 8. Without the hook the item is an empty text.
int Casillas::largoTipoDocRepLegal() const {
    const QString item = ItemTipoDocRepLegal ? ItemTipoDocRepLegal() : QString();
    return static_cast<int>(texto::Val(texto::Mid(item, 68, 2)));
}

void Casillas::txtValor_GotFocus(int n) {
    const Estado* e = estado(n);
    if (!e || e->bloqueada) return;
    const Caja c = txtValor[n];
    // The default limit, which the cases below replace. Codes such as 201 or 687 return with this
    // 12 and their text unchanged.
    c.setMaxLength(12);
    const QString t = c.Text();
    switch (n) {
        case 113:
            c.setMaxLength(17);
            c.setText(Formato(t, texto::MascaraEdicion));
            return;
        case 103:
            c.setMaxLength(15);
            c.setText(Formato(t, texto::MascaraEdicion));
            return;
        case 208:
            c.setMaxLength(11);
            c.setText(Formato(t, texto::MascaraDigitos11));
            return;
        case 228:
        case 238:
        case 275:
        case 276:
        case 277:
            c.setMaxLength(2);
            c.setText(Formato(t, texto::MascaraDosDigitos));
            return;
        case 137:
            c.setMaxLength(1);
            return;
        case 207:
            c.setMaxLength(8);
            return;
        case 224:
            c.setMaxLength(10);
            return;
        case 317:
            c.setMaxLength(20);
            return;
        case 226: {
            const int largo = largoTipoDocRepLegal();
            // With no width in the list item, 8 characters are allowed.
            c.setMaxLength(largo == 0 ? 8 : largo);
            return;
        }
        case 201:
        case 211:
        case 216:
        case 222:
        case 225:
        case 687:
            return;
        default:
            break;
    }
    if (GrupoP1(n)) {
        // For example 17 for box 105, 19 for 328 and 12 for 123.
        c.setMaxLength(En(n, {105, 108, 128}) ? 17 : En(n, {328, 383}) ? 19 : 12);
        if (!Blanco(t)) c.setText(DigitosAbsolutos(t, texto::MascaraDigitos16));
    } else if (GrupoP2(n)) {
        c.setText(Blanco(t) ? QStringLiteral("0") : DigitosAbsolutos(t, texto::MascaraDigitos12));
    } else {
        c.setText(Formato(t, texto::MascaraEdicion));
    }
}

// All four groups are needed: 464 appears in P1 alone and 227 in P4 alone.
bool Casillas::EnParentesis(int n) { return GrupoP1(n) || GrupoP2(n) || GrupoP3(n) || GrupoP4(n); }

void Casillas::txtValor_LostFocus(int n) {
    const Estado* e = estado(n);
    if (!e || e->bloqueada) return;
    const Caja c = txtValor[n];
    const QString t = c.Text();
    // Tested before the box numbers, so a disabled box takes the signed form whatever its group; a
    // disabled 208 does not get the digits mask.
    if (!e->habilitada) {
        c.setMaxLength(18);
        c.setText(Formato(t, texto::MascaraConSigno));
    } else if (n == 113) {
        // Box 113 is left to its hook; without one, its text is just trimmed below.
        if (PerdidaFoco113) PerdidaFoco113();
    } else if (n == 208) {
        c.setMaxLength(11);
        c.setText(Formato(t, texto::MascaraDigitos11));
    } else if (n == 207) {
        c.setMaxLength(8);
    } else if (n == 226) {
        c.setMaxLength(largoTipoDocRepLegal());
    } else if (En(n, {201, 211, 216, 222, 224, 225, 687})) {
        // Codes and free texts keep their form.
    } else if (GrupoP3(n)) {
        c.setMaxLength(En(n, {328, 383, 486}) ? 19 : 17);
        // P3 formats the text as it stands, whereas P4 below takes the absolute value first and
        // leaves a text that is not a number unchanged.
        if (!Blanco(t)) c.setText(Formato(t, texto::MascaraParentesis));
    } else if (GrupoP4(n)) {
        c.setMaxLength(17);
        if (Blanco(t))
            c.setText(QStringLiteral("(0)"));
        else if (texto::EsNumerico(t))
            c.setText(texto::Format(std::fabs(texto::Monto(t)),
                                    QString::fromLatin1(texto::MascaraParentesis)));
    } else {
        c.setMaxLength(17);
        c.setText(Formato(t, texto::MascaraDisplayLarga));
    }
    // Reads the text afresh, since the branches and the reactions they start may have changed it.
    // If there is nothing to trim, `escribe` ignores the write.
    c.setText(texto::Trim(c.Text()));
}

}  // namespace declaracion
