// What a user waits for while typing into the declaration form: one
// keystroke in an income-statement item of a filled form with its whole
// cascade (a key event through the box widget, as the user types), and a
// whole-form recalculation (every input box of the income statement and the
// balance sheet rewritten in turn), with rows in every table the engine
// reads. The form is opened through its load, as the program opens it.
// Absolute times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pruebas/filas.h"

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
    // the state is pointed at the suite before the form is built, as the
    // program's start-up leaves it
    generador::Suite suite;
    FrmKXI form;
    std::vector<int> entradas = CasillasDeEntrada(form);

    FormaLlena() {
        form.Contexto.ModoApertura = 1;
        form.Contexto.RucDeclarante = QStringLiteral("20100000001");
        form.Contexto.RazonSocial = QStringLiteral("EMPRESA");
        if (!form.Carga())
            throw std::runtime_error(
                ("la carga falló: " + grabadora->textos().join(" | ")).toStdString());
        // the load refills the working tables: their rows go in after it
        LlenaTablas(suite.base());
        // the identification answered, so that its page lets the user go
        for (const char* o :
             {"OptPlan(1)", "OptRectifica(0)", "OptActEco(0)", "OptDomiciliado(1)", "OptMineria(0)",
              "OptITF(0)", "OpRegRenta(1)", "OptBeneficiosTrib(0)", "OptTipoCont(0)",
              "OptInafectacion(0)", "OptDonaciones(0)", "OptConvEstab(0)", "OptContMonExt(0)",
              "OptReorganizacion(0)", "OptItan(0)", "OptItanAnexo(1)", "OptUbicAmazonia(0)",
              "OptLeyAmazonia(0)"}) {
            const QString nombre = QString::fromLatin1(o);
            if (controles::HabilitadoPropio(form.Control(nombre)))
                (*form.Opciones(
                    controles::ArregloDeNombre(nombre)))[controles::IndiceDeNombre(nombre)]
                    ->setValue(true);
        }
        form.Control<controles::CajaTexto>(QStringLiteral("txtTelefono"))
            ->setText(QStringLiteral("4567890"));
        int i = 0;
        for (int n : entradas) form.txtValor[n].setText(QString::number(1000 + 37 * i++));
        form.txtValor[461].setText(QStringLiteral("5000000"));
        form.show();
        QCoreApplication::processEvents();
    }
};

// One key a turn at the end of box 462 (461 beside it is filled by its
// assistant and takes no keys): a digit, then a backspace, each a keystroke
// with its cascade through the net sales.
void Tecla(benchmark::State& state) {
    FormaLlena f;
    controles::CajaTexto* caja = f.form.cajasValor[462];
    // its page in front and the caret at its end, as the user leaves them
    f.form.EnfocaCasilla(462);
    QCoreApplication::processEvents();
    caja->end(false);
    const QString antes = f.form.txtValor[462].Text();
    QTest::keyClick(caja, Qt::Key_7);
    if (!caja->isVisible() || f.form.txtValor[462].Text() != antes + u'7') {
        state.SkipWithError("la tecla no llegó a la casilla");
        return;
    }
    QTest::keyClick(caja, Qt::Key_Backspace);
    int k = 0;
    for (auto _ : state) {
        QTest::keyClick(caja, (++k & 1) ? Qt::Key_7 : Qt::Key_Backspace);
        // the repaint of what changed is part of the wait
        QCoreApplication::processEvents();
    }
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
