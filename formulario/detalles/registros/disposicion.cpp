/*
 * Small helpers that give the record dialogs the same labels, widths, locked look and button row,
 * plus a key filter and a date conversion. They keep no state of their own; the key filter alone
 * reads a shared object, the global utility pointer.
 */
#include "formulario/detalles/registros/disposicion.h"

#include <QBoxLayout>
#include <QHBoxLayout>

#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/marco/dialogo_fila.h"

namespace detalles::disposicion {

controles::Etiqueta* Rotulo(const QString& texto, QWidget* padre, const QString& nombre) {
    auto* e = new controles::Etiqueta(texto, padre);
    e->setObjectName(nombre);
    e->setWordWrap(false);
    return e;
}

void Ancho(QWidget* w, int caracteres) {
    // With an average width of 6 pixels, 10 characters give 72. The font is measured once, so a
    // later font change does not resize the widget.
    w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 12);
}

void SoloMuestra(controles::CajaTexto* caja) {
    caja->setEnabled(false);
    caja->setBackColor(controles::vbButtonFace);
}

void Botones(controles::DialogoFila& dialogo, QBoxLayout* capa) {
    auto* fila = new QHBoxLayout;
    // The stretch takes the spare width and pushes both buttons to the right.
    fila->addStretch(1);
    fila->addWidget(dialogo.BotonAceptar());
    fila->addWidget(dialogo.BotonSalir());
    capa->addLayout(fila);
    QWidget::setTabOrder(dialogo.BotonAceptar(), dialogo.BotonSalir());
}

}  // namespace detalles::disposicion

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/lista.h"
#include "formulario/shell/estado.h"

namespace detalles::disposicion {

int FiltroCodigoGuion(int tecla) {
    // Upper-casing comes first, so the filter judges the character that will be entered.
    tecla = QChar(tecla).toUpper().unicode();
    if (tecla == '-' || tecla == 13) return tecla;
    const utilitario::Utilitario* u = estado::objUtilitario;
    // While the global utility object is not set, every key but "-" and Enter (13) is refused.
    return !u || u->FiltraTecla2(tecla, false, false) == 0 ? 0 : tecla;
}

void BloqueaLista(controles::ListaDesplegable* lista) {
    lista->setEnabled(false);
    lista->setBackColor(controles::vbButtonFace);
}

// Turns a display date into ISO: "31/12/2024" gives "2024-12-31". Text that is not a valid date
// comes back unchanged, so callers cannot assume an ISO result.
QString FechaIso(const QString& ddmmyyyy) {
    const QDate f = texto::FechaDesdeDisplay(ddmmyyyy);
    return f.isValid() ? texto::FechaAIso(f) : ddmmyyyy;
}

}  // namespace detalles::disposicion
