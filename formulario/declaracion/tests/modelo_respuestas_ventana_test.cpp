// The answers model on the shown form of a new declaration: a user's click
// on an option button is in the model when the button's reaction runs, and a
// change the code makes to the model shows on the buttons (and runs the
// reaction a click runs).
#include <gtest/gtest.h>

#include "formulario/controles/botones.h"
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

}  // namespace
