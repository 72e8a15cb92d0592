/*
 * Checks the utility class from the outside: padding, document, tax and order number checks, date
 * ranges, name characters, key filters, messages and file lookups. Each test builds its own
 * utility, so nothing carries over between tests, and tables of input and expected answer drive
 * the larger ones. Message boxes are caught by an installed recorder, whose list of boxes the
 * tests count and read. Only the database test depends on an order of calls: without a base handed
 * over first, the utility refuses to continue.
 */
#include "comun/utilitario/utilitario.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

using utilitario::Utilitario;

namespace {
constexpr auto T = &texto::u;  // u names the utility here
// The UTF-16 code of the literal's first character, the form in which the key filters take a key.
// The literal must not be empty, since at(0) needs a character there.
int C(const char* s) { return T(s).at(0).unicode(); }
}  // namespace

TEST(Utilitario, RellenoYAlineacion) {
    const Utilitario u;
    // The width is a minimum, not a cut: "Impuesto a la Renta" has 19 characters and comes back
    // whole for width 14. This differs from texto::CampoIzquierda and CampoDerecha, which cut to
    // the exact width.
    struct Caso {
        const char* texto;
        int ancho;
        const char* rellenado;
        const char* alineado;
    } casos[] = {
        {"Adición", 9, "Adición  ", "  Adición"},
        {"1,234", 16, "1,234           ", "           1,234"},
        {"", 16, "                ", "                "},
        {"exacto", 6, "exacto", "exacto"},
        {"Impuesto a la Renta", 14, "Impuesto a la Renta", "Impuesto a la Renta"},
        {"ñ", 3, "ñ  ", "  ñ"},
        {"x", 0, "x", "x"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(u.RellenaTexto(T(c.texto), c.ancho), T(c.rellenado)) << c.texto;
        EXPECT_EQ(u.AlineaDerecha(T(c.texto), c.ancho), T(c.alineado)) << c.texto;
    }
    // Widths count characters. "Adición" is 7 characters but 8 bytes in UTF-8, so padding worked
    // out on bytes would add one blank instead of two and break the column.
    EXPECT_EQ(u.RellenaTexto(T("Adición"), 9).size(), 9);

    // The number is the total length wanted, not how many to add: "---" gains 17 dashes to reach
    // 20.
    EXPECT_EQ(u.RepiteCaracter(T("---"), 20, T("-")), QString(20, u'-'));
    EXPECT_EQ(u.RepiteCaracter(QString(), 50, T("-")), QString(50, u'-'));
    // The text already there is kept, so the "a" survives and the result is no plain rule of
    // dashes.
    EXPECT_NE(u.RepiteCaracter(T("-a-"), 20, T("-")), QString(20, u'-'));
    EXPECT_EQ(u.RepiteCaracter(T("ab"), 5, T(" ")), T("ab   "));
    // With no fill character there is nothing to add, and the text comes back short instead of
    // failing.
    EXPECT_EQ(u.RepiteCaracter(T("ab"), 5, QString()), T("ab"));
    // Only the first character of the fill is repeated: "ab**", not "ab*+".
    EXPECT_EQ(u.RepiteCaracter(T("ab"), 4, T("*+")), T("ab**"));

    // Filled on the left. As with the blanks, a text already longer than the width keeps all its
    // digits, as the nine-digit case shows.
    EXPECT_EQ(u.RellenaCeros(T("123"), 8, T("0")), T("00000123"));
    EXPECT_EQ(u.RellenaCeros(T("123456789"), 8, T("0")), T("123456789"));
    // Without a third argument the fill is "0", and an empty text becomes all zeros.
    EXPECT_EQ(u.RellenaCeros(QString(), 3), T("000"));
    EXPECT_EQ(u.RellenaCeros(T("7"), 3, T("*")), T("**7"));
}

TEST(Utilitario, NumerosDeDocumento) {
    const Utilitario u;
    // Blanks around the number are ignored, but one inside it refuses it, as do a dash, a point
    // and the letter Ñ. A number of blanks only counts as empty and is refused, while one made of
    // zeros only is accepted.
    struct Caso {
        const char* numero;
        bool alfanumerico;  // mark "0"
        bool numerico;      // any other mark
    } casos[] = {
        {"12345678", true, true}, {"AB123456", true, false}, {"ab12", true, false},
        {"", false, false},       {"   ", false, false},     {" 1234 ", true, true},
        {"12 34", false, false},  {"12-34", false, false},   {"ÑA12", false, false},
        {"12.5", false, false},   {"0", true, true},         {"000000000000000000", true, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(u.ValidaNumeroDoc(T(c.numero), 0, 0), c.alfanumerico) << c.numero;
        EXPECT_EQ(u.ValidaNumeroDoc2(T(c.numero), 0, 0, 0), c.numerico) << c.numero;
    }
}

TEST(Utilitario, Ruc) {
    const Utilitario u;
    // The last digit checks the first ten, weighted 5, 4, 3, 2, 7, 6, 5, 4, 3, 2. For 20600000005
    // the sum is 2*5 + 6*3 = 28, 28 mod 11 is 6, and 11 - 6 gives the final 5. Results of 10 and
    // 11 become 0 and 1. Unlike the document numbers above, blanks around the text are not
    // forgiven.
    struct Caso {
        const char* ruc;
        bool valido;
    } casos[] = {
        {"20100070970", true},  // check 11 - 1 = 10 gives 0
        {"20000000061", true},  // check 11 - 0 = 11 gives 1
        {"20600000005", true},   {"10123456781", true},
        {"15123456782", true},   {"17123456785", true},
        {"16000000012", true},   {"20100070971", false},  // wrong check digit
        {"20600000004", false},  {"30600000005", false},  // no such prefix
        {"11123456781", false},  {"2010007097", false},
        {"201000709700", false}, {"", false},
        {"2010007097A", false},  {" 20100070970", false},
        {"20100070970 ", false},
    };
    for (const auto& c : casos) EXPECT_EQ(u.ValidaRuc(T(c.ruc)), c.valido) << c.ruc;
}

TEST(Utilitario, Fechas) {
    const Utilitario u;
    // An empty bound leaves that side open, but a bound that is present and is no date refuses
    // every date, so a half-typed limit is not taken for no limit. The date itself needs a
    // four-digit year.
    struct Caso {
        const char* fecha;
        const char* desde;
        const char* hasta;
        bool valida;
    } casos[] = {
        {"15/06/2018", "01/01/2018", "31/12/2018", true},
        {"01/01/2018", "01/01/2018", "31/12/2018", true},  // bounds included
        {"31/12/2018", "01/01/2018", "31/12/2018", true},
        {"31/12/2017", "01/01/2018", "31/12/2018", false},
        {"01/01/2019", "01/01/2018", "31/12/2018", false},
        {"29/02/2018", "01/01/1900", "31/12/2018", false},  // no such day
        {"29/02/2016", "01/01/1900", "31/12/2018", true},
        {"__/__/____", "01/01/1900", "31/12/2018", false},
        {"", "01/01/1900", "31/12/2018", false},
        {"15/06/18", "01/01/1900", "31/12/2018", false},
        {"15/13/2018", "01/01/1900", "31/12/2018", false},
        {"15/06/2018", "", "31/12/2018", true},  // no lower limit
        {"01/01/0100", "", "31/12/2018", true},
        {"15/06/2018", "01/01/1950", "", true},
        {"15/06/2018", "01/01/1950", "31/12/", false},  // broken bound
        {"15/06/2015", "01/01/2015", "31/12/2015", true},
        {"15/06/2018", "01/01/2015", "31/12/2015", false},
    };
    // The comparison must be by date and not by text: as text, "31/12/2017" sorts between
    // "01/01/2018" and "31/12/2018" and would pass.
    for (const auto& c : casos)
        EXPECT_EQ(u.ValidaFecha(T(c.fecha), T(c.desde), T(c.hasta)), c.valida)
            << c.fecha << " " << c.desde << " " << c.hasta;
}

TEST(Utilitario, NumeroDeOrden) {
    const Utilitario u;
    const QString control = T("123456");
    const QString v = Utilitario::VerificadorOrden(control, T("750012345"));
    ASSERT_EQ(v.size(), 2);
    EXPECT_TRUE(u.VerificaControl(control, T("750012345"), v));
    // The order number is brought to ten digits before the sum, so 750012345 and 0750012345 share
    // one check value.
    EXPECT_TRUE(u.VerificaControl(T(" 123456 "), T(" 0750012345"),
                                  T(" ") + v));  // blanks and leading zeros
    // Another sending's control value, another number, a mistyped check.
    EXPECT_NE(Utilitario::VerificadorOrden(T("123457"), T("750012345")), v);
    EXPECT_FALSE(u.VerificaControl(T("123457"), T("750012345"), v));
    // Each character is weighted by its position, so swapping two different neighbouring digits
    // moves the sum by their difference, 1 to 9, which modulo 97 cannot vanish. Here 4*16 + 5*17 =
    // 149 becomes 5*16 + 4*17 = 148.
    EXPECT_NE(Utilitario::VerificadorOrden(control, T("750012354")), v);  // transposed digits
    EXPECT_FALSE(u.VerificaControl(control, T("750012354"), v));
    // A well-formed check of two digits that is sure to differ from v, so the refusal comes from
    // its value and not from its shape.
    const QString otro = QString::number((v.toInt() + 1) % 100).rightJustified(2, u'0');
    EXPECT_FALSE(u.VerificaControl(control, T("750012345"), otro));
    // Malformed parts.
    EXPECT_FALSE(
        u.VerificaControl(control, QString(), Utilitario::VerificadorOrden(control, QString())));
    EXPECT_FALSE(u.VerificaControl(control, T("75A012345"), v));
    // Eleven digits do not fit the ten of the rule. The check passed is the one computed for this
    // same number, so the refusal must come from the length and not from a mismatch.
    EXPECT_FALSE(u.VerificaControl(control, T("12345678901"),
                                   Utilitario::VerificadorOrden(control, T("12345678901"))));
    // Both digits of the check are required; the last one alone is not enough.
    EXPECT_FALSE(u.VerificaControl(control, T("750012345"), v.right(1)));
    EXPECT_FALSE(u.VerificaControl(QString(), T("750012345"),
                                   Utilitario::VerificadorOrden(QString(), T("750012345"))));
    // The rule as documented: S = control "-" order with zeros to 10 digits.
    const QString s = T("1-0000000002");
    // Worked through: 49*1 for "1", 45*2 for "-", 48*63 for the nine zeros at positions 3 to 11,
    // and 50*12 for "2" add up to 3763, and 3763 mod 97 is 77. Repeating the sum here keeps the
    // rule fixed independently of the utility's own code.
    long long suma = 0;
    for (int i = 0; i < s.size(); ++i) suma += s[i].unicode() * (i + 1);
    EXPECT_EQ(Utilitario::VerificadorOrden(T("1"), T("2")),
              QString::number(suma % 97).rightJustified(2, u'0'));
}

TEST(Utilitario, PuedeContinuarSoloConLaBaseLibre) {
    // Declared before the two connections, so it is destroyed after them and the folder is removed
    // once they are gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(T("suite.db"));
    datos::Base base(ruta, true);
    base.ejecuta(T("CREATE TABLE t (a INTEGER)"));
    // A second connection to the same file plays the other program.
    datos::Base otra(ruta);

    mensajes::GrabadoraInstalada g;
    Utilitario u;
    EXPECT_FALSE(u.PuedeContinuar());  // no database yet
    ASSERT_EQ(g->cajas().size(), 1u);
    g->limpia();

    // The utility is given the address of the base, which is declared earlier and so outlives it.
    u.estableceBase(&base);
    EXPECT_TRUE(u.PuedeContinuar());
    EXPECT_TRUE(g->cajas().empty());
    {
        // The transaction lives only inside this block. It is never committed, so leaving the
        // block drops the insert and frees the database for the next call.
        datos::Transaccion escribiendo(otra);
        otra.ejecuta(T("INSERT INTO t VALUES (1)"));
        EXPECT_FALSE(u.PuedeContinuar());
        ASSERT_EQ(g->cajas().size(), 1u);
        EXPECT_EQ(g->cajas()[0].texto, T("La base de datos está siendo actualizada por otro "
                                         "programa. Intente nuevamente en unos momentos."));
        EXPECT_EQ(g->cajas()[0].icono(), mensajes::Icono::Exclamacion);
    }
    // Emptied so that the box from the refusal is not counted against the call that must show
    // none.
    g->limpia();
    EXPECT_TRUE(u.PuedeContinuar());
    EXPECT_TRUE(g->cajas().empty());
    EXPECT_EQ(base.escalar(T("SELECT COUNT(*) FROM t")).toInt(),
              0);  // nothing was left half-written
}

TEST(Utilitario, CaracteresDeNombres) {
    const Utilitario u;
    // Letters with accents, digits and blanks pass under both options; punctuation such as "&",
    // "." or "@" needs the option True. The empty text passes, so a required name has to be
    // checked for separately.
    struct Caso {
        const char* texto;
        bool nombre;  // with the option True
        bool simple;  // with the option False
    } casos[] = {
        {"INVERSIONES PEÑA S.A.C.", true, false},
        {"JOSÉ MARÍA GÜEMES", true, true},
        {"ACME 2000", true, true},
        {"O'HIGGINS & CIA. (PERÚ)", true, false},
        {"AV. LOS ÁLAMOS 123 - B/2 #4 N° 5", true, false},
        {"correo@dominio.com.pe", true, false},
        {"A|B", false, false},
        {"TAB\tTAB", false, false},
        {"€uro", false, false},
        {"", true, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(u.ValidaCaracteres(T(c.texto), true), c.nombre) << c.texto;
        EXPECT_EQ(u.ValidaCaracteres(T(c.texto), false), c.simple) << c.texto;
    }
}

// A name typed with its accents keeps its letters: each accented letter
// comes back as its plain letter in the same case, ñ as the Ñ the name
// boxes admit.
TEST(Utilitario, FiltraTeclaNumeroDejaLasLetrasSinAcento) {
    const Utilitario u;
    // Every letter of the first text must give the one plain letter beside it. A char is enough
    // for the result because it is ASCII; Ñ is not, and so is checked apart below.
    const struct {
        const char* acentuadas;
        char llana;
    } casos[] = {
        {"ÁÀÂÄÃÅ", 'A'}, {"áàâäãå", 'a'}, {"ÉÈÊË", 'E'},  {"éèêë", 'e'}, {"ÍÌÎÏ", 'I'},
        {"íìîï", 'i'},   {"ÓÒÔÖÕ", 'O'},  {"óòôöõ", 'o'}, {"ÚÙÛÜ", 'U'}, {"úùûü", 'u'},
        {"Ý", 'Y'},      {"ýÿ", 'y'},     {"Ç", 'C'},     {"ç", 'c'},
    };
    for (const auto& c : casos)
        for (QChar l : T(c.acentuadas))
            EXPECT_EQ(u.FiltraTeclaNumero(l.unicode()), c.llana) << QString(l).toStdString();
    EXPECT_EQ(u.FiltraTeclaNumero(C("ñ")), C("Ñ"));
    EXPECT_EQ(u.FiltraTeclaNumero(C("Ñ")), C("Ñ"));
}

TEST(Utilitario, FiltrosDeTeclas) {
    // A filter answers with the code of the key to type, or 0 to drop it. Backspace has to pass
    // each of them, or the user could not correct what was typed.
    const Utilitario u;
    const int bs = 8, enter = 13, ctrlV = 22;
    // FiltraTecla: digits and Backspace; the decimal point only when asked.
    for (int k : {C("0"), C("5"), C("9"), bs}) {
        EXPECT_EQ(u.FiltraTecla(k), k);
        EXPECT_EQ(u.FiltraTecla(k, true, false, false), k);
    }
    for (int k : {C("a"), C("-"), C(","), C(" "), enter, ctrlV, C("."), 0})
        EXPECT_EQ(u.FiltraTecla(k), 0) << k;
    EXPECT_EQ(u.FiltraTecla(C("."), true, false, false), C("."));
    // Asking for the decimal point does not admit the comma, which is the thousands separator in
    // this system.
    EXPECT_EQ(u.FiltraTecla(C(","), true, false, false), 0);

    // FiltraTecla2: letters and digits; descriptions also blanks and more.
    for (int k : {C("A"), C("z"), C("7"), bs}) EXPECT_EQ(u.FiltraTecla2(k), k) << k;
    // Without the description option, letters means A to Z in both cases: even Ñ is dropped.
    for (int k : {C(" "), C("Ñ"), C("-"), enter, ctrlV}) EXPECT_EQ(u.FiltraTecla2(k), 0) << k;
    for (int k : {C(" "), C("Ñ"), C("ó"), C("-"), C("."), C("/")})
        EXPECT_EQ(u.FiltraTecla2(k, true, false), k) << k;
    for (int k : {C("|"), enter, C("@")}) EXPECT_EQ(u.FiltraTecla2(k, true, false), 0) << k;

    // FiltraTecla3.
    for (int k : {C("A"), C("ñ"), C("3"), C(" "), C("-"), C("/"), C("."), bs})
        EXPECT_EQ(u.FiltraTecla3(k), k) << k;
    for (int k : {C("|"), C("&"), enter, ctrlV}) EXPECT_EQ(u.FiltraTecla3(k), 0) << k;

    // FiltraTeclaNumero: what the name and registry boxes then judge.
    for (int k : {C("A"), C("z"), C("0"), C(" "), C("Ñ"), C("-"), bs})
        EXPECT_EQ(u.FiltraTeclaNumero(k), k) << k;
    EXPECT_EQ(u.FiltraTeclaNumero(C("ñ")), C("Ñ"));
    // a letter without an accent to take off as the first of its plain
    // letters, in its case (the box types the rest)
    for (auto [k, llana] : {std::pair{C("ß"), C("s")}, {C("ø"), C("o")}, {C("Æ"), C("A")}})
        EXPECT_EQ(u.FiltraTeclaNumero(k), llana) << k;
    // Ω is a letter but has no plain letters to stand for it, so it is dropped like a sign.
    for (int k : {C("."), C("|"), C("€"), C("´"), C("Ω"), enter, ctrlV})
        EXPECT_EQ(u.FiltraTeclaNumero(k), 0) << k;

    // FiltraTeclaCorreo: names, addresses, e-mail.
    for (int k : {C("A"), C("Ñ"), C("É"), C("9"), C(" "), C("@"), C("."), C("-"), C("_"), C("#"),
                  C("°"), bs})
        EXPECT_NE(u.FiltraTeclaCorreo(k, false), 0) << k;
    for (int k : {C("|"), C("\""), C("*"), enter, ctrlV, 9})
        EXPECT_EQ(u.FiltraTeclaCorreo(k, false), 0) << k;

    // FiltraTeclaTexto: person names and descriptions, or business names.
    for (int k : {C("A"), C("ñ"), C("'"), C("-"), C("."), C("1"), C(" "), bs}) {
        EXPECT_EQ(u.FiltraTeclaTexto(k, true), k) << k;
        EXPECT_EQ(u.FiltraTeclaTexto(k, false), k) << k;
    }
    // The second argument chooses the narrower set: True refuses these signs, False lets them
    // through unchanged.
    for (int k : {C("&"), C("#"), C("°")}) {
        EXPECT_EQ(u.FiltraTeclaTexto(k, true), 0) << k;
        EXPECT_EQ(u.FiltraTeclaTexto(k, false), k) << k;
    }
    for (int k : {C("|"), enter, ctrlV}) EXPECT_EQ(u.FiltraTeclaTexto(k, false), 0) << k;

    // ConvierteMayuscula.
    struct {
        // ÿ goes to Ÿ, whose code lies outside Latin-1, so adding a fixed offset would not do. µ
        // stays as it is, because its Unicode capital is a Greek letter that Windows-1252 cannot
        // hold.
        const char* de;
        const char* a;
    } mayus[] = {{"a", "A"}, {"ñ", "Ñ"}, {"á", "Á"}, {"ü", "Ü"}, {"Z", "Z"},
                 {"5", "5"}, {"-", "-"}, {"ÿ", "Ÿ"}, {"µ", "µ"}};
    for (const auto& m : mayus) EXPECT_EQ(u.ConvierteMayuscula(C(m.de)), C(m.a)) << m.de;
    EXPECT_EQ(u.ConvierteMayuscula(bs), bs);
    EXPECT_EQ(u.ConvierteMayuscula(0), 0);
}

TEST(Utilitario, MensajeYArchivos) {
    mensajes::GrabadoraInstalada g;
    const Utilitario u;
    u.Mensaje(T("Tiene que seleccionar registro a eliminar."), T("Error"), 1, 1, 1);
    ASSERT_EQ(g->cajas().size(), 1u);
    EXPECT_EQ(g->cajas()[0].texto, T("Tiene que seleccionar registro a eliminar."));
    EXPECT_EQ(g->cajas()[0].titulo, T("Error"));
    EXPECT_EQ(g->cajas()[0].botones(), mensajes::vbOKOnly);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(T("00000001.PRN")));
    // Opening for writing creates the file, and it stays empty: existing is enough, whatever the
    // size.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(u.ArchivoExiste(dir.filePath(T("00000001.PRN"))));
    // A backslash before the file name must work as a separator too, as in paths written the
    // Windows way.
    EXPECT_TRUE(u.ArchivoExiste(dir.path() + T("\\00000001.PRN")));
    EXPECT_FALSE(u.ArchivoExiste(dir.filePath(T("00000002.PRN"))));
    EXPECT_FALSE(u.ArchivoExiste(dir.path()));  // a folder is no file
    EXPECT_FALSE(u.ArchivoExiste(QString()));
}
