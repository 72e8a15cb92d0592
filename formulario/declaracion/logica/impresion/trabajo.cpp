#include "formulario/declaracion/logica/impresion/trabajo.h"

#include <QFile>
#include <exception>

#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/avance.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/spool/spool.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/presencia.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"

namespace impresion_declaracion {

namespace {

// The job's reactions by error number; any other gets the technical form.
struct ReaccionError {
    int numero;
    const char* mensaje;
};
constexpr int kCancelada = 20545;
const ReaccionError kErrores[] = {
    {kCancelada, "La Impresión ha sido Cancelada."},
    {482, "No existe una impresora seleccionada.Verifique."},
    {380, "No Existe Información a Imprimir.Verifique."},
};

QString rutaReporte(const Programa& p) { return p.RutaReportes + "/" + p.ArchivoSpool; }

void muestra(const QString& texto) {
    if (!texto.isEmpty()) mensajes::MsgBox(texto, mensajes::vbCritical, "Impresión");
}

// Nothing of a failed job stays: the file and its spool row go.
void descarta(const Programa& p) {
    if (impresion::ReporteAbierto()) impresion::CierraReporte();
    QFile::remove(spool::RutaParcial(rutaReporte(p)));
    QFile::remove(rutaReporte(p));
    try {
        p.Base.ejecuta("DELETE FROM SPOOL WHERE Archivo = ?", {p.ArchivoSpool});
    } catch (const datos::ErrorBase&) {
        // The failure the user is told about is the job's.
    }
}

}  // namespace

QString MensajeError(int numero, const QString& descripcion) {
    for (const ReaccionError& r : kErrores)
        if (r.numero == numero) return QString::fromUtf8(r.mensaje);
    const QString n = numero < 0 ? QString::number(numero) : " " + QString::number(numero);
    return "Error Técnico : (" + n + ") " + descripcion;
}

esquema::ContextoDeclaracion ContextoReporte(const Programa& p) {
    // The chooser's grid cell keeps the blanks around the number; every page
    // reads by the trimmed one.
    esquema::ContextoDeclaracion ctx = esquema::ContextoDeclaracion::Para(
        p.Base, texto::Trim(impresion::RucReporte), p.Ejercicio, p.Formulario,
        p.ImprimirEnviadas ? impresion::CorrelReporte : QString());
    ctx.DesdeHistorico = p.ImprimirEnviadas;
    ctx.Correlativo = p.ImprimirEnviadas ? impresion::CorrelReporte : QString();
    return ctx;
}

bool GeneraReporte(const Programa& p) {
    using namespace impresion;
    PaginaReporte = 0;
    const QString ruta = rutaReporte(p);
    // Its row is already committed: the report takes its name only whole and
    // synced, and a killed job's partial file is the next print's to remove.
    const QString parcial = spool::RutaParcial(ruta);
    if (!AbreReporte(parcial)) throw ErrorArchivo{ruta};
    // Opening reset the line-mode counters; this job's values come after.
    gnLineasHoja = 0;
    gnHojaLinea = 1;
    gsMargenRep = "  ";
    gnAnchoRep = 104;
    ImprimeLinea("<!font!>Courier New<!/font!>");
    // A code is printed on many rows: each parameter group is read once.
    const parametros::GruposPorTrabajo grupos;
    if (!PreparaDeclaracion(ContextoReporte(p))) return false;
    const int paginas = PaginaReporte + 1;
    ImprimeLinea("<!nHojas!>" + QString::number(paginas) + "<!/nHojas!>");
    ImprimeLinea("<!Color!>&H00FFFFC0&<!/Color!>");
    if (!CierraReporte() || !spool::DaNombre(ruta, parcial)) throw ErrorArchivo{ruta};
    TotalPaginas = paginas;
    Cede();
    return true;
}

bool ImprimeReporte(const Programa& p) {
    impresion::TotalPaginas = 0;
    impresion::gnAnchoRep = 104;
    if (impresion::ModoReporte != 2) {
        descarta(p);
        return false;
    }
    QString mensaje;
    try {
        // A long printout shows its pages and may be cancelled (its writer steps it).
        mensajes::Avance avance(QStringLiteral("Impresión"),
                                QStringLiteral("Páginas escritas: %1"));
        if (GeneraReporte(p)) return true;
    } catch (const mensajes::Cancelado&) {
        mensaje = MensajeError(kCancelada, {});
    } catch (const ErrorArchivo& e) {
        mensaje = "No se pudo escribir el archivo del reporte " + e.ruta + ".";
    } catch (const datos::ErrorBase& e) {
        mensaje = MensajeError(e.numero(), e.descripcion());
    } catch (const std::exception& e) {
        mensaje = MensajeError(0, QString::fromLocal8Bit(e.what()));
    }
    descarta(p);
    muestra(mensaje);
    return false;
}

}  // namespace impresion_declaracion
