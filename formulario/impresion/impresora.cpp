#include "formulario/impresion/impresora.h"

#include <cups/cups.h>

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <vector>

#include "comun/mensajes/avance.h"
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

// The sheets are A4 (the pages are laid out for it), whatever the printer
// or the dialog had.
void enA4(QPrinter& p) { p.setPageSize(QPageSize(QPageSize::A4)); }

template <class Lineas>
ResultadoLectura recorre(QPrinter& impresora, Lineas& lineas, const RangoPaginas& rango) {
    LienzoImpresora lienzo(impresora);
    return RecorreReporte(lineas, ModoLectura::Impresion, rango, lienzo);
}

template <class Lineas>
bool aPdf(Lineas& lineas, const RangoPaginas& rango, const QString& pdf,
          ResultadoLectura* resultado, const QString& documento = QString()) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf);
    impresora.setDocName(documento);
    enA4(impresora);
    sinMargenes(impresora);
    ResultadoLectura r = recorre(impresora, lineas, rango);
    if (resultado) *resultado = r;
    return r.terminado;
}

// A name that can stand as a file's name: no separators, no control characters.
QString nombreDeArchivo(const QString& documento) {
    QString r;
    for (QChar c : documento) r += (c == '/' || c == '\\' || c.unicode() < 32) ? QChar('-') : c;
    r = r.trimmed();
    return r.isEmpty() ? QStringLiteral("reporte") : r;
}

}  // namespace

bool ServicioImpresora::hayImpresora() { return !QPrinterInfo::availablePrinters().isEmpty(); }

namespace {

// The print dialog with only what the print honours: the printer, the copies
// and the sides (and, to a file, its name and the colour). The report prints
// whole (its pages are chosen in the preview's range window), so there is no
// page range, page set or reversed order; the printer's properties (paper,
// margins, job and driver options) would be ignored by the job sent.
class DialogoImpresion : public QPrintDialog {
public:
    DialogoImpresion(QPrinter* impresora, QWidget* padre) : QPrintDialog(impresora, padre) {
        setOption(PrintPageRange, false);
        setOption(PrintCurrentPage, false);
        setOption(PrintSelection, false);
        setOption(PrintShowPageSize, false);
    }
    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        // Shown on a queue, Qt offers the range again (the queue could pick
        // the pages): hidden once the dialog has set its widgets.
        if (visible)
            for (const char* nombre : {"gbPrintRange", "reverse", "properties"})
                if (QWidget* w = findChild<QWidget*>(QLatin1String(nombre))) w->hide();
    }
};

}  // namespace

bool ServicioImpresora::eligeImpresora(QPrinter& impresora, QWidget* padre) {
    DialogoImpresion dialogo(&impresora, padre);
    controles::PunteroSuspendido flecha;
    return dialogo.exec() == QDialog::Accepted;
}

bool ServicioImpresora::envia(const QPrinter& impresora, const QString& archivo) {
    QList<QByteArray> nombres, valores;
    auto opcion = [&](const char* n, const QByteArray& v) {
        nombres << n;
        valores << v;
    };
    // The paper both as the job's media and as the queue's page size choice:
    // a page size set among the queue's default options outweighs the media.
    const QByteArray papel = impresora.pageLayout().pageSize().key().toUtf8();
    opcion("media", papel);
    opcion("PageSize", papel);
    if (impresora.copyCount() > 1) {
        opcion("copies", QByteArray::number(impresora.copyCount()));
        if (impresora.collateCopies()) opcion("Collate", "True");
    }
    switch (impresora.duplex()) {
        case QPrinter::DuplexNone:
            opcion("sides", "one-sided");
            break;
        case QPrinter::DuplexShortSide:
            opcion("sides", "two-sided-short-edge");
            break;
        default:
            opcion("sides", "two-sided-long-edge");
            break;
    }
    std::vector<cups_option_t> opciones;
    for (qsizetype i = 0; i < nombres.size(); ++i)
        opciones.push_back({nombres[i].data(), valores[i].data()});
    // An instance ("cola/copia") is a set of settings of its queue.
    const QByteArray cola = impresora.printerName().section('/', 0, 0).toUtf8();
    const QByteArray ruta = QFile::encodeName(archivo);
    const QByteArray titulo = QFileInfo(archivo).completeBaseName().toUtf8();
    return cupsPrintFile(cola.constData(), ruta.constData(), titulo.constData(),
                         int(opciones.size()), opciones.data()) != 0;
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
                                  QWidget* padre, const QString& titulo, const QString& documento) {
    ArchivoReporte lineas;
    if (!lineas.abre(rutaReporte)) return ResultadoImpresion::SinArchivo;
    const QString nombre = documento.isEmpty() ? QFileInfo(rutaReporte).fileName() : documento;
    ResultadoLectura r;
    ResultadoImpresion resultado;
    QString pdf;
    try {
        if (!servicioImpresora().hayImpresora()) {
            pdf = RutaPdf(rutaReporte);
            controles::PunteroOcupado ocupado;
            mensajes::Avance avance(titulo, QStringLiteral("Páginas escritas en el PDF: %1"));
            bool ok = aPdf(lineas, rango, pdf, &r, nombre);
            resultado = ok ? ResultadoImpresion::GuardadoPdf : ResultadoImpresion::Fallo;
        } else {
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setDocName(nombre);
            enA4(impresora);
            sinMargenes(impresora);
            if (!servicioImpresora().eligeImpresora(impresora, padre))
                return ResultadoImpresion::Cancelado;
            enA4(impresora);
            controles::PunteroOcupado ocupado;
            // A print for a printer is written to a file of its own and sent
            // whole, so that a cancelled one sends nothing.
            QTemporaryDir carpeta;
            const bool aImpresora = impresora.outputFileName().isEmpty();
            if (aImpresora) {
                if (!carpeta.isValid()) return ResultadoImpresion::Fallo;
                pdf = carpeta.filePath(nombreDeArchivo(nombre) + QStringLiteral(".pdf"));
                impresora.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, pdf);
            } else {
                pdf = impresora.outputFileName();
            }
            {
                mensajes::Avance avance(titulo, QStringLiteral("Páginas impresas: %1"));
                r = recorre(impresora, lineas, rango);
            }
            if (aImpresora && r.terminado && r.hojasImpresas > 0 && lineas.compruebaLectura())
                r.terminado = servicioImpresora().envia(impresora, pdf);
            resultado = r.terminado ? ResultadoImpresion::Impreso : ResultadoImpresion::Fallo;
            if (aImpresora) pdf.clear();  // the file is not the user's
        }
    } catch (const mensajes::Cancelado&) {
        if (!pdf.isEmpty()) QFile::remove(pdf);
        return ResultadoImpresion::Cancelado;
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
