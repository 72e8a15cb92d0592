/*
 * Turns amounts and answers into what the form allows: which credit boxes are open, what boxes 138
 * and 279 hold, and when the loss frame, a page or a warning shows. The functions read their boxes
 * afresh and keep nothing between calls, so what must last goes to Respuestas. Several of them
 * work on the same boxes 137, 138, 141, 145 and 279, so a condition changed in one has to be
 * weighed against the others. Many amounts are written or emptied only outside loading, while box
 * states are set during loading too.
 */
#include "formulario/declaracion/logica/calculos/reglas.h"

#include <cmath>

#include "formulario/declaracion/logica/calculos/creditos.h"
#include "formulario/declaracion/logica/calculos/deuda.h"
#include "formulario/declaracion/logica/calculos/estado_resultados.h"
#include "formulario/declaracion/logica/calculos/impuesto.h"
#include "formulario/declaracion/logica/calculos/motor.h"

namespace declaracion::calculo {

using namespace motor;

// An exonerated taxpayer or a 107 that is empty or 0 hides the frame. `perdidaCargada` has one
// flag per loss year, in the order of kAnosPerdida.
void ReglaArrastre(const Calculo& c, std::span<const bool, 16> perdidaCargada) {
    const auto& txtValor = c.cas.txtValor;
    auto oculta = [&] {
        c.usuario.Cede();
        c.usuario.MarcoArrastre(false);
        c.usuario.Cede();
    };
    if (c.respuestas.Exonerado() == SiNo::Si) {
        oculta();
        return;
    }
    // The loss shows in parentheses (a negative reading): it counts by its
    // size, as the opening's check counts it, so that the frame the reopened
    // declaration shows is the one the user answered before saving.
    if (!txtValor[107].Text().trimmed().isEmpty() && std::fabs(monto(txtValor[107].Text())) > 0) {
        // The frame is shown and given its default before the year flags are looked at, so the
        // default is applied even when a loaded balance hides the frame again just below.
        c.usuario.MarcoArrastre(true);
        c.usuario.ArrastrePorDefecto();
        // The 2002 balance plays no part.
        bool cargada = false;
        // Starts at 1 because index 0 is 2002; one flag set among 2003 to 2017 is enough.
        for (int i = 1; i < 16; ++i) cargada = cargada || perdidaCargada[i];
        if (cargada) oculta();
        return;
    }
    oculta();
}

void ReglaCreditos(const Calculo& c, int box) {
    const auto& txtValor = c.cas.txtValor;
    // 506 has to be current before the test of 131 plus 506 further down chooses the states of 141
    // and 145.
    if (box == 504) Calcular506(c.cas);
    if (box == 131 && !c.origen.Cargando()) {
        Calcular131(c, 131);
        const double a506 = monto13(txtValor[506].Text());
        const double a131 = monto13(txtValor[131].Text());
        // a closed box 279 (the ITAN not declared, or its annex) stays empty,
        // as the answer that closed it and the opening leave it
        if (std::fabs(a506) < std::fabs(a131) && txtValor[279].Enabled()) {
            // With nothing in 506, box 279 takes 131's text as it stands; otherwise it gets the
            // difference of the sizes: 131 at (1,000) and 506 at 300 give 700. When 506 is at
            // least as large as 131, this rule leaves 279 alone.
            if (a506 == 0)
                txtValor[279].setText(txtValor[131].Text());
            else
                txtValor[279].setText(texto::NumeroATexto(std::fabs(a131) - std::fabs(a506)));
        }
    }
    const auto c137 = txtValor[137], c141 = txtValor[141], c145 = txtValor[145];
    // Mining is decided first and ignores 139: 141 stays open and 145 closed whatever the amounts
    // are. Loading keeps 145's text and changes only its look.
    if (c.respuestas.Mineria() == SiNo::Si) {
        if (monto13(txtValor[138].Text()) == 0)
            VaciaYDeshabilita(c137);
        else if (c.respuestas.CondicionRectifica())
            Habilitada(c137);
        c145.setEnabled(false);
        if (!c.origen.Cargando()) c145.setText(QString());
        c141.setEnabled(true);
        c141.setBackColor(texto::vbWhite);
        c145.setBackColor(texto::vbButtonFace);
    } else if (texto::Val(txtValor[139].Text()) > 0) {
        // An amount in 139 rules out the choice in 137. Boxes 141 and 145 open only under
        // CondicionRectifica; without it they keep their present state.
        VaciaYDeshabilita(c137);
        if (c.respuestas.CondicionRectifica()) {
            c141.setEnabled(true);
            c145.setEnabled(true);
            c141.setBackColor(texto::vbWhite);
            c145.setBackColor(texto::vbWhite);
        }
    } else {
        // The texts are compared, not the amounts: an empty 138 or 139 is not "0" and does not
        // close 137.
        if (txtValor[139].Text() == QLatin1String("0") &&
            txtValor[138].Text() == QLatin1String("0"))
            VaciaYDeshabilita(c137);
        else if (c.respuestas.CondicionRectifica())
            Habilitada(c137);
        // Only a negative sum touches 141 and 145 here: 131 at (1,000) with 506 at 300 gives -700.
        // Hydrocarbons then keep 141 open, other taxpayers lose both boxes; with a sum of 0 or
        // more the two stay as they were.
        if (monto(txtValor[131].Text()) + monto(txtValor[506].Text()) < 0) {
            if (c.respuestas.Hidrocarburos() == SiNo::Si) {
                c145.setEnabled(false);
                if (!c.origen.Cargando()) c145.setText(QString());
                c145.setBackColor(texto::vbButtonFace);
                c141.setEnabled(true);
                c141.setBackColor(texto::vbWhite);
            } else {
                c141.setEnabled(false);
                c145.setEnabled(false);
                if (!c.origen.Cargando()) {
                    c141.setText(QString());
                    c145.setText(QString());
                }
                c141.setBackColor(texto::vbButtonFace);
                c145.setBackColor(texto::vbButtonFace);
            }
        }
    }
    // box 137's own reaction, as a write of it would run it
    if (box == 131 && c.cas.Change) c.cas.Change(137);
    // Runs last, after the states and 137's reaction, and is skipped while loading.
    if (!c.origen.Cargando()) {
        Calcular505_138y139(c);
        Calcular146(c);
    }
}

// 137 holds "1" or "2"; another text leaves 138 unchanged. Mining takes the amount from the hidden
// totals, the other taxpayers from 131 and 506.
void ReglaSaldoFavor(const Calculo& c) {
    const auto& txtValor = c.cas.txtValor;
    const auto c137 = txtValor[137], c138 = txtValor[138];
    const QString t137 = c137.Text();
    const char* kMascara2 = "#############;(####,###,###,##0)";
    if (c.respuestas.Mineria() == SiNo::Si) {
        if (monto13(txtValor[138].Text()) == 0) {
            VaciaYDeshabilita(c137);
        } else {
            if (c.respuestas.CondicionRectifica()) Habilitada(c137);
            if (t137 == QLatin1String("1")) {
                c138.setText(
                    texto::Format(c.respuestas.TotalOculto(Oculto::SaldoFavorContribuyente),
                                  QString::fromLatin1(kMascara2)));
            } else if (t137 == QLatin1String("2")) {
                // Choice "2" adds the unapplied ITAN balance to the amount choice "1" would give.
                const double suma =
                    monto13(c.respuestas.TotalOculto(Oculto::SaldoItanNoAplicado)) +
                    monto13(c.respuestas.TotalOculto(Oculto::SaldoFavorContribuyente));
                c138.setText(formato(suma, kMascara2));
            }
        }
        const auto c141 = txtValor[141], c145 = txtValor[145];
        c145.setEnabled(false);
        if (!c.origen.Cargando()) c145.setText(QString());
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
    if (c.respuestas.CondicionRectifica()) Habilitada(c137);
    const double a506 = monto13(txtValor[506].Text());
    const double a131 = monto13(txtValor[131].Text());
    if (t137 == QLatin1String("1")) {
        // The sign of 506 decides whether it reduces or increases 131: with 131 at (1,000), a 506
        // of 300 gives 700 and one of (300) gives 1,300.
        const double v =
            a506 >= 0 ? std::fabs(a131) - std::fabs(a506) : std::fabs(a131) + std::fabs(a506);
        c138.setText(formato(v, texto::MascaraParentesis));
    } else if (t137 == QLatin1String("2")) {
        // Choice "2" gives only a negative 506, copied as text; otherwise there is nothing and 138
        // shows "(0)".
        c138.setText(a506 >= 0 ? QStringLiteral("(0)") : txtValor[506].Text());
    }
}

void ReglaFormaPago(const Calculo& c) {
    const QString primero = SaldoDeudaTrib(c.cas);
    const QString segundo = SaldoDeudaTrib(c.cas);
    // An empty text also reads as 0, so the second test keeps "E" for an amount that was really
    // worked out as 0. The payment amount is set in either case.
    if (monto(primero) == 0 && !segundo.isEmpty()) c.respuestas.setFormaPago(QStringLiteral("E"));
    c.respuestas.setImportePago(SaldoDeudaTrib(c.cas));
}

void ReglaRuc(const Calculo& c, int box) {
    if (c.origen.Cargando()) return;
    const QString t = c.cas.txtValor[box].Text();
    if (box == 226) {
        // Box 226 is checked only for document type "06"; without the ItemTipoDocRepLegal callback
        // the type is empty and the check is skipped.
        const QString tipo = c.cas.ItemTipoDocRepLegal ? c.cas.ItemTipoDocRepLegal() : QString();
        if (tipo.left(2) != QLatin1String("06")) return;
    }
    // A number still being typed has fewer than 11 characters and raises no message. The length
    // counts blanks, which are trimmed only for the check itself.
    if (t.size() != 11) return;
    if (c.usuario.RucValido(t.trimmed())) return;
    c.usuario.Pregunta(box == 208 ? QStringLiteral("El RUC no es Válido.")
                                  : QStringLiteral("El RUC no es válido."),
                       mensajes::vbCritical + mensajes::vbOKOnly);
    c.usuario.MuestraPaginaRuc(box);
    c.usuario.DevuelveAlSalir(box);
}

// The sign is dropped, so 1500 and -1500 both become (1,500), and running the rule again changes
// nothing. An empty text or a zero is left as typed.
void ReglaParentesis(Casillas& cas, int box) {
    const auto& txtValor = cas.txtValor;
    QString t = texto::Format(txtValor[box].Text(), QString::fromLatin1(texto::MascaraDisplay));
    if (t.isEmpty()) t = QStringLiteral("0");
    if (t != QLatin1String("0"))
        txtValor[box].setText(
            formato(std::fabs(monto(txtValor[box].Text())), texto::MascaraParentesis));
}

void ReglaRei(const Calculo& c, int box) {
    const auto& txtValor = c.cas.txtValor;
    // The box that changed goes first in the pair, so pTemCasillas knows which one the user has
    // just filled.
    if (box == 481)
        pTemCasillas(c, 481, 483);
    else
        pTemCasillas(c, 483, 481);
    Calcular484y485(c.cas);
    if (c.respuestas.Mineria() != SiNo::Si && c.respuestas.Hidrocarburos() != SiNo::Si) {
        const auto c142 = txtValor[142];
        // 481 must be positive, while 483 counts by its size because an amount in parentheses
        // reads as negative.
        if (monto(txtValor[481].Text()) > 0 || std::fabs(monto(txtValor[483].Text())) > 0) {
            c142.setLocked(false);
            c142.setEnabled(true);
            c142.setBackColor(texto::vbWhite);
            c.respuestas.MarcaReiHidrocarburos();
        } else if (!c.respuestas.ReiHidrocarburos()) {
            c142.setText(QString());
            c142.setLocked(true);
            c142.setEnabled(false);
            c142.setBackColor(texto::vbButtonFace);
        }
    }
    Calcular128(c, 128);
    Calcular126(c, 126);
}

void Regla279(const Calculo& c) {
    const auto& txtValor = c.cas.txtValor;
    // a closed box stays empty (see ReglaCreditos)
    if (c.origen.Cargando() || !txtValor[279].Enabled()) return;
    const double a506 = monto13(txtValor[506].Text());
    // A 506 of 0 or less takes nothing off 131, whose text is copied. A 506 at least as large as
    // 131 leaves "0": 506 at 500 against 131 at (400).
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

void ReglaBalanceComprobacion(const Calculo& c) {
    // An answer other than Si, including none given, passes false.
    c.usuario.PaginaBalanceComprobacion(c.respuestas.BalanceComprobacion() == SiNo::Si);
}

}  // namespace declaracion::calculo
