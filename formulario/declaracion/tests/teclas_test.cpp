// The keys of the boxes, the detail launch through a recording dialog in the
// dispatcher, the help line and the vehicle boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <functional>

#include "comun/datos/datos.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/detalles/adiciones/frmanexo103.h"
#include "formulario/detalles/adiciones/frmanexo105.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"

using namespace declaracion;

namespace {

// A dialog that records what it was given and returns the total it is told.
class Registro : public controles::Ventana, public despachador::ConEntradas {
public:
    Registro() { new controles::CajaTexto(this, "TxtTotalImp"); }
    void RecibeEntradas(const despachador::Valores& v) override { ultimas = v; }
    bool Form_Load() override {
        if (fila) fila();
        return !fallaCarga;
    }
    static inline despachador::Valores ultimas;
    static inline bool fallaCarga = false;     // the dialog closes unseen
    static inline std::function<void()> fila;  // a row the dialog writes
};

struct Teclas : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    std::vector<controles::ContextoDialogo> abiertas;
    QString total = "1,234";
    QStringList registradas;

    Teclas() {
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            abiertas.push_back(v->Contexto);
            v->Contexto.Resultado = total;
            if (auto* c = v->findChild<controles::CajaTexto*>("TxtTotalImp")) c->setText(total);
            return int(QDialog::Accepted);
        });
        for (const char* c :
             {"frmAsisCasillasEF", "FrmAnexo103", "FrmAnexo108", "frmcostos", "FrmAnexo317A",
              "frmListDetDonaciones", "frmVehiculos", "frmVehIngresosNetos"}) {
            ventanas::Registra(c, [] { return new Registro; });
            registradas << c;
        }
    }
    ~Teclas() override {
        Registro::fallaCarga = false;
        Registro::fila = {};
        ventanas::EstableceMostrador({});
        for (const QString& c : registradas) ventanas::Registra(c, {});
    }
    int tecla(int n, int k) {
        form.txtValor_KeyPress(n, k);
        return k;
    }
};

TEST_F(Teclas, FiltrosPorCasilla) {
    auto* doc = form.Control<controles::ListaDesplegable>("cboTipDocRepLegal");
    doc->AddItem(QString("01  -  DNI").leftJustified(70) + "0");
    doc->AddItem(QString("04  -  CARNET").leftJustified(70) + "1");
    // a letter becomes the first of its plain letters (the box types the
    // rest); one without any is refused
    struct Caso {
        int caja;
        int entra, sale;
        int item = -1;  // document type of 226
    } casos[] = {
        {137, '1', '1'},      {137, '3', 0},      {137, 8, 8},        {225, 'a', 'A'},
        {225, '*', 0},        {225, 0xE1, 'A'},   {225, 0xF1, 'N'},   {225, ' ', ' '},
        {687, '/', '/'},      {300, '5', '5'},    {201, 0xD3, 'O'},   {216, 0xDC, 'U'},
        {222, 0xD1, 'N'},     {211, 0xFA, 'U'},   {687, 0xC9, 'E'},   {226, 0xE9, 'E', 0},
        {226, 0xE9, 0, 1},    {300, 'a', 0},      {300, 22, 0},       {300, ',', 0},
        {300, 13, 0},         {226, 'a', 'A', 0}, {226, 'a', 0, 1},   {226, '7', '7', 1},
        {113, 13, 0},         {211, 0x141, 'L'},  {211, 0x142, 'L'},  {201, 0xD8, 'O'},
        {216, 0xC6, 'A'},     {222, 0xDF, 'S'},   {225, 0x1E9E, 'S'}, {687, 0x110, 'D'},
        {226, 0x153, 'O', 0}, {227, 0xFF21, 'A'}, {211, 0xFF11, '1'}, {211, 0x3A9, 0},
        {300, 0x141, 0},
    };
    // a key alone, kept, refused or Enter, marks nothing: only what it
    // writes into a box does
    for (const Caso& c : casos) {
        if (c.item >= 0) doc->setListIndex(c.item);
        form.Modificado = false;
        EXPECT_EQ(tecla(c.caja, c.entra), c.sale) << c.caja << " " << c.entra;
        EXPECT_FALSE(form.Modificado) << c.caja << " " << c.entra;
    }
    EXPECT_TRUE(abiertas.empty());
    pon(300, "  12");
    tecla(300, '3');
    EXPECT_EQ(t(300), "12");
}

TEST_F(Teclas, LanzaElDetalleYEscribeSuTotal) {
    elige("OptPlan", 1);
    form.Contexto.ModoApertura = 1;
    EXPECT_EQ(tecla(301, 8), 0);
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(Registro::ultimas.texto("Casilla"), "301");
    EXPECT_EQ(Registro::ultimas.texto("DescripcionCasilla"), "Ingrese el Detalle de Clientes : ");
    EXPECT_EQ(t(301), "1,234");
    EXPECT_EQ(t(330), "1,234");

    // Only Enter opens 464; the result shows in parentheses.
    total = "500";
    EXPECT_EQ(tecla(464, '5'), '5');
    EXPECT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(tecla(464, 13), 0);
    EXPECT_EQ(t(464), "(500)");

    // The fixed-asset annexes learn their box.
    elige("OptPlan", 2);
    form.txtValor_DblClick(381);
    EXPECT_EQ(estado::CasillaActual, "381");
    form.txtValor_DblClick(300);
    EXPECT_EQ(abiertas.size(), 3u);

    // 108 hands over the amounts of 106, 107 (the loss of the 464 total)
    // and 108 (the earlier years' balance).
    fila("TMPFKZEDET", {{"casilla", "881"}, {"i_valor", "700"}});
    pon(106, "1,500");
    ASSERT_EQ(t(108), "(700)");
    tecla(108, '1');
    EXPECT_EQ(Registro::ultimas.valor("ImporteCasilla106").toDouble(), 1500);
    EXPECT_EQ(Registro::ultimas.valor("ImporteCasilla107").toDouble(), 500);
    EXPECT_EQ(abiertas.back().Resultado.toDouble(), 700);  // its starting total

    // 227: a digit opens it, Enter only while the declaration is not a sent one.
    const size_t antes = abiertas.size();
    form.Contexto.DesdeHistorico = true;
    tecla(227, 13);
    EXPECT_EQ(abiertas.size(), antes);
    tecla(227, '0');
    EXPECT_EQ(abiertas.size(), antes + 1);
    EXPECT_TRUE(abiertas.back().DesdeHistorico);
}

TEST_F(Teclas, PrecondicionesYDialogoNoDisponible) {
    pon(877, "3");
    tecla(877, 13);
    EXPECT_EQ(esc.textos(), QStringList{"Primero debe determinar sus ingresos netos anuales"});
    esc.limpia();
    tecla(876, 13);
    ASSERT_EQ(esc.textos().size(), 1);
    EXPECT_TRUE(esc.textos()[0].startsWith("Indique si está deduciendo gastos de vehículos"));
    EXPECT_TRUE(abiertas.empty());
    // A dialog not built yet says so; the box keeps its text, the key goes.
    const ventanas::Fabrica antes = ventanas::Registra("frmLstDetFuenteExt", {});
    esc.limpia();
    pon(123, "77");
    EXPECT_EQ(tecla(123, '4'), 0);
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(t(123), "77");
    ventanas::Registra("frmLstDetFuenteExt", antes);
}

// A window that returns what its box holds and wrote no row leaves the box
// as it was, unmarked: an empty box takes no "0"; a box shown in
// parentheses holds the total without its sign. A different total, or any
// row written, is written into the box and marks the declaration.
TEST_F(Teclas, UnaVentanaQueDevuelveLoQueHabiaNoEscribe) {
    ventanas::Registra("frmLstDetFuenteExt", [] { return new Registro; });
    registradas << "frmLstDetFuenteExt";
    elige("OptPlan", 1);
    form.Contexto.ModoApertura = 1;
    struct Caso {
        int caja;
        const char* antes;
        const char* devuelve;
        bool fila;
        const char* despues;  // nullptr: as before, unmarked
    } casos[] = {
        {108, "", "0", false, nullptr},
        {108, "", "", false, nullptr},
        {123, "", "0", false, nullptr},
        {301, "1,234", "1234", false, nullptr},
        {464, "(2,380,000)", "2380000", false, nullptr},
        {108, "", "0", true, "(0)"},
        {301, "1,234", "1234", true, "1,234"},
        {301, "1,234", "1235", false, "1,235"},
        {464, "(2,380,000)", "2380001", false, "(2,380,001)"},
        {123, "", "5", false, "5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 -> %3").arg(c.caja).arg(c.antes, c.devuelve).toStdString());
        pon(c.caja, c.antes);
        form.Modificado = false;
        total = c.devuelve;
        Registro::fila = c.fila ? std::function<void()>([this] {
            static int mes = 0;
            fila("TMPACTA", {{"per_pag", QString("2018%1").arg(++mes, 2, 10, QChar('0'))},
                             {"tipo_asist", "4"},
                             {"saluti", "0"}});
        })
                                : std::function<void()>();
        const int escritas = escrituras(c.caja);
        EXPECT_EQ(tecla(c.caja, 13), 0);
        ASSERT_FALSE(abiertas.empty());
        if (!c.despues) {
            EXPECT_EQ(t(c.caja), c.antes);
            EXPECT_EQ(escrituras(c.caja), escritas);
            EXPECT_FALSE(form.Modificado);
        } else {
            EXPECT_EQ(texto::Trim(t(c.caja)).remove(','), QString(c.despues).remove(','));
            EXPECT_TRUE(form.Modificado);
        }
        abiertas.clear();
    }
}

// A dialog whose load fails leaves its box as it was, whatever its row
// reads: the text, its format and the focus.
TEST_F(Teclas, UnaCargaFallidaDejaLaCasilla) {
    elige("OptPlan", 1);
    pon(876, "5");
    struct Caso {
        int caja;
        const char* texto;
    } casos[] = {
        {227, "1,234"},   // the total the dialog leaves
        {464, "(300)"},   // the same, shown in parentheses
        {301, "15,300"},  // the text of the dialog's box
        {877, "3"},       // always the empty text
    };
    Registro::fallaCarga = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        pon(c.caja, c.texto);
        EXPECT_EQ(tecla(c.caja, 13), 0);
        EXPECT_EQ(t(c.caja), c.texto);
    }
    EXPECT_TRUE(abiertas.empty());
    EXPECT_TRUE(esc.textos().isEmpty());
}

// Enter on 103 and 105 opens the real annexes; what they accept is written
// back into the box and stored as the annex's box rows.
TEST_F(Teclas, LosAnexosDe103Y105DevuelvenSuTotal) {
    prueba::PasaIdentificacion(form);
    ventanas::Registra("FrmAnexo103", [] { return new detalles::FrmAnexo103; });
    ventanas::Registra("FrmAnexo105", [] { return new detalles::FrmAnexo105; });
    registradas << "FrmAnexo105";
    ventanas::EstableceMostrador([this](controles::Ventana* v) {
        abiertas.push_back(v->Contexto);
        auto* anexo = dynamic_cast<detalles::DialogoAnexo*>(v);
        EXPECT_NE(anexo, nullptr);
        if (!anexo) return int(QDialog::Rejected);
        anexo->Linea(0)->setText(anexo->anexo().numero == "103" ? "1,500" : "400");
        EXPECT_TRUE(anexo->Acepta());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(tecla(103, 13), 0);
    EXPECT_EQ(tecla(105, '4'), 0);
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(texto::Val(t(103).remove(',')), 1500);
    EXPECT_EQ(texto::Val(t(105).remove(',')), 400);
    const QString det = suite.base()
                            .escalar(
                                "SELECT group_concat(casilla || '=' || i_valor) FROM "
                                "(SELECT * FROM DET ORDER BY casilla)")
                            .toString();
    EXPECT_EQ(det, "520=1500,547=400");
    EXPECT_TRUE(esc.textos().isEmpty()) << qPrintable(esc.textos().join("|"));
}

TEST_F(Teclas, LineaDeAyuda) {
    prueba::PasaIdentificacion(form);
    struct Caso {
        int caja;
        const char *uno, *dos;
    } casos[] = {
        {110, "c110 = c106 - c108", "(Si es negativo ‘0’)"},
        {138, "c138 = c504 - c127 - c128 - c129       (Si es positivo ‘0’)", ""},
        {485, "c485 = c470-c471-c472+c473+c475+c476+c477-c478-c480 + c481 - c483 ",
         "(Si es positivo ‘0’)"},
        {111,
         "c111=(c106 ó cas 107)+MIN(Cas 107,Cas 120))-Tot. saldo Pérd. al 31/12/2018 Si cas108 "
         ">= cas106",
         "c111 =  - (Total saldo de Pérdidas al 31/12/2018 - c108)                        Si "
         "cas108 < cas106"},
        {300, "Anotar los importes en soles sin considerar céntimos.", ""},
    };
    for (const Caso& c : casos) {
        form.txtValor_MouseMove(c.caja, 0, 0, 0, 0);
        EXPECT_EQ(form.TxtAyuda->Text(), QString::fromUtf8(c.uno)) << c.caja;
        EXPECT_EQ(form.TxtAyuda1->Text(), QString::fromUtf8(c.dos)) << c.caja;
    }
    form.txtValor_MouseMove(110, 0, 0, 0, 0);
    EXPECT_EQ(form.TxtAyuda->ForeColor(), 0x00C00000u);
    form.txtValor_MouseMove(610, 0, 0, 0, 0);
    EXPECT_EQ(form.TxtAyuda->Text(), "");
    EXPECT_EQ(form.TxtAyuda->ForeColor(), 0x00C00000u);
    estado::TasaImpuesto = "29.5";
    form.txtValor_MouseMove(113, 0, 0, 0, 0);
    EXPECT_EQ(form.TxtAyuda->Text(), "c113 = c110 * 29.5 %");
    form.EsDomiciliado = "0";
    form.txtValor_MouseMove(113, 0, 0, 0, 0);
    EXPECT_EQ(form.TxtAyuda->Text(), "");
    form.Exonerado = "1";
    form.txtValor_MouseMove(113, 0, 0, 0, 0);
    EXPECT_EQ(form.TxtAyuda->Text(), "c113 = 0");
    form.SSTab1->setTab(5);
    form.txtValor_MouseMove(300, 0, 0, 0, 0);
    EXPECT_EQ(form.TxtAyuda->Text(), "El registro de esta información es de caracter obligatorio");
    EXPECT_EQ(form.TxtAyuda1->Text(), "en los conceptos que le correspondan.");
    EXPECT_EQ(form.TxtAyuda->ForeColor(), 0x00000000u);
}

TEST_F(Teclas, Vehiculos) {
    auto vehiculo = [&](const char* placa, const char* deduce, const char* gasto, const char* dep,
                        const char* sustituido = "0", const char* gastoSus = "",
                        const char* depSus = "") {
        fila("TMPFKZEVEHIC", {{"des_placa", placa},
                              {"ind_ded_gasto", deduce},
                              {"mto_gasto", gasto},
                              {"mto_dep", dep},
                              {"ind_sustitucion", sustituido},
                              {"mto_gasto_sus", gastoSus},
                              {"mto_dep_sus", depSus}});
    };
    // Nothing deductible: 701 "0", 703 "0", 704 the other expenses.
    vehiculo("A1", "0", "900", "100", "1", "300", "50");
    pon(876, "5");
    form.CalculaCasVeh();
    EXPECT_EQ(t(701), "0");
    EXPECT_EQ(t(702), "");
    EXPECT_EQ(t(703), "0");
    EXPECT_EQ(t(704), "1,150");  // 900 + (300 - 50)

    // Three deductible, income of 10,000 UIT of 2017 (4,050): at most 2.
    vehiculo("B1", "1", "1000", "200");
    vehiculo("B2", "1", "1000", "200");
    vehiculo("B3", "1", "1000", "200");
    fila("TMPFKZEDET", {{"casilla", "710"}, {"i_valor", "3"}});
    fila("TMPFKZEDET", {{"casilla", "711"}, {"i_valor", "5"}});
    pon(876, "40,500,000");
    form.CalculaCasVeh();
    EXPECT_EQ(form.UITAnterior, "4050");
    EXPECT_EQ(t(701), "2");
    EXPECT_EQ(t(702), "66.67");
    EXPECT_EQ(t(877), "5");
    EXPECT_EQ(t(703), "1,600");  // 2,400 x 66.67 / 100 = 1,600.08
    EXPECT_EQ(t(704), "1,950");  // 900 + 250 + 2,400 - 1,600.08
    auto fila = [&](const char* casilla) {
        return suite.base()
            .escalar("SELECT i_valor FROM TMPFKZEDET WHERE casilla = ?", {casilla})
            .toString();
    };
    EXPECT_EQ(fila("702"), "66.67");
    EXPECT_EQ(fila("704"), "1950");
    // Four vehicles, one substituted: the count check asks for 5.
    EXPECT_TRUE(form.cntVehVal());
    suite.base().ejecuta("UPDATE TMPFKZEDET SET i_valor = '4' WHERE casilla = '711'");
    EXPECT_FALSE(form.cntVehVal());

    // No count of vehicles: 702 empty and its row gone.
    suite.base().ejecuta("DELETE FROM TMPFKZEDET WHERE casilla = '710'");
    form.CalculaCasVeh();
    EXPECT_EQ(t(702), "");
    EXPECT_EQ(fila("702"), "");
    // Thresholds: 3,200 UIT exactly is 1.
    pon(876, "12,960,000");
    EXPECT_EQ(form.CntMaxVeh(), 1);
    pon(876, "");
    EXPECT_EQ(form.CntMaxVeh(), 1);
    pon(876, "130,815,001");
    EXPECT_EQ(form.CntMaxVeh(), 5);
}

}  // namespace
