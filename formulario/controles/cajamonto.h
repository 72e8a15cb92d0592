#pragma once
// CajaMonto: the assistants' amount box, a CajaTexto for a whole amount.
//
// - A policy per box says how it is shown: on getting the focus its length
//   limit and edit mask ("#########0", the plain number), on leaving them its
//   length limit and display mask ("#,###,###,##0"); an empty mask leaves the
//   text as it is (a box never reformatted keeps what was typed or set), a
//   length 0 leaves the limit. An empty text stays empty; a text that is no
//   number is left unchanged. A rewrite is a change of the text (Change runs).
// - Options: `parentesis` edits the amount as its absolute value and shows it
//   between parentheses ("(1,234)"); `signo` takes a "-": typed once, into an
//   empty box as typed, into a box holding text in front of that text.
// - Keys: the window's own KeyPress (the box's or its array's) runs first,
//   on the key as typed, and may refuse it (0). On what it leaves, Enter moves
//   on to the next field (SiguienteCampo), then every key passes the key
//   filter, whose answer replaces the key (the suite utility's FiltraTecla
//   with its three options false unless the window gives its own Filtro), so
//   Enter types nothing and presses no default button. A point or comma the
//   filter refuses is told beside the box (AvisaSinCentimos).
// - A double click acts as Enter (the window's KeyPress gets 13), unless the
//   policy leaves it to the window's own DblClick reaction.
// - Paste stays blocked as in every box of the layer.
#include <QString>
#include <functional>

#include "formulario/controles/cajatexto.h"

namespace controles {

// The help line's own words beside an amount box that refused a decimal
// point or comma, so the user sees why nothing was typed.
extern const char* const kAvisoSinCentimos;
// Shows it when `tecla` was a point or comma and `resultado` refuses it (0).
// The note stays for a few seconds while the user types on, and goes when
// the box loses the focus.
void AvisaSinCentimos(QWidget* caja, int tecla, int resultado);
// The note while it shows (a QLabel), else null.
QWidget* AvisoSinCentimosVisible();

// How one amount box is shown and what it takes.
struct PoliticaMonto {
    int largoEdicion = 10;                   // MaxLength with the focus (0: as it is)
    QString mascaraEdicion = "#########0";   // the text with the focus (empty: as it is)
    int largoVista = 13;                     // MaxLength without the focus (0: as it is)
    QString mascaraVista = "#,###,###,##0";  // the text without it (empty: as it is)
    bool parentesis = false;                 // the absolute value, edited plain, shown "(1,234)"
    bool signo = false;                      // a "-" may be typed
    bool dobleClicEsEnter = true;            // false: a double click is the window's alone

    // The month boxes: the length limit on getting the focus, never reformatted.
    static PoliticaMonto SinFormato(int largo) { return {largo, {}, 0, {}}; }
};

class CajaMonto : public CajaTexto {
    Q_OBJECT
public:
    using Politica = PoliticaMonto;

    explicit CajaMonto(QWidget* parent = nullptr, const QString& nombre = QString(),
                       Politica politica = {});

    const Politica& politica() const { return politica_; }
    void setPolitica(Politica p);

    // The window's key filter (0 refuses the key); none: FiltraTecla.
    std::function<int(int)> Filtro;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    // Runs a key event with the standard step after the window's reaction.
    template <class Evento, class Base>
    void conPaso(Evento* e, Base base);
    // Enter, the sign and the filter, on a key the window's reaction left.
    void paso(int& KeyAscii);
    void alEntrar();
    void alSalir();
    void dobleClic();

    Politica politica_;
    bool enTecla_ = false;
};

}  // namespace controles
