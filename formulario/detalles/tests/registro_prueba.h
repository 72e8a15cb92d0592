#pragma once
// The fixture of the registers' window tests: an installed suite with the
// program's state pointed at it (pruebas::SuitePrograma), every window of the
// program registered, and the script of the windows a dialog opens in turn.
//
//   class Donaciones : public detalles::prueba::RegistroPrueba { ... };
//   Guion({[&](controles::Ventana* w) { ...; w->Descarga(); }});
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "formulario/controles/botones.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"

namespace detalles::prueba {

class RegistroPrueba : public pruebas::SuitePrograma {
protected:
    void SetUp() override {
        SuitePrograma::SetUp();
        ventanas::RegistraTodas();
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        SuitePrograma::TearDown();
    }

    // Each window the dispatcher opens is shown and runs the next step.
    void Guion(std::deque<std::function<void(controles::Ventana*)>> pasos) {
        guion_.pon(std::move(pasos));
        ventanas::EstableceMostrador(guion_.mostrador());
    }
    // Button `i` of a list's array cmdAccion.
    static controles::BotonComando* Boton(QWidget* v, int i) {
        return arnes::Busca<controles::BotonComando>(v, QString("cmdAccion(%1)").arg(i));
    }

    arnes::Guion<controles::Ventana> guion_;
    const QStringList& abiertas_ = guion_.abiertas();
    const std::deque<std::function<void(controles::Ventana*)>>& pasos_ = guion_.pasos();
};

}  // namespace detalles::prueba
