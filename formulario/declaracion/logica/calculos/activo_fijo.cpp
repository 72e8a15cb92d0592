/*
 * Totals the closing balances of one box's annex rows by class and writes the formatted sum into
 * that box. The two public functions differ only in the table they read and the mask they apply.
 */
#include "formulario/declaracion/logica/calculos/activo_fijo.h"

#include <array>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "formulario/declaracion/logica/calculos/motor.h"

namespace declaracion::calculo {

using namespace motor;

namespace {

void TotalActivoFijo(const Calculo& c, const QString& casilla, const QString& tabla,
                     const char* mascara) {
    const esquema::ContextoDeclaracion ctx = c.origen.Declaracion();
    const esquema::ClaveDeclaracion& k = ctx.Clave;
    datos::Parametros p = k.parametros();
    p << casilla;
    // A table without a history counterpart is read from its current table even for a historical
    // declaration.
    const esquema::Tabla* h = ctx.DesdeHistorico ? esquema::historiaDe(tabla) : nullptr;
    const esquema::Tabla& t = esquema::tabla(h ? h->nombre : tabla);
    const datos::Recordset rs =
        ctx.Base.abre("SELECT claseact, saldofin FROM " + t.nombre + " WHERE " + k.condicion() +
                          " AND casilla = ? ORDER BY " + t.clave.join(u','),
                      p);
    std::array<double, 16> clases{};
    for (const auto& r : rs) {
        // Assigned, not added: if two rows share a class, the later one in key order counts, so
        // 100 then 40 gives 40.
        const double clase = texto::RedondeaPar(texto::Val(r.texto("claseact")));
        // A class outside 1 to 15 counts nothing; the row still counts as found.
        if (clase >= 1 && clase <= 15) clases[static_cast<int>(clase)] = monto(r.texto("saldofin"));
    }
    double total = 0;
    // Classes 11 to 15 are stored above but stay out of the total.
    for (int n = 1; n <= 10; ++n) total += clases[n];
    // The box is emptied only when no row was found; rows that add up to 0 still write a formatted
    // zero.
    c.cas.txtValor[qRound(texto::Val(casilla))].setText(
        rs.vacio() ? QString() : texto::Format(total, QString::fromLatin1(mascara)));
}

}  // namespace

void Calcular317417(const Calculo& c, const QString& casilla) {
    TotalActivoFijo(c, casilla, QStringLiteral("FKXEMOV_IME"), "######,###,###,##0");
}

void Calcular328428(const Calculo& c, const QString& casilla) {
    TotalActivoFijo(c, casilla, QStringLiteral("FKXEMOVDA_IME"), texto::MascaraParentesis);
}

}  // namespace declaracion::calculo
