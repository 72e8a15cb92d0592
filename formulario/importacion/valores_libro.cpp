// GLib's headers before Qt's: Qt's keyword macros would rename their members.
#include "formulario/importacion/valores_libro.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <QDate>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace importacion {

namespace {

// The records read (BIFF8).
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kHoja = 0x0085;  // BOUNDSHEET
constexpr quint16 kFormato = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kModoFecha = 0x0022;
constexpr quint16 kClave = 0x002F;  // FILEPASS
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kCadena = 0x0207;  // STRING, a formula's text result
constexpr quint16 kSigue = 0x003C;   // CONTINUE
constexpr quint16 kFormulaCompartida = 0x04BC;
constexpr quint16 kMatriz = 0x0221;
constexpr quint16 kTabla = 0x0236;
constexpr quint16 kNumero = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kEtiqueta = 0x0204;
constexpr quint16 kEtiquetaSst = 0x00FD;
constexpr quint16 kCadenas = 0x00FC;  // SST, the shared strings

struct Registro {
    quint16 tipo = 0;
    const uchar* datos = nullptr;
    int largo = 0;
};

quint16 U16(const uchar* p) { return static_cast<quint16>(p[0] | (p[1] << 8)); }
quint32 U32(const uchar* p) { return U16(p) | (static_cast<quint32>(U16(p + 2)) << 16); }
double F64(const uchar* p) {
    double d;
    std::memcpy(&d, p, 8);
    return d;
}

// The stream's records one after another; a header or a body that runs past
// the stream's end stops the walk as a fault.
class Registros {
public:
    Registros(const QByteArray& flujo, qsizetype desde)
        : datos_(reinterpret_cast<const uchar*>(flujo.constData())),
          largo_(flujo.size()),
          pos_(desde) {}

    // false at the end of the stream or at a fault (roto()).
    bool siguiente(Registro& r) {
        if (pos_ < 0 || pos_ > largo_) {
            roto_ = true;
            return false;
        }
        if (pos_ == largo_) return false;
        if (largo_ - pos_ < 4) {
            roto_ = true;
            return false;
        }
        r.tipo = U16(datos_ + pos_);
        r.largo = U16(datos_ + pos_ + 2);
        if (largo_ - pos_ - 4 < r.largo) {
            roto_ = true;
            return false;
        }
        r.datos = datos_ + pos_ + 4;
        pos_ += 4 + r.largo;
        return true;
    }
    // The type of the next record, 0 at the end.
    quint16 proximo() const { return largo_ - pos_ >= 4 ? U16(datos_ + pos_) : 0; }
    bool roto() const { return roto_; }

private:
    const uchar* datos_;
    qsizetype largo_;
    qsizetype pos_;
    bool roto_ = false;
};

// The characters of a string whose first bytes are at `p` (`anchos`: two
// bytes a character, else one), going on in the CONTINUE records after it
// when `sigue` is given, each of which starts with its own option byte.
// false when the bytes end first.
bool Caracteres(Registros* sigue, bool anchos, const uchar* p, int quedan, int cuantos,
                QString& texto) {
    texto.clear();
    texto.reserve(cuantos);
    while (true) {
        const int ancho = anchos ? 2 : 1;
        const int aqui = std::min(cuantos, quedan / ancho);
        for (int i = 0; i < aqui; ++i)
            texto += anchos ? QChar(U16(p + 2 * i)) : QChar(static_cast<char16_t>(p[i]));
        cuantos -= aqui;
        if (cuantos == 0) return true;
        Registro r;
        if (!sigue || sigue->proximo() != kSigue || !sigue->siguiente(r) || r.largo < 1)
            return false;
        anchos = r.datos[0] & 0x01;
        p = r.datos + 1;
        quedan = r.largo - 1;
    }
}

// A record's body and its CONTINUE records' read as one run of bytes; a
// string's characters that go on in the next record start there with their
// own option byte.
class Tramos {
public:
    void anade(const uchar* p, int n) { partes_.push_back({p, n}); }
    bool byte(uchar& b) {
        if (!avanza()) return false;
        b = partes_[i_].datos[pos_++];
        return true;
    }
    bool u16(quint16& v) {
        uchar a = 0, b = 0;
        if (!byte(a) || !byte(b)) return false;
        v = static_cast<quint16>(a | (b << 8));
        return true;
    }
    bool u32(quint32& v) {
        quint16 a = 0, b = 0;
        if (!u16(a) || !u16(b)) return false;
        v = a | (static_cast<quint32>(b) << 16);
        return true;
    }
    bool salta(quint64 n) {
        while (n > 0) {
            if (!avanza()) return false;
            const quint64 aqui = std::min<quint64>(n, quint64(partes_[i_].largo - pos_));
            pos_ += static_cast<int>(aqui);
            n -= aqui;
        }
        return true;
    }
    bool caracteres(bool anchos, int cuantos, QString& texto) {
        texto.clear();
        while (cuantos > 0) {
            if (i_ >= partes_.size()) return false;
            if (pos_ == partes_[i_].largo) {
                if (++i_ >= partes_.size() || partes_[i_].largo < 1) return false;
                anchos = partes_[i_].datos[0] & 0x01;
                pos_ = 1;
            }
            const Parte& p = partes_[i_];
            const int ancho = anchos ? 2 : 1;
            const int aqui = std::min(cuantos, (p.largo - pos_) / ancho);
            if (aqui == 0) return false;  // half a character at the record's end
            for (int k = 0; k < aqui; ++k, pos_ += ancho)
                texto += anchos ? QChar(U16(p.datos + pos_)) : QChar(char16_t(p.datos[pos_]));
            cuantos -= aqui;
        }
        return true;
    }

private:
    struct Parte {
        const uchar* datos;
        int largo;
    };
    bool avanza() {
        while (i_ < partes_.size() && pos_ == partes_[i_].largo) {
            ++i_;
            pos_ = 0;
        }
        return i_ < partes_.size();
    }
    QVector<Parte> partes_;
    qsizetype i_ = 0;
    int pos_ = 0;
};

// The shared strings that hold a NUL, by their number. A table that does
// not hold together gives what was read before the fault: FreeXL reads the
// cells, and a text is only taken where FreeXL's is its start.
QHash<quint32, QString> CadenasConNulo(Registros& globales, const Registro& sst) {
    QHash<quint32, QString> r;
    Tramos t;
    t.anade(sst.datos, sst.largo);
    Registro sigue;
    while (globales.proximo() == kSigue && globales.siguiente(sigue))
        t.anade(sigue.datos, sigue.largo);
    quint32 total = 0, unicas = 0;
    if (!t.u32(total) || !t.u32(unicas)) return r;
    for (quint32 i = 0; i < unicas; ++i) {
        quint16 cuantos = 0, corridas = 0;
        uchar opciones = 0;
        quint32 extra = 0;
        QString texto;
        if (!t.u16(cuantos) || !t.byte(opciones) || ((opciones & 0x08) && !t.u16(corridas)) ||
            ((opciones & 0x04) && !t.u32(extra)) || !t.caracteres(opciones & 0x01, cuantos, texto))
            break;
        if (texto.contains(QChar(u'\0'))) r.insert(i, texto);
        if (!t.salta(4ull * corridas + extra)) break;
    }
    return r;
}

// FreeXL's own test of a format's text: which of y, m, d, h and s it holds.
ClaseFormato ClaseDeTexto(const QString& formato) {
    int y = 0, m = 0, d = 0, h = 0, s = 0;
    for (const QChar c : formato) {
        switch (c.toLower().unicode()) {
            case 'y':
                ++y;
                break;
            case 'm':
                ++m;
                break;
            case 'd':
                ++d;
                break;
            case 'h':
                ++h;
                break;
            case 's':
                ++s;
                break;
            default:
                break;
        }
    }
    if (y && m && d && h) return ClaseFormato::FechaHora;
    if ((y && m) || (m && d)) return ClaseFormato::Fecha;
    if ((h && m) || (m && s)) return ClaseFormato::Hora;
    return ClaseFormato::Numero;
}

// The workbook's formats: the format of each XF, the class of each format.
struct Formatos {
    QVector<quint16> deXf;
    QHash<quint16, ClaseFormato> propios;

    ClaseFormato clase(quint16 xf) const {
        if (xf >= deXf.size()) return ClaseFormato::Numero;
        const quint16 f = deXf[xf];
        if (f >= 14 && f <= 17) return ClaseFormato::Fecha;
        if ((f >= 18 && f <= 21) || (f >= 45 && f <= 47)) return ClaseFormato::Hora;
        if (f == 22) return ClaseFormato::FechaHora;
        return propios.value(f, ClaseFormato::Numero);
    }
};

double Rk(quint32 rk) {
    double v;
    if (rk & 0x02) {
        v = static_cast<double>(static_cast<qint32>(rk) >> 2);
    } else {
        const quint64 alto = static_cast<quint64>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &alto, 8);
    }
    return (rk & 0x01) ? v / 100.0 : v;
}

QString NombreError(uchar codigo) {
    switch (codigo) {
        case 0x00:
            return QStringLiteral("#NULL!");
        case 0x07:
            return QStringLiteral("#DIV/0!");
        case 0x0F:
            return QStringLiteral("#VALUE!");
        case 0x17:
            return QStringLiteral("#REF!");
        case 0x1D:
            return QStringLiteral("#NAME?");
        case 0x24:
            return QStringLiteral("#NUM!");
        case 0x2A:
            return QStringLiteral("#N/A");
        default:
            return QStringLiteral("#ERROR!");
    }
}

quint32 Clave(int fila, int columna) {
    return (static_cast<quint32>(fila) << 16) | static_cast<quint16>(columna);
}

// Copies the stream out of the container; false when it cannot be read whole.
bool LeeFlujo(GsfInput* flujo, QByteArray& bytes) {
    const gsf_off_t largo = gsf_input_size(flujo);
    // A workbook stream of 65,536 rows of 256 cells fits in far less.
    if (largo < 0 || largo > (gsf_off_t(1) << 30)) return false;
    bytes.resize(static_cast<qsizetype>(largo));
    gsf_off_t hecho = 0;
    while (hecho < largo) {
        const size_t trozo = static_cast<size_t>(std::min<gsf_off_t>(largo - hecho, 1 << 16));
        if (!gsf_input_read(flujo, trozo, reinterpret_cast<guint8*>(bytes.data()) + hecho))
            return false;
        hecho += static_cast<gsf_off_t>(trozo);
    }
    return true;
}

std::optional<ValoresLibro> DeEntrada(GsfInput* entrada) {
    if (!entrada) return ValoresLibro{};
    GError* error = nullptr;
    GsfInfile* ole = gsf_infile_msole_new(entrada, &error);
    g_object_unref(entrada);
    if (!ole) {
        // No OLE container: a legacy workbook, or no workbook at all; FreeXL
        // tells which.
        g_clear_error(&error);
        return ValoresLibro{};
    }
    GsfInput* flujo = nullptr;
    for (int i = 0; i < gsf_infile_num_children(ole) && !flujo; ++i) {
        const char* nombre = gsf_infile_name_by_index(ole, i);
        if (nombre && qstricmp(nombre, "Workbook") == 0) flujo = gsf_infile_child_by_index(ole, i);
    }
    g_object_unref(ole);
    if (!flujo) return ValoresLibro{};
    QByteArray bytes;
    const bool leido = LeeFlujo(flujo, bytes);
    g_object_unref(flujo);
    if (!leido) return std::nullopt;
    return ValoresLibro::DeFlujo(bytes);
}

void Calla(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void IniciaGsf() {
    static const bool iniciada = [] {
        gsf_init();
        // A malformed container's complaints are for no one: the workbook is
        // refused, or read by FreeXL alone.
        for (const char* dominio : {"libgsf", "libgsf:msole"})
            g_log_set_handler(dominio, GLogLevelFlags(G_LOG_LEVEL_MASK), Calla, nullptr);
        return true;
    }();
    (void)iniciada;
}

}  // namespace

std::optional<ValoresLibro> ValoresLibro::DeArchivo(const QString& ruta) {
    IniciaGsf();
    const QByteArray nativa = QFile::encodeName(ruta);
    GError* error = nullptr;
    GsfInput* entrada = gsf_input_stdio_new(nativa.constData(), &error);
    g_clear_error(&error);
    return DeEntrada(entrada);
}

std::optional<ValoresLibro> ValoresLibro::DeBytes(const QByteArray& archivo) {
    IniciaGsf();
    GsfInput* entrada = gsf_input_memory_new(reinterpret_cast<const guint8*>(archivo.constData()),
                                             static_cast<gsf_off_t>(archivo.size()), FALSE);
    return DeEntrada(entrada);
}

std::optional<ValoresLibro> ValoresLibro::DeFlujo(const QByteArray& flujo) {
    ValoresLibro v;
    Formatos formatos;
    // The globals: the first sheet's place, the formats, the date system.
    Registros globales(flujo, 0);
    Registro r;
    if (!globales.siguiente(r)) return globales.roto() ? std::nullopt : std::optional(v);
    // A BIFF5 workbook has no "Workbook" stream; any other first record is
    // no workbook FreeXL reads either.
    if (r.tipo != kBof || r.largo < 4 || U16(r.datos) != 0x0600) return v;
    std::optional<quint32> primera;
    QHash<quint32, QString> cadenas;
    while (globales.siguiente(r) && r.tipo != kEof) {
        switch (r.tipo) {
            case kCadenas:
                cadenas = CadenasConNulo(globales, r);
                break;
            case kClave:
                // An encrypted workbook: FreeXL refuses it.
                return v;
            case kModoFecha:
                if (r.largo >= 2) v.desde1904_ = U16(r.datos) == 1;
                break;
            case kHoja:
                if (r.largo >= 4 && !primera) primera = U32(r.datos);
                break;
            case kXf:
                if (r.largo >= 4) formatos.deXf.append(U16(r.datos + 2));
                break;
            case kFormato: {
                if (r.largo < 5) break;
                const quint16 indice = U16(r.datos);
                const int cuantos = U16(r.datos + 2);
                const uchar opciones = r.datos[4];
                // The run and extension counts FreeXL steps over.
                const int salto = 5 + ((opciones & 0x08) ? 2 : 0) + ((opciones & 0x04) ? 4 : 0);
                QString texto;
                if (r.largo < salto || !Caracteres(nullptr, opciones & 0x01, r.datos + salto,
                                                   r.largo - salto, cuantos, texto))
                    return std::nullopt;
                const ClaseFormato c = ClaseDeTexto(texto);
                // FreeXL takes the first date format of an index.
                if (c != ClaseFormato::Numero && !formatos.propios.contains(indice))
                    formatos.propios.insert(indice, c);
                break;
            }
            default:
                break;
        }
    }
    if (globales.roto()) return std::nullopt;
    if (!primera) return v;
    if (*primera >= static_cast<quint32>(flujo.size())) return std::nullopt;

    // The first sheet's cells; the substreams of its charts are not its own.
    Registros hoja(flujo, static_cast<qsizetype>(*primera));
    if (!hoja.siguiente(r) || r.tipo != kBof) return std::nullopt;
    int profundidad = 1;
    std::optional<quint32> pendiente;  // a formula whose text comes next
    auto fija = [&](int fila, int col, ValorCelda valor) {
        v.celdas_.insert(Clave(fila, col), valor);
    };
    // A number before the first day, of a date format: FreeXL writes its
    // first day instead.
    auto numero = [&](int fila, int col, quint16 xf, double n) {
        const ClaseFormato c = formatos.clase(xf);
        if (n < 1 && (c == ClaseFormato::Fecha || c == ClaseFormato::FechaHora)) {
            fija(fila, col, {ValorCelda::Tipo::Numero, n, QString(), c, false});
        } else {
            v.celdas_.remove(Clave(fila, col));
        }
    };
    while (hoja.siguiente(r)) {
        if (r.tipo == kBof) {
            ++profundidad;
            continue;
        }
        if (r.tipo == kEof) {
            if (--profundidad == 0) break;
            continue;
        }
        if (profundidad > 1) continue;
        if (pendiente && r.tipo != kCadena && r.tipo != kFormulaCompartida && r.tipo != kMatriz &&
            r.tipo != kTabla && r.tipo != kSigue)
            pendiente.reset();
        switch (r.tipo) {
            case kFormula: {
                if (r.largo < 20) return std::nullopt;
                const int fila = U16(r.datos), col = U16(r.datos + 2);
                const quint16 xf = U16(r.datos + 4);
                const uchar* valor = r.datos + 6;
                ValorCelda c;
                c.formula = true;
                if (U16(valor + 6) != 0xFFFF) {
                    c.tipo = ValorCelda::Tipo::Numero;
                    c.numero = F64(valor);
                    c.clase = formatos.clase(xf);
                } else {
                    switch (valor[0]) {
                        case 0:
                            c.tipo = ValorCelda::Tipo::Texto;
                            pendiente = Clave(fila, col);
                            break;
                        case 1:
                            c.tipo = ValorCelda::Tipo::Booleano;
                            c.numero = valor[2] ? 1 : 0;
                            break;
                        case 2:
                            c.tipo = ValorCelda::Tipo::Error;
                            c.texto = NombreError(valor[2]);
                            break;
                        default:
                            c.tipo = ValorCelda::Tipo::Vacio;
                            break;
                    }
                }
                fija(fila, col, c);
                break;
            }
            case kCadena: {
                if (!pendiente) break;
                if (r.largo < 3) return std::nullopt;
                QString texto;
                if (!Caracteres(&hoja, r.datos[2] & 0x01, r.datos + 3, r.largo - 3, U16(r.datos),
                                texto))
                    return std::nullopt;
                auto it = v.celdas_.find(*pendiente);
                if (it != v.celdas_.end()) it->texto = texto;
                pendiente.reset();
                break;
            }
            case kBoolErr: {
                if (r.largo < 8) return std::nullopt;
                const int fila = U16(r.datos), col = U16(r.datos + 2);
                if (r.datos[7]) {
                    fija(fila, col,
                         {ValorCelda::Tipo::Error, 0, NombreError(r.datos[6]), ClaseFormato::Numero,
                          false});
                } else {
                    v.celdas_.remove(Clave(fila, col));
                }
                break;
            }
            case kNumero:
                if (r.largo < 14) return std::nullopt;
                numero(U16(r.datos), U16(r.datos + 2), U16(r.datos + 4), F64(r.datos + 6));
                break;
            case kRk:
                if (r.largo < 10) return std::nullopt;
                numero(U16(r.datos), U16(r.datos + 2), U16(r.datos + 4), Rk(U32(r.datos + 6)));
                break;
            case kMulRk: {
                if (r.largo < 6) return std::nullopt;
                const int fila = U16(r.datos);
                int col = U16(r.datos + 2);
                // FreeXL's walk: six bytes a cell while more than six remain.
                for (int off = 4; off + 6 < r.largo; off += 6, ++col)
                    numero(fila, col, U16(r.datos + off), Rk(U32(r.datos + off + 2)));
                break;
            }
            case kEtiqueta:
            case kEtiquetaSst: {
                if (r.largo < 4) return std::nullopt;
                const quint32 clave = Clave(U16(r.datos), U16(r.datos + 2));
                v.celdas_.remove(clave);
                v.conNulo_.remove(clave);
                QString texto;
                if (r.tipo == kEtiquetaSst) {
                    if (r.largo >= 10) texto = cadenas.value(U32(r.datos + 6));
                } else if (r.largo >= 9 && !Caracteres(nullptr, r.datos[8] & 0x01, r.datos + 9,
                                                       r.largo - 9, U16(r.datos + 6), texto)) {
                    texto.clear();
                }
                if (texto.contains(QChar(u'\0'))) v.conNulo_.insert(clave, texto);
                break;
            }
            default:
                break;
        }
    }
    if (hoja.roto()) return std::nullopt;
    return v;
}

const ValorCelda* ValoresLibro::celda(int fila, int columna) const {
    if (fila < 0 || columna < 0 || fila > 0xFFFF || columna > 0xFFFF) return nullptr;
    const auto it = celdas_.constFind(Clave(fila, columna));
    return it == celdas_.constEnd() ? nullptr : &*it;
}

const QString* ValoresLibro::textoConNulo(int fila, int columna) const {
    if (fila < 0 || columna < 0 || fila > 0xFFFF || columna > 0xFFFF) return nullptr;
    const auto it = conNulo_.constFind(Clave(fila, columna));
    return it == conNulo_.constEnd() ? nullptr : &*it;
}

QString ValoresLibro::fechaIso(double serie, ClaseFormato clase) const {
    // Years 1 to 9999 of either system, with room for the time of day.
    if (!std::isfinite(serie) || serie < -693000 || serie > 2958466) return QString();
    const double dias = std::floor(serie);
    const qint64 dia = static_cast<qint64>(dias);
    QString hora;
    if (clase != ClaseFormato::Fecha) {
        // FreeXL rounds to the second: a moment half a second before midnight
        // is 24:00:00 of its own day.
        const long segundos = std::lround((serie - dias) * 86400.0);
        hora = QString::asprintf("%02ld:%02ld:%02ld", segundos / 3600, segundos / 60 % 60,
                                 segundos % 60);
        if (clase == ClaseFormato::Hora) return hora;
    }
    QString fecha;
    if (!desde1904_ && dia == 60) {
        // The spreadsheets' 29 February 1900, which never was.
        fecha = QStringLiteral("1900-02-29");
    } else {
        // Day 1 is 1 January 1900, and the days before it are counted back
        // from it, as the format numbers them (a day before Calc's own
        // reading of its days before March 1900).
        QDate d;
        if (desde1904_)
            d = QDate(1904, 1, 1).addDays(dia);
        else if (dia < 60)
            d = QDate(1899, 12, 31).addDays(dia);
        else
            d = QDate(1899, 12, 30).addDays(dia);
        if (!d.isValid() || d.year() < 1 || d.year() > 9999) return QString();
        fecha = QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
    }
    return clase == ClaseFormato::FechaHora ? fecha + " " + hora : fecha;
}

}  // namespace importacion
