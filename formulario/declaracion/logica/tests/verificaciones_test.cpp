/*
 * Checks the sums and lookups behind the declaration's detail verification against rows inserted
 * into an installed test database. The fixture's helpers write boxes, payments, additions and
 * credits; the first two tests query the lookup and sum functions directly, and the last runs a
 * table of cases through VerificaDetalles. Each case there gets a fresh SetUp and its own message
 * recorder, so result and message texts belong to that case alone. Payments are compared with box
 * 128, and additions plus credits with boxes 103 and 105.
 */
#include "formulario/declaracion/logica/verificaciones.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

// Has to sit in the global namespace: QString is declared there, and GoogleTest finds PrintTo by
// argument-dependent lookup.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace declaracion;
using pruebas::InsertaFila;

namespace {

const QString kRuc = "20100000001";
const QString k128 = "Los pagos a cuenta mensuales de la casilla 128 no coinciden con el detalle";
const QString k103 = "El valor de la casilla 103 no coincide con el detalle.";
const QString k105 = "El valor de la casilla 105 no coincide con el detalle.";

class Verificaciones : public pruebas::SuiteInstalada {
protected:
    // A table that a test here writes to must be listed, because the case loop calls SetUp again
    // and expects no rows from the previous case.
    QStringList aVaciar() const override {
        return {"DET", "HDET", "ACTA", "FKYAADICDEDUC", "FKZECREDITOS"};
    }

public:
    // The helpers are public because the case lambdas call them through a Verificaciones&, and a
    // derived test class cannot reach protected members through a reference to its base.
    void Casilla(const QString& casilla, const QVariant& valor) {
        InsertaFila(db(), "DET", {{"casilla", casilla}, {"i_valor", valor}});
    }
    void Acta(const QString& periodo, const QString& tipo, const QVariantMap& montos) {
        QVariantMap v = montos;
        v["per_pag"] = periodo;
        v["tipo_asist"] = tipo;
        InsertaFila(db(), "ACTA", v);
    }
    void Adicion(const QString& anexo, const QString& casilla, const QVariant& monto) {
        InsertaFila(db(), "FKYAADICDEDUC",
                    {{"anexo", anexo}, {"casilla", casilla}, {"mto_adic_deduc", monto}});
    }
    void Credito(const QString& casilla, const QString& norma, const QVariant& monto) {
        InsertaFila(db(), "FKZECREDITOS",
                    {{"casilla", casilla}, {"correl_norma", norma}, {"mto_credito", monto}});
    }
};

}  // namespace

TEST_F(Verificaciones, ValorCasillaLeeLaTablaPedida) {
    Casilla("100", "1500");
    Casilla("101", QVariant());
    InsertaFila(db(), "HDET", {{"casilla", "100"}, {"i_valor", "900"}, {"correl", "002"}});
    // Three outcomes are kept apart: a stored value comes back as it is, a stored null stays null,
    // and a box without a row gives "0". With the flag true the value comes from HDET and the
    // correl must match, so "002" finds 900 and "001" finds nothing.
    EXPECT_EQ(ValorCasilla(db(), "100", kRuc, "2018", "0KZO", false, ""), QVariant("1500"));
    EXPECT_TRUE(ValorCasilla(db(), "101", kRuc, "2018", "0KZO", false, "").isNull());
    EXPECT_EQ(ValorCasilla(db(), "102", kRuc, "2018", "0KZO", false, ""), QVariant("0"));
    EXPECT_EQ(ValorCasilla(db(), "100", kRuc, "2018", "0KZO", true, "002"), QVariant("900"));
    EXPECT_EQ(ValorCasilla(db(), "100", kRuc, "2018", "0KZO", true, "001"), QVariant("0"));
    EXPECT_EQ(ValorCasillaSemana(db(), "102", "6", kRuc, "2018", "0KZO"), "");
}

TEST_F(Verificaciones, SumasDelDetalle) {
    Acta("201801", "4", {{"saluti", "1000"}, {"pago_r", "150abc"}, {"compen", ""}});
    Acta("201802", "4", {{"pago_iean_r", "50"}});
    Acta("201803", "3", {{"saluti", "999"}});
    // 1000 + 150 + 50 = 1200: "150abc" counts as 150, the empty amount as nothing, and the 999
    // belongs to type 3. The taxpayer number is passed with spaces around it and must still match.
    EXPECT_DOUBLE_EQ(TotalActa(db(), "6", " " + kRuc + " ", "2018", "0KZO", "4"), 1200);
    EXPECT_EQ(CuentaActa(db(), "6", kRuc, "2018", "0KZO", "4"), 2);
    EXPECT_EQ(CuentaActa(db(), "6", kRuc, "2018", "0KZO", "5"), 0);

    // By annex for the additions, by box for the credits; empty and null
    // amounts left out, digits followed by letters count as their digits.
    Adicion("103", "999", "300");
    Adicion("103", "998", "20x");
    Adicion("103", "997", "");
    Adicion("103", "996", QVariant());
    // Box 103 under annex 105: it would turn the 320 below into 327 if additions were summed by
    // box.
    Adicion("105", "103", "7");
    Credito("546", "1", "-200");
    Credito("547", "1", "5");
    EXPECT_DOUBLE_EQ(
        SumaDetalle(db(), "6", kRuc, "2018", "0KZO", "FKYAADICDEDUC", "MTO_ADIC_DEDUC", "103"),
        320);
    EXPECT_DOUBLE_EQ(
        SumaDetalle(db(), "6", kRuc, "2018", "0KZO", "FKZECREDITOS", "mto_credito", "546"), -200);
    EXPECT_DOUBLE_EQ(
        SumaDetalle(db(), "6", kRuc, "2018", "0KZO", "FKZECREDITOS", "mto_credito", "548"), 0);
    // Only the schema's names reach a statement.
    EXPECT_ANY_THROW(SumaDetalle(db(), "6", kRuc, "2018", "0KZO", "DET; DROP TABLE DET", "x", "1"));
    // Here the table is a real one and the column argument carries the extra text, so both names
    // are shown to be checked.
    EXPECT_ANY_THROW(SumaDetalle(db(), "6", kRuc, "2018", "0KZO", "DET", "i_valor) --", "1"));
}

// prepara inserts the rows; mensajes lists the expected texts in the order shown.
struct CasoVerifica {
    const char* nombre;
    std::function<void(Verificaciones&)> prepara;
    bool resultado;
    QStringList mensajes;
};

TEST_F(Verificaciones, VerificaDetallesMuestraCadaFalla) {
    using V = Verificaciones;
    const std::vector<CasoVerifica> casos = {
        {"sin nada", [](V&) {}, true, {}},
        {"128 vacía con una fila de pagos",
         [](V& t) {
             t.Acta("201801", "4", {{"saluti", "1"}});
         },
         false,
         {k128}},
        {"128 negativa contra su total",
         [](V& t) {
             auto& c = t;
             // The sign of the box is ignored: -1200 matches 1000 + 200, and the 77 stays out
             // because its row is of type 1.
             c.Casilla("128", "-1200");
             c.Acta("201801", "4", {{"saluti", "1000"}});
             c.Acta("201802", "4", {{"otrcre", "200"}});
             c.Acta("201803", "1", {{"otrcre", "77"}});
         },
         true,
         {}},
        {"128 que no coincide",
         [](V& t) {
             auto& c = t;
             c.Casilla("128", "1200");
             // 1200 against 1100. A filled box that differs is reported with a leading space,
             // while an empty box with payments is reported without it.
             c.Acta("201801", "4", {{"saluti", "1100"}});
         },
         false,
         {" " + k128}},
        {"103 vacía con adiciones que suman cero",
         [](V& t) {
             auto& c = t;
             c.Adicion("103", "1", "100");
             c.Adicion("103", "2", "-100");
         },
         true,
         {}},
        {"103 vacía con adiciones positivas",
         [](V& t) { t.Adicion("103", "1", "100"); },
         false,
         {k103}},
        {"103 con adiciones y créditos en valor absoluto",
         [](V& t) {
             auto& c = t;
             // 300 + |-200| = 500. Credit 554 counts towards box 105, so its 900 must not matter
             // here.
             c.Casilla("103", "500");
             c.Adicion("103", "1", "300");
             c.Credito("546", "1", "-200");
             c.Credito("554", "1", "900");
         },
         true,
         {}},
        {"105 con su crédito 554",
         [](V& t) {
             auto& c = t;
             // "1,000" is read as 1000, which equals |-400| + 600; credit 546 belongs to box 103.
             c.Casilla("105", "1,000");
             c.Adicion("105", "1", "-400");
             c.Credito("554", "1", "600");
             c.Credito("546", "1", "5");
         },
         true,
         {}},
        {"103 que no es un número", [](V& t) { t.Casilla("103", "abc"); }, false, {k103}},
        {"las tres fallan en orden",
         [](V& t) {
             auto& c = t;
             c.Casilla("128", "10");
             c.Casilla("103", "1");
             c.Casilla("105", "1");
         },
         false,
         {" " + k128, k103, k105}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // All cases run inside one TEST_F, so the tables have to be emptied by hand between them.
        SetUp();
        caso.prepara(*this);
        mensajes::GrabadoraInstalada g;
        EXPECT_EQ(VerificaDetalles(db(), kRuc, "2018", "0KZO"), caso.resultado);
        EXPECT_EQ(g->textos(), caso.mensajes);
        for (const auto& caja : g->cajas())
            EXPECT_EQ(caja.estilo, mensajes::vbCritical | mensajes::vbOKOnly);
    }
}
