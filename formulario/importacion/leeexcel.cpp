/*
 * Has a separate program turn a workbook into text and translates that program's end into a
 * temporary file or an exception. LeeExcel creates the empty file, starts the reader with its path
 * and resource limits, waits, and only then looks at how it ended. Exit code kLeido hands the file
 * over inside a TextoExcel; every other end throws, and the file is removed as the stack unwinds.
 */
#include "formulario/importacion/leeexcel.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include "formulario/importacion/lector_libro.h"

namespace importacion {

ErrorExcel::ErrorExcel(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
// Being an ErrorExcel too, it must be caught before that type by code that treats a cancellation
// apart.
LecturaCancelada::LecturaCancelada() : ErrorExcel(QStringLiteral("Lectura del libro cancelada")) {}

TextoExcel::TextoExcel(std::unique_ptr<QTemporaryFile> archivo) : archivo_(std::move(archivo)) {}
// Defined here, where QTemporaryFile is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
TextoExcel::~TextoExcel() = default;
QString TextoExcel::ruta() const { return archivo_->fileName(); }

namespace {

// The sanitizers reserve far more address space than any limit a reader
// should have; under them only time and file size are limited.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitaMemoria = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitaMemoria = false;
#else
constexpr bool kLimitaMemoria = true;
#endif
#else
constexpr bool kLimitaMemoria = true;
#endif

// The cell the reader names on its standard output, "<sheet>\t<cell>" and,
// for an error value, "\t<error>".
[[noreturn]] void CeldaRechazada(const QString& libro, QProcess& lector, bool conError) {
    // A field missing from the output reads as an empty string through value(), so a message is
    // still built.
    const QStringList donde = QString::fromUtf8(lector.readAllStandardOutput()).split('\t');
    const QString contenido = conError ? "el error " + donde.value(2) + "."
                                       : QStringLiteral("el separador \"|\" o un salto de línea.");
    throw ErrorExcel(QStringLiteral("El libro ") + QDir::toNativeSeparators(libro) +
                     QStringLiteral(" no se puede importar: la celda ") + donde.value(1) +
                     QStringLiteral(" de la hoja ") + donde.value(0) + " contiene " + contenido);
}

[[noreturn]] void NoSeLee(const QString& libro) {
    throw ErrorExcel(QStringLiteral("No se pudo leer el libro ") + QDir::toNativeSeparators(libro));
}

[[noreturn]] void NoSeEscribe(const QString& libro) {
    throw ErrorExcel(QStringLiteral("No se pudo escribir el archivo de trabajo de ") +
                     QDir::toNativeSeparators(libro));
}

void Limita(int recurso, rlim_t valor) {
    // Soft and hard limits are equal, so an unprivileged reader cannot raise its own again.
    const rlimit r{valor, valor};
    setrlimit(recurso, &r);
}

}  // namespace

QString LectorLibros() {
    // applicationDirPath needs an application object; without one the path fixed at build time is
    // used.
    if (QCoreApplication::instance()) {
        const QString junto = QCoreApplication::applicationDirPath() + "/leelibro";
        if (QFileInfo(junto).isExecutable()) return junto;
    }
    return QStringLiteral(KOLPA_LEELIBRO);
}

std::unique_ptr<TextoExcel> LeeExcel(const QString& libro, const QString& tipo,
                                     const QString& ejercicio, const LimitesLector& limites) {
    auto salida = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/leeexcel_XXXXXX.txt");
    if (!salida->open())
        throw ErrorExcel(QStringLiteral("No se pudo crear el archivo de trabajo de ") +
                         QDir::toNativeSeparators(libro));
    // Closing keeps the file and its name on disk, so the reader can write to it by path.
    salida->close();

    const QString programa = limites.programa.isEmpty() ? LectorLibros() : limites.programa;
    QProcess lector;
    lector.setProgram(programa);
    lector.setArguments({libro, tipo, ejercicio, salida->fileName()});
    lector.setStandardInputFile(QProcess::nullDevice());
    lector.setProcessChannelMode(QProcess::SeparateChannels);
    const rlim_t segundos = static_cast<rlim_t>(limites.segundos);
    const rlim_t memoria = static_cast<rlim_t>(limites.memoria);
    const rlim_t archivo = static_cast<rlim_t>(limites.archivo);
    // Runs in the child between fork and exec: only async-signal-safe calls.
    lector.setChildProcessModifier([segundos, memoria, archivo] {
        // Processor time alone would not stop a reader that sleeps; the wait below bounds the wall
        // clock with the same figure, 60 seconds giving 60000 ms.
        Limita(RLIMIT_CPU, segundos);
        Limita(RLIMIT_FSIZE, archivo);
        Limita(RLIMIT_CORE, 0);
        if (kLimitaMemoria) Limita(RLIMIT_AS, memoria);
    });
    lector.start();
    if (!lector.waitForStarted())
        throw ErrorExcel(
            QStringLiteral("No se pudo leer el libro ") + QDir::toNativeSeparators(libro) +
            QStringLiteral(": no se pudo iniciar el lector ") + QDir::toNativeSeparators(programa));
    const int espera = limites.segundos * 1000;
    FinEspera fin = FinEspera::Terminado;
    if (limites.espera)
        fin = limites.espera(lector, espera);
    else if (!lector.waitForFinished(espera))
        fin = FinEspera::Vencido;
    if (fin != FinEspera::Terminado) {
        // Killed and awaited before the throw, so that the reader is no longer writing when the
        // temporary file is removed.
        lector.kill();
        lector.waitForFinished();
        if (fin == FinEspera::Cancelado) throw LecturaCancelada();
        NoSeLee(libro);
    }
    // Tested before the exit code, which means nothing when a signal ended the reader, as when its
    // processor time runs out.
    if (lector.exitStatus() != QProcess::NormalExit) NoSeLee(libro);
    switch (lector.exitCode()) {
        case kLeido:
            return std::make_unique<TextoExcel>(std::move(salida));
        case kSeparador:
            CeldaRechazada(libro, lector, false);
        case kConError:
            CeldaRechazada(libro, lector, true);
        case kNoEscribe:
            NoSeEscribe(libro);
        default:
            // Takes kIlegible, the 64 of wrong arguments and any unknown code alike.
            NoSeLee(libro);
    }
}

}  // namespace importacion
