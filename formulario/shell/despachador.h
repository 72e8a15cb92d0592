#pragma once
// AbreFormulario: the one way the declaration form and its dialogs open a
// detail dialog, by a key. A table gives, per key (matched exactly, case
// included), the dialog's window class, the values it takes from the
// arguments with their conversions, and the result read back when it closes.
//
// The values go to the dialog before its load: the shared roles into its
// Contexto (RucDeclarante, ModoApertura, Accion, DesdeHistorico, Correlativo,
// Casilla, and TotalCasilla as the preset Resultado), the dialog's own ones
// through ConEntradas, which a dialog that takes any implements, with the
// caller's refresh when it hands one (Refresca). A dialog leaves its
// TotalCasilla (or Importado) in Contexto.Resultado.
//
// A dialog is built when its window class is registered in the window table
// (ventanas::Registra). Where the dialog's own description names other values
// than its row here, its row in despachador.cpp is changed with it.
//
//   QVariant r = despachador::AbreFormulario({.Ruc = ruc, .Modo = 1,
//       .Clave = "frmvehcas706", .Parametros = {"120", texto}});
//
// Conversions run before the dialog is created: a missing entry of
// Parametros throws datos::ErrorBase(9), a value that cannot be converted
// ErrorBase(13), a number out of range ErrorBase(6); nothing is shown then.
// A datos::ErrorBase thrown while the dialog takes its values or loads is
// shown as a failing statement ("Error Número : ...") and the call returns
// as after a failed load: an empty QVariant whatever the row's result, so a
// caller leaves its box as it was. A dialog that closes without setting its
// total gives the empty text.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace controles {
class Ventana;
}

namespace despachador {

struct Argumentos {
    QString Ruc{};      // the taxpayer of the open declaration
    short Modo = 0;     // opening mode (0 new, 1 existing) or row action (1 add, 2 modify)
    QString Clave{};    // the dialog key
    QString Texto{};    // the calling box's text (for some keys a casilla number)
    QString Casilla{};  // the calling box's casilla number
    bool DesdeHistorico = false;  // a sent declaration
    QString Correlativo{};        // CORREL of the sent declaration, or a row key
    QVariantList Parametros{};    // the key's own entries, from 0
    // The caller's refresh of what the dialog writes to, for a dialog that
    // shows its writes there while it stays open; empty: none.
    std::function<void()> Refresca{};
};

// Where a value comes from.
enum class Origen { Ruc, Modo, Texto, Casilla, DesdeHistorico, Correlativo, Parametro };

enum class Conversion {
    Propia,          // the argument as it is (text, 16-bit integer or flag)
    Texto,           // an entry converted to text
    Entero,          // an entry as a 16-bit integer
    Entero32,        // an entry as a 32-bit integer
    NumeroDeTexto,   // the number the text begins with, as a 16-bit integer
    Bandera,         // an entry as a flag
    IgualUno,        // true when the entry equals "1"
    DobleRecortado,  // an entry without blanks around it, as a double
    FormatoEntero,   // formatted "############0" ("" and non-numbers unchanged)
    Byte,            // the argument narrowed to a byte
};

// When a value is passed.
enum class Cuando {
    Siempre,
    Casilla539,        // Casilla equals "539"
    CasillaMinaOLote,  // Casilla, trimmed, is "1" or "2"
    TextoMinaOLote,    // Texto, trimmed, is "1" or "2"
};

struct Propiedad {
    Propiedad(QString n, Origen o, int i = -1, Conversion c = Conversion::Propia,
              Cuando w = Cuando::Siempre)
        : nombre(std::move(n)), origen(o), indice(i), conversion(c), cuando(w) {}
    QString nombre;
    Origen origen;
    int indice;  // the entry of Parametros
    Conversion conversion;
    Cuando cuando;
};

enum class Resultado {
    Total,       // what the dialog leaves in Contexto.Resultado
    Caja,        // the text of the dialog's box named `caja` when it closes
    TextoVacio,  // ""
    Nada,        // empty
};

struct Fila {
    Fila(QString k, QString d, std::vector<Propiedad> p, Resultado r = Resultado::Total,
         QString c = QString())
        : clave(std::move(k)),
          dialogo(std::move(d)),
          propiedades(std::move(p)),
          resultado(r),
          caja(std::move(c)) {}
    QString clave;
    QString dialogo;  // the window class
    std::vector<Propiedad> propiedades;
    Resultado resultado;
    QString caja;
};

// Every key, in the table's order.
const std::vector<Fila>& Tabla();
// The row of a key (exact, case included); nullptr when none.
const Fila* BuscaClave(const QString& clave);

// The converted values of one call, in the row's order; a conditional value
// whose condition does not hold is absent, and reads empty. A name the row
// does not have at all is a fault of the dialog asking: it throws
// datos::ErrorBase (ErrCampoNoExiste) naming the dialog and the value, which
// the opener reports with the window left as it was.
class Valores {
public:
    // `dialogo` names the values in the error of a name the row lacks.
    Valores() = default;
    explicit Valores(QString dialogo) : dialogo_(std::move(dialogo)) {}

    // A value passed now.
    void agrega(const QString& nombre, const QVariant& valor) { v_.emplace_back(nombre, valor); }
    // A name of the row not passed now (its condition does not hold).
    void conoce(const QString& nombre) { ausentes_ << nombre; }
    // The caller's refresh (Argumentos::Refresca); empty when it gave none.
    void ponRefresca(std::function<void()> r) { refresca_ = std::move(r); }
    const std::function<void()>& refresca() const { return refresca_; }

    bool tiene(const QString& nombre) const;
    // The value; empty when absent.
    QVariant valor(const QString& nombre) const;
    QString texto(const QString& nombre) const { return valor(nombre).toString(); }
    const std::vector<std::pair<QString, QVariant>>& todos() const { return v_; }

    // The names asked for through valor() or texto(), by this object and its
    // copies, in the order first asked.
    QStringList leidos() const { return *leidos_; }

private:
    void compruebaNombre(const QString& nombre) const;

    QString dialogo_;
    std::vector<std::pair<QString, QVariant>> v_;
    QStringList ausentes_;
    std::function<void()> refresca_;
    std::shared_ptr<QStringList> leidos_ = std::make_shared<QStringList>();
};

// The values of the row for these arguments (the conversions above).
Valores Convierte(const Fila& fila, const Argumentos& a);

// Implemented by the dialogs that take values of their own; called after
// the Contexto is set and before the load.
class ConEntradas {
public:
    virtual ~ConEntradas() = default;
    virtual void RecibeEntradas(const Valores& valores) = 0;
};

// The values to a dialog before its load, as AbreFormulario gives them: the
// shared roles into its Contexto, the rest through ConEntradas.
void Entrega(controles::Ventana& ventana, const Valores& valores);
// A value that goes to the shared Contexto (RucDeclarante, ..., TotalCasilla).
bool EsRolCompartido(const QString& nombre);

// The key is in the table and its dialog is part of the program.
bool DialogoConstruido(const QString& clave);

// Opens the key's dialog modally and returns its result when it closes. A
// key not in the table opens nothing and returns empty; a dialog not built
// yet is reported to the user ("La ventana ... aún no está disponible en
// esta versión del programa.") and returns empty: a caller that writes the
// result into a box asks DialogoConstruido first.
QVariant AbreFormulario(const Argumentos& a);

}  // namespace despachador
