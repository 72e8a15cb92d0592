#pragma once
// The annex record of a hydrocarbon block (or a mining concession) as a
// description, without a window: its boxes (index, label, length, how it is
// shown, stored and loaded, its column), what each box's change runs, and
// its rules in order with their texts and focus. The record's dialog lays
// the boxes out from the description and runs it; the tests run the forms
// and the rules over plain texts.
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "formulario/detalles/anexos_sector/calculo.h"

namespace utilitario {
class Utilitario;
}

namespace detalles::sector::anexo {

// How an amount box shows, stores and loads its value.
enum class Clase {
    Texto,  // the block number and the description: as typed
    Plazo,  // the term in years: plain digits
    Monto,  // shown "###,###,###,##0"
    Paren,  // shown in brackets, the absolute value
    Signo,  // may be negative: in brackets when it is
    Tasa    // a percentage with two decimals
};
// How the load shows a stored value.
enum class Carga {
    Crudo,   // the stored text as it is
    Paren,   // the absolute value "(#####,###,###,##0)", length limit 17
    Signado  // negative in brackets, positive "#######,###,###,##0"
};
// Who writes the box.
enum class Origen {
    Usuario,
    Calculada,  // locked and grey (enabled: it takes the focus)
    Bloqueada,  // locked, grey and disabled
    Detalle,    // cyan: its assistant gives the value
    Opcional,   // grey and disabled until its rule enables it
    Oculta      // in a frame never shown: computed, not stored
};

struct Caja {
    int indice;
    const char* rotulo;
    int largo;  // the length limit at design
    Clase clase;
    Carga carga;
    Origen origen;
    const char* columna;   // nullptr: not stored
    int largoEdicion = 0;  // the limit while focused (0: the class's)
    int largoVista = 0;    // the limit once left (0: the class's)
};

// The boxes by index, as texts.
using Textos = std::map<int, QString>;

// The steps a change runs, in order.
enum class Paso {
    ParExcluyente,  // the REI pair (not while loading)
    Regla17,        // box 17 follows the loss before tax
    Regla23,        // box 23 follows the taxable income
    Sistema,        // SistemaPerdida
    Utilidad,       // Calcular_Util_Perd
    Renta,          // CalcularTot_RtaImp_Perd
    Neta,           // CalcularRenta_Neta_Imponible
    Impuesto,       // CalcularImpuesto_a_la_Renta
    Regla27,        // box 27 follows the result (mining)
    Regla22,        // box 22 follows the taxable income (mining)
    Regla36,        // box 36 follows the REI boxes (mining)
    SubTotal,       // CalcularSub_Total (mining)
    SaldoITAN,      // CalcularSaldo_ITAN (mining)
    SaldoFavor      // CalcularSaldo_a_Favor (mining)
};
// The boxes a computing step writes, in order.
using Escrituras = std::vector<std::pair<int, QString>>;

struct Regla;

// A box that opens an assistant on Enter or a double click.
// What typing does in a detail box (Enter always opens its assistant).
enum class Tecleo {
    Libre,       // it takes typed digits as an amount box does
    Bloqueada,   // locked: filled only from its assistant
    DigitoAbre,  // locked: a digit opens the assistant and is consumed, other keys dropped
};

struct Detalle {
    int caja;
    const char* clave;      // the dispatcher's key
    bool conValor;          // the box's text goes first among the parameters
    const char* sinNumero;  // the refusal while the number box is empty
    int focoTras;           // takes the focus before the Tab
    Tecleo tecleo;
};

struct Descripcion {
    const char* caption;
    const char* marco;
    int ayuda;
    const char* tabla;
    const char* columnaNumero;  // nro_lote, nro_concesion
    const char* regimen;        // "H", "M"
    std::vector<Caja> cajas;    // in the order the load fills them (after the dates)
    std::vector<int> izquierda, derecha, ocultas;      // the layout's columns
    std::vector<std::pair<int, const char*>> titulos;  // a heading above a box of the left column
    std::vector<Detalle> detalles;
    const char* textoExiste;       // a detail asked for with a stored number
    const char* textoDuplicado;    // a save of a stored number
    bool signoQuince;              // 5 and 7: a full box without a minus turns a key into "-"
    bool nombreAcentuado = false;  // box 1 keeps Ñ and the accented letters too
    // The steps a change of the box runs.
    std::function<std::vector<Paso>(int indice)> cambio;
    // What a computing step writes.
    std::function<Escrituras(Paso, const Textos&)> calcula;
    const std::vector<Regla>* reglas;

    const Caja& caja(int indice) const;
    const Detalle* detalle(int indice) const;
};

const Descripcion& Hidrocarburos();
const Descripcion& Mineras();

// ---- the forms of a box's text

// The stored text: an amount "################0" (brackets give a minus),
// the rate "##0.00", the rest as typed; an empty box "".
QString Guardada(const QString& texto, Clase c);
// A stored value as the load shows it, and the length limit it sets (0: none).
struct Cargada {
    QString texto;
    int largo = 0;
};
Cargada Cargar(const QVariant& v, Carga c);
// Shown while focused: the plain value (signed for Signo, absolute for the
// amounts, "##0.00" for the rate); an empty box stays empty.
QString Edicion(const QString& texto, Clase c);
// Shown when the focus leaves, with its length limit; an amount is read
// with its separators (an assistant's total "1,250").
Cargada Vista(const QString& texto, Clase c);

// ---- the record's rules

// What the rules read: the boxes by index and the two dates as shown.
struct Registro {
    Textos cajas{};
    bool vinculada = true;  // a mining record linked to an investment
    QString firma = QStringLiteral("__/__/____");
    QString vigencia = QStringLiteral("__/__/____");
    QString ejercicio = QStringLiteral("2018");
    QString c(int i) const;  // "" for a box not there
};

// The first rule that fails: its number, text and the box that takes the
// focus (-1 none).
struct Falla {
    int numero = 0;
    QString mensaje;
    int foco = -1;
};
struct Regla {
    int numero;
    std::function<bool(const Registro&, const utilitario::Utilitario&)> falla;
    std::function<QString(const Registro&)> mensaje;
    int foco;
};
const std::vector<Regla>& ReglasHidrocarburos();
const std::vector<Regla>& ReglasMineras();
// The first failing rule; numero 0 when all pass.
Falla Valida(const std::vector<Regla>& reglas, const Registro& r, const utilitario::Utilitario& u);

// A dd/mm/yyyy text as year, month and day characters, for the date order
// (an empty mask sorts after every digit).
QString OrdenFecha(const QString& fecha);

// The mining loss-system choice: annex 0 by the loss and the prior losses
// alone, a linked record as the block's (calculo::SistemaPerdidaAplica).
bool SistemaMineras(const Textos& c, const QString& vigencia, const QString& ejercicio,
                    bool noVinculada, const utilitario::Utilitario& u);

}  // namespace detalles::sector::anexo
