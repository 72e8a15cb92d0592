#pragma once
// The print sequence: the pages of the declaration printout in their fixed
// order, the annex section when the user asked for it (ConAnexos), each
// optional page chosen by a box value or a record counter.
//
// The pages are called through one table of named entries; an entry left
// empty prints nothing. Tests put recorders in it.
#include <QString>
#include <functional>

#include "comun/esquema/contexto.h"
#include "formulario/declaracion/logica/impresion/asistentes_det.h"
#include "formulario/declaracion/logica/impresion/complementaria.h"
#include "formulario/declaracion/logica/impresion/detalle_varios.h"
#include "formulario/declaracion/logica/impresion/paginas.h"

namespace impresion_declaracion {

using Hoja = std::function<void(const esquema::ContextoDeclaracion&)>;
using HojaAsistente = std::function<void(const esquema::ContextoDeclaracion&, const QString&)>;
using HojaCasilla = std::function<void(const esquema::ContextoDeclaracion&, int)>;

struct Hojas {
    Hoja HojaActivo = impresion_declaracion::HojaActivo;  // runs HojaPasivo too
    Hoja HojaPatrimonio = impresion_declaracion::HojaPatrimonio;
    Hoja HojaDeterminacion = impresion_declaracion::HojaDeterminacion;
    Hoja HojaDatosGenerales = impresion_declaracion::HojaDatosGenerales;
    Hoja HojaInfComplementaria = impresion_declaracion::HojaInfComplementaria;
    Hoja ReporteAsistentesDet = impresion_declaracion::ReporteAsistentesDet;
    HojaAsistente ReporteAsistente;
    HojaCasilla AnexoCasilla;
    HojaCasilla AnexoDetVarios = impresion_declaracion::AnexoDetVarios;
    Hoja AnexoHidrocarburos;
    Hoja AnexoMineria;
    Hoja AdicionesConcesion;
    Hoja DeduccionesConcesion;
    Hoja DistribucionLegalConc;
    Hoja OtrasAdiDedMinHid;
};

// Lets pending events run, the user's input left queued.
void Cede();

// The program's pages (the entries of the pages that exist).
Hojas& Paginas();
// The program's pages back (tests).
void RestableceHojas();

// Writes the pages into the open report. An error of a page or a counter is
// shown once ("Error - " + description for 482/484, else the description;
// critical, the program's title) and ends the sequence: false.
bool ReporteDeclaracion(const esquema::ContextoDeclaracion& ctx);

}  // namespace impresion_declaracion
