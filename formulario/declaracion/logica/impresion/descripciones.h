#pragma once
// Code-to-text lookups of the complementary listings and the annexes. Five
// read the database (the parameter table or the contracts' headers, every
// value bound), five are fixed tables compared exactly (case and blanks
// kept). A code they do not know gives "". Nothing is trapped: a failed
// read throws datos::ErrorBase.
//
// While a LecturasUnaVez lives, the parameter groups are read once per base
// and every reading lookup answers a code once (a printout job asks for the
// same few codes on every row).
#include <QString>

#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

// The short name of a document type: the '044' rows flagged "1" at character
// 82, codes compared in two-digit form (trimmed, a number as "00"), their
// characters 32-42 trimmed; then exactly "99" gives "CONSOLIDADO" and
// exactly "0" "OTROS", whatever the list holds.
QString DescTipoDoc(const esquema::ContextoDeclaracion& ctx, const QString& codigo);
// Characters 1-30 of the '848' row, codes in two-digit form, trimmed.
QString DescParam848(const esquema::ContextoDeclaracion& ctx, const QString& codigo);
// The first three characters of the '058' ('059') row of the code as passed,
// trimmed.
QString DescParam058(const esquema::ContextoDeclaracion& ctx, const QString& codigo);
QString DescParam059(const esquema::ContextoDeclaracion& ctx, const QString& codigo);
// des_contrato of the declaration's contract header (FKZACOLCAB, or its
// history twin with the correlative for a sent declaration), trimmed.
QString DescContrato(const esquema::ContextoDeclaracion& ctx, const QString& codigo);

// The suite's DescParam (an empty code gives "") and DescUbigeo.
QString DescParamListado(const esquema::ContextoDeclaracion& ctx, const char* lista,
                         const QString& codigo, int largo, int inicio);
QString DescUbigeoListado(const esquema::ContextoDeclaracion& ctx, const QString& codigo);

QString DescCategoriaVeh(const QString& codigo);
QString DescCondicionVeh(const QString& codigo);
QString DescTipoBienAlq(const QString& codigo);
QString DescClaseBien(const QString& codigo, const QString& tipo);
QString DescAsignacionVeh(const QString& codigo);

// The code in two-digit form: trimmed, a number formatted "00".
QString CodigoDosDigitos(const QString& codigo);

class LecturasUnaVez {
public:
    LecturasUnaVez();
    ~LecturasUnaVez();
    LecturasUnaVez(const LecturasUnaVez&) = delete;
    LecturasUnaVez& operator=(const LecturasUnaVez&) = delete;

private:
    bool propio_ = false;
};

}  // namespace impresion_declaracion
