/*
 * Checks the lists of fixed-width text items built from PARAM rows against whole expected strings,
 * so a shift of one blank in a layout fails. Most tests go through the installed suite's database:
 * they read its own groups or first write rows with param, then compare items, codes and order.
 * The added rows go into one shared suite, so each test that writes uses a group number of its
 * own. The last test covers the pure text helpers and needs no database.
 */
#include "comun/parametros/listas.h"

#include "comun/parametros/tests/base_instalada.h"
#include "comun/utilitario/utilitario.h"

namespace {

using namespace parametros;

class ListasTest : public BaseInstalada {
protected:
    // Cuts each item to its first largo characters, so a test can check which codes appear and in
    // what order without repeating the layout.
    static QStringList codigos(const QStringList& items, int largo) {
        QStringList c;
        for (const QString& i : items) c << i.left(largo);
        return c;
    }
    static QString blancos(int n) { return QString(n, u' '); }
    utilitario::Utilitario util;
};

TEST_F(ListasTest, TiposDeDocumentoEnSuFormatoFijo) {
    const QStringList cortos = ItemsTipDoc(db(), util, 89, NombreTipDoc::Corto);
    ASSERT_FALSE(cortos.isEmpty());
    // The row's code "6" becomes "06", and the name fills 60 columns: "RUC" takes 3 and the blanks
    // 57. With 7 characters before it and 6 after, the item has 73.
    EXPECT_EQ(cortos[0], "06  -  RUC" + blancos(57) + "11 5 1");
    for (const QString& i : cortos) EXPECT_EQ(i.size(), 73) << i.toStdString();

    const QStringList largos = ItemsTipDoc(db(), util, 89, NombreTipDoc::Largo);
    EXPECT_EQ(largos[0], "06  -  REG. UNICO DE CONTRIBUYENTES" + blancos(32) + "11 5 1");
    EXPECT_EQ(codigos(largos, 2), QStringList({"06", "01", "04", "07", "00"}));
    EXPECT_EQ(codigos(ItemsTipDoc(db(), util, 89, NombreTipDoc::LargoSin07), 2),
              QStringList({"06", "01", "04", "00"}));
    // "02" and "03" hold the mark at 59 but never appear
    EXPECT_FALSE(codigos(ItemsTipDoc(db(), util, 59, NombreTipDoc::Largo), 2).contains("02"));

    // the short name is cut to eleven characters; a code that is no number
    // keeps the layout with its text left-padded
    const QStringList con13 = ItemsTipDoc(db(), util, 59, NombreTipDoc::Corto);
    const qsizetype i13 = codigos(con13, 2).indexOf("13");
    // indexOf gives -1 for a missing code, so this stops the test before the list is indexed with
    // it.
    ASSERT_GE(i13, 0);
    EXPECT_EQ(con13[i13], "13  -  MENOR/INTER" + blancos(49) + "15 0 1");
    const QStringList sinDoc = ItemsTipDoc(db(), util, 71, NombreTipDoc::Corto);
    const qsizetype iGuion = codigos(sinDoc, 2).indexOf(" -");
    ASSERT_GE(iGuion, 0);
    EXPECT_EQ(sinDoc[iGuion], " -  -  " + blancos(60) + "15 0 1");
}

TEST_F(ListasTest, ParamConElCodigoADerechaOIzquierda) {
    // With the code on the right it starts at offset 170: the first description has 26 characters
    // and 144 blanks follow.
    const QStringList beneficios = ItemsParam(
        db(), util, "847", Condicion::Excluye({"2", "5", "6", "7"}), 130, 1, true, OrdenCodigo);
    ASSERT_EQ(beneficios.size(), 3);
    EXPECT_EQ(beneficios[0], "Sector Agrario - Ley 27360" + blancos(144) + "1");
    EXPECT_EQ(beneficios[2].mid(170), "9");

    // Fifteen leading blanks hide a description, so this row gives an item with its code and no
    // text.
    param("991", "7", QString(15, u' ') + "NO SE VE");
    param("991", "10", "Banco del Sur");
    param("991", "A1", "Acuicultura");
    EXPECT_EQ(ItemsParam(db(), util, "991", Condicion::Ninguna(), 40, 1, true, OrdenCodigo),
              QStringList({"Banco del Sur" + blancos(157) + "10", blancos(170) + "7",
                           "Acuicultura" + blancos(159) + "A1"}));  // codes in text order
    // "A1" is dropped as no number. With the code on the left the description starts at offset 20,
    // and "7" comes first because its text begins with blanks.
    EXPECT_EQ(
        ItemsParam(db(), util, "991", Condicion::CodigosNumericos(), 5, 1, false, OrdenDescripcion),
        QStringList({"7" + blancos(19), "10" + blancos(18) + "Banco"}));
    // The condition's "a1" finds the stored "A1", and the item shows the code as stored.
    EXPECT_EQ(ItemsParam(db(), util, "991", Condicion::Solo({"a1"}), 4, 1, false, OrdenCodigo,
                         FormaParam::Segunda),
              QStringList({"Acui" + blancos(300) + "A1"}));
    EXPECT_EQ(ItemsParam(db(), util, "991", Condicion::NumeroIgual(10), 4, 1, false, OrdenCodigo),
              QStringList({"10" + blancos(18) + "Banc"}));
}

TEST_F(ListasTest, ParamLikeConLosComodinesDelSistema) {
    EXPECT_EQ(ItemsParamLike(db(), util, "600", "*", 20, 1, OrdenCodigo),
              QStringList({"1" + blancos(16) + "Propio", "2" + blancos(16) + "Alquilado",
                           "3" + blancos(16) + "Cedido en Uso"}));
    param("994", "1%", "Uno por ciento");
    param("994", "10", "Diez");
    param("994", "2_", "Dos");
    EXPECT_EQ(codigos(ItemsParamLike(db(), util, "994", "1?", 4, 1, OrdenDescripcion), 2),
              QStringList({"10", "1%"}));
    // The percent sign is matched literally; as a wildcard it would also bring "10".
    EXPECT_EQ(codigos(ItemsParamLike(db(), util, "994", "1%", 4, 1, OrdenCodigo), 2),
              QStringList({"1%"}));
    EXPECT_EQ(codigos(ItemsParamLike(db(), util, "994", "*_", 4, 1, OrdenCodigo), 2),
              QStringList({"2_"}));
}

TEST_F(ListasTest, ParamFiltroTomaLaDescripcionDesdeElSexto) {
    param("993", "01", "CALLE Avenida principal de la ciudad");
    param("993", "12", "JIRON");
    param("993", "05", QString(15, u' ') + "oculto");
    // The text shown is positions 6 to 27 of the first description, while "JIRON", with only five
    // characters, is shown whole.
    EXPECT_EQ(ItemsParamFiltro(db(), util, "993", "*", 1, 30, 0, 0, 0),
              QStringList({"05" + blancos(5), "01" + blancos(5) + " Avenida principal de ",
                           "12" + blancos(5) + "JIRON"}));
    EXPECT_EQ(ItemsParamFiltro(db(), util, "993", "ji", 1, 30, 1, 2, OrdenCodigo),
              QStringList({"12" + blancos(5) + "JIRON"}));
    // "ciudad" lies at positions 31 to 36, past both the text shown and the length of 30, yet the
    // filter finds it.
    EXPECT_EQ(ItemsParamFiltro(db(), util, "993", "*ciudad", 1, 30, 0, 0, 2),
              QStringList({"01" + blancos(5) + " Avenida principal de "}));
}

TEST_F(ListasTest, ListaParamSinRellenos) {
    // The third description has exactly 44 characters, the length asked for, so it arrives uncut.
    EXPECT_EQ(ItemsListaParam(db(), "605", 44, 1),
              QStringList({"01 TIN - Doc Trib PP.NN.", "02 IN - Doc Trib PP.JJ.",
                           "03 Doc. Identificación Local del país de origen",
                           "04 CARNET DE EXTRANJERIA", "07 PASAPORTE"}));
    EXPECT_TRUE(ItemsListaParam(db(), "989", 44, 1).isEmpty());
}

TEST(Listas, ItemBlancoYPatrones) {
    EXPECT_EQ(ItemBlanco(), QString(75, u' '));
    EXPECT_EQ(PatronLike("*"), "%");
    EXPECT_EQ(PatronLike("a?%_\\"), "a_\\%\\_\\\\");
    // The limit is exact: fifteen leading blanks empty the text, fourteen leave it unchanged,
    // blanks included.
    EXPECT_EQ(DescripcionMostrada(QString(15, u' ') + "x"), "");
    EXPECT_EQ(DescripcionMostrada(QString(14, u' ') + "x"), QString(14, u' ') + "x");
}

}  // namespace
