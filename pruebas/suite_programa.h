#pragma once
// An installed suite (SuiteInstalada) with the program's state pointed at it
// for each test, as declform's start-up leaves it: the database, its file,
// the form code and year, the utility component and the data controls'
// database and the report folder. Everything is put back when the test ends. For the tests of the
// form and of the registers (they link the shell).
//
//   class MiRegistro : public pruebas::SuitePrograma {
//       QStringList aVaciar() const override { return {"TMPFKZAALQUILER"}; }
//   };
#include "comun/utilitario/utilitario.h"
#include "pruebas/estado_programa.h"
#include "pruebas/suite_instalada.h"

namespace pruebas {

class SuitePrograma : public SuiteInstalada {
public:
    void SetUp() override {
        ApuntaEstado(db(), util);
        // the reports in the suite's folder, as the program has them (not
        // in the root folder an empty path names)
        estado::RutaReportes = suite().reportes();
        SuiteInstalada::SetUp();
    }
    void TearDown() override { SueltaEstado(); }

    utilitario::Utilitario util;
};

}  // namespace pruebas
