#pragma once
// The print-markup reader of the preview window, as the openers see it: it
// prints a report file without showing the window (every mode but the
// preview's own prints).
#include <QString>

namespace impresion {

class LectorMarcas {
public:
    virtual ~LectorMarcas() = default;
    virtual void pDesencripta(const QString& Archivo, const QString& Modo) = 0;
};

}  // namespace impresion
