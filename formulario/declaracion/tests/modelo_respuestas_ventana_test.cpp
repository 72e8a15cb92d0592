// The answers model on the shown form of a new declaration: a user's click
// on an option button is in the model when the button's reaction runs, and a
// change the code makes to the model shows on the buttons (and runs the
// reaction a click runs).
#include <gtest/gtest.h>

#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/usuario_forma.h"
#include "formulario/shell/estado.h"

using namespace declaracion;
using calculo::Pregunta;
using calculo::RegimenRenta;

namespace {

class ModeloEnVentana : public prueba::FormaUsuario {
protected:
    bool encendido(const char* nombre) {
        return form->Control<controles::BotonOpcion>(QString::fromLatin1(nombre))->Value();
    }
};

TEST_F(ModeloEnVentana, UnClicLlegaAlModeloYElModeloAlBoton) {
    nueva();
    // The regime's reaction works the tax out at the regime's rate.
    ASSERT_TRUE(u->Clic("OpRegRenta(2)"));
    EXPECT_EQ(form->respuestas.Regimen(), RegimenRenta::Mype);
    EXPECT_EQ(estado::TasaImpuesto, "10.0") << "the click's reaction read the old answer";

    form->respuestas.Elige(Pregunta::Regimen, 1);
    EXPECT_TRUE(encendido("OpRegRenta(1)"));
    EXPECT_FALSE(encendido("OpRegRenta(2)"));
    EXPECT_EQ(estado::TasaImpuesto, "29.5");

    // Nothing chosen in the model turns every button of the family off.
    form->respuestas.Elige(Pregunta::Regimen, -1);
    EXPECT_FALSE(encendido("OpRegRenta(1)") || encendido("OpRegRenta(2)"));
    ASSERT_TRUE(u->Clic("OpRegRenta(1)"));
    EXPECT_EQ(form->respuestas.Regimen(), RegimenRenta::General);
}

// The answers beyond the questions on the same form: an option family, a
// text box, a check box and a list, each by the user and by the model.
TEST_F(ModeloEnVentana, LasOtrasRespuestasSiguenAlUsuarioYAlModelo) {
    using Fa = ModeloRespuestas::Familia;
    using Tx = ModeloRespuestas::Texto;
    using Li = ModeloRespuestas::Lista;
    using Ve = ModeloRespuestas::Verificacion;
    nueva();
    ModeloRespuestas& r = form->respuestas;
    ASSERT_TRUE(u->Clic("OptITF(1)"));
    EXPECT_TRUE(r.Elegido(Fa::Itf, 1));
    ASSERT_TRUE(u->Escribe("txtTelefono", "4412"));
    EXPECT_EQ(r.Valor(Tx::Telefono), "4412");
    ASSERT_TRUE(u->Clic("OptRectifica(1)"));
    auto* itf = form->Control<controles::CasillaVerificacion>("ChkITF");
    ASSERT_TRUE(u->Clic("ChkITF"));
    ASSERT_EQ(itf->Value(), controles::CasillaVerificacion::vbChecked);
    EXPECT_TRUE(r.Marcada(Ve::Itf));

    r.Elige(Fa::Itf, 0);
    EXPECT_TRUE(encendido("OptITF(0)"));
    EXPECT_FALSE(encendido("OptITF(1)"));
    r.setTexto(Tx::Telefono, "99");
    EXPECT_EQ(form->Control<controles::CajaTexto>("txtTelefono")->Text(), "99");
    r.setMarcada(Ve::Itf, false);
    EXPECT_EQ(itf->Value(), controles::CasillaVerificacion::vbUnchecked);

    // A list shows the item its code names; a code no item carries leaves
    // the model with what the list shows, as the load has always left it.
    auto* l = form->Control<controles::ListaDesplegable>("cboTipoReorganizacion");
    ASSERT_GT(l->ListCount(), 2);
    const QString codigo = l->List(1).right(10).trimmed();
    r.setCodigoLista(Li::TipoReorganizacion, codigo);
    EXPECT_EQ(l->ListIndex(), 1);
    r.setCodigoLista(Li::TipoReorganizacion, "ZZ");
    EXPECT_EQ(l->ListIndex(), l->ListCount() - 1);
    EXPECT_EQ(r.CodigoLista(Li::TipoReorganizacion), l->Text().right(10).trimmed());
}

}  // namespace
