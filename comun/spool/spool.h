#pragma once
// Report registration in the suite table SPOOL, shared by declform and
// summaryrep. QtCore only.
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
// free again). A job registers through ReporteEnCurso::registra.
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

// Every job that writes a report follows one rule. It holds the report
// folder (a shared lock on it, which the system drops with a killed job)
// from before its row is registered until its report has its name or is
// gone, registers through ReporteEnCurso::registra, writes the report under
// a partial name, syncs it and only then gives it its name (DaNombre). The
// partial name tells when the row commits:
//
// - RutaParcial (".parcial"): the row commits before the report is written
//   (the printout's and summaryrep's summary: RegistradosAntes), so such a
//   file is never known whole;
// - RutaTemporal (".tmp"): the row is written in the caller's transaction
//   with the report (the imports' error reports, whose rows and report stand
//   or fall with the imported lines), so such a file is whole exactly when
//   its row exists, and is named after the commit.
//
// The leftovers of killed jobs are settled only by a job that finds the
// folder held by no other (no live job's file is then in it): a temporary
// report whose row exists takes its name unless a file already holds it,
// every other temporary and every partial report goes, and then every row of
// RegistradosAntes whose report is missing. Only report names (a number,
// ".PRN" and the partial suffix) are touched.
//
//   spool::ReporteEnCurso enCurso(db, rutaReportes);
//   QString nombre = enCurso.registra("RPJ096", 6, ruc, usuario);
//   ...write RutaParcial(ruta), sync, DaNombre(ruta, RutaParcial(ruta))...
//
// Throws datos::ErrorBase when SPOOL cannot be read or written; a folder
// that cannot be opened is left as it is (the report's own open tells).
class ReporteEnCurso {
public:
    ReporteEnCurso(datos::Base& base, const QString& carpeta);
    ~ReporteEnCurso();
    ReporteEnCurso(const ReporteEnCurso&) = delete;
    ReporteEnCurso& operator=(const ReporteEnCurso&) = delete;

    // GrabaSpool's row, whose number is also one that no file of the folder
    // holds under any of its names: a number a killed job's leftover still
    // holds is passed over.
    QString registra(const QString& codRep, short tipDoc, const QString& docId,
                     const QString& usuario);

private:
    datos::Base& base_;
    QString carpeta_;
    int descriptor_ = -1;
};
QString RutaParcial(const QString& ruta);
QString RutaTemporal(const QString& ruta);
// Gives the partial file `desde` its name `ruta`, replacing a file of that
// name; false when it cannot.
bool DaNombre(const QString& ruta, const QString& desde);
// The codes of the reports registered before they are written: the
// printout ("RPJ096", "RPJ098") and the summary ("RPJ097").
QStringList RegistradosAntes();

// The runtime error of a value that is not a whole number.
inline constexpr int ErrTiposNoCoinciden = 13;

}  // namespace spool
