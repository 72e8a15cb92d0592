#pragma once
// The benchmarks' rows and suite: a value of each column's type for row i, n
// rows of one table written through one prepared insert in one transaction,
// and an installed suite with the shell's state pointed at it.
//
//   generador::Suite s;
//   generador::Llena(s.base(), "FKXESOCIOS", 1000, s.dueno());
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/utilitario/utilitario.h"
#include "pruebas/estado_programa.h"
#include "pruebas/llenado.h"
#include "pruebas/suite_prueba.h"

namespace generador {

using pruebas::Llena;
using pruebas::Valor;

// An installed suite with the shell's state pointed at it, as declform sets
// it for form 0KZO of 2018.
struct Suite {
    pruebas::SuitePrueba suite{{.instalar = true}};
    utilitario::Utilitario util;

    Suite() { pruebas::ApuntaEstado(suite.base(), util); }
    ~Suite() {
        if (estado::BaseDatos == &suite.base()) pruebas::SueltaEstado();
    }
    Suite(const Suite&) = delete;
    Suite& operator=(const Suite&) = delete;

    datos::Base& base() { return suite.base(); }
    // The shell's state pointed at this suite again when another family's
    // suite took it: each family of benchmarks has a suite of its own, and
    // the order they run in changes nothing.
    void activa() {
        if (estado::BaseDatos != &suite.base()) pruebas::ApuntaEstado(suite.base(), util);
    }
    // The owner columns of the declaration of `ruc` (document type 6).
    static datos::Fila dueno(const QString& ruc = QStringLiteral("20100000001")) {
        return esquema::ClaveDeclaracion{ruc, "2018", "0KZO", ""}.fila();
    }
};

}  // namespace generador
