// The statements of the validation, of sendcheck and of the printout's report
// job, recorded while each runs on a declaration with rows in every register,
// and their query plans against the installed schema: none reads a whole
// register, none reads a register once per row through half its key.
#include "pruebas/planes.h"

#include <gtest/gtest.h>

#include <QDir>

#include "Balanceo/verificacion.h"
#include "comun/envio/programa.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/contexto.h"
#include "comun/esquema/esquema.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "formulario/declaracion/logica/validacion_consultas.h"
#include "pruebas/llenado.h"
#include "pruebas/suite_instalada.h"

namespace {

using namespace declaracion::validacion;

const QString kRuc = QStringLiteral("20100000001");

// Statements allowed although their plan says otherwise, each with its reason.
const std::map<QString, QString> kExcepciones = {
    // Read once for box 539 and once for 731: every correlative's rows on
    // purpose, a month's first row wins.
    {"SELECT * FROM \"FKYUDETBAS\" WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND "
     "FORMULARIO = ? AND cas_adi = ? AND cas_det = ? ORDER BY \"tip_doc_d\", \"doc_id_d\", "
     "\"Periodo\", \"formulario\", \"semana\", \"cas_adi\", \"cas_det\", \"mes_base\"",
     "dos lecturas por reporte"},
    // The working table holds the open declaration alone; counted once a run.
    {"SELECT COUNT(*) FROM TMPFKYIMINERIA WHERE nro_anexo = 0", "una cuenta por corrida"},
    {"SELECT COUNT(*) FROM TMPFKYIMINERIA WHERE nro_anexo <> 0", "una cuenta por corrida"},
};

class Planes : public pruebas::SuiteInstalada {
protected:
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        datos::Base& base = db();
        // Three rows of every register of the declaration, stored and working.
        for (const esquema::Tabla* t : esquema::tablasFormulario()) {
            if (!t->columna(QStringLiteral("doc_id_d"))) continue;
            QStringList nombres{t->nombre};
            if (const esquema::Tabla* w = esquema::trabajoDe(t->nombre)) nombres << w->nombre;
            for (const QString& n : nombres) {
                try {
                    pruebas::Llena(base, n, 3,
                                   esquema::ClaveDeclaracion{kRuc, "2018", "0KZO", ""}.fila());
                } catch (const std::runtime_error&) {
                    // A table keyed by the declaration alone holds its one row.
                }
            }
        }
    }
    static datos::Base& base() { return db(); }
    static esquema::ContextoDeclaracion contexto() {
        return esquema::ContextoDeclaracion::Para(base(), kRuc, "2018", "0KZO");
    }
    static void SinFallas(const pruebas::Sentencias& grabadas, size_t minimo) {
        const auto lista = grabadas.lista();
        EXPECT_GE(lista.size(), minimo) << "no se grabaron las sentencias";
        const QStringList fallas = pruebas::FallasDePlan(base(), lista, kExcepciones);
        EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
    }
};

// The rules read the database only through these queries.
TEST_F(Planes, ConsultasDeLasReglas) {
    const auto ctx = contexto();
    pruebas::Sentencias grabadas(base());
    EXPECT_EQ(ContratosSinCien(ctx).size(), 3);
    for (const char* tipo : {"1", "2"}) CuentaMineras(base(), tipo);
    for (const char* tabla : {"TMPFKZEDET", "DET"}) {
        ImporteCasilla(ctx, tabla, "1");
        ExisteCasilla(ctx, tabla, "1");
    }
    ContraparteBajo(ctx, {"1", "2"}, 1e9);
    SumaParticipacion(ctx);
    SumaParticipacion(ctx, "05");
    SinFallas(grabadas, 8);
}

TEST_F(Planes, Sendcheck) {
    QDir dir(suite().carpeta());
    envio::Salida reporte;
    ASSERT_TRUE(reporte.abre(dir.filePath("planes.ERR")));
    pruebas::Sentencias grabadas(base());
    balanceo::VerificaConsistencia(contexto(), reporte);
    reporte.cierra();
    SinFallas(grabadas, 20);
}

TEST_F(Planes, ReporteConAnexos) {
    impresion::RucReporte = kRuc;
    impresion::ModoReporte = 2;
    impresion::ConAnexos = true;
    mensajes::GrabadoraInstalada grabadora;
    const QString rpt = suite().reportes();
    impresion_declaracion::Programa p{base(), false, "2018", "0KZO", rpt, "00000001.PRN"};
    pruebas::Sentencias grabadas(base());
    EXPECT_TRUE(impresion_declaracion::ImprimeReporte(p));
    SinFallas(grabadas, 20);
}

}  // namespace
