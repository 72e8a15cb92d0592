#pragma once
// What every control of this layer shares with the Windows toolkit the system
// was designed for: colours shown from their values, a control's own
// Enabled and Visible flags, key codes and shift states, "Name(index)" names
// of control arrays, twips, and the toolkit's DoEvents and "Enter moves on".
#include <QColor>
#include <QPalette>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>

#include "comun/texto/colores.h"

class QAbstractScrollArea;
class QFocusEvent;
class QKeyEvent;
class QObject;
class QPushButton;
class QWidget;

namespace controles {

// ---------------------------------------------------------------------------
// Colours: values as the system writes them (comun/texto/colores.h), shown
// through the application palette.
using texto::ColorVB;
using texto::EsColorSistema;
using texto::RGB;
using texto::vbAzulAyuda;
using texto::vbBlack;
using texto::vbButtonFace;
using texto::vbButtonText;
using texto::vbCyan;
using texto::vbScrollBars;
using texto::vbWhite;
using texto::vbWindowBackground;
using texto::vbWindowText;

// The colour shown for a value: system colours map to the application
// palette's group (button face, window background, scroll bar, texts).
QColor AQColor(ColorVB c, QPalette::ColorGroup grupo = QPalette::Active);
// Contrast of two colours, from 1 (the same) to 21 (black on white).
double Contraste(const QColor& a, const QColor& b);
// A text colour that reads on `fondo`: `letra` itself when it does, else
// `letra` taken toward black or white, whichever reads, until it does.
QColor LetraLegible(const QColor& fondo, const QColor& letra);
// A disabled control's text: `letra` dimmed toward `fondo`, still readable.
QColor LetraApagada(const QColor& fondo, const QColor& letra);
// A background role and the text role drawn on it, in the system's values.
struct ParColores {
    QPalette::ColorRole rolFondo;
    QPalette::ColorRole rolLetra;
    ColorVB fondo;
    ColorVB letra;
};
// Gives a control each pair in every state (enabled, read-only, disabled),
// the text made readable on its background, and a readable selection: a
// background forced on a dark or light desktop keeps its text legible.
void PintaColores(QWidget* w, std::initializer_list<ParColores> pares);
// The palette an option's or check box's indicator is drawn with: the
// style draws its ring a shade darker than the Window colour, its fill in
// Base and its mark in Text. On what is behind it (its own back colour, else
// its container's) the ring, or for a control that fills its own back the
// fill, stands at 3:1 in every state (the ring the keyboard's focus draws in
// the Highlight colour too), and the mark reads on the fill, dimmed when
// disabled: a choice shows chosen or not on a dark desktop.
QPalette PaletaIndicador(const QWidget* w);
// While a grid or a multi-line text has the focus, its frame is drawn as the
// style draws a focused box's: the style shows no focus of its own on them,
// and a keyboard user would not see where his keys go.
void MarcoDeFoco(QAbstractScrollArea* area);
// Paints a control's own background (labels, frames, option buttons) in a
// colour, with a readable text over it; the button face is the container's
// and paints nothing of its own.
void PintaFondo(QWidget* w, ColorVB c, ColorVB letra = vbButtonText);

// ---------------------------------------------------------------------------
// A control's own flags. The toolkit keeps Enabled and Visible per control:
// a control inside a disabled frame or a hidden tab page keeps its own flag
// True, and is usable or seen only when its own flag and every container's
// are set. Qt keeps the same two facts; these read the control's own one.
bool HabilitadoPropio(const QWidget* w);  // Enabled as the toolkit reads it
bool VisiblePropio(const QWidget* w);     // Visible as the toolkit reads it
// What the user gets: own flag and every container's.
bool HabilitadoEfectivo(const QWidget* w);
bool VisibleEfectivo(const QWidget* w);  // within its top-level window

// ---------------------------------------------------------------------------
// Control arrays: element i of "txtValor" is named "txtValor(i)".
QString NombreElemento(const QString& arreglo, int indice);
// The index of a name "Name(i)"; -1 for a plain name.
int IndiceDeNombre(const QString& nombre);
// The array name of "Name(i)" (the whole name for a plain one).
QString ArregloDeNombre(const QString& nombre);

// ---------------------------------------------------------------------------
// Keys. KeyDown gets the toolkit's key code (vbKeyA = 65 ... , Enter 13,
// Insert 45, Delete 46, F1 112, the context-menu key 93, 0 for keys without
// one) and the shift state (1 Shift, 2 Ctrl, 4 Alt, added).
// KeyPress gets the character code (KeyAscii): the typed character's code
// point, 8 Backspace, 13 Enter, 27 Escape, 1-26 for Ctrl+A .. Ctrl+Z; 0 when
// the key types no character (arrows, function keys, Alt combinations).
enum CodigoTecla : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyApps = 93,  // the context-menu key
    vbKeyF1 = 112,
};
enum EstadoShift : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
int CodigoTeclaDe(const QKeyEvent* e);
int EstadoShiftDe(Qt::KeyboardModifiers m);
int CodigoAsciiDe(const QKeyEvent* e);
// Mouse buttons as the toolkit numbers them: 1 left, 2 right, 4 middle.
int BotonRatonDe(Qt::MouseButton b);
int BotonesRatonDe(Qt::MouseButtons b);  // the held buttons, added
// A focus change between controls of a window; the window losing or
// getting the activation (message boxes, dialogs, popups) is none.
bool EsFocoEntreControles(const QFocusEvent* e);

// ---------------------------------------------------------------------------
// Twips: 1440 to the inch, on the screen's logical resolution.
int TwipsAPixeles(int twips, double puntosPorPulgada);
int PixelesATwips(int pixeles, double puntosPorPulgada);
double PuntosPorPulgada();  // the primary screen's logical DPI (96 without one)
int TwipsAPixeles(int twips);
int PixelesATwips(int pixeles);
// Places a widget as the toolkit's Move(left, top, width, height) in twips.
void MueveTwips(QWidget* w, int izquierda, int arriba, int ancho, int alto);

// ---------------------------------------------------------------------------
// Lets pending window events run once (the toolkit's DoEvents), posted
// events included (the deferred focus reactions of the tab strips).
void DoEvents();
// Moves the focus to the next control in tab order once the current
// reaction returns, as a posted Tab keystroke does (the focus of the window
// holding `desde`, else the application's focus). Requests made before the
// move runs are one move, so a KeyPress reaction that also sends a Tab on
// Enter does not skip a field.
void SiguienteCampo(QWidget* desde = nullptr);
// The key handling of the controls that type nothing (lists, options,
// check boxes): KeyPress gets the character code and may refuse it (0);
// Enter then presses the window's default button or, with enterAvanza,
// moves to the next field. True when the key was used up.
bool TeclaDeControl(QWidget* w, QKeyEvent* e, const std::function<void(int&)>& KeyPress,
                    bool enterAvanza);
// Enter in a control: the window's default button, else the next field.
void EnterEnControl(QWidget* w, bool enterAvanza);
// The toolkit's Beep: a key a box refuses where the user must notice it (a
// letter the box has no letters for, a box already full). Pitidos() counts
// them, for the tests.
void Pita();
int Pitidos();
// The enabled, visible default button of the window holding w, if any.
QPushButton* BotonPorDefecto(const QWidget* w);

}  // namespace controles
