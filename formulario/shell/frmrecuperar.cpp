/*
 * Shows five values that the opener leaves by position in Contexto.Parametros and starts the
 * restore from them. Form_Load copies the first four into locked boxes, while the fifth, the
 * correlative, is not displayed and is read from Contexto only when the button is pressed. The
 * restore thus joins three sources: the taxpayer number from its box, the correlative from
 * Contexto, and the database, form code and period from the shell's state at that moment.
 */
#include "formulario/shell/frmrecuperar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/mensajes/mensajes.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/puntero.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/recuperar.h"

FrmRecuperar::FrmRecuperar(QWidget* padre) : Ventana(padre) {
    setObjectName("FrmRecuperar");
    setWindowTitle("Recuperar Declaración");
    Frame1 = new QGroupBox("Datos Origen", this);
    Frame1->setObjectName("Frame1");
    auto* campos = new QFormLayout(Frame1);
    // Every box is locked because the window only displays; CmdGrabar_Click also reads TxtRuc back
    // as the taxpayer number to restore.
    auto caja = [&](const char* nombre, const char* rotulo) {
        auto* c = new controles::CajaTexto(Frame1, nombre);
        c->setLocked(true);
        campos->addRow(rotulo, c);
        return c;
    };
    TxtRuc = caja("TxtRuc", "RUC :");
    TxtRazon = caja("TxtRazon", "Razon Social :");
    TxtNOrden = caja("TxtNOrden", "Nro de Orden :");
    TxtFechaE = caja("TxtFechaE", "Fecha de Envío :");
    CmdGrabar = new controles::BotonComando("&Recuperar", this);
    CmdGrabar->setObjectName("CmdGrabar");
    CmdCancelar = new controles::BotonComando("&Salir", this);
    CmdCancelar->setObjectName("CmdCancelar");
    connect(CmdGrabar, &controles::BotonComando::Click, this, &FrmRecuperar::CmdGrabar_Click);
    connect(CmdCancelar, &controles::BotonComando::Click, this, &FrmRecuperar::CmdCancelar_Click);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdGrabar);
    botones->addWidget(CmdCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame1);
    capa->addLayout(botones);
    CmdCancelar->setCancel(true);  // Escape leaves as Salir does
}

// A position past the end of the list gives an empty string, so an opener that passed only three
// values gets a blank date box instead of an out-of-range access.
QString FrmRecuperar::parametro(int i) const {
    return i < Contexto.Parametros.size() ? Contexto.Parametros.at(i).toString().trimmed()
                                          : QString();
}

bool FrmRecuperar::Form_Load() {
    controles::PunteroOcupado ocupado;
    CentrarForm();
    TxtRuc->setText(parametro(0));
    TxtRazon->setText(parametro(1));
    // The whole name, from its start: the box grows to it (the window with
    // it) and, where the screen cannot hold it, shows its beginning.
    TxtRazon->setMinimumWidth(
        std::max(TxtRazon->minimumWidth(), TxtRazon->AnchoPara(TxtRazon->Text())));
    TxtRazon->setCursorPosition(0);
    TxtNOrden->setText(parametro(2));
    TxtFechaE->setText(parametro(3));
    return true;
}

void FrmRecuperar::CmdGrabar_Click() {
    controles::PunteroOcupado ocupado;
    const QString correl = parametro(4);
    // Leaves with no message of its own; the null test has to come first, since PuedeContinuar is
    // called through the pointer.
    if (!estado::objUtilitario || !estado::objUtilitario->PuedeContinuar()) return;
    const bool hecho = recuperar::RecuperaDeclaracion(
        estado::Base(), estado::Formulario, TxtRuc->Text().trimmed(), estado::Ejercicio, correl);
    // Both outcomes leave the window open; the user closes it with Salir.
    mensajes::MsgBox(hecho ? "Se termino de recuperar la información satisfactoriamente."
                           : "No se recupero la información.",
                     mensajes::vbExclamation, windowTitle());
}

void FrmRecuperar::CmdCancelar_Click() { Descarga(); }
