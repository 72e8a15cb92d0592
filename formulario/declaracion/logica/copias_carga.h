#pragma once
// What the declaration form's load copies into the working tables, as data:
// the copy description of each family (the column rules that differ from
// "the source column of the same name, unchanged") and the load's registers
// in load order, each with its grid binding, its value lists and the named
// step that follows it. The form runs the table (frmkxi_carga.cpp); the copies
// run on esquema::Copiador.
#include <QString>
#include <vector>

#include "comun/esquema/copiador.h"

namespace declaracion {

// The copy into the working table of the family of `almacenada` (the
// stored table's name). `desdeHistorico`: a sent declaration, read from the
// history twin (the history assistant rows are read without the document
// type test, the stored ones with it).
esquema::DescripcionCopia DescripcionCarga(const QString& almacenada, bool desdeHistorico);

// The name rule of the working casilla detail's des_nom_razon.
QString NombreRazon(const QVariant& tipoDes, const QVariant& razon, const QVariant& apellidoP,
                    const QVariant& apellidoM, const QVariant& nombres);

// The box-row sets a save copies back into DET; never free text.
enum class FiltroCasillas { Ninguno, Casilla464, Vehiculos, Casilla108 };
// The condition and its values on DET's casilla for a set (empty for Ninguno).
QString CondicionCasillas(FiltroCasillas f);
QVariantList ParametrosCasillas(FiltroCasillas f);

// How a value list is filled (formulario/shell/llenado).
enum class Servicio {
    TipDoc,   // CargaTablaTipDoc
    Param,    // CargaTablaParam, start 1, the service reading its own rows
    Ubigeos,  // CargaUbigeos over the working table in `lista`
};
struct ListaCarga {
    const char* grilla;
    const char* columna;
    Servicio servicio;
    const char* lista = "";  // PARAM group, or the table for Ubigeos
    bool numerico = false;   // the item's value is the code's number
    int largo = 0;           // characters of Funcion shown
};

// A named step of the load between two registers (a member of the form).
enum class PasoCarga {
    Ninguno,
    TotalMineria,         // txtTotalImpuestoRenta
    TotalHidrocarburos,   // txtTotalHidrocar, and box 142 from the lots' REI
    CasillasDET,          // CopiaCasillasDET of TMPFKZEDET
    Calculo108,           // Calcular108 and verificaarrastre
    Correos,              // the accountant's two e-mail addresses
    TotalNoDomiciliados,  // txtTotalNoSujeto, as the register writes it
};

// Whose taxpayer number keys a copy.
enum class ClaveCarga { Carga, Declarante };

// How a grid is bound: RefrescaGrilla's steps, or RefrescaData's (one more
// refresh at the end).
enum class Enlace { Ninguno, Grilla, Data };

struct RegistroCarga {
    const char* tabla = nullptr;  // stored table copied; nullptr: no copy
    ClaveCarga clave = ClaveCarga::Carga;
    bool soloVacia = false;  // the working table emptied, nothing copied
    Enlace enlace = Enlace::Ninguno;
    const char* datos = nullptr;   // data control
    const char* grilla = nullptr;  // grid
    const char* fuente = nullptr;  // record source
    std::vector<ListaCarga> listas = {};
    bool listasAntes = false;  // the lists before the binding
    PasoCarga paso = PasoCarga::Ninguno;
};

// The header's rows (before the identification hand-off), the second pass
// (after it) and the detail registers, each in load order.
const std::vector<RegistroCarga>& RegistrosCabecera();
const std::vector<RegistroCarga>& RegistrosSegundaPasada();
const std::vector<RegistroCarga>& RegistrosDetalle();

}  // namespace declaracion
