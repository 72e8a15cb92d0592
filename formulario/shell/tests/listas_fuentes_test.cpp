// The stored and sent declaration lists opened from the main window's
// toolbar as the user opens them, under the fonts of the desktops users
// have: each opens, with its columns' headings whole and its cells' marks
// drawable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHeaderView>
#include <QTableView>
#include <QTextLayout>

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/shell/conexion.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/filas.h"
#include "pruebas/omision.h"
#include "pruebas/suite_prueba.h"

namespace {

const QString kRuc = "20100000001";

class ListasConFuente : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite_ = new pruebas::SuitePrueba({.instalar = true});
        suite_->agregaContribuyente(kRuc, "EMPRESA UNO SAC");
        // one stored declaration, sent once
        pruebas::InsertaFila(suite_->base(), "CAB", {{"doc_id_d", kRuc}, {"estado", 1}});
        pruebas::InsertaFila(suite_->base(), "DET", {{"doc_id_d", kRuc}, {"casilla", "100"}});
        pruebas::InsertaFila(suite_->base(), "HCAB",
                             {{"doc_id_d", kRuc},
                              {"correl", "001"},
                              {"estado", 0},
                              {"norden", 701},
                              {"fec_env", "2019-03-01"},
                              {"control", " CTRL001"},
                              {"cnumero", "CN001"}});
        suite_->cierraBase();
    }
    static void TearDownTestSuite() {
        delete suite_;
        suite_ = nullptr;
    }
    void SetUp() override {
        antes_ = QApplication::font();
        estado::Reinicia();
        ventanas::RegistraTodas();
        principal_ = MDIFrm::Instancia();
        principal_->MDIForm_Load();
        ASSERT_NE(estado::BaseDatos, nullptr);
        arnes::Muestra(principal_);
    }
    void TearDown() override {
        QApplication::setFont(antes_);
        delete MDIFrm::Existente();
        comunes::CierraBase();
        estado::Reinicia();
    }

    // The words of each shown column's heading that its column cuts.
    static QStringList Cortados(QWidget* ventana) {
        QStringList r;
        for (auto* g : ventana->findChildren<controles::GrillaDatos*>()) {
            QHeaderView* h = g->Tabla()->horizontalHeader();
            const QFontMetrics fm(h->font());
            for (int i = 0; i < g->Columnas(); ++i) {
                if (h->isSectionHidden(i)) continue;
                for (const QString& p : g->Columna(i).Caption().split(u' '))
                    if (fm.horizontalAdvance(p) > h->sectionSize(i) - 8)
                        r << g->Columna(i).Caption() + " (" + QString::number(h->sectionSize(i)) +
                                 " px)";
            }
        }
        return r;
    }

    // The cells' texts with a character no installed font can draw (the
    // box a user would see in its place).
    static QStringList SinGlifo(QWidget* ventana) {
        QStringList r;
        for (auto* g : ventana->findChildren<controles::GrillaDatos*>()) {
            const QAbstractItemModel* m = g->Tabla()->model();
            for (int f = 0; f < m->rowCount(); ++f)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QString t = m->index(f, c).data().toString();
                    QTextLayout capa(t, g->Tabla()->font());
                    capa.beginLayout();
                    capa.createLine();
                    capa.endLayout();
                    for (const QGlyphRun& run : capa.glyphRuns())
                        if (run.glyphIndexes().contains(0)) r << t;
                }
        }
        return r;
    }

    static inline pruebas::SuitePrueba* suite_ = nullptr;
    mensajes::GrabadoraInstalada grabadora_;
    QFont antes_;
    MDIFrm* principal_ = nullptr;
};

// GNOME's font at its sizes and the fonts the tests use otherwise: the
// toolbar's Eliminar opens the stored list, Num. Orden the sent one.
TEST_F(ListasConFuente, LasListasSeAbrenConSusEncabezadosEnteros) {
    const struct {
        const char* familia;
        int puntos;
    } fuentes[] = {{"Cantarell", 10}, {"Cantarell", 11}, {"Cantarell", 14}, {"DejaVu Sans", 10}};
    // A missing family falls back to another: the case would not be reached.
    for (const char* familia : {"Cantarell", "DejaVu Sans"})
        if (QFontInfo(QFont(familia)).family() != QLatin1String(familia))
            KOLPA_OMITE(std::string("no ") + familia + " font (packages fonts-cantarell, " +
                        "fonts-dejavu-core)");
    for (const auto& f : fuentes) {
        QApplication::setFont(QFont(f.familia, f.puntos));
        for (const auto& lista : {std::pair{2, "FrmContAbrir"}, {6, "FrmContAbrirEnv"}}) {
            // named copies: clang before 16 cannot capture structured bindings
            const int boton = lista.first;
            const char* const clase = lista.second;
            SCOPED_TRACE(
                QStringLiteral("%1 %2, %3").arg(f.familia).arg(f.puntos).arg(clase).toStdString());
            arnes::Usuario u(principal_);
            int filas = -1;
            QStringList cortados, sinGlifo;
            const auto abierta =
                arnes::Usuario::Abre([&] { u.Clic(principal_->botones[size_t(boton)]); },
                                     [&](QWidget* v) {
                                         arnes::Procesa();
                                         auto* g = v->findChild<controles::GrillaDatos*>();
                                         filas = g ? g->Filas() : -1;
                                         cortados = Cortados(v);
                                         sinGlifo = SinGlifo(v);
                                     });
            EXPECT_EQ(abierta.nombre, clase);
            EXPECT_EQ(filas, 1);
            EXPECT_TRUE(cortados.isEmpty()) << cortados.join(", ").toStdString();
            EXPECT_TRUE(sinGlifo.isEmpty()) << sinGlifo.join(", ").toStdString();
        }
    }
}

}  // namespace
