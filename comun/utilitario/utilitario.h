#pragma once
// The suite utility component: small text functions, key filters and checks
// that every window of the program calls on its one instance.
//
// Key filters take a character code as the toolkit's KeyAscii does (the
// Unicode code of the typed character; 8 is Backspace, 13 Enter) and return
// the code to use: the same code, a replacement, or 0 to refuse the key.
// Enter is refused by every filter; the callers handle it before.
//
// Texts filled to a width keep their whole text when it is already longer
// than the width, so that nothing a caller prints or stores is lost.
#include <QString>

namespace datos {
class Base;
}

namespace utilitario {

class Utilitario {
public:
    Utilitario() = default;
    Utilitario(const Utilitario&) = delete;
    Utilitario& operator=(const Utilitario&) = delete;

    // The database PuedeContinuar checks; the program sets it once the
    // database is open and clears it (nullptr) when it closes it.
    void estableceBase(datos::Base* base) { base_ = base; }

    // ---- filling and alignment

    // The text followed by blanks up to the width.
    QString RellenaTexto(const QString& texto, int ancho) const;
    // The text preceded by blanks so that it ends at the width.
    QString AlineaDerecha(const QString& texto, int ancho) const;
    // The text followed by the fill character up to the width (the first
    // character of `relleno`; an empty fill leaves the text as it is). Some
    // windows know this operation as RellenaCaracter: it is this one.
    QString RepiteCaracter(const QString& texto, int ancho, const QString& relleno) const;
    // The text preceded by the fill character up to the width ("123", 8, "0"
    // gives "00000123").
    QString RellenaCeros(const QString& texto, int ancho,
                         const QString& relleno = QStringLiteral("0")) const;

    // ---- checks

    // Document numbers of the types whose data-kind mark in parameter group
    // "044" is "0": letters (A-Z, a-z) and digits only, at least one.
    // Blanks around the number are not part of it. The whole-number
    // arguments are part of the call and do not change the answer.
    bool ValidaNumeroDoc(const QString& numero, int = 0, int = 0) const;
    // Document numbers of the types with any other mark ("5": taxpayer and
    // identity numbers), and every other check for "digits only": digits
    // 0-9 only, at least one.
    bool ValidaNumeroDoc2(const QString& numero, int = 0, int = 0, int = 0) const;

    // Taxpayer number (RUC): 11 digits, the first two 10, 15, 16, 17 or 20,
    // and the last a modulus-11 check digit over the first ten with the
    // weights 5,4,3,2,7,6,5,4,3,2: 11 - (sum mod 11), where 10 gives 0 and
    // 11 gives 1. Nothing is trimmed.
    bool ValidaRuc(const QString& ruc) const;

    // A real date "dd/mm/yyyy" within the bounds (both "dd/mm/yyyy",
    // included). An empty bound sets no limit; a bound that is no date
    // refuses every date. The empty masked date "__/__/____" is no date.
    bool ValidaFecha(const QString& fecha, const QString& inferior, const QString& superior) const;

    // The order number of a sending: the first part (up to 10 digits) and a
    // second part of two digits that must equal VerificadorOrden of the
    // sending's control value and the first part. The suite issues order
    // numbers built with VerificadorOrden, so a number typed from another
    // sending, or mistyped, is refused. Empty or non-digit parts are refused.
    bool VerificaControl(const QString& control, const QString& orden,
                         const QString& verificador) const;
    // The two check digits of an order number: S is the trimmed control
    // value, "-" and the first part with leading zeros to 10 digits; the
    // check is the sum of each character's code times its 1-based position
    // in S, modulo 97, written with two digits.
    static QString VerificadorOrden(const QString& control, const QString& orden);

    // True only when the database can be written now (no other program
    // holds its write lock). Otherwise shows its own message and answers
    // False.
    bool PuedeContinuar() const;

    // Every character of the text is one the system accepts: with `nombre`
    // the characters of names, addresses and descriptions (letters with
    // their accents and "Ñ", digits, blanks and . , - / # & ' ( ) ° : ; @ _);
    // without it letters, digits and blanks only. "|" and control
    // characters are never accepted (they would break the files' fields).
    // An empty text has no character to refuse.
    bool ValidaCaracteres(const QString& texto, bool nombre = true) const;

    // ---- key filters

    // Digits and Backspace; with `decimal` also ".". The two other options
    // are part of the call and do not change the answer.
    int FiltraTecla(int tecla, bool decimal = false, bool = false, bool = false) const;
    // Letters A-Z, a-z, digits and Backspace; with `libre` (descriptions)
    // also blanks, "Ñ", accented letters and . , - / ( ). The second option
    // does not change the answer.
    int FiltraTecla2(int tecla, bool libre = false, bool = false) const;
    // Identifications of rented assets: letters, "Ñ", digits, blanks,
    // "-", "/", "." and Backspace.
    int FiltraTecla3(int tecla) const;
    // Letters A-Z, a-z, digits, blanks, "Ñ", "-" and Backspace come back
    // unchanged; "ñ" comes back as "Ñ"; anything else is refused.
    int FiltraTeclaNumero(int tecla) const;
    // Names, addresses and e-mail addresses: every character ValidaCaracteres
    // accepts in a name, and Backspace. The option does not change the answer.
    int FiltraTeclaCorreo(int tecla, bool = false) const;
    // Names: with `persona` (person names, descriptions) letters with
    // their accents and "Ñ", digits, blanks, . , - ' / ( ) and Backspace;
    // without it (business and court names) also & # ° : ; +.
    int FiltraTeclaTexto(int tecla, bool persona) const;
    // The character in upper case ("ñ" gives "Ñ", "á" gives "Á"); a code
    // without an upper case comes back unchanged.
    int ConvierteMayuscula(int tecla) const;

    // ---- others

    // Shows the text in an OK box with the title (the callers use "Error").
    // The numeric options are part of the call and do not change the box.
    void Mensaje(const QString& texto, const QString& titulo, int = 1, int = 1, int = 1) const;
    // True when the path names an existing file ("\" is read as "/").
    bool ArchivoExiste(const QString& ruta) const;

private:
    datos::Base* base_ = nullptr;
};

}  // namespace utilitario
