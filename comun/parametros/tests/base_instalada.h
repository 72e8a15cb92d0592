#pragma once
// One installed suite shared by the tests of a file: dbinstall's real
// parameter rows, plus the rows a test adds in groups of its own.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "comun/datos/datos.h"
#include "pruebas/suite_prueba.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class BaseInstalada : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite_ = std::make_unique<pruebas::SuitePrueba>(pruebas::OpcionesSuite{.instalar = true});
    }
    static void TearDownTestSuite() { suite_.reset(); }
    static datos::Base& db() { return suite_->base(); }
    static void param(const QString& numero, const QString& argumento, const QString& funcion) {
        db().ejecuta("INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                     {numero, argumento, funcion});
    }
    static inline std::unique_ptr<pruebas::SuitePrueba> suite_;
};
