/*
 * Cuts the host's 36-position argument into fields and checks them. Corta pads the text with
 * blanks, runs a table of position ranges and checks from left to right, and fills the caller's
 * object once everything has passed. The accessors keep no pieces of their own: they cut the one
 * stored text again on each call.
 */
#include "comun/envio/argumento.h"

#include "comun/texto/texto.h"

namespace envio {

namespace {

bool esAlfanumerico(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// True for an empty text, which is why numeroValido tests for emptiness itself.
bool todos(const QString& s, bool (*vale)(QChar)) {
    for (QChar c : s)
        if (!vale(c)) return false;
    return true;
}

// Letters and digits, with blanks only before or after them, not empty.
bool numeroValido(const QString& s) {
    const QString t = texto::Trim(s);
    return !t.isEmpty() && todos(t, esAlfanumerico);
}

QString mensaje(int desde, int hasta) {
    return QStringLiteral("El argumento no es válido (posiciones %1-%2).").arg(desde).arg(hasta);
}

}  // namespace

bool Argumento::Corta(const QStringList& argumentos, bool conValorHost, Argumento* arg,
                      QString* error) {
    const QString dado = argumentos.value(0);
    if (dado.size() > LargoArgumento) {
        *error = mensaje(1, LargoArgumento);
        return false;
    }
    Argumento a;
    // The padding gives each field its full width, so a short argument fails at the first field it
    // leaves blank: an empty list is told as positions 1-2.
    a.texto_ = dado.leftJustified(LargoArgumento, u' ');

    struct Campo {
        int desde, hasta;
        bool (*vale)(const QString&);
    };
    const Campo campos[] = {
        {1, 2, [](const QString& s) { return todos(s, esDigito); }},
        {3, 17, numeroValido},
        {18, 21, [](const QString& s) { return todos(s, esAlfanumerico); }},
        {22, 28, [](const QString& s) { return todos(s, esDigito); }},
        {29, 36, [](const QString& s) { return todos(s, esAlfanumerico); }},
    };
    for (const Campo& c : campos) {
        if (c.desde == 29 && !conValorHost) break;
        // The fields are checked before the element count, so an argument split after
        // "0620100047218" is told as 18-21, the first blank field, not as 1-36.
        if (!c.vale(a.campo(c.desde, c.hasta))) {
            *error = mensaje(c.desde, c.hasta);
            return false;
        }
    }
    // A second element means the host's string was split: refuse it whole.
    if (argumentos.size() != 1) {
        *error = mensaje(1, LargoArgumento);
        return false;
    }
    *arg = a;
    return true;
}

QString Argumento::campo(int desde, int hasta) const {
    // Both ends count: 18 to 21 takes 21 - 18 + 1 = 4 characters.
    return texto::Mid(texto_, desde, hasta - desde + 1);
}

int Argumento::tipoDocNumero() const { return static_cast<int>(texto::Val(tipoDoc())); }

QString Argumento::numeroSinBlancos() const { return texto::Trim(numero()); }

QString Argumento::claveArchivo() const {
    return tipoDoc() + numeroSinBlancos() + formulario() + periodo() + semana();
}

}  // namespace envio
