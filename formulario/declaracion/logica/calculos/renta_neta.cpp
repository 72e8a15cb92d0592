// Statements bind every value; the fixed box conditions are constants.
#include "formulario/declaracion/logica/calculos/renta_neta.h"

#include <QStringList>
#include <cmath>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/calculos/motor.h"
#include "formulario/declaracion/logica/filas_casilla.h"

namespace declaracion::calculo {

using namespace motor;

namespace {

// ------------------------------------------- details of boxes 103 and 105

struct Rango {
    // Both ends belong to the range, as in SQL's BETWEEN, so {590, 590} is the single box 590.
    int desde, hasta;
};

// The ranges choose the rows that are summed, captured and deleted, while `inicio` and `fin` limit
// only what the snapshot keeps. The ranges must stay inside those bounds: a detail box outside
// them would be deleted by RestauraDetalles and never put back.
struct DetalleCaja {
    int caja;
    std::vector<Rango> rangos;  // its detail boxes
    int inicio, fin;            // bounds of its snapshot

    // " AND (VAL(casilla) BETWEEN a AND b OR ...)"
    QString condicion() const { return QStringLiteral(" AND ") + enRangos("VAL(casilla)"); }
    // Its rows (casilla, i_valor) of the declaration in `tabla`, by box: each
    // row's number worked out once (the subquery's LIMIT keeps it from being
    // merged into every range's test).
    QString filas(const QString& tabla, const esquema::ClaveDeclaracion& k) const {
        // LIMIT -1 sets no limit, so no row is lost. `tabla` becomes part of the statement's text
        // and cannot be bound, so it has to be a table name chosen by the code; the key's values
        // travel as parameters.
        return "SELECT casilla, i_valor FROM (SELECT casilla, i_valor, VAL(casilla) AS numero "
               "FROM " +
               tabla + " WHERE " + k.condicion() + " LIMIT -1) WHERE " + rangosDeNumero() +
               " ORDER BY casilla";
    }

private:
    // enRangos("numero"), worked out once a box: every keystroke's cascade
    // reads these rows.
    const QString& rangosDeNumero() const {
        // The two texts are shared by all DetalleCaja objects and chosen by box number alone, so a
        // third detail box would need its own slot or it would take 105's ranges.
        static QString textos[2];
        QString& t = textos[caja == 103 ? 0 : 1];
        if (t.isEmpty()) t = enRangos("numero");
        return t;
    }
    // For 105 and "numero" the text begins "(numero BETWEEN 547 AND 554 OR numero BETWEEN 600 AND
    // 600". The outer parentheses keep the ORs from escaping the AND that ties them to the
    // declaration's key.
    QString enRangos(const char* numero) const {
        QStringList partes;
        for (const Rango& r : rangos)
            partes << QStringLiteral("%1 BETWEEN %2 AND %3")
                          .arg(QLatin1String(numero))
                          .arg(r.desde)
                          .arg(r.hasta);
        return u'(' + partes.join(QStringLiteral(" OR ")) + u')';
    }
};

// Box 743 lies among the additions' numbers but is a deduction.
const DetalleCaja kDetalles[] = {
    {103, {{520, 546}, {590, 590}, {727, 742}, {744, 749}}, 500, 800},
    {105, {{547, 554}, {600, 600}, {743, 743}, {750, 752}}, 547, 752},
};

// A number other than 103 gets the entry of 105.
const DetalleCaja& Detalle(int caja) { return caja == 103 ? kDetalles[0] : kDetalles[1]; }

// A table without a history counterpart keeps its stored name.
QString NombreTabla(const QString& almacenada, bool historia) {
    if (!historia) return almacenada;
    const esquema::Tabla* h = esquema::historiaDe(almacenada);
    return h ? h->nombre : almacenada;
}

// ---------------------------------------------------------- loss years

struct AnoPerdida {
    // `saldo` is the box with the year's loss balance and `compensacion` the box with what is
    // offset against it; 2003, at index 1, has 882 and 886. The position also numbers the flags in
    // Perdidas, so the order of the table must not change.
    int saldo, compensacion;
};
// Index 0 is 2002, 15 is 2017.
constexpr std::array<AnoPerdida, 16> kAnosPerdida{{{881, 885},
                                                   {882, 886},
                                                   {883, 887},
                                                   {884, 888},
                                                   {889, 890},
                                                   {891, 892},
                                                   {893, 894},
                                                   {896, 897},
                                                   {898, 899},
                                                   {861, 862},
                                                   {863, 864},
                                                   {865, 866},
                                                   {867, 868},
                                                   {833, 834},
                                                   {835, 836},
                                                   {837, 838}}};

// Every keystroke's cascade builds these statements: the lists are worked
// out once.
const QString& CasillasPerdida(bool saldos) {
    // Built at the first call: entry 0 lists the compensation boxes (885, 886, ...) and entry 1
    // the balances (881, 882, ...).
    static const std::array<QString, 2> listas = [] {
        std::array<QString, 2> r;
        for (int i = 0; i < 2; ++i) {
            QStringList l;
            for (const AnoPerdida& a : kAnosPerdida)
                l << QString::number(i == 1 ? a.saldo : a.compensacion);
            r[i] = l.join(QStringLiteral(", "));
        }
        return r;
    }();
    return listas[saldos ? 1 : 0];
}

}  // namespace

// ------------------------------------------------------ additions, deductions

void Calcular103105(const Calculo& c, Memoria& m, int caja) {
    // Puts the sum of a box's detail rows into 103 or 105. A declaration opened from history reads
    // DET's history table instead. The statement and its parameters are handed to the memory along
    // with the database's stamp, so a kept sum belongs to one declaration and one table.
    const DetalleCaja& d = Detalle(caja);
    const esquema::ContextoDeclaracion ctx = c.origen.Declaracion();
    const esquema::ClaveDeclaracion& k = ctx.Clave;
    datos::Base& base = ctx.Base;
    const Consulta q{d.filas(NombreTabla(QStringLiteral("DET"), ctx.DesdeHistorico), k),
                     k.parametros()};
    // Every keystroke of the income statement comes through here: the rows
    // are read again only once the database has changed.
    const QString texto = m.sumaDetalle[d.caja == 103 ? 0 : 1].valor(base, m.Sella(base), q, [&] {
        const datos::Recordset rs = base.abre(q.sql, q.parametros);
        // A later row of the same detail box replaces an earlier one.
        std::map<int, double> valores;
        for (const auto& r : rs)
            valores[qRound(texto::Val(r.texto("casilla")))] = monto(r.texto("i_valor"));
        // No rows gives an empty text, not "0": Resultado106 tells an untouched statement from one
        // that adds up to 0 by its empty boxes.
        if (rs.vacio()) return QString();
        double suma = 0;
        for (const auto& [n, v] : valores) suma += v;
        return formato(suma, texto::MascaraDisplay);
    });
    c.cas.txtValor[d.caja].setText(texto);
}

void InstantaneaDetalle(const esquema::ContextoDeclaracion& ctx, int caja,
                        std::map<int, QString>& destino) {
    // Captures the detail rows as stored text, for RestauraDetalles to put back. It reads DET
    // itself, even where Calcular103105 would read the history table, and drops what `destino`
    // held before.
    const DetalleCaja& d = Detalle(caja);
    destino.clear();
    const datos::Recordset rs =
        ctx.Base.abre(d.filas(QStringLiteral("DET"), ctx.Clave), ctx.Clave.parametros());
    for (const auto& r : rs) {
        const int n = qRound(texto::Val(r.texto("casilla")));
        if (n >= d.inicio && n <= d.fin) destino[n] = r.texto("i_valor");
    }
}

void RestauraDetalles(const esquema::ContextoDeclaracion& ctx, const std::map<int, QString>& cas103,
                      const std::map<int, QString>& cas105) {
    datos::Base& base = ctx.Base;
    const esquema::ClaveDeclaracion& k = ctx.Clave;
    // All or nothing: a failure leaves DET as it was.
    try {
        // The deletions and the rewriting of both boxes form one operation; leaving the block
        // before confirma() undoes them all.
        datos::TodoONada operacion(base);
        for (const DetalleCaja& d : kDetalles) {
            // Deleting the whole ranges first also removes detail boxes filled in since the
            // snapshot, which a plain rewrite would leave behind. An empty map therefore clears
            // that box's details.
            datos::EjecutaEscritura(base, "DELETE FROM DET WHERE " + k.condicion() + d.condicion(),
                                    k.parametros());
            for (const auto& [n, v] : d.caja == 103 ? cas103 : cas105)
                if (!blanco(v))
                    declaracion::GrabaCasilla(base, QString::number(n), v, k.docId, k.periodo,
                                              k.formulario);
        }
        operacion.confirma();
    } catch (const datos::ErrorBase& e) {
        // The error is shown and goes no further, so the caller is not told that the restore
        // failed.
        sentencias::MuestraErrorSQL(e);
    }
}

namespace {

// Boxes 100, 101, 103 and 105 as one result: R = 100 + 103 - |101| - |105|.
bool Resultado106(const Casillas& cas, double* r) {
    // False means all four boxes are empty, and `*r` is then left untouched. A single "0" is
    // enough for a result. With 100 at 1,000, 103 at 200, 101 at (500) and 105 at 100 the result
    // is 600; 101 and 105 are subtracted by size, so their sign does not matter.
    bool vacias = true;
    for (int n : {100, 101, 103, 105}) vacias = vacias && cas.txtValor[n].Text().isEmpty();
    if (vacias) return false;
    *r = cas.Monto(100) + cas.Monto(103) - std::fabs(cas.Monto(101)) - std::fabs(cas.Monto(105));
    return true;
}

}  // namespace

void Calcular106y107(const Calculo& c) {
    Casillas& cas = c.cas;
    double r = 0;
    if (!Resultado106(cas, &r)) {
        cas.txtValor[106].setText(QString());
        cas.txtValor[107].setText(QString());
        return;
    }
    // Only one of the two boxes carries an amount: 600 goes to 106 with 107 at zero, while -800
    // gives 106 "0" and 107 "(800)". A result of exactly 0 counts as a profit, so box 120 is
    // treated as for one.
    if (r >= 0) {
        cas.txtValor[106].setText(formato(r, texto::MascaraConSigno));
        cas.txtValor[107].setText(formato(0, texto::MascaraParentesis));
        cas.Descasilla(120);
    } else {
        cas.txtValor[106].setText(QStringLiteral("0"));
        cas.txtValor[107].setText(formato(std::fabs(r), texto::MascaraParentesis));
        cas.Habcasilla(120);
    }
}

void Activar120(const Calculo& c) {
    // Makes the same choice for box 120 as Calcular106y107 without rewriting 106 and 107. With the
    // four boxes empty, 120 keeps its state.
    double r = 0;
    if (!Resultado106(c.cas, &r)) return;
    if (r < 0)
        c.cas.Habcasilla(120);
    else
        c.cas.Descasilla(120);
}

void RefrescarPor(const Calculo& c) {
    if (c.origen.Cargando()) return;
    double r = 0;
    // This only clears: when there is a result, 106 and 107 stay as they are and are not worked
    // out again.
    if (Resultado106(c.cas, &r)) return;
    c.cas.txtValor[106].setText(QString());
    c.cas.txtValor[107].setText(QString());
}

// ------------------------------------------------------ loss compensation

void Calcular108(const Calculo& c, Memoria& m, Perdidas p) {
    // The guard is the only difference from Calcular108_2, which also works while loading.
    if (c.origen.Cargando()) return;
    Calcular108_2(c, m, p);
}

// Reads the loss years' balances, then hands back the year flags and the total whether or not
// there is a loss. Only with a loss in 107 does it write box 108 and set the compensations back to
// 0.
void Calcular108_2(const Calculo& c, Memoria& m, Perdidas p) {
    Casillas& cas = c.cas;
    // 107 shows the loss in parentheses and reads as negative, so "(800)" counts as 800.
    const double perdida = std::fabs(
        texto::Monto(cas.txtValor[107].Text(), QString::fromLatin1(texto::MascaraDigitos12)));

    // Cleared before the database is read, so that a read that throws leaves no year marked from
    // an earlier pass.
    for (bool& f : p.cargada) f = false;

    const esquema::ContextoDeclaracion ctx = c.origen.Declaracion();
    datos::Base& base = ctx.Base;
    // The working rows hold the open declaration only: no correlative.
    esquema::ClaveDeclaracion k = ctx.Clave;
    k.correl.clear();
    // The loss years' balances, read again only once the database has
    // changed: one cascade runs this up to three times.
    const Consulta saldos{"SELECT casilla, i_valor FROM TMPFKZEDET WHERE " + k.condicion() +
                              " AND VAL(casilla) IN (" + CasillasPerdida(true) +
                              ") ORDER BY casilla",
                          k.parametros()};
    const SaldosPerdida& s = m.saldosPerdida.valor(base, m.Sella(base), saldos, [&] {
        SaldosPerdida r;
        double total = 0;
        for (const auto& fila : base.abre(saldos.sql, saldos.parametros)) {
            const int n = qRound(texto::Val(fila.texto("casilla")));
            for (std::size_t i = 0; i < kAnosPerdida.size(); ++i) {
                if (kAnosPerdida[i].saldo != n) continue;
                const QString valor = fila.texto("i_valor");
                total += texto::Monto(valor, QStringLiteral("##########0"));
                texto::Moneda mo;
                // A year counts as loaded only if its text converts to an amount other than 0; an
                // empty or zero balance leaves the flag down. ReglaArrastre relies on these flags
                // to hide its frame.
                if (texto::Moneda::Convierte(valor, &mo) && !mo.esCero()) r.cargada[i] = true;
            }
        }
        // One total in two forms: in parentheses for box 108, and in the edit mask for the caller,
        // which Calcular110y111 later takes as `totalSaldo`.
        r.texto108 = formato(total, texto::MascaraParentesis);
        r.total = formato(total, texto::MascaraEdicion);
        return r;
    });
    for (std::size_t i = 0; i < kAnosPerdida.size(); ++i) p.cargada[i] = s.cargada[i];
    // copies: the box's reaction may work them out again
    const QString texto108 = s.texto108, total = s.total;
    // Without a loss, box 108 keeps its text.
    if (perdida > 0) cas.txtValor[108].setText(texto108);
    p.totalSaldo = total;
    if (perdida > 0) {
        // Rows already at 0 are left alone: a cascade that changes nothing
        // opens no write.
        const QString pendientes = " WHERE " + k.condicion() + " AND VAL(casilla) IN (" +
                                   CasillasPerdida(false) +
                                   ") AND (i_valor IS NULL OR i_valor <> '0')";
        const Consulta cuenta{"SELECT COUNT(*) FROM TMPFKZEDET" + pendientes, k.parametros()};
        // The stamp is taken again here because the reaction to writing 108 may have changed the
        // database since the balances were read.
        const bool hay = m.compensacionesPendientes.valor(base, m.Sella(base), cuenta, [&] {
            return base.escalar(cuenta.sql, cuenta.parametros).toInt() > 0;
        });
        // The update uses the same condition as the count, so once it has run the next count finds
        // nothing. NULL needs its own test there, since in SQL NULL <> '0' is not true and such
        // rows would be passed over.
        if (hay)
            sentencias::EjecutaSQL(base, "UPDATE TMPFKZEDET SET i_valor = '0'" + pendientes,
                                   k.parametros());
    }
}

}  // namespace declaracion::calculo
