#pragma once
// Internal: how the table definitions are written (tablas.cpp) and expanded
// into esquema::Tabla (esquema.cpp).
#include "comun/esquema/esquema.h"

namespace esquema::def {

// One family as the schema gives it. Columns are written "name Type" with
// Type Byte, Integer, Long, Double, Date, Memo, Boolean or Text(n), separated
// by commas; "name_{1..44} Type" stands for 44 numbered columns; "#D"/"#DP"
// and "#K"/"#KP" stand for the owner columns and the owner key.
struct DefFamilia {
    Origen origen = Origen::Suite;
    const char* nombre = "";           // stored table (the family's base)
    const char* columnas = "";         // stored columns
    const char* clave = "";            // stored key
    const char* orden = "ATH";         // members in creation order: A stored, T working, H history
    const char* correlTras = nullptr;  // history: correl goes after this column
    const char* correlClaveTras = nullptr;  // ...and after this key column ("$": last);
                                            // nullptr: the same as correlTras
    bool trabajoSinCnumero = false;         // working twin without cnumero
    const char* nombreT = nullptr;          // working twin's name; nullptr: "TMP" + nombre
    const char* columnasT = nullptr;        // working columns; nullptr: the stored ones
    const char* claveT = nullptr;           // working key; nullptr: the stored one, "": none
    const char* columnasH = nullptr;        // history columns; nullptr: by the correl rule
    // Leading columns that the row control value adds as numbers, per member;
    // -1: the member's number of key columns.
    int control = -1;
    int controlT = -1;
    int controlH = -1;
};

const std::vector<DefFamilia>& nucleo();
const std::vector<DefFamilia>& formulario();

}  // namespace esquema::def
