#include "formulario/shell/estado.h"

#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"

namespace estado {

utilitario::Utilitario* objUtilitario = nullptr;
datos::Base* BaseDatos = nullptr;
QString Formulario;
QString Ejercicio;
QString NumVersion;
QString FechaVersion;
QString RutaSistema;
QString RutaTemporal;
QString ArchivoBase;
QString RutaReportes;
QString UsuarioSistema;
short OpcionMenu = 0;
bool ModoRecuperar = false;
bool ImprimirEnviadas = false;
QPointer<QWidget> FrmDeclaracion;
bool UbigeoDireccion = false;
QString UbigeoCodigo;
QString UbigeoDescripcion;
QString UbigeoZona;
QString UbigeoCodigoZona;
QString ArchivoSpool;
QString CierreConsistencia;
QString PlanContable;
short EstadoGrabacion = 0;
QString TasaImpuesto;
QString CasillaActual;
bool HayReiHidrocarburos = false;

// The line-mode page header of the print engine shows the period and form code.
static const bool enlazaImpresion = (impresion::EnlazaPrograma(&Ejercicio, &Formulario), true);

datos::Base& Base() {
    if (!BaseDatos)
        throw datos::ErrorBase(datos::ErrNoAbre,
                               "No se encuentra el archivo '" + ArchivoBase + "'.");
    return *BaseDatos;
}

void Reinicia() {
    objUtilitario = nullptr;
    BaseDatos = nullptr;
    Formulario.clear();
    Ejercicio.clear();
    NumVersion.clear();
    FechaVersion.clear();
    RutaSistema.clear();
    RutaTemporal.clear();
    ArchivoBase.clear();
    RutaReportes.clear();
    UsuarioSistema.clear();
    OpcionMenu = 0;
    ModoRecuperar = false;
    ImprimirEnviadas = false;
    FrmDeclaracion = nullptr;
    UbigeoDireccion = false;
    UbigeoCodigo.clear();
    UbigeoDescripcion.clear();
    UbigeoZona.clear();
    UbigeoCodigoZona.clear();
    ArchivoSpool.clear();
    CierreConsistencia.clear();
    PlanContable.clear();
    EstadoGrabacion = 0;
    TasaImpuesto.clear();
    CasillaActual.clear();
    HayReiHidrocarburos = false;
}

}  // namespace estado
