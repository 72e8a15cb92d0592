#include "formulario/impresion/impresora.h"

#include <cups/cups.h>

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <vector>

#include "comun/mensajes/avance.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/puntero.h"
#include "formulario/impresion/lienzos.h"

namespace impresion {

namespace {

std::unique_ptr<ServicioImpresora>& actual() {
    static std::unique_ptr<ServicioImpresora> s = std::make_unique<ServicioImpresora>();
    return s;
}

const QString kTituloError = QStringLiteral("Error al Imprimir");

// The sheets are A4 (the pages are laid out for it), whatever the printer
// or the dialog had.
void enA4(QPrinter& p) { p.setPageSize(QPageSize(QPageSize::A4)); }

bool leidoEntero(const QStringList&) { return true; }
bool leidoEntero(const ArchivoReporte& archivo) { return archivo.leidoEntero(); }

template <class Lineas>
ResultadoLectura recorre(QPagedPaintDevice& hojas, Lineas& lineas, const RangoPaginas& rango) {
    LienzoImpresora lienzo(hojas);
    return RecorreReporte(lineas, ModoLectura::Impresion, rango, lienzo);
}

// A report's sheets into a PDF file, whole or not at all; `causa` gets why
// it could not be written.
template <class Lineas>
bool aPdf(Lineas& lineas, const RangoPaginas& rango, const QString& pdf,
          ResultadoLectura* resultado, const QString& documento = QString(),
          QString* causa = nullptr) {
    ArchivoPdf archivo(pdf, documento);
    ResultadoLectura r;
    QPagedPaintDevice* hojas = archivo.hojas();
    if (hojas) r = recorre(*hojas, lineas, rango);
    // A report without sheets writes no file, nor one whose reading stopped
    // half way (its caller tells that).
    const bool guardado = archivo.guarda(r.terminado && r.hojasImpresas > 0 && leidoEntero(lineas));
    if (!hojas || (r.hojasImpresas > 0 && !guardado)) {
        r.terminado = false;
        if (causa) *causa = archivo.causa();
    }
    if (resultado) *resultado = r;
    return r.terminado;
}

ArchivoPdf::Filtro& filtroPdf() {
    static ArchivoPdf::Filtro f;
    return f;
}

// A name that can stand as a file's name: no separators, no control characters.
QString nombreDeArchivo(const QString& documento) {
    QString r;
    for (QChar c : documento) r += (c == '/' || c == '\\' || c.unicode() < 32) ? QChar('-') : c;
    r = r.trimmed();
    return r.isEmpty() ? QStringLiteral("reporte") : r;
}

}  // namespace

// The PDF engine writes in small pieces and looks at no result: this keeps
// them in blocks, each written to the file at once, and the first failure
// with what the system said of it.
class ArchivoPdf::Salida : public QIODevice {
public:
    explicit Salida(QIODevice& destino) : destino_(destino) { open(QIODevice::WriteOnly); }
    // Writes what is kept; false once any write failed.
    bool vacia() {
        if (!fallo_ && !bloque_.isEmpty()) {
            errno = 0;
            if (destino_.write(bloque_) != bloque_.size()) {
                fallo_ = true;
                error_ = errno;
            }
            bloque_.clear();
        }
        return !fallo_;
    }
    bool fallo() const { return fallo_; }
    int error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 n) override {
        if (fallo_) return -1;
        bloque_.append(datos, n);
        if (bloque_.size() >= kBloque && !vacia()) return -1;
        return n;
    }

private:
    static constexpr qsizetype kBloque = 1 << 16;
    QIODevice& destino_;
    QByteArray bloque_;
    bool fallo_ = false;
    int error_ = 0;
};

ArchivoPdf::ArchivoPdf(const QString& ruta, const QString& titulo)
    : archivo_(std::make_unique<QSaveFile>(ruta)) {
    // Unbuffered: a write's failure is the system's, seen as it happens.
    if (!archivo_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    if (filtroPdf()) filtro_ = filtroPdf()(*archivo_);
    salida_ = std::make_unique<Salida>(filtro_ ? *filtro_ : *archivo_);
    escritor_ = std::make_unique<QPdfWriter>(salida_.get());
    escritor_->setResolution(1200);
    escritor_->setTitle(titulo);
    escritor_->setPageSize(QPageSize(QPageSize::A4));
    escritor_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Not kept, the temporary file goes with the QSaveFile (the members go in
// reverse order: the writer, its buffer, the filter, the file).
ArchivoPdf::~ArchivoPdf() = default;

QPagedPaintDevice* ArchivoPdf::hojas() { return escritor_.get(); }

bool ArchivoPdf::guarda(bool terminado) {
    if (!escritor_) return false;
    escritor_.reset();  // the document's tail is written
    if (!salida_->vacia() || !terminado) {
        archivo_->cancelWriting();
    } else if (!texto::Sincroniza(*archivo_)) {
        // the commit's own sync looks at no result
        sincronia_ = errno;
        archivo_->cancelWriting();
    }
    return archivo_->commit();  // a cancelled one drops the temporary file
}

QString ArchivoPdf::causa() const {
    const int e = salida_ && salida_->fallo() ? salida_->error() : sincronia_;
    if (e == ENOSPC || e == EDQUOT)
        return QStringLiteral("El disco está lleno: no hay espacio para escribir el archivo.");
    if (e != 0) return QStringLiteral("Error de disco al escribir el archivo.");
    return {};
}

ArchivoPdf::Filtro ArchivoPdf::instalaFiltro(Filtro filtro) {
    Filtro anterior = std::move(filtroPdf());
    filtroPdf() = std::move(filtro);
    return anterior;
}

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

namespace {

// The document's name as the print dialog is to propose it for a PDF. The
// dialog takes what follows the name's last dot for an extension and puts
// ".pdf" in its place: a declaration's name, whose dots are its own ("S.A."),
// goes with ".pdf" so that it stays whole; a report's file name
// ("00000009.PRN") goes as it is.
QString NombreParaDialogo(const QString& documento) {
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z0-9]{1,4}$"));
    if (documento.isEmpty() || (!documento.contains(u' ') && extension.match(documento).hasMatch()))
        return documento;
    return nombreDeArchivo(documento) + QStringLiteral(".pdf");
}

}  // namespace

bool ServicioImpresora::eligeImpresora(QPrinter& impresora, QWidget* padre) {
    const QString documento = impresora.docName();
    impresora.setDocName(NombreParaDialogo(documento));
    DialogoImpresion dialogo(&impresora, padre);
    controles::PunteroSuspendido flecha;
    const bool aceptado = dialogo.exec() == QDialog::Accepted;
    impresora.setDocName(documento);
    return aceptado;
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

int PaginasDeLectura(const RangoPaginas& rango, int paginas) {
    if (paginas <= 0 || !rango.activo) return std::max(paginas, 0);
    return std::max(0, std::min(rango.hasta, paginas) - rango.desde + 1);
}

ResultadoImpresion ImprimeReporte(const QString& rutaReporte, const RangoPaginas& rango,
                                  QWidget* padre, const QString& titulo, const QString& documento,
                                  int paginas) {
    ArchivoReporte lineas;
    if (!lineas.abre(rutaReporte)) return ResultadoImpresion::SinArchivo;
    const QString nombre = documento.isEmpty() ? QFileInfo(rutaReporte).fileName() : documento;
    const int total = PaginasDeLectura(rango, paginas);
    ResultadoLectura r;
    ResultadoImpresion resultado;
    QString pdf, causa;
    try {
        if (!servicioImpresora().hayImpresora()) {
            pdf = RutaPdf(rutaReporte);
            controles::PunteroOcupado ocupado;
            mensajes::Avance avance(titulo, QStringLiteral("Páginas escritas en el PDF: %1"),
                                    total);
            bool ok = aPdf(lineas, rango, pdf, &r, nombre, &causa);
            resultado = ok ? ResultadoImpresion::GuardadoPdf : ResultadoImpresion::Fallo;
        } else {
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setDocName(nombre);
            enA4(impresora);
            {
                // The dialog is the user's: the progress of the click waits.
                mensajes::Avance::Pausa pausa;
                if (!servicioImpresora().eligeImpresora(impresora, padre))
                    return ResultadoImpresion::Cancelado;
            }
            enA4(impresora);
            controles::PunteroOcupado ocupado;
            mensajes::Avance avance(titulo, QStringLiteral("Páginas impresas: %1"), total);
            if (!impresora.outputFileName().isEmpty()) {
                // A print to a file is a PDF as any other: whole or not at all.
                pdf = impresora.outputFileName();
                aPdf(lineas, rango, pdf, &r, nombre, &causa);
            } else {
                // A print for a printer is a PDF of its own, sent only when
                // whole: a cancelled one, or one the disk cut short, sends
                // nothing.
                QTemporaryDir carpeta;
                if (!carpeta.isValid()) return ResultadoImpresion::Fallo;
                const QString salida =
                    carpeta.filePath(nombreDeArchivo(nombre) + QStringLiteral(".pdf"));
                aPdf(lineas, rango, salida, &r, nombre, &causa);
                if (r.terminado && r.hojasImpresas > 0)
                    r.terminado = servicioImpresora().envia(impresora, salida);
            }
            resultado = r.terminado ? ResultadoImpresion::Impreso : ResultadoImpresion::Fallo;
        }
    } catch (const mensajes::Cancelado&) {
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
        if (!causa.isEmpty()) texto += QStringLiteral(" ") + causa;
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
