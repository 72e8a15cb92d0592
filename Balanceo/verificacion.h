#pragma once
// sendcheck's consistency check of a stored declaration against the detail
// tables behind its boxes: an ordered table of rules read by one loop, each
// failed rule one numbered line of the inconsistency report.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "comun/esquema/contexto.h"
#include "comun/texto/montos.h"

namespace datos {
class Base;
}
namespace envio {
class Salida;
}

namespace balanceo {

using texto::Moneda;

// The lookups of the rules on the stored tables of one declaration. A lookup
// that cannot be made (a missing table or column, a Null box value, a number
// out of range) throws NoVerificable.
class Verificador {
public:
    struct NoVerificable {};

    explicit Verificador(const esquema::ContextoDeclaracion& ctx);

    // The box's i_valor; "" when the box has no row.
    QString ValorCasilla(const QString& casilla);
    // Sum of the column's non-empty, non-Null values (each read as Val);
    // with a filter column, only the rows whose filter equals the value.
    Moneda SumaDetalle(const QString& tabla, const QString& columna,
                       const QString& filtro = QString(), const QVariant& valor = QVariant());
    // SumaDetalle filtered by the box as the table keeps it.
    Moneda SumaDetalleCasilla(const QString& tabla, const QString& columna, const QString& casilla);
    Moneda TotalActa(const QString& tipo);
    int CuentaActa(const QString& tipo);
    int CuentaRegistros(const QString& tabla);

    // A box value as the detail shapes read it (the platform's conversion).
    static Moneda NumeroDetalle(const QString& valor);

private:
    // The table and column as the schema spells them, quoted.
    QString tabla(const QString& nombre) const;
    QString columna(const QString& tabla, const QString& nombre);
    template <class F>
    auto consulta(F&& f) -> decltype(f());

    datos::Base& base_;
    esquema::ClaveDeclaracion clave_;
    std::map<QString, QStringList> columnasEnBase_;
};

struct Regla;
// A rule shape: the numbered failure lines (empty when the rule holds); each
// line adds 1 to the counter.
using Forma = QStringList (*)(Verificador&, const Regla&, int& contador);

struct Regla {
    Forma forma;
    QStringList casillas;
    QString tabla;
    QString columna;
    QString texto;         // failure line after the counter, when the shape has none
    QString tipo;          // assistant type of the assistant rules
    QString noVerificada;  // the line when it cannot be evaluated, after the counter
};

QStringList ComparaDetalle(Verificador& v, const Regla& r, int& contador);
QStringList ComparaDetalleRedondeado(Verificador& v, const Regla& r, int& contador);
QStringList ComparaDetalleCredito(Verificador& v, const Regla& r, int& contador);
QStringList ComparaSumaCasillas(Verificador& v, const Regla& r, int& contador);
QStringList ComparaActa(Verificador& v, const Regla& r, int& contador);

// The rules in order of application.
const std::vector<Regla>& Reglas();

// The counter text and the line: "001) ...".
QString Numera(int& contador, const QString& texto);

// Writes lines 1-4 of the report and one line per failed rule through the
// line writer; true when every rule holds.
bool VerificaConsistencia(const esquema::ContextoDeclaracion& ctx, envio::Salida& reporte);

// The one line of the failure marker: "0KZO ERROR".
QString LineaMarca(const QString& formulario);
// Replaces the declaration file by the marker in one step; false when it
// could not be written (the file is then as it was).
bool MarcaErrorEnvio(const QString& formulario, const QString& rutaDeclaracion);

// The program: exit status 0 all rules hold, 1 a rule failed, 2 no result.
int Main(const QStringList& argumentos);

}  // namespace balanceo
