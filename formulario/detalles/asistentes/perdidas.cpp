/*
 * Ties the thirty-two amount boxes of sixteen loss years to their stored box numbers, adds them
 * up, checks them, saves and reloads them, and sets their state on screen. The table kAnios links
 * a box's index to its number and its year, and the totals, the checks, the reading and the saving
 * lean on it. Graba refuses nothing itself, so Incumplidas and ImporteQueNoCabe have to be asked
 * before it. CambiaSistema works mainly on Enabled and Recalcula on Locked, and both also write
 * texts.
 */
#include "formulario/detalles/asistentes/perdidas.h"

#include <QVariant>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/valores.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/detalles/adiciones/lineas.h"

namespace detalles::perdidas {

using texto::Moneda;

namespace {

// The index pattern changes at 2011: up to 2010 a balance is 0 to 8 and its compensation nine
// higher, from 2011 on a balance is even and its compensation the next odd number. EsSaldo,
// Compensaciones, kRangos and the loops of Recalcula and CambiaSistema have this layout written
// in, so a change to the table has to reach them too.
const std::array<Anio, 16> kAnios = {{
    {2002, 0, "881", 9, "885"},
    {2003, 1, "882", 10, "886"},
    {2004, 2, "883", 11, "887"},
    {2005, 3, "884", 12, "888"},
    {2006, 4, "889", 13, "890"},
    {2007, 5, "891", 14, "892"},
    {2008, 6, "893", 15, "894"},
    {2009, 7, "896", 16, "897"},
    {2010, 8, "898", 17, "899"},
    {2011, 18, "861", 19, "862"},
    {2012, 20, "863", 21, "864"},
    {2013, 22, "865", 23, "866"},
    {2014, 24, "867", 25, "868"},
    {2015, 26, "833", 27, "834"},
    {2016, 28, "835", 29, "836"},
    {2017, 30, "837", 31, "838"},
}};

// The 32 boxes by number, val(CASILLA) as the column is read elsewhere.
const QString kRangos = QStringLiteral(
    "((val(casilla) BETWEEN 881 AND 899 AND val(casilla) <> 895) OR "
    "val(casilla) BETWEEN 861 AND 868 OR val(casilla) BETWEEN 833 AND 838)");

bool Vacia(const QString& t) { return texto::Trim(t).isEmpty(); }

// Every compensation box, 9 to 17 then 19 to 31.
std::vector<int> Compensaciones() {
    std::vector<int> r;
    for (int i = 9; i <= 17; ++i) r.push_back(i);
    for (int i = 19; i <= 31; i += 2) r.push_back(i);
    return r;
}

// Locked and Enabled are independent, though both pairs of helpers paint the same two backgrounds.
// Recalcula uses Cierra and Abre, CambiaSistema uses Apaga and Enciende, and a box takes typing
// only when it is both unlocked and enabled.
void Cierra(controles::CajaTexto* c) {
    c->setLocked(true);
    c->setBackColor(texto::vbButtonFace);
}
void Abre(controles::CajaTexto* c) {
    c->setLocked(false);
    c->setBackColor(texto::vbWindowBackground);
}
void Apaga(controles::CajaTexto* c) {
    c->setEnabled(false);
    c->setBackColor(texto::vbButtonFace);
}
void Enciende(controles::CajaTexto* c) {
    c->setEnabled(true);
    c->setBackColor(texto::vbWindowBackground);
}

}  // namespace

const std::array<Anio, 16>& Anios() { return kAnios; }

QString CasillaDe(int indice) {
    for (const Anio& a : kAnios) {
        if (a.saldo == indice) return QString::fromLatin1(a.casillaSaldo);
        if (a.compensacion == indice) return QString::fromLatin1(a.casillaCompensacion);
    }
    return {};
}

// Val makes the comparison one of numbers: "881" gives 0, "885" gives 9, and an empty text becomes
// 0, which no year owns.
int IndiceDe(const QString& casilla) {
    const int n = int(texto::Val(casilla));
    for (const Anio& a : kAnios) {
        if (QString::number(n) == QLatin1String(a.casillaSaldo)) return a.saldo;
        if (QString::number(n) == QLatin1String(a.casillaCompensacion)) return a.compensacion;
    }
    return -1;
}

// Meant for 0 to 31: 8 and 18 are balances, 9 and 19 are not. The -1 of IndiceDe would pass the
// first test, so rule it out beforehand.
bool EsSaldo(int indice) { return indice <= 8 || (indice >= 18 && indice % 2 == 0); }

QString TextoSistema(Sistema s) {
    return s == Sistema::A   ? QStringLiteral("0")
           : s == Sistema::B ? QStringLiteral("1")
                             : QString();
}

// The match is exact, so a null value or any other text loads as no system chosen.
Sistema SistemaDe(const QString& valor) {
    if (valor == QLatin1String("0")) return Sistema::A;
    if (valor == QLatin1String("1")) return Sistema::B;
    return Sistema::Ninguno;
}

Moneda Valor(const QString& t) { return adiciones::Entero(t); }

Moneda TotalSaldos(const Textos& t) {
    Moneda s;
    for (const Anio& a : kAnios) s += Valor(t[size_t(a.saldo)]);
    return s;
}

Moneda TotalCompensaciones(const Textos& t) {
    Moneda s;
    for (const Anio& a : kAnios) s += Valor(t[size_t(a.compensacion)]);
    return s;
}

QString Muestra(const Moneda& m) { return texto::Format(m.aDouble(), "#,###,###,##0"); }

QStringList Incumplidas(const Textos& t, Sistema s, const Casillas& c) {
    QStringList r;
    bool algunSaldo = false;
    for (const Anio& a : kAnios) algunSaldo = algunSaldo || !Vacia(t[size_t(a.saldo)]);
    // With every balance empty no rule below is applied, not even the one on net income.
    if (!algunSaldo) return r;
    // Under A the years 2002 to 2012 are not checked. 2013 still is, and meets it with the "0"
    // that CambiaSistema puts in its boxes 22 and 23.
    const int primero = s == Sistema::A ? 2013 : 2002;
    for (const Anio& a : kAnios) {
        if (a.anio < primero) continue;
        const QString& saldo = t[size_t(a.saldo)];
        const QString& comp = t[size_t(a.compensacion)];
        if (Vacia(saldo) || Vacia(comp)) {
            r << QString::fromUtf8(
                "Deberá ingresar información en todas las casillas. En caso no tener "
                "información que registrar, consigne cero (0)");
            break;
        }
        // A balance of 1,000 with a compensation of 1,200 fails; equal amounts pass.
        if (Valor(comp) > Valor(saldo)) {
            r << QString::fromUtf8("La Compensación de pérdidas consignadas para el año ") +
                     QString::number(a.anio) +
                     QString::fromUtf8(
                         " no puede ser mayor que el saldo de pérdidas de dicho año ");
            break;
        }
    }
    // Indices 0 and 1 are the balances of 2002 and 2003: 500 and 0 add the message, 500 and 1 do
    // not.
    if (Valor(t[0]) > Moneda() && Valor(t[1]) <= Moneda())
        r << QString::fromUtf8(
            "El saldo de las pérdidas del ejercicio 2002 no puede ser compensado luego de "
            "transcurrido cuatro (4) ejercicios posteriores a su generación, consigne 0. ");
    if (c.c106 > 0 && TotalCompensaciones(t).aDouble() > c.c106 && c.c107 == 0)
        r << QString::fromUtf8(
            "El Total de Compensación de Pérdida NO puede ser mayor a la Renta "
            "Neta");
    return r;
}

// With 106 at 1,000, 107 at 0, balances of 800 and compensations of 300 the result is 300; with
// 106 at 0 or negative the same boxes give 800.
double TotalCasilla(const Textos& t, const Casillas& c) {
    const bool compensa = c.c106 > 0 && c.c107 == 0;
    return (compensa ? TotalCompensaciones(t) : TotalSaldos(t)).aDouble();
}

bool Filas::vacio() const {
    if (sistema) return false;
    for (const auto& c : cajas)
        if (c) return false;
    return true;
}

Filas Lee(datos::Base& base, const esquema::ClaveDeclaracion& clave) {
    const QString tabla = clave.enviada() ? QStringLiteral("HDET") : QStringLiteral("TMPFKZEDET");
    Filas r;
    for (const auto& f :
         base.abre("SELECT casilla, i_valor FROM " + tabla + " WHERE " + clave.condicion() +
                       " AND (" + kRangos + " OR val(casilla) = 781) ORDER BY casilla",
                   clave.parametros())) {
        const QString casilla = f.texto(0);
        const QVariant valor = f.valor(1);
        // Box 781 is none of the thirty-two, so it is taken here, before IndiceDe would answer -1
        // and the row be dropped.
        if (int(texto::Val(casilla)) == 781) {
            r.sistema = valor.toString();
            continue;
        }
        const int i = IndiceDe(casilla);
        // A null amount becomes a present but null text, so vacio still counts the row. Of two
        // rows for one box the later one stays.
        if (i >= 0) r.cajas[size_t(i)] = valor.isNull() ? QString() : valor.toString();
    }
    return r;
}

namespace {

// A box's whole number, read as decimal text; nullopt for no amount.
std::optional<QString> Entero(const QString& t) {
    const auto i = esquema::LeeImporte(t, true);
    if (!i) return std::nullopt;
    return esquema::EscribeImporte(*i, 0);
}

}  // namespace

QString ImporteQueNoCabe(const Textos& t, int& indice) {
    const esquema::Columna& valor = *esquema::tabla("TMPFKZEDET").columna("i_valor");
    for (int i = 0; i < kCajas; ++i) {
        const QString& texto = t[size_t(i)];
        if (texto::ValorVacio(texto)) continue;
        // Set before the checks, so that either return below already carries the failing box.
        indice = i;
        const QString campo = "casilla " + CasillaDe(i);
        const auto entero = Entero(texto);
        if (!entero) return esquema::MensajeImporte(campo);
        if (const QString m = esquema::NoCabe(valor, *entero, campo); !m.isEmpty()) return m;
    }
    indice = -1;
    return QString();
}

void Graba(datos::Base& base, const esquema::ClaveDeclaracion& clave, const Textos& t, Sistema s) {
    datos::EjecutaEscritura(base,
                            "DELETE FROM TMPFKZEDET WHERE " + clave.condicion() + " AND " + kRangos,
                            clave.parametros());
    declaracion::LoteCasillas lote(declaracion::DestinoCasilla::Trabajo);
    for (int i = 0; i < kCajas; ++i) {
        const auto entero = Entero(t[size_t(i)]);
        // A text that yields no amount is handed on unchanged instead of being turned into 0.
        lote.pon(CasillaDe(i), entero ? *entero : t[size_t(i)]);
    }
    lote.pon(QString::fromLatin1(kCasillaSistema), TextoSistema(s));
    lote.graba(base, clave.docId, clave.periodo, clave.formulario);
}

void Recalcula(const Cajas& cajas, Sistema s, const Casillas& c) {
    // Income is tested first, so it decides when 106 and 107 are both non-zero.
    if (c.ingreso()) {
        for (int i : {9, 10, 11, 12, 13, 14, 15, 16, 17, 25, 27, 29, 31}) Abre(cajas[size_t(i)]);
        // Has to follow the loop above, which has just opened 9 to 17 for either system. Their
        // texts stay as they are.
        if (s == Sistema::A)
            for (int i = 9; i <= 17; ++i) Cierra(cajas[size_t(i)]);
        return;
    }
    if (c.perdida()) {
        for (int i : Compensaciones()) {
            Cierra(cajas[size_t(i)]);
            cajas[size_t(i)]->setText(QStringLiteral("0"));
        }
        return;
    }
    for (int i = 9; i <= 17; ++i) {
        Cierra(cajas[size_t(i)]);
        cajas[size_t(i)]->setText(QStringLiteral("0"));
    }
}

void CambiaSistema(const Cajas& cajas, Sistema s, const Casillas& c) {
    const bool ninguno = !c.ingreso() && !c.perdida();
    if (s == Sistema::A) {
        for (controles::CajaTexto* caja : cajas) Apaga(caja);
        // These are the balances and compensations of 2014 to 2017. Without income the next step
        // turns the odd ones off again, leaving only the balances 24, 26, 28 and 30.
        for (int i = 24; i <= 31; ++i) Enciende(cajas[size_t(i)]);
        if (c.perdida() || ninguno)
            for (int i = 19; i <= 31; i += 2) Apaga(cajas[size_t(i)]);
        for (int i = 0; i <= 23; ++i) cajas[size_t(i)]->setText(QStringLiteral("0"));
        return;
    }
    if (s != Sistema::B) return;
    for (controles::CajaTexto* caja : cajas) {
        Enciende(caja);
        caja->setLocked(false);
    }
    if (c.perdida()) {
        for (int i : Compensaciones()) Apaga(cajas[size_t(i)]);
    } else if (ninguno) {
        for (int i : Compensaciones()) {
            cajas[size_t(i)]->setText(QStringLiteral("0"));
            cajas[size_t(i)]->setBackColor(texto::vbButtonFace);
        }
    }
}

}  // namespace detalles::perdidas
