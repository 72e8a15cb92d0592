#pragma once
// Small readings and looks that the engine's files share: amounts of texts,
// formats and the enabled and disabled looks of a box, set one property at
// a time in the order the engine gives.
#include <QString>

#include "comun/texto/colores.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/casillas.h"

namespace declaracion::motor {

// The edit-mask reading of a text ("(1,234)" -1234, "" 0).
inline double monto(const QString& t) { return texto::Monto(t); }
// The same through thirteen optional digits.
inline double monto13(const QString& t) {
    return texto::Monto(t, QString::fromLatin1(texto::MascaraDigitos13));
}
inline QString formato(double v, const char* mascara) {
    return texto::Format(v, QString::fromLatin1(mascara));
}
// Empty or only blanks.
inline bool blanco(const QString& t) { return texto::Trim(t).isEmpty(); }

inline void Habilitada(const Casillas::Caja& c) {
    c.setEnabled(true);
    c.setBackColor(texto::vbWhite);
}
inline void Deshabilitada(const Casillas::Caja& c) {
    c.setEnabled(false);
    c.setBackColor(texto::vbButtonFace);
}
inline void VaciaYDeshabilita(const Casillas::Caja& c) {
    c.setText(QString());
    Deshabilitada(c);
}

}  // namespace declaracion::motor
