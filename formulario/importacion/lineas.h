#pragma once
// The lines of an import file: the format pass that refuses a whole file
// before anything is written, and the cut of a line into its trimmed fields.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace importacion {

// Field k of a line (from 1) in slot k - 1; slots past the mode's count stay
// empty.
constexpr int kCampos = 21;
using Campos = std::array<QString, kCampos>;

// A value the writer stores cut to its column: the fields it comes from
// (from 1; several when they are stored joined) and the characters kept.
struct Corte {
    QList<int> campos;
    int ancho = 0;
};

enum class Formato {
    Correcto,
    SinSeparadorFinal,  // a line (a blank one too) not ending in "|"
    CamposIncorrectos,  // a line whose count of "|" is not the mode's
};

// Every line, the first included: the last character after trimming blanks
// must be "|", then the count of "|" must equal `separadores` (or be at least
// that with `alMenos`). The first failing line decides.
Formato RevisaFormato(const QStringList& lineas, int separadores, bool alMenos);

// The lines of an import file split as texto::LeeLineas1252 splits them: a
// line that is UTF-8 with a character beyond ASCII read as UTF-8, any other
// as Windows-1252 (a byte order mark first is dropped, and so is the DOS
// end-of-file mark last, texto::SinMarcaFinal). Each points, no
// copy, into the texts it was decoded into (`trozos`), which must outlive
// them. False when unreadable; `utf8`, when given, tells whether a line was
// read as UTF-8.
bool LeeLineasEn(const QString& ruta, QStringList& trozos, QStringList& lineas,
                 bool* utf8 = nullptr);

// The report line of a line whose field holds a character that cannot be
// registered, naming the field (from 1) and the character: a control
// character, the tab among them (a NUL would end a stored text there, any
// other would reach the printouts and the sending file), or, in a line read
// as UTF-8 (`utf8`), one that has no Windows-1252 code (stored text and
// reports are single-byte); "" when every field can be.
QString NoRegistrable(const Campos& campos, int cuantos, int linea, bool utf8);

// Field k is the text between the (k - 1)-th and the k-th "|", trimmed of
// blanks, for k from 1 to `cuantos`.
Campos Corta(const QString& linea, int cuantos);
// The same fields pointing into the line, no copy: the line must outlive
// them, and whoever keeps one beyond it keeps a copy of its own.
Campos CortaEnLinea(const QString& linea, int cuantos);

}  // namespace importacion
