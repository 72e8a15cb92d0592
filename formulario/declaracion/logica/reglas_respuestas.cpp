#include "formulario/declaracion/logica/reglas_respuestas.h"

#include <QString>

#include "comun/texto/colores.h"

namespace declaracion {

void ReglaCasilla224(Casillas& cas, calculo::SiNo convenio) {
    const Casillas::Caja c = cas.txtValor[224];
    switch (convenio) {
        case calculo::SiNo::Si:
            c.setEnabled(true);
            c.setBackColor(texto::vbWhite);
            return;
        case calculo::SiNo::No:
            c.setText(QString());
            c.setEnabled(false);
            c.setBackColor(texto::vbButtonFace);
            return;
        case calculo::SiNo::SinRespuesta:
            return;
    }
}

void AplicaReglasDeCarga(Casillas& cas, const calculo::Respuestas& r) {
    ReglaCasilla224(cas, r.ConvenioEstabilidad());
}

}  // namespace declaracion
