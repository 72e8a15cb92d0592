#pragma once
// DialogoFila: the frame of the row editors. A register lays out its own
// controls and describes them: fields bound by column name to one row of a
// working table, the blocks it carries (a document, an address), its checks
// in order, and a policy: the points where its cycle departs from the
// common one. The frame runs the cycle; the register writes only its own
// reactions.
//
// The cycle:
// - Load: the fields are prepared (lengths, key handlers, masks); when the
//   policy's load trigger holds (Accion other than the adding one, or the
//   entry it names not empty) the row of the key is read and shown, field
//   by field in the description's order (a list before the box its click
//   prepares), with Cargando up while the policy says so. Then, found or
//   not, the key fields are locked (disabled, button face); with no row
//   they show the key `clave` gives, so that a save adds the row again
//   under its key. AlCargar follows. A stored code
//   that a list lacks shows as an extra item (its parameter text, else the
//   bare code) and is saved unchanged.
// - Acepta: the checks in order (the first failing shows its message,
//   critical, titled with the caption, puts the focus on its control when
//   it can take it, and stops); adding, the duplicate test (its text; the
//   existing row is never overwritten) and the further tests; then the
//   write, all or nothing. After an add: cleared, the focus on the policy's
//   control when enabled, the dialog open; or closed. Modifying: closed.
// - Salir: unmodified closes; else the policy's question (text, icon,
//   default): Cancel stays, No closes unsaved, Yes runs antesDeSalir, then
//   Acepta's checks and tests in the same order and writes, then closes. A refusal keeps the
//   dialog open with its fields and writes nothing.
// - The close box closes at once, or acts as Salir (a refusal cancels it).
//   Escape clicks the exit button (Salir's path: its question when modified).
// - Modificado: raised by the fields' dirty sources, never while the window
//   loads, Cargando or Limpiando (what the dialog writes itself is no
//   change); lowered by LimpiaDatos and by a write. Unmarked, Escape and the
//   close box close without a question.
// - Every button and the load run inside the window's error boundary: a
//   failing statement is shown as the runner shows it and nothing is written.
// - Before the write, every value of the row is held against its column
//   (esquema::NoCabe) and every amount field's text must be a decimal
//   number: a value the program set that does not fit is refused with a
//   message naming the field as the window labels it (NombreDe), and
//   nothing is written. Amounts are masked
//   as decimal text, never through a double.
// - The row written: the description's `clave` (the owner columns and any
//   fixed key column), the fields, `fijos`, AlGrabar's changes, and cnumero
//   ("000000", or datos::CalculaControl over the row with the policy's n).
//   It is found by the key columns (`clave` and the key fields) as the
//   fields stand after AlGrabar: updated when there, added otherwise (a new
//   row gets semana 0 where the table has it and the row does not).
// - A register's own KeyPress reaction on a box is set before describe: it
//   runs after the standard handler on the keys it lets by (Enter too).
//   A point or comma that the filters refuse in an amount field (its column
//   "mto_...", not Decimal) is told beside the box (AvisaSinCentimos).
// - Dirty sources of the controls that type nothing: a list's or a check
//   box's Click (Salida: its LostFocus), an option family's Click.
#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "formulario/controles/ventana.h"

namespace utilitario {
class Utilitario;
}
namespace esquema {
struct Columna;
struct Tabla;
}  // namespace esquema

namespace controles {

class ArregloBotones;
class BotonComando;
class CajaTexto;
class FamiliaOpciones;
class FechaMascara;

// "SELECT <que> FROM <tabla>", the WHERE of the rows whose columns equal a
// key (as esquema::sqlDonde writes it) and `fin`. A dialog looks up by the
// same columns every time: the text is built once per shape (the columns as
// spelt, which of them are NULL), and the same text handed over each time
// lets the connection find its statement without reading the text.
class ConsultaPorClave {
public:
    ConsultaPorClave(QString tabla, QString que, QString fin = QString());
    esquema::Sentencia operator()(const datos::Fila& clave) const;

private:
    struct Forma {
        std::vector<std::pair<QString, bool>> columnas;  // and whether NULL
        QString sql;
    };
    QString tabla_, que_, fin_;
    mutable std::vector<Forma> formas_;
};

class DialogoFila : public Ventana {
    Q_OBJECT
public:
    // How a field's value goes into its column.
    enum class Codificacion {
        Automatica,   // by control: a box as typed (Mascara when a mask is given), a masked date
                      // as Fecha, a list as CodigoLista, a check box its Value, options
                      // IndiceOpcion
        ComoEscrito,  // the text as it stands
        Recortado,    // trimmed at both ends
        Mayusculas,   // upper case, as typed otherwise
        Mascara,      // texto::Format(text, mascara)
        Val,          // texto::Val of the text, as text ("" gives "0")
        CodigoLista,  // the item's characters posicion .. posicion + largoCodigo - 1, trimmed
        Fecha,        // ISO date; NULL for "__/__/____" or no calendar date
        IndiceOpcion  // the index of the option on (its code when `codigos` is given); NULL for
                      // none
    };
    // What raises Modificado (never while Cargando or Limpiando).
    enum class Sucio {
        Nunca,
        Cambio,       // every change of the text
        Tecla,        // a key the handlers let by (Enter excluded)
        TeclaYEnter,  // a key the handlers let by, Enter included
        Salida        // leaving the field, its text changed while it had the focus
    };
    // The standard key and focus handlers (Enter always moves on).
    enum class Manejo {
        Ninguno,          // only the field's own filter
        Digito,           // FiltraTecla, its result replaces the key
        Decimal,          // FiltraTecla with the point; a second point is dropped
        Texto,            // upper case, then FiltraTeclaTexto(opcion)
        Nombre,           // upper case, then A-Z, a-z, digits, blank, "Ñ", Backspace
        Codigo,           // upper case, then FiltraTecla2
        NumeroDocumento,  // upper case; digits only when marcaTipo() is '5' ... letters too when
                          // '0'
        Fecha             // masked date: leaving a complete impossible date says
                          // textoFecha ("La Fecha no es Válida.") and takes the focus back
    };

    struct Campo {
        QObject* control = nullptr;  // CajaTexto, FechaMascara, ListaDesplegable,
                                     // CasillaVerificacion or FamiliaOpciones
        QString columna{};           // empty: a field the row does not store
        // The field as messages name it; empty: as the window labels its
        // control (RotuloDe), else by its column.
        QString etiqueta{};
        Codificacion codificacion = Codificacion::Automatica;
        QString mascara{};         // Mascara
        int posicion = 1;          // CodigoLista: the code's first character (1-based)
        int largoCodigo = 0;       // CodigoLista: its length (0: the whole item)
        QStringList codigos{};     // IndiceOpcion: the code of each index
        QString grupoParametro{};  // a list's PARAM group: the text of an extra item
        Sucio sucio = Sucio::Tecla;
        Manejo manejo = Manejo::Ninguno;
        QString textoFecha{};                // Manejo::Fecha's message, when the field has its own
        bool opcion = false;                 // FiltraTeclaTexto's option (Texto)
        std::function<QChar()> marcaTipo{};  // NumeroDocumento: the type's data mark
        std::function<int(int)> filtro{};    // an own filter after the standard one (0 drops)
        bool recorta = false;                // trimmed when the focus leaves
        bool codigoAlFinal = false;          // CodigoLista: the item's last 10 characters, trimmed
        int largo = 0;                       // MaxLength (0: none)
        QString mascaraEdicion{};            // shown while focused ("###########0")
        int largoEdicion = 0;                // MaxLength while focused
        QString mascaraVista{};              // shown when the focus leaves ("###,###,###,##0")
        int largoVista = 0;                  // MaxLength when not focused
        bool esClave = false;                // a key field: part of the key, locked after the load
        // Locked after a load as a key field is, without being one; a list on the
        // button face either way.
        bool bloqueaTrasCarga = false;
        // A list's stored code put in this format before it is matched ("0#": "2" finds "02").
        QString formatoCodigo{};
        std::function<QVariant()> lee{};             // reads the value instead of the frame
        std::function<void(const QVariant&)> pon{};  // shows a loaded value instead
    };
    struct Regla {
        // True when the check fails. With an empty `mensaje` the check has
        // shown its own message and set its own focus (a block's checks).
        std::function<bool()> falla;
        QString mensaje{};
        QWidget* foco = nullptr;  // receives the focus after the message
        int estilo = -1;          // the box's style; -1 critical
    };
    // A group of fields a register appends (documento, direccion): its
    // fields are stored with the register's; its checks run where the
    // register's own checks call ValidaReglas on them; limpia runs in
    // LimpiaDatos and carga after a row is shown.
    struct Bloque {
        std::vector<Campo> campos{};
        std::vector<Regla> reglas{};
        std::function<void()> limpia{};
        std::function<void(const datos::Fila&)> carga{};
    };

    struct Politica {
        short accionAlta = 1;  // the Accion that adds (0 for the non-domiciled payments)
        // The load runs when this holds; empty: Accion differs from accionAlta.
        std::function<bool()> cargaSi{};
        bool cargaConCargando = true;  // Cargando up while the row is shown
        bool marcaTrasCarga = false;   // a loaded row leaves Modificado up
        // The duplicate test when adding; none for registers whose new rows
        // take a fresh correlative.
        bool duplicado = true;
        QStringList columnasDuplicado{};  // empty: the key columns
        QString textoDuplicado = QStringLiteral("Ya se registró el dato.");
        // Tests after the duplicate test (a second duplicate rule, a row limit).
        // They run modifying too (a register's rule may ask Agregando()).
        std::vector<Regla> antesDeGrabar{};
        // Tests the exit question's Yes runs before the checks.
        std::vector<Regla> antesDeSalir{};
        bool cierraTrasAlta = false;       // an add closes instead of clearing
        QPointer<QWidget> focoTrasAlta{};  // takes the focus after an add when enabled
        enum class Salida { Pregunta, Cierra, Propia } salida = Salida::Pregunta;
        QString textoSalida =
            QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?");
        int estiloSalida = mensajes::vbYesNoCancel + mensajes::vbQuestion;
        QString tituloSalida{};                  // the caption when empty
        std::function<bool()> preguntaSalida{};  // Propia: whether to ask now
                                                 // (none: when Modificado)
        bool cierreComoSalida = false;           // the close box runs Salir
        // Runs when the exit question is answered No, before the dialog
        // closes (a register's clean-up of the rows it left behind).
        std::function<void()> alNoGuardar{};
        // Runs after the accept button's write succeeded, before the dialog
        // clears or closes (not on the exit question's Yes).
        std::function<void()> trasAceptar{};
        enum class Botones {
            Par,
            Arreglo
        } botones = Botones::Par;  // CmdGrabar/CmdCancelar or
                                   // cmdAccion(0)/(1)
        QString captionAceptar = QStringLiteral("&Grabar");
        QString captionSalir = QStringLiteral("&Salir");
        QString nombreSalir = QStringLiteral("CmdCancelar");  // "cmdCancelar" in some
        int numeroControl = -1;  // -1 "000000"; n: datos::CalculaControl with n
        bool reloj = true;       // the hourglass while writing
        int ayuda = 0;           // HelpContextID (0: none set)
    };
    struct Descripcion {
        datos::Base* base = nullptr;
        QString tabla{};
        // The owner columns and the fixed key columns (casilla, semana, a
        // correlative from the opener); part of the key. Modifying, also the
        // key properties: the load reads the row these columns name.
        datos::Fila clave{};
        datos::Fila fijos{};  // written on every save
        std::vector<Campo> campos{};
        std::vector<Bloque> bloques{};
        std::vector<Regla> reglas{};
        Politica politica{};
        // Boxes and labels that are no field but show what the fields hold
        // (a document's name, a chosen item's text): emptied by the clearing
        // after the fields and blocks, before AlLimpiar.
        std::vector<QWidget*> limpiar{};
    };

    // Values the shell gives (the thin base of the registers sets them).
    struct Servicios {
        const utilitario::Utilitario* util = nullptr;  // key filters
        // The register's own statements (none: the register base's fallback).
        datos::Base* base = nullptr;
        // The text of a code in a PARAM group ("" when none).
        std::function<QString(const QString& grupo, const QString& codigo)> textoParametro{};
    };

    explicit DialogoFila(QWidget* padre = nullptr);

    // Prepares the fields and makes the buttons; call once the controls exist.
    void describe(Descripcion d);
    const Descripcion& descripcion() const { return d_; }
    // The key once the opener's values are in (the taxpayer, the key
    // properties): a register described in its constructor sets it in its
    // Form_Load, before the frame's.
    void defineClave(datos::Fila clave) {
        d_.clave = std::move(clave);
        olvidaForma();
    }
    void estableceServicios(Servicios s) { servicios_ = std::move(s); }
    const Servicios& servicios() const { return servicios_; }
    // The utility of the services, or the one fallback for a window given none.
    const utilitario::Utilitario& Util() const { return UtilitarioDe(servicios_.util); }
    // Raises Modificado, unless the dialog is loading (its Form_Load, the
    // row's load), clearing or putting a box's mask back: what a register's
    // own reaction to the user calls. What the dialog writes itself is no
    // change of the user's.
    void Marca();
    // The box's text when it last got the focus is kept, so that its leaving
    // can tell whether the user changed it (CambioConFoco).
    void SigueFoco(CajaTexto* caja);
    bool CambioConFoco(const CajaTexto* caja) const;
    // A complete date in `fecha` that is impossible, or outside `desde` to
    // `hasta` where given: `mensaje` (critical, the caption as title), the
    // focus back once it has left, and false.
    bool RevisaFecha(FechaMascara* fecha, const QString& mensaje, const QDate& desde = {},
                     const QDate& hasta = {});
    // The focus back on `control` once it has left (the focus is still moving
    // when a box's leaving is refused).
    static void DevuelveFoco(QWidget* control);
    static const utilitario::Utilitario& UtilitarioDe(const utilitario::Utilitario* util);

    // The policy's buttons (made by describe), for the register's layout.
    BotonComando* BotonAceptar() const;
    BotonComando* BotonSalir() const;
    ArregloBotones* cmdAccion = nullptr;  // Botones::Arreglo
    BotonComando* CmdGrabar = nullptr;    // Botones::Par
    BotonComando* CmdCancelar = nullptr;  // Botones::Par

    bool Agregando() const { return Contexto.Accion == d_.politica.accionAlta; }
    bool Cargando() const { return cargando_; }
    // The write under way comes from the exit question's Yes.
    bool PorSalida() const { return porSalida_; }
    bool Limpiando() const { return limpiando_; }

    // The row the fields make now (fields and blocks only).
    datos::Fila LeeCampos() const;
    // A field's name in messages: its etiqueta, the label the window shows
    // for its control, or its column.
    static QString NombreDe(const Campo& c);
    // Every field, the blocks' after the register's.
    const std::vector<const Campo*>& todos() const { return todos_; }
    // Shows a row's values in the fields it has, in the description's order,
    // with Cargando up.
    void PonCampos(const datos::Fila& fila);

    // Runs checks in order; false at the first that fails (it has told the user).
    bool ValidaReglas(const std::vector<Regla>& reglas);
    // Shows a failing check's message (critical, the caption as title) and
    // puts the focus on `foco` when it can take it.
    void MuestraFalla(const QString& mensaje, QWidget* foco = nullptr, int estilo = -1);

    // The cycle's steps (each register keeps these names).
    bool ValidaDatos();  // the description's checks
    bool ExisteDato();   // a row of the key typed (columnasDuplicado when given) is there
    bool GrabaDatos();   // the write, all or nothing; false when it failed (shown)
    void LimpiaDatos();  // empties the fields, blocks and AlLimpiar; lowers Modificado
    bool CargaDatos();   // reads the row of the key; false when there is none
    bool Acepta();       // the accept button
    bool Salir();        // the exit button; true when the dialog closed

protected:
    // The register's own steps, inside the cycle.
    virtual void AlLimpiar() {}
    virtual void AlCargar(const datos::Fila& fila, bool hallada) {
        (void)fila;
        (void)hallada;
    }
    virtual void AlGrabar(datos::Fila& fila) { (void)fila; }  // the row about to be written
    virtual void TrasAlta() {}                                // after an add was written

    bool Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    bool GrabaAlSalir() override;

private:
    void creaBotones();
    void preparaCampo(const Campo& c);
    void preparaCaja(CajaTexto* caja, const Campo& c);
    int filtraEstandar(const Campo& c, const CajaTexto* caja, int tecla) const;
    void reformatea(CajaTexto* caja, const QString& texto);
    // What kind of control a field has: found once per field at describe,
    // since a control's class never changes.
    enum class Clase : unsigned char { Otro, Caja, Fecha, Lista, Opciones, Casilla };
    static Clase ClaseDe(const QObject* control);
    QVariant valorDe(const Campo& c) const { return valorDe(c, ClaseDe(c.control)); }
    QVariant valorDe(const Campo& c, Clase clase) const;
    void ponValor(const Campo& c, const QVariant& v);
    // A field whose control holds nothing (an empty box, no item or option
    // chosen, an unticked box) is left as it is by the clearing.
    static bool nadaQueLimpiar(const Campo& c, Clase clase);
    void limpiaCampo(const Campo& c);
    void ponCampos(const datos::Fila& fila);
    void bloqueaClaves();
    // The key columns: `clave`'s and the key fields'.
    const QStringList& columnasClave() const;
    // The description's table, found once.
    const esquema::Tabla& tablaDescrita() const;
    // True when no two of `clave`'s columns and the fields' share a name:
    // the row is then made without looking its names up.
    bool columnasDistintas() const;
    // What the three above keep, for a new description or key.
    void olvidaForma();
    // The row as the fields make it with `clave` and `fijos`.
    datos::Fila filaCompleta() const;
    QString numeroControl(const datos::Fila& fila, const datos::Fila& existente) const;
    // Why the row to write does not fit its table (an amount field that is
    // no number, a value too long, a NUL...), naming the field, with its
    // control in `foco`; "" when it fits.
    QString noCabe(const esquema::Tabla& t, const datos::Fila& fila, QWidget*& foco) const;
    // A dialog writes rows of one shape (the same names in the same order):
    // their columns in the table and the key's places among them are found
    // once per shape.
    void conoceForma(const esquema::Tabla& t, const datos::Fila& fila) const;
    // fila.solo(columnasClave()), by the places conoceForma found for its shape.
    datos::Fila claveDe(const datos::Fila& fila) const;
    // The accept's steps after the checks: the duplicate test when adding,
    // the further tests and the write.
    bool pruebasYGraba();
    bool acepta();
    // The exit's decision; true when the dialog may close (saved if asked).
    bool decideSalida();

    Descripcion d_;
    std::vector<const Campo*> todos_;  // the fields of d_, made by describe
    std::vector<Clase> clases_;        // of each of todos_, made by describe
    mutable QStringList clave_;        // columnasClave(), once known
    mutable const esquema::Tabla* tabla_ = nullptr;
    mutable int distintas_ = -1;  // columnasDistintas(), once known
    // The columns of the last row noCabe held against the table.
    mutable std::vector<std::pair<QString, const esquema::Columna*>> columnasVistas_;
    mutable std::vector<int> posicionesClave_;  // of columnasClave() in that row, -1 absent
    Servicios servicios_;
    bool cargando_ = false;
    bool limpiando_ = false;
    bool porSalida_ = false;
    bool reformateando_ = false;  // a mask applied on focus is no change
    // A stored code its list lacked: the list's extra item and the code.
    std::map<const QObject*, std::pair<QString, QString>> extras_;
    std::map<const QObject*, QString> alEnfocar_;  // SigueFoco's texts
    // The PARAM rows the checks read: the same few on every accept.
    parametros::FilasRecordadas filasParametro_;
};

}  // namespace controles
