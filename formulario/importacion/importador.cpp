#include "formulario/importacion/importador.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <memory>
#include <optional>

#include "comun/datos/cambios.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/spool/spool.h"
#include "comun/texto/texto.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/leeexcel.h"
#include "formulario/importacion/lineas.h"
#include "formulario/importacion/modos.h"
#include "formulario/importacion/reporte.h"

namespace importacion {

namespace {

// The platform's numbers of the file failures.
constexpr int kArchivoNoEncontrado = 53;
constexpr int kErrorRuta = 75;
constexpr int kArgumentoNoValido = 5;

QString MensajeError(int numero, const QString& descripcion) {
    return "Error Número " + QString::number(numero) + " - " + descripcion;
}

Resultado Fin(Resultado::Fin fin, const QString& mensaje) {
    Resultado r;
    r.fin = fin;
    r.mensaje = mensaje;
    return r;
}

// Reads the lines to import: the text file, or the spreadsheet's text (its
// working copy goes when `copia` does), pointing into `trozos`; `utf8` tells
// whether a line was read as UTF-8.
// Throws LecturaCancelada.
bool LeeArchivo(const Peticion& p, std::unique_ptr<TextoExcel>& copia, QStringList& trozos,
                QStringList& lineas, bool& utf8, QString& error) {
    const Modo& m = p.modo;
    const bool libro = texto::UCase(texto::Right(texto::Trim(p.seleccionado), 3)) == "XLS";
    const QString nombre = libro ? NombreLibro(m, p.dueno.formulario, p.dueno.ruc, p.dueno.casilla)
                                 : NombreTexto(m, p.dueno.formulario, p.dueno.ruc, p.dueno.casilla);
    const QString ruta = BuscaArchivo(p.carpeta, nombre, texto::Trim(p.seleccionado));
    if (ruta.isEmpty()) {
        error = MensajeError(kArchivoNoEncontrado,
                             "No se ha encontrado el archivo " + QDir(p.carpeta).filePath(nombre));
        return false;
    }
    QString leer = ruta;
    if (libro) {
        try {
            copia = LeeExcel(ruta, m.tipoExcel, p.dueno.ejercicio, p.lector);
        } catch (const LecturaCancelada&) {
            throw;
        } catch (const ErrorExcel& e) {
            error = MensajeError(kErrorRuta, e.mensaje());
            return false;
        }
        leer = copia->ruta();
    }
    if (!LeeLineasEn(leer, trozos, lineas, &utf8)) {
        error = MensajeError(kErrorRuta, "Error de acceso a la ruta o el archivo " + ruta);
        return false;
    }
    return true;
}

}  // namespace

QString BuscaArchivo(const QString& carpeta, const QString& nombre, const QString& elegido) {
    const QDir dir(carpeta);
    // where case matters, two spellings are two files: the one chosen is read
    if (elegido.compare(nombre, Qt::CaseInsensitive) == 0 &&
        QFileInfo(dir.filePath(elegido)).isFile())
        return dir.filePath(elegido);
    if (QFileInfo(dir.filePath(nombre)).isFile()) return dir.filePath(nombre);
    const QStringList archivos = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& a : archivos)
        if (a.compare(nombre, Qt::CaseInsensitive) == 0) return dir.filePath(a);
    return QString();
}

Resultado ImportarArchivo(datos::Base& base, Consultas& consultas, const Peticion& p) {
    const Modo& m = p.modo;
    if (texto::Trim(p.seleccionado).isEmpty())
        return Fin(Resultado::Fin::SinSeleccion, "Debe seleccionar el archivo a importar");

    std::unique_ptr<TextoExcel> copia;
    // the lines point into the file's decoded texts, which outlive them
    QStringList trozos;
    QStringList lineas;
    bool utf8 = false;  // a line read as UTF-8 may hold what one byte cannot
    QString error;
    try {
        if (!LeeArchivo(p, copia, trozos, lineas, utf8, error))
            return Fin(Resultado::Fin::Error, error);
    } catch (const LecturaCancelada&) {
        return Fin(Resultado::Fin::Cancelada, QString());
    }

    switch (RevisaFormato(lineas, m.separadores, m.alMenos)) {
        case Formato::SinSeparadorFinal:
            return Fin(Resultado::Fin::Formato,
                       "Cada línea del archivo debe terminar con el separador |");
        case Formato::CamposIncorrectos:
            return Fin(Resultado::Fin::CamposIncorrectos,
                       "El archivo de Importación no tiene el número de campos correctos");
        case Formato::Correcto:
            break;
    }
    // The casilla detail and the partners run on an empty file too.
    const bool casillaDetalle = &m == &ModoCasillaDetalle() || &m == &ModoSocios();
    if (lineas.isEmpty() && !casillaDetalle)
        return Fin(Resultado::Fin::Vacio, "El archivo a importar no contiene datos ");

    Resultado r;
    QString rutaReporte;
    QString rutaTemporal;
    Reporte reporte;
    bool reporteAbierto = false;
    // The folder is held until the report has its name or is gone.
    std::optional<spool::ReporteEnCurso> enCurso;
    try {
        // what an import stores counts as changed: keeping its every row for
        // the declaration's mark added a fifth to a third to its time
        datos::CambiosNetos::Pausa pausa(base);
        enCurso.emplace(base, p.rutaReportes);
        datos::TodoONada todo(base);
        r.archivoSpool = enCurso->registra(m.codRep, 6, p.dueno.ruc, p.usuario);
        // the report folder's clean-up (a killed job's rows) and the report's
        // row are no part of the declaration: a file whose every line is
        // refused leaves the mark as it was
        pausa.descuenta();
        rutaReporte = p.rutaReportes + "/" + r.archivoSpool;
        // Written under its temporary name and given its own after the
        // commit: the report is whole exactly when its row stands.
        rutaTemporal = spool::RutaTemporal(rutaReporte);
        reporteAbierto = reporte.abre(rutaTemporal, CabeceraDe(m, p.dueno.ruc, p.dueno.casilla));
        if (!reporteAbierto)
            throw datos::ErrorBase(kErrorRuta,
                                   "Error de acceso a la ruta o el archivo " + rutaReporte);
        auto escritor = CreaEscritor(m.escritor, m.codigo, base, p.dueno, p.valores);
        if (!p.admite) escritor->anadeAlPreguntar();
        ContextoLinea ctx{.consultas = consultas,
                          .modo = m.codigo,
                          .ruc = p.dueno.ruc,
                          .ejercicio = p.dueno.ejercicio,
                          .uit = p.uit,
                          .formulario = p.dueno.formulario,
                          .existe = [&](const Campos& c) { return escritor->existe(c); },
                          .cortes = [&](const Campos& c) { return escritor->cortes(c); },
                          .sinNumero = [&] { return escritor->sinNumero(); }};
        QElapsedTimer reloj;
        reloj.start();
        const int cuantos = m.separadores;
        r.cuentas.total = int(lineas.size());
        for (const QString& linea : lineas) {
            ++r.cuentas.leidas;
            // the lines outlive the pass: its fields need no copies
            Campos campos = CortaEnLinea(linea, cuantos);
            // what a stored text, the reports and the sending, single-byte,
            // could not hold: every import refuses it before its own checks
            const QString noRegistrable =
                utf8 || texto::PrimerControl(linea) >= 0
                    ? NoRegistrable(campos, cuantos, r.cuentas.leidas, utf8)
                    : QString();
            const Veredicto v = noRegistrable.isEmpty()
                                    ? m.validador(campos, ctx)
                                    : Veredicto{.aceptada = false, .lineas = {noRegistrable}};
            if (v.aceptada && p.admite && !p.admite(v, r.cuentas)) {
                r.limitada = true;
                break;
            }
            for (const QString& l : v.lineas) reporte.InsertaLineaRep(l);
            if (v.modificada) ++r.cuentas.modificados;
            if (v.cortada) ++r.cuentas.cortadas;
            if (!v.aceptada) {
                ++r.cuentas.rechazados;
            } else {
                if (v.nueva) ++r.cuentas.adicionados;
                escritor->graba(campos);
                // the partners' running total follows the row (field 7 is its percentage)
                if (m.escritor == TipoEscritor::Socios)
                    consultas.SocioGrabado(escritor->clave(campos), campos[6]);
            }
            if (p.progreso && reloj.elapsed() >= 100) {
                p.progreso(r.cuentas);
                reloj.restart();
            }
        }
        reporteAbierto = false;
        if (!reporte.cierra())
            throw datos::ErrorBase(kErrorRuta,
                                   "Error de acceso a la ruta o el archivo " + rutaReporte);
        if (const TablaValores* t = escritor->valores()) r.valores = *t;
        todo.confirma();
        // The rows stand: a report this rename does not name now, the next
        // job's clean-up names.
        spool::DaNombre(rutaReporte, rutaTemporal);
        rutaTemporal.clear();
    } catch (const datos::ErrorBase& e) {
        error = MensajeError(e.numero(), e.descripcion());
    } catch (const std::exception& e) {
        error = MensajeError(kArgumentoNoValido, QString::fromUtf8(e.what()));
    }
    if (!error.isEmpty()) {
        // Rolled back by now: the report goes with the SPOOL row.
        if (reporteAbierto) reporte.cierra();
        if (!rutaTemporal.isEmpty()) QFile::remove(rutaTemporal);
        Resultado fallo = Fin(Resultado::Fin::Error, error);
        fallo.cuentas = r.cuentas;
        return fallo;
    }
    if (p.progreso) p.progreso(r.cuentas);
    r.fin = Resultado::Fin::Terminada;
    return r;
}

}  // namespace importacion
