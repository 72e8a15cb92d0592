#pragma once
// The stored declarations of the period and form code (the user's own
// taxpayers unless his type is "0"): Opcion 1 opens the chosen one in the
// declaration form, Opcion 3 deletes it from every stored table after a
// confirmation whose default is No.
#include "formulario/shell/lista_declaraciones.h"

class FrmContAbrir : public ListaDeclaraciones {
    Q_OBJECT
public:
    explicit FrmContAbrir(QWidget* padre = nullptr);

    // The list query again, the position kept.
    void pCargadatos() { cargaLista(); }

protected:
    bool Form_Load() override;

private:
    void principal();
    void modifica();
    void elimina();
};
