/*
 * Carries the income tax down to the debt and works out the financial-transactions tax in a
 * parallel column. On the income side 504 feeds 506, which together with 131 gives the balance
 * split between 138 and 139; that leads to 505 and then 146. On the other side 157 and 158 give
 * 159, then 160, 161, 565 and 165. The methods pass values through the boxes' texts, so each needs
 * the earlier boxes already written. Writing a box may run reactions at once, before the next
 * statement here.
 */
#include "formulario/declaracion/logica/calculos/deuda.h"

#include <cmath>
#include <initializer_list>

#include "formulario/declaracion/logica/calculos/motor.h"

namespace declaracion::calculo {

using namespace motor;
using texto::Moneda;

namespace {

// The debt column's result texts.
QString Display(double v) { return formato(v, texto::MascaraDisplay); }
QString ConSigno(double v) { return formato(v, texto::MascaraConSigno); }

// Blank is kept apart from zero: callers use this to leave a result empty when none of its inputs
// was filled. One filled box is enough to make them calculate.
bool TodasEnBlanco(const Casillas& cas, std::initializer_list<int> cajas) {
    for (int n : cajas)
        if (!blanco(cas.txtValor[n].Text())) return false;
    return true;
}

}  // namespace

// ------------------------------------------------------------ income tax

void Calcular504(const Calculo& c) {
    const auto& txtValor = c.cas.txtValor;
    // The tax less the credits without refund, never below 0.
    auto escribe = [&](const QString& impuesto) {
        // With a tax of 1,000, 300 in 123 and 800 in 125, the remainder is -100 and 504 shows 0.
        // Magnitudes are used, so a credit lowers the tax whatever its sign.
        const int creditos[] = {123, 125, 136, 134, 126};
        bool vacias = blanco(impuesto);
        for (int n : creditos) vacias = vacias && blanco(txtValor[n].Text());
        if (vacias) {
            txtValor[504].setText(QString());
            return;
        }
        double r = std::fabs(monto(impuesto));
        for (int n : creditos) r -= std::fabs(c.cas.Monto(n));
        txtValor[504].setText(r < 0 ? QStringLiteral("0") : Display(r));
    };
    const bool mineria = c.respuestas.Mineria() == SiNo::Si,
               hidrocarburos = c.respuestas.Hidrocarburos() == SiNo::Si;
    if (!mineria && !hidrocarburos) {
        escribe(txtValor[113].Text());
        return;
    }
    // With both sectors the mining total is the one kept. Writing the lots'
    // total first would make every rewrite of 504 (its credits run the debt,
    // whose sector variant runs this again) flip the box back: no end.
    if (hidrocarburos && !mineria) escribe(c.respuestas.ImpuestoSector(Sector::Hidrocarburos));
    if (mineria) {
        const QString total = c.respuestas.ImpuestoSector(Sector::Mineria);
        // A blank mining total blanks 504 even when credits are filled; escribe would instead take
        // the credits from it and write 0.
        if (blanco(total))
            txtValor[504].setText(QString());
        else
            escribe(total);
    }
}

// A negative result is kept, because it is the balance in the taxpayer's favour: 504 at 0 with 500
// in 128 gives -500.
void Calcular506(Casillas& cas) {
    double r = cas.Monto(504);
    for (int n : {127, 128, 129, 130, 124}) r -= std::fabs(cas.Monto(n));
    cas.txtValor[506].setText(ConSigno(r));
}

void Calcular505_138y139(const Calculo& c) {
    const Respuestas& resp = c.respuestas;
    if (c.origen.Cargando()) return;
    const auto& txtValor = c.cas.txtValor;
    const auto c137 = txtValor[137], c138 = txtValor[138], c139 = txtValor[139];
    const auto c141 = txtValor[141], c144 = txtValor[144], c145 = txtValor[145];
    QString tesoro;  // always the text this run wrote into 139

    auto cierra141y145 = [&] {
        c141.setEnabled(false);
        c145.setEnabled(false);
        c141.setText(QString());
        c145.setText(QString());
        c141.setBackColor(texto::vbButtonFace);
        c145.setBackColor(texto::vbButtonFace);
    };

    // tesoro stays empty on this path, yet 505 is still written at the end.
    if (c.Si(217) || c.respuestas.Inafecto() == SiNo::Si) {
        c138.setText(QString());
        c139.setText(QString());
        for (int n : {141, 144, 145}) txtValor[n].setEnabled(false);
        for (int n : {141, 144, 145}) txtValor[n].setText(QString());
        for (int n : {141, 144, 145}) txtValor[n].setBackColor(texto::vbButtonFace);
    } else {
        enum class Variante { Sector, Convenio, General };
        // A sector company takes the sector path even when it also has a stability agreement.
        const Variante v =
            resp.Mineria() == SiNo::Si || resp.Hidrocarburos() == SiNo::Si ? Variante::Sector
            : c.Si(804) || resp.ConvenioEstabilidad() == SiNo::Si          ? Variante::Convenio
                                                                           : Variante::General;
        // The balance from the texts as the run found them.
        const double r = c.cas.Monto(506) + c.cas.Monto(131);
        // r is already taken, so these rewrites, and the reactions they run, do not change the
        // balance this run works with.
        if (v == Variante::Sector) {
            Calcular504(c);
            Calcular506(c.cas);
        }
        if (resp.AbiertoPorSi()) Habilitada(c144);
        // Under an agreement the refund choice is read in its own branch below and 137 is neither
        // opened nor closed, so the final block is skipped.
        bool eligeDevolucion = v != Variante::Convenio;
        // With 506 at 300 and 131 at 200, r is 500 and goes to 139. With 506 at -700 it is -500,
        // so 138 shows 500 in parentheses and 139 shows 0.
        if (r > 0) {
            c138.setText(QStringLiteral("0"));
            tesoro = Display(std::fabs(r));
            c139.setText(tesoro);
            if (resp.CondicionRectifica()) {
                c141.setEnabled(true);
                c145.setEnabled(true);
                c141.setBackColor(texto::vbWhite);
                c145.setBackColor(texto::vbWhite);
            }
        } else if (v != Variante::Convenio) {
            c138.setText(formato(std::fabs(r), texto::MascaraParentesis));
            // The zero must read plain 0, since the test that closes 137 compares the text with
            // it.
            if (c138.Text() == QLatin1String("(0)")) c138.setText(QStringLiteral("0"));
            tesoro = QStringLiteral("0");
            c139.setText(tesoro);
            // A sector company keeps 141 open even with nothing owed; the general case closes both
            // 141 and 145.
            if (v == Variante::Sector) {
                c145.setEnabled(false);
                c145.setText(QString());
                c145.setBackColor(texto::vbButtonFace);
                Habilitada(c141);
            } else {
                cierra141y145();
            }
        } else {
            // With 506 at -300 and 131 at 200, choice 1 gives the sum of magnitudes, 500; choice 2
            // copies 506; no choice gives the net 100.
            const QString t137 = c137.Text();
            if (t137 == QLatin1String("1"))
                c138.setText(formato(std::fabs(monto13(txtValor[131].Text())) +
                                         std::fabs(monto13(txtValor[506].Text())),
                                     "(####,###,###,##0)"));
            else if (t137 == QLatin1String("2"))
                c138.setText(txtValor[506].Text());
            else
                c138.setText(formato(std::fabs(r), texto::MascaraParentesis));
            if (c138.Text() == QLatin1String("(0)")) c138.setText(QStringLiteral("0"));
            tesoro = QStringLiteral("0");
            c139.setText(tesoro);
            cierra141y145();
        }

        if (eligeDevolucion) {
            // A debt, or a balance of exactly zero, leaves nothing to refund, so the choice in 137
            // is emptied and closed.
            if (texto::Val(c139.Text()) > 0 ||
                (c139.Text() == QLatin1String("0") && c138.Text() == QLatin1String("0"))) {
                VaciaYDeshabilita(c137);
            } else {
                if (resp.CondicionRectifica()) Habilitada(c137);
                const double a506 = monto13(txtValor[506].Text());
                const double a131 = monto13(txtValor[131].Text());
                const QString t137 = c137.Text();
                // Choice 1 combines both boxes. With 506 at 100 and 131 at -400 it gives 400 - 100
                // = 300; with 506 at -300 and 131 at 200 it gives 500. Choice 2 counts 506 alone,
                // which is 0 in favour unless 506 is negative.
                if (t137 == QLatin1String("1"))
                    c138.setText(formato(a506 >= 0 ? std::fabs(a131) - std::fabs(a506)
                                                   : std::fabs(a131) + std::fabs(a506),
                                         "(####,###,###,##0)"));
                else if (t137 == QLatin1String("2"))
                    c138.setText(a506 >= 0 ? QStringLiteral("(0)") : txtValor[506].Text());
            }
        }
    }
    // Adds the kept text instead of reading 139 back, as a reaction to the writes may have changed
    // the box. A balance of 500 with 20 in 142 gives 520.
    txtValor[505].setText(ConSigno(monto(tesoro) + c.cas.Monto(142)));
}

void Calcular146(const Calculo& c) {
    if (c.origen.Cargando()) return;
    const Casillas& cas = c.cas;
    if (TodasEnBlanco(cas, {505, 141, 144, 145})) {
        cas.txtValor[146].setText(QString());
        return;
    }
    // 141 and 144 lower the debt and 145 raises it: 1,000 - 300 - 200 + 50 = 550. A negative
    // outcome is written as 0.
    const double r = cas.Monto(505) - std::fabs(cas.Monto(141)) - std::fabs(cas.Monto(144)) +
                     std::fabs(cas.Monto(145));
    cas.txtValor[146].setText(ConSigno(r < 0 ? 0 : r));
}

// Returns the text and writes no box, so placing it is the caller's task.
QString SaldoDeudaTrib(const Casillas& cas) {
    if (TodasEnBlanco(cas, {180, 181})) return QString();
    return Display(cas.Monto(180) + cas.Monto(181));
}

// ------------------------------------------- financial-transactions tax

void Calcular157(Casillas& cas) {
    if (TodasEnBlanco(cas, {155, 156})) {
        cas.txtValor[157].setText(QString());
        return;
    }
    const double d = cas.Monto(155) - cas.Monto(156);
    cas.txtValor[157].setText(d < 0 ? QStringLiteral("0") : Display(d));
}

void Calcular158(Casillas& cas) {
    if (TodasEnBlanco(cas, {155})) {
        cas.txtValor[158].setText(QString());
        return;
    }
    // The 15 % is taken in decimal arithmetic because 0.15 has no exact double, which could tip
    // the rounding to whole units. A base of 1,000 gives 150.
    const Moneda v = Moneda::DesdeDouble(cas.Monto(155)) * Moneda::Val(QStringLiteral("0.15"));
    cas.txtValor[158].setText(Display(v.redondea(0).aDouble()));
}

void Calcular159(Casillas& cas) {
    if (TodasEnBlanco(cas, {157, 158})) {
        cas.txtValor[159].setText(QString());
        return;
    }
    // With 157 at 800 and 158 at 150 the base is 650; a larger deduction leaves 0.
    const double d = cas.Monto(157) - cas.Monto(158);
    cas.txtValor[159].setText(d < 0 ? QStringLiteral("0") : Display(monto(texto::NumeroATexto(d))));
}

void Calcular160(Casillas& cas) {
    if (TodasEnBlanco(cas, {159})) {
        cas.txtValor[160].setText(QString());
        return;
    }
    const double v = cas.Monto(159);
    if (v < 0) {
        cas.txtValor[160].setText(QString());
        return;
    }
    // 0.005 % of the base, twice: exact in ten-thousandths.
    const Moneda itf = Moneda::DesdeDouble(v) * Moneda::Val(QStringLiteral("0.0001"));
    // A base of 1,000,000 gives 100; rounding to whole units comes last.
    cas.txtValor[160].setText(Display(itf.redondea(0).aDouble()));
}

void Calcular161(Casillas& cas) {
    if (TodasEnBlanco(cas, {160})) {
        cas.txtValor[161].setText(QString());
        return;
    }
    const double v = cas.Monto(160);
    cas.txtValor[161].setText(v < 0 ? QString() : Display(v));
    // Copied from the box's text, so a blank 161 gives a blank 565 and not a 0.
    cas.txtValor[565].setText(cas.txtValor[161].Text());
}

void Calcular165(Casillas& cas) {
    if (TodasEnBlanco(cas, {565, 163, 164, 143})) {
        cas.txtValor[165].setText(QString());
        return;
    }
    // Same pattern as 146: 143 and 163 are subtracted, 164 is added, and the result stops at 0.
    const double r = cas.Monto(565) - std::fabs(cas.Monto(143)) - std::fabs(cas.Monto(163)) +
                     std::fabs(cas.Monto(164));
    cas.txtValor[165].setText(ConSigno(r < 0 ? 0 : r));
}

// ---------------------------------------- opening and closing each tax

void HabilitaCasillasITF(Casillas& cas, bool abre) {
    const auto& txtValor = cas.txtValor;
    const int pagos[] = {163, 181, 143, 164};
    if (abre) {
        for (int n : pagos) txtValor[n].setBackColor(texto::vbWhite);
        for (int n : pagos) txtValor[n].setEnabled(true);
        return;
    }
    // Closing sets 181 to 0, not blank, so SaldoDeudaTrib still has an amount to add. The other
    // payment boxes are only greyed and disabled here; their texts are not cleared.
    Deshabilitada(txtValor[161]);
    txtValor[565].setText(QString());
    txtValor[181].setText(QStringLiteral("0"));
    for (int n : pagos) txtValor[n].setBackColor(texto::vbButtonFace);
    for (int n : pagos) txtValor[n].setEnabled(false);
}

void HabilitaCasillasRenta(Casillas& cas, bool abre) {
    const auto& txtValor = cas.txtValor;
    const int pagos[] = {144, 180, 141, 145};
    if (abre) {
        for (int n : pagos) txtValor[n].setBackColor(texto::vbWhite);
        for (int n : pagos) txtValor[n].setEnabled(true);
        return;
    }
    // Closing also shuts the balance boxes and blanks 505, but opening does not reopen 137, 138 or
    // 139: Calcular505_138y139 decides about the refund choice.
    for (int n : {137, 138, 139}) Deshabilitada(txtValor[n]);
    txtValor[505].setText(QString());
    txtValor[180].setText(QStringLiteral("0"));
    for (int n : pagos) txtValor[n].setBackColor(texto::vbButtonFace);
    for (int n : pagos) txtValor[n].setEnabled(false);
}

}  // namespace declaracion::calculo
