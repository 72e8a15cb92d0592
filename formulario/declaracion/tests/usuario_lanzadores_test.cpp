// Every launcher of the form clicked as a user does, on a shown form of a new
// declaration for a demo taxpayer: the answers that enable it clicked first,
// its page opened through its tabs, and the window it opens (or the message
// it shows) checked. The real windows open; each is closed again at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/ventanas_programa.h"

using namespace declaracion;

namespace {

const QString kRucDemo = QStringLiteral("20100047218");

QString L(const char* s) { return QString::fromUtf8(s); }

// The window class a dispatcher key opens.
QString Dialogo(const char* clave) {
    const despachador::Fila* f = despachador::BuscaClave(L(clave));
    return f ? f->dialogo : L(clave);
}

class UsuarioForm : public prueba::SuiteFormulario {
public:
    static void SetUpTestSuite() {
        SuiteFormulario::SetUpTestSuite();
        suite().agregaUsuario("USUARIO", "0");
        suite().agregaContribuyente(kRucDemo, "COMERCIAL ANDINA DEL SUR S.A.", "USUARIO");
        ventanas::RegistraTodas();
    }
    void SetUp() override {
        SuiteFormulario::SetUp();
        estado::UsuarioSistema = "USUARIO";
    }
    void TearDown() override {
        u.reset();
        form.reset();
        SuiteFormulario::TearDown();
    }

    // A new declaration, shown, its taxpayer chosen by the user.
    void nueva() {
        form = std::make_unique<FrmKXI>();
        ASSERT_TRUE(form->Carga());
        form->resize(1280, 900);
        arnes::Muestra(form.get());
        u = std::make_unique<arnes::Usuario>(
            form.get(), [f = form.get()](const QString& n) { return f->ControlSiHay(n); });
        auto* cmb = form->Control<controles::ListaDesplegable>("CmbRuc");
        int i = 0;
        while (i < cmb->ListCount() && !cmb->List(i).startsWith(kRucDemo)) ++i;
        ASSERT_TRUE(u->Elige("CmbRuc", i));
        esc.limpia();
    }

    // Clicks each answer whose question is still open and reachable.
    void contesta(std::initializer_list<const char*> opciones) {
        for (const char* o : opciones) {
            const QString nombre = L(o);
            auto* familia = form->Opciones(controles::ArregloDeNombre(nombre));
            if (familia->Seleccionado() >= 0) continue;
            if (u->Impedimento(nombre).isEmpty()) u->Clic(nombre);
        }
    }
    // Every question of the identification the page gate asks for answered,
    // "No" where it is a yes-or-no question.
    void pasaIdentificacion() {
        contesta({"OptITF(0)", "OpRegRenta(1)", "OptPlan(1)", "OptRectifica(0)", "OptActEco(0)",
                  "OptDomiciliado(1)", "OptTipoCont(0)", "OptInafectacion(0)", "OptDonaciones(0)",
                  "OptConvEstab(0)", "OptContMonExt(0)", "OptDecPagMonExt(1)",
                  "OptBeneficiosTrib(0)", "OptMineria(0)", "OptReorganizacion(0)", "OptItan(0)",
                  "OptItanAnexo(0)", "OptLeyAmazonia(0)", "OptUbicAmazonia(0)"});
    }

    // What one click gave: the window opened (its object name) or the
    // messages shown.
    struct Efecto {
        QString ventana;
        QStringList mensajes;
    };
    Efecto efecto(const std::function<void()>& gesto) {
        esc.limpia();
        const arnes::Usuario::Abierta a = arnes::Usuario::Abre(gesto);
        return {a.nombre, esc.textos()};
    }

    std::unique_ptr<FrmKXI> form;
    std::unique_ptr<arnes::Usuario> u;
};

// Each section's Nuevo opens its row dialog and its Importar the importer;
// on the empty section Modificar opens nothing and Eliminar shows its
// message (the non-domiciled section says nothing). The section's "Si" is
// clicked first. The exports page is hidden at every activation of the form,
// so its buttons are out of the user's reach.
TEST_F(UsuarioForm, CadaSeccionPorSusBotones) {
    nueva();
    pasaIdentificacion();
    for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
        const QString arreglo = L(l.arreglo);
        SCOPED_TRACE(arreglo.toStdString());
        const auto boton = [&](int i) { return controles::NombreElemento(arreglo, i); };
        if (arreglo == "cmdExportaciones") {
            EXPECT_EQ(u->Impedimento(boton(0)),
                      "tab 12 \"Detalle de las exportaciones embarcadas\" of SSTab4 is hidden");
            continue;
        }
        for (const FrmKXI::MiembroSeccion& m : FrmKXI::Secciones())
            for (const FrmKXI::InterruptorSeccion& i : m.interruptores)
                if (arreglo == L(i.botones)) EXPECT_TRUE(u->Clic(L(m.familia) + "(1)"));

        Efecto e = efecto([&] { EXPECT_TRUE(u->Clic(boton(l.nuevo))); });
        EXPECT_EQ(e.ventana, Dialogo(l.clave)) << "Nuevo " << e.mensajes.join('|').toStdString();
        if (l.importa >= 0) {
            e = efecto([&] { EXPECT_TRUE(u->Clic(boton(l.importa))); });
            EXPECT_EQ(e.ventana, Dialogo(l.claveImporta))
                << "Importar " << e.mensajes.join('|').toStdString();
        }
        e = efecto([&] { EXPECT_TRUE(u->Clic(boton(l.modifica))); });
        EXPECT_EQ(e.ventana, QString()) << "Modificar";
        EXPECT_LE(e.mensajes.size(), 1) << "Modificar";
        e = efecto([&] { EXPECT_TRUE(u->Clic(boton(l.elimina))); });
        EXPECT_EQ(e.ventana, QString()) << "Eliminar";
        EXPECT_EQ(e.mensajes.size(), l.callaSinFilas ? 0 : 1)
            << "Eliminar " << e.mensajes.join('|').toStdString();
    }
}

// The sector sections, reached as the answers open them: the stability
// agreement's "Si" opens the hydrocarbon question; a hydrocarbon "No" opens
// the mining one. Each sector's "Si" makes its page of the statements one the
// user can open, its buttons visible and enabled.
TEST_F(UsuarioForm, SeccionesDeMineriaEHidrocarburos) {
    nueva();
    ASSERT_TRUE(u->Clic("OptConvEstab(1)"));
    ASSERT_TRUE(u->Escribe("txtValor(224)", "12345678"));
    pasaIdentificacion();
    struct Sector {
        const char* si;
        std::vector<const char*> cajas;
        const char* botones;
        const char* dialogo;
    };
    const Sector sectores[] = {
        {"OptHidrocarburos(1)",
         {"txtValor(275)", "txtValor(276)", "txtValor(277)"},
         "cmdHidrocarburos",
         "frmDetalleHidrocarburos"},
        {"OptMineria(1)", {"txtValor(228)", "txtValor(238)"}, "cmdMineria", "frmDetalleMineras"},
    };
    for (const Sector& s : sectores) {
        SCOPED_TRACE(s.si);
        if (QString(s.si).startsWith("OptMineria")) EXPECT_TRUE(u->Clic("OptHidrocarburos(0)"));
        ASSERT_TRUE(u->Clic(s.si));
        for (const char* c : s.cajas) EXPECT_TRUE(u->Escribe(c, "1"));
        const QString arreglo = L(s.botones);
        Efecto e = efecto([&] { EXPECT_TRUE(u->Clic(arreglo + "(0)")); });
        EXPECT_EQ(e.ventana, Dialogo(s.dialogo)) << e.mensajes.join('|').toStdString();
        // on the empty section: messages, no window
        for (int i : {1, 2}) {
            e = efecto([&] { EXPECT_TRUE(u->Clic(controles::NombreElemento(arreglo, i))); });
            EXPECT_EQ(e.ventana, QString()) << i;
            EXPECT_FALSE(e.mensajes.isEmpty()) << i;
        }
    }
    // the sector answered "No" cannot be reached any more
    EXPECT_EQ(u->Impedimento("cmdHidrocarburos(0)"), "tab 5 \"Hidrocarburos\" of SSTab3 is hidden");
    EXPECT_TRUE(u->Clic("OptMineria(0)"));
    EXPECT_EQ(u->Impedimento("cmdMineria(0)"), "tab 4 \"Minería\" of SSTab3 is hidden");
}

}  // namespace
