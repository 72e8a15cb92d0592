// The page files of the printed declaration rendered to PDF as the printer
// service writes it, and read back with pdftotext and pdfinfo: the page
// count, the landscape donation pages, labels on the line of their amounts,
// negative and positive amounts ending in the same column.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "comun/impresion/lector.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/impresion/frmpreview.h"
#include "formulario/impresion/impresora.h"
#include "formulario/impresion/lienzos.h"
#include "pruebas/archivos.h"
#include "pruebas/pdf.h"

namespace {

// The report of a fixture: its page files one after the other.
QString Reporte(const QTemporaryDir& dir, const QString& fijo, int* paginas) {
    const QDir origen(CARPETA_PAGINAS);
    QByteArray todo;
    int n = 0;
    for (;; ++n) {
        const QString ruta = origen.filePath(QString("%1.hoja%2.prn").arg(fijo).arg(n));
        if (!QFile::exists(ruta)) break;
        todo += pruebas::LeeArchivo(ruta);
    }
    *paginas = n;
    const QString salida = dir.filePath(fijo + ".PRN");
    QFile f(salida);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(todo);
    return salida;
}

QString Pdf(const QTemporaryDir& dir, const QString& fijo, int* paginas) {
    QStringList lineas;
    EXPECT_TRUE(impresion::CargaReporte(Reporte(dir, fijo, paginas), lineas));
    const QString pdf = dir.filePath(fijo + ".pdf");
    EXPECT_TRUE(impresion::ReporteAPdf(lineas, {}, pdf));
    return pdf;
}

// The line of the text layout that holds a label.
QString LineaDe(const QStringList& texto, const QString& etiqueta) {
    for (const QString& l : texto)
        if (l.contains(etiqueta)) return l;
    return {};
}

TEST(PaginasPdf, PlanUnoEnEfectivo) {
    QTemporaryDir dir;
    int paginas = 0;
    const QString pdf = Pdf(dir, "plan1_efectivo", &paginas);
    ASSERT_EQ(paginas, 5);
    EXPECT_EQ(pruebas::pdf::Paginas(pdf), 5);
    const QStringList texto = pruebas::pdf::Texto(pdf).split('\n');
    const QString caja = LineaDe(texto, "Caja y Bancos");
    const QString clientes = LineaDe(texto, "Clientes");
    EXPECT_TRUE(caja.contains("300") && caja.contains("1,500")) << caja.toStdString();
    EXPECT_TRUE(clientes.contains("301") && clientes.contains("(1,500)")) << clientes.toStdString();
    // The last digit of both amounts in one column; the bracket one further.
    EXPECT_EQ(caja.indexOf("1,500") + 5, clientes.indexOf("(1,500)") + 6);
    EXPECT_TRUE(LineaDe(texto, "TOTAL ACTIVO NETO").contains("(1,234,567,890,123)"));
    EXPECT_TRUE(LineaDe(texto, "Régimen").contains("General"));
}

TEST(PaginasPdf, DonacionesApaisadas) {
    QTemporaryDir dir;
    int paginas = 0;
    const QString pdf = Pdf(dir, "plan2_cheque_enviada", &paginas);
    ASSERT_EQ(paginas, 7);
    const std::vector<QSizeF> tam = pruebas::pdf::Tamanos(pdf);
    ASSERT_EQ(tam.size(), 7u);
    for (int p = 1; p <= 7; ++p) {
        const bool apaisada = tam[p - 1].width() > tam[p - 1].height();
        EXPECT_EQ(apaisada, p == 5 || p == 6) << "page " << p;
    }
    const QStringList texto = pruebas::pdf::Texto(pdf).split('\n');
    EXPECT_TRUE(LineaDe(texto, "Nro. Orden:").contains("987654"));
    EXPECT_TRUE(LineaDe(texto, "Banco ").contains("CREDITO"));
    EXPECT_TRUE(LineaDe(texto, "DONATARIO NUMERO 39").contains("274,567"));
}

// Every word of a page inside its sheet: pdftotext's boxes against the page
// size, in points. A text's trailing blanks draw nothing.
void DentroDeLaHoja(const QString& pdf, int paginas) {
    const std::vector<pruebas::pdf::Hoja> hojas = pruebas::pdf::Palabras(pdf);
    for (std::size_t n = 1; n <= hojas.size(); ++n) {
        const pruebas::pdf::Hoja& h = hojas[n - 1];
        for (const pruebas::pdf::Palabra& w : h.palabras) {
            EXPECT_LE(w.xMax, h.ancho) << n << " " << w.texto.toStdString();
            EXPECT_LE(w.yMax, h.alto) << n << " " << w.texto.toStdString();
            EXPECT_GE(w.xMin, 0) << n << " " << w.texto.toStdString();
        }
    }
    EXPECT_EQ(int(hojas.size()), paginas);
}

// The right edge of the first word on a page, in points (-1: none).
double XMax(const QString& pdf, int p, const QString& texto) {
    for (const pruebas::pdf::Hoja& h : pruebas::pdf::Palabras(pdf, p))
        for (const pruebas::pdf::Palabra& w : h.palabras)
            if (w.texto == texto) return w.xMax;
    return -1;
}

// The closing pages of a sent declaration: the information page, impairment
// over two pages with its legend, royalties and reorganised companies, all
// portrait A4 with every line on the sheet.
TEST(PaginasPdf, HojaComplementariaYListados) {
    QTemporaryDir dir;
    int paginas = 0;
    const QString pdf = Pdf(dir, "enviada_desmedros_regalias", &paginas);
    ASSERT_EQ(paginas, 9);
    const std::vector<QSizeF> tam = pruebas::pdf::Tamanos(pdf);
    ASSERT_EQ(tam.size(), 9u);
    for (int p = 5; p <= 9; ++p) EXPECT_LT(tam[p - 1].width(), tam[p - 1].height()) << "page " << p;
    DentroDeLaHoja(pdf, 9);
    const auto pagina = [&](int p) { return pruebas::pdf::Texto(pdf, p).split('\n'); };
    const QStringList inf = pagina(5);
    EXPECT_TRUE(LineaDe(inf, "Fecha de reorganización").contains("239"));
    EXPECT_TRUE(LineaDe(inf, "Fecha de reorganización").contains("15/03/2018"));
    EXPECT_TRUE(LineaDe(inf, "Correo Electrónico 1").contains("contador@empresa.com.pe"));
    EXPECT_TRUE(LineaDe(inf, "durante el 2018?").contains("NO"));
    EXPECT_TRUE(LineaDe(inf, "Fecha de Inicio de actividades").contains("20100101"));
    // Columns: the amounts of one listing end in one column.
    const QStringList des = pagina(6);
    const QString uno = LineaDe(des, "D00000000"), cuatro = LineaDe(des, "D00000004");
    EXPECT_TRUE(uno.contains("CARNET EXT.") && uno.contains("10/01/2018")) << uno.toStdString();
    EXPECT_EQ(uno.indexOf("1,500") + 5, cuatro.indexOf("5,500") + 5) << cuatro.toStdString();
    const QStringList des2 = pagina(7);
    EXPECT_TRUE(LineaDe(des2, "D00000050").contains("51,500"));
    EXPECT_FALSE(LineaDe(des2, "Notario Publico").isEmpty());
    EXPECT_FALSE(LineaDe(des2, "Juez de Paz").isEmpty());
    const QStringList reg = pagina(8);
    EXPECT_TRUE(LineaDe(reg, "R1").contains("1,500.25"));
    // Right-aligned amounts end at one x.
    EXPECT_NEAR(XMax(pdf, 8, "1,500.25"), XMax(pdf, 8, ".50"), 0.5);
    EXPECT_NEAR(XMax(pdf, 8, "1,500.25"), XMax(pdf, 8, "1,500.00"), 0.5);
    const QStringList reo = pagina(9);
    EXPECT_TRUE(LineaDe(reo, "10222222222").contains("GARCIA LOPEZ, MARIA ELENA"));
    EXPECT_TRUE(LineaDe(reo, "20555555555").isEmpty());
}

// The tax page paid by cheque ends at 15420: its last box shows in the
// preview's page picture. KOLPA_CAPTURAS=folder keeps a picture of each page.
TEST(PaginasPdf, LaVistaPreviaMuestraCadaPaginaEntera) {
    arnes::Escenario esc;
    QTemporaryDir dir;
    int paginas = 0;
    const QString reporte = Reporte(dir, "plan2_cheque_enviada", &paginas);
    frmPreview v;
    v.Contexto.RutaReportes = dir.path();
    v.Contexto.ArchivoSpool = QFileInfo(reporte).fileName();
    ASSERT_TRUE(v.Carga());
    ASSERT_EQ(v.CantidadHojas(), 7);
    const QString capturas = qEnvironmentVariable("KOLPA_CAPTURAS");
    for (int i = 0; i < v.CantidadHojas(); ++i) {
        const QImage img = v.picPrevia[i]->grab().toImage();
        if (!capturas.isEmpty()) img.save(QDir(capturas).filePath(QString("hoja%1.png").arg(i)));
        if (i != 2) continue;
        const int y = controles::TwipsAPixeles(15420);
        ASSERT_LT(y, img.height());
        int oscuros = 0;
        for (int d = -2; d <= 2; ++d)
            for (int x = 0; x < img.width(); ++x) oscuros += qGray(img.pixel(x, y + d)) < 128;
        EXPECT_GT(oscuros, controles::TwipsAPixeles(2000)) << "the last box line";
    }
}

}  // namespace
