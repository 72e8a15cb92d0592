#pragma once
// dbinstall's reference data: the row writers and existence tests, and the
// loaders of the parameter rows, the report catalogue, the chart of accounts,
// the country lists and the send-table configuration. The rows themselves
// are data files compiled into the program (datos/*.txt).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "comun/datos/datos.h"

namespace referencia {

// The form whose rows the installer writes.
inline const QString kFormulario = QStringLiteral("0KZO");

// Runs one action statement under the installer's error policy: a failure is
// reported and counted by the runner, and the caller goes on.
using Ejecutor = std::function<void(const QString& sql, const datos::Parametros& p)>;

// Writers by key: a row whose key exists is updated in place, otherwise it
// is added. Every value is bound; nothing is trimmed, filled or re-cased.
// The existence tests read only and let a read error pass to the caller.
class Escritor {
public:
    Escritor(datos::Base& base, Ejecutor ejecuta);

    datos::Base& base() { return base_; }
    // Action statements go through the runner.
    void ejecuta(const QString& sql, const datos::Parametros& p = {}) const { ejecuta_(sql, p); }

    bool ExisteParam(const QString& numero, const QString& argumento);
    void GrabaParam(const QString& numero, const QString& argumento, const QString& funcion,
                    const QString& correl);
    // Updates an existing row only; a missing row is not added.
    void ActualizaParam(const QString& numero, const QString& argumento, const QString& funcion,
                        const QString& correl);

    bool ExisteBalCuen(const QString& plan, const QString& codigo);
    void GrabaBalCuen(const QString& plan, const QString& codigo, const QString& descrip,
                      const QString& indica);

    bool ExisteReporte(const QString& codRep);
    // A new code gets 1 in the third column; an existing one keeps it.
    void GrabaReporte(const QString& codRep, const QString& descRep);

    bool ExisteEnvio(const QString& tablaO);

private:
    datos::Base& base_;
    Ejecutor ejecuta_;
};

// Rows of a data file: each line's fields, every one ended by "|".
// Throws std::runtime_error when the file is not among the compiled data.
std::vector<QStringList> LeeDatos(const QString& nombre);

// Chart of accounts: the first deletes every row of the form, then writes the
// first part of the list; the second writes the rest.
void InsertaPlanCuentas(Escritor& e);
void InsertaPlanCuentasAdic(Escritor& e);

// Groups "864", "865" and "450".
void InsertaPaises(Escritor& e);

// Parameter groups and the report catalogue, then the send-table
// configuration from SysPath + "TMP/". Returns the number of problems
// reported about the configuration file (0 when it loaded cleanly).
int InsertaParametros(Escritor& e, const QString& sysPath);

// The parameter groups and the report catalogue alone, in their order.
void InsertaFilasParametros(Escritor& e);

// The send-table configuration file of the form in the suite's temporary
// folder: "env" + characters 2-4 of the form code + ".txt".
QString ArchivoEnvio(const QString& sysPath);
// Reads the file and writes its rows into envio_t. A missing file, a line
// with fewer than 13 fields, a value that is not a number and a table that
// is not a stored table of the schema with a history twin are reported
// (file name and line number) and counted; the other lines still load.
int CargaEnvio(Escritor& e, const QString& sysPath);

}  // namespace referencia
