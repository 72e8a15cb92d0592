// The section questions, every one driven from the form's own table: while
// loading, without rows, with rows refused and accepted, and with a delete
// that fails; and the further effects of vehicles, donations, reorganisation
// and research.
#include <gtest/gtest.h>

#include <memory>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/comunes.h"

using namespace declaracion;
using prueba::kRuc;

namespace {

const QString kOtro = QStringLiteral("20999999999");

// A row the section's "No" deletes, and one beside it that must stay.
std::pair<QVariantMap, QVariantMap> Filas(const FrmKXI::FilasBorrado& f) {
    const QString t = QString::fromLatin1(f.tabla);
    if (t == "TMPFKXUOPERFIN") {
        const int n = f.condicion.right(1).toInt();
        return {{{"ind_tipo_oper", n}}, {{"ind_tipo_oper", 3 - n}}};
    }
    if (t == "TMPFKZEDET") return {{{"casilla", "705"}}, {{"casilla", "717"}}};
    if (t == "TMPFKYUDETBAS")
        return {{{"cas_adi", "706"}, {"cas_det", "716"}, {"tipo", "V"}},
                {{"cas_adi", "706"}, {"cas_det", "715"}, {"tipo", "V"}}};
    if (t == "TMPFKXUREOEMP") return {{{"casilla", "278"}}, {{"casilla", "279"}}};
    if (t == "TMPFKZIDONAC") return {{}, {}};  // the whole table goes
    // research projects: on the second page only, still counted and deleted
    if (t == "TMPFKZEGASINV") return {{{"ind_beneficio", 2}}, {{"DOC_ID_D", kOtro}}};
    return {{}, {{"DOC_ID_D", kOtro}}};
}

struct Secciones : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    void SetUp() override {
        estado::ArchivoBase = suite.base().ruta();
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        form.setWindowTitle(QStringLiteral("Declaración"));
    }
    void TearDown() override { controles::InstalaProveedorBase(nullptr); }
    datos::Base& db() { return suite.base(); }

    int cuenta(const QString& sql) { return db().escalar(sql).toInt(); }
    // Rows in the section's tables, whoever they belong to.
    int filas(const FrmKXI::MiembroSeccion& m) {
        int n = 0;
        for (const auto& f : form.BorradoDeSeccion(m.familia).filas)
            n += cuenta(QString("SELECT COUNT(*) FROM %1").arg(f.tabla));
        return n;
    }
    // One row to delete and one to keep in each table; the kept count.
    int siembra(const FrmKXI::MiembroSeccion& m) {
        int quedan = 0;
        for (const auto& f : form.BorradoDeSeccion(m.familia).filas) {
            db().ejecuta(QString("DELETE FROM %1").arg(f.tabla));
            const auto [suya, otra] = Filas(f);
            fila(f.tabla, suya);
            if (QLatin1String(f.tabla) != QLatin1String("TMPFKZIDONAC")) {
                fila(f.tabla, otra);
                ++quedan;
            }
        }
        return quedan;
    }
    void enlaza(const FrmKXI::MiembroSeccion& m) {
        for (const auto& i : m.interruptores) {
            QString sql = QString("SELECT * FROM %1").arg(m.filas[0].tabla);
            if (QLatin1String(i.datos) == "dtaDirecto") sql += " WHERE ind_beneficio = 1";
            if (QLatin1String(i.datos) == "dtaIndirecto") sql += " WHERE ind_beneficio = 2";
            if (!m.filas[0].condicion.isEmpty() && m.filas[0].porClave)
                sql += " WHERE " + m.filas[0].condicion;
            comunes::RefrescaData(*form.Datos(i.datos), sql,
                                  *form.Control<controles::GrillaDatos>(i.grilla));
        }
    }
    // The section's buttons (and switched grids) are on; the grids show
    // what their record sources hold now.
    void encendida(const FrmKXI::MiembroSeccion& m, bool on, const char* caso) {
        SCOPED_TRACE(caso);
        for (const auto& i : m.interruptores) {
            for (int e = 0; e <= i.hasta; ++e)
                EXPECT_EQ(controles::HabilitadoPropio(form.Botones(i.botones)->elemento(e)), on)
                    << i.botones << "(" << e << ")";
            const bool grilla = controles::HabilitadoPropio(form.Control(i.grilla));
            EXPECT_EQ(grilla, i.cambiaGrilla ? on : true) << i.grilla;
            const controles::ControlDatos* dc = form.Datos(i.datos);
            if (!dc->RecordSource().isEmpty()) {
                EXPECT_EQ(dc->RecordCount(),
                          cuenta("SELECT COUNT(*) FROM (" + dc->RecordSource() + ")"))
                    << i.datos;
            }
        }
    }
};

TEST_F(Secciones, CadaPreguntaDesdeLaTabla) {
    for (const FrmKXI::MiembroSeccion& m : FrmKXI::Secciones()) {
        SCOPED_TRACE(m.familia);
        const QString pregunta = QString::fromUtf8(m.pregunta);
        const int quedan = siembra(m);
        const int sembradas = filas(m);
        auto* familia = form.Opciones(m.familia);

        // loading, before the record sources: nothing asked or deleted
        form.Cargando = true;
        elige(m.familia, 1);
        elige(m.familia, 0);
        form.Cargando = false;
        EXPECT_TRUE(esc.textos().isEmpty());
        EXPECT_EQ(filas(m), sembradas);
        enlaza(m);

        // rows and a refusal: "Si" again, rows kept, the section on
        elige(m.familia, 1);
        form.Modificado = false;
        esc.responde(mensajes::vbNo);
        elige(m.familia, 0);
        EXPECT_EQ(esc.textos(), QStringList{pregunta});
        ASSERT_FALSE(esc.cajas().empty());
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbYesNo + mensajes::vbQuestion);
        EXPECT_EQ(familia->Seleccionado(), 1);
        EXPECT_EQ(filas(m), sembradas);
        EXPECT_EQ(form.Modificado, m.modifica);
        encendida(m, true, "refused");

        // a delete that fails: all rolled back, one message, "Si" again
        esc.limpia();
        const QString tabla = QString::fromLatin1(m.filas.back().tabla);
        db().ejecuta("CREATE TRIGGER falla BEFORE DELETE ON " + tabla +
                     " BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
        esc.responde(mensajes::vbYes);
        elige(m.familia, 0);
        db().ejecuta("DROP TRIGGER falla");
        EXPECT_EQ(esc.textos().size(), 2) << esc.textos().join(" | ").toStdString();
        if (esc.cajas().size() == 2) {
            EXPECT_EQ(esc.cajas()[1].titulo, "Error al Ejecutar Sentencia SQL");
        }
        EXPECT_EQ(familia->Seleccionado(), 1);
        EXPECT_EQ(filas(m), sembradas);
        encendida(m, true, "failed");

        // rows and a Yes: only the section's rows of the declaration go
        esc.limpia();
        esc.responde(mensajes::vbYes);
        elige(m.familia, 0);
        EXPECT_EQ(esc.textos(), QStringList{pregunta});
        EXPECT_EQ(familia->Seleccionado(), 0);
        EXPECT_EQ(filas(m), quedan);
        encendida(m, false, "accepted");

        // no rows: nothing asked, the section off
        esc.limpia();
        elige(m.familia, 1);
        encendida(m, true, "on again");
        elige(m.familia, 0);
        EXPECT_TRUE(esc.textos().isEmpty());
        encendida(m, false, "no rows");
        esc.limpia();
    }
}

TEST_F(Secciones, EfectosDeVehiculosDonacionesReorganizacionEInvestigacion) {
    // vehicles "No" with no vehicle rows still empties its boxes
    for (const auto* m : {FrmKXI::BuscaSeccion("optAutos")}) enlaza(*m);
    elige("optAutos", 1);
    EXPECT_TRUE(form.txtValor[876].Enabled());
    EXPECT_EQ(form.txtValor[876].BackColor(), texto::vbCyan);
    for (int n : {876, 877, 701, 702, 703, 704}) pon(n, "5");
    fila("TMPFKZEDET", {{"casilla", "716"}});
    esc.responde(mensajes::vbYes);
    elige("optAutos", 0);
    EXPECT_EQ(esc.textos().size(), 1);  // the box rows alone ask too
    for (int n : {876, 877, 701, 702, 703, 704}) EXPECT_EQ(t(n), "") << n;
    EXPECT_FALSE(form.txtValor[877].Enabled());
    EXPECT_EQ(form.txtValor[877].BackColor(), texto::vbScrollBars);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TMPFKZEDET"), 0);

    // a failed delete of the box rows gives the boxes their texts back
    elige("optAutos", 1);
    for (int n : {876, 701}) pon(n, "5");
    fila("TMPFKZEDET", {{"casilla", "705"}});
    db().ejecuta(
        "CREATE TRIGGER falla BEFORE DELETE ON TMPFKZEDET BEGIN SELECT RAISE(ABORT, 'x'); END");
    esc.responde(mensajes::vbYes);
    elige("optAutos", 0);
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_EQ(form.Opciones("optAutos")->Seleccionado(), 1);
    EXPECT_EQ(t(876), "5");
    EXPECT_EQ(t(701), "5");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TMPFKZEDET"), 1);
    esc.limpia();

    // donations and reorganisation close their inputs even while loading
    form.Modificado = false;
    form.Cargando = true;
    elige("OptDonaciones", 1);
    EXPECT_TRUE(form.txtValor[227].Enabled());
    elige("OptReorganizacion", 1);
    auto* fecha = form.Control<controles::FechaMascara>("mkeFechaReorganiza");
    auto* tipo = form.Control<controles::ListaDesplegable>("cboTipoReorganizacion");
    EXPECT_TRUE(controles::HabilitadoPropio(fecha));
    fecha->setText("01/02/2018");
    elige("OptDonaciones", 0);
    elige("OptReorganizacion", 0);
    // the load's end takes what it left as the stored state
    EXPECT_FALSE(form.Modificado);
    form.Cargando = false;
    EXPECT_FALSE(form.txtValor[227].Enabled());
    EXPECT_FALSE(form.txtValor[278].Enabled());
    EXPECT_EQ(fecha->Text(), "__/__/____");
    EXPECT_EQ(tipo->ListIndex(), -1);
    EXPECT_FALSE(controles::HabilitadoPropio(tipo));

    // research: the container follows the answer, also while loading
    form.Cargando = true;
    elige("Opttecno", 1);
    EXPECT_TRUE(controles::HabilitadoPropio(form.sTabInvestigacion));
    elige("Opttecno", 0);
    EXPECT_FALSE(controles::HabilitadoPropio(form.sTabInvestigacion));
    EXPECT_TRUE(esc.textos().isEmpty());
}

TEST_F(Secciones, AbrirUnaDeclaracionConRespuestasNoNoBorraNiPregunta) {
    utilitario::Utilitario util;
    estado::objUtilitario = &util;
    fila("CAB", {});
    for (const char* c : {"819", "823", "874", "895"})
        fila("DET", {{"casilla", c}, {"i_valor", "0"}});
    fila("FKZIDONAC", {});
    fila("FKXUREOEMP", {{"casilla", "278"}});
    fila("FKXEMERMAS", {});
    fila("FKZEvehic", {});
    auto f = std::make_unique<FrmKXI>();
    f->Contexto.ModoApertura = 1;
    f->Contexto.RucDeclarante = kRuc;
    f->Contexto.RazonSocial = "EMPRESA SAC";
    ASSERT_TRUE(f->Carga());
    for (const QString& texto : esc.textos())
        EXPECT_FALSE(texto.startsWith("Usted tiene registrado")) << texto.toStdString();
    for (const char* t : {"TMPFKZIDONAC", "TMPFKXUREOEMP", "TMPFKXEMERMAS", "TMPFKZEvehic"})
        EXPECT_EQ(cuenta(QString("SELECT COUNT(*) FROM %1").arg(t)), 1) << t;
    EXPECT_EQ(f->Opciones("OptMermas")->Seleccionado(), 0);
    f.reset();
    estado::objUtilitario = nullptr;
}

}  // namespace
