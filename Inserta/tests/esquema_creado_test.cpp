// The created schema against comun/esquema, table by table, so that the two
// can never drift apart.
#include <gtest/gtest.h>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "pruebas/suite_prueba.h"

TEST(EsquemaCreado, CadaTablaComoLaDescribeElEsquema) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& b = suite.base();
    for (const esquema::Tabla& t : esquema::tablas())
        EXPECT_EQ(esquema::diferencias(b, t), QStringList()) << t.nombre.toStdString();
    // nothing else: the copy tables of the re-keying are gone
    const int tablas = b.escalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").toInt();
    EXPECT_EQ(tablas, static_cast<int>(esquema::tablas().size()));
}
