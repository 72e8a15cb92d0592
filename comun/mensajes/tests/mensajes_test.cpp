#include "comun/mensajes/mensajes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryFile>
#include <cstdio>

using namespace mensajes;

TEST(Mensajes, EstiloDaBotonesIconoYDefecto) {
    Caja c{"x", "t", vbYesNoCancel + vbQuestion + vbDefaultButton2};
    EXPECT_EQ(c.icono(), Icono::Pregunta);
    EXPECT_EQ(c.respuestas(), (std::vector<Respuesta>{vbYes, vbNo, vbCancel}));
    EXPECT_EQ(c.respuestaDefecto(), vbNo);
    Caja ok{"x", "t", vbCritical};
    EXPECT_EQ(ok.icono(), Icono::Critico);
    EXPECT_EQ(ok.respuestaDefecto(), vbOK);
}

TEST(Mensajes, GrabadoraRespondeDelGuionYUsaTituloDelPrograma) {
    GrabadoraInstalada g;
    estableceTituloPrograma("Programa");
    g->responde(vbNo);
    EXPECT_EQ(MsgBox("¿Seguro?", vbYesNo + vbQuestion), vbNo);
    EXPECT_EQ(MsgBox("otra", vbYesNo + vbDefaultButton2, "Título"), vbNo);
    EXPECT_EQ(MsgBox("tercera", vbYesNo), vbYes);
    ASSERT_EQ(g->cajas().size(), 3u);
    EXPECT_EQ(g->cajas()[0].titulo, "Programa");
    EXPECT_EQ(g->cajas()[1].titulo, "Título");
    EXPECT_EQ(g->textos().last(), "tercera");
}

TEST(Mensajes, LaConsolaEscribeElTextoEnteroConSuNul) {
    QTemporaryFile archivo;
    ASSERT_TRUE(archivo.open());
    std::fflush(stderr);
    const int guardado = dup(fileno(stderr));
    dup2(archivo.handle(), fileno(stderr));
    mensajes::Consola c;
    c.muestra({QString("antes") + QChar(0) + "después", "Título", mensajes::vbOKOnly});
    c.muestra({"sin título", "", mensajes::vbOKOnly});
    std::fflush(stderr);
    dup2(guardado, fileno(stderr));
    close(guardado);
    archivo.seek(0);
    EXPECT_EQ(archivo.readAll(), QByteArray("Título: antes\0después\nsin título\n", 36));
}
