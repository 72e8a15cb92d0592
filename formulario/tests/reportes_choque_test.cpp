// Every job that writes a report, killed in one folder: two detail imports
// (one under the printout's own code), the printout's report job and
// summaryrep's summary run one after another as children (this test program
// again) on one database and report folder. Each job is killed, by itself
// after its k-th statement (every k) or by the parent after a random delay
// (a fixed seed), and another job runs whole after it. After a kill no report
// under its name is cut or another job's; after every whole job every SPOOL
// row names its own job's whole report, no report that was whole has
// changed, and no partial or temporary report is left. Two jobs at once: the
// clean-up of one never takes the other's file.
//
// REPORTES_CHOQUE_MUERTES sets the random kills (default 40).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <random>
#include <thread>

#include "Reporte/resumen.h"
#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/spool/spool.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/archivos.h"
#include "pruebas/hijos.h"

namespace {

namespace imp = impresion;

const char* const kBase = "REPORTES_CHOQUE_BASE";
const char* const kCarpeta = "REPORTES_CHOQUE_CARPETA";
const char* const kMuerte = "REPORTES_CHOQUE_K";
const char* const kTrabajo = "REPORTES_CHOQUE_TRABAJO";
const char* const kPausa = "REPORTES_CHOQUE_PAUSA";

// Every connection the job opens counts its statements (summaryrep opens its own).
int Traza(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, pruebas::Muerte::Cuenta, nullptr);
    return SQLITE_OK;
}

// The jobs, each on a taxpayer of its own: a row's Doc_id_d tells whose it is.
struct Trabajo {
    const char* nombre;
    QString ruc;
};
const Trabajo kTrabajos[] = {
    {"gastos", "20100000009"},     // mode 3, RPJ101
    {"imprime", "20100000001"},    // the printout, RPJ096
    {"contratos", "20100000010"},  // mode 12, RPJ096 as the printout
    {"resume", "20100047218"},     // summaryrep, RPJ097
};
constexpr int kCuantos = int(std::size(kTrabajos));

int DeRuc(const QString& ruc) {
    for (int i = 0; i < kCuantos; ++i)
        if (kTrabajos[i].ruc == ruc) return i;
    return -1;
}

// A paused job says so and waits for a line on its input.
void Pausa() {
    std::printf("pausa\n");
    std::fflush(stdout);
    char linea[8];
    if (!std::fgets(linea, sizeof linea, stdin)) return;
}

bool Importa(datos::Base& base, const QString& carpeta, const Trabajo& t, bool pausa) {
    using namespace importacion;
    const bool gastos = QString(t.nombre) == "gastos";
    const Modo& modo = *BuscaModo(gastos ? "3" : "12");
    const QString nombre = NombreTexto(modo, "0KZO", t.ruc, QString());
    // a refused line, so that the report has a body
    const QByteArray lineas = gastos ? "20600000005|Cliente|1500|\r\n|malo|1|\r\n"
                                     : "7|Contrato siete|6|20600000005|Socio uno|50|1|\r\n"
                                       "9|Malo|6|12345678901|Socio|100|1|\r\n";
    pruebas::EscribeArchivo(carpeta + "/" + nombre, lineas);
    utilitario::Utilitario util;
    ConsultasBase consultas(base, util, comunes::ValidaDireccion);
    Peticion p{.modo = modo,
               .carpeta = carpeta,
               .seleccionado = nombre,
               .dueno = {t.ruc, "2018", "0KZO", QString()},
               .usuario = "USUARIO",
               .rutaReportes = carpeta + "/RPT",
               .uit = "4150"};
    bool pausado = !pausa;
    if (pausa)
        p.admite = [&](const Veredicto&, const Cuentas&) {
            if (!pausado) Pausa();
            pausado = true;
            return true;
        };
    const Resultado r = ImportarArchivo(base, consultas, p);
    return r.fin == Resultado::Fin::Terminada;
}

// The printout's pages: a few thousand lines, the first of them a pause
// when asked.
void PaginasLargas(bool pausa) {
    using namespace impresion_declaracion;
    RestableceHojas();
    Paginas().HojaDeterminacion = nullptr;
    Paginas().HojaDatosGenerales = nullptr;
    Paginas().HojaInfComplementaria = nullptr;
    Paginas().HojaPatrimonio = nullptr;
    Paginas().HojaActivo = [pausa](const esquema::ContextoDeclaracion&) {
        for (int i = 0; i < 4000; ++i) {
            imp::ImprimePos(300, 500 + i % 5000, "Linea " + QString::number(i), false, 10, 0);
            if (i == 0 && pausa) Pausa();
        }
    };
}

// The print as the chooser runs it: the folder held, the row, the report.
bool Imprime(datos::Base& base, const QString& carpeta, bool pausa) {
    using namespace impresion_declaracion;
    imp::ReiniciaEstado();
    PaginasLargas(pausa);
    imp::ModoReporte = 2;
    imp::RucReporte = kTrabajos[1].ruc;
    const QString rpt = carpeta + "/RPT";
    spool::ReporteEnCurso enCurso(base, rpt);
    QString archivo;
    try {
        archivo = enCurso.registra("RPJ096", 6, kTrabajos[1].ruc, "USUARIO");
    } catch (const datos::ErrorBase&) {
        return false;  // the chooser tells and ends there
    }
    const bool hecho = ImprimeReporte(Programa{base, false, "2018", "0KZO", rpt, archivo});
    RestableceHojas();
    return hecho;
}

bool Corre(int trabajo, datos::Base& base, const QString& carpeta, bool pausa) {
    const Trabajo& t = kTrabajos[trabajo];
    if (QString(t.nombre) == "imprime") return Imprime(base, carpeta, pausa);
    if (QString(t.nombre) == "resume")
        return reporte::Main({"06" + t.ruc.leftJustified(15) + "0KZO2018000AB12CD34"}) == 0;
    return Importa(base, carpeta, t, pausa);
}

// A report without the moment it was written.
QByteArray SinHora(const QByteArray& reporte) {
    static const QRegularExpression hora(R"(\d\d/\d\d/\d{4}|\d\d:\d\d:\d\d)");
    return QString::fromLatin1(reporte).replace(hora, "#").toLatin1();
}

const QRegularExpression kNombre(R"(^\d{8,}\.PRN$)");
const QRegularExpression kResto(R"(^\d{8,}\.PRN\.(tmp|parcial)$)");

class Hijos : public pruebas::Hijos {
public:
    Hijos() : pruebas::Hijos("ReportesChoque.Hijo", {kBase, kCarpeta, kMuerte}) {}
    void inicia(QProcess& p, const QString& carpeta, int trabajo, long k, bool pausa = false) {
        pruebas::Hijos::inicia(p, carpeta, k,
                               {{kTrabajo, QString::number(trabajo)}, {kPausa, pausa ? "1" : ""}});
    }
};

// One folder and the jobs run on it, with what their whole reports hold.
class Carpeta {
public:
    explicit Carpeta(Hijos& hijos, const QString& nombre) : hijos_(hijos) {
        carpeta_ = hijos.carpeta(nombre);
        datos::Base base(carpeta_ + "/kolpa.db");
        const QString ruc = kTrabajos[3].ruc;
        base.ejecuta(
            "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Persona, Nombre, Tipo_Ingreso, "
            "Usuario) VALUES (6, ?, '2', 'COMERCIAL ANDINA DEL SUR S.A.', 1, 'USUARIO')",
            {ruc});
        base.ejecuta(
            "INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, Efectivo) "
            "VALUES (6, ?, '2018', '0KZO', 'X')",
            {ruc});
        base.ejecuta(
            "INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, casilla, i_valor) "
            "VALUES (6, ?, '2018', '0KZO', '146', '1234567')",
            {ruc});
    }
    const QString& ruta() const { return carpeta_; }

    // Runs the job (k: the statement it dies after; -1 none) and tells
    // whether it ended by itself; `medida` gets its length.
    bool corre(int trabajo, long k, qint64* medida = nullptr) {
        QProcess p;
        hijos_.inicia(p, carpeta_, trabajo, k);
        EXPECT_TRUE(pruebas::EsperaLinea(p, "empieza"));
        QElapsedTimer reloj;
        reloj.start();
        if (medida) {
            EXPECT_TRUE(pruebas::EsperaLinea(p, "termina"));
            *medida = reloj.nsecsElapsed() / 1000;
        }
        p.waitForFinished(120000);
        const bool entero = p.exitStatus() == QProcess::NormalExit;
        EXPECT_TRUE(!entero || p.exitCode() == 0)
            << kTrabajos[trabajo].nombre << ": " << p.readAllStandardOutput().toStdString();
        return entero;
    }
    // Runs the job and kills it after `retraso` microseconds of its run.
    void mata(int trabajo, qint64 retraso) {
        QProcess p;
        hijos_.inicia(p, carpeta_, trabajo, -1);
        ASSERT_TRUE(pruebas::EsperaLinea(p, "empieza"));
        std::this_thread::sleep_for(std::chrono::microseconds(retraso));
        p.kill();
        p.waitForFinished(120000);
    }
    // A whole run of each job, twice: an import's second report tells of the
    // rows it replaced.
    void enteros() {
        for (int vez = 0; vez < 2; ++vez)
            for (int t = 0; t < kCuantos; ++t) {
                ASSERT_TRUE(corre(t, -1, &duracion[t])) << kTrabajos[t].nombre;
                datos::Base base(carpeta_ + "/kolpa.db");
                const QString archivo =
                    base.escalar(
                            "SELECT Archivo FROM SPOOL WHERE trim(Doc_id_d) = ? ORDER BY "
                            "Archivo DESC LIMIT 1",
                            {kTrabajos[t].ruc})
                        .toString();
                enteros_[t].insert(SinHora(pruebas::LeeArchivo(carpeta_ + "/RPT/" + archivo)));
            }
        revisa(-1);
    }

    // What the folder must hold after a job: a killed job's (`muerto`) row
    // may still lack its report and its partial file may stay; nothing
    // else.
    void revisa(int muerto) {
        datos::Base base(carpeta_ + "/kolpa.db");
        const QDir rpt(carpeta_ + "/RPT");
        QStringList fallas;
        QSet<QString> filas;
        for (const auto& f : base.abre("SELECT Archivo, Doc_id_d, CodRep FROM SPOOL")) {
            const QString archivo = f.texto(0);
            filas.insert(archivo);
            const int t = DeRuc(texto::Trim(f.texto(1)));  // summaryrep's is padded
            const QString quien = archivo + " (" + f.texto(2) + ")";
            if (t < 0) {
                fallas << quien + " de nadie";
                continue;
            }
            if (!rpt.exists(archivo)) {
                if (t != muerto || vistos_.contains(archivo)) fallas << quien + " sin reporte";
                continue;
            }
            const QByteArray bytes = pruebas::LeeArchivo(rpt.filePath(archivo));
            if (!enteros_[t].contains(SinHora(bytes)))
                fallas << quien + " no es el reporte entero de " + kTrabajos[t].nombre + " (" +
                              QString::number(bytes.size()) + " bytes)";
            else if (vistos_.contains(archivo) && vistos_[archivo] != bytes)
                fallas << quien + " cambió";
            vistos_[archivo] = bytes;
        }
        for (auto v = vistos_.cbegin(); v != vistos_.cend(); ++v)
            if (!filas.contains(v.key())) fallas << v.key() + " perdió su fila";
        for (const QString& a : rpt.entryList(QDir::Files | QDir::Hidden)) {
            if (kNombre.match(a).hasMatch() && !filas.contains(a)) fallas << a + " sin fila";
            if (kResto.match(a).hasMatch()) {
                if (muerto < 0)
                    fallas << a + " quedó";
                else
                    ++restos;
            }
        }
        EXPECT_TRUE(fallas.isEmpty()) << (muerto < 0 ? "" : kTrabajos[muerto].nombre) << ": "
                                      << fallas.join("; ").toStdString();
    }

    qint64 duracion[kCuantos] = {};
    int restos = 0;  // partial or temporary reports kills left

private:
    Hijos& hijos_;
    QString carpeta_;
    QSet<QByteArray> enteros_[kCuantos];
    QMap<QString, QByteArray> vistos_;  // the whole reports met, as they were
};

// The one that follows a killed job: each of the others in turn.
int Siguiente(int muerto, int vez) { return (muerto + 1 + vez % (kCuantos - 1)) % kCuantos; }

}  // namespace

TEST(ReportesChoque, Hijo) {
    if (qEnvironmentVariableIsEmpty(kTrabajo)) GTEST_SKIP() << "only as the child";
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(Traza));
    datos::Base base(qEnvironmentVariable(kBase));
    // counted from the job's start
    pruebas::Muerte::sentencias = 0;
    pruebas::Muerte::en = qEnvironmentVariable(kMuerte).toLong();
    std::printf("empieza\n");
    std::fflush(stdout);
    const bool hecho = Corre(qEnvironmentVariableIntValue(kTrabajo), base, carpeta,
                             !qEnvironmentVariableIsEmpty(kPausa));
    std::printf("termina\n");
    std::fflush(stdout);
    pruebas::Muerte::en = -1;
    EXPECT_TRUE(hecho);
}

TEST(ReportesChoque, CadaSentenciaDeCadaTrabajo) {
    if (!qEnvironmentVariableIsEmpty(kTrabajo)) GTEST_SKIP();
    Hijos hijos;
    Carpeta c(hijos, "sentencias");
    ASSERT_NO_FATAL_FAILURE(c.enteros());
    bool terminado[kCuantos] = {};
    int muertes = 0;
    for (long k = 0; std::count(terminado, terminado + kCuantos, true) < kCuantos; ++k) {
        ASSERT_LT(k, 2000);
        for (int t = 0; t < kCuantos; ++t) {
            if (terminado[t]) continue;
            SCOPED_TRACE(std::string(kTrabajos[t].nombre) + " k=" + std::to_string(k));
            terminado[t] = c.corre(t, k);  // k is past its last statement
            if (!terminado[t]) ++muertes;
            c.revisa(terminado[t] ? -1 : t);
            ASSERT_TRUE(c.corre(Siguiente(t, int(k)), -1));
            c.revisa(-1);
        }
    }
    std::printf("%d kills after a statement, %d left a partial or temporary report\n", muertes,
                c.restos);
}

TEST(ReportesChoque, MuertesAlAzar) {
    if (!qEnvironmentVariableIsEmpty(kTrabajo)) GTEST_SKIP();
    const int muertes = qEnvironmentVariableIsSet("REPORTES_CHOQUE_MUERTES")
                            ? qEnvironmentVariableIntValue("REPORTES_CHOQUE_MUERTES")
                            : 40;
    Hijos hijos;
    Carpeta c(hijos, "azar");
    ASSERT_NO_FATAL_FAILURE(c.enteros());
    std::mt19937 azar(20181231);
    for (int i = 0; i < muertes; ++i) {
        const int t = i % kCuantos;
        SCOPED_TRACE(std::string(kTrabajos[t].nombre) + " " + std::to_string(i));
        std::uniform_int_distribution<qint64> retraso(0, c.duracion[t] + c.duracion[t] / 10);
        ASSERT_NO_FATAL_FAILURE(c.mata(t, retraso(azar)));
        c.revisa(t);
        ASSERT_TRUE(c.corre(Siguiente(t, i / kCuantos), -1));
        c.revisa(-1);
    }
    std::printf("%d random kills, %d left a partial or temporary report\n", muertes, c.restos);
}

// A job paused while it writes its report (an import inside its transaction,
// a print after its row), and another job of another program starting on the
// same folder meanwhile: the second finds the folder held and settles
// nothing; the first ends with its whole report. An import beside the
// paused import cannot register until that one commits, and fails.
TEST(ReportesChoque, UnTrabajoVivoConservaSuReporte) {
    if (!qEnvironmentVariableIsEmpty(kTrabajo)) GTEST_SKIP();
    Hijos hijos;
    struct Caso {
        int vivo, otro;
        bool otroTermina;
    } const casos[] = {{0, 0, false}, {0, 1, false}, {1, 0, true}, {1, 1, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(kTrabajos[caso.vivo].nombre) + " con " +
                     kTrabajos[caso.otro].nombre);
        Carpeta c(hijos, QString("vivo%1%2").arg(caso.vivo).arg(caso.otro));
        ASSERT_NO_FATAL_FAILURE(c.enteros());
        QProcess p;
        hijos.inicia(p, c.ruta(), caso.vivo, -1, true);
        ASSERT_TRUE(pruebas::EsperaLinea(p, "pausa"));
        {
            datos::Base base(c.ruta() + "/kolpa.db", false, 200);
            EXPECT_EQ(Corre(caso.otro, base, c.ruta(), false), caso.otroTermina);
        }
        p.write("\n");
        ASSERT_TRUE(pruebas::EsperaLinea(p, "termina"));
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        c.revisa(-1);
    }
}
