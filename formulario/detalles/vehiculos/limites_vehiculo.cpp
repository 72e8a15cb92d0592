/*
 * Tests vehicle deductions in two independent ways: one vehicle's cost against 30 UIT, and the
 * count of identified vehicles against a quota. The count path reads the income boxes and the
 * start date from TMPFKZEDET, turns the date into days, the days into one box and its amount into
 * a quota, then compares that with the rows in TMPFKZEvehic. Nothing is written or kept between
 * calls, so an answer rests on what the database holds at that moment.
 */
#include "formulario/detalles/vehiculos/limites_vehiculo.h"

#include <QDate>
#include <QVariant>

#include "comun/datos/datos.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace detalles::vehiculos {

namespace {

bool EnRango(const QString& fecha, const QString& desde, const QString& hasta) {
    const utilitario::Utilitario u;
    return u.ValidaFecha(fecha, desde, hasta);
}

// A typed amount as "###########0" reads it; empty or no number: 0.
double Monto(const QString& t) {
    if (texto::Trim(t).isEmpty()) return 0;
    return texto::Val(texto::Format(QVariant(t), QStringLiteral("###########0")));
}

}  // namespace

bool ValidaMontoMaximo(datos::Base& base, const QString& anio, int mes, double costo) {
    double uit = texto::Val(parametros::ObtieneUIT(base, anio));
    // The month matters for 1993 alone: 30 x 1350 is 40500, so in June 1993 a cost of 40500 passes
    // and 40501 exceeds.
    if (anio == QLatin1String("1993") && mes < 7) uit = 1350;
    return costo > uit * 30;
}

bool ValidaDedGastos(datos::Base& base, const QString& fecha, const QString& costo) {
    if (!EnRango(fecha, QStringLiteral("01/01/1992"), texto::FechaADisplay(texto::Hoy())))
        return true;
    // The range check has accepted the date, so fixed positions can be cut: "15/06/1993" gives the
    // year "1993" and the month 6.
    const QString anio = fecha.right(4);
    const int mes = int(texto::Val(fecha.mid(3, 2)));
    return !ValidaMontoMaximo(base, anio, mes, Monto(costo));
}

int CntMaxVeh(datos::Base& base, const QString& ejercicio, double ingreso) {
    QString uitTexto =
        parametros::ObtieneUIT(base, QString::number(int(texto::Val(ejercicio)) - 1));
    if (texto::Trim(uitTexto).isEmpty()) uitTexto = QStringLiteral("3950");
    const double uit = texto::Val(uitTexto);
    int cupo = 0;
    // The tests run from the widest band to the narrowest and each match overwrites the last, so
    // their order must stay. With a UIT of 3950, an income of 12640000 (3200 UIT) ends at 1 and
    // 12640001 at 2.
    if (ingreso > 32300 * uit) cupo = 5;
    if (ingreso <= 32300 * uit) cupo = 4;
    if (ingreso <= 24200 * uit) cupo = 3;
    if (ingreso <= 16100 * uit) cupo = 2;
    if (ingreso <= 3200 * uit) cupo = 1;
    return cupo;
}

int CuentaIdentificados(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                        const std::optional<ClaveVehiculo>& fuera) {
    datos::Parametros p = clave.parametros();
    QString sql =
        "SELECT COUNT(*) FROM TMPFKZEvehic WHERE " + clave.condicion() + " AND ind_ded_gasto = '1'";
    if (fuera) {
        sql += QStringLiteral(" AND NOT (cod_categ = ? AND des_placa = ?)");
        // Appended after the declaration's own values, in the order of the two placeholders just
        // added.
        p << fuera->categoria << fuera->placa;
    }
    return base.escalar(sql, p).toInt();
}

std::optional<qint32> DiasActividad(const QString& fecha, const QString& ejercicio) {
    if (!EnRango(fecha, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
        return std::nullopt;
    const QDate inicio = texto::FechaDesdeDisplay(fecha);
    const QDate fin(int(texto::Val(ejercicio)), 12, 31);
    // The +1 counts the first day: 01/01/2023 for tax year 2024 gives 731, and a start after the
    // year's end gives 0 or less.
    return qint32(inicio.daysTo(fin) + 1);
}

int CasillaDeDias(qint32 dias) { return dias >= 731 ? 705 : 706; }

double IngresoAplicable(datos::Base& base, const esquema::ClaveDeclaracion& clave) {
    std::optional<QString> c705, c706, c713;
    for (const auto& f : base.abre("SELECT casilla, i_valor FROM TMPFKZEDET WHERE " +
                                       clave.condicion() + " AND casilla IN ('705','706','713')",
                                   clave.parametros())) {
        const QString casilla = f.texto(0);
        (casilla == QLatin1String("705")   ? c705
         : casilla == QLatin1String("706") ? c706
                                           : c713) = f.texto(1);
    }
    int casilla = c705 ? 705 : 706;
    // A valid date overrides the choice by rows even when the selected box has no row; the result
    // is then 0, not the other box's amount.
    if (c713)
        if (const auto dias = DiasActividad(*c713, clave.periodo)) casilla = CasillaDeDias(*dias);
    const std::optional<QString>& valor = casilla == 705 ? c705 : c706;
    return valor ? Monto(*valor) : 0;
}

bool CalculaMaxVehPer(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                      const std::optional<ClaveVehiculo>& fuera) {
    const int cuenta = CuentaIdentificados(base, clave, fuera);
    // Answered before the income and the UIT are read.
    if (cuenta == 0) return true;
    return cuenta < CntMaxVeh(base, clave.periodo, IngresoAplicable(base, clave));
}

}  // namespace detalles::vehiculos
