#pragma once
// The trial-balance import without its window: the file checks, the split
// and checks of one line with their error codes, the columns an accepted
// line writes, the error listing (.Err) and the run.
//
// A run checks the whole file before anything changes; it builds the new
// trial balance in memory (the chart with its result account, the accepted
// lines in file order, a later line for the same account winning) and
// replaces TMPFKZABALANCE in one all-or-nothing write. A refused file, a
// cancelled run or an error leaves the table as it was.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"

namespace balance {

// The chart as code (upper case) -> account type.
using Catalogo = std::map<QString, QString>;
Catalogo LeeTiposCuenta(datos::Base& base, const QString& formulario, const QString& plan);

// The text of an error code ("0876" ... "0981"); "" for any other.
QString TextoError(const QString& codigo);

// Every line holds exactly nine "|" (an empty line holds none).
bool CuentaPye(const QStringList& lineas);
// 0-based index of the first non-blank line whose trimmed text does not end
// with "|"; -1 when every line does.
int SinSeparadorFinal(const QStringList& lineas);

// Tests one field (index = field number - 1), trimming it in place; sets
// codigoError, and for index 0 indicaActual. True when the field passes.
bool ValTransfCVS(QString& campo, int indice, const Catalogo& catalogo, QString& indicaActual,
                  QString& codigoError);

struct LineaBalance {
    bool aceptada = false;
    QString codigoError;            // the reason of a rejected line
    QString indica;                 // the account type of field 1
    std::array<QString, 9> campos;  // the fields read (upper case, trimmed)
};
LineaBalance RevisaLinea(const QString& linea, const Catalogo& catalogo);

// The columns an accepted line writes into its account's row, by type: "1"
// the eight fields and every derived column but the results pair, "2" the
// six fields from the movements, the sums as the field texts and the
// results pair; any other type nothing.
datos::Fila FilaImportada(const LineaBalance& linea);

// Lines 1 to 8 of the error listing, and one error line.
QStringList CabeceraErrores(const QString& ejercicio, const QString& ruc, const QString& razon,
                            const QDateTime& momento);
// The account is written with its control characters named ("<U+0001>").
QString LineaError(const QString& cuenta, const QString& codigoError);
// The error line of a line (from 1) whose field holds a control character,
// naming the field and the character; "" when none does.
QString LineaNoRegistrable(const QString& cuenta, int linea, const QString& contenido);

// The file of the folder whose name is `nombre` without regard to case; the
// folder and the name as given when there is none.
QString ArchivoEnCarpeta(const QString& carpeta, const QString& nombre);

// The message of a run-time error of the import, by its number.
struct MensajeError {
    QString texto;
    QString titulo;
    bool informacion = false;  // information icon, else critical
};
MensajeError MensajeErrorTransferencia(int numero, const QString& descripcion);

struct OpcionesImportacion {
    QString archivo;         // the file to read
    QString archivoErrores;  // the .Err to write
    QString formulario, plan, ejercicio, ruc, razon;
    // Before each line, with the counts so far; false cancels the run.
    std::function<bool(int transferidos, int rechazados)> avance;
};
enum class EstadoImportacion { Completa, CamposIncorrectos, SinSeparadorFinal, Cancelada };
struct ResultadoImportacion {
    EstadoImportacion estado = EstadoImportacion::Completa;
    int transferidos = 0;
    int rechazados = 0;
};
// The run. Throws datos::ErrorBase: 5 with no file name, 53 for a file that
// cannot be read, 75 for a listing that cannot be written, the database's
// errors (rolled back). The DOS end-of-file mark ending the file is not
// read. A line the field rules accept is still rejected when a field holds
// a control character. The .Err exists after a complete run exactly when
// lines were rejected: kept whole (texto::Archivo1252::abreEntero), it
// takes its name after the commit, and a run that does not stand removes
// it. A 75 after the commit (the listing could not take its name) leaves
// the lines stored.
ResultadoImportacion ImportaBalance(datos::Base& base, const OpcionesImportacion& o);

}  // namespace balance
