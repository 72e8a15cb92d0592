#include "formulario/declaracion/logica/impresion/listado.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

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
// Its text is `antes` blanks, the first `largo` characters of `valor` and
// `despues` blanks: fitting a column builds no text of its own.
struct TextoFila {
    const Columna* columna;
    QString valor;
    int antes;
    int largo;
    int despues;
    int x;
    int tamano;
    int desde = 0;
    int hasta = 0;

    QStringView nucleo() const { return QStringView(valor).first(largo); }
    QString texto() const {
        QString r(antes, u' ');
        r += nucleo();
        r += QString(despues, u' ');
        return r;
    }
};

// The fitted text of a column: blanks in front (Derecha) or after
// (Rellena) up to the width, then cut to `corte` characters.
TextoFila ajustada(const Columna& c, QString v, int tamano) {
    const int n = int(v.size());
    TextoFila t{&c, std::move(v), 0, n, 0, c.x, tamano};
    if (c.corte > 0 && c.ajuste == Ajuste::Derecha) {
        t.largo = std::min(n, c.corte);
        t.antes = std::max(0, std::min(c.ancho, c.corte) - t.largo);
        return t;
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
    return t;
}

// TintaDe of a fitted text without building it.
std::optional<Tinta> tinta(const TextoFila& t) {
    const std::optional<Tinta> r = TintaDe(t.nucleo(), t.x, t.tamano);
    if (!r) return std::nullopt;
    const int corrido = t.antes * AnchoCaracter(t.tamano);
    return Tinta{r->desde + corrido, r->hasta + corrido};
}

// Each text ends before the first character of the texts after it on its
// line, the rules of the row after its own first character and the edge;
// one that would not prints at a smaller size, without its blanks, from
// where its first character stands (so the others' room stays as it was).
void tamanos(std::vector<TextoFila>& textos, const std::vector<int>& reglas, int borde) {
    for (TextoFila& t : textos)
        if (const std::optional<Tinta> r = tinta(t)) {
            t.desde = r->desde;
            t.hasta = r->hasta;
        }
    for (TextoFila& t : textos) {
        if (t.desde == t.hasta) continue;
        int hasta = borde;
        for (int r : reglas)
            if (r > t.desde && r < hasta) hasta = r;
        for (const TextoFila& o : textos)
            if (o.desde > t.desde && o.desde < hasta && o.desde < o.hasta &&
                o.columna->dy == t.columna->dy)
                hasta = o.desde;
        if (t.hasta <= hasta) continue;
        t.valor = t.texto().trimmed();
        t.antes = t.despues = 0;
        t.largo = int(t.valor.size());
        t.x = t.desde;
        t.tamano = TamanoQueCabe(t.x, t.largo, hasta, t.tamano);
        t.hasta = t.x + t.largo * AnchoCaracter(t.tamano);
    }
}

}  // namespace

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
    if (t.fila != fila_) {
        l.texto(i, t.texto);
        t.fila = fila_;
    }
    return t.texto;
}

int FilaListado::indiceLectura(const char* columna) const {
    const int i = indices_->de(columna);
    if (i < 0) throw datos::ElementoNoEncontrado(QString::fromLatin1(columna));
    return i;
}

QString FilaListado::texto(const char* columna) const {
    if (lectura_) return indices_->texto(*lectura_, indiceLectura(columna));
    return datos::TextoDe(valor(columna));
}

QVariant FilaListado::valor(const char* columna) const {
    if (lectura_) return lectura_->valor(indiceLectura(columna));
    if (indices_)
        if (const int i = indices_->de(columna); i >= 0) return registro_->valor(i);
    return registro_->valor(QString::fromLatin1(columna));
}

bool FilaListado::nulo(const char* columna) const {
    if (lectura_) return lectura_->nulo(indiceLectura(columna));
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
    std::vector<TextoFila> textos;
    for (; hay; hay = lectura.siguiente()) {
        if (++enPagina > p->capacidad) {
            p = &l.siguientes;
            abrePagina(ctx, l, *p, false, true, ++pagina);
            enPagina = 1;
        }
        const int y = p->primeraFila + alto * (enPagina - 1);
        const FilaListado fila(ctx, lectura, indices);
        hoja::EscribeBloque(ctx, l.elementosFila, y, pagina);
        textos.clear();
        for (const Columna& c : l.columnas) {
            std::optional<QString> v = c.valor(fila);
            if (v) textos.push_back(ajustada(c, std::move(*v), l.tamano));
        }
        tamanos(textos, reglas, borde);
        for (const TextoFila& t : textos)
            impresion::ImprimePosRellena(t.x, y + t.columna->dy + BajaA(l.tamano, t.tamano),
                                         t.antes, t.nucleo(), t.despues, false, t.tamano, pagina);
        if (l.sumando) suma += l.sumando(fila);
        ultima = y + kPaso * (l.lineasFila - 1);
    }
    for (const LineaFinal& f : l.final) {
        ultima += f.dy;
        const QString t = f.valor ? f.valor(suma) : QString::fromUtf8(f.texto);
        impresion::ImprimePos(f.x, ultima, t, f.negrita, l.tamano, pagina);
    }
}

QString Fecha(const QVariant& valor) { return Fecha(datos::TextoDe(valor)); }

QString Fecha(const QString& t) {
    if (t.isEmpty()) return {};
    // "yyyy-mm-dd" read by its digits: a local date-time would read the time
    // zone on every row.
    const QChar* c = t.constData();
    auto digitos = [&](int desde, int n, int& v) {
        v = 0;
        for (int i = desde; i < desde + n; ++i) {
            if (c[i] < u'0' || c[i] > u'9') return false;
            v = v * 10 + (c[i].unicode() - u'0');
        }
        return true;
    };
    int a = 0, m = 0, d = 0;
    const bool iso = t.size() >= 10 && c[4] == u'-' && c[7] == u'-' && digitos(0, 4, a) &&
                     digitos(5, 2, m) && digitos(8, 2, d) &&
                     (t.size() == 10 || c[10] == u' ' || c[10] == u'T');
    if (!iso || !QDate::isValid(a, m, d)) return t;
    QString r(10, Qt::Uninitialized);
    QChar* q = r.data();
    const int orden[] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
    for (int i = 0; i < 10; ++i) q[i] = orden[i] < 0 ? QChar(u'/') : c[orden[i]];
    return r;
}

QString Monto(const QString& valor, const char* mascara) { return hoja::Formato(valor, mascara); }

double Numero(const QString& t) {
    // Plain digits, with a minus or not (a whole amount as a mask writes
    // it), are their exact value; 15 of them at most fit a double exactly.
    const qsizetype n = t.size();
    const qsizetype desde = n > 0 && t[0] == u'-' ? 1 : 0;
    if (n > desde && n - desde <= 15) {
        long long v = 0;
        qsizetype i = desde;
        for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i) v = v * 10 + (t[i].unicode() - u'0');
        if (i == n) return desde ? -double(v) : double(v);
    }
    return t.toDouble();
}

QString Rellena(const QString& t, int ancho) { return util().RellenaTexto(t, ancho); }

QString Derecha(const QString& t, int ancho) { return util().AlineaDerecha(t, ancho); }

}  // namespace impresion_declaracion::listado
