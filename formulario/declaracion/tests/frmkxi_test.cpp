/*
 * Builds the declaration window and compares it with its design: where strips and frames sit, the
 * starting state of controls, the grids' bindings and the numbered boxes. Most cases walk a table,
 * either written in the test or the form's own design table, and look widgets up by name, so a row
 * and its widget have to agree. The later cases show the window and drive it with keys and focus,
 * following a value between the txtValor model and its widget in cajasValor. Most use a fixture
 * whose form is new for every test; the others set up a database or the window registry first.
 */
#include "formulario/declaracion/frmkxi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QTextLayout>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "formulario/balance/frmdetallebalance.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/declaracion/frmkxi_tablas.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/detalles/adiciones/frmadicdeduc.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/frmubigeo.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"

using namespace controles;
using namespace declaracion;

namespace {

// The framework makes a new object of this type for every test, so a value typed or a flag changed
// in one test can't reach the next.
struct Formulario : ::testing::Test {
    // Declared before the form, so it is set up before the form's constructor runs and is still
    // there while the form is destroyed.
    arnes::Escenario esc;
    FrmKXI form;
};

}  // namespace

TEST_F(Formulario, TirasYPaginas) {
    struct Tira {
        Pestanas* tira;
        const char* nombre;
        int paginas;
    } tiras[] = {{form.SSTab1, "SSTab1", 7},
                 {form.SSTab2, "SSTab2", 7},
                 {form.SSTab3, "SSTab3", 6},
                 {form.SSTab4, "SSTab4", 15},
                 {form.SSTab6, "SSTab6", 2},
                 {form.SSTab7, "SSTab7", 2},
                 {form.sTabInvestigacion, "sTabInvestigacion", 2}};
    // Page numbers start at 0, so a strip of 7 has pages 0 to 6. Every page has to start visible
    // and enabled.
    for (const Tira& t : tiras) {
        // A fatal check, because the following lines dereference the pointer and would crash on
        // null.
        ASSERT_TRUE(t.tira) << t.nombre;
        // The public member and the lookup by object name have to lead to the same widget; code
        // elsewhere may use either.
        EXPECT_EQ(t.tira, arnes::Busca<Pestanas>(&form, t.nombre));
        EXPECT_EQ(t.tira->Tabs(), t.paginas) << t.nombre;
        for (int i = 0; i < t.tira->Tabs(); ++i) {
            EXPECT_TRUE(t.tira->TabVisible(i)) << t.nombre << i;
            EXPECT_TRUE(t.tira->TabEnabled(i)) << t.nombre << i;
        }
    }
    // Captions are compared character by character, so the leading blank, the doubled blanks and
    // the ampersand that marks the shortcut letter all count.
    EXPECT_EQ(form.SSTab1->TabCaption(2), " Impuest&o a  la  Renta");
    EXPECT_EQ(form.SSTab2->TabCaption(6), "Precios de Transferencia");
    EXPECT_EQ(form.SSTab3->TabCaption(3), "Balance de Comprobación");
    EXPECT_EQ(form.SSTab4->TabCaption(7), "Mermas  /  Desmedros");
    EXPECT_EQ(form.SSTab4->TabCaption(14),
              "Renta de Fuente Extranjera y Transparencia Fiscal Internacional");
    EXPECT_EQ(form.SSTab1->Tab(), 0);
    // Inner strips sit on their page of the outer strip.
    EXPECT_TRUE(form.SSTab1->Pagina(0)->isAncestorOf(form.SSTab2));
    // Nesting is what makes a box reachable: SSTab6 is on page 7 of SSTab4, which is itself on
    // page 5 of SSTab1, so a box inside it shows only when both outer strips are turned to those
    // pages.
    EXPECT_TRUE(form.SSTab1->Pagina(1)->isAncestorOf(form.SSTab3));
    EXPECT_TRUE(form.SSTab1->Pagina(5)->isAncestorOf(form.SSTab4));
    EXPECT_TRUE(form.SSTab4->Pagina(7)->isAncestorOf(form.SSTab6));
    EXPECT_TRUE(form.SSTab4->Pagina(8)->isAncestorOf(form.SSTab7));
    EXPECT_TRUE(form.SSTab4->Pagina(13)->isAncestorOf(form.sTabInvestigacion));
}

TEST_F(Formulario, MarcosEnSuPagina) {
    struct Lugar {
        const char* marco;
        Pestanas* tira;
        int pagina;
        const char* caption;
    } lugares[] = {
        {"Frame1(2)", form.SSTab1, 2, ""},
        {"Frame1(3)", form.SSTab1, 3, ""},
        {"Frame1(4)", form.SSTab1, 4, ""},
        {"Frame30", form.SSTab1, 6, "Impuesto a las Transacciones Financieras"},
        {"Frame8", form.SSTab2, 0, "Condición de domicilio"},
        {"Frame17", form.SSTab2, 0, "Rectificatoria"},
        {"FraPlan", form.SSTab2, 0, "Seleccione el Plan Contable utilizado"},
        {"fraRegRenta", form.SSTab2, 0, "Régimen de renta "},
        {"Frame14", form.SSTab2, 2, "Convenio de Estabilidad"},
        {"Frame39", form.SSTab2, 3, "Minería D.S. 014-92-EM "},
        {"Frame20", form.SSTab2, 4, "Régimen de Amazonía"},
        {"Frame41", form.SSTab2, 5, "Impuesto Temporal a los Activos Netos - ITAN"},
        {"Frame1(1)", form.SSTab3, 0, ""},
        {"Frame1(9)", form.SSTab3, 0, ""},
        {"Frame1(6)", form.SSTab3, 1, ""},
        {"Frame1(5)", form.SSTab3, 1, ""},
        {"Frame1(7)", form.SSTab3, 2, ""},
        {"Frame31", form.SSTab3, 3, ""},
        {"Frame6", form.SSTab4, 0, "Datos del contador"},
        {"Frame7", form.SSTab4, 0, "Datos del representante legal"},
        {"Frame50", form.SSTab4, 0, "Instrumentos financieros derivados"},
        {"Frame5", form.SSTab4, 11,
         "Empresa Constructora con Opciones - Art. 63 del Impuesto a la Renta"},
    };
    // Ancestry is tested rather than direct parentage, so a frame may have other containers
    // between it and its page and still pass.
    for (const Lugar& l : lugares) {
        auto* m = arnes::Busca<controles::Marco>(&form, l.marco);
        EXPECT_TRUE(l.tira->Pagina(l.pagina)->isAncestorOf(m)) << l.marco;
        EXPECT_EQ(m->Caption(), QString::fromUtf8(l.caption)) << l.marco;
    }
    // the construction method on its own page, not on the general information
    auto* metodo = form.Marco("Frame5");
    EXPECT_TRUE(metodo->isAncestorOf(form.Opciones("Optmetodo")->elemento(0)));
    EXPECT_TRUE(metodo->isAncestorOf(form.Opciones("Optmetodo")->elemento(1)));
    EXPECT_TRUE(metodo->isAncestorOf(arnes::Busca<QWidget>(&form, "lblmetodoA")));
    EXPECT_EQ(form.Frame1.size(), 9u);  // 0 to 9 but 8
    // The array member and the lookup by name have to give the same frame, not two objects for one
    // design control.
    EXPECT_EQ(form.Frame1.at(4), form.Marco("Frame1(4)"));
    // Design state: Frame8 hidden and disabled, its own flags.
    EXPECT_FALSE(form.Marco("Frame8")->Visible());
    EXPECT_FALSE(form.Marco("Frame8")->Enabled());
    // The form is not shown in this test, so Qt's isVisible would be false for this frame as well.
    // The expected true holds because Visible answers with the control's own flag.
    EXPECT_TRUE(form.Marco("Frame17")->Visible());
    // A frame inside a frame stands where its controls come: after the
    // question before it.
    QLayout* domicilio = form.Marco("Frame28")->layout();
    // The index is the item's place in this frame's layout, so a smaller one comes earlier. Both
    // widgets are expected directly in the layout, not in a nested container.
    EXPECT_LT(domicilio->indexOf(form.Label1.at(13)), domicilio->indexOf(form.Marco("Frame29")));
    QLayout* convenio = form.Marco("Frame14")->layout();
    EXPECT_LT(convenio->indexOf(form.Label1.at(4)), convenio->indexOf(form.Marco("Frame13")));
    // With the check above this pins the frame between two labels: Label1(4), then Frame13, then
    // Label1(46).
    EXPECT_LT(convenio->indexOf(form.Marco("Frame13")), convenio->indexOf(form.Label1.at(46)));
}

TEST_F(Formulario, InventarioDeControlesEnSuEstadoDeDiseno) {
    // Every control of the design tables is found by name with its type.
    for (const ControlDiseno& c : ControlesFrmKXI()) {
        const QString arreglo = QString::fromLatin1(c.nombre);
        // An index of 0 or more means an element of a control array, whose name carries the index,
        // as in OptRectifica(0). A negative index means a control that stands alone under its
        // plain name. Zero is therefore a real element and not a missing index.
        const QString nombre = c.indice >= 0 ? NombreElemento(arreglo, c.indice) : arreglo;
        // Data controls have their own lookup and no enabled or visible state to compare, so they
        // leave the loop here. On a form that has loaded nothing their record source is still
        // empty.
        if (c.tipo == TipoControl::Datos) {
            ASSERT_TRUE(form.Datos(nombre)) << nombre.toStdString();
            EXPECT_TRUE(form.Datos(nombre)->RecordSource().isEmpty());
            continue;
        }
        QWidget* w = form.Control(nombre);
        ASSERT_TRUE(w) << nombre.toStdString();
        // The state is a set of bits, so a control can be disabled, hidden, both or neither. The
        // control's own flags are read because Qt's effective ones also depend on the parents:
        // everything inside a disabled frame would read as disabled whatever its row says.
        EXPECT_EQ(HabilitadoPropio(w), !(c.estado & Deshabilitado)) << nombre.toStdString();
        EXPECT_EQ(VisiblePropio(w), !(c.estado & Oculto)) << nombre.toStdString();
    }
    struct Esperado {
        const char* nombre;
        const char* caption;
        bool habilitado;
        bool encendido;
    } opciones[] = {
        {"OptRectifica(0)", "No", true, true},
        {"OptRectifica(1)", "Si", true, false},
        {"OpRegRenta(1)", "Régimen General", true, false},
        {"OpRegRenta(2)", "Régimen MYPE", true, false},
        {"OptPlan(1)",
         "Plan Contable General Revisado, Plan Contable, Manual de Contabilidad o facultado por "
         "ley",
         true, false},
        {"OptPlan(2)", "Plan Contable General Empresarial  (PCGE)", true, true},
        {"OptDomiciliado(0)", "No Domiciliado", false, false},
        {"OptDomiciliado(1)", "Domiciliado", false, true},
        {"OptTipoCont(0)", "No", true, true},
        {"OptConvEstab(0)", "No", true, true},
        {"OptInafectacion(0)", "No", true, true},
        {"OptBeneficiosTrib(1)", "Si", true, false},
        {"OptMineria(1)", "Si", false, false},
        {"OptHidrocarburos(0)", "No", false, false},
        {"OptDecPagMonExt(1)", "Moneda Nacional", false, false},
        {"OptZona(1)", "Zona 2", true, false},
        {"OptArrastre2005(0)", "A", true, false},
        {"optAutos(1)", "Si", true, false},
    };
    // The starting value is checked per button because not every group starts with an answer:
    // OptRectifica(0) is on, while OpRegRenta(1) and OpRegRenta(2) are both off until something
    // chooses.
    for (const Esperado& e : opciones) {
        auto* b = arnes::Busca<BotonOpcion>(&form, e.nombre);
        EXPECT_EQ(b->Caption(), QString::fromUtf8(e.caption)) << e.nombre;
        EXPECT_EQ(b->Enabled(), e.habilitado) << e.nombre;
        EXPECT_EQ(b->Value(), e.encendido) << e.nombre;
    }
    // Groups are keyed by the design's index and need not start at 0. The first key here is 1, so
    // code that walks a group should go through its elements instead of counting from 0.
    EXPECT_EQ(form.Opciones("OpRegRenta")->elementos().begin()->first, 1);
    EXPECT_EQ(form.Opciones("OptDecPagMonExt")->elementos().begin()->first, 1);
    // The answer is the index of the button that is on, not its position in the group: OptPlan(2)
    // is on, so the result is 2.
    EXPECT_EQ(form.Opciones("OptPlan")->Seleccionado(), 2);
    EXPECT_FALSE(arnes::Busca<CasillaVerificacion>(&form, "ChkRenta")->Enabled());
    EXPECT_EQ(arnes::Busca<CasillaVerificacion>(&form, "ChkRenta")->Caption(),
              "Renta 3ra. categoría");
    EXPECT_FALSE(arnes::Busca<ListaDesplegable>(&form, "cboBeneficiosTrib")->Enabled());
    EXPECT_EQ(arnes::Busca<ListaDesplegable>(&form, "cboBeneficiosTrib")->BackColor(),
              vbButtonFace);
    // An index of -1 means that no entry is chosen, which differs from 0, the first entry.
    EXPECT_EQ(arnes::Busca<ListaDesplegable>(&form, "cboContador")->ListIndex(), -1);
    EXPECT_FALSE(arnes::Busca<Etiqueta>(&form, "lblocul")->Visible());
    for (const char* oculta :
         {"TxtTotalSaldo", "txtSaldoFavorContrib", "txtTotalSaldoItanNoAplicado"})
        EXPECT_FALSE(arnes::Busca<CajaTexto>(&form, oculta)->Visible()) << oculta;
    arnes::Busca<FechaMascara>(&form, "mkeFechaReorganiza");
    struct Largo {
        const char* caja;
        int largo;
    } largos[] = {{"TxtRazon", 40},        {"txtNumRUC", 11},         {"txtmail", 45},
                  {"TxtNumOrdenE(0)", 10}, {"TxtNumOrdenE(1)", 2},    {"TxtUbigeo", 8},
                  {"TxtOfReg", 15},        {"TxtActFijAmazonia", 12}, {"TxtNombreN", 15},
                  {"txtcorreo(1)", 80},    {"txtTelCon(0)", 10},      {"txtTelCon(1)", 9},
                  {"txtApellidoRL", 15},   {"txtNombreRL", 15}};
    // Limits belong to the element and not to its array: TxtNumOrdenE(0) takes 10 characters and
    // TxtNumOrdenE(1) takes 2, and the two txtTelCon boxes take 10 and 9.
    for (const Largo& l : largos)
        EXPECT_EQ(arnes::Busca<CajaTexto>(&form, l.caja)->MaxLength(), l.largo) << l.caja;
    EXPECT_FALSE(arnes::Busca<CajaTexto>(&form, "TxtUbigeo")->Enabled());
    EXPECT_EQ(form.Label1.at(11)->text(),
              QString::fromUtf8("¿La presente declaración rectifica o sustituye a otra?"));
    // Sections: launcher buttons, grids over data controls.
    EXPECT_EQ(form.Botones("cmdDistribucion")->elementos().size(), 3u);
    EXPECT_EQ(arnes::Busca<BotonComando>(&form, "cmdgastopresent(0)")->text(), "&Importar");
    arnes::Busca<GrillaDatos>(&form, "grdDesuso");
    // The grid exists but starts hidden, and its data control is there all the same, so lookups by
    // name work before anything is shown.
    EXPECT_FALSE(arnes::Busca<GrillaDatos>(&form, "grdDistribucion")->Visible());
    EXPECT_TRUE(form.Datos("dtaDistribucionUtilidades"));
    EXPECT_TRUE(form.Datos("dtaPerdidaTributaria"));
    // The help line and the buttons.
    EXPECT_TRUE(form.TxtAyuda->Locked());
    EXPECT_EQ(form.TxtAyuda1->BackColor(), vbButtonFace);
    // The text keeps its ampersand, which Qt turns into the Alt shortcut: G, V and S for these
    // three.
    EXPECT_EQ(form.CmdGrabar->text(), "&Grabar");
    EXPECT_EQ(form.CmdValidar->text(), "&Validar");
    EXPECT_EQ(form.CmdCancelar->text(), "&Salir");
}

// A name the form lacks fails loudly with the collection error naming it,
// whichever lookup asks; the optional lookups answer null, and a control of
// another class is null without an error.
TEST_F(Formulario, UnNombreQueFaltaFallaNombrandolo) {
    // Each entry pairs the name expected at the end of the error text with the call that asks for
    // it. One entry per lookup keeps their messages identical in form.
    const std::vector<std::pair<QString, std::function<void()>>> pedidos = {
        {"OptNoExiste(1)", [&] { form.Control("OptNoExiste(1)"); }},
        {"FraNoExiste", [&] { form.Marco("FraNoExiste"); }},
        {"OptNoExiste", [&] { form.Opciones("OptNoExiste"); }},
        {"dtaNoExiste", [&] { form.Datos("dtaNoExiste"); }},
        {"cmdNoExiste", [&] { form.Botones("cmdNoExiste"); }},
    };
    for (const auto& [nombre, pide] : pedidos) {
        try {
            pide();
            // Reached only when the call returned without throwing. It records a failure without
            // stopping, so the remaining lookups are still tried.
            ADD_FAILURE() << "sin error: " << nombre.toStdString();
        } catch (const datos::ErrorBase& e) {
            EXPECT_EQ(e.numero(), datos::ErrCampoNoExiste);
            // The text ends in the form's name, a point and the name asked for, for example
            // FrmKXI.FraNoExiste, so a mistyped name can be read straight from the message.
            EXPECT_EQ(
                e.descripcion(),
                QString::fromUtf8("Elemento no encontrado en esta colección: FrmKXI.") + nombre);
        }
    }
    EXPECT_EQ(form.ControlSiHay("OptNoExiste(1)"), nullptr);
    EXPECT_EQ(form.OpcionesSiHay("OptNoExiste"), nullptr);
    EXPECT_EQ(form.DatosSiHay("dtaNoExiste"), nullptr);
    EXPECT_EQ(form.BotonesSiHay("cmdNoExiste"), nullptr);
    EXPECT_NE(form.ControlSiHay("ChkRenta"), nullptr);
    // ChkRenta exists, as the line above shows, but is not a grid. A caller of the typed lookup
    // therefore has to handle null even for a name it knows to be present.
    EXPECT_EQ(form.Control<GrillaDatos>("ChkRenta"), nullptr);
    // Both lookups hand out the same group object, so a change made through one is seen through
    // the other.
    EXPECT_EQ(form.OpcionesSiHay("OptPlan"), form.Opciones("OptPlan"));
}

TEST_F(Formulario, GrillasSobreSusControlesDeDatos) {
    // each built as it is asked for by name
    auto grilla_ = [&](const char* nombre) {
        return form.Control<GrillaDatos>(QString::fromLatin1(nombre));
    };
    // The grid has just been built by the lookup when its data control is checked, so the empty
    // record source also shows that building a grid doesn't start a query.
    for (const GrillaDiseno& g : GrillasFrmKXI()) {
        auto* grilla = grilla_(g.grilla);
        ASSERT_NE(grilla, nullptr) << g.grilla;
        EXPECT_EQ(grilla->DataSource(), form.Datos(g.datos)) << g.grilla;
        EXPECT_EQ(grilla->Columnas(), int(g.columnas.size())) << g.grilla;
        EXPECT_TRUE(form.Datos(g.datos)->RecordSource().isEmpty()) << g.datos;
    }
    auto* vehiculos = grilla_("grdVehiculos");
    EXPECT_EQ(vehiculos->Columna(2).Caption(), "Placa");
    // A column can translate the stored code into the text the user reads: A3 in the data shows as
    // the engine size range. Columns count from 0, so this is the second one.
    EXPECT_EQ(vehiculos->Columna(1).TextoMostrado("A3"), "De 1,501 a 2,000 cc.");
    // The code may come as a number as well as text; here 2 is passed as an integer.
    EXPECT_EQ(vehiculos->Columna(7).TextoMostrado(2), "ADMINISTRACION");
    auto* alquileres = grilla_("grdAlquileres");
    EXPECT_EQ(alquileres->Columnas(), 23);
    EXPECT_EQ(alquileres->Columna(22).DataField(), "sTip");
    // Code 2 is translated to a single blank, so the cell looks empty instead of showing the raw
    // code. This is the last of the 23 columns, index 22.
    EXPECT_EQ(alquileres->Columna(22).TextoMostrado("2"), " ");
    auto* directo = grilla_("grdDirecto");
    auto* indirecto = grilla_("grdIndirecto");
    EXPECT_EQ(directo->Columnas(), 11);
    EXPECT_EQ(indirecto->Columnas(), 15);
    EXPECT_EQ(directo->Columna(10).Caption(), "Tipo de Proyecto");
    EXPECT_EQ(indirecto->Columna(6).DataField(), "des_proyecto");
    EXPECT_EQ(indirecto->Columna(14).TextoMostrado("2"), "A TRAVES DE CDI");
    auto* perdidas = grilla_("grdPerdidasExtraord");
    EXPECT_EQ(perdidas->Columna(7).DataField(), "ind_hech_inut");
    EXPECT_EQ(perdidas->Columna(7).TextoMostrado("1"), "SI");
    // The data control's name can't be derived from the grid's: grdGastos reads dtaNoDomiciliados,
    // while grdDesuso reads dtaDesuso. The pairing has to come from the design table.
    EXPECT_EQ(grilla_("grdGastos")->DataSource(), form.Datos("dtaNoDomiciliados"));
    EXPECT_EQ(grilla_("grdDesuso")->DataSource(), form.Datos("dtaDesuso"));
}

TEST_F(Formulario, CasillasConSuEtiquetaYSuAspecto) {
    int conWidget = 0;
    for (const FilaCasilla& f : TablaCasillas()) {
        CajaTexto* c = form.cajasValor.elemento(f.numero);
        // A row that names no strip has no place on screen. Its entry among the widgets has to be
        // null, so code that walks the box numbers must check before using the widget.
        if (!*f.tira) {
            EXPECT_FALSE(c) << f.numero;
            continue;
        }
        ++conWidget;
        ASSERT_TRUE(c) << f.numero;
        EXPECT_EQ(c->objectName(), NombreElemento("txtValor", f.numero));
        // Enabled comes from its own column, while locked and the background colour both follow
        // from the row's aspect. A box can thus be locked against typing and still be enabled.
        EXPECT_EQ(c->Enabled(), !f.deshabilitada) << f.numero;
        EXPECT_EQ(c->Locked(), BloqueadaDe(f.aspecto)) << f.numero;
        EXPECT_EQ(c->BackColor(), ColorDe(f.aspecto)) << f.numero;
        EXPECT_EQ(c->MaxLength(), f.largo) << f.numero;
        // The frame is optional in the table; a row without one skips the ancestry check.
        if (*f.marco) {
            EXPECT_TRUE(form.Marco(f.marco)->isAncestorOf(c)) << f.numero;
        }
        auto* numero =
            arnes::Busca<Etiqueta>(&form, QStringLiteral("lblNumCasilla(%1)").arg(f.numero));
        EXPECT_EQ(numero->text(), QString::number(f.numero));
    }
    // That is 208 boxes with a widget. The count keeps the loop honest: if rows lost their strip
    // by mistake, they would be skipped above without any failure.
    EXPECT_EQ(conWidget, 221 - 13);
    EXPECT_EQ(arnes::Busca<Etiqueta>(&form, "lblCasilla(461)")->text(),
              "Ventas Netas o ingresos por servicios");
    // The mask removes the vertical bits, which would otherwise make the comparison fail. Box 207
    // is left-aligned and box 300 right-aligned.
    EXPECT_EQ(form.cajasValor[207]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(form.cajasValor[300]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(Formulario, TecleoYModeloEnAmbosSentidos) {
    QStringList cambios;
    // Logs the model's text as the reaction sees it, so an entry also proves that the model was
    // updated before the reaction ran.
    form.casillas.Change = [&](int n) {
        cambios << QStringLiteral("%1=%2").arg(n).arg(form.txtValor[n].Text());
    };
    arnes::Muestra(&form);
    form.EnfocaCasilla(300);
    arnes::Procesa();
    CajaTexto* c = form.cajasValor[300];
    arnes::Escribe(c, "75");
    EXPECT_EQ(form.txtValor[300].Text(), "75");
    // One reaction per key, with the text so far. The list also shows that opening the form and
    // moving the focus logged nothing.
    EXPECT_EQ(cambios, (QStringList{"300=7", "300=75"}));

    // A model write shows on the widget and runs the reaction once.
    cambios.clear();
    form.txtValor[302].setText("1,500");
    EXPECT_EQ(form.cajasValor[302]->Text(), "1,500");
    EXPECT_EQ(cambios, QStringList{"302=1,500"});
    form.txtValor[302].setEnabled(false);
    form.txtValor[302].setBackColor(vbButtonFace);
    EXPECT_FALSE(form.cajasValor[302]->Enabled());
    EXPECT_EQ(form.cajasValor[302]->BackColor(), vbButtonFace);
    // Still the single entry from the text: changing the enabled flag or the colour reaches the
    // widget without running the reaction.
    EXPECT_EQ(cambios, QStringList{"302=1,500"});
}

// A point typed into an amount box is dropped, as the filter says, and the
// help line's words show beside the box.
TEST_F(Formulario, UnPuntoEnUnaCasillaDeMontoSeExplica) {
    arnes::Muestra(&form);
    form.EnfocaCasilla(300);
    arnes::Procesa();
    arnes::Escribe(form.cajasValor[300], "12.50");
    arnes::Procesa();
    // Only the point is refused and the digits around it are kept, so 12.50 becomes 1250, neither
    // 12 nor 13. That jump in size is why the notice has to appear.
    EXPECT_EQ(form.txtValor[300].Text(), "1250");
    auto* aviso = qobject_cast<QLabel*>(controles::AvisoSinCentimosVisible());
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(), "Anotar los importes en soles sin considerar céntimos.");
}

// Texts the toolkit cut or clipped where the design shows them whole: each
// case's widget has the room its text takes in the window's font.
struct TextosQueCaben : ::testing::Test, prueba::SuiteMotor, prueba::Forma {};

TEST_F(TextosQueCaben, LosTextosCabenEnSusControles) {
    estado::PlanContable = "2";
    fila("TMPFKZABALANCE", {{"codigo", "101"}, {"descrip", "Caja"}});
    balance::frmDetalleBalance editor;
    frmUbigeo ubigeo;
    arnes::Muestra(&editor);
    arnes::Muestra(&ubigeo);
    auto* niif = arnes::Busca<Etiqueta>(&editor, "Label1(15)");
    const QString cuenta = "Valores y bienes entregados en garantía";
    GrillaDatos* grilla = form.Control<GrillaDatos>("grdBalanceAPP");
    // Measurements are taken when the case is made and kept as plain numbers, so a caption, a grid
    // column and a list can go through the same two comparisons.
    struct Caso {
        const char* nombre;
        QString texto;
        int ancho;  // pixels the text has
        int alto;
        QFontMetrics fm;
    };
    const Caso casos[] = {
        {"trial-balance editor's NIIF caption", niif->text(), niif->width(), niif->height(),
         niif->fontMetrics()},
        {"trial-balance grid's account name", cuenta,
         TwipsAPixeles(grilla->Columna("descrip")->Width()), grilla->fontMetrics().height(),
         grilla->fontMetrics()},
    };
    std::vector<Caso> todos(std::begin(casos), std::end(casos));
    // A list's text room is reckoned from its size hint: the width beyond the hint, plus the
    // icon's width and 4 pixels. With a width of 300, a hint of 60 and an icon of 16 that gives
    // 300 - 60 + 16 + 4 = 260.
    for (ListaDesplegable* l : ubigeo.findChildren<ListaDesplegable*>())
        todos.push_back({"location picker's list", "150132 SAN JUAN DE LURIGANCHO",
                         l->width() - l->sizeHint().width() + l->iconSize().width() + 4,
                         l->height(), l->fontMetrics()});
    // Two fixed cases and three lists. Without this check, a picker whose lists were not found
    // would pass with nothing measured.
    ASSERT_EQ(todos.size(), 5u);
    for (const Caso& c : todos) {
        EXPECT_GE(c.ancho, c.fm.horizontalAdvance(c.texto)) << c.nombre;
        EXPECT_GE(c.alto, c.fm.height()) << c.nombre;
    }

    // The 105 line dialog's heading over its two check boxes: the designed
    // text, broken by its own blanks into "ELEGIR" over the two kinds, both
    // lines whole; at the window's opening size and widened by its user.
    detalles::frmAdicDeduc linea;
    // The request is delivered before the dialog is shown, so the measurements below are of a
    // dialog that already has its line and title.
    despachador::Entrega(linea,
                         despachador::Convierte(*despachador::BuscaClave("frmAdicDeduc"),
                                                {.Ruc = "20100000001",
                                                 .Clave = "frmAdicDeduc",
                                                 .Casilla = "752",
                                                 .Parametros = {"105", "Otras deducciones"}}));
    arnes::Muestra(&linea);
    auto* elegir = arnes::Busca<Etiqueta>(&linea, "Label1(3)");
    EXPECT_EQ(elegir->text(), "                ELEGIR                Temporal / Permanente");
    // Positions are mapped to the dialog's coordinates, because widgets with different parents
    // can't be compared by their own geometry.
    const auto enVentana = [&](QWidget* w) { return QRect(w->mapTo(&linea, QPoint()), w->size()); };
    // Both widths are worked out before the first resize: an opening width of 800 gives 800 and
    // then 1200.
    for (int ancho : {linea.width(), linea.width() * 3 / 2}) {
        SCOPED_TRACE(ancho);
        linea.resize(ancho, linea.height());
        // The layout reacts to the resize through events, so they are processed before anything is
        // measured.
        arnes::Procesa();
        const int lugar = elegir->contentsRect().width();
        // Repeats the word wrap outside the label, with its font and inner width, because the
        // label doesn't expose where its lines break.
        QTextLayout capa(elegir->text(), elegir->font());
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WordWrap);
        capa.setTextOption(opcion);
        QStringList lineas;
        capa.beginLayout();
        for (QTextLine l = capa.createLine(); l.isValid(); l = capa.createLine()) {
            // The width has to be set first; the line's start, length and natural width depend on
            // it. Creating lines ends with an invalid one when the text runs out.
            l.setLineWidth(lugar);
            lineas << elegir->text().mid(l.textStart(), l.textLength()).trimmed();
            // Word wrap doesn't split a word that is too long, so such a line would be wider than
            // the label and be cut. This comparison catches that.
            EXPECT_LE(l.naturalTextWidth(), lugar) << lineas.back().toStdString();
        }
        capa.endLayout();
        EXPECT_EQ(lineas, (QStringList{"ELEGIR", "Temporal / Permanente"}));
        EXPECT_GE(elegir->contentsRect().height(), 2 * elegir->fontMetrics().lineSpacing());
        // The smallest rectangle around both check boxes, used as the one area the heading has to
        // sit above and be centred on.
        const QRect cajas = enVentana(arnes::Busca<QWidget>(&linea, "ChkElegir(0)"))
                                .united(enVentana(arnes::Busca<QWidget>(&linea, "ChkElegir(1)")));
        const QRect rotulo = enVentana(elegir);
        // A QRect's bottom is its last row of pixels: a heading at 10 with a height of 30 ends at
        // 39, just above boxes that start at 40.
        EXPECT_LE(rotulo.bottom(), cajas.top()) << "above the boxes";
        EXPECT_LE(std::abs(rotulo.center().x() - cajas.center().x()), 2) << "centred over both";
        EXPECT_LE(rotulo.width(), cajas.width() + 4) << "not across another column";
    }
}

TEST_F(Formulario, FocoFormateaLaCasilla) {
    arnes::Muestra(&form);
    form.txtValor[300].setText("1,234");
    form.EnfocaCasilla(300);
    arnes::Procesa();
    // With the focus the box shows bare digits for editing, although the model was given the text
    // with its comma.
    EXPECT_EQ(form.cajasValor[300]->Text(), "1234");
    EXPECT_EQ(form.cajasValor[300]->MaxLength(), 12);
    arnes::Enfoca(form.cajasValor[302]);
    EXPECT_EQ(form.cajasValor[300]->Text(), "1,234");
    // The limit changes with the format. Twelve digits are enough while typing, but once grouped
    // they need three commas, 15 characters, which a limit of 12 would cut.
    EXPECT_EQ(form.cajasValor[300]->MaxLength(), 17);
}

TEST_F(Formulario, PegarNoEntraYElPortapapelesQueda) {
    arnes::Muestra(&form);
    form.EnfocaCasilla(300);
    arnes::Procesa();
    // Plain digits, which the box would accept if typed, so an empty result shows that pasting
    // itself is refused. Both paste shortcuts are tried.
    QApplication::clipboard()->setText("999");
    arnes::Tecla(form.cajasValor[300], Qt::Key_Insert, Qt::ShiftModifier);
    arnes::Tecla(form.cajasValor[300], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtValor[300].Text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "999");
}

TEST(FormularioConBase, EnfocaCasillaMuestraSusPaginas) {
    // The identification answers' reactions read the database, and the load
    // that showing the form runs leaves the bank list reading it.
    prueba::SuiteMotor suite;
    struct SinBancos {
        // Done in a destructor so that the query is dropped however the test ends; it is set
        // outside the form and would otherwise outlast this database.
        ~SinBancos() { FormaDePagoQVR::EstableceConsultaBancos({}); }
    } sinBancos;
    arnes::Escenario esc;
    FrmKXI form;
    prueba::PasaIdentificacion(form);
    arnes::Muestra(&form);
    form.EnfocaCasilla(461);
    arnes::Procesa();
    // Box 461 sits two levels deep, so both strips have to turn: the outer one to page 1, which
    // holds SSTab3, and that one to page 2.
    EXPECT_EQ(form.SSTab1->Tab(), 1);
    EXPECT_EQ(form.SSTab3->Tab(), 2);
    EXPECT_EQ(arnes::ConFoco(&form), form.cajasValor[461]);
    form.EnfocaCasilla(226);
    arnes::Procesa();
    EXPECT_EQ(form.SSTab1->Tab(), 5);
    EXPECT_EQ(form.SSTab4->Tab(), 0);
    form.EnfocaCasilla(113);  // disabled: the page shows, the box takes no focus
    arnes::Procesa();
    EXPECT_EQ(form.SSTab1->Tab(), 2);
}

TEST(RegistroFrmKXI, LaTablaDeVentanasCreaElFormulario) {
    arnes::Escenario esc;
    // The creation by name below looks in this table, so registering has to come first.
    ventanas::RegistraTodas();
    std::unique_ptr<ventanas::Ventana> v(ventanas::Crea("FrmKXI"));
    // The factory returns the base type. The cast gives null for any other class, and the window
    // stays owned by the smart pointer.
    auto* form = qobject_cast<FrmKXI*>(v.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "FrmKXI");
    // The form made through the table starts with the same default answer as one constructed
    // directly.
    EXPECT_EQ(form->Opciones("OptRectifica")->Seleccionado(), 0);
}
