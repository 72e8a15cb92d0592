/*
 * Defines the program-wide variables and the sparse cell table, and puts them back to their start
 * values on request. The variables are plain globals that callers read and write directly; only
 * the database has a checked accessor, Base(), which throws instead of handing out a null pointer.
 * Static initialisation also passes the addresses of Ejercicio and Formulario to the print engine.
 */
#include "formulario/shell/estado.h"

#include <stdexcept>
#include <string>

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
QString CuentaBalanceActual;
short EstadoGrabacion = 0;
QString TasaImpuesto;
QString CasillaActual;
std::array<std::array<QString, 13>, 13> ValoresImportados;
Marca HayReiHidrocarburos;
QString MensajeValidacion;
short ErrorValidacion = 0;
TablaDetalle DetalleCasillas430(473, 651, 430, 651);
TablaDetalle DetalleCasillas464(461, 731, 464, 731);
QString SistemaArrastre108;
QString RucNoDomic;
QString TipoDocNoDomic;
QString NroDocNoDomic;
QString TipRentaNoDomic;
QString CodPaisNoDomic;

TablaDetalle::TablaDetalle(int filaDesde, int filaHasta, int columnaDesde, int columnaHasta)
    : filaDesde_(filaDesde),
      filaHasta_(filaHasta),
      columnaDesde_(columnaDesde),
      columnaHasta_(columnaHasta) {}

// Checks the four inclusive limits, then packs both indices into one map key. Row 473 with column
// 430 gives 473 * 1000 + 430 = 473430. The columns of both tables stay below 1000, so two
// different cells cannot share a key.
int TablaDetalle::clave(int fila, int columna) const {
    if (fila < filaDesde_ || fila > filaHasta_ || columna < columnaDesde_ ||
        columna > columnaHasta_)
        throw std::out_of_range("TablaDetalle: " + std::to_string(fila) + ", " +
                                std::to_string(columna));
    return fila * 1000 + columna;
}

QString TablaDetalle::operator()(int fila, int columna) const {
    auto it = celdas_.find(clave(fila, columna));
    return it == celdas_.end() ? QString() : it->second;
}

void TablaDetalle::Pon(int fila, int columna, const QString& texto) {
    // Computed before the branch, so an index out of range throws even when the text is empty.
    const int k = clave(fila, columna);
    // Empty text removes the entry, so the map holds only cells with content and a cleared cell
    // reads like one never written.
    if (texto.isEmpty())
        celdas_.erase(k);
    else
        celdas_[k] = texto;
}

// The line-mode page header of the print engine shows the period and form code.
static const bool enlazaImpresion = (impresion::EnlazaPrograma(&Ejercicio, &Formulario), true);

datos::Base& Base() {
    if (!BaseDatos)
        throw datos::ErrorBase(datos::ErrNoAbre,
                               "No se encuentra el archivo '" + ArchivoBase + "'.");
    return *BaseDatos;
}

void Reinicia() {
    // The two pointers are only dropped: nothing is closed or deleted here, so releasing the
    // objects stays with their owner.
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
    CuentaBalanceActual.clear();
    EstadoGrabacion = 0;
    TasaImpuesto.clear();
    CasillaActual.clear();
    ValoresImportados = {};
    // Goes through Marca's assignment: if the mark was true, its Cambio callback runs with false.
    // The callback itself stays attached.
    HayReiHidrocarburos = false;
    DetalleCasillas430.Vacia();
    DetalleCasillas464.Vacia();
    MensajeValidacion.clear();
    ErrorValidacion = 0;
    SistemaArrastre108.clear();
    RucNoDomic.clear();
    TipoDocNoDomic.clear();
    NroDocNoDomic.clear();
    TipRentaNoDomic.clear();
    CodPaisNoDomic.clear();
}

}  // namespace estado
