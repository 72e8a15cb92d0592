// The trial balance's logic on a suite installed with the chart of accounts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <ostream>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/balance/cruce.h"
#include "formulario/declaracion/logica/balance/exportacion_balance.h"
#include "formulario/declaracion/logica/balance/importacion_balance.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "pruebas/archivos.h"
#include "pruebas/fallas_operacion.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"
#include "pruebas/suite_prueba.h"

// Checks the trial balance's logic against the database of an installed suite: the test of single
// lines, the import of a whole file, the totals, the text export and the cross-check with the
// declared boxes. Most tests put rows straight into TMPFKZABALANCE, or write a file and import it,
// call one function and read the table or the produced file back. The clock is fixed, so the
// listing's heading can be compared byte by byte. PrintTo sits in the global namespace beside
// QString, where GoogleTest finds it and prints readable strings on a mismatch.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace balance;

namespace {

const QString kRuc = "20100000001";

// Shared by the tests that need the chart of accounts. They count on finding the two tables named
// in aVaciar empty: some begin by asserting zero totals or that no fixed-asset rows give no
// warning.
class Balance : public pruebas::SuiteInstalada {
protected:
    QStringList aVaciar() const override { return {"TMPFKZABALANCE", "FKXEMOV_IME"}; }
    void SetUp() override {
        SuiteInstalada::SetUp();
        // The import's listing prints this moment, as 04/03/2019 and 09:05:07.
        texto::EstableceReloj([] { return QDateTime(QDate(2019, 3, 4), QTime(9, 5, 7)); });
    }
    // The empty function takes the fixed time out again, so it does not outlast the test.
    void TearDown() override { texto::EstableceReloj({}); }

    static QString temporal() { return suite().temporal(); }

    // A row of the working table: code, then columns and values.
    void Fila(const QString& codigo, const QVariantMap& montos = {}) {
        QVariantMap v = montos;
        // Set after the copy, so the argument wins over a "codigo" that came among the amounts.
        v["codigo"] = codigo;
        pruebas::InsertaFila(db(), "TMPFKZABALANCE", v);
    }
    QString Valor(const QString& codigo, const QString& columna) {
        // A column name cannot be bound as a parameter, so it is joined into the statement; the
        // code is bound.
        return db()
            .escalar("SELECT " + columna + " FROM TMPFKZABALANCE WHERE codigo = ?", {codigo})
            .toString();
    }
    // The whole table as one text, for comparing before and after. Ordering by code makes the
    // result independent of the order in which the rows were written.
    QString Contenido() {
        QStringList filas;
        for (const auto& r : db().abre("SELECT * FROM TMPFKZABALANCE ORDER BY codigo")) {
            QStringList c;
            for (int i = 0; i < r.fila().cuenta(); ++i) c << r.texto(i);
            filas << c.join("|");
        }
        return filas.join("\n");
    }
};

// ------------------------------------------------------------ line checks

struct CasoLinea {
    const char* linea;
    const char* codigo;  // "" accepted
};

// Each line carries one or more faults and the test pins which code is reported. An unknown
// account ends the checks with 0876 whatever follows. With no movement on the line, a bad field 3
// still reports 0981, while a bad field 2 reports 0885.
TEST_F(Balance, RevisaLineaDaElCodigoDelUltimoPasoFallido) {
    const Catalogo cat = LeeTiposCuenta(db(), "0KZO", "2");
    // The cases rest on these two kinds: 101 takes opening balances, while 6011 is a results
    // account and refuses them with 0881.
    ASSERT_EQ(cat.at("101"), "1");
    ASSERT_EQ(cat.at("6011"), "2");
    const std::vector<CasoLinea> casos = {
        {"101|100|||||||| ", "0981"},  // no movement, transfer or NIIF
        {"101|100||50|20|||||", ""},
        {"  101 |100||50|||||| ", ""},  // blanks around fields and the line
        {"999999|||1||||||", "0876"},
        {"6011|0||1||||||", "0881"},  // a results account: even "0"
        {"6011|||1||||||", ""},
        {"101||1.5|1||||||", "0980"},
        {"101|||-5||||||", "0983"},
        {"101|||12A||||||", "0885"},
        {"101|||1,500||||||", "0885"},
        {"101|||-1.5||||||", "0980"},
        {"101|||1234567890123||||||", ""},
        {"101|||12345678901234||||||", "0984"},
        {"101|||1||||AB||", "0885"},  // NIIF fields get the check too
        {"101|||1|||||x|", "0885"},
        {"101||ab|||||||", "0981"},  // no data wins over the field 3 test
        {"101|ab||||||||", "0885"},  // field 2 is tested before
        {"xyz|ab||||||||", "0876"},  // field 1 stops first
    };
    for (const CasoLinea& c : casos) {
        // The line must have its nine separators before RevisaLinea sees it; a miscounted sample
        // fails here and not as a wrong error code.
        ASSERT_TRUE(CuentaPye({c.linea})) << c.linea;
        const LineaBalance l = RevisaLinea(c.linea, cat);
        EXPECT_EQ(l.aceptada, QString(c.codigo).isEmpty()) << c.linea;
        EXPECT_EQ(l.codigoError, c.codigo) << c.linea;
    }
    // The account comes out without its blanks, which is what lets it match the chart's "101".
    EXPECT_EQ(RevisaLinea("  101 |100||50|||||| ", cat).campos[0], "101");
}

// These checks judge the file as a whole: one line without exactly nine separators, an empty one
// included, is enough for CuentaPye to refuse it. SinSeparadorFinal gives the offending line's
// index from 0, or -1, and blanks after the last separator do not count as text.
TEST(LineasArchivo, ChequeosDelArchivo) {
    EXPECT_TRUE(CuentaPye({}));
    EXPECT_TRUE(CuentaPye({"101|1||||||||", "a|b|c|d|e|f|g|h|i|  "}));
    EXPECT_FALSE(CuentaPye({"101|1||||||||", ""}));
    EXPECT_FALSE(CuentaPye({"101|1|||||||||"}));  // ten
    EXPECT_FALSE(CuentaPye({"101|1|||||||"}));    // eight
    EXPECT_EQ(SinSeparadorFinal({"101|100|||||||| "}), -1);
    EXPECT_EQ(SinSeparadorFinal({"101|100||||||||", "101|100||||||||x"}), 1);
}

// Shows how a checked line becomes a table row. The derived columns depend on the account's kind,
// and columns that do not belong to that kind are left out of the row altogether, which contiene
// tells apart from a column present but empty.
TEST_F(Balance, FilaImportadaPorTipoDeCuenta) {
    const Catalogo cat = LeeTiposCuenta(db(), "0KZO", "2");
    auto fila = [&](const char* l) { return FilaImportada(RevisaLinea(l, cat)); };
    // Debits are 100 + 50 = 150 and credits 20, so the debtor balance is 130; for a kind 1 account
    // it goes on to the asset column.
    const datos::Fila a = fila("101|100||050|20|||||");
    EXPECT_EQ(a.texto("saldos_ini_d"), "100");
    EXPECT_EQ(a.texto("mov_ejerci_d"), "050");  // the text as read
    EXPECT_EQ(a.texto("suma_mayor_d"), "150");
    EXPECT_EQ(a.texto("suma_mayor_h"), "20");
    EXPECT_EQ(a.texto("saldo_deudor"), "130");
    EXPECT_EQ(a.texto("saldo_acreed"), "0");
    EXPECT_EQ(a.texto("cuenta_bal_a"), "130");
    EXPECT_EQ(a.texto("cuenta_bal_p"), "0");
    EXPECT_FALSE(a.contiene("result_nat_p"));
    // The balance is 300 in credit, and the 10 in the eighth field then lowers the gain to 290.
    // That adjustment does not touch saldo_acreed, which stays at 300.
    const datos::Fila r = fila("6011|||0|300|||10||");
    EXPECT_EQ(r.texto("suma_mayor_d"), "0");
    EXPECT_EQ(r.texto("saldo_acreed"), "300");
    EXPECT_EQ(r.texto("result_nat_p"), "0");
    EXPECT_EQ(r.texto("result_nat_g"), "290");
    EXPECT_FALSE(r.contiene("saldos_ini_d"));
    EXPECT_FALSE(r.contiene("cuenta_bal_a"));
    // Only the sixth field has an amount. With no movements the debit sum is stored as empty text
    // and the debtor balance as "0", yet the 5 still reaches the loss column.
    const datos::Fila s = fila("6011|||||5||||");
    EXPECT_TRUE(s.contiene("suma_mayor_d"));
    EXPECT_EQ(s.texto("suma_mayor_d"), "");
    EXPECT_EQ(s.texto("saldo_deudor"), "0");
    EXPECT_EQ(s.texto("result_nat_p"), "5");
    EXPECT_EQ(fila("101|||5|5||||||").texto("cuenta_bal_p"), "0");  // never "-0"
    EXPECT_EQ(fila("89|||5|||||").cuenta(), 0);                     // the result account: nothing
}

// ------------------------------------------------------------ the run

class Importacion : public Balance {
protected:
    QString archivo() const { return temporal() + "0KZO" + kRuc + "2018.TXT"; }
    QString errores() const { return suite().reportes() + "/0KZO" + kRuc + "2018.Err"; }
    // Takes raw bytes, so control characters and Windows-1252 text reach the importer unchanged.
    void Escribe(const QByteArray& bytes) { pruebas::EscribeArchivo(archivo(), bytes); }
    // The callback is the run's progress report; returning false from it cancels the import. By
    // default none is given.
    ResultadoImportacion Importa(std::function<bool(int, int)> avance = {}) {
        return ImportaBalance(
            db(), {archivo(), errores(), "0KZO", "2", "2018", kRuc, "EMPRESA SAC", avance});
    }
    // The files live outside the database, so they are removed here; a listing left behind would
    // break the next test that expects none.
    void TearDown() override {
        QFile::remove(archivo());
        QFile::remove(errores());
        Balance::TearDown();
    }
};

TEST_F(Importacion, LineasBuenasYMalasConSuListado) {
    // A row from before the import, whose 7 must be gone afterwards.
    Fila("101", {{"saldos_ini_d", "7"}});
    Escribe(
        "101|100||50|20|||||\r\n"
        "999|1||1||||||\r\n"
        "6011|||0|300|||10||\r\n"
        "6011|||1.5||||||\r\n"
        "101|||5||||||\r\n");
    const ResultadoImportacion r = Importa();
    EXPECT_EQ(r.estado, EstadoImportacion::Completa);
    // Lines are counted, not accounts: 101 comes twice and both count.
    EXPECT_EQ(r.transferidos, 3);
    EXPECT_EQ(r.rechazados, 2);
    // The chart with its result account, a later line winning.
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZABALANCE").toInt(), 1285);
    EXPECT_EQ(Valor("89", "descrip"),
              QString::fromUtf8("Determinación del resultado del ejercicio"));
    // The later line for 101 replaces the earlier one whole instead of adding to it: the opening
    // 100 disappears and the asset column holds 5, not 135.
    EXPECT_EQ(Valor("101", "saldos_ini_d"), "");
    EXPECT_EQ(Valor("101", "mov_ejerci_d"), "5");
    EXPECT_EQ(Valor("101", "cuenta_bal_a"), "5");
    EXPECT_EQ(Valor("6011", "result_nat_g"), "290");
    // Compared as Windows-1252 bytes with CRLF ends. Six blanks follow the account whatever its
    // length, so the messages after 999 and 6011 do not line up.
    EXPECT_EQ(pruebas::LeeArchivo(errores()),
              texto::A1252("QVR Renta 2018\r\n"
                           "ERRORES DE IMPORTACION - BALANCE DE COMPROBACION\r\n"
                           "Fecha : 04/03/2019\r\n"
                           "Hora  : 09:05:07\r\n"
                           "CONTRIBUYENTE:  20100000001 - EMPRESA SAC\r\n"
                           "\r\n"
                           "Cuenta   Descripcion del Error\r\n"
                           "\r\n"
                           "999      El codigo de cuenta no es válido\r\n"
                           "6011      Se debe ingresar números enteros sin decimales\r\n"));
}

// The field rules stay: a control character in an account's code refuses
// it as unknown, in an amount as no number; one that the amounts' rule lets
// through (a backspace, as the key filter lets it) refuses its line, naming
// its field and the character. Nothing of it is stored, and the listing
// names every such character instead of copying it.
TEST_F(Importacion, UnCaracterDeControlNoSeGuardaNiSeCopiaAlListado) {
    // The literals are split after some escapes because a hexadecimal escape takes in every hex
    // digit that follows: "\x01" and "1" written together would be read as one character, 0x11,
    // and not as two.
    const char archivo[] =
        "10\x01"
        "1|1||1||||||\r\n"
        "101|||1\x08"
        "2||||||\r\n"
        "6011|||1|||||\x7F|\r\n"
        "6011|||1||||\x00||\r\n"
        "101|||5||||\t||\r\n"
        "6011|||1||||\x1A||\r\n"
        "10\x8D"
        "1|1||1||||||\r\n"
        "6011|||3||||||\r\n";
    // The size is given because the data holds a zero byte, where a plain C string would end; the
    // 1 taken off is the literal's own terminator.
    Escribe(QByteArray(archivo, sizeof archivo - 1));
    const ResultadoImportacion r = Importa();
    EXPECT_EQ(r.estado, EstadoImportacion::Completa);
    EXPECT_EQ(r.transferidos, 1);
    EXPECT_EQ(r.rechazados, 7);
    EXPECT_EQ(Valor("6011", "mov_ejerci_d"), "3");
    EXPECT_EQ(Valor("101", "mov_ejerci_d"), "");
    // The text is split into rows first, since the newline that joins them is itself a control
    // character.
    for (const QString& v : Contenido().split(u'\n')) EXPECT_EQ(texto::PrimerControl(v), -1);
    const QByteArray listado = pruebas::LeeArchivo(errores());
    const QList<QByteArray> lineas = listado.split('\n');
    // Eight heading lines, seven refused lines and the empty piece after the last CRLF make 16.
    ASSERT_EQ(lineas.size(), 16);
    const QString numerico = QString::fromUtf8("Los valores ingresados deben ser numéricos");
    // Line and field are both counted from 1: the backspace is in the fourth field of the file's
    // second line, hence razon(2, 4, "0008").
    auto razon = [](int linea, int campo, const char* u) {
        return QString::fromUtf8(
                   "Línea %1: el campo %2 tiene el carácter U+%3, que no se puede "
                   "registrar.")
            .arg(linea)
            .arg(campo)
            .arg(u);
    };
    EXPECT_EQ(texto::De1252(listado).split("\r\n").mid(8),
              QStringList({"10<U+0001>1      El codigo de cuenta no es válido",
                           "101      " + razon(2, 4, "0008"), "6011      " + numerico,
                           "6011      " + numerico, "101      " + numerico, "6011      " + numerico,
                           "10<U+008D>1      El codigo de cuenta no es válido", ""}));
    // no byte without a character of its own either
    for (const char c : listado)
        EXPECT_TRUE(c == '\r' || c == '\n' ||
                    (uchar(c) >= 0x20 && !QByteArray("\x7F\x81\x8D\x8F\x90\x9D").contains(c)))
            << int(uchar(c));
}

// The DOS end-of-file mark older programs write last is not a line.
TEST_F(Importacion, LaMarcaFinalDeDosNoEsUnaLinea) {
    // In the first two endings the mark directly follows the last separator, a place where
    // ordinary text refuses the whole file; in the third it stands alone on a line without
    // separators. Both lines must be imported all the same.
    for (const QByteArray& fin :
         {QByteArray("\x1A"), QByteArray("\x1A\r\n"), QByteArray("\r\n\x1A")}) {
        SCOPED_TRACE(fin.toHex().toStdString());
        Escribe("101|||5||||||\r\n6011|||3||||||" + fin);
        const ResultadoImportacion r = Importa();
        EXPECT_EQ(r.estado, EstadoImportacion::Completa);
        EXPECT_EQ(r.transferidos, 2);
        EXPECT_EQ(r.rechazados, 0);
        EXPECT_EQ(Valor("6011", "mov_ejerci_d"), "3");
        EXPECT_FALSE(QFile::exists(errores()));
    }
}

TEST_F(Importacion, SinRechazosNoQuedaListado) {
    // A listing from an earlier run must go even when the new run has nothing to report, or it
    // would pass for the new run's result.
    pruebas::EscribeArchivo(errores(), "viejo");
    Escribe("101|||1||||||\r\n");
    const ResultadoImportacion r = Importa();
    EXPECT_EQ(r.transferidos, 1);
    EXPECT_FALSE(QFile::exists(errores()));
}

TEST_F(Importacion, UnArchivoRechazadoOCanceladoNoCambiaNada) {
    Fila("101", {{"mov_ejerci_d", "7"}});
    const QString antes = Contenido();
    struct Caso {
        QByteArray bytes;
        EstadoImportacion estado;
    };
    // One CRLF at the end closes the last line, but a second one makes an empty line, which fails
    // the field count. The three files are refused whole, although their first line has a valid
    // account and amount.
    for (const Caso& c : {Caso{"101|||1||||||\r\n\r\n", EstadoImportacion::CamposIncorrectos},
                          Caso{"101|||1|||||||\r\n", EstadoImportacion::CamposIncorrectos},
                          Caso{"101|||1||||||x\r\n", EstadoImportacion::SinSeparadorFinal}}) {
        Escribe(c.bytes);
        EXPECT_EQ(Importa().estado, c.estado) << c.bytes.constData();
        EXPECT_EQ(Contenido(), antes);
        EXPECT_FALSE(QFile::exists(errores()));
    }
    // The refused line comes first so that the run has an error to report before it is cancelled;
    // the callback lets the first call pass and stops at the second. Neither the table nor a
    // listing may show a trace of it.
    Escribe("999|||1||||||\r\n101|||1||||||\r\n");
    int llamadas = 0;
    const ResultadoImportacion r = Importa([&](int, int) { return ++llamadas < 2; });
    EXPECT_EQ(r.estado, EstadoImportacion::Cancelada);
    EXPECT_EQ(Contenido(), antes);
    EXPECT_FALSE(QFile::exists(errores()));
}

// Every account written with the code and description the chart gives, byte
// for byte: blanks, lower case, accents and long descriptions included.
TEST_F(Importacion, ElPlanSeEscribeComoSeLee) {
    // The chart's own table gets extra rows here and is not among those the fixture names for
    // emptying, so the whole test, import included, runs inside a transaction that is undone at
    // the end.
    datos::Transaccion t(db());
    const QString largo =
        QString::fromUtf8("Cuenta de prueba con acentos: áéíóú ") + QString(60, u'x');
    for (const auto& [codigo, descrip] :
         std::initializer_list<std::pair<QString, QString>>{{" 7a ", "  Minusculas con blancos  "},
                                                            {QString::fromUtf8("7ñ"), largo},
                                                            {"7b", QString(90, u'y') + "  "},
                                                            {"7c", ""}})
        db().ejecuta(
            "INSERT INTO FKYABALCUEN (formulario, plan, codigo, descrip, indica) "
            "VALUES ('0KZO', '2', ?, ?, '1')",
            {codigo, descrip});
    // "7A" in the file must find the chart's " 7a ": the match ignores case and outer blanks,
    // while the stored code keeps the chart's spelling.
    Escribe(texto::A1252(QString::fromUtf8("7A|1||1||||||\r\n7ñ|2||2||||||\r\n")));
    const ResultadoImportacion r = Importa();
    EXPECT_EQ(r.transferidos, 2);
    EXPECT_EQ(r.rechazados, 0);
    EXPECT_EQ(Valor(" 7a ", "saldos_ini_d"), "1");
    EXPECT_EQ(Valor(QString::fromUtf8("7ñ"), "saldos_ini_d"), "2");
    QStringList esperado, escrito;
    for (const Cuenta& c : LeeCatalogo(db(), "0KZO", "2", true))
        esperado << c.codigo.toUtf8().toHex() + " " + c.descrip.toUtf8().toHex();
    // Hex shows differences in blanks or encoding that printed text would hide. The type is read
    // too because hex gives an empty string for NULL as well as for empty text, and the
    // description of "7c" must be stored as text. SQLite writes hex in capitals and Qt in lower
    // case, hence toLower.
    for (const auto& f :
         db().abre("SELECT hex(codigo), hex(descrip), typeof(descrip) FROM TMPFKZABALANCE "
                   "ORDER BY rowid"))
        escrito << f.texto(0).toLower() + " " + f.texto(1).toLower() + " " + f.texto(2);
    ASSERT_EQ(escrito.size(), esperado.size());
    // The 1285 rows an import normally leaves, plus the four accounts added above.
    EXPECT_EQ(escrito.size(), 1289);
    // Compared position by position, so the import must also write the accounts in the order
    // LeeCatalogo gives them.
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(escrito[i], esperado[i] + " text") << i;
    t.deshace();
}

TEST_F(Importacion, UnErrorDeLaBaseDeshaceTodo) {
    Fila("101", {{"mov_ejerci_d", "7"}});
    const QString antes = Contenido();
    Escribe("999|||1||||||\r\n101|||1||||||\r\n");
    // A write that fails halfway: the trigger refuses the account 6011.
    db().ejecuta(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON TMPFKZABALANCE WHEN NEW.codigo = '6011' "
        "BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(Importa(), datos::ErrorBase);
    // A temporary trigger lasts as long as the connection, so it is dropped before later tests
    // write 6011.
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_EQ(Contenido(), antes);
    EXPECT_FALSE(QFile::exists(errores()));
}

TEST_F(Importacion, ErroresDeEjecucion) {
    // A try block instead of EXPECT_THROW, because the error's number and description are then
    // turned into the message shown to the user.
    try {
        Importa();
        FAIL() << "no file";
    } catch (const datos::ErrorBase& e) {
        EXPECT_EQ(e.numero(), 53);
        EXPECT_EQ(
            MensajeErrorTransferencia(e.numero(), e.descripcion()).texto,
            "En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta");
    }
    EXPECT_TRUE(MensajeErrorTransferencia(5, "").informacion);
    EXPECT_EQ(MensajeErrorTransferencia(datos::ErrBloqueada, "").texto,
              "El archivo se encuentra abierto!!\nIntente nuevamente por favor.");
    // An error without a message of its own is shown with its number and description.
    EXPECT_EQ(MensajeErrorTransferencia(7, "Memoria").texto, "Error Tecnico: 7 Memoria");
    // The file is found without regard to case.
    pruebas::EscribeArchivo(temporal() + "0kzo" + kRuc + "2018.txt", "");
    // The path comes back with the name as it is on disk, not as it was asked for.
    EXPECT_EQ(ArchivoEnCarpeta(temporal(), "0KZO" + kRuc + "2018.TXT"),
              temporal() + "0kzo" + kRuc + "2018.txt");
    // TearDown removes the upper-case name, which on a case-sensitive file system is another file.
    QFile::remove(temporal() + "0kzo" + kRuc + "2018.txt");
}

// ------------------------------------------------------------ totals

TEST_F(Balance, TotalesYResultadoDelEjercicio) {
    EXPECT_EQ(SumaColumnas(db())[0], texto::Moneda());
    EXPECT_FALSE(BalanceConDatos(db()));
    Fila("101", {{"saldos_ini_d", "1500.75"}, {"cuenta_bal_a", "2000"}, {"result_nat_p", "10"}});
    // "12abc" counts as its leading number: 1500.75 + 12 = 1512.75.
    Fila("102", {{"saldos_ini_d", "12abc"}, {"cuenta_bal_p", "500"}, {"result_nat_g", "10"}});
    Fila("103", {{"suma_mayor_d", "5"}});
    const Totales s = SumaColumnas(db());
    EXPECT_EQ(s[0].aTexto(), "1512.75");
    EXPECT_EQ(SumasBalance(db())[0], 1512.75);
    // The result goes on the smaller side of each pair so that both sides end equal: assets of
    // 2000 against 500 put 1500 in the second place. Losses and gains of 10 cancel out and leave
    // zeros.
    EXPECT_EQ(ResultadoEjercicio(SumasBalance(db())),
              (std::array<QString, 4>{"0", "1500", "0", "0"}));
    Sumas t{};
    // The opposite case: 100 against 300 puts 200 in the first place, and a loss of 50 without
    // gains puts 50 in the last.
    t[10] = 100;
    t[11] = 300;
    t[12] = 50;
    EXPECT_EQ(ResultadoEjercicio(t), (std::array<QString, 4>{"200", "0", "0", "50"}));
    EXPECT_EQ(ResultadoEjercicio(Sumas{}), (std::array<QString, 4>{"0", "0", "0", "0"}));
    EXPECT_TRUE(BalanceConDatos(db()));
}

// Derived columns such as suma_mayor_d and cuenta_bal_a do not count as data, nor does an empty
// text in an entered column. What counts is any text there, even "0" or a single blank.
TEST_F(Balance, BalanceConDatosSoloMiraLasColumnasIngresadas) {
    Fila("101", {{"suma_mayor_d", "5"}, {"cuenta_bal_a", "5"}, {"impli_niif_h", ""}});
    EXPECT_FALSE(BalanceConDatos(db()));
    Fila("102", {{"impli_niif_h", "0"}});
    EXPECT_TRUE(BalanceConDatos(db()));
    db().ejecuta("UPDATE TMPFKZABALANCE SET impli_niif_h = ' '");
    EXPECT_TRUE(BalanceConDatos(db()));
}

TEST_F(Balance, UnTotalFueraDeRangoLanza) {
    Fila("101", {{"mov_ejerci_d", "900000000000000"}});
    Fila("102", {{"mov_ejerci_d", "900000000000000"}});
    // The sum, 1,800,000,000,000,000, must end in an error and not in a wrong total.
    EXPECT_THROW(SumaColumnas(db()), datos::ErrorBase);
}

TEST_F(Balance, LimpiaDejaElPlanSinLaCuentaDeResultado) {
    Fila("101", {{"mov_ejerci_d", "7"}});
    LimpiaBalance(db(), "0KZO", "2");
    // One fewer than the 1285 an import leaves: account 89 is not written here.
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZABALANCE").toInt(), 1284);
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZABALANCE WHERE codigo = '89'").toInt(), 0);
    EXPECT_EQ(Valor("101", "mov_ejerci_d"), "");
    EXPECT_FALSE(BalanceConDatos(db()));
}

// ------------------------------------------------------------ export

TEST_F(Balance, ExportacionCaracterPorCaracter) {
    Fila("101", {{"mov_ejerci_h", "1500"}, {"impli_niif_d", "3"}, {"cuenta_bal_a", "9"}});
    // A row with only a description is not exported, while 103 is, on the strength of a "0":
    // having an amount written matters, not its value.
    Fila("102", {{"descrip", "sin montos"}});
    Fila("103", {{"result_nat_g", "0"}});
    const QString ruta = temporal() + NombreExportacion("0KZO", kRuc);
    EXPECT_EQ(NombreExportacion("0KZO", kRuc), "QVR0KZO_20100000001.txt");
    ASSERT_TRUE(ExportaBalance(db(), ruta, "0KZO", kRuc, "2018"));
    const QString t = texto::De1252(pruebas::LeeArchivo(ruta));
    const QStringList l = t.split("\r\n");
    ASSERT_EQ(l.size(), 9);  // six headings, two accounts, the final CRLF
    EXPECT_EQ(l[0], "    VORKA");
    EXPECT_EQ(l[1], "     0KZO" + QString(90, u' ') + "BALANCE DE COMPROBACION HISTORICO");
    EXPECT_EQ(l[2], "     RUC : 20100000001");
    EXPECT_EQ(l[3], "");
    EXPECT_TRUE(l[4].contains("      Saldos al 31/12/2018    Transferencias"));
    EXPECT_TRUE(l[5].startsWith(QString::fromUtf8("   Cuenta      Debe           Haber     ")));
    EXPECT_TRUE(l[5].endsWith(QString::fromUtf8("    Pérdidas       Ganancias  ")));
    const QString a = l[6];
    ASSERT_EQ(a.size(), 256);
    EXPECT_EQ(a.left(10), "   101    ");
    // Amounts are aligned to the right, so these checks fix the position where each column ends;
    // mid counts from 0, so 66 is the 67th character.
    EXPECT_EQ(a.mid(66, 4), "1500");  // characters 67-70
    EXPECT_EQ(a.mid(174, 1), "3");    // NIIF debit ends at 175
    EXPECT_EQ(a.mid(190, 6), "      ");
    EXPECT_EQ(a.mid(210, 1), "9");  // asset ends at 211
    EXPECT_EQ(l[7].left(10), "   103    ");
    EXPECT_EQ(l[7].right(1), "0");
    EXPECT_EQ(l[8], "");
    EXPECT_EQ(pruebas::LeeArchivo(ruta).count("\r\n"), 8);
    QFile::remove(ruta);
}

// ------------------------------------------------------------ cross-check

class Cruce : public Balance {
protected:
    // Declared values by box number. The callback made in Datos reads this map when it is called,
    // and a box not set counts as 0.
    std::map<int, double> cajas;
    // Box 227 is also passed as text because a blank box must be told apart from a zero: blank
    // turns the donations check off.
    DatosCruce Datos(const QString& t227 = QString(), double c528 = 0) {
        return {kRuc, "2018", "0KZO", [this](int n) { return cajas.count(n) ? cajas[n] : 0.0; },
                t227, c528};
    }
};

TEST_F(Cruce, SinDiferenciasNoHayAviso) {
    Fila("20111", {{"cuenta_bal_a", "100"}});
    cajas[368] = 100;
    EXPECT_TRUE(CalculaSaldos(db(), Datos()).isEmpty());
}

TEST_F(Cruce, UnaDiferenciaDaSuAvisoSolo) {
    // No box is set, so 100 is compared with 0. A single difference uses its own full wording
    // instead of the combined list.
    Fila("5011", {{"cuenta_bal_p", "100"}});
    const QStringList r = CalculaSaldos(db(), Datos());
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].startsWith("Sr. Contribuyente, el importe de la casilla 414, es diferente"));
    EXPECT_TRUE(r[0].endsWith("inconsistencias."));
}

TEST_F(Cruce, VariasDiferenciasDanElTextoCombinado) {
    Fila("20111", {{"cuenta_bal_a", "100.5"}});  // against a whole box: differs
    Fila("7411", {{"result_nat_p", "40"}});
    cajas[368] = 100;
    // Signs are dropped before comparing: -30 differs from the account's 40, and -40 further down
    // agrees with it.
    cajas[462] = -30;
    const QStringList r = CalculaSaldos(db(), Datos());
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0],
              QString::fromUtf8(
                  "Sr. Contribuyente, existen diferencias entre la información reportada entre las "
                  "divisionarias correspondientes del balance de comprobación y las siguientes "
                  "casillas: \n"
                  "368 Información de mercaderías-Detalle del Activo del Estado "
                  "Financiero-Balance de Situación financiera\n"
                  "462 Información de Des. rebajas y bonif. concedidas-Estado Financiero "
                  "Ganancias y Pérdidas\n"
                  "Por favor verificar esta información para evitar inconsistencias."));
    cajas[462] = -40;  // the absolute value agrees
    EXPECT_EQ(CalculaSaldos(db(), Datos()).value(0).left(40),
              QString::fromUtf8("Sr. Contribuyente, la sumatoria de las d"));
}

TEST_F(Cruce, DonacionesMultasYActivos) {
    Fila("6591", {{"result_nat_p", "4000"}});
    cajas[227] = 5000;
    EXPECT_TRUE(CalculaSaldos(db(), Datos()).isEmpty());  // box 227 blank: no check
    // This check works in one direction: a box of 5000 above the account's 4000 warns, while 3000
    // below it does not.
    EXPECT_EQ(CalculaSaldos(db(), Datos("5000")).size(), 1);
    cajas[227] = 3000;
    EXPECT_TRUE(CalculaSaldos(db(), Datos("3000")).isEmpty());
    Fila("65921", {{"result_nat_p", "10"}});
    // Account 65921 is compared with the box 528 amount: 10 against 10 agrees, 9 does not.
    EXPECT_TRUE(CalculaSaldos(db(), Datos("", 10)).isEmpty());
    EXPECT_EQ(CalculaSaldos(db(), Datos("", 9)).size(), 1);
    // Fixed-asset rows: none, no warning; with rows, both pairs compared.
    Fila("31111", {{"saldos_ini_d", "100"}, {"saldo_deudor", "150"}});
    EXPECT_TRUE(CalculaSaldos(db(), Datos("", 10)).isEmpty());
    // The opening balances agree at 100, but the closing 160 differs from the account's 150, so
    // only the closing balance is reported.
    pruebas::InsertaFila(db(), "FKXEMOV_IME",
                         {{"casilla", "380"}, {"saldoini", "100"}, {"SaldoFin", "160"}});
    const QStringList r = CalculaSaldos(db(), Datos("", 10));
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].contains("saldos finales declarados en el asistente de la casilla 380"));
}

TEST_F(Cruce, UnTextoLargoSeParteTrasElQuintoItem) {
    // Every check fails: twelve items, well past 1025 characters.
    for (const char* c : {"20111", "5011", "70111", "7411", "6591", "65921"})
        Fila(c, {{"cuenta_bal_a", "1"},
                 {"cuenta_bal_p", "1"},
                 {"result_nat_g", "1"},
                 {"result_nat_p", "1"}});
    Fila("70911", {{"result_nat_p", "5"}});
    for (const char* c : {"31111", "3211", "33111"})
        Fila(c, {{"saldos_ini_d", "1"}, {"saldo_deudor", "1"}});
    // Each box gives two differences, opening and closing, so these rows make six of the twelve
    // items.
    for (const char* c : {"380", "381", "382"})
        pruebas::InsertaFila(db(), "FKXEMOV_IME",
                             {{"casilla", c}, {"saldoini", "2"}, {"SaldoFin", "2"}});
    // Above the 1 in account 6591, and passed as text too, so the donations check runs and fails.
    cajas[227] = 9;
    const QStringList r = CalculaSaldos(db(), Datos("9", 0));
    ASSERT_EQ(r.size(), 2);
    // The heading's line and five items make six line breaks; the other seven items go to the
    // second text, which alone carries the closing request.
    EXPECT_EQ(r[0].count(u'\n'), 6);
    EXPECT_TRUE(r[0].endsWith("\n"));
    EXPECT_TRUE(r[0].contains("381 Información del saldo final"));
    EXPECT_FALSE(r[0].contains("382 Información"));
    EXPECT_TRUE(r[1].startsWith(QString::fromUtf8("382 Información del saldo inicial")));
    EXPECT_TRUE(r[1].endsWith("para evitar inconsistencias."));
    EXPECT_EQ(r[1].count(u'\n'), 7);
}

// A full disk, an I/O error and an interrupt at spread points of the run:
// it throws (the window tells the error) and the working table and the
// chart stay as they were, or it stands whole.
TEST(ImportacionFallas, CadaFallaDejaElBalanceComoEstaba) {
    pruebas::SuitePrueba suite({.instalar = true});
    pruebas::InsertaFila(suite.base(), "TMPFKZABALANCE",
                         {{"codigo", "101"}, {"saldos_ini_d", "7"}});
    // Moves what is still in the write-ahead log into the main file and empties the log, because
    // the database file alone is used as the template for the runs.
    suite.base().ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
    pruebas::OperacionConFallas o;
    o.plantilla = suite.archivoBase();
    suite.cierraBase();
    o.carpeta = suite.temporal();
    const QString archivo = o.carpeta + "balance.TXT";
    const QString errores = o.carpeta + "balance.Err";
    pruebas::EscribeArchivo(archivo,
                            "101|100||50|20|||||\r\n999|1||1||||||\r\n6011|||0|300|||10||\r\n");
    // One attempt on the database at the given path. The old listing is removed first, so one
    // found after an error can only come from this run, and arma is called once the connection is
    // open, just before the import.
    o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
        QFile::remove(errores);
        datos::Base base(ruta);
        arma();
        try {
            const ResultadoImportacion r = ImportaBalance(
                base, {archivo, errores, "0KZO", "2", "2018", kRuc, "EMPRESA SAC", {}});
            // A run that returns without throwing counts as complete only if its state says so.
            return pruebas::Intento{.completa = r.estado == EstadoImportacion::Completa};
        } catch (const datos::ErrorBase&) {
            // no listing of a run that did not stand
            EXPECT_FALSE(QFile::exists(errores));
            return pruebas::Intento{.fallida = true};
        }
    };
    pruebas::PruebaConFallas(o);
}

}  // namespace
