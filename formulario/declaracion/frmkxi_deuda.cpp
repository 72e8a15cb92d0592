// From the income tax down to the debt: the credits, the balance for or
// against the taxpayer, the debt and the amount to pay, and the parallel
// column of the financial-transactions tax.
#include <cmath>

#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/motor.h"

namespace declaracion {

using namespace motor;
using texto::Moneda;

namespace {

// The debt column's result texts.
QString Display(double v) { return formato(v, texto::MascaraDisplay); }
QString ConSigno(double v) { return formato(v, texto::MascaraConSigno); }

bool TodasEnBlanco(const Casillas& cas, std::initializer_list<int> cajas) {
    for (int n : cajas)
        if (!blanco(cas.txtValor[n].Text())) return false;
    return true;
}

}  // namespace

// The rectification question and the income-tax check box: the two tests
// differ while the question is unanswered.
bool FrmKXI::abiertoPorSi() const {
    auto* chk = Control<controles::CasillaVerificacion>(QStringLiteral("ChkRenta"));
    return !opcion("OptRectifica", 1) ||
           (chk && chk->Value() == controles::CasillaVerificacion::vbChecked);
}

QString FrmKXI::textoControl(const char* nombre) const {
    auto* c = Control<controles::CajaTexto>(QString::fromLatin1(nombre));
    return c ? c->Text() : QString();
}

// ------------------------------------------------------------ income tax

void FrmKXI::Calcular504() {
    // The tax less the credits without refund, never below 0.
    auto escribe = [&](const QString& impuesto) {
        const int creditos[] = {123, 125, 136, 134, 126};
        bool vacias = blanco(impuesto);
        for (int n : creditos) vacias = vacias && blanco(txtValor[n].Text());
        if (vacias) {
            txtValor[504].setText(QString());
            return;
        }
        double r = std::fabs(monto(impuesto));
        for (int n : {123, 125, 136, 134, 126}) r -= std::fabs(casillas.Monto(n));
        txtValor[504].setText(r < 0 ? QStringLiteral("0") : Display(r));
    };
    const bool mineria = opcion("OptMineria", 1), hidrocarburos = opcion("OptHidrocarburos", 1);
    if (!mineria && !hidrocarburos) {
        escribe(txtValor[113].Text());
        return;
    }
    // With both sectors the mining total is the one kept. Writing the lots'
    // total first would make every rewrite of 504 (its credits run the debt,
    // whose sector variant runs this again) flip the box back: no end.
    if (hidrocarburos && !mineria) escribe(textoControl("txtTotalHidrocar"));
    if (mineria) {
        const QString total = textoControl("txtTotalImpuestoRenta");
        if (blanco(total))
            txtValor[504].setText(QString());
        else
            escribe(total);
    }
}

void FrmKXI::Calcular506() {
    double r = casillas.Monto(504);
    for (int n : {127, 128, 129, 130, 124}) r -= std::fabs(casillas.Monto(n));
    txtValor[506].setText(ConSigno(r));
}

void FrmKXI::Calcular505_138y139() {
    if (Cargando) return;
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

    if (Inafecto == QLatin1String("1") || opcion("OptInafectacion", 1)) {
        c138.setText(QString());
        c139.setText(QString());
        for (int n : {141, 144, 145}) txtValor[n].setEnabled(false);
        for (int n : {141, 144, 145}) txtValor[n].setText(QString());
        for (int n : {141, 144, 145}) txtValor[n].setBackColor(texto::vbButtonFace);
    } else {
        enum class Variante { Sector, Convenio, General };
        const Variante v = opcion("OptMineria", 1) || opcion("OptHidrocarburos", 1)
                               ? Variante::Sector
                           : ConvenioEstabilidad == QLatin1String("1") || opcion("OptConvEstab", 1)
                               ? Variante::Convenio
                               : Variante::General;
        // The balance from the texts as the run found them.
        const double r = casillas.Monto(506) + casillas.Monto(131);
        if (v == Variante::Sector) {
            Calcular504();
            Calcular506();
        }
        if (abiertoPorSi()) Habilitada(c144);
        bool eligeDevolucion = v != Variante::Convenio;
        if (r > 0) {
            c138.setText(QStringLiteral("0"));
            tesoro = Display(std::fabs(r));
            c139.setText(tesoro);
            if (condicionRectifica()) {
                c141.setEnabled(true);
                c145.setEnabled(true);
                c141.setBackColor(texto::vbWhite);
                c145.setBackColor(texto::vbWhite);
            }
        } else if (v != Variante::Convenio) {
            c138.setText(formato(std::fabs(r), texto::MascaraParentesis));
            if (c138.Text() == QLatin1String("(0)")) c138.setText(QStringLiteral("0"));
            tesoro = QStringLiteral("0");
            c139.setText(tesoro);
            if (v == Variante::Sector) {
                c145.setEnabled(false);
                c145.setText(QString());
                c145.setBackColor(texto::vbButtonFace);
                Habilitada(c141);
            } else {
                cierra141y145();
            }
        } else {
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
            if (texto::Val(c139.Text()) > 0 ||
                (c139.Text() == QLatin1String("0") && c138.Text() == QLatin1String("0"))) {
                VaciaYDeshabilita(c137);
            } else {
                if (condicionRectifica()) Habilitada(c137);
                const double a506 = monto13(txtValor[506].Text());
                const double a131 = monto13(txtValor[131].Text());
                const QString t137 = c137.Text();
                if (t137 == QLatin1String("1"))
                    c138.setText(formato(a506 >= 0 ? std::fabs(a131) - std::fabs(a506)
                                                   : std::fabs(a131) + std::fabs(a506),
                                         "(####,###,###,##0)"));
                else if (t137 == QLatin1String("2"))
                    c138.setText(a506 >= 0 ? QStringLiteral("(0)") : txtValor[506].Text());
            }
        }
    }
    txtValor[505].setText(ConSigno(monto(tesoro) + casillas.Monto(142)));
}

void FrmKXI::Calcular146() {
    if (Cargando) return;
    if (TodasEnBlanco(casillas, {505, 141, 144, 145})) {
        txtValor[146].setText(QString());
        return;
    }
    const double r = casillas.Monto(505) - std::fabs(casillas.Monto(141)) -
                     std::fabs(casillas.Monto(144)) + std::fabs(casillas.Monto(145));
    txtValor[146].setText(ConSigno(r < 0 ? 0 : r));
}

QString FrmKXI::SaldoDeudaTrib() {
    if (TodasEnBlanco(casillas, {180, 181})) return QString();
    return Display(casillas.Monto(180) + casillas.Monto(181));
}

// ------------------------------------------- financial-transactions tax

void FrmKXI::Calcular157() {
    if (TodasEnBlanco(casillas, {155, 156})) {
        txtValor[157].setText(QString());
        return;
    }
    const double d = casillas.Monto(155) - casillas.Monto(156);
    txtValor[157].setText(d < 0 ? QStringLiteral("0") : Display(d));
}

void FrmKXI::Calcular158() {
    if (TodasEnBlanco(casillas, {155})) {
        txtValor[158].setText(QString());
        return;
    }
    const Moneda v = Moneda::DesdeDouble(casillas.Monto(155)) * Moneda::Val(QStringLiteral("0.15"));
    txtValor[158].setText(Display(v.redondea(0).aDouble()));
}

void FrmKXI::Calcular159() {
    if (TodasEnBlanco(casillas, {157, 158})) {
        txtValor[159].setText(QString());
        return;
    }
    const double d = casillas.Monto(157) - casillas.Monto(158);
    txtValor[159].setText(d < 0 ? QStringLiteral("0") : Display(monto(texto::NumeroATexto(d))));
}

void FrmKXI::Calcular160() {
    if (TodasEnBlanco(casillas, {159})) {
        txtValor[160].setText(QString());
        return;
    }
    const double v = casillas.Monto(159);
    if (v < 0) {
        txtValor[160].setText(QString());
        return;
    }
    // 0.005 % of the base, twice: exact in ten-thousandths.
    const Moneda itf = Moneda::DesdeDouble(v) * Moneda::Val(QStringLiteral("0.0001"));
    txtValor[160].setText(Display(itf.redondea(0).aDouble()));
}

void FrmKXI::Calcular161() {
    if (TodasEnBlanco(casillas, {160})) {
        txtValor[161].setText(QString());
        return;
    }
    const double v = casillas.Monto(160);
    txtValor[161].setText(v < 0 ? QString() : Display(v));
    txtValor[565].setText(txtValor[161].Text());
}

void FrmKXI::Calcular165() {
    if (TodasEnBlanco(casillas, {565, 163, 164, 143})) {
        txtValor[165].setText(QString());
        return;
    }
    const double r = casillas.Monto(565) - std::fabs(casillas.Monto(143)) -
                     std::fabs(casillas.Monto(163)) + std::fabs(casillas.Monto(164));
    txtValor[165].setText(ConSigno(r < 0 ? 0 : r));
}

// ---------------------------------------- opening and closing each tax

void FrmKXI::HabilitaCasillasITF(bool abre) {
    const int pagos[] = {163, 181, 143, 164};
    if (abre) {
        for (int n : pagos) txtValor[n].setBackColor(texto::vbWhite);
        for (int n : pagos) txtValor[n].setEnabled(true);
        return;
    }
    Deshabilitada(txtValor[161]);
    txtValor[565].setText(QString());
    txtValor[181].setText(QStringLiteral("0"));
    for (int n : pagos) txtValor[n].setBackColor(texto::vbButtonFace);
    for (int n : pagos) txtValor[n].setEnabled(false);
}

void FrmKXI::HabilitaCasillasRenta(bool abre) {
    const int pagos[] = {144, 180, 141, 145};
    if (abre) {
        for (int n : pagos) txtValor[n].setBackColor(texto::vbWhite);
        for (int n : pagos) txtValor[n].setEnabled(true);
        return;
    }
    for (int n : {137, 138, 139}) Deshabilitada(txtValor[n]);
    txtValor[505].setText(QString());
    txtValor[180].setText(QStringLiteral("0"));
    for (int n : pagos) txtValor[n].setBackColor(texto::vbButtonFace);
    for (int n : pagos) txtValor[n].setEnabled(false);
}

}  // namespace declaracion
