#include "formulario/importacion/escritores.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/datos/fila.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/esquema/valores.h"
#include "comun/texto/texto.h"

namespace importacion {

namespace {

// How a column takes its value.
enum class Forma {
    Tal,          // the field as it stands
    Entero,       // the field's value as a whole number (document types, kinds)
    Fecha,        // the "dd/mm/yyyy" field as a date
    BlancoOMask,  // " " when empty, otherwise the mask
    Documento,    // the number, or twelve zeros for the consolidated type 99
    Constante,
};

struct Regla {
    const char* columna;
    int campo = 0;  // from 1
    Forma forma = Forma::Tal;
    bool mayusculas = false;
    int corte = 0;                  // first n characters; 0: all
    const char* mascara = nullptr;  // texto::Format mask
    QVariant constante{};
    bool clave = false;      // the line's key within the declaration
    bool soloNueva = false;  // written when the row is added only
};

Regla Campo(const char* columna, int campo, bool mayusculas = false, int corte = 0) {
    return {.columna = columna, .campo = campo, .mayusculas = mayusculas, .corte = corte};
}
Regla Clave(Regla r) {
    r.clave = true;
    return r;
}
Regla Fijo(const char* columna, QVariant valor, bool soloNueva = false) {
    return {.columna = columna,
            .forma = Forma::Constante,
            .constante = std::move(valor),
            .soloNueva = soloNueva};
}
Regla Con(const char* columna, int campo, Forma forma, const char* mascara = nullptr) {
    return {.columna = columna, .campo = campo, .forma = forma, .mascara = mascara};
}

// texto::Format of a field, with the whole-number masks ("#...#0") of plain
// digits read directly: most fields of a large file are such.
bool MascaraEntera(const char* m) {
    while (*m == '#') ++m;
    return m[0] == '0' && m[1] == '\0';
}
// "-" and 1 to 15 digits.
bool DigitosSimples(const QString& s) {
    const qsizetype a = s.startsWith(u'-') ? 1 : 0;
    if (s.size() - a < 1 || s.size() - a > 15) return false;
    for (qsizetype i = a; i < s.size(); ++i)
        if (s[i] < u'0' || s[i] > u'9') return false;
    return true;
}

QString ConMascara(const QString& s, const char* mascara) {
    if (MascaraEntera(mascara) && DigitosSimples(s)) return QString::number(s.toLongLong());
    return texto::Format(QVariant(s), QString::fromLatin1(mascara));
}

QVariant Valor(const Regla& r, const Campos& c) {
    if (r.forma == Forma::Constante) return r.constante;
    QString s = c[r.campo - 1];
    switch (r.forma) {
        case Forma::Entero:
            return qlonglong(texto::Val(s));
        case Forma::Fecha:
            return texto::FechaDesdeDisplay(s);
        case Forma::BlancoOMask:
            if (s.isEmpty()) return QStringLiteral(" ");
            break;
        case Forma::Documento:
            if (texto::Val(c[0]) == 99) return QStringLiteral("000000000000");
            break;
        default:
            break;
    }
    if (r.mascara) s = ConMascara(s, r.mascara);
    if (r.mayusculas) s = texto::UCase(s);
    if (r.corte > 0) s = texto::Left(s, r.corte);
    return s;
}

// A rule's value of the line is longer than its cut.
bool Cortada(const Regla& r, const Campos& c) {
    if (r.corte <= 0 || r.forma != Forma::Tal) return false;
    const QString& s = c[r.campo - 1];
    if (s.size() > r.corte) return true;
    bool ascii = true;
    for (QChar ch : s) ascii = ascii && ch.unicode() < 0x80;
    // a mask, or the upper case of some letters, may lengthen it
    if (!r.mascara && (ascii || !r.mayusculas)) return false;
    Regla entera = r;
    entera.corte = 0;
    return Valor(entera, c).toString().size() > r.corte;
}

void AnadeCortes(const std::vector<Regla>& reglas, const Campos& c, QList<Corte>& cortes) {
    for (const Regla& r : reglas)
        if (Cortada(r, c)) cortes.push_back({{r.campo}, r.corte});
}

// Binds a rule's value of the line at parameter i as Valor gives it: the
// texts of plain ASCII fields (upper case, cut, whole-number mask) made in
// the parameter's own buffer `b`, without a QVariant or a QString.
void EnlazaRegla(datos::Preparada& p, int i, const Regla& r, const Campos& c, std::string& b) {
    if (r.forma == Forma::Entero) {
        p.entero(i, qlonglong(texto::Val(c[r.campo - 1])));
        return;
    }
    if (r.forma != Forma::Tal) {
        p.valor(i, Valor(r, c));
        return;
    }
    const QString& s = c[r.campo - 1];
    qsizetype n = s.size();
    if (r.mascara) {
        if (!MascaraEntera(r.mascara) || !DigitosSimples(s)) {
            p.valor(i, Valor(r, c));
            return;
        }
        // "-" and at most 15 digits: the value fits and is read here
        const bool negativo = s.startsWith(u'-');
        qint64 v = 0;
        for (qsizetype k = negativo ? 1 : 0; k < n; ++k) v = v * 10 + (s[k].unicode() - u'0');
        b.resize(24);
        const auto fin = std::to_chars(b.data(), b.data() + b.size(), negativo ? -v : v).ptr;
        n = fin - b.data();
        if (r.corte > 0 && n > r.corte) n = r.corte;
        p.utf8(i, b.data(), n);
        return;
    }
    // upper case keeps the length: the cut may come first
    if (r.corte > 0 && n > r.corte) n = r.corte;
    b.resize(size_t(n));
    const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype k = 0; k < n; ++k) {
        char16_t ch = u[k];
        if (ch >= 0x80) {
            p.valor(i, Valor(r, c));
            return;
        }
        if (r.mayusculas && ch >= u'a' && ch <= u'z') ch = char16_t(ch - (u'a' - u'A'));
        b[size_t(k)] = char(ch);
    }
    p.utf8(i, b.data(), n);
}

datos::Fila Propietario(const Dueno& d) {
    return {{"TIP_DOC_D", 6},
            {"Doc_id_d", d.ruc},
            {"periodo", d.ejercicio},
            {"Formulario", d.formulario}};
}

// The prepared INSERT of each set of columns, built once and bound row after
// row; each set is named by its caller (`firma`).
class Inserciones {
public:
    explicit Inserciones(QString tabla) : tabla_(std::move(tabla)) {}
    void inserta(datos::Base& base, const QString& firma, const QStringList& columnas,
                 const datos::Parametros& valores) {
        auto it = sentencias_.find(firma);
        if (it == sentencias_.end())
            it = sentencias_.emplace(firma, esquema::Insercion(tabla_, columnas)).first;
        it->second.inserta(base, valores);
    }
    void inserta(datos::Base& base, const datos::Fila& fila) {
        QStringList columnas;
        datos::Parametros valores;
        for (const auto& [n, v] : fila) {
            columnas << n;
            valores << v;
        }
        inserta(base, columnas.join(u','), columnas, valores);
    }

private:
    QString tabla_;
    std::map<QString, esquema::Insercion> sentencias_;
};

// Equal values of a key column, numbers by value whatever their type.
bool MismoValor(const QVariant& a, const QVariant& b) {
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}
bool MismosValores(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (!MismoValor(a[i], b[i])) return false;
    return true;
}

// One table written by key: the row found by the owner and the key columns is
// updated, otherwise added. The table's own key finds the row, no copy of
// the keys is kept: where the declaration's rows hold no other value of the
// key columns a line does not give (semana) than a new row's, the new row's
// insert meets its key and, on a conflict, the row is updated instead;
// otherwise each of those values is searched, the highest first (of rows
// that differ only there, the one with the highest is updated), every search
// binding the whole key.
class Upsert {
public:
    using Extra = std::function<void(const Campos&, datos::Fila&)>;
    // What the extra columns store cut.
    using CortesExtra = std::function<void(const Campos&, QList<Corte>&)>;
    Upsert(datos::Base& base, const Dueno& dueno, QString tabla, std::vector<Regla> reglas,
           Extra extra = {}, CortesExtra cortesExtra = {})
        : base_(base),
          dueno_(Propietario(dueno)),
          tabla_(std::move(tabla)),
          reglas_(std::move(reglas)),
          extra_(std::move(extra)),
          cortesExtra_(std::move(cortesExtra)) {
        const esquema::Tabla& t = esquema::tablaEscritura(tabla_);
        QStringList claves;
        for (const Regla& r : reglas_)
            if (r.clave) claves << r.columna;
        // The key columns the line does not give (semana) are kept per row
        // for the updates by the whole key.
        for (const QString& k : t.clave)
            if (!dueno_.contiene(k) && !claves.contains(k, Qt::CaseInsensitive)) resto_ << k;
        const QString delDueno =
            " WHERE TIP_DOC_D = ? AND Doc_id_d = ? AND periodo = ? AND Formulario = ?";
        for (const auto& [n, v] : dueno_) parametrosDueno_ << v;
        if (!resto_.isEmpty()) {
            QStringList cols, orden;
            for (const QString& k : resto_) {
                cols << esquema::ident(k);
                orden << esquema::ident(k) + " DESC";
            }
            restos_ =
                base_
                    .abre("SELECT DISTINCT " + cols.join(", ") + " FROM " +
                              esquema::ident(t.nombre) + delDueno + " ORDER BY " + orden.join(", "),
                          parametrosDueno_)
                    .filas();
        }
        busca_ = "SELECT 1 FROM " + esquema::ident(t.nombre) + delDueno;
        for (const QString& k : resto_ + claves) busca_ += " AND " + esquema::ident(k) + " = ?";
        clavePk_ = t.clave;
        QStringList pk;
        for (const QString& k : t.clave) pk << esquema::ident(k);
        siNoExiste_ = " ON CONFLICT (" + pk.join(", ") + ") DO NOTHING";
        for (const auto& [n, v] : dueno_) columnas_ << n;
        for (const Regla& r : reglas_) columnas_ << r.columna;
        for (const QString& k : resto_) {
            for (int i = 0; i < columnas_.size(); ++i)
                if (columnas_[i].compare(k, Qt::CaseInsensitive) == 0) posicionesResto_ << i;
        }
        for (const Regla& r : reglas_) {
            if (!r.clave || r.forma == Forma::Constante) continue;
            camposClave_.push_back(r.campo - 1);
            if (r.forma == Forma::Documento) camposClave_.push_back(0);  // it reads the type too
        }
        if (!extra_) preparaInserciones();
    }

    void cortes(const Campos& c, QList<Corte>& r) const {
        AnadeCortes(reglas_, c, r);
        if (cortesExtra_) cortesExtra_(c, r);
    }

    // The scan writes each accepted line right after its check: the check's
    // question may add the line's row (its insert tells whether the key has
    // one), and the line's write then adds nothing.
    void anadeAlPreguntar() { anadeAlPreguntar_ = true; }

    bool existe(const Campos& c) {
        pendiente_.reset();
        if (!anadeAlPreguntar_) return busca(c) >= 0;
        const QVariantList resto = restoDe(c);
        if (!porInsercion(resto)) return busca(c) >= 0;
        // Moved in: clang does not yet see the nested class's member
        // initialisers where the optional is declared, so emplace() has no
        // default constructor to call.
        Pendiente& p = pendiente_.emplace(Pendiente{});
        // the fields the key's values come from are all it needs
        for (int k : camposClave_) p.campos[size_t(k)] = c[size_t(k)];
        try {
            p.anadida = inserta(c, true);
        } catch (const datos::TransaccionPerdida&) {
            throw;  // the import ends: nothing it wrote stands
        } catch (const datos::ErrorBase&) {
            // the write fails as it would have: the row's plain insert again
            p.fallida = true;
        }
        if (p.anadida) anadeResto(resto);
        return !p.anadida && !p.fallida;
    }

    // The line's key values, in the rules' order.
    QVariantList clave(const Campos& c) const {
        QVariantList k;
        for (const Regla& r : reglas_)
            if (r.clave) k << Valor(r, c);
        return k;
    }

    void graba(const Campos& c) {
        if (pendiente_) {
            const bool misma = mismaClave(pendiente_->campos, c);
            const bool anadida = pendiente_->anadida, fallida = pendiente_->fallida;
            pendiente_.reset();
            if (misma) {
                if (anadida) return;
                if (fallida) {
                    inserta(c, false);
                    anadeResto(restoDe(c));
                } else {
                    actualiza(c, restoDe(c));
                }
                return;
            }
        }
        const QVariantList resto = restoDe(c);
        if (porInsercion(resto)) {
            if (inserta(c, true))
                anadeResto(resto);
            else
                actualiza(c, resto);
            return;
        }
        const int hallada = busca(c);
        if (hallada >= 0) {
            actualiza(c, restos_[size_t(hallada)]);
            return;
        }
        inserta(c, false);
        anadeResto(resto);
    }

private:
    struct Pendiente {
        Campos campos;  // the key's fields of the line asked about
        bool anadida = false;
        bool fallida = false;
    };

    // Both inserts of a row without extra columns, prepared once with the
    // owner and the constants bound; a line binds the rest.
    void preparaInserciones() {
        const bool saltando = !datos::EnTodoONada(base_);
        const QString sql = esquema::Insercion(tabla_, columnas_).sql();
        insercion_ = std::make_unique<datos::Preparada>(base_, sql, saltando);
        insercionSiNoExiste_ =
            std::make_unique<datos::Preparada>(base_, sql + siNoExiste_, saltando);
        const int propios = int(parametrosDueno_.size());
        for (datos::Preparada* q : {insercion_.get(), insercionSiNoExiste_.get()}) {
            for (int i = 0; i < propios; ++i) q->valor(i + 1, parametrosDueno_[i]);
            for (size_t k = 0; k < reglas_.size(); ++k)
                if (reglas_[k].forma == Forma::Constante)
                    q->valor(propios + int(k) + 1, reglas_[k].constante);
        }
        buffers_.resize(reglas_.size());
        // Values of resto_ that no field gives are the same on every row.
        QVariantList fijo;
        for (int i : posicionesResto_) {
            if (i < propios) {
                fijo << parametrosDueno_[i];
            } else if (reglas_[size_t(i - propios)].forma == Forma::Constante) {
                fijo << reglas_[size_t(i - propios)].constante;
            } else {
                return;
            }
        }
        restoFijo_ = std::move(fijo);
    }

    // The line's key: the same fields give the same values.
    bool mismaClave(const Campos& campos, const Campos& c) const {
        bool iguales = true;
        for (int k : camposClave_) iguales = iguales && campos[size_t(k)] == c[size_t(k)];
        return iguales || MismosValores(clave(campos), clave(c));
    }

    // The line's values of resto_.
    QVariantList restoDe(const Campos& c) const {
        if (resto_.isEmpty()) return {};
        if (restoFijo_) return *restoFijo_;
        if (extra_) {
            datos::Fila f = dueno_;
            for (const Regla& r : reglas_) f.pon(r.columna, Valor(r, c));
            extra_(c, f);
            QVariantList resto;
            for (const QString& k : resto_) resto << f.valor(k);
            return resto;
        }
        const int propios = int(parametrosDueno_.size());
        QVariantList resto;
        for (int i : posicionesResto_)
            resto << (i < propios ? parametrosDueno_[i] : Valor(reglas_[size_t(i - propios)], c));
        return resto;
    }

    // The declaration's rows hold no other value of resto_ than the new
    // row's: its insert alone tells whether the key has a row.
    bool porInsercion(const QVariantList& resto) const {
        return restos_.empty() || (restos_.size() == 1 && MismosValores(restos_[0], resto));
    }

    // Adds the line's row; with siNoExiste a row of its key is left as it is
    // and false returned.
    bool inserta(const Campos& c, bool siNoExiste) {
        buscada_.clear();
        if (!extra_) {
            datos::Preparada& q = siNoExiste ? *insercionSiNoExiste_ : *insercion_;
            const int propios = int(parametrosDueno_.size());
            for (size_t k = 0; k < reglas_.size(); ++k)
                if (reglas_[k].forma != Forma::Constante)
                    EnlazaRegla(q, propios + int(k) + 1, reglas_[k], c, buffers_[k]);
            return q.ejecuta() > 0;
        }
        datos::Fila fila = dueno_;
        for (const Regla& r : reglas_) fila.pon(r.columna, Valor(r, c));
        extra_(c, fila);
        const esquema::Sentencia s = esquema::sqlInserta(tabla_, fila);
        return datos::EjecutaEscritura(base_, siNoExiste ? s.sql + siNoExiste_ : s.sql,
                                       s.parametros) > 0;
    }

    // The row of the line's key with those values of resto_.
    void actualiza(const Campos& c, const QVariantList& resto) {
        datos::Fila clave = dueno_;
        datos::Fila cambios;
        for (const Regla& r : reglas_) {
            if (r.clave)
                clave.pon(r.columna, Valor(r, c));
            else if (!r.soloNueva && !clavePk_.contains(r.columna, Qt::CaseInsensitive))
                cambios.pon(r.columna, Valor(r, c));
        }
        for (int i = 0; i < resto_.size(); ++i) clave.pon(resto_[i], resto.at(i));
        if (extra_) extra_(c, cambios);
        esquema::actualiza(base_, tabla_, cambios, clave);
    }

    // The row of the line's key: the position of its values of resto_ in
    // restos_ (0 without such columns), -1 when there is none. The last
    // search is kept: the check and the write of a line ask for one key.
    int busca(const Campos& c) {
        const QVariantList k = clave(c);
        if (!buscada_.isEmpty() && MismosValores(k, buscada_)) return hallada_;
        hallada_ = -1;
        if (resto_.isEmpty()) {
            if (!base_.escalar(busca_, parametrosDueno_ + k).isNull()) hallada_ = 0;
        } else {
            for (size_t i = 0; i < restos_.size() && hallada_ < 0; ++i)
                if (!base_.escalar(busca_, parametrosDueno_ + restos_[i] + k).isNull())
                    hallada_ = int(i);
        }
        buscada_ = k;
        return hallada_;
    }

    // A new row's values of resto_, in their place among the declaration's
    // (highest first).
    void anadeResto(const QVariantList& resto) {
        if (resto_.isEmpty()) return;
        for (const QVariantList& r : restos_)
            if (MismosValores(r, resto)) return;
        restos_.push_back(resto);
        std::sort(restos_.begin(), restos_.end(), [](const QVariantList& a, const QVariantList& b) {
            for (int i = 0; i < a.size(); ++i) {
                const auto o = QVariant::compare(a[i], b[i]);
                if (o != QPartialOrdering::Equivalent) return o == QPartialOrdering::Greater;
            }
            return false;
        });
    }

    datos::Base& base_;
    datos::Fila dueno_;
    QString tabla_;
    std::vector<Regla> reglas_;
    Extra extra_;
    CortesExtra cortesExtra_;
    QStringList resto_;
    QStringList clavePk_;
    QStringList columnas_;          // of an added row without extra columns
    QString siNoExiste_;            // the insert's clause that leaves a row of its key
    QList<int> posicionesResto_;    // of resto_ in them
    std::vector<int> camposClave_;  // the fields the key's values come from
    // Without extra columns: the row's insert, and the same leaving a row of
    // its key as it is; the texts bound, one buffer per rule.
    std::unique_ptr<datos::Preparada> insercion_;
    std::unique_ptr<datos::Preparada> insercionSiNoExiste_;
    std::vector<std::string> buffers_;
    std::optional<QVariantList> restoFijo_;  // the values of resto_, when no field gives them
    datos::Parametros parametrosDueno_;
    std::vector<QVariantList> restos_;  // the values of resto_ the rows hold, highest first
    QString busca_;                     // the row of the whole key
    QVariantList buscada_;              // the last key searched, and what it found
    int hallada_ = -1;
    bool anadeAlPreguntar_ = false;
    std::optional<Pendiente> pendiente_;  // what the check's question wrote
};

class EscritorUpsert : public Escritor {
public:
    explicit EscritorUpsert(std::vector<Upsert> tablas) : tablas_(std::move(tablas)) {}
    // The first table's key is the line's.
    bool existe(const Campos& c) override { return tablas_.front().existe(c); }
    void anadeAlPreguntar() override { tablas_.front().anadeAlPreguntar(); }
    QVariantList clave(const Campos& c) const override { return tablas_.front().clave(c); }
    void graba(const Campos& c) override {
        for (Upsert& t : tablas_) t.graba(c);
    }
    QList<Corte> cortes(const Campos& c) const override {
        QList<Corte> r;
        for (const Upsert& t : tablas_) t.cortes(c, r);
        return r;
    }

private:
    std::vector<Upsert> tablas_;
};

const QVariant kControl = QStringLiteral("000000");

// The partners by type (two digits), document type (0 when blank) and number.
std::unique_ptr<Escritor> Socios(datos::Base& b, const Dueno& d) {
    auto resto = [](const Campos& c, datos::Fila& f) {
        f.pon("fec_nac_socio",
              c[4].isEmpty() ? QVariant() : QVariant(texto::FechaDesdeDisplay(c[4])));
        const QString tipo = texto::Format(texto::Val(c[0]), "00");
        const bool sinPais = tipo == "01" || tipo == "02" || tipo == "05";
        f.pon("cod_pais", sinPais ? QString() : c[5]);
    };
    std::vector<Upsert> t;
    t.emplace_back(
        b, d, "TMPFKXESOCIOS",
        std::vector<Regla>{Clave(Con("tipo_socio", 1, Forma::Tal, "00")),
                           Clave(Con("tipo_doc_socio", 2, Forma::Entero)),
                           Clave(Campo("nro_doc_socio", 3)), Campo("des_nom_razon", 4, true, 40),
                           Campo("Porcentaje", 7), Con("fec_cosnt_socio", 8, Forma::Fecha),
                           Fijo("cNumero", kControl)},
        resto);
    return std::make_unique<EscritorUpsert>(std::move(t));
}

std::unique_ptr<Escritor> Gastos(datos::Base& b, const Dueno& d) {
    std::vector<Upsert> t;
    t.emplace_back(b, d, "TMPFKYUGASREP",
                   std::vector<Regla>{Clave(Fijo("tipo_doc", 6)), Clave(Campo("nro_doc", 1)),
                                      Fijo("Semana", 0, true), Campo("des_razon", 2, true, 100),
                                      Campo("mto_anual", 3), Fijo("cNumero", kControl)});
    return std::make_unique<EscritorUpsert>(std::move(t));
}

std::unique_ptr<Escritor> Exportaciones(datos::Base& b, const Dueno& d) {
    std::vector<Upsert> t;
    t.emplace_back(b, d, "TMPFKZAEXPORTA",
                   std::vector<Regla>{Clave(Campo("num_dam", 2)), Clave(Campo("num_factura", 4)),
                                      Con("fec_embarque", 1, Forma::Fecha), Campo("mto_dam", 3),
                                      Campo("mto_factura", 5), Fijo("cNumero", kControl)});
    return std::make_unique<EscritorUpsert>(std::move(t));
}

std::unique_ptr<Escritor> Colaboracion(datos::Base& b, const Dueno& d) {
    std::vector<Upsert> t;
    t.emplace_back(
        b, d, "TMPFKZACOLCAB",
        std::vector<Regla>{Clave(Campo("cod_contrato", 1)), Fijo("Semana", 0),
                           Campo("des_contrato", 2, true, 100), Fijo("cNumero", kControl)});
    // The participant's document type is found and stored by the same value.
    t.emplace_back(b, d, "TMPFKZACOLDET",
                   std::vector<Regla>{Clave(Campo("cod_contrato", 1)),
                                      Clave(Con("tipo_doc", 3, Forma::Entero)),
                                      Clave(Campo("nro_doc", 4)), Clave(Campo("tipo", 7)),
                                      Fijo("Semana", 0), Campo("des_razon", 5, true, 100),
                                      Campo("por_participacion", 6), Fijo("cNumero", kControl)});
    return std::make_unique<EscritorUpsert>(std::move(t));
}

std::unique_ptr<Escritor> CasillaDetalle(datos::Base& b, const Dueno& d) {
    auto nombres = [](const Campos& c, datos::Fila& f) {
        using texto::Left;
        using texto::UCase;
        const double tipo = texto::Val(c[0]);
        const QString unidos = Left(UCase(c[3] + " " + c[4] + ", " + c[5]), 60);
        if (tipo == 99) {
            const QString consolidado = QStringLiteral("CONSOLIDADO SALDOS MENORES A 3 UIT");
            f.pon("tipo_des", "0");
            f.pon("des_nom_razon", consolidado);
            f.pon("des_razon", consolidado);
        } else if (tipo == 0 || tipo == 6) {
            f.pon("tipo_des", c[2]);
            if (c[2] == "0") {
                f.pon("des_nom_razon", Left(UCase(c[6]), 40));
                f.pon("des_razon", Left(UCase(c[6]), 40));
            } else {
                f.pon("des_nom_razon", unidos);
                f.pon("des_apellido_p", Left(UCase(c[3]), 20));
                f.pon("des_apellido_m", Left(UCase(c[4]), 20));
                f.pon("des_nombres", Left(UCase(c[5]), 20));
            }
        } else {
            f.pon("tipo_des", "1");
            f.pon("des_nom_razon", unidos);
            f.pon("des_apellido_p", UCase(c[3]));
            f.pon("des_apellido_m", UCase(c[4]));
            f.pon("des_nombres", UCase(c[5]));
        }
    };
    auto cortes = [](const Campos& c, QList<Corte>& r) {
        const double tipo = texto::Val(c[0]);
        if (tipo == 99) return;
        if ((tipo == 0 || tipo == 6) && c[2] == "0") {
            if (texto::UCase(c[6]).size() > 40) r.push_back({{7}, 40});
            return;
        }
        if (texto::UCase(c[3] + " " + c[4] + ", " + c[5]).size() > 60) r.push_back({{4, 5, 6}, 60});
        if (tipo == 0 || tipo == 6)
            for (int k : {3, 4, 5})
                if (texto::UCase(c[size_t(k)]).size() > 20) r.push_back({{k + 1}, 20});
    };
    // Type 99 is the one consolidated row of the casilla.
    const Regla numero = Con("nro_doc", 2, Forma::Documento);
    std::vector<Upsert> t;
    t.emplace_back(
        b, d, "TMPFKXECASEF",
        std::vector<Regla>{Clave(Fijo("Casilla", d.casilla)),
                           Clave(Con("tipo_doc", 1, Forma::Entero)), Clave(numero),
                           Fijo("Semana", 0, true), Campo("saldo", 8), Fijo("cNumero", kControl)},
        nombres, cortes);
    return std::make_unique<EscritorUpsert>(std::move(t));
}

class EscritorAlquileres : public Escritor {
public:
    EscritorAlquileres(datos::Base& b, const Dueno& d) {
        // The whole table, as the register numbers its rows.
        siguiente_ = qlonglong(texto::Val(datos::TextoDe(
                         b.escalar("SELECT MAX(correl_pred) FROM TMPFKZAALQUILER")))) +
                     1;
        QStringList columnas{"TIP_DOC_D", "Doc_id_d", "periodo", "Formulario", "correl_pred"};
        for (const Regla& r : Reglas()) columnas << r.columna;
        insercion_ = std::make_unique<datos::Preparada>(
            b, esquema::Insercion("TMPFKZAALQUILER", columnas).sql(), !datos::EnTodoONada(b));
        // The owner and the constants are the same on every row: bound once.
        int i = 1;
        for (const auto& [n, v] : Propietario(d)) insercion_->valor(i++, v);
        for (size_t k = 0; k < Reglas().size(); ++k)
            if (Reglas()[k].forma == Forma::Constante)
                insercion_->valor(kPrimera + int(k), Reglas()[k].constante);
        buffers_.resize(Reglas().size());
    }
    QString sinNumero() const override {
        return esquema::NoCabe(*correlativo_, QVariant(siguiente_));
    }
    void graba(const Campos& c) override {
        insercion_->entero(kPrimera - 1, siguiente_);
        const std::vector<Regla>& reglas = Reglas();
        for (size_t k = 0; k < reglas.size(); ++k)
            if (reglas[k].forma != Forma::Constante)
                EnlazaRegla(*insercion_, kPrimera + int(k), reglas[k], c, buffers_[k]);
        insercion_->ejecuta();
        ++siguiente_;
    }
    QList<Corte> cortes(const Campos& c) const override {
        QList<Corte> r;
        AnadeCortes(Reglas(), c, r);
        return r;
    }

private:
    static constexpr int kPrimera = 6;  // the rules' first parameter: owner, correl_pred
    static const std::vector<Regla>& Reglas() {
        static const std::vector<Regla> reglas = {
            Con("tipo_doc", 1, Forma::Entero),
            Campo("nro_doc", 2, true),
            Con("mto_alquiler", 3, Forma::Tal, "##############0"),
            Con("tip_bien", 4, Forma::Entero),
            Campo("des_bien", 5),
            Campo("des_identificacion", 6, true),
            Campo("cod_ubigeo", 7),
            Campo("tip_zona", 8),
            Campo("des_zona", 9, true, 25),
            Campo("tip_via", 10),
            Campo("des_via", 11, true, 25),
            Campo("numero", 12, true, 4),
            Campo("departamento", 13, true, 4),
            Campo("interior", 14, true, 4),
            Campo("kilometro", 15, true, 4),
            Campo("manzana", 16, true, 4),
            Campo("lote", 17, true, 4),
            Campo("referencia", 18, true, 40),
            Fijo("cnumero", kControl),
        };
        return reglas;
    }

    std::unique_ptr<datos::Preparada> insercion_;
    std::vector<std::string> buffers_;  // the texts bound, one per rule
    qlonglong siguiente_ = 1;
    // An Integer in the stored and history tables too, and in the row editor
    const esquema::Columna* correlativo_ = esquema::tabla("TMPFKZAALQUILER").columna("correl_pred");
};

class EscritorPagos : public Escritor {
public:
    EscritorPagos(datos::Base& b, const QString& modo) : base_(b) {
        if (modo == "8") {
            tipo_ = "4";
            reglas_ = {Campo("saluti", 2), Campo("compen", 3), Campo("pago_iean", 4),
                       Campo("otrcre", 5), Campo("pago_r", 6)};
        } else {
            tipo_ = modo == "9" ? "9" : "7";
            reglas_ = {Con("saluti", 2, Forma::BlancoOMask, "#########0"), Fijo("factor", 1)};
        }
    }
    void graba(const Campos& c) override {
        datos::EjecutaEscritura(base_, "DELETE FROM TMPACTA WHERE tipo_asist = ? AND per_pag = ?",
                                {tipo_, c[0]});
        datos::Fila f{{"per_pag", c[0]}};
        for (const Regla& r : reglas_) f.pon(r.columna, Valor(r, c));
        f.pon("tipo_asist", tipo_);
        inserciones_.inserta(base_, f);
    }

private:
    datos::Base& base_;
    QString tipo_;
    std::vector<Regla> reglas_;
    Inserciones inserciones_{"TMPACTA"};
};

class EscritorActivos : public Escritor {
public:
    EscritorActivos(const QString& modo, const TablaValores& inicial)
        : costo_(modo == "6"), valores_(inicial) {}
    void graba(const Campos& c) override {
        const int r = int(texto::Val(c[0]));
        if (r < 1 || r > 12) throw datos::ErrorBase(9, "El subíndice está fuera del intervalo");
        for (int k = 2; k <= 10; ++k) {
            // The retirement columns arrive as deductions.
            const bool parentesis = k == 10 || (costo_ && k == 9);
            // a copy of its own: the table outlives the line
            valores_[r][k - 1] = parentesis ? texto::Format(QVariant(c[k - 1]), "(###########)")
                                            : QString(c[k - 1].constData(), c[k - 1].size());
        }
    }
    const TablaValores* valores() const override { return &valores_; }

private:
    bool costo_;
    TablaValores valores_;
};

}  // namespace

std::unique_ptr<Escritor> CreaEscritor(TipoEscritor tipo, const QString& modo, datos::Base& base,
                                       const Dueno& dueno, const TablaValores& inicial) {
    switch (tipo) {
        case TipoEscritor::Gastos:
            return Gastos(base, dueno);
        case TipoEscritor::Exportaciones:
            return Exportaciones(base, dueno);
        case TipoEscritor::Activos:
            return std::make_unique<EscritorActivos>(modo, inicial);
        case TipoEscritor::Pagos:
            return std::make_unique<EscritorPagos>(base, modo);
        case TipoEscritor::Alquileres:
            return std::make_unique<EscritorAlquileres>(base, dueno);
        case TipoEscritor::Colaboracion:
            return Colaboracion(base, dueno);
        case TipoEscritor::CasillaDetalle:
            return CasillaDetalle(base, dueno);
        case TipoEscritor::Socios:
            return Socios(base, dueno);
    }
    return nullptr;
}

}  // namespace importacion
