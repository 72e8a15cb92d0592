/*
 * Converts one account between a fixed-width list item and sixteen box texts, and recomputes the
 * derived boxes after each change. Texts enter through pon, which stores a change, reports it to
 * Muestra and calls ReglaSumas or ReglaSaldos. The chain runs one way: initial balances and
 * movements give the sums, and the sums with transfers and NIIF amounts give the balances and the
 * final pair, whose writes start nothing more. The type must be set before the boxes are written,
 * since both rules read it.
 */
#include "formulario/declaracion/logica/balance/aritmetica.h"

#include "comun/texto/texto.h"

namespace balance {

using texto::Moneda;

namespace {

// A box's numeric value as the platform reads it.
double Valor(const QString& t) { return texto::Val(t); }
// A term converted to fixed point.
Moneda Fijo(const QString& t) { return Moneda::DesdeDouble(Valor(t)); }

// Boxes in the order the loader empties and switches them (txtniif is never
// switched).
constexpr int kOrdenTipo[] = {SaldoIniD,  SaldoIniH,   MovEjerD,      MovEjerH,  SumaMayorD,
                              SumaMayorH, SaldoDeudor, SaldoAcreedor, TransferD, TransferH,
                              CuentaBalA, CuentaBalP,  ResultadoP,    ResultadoG};

// What the type table does to a box: empties it (and closes it) or not.
bool SeVacia(int pos, const QString& tipo) {
    // Not the opposite of AbiertaPara: for type "1" the sums are closed to typing yet keep their
    // derived values.
    if (pos == NiifD || pos == NiifH) return false;
    if (tipo == QLatin1String("1")) return pos == ResultadoP || pos == ResultadoG;
    if (tipo == QLatin1String("2"))
        return pos == SaldoIniD || pos == SaldoIniH || pos == CuentaBalA || pos == CuentaBalP;
    return true;
}

}  // namespace

QString TextoMonto(const Moneda& m) { return m.aTexto(); }

QString TextoAlSalir(const QString& t) {
    if (texto::Trim(t).isEmpty()) return t;
    return texto::Format(texto::Redondea(texto::Val(t), 0), QStringLiteral("###########0"));
}

QString ItemCuenta(const QString& codigo, const QString& descrip,
                   const std::array<QString, kColumnas>& montos, const QString& tipo) {
    // 7 + 81 characters put the first amount at 89 and amount pos at 89 + 20 * pos, the starts
    // that Tabla() lists; the two must change together.
    QString item = texto::CampoIzquierda(codigo, 7) + texto::CampoIzquierda(descrip, 81);
    for (const QString& m : montos) item += texto::CampoDerecha(m, 20);
    return item + texto::CampoDerecha(tipo, 10);
}

QString MontoDeItem(const QString& item, int pos) {
    return texto::Trim(texto::Mid(item, Tabla()[pos].inicioItem, 20));
}

QString CodigoDeItem(const QString& item) { return texto::Trim(texto::Left(item, 6)); }

QString TipoDeItem(const QString& item) { return texto::Trim(texto::Right(item, 10)); }

QString ItemGuardado(const QString& item, const std::array<QString, kColumnas>& cajas) {
    QString nuevo = texto::Left(item, 88);
    for (const QString& c : cajas) nuevo += texto::CampoDerecha(texto::Trim(c), 20);
    return nuevo + texto::Right(item, 10);
}

bool AbiertaPara(int pos, const QString& tipo) {
    if (pos == NiifD || pos == NiifH) return true;
    if (tipo == QLatin1String("1"))
        return pos == SaldoIniD || pos == SaldoIniH || pos == MovEjerD || pos == MovEjerH ||
               pos == TransferD || pos == TransferH;
    if (tipo == QLatin1String("2"))
        return pos == MovEjerD || pos == MovEjerH || pos == TransferD || pos == TransferH;
    return false;
}

void EditorCuenta::pon(int pos, const QString& t) {
    // Stops a repeated text from running the rules again. The store comes before Muestra, so a
    // window that hands the same text back ends here.
    if (cajas_[pos] == t) return;
    cajas_[pos] = t;
    if (Muestra) Muestra(pos, t);
    switch (pos) {
        case SaldoIniD:
        case SaldoIniH:
        case MovEjerD:
        case MovEjerH:
            ReglaSumas();
            break;
        case SumaMayorD:
        case SumaMayorH:
        case TransferD:
        case TransferH:
        case NiifD:
        case NiifH:
            ReglaSaldos();
            break;
        default:
            break;  // balances and the derived pairs have no reaction
    }
}

// Goes through pon, so a rounding that changes the text also updates the derived boxes.
void EditorCuenta::pierdeFoco(int pos) { pon(pos, TextoAlSalir(cajas_[pos])); }

void EditorCuenta::cargaItem(const QString& item) {
    tipo = TipoDeItem(item);
    for (int pos = 0; pos < kColumnas; ++pos) pon(pos, MontoDeItem(item, pos));
    // kOrdenTipo empties movements before sums: for a type other than "1" or "2", an emptied
    // movement makes ReglaSumas write "0" in the sums, which are then emptied in their turn.
    for (int pos : kOrdenTipo)
        if (SeVacia(pos, tipo)) pon(pos, QString());
}

void EditorCuenta::limpia() {
    tipo.clear();
    for (int pos = 0; pos < kColumnas; ++pos) {
        // Written directly, because pon would run ReglaSumas and put "0" in the sums.
        if (cajas_[pos].isEmpty()) continue;
        cajas_[pos].clear();
        if (Muestra) Muestra(pos, QString());
    }
}

void EditorCuenta::ReglaSumas() {
    Moneda suma[2];
    // Initial 100 and movement 50 give 150 for type "1" and 50 for type "2"; any other type leaves
    // both sums at zero.
    for (int i = 0; i < 2; ++i) {
        if (tipo == QLatin1String("1"))
            suma[i] =
                Moneda::DesdeDouble(Valor(cajas_[MovEjerD + i]) + Valor(cajas_[SaldoIniD + i]));
        else if (tipo == QLatin1String("2"))
            suma[i] = Moneda::DesdeDouble(Valor(cajas_[MovEjerD + i]));
    }
    // A value outside the fixed-point range leaves the sums as they are.
    if (suma[0].desbordada() || suma[1].desbordada()) return;
    pon(SumaMayorD, TextoMonto(suma[0]));
    pon(SumaMayorH, TextoMonto(suma[1]));
}

void EditorCuenta::ReglaSaldos() {
    const bool balance = tipo == QLatin1String("1");
    if (!balance && tipo != QLatin1String("2")) return;
    const double d = Valor(cajas_[SumaMayorD]);
    const double h = Valor(cajas_[SumaMayorH]);
    Moneda deudor, acreedor;
    // Equal sums take the second branch and leave both balances at zero.
    if (h < d)
        deudor = Moneda::DesdeDouble(d - h);
    else
        acreedor = Moneda::DesdeDouble(h - d);
    // Sums of 1500 and 1000 with a credit transfer of 700 give 500 - 700 = -200, so for type "1"
    // the asset box gets "0" and the liability box "200".
    const Moneda neto = deudor - acreedor + Fijo(cajas_[TransferD]) - Fijo(cajas_[TransferH]) +
                        Fijo(cajas_[NiifD]) - Fijo(cajas_[NiifH]);
    // Tested before the first write, so an overflow leaves all four boxes as they were.
    if (deudor.desbordada() || acreedor.desbordada() || neto.desbordada()) return;
    pon(SaldoDeudor, TextoMonto(deudor));
    pon(SaldoAcreedor, TextoMonto(acreedor));
    const int destino = balance ? CuentaBalA : ResultadoP;
    if (neto < Moneda()) {
        pon(destino, QStringLiteral("0"));
        pon(destino + 1, TextoMonto(-neto));
    } else {
        pon(destino, TextoMonto(neto));
        pon(destino + 1, QStringLiteral("0"));
    }
}

}  // namespace balance
