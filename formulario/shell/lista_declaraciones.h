#pragma once
// ListaDeclaraciones: the frame of the stored and sent declaration lists.
// The declarations of the period and form code (the user's own taxpayers
// unless his type is "0") in a grid framed with its instruction, the columns
// as wide as their contents and the name taking the room left; the status
// bar follows the row; the list is read again on every activation with the
// row last opened selected, and Salir clears the status bar.
#include <QString>

#include "formulario/controles/marco/dialogo_lista.h"

class QGroupBox;

namespace controles {
class Etiqueta;
}

class ListaDeclaraciones : public controles::DialogoLista {
    Q_OBJECT
public:
    QGroupBox* Frame1;
    controles::Etiqueta* Label1;
    controles::GrillaDatos*& grdContrib = grdLista;
    controles::ControlDatos*& DtaNew = dtaLista;
    controles::ArregloBotones*& CmdOpciones = cmdAccion;

    // The row last opened.
    int PosicionActual = 0;

protected:
    struct Forma {
        QString marco{};  // the frame's caption
        int ayuda = 0;    // the window's help context
        // The query up to its table (A), joined to the taxpayer (B) and
        // read in this order; its DOC_ID_D and NOMBRE are the row's number
        // and name.
        QString consulta{}, orden{};
        bool enfocaLista = false;  // the grid takes the focus on activation
    };
    // What the menu's option makes of the window.
    struct Modo {
        const char *titulo, *boton, *instruccion;
    };

    ListaDeclaraciones(Forma forma, QWidget* padre);

    // The list query again, the position kept.
    void cargaLista();
    // The mode's title, first button and instruction; none: as built.
    void aplicaModo(const Modo* m);
    // The current row's number and name, trimmed.
    QString Ruc() const;
    QString Nombre() const;
    void sale();

    void Form_Activate() override;

private:
    Forma forma_;
};
