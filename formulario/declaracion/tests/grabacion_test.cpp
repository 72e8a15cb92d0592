// The save on a form that is never shown: the checks, the stored rows of
// every table it writes (header, boxes, assistant rows, the copier's
// registers), the way back into a reopened form, and a statement failing in
// the middle, which leaves every table as it was. Last, the section grids
// built as their pages are shown, and a save and validation that read the
// same whether the pages were shown or not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <ostream>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_tablas.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "pruebas/filas.h"
#include "pruebas/llenado.h"
#include "pruebas/suite_prueba.h"

using namespace controles;
using namespace declaracion;
using declaracion::prueba::Consistente;
using Fin = FrmKXI::FinGrabacion;

namespace {

const QString kRuc = QStringLiteral("20100000001");
const QString kConInconsistencias =
    "La infomación de la declaración fue grabada con inconsistencias. En estas condiciones no "
    "podrá ser enviada a VORKA.";
const QString kGrabada =
    QStringLiteral("Toda la información de la declaración fue grabada satisfactoriamente.");
const QString kNoGrabada = QStringLiteral(
    "La declaración no pudo ser grabada. La información grabada anteriormente no ha sido "
    "modificada.");
// Every stored table the save writes.
const char* const kTablas[] = {"CAB",         "DET",           "ACTA",        "FKZACOLCAB",
                               "FKZACOLDET",  "FKZAALQUILER",  "FKZAEXPORTA", "FKZEGASINV",
                               "FKZANODOMIC", "FKZARTAFTEEXT", "FKZIIDERTA",  "FKZEvehic",
                               "FKXESOCIOS",  "FKYAADICDEDUC"};

class Grabacion : public prueba::SuiteFormulario {
protected:
    static int cuenta(const QString& tabla, const QString& donde = "1=1") {
        return db().abre("SELECT count(*) FROM " + tabla + " WHERE " + donde).valor(0).toInt();
    }
    static QString valor(const QString& casilla) {
        return db().escalar("SELECT i_valor FROM DET WHERE casilla=?", {casilla}).toString();
    }
    // Every row of the tables, as text, in a fixed order.
    static std::map<QString, QStringList> foto() {
        std::map<QString, QStringList> f;
        for (const char* t : kTablas) {
            QStringList filas;
            for (const auto& r : db().abre("SELECT * FROM " + QString::fromLatin1(t))) {
                QStringList v;
                for (int i = 0; i < r.fila().cuenta(); ++i) v << r.texto(i);
                filas << v.join('|');
            }
            filas.sort();
            f[QString::fromLatin1(t)] = filas;
        }
        return f;
    }

    // A stored declaration opened from the list, its identification as the
    // identification loader leaves it.
    static void marca(FrmKXI& f, const char* nombre, int v) {
        f.Control<CasillaVerificacion>(QString::fromLatin1(nombre))->setValue(v);
    }
    static void texto(FrmKXI& f, const char* nombre, const QString& t) {
        f.Control<CajaTexto>(QString::fromLatin1(nombre))->setText(t);
    }
    // The answers every save needs: rectification state, ITF, plan.
    static void responde(FrmKXI& f, int rectifica, int renta = 0, int itf = 0) {
        elige(f, "OptRectifica", rectifica);
        if (rectifica == 1) {
            marca(f, "ChkRenta", renta);
            marca(f, "ChkITF", itf);
        }
        elige(f, "OptITF", 0);
        elige(f, "OptPlan", 1);
        Consistente(f);
    }

    utilitario::Utilitario util;
};

TEST_F(Grabacion, ChequeosEnOrdenSinEscribirNada) {
    struct Caso {
        const char* nombre;
        std::function<void(FrmKXI&)> prepara;
        QString mensaje;
        int pestana;
        int pestana4;  // -1: not shown
        const char* foco;
    };
    const std::vector<Caso> casos = {
        {"itf sin respuesta",
         [](FrmKXI& f) {
             responde(f, 0);
             f.Opciones("OptITF")->Ninguno();
         },
         "Debe indicar si tiene saldo por regularizar del ITF", 0, -1, ""},
        {"sin concepto", [](FrmKXI& f) { responde(f, 1, 0, 0); },
         "Ingrese el concepto que está rectificando", 0, -1, ""},
        {"sin respuesta a rectifica",
         [](FrmKXI& f) {
             responde(f, 0);
             f.Opciones("OptRectifica")->Ninguno();
         },
         "Indique si la presente declaración rectifica o sustituye a otra.", 0, -1, ""},
        {"ruc del contador",
         [](FrmKXI& f) {
             responde(f, 0);
             f.txtValor[208].setText("20100000002");
         },
         "El RUC del contador no es Válido.", 5, 0, "txtValor(208)"},
        {"dni de 7",
         [](FrmKXI& f) {
             responde(f, 0);
             auto* c = f.Control<ListaDesplegable>("cboTipDocRepLegal");
             for (int i = 0; i < c->ListCount(); ++i)
                 if (c->List(i).startsWith("01")) c->setListIndex(i);
             f.txtValor[226].setText("1234567");
         },
         "El DNI o LE debe ser de 8 dígitos.", 5, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto f = abre();
        c.prepara(*f);
        f->SSTab1->setTab(2);
        f->SSTab4->setTab(1);
        arnes::Muestra(f.get());
        esc.limpia();
        EXPECT_EQ(f->CmdGrabar_Click(), Fin::Detenida);
        arnes::Procesa();
        if (*c.foco) {
            QWidget* foco = QApplication::focusWidget();
            EXPECT_EQ(foco ? foco->objectName() : QString(), QString::fromLatin1(c.foco));
        }
        ASSERT_EQ(esc.textos(), QStringList{c.mensaje});
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        EXPECT_EQ(f->SSTab1->Tab(), c.pestana);
        EXPECT_EQ(f->SSTab4->Tab(), c.pestana4 < 0 ? 1 : c.pestana4);
        for (const char* t : kTablas) EXPECT_EQ(cuenta(t), 0) << t;
    }
    // an accountant's number left empty passes
    auto f = abre();
    responde(*f, 0);
    f->txtValor[208].setText("   ");
    EXPECT_EQ(f->CmdGrabar_Click(), Fin::Completa);
}

TEST_F(Grabacion, DeclaracionNuevaChequeaContribuyenteItfPlanYExistencia) {
    auto f = std::make_unique<FrmKXI>();
    ASSERT_TRUE(f->Carga());
    elige(*f, "OptRectifica", 0);
    f->Opciones("OptPlan")->Ninguno();
    f->Opciones("OptITF")->Ninguno();
    auto* ruc = f->Control<ListaDesplegable>("CmbRuc");
    const QString kMensajes[] = {
        "Debe seleccionar un Contribuyente.",
        "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar "
        "dinero en efectivo o Medios de Pago.",
        "Seleccione el Plan Contable utilizado.",
        "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
        "elija otro contribuyente."};
    const std::function<void()> pasos[] = {[&] {
                                               ruc->AddItem(kRuc + " EMPRESA SAC");
                                               ruc->setCurrentIndex(ruc->count() - 1);
                                           },
                                           [&] { elige(*f, "OptITF", 1); },
                                           [&] {
                                               elige(*f, "OptPlan", 2);
                                               f->NuevaDeclaracion = "N";
                                           },
                                           [&] { f->NuevaDeclaracion = "S"; }};
    for (int i = 0; i < 4; ++i) {
        esc.limpia();
        prueba::PaginaSinClick(f->SSTab1, 3);
        EXPECT_EQ(f->CmdGrabar_Click(), Fin::Detenida) << i;
        EXPECT_EQ(esc.textos(), QStringList{kMensajes[i]});
        EXPECT_EQ(f->SSTab1->Tab(), 0);
        EXPECT_EQ(cuenta("CAB"), 0);
        pasos[i]();
    }
    esc.limpia();
    Consistente(*f);
    ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
    EXPECT_EQ(esc.textos().last(), kGrabada);
    EXPECT_EQ(cuenta("CAB", "doc_id_d='" + kRuc + "'"), 1);
    EXPECT_EQ(valor("878"), "1");
    EXPECT_EQ(valor("870"), "2");
}

TEST_F(Grabacion, CabeceraYFilasDeCasillas) {
    auto f = abre();
    responde(*f, 0);
    f->txtValor[100].setText("1,500");
    f->txtValor[207].setText(" 12 ");
    f->txtValor[476].setText("");
    texto(*f, "txtmail", "contacto@empresa.com.pe");  // 23 characters
    texto(*f, "txtcorreo(0)", QString(80, 'a'));
    texto(*f, "txtTelCon(0)", "014445555");
    f->Control<FechaMascara>("mkeFechaReorganiza")->setText("05/03/2018");
    estado::DetalleCasillas464.Pon(476, 674, "99");
    fila("DET", {{"casilla", "250"}, {"i_valor", "VIEJO"}});
    fila("DET", {{"casilla", "600"}, {"i_valor", "7"}});  // kept range
    fila("DET", {{"casilla", "582"}, {"i_valor", "x"}});  // gone
    ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
    // the 80-character contact text is no e-mail: stored, as inconsistent
    EXPECT_EQ(esc.textos().last(), kConInconsistencias);
    EXPECT_EQ(estado::MensajeValidacion,
              "Información complementaria - Información General : Información de correo "
              "incorrecta, corregir ");
    EXPECT_EQ(estado::EstadoGrabacion, 1);
    EXPECT_FALSE(f->Modificado);

    auto cab = db().abre("SELECT * FROM CAB");
    ASSERT_EQ(cab.cuenta(), 1);
    EXPECT_EQ(cab.texto("doc_id_d"), kRuc);
    EXPECT_EQ(cab.texto("rectifica"), "0");
    EXPECT_EQ(cab.valor("estado").toInt(), 9);
    EXPECT_EQ(cab.texto("fec_pro"), texto::FechaAIso(texto::Hoy()));
    EXPECT_EQ(cab.texto("Efectivo"), "0");  // cash: boxes 180 and 181
    EXPECT_EQ(cab.texto("bcolibrad"), " ");
    EXPECT_EQ(cab.texto("cnumero"), datos::CalculaControl(cab, 5));

    const std::map<QString, QString> esperados = {
        {"100", "1500"},     {"207", " 12 "},     {"002", kRuc},         {"805", "0"},
        {"871", "0"},        {"005", "0"},        {"007", "2018"},       {"580", "contacto@empres"},
        {"581", "a.com.pe"}, {"600", "7"},        {"250", "014445555"},  {"252", QString(15, 'a')},
        {"257", "aaaaa"},    {"239", "20180305"}, {"476", "0"},          {"721", "1.0"},
        {"878", "0"},        {"870", "1"},        {"801", "EMPRESA SAC"}};
    for (const auto& [c, v] : esperados) EXPECT_EQ(valor(c), v) << c.toStdString();
    for (const char* c : {"582", "258", "674", "251", "015"})
        EXPECT_EQ(cuenta("DET", QString("casilla='%1'").arg(c)), 0) << c;
    auto det = db().abre("SELECT * FROM DET");
    for (; !det.eof(); det.siguiente()) {
        if (det.texto("casilla") == "600") continue;  // the fixture's own row
        EXPECT_EQ(det.texto("cnumero"), datos::CalculaControl(det, 6))
            << det.texto("casilla").toStdString();
    }
}

// The save's trial-balance reconciliation runs only while the balance tab is
// open, that is for a "Si" to the trial-balance question.
TEST_F(Grabacion, ConciliacionDelBalanceSoloConLaPestanaAbierta) {
    for (int respuesta : {1, 0}) {
        SCOPED_TRACE(respuesta);
        auto f = abre();
        responde(*f, 0);
        elige(*f, "OptActEco", respuesta);
        f->txtValor[414].setText("100");
        esc.limpia();
        ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        const QStringList avisos = esc.textos().filter("Sr. Contribuyente");
        EXPECT_EQ(f->SSTab3->TabEnabled(3), respuesta == 1);
        EXPECT_EQ(avisos.size(), respuesta == 1 ? 1 : 0) << esc.textos().join("\n").toStdString();
        if (respuesta == 1) {
            EXPECT_TRUE(avisos[0].contains("414")) << avisos[0].toStdString();
        }
    }
}

TEST_F(Grabacion, FilasDelAsistenteYRegistrosDelCopiador) {
    auto f = abre();
    responde(*f, 0);
    fila("TMPACTA", {{"per_pag", "201801"}, {"tipo_asist", "4"}, {"pago_iean_r", "10.4"}});
    fila("TMPACTA", {{"per_pag", "201802"}, {"tipo_asist", "4"}, {"pago_iean_r", "10.4"}});
    fila("TMPACTA", {{"per_pag", "201904"}, {"tipo_asist", "7"}, {"saluti", "5"}});
    fila("TMPACTA", {{"per_pag", "202001"}, {"tipo_asist", "7"}, {"factor", 3.5}});
    fila("ACTA", {{"per_pag", "201712"}, {"tipo_asist", "4"}});
    fila("TMPFKZAALQUILER", {});
    fila("FKZAALQUILER", {{"doc_id_d", "20999999999"}});
    ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
    auto acta = db().abre("SELECT * FROM ACTA ORDER BY per_pag");
    ASSERT_EQ(acta.cuenta(), 4);
    const double factores[] = {1, 1, 0, 3.5};
    for (double fa : factores) {
        EXPECT_EQ(acta.valor("factor").toDouble(), fa);
        EXPECT_EQ(acta.texto("cnumero"), datos::CalculaControl(acta, 6));
        acta.siguiente();
    }
    EXPECT_EQ(valor("284"), "20");
    EXPECT_EQ(cuenta("FKZAALQUILER"), 2);
    EXPECT_EQ(cuenta("FKZAALQUILER", "doc_id_d='" + kRuc + "'"), 1);
    // only the financial-transactions tax: the registers lose the declaration's rows
    f->SSTab1->setTab(0);
    responde(*f, 1, 0, 1);
    ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
    EXPECT_EQ(cuenta("ACTA"), 0);
    EXPECT_EQ(cuenta("FKZAALQUILER"), 1);
    EXPECT_EQ(cuenta("DET", "casilla='284'"), 0);
    EXPECT_EQ(valor("871"), "01");
    EXPECT_EQ(cuenta("CAB"), 1);
}

TEST_F(Grabacion, FilasDeCasillaPorVarianteDeRectificacion) {
    struct Caso {
        int rectifica, renta, itf;
        bool renta100, itf155;  // rows left for box 100 and box 155
        const char* c871;
        bool respuesta802;  // an answer written under the income-tax guard
    };
    const Caso casos[] = {{0, 0, 0, true, true, "0", true},
                          {1, 1, 1, true, true, "11", true},
                          {1, 0, 1, false, true, "01", false},
                          {1, 1, 0, true, false, "10", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.c871);
        SetUp();
        fila("DET", {{"casilla", "100"}, {"i_valor", "1"}});
        fila("DET", {{"casilla", "600"}, {"i_valor", "1"}});  // kept, not an ITF box
        auto f = abre();
        responde(*f, c.rectifica, c.renta, c.itf);
        elige(*f, "OptBeneficiosTrib", 0);
        f->txtValor[100].setText("700");
        f->txtValor[155].setText("40");
        ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        EXPECT_EQ(cuenta("DET", "casilla='100'"), c.renta100 ? 1 : 0);
        EXPECT_EQ(cuenta("DET", "casilla='155'"), c.itf155 ? 1 : 0);
        EXPECT_EQ(cuenta("DET", "casilla='600'"), c.renta100 ? 1 : 0);
        EXPECT_EQ(cuenta("DET", "casilla='802'"), c.respuesta802 ? 1 : 0);
        EXPECT_EQ(valor("871"), c.c871);
        EXPECT_EQ(valor("005"), c.rectifica == 1 ? "1" : "0");
        // the income tax alone empties the ITF boxes on the form
        EXPECT_EQ(f->txtValor[155].Text().isEmpty(), !c.itf155);
    }
}

TEST_F(Grabacion, IdaYVueltaParaLosTresEstados) {
    struct Estado {
        int rectifica, renta, itf;
    };
    for (const Estado e : {Estado{0, 0, 0}, Estado{1, 1, 1}, Estado{1, 0, 1}}) {
        SCOPED_TRACE(e.rectifica * 100 + e.renta * 10 + e.itf);
        SetUp();
        {
            auto f = abre();
            responde(*f, e.rectifica, e.renta, e.itf);
            // the ITF tick closes the income tax and puts 180 at "0"; on
            // opening that tick comes before the finish's debt, which leaves 180
            // empty: start from what the opening gives
            if (e.rectifica == 1 && e.renta == 0) f->txtValor[180].setText(QString());
            // as the zero defaults leave it: the reopened form computes from it
            f->txtValor[461].setText("0");
            f->txtValor[155].setText("40");
            texto(*f, "txtcorreo(1)", "cuenta@estudio.pe");
            texto(*f, "txtTelCon(1)", "999888777");
            texto(*f, "TxtOfReg", "LIMA");
            estado::DetalleCasillas464.Pon(464, 676, "11");
            f->txtValor[464].setText("(5)");
            // an assistant row without amounts: box 128, which the engine
            // computes from them on opening, stays 0
            fila("TMPACTA", {{"per_pag", "201803"}, {"tipo_asist", "4"}});
            f->txtValor[128].setText("0");
            fila("TMPFKZEGASINV", {});
            // the opening answers an unanswered carry-forward with A when box
            // 107 holds a loss: save what the opening would show
            f->verificaarrastre();
            ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        }
        const auto primera = foto();
        estado::DetalleCasillas464.Vacia();
        auto f = abre();
        ASSERT_TRUE(f->CargaDeclaracion());
        // what the identification loader and the opening's e-mail step
        // apply of the kept texts, the box loader running inside the opening
        texto(*f, "txtcorreo(1)", f->CorreoCasillas[258] + f->CorreoCasillas[259]);
        if (f->ValoresIdentificacion[878] == "0") elige(*f, "OptITF", 0);
        if (f->ValoresIdentificacion[870] == "1") elige(*f, "OptPlan", 1);
        Consistente(*f);  // the answers not stored yet, as before the first save
        EXPECT_EQ(f->Opciones("OptRectifica")->Seleccionado(), e.rectifica);
        if (e.rectifica == 0 || e.renta == 1) {
            EXPECT_EQ(f->txtValor[464].Text(), "(5)");
            EXPECT_EQ(f->Control<CajaTexto>("TxtOfReg")->Text(), "LIMA");
            EXPECT_EQ(estado::DetalleCasillas464(464, 676), "11");
        }
        EXPECT_EQ(f->CorreoCasillas[258], "cuenta@estudio.");
        EXPECT_EQ(f->CorreoCasillas[259], "pe");
        EXPECT_EQ(f->Control<CajaTexto>("txtTelCon(1)")->Text(), "999888777");
        esc.limpia();
        ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        const auto segunda = foto();
        for (const char* t : kTablas) {
            QStringList solo1, solo2;
            for (const QString& r : primera.at(t))
                if (!segunda.at(t).contains(r)) solo1 << r;
            for (const QString& r : segunda.at(t))
                if (!primera.at(t).contains(r)) solo2 << r;
            EXPECT_EQ(solo1.join("\n"), "") << t;
            EXPECT_EQ(solo2.join("\n"), "") << t;
        }
    }
}

// Reopened through the opening alone (identification loader, box loader,
// e-mail step), with nothing applied by hand: the form shows what was saved
// and saving it again unedited leaves every stored row as it was.
TEST_F(Grabacion, IdaYVueltaPorLaApertura) {
    struct Estado {
        int rectifica, renta, itf;
    };
    for (const Estado e : {Estado{0, 0, 0}, Estado{1, 1, 1}, Estado{1, 0, 1}}) {
        SCOPED_TRACE(e.rectifica * 100 + e.renta * 10 + e.itf);
        SetUp();
        const bool renta = e.rectifica == 0 || e.renta == 1;
        {
            auto f = abre();
            responde(*f, e.rectifica, e.renta, e.itf);
            // the ITF tick puts 180 at "0", the opening's finish empties it
            if (!renta) f->txtValor[180].setText(QString());
            f->txtValor[461].setText("0");
            texto(*f, "txtcorreo(1)", "cuenta@estudio.pe");
            texto(*f, "txtTelCon(1)", "999888777");
            // kept as typed, its leading 0 too
            texto(*f, "txtTelefono", "014445566");
            // the registry data belongs to the open Amazon region (a law "No"
            // empties it on reopening)
            elige(*f, "OptUbicAmazonia", 1);
            texto(*f, "TxtOfReg", "LIMA");
            if (renta) f->txtValor[464].setText("(5)");
            f->verificaarrastre();
            ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        }
        const auto primera = foto();
        auto f = abre();
        EXPECT_EQ(f->Opciones("OptRectifica")->Seleccionado(), e.rectifica);
        if (e.rectifica == 1) {
            EXPECT_EQ(f->Control<CasillaVerificacion>("ChkRenta")->Value(), e.renta);
            EXPECT_EQ(f->Control<CasillaVerificacion>("ChkITF")->Value(), e.itf);
        }
        EXPECT_EQ(f->Opciones("OptITF")->Seleccionado(), 0);
        EXPECT_EQ(f->Opciones("OptPlan")->Seleccionado(), 1);
        EXPECT_EQ(f->Control<CajaTexto>("txtcorreo(1)")->Text(), "cuenta@estudio.pe");
        EXPECT_EQ(f->Control<CajaTexto>("txtTelCon(1)")->Text(), "999888777");
        EXPECT_EQ(f->Control<CajaTexto>("txtTelefono")->Text(), "014445566");
        if (renta) {
            EXPECT_EQ(f->txtValor[464].Text(), "(5)");
        }
        Consistente(*f);
        esc.limpia();
        ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        const auto segunda = foto();
        for (const char* t : kTablas) {
            QStringList solo1, solo2;
            for (const QString& r : primera.at(t))
                if (!segunda.at(t).contains(r)) solo1 << r;
            for (const QString& r : segunda.at(t))
                if (!primera.at(t).contains(r)) solo2 << r;
            EXPECT_EQ(solo1.join("\n"), "") << t;
            EXPECT_EQ(solo2.join("\n"), "") << t;
        }
    }
}

TEST_F(Grabacion, UnaSentenciaQueFallaNoCambiaNada) {
    fila("CAB", {{"estado", 0}, {"rectifica", "0"}});
    fila("DET", {{"casilla", "100"}, {"i_valor", "1"}});
    fila("ACTA", {{"per_pag", "201801"}, {"tipo_asist", "4"}});
    fila("FKZAALQUILER", {});
    const auto antes = foto();
    auto f = abre();
    responde(*f, 0);
    f->txtValor[100].setText("900");
    fila("TMPACTA", {{"per_pag", "201803"}, {"tipo_asist", "4"}});
    db().ejecuta(
        "CREATE TRIGGER falla BEFORE INSERT ON ACTA BEGIN "
        "SELECT RAISE(ABORT, 'sin espacio'); END");
    f->Modificado = true;
    estado::EstadoGrabacion = 0;
    esc.limpia();
    const Fin fin = f->CmdGrabar_Click();
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_EQ(fin, Fin::Fallida);
    EXPECT_EQ(foto(), antes);
    ASSERT_EQ(esc.textos().size(), 2);
    EXPECT_TRUE(esc.textos()[0].contains("sin espacio"));
    EXPECT_EQ(esc.textos()[1], kNoGrabada);
    EXPECT_EQ(esc.cajas()[1].estilo, mensajes::vbCritical);
    EXPECT_TRUE(f->Modificado);
    EXPECT_EQ(estado::EstadoGrabacion, 0);
    EXPECT_FALSE(PunteroEnEspera());
}

TEST_F(Grabacion, ValoresGuardadosVuelvenAlFormulario) {
    auto f = abre();
    struct Caso {
        const char* casilla;
        const char* guardado;
        int caja;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"464", "-2500", 464, "(2,500)"}, {"464", "2500", 464, "(2,500)"},
        {"330", "-2500", 330, "(2,500)"}, {"330", "2500", 330, "2,500"},
        {"100", "-2500", 100, "-2,500"},  {"146", "-700", 146, "700"},
        {"610", "0.0070", 610, "0.0070"}, {"702", "12.5", 702, "12.50"},
        {"207", "  x", 207, "  x"},
    };
    for (const Caso& c : casos) {
        f->FormateaCasillas(c.casilla, c.guardado);
        EXPECT_EQ(f->txtValor[c.caja].Text(), c.mostrado) << c.casilla << " " << c.guardado;
    }
    // the first plan's balance boxes come back too; the annex's sub-boxes
    // of 317 are no boxes of the form
    f->txtValor[301].setText("5");
    f->FormateaCasillas("301", "1077");
    EXPECT_EQ(f->txtValor[301].Text(), "1,077");
    f->FormateaCasillas("318", "77");
    f->FormateaCasillas("871", "10");
    EXPECT_EQ(f->Opciones("OptRectifica")->Seleccionado(), 1);
    EXPECT_EQ(f->Control<CasillaVerificacion>("ChkRenta")->Value(), 1);
    EXPECT_EQ(f->Control<CasillaVerificacion>("ChkITF")->Value(), 0);
    f->FormateaCasillas("239", "20180315");
    EXPECT_EQ(f->Control<FechaMascara>("mkeFechaReorganiza")->Text(), "15/03/2018");
    f->FormateaCasillas("806", "12");
    EXPECT_EQ(f->Control<CajaTexto>("TxtNumOrdenE(1)")->Text(), "");
    f->FormateaCasillas("113", "1500");
    EXPECT_EQ(f->ValoresIdentificacion[113], "1500");
    f->FormateaCasillas("781", "1");
    EXPECT_EQ(estado::SistemaArrastre108, "1");
    f->FormateaCasillas("812", "150101");
    EXPECT_EQ(estado::UbigeoCodigoZona, "150101");
    // no box rows: false, the header's payment data still read
    db().ejecuta("DELETE FROM DET");
    EXPECT_FALSE(f->CargaDeclaracion());
}

}  // namespace

// A section grid is built when its page is first shown, in its place, and
// keeps its design state; until then only a placeholder stands there.
TEST_F(Grabacion, UnaGrillaSeConstruyeAlMostrarseSuPagina) {
    auto f = abre();
    FrmKXI& form = *f;
    arnes::Muestra(&form);
    ASSERT_TRUE(form.isVisible());
    for (const GrillaDiseno& g : GrillasFrmKXI())
        EXPECT_FALSE(form.GrillaConstruida(QString::fromLatin1(g.grilla))) << g.grilla;
    EXPECT_EQ(form.findChild<GrillaDatos*>("grdAlquileres"), nullptr);
    QWidget* lugar = form.findChild<QWidget*>("lugar:grdAlquileres");
    ASSERT_NE(lugar, nullptr);
    QWidget* dentro = lugar->parentWidget();
    const int indice = dentro->layout()->indexOf(lugar);
    {
        const QSignalBlocker sin1(form.SSTab1), sin4(form.SSTab4);
        form.SSTab1->setTab(5);
        form.SSTab4->setTab(6);
    }
    arnes::Procesa();
    auto* g = form.findChild<GrillaDatos*>("grdAlquileres");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(form.GrillaConstruida("grdAlquileres"));
    EXPECT_EQ(form.Control<GrillaDatos>("grdAlquileres"), g);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->parentWidget(), dentro);
    EXPECT_EQ(dentro->layout()->indexOf(g), indice);
    EXPECT_EQ(g->Columnas(), 23);
    EXPECT_EQ(form.findChild<QWidget*>("lugar:grdAlquileres"), nullptr);
    EXPECT_FALSE(form.GrillaConstruida("grdVehiculos"));
    // hidden by design, hidden when built
    EXPECT_TRUE(form.Control<GrillaDatos>("grdDistribucion")->isHidden());
}

namespace {

// The text boxes the form names that take the focus, in focus order (grids'
// editors left out).
QStringList CadenaDeFoco(FrmKXI& f) {
    QStringList r;
    for (QWidget* w = f.nextInFocusChain(); w != &f; w = w->nextInFocusChain())
        if (qobject_cast<CajaTexto*>(w) && w->focusPolicy() != Qt::NoFocus &&
            f.ControlSiHay(w->objectName()) == w)
            r << w->objectName();
    return r;
}

}  // namespace

// A box's widget and labels are built when its page opens, before the page
// shows, with the text and aspect the model holds; one asked for by name is
// built with its frame's others though its page stays closed.
TEST_F(Grabacion, UnaCasillaSeConstruyeAlAbrirSuPaginaConLoQueGuardaElModelo) {
    auto f = abre();
    FrmKXI& form = *f;
    prueba::PasaIdentificacion(form);
    arnes::Muestra(&form);
    ASSERT_TRUE(form.isVisible());
    form.txtValor[100].setText("1,500");
    form.txtValor[107].setEnabled(false);
    EXPECT_FALSE(form.CajaConstruida(100));
    bool construidaYOculta = false;
    QObject::connect(form.SSTab1, &Pestanas::Abriendo, [&] {
        CajaTexto* c = form.cajasValor.hecho(100);
        construidaYOculta = c && !c->isVisible();
    });
    form.SSTab1->setTab(2);
    arnes::Procesa();
    ASSERT_EQ(form.SSTab1->Tab(), 2);
    EXPECT_TRUE(construidaYOculta);
    CajaTexto* c = form.cajasValor.hecho(100);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->Text(), form.txtValor[100].Text());
    EXPECT_EQ(c->Enabled(), form.txtValor[100].Enabled());
    EXPECT_FALSE(form.cajasValor.hecho(107)->Enabled());
    EXPECT_TRUE(form.findChild<Etiqueta*>("lblNumCasilla(100)")->isVisible());
    bool desliza = false;
    for (QWidget* w = c; w && !desliza; w = w->parentWidget())
        desliza = qobject_cast<QScrollArea*>(w) != nullptr;
    EXPECT_TRUE(desliza);
    // typed into, it writes the model
    form.SSTab1->setTab(4);
    arnes::Procesa();
    CajaTexto* e = form.cajasValor.hecho(144);
    ASSERT_TRUE(e);
    arnes::Enfoca(e);
    arnes::Escribe(e, "7");
    EXPECT_EQ(form.txtValor[144].Text(), "7");
    // a closed page's boxes wait until asked for
    EXPECT_FALSE(form.CajaConstruida(359));
    auto* d = form.Control<CajaTexto>(QStringLiteral("txtValor(359)"));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(form.CajaConstruida(360));
    EXPECT_EQ(form.ControlSiHay(QStringLiteral("txtValor(1)")), nullptr);  // the model's only
}

// Whatever order the pages open in, the boxes stand in the focus chain as
// building them all with the form put them: each among the controls the
// user reads beside it (the accountant's boxes after his telephones, the
// representative's after his names).
TEST_F(Grabacion, LasCasillasSeTabulanComoSiSeHubieranConstruidoConElFormulario) {
    auto f = abre();
    FrmKXI& form = *f;
    arnes::Muestra(&form);
    const std::pair<Pestanas*, int> aperturas[] = {
        {form.SSTab1, 4}, {form.SSTab1, 1}, {form.SSTab3, 2}, {form.SSTab3, 1},
        {form.SSTab1, 5}, {form.SSTab4, 4}, {form.SSTab1, 2}};
    for (const auto& [tira, pagina] : aperturas) {
        prueba::PaginaSinClick(tira, pagina);
        arnes::Procesa();
    }
    for (const FilaCasilla& c : TablaCasillas()) form.cajasValor.elemento(c.numero);
    FrmKXI enOrden;
    for (const FilaCasilla& c : TablaCasillas()) enOrden.cajasValor.elemento(c.numero);
    const QStringList cadena = CadenaDeFoco(form);
    EXPECT_EQ(cadena, CadenaDeFoco(enOrden));
    QStringList cajas;
    for (const FilaCasilla& c : TablaCasillas())
        if (*c.tira) cajas << NombreElemento("txtValor", c.numero);
    for (const QString& c : cajas) EXPECT_TRUE(cadena.contains(c)) << c.toStdString();
    for (const auto& [antes, caja] :
         {std::pair{"txtTelCon(1)", "txtValor(207)"}, std::pair{"txtNombreRL", "txtValor(225)"}}) {
        const qsizetype i = cadena.indexOf(QString::fromLatin1(antes));
        ASSERT_GE(i, 0) << antes;
        EXPECT_EQ(cadena.value(i + 1), QString::fromLatin1(caja)) << antes;
    }
}

// A grid's PARAM lists are read when it is built: one that cannot be read
// then is told, and the grid stands with its columns, without those texts.
TEST_F(Grabacion, UnaListaQueNoSePuedeLeerAlConstruirLaGrillaSeAvisa) {
    auto f = abre();
    ASSERT_FALSE(f->GrillaConstruida("grdPricipalesSocios"));
    db().ejecuta("ALTER TABLE PARAM RENAME TO PARAM_APARTE");
    esc.limpia();
    auto* g = f->Control<GrillaDatos>("grdPricipalesSocios");
    db().ejecuta("ALTER TABLE PARAM_APARTE RENAME TO PARAM");
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->Columnas(), 0);
    EXPECT_EQ(g->Columna(QStringLiteral("tipo_doc_socio"))->CuentaValores(), 0);
    EXPECT_FALSE(esc.textos().isEmpty());
    // read as the grid is built
    auto otra = abre();
    auto* h = otra->Control<GrillaDatos>("grdPricipalesSocios");
    EXPECT_GT(h->Columna(QStringLiteral("tipo_doc_socio"))->CuentaValores(), 0);
}

// A section grid is built when its page is first shown: a declaration
// validated and saved without showing any page reads and stores what one
// whose every page was shown does, its launchers read their sections again
// alike, and its printout is the same.
TEST_F(Grabacion, SinMostrarLasPaginasValidaYGrabaComoMostrandolas) {
    struct Corrida {
        bool valida;
        QString mensaje;
        Fin fin;
        QStringList avisos;
        std::map<QString, QStringList> filas;
        std::map<QString, QStringList> grillas;  // after each launcher's refresh
        QByteArray impreso;
    };
    auto construidas = [](const FrmKXI& f) {
        int n = 0;
        for (const GrillaDiseno& g : GrillasFrmKXI())
            n += f.GrillaConstruida(QString::fromLatin1(g.grilla));
        return n;
    };
    const int grillas = int(GrillasFrmKXI().size());
    // Shown: every page shown after the load. Antes: besides, every grid
    // built before the load, so the load meets built grids only.
    enum Modo { Oculta, Mostrada, Antes };
    auto corre = [&](Modo modo) {
        const bool muestra = modo != Oculta;
        SetUp();
        // rows in the registers behind section grids
        const datos::Fila dueno = esquema::ClaveDeclaracion{kRuc, "2018", "0KZO", ""}.fila();
        for (const char* t : {"FKZAALQUILER", "FKZAEXPORTA", "FKZARTAFTEEXT", "FKZANODOMIC"})
            pruebas::Llena(db(), QString::fromLatin1(t), 3, dueno);
        auto f = std::make_unique<FrmKXI>();
        if (modo == Antes) {
            for (const GrillaDiseno& g : GrillasFrmKXI())
                EXPECT_TRUE(f->Control<GrillaDatos>(QString::fromLatin1(g.grilla)));
        }
        f->Contexto.ModoApertura = 1;
        f->Contexto.RucDeclarante = kRuc;
        f->Contexto.RazonSocial = "EMPRESA SAC";
        EXPECT_TRUE(f->Carga());
        f->Control<CajaTexto>("txtNumRUC")->setText(kRuc);
        f->Control<CajaTexto>("TxtRazon")->setText("EMPRESA SAC");
        EXPECT_EQ(construidas(*f), modo == Antes ? grillas : 0) << "la carga construyó grillas";
        elige(*f, "OptAlquileres", 1);
        elige(*f, "optRentasInternacionales", 1);
        responde(*f, 0);
        f->txtValor[461].setText("0");
        if (muestra) {
            arnes::Muestra(f.get());
            for (Pestanas* tira : f->findChildren<Pestanas*>())
                for (int i = 0; i < tira->count(); ++i) {
                    prueba::PaginaSinClick(tira, i);
                    arnes::Procesa();
                }
            // a grid whose frame stays hidden is asked for by name
            for (const GrillaDiseno& g : GrillasFrmKXI())
                EXPECT_TRUE(f->Control<GrillaDatos>(QString::fromLatin1(g.grilla)));
            EXPECT_EQ(construidas(*f), grillas);
        }
        esc.limpia();
        Corrida c;
        c.valida = f->ValidaDeclaracion("2").valida;
        c.mensaje = estado::MensajeValidacion;
        c.fin = f->CmdGrabar_Click();
        c.avisos = esc.textos();
        c.filas = foto();
        // Each section as its launcher reads it again: the grid's columns,
        // footers and every cell as shown, value lists applied.
        for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
            auto& dc = *f->Datos(QString::fromLatin1(l.datos));
            auto& g = *f->Control<GrillaDatos>(QString::fromLatin1(l.grilla));
            if (l.fuente) {
                comunes::RefrescaData(dc, QString::fromLatin1(l.fuente), g);
            } else {
                dc.Refresh();
                g.Refresh();
            }
            QStringList vista{QString::number(dc.RecordCount())};
            for (int i = 0; i < g.Columnas(); ++i)
                vista << g.Columna(i).Caption() + u'|' + g.Columna(i).FooterText();
            for (int fila = 0; fila < g.Filas(); ++fila) {
                QStringList celdas;
                for (int i = 0; i < g.Columnas(); ++i) celdas << g.TextoCelda(fila, i);
                vista << celdas.join(u'|');
            }
            c.grillas[QString::fromLatin1(l.arreglo)] = vista;
        }
        // the printout of what was stored, annexes included
        impresion::RucReporte = kRuc;
        impresion::ModoReporte = 2;
        impresion::ConAnexos = true;
        const QTemporaryDir rpt;
        const impresion_declaracion::Programa prg{db(),   false,      "2018",
                                                  "0KZO", rpt.path(), "00000001.PRN"};
        EXPECT_TRUE(impresion_declaracion::ImprimeReporte(prg));
        QFile archivo(rpt.filePath("00000001.PRN"));
        EXPECT_TRUE(archivo.open(QIODevice::ReadOnly));
        c.impreso = archivo.readAll();
        // the readers asked for the grids they use, no more
        if (!muestra) {
            EXPECT_LT(construidas(*f), grillas);
        }
        return c;
    };
    const Corrida sin = corre(Oculta);
    EXPECT_EQ(sin.fin, Fin::Completa);
    EXPECT_EQ(sin.grillas.at("cmdAlquileres").size(), 1 + 23 + 3);
    EXPECT_GT(sin.impreso.size(), 1000);
    for (Modo modo : {Mostrada, Antes}) {
        const Corrida con = corre(modo);
        EXPECT_EQ(sin.valida, con.valida) << modo;
        EXPECT_EQ(sin.mensaje, con.mensaje) << modo;
        EXPECT_EQ(sin.fin, con.fin) << modo;
        EXPECT_EQ(sin.avisos, con.avisos) << modo;
        for (const char* t : kTablas) EXPECT_EQ(sin.filas.at(t), con.filas.at(t)) << t << modo;
        EXPECT_EQ(sin.grillas, con.grillas) << modo;
        EXPECT_EQ(sin.impreso, con.impreso) << modo;
    }
    EXPECT_EQ(sin.filas.at("FKZAALQUILER").size(), 3);
    EXPECT_EQ(sin.filas.at("FKZARTAFTEEXT").size(), 3);
}
