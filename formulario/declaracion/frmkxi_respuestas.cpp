// The answers of the general-data page that open and close pages and boxes:
// rectification, income regime, the rectified concepts and the ITF question;
// and the open/close helpers the other answers share.
#include <cmath>

#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using controles::CasillaVerificacion;

namespace {

// The ITF boxes the "Si" opens, in order.
constexpr int kITFAbiertas[] = {155, 156, 163, 164, 143, 181};
// The income-tax debt boxes a cleared "Renta 3ra. categoría" empties, in order.
constexpr int kDeudaRenta[] = {137, 138, 139, 142, 505, 146, 141, 144, 145, 180};

}  // namespace

void FrmKXI::conectaRespuestas() {
    auto familia = [this](const char* nombre, void (FrmKXI::*r)(int)) {
        if (auto* f = Opciones(QString::fromLatin1(nombre)))
            connect(f, &controles::FamiliaOpciones::Click, this,
                    [this, r](int i) { reaccion([&] { (this->*r)(i); }); });
    };
    familia("OptRectifica", &FrmKXI::OptRectifica_Click);
    familia("OpRegRenta", &FrmKXI::OpRegRenta_Click);
    familia("OptITF", &FrmKXI::OptITF_Click);
    if (auto* c = Control<CasillaVerificacion>(QStringLiteral("ChkRenta")))
        connect(c, &CasillaVerificacion::Click, this,
                [this] { reaccion([this] { ChkRenta_Click(); }); });
    if (auto* c = Control<CasillaVerificacion>(QStringLiteral("ChkITF")))
        connect(c, &CasillaVerificacion::Click, this,
                [this] { reaccion([this] { ChkITF_Click(); }); });
    conectaRespuestas2();
}

// ------------------------------------------------------------ helpers

void FrmKXI::AbreCasilla(int n, Fondo fondo) {
    txtValor[n].setEnabled(true);
    txtValor[n].setBackColor(fondo == Fondo::Celeste ? texto::vbCyan : texto::vbWhite);
}

void FrmKXI::CierraCasilla(int n, bool vacia) {
    if (vacia) txtValor[n].setText(QString());
    txtValor[n].setEnabled(false);
    txtValor[n].setBackColor(texto::vbButtonFace);
}

void FrmKXI::AbreControl(const QString& nombre, Fondo fondo) {
    QWidget* w = Control(nombre);
    if (!w) return;
    w->setEnabled(true);
    const texto::ColorVB c = fondo == Fondo::Celeste ? texto::vbCyan : texto::vbWhite;
    if (auto* t = qobject_cast<controles::CajaTexto*>(w))
        t->setBackColor(c);
    else if (auto* l = qobject_cast<controles::ListaDesplegable*>(w))
        l->setBackColor(c);
}

void FrmKXI::CierraControl(const QString& nombre, bool vacia) {
    QWidget* w = Control(nombre);
    if (!w) return;
    if (auto* t = qobject_cast<controles::CajaTexto*>(w)) {
        if (vacia) t->setText(QString());
        t->setBackColor(texto::vbButtonFace);
    } else if (auto* l = qobject_cast<controles::ListaDesplegable*>(w)) {
        if (vacia) l->setListIndex(-1);
        l->setBackColor(texto::vbButtonFace);
    }
    w->setEnabled(false);
}

bool FrmKXI::RespondeSi(const char* familia, int casilla) const {
    return opcion(familia, 1) || respuestas.Identificacion(casilla) == QLatin1String("1");
}

void FrmKXI::Pestana(controles::Pestanas* tira, int tab, bool habilitada) {
    if (tira) tira->setTabEnabled(tab, habilitada);
}

void FrmKXI::MarcaModificado() {
    if (!Cargando) Modificado = true;
}

// ------------------------------------------------------------ rectification

void FrmKXI::OptRectifica_Click(int Index) {
    ModeloRespuestas::Codigo codigo = ValoresIdentificacion[805];
    codigo = QString();
    auto actEco = [this](bool v) {
        if (Label1.count(25)) Label1.at(25)->setEnabled(v);
        for (int i : {0, 1})
            if (auto* b = Control(controles::NombreElemento("OptActEco", i))) b->setEnabled(v);
        if (auto* m = Marco(QStringLiteral("Frame4"))) m->setEnabled(v);
    };
    auto preguntaITF = [this](bool v) {
        if (auto* m = Marco(QStringLiteral("Frame27"))) m->setEnabled(v);
        if (Label1.count(27)) Label1.at(27)->setEnabled(v);
        for (int i : {0, 1})
            if (auto* b = Control(controles::NombreElemento("OptITF", i))) b->setEnabled(v);
    };
    auto* renta = Control<CasillaVerificacion>(QStringLiteral("ChkRenta"));
    auto* itf = Control<CasillaVerificacion>(QStringLiteral("ChkITF"));
    if (Index == 1) {
        codigo = QStringLiteral("1");
        if (!Cargando) {
            controles::PunteroNormal();
            mensajes::MsgBox(
                QStringLiteral("Recuerde que debe consignar información en todas las casillas, "
                               "inclusive aquellas que no está rectificando.") +
                    QChar(10) +
                    QStringLiteral("En caso se determine un mayor porcentaje o coeficiente para "
                                   "los pagos a cuenta mensuales, de ser el caso deberá "
                                   "regularizar el pago."),
                mensajes::vbExclamation, windowTitle());
        }
        if (renta) renta->setEnabled(true);
        if (itf) itf->setEnabled(true);
        preguntaITF(false);
        Pestana(SSTab1, 6, false);
        MarcaModificado();
        actEco(false);
    } else if (Index == 0) {
        codigo = QStringLiteral("0");
        for (CasillaVerificacion* c : {renta, itf})
            if (c) {
                c->setEnabled(false);
                c->setValue(CasillaVerificacion::vbUnchecked);
            }
        preguntaITF(true);
        Pestana(SSTab1, 1, true);
        Pestana(SSTab1, 2, !opcion("OptMineria", 1) && !opcion("OptHidrocarburos", 1));
        Pestana(SSTab1, 3, !opcion("OptMineria", 1));
        Pestana(SSTab1, 5, true);
        for (int t : {2, 4, 5}) Pestana(SSTab2, t, true);
        HabilitaCasillasRenta(true);
        if (opcion("OptITF", 1)) {
            HabilitaCasillasITF(true);
            if (opcion("OptRectifica", 0) ||
                (itf && itf->Value() == CasillaVerificacion::vbChecked &&
                 opcion("OptRectifica", 1)))
                Pestana(SSTab1, 6, true);
        }
        MarcaModificado();
        actEco(true);
    }
}

// ------------------------------------------------------------ regime

void FrmKXI::OpRegRenta_Click(int Index) {
    (void)Index;
    if (Cargando) return;
    const double limite =
        1700 * texto::Val(parametros::ObtieneUIT(estado::Base(), estado::Ejercicio));
    Calcular113();
    if (!opcion("OpRegRenta", 2)) return;
    auto entero = [](const QString& t) {
        return std::fabs(texto::Val(texto::Format(QVariant(t), "###########0")));
    };
    double ingresos = 0;
    for (int n : {463, 473, 475, 481}) ingresos += entero(txtValor[n].Text());
    ingresos += entero(estado::DetalleCasillas430(477, 432));
    if (ingresos > limite) {
        controles::PunteroNormal();
        mensajes::MsgBox(QStringLiteral("Sus ingresos superan las 1700 UIT, usted debe declarar "
                                        "en el Régimen General."),
                         mensajes::vbCritical);
    }
}

// ------------------------------------------------------------ concepts and ITF

void FrmKXI::ChkRenta_Click() {
    if (!opcion("OptRectifica", 1)) return;
    auto* chk = Control<CasillaVerificacion>(QStringLiteral("ChkRenta"));
    auto* itf = Control<CasillaVerificacion>(QStringLiteral("ChkITF"));
    if (!chk) return;
    auto reaccionITF = [this] {
        if (opcion("OptITF", 1)) OptITF_Click(1);
        if (opcion("OptITF", 0)) OptITF_Click(0);
    };
    auto actEco = [this](bool v) {
        for (int i : {0, 1})
            if (auto* b = Control(controles::NombreElemento("OptActEco", i))) b->setEnabled(v);
        if (Label1.count(25)) Label1.at(25)->setEnabled(v);
        if (auto* m = Marco(QStringLiteral("Frame4"))) m->setEnabled(v);
    };
    if (chk->Value() == CasillaVerificacion::vbChecked) {
        Pestana(SSTab1, 1, true);
        Pestana(SSTab1, 2, !opcion("OptMineria", 1) && !opcion("OptHidrocarburos", 1));
        Pestana(SSTab1, 3, !opcion("OptMineria", 1));
        Pestana(SSTab1, 6, true);
        for (int t : {2, 3, 4, 5}) Pestana(SSTab2, t, true);
        HabilitaCasillasRenta(true);
        reaccionITF();
        if (itf && itf->Value() == CasillaVerificacion::vbUnchecked) Pestana(SSTab1, 6, false);
        if (opcion("OptInafectacion", 1)) Reaplica([this] { OptInafectacion_Click(1); });
        actEco(true);
        Pestana(SSTab1, 5, true);
    } else if (chk->Value() == CasillaVerificacion::vbUnchecked) {
        for (int t : {1, 2, 3, 5}) Pestana(SSTab1, t, false);
        for (int t : {2, 3, 4, 5}) Pestana(SSTab2, t, false);
        HabilitaCasillasRenta(false);
        reaccionITF();
        if (opcion("OptInafectacion", 1)) Reaplica([this] { OptInafectacion_Click(1); });
        actEco(false);
        for (int n : kDeudaRenta) txtValor[n].setText(QString());
    }
}

// The income-tax state of ChkRenta applied again after an ITF change, with
// the sector and non-taxability answers applied as ChkRenta_Click does.
void FrmKXI::reaplicaRenta() {
    auto* chk = Control<CasillaVerificacion>(QStringLiteral("ChkRenta"));
    if (!chk) return;
    auto actEco = [this](bool v) {
        for (int i : {0, 1})
            if (auto* b = Control(controles::NombreElemento("OptActEco", i))) b->setEnabled(v);
        if (Label1.count(25)) Label1.at(25)->setEnabled(v);
        if (auto* m = Marco(QStringLiteral("Frame4"))) m->setEnabled(v);
    };
    const int v = chk->Value();
    if (v == CasillaVerificacion::vbChecked) {
        Pestana(SSTab1, 1, true);
        Pestana(SSTab1, 2, !opcion("OptMineria", 1) && !opcion("OptHidrocarburos", 1));
        Pestana(SSTab1, 3, !opcion("OptMineria", 1));
        Pestana(SSTab1, 5, true);
        for (int t : {2, 3, 4, 5}) Pestana(SSTab2, t, true);
        HabilitaCasillasRenta(true);
        actEco(true);
    } else if (v == CasillaVerificacion::vbUnchecked) {
        for (int t : {1, 2, 3, 5}) Pestana(SSTab1, t, false);
        for (int t : {2, 3, 4, 5}) Pestana(SSTab2, t, false);
        HabilitaCasillasRenta(false);
        actEco(false);
    }
    if (opcion("OptInafectacion", 1)) Reaplica([this] { OptInafectacion_Click(1); });
}

void FrmKXI::ChkITF_Click() {
    if (!opcion("OptRectifica", 1)) return;
    auto* chk = Control<CasillaVerificacion>(QStringLiteral("ChkITF"));
    if (!chk) return;
    auto reaccionITF = [this] {
        if (opcion("OptITF", 1)) OptITF_Click(1);
        if (opcion("OptITF", 0)) OptITF_Click(0);
    };
    auto preguntaITF = [this](bool v) {
        if (auto* m = Marco(QStringLiteral("Frame27"))) m->setEnabled(v);
        if (Label1.count(27)) Label1.at(27)->setEnabled(v);
        for (int i : {0, 1})
            if (auto* b = Control(controles::NombreElemento("OptITF", i))) b->setEnabled(v);
    };
    if (chk->Value() == CasillaVerificacion::vbUnchecked) {
        preguntaITF(false);
        HabilitaCasillasITF(false);
        reaccionITF();
        Pestana(SSTab1, 6, false);
        reaplicaRenta();
    } else if (chk->Value() == CasillaVerificacion::vbChecked) {
        reaccionITF();
        preguntaITF(true);
        if (opcion("OptITF", 1)) HabilitaCasillasITF(true);
        reaplicaRenta();
    }
}

void FrmKXI::OptITF_Click(int Index) {
    if (Index == 1) {
        auto* itf = Control<CasillaVerificacion>(QStringLiteral("ChkITF"));
        const bool pasa =
            opcion("OptRectifica", 0) ||
            (itf && itf->Value() == CasillaVerificacion::vbChecked && opcion("OptRectifica", 1));
        if (!pasa) return;
        Pestana(SSTab1, 6, true);
        for (int n : kITFAbiertas) AbreCasilla(n);
    } else if (Index == 0) {
        for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 143}) CierraCasilla(n, true);
        for (int n : {161, 565, 165}) txtValor[n].setText(QString());
        CierraCasilla(181, true);
        Pestana(SSTab1, 6, false);
    }
}

}  // namespace declaracion
