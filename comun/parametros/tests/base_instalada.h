#pragma once
// One installed suite shared by the tests of a file: dbinstall's real
// parameter rows, plus the rows a test adds in groups of its own.
#include <gtest/gtest.h>

#include <ostream>

#include "comun/datos/datos.h"
#include "pruebas/suite_instalada.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class BaseInstalada : public pruebas::SuiteInstalada {
protected:
    static void param(const QString& numero, const QString& argumento, const QString& funcion) {
        db().ejecuta("INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                     {numero, argumento, funcion});
    }
};
