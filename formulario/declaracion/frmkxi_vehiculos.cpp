// The vehicle expense boxes 701 to 704 from the vehicle register and the
// two counts its dialogs store, and the count check of the validation.
#include <cmath>

#include "comun/datos/datos.h"
#include "comun/esquema/clave.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/motor.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/declaracion/logica/vehiculos.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using namespace motor;

namespace {

// The key shared by the vehicle queries of this file. The number is trimmed because it is compared
// with stored keys, and correl keeps its default.
esquema::ClaveDeclaracion ClaveVehiculo(const QString& ruc) {
    esquema::ClaveDeclaracion k;
    k.docId = texto::Trim(ruc);
    k.periodo = estado::Ejercicio;
    k.formulario = estado::Formulario;
    return k;
}

// A sum or count of the register; Null and non-numbers read 0.
double Numero(const QVariant& v) { return v.isNull() ? 0 : texto::Val(v.toString()); }

// A box read through a mask of optional digits, trimmed first.
double LeeCasilla(const Casillas& cas, int n, const char* mascara) {
    return texto::Monto(texto::Trim(cas.txtValor[n].Text()), QString::fromLatin1(mascara));
}

}  // namespace

// Returns one column, picked by its alias, from the first row of the result. The condition is
// glued straight after the key's own, so it must be empty or start with " AND". No rows, or a Null
// sum, reads 0.
double FrmKXI::consultaVehiculos(const QString& columnas, const QString& condicion,
                                 const char* columna) {
    const esquema::ClaveDeclaracion k = ClaveVehiculo(RucDeclarante());
    const datos::Recordset rs = estado::Base().abre(
        "SELECT " + columnas + " FROM TMPFKZEVEHIC WHERE " + k.condicion() + condicion,
        k.parametros());
    return rs.vacio() ? 0 : Numero(rs.valor(QString::fromLatin1(columna)));
}

// Reads one stored value of the working detail table. A missing row and a stored zero look the
// same to the callers.
double FrmKXI::filaVehiculos(const char* casilla) {
    const esquema::ClaveDeclaracion k = ClaveVehiculo(RucDeclarante());
    datos::Parametros p = k.parametros();
    p << QString::fromLatin1(casilla);
    const datos::Recordset rs =
        estado::Base().abre("SELECT i_valor FROM TMPFKZEDET WHERE " + k.condicion() +
                                " AND casilla = ? ORDER BY casilla",
                            p);
    return rs.vacio() ? 0 : Numero(rs.valor(0));
}

// Picks the limit of 1 to 5 vehicles from box 876 measured in the previous year's UIT, which is
// also left in UITAnterior. The tests run from the highest bound down and each match overwrites
// the last, so their order matters. With a UIT of 5,000 and 100,000,000 in the box, the bounds
// 161,500,000 and 121,000,000 match but 80,500,000 does not, giving 3.
short FrmKXI::CntMaxVeh() {
    UITAnterior =
        parametros::ObtieneUIT(estado::Base(), QString::number(estado::Ejercicio.toInt() - 1));
    const double i = LeeCasilla(casillas, 876, texto::MascaraDigitos15);
    const double u = texto::Val(UITAnterior);
    short r = 0;
    if (i > 32300 * u) r = 5;
    if (i <= 32300 * u) r = 4;
    if (i <= 24200 * u) r = 3;
    if (i <= 16100 * u) r = 2;
    if (i <= 3200 * u) r = 1;
    return r;
}

// The boxes double as working storage: 702 is computed from 701 as written, 703 from 702 as
// formatted, and 704 from 703's amount. The order of these steps therefore can't change. The four
// boxes are saved together at the end.
void FrmKXI::CalculaCasVeh() {
    const QString kGastos = QStringLiteral("sum(mto_gasto*1) as Gasto,sum(mto_dep*1) as Deprec");
    const QString kDeducibles = QStringLiteral(" AND ind_ded_gasto = '1'");

    const double n = consultaVehiculos(QStringLiteral("COUNT(*) as CntCas"), kDeducibles, "CntCas");
    const short m = CntMaxVeh();
    // The smaller of the count and the limit: 7 deductible vehicles under a limit of 3 give 3.
    txtValor[701].setText(n < m ? texto::NumeroATexto(n) : QString::number(CntMaxVeh()));

    const double t = filaVehiculos("710");
    // A zero or missing divisor empties the percentage instead of dividing by it. With 3 in box
    // 701 and 8 stored, the box gets 37.5 percent.
    if (t == 0)
        txtValor[702].setText(QString());
    else
        txtValor[702].setText(
            formato(LeeCasilla(casillas, 701, texto::MascaraDigitos15) / t * 100, "##0.#0"));

    const double asignados = filaVehiculos("711");
    // With no stored count, box 877 keeps what it had.
    if (asignados != 0) txtValor[877].setText(texto::NumeroATexto(asignados));

    const double g = consultaVehiculos(kGastos, kDeducibles, "Gasto");
    const double d = consultaVehiculos(kGastos, kDeducibles, "Deprec");
    const double p = LeeCasilla(casillas, 702, texto::MascaraDecimal);
    // The box first holds the net expense times the percentage, and is read back and divided by
    // 100. Expense 50,000 less depreciation 10,000 at 37.5 gives 1,500,000, so x is 15,000. Box
    // 704 subtracts x itself, not the formatted text.
    txtValor[703].setText(texto::NumeroATexto((g - d) * p));
    const double x = texto::Val(txtValor[703].Text()) / 100;
    txtValor[703].setText(formato(x, texto::MascaraDisplay));

    const double e0 =
        consultaVehiculos(kGastos, QStringLiteral(" AND ind_ded_gasto = '0'"), "Gasto");
    const QString kSustitutos = QStringLiteral(
        "sum(mto_gasto*1) as Gasto,sum(mto_dep*1) as Deprec,sum(mto_gasto_sus*1) as "
        "Gasto1,sum(mto_dep_sus*1) as Deprec1");
    const QString kSustituidos = QStringLiteral(" AND ind_sustitucion = '1'");
    const double s = consultaVehiculos(kSustitutos, kSustituidos, "Gasto1") -
                     consultaVehiculos(kSustitutos, kSustituidos, "Deprec1");
    const double e1 = consultaVehiculos(kGastos, kDeducibles, "Gasto") -
                      consultaVehiculos(kGastos, kDeducibles, "Deprec");

    const auto c704 = txtValor[704];
    // Substitute expenses, plus non-deductible, plus deductible, less what box 703 admits: 2,000 +
    // 5,000 + 40,000 - 15,000 = 32,000.
    c704.setText(texto::NumeroATexto(s + e0 + e1 - x));
    c704.setText(texto::Format(c704.Text(), QString::fromLatin1(texto::MascaraDisplay)));
    // The length is measured on the digits-only form, without the display separators. An amount
    // over 15 characters is reported and the box emptied, so the loop below deletes its row.
    if (texto::Format(c704.Text(), QString::fromLatin1(texto::MascaraDigitos15)).size() > 15) {
        mensajes::MsgBox(QStringLiteral("La adición por exceso de gastos demasiado grande"),
                         mensajes::vbCritical);
        c704.setText(QString());
    }

    datos::Base& base = estado::Base();
    for (int caja : {701, 702, 703, 704}) {
        const QString numero = QString::number(caja);
        const QString valor = txtValor[caja].Text();
        // An empty box leaves no stale row for the save to copy.
        if (texto::ValorVacio(valor)) {
            const esquema::ClaveDeclaracion k = ClaveVehiculo(RucDeclarante());
            datos::Parametros pk = k.parametros();
            pk << numero;
            base.ejecuta("DELETE FROM TMPFKZEDET WHERE " + k.condicion() + " AND casilla = ?", pk);
            continue;
        }
        GrabaCasillaVehiculo(numero, valor, RucDeclarante(), estado::Ejercicio);
    }
}

bool FrmKXI::GrabaCasillaVehiculo(const QString& casilla, const QString& valor, const QString& ruc,
                                  const QString& periodo) {
    return declaracion::GrabaCasilla(estado::Base(), casilla, valor, ruc, periodo,
                                     estado::Formulario, DestinoCasilla::Trabajo);
}

void FrmKXI::ReescribeGastoSustituido() {
    declaracion::GrabaGastoSustituido(estado::Base(), RucDeclarante(), estado::Ejercicio,
                                      estado::Formulario);
}

// A substituted vehicle counts twice: with 6 registered and 2 of them substituted, the stored
// count must be 8. An empty register agrees with a missing count, since both read 0.
bool FrmKXI::cntVehVal() {
    const double n1 = consultaVehiculos(QStringLiteral("COUNT(*) as CntCas"), QString(), "CntCas");
    const double n2 = consultaVehiculos(QStringLiteral("COUNT(*) as CntCas"),
                                        QStringLiteral(" AND ind_sustitucion = '1'"), "CntCas");
    return filaVehiculos("711") == n1 + n2;
}

}  // namespace declaracion
