// A keyboard user correcting an amount, on a shown form of a demo taxpayer:
// a box holding an amount, entered again by Tab or shift+Tab, takes the new
// amount typed (the form's boxes, a box window's, an annex's), and each box
// window opened on a box holding an amount takes the amount typed at its
// first focus; so does the box of each page a strip leads into, and the box
// the program hands the focus back to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QTabBar>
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

// The box of a page a user reaches through its strip, with the keys: the
// control before the strip in the Tab round.
// shift+Tab round to the strip, which keeps the focus then.
bool HastaLaTira(arnes::Usuario& u, QTabBar* barra) {
    for (int n = 0; n < 400 && u.Foco() != barra; ++n)
        u.TeclaAlFoco(Qt::Key_Backtab, Qt::ShiftModifier);
    return u.Foco() == barra;
}
QWidget* AntesDeLaTira(arnes::Usuario& u, QTabBar* barra) {
    if (!HastaLaTira(u, barra)) return nullptr;
    u.TeclaAlFoco(Qt::Key_Backtab, Qt::ShiftModifier);
    return u.Foco();
}

Qt::Key TeclaDeAcceso(const QString& caption) {
    const int i = caption.indexOf(u'&');
    return i < 0 ? Qt::Key_unknown : Qt::Key(caption.at(i + 1).toUpper().unicode());
}

// Every page a strip's focus reaction leads into, on a reopened declaration
// holding an amount (a name) in the box it leads to: the strip reached by
// Tab (round from Salir for the main strip), the tab's access key from a box
// of another page and from the strip holding the focus, Ctrl+Tab from the
// page before: the box takes the focus with its whole text selected, and an
// amount typed replaces it. A click in the box still puts the caret there.
TEST_F(MontosTeclado, CadaPaginaPorSuTira) {
    for (const auto& [c, v] : {std::pair{"805", "0"},
                               {"213", "1"},
                               {"870", "1"},
                               {"300", "80000"},
                               {"331", "81000"},
                               {"461", "82000"},
                               {"103", "83000"},
                               {"123", "84000"},
                               {"141", "85000"},
                               {"144", "86000"}})
        fila("DET", {{"doc_id_d", prueba::kRucDemo}, {"casilla", c}, {"i_valor", v}});
    guardada();
    pasaIdentificacion();
    esc.responde(mensajes::vbOK);
    ASSERT_TRUE(u->Escribe("TxtNombreA", "PEREZ"));
    u->TeclaAlFoco(Qt::Key_Tab);
    struct Pagina {
        const char* tira;
        int pestana;
        const char* caja;
        const char* otra;  // a box of another page of the strip
    };
    const std::vector<Pagina> paginas = {
        {"SSTab1", 1, "txtValor(300)", "txtValor(103)"},
        {"SSTab1", 2, "txtValor(103)", "txtValor(300)"},
        {"SSTab1", 3, "txtValor(123)", "txtValor(300)"},
        {"SSTab1", 4, "txtValor(144)", "txtValor(300)"},
        {"SSTab1", 5, "TxtNombreA", "txtValor(300)"},
        {"SSTab3", 0, "txtValor(300)", "txtValor(331)"},
        {"SSTab3", 1, "txtValor(331)", "txtValor(300)"},
        {"SSTab3", 2, "txtValor(461)", "txtValor(300)"},
    };
    int montos = 0, porCtrlTab = 0;
    auto detalle = [&](QWidget* caja) {
        return caja->objectName().startsWith("txtValor") &&
               form->EsCasillaDetalle(controles::IndiceDeNombre(caja->objectName()));
    };
    // The box the gesture leads to: its text whole selected, replaced by
    // what is typed.
    auto tomaMonto = [&](const Pagina& p, const char* como) {
        SCOPED_TRACE(como);
        auto* tira = form->Control<controles::Pestanas>(p.tira);
        EXPECT_EQ(tira->Tab(), p.pestana);
        auto* caja = qobject_cast<controles::CajaTexto*>(u->Foco());
        ASSERT_TRUE(caja) << arnes::Nombre(u->Foco()).toStdString();
        ASSERT_EQ(arnes::Nombre(caja), p.caja);
        EXPECT_EQ(caja->SelText(), caja->Text());
        // a box with a window (its amount from its rows) opens it on a digit
        if (detalle(caja)) return;
        EXPECT_FALSE(caja->Text().isEmpty());
        const QString nuevo =
            caja->objectName() == "TxtNombreA" ? "ROJAS" : QString::number(5900 + ++montos);
        u->EscribeAlFoco(nuevo);
        EXPECT_EQ(caja->Text(), nuevo);
    };
    for (const Pagina& p : paginas) {
        SCOPED_TRACE(std::string(p.tira) + ":" + std::to_string(p.pestana));
        auto* tira = form->Control<controles::Pestanas>(p.tira);
        // Ctrl+Tab from the box of the page before (clicked last): the box
        // of the page it turns to, whatever it is
        if (auto* antes = qobject_cast<controles::CajaTexto*>(u->Foco());
            antes && &p != &paginas[0]) {
            esc.responde(mensajes::vbOK);
            u->TeclaAlFoco(Qt::Key_Tab, Qt::ControlModifier);
            if (auto* caja = qobject_cast<controles::CajaTexto*>(u->Foco())) {
                ++porCtrlTab;
                EXPECT_EQ(caja->SelText(), caja->Text())
                    << "Ctrl+Tab from " << arnes::Nombre(antes).toStdString() << " to "
                    << arnes::Nombre(caja).toStdString();
            }
        }
        esc.responde(mensajes::vbOK);
        ASSERT_TRUE(u->Pestana(p.tira, p.pestana));
        // by Tab from the control before the strip
        QWidget* antes = AntesDeLaTira(*u, tira->tabBar());
        ASSERT_TRUE(antes) << "shift+Tab does not reach the strip";
        u->TeclaAlFoco(Qt::Key_Tab);
        tomaMonto(p, ("Tab from " + arnes::Nombre(antes)).toUtf8().constData());
        // by the tab's access key, from a box of another page and from the
        // strip holding the focus
        const Qt::Key tecla = TeclaDeAcceso(tira->TabCaption(p.pestana));
        if (tecla != Qt::Key_unknown) {
            esc.responde(mensajes::vbOK);
            ASSERT_TRUE(u->Enfoca(p.otra));
            // (two tabs of the main strip share O: the key takes turns)
            for (int n = 0; n < 2 && (n == 0 || tira->Tab() != p.pestana); ++n) {
                esc.responde(mensajes::vbOK);
                u->TeclaAlFoco(tecla, Qt::AltModifier);
            }
            tomaMonto(p, "access key from a box");
            ASSERT_TRUE(u->Enfoca(p.otra));
            ASSERT_TRUE(HastaLaTira(*u, tira->tabBar()));
            for (int n = 0; n < 2 && (n == 0 || tira->Tab() != p.pestana); ++n) {
                esc.responde(mensajes::vbOK);
                u->TeclaAlFoco(tecla, Qt::AltModifier);
            }
            tomaMonto(p, "access key from the strip");
        }
        // a click in the box puts the caret where it falls
        esc.responde(mensajes::vbOK);
        ASSERT_TRUE(u->Enfoca(p.otra));
        auto* caja = qobject_cast<controles::CajaTexto*>(u->Control(p.caja));
        ASSERT_TRUE(u->Clic(caja));
        EXPECT_FALSE(caja->hasSelectedText()) << "a click";
        if (!detalle(caja)) {
            const QString antes = caja->Text();
            u->EscribeAlFoco("7");
            EXPECT_EQ(caja->Text().size(), antes.size() + 1) << caja->Text().toStdString();
        }
    }
    EXPECT_GE(porCtrlTab, 5);
}

// The focus the program hands back in answer to the user: the box a refused
// save returns the user to, and the box a box window's close leads to, each
// holding an amount, offer it whole, and what is typed replaces it.
TEST_F(MontosTeclado, ElFocoQueDevuelveElPrograma) {
    for (const auto& [c, v] : {std::pair{"805", "0"},
                               {"213", "1"},
                               {"870", "1"},
                               {"208", "12345678901"},
                               {"462", "84000"}})
        fila("DET", {{"doc_id_d", prueba::kRucDemo}, {"casilla", c}, {"i_valor", v}});
    guardada();
    pasaIdentificacion();
    esc.limpia();
    ASSERT_TRUE(u->Clic("CmdGrabar"));
    EXPECT_TRUE(esc.textos().contains("El RUC del contador no es Válido."))
        << esc.textos().join('|').toStdString();
    auto* caja = qobject_cast<controles::CajaTexto*>(u->Foco());
    ASSERT_TRUE(caja) << arnes::Nombre(u->Foco()).toStdString();
    EXPECT_EQ(arnes::Nombre(caja), "txtValor(208)");
    EXPECT_EQ(caja->SelText(), "12345678901");
    u->EscribeAlFoco(prueba::kRucDemo);
    EXPECT_EQ(caja->Text(), prueba::kRucDemo);
    // refused as its last digit is typed, the box keeps the focus and offers
    // the refused number whole
    u->TeclaAlFoco(Qt::Key_Home);
    u->TeclaAlFoco(Qt::Key_End, Qt::ShiftModifier);
    esc.limpia();
    u->EscribeAlFoco("12345678901");
    EXPECT_EQ(esc.textos(), QStringList{"El RUC no es Válido."});
    EXPECT_EQ(u->Foco(), caja);
    EXPECT_EQ(caja->SelText(), "12345678901");
    u->EscribeAlFoco(prueba::kRucDemo);
    EXPECT_EQ(caja->Text(), prueba::kRucDemo);

    const auto v = abre([&] { EXPECT_TRUE(u->Tecla("txtValor(461)", Qt::Key_Return)); },
                        [&](QWidget* w) {
                            arnes::Usuario a(w);
                            a.EscribeAlFoco("1500");
                            EXPECT_TRUE(a.Clic("CmdGrabar"));
                        });
    ASSERT_TRUE(v) << "no window";
    caja = qobject_cast<controles::CajaTexto*>(u->Foco());
    ASSERT_TRUE(caja) << arnes::Nombre(u->Foco()).toStdString();
    EXPECT_FALSE(caja->Text().isEmpty());
    EXPECT_EQ(caja->SelText(), caja->Text());
    u->EscribeAlFoco("5900");
    EXPECT_EQ(caja->Text(), "5900");
}

}  // namespace
