#pragma once
// DialogoLista: the frame of the list dialogs. A grid ("grdLista") on a data
// control ("dtaLista") whose query and bound values the window gives, and a
// button array ("cmdAccion") whose elements, captions and actions the window
// gives.
//
// - The list is read on the load, again on every activation of the window
//   and after every action (Recarga), with the current row kept: the same
//   position, held within the rows that remain (none when none remain).
// - Eliminar asks the confirmation the window describes (its text, icon and
//   default button; Yes default unless said otherwise) and runs the delete
//   only on Yes.
// - Read-only for a sent declaration (the window base's rule): the buttons
//   marked as writing are disabled, the others (Salir, navigation) stay.
// - Enter or a double click on a row runs the action marked as the row's
//   (Modificar, as a rule) when it is usable.
#include <QString>
#include <functional>
#include <vector>

#include "comun/datos/datos.h"
#include "formulario/controles/ventana.h"

namespace controles {

class ArregloBotones;
class ControlDatos;
class GrillaDatos;

class DialogoLista : public Ventana {
    Q_OBJECT
public:
    struct Boton {
        QString caption{};
        std::function<void()> accion{};
        bool escribe = false;   // adds, changes or deletes rows
        bool deFila = false;    // the action of Enter and a double click on a row
        bool pideFila = false;  // usable only with a current row
    };
    struct Confirmacion {
        QString texto{};
        int estilo = 0;    // e.g. vbYesNo + vbQuestion (+ vbDefaultButton2)
        QString titulo{};  // the caption when empty
    };

    // The names of the frame's controls, for windows whose own names differ.
    struct Nombres {
        QString grilla = QStringLiteral("grdLista");
        QString datos = QStringLiteral("dtaLista");
        QString botones = QStringLiteral("cmdAccion");
    };

    explicit DialogoLista(QWidget* padre = nullptr) : DialogoLista(Nombres{}, padre) {}
    explicit DialogoLista(const Nombres& nombres, QWidget* padre = nullptr);

    // The query of the list and its bound values, on a database.
    void defineConsulta(datos::Base* base, const QString& sql, const datos::Parametros& p = {});
    // The buttons, cmdAccion(0), cmdAccion(1) ... in order.
    void defineBotones(std::vector<Boton> botones);

    // Reads the list again keeping the position (held within the rows).
    void Recarga();
    // Selects the row at a position, held within the rows (none when empty).
    void SeleccionaFila(int posicion);
    // The confirmation, then `elimina` on Yes; true when it ran.
    bool ConfirmaYElimina(const Confirmacion& c, const std::function<void()>& elimina);

    // A column of the current row ("" without one).
    QString TextoFila(const QString& columna) const;
    int FilaActual() const;

    GrillaDatos* grdLista;
    ControlDatos* dtaLista;
    ArregloBotones* cmdAccion;

protected:
    bool Form_Load() override;
    void Form_Activate() override;

private:
    void ejecuta(int indice);
    void actualizaBotones();
    std::vector<Boton> botones_;
};

}  // namespace controles
