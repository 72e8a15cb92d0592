/*
 * Turns a stored table's name into the description of its copy to the working table, and a set of
 * box rows into an SQL condition with its bound values. DescripcionCarga starts from a description
 * holding just the table name and adds a flag, a control mode or column rules for the few tables
 * that differ. CondicionCasillas and ParametrosCasillas must be given the same set, because the
 * first sizes its list of marks from the second.
 */
#include "formulario/declaracion/logica/copias_carga.h"

#include <QStringList>

#include "formulario/declaracion/logica/otros_conceptos.h"

namespace declaracion {

namespace {

QString sinNulo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

QString NombreRazon(const QVariant& tipoDes, const QVariant& razon, const QVariant& apellidoP,
                    const QVariant& apellidoM, const QVariant& nombres) {
    // A missing type reads "" and so falls to the personal names below; the razon is returned
    // whole, without the cut to 60.
    if (sinNulo(tipoDes) == QLatin1String("0")) return sinNulo(razon);
    // "A", "B" and "C" give "A B, C"; with all three missing the separators stay and the result is
    // " , ".
    return (sinNulo(apellidoP) + ' ' + sinNulo(apellidoM) + ", " + sinNulo(nombres)).left(60);
}

esquema::DescripcionCopia DescripcionCarga(const QString& almacenada, bool desdeHistorico) {
    using esquema::ReglaColumna;
    esquema::DescripcionCopia d{.tabla = almacenada};
    const QString t = almacenada.toUpper();
    if (t == QLatin1String("ACTA")) {
        // the sent declaration's assistant rows, whatever their document type
        d.sinTipoDoc = desdeHistorico;
    } else if (t == QLatin1String("FKXECASEF")) {
        d.control = esquema::Control::Literal;
        d.reglas.push_back(ReglaColumna::calculada("des_nom_razon", [](const datos::Fila& f) {
            return QVariant(NombreRazon(f.valor("tipo_des"), f.valor("des_razon"),
                                        f.valor("des_apellido_p"), f.valor("des_apellido_m"),
                                        f.valor("des_nombres")));
        }));
    } else if (t == QLatin1String("FKXEDESMEDROS")) {
        // the justice of the peace only where the destruction took place before
        // one (val reads the indicator as the platform's Val; NULL reads 0);
        // inside SQLite, so the register copies in one statement
        d.reglas.push_back(ReglaColumna::sql(
            "id_juzg_paz", "CASE WHEN val(ind_destruccion) = 2 THEN id_juzg_paz ELSE '' END"));
    } else if (t == QLatin1String("FKXEGNDOMRRTA")) {
        d.control = esquema::Control::Literal;
    }
    return d;
}

QString CondicionCasillas(FiltroCasillas f) {
    switch (f) {
        case FiltroCasillas::Ninguno:
            return QString();
        case FiltroCasillas::Casilla464:
            return CondicionFilasCostos();
        case FiltroCasillas::Vehiculos:
        case FiltroCasillas::Casilla108: {
            // One mark per bound value, so the count follows the ranges: 16 for Vehiculos, 18 + 8
            // + 6 = 32 for Casilla108.
            QStringList marcas(ParametrosCasillas(f).size(), "?");
            return "casilla IN (" + marcas.join(", ") + ")";
        }
    }
    return QString();
}

QVariantList ParametrosCasillas(FiltroCasillas f) {
    QVariantList v;
    // Both ends are included and the numbers are bound as text. The default salta of 0 leaves
    // nothing out, since the ranges start above 0.
    auto rango = [&v](int de, int a, int salta = 0) {
        for (int i = de; i <= a; ++i)
            if (i != salta) v << QString::number(i);
    };
    switch (f) {
        case FiltroCasillas::Ninguno:
            break;
        case FiltroCasillas::Casilla464:
            v = ParametrosFilasCostos();
            break;
        case FiltroCasillas::Vehiculos:
            rango(701, 716);
            break;
        case FiltroCasillas::Casilla108:
            rango(881, 899, 895);
            rango(861, 868);
            rango(833, 838);
            break;
    }
    return v;
}

}  // namespace declaracion
