// What a user waits for while typing into the declaration form: one
// keystroke in an income-statement item of a filled form with its whole
// cascade, and a whole-form recalculation (every input box of the income
// statement and the balance sheet rewritten in turn). Absolute times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"

namespace {

using declaracion::FrmKXI;

// The typed boxes of both statements (one box of each exclusive pair, so no
// question is asked).
std::vector<int> CasillasDeEntrada(const FrmKXI& f) {
    std::vector<int> r;
    const std::pair<int, int> rangos[] = {
        {461, 462}, {464, 464}, {468, 469}, {472, 473}, {475, 478}, {480, 481},
        {486, 486}, {490, 490}, {300, 308}, {310, 311}, {313, 317}, {325, 329},
        {331, 333}, {335, 341}, {344, 350}, {352, 352}, {354, 354},
    };
    for (const auto& [desde, hasta] : rangos)
        for (int n = desde; n <= hasta; ++n)
            if (f.casillas.Existe(n)) r.push_back(n);
    return r;
}

struct FormaLlena {
    mensajes::GrabadoraInstalada grabadora;
    FrmKXI form;
    std::vector<int> entradas = CasillasDeEntrada(form);

    FormaLlena() {
        estado::Reinicia();
        estado::Ejercicio = QStringLiteral("2018");
        (*form.Opciones(QStringLiteral("OptPlan")))[1]->setValue(true);
        int i = 0;
        for (int n : entradas) form.txtValor[n].setText(QString::number(1000 + 37 * i++));
        form.txtValor[461].setText(QStringLiteral("5000000"));
    }
    ~FormaLlena() { estado::Reinicia(); }
};

void Tecla(benchmark::State& state) {
    FormaLlena f;
    int k = 0;
    for (auto _ : state) f.form.txtValor[461].setText(QString::number(5000000 + (++k & 1)));
    state.counters["casillas"] = static_cast<double>(f.entradas.size());
}

void Recalculo(benchmark::State& state) {
    FormaLlena f;
    int k = 0;
    for (auto _ : state) {
        ++k;
        for (int n : f.entradas) f.form.txtValor[n].setText(QString::number(2000 + n + (k & 1)));
    }
    state.counters["casillas"] = static_cast<double>(f.entradas.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("Tecla", Tecla)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Recalculo", Recalculo)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
