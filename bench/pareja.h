#pragma once
// The main of a benchmark that runs a job on the offscreen form beside its
// floor (and its Qt floor, when it has one), in milliseconds, for each size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "comun/mensajes/mensajes.h"

namespace pareja {

using Trabajo = void (*)(benchmark::State&);

// One job beside its floor, for each size: Job/N, JobPiso/N and, with
// pisoQt, JobPisoQt/N.
struct Par {
    std::string nombre;
    Trabajo trabajo;
    Trabajo piso;
    std::vector<int> tamanos;
    Trabajo pisoQt = nullptr;
};

// The one message recorder of the run (every family reads and clears it).
inline mensajes::Grabadora*& GrabadoraActiva() {
    static mensajes::Grabadora* g = nullptr;
    return g;
}
inline mensajes::Grabadora& Grabadora() { return *GrabadoraActiva(); }

// `alSalir` runs after the benchmarks, while the application still stands
// (a form kept between runs must go before it).
inline int Corre(int argc, char** argv, const std::vector<Par>& pares,
                 const std::function<void()>& alSalir = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mensajes::GrabadoraInstalada grabadora;
    GrabadoraActiva() = &*grabadora;
    for (const Par& p : pares)
        for (int n : p.tamanos) {
            benchmark::RegisterBenchmark(p.nombre.c_str(), p.trabajo)
                ->Arg(n)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((p.nombre + "Piso").c_str(), p.piso)
                ->Arg(n)
                ->Unit(benchmark::kMillisecond);
            if (p.pisoQt)
                benchmark::RegisterBenchmark((p.nombre + "PisoQt").c_str(), p.pisoQt)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (alSalir) alSalir();
    GrabadoraActiva() = nullptr;
    return 0;
}

inline int Corre(int argc, char** argv, const std::string& nombre, Trabajo trabajo, Trabajo piso,
                 std::initializer_list<int> tamanos, const std::function<void()>& alSalir = {}) {
    return Corre(argc, argv, {{nombre, trabajo, piso, std::vector<int>(tamanos)}}, alSalir);
}

}  // namespace pareja
