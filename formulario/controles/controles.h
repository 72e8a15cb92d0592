#pragma once
// The controls layer of declform: Qt widgets with the behaviour of the
// Windows toolkit the system was designed for. Each header documents its
// controls; vb.h holds what they share (colours, own flags, keys, twips).
//
// How the system's control code reads with the layer:
//
//   toolkit                           layer
//   TextBox / MaskEdBox               CajaTexto / FechaMascara (cajatexto.h)
//   txtX.Text = s, txtX.Text          setText(s), Text()
//   .Enabled / .Visible / .Locked     setEnabled / setVisible / setLocked and
//                                     Enabled() / Visible() / Locked() (own)
//   .MaxLength, .BackColor = &H8000000F   setMaxLength, setBackColor(vbButtonFace)
//   .SelStart, .SelLength, .SetFocus  setSelStart, setSelLength, setFocus()
//   txtX_Change, _GotFocus, _LostFocus   signals Change, GotFocus, LostFocus
//   txtX_KeyPress(KeyAscii)           txtX->KeyPress = [](int& KeyAscii) {...}
//   txtX_KeyDown(KeyCode, Shift)      txtX->KeyDown = [](int& KeyCode, int Shift) {...}
//   txtValor_Change(Index)            ArregloCajas::Change(int Index) (arreglos.h)
//   OptionButton array, .Value        FamiliaOpciones, BotonOpcion::setValue (botones.h)
//   CheckBox .Value 0/1/2             CasillaVerificacion::setValue
//   CommandButton, .Default, .Cancel  BotonComando, ArregloBotones
//   Label / Frame .Caption            Etiqueta / Marco (etiquetas.h)
//   ComboBox (style 2) .ListIndex     ListaDesplegable (lista.h)
//   SSTab .Tab, .TabEnabled(i), .TabVisible(i)   Pestanas (pestanas.h)
//   Data control / DataGrid           ControlDatos / GrillaDatos (controldatos.h, grilla.h)
//   Screen.MousePointer = vbHourglass PunteroEspera(), or a PunteroOcupado scope (puntero.h)
//   DoEvents                          DoEvents() (vb.h)
//   MsgBox                            mensajes::MsgBox; MensajesQt shows it (mensajesqt.h)
//   ScrollBar (a Tab stop)            BarraDesplazamiento (barra.h)
//   the suite's status bar            BarradeEstadoQVR (barraestado.h)
//   Form, Form_Load, Unload Me        controles::Ventana, Form_Load, Descarga (ventana.h,
//                                     included on its own)
//   a form's public properties        Ventana::Contexto (contexto_dialogo.h)
//   focus, MouseMove, DblClick, KeyPress shared by every control (control.h)
//
// Writing a control from code raises its reaction as a user's change does
// (Change, Click), at once and nested, which the system's code relies on.
// Window tests use the harness in pruebas/arnes.h.
#include "formulario/controles/arreglos.h"
#include "formulario/controles/barra.h"
#include "formulario/controles/barraestado.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/control.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/mensajesqt.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
