// The box rows the form's save writes, recorded through the user's driver
// for the window-free test of the load and the save's rows
// (logica/tests/filas_grabacion_test.cpp): per case, a declaration stored
// by the form, reopened, typed into (or not) and saved again; the cascade's
// steps the keys ran, the DET rows before and after that save, the rows of
// the other stored tables but the header before it ("previa", with their
// columns' names, for the window-free test to begin from) and the rows of
// every other stored table after it. The recording in the tree is
// compared with what the form writes now; KOLPA_GRABA_FILAS=1 writes it anew.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <QVariantMap>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "formulario/declaracion/logica/tests/filas_guardadas.h"
#include "formulario/declaracion/tests/usuario_forma.h"

using namespace declaracion;

namespace {

using Filas = std::vector<std::pair<QString, QString>>;

struct Caso {
    const char* nombre;
    const char* plan;       // box 870
    const char* rectifica;  // box 871: "0", "10" the income tax alone, "01" the ITF alone
    Filas semilla;          // further stored rows to begin with
    Filas antes;            // typed before the first save
    Filas teclas;           // typed into the reopened declaration
    const char* itf = "0";  // box 878: the ITF balance to regularise
    // rows of other stored tables to begin with
    std::vector<std::pair<QString, QVariantMap>> tablas = {};
};

// The untouched cases and a typed box that runs nothing come first; then
// boxes of the income statement and the balance sheet, whose change runs
// the form's cascade.
const std::vector<Caso>& Casos() {
    static const std::vector<Caso> c = {
        {"PrimerPlanSinMontos", "1", "0", {}, {}, {}},
        {"PrimerPlanConMontos", "1", "0", {}, {{"305", "2500"}, {"481", "123"}}, {}},
        {"SegundoPlanConMontos", "2", "0", {}, {{"481", "123"}, {"359", "5000"}}, {}},
        {"RectificaRenta", "1", "10", {}, {{"462", "70000"}}, {}},
        {"TecleaSinCascada",
         "1",
         "0",
         {{"804", "1"}, {"224", "12345678"}},
         {},
         {{"224", "87654321"}}},
        {"TecleaResultados", "1", "0", {}, {{"481", "123"}}, {{"462", "50000"}, {"481", "900"}}},
        {"TecleaBalance", "1", "0", {}, {{"305", "2500"}}, {{"305", "9000"}, {"306", "400"}}},
        {"TecleaSegundoPlan", "2", "0", {}, {{"481", "123"}}, {{"359", "7000"}, {"462", "300"}}},
        // Answers that open or close sections: a mining company under a
        // stability agreement, one in the Amazon region, and a rectification
        // of the ITF alone.
        {"Mineria",
         "1",
         "0",
         // the mining question is open under a stability agreement only;
         // the carry-forward system A
         {{"804", "1"}, {"224", "12345678"}, {"822", "1"}, {"444", "0"}},
         {{"228", "1"}, {"238", "0"}},
         {{"481", "900"}, {"134", "500"}},
         "0",
         // a concession of the mining page with its income tax
         {{"FKYIMINERIA",
           {{"nro_anexo", 1},
            {"nro_concesion", "UEA01"},
            {"des_activ_rel", "EXPLOTACION"},
            {"mto_vtas_netas", "100000"},
            {"mto_rta_neta_im", "10000"},
            {"tasa_imp_renta", "29.5"},
            {"mto_imp_renta", "2950"}}}}},
        {"Amazonia",
         "1",
         "0",
         {{"807", "1"},
          {"802", "0"},
          {"804", "0"},
          {"803", "0"},
          {"217", "0"},
          // the law's "Si": each of the law's and the location's "Si"
          // clears and locks the other question, so the location stays
          // unanswered, as the form leaves it
          {"810", "1"},
          {"860", "1"},
          {"811", "0"},
          {"812", "160101"},
          {"280", "IQUITOS"},
          {"281", "11-0234"},
          {"282", "12"},
          {"283", "C-00012"},
          {"223", "125000"}},
         {},
         {{"481", "900"}}},
        {"RectificaITF",
         "1",
         "01",
         {{"155", "900000"}, {"156", "100000"}},
         {},
         {{"155", "1000000"}, {"156", "200000"}},
         "1"},
        // An exonerated taxpayer in the Amazon region whose agreement "No"
        // comes back after the exoneration: the exoneration's "Si" closes
        // the region's page and unanswers the agreement, whose "No" then
        // opens the page again, so the region's answers are kept.
        {"ExoneradaAmazonia",
         "1",
         "0",
         {{"807", "1"},
          {"803", "1"},
          {"804", "0"},
          {"802", "0"},
          {"810", "1"},
          {"860", "1"},
          {"811", "0"},
          {"812", "160101"},
          {"280", "IQUITOS"},
          {"281", "11-0234"},
          {"282", "12"},
          {"283", "C-00012"}},
         {},
         {}},
        // A declaration the quick validation passes: every complementary
        // question answered "No", the representative and the accountant
        // with their documents, the payment in cash, balanced statements
        // and the one partner of the whole capital; stored consistent.
        {"Valida",
         "1",
         "0",
         {{"874", "0"},     {"873", "0"},        {"875", "0"},  {"218", "0"},
          {"219", "0"},     {"827", "0"},        {"830", "0"},  {"829", "0"},
          {"840", "0"},     {"780", "0"},        {"895", "0"},  {"661", "0"},
          {"225", "01"},    {"226", "10000001"}, {"687", "01"}, {"207", "10000002"},
          {"815", "PEREZ"}, {"814", "JUAN"},     {"599", "E"},  {"180", "0"},
          {"181", "0"}},
         {{"305", "2500"}, {"331", "1000"}, {"344", "1500"}, {"462", "100"}},
         {},
         "0",
         {{"FKXESOCIOS",
           {{"tipo_socio", "01"},
            {"tipo_doc_socio", 6},
            {"nro_doc_socio", "20100000001"},
            {"des_nom_razon", "INVERSIONES ANDINAS SAC"},
            {"cod_pais", "9589"},
            {"porcentaje", "100"}}}}},
    };
    return c;
}

// The recording of a case, in the tree.
QString Archivo(const char* caso) {
    return QStringLiteral(KOLPA_FILAS_GRABACION "/%1.txt").arg(QString::fromLatin1(caso));
}

class FilasForm : public prueba::FormaUsuario, public ::testing::WithParamInterface<Caso> {
protected:
    Filas det() const {
        Filas f;
        for (const auto& r :
             db().abre("SELECT casilla, i_valor FROM DET WHERE doc_id_d = ? ORDER BY casilla",
                       {prueba::kRucDemo}))
            f.emplace_back(r.texto(0), r.texto(1));
        return f;
    }
    void teclea(const Filas& cajas) {
        for (const auto& fila : cajas) {
            // named copies: clang before 16 cannot capture structured bindings
            const auto& caja = fila.first;
            const auto& texto = fila.second;
            // what the box holds selected and typed over
            const auto v = abre([&] {
                EXPECT_TRUE(u->Tecla("txtValor(" + caja + ")", Qt::Key_End)) << caja.toStdString();
                u->TeclaAlFoco(Qt::Key_Home, Qt::ShiftModifier);
                u->EscribeAlFoco(texto);
                u->TeclaAlFoco(Qt::Key_Tab);
            });
            EXPECT_EQ(v.nombre, QString()) << caja.toStdString() << " opened a window";
        }
    }
    void graba() {
        esc.limpia();
        const auto v = abre([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
        EXPECT_EQ(v.nombre, QString()) << "the save opened a window";
    }
};

void Escribe(QTextStream& o, const char* clave, const Filas& filas) {
    for (const auto& [c, v] : filas) o << clave << '\t' << c << '\t' << v << '\n';
}

TEST_P(FilasForm, LaGrabacionEscribeLasFilasRegistradas) {
    const Caso& c = GetParam();
    fila("CAB", {{"doc_id_d", prueba::kRucDemo}, {"estado", 0}, {"rectifica", "0"}});
    for (auto [n, v] :
         {std::pair{"870", c.plan}, {"878", c.itf}, {"871", c.rectifica}, {"213", "1"}})
        fila("DET", {{"doc_id_d", prueba::kRucDemo}, {"casilla", n}, {"i_valor", v}});
    for (const auto& [n, v] : c.semilla)
        fila("DET", {{"doc_id_d", prueba::kRucDemo}, {"casilla", n}, {"i_valor", v}});
    for (auto [tabla, v] : c.tablas) {
        v["doc_id_d"] = prueba::kRucDemo;
        fila(tabla, v);
    }
    guardada();
    pasaIdentificacion();
    teclea(c.antes);
    graba();
    cierra();
    // saved once more as reopened: the boxes the opening works out are
    // stored too, as a declaration the form saved and opened again holds them
    guardada();
    graba();
    cierra();
    const Filas antes = det();
    const auto previas = prueba::FilasDeDetalle(db(), prueba::kRucDemo);
    guardada();
    // the cascade's steps the keys ran
    QStringList pasos;
    form->setRastroPasos(&pasos);
    teclea(c.teclas);
    form->setRastroPasos(nullptr);
    graba();
    cierra();

    QString texto;
    QTextStream o(&texto);
    o << "# The DET rows of the demo taxpayer's declaration before and after the form's\n"
         "# save of the reopened declaration, with the boxes typed in between, and the\n"
         "# rows of the other stored tables after it; written by filas_form_test\n"
         "# (KOLPA_GRABA_FILAS=1), read by filas_grabacion_test.\n";
    Escribe(o, "tecla", c.teclas);
    for (const QString& p : pasos) o << "paso\t" << p << '\n';
    Escribe(o, "antes", antes);
    for (const auto& [tabla, v] : previas) {
        o << "previa\t" << tabla;
        for (auto it = v.begin(); it != v.end(); ++it)
            o << '\t' << it.key() << '=' << it.value().toString();
        o << '\n';
    }
    Escribe(o, "despues", det());
    for (const auto& [tabla, filas] : prueba::FilasGuardadas(db(), prueba::kRucDemo))
        for (const QString& f : filas) o << "fila\t" << tabla << '\t' << f << '\n';
    o.flush();
    QFile f(Archivo(c.nombre));
    if (qEnvironmentVariableIntValue("KOLPA_GRABA_FILAS") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Archivo(c.nombre).toStdString();
    const QStringList registrado = QString::fromUtf8(f.readAll()).split('\n');
    const QStringList ahora = texto.split('\n');
    // line by line, so that a failure names the first row that differs
    for (qsizetype i = 0; i < std::max(registrado.size(), ahora.size()); ++i)
        ASSERT_EQ(ahora.value(i), registrado.value(i)) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Casos, FilasForm, ::testing::ValuesIn(Casos()),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
