#pragma once
// The design of the declaration form as tables: its tab strips with their
// pages, its frames and its other controls, each in its design state.
#include <vector>

namespace declaracion {

// A tab strip: `padre` is "" for the form itself or "Strip:page".
struct TiraDiseno {
    const char* nombre;
    const char* padre;
    std::vector<const char*> paginas;
    int porFila = 0;  // tabs a row; 0: as many as fit
};

// A frame: `padre` is "Strip:page" or another frame.
struct MarcoDiseno {
    const char* nombre;
    const char* caption;
    const char* padre;
    bool oculto;
    bool deshabilitado;
};

enum class TipoControl {
    Etiqueta,
    Opcion,
    Verificacion,
    Lista,
    Texto,
    Fecha,
    Boton,
    Grilla,
    Datos
};

// Design-state flags of a control.
enum : unsigned {
    Deshabilitado = 1,
    Oculto = 2,
    Seleccionado = 4,  // an option on, a check box ticked
    FondoGris = 8,     // button-face background
    Bloqueado = 16,    // a text box locked
};

// A control: `indice` -1 for a plain control, else its element of the
// array `nombre`; `padre` a frame or "Strip:page"; `caption` the caption
// (a text box's initial text); `largo` a text box's maximum length.
struct ControlDiseno {
    TipoControl tipo;
    const char* nombre;
    int indice;
    const char* caption;
    const char* padre;
    unsigned estado;
    int largo;
};

// A grid's designed column (caption, the record-source column it shows) and
// a value-list entry fixed at design (column number, stored value, text).
struct ColumnaDiseno {
    const char* caption;
    const char* campo;
};
struct ValorDiseno {
    int columna;
    const char* valor;
    const char* texto;
};
// A grid over its data control; no columns: the record source's columns.
struct GrillaDiseno {
    const char* grilla;
    const char* datos;
    std::vector<ColumnaDiseno> columnas;
    std::vector<ValorDiseno> valores;
};

// The label of an input that the tables above leave without one, read
// beside the input: a caption of its own, or a label control of the tables
// (`etiqueta`, "Label1(15)") brought to the input's row. A box is
// "txtValor(n)"; a box so labelled does not show its printout label.
struct RotuloDiseno {
    const char* control;
    const char* caption;
    const char* etiqueta;
};

// The debt page's two columns: a concept's income-tax box and its ITF box
// (0: the concept has none of that tax).
struct ParDeuda {
    int renta;
    int itf;
};

const std::vector<TiraDiseno>& TirasFrmKXI();
const std::vector<MarcoDiseno>& MarcosFrmKXI();
const std::vector<ControlDiseno>& ControlesFrmKXI();
const std::vector<GrillaDiseno>& GrillasFrmKXI();
const std::vector<RotuloDiseno>& RotulosFrmKXI();
const std::vector<ParDeuda>& ParesDeudaFrmKXI();

}  // namespace declaracion
