#include "pruebas/filas.h"

#include <QStringList>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"

namespace pruebas {

void InsertaFila(datos::Base& base, const QString& tabla, const QVariantMap& valores) {
    const esquema::Tabla& t = esquema::tabla(tabla);
    QVariantMap v;
    const QVariantMap dueno{
        {"tip_doc_d", 6}, {"doc_id_d", "20100000001"}, {"periodo", "2018"}, {"formulario", "0KZO"}};
    for (auto it = dueno.begin(); it != dueno.end(); ++it)
        if (t.columna(it.key())) v[it.key()] = it.value();
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        if (!t.columna(it.key()))
            throw std::invalid_argument((tabla + " no tiene la columna " + it.key()).toStdString());
        v[it.key().toLower()] = it.value();
    }
    for (const QString& c : t.clave)
        if (!v.contains(c.toLower())) v[c.toLower()] = 0;
    QStringList columnas;
    for (const QString& c : v.keys()) columnas << esquema::ident(t.columna(c)->nombre);
    const QStringList marcas(v.size(), "?");
    base.ejecuta("INSERT INTO " + esquema::ident(t.nombre) + " (" + columnas.join(", ") +
                     ") VALUES (" + marcas.join(", ") + ")",
                 v.values());
}

}  // namespace pruebas
