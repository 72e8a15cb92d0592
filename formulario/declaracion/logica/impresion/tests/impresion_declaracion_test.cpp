/*
 * Checks the printing of a declaration, from its stored rows to the finished report file, on an
 * installed database whose declaration tables are emptied before each test. The first tests call
 * the steps one at a time: box values loaded into globals, annex pages counted, presence flags
 * raised, pages called in order. The later ones run ImprimeReporte, which joins those steps for a
 * SPOOL row registered beforehand and must withdraw that row when it fails. The steps share the
 * globals of imp and the table of page functions behind Paginas(), so both are reset around the
 * database tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "comun/spool/spool.h"
#include "formulario/declaracion/logica/impresion/casillas_reporte.h"
#include "formulario/declaracion/logica/impresion/presencia.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/sincronia_que_falla.h"
#include "pruebas/suite_instalada.h"

namespace {

using namespace impresion_declaracion;
namespace imp = impresion;

const QString kRuc = "20100000001";

// Gives each test fresh printing globals, the standard page functions and empty tables. Its
// helpers build the two contexts the code tells apart: without a correlative the plain tables are
// read, with one the H tables, limited to that correlative.
class ImpresionDeclaracion : public pruebas::SuiteInstalada {
protected:
    void SetUp() override {
        imp::ReiniciaEstado();
        RestableceHojas();
        datos::Base& db = base();
        // Page counts and presence flags depend on which rows exist, so a single leftover row
        // would change the expected results. The schema tells which tables have an owner; the
        // header, box and spool tables are emptied by name in the next loop.
        for (const esquema::Tabla* t : esquema::tablasFormulario())
            if (t->tieneDueno()) db.ejecuta("DELETE FROM " + esquema::ident(t->nombre));
        for (const char* t : {"CAB", "HCAB", "DET", "HDET", "SPOOL"})
            db.ejecuta(QString("DELETE FROM ") + t);
        // Set after ReiniciaEstado, so that the reset cannot undo it.
        imp::RucReporte = kRuc;
    }
    void TearDown() override {
        // Tests install lambdas in the page table, and the one in BanderasDePresencia captures a
        // local counter by reference. It has to be gone before another test runs the sequence.
        RestableceHojas();
        imp::ReiniciaEstado();
    }
    static datos::Base& base() { return db(); }
    static esquema::ContextoDeclaracion almacenada() {
        return esquema::ContextoDeclaracion::Para(base(), kRuc, "2018", "0KZO");
    }
    static esquema::ContextoDeclaracion enviada(const QString& correl = "002") {
        return esquema::ContextoDeclaracion::Para(base(), kRuc, "2018", "0KZO", correl);
    }
    // n rows of a table, the last key column numbered.
    static void Filas(const QString& tabla, int n, QVariantMap v = {}) {
        // The map is a private copy whose last key column is overwritten on each pass. Numbering
        // starts again at 1 on every call, so tests that fill one table twice give the calls a
        // different casilla or correl, or empty the table first.
        const esquema::Tabla& t = esquema::tabla(tabla);
        for (int i = 0; i < n; ++i) {
            v[t.clave.last()] = QString::number(i + 1);
            pruebas::InsertaFila(base(), tabla, v);
        }
    }
    static void Casilla(const QString& tabla, const QString& casilla, const QVariant& valor,
                        const QString& correl = QString()) {
        QVariantMap v{{"casilla", casilla}, {"i_valor", valor}};
        // The column is left out altogether for the plain tables; only rows of the history tables
        // carry a correlative.
        if (!correl.isEmpty()) v["correl"] = correl;
        pruebas::InsertaFila(base(), tabla, v);
    }

    // Records the message boxes raised during a test, so that their number, text, style and title
    // can be checked.
    mensajes::GrabadoraInstalada grabadora_;
};

// ---------------------------------------------------------------- box values

TEST_F(ImpresionDeclaracion, CargaCasillasLeeLosValoresComoEstanGuardados) {
    Casilla("DET", "113", "1500");
    Casilla("DET", "114", "0");
    Casilla("DET", "115", QVariant());  // Null
    Casilla("DET", "819", " 1 ");
    Casilla("DET", "12", "primero");
    Casilla("DET", "012", "segundo");  // same box; read later in Casilla order
    // Box n is kept at index n - 1, so box 0 would fall before the start of the array. The load
    // has to pass over this row and the one for 900 without writing them.
    Casilla("DET", "900", "fuera");
    Casilla("DET", "0", "fuera");
    // Left over on purpose from an imagined earlier print: the load must clear it even though no
    // row of the declaration mentions it.
    imp::BancoReporte = "02";
    CargaCasillas(almacenada());
    EXPECT_FALSE(imp::DeclaracionEnviada);
    // Box 113 is read back at index 112. Zero stays "0" and a null becomes an empty text, so a
    // page can tell a declared zero from a box without a value.
    EXPECT_EQ(imp::CasillasReporte[112], "1500");
    EXPECT_EQ(imp::CasillasReporte[113], "0");
    EXPECT_EQ(imp::CasillasReporte[114], "");
    // The blanks around the value survive both in the array and in the separate copy kept for box
    // 819.
    EXPECT_EQ(imp::CasillasReporte[818], " 1 ");
    EXPECT_EQ(imp::CopiaCas819, " 1 ");
    // Both rows write index 11: "segundo" goes in first and "primero" replaces it, so the last row
    // read wins.
    EXPECT_EQ(imp::CasillasReporte[11], "primero");  // "012" < "12"
    EXPECT_EQ(imp::CasillasReporte[116], "");
    EXPECT_EQ(imp::BancoReporte, "");
    EXPECT_EQ(imp::NumeroOrden, "");
}

TEST_F(ImpresionDeclaracion, CargaCasillasDeUnaEnviadaYLuegoDeUnaAlmacenada) {
    // The order number is stored as a number and read back as text.
    pruebas::InsertaFila(base(), "HCAB", {{"correl", "002"}, {"norden", 123456}});
    Casilla("HDET", "802", "enviada", "002");
    // Belongs to another correlative, so CopiaCas803 must stay empty when 002 is loaded.
    Casilla("HDET", "803", "otra", "001");
    Casilla("DET", "113", "almacenada");
    CargaCasillas(enviada());
    EXPECT_TRUE(imp::DeclaracionEnviada);
    EXPECT_EQ(imp::NumeroOrden, "123456");
    EXPECT_EQ(imp::CopiaCas802, "enviada");
    EXPECT_EQ(imp::CopiaCas803, "");
    EXPECT_EQ(imp::CasillasReporte[112], "");

    // Loading the stored declaration right after a sent one shows that nothing is carried over:
    // the sent flag, the order number and the copies of boxes are all set anew.
    CargaCasillas(almacenada());
    EXPECT_FALSE(imp::DeclaracionEnviada);
    EXPECT_EQ(imp::NumeroOrden, "");
    EXPECT_EQ(imp::CopiaCas802, "");
    EXPECT_EQ(imp::CasillasReporte[112], "almacenada");

    // A sent declaration whose header has gone: no order number, the boxes still read.
    base().ejecuta("DELETE FROM HCAB");
    CargaCasillas(enviada());
    EXPECT_EQ(imp::NumeroOrden, "");
    EXPECT_EQ(imp::CopiaCas802, "enviada");
}

// ------------------------------------------------------------------ counters

TEST_F(ImpresionDeclaracion, ContadoresPorPaginas) {
    const auto ctx = almacenada();
    // Boxes 103 and 105 count as one page with no detail rows at all, while 361 needs rows to have
    // a page.
    EXPECT_EQ(NroRegCasilla(ctx, 103), 1);
    EXPECT_EQ(NroRegCasilla(ctx, 105), 1);
    EXPECT_EQ(NroRegCasilla(ctx, 361), 0);
    // The expected pages round up at fifty rows each: 120 rows fill two pages and leave 20 for a
    // third, and the 51 credit rows below need two.
    Filas("FKXECASEF", 120, {{"casilla", "361"}});
    Filas("FKXECASEF", 1, {{"casilla", "362"}});
    EXPECT_EQ(NroRegCasilla(ctx, 361), 3);
    EXPECT_EQ(NroRegCasilla(ctx, 362), 1);
    Filas("FKZECREDITOS", 51, {{"casilla", "129"}});
    // Box 123 is counted in a register of its own, not among the credits that hold boxes 125 and
    // 129.
    Filas("FKZARTAFTEEXT", 1, {{"casilla", "123"}});
    EXPECT_EQ(NroRegCasilla(ctx, 129), 2);
    EXPECT_EQ(NroRegCasilla(ctx, 123), 1);
    EXPECT_EQ(NroRegCasilla(ctx, 136), 0);

    struct Caso {
        const char* tabla;
        int (*contador)(const esquema::ContextoDeclaracion&);
        std::vector<std::pair<int, int>> filasYResultado;
    };
    // The first three registers divide their rows by a page size: 4 rows of FKXODISLEG fit one
    // page and 5 need two, FKYIDEMINH breaks after 2 and FKXUOTRAS after 50. For the other four
    // the counter returns the number of rows itself.
    const Caso casos[] = {
        {"FKXODISLEG", NroRegDisLeg, {{1, 1}, {4, 1}, {5, 2}}},
        {"FKYIDEMINH", NroRegDeMinH, {{1, 1}, {2, 1}, {3, 2}}},
        {"FKXUOTRAS", NroRegOtras, {{1, 1}, {50, 1}, {51, 2}}},
        {"FKYIMINERIA", NroRegMineria, {{3, 3}}},
        {"FKXOHIDROCAR", NroRegHidrocar, {{2, 2}}},
        {"FKYIADMINH", NroRegAdMinH, {{4, 4}}},
        {"FKZAALQUILER", NroRegAlquiler, {{5, 5}}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.contador(ctx), 0) << c.tabla;
        for (const auto& [filas, esperado] : c.filasYResultado) {
            // Filas numbers from 1 again, and the count must come from exactly `filas` rows, so
            // the rows of the previous pair go first.
            base().ejecuta(QString("DELETE FROM ") + c.tabla);
            Filas(c.tabla, filas);
            EXPECT_EQ(c.contador(ctx), esperado) << c.tabla << " " << filas;
        }
    }
}

// A job's counts: a box's rows by the value of its text, each register read
// once for the job, the next job reading again.
TEST_F(ImpresionDeclaracion, PaginasDeLasCasillasDeUnTrabajo) {
    const auto ctx = almacenada();
    // Neither the 30 rows under "361" nor the 21 under "0361" pass one page alone. Only when both
    // spellings count as box 361 are there 51 rows, hence the 2 pages expected below.
    Filas("FKXECASEF", 30, {{"casilla", "361"}});
    Filas("FKXECASEF", 21, {{"casilla", "0361"}});
    Filas("FKXECASEF", 2, {{"casilla", "361.5"}});
    Filas("FKZECREDITOS", 1, {{"casilla", "125"}});
    const PaginasCasilla trabajo(ctx);
    EXPECT_EQ(trabajo(361), 2);
    EXPECT_EQ(trabajo(362), 0);
    EXPECT_EQ(trabajo(125), 1);
    EXPECT_EQ(trabajo(136), 0);
    EXPECT_EQ(trabajo(103), 1);

    // Added after the job has answered for both registers. It keeps answering 0, so the pages of
    // one print agree with each other even if the tables change meanwhile; a new PaginasCasilla
    // and the direct counter see the new rows.
    Filas("FKXECASEF", 1, {{"casilla", "362"}});
    Filas("FKZECREDITOS", 1, {{"casilla", "136"}});
    EXPECT_EQ(trabajo(362), 0);
    EXPECT_EQ(trabajo(136), 0);
    EXPECT_EQ(PaginasCasilla(ctx)(362), 1);
    EXPECT_EQ(NroRegCasilla(ctx, 136), 1);
}

TEST_F(ImpresionDeclaracion, ContadoresDeUnaEnviadaSoloDeSuCorrelativo) {
    Filas("HFKXECASEF", 3, {{"casilla", "361"}, {"correl", "001"}});
    Filas("HFKXODISLEG", 2, {{"correl", "001"}});
    // Rows of the stored declaration: if the count for correlative 002 read the plain table by
    // mistake, it would give 1 instead of 0.
    Filas("FKXODISLEG", 2);
    EXPECT_EQ(NroRegCasilla(enviada("002"), 361), 0);
    EXPECT_EQ(NroRegDisLeg(enviada("002")), 0);
    EXPECT_EQ(NroRegCasilla(enviada("001"), 361), 1);
    EXPECT_EQ(NroRegDisLeg(enviada("001")), 1);
    EXPECT_EQ(NroRegTabla(enviada("001"), "FKZAEXPORTA"), 0);
}

TEST_F(ImpresionDeclaracion, BanderasDePresencia) {
    Hojas& h = Paginas();
    int secuencias = 0;
    // Counts the runs of the first page, which shows that one PreparaDeclaracion calls it exactly
    // once.
    h.HojaActivo = [&](const esquema::ContextoDeclaracion&) { ++secuencias; };

    ASSERT_TRUE(PreparaDeclaracion(almacenada()));
    EXPECT_EQ(secuencias, 1);
    for (bool f : {imp::ConNoDomic, imp::ConDesuso, imp::ConPerExtra, imp::ConSocios,
                   imp::ConMermas, imp::ConDesmedros, imp::ConRegalias, imp::ConOperFin1,
                   imp::ConOperFin2, imp::ConAlquiler, imp::ConReoEmp, imp::ConVehic,
                   imp::ConGasInv, imp::ConColDet, imp::ConGasRep, imp::ConIdeRta, imp::ConExporta})
        EXPECT_FALSE(f);

    // An operation of type 2 raises only the second of the two financial flags. For FKXUREOEMP
    // presence is not enough either: box 279 leaves ConReoEmp down, and box 278 raises it further
    // on.
    Filas("FKXUOPERFIN", 1, {{"ind_tipo_oper", 2}});
    Filas("FKXUREOEMP", 1, {{"casilla", "279"}});
    Filas("FKZAEXPORTA", 1);
    Filas("HFKXESOCIOS", 1, {{"correl", "001"}});  // another correlative
    Filas("HFKZANODOMIC", 1, {{"correl", "002"}});
    ASSERT_TRUE(PreparaDeclaracion(almacenada()));
    EXPECT_FALSE(imp::ConOperFin1);
    EXPECT_TRUE(imp::ConOperFin2);
    EXPECT_FALSE(imp::ConReoEmp);
    EXPECT_TRUE(imp::ConExporta);
    EXPECT_FALSE(imp::ConNoDomic);

    base().ejecuta("DELETE FROM FKXUREOEMP");
    Filas("FKXUREOEMP", 1, {{"casilla", "278"}});
    ASSERT_TRUE(PreparaDeclaracion(almacenada()));
    EXPECT_TRUE(imp::ConReoEmp);

    // The flags are worked out again for the sent declaration. ConNoDomic comes from the row of
    // 002, the partner row of 001 does not count, and ConOperFin2, raised by the previous call
    // from the plain table, must fall.
    ASSERT_TRUE(PreparaDeclaracion(enviada("002")));
    EXPECT_TRUE(imp::DeclaracionEnviada);
    EXPECT_TRUE(imp::ConNoDomic);
    EXPECT_FALSE(imp::ConSocios);
    EXPECT_FALSE(imp::ConOperFin2);
}

// ------------------------------------------------------------------ sequence

// Every entry of the page table records its call.
QStringList& Grabadas() {
    // Lives as long as the program, so its contents outlast a test; GrabaTodas empties it before
    // each recording.
    static QStringList g;
    return g;
}
// Replaces the page functions with recorders that print nothing. A test can then compare the calls
// of ReporteDeclaracion as a plain list, and whatever reaches the report file comes from the
// sequence itself.
void GrabaTodas() {
    Grabadas().clear();
    Hojas& h = Paginas();
    auto hoja = [](const char* nombre) {
        // The name is captured by copy, as a pointer to a string literal. A reference to the
        // parameter would dangle, because the recorder runs long after `hoja` has returned.
        return [nombre](const esquema::ContextoDeclaracion&) { Grabadas() << nombre; };
    };
    h.HojaActivo = hoja("HojaActivo");
    h.HojaPatrimonio = hoja("HojaPatrimonio");
    h.HojaDeterminacion = hoja("HojaDeterminacion");
    h.HojaDatosGenerales = hoja("HojaDatosGenerales");
    h.HojaInfComplementaria = hoja("HojaInfComplementaria");
    h.ReporteAsistentesDet = hoja("ReporteAsistentesDet");
    h.ReporteAsistente = [](const esquema::ContextoDeclaracion&, const QString& c) {
        Grabadas() << "ReporteAsistente " + c;
    };
    h.AnexoCasilla = [](const esquema::ContextoDeclaracion&, int c) {
        Grabadas() << "AnexoCasilla " + QString::number(c);
    };
    h.AnexoDetVarios = [](const esquema::ContextoDeclaracion&, int c) {
        Grabadas() << "AnexoDetVarios " + QString::number(c);
    };
    h.AnexoHidrocarburos = hoja("AnexoHidrocarburos");
    h.AnexoMineria = hoja("AnexoMineria");
    h.AdicionesConcesion = hoja("AdicionesConcesion");
    h.DeduccionesConcesion = hoja("DeduccionesConcesion");
    h.DistribucionLegalConc = hoja("DistribucionLegalConc");
    h.OtrasAdiDedMinHid = hoja("OtrasAdiDedMinHid");
}

// The order in which the sequence calls the main pages. The lists with annexes are compared as
// this prefix followed by the annex pages.
const QStringList kPrincipales{"HojaActivo", "HojaPatrimonio", "HojaDeterminacion",
                               "HojaDatosGenerales", "HojaInfComplementaria"};

TEST_F(ImpresionDeclaracion, SecuenciaSinAnexosSoloLasPaginasPrincipales) {
    GrabaTodas();
    ASSERT_TRUE(imp::AbreReporte(suite().reportes() + "/sin.PRN"));
    imp::ConAnexos = false;
    EXPECT_TRUE(ReporteDeclaracion(almacenada()));
    ASSERT_TRUE(imp::CierraReporte());
    EXPECT_EQ(Grabadas(), kPrincipales);
    // With silent pages and no annexes the sequence adds nothing of its own: no page is started
    // and the file is empty.
    EXPECT_EQ(imp::PaginaReporte, 0);
    EXPECT_EQ(pruebas::LeeArchivo(suite().reportes() + "/sin.PRN"), QByteArray());
}

TEST_F(ImpresionDeclaracion, SecuenciaConAnexosEligePorCasilla870YContadores) {
    const QStringList pagos{"ReporteAsistente 126", "ReporteAsistente 128", "ReporteAsistente 131"};
    const QStringList plan2{"ReporteAsistente 380", "ReporteAsistente 381", "ReporteAsistente 382",
                            "ReporteAsistente 383"};
    struct Caso {
        QString c870;
        QStringList activos;
    };
    // Only the exact text "1" in box 870 selects reports 317 and 328. With a blank, a leading zero
    // or no value, the four reports 380 to 383 are called.
    const Caso casos[] = {
        {"1", {"ReporteAsistente 317", "ReporteAsistente 328"}},
        {" 1", plan2},
        {"01", plan2},
        {"", plan2},
    };
    imp::ConAnexos = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.c870.toStdString());
        GrabaTodas();
        imp::CasillasReporte[869] = c.c870;
        ASSERT_TRUE(imp::AbreReporte(suite().reportes() + "/con.PRN"));
        imp::gnHojaLinea = 1;
        EXPECT_TRUE(ReporteDeclaracion(almacenada()));
        ASSERT_TRUE(imp::CierraReporte());
        EXPECT_EQ(Grabadas(),
                  kPrincipales + QStringList{"ReporteAsistentesDet"} + c.activos + pagos);
        // The recorders write nothing, so the single page break and its vertical orientation come
        // from the sequence as it passes from the main pages to the annexes.
        EXPECT_EQ(imp::PaginaReporte, 1);
        EXPECT_EQ(pruebas::LeeArchivo(suite().reportes() + "/con.PRN"),
                  "pNuevaHoja\r\n<!Orientacion!>V<!/Orientacion!>\r\n");
    }

    // Detail rows choose the annexes: a box outside the chart's list gets none.
    Filas("FKXECASEF", 1, {{"casilla", "301"}});
    Filas("FKXECASEF", 1, {{"casilla", "404"}});
    Filas("FKZECREDITOS", 1, {{"casilla", "125"}});
    Filas("FKZECREDITOS", 1, {{"casilla", "129"}});
    Filas("FKYIMINERIA", 1);
    Filas("FKXOHIDROCAR", 1);
    Filas("FKXODISLEG", 1);
    Filas("FKXUOTRAS", 1);
    Filas("FKYIDEMINH", 1);
    Filas("FKYIADMINH", 1);
    GrabaTodas();
    imp::CasillasReporte[869] = "";
    ASSERT_TRUE(imp::AbreReporte(suite().reportes() + "/con.PRN"));
    EXPECT_TRUE(ReporteDeclaracion(almacenada()));
    imp::CierraReporte();
    // Skips the five main pages and the eight calls made whatever the detail rows:
    // ReporteAsistentesDet, the four reports chosen by an empty box 870 and the three of payments.
    EXPECT_EQ(Grabadas().mid(kPrincipales.size() + 8),
              (QStringList{"AnexoCasilla 404", "AnexoDetVarios 125", "AnexoDetVarios 129",
                           "AnexoHidrocarburos", "AnexoMineria", "AdicionesConcesion",
                           "DeduccionesConcesion", "DistribucionLegalConc", "OtrasAdiDedMinHid"}));
}

TEST_F(ImpresionDeclaracion, SecuenciaSeDetieneEnUnErrorConUnMensaje) {
    GrabaTodas();
    Paginas().AnexoMineria = [](const esquema::ContextoDeclaracion&) {
        Grabadas() << "AnexoMineria";
        throw datos::ErrorBase(3078, "No se encuentra la tabla 'FKYIMINERIA'.");
    };
    // The other two registers get rows as well, so that the sequence has annexes left to call
    // after the failing one. AnexoMineria being the last call recorded shows that it stopped
    // there.
    Filas("FKYIMINERIA", 1);
    Filas("FKYIADMINH", 1);
    Filas("FKXUOTRAS", 1);
    imp::ConAnexos = true;
    mensajes::estableceTituloPrograma("QVR");
    ASSERT_TRUE(imp::AbreReporte(suite().reportes() + "/err.PRN"));
    EXPECT_FALSE(ReporteDeclaracion(almacenada()));
    imp::CierraReporte();
    EXPECT_EQ(Grabadas().last(), "AnexoMineria");
    ASSERT_EQ(grabadora_->cajas().size(), 1u);
    EXPECT_EQ(grabadora_->cajas()[0].texto, "No se encuentra la tabla 'FKYIMINERIA'.");
    EXPECT_EQ(grabadora_->cajas()[0].estilo, mensajes::vbCritical);
    EXPECT_EQ(grabadora_->cajas()[0].titulo, "QVR");

    grabadora_->limpia();
    // The same stop on the very first page. Here the message carries the prefix "Error - ", which
    // the annex's error was shown without.
    Paginas().HojaActivo = [](const esquema::ContextoDeclaracion&) {
        throw datos::ErrorBase(482, "Sin impresora");
    };
    ASSERT_TRUE(imp::AbreReporte(suite().reportes() + "/err.PRN"));
    EXPECT_FALSE(ReporteDeclaracion(almacenada()));
    imp::CierraReporte();
    EXPECT_EQ(grabadora_->textos(), QStringList{"Error - Sin impresora"});
}

// ---------------------------------------------------------------------- job

class TrabajoReporte : public ImpresionDeclaracion {
protected:
    void SetUp() override {
        // Runs first because it restores the page table and empties DET; called later, it would
        // undo the setup below.
        ImpresionDeclaracion::SetUp();
        imp::ModoReporte = 2;
        // A null entry is a page the sequence skips, which leaves just the two pages defined here.
        Paginas().HojaDeterminacion = nullptr;
        Paginas().HojaDatosGenerales = nullptr;
        Paginas().HojaInfComplementaria = nullptr;
        // Two pages: each writes its own text; the second starts a page.
        Paginas().HojaActivo = [](const esquema::ContextoDeclaracion&) {
            // The text is built when the page runs, after the job has loaded the boxes, so it
            // shows the value stored for box 101.
            imp::ImprimePos(300, 500, "Activo " + imp::CasillasReporte[100], false, 10, 0);
        };
        Paginas().HojaPatrimonio = [](const esquema::ContextoDeclaracion&) {
            imp::ImprimePos(0, 0, "pNuevaHoja", false, 0, 1);
            // Pages are numbered from 0. The job takes the total from this number, so a page
            // function that starts a sheet has to move it on.
            imp::PaginaReporte = 1;
            imp::ImprimeCuadro(150, 600, 6000, 870, 1);
        };
        Casilla("DET", "101", "2500");
    }
    Programa programa(const QString& archivo) {
        return Programa{base(), false, "2018", "0KZO", suite().reportes(), archivo};
    }
    // Adds the SPOOL row and returns the file name that goes with it. It has to be called before
    // ImprimeReporte, which writes under that name and removes the row on failure.
    QString registra(const QString& cod = "RPJ096") {
        return spool::GrabaSpool(base(), cod, 6, kRuc, "USUARIO");
    }
    int filasSpool() { return base().escalar("SELECT count(*) FROM SPOOL").toInt(); }
};

TEST_F(TrabajoReporte, EscribeElArchivoCompleto) {
    const QString archivo = registra();
    // A stale total, which the job must replace with its own: the last page is number 1, so 2
    // pages.
    imp::TotalPaginas = 7;
    ASSERT_TRUE(ImprimeReporte(programa(archivo)));
    // The page count and the colour come at the end of the file, since the count is known only
    // once the pages have run.
    EXPECT_EQ(pruebas::LeeArchivo(suite().reportes() + "/" + archivo),
              "<!font!>Courier New<!/font!>\r\n"
              "pPos|300|500|Activo 2500|False|10|0|\r\n"
              "pNuevaHoja\r\n"
              "pCuadro|150|600|6000|870|1|\r\n"
              "<!nHojas!>2<!/nHojas!>\r\n"
              "<!Color!>&H00FFFFC0&<!/Color!>\r\n");
    EXPECT_EQ(imp::TotalPaginas, 2);
    EXPECT_EQ(imp::gnAnchoRep, 104);
    EXPECT_EQ(imp::gsMargenRep, "  ");
    EXPECT_EQ(filasSpool(), 1);
    // The listing holds the report alone, so no partial file is left beside it.
    EXPECT_EQ(QDir(suite().reportes()).entryList(QDir::Files), QStringList{archivo});
    EXPECT_TRUE(grabadora_->textos().isEmpty());
}

TEST_F(TrabajoReporte, UnaEnviadaLeeSuCorrelativo) {
    // DET holds 2500 for the same box. Finding 900 in the report shows that the job read the
    // history table for the correlative in CorrelReporte.
    Casilla("HDET", "101", "900", "004");
    imp::CorrelReporte = "004";
    const QString archivo = registra();
    Programa p = programa(archivo);
    p.ImprimirEnviadas = true;
    ASSERT_TRUE(ImprimeReporte(p));
    EXPECT_TRUE(pruebas::LeeArchivo(suite().reportes() + "/" + archivo).contains("|Activo 900|"));
}

TEST_F(TrabajoReporte, UnFalloNoDejaArchivoNiFilaDeSpool) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        std::function<void()> deshace;
        QString mensaje;  // "%1": the report file's path
        QString titulo;
    };
    // The failures strike at different stages. Errors while counting or loading are reported by
    // the job, with their number and the title "Impresión"; an error inside a page is reported by
    // the sequence, with its bare text and the program's title. Either way just one box appears.
    const Caso casos[] = {
        {"count", [] { base().ejecuta("ALTER TABLE FKXEMERMAS RENAME TO FKXEMERMAS_X"); },
         [] { base().ejecuta("ALTER TABLE FKXEMERMAS_X RENAME TO FKXEMERMAS"); },
         "Error Técnico : ( 3078) ", "Impresión"},
        {"pagina",
         [] {
             Paginas().HojaDeterminacion = [](const esquema::ContextoDeclaracion&) {
                 throw datos::ErrorBase(3075, "Error de sintaxis");
             };
         },
         [] { Paginas().HojaDeterminacion = nullptr; }, "Error de sintaxis", "QVR"},
        {"casillas", [] { base().ejecuta("ALTER TABLE DET RENAME TO DET_X"); },
         [] { base().ejecuta("ALTER TABLE DET_X RENAME TO DET"); }, "Error Técnico : ( 3078) ",
         "Impresión"},
    };
    mensajes::estableceTituloPrograma("QVR");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        grabadora_->limpia();
        c.prepara();
        const QString archivo = registra();
        imp::TotalPaginas = 5;
        EXPECT_FALSE(ImprimeReporte(programa(archivo)));
        // Undone before the assertions: a failing ASSERT leaves the test at once, and the renamed
        // table would then break the tests that follow.
        c.deshace();
        ASSERT_EQ(grabadora_->cajas().size(), 1u);
        EXPECT_TRUE(grabadora_->cajas()[0].texto.startsWith(c.mensaje))
            << grabadora_->cajas()[0].texto.toStdString();
        EXPECT_EQ(grabadora_->cajas()[0].titulo, c.titulo);
        EXPECT_FALSE(QFile::exists(suite().reportes() + "/" + archivo));
        EXPECT_EQ(filasSpool(), 0);
        // The total set to 5 beforehand must not survive a failed print, and the report must be
        // closed so that the next one can be opened.
        EXPECT_EQ(imp::TotalPaginas, 0);
        EXPECT_FALSE(imp::ReporteAbierto());
    }
}

TEST_F(TrabajoReporte, UnArchivoQueNoSePuedeEscribir) {
    const QString archivo = registra();
    Programa p = programa(archivo);
    // The folder does not exist, so the report cannot be opened. The message names the full path,
    // and the row registered beforehand is withdrawn.
    p.RutaReportes = suite().carpeta() + "NOEXISTE";
    EXPECT_FALSE(ImprimeReporte(p));
    EXPECT_EQ(grabadora_->textos(), QStringList{"No se pudo escribir el archivo del reporte " +
                                                p.RutaReportes + "/" + archivo + "."});
    EXPECT_EQ(grabadora_->cajas()[0].titulo, "Impresión");
    EXPECT_EQ(filasSpool(), 0);
}

// Every byte written, the sync fails: the report was not written, and
// neither it nor its partial file nor its row stays.
TEST_F(TrabajoReporte, UnaSincroniaQueFallaEsUnArchivoNoEscrito) {
    const QString archivo = registra();
    {
        // Makes the sync fail while it lives. The block ends before the checks, so that the
        // failure is confined to this one print.
        pruebas::SincroniaQueFalla sincronia;
        EXPECT_FALSE(ImprimeReporte(programa(archivo)));
        EXPECT_EQ(sincronia.veces, 1);
    }
    EXPECT_EQ(grabadora_->textos(), QStringList{"No se pudo escribir el archivo del reporte " +
                                                suite().reportes() + "/" + archivo + "."});
    EXPECT_TRUE(QDir(suite().reportes()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(filasSpool(), 0);
}

TEST(MensajeErrorTrabajo, PorNumero) {
    // These three numbers have fixed texts and ignore the description passed in.
    EXPECT_EQ(MensajeError(20545, "x"), "La Impresión ha sido Cancelada.");
    EXPECT_EQ(MensajeError(482, "x"), "No existe una impresora seleccionada.Verifique.");
    EXPECT_EQ(MensajeError(380, "x"), "No Existe Información a Imprimir.Verifique.");
    // Other errors show their number and description. The number keeps a place for its sign: a
    // blank before 53, the minus before -5.
    EXPECT_EQ(MensajeError(53, "No se encontró el archivo"),
              "Error Técnico : ( 53) No se encontró el archivo");
    EXPECT_EQ(MensajeError(-5, "d"), "Error Técnico : (-5) d");
}

}  // namespace
