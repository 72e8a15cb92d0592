#include "formulario/declaracion/logica/balance/importacion_balance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "comun/datos/escritura.h"
#include "comun/esquema/filas.h"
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

// The chart's codes (trimmed, upper case) -> their position: open addressing
// over a power-of-two table, the codes kept in chart order. Built once per
// run, it costs no allocation per code.
class IndiceCodigos {
public:
    explicit IndiceCodigos(const std::vector<Cuenta>& cuentas) {
        size_t n = 16;
        while (n < 2 * cuentas.size()) n *= 2;
        casillas_.assign(n, -1);
        claves_.reserve(cuentas.size());
        for (const Cuenta& c : cuentas) {
            QString clave = texto::UCase(texto::Trim(c.codigo));
            int& casilla = casillas_[ranura(clave)];
            if (casilla < 0) casilla = int(claves_.size());  // the first of equal codes
            claves_.push_back(std::move(clave));
        }
    }
    // -1 when the chart lacks the code.
    int posicion(const QString& codigo) const { return casillas_[ranura(codigo)]; }

private:
    // The code's slot, or the free one where it would go.
    size_t ranura(const QString& codigo) const {
        // FNV-1a: codes are a few characters.
        std::uint64_t h = 14695981039346656037ull;
        for (QChar c : codigo) h = (h ^ c.unicode()) * 1099511628211ull;
        const size_t mascara = casillas_.size() - 1;
        size_t i = size_t(h ^ (h >> 32)) & mascara;
        while (casillas_[i] >= 0 && claves_[size_t(casillas_[i])] != codigo) i = (i + 1) & mascara;
        return i;
    }

    std::vector<int> casillas_;
    std::vector<QString> claves_;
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

// Moneda::aTexto's text as bytes, written backwards to end at `fin`; returns
// where it starts.
char* TextoMonto(const Moneda& m, char* fin) {
    const std::int64_t v = m.unidades();
    unsigned long long a =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    char* q = fin;
    unsigned long long f = a % Moneda::kEscala;
    a /= Moneda::kEscala;
    if (f) {
        int cifras = 4;
        while (f % 10 == 0) f /= 10, --cifras;
        for (; cifras > 0; --cifras, f /= 10) *--q = char('0' + f % 10);
        *--q = '.';
    }
    do {
        *--q = char('0' + a % 10);
        a /= 10;
    } while (a);
    if (v < 0) *--q = '-';
    return q;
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
    return cuenta + "      " + TextoError(codigoError);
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
    if (!texto::LeeLineas1252(o.archivo, lineas))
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
    const std::vector<Cuenta> cuentas = LeeCatalogo(base, o.formulario, o.plan, true);
    const IndiceCodigos indice(cuentas);
    int fila = -1;
    const auto tipo = [&](const QString& codigo) -> const QString* {
        fila = indice.posicion(codigo);
        return fila < 0 ? nullptr : &cuentas[size_t(fila)].indica;
    };
    // The accepted lines, and for each account the last of its own.
    std::vector<LineaBalance> aceptadas;
    aceptadas.reserve(size_t(lineas.size()));
    std::vector<int> ultima(cuentas.size(), -1);
    QStringList errores;
    for (const QString& linea : lineas) {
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
        ++r.transferidos;
        ultima[size_t(fila)] = int(aceptadas.size());
        aceptadas.push_back(std::move(l));
    }

    // The listing first: a run that cannot write it changes nothing.
    if (r.rechazados > 0) {
        texto::Archivo1252 f;
        bool ok = f.abre(o.archivoErrores);
        for (const QString& l :
             CabeceraErrores(o.ejercicio, o.ruc, o.razon, texto::Ahora()) + errores)
            ok = ok && f.escribeLinea(l);
        if (!f.cierra() || !ok) {
            QFile::remove(o.archivoErrores);
            throw datos::ErrorBase(75,
                                   "Error de acceso a la ruta o el archivo: " + o.archivoErrores);
        }
    } else {
        QFile::remove(o.archivoErrores);
    }
    try {
        datos::TodoONada t(base);
        datos::EjecutaEscritura(base, "DELETE FROM TMPFKZABALANCE");
        datos::Preparada insercion(base,
                                   esquema::Insercion("TMPFKZABALANCE", ColumnasTabla()).sql());
        std::array<std::array<char, 32>, kColumnasLinea> montosEscritos;  // reused row after row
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
            insercion.texto(1, cuentas[i].codigo);
            insercion.texto(2, cuentas[i].descrip);
            for (int c = 0; c < kColumnasLinea; ++c) {
                if (!(dadas & (1u << c))) {
                    insercion.nulo(3 + c);
                } else if (textos[c]) {
                    insercion.texto(3 + c, *textos[c]);
                } else {
                    char* fin = montosEscritos[size_t(c)].data() + montosEscritos[size_t(c)].size();
                    const char* texto = TextoMonto(montos[c], fin);
                    insercion.utf8(3 + c, texto, fin - texto);
                }
            }
            insercion.ejecuta();
        }
        t.confirma();
    } catch (...) {
        if (r.rechazados > 0) QFile::remove(o.archivoErrores);
        throw;
    }
    return r;
}

}  // namespace balance
