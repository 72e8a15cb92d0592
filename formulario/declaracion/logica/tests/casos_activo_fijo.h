#pragma once
// The fixed-asset class totals' cases, shared by the calculation's own test
// and the form's: rows of the working and history tables, and what 317 and
// 328 show after their totals.
#include <QString>
#include <QVariantMap>
#include <vector>

#include "comun/datos/datos.h"
#include "pruebas/filas.h"

namespace declaracion::prueba {

struct CasoActivoFijo {
    struct Fila {
        const char *tabla, *casilla, *clase, *saldo;
        const char* correl = nullptr;
    };
    const char* nombre;
    std::vector<Fila> filas;
    bool enviada;  // read from the history rows of correlative "003"
    const char *c317, *c328;
};

inline const std::vector<CasoActivoFijo>& CasosActivoFijo() {
    static const std::vector<CasoActivoFijo> casos{
        {"sin filas", {}, false, "", ""},
        {"ceros",
         {{"FKXEMOV_IME", "317", "1", "0"}, {"FKXEMOVDA_IME", "328", "1", ""}},
         false,
         "0",
         "(0)"},
        // classes 1 to 10 add; 11 to 15 are read and left out; 16 counts nothing
        {"clases",
         {{"FKXEMOV_IME", "317", "1", "1234.5"},
          {"FKXEMOV_IME", "317", "10", "1,233,332"},
          {"FKXEMOV_IME", "317", "11", "500"},
          {"FKXEMOV_IME", "317", "16", "500"},
          {"FKXEMOVDA_IME", "328", "2", "1234567"},
          {"FKXEMOV_IME", "380", "2", "9"}},
         false,
         "1,234,567",
         "(1,234,567)"},
        // only the history rows of its correlative
        {"enviada",
         {{"FKXEMOV_IME", "317", "1", "5"},
          {"HFKXEMOV_IME", "317", "1", "6", "003"},
          {"HFKXEMOV_IME", "317", "2", "7", "004"}},
         true,
         "6",
         ""},
    };
    return casos;
}

// The case's rows, and no other, in the three tables.
inline void SiembraActivoFijo(datos::Base& db, const CasoActivoFijo& c) {
    for (const char* t : {"FKXEMOV_IME", "FKXEMOVDA_IME", "HFKXEMOV_IME"})
        db.ejecuta(QStringLiteral("DELETE FROM ") + t);
    for (const CasoActivoFijo::Fila& f : c.filas) {
        QVariantMap v{{"casilla", f.casilla}, {"claseact", f.clase}, {"saldofin", f.saldo}};
        if (f.correl) v["correl"] = f.correl;
        pruebas::InsertaFila(db, f.tabla, v);
    }
}

}  // namespace declaracion::prueba
