// The header guarantee of the assistants on an installed suite: a new
// declaration without CAB row gets one, an existing row is left column by
// column as it was, and a stored declaration is never touched.
#include "formulario/declaracion/logica/cabecera.h"

#include <gtest/gtest.h>

#include <ostream>

#include "comun/datos/datos.h"
#include "pruebas/suite_instalada.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kRuc = "20100047218";

class Cabecera : public pruebas::SuiteInstalada {
protected:
    QStringList aVaciar() const override { return {"CAB"}; }

    // Every column of the CAB rows, ordered by key; NULL written "NULL".
    static QStringList Filas() {
        const datos::Recordset rs = db().abre("SELECT * FROM CAB ORDER BY doc_id_d, periodo");
        QStringList r;
        for (const auto& f : rs) {
            QStringList columnas;
            for (int i = 0; i < rs.columnas(); ++i)
                columnas << (f.valor(i).isNull() ? QString("NULL") : f.texto(i));
            r << columnas.join('|');
        }
        return r;
    }
};

TEST_F(Cabecera, SinFilaLaAgregaConLaClaveRecortadaYCnumeroCero) {
    EXPECT_TRUE(declaracion::AseguraCabecera(db(), 0, "  " + kRuc + " ", "2018 ", "0KZO"));
    EXPECT_EQ(Filas(),
              QStringList{"6|" + kRuc + "|2018|0KZO|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0"});
    // A second call finds it and adds nothing.
    EXPECT_FALSE(declaracion::AseguraCabecera(db(), 0, kRuc, "2018", "0KZO"));
    EXPECT_EQ(Filas().size(), 1);
}

TEST_F(Cabecera, FilaExistenteQuedaIntactaColumnaPorColumna) {
    fila("CAB", {{"tip_doc_d", 6},
                 {"doc_id_d", kRuc},
                 {"periodo", "2018"},
                 {"formulario", "0KZO"},
                 {"fec_pro", "2019-03-28"},
                 {"bcolibrad", "002"},
                 {"nrocheque", "123"},
                 {"cheque", "456"},
                 {"Efectivo", "1500"},
                 {"estado", 1},
                 {"rectifica", "1"},
                 {"cnumero", "A1B2C3"}});
    const QStringList antes = Filas();
    ASSERT_EQ(antes,
              QStringList{"6|" + kRuc + "|2018|0KZO|2019-03-28|002|123|456|1500|1|1|A1B2C3"});
    EXPECT_FALSE(declaracion::AseguraCabecera(db(), 0, " " + kRuc + " ", "2018", "0KZO"));
    EXPECT_EQ(Filas(), antes);
}

TEST_F(Cabecera, OtraClaveNoCuentaYUnaDeclaracionGrabadaNoSeToca) {
    fila("CAB", {{"tip_doc_d", 6},
                 {"doc_id_d", kRuc},
                 {"periodo", "2017"},
                 {"formulario", "0KZO"},
                 {"cnumero", "999999"}});
    // Opening mode 1: nothing written, even without the year's row.
    EXPECT_FALSE(declaracion::AseguraCabecera(db(), 1, kRuc, "2018", "0KZO"));
    EXPECT_EQ(Filas().size(), 1);
    // The row of another year is not this key's.
    EXPECT_TRUE(declaracion::AseguraCabecera(db(), 0, kRuc, "2018", "0KZO"));
    EXPECT_EQ(Filas(),
              (QStringList{"6|" + kRuc + "|2017|0KZO|NULL|NULL|NULL|NULL|NULL|NULL|NULL|999999",
                           "6|" + kRuc + "|2018|0KZO|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0"}));
}

}  // namespace
