// The international income register, offscreen, on an installed suite with
// dbinstall's reference rows (income types, countries, treaty answers). des_renta is
// never written by the dialog, so it stays NULL.
#include <gtest/gtest.h>

#include <functional>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/operaciones/frmrentainternacional.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_programa.h"

using controles::CajaTexto;
using controles::ListaDesplegable;
using detalles::frmRentaInternacional;

namespace {

// Serves as the declarant in Prepara and as doc_id_d in Inserta; the two must agree for a seeded
// row to belong to the declaration the dialog opens.
const QString kRuc = "20100070970";
using texto::u;
const QString kSalir = u("¿El formulario ha sido modificado, desea guardar los cambios?");

// Finds a list position by code, comparing the trimmed first three characters of each entry.
// Two-letter codes work too: an entry starting "AF" plus padding gives "AF " and trims to "AF". A
// code that is absent gives -1, the same value the rule cases use for no selection.
int Item(ListaDesplegable* l, const QString& codigo) {
    for (int i = 0; i < l->ListCount(); ++i)
        if (texto::Trim(texto::Left(l->List(i), 3)) == codigo) return i;
    return -1;
}

class Internacional : public detalles::prueba::RegistroPrueba {
protected:
    // Filas() is compared with the whole table, so a row left by another test would break the
    // expectations.
    QStringList aVaciar() const override { return {"TMPFKZIIDERTA"}; }
    // Must run before the dialog is shown or Carga() is called, since loading depends on these
    // values. Accion is 1 where a test adds a row and 2 where it opens a stored one.
    static void Prepara(frmRentaInternacional& v, short accion, const QString& correl) {
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = accion;
        v.CorrelRenta = correl;
    }
    // The index is the control's own number, not a position: 864 is the income type, 450 the
    // country and 865 the treaty answer. T uses the same numbers for the text beside each list,
    // plus 0 for the amount.
    static ListaDesplegable* L(frmRentaInternacional& v, int i) { return v.cboInternacional.at(i); }
    static CajaTexto* T(frmRentaInternacional& v, int i) { return (*v.txtDes)[i]; }
    static void Elige(frmRentaInternacional& v, int i, const QString& codigo) {
        arnes::Elige(L(v, i), Item(L(v, i), codigo));
    }
    // Gives one string per row, nine columns joined by bars and ordered by correlative, so that
    // Filas()[0] is the lowest one.
    QStringList Filas() {
        QStringList l;
        for (const auto& r : db().abre("SELECT semana, correl_rta, cod_renta, des_renta, cod_pais, "
                                       "des_pais, ind_convenio, mto_renta, cnumero "
                                       "FROM TMPFKZIIDERTA ORDER BY correl_rta")) {
            QStringList c;
            // NULL is spelled out because an empty string would look the same once joined; the
            // tests tell a row added by the dialog (NULL des_renta) from a seeded one (empty) by
            // this.
            for (int i = 0; i < 9; ++i) c << (r.valor(i).isNull() ? "NULL" : r.texto(i));
            l << c.join("|");
        }
        return l;
    }
    // Seeds a stored row with des_renta empty instead of NULL and the treaty answer as the single
    // digit "2", the form the dialog saves, not the list's "002".
    void Inserta(int correl, const QString& pais, const QString& desPais = {}) {
        pruebas::InsertaFila(db(), "TMPFKZIIDERTA",
                             {{"doc_id_d", kRuc},
                              {"semana", 0},
                              {"correl_rta", correl},
                              {"cod_renta", "002"},
                              {"des_renta", ""},
                              {"cod_pais", pais},
                              {"des_pais", desPais},
                              {"ind_convenio", "2"},
                              {"mto_renta", "1500"},
                              {"cnumero", "000000"}});
    }
    // Holds the message boxes raised during the test and the answers prepared for them. Call
    // limpia() before a step whose messages are checked alone.
    arnes::Escenario esc;
};

TEST_F(Internacional, ElUsuarioAgregaUnaRentaYElDialogoCierra) {
    frmRentaInternacional v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Renta Internacional");
    EXPECT_EQ(v.HelpContextID, 0);
    EXPECT_EQ(v.BotonAceptar()->Caption(), "&Aceptar");
    EXPECT_TRUE(v.Cargado);
    const int paises = L(v, 450)->ListCount();
    // Code 999 closes the list and P1 stands fifth from the end, so these checks fix the tail's
    // order as well as the padding. The name field is 55 wide for 999 and 59 for P1, which puts
    // the final "1" in different columns.
    EXPECT_EQ(texto::Left(L(v, 450)->List(paises - 1), 3), "999");
    EXPECT_EQ(L(v, 450)->List(paises - 1),
              QString("999").leftJustified(17) + QString("OTROS").leftJustified(55) + "1");
    EXPECT_EQ(L(v, 450)->List(paises - 5),
              QString("P1").leftJustified(17) + QString("ALDERNEY").leftJustified(59) + "1");
    EXPECT_EQ(L(v, 450)->List(0).left(17), QString("AF").leftJustified(17)) << "by name";

    Elige(v, 864, "002");
    // The expected description stops in the middle of a word, after 34 characters.
    EXPECT_EQ(T(v, 864)->Text(), "Rentas Provenientes de Bienes (arr");
    Elige(v, 450, "ZA");
    EXPECT_EQ(T(v, 450)->Text(), "SOUTH AFRICA");
    EXPECT_FALSE(T(v, 450)->isEnabled());
    Elige(v, 865, "001");
    EXPECT_EQ(T(v, 865)->Text(), "SI");
    // Twelve digits is the limit while typing. Leaving the box adds the separators, three commas
    // for twelve digits, which is why MaxLength has grown to 15 by then.
    arnes::Escribe(T(v, 0), "1234567890123");
    EXPECT_EQ(T(v, 0)->Text(), "123456789012") << "a 13th digit is dropped";
    arnes::Enfoca(L(v, 864));
    EXPECT_EQ(T(v, 0)->Text(), "123,456,789,012");
    EXPECT_EQ(T(v, 0)->MaxLength(), 15);
    arnes::Clic(v.BotonAceptar());
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_FALSE(v.isVisible()) << "an add closes";
    // The amount is stored without commas, the list's "001" as "1", and des_pais stays empty
    // because ZA is a listed country.
    EXPECT_EQ(Filas(), QStringList{"0|1|002|NULL|ZA||1|123456789012|000000"});
}

TEST_F(Internacional, OtroPaisSeEscribeYSeGuardaRecortado) {
    frmRentaInternacional v;
    Prepara(v, 1, "3");
    arnes::Muestra(&v);
    Elige(v, 864, "007");
    Elige(v, 450, "999");
    // Choosing 999 raises a notice and opens the country name for typing; listed countries fill
    // that name themselves and leave the box disabled.
    EXPECT_EQ(esc.textos(),
              QStringList{u("Verifique en la lista de  países el nombre del País a declarar")});
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbInformation);
    EXPECT_TRUE(T(v, 450)->isEnabled());
    EXPECT_FALSE(T(v, 450)->Locked());
    EXPECT_EQ(T(v, 450)->BackColor(), controles::vbWhite);
    // Typing turns to capitals at once but the leading space stays in the box; trimming is seen
    // only in the saved row, where " narnia " becomes NARNIA.
    arnes::Escribe(T(v, 450), " narnia del sur");
    EXPECT_EQ(T(v, 450)->Text(), " NARNIA DEL SUR");
    // Another country locks it again with the list's name.
    Elige(v, 450, "AF");
    EXPECT_FALSE(T(v, 450)->isEnabled());
    EXPECT_EQ(T(v, 450)->Text(), "AFGHANISTAN");
    Elige(v, 450, "999");
    arnes::Escribe(T(v, 450), " narnia ");
    Elige(v, 865, "002");
    arnes::Escribe(T(v, 0), "1500");
    // Drops the notices from choosing 999 twice, so the check after Aceptar sees only what saving
    // raises.
    esc.limpia();
    arnes::Clic(v.BotonAceptar());
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Filas(), QStringList{"0|3|007|NULL|999|NARNIA|2|1500|000000"});
}

TEST_F(Internacional, ModificarCargaSinMensajeYSalirPreguntaSoloTrasUnCambio) {
    // The two rows cover both ways of naming a country: 999 takes its text from des_pais, while ZA
    // has an empty des_pais and must get its name from the list.
    Inserta(2, "999", "ATLANTIDA");
    Inserta(4, "ZA");
    {
        frmRentaInternacional v;
        Prepara(v, 2, "2");
        arnes::Muestra(&v);
        EXPECT_TRUE(esc.textos().isEmpty()) << "no 999 message while loading";
        EXPECT_EQ(T(v, 450)->Text(), "ATLANTIDA");
        EXPECT_TRUE(T(v, 450)->isEnabled());
        EXPECT_EQ(T(v, 865)->Text(), "NO") << "\"2\" selects 002";
        // A loaded amount appears as stored, with no thousands separator.
        EXPECT_EQ(T(v, 0)->Text(), "1500");
        EXPECT_FALSE(v.Modificado) << "the load is no change";
        arnes::Escribe(T(v, 0), "9");
        // The answer has to be queued before the click, because the question is raised and
        // answered while the click is being handled.
        esc.responde(mensajes::vbNo);
        arnes::Clic(v.BotonSalir());
        EXPECT_EQ(esc.textos(), QStringList{kSalir}) << "a typed key";
        EXPECT_FALSE(v.isVisible());
    }
    EXPECT_EQ(Filas()[0], "0|2|002||999|ATLANTIDA|2|1500|000000") << "nothing saved";
    {
        frmRentaInternacional v;
        Prepara(v, 2, "4");
        arnes::Muestra(&v);
        EXPECT_EQ(T(v, 450)->Text(), "SOUTH AFRICA");
        EXPECT_FALSE(T(v, 450)->isEnabled());
        Elige(v, 865, "001");
        arnes::Clic(v.BotonAceptar());
        EXPECT_FALSE(v.isVisible());
    }
    // Only the treaty answer changed, from 2 to 1. The still empty des_renta shows that the row
    // was updated in place: a fresh insert would have left NULL there.
    EXPECT_EQ(Filas()[1], "0|4|002||ZA||1|1500|000000");
}

TEST_F(Internacional, SalirAlAgregarPreguntaSoloTrasUnCambio) {
    {
        frmRentaInternacional v;
        Prepara(v, 1, "1");
        arnes::Muestra(&v);
        arnes::Clic(v.BotonSalir());
        EXPECT_TRUE(esc.textos().isEmpty()) << "nothing chosen or typed";
        EXPECT_FALSE(v.isVisible());
    }
    frmRentaInternacional v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    // A single selection is enough to count as a change. Answering Yes then runs the save, which
    // stops at the missing income type, so the window stays open; answering No closes it without a
    // row.
    Elige(v, 865, "002");
    esc.limpia();
    esc.responde(mensajes::vbYes);
    arnes::Clic(v.BotonSalir());
    EXPECT_EQ(esc.textos(), (QStringList{kSalir, u("Elija el Tipo de Renta")}));
    EXPECT_TRUE(v.isVisible());
    esc.limpia();
    esc.responde(mensajes::vbNo);
    arnes::Clic(v.BotonSalir());
    EXPECT_EQ(esc.textos(), QStringList{kSalir});
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(Filas().isEmpty());

    // A correlative already taken: refused, nothing written.
    Inserta(5, "ZA");
    frmRentaInternacional w;
    Prepara(w, 1, "5");
    arnes::Muestra(&w);
    // All the fields are filled in validly, so the refusal can come only from correlative 5 being
    // taken.
    Elige(w, 864, "001");
    Elige(w, 450, "AF");
    Elige(w, 865, "001");
    arnes::Escribe(T(w, 0), "10");
    esc.limpia();
    arnes::Clic(w.BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Filas(), QStringList{"0|5|002||ZA||2|1500|000000"});
}

// Starts each case from a complete form, breaks one field, and checks the message, its title and
// the control left with the focus.
TEST_F(Internacional, LasReglasEnSuOrden) {
    struct Caso {
        const char* nombre;
        std::function<void(frmRentaInternacional&)> rompe;
        QString mensaje, foco;
    };
    const Caso casos[] = {
        {"sin tipo", [](auto& v) { L(v, 864)->setListIndex(-1); }, u("Elija el Tipo de Renta"),
         "cboInternacional(864)"},
        {"sin pais", [](auto& v) { L(v, 450)->setListIndex(-1); },
         u("Elija el País Origen de la Renta"), "cboInternacional(450)"},
        {"otro pais sin nombre", [](auto& v) { L(v, 450)->setListIndex(Item(L(v, 450), "999")); },
         u("Debe ingresar la descripción del país"), "txtDes(450)"},
        {"sin convenio", [](auto& v) { L(v, 865)->setListIndex(-1); },
         u("Elija si aplica convenio o no"), "cboInternacional(865)"},
        {"sin monto", [](auto& v) { T(v, 0)->setText(" "); },
         u("Ingrese el monto en  S/  de la renta"), "txtDes(0)"},
        {"monto cero", [](auto& v) { T(v, 0)->setText("0"); },
         u("El Monto en  S/  de la renta debe ser mayor a 0."), "txtDes(0)"},
        {"monto negativo", [](auto& v) { T(v, 0)->setText("-5"); },
         u("El Monto en  S/  de la renta debe ser mayor a 0."), "txtDes(0)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmRentaInternacional v;
        Prepara(v, 1, "1");
        // Loads the lists without showing the window; the selections below need them filled.
        ASSERT_TRUE(v.Carga());
        L(v, 864)->setListIndex(0);
        L(v, 450)->setListIndex(0);
        L(v, 865)->setListIndex(0);
        T(v, 0)->setText("1,500");
        c.rompe(v);
        // Breaking a field can raise its own notice, as choosing 999 does, so the record is
        // cleared before validation runs.
        esc.limpia();
        EXPECT_FALSE(v.ValidaDatos());
        ASSERT_FALSE(esc.textos().isEmpty());
        EXPECT_EQ(esc.textos().last(), c.mensaje);
        EXPECT_EQ(esc.cajas().back().titulo, "Renta Internacional");
        // focusWidget() reports the child that last asked for focus even when its window is not
        // active, so this works on a window that was never shown.
        QWidget* foco = v.focusWidget();
        EXPECT_EQ(foco ? foco->objectName() : QString(), c.foco);
    }
}

TEST_F(Internacional, ElDespachadorDaElCorrelativoYLaDeclaracionEnviadaNoPregunta) {
    bool visto = false;
    // Takes the place of showing the window, so the checks run on the dialog as the dispatcher
    // prepared it.
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        auto* v = dynamic_cast<frmRentaInternacional*>(w);
        // ASSERT_NE would not compile in a lambda that returns a value, hence the plain check
        // followed by an early return.
        EXPECT_NE(v, nullptr);
        if (!v) return 0;
        visto = true;
        EXPECT_EQ(v->CorrelRenta, "7");
        EXPECT_TRUE(v->Contexto.DesdeHistorico);
        EXPECT_FALSE(v->BotonAceptar()->isEnabled());
        esc.limpia();
        arnes::Clic(v->BotonSalir());
        EXPECT_TRUE(esc.textos().isEmpty());
        return 1;
    });
    // The key has a lower-case r, unlike the class name; the cast above confirms that it still
    // opens this dialog.
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 1,
                                 .Clave = "frmrentaInternacional",
                                 .DesdeHistorico = true,
                                 .Correlativo = "7",
                                 .Parametros = {"", "", "", ""}});
    // Without this the test would pass even if no window had been opened, as the other checks sit
    // inside the lambda.
    EXPECT_TRUE(visto);
}

}  // namespace
