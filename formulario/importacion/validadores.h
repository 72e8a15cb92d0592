#pragma once
// The line checks of the detail imports, one function per family of modes:
// (fields, context) -> verdict. Each failed check gives one report line,
// composed from the mode's prefix columns and the check's message; the
// checks go on unless a step stops them. The duplicate lookup of the modes
// that update an existing row is the writer's (the context's `existe`).
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "formulario/importacion/lineas.h"

namespace importacion {

class Consultas;

struct ContextoLinea {
    Consultas& consultas;
    QString modo;          // "3", "5", ..., "12"; "CASEF" for the casilla detail
    QString ruc;           // the declarant
    QString ejercicio;     // "2018"
    QString uit;           // the tax year's UIT (casilla detail)
    QString formulario{};  // the form code (partners)
    // The line's key already has a row (modes "3", "5", casilla detail).
    std::function<bool(const Campos&)> existe;
    // What the writer will store cut of an accepted line (none: nothing).
    std::function<QList<Corte>(const Campos&)> cortes{};
    // Why the writer cannot number a new row, "" when it can (rentals; none:
    // it can).
    std::function<QString()> sinNumero{};
};

struct Veredicto {
    bool aceptada = true;
    bool nueva = false;       // the writer adds a row (counted as added)
    bool modificada = false;  // an existing row is updated (counted as modified)
    bool cortada = false;     // a value is stored cut (its report line says which)
    QStringList lineas;       // report lines, in check order
};

// Fields may be rewritten for the writer (the invoice number of mode "5").
using Validador = Veredicto (*)(Campos& campos, const ContextoLinea& ctx);

Veredicto ValidaGastos(Campos& c, const ContextoLinea& ctx);          // "3"
Veredicto ValidaExportaciones(Campos& c, const ContextoLinea& ctx);   // "5"
Veredicto ValidaActivos(Campos& c, const ContextoLinea& ctx);         // "6", "7"
Veredicto ValidaPagos(Campos& c, const ContextoLinea& ctx);           // "8", "9", "10"
Veredicto ValidaAlquileres(Campos& c, const ContextoLinea& ctx);      // "11"
Veredicto ValidaColaboracion(Campos& c, const ContextoLinea& ctx);    // "12"
Veredicto ValidaCasillaDetalle(Campos& c, const ContextoLinea& ctx);  // casilla detail
Veredicto ValidaSocios(Campos& c, const ContextoLinea& ctx);          // partners

// The sum of the declaration's partners' percentages (but the row of the
// line's key) and `porcentaje` is above 100, in whole ten-thousandths.
bool ExcedePorcentaje(const ContextoLinea& ctx, const Campos& c, double porcentaje);
// The partner key of a line as lookup and writer use it: field 1 with two
// digits, the document type's number (0 when blank), field 3.
struct ClaveSocio {
    QString tipoSocio;
    int tipoDoc;
    QString numero;
};
ClaveSocio ClaveDeSocio(const Campos& c);

// The address of a rented property (fields 7 to 18 of a rental line): the
// message of the first failing rule, "" when it passes.
QString ValidaDetPredImportar(Consultas& consultas, const QString& ubigeo, const QString& tipoZona,
                              const QString& zona, const QString& tipoVia, const QString& via,
                              const QString& numero, const QString& departamento,
                              const QString& interior, const QString& kilometro,
                              const QString& manzana, const QString& lote,
                              const QString& referencia);

// ---- shared by the families

// A prefix column: the text filled with blanks to the width by the suite
// utility (a longer text is kept whole); a width below 0 takes it as it is.
struct Columna {
    QString texto;
    int ancho;
};
QString Compone(const ContextoLinea& ctx, std::initializer_list<Columna> columnas,
                const QString& mensaje);

// The document number of a lessor, participant or counterpart: present, then
// valid for its type (DatosTipoDoc), then the RUC check of type 6 and the
// eight digits of type 1. `falla` reports one message.
// (A template: the line's checks build no callable of their own.)
bool DocumentoValido(const ContextoLinea& ctx, const QString& codigo, const QString& numero);
bool RucValido(const ContextoLinea& ctx, const QString& numero);
template <class Falla>
void RevisaDocumento(const ContextoLinea& ctx, double tipo, const QString& codigo,
                     const QString& numero, Falla&& falla) {
    if (numero.isEmpty()) {
        falla(QStringLiteral("El número de documento está en blanco"));
    } else if (!DocumentoValido(ctx, codigo, numero)) {
        falla(QStringLiteral("El número de documento es inválido"));
    } else {
        if (tipo == 6 && !RucValido(ctx, numero))
            falla(QStringLiteral("El número de RUC es inválido"));
        if (tipo == 1 && numero.size() != 8)
            falla(QStringLiteral("El Número de DNI debe ser de 8 dígitos"));
    }
}

// The duplicate step of the modes that update an existing row, for a line
// that passed its checks: with a row of its key, the notice (`aviso`) and a
// modified line; otherwise a new row.
template <class Aviso>
void MarcaDuplicado(Veredicto& v, const ContextoLinea& ctx, const Campos& c, Aviso&& aviso) {
    if (ctx.existe(c)) {
        v.modificada = true;
        v.lineas << aviso();
    } else {
        v.nueva = true;
    }
}
// Last, for a line that passed its checks: a report line (`linea` of the
// message) for each value the writer stores cut.
QString MensajeCorte(const Corte& c);
template <class Linea>
void AvisaCortes(Veredicto& v, const ContextoLinea& ctx, const Campos& c, Linea&& linea) {
    if (!v.aceptada || !ctx.cortes) return;
    for (const Corte& k : ctx.cortes(c)) {
        v.cortada = true;
        v.lineas << linea(MensajeCorte(k));
    }
}

inline const char* kYaExisteDocumento =
    "Ya existe el tipo y número de documento. Se está actualizando el existente";

// The same characters (QString's ==, without its general compare): a line
// asks the same few keys over and over.
inline bool MismoTexto(QStringView a, QStringView b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0;
}

// Value minus its integer part is not 0 (Val of the text).
bool ConFraccion(const QString& s);
// A code's number as plain text ("06" gives "6"): texto::NumeroATexto,
// without its cost for whole numbers.
QString TextoNumero(double v);
// The length of QString::number(v), without writing it.
int CifrasConSigno(qint64 v);
// "El campo N no puede tener más de M caracteres."
QString MensajeAncho(int campo, int maximo);

}  // namespace importacion
