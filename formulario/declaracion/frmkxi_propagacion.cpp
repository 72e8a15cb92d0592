// The change dispatcher of the boxes: one table of rows, each a set of boxes
// with its ordered steps, and the rules the rows name. Every write of a box
// runs its row at once, nested inside the write; the cascade ends only
// because a write of the same text raises nothing.
#include <QCoreApplication>
#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "comun/mensajes/mensajes.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/motor.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using namespace motor;

namespace {

// One step of a row: a procedure with its argument, a rule, or a marker.
struct Paso {
    enum Clase { Llamada, SiNoCargando, SoloCasilla };
    Clase clase;
    const char* nombre;
    void (*accion)(FrmKXI&, int box);
    int casilla = 0;  // SoloCasilla: the next step runs only for this box
};

struct FilaCambio {
    std::vector<std::pair<int, int>> rangos;  // inclusive
    int plan;                                 // 0 any, 1 or 2: only with that plan option
    std::vector<Paso> pasos;
};

#define LLAMA(expr)                                    \
    Paso {                                             \
        Paso::Llamada, #expr, [](FrmKXI& f, int box) { \
            (void)box;                                 \
            f.expr;                                    \
        }                                              \
    }
constexpr Paso kSiNoCargando{Paso::SiNoCargando, "if not loading", nullptr};
Paso Solo(int n) { return Paso{Paso::SoloCasilla, "only", nullptr, n}; }

int Pareja(int box) {
    static const std::array<std::pair<int, int>, 5> pares{
        {{352, 353}, {354, 355}, {416, 417}, {421, 422}, {423, 424}}};
    for (const auto& [a, b] : pares) {
        if (box == a) return b;
        if (box == b) return a;
    }
    return 0;
}

const std::vector<FilaCambio>& Filas() {
    static const std::vector<FilaCambio> filas{
        {{{100, 101}, {103, 103}, {105, 105}},
         0,
         {LLAMA(Calcular103105("103")), LLAMA(Calcular103105("105")), LLAMA(Calcular106y107()),
          LLAMA(Calcular108("108")), LLAMA(Calcular110y111())}},
        {{{106, 108}},
         0,
         {LLAMA(Calcular108("108")), LLAMA(Calcular110y111()), LLAMA(Calcular108("108")),
          LLAMA(ReglaArrastre())}},
        {{{110, 110}}, 0, {LLAMA(Calcular113())}},
        {{{113, 113}},
         0,
         {kSiNoCargando, LLAMA(Calcular504()), LLAMA(Calcular506()), LLAMA(Calcular505_138y139()),
          LLAMA(Calcular146())}},
        {{{120, 120}}, 0, {LLAMA(Calcular110y111())}},
        {{{123, 123}, {125, 125}, {134, 134}, {136, 136}},
         0,
         {LLAMA(Calcular504()), LLAMA(Calcular506())}},
        {{{126, 126}}, 0, {LLAMA(Calcular126(126)), LLAMA(Calcular504()), LLAMA(Calcular506())}},
        {{{124, 124}, {127, 127}, {129, 129}},
         0,
         {LLAMA(Calcular506()), kSiNoCargando, LLAMA(Calcular505_138y139()), LLAMA(Calcular146())}},
        {{{128, 128}},
         0,
         {LLAMA(Calcular128(128)), LLAMA(Calcular506()), kSiNoCargando,
          LLAMA(Calcular505_138y139()), LLAMA(Calcular146())}},
        {{{130, 130}},
         0,
         {LLAMA(Calcular130(130)), LLAMA(Calcular506()), kSiNoCargando,
          LLAMA(Calcular505_138y139()), LLAMA(Calcular146())}},
        {{{131, 131}, {140, 142}, {144, 145}, {504, 504}}, 0, {LLAMA(ReglaCreditos(box))}},
        {{{137, 137}}, 0, {LLAMA(ReglaSaldoFavor())}},
        {{{138, 139}, {505, 505}}, 0, {LLAMA(Calcular146())}},
        {{{143, 143}, {161, 161}, {163, 164}, {565, 565}}, 0, {LLAMA(Calcular165())}},
        {{{155, 155}}, 0, {LLAMA(Calcular157()), LLAMA(Calcular158())}},
        {{{156, 156}}, 0, {LLAMA(Calcular157())}},
        {{{157, 158}}, 0, {LLAMA(Calcular159())}},
        {{{159, 159}}, 0, {LLAMA(Calcular160())}},
        {{{160, 160}}, 0, {LLAMA(Calcular161())}},
        {{{180, 181}}, 0, {LLAMA(ReglaFormaPago())}},
        {{{208, 208}, {226, 226}}, 0, {LLAMA(ReglaRuc(box))}},
        {{{300, 308}, {310, 311}, {313, 317}, {325, 329}},
         1,
         {LLAMA(Calcular330()), LLAMA(Calcular317417("317")), LLAMA(Calcular328428("328")),
          Solo(303), LLAMA(ReglaParentesis(box))}},
        {{{331, 333}, {335, 341}},
         1,
         {LLAMA(Calcular342()), LLAMA(Calcular356()), LLAMA(Calcular358())}},
        {{{344, 350}}, 1, {LLAMA(Calcular356()), LLAMA(Calcular358())}},
        {{{352, 355}},
         1,
         {LLAMA(pTemCasillas(box, Pareja(box))), LLAMA(Calcular356()), LLAMA(Calcular358())}},
        {{{359, 389}},
         2,
         {LLAMA(Calcular390()), LLAMA(Calcular317417("380")), LLAMA(Calcular317417("381")),
          LLAMA(Calcular317417("382")), LLAMA(Calcular328428("383")), Solo(367),
          LLAMA(ReglaParentesis(box))}},
        {{{401, 411}}, 2, {LLAMA(Calcular412()), LLAMA(Calcular425()), LLAMA(Calcular426())}},
        {{{414, 415}, {418, 420}}, 2, {LLAMA(Calcular425()), LLAMA(Calcular426())}},
        {{{416, 417}, {421, 424}},
         2,
         {LLAMA(pTemCasillas(box, Pareja(box))), LLAMA(Calcular425()), LLAMA(Calcular426())}},
        {{{461, 462}}, 0, {LLAMA(Calcular463())}},
        {{{463, 464}}, 0, {LLAMA(Calcular466y467()), LLAMA(ReglaBalanceComprobacion())}},
        {{{466, 469}}, 0, {LLAMA(Calcular470y471())}},
        {{{470, 472}, {476, 478}, {480, 480}}, 0, {LLAMA(Calcular484y485())}},
        {{{473, 473}, {475, 475}},
         0,
         {LLAMA(Calcular484y485()), LLAMA(ReglaBalanceComprobacion())}},
        {{{481, 481}, {483, 483}}, 0, {LLAMA(ReglaRei(box))}},
        {{{484, 486}}, 0, {LLAMA(Calcular487y489())}},
        {{{487, 487}, {489, 490}}, 0, {LLAMA(Calcular492y493())}},
        {{{506, 506}}, 0, {LLAMA(Regla279())}},
    };
    return filas;
}

#undef LLAMA

// The row of every box number, found once.
const std::array<const FilaCambio*, 1000>& FilaPorCasilla() {
    static const std::array<const FilaCambio*, 1000> tabla = [] {
        std::array<const FilaCambio*, 1000> t{};
        for (const FilaCambio& f : Filas())
            for (const auto& [desde, hasta] : f.rangos)
                for (int n = desde; n <= hasta; ++n) {
                    assert(!t[n]);
                    t[n] = &f;
                }
        return t;
    }();
    return tabla;
}

}  // namespace

void FrmKXI::Cede() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void FrmKXI::conectaMotor() {}

void FrmKXI::rastreaPaso(int box, const char* paso) {
    if (rastroPasos_) rastroPasos_->append(QString::number(box) + u':' + QString::fromLatin1(paso));
}

bool FrmKXI::opcion(const char* familia, int indice) const {
    // The cascade asks the same few families by their literal names on every
    // keystroke: each literal's question in the answers, found once, or its
    // family when it is no answer there (a family, once built, stays the
    // form's).
    auto& [f, pregunta] = familiaDeLiteral_[familia];
    if (pregunta == kSinBuscar) {
        const auto p = PreguntaDe(QString::fromLatin1(familia));
        pregunta = p ? int(*p) : -1;
    }
    if (pregunta >= 0) return respuestas.Eleccion(calculo::Pregunta(pregunta)) == indice;
    if (!f || f->objectName() != QLatin1StringView(familia))
        f = Opciones(QString::fromLatin1(familia));
    return f && f->Seleccionado() == indice;
}

bool FrmKXI::condicionRectifica() const { return respuestas.CondicionRectifica(); }

// Focus moves of a change wait for the outermost change handling to end.
void FrmKXI::enfocaAlSalir(int n) {
    if (profundidadCambio_ > 0)
        focoPendiente_ = n;
    else
        EnfocaCasilla(n);
}

void FrmKXI::txtValor_Change(int Index) {
    assert(profundidadCambio_ < 256 && "runaway box cascade");
    if (profundidadCambio_++ == 0) ++cascadas_;
    const FilaCambio* fila = Index >= 0 && Index < 1000 ? FilaPorCasilla()[Index] : nullptr;
    if (fila && (fila->plan == 0 || opcion("OptPlan", fila->plan))) {
        int solo = 0;
        for (const Paso& p : fila->pasos) {
            if (p.clase == Paso::SiNoCargando) {
                if (Cargando) break;
                continue;
            }
            if (p.clase == Paso::SoloCasilla) {
                solo = p.casilla;
                continue;
            }
            if (solo && solo != Index) {
                solo = 0;
                continue;
            }
            solo = 0;
            rastreaPaso(Index, p.nombre);
            p.accion(*this, Index);
        }
    }
    if (!Cargando) Modificado = true;
    if (--profundidadCambio_ == 0 && focoPendiente_) {
        const int n = focoPendiente_;
        focoPendiente_ = 0;
        EnfocaCasilla(n);
    }
}

// ------------------------------------------------------------------ rules

void FrmKXI::ReglaArrastre() {
    auto* marco = Marco(QStringLiteral("FrameArrastre2005"));
    auto oculta = [&] {
        Cede();
        if (marco) marco->setVisible(false);
        Cede();
    };
    if (opcion("OptTipoCont", 1)) {
        oculta();
        return;
    }
    // The loss shows in parentheses (a negative reading): it counts by its
    // size, as the opening's check counts it, so that the frame the reopened
    // declaration shows is the one the user answered before saving.
    if (!txtValor[107].Text().trimmed().isEmpty() && std::fabs(monto(txtValor[107].Text())) > 0) {
        if (marco) marco->setVisible(true);
        if (controles::FamiliaOpciones* arrastre = Opciones(QStringLiteral("OptArrastre2005"));
            arrastre && arrastre->Seleccionado() < 0) {
            // the rule's choice, not the user's: no notice of it
            const bool antes = silencio_;
            silencio_ = true;
            (*arrastre)[0]->setValue(true);
            silencio_ = antes;
        }
        // The 2002 balance plays no part.
        bool cargada = false;
        for (int i = 1; i < 16; ++i) cargada = cargada || PerdidaCargada[i];
        if (cargada) oculta();
        return;
    }
    oculta();
}

void FrmKXI::ReglaCreditos(int box) {
    if (box == 504) Calcular506();
    if (box == 131 && !Cargando) {
        Calcular131(131);
        const double a506 = monto13(txtValor[506].Text());
        const double a131 = monto13(txtValor[131].Text());
        // a closed box 279 (the ITAN not declared, or its annex) stays empty,
        // as the answer that closed it and the opening leave it
        if (std::fabs(a506) < std::fabs(a131) && txtValor[279].Enabled()) {
            if (a506 == 0)
                txtValor[279].setText(txtValor[131].Text());
            else
                txtValor[279].setText(texto::NumeroATexto(std::fabs(a131) - std::fabs(a506)));
        }
    }
    const auto c137 = txtValor[137], c141 = txtValor[141], c145 = txtValor[145];
    if (opcion("OptMineria", 1)) {
        if (monto13(txtValor[138].Text()) == 0)
            VaciaYDeshabilita(c137);
        else if (condicionRectifica())
            Habilitada(c137);
        c145.setEnabled(false);
        if (!Cargando) c145.setText(QString());
        c141.setEnabled(true);
        c141.setBackColor(texto::vbWhite);
        c145.setBackColor(texto::vbButtonFace);
    } else if (texto::Val(txtValor[139].Text()) > 0) {
        VaciaYDeshabilita(c137);
        if (condicionRectifica()) {
            c141.setEnabled(true);
            c145.setEnabled(true);
            c141.setBackColor(texto::vbWhite);
            c145.setBackColor(texto::vbWhite);
        }
    } else {
        if (txtValor[139].Text() == QLatin1String("0") &&
            txtValor[138].Text() == QLatin1String("0"))
            VaciaYDeshabilita(c137);
        else if (condicionRectifica())
            Habilitada(c137);
        if (monto(txtValor[131].Text()) + monto(txtValor[506].Text()) < 0) {
            if (opcion("OptHidrocarburos", 1)) {
                c145.setEnabled(false);
                if (!Cargando) c145.setText(QString());
                c145.setBackColor(texto::vbButtonFace);
                c141.setEnabled(true);
                c141.setBackColor(texto::vbWhite);
            } else {
                c141.setEnabled(false);
                c145.setEnabled(false);
                if (!Cargando) {
                    c141.setText(QString());
                    c145.setText(QString());
                }
                c141.setBackColor(texto::vbButtonFace);
                c145.setBackColor(texto::vbButtonFace);
            }
        }
    }
    if (box == 131) txtValor_Change(137);
    if (!Cargando) {
        Calcular505_138y139();
        Calcular146();
    }
}

void FrmKXI::ReglaSaldoFavor() {
    const auto c137 = txtValor[137], c138 = txtValor[138];
    const QString t137 = c137.Text();
    auto oculto = [&](const char* nombre) {
        auto* c = Control<controles::CajaTexto>(QString::fromLatin1(nombre));
        return c ? c->Text() : QString();
    };
    const char* kMascara2 = "#############;(####,###,###,##0)";
    if (opcion("OptMineria", 1)) {
        if (monto13(txtValor[138].Text()) == 0) {
            VaciaYDeshabilita(c137);
        } else {
            if (condicionRectifica()) Habilitada(c137);
            if (t137 == QLatin1String("1")) {
                c138.setText(
                    texto::Format(oculto("txtSaldoFavorContrib"), QString::fromLatin1(kMascara2)));
            } else if (t137 == QLatin1String("2")) {
                const double suma = monto13(oculto("txtTotalSaldoItanNoAplicado")) +
                                    monto13(oculto("txtSaldoFavorContrib"));
                c138.setText(formato(suma, kMascara2));
            }
        }
        const auto c141 = txtValor[141], c145 = txtValor[145];
        c145.setEnabled(false);
        if (!Cargando) c145.setText(QString());
        c145.setBackColor(texto::vbButtonFace);
        c141.setEnabled(true);
        c141.setBackColor(texto::vbWhite);
        return;
    }
    if (texto::Val(txtValor[139].Text()) > 0 || (txtValor[139].Text() == QLatin1String("0") &&
                                                 txtValor[138].Text() == QLatin1String("0"))) {
        VaciaYDeshabilita(c137);
        return;
    }
    if (condicionRectifica()) Habilitada(c137);
    const double a506 = monto13(txtValor[506].Text());
    const double a131 = monto13(txtValor[131].Text());
    if (t137 == QLatin1String("1")) {
        const double v =
            a506 >= 0 ? std::fabs(a131) - std::fabs(a506) : std::fabs(a131) + std::fabs(a506);
        c138.setText(formato(v, texto::MascaraParentesis));
    } else if (t137 == QLatin1String("2")) {
        c138.setText(a506 >= 0 ? QStringLiteral("(0)") : txtValor[506].Text());
    }
}

void FrmKXI::ReglaFormaPago() {
    const QString primero = SaldoDeudaTrib();
    const QString segundo = SaldoDeudaTrib();
    if (monto(primero) == 0 && !segundo.isEmpty()) FormaDePagoQVR1.formapago = QStringLiteral("E");
    FormaDePagoQVR1.importe = SaldoDeudaTrib();
}

void FrmKXI::ReglaRuc(int box) {
    if (Cargando) return;
    const QString t = txtValor[box].Text();
    if (box == 226) {
        auto* l = Control<controles::ListaDesplegable>(QStringLiteral("cboTipDocRepLegal"));
        if (!l || l->Text().left(2) != QLatin1String("06")) return;
    }
    if (t.size() != 11) return;
    if (estado::objUtilitario && estado::objUtilitario->ValidaRuc(t.trimmed())) return;
    mensajes::MsgBox(box == 208 ? QStringLiteral("El RUC no es Válido.")
                                : QStringLiteral("El RUC no es válido."),
                     mensajes::vbCritical + mensajes::vbOKOnly, windowTitle());
    SSTab1->setTab(5);
    if (box == 226) SSTab4->setTab(0);
    enfocaAlSalir(box);
}

void FrmKXI::ReglaParentesis(int box) {
    QString t = texto::Format(txtValor[box].Text(), QString::fromLatin1(texto::MascaraDisplay));
    if (t.isEmpty()) t = QStringLiteral("0");
    if (t != QLatin1String("0"))
        txtValor[box].setText(
            formato(std::fabs(monto(txtValor[box].Text())), texto::MascaraParentesis));
}

void FrmKXI::ReglaRei(int box) {
    if (box == 481)
        pTemCasillas(481, 483);
    else
        pTemCasillas(483, 481);
    Calcular484y485();
    if (!opcion("OptMineria", 1) && !opcion("OptHidrocarburos", 1)) {
        const auto c142 = txtValor[142];
        if (monto(txtValor[481].Text()) > 0 || std::fabs(monto(txtValor[483].Text())) > 0) {
            c142.setLocked(false);
            c142.setEnabled(true);
            c142.setBackColor(texto::vbWhite);
            estado::HayReiHidrocarburos = true;
        } else if (!estado::HayReiHidrocarburos) {
            c142.setText(QString());
            c142.setLocked(true);
            c142.setEnabled(false);
            c142.setBackColor(texto::vbButtonFace);
        }
    }
    Calcular128(128);
    Calcular126(126);
}

void FrmKXI::Regla279() {
    // a closed box stays empty (see ReglaCreditos)
    if (Cargando || !txtValor[279].Enabled()) return;
    const double a506 = monto13(txtValor[506].Text());
    if (a506 <= 0) {
        txtValor[279].setText(txtValor[131].Text());
        return;
    }
    const double a131 = monto13(txtValor[131].Text());
    if (std::fabs(a131) <= std::fabs(a506))
        txtValor[279].setText(QStringLiteral("0"));
    else
        txtValor[279].setText(texto::NumeroATexto(std::fabs(a506) - std::fabs(a131)));
}

void FrmKXI::ReglaBalanceComprobacion() { EnciendePagina(3, opcion("OptActEco", 1)); }

void FrmKXI::EnciendePagina(int tab, bool encendida) {
    if (!SSTab3) return;
    // rule T runs on every keystroke: a tab set to what it is lays the bar out anew
    if (SSTab3->TabVisible(tab) != encendida) SSTab3->setTabVisible(tab, encendida);
    if (SSTab3->TabEnabled(tab) != encendida) SSTab3->setTabEnabled(tab, encendida);
}
bool FrmKXI::PaginaEncendida(int tab) const {
    return SSTab3 && SSTab3->TabVisible(tab) && SSTab3->TabEnabled(tab);
}

}  // namespace declaracion
