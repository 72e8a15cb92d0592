#pragma once
// The main pages of the printed declaration, written into the open report
// on fixed page indexes: 0 heading, assets and liabilities; 1 equity and
// income statement; 2 tax determination, credits, debt, payment and ITF;
// 3 general data and identification; 4 on the donations listing
// (landscape). They read the box values of the print state only, and the
// database through the declaration's context (bank, locations, donations).
#include <QString>

#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

// One balance-sheet line, size 8: label, box number and amount in three
// boxes 270 high from yCuadro, the texts 50 below (yTexto).
void LineaBalance(const esquema::ContextoDeclaracion& ctx, int pagina, int yTexto, int yCuadro,
                  const QString& etiqueta, int casilla);
// Box 870 exactly "1": the first chart of accounts.
bool PlanUno();

void HojaActivo(const esquema::ContextoDeclaracion& ctx);  // runs HojaPasivo
void HojaPasivo(const esquema::ContextoDeclaracion& ctx, int yTexto, int yCuadro);
void HojaPatrimonio(const esquema::ContextoDeclaracion& ctx);  // PaginaReporte 1
void HojaDeterminacion(const esquema::ContextoDeclaracion& ctx);
// PaginaReporte ends at the last page written: 3, or the last donations page.
void HojaDatosGenerales(const esquema::ContextoDeclaracion& ctx);

// The header row names a bank: BancoReporte and ChequeReporte set.
bool LeeChequeBanco(const esquema::ContextoDeclaracion& ctx);
// The bank's short name (list '004', characters 38-49, trimmed); "" unknown.
QString DescBanco(const esquema::ContextoDeclaracion& ctx, const QString& codigo);
// Department - province - district of box 812's code; "" when it is blank.
QString DescripcionUbicacion(const esquema::ContextoDeclaracion& ctx);
// The modality code looked up for a donation row.
QString CodigoModalidad(bool enviada, const QString& tipo, const QVariant& modalidad);

// The donations listing: lines a page, the first line's y, the step.
inline constexpr int kLineasDonacion = 38;

}  // namespace impresion_declaracion
