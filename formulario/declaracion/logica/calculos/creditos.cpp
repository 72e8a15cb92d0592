/*
 * Fills four credit boxes by one route: each public method passes its box and assistant type to a
 * shared routine, which reads sixteen periods from TMPACTA and totals one row per period. Box 128
 * adds six columns of that row, the other three boxes only the first. The box is written once, at
 * the end, so its change reaction sees the finished total.
 */
#include "formulario/declaracion/logica/calculos/creditos.h"

#include <QStringList>

#include "comun/datos/datos.h"
#include "formulario/declaracion/logica/calculos/motor.h"

namespace declaracion::calculo {

using namespace motor;

namespace {

// The assistant of type `tipo`: its first column, or the six amounts of
// each period.
void TotalAsistente(const Calculo& c, int casilla, const char* tipo, bool todasLasColumnas) {
    const esquema::ContextoDeclaracion ctx = c.origen.Declaracion();
    // The tax year's twelve months, then the next year's first four.
    const int ano = ctx.Ejercicio.toInt();
    datos::Parametros p{QString::fromLatin1(tipo)};
    QStringList marcas;
    // For tax year 2023 this gives 202301 to 202312, then 202401 to 202404. Each period adds one
    // question mark, so marks and values stay in step after the type.
    for (int i = 0; i < 16; ++i) {
        p << QStringLiteral("%1%2").arg(i < 12 ? ano : ano + 1).arg(i % 12 + 1, 2, 10, QChar('0'));
        marcas << QStringLiteral("?");
    }
    const datos::Recordset rs =
        ctx.Base.abre("SELECT * FROM TMPACTA WHERE tipo_asist = ? AND per_pag IN (" +
                          marcas.join(u',') + ") ORDER BY per_pag",
                      p);
    static const char* const kSeis[] = {"saluti", "compen",    "otrcre",
                                        "pago_r", "pago_iean", "pago_iean_r"};
    double total = 0;
    QString periodo;
    // Repeats are found by comparing with the previous row alone, so this relies on the query's
    // order by per_pag.
    for (const auto& r : rs) {
        // The first row of each period.
        if (r.texto("per_pag") == periodo) continue;
        periodo = r.texto("per_pag");
        double v = 0;
        for (int i = 0; i < (todasLasColumnas ? 6 : 1); ++i)
            v += monto(r.texto(QString::fromLatin1(kSeis[i])));
        total += monto(formato(v, texto::MascaraDisplay));
    }
    // A negative total shows as zero, while no rows at all leaves the box blank.
    if (total < 0) total = 0;
    c.cas.txtValor[casilla].setText(rs.vacio() ? QString()
                                               : formato(total, texto::MascaraParentesis));
}

}  // namespace

void Calcular126(const Calculo& c, int casilla) { TotalAsistente(c, casilla, "7", false); }
void Calcular128(const Calculo& c, int casilla) { TotalAsistente(c, casilla, "4", true); }
void Calcular130(const Calculo& c, int casilla) { TotalAsistente(c, casilla, "8", false); }
void Calcular131(const Calculo& c, int casilla) { TotalAsistente(c, casilla, "9", false); }

}  // namespace declaracion::calculo
