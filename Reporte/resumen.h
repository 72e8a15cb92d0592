#pragma once
// summaryrep: the one-page summary of a generated declaration, written as a
// spool page in the print markup and as a plain-text rendition, the rendition
// rendered to ".txt" and handed over in TMP. All or nothing: a failed step
// removes what the run registered and wrote.
// The spool page's row commits before the page is written: the page is
// written under its partial name and named only once whole and synced, the
// report folder held meanwhile (spool::ReporteEnCurso).
#include <QString>
#include <QStringList>
#include <vector>

#include "comun/esquema/clave.h"
#include "comun/texto/montos.h"

namespace datos {
class Base;
}
namespace envio {
struct Estado;
class Argumento;
class Salida;
}  // namespace envio

namespace reporte {

using texto::Moneda;

inline constexpr const char* CodigoReporte = "RPJ097";

// A step that failed: its message box.
struct Fallo {
    QString texto;
    QString titulo;
    int estilo;
};

// What the summary shows, read from the stored declaration.
struct DatosResumen {
    QString tipoCorto;   // TipoDocumentoCorto
    QString numero;      // without blanks
    QString nombre;      // NombreContribuyente
    QString formulario;  // 18-21
    QString ejercicio;   // 22-25
    QString periodoTexto;
    QString valorHost;  // 29-36
    QString fecha;      // today, dd/mm/yyyy
    bool efectivo = false;
    bool cheque = false;
    QString banco;  // BCOLIBRAD without blanks
    QString bancoCorto;
    QString nroCheque;
    bool rectifica = false;
    Moneda renta, rentaPago, itf, itfPago;  // casillas 146, 180, 165, 181
};

// One line of the page (y in twips) or of the rendition (y its number).
struct Linea {
    int y;
    QString etiqueta;
    QString valor;
};
std::vector<Linea> LineasPagina(const DatosResumen& d);
std::vector<Linea> LineasTexto(const DatosResumen& d);

// The period key of the lookups and the period text of the summary.
QString ClavePeriodo(const QString& periodo6);
QString TextoPeriodo(const QString& periodo6);

QString NombreContribuyente(datos::Base& base, int tipDoc, const QString& numero);
QString TipoDocumentoCorto(datos::Base& base, int tipDoc);
QString NombreBancoCorto(datos::Base& base, const QString& codigo);
// "###,###,###,##0" of the whole amount, a minus sign for a negative one.
QString TextoMonto(const Moneda& m);
QString SumaMontos(const Moneda& a, const Moneda& b);
// The text preceded by blanks up to the width; never cut.
QString RellenaIzquierda(const QString& texto, int ancho);

// The header rows' statement as the trace file gets it: "?" for the values.
QString SentenciaCabecera();

// What one run registered and wrote, to be removed when a step fails.
struct Registro {
    QString archivoSpool;  // SPOOL's Archivo of the run's row
    QStringList archivos;
    void deshace(datos::Base& base) const;
};

// Registers the spool row, writes the spool page and the rendition and
// returns the base name (form code, period, week, host value). Throws Fallo.
QString GeneraResumen(envio::Estado& e, const envio::Argumento& arg, Registro& registro);

// Renders RPT/<nombre> into RPT/<nombre up to its first ".">.txt. False when
// the input is missing or its markup is broken, after the message. *salida
// gets the output's path.
bool ImprimePrn(const envio::Estado& e, const QString& nombre, QString* salida);

// The program: exit status 0 the summary was handed over, 1 otherwise.
int Main(const QStringList& argumentos);

}  // namespace reporte
