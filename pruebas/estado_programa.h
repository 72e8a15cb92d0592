#pragma once
// The program's state pointed at a database as declform's start-up leaves it
// for form 0KZO of 2018: the database, its file, the form code and year, the
// utility component and the data controls' database; and put back. Shared by
// the test fixtures and the benchmarks, which link the shell.
#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/shell/estado.h"

namespace pruebas {

inline void ApuntaEstado(datos::Base& base, utilitario::Utilitario& util) {
    estado::Reinicia();
    estado::BaseDatos = &base;
    estado::ArchivoBase = base.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    controles::InstalaProveedorBase([] { return estado::BaseDatos; });
}

inline void SueltaEstado() {
    controles::InstalaProveedorBase(nullptr);
    estado::Reinicia();
}

}  // namespace pruebas
