#include "comun/mensajes/mensajes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryFile>
#include <cstdio>

#include "comun/mensajes/avance.h"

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

// An Avance made while another lives is a step of it: one operation for the
// service, each step's text and count in turn, "n de total" where the step
// knows its total; a cancel in a step is the operation's. Once it ends, the
// next Avance is an operation of its own.
TEST(Avance, LasEtapasSonDeUnaOperacion) {
    auto grabadora = std::make_unique<GrabadoraAvance>();
    GrabadoraAvance* g = grabadora.get();
    auto anterior = instalaAvance(std::move(grabadora));
    g->cancelaEn("Imprimir Declaraciones", 6);
    bool cancelada = false;
    {
        Avance clic("Imprimir Declaraciones", "Páginas escritas: %1");
        {
            Avance reporte("Impresión", "Páginas escritas: %1");
            for (int i = 0; i < 3; ++i) Avance::Hoja();
        }
        try {
            Avance pdf("Imprimir", "Páginas escritas en el PDF: %1", 5);
            for (int i = 0; i < 5; ++i) Avance::Hoja();
        } catch (const Cancelado&) {
            cancelada = true;
        }
        EXPECT_TRUE(clic.cancelado());
    }
    EXPECT_TRUE(cancelada);
    {
        Avance otra("Imprimir", "Páginas impresas: %1", 2);
        for (int i = 0; i < 3; ++i) Avance::Hoja();  // a total passed shows the count alone
    }
    const auto propia = instalaAvance(std::move(anterior));
    EXPECT_EQ(g->operaciones(), (QStringList{"Imprimir Declaraciones: 6", "Imprimir: 3"}));
    EXPECT_EQ(g->textos(), (QStringList{"Páginas escritas: 3", "Páginas escritas en el PDF: 3 de 5",
                                        "Páginas impresas: 3"}));
}
