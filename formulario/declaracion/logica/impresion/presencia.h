#pragma once
// The body of the declaration printout and the record counters of the print
// module: which detail registers hold rows for the declaration being printed
// (the presence flags of impresion/estado_impresion.h) and how many annex
// pages a register needs.
//
// Every read goes through TablaDeclaracion: the stored table, or its history
// twin restricted to the correlative for a sent declaration, with the key as
// bound values.
#include <QString>
#include <map>

#include "comun/datos/datos.h"
#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

// The table a printout reads for a stored table name, and the condition of
// the declaration's rows in it:
//   "DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?"
//   (+ " AND CORREL = ?" when ctx.DesdeHistorico), its values in `valores`.
// Throws datos::ErrorBase (ErrTablaNoExiste) for a name the schema lacks or a
// table without a history twin asked for a sent declaration.
struct TablaLectura {
    QString tabla;  // quoted identifier, ready for the statement
    QString condicion;
    datos::Parametros valores;
};
TablaLectura TablaDeclaracion(const esquema::ContextoDeclaracion& ctx, const QString& almacenada);

// Rows of the declaration in a table, with an extra condition (" AND ...")
// and its values.
int CuentaFilas(const esquema::ContextoDeclaracion& ctx, const QString& almacenada,
                const QString& extra = QString(), const datos::Parametros& valoresExtra = {});

// The counters. The annex counters give pages (50 rows, 4 or 2 records a
// page, rounded up), the others the count; 0 exactly when there is no row.
int NroRegCasilla(const esquema::ContextoDeclaracion& ctx, int casilla);

// NroRegCasilla for the boxes of one job: the registers by box carry no
// index on VAL(CASILLA), so each is read once, counted by box, and every
// later box of the same register is answered from that table.
class PaginasCasilla {
public:
    explicit PaginasCasilla(const esquema::ContextoDeclaracion& ctx) : ctx_(ctx) {}
    int operator()(int casilla) const;

private:
    const esquema::ContextoDeclaracion& ctx_;
    // Rows by VAL(CASILLA), per register table.
    mutable std::map<QString, std::map<double, int>> filas_;
};
int NroRegOtras(const esquema::ContextoDeclaracion& ctx);
int NroRegHidrocar(const esquema::ContextoDeclaracion& ctx);
int NroRegAlquiler(const esquema::ContextoDeclaracion& ctx);
int NroRegDisLeg(const esquema::ContextoDeclaracion& ctx);
int NroRegDeMinH(const esquema::ContextoDeclaracion& ctx);
int NroRegAdMinH(const esquema::ContextoDeclaracion& ctx);
int NroRegMineria(const esquema::ContextoDeclaracion& ctx);
int NroRegTabla(const esquema::ContextoDeclaracion& ctx, const QString& tabla);

// Loads the box values (CargaCasillas), sets DeclaracionEnviada and the
// presence flags and runs the print sequence. Database errors throw to the
// report job; false when the sequence stopped on an error it has shown.
bool PreparaDeclaracion(const esquema::ContextoDeclaracion& ctx);

}  // namespace impresion_declaracion
