#pragma once
// How the printout keeps every text in its room. A character of the
// fixed-pitch face takes 0.6 of the size (96 twips at size 8, 84 at size 7).
//
// A free text (a name, an address, a description, a country) that could
// pass the next column's x, its row's frame or the sheet's edge carries its
// cut width: the most characters it prints.
//
// | listing                      | column (x)               | size | room to      | characters |
// |------------------------------|--------------------------|------|--------------|------------|
// | non-domiciled payments       | address (6700)           | 8    | edge 11906   | 54         |
// | principal partners           | country (8000)           | 8    | share 9500   | 15         |
// | impairment                   | name (3600)              | 8    | court 5800   | 22         |
// | rented assets                | property address (9200)  | 8    | edge 16838   | 79         |
// | collaboration contracts      | description (1500)       | 7    | type 5500    | 47         |
// | collaboration contracts      | company name (8000)      | 7    | share 12000  | 47         |
// | vehicles                     | category (300)           | 7    | plate 1800   | 17         |
// | donations                    | donee's document (4250)  | 8    | number 4750  | 5 (right)  |
// | donations                    | donee's name (6300)      | 8    | date 10400   | 42         |
// | box 123 detail               | document type (250)      | 8    | rule 2300    | 21         |
// | box detail annex (301...)    | name (4800)              | 8    | balance 9400 | 47         |
// | box 103/105/125... credits   | detail (10100)           | 8    | edge 11906   | 18         |
//
// Any other text of a listing's row (an amount, a document, plate or norm
// number, the "Ley 30309" value) prints whole: one that would reach the
// first character of the next text of its line, a rule of its row or the
// sheet's edge prints at the largest smaller size with which it ends
// before it, from where its first character stood, on the same line. So
// does a box value that would pass the right side of its cell, and the
// e-mail addresses of the information page inside their row's frame
// (x 11000).

#include <QString>
#include <optional>

namespace impresion_declaracion {

inline constexpr int kCorteDireccionNoDomic = 54;
inline constexpr int kCortePaisSocio = 15;
inline constexpr int kCorteNombreDesmedro = 22;
inline constexpr int kCorteDireccionPredio = 79;
inline constexpr int kCorteDescripcionContrato = 47;
inline constexpr int kCorteRazonContrato = 47;
inline constexpr int kCorteCategoriaVehiculo = 17;
inline constexpr int kCorteTipoDocDonatario = 5;
inline constexpr int kCorteNombreDonatario = 42;
inline constexpr int kCorteDocumentoExterior = 21;
inline constexpr int kCorteNombreContraparte = 47;
inline constexpr int kCorteDetalleCredito = 18;

// The sheet's right edge, portrait and landscape.
inline constexpr int kBordeVertical = 11906;
inline constexpr int kBordeHorizontal = 16838;

// Twips a character takes at a size.
inline constexpr int AnchoCaracter(int tamano) { return tamano * 12; }

// The x of a text's first printed character and the x after its last one
// (its blanks print nothing); none for a blank text. A text's characters or
// its ASCII bytes.
struct Tinta {
    int desde;
    int hasta;
};
template <class Vista>
std::optional<Tinta> TintaDe(Vista t, int x, int tamano) {
    qsizetype i = 0, n = qsizetype(t.size());
    while (i < n && t[i] == u' ') ++i;
    if (i == n) return std::nullopt;
    while (t[n - 1] == u' ') --n;
    return Tinta{x + int(i) * AnchoCaracter(tamano), x + int(n) * AnchoCaracter(tamano)};
}

// The size, at most `tamano` and at least 1, at which `caracteres`
// characters from x end before `hasta`.
inline constexpr int TamanoQueCabe(int x, int caracteres, int hasta, int tamano) {
    while (tamano > 1 && x + caracteres * AnchoCaracter(tamano) > hasta) --tamano;
    return tamano;
}

// How far below a text of `tamano` one of the smaller size `menor` starts
// so that both stand on one line (the face's ascent is 0.83 of the size).
inline constexpr int BajaA(int tamano, int menor) { return (tamano - menor) * 333 / 20; }

}  // namespace impresion_declaracion
