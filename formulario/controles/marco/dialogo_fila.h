#pragma once
// DialogoFila: the frame of the row editors. The window lays out its own
// controls and describes them: a table of fields bound by column name to one
// row of a schema table, and an ordered table of checks.
//
// - Fields: a text box (CajaTexto: its text; with a mask the text formatted
//   with it is stored), a masked date (ISO date, NULL when empty or not a
//   date), a pick-only list (the code at the start of the chosen item,
//   `anchoCodigo` characters trimmed; the whole item when 0), a check box
//   (its Value) or an option array (the code of the element that is on,
//   `codigos` by index; "" for none). A field can read and write its value
//   itself instead (lee/pon).
// - A text box's maximum length and key filter come from its field; a
//   character the filter refuses is dropped, and a character it accepts
//   sets Modificado (unless the window is loading itself).
// - Contexto.Accion 2 (Modificar) loads the row whose key is `clave` on the
//   load, and the fields holding key columns are disabled: a modified row
//   keeps its key. Nothing is loaded when the row is missing.
// - Valida runs the checks in order; the first that fails shows its message
//   (critical by default, titled with the caption), puts the focus on its
//   control when it can take it, and stops.
// - Graba writes the row made of `clave`, the fields and `fijos` through
//   esquema::inserta/actualiza: Modificar updates the row of `clave`, Nuevo
//   overwrites the row with the same key; either adds the row when there is
//   none. The write is all or nothing: a row the table refuses shows the
//   runner's message and Graba returns false.
// - A KeyPress the window set on a text box before describe runs on the
//   characters the filter lets by.
// - Acepta = Valida, Graba, then the window closes. The leaving question of
//   a modified window (SalirConPregunta) saves through Valida and Graba.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"
#include "formulario/controles/ventana.h"

namespace controles {

class FamiliaOpciones;

class DialogoFila : public Ventana {
    Q_OBJECT
public:
    struct Campo {
        QObject* control = nullptr;  // CajaTexto, FechaMascara, ListaDesplegable,
                                     // CasillaVerificacion or FamiliaOpciones
        QString columna{};
        QString mascara{};                           // Format mask of the stored text
        int largo = 0;                               // a text box's MaxLength (0: none)
        std::function<int(int)> filtro{};            // key filter: KeyAscii in, 0 refuses
        int anchoCodigo = 0;                         // a list's code characters
        QStringList codigos{};                       // an option array's codes by index
        std::function<QVariant()> lee{};             // reads the value instead of the frame
        std::function<void(const QVariant&)> pon{};  // shows a loaded value instead
    };
    struct Regla {
        std::function<bool()> falla;  // true when the check fails
        QString mensaje;
        QWidget* foco = nullptr;  // receives the focus after the message
        int estilo = -1;          // the box's style; -1 critical
    };
    struct Descripcion {
        datos::Base* base = nullptr;
        QString tabla{};
        // The row's key for Modificar; for Nuevo the columns given here
        // (the declaration's owner columns) are written with the fields.
        datos::Fila clave{};
        datos::Fila fijos{};  // written on every save ("cnumero" "000000")
        std::vector<Campo> campos{};
        std::vector<Regla> reglas{};
    };

    enum Accion : short { Nuevo = 1, Modificar = 2 };

    explicit DialogoFila(QWidget* padre = nullptr);

    void describe(Descripcion d);
    const Descripcion& descripcion() const { return d_; }

    bool EsModificar() const { return Contexto.Accion == Modificar; }
    bool Cargando() const { return cargando_; }

    // The row the fields make now (fields only).
    datos::Fila LeeCampos() const;
    // Shows a row's values in the fields that it has.
    void PonCampos(const datos::Fila& fila);
    // Reads the row of `clave`; false when there is none.
    bool CargaFila();

    bool Valida();
    bool Graba();
    bool Acepta();

protected:
    // Runs after the fields are prepared and the row is loaded (Modificar).
    bool Form_Load() override;
    bool GrabaAlSalir() override { return Valida() && Graba(); }

private:
    void preparaCampo(const Campo& c);
    QVariant valorDe(const Campo& c) const;
    void ponValor(const Campo& c, const QVariant& v);

    Descripcion d_;
    bool cargando_ = false;
};

}  // namespace controles
