// The annex pages' files rendered to PDF as the printer service writes it,
// after the main pages of a declaration without boxes, and read back with
// pdftotext and pdfinfo: the page count and each amount on its label's line.
// KOLPA_CAPTURAS=folder keeps a picture of each annex page in the preview.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "comun/impresion/lector.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/impresion/frmpreview.h"
#include "formulario/impresion/impresora.h"
#include "formulario/impresion/lienzos.h"
#include "pruebas/archivos.h"
#include "pruebas/pdf.h"

namespace {

// Joins stored page files into one spool file, then renders it to PDF or loads it into the preview
// and checks the result. Reporte writes the joined file into a temporary folder, ComoPdf adds
// loading, rendering, the page count check and the text extraction, and EnSuLinea looks for a
// label and its texts on one extracted line. The first test does those steps itself, and the
// preview test needs only Reporte. The page count here, five main pages and 22 annex pages, is the
// default of Reporte and the count the preview must show.
constexpr int kPaginas = 27;

// Pages 0 to 4 of the declaration without boxes, then the fixture's annex pages.
QString Reporte(const QTemporaryDir& dir, const QString& fijo, int paginas = kPaginas) {
    const QDir origen(CARPETA_PAGINAS);
    QByteArray todo;
    for (int n = 0; n < paginas; ++n) {
        // The numbering runs on from the main pages: n = 4 reads sin_casillas.hoja4.prn, n = 5
        // with plan1_anexos reads plan1_anexos.hoja5.prn.
        const QString nombre = n < 5 ? QString("sin_casillas") : fijo;
        // Nothing is put between the pages, so each page file after the first must bring its own
        // page break command.
        todo += pruebas::LeeArchivo(origen.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(n)));
    }
    const QString salida = dir.filePath(fijo + ".PRN");
    QFile f(salida);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(todo);
    // The file is closed, and its buffer written out, when f goes out of scope here, before the
    // caller loads the path.
    return salida;
}

// Gives the first line that holds the label. Without one it gives a null string, in which no
// expected text is found, so the caller's check fails and shows an empty line.
QString LineaDe(const QStringList& texto, const QString& etiqueta) {
    for (const QString& l : texto)
        if (l.contains(etiqueta)) return l;
    return {};
}

TEST(AnexosPdf, CadaMontoEnLaLineaDeSuEtiqueta) {
    QTemporaryDir dir;
    QStringList lineas;
    ASSERT_TRUE(impresion::CargaReporte(Reporte(dir, "anexos_enviada"), lineas));
    const QString pdf = dir.filePath("anexos.pdf");
    ASSERT_TRUE(impresion::ReporteAPdf(lineas, {}, pdf));
    EXPECT_EQ(pruebas::pdf::Paginas(pdf), 27);
    const QStringList texto = pruebas::pdf::Texto(pdf).split('\n');
    struct Caso {
        const char* etiqueta;
        QStringList textos;
    };
    // Only the first line with a label is checked, so a short label such as "2002" has to appear
    // first on the row meant. All the texts of a case must be on that same line.
    const Caso casos[] = {
        {"La parte de los intereses", {"1,235"}},
        {"Exceso de gasto de movilidad", {"-1,500"}},
        {"TOTAL ADICIONES", {"1,234,404"}},
        {"ENERO", {"1,235"}},
        {"FEBRERO", {"-2,000"}},
        {"Remuneraciones al directorio", {"689", "(250)"}},
        {"Dividendos percibidos.", {"2,501"}},
        {"TOTAL DEDUCCIONES", {"2,491"}},
        {"Saldo de pérdidas al 31/12/2018", {"Compensación de Pérdidas"}},
        {"2002", {"1,235", "-300"}},
        {"Fuente extranjera", {"671", "(5,000)"}},
        {"Distribución Legal de la Renta Neta, ACM", {"438", "(1)"}},
        // the norm's number whole, smaller where the type's column holds one
        {"DS-001-2018", {"DECRETO SUPREMO", "1,000", "-1,235", "DETALLE"}},
        {"DS-000-2018", {"A", "-1,235"}},
        {"P-123", {"PASAPORTE EXTRANJERO", "ESTADOS UNIDOS DE AME", "12,346", "30.00"}},
        {"N-129", {"DECRETO SUPREMO", "1,500"}},
    };
    for (const Caso& c : casos) {
        const QString l = LineaDe(texto, QString::fromUtf8(c.etiqueta));
        for (const QString& t : c.textos)
            EXPECT_TRUE(l.contains(t)) << c.etiqueta << ": " << l.toStdString();
    }
    // The balance total and box 108 without sign, on the "Total" row.
    const QRegularExpression total("^\\s*Total\\s+765\\s+1,234\\s*$");
    // The pattern spans the whole line, so a sign or a parenthesis beside 765 or 1,234 makes it
    // fail.
    EXPECT_TRUE(std::any_of(texto.begin(), texto.end(),
                            [&](const QString& l) { return total.match(l).hasMatch(); }));
}

struct Caso {
    const char* etiqueta;
    QStringList textos;
};

// Each case's texts on one line that holds its label.
void EnSuLinea(const QStringList& texto, const std::vector<Caso>& casos) {
    // Unlike LineaDe alone, this accepts any line with the label, so a label printed on several
    // pages can have several cases. The texts of one case must still share one line: two half
    // matches on different lines do not count.
    for (const Caso& c : casos) {
        const QString etiqueta = QString::fromUtf8(c.etiqueta);
        const bool alguna = std::any_of(texto.begin(), texto.end(), [&](const QString& l) {
            return l.contains(etiqueta) &&
                   std::all_of(c.textos.begin(), c.textos.end(),
                               [&](const QString& t) { return l.contains(t); });
        });
        // On failure the message shows the first line with the label, which may not be the row the
        // case was after.
        EXPECT_TRUE(alguna) << c.etiqueta << ": " << LineaDe(texto, etiqueta).toStdString();
    }
}

// The fixture's pages as PDF: its page count, and the text of its pages.
QStringList ComoPdf(const QTemporaryDir& dir, const QString& fijo, int paginas) {
    QStringList lineas;
    EXPECT_TRUE(impresion::CargaReporte(Reporte(dir, fijo, paginas), lineas));
    const QString pdf = dir.filePath(fijo + ".pdf");
    EXPECT_TRUE(impresion::ReporteAPdf(lineas, {}, pdf));
    // The checks here do not stop the test, so a wrong page count still lets the label checks run
    // and report.
    EXPECT_EQ(pruebas::pdf::Paginas(pdf), paginas);
    return pruebas::pdf::Texto(pdf).split('\n');
}

// The fixed-asset, payment, box and sector annexes of the first chart.
TEST(AnexosPdf, AnexosDelPlanUno) {
    QTemporaryDir dir;
    // 36 pages are the five main ones plus the 31 annex pages that PlanUnoAlmacenada prints.
    const QStringList texto = ComoPdf(dir, "plan1_anexos", 36);
    // The amounts follow from the rows of that test. Box 328 totals 300 + 20 = 320; box 317 adds
    // up to a negative balance and shows 0; the payments give 100 - 20 + 5 + 1000 + 3 + 400 =
    // 1,488. Retirements print without a thousands comma, hence "(1500)".
    EnSuLinea(texto, {
                         {"Terrenos", {"(500)", "()", "1,235"}},
                         {"Edificios y otr.", {"7", "(1500)", "100"}},
                         {"unid. de explot.", {"12", "-5,000"}},
                         {"TOTAL Casilla 317", {"0"}},
                         {"TOTAL Casilla 328", {"320"}},
                         {"Saldo a favor del ejercicio 2017", {"202", "1,200"}},
                         {"aplicado en el ejercicio 2018", {"203", "(500)"}},
                         {"TOTAL IMPORTE", {"1,488"}},
                         {"10000001", {"RUC", "EMPRESA 1 S.A.", "100"}},
                         {"10000003", {"DNI", "PEREZ", "JUAN CARLOS", "300"}},
                         {"10000002", {"-1,234,567"}},
                         {"Total Pasivo", {"(2,500)"}},
                         {"Tasa del Impto. a la Renta aplicada", {"29.50"}},
                         {"Pérdida de otros contratos", {"777"}},
                         {"La parte de los intereses", {"17,000"}},
                         {"TOTAL ADICIONES", {"999"}},
                         {"TOTAL DEDUCCIONES", {"1,249"}},
                         {"Participación Comunidad Laboral", {"(20)"}},
                         {"Adición", {"DECRETO SUPREMO", "1,500"}},
                     });
}

// The second chart's pages of a sent declaration: its correlative's rows only.
TEST(AnexosPdf, AnexosDelPlanDosEnviada) {
    QTemporaryDir dir;
    const QStringList texto = ComoPdf(dir, "plan2_anexos_enviada", 26);
    // The same label stands twice because 33.33 (a rate of 33.333) and 11 (10.5 rounded) come from
    // different boxes. Box 380 totals -1 + 1000 = 999, while the lone -7 of box 383 shows 0.
    EnSuLinea(texto, {
                         {"const.Ley 30264", {"33.33"}},
                         {"const.Ley 30264", {"11"}},
                         {"TOTAL Casilla 380", {"999"}},
                         {"TOTAL Casilla 383", {"0"}},
                         {"Z-1", {"N° de Lote"}},
                         {"N-01", {"Deducción", "-10"}},
                         {"N-60", {"Adición", "-600"}},
                     });
    // 666666 is the opening balance stored under the other correlative; if its rows were read too,
    // it would show up here.
    EXPECT_FALSE(std::any_of(texto.begin(), texto.end(),
                             [](const QString& l) { return l.contains("666,666"); }));
}

TEST(AnexosPdf, VistaPrevia) {
    arnes::Escenario esc;
    QTemporaryDir dir;
    const QString reporte = Reporte(dir, "anexos_enviada");
    frmPreview v;
    // The form takes folder and file name apart, so the path Reporte returns is split again here.
    v.Contexto.RutaReportes = dir.path();
    v.Contexto.ArchivoSpool = QFileInfo(reporte).fileName();
    ASSERT_TRUE(v.Carga());
    ASSERT_EQ(v.CantidadHojas(), kPaginas);
    const QString capturas = qEnvironmentVariable("KOLPA_CAPTURAS");
    // Without the variable the test ends after the page count; the pictures are for looking at and
    // are not compared.
    if (capturas.isEmpty()) return;
    for (int i = 4; i < v.CantidadHojas(); ++i)
        v.picPrevia[i]->grab().toImage().save(
            QDir(capturas).filePath(QString("anexo%1.png").arg(i)));
}

}  // namespace
