#include "comun/esquema/copiador.h"

#include <sqlite3.h>

#include <QHash>
#include <QStringList>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"

namespace esquema {

namespace {

const Tabla& familia(const QString& nombre) {
    const Tabla* a = almacenadaDe(nombre);
    if (!a) throw std::out_of_range(("copiador: no hay tabla " + nombre).toStdString());
    return *a;
}

const Tabla& exige(const Tabla* t, const QString& que, const QString& tabla) {
    if (!t) throw std::out_of_range(("copiador: " + tabla + " no tiene " + que).toStdString());
    return *t;
}

ClaveDeclaracion sinCorrel(ClaveDeclaracion k) {
    k.correl.clear();
    return k;
}

const ReglaColumna* reglaDe(const DescripcionCopia& d, const QString& columna) {
    for (const ReglaColumna& r : d.reglas)
        if (r.columna.compare(columna, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

bool esControl(const Tabla& t, int i) {
    return t.tieneCnumero() && i == static_cast<int>(t.columnas.size()) - 1;
}

// A column's name quoted, as the catalogue keeps it.
QString citado(const Columna& c) { return c.citado.isEmpty() ? ident(c.nombre) : c.citado; }

// How one destination column is filled.
struct Fuente {
    enum Tipo {
        Nada,
        Columna,
        Literal,
        Calculada,
        Numerada,
        Expresion,
        ControlCalculado
    } tipo = Nada;
    QString columna;  // source column (Columna); SQL text (Expresion)
    QString citada;   // the source column quoted (Columna)
    QVariant valor;   // Literal
    const ReglaColumna* regla = nullptr;
};

// The source column of destination column i. A table's columns are distinct,
// and the two tables of a copy mostly list the same columns in the same order,
// so the column as far from i as the last one found is tried first.
int columnaDe(const Tabla& de, const QString& nombre, int i, int& desfase) {
    const int k = i + desfase;
    if (k >= 0 && k < static_cast<int>(de.columnas.size()) &&
        de.columnas[k].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
        return k;
    const int j = de.indice(nombre);
    if (j >= 0) desfase = j - i;
    return j;
}

std::vector<Fuente> plan(const DescripcionCopia& d, const Tabla& de, const Tabla& a) {
    for (const ReglaColumna& r : d.reglas)
        if (a.indice(r.columna) < 0) throw datos::ElementoNoEncontrado(a.nombre + "." + r.columna);
    std::vector<Fuente> p;
    p.reserve(a.columnas.size());
    int desfase = 0;
    for (int i = 0; i < static_cast<int>(a.columnas.size()); ++i) {
        const QString& nombre = a.columnas[i].nombre;
        Fuente o;
        if (esControl(a, i) && d.control != Control::Conserva) {
            if (d.control == Control::Literal) {
                o.tipo = Fuente::Literal;
                o.valor = d.controlLiteral;
            } else {
                o.tipo = Fuente::ControlCalculado;
            }
        } else if (const ReglaColumna* r = reglaDe(d, nombre)) {
            o.regla = r;
            o.tipo = r->numera                 ? Fuente::Numerada
                     : r->calcula              ? Fuente::Calculada
                     : !r->expresion.isEmpty() ? Fuente::Expresion
                                               : Fuente::Literal;
            o.valor = r->valor;
            if (o.tipo == Fuente::Expresion) o.columna = "(" + r->expresion + ")";
        } else if (const int j = columnaDe(de, nombre, i, desfase); j >= 0) {
            o.tipo = Fuente::Columna;
            o.columna = de.columnas[j].nombre;
            o.citada = citado(de.columnas[j]);
        }
        p.push_back(o);
    }
    return p;
}

// A literal that SQLite hands back as the same value: the control value
// computed inside SQLite sees it as CalculaControl would.
bool literalFiel(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
        case QMetaType::QString:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

// Appends a whole number's digits without a string of its own.
void agregaEntero(QString& s, qint64 n) {
    char cifras[24];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, n);
    s += QLatin1StringView(cifras, r.ptr - cifras);
}

// True when a trigger or a conflict clause of the table may make an insert
// write fewer rows than it reads.
bool saltaFilas(datos::Base& base, const QString& tabla) {
    // Reading the schema's texts costs more than the copy of a small table:
    // the answers are kept while neither schema of the database changes.
    struct Respuestas {
        QString ruta;
        qint64 principal = -1;
        qint64 temporal = -1;
        QHash<QString, bool> tablas;
    };
    static Respuestas memo;
    const qint64 principal =
        base.escalar(QStringLiteral("PRAGMA main.schema_version")).toLongLong();
    const qint64 temporal = base.escalar(QStringLiteral("PRAGMA temp.schema_version")).toLongLong();
    if (memo.ruta != base.ruta() || memo.principal != principal || memo.temporal != temporal)
        memo = {base.ruta(), principal, temporal, {}};
    const QString clave = tabla.toUpper();
    if (const auto it = memo.tablas.constFind(clave); it != memo.tablas.cend()) return *it;
    const QString donde = QStringLiteral(
        " WHERE tbl_name = ?1 COLLATE NOCASE AND (type = 'trigger' OR sql LIKE '%conflict%')");
    const bool salta = base.escalar("SELECT EXISTS (SELECT 1 FROM sqlite_master" + donde +
                                        " UNION ALL SELECT 1 FROM sqlite_temp_master" + donde + ")",
                                    {tabla})
                           .toBool();
    memo.tablas.insert(clave, salta);
    return salta;
}

// Whether the control value, when computed, can run as an SQL function over
// every other column of the row.
bool controlEnSqlite(const std::vector<Fuente>& p, datos::Base& base) {
    for (const Fuente& o : p) {
        if (o.tipo != Fuente::ControlCalculado) continue;
        if (static_cast<int>(p.size()) >
            sqlite3_limit(base.nativo(), SQLITE_LIMIT_FUNCTION_ARG, -1))
            return false;
        for (const Fuente& l : p)
            if (l.tipo == Fuente::Literal && !literalFiel(l.valor)) return false;
    }
    return true;
}

bool porFila(const DescripcionCopia& d, const std::vector<Fuente>& p, datos::Base& base) {
    if (d.filtro) return true;
    for (const Fuente& o : p)
        if (o.tipo == Fuente::Calculada || o.tipo == Fuente::Numerada) return true;
    return !controlEnSqlite(p, base);
}

// The source columns the values computed row by row read, when they are all
// numbered columns that say what they read: the rest of each row is then
// copied inside SQLite.
std::optional<QStringList> leidasPorReglas(const DescripcionCopia& d,
                                           const std::vector<Fuente>& p) {
    if (d.filtro) return std::nullopt;
    QStringList l;
    for (const Fuente& o : p) {
        if (o.tipo == Fuente::Calculada) return std::nullopt;
        if (o.tipo != Fuente::Numerada) continue;
        if (o.regla->lee.contains(QStringLiteral("*"))) return std::nullopt;
        l << o.regla->lee;
    }
    l.removeDuplicates();
    return l;
}

// A source row by column name; a table's columns are distinct, so the row
// is built without looking any name up.
datos::Fila filaDe(const datos::Recordset& rs, const datos::Recordset::Registro& r) {
    std::vector<datos::Fila::Par> pares;
    pares.reserve(rs.columnas());
    for (int i = 0; i < rs.columnas(); ++i) pares.emplace_back(rs.nombreColumna(i), r.valor(i));
    return datos::Fila(std::move(pares));
}

QString ordenDe(const DescripcionCopia& d, const Tabla& de) {
    if (d.orden.isEmpty()) return QString();
    QStringList columnas;
    for (const QString& c : d.orden) {
        if (c.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0) {
            columnas << QStringLiteral("rowid");
            continue;
        }
        const int i = de.indice(c);
        if (i < 0) throw datos::ElementoNoEncontrado(de.nombre + "." + c);
        columnas << citado(de.columnas[i]);
    }
    return " ORDER BY " + columnas.join(", ");
}

// The source columns a row-by-row pass reads: those named (every one for
// "*"), then the SQL rules' values under names of their own.
QString seleccion(const std::vector<Fuente>& p, const QStringList& columnas) {
    QStringList l;
    if (columnas.contains(QStringLiteral("*")))
        l << QStringLiteral("*");
    else
        for (const QString& c : columnas) l << ident(c);
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i].tipo == Fuente::Expresion)
            l << p[i].columna + " AS " + ident(QStringLiteral("regla_%1").arg(i));
    return l.isEmpty() ? QStringLiteral("NULL") : l.join(", ");
}

int indiceLeido(const datos::Recordset& rs, const std::vector<Fuente>& p, size_t i) {
    return p[i].tipo == Fuente::Expresion ? rs.indice(QStringLiteral("regla_%1").arg(i))
                                          : rs.indice(p[i].columna);
}

// The text of a copy made in one INSERT ... SELECT, kept for its
// description's shape: the schema does not change while a program runs, and
// building the text of every register anew costs more than a small copy.
// Everything the text depends on is part of the shape; the literals' values
// are not, but they are read again, in text order, from each description.
struct Forma {
    QString tabla;
    Sentido sentido;
    bool historico;
    Control control;
    bool origenEntero, sinTipoDoc;
    QString condicion, condicionOrigen;
    QStringList orden;
    struct Regla {
        QString columna, expresion;
        int tipoValor;
        bool calcula, numera;
    };
    std::vector<Regla> reglas;
    bool salta;
    int argumentosControl;  // 0 without a control value computed in SQL

    // the kept statement
    const Tabla* destino;
    QString sql;
    std::vector<int> literales;  // per "?": the rule's index; -1: controlLiteral
    bool conClave;               // the source rows are the key's (its values bound last)
};

std::vector<Forma::Regla> reglasDe(const DescripcionCopia& d) {
    std::vector<Forma::Regla> r;
    r.reserve(d.reglas.size());
    for (const ReglaColumna& x : d.reglas)
        r.push_back({x.columna, x.expresion, x.valor.typeId(), bool(x.calcula), bool(x.numera)});
    return r;
}

bool mismaForma(const Forma& f, const DescripcionCopia& d, Sentido s, bool historico) {
    if (f.sentido != s || f.historico != historico || f.control != d.control ||
        f.origenEntero != d.origenEntero || f.sinTipoDoc != d.sinTipoDoc ||
        f.reglas.size() != d.reglas.size() || f.tabla != d.tabla || f.condicion != d.condicion ||
        f.condicionOrigen != d.condicionOrigen || f.orden != d.orden)
        return false;
    for (size_t i = 0; i < d.reglas.size(); ++i) {
        const Forma::Regla& a = f.reglas[i];
        const ReglaColumna& b = d.reglas[i];
        if (a.tipoValor != b.valor.typeId() || a.calcula != bool(b.calcula) ||
            a.numera != bool(b.numera) || a.columna != b.columna || a.expresion != b.expresion)
            return false;
    }
    return true;
}

std::vector<Forma>& formas() {
    static std::vector<Forma> f;
    return f;
}

}  // namespace

std::vector<ReglaColumna> ReglasDeClave(const ClaveDeclaracion& clave) {
    return {ReglaColumna::literal("tip_doc_d", clave.tipDoc),
            ReglaColumna::literal("doc_id_d", clave.docId),
            ReglaColumna::literal("periodo", clave.periodo),
            ReglaColumna::literal("formulario", clave.formulario)};
}

const Tabla& Copiador::origen(const DescripcionCopia& d, Sentido s, bool desdeHistorico) {
    const Tabla& a = familia(d.tabla);
    switch (s) {
        case Sentido::Carga:
            return desdeHistorico ? exige(historiaDe(a.nombre), "historia", a.nombre) : a;
        case Sentido::Grabacion:
            return exige(trabajoDe(a.nombre), "tabla de trabajo", a.nombre);
        case Sentido::Restauracion:
            return exige(historiaDe(a.nombre), "historia", a.nombre);
    }
    return a;
}

const Tabla& Copiador::destino(const DescripcionCopia& d, Sentido s) {
    const Tabla& a = familia(d.tabla);
    if (s == Sentido::Carga) return exige(trabajoDe(a.nombre), "tabla de trabajo", a.nombre);
    return a;
}

int Copiador::borra(const DescripcionCopia& d, Sentido s) {
    const Tabla& a = destino(d, s);
    if (s == Sentido::Carga) return ctx_.Base.ejecuta("DELETE FROM " + ident(a.nombre));
    const ClaveDeclaracion k = sinCorrel(ctx_.Clave);
    QString donde = k.condicion();
    datos::Parametros valores = k.parametros();
    if (!d.condicion.isEmpty()) {
        donde += " AND (" + d.condicion + ")";
        valores += d.parametrosCondicion;
    }
    return ctx_.Base.ejecuta("DELETE FROM " + ident(a.nombre) + " WHERE " + donde, valores);
}

// The source rows a copy reads: the key's (unless it reads the table whole),
// the description's condition, its order.
struct Copiador::Lectura {
    const Tabla& de;
    QString filtro;
    datos::Parametros parametros;
};

Copiador::Lectura Copiador::lectura(const DescripcionCopia& d, Sentido s) const {
    const bool historico =
        s == Sentido::Restauracion || (s == Sentido::Carga && ctx_.DesdeHistorico);
    const Tabla& de = origen(d, s, historico);
    if (historico && !ctx_.Clave.enviada())
        throw std::invalid_argument("copiador: copia desde la historia sin correlativo");
    // the source's rows of the key (with its correl when it is a history table)
    const ClaveDeclaracion claveOrigen = historico ? ctx_.Clave : sinCorrel(ctx_.Clave);
    QString filtro;
    datos::Parametros parametrosFiltro;
    if (!d.origenEntero && de.tieneDueno()) {
        filtro = " WHERE " + claveOrigen.condicion();
        parametrosFiltro = claveOrigen.parametros();
        if (d.sinTipoDoc) {
            filtro.replace("TIP_DOC_D = ? AND ", QString());
            parametrosFiltro.removeFirst();
        }
    }
    if (!d.condicion.isEmpty()) {
        filtro += (filtro.isEmpty() ? " WHERE (" : " AND (") + d.condicion + ")";
        parametrosFiltro += d.parametrosCondicion;
    }
    if (!d.condicionOrigen.isEmpty())
        filtro += (filtro.isEmpty() ? " WHERE (" : " AND (") + d.condicionOrigen + ")";
    filtro += ordenDe(d, de);
    return {de, filtro, parametrosFiltro};
}

std::vector<QVariantList> Copiador::clavesPrevistas(const DescripcionCopia& d, Sentido s) {
    const Lectura l = lectura(d, s);
    const Tabla& a = destino(d, s);
    const std::vector<Fuente> p = plan(d, l.de, a);
    std::vector<int> clave;
    for (const QString& c : a.clave) clave.push_back(a.indice(c));
    // only what the key's values need is read
    QStringList leidas;
    if (d.filtro) leidas << QStringLiteral("*");
    for (int i : clave) {
        if (p[i].tipo == Fuente::Columna)
            leidas << p[i].columna;
        else if (p[i].tipo == Fuente::Calculada || p[i].tipo == Fuente::Numerada)
            leidas << p[i].regla->lee;
    }
    leidas.removeDuplicates();
    std::vector<QVariantList> r;
    const datos::Recordset filas = ctx_.Base.abre(
        "SELECT " + seleccion(p, leidas) + " FROM " + ident(l.de.nombre) + l.filtro, l.parametros);
    std::vector<int> indices(p.size(), -1);
    for (int i : clave)
        if (p[i].tipo == Fuente::Columna || p[i].tipo == Fuente::Expresion)
            indices[i] = indiceLeido(filas, p, i);
    int escritas = 0;
    for (const auto& fila : filas) {
        const datos::Fila fuente = filaDe(filas, fila);
        if (d.filtro && !d.filtro(fuente)) continue;
        QVariantList k;
        for (int i : clave) {
            const Fuente& o = p[i];
            switch (o.tipo) {
                case Fuente::Columna:
                case Fuente::Expresion:
                    k << fila.valor(indices[i]);
                    break;
                case Fuente::Literal:
                    k << o.valor;
                    break;
                case Fuente::Calculada:
                    k << o.regla->calcula(fuente);
                    break;
                case Fuente::Numerada:
                    k << o.regla->numera(fuente, escritas);
                    break;
                default:
                    k << QVariant();
            }
        }
        r.push_back(k);
        ++escritas;
    }
    return r;
}

int Copiador::filasPrevistas(const DescripcionCopia& d, Sentido s) {
    if (d.filtro) return static_cast<int>(clavesPrevistas(d, s).size());
    const Lectura l = lectura(d, s);
    return ctx_.Base.escalar("SELECT count(*) FROM " + ident(l.de.nombre) + l.filtro, l.parametros)
        .toInt();
}

int Copiador::copia(const DescripcionCopia& d, Sentido s) {
    datos::Base& base = ctx_.Base;
    // The rows added once the destination's rows are deleted (and the guard
    // held); the description's despues included.
    auto copiaTras = [&](const Lectura& l, const std::vector<Fuente>& p) -> int {
        const Tabla& de = l.de;
        const Tabla& a = destino(d, s);
        const QString& filtro = l.filtro;
        const datos::Parametros& parametrosFiltro = l.parametros;

        QStringList columnas;
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i].tipo != Fuente::Nada) columnas << citado(a.columnas[i]);
        int escritas = 0;
        if (columnas.isEmpty()) {
            if (d.despues) d.despues();
            return 0;
        }
        // A table without triggers or conflict clauses of its own takes its rows
        // OR FAIL: a failing row ends the statement with the rows before it
        // written, which the operation's rollback undoes (the copy is always part
        // of one), and SQLite keeps no statement journal of every page changed.
        const bool salta = saltaFilas(base, a.nombre);
        const QString inserta = (salta ? "INSERT INTO " : "INSERT OR FAIL INTO ") +
                                ident(a.nombre) + " (" + columnas.join(", ") + ")";

        if (!porFila(d, p, base)) {
            QStringList expresiones;
            datos::Parametros valores;
            std::vector<int> literales;
            int argumentosControl = 0;
            auto literal = [&](const Fuente& o) {
                valores << o.valor;
                literales.push_back(o.regla ? static_cast<int>(o.regla - d.reglas.data()) : -1);
            };
            for (size_t j = 0; j < p.size(); ++j) {
                const Fuente& o = p[j];
                if (o.tipo == Fuente::Columna) {
                    expresiones << o.citada;
                } else if (o.tipo == Fuente::Expresion) {
                    expresiones << o.columna;
                } else if (o.tipo == Fuente::Literal) {
                    expresiones << "?";
                    literal(o);
                } else if (o.tipo == Fuente::ControlCalculado) {
                    // over the row as written, cNumero (the last column) left out
                    argumentosControl = static_cast<int>(p.size());
                    QStringList argumentos{QString::number(a.columnasControl)};
                    for (size_t i = 0; i + 1 < p.size(); ++i) {
                        if (p[i].tipo == Fuente::Columna) {
                            argumentos << p[i].citada;
                        } else if (p[i].tipo == Fuente::Expresion) {
                            argumentos << p[i].columna;
                        } else if (p[i].tipo == Fuente::Literal) {
                            argumentos << "?";
                            literal(p[i]);
                        } else {
                            argumentos << "NULL";
                        }
                    }
                    expresiones << "calculacontrol(" + argumentos.join(", ") + ")";
                }
            }
            const QString sql = inserta + " SELECT " + expresiones.join(", ") + " FROM " +
                                ident(de.nombre) + filtro;
            if (!d.filtro) {
                std::vector<Forma>& f = formas();
                // a bound on what a program's fixed descriptions make
                if (f.size() >= 1024) f.clear();
                f.push_back(
                    {d.tabla, s,
                     s == Sentido::Restauracion || (s == Sentido::Carga && ctx_.DesdeHistorico),
                     d.control, d.origenEntero, d.sinTipoDoc, d.condicion, d.condicionOrigen,
                     d.orden, reglasDe(d), salta, argumentosControl, &a, sql, std::move(literales),
                     !d.origenEntero && de.tieneDueno()});
            }
            escritas = base.ejecuta(sql, valores + parametrosFiltro);
        } else if (const auto leidas = leidasPorReglas(d, p); leidas && controlEnSqlite(p, base)) {
            // the numbers from the columns they read; the rest of the row, its
            // control value included, inside SQLite, the row taken by its rowid
            QStringList lectura{QStringLiteral("rowid")};
            for (const QString& c : *leidas) lectura << ident(c);
            const datos::Recordset filas =
                base.abre("SELECT " + lectura.join(", ") + " FROM " + ident(de.nombre) + filtro,
                          parametrosFiltro);
            // the statement's parameters in text order: a literal or a number
            struct Marca {
                int numerada = -1;
                QVariant valor = {};
            };
            std::vector<Marca> marcas;
            auto valor = [&](size_t i) -> QString {
                switch (p[i].tipo) {
                    case Fuente::Columna:
                        return p[i].citada;
                    case Fuente::Expresion:
                        return p[i].columna;
                    case Fuente::Literal:
                        marcas.push_back({-1, p[i].valor});
                        return QStringLiteral("?");
                    case Fuente::Numerada:
                        marcas.push_back({static_cast<int>(i)});
                        return QStringLiteral("?");
                    default:
                        return QStringLiteral("NULL");
                }
            };
            // the numbers of every row, counting one row written per row read
            // (only a trigger or a conflict clause of the table can make the
            // insert of a row just read write none), written straight into the
            // JSON array of [rowid, the numbers...] the one statement reads
            QString json;
            bool unaSentencia = !salta;
            if (unaSentencia) {
                json.reserve(filas.cuenta() * 12 + 2);
                json += u'[';
                int k = 0;
                for (const auto& r : filas) {
                    const datos::Fila fuente = filaDe(filas, r);
                    json += k > 0 ? QLatin1String(",[") : QLatin1String("[");
                    agregaEntero(json, r.valor(0).toLongLong());
                    for (size_t i = 0; unaSentencia && i < p.size(); ++i) {
                        if (p[i].tipo != Fuente::Numerada) continue;
                        const QVariant n = p[i].regla->numera(fuente, k);
                        const int tipo = n.typeId();
                        unaSentencia = tipo == QMetaType::Int || tipo == QMetaType::LongLong;
                        json += u',';
                        agregaEntero(json, n.toLongLong());
                    }
                    if (!unaSentencia) break;
                    json += u']';
                    ++k;
                }
                json += u']';
            }
            // in one statement the rows come from a JSON array of [rowid, the
            // numbers...] in the order read; else one statement per row
            std::vector<int> campo(p.size(), -1);
            int campos = 1;
            for (size_t i = 0; i < p.size(); ++i)
                if (p[i].tipo == Fuente::Numerada) campo[i] = campos++;
            auto expresion = [&](size_t i) -> QString {
                if (unaSentencia && p[i].tipo == Fuente::Numerada)
                    return "kolpa_n" + QString::number(campo[i]);
                return valor(i);
            };
            QStringList expresiones;
            for (size_t i = 0; i < p.size(); ++i) {
                if (p[i].tipo == Fuente::Nada) continue;
                if (p[i].tipo != Fuente::ControlCalculado) {
                    expresiones << expresion(i);
                    continue;
                }
                QStringList argumentos{QString::number(a.columnasControl)};
                for (size_t j = 0; j + 1 < p.size(); ++j) argumentos << expresion(j);
                expresiones << "calculacontrol(" + argumentos.join(", ") + ")";
            }
            datos::Parametros valores;
            valores.reserve(static_cast<qsizetype>(marcas.size()) + 1);
            if (unaSentencia) {
                QStringList lista{QStringLiteral("j.value->>0 AS kolpa_fila")};
                for (int k = 1; k < campos; ++k)
                    lista << QStringLiteral("j.value->>%1 AS kolpa_n%1").arg(k);
                for (const Marca& m : marcas) valores << m.valor;
                valores << json;
                // CROSS JOIN keeps the array the outer loop: the rows come in its
                // order with no sort of the whole rows
                escritas = base.ejecuta(
                    inserta + " SELECT " + expresiones.join(", ") + " FROM (SELECT " +
                        lista.join(", ") + " FROM json_each(?) AS j) CROSS JOIN " +
                        ident(de.nombre) + " ON " + ident(de.nombre) + ".rowid = kolpa_fila",
                    valores);
            } else {
                const QString sql = inserta + " SELECT " + expresiones.join(", ") + " FROM " +
                                    ident(de.nombre) + " WHERE rowid = ?";
                std::vector<QVariant> n(p.size());
                for (const auto& r : filas) {
                    const datos::Fila fuente = filaDe(filas, r);
                    for (size_t i = 0; i < p.size(); ++i)
                        if (p[i].tipo == Fuente::Numerada)
                            n[i] = p[i].regla->numera(fuente, escritas);
                    valores.clear();
                    for (const Marca& m : marcas)
                        valores << (m.numerada >= 0 ? n[size_t(m.numerada)] : m.valor);
                    valores << r.valor(0);
                    escritas += base.ejecuta(sql, valores);
                }
            }
        } else {
            const datos::Recordset filas =
                base.abre("SELECT " + seleccion(p, {QStringLiteral("*")}) + " FROM " +
                              ident(de.nombre) + filtro,
                          parametrosFiltro);
            // one statement text for every row: prepared once, bound per row
            QStringList marcas(columnas.size(), "?");
            const QString sql = inserta + " VALUES (" + marcas.join(", ") + ")";
            const int n = static_cast<int>(p.size());
            QVariantList fila(n);
            std::vector<int> indices(n, -1);
            for (int i = 0; i < n; ++i)
                if (p[i].tipo == Fuente::Columna || p[i].tipo == Fuente::Expresion)
                    indices[i] = indiceLeido(filas, p, static_cast<size_t>(i));
            const bool necesitaFila = [&] {
                if (d.filtro) return true;
                for (const Fuente& o : p)
                    if (o.tipo == Fuente::Calculada || o.tipo == Fuente::Numerada) return true;
                return false;
            }();
            datos::Parametros valores;
            valores.reserve(columnas.size());
            for (const auto& r : filas) {
                const datos::Fila fuente = necesitaFila ? filaDe(filas, r) : datos::Fila();
                if (d.filtro && !d.filtro(fuente)) continue;
                valores.clear();
                int control = -1;
                for (int i = 0; i < n; ++i) {
                    const Fuente& o = p[i];
                    switch (o.tipo) {
                        case Fuente::Nada:
                            fila[i] = QVariant();
                            continue;
                        case Fuente::Columna:
                        case Fuente::Expresion:
                            fila[i] = r.valor(indices[i]);
                            break;
                        case Fuente::Literal:
                            fila[i] = o.valor;
                            break;
                        case Fuente::Calculada:
                            fila[i] = o.regla->calcula(fuente);
                            break;
                        case Fuente::Numerada:
                            fila[i] = o.regla->numera(fuente, escritas);
                            break;
                        case Fuente::ControlCalculado:
                            control = static_cast<int>(valores.size());
                            break;
                    }
                    valores << fila[i];
                }
                if (control >= 0) {
                    fila[n - 1] = QVariant();
                    valores[control] = datos::CalculaControl(fila, a.columnasControl);
                }
                escritas += base.ejecuta(sql, valores);
            }
        }
        if (d.despues) d.despues();
        return escritas;
    };
    // The delete the copy asks for and its guard; false when the copy stops there.
    const auto borraYGuarda = [&] {
        const bool carga = s == Sentido::Carga;
        if (carga || d.borrado == Borrado::Antes) borra(d, s);
        if (d.soloBorra || (d.guarda && !d.guarda())) return false;
        if (!carga && d.borrado == Borrado::BajoGuarda) borra(d, s);
        return true;
    };
    const bool historico =
        s == Sentido::Restauracion || (s == Sentido::Carga && ctx_.DesdeHistorico);
    const Forma* guardada = nullptr;
    if (!d.filtro)
        for (const Forma& f : formas())
            if (mismaForma(f, d, s, historico)) {
                guardada = &f;
                break;
            }
    if (guardada) {
        const Forma& f = *guardada;
        if (historico && !ctx_.Clave.enviada())
            throw std::invalid_argument("copiador: copia desde la historia sin correlativo");
        datos::DentroDeTodoONada op(base);
        if (!borraYGuarda()) {
            op.confirma();
            return 0;
        }
        if (saltaFilas(base, f.destino->nombre) == f.salta &&
            f.argumentosControl <= sqlite3_limit(base.nativo(), SQLITE_LIMIT_FUNCTION_ARG, -1)) {
            datos::Parametros valores;
            valores.reserve(static_cast<qsizetype>(f.literales.size()) + 6);
            for (int k : f.literales)
                valores << (k < 0 ? QVariant(d.controlLiteral) : d.reglas[size_t(k)].valor);
            if (f.conClave) {
                const ClaveDeclaracion claveOrigen = historico ? ctx_.Clave : sinCorrel(ctx_.Clave);
                QVariantList clave = claveOrigen.parametros();
                if (d.sinTipoDoc) clave.removeFirst();
                valores += clave;
            }
            valores += d.parametrosCondicion;
            const int escritas = base.ejecuta(f.sql, valores);
            if (d.despues) d.despues();
            op.confirma();
            return escritas;
        }
        // the schema changed under the kept text: built anew below, the
        // delete already done
        const Lectura l = lectura(d, s);
        const std::vector<Fuente> p = plan(d, l.de, *f.destino);
        formas().erase(formas().begin() + (guardada - formas().data()));
        const int escritas = copiaTras(l, p);
        op.confirma();
        return escritas;
    }
    const Lectura l = lectura(d, s);
    const Tabla& a = destino(d, s);
    const std::vector<Fuente> p = plan(d, l.de, a);

    datos::DentroDeTodoONada op(base);
    if (!borraYGuarda()) {
        op.confirma();
        return 0;
    }
    const int escritas = copiaTras(l, p);
    op.confirma();
    return escritas;
}

int Copiador::copia(const std::vector<DescripcionCopia>& ds, Sentido s) {
    datos::DentroDeTodoONada op(ctx_.Base);
    int escritas = 0;
    for (const DescripcionCopia& d : ds) escritas += copia(d, s);
    op.confirma();
    return escritas;
}

}  // namespace esquema
