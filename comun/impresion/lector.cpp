/*
 * Turns the markup lines of a report into drawing calls on a Lienzo, either as preview pictures
 * chosen by page number or as printed sheets parted by page breaks. ArchivoReporte cuts the file's
 * bytes into lines, or Lista hands out those of a list; CortaLinea splits each line into a
 * LineaMarcado, and the walks act on its class. With an index the preview walk draws nothing but
 * notes where each picture's lines lie, and DibujaHojaPrevia reads them again later. A read error
 * ends the lines just as the file's end does, so compruebaLectura has to be asked before vuelveA
 * clears the failure.
 */
#include "comun/impresion/lector.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "comun/mensajes/avance.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

namespace impresion {

namespace {

bool esBlanco(QChar c) { return c == QChar(' '); }

// Does the field begin with a number, as the platform's Val reads one?
bool empiezaConNumero(QStringView s) {
    int i = 0;
    const int n = s.size();
    auto saltaBlancos = [&] {
        while (i < n && (esBlanco(s[i]) || s[i] == QChar('\t'))) ++i;
    };
    // Blanks may stand before the sign and also between sign and digits, so "- 5" counts as a
    // number.
    saltaBlancos();
    if (i < n && (s[i] == QChar('-') || s[i] == QChar('+'))) {
        ++i;
        saltaBlancos();
    }
    if (i >= n) return false;
    // isDigit accepts the digits of every script; the limit of 128 keeps the ASCII ones.
    if (s[i].isDigit()) return s[i].unicode() < 128;
    if (s[i] == QChar('.')) return i + 1 < n && s[i + 1].isDigit() && s[i + 1].unicode() < 128;
    // A prefix needs one valid digit after it: "&H1F" and "&O7" pass, while "&H" alone and "&O9"
    // do not.
    if (s[i] == QChar('&') && i + 2 < n) {
        QChar base = s[i + 1].toUpper();
        QChar d = s[i + 2];
        if (base == QChar('H')) return QStringLiteral("0123456789abcdefABCDEF").contains(d);
        if (base == QChar('O')) return d >= QChar('0') && d <= QChar('7');
    }
    return false;
}

class Campos {
public:
    // Keeps a reference to the line, which must outlive this object. Each read takes the next
    // field, so the calls have to follow the order of the fields in the line.
    Campos(const QString& linea, int inicio) : l_(linea), pos_(inicio) {}

    bool texto(QString& out) {
        QStringView f;
        if (!campo(f)) return false;
        out = f.toString();
        return true;
    }

    // Accepts the range of a 16-bit integer, -32768 to 32767; an empty field, one that starts with
    // no number or one out of range fails.
    bool numero(int& out) {
        QStringView f;
        if (!campo(f)) return false;
        // What the writers write: a plain integer, read at once.
        bool entero = false;
        // Six characters hold the longest value in range, "-32768"; longer or unusual spellings go
        // the slower way through Val.
        const int directo = f.size() <= 6 ? f.toInt(&entero) : 0;
        if (entero) {
            if (directo < -32768 || directo > 32767) return false;
            out = directo;
            return true;
        }
        if (!empiezaConNumero(f)) return false;
        double v = texto::Val(f.toString());
        if (v != std::floor(v)) v = texto::RedondeaPar(v, 0);
        // Tested before the cast, since turning an infinity, a NaN or a double too large for int
        // into an int is undefined.
        if (!std::isfinite(v) || v < -32768 || v > 32767) return false;
        out = static_cast<int>(v);
        return true;
    }

    // Case and outer blanks do not matter, so "True" and the summary's "false" both read; any
    // other word makes the line unreadable.
    bool logico(bool& out) {
        QString f;
        if (!texto(f)) return false;
        f = texto::Trim(f);
        if (f.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            out = true;
            return true;
        }
        if (f.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            out = false;
            return true;
        }
        return false;
    }

private:
    // A field read in place: most are numbers, read without a copy.
    bool campo(QStringView& out) {
        if (pos_ > l_.size()) return false;
        int fin = l_.indexOf(QChar('|'), pos_);
        // A field counts only with its closing bar. A line cut off in its last number therefore
        // fails instead of giving a shortened page.
        if (fin < 0) return false;
        // The view points into the line, and the position moves past the bar, so two bars in a row
        // give an empty field.
        out = QStringView(l_).mid(pos_, fin - pos_);
        pos_ = fin + 1;
        return true;
    }

    const QString& l_;
    int pos_;
};

bool leeColor(QString v, quint32& out) {
    v.chop(1);  // the final "&"
    v = texto::Trim(v);
    if (v.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) v = v.mid(2);
    // Eight hexadecimal digits fill the 32 bits of the result: "&H80000005&" has lost its ends by
    // now and leaves "80000005".
    if (v.isEmpty() || v.size() > 8) return false;
    bool ok = false;
    uint c = v.toUInt(&ok, 16);
    if (!ok) return false;
    out = c;
    return true;
}

}  // namespace

// The key ends at the earliest of a bar, "!>" or "aHoja"; the bar is left out of it, the other two
// stay in. "pPos|10|" gives "pPos" with the fields from 5, and "<!font!>Arial" gives "<!font!>"
// with the value from 8. With none of them the whole line is the key and the fields start at its
// end.
QString ClaveLinea(const QString& linea, int* inicioCampos) {
    // The scan stops at the first character that completes one of the ends.
    int fin = linea.size();
    int inicio = linea.size();
    int barra = linea.indexOf(QChar('|'));
    if (barra >= 0 && barra < fin) {
        fin = barra;
        inicio = barra + 1;
    }
    int etiqueta = linea.indexOf(QLatin1String("!>"));
    // Compares where the tag's end is complete, so a "!>" inside the text of a pPos line, after
    // its first bar, does not take over the key.
    if (etiqueta >= 0 && etiqueta + 2 <= fin) {
        fin = etiqueta + 2;
        inicio = fin;
    }
    int hoja = linea.indexOf(QLatin1String("aHoja"));
    if (hoja >= 0 && hoja + 5 <= fin) {
        fin = hoja + 5;
        inicio = fin;
    }
    if (inicioCampos) *inicioCampos = inicio;
    return texto::Trim(linea.left(fin));
}

// A line with an unknown key keeps the class the result starts with and is no error. In an
// unreadable one the fields read before the failure stay filled, so look at the class before using
// any other member.
LineaMarcado CortaLinea(const QString& linea) {
    using Clase = LineaMarcado::Clase;
    LineaMarcado r;
    int inicio = 0;
    r.clave = ClaveLinea(linea, &inicio);
    const QString& k = r.clave;

    if (k == QLatin1String("pPos") || k == QLatin1String("pPosVerti")) {
        Campos c(linea, inicio);
        // The && chain reads the fields from left to right and stops at the first that fails.
        bool ok = c.numero(r.x) && c.numero(r.y) && c.texto(r.texto) && c.logico(r.negrita) &&
                  c.numero(r.tamano) && c.numero(r.pagina);
        r.clase = !ok ? Clase::Ilegible : k == QLatin1String("pPos") ? Clase::Pos : Clase::PosVerti;
        return r;
    }
    if (k == QLatin1String("pCuadro")) {
        Campos c(linea, inicio);
        bool ok = c.numero(r.x) && c.numero(r.y) && c.numero(r.x2) && c.numero(r.y2) &&
                  c.numero(r.pagina);
        r.clase = ok ? Clase::Cuadro : Clase::Ilegible;
        return r;
    }
    if (k == QLatin1String("pNuevaHoja")) {
        r.clase = Clase::NuevaHoja;
        return r;
    }

    Clase etiqueta;
    if (k == QLatin1String("<!font!>"))
        etiqueta = Clase::Fuente;
    else if (k == QLatin1String("<!nHojas!>"))
        etiqueta = Clase::NHojas;
    else if (k == QLatin1String("<!Color!>"))
        etiqueta = Clase::Color;
    else if (k == QLatin1String("<!Orientacion!>"))
        etiqueta = Clase::Orientacion;
    else
        return r;  // Otra

    // The closing tag is built from the key: "<!font!>" without its first two characters is
    // "font!>", which gives "<!/font!>". Without that closing tag on the same line the tag is
    // unreadable.
    const QString cierre = QStringLiteral("<!/") + k.mid(2);
    int fin = linea.indexOf(cierre, inicio);
    if (fin < 0) {
        r.clase = Clase::Ilegible;
        return r;
    }
    r.valor = linea.mid(inicio, fin - inicio);
    r.clase = etiqueta;
    // Trimmed because the printing walk compares it exactly with "H" and "V".
    if (etiqueta == Clase::Orientacion) r.valor = texto::Trim(r.valor);
    if (etiqueta == Clase::Color && !leeColor(r.valor, r.color)) r.clase = Clase::Ilegible;
    return r;
}

// Draws one character per call, each kPasoVertical below the last; a blank takes its step too, so
// gaps in the text keep their height.
void Lienzo::textoVertical(int hoja, int x, int y, const QString& t, bool negrita, int tamano) {
    for (int i = 0; i < t.size(); ++i)
        texto(hoja, x, y + i * kPasoVertical, t.mid(i, 1), negrita, tamano);
}

namespace {

const QString kTituloError = QStringLiteral("Error al Imprimir");

}  // namespace

bool ArchivoReporte::abre(const QString& ruta) {
    f_.close();
    ruta_ = ruta;
    // Runs while the file is closed, so it seeks nothing and just clears the block and the failure
    // left by a file opened before.
    vuelveA(0);
    QFileInfo info(ruta);
    if (!info.exists() || !info.isFile()) {
        mensajes::MsgBox(QStringLiteral("Archivo Físico del Reporte no Existe."),
                         mensajes::vbCritical, kTituloError);
        return false;
    }
    f_.setFileName(ruta);
    // The block is the buffer.
    if (!f_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // Marked as a failure so that compruebaLectura shows the message and returns the false.
        fallo_ = true;
        return compruebaLectura();
    }
    return true;
}

// siguiente returns false both at the end and on an error; this tells them apart. It shows its
// message on each call made after a failure.
bool ArchivoReporte::compruebaLectura() const {
    if (!fallo_) return true;
    mensajes::MsgBox(
        QStringLiteral("No se puede leer el archivo del reporte ") + ruta_ + QStringLiteral("."),
        mensajes::vbCritical, kTituloError);
    return false;
}

// The offset should be the start of a line, as siguiente reports it; from anywhere else the first
// line read would be the tail of one.
void ArchivoReporte::vuelveA(qint64 desde) {
    fallo_ = false;
    bloque_.clear();
    inicioBloque_ = desde;
    pos_ = 0;
    finArchivo_ = false;
    if (f_.isOpen()) f_.seek(desde);
}

bool ArchivoReporte::lee() {
    // Drops the bytes already handed out and keeps the unfinished line in front of the new ones.
    // inicioBloque_ grows by the same amount, so inicioBloque_ + pos_ is still the same place in
    // the file. A line longer than a block makes the buffer grow.
    bloque_.remove(0, pos_);
    inicioBloque_ += pos_;
    pos_ = 0;
    const qsizetype antes = bloque_.size();
    bloque_.resize(antes + tamanoBloque_);
    const qint64 n = f_.isOpen() ? f_.read(bloque_.data() + antes, tamanoBloque_) : -1;
    bloque_.resize(antes + std::max<qint64>(n, 0));
    if (n < 0) fallo_ = true;
    // An error also counts as the end, otherwise siguiente would go on asking for bytes for ever.
    if (n <= 0) finArchivo_ = true;
    return n > 0;
}

// The bytes a line-end search looks through at a time.
constexpr qsizetype kVentanaFin = 256;

bool ArchivoReporte::siguiente(QString& linea, qint64* inicio, qint64* fin) {
    qsizetype desde = pos_;  // where the search for the line's end goes on
    for (;;) {
        const char* t = bloque_.constData();
        const qsizetype n = bloque_.size();
        // The line's end: the first CR or LF, by the C library's scans over
        // a window at a time, so that a file with only one of them does not
        // have each line scan the rest of the block for the other.
        qsizetype i = n;
        for (qsizetype d = desde; d < n; d += kVentanaFin) {
            const size_t largo = size_t(std::min(kVentanaFin, n - d));
            const void* cr = std::memchr(t + d, '\r', largo);
            const char* hasta = cr ? static_cast<const char*>(cr) : t + d + largo;
            // The LF is looked for only before the CR found, so whichever comes first ends the
            // line.
            const void* lf = std::memchr(t + d, '\n', size_t(hasta - (t + d)));
            if (lf || cr) {
                i = (lf ? static_cast<const char*>(lf) : hasta) - t;
                break;
            }
        }
        // A CR at the block's end may be the first half of a CRLF.
        const bool completa = i < n && (t[i] == '\n' || i + 1 < n || finArchivo_);
        // The last line may lack its end, but an end adds no empty line after it: "a" CRLF is one
        // line.
        if (completa || (finArchivo_ && pos_ < n)) {
            // The raw view copies nothing and is valid only while the block is unchanged, so the
            // text is decoded here, before another lee.
            linea = texto::De1252(QByteArray::fromRawData(t + pos_, i - pos_));
            if (inicio) *inicio = inicioBloque_ + pos_;
            qsizetype sigue = i;
            if (i < n) {
                ++sigue;
                // A CRLF is one end: in "ab" CRLF "cd" CRLF the first line runs from 0 to 4 and
                // the second from 4 to 8.
                if (t[i] == '\r' && sigue < n && t[sigue] == '\n') ++sigue;
            }
            pos_ = sigue;
            if (fin) *fin = inicioBloque_ + sigue;
            return true;
        }
        if (finArchivo_) return false;
        // lee moves pos_ to 0, so the place is taken relative to it first. With pos_ at 100 and a
        // CR as the last byte at 8191, the search resumes at 8091, on that same CR, now with its
        // successor in view.
        desde = i - pos_;
        lee();
    }
}

bool CargaReporte(const QString& ruta, QStringList& lineas) {
    lineas.clear();
    ArchivoReporte archivo;
    if (!archivo.abre(ruta)) return false;
    QString linea;
    while (archivo.siguiente(linea)) lineas << linea;
    if (archivo.compruebaLectura()) return true;
    // A read error midway leaves no partial report in the caller's list.
    lineas.clear();
    return false;
}

namespace {

void dibuja(Lienzo& lienzo, int hoja, const LineaMarcado& l) {
    switch (l.clase) {
        case LineaMarcado::Clase::Pos:
            lienzo.texto(hoja, l.x, l.y, l.texto, l.negrita, l.tamano);
            break;
        case LineaMarcado::Clase::PosVerti:
            lienzo.textoVertical(hoja, l.x, l.y, l.texto, l.negrita, l.tamano);
            break;
        case LineaMarcado::Clase::Cuadro:
            lienzo.cuadro(hoja, l.x, l.y, l.x2, l.y2);
            break;
        default:
            break;
    }
}

// These are the classes that carry a page number, and the same ones dibuja draws; a new drawing
// class has to be added to both.
bool esPosicionada(LineaMarcado::Clase c) {
    return c == LineaMarcado::Clase::Pos || c == LineaMarcado::Clase::PosVerti ||
           c == LineaMarcado::Clase::Cuadro;
}

// The lines of a list, numbered as the lines of a file.
class Lista {
public:
    explicit Lista(const QStringList& l) : l_(l) {}
    // Has the shape of ArchivoReporte::siguiente, so the walks take either source. Both pointers
    // must be given here.
    bool siguiente(QString& linea, qint64* inicio, qint64* fin) {
        if (i_ >= l_.size()) return false;
        linea = l_[i_];
        *inicio = i_;
        *fin = ++i_;
        return true;
    }

private:
    const QStringList& l_;
    qsizetype i_ = 0;
};

// Where the pictures start: page 0, or the first page of the range.
int basePrevia(const RangoPaginas& rango) {
    // The range counts pages from 1 and the lines from 0: desde 3 gives base 2, so page 2 goes on
    // picture 0. A desde below 1 is taken as 1.
    return rango.activo ? std::max(rango.desde, 1) - 1 : 0;
}

// The picture a positioned line of the page draws on; negative for none.
int hojaPrevia(const RangoPaginas& rango, int base, int pagina) {
    if (rango.activo && !rango.contiene(pagina)) return -1;
    return pagina - base;
}

// With an index, the pictures are created and their lines noted, not drawn.
template <class Fuente>
ResultadoLectura recorrePrevia(Fuente& fuente, const RangoPaginas& rango, Lienzo& lienzo,
                               quint32 fondo0, IndicePrevia* indice) {
    using Clase = LineaMarcado::Clase;
    ResultadoLectura r;
    const int base = basePrevia(rango);
    // Starts the caller's index afresh, so nothing of an earlier walk remains in it.
    if (indice) *indice = IndicePrevia{rango, base, {}, 0};
    int mayor = 0;  // the highest page seen, for the skip
    int numero = 0;
    int ultimaHoja = -1;  // the picture of the last line noted
    QString texto;
    qint64 inicio = 0, fin = 0;
    while (fuente.siguiente(texto, &inicio, &fin)) {
        ++numero;
        LineaMarcado l = CortaLinea(texto);
        // Pages may repeat or go back but not jump ahead: after page 3, page 4 is accepted and
        // page 5 ends the walk, with its line number noted. The test comes before the range
        // filter, so pages outside the range count too.
        if (indice && esPosicionada(l.clase)) {
            if (l.pagina > mayor + 1) {
                indice->lineaSalteada = numero;
                break;
            }
            mayor = std::max(mayor, l.pagina);
        }
        switch (l.clase) {
            case Clase::Ilegible:
                ++r.lineasIlegibles;
                break;
            case Clase::NHojas:
                r.paginaActual = 0;
                break;
            case Clase::Color:
                // A new colour goes to picture 0 and to the pictures created from now on; others
                // that already exist keep theirs.
                if (l.color != fondo0) {
                    fondo0 = l.color;
                    lienzo.fondo(0, fondo0);
                }
                break;
            case Clase::Pos:
            case Clase::PosVerti:
            case Clase::Cuadro: {
                const int hoja = hojaPrevia(rango, base, l.pagina);
                if (hoja < 0) break;  // no picture for it
                // Creates the pictures in order up to the one needed, so a page without lines
                // still gets its own: with 2 pictures and a line for picture 4, numbers 2, 3 and 4
                // are created.
                while (r.cantidadHojas <= hoja) {
                    mensajes::Avance::Hoja();
                    lienzo.nuevaHoja(r.cantidadHojas++, Orientacion::Vertical, fondo0);
                }
                r.paginaActual = std::max(r.paginaActual, l.pagina);
                if (!indice) {
                    dibuja(lienzo, hoja, l);
                    break;
                }
                auto& tramos = indice->tramos;
                if (tramos.size() <= size_t(hoja)) tramos.resize(size_t(hoja) + 1);
                // Lines noted in a row for one picture share a stretch, whose end moves on.
                // Picture 0 at bytes 0 to 40 and 40 to 80, picture 1 up to 120 and picture 0 again
                // up to 160 give picture 0 the stretches 0 to 80 and 120 to 160. Lines that are
                // not noted do not break a stretch, so it may contain some.
                if (hoja == ultimaHoja)
                    tramos[size_t(hoja)].back().fin = fin;
                else
                    tramos[size_t(hoja)].push_back({inicio, fin});
                ultimaHoja = hoja;
                break;
            }
            default:
                break;
        }
    }
    // Leaves one entry per picture, empty for those without lines, so any picture number of this
    // walk is a valid index.
    if (indice) indice->tramos.resize(size_t(r.cantidadHojas));
    return r;
}

template <class Fuente>
ResultadoLectura recorreImpresion(Fuente& fuente, const RangoPaginas& rango, Lienzo& lienzo) {
    using Clase = LineaMarcado::Clase;
    ResultadoLectura r;
    r.cantidadHojas = 0;
    Orientacion orientacion = Orientacion::Vertical;
    // A sheet starts with its first drawing, not with the break, so a break at the end or two in a
    // row print no blank sheet.
    bool pendiente = true;  // the next drawing starts a sheet
    bool hayPosicionada = false;
    int ultimaPagina = 0;  // page of the last positioned line read
    QString texto;
    qint64 inicio = 0, fin = 0;
    while (fuente.siguiente(texto, &inicio, &fin)) {
        LineaMarcado l = CortaLinea(texto);
        if (l.clase == Clase::Ilegible) {
            ++r.lineasIlegibles;
            continue;
        }
        if (l.clase == Clase::Orientacion) {
            if (l.valor == QLatin1String("H"))
                orientacion = Orientacion::Horizontal;
            else if (l.valor == QLatin1String("V"))
                orientacion = Orientacion::Vertical;
            continue;
        }
        if (l.clase == Clase::NuevaHoja) {
            // Under a range, a break counts only when the last positioned line read was on a page
            // inside it.
            if (rango.activo && (!hayPosicionada || !rango.contiene(ultimaPagina))) continue;
            if (r.hojasImpresas > 0) pendiente = true;
            continue;
        }
        if (!esPosicionada(l.clase)) continue;
        hayPosicionada = true;
        // Noted before the range filter, because the break test needs the page of the last line
        // read even if it was not drawn.
        ultimaPagina = l.pagina;
        if (rango.activo && !rango.contiene(l.pagina)) continue;
        if (pendiente) {
            mensajes::Avance::Hoja();
            lienzo.nuevaHoja(r.hojasImpresas++, orientacion, 0);
            pendiente = false;
        }
        // The sheet is the one started last; unlike in the preview, the line's page number serves
        // only the range.
        dibuja(lienzo, r.hojasImpresas - 1, l);
    }
    r.cantidadHojas = r.hojasImpresas;
    r.terminado = lienzo.termina();
    return r;
}

template <class Fuente>
ResultadoLectura recorre(Fuente& fuente, ModoLectura modo, const RangoPaginas& rango,
                         Lienzo& lienzo, quint32 fondoInicial) {
    if (modo == ModoLectura::Previa)
        return recorrePrevia(fuente, rango, lienzo, fondoInicial, nullptr);
    return recorreImpresion(fuente, rango, lienzo);
}

}  // namespace

// Returns the line's number counted from 1, or 0 when no page is skipped, by the same rule as the
// indexed walk. Positioned lines on pages 0, 0, 1 and 3 give 4.
int LineaPaginaSalteada(const QStringList& lineas) {
    int mayor = 0;
    for (int i = 0; i < lineas.size(); ++i) {
        const LineaMarcado l = CortaLinea(lineas[i]);
        if (!esPosicionada(l.clase)) continue;
        if (l.pagina > mayor + 1) return i + 1;
        mayor = std::max(mayor, l.pagina);
    }
    return 0;
}

ResultadoLectura RecorreReporte(const QStringList& lineas, ModoLectura modo,
                                const RangoPaginas& rango, Lienzo& lienzo, quint32 fondoInicial) {
    Lista lista(lineas);
    return recorre(lista, modo, rango, lienzo, fondoInicial);
}

ResultadoLectura RecorreReporte(ArchivoReporte& archivo, ModoLectura modo,
                                const RangoPaginas& rango, Lienzo& lienzo, quint32 fondoInicial) {
    // Rewinding lets the same open file be walked again, but forgets an earlier read failure.
    archivo.vuelveA(0);
    return recorre(archivo, modo, rango, lienzo, fondoInicial);
}

// Creates the pictures without drawing their lines. The index holds byte offsets, so it serves
// only this file with its content unchanged.
ResultadoLectura RecorrePrevia(ArchivoReporte& archivo, const RangoPaginas& rango, Lienzo& lienzo,
                               IndicePrevia& indice, quint32 fondoInicial) {
    archivo.vuelveA(0);
    return recorrePrevia(archivo, rango, lienzo, fondoInicial, &indice);
}

void DibujaHojaPrevia(ArchivoReporte& archivo, const IndicePrevia& indice, int hoja,
                      Lienzo& lienzo) {
    if (hoja < 0 || size_t(hoja) >= indice.tramos.size()) return;
    QString texto;
    qint64 inicio = 0;
    for (const IndicePrevia::Tramo& t : indice.tramos[size_t(hoja)]) {
        archivo.vuelveA(t.inicio);
        // The stretch ends with the first line that starts at or after its end; that line is
        // dropped, and the next stretch seeks its own start.
        while (archivo.siguiente(texto, &inicio) && inicio < t.fin) {
            const LineaMarcado l = CortaLinea(texto);
            // Chosen again with the range and base kept in the index, since a stretch may hold
            // lines outside the range, which belong to no picture.
            if (esPosicionada(l.clase) && hojaPrevia(indice.rango, indice.base, l.pagina) == hoja)
                dibuja(lienzo, hoja, l);
        }
    }
}

}  // namespace impresion
