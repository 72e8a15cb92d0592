#pragma once
// The main of a benchmark that runs a job on the offscreen form beside its
// floor, in milliseconds, for each size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <initializer_list>
#include <string>

namespace pareja {

using Trabajo = void (*)(benchmark::State&);

// `alSalir` runs after the benchmarks, while the application still stands
// (a form kept between runs must go before it).
inline int Corre(int argc, char** argv, const std::string& nombre, Trabajo trabajo, Trabajo piso,
                 std::initializer_list<int> tamanos, const std::function<void()>& alSalir = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int n : tamanos) {
        benchmark::RegisterBenchmark(nombre.c_str(), trabajo)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((nombre + "Piso").c_str(), piso)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (alSalir) alSalir();
    return 0;
}

}  // namespace pareja
