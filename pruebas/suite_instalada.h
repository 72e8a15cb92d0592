#pragma once
// Tests on one installed suite per test suite (dbinstall runs once, in
// SetUpTestSuite): the tables a fixture names in aVaciar() are emptied before
// each test, the rest keep what the installation and earlier tests left.
// Nothing of the shell's state: the form's fixtures add theirs on top.
//
//   class MiPrueba : public pruebas::SuiteInstalada {
//       QStringList aVaciar() const override { return {"PARAM"}; }
//   };
//   TEST_F(MiPrueba, Algo) { fila("CONT", {{"Doc_id_d", "20100000001"}}); db()...; }
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

namespace pruebas {

class SuiteInstalada : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        suite_ = std::make_unique<SuitePrueba>(OpcionesSuite{.instalar = true});
        // Opened now: a test's own KOLPA_INI (a window scenario) points
        // elsewhere later.
        suite_->base();
    }
    static void TearDownTestSuite() { suite_.reset(); }

    void SetUp() override { vacia(aVaciar()); }

    static SuitePrueba& suite() { return *suite_; }
    static datos::Base& db() { return suite_->base(); }

    // Every row of these tables of the schema (std::out_of_range for a
    // table outside it).
    static void vacia(const QStringList& tablas) {
        for (const QString& t : tablas)
            db().ejecuta("DELETE FROM " + esquema::ident(esquema::tabla(t).nombre));
    }
    static void fila(const QString& tabla, const QVariantMap& valores) {
        InsertaFila(db(), tabla, valores);
    }

protected:
    // The tables emptied before each test; none by default.
    virtual QStringList aVaciar() const { return {}; }

    static inline std::unique_ptr<SuitePrueba> suite_;
};

}  // namespace pruebas
