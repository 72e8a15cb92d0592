/*
 * Turns the listing file into printed pages. ImprimeInconsistencias reads the lines, chooses
 * between the printer and a PDF, and gives either device to the same drawing function, so both
 * outputs have the same layout. DibujaInconsistencias knows only the abstract canvas and works out
 * the pages from the number of lines. Messages wait until the drawing is over and the busy
 * pointer's scope has ended.
 */
#include "formulario/shell/inconsistencias.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>

#include "comun/impresion/lector.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/puntero.h"
#include "formulario/impresion/impresora.h"
#include "formulario/impresion/lienzos.h"
#include "formulario/shell/estado.h"

namespace inconsistencias {

namespace {

// kPrimeraLinea is the height of a sheet's first line and kPaso the distance to the next, in the
// canvas's units: the third line of a sheet stands at 1000 + 2 * 270 = 1540.
constexpr int kTamano = 8;
constexpr int kPrimeraLinea = 1000;
constexpr int kPaso = 270;

void ImprimeTexto(impresion::Lienzo& l, int hoja, int x, int y, const QString& t, bool negrita) {
    l.texto(hoja, x, y, t, negrita, kTamano);
}

void ImprimeRecuadro(impresion::Lienzo& l, int hoja, int x1, int y1, int x2, int y2) {
    l.cuadro(hoja, x1, y1, x2, y2);
}

}  // namespace

// With 85 lines, hojas is 85 / 40 + 1 = 3: two sheets of 40 lines and a last one of 5. With
// exactly 40 it is 2, and with none it is 1, a sheet that holds the heading and a count of 0.
void DibujaInconsistencias(impresion::Lienzo& l, const QStringList& lineas,
                           const QDateTime& momento, const QString& ejercicio) {
    const int n = lineas.size();
    // After the 40th line a new page follows, even when no line is left:
    // the count line then stands alone on it.
    const int hojas = n / kLineasPorPagina + 1;
    for (int hoja = 0; hoja < hojas; ++hoja) {
        l.nuevaHoja(hoja, impresion::Orientacion::Vertical, 0x00FFFFFFu);
        ImprimeTexto(l, hoja, 400, 300, texto::FechaADisplay(momento.date()), true);
        ImprimeTexto(l, hoja, 4500, 300, "INCONSISTENCIAS DETECTADAS ", true);
        ImprimeTexto(l, hoja, 400, 570, texto::FormatFechaHora(momento, "hh:mm:ss"), true);
        ImprimeTexto(l, hoja, 3500, 570,
                     "DECLARACIÓN PAGO ANUAL IMPUESTO A LA RENTA 3RA. CAT. " + ejercicio, true);
        // On the third sheet of 85 lines desde is 80 and hasta is min(85, 120) = 85, which prints
        // the numbers 81 to 85: numbering runs on across sheets while the height starts again at
        // the top.
        const int desde = hoja * kLineasPorPagina;
        const int hasta = std::min(n, desde + kLineasPorPagina);
        for (int i = desde; i < hasta; ++i)
            ImprimeTexto(l, hoja, 400, kPrimeraLinea + (i - desde) * kPaso,
                         " " + QString::number(i + 1) + ". " + lineas[i], false);
        const int enHoja = hasta - desde;
        // The last sheet's frame goes one step lower to take in the count line. With 5 lines the
        // count stands at 1000 + 1350 = 2350 and the frame ends at 1270 + 1350 = 2620; a full
        // earlier sheet ends at 1000 + 10800 = 11800.
        if (hoja == hojas - 1) {
            ImprimeTexto(l, hoja, 500, kPrimeraLinea + enHoja * kPaso,
                         " Inconsistencias Detectadas : " + (" " + QString::number(n)), false);
            ImprimeRecuadro(l, hoja, 300, 720, 10000, 1270 + enHoja * kPaso);
        } else {
            ImprimeRecuadro(l, hoja, 300, 720, 10000, kPrimeraLinea + enHoja * kPaso);
        }
    }
}

}  // namespace inconsistencias

void ImprimeInconsistencias() {
    const QString titulo = QStringLiteral("Impresión");
    auto critico = [&](const QString& t) {
        mensajes::MsgBox(t, mensajes::vbCritical | mensajes::vbOKOnly, titulo);
    };
    QStringList lineas;
    // The listing is read before any output is opened, so an unreadable file leaves no empty PDF
    // or print job behind.
    if (!texto::LeeLineas1252(estado::ArchivoSpool, lineas)) {
        critico(QStringLiteral("Error Técnico : ( 53) No se encontró el archivo ") +
                QDir::toNativeSeparators(estado::ArchivoSpool));
        return;
    }
    // pdf is filled only in the branch without a printer, and the messages below use it to tell
    // which way was taken.
    QString pdf, causa;
    bool ok = false;
    {
        // Lives only in this block, so that the busy pointer is released before a message box
        // waits for the user.
        controles::PunteroOcupado ocupado;
        // Takes the base class that QPrinter shares with the PDF's device. The time is taken once
        // per run, so all the sheets carry the same one.
        auto dibuja = [&](QPagedPaintDevice& hojas) {
            impresion::LienzoImpresora lienzo(hojas);
            inconsistencias::DibujaInconsistencias(lienzo, lineas, texto::Ahora(),
                                                   estado::Ejercicio);
            return lienzo.termina();
        };
        if (!impresion::servicioImpresora().hayImpresora()) {
            // Whole or not at all, as every PDF of the program.
            pdf = impresion::RutaPdf(estado::ArchivoSpool);
            impresion::ArchivoPdf archivo(pdf, QString());
            if (QPagedPaintDevice* hojas = archivo.hojas()) ok = dibuja(*hojas);
            // guarda is called even when there was no device or the drawing failed, with false in
            // that case, and its answer replaces ok; causa is read after it.
            ok = archivo.guarda(ok);
            causa = archivo.causa();
        } else {
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            ok = dibuja(impresora);
        }
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (!ok) {
        if (pdf.isEmpty())
            critico(QStringLiteral("No existe una impresora seleccionada.Verifique."));
        else
            critico(QStringLiteral("Error Técnico : ( 75) No se pudo escribir el archivo ") +
                    QDir::toNativeSeparators(pdf) + (causa.isEmpty() ? QString() : ". " + causa));
        return;
    }
    if (!pdf.isEmpty())
        mensajes::MsgBox(
            QStringLiteral(
                "No hay una impresora instalada. La impresión se guardó en el archivo ") +
                QDir::toNativeSeparators(pdf) + QStringLiteral("."),
            mensajes::vbInformation, titulo);
}
