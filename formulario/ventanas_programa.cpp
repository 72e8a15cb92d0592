/*
 * Hands the shell's window table one pair per class: the class name as text and a small function
 * that builds the window. The includes of all layers meet here, so code that opens a window by
 * name needs the table's header alone, as the keyboard test does with Crea. RegistraTodas has to
 * run before Disponible or Crea is asked about a class. The lines do not depend on one another and
 * no name occurs twice, so their order carries no meaning.
 */
#include "formulario/ventanas_programa.h"

#include "formulario/balance/frmdetallebalance.h"
#include "formulario/balance/frmtransferencia.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/impresion/frmimpxpag.h"
#include "formulario/declaracion/impresion/frmtipprnr.h"
#include "formulario/detalles/activos/frmanexo317a.h"
#include "formulario/detalles/activos/frmanexo328b.h"
#include "formulario/detalles/adiciones/frmadicdeduc.h"
#include "formulario/detalles/adiciones/frmadicdeducotros.h"
#include "formulario/detalles/adiciones/frmanexo103.h"
#include "formulario/detalles/adiciones/frmanexo105.h"
#include "formulario/detalles/adiciones/frmexesorem.h"
#include "formulario/detalles/anexos_sector/detadicmh.h"
#include "formulario/detalles/anexos_sector/frmdetallehidrocarburos.h"
#include "formulario/detalles/anexos_sector/frmdetallemineras.h"
#include "formulario/detalles/anexos_sector/frmpergan.h"
#include "formulario/detalles/asistentes/frmanexo108.h"
#include "formulario/detalles/asistentes/frmcostos.h"
#include "formulario/detalles/asistentes/frmpergan2015.h"
#include "formulario/detalles/asistentes/frmsaldofavorejercant.h"
#include "formulario/detalles/asistentes/periodos.h"
#include "formulario/detalles/contrapartes/frmcabempresarial.h"
#include "formulario/detalles/contrapartes/frmcolabempresarial.h"
#include "formulario/detalles/contrapartes/frmdetallealquileres.h"
#include "formulario/detalles/contrapartes/frmdetalleexportaciones.h"
#include "formulario/detalles/contrapartes/frmdetallegastopresentacion.h"
#include "formulario/detalles/contrapartes/frmnodomic.h"
#include "formulario/detalles/estados/frmasiscasillasef.h"
#include "formulario/detalles/estados/frmasiscasillasefing.h"
#include "formulario/detalles/listas/frmdetallecredreinversing.h"
#include "formulario/detalles/listas/frmdetallefuenteext.h"
#include "formulario/detalles/listas/frmlstdetallecredreinvers.h"
#include "formulario/detalles/listas/frmlstdetfuenteext.h"
#include "formulario/detalles/operaciones/frmdetalledesuso.h"
#include "formulario/detalles/operaciones/frmdetalledirecto.h"
#include "formulario/detalles/operaciones/frmoperacfinancieras.h"
#include "formulario/detalles/operaciones/frmperdidasextraord.h"
#include "formulario/detalles/operaciones/frmrentainternacional.h"
#include "formulario/detalles/registros/frmdetalledesmedros.h"
#include "formulario/detalles/registros/frmdetalledonaciones.h"
#include "formulario/detalles/registros/frmdetallemermas.h"
#include "formulario/detalles/registros/frmdetalleregalias.h"
#include "formulario/detalles/registros/frmdetallesocios.h"
#include "formulario/detalles/registros/frmdetempresasreorg.h"
#include "formulario/detalles/registros/frmlistadetempreorg.h"
#include "formulario/detalles/registros/frmlistdetdonaciones.h"
#include "formulario/detalles/vehiculos/frmdetvehiculos.h"
#include "formulario/detalles/vehiculos/frmdetvehiculossus.h"
#include "formulario/detalles/vehiculos/frmvehcas705.h"
#include "formulario/detalles/vehiculos/frmvehcas706.h"
#include "formulario/detalles/vehiculos/frmvehiculos.h"
#include "formulario/detalles/vehiculos/frmvehingresosnetos.h"
#include "formulario/importacion/frmimportarcasef.h"
#include "formulario/importacion/frmimportargastopresent.h"
#include "formulario/importacion/frmimportarsocios.h"
#include "formulario/impresion/frmpreview.h"
#include "formulario/shell/dialog_inicial.h"
#include "formulario/shell/frmacercade.h"
#include "formulario/shell/frmconsist.h"
#include "formulario/shell/frmconsultas.h"
#include "formulario/shell/frmcontabrir.h"
#include "formulario/shell/frmcontabrirenv.h"
#include "formulario/shell/frmrecuperar.h"
#include "formulario/shell/frmubigeo.h"
#include "formulario/shell/ventanas.h"

namespace ventanas {

// One line per window class that the program opens by name. A class without
// its line is reported as not available when chosen.
void RegistraTodas() {
    // The `new` stands inside the lambda, so a window is built when the lambda is called, and each
    // call builds another one. The lambda captures nothing and can therefore outlive this
    // function. It hands back a bare pointer whose owner is whoever asked for the window: the
    // keyboard test puts the result of Crea straight into a unique_ptr. The class must keep a
    // constructor that can be called without arguments, or its line stops compiling.
    Registra("frmAcercade", [] { return new frmAcercade; });
    Registra("Dialog_Inicial", [] { return new Dialog_Inicial; });
    Registra("FrmConsist", [] { return new FrmConsist; });
    Registra("FrmConsultas", [] { return new FrmConsultas; });
    // The constructor gets no report to show. The caller fills Contexto after creation and before
    // the window is shown: the keyboard test sets RutaReportes and ArchivoSpool to "00000001.PRN"
    // and then calls Muestra. What depends on the context therefore belongs in the load, not in
    // the constructor.
    Registra("frmPreview", [] { return new frmPreview; });
    // The header of this class lies under declaracion/impresion, yet the class is in the global
    // namespace, as is frmImpxPag. The folder of a header does not tell which qualifier the `new`
    // needs.
    Registra("FrmTipPrnR", [] { return new FrmTipPrnR; });
    Registra("frmImpxPag", [] { return new frmImpxPag; });
    // The registered name leaves out the namespace: "FrmKXI" stands for declaracion::FrmKXI. Two
    // classes of the same name in different namespaces could not both have an entry of their own.
    // The keyboard test also builds this form on the stack and calls Descarga on it, so unloading
    // must not delete the object.
    Registra("FrmKXI", [] { return new declaracion::FrmKXI; });
    // One entry serves several uses of a class, told apart by the context given after creation.
    // The keyboard test opens this one with Opcion 1 and again with Opcion 3, and FrmConsultas
    // with 1, 2 and 3, each time as a new object.
    Registra("FrmContAbrir", [] { return new FrmContAbrir; });
    Registra("FrmContAbrirEnv", [] { return new FrmContAbrirEnv; });
    Registra("FrmRecuperar", [] { return new FrmRecuperar; });
    Registra("frmUbigeo", [] { return new frmUbigeo; });
    Registra("frmImportarGastoPresent", [] { return new frmImportarGastoPresent; });
    Registra("frmImportarCasEF", [] { return new frmImportarCasEF; });
    Registra("frmImportarSocios", [] { return new frmImportarSocios; });
    Registra("frmDetalleBalance", [] { return new balance::frmDetalleBalance; });
    Registra("frmTransferencia", [] { return new balance::frmTransferencia; });
    Registra("frmAdicDeduc", [] { return new detalles::frmAdicDeduc; });
    Registra("frmAdicDeducOtros", [] { return new detalles::frmAdicDeducOtros; });
    Registra("frmExesoRem", [] { return new detalles::frmExesoRem; });
    Registra("frmDetalleAlquileres", [] { return new detalles::frmDetalleAlquileres; });
    // Copy the name from the class, since similar ones are spelled differently: "frmListaDet"
    // here, "frmListDet" two lines below and "frmLstDet" further down.
    Registra("frmListaDetEmpReorg", [] { return new detalles::frmListaDetEmpReorg; });
    Registra("frmDetEmpresasReorg", [] { return new detalles::frmDetEmpresasReorg; });
    Registra("frmListDetDonaciones", [] { return new detalles::frmListDetDonaciones; });
    Registra("frmDetalleDonaciones", [] { return new detalles::frmDetalleDonaciones; });
    Registra("frmDetalleMermas", [] { return new detalles::frmDetalleMermas; });
    Registra("frmDetalleRegalias", [] { return new detalles::frmDetalleRegalias; });
    Registra("frmDetalleDesmedros", [] { return new detalles::frmDetalleDesmedros; });
    Registra("frmDetalleSocios", [] { return new detalles::frmDetalleSocios; });
    Registra("FrmAnexo103", [] { return new detalles::FrmAnexo103; });
    Registra("FrmAnexo105", [] { return new detalles::FrmAnexo105; });
    Registra("FrmAnexo108", [] { return new detalles::FrmAnexo108; });
    // The compiler checks the class after `new` but not the text beside it. A slip in the text,
    // even in a capital letter, still builds and leaves the class registered under another name.
    Registra("frmvehcas705", [] { return new detalles::frmvehcas705; });
    Registra("frmvehcas706", [] { return new detalles::frmvehcas706; });
    Registra("frmVehIngresosNetos", [] { return new detalles::frmVehIngresosNetos; });
    Registra("frmDetVehiculos", [] { return new detalles::frmDetVehiculos; });
    Registra("frmDetVehiculosSus", [] { return new detalles::frmDetVehiculosSus; });
    Registra("frmVehiculos", [] { return new detalles::frmVehiculos; });
    Registra("frmSaldoFavorEjercAnt", [] { return new detalles::frmSaldoFavorEjercAnt; });
    // Not the same class as frmPerGan, which has its own line below and its own header under
    // anexos_sector. Swapping the two would compile and open the wrong window.
    Registra("frmPerGan2015", [] { return new detalles::frmPerGan2015; });
    Registra("frmcostos", [] { return new detalles::frmcostos; });
    // No include is named after this class or the three that follow; their declarations come in
    // through a header with another name.
    Registra("FrmAnexo128", [] { return new detalles::FrmAnexo128; });
    Registra("FrmAnexo130", [] { return new detalles::FrmAnexo130; });
    Registra("FrmAnexo131", [] { return new detalles::FrmAnexo131; });
    Registra("FrmAnexo126", [] { return new detalles::FrmAnexo126; });
    Registra("frmLstDetFuenteExt", [] { return new detalles::frmLstDetFuenteExt; });
    Registra("frmDetalleFuenteExt", [] { return new detalles::frmDetalleFuenteExt; });
    Registra("frmAsisCasillasEF", [] { return new detalles::frmAsisCasillasEF; });
    Registra("frmAsisCasillasEFIng", [] { return new detalles::frmAsisCasillasEFIng; });
    Registra("frmLstDetalleCredReinvers", [] { return new detalles::frmLstDetalleCredReinvers; });
    Registra("frmDetalleCredReinversIng", [] { return new detalles::frmDetalleCredReinversIng; });
    Registra("frmPerdidasExtraord", [] { return new detalles::frmPerdidasExtraord; });
    Registra("frmOperacFinancieras", [] { return new detalles::frmOperacFinancieras; });
    Registra("frmDetalleDesuso", [] { return new detalles::frmDetalleDesuso; });
    Registra("frmRentaInternacional", [] { return new detalles::frmRentaInternacional; });
    Registra("frmDetalleDirecto", [] { return new detalles::frmDetalleDirecto; });
    Registra("frmDetalleGastoPresentacion",
             [] { return new detalles::frmDetalleGastoPresentacion; });
    Registra("frmDetalleExportaciones", [] { return new detalles::frmDetalleExportaciones; });
    Registra("frmcabEmpresarial", [] { return new detalles::frmcabEmpresarial; });
    Registra("frmColabEmpresarial", [] { return new detalles::frmColabEmpresarial; });
    Registra("frmNoDomic", [] { return new detalles::frmNoDomic; });
    Registra("frmPerGan", [] { return new detalles::frmPerGan; });
    Registra("frmMinOtros", [] { return new detalles::frmMinOtros; });
    Registra("DetAdicionesMH", [] { return new detalles::DetAdicionesMH; });
    Registra("DetDeduccionesMH", [] { return new detalles::DetDeduccionesMH; });
    // The keyboard test knows this window by its dispatcher key, "frmanexo317A", written otherwise
    // than the class name here. A dispatcher row keeps the key (clave) apart from the name passed
    // to Disponible (dialogo), so changing one spelling does not change the other. When Disponible
    // answers no, that test skips the row without a failure of its own.
    Registra("FrmAnexo317A", [] { return new detalles::FrmAnexo317A; });
    Registra("FrmAnexo328B", [] { return new detalles::FrmAnexo328B; });
    Registra("frmDetalleHidrocarburos", [] { return new detalles::frmDetalleHidrocarburos; });
    // A further line also needs its header included above, because `new` requires the complete
    // class and a forward declaration is not enough.
    Registra("frmDetalleMineras", [] { return new detalles::frmDetalleMineras; });
}

}  // namespace ventanas
