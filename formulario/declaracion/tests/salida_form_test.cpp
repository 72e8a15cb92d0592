// What the user typed in the declaration form stays until he leaves it: a
// stray Escape leaves the form open, the close box leaves as Salir does
// (its question, its removal of a never-saved declaration), and a wheel turn
// over a list or a page strip he is not in scrolls the page instead of
// changing them.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <functional>

#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/usuario_forma.h"

using namespace declaracion;

namespace {

using prueba::kRucDemo;

constexpr auto L = &texto::u;
const QString kTelefono = QStringLiteral("4445555");

class SalidaForm : public prueba::FormaUsuario {
public:
    int filas(const char* tabla) const {
        return db()
            .escalar(QString("SELECT count(*) FROM %1 WHERE doc_id_d = ?").arg(L(tabla)),
                     {kRucDemo})
            .toInt();
    }
    // The demo taxpayer's declaration saved once, then opened from the list.
    void reabierta() {
        if (filas("CAB") == 0) {
            nueva();
            pasaIdentificacion();
            ASSERT_TRUE(u->Clic("CmdGrabar"));
            cierra();
            ASSERT_EQ(filas("CAB"), 1) << "the save stored no header";
        }
        guardada();
    }
    // The close box of the title bar, as the window system sends it; a
    // question is given `respuesta`.
    void cierraPorCaja(mensajes::Respuesta respuesta) {
        esc.limpia();
        esc.responde(respuesta);
        form->windowHandle()->close();
        arnes::Procesa();
    }
    QStringList preguntas() const { return esc.textos().filter(L("desea guardar los cambios")); }
    // The focus moved back with shift+Tab until it is on the page strip.
    bool atrasHastaLaTira() {
        for (int i = 0; i < 40 && !qobject_cast<QTabBar*>(u->Foco()); ++i)
            u->TeclaAlFoco(Qt::Key_Backtab);
        return qobject_cast<QTabBar*>(u->Foco()) != nullptr;
    }
    // The page's scroll area around a control.
    static QScrollBar* barraDeLaPagina(QWidget* control) {
        for (QWidget* w = control; w; w = w->parentWidget())
            if (auto* a = qobject_cast<QScrollArea*>(w)) return a->verticalScrollBar();
        return nullptr;
    }
};

// Escape from a control of each kind, on a modified new declaration and on a
// reopened one, leaves the form open with what was typed and asks nothing;
// on an open list it closes the list alone.
TEST_F(SalidaForm, EscapeDejaLaDeclaracionAbierta) {
    // Each gives a control of its kind the focus as the user does.
    const struct {
        const char* tipo;
        std::function<void()> enfoca;
    } controles[] = {
        {"editable box", [&] { EXPECT_TRUE(u->Enfoca("txtTelefono")); }},
        {"option", [&] { EXPECT_TRUE(u->Clic("OptRectifica(0)")); }},
        {"check box",
         [&] {
             for (const char* o : {"OptItan(1)", "OptItanAnexo(1)", "chkItanPagos(1)"})
                 EXPECT_TRUE(u->Clic(L(o)));
         }},
        {"button",
         [&] {
             // pressed and let go beside it: focused, not clicked
             QWidget* b = u->Control("CmdGrabar");
             ASSERT_TRUE(u->Impedimento(b).isEmpty());
             QTest::mousePress(b, Qt::LeftButton);
             QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-10, -10));
             arnes::Procesa();
             EXPECT_EQ(u->Foco(), b);
         }},
        {"list, open then closed",
         [&] {
             EXPECT_TRUE(u->Clic("cboContador"));
             u->TeclaAlFoco(Qt::Key_Escape);
             EXPECT_EQ(u->Foco(), u->Control("cboContador")) << "the list's Escape";
         }},
        {"page strip",
         [&] {
             EXPECT_TRUE(u->Enfoca("txtTelefono"));
             EXPECT_TRUE(atrasHastaLaTira());
         }},
        {"read-only box", [&] { EXPECT_TRUE(u->Clic("txtValor(138)")); }},
    };
    for (bool guardadaAntes : {false, true}) {
        SCOPED_TRACE(guardadaAntes ? "reopened" : "new");
        if (guardadaAntes)
            reabierta();
        else
            nueva();
        pasaIdentificacion();
        ASSERT_TRUE(u->Escribe("txtTelefono", kTelefono));
        for (const auto& c : controles) {
            SCOPED_TRACE(c.tipo);
            c.enfoca();
            esc.limpia();
            u->TeclaAlFoco(Qt::Key_Escape);
            ASSERT_TRUE(form->isVisible()) << "Escape closed the form";
            EXPECT_EQ(esc.textos(), QStringList()) << "Escape asked";
            EXPECT_EQ(arnes::TextoDe(u->Control("txtTelefono")), kTelefono);
        }
        EXPECT_TRUE(form->Modificado);
        cierra();
    }
}

// The title bar's close leaves as Salir: a modified declaration asks, No
// stores nothing and Yes saves; an unmodified one closes unasked; a new one
// whose header an annex created, answered No, leaves no row of it.
TEST_F(SalidaForm, LaCajaDeCierreSaleComoSalir) {
    const struct {
        const char* nombre;
        bool guardadaAntes;  // reopened, else new
        bool modifica;
        bool deAnexo;  // the header and a box row an annex wrote
        mensajes::Respuesta respuesta;
        int cabeceras;  // left after the close
    } casos[] = {
        {"new, No", false, true, false, mensajes::vbNo, 0},
        {"new, Yes", false, true, false, mensajes::vbYes, 1},
        {"new from an annex, No", false, true, true, mensajes::vbNo, 0},
        {"reopened, unchanged", true, false, false, mensajes::vbYes, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia(aVaciar());
        if (c.guardadaAntes)
            reabierta();
        else
            nueva();
        pasaIdentificacion();
        if (c.modifica) ASSERT_TRUE(u->Escribe("txtTelefono", kTelefono));
        if (c.deAnexo) {
            fila("CAB", {{"doc_id_d", kRucDemo}, {"cnumero", "0"}, {"estado", 0}});
            fila("DET", {{"doc_id_d", kRucDemo}, {"casilla", "128"}, {"i_valor", "5"}});
        }
        cierraPorCaja(c.respuesta);
        EXPECT_FALSE(form->isVisible()) << esc.textos().join('|').toStdString();
        EXPECT_EQ(preguntas().size(), c.modifica ? 1 : 0);
        EXPECT_EQ(filas("CAB"), c.cabeceras);
        if (c.respuesta == mensajes::vbNo) EXPECT_EQ(filas("DET"), 0) << "rows left";
        if (c.respuesta == mensajes::vbYes && c.modifica)
            EXPECT_EQ(
                db().escalar("SELECT count(*) FROM DET WHERE doc_id_d = ?", {kRucDemo}).toInt() > 0,
                true)
                << "nothing saved";
        u.reset();
        form.reset();
    }
}

// A wheel turn over a list while the user types elsewhere scrolls the page
// and leaves the list's choice; over the list he is in it turns it; over the
// page strip it opens no other page.
TEST_F(SalidaForm, LaRuedaDesplazaLaPaginaSinTocarSusListas) {
    nueva();
    pasaIdentificacion();
    ASSERT_TRUE(u->Pestana("SSTab1", 5));
    ASSERT_TRUE(u->Escribe("TxtNombreA", "QUISPE"));
    auto* lista = qobject_cast<controles::ListaDesplegable*>(u->Control("cboContador"));
    ASSERT_NE(lista, nullptr);
    QScrollBar* pagina = barraDeLaPagina(lista);
    ASSERT_NE(pagina, nullptr);
    ASSERT_GT(pagina->maximum(), 0) << "the page does not scroll";
    pagina->setValue(0);
    const QString elegido = lista->Text();
    QWidget* foco = u->Foco();
    esc.limpia();
    arnes::Rueda(lista, -1);
    EXPECT_EQ(lista->Text(), elegido) << "the list the user is not in turned";
    EXPECT_EQ(u->Foco(), foco) << "the turn took the focus";
    EXPECT_GT(pagina->value(), 0) << "the page did not scroll";
    EXPECT_EQ(esc.textos(), QStringList());

    // the strip
    auto* tira = form->SSTab1;
    arnes::Rueda(tira->tabBar(), -1);
    EXPECT_EQ(tira->Tab(), 5) << "the wheel turned the page";
    EXPECT_TRUE(u->Enfoca("txtTelefono"));
    EXPECT_TRUE(atrasHastaLaTira());
    arnes::Rueda(tira->tabBar(), -1);
    EXPECT_EQ(tira->Tab(), 0) << "the wheel turned the page the user is on";

    // the list the user is in
    ASSERT_TRUE(u->Pestana("SSTab1", 5));
    ASSERT_TRUE(u->Clic("cboContador"));
    u->TeclaAlFoco(Qt::Key_Escape);
    const int indice = lista->ListIndex();
    esc.responde(mensajes::vbYes);
    arnes::Rueda(lista, -1);
    EXPECT_NE(lista->ListIndex(), indice) << "the list the user is in did not turn";
    cierra();
}

}  // namespace
