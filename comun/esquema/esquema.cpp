/*
 * Expands the compact text definitions into a catalogue of tables held in memory, and derives from
 * it name lookups, SQL text and checks of a real database. The first lookup builds the whole
 * catalogue: definitions are parsed family by family, twins are derived from the stored table,
 * then the name index and the links between twins are filled in. After that the catalogue is
 * constant, so lookups hand out pointers into it. The database functions at the end take a table
 * description and create it or report how the database departs from it.
 */
#include "comun/esquema/esquema.h"

#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/definicion.h"
#include "comun/texto/texto.h"

namespace esquema {

namespace {

// Stops on a mistake in the definitions themselves. It is thrown while the catalogue is being
// built, so it surfaces from whichever lookup happens to come first, and the next lookup tries the
// build again.
[[noreturn]] void defectuosa(const QString& que) {
    throw std::logic_error(("esquema: " + que).toStdString());
}

// The longer marks are replaced before the shorter ones they begin with. With "#D" first, "#DP"
// would become the owner columns followed by a stray "P", and the last type would read "Text(4)P".
QString expande(const char* texto) {
    QString s = QString::fromUtf8(texto);
    s.replace("#DP", "tip_doc_d Byte, doc_id_d Text(15), Periodo Text(6), formulario Text(4)");
    s.replace("#D", "tip_doc_d Byte, doc_id_d Text(15), periodo Text(6), formulario Text(4)");
    s.replace("#KP", "tip_doc_d, doc_id_d, Periodo, formulario");
    s.replace("#K", "tip_doc_d, doc_id_d, periodo, formulario");
    return s;
}

// Types are matched without regard to case: "Text(15)" gives Tipo::Texto with ancho 15, "Long"
// gives Tipo::Largo with ancho 0. An unknown type is an error, never a default. citado stays empty
// here; the catalogue fills it at the end.
Columna leeColumna(const QString& nombre, const QString& tipo) {
    static const QHash<QString, Tipo> simples = {
        {"byte", Tipo::Byte},       {"integer", Tipo::Entero}, {"long", Tipo::Largo},
        {"double", Tipo::Doble},    {"date", Tipo::Fecha},     {"memo", Tipo::Memo},
        {"boolean", Tipo::Booleano}};
    const QString t = tipo.toLower();
    if (simples.contains(t)) return {nombre, simples.value(t), 0};
    static const QRegularExpression texto(R"(^text\((\d+)\)$)");
    const auto m = texto.match(t);
    if (!m.hasMatch()) defectuosa("tipo desconocido " + tipo + " de " + nombre);
    return {nombre, Tipo::Texto, m.captured(1).toInt()};
}

// Each comma-separated part must be exactly a name and a type, so a blank inside "Text( 15)" makes
// three pieces and fails. Line breaks and repeated blanks between the two are harmless, as is a
// trailing comma.
std::vector<Columna> leeColumnas(const char* texto) {
    std::vector<Columna> cols;
    static const QRegularExpression rango(R"(^(\w*)\{(\d+)\.\.(\d+)\}(\w*)$)");
    for (const QString& parte : expande(texto).split(',', Qt::SkipEmptyParts)) {
        const QStringList p = parte.simplified().split(' ');
        if (p.size() != 2) defectuosa("columna mal escrita: " + parte);
        const auto m = rango.match(p[0]);
        if (m.hasMatch()) {
            // Both ends are included and the numbers carry no leading zeros: "c_{1..3} Byte" gives
            // c_1, c_2 and c_3. Text after the closing brace is kept behind the number.
            for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i)
                cols.push_back(
                    leeColumna(m.captured(1) + QString::number(i) + m.captured(4), p[1]));
        } else {
            cols.push_back(leeColumna(p[0], p[1]));
        }
    }
    return cols;
}

// Position of the first column of that name, ignoring case, or -1. Callers use the result as an
// index, so they must test for -1 first.
int indiceEn(const std::vector<Columna>& cols, const QString& nombre) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (texto::IgualSinCaso(cols[i].nombre, nombre)) return static_cast<int>(i);
    return -1;
}

// Key columns take the spelling of the table's columns.
QStringList leeClave(const char* texto, const std::vector<Columna>& cols, const QString& tabla) {
    // "#K" writes periodo in lower case even when the table declares Periodo; taking the name from
    // cols keeps key and column list identical. Numbered ranges are not expanded here, so a key
    // names its columns one by one.
    QStringList clave;
    for (const QString& parte : expande(texto).split(',', Qt::SkipEmptyParts)) {
        const int i = indiceEn(cols, parte.trimmed());
        if (i < 0) defectuosa("clave de " + tabla + " con columna ajena " + parte);
        clave << cols[i].nombre;
    }
    return clave;
}

// Derives the history twin from the stored table, which must already be parsed. With correl placed
// after formulario, the key tip_doc_d, doc_id_d, periodo, formulario, X becomes tip_doc_d,
// doc_id_d, periodo, formulario, correl, X.
Tabla historia(const def::DefFamilia& f, const Tabla& almacenada) {
    Tabla h;
    h.nombre = "H" + almacenada.nombre;
    h.clase = Clase::Historia;
    h.base = almacenada.nombre;
    const Columna correl{"correl", Tipo::Texto, 3};
    // A history column list written out must itself contain correl and the stored key's columns,
    // since the key is still built from the stored one below.
    if (f.columnasH) {
        h.columnas = leeColumnas(f.columnasH);
    } else {
        h.columnas = almacenada.columnas;
        const int i = indiceEn(h.columnas, f.correlTras);
        if (i < 0) defectuosa("correl de " + h.nombre + " tras columna ajena");
        h.columnas.insert(h.columnas.begin() + i + 1, correl);
    }
    h.clave = almacenada.clave;
    const QString tras = f.correlClaveTras ? f.correlClaveTras : f.correlTras;
    if (tras == "$") {
        h.clave << "correl";
    } else {
        // The list's plain search for a string is case-sensitive, so an anchored, escaped pattern
        // finds the whole name in any case. Without the anchors a longer name containing it could
        // match.
        const int i =
            h.clave.indexOf(QRegularExpression("^" + QRegularExpression::escape(tras) + "$",
                                               QRegularExpression::CaseInsensitiveOption));
        if (i < 0) defectuosa("correl de la clave de " + h.nombre + " tras columna ajena");
        h.clave.insert(i + 1, "correl");
    }
    return h;
}

// Appends the family's members to salida in the order of f.orden. The stored description is built
// first even when 'A' is not among them, because both twins are derived from it.
void agregaFamilia(const def::DefFamilia& f, std::vector<Tabla>& salida, int grupo) {
    Tabla a;
    a.nombre = f.nombre;
    a.base = f.nombre;
    a.origen = f.origen;
    a.grupo = grupo;
    // A family may have no stored columns of its own. Its working or history member then has to
    // bring its own list, or the check for empty columns below rejects it.
    if (*f.columnas) {
        a.columnas = leeColumnas(f.columnas);
        a.clave = leeClave(f.clave, a.columnas, a.nombre);
    }
    for (const char* c = f.orden; *c; ++c) {
        Tabla t;
        switch (*c) {
            case 'A':
                t = a;
                break;
            case 'T': {
                t.nombre = f.nombreT ? QString(f.nombreT) : "TMP" + a.nombre;
                t.clase = Clase::Trabajo;
                t.base = a.nombre;
                t.columnas = f.columnasT ? leeColumnas(f.columnasT) : a.columnas;
                // Only a last column spelled exactly "cnumero" can be dropped; anything else is an
                // error, so a different column is never removed by mistake.
                if (f.trabajoSinCnumero) {
                    if (t.columnas.empty() || t.columnas.back().nombre != "cnumero")
                        defectuosa(t.nombre + " sin cnumero que quitar");
                    t.columnas.pop_back();
                }
                // An empty claveT is not the same as a null one: "" parses to an empty key,
                // leaving the working table without one, while nullptr takes over the stored key.
                t.clave = f.claveT ? leeClave(f.claveT, t.columnas, t.nombre) : a.clave;
                break;
            }
            case 'H':
                t = historia(f, a);
                break;
            default:
                defectuosa(QString("orden de familia ") + f.orden);
        }
        if (t.columnas.empty()) defectuosa(t.nombre + " sin columnas");
        // The default counts each member's own key: a stored key of 5 columns gives 5, its history
        // twin with correl gives 6, and a working table without key gives 0.
        const int control = *c == 'A' ? f.control : *c == 'T' ? f.controlT : f.controlH;
        t.columnasControl = control >= 0 ? control : static_cast<int>(t.clave.size());
        if (t.columnasControl > static_cast<int>(t.columnas.size()))
            defectuosa(t.nombre + " con más columnas de control que columnas");
        t.origen = f.origen;
        t.grupo = grupo;
        salida.push_back(std::move(t));
    }
}

// Holds the tables and everything that points into them. familias keeps addresses of elements of
// tablas, so the vector must not grow or be copied elsewhere once those are taken.
struct Catalogo {
    std::vector<Tabla> tablas;
    std::vector<Familia> familias;
    QHash<QString, int> porNombre;  // upper-case name -> index
    // per table: the index of its working and history twins, -1 for none
    std::vector<int> trabajo, historia;

    Catalogo() {
        for (const auto& f : def::nucleo()) agregaFamilia(f, tablas, -1);
        const size_t nucleo = tablas.size();
        // grupo is the family's position in familias, read before the push that adds it. The
        // family takes the name of its first member in creation order, so it must yield at least
        // one table.
        for (const auto& f : def::formulario()) {
            const int grupo = static_cast<int>(familias.size());
            const size_t desde = tablas.size();
            agregaFamilia(f, tablas, grupo);
            familias.push_back({tablas[desde].nombre, f.origen, {}});
        }
        // A separate pass, run once tablas has its final size: an address taken during the loops
        // above would dangle as soon as the vector reallocated. Core tables have grupo -1 and must
        // stay out of familias.
        for (size_t i = 0; i < tablas.size(); ++i) {
            const QString clave = tablas[i].nombre.toUpper();
            // Names are compared in upper case because SQLite also treats table names that differ
            // only in ASCII case as the same table.
            if (porNombre.contains(clave)) defectuosa("tabla repetida " + tablas[i].nombre);
            porNombre.insert(clave, static_cast<int>(i));
            if (i >= nucleo) familias[tablas[i].grupo].tablas.push_back(&tablas[i]);
        }
        // statements are built from the quoted names on every copy
        for (Tabla& t : tablas)
            for (Columna& c : t.columnas) c.citado = ident(c.nombre);
        // the first twin of each class in catalogue order
        trabajo.assign(tablas.size(), -1);
        historia.assign(tablas.size(), -1);
        for (size_t i = 0; i < tablas.size(); ++i) {
            const Tabla& t = tablas[i];
            std::vector<int>* gemelos = t.clase == Clase::Trabajo    ? &trabajo
                                        : t.clase == Clase::Historia ? &historia
                                                                     : nullptr;
            if (!gemelos) continue;
            // The link is stored at the index of the base table, not of the twin. A twin whose
            // base names no table in the catalogue gets no link.
            const auto base = porNombre.constFind(t.base.toUpper());
            if (base != porNombre.cend() && (*gemelos)[*base] < 0)
                (*gemelos)[*base] = static_cast<int>(i);
        }
    }
};

// Built on first use and kept until the program ends, which is what lets the lookups return plain
// pointers and references that callers may hold.
const Catalogo& catalogo() {
    static const Catalogo c;
    return c;
}

// clase: Trabajo or Historia
const Tabla* gemelo(const QString& almacenada, Clase clase) {
    // busca returns an element of the catalogue's own vector, so subtracting the vector's start
    // gives its index, which the twin arrays share.
    const Tabla* a = busca(almacenada);
    if (!a) return nullptr;
    const Catalogo& c = catalogo();
    const size_t i = static_cast<size_t>(a - c.tablas.data());
    const int g = clase == Clase::Trabajo ? c.trabajo[i] : c.historia[i];
    return g < 0 ? nullptr : &c.tablas[static_cast<size_t>(g)];
}

}  // namespace

int Tabla::indice(const QString& c) const { return indiceEn(columnas, c); }

const Columna* Tabla::columna(const QString& c) const {
    const int i = indice(c);
    return i < 0 ? nullptr : &columnas[i];
}

QStringList Tabla::nombresColumnas() const {
    QStringList l;
    for (const auto& c : columnas) l << c.nombre;
    return l;
}

bool Tabla::esClave(const QString& c) const { return clave.contains(c, Qt::CaseInsensitive); }

// Tests position as well as presence: the four columns must be the first four, in this order.
// Periodo and periodo both pass.
bool Tabla::tieneDueno() const {
    static const QLatin1StringView dueno[] = {
        QLatin1StringView("tip_doc_d"), QLatin1StringView("doc_id_d"), QLatin1StringView("periodo"),
        QLatin1StringView("formulario")};
    if (columnas.size() < 4) return false;
    for (int i = 0; i < 4; ++i)
        if (columnas[i].nombre.compare(dueno[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

bool Tabla::tieneCnumero() const {
    return !columnas.empty() &&
           columnas.back().nombre.compare(QLatin1StringView("cnumero"), Qt::CaseInsensitive) == 0;
}

// Position within clave, not within columnas; the two can differ, as correl may be placed
// separately in each. For the key tip_doc_d, doc_id_d, periodo, formulario, correl it returns 4.
int Tabla::posicionCorrelClave() const {
    for (int i = 0; i < clave.size(); ++i)
        if (clave[i].compare("correl", Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const std::vector<Tabla>& tablas() { return catalogo().tablas; }

std::vector<const Tabla*> tablasFormulario() {
    std::vector<const Tabla*> l;
    for (const auto& t : tablas())
        if (t.origen != Origen::Suite) l.push_back(&t);
    return l;
}

std::vector<const Tabla*> tablasNucleo() {
    std::vector<const Tabla*> l;
    for (const auto& t : tablas())
        if (t.origen == Origen::Suite) l.push_back(&t);
    return l;
}

const std::vector<Familia>& familias() { return catalogo().familias; }

const Tabla* busca(const QString& nombre) {
    const auto& c = catalogo();
    // Blanks around the name only, as every reader of table names trims.
    const auto it = c.porNombre.constFind(texto::Trim(nombre).toUpper());
    return it == c.porNombre.cend() ? nullptr : &c.tablas[*it];
}

const Tabla& tabla(const QString& nombre) {
    const Tabla* t = busca(nombre);
    if (!t) throw std::out_of_range(("esquema: no hay tabla " + nombre).toStdString());
    return *t;
}

const Tabla* trabajoDe(const QString& almacenada) { return gemelo(almacenada, Clase::Trabajo); }
const Tabla* historiaDe(const QString& almacenada) { return gemelo(almacenada, Clase::Historia); }

// A twin leads to its base by name, so the result is nullptr both for an unknown name and for a
// twin whose base is not itself a table.
const Tabla* almacenadaDe(const QString& nombre) {
    const Tabla* t = busca(nombre);
    if (!t) return nullptr;
    if (t->clase == Clase::Almacenada) return t;
    return busca(t->base);
}

bool tieneHistoria(const QString& almacenada) { return historiaDe(almacenada) != nullptr; }

QString FormaDeVista(const QString& columna) {
    const QString c = columna.toLower();
    // the percentages and rates, six characters wide where stored
    static const QStringList tasas{"porcentaje", "por_participacion", "mto_tasa", "mto_alicuota",
                                   "mto_por_beneficio"};
    // The rates go before the prefix test because mto_tasa, mto_alicuota and mto_por_beneficio
    // also begin with mto_ and would otherwise be shown as whole amounts.
    if (tasas.contains(c)) return QStringLiteral("##0.#0");
    if (c.startsWith(QLatin1String("mto_"))) return QStringLiteral("###,###,###,##0");
    return QString();
}

// SQLite derives a column's affinity from these words: DATETEXT contains TEXT, so ISO dates stay
// text, whereas a plain DATE would be numeric. The width in TEXT(n) is declared only; SQLite does
// not enforce it. diferencias compares against the same strings.
QString tipoSql(const Columna& c) {
    switch (c.tipo) {
        case Tipo::Texto:
            return QString("TEXT(%1)").arg(c.ancho);
        case Tipo::Byte:
            return "TINYINT";
        case Tipo::Entero:
        case Tipo::Largo:
            return "INTEGER";
        case Tipo::Doble:
            return "REAL";
        case Tipo::Fecha:
            return "DATETEXT";
        case Tipo::Memo:
            return "TEXT";
        case Tipo::Booleano:
            return "BOOLEAN";
    }
    return "TEXT";
}

// The name a"b becomes "a""b", so a quote inside a name cannot end the identifier early.
QString ident(const QString& nombre) {
    // one allocation: statements are built from these on every copy
    QString r;
    r.reserve(nombre.size() + 2);
    r += u'"';
    if (!nombre.contains(u'"')) {
        r += nombre;
    } else {
        for (const QChar c : nombre) {
            r += c;
            if (c == u'"') r += c;
        }
    }
    r += u'"';
    return r;
}

// Decides which columns get NOCASE in sqlCrea and which are checked for it in diferencias, so both
// follow the same rule. Dates count because they are stored as text.
static bool esTexto(Tipo t) { return t == Tipo::Texto || t == Tipo::Memo || t == Tipo::Fecha; }

QString sqlCrea(const Tabla& t, const QString& nombre) {
    QStringList partes;
    for (const auto& c : t.columnas) {
        QString d = ident(c.nombre) + ' ' + tipoSql(c);
        // Stated explicitly because SQLite otherwise accepts NULL in the primary key columns of an
        // ordinary table, and rows with a NULL there would not collide.
        if (t.esClave(c.nombre)) d += " NOT NULL";
        if (esTexto(c.tipo)) d += " COLLATE NOCASE";
        partes << d;
    }
    if (t.tieneClave()) {
        QStringList k;
        for (const auto& c : t.clave) k << ident(c);
        partes << "CONSTRAINT " + ident(t.nombreClave()) + " PRIMARY KEY (" + k.join(", ") + ")";
    }
    return "CREATE TABLE " + ident(nombre) + " (" + partes.join(", ") + ")";
}

QString sqlCrea(const Tabla& t) { return sqlCrea(t, t.nombre); }

const QStringList& partesDireccion() {
    static const QStringList partes = {"cod_ubigeo", "tip_zona",     "tip_via",   "des_zona",
                                       "des_via",    "numero",       "kilometro", "manzana",
                                       "interior",   "departamento", "lote"};
    return partes;
}

// In SQL, joining NULL to a text gives NULL, so without coalesce one missing part would blank the
// whole address.
QString expresionDireccion() {
    QStringList partes;
    for (const QString& c : partesDireccion()) partes << "coalesce(" + ident(c) + ", '')";
    return "(" + partes.join(" || ") + ")";
}

// SQLite uses an index on an expression only for a query with the same expression and collation,
// so searches should take theirs from expresionDireccion(). IF NOT EXISTS covers the index alone:
// the table must already be there.
QStringList sqlIndices() {
    const QString alquileres = ident("TMPFKZAALQUILER");
    return {"CREATE INDEX IF NOT EXISTS " + ident("IX_TMPFKZAALQUILER_DIRECCION") + " ON " +
                alquileres + " (" + expresionDireccion() + " COLLATE BINARY)",
            "CREATE INDEX IF NOT EXISTS " + ident("IX_TMPFKZAALQUILER_CORREL") + " ON " +
                alquileres + " (" + ident("correl_pred") + ")"};
}

// Looks at existence only: a table that is there with other columns is left as it is and gives
// false. diferencias is what tells whether it agrees.
bool creaSiFalta(datos::Base& base, const Tabla& t) {
    if (base.existeTabla(t.nombre)) return false;
    base.ejecuta(sqlCrea(t));
    return true;
}

void creaNucleo(datos::Base& base) {
    datos::Transaccion tr(base);
    for (const Tabla* t : tablasNucleo()) creaSiFalta(base, *t);
    // Reached only when every missing table has been created; an exception in the loop skips it.
    tr.confirma();
}

// pk is 0 for a column outside the key and otherwise its place in the key counted from 1, so the
// order follows the key and not the columns. A table that does not exist gives an empty list, just
// like one without a key.
QStringList claveEnBase(datos::Base& base, const QString& tabla) {
    auto rs =
        base.abre("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", {tabla});
    QStringList l;
    for (rs.primero(); !rs.eof(); rs.siguiente()) l << rs.texto(0);
    return l;
}

bool claveNombradaEnBase(datos::Base& base, const QString& tabla, const QString& nombreClave) {
    const QString sql =
        base.escalar(
                "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                {tabla})
            .toString();
    const QRegularExpression re("CONSTRAINT\\s+[\"\\[`]?" +
                                    QRegularExpression::escape(nombreClave) +
                                    "[\"\\]`]?\\s+PRIMARY\\s+KEY",
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Returns one message per difference rather than stopping at the first, except for a missing
// table, where nothing else can be compared.
QStringList diferencias(datos::Base& base, const Tabla& t) {
    QStringList d;
    if (!base.existeTabla(t.nombre)) return {t.nombre + ": no existe"};
    // notnull is quoted because SQLite also reads it as an operator.
    auto rs = base.abre("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid",
                        {t.nombre});
    if (rs.cuenta() != static_cast<int>(t.columnas.size()))
        d << QString("%1: %2 columnas, se esperan %3")
                 .arg(t.nombre)
                 .arg(rs.cuenta())
                 .arg(t.columnas.size());
    const QByteArray tabla8 = t.nombre.toUtf8();
    int i = 0;
    // Columns are paired by position up to the shorter list, so one extra column near the start
    // also reports those after it. Names must match in case too, unlike types and key.
    for (rs.primero(); !rs.eof() && i < static_cast<int>(t.columnas.size()); rs.siguiente(), ++i) {
        const Columna& c = t.columnas[i];
        const QString nombre = rs.texto(0);
        if (nombre != c.nombre)
            d << QString("%1: columna %2 es %3, se espera %4")
                     .arg(t.nombre)
                     .arg(i)
                     .arg(nombre, c.nombre);
        if (rs.texto(1).compare(tipoSql(c), Qt::CaseInsensitive) != 0)
            d << QString("%1.%2: tipo %3, se espera %4")
                     .arg(t.nombre, c.nombre, rs.texto(1), tipoSql(c));
        if (t.esClave(c.nombre) && rs.valor(2).toInt() == 0)
            d << QString("%1.%2: columna de clave que admite NULL").arg(t.nombre, c.nombre);
        const char* colacion = nullptr;
        const QByteArray col8 = nombre.toUtf8();
        if (sqlite3_table_column_metadata(base.nativo(), nullptr, tabla8.constData(),
                                          col8.constData(), nullptr, &colacion, nullptr, nullptr,
                                          nullptr) == SQLITE_OK &&
            esTexto(c.tipo) && QString(colacion).compare("NOCASE", Qt::CaseInsensitive) != 0)
            d << QString("%1.%2: colación %3, se espera NOCASE").arg(t.nombre, c.nombre, colacion);
    }
    // Joined in key order, so the same columns in another order count as a difference. This also
    // catches a key on a table described without one, which the name test below leaves aside.
    const QStringList clave = claveEnBase(base, t.nombre);
    if (clave.join(',').compare(t.clave.join(','), Qt::CaseInsensitive) != 0)
        d << QString("%1: clave (%2), se espera (%3)")
                 .arg(t.nombre, clave.join(", "), t.clave.join(", "));
    if (t.tieneClave() && !claveNombradaEnBase(base, t.nombre, t.nombreClave()))
        d << QString("%1: la clave no se llama %2").arg(t.nombre, t.nombreClave());
    return d;
}

}  // namespace esquema
