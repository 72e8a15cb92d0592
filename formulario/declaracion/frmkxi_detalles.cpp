// Boxes that follow rows of the database: the additions and deductions
// (103, 105) and with them 106, 107 and 120, the assistant totals (126, 128,
// 130, 131), the loss compensation (108) and the fixed-asset class totals.
// Statements bind every value; the fixed box conditions are constants.
#include <QStringList>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/contexto.h"
#include "comun/esquema/esquema.h"
#include "comun/sentencias/sentencias.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/motor.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/declaracion/logica/vigencia.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using namespace motor;

namespace {

// ------------------------------------------- details of boxes 103 and 105

struct Rango {
    int desde, hasta;
};

struct DetalleCaja {
    int caja;
    std::vector<Rango> rangos;  // its detail boxes
    int inicio, fin;            // bounds of its snapshot
    std::map<int, QString> FrmKXI::*instantanea;

    bool contiene(int n) const {
        for (const Rango& r : rangos)
            if (n >= r.desde && n <= r.hasta) return true;
        return false;
    }
    // " AND (VAL(casilla) BETWEEN a AND b OR ...)"
    QString condicion() const { return QStringLiteral(" AND ") + enRangos("VAL(casilla)"); }
    // Its rows (casilla, i_valor) of the declaration in `tabla`, by box: each
    // row's number worked out once (the subquery's LIMIT keeps it from being
    // merged into every range's test).
    QString filas(const QString& tabla, const esquema::ClaveDeclaracion& k) const {
        return "SELECT casilla, i_valor FROM (SELECT casilla, i_valor, VAL(casilla) AS numero "
               "FROM " +
               tabla + " WHERE " + k.condicion() + " LIMIT -1) WHERE " + rangosDeNumero() +
               " ORDER BY casilla";
    }

private:
    // enRangos("numero"), worked out once a box: every keystroke's cascade
    // reads these rows.
    const QString& rangosDeNumero() const {
        static QString textos[2];
        QString& t = textos[caja == 103 ? 0 : 1];
        if (t.isEmpty()) t = enRangos("numero");
        return t;
    }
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
    {103, {{520, 546}, {590, 590}, {727, 742}, {744, 749}}, 500, 800, &FrmKXI::Cas103},
    {105, {{547, 554}, {600, 600}, {743, 743}, {750, 752}}, 547, 752, &FrmKXI::Cas105},
};

const DetalleCaja& Detalle(int caja) { return caja == 103 ? kDetalles[0] : kDetalles[1]; }

esquema::ClaveDeclaracion Clave(const QString& ruc, const QString& correl = QString()) {
    esquema::ClaveDeclaracion k;
    k.docId = texto::Trim(ruc);
    k.periodo = estado::Ejercicio;
    k.formulario = estado::Formulario;
    k.correl = correl;
    return k;
}

QString NombreTabla(const QString& almacenada, bool historia) {
    if (!historia) return almacenada;
    const esquema::Tabla* h = esquema::historiaDe(almacenada);
    return h ? h->nombre : almacenada;
}

// ---------------------------------------------------------- loss years

struct AnoPerdida {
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

Sello FrmKXI::selloLecturas(datos::Base& base) {
    if (profundidadCambio_ == 0) return Sello::De(base);
    if (cascadaSellada_ != cascadas_ || selloCascada_.conexion != base.nativo()) {
        selloCascada_ = Sello::De(base);
        cascadaSellada_ = cascadas_;
    }
    Sello s = selloCascada_;
    s.escritas = Sello::Escritas(base);
    return s;
}

void FrmKXI::Calcular103105(const QString& casilla) {
    const DetalleCaja& d = Detalle(casilla.toInt());
    const esquema::ClaveDeclaracion k =
        Clave(RucDeclarante(), DesdeHistorico() ? Correlativo() : QString());
    datos::Base& base = estado::Base();
    const Consulta c{d.filas(NombreTabla(QStringLiteral("DET"), DesdeHistorico()), k),
                     k.parametros()};
    // Every keystroke of the income statement comes through here: the rows
    // are read again only once the database has changed.
    const QString texto =
        sumaDetalle_[d.caja == 103 ? 0 : 1].valor(base, selloLecturas(base), c, [&] {
            const datos::Recordset rs = base.abre(c.sql, c.parametros);
            // A later row of the same detail box replaces an earlier one.
            std::map<int, double> valores;
            for (const auto& r : rs)
                valores[qRound(texto::Val(r.texto("casilla")))] = monto(r.texto("i_valor"));
            if (rs.vacio()) return QString();
            double suma = 0;
            for (const auto& [n, v] : valores) suma += v;
            return formato(suma, texto::MascaraDisplay);
        });
    txtValor[d.caja].setText(texto);
}

void FrmKXI::tomaInstantanea(int caja, const QString& ruc) {
    const DetalleCaja& d = Detalle(caja);
    std::map<int, QString>& cas = this->*d.instantanea;
    cas.clear();
    const esquema::ClaveDeclaracion k = Clave(ruc);
    const datos::Recordset rs =
        estado::Base().abre(d.filas(QStringLiteral("DET"), k), k.parametros());
    for (const auto& r : rs) {
        const int n = qRound(texto::Val(r.texto("casilla")));
        if (n >= d.inicio && n <= d.fin) cas[n] = r.texto("i_valor");
    }
}

void FrmKXI::ObtengoCas103(const QString& ruc) { tomaInstantanea(103, ruc); }
void FrmKXI::ObtengoCas105(const QString& ruc) { tomaInstantanea(105, ruc); }

void FrmKXI::CuadroCasilla103105(const QString& ruc) {
    datos::Base& base = estado::Base();
    const esquema::ClaveDeclaracion k = Clave(ruc);
    // All or nothing: a failure leaves DET as it was.
    try {
        datos::TodoONada operacion(base);
        for (const DetalleCaja& d : kDetalles) {
            datos::EjecutaEscritura(base, "DELETE FROM DET WHERE " + k.condicion() + d.condicion(),
                                    k.parametros());
            for (const auto& [n, v] : this->*d.instantanea)
                if (!blanco(v))
                    declaracion::GrabaCasilla(base, QString::number(n), v, ruc, estado::Ejercicio,
                                              estado::Formulario);
        }
        operacion.confirma();
    } catch (const datos::ErrorBase& e) {
        sentencias::MuestraErrorSQL(e);
    }
}

// Boxes 100, 101, 103 and 105 as one result: R = 100 + 103 - |101| - |105|.
bool FrmKXI::resultado106(double* r) const {
    bool vacias = true;
    for (int n : {100, 101, 103, 105}) vacias = vacias && txtValor[n].Text().isEmpty();
    if (vacias) return false;
    *r = casillas.Monto(100) + casillas.Monto(103) - std::fabs(casillas.Monto(101)) -
         std::fabs(casillas.Monto(105));
    return true;
}

void FrmKXI::Calcular106y107() {
    double r = 0;
    if (!resultado106(&r)) {
        txtValor[106].setText(QString());
        txtValor[107].setText(QString());
        return;
    }
    if (r >= 0) {
        txtValor[106].setText(formato(r, texto::MascaraConSigno));
        txtValor[107].setText(formato(0, texto::MascaraParentesis));
        casillas.Descasilla(120);
    } else {
        txtValor[106].setText(QStringLiteral("0"));
        txtValor[107].setText(formato(std::fabs(r), texto::MascaraParentesis));
        casillas.Habcasilla(120);
    }
}

void FrmKXI::Activar120() {
    double r = 0;
    if (!resultado106(&r)) return;
    if (r < 0)
        casillas.Habcasilla(120);
    else
        casillas.Descasilla(120);
}

void FrmKXI::RefrescarPor() {
    if (Cargando) return;
    double r = 0;
    if (resultado106(&r)) return;
    txtValor[106].setText(QString());
    txtValor[107].setText(QString());
}

// ------------------------------------------------------ assistant totals

void FrmKXI::totalAsistente(int casilla, const char* tipo, bool todasLasColumnas) {
    // The tax year's twelve months, then the next year's first four.
    const int ano = estado::Ejercicio.toInt();
    datos::Parametros p{QString::fromLatin1(tipo)};
    QStringList marcas;
    for (int i = 0; i < 16; ++i) {
        p << QStringLiteral("%1%2").arg(i < 12 ? ano : ano + 1).arg(i % 12 + 1, 2, 10, QChar('0'));
        marcas << QStringLiteral("?");
    }
    const datos::Recordset rs =
        estado::Base().abre("SELECT * FROM TMPACTA WHERE tipo_asist = ? AND per_pag IN (" +
                                marcas.join(u',') + ") ORDER BY per_pag",
                            p);
    static const char* const kSeis[] = {"saluti", "compen",    "otrcre",
                                        "pago_r", "pago_iean", "pago_iean_r"};
    double total = 0;
    QString periodo;
    for (const auto& r : rs) {
        // The first row of each period.
        if (r.texto("per_pag") == periodo) continue;
        periodo = r.texto("per_pag");
        double v = 0;
        for (int i = 0; i < (todasLasColumnas ? 6 : 1); ++i)
            v += monto(r.texto(QString::fromLatin1(kSeis[i])));
        total += monto(formato(v, texto::MascaraDisplay));
    }
    if (total < 0) total = 0;
    txtValor[casilla].setText(rs.vacio() ? QString() : formato(total, texto::MascaraParentesis));
}

void FrmKXI::Calcular126(int casilla) { totalAsistente(casilla, "7", false); }
void FrmKXI::Calcular128(int casilla) { totalAsistente(casilla, "4", true); }
void FrmKXI::Calcular130(int casilla) { totalAsistente(casilla, "8", false); }
void FrmKXI::Calcular131(int casilla) { totalAsistente(casilla, "9", false); }

// ------------------------------------------------------ loss compensation

void FrmKXI::Calcular108(const QString& casilla) {
    if (Cargando) return;
    Calcular108_2(casilla);
}

void FrmKXI::Calcular108_2(const QString& casilla) {
    (void)casilla;
    const double perdida =
        std::fabs(texto::Monto(txtValor[107].Text(), QString::fromLatin1(texto::MascaraDigitos12)));

    for (bool& f : PerdidaCargada) f = false;

    datos::Base& base = estado::Base();
    const esquema::ClaveDeclaracion k = Clave(RucDeclarante());
    // The loss years' balances, read again only once the database has
    // changed: one cascade runs this up to three times.
    const Consulta saldos{"SELECT casilla, i_valor FROM TMPFKZEDET WHERE " + k.condicion() +
                              " AND VAL(casilla) IN (" + CasillasPerdida(true) +
                              ") ORDER BY casilla",
                          k.parametros()};
    const SaldosPerdida& s = saldosPerdida_.valor(base, selloLecturas(base), saldos, [&] {
        SaldosPerdida r;
        double total = 0;
        for (const auto& fila : base.abre(saldos.sql, saldos.parametros)) {
            const int n = qRound(texto::Val(fila.texto("casilla")));
            for (std::size_t i = 0; i < kAnosPerdida.size(); ++i) {
                if (kAnosPerdida[i].saldo != n) continue;
                const QString valor = fila.texto("i_valor");
                total += texto::Monto(valor, QStringLiteral("##########0"));
                texto::Moneda m;
                if (texto::Moneda::Convierte(valor, &m) && !m.esCero()) r.cargada[i] = true;
            }
        }
        r.texto108 = formato(total, texto::MascaraParentesis);
        r.total = formato(total, texto::MascaraEdicion);
        return r;
    });
    for (std::size_t i = 0; i < kAnosPerdida.size(); ++i) PerdidaCargada[i] = s.cargada[i];
    // copies: the box's reaction may work them out again
    const QString texto108 = s.texto108, total = s.total;
    if (perdida > 0) txtValor[108].setText(texto108);
    TxtTotalSaldo = total;
    if (perdida > 0) {
        // Rows already at 0 are left alone: a cascade that changes nothing
        // opens no write.
        const QString pendientes = " WHERE " + k.condicion() + " AND VAL(casilla) IN (" +
                                   CasillasPerdida(false) +
                                   ") AND (i_valor IS NULL OR i_valor <> '0')";
        const Consulta cuenta{"SELECT COUNT(*) FROM TMPFKZEDET" + pendientes, k.parametros()};
        const bool hay = compensacionesPendientes_.valor(base, selloLecturas(base), cuenta, [&] {
            return base.escalar(cuenta.sql, cuenta.parametros).toInt() > 0;
        });
        if (hay)
            sentencias::EjecutaSQL(base, "UPDATE TMPFKZEDET SET i_valor = '0'" + pendientes,
                                   k.parametros());
    }
}

// ------------------------------------------------------- fixed assets

void FrmKXI::totalActivoFijo(const QString& casilla, const QString& tabla, const char* mascara) {
    const esquema::ClaveDeclaracion k =
        Clave(RucDeclarante(), DesdeHistorico() ? Correlativo() : QString());
    datos::Parametros p = k.parametros();
    p << casilla;
    const esquema::Tabla& t = esquema::tabla(NombreTabla(tabla, DesdeHistorico()));
    const datos::Recordset rs =
        estado::Base().abre("SELECT claseact, saldofin FROM " + t.nombre + " WHERE " +
                                k.condicion() + " AND casilla = ? ORDER BY " + t.clave.join(u','),
                            p);
    std::array<double, 16> clases{};
    for (const auto& r : rs) {
        const double clase = texto::RedondeaPar(texto::Val(r.texto("claseact")));
        // A class outside 1 to 15 counts nothing; the row still counts as found.
        if (clase >= 1 && clase <= 15) clases[static_cast<int>(clase)] = monto(r.texto("saldofin"));
    }
    double total = 0;
    for (int c = 1; c <= 10; ++c) total += clases[c];
    txtValor[qRound(texto::Val(casilla))].setText(
        rs.vacio() ? QString() : texto::Format(total, QString::fromLatin1(mascara)));
}

void FrmKXI::Calcular317417(const QString& casilla) {
    totalActivoFijo(casilla, QStringLiteral("FKXEMOV_IME"), "######,###,###,##0");
}

void FrmKXI::Calcular328428(const QString& casilla) {
    totalActivoFijo(casilla, QStringLiteral("FKXEMOVDA_IME"), texto::MascaraParentesis);
}

}  // namespace declaracion
