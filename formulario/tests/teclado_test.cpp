// The keyboard in every window of the dispatcher's table, the program's
// lists and the print windows, each opened with rows in its grids: the first
// focus shown, Tab round the window and back to it, shift+Tab the same round
// backwards, and every scroll bar moving the way of its arrows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <memory>

#include "formulario/controles/barra.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/tests/dialogos_prueba.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"

namespace {

using namespace prueba_dialogos;
using arnes::Nombre;

class Teclado : public Dialogos {
protected:
    QStringList aVaciar() const override { return {"CONT", "CAB", "HCAB", "DET", "SPOOL"}; }

    // Each window with rows in its grids, shown and active, handed to
    // `revisa` with its name; unloaded afterwards. A window whose grids are
    // read at its load is opened again once its tables hold the rows.
    void CadaVentana(const std::function<void(controles::Ventana&, const QString&)>& revisa) {
        for (const char* t : {"CONT", "CAB", "HCAB"})
            db().ejecuta(QStringLiteral("DELETE FROM ") + t);
        suite().agregaContribuyente("20100000001", "COMERCIALIZADORA ANDINA DEL SUR SAC",
                                    "USUARIO");
        suite().agregaContribuyente("20100000002", "EMPRESA DOS", "USUARIO");
        for (const char* ruc : {"20100000001", "20100000002"}) {
            pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", ruc}});
            pruebas::InsertaFila(db(), "HCAB",
                                 {{"doc_id_d", ruc},
                                  {"correl", "001"},
                                  {"fec_env", "2019-01-10"},
                                  {"control", "C1"}});
        }
        // the countries' query reads the parameter table
        db().ejecuta(
            "INSERT OR IGNORE INTO PARAM (Numero, Argumento, Funcion) VALUES "
            "('976', '9589', 'PERU'), ('976', '9249', 'ESTADOS UNIDOS')");
        const auto mira = [&](std::unique_ptr<controles::Ventana> v, const QString& nombre) {
            if (!v->isVisible()) return;
            revisa(*v, nombre);
            if (v->isVisible()) v->Descarga();
            esc.limpia();
        };
        for (const despachador::Fila& fila : despachador::Tabla()) {
            if (!ventanas::Disponible(fila.dialogo)) continue;
            {
                std::unique_ptr<controles::Ventana> v = Abre(fila.clave);
                SiembraFilas(v.get(), db());
                v->Descarga();
                esc.limpia();
            }
            mira(Abre(fila.clave), fila.clave);
        }
        struct Propia {
            const char* clase;
            short opcion = 0;  // OpcionMenu and the window's Opcion
            bool enviadas = false;
        };
        const Propia propias[] = {
            {"FrmContAbrir", 1},    {"FrmContAbrir", 3}, {"FrmContAbrirEnv", 1},
            {"FrmContAbrirEnv", 3}, {"FrmConsultas", 1}, {"FrmConsultas", 2},
            {"FrmConsultas", 3},    {"FrmTipPrnR"},      {"FrmTipPrnR", 0, true},
            {"frmImpxPag"},         {"frmPreview"},      {"FrmConsist"}};
        pruebas::EscribeArchivo(
            suite().reportes() + "/00000001.PRN",
            "pPos|300|300|a|False|10|0|\r\npNuevaHoja\r\npPos|300|500|b|False|10|1|\r\n");
        for (const Propia& p : propias) {
            estado::OpcionMenu = p.opcion;
            estado::ImprimirEnviadas = p.enviadas;
            std::unique_ptr<controles::Ventana> v(ventanas::Crea(QString::fromLatin1(p.clase)));
            v->Contexto.Opcion = p.opcion;
            v->Contexto.ImprimirEnviadas = p.enviadas;
            v->Contexto.RutaReportes = suite().reportes();
            v->Contexto.ArchivoSpool = "00000001.PRN";
            arnes::Muestra(v.get());
            mira(std::move(v), QStringLiteral("%1(%2%3)")
                                   .arg(p.clase)
                                   .arg(p.opcion)
                                   .arg(p.enviadas ? ", enviadas" : ""));
        }
    }
};

// The round of stops one key walks from the window's focus, the focus first;
// what went wrong, or an empty text when it came back to its start.
// Whether Tab has a stop in the window besides `w`.
bool OtraParada(QWidget* v, QWidget* w) {
    for (QWidget* o : v->findChildren<QWidget*>())
        if (o != w && o->isVisibleTo(v) && o->isEnabled() && (o->focusPolicy() & Qt::TabFocus) &&
            !o->focusProxy())
            return true;
    return false;
}

// With `sinFoco`, every stop that looks the same with the focus as without
// it goes there.
QString Vuelta(QWidget* v, bool atras, QList<QWidget*>& ronda, QStringList* sinFoco = nullptr) {
    arnes::Usuario u(v);
    QWidget* inicio = QApplication::focusWidget();
    ronda = {inicio};
    for (int i = 0; i < 400; ++i) {
        QWidget* dejada = QApplication::focusWidget();
        const QImage conFoco = sinFoco ? dejada->grab().toImage() : QImage();
        if (atras)
            u.TeclaAlFoco(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            u.TeclaAlFoco(Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        if (sinFoco && f != dejada && dejada->grab().toImage() == conFoco)
            *sinFoco << Nombre(dejada);
        if (!v->isVisible() || !f || f->window() != v)
            return "el foco sale de la ventana tras " + Nombre(ronda.last());
        if (f == ronda.last() && (f != inicio || OtraParada(v, f)))
            return Nombre(f) + " se queda con el foco";
        if (f == inicio) return QString();
        if (ronda.contains(f)) return "vuelve a " + Nombre(f) + " sin pasar por " + Nombre(inicio);
        ronda << f;
    }
    return "la vuelta no termina";
}

QStringList Nombres(const QList<QWidget*>& ws) {
    QStringList r;
    for (QWidget* w : ws) r << Nombre(w);
    return r;
}

// From its first focus, shown as the keyboard's, Tab goes once round the
// window's stops, every grid that shows among them, and back to the start,
// each stop drawn otherwise while it has the focus; shift+Tab makes the same
// round backwards.
TEST_F(Teclado, CadaVentanaDaLaVueltaDelTabYLaDeshace) {
    QStringList fallas;
    int ventanas = 0;
    CadaVentana([&](controles::Ventana& v, const QString& nombre) {
        ++ventanas;
        QWidget* inicio = QApplication::focusWidget();
        if (!inicio || inicio->window() != &v) {
            fallas << nombre + ": nada tiene el foco al abrir";
            return;
        }
        if (!v.testAttribute(Qt::WA_KeyboardFocusChange))
            fallas << nombre + ": el foco de " + Nombre(inicio) + " no se ve al abrir";
        QList<QWidget*> ida, vuelta;
        QStringList sinFoco;
        QString falla = Vuelta(&v, false, ida, &sinFoco);
        if (!falla.isEmpty()) {
            fallas << nombre + ": Tab: " + falla + " (" + Nombres(ida).join(", ") + ")";
            return;
        }
        if (!sinFoco.isEmpty()) fallas << nombre + ": el foco no se ve en " + sinFoco.join(", ");
        for (controles::GrillaDatos* g : v.findChildren<controles::GrillaDatos*>())
            if (g->isVisibleTo(&v) && g->isEnabled() && g->Filas() > 0 && !ida.contains(g->Tabla()))
                fallas << nombre + ": Tab no llega a " + Nombre(g);
        inicio->setFocus(Qt::TabFocusReason);
        arnes::Procesa();
        falla = Vuelta(&v, true, vuelta);
        std::reverse(vuelta.begin() + 1, vuelta.end());
        if (!falla.isEmpty())
            fallas << nombre + ": shift+Tab: " + falla + " (" + Nombres(vuelta).join(", ") + ")";
        else if (vuelta != ida)
            fallas << nombre + ": shift+Tab no deshace la vuelta: " + Nombres(ida).join(", ") +
                          " / " + Nombres(vuelta).join(", ");
    });
    EXPECT_GT(ventanas, 60);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.size() << " fallas\n"
                                  << fallas.join("\n").toStdString();
}

// Every scroll bar a user reaches by Tab: Left lowers and Right raises a
// horizontal one, Up lowers and Down raises a vertical one.
TEST_F(Teclado, CadaBarraVaHaciaSusFlechas) {
    QStringList fallas, probadas;
    CadaVentana([&](controles::Ventana& v, const QString& nombre) {
        arnes::Usuario u(&v);
        for (QScrollBar* b : v.findChildren<QScrollBar*>()) {
            // the bars of a grid or a scroll area are no Tab stops
            if (!dynamic_cast<controles::BarraDesplazamiento*>(b) || !b->isVisibleTo(&v) ||
                !b->isEnabled() || b->maximum() <= b->minimum())
                continue;
            if (!u.TabHasta(b)) continue;
            const QString donde = nombre + "." + Nombre(b) + ": ";
            probadas << donde;
            const bool horizontal = b->orientation() == Qt::Horizontal;
            const Qt::Key baja = horizontal ? Qt::Key_Left : Qt::Key_Up;
            const Qt::Key sube = horizontal ? Qt::Key_Right : Qt::Key_Down;
            u.TeclaAlFoco(Qt::Key_Home);
            const int inicio = b->value();
            u.TeclaAlFoco(sube);
            if (b->value() <= inicio)
                fallas << donde + QStringLiteral("%1 lleva de %2 a %3")
                                      .arg(horizontal ? "la derecha" : "abajo")
                                      .arg(inicio)
                                      .arg(b->value());
            const int arriba = b->value();
            u.TeclaAlFoco(baja);
            if (b->value() >= arriba)
                fallas << donde + QStringLiteral("%1 lleva de %2 a %3")
                                      .arg(horizontal ? "la izquierda" : "arriba")
                                      .arg(arriba)
                                      .arg(b->value());
        }
    });
    for (const char* b :
         {"frmanexo317A.HScroll1: ", "frmanexo328B.HScroll1: ", "frmPreview(0).HScroll1: "})
        EXPECT_TRUE(probadas.contains(b)) << b << " " << probadas.join(", ").toStdString();
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
}

// The innermost strip around `w` in its window; null when none.
controles::Pestanas* TiraDe(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* t = qobject_cast<controles::Pestanas*>(p)) return t;
    return nullptr;
}

// Every page of the window's strips: Tab and shift+Tab leave each of its
// grids, given rows; from its first list, option, check box and grid,
// Ctrl+Tab opens the strip's next page and, where the focus stays in that
// strip, Ctrl+shift+Tab brings the page back. The kinds tried go into
// `probadas`.
QStringList PasaPaginas(QWidget* v, const QString& nombre, QSet<QString>& probadas,
                        datos::Base& db) {
    arnes::Usuario u(v);
    const auto clase = [](QWidget* w) -> QString {
        if (qobject_cast<controles::ListaDesplegable*>(w)) return "lista";
        if (qobject_cast<QRadioButton*>(w)) return "opcion";
        if (qobject_cast<QCheckBox*>(w)) return "casilla";
        if (qobject_cast<controles::GrillaDatos*>(w)) return "grilla";
        return QString();
    };
    QStringList fallas;
    for (controles::Pestanas* tira : v->findChildren<controles::Pestanas*>()) {
        for (int i = 0; i < tira->count(); ++i) {
            if (!tira->isVisibleTo(v) || !tira->isTabEnabled(i) || !tira->isTabVisible(i) ||
                !u.Pestana(tira->objectName(), i))
                continue;
            arnes::Procesa();
            SiembraFilas(tira->Pagina(i), db);
            for (controles::GrillaDatos* g :
                 tira->Pagina(i)->findChildren<controles::GrillaDatos*>()) {
                if (TiraDe(g) != tira || !g->isVisibleTo(v) || !g->isEnabled() || g->Filas() == 0)
                    continue;
                for (const bool atras : {false, true}) {
                    arnes::Enfoca(g->Tabla());
                    if (atras)
                        u.TeclaAlFoco(Qt::Key_Backtab, Qt::ShiftModifier);
                    else
                        u.TeclaAlFoco(Qt::Key_Tab);
                    if (QApplication::focusWidget() == g->Tabla())
                        fallas << nombre + " " + Nombre(g) + (atras ? ": shift+Tab" : ": Tab") +
                                      " no sale de la grilla";
                }
            }
            QSet<QString> vistas;
            for (QWidget* w : tira->Pagina(i)->findChildren<QWidget*>()) {
                const QString k = clase(w);
                if (k.isEmpty() || vistas.contains(k) || TiraDe(w) != tira || !w->isVisibleTo(v) ||
                    !w->isEnabled())
                    continue;
                vistas << k;
                probadas << k;
                const QString donde = nombre + " " + tira->objectName() + ":" + QString::number(i) +
                                      " " + Nombre(w) + ": ";
                arnes::Enfoca(w);
                u.TeclaAlFoco(Qt::Key_Tab, Qt::ControlModifier);
                if (tira->Tab() == i) {
                    fallas << donde + "Ctrl+Tab no pasa la página";
                    continue;
                }
                // a strip inside the page opened takes the next keys
                QWidget* f = QApplication::focusWidget();
                if (f && TiraDe(f) != tira && f->parentWidget() != tira) {
                    if (!u.Pestana(tira->objectName(), i)) break;
                    continue;
                }
                u.TeclaAlFoco(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                if (tira->Tab() != i) {
                    fallas << donde + "Ctrl+shift+Tab no vuelve a la página";
                    if (!u.Pestana(tira->objectName(), i)) break;
                }
            }
        }
    }
    return fallas;
}

// The pages of the form's strips and of every dialog's.
TEST_F(Teclado, CadaPaginaSeDejaConTabYSePasaConCtrlTab) {
    QSet<QString> probadas;
    QStringList fallas;
    {
        declaracion::FrmKXI f;
        ASSERT_TRUE(CargaGuardada(f, "EMPRESA UNO S.A."));
        declaracion::prueba::PasaIdentificacion(f);
        fallas << PasaPaginas(&f, "FrmKXI", probadas, db());
        f.Descarga();
    }
    CadaVentana([&](controles::Ventana& v, const QString& nombre) {
        fallas << PasaPaginas(&v, nombre, probadas, db());
    });
    // the check boxes on the program's pages stay switched off (the strip's own
    // test holds them)
    EXPECT_EQ(probadas, (QSet<QString>{"lista", "opcion", "grilla"}));
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
}

}  // namespace
