/*
 * Checks the functions that fill drop-down lists and grid columns from the database, and those
 * that choose an item or size the list. The fixture points estado::BaseDatos and
 * estado::objUtilitario at its own objects first, since the fillers are not handed a database.
 * Expected items are spelled out blank by blank because the selecting functions find a code by its
 * position in the item's text, so a changed padding can break them.
 */
#include "formulario/shell/llenado.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/shell/estado.h"
#include "pruebas/suite_instalada.h"

namespace {

using controles::ListaDesplegable;
using namespace llenado;

QString blancos(int n) { return QString(n, u' '); }

QStringList items(const ListaDesplegable& c) {
    QStringList l;
    for (int i = 0; i < c.ListCount(); ++i) l << c.List(i);
    return l;
}

class LlenadoTest : public pruebas::SuiteInstalada {
protected:
    void SetUp() override {
        estado::BaseDatos = &db();
        estado::objUtilitario = &util;
    }
    // util belongs to the fixture, so the state that points at it is reset here, before it is
    // destroyed.
    void TearDown() override { estado::Reinicia(); }
    static void param(const QString& numero, const QString& argumento, const QString& funcion) {
        db().ejecuta("INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                     {numero, argumento, funcion});
    }

    utilitario::Utilitario util;
    ListaDesplegable combo;
};

// Windows opened without the program's start-up (tests) have no instance.
TEST_F(LlenadoTest, SinUtilitarioDelProgramaLlenanIgual) {
    LlenaComboTipDocCorto(combo, 89, true);
    const QStringList tipos = items(combo);
    LlenaComboParam(combo, "847", Condicion::Ninguna(), 130, 1, 1, 1, parametros::OrdenCodigo);
    const QStringList grupo = items(combo);
    // util still exists; clearing the pointer is enough to stand for a window opened without
    // start-up. The lists filled above are the expected values.
    estado::objUtilitario = nullptr;
    LlenaComboTipDocCorto(combo, 89, true);
    EXPECT_EQ(items(combo), tipos);
    LlenaComboParam(combo, "847", Condicion::Ninguna(), 130, 1, 1, 1, parametros::OrdenCodigo);
    EXPECT_EQ(items(combo), grupo);
}

TEST_F(LlenadoTest, LosLlenadoresLimpianYPonenElBlancoPrimero) {
    combo.AddItem("viejo");
    LlenaComboTipDocCorto(combo, 89, true);
    ASSERT_GE(combo.ListCount(), 2);
    EXPECT_EQ(combo.List(0), blancos(75));
    EXPECT_EQ(combo.List(1), "06  -  RUC" + blancos(57) + "11 5 1");
    EXPECT_EQ(combo.ListIndex(), -1);

    // With false as last argument no blank item comes first: index 0 is already a document type.
    LlenaComboTipDoc2(combo, 89, false);
    EXPECT_EQ(combo.ListCount(), 4);
    EXPECT_EQ(combo.List(0).mid(7, 28), "REG. UNICO DE CONTRIBUYENTES");

    LlenaComboParam(combo, "847", Condicion::Excluye({"2", "5", "6", "7"}), 130, 1, 1, 1,
                    parametros::OrdenCodigo);
    // The blank item and the three codes left after the four exclusions.
    EXPECT_EQ(combo.ListCount(), 4);
    // 26 characters of text plus 144 blanks put the code at position 170, well to the right of the
    // text.
    EXPECT_EQ(combo.List(1), "Sector Agrario - Ley 27360" + blancos(144) + "1");

    // Here the code leads and the text follows at position 17; no blank item is added.
    LlenaComboParamLike(combo, "600", "*", 20, 1, 0, parametros::OrdenCodigo);
    EXPECT_EQ(items(combo),
              QStringList({"1" + blancos(16) + "Propio", "2" + blancos(16) + "Alquilado",
                           "3" + blancos(16) + "Cedido en Uso"}));

    // The text starts with 15 blanks, and the item ends up as 300 blanks and the code: the words
    // after them do not appear.
    param("995", "AB", QString(15, u' ') + "sin texto");
    LlenaComboParam2(combo, "995", Condicion::Ninguna(), 20, 1, 0, 0, parametros::OrdenCodigo);
    EXPECT_EQ(items(combo), QStringList({blancos(300) + "AB"}));
    // a group without rows leaves only the blank item
    LlenaComboParam(combo, "989", Condicion::Ninguna(), 20, 1, 1, 1, parametros::OrdenCodigo);
    EXPECT_EQ(items(combo), QStringList({blancos(75)}));
}

TEST_F(LlenadoTest, FiltroYListaAgreganSinLimpiar) {
    combo.AddItem("viejo");
    LlenaListaParam(combo, "600", 5, 1);
    // 12 is inserted before 01, yet the items come out by code. This filler adds an empty item
    // first, and "CALLE Larga" shows as " Larga" while "JIRON" stays whole.
    param("987", "12", "JIRON");
    param("987", "01", "CALLE Larga");
    LlenaComboParamFiltro(combo, "987", "*", 1, 30, 0, 0, 0);
    EXPECT_EQ(items(combo),
              QStringList({"viejo", "1 Propi", "2 Alqui", "3 Cedid", "",
                           "01" + blancos(5) + " Larga", "12" + blancos(5) + "JIRON"}));
}

TEST_F(LlenadoTest, SeleccionaComboPasaPorCadaItem) {
    for (const char* t : {"01  uno", "02  dos", "02  otro dos", "03  tres"}) combo.AddItem(t);
    QList<int> vistos;
    QObject::connect(&combo, &ListaDesplegable::Click, [&] { vistos << combo.ListIndex(); });
    SeleccionaCombo(combo, " 02 ", 2);
    EXPECT_EQ(combo.ListIndex(), 1);
    // Items are chosen in turn until one matches, so Click also fires for item 0 on the way to
    // item 1. The blanks around " 02 " are ignored, and the second 02 is not reached.
    EXPECT_EQ(vistos, QList<int>({0, 1}));

    vistos.clear();
    SeleccionaCombo(combo, "09", 2);
    EXPECT_EQ(combo.ListIndex(), 3);  // none matched: the last stays chosen
    EXPECT_EQ(vistos, QList<int>({0, 1, 2, 3}));

    ListaDesplegable vacia;
    SeleccionaCombo(vacia, "01", 2);
    EXPECT_EQ(vacia.ListIndex(), -1);
}

TEST_F(LlenadoTest, SeleccionaComboDerLeeLosUltimosDiez) {
    LlenaComboParam(combo, "847", Condicion::Ninguna(), 130, 1, 1, 1, parametros::OrdenCodigo);
    SeleccionaComboDer(combo, "6", 1);
    EXPECT_EQ(combo.Text().right(1), "6");
    combo.Clear();
    combo.AddItem("corto" + blancos(3) + "1234567890");
    combo.AddItem(blancos(500) + "ABC");
    // The last ten characters are trimmed and compared from their left: seven blanks and ABC give
    // ABC, and 1234567890 gives 12 for a two-character key. Comparing the item's last two
    // characters would see 90 and miss it.
    SeleccionaComboDer(combo, "ABC", 3);
    EXPECT_EQ(combo.ListIndex(), 1);
    SeleccionaComboDer(combo, "12", 2);
    EXPECT_EQ(combo.ListIndex(), 0);
}

TEST_F(LlenadoTest, AnchosDeLaListaDesplegable) {
    const long promedio = AnchoPromedioCaracter(nullptr);
    const QFontMetrics fm(QGuiApplication::font());
    EXPECT_EQ(promedio,
              fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52);
    EXPECT_GT(promedio, 0);
    combo.AddItem(QString(40, u'x'));
    combo.AddItem("corto");
    AjustaAnchoCombo(nullptr, combo);
    // The width is the longest item's length less 2, times the average: 40 - 2 = 38. A length
    // passed in follows the same rule, 60 - 2 = 58, but an empty list gives 0 and not a negative
    // width.
    EXPECT_EQ(combo.AnchoLista(), 38 * promedio);
    AnchoListaCombo(nullptr, combo, 60);
    EXPECT_EQ(combo.AnchoLista(), 58 * promedio);
    ListaDesplegable vacia;
    AjustaAnchoCombo(nullptr, vacia);
    EXPECT_EQ(vacia.AnchoLista(), 0);
}

TEST_F(LlenadoTest, ListasDeValoresDeLaGrilla) {
    controles::GrillaDatos grilla;
    grilla.AgregaColumna("Tipo", "tipo_doc");
    grilla.AgregaColumna("Socio", "tip_socio");
    controles::ColumnaGrilla& tipo = *grilla.Columna("tipo_doc");
    // The column is found although its name is in capitals here and in small letters in the grid.
    CargaTablaTipDoc(grilla, "TIPO_DOC");
    EXPECT_EQ(tipo.CuentaValores(), 18);
    EXPECT_EQ(tipo.TextoMostrado(6), "RUC        ");
    EXPECT_EQ(tipo.TextoMostrado("6"), "RUC        ");

    controles::ColumnaGrilla& socio = *grilla.Columna("tip_socio");
    CargaTablaParam(grilla, "tip_socio", "605", 1, 9, true, true);
    CargaTablaParam(grilla, "tip_socio", "605", 1, 9, true, true);
    EXPECT_EQ(socio.CuentaValores(), 10);  // appended twice
    EXPECT_EQ(socio.TextoMostrado(7), "PASAPORTE");
    CargaTablaParam(grilla, "tip_socio", "605", 1, 9, true, false);
    EXPECT_EQ(socio.CuentaValores(), 10);
    EXPECT_THROW(CargaTablaParam(grilla, "otra", "605", 1, 9, true, true), std::invalid_argument);
}

}  // namespace
