// The identification tab's gate on the declaration form itself: the names
// its table reads, and a user who leaves the identification tab with an
// answer missing brought back to the question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalBlocker>

#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_validacion.h"
#include "formulario/declaracion/logica/validacion_reglas.h"
#include "formulario/declaracion/tests/forma_prueba.h"

using namespace controles;
using namespace declaracion;

namespace {

// A form whose identification tab starts complete, so a case can take away one answer and see what
// is asked. Bases are built in the order written: the engine exists before the form and is
// destroyed after it.
class Previas : public ::testing::Test, public prueba::SuiteMotor, public prueba::Forma {
public:
    Previas() {
        form.setWindowTitle("Formulario 0KZO");
        auto* ruc = form.Control<ListaDesplegable>("CmbRuc");
        ruc->AddItem("20100000001 EMPRESA DEMO");
        ruc->setListIndex(0);
        prueba::Consistente(form);
        for (const char* o : {"OptPlan(1)", "OptRectifica(0)", "OptActEco(0)", "OptDomiciliado(1)",
                              "OptMineria(0)"})
            elige(o);
        // Drops any box raised while the answers were being set, so a case sees its own messages
        // alone.
        esc.limpia();
    }
    // Splits an indexed name, so "OptPlan(1)" becomes family OptPlan and element 1. This
    // one-argument form hides the inherited elige that takes a family and an index.
    void elige(const char* nombre) {
        const QString n = QString::fromLatin1(nombre);
        (*form.Opciones(ArregloDeNombre(n)))[IndiceDeNombre(n)]->setValue(true);
    }
    // Pending events run first, because a focus change may still be queued. With no focused widget
    // the answer is an empty name.
    QString foco() {
        arnes::Procesa();
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};

// The refusal rows of a tree, in order.
void Filas(const validacion::Nodo& n, std::vector<const validacion::Nodo*>& filas) {
    // A refusal goes in before its children, which gives the list the order of the tree.
    if (n.tipo == validacion::Tipo::Rechazo) filas.push_back(&n);
    for (const validacion::Nodo& h : n.hijos) Filas(h, filas);
}

}  // namespace

TEST_F(Previas, CadaNombreDeLaTablaExisteEnElFormulario) {
    VistaFormulario vista(form);
    validacion::Corrida c(vista, vista, GlobalesDelPrograma(), QString());
    // Walking the whole tree makes the view look up the names its conditions use; a name the form
    // lacks would surface as an exception.
    EXPECT_NO_THROW(validacion::Recorre(validacion::PreviasIdentificacion(), c));
    std::vector<const validacion::Nodo*> filas;
    Filas(validacion::PreviasIdentificacion(), filas);
    // Pins the size of the table: adding or removing a refusal row means changing this number too.
    EXPECT_EQ(filas.size(), 44u);
    for (const validacion::Nodo* f : filas) {
        // A row may name no control to focus, and then there is nothing to look up. Otherwise
        // Habilitado is called for the lookup, its result ignored.
        if (!f->foco.isEmpty()) {
            EXPECT_NO_THROW(vista.Habilitado(f->foco)) << f->clave;
        }
        // Tab indexes count from 0, so a strip of six tabs accepts 0 to 5.
        for (const auto& [tira, pestana] : f->pestanas)
            EXPECT_LT(pestana, form.Control<Pestanas>(tira)->count()) << f->clave;
    }
}

TEST_F(Previas, SalirDeIdentificacionConUnaRespuestaFaltanteVuelveALaPregunta) {
    // Keyboard focus is checked below, and Qt gives it to widgets of a window that is shown.
    arnes::Muestra(&form);
    const struct {
        const char* nombre;
        std::function<void(Previas&)> estado;
        QString texto;  // "" when the user may leave
        int subpestana;
        QString foco;
    } casos[] = {
        // Each case starts from the one before.
        {"todo contestado", [](Previas&) {}, "", 3, ""},
        {"teléfono corto: la sub-pestaña queda",
         [](Previas& p) { p.form.Control<CajaTexto>("txtTelefono")->setText("123"); },
         "Ingrese su número de teléfono o un número de referencia.", 3, "txtTelefono"},
        {"domicilio sin respuesta",
         [](Previas& p) {
             // The short telephone of the previous case must go, or it would still be there to be
             // refused.
             p.form.Control<CajaTexto>("txtTelefono")->setText("");
             p.form.Opciones("OptDomiciliado")->Ninguno();
         },
         "Indique la condición de domicilio.", 0, "CmdCancelar"},
        {"convenio sin número de orden",
         [](Previas& p) {
             p.elige("OptDomiciliado(1)");
             p.elige("OptConvEstab(1)");
             p.form.txtValor[224].setText("123");
         },
         "Registre correctamente el número de orden del formulario con el que comunicó el "
         "Convenio de Estabilidad.",
         2, "txtValor(224)"},
    };
    for (const auto& k : casos) {
        k.estado(*this);
        // Puts the form back on identification, sub-tab 3, and forgets the messages so far; the
        // move to tab 2 is then the one being judged.
        form.SSTab1->setTab(0);
        form.SSTab2->setTab(3);
        esc.limpia();
        form.SSTab1->setTab(2);
        if (k.texto.isEmpty()) {
            EXPECT_TRUE(esc.textos().isEmpty()) << k.nombre;
            EXPECT_EQ(form.SSTab1->Tab(), 2) << k.nombre;
            continue;
        }
        // One box: the nested click of tab 0 does not ask again.
        EXPECT_EQ(esc.textos(), QStringList{k.texto}) << k.nombre;
        EXPECT_EQ(esc.cajas()[0].titulo, form.windowTitle()) << k.nombre;
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical) << k.nombre;
        EXPECT_EQ(form.SSTab1->Tab(), 0) << k.nombre;
        // Every case starts on sub-tab 3, so 3 means it was not moved, while 0 and 2 show a jump
        // to the page of the question.
        EXPECT_EQ(form.SSTab2->Tab(), k.subpestana) << k.nombre;
        EXPECT_EQ(foco(), k.foco) << k.nombre;
    }
}

TEST_F(Previas, ElFocoDeLaPestanaPreguntaSoloBajoLaCondicionDeRenta) {
    form.Opciones("OptDomiciliado")->Ninguno();
    // Changes the tab with its signals blocked, so the click reaction stays silent and the focus
    // handler called afterwards is tested by itself.
    auto pestana2 = [this] {
        const QSignalBlocker sinClick(form.SSTab1);
        form.SSTab1->setTab(2);
    };
    pestana2();
    esc.limpia();
    form.SSTab1_GotFocus();
    EXPECT_EQ(esc.textos(), QStringList{"Indique la condición de domicilio."});
    EXPECT_EQ(form.SSTab1->Tab(), 0);
    EXPECT_NE(form.HelpContextID, 1069);  // the tab's reaction did not run

    // A rectification of the ITF alone: no question, the tab's reaction runs.
    elige("OptRectifica(1)");
    // The domicile is still unanswered here, so the silence below comes from the rectification
    // condition and not from a complete form.
    form.Control<CasillaVerificacion>("ChkITF")->setValue(1);
    // Needed again because the refusal above took the form back to tab 0.
    pestana2();
    esc.limpia();
    form.SSTab1_GotFocus();
    EXPECT_TRUE(esc.textos().isEmpty());
    // The help number serves as the trace that the tab's reaction ran.
    EXPECT_EQ(form.HelpContextID, 1069);
}
