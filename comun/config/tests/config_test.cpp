/*
 * Checks how options are read from an INI file and written back, down to the raw bytes where
 * layout and encoding matter. The fixture points KOLPA_INI at a file in a temporary folder; its
 * tests fill that file, call the option functions, which take no path, and compare values or
 * bytes. LeePerfil and EscribePerfil are given a path, so they also reach files the variable does
 * not name. The last test stands outside the fixture and sets the variables that choose the path.
 */
#include "comun/config/config.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "pruebas/archivos.h"
#include "pruebas/entorno.h"
#include "pruebas/sincronia_que_falla.h"

using namespace config;

namespace {

class Config : public ::testing::Test {
protected:
    // The order of the members matters: ini is built from dir, and entorno from ini.
    QTemporaryDir dir;
    QString ini = dir.filePath("KOLPA.INI");
    pruebas::Entorno entorno{"KOLPA_INI", ini.toLocal8Bit()};
};

}  // namespace

TEST_F(Config, RutasDeLaSuiteRecortadasYConBarraNormal) {
    // Section and key match whatever their case, and the first match wins: neither the second
    // SysPath nor the SysUser of the repeated section is taken.
    pruebas::EscribeArchivo(ini,
                            "[Otra]\r\nSysPath=/no/esta\r\n"
                            "[options]\r\n"
                            "sYsPaTh=  C:\\SUITE\\  \r\n"
                            "SysPath=/segunda/\r\n"
                            "DBPath= C:\\DATA \r\n"
                            "DBName=  suite.mdb  \r\n"
                            "SysUser=  JUAN PEREZ  \r\n"
                            "[Options]\r\nSysUser=otro\r\n");
    const Suite s = LeeSuite();
    EXPECT_EQ(s.RutaSistema, "C:/SUITE/");
    EXPECT_EQ(s.RutaTemporal, "C:/SUITE/TMP/");
    EXPECT_EQ(s.RutaReportes, "C:/SUITE/RPT");
    // Folder and name are joined as they stand, with no separator put between them: C:/DATA and
    // suite.mdb give C:/DATAsuite.mdb. Without a DBPath, as further down, the name stands alone.
    EXPECT_EQ(s.ArchivoBase, "C:/DATAsuite.mdb");
    EXPECT_EQ(s.UsuarioSistema, "JUAN PEREZ");
    EXPECT_FALSE(s.carpetaSistemaExiste());

    pruebas::EscribeArchivo(ini,
                            "[Options]\nSysPath=" + dir.path().toLocal8Bit() + "/\nDBName=x.db\n");
    const Suite t = LeeSuite();
    EXPECT_TRUE(t.carpetaSistemaExiste());
    EXPECT_EQ(t.ArchivoBase, "x.db");
    EXPECT_EQ(t.UsuarioSistema, "");
}

TEST_F(Config, ValorCortadoA254AntesDeRecortar) {
    const QByteArray largo(300, 'x');
    pruebas::EscribeArchivo(ini, "[Options]\nA=" + largo + "\nB=    " + largo +
                                     "\nC=" + QByteArray(250, 'y') + "       z\n");
    // The cut counts the spaces around a value. B is 4 spaces and 300 letters: 254 characters keep
    // 250 letters once trimmed. C is 250 letters, 7 spaces and a z: the cut falls after the fourth
    // space, so the z is lost and the trim leaves 250.
    EXPECT_EQ(LeePerfil("Options", "A", "", ini).size(), 254);
    EXPECT_EQ(LeeOpcion("A"), QString(254, 'x'));
    EXPECT_EQ(LeeOpcion("B"), QString(250, 'x'));
    EXPECT_EQ(LeeOpcion("C"), QString(250, 'y'));
    // A missing key, section or file gives the caller's default alike.
    EXPECT_EQ(LeePerfil("Options", "falta", "def", ini), "def");
    EXPECT_EQ(LeePerfil("Falta", "A", "def", ini), "def");
    EXPECT_EQ(LeePerfil("Options", "A", "def", dir.filePath("no-existe.ini")), "def");
}

TEST_F(Config, EscribirUnaClaveConservaElRestoDelArchivo) {
    const QByteArray original =
        "; suite\r\n[Options]\r\nSysPath=/s/\r\nsystemdb = viejo\r\nSysMenu=1\r\n\r\n"
        "[Otra]\r\nSystemDB=no tocar\r\n";
    pruebas::EscribeArchivo(ini, original);
    ASSERT_TRUE(EscribeOpcion("SystemDB", "/s/KOLPA.MDW"));
    QByteArray esperado = original;
    // Only what follows the equals sign is replaced: the key keeps its spelling and the space
    // after it, and the key of the same name in the other section is untouched.
    esperado.replace("systemdb = viejo", "systemdb =/s/KOLPA.MDW");
    EXPECT_EQ(pruebas::LeeArchivo(ini), esperado);

    // A missing key goes at the end of its section, a missing section at the end.
    ASSERT_TRUE(EscribeOpcion("Nueva", "1"));
    ASSERT_TRUE(EscribePerfil("Tercera", "K", "v", ini));
    // The new key goes before the blank line that closes the section, not after it.
    esperado.replace("SysMenu=1\r\n", "SysMenu=1\r\nNueva=1\r\n");
    esperado += "[Tercera]\r\nK=v\r\n";
    EXPECT_EQ(pruebas::LeeArchivo(ini), esperado);
    EXPECT_EQ(LeeOpcion("systemDB"), "/s/KOLPA.MDW");
}

TEST_F(Config, ArchivoNuevoYLineasLF) {
    // Neither a nor b exists yet, so the write has to make the folders too. A new file gets CRLF
    // line ends.
    const QString anidado = dir.filePath("a/b/KOLPA.INI");
    ASSERT_TRUE(EscribePerfil("Options", "SystemDB", "x", anidado));
    EXPECT_EQ(pruebas::LeeArchivo(anidado), "[Options]\r\nSystemDB=x\r\n");

    // An existing file keeps its own kind of line end, here LF, and the unfinished last line is
    // ended before the key is added.
    pruebas::EscribeArchivo(ini, "[Options]\nSysPath=/s/");  // no final line end
    ASSERT_TRUE(EscribeOpcion("SystemDB", "y"));
    EXPECT_EQ(pruebas::LeeArchivo(ini), "[Options]\nSysPath=/s/\nSystemDB=y\n");
}

TEST_F(Config, ArchivoEnWindows1252) {
    // The literal is split after the escape because the letter a would otherwise be read as one
    // more hexadecimal digit.
    pruebas::EscribeArchivo(ini,
                            "[Options]\r\nSysUser=Pe\xF1"
                            "a\r\nSysMenu=\xE1\r\n");
    EXPECT_EQ(LeeOpcion("SysUser"), QString::fromUtf8("Peña"));
    ASSERT_TRUE(EscribeOpcion("SysUser", QString::fromUtf8("Muñoz")));
    EXPECT_EQ(pruebas::LeeArchivo(ini),
              QByteArray("[Options]\r\nSysUser=Mu\xF1oz\r\nSysMenu=\xE1\r\n"));
}

TEST_F(Config, UltimaLineaEnWindows1252ConYSinFinDeLinea) {
    // A letter of Windows-1252 is the first byte of a UTF-8 sequence: at the
    // very end of the file it must not pass for one cut short.
    for (const char* fin : {"", "\r\n", "\n"}) {
        for (const char* letra : {"\xC9", "\xD1", "\xF1", "\xE1"}) {
            pruebas::EscribeArchivo(ini, QByteArray("[Options]\r\nSysUser=JOS") + letra + fin);
            // These four letters have the same number in Windows-1252 as in Unicode, so the byte
            // converts directly: C9 is U+00C9.
            EXPECT_EQ(LeeOpcion("SysUser"), "JOS" + QString(QChar(uchar(letra[0]))))
                << letra << "|" << fin;
        }
    }
    pruebas::EscribeArchivo(ini, "[Options]\r\nSysUser=JOS\xC3\x89");  // UTF-8 stays UTF-8
    EXPECT_EQ(LeeOpcion("SysUser"), QString::fromUtf8("JOSÉ"));
}

TEST_F(Config, CadaLineaSeLeeEnSuCodificacionAntesYDespuesDeEscribir) {
    // SysMenu holds the file's only byte that is not UTF-8: rewriting it
    // must not change how the other lines read.
    pruebas::EscribeArchivo(ini,
                            "[Options]\r\nSysUser=Pe\xC3\xB1"
                            "a\r\nSysMenu=\xE1\r\n");
    EXPECT_EQ(LeeOpcion("SysUser"), QString::fromUtf8("Peña"));
    EXPECT_EQ(LeeOpcion("SysMenu"), QString::fromUtf8("á"));
    ASSERT_TRUE(EscribeOpcion("SysMenu", "1"));
    EXPECT_EQ(LeeOpcion("SysUser"), QString::fromUtf8("Peña"));
    EXPECT_EQ(pruebas::LeeArchivo(ini), QByteArray("[Options]\r\nSysUser=Pe\xC3\xB1"
                                                   "a\r\nSysMenu=1\r\n"));

    // In a Windows-1252 file a value reads back as written: in Windows-1252
    // when it can, in UTF-8 when Windows-1252 lacks a letter or its bytes
    // would read as other UTF-8 text.
    const struct {
        const char* valor;
        QByteArray linea;
    } casos[] = {
        {"Muñoz", "SysUser=Mu\xF1oz\r\n"},
        {"Łódź",
         "SysUser=\xC5\x81\xC3\xB3"
         "d\xC5\xBA\r\n"},
        {"Ã©", "SysUser=\xC3\x83\xC2\xA9\r\n"},
    };
    // The file is laid down anew for each value, with the E1 byte that makes it a Windows-1252
    // one. Łódź has letters that encoding lacks. Ã© would be the bytes C3 A9 in it, which read
    // back as é, so it is written as the four UTF-8 bytes instead.
    for (const auto& c : casos) {
        pruebas::EscribeArchivo(ini, "[Options]\r\nSysUser=x\r\nSysMenu=\xE1\r\n");
        ASSERT_TRUE(EscribeOpcion("SysUser", QString::fromUtf8(c.valor)));
        EXPECT_EQ(LeeOpcion("SysUser"), QString::fromUtf8(c.valor));
        EXPECT_EQ(LeeOpcion("SysMenu"), QString::fromUtf8("á"));
        EXPECT_TRUE(pruebas::LeeArchivo(ini).contains(c.linea)) << c.valor;
    }
}

TEST_F(Config, UnaEscrituraIncompletaDejaElArchivoComoEstaba) {
    const QByteArray antes = "[Options]\r\nSysPath=/s/\r\n";
    pruebas::EscribeArchivo(ini, antes);
    // A disk that takes only 100 bytes: a child with a file size limit.
    const pid_t pid = fork();
    if (pid == 0) {
        // Unless ignored, this signal would kill the child at the limit; ignored, the write fails
        // with an error the code can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{100, 100};
        setrlimit(RLIMIT_FSIZE, &limite);
        // _exit runs no destructors, so the child does not remove the temporary folder the parent
        // still uses. Status 1 means the write was reported as failed.
        _exit(EscribeOpcion("SysUser", QString(200, 'x')) ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1) << "the write was taken for done";
    EXPECT_EQ(pruebas::LeeArchivo(ini), antes);

    // Every byte taken, the sync fails: the same.
    pruebas::SincroniaQueFalla sincronia;
    EXPECT_FALSE(EscribeOpcion("SysUser", "x"));
    EXPECT_EQ(sincronia.veces, 1);
    EXPECT_EQ(pruebas::LeeArchivo(ini), antes);
    // Hidden files are listed too: a failed write may leave nothing beside the original.
    EXPECT_EQ(QDir(QFileInfo(ini).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(ini).fileName()});
}

TEST(RutaIni, VariableLuegoXdgLuegoHome) {
    {
        pruebas::Entorno a("KOLPA_INI", QByteArray("/tmp/propio.ini"));
        // Set as well, to show that KOLPA_INI wins over it.
        pruebas::Entorno b("XDG_CONFIG_HOME", QByteArray("/tmp/xdg"));
        EXPECT_EQ(RutaIni(), "/tmp/propio.ini");
    }
    {
        pruebas::Entorno a("KOLPA_INI", std::nullopt);
        pruebas::Entorno b("XDG_CONFIG_HOME", QByteArray("/tmp/xdg"));
        EXPECT_EQ(RutaIni(), "/tmp/xdg/KOLPA.INI");
    }
    {
        // An empty variable counts as none, so the path falls through to the home folder.
        pruebas::Entorno a("KOLPA_INI", QByteArray(""));
        pruebas::Entorno b("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(RutaIni(), QDir::homePath() + "/.config/KOLPA.INI");
    }
}
