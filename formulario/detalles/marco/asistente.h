#pragma once
// DialogoAsistente: the frame of the box assistants (the annexes and the
// assistants that hand a total back to the box or line that opened them). An
// assistant lays out its own controls and describes its two ways out; the
// frame runs them, inside the window's error boundary:
//
// - Aceptar: the checks in order (the first failing shows its message with
//   the description's icon and title, puts the focus on its control when it
//   names one, and stops); then the boxes' texts, which the program may have
//   set (a stored row, another dialog's result): no box holds a NUL, and
//   every amount box (a CajaMonto, or a box given to CuentaComoImporte)
//   that holds a value holds a decimal number whose whole amount fits the
//   amount columns (Text(15)); the first that does not is refused naming the
//   box as the window labels it, and nothing is written; then the writes,
//   all or nothing in one datos::TodoONada; then the result goes into
//   Contexto.Resultado and the dialog closes. A cancel write holds the boxes
//   it writes to the same test (ImporteCabe). A failing write rolls every write of the step back,
//   is shown once as the statement runner shows a failure, and the dialog stays open with its
//   fields and without a result.
// - Cancel: "&Cancelar", the close box and Escape are one path with one
//   result. A description may give it a write of its own (an annex stores its
//   lines either way), run as Aceptar's; a failure keeps the dialog open.
//   Without a result of its own the preset one (the opener's TotalCasilla,
//   else empty) stays.
// - With `cabecera`, the writes of either way out begin with the header
//   guarantee of a new declaration (Contexto.ModoApertura 0).
// - A sent declaration (Contexto.DesdeHistorico): the window base's rule
//   disables every editing control and button but "&Cancelar" and the
//   controls the description keeps usable; nothing is written on either path.
// - Every CajaMonto of the dialog without a filter of its own gets the suite
//   utility's FiltraTecla (its three options false).
// - An assistant with an unload reaction of its own calls the frame's
//   Form_QueryUnload from it (the cancel path runs there).
// - The dispatcher's values: Entrada(name), a name the dispatcher's row
//   lacks throws, as in RegistroFila.
//
//   class frmAdicDeduc : public detalles::DialogoAsistente { ... };
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "comun/datos/fila.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/adelantos.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/despachador.h"

namespace datos {
class Base;
}

namespace utilitario {
class Utilitario;
}

namespace detalles {

class DialogoAsistente : public controles::Ventana, public despachador::ConEntradas {
    Q_OBJECT
public:
    struct Regla {
        // True when the check fails. With an empty `mensaje` the check has
        // told the user itself (several messages in one check).
        std::function<bool()> falla;
        QString mensaje{};
        QWidget* foco = nullptr;  // receives the focus after the message
    };
    // The writes of one way out. False when a statement failed and has told
    // the user (sentencias::EjecutaSQL); a datos::ErrorBase thrown is shown
    // by the boundary. Either way the step is rolled back.
    using Escritura = std::function<bool(datos::Base&)>;

    struct Descripcion {
        std::vector<Regla> reglas{};
        Escritura graba{};
        std::function<QVariant()> resultado{};  // after Aceptar's writes
        Escritura grabaCancelar{};              // the cancel path's own write (none: nothing)
        std::function<QVariant()> resultadoCancelar{};  // none: the preset result stays
        // A way out that writes first makes sure of a new declaration's CAB
        // row, in the same operation (declaracion::AseguraCabecera).
        bool cabecera = false;
        int estilo = mensajes::vbExclamation;  // the checks' messages
        // Their title: the caption unless given (an empty text: the program's).
        std::optional<QString> titulo{};
        std::vector<QWidget*> usablesEnviada{};  // beside "&Cancelar", on a sent declaration
        // A box's name in the refusals; none, or empty: as the window labels
        // it (controles::RotuloDe), else its control name.
        std::function<QString(const controles::CajaTexto*)> nombre{};
        QString captionAceptar = QStringLiteral("&Aceptar");
        QString captionCancelar = QStringLiteral("&Cancelar");
        QString nombreAceptar = QStringLiteral("CmdGrabar");
        QString nombreCancelar = QStringLiteral("CmdCancelar");  // "cmdCancelar", "cmdCerrar"
        int ayuda = 0;                                           // HelpContextID (0: none set)
    };

    explicit DialogoAsistente(QWidget* padre = nullptr);

    // Makes the buttons and prepares the amount boxes; call once the
    // controls exist.
    void describe(Descripcion d);
    const Descripcion& descripcion() const { return d_; }

    controles::BotonComando* CmdGrabar = nullptr;    // "&Aceptar"
    controles::BotonComando* CmdCancelar = nullptr;  // "&Cancelar" (the Cancel button: Escape)

    void RecibeEntradas(const despachador::Valores& valores) override { entradas_ = valores; }
    // A value the dispatcher's row gives this dialog, as text; a name the
    // row lacks throws (despachador::Valores).
    QString Entrada(const QString& nombre) const { return entradas_.texto(nombre); }
    // The owner columns of the open declaration's rows.
    datos::Fila Duenos() const;
    // The database and the utility the assistant works with (the program's;
    // a test may give its own).
    datos::Base& Base() const;
    const utilitario::Utilitario& Util() const;
    void estableceUtil(const utilitario::Utilitario* util) { util_ = util; }
    void estableceBase(datos::Base* base) { base_ = base; }

    // Runs checks in order; false at the first that fails (it has told the user).
    bool ValidaReglas(const std::vector<Regla>& reglas);
    // A check's message with the description's icon and title; the focus on
    // `foco` when it can take it. Always false, for `return Rehusa(...)`.
    bool Rehusa(const QString& mensaje, QWidget* foco = nullptr);

    bool Acepta();   // the accept button; true when the dialog closed
    bool Cancela();  // the cancel path; true when the dialog closed

    // A plain box whose amount is written as the amount boxes' are (a total
    // the program fills): Aceptar holds it to the same test.
    void CuentaComoImporte(controles::CajaTexto* caja) { importes_.push_back(caja); }
    // An amount box empty, or a decimal amount as the boxes show it whose
    // whole amount fits the amount columns, with no NUL; else refused naming
    // it (as Rehusa says it) and false.
    bool ImporteCabe(controles::CajaTexto* caja);
    // A box's name in the refusals: the description's, the label the window
    // shows for it, else its control name.
    QString NombreDe(const controles::CajaTexto* caja) const;

protected:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // Every box free of NULs and every amount box as ImporteCabe asks; the
    // first that is not is named (as Rehusa says it) and false.
    bool valoresValidos();
    bool acepta();
    bool cancela();
    // One way out's writes in one all-or-nothing operation; false when rolled back.
    bool corre(const Escritura& escritura);
    bool cierra();

    Descripcion d_;
    despachador::Valores entradas_;
    bool cerrando_ = false;  // a way out is closing the dialog: its work is done
    const utilitario::Utilitario* util_ = nullptr;
    datos::Base* base_ = nullptr;  // none: the program's
    std::vector<controles::CajaTexto*> importes_;
};

}  // namespace detalles
