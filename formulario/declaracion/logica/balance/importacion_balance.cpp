#include "formulario/declaracion/logica/balance/importacion_balance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "comun/datos/cambios.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/filas.h"
#include "comun/esquema/valores.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/balance/totales.h"

namespace balance {

using texto::Moneda;

namespace {

// The columns a line writes, in this order after codigo and descrip.
enum ColumnaLinea {
    SaldosIniD,
    SaldosIniH,
    MovEjerciD,
    MovEjerciH,
    TranCanceD,
    TranCanceH,
    ImpliNiifD,
    ImpliNiifH,
    SumaMayorD,
    SumaMayorH,
    SaldoDeudor,
    SaldoAcreed,
    CuentaBalA,
    CuentaBalP,
    ResultNatP,
    ResultNatG,
    kColumnasLinea
};
constexpr const char* kNombreColumna[kColumnasLinea] = {
    "saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h", "tran_cance_d", "tran_cance_h",
    "impli_niif_d", "impli_niif_h", "suma_mayor_d", "suma_mayor_h", "saldo_deudor", "saldo_acreed",
    "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};
// Field k (2 to 9) of the file goes to column k - 2.
constexpr ColumnaLinea ColumnaCampo(int k) { return ColumnaLinea(k - 2); }

QStringList ColumnasTabla() {
    QStringList l{QStringLiteral("codigo"), QStringLiteral("descrip")};
    for (const char* c : kNombreColumna) l << QLatin1String(c);
    return l;
}

// Blanks (U+0020) off both ends, as texto::Trim, without a copy.
QStringView SinBlancos(QStringView v) {
    qsizetype a = 0, b = v.size();
    while (a < b && v[a] == u' ') ++a;
    while (b > a && v[b - 1] == u' ') --b;
    return v.sliced(a, b - a);
}

bool EsAscii(std::string_view b) {
    return std::all_of(b.begin(), b.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The chart as the import writes it, read once without a text per account:
// codes and descriptions as the UTF-8 bytes they are bound with, the codes'
// keys (trimmed, upper case) in one UTF-16 text for the lookup.
class CatalogoLeido {
public:
    CatalogoLeido(datos::Base& base, const QString& formulario, const QString& plan) {
        RecorreCatalogo(base, formulario, plan, true, [&](const datos::Lectura& lee) {
            Cuenta c;
            const std::string_view codigo = lee.utf8(0);
            c.codigo = guarda(codigo);
            c.descrip = guardaDescrip(lee.utf8(1));
            c.clave = qsizetype(claves_.size());
            if (EsAscii(codigo)) {
                const std::string_view t = SinBlancos(codigo);
                const qsizetype desde = claves_.size();
                claves_.append(QLatin1StringView(t.data(), qsizetype(t.size())));
                for (qsizetype k = desde; k < claves_.size(); ++k)
                    if (claves_[k] >= u'a' && claves_[k] <= u'z')
                        claves_[k] = QChar(claves_[k].unicode() - u'a' + u'A');
            } else {
                claves_.append(texto::UCase(
                    texto::Trim(QString::fromUtf8(codigo.data(), qsizetype(codigo.size())))));
            }
            c.largoClave = claves_.size() - c.clave;
            c.indica = tipo(lee.utf8(2));
            cuentas_.push_back(c);
        });
    }
    size_t size() const { return cuentas_.size(); }
    std::string_view codigo(size_t i) const { return vista(cuentas_[i].codigo); }
    std::string_view descrip(size_t i) const { return vista(cuentas_[i].descrip); }
    QStringView clave(size_t i) const {
        return QStringView(claves_).sliced(cuentas_[i].clave, cuentas_[i].largoClave);
    }
    const QString& indica(size_t i) const { return tipos_[cuentas_[i].indica]; }

private:
    struct Tramo {
        size_t desde = 0, largo = 0;
    };
    struct Cuenta {
        Tramo codigo, descrip;
        qsizetype clave = 0, largoClave = 0;
        size_t indica = 0;
    };
    static std::string_view SinBlancos(std::string_view v) {
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        return v;
    }
    std::string_view vista(Tramo t) const {
        return std::string_view(bytes_).substr(t.desde, t.largo);
    }
    Tramo agrega(std::string_view b) {
        const Tramo t{bytes_.size(), b.size()};
        bytes_.append(b);
        return t;
    }
    // Non-ASCII bytes go through the text the database layer reads, so the
    // bytes bound are those a QString would give.
    Tramo guarda(std::string_view b) {
        if (EsAscii(b)) return agrega(b);
        return agrega(QString::fromUtf8(b.data(), qsizetype(b.size())).toStdString());
    }
    // Trimmed and cut to 80 characters.
    Tramo guardaDescrip(std::string_view b) {
        if (EsAscii(b)) return agrega(SinBlancos(b).substr(0, 80));
        QString d = texto::Trim(QString::fromUtf8(b.data(), qsizetype(b.size())));
        if (d.size() > 80) d.truncate(80);
        return agrega(d.toStdString());
    }
    // Charts use a few types: each read shares the text of an equal one.
    size_t tipo(std::string_view b) {
        for (size_t k = 0; k < tiposBytes_.size() && k < 8; ++k)
            if (tiposBytes_[k] == b) return k;
        tiposBytes_.emplace_back(b);
        tipos_.push_back(QString::fromUtf8(b.data(), qsizetype(b.size())));
        return tipos_.size() - 1;
    }

    std::string bytes_;
    QString claves_;
    std::vector<Cuenta> cuentas_;
    std::vector<std::string> tiposBytes_;
    std::vector<QString> tipos_;
};

// The chart's keys -> their position: open addressing over a power-of-two
// table, the keys kept in chart order. Built once per run, it costs no
// allocation per code.
class IndiceCodigos {
public:
    explicit IndiceCodigos(const CatalogoLeido& cuentas) {
        size_t n = 16;
        while (n < 2 * cuentas.size()) n *= 2;
        casillas_.assign(n, -1);
        claves_.reserve(cuentas.size());
        for (size_t i = 0; i < cuentas.size(); ++i) {
            const QStringView clave = cuentas.clave(i);
            int& casilla = casillas_[ranura(clave)];
            if (casilla < 0) casilla = int(claves_.size());  // the first of equal codes
            claves_.push_back(clave);
        }
    }
    // -1 when the chart lacks the code.
    int posicion(QStringView codigo) const { return casillas_[ranura(codigo)]; }

private:
    // The code's slot, or the free one where it would go.
    size_t ranura(QStringView codigo) const {
        // FNV-1a: codes are a few characters.
        std::uint64_t h = 14695981039346656037ull;
        for (QChar c : codigo) h = (h ^ c.unicode()) * 1099511628211ull;
        const size_t mascara = casillas_.size() - 1;
        size_t i = size_t(h ^ (h >> 32)) & mascara;
        while (casillas_[i] >= 0 && claves_[size_t(casillas_[i])] != codigo) i = (i + 1) & mascara;
        return i;
    }

    std::vector<int> casillas_;
    std::vector<QStringView> claves_;  // into the chart's keys
};

// The amount check: the code of its last failing step.
bool RevisaMonto(const QString& campo, QString& codigoError) {
    codigoError = QStringLiteral("0884");
    if (campo.isEmpty()) return true;
    bool ok = true;
    int puntos = 0;
    for (QChar c : campo) {
        const char16_t u = c.unicode();
        if (u == u'.')
            ++puntos;
        else if (!((u >= u'0' && u <= u'9') || u == 8 || u == 13)) {
            codigoError = QStringLiteral("0885");
            ok = false;
        }
    }
    // Only a text with other characters ("-", "&H") can read as negative.
    if (!ok && texto::Val(campo) < 0) {
        codigoError = QStringLiteral("0983");
        ok = false;
    }
    if (puntos > 0) {
        codigoError = QStringLiteral("0980");
        ok = false;
    } else if (campo.size() > 13) {
        codigoError = QStringLiteral("0984");
        ok = false;
    }
    return ok;
}

// The balance pair and the net amount's pair from the two sums.
template <class Pon>
void Deriva(Pon& pon, const Moneda& d, const Moneda& h, const Moneda& neto, ColumnaLinea activo,
            ColumnaLinea pasivo) {
    const Moneda cero;
    if (d > h) {
        pon(SaldoDeudor, d - h);
        pon(SaldoAcreed, cero);
    } else {
        pon(SaldoDeudor, cero);
        pon(SaldoAcreed, h - d);
    }
    if (neto > cero) {
        pon(activo, neto);
        pon(pasivo, cero);
    } else {
        pon(activo, cero);
        pon(pasivo, -neto);
    }
}

// The columns an accepted line writes, each handed to pon(column, value): a
// field's text as read, or a derived amount (its text is Moneda::aTexto's).
template <class Pon>
void Importada(const LineaBalance& l, Pon&& pon) {
    auto V = [&](int k) { return Moneda::Val(l.campos[k - 1]); };
    if (l.indica == QLatin1String("1")) {
        for (int k = 2; k <= 9; ++k) pon(ColumnaCampo(k), l.campos[k - 1]);
        const Moneda d = V(2) + V(4), h = V(3) + V(5);
        pon(SumaMayorD, d);
        pon(SumaMayorH, h);
        Deriva(pon, d, h, d - h + V(6) - V(7) + V(8) - V(9), CuentaBalA, CuentaBalP);
    } else if (l.indica == QLatin1String("2")) {
        for (int k = 4; k <= 9; ++k) pon(ColumnaCampo(k), l.campos[k - 1]);
        pon(SumaMayorD, l.campos[3]);
        pon(SumaMayorH, l.campos[4]);
        const Moneda d = V(4), h = V(5);
        Deriva(pon, d, h, d - h + V(6) - V(7) + V(8) - V(9), ResultNatP, ResultNatG);
    }
}

QString Texto(const QString& t) { return t; }
QString Texto(const Moneda& m) { return m.aTexto(); }

}  // namespace

Catalogo LeeTiposCuenta(datos::Base& base, const QString& formulario, const QString& plan) {
    Catalogo c;
    for (const Cuenta& cuenta : LeeCatalogo(base, formulario, plan, true))
        c.emplace(texto::UCase(texto::Trim(cuenta.codigo)), cuenta.indica);
    return c;
}

QString TextoError(const QString& codigo) {
    static const std::map<QString, QString> t = {
        {"0876", QString::fromUtf8("El codigo de cuenta no es válido")},
        {"0881", QString::fromUtf8("No se ingresa sumas del mayor para esta cuenta")},
        {"0885", QString::fromUtf8("Los valores ingresados deben ser numéricos")},
        {"0983", QString::fromUtf8("Los valores ingresados deben ser positivos")},
        {"0980", QString::fromUtf8("Se debe ingresar números enteros sin decimales")},
        {"0984", QString::fromUtf8("El ingreso de los valores deben tener como máximo trece(13) "
                                   "números enteros")},
        {"0981", QString::fromUtf8("Solo considere las cuentas con información")},
    };
    auto it = t.find(codigo);
    return it == t.end() ? QString() : it->second;
}

bool CuentaPye(const QStringList& lineas) {
    bool ok = true;
    for (const QString& l : lineas) {
        int cuenta = 0;
        for (QChar c : l) cuenta += c == u'|';
        if (cuenta != 9) ok = false;
    }
    return ok;
}

int SinSeparadorFinal(const QStringList& lineas) {
    for (int i = 0; i < lineas.size(); ++i) {
        const QStringView t = SinBlancos(lineas[i]);
        if (!t.isEmpty() && !t.endsWith(u'|')) return i;
    }
    return -1;
}

namespace {

// The check of one trimmed field, the chart read through tipo(code): the
// account type, nullptr when the chart lacks the code.
template <class Tipo>
bool Valida(const QString& campo, int indice, Tipo&& tipo, QString& indicaActual,
            QString& codigoError) {
    if (indice == 0) {
        codigoError = QStringLiteral("0876");
        const QString* t = tipo(campo);
        if (!t) return false;
        indicaActual = *t;
        return true;
    }
    if ((indice == 1 || indice == 2) && indicaActual.size() == 1 && indicaActual[0] == u'2') {
        if (campo.isEmpty()) return true;
        codigoError = QStringLiteral("0881");
        return false;
    }
    // Fields 8 and 9 get the same check: the run reads them as amounts.
    return RevisaMonto(campo, codigoError);
}

// enLinea: the fields point into the line instead of copying it (the run
// keeps its lines until the write).
template <class Tipo>
LineaBalance Revisa(const QString& linea, Tipo&& tipo, bool enLinea = false) {
    LineaBalance r;
    QStringView resto = SinBlancos(linea);
    QString codigoError;
    for (int k = 0; k < 9; ++k) {
        QStringView vista;
        qsizetype p = 0;  // fields are short: a plain walk beats the search
        while (p < resto.size() && resto[p] != u'|') ++p;
        if (p == resto.size()) {
            vista = resto;
            resto = QStringView();
        } else {
            vista = resto.left(p);
            resto = resto.sliced(p + 1);
        }
        // Trimmed first: upper case never adds or takes a blank. Digits and
        // separators (all below 'a') need no upper case.
        const QStringView v = SinBlancos(vista);
        QString campo = enLinea ? QString::fromRawData(v.data(), v.size()) : v.toString();
        if (std::any_of(v.begin(), v.end(), [](QChar c) { return c >= u'a'; }))
            campo = texto::UCase(campo);
        const bool sinDatos = k == 2 && resto == QLatin1String("||||||");
        const bool ok = Valida(campo, k, tipo, r.indica, codigoError);
        r.campos[k] = std::move(campo);
        if (sinDatos) {
            r.codigoError = QStringLiteral("0981");
            return r;
        }
        if (!ok) {
            r.codigoError = codigoError;
            return r;
        }
    }
    r.aceptada = true;
    return r;
}

auto EnCatalogo(const Catalogo& catalogo) {
    return [&catalogo](const QString& codigo) -> const QString* {
        const auto it = catalogo.find(codigo);
        return it == catalogo.end() ? nullptr : &it->second;
    };
}

}  // namespace

bool ValTransfCVS(QString& campo, int indice, const Catalogo& catalogo, QString& indicaActual,
                  QString& codigoError) {
    campo = texto::Trim(campo);
    return Valida(campo, indice, EnCatalogo(catalogo), indicaActual, codigoError);
}

LineaBalance RevisaLinea(const QString& linea, const Catalogo& catalogo) {
    return Revisa(linea, EnCatalogo(catalogo));
}

datos::Fila FilaImportada(const LineaBalance& l) {
    datos::Fila f;
    Importada(l, [&](ColumnaLinea c, const auto& v) { f.pon(kNombreColumna[c], Texto(v)); });
    return f;
}

QStringList CabeceraErrores(const QString& ejercicio, const QString& ruc, const QString& razon,
                            const QDateTime& momento) {
    return {"QVR Renta " + ejercicio,
            "ERRORES DE IMPORTACION - BALANCE DE COMPROBACION",
            "Fecha : " + texto::FormatFecha(momento.date(), "dd/mm/yyyy"),
            "Hora  : " + texto::FormatFechaHora(momento, "hh:mm:ss"),
            "CONTRIBUYENTE:  " + ruc + " - " + razon,
            QString(),
            "Cuenta   Descripcion del Error",
            QString()};
}

QString LineaError(const QString& cuenta, const QString& codigoError) {
    return texto::ControlesNombrados(cuenta) + "      " + TextoError(codigoError);
}

QString LineaNoRegistrable(const QString& cuenta, int linea, const QString& contenido) {
    const qsizetype i = texto::PrimerControl(contenido);
    if (i < 0) return QString();
    const int campo = int(QStringView(contenido).left(i).count(u'|')) + 1;
    return texto::ControlesNombrados(cuenta) + "      " +
           esquema::MensajeNoRegistrable(linea, campo, contenido[i].unicode());
}

QString ArchivoEnCarpeta(const QString& carpeta, const QString& nombre) {
    const QDir dir(carpeta);
    for (const QString& n : dir.entryList(QDir::Files | QDir::Hidden))
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return dir.filePath(nombre);
}

MensajeError MensajeErrorTransferencia(int numero, const QString& descripcion) {
    switch (numero) {
        case 53:
        case datos::ErrNoAbre:
        case 3011:
            return {
                "En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta",
                "Error", false};
        case datos::ErrBloqueada:
            return {"El archivo se encuentra abierto!!\nIntente nuevamente por favor.", "Error",
                    false};
        case 5:
            return {"Seleccionar directorio donde se encuentran\nlos archivos a transferir",
                    "Mensaje", true};
        default:
            return {"Error Tecnico: " + QString::number(numero) + " " + descripcion, "Error",
                    false};
    }
}

ResultadoImportacion ImportaBalance(datos::Base& base, const OpcionesImportacion& o) {
    if (o.archivo.isEmpty()) throw datos::ErrorBase(5, "Argumento no válido");
    QStringList lineas;
    if (!texto::LeeLineas1252(o.archivo, lineas, true))
        throw datos::ErrorBase(53, "No se encontró el archivo");
    ResultadoImportacion r;
    if (!CuentaPye(lineas)) {
        r.estado = EstadoImportacion::CamposIncorrectos;
        return r;
    }
    if (SinSeparadorFinal(lineas) >= 0) {
        r.estado = EstadoImportacion::SinSeparadorFinal;
        return r;
    }

    // The new table: the chart with its result account, then the lines.
    const CatalogoLeido cuentas(base, o.formulario, o.plan);
    const IndiceCodigos indice(cuentas);
    int fila = -1;
    const auto tipo = [&](const QString& codigo) -> const QString* {
        fila = indice.posicion(codigo);
        return fila < 0 ? nullptr : &cuentas.indica(size_t(fila));
    };
    // The accepted lines, and for each account the last of its own.
    std::vector<LineaBalance> aceptadas;
    aceptadas.reserve(size_t(lineas.size()));
    std::vector<int> ultima(cuentas.size(), -1);
    QStringList errores;
    int numero = 0;
    for (const QString& linea : lineas) {
        ++numero;
        if (o.avance && !o.avance(r.transferidos, r.rechazados)) {
            r.estado = EstadoImportacion::Cancelada;
            return r;
        }
        LineaBalance l = Revisa(linea, tipo, true);
        if (!l.aceptada) {
            ++r.rechazados;
            errores << LineaError(l.campos[0], l.codigoError);
            continue;
        }
        // The amounts' rule lets a backspace through among the digits, as
        // the key filter it comes from does: no stored text may hold one.
        if (QString e = LineaNoRegistrable(l.campos[0], numero, linea); !e.isEmpty()) {
            ++r.rechazados;
            errores << std::move(e);
            continue;
        }
        ++r.transferidos;
        ultima[size_t(fila)] = int(aceptadas.size());
        aceptadas.push_back(std::move(l));
    }

    // The listing first, whole and synced under a temporary name: a run
    // that cannot write it changes nothing. It takes its name only once the
    // lines stand.
    const auto sinListado = [&] {
        return datos::ErrorBase(75, "Error de acceso a la ruta o el archivo: " + o.archivoErrores);
    };
    texto::Archivo1252 listado;
    if (r.rechazados > 0) {
        bool ok = listado.abreEntero(o.archivoErrores);
        for (const QString& l :
             CabeceraErrores(o.ejercicio, o.ruc, o.razon, texto::Ahora()) + errores)
            ok = ok && listado.escribeLinea(l);
        if (!ok || !listado.sincroniza()) {
            listado.descarta();
            throw sinListado();
        }
    }
    try {
        // the table has no key: the record of the declaration's changes would
        // keep its every row for nothing, what is stored counting anyway
        datos::CambiosNetos::Pausa pausa(base);
        datos::TodoONada t(base);
        datos::EjecutaEscritura(base, "DELETE FROM TMPFKZABALANCE");
        datos::Preparada insercion(base,
                                   esquema::Insercion("TMPFKZABALANCE", ColumnasTabla()).sql());
        // reused row after row
        std::array<std::array<char, Moneda::kLargoTexto>, kColumnasLinea> montosEscritos;
        for (size_t i = 0; i < cuentas.size(); ++i) {
            // The line's values: a field's text, or an amount; NULL for the
            // columns it does not give.
            std::array<const QString*, kColumnasLinea> textos{};
            std::array<Moneda, kColumnasLinea> montos;
            unsigned dadas = 0;
            if (ultima[i] >= 0)
                Importada(aceptadas[size_t(ultima[i])], [&](ColumnaLinea c, const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Moneda>)
                        montos[c] = v;
                    else
                        textos[c] = &v;
                    dadas |= 1u << c;
                });
            const std::string_view codigo = cuentas.codigo(i), descrip = cuentas.descrip(i);
            insercion.utf8(1, codigo.data(), qsizetype(codigo.size()));
            insercion.utf8(2, descrip.data(), qsizetype(descrip.size()));
            for (int c = 0; c < kColumnasLinea; ++c) {
                if (!(dadas & (1u << c))) {
                    insercion.nulo(3 + c);
                } else if (textos[c]) {
                    insercion.texto(3 + c, *textos[c]);
                } else {
                    char* fin = montosEscritos[size_t(c)].data() + montosEscritos[size_t(c)].size();
                    const char* texto = montos[c].aTexto(fin);
                    insercion.utf8(3 + c, texto, fin - texto);
                }
            }
            insercion.ejecuta();
        }
        // An older listing goes before the commit: a run killed after it
        // leaves none rather than another run's.
        QFile::remove(o.archivoErrores);
        t.confirma();
    } catch (...) {
        listado.descarta();
        QFile::remove(o.archivoErrores);
        throw;
    }
    if (listado.abierto() && !listado.cierra()) throw sinListado();
    return r;
}

}  // namespace balance
