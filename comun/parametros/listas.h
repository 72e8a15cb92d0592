#pragma once
// The item texts of the drop-down lists filled from PARAM (QtCore only).
// Callers read codes back from fixed positions of an item, so every layout
// is kept character for character; positions count characters.
//
// The shown description of a row is the slice of Funcion asked for (from a
// start for a length), or "" when its first 15 characters are all blank.
//
// Document-type items, 73 characters: 1-2 the code formatted "00" (a code
// that is no number keeps its text, left-padded), 3-7 "  -  ", 8-67 the name
// filled to 60, 68-69 the number length (46-47, trimmed), 70 blank, 71 the
// data-kind mark (128), 72 blank, 73 the length-rule mark (130).
//
// A failing read throws datos::ErrorBase.
#include <QString>
#include <QStringList>

namespace datos {
class Base;
}
namespace utilitario {
class Utilitario;
}

namespace parametros {

// The blank first item of the fillers that offer one: 75 blanks.
QString ItemBlanco();

QString DescripcionMostrada(const QString& tramo);

enum class NombreTipDoc {
    Corto,       // short name (32-42)
    Largo,       // long name (1-30)
    LargoSin07,  // long name, and code "07" left out as well
};

// The "044" rows that hold "1" at the use position, in display order (56-57),
// without the codes "02" and "03".
QStringList ItemsTipDoc(datos::Base& base, const utilitario::Utilitario& util, int posicionUso,
                        NombreTipDoc nombre);

// The fixed further conditions of the parameter lists; codes compare as the
// database compares text (without regard to case).
class Condicion {
public:
    static Condicion Ninguna() { return Condicion(Tipo::Ninguna); }
    // Every code but these (the tax benefits leave out "2", "5", "6", "7").
    static Condicion Excluye(const QStringList& codigos);
    // Only these codes.
    static Condicion Solo(const QStringList& codigos);
    // Only the codes that are numbers.
    static Condicion CodigosNumericos() { return Condicion(Tipo::Numericos); }
    // Only the codes whose number is this one.
    static Condicion NumeroIgual(double numero);

    bool cumple(const QString& argumento) const;

private:
    enum class Tipo { Ninguna, Excluye, Solo, Numericos, Numero };
    explicit Condicion(Tipo t) : tipo_(t) {}
    Tipo tipo_;
    QStringList codigos_;
    double numero_ = 0;
};

// Sort column: 1 the code, 2 the slice of Funcion (any other value: the code).
enum Orden : int { OrdenCodigo = 1, OrdenDescripcion = 2 };

enum class FormaParam {
    Primera,  // code at the left: code filled to 15, five blanks, description
    Segunda,  // code at the left: description, 300 blanks, trimmed code
};

// The rows of a group that meet the condition. Code at the right (both
// forms): the description filled to 170, then the code as read.
QStringList ItemsParam(datos::Base& base, const utilitario::Utilitario& util, const QString& numero,
                       const Condicion& condicion, int largo, int inicio, bool codigoDerecha,
                       int orden, FormaParam forma = FormaParam::Primera);

// The rows whose code matches the pattern ("*" any text, "?" one character):
// the code filled to 12, five blanks, the description.
QStringList ItemsParamLike(datos::Base& base, const utilitario::Utilitario& util,
                           const QString& numero, const QString& patron, int largo, int inicio,
                           int orden);

// The rows that pass the filter: with filter position and length both 0,
// those whose whole Funcion matches the filter as a pattern, otherwise those
// whose Funcion from the filter position for the filter length equals it.
// Item: the code filled to 2, five blanks, 22 characters of the description
// from its 6th (its 1st for the code "12"). A sort column of 0 means 2.
QStringList ItemsParamFiltro(datos::Base& base, const utilitario::Utilitario& util,
                             const QString& numero, const QString& filtro, int inicio, int largo,
                             int posicionFiltro, int largoFiltro, int orden);

// Every row of the group by code: the code, one blank, the slice as read.
QStringList ItemsListaParam(datos::Base& base, const QString& numero, int largo, int inicio);

// A pattern of the system ("*", "?") as a LIKE pattern with "\" as escape.
QString PatronLike(const QString& patron);

}  // namespace parametros
