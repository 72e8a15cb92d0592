// The closing listings' page files rendered to PDF as the printer service
// writes it, after the main pages of a declaration without boxes, and read
// back with pdfinfo and pdftotext: the page count, each page's orientation,
// amounts ending in one column, and every word on the A4 sheet but the long
// texts printed whole at the right end of a line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>

#include "comun/impresion/lector.h"
#include "formulario/impresion/impresora.h"
#include "pruebas/archivos.h"

namespace {

constexpr int kPaginas = 22;

QString Reporte(const QTemporaryDir& dir) {
    const QDir origen(CARPETA_PAGINAS);
    QByteArray todo;
    for (int n = 0; n < kPaginas; ++n) {
        const QString nombre = n < 4 ? QString("sin_casillas") : QString("listados_almacenada");
        todo += pruebas::LeeArchivo(origen.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(n)));
    }
    const QString salida = dir.filePath("listados.PRN");
    QFile f(salida);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(todo);
    return salida;
}

QString Corre(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Palabra {
    double xMin, yMin, xMax, yMax;
    QString texto;
};
struct Pagina {
    double ancho = 0, alto = 0;
    std::vector<Palabra> palabras;
};

// The pages and their words, from pdftotext's bounding boxes.
std::vector<Pagina> Palabras(const QString& pdf) {
    std::vector<Pagina> paginas;
    const QRegularExpression pag("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">");
    const QRegularExpression pal(
        "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">(.*)"
        "</word>");
    for (const QString& l : Corre("pdftotext", {"-bbox", pdf, "-"}).split('\n')) {
        if (const auto m = pag.match(l); m.hasMatch()) {
            paginas.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (const auto w = pal.match(l); w.hasMatch() && !paginas.empty()) {
            paginas.back().palabras.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(),
                                               w.captured(3).toDouble(), w.captured(4).toDouble(),
                                               w.captured(5)});
        }
    }
    return paginas;
}

// The right end of the word, on the page, that equals the text.
std::vector<double> Finales(const Pagina& p, const QString& texto) {
    std::vector<double> r;
    for (const Palabra& w : p.palabras)
        if (w.texto == texto) r.push_back(w.xMax);
    return r;
}

TEST(ListadosPdf, OrientacionColumnasYHoja) {
    QTemporaryDir dir;
    QStringList lineas;
    ASSERT_TRUE(impresion::CargaReporte(Reporte(dir), lineas));
    const QString pdf = dir.filePath("listados.pdf");
    ASSERT_TRUE(impresion::ReporteAPdf(lineas, {}, pdf));
    EXPECT_TRUE(Corre("pdfinfo", {pdf})
                    .contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(kPaginas))));
    const std::vector<Pagina> paginas = Palabras(pdf);
    ASSERT_EQ(int(paginas.size()), kPaginas);

    // Landscape: assets out of use, financial contracts, rentals and the
    // table-driven listings; portrait the others.
    const std::set<int> apaisadas{7, 8, 12, 13, 14, 15, 16, 17, 19, 20, 21};
    for (int i = 4; i < kPaginas; ++i)
        EXPECT_EQ(paginas[i].ancho > paginas[i].alto, apaisadas.count(i) == 1) << "hoja " << i;

    // Amounts right-aligned in their column end at one x.
    const std::pair<int, QStringList> columnas[] = {
        {5, {"1,001", "1,003", "1,025"}},     // non-domiciled, first page
        {14, {"1,234,567", "2,500"}},         // rentals
        {18, {"1,234,567", "500"}},           // exports, the DAM amounts
        {7, {"15,000", "17,000", "19,000"}},  // assets out of use
        {21, {"98,765", "0"}},                // international income
    };
    for (const auto& [hoja, montos] : columnas) {
        std::vector<double> fines;
        for (const QString& m : montos) {
            const auto f = Finales(paginas[hoja], m);
            ASSERT_FALSE(f.empty()) << hoja << " " << m.toStdString();
            fines.push_back(f.front());
        }
        for (double f : fines) EXPECT_NEAR(f, fines.front(), 0.5) << "hoja " << hoja;
    }

    // Every text starts and ends on the sheet, but the texts printed whole
    // at the right end of a line, which run past it: the non-domiciled
    // address (x 6700), the property address (x 9200) and the projects'
    // "Ley 30309" value (x 15900). A text's end is its x and its characters
    // at the width the PDF gives a character of the fixed-pitch face.
    const auto totales = std::find_if(paginas[6].palabras.begin(), paginas[6].palabras.end(),
                                      [](const Palabra& w) { return w.texto == "TOTALES:"; });
    ASSERT_NE(totales, paginas[6].palabras.end());
    const double porPunto = (totales->xMax - totales->xMin) / 8 / 8;  // 8 characters, size 8
    const std::map<int, int> largos{{5, 6700}, {6, 6700}, {14, 9200}, {20, 15900}};
    int fuera = 0;
    const QDir origen(CARPETA_PAGINAS);
    for (int i = 4; i < kPaginas; ++i) {
        const Pagina& p = paginas[i];
        const auto largo = largos.find(i);
        const QString archivo = QString::fromLatin1(
            pruebas::LeeArchivo(origen.filePath(QString("listados_almacenada.hoja%1.prn").arg(i))));
        for (const QString& l : archivo.split("\r\n")) {
            if (!l.startsWith("pPos|")) continue;
            const QStringList c = l.split('|');
            QString t = c[3];
            while (t.endsWith(' ')) t.chop(1);
            const double x = c[1].toInt() / 20.0, y = c[2].toInt() / 20.0, tam = c[5].toInt();
            EXPECT_LE(y + tam, p.alto) << i << " " << l.toStdString();
            const bool cabe = x + t.size() * tam * porPunto <= p.ancho;
            if (largo != largos.end() && c[1].toInt() == largo->second) {
                fuera += cabe ? 0 : 1;
                continue;
            }
            EXPECT_TRUE(cabe) << i << " " << l.toStdString();
        }
        for (const Palabra& w : p.palabras) {
            EXPECT_GE(w.xMin, 0) << i << " " << w.texto.toStdString();
            EXPECT_LE(w.yMax, p.alto) << i << " " << w.texto.toStdString();
            if (largo == largos.end()) {
                EXPECT_LE(w.xMax, p.ancho) << i << " " << w.texto.toStdString();
            }
        }
    }
    // Each fixture holds one such text.
    EXPECT_EQ(fuera, 3);
}

}  // namespace
