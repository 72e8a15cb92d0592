#include "comun/spool/spool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <set>
#include <thread>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "pruebas/archivos.h"
#include "pruebas/suite_prueba.h"

namespace {

class SpoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        texto::EstableceReloj([] { return QDateTime(QDate(2019, 3, 28), QTime(10, 15, 30)); });
    }
    void TearDown() override { texto::EstableceReloj({}); }

    void agrega(const QString& cod, const QVariant& sec, const QVariant& archivo) {
        db().ejecuta("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES (?, ?, ?)",
                     {cod, sec, archivo});
    }
    int filas() { return db().escalar("SELECT count(*) FROM SPOOL").toInt(); }
    datos::Base& db() { return suite.base(); }

    pruebas::SuitePrueba suite;
};

TEST_F(SpoolTest, PrimeraRegistracionEscribeLaFilaCompleta) {
    EXPECT_EQ(spool::GrabaSpool(db(), "RPJ096", 6, "20100070970", "CONTADOR"), "00000001.PRN");
    datos::Recordset rs = db().abre("SELECT * FROM SPOOL");
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto("CodRep"), "RPJ096");
    EXPECT_EQ(rs.texto("Secuencia"), "000001");
    EXPECT_EQ(rs.texto("Archivo"), "00000001.PRN");
    EXPECT_EQ(rs.texto("Fecha"), "2019-03-28 10:15:30");
    EXPECT_EQ(rs.texto("Usuario"), "CONTADOR");
    EXPECT_EQ(rs.valor("TIP_DOC_D").toInt(), 6);
    EXPECT_EQ(rs.texto("Doc_id_d"), "20100070970");
}

TEST_F(SpoolTest, UnUsuarioMasLargoQueSuColumnaSeCorta) {
    spool::GrabaSpool(db(), "RPJ096", 6, "1", QString(254, u'U'));
    EXPECT_EQ(db().escalar("SELECT Usuario FROM SPOOL").toString(), QString(20, u'U'));
}

TEST_F(SpoolTest, SecuenciaPorCodigoYArchivoSobreTodaLaTabla) {
    agrega("RPJ096", "000003", "00000007.PRN");
    agrega("RPJ096", "000001", "00000002.PRN");  // a gap is not filled
    EXPECT_EQ(spool::GrabaSpool(db(), "RPJ099", 6, "1", "U"), "00000008.PRN");
    EXPECT_EQ(spool::GrabaSpool(db(), "RPJ096", 6, "1", "U"), "00000009.PRN");
    EXPECT_EQ(spool::GrabaSpool(db(), "RPJ099", 6, "1", "U"), "00000010.PRN");
    datos::Recordset rs = db().abre(
        "SELECT CodRep, Secuencia FROM SPOOL WHERE Archivo > ? "
        "ORDER BY Archivo",
        {"00000007.PRN"});
    QStringList vistas;
    for (; !rs.eof(); rs.siguiente()) vistas << rs.texto(0) + ":" + rs.texto(1);
    EXPECT_EQ(vistas, QStringList({"RPJ099:000001", "RPJ096:000004", "RPJ099:000002"}));
}

TEST_F(SpoolTest, LosMaximosSeComparanComoNumeros) {
    agrega("RPJ097", "999999", "99999999.PRN");
    agrega("RPJ097", "1000000", "100000000.PRN");
    agrega("RPJ097", "000002", "00000002.PRN");
    // the seven-digit sequence is the largest; the largest file number in the
    // first eight characters is 99999999, and the name after it is taken
    EXPECT_EQ(spool::GrabaSpool(db(), "RPJ097", 6, "1", "U"), "100000001.PRN");
    EXPECT_EQ(db().escalar("SELECT Secuencia FROM SPOOL WHERE CodRep = 'RPJ097' "
                           "AND Archivo = '100000001.PRN'")
                  .toString(),
              "1000001");
}

TEST_F(SpoolTest, UnArchivoQueNoEsNumeroFallaSinAgregarNada) {
    agrega("RPJ096", "000001", "00000004.PRN");
    agrega("RPJ098", "000001", "INFORME1.PRN");
    try {
        spool::GrabaSpool(db(), "RPJ096", 6, "1", "U");
        FAIL() << "se esperaba un error";
    } catch (const datos::ErrorBase& e) {
        EXPECT_EQ(e.numero(), spool::ErrTiposNoCoinciden);
    }
    EXPECT_EQ(filas(), 2);
    EXPECT_FALSE(db().enTransaccion());
}

TEST_F(SpoolTest, SecuenciaNulaCuentaComoCero) {
    // SPOOL comes with the suite; a copy without the key's NOT NULL can hold
    // a null sequence.
    db().ejecutaScript(
        "DROP TABLE SPOOL; CREATE TABLE SPOOL (CodRep TEXT COLLATE NOCASE, Secuencia TEXT, "
        "Archivo TEXT, Fecha TEXT, Usuario TEXT, TIP_DOC_D INTEGER, Doc_id_d TEXT)");
    agrega("RPJ100", QVariant(), "00000005.PRN");
    EXPECT_EQ(spool::GrabaSpool(db(), "RPJ100", 6, "1", "U"), "00000006.PRN");
    EXPECT_EQ(db().escalar("SELECT Secuencia FROM SPOOL WHERE Archivo = '00000006.PRN'").toString(),
              "000001");
}

TEST_F(SpoolTest, SinTablaFallaConElErrorDeLaBase) {
    db().ejecuta("DROP TABLE SPOOL");
    EXPECT_THROW(spool::GrabaSpool(db(), "RPJ096", 6, "1", "U"), datos::ErrorBase);
}

TEST_F(SpoolTest, DosConexionesALaVezNuncaRecibenElMismoArchivo) {
    const QString ruta = suite.archivoBase();
    suite.cierraBase();
    constexpr int kPorHilo = 40;
    QStringList nombres[2];
    auto registra = [&](int hilo, const QString& cod) {
        datos::Base base(ruta, false, 20000);
        for (int i = 0; i < kPorHilo; ++i)
            nombres[hilo] << spool::GrabaSpool(base, cod, 6, "20100070970", "U");
    };
    std::thread a(registra, 0, QString("RPJ096"));
    std::thread b(registra, 1, QString("RPJ097"));
    a.join();
    b.join();
    std::set<QString> todos;
    for (const QStringList& l : nombres)
        for (const QString& n : l) todos.insert(n);
    EXPECT_EQ(todos.size(), size_t(2 * kPorHilo));
    EXPECT_EQ(*todos.rbegin(), texto::Format(2.0 * kPorHilo, "00000000") + ".PRN");
    datos::Base base(ruta);
    EXPECT_EQ(base.escalar("SELECT max(Secuencia) FROM SPOOL WHERE CodRep = 'RPJ097'").toString(),
              "000040");
}

// What killed jobs leave, settled by the first job that finds the folder held
// by no other: an import's temporary report whose row was committed gets its
// name, even under a code of RegistradosAntes, unless a file already holds
// that name; one whose row was rolled back goes, as does every partial
// report, and then every row of RegistradosAntes whose report is missing.
// Files that are not reports stay. While a job holds the folder nothing is
// touched.
TEST_F(SpoolTest, ElPrimeroConLaCarpetaLibreAsientaLoQueDejaronLosMuertos) {
    const QDir rpt(suite.reportes());
    const auto deja = [&] {
        db().ejecuta("DELETE FROM SPOOL");
        for (const QString& a : rpt.entryList(QDir::Files)) QFile::remove(rpt.filePath(a));
        agrega("RPJ096", "000001", "00000001.PRN");  // whole
        agrega("RPJ098", "000001", "00000002.PRN");  // killed while written
        agrega("RPJ096", "000002", "00000003.PRN");  // killed before its file
        agrega("RPJ100", "000001", "00000004.PRN");  // an import's, before its rename
        agrega("RPJ097", "000001", "00000006.PRN");  // a summary killed before its file
        agrega("RPJ096", "000003", "00000007.PRN");  // a contracts import's, before its rename
        agrega("RPJ096", "000004", "00000008.PRN");  // whole, over a killed import's number
        pruebas::EscribeArchivo(rpt.filePath("00000001.PRN"), "entero");
        pruebas::EscribeArchivo(rpt.filePath("00000002.PRN.parcial"), "cort");
        pruebas::EscribeArchivo(rpt.filePath("00000005.PRN.parcial"), "sin fila");
        pruebas::EscribeArchivo(rpt.filePath("00000004.PRN.tmp"), "importado");
        pruebas::EscribeArchivo(rpt.filePath("00000007.PRN.tmp"), "contratos");
        pruebas::EscribeArchivo(rpt.filePath("00000008.PRN"), "impreso");
        pruebas::EscribeArchivo(rpt.filePath("00000008.PRN.tmp"), "cortado");
        pruebas::EscribeArchivo(rpt.filePath("00000009.PRN.tmp"), "sin fila");
        pruebas::EscribeArchivo(rpt.filePath("0KZO2018.PRN.parcial"), "otro");
        pruebas::EscribeArchivo(rpt.filePath("INFORME.PRN.tmp"), "otro");
    };
    const QStringList todo{"00000001.PRN",         "00000002.PRN.parcial", "00000004.PRN.tmp",
                           "00000005.PRN.parcial", "00000007.PRN.tmp",     "00000008.PRN",
                           "00000008.PRN.tmp",     "00000009.PRN.tmp",     "0KZO2018.PRN.parcial",
                           "INFORME.PRN.tmp"};
    const QStringList filas{"00000001.PRN", "00000002.PRN", "00000003.PRN", "00000004.PRN",
                            "00000006.PRN", "00000007.PRN", "00000008.PRN"};
    const auto archivos = [&] { return rpt.entryList(QDir::Files, QDir::Name); };
    const auto registrados = [&] {
        QStringList r;
        for (const auto& f : db().abre("SELECT Archivo FROM SPOOL ORDER BY Archivo"))
            r << f.texto(0);
        return r;
    };
    deja();
    {
        spool::ReporteEnCurso otro(db(), suite.reportes());
        deja();
        spool::ReporteEnCurso este(db(), suite.reportes());
        EXPECT_EQ(archivos(), todo);
        EXPECT_EQ(registrados(), filas);
    }
    spool::ReporteEnCurso solo(db(), suite.reportes());
    EXPECT_EQ(archivos(), QStringList({"00000001.PRN", "00000004.PRN", "00000007.PRN",
                                       "00000008.PRN", "0KZO2018.PRN.parcial", "INFORME.PRN.tmp"}));
    EXPECT_EQ(registrados(),
              QStringList({"00000001.PRN", "00000004.PRN", "00000007.PRN", "00000008.PRN"}));
    EXPECT_EQ(pruebas::LeeArchivo(rpt.filePath("00000007.PRN")), "contratos");
    EXPECT_EQ(pruebas::LeeArchivo(rpt.filePath("00000008.PRN")), "impreso");
}

// While another job holds the folder its leftovers stay: a number that a
// file holds under any of its names is passed over, as a number a row holds.
TEST_F(SpoolTest, NoSeDaUnNumeroQueUnArchivoTiene) {
    agrega("RPJ101", "000001", "00000003.PRN");
    spool::ReporteEnCurso otro(db(), suite.reportes());
    const QDir rpt(suite.reportes());
    for (const char* a : {"00000004.PRN.tmp", "00000005.PRN.parcial", "00000006.PRN",
                          "00000008.PRN.tmp", "0000000A.PRN"})
        pruebas::EscribeArchivo(rpt.filePath(a), "x");
    spool::ReporteEnCurso este(db(), suite.reportes());
    EXPECT_EQ(este.registra("RPJ096", 6, "1", "U"), "00000007.PRN");
    EXPECT_EQ(este.registra("RPJ101", 6, "1", "U"), "00000009.PRN");
    EXPECT_EQ(rpt.entryList(QDir::Files).size(), 5);
}

}  // namespace
