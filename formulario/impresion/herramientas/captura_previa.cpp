// captura_previa CARPETA: writes a picture of the print preview of a small
// report (vista_previa.png) and the same report as PDF (vista_previa.pdf)
// into CARPETA, for a person to look at. Without a display:
//   QT_QPA_PLATFORM=offscreen build/formulario/impresion/captura_previa /tmp
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/impresion/lector.h"
#include "formulario/impresion/frmpreview.h"
#include "formulario/impresion/impresora.h"

using namespace impresion;

namespace {

// A header, twenty lines of errors and three positioned amounts in a box.
bool escribeReporte(const QString& ruta) {
    if (!AbreReporte(ruta)) return false;
    gnHojaLinea = 1;
    gsMargenRep = "  ";
    CabeceraReporte();
    for (int i = 1; i <= 20; ++i)
        ImprimeLinea(
            QStringLiteral("                    2018                     Error de prueba número %1")
                .arg(i));
    // The rows start at 6500, 6750 and 7000 twips, inside the box drawn below from 6400 to 7300.
    // The step of 250 is more than the 200 twips of a 10 point text, so the rows stay apart.
    int y = 6500;
    for (const char* monto : {"1,234,567", "89", "(12,345)"}) {
        ImprimePos(1440, y, "IMPORTE", true, 10, 0);
        // The amount in parentheses gets 17 columns instead of 16, so that its closing parenthesis
        // takes the extra one and its last digit stays in line with the others.
        ImprimePos(4000, y, RellenaIzq(monto, QString(monto).startsWith('(') ? 17 : 16), false, 10,
                   0);
        y += 250;
    }
    ImprimeCuadro(1300, 6400, 7200, 7300, 0);
    return CierraReporte();
}

int falla(const QString& texto) {
    std::fprintf(stderr, "captura_previa: %s\n", qPrintable(texto));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) return falla("uso: captura_previa CARPETA");
    const QDir salida(args[1]);
    if (!salida.exists()) return falla("no existe la carpeta " + args[1]);

    // Declared before the preview and the PDF's reader, so it is destroyed after them: both read
    // the report from this folder, which is deleted with its contents when main returns.
    QTemporaryDir dir;
    if (!dir.isValid()) return falla("no se pudo crear una carpeta temporal");
    const QString ejercicio = "2018", formulario = "0KZO";
    EnlazaPrograma(&ejercicio, &formulario);
    RucReporte = "20100070970";
    RazonSocialReporte = "EMPRESA DEMOSTRACION S.A.C.";
    const QString reporte = dir.filePath("00000006.PRN");
    if (!escribeReporte(reporte)) return falla("no se pudo escribir " + reporte);

    frmPreview v;
    v.Contexto.RutaReportes = dir.path();
    v.Contexto.ArchivoSpool = "00000006.PRN";
    if (!v.Carga()) return falla("la vista previa no cargó " + reporte);
    v.show();
    app.processEvents();
    // Grabbing paints the window, and painting a page reads its lines, so the report file must
    // still be there.
    const QImage img = v.grab().toImage();
    const QString png = salida.filePath("vista_previa.png");
    if (img.isNull() || !img.save(png)) return falla("no se pudo grabar " + png);

    ArchivoReporte archivo;
    const QString pdf = salida.filePath("vista_previa.pdf");
    // The PDF comes from the report file through a reader of its own, not from the window. If this
    // step fails, the picture already saved stays in the folder.
    if (!archivo.abre(reporte) || !ReporteAPdf(archivo, {}, pdf))
        return falla("no se pudo grabar " + pdf);
    std::printf("%s\n%s\n", qPrintable(png), qPrintable(pdf));
    return 0;
}
