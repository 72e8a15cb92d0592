#pragma once
// The one listing loop of the printout. A listing is a description: the
// register it reads (the declaration's rows through TablaDeclaracion, a fixed
// filter of its own with bound values, an order), the page kinds (the first
// page and the pages after a break) with their header elements, first row
// and capacity, the columns of a row (one or more lines) and an end block.
// Escribe walks the rows, breaks the pages and writes everything through
// impresion::ImprimePos / ImprimeCuadro / ImprimeLinea.
//
//   int pagina = impresion::PaginaReporte;
//   listado::Escribe(ctx, MiListado(), pagina);  // pagina: its last page
//   impresion::PaginaReporte = pagina;
//
// Nothing is trapped: a failed query or lookup throws to the caller.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <forward_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/contexto.h"
#include "formulario/declaracion/logica/impresion/hoja.h"

namespace impresion_declaracion::listado {

// The orientation tag after the listing's first page break (none: no tag).
enum class Orientacion { Ninguna, Vertical, Horizontal };

// How a column's text is brought to its width.
enum class Ajuste {
    TalCual,  // as it is
    Rellena,  // blanks on the right up to the width (RellenaTexto)
    Derecha,  // right-aligned in the width (AlineaDerecha)
};

// The column indexes of a listing's rows, looked up once by name.
class IndicesColumnas {
public:
    explicit IndicesColumnas(const datos::Recordset& rs) : nombres_(rs.nombres()) {}
    explicit IndicesColumnas(const datos::Lectura& l);
    // -1 for a name the rows lack.
    int de(const char* columna) const;
    // The text of the read's column i on its current row, in a buffer kept
    // per column from row to row: read once a row (columns of a row ask for
    // the same value more than once).
    QString texto(const datos::Lectura& l, int i) const;

private:
    QStringList nombres_;
    mutable std::vector<std::pair<const char*, int>> vistos_;
    struct Leido {
        QString texto;
        unsigned fila = 0;  // the read's row it was read on; 0: none
    };
    mutable std::vector<Leido> textos_;
};

// The row a column reads, by column name; a null reads as "". The engine
// reads its rows one by one, each column by its type when a column asks.
class FilaListado {
public:
    // A row of a snapshot (each name looked up without indexes).
    FilaListado(const esquema::ContextoDeclaracion& ctx, const datos::Recordset::Registro& registro,
                const IndicesColumnas* indices = nullptr)
        : ctx(ctx), registro_(&registro), indices_(indices) {}
    // The current row of a read.
    FilaListado(const esquema::ContextoDeclaracion& ctx, const datos::Lectura& lectura,
                const IndicesColumnas& indices)
        : ctx(ctx), lectura_(&lectura), indices_(&indices) {}
    // The row keeps a reference to the context: never a temporary one.
    FilaListado(esquema::ContextoDeclaracion&&, const datos::Recordset::Registro&,
                const IndicesColumnas* = nullptr) = delete;
    FilaListado(esquema::ContextoDeclaracion&&, const datos::Lectura&,
                const IndicesColumnas&) = delete;

    const esquema::ContextoDeclaracion& ctx;
    QString texto(const char* columna) const;
    // texto()'s text as UTF-8 bytes: a read's own until it steps (a
    // snapshot's row: kept while this row lives).
    std::string_view utf8(const char* columna) const;
    QVariant valor(const char* columna) const;
    bool nulo(const char* columna) const;
    // The read's column of a name; the rows lacking it throw.
    int indice(const char* columna) const;

private:
    const datos::Recordset::Registro* registro_ = nullptr;
    const datos::Lectura* lectura_ = nullptr;
    const IndicesColumnas* indices_ = nullptr;
    mutable std::forward_list<std::string> bytes_;  // a snapshot row's utf8()
};

// What a column of one stored value prints of it (Columna::campo).
enum class Clase {
    Texto,  // the value, its first `largo` characters when given
    Fecha,  // Fecha of it
    Monto,  // Monto of it through the column's mask
};

// One text of a row: at x, dy below the row's first line (270: its second
// line). A value of none writes nothing, not even blanks.
struct Columna {
    int x = 0;
    std::optional<QString> (*valor)(const FilaListado&) = nullptr;
    Ajuste ajuste = Ajuste::TalCual;
    int ancho = 0;
    int dy = 0;
    // The most characters printed, so that a free text ends before the next
    // column or the sheet's edge (0: all of it): the fitted text's first
    // ones; a right-aligned text keeps its own first ones, aligned in that
    // room. Whatever a row prints then ends before the next text of its
    // line, the rules of its row and the listing's edge: a text that would
    // not prints smaller (cortes.h).
    int corte = 0;
    // Instead of `valor`, one stored value by its column's name: an ASCII
    // value is read and written as its bytes, any other as `valor` would.
    const char* campo = nullptr;
    Clase clase = Clase::Texto;
    const char* mascara = nullptr;  // Clase::Monto's
    int largo = 0;                  // Clase::Texto's
    bool nuloNada = false;          // a NULL writes nothing (else it reads as "")
    bool recorta = false;           // blanks (U+0020) off both sides first
};

// The columns of one stored value.
Columna Campo(int x, const char* campo, Ajuste ajuste = Ajuste::TalCual, int ancho = 0, int dy = 0,
              int largo = 0);
Columna CampoFecha(int x, const char* campo, Ajuste ajuste, int ancho, int dy = 0);
Columna CampoMonto(int x, const char* campo, const char* mascara, Ajuste ajuste, int ancho,
                   int dy = 0);
// What such a column prints of the row, as a text.
std::optional<QString> ValorCampo(const Columna& c, const FilaListado& f);

// One line of the end block, dy below the line before it (the last row's
// last line; without rows, the line before the first row's). Its text is
// `texto`, or valor(sum of the rows' `sumando`) when given.
struct LineaFinal {
    int dy = 0;
    int x = 0;
    const char* texto = "";
    QString (*valor)(double suma) = nullptr;
    bool negrita = false;
};

// A page kind. `encabezado` is written right after the page break (absolute
// y; hoja's element tables, texts and rectangles). `conFilas` follows it,
// on the first page only when the query found rows. Rows stand from
// `primeraFila`, `capacidad` rows a page (a row more breaks the page).
struct Pagina {
    hoja::Tipo encabezado;
    hoja::Tipo conFilas;
    int primeraFila = 890;
    int capacidad = 50;
};

struct Listado {
    // The listing's presence flag; none: always written. A false flag
    // writes nothing and leaves the page index.
    const bool* bandera = nullptr;
    QString tabla;  // the stored table; a sent declaration reads its history twin
    Orientacion orientacion = Orientacion::Vertical;
    // A tag line the header writes itself on every page, after the
    // orientation tag of the first page (none: nullptr).
    const char* lineaEncabezado = nullptr;
    Pagina primera;
    Pagina siguientes;
    // Appended to the declaration's condition (" AND ind_tipo_oper = ?"),
    // its values bound after the key's.
    QString filtro;
    datos::Parametros valoresFiltro;
    // ORDER BY terms before the table's key (identifiers of the schema);
    // the key alone keeps the stored order.
    QString orden;
    int lineasFila = 1;  // lines of a row, 270 apart
    int tamano = 8;      // size of the row texts
    // The x the row texts end before: 0, the sheet's edge of the
    // orientation (landscape only when Horizontal).
    int borde = 0;
    std::vector<Columna> columnas;
    // Rectangles (or texts) of every row, relative to its first line.
    hoja::Tipo elementosFila;
    // The running sum the end block may print.
    double (*sumando)(const FilaListado&) = nullptr;
    std::vector<LineaFinal> final;
    // What a header element of source Etiqueta prints, and where: a title
    // known only when the listing runs ("Anexo Casilla 301").
    QString etiqueta;
    int xEtiqueta = 250;
    // The first page is the index given (its caller raised it already),
    // not the one after it.
    bool primeraDada = false;
};

// Writes the listing when its flag is set: the page index rises by one for
// its first page (none with primeraDada) and at every break, and ends on the
// last page written.
void Escribe(const esquema::ContextoDeclaracion& ctx, const Listado& l, int& pagina);

// Helpers of the columns.
// A stored date ("2018-03-15", with or without time) as "dd/mm/yyyy"; a
// null or empty value gives ""; a text that is no date comes back as it is.
QString Fecha(const QVariant& valor);
// The same of a value's text (FilaListado::texto).
QString Fecha(const QString& texto);
// The text through a number pattern (texto::Format): a null gives "", a
// text that holds no number comes back unchanged.
QString Monto(const QString& valor, const char* mascara);
// Monto of an ASCII value of plain digits for a mask of "#", "0" and ","
// marks, with decimals or not ("###,###,##0", "###,##0.00"; an integer mask
// as Formato reads it), written at `destino` (room for 32); false when it
// must go through Monto itself.
bool MontoAscii(std::string_view valor, const char* mascara, char* destino, int& largo);
// Fecha of an ASCII value, written at `destino` (room for 10) when it is a
// date; false when it is not one (it prints as it is).
bool FechaAscii(std::string_view valor, char* destino);
// The x text k of a row must end before: the edge, or nearer the first of
// the row's rules after its first character and the first character of a
// text after it on its own line (`linea`: the texts' dy); a blank text
// (desde == hasta) limits none. `reglas` sorted ascending.
int Limite(int k, const int* desde, const int* hasta, const int* linea, int n,
           const std::vector<int>& reglas, int borde);
// Limite of every text with ink into `limites` (a blank one gets the edge),
// without comparing each text with every other.
void Limites(const int* desde, const int* hasta, const int* linea, int n,
             const std::vector<int>& reglas, int borde, int* limites);
// True when every byte is below 128.
bool EsAscii(std::string_view bytes);
// The number a text reads as (QString::toDouble, 0 for none): a total adds
// every row's formatted amount.
double Numero(const QString& texto);
// The same of a text's UTF-8 bytes.
double Numero(std::string_view texto);
// The suite's text fitting (never cuts).
QString Rellena(const QString& texto, int ancho);
QString Derecha(const QString& texto, int ancho);

}  // namespace impresion_declaracion::listado
