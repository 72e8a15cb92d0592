#pragma once
// The sent declarations of the period and form code (the user's own
// taxpayers unless his type is "0"), one row per sending, the latest first.
// By the menu's flags: register the order number (OpcionMenu 1: the sending
// opens in the declaration form), delete a sending (OpcionMenu 3, after a
// confirmation whose default is No), or restore one (ModoRecuperar: the
// restore window, and Visualizar to look at it first).
#include "formulario/controles/marco/dialogo_lista.h"

class QGroupBox;

namespace controles {
class Etiqueta;
}

class FrmContAbrirEnv : public controles::DialogoLista {
    Q_OBJECT
public:
    explicit FrmContAbrirEnv(QWidget* padre = nullptr);

    QGroupBox* Frame1;
    controles::Etiqueta* Label1;
    controles::GrillaDatos*& grdContrib = grdLista;
    controles::ControlDatos*& DtaNew = dtaLista;
    controles::ArregloBotones*& CmdOpciones = cmdAccion;

    // The row last opened or handed to the restore window.
    int PosicionActual = 0;

protected:
    bool Form_Load() override;
    void Form_Activate() override;

private:
    void cargaLista();
    void principal();
    void abreSeleccionada();
    void registra();
    void visualiza();
    void recupera();
    void elimina();
    void sale();
};
