#pragma once
// The annexes of additions (box 103) and deductions (box 105) without their
// window: each annex's lines (line number, box, page, label texts, the
// assistant that gives the line its amount and the entries it gets), the
// box-to-line map, the total, and the save of the lines as the declaration's
// box rows in DET (through the one box-row writer, filas_casilla.h). No
// widget; errors of the database reach the caller.
#include <QString>
#include <QVariantList>
#include <map>
#include <vector>

#include "comun/esquema/clave.h"
#include "formulario/declaracion/logica/filas_casilla.h"

namespace datos {
class Base;
}

namespace detalles::anexos {

// What the annex hands its lines' assistants beside the line itself.
struct DatosAnexo {
    QString numero;     // "103", "105"
    QString baseNeta;   // the net income total (box 731's limit)
    QString baseBruta;  // the gross income total (box 540's)
    QString uit;        // the tax year's UIT
};

struct Linea;

// The assistant a line opens: its dispatcher key and its parameter array.
struct Asistente {
    const char* clave;
    QVariantList (*entradas)(const Linea& linea, const DatosAnexo& datos);
};

struct Linea {
    int linea;
    int casilla;
    int pagina;               // 1 to 4
    const char* descripcion;  // as the label shows it, blanks included
    const char* baseLegal;    // its second part; nullptr: none
    const Asistente* asistente;
    bool internacional;  // usable only with the international-income option

    // Description, line feed, legal basis: the label's whole text.
    QString etiqueta() const;
    bool esOtros() const;  // the list of other additions or deductions
};

struct Anexo {
    QString numero;  // "103", "105"
    QString caption;
    QString tituloTotal;
    QString columnaTipo, columnaMonto;
    int paginas;
    std::vector<Linea> lineas;  // page by page, top to bottom
    std::vector<declaracion::RangoCasillas> rangos;
    std::vector<int> ordenGrabacion;  // line numbers in the order the save writes them
    int casillaQuieta;                // its assistant shows page 2 and keeps the focus (0: none)

    const Linea* deLinea(int linea) const;
    // The line of a box (the Casilla text taken as a number); nullptr when
    // the box is not the annex's.
    const Linea* deCasilla(int casilla) const;
    bool enRangos(int casilla) const;
};

const Anexo& Adiciones();
const Anexo& Deducciones();

// The lines' texts by line number.
using Textos = std::map<int, QString>;

// The declaration's box rows in the annex's ranges (from HDET of the
// correlative for a sent declaration, else DET), each as its line's text
// "####,###,###,##0"; read once, a later row of a box overwrites an earlier.
Textos LeeLineas(datos::Base& base, const Anexo& anexo, const esquema::ClaveDeclaracion& clave);

// Empty when every line is empty; otherwise the sum of the lines (each read
// as "############0", a minus sign counting) as "####,###,###,##0".
QString Total(const Textos& lineas);
// The total as the annex hands it back: "############0", or empty.
QString ResultadoTotal(const QString& total);

// The save: the declaration's DET rows in the annex's ranges deleted, then
// one row per non-empty line in the annex's order (an empty line or
// "________" writes nothing). Call it inside the caller's transaction.
void GrabaLineas(datos::Base& base, const Anexo& anexo, const QString& ruc, const QString& periodo,
                 const QString& formulario, const Textos& lineas);

}  // namespace detalles::anexos
