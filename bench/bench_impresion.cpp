// A 200-page report: written through the markup writers (line mode, page
// headers and breaks), read back by the reader, and rendered to PDF. The
// floor of writing and reading is a copy of the same file; the floor of the
// PDF is Qt drawing the same texts at the same places straight into a
// QPdfWriter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <vector>

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/impresion/lector.h"
#include "formulario/impresion/impresora.h"
#include "formulario/impresion/lienzos.h"

namespace {

// Preparation is built once and kept in function-local statics: lineasReporte writes the report
// and loads its lines, and dibujoReporte passes those lines through a recording canvas, whose dots
// the PDF floor then replays. The benchmark library may call a function several times while it
// settles the iteration count, so the statics keep this preparation from being repeated. Functions
// that need the file on disk call lineasReporte before their loop. Output goes to one temporary
// directory, and the reading and PDF jobs check the page count so that a short report does not
// pass for a fast one.
constexpr int kPaginas = 200;

// Created on first use and shared by every job; QTemporaryDir deletes the folder with its contents
// when the static is destroyed at exit.
QTemporaryDir& carpeta() {
    static QTemporaryDir d;
    return d;
}

QString rutaReporte() { return carpeta().filePath("00000001.PRN"); }

// Line mode from the first page header until the report has kPaginas pages.
void escribeReporte(const QString& ruta) {
    impresion::AbreReporte(ruta);
    // The loop below stops on this global counter, so each run sets it to 1 instead of relying on
    // what the previous run left.
    impresion::gnHojaLinea = 1;
    impresion::gsMargenRep = "  ";
    impresion::RucReporte = "20100070970";
    impresion::RazonSocialReporte = "EMPRESA DEMOSTRACION S.A.C.";
    impresion::CabeceraReporte();
    // Nothing in the body touches the two counters, so the loop relies on ImprimeLinea to advance
    // them. It stops only when page 200 is reached and that page has 60 lines. The box number
    // wraps every 800 rows: i = 850 gives 150, with amount 31450.
    for (int i = 0; impresion::gnHojaLinea < kPaginas || impresion::gnLineasHoja < 60; ++i)
        impresion::ImprimeLinea(
            QStringLiteral("                    2018                     Casilla %1 sin detalle: "
                           "importe %2")
                .arg(100 + i % 800)
                .arg(impresion::RellenaIzq(QString::number(i * 37), 16)));
    impresion::CierraReporte();
}

// The first call also leaves the report on disk at rutaReporte(), which is why some callers ignore
// the result. It must not run first inside a timed loop, or the writing would be measured too.
const QStringList& lineasReporte() {
    static const QStringList l = [] {
        escribeReporte(rutaReporte());
        QStringList r;
        impresion::CargaReporte(rutaReporte(), r);
        return r;
    }();
    return l;
}

// What the reader draws on the sheets of the report, kept in device dots.
struct Dibujo {
    struct Texto {
        QPointF punto;  // top of the character cell
        QString texto;
        int fuente;  // index into fuentes
    };
    struct Hoja {
        QPageLayout::Orientation orientacion;
        std::vector<Texto> textos;
        std::vector<QRectF> cuadros;
    };
    struct Fuente {
        bool negrita;
        int tamano;
    };
    std::vector<Hoja> hojas;
    std::vector<Fuente> fuentes;
};

constexpr int kResolucionPdf = 1200;  // the printer's high resolution

// Records instead of painting. It keeps a reference to the caller's Dibujo, which must outlive it.
// Backgrounds are not recorded, so the floor draws none.
class LienzoRegistro : public impresion::Lienzo {
public:
    explicit LienzoRegistro(Dibujo& d) : d_(d) {}
    void nuevaHoja(int, impresion::Orientacion o, quint32) override {
        d_.hojas.push_back({o == impresion::Orientacion::Horizontal ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait,
                            {},
                            {}});
    }
    void fondo(int, quint32) override {}
    void texto(int, int x, int y, const QString& t, bool negrita, int tamano) override {
        // Calling back() on an empty vector is undefined, so text that arrives before the first
        // sheet is dropped.
        if (d_.hojas.empty()) return;
        d_.hojas.back().textos.push_back({{aDots(x), aDots(y)}, t, fuente(negrita, tamano)});
    }
    void cuadro(int, int x1, int y1, int x2, int y2) override {
        if (d_.hojas.empty()) return;
        d_.hojas.back().cuadros.push_back(
            QRectF(QPointF(aDots(x1), aDots(y1)), QPointF(aDots(x2), aDots(y2))));
    }

private:
    // There are 1440 twips to the inch, so 720 twips become 600 dots at 1200 per inch. The result
    // stays a double, which keeps fractions of a dot.
    static double aDots(int twips) { return twips * double(kResolucionPdf) / 1440.0; }
    // Returns the index of a matching weight and size, adding the pair if it is new. Entries are
    // never removed or reordered, so indices already stored in texts stay valid.
    int fuente(bool negrita, int tamano) {
        for (size_t i = 0; i < d_.fuentes.size(); ++i)
            if (d_.fuentes[i].negrita == negrita && d_.fuentes[i].tamano == tamano)
                return static_cast<int>(i);
        d_.fuentes.push_back({negrita, tamano});
        return static_cast<int>(d_.fuentes.size()) - 1;
    }
    Dibujo& d_;
};

const Dibujo& dibujoReporte() {
    static const Dibujo d = [] {
        Dibujo r;
        LienzoRegistro lienzo(r);
        impresion::RecorreReporte(lineasReporte(), impresion::ModoLectura::Impresion, {}, lienzo);
        return r;
    }();
    return d;
}

// Only counts, so that reading is timed without any drawing cost; the character total gives the
// benchmark a result to consume.
class LienzoNulo : public impresion::Lienzo {
public:
    void nuevaHoja(int, impresion::Orientacion, quint32) override { ++hojas; }
    void fondo(int, quint32) override {}
    void texto(int, int, int, const QString& t, bool, int) override { caracteres += t.size(); }
    void cuadro(int, int, int, int, int) override {}
    int hojas = 0;
    qsizetype caracteres = 0;
};

void CopiaArchivo(benchmark::State& state) {
    lineasReporte();
    const QString copia = carpeta().filePath("copia.PRN");
    for (auto _ : state) {
        // QFile::copy refuses to overwrite an existing file, so without this every copy after the
        // first would fail.
        QFile::remove(copia);
        benchmark::DoNotOptimize(QFile::copy(rutaReporte(), copia));
    }
    state.SetBytesProcessed(state.iterations() * QFile(rutaReporte()).size());
}

void EscribeReporte(benchmark::State& state) {
    const QString ruta = carpeta().filePath("escrito.PRN");
    for (auto _ : state) escribeReporte(ruta);
    state.SetBytesProcessed(state.iterations() * QFile(ruta).size());
}

void LeeReporte(benchmark::State& state) {
    lineasReporte();
    for (auto _ : state) {
        QStringList lineas;
        impresion::CargaReporte(rutaReporte(), lineas);
        LienzoNulo lienzo;
        impresion::RecorreReporte(lineas, impresion::ModoLectura::Previa, {}, lienzo);
        benchmark::DoNotOptimize(lienzo.caracteres);
        // In preview mode the count is expected to be one short of the pages: 199 calls to
        // nuevaHoja for 200 pages. The recording made in print mode is checked against the full
        // 200.
        if (lienzo.hojas + 1 != kPaginas) state.SkipWithError("wrong page count");
    }
    state.SetBytesProcessed(state.iterations() * QFile(rutaReporte()).size());
}

void ReporteAPdf(benchmark::State& state) {
    const QStringList& lineas = lineasReporte();
    const QString pdf = carpeta().filePath("reporte.pdf");
    for (auto _ : state) {
        impresion::ResultadoLectura r;
        if (!impresion::ReporteAPdf(lineas, {}, pdf, &r) || r.hojasImpresas != kPaginas)
            state.SkipWithError("PDF not written");
    }
}

void ReporteAPdfPiso(benchmark::State& state) {
    // Fetched before the loop, so reading the lines and working out positions stay outside the
    // floor's time.
    const Dibujo& dibujo = dibujoReporte();
    if (static_cast<int>(dibujo.hojas.size()) != kPaginas) {
        state.SkipWithError("wrong page count");
        return;
    }
    const QString pdf = carpeta().filePath("piso.pdf");
    for (auto _ : state) {
        QPdfWriter escritor(pdf);
        escritor.setResolution(kResolucionPdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // Page size, margins and orientation are set before the painter begins, because that is
        // when the first page starts. The count check above guarantees that front() exists.
        escritor.setPageOrientation(dibujo.hojas.front().orientacion);
        QPainter p(&escritor);
        std::vector<QFont> fuentes;
        std::vector<double> ascensos;
        for (const Dibujo::Fuente& f : dibujo.fuentes) {
            fuentes.push_back(impresion::FuenteReporte(f.negrita, f.tamano));
            // Measured against the writer, so the ascent comes out in its 1200 dpi dots and not in
            // screen pixels.
            ascensos.push_back(QFontMetricsF(fuentes.back(), &escritor).ascent());
        }
        // One pixel at 96 dpi, which is 12.5 dots here.
        QPen pluma(Qt::black, kResolucionPdf / 96.0);
        pluma.setCapStyle(Qt::SquareCap);
        for (size_t h = 0; h < dibujo.hojas.size(); ++h) {
            const Dibujo::Hoja& hoja = dibujo.hojas[h];
            if (h > 0) {
                // A new orientation applies from the next page on, so it has to be set before
                // newPage.
                escritor.setPageOrientation(hoja.orientacion);
                escritor.newPage();
            }
            // Matches no font index, so the first text of each sheet always sets its font.
            int actual = -1;
            // The previous sheet left the box pen selected.
            p.setPen(Qt::black);
            for (const Dibujo::Texto& t : hoja.textos) {
                if (t.fuente != actual) {
                    p.setFont(fuentes[t.fuente]);
                    actual = t.fuente;
                }
                // drawText places the baseline, while the recorded point is the top of the cell;
                // adding the ascent moves from one to the other.
                p.drawText(t.punto + QPointF(0, ascensos[t.fuente]), t.texto);
            }
            p.setPen(pluma);
            for (const QRectF& c : hoja.cuadros) p.drawRect(c);
        }
        // Ending the painter finishes the document, so that work falls inside the timed iteration
        // and a failure is reported.
        if (!p.end()) state.SkipWithError("PDF not written");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin on construction. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each job beside its floor, named Job/N and JobPiso/N (N: pages).
    const struct {
        const char* nombre;
        void (*funcion)(benchmark::State&);
    } pares[] = {
        {"EscribeReporte", EscribeReporte}, {"EscribeReportePiso", CopiaArchivo},
        {"LeeReporte", LeeReporte},         {"LeeReportePiso", CopiaArchivo},
        {"ReporteAPdf", ReporteAPdf},       {"ReporteAPdfPiso", ReporteAPdfPiso},
    };
    // CopiaArchivo is registered twice, under a different name each time, as the floor of both
    // writing and reading. Arg only puts the page count in the name, since the functions use
    // kPaginas and not state.range.
    for (const auto& par : pares)
        benchmark::RegisterBenchmark(par.nombre, par.funcion)
            ->Arg(kPaginas)
            ->Unit(benchmark::kMillisecond);
    // Removes the flags it recognises from argv, so whatever remains is reported as an error on
    // the next line.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
