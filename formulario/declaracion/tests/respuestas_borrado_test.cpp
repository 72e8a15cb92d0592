// Answers that delete working rows: counted and asked first, run in one
// all-or-nothing operation, the previous answer back on a refusal or a
// failure, nothing asked or deleted while loading or re-applying.
#include <gtest/gtest.h>

#include "comun/datos/datos.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/comunes.h"

using namespace declaracion;
using prueba::kRuc;
using Fin = FrmKXI::FinBorrado;

namespace {

const QString kMermas = QStringLiteral("¿Borra mermas?");
const QString kDesmedros = QStringLiteral("¿Borra desmedros?");

struct Borrado : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    int rechazos = 0, fallos = 0;
    bool suprimidoAlVolver = false;

    void SetUp() override {
        estado::ArchivoBase = suite.base().ruta();
        form.setWindowTitle(QStringLiteral("Declaración"));
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        // two rows of the declaration in each table, one of another taxpayer
        for (int n = 1; n <= 2; ++n) {
            fila("TMPFKXEMERMAS", {{"num_inf_tecnico", QString("M%1").arg(n)}});
            fila("TMPFKXEDESMEDROS", {{"num_documento", QString("D%1").arg(n)}});
        }
        fila("TMPFKXEMERMAS", {{"DOC_ID_D", "20999999999"}});
        comunes::RefrescaData(*form.Datos("dtaMermas"), "SELECT * FROM TMPFKXEMERMAS",
                              *form.Control<controles::GrillaDatos>("grdMermas"));
    }
    void TearDown() override { controles::InstalaProveedorBase(nullptr); }

    int filas(const char* tabla, const QString& ruc = kRuc) {
        return suite.base()
            .escalar(QString("SELECT COUNT(*) FROM %1 WHERE DOC_ID_D = ?").arg(tabla), {ruc})
            .toInt();
    }
    std::vector<FrmKXI::SeccionBorrado> secciones() {
        return {{kMermas, {{"TMPFKXEMERMAS"}}, {{"dtaMermas", "grdMermas"}}},
                {kDesmedros, {{"TMPFKXEDESMEDROS"}}}};
    }
    // The answer: deletes both sections, as a reaction does step by step.
    Fin responde(std::vector<FrmKXI::SeccionBorrado> s, std::function<void()> extra = {}) {
        auto vuelve = [this](int& cuenta) {
            return [this, &cuenta] {
                ++cuenta;
                suprimidoAlVolver = form.BorradoSuprimido();
            };
        };
        return form.RespuestaConBorrado(
            s,
            [&] {
                for (const auto& sec : s)
                    for (const auto& f : sec.filas) form.BorraFilas(f);
                if (extra) extra();
            },
            vuelve(rechazos), vuelve(fallos));
    }
};

TEST_F(Borrado, PreguntaPorSeccionConFilasYBorraSoloLaDeclaracion) {
    // a section without rows asks nothing
    suite.base().ejecuta("DELETE FROM TMPFKXEDESMEDROS");
    esc.responde(mensajes::vbYes);
    EXPECT_EQ(responde(secciones()), Fin::Hecho);
    ASSERT_EQ(esc.textos(), QStringList{kMermas});
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbYesNo + mensajes::vbQuestion);
    EXPECT_EQ(esc.cajas()[0].titulo, form.windowTitle());
    EXPECT_EQ(filas("TMPFKXEMERMAS"), 0);
    EXPECT_EQ(filas("TMPFKXEMERMAS", "20999999999"), 1);
    // the grid was read again after the commit
    EXPECT_EQ(form.Datos("dtaMermas")->RecordCount(), 1);
    EXPECT_EQ(rechazos + fallos, 0);
}

TEST_F(Borrado, UnNoEnCualquierPreguntaNoBorraNada) {
    struct Caso {
        std::vector<mensajes::Respuesta> respuestas;
        QStringList preguntas;
    };
    for (const Caso& c : {Caso{{mensajes::vbNo}, {kMermas}},
                          Caso{{mensajes::vbYes, mensajes::vbNo}, {kMermas, kDesmedros}}}) {
        esc.limpia();
        rechazos = 0;
        for (auto r : c.respuestas) esc.responde(r);
        EXPECT_EQ(responde(secciones()), Fin::Rechazado);
        EXPECT_EQ(esc.textos(), c.preguntas);
        EXPECT_EQ(filas("TMPFKXEMERMAS"), 2);
        EXPECT_EQ(filas("TMPFKXEDESMEDROS"), 2);
        EXPECT_EQ(rechazos, 1);
        EXPECT_TRUE(suprimidoAlVolver);  // the previous answer deletes nothing
    }
}

TEST_F(Borrado, UnaSentenciaQueFallaDeshaceTodoYVuelveALaRespuestaAnterior) {
    suite.base().ejecuta(
        "CREATE TRIGGER no_borra BEFORE DELETE ON TMPFKXEDESMEDROS "
        "BEGIN SELECT RAISE(ABORT, 'protegida'); END");
    esc.responde(mensajes::vbYes);
    esc.responde(mensajes::vbYes);
    // a further deletion after the failure is skipped: one message only
    const FrmKXI::FilasBorrado otra{"TMPFKXEMERMAS", "DOC_ID_D = ?", {"20999999999"}, false};
    EXPECT_EQ(responde(secciones(), [&] { form.BorraFilas(otra); }), Fin::Fallido);
    EXPECT_EQ(filas("TMPFKXEMERMAS"), 2);  // the first section's rows are back
    EXPECT_EQ(filas("TMPFKXEMERMAS", "20999999999"), 1);
    EXPECT_EQ(filas("TMPFKXEDESMEDROS"), 2);
    ASSERT_EQ(esc.cajas().size(), 3u);
    EXPECT_EQ(esc.cajas()[2].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(fallos, 1);
    EXPECT_TRUE(suprimidoAlVolver);
    EXPECT_EQ(form.Datos("dtaMermas")->RecordCount(), 3);
}

TEST_F(Borrado, CargandoReaplicandoOAnidadaNoPregunta) {
    // loading: the steps run, nothing is deleted or asked
    form.Cargando = true;
    EXPECT_EQ(responde(secciones()), Fin::Hecho);
    form.Cargando = false;
    form.Reaplica([&] { EXPECT_EQ(responde(secciones()), Fin::Hecho); });
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(filas("TMPFKXEMERMAS"), 2);
    EXPECT_EQ(filas("TMPFKXEDESMEDROS"), 2);

    // an answer run by another: the outer one asked for both, and both go
    // in its one run
    esc.responde(mensajes::vbYes);
    esc.responde(mensajes::vbYes);
    const auto s = secciones();
    EXPECT_EQ(form.RespuestaConBorrado(
                  s, [&] { responde({s[1]}, [&] { form.BorraFilas(s[0].filas[0]); }); }, {}, {}),
              Fin::Hecho);
    EXPECT_EQ(esc.textos(), (QStringList{kMermas, kDesmedros}));
    EXPECT_EQ(filas("TMPFKXEMERMAS"), 0);
    EXPECT_EQ(filas("TMPFKXEDESMEDROS"), 0);
}

TEST_F(Borrado, FilasSinClavePorSuCondicion) {
    for (const char* tipo : {"7", "9", "4"})
        fila("TMPACTA", {{"TIPO_ASIST", tipo}, {"per_pag", "201801"}});
    const FrmKXI::FilasBorrado itan{"TMPACTA", "TIPO_ASIST='7' or TIPO_ASIST='9'", {}, false};
    EXPECT_EQ(form.CuentaFilas(itan), 2);
    EXPECT_TRUE(form.BorraFilas(itan));
    EXPECT_EQ(suite.base().escalar("SELECT COUNT(*) FROM TMPACTA").toInt(), 1);
}

}  // namespace
