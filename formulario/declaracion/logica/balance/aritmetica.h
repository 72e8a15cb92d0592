#pragma once
// The account editor without its window: the sixteen box texts of one
// account, its type, and the two rules that derive the ledger sums, the
// closing balances and the balance-sheet or results pair while the user
// types. A write that changes a box runs its change reaction at once,
// nested, in the order the window runs them: the sums rule writes the debit
// sum (which runs the balances rule with the old credit sum), then the
// credit sum (which runs it again). The window mirrors every write through
// Muestra and hands typed texts to pon().
//
// Box positions are the column positions of columnas.h (0 saldos_ini_d ...
// 15 impli_niif_h).
#include <QString>
#include <array>
#include <functional>

#include "comun/texto/montos.h"
#include "formulario/declaracion/logica/balance/columnas.h"

namespace balance {

// Positions of the boxes.
enum Caja : int {
    SaldoIniD = 0,
    SaldoIniH,
    MovEjerD,
    MovEjerH,
    SumaMayorD,
    SumaMayorH,
    SaldoDeudor,
    SaldoAcreedor,
    TransferD,
    TransferH,
    CuentaBalA,
    CuentaBalP,
    ResultadoP,
    ResultadoG,
    NiifD,
    NiifH
};

// A derived amount as plain decimal text: "1300", "-700", "12.5", "0".
QString TextoMonto(const texto::Moneda& m);
// Leaving a box: a non-blank text becomes its value rounded half away from
// zero with "###########0" ("12.5" -> "13", "abc" -> "0"); blank stays as is.
QString TextoAlSalir(const QString& t);

// The list item of an account: code (7), description (81, cut), the sixteen
// amounts right-aligned in 20 each, the account type right-aligned in 10.
inline constexpr int kLargoItem = 418;
QString ItemCuenta(const QString& codigo, const QString& descrip,
                   const std::array<QString, kColumnas>& montos, const QString& tipo);
// Field pos of an item, trimmed; the code (first six characters, trimmed);
// the type (last ten, trimmed).
QString MontoDeItem(const QString& item, int pos);
QString CodigoDeItem(const QString& item);
QString TipoDeItem(const QString& item);
// The item after "&Aceptar": the first 88 characters, the boxes (trimmed)
// right-aligned in 20, the old last ten.
QString ItemGuardado(const QString& item, const std::array<QString, kColumnas>& cajas);

// Whether a box stays open for an account type ("1", "2", anything else).
bool AbiertaPara(int pos, const QString& tipo);

class EditorCuenta {
public:
    // The type the rules read: "1" balance sheet, "2" results, else neither.
    QString tipo;
    // Called for every write that changed a box (the window mirrors it).
    std::function<void(int pos, const QString& texto)> Muestra;

    const QString& texto(int pos) const { return cajas_[pos]; }
    const std::array<QString, kColumnas>& cajas() const { return cajas_; }

    // Writes a box; a change runs its reaction (sums or balances rule).
    void pon(int pos, const QString& t);
    // The focus-loss rewrite of a box.
    void pierdeFoco(int pos);
    // Loads an item: the sixteen boxes in column order (each write runs its
    // rule), then the boxes the type closes are emptied, in the window's
    // order (an emptied box runs its rule too).
    void cargaItem(const QString& item);
    // Every box emptied with no rule run (no account selected).
    void limpia();

    void ReglaSumas();
    void ReglaSaldos();

private:
    std::array<QString, kColumnas> cajas_;
};

}  // namespace balance
