#pragma once
// The declaration's numbered boxes ("casillas") as a model: per box its text
// and the flags the engine reads and sets (enabled, locked, background,
// maximum length, alignment), built from one table (casillas_tabla.cpp).
//
// Writing a text compares exactly; a different text is stored, shown on the
// widget (the window's mirror) and then the one change reaction runs at
// once, nested inside the write. The cascade of box changes is just these
// nested writes, in the order the code makes them. Setting a flag raises
// nothing. A number that is not a box is ignored when written (logged once)
// and reads "" with false flags.
//
//   Casillas cas;
//   cas.Change = [&](int Index) { ... };   // txtValor_Change
//   cas.txtValor[113].setText("0");
//   if (cas.txtValor[201].Enabled()) ...
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "comun/texto/colores.h"

namespace declaracion {

using texto::ColorVB;

// How a box looks when the form is built.
enum class Aspecto {
    Blanco,            // white, typed by the user
    Celeste,           // light cyan: a box with a detail dialog
    CelesteBloqueada,  // the same, locked
    Gris,              // button face: computed, locked
    GrisAbierta,       // button face, not locked
    Barra,             // scroll-bar colour
    BarraBloqueada,    // the same, locked
    Ventana,           // the default window colour
};

// A row of the box table: where the box sits on the form and how it starts.
struct FilaCasilla {
    int numero;
    const char* tira;      // tab strip holding the box's page ("" none: not shown)
    int pagina;            // page of that strip (-1 none)
    const char* marco;     // frame holding the box ("" none)
    const char* etiqueta;  // the printout's label for the box ("" none)
    Aspecto aspecto;
    int largo;           // maximum length at creation (0 no limit)
    bool deshabilitada;  // disabled when the form opens
    bool izquierda;      // text aligned to the left (codes, dates, names)
};
const std::vector<FilaCasilla>& TablaCasillas();
const FilaCasilla* FilaDeCasilla(int numero);
ColorVB ColorDe(Aspecto a);
bool BloqueadaDe(Aspecto a);

class Casillas {
public:
    Casillas();
    Casillas(const Casillas&) = delete;
    Casillas& operator=(const Casillas&) = delete;

    // A box handle, as the code reads `txtValor(n)`.
    class Caja {
    public:
        int Index() const { return n_; }
        bool Existe() const;
        QString Text() const;
        void setText(const QString& t) const;
        bool Enabled() const;
        void setEnabled(bool v) const;
        bool Locked() const;
        void setLocked(bool v) const;
        ColorVB BackColor() const;
        void setBackColor(ColorVB c) const;
        int MaxLength() const;
        void setMaxLength(int n) const;
        bool AlineadaIzquierda() const;

    private:
        friend class Casillas;
        Caja(Casillas* m, int n) : m_(m), n_(n) {}
        Casillas* m_;
        int n_;
    };

    // txtValor[n]: the handle of box n (a number without a box gives a
    // handle whose writes do nothing).
    class Arreglo {
    public:
        Caja operator[](int n) const { return Caja(m_, n); }

    private:
        friend class Casillas;
        explicit Arreglo(Casillas* m) : m_(m) {}
        Casillas* m_;
    };
    const Arreglo txtValor{this};

    bool Existe(int n) const { return estado(n) != nullptr; }
    std::vector<int> Numeros() const;

    // The one change reaction of the boxes (the form's txtValor_Change).
    std::function<void(int Index)> Change;
    // Box 113 losing the focus (its own reaction; the box is not reformatted).
    std::function<void()> PerdidaFoco113;
    // Text of the item chosen in the legal representative's document-type
    // list (cboTipDocRepLegal): characters 68-69 give box 226's length.
    std::function<QString()> ItemTipoDocRepLegal;

    // The window's mirror: a stored text and a changed flag reach the widget.
    std::function<void(int n, const QString& texto)> MuestraTexto;
    std::function<void(int n)> MuestraAspecto;

    // Optional trace of every stored write, for tests.
    struct Escritura {
        int casilla;
        QString anterior;
        QString nuevo;
        int profundidad;  // 0 for a write outside any change reaction
        bool operator==(const Escritura&) const = default;
    };
    void setRastro(std::vector<Escritura>* rastro) { rastro_ = rastro; }
    int Profundidad() const { return profundidad_; }

    // Opens a box for typing: enabled, white, unlocked; the text stays.
    void Habcasilla(int n);
    // Closes a box: text "" first (its reaction sees the empty box), then
    // disabled, button face, locked.
    void Descasilla(int n);
    // The box's text as a whole number: 0 when empty or only blanks.
    double FormateaCasillaEntero(int n) const;
    // The amount of a box (the edit-mask reading).
    double Monto(int n) const;

    // A box that shows its amount in parentheses, or as plain digits while
    // it is edited: the parentheses are its look, not a sign.
    static bool EnParentesis(int n);
    // The switch between the edit form (with the focus) and the display form.
    void txtValor_GotFocus(int n);
    void txtValor_LostFocus(int n);

private:
    struct Estado {
        QString texto;
        // The text's amount and whole number, worked out when first asked
        // for after each write: a cascade reads the same boxes many times.
        mutable double monto = 0, entero = 0;
        mutable bool montoListo = false, enteroListo = false;
        bool habilitada = true;
        bool bloqueada = false;
        ColorVB fondo = texto::vbWhite;
        int largo = 0;
        bool izquierda = false;
    };
    Estado* estado(int n);
    const Estado* estado(int n) const;
    void escribe(int n, const QString& t);
    void aspecto(int n);
    int largoTipoDocRepLegal() const;

    std::map<int, Estado> cajas_;
    // Each box's state by its number: a cascade looks boxes up thousands of
    // times (the map's nodes stay where they are).
    std::vector<Estado*> porNumero_;
    std::set<int> avisadas_;
    std::vector<Escritura>* rastro_ = nullptr;
    int profundidad_ = 0;
};

}  // namespace declaracion
