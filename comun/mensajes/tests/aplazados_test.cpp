/*
 * Checks what MsgBox does while an Aplazamiento lives: plain notices answer vbOK and wait for
 * libera(), which shows them in order, while questions take their default answer and are never
 * shown.
 */
#include "comun/mensajes/aplazados.h"

#include <gtest/gtest.h>

#include <QtGlobal>

using namespace mensajes;

namespace {

// Global because Qt takes the message handler as a plain function pointer, with no place for data
// of its own.
QStringList registro;
void anota(QtMsgType, const QMessageLogContext&, const QString& m) { registro << m; }

TEST(Aplazados, RetieneLosAvisosEnOrdenYNoMuestraPreguntas) {
    GrabadoraInstalada g;
    registro.clear();
    const auto anterior = qInstallMessageHandler(anota);
    {
        Aplazamiento fuera;
        EXPECT_EQ(MsgBox("uno", vbCritical), vbOK);
        {
            Aplazamiento dentro;  // an inner scope leaves the showing to the outer one
            EXPECT_FALSE(dentro.activo());
            MsgBox("dos");
        }
        EXPECT_EQ(MsgBox("¿Borra?", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
        EXPECT_EQ(MsgBox("¿Sigue?", vbYesNo), vbYes);
        EXPECT_TRUE(g->cajas().empty());
        fuera.libera();
        EXPECT_EQ(g->textos(), (QStringList{"uno", "dos"}));
        EXPECT_EQ(g->cajas()[0].estilo, vbCritical);
        MsgBox("tres");  // after libera(), shown at once
        EXPECT_EQ(g->textos().size(), 3);
    }
    // Restored before the ASSERT, which would leave the test at once on failure.
    qInstallMessageHandler(anterior);
    // One log message for each of the two questions.
    ASSERT_EQ(registro.size(), 2);
    EXPECT_TRUE(registro[0].contains("¿Borra?"));
    EXPECT_EQ(g->textos().size(), 3);
}

}  // namespace
