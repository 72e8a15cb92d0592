/*
 * Ties a document-type list to the number box it governs and hands both to the dialog frame as a
 * block of two fields. Llena or Rellena fills the list, a choice runs Lista_Click, which sets the
 * number's length and the name box from the item, and each key typed in the number is judged by
 * the mark of the item chosen at that moment. Nothing about the chosen type is stored apart:
 * Codigo, Marca and Largo cut it out of the list's text on each call, so the item layout must stay
 * as the fillers write it.
 */
#include "formulario/detalles/marco/documento.h"

#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::DialogoFila;

OpcionesDocumento OpcionesTercero(int largoNumero) {
    return {.posicionUso = 89,
            .blanco = false,
            .anchoLista = 40,
            .regla = ReglaTecla::ValorCero,
            .guarda = false,
            .largoNumero = largoNumero,
            .columnaTipo = QStringLiteral("tip_documento"),
            .columnaNumero = QStringLiteral("num_documento"),
            .marca = false};
}

Documento::Documento(DialogoFila* dialogo, controles::ListaDesplegable* lista,
                     controles::CajaTexto* numero, controles::CajaTexto* nombre,
                     OpcionesDocumento opciones)
    : QObject(dialogo),
      dialogo_(dialogo),
      lista_(lista),
      numero_(numero),
      nombre_(nombre),
      o_(std::move(opciones)) {
    numero_->setMaxLength(o_.largoNumero);
    // Enter passes the frame's filters untouched: the guard holds for it too.
    numero_->KeyPress = [this](int& KeyAscii) {
        // Only Enter is handled here. The other keys reach the guard through the field's filter
        // set in bloque().
        if (KeyAscii == 13) avisaSinTipo(KeyAscii);
    };
    connect(lista_, &controles::ListaDesplegable::Click, this, [this] { Lista_Click(); });
}

void Documento::Llena() { llena(false); }

void Documento::llena(bool conserva) {
    if (conserva)
        llenado::RellenaComboTipDoc(*lista_, o_.posicionUso, o_.blanco, o_.sin07);
    else if (o_.sin07)
        llenado::LlenaComboTipDoc2(*lista_, o_.posicionUso, o_.blanco);
    else
        llenado::LlenaComboTipDoc(*lista_, o_.posicionUso, o_.blanco);
    // No type stays chosen after a fill, so Codigo() is empty until the user or Selecciona picks
    // one.
    lista_->setListIndex(-1);
    if (o_.anchoLista > 0) llenado::AnchoListaCombo(dialogo_, *lista_, o_.anchoLista);
}

void Documento::Rellena() {
    if (lista_->LlenadoPendiente()) return;  // unread since the last time
    // A choice left goes with no Click, as the fill's own emptying did.
    if (lista_->ListIndex() >= 0) lista_->Clear();
    // read by a handler or an event: a failed read is reported there
    lista_->LlenaAlLeer(
        [this](controles::ListaDesplegable&) { dialogo_->Resguarda([this] { llena(true); }); });
}

DialogoFila::Bloque Documento::bloque() {
    DialogoFila::Bloque b;
    DialogoFila::Campo tipo;
    tipo.control = lista_;
    tipo.columna = o_.columnaTipo;
    tipo.sucio = DialogoFila::Sucio::Nunca;  // the click marks it
    tipo.esClave = o_.esClave;
    // No type gives a null value, not 0; otherwise the code goes out as a number, so "06" is
    // stored as 6.
    tipo.lee = [this]() -> QVariant {
        const QString c = Codigo();
        return c.isEmpty() ? QVariant() : QVariant(c.toInt());
    };
    // The way back: a stored 6 arrives as "6" and Selecciona pads it to "06" to find the item.
    tipo.pon = [this](const QVariant& v) {
        if (v.isNull())
            lista_->setListIndex(-1);
        else
            Selecciona(v.toString());
    };
    b.campos.push_back(std::move(tipo));

    DialogoFila::Campo nro;
    nro.control = numero_;
    nro.columna = o_.columnaNumero;
    nro.codificacion = DialogoFila::Codificacion::ComoEscrito;
    nro.sucio = o_.marca ? DialogoFila::Sucio::Tecla : DialogoFila::Sucio::Nunca;
    // The filter gets the key by value, so the handler changes this copy and the result is
    // returned; 0 drops the key.
    nro.filtro = [this](int k) {
        Numero_KeyPress(k);
        return k;
    };
    nro.largo = o_.largoNumero;
    nro.esClave = o_.esClave;
    b.campos.push_back(std::move(nro));
    return b;
}

QString Documento::Codigo() const { return texto::Trim(texto::Left(lista_->Text(), 2)); }

QChar Documento::Marca() const {
    const QString m = texto::Mid(lista_->Text(), 71, 1);
    return m.isEmpty() ? QChar(' ') : m[0];
}

int Documento::Largo() const { return int(texto::Val(texto::Mid(lista_->Text(), 68, 2))); }

// Compares codes as two digits: "6" and "06" both become "06", while a code that is not a number
// is only trimmed. An empty code matches no item of the list that has a code, and none is added
// for it.
void Documento::Selecciona(const QString& codigo) {
    bool numero = false;
    const int n = texto::Trim(codigo).toInt(&numero);
    const QString buscado = numero ? QString("%1").arg(n, 2, 10, QChar('0')) : texto::Trim(codigo);
    bool esta = false;
    for (int i = 0; i < lista_->ListCount() && !esta; ++i)
        esta = texto::Trim(texto::Left(lista_->List(i), 2)) == buscado;
    // A stored type the list no longer offers is kept as it is, so that the
    // row's key does not change on the next save.
    if (!esta && !buscado.isEmpty()) lista_->AddItem(texto::Left(buscado + "  ", 2) + "  -  ");
    // An item added above, such as "07  -  ", has only 7 characters. Name, length and mark are
    // read from position 8 on, so its name is empty, its mark a blank, and the number keeps the
    // length given in the options.
    llenado::SeleccionaCombo(*lista_, buscado, 2);
}

// True while the frame itself clears or loads the controls. A click that comes from this must not
// move the focus or mark the dialog as the user's change.
bool Documento::callado() const { return dialogo_->Limpiando() || dialogo_->Cargando(); }

// The length, the emptied number and the name are set on every click, also during a load. A number
// put in before its type would be lost, which is why bloque() lists the type first.
void Documento::Lista_Click() {
    if (o_.anchoEnClic && o_.anchoLista > 0)
        llenado::AnchoListaCombo(dialogo_, *lista_, o_.anchoLista);
    const int largo = Largo();
    // "08" in positions 68-69 gives a limit of 8. An item without a length gives 0, which falls
    // back to largoNumero.
    numero_->setMaxLength(largo > 0 ? largo : o_.largoNumero);
    numero_->setText(QString());
    if (nombre_) {
        nombre_->setText(texto::Mid(lista_->Text(), 8, 65));
        nombre_->setCursorPosition(0);  // the name, not its padding
    }
    if (callado() || !o_.clicMarca) return;
    if (numero_->isEnabled() && numero_->isVisible()) numero_->setFocus();
    if (o_.marca && o_.marcaEnClic) dialogo_->Marca();
}

// Does nothing when the guard is off or a type is chosen. Otherwise it zeroes the key, and callers
// must stop on true so that no later rule works on it.
bool Documento::avisaSinTipo(int& KeyAscii) {
    if (!o_.guarda || !SinTipo()) return false;
    mensajes::MsgBox(QString::fromUtf8("Tipo de Documento Inválido"), mensajes::vbCritical,
                     dialogo_->windowTitle());
    KeyAscii = 0;
    if (lista_->isEnabled() && lista_->isVisible()) lista_->setFocus();
    return true;
}

// Enter returns at once because the KeyPress set in the constructor has already run the guard for
// it; a second call would show the message twice.
void Documento::Numero_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13 || avisaSinTipo(KeyAscii)) return;
    if (o_.regla == ReglaTecla::ValorCero) {
        // any other letter, and Ñ, as its plain letters A to Z
        KeyAscii = QChar(texto::LetraLlana(KeyAscii, false)).toUpper().unicode();
        const bool digito = KeyAscii >= '0' && KeyAscii <= '9';
        const bool letra = KeyAscii >= 'A' && KeyAscii <= 'Z';
        // A blank mark reads as 0 and lets letters through; a mark of '5' reads as 5 and leaves
        // digits only. Key 8, the backspace, passes in both cases.
        const bool digitos = texto::Val(QString(Marca())) != 0;
        if (!(KeyAscii == 8 || digito || (letra && !digitos))) KeyAscii = 0;
        return;
    }
    // The two rules part on marks other than '0' and '5': with '1', DigitosConCinco uses
    // FiltraTecla2 and LetrasConCero uses FiltraTecla. A blank mark is treated the same way as
    // '1'.
    const QChar m = Marca();
    const bool digitos =
        o_.regla == ReglaTecla::DigitosConCinco ? m == QChar('5') : m != QChar('0');
    const utilitario::Utilitario& u = dialogo_->Util();
    KeyAscii = digitos ? u.FiltraTecla(KeyAscii) : u.FiltraTecla2(KeyAscii);
    if (KeyAscii > 0) KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

}  // namespace detalles
