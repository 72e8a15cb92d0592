#pragma once
// Reader of the print markup (see escritor.h for the lines). It cuts each
// line by the markup's reading rules and drives a canvas: the page pictures
// of the preview, or the sheets of a print. It draws nothing itself.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace impresion {

enum class Orientacion { Vertical, Horizontal };

// Background of the first page picture until a colour tag says otherwise.
constexpr quint32 kFondoPrevia = 0x00FFFFC0u;
// Twips from one character of a vertical text to the next.
constexpr int kPasoVertical = 190;

// One line cut into its keyword and fields.
struct LineaMarcado {
    enum class Clase {
        Pos,          // pPos: x, y, texto, negrita, tamano, pagina
        Cuadro,       // pCuadro: x, y, x2, y2, pagina
        PosVerti,     // pPosVerti: as pPos
        NuevaHoja,    // pNuevaHoja
        Fuente,       // <!font!>
        NHojas,       // <!nHojas!>
        Color,        // <!Color!>: color
        Orientacion,  // <!Orientacion!>: valor, trimmed
        Otra,         // a keyword the reader does not act on
        Ilegible,     // a line of a known kind that cannot be read
    };
    Clase clase = Clase::Otra;
    QString clave;
    int x = 0, y = 0, x2 = 0, y2 = 0, pagina = 0;
    QString texto;
    bool negrita = false;
    int tamano = 0;
    QString valor;
    quint32 color = 0;
};

// The keyword: the characters from the first one on, up to the first point
// where they end in "|" (dropped; the fields start after it), "!>" or
// "aHoja", blanks trimmed from both ends. `inicioCampos` gets the index
// after the keyword.
QString ClaveLinea(const QString& linea, int* inicioCampos = nullptr);
// The whole line cut. Numeric fields are read by their leading number and
// rounded half to even; a line whose field is missing, is not a number, is
// outside -32768..32767, or whose bold field is neither true nor false (any
// case) is Ilegible, as is a setting tag without its closing tag or a colour
// that is not hexadecimal. Never reads past the end of the line.
LineaMarcado CortaLinea(const QString& linea);

// What the reader draws on. In the preview, hoja is the page picture
// (picture 0 belongs to the window and always exists; the reader creates the
// others in order); when printing, hoja is the sheet, and the first call of
// nuevaHoja starts the document.
class Lienzo {
public:
    virtual ~Lienzo() = default;
    virtual void nuevaHoja(int hoja, Orientacion orientacion, quint32 fondo) = 0;
    // A colour in the platform's order 00BBGGRR, or a system colour (top bit set).
    virtual void fondo(int hoja, quint32 color) = 0;
    // Top left corner of the text's cell at (x, y) twips.
    virtual void texto(int hoja, int x, int y, const QString& t, bool negrita, int tamano) = 0;
    // Character i (from 1) at (x, y + (i - 1) * kPasoVertical).
    virtual void textoVertical(int hoja, int x, int y, const QString& t, bool negrita, int tamano);
    virtual void cuadro(int hoja, int x1, int y1, int x2, int y2) = 0;
    // Printing: the document ends; false when it did not reach the printer.
    virtual bool termina() { return true; }
};

// Pages run consecutively from 0: the number (from 1) of the first readable
// positioned line whose page is more than one above the highest page seen
// before it (page 0 always counts as seen); 0 when there is none.
int LineaPaginaSalteada(const QStringList& lineas);

enum class ModoLectura { Previa, Impresion };

// Pages counted from 1, both ends included; in force only when activo.
struct RangoPaginas {
    bool activo = false;
    int desde = 0;
    int hasta = 0;
    bool contiene(int pagina0) const { return pagina0 + 1 >= desde && pagina0 + 1 <= hasta; }
};

struct ResultadoLectura {
    int cantidadHojas = 1;  // preview: page pictures, the first included
    int paginaActual = 0;   // preview: highest page with a picture, as reading left it
    int hojasImpresas = 0;  // printing: sheets started
    int lineasIlegibles = 0;
    bool terminado = true;  // printing: the canvas ended the document well
};

// A report file read a block at a time, never whole: its lines in order
// (split on CRLF, LF or CR, each decoded from 1252), each with the byte it
// begins at, so that a reader can come back to a page's lines.
class ArchivoReporte {
public:
    // Bytes read at a time (another size than the default only to try the
    // lines that cross from one block to the next).
    explicit ArchivoReporte(qsizetype tamanoBloque = 1 << 16)
        : tamanoBloque_(std::max<qsizetype>(tamanoBloque, 1)) {}
    // Opens the file; a missing or unreadable one gets CargaReporte's
    // messages, and false.
    bool abre(const QString& ruta);
    const QString& ruta() const { return ruta_; }
    // From the line that begins at byte `desde` on.
    void vuelveA(qint64 desde);
    // The next line, the byte it begins at and the byte after it ends;
    // false at the end of the file or when it cannot be read.
    bool siguiente(QString& linea, qint64* inicio = nullptr, qint64* fin = nullptr);
    // After reading: false, with the message of a file that cannot be read,
    // when a read failed before the end.
    bool compruebaLectura() const;
    // The same without a message.
    bool leidoEntero() const { return !fallo_; }

private:
    bool lee();
    qsizetype tamanoBloque_;
    bool fallo_ = false;
    QString ruta_;
    QFile f_;
    QByteArray bloque_;
    qint64 inicioBloque_ = 0;  // the file byte of bloque_[0]
    qsizetype pos_ = 0;
    bool finArchivo_ = false;
};

// Where the preview's page pictures find their lines: one pass over the file
// (RecorrePrevia) notes, for every picture, the byte spans that hold its
// lines; DibujaHojaPrevia then reads one picture's lines when it is drawn.
struct IndicePrevia {
    struct Tramo {
        qint64 inicio, fin;
    };
    RangoPaginas rango;
    int base = 0;                            // the page of picture 0
    std::vector<std::vector<Tramo>> tramos;  // one list per picture
    int lineaSalteada = 0;                   // as LineaPaginaSalteada: the pass stopped there
};

// Reads the report file's lines; a missing file gets the message
// "Archivo Físico del Reporte no Existe." ("Error al Imprimir", critical),
// an unreadable one a message that names it; false then.
bool CargaReporte(const QString& ruta, QStringList& lineas);

// Runs the lines through the canvas. Each sheet or picture started is a step
// of the live mensajes::Avance: a cancelled one ends the walk with
// mensajes::Cancelado (the canvas is left to its owner).
//
// Preview: a positioned line of page p draws on picture p (with a range, on
// picture p - desde + 1; lines out of the range are skipped); pictures are
// created up to the one a line needs. A colour tag changes the background of
// picture 0 and of the pictures created after it. Orientation tags and page
// breaks are ignored.
// Printing: lines out of the range are skipped; a page break starts a new
// sheet, unless the range is on and the page of the last positioned line read
// is out of it. A sheet starts only when something is drawn on it, in the
// orientation last set ("H" landscape, "V" portrait) by then.
ResultadoLectura RecorreReporte(const QStringList& lineas, ModoLectura modo,
                                const RangoPaginas& rango, Lienzo& lienzo,
                                quint32 fondoInicial = kFondoPrevia);
// The same over the file from its start, a line at a time.
ResultadoLectura RecorreReporte(ArchivoReporte& archivo, ModoLectura modo,
                                const RangoPaginas& rango, Lienzo& lienzo,
                                quint32 fondoInicial = kFondoPrevia);

// The preview pass over the file: creates the pictures and sets their
// backgrounds as RecorreReporte does, but draws nothing and notes where each
// picture's lines are. It stops at the first line that skips a page (the
// index's lineaSalteada; the pictures created by then stay).
ResultadoLectura RecorrePrevia(ArchivoReporte& archivo, const RangoPaginas& rango, Lienzo& lienzo,
                               IndicePrevia& indice, quint32 fondoInicial = kFondoPrevia);
// Draws picture hoja's lines, as RecorreReporte draws them.
void DibujaHojaPrevia(ArchivoReporte& archivo, const IndicePrevia& indice, int hoja,
                      Lienzo& lienzo);

}  // namespace impresion
