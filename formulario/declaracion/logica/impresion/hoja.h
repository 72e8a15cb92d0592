#pragma once
// The page machinery of the printed declaration. A page is a table of rows
// {top, kind, label, box or boxes, value rule}; a row kind is a list of
// elements (texts and rectangles) placed relative to the row's top, and a
// text takes its value from a source (a fixed text, the row's label or box
// numbers, a box value through a rule, the print state). One writer walks the
// rows in order and writes them through impresion::ImprimePos / ImprimeCuadro
// on the page given. Fixed blocks are element tables of one row at top 0.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comun/esquema/contexto.h"

namespace impresion_declaracion::hoja {

// The cell rules, one table of named functions (reglas.cpp).
enum class Regla {
    Monto,        // A: "###,###,###,##0;(###,###,###,##0)" right-aligned in 16 (17 negative)
    Coeficiente,  // K: the text as stored in 16, nothing when blank
    Marca,        // M: the text as stored in 5
    TalCual,      // 1: as stored, in 16
    SiNo,         // 2: "SI" for "1", else "NO"
    SiNoBlanco,   // 3: " " empty, "SI" for "1", else "NO"
    Regimen,      // 4: "General" for "1", else "MYPE"
    Moneda,       // 5: the currency of "1" / "2", else ""
    Arrastre,     // 6: nothing when blank, "B" for "1", else "A"
    Zona,         // 7: " " empty, "ZONA 1" for "0", else "ZONA 2"
    Fecha,        // yyyymmdd rewritten dd/mm/yyyy in 16; nothing when empty
    Relleno80,    // the text filled with blanks to 80 (RellenaTexto)
    // The annex pages' masks, a negative with a minus sign.
    Entero16,    // "###,###,###,##0" in 16
    Mes14,       // "#,###,###,##0" in 14
    Digitos15,   // "###,###,###,###" in 15 (zero: blanks)
    Alicuota15,  // "###.#0" in 15
};
// The text a rule writes for a stored value; none: the cell stays empty.
std::optional<QString> Aplica(Regla regla, const QString& valor);

// A rule's text as the blanks in front of it and its body, built in place:
// the annex pages write every amount of every row so. Only the rules of
// whole amounts (Monto, Entero16, Mes14, Digitos15) have this form, for the
// values Formato groups at once; false for any other rule or value (Aplica
// writes it). The blanks and the body are Aplica's text.
struct TextoAlineado {
    int blancos = 0;
    qsizetype largo = 0;
    char16_t cuerpo[32];
    QStringView vista() const { return {cuerpo, largo}; }
};
bool AplicaAlineado(Regla regla, const QString& valor, TextoAlineado& t);

// texto::Format of a stored value through an integer mask ("#", "," and a
// final "0", with or without a "(...)" section for negatives): a plain
// number of up to 15 digits, the common value, is rounded and grouped at
// once; any other value, or any other mask, goes to Format.
QString Formato(const QString& valor, const char* mascara);
// Formato's text of such a plain number in `r` (room for 32), without a
// QString: its length; -1 for a value or mask that needs Format.
qsizetype FormatoEn(QStringView valor, const char* mascara, char16_t* r);
// The same of a value's ASCII bytes, written as bytes.
qsizetype FormatoEn(std::string_view valor, const char* mascara, char* r);

// The amount text of rule A before alignment, and its width.
QString TextoMonto(const QString& valor);
int AnchoMonto(const QString& valor);
// The suite's right alignment: blanks in front up to the width, never cut.
QString AlineaDerecha(const QString& texto, int ancho);

// Where a text element takes its text from.
enum class Fuente {
    Fijo,      // the element's own text
    Etiqueta,  // the row's label ("%E" in it reads Ejercicio), at the row's label x
    Numero,    // the row's box number
    Valor,     // the row's box value (its boxes' values joined) through the row's rule
    Numero2,   // the row's second box (ITF) number; nothing without one
    Valor2,    // its value through rule A
    Casilla,   // the element's own box through the element's rule
    Estado,    // a print-state text (the element's function)
    Lineas,    // the row's lines, one every 270 from the element's y
    Dato,      // the row's value read from the record as it is; nothing without one
};

struct Fila;
struct Elemento {
    bool cuadro = false;  // a rectangle (x, y)-(x2, y2); else a text at (x, y)
    int x = 0, y = 0, x2 = 0, y2 = 0;
    Fuente fuente = Fuente::Fijo;
    const char* texto = "";
    bool negrita = false;
    int tamano = 8;
    int casilla = 0;                                                   // Fuente::Casilla
    Regla regla = Regla::Monto;                                        // Fuente::Casilla
    QString (*estado)(const esquema::ContextoDeclaracion&) = nullptr;  // Fuente::Estado
    bool banda = false;  // a rectangle as deep as the row's band (its lines x 270)
};

// Builders of the elements, in the tables' order.
Elemento T(int x, int y, const char* texto, bool negrita = false, int tamano = 8);
Elemento C(int x1, int y1, int x2, int y2);
Elemento F(Fuente f, int x, int y, bool negrita = false, int tamano = 8);
Elemento V(int casilla, Regla regla, int x, int y);
Elemento E(QString (*estado)(const esquema::ContextoDeclaracion&), int x, int y,
           bool negrita = false, int tamano = 8);
// A rectangle from y over the row's band.
Elemento B(int x1, int y1, int x2);

using Tipo = std::vector<Elemento>;

// The row kinds of the 270-high grid (cells from the row's top, texts 50
// below): an answer (label, row cell, value at 9000, value cell) and a
// numbered row (label, row cell, number at 8550, its cell, value, value cell).
inline const Tipo kRespuesta{
    F(Fuente::Etiqueta, 300, 50),
    C(150, 0, 11000, 270),
    F(Fuente::Valor, 9000, 50),
    C(8900, 0, 11000, 270),
};
inline const Tipo kCasilla{
    F(Fuente::Etiqueta, 300, 50), C(150, 0, 11000, 270),      F(Fuente::Numero, 8550, 50),
    C(8500, 0, 8900, 270),        F(Fuente::Valor, 9000, 50), C(8900, 0, 11000, 270),
};

struct Fila {
    int top;
    const Tipo* tipo;
    QString etiqueta = {};
    int casilla = 0;
    int casilla2 = 0;  // second column (ITF) of a debt row
    Regla regla = Regla::Monto;
    const QString* copia = nullptr;  // the value from a CopiaCas copy instead of CasillasReporte
    int unidas = 1;                  // the value joins the boxes casilla to casilla + unidas - 1
    int xEtiqueta = 300;
    bool etiquetaNegrita = false;
    // The annex rows: the value read from the current record instead of a
    // box's, the second box's rule, the number cell's own text, the lines
    // of a band, and a page break after the row.
    std::optional<QString> dato = {};
    Regla regla2 = Regla::Monto;
    std::optional<QString> numero = {};
    QStringList lineas = {};
    bool salto = false;
};

// The balance line: label, box number and amount in three boxes 270 high
// (150-6000, 6000-6400, 6400-8500), the texts 50 below the top.
extern const Tipo kLinea;

// The stored text of a box ("" outside 1-899).
QString ValorCasilla(int casilla);
// The printed label of a box, from the box table ("" for none).
QString EtiquetaCasilla(int casilla);

// Writes the rows in order on the page. A row with `salto` is followed by a
// page break: PaginaReporte rises, and the rows after it go on that page.
void Escribe(const esquema::ContextoDeclaracion& ctx, const std::vector<Fila>& filas, int pagina);
// Escribe for a row list written again and again on other pages with other
// values (a concession's pages). The texts and rectangles that read no value
// are made bytes once, their page left out, and written again with the page
// alone; the values, a label other than the one they were made with, and
// any text the writer would not write as plain text go out as Escribe
// writes them. Rows of other positions, kinds, lines or boxes, or another
// tax year ("%E"), make the bytes again: the file is always Escribe's.
class Repeticion {
public:
    void escribe(const esquema::ContextoDeclaracion& ctx, const std::vector<Fila>& filas,
                 int pagina);

private:
    // A row's fixed lines up to its page field (`hasta` the end of each in
    // bytes_), a label written so while the row's label is `etiqueta`, an
    // element written as Escribe writes it, and the page break after a row.
    struct Paso {
        enum Clase { Fijas, Etiqueta, Elemento, Salto } clase;
        std::size_t fila = 0;
        const hoja::Elemento* elemento = nullptr;
        std::size_t desde = 0, hasta = 0;  // in cortes_
        QString etiqueta = {};
    };
    bool misma(const std::vector<Fila>& filas) const;
    void prepara(const esquema::ContextoDeclaracion& ctx, const std::vector<Fila>& filas);

    std::vector<Fila> forma_;  // the rows the bytes were made from
    QString ejercicio_;        // and the year their texts read
    std::vector<Paso> pasos_;
    std::string bytes_;
    std::vector<std::size_t> cortes_;  // the end of each line's bytes
    std::string salida_;               // a page's bytes, their room kept
};

// Writes one block of elements with its top.
void EscribeBloque(const esquema::ContextoDeclaracion& ctx, const Tipo& bloque, int top,
                   int pagina);
// The page break line on its page.
void NuevaHoja(int pagina);

}  // namespace impresion_declaracion::hoja
