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
//
// A register list (defineRegistro) is one box's rows of a working table with
// the four standard buttons cmdAccion 0 "&Nuevo", 1 "&Modificar",
// 2 "&Eliminar", 3 "&Salir" and its options:
// - Nuevo opens the row editor (action 1, empty key entries, or the
//   entries entradasAlta gives); Modificar
//   (action 2, the current row's key entries). With no rows, or no current
//   row, each refuses with its text through the shell's refusal (title
//   "Error"). Eliminar asks "¿ Esta seguro de eliminar el registro ? "
//   (Yes/No, question, Yes the default, the caption as title) and on Yes
//   deletes the rows of the owner columns and the current row's key.
// - The grid's columns bound to the owner columns (the same on every row)
//   are hidden on the load.
// - The total: the row count, or a column's sum "##,###,###,###,##0"
//   (empty when null), shown again after every action; Salir (and the close
//   box, and Escape, which clicks Salir) leaves it in Contexto.Resultado in
//   the member's format.
// - The position after each action: the first row, or back to the row
//   modified.
// - Double click: modify when not sent, modify always (the editor read-only
//   when sent), or nothing. A sent declaration keeps only Salir.
// - An optional fifth button cmdAccion(4) before Salir (Importar), read
//   again on the first row after it.
// - Options: no Salir (sinSalir: the extra button then takes index 3), a
//   test before Nuevo opens the editor, a write in the delete's transaction.
// - Every action, the load and each activation run inside the window's
//   error boundary. Enter on a row does nothing in a register list.
#include <QHBoxLayout>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"
#include "formulario/controles/ventana.h"

namespace utilitario {
class Utilitario;
}

namespace controles {

class ArregloBotones;
class ControlDatos;
class Etiqueta;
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
        bool sale = false;      // the way out: Escape clicks it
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

    // What a register list's buttons open and refuse through (the thin base
    // of the registers gives the shell's).
    struct Apertura {
        short accion = 1;           // 1 add, 2 modify
        QString editor{};           // the row editor's dispatcher key
        QString texto{};            // the box text handed on
        QString casilla{};          // the box number handed on
        QVariantList parametros{};  // the editor's entries
        bool desdeHistorico = false;
    };
    struct Servicios {
        const utilitario::Utilitario* util = nullptr;  // none: the row editor's fallback
        datos::Base* base = nullptr;  // the register's own statements (none: its base's fallback)
        std::function<void(const Apertura&)> abreEditor{};
        std::function<void(const QString& texto)> rehusa{};  // the utility's Mensaje, "Error"
        // A grid column's value list from a PARAM group.
        std::function<void(GrillaDatos&, const QString& columna, const QString& grupo, int inicio,
                           int largo, bool numerico)>
            cargaTablaParam{};
    };
    struct ListaValores {
        QString columna, grupo;
        int inicio = 1, largo = 1;
        bool numerico = true;
    };
    struct Registro {
        datos::Base* base = nullptr;
        QString tabla{};       // the working table
        datos::Fila duenos{};  // the owner columns and the box (casilla) of the rows
        // The grid's rows: these columns ("*" when empty) of the rows of the
        // owner columns, in this order (none when empty).
        QString columnas{};
        QString orden{};
        QString editor{};            // the row editor's key
        QString texto{}, casilla{};  // handed on to the editor
        // The editor's entries from the current row (empty texts when adding:
        // `entradasNuevo` entries); none given: the `columnasBorrado` cells.
        std::function<QVariantList()> entradasModifica{};
        int entradasNuevo = 0;
        // Nuevo's entries when some are not empty (a block's annex and
        // number); none given: `entradasNuevo` empty texts.
        std::function<QVariantList()> entradasAlta{};
        QStringList columnasBorrado{};  // the current row's key columns of the delete
        enum class Total { Cuenta, Suma } total = Total::Cuenta;
        QString columnaSuma{};  // Suma: the amount column (its Val)
        // CajaTexto or Etiqueta showing the total; none: the frame's (defineMarco).
        QWidget* cajaTotal = nullptr;
        std::function<QString(const QString&)> resultado{};  // TotalCasilla from the box's text
        bool vuelveAFila = false;  // back to the modified row after Modificar
        enum class DobleClic { SiNoEnviada, Siempre, Ninguno } dobleClic = DobleClic::SiNoEnviada;
        std::function<void()> alSalir{};  // runs in Salir before the dialog closes
        std::vector<ListaValores> listas{};
        QString textoBorrado = QStringLiteral("¿ Esta seguro de eliminar el registro ? ");
        // A fifth button cmdAccion(4), placed before Salir (an import): it
        // writes (disabled when sent); after its action the list is read
        // again on its first row with its total. None when no action.
        QString captionExtra{};
        std::function<void()> accionExtra{};
        // No "&Salir": the window gives its own ways out (its close box
        // still leaves as Salir does).
        bool sinSalir = false;
        // Nuevo opens the editor only when this holds (it has told the user why not).
        std::function<bool()> antesDeNuevo{};
        // Runs after the delete inside its transaction: both, or neither.
        std::function<void()> alBorrar{};
        // A delete answered No makes the first row current.
        bool primeraTrasNo = false;
    };

    // The grid's frame with the total's row under it (the label, then the
    // box, on the right), in the grid's place above the buttons.
    struct Marco {
        QString nombre{};  // the frame's name; empty: a body without a border
        QString titulo{};
        QString nombreRotulo{}, rotulo{};  // the total's label
        QString nombreTotal{};             // the total's box; empty: no total row
        bool totalEtiqueta = false;        // a sunken label rather than a locked box
        int digitos = 20;                  // the box's width in zeros
        bool fondoBoton = false;           // the box on the button face
    };
    struct PiezasMarco {
        QWidget* cuerpo = nullptr;  // the frame (controles::Marco) or the plain body
        Etiqueta* rotulo = nullptr;
        QWidget* total = nullptr;  // CajaTexto, or Etiqueta when totalEtiqueta
    };

    explicit DialogoLista(QWidget* padre = nullptr) : DialogoLista(Nombres{}, padre) {}
    explicit DialogoLista(const Nombres& nombres, QWidget* padre = nullptr);

    // The query of the list and its bound values, on a database.
    void defineConsulta(datos::Base* base, const QString& sql, const datos::Parametros& p = {});
    // Once, in the constructor: the grid moves into the frame.
    PiezasMarco defineMarco(const Marco& m);
    // The buttons, cmdAccion(0), cmdAccion(1) ... in order.
    void defineBotones(std::vector<Boton> botones);

    // A register list: its four buttons, total and options. Once: in the
    // constructor, or in the register's Form_Load before the frame's when it
    // needs the opener's values (the taxpayer of the owner columns).
    void defineRegistro(Registro r);
    void estableceServicios(Servicios s) { servicios_ = std::move(s); }
    const Servicios& servicios() const { return servicios_; }
    const utilitario::Utilitario& Util() const;
    // The standard buttons (a register list).
    void Nuevo();
    void Modificar();
    void Eliminar();
    void Salir();
    // The total as the box shows it.
    QString Total() const;
    void MuestraTotal();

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
    // A register list's close box leaves as Salir does.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void ejecuta(int indice);
    void actualizaBotones();
    void dobleClic();
    void ocultaDuenos();
    // The register list's row editor, then the list read again at `posicion`.
    void abre(short accion, const QVariantList& parametros, int posicion);
    // Salir's and the close box's result and leave hook.
    void alCerrar();
    QString calculaTotal() const;
    QWidget* cajaTotal() const { return registro_.cajaTotal ? registro_.cajaTotal : cajaMarco_; }
    std::vector<Boton> botones_;
    QHBoxLayout* filaBotones_ = nullptr;
    QWidget* cajaMarco_ = nullptr;
    Registro registro_;
    bool esRegistro_ = false;
    Servicios servicios_;
    QString total_;
    // The connection's changes when the load read the rows and the total;
    // -1 once the first activation has passed.
    qint64 cambiosAlCargar_ = -1;
};

}  // namespace controles
