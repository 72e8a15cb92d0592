#include "formulario/declaracion/logica/balance/importacion_balance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    const double v = texto::Val(campo);
    if (v < 0) {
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
    const QString cero = QStringLiteral("0");
    if (d > h) {
        pon(SaldoDeudor, (d - h).aTexto());
        pon(SaldoAcreed, cero);
    } else {
        pon(SaldoDeudor, cero);
        pon(SaldoAcreed, (h - d).aTexto());
    }
    if (neto > Moneda()) {
        pon(activo, neto.aTexto());
        pon(pasivo, cero);
    } else {
        pon(activo, cero);
        pon(pasivo, (-neto).aTexto());
    }
}

// The columns an accepted line writes, each handed to pon(column, text).
template <class Pon>
void Importada(const LineaBalance& l, Pon&& pon) {
    auto V = [&](int k) { return Moneda::Val(l.campos[k - 1]); };
    if (l.indica == QLatin1String("1")) {
        for (int k = 2; k <= 9; ++k) pon(ColumnaCampo(k), l.campos[k - 1]);
        const Moneda d = V(2) + V(4), h = V(3) + V(5);
        pon(SumaMayorD, d.aTexto());
        pon(SumaMayorH, h.aTexto());
        Deriva(pon, d, h, d - h + V(6) - V(7) + V(8) - V(9), CuentaBalA, CuentaBalP);
    } else if (l.indica == QLatin1String("2")) {
        for (int k = 4; k <= 9; ++k) pon(ColumnaCampo(k), l.campos[k - 1]);
        pon(SumaMayorD, l.campos[3]);
        pon(SumaMayorH, l.campos[4]);
        const Moneda d = V(4), h = V(5);
        Deriva(pon, d, h, d - h + V(6) - V(7) + V(8) - V(9), ResultNatP, ResultNatG);
    }
}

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
        for (int p = l.indexOf(u'|'); p >= 0 && cuenta < 10; p = l.indexOf(u'|', p + 1)) ++cuenta;
        if (cuenta != 9) ok = false;
    }
    return ok;
}

int SinSeparadorFinal(const QStringList& lineas) {
    for (int i = 0; i < lineas.size(); ++i) {
        const QString t = texto::Trim(lineas[i]);
        if (!t.isEmpty() && !t.endsWith(u'|')) return i;
    }
    return -1;
}

bool ValTransfCVS(QString& campo, int indice, const Catalogo& catalogo, QString& indicaActual,
                  QString& codigoError) {
    campo = texto::Trim(campo);
    if (indice == 0) {
        codigoError = QStringLiteral("0876");
        auto it = catalogo.find(campo);
        if (it == catalogo.end()) return false;
        indicaActual = it->second;
        return true;
    }
    if ((indice == 1 || indice == 2) && indicaActual == QLatin1String("2")) {
        if (campo.isEmpty()) return true;
        codigoError = QStringLiteral("0881");
        return false;
    }
    // Fields 8 and 9 get the same check: the run reads them as amounts.
    return RevisaMonto(campo, codigoError);
}

LineaBalance RevisaLinea(const QString& linea, const Catalogo& catalogo) {
    LineaBalance r;
    const QString recortada = texto::Trim(linea);
    QStringView resto(recortada);
    QString codigoError;
    for (int k = 0; k < 9; ++k) {
        QStringView vista;
        const qsizetype p = resto.indexOf(u'|');
        if (p < 0) {
            vista = resto;
            resto = QStringView();
        } else {
            vista = resto.left(p);
            resto = resto.mid(p + 1);
        }
        QString campo = texto::UCase(vista.toString());
        const bool sinDatos = k == 2 && resto == QLatin1String("||||||");
        const bool ok = ValTransfCVS(campo, k, catalogo, r.indica, codigoError);
        r.campos[k] = campo;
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

datos::Fila FilaImportada(const LineaBalance& l) {
    datos::Fila f;
    Importada(l, [&](ColumnaLinea c, const QString& v) { f.pon(kNombreColumna[c], v); });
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
    Catalogo catalogo;
    std::map<QString, int> filaDe;
    // codigo, descrip, then the line's columns (NULL until a line gives them)
    std::vector<datos::Parametros> filas;
    filas.reserve(cuentas.size());
    for (const Cuenta& c : cuentas) {
        const QString clave = texto::UCase(texto::Trim(c.codigo));
        catalogo.emplace(clave, c.indica);
        filaDe.emplace(clave, int(filas.size()));
        datos::Parametros fila(2 + kColumnasLinea);
        fila[0] = c.codigo;
        fila[1] = c.descrip;
        filas.push_back(std::move(fila));
    }
    QStringList errores;
    for (const QString& linea : lineas) {
        if (o.avance && !o.avance(r.transferidos, r.rechazados)) {
            r.estado = EstadoImportacion::Cancelada;
            return r;
        }
        const LineaBalance l = RevisaLinea(linea, catalogo);
        if (!l.aceptada) {
            ++r.rechazados;
            errores << LineaError(l.campos[0], l.codigoError);
            continue;
        }
        ++r.transferidos;
        datos::Parametros& destino = filas[filaDe.at(l.campos[0])];
        Importada(l, [&](ColumnaLinea c, const QString& v) { destino[2 + c] = v; });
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
        const esquema::Insercion insercion("TMPFKZABALANCE", ColumnasTabla());
        for (const datos::Parametros& f : filas) insercion.inserta(base, f);
        t.confirma();
    } catch (...) {
        if (r.rechazados > 0) QFile::remove(o.archivoErrores);
        throw;
    }
    return r;
}

}  // namespace balance
