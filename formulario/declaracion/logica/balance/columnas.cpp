/*
 * Holds the fixed description of the sixteen amount columns and the lookups over it. Nombres and
 * Posicion both walk Tabla(), so a column's place in the table is its number for every caller.
 */
#include "formulario/declaracion/logica/balance/columnas.h"

namespace balance {

const std::array<Columna, kColumnas>& Tabla() {
    // The rows must stay in the order of the Caja positions, because the editor indexes this table
    // with them. Each inicioItem is 89 + 20 * position: mov_ejerci_h, at position 3, starts at
    // 149. Typed columns take 13 characters and derived ones 15.
    static const std::array<Columna, kColumnas> t = {{
        {"saldos_ini_d", "Saldos Iniciales Debe", "txtSaldoIni", 0, 89, true, 13},
        {"saldos_ini_h", "Saldos Iniciales    Haber", "txtSaldoIni", 1, 109, true, 13},
        {"mov_ejerci_d", "   Movimiento del                Ejercicio         Debe", "txtMovEjer", 0,
         129, true, 13},
        {"mov_ejerci_h", "   Movimiento del                Ejercicio          Haber", "txtMovEjer",
         1, 149, true, 13},
        {"suma_mayor_d", "Sumas del Mayor Debe", "txtSumaMayor", 0, 169, false, 15},
        {"suma_mayor_h", "Sumas del Mayor  Haber", "txtSumaMayor", 1, 189, false, 15},
        {"saldo_deudor", "Saldos al 31/12/", "txtSaldo", 0, 209, false, 15},
        {"saldo_acreed", "Saldos al 31/12/", "txtSaldo", 1, 229, false, 15},
        {"tran_cance_d", " Transferencias  y        Cancelaciones     Debe", "txtTransferCancela",
         0, 249, true, 13},
        {"tran_cance_h", "   Transferencias y         Cancelaciones       Haber",
         "txtTransferCancela", 1, 269, true, 13},
        {"cuenta_bal_a", " Cuentas de Balance   Activo", "txtCuentasBalance", 0, 289, false, 15},
        {"cuenta_bal_p", " Cuentas de Balance     Pasivo", "txtCuentasBalance", 1, 309, false, 15},
        {"result_nat_p", "    Resultado por           Naturaleza      Pérdidas", "txtResultados", 0,
         329, false, 15},
        {"result_nat_g", "    Resultado por              Naturaleza         Ganancias",
         "txtResultados", 1, 349, false, 15},
        {"impli_niif_d", "Ajustes por adecuación o Implicancia NIIF                      Debe",
         "txtniif", 0, 369, true, 13},
        {"impli_niif_h", "Ajustes por adecuación o Implicancia NIIF                      Haber",
         "txtniif", 1, 389, true, 13},
    }};
    return t;
}

QStringList Nombres() {
    QStringList n;
    for (const Columna& c : Tabla()) n << QString::fromLatin1(c.nombre);
    return n;
}

int Posicion(const QString& nombre) {
    // The position returned is 0-based, so "SUMA_MAYOR_D" gives 4; callers must test for -1 before
    // using it as an index.
    for (int i = 0; i < kColumnas; ++i)
        if (nombre.compare(QLatin1String(Tabla()[i].nombre), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString CuentaResultado(const QString& plan) {
    // Any plan other than "1", a blank one included, gets "89".
    return plan == QLatin1String("1") ? QStringLiteral("891") : QStringLiteral("89");
}

}  // namespace balance
