#pragma once
// Box 108's assistant without its window: the sixteen loss years with their
// boxes, the rules of its accept, the rows it stores and reads, and the box
// states of its recalculation and system switch as functions over the
// amount boxes' three attributes (Enabled, Locked, BackColor).
//
// Amounts are read as the boxes show them: separators ignored, whole units,
// an empty box or one that begins with no number counts 0.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "comun/esquema/clave.h"
#include "comun/texto/montos.h"

namespace datos {
class Base;
}

namespace controles {
class CajaTexto;
}

namespace detalles::perdidas {

// One loss year: its balance and compensation boxes (txtmonto index, box number).
struct Anio {
    int anio;
    int saldo;
    const char* casillaSaldo;
    int compensacion;
    const char* casillaCompensacion;
};
// 2002 to 2017, in order.
const std::array<Anio, 16>& Anios();
constexpr int kCajas = 32;
constexpr const char* kCasillaSistema = "781";
// The box number of txtmonto(indice).
QString CasillaDe(int indice);
// The index of a box number; -1 for none of the 32.
int IndiceDe(const QString& casilla);
bool EsSaldo(int indice);

// The boxes' texts by txtmonto index.
using Textos = std::array<QString, kCajas>;

// The carry-forward system: A ("0"), B ("1") or none.
enum class Sistema { Ninguno, A, B };
QString TextoSistema(Sistema s);  // "0", "1", ""
Sistema SistemaDe(const QString& valor);

// The value of one box.
texto::Moneda Valor(const QString& texto);
texto::Moneda TotalSaldos(const Textos& t);
texto::Moneda TotalCompensaciones(const Textos& t);
// A total as the totals show it ("#,###,###,##0").
QString Muestra(const texto::Moneda& m);

// The amounts of boxes 106 and 107 the assistant was opened with.
struct Casillas {
    double c106 = 0;
    double c107 = 0;
    bool ingreso() const { return c106 != 0; }
    bool perdida() const { return c107 != 0; }
};

// The messages of accept's rules, in order (none: it may save). The year
// check stops at its first failing year; the 2002 and the net income rules
// always run.
QStringList Incumplidas(const Textos& t, Sistema s, const Casillas& c);

// What box 108 receives: the compensation total when 106 > 0 and 107 = 0,
// else the balance total.
double TotalCasilla(const Textos& t, const Casillas& c);

// The rows read for the assistant: box texts as stored, by index (null: no
// row), and box 781's value when it has a row.
struct Filas {
    std::array<std::optional<QString>, kCajas> cajas{};
    std::optional<QString> sistema;
    bool vacio() const;
};
// The working rows of the open declaration (clave without correlative), or
// with a correlative the sent declaration's HDET rows; in key order.
Filas Lee(datos::Base& base, const esquema::ClaveDeclaracion& clave);

// The first box, by index, whose text is neither empty nor a decimal amount
// (as the boxes show it, "," groups allowed) whose whole number fits i_valor:
// its message naming the box, and its index; "" when every box fits.
QString ImporteQueNoCabe(const Textos& t, int& indice);

// The save inside the caller's operation: the 32 boxes' rows of TMPFKZEDET
// deleted (not 781's), then one row per box holding a value, in index order,
// as its whole number read exactly, and 781's with the system when one is
// chosen.
void Graba(datos::Base& base, const esquema::ClaveDeclaracion& clave, const Textos& t, Sistema s);

// ------------------------------------------------------ the boxes' states
using Cajas = std::array<controles::CajaTexto*, kCajas>;

// The recalculation run on every change of a box (the totals are the
// caller's): the compensation boxes' Locked, BackColor and text by income,
// loss and system; Enabled is never touched. Setting a text runs the box's
// change reaction, nested.
void Recalcula(const Cajas& cajas, Sistema s, const Casillas& c);
// The system switch, on choosing A or B (the frame's Enabled is the caller's).
void CambiaSistema(const Cajas& cajas, Sistema s, const Casillas& c);

}  // namespace detalles::perdidas
