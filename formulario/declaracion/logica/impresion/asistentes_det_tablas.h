#pragma once
// The fixed tables of the assistant pages: the loss years of box 108, the
// monthly detail of box 103's limited items, and the rows of the income,
// cost and legal-distribution sections.
#include <vector>

namespace impresion_declaracion::asistentes {

// A loss year: its label, its balance box and its compensation box.
struct AnioPerdida {
    const char* anio;
    int saldo;
    int compensacion;
};
// The sixteen years in page order (not in box order).
extern const AnioPerdida kAniosPerdida[16];

// A row of the limit computation: its box and its label.
struct Limite {
    int casilla;
    const char* etiqueta;
};
// The month names, January first.
extern const char* const kMeses[12];
// The limit blocks: directors' remuneration (the page of 539), recreational
// expenses and representation expenses (both on the page of 731).
extern const Limite kLimiteDirectorio[4];
extern const Limite kLimiteRecreativos[4];
extern const Limite kLimiteRepresentacion[4];

// A row of the sections that break one box down into the boxes of its
// assistant: a section title, an item (its box, or a new box and the old one
// that shows when the new one's text is empty and the old one holds that
// other concept, with the number cell's own text), or an empty row.
// `salto`: the page breaks after the row.
struct Renglon {
    enum Clase { Titulo, Item, Vacio };
    Clase clase;
    const char* etiqueta = "";
    int casilla = 0;
    int antigua = 0;
    const char* numero = nullptr;
    bool salto = false;
};
// Sections VI (box 461) to XII (box 486), in page order.
const std::vector<Renglon>& Renglones();

}  // namespace impresion_declaracion::asistentes
