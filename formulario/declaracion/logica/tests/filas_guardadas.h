#pragma once
// The rows a save leaves in the stored tables of one taxpayer's
// declaration, but for the box rows (compared by box) and the suite's
// taxpayer register, which no save writes: per table, each row as its
// values joined by '|', sorted. The header's date of processing is
// the day the save ran, and its control value covers it: both shown as "*".
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"

namespace declaracion::prueba {

// A stored table of a declaration's own rows but for its box rows and the
// taxpayer register.
inline bool TablaGuardada(const esquema::Tabla& t) {
    return t.clase == esquema::Clase::Almacenada && t.indice(QStringLiteral("doc_id_d")) >= 0 &&
           t.nombre.compare(QLatin1String("DET"), Qt::CaseInsensitive) != 0 &&
           t.nombre.compare(QLatin1String("CONT"), Qt::CaseInsensitive) != 0;
}

// The rows of those tables but the header, which an opening copies into the
// working tables: each as its columns that hold a value, in table order.
inline std::vector<std::pair<QString, QVariantMap>> FilasDeDetalle(datos::Base& base,
                                                                   const QString& ruc) {
    std::vector<std::pair<QString, QVariantMap>> f;
    for (const esquema::Tabla& t : esquema::tablas()) {
        if (!TablaGuardada(t) || t.nombre.compare(QLatin1String("CAB"), Qt::CaseInsensitive) == 0)
            continue;
        for (const auto& r : base.abre(
                 "SELECT * FROM " + esquema::ident(t.nombre) + " WHERE doc_id_d = ? ORDER BY rowid",
                 {ruc})) {
            QVariantMap v;
            for (int i = 0; i < static_cast<int>(t.columnas.size()); ++i)
                if (!r.valor(i).isNull()) v[t.columnas[size_t(i)].nombre] = r.texto(i);
            f.emplace_back(t.nombre, v);
        }
    }
    return f;
}

inline std::map<QString, QStringList> FilasGuardadas(datos::Base& base, const QString& ruc) {
    std::map<QString, QStringList> f;
    for (const esquema::Tabla& tabla : esquema::tablas()) {
        const esquema::Tabla* t = &tabla;
        if (!TablaGuardada(*t)) continue;
        const bool cabecera = t->nombre.compare(QLatin1String("CAB"), Qt::CaseInsensitive) == 0;
        QStringList filas;
        for (const auto& r : base.abre(
                 "SELECT * FROM " + esquema::ident(t->nombre) + " WHERE doc_id_d = ?", {ruc})) {
            QStringList v;
            for (int i = 0; i < static_cast<int>(t->columnas.size()); ++i) {
                const QString& c = t->columnas[size_t(i)].nombre;
                const bool fecha = c.compare(QLatin1String("fec_pro"), Qt::CaseInsensitive) == 0 ||
                                   c.compare(QLatin1String("cnumero"), Qt::CaseInsensitive) == 0;
                v << (cabecera && fecha ? QStringLiteral("*") : r.texto(i));
            }
            filas << v.join('|');
        }
        if (filas.isEmpty()) continue;
        filas.sort();
        f[t->nombre] = filas;
    }
    return f;
}

}  // namespace declaracion::prueba
