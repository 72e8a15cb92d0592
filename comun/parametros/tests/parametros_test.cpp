#include "comun/parametros/parametros.h"

#include <QStringList>

#include "comun/parametros/tests/base_instalada.h"
#include "comun/utilitario/utilitario.h"
#include "pruebas/filas.h"

namespace {

using namespace parametros;

class ParametrosTest : public BaseInstalada {};

TEST_F(ParametrosTest, UbigeoConLosTresNivelesYSusLargos) {
    param("030", "16", "LORETO");
    // the installer's province row carries marks from position 27 on
    EXPECT_EQ(DescProvincia(db(), "160701"), "DATEM DEL MARAÑON         0100");
    EXPECT_EQ(DescUbigeo(db(), "160701"), "LORETO-DATEM DEL MARAÑON-BARRANCA");
    EXPECT_EQ(DescDepartamento(db(), "160701"), "LORETO");
    EXPECT_EQ(DescDistrito(db(), "160701"), "BARRANCA");
    // the district code is used as passed
    EXPECT_EQ(DescDistrito(db(), "160701 "), "");
    EXPECT_EQ(DescUbigeo(db(), "160799"), "LORETO-DATEM DEL MARAÑON-");
    EXPECT_EQ(DescUbigeo(db(), "   "), "");
    EXPECT_EQ(DescUbigeo(db(), "779901"), "--");

    param("030", "77", "ÁBCDEFGHIJKLMNOPQRSTUVWXYÑ");  // 26 characters
    EXPECT_EQ(DescDepartamento(db(), "77"), "ÁBCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(DescUbigeo(db(), "770000"), "ÁBCDEFGHIJKLMNOPQRSTUVWXYÑ--");
}

TEST_F(ParametrosTest, UITDelUltimoAnioNoPosteriorComparadoComoTexto) {
    const std::vector<std::pair<QString, QString>> casos = {
        {"2018", "4150"}, {"2019", "4150"}, {"2017", "4050"}, {"201812", "4150"},
        {"18", ""},       {"1991", ""},     {"", ""},
    };
    for (const auto& [anio, uit] : casos)
        EXPECT_EQ(ObtieneUIT(db(), anio), uit) << anio.toStdString();
    param("404", "20300101", "00004300.50");
    EXPECT_EQ(ObtieneUIT(db(), "2030"), "4300.5");
    // within a year the last argument in text order
    param("404", "20300615", "00004400");
    param("404", "2030", "00004200");
    EXPECT_EQ(ObtieneUIT(db(), "2030"), "4400");
}

TEST_F(ParametrosTest, NombresDeTipoDeDocumento) {
    EXPECT_EQ(DescTipoDocumento(db(), " 6 ", 1), "REG. UNICO DE CONTRIBUYENTES  ");
    EXPECT_EQ(DescTipoDocumento(db(), "6", 2), "RUC        ");
    // the short names are cut at position 42
    EXPECT_EQ(DescTipoDocumento(db(), "13", 0), "MENOR/INTER");
    EXPECT_EQ(DescTipoDocumento(db(), "06", 1), "");
}

TEST_F(ParametrosTest, TipoPermitidoYExistencia) {
    // RUC's use marks (positions 59 on) begin "000001"
    EXPECT_TRUE(TipoDocPermitido(db(), "6", 0));
    EXPECT_TRUE(TipoDocPermitido(db(), "6", 64));
    EXPECT_FALSE(TipoDocPermitido(db(), "6", 59));
    EXPECT_FALSE(TipoDocPermitido(db(), " 2 ", 0));
    EXPECT_FALSE(TipoDocPermitido(db(), "3", 0));
    EXPECT_FALSE(TipoDocPermitido(db(), "55", 0));
    EXPECT_TRUE(ExisteParam(db(), "044", " 6 "));
    EXPECT_FALSE(ExisteParam(db(), "44", "6"));
}

TEST_F(ParametrosTest, DescParamSinRecortarYOtros) {
    EXPECT_EQ(DescParam(db(), "856", "0KZO", 10, 5), "11/03/2019");
    EXPECT_EQ(DescParam(db(), "044", "6", 11, 32), "RUC        ");
    EXPECT_EQ(DescParam(db(), "044", "0", 11, 32), "");
    EXPECT_EQ(DescParam(db(), "044", " 6", 11, 32), "");
    param("990", "1", "OTROS      X");
    EXPECT_EQ(DescParam(db(), "990", "1", 11, 1), "OTROS      ");
    // positions count characters: accents and no-break spaces are one each
    param("990", "2", "Año\u00a0fiscal é");
    EXPECT_EQ(DescParam(db(), "990", "2", 6, 4), "\u00a0fisca");
    EXPECT_EQ(DescParam(db(), "990", "2", 5, 20), "");
}

TEST_F(ParametrosTest, DatosTipoDoc) {
    utilitario::Utilitario util;
    struct Caso {
        QString codigo, numero;
        bool valido;
    };
    const std::vector<Caso> casos = {
        {"06", "20100070970", true},  // "06" finds the row "6"
        {"6", "2010007097", false},   // exact length 11
        {"6", "2010007097A", false},  // digits only
        {"4", "ABC123456789", true},  // not longer than 12
        {"4", "ABC1234567890", false},
        {"4", "ABC-23", false},   // letters and digits only
        {"4", " ABC123 ", true},  // length counted trimmed
        {"1", "12345678", true},
        {"-", "ABC", true},  // a non-number finds the row "0"
        {"55", "1", false},
        {"6", "   ", false},
        {" ", "20100070970", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DatosTipoDoc(db(), util, c.codigo, c.numero), c.valido)
            << c.codigo.toStdString() << " " << c.numero.toStdString();
}

TEST_F(ParametrosTest, EntradasDeLasListasDeValores) {
    const EntradasValor tipos = EntradasTipDoc(db());
    ASSERT_EQ(tipos.size(), 18u);  // "97" and "98" only update rows the suite has
    EXPECT_EQ(tipos[0], (EntradaValor{QString(" -"), QString(11, u' ')}));
    EXPECT_EQ(tipos[1], (EntradaValor{0.0, "OTROS      "}));
    EXPECT_EQ(tipos[2], (EntradaValor{1.0, "DNI        "}));
    EXPECT_EQ(tipos[3], (EntradaValor{2.0, "CARNET FFPP"}));
    EXPECT_EQ(tipos.back(), (EntradaValor{99.0, "CONSOLIDADO"}));

    const EntradasValor numericos = EntradasParam(db(), "605", 1, 10, true);
    ASSERT_EQ(numericos.size(), 5u);
    EXPECT_EQ(numericos[0], (EntradaValor{1.0, "TIN - Doc "}));
    EXPECT_EQ(numericos[4], (EntradaValor{7.0, "PASAPORTE"}));
    const EntradasValor textos = EntradasParam(db(), "605", 3, 4, false);
    EXPECT_EQ(textos[0], (EntradaValor{QString("01"), "N - "}));
    EXPECT_TRUE(EntradasParam(db(), "989", 1, 10, true).empty());
}

// A list is in the order of its codes' numbers, ties by the code compared
// without regard to case: the order SQLite gives for the same rows.
TEST_F(ParametrosTest, EntradasEnElOrdenDelNumeroYLuegoDelCodigo) {
    const QStringList codigos = {"b", "A", "10", "9", "-1", " 2", "02", "&H1", "a1", "C", "2.5"};
    for (const QString& c : codigos) param("987", c, "F" + c);
    QStringList esperado;
    for (const auto& r : db().abre("SELECT Argumento FROM PARAM WHERE Numero = '987' "
                                   "ORDER BY val(Argumento), Argumento"))
        esperado << r.texto(0);
    ASSERT_EQ(esperado.size(), codigos.size());
    QStringList leido;
    for (const EntradaValor& e : EntradasParam(db(), "987", 1, 1, false))
        leido << e.valor.toString();
    EXPECT_EQ(leido, esperado);
    db().ejecuta("DELETE FROM PARAM WHERE Numero = '987'");
}

// Inside the scope each group is read once, nested scopes included; the
// rows are the same as a plain read's, and a read after the scope is fresh.
TEST_F(ParametrosTest, GruposLeidosUnaVezDentroDelAmbito) {
    const EntradasValor antes = EntradasTipDoc(db());
    param("988", "2", "DOS");
    {
        const GruposLeidosUnaVez grupos;
        EXPECT_EQ(EntradasTipDoc(db()), antes);
        EXPECT_EQ(EntradasParam(db(), "988", 1, 3, true), (EntradasValor{{2.0, "DOS"}}));
        param("988", "1", "UNO");
        {
            const GruposLeidosUnaVez anidado;
            EXPECT_EQ(EntradasParam(db(), "988", 1, 3, false), (EntradasValor{{"2", "DOS"}}));
        }
        EXPECT_EQ(EntradasParam(db(), "988", 1, 2, true), (EntradasValor{{2.0, "DO"}}));
    }
    EXPECT_EQ(EntradasParam(db(), "988", 1, 3, true), (EntradasValor{{1.0, "UNO"}, {2.0, "DOS"}}));
    db().ejecuta("DELETE FROM PARAM WHERE Numero = '988'");
}

// Under a job's scope a look-up answers as its own read does (codes of any
// case, missing codes and groups, the "044" and location rules), from its
// group read once: a row written after that read is not seen until the
// scope ends.
TEST_F(ParametrosTest, GruposPorTrabajoRespondenComoCadaLectura) {
    param("030", "16", "LORETO");
    param("031", "1607", "DATEM DEL MARAÑON");
    param("001", "16070A", "DISTRITO CON LETRA");
    param("987", "Ab", "DOS LETRAS    Y MAS");
    param("987", "Ñ", "ENE");
    const auto respuestas = [&] {
        QStringList r;
        for (const char* c : {"Ab", "aB", "AB", "Ñ", "ñ", "x", "", " Ab"})
            r << DescParam(db(), "987", QString::fromUtf8(c), 8, 1)
              << QString::number(ExisteParam(db(), "987", QString::fromUtf8(c)))
              << FuncionParam(db(), "987", QString::fromUtf8(c)).value_or("-");
        for (const char* u : {"160701", "16070a", "16070A", "990101", ""})
            r << DescUbigeo(db(), u) << DescDistrito(db(), u);
        for (const char* t : {"1", "6", "06", "A"})
            r << DescTipoDocumento(db(), t, 1) << QString::number(TipoDocPermitido(db(), t, 1));
        r << DescParam(db(), "999", "1", 3, 1);
        return r;
    };
    const QStringList sinAmbito = respuestas();
    {
        const GruposPorTrabajo grupos;
        EXPECT_EQ(respuestas(), sinAmbito);
        param("987", "Nuevo", "NUEVO");
        {
            const GruposPorTrabajo anidado;
            EXPECT_FALSE(ExisteParam(db(), "987", "Nuevo"));
        }
        EXPECT_FALSE(ExisteParam(db(), "987", "Nuevo"));
    }
    EXPECT_TRUE(ExisteParam(db(), "987", "Nuevo"));
    db().ejecuta("DELETE FROM PARAM WHERE Numero = '987'");

    // A window's remembered rows answer as each read does, and keep what
    // they read (a row's absence too) from one use to the next; another
    // window's, or no use alive, read again.
    param("987", "Ab", "DOS LETRAS    Y MAS");
    param("987", "Ñ", "ENE");
    FilasRecordadas ventana;
    {
        const FilasRecordadas::Uso uso(ventana);
        EXPECT_EQ(respuestas(), sinAmbito);
    }
    db().ejecuta("DELETE FROM PARAM WHERE Numero = '987'");
    param("987", "x", "EQUIS");
    {
        const FilasRecordadas::Uso uso(ventana);
        EXPECT_EQ(DescParam(db(), "987", "aB", 8, 1), "DOS LETR");
        EXPECT_FALSE(ExisteParam(db(), "987", "x"));
        FilasRecordadas otra;
        {
            const FilasRecordadas::Uso suyo(otra);
            EXPECT_TRUE(ExisteParam(db(), "987", "x"));
        }
        EXPECT_FALSE(ExisteParam(db(), "987", "x"));
    }
    EXPECT_TRUE(ExisteParam(db(), "987", "x"));
    EXPECT_EQ(DescParam(db(), "987", "aB", 8, 1), "");
    db().ejecuta("DELETE FROM PARAM WHERE Numero = '987'");
}

TEST_F(ParametrosTest, EntradasDeUbigeosDeUnaTablaDelEsquema) {
    param("030", "16", "LORETO");
    db().ejecuta("DELETE FROM TMPFKZAALQUILER");
    pruebas::InsertaFila(db(), "TMPFKZAALQUILER", {{"correl_pred", 1}, {"cod_ubigeo", "160702"}});
    pruebas::InsertaFila(db(), "TMPFKZAALQUILER", {{"correl_pred", 2}});
    pruebas::InsertaFila(db(), "TMPFKZAALQUILER", {{"correl_pred", 3}, {"cod_ubigeo", "160701"}});
    const EntradasValor e = EntradasUbigeos(db(), "tmpfkzaalquiler");
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], (EntradaValor{QString(), QString()}));
    EXPECT_EQ(e[1], (EntradaValor{QString("160701"), "LORETO-DATEM DEL MARAÑON-BARRANCA"}));
    EXPECT_EQ(e[2], (EntradaValor{QString("160702"), "LORETO-DATEM DEL MARAÑON-CAHUAPANAS"}));
    try {
        EntradasUbigeos(db(), "PARAM; DROP TABLE CAB");
        FAIL();
    } catch (const datos::ErrorBase& err) {
        EXPECT_EQ(err.numero(), datos::ErrTablaNoExiste);
    }
}

// A listing's names equal the row-by-row ones: shared and unknown levels,
// repeated codes, a blank code, a code matched without regard to case; in a
// register of a few rows and in one of many.
TEST_F(ParametrosTest, EntradasDeUbigeosIgualesALaDescripcionDeCadaFila) {
    param("030", "16", "LORETO");
    param("001", "16070A", "DISTRITO CON LETRA");
    param("030", "Ab", "DEPARTAMENTO CON LETRAS");
    param("031", "AbC1", "PROVINCIA CON LETRAS");
    param("030", "Ñ1", "SOLO ESA LETRA");
    const QStringList codigos{"160701", "160702", "160701", "160799", "169901",
                              "779901", "   ",    "160702", "16",     "770000",
                              "16070a", "aB0101", "ABc1xx", "Ñ10101", "ñ10101"};
    for (int veces : {1, 4}) {
        SCOPED_TRACE(veces);
        db().ejecuta("DELETE FROM TMPFKZAALQUILER");
        for (int i = 0; i < codigos.size() * veces; ++i)
            pruebas::InsertaFila(
                db(), "TMPFKZAALQUILER",
                {{"correl_pred", i + 1}, {"cod_ubigeo", codigos[i % codigos.size()]}});
        const EntradasValor e = EntradasUbigeos(db(), "TMPFKZAALQUILER");
        ASSERT_EQ(e.size(), size_t(codigos.size() * veces));
        for (const EntradaValor& x : e)
            EXPECT_EQ(x.texto, DescUbigeo(db(), x.valor.toString()))
                << x.valor.toString().toStdString();
    }
}

TEST(ParametrosSinTabla, LasFallasDeLecturaLleganAlLlamador) {
    pruebas::SuitePrueba suite;
    suite.base().ejecuta("DROP TABLE PARAM");
    utilitario::Utilitario util;
    // answered before any read
    EXPECT_FALSE(TipoDocPermitido(suite.base(), "2", 0));
    EXPECT_FALSE(DatosTipoDoc(suite.base(), util, "6", " "));
    EXPECT_THROW(TipoDocPermitido(suite.base(), "6", 0), datos::ErrorBase);
    EXPECT_THROW(DescUbigeo(suite.base(), "160701"), datos::ErrorBase);
    EXPECT_THROW(ObtieneUIT(suite.base(), "2018"), datos::ErrorBase);
}

}  // namespace
