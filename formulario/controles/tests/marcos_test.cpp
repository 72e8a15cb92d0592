// The list-dialog frame driven as a user drives it: a small register of
// rows on a table, with Nuevo, Modificar, Eliminar and Salir.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTemporaryDir>

#include "comun/datos/datos.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/marco/dialogo_lista.h"
#include "formulario/controles/pruebas/arnes.h"

using namespace controles;

namespace {

class ListaPrueba : public DialogoLista {
public:
    datos::Base& db;
    int siguiente = 10;
    ListaPrueba(datos::Base& base) : db(base) {
        setWindowTitle("Detalle de Prueba");
        defineConsulta(&db, "SELECT clave, nombre FROM T WHERE grupo = ? ORDER BY clave", {"A"});
        defineBotones({
            {.caption = "&Nuevo",
             .accion =
                 [this] { db.ejecuta("INSERT INTO T VALUES ('A', ?, 'NUEVO')", {siguiente++}); },
             .escribe = true},
            {.caption = "&Modificar",
             .accion =
                 [this] {
                     db.ejecuta("UPDATE T SET nombre = 'CAMBIADO' WHERE clave = ?",
                                {TextoFila("clave")});
                 },
             .escribe = true,
             .deFila = true,
             .pideFila = true},
            {.caption = "&Eliminar",
             .accion =
                 [this] {
                     ConfirmaYElimina({.texto = "¿Desea eliminar el registro?",
                                       .estilo = mensajes::vbYesNo + mensajes::vbQuestion},
                                      [this] {
                                          db.ejecuta("DELETE FROM T WHERE clave = ?",
                                                     {TextoFila("clave")});
                                      });
                 },
             .escribe = true,
             .pideFila = true},
            {.caption = "&Salir", .accion = [this] { Descarga(); }},
        });
    }
};

class Marcos : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<datos::Base>(dir_.filePath("t.db"), true);
        db_->ejecuta("CREATE TABLE T (grupo TEXT, clave INTEGER, nombre TEXT)");
        for (int i = 1; i <= 3; ++i)
            db_->ejecuta("INSERT INTO T VALUES ('A', ?, ?)", {i, QString("FILA %1").arg(i)});
        db_->ejecuta("INSERT INTO T VALUES ('B', 99, 'OTRO GRUPO')");
    }
    BotonComando* boton(ListaPrueba& v, int i) { return (*v.cmdAccion)[i]; }
    QTemporaryDir dir_;
    arnes::Escenario esc_;
    std::unique_ptr<datos::Base> db_;
};

TEST_F(Marcos, ListaNuevoModificarYEliminarConSuConfirmacion) {
    ListaPrueba v(*db_);
    arnes::Muestra(&v);
    EXPECT_EQ(v.grdLista->Filas(), 3) << "only the bound group";
    EXPECT_EQ(v.FilaActual(), 0);
    EXPECT_EQ(arnes::TextoDe(boton(v, 0)), "&Nuevo");
    EXPECT_EQ(boton(v, 3)->objectName(), "cmdAccion(3)");

    arnes::Clic(boton(v, 0));
    EXPECT_EQ(v.grdLista->Filas(), 4);
    EXPECT_EQ(v.FilaActual(), 0) << "the position is kept";

    v.grdLista->setRow(1);
    arnes::Clic(boton(v, 1));
    EXPECT_EQ(v.TextoFila("nombre"), "CAMBIADO");
    EXPECT_EQ(v.FilaActual(), 1);

    // Delete: the window's confirmation; No keeps the row.
    v.grdLista->setRow(3);
    esc_.responde(mensajes::vbNo);
    arnes::Clic(boton(v, 2));
    ASSERT_EQ(esc_.cajas().size(), 1u);
    EXPECT_EQ(esc_.cajas()[0].texto, "¿Desea eliminar el registro?");
    EXPECT_EQ(esc_.cajas()[0].estilo, mensajes::vbYesNo + mensajes::vbQuestion);
    EXPECT_EQ(esc_.cajas()[0].titulo, "Detalle de Prueba");
    EXPECT_EQ(v.grdLista->Filas(), 4);
    // Yes (the default): gone, and the position held within the rows left.
    arnes::Clic(boton(v, 2));
    EXPECT_EQ(v.grdLista->Filas(), 3);
    EXPECT_EQ(v.FilaActual(), 2);
    EXPECT_EQ(v.TextoFila("clave"), "3");
    for (int i = 0; i < 3; ++i) arnes::Clic(boton(v, 2));
    EXPECT_EQ(v.grdLista->Filas(), 0);
    EXPECT_EQ(v.FilaActual(), -1);
    EXPECT_FALSE(boton(v, 1)->isEnabled()) << "no row to modify";
    EXPECT_FALSE(boton(v, 2)->isEnabled());
    EXPECT_EQ(db_->abre("SELECT count(*) FROM T WHERE grupo = 'B'").texto(0), "1");

    arnes::Clic(boton(v, 3));
    EXPECT_FALSE(v.isVisible());
}

TEST_F(Marcos, LaListaSeReleeAlActivarseYEnterModificaLaFila) {
    ListaPrueba v(*db_);
    arnes::Muestra(&v);
    v.grdLista->setRow(2);
    // Another window adds a row; coming back the list has it, at the same row.
    ListaPrueba otra(*db_);
    arnes::Muestra(&otra);
    db_->ejecuta("INSERT INTO T VALUES ('A', 0, 'PRIMERA')");
    arnes::Muestra(&v);
    EXPECT_EQ(v.grdLista->Filas(), 4);
    EXPECT_EQ(v.FilaActual(), 2);
    arnes::Tecla(v.grdLista->Tabla(), Qt::Key_Return);
    EXPECT_EQ(v.TextoFila("nombre"), "CAMBIADO");
}

TEST_F(Marcos, UnaDeclaracionEnviadaDejaSoloLoQueNoEscribe) {
    ListaPrueba v(*db_);
    v.Contexto.DesdeHistorico = true;
    arnes::Muestra(&v);
    EXPECT_EQ(v.grdLista->Filas(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(boton(v, i)->isEnabled()) << i;
    EXPECT_TRUE(boton(v, 3)->isEnabled());
    v.grdLista->setRow(1);
    EXPECT_FALSE(boton(v, 1)->isEnabled()) << "moving keeps them off";
    arnes::Tecla(v.grdLista->Tabla(), Qt::Key_Return);
    EXPECT_EQ(v.TextoFila("nombre"), "FILA 2");
    arnes::Clic(boton(v, 3));
    EXPECT_FALSE(v.isVisible());
}

}  // namespace
