#include "formulario/declaracion/logica/impresion/listado.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "comun/esquema/esquema.h"
#include "comun/impresion/escritor.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/logica/impresion/cortes.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/presencia.h"

namespace impresion_declaracion::listado {

namespace {

constexpr int kPaso = 270;

const utilitario::Utilitario& util() {
    static const utilitario::Utilitario u;
    return u;
}

const char* tagOrientacion(Orientacion o) {
    switch (o) {
        case Orientacion::Vertical:
            return "<!Orientacion!>V<!/Orientacion!>";
        case Orientacion::Horizontal:
            return "<!Orientacion!>H<!/Orientacion!>";
        case Orientacion::Ninguna:
            break;
    }
    return nullptr;
}

datos::Lectura lee(const esquema::ContextoDeclaracion& ctx, const Listado& l) {
    const TablaLectura t = TablaDeclaracion(ctx, l.tabla);
    const esquema::Tabla* tabla =
        ctx.DesdeHistorico ? esquema::historiaDe(l.tabla) : esquema::busca(l.tabla);
    QStringList orden;
    if (!l.orden.isEmpty()) orden << l.orden;
    for (const QString& c : tabla->clave) orden << esquema::ident(c);
    QString sql = "SELECT * FROM " + t.tabla + " WHERE " + t.condicion + l.filtro;
    if (!orden.isEmpty()) sql += " ORDER BY " + orden.join(", ");
    return datos::Lectura(ctx.Base, sql, t.valores + l.valoresFiltro);
}

void bloque(const esquema::ContextoDeclaracion& ctx, const Listado& l, const hoja::Tipo& tipo,
            int pagina) {
    if (tipo.empty()) return;
    hoja::Fila f{0, &tipo, l.etiqueta};
    f.xEtiqueta = l.xEtiqueta;
    hoja::Escribe(ctx, {f}, pagina);
}

void abrePagina(const esquema::ContextoDeclaracion& ctx, const Listado& l, const Pagina& p,
                bool primera, bool conFilas, int pagina) {
    hoja::NuevaHoja(pagina);
    if (primera)
        if (const char* tag = tagOrientacion(l.orientacion)) impresion::ImprimeLinea(tag);
    if (l.lineaEncabezado) impresion::ImprimeLinea(l.lineaEncabezado);
    bloque(ctx, l, p.encabezado, pagina);
    if (conFilas) bloque(ctx, l, p.conFilas, pagina);
}

// A text of a row, where it prints and at what size, and the x of its
// first printed character and after its last one (equal: a blank text).
// Its text is `antes` blanks, the first `largo` characters of `valor` (or
// of the ASCII `bytes()`) and `despues` blanks: fitting a column builds no
// text of its own.
struct TextoFila {
    TextoFila() {}  // `propios` is filled only when it is used
    const Columna* columna = nullptr;
    QString valor;
    int antes = 0;
    int largo = 0;
    int despues = 0;
    int x = 0;
    int tamano = 0;
    int desde = 0;
    int hasta = 0;
    bool ascii = false;
    // An ASCII text's bytes: the stored ones (until the read steps) or, with
    // a count, its own.
    std::string_view ajenos;
    int nPropios = -1;
    char propios[32];

    std::string_view bytes() const {
        return nPropios < 0 ? ajenos : std::string_view(propios, size_t(nPropios));
    }
    QStringView nucleo() const { return QStringView(valor).first(largo); }
    QString texto() const {
        QString r(antes, u' ');
        r += nucleo();
        r += QString(despues, u' ');
        return r;
    }
    // The bytes as `valor`: to be refitted as a text.
    void comoTexto() {
        if (!ascii) return;
        const std::string_view b = bytes();
        valor = QString::fromLatin1(b.data(), qsizetype(b.size()));
        ascii = false;
    }
    // As made anew, but for `valor`: only a text that is no ASCII one reads
    // it, after setting it.
    void reinicia() {
        columna = nullptr;
        antes = largo = despues = x = tamano = desde = hasta = 0;
        ascii = false;
        ajenos = {};
        nPropios = -1;
    }
};

// A row's texts, kept from row to row: a text more is no object made.
class Textos {
public:
    TextoFila& nuevo() {
        if (n_ == v_.size()) v_.emplace_back();
        TextoFila& t = v_[n_++];
        t.reinicia();
        return t;
    }
    void quitaUltimo() { --n_; }
    void vacia() { n_ = 0; }
    size_t size() const { return n_; }
    TextoFila& operator[](size_t k) { return v_[k]; }
    const TextoFila* begin() const { return v_.data(); }
    const TextoFila* end() const { return v_.data() + n_; }

private:
    std::vector<TextoFila> v_;
    size_t n_ = 0;
};

// A row's text fitted as a column of n characters: blanks in front
// (Derecha) or after (Rellena) up to the width, then cut to `corte`
// characters.
void ajusta(TextoFila& t, const Columna& c, int n, int tamano) {
    t.columna = &c;
    t.largo = n;
    t.x = c.x;
    t.tamano = tamano;
    if (c.corte > 0 && c.ajuste == Ajuste::Derecha) {
        t.largo = std::min(n, c.corte);
        t.antes = std::max(0, std::min(c.ancho, c.corte) - t.largo);
        return;
    }
    if (c.ajuste == Ajuste::Rellena) t.despues = std::max(0, c.ancho - n);
    if (c.ajuste == Ajuste::Derecha) t.antes = std::max(0, c.ancho - n);
    if (c.corte > 0) {
        int queda = c.corte;
        t.antes = std::min(t.antes, queda);
        queda -= t.antes;
        t.largo = std::min(t.largo, queda);
        queda -= t.largo;
        t.despues = std::min(t.despues, queda);
    }
}

// The fitted text added to the row's.
void anade(Textos& textos, const Columna& c, QString v, int tamano) {
    TextoFila& t = textos.nuevo();
    ajusta(t, c, int(v.size()), tamano);
    t.valor = std::move(v);
}

// TintaDe of ASCII bytes.
// TintaDe of a fitted text without building it.
std::optional<Tinta> tinta(const TextoFila& t) {
    const std::optional<Tinta> r =
        t.ascii ? TintaDe(t.bytes().substr(0, size_t(t.largo)), t.x, t.tamano)
                : TintaDe(t.nucleo(), t.x, t.tamano);
    if (!r) return std::nullopt;
    const int corrido = t.antes * AnchoCaracter(t.tamano);
    return Tinta{r->desde + corrido, r->hasta + corrido};
}

// Each text ends before the first character of the texts after it on its
// line, the rules of the row after its own first character and the edge;
// one that would not prints at a smaller size, without its blanks, from
// where its first character stands (so the others' room stays as it was).
void tamanos(Textos& textos, const std::vector<int>& reglas, int borde) {
    constexpr int kPocos = 32;
    const int n = int(textos.size());
    // The ink, line and limit of every text side by side, on the stack
    // for a row of the usual few.
    int propios[4 * kPocos];
    std::vector<int> muchos;
    int* desde = propios;
    int paso = kPocos;
    if (n > kPocos) {
        muchos.resize(size_t(n) * 4);
        desde = muchos.data();
        paso = n;
    }
    int* const hasta = desde + paso;
    int* const linea = hasta + paso;
    int* const limites = linea + paso;
    for (int k = 0; k < n; ++k) {
        TextoFila& t = textos[size_t(k)];
        if (const std::optional<Tinta> r = tinta(t)) {
            t.desde = r->desde;
            t.hasta = r->hasta;
        }
        desde[k] = t.desde;
        hasta[k] = t.hasta;
        linea[k] = t.columna->dy;
    }
    Limites(desde, hasta, linea, n, reglas, borde, limites);
    // A refitted text limits the others as before unless it lost its ink
    // (a text of other blanks than spaces): then each is found again.
    bool unoPorUno = false;
    for (int k = 0; k < n; ++k) {
        TextoFila& t = textos[size_t(k)];
        if (t.desde == t.hasta) continue;
        const int h = unoPorUno ? Limite(k, desde, hasta, linea, n, reglas, borde) : limites[k];
        if (t.hasta <= h) continue;
        t.comoTexto();
        t.valor = t.texto().trimmed();
        t.antes = t.despues = 0;
        t.largo = int(t.valor.size());
        t.x = t.desde;
        t.tamano = TamanoQueCabe(t.x, t.largo, h, t.tamano);
        t.hasta = hasta[k] = t.x + t.largo * AnchoCaracter(t.tamano);
        if (t.hasta == t.desde) unoPorUno = true;
    }
}

// texto::Trim of ASCII bytes.
std::string_view recortaAscii(std::string_view v) {
    size_t a = 0, b = v.size();
    while (a < b && v[a] == ' ') ++a;
    while (b > a && v[b - 1] == ' ') --b;
    return v.substr(a, b - a);
}

// The text of a column of one stored value (its read's column i) added to
// the row's: its bytes when it is ASCII.
void anadeCampo(Textos& textos, const Columna& c, const FilaListado& f, const datos::Lectura& l,
                int i, int tamano) {
    std::string_view v = l.utf8(i);
    // Only a NULL or an empty text reads as no bytes.
    if (c.nuloNada && v.empty() && l.nulo(i)) return;
    if (EsAscii(v)) {
        TextoFila& t = textos.nuevo();
        int n = -1;
        if (c.recorta) v = recortaAscii(v);
        t.ajenos = v;
        if (c.clase == Clase::Texto && c.largo > 0) t.ajenos = v.substr(0, size_t(c.largo));
        if (c.clase == Clase::Fecha && FechaAscii(v, t.propios)) n = 10;
        if (c.clase != Clase::Monto || MontoAscii(v, c.mascara, t.propios, n)) {
            ajusta(t, c, n < 0 ? int(t.ajenos.size()) : n, tamano);
            t.ascii = true;
            t.nPropios = n;
            return;
        }
        textos.quitaUltimo();
    }
    if (std::optional<QString> r = ValorCampo(c, f)) anade(textos, c, std::move(*r), tamano);
}

}  // namespace

Columna Campo(int x, const char* campo, Ajuste ajuste, int ancho, int dy, int largo) {
    Columna c{x, nullptr, ajuste, ancho, dy};
    c.campo = campo;
    c.largo = largo;
    return c;
}

Columna CampoFecha(int x, const char* campo, Ajuste ajuste, int ancho, int dy) {
    Columna c = Campo(x, campo, ajuste, ancho, dy);
    c.clase = Clase::Fecha;
    return c;
}

Columna CampoMonto(int x, const char* campo, const char* mascara, Ajuste ajuste, int ancho,
                   int dy) {
    Columna c = Campo(x, campo, ajuste, ancho, dy);
    c.clase = Clase::Monto;
    c.mascara = mascara;
    return c;
}

std::optional<QString> ValorCampo(const Columna& c, const FilaListado& f) {
    if (c.nuloNada && f.nulo(c.campo)) return std::nullopt;
    QString v = f.texto(c.campo);
    if (c.recorta) v = texto::Trim(v);
    switch (c.clase) {
        case Clase::Fecha:
            return Fecha(v);
        case Clase::Monto:
            return Monto(v, c.mascara);
        case Clase::Texto:
            break;
    }
    return c.largo > 0 ? v.left(c.largo) : v;
}

IndicesColumnas::IndicesColumnas(const datos::Lectura& l) {
    for (int i = 0; i < l.columnas(); ++i) nombres_ << l.nombre(i);
}

int IndicesColumnas::de(const char* columna) const {
    for (const auto& [c, i] : vistos_)
        if (c == columna) return i;
    const QString nombre = QString::fromLatin1(columna);
    int i = -1;
    for (int k = 0; k < nombres_.size() && i < 0; ++k)
        if (nombres_[k].compare(nombre, Qt::CaseInsensitive) == 0) i = k;
    vistos_.emplace_back(columna, i);
    return i;
}

QString IndicesColumnas::texto(const datos::Lectura& l, int i) const {
    if (textos_.size() <= size_t(i)) textos_.resize(size_t(i) + 1);
    Leido& t = textos_[size_t(i)];
    if (t.fila != l.fila()) {
        l.texto(i, t.texto);
        t.fila = l.fila();
    }
    return t.texto;
}

int FilaListado::indice(const char* columna) const {
    const int i = indices_->de(columna);
    if (i < 0) throw datos::ElementoNoEncontrado(QString::fromLatin1(columna));
    return i;
}

QString FilaListado::texto(const char* columna) const {
    if (lectura_) return indices_->texto(*lectura_, indice(columna));
    return datos::TextoDe(valor(columna));
}

std::string_view FilaListado::utf8(const char* columna) const {
    if (lectura_) return lectura_->utf8(indice(columna));
    return bytes_.emplace_front(texto(columna).toStdString());
}

QVariant FilaListado::valor(const char* columna) const {
    if (lectura_) return lectura_->valor(indice(columna));
    if (indices_)
        if (const int i = indices_->de(columna); i >= 0) return registro_->valor(i);
    return registro_->valor(QString::fromLatin1(columna));
}

bool FilaListado::nulo(const char* columna) const {
    if (lectura_) return lectura_->nulo(indice(columna));
    return valor(columna).isNull();
}

void Escribe(const esquema::ContextoDeclaracion& ctx, const Listado& l, int& pagina) {
    if (l.bandera && !*l.bandera) return;
    datos::Lectura lectura = lee(ctx, l);
    const IndicesColumnas indices(lectura);
    bool hay = lectura.siguiente();
    if (!l.primeraDada) ++pagina;
    abrePagina(ctx, l, l.primera, true, hay, pagina);

    const Pagina* p = &l.primera;
    const int alto = kPaso * l.lineasFila;
    // The last line written: the end block goes on from it.
    int ultima = l.primera.primeraFila - alto + kPaso * (l.lineasFila - 1);
    int enPagina = 0;
    double suma = 0;
    int borde = l.borde;
    if (!borde)
        borde = l.orientacion == Orientacion::Horizontal ? kBordeHorizontal : kBordeVertical;
    std::vector<int> reglas;
    for (const hoja::Elemento& e : l.elementosFila)
        if (e.cuadro) reglas.insert(reglas.end(), {e.x, e.x2});
    std::sort(reglas.begin(), reglas.end());
    Textos textos;
    // The read's column of each column of one stored value, found on the
    // first row (-1: not yet).
    std::vector<int> campos(l.columnas.size(), -1);
    for (; hay; hay = lectura.siguiente()) {
        if (++enPagina > p->capacidad) {
            p = &l.siguientes;
            abrePagina(ctx, l, *p, false, true, ++pagina);
            enPagina = 1;
        }
        const int y = p->primeraFila + alto * (enPagina - 1);
        const FilaListado fila(ctx, lectura, indices);
        hoja::EscribeBloque(ctx, l.elementosFila, y, pagina);
        textos.vacia();
        for (size_t k = 0; k < l.columnas.size(); ++k) {
            const Columna& c = l.columnas[k];
            if (c.campo) {
                if (campos[k] < 0) campos[k] = fila.indice(c.campo);
                anadeCampo(textos, c, fila, lectura, campos[k], l.tamano);
                continue;
            }
            std::optional<QString> v = c.valor(fila);
            if (v) anade(textos, c, std::move(*v), l.tamano);
        }
        tamanos(textos, reglas, borde);
        for (const TextoFila& t : textos) {
            const int yTexto = y + t.columna->dy + BajaA(l.tamano, t.tamano);
            if (t.ascii)
                impresion::ImprimePosRellenaAscii(t.x, yTexto, t.antes,
                                                  t.bytes().substr(0, size_t(t.largo)), t.despues,
                                                  false, t.tamano, pagina);
            else
                impresion::ImprimePosRellena(t.x, yTexto, t.antes, t.nucleo(), t.despues, false,
                                             t.tamano, pagina);
        }
        if (l.sumando) suma += l.sumando(fila);
        ultima = y + kPaso * (l.lineasFila - 1);
    }
    for (const LineaFinal& f : l.final) {
        ultima += f.dy;
        const QString t = f.valor ? f.valor(suma) : QString::fromUtf8(f.texto);
        impresion::ImprimePos(f.x, ultima, t, f.negrita, l.tamano, pagina);
    }
}

namespace {

// The first rule after x, or the edge.
int reglaTras(int x, const std::vector<int>& reglas, int borde) {
    for (const int r : reglas)
        if (r > x) return std::min(r, borde);
    return borde;
}

}  // namespace

int Limite(int k, const int* desde, const int* hasta, const int* linea, int n,
           const std::vector<int>& reglas, int borde) {
    const int d = desde[k];
    int h = reglaTras(d, reglas, borde);
    for (int o = 0; o < n; ++o)
        if (desde[o] > d && desde[o] < h && desde[o] < hasta[o] && linea[o] == linea[k])
            h = desde[o];
    return h;
}

void Limites(const int* desde, const int* hasta, const int* linea, int n,
             const std::vector<int>& reglas, int borde, int* limites) {
    constexpr int kPocos = 32;
    if (n > kPocos) {
        for (int k = 0; k < n; ++k) limites[k] = Limite(k, desde, hasta, linea, n, reglas, borde);
        return;
    }
    // The texts with ink in order of line and first character (a row's
    // columns mostly come so already): the first after a text on its line
    // with a first character further on limits it.
    int orden[kPocos];
    int m = 0;
    for (int k = 0; k < n; ++k) {
        limites[k] = borde;
        if (desde[k] >= hasta[k]) continue;
        int j = m++;
        for (; j > 0; --j) {
            const int o = orden[j - 1];
            if (linea[o] < linea[k] || (linea[o] == linea[k] && desde[o] <= desde[k])) break;
            orden[j] = o;
        }
        orden[j] = k;
    }
    for (int j = 0; j < m; ++j) {
        const int k = orden[j];
        int h = reglaTras(desde[k], reglas, borde);
        for (int i = j + 1; i < m && linea[orden[i]] == linea[k]; ++i)
            if (desde[orden[i]] > desde[k]) {
                h = std::min(h, desde[orden[i]]);
                break;
            }
        limites[k] = h;
    }
}

bool EsAscii(std::string_view v) {
    // Eight bytes at a time: a stored value is mostly a few dozen.
    size_t i = 0;
    for (; i + 8 <= v.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, v.data() + i, 8);
        if (w & 0x8080808080808080ULL) return false;
    }
    for (; i < v.size(); ++i)
        if (static_cast<unsigned char>(v[i]) >= 0x80) return false;
    return true;
}

QString Fecha(const QVariant& valor) { return Fecha(datos::TextoDe(valor)); }

namespace {

// "yyyy-mm-dd" (with a time or not) read by its digits, a local date-time
// would read the time zone on every row; its "dd/mm/yyyy" at `q`.
template <class C, class D>
bool fechaIso(const C* c, qsizetype n, D* q) {
    auto digitos = [&](int desde, int k, int& v) {
        v = 0;
        for (int i = desde; i < desde + k; ++i) {
            if (c[i] < C('0') || c[i] > C('9')) return false;
            v = v * 10 + int(c[i] - C('0'));
        }
        return true;
    };
    int a = 0, m = 0, d = 0;
    const bool iso = n >= 10 && c[4] == C('-') && c[7] == C('-') && digitos(0, 4, a) &&
                     digitos(5, 2, m) && digitos(8, 2, d) &&
                     (n == 10 || c[10] == C(' ') || c[10] == C('T'));
    if (!iso || !QDate::isValid(a, m, d)) return false;
    const int orden[] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
    for (int i = 0; i < 10; ++i) q[i] = orden[i] < 0 ? D('/') : D(c[orden[i]]);
    return true;
}

}  // namespace

QString Fecha(const QString& t) {
    if (t.isEmpty()) return {};
    QString r(10, Qt::Uninitialized);
    if (!fechaIso(t.utf16(), t.size(), reinterpret_cast<char16_t*>(r.data()))) return t;
    return r;
}

bool FechaAscii(std::string_view v, char* destino) {
    return fechaIso(v.data(), qsizetype(v.size()), destino);
}

namespace {

bool digitos(std::string_view t) {
    for (const char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Format of a value of plain digits (15 at most, a fraction or not, a minus
// or not) through a mask of "#", "0" and "," marks, one "." and "#", "0"
// marks after it: Format rounds the value's 15-digit form half up to the
// mask's decimals, which for such a value is its own digits rounded so.
bool montoDecimal(std::string_view v, std::string_view m, char* destino, int& largo) {
    const size_t punto = m.find('.');
    int nEntero = 0, primerCero = -1, nFraccion = 0, minFraccion = 0;
    bool miles = false;
    for (const char c : m.substr(0, punto)) {
        if (c == ',') {
            miles = true;
        } else if (c == '#' || c == '0') {
            if (c == '0' && primerCero < 0) primerCero = nEntero;
            ++nEntero;
        } else {
            return false;
        }
    }
    for (const char c : m.substr(punto + 1)) {
        if (c != '#' && c != '0') return false;
        if (++nFraccion > 4) return false;
        if (c == '0') minFraccion = nFraccion;
    }
    const int minEntero = primerCero < 0 ? 0 : nEntero - primerCero;
    if (minEntero > 16) return false;

    const bool menos = !v.empty() && v[0] == '-';
    const std::string_view sinSigno = v.substr(menos ? 1 : 0);
    const size_t pv = sinSigno.find('.');
    const std::string_view ve = sinSigno.substr(0, pv);
    const std::string_view vf =
        pv == std::string_view::npos ? std::string_view() : sinSigno.substr(pv + 1);
    if (ve.empty() || (pv != std::string_view::npos && vf.empty()) || ve.size() + vf.size() > 15 ||
        !digitos(ve) || !digitos(vf))
        return false;

    // The whole digits and nFraccion decimals, rounded half up, one place
    // in front for a carry.
    char d[24];
    size_t n = 0;
    d[n++] = '0';
    for (const char c : ve) d[n++] = c;
    for (int k = 0; k < nFraccion; ++k) d[n++] = size_t(k) < vf.size() ? vf[size_t(k)] : '0';
    if (vf.size() > size_t(nFraccion) && vf[size_t(nFraccion)] >= '5') {
        size_t k = n - 1;
        for (; d[k] == '9'; --k) d[k] = '0';
        ++d[k];
    }
    const size_t finEntero = n - size_t(nFraccion);
    size_t desde = 0;
    while (desde < finEntero && d[desde] == '0') ++desde;
    bool cero = desde == finEntero;
    for (size_t k = finEntero; k < n; ++k) cero = cero && d[k] == '0';
    // The whole part: zeros up to the "0" marks, grouped when the mask groups.
    char entero[24];
    size_t ne = 0;
    for (size_t k = finEntero - desde; k < size_t(minEntero); ++k) entero[ne++] = '0';
    for (size_t k = desde; k < finEntero; ++k) entero[ne++] = d[k];
    // The decimals without their zeros after the last "0" mark.
    size_t nf = size_t(nFraccion);
    while (nf > size_t(minFraccion) && d[finEntero + nf - 1] == '0') --nf;

    char* q = destino;
    if (menos && !cero) *q++ = '-';
    for (size_t k = 0; k < ne; ++k) {
        if (miles && nEntero > 0 && k > 0 && (ne - k) % 3 == 0) *q++ = ',';
        *q++ = entero[k];
    }
    *q++ = '.';
    for (size_t k = 0; k < nf; ++k) *q++ = d[finEntero + k];
    largo = int(q - destino);
    return true;
}

}  // namespace

bool MontoAscii(std::string_view v, const char* mascara, char* destino, int& largo) {
    const std::string_view m(mascara);
    if (m.find('.') != std::string_view::npos) return montoDecimal(v, m, destino, largo);
    // An integer mask: Monto's own fast path, of the bytes.
    const qsizetype n = hoja::FormatoEn(v, mascara, destino);
    if (n < 0) return false;
    largo = int(n);
    return true;
}

QString Monto(const QString& valor, const char* mascara) { return hoja::Formato(valor, mascara); }

namespace {

// Numero's exact path: plain digits, with a minus or not (a whole amount as
// a mask writes it), are their exact value; 15 of them at most fit a double
// exactly. False for any other text.
template <class C>
bool numeroExacto(const C* c, qsizetype n, double& valor) {
    const qsizetype desde = n > 0 && c[0] == C('-') ? 1 : 0;
    if (n <= desde || n - desde > 15) return false;
    long long v = 0;
    for (qsizetype i = desde; i < n; ++i) {
        if (c[i] < C('0') || c[i] > C('9')) return false;
        v = v * 10 + (c[i] - C('0'));
    }
    valor = desde ? -double(v) : double(v);
    return true;
}

}  // namespace

double Numero(const QString& t) {
    double v = 0;
    if (numeroExacto(t.utf16(), t.size(), v)) return v;
    return t.toDouble();
}

double Numero(std::string_view t) {
    double v = 0;
    if (numeroExacto(t.data(), qsizetype(t.size()), v)) return v;
    return QString::fromUtf8(t.data(), qsizetype(t.size())).toDouble();
}

QString Rellena(const QString& t, int ancho) { return util().RellenaTexto(t, ancho); }

QString Derecha(const QString& t, int ancho) { return util().AlineaDerecha(t, ancho); }

}  // namespace impresion_declaracion::listado
