/*
 * Builds a demo suite in a temporary folder and checks its configuration, its database and its
 * sending file. Further tests check that building it again keeps rows changed meanwhile, and that
 * the installer is run with the suite's configuration. The fixture calls CreaSuite before the test
 * body, and the tests then open the ini file and the database for themselves. The test of the
 * sending file's writer needs no suite and stays outside the fixture.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "comun/config/config.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "suite/demo.h"

namespace {

bool rucValido(const QString& ruc) { return utilitario::Utilitario().ValidaRuc(ruc); }

class SuiteDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The subfolder does not exist yet, so CreaSuite has to make it. The whole tree goes away
        // with dir_ when the fixture is destroyed.
        carpeta_ = dir_.path() + "/demo";
        ini_ = carpeta_ + "/KOLPA.INI";
        QString error;
        ASSERT_TRUE(suite::CreaSuite(carpeta_, ini_, &error)) << error.toStdString();
    }
    QString opcion(const char* clave) { return config::LeePerfil("Options", clave, "?", ini_); }

    QTemporaryDir dir_;
    QString carpeta_, ini_;
};

TEST(EnvioDemo, EscrituraQueNoTerminaEsUnFallo) {
    QTemporaryDir dir;
    {
        // A disk that takes only 100 bytes (a child with a file size limit):
        // the failure shows at the flush.
        const QString lleno = dir.filePath("lleno.txt");
        // The limit holds for a whole process and its hard value is lowered too, which an
        // unprivileged process cannot raise again. Setting it in a child keeps the test program
        // able to write.
        const pid_t pid = fork();
        if (pid == 0) {
            // By default SIGXFSZ kills the process. Ignored, it lets the write past the limit fail
            // with an error that EscribeEnvio can report.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limite{100, 100};
            setrlimit(RLIMIT_FSIZE, &limite);
            // _exit leaves without running the exit handlers or flushing the output buffers copied
            // from the parent. A write taken as good gives status 0, so the parent expects 1.
            _exit(suite::EscribeEnvio(lleno) ? 0 : 1);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(pid, &estado, 0), pid);
        // The exit status has a meaning only when the child ended by itself and not by a signal.
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 1) << "la escritura se tomó por hecha";
    }
    // The folders in this path do not exist, so here the failure comes at opening the file.
    EXPECT_FALSE(suite::EscribeEnvio(dir.filePath("no/hay/carpeta/envKZO.txt")));
    const QString bueno = dir.filePath("envKZO.txt");
    ASSERT_TRUE(suite::EscribeEnvio(bueno));
    QStringList lineas;
    ASSERT_TRUE(texto::LeeLineas1252(bueno, lineas));
    EXPECT_EQ(lineas, suite::LineasEnvio());
}

TEST_F(SuiteDemo, ConfiguracionNombraLasCarpetasDeLaSuite) {
    EXPECT_EQ(opcion("SysPath"), carpeta_ + "/");
    EXPECT_EQ(opcion("DBPath"), carpeta_ + "/");
    EXPECT_EQ(opcion("DBName"), suite::NombreBase);
    EXPECT_EQ(opcion("SysUser"), suite::UsuarioDemo);
    EXPECT_FALSE(opcion("SysVersion").isEmpty());
    EXPECT_FALSE(opcion("SysMenu").isEmpty());
    EXPECT_FALSE(opcion("VersionHost").isEmpty());
    for (const char* sub : {"/TMP", "/RPT", "/0KZO"})
        EXPECT_TRUE(QDir(carpeta_ + sub).exists()) << sub;
}

TEST_F(SuiteDemo, BaseConTablasCentralesUsuariosYContribuyentesValidos) {
    datos::Base base(carpeta_ + "/" + suite::NombreBase);
    // diferencias compares the table in the database with its definition; an empty result means
    // they agree.
    for (const esquema::Tabla* t : esquema::tablasNucleo())
        EXPECT_TRUE(esquema::diferencias(base, *t).isEmpty()) << t->nombre.toStdString();
    EXPECT_GT(base.escalar("SELECT COUNT(*) FROM CLAVES WHERE tipo = '0'").toInt(), 0);
    EXPECT_GT(base.escalar("SELECT COUNT(*) FROM CLAVES WHERE tipo = '1'").toInt(), 0);
    EXPECT_EQ(
        base.escalar("SELECT tipo FROM CLAVES WHERE Usuario = ?", {suite::UsuarioDemo}).toString(),
        "1");
    datos::Recordset r = base.abre("SELECT Tip_doc_d, Doc_id_d, Usuario FROM CONT");
    ASSERT_EQ(r.cuenta(), static_cast<int>(suite::Contribuyentes().size()));
    int delUsuario = 0;
    for (; !r.eof(); r.siguiente()) {
        EXPECT_EQ(r.valor("Tip_doc_d").toInt(), 6);
        EXPECT_TRUE(rucValido(r.texto("Doc_id_d"))) << r.texto("Doc_id_d").toStdString();
        // Exactly one match: 0 would be a taxpayer whose user does not exist, and 2 a user entered
        // twice.
        EXPECT_EQ(
            base.escalar("SELECT COUNT(*) FROM CLAVES WHERE Usuario = ?", {r.texto("Usuario")})
                .toInt(),
            1);
        if (r.texto("Usuario") == suite::UsuarioDemo) ++delUsuario;
    }
    EXPECT_GT(delUsuario, 0);
    // With the check above, the demo user must own at least one taxpayer but not all of them, or
    // the filter by user would show nothing.
    EXPECT_LT(delUsuario, r.cuenta()) << "el usuario de la demo ve solo los suyos";
}

TEST_F(SuiteDemo, ArchivoDeEnvioConTreceCamposPorTabla) {
    QStringList lineas;
    ASSERT_TRUE(texto::LeeLineas1252(suite::ArchivoEnvio(carpeta_), lineas));
    EXPECT_EQ(suite::ArchivoEnvio(carpeta_), carpeta_ + "/TMP/envKZO.txt");
    ASSERT_GT(lineas.size(), 3);
    QStringList tablas;
    for (const QString& l : lineas) {
        // The table lines end at the first blank line; what follows it is not checked here.
        if (l.trimmed().isEmpty()) break;
        const QStringList f = l.split('|');
        // split keeps empty pieces, so an empty field still counts and the closing bar adds the
        // fourteenth.
        ASSERT_EQ(f.size(), 14) << l.toStdString();  // 13 fields, each ended by "|"
        EXPECT_EQ(f.at(0), "0KZO");
        for (int i = 4; i < 7; ++i) {
            bool ok = false;
            // toInt sets ok to false for an empty or non-numeric field, so these three fields must
            // hold a number from 0 to 255.
            const int n = f.at(i).toInt(&ok);
            EXPECT_TRUE(ok && n >= 0 && n <= 255) << l.toStdString();
        }
        tablas << f.at(1);
    }
    EXPECT_TRUE(tablas.contains("CONTROL"));
    EXPECT_TRUE(tablas.contains("CAB"));
    EXPECT_TRUE(tablas.contains("DET"));
    for (const QString& t : tablas)
        if (t != "CONTROL") {
            // Every table named in the file except CONTROL needs a history table.
            EXPECT_TRUE(esquema::tieneHistoria(t)) << t.toStdString();
        }
    // removeDuplicates returns how many entries it took out, so 0 means that no table is listed
    // twice.
    EXPECT_EQ(tablas.removeDuplicates(), 0);
}

TEST_F(SuiteDemo, DatosConTextosDeErrorLugaresYPaises) {
    datos::Base base(carpeta_ + "/" + suite::NombreBase);
    EXPECT_FALSE(
        base.escalar("SELECT DescError FROM ERROR WHERE CodError = '0039'").toString().isEmpty());
    EXPECT_FALSE(
        base.escalar("SELECT DescError FROM ERROR WHERE CodError = '0008'").toString().isEmpty());
    // Countries: four digits, the names within positions 1-45, and 9589.
    EXPECT_GT(base.escalar("SELECT COUNT(*) FROM PARAM WHERE Numero = '976'").toInt(), 200);
    // The GLOB pattern finds a character that is not a digit anywhere in the code: 90A1 has the
    // right length but would be counted here.
    EXPECT_EQ(base.escalar("SELECT COUNT(*) FROM PARAM WHERE Numero = '976' AND "
                           "(length(Argumento) <> 4 OR Argumento GLOB '*[^0-9]*')")
                  .toInt(),
              0);
    EXPECT_EQ(base.escalar("SELECT COUNT(*) FROM PARAM WHERE Numero = '976' AND Argumento = '9589'")
                  .toInt(),
              1);
    EXPECT_EQ(base.escalar("SELECT trim(mid(Funcion, 1, 45)) FROM PARAM WHERE Numero = '976' AND "
                           "Argumento = '9001'")
                  .toString(),
              "AFGHANISTAN");
    // Every district's province and department is named.
    for (const char* g : {"030", "031", "001", "058", "059"})
        EXPECT_GT(base.escalar("SELECT COUNT(*) FROM PARAM WHERE Numero = ?", {g}).toInt(), 10)
            << g;
    // Counts the districts without a province. A district 150122 looks for the province 1501 by
    // its first four digits.
    EXPECT_EQ(base.escalar("SELECT COUNT(*) FROM PARAM d WHERE d.Numero = '001' AND NOT EXISTS "
                           "(SELECT 1 FROM PARAM p WHERE p.Numero = '031' AND p.Argumento = "
                           "substr(d.Argumento, 1, 4))")
                  .toInt(),
              0);
    // The same one level up: province 1501 looks for department 15.
    EXPECT_EQ(base.escalar("SELECT COUNT(*) FROM PARAM p WHERE p.Numero = '031' AND NOT EXISTS "
                           "(SELECT 1 FROM PARAM d WHERE d.Numero = '030' AND d.Argumento = "
                           "substr(p.Argumento, 1, 2))")
                  .toInt(),
              0);
}

TEST_F(SuiteDemo, CorrerDeNuevoConservaLasFilas) {
    {
        // The inner block closes this connection before CreaSuite works on the same database file.
        datos::Base base(carpeta_ + "/" + suite::NombreBase);
        // One row of each table that CreaSuite fills is changed, so a second run that overwrote or
        // re-created them would show.
        base.ejecuta("UPDATE CONT SET Nombre = 'CAMBIADO' WHERE Doc_id_d = '20100047218'");
        base.ejecuta("UPDATE ERROR SET DescError = 'PROPIO' WHERE CodError = '0039'");
    }
    QString error;
    ASSERT_TRUE(suite::CreaSuite(carpeta_, ini_, &error));
    datos::Base base(carpeta_ + "/" + suite::NombreBase);
    EXPECT_EQ(base.escalar("SELECT Nombre FROM CONT WHERE Doc_id_d = '20100047218'").toString(),
              "CAMBIADO");
    EXPECT_EQ(base.escalar("SELECT DescError FROM ERROR WHERE CodError = '0039'").toString(),
              "PROPIO");
    // The count must also stay the same: a second run that inserted the taxpayers again would
    // raise it.
    EXPECT_EQ(base.escalar("SELECT COUNT(*) FROM CONT").toInt(),
              static_cast<int>(suite::Contribuyentes().size()));
}

TEST_F(SuiteDemo, InstaladorCorreConLaConfiguracionDeLaSuite) {
    QString error;
    // A program that does not exist has to give false and an error naming its path.
    EXPECT_FALSE(suite::EjecutaDbinstall(ini_, dir_.path() + "/no-existe", &error));
    EXPECT_TRUE(error.contains("no-existe"));

    // A stand-in installer that records the configuration it was given.
    const QString programa = dir_.path() + "/instala.sh";
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script writes the KOLPA_INI it receives to a file "visto" in its own folder, and ends
    // with the status in FALLA, or 0 when that is unset or empty.
    f.write("#!/bin/sh\necho \"$KOLPA_INI\" > \"$(dirname \"$0\")/visto\"\nexit ${FALLA:-0}\n");
    // Closing writes the script out, and must come before the run: Linux refuses to execute a file
    // still open for writing.
    f.close();
    // The new file is not executable by itself; the owner's permission is added to those it has.
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    ASSERT_TRUE(suite::EjecutaDbinstall(ini_, programa, &error)) << error.toStdString();
    QFile visto(dir_.path() + "/visto");
    ASSERT_TRUE(visto.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(visto.readAll()).trimmed(), ini_);

    // The script inherits this variable through the installer's environment and ends with 3, which
    // must come back as false with the status in the message. It is removed again so that no later
    // run fails by it.
    qputenv("FALLA", "3");
    EXPECT_FALSE(suite::EjecutaDbinstall(ini_, programa, &error));
    qunsetenv("FALLA");
    EXPECT_TRUE(error.contains("3"));
}

}  // namespace
