#pragma once
// Test harness for windows built on the controls layer. Link `controles_arnes`
// (it brings a main() creating the QApplication unless the test has its own)
// and register the test as GUI:
//   kolpa_test(mi_test tests/mi_test.cpp LIBS controles_arnes GUI)
//
//   arnes::Escenario esc;               // temp folder, KOLPA_INI, recorder
//   MiVentana v;  arnes::Muestra(&v);   // shown offscreen and active
//   auto* t = arnes::Busca<controles::CajaTexto>(&v, "txtValor(113)");
//   arnes::Escribe(t, "1234");          // focus + typed key by key
//   arnes::Tecla(t, Qt::Key_Return);
//   esc.responde(mensajes::vbNo);       // answer of the next box
//   arnes::Clic(arnes::Busca<QWidget>(&v, "cmdGrabar"));
//   EXPECT_EQ(esc.textos(), QStringList{"..."});   // what was shown
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "comun/mensajes/mensajes.h"
#include "pruebas/entorno.h"

class QTabWidget;

namespace controles {
class ListaDesplegable;
class Pestanas;
}  // namespace controles

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace arnes {

// A temporary suite folder with KOLPA_INI pointing into it (restored when
// the scenario ends) and a recording message service whose answers come from
// a script (else each box's default answer).
class Escenario {
public:
    Escenario();
    ~Escenario();
    Escenario(const Escenario&) = delete;
    Escenario& operator=(const Escenario&) = delete;

    QString carpeta() const { return dir_.path() + QLatin1Char('/'); }
    QString ini() const { return carpeta() + QStringLiteral("KOLPA.INI"); }

    void responde(mensajes::Respuesta r) { (*grabadora_)->responde(r); }
    QStringList textos() const { return (*grabadora_)->textos(); }
    const std::vector<mensajes::Caja>& cajas() const { return (*grabadora_)->cajas(); }
    void limpia() { (*grabadora_)->limpia(); }

private:
    QTemporaryDir dir_;
    std::optional<pruebas::Entorno> ini_;
    std::unique_ptr<mensajes::GrabadoraInstalada> grabadora_;
};

// Shows a window and makes it the active one; pending events run.
void Muestra(QWidget* ventana);

// The script of the windows a dialog opens (V: controles::Ventana): each is
// recorded, shown and given the next step, which must close it; a window
// without a step left fails the test and is unloaded. Its shower goes to the
// window table:
//
//   arnes::Guion<controles::Ventana> guion;
//   guion.pon({[&](controles::Ventana* w) { ...; w->Descarga(); }});
//   ventanas::EstableceMostrador(guion.mostrador());
template <class V>
class Guion {
public:
    using Paso = std::function<void(V*)>;
    void pon(std::deque<Paso> pasos) { pasos_ = std::move(pasos); }
    // The window table's shower: 0 for every window.
    std::function<int(V*)> mostrador() {
        return [this](V* w) {
            abiertas_ << w->objectName();
            Muestra(w);
            if (pasos_.empty()) {
                ADD_FAILURE() << "ventana sin paso: " << w->objectName().toStdString();
                w->Descarga();
                return 0;
            }
            Paso paso = std::move(pasos_.front());
            pasos_.pop_front();
            paso(w);
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
            return 0;
        };
    }
    // The names of the windows shown, in order, and the steps left.
    const QStringList& abiertas() const { return abiertas_; }
    const std::deque<Paso>& pasos() const { return pasos_; }

private:
    std::deque<Paso> pasos_;
    QStringList abiertas_;
};

// The control named `nombre` ("txtValor(113)") inside the window; throws
// std::runtime_error naming it when there is none of that type.
QObject* BuscaObjeto(QObject* ventana, const QString& nombre);
template <class T>
T* Busca(QObject* ventana, const QString& nombre) {
    T* t = qobject_cast<T*>(BuscaObjeto(ventana, nombre));
    if (!t) throw std::runtime_error(("control of another type: " + nombre).toStdString());
    return t;
}

// Pending events run (the toolkit's DoEvents, posted events included).
void Procesa();

// Gives the control the focus as the user would (Tab order aside).
void Enfoca(QWidget* control);
// Types a text key by key into the control (after focusing it).
void Escribe(QWidget* control, const QString& texto);
// One key with modifiers, to the control (after focusing it).
void Tecla(QWidget* control, Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);
// A left click in the middle of the control; pending events run after it.
void Clic(QWidget* control, Qt::MouseButton boton = Qt::LeftButton);
void DobleClic(QWidget* control);
// A double click at a point of the control (an item of a list: its viewport).
void DobleClicEn(QWidget* control, QPoint punto);
// Every scroll area holding the control scrolled so that its point `punto`
// is in view, as the user does before he clicks there.
void DesplazaHasta(QWidget* control, QPoint punto);
// The wheel turned `muescas` notches (negative: towards the user, down a
// page) with the pointer at the control's middle, as the window system
// delivers it: to the control's window, which hands it to the widget under
// the pointer and on to its parents while none takes it.
void Rueda(QWidget* control, int muescas = -1);
// The user picks item `indice` of a drop-down list.
void Elige(controles::ListaDesplegable* lista, int indice);
// The user clicks the header of tab `indice`.
void ClicPestana(QTabWidget* pestanas, int indice);
// The widget that has the focus in the control's window.
QWidget* ConFoco(QWidget* ventana);
// What a control shows: the text of a text box (a masked one with its
// prompts), list, label, button, frame caption or status-bar field; the
// window title of a window.
QString TextoDe(QWidget* control);

}  // namespace arnes
