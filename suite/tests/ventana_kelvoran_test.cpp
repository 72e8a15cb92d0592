// The host window's list and its "Verificar y generar resumen" button, on the
// offscreen platform with the built sendcheck and summaryrep.
#include "suite/ventana_kelvoran.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>

#include "comun/datos/datos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

namespace {

// Two taxpayers, each with a stored declaration.
void DosGuardadas(pruebas::SuitePrueba& suite) {
    suite.agregaContribuyente("20100047218", "COMERCIAL ANDINA DEL SUR S.A.");
    suite.agregaContribuyente("20512345671", "INVERSIONES MIRAFLORES S.A.C.");
    for (const char* ruc : {"20100047218", "20512345671"})
        pruebas::InsertaFila(suite.base(), "CAB", {{"doc_id_d", ruc}, {"Efectivo", "1"}});
}

TEST(VentanaKelvoran, ListaYVerificacion) {
    pruebas::SuitePrueba suite({.instalar = true});
    DosGuardadas(suite);
    pruebas::InsertaFila(suite.base(), "DET",
                         {{"doc_id_d", "20512345671"}, {"casilla", "278"}, {"i_valor", "2"}});

    suite::VentanaKelvoran ventana;
    auto* lista = ventana.findChild<QTableWidget*>("lstDeclaraciones");
    auto* boton = ventana.findChild<QPushButton*>("cmdVerificar");
    auto* resultado = ventana.findChild<QPlainTextEdit*>("txtResultado");
    ASSERT_TRUE(lista && boton && resultado);
    EXPECT_EQ(boton->text(), "&Verificar y generar resumen");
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
    // where the sent list's order number comes from
    EXPECT_TRUE(t.contains("Declaraciones Enviadas > Registrar número de orden"))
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

// By the keyboard alone: the arrows choose the row, Tab leaves the list for
// "Verificar y generar resumen" and goes round to the button that starts
// declform; each button answers its own access letter.
TEST(VentanaKelvoran, SusBotonesSeAlcanzanConTab) {
    pruebas::SuitePrueba suite({.instalar = true});
    DosGuardadas(suite);
    suite::VentanaKelvoran ventana;
    arnes::Muestra(&ventana);
    arnes::Usuario u(&ventana);
    auto* lista = ventana.findChild<QTableWidget*>("lstDeclaraciones");
    auto* verificar = ventana.findChild<QPushButton*>("cmdVerificar");
    auto* declform = ventana.findChild<QPushButton*>("cmdDeclform");
    ASSERT_TRUE(lista && verificar && declform);
    EXPECT_TRUE(ventana.testAttribute(Qt::WA_KeyboardFocusChange)) << "first focus not shown";
    ASSERT_TRUE(u.TabHasta(verificar));
    // what is drawn round the list, the list itself left out
    const auto alrededor = [&] {
        QImage i = ventana.grab(lista->geometry().adjusted(-4, -4, 4, 4)).toImage();
        QPainter(&i).fillRect(QRect(QPoint(4, 4), lista->size() * i.devicePixelRatio()), Qt::red);
        return i;
    };
    const QImage sinFoco = alrededor();
    ASSERT_TRUE(u.TabHasta(lista));
    EXPECT_NE(alrededor(), sinFoco) << "the list's focus is not drawn";
    u.TeclaAlFoco(Qt::Key_Down);
    EXPECT_EQ(lista->currentRow(), 1);
    ASSERT_TRUE(u.TabHasta(verificar));
    ASSERT_TRUE(u.TabHasta(declform));
    const QKeySequence v = QKeySequence::mnemonic(verificar->text());
    const QKeySequence d = QKeySequence::mnemonic(declform->text());
    EXPECT_FALSE(v.isEmpty());
    EXPECT_FALSE(d.isEmpty());
    EXPECT_NE(v, d);
    int clics = 0;
    QObject::connect(verificar, &QPushButton::clicked, [&] { ++clics; });
    u.TeclaAlFoco(Qt::Key_V, Qt::AltModifier);
    // an access key presses its button as a click shown for a moment
    QElapsedTimer espera;
    espera.start();
    while (clics == 0 && espera.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(clics, 1);
    const QString t = ventana.findChild<QPlainTextEdit*>("txtResultado")->toPlainText();
    EXPECT_TRUE(t.contains("INVERSIONES MIRAFLORES S.A.C.")) << t.toStdString();
}

// Placed as the host starts it, on a small screen and on a large one (the
// run's two offscreen screens): wholly within the available area, and beside
// declform's main window (at the area's origin, 488 px wide) where both fit.
TEST(VentanaKelvoran, SeAbreDentroDeLaPantallaJuntoADeclform) {
    const QList<QScreen*> pantallas = QGuiApplication::screens();
    ASSERT_EQ(pantallas.size(), 2) << "the run's screens are not the ones this test needs";
    for (QScreen* pantalla : pantallas) {
        const QRect util = pantalla->availableGeometry();
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(util.width()).arg(util.height()).toStdString());
        suite::VentanaKelvoran ventana;
        ventana.setScreen(pantalla);
        ventana.Coloca();
        ventana.show();
        QElapsedTimer t;
        t.start();
        while (!ventana.windowHandle()->isExposed() && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ventana.Coloca();
        const QRect r = ventana.frameGeometry();
        EXPECT_TRUE(util.contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        // declform's main window as wide as the desktops' fonts make it
        // (650 px under DejaVu Sans 10, its toolbar's texts).
        const QRect declform(util.topLeft(), QSize(650, 648));
        if (declform.width() + r.width() <= util.width()) {
            EXPECT_FALSE(r.intersects(declform)) << r.x();
        }
        EXPECT_EQ(r.right(), util.right()) << "as far from declform as the screen allows";
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
