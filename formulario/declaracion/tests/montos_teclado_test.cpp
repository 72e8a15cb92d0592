// A keyboard user correcting an amount, on a shown form of a demo taxpayer:
// a box holding an amount, entered again by Tab or shift+Tab, takes the new
// amount typed (the form's boxes, a box window's, an annex's), and each box
// window opened on a box holding an amount takes the amount typed at its
// first focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QPushButton>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "comun/texto/texto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/tests/usuario_forma.h"

using namespace declaracion;

namespace {

class MontosTeclado : public prueba::FormaUsuario {
public:
    // The box given `monto` as a mouse user does: a click, its text marked
    // with the keys and typed over; then left by Tab.
    void llena(arnes::Usuario& a, const QString& caja, const QString& monto) {
        ASSERT_TRUE(a.Enfoca(caja));
        a.TeclaAlFoco(Qt::Key_Home);
        a.TeclaAlFoco(Qt::Key_End, Qt::ShiftModifier);
        a.EscribeAlFoco(monto);
        a.TeclaAlFoco(Qt::Key_Tab);
    }
    // The box entered again from its neighbour in the Tab round, by Tab
    // (from the one before it) or by shift+Tab (from the one after it), and
    // `monto` typed; left by Tab. The box's text then.
    QString corrige(arnes::Usuario& a, const QString& caja, bool atras, const QString& monto) {
        QWidget* w = a.Control(caja);
        if (!a.Enfoca(caja)) return "(unreachable)";
        a.TeclaAlFoco(atras ? Qt::Key_Tab : Qt::Key_Backtab,
                      atras ? Qt::NoModifier : Qt::ShiftModifier);
        if (a.Foco() == w) return "(no neighbour)";
        a.TeclaAlFoco(atras ? Qt::Key_Backtab : Qt::Key_Tab,
                      atras ? Qt::ShiftModifier : Qt::NoModifier);
        if (a.Foco() != w) return "(not back: " + arnes::Nombre(a.Foco()) + ")";
        a.EscribeAlFoco(monto);
        const QString tecleado = arnes::TextoDe(w);
        a.TeclaAlFoco(Qt::Key_Tab);
        return tecleado;
    }
};

// Every box of the form a user types an amount into (enabled, open, with no
// window behind it; each edit form of the focus-in: plain, parenthesised,
// the balance sheet's, the debt page's amount to pay), holding an amount:
// entered again by Tab and by shift+Tab, the amount typed replaces the one
// it held. On a new declaration (the business plan) and on a stored one of
// the revised plan.
TEST_F(MontosTeclado, LasCasillasDelFormulario) {
    for (int plan : {2, 1}) {
        SCOPED_TRACE(plan);
        if (plan == 2) {
            nueva();
        } else {
            cierra();
            for (const auto& [c, v] : {std::pair{"805", "0"}, {"213", "1"}, {"870", "1"}})
                fila("DET", {{"doc_id_d", prueba::kRucDemo}, {"casilla", c}, {"i_valor", v}});
            guardada();
        }
        ASSERT_EQ(form->Opciones("OptPlan")->Seleccionado(), plan);
        pasaIdentificacion();
        int vistas = 0;
        for (int n : form->casillas.Numeros()) {
            const QString caja = QStringLiteral("txtValor(%1)").arg(n);
            // the codes, the date, the names and the document number
            if (QList<int>{137, 207, 211, 225, 226, 687}.contains(n) || form->EsCasillaDetalle(n) ||
                !form->LugarDeControl(caja) || !u->Impedimento(caja).isEmpty())
                continue;
            auto* w = qobject_cast<controles::CajaTexto*>(u->Control(caja));
            if (!w || w->Locked()) continue;
            SCOPED_TRACE(caja.toStdString());
            ++vistas;
            for (bool atras : {false, true}) {
                SCOPED_TRACE(atras ? "shift+Tab" : "Tab");
                llena(*u, caja, "15100");
                EXPECT_EQ(std::abs(texto::Monto(w->Text())), 15100) << w->Text().toStdString();
                const QString tecleado = corrige(*u, caja, atras, "5900");
                // the first box of a page has none before it in the round
                if (tecleado == "(no neighbour)" && !atras) continue;
                EXPECT_EQ(tecleado, "5900");
                EXPECT_EQ(std::abs(texto::Monto(w->Text())), 5900) << w->Text().toStdString();
            }
        }
        EXPECT_GE(vistas, 40);
    }
}

// Each box window whose first focus is an amount box, opened by Enter on a
// box whose amount that window gave: the amount typed at the first focus
// replaces the one the window shows, and Aceptar brings it to the box.
TEST_F(MontosTeclado, CadaVentanaDeCasillaEnSuPrimerFoco) {
    nueva();
    pasaIdentificacion();
    struct Caso {
        int caja;
        std::vector<const char*> antes;  // answers clicked first
        const char* aceptar = "CmdGrabar";
    };
    const std::vector<Caso> casos = {
        {127, {}, "cmdAccion(0)"},
        {128, {}},
        {130, {}},
        {380, {}},
        {381, {}},
        {382, {}},
        {383, {}},
        {461, {}},
        {464, {}},
        {473, {}},
        {475, {}},
        {476, {}},
        {477, {}},
        {486, {}},
        {131, {"OptItan(1)", "OptItanAnexo(0)"}},
        {126, {"OptItanAnexo(1)", "chkItanPagos(1)"}},
    };
    for (const Caso& c : casos) {
        const QString caja = QStringLiteral("txtValor(%1)").arg(c.caja);
        SCOPED_TRACE(caja.toStdString());
        for (const char* o : c.antes) EXPECT_TRUE(u->Clic(QString::fromLatin1(o)));
        QString antes;  // what the window's first box holds, in its edit form
        for (const char* monto : {"1500", "5"}) {
            SCOPED_TRACE(monto);
            QString primero, tecleado;
            const auto v = abre([&] { EXPECT_TRUE(u->Tecla(caja, Qt::Key_Return)); },
                                [&](QWidget* w) {
                                    arnes::Usuario a(w);
                                    auto* f = qobject_cast<controles::CajaTexto*>(a.Foco());
                                    ASSERT_TRUE(f) << arnes::Nombre(a.Foco()).toStdString();
                                    primero = arnes::Nombre(f);
                                    EXPECT_EQ(f->SelText(), antes);
                                    a.EscribeAlFoco(QString::fromLatin1(monto));
                                    tecleado = arnes::TextoDe(f);
                                    EXPECT_TRUE(a.Clic(QString::fromLatin1(c.aceptar)));
                                });
            ASSERT_TRUE(v) << "no window";
            EXPECT_EQ(tecleado, monto) << v.nombre.toStdString() << " " << primero.toStdString();
            EXPECT_EQ(std::abs(texto::Monto(arnes::TextoDe(u->Control(caja)))),
                      QString::fromLatin1(monto).toDouble())
                << v.nombre.toStdString() << " " << arnes::TextoDe(u->Control(caja)).toStdString();
            antes = QString::fromLatin1(monto);
        }
    }
}

// The amount boxes of a box window and of the movement annexes' grids of
// boxes, each holding an amount: entered again by Tab and by shift+Tab, the
// amount typed replaces the one it held.
TEST_F(MontosTeclado, LasCajasDeUnaVentanaYDeLosAnexos) {
    nueva();
    pasaIdentificacion();
    struct Caso {
        int caja;
        std::vector<const char*> cajas;
    };
    const std::vector<Caso> casos = {
        {461, {"txtmonto(0)", "txtmonto(1)"}},
        {382, {"TxtAdiCompMej(1)", "TxtAdiAportes(3)"}},
        {383, {"TxtCarDPCompMej(1)", "TxtCarDPCosto(2)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        const auto v = abre(
            [&] {
                EXPECT_TRUE(u->Tecla(QStringLiteral("txtValor(%1)").arg(c.caja), Qt::Key_Return));
            },
            [&](QWidget* w) {
                arnes::Usuario a(w);
                for (const char* nombre : c.cajas) {
                    const QString caja = QString::fromLatin1(nombre);
                    SCOPED_TRACE(nombre);
                    for (bool atras : {false, true}) {
                        SCOPED_TRACE(atras ? "shift+Tab" : "Tab");
                        llena(a, caja, "15100");
                        EXPECT_EQ(std::abs(texto::Monto(arnes::TextoDe(a.Control(caja)))), 15100);
                        EXPECT_EQ(corrige(a, caja, atras, "5900"), "5900");
                        EXPECT_EQ(std::abs(texto::Monto(arnes::TextoDe(a.Control(caja)))), 5900);
                    }
                }
                esc.responde(mensajes::vbNo);
            });
        EXPECT_TRUE(v) << "no window";
    }
}

}  // namespace
