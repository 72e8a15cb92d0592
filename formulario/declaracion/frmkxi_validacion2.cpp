// The loss carry-forward frame as a declaration opens: shown only for a
// taxpayer who is not exonerated and whose box 107 holds a loss that no mark
// of box 108's detail already places.
#include <cmath>

#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/motor.h"

namespace declaracion {

void FrmKXI::verificaarrastre() {
    controles::Marco* marco = Marco(QStringLiteral("FrameArrastre2005"));
    auto oculta = [&] {
        Cede();
        if (marco) marco->setVisible(false);
        Cede();
    };
    const QString perdida = txtValor[107].Text();
    // A loss typed as a negative counts by its size.
    if (opcion("OptTipoCont", 1) || texto::Trim(perdida).isEmpty() ||
        std::fabs(motor::monto(perdida)) == 0) {
        oculta();
        return;
    }
    if (marco) marco->setVisible(true);
    if (controles::FamiliaOpciones* arrastre = Opciones(QStringLiteral("OptArrastre2005"));
        arrastre && arrastre->Seleccionado() < 0) {
        // The opening's choice, not the user's: no notice of it.
        const bool antes = silencio_;
        silencio_ = true;
        (*arrastre)[0]->setValue(true);
        silencio_ = antes;
    }
    // Mark 0 (the oldest balance) plays no part.
    for (int i = 1; i < 16; ++i)
        if (PerdidaCargada[i]) {
            oculta();
            return;
        }
}

}  // namespace declaracion
