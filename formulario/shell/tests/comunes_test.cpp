/*
 * Checks the shared procedures of the shell, from reading the settings and opening the database to
 * validating addresses and e-mails. The Suite tests work in a temporary folder with its own
 * KOLPA.INI and SQLite file; LeeIni fills the paths in estado, ConectaBase opens the database from
 * them, and the procedures then use that open database. The remaining tests need no database and
 * mostly run tables of cases. Messages go to a recorder, so a test can count them and compare
 * their text.
 */
#include "formulario/shell/comunes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/shell/conexion.h"
#include "formulario/shell/correlativos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"

using mensajes::Caja;

// Lets the test framework print a QString as text when a comparison fails. It is found by
// argument-dependent lookup, so it has to be in the global namespace, where QString is declared,
// and not in the unnamed one.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A suite folder with KOLPA.INI and a database holding the core tables.
class Suite : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration: raiz and ini are built from dir, so dir
    // must stay first. carpetaAntes takes the current folder before any test lets LeeIni change
    // it.
    QTemporaryDir dir;
    QString raiz = dir.path() + "/";
    QString ini = dir.filePath("KOLPA.INI");
    QString carpetaAntes = QDir::currentPath();
    mensajes::GrabadoraInstalada grabadora;

    void SetUp() override {
        // Points the program at this test's own file; it has to be set before LeeIni is called.
        qputenv("KOLPA_INI", ini.toLocal8Bit());
        estado::Reinicia();
        configura(raiz, "suite.db", "ANA");
        // b is a local that ends with SetUp, so the test itself opens the file again through
        // ConectaBase.
        datos::Base b(raiz + "suite.db", true);
        esquema::creaNucleo(b);
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the database is closed and the process has
        // left the folder by the time QTemporaryDir removes it.
        comunes::CierraBase();
        estado::Reinicia();
        QDir::setCurrent(carpetaAntes);
        qunsetenv("KOLPA_INI");
    }

    // Writes the whole settings file, replacing the one before. SystemDB starts as "antes" so that
    // a test can tell whether ConectaBase rewrote it. DBPath is always the temporary folder, so a
    // test can break SysPath or DBName separately.
    void configura(const QString& sysPath, const QString& dbName, const QString& usuario) {
        pruebas::EscribeArchivo(
            ini, "[Options]\r\nSysVersion=3\r\nSysPath=" + sysPath.toUtf8() +
                     "\r\nDBPath=" + raiz.toUtf8() + "\r\nDBName=" + dbName.toUtf8() +
                     "\r\nSysUser=" + usuario.toUtf8() + "\r\nSystemDB=antes\r\nSysMenu=1\r\n");
    }

    // LeeIni comes first because it sets the path that ConectaBase opens. The recorder is then
    // emptied, so that a test counts just the boxes of its own calls.
    void conecta() {
        ASSERT_TRUE(comunes::LeeIni());
        ASSERT_TRUE(comunes::ConectaBase());
        grabadora->limpia();
    }

    datos::Base& base() { return estado::Base(); }

    // Adds tables beyond the core ones, built from the program's own schema; the base must already
    // be connected.
    void creaTablas(const QStringList& nombres) {
        for (const QString& n : nombres) esquema::creaSiFalta(base(), esquema::tabla(n));
    }

    // Gives the value as text, so results are compared with "0" and not with 0.
    QString cuenta(const QString& sql) { return base().escalar(sql).toString(); }
};

}  // namespace

TEST_F(Suite, LeeIniYConectaBaseReescribenSoloSystemDB) {
    const QByteArray antes = pruebas::LeeArchivo(ini);
    ASSERT_TRUE(comunes::LeeIni());
    EXPECT_EQ(estado::RutaSistema, raiz);
    EXPECT_EQ(estado::RutaTemporal, raiz + "TMP/");
    EXPECT_EQ(estado::RutaReportes, raiz + "RPT");
    EXPECT_EQ(estado::ArchivoBase, raiz + "suite.db");
    EXPECT_EQ(estado::UsuarioSistema, "ANA");
    // The temporary folder may be reached through a symbolic link, so the expected side is
    // resolved with canonicalPath before comparing.
    EXPECT_EQ(QDir::currentPath() + "/", QDir(raiz).canonicalPath() + "/");
    ASSERT_TRUE(comunes::ConectaBase());
    ASSERT_NE(estado::BaseDatos, nullptr);
    EXPECT_TRUE(base().existeTabla("CONT"));
    EXPECT_TRUE(grabadora->cajas().empty());
    // The expected file is the old one with a single value replaced. Comparing all the bytes also
    // proves that the other keys, their order and the CRLF line ends were kept.
    QByteArray esperado = antes;
    esperado.replace("SystemDB=antes", "SystemDB=" + raiz.toUtf8() + "KOLPA.MDW");
    EXPECT_EQ(pruebas::LeeArchivo(ini), esperado);
}

TEST_F(Suite, ConexionFallidaMuestraDescripcionYNumeroYYaEscribioSystemDB) {
    // The folder is right and only the database file is missing, so LeeIni succeeds and the
    // failure belongs to ConectaBase.
    configura(raiz, "falta.db", "ANA");
    ASSERT_TRUE(comunes::LeeIni());
    EXPECT_FALSE(comunes::ConectaBase());
    EXPECT_EQ(estado::BaseDatos, nullptr);
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    const Caja& c = grabadora->cajas()[0];
    EXPECT_EQ(c.texto, "No se encuentra el archivo '" + raiz + "falta.db'.\n 3024");
    EXPECT_EQ(c.titulo, "Error de Conección");
    EXPECT_EQ(c.estilo, mensajes::vbOKOnly);
    // SystemDB is written before the database is opened, so the new value is in the file even
    // though the connection failed.
    EXPECT_TRUE(pruebas::LeeArchivo(ini).contains("SystemDB=" + raiz.toUtf8() + "KOLPA.MDW\r\n"));
}

TEST_F(Suite, BaseBloqueadaPorOtroPrograma) {
    // A second connection made straight through the SQLite library plays the other program. In
    // exclusive locking mode COMMIT does not release the file lock, so it is held until
    // sqlite3_close, past the call to ConectaBase.
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(raiz + "suite.db").constData(), &otro,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otro,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO ERROR VALUES ('0001', 'x'); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(comunes::LeeIni());
    EXPECT_FALSE(comunes::ConectaBase());
    sqlite3_close(otro);
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    EXPECT_EQ(grabadora->cajas()[0].texto, " 3051- Base esta bloqueda");
    EXPECT_EQ(grabadora->cajas()[0].titulo, "Error de Conección");
    EXPECT_EQ(grabadora->cajas()[0].estilo, mensajes::vbOKOnly);
}

// Two ways to lack a system folder: for one that does not exist the message gives its path, and
// for an empty value, where there is no path to show, it names the key SysPath.
TEST_F(Suite, CarpetaDelSistemaInexistenteTerminaConMensaje) {
    configura(raiz + "falta/", "suite.db", "ANA");
    EXPECT_FALSE(comunes::LeeIni());
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    EXPECT_TRUE(grabadora->cajas()[0].texto.contains(raiz + "falta/"))
        << grabadora->cajas()[0].texto.toStdString();
    EXPECT_EQ(grabadora->cajas()[0].estilo, mensajes::vbCritical);

    grabadora->limpia();
    configura("", "suite.db", "ANA");
    EXPECT_FALSE(comunes::LeeIni());
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    EXPECT_TRUE(grabadora->cajas()[0].texto.contains("SysPath"));
}

TEST_F(Suite, UnValorConNuloSeRehusaNombrandoSuClave) {
    // The null is added as a QChar because a string literal would end at it. QString and
    // QByteArray both carry it, so it reaches the file in the middle of the value.
    configura(raiz, "suite.db", QString("ANA") + QChar(u'\0') + "OTRO");
    EXPECT_FALSE(comunes::LeeIni());
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    EXPECT_EQ(grabadora->cajas()[0].texto,
              "El valor de SysUser en " + ini + " contiene un carácter nulo.");
    EXPECT_EQ(grabadora->cajas()[0].estilo, mensajes::vbCritical);
}

TEST_F(Suite, LosProcedimientosUsanLaBaseAbiertaYSinEllaLanzan) {
    // Nothing is connected yet, so Base() must throw instead of returning a reference. The file
    // name in the description is empty because LeeIni has not run either.
    try {
        estado::Base();
        ADD_FAILURE() << "sin base abierta";
    } catch (const datos::ErrorBase& e) {
        EXPECT_EQ(e.numero(), datos::ErrNoAbre);
        EXPECT_EQ(e.descripcion(), "No se encuentra el archivo ''.");
    }
    conecta();
    // The user is ANA because SetUp wrote that name as SysUser; TipoUsuario finds this row through
    // it.
    base().ejecuta("INSERT INTO CLAVES (Usuario, tipo) VALUES ('ANA', '0')");
    base().ejecuta("INSERT INTO ERROR VALUES ('0039', 'Debe seleccionar un ubigeo')");
    EXPECT_EQ(comunes::TipoUsuario(), "0");
    // The number is matched in its four-digit form: 39 finds the row with code '0039'.
    EXPECT_EQ(comunes::MensajeError(39), "Debe seleccionar un ubigeo");
    // For this user, whose type is 0, the query carries no condition on Usuario.
    EXPECT_FALSE(comunes::SqlContribuyentes("0KZO").sql.contains("Usuario"));
    EXPECT_TRUE(comunes::EjecutaSQL("DELETE FROM ERROR"));
    EXPECT_EQ(cuenta("SELECT count(*) FROM ERROR"), "0");
    // A statement that fails here does not throw: the function returns false and shows one box.
    EXPECT_FALSE(comunes::BorraTemporal("NOEXISTE", "x", "2018", "0KZO"));
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    EXPECT_EQ(grabadora->cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
}

TEST_F(Suite, Correlativos) {
    conecta();
    creaTablas(
        {"TMPFKZACOLCAB", "TMPFKZEGASINV", "TMPFKZAALQUILER", "TMPFKZIIDERTA", "TMPFKZECREDITOS"});
    // With the tables still empty, each numbering starts at 1.
    for (const char* codigo : {"1", "2", "3", "4"})
        EXPECT_EQ(comunes::SigCorrelativo(codigo), 1) << codigo;
    EXPECT_EQ(comunes::SigCorrelNorma("125"), 1);

    // As text "9" sorts after "10", so a maximum taken on text would give 9 and then 10, a number
    // already used. The expected 11 needs a numeric comparison.
    for (const char* c : {"9", "10"})
        pruebas::InsertaFila(base(), "TMPFKZACOLCAB", {{"cod_contrato", c}});
    for (int c : {1, 2, 10})
        pruebas::InsertaFila(base(), "TMPFKZEGASINV", {{"correl_proyecto", c}});
    for (int c : {1, 2, 10}) pruebas::InsertaFila(base(), "TMPFKZAALQUILER", {{"correl_pred", c}});
    // The next number is the highest plus one: 3 and 5 give 6, and the free 4 is not filled.
    for (int c : {3, 5}) pruebas::InsertaFila(base(), "TMPFKZIIDERTA", {{"correl_rta", c}});
    for (const char* c : {"1", "2", "3"})
        pruebas::InsertaFila(base(), "TMPFKZECREDITOS", {{"casilla", "125"}, {"correl_norma", c}});
    for (const char* c : {"7", "10"})
        pruebas::InsertaFila(base(), "TMPFKZECREDITOS", {{"casilla", "129"}, {"correl_norma", c}});

    EXPECT_EQ(comunes::SigCorrelativo("1"), 11);
    EXPECT_EQ(comunes::SigCorrelativo("2"), 11);
    EXPECT_EQ(comunes::SigCorrelativo("3"), 11);
    EXPECT_EQ(comunes::SigCorrelativo("4"), 6);
    // Each casilla has its own count: 125 holds 1 to 3 and gives 4, 129 holds 7 and 10 and gives
    // 11, and 136 has no rows and gives 1.
    EXPECT_EQ(comunes::SigCorrelNorma("125"), 4);
    EXPECT_EQ(comunes::SigCorrelNorma("129"), 11);
    EXPECT_EQ(comunes::SigCorrelNorma("136"), 1);
    // A code outside the known ones is refused with an exception, not answered with a number.
    EXPECT_THROW(comunes::SigCorrelativo("7"), std::invalid_argument);
}

TEST_F(Suite, TotalPorcentajeSocios) {
    conecta();
    // The total is limited to the current year and form, so both must be set before it is asked
    // for.
    estado::Ejercicio = "2018";
    estado::Formulario = "0KZO";
    creaTablas({"TMPFKXESOCIOS"});
    // With no rows the result is the number 0; once there are rows it is text with two decimals,
    // even if no row has a percentage.
    EXPECT_EQ(comunes::TotalPorcentajeSocios(), QVariant(0));
    pruebas::InsertaFila(base(), "TMPFKXESOCIOS", {{"nro_doc_socio", "1"}, {"porcentaje", ""}});
    pruebas::InsertaFila(base(), "TMPFKXESOCIOS", {{"nro_doc_socio", "2"}});
    EXPECT_EQ(comunes::TotalPorcentajeSocios(), QVariant("0.00"));
    pruebas::InsertaFila(base(), "TMPFKXESOCIOS", {{"nro_doc_socio", "3"}, {"porcentaje", "60"}});
    pruebas::InsertaFila(base(), "TMPFKXESOCIOS", {{"nro_doc_socio", "4"}, {"porcentaje", "40.5"}});
    pruebas::InsertaFila(base(), "TMPFKXESOCIOS",
                         {{"nro_doc_socio", "5"}, {"porcentaje", "99"}, {"periodo", "2017"}});
    // 60 + 40.5 gives "100.50". The blank percentages add nothing, and the 99 belongs to period
    // 2017, so it is left out.
    EXPECT_EQ(comunes::TotalPorcentajeSocios(), QVariant("100.50"));
}

TEST_F(Suite, RefrescaDataCargaLaGrillaSinTocarSuEstado) {
    conecta();
    estado::Base().ejecuta("INSERT INTO CLAVES (Usuario, tipo) VALUES ('ANA', '0'), ('LUIS', '1')");
    controles::ControlDatos dc;
    controles::GrillaDatos grilla;
    grilla.setDataSource(&dc);
    grilla.AgregaColumna("Usuario", "Usuario");
    // Disabled on purpose: the refreshes below, with rows and without, must leave the grid as the
    // caller set it.
    grilla.setEnabled(false);

    // The value "1" is bound to the ? of the query, so of the two users just LUIS is loaded.
    comunes::RefrescaData(dc, "SELECT Usuario FROM CLAVES WHERE tipo = ? ORDER BY Usuario", grilla,
                          {"1"});
    EXPECT_EQ(dc.DatabaseName(), estado::ArchivoBase);
    EXPECT_EQ(grilla.Filas(), 1);
    EXPECT_EQ(grilla.Texto("Usuario"), "LUIS");

    comunes::RefrescaData(dc, "SELECT Usuario FROM CLAVES WHERE tipo = 'x'", grilla);
    EXPECT_EQ(grilla.Filas(), 0);
    // An empty result leaves no current row, which Row() reports as -1.
    EXPECT_EQ(grilla.Row(), -1);
    EXPECT_FALSE(grilla.isEnabled());

    // A bad query reaches the caller as an exception, unlike EjecutaSQL and BorraTemporal, which
    // report it in a box.
    EXPECT_THROW(comunes::RefrescaData(dc, "SELECT nada FROM NINGUNA", grilla), datos::ErrorBase);
}

TEST(EnviaTab, SoloTabExactoMueveElFoco) {
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* primero = new QLineEdit;
    auto* segundo = new QLineEdit;
    capa->addWidget(primero);
    capa->addWidget(segundo);
    ventana.show();
    // Qt gives keyboard focus to a widget only in the active window, so without this focusWidget()
    // would not be primero.
    QApplication::setActiveWindow(&ventana);
    primero->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), primero);

    // Other letter case or a trailing blank must do nothing; events are processed each time so
    // that a wrongly posted key would show.
    for (const char* otro : {"tab", "Tab", "TAB "}) {
        comunes::EnviaTab(otro);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), primero) << otro;
    }
    comunes::EnviaTab("TAB");
    EXPECT_EQ(QApplication::focusWidget(), primero);  // posted, not sent
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), segundo);
}

TEST(FechaNoPosterior, ContraHoy) {
    // Fixes today at 15/06/2019, one minute before midnight. The date 15/06/2019 still counts as
    // not later, so whole days are compared. 01/07/2019 has a smaller day number but is later, and
    // 30/05/2019 has a larger one but is earlier, which a comparison of the texts would get wrong.
    // Empty and unreadable dates come back true.
    texto::EstableceReloj([] { return QDateTime(QDate(2019, 6, 15), QTime(23, 59)); });
    const struct {
        const char* fecha;
        bool resultado;
    } casos[] = {
        {"15/06/2019", true}, {"16/06/2019", false}, {"15/06/2020", false}, {"31/12/2018", true},
        {"", true},           {"01/07/2019", false}, {"30/05/2019", true},  {"31/02/2019", true},
        {"xx/yy/2019", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(comunes::FechaNoPosterior(c.fecha), c.resultado) << c.fecha;
    // An empty function brings back the real clock, which the next two checks and any later test
    // rely on.
    texto::EstableceReloj({});
    EXPECT_TRUE(comunes::FechaNoPosterior(QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_FALSE(comunes::FechaNoPosterior(QDate::currentDate().addDays(1).toString("dd/MM/yyyy")));
}

// The first broken rule gives the message, so the order matters: number 12 with km 3 and manzana A
// breaks r1 and r2 and gets r1, and without the manzana it gets r2. Manzana and lote must come
// together (r3). An interior or departamento needs a number, a kilometre or the manzana and lote
// (r5); the case with km 2 and interior B passes. An empty result means the address is accepted.
TEST(ValidaDireccion, PrimeraReglaQueFalla) {
    const QString r1 =
        "Si tiene información en Número, no deberá tener información en Km, Manzana/Lote  o "
        "viceversa";
    const QString r2 = "Si tiene Kilómetro no podrá tener información en Número";
    const QString r3 = "Debe ingresar la manzana y el lote";
    const QString r5 = "Ingrese el Número o  la manzana y el lote ";
    const QString r6 = "La referencia es obligatoria si es que indicó SN en el número";
    // número, km, manzana, interior, departamento, lote, referencia
    const struct {
        QStringList partes;
        QString resultado;
    } casos[] = {
        {{"12", "3", "A", "", "", "", ""}, r1},
        {{"12", "3", "", "", "", "5", ""}, r1},
        {{"12", "3", "", "", "", "", ""}, r2},
        {{"", "", "A", "", "", "", ""}, r3},
        {{"", "", "", "", "", "5", ""}, r3},
        {{"", "", "A", "", "", "5", ""}, ""},
        {{"", "", "", "", "201", "", ""}, r5},
        {{"", "", "", "B", "", "", ""}, r5},
        {{"", "", "A", "B", "", "5", ""}, ""},
        {{"", "2", "", "B", "", "", ""}, ""},
        {{"SN", "", "", "", "", "", "  "}, r6},
        {{"sn", "", "", "", "", "", ""}, ""},
        {{" SN ", "", "", "", "", "", "frente al parque"}, ""},
        {{"  ", " ", "  ", " ", " ", "  ", ""}, ""},
    };
    for (const auto& c : casos) {
        const QStringList& p = c.partes;
        // Fields of blanks count as empty, which is why a reference of two blanks does not satisfy
        // r6. SN is recognised in capitals and with blanks around it, but "sn" is taken as an
        // ordinary number.
        EXPECT_EQ(comunes::ValidaDireccion(p[0], p[1], p[2], p[3], p[4], p[5], p[6]), c.resultado)
            << p.join('|').toStdString();
    }
}

// Each refused address has a near neighbour that passes: "ab" before the @ is too short and "abc"
// is enough; an underscore is allowed before the @ but not after it; "gmial" is refused and
// "gmail" accepted. A domain made only of endings, such as com.pe, is refused, and so are the
// made-up names that say there is no address. Outer blanks and capitals do no harm.
TEST(ValidaCorreo, Reglas) {
    const struct {
        const char* correo;
        bool valido;
    } casos[] = {
        {"", false},
        {"   ", false},
        {"ab@empresa.pe", false},
        {"abc@empresa.pe", true},
        {"  Juan.Perez@Empresa.COM.PE ", true},
        {"juan@empresa.info", false},
        {"juan@empresa.p", false},
        {"juan@empres4.pe", false},
        {"juan@empre_sa.pe", false},
        {"juan_2@empresa.pe", true},
        {"jose@empresá.pe", false},
        {"josé@empresa.pe", false},
        {"juan@empresa..pe", false},
        {"juan@e.pe", false},
        {"juan@empresa.x.pe", false},
        {"juan@com.pe", false},
        {"juan@gob.pe", false},
        {"no_tengo_correo@empresa.pe", false},
        {"no_tengo_coreo1@empresa.pe", false},
        {"juan@no_tengo_correo", false},
        {"juan@gmial.com", false},
        {"juan@gmail.com", true},
        {"juan@mail@empresa.pe", false},
        {"juan.perez", false},
        {"juan.perez@empresape", false},
        {"juan perez@empresa.pe", false},
        {"juan@empresa-sac.com", true},
    };
    // Decoding as UTF-8 keeps the accented letters whole, so those rows fail for the accent and
    // not for broken bytes.
    for (const auto& c : casos)
        EXPECT_EQ(comunes::ValidaCorreo(QString::fromUtf8(c.correo)), c.valido) << c.correo;
}

TEST(TextoAuxiliar, PosicionUltimaEIncrementaPos) {
    // Positions count from 1 and 0 means not found: the last bar of "a|bb|c|" is its seventh
    // character. Letter case matters, and a search text of two characters is not found even when
    // it is there.
    EXPECT_EQ(comunes::PosicionUltima("a|bb|c|", "|"), 7);
    EXPECT_EQ(comunes::PosicionUltima("a|bb|c", "|"), 5);
    EXPECT_EQ(comunes::PosicionUltima("abc", "|"), 0);
    EXPECT_EQ(comunes::PosicionUltima("", "|"), 0);
    EXPECT_EQ(comunes::PosicionUltima("a||b", "||"), 0);
    EXPECT_EQ(comunes::PosicionUltima("aAa", "A"), 2);

    // The sum is both stored in pos and returned as text: 100 + 175 gives 275, and 275 - 300 gives
    // -25. 32700 + 175 is 32875, above the 32767 a short can hold, so it throws and pos keeps its
    // old value.
    short pos = 100;
    EXPECT_EQ(comunes::IncrementaPos(pos, 175), "275");
    EXPECT_EQ(pos, 275);
    EXPECT_EQ(comunes::IncrementaPos(pos, -300), "-25");
    pos = 32700;
    EXPECT_THROW(comunes::IncrementaPos(pos, 175), std::overflow_error);
    EXPECT_EQ(pos, 32700);
}

int main(int argc, char** argv) {
    // Must exist before any widget is created, which the grid and focus tests do.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
