#pragma once
// The printout of the validation listing ("Mens.txt"): a heading, the lines
// numbered " n. ", the count line and a frame, drawn straight on the printer
// (a PDF next to the listing when no printer is installed). Forty lines to a
// page; every page repeats the heading and frames its own lines.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace impresion {
class Lienzo;
}

namespace inconsistencias {

constexpr int kLineasPorPagina = 40;

// Draws the pages of the listing's lines on a canvas (sheets from 0).
void DibujaInconsistencias(impresion::Lienzo& lienzo, const QStringList& lineas,
                           const QDateTime& momento, const QString& ejercicio);

}  // namespace inconsistencias

// Prints the listing named by estado::ArchivoSpool; failures are told in
// boxes titled "Impresión".
void ImprimeInconsistencias();
