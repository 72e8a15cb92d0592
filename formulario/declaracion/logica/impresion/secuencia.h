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
#include "formulario/declaracion/logica/impresion/anexo_casilla.h"
#include "formulario/declaracion/logica/impresion/anexos_sector.h"
#include "formulario/declaracion/logica/impresion/asistente.h"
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
    HojaAsistente ReporteAsistente = impresion_declaracion::ReporteAsistente;
    HojaCasilla AnexoCasilla = impresion_declaracion::AnexoCasilla;
    HojaCasilla AnexoDetVarios = impresion_declaracion::AnexoDetVarios;
    Hoja AnexoHidrocarburos = impresion_declaracion::AnexoHidrocarburos;
    Hoja AnexoMineria = impresion_declaracion::AnexoMineria;
    Hoja AdicionesConcesion = impresion_declaracion::AdicionesConcesion;
    Hoja DeduccionesConcesion = impresion_declaracion::DeduccionesConcesion;
    Hoja DistribucionLegalConc = impresion_declaracion::DistribucionLegalConc;
    Hoja OtrasAdiDedMinHid = impresion_declaracion::OtrasAdiDedMinHid;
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
