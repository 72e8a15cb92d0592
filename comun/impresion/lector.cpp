#include "comun/impresion/lector.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

namespace impresion {

namespace {

bool esBlanco(QChar c) { return c == QChar(' '); }

// Does the field begin with a number, as the platform's Val reads one?
bool empiezaConNumero(const QString& s) {
    int i = 0;
    const int n = s.size();
    auto saltaBlancos = [&] {
        while (i < n && (esBlanco(s[i]) || s[i] == QChar('\t'))) ++i;
    };
    saltaBlancos();
    if (i < n && (s[i] == QChar('-') || s[i] == QChar('+'))) {
        ++i;
        saltaBlancos();
    }
    if (i >= n) return false;
    if (s[i].isDigit()) return s[i].unicode() < 128;
    if (s[i] == QChar('.')) return i + 1 < n && s[i + 1].isDigit() && s[i + 1].unicode() < 128;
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
    Campos(const QString& linea, int inicio) : l_(linea), pos_(inicio) {}

    bool texto(QString& out) {
        if (pos_ > l_.size()) return false;
        int fin = l_.indexOf(QChar('|'), pos_);
        if (fin < 0) return false;
        out = l_.mid(pos_, fin - pos_);
        pos_ = fin + 1;
        return true;
    }

    bool numero(int& out) {
        QString f;
        if (!texto(f)) return false;
        // What the writers write: a plain integer, read at once.
        bool entero = false;
        const int directo = f.size() <= 6 ? f.toInt(&entero) : 0;
        if (entero) {
            if (directo < -32768 || directo > 32767) return false;
            out = directo;
            return true;
        }
        if (!empiezaConNumero(f)) return false;
        double v = texto::Val(f);
        if (v != std::floor(v)) v = texto::RedondeaPar(v, 0);
        if (!std::isfinite(v) || v < -32768 || v > 32767) return false;
        out = static_cast<int>(v);
        return true;
    }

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
    const QString& l_;
    int pos_;
};

bool leeColor(QString v, quint32& out) {
    v.chop(1);  // the final "&"
    v = texto::Trim(v);
    if (v.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) v = v.mid(2);
    if (v.isEmpty() || v.size() > 8) return false;
    bool ok = false;
    uint c = v.toUInt(&ok, 16);
    if (!ok) return false;
    out = c;
    return true;
}

}  // namespace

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

LineaMarcado CortaLinea(const QString& linea) {
    using Clase = LineaMarcado::Clase;
    LineaMarcado r;
    int inicio = 0;
    r.clave = ClaveLinea(linea, &inicio);
    const QString& k = r.clave;

    if (k == QLatin1String("pPos") || k == QLatin1String("pPosVerti")) {
        Campos c(linea, inicio);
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

    const QString cierre = QStringLiteral("<!/") + k.mid(2);
    int fin = linea.indexOf(cierre, inicio);
    if (fin < 0) {
        r.clase = Clase::Ilegible;
        return r;
    }
    r.valor = linea.mid(inicio, fin - inicio);
    r.clase = etiqueta;
    if (etiqueta == Clase::Orientacion) r.valor = texto::Trim(r.valor);
    if (etiqueta == Clase::Color && !leeColor(r.valor, r.color)) r.clase = Clase::Ilegible;
    return r;
}

void Lienzo::textoVertical(int hoja, int x, int y, const QString& t, bool negrita, int tamano) {
    for (int i = 0; i < t.size(); ++i)
        texto(hoja, x, y + i * kPasoVertical, t.mid(i, 1), negrita, tamano);
}

bool CargaReporte(const QString& ruta, QStringList& lineas) {
    lineas.clear();
    QFileInfo info(ruta);
    if (!info.exists() || !info.isFile()) {
        mensajes::MsgBox(QStringLiteral("Archivo Físico del Reporte no Existe."),
                         mensajes::vbCritical, QStringLiteral("Error al Imprimir"));
        return false;
    }
    if (!texto::LeeLineas1252(ruta, lineas)) {
        lineas.clear();
        mensajes::MsgBox(
            QStringLiteral("No se puede leer el archivo del reporte ") + ruta + QStringLiteral("."),
            mensajes::vbCritical, QStringLiteral("Error al Imprimir"));
        return false;
    }
    return true;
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

bool esPosicionada(LineaMarcado::Clase c) {
    return c == LineaMarcado::Clase::Pos || c == LineaMarcado::Clase::PosVerti ||
           c == LineaMarcado::Clase::Cuadro;
}

ResultadoLectura recorrePrevia(const QStringList& lineas, const RangoPaginas& rango, Lienzo& lienzo,
                               quint32 fondo0) {
    using Clase = LineaMarcado::Clase;
    ResultadoLectura r;
    // Where the pictures start: page 0, or the first page of the range.
    const int base = rango.activo ? std::max(rango.desde, 1) - 1 : 0;
    for (const QString& texto : lineas) {
        LineaMarcado l = CortaLinea(texto);
        switch (l.clase) {
            case Clase::Ilegible:
                ++r.lineasIlegibles;
                break;
            case Clase::NHojas:
                r.paginaActual = 0;
                break;
            case Clase::Color:
                if (l.color != fondo0) {
                    fondo0 = l.color;
                    lienzo.fondo(0, fondo0);
                }
                break;
            case Clase::Pos:
            case Clase::PosVerti:
            case Clase::Cuadro: {
                if (rango.activo && !rango.contiene(l.pagina)) break;
                const int hoja = l.pagina - base;
                if (hoja < 0) break;  // no picture for it
                while (r.cantidadHojas <= hoja)
                    lienzo.nuevaHoja(r.cantidadHojas++, Orientacion::Vertical, fondo0);
                r.paginaActual = std::max(r.paginaActual, l.pagina);
                dibuja(lienzo, hoja, l);
                break;
            }
            default:
                break;
        }
    }
    return r;
}

ResultadoLectura recorreImpresion(const QStringList& lineas, const RangoPaginas& rango,
                                  Lienzo& lienzo) {
    using Clase = LineaMarcado::Clase;
    ResultadoLectura r;
    r.cantidadHojas = 0;
    Orientacion orientacion = Orientacion::Vertical;
    bool pendiente = true;  // the next drawing starts a sheet
    bool hayPosicionada = false;
    int ultimaPagina = 0;  // page of the last positioned line read
    for (const QString& texto : lineas) {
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
            if (rango.activo && (!hayPosicionada || !rango.contiene(ultimaPagina))) continue;
            if (r.hojasImpresas > 0) pendiente = true;
            continue;
        }
        if (!esPosicionada(l.clase)) continue;
        hayPosicionada = true;
        ultimaPagina = l.pagina;
        if (rango.activo && !rango.contiene(l.pagina)) continue;
        if (pendiente) {
            lienzo.nuevaHoja(r.hojasImpresas++, orientacion, 0);
            pendiente = false;
        }
        dibuja(lienzo, r.hojasImpresas - 1, l);
    }
    r.cantidadHojas = r.hojasImpresas;
    r.terminado = lienzo.termina();
    return r;
}

}  // namespace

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
    if (modo == ModoLectura::Previa) return recorrePrevia(lineas, rango, lienzo, fondoInicial);
    return recorreImpresion(lineas, rango, lienzo);
}

}  // namespace impresion
