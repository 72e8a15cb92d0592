// The host window's list and its "Verificar y generar resumen" button, on the
// offscreen platform with the built sendcheck and summaryrep.
#include "suite/ventana_kelvoran.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "comun/datos/datos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

namespace {

TEST(VentanaKelvoran, ListaYVerificacion) {
    pruebas::SuitePrueba suite({.instalar = true});
    suite.agregaContribuyente("20100047218", "COMERCIAL ANDINA DEL SUR S.A.");
    suite.agregaContribuyente("20512345671", "INVERSIONES MIRAFLORES S.A.C.");
    for (const char* ruc : {"20100047218", "20512345671"})
        pruebas::InsertaFila(suite.base(), "CAB", {{"doc_id_d", ruc}, {"Efectivo", "1"}});
    pruebas::InsertaFila(suite.base(), "DET",
                         {{"doc_id_d", "20512345671"}, {"casilla", "278"}, {"i_valor", "2"}});

    suite::VentanaKelvoran ventana;
    auto* lista = ventana.findChild<QTableWidget*>("lstDeclaraciones");
    auto* boton = ventana.findChild<QPushButton*>("cmdVerificar");
    auto* resultado = ventana.findChild<QPlainTextEdit*>("txtResultado");
    ASSERT_TRUE(lista && boton && resultado);
    EXPECT_EQ(boton->text(), "Verificar y generar resumen");
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(0, 0)->text(), "20100047218");
    EXPECT_EQ(lista->item(1, 1)->text(), "INVERSIONES MIRAFLORES S.A.C.");
    EXPECT_EQ(lista->item(1, 2)->text(), "2018");
    EXPECT_EQ(lista->currentRow(), 0);

    boton->click();
    QString t = resultado->toPlainText();
    EXPECT_TRUE(t.contains("sendcheck: 0, summaryrep: 0")) << t.toStdString();
    EXPECT_TRUE(t.contains("RAZON SOCIAL   : COMERCIAL ANDINA DEL SUR S.A.")) << t.toStdString();
    // The declaration that passed is recorded as sent.
    EXPECT_TRUE(t.contains("Envío registrado: correlativo 001, número de orden "))
        << t.toStdString();
    EXPECT_EQ(
        suite.base().escalar("SELECT COUNT(*) FROM HCAB WHERE doc_id_d = '20100047218'").toInt(),
        1);

    lista->selectRow(1);
    boton->click();
    t = resultado->toPlainText();
    EXPECT_TRUE(t.contains("sendcheck: 1\n")) << t.toStdString();
    EXPECT_TRUE(t.contains("06205123456710KZO2018000.ERR:")) << t.toStdString();
    EXPECT_TRUE(t.contains("001) El valor de la casilla 278 Cantidad de empresas participantes"))
        << t.toStdString();
    // One that failed is not.
    EXPECT_FALSE(t.contains("Envío registrado")) << t.toStdString();
    EXPECT_EQ(
        suite.base().escalar("SELECT COUNT(*) FROM HCAB WHERE doc_id_d = '20512345671'").toInt(),
        0);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
