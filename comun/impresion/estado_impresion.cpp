/*
 * Holds the one definition of the state that the writers, the program and the print jobs share as
 * plain globals, so a value set by one is seen at once by the others. Two resets work at different
 * depths: ReiniciaReporte clears what belongs to one report file, and ReiniciaEstado runs it and
 * then clears the rest. The document name and page count stay private here and are reached through
 * NombraDocumento and its two readers.
 */
#include "comun/impresion/estado_impresion.h"

namespace impresion {

QString RucReporte;
QString RazonSocialReporte;
QString CorrelReporte;
QString ControlReporte;
bool ConAnexos = false;
QString CodReporte;
int ModoReporte = 0;
QString DestinoImpresion;
int PaginaReporte = 0;
int TotalPaginas = 0;

int gnAnchoRep = 0;
int gnLineasHoja = 0;
int gnHojaLinea = 0;
int gnFilaLinea = 0;
QString gsMargenRep;

bool ImprimirPorRango = false;
int PagDesde = 0;
int PagHasta = 0;

bool DeclaracionEnviada = false;
bool ConNoDomic = false, ConDesuso = false, ConPerExtra = false, ConSocios = false,
     ConMermas = false, ConDesmedros = false, ConRegalias = false, ConOperFin1 = false,
     ConOperFin2 = false, ConAlquiler = false, ConReoEmp = false, ConVehic = false,
     ConGasInv = false, ConColDet = false, ConGasRep = false, ConIdeRta = false, ConExporta = false;
std::array<QString, kNumCasillasReporte> CasillasReporte;
QString NumeroOrden;
QString CopiaCas5, CopiaCas661, CopiaCas662, CopiaCas802, CopiaCas803, CopiaCas804, CopiaCas809,
    CopiaCas810, CopiaCas811, CopiaCas813, CopiaCas814, CopiaCas815, CopiaCas816, CopiaCas819,
    CopiaCas820, CopiaCas821, CopiaCas822, CopiaCas823, CopiaCas824, CopiaCas825, CopiaCas826,
    CopiaCas828, CopiaCas860, CopiaCas878;
QString BancoReporte;
QString ChequeReporte;

// AbreReporte runs this, so a margin or page number set before opening is lost. ImprimeLinea
// writes page gnHojaLinea - 1: line mode needs gnHojaLinea at 1 before its first line, or the page
// field would read -1.
void ReiniciaReporte() {
    gnAnchoRep = 0;
    gnLineasHoja = 0;
    gnHojaLinea = 0;
    gnFilaLinea = 0;
    gsMargenRep.clear();
    PaginaReporte = 0;
}

namespace {
// The last report named: its file, its name and its pages.
QString archivoNombrado, nombreDocumento;
int paginasDocumento = 0;
}  // namespace

// One document is remembered at a time; naming another replaces it.
void NombraDocumento(const QString& archivo, const QString& nombre, int paginas) {
    archivoNombrado = archivo;
    nombreDocumento = nombre;
    paginasDocumento = paginas;
}

// The path is compared as text, so another spelling of the same file does not match and comes back
// as it is, as does a file named with an empty name.
QString NombreDocumento(const QString& archivo) {
    return archivo == archivoNombrado && !nombreDocumento.isEmpty() ? nombreDocumento : archivo;
}

int PaginasDocumento(const QString& archivo) {
    return archivo == archivoNombrado ? paginasDocumento : 0;
}

// A variable added to this state needs its line here too, or its value passes from one test to the
// next.
void ReiniciaEstado() {
    ReiniciaReporte();
    NombraDocumento({}, {});
    RucReporte.clear();
    RazonSocialReporte.clear();
    CorrelReporte.clear();
    ControlReporte.clear();
    ConAnexos = false;
    CodReporte.clear();
    ModoReporte = 0;
    DestinoImpresion.clear();
    TotalPaginas = 0;
    ImprimirPorRango = false;
    PagDesde = 0;
    PagHasta = 0;
    DeclaracionEnviada = false;
    for (bool* f : {&ConNoDomic, &ConDesuso, &ConPerExtra, &ConSocios, &ConMermas, &ConDesmedros,
                    &ConRegalias, &ConOperFin1, &ConOperFin2, &ConAlquiler, &ConReoEmp, &ConVehic,
                    &ConGasInv, &ConColDet, &ConGasRep, &ConIdeRta, &ConExporta})
        *f = false;
    for (QString& c : CasillasReporte) c.clear();
    NumeroOrden.clear();
    for (QString* c :
         {&CopiaCas5,   &CopiaCas661, &CopiaCas662, &CopiaCas802, &CopiaCas803, &CopiaCas804,
          &CopiaCas809, &CopiaCas810, &CopiaCas811, &CopiaCas813, &CopiaCas814, &CopiaCas815,
          &CopiaCas816, &CopiaCas819, &CopiaCas820, &CopiaCas821, &CopiaCas822, &CopiaCas823,
          &CopiaCas824, &CopiaCas825, &CopiaCas826, &CopiaCas828, &CopiaCas860, &CopiaCas878})
        c->clear();
    BancoReporte.clear();
    ChequeReporte.clear();
}

}  // namespace impresion
