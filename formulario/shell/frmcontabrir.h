#pragma once
// The stored declarations of the period and form code (the user's own
// taxpayers unless his type is "0"): Opcion 1 opens the chosen one in the
// declaration form, Opcion 3 deletes it from every stored table after a
// confirmation whose default is No.
#include "formulario/controles/marco/dialogo_lista.h"

class QGroupBox;

namespace controles {
class Etiqueta;
}

class FrmContAbrir : public controles::DialogoLista {
    Q_OBJECT
public:
    explicit FrmContAbrir(QWidget* padre = nullptr);

    // The list query again, the position kept.
    void pCargadatos();

    QGroupBox* Frame1;
    controles::Etiqueta* Label1;
    controles::GrillaDatos*& grdContrib = grdLista;
    controles::ControlDatos*& DtaNew = dtaLista;
    controles::ArregloBotones*& CmdOpciones = cmdAccion;

    // The row last opened for modification.
    int PosicionActual = 0;

protected:
    bool Form_Load() override;
    void Form_Activate() override;

private:
    void principal();
    void modifica();
    void elimina();
    void sale();
};
