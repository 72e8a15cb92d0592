#pragma once
// The fixture of the registers' window tests: an installed suite with the
// program's state pointed at it (pruebas::SuitePrograma), every window of the
// program registered, and the script of the windows a dialog opens in turn;
// RegistroEnFecha also stops the program's clock.
//
//   class Donaciones : public detalles::prueba::RegistroPrueba { ... };
//   Guion({[&](controles::Ventana* w) { ...; w->Descarga(); }});
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "comun/texto/texto.h"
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

// The same with the program's clock at 15/03/2019 10:00, for the registers
// whose dates are checked against today.
class RegistroEnFecha : public RegistroPrueba {
protected:
    void SetUp() override {
        RegistroPrueba::SetUp();
        texto::EstableceReloj([] { return QDateTime(QDate(2019, 3, 15), QTime(10, 0)); });
    }
    void TearDown() override {
        texto::EstableceReloj({});
        RegistroPrueba::TearDown();
    }
};

}  // namespace detalles::prueba
