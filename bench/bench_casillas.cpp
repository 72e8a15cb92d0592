// What a user waits for while typing into the declaration form: one
// keystroke in an income-statement item of a filled form with its whole
// cascade, and a whole-form recalculation (every input box of the income
// statement and the balance sheet rewritten in turn), with rows in every
// table the engine reads. Absolute times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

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

// Rows in every table the engine reads: details of 103 and 105, the
// assistants' sixteen periods, the sixteen loss years, fixed-asset classes.
void LlenaTablas(datos::Base& db) {
    auto fila = [&](const char* tabla, const QVariantMap& v) {
        pruebas::InsertaFila(db, QString::fromLatin1(tabla), v);
    };
    for (int n = 520; n <= 546; ++n)
        fila("DET", {{"casilla", QString::number(n)}, {"i_valor", "100"}});
    for (int n = 547; n <= 554; ++n)
        fila("DET", {{"casilla", QString::number(n)}, {"i_valor", "40"}});
    for (const char* tipo : {"4", "7", "8", "9"})
        for (int i = 0; i < 16; ++i)
            fila("TMPACTA", {{"per_pag", QStringLiteral("%1%2")
                                             .arg(i < 12 ? 2018 : 2019)
                                             .arg(i % 12 + 1, 2, 10, QChar('0'))},
                             {"tipo_asist", tipo},
                             {"saluti", "150"},
                             {"compen", "10"}});
    for (int n : {881, 882, 883, 884, 889, 891, 893, 896, 898, 861, 863, 865, 867, 833, 835, 837})
        fila("TMPFKZEDET", {{"casilla", QString::number(n)}, {"i_valor", "1000"}});
    for (int c = 1; c <= 10; ++c) {
        fila("FKXEMOV_IME",
             {{"casilla", "317"}, {"claseact", QString::number(c)}, {"saldofin", "900"}});
        fila("FKXEMOVDA_IME",
             {{"casilla", "328"}, {"claseact", QString::number(c)}, {"saldofin", "300"}});
    }
}

struct FormaLlena {
    mensajes::GrabadoraInstalada grabadora;
    pruebas::SuitePrueba suite{{.instalar = true}};
    FrmKXI form;
    std::vector<int> entradas = CasillasDeEntrada(form);

    FormaLlena() {
        estado::Reinicia();
        estado::BaseDatos = &suite.base();
        estado::Ejercicio = QStringLiteral("2018");
        estado::Formulario = QStringLiteral("0KZO");
        LlenaTablas(suite.base());
        form.Contexto.RucDeclarante = QStringLiteral("20100000001");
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
