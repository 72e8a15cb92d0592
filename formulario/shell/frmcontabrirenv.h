#pragma once
// The sent declarations of the period and form code (the user's own
// taxpayers unless his type is "0"), one row per sending, the latest first.
// By the menu's flags: register the order number (OpcionMenu 1: the sending
// opens in the declaration form), delete a sending (OpcionMenu 3, after a
// confirmation whose default is No), or restore one (ModoRecuperar: the
// restore window, and Visualizar to look at it first).
#include "formulario/shell/lista_declaraciones.h"

class FrmContAbrirEnv : public ListaDeclaraciones {
    Q_OBJECT
public:
    explicit FrmContAbrirEnv(QWidget* padre = nullptr);

protected:
    bool Form_Load() override;

private:
    void principal();
    void abreSeleccionada();
    void registra();
    void visualiza();
    void recupera();
    void elimina();
};
