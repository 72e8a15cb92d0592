// A stored declaration opened into the box model and the answers (its
// annex rows copied into the working tables as the opening copies them),
// typed into, and saved without a window: the cascade runs the steps the
// form's keys ran, and the rows the save leaves in every stored table equal
// those the form's save left for the same declaration and keys (recorded
// by filas_form_test into tests/filas/).
#if defined(QT_WIDGETS_LIB) || defined(QT_GUI_LIB)
#error "the window-free test must not bring Qt Gui or Widgets"
#endif

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/contexto.h"
#include "comun/esquema/copiador.h"
#include "comun/esquema/esquema.h"
#include "formulario/declaracion/logica/calculos/cascada.h"
#include "formulario/declaracion/logica/calculos/impuesto.h"
#include "formulario/declaracion/logica/carga_casillas.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/copias_carga.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/declaracion/logica/reglas_respuestas.h"
#include "formulario/declaracion/logica/respuestas.h"
#include "formulario/declaracion/logica/sin_ventana.h"
#include "formulario/declaracion/logica/tests/filas_guardadas.h"
#include "formulario/declaracion/logica/tests/grabacion_sin_ventana.h"
#include "pruebas/suite_instalada.h"

using namespace declaracion;

namespace {

const QString kRuc = QStringLiteral("20100047218");
const QString kRazon = QStringLiteral("COMERCIAL ANDINA DEL SUR S.A.");
const QString kPeriodo = QStringLiteral("2018");
const QString kFormulario = QStringLiteral("0KZO");

using Filas = std::vector<std::pair<QString, QString>>;

// A recorded case: the boxes typed, the cascade's steps the keys ran, the
// box rows before and after the form's save, the other stored tables' rows
// after it.
struct Registro {
    Filas teclas, antes, despues;
    QStringList pasos;
    std::map<QString, QStringList> tablas;
    // the other stored tables' rows before the save, by column
    std::vector<std::pair<QString, QVariantMap>> previas;
};
Registro Lee(const char* caso) {
    QFile f(QStringLiteral(KOLPA_FILAS_GRABACION "/%1.txt").arg(QString::fromLatin1(caso)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caso;
    Registro r;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split('\n')) {
        if (linea.isEmpty() || linea.startsWith('#')) continue;
        const QStringList c = linea.split('\t');
        if (c[0] == "paso") {
            r.pasos << c.value(1);
            continue;
        }
        if (c[0] == "fila") {
            r.tablas[c.value(1)] << c.value(2);
            continue;
        }
        if (c[0] == "previa") {
            QVariantMap v;
            for (qsizetype i = 2; i < c.size(); ++i)
                v[c[i].section('=', 0, 0)] = c[i].section('=', 1);
            r.previas.emplace_back(c.value(1), v);
            continue;
        }
        Filas& destino = c[0] == "tecla" ? r.teclas : c[0] == "antes" ? r.antes : r.despues;
        destino.emplace_back(c.value(1), c.value(2));
    }
    return r;
}

// The stored tables' rows, a line each.
std::string Texto(const std::map<QString, QStringList>& tablas) {
    QStringList l;
    for (const auto& [tabla, filas] : tablas)
        for (const QString& f : filas) l << tabla + '\t' + f;
    return l.join('\n').toStdString();
}

// The box model's change reaction, set after the load and before the keys:
// the cascade over the loaded answers, as the form runs it on a box's
// change. The stored rows are those of a declaration the form saved as
// reopened: the load's own reactions would give them again.
struct Motor {
    ModeloRespuestas respuestas;
    OrigenSinVentana origen;
    SinVentana persona;
    calculo::Memoria memoria;
    QString totalSaldo, tasa;
    bool perdidaCargada[16] = {};
    QStringList pasos;
    calculo::Cascada cascada{memoria, {totalSaldo, perdidaCargada}, tasa, &pasos};

    Motor(datos::Base& base, const ClaveCasillas& clave, RespuestasFilas& r,
          const CargaCasillas& carga)
        : origen(base, clave, r) {
        LlenaRespuestas(respuestas, carga, kRazon);
    }
    void Conecta(Casillas& cas) {
        // the boxes the loaded answers open, as the load's reactions open them
        AplicaReglasDeCarga(cas, respuestas);
        cas.Change = [this, &cas](int n) {
            calculo::CambiaCasilla({cas, respuestas, persona, origen}, cascada, n);
        };
    }
};

struct Caso {
    const char* nombre;
    std::vector<std::pair<int, const char*>> teclas;  // typed through the model
    // boxes the form's opening works out that the stored rows lack (the
    // save cleared them as their tab was off): the window-free load runs no
    // opening, so they are set before the keys
    std::vector<std::pair<int, const char*>> alAbrir = {};
    // the mining concessions' tax total, which the opening writes into the
    // mining page's total box and the answers model follows from that
    // widget
    const char* impuestoMineria = nullptr;
};
const std::vector<Caso> kCasos = {
    {"PrimerPlanSinMontos", {}},
    {"PrimerPlanConMontos", {}},
    {"SegundoPlanConMontos", {}},
    {"RectificaRenta", {}},
    {"TecleaSinCascada", {{224, "87654321"}}},
    {"TecleaResultados", {{462, "50000"}, {481, "900"}}},
    {"TecleaBalance", {{305, "9000"}, {306, "400"}}},
    {"TecleaSegundoPlan", {{359, "7000"}, {462, "300"}}},
    // Mining (under a stability agreement): its "Si" switches off the
    // income tax's part, the opening works boxes 100-107 out again and
    // shows the concession's tax, which the debt (504) takes.
    {.nombre = "Mineria",
     .teclas = {{481, "900"}, {134, "500"}},
     .alAbrir = {{100, "0"}, {101, "(0)"}, {106, "0"}, {107, "(0)"}},
     .impuestoMineria = "2,950"},
    {"Amazonia", {{481, "900"}}},
    // The ITF alone: the ticked ITF with the income tax unticked switches
    // off the income tax's parts, whose sections the save then clears.
    {.nombre = "RectificaITF", .teclas = {{155, "1000000"}, {156, "200000"}}},
    // The exoneration's "Si" closes the Amazon page, the agreement's "No"
    // that comes back after it opens it: the region's answers are saved.
    {"ExoneradaAmazonia", {}},
    // A declaration the quick validation passes, stored consistent.
    {"Valida", {}},
};

class FilasGrabacion : public pruebas::SuiteInstalada, public ::testing::WithParamInterface<Caso> {
protected:
    // every table of the declaration, stored and working, as the form's
    // test begins (the chart of accounts is the suite's)
    QStringList aVaciar() const override {
        QStringList l{"DET", "CAB", "ACTA"};
        for (const esquema::Tabla* t : esquema::tablasFormulario())
            if (t->nombre.compare(QLatin1String("FKYABALCUEN"), Qt::CaseInsensitive) != 0)
                l << t->nombre;
        return l;
    }

    Filas det() const {
        Filas f;
        for (const auto& r : db().abre(
                 "SELECT casilla, i_valor FROM DET WHERE doc_id_d = ? ORDER BY casilla", {kRuc}))
            f.emplace_back(r.texto(0), r.texto(1));
        return f;
    }
};

TEST_P(FilasGrabacion, LasFilasSonLasDeLaGrabacionDelFormulario) {
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    const Caso& caso = GetParam();
    const Registro reg = Lee(caso.nombre);
    Filas teclas;
    for (const auto& [n, t] : caso.teclas) teclas.emplace_back(QString::number(n), t);
    ASSERT_EQ(teclas, reg.teclas) << "the recording typed other boxes";
    ASSERT_FALSE(reg.antes.empty());
    fila("CAB", {{"doc_id_d", kRuc}, {"estado", 0}, {"rectifica", "0"}});
    for (const auto& [c, v] : reg.antes)
        fila("DET", {{"doc_id_d", kRuc}, {"casilla", c}, {"i_valor", v}});
    // the other stored rows, and their copies into the working tables as the
    // opening makes them
    QStringList copiadas;
    for (const auto& [tabla, v] : reg.previas) {
        fila(tabla, v);
        if (!copiadas.contains(tabla)) copiadas << tabla;
    }
    for (const QString& tabla : copiadas)
        esquema::Copiador(esquema::ContextoDeclaracion::Para(db(), kRuc, kPeriodo, kFormulario))
            .copia(DescripcionCarga(tabla, false), esquema::Sentido::Carga);

    // the load
    Casillas cas;
    CargaCasillas carga;
    const ClaveCasillas clave{kRuc, kPeriodo, kFormulario, false, {}};
    ASSERT_TRUE(LeeCasillasGuardadas(db(), clave, cas, {}, &carga));
    RespuestasFilas r = RespuestasDeCarga(carga, LeePagoGuardado(db(), clave), kRuc, kPeriodo);

    for (const auto& [n, t] : caso.alAbrir) cas.txtValor[n].setText(QString::fromUtf8(t));
    Motor motor(db(), clave, r, carga);
    if (caso.impuestoMineria)
        motor.respuestas.setImpuestoSector(calculo::Sector::Mineria,
                                           QString::fromLatin1(caso.impuestoMineria));
    motor.Conecta(cas);
    // the user's keys: the box takes the focus, its text typed over a key
    // at a time, and loses it
    for (const auto& [n, t] : caso.teclas) {
        cas.txtValor_GotFocus(n);
        const QString texto = QString::fromUtf8(t);
        for (qsizetype i = 1; i <= texto.size(); ++i) cas.txtValor[n].setText(texto.left(i));
        cas.txtValor_LostFocus(n);
    }
    EXPECT_EQ(motor.pasos.join('\n').toStdString(), reg.pasos.join('\n').toStdString())
        << "the cascade ran other steps than the form's";
    // as the form's keys opened no message box
    EXPECT_TRUE(motor.persona.preguntas.empty())
        << motor.persona.preguntas.front().first.toStdString();

    // the save
    prueba::FormularioSinVentana formulario(db(), cas, r, motor.respuestas);
    formulario.controles.calcula113 = [&] {
        calculo::Calcular113({cas, motor.respuestas, motor.persona, motor.origen}, motor.tasa);
    };
    EntradaGrabacion entrada{kRuc, kPeriodo, kFormulario, kRuc, CasillasDeLista()};
    {
        datos::TodoONada op(db());
        GrabaDeclaracion(db(), entrada, cas, formulario);
        op.confirma();
    }
    EXPECT_EQ(Texto(prueba::FilasGuardadas(db(), kRuc)), Texto(reg.tablas))
        << "the other stored tables differ";

    // Every row as the form's save left it (the coefficient 686 too, which
    // the form's opening works out again and this load shows as stored).
    std::map<QString, QString> esperadas(reg.despues.begin(), reg.despues.end());
    std::map<QString, QString> dadas;
    for (const auto& [c, v] : det()) dadas[c] = v;
    QStringList difieren;
    for (const auto& [c, v] : dadas)
        if (const auto it = esperadas.find(c); it == esperadas.end() || it->second != v)
            difieren << c + ": " + v + " (form: " + (it == esperadas.end() ? "none" : it->second) +
                            ")";
    for (const auto& [c, v] : esperadas)
        if (!dadas.count(c)) difieren << c + ": none (form: " + v + ")";
    EXPECT_TRUE(difieren.isEmpty()) << difieren.join('\n').toStdString();
}

// The "specify" texts beside the benefit, exoneration and non-taxable
// questions come back as stored: they are no amounts to round.
class TextosGuardados : public pruebas::SuiteInstalada {
protected:
    QStringList aVaciar() const override { return {"DET", "CAB"}; }
};
TEST_F(TextosGuardados, VuelvenComoSeGuardaron) {
    fila("CAB", {{"doc_id_d", kRuc}, {"estado", 0}, {"rectifica", "0"}});
    const std::pair<int, const char*> textos[] = {{201, "1.5"}, {216, "0123"}, {222, "12345"}};
    for (const auto& [n, v] : textos)
        fila("DET", {{"doc_id_d", kRuc}, {"casilla", QString::number(n)}, {"i_valor", v}});
    Casillas cas;
    CargaCasillas carga;
    const ClaveCasillas clave{kRuc, kPeriodo, kFormulario, false, {}};
    ASSERT_TRUE(LeeCasillasGuardadas(db(), clave, cas, {}, &carga));
    for (const auto& [n, v] : textos)
        EXPECT_EQ(cas.txtValor[n].Text(), QString::fromLatin1(v)) << n;
}

INSTANTIATE_TEST_SUITE_P(Casos, FilasGrabacion, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
