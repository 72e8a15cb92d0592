#pragma once
// What logic needs to know about the declaration it works on: the connection,
// the declaration key, the tax year and form code, and whether it is a sent
// declaration (read from the history tables) with its correlative. Copies,
// rules, calculations and page writers take it as a value, so that they run
// the same in declform, sendcheck and summaryrep and in tests.
//
//   auto ctx = esquema::ContextoDeclaracion::Para(db, "20100000001", "2018", "0KZO");
//   auto env = esquema::ContextoDeclaracion::Para(db, ruc, "2018", "0KZO", "0003");
#include <QString>

#include "comun/esquema/clave.h"

namespace datos {
class Base;
}

namespace esquema {

struct ContextoDeclaracion {
    datos::Base& Base;
    ClaveDeclaracion Clave;
    QString Ejercicio;            // "2018": the periodo of every row
    QString Formulario;           // "0KZO"
    bool DesdeHistorico = false;  // a sent declaration, read from the H tables
    QString Correlativo;          // the sent declaration's correl; empty otherwise

    // A context whose key agrees with the other fields: periodo is the tax
    // year, formulario the form code, and correl the correlative of a sent
    // declaration (a non-empty correlativo means one).
    static ContextoDeclaracion Para(datos::Base& base, const QString& docId,
                                    const QString& ejercicio, const QString& formulario,
                                    const QString& correlativo = QString()) {
        ClaveDeclaracion k;
        k.docId = docId;
        k.periodo = ejercicio;
        k.formulario = formulario;
        k.correl = correlativo;
        return {base, k, ejercicio, formulario, !correlativo.isEmpty(), correlativo};
    }
};

}  // namespace esquema
