#pragma once
// The Windows platform's text and number semantics, in one place: Val, the
// Format masks, rounding, the string functions and fixed-width fields.
// Positions and lengths count characters (QString indexes), never bytes.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QFileDevice;
class QIODevice;
class QSaveFile;

namespace texto {

// Val: leading blanks skipped, blanks inside the digits ignored, "." the only
// decimal point, "&H"/"&O" prefixes, an exponent "E"/"D"; reading stops at the
// first other character; no number gives 0.
double Val(const QString& s);
// Val of a plain number given as its bytes (digits, at most one point with
// digits on both sides, up to 15 characters): true and the value Val reads;
// false for any other text, which Val must read.
bool ValSimple(QLatin1StringView s, double& valor);

// True when the text is a number in the system's number format (what the
// platform's IsNumeric accepts for invariant-culture text: optional blanks,
// sign, digits with "," thousands, "." decimals, exponent).
bool EsNumerico(const QString& s);

// Half away from zero, applied to the number's 15-significant-digit decimal
// form (so 2.675 rounds to 2.68, as the platform does).
double Redondea(double valor, int decimales = 0);
// Half to even on the same decimal form (the platform's Round and CInt/CLng).
double RedondeaPar(double valor, int decimales = 0);

// Format(valor, mascara) for the masks the system uses: "#", "0", ",", "."
// digit masks with an optional ";" negative section and literal brackets,
// for example "###,###,###,##0", "(###,###,###,##0)",
// "###,###,###,##0;(###,###,###,##0)", "###########0", "##0.#0", "####0.00",
// "0000", "00000000"; and the date masks "dd/mm/yyyy", "yyyymmdd", "ddmmyyyy",
// "hh:mm:ss" (a number with a date mask is a date serial). A text that is a
// number (with "," groups, a sign or brackets for a negative) is formatted as
// that number; any other text, and the empty text, comes back unchanged; a
// null value gives "". A value that rounds to zero never shows a "-".
// "," is always the thousands separator and "." the decimal point.
QString Format(double valor, const QString& mascara);
QString Format(const QVariant& valor, const QString& mascara);
QString FormatFecha(const QDate& fecha, const QString& mascara);
// Date and time masks: also "hh", "nn" (or "mm" after hours or before
// seconds) and "ss", as in "hh:mm:ss".
QString FormatFechaHora(const QDateTime& momento, const QString& mascara);

// Plain decimal text of a number as the platform's Str/CStr write it, with "."
// and without exponent for ordinary amounts ("1234.5", "-3", "0.25").
QString NumeroATexto(double valor);

// A literal of the sources (UTF-8) as text: u("Regalía").
inline QString u(const char* s) { return QString::fromUtf8(s); }

// The platform's string functions (1-based positions; out-of-range arguments
// give the shortest sensible result instead of an error).
QString Mid(const QString& s, int inicio, int largo = -1);
QString Left(const QString& s, int largo);
QString Right(const QString& s, int largo);
QString Trim(const QString& s);  // blanks (U+0020) only, both sides
// Equal without regard to case, exactly as QString::compare with
// Qt::CaseInsensitive gives 0; quicker for names, which mostly differ in
// their length or their first letters. The second for texts of one length.
bool IgualSinCasoMismoLargo(QStringView a, QStringView b);
inline bool IgualSinCaso(QStringView a, QStringView b) {
    // Case folding keeps every character in its plane: texts of different
    // lengths never fold to the same text.
    return a.size() == b.size() && IgualSinCasoMismoLargo(a, b);
}
QString LTrim(const QString& s);
QString RTrim(const QString& s);
int InStr(const QString& s, const QString& buscado, int inicio = 1);  // 0 when absent
QString Space(int n);
QString String(int n, QChar c);
QString UCase(const QString& s);
QString LCase(const QString& s);

// Fixed-width fields: the text cut or filled with blanks to exactly `ancho`
// characters, on the right (izquierda) or on the left (derecha).
QString CampoIzquierda(const QString& s, int ancho);
QString CampoDerecha(const QString& s, int ancho);

// Dates shown as "dd/mm/yyyy"; stored as ISO "yyyy-MM-dd".
QDate FechaDesdeDisplay(const QString& s);  // invalid QDate when not a date
QString FechaADisplay(const QDate& d);
QDate FechaDesdeIso(const QString& s);
QString FechaAIso(const QDate& d);

// Today and the current moment as every program and check sees them. Tests
// fix them with EstableceReloj; an empty function restores the system clock.
QDate Hoy();
QDateTime Ahora();
// Ahora() for the texts to the second a report prints on every page: the
// system clock's local time worked out once a second (each working out reads
// the time zone again), within that second; a fixed clock is asked every time.
QDateTime AhoraAlSegundo();
void EstableceReloj(std::function<QDateTime()> reloj);

// Files in the system's single-byte character set: Windows-1252, lines ended
// by CRLF. Characters outside the set are written as "?".
QByteArray A1252(const QString& s);
// The text in Windows-1252 appended to `destino` in place.
void Agrega1252(QByteArray& destino, QStringView s);
// The text in Windows-1252 written from `destino` (room for s.size()
// bytes); returns the end of what was written.
char* Pon1252(char* destino, QStringView s);
QString De1252(const QByteArray& b);
// Whether the character has a code of its own in Windows-1252.
bool En1252(char32_t u);

// A control character: U+0000 to U+001F and U+007F to U+009F (what the five
// bytes without a character in Windows-1252 read as). No stored text, report
// or sending file may hold one.
constexpr bool EsControl(char32_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F); }
// The first control character of the text, -1 when there is none.
qsizetype PrimerControl(QStringView s);
// "U+0001": how a character is named in a message.
QString NombreCaracter(char32_t u);
// The text with each control character written as its name ("<U+0001>"),
// for a message or listing that echoes an outside text.
QString ControlesNombrados(const QString& s);

// The plain letters a letter typed into a box that keeps only the letters A
// to Z is written with, in its case: an accented one without its accent (Á
// A, é e), one with a stroke or a ligature as the letters it stands for (Ø
// O, Ł L, Đ D, Æ AE, Œ OE, ß ss, ẞ SS, ﬁ fi), and so Ñ or ñ unless `conEnie`
// (a box that admits Ñ keeps it); a full-width character is its ASCII twin
// (Ａ A, １ 1). Empty for any other key: a plain one, a letter with no plain
// letters (Ω, Ж), what is no letter.
QString LetrasLlanas(int tecla, bool conEnie);
// The first of those letters, what a box's key filter turns the key into
// (the box types the rest after it: controles::CajaTexto); any other key as
// it is. Nothing typed as a letter is lost.
int LetraLlana(int tecla, bool conEnie);
// A letter that has no plain letters: a box that keeps only those refuses it
// so that the user notices.
bool LetraSinLlanas(int tecla);

// The bytes of a text file without the DOS end-of-file mark (0x1A) older
// programs write last: as its last byte, or before a final line end, which
// goes with it; marks one after the other there are one, written twice. Any
// other 0x1A is the file's own.
qsizetype SinMarcaFinal(const char* b, qsizetype n);

// Reads the whole file; lines split on CRLF, LF or CR; false when unreadable.
// `sinMarcaFinal`: the DOS end-of-file mark is not read (SinMarcaFinal).
bool LeeLineas1252(const QString& ruta, QStringList& lineas, bool sinMarcaFinal = false);

// What was written to an open file brought to the disk (its buffer written,
// then fdatasync): false, errno set, when either failed. A file kept whole
// is synced before it counts as written: a sync's failure is a write's.
bool Sincroniza(QFileDevice& f);
// Tests: what answers instead of the system's sync (an errno, 0 for done);
// an empty function restores the system's. Returns the previous.
using Sincronia = std::function<int(QFileDevice& f)>;
Sincronia InstalaSincronia(Sincronia s);

// A file written under a temporary name beside its own takes its name:
// synced first (the commit's own sync looks at no result), and dropped when
// the sync fails. False when it was not kept.
bool GuardaEntero(QSaveFile& f);

// Tests: the device the bytes of an Archivo1252 go through on their way to
// its file, such as one that fails as a full disk does; null leaves the file
// alone, an empty function restores the system's. Returns the previous.
using Disco = std::function<std::unique_ptr<QIODevice>(QFileDevice& f)>;
Disco InstalaDisco(Disco d);

// Writes lines, each ended by CRLF. Opens for replace or append, or to keep
// the file whole.
class Archivo1252 {
public:
    Archivo1252();
    ~Archivo1252();
    Archivo1252(const Archivo1252&) = delete;
    Archivo1252& operator=(const Archivo1252&) = delete;

    bool abre(const QString& ruta, bool anexar = false);
    // Kept whole: written under a temporary name beside it (GuardaEntero),
    // the file takes its name at cierra() only when every write and the sync
    // succeeded. Otherwise, and after descarta() or without cierra(),
    // nothing is left under the name, an older file included.
    bool abreEntero(const QString& ruta);
    void descarta();
    bool escribeLinea(const QString& linea);   // adds CRLF
    bool escribe(const QString& textoSinFin);  // no line end
    // Bytes already in Windows-1252, line ends included.
    bool escribeBytes(const char* bytes, qsizetype n);
    // Room for n more bytes, filled in place by the caller; `anade` keeps
    // what was written up to `fin` and drops the rest of the room.
    char* reserva(qsizetype n);
    bool anade(const char* fin);
    // Writes what is pending and syncs the file (Sincroniza); false when
    // that or an earlier write failed, and so is the close after it.
    bool sincroniza();
    bool cierra();  // false when a write (or, kept whole, the sync) failed
    bool abierto() const;
    QString ruta() const { return ruta_; }

private:
    bool abreEn(QFileDevice* f, const QString& ruta, bool entero, bool anexar);
    bool escribe1252(const QByteArray& b);
    bool vacia();   // writes what is pending
    void suelta();  // the file closed; kept whole and not named, dropped

    QFileDevice* f_ = nullptr;
    std::unique_ptr<QIODevice> disco_;  // tests: what the bytes go through
    bool entero_ = false;
    // Lines are gathered and written to the file in large blocks: a report
    // writes hundreds of thousands of short lines.
    QByteArray pendiente_;
    QString ruta_;
    bool error_ = false;
};

}  // namespace texto
