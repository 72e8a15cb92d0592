#pragma once
// Report registration in the suite table SPOOL, shared by declform and
// summaryrep. QtCore only.
//
//   QString nombre = spool::GrabaSpool(db, "RPJ097", 6, ruc, usuario);
//   // then write the report to RutaReportes + "/" + nombre
//
// One call adds one row: CodRep as passed, Secuencia the next number of that
// report code ("000001" for the first), Archivo the next file number over the
// whole table, eight digits and ".PRN" ("00000001.PRN" for the first), Fecha
// texto::Ahora(), Usuario as passed but cut to its column (the configured
// user name can be longer), TIP_DOC_D and Doc_id_d as passed. The result is the
// Archivo value, without a folder; the file itself is not created.
//
// Both numbers follow the largest stored value compared as a number (so
// "1000000" follows "999999"); gaps are not filled. The maxima are read and
// the row is written in one write transaction (a savepoint when the caller
// already holds one), so two programs registering at the same moment never get
// the same file name, and a name a row holds is never given again (the
// name of a row ReporteEnCurso removed, whose report was never written, is
// free again).
//
// Failures throw datos::ErrorBase with nothing added: the table missing or
// locked past the wait, the row refused, or a stored Secuencia or a first
// eight characters of Archivo that are not a whole number (number 13,
// "No coinciden los tipos").
#include <QString>
#include <QStringList>

namespace datos {
class Base;
}

namespace spool {

QString GrabaSpool(datos::Base& base, const QString& codRep, short tipDoc, const QString& docId,
                   const QString& usuario);

// A report registered inside a caller's transaction is written under its
// temporary name (the path followed by ".tmp") and given its own name only
// after that transaction has committed. A run killed before the commit
// leaves a temporary file whose row was rolled back; one killed between the
// commit and the rename, a temporary file whose row exists. Neither leaves a
// report under its own name that no row names.
QString RutaTemporal(const QString& ruta);
// Gives the temporary file of `ruta` its name, replacing a file of that
// name; false when it cannot.
bool DaNombre(const QString& ruta);
// The same from the temporary file `desde`.
bool DaNombre(const QString& ruta, const QString& desde);
// Before the next report of the folder: every temporary report of
// `carpeta` ("*.PRN.tmp") is given its name when a SPOOL row names it and
// removed when none does. Throws datos::ErrorBase when SPOOL cannot be read.
void CompletaReportes(datos::Base& base, const QString& carpeta);

// A report whose row commits before it is written (the printout's and
// summaryrep's summary: RegistradosAntes) is written under its partial name
// (the path followed by ".parcial"), synced, and given its own name only
// when whole; until then the job holds the folder (a shared lock on it,
// which the system drops with a killed job). A partial report is never
// known whole: the first job that finds the folder held by no other removes
// every partial report and every row of `codigos` whose report is missing.
// Both programs pass RegistradosAntes, so that either settles what a killed
// job of the other left. Make it before registering the row, keep it until
// the report has its name:
//
//   spool::ReporteEnCurso enCurso(db, rutaReportes, spool::RegistradosAntes());
//   QString nombre = spool::GrabaSpool(db, "RPJ096", 6, ruc, usuario);
//   ...write RutaParcial(ruta), sync, DaNombre(ruta, RutaParcial(ruta))...
//
// Throws datos::ErrorBase when SPOOL cannot be read or written; a folder
// that cannot be opened is left as it is.
class ReporteEnCurso {
public:
    ReporteEnCurso(datos::Base& base, const QString& carpeta, const QStringList& codigos);
    ~ReporteEnCurso();
    ReporteEnCurso(const ReporteEnCurso&) = delete;
    ReporteEnCurso& operator=(const ReporteEnCurso&) = delete;

private:
    int carpeta_ = -1;
};
QString RutaParcial(const QString& ruta);
// The codes of the reports registered before they are written: the
// printout ("RPJ096", "RPJ098") and the summary ("RPJ097").
QStringList RegistradosAntes();

// The runtime error of a value that is not a whole number.
inline constexpr int ErrTiposNoCoinciden = 13;

}  // namespace spool
