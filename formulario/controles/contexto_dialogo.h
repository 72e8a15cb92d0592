#pragma once
// What an opener hands a window, as typed fields: the taxpayer, how the
// declaration was opened or which row action the dialog serves, the calling
// box, whether the declaration is a sent one, the dialog's own entries, and
// the value the window leaves for its caller. Each window reads the fields it
// uses (in its load, or later); the others stay at their defaults.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace controles {

struct ContextoDialogo {
    QString RucDeclarante;  // DOC_ID_D of the open declaration
    QString RazonSocial;
    short ModoApertura = 0;       // the declaration's opening mode (0 new, 1 existing)
    short Accion = 0;             // the row action (1 add, 2 modify)
    short Opcion = 0;             // the menu choice a list window serves
    QString Clave;                // the row key the opener names
    QString Texto;                // the calling box's text
    QString Casilla;              // the calling box's casilla number
    bool DesdeHistorico = false;  // a sent declaration: the window is read-only
    QString Correlativo;          // CORREL of the sent declaration
    QString ControlEnvio;
    QVariantList Parametros;  // the dialog's own entries, from 0

    // The print chooser and the preview.
    bool ImprimirEnviadas = false;
    QString ArchivoSpool;
    QString RutaReportes;  // the report folder (no trailing separator)

    // What the window leaves for its caller (an assistant's total); empty
    // unless the window sets it.
    QVariant Resultado;
};

}  // namespace controles
