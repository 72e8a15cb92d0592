#pragma once
// Shared state of the print engine: what the print chooser selected, the
// report being written and its page counters, the line-mode counters, the
// page range of the preview and the box values of the declaration being
// printed. It lives for the whole run and starts empty (0, false, "");
// a value not rewritten by a report keeps the value of the report before it,
// except the counters that belong to one report file (see ReiniciaReporte).
//
// The report file's name (ArchivoSpool), the report folder (RutaReportes),
// Ejercicio, Formulario and ImprimirEnviadas are the program's own values
// (formulario/shell/estado.h in declform).
#include <QString>
#include <array>

namespace impresion {

// Report selection and report job.
extern QString RucReporte;          // taxpayer of the report being written
extern QString RazonSocialReporte;  // his name
extern QString CorrelReporte;       // CORREL of the sent declaration; "" for a stored one
extern QString ControlReporte;      // CONTROL of that sent declaration's header
extern bool ConAnexos;              // the printout adds the assistant and annex pages
extern QString CodReporte;          // spool report code: "RPJ098" with annexes, "RPJ096" without
extern int ModoReporte;             // kind of report job (2: the declaration printout)
extern QString DestinoImpresion;    // "ARCHIVO": the writers write to the report file
extern int PaginaReporte;           // zero-based page being written
extern int TotalPaginas;            // pages of the last report completed by the report job

// Line-mode state.
extern int gnAnchoRep;       // report width in characters; chooses the page length
extern int gnLineasHoja;     // text lines counted on the current line-mode page
extern int gnHojaLinea;      // line-mode page number, the first page being 1
extern int gnFilaLinea;      // y of the last line-mode text line, in twips
extern QString gsMargenRep;  // put in front of most header lines

// Page range of the preview (pages counted from 1, both ends included).
extern bool ImprimirPorRango;
extern int PagDesde;
extern int PagHasta;

// Declaration being printed.
extern bool DeclaracionEnviada;  // reads the "H" tables restricted to CorrelReporte
// Presence flags: the detail register has rows for the declaration.
extern bool ConNoDomic, ConDesuso, ConPerExtra, ConSocios, ConMermas, ConDesmedros, ConRegalias,
    ConOperFin1, ConOperFin2, ConAlquiler, ConReoEmp, ConVehic, ConGasInv, ConColDet, ConGasRep,
    ConIdeRta, ConExporta;
constexpr int kNumCasillasReporte = 899;
// Box values, casilla n at entry n - 1.
extern std::array<QString, kNumCasillasReporte> CasillasReporte;
extern QString NumeroOrden;  // order number of the sent declaration
// Copies of box values (the same text as CasillasReporte[n - 1]).
extern QString CopiaCas5, CopiaCas661, CopiaCas662, CopiaCas802, CopiaCas803, CopiaCas804,
    CopiaCas809, CopiaCas810, CopiaCas811, CopiaCas813, CopiaCas814, CopiaCas815, CopiaCas816,
    CopiaCas819, CopiaCas820, CopiaCas821, CopiaCas822, CopiaCas823, CopiaCas824, CopiaCas825,
    CopiaCas826, CopiaCas828, CopiaCas860, CopiaCas878;
extern QString BancoReporte;   // bank code of the declaration's payment
extern QString ChequeReporte;  // cheque number of the payment

// The name a print of a report file goes under (the printer's job, the PDF's
// title): the one its writer gave it, else the file's own name; and its
// pages, where its writer counted them (0: not known).
void NombraDocumento(const QString& archivo, const QString& nombre, int paginas = 0);
QString NombreDocumento(const QString& archivo);
int PaginasDocumento(const QString& archivo);

// The counters that belong to one report file: the line-mode state and the
// page being written go back to their start values (0, margin empty). Run
// whenever a report file is opened, so that one report never inherits the
// line count or the page number of another.
void ReiniciaReporte();

// Everything back to the start values (tests).
void ReiniciaEstado();

}  // namespace impresion
