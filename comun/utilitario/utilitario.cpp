/*
 * Pads texts to a width, checks documents, dates and order numbers, and filters typed keys.
 * Character rules are sets of class bits plus a list of extra signs: enClase judges one character,
 * soloDe applies it to a whole text, and the checks and key filters differ mainly in the set they
 * pass. The padding methods all end in rellena. The only state is the database pointer, which
 * PuedeContinuar reads; the other methods depend on their arguments alone.
 */
#include "comun/utilitario/utilitario.h"

#include <QFileInfo>
#include <algorithm>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

namespace utilitario {

namespace {

constexpr int kBackspace = 8;

// Character classes the filters and checks are built from.
enum Clase : unsigned {
    // Each class is one bit, so a caller joins classes with | and enClase tests them with &.
    LetraAscii = 1u << 0,  // A-Z a-z
    Enie = 1u << 1,        // Ñ ñ
    Acentos = 1u << 2,     // Á É Í Ó Ú Ü and their lower case
    Digito = 1u << 3,
    Blanco = 1u << 4,
    Retroceso = 1u << 5,  // Backspace
};

// True when the character belongs to one of the requested classes or appears in `otros`. That list
// ends at its zero, so code 0 matches nothing and stays a refused key.
bool enClase(int c, unsigned clases, const char16_t* otros = u"") {
    if ((clases & LetraAscii) && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return true;
    // Ñ and the accented letters are all above ASCII.
    if ((clases & Enie) && (c == 0xD1 || c == 0xF1)) return true;
    // Á (0xC1) is the lowest code in the list, so plain ASCII skips the loop.
    if ((clases & Acentos) && c >= 0xC1) {
        // The loop over the literal also visits its closing zero, which the test on `a` passes
        // over.
        for (char16_t a : u"ÁÉÍÓÚÜáéíóúü")
            if (a && c == a) return true;
    }
    if ((clases & Digito) && c >= '0' && c <= '9') return true;
    if ((clases & Blanco) && c == ' ') return true;
    if ((clases & Retroceso) && c == kBackspace) return true;
    for (const char16_t* p = otros; *p; ++p)
        if (c == *p) return true;
    return false;
}

// An accented letter as its plain letter in the same case (á -> a, Ç -> C):
// the name boxes keep the letters of a name typed with its accents. 0 for
// anything else.
int letraSinAcento(int c) {
    // A letter that is already plain also gives 0, so the caller must accept plain letters before
    // asking here.
    const int llana = texto::LetraLlana(c, false);
    return llana != c ? llana : 0;
}

constexpr unsigned kLetras = LetraAscii | Enie | Acentos;
// Punctuation of names, addresses, descriptions and e-mail addresses.
constexpr const char16_t* kSignosNombre = u".,-/#&'()°:;@_";

// An empty text fails, which gives the number checks their "at least one character" rule.
// Characters stored as two UTF-16 units are tested by halves, and neither half is in a class, so
// they are refused.
bool soloDe(const QString& s, unsigned clases, const char16_t* otros = u"") {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!enClase(c.unicode(), clases, otros)) return false;
    return true;
}

QString rellena(const QString& texto, int ancho, QChar c, bool izquierda) {
    const int faltan = ancho - static_cast<int>(texto.size());
    // Also covers a zero or negative width, so the sizes used below are always positive.
    if (faltan <= 0) return texto;
    // One text built in place: listings fit every cell of every row.
    QString r(ancho, Qt::Uninitialized);
    // The buffer starts uninitialized, so both branches must write exactly `ancho` characters.
    // With "123", width 8 and '0' on the left, faltan is 5: five zeros are written, then the text
    // is copied from position 5.
    QChar* q = r.data();
    if (izquierda) {
        std::fill_n(q, faltan, c);
        std::copy_n(texto.constData(), texto.size(), q + faltan);
    } else {
        std::copy_n(texto.constData(), texto.size(), q);
        std::fill_n(q + texto.size(), faltan, c);
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------- filling

QString Utilitario::RellenaTexto(const QString& texto, int ancho) const {
    return rellena(texto, ancho, u' ', false);
}

QString Utilitario::AlineaDerecha(const QString& texto, int ancho) const {
    return rellena(texto, ancho, u' ', true);
}

QString Utilitario::RepiteCaracter(const QString& texto, int ancho, const QString& relleno) const {
    // Taking relleno[0] below needs at least one character.
    if (relleno.isEmpty()) return texto;
    return rellena(texto, ancho, relleno[0], false);
}

QString Utilitario::RellenaCeros(const QString& texto, int ancho, const QString& relleno) const {
    if (relleno.isEmpty()) return texto;
    return rellena(texto, ancho, relleno[0], true);
}

// ---------------------------------------------------------------- checks

bool Utilitario::ValidaNumeroDoc(const QString& numero, int, int) const {
    return soloDe(texto::Trim(numero), LetraAscii | Digito);
}

bool Utilitario::ValidaNumeroDoc2(const QString& numero, int, int, int) const {
    return soloDe(texto::Trim(numero), Digito);
}

bool Utilitario::ValidaRuc(const QString& ruc) const {
    // Length and digits are tested first because the sum below indexes positions 0 to 10 and
    // subtracts '0' from each.
    if (ruc.size() != 11 || !soloDe(ruc, Digito)) return false;
    const QStringView prefijo = QStringView(ruc).left(2);
    if (prefijo != u"10" && prefijo != u"15" && prefijo != u"16" && prefijo != u"17" &&
        prefijo != u"20")
        return false;
    static constexpr int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    // For the first ten digits 2012345678 the products add up to 148; 148 % 11 is 5, so the last
    // digit must be 11 - 5 = 6.
    for (int i = 0; i < 10; ++i) suma += (ruc[i].unicode() - '0') * pesos[i];
    int digito = 11 - suma % 11;
    // The subtraction gives 1 to 11; these two cases bring 10 and 11 back to a single digit.
    if (digito == 10)
        digito = 0;
    else if (digito == 11)
        digito = 1;
    return ruc[10].unicode() - '0' == digito;
}

bool Utilitario::ValidaFecha(const QString& fecha, const QString& inferior,
                             const QString& superior) const {
    const QDate f = texto::FechaDesdeDisplay(fecha);
    if (!f.isValid()) return false;
    // An empty bound succeeds and leaves its date invalid, which the comparisons below read as "no
    // limit". Only a filled bound that is no date returns false.
    auto limite = [](const QString& t, QDate& d) {
        if (texto::Trim(t).isEmpty()) return true;
        d = texto::FechaDesdeDisplay(t);
        return d.isValid();
    };
    QDate desde, hasta;
    if (!limite(inferior, desde) || !limite(superior, hasta)) return false;
    if (desde.isValid() && f < desde) return false;
    if (hasta.isValid() && f > hasta) return false;
    return true;
}

QString Utilitario::VerificadorOrden(const QString& control, const QString& orden) {
    const QString s = texto::Trim(control) + u'-' + texto::Trim(orden).rightJustified(10, u'0');
    long long suma = 0;
    // The position weight catches swapped digits: exchanging two neighbours changes the sum by at
    // most 9, never a multiple of 97. Control "A" and order "1" give "A-0000000001", sum 3767 and
    // check 81.
    for (int i = 0; i < s.size(); ++i) suma += static_cast<long long>(s[i].unicode()) * (i + 1);
    // The remainder runs from 0 to 96, so two digits are enough; 5 is written "05".
    return QString::number(suma % 97).rightJustified(2, u'0');
}

bool Utilitario::VerificaControl(const QString& control, const QString& orden,
                                 const QString& verificador) const {
    const QString o = texto::Trim(orden), v = texto::Trim(verificador);
    if (texto::Trim(control).isEmpty()) return false;
    // Padding never shortens a text, so a longer first part has to be refused here. "1" and
    // "0000000001" pad to the same text and share one check.
    if (o.size() > 10 || !soloDe(o, Digito)) return false;
    if (v.size() != 2 || !soloDe(v, Digito)) return false;
    // Compared as text, so the leading zero of a check such as "05" must be typed.
    return v == VerificadorOrden(control, o);
}

bool Utilitario::PuedeContinuar() const {
    if (!base_) {
        mensajes::MsgBox(QStringLiteral("No hay una base de datos abierta."),
                         mensajes::vbExclamation);
        return false;
    }
    // The answer is not kept: each call asks the database again.
    if (base_->puedeEscribir()) return true;
    mensajes::MsgBox(QStringLiteral("La base de datos está siendo actualizada por otro programa. "
                                    "Intente nuevamente en unos momentos."),
                     mensajes::vbExclamation);
    return false;
}

bool Utilitario::ValidaCaracteres(const QString& texto, bool nombre) const {
    // soloDe refuses an empty text, so it is accepted here first.
    if (texto.isEmpty()) return true;
    return nombre ? soloDe(texto, kLetras | Digito | Blanco, kSignosNombre)
                  : soloDe(texto, kLetras | Digito | Blanco);
}

// ---------------------------------------------------------------- key filters

int Utilitario::FiltraTecla(int tecla, bool decimal, bool, bool) const {
    // Backspace has to be in the set, or the filter would return 0 for it and refuse the
    // correction.
    return enClase(tecla, Digito | Retroceso, decimal ? u"." : u"") ? tecla : 0;
}

int Utilitario::FiltraTecla2(int tecla, bool libre, bool) const {
    if (libre) return enClase(tecla, kLetras | Digito | Blanco | Retroceso, u".,-/()") ? tecla : 0;
    return enClase(tecla, LetraAscii | Digito | Retroceso) ? tecla : 0;
}

int Utilitario::FiltraTecla3(int tecla) const {
    return enClase(tecla, LetraAscii | Enie | Digito | Blanco | Retroceso, u"-/.") ? tecla : 0;
}

int Utilitario::FiltraTeclaNumero(int tecla) const {
    // Must come before the class test, which accepts ñ and would return it in lower case.
    if (tecla == 0xF1) return 0xD1;  // ñ -> Ñ
    if (enClase(tecla, LetraAscii | Enie | Digito | Blanco | Retroceso, u"-")) return tecla;
    // The set above leaves out accented letters, so á arrives here and comes back as a; a
    // character with no plain letter gives 0.
    return letraSinAcento(tecla);
}

int Utilitario::FiltraTeclaCorreo(int tecla, bool) const {
    // Uses the same classes and signs as ValidaCaracteres for names, so what can be typed also
    // passes that check; change both together.
    return enClase(tecla, kLetras | Digito | Blanco | Retroceso, kSignosNombre) ? tecla : 0;
}

int Utilitario::FiltraTeclaTexto(int tecla, bool persona) const {
    return enClase(tecla, kLetras | Digito | Blanco | Retroceso,
                   persona ? u".,-'/()" : u".,-'/()&#°:;+")
               ? tecla
               : 0;
}

int Utilitario::ConvierteMayuscula(int tecla) const {
    // A QChar holds one 16-bit unit, so larger codes are returned as they came, and so is 0, a key
    // already refused.
    if (tecla <= 0 || tecla > 0xFFFF) return tecla;
    const QChar c(static_cast<char16_t>(tecla));
    const QChar m = c.toUpper();
    // Keep a character whose upper case the system's files cannot hold (µ).
    if (m != c && texto::A1252(QString(m)) == "?") return tecla;
    return m.unicode();
}

// ---------------------------------------------------------------- others

void Utilitario::Mensaje(const QString& texto, const QString& titulo, int, int, int) const {
    mensajes::MsgBox(texto, mensajes::vbOKOnly | mensajes::vbExclamation, titulo);
}

bool Utilitario::ArchivoExiste(const QString& ruta) const {
    if (texto::Trim(ruta).isEmpty()) return false;
    QString r = ruta;
    r.replace(u'\\', u'/');
    // A folder at that path answers false.
    return QFileInfo(r).isFile();
}

}  // namespace utilitario
