// The carry-forward frame an opened declaration shows or hides.
#include <gtest/gtest.h>

#include "formulario/declaracion/tests/forma_prueba.h"

namespace declaracion {
namespace {

using prueba::Forma;
using prueba::SuiteMotor;

// Runs verificaarrastre on a fresh form for each row of a table and checks two results: whether
// the frame is visible and which option ends up selected. A row sets the exemption, the text of
// box 107, the earlier answer and at most one load flag; the form is brought to that state by
// hand, without a real load.
struct Caso {
    const char* nombre;
    bool exonerado;
    QString perdida;  // box 107
    int respuesta;    // OptArrastre2005 before, -1 none
    int marca;        // the PerdidaCargada flag set, -1 none
    bool visible;
    int eleccion;  // OptArrastre2005 after
};

TEST(Arrastre, ElMarcoSegunLaPerdidaLaExoneracionYLasMarcas) {
    const Caso casos[] = {
        {"exonerado con pérdida", true, "5,000", -1, -1, false, -1},
        {"sin pérdida", false, "", -1, -1, false, -1},
        {"en blanco", false, "   ", -1, -1, false, -1},
        {"cero", false, "0", -1, -1, false, -1},
        {"negativa entre paréntesis", false, "(500)", -1, -1, true, 0},
        {"pérdida sin respuesta", false, "5,000", -1, -1, true, 0},
        {"B ya elegida", false, "5,000", 1, -1, true, 1},
        {"sólo la marca 0", false, "5,000", -1, 0, true, 0},
        {"marca 9 sin respuesta", false, "5,000", -1, 9, false, 0},
        {"marca 15 con B", false, "5,000", 1, 15, false, 1},
    };
    SuiteMotor s;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Forma f;
        FrmKXI& form = f.form;
        if (c.exonerado) f.elige("OptTipoCont", 1);
        f.pon(107, c.perdida);
        // the state the load leaves, whatever the box reactions did
        for (bool& m : form.PerdidaCargada) m = false;
        if (c.marca >= 0) form.PerdidaCargada[c.marca] = true;
        controles::FamiliaOpciones* arrastre = form.Opciones("OptArrastre2005");
        // Clears the family first, so that an option chosen by the reactions to the taxpayer type
        // or to box 107 cannot pass for the row's earlier answer.
        arrastre->Ninguno();
        if (c.respuesta >= 0) (*arrastre)[c.respuesta]->setValue(true);
        auto* marco = form.Marco("FrameArrastre2005");
        // Starts from the opposite of the expected visibility, so a call that leaves the frame
        // untouched fails in both directions.
        marco->setVisible(!c.visible);

        form.verificaarrastre();
        EXPECT_EQ(marco->Visible(), c.visible);
        EXPECT_EQ(arrastre->Seleccionado(), c.eleccion);
    }
}

}  // namespace
}  // namespace declaracion
