// The load's registers, in load order.
#include "formulario/declaracion/logica/copias_carga.h"

namespace declaracion {

namespace {
using S = Servicio;
using E = Enlace;
using P = PasoCarga;
}  // namespace

// ACTA comes first under the Declarante key, then FKXECASEF with soloVacia set.
// RegistrosSegundaPasada names both tables again without these settings, so whoever changes one of
// the entries here has to look at its counterpart there as well.
const std::vector<RegistroCarga>& RegistrosCabecera() {
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid and its callers share one constant list. Being local to the function,
    // it does not depend on the order in which the program's other statics are initialised. The
    // fields are named, and C++ wants them in the order the struct declares them; a field left out
    // keeps its default.
    static const std::vector<RegistroCarga> r = {
        {.tabla = "ACTA", .clave = ClaveCarga::Declarante},
        {.tabla = "FKXECASEF", .soloVacia = true},
    };
    return r;
}

// Holds the same two tables in the same order as RegistrosCabecera, but with the default key and
// without soloVacia. The two lists stay separate because an entry carries one set of settings, and
// these tables need two.
const std::vector<RegistroCarga>& RegistrosSegundaPasada() {
    static const std::vector<RegistroCarga> r = {
        {.tabla = "ACTA"},
        {.tabla = "FKXECASEF"},
    };
    return r;
}

// Entries take several shapes. Some name just a table; some add a grid, giving enlace, datos,
// grilla and fuente together; some have no table and give a further grid over rows already named,
// lone lists, or a single step. Each fuente reads a TMP table whose register stands in the same
// entry or an earlier one, as TMPFKXUDESUSO does after FKXUDESUSO. Moving a grid above its table's
// entry would break that order. FKXUOPERFIN and FKZEGASINV feed two grids each, split by the value
// 1 or 2, so a row with another value shows in neither.
const std::vector<RegistroCarga>& RegistrosDetalle() {
    // In the rentals query a Null joined with || would make the whole address Null, hence ifnull
    // on the names and a blank test before each numbered part. A tip_bien of 2 with a road type,
    // des_via "SOL", numero 12 and the rest blank gives "SOL NUM. 12", the outer trim taking the
    // last space; another tip_bien gives an empty text. In FKZACOLCAB's query, cod_contrato*1
    // sorts by number, so 10 follows 9 instead of preceding it as text would. The column des_bien
    // has two list entries, 602 and 603, and needs both.
    static const std::vector<RegistroCarga> r = {
        // donations, partners, shrinkage, impairment, royalties, extraordinary losses
        {.tabla = "FKZIDONAC", .listas = {{"grdAlquileres", "tipo_doc", S::TipDoc}}},
        {.tabla = "FKXESOCIOS",
         .enlace = E::Grilla,
         .datos = "dtaSocios",
         .grilla = "grdPricipalesSocios",
         .fuente = "SELECT * FROM TMPFKXESOCIOS",
         .listas = {{"grdPricipalesSocios", "tipo_doc_socio", S::TipDoc},
                    {"grdPricipalesSocios", "cod_pais", S::Param, "976", false, 45},
                    {"grdPricipalesSocios", "tipo_socio", S::Param, "841", false, 30}}},
        {.tabla = "FKXEMERMAS",
         .enlace = E::Grilla,
         .datos = "dtaMermas",
         .grilla = "grdMermas",
         .fuente = "SELECT * FROM TMPFKXEMERMAS",
         .listas = {{"grdMermas", "tip_documento", S::TipDoc},
                    {"grdMermas", "ind_inf_tecnico", S::Param, "838", true, 45}}},
        {.tabla = "FKXEDESMEDROS",
         .enlace = E::Grilla,
         .datos = "dtaDesmedros",
         .grilla = "grdDesmedros",
         .fuente = "SELECT * FROM TMPFKXEDESMEDROS",
         .listas = {{"grdDesmedros", "tip_documento", S::TipDoc},
                    {"grdDesmedros", "ind_destruccion", S::Param, "839", true, 20}}},
        {.tabla = "FKXEREGALIAS",
         .enlace = E::Grilla,
         .datos = "dtaRegalias",
         .grilla = "grdRegalias",
         .fuente = "SELECT * FROM TMPFKXEREGALIAS",
         .listas = {{"grdRegalias", "tip_documento", S::TipDoc}}},
        {.tabla = "FKXEPEREXTRA",
         .enlace = E::Grilla,
         .datos = "dtaPerdidasExtraord",
         .grilla = "grdPerdidasExtraord",
         .fuente = "SELECT * FROM TMPFKXEPEREXTRA",
         .listas = {{"grdPerdidasExtraord", "ind_ident_juz", S::Param, "836", true, 20}}},
        // legal distribution, additions lines, other additions, disuse, other
        // expenses, reorganised companies, mining
        {.tabla = "FKXODISLEG"},
        {.tabla = "FKYAADICDEDUC"},
        {.tabla = "FKXUOTRAS"},
        {.tabla = "FKXUDESUSO"},
        {.tabla = "FKZAOTRGAS"},
        // the disuse grid only once the other expenses are in
        {.enlace = E::Grilla,
         .datos = "dtaDesuso",
         .grilla = "grdDesuso",
         .fuente = "SELECT * FROM TMPFKXUDESUSO",
         .listas = {{"grdDesuso", "tip_documento", S::TipDoc},
                    {"grdDesuso", "cod_activo", S::Param, "848", true, 45}}},
        {.tabla = "FKXUREOEMP"},
        {.tabla = "FKYIMINERIA",
         .enlace = E::Grilla,
         .datos = "dtaMineria",
         .grilla = "grdMineria",
         .fuente = "SELECT * FROM TMPFKYIMINERIA",
         .paso = P::TotalMineria},
        // hydrocarbons, lot additions and deductions, casilla detail by RUC,
        // financial contracts
        {.tabla = "FKXOHIDROCAR",
         .enlace = E::Grilla,
         .datos = "dtaHidrocarburos",
         .grilla = "grdHidrocarburos",
         .fuente = "SELECT * FROM TMPFKXOHIDROCAR ",
         .paso = P::TotalHidrocarburos},
        {.tabla = "FKYIADMINH"},
        {.tabla = "FKYIDEMINH"},
        {.tabla = "FKXEDETVAR"},
        {.tabla = "FKXUOPERFIN",
         .enlace = E::Grilla,
         .datos = "dtaOperAdministradas",
         .grilla = "grdOperAdministradas",
         .fuente = "SELECT * FROM TMPFKXUOPERFIN where ind_tipo_oper = 1",
         .listas = {{"grdOperAdministradas", "tip_documento", S::TipDoc}}},
        {.enlace = E::Grilla,
         .datos = "dtaAdministradorOper",
         .grilla = "grdAdmistOperaciones",
         .fuente = "SELECT * FROM TMPFKXUOPERFIN where ind_tipo_oper = 2",
         .listas = {{"grdAdmistOperaciones", "tip_documento", S::TipDoc}}},
        // credits, then the registers of the table copier
        {.tabla = "FKZECREDITOS"},
        {.tabla = "FKZACOLCAB",
         .enlace = E::Data,
         .datos = "dtaColabEmpresarial",
         .grilla = "grdColabEmpresarial",
         .fuente = "SELECT * FROM TMPFKZACOLCAB order by cod_contrato*1 "},
        {.tabla = "FKZEvehic",
         .enlace = E::Data,
         .datos = "dtaVehiculos",
         .grilla = "grdVehiculos",
         .fuente = "SELECT * FROM TMPFKZEvehic ",
         .listas = {{"grdVehiculos", "cod_condicion", S::Param, "600", true, 19}}},
        // sTip: the kind, then the description; a Null part adds nothing.
        // des_direccion, which the table lacks: a property's address as the
        // rentals listing prints it (a road or zone by its name after a
        // non-blank type, the others labelled), so that the grid's column
        // shows what was typed; nothing of it is stored.
        {.tabla = "FKZAALQUILER",
         .enlace = E::Data,
         .datos = "dtaAlquileres",
         .grilla = "grdAlquileres",
         .fuente = "SELECT *,(ifnull(tip_bien,'') || ifnull(des_bien,'')) as sTip, "
                   "CASE WHEN trim(ifnull(tip_bien,'')) = '2' THEN trim("
                   "CASE WHEN trim(ifnull(tip_via,'')) <> '' THEN ifnull(des_via,'') || ' ' "
                   "ELSE '' END || "
                   "CASE WHEN trim(ifnull(tip_zona,'')) <> '' THEN ifnull(des_zona,'') || ' ' "
                   "ELSE '' END || "
                   "CASE WHEN trim(ifnull(numero,'')) <> '' THEN 'NUM. ' || numero || ' ' "
                   "ELSE '' END || "
                   "CASE WHEN trim(ifnull(kilometro,'')) <> '' THEN 'KIL. ' || kilometro || ' ' "
                   "ELSE '' END || "
                   "CASE WHEN trim(ifnull(manzana,'')) <> '' THEN 'MAN. ' || manzana || ' ' "
                   "ELSE '' END || "
                   "CASE WHEN trim(ifnull(interior,'')) <> '' THEN 'INT. ' || interior || ' ' "
                   "ELSE '' END || "
                   "CASE WHEN trim(ifnull(departamento,'')) <> '' THEN 'DEP. ' || departamento "
                   "|| ' ' ELSE '' END || "
                   "CASE WHEN trim(ifnull(lote,'')) <> '' THEN 'LOT. ' || lote || ' ' "
                   "ELSE '' END, ' ') ELSE '' END as des_direccion FROM TMPFKZAALQUILER ",
         .listas = {{"grdAlquileres", "cod_ubigeo", S::Ubigeos, "TMPFKZAALQUILER"},
                    {"grdAlquileres", "tip_via", S::Param, "058", false, 19},
                    {"grdAlquileres", "tip_zona", S::Param, "059", false, 19},
                    {"grdAlquileres", "des_bien", S::Param, "602", true, 19},
                    {"grdAlquileres", "des_bien", S::Param, "603", true, 19}}},
        {.tabla = "FKZAEXPORTA",
         .enlace = E::Data,
         .datos = "dtaExportaciones",
         .grilla = "grdExportaciones",
         .fuente = "SELECT * FROM TMPFKZAEXPORTA "},
        {.tabla = "FKZIIDERTA",
         .enlace = E::Data,
         .datos = "dtaInternacional",
         .grilla = "grdInternacional",
         .fuente = "SELECT * FROM TMPFKZIIDERTA "},
        {.tabla = "FKZEGASINV",
         .enlace = E::Data,
         .datos = "dtaDirecto",
         .grilla = "grdDirecto",
         .fuente = "SELECT * FROM TMPFKZEGASINV WHERE ind_beneficio=1 "},
        {.enlace = E::Data,
         .datos = "dtaIndirecto",
         .grilla = "grdIndirecto",
         .fuente = "SELECT * FROM TMPFKZEGASINV WHERE ind_beneficio=2 "},
        {.tabla = "FKZARTAFTEEXT", .listas = {{"grdGastos", "tipo_doc", S::TipDoc}}},
        {.tabla = "FKZANODOMIC",
         .enlace = E::Data,
         .datos = "dtaNoDomiciliados",
         .grilla = "grdGastos",
         .fuente = "SELECT * FROM TMPFKZANODOMIC ",
         .listas = {{"grdGastos", "tip_via", S::Param, "058", false, 19},
                    {"grdGastos", "tip_zona", S::Param, "059", false, 19},
                    {"grdGastos", "tipo_doc", S::Param, "605", true, 19},
                    {"grdGastos", "cod_pais", S::Param, "976", true, 19}},
         .listasAntes = true,
         .paso = P::TotalNoDomiciliados},
        {.listas = {{"grdInternacional", "cod_pais", S::Param, "450", false, 50},
                    {"grdInternacional", "cod_renta", S::Param, "864", false, 50},
                    {"grdInternacional", "ind_convenio", S::Param, "865", true, 50}}},
        // participants, representation expenses, monthly bases, box rows,
        // e-mail addresses, withholdings
        {.tabla = "FKZACOLDET"},
        {.tabla = "FKYUGASREP",
         .enlace = E::Grilla,
         .datos = "dtaGastoPresentacion",
         .grilla = "grdgastosPresent",
         .fuente = "SELECT * FROM TMPFKYUGASREP "},
        {.tabla = "FKYUDETBAS"},
        {.paso = P::CasillasDET},
        {.paso = P::Calculo108},
        {.paso = P::Correos},
        {.tabla = "FKXEGNDOMRRTA"},
    };
    // Near the end of the list the order matters again: CasillasDET stands before Calculo108, so
    // the box rows have their turn before that calculation, and both come after the detail tables
    // listed above them. The three total steps, for mining, hydrocarbons and the non-domiciled,
    // sit on the entry that names their own table and grid, so moving a table takes its total
    // along. FKZANODOMIC is the one entry that sets listasAntes.
    return r;
}

}  // namespace declaracion
