// The form's side of the box cascade (logica/calculos/cascada): a box's
// change runs its row, and the rules' acts on the window beside the boxes.
#include <QCoreApplication>
#include <cassert>
#include <utility>

#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/cascada.h"
#include "formulario/declaracion/logica/calculos/reglas.h"
#include "formulario/shell/estado.h"

namespace declaracion {

void FrmKXI::Cede() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void FrmKXI::conectaMotor() {}

bool FrmKXI::opcion(const char* familia, int indice) const {
    // The cascade asks the same few families by their literal names on every
    // keystroke: each literal's question in the answers, found once, or its
    // family when it is no answer there (a family, once built, stays the
    // form's).
    auto& [f, pregunta] = familiaDeLiteral_[familia];
    if (pregunta == kSinBuscar) {
        const auto p = PreguntaDe(QString::fromLatin1(familia));
        pregunta = p ? int(*p) : -1;
    }
    if (pregunta >= 0) return respuestas.Eleccion(calculo::Pregunta(pregunta)) == indice;
    if (!f || f->objectName() != QLatin1StringView(familia))
        f = Opciones(QString::fromLatin1(familia));
    return f && f->Seleccionado() == indice;
}

bool FrmKXI::condicionRectifica() const { return respuestas.CondicionRectifica(); }

// Focus moves of a change wait for the outermost change handling to end.
void FrmKXI::enfocaAlSalir(int n, bool entera) {
    if (profundidadCambio_ > 0) {
        focoPendiente_ = n;
        focoEntero_ = entera;
    } else {
        EnfocaCasilla(n, entera);
    }
}

void FrmKXI::txtValor_Change(int Index) {
    assert(profundidadCambio_ < 256 && "runaway box cascade");
    if (profundidadCambio_++ == 0) ++cascadas_;
    calculo::Cascada e{
        memoria_, {TxtTotalSaldo, PerdidaCargada}, estado::TasaImpuesto, rastroPasos_};
    calculo::CambiaCasilla(calculo(), e, Index);
    if (--profundidadCambio_ == 0 && focoPendiente_) {
        const int n = focoPendiente_;
        focoPendiente_ = 0;
        EnfocaCasilla(n, std::exchange(focoEntero_, false));
    }
}

// ------------------------------------------------------------ rules' acts

void FrmKXI::ReglaBalanceComprobacion() { calculo::ReglaBalanceComprobacion(calculo()); }

void FrmKXI::EntornoCalculo::MarcoArrastre(bool visible) {
    if (auto* marco = f_.Marco(QStringLiteral("FrameArrastre2005"))) marco->setVisible(visible);
}

void FrmKXI::EntornoCalculo::ArrastrePorDefecto() {
    if (controles::FamiliaOpciones* arrastre = f_.Opciones(QStringLiteral("OptArrastre2005"));
        arrastre && arrastre->Seleccionado() < 0) {
        const bool antes = f_.silencio_;
        f_.silencio_ = true;
        (*arrastre)[0]->setValue(true);
        f_.silencio_ = antes;
    }
}

bool FrmKXI::EntornoCalculo::RucValido(const QString& ruc) const {
    return estado::objUtilitario && estado::objUtilitario->ValidaRuc(ruc);
}

void FrmKXI::EntornoCalculo::MuestraPaginaRuc(int casilla) {
    f_.SSTab1->setTab(5);
    if (casilla == 226) f_.SSTab4->setTab(0);
}

void FrmKXI::EntornoCalculo::PaginaBalanceComprobacion(bool encendida) {
    f_.EnciendePagina(3, encendida);
}

void FrmKXI::EnciendePagina(int tab, bool encendida) {
    if (!SSTab3) return;
    // rule T runs on every keystroke: a tab set to what it is lays the bar out anew
    if (SSTab3->TabVisible(tab) != encendida) SSTab3->setTabVisible(tab, encendida);
    if (SSTab3->TabEnabled(tab) != encendida) SSTab3->setTabEnabled(tab, encendida);
}
bool FrmKXI::PaginaEncendida(int tab) const {
    return SSTab3 && SSTab3->TabVisible(tab) && SSTab3->TabEnabled(tab);
}

}  // namespace declaracion
