// The detail sections' button arrays: new and modify open the section's row
// dialog by its key, delete removes the current row from the working table,
// import opens the file importer; afterwards the section is read again. One
// table row per array says what differs between the sections.
#include <QVariantList>
#include <cmath>
#include <functional>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/correlativos.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace declaracion {

namespace {

using controles::ControlDatos;
using controles::GrillaDatos;

// The fallback of the delete branch: a section whose row leaves sinSeleccion unset shows this text
// when no grid row is current.
const char* const kSinSeleccion = "Tiene que seleccionar registro a eliminar.";
const char* const kSinDatos = "No existen datos para eliminar.";
// Multiplying by 1 makes the order numeric instead of alphabetic, so contract 10 comes after
// contract 9 and not right after contract 1.
const char* const kContratos = "SELECT * FROM TMPFKZACOLCAB ORDER BY COD_CONTRATO*1";

// The taxpayer number is a parameter because one section works under its own number instead of the
// declarant's; the period and the form come from the program's globals. borraFila and the
// narrowing in lanza both build their conditions from this key, so a change here alters which rows
// are read and which are deleted.
esquema::ClaveDeclaracion claveDe(const QString& ruc) {
    return {.docId = ruc,
            .periodo = estado::Ejercicio,
            .formulario = estado::Formulario,
            .correl = QString()};
}

// The dispatcher's arguments of a section's dialog.
despachador::Argumentos Detalle(const QString& clave, short accion, const QVariantList& entradas,
                                const QString& correlativo, const QString& ruc, bool historico) {
    return {.Ruc = ruc,
            .Modo = accion,
            .Clave = clave,
            .Texto = QString(),
            .Casilla = QString(),
            .DesdeHistorico = historico,
            .Correlativo = correlativo,
            .Parametros = entradas};
}

// Whole numbers bound as integers, so that a text column holding "5" still
// matches.
QVariant Numero(const QVariant& v) {
    // Text that is no number converts to 0 and is then bound as the integer 0.
    const double d = v.toDouble();
    // Below 9e15 a double still holds whole numbers exactly, so the cast loses nothing: 5.0
    // becomes the integer 5, while 5.5 falls through and stays a double. The limit also keeps
    // infinities and huge values away from the cast, where they would overflow.
    if (d == std::floor(d) && std::abs(d) < 9e15) return qlonglong(d);
    return d;
}

}  // namespace

// The table is built once, on the first call, and lives until the program ends, which is why
// BuscaLanzador can hand out pointers into it. Fields that a row leaves out keep the defaults of
// Lanzador, and the named ones must follow the order of their declaration or the row does not
// compile.
const std::vector<FrmKXI::Lanzador>& FrmKXI::Lanzadores() {
    using P = Paro;
    using T = TipoClave;
    using R = Reposicion;
    // In each row, entradas is the length of the list sent to the dialog, so columnas may not be
    // longer and the positions in fijas must lie below it. An empty name in columnas leaves that
    // position to fijas. For cmdDirecto a new row sends "1", "" and "0"; a modify sends "1" and
    // the row's ind_vinculo and tip_proyecto, the last replacing the fixed "0".
    static const std::vector<Lanzador> t = {
        // both project pages draw their numbers from one counter
        {.arreglo = "cmdDirecto",
         .grilla = "grdDirecto",
         .datos = "dtaDirecto",
         .clave = "frmDetalleDirecto",
         .tabla = "TMPFKZEGASINV",
         .entradas = 3,
         .fijas = {{0, "1"}, {2, "0"}},
         .paro = P::ColumnaNula,
         .columnaParo = "correl_proyecto",
         .columnas = {"", "ind_vinculo", "tip_proyecto"},
         .claves = {{"correl_proyecto", T::Numero}},
         .confirmacion = "¿Desea eliminar los datos del proyecto ?",
         .codigoCorrelativo = "2",
         .correlativoFila = "correl_proyecto"},
        {.arreglo = "cmdIndirecto",
         .grilla = "grdIndirecto",
         .datos = "dtaIndirecto",
         .clave = "frmDetalleDirecto",
         .tabla = "TMPFKZEGASINV",
         .entradas = 3,
         .fijas = {{0, "2"}},
         .paro = P::ColumnaNula,
         .columnaParo = "correl_proyecto",
         .columnas = {"", "ind_vinculo", "tip_proyecto"},
         .claves = {{"correl_proyecto", T::Numero}},
         .confirmacion = "Desea eliminar los datos del proyecto ?",
         .codigoCorrelativo = "2",
         .correlativoFila = "correl_proyecto"},
        {.arreglo = "cmdOperAdminis",
         .grilla = "grdOperAdministradas",
         .datos = "dtaOperAdministradas",
         .clave = "frmOperacFinancieras",
         .tabla = "TMPFKXUOPERFIN",
         .entradas = 4,
         .fijas = {{0, "1"}},
         .paro = P::ColumnaNula,
         .columnaParo = "correl_cont",
         .columnas = {"", "correl_cont", "tip_documento", "num_documento"},
         .filtro = "ind_tipo_oper = 1",
         .claves = {{"correl_cont", T::Numero},
                    {"tip_documento", T::Numero},
                    {"num_documento", T::Texto}},
         .confirmacion = "Desea eliminar los datos de la operacion ?"},
        {.arreglo = "cmdAdministradorOper",
         .grilla = "grdAdmistOperaciones",
         .datos = "dtaAdministradorOper",
         .clave = "frmOperacFinancieras",
         .tabla = "TMPFKXUOPERFIN",
         .entradas = 4,
         .fijas = {{0, "2"}},
         .paro = P::FinDeDatos,
         .columnas = {"", "correl_cont", "tip_documento", "num_documento"},
         .filtro = "ind_tipo_oper = 2",
         .claves = {{"correl_cont", T::Numero},
                    {"tip_documento", T::Numero},
                    {"num_documento", T::Texto}},
         .sinSeleccion = "Tiene que seleccionar el registro a eliminar.",
         .confirmacion = "Desea eliminar los datos de la operacion ?"},
        {.arreglo = "cmdDesmedros",
         .grilla = "grdDesmedros",
         .datos = "dtaDesmedros",
         .clave = "frmDetalleDesmedros",
         .tabla = "TMPFKXEDESMEDROS",
         .entradas = 5,
         .paro = P::ColumnaNula,
         .columnaParo = "tip_documento",
         .columnas = {"ind_destruccion", "tip_documento", "num_documento", "id_juzg_paz",
                      "num_corr_desm"},
         .claves = {{"ind_destruccion", T::Numero},
                    {"tip_documento", T::Numero},
                    {"num_documento", T::Texto},
                    {"id_juzg_paz", T::Texto},
                    {"num_corr_desm", T::Numero}},
         .confirmacion = "Desea eliminar los datos del desmedro ?"},
        {.arreglo = "cmdMermas",
         .grilla = "grdMermas",
         .datos = "dtaMermas",
         .clave = "frmDetalleMermas",
         .tabla = "TMPFKXEMERMAS",
         .entradas = 4,
         .paro = P::ColumnaNula,
         .columnaParo = "tip_documento",
         .columnas = {"ind_inf_tecnico", "num_inf_tecnico", "tip_documento", "num_documento"},
         .claves = {{"ind_inf_tecnico", T::Numero},
                    {"num_inf_tecnico", T::Texto},
                    {"tip_documento", T::Numero},
                    {"num_documento", T::Texto}},
         .confirmacion = "Desea eliminar los datos de la merma ?"},
        {.arreglo = "cmdRegalias",
         .grilla = "grdRegalias",
         .datos = "dtaRegalias",
         .clave = "frmDetalleRegalias",
         .tabla = "TMPFKXEREGALIAS",
         .entradas = 3,
         .paro = P::ColumnaNula,
         .columnaParo = "tip_documento",
         .columnas = {"tip_documento", "num_documento", "fec_contrato"},
         .claves = {{"tip_documento", T::Numero},
                    {"num_documento", T::Texto},
                    {"fec_contrato", T::Fecha}},
         .confirmacion = "Desea eliminar los datos de la regalía ?"},
        {.arreglo = "cmdPerdidasExtraord",
         .grilla = "grdPerdidasExtraord",
         .datos = "dtaPerdidasExtraord",
         .clave = "frmPerdidasExtraord",
         .tabla = "TMPFKXEPEREXTRA",
         .entradas = 1,
         .paro = P::ColumnaNula,
         .columnaParo = "num_corr_perd",
         .columnas = {"num_corr_perd"},
         .claves = {{"num_corr_perd", T::Numero}},
         .confirmacion = "Desea eliminar los datos de la pérdida extraordinaria ?"},
        {.arreglo = "cmdDistribucion",
         .grilla = "grdDesuso",
         .datos = "dtaDesuso",
         .clave = "frmDetalleDesuso",
         .tabla = "TMPFKXUDESUSO",
         .entradas = 4,
         .paro = P::Protegido,
         .columnas = {"cod_activo", "num_inf_tecnico", "tip_documento", "num_documento"},
         .claves = {{"tip_documento", T::Numero},
                    {"num_documento", T::Texto},
                    {"num_inf_tecnico", T::Texto},
                    {"cod_activo", T::Texto}},
         .confirmacion = "¿Esta seguro de eliminar el registro?",
         .estilo = 68,
         .reposicion = R::Protegida,
         .sinFilas = kSinDatos,
         .cierraSiNo = true},
        {.arreglo = "cmdExportaciones",
         .grilla = "grdExportaciones",
         .datos = "dtaExportaciones",
         .importa = 3,
         .clave = "frmDetalleExportaciones",
         .tabla = "TMPFKZAEXPORTA",
         .entradas = 4,
         .paro = P::ColumnaNula,
         .columnaParo = "num_dam",
         .columnas = {"num_dam", "num_factura"},
         .claves = {{"num_dam", T::Texto}, {"num_factura", T::Texto}},
         .confirmacion = "¿Desea eliminar los datos del detalle de exportaciones?",
         .claveImporta = "frmImportarGastoPresent",
         .modoImporta = "5"},
        {.arreglo = "cmdgastopresent",
         .grilla = "grdgastosPresent",
         .datos = "dtaGastoPresentacion",
         .importa = 0,
         .nuevo = 1,
         .modifica = 2,
         .elimina = 3,
         .clave = "frmDetalleGastoPresentacion",
         .tabla = "TMPFKYUGASREP",
         .entradas = 4,
         .paro = P::Contado,
         .columnas = {"nro_doc", "tipo_doc"},
         .claves = {{"tipo_doc", T::Numero}, {"nro_doc", T::Texto}},
         .confirmacion = "Desea eliminar los datos de los Gastos de Representación ?",
         .claveImporta = "frmImportarGastoPresent",
         .modoImporta = "3"},
        // at most the 100 principal partners; the import is not limited
        {.arreglo = "cmdSocios",
         .grilla = "grdPricipalesSocios",
         .datos = "dtaSocios",
         .importa = 3,
         .clave = "frmDetalleSocios",
         .tabla = "TMPFKXESOCIOS",
         .entradas = 3,
         .paro = P::SinFilas,
         .columnas = {"tipo_socio", "tipo_doc_socio", "nro_doc_socio"},
         .claves = {{"tipo_socio", T::Texto},
                    {"tipo_doc_socio", T::Numero},
                    {"nro_doc_socio", T::Texto}},
         .confirmacion = "Desea eliminar los datos del socio ?",
         .claveImporta = "frmImportarSocios",
         .importaCuenta = true,
         .admite = &FrmKXI::AdmiteSocio},
        {.arreglo = "cmdVehiculos",
         .grilla = "grdVehiculos",
         .datos = "dtaVehiculos",
         .clave = "frmDetVehiculos",
         .tabla = "TMPFKZEvehic",
         .entradas = 2,
         .paro = P::Protegido,
         .columnas = {"cod_categ", "des_placa"},
         .claves = {{"cod_categ", T::Texto}, {"des_placa", T::Texto}},
         .confirmacion = "¿ Esta seguro de eliminar el registro ? ",
         .estilo = 36,
         .reposicion = R::Vehiculos,
         .sinFilas = kSinDatos,
         .cierraSiNo = true,
         .acota = true,
         .despues = &FrmKXI::ReescribeGastoSustituido,
         .despuesSiEscribe = true},
        // each asset keeps its number, also in Correlativo after a modify
        {.arreglo = "cmdAlquileres",
         .grilla = "grdAlquileres",
         .datos = "dtaAlquileres",
         .importa = 3,
         .clave = "frmDetalleAlquileres",
         .tabla = "TMPFKZAALQUILER",
         .entradas = 4,
         .paro = P::Protegido,
         .columnas = {"tipo_doc", "nro_doc"},
         .claves = {{"tipo_doc", T::Numero}, {"nro_doc", T::Texto}, {"correl_pred", T::Numero}},
         .confirmacion = "¿Desea eliminar los datos del alquiler?",
         .reposicion = R::Protegida,
         .claveImporta = "frmImportarGastoPresent",
         .modoImporta = "11",
         .codigoCorrelativo = "3",
         .correlativoFila = "correl_pred",
         .guardaCorrelativo = true,
         .sinFilas = "No existen registros para eliminar.",
         .despues = &FrmKXI::UbigeosAlquileres},
        // a contract is deleted with its participants; read in number order
        {.arreglo = "cmdColabEmp",
         .grilla = "grdColabEmpresarial",
         .datos = "dtaColabEmpresarial",
         .importa = 3,
         .clave = "frmcabEmpresarial",
         .tabla = "TMPFKZACOLCAB",
         .entradas = 4,
         .paro = P::Contado,
         .columnas = {"des_contrato"},
         .claves = {{"cod_contrato", T::Texto}},
         .confirmacion = "¿Desea eliminar los datos del contrato de colaboracion empresarial ?",
         .estilo = 68,
         .claveImporta = "frmImportarGastoPresent",
         .modoImporta = "12",
         .codigoCorrelativo = "1",
         .correlativoFila = "cod_contrato",
         .fuente = kContratos,
         .tablaDetalle = "TMPFKZACOLDET"},
        // the dialog reads the declarant and the payment from the globals
        {.arreglo = "cmdNoDomic",
         .grilla = "grdGastos",
         .datos = "dtaNoDomiciliados",
         .clave = "frmNoDomic",
         .tabla = "TMPFKZANODOMIC",
         .entradas = 2,
         .paro = P::FinDeDatos,
         .filtro = "SEMANA = 0",
         .claves = {{"tipo_doc", T::Texto}, {"nro_doc", T::Texto}, {"tip_renta", T::Texto}},
         .confirmacion = "Si Elimina los datos de No domiciliados eliminará también el detalle "
                         "de Gastos. ¿Confirma que va a eliminar?",
         .accionNuevo = 0,
         .accionModifica = 1,
         .callaSinFilas = true,
         .rucSeccion = true,
         .globales = {{"tipo_doc", &estado::TipoDocNoDomic},
                      {"nro_doc", &estado::NroDocNoDomic},
                      {"cod_pais", &estado::CodPaisNoDomic},
                      {"tip_renta", &estado::TipRentaNoDomic}},
         .despues = &FrmKXI::TotalNoSujeto},
        {.arreglo = "cmdInternacional",
         .grilla = "grdInternacional",
         .datos = "dtaInternacional",
         .clave = "frmrentaInternacional",
         .tabla = "TMPFKZIIDERTA",
         .entradas = 4,
         .paro = P::ColumnaNula,
         .columnaParo = "cod_renta",
         .claves = {{"correl_rta", T::Numero}},
         .confirmacion = "¿Desea eliminar los datos de la Rentas de Fuente Extranjera (RFE) y "
                         "Transparencia Fiscal Internacional (TFI)?",
         .codigoCorrelativo = "4",
         .correlativoFila = "correl_rta",
         .propio = 3,
         .accionPropia = &FrmKXI::GeneraReporteInt},
    };
    return t;
}

// Each entry makes a double click on a grid act as a press of the given button of an array. The
// index has to agree with that section's row in Lanzadores: grdgastosPresent uses 2 because
// cmdgastopresent has its import at 0 and its modify at 2. The optional last member runs when the
// current cell changes.
const std::vector<FrmKXI::ReaccionGrilla>& FrmKXI::ReaccionesGrilla() {
    // grdBalanceAPP's double click belongs to the trial balance.
    static const std::vector<ReaccionGrilla> t = {
        {"grdDesuso", "cmdDistribucion", 1},
        {"grdgastosPresent", "cmdgastopresent", 2},
        {"grdVehiculos", "cmdVehiculos", 1},
        {"grdColabEmpresarial", "cmdColabEmp", 1},
        {"grdGastos", "cmdNoDomic", 1, &FrmKXI::TotalNoSujeto},
    };
    return t;
}

// The comparison is case sensitive, so the name must be spelled exactly as in the table, as with
// the lower-case cmdgastopresent. An unknown name gives null, which Lanzador_Click takes as
// nothing to do.
const FrmKXI::Lanzador* FrmKXI::BuscaLanzador(const QString& arreglo) {
    for (const Lanzador& l : Lanzadores())
        if (arreglo == QLatin1String(l.arreglo)) return &l;
    return nullptr;
}

// Meant to run once per form: the connections are plain lambdas that Qt cannot recognise as
// duplicates, so a second call would make every click open its dialog or ask for its delete twice.
void FrmKXI::conectaLanzadores() {
    for (const Lanzador& l : Lanzadores()) {
        controles::ArregloBotones* a = Botones(QString::fromLatin1(l.arreglo));
        // A section whose button array is not found is passed over, and the remaining ones are
        // still connected.
        if (!a) continue;
        const QString nombre = QString::fromLatin1(l.arreglo);
        // The lambda keeps its own copy of the name, since it runs long after the loop has ended;
        // the table row is looked up again at each click.
        connect(a, &controles::ArregloBotones::Click, this, [this, nombre](int Index) {
            reaccionUsuario([&] { Lanzador_Click(nombre, Index); });
        });
    }
    for (const ReaccionGrilla& r : ReaccionesGrilla()) {
        const QString arreglo = QString::fromLatin1(r.arreglo);
        const int indice = r.indice;
        const auto alCambiar = r.alCambiar;
        // Everything is captured by copy, so neither this callback nor the connections made inside
        // it depend on the loop's variables.
        enGrilla(QString::fromLatin1(r.grilla), [=, this](GrillaDatos& g) {
            connect(&g, &GrillaDatos::DblClick, this, [this, arreglo, indice] {
                // With a declaration opened from the history a double click does nothing. The
                // buttons have no such test here; they go on to the dialog, which is told through
                // DesdeHistorico.
                if (!DesdeHistorico()) reaccionUsuario([&] { Lanzador_Click(arreglo, indice); });
            });
            // a row only selected, by the user or by a refresh, stores nothing:
            // it marks nothing
            if (!alCambiar) return;
            connect(&g, &GrillaDatos::RowColChange, this,
                    [this, alCambiar](int, int) { reaccion([&] { (this->*alCambiar)(); }); });
        });
    }
}

// Shows a section's warning through the shared utility object when there is one, and otherwise in
// a plain message box, so the user gets the text either way.
void FrmKXI::avisoLanzador(const QString& texto) const {
    if (estado::objUtilitario)
        estado::objUtilitario->Mensaje(texto, QStringLiteral("Error"), 1, 1, 1);
    else
        mensajes::MsgBox(texto, mensajes::vbOKOnly, QStringLiteral("Error"));
}

// Opens a row dialog outside the flow of lanza. Unlike the abre helper there, it passes no refresh
// callback, so a caller that needs the section read again has to do that itself.
void FrmKXI::abreDetalle(const QString& clave, short accion, const QVariantList& entradas,
                         const QString& correlativo, const QString& ruc) {
    despachador::AbreFormulario(
        Detalle(clave, accion, entradas, correlativo, ruc, DesdeHistorico()));
}

// The common entry for button clicks and grid double clicks. It turns the names in the table row
// into the live data control and grid, and gives up silently if one is missing, so lanza can rely
// on both references.
void FrmKXI::Lanzador_Click(const QString& arreglo, int Index) {
    const Lanzador* l = BuscaLanzador(arreglo);
    if (!l) return;
    ControlDatos* dc = Datos(QString::fromLatin1(l->datos));
    auto* g = Control<GrillaDatos>(QString::fromLatin1(l->grilla));
    if (!dc || !g) return;
    try {
        // Database errors from any step of the action end here: the pointer is restored and the
        // error shown, instead of the exception escaping into Qt's event handling. Other kinds of
        // exception are not caught.
        lanza(*l, *dc, *g, Index);
    } catch (const datos::ErrorBase& e) {
        controles::PunteroNormal();
        comunes::MuestraErrorSQL(e);
    }
}

// Runs one button of one section. The index is compared in turn with the import, the section's own
// action, new, modify and delete, and each branch returns by itself. The usual course is to check
// the row, open the dialog or delete, read the section again with refresca and finish with cierra;
// refresca has to come first, because cierra repositions within the rows just read.
void FrmKXI::lanza(const Lanzador& l, ControlDatos& dc, GrillaDatos& g, int Index) {
    // Stays 0 unless a modify under Protegido or Contado stores the current position. In cierra
    // the Protegida mode takes 0 as nothing to restore, whereas Vehiculos also applies 0, as after
    // a new row or a delete.
    int recordada = 0;
    // what the dialog, the importer or the delete wrote through the form's
    // connection: a dialog only looked at writes nothing
    const qint64 escritas = estado::Base().cambios();
    // Captures the section's row, data control and grid by reference. It is also handed to the
    // dialogs, so it may be called only while lanza is still running; a copy kept beyond that
    // would refer to objects that are gone.
    const auto refresca = [&] {
        // A section with its own query is read through that query each time, which keeps its
        // order; the others repeat whatever record source the control already has.
        if (l.fuente) {
            comunes::RefrescaData(dc, QString::fromLatin1(l.fuente), g);
            return;
        }
        dc.Refresh();
        g.Refresh();
    };
    // The closing steps: the repositioning, then the section's own step
    // (the rows written mark the declaration through its mark's own count).
    const auto cierra = [&] {
        if (l.reposicion == Reposicion::Protegida) {
            // Leaves the first row current, and the next step then goes back to the remembered
            // one: after modifying row 7 the grid stands on row 7 again. The row count is tested
            // because the table may have become empty.
            if (!dc.Eof()) {
                dc.MoveLast();
                dc.MoveFirst();
            }
            if (recordada > 0 && dc.RecordCount() > 0) dc.setAbsolutePosition(recordada);
        } else if (l.reposicion == Reposicion::Vehiculos) {
            if (recordada >= 0 && dc.RecordCount() > 0) dc.setAbsolutePosition(recordada);
        }
        // Compares the connection's running count of changes with the one taken at the start: from
        // 12 to 13 means something was written. Only cmdVehiculos makes its own step depend on
        // this; the other sections that have one run it even when the dialog was cancelled.
        const bool escribio = estado::Base().cambios() != escritas;
        if (l.despues && (escribio || !l.despuesSiEscribe)) (this->*l.despues)();
    };
    const auto celda = [&](const char* columna) { return g.Valor(QString::fromLatin1(columna)); };
    // Builds the list for a new row: blanks up to the section's length, then the fixed values. For
    // cmdOperAdminis that gives "1" followed by three blanks. The modify branch starts from the
    // same list and lays the row's cells over it.
    const auto vacias = [&] {
        QVariantList e;
        for (int i = 0; i < l.entradas; ++i) e << QString();
        for (const auto& [i, v] : l.fijas) e[i] = QString::fromUtf8(v);
        return e;
    };

    // Narrows the section to the current declaration before any of its buttons acts. The condition
    // and its parameters come from the same key and must be passed together, as the placeholders
    // are filled by position.
    if (l.acota && ModoApertura() == 0) {
        // not read again until the action's own refresh
        const esquema::ClaveDeclaracion k = claveDe(RucDeclarante());
        dc.setRecordSource("SELECT * FROM " + esquema::ident(QString::fromLatin1(l.tabla)) +
                               " WHERE " + k.condicion(),
                           k.parametros());
    }
    // One number serves the whole action: the dialog's argument, the RucNoDomic global and the key
    // of the delete. If they differed, the delete would search under another key than the one the
    // dialog used.
    const QString ruc = l.rucSeccion ? RucSeccion() : RucDeclarante();
    // The row dialog and the importer get the section's refresh too: one
    // that shows its writes while it stays open asks for it; the refresh
    // after it returns stays either way.
    const auto abre = [&](const char* clave, short accion, const QVariantList& entradas,
                          const QString& correlativo) {
        despachador::Argumentos a = Detalle(QString::fromLatin1(clave), accion, entradas,
                                            correlativo, ruc, DesdeHistorico());
        a.Refresca = refresca;
        despachador::AbreFormulario(a);
    };

    // A negative importa means that the section has no import button, so the test must come before
    // the comparison; 0 is a valid index, used by cmdgastopresent.
    if (l.importa >= 0 && Index == l.importa) {
        // Importers expect one of two lists: the partners' one gets the current row count, for
        // example 40, and the others get a blank followed by their mode, such as "5" for the
        // exports.
        const QVariantList entradas =
            l.importaCuenta ? QVariantList{dc.RecordCount()}
                            : QVariantList{QString(), QString::fromLatin1(l.modoImporta)};
        abre(l.claveImporta, 1, entradas, Correlativo());
        refresca();
        cierra();
        return;
    }
    if (l.propio >= 0 && Index == l.propio) {
        (this->*l.accionPropia)();
        // The section's own action only has its grid redrawn; the data is not read again and the
        // closing steps are skipped.
        g.Refresh();
        return;
    }
    if (Index == l.nuevo) {
        // The section may refuse a further row, judging by the current row count. The dialog is
        // then not opened, but the section is still read again and closed as usual.
        if (l.admite && !(this->*l.admite)(dc.RecordCount())) {
            refresca();
            cierra();
            return;
        }
        // Set before the dialog opens, because that dialog takes the declarant from the global.
        if (l.rucSeccion) estado::RucNoDomic = ruc;
        // The next number is taken before the dialog opens, since the call below passes
        // Correlativo(). The format without decimals matters: the default one would write 1234567
        // as 1.23457e+06.
        if (l.codigoCorrelativo)
            Contexto.Correlativo = QString::number(
                comunes::SigCorrelativo(QString::fromLatin1(l.codigoCorrelativo)), 'f', 0);
        abre(l.clave, l.accionNuevo, vacias(), Correlativo());
        refresca();
        cierra();
        return;
    }
    if (Index == l.modifica) {
        // Decides whether there is a row to modify. The checks differ by section, in what they
        // look at and in whether the user is told, but each returns before any global is changed
        // or a dialog opened.
        switch (l.paro) {
            case Paro::ColumnaNula:
                // A null key cell means that no stored row is current; the click is ignored
                // without a message or the closing steps.
                if (celda(l.columnaParo).isNull()) return;
                break;
            case Paro::FinDeDatos:
                if (dc.Eof()) {
                    controles::PunteroNormal();
                    return;
                }
                break;
            case Paro::SinFilas:
                if (dc.RecordCount() <= 0) {
                    mensajes::MsgBox(QStringLiteral(" No existen registros para modificar"),
                                     mensajes::vbCritical, windowTitle());
                    return;
                }
                break;
            case Paro::Protegido:
            case Paro::Contado:
                // Protegido and Contado share this check: an empty section gives a warning and
                // still runs the closing steps, whereas rows without a selection give only the
                // warning.
                if (dc.RecordCount() <= 0) {
                    avisoLanzador(QStringLiteral("No existen datos para modificar."));
                    cierra();
                    return;
                }
                if (g.Texto(0).isEmpty()) {
                    avisoLanzador(QStringLiteral("Tiene que seleccionar el registro a modificar."));
                    return;
                }
                // Must be taken before the dialog, because the refresh after it moves the current
                // row.
                recordada = dc.AbsolutePosition();
                break;
        }
        if (l.rucSeccion) estado::RucNoDomic = ruc;
        // the stored values, not the texts the grid shows for them
        for (const auto& [columna, global] : l.globales) *global = celda(columna).toString();
        QVariantList entradas = vacias();
        // Empty names are skipped, so the blank or fixed value from vacias stays in that position.
        // The loop writes by index without a check and relies on columnas being no longer than
        // entradas.
        for (int i = 0; i < int(l.columnas.size()); ++i)
            if (*l.columnas[i]) entradas[i] = celda(l.columnas[i]);
        // a numbered row is named by its own number; the form field stays
        // unless the section keeps it there
        const QString correlativo =
            l.correlativoFila ? celda(l.correlativoFila).toString() : Correlativo();
        // Only the rentals keep the row's number in the form's context after a modify; elsewhere
        // it goes to the dialog as an argument and the context stays as it was.
        if (l.guardaCorrelativo) Contexto.Correlativo = correlativo;
        abre(l.clave, l.accionModifica, entradas, correlativo);
        refresca();
        cierra();
        return;
    }
    if (Index == l.elimina) {
        if (l.rucSeccion) estado::RucNoDomic = ruc;
        // Such a section ends without a word when there is no current row; this comes before the
        // selection check, which would show a message.
        if (l.callaSinFilas && dc.Eof()) {
            controles::PunteroNormal();
            return;
        }
        if (l.sinFilas && dc.RecordCount() <= 0) {
            avisoLanzador(QString::fromUtf8(l.sinFilas));
            cierra();
            return;
        }
        // Looks at the text shown in the first grid column, so a row whose first column is blank
        // counts as not selected.
        if (g.Texto(0).isEmpty()) {
            avisoLanzador(QString::fromUtf8(l.sinSeleccion ? l.sinSeleccion : kSinSeleccion));
            return;
        }
        // Any answer but yes, closing the box included, leaves the row in place. Only sections
        // with cierraSiNo still run the closing steps then.
        if (mensajes::MsgBox(QString::fromUtf8(l.confirmacion), l.estilo, windowTitle()) !=
            mensajes::vbYes) {
            controles::PunteroNormal();
            if (l.cierraSiNo) cierra();
            return;
        }
        // The row is identified by the grid's current cells, so the refresh must come afterwards;
        // done earlier, it could make another row current than the one the user confirmed.
        borraFila(l, g, ruc);
        refresca();
        cierra();
        return;
    }
    // An index that matches none of the section's buttons changes no data and just runs the
    // closing steps.
    cierra();
}

// Deletes the current grid row from the section's working table, and from its detail table if it
// has one. The grid must still stand on the row the user confirmed.
void FrmKXI::borraFila(const Lanzador& l, const GrillaDatos& g, const QString& ruc) {
    // The row by the declaration key and its own key columns, each bound
    // with its type; a Null key cell matches a Null column.
    const esquema::ClaveDeclaracion k = claveDe(ruc);
    // The text and the parameter list grow together, one placeholder per value in the same order.
    // The section's filter is fixed text without a placeholder and so adds no parameter.
    QString condicion = k.condicion();
    datos::Parametros p = k.parametros();
    if (l.filtro) condicion += QStringLiteral(" AND ") + QString::fromLatin1(l.filtro);
    for (const ClaveFila& c : l.claves) {
        condicion += QStringLiteral(" AND ") + esquema::ident(QString::fromLatin1(c.columna)) +
                     QStringLiteral(" IS ?");
        // The declared type decides how the cell is bound, whatever the grid returns: a tipo_doc
        // of "6" goes as the integer 6, while a nro_doc of "00123" stays text and keeps its zeros.
        const QVariant v = g.Valor(QString::fromLatin1(c.columna));
        if (v.isNull())
            p << QVariant();
        else if (c.tipo == TipoClave::Numero)
            p << Numero(v);
        else if (c.tipo == TipoClave::Texto)
            p << v.toString();
        else
            p << v;  // the stored date, as the cell holds it
    }
    // Both deletes use the same condition and parameters, so a detail table must have the
    // declaration key and the section's key columns under the same names.
    const auto borra = [&](const char* tabla) {
        return comunes::EjecutaSQL(
            "DELETE FROM " + esquema::ident(QString::fromLatin1(tabla)) + " WHERE " + condicion, p);
    };
    if (!l.tablaDetalle) {
        borra(l.tabla);
        return;
    }
    // The row goes with its detail rows, or nothing goes.
    datos::TodoONada op(estado::Base());
    // The second delete runs only if the first succeeded. A failure of either one undoes both, so
    // no contract is left without its participants and no participants without their contract.
    if (borra(l.tabla) && borra(l.tablaDetalle))
        op.confirma();
    else
        op.deshace();
}

}  // namespace declaracion
