// A save killed after its k-th statement, for every k: a child process (this
// test program again) opens the declaration, runs the save and sends itself
// SIGKILL from a statement counter on the connection. Each time every stored
// table must equal its state before the save or after a whole one.
// Beside it, a save whose k-th statement fails, for every k, in this process,
// and one whose n-th write or sync fails (a full disk, an I/O error, a disk
// that stays broken): the stored declaration stays as it was and the save
// says it failed.
// These run the save without its window (grabacion_declaracion.h) on the
// declaration loaded and edited without it; one case runs them through the
// form: a failed statement and a failed write, which the user is told of.
// The k are dealt among cases (every `kPartes`-th to each) and the write
// failures go by kind, so that the cases run side by side (CMakeLists gives
// each shard its CTest entry).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <map>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/copiador.h"
#include "comun/esquema/esquema.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/carga_casillas.h"
#include "formulario/declaracion/logica/copias_carga.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/declaracion/logica/sin_ventana.h"
#include "formulario/declaracion/logica/tests/grabacion_sin_ventana.h"
#include "formulario/shell/estado.h"
#include "pruebas/fallas_operacion.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using namespace declaracion;

namespace {

const QString kRuc = QStringLiteral("20100000001");
const char* const kBase = "GRABACION_CHOQUE_BASE";
const char* const kMuerte = "GRABACION_CHOQUE_K";
const char* const kCuenta = "GRABACION_CHOQUE_CUENTA";

long sentencias = 0;
long muerte = -1;  // statements let run before the kill; -1 none

int Cuenta(unsigned, void*, void*, void*) {
    if (muerte >= 0 && sentencias >= muerte) raise(SIGKILL);
    ++sentencias;
    return 0;
}

// Every stored table of the form and the header, box and assistant rows.
std::map<QString, QStringList> Foto(const QString& ruta) {
    datos::Base base(ruta);
    std::map<QString, QStringList> f;
    for (const esquema::Tabla* t : esquema::tablasFormulario()) {
        if (t->clase != esquema::Clase::Almacenada) continue;
        QStringList filas;
        for (const auto& r : base.abre("SELECT * FROM " + esquema::ident(t->nombre))) {
            QStringList v;
            for (int i = 0; i < r.fila().cuenta(); ++i) v << r.texto(i);
            filas << v.join('|');
        }
        filas.sort();
        f[t->nombre] = filas;
    }
    return f;
}

// The fingerprints of the stored tables: the working ones are the form's.
std::map<QString, QByteArray> FotoAlmacenada(const QString& ruta) {
    std::map<QString, QByteArray> r;
    for (const auto& [t, h] : pruebas::Huellas(ruta))
        if (const esquema::Tabla* d = esquema::busca(t);
            !d || d->clase == esquema::Clase::Almacenada)
            r[t] = h;
    return r;
}

// The program's state on `base`, before the form is made.
void Estado(datos::Base& base, utilitario::Utilitario& util) {
    estado::BaseDatos = &base;
    estado::ArchivoBase = base.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    controles::InstalaProveedorBase([] { return estado::BaseDatos; });
}

// Opens the declaration and edits it, as a user would before saving: boxes,
// options, a trial-balance row and a register row; the form shown as its
// opener shows it.
void AbreYEdita(datos::Base& base, FrmKXI& f) {
    f.Contexto.ModoApertura = 1;
    f.Contexto.RucDeclarante = kRuc;
    f.Contexto.RazonSocial = "EMPRESA SAC";
    ASSERT_TRUE(f.Carga());
    f.Control<controles::CajaTexto>("txtNumRUC")->setText(kRuc);
    f.Control<controles::CajaTexto>("TxtRazon")->setText("EMPRESA SAC");
    (*f.Opciones("OptRectifica"))[0]->setValue(true);
    (*f.Opciones("OptITF"))[0]->setValue(true);
    (*f.Opciones("OptPlan"))[1]->setValue(true);
    f.txtValor[105].setText("(300)");
    f.txtValor[155].setText("40");
    base.ejecuta("UPDATE TMPACTA SET saluti='77'");
    base.ejecuta("UPDATE TMPFKZAALQUILER SET mto_alquiler='999'");
    f.resize(1280, 900);
    f.setWindowModality(Qt::ApplicationModal);
    arnes::Muestra(&f);
}

// The user's click on the form's save button: whether the save ran whole
// (the program's mark of a completed save, which the opening cleared).
bool ClicGrabar(FrmKXI& f) {
    arnes::Usuario u(&f);
    EXPECT_TRUE(u.Clic(QStringLiteral("CmdGrabar")));
    return estado::EstadoGrabacion == 1;
}

// The declaration loaded and edited without its window as AbreYEdita does
// it on the form (the answers, two boxes, an assistant and a register row),
// then saved in one all-or-nothing operation; `arma` runs right before the
// save. True when the save committed.
bool GrabaSinVentana(datos::Base& base, const std::function<void()>& arma) {
    const QString periodo = QStringLiteral("2018"), formulario = QStringLiteral("0KZO");
    // the load's copies of the rows the declaration stores
    esquema::Copiador copia(esquema::ContextoDeclaracion::Para(base, kRuc, periodo, formulario));
    for (const char* t :
         {"ACTA", "FKZAALQUILER", "FKZAEXPORTA", "FKXESOCIOS", "FKZECREDITOS", "FKYUDETBAS"})
        copia.copia(DescripcionCarga(QString::fromLatin1(t), false), esquema::Sentido::Carga);
    Casillas cas;
    CargaCasillas carga;
    const ClaveCasillas clave{kRuc, periodo, formulario, false, {}};
    EXPECT_TRUE(LeeCasillasGuardadas(base, clave, cas, {}, &carga));
    RespuestasFilas r = RespuestasDeCarga(carga, LeePagoGuardado(base, clave), kRuc, periodo);
    ModeloRespuestas modelo;
    LlenaRespuestas(modelo, carga, "EMPRESA SAC");
    modelo.Elige(calculo::Pregunta::Rectifica, 0);
    modelo.Elige(ModeloRespuestas::Familia::Itf, 0);
    modelo.Elige(calculo::Pregunta::Plan, 1);
    cas.txtValor[105].setText("(300)");
    cas.txtValor[155].setText("40");
    base.ejecuta("UPDATE TMPACTA SET saluti='77'");
    base.ejecuta("UPDATE TMPFKZAALQUILER SET mto_alquiler='999'");
    prueba::FormularioSinVentana f(base, cas, r, modelo);
    const EntradaGrabacion e{kRuc, periodo, formulario, kRuc, CasillasDeLista()};
    arma();
    try {
        datos::TodoONada op(base);
        GrabaDeclaracion(base, e, cas, f);
        op.confirma();
        return true;
    } catch (const FalloMostrado&) {
    } catch (const datos::ErrorBase&) {
    }
    return false;
}

// The child: load, edit, save with the counter on.
TEST(GrabacionChoque, Hijo) {
    if (qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP() << "only as the child";
    arnes::Escenario esc;
    datos::Base base(qEnvironmentVariable(kBase));
    EXPECT_TRUE(GrabaSinVentana(base, [&] {
        muerte = qEnvironmentVariable(kMuerte).toLong();
        sqlite3_trace_v2(base.nativo(), SQLITE_TRACE_STMT, Cuenta, nullptr);
    }));
    sqlite3_trace_v2(base.nativo(), 0, nullptr, nullptr);
    QFile c(qEnvironmentVariable(kCuenta));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(QByteArray::number(sentencias));
}

// A stored declaration with rows in every kind of table the save writes.
void Declaracion(datos::Base& db) {
    pruebas::InsertaFila(db, "CAB", {{"estado", 0}, {"rectifica", "0"}});
    pruebas::InsertaFila(db, "DET", {{"casilla", "100"}, {"i_valor", "5"}});
    pruebas::InsertaFila(db, "DET", {{"casilla", "600"}, {"i_valor", "6"}});
    pruebas::InsertaFila(db, "ACTA", {{"per_pag", "201801"}, {"tipo_asist", "4"}});
    pruebas::InsertaFila(db, "FKZAALQUILER", {});
    pruebas::InsertaFila(db, "FKZAEXPORTA", {});
    // registers of the copy-back too
    pruebas::InsertaFila(db, "FKXESOCIOS", {});
    pruebas::InsertaFila(db, "FKZECREDITOS", {{"casilla", "131"}});
    pruebas::InsertaFila(db, "FKYUDETBAS", {{"cas_adi", "103"}, {"tipo", "T"}});
}

// Runs the child on a copy of the template; its exit status and the copy.
struct Corrida {
    bool muerto;
    QString ruta;
};
// A killed child cannot remove its own scratch folder: it makes it inside
// `carpeta`, which goes with the test.
QProcessEnvironment EntornoHijo(const QString& carpeta, const QString& ruta, long k) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kBase, ruta);
    env.insert(kMuerte, QString::number(k));
    env.insert(kCuenta, carpeta + QStringLiteral("/cuenta%1").arg(k));
    env.insert(QStringLiteral("TMPDIR"), carpeta);
    // the child runs its one case, whatever shard the parent is
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    return env;
}
Corrida Corre(const QString& plantilla, const QString& carpeta, long k) {
    const QString ruta = carpeta + QStringLiteral("/k%1.db").arg(k);
    QFile::remove(ruta);
    EXPECT_TRUE(QFile::copy(plantilla, ruta));
    QProcess p;
    p.setProcessEnvironment(EntornoHijo(carpeta, ruta, k));
    p.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
            {"--gtest_filter=GrabacionChoque.Hijo"});
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::CrashExit, ruta};
}

// The case's share of the k: every kPartes-th, from its own.
constexpr int kPartes = 4;
class Parte : public ::testing::TestWithParam<int> {
protected:
    bool mia(long k) const { return k % kPartes == GetParam(); }
};
using GrabacionChoqueMuerte = Parte;
using GrabacionChoqueSentencia = Parte;

TEST_P(GrabacionChoqueMuerte, CadaMuerteDejaAntesODespues) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    pruebas::SuitePrueba suite({.instalar = true});
    {
        datos::Base& db = suite.base();
        Declaracion(db);
        db.ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const QString plantilla = suite.archivoBase();
    suite.cierraBase();
    const QString carpeta = suite.temporal();
    const auto antes = Foto(plantilla);

    const Corrida entera = Corre(plantilla, carpeta, -1);
    ASSERT_FALSE(entera.muerto);
    const auto despues = Foto(entera.ruta);
    ASSERT_NE(antes, despues);
    QFile c(carpeta + "/cuenta-1");
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const long total = c.readAll().toLong();
    ASSERT_GT(total, 10);

    std::vector<long> ks;
    for (long k = 0; k < total; ++k)
        if (mia(k)) ks.push_back(k);
    // several children at a time
    constexpr size_t kJuntos = 6;
    for (size_t desde = 0; desde < ks.size(); desde += kJuntos) {
        std::vector<std::unique_ptr<QProcess>> hijos;
        std::vector<QString> rutas;
        for (size_t j = desde; j < desde + kJuntos && j < ks.size(); ++j) {
            const long k = ks[j];
            const QString ruta = carpeta + QStringLiteral("/k%1.db").arg(k);
            QFile::remove(ruta);
            ASSERT_TRUE(QFile::copy(plantilla, ruta));
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(EntornoHijo(carpeta, ruta, k));
            p->start(QFileInfo("/proc/self/exe").canonicalFilePath(),
                     {"--gtest_filter=GrabacionChoque.Hijo"});
            hijos.push_back(std::move(p));
            rutas.push_back(ruta);
        }
        for (size_t i = 0; i < hijos.size(); ++i) {
            hijos[i]->waitForFinished(120000);
            const long k = ks[desde + i];
            EXPECT_EQ(hijos[i]->exitStatus(), QProcess::CrashExit) << "k=" << k;
            const auto foto = Foto(rutas[i]);
            for (const auto& [tabla, filas] : foto)
                EXPECT_TRUE(filas == antes.at(tabla) || filas == despues.at(tabla))
                    << "k=" << k << " " << tabla.toStdString();
            // all of one or all of the other, never a mix across tables
            EXPECT_TRUE(foto == antes || foto == despues) << "k=" << k;
            QFile::remove(rutas[i]);
        }
    }
}

// The k-th statement of the save fails: a trace on the connection marks it,
// and the progress handler interrupts it at its first check.
long fallaEn = -1;
bool fallaAhora = false;

int MarcaFalla(unsigned, void*, void*, void*) {
    fallaAhora = sentencias == fallaEn;
    ++sentencias;
    return 0;
}

int Interrumpe(void*) {
    if (!fallaAhora) return 0;
    fallaAhora = false;
    return 1;
}

// The save's closing messages: a whole one ends with one of the first two.
const QStringList kExitos = {
    QStringLiteral("Toda la información de la declaración fue grabada satisfactoriamente."),
    QStringLiteral("La infomación de la declaración fue grabada con inconsistencias. En "
                   "estas condiciones no podrá ser enviada a VORKA.")};
const QString kFracaso = QStringLiteral(
    "La declaración no pudo ser grabada. La información grabada anteriormente no ha sido "
    "modificada.");

// A save on a copy of the template whose k-th statement fails (none for a
// negative k), without the window or through the form.
struct Fallando {
    bool completa = false;
    long sentencias = 0;
    std::map<QString, QStringList> foto;
    int exitos = 0, fracasos = 0;  // the form's closing messages
};
Fallando CorreFallando(const QString& plantilla, const QString& ruta, long k, bool ventana) {
    QFile::remove(ruta);
    EXPECT_TRUE(QFile::copy(plantilla, ruta));
    Fallando r;
    {
        arnes::Escenario esc;
        datos::Base base(ruta);
        const auto arma = [&] {
            sentencias = 0;
            fallaEn = k;
            fallaAhora = false;
            sqlite3_trace_v2(base.nativo(), SQLITE_TRACE_STMT, MarcaFalla, nullptr);
            sqlite3_progress_handler(base.nativo(), 1, Interrumpe, nullptr);
        };
        if (ventana) {
            utilitario::Utilitario util;
            Estado(base, util);
            FrmKXI f;
            AbreYEdita(base, f);
            arma();
            r.completa = ClicGrabar(f);
        } else {
            r.completa = GrabaSinVentana(base, arma);
        }
        sqlite3_progress_handler(base.nativo(), 0, nullptr, nullptr);
        sqlite3_trace_v2(base.nativo(), 0, nullptr, nullptr);
        r.sentencias = sentencias;
        for (const mensajes::Caja& c : esc.cajas()) {
            r.exitos += kExitos.contains(c.texto);
            r.fracasos += c.texto == kFracaso;
        }
    }
    estado::BaseDatos = nullptr;
    r.foto = Foto(ruta);
    QFile::remove(ruta);
    return r;
}

// The template of the stored declaration, its connection closed.
QString PlantillaDeclaracion(pruebas::SuitePrueba& suite) {
    Declaracion(suite.base());
    suite.base().ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
    const QString plantilla = suite.archivoBase();
    suite.cierraBase();
    return plantilla;
}

TEST_P(GrabacionChoqueSentencia, CadaFallaDejaLoGuardado) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    pruebas::SuitePrueba suite({.instalar = true});
    const QString plantilla = PlantillaDeclaracion(suite);
    const auto antes = Foto(plantilla);
    const QString ruta = suite.temporal() + QStringLiteral("falla.db");

    const Fallando entera = CorreFallando(plantilla, ruta, -1, false);
    ASSERT_TRUE(entera.completa);
    ASSERT_NE(entera.foto, antes);
    ASSERT_GT(entera.sentencias, 10);
    int fallidas = 0, probadas = 0;
    for (long k = 0; k < entera.sentencias; ++k) {
        if (!mia(k)) continue;
        SCOPED_TRACE(k);
        const Fallando r = CorreFallando(plantilla, ruta, k, false);
        ++probadas;
        // A statement without a check point runs to its end: the save is
        // then whole.
        if (r.completa) {
            EXPECT_EQ(r.foto, entera.foto);
            continue;
        }
        ++fallidas;
        EXPECT_TRUE(r.foto == antes);
    }
    // Most statements have a check point: the failure path was taken.
    EXPECT_GT(fallidas, probadas / 2);
}

// Through the form: a whole save says so; one whose statement in the
// middle fails, and one whose write fails, leave the stored declaration as
// it was and tell the user once.
TEST(GrabacionChoqueVentana, UnaFallaDejaLoGuardadoYLoDice) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    pruebas::SuitePrueba suite({.instalar = true});
    const QString plantilla = PlantillaDeclaracion(suite);
    const auto antes = Foto(plantilla);
    const QString ruta = suite.temporal() + QStringLiteral("ventana.db");

    const Fallando entera = CorreFallando(plantilla, ruta, -1, true);
    ASSERT_TRUE(entera.completa);
    EXPECT_EQ(entera.exitos, 1);
    EXPECT_EQ(entera.fracasos, 0);
    ASSERT_NE(entera.foto, antes);
    ASSERT_GT(entera.sentencias, 10);
    // the first statement from the middle on that stops the save
    Fallando r;
    for (long k = entera.sentencias / 2;
         k < entera.sentencias && (k == entera.sentencias / 2 || r.completa); ++k)
        r = CorreFallando(plantilla, ruta, k, true);
    ASSERT_FALSE(r.completa);
    EXPECT_TRUE(r.foto == antes);
    EXPECT_EQ(r.fracasos, 1);
    EXPECT_EQ(r.exitos, 0);

    pruebas::OperacionConFallas o;
    o.plantilla = plantilla;
    o.carpeta = suite.temporal();
    o.maximo = 4;
    o.tipos = {pruebas::Falla::Disco};
    o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
        pruebas::Intento i;
        {
            arnes::Escenario esc;
            utilitario::Utilitario util;
            datos::Base base(ruta);
            Estado(base, util);
            FrmKXI f;
            AbreYEdita(base, f);
            arma();
            i.completa = ClicGrabar(f);
            for (const mensajes::Caja& c : esc.cajas())
                i.fallida = i.fallida || c.texto == kFracaso;
        }
        estado::BaseDatos = nullptr;
        return i;
    };
    o.foto = FotoAlmacenada;
    pruebas::PruebaConFallas(o);
}

INSTANTIATE_TEST_SUITE_P(Partes, GrabacionChoqueMuerte, ::testing::Range(0, kPartes));
INSTANTIATE_TEST_SUITE_P(Partes, GrabacionChoqueSentencia, ::testing::Range(0, kPartes));

// Each kind of injected failure at spread points of the save.
class GrabacionChoqueEscritura : public ::testing::TestWithParam<pruebas::Falla> {};

TEST_P(GrabacionChoqueEscritura, CadaFallaDeEscrituraDejaLoGuardado) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    pruebas::SuitePrueba suite({.instalar = true});
    pruebas::OperacionConFallas o;
    o.plantilla = PlantillaDeclaracion(suite);
    o.carpeta = suite.temporal();
    o.maximo = 30;
    o.tipos = {GetParam()};
    o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
        pruebas::Intento i;
        {
            arnes::Escenario esc;
            datos::Base base(ruta);
            i.completa = GrabaSinVentana(base, arma);
            i.fallida = !i.completa;
        }
        return i;
    };
    o.foto = FotoAlmacenada;
    pruebas::PruebaConFallas(o);
}

INSTANTIATE_TEST_SUITE_P(Tipos, GrabacionChoqueEscritura,
                         ::testing::ValuesIn(pruebas::TodasLasFallas),
                         [](const ::testing::TestParamInfo<pruebas::Falla>& i) {
                             switch (i.param) {
                                 case pruebas::Falla::Lleno:
                                     return "Lleno";
                                 case pruebas::Falla::Disco:
                                     return "Disco";
                                 case pruebas::Falla::DiscoRoto:
                                     return "DiscoRoto";
                                 case pruebas::Falla::Sincronia:
                                     return "Sincronia";
                                 case pruebas::Falla::Interrupcion:
                                     return "Interrupcion";
                             }
                             return "";
                         });

}  // namespace
