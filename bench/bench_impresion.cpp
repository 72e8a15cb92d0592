// A 200-page report: written through the markup writers (line mode, page
// headers and breaks), read back by the reader, and rendered to PDF; beside
// the time to copy the same file, the floor of any pass over it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/impresion/lector.h"
#include "formulario/impresion/impresora.h"

namespace {

constexpr int kPaginas = 200;

QTemporaryDir& carpeta() {
    static QTemporaryDir d;
    return d;
}

QString rutaReporte() { return carpeta().filePath("00000001.PRN"); }

// Line mode from the first page header until the report has kPaginas pages.
void escribeReporte(const QString& ruta) {
    impresion::AbreReporte(ruta);
    impresion::gnHojaLinea = 1;
    impresion::gsMargenRep = "  ";
    impresion::RucReporte = "20100070970";
    impresion::RazonSocialReporte = "EMPRESA DEMOSTRACION S.A.C.";
    impresion::CabeceraReporte();
    for (int i = 0; impresion::gnHojaLinea < kPaginas || impresion::gnLineasHoja < 60; ++i)
        impresion::ImprimeLinea(
            QStringLiteral("                    2018                     Casilla %1 sin detalle: "
                           "importe %2")
                .arg(100 + i % 800)
                .arg(impresion::RellenaIzq(QString::number(i * 37), 16)));
    impresion::CierraReporte();
}

const QStringList& lineasReporte() {
    static const QStringList l = [] {
        escribeReporte(rutaReporte());
        QStringList r;
        impresion::CargaReporte(rutaReporte(), r);
        return r;
    }();
    return l;
}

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

BENCHMARK(CopiaArchivo)->Unit(benchmark::kMillisecond);
BENCHMARK(EscribeReporte)->Unit(benchmark::kMillisecond);
BENCHMARK(LeeReporte)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteAPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
