/*
 * Turns the stability agreement's answer and the ITF answer into the text, enabled state and
 * colour of their boxes. Each rule can run alone when its answer changes, and AplicaReglasDeCarga
 * runs both, in a fixed order, over the answers of a loaded declaration.
 */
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

void ReglaCasillasItf(Casillas& cas, int itf) {
    const auto& txtValor = cas.txtValor;
    auto cierra = [&](int n) {
        txtValor[n].setText(QString());
        txtValor[n].setEnabled(false);
        txtValor[n].setBackColor(texto::vbButtonFace);
    };
    // An itf of -1 matches neither branch and leaves the boxes as they stand.
    if (itf == 0) {
        for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 143}) cierra(n);
        for (int n : {161, 565, 165}) txtValor[n].setText(QString());
        cierra(181);
    } else if (itf == 1) {
        // Reopens six of the ten boxes the No closes; 157 to 160 keep their state, and no emptied
        // text comes back.
        for (int n : {155, 156, 163, 164, 143, 181}) {
            txtValor[n].setEnabled(true);
            txtValor[n].setBackColor(texto::vbWhite);
        }
    }
}

void AplicaReglasDeCarga(Casillas& cas, const ModeloRespuestas& r) {
    ReglaCasilla224(cas, r.ConvenioEstabilidad());
    ReglaCasillasItf(cas, r.Eleccion(ModeloRespuestas::Familia::Itf));
}

}  // namespace declaracion
