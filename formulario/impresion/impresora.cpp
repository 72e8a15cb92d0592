#include "formulario/impresion/impresora.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/puntero.h"
#include "formulario/impresion/lienzos.h"

namespace impresion {

namespace {

std::unique_ptr<ServicioImpresora>& actual() {
    static std::unique_ptr<ServicioImpresora> s = std::make_unique<ServicioImpresora>();
    return s;
}

const QString kTituloError = QStringLiteral("Error al Imprimir");

// Origin of the drawing at the page's corner (the printer keeps its own
// unprintable edge).
void sinMargenes(QPrinter& p) { p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter); }

template <class Lineas>
ResultadoLectura recorre(QPrinter& impresora, Lineas& lineas, const RangoPaginas& rango) {
    LienzoImpresora lienzo(impresora);
    return RecorreReporte(lineas, ModoLectura::Impresion, rango, lienzo);
}

template <class Lineas>
bool aPdf(Lineas& lineas, const RangoPaginas& rango, const QString& pdf,
          ResultadoLectura* resultado) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    sinMargenes(impresora);
    ResultadoLectura r = recorre(impresora, lineas, rango);
    if (resultado) *resultado = r;
    return r.terminado;
}

}  // namespace

bool ServicioImpresora::hayImpresora() { return !QPrinterInfo::availablePrinters().isEmpty(); }

bool ServicioImpresora::eligeImpresora(QPrinter& impresora, QWidget* padre) {
    QPrintDialog dialogo(&impresora, padre);
    controles::PunteroSuspendido flecha;
    return dialogo.exec() == QDialog::Accepted;
}

ServicioImpresora& servicioImpresora() { return *actual(); }

std::unique_ptr<ServicioImpresora> instalaServicioImpresora(std::unique_ptr<ServicioImpresora> s) {
    auto anterior = std::move(actual());
    actual() = s ? std::move(s) : std::make_unique<ServicioImpresora>();
    return anterior;
}

QString RutaPdf(const QString& rutaReporte) {
    QFileInfo f(rutaReporte);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".pdf"));
}

bool ReporteAPdf(const QStringList& lineas, const RangoPaginas& rango, const QString& pdf,
                 ResultadoLectura* resultado) {
    return aPdf(lineas, rango, pdf, resultado);
}

bool ReporteAPdf(ArchivoReporte& archivo, const RangoPaginas& rango, const QString& pdf,
                 ResultadoLectura* resultado) {
    return aPdf(archivo, rango, pdf, resultado);
}

ResultadoImpresion ImprimeReporte(const QString& rutaReporte, const RangoPaginas& rango,
                                  QWidget* padre, const QString& titulo) {
    ArchivoReporte lineas;
    if (!lineas.abre(rutaReporte)) return ResultadoImpresion::SinArchivo;
    ResultadoLectura r;
    ResultadoImpresion resultado;
    QString pdf;
    if (!servicioImpresora().hayImpresora()) {
        pdf = RutaPdf(rutaReporte);
        controles::PunteroOcupado ocupado;
        bool ok = aPdf(lineas, rango, pdf, &r);
        resultado = ok ? ResultadoImpresion::GuardadoPdf : ResultadoImpresion::Fallo;
    } else {
        QPrinter impresora(QPrinter::HighResolution);
        sinMargenes(impresora);
        if (!servicioImpresora().eligeImpresora(impresora, padre))
            return ResultadoImpresion::Cancelado;
        controles::PunteroOcupado ocupado;
        r = recorre(impresora, lineas, rango);
        resultado = r.terminado ? ResultadoImpresion::Impreso : ResultadoImpresion::Fallo;
        if (impresora.outputFormat() == QPrinter::PdfFormat) pdf = impresora.outputFileName();
    }
    // A file that stopped being readable half way printed only a part.
    if (!lineas.compruebaLectura()) return ResultadoImpresion::SinArchivo;
    if (resultado != ResultadoImpresion::Fallo && r.hojasImpresas == 0) {
        mensajes::MsgBox(QStringLiteral("El reporte no tiene páginas que imprimir."),
                         mensajes::vbExclamation, titulo);
        return ResultadoImpresion::SinPaginas;
    }
    if (resultado == ResultadoImpresion::Fallo) {
        QString texto = QStringLiteral("No se pudo imprimir el reporte.");
        if (!pdf.isEmpty())
            texto += QStringLiteral(" No se pudo escribir el archivo ") +
                     QDir::toNativeSeparators(pdf) + QStringLiteral(".");
        mensajes::MsgBox(texto, mensajes::vbCritical, kTituloError);
    } else if (resultado == ResultadoImpresion::GuardadoPdf) {
        mensajes::MsgBox(
            QStringLiteral("No hay una impresora instalada. El reporte se guardó en el archivo ") +
                QDir::toNativeSeparators(pdf) + QStringLiteral("."),
            mensajes::vbInformation, titulo);
    }
    return resultado;
}

}  // namespace impresion
