#pragma once
// CalculaSaldos without the form: the account groups of the working trial
// balance compared with the declaration boxes and the fixed-asset movement
// rows they report. It writes nothing and shows nothing: it returns the
// texts to show, in order.
#include <QString>
#include <QStringList>
#include <functional>

#include "comun/datos/datos.h"

namespace balance {

struct DatosCruce {
    QString ruc;  // the declaration's taxpayer, trimmed
    QString ejercicio;
    QString formulario;
    // A box read as a whole number (FormateaCasillaEntero).
    std::function<double(int casilla)> casilla;
    QString texto227;          // the text of box 227 (no check while it is blank)
    double almacenada528 = 0;  // box 528 of the stored declaration
};

// Nothing (all agree), the single warning (one failed check), the combined
// text, or, when that reaches 1025 characters, its heading with the first
// five items and then the rest.
QStringList CalculaSaldos(datos::Base& base, const DatosCruce& d);

// The combined text of two or more items and its split.
QString AvisoCombinado(const QStringList& items);
QStringList PartesAviso(const QString& combinado);

}  // namespace balance
