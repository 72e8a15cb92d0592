// The closing listings' page files rendered to PDF as the printer service
// writes it, after the main pages of a declaration without boxes, and read
// back with pdfinfo and pdftotext: the page count, each page's orientation,
// amounts ending in one column, every text on the A4 sheet, and no word
// over another nor across a ruled line on any page of the printout with
// long values.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>

#include "comun/impresion/lector.h"
#include "formulario/impresion/impresora.h"
#include "pruebas/archivos.h"
#include "pruebas/pdf.h"

namespace {

constexpr int kPaginas = 22;

// The report of a fixture's page files after the first `principales` pages
// of a declaration without boxes, up to the fixture's last file.
QString Reporte(const QTemporaryDir& dir, const QString& fijo = "listados_almacenada",
                int principales = 4) {
    const QDir origen(CARPETA_PAGINAS);
    QByteArray todo;
    for (int n = 0;; ++n) {
        const QString ruta = origen.filePath(
            QString("%1.hoja%2.prn").arg(n < principales ? "sin_casillas" : fijo).arg(n));
        if (!QFile::exists(ruta)) break;
        todo += pruebas::LeeArchivo(ruta);
    }
    const QString salida = dir.filePath(fijo + ".PRN");
    QFile f(salida);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(todo);
    return salida;
}

using pruebas::pdf::Palabra;
using pruebas::pdf::Palabras;
using Pagina = pruebas::pdf::Hoja;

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
    EXPECT_EQ(pruebas::pdf::Paginas(pdf), kPaginas);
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

    // Every text starts and ends on the sheet, the long texts at the right
    // end of a line (the non-domiciled and property addresses, the projects'
    // "Ley 30309" value) included: they are cut at its edge. A text's end is
    // its x and its characters at the width the PDF gives a character of the
    // fixed-pitch face.
    const auto totales = std::find_if(paginas[6].palabras.begin(), paginas[6].palabras.end(),
                                      [](const Palabra& w) { return w.texto == "TOTALES:"; });
    ASSERT_NE(totales, paginas[6].palabras.end());
    const double porPunto = (totales->xMax - totales->xMin) / 8 / 8;  // 8 characters, size 8
    const QDir origen(CARPETA_PAGINAS);
    for (int i = 4; i < kPaginas; ++i) {
        const Pagina& p = paginas[i];
        const QString archivo = QString::fromLatin1(
            pruebas::LeeArchivo(origen.filePath(QString("listados_almacenada.hoja%1.prn").arg(i))));
        for (const QString& l : archivo.split("\r\n")) {
            if (!l.startsWith("pPos|")) continue;
            const QStringList c = l.split('|');
            QString t = c[3];
            while (t.endsWith(' ')) t.chop(1);
            const double x = c[1].toInt() / 20.0, y = c[2].toInt() / 20.0, tam = c[5].toInt();
            EXPECT_LE(y + tam, p.alto) << i << " " << l.toStdString();
            EXPECT_LE(x + t.size() * tam * porPunto, p.ancho) << i << " " << l.toStdString();
        }
    }
}

// Words that overprint each other, on one page: two words whose boxes
// cross, or one word squeezed narrower than its characters take in the
// fixed-pitch face (texts written over each other that the reader joined),
// and words past the sheet's edges.
QStringList Choques(const std::vector<Pagina>& paginas, const QString& nombre) {
    QStringList r;
    // The width of a character against the word's height is the face's own.
    std::vector<double> razones;
    for (const Pagina& p : paginas)
        for (const Palabra& w : p.palabras)
            razones.push_back((w.xMax - w.xMin) / w.texto.size() / (w.yMax - w.yMin));
    std::nth_element(razones.begin(), razones.begin() + razones.size() / 2, razones.end());
    const double razon = razones[razones.size() / 2];
    for (size_t i = 0; i < paginas.size(); ++i) {
        const auto& ws = paginas[i].palabras;
        const QString hoja = QString("%1 hoja %2: ").arg(nombre).arg(i);
        for (size_t a = 0; a < ws.size(); ++a) {
            const Palabra& w = ws[a];
            if (w.xMin < 0 || w.yMin < 0 || w.xMax > paginas[i].ancho + 0.1 ||
                w.yMax > paginas[i].alto + 0.1)
                r << hoja + "off the sheet: " + w.texto;
            const double ancho = (w.xMax - w.xMin) / w.texto.size() / (w.yMax - w.yMin);
            if (ancho < razon * 0.9) r << hoja + "squeezed: " + w.texto;
            for (size_t b = a + 1; b < ws.size(); ++b) {
                const Palabra& v = ws[b];
                const double dx = std::min(w.xMax, v.xMax) - std::max(w.xMin, v.xMin);
                const double dy = std::min(w.yMax, v.yMax) - std::max(w.yMin, v.yMin);
                // lines of a bigger size may reach into the next line's leading
                const double alto = std::min(w.yMax - w.yMin, v.yMax - v.yMin);
                // a character cell's side bearing may touch the next cell
                if (dx > 1.0 && dy > alto * 0.3) r << hoja + w.texto + " over " + v.texto;
            }
        }
    }
    return r;
}

// Headings of the system that run a little past their own frame as they
// are placed (still readable, and no value): the partners' share heading,
// the credits' detail heading and four section titles.
const char* const kCabecerasLargas[] = {
    "Porc.",
    "Part.",
    "Detalle del crédito",
    "III.- DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 103",
    "IV.-DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 105",
    "V.-  ASISTENTE DE LA CASILLA 108",
    "X .-  ASISTENTE DE LA CASILLA 383",
};

// Texts that cross a ruled line: a vertical side of a rectangle on the
// text's page that passes between its first and its last printed
// character, at the text's height. Read from the markup, where a character
// of the fixed-pitch face takes 0.6 of the size (12 twips a point) and a
// text stands by the top of its cell, one size high.
QStringList CruzanRayas(const QStringList& lineas, const QString& nombre) {
    struct Raya {
        int x, y1, y2;
    };
    std::map<int, std::vector<Raya>> rayas;
    std::vector<impresion::LineaMarcado> textos;
    for (const QString& l : lineas) {
        const impresion::LineaMarcado m = impresion::CortaLinea(l);
        if (m.clase == impresion::LineaMarcado::Clase::Pos) {
            textos.push_back(m);
        } else if (m.clase == impresion::LineaMarcado::Clase::Cuadro && m.y2 > m.y) {
            rayas[m.pagina].push_back({m.x, m.y, m.y2});
            rayas[m.pagina].push_back({m.x2, m.y, m.y2});
        }
    }
    QStringList r;
    for (const impresion::LineaMarcado& t : textos) {
        const QString visible = t.texto.trimmed();
        if (visible.isEmpty() ||
            std::any_of(std::begin(kCabecerasLargas), std::end(kCabecerasLargas),
                        [&](const char* c) { return visible.startsWith(QString::fromUtf8(c)); }))
            continue;
        const int ancho = 12 * t.tamano;
        const int desde = t.x + int(t.texto.indexOf(visible)) * ancho;
        const int hasta = desde + int(visible.size()) * ancho;
        for (const Raya& k : rayas[t.pagina])
            if (k.x > desde && k.x < hasta && k.y1 < t.y + 20 * t.tamano && k.y2 > t.y) {
                r << QString("%1 hoja %2: %3 crosses the rule at x %4")
                         .arg(nombre)
                         .arg(t.pagina)
                         .arg(visible)
                         .arg(k.x);
                break;
            }
    }
    return r;
}

// Every page of the printouts of the fixtures: the main pages, the annex
// pages and the closing listings, one of them with long values in every
// listing, read back for words over words and from the markup for texts
// across the rules.
TEST(ListadosPdf, NingunaPalabraSeMontaNiSaleDeLaHoja) {
    QTemporaryDir dir;
    // Each fixture's pages after the main pages of a declaration without boxes.
    const std::pair<QString, int> fijos[] = {
        {"listados_almacenada", 4},  {"listados_largos", 4},
        {"listados_enviada", 4},     {"plan1_anexos", 5},
        {"plan2_anexos_enviada", 5}, {"anexos_enviada", 5},
        {"anexos_sin_filas", 5},     {"plan1_efectivo", 0},
        {"plan2_cheque_enviada", 0}, {"enviada_desmedros_regalias", 0},
    };
    QStringList choques;
    for (const auto& [fijo, principales] : fijos) {
        QStringList lineas;
        ASSERT_TRUE(impresion::CargaReporte(Reporte(dir, fijo, principales), lineas));
        const QString pdf = dir.filePath(fijo + ".pdf");
        ASSERT_TRUE(impresion::ReporteAPdf(lineas, {}, pdf));
        const std::vector<Pagina> hojas = Palabras(pdf);
        ASSERT_FALSE(hojas.empty());
        choques << Choques(hojas, fijo) << CruzanRayas(lineas, fijo);
    }
    EXPECT_TRUE(choques.isEmpty()) << choques.join("\n").toStdString();
}

}  // namespace
