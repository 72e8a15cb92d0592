// The financial and administration contracts register and the assets out of
// use register (they share the counterparty's document), offscreen, on an
// installed suite with dbinstall's reference rows and the clock fixed.
#include <gtest/gtest.h>

#include <functional>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/operaciones/frmdetalledesuso.h"
#include "formulario/detalles/operaciones/frmoperacfinancieras.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/filas.h"
#include "pruebas/suite_programa.h"

using controles::CajaTexto;
using controles::ListaDesplegable;
using detalles::frmDetalleDesuso;
using detalles::frmOperacFinancieras;

namespace {

const QString kRuc = "20100070970";
// This number passes the RUC check. The rules test changes its last digit to 6 to get one that
// fails, and drops that digit to get one that is too short.
const QString kOtroRuc = "20600000005";
using texto::u;

// Finds a list item by the code in its first two characters, so "06" matches whatever description
// follows. It answers -1 when the code is absent, which is also the list's value for no selection.
int Item(ListaDesplegable* l, const QString& codigo) {
    for (int i = 0; i < l->ListCount(); ++i)
        if (texto::Trim(texto::Left(l->List(i), 2)) == codigo) return i;
    return -1;
}
// The same search for lists that carry the code at the right end: the last ten characters are
// trimmed, so padding before "4" does not matter.
int ItemDer(ListaDesplegable* l, const QString& codigo) {
    for (int i = 0; i < l->ListCount(); ++i)
        if (texto::Trim(texto::Right(l->List(i), 10)) == codigo) return i;
    return -1;
}

// Both registers share this fixture. Its helpers open a form, fill it as a user would and read the
// table back as text.
class Contratos : public detalles::prueba::RegistroEnFecha {
protected:
    // Contract numbers and the repeated-key check depend on the rows already stored, so both
    // tables must start empty.
    QStringList aVaciar() const override { return {"TMPFKXUOPERFIN", "TMPFKXUDESUSO"}; }
    static void Prepara(frmOperacFinancieras& v, short accion, const QString& tipo,
                        const QString& correl = {}, const QString& tipDoc = {},
                        const QString& numDoc = {}) {
        // These fields must be set before the form is shown or Carga() runs, since loading depends
        // on them. Action 1 adds and needs just the class; action 2 modifies and needs the number
        // and document of the stored contract as well.
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = accion;
        v.IndTipoOper = tipo;
        v.CorrelCont = correl;
        v.TipDocumento = tipDoc;
        v.NumDocumento = numDoc;
    }
    // A contract as the user types it; an empty end date answers "Si".
    static void Contrato(frmOperacFinancieras& v, const QString& tipo, const QString& numero,
                         const QString& nombre, const QString& inicio, const QString& fin) {
        // The type comes before the number because choosing another type empties the number and
        // changes its maximum length.
        arnes::Elige(v.cboTipoDoc, Item(v.cboTipoDoc, tipo));
        arnes::Escribe(v.txtNumDoc, numero);
        arnes::Escribe(v.txtDesNomRazon, nombre);
        arnes::Escribe(v.mkeFecContrato, inicio);
        // Option 1 is an indefinite term and option 0 a fixed one. The click has to come before
        // the end date, whose box is disabled until the fixed term is chosen.
        arnes::Clic((*v.optPlazoDuracion)[fin.isEmpty() ? 1 : 0]);
        if (!fin.isEmpty()) arnes::Escribe(v.mkeFecFinContrato, fin);
    }
    // The trailing underscore keeps the name apart from the class, as a C++ member function cannot
    // carry its class's name.
    QStringList Contratos_() {
        QStringList l;
        for (const auto& r :
             db().abre("SELECT ind_tipo_oper, correl_cont, ind_plazo, tip_documento, "
                       "num_documento, des_nom_razon, fec_ini_contrato, fec_fin_contrato, "
                       "cnumero FROM TMPFKXUOPERFIN ORDER BY 1, 2")) {
            QStringList c;
            // The limit of 9 matches the columns of the SELECT and must change with them. Null is
            // written as "NULL" so that a missing end date differs from an empty one.
            for (int i = 0; i < 9; ++i) c << (r.valor(i).isNull() ? "NULL" : r.texto(i));
            l << c.join("|");
        }
        return l;
    }
    arnes::Escenario esc;
};

TEST_F(Contratos, CadaClaseNumeraSusContratosYUnMismoDocumentoSeRepite) {
    {
        frmOperacFinancieras v;
        Prepara(v, 1, "1");
        arnes::Muestra(&v);
        EXPECT_EQ(v.windowTitle(), "Operacion financiera");
        EXPECT_EQ(v.HelpContextID, 1075);
        EXPECT_FALSE(v.mkeFecFinContrato->isEnabled());
        // Typed dates are bare digits, day first: "01032015" is stored as 2015-03-01.
        Contrato(v, "06", kOtroRuc, "Banco Uno", "01032015", "");
        arnes::Clic(v.BotonAceptar());
        ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        // After an addition the form stays open, emptied and with the focus on the first field,
        // ready for the next contract. A modification closes it instead.
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(arnes::ConFoco(&v), v.cboTipoDoc);
        EXPECT_FALSE(v.Modificado);
        EXPECT_EQ(v.cboTipoDoc->ListIndex(), -1);
        // The same counterparty again: a second contract, never a duplicate.
        Contrato(v, "06", kOtroRuc, "Banco Uno", "02012018", "31122099");
        arnes::Clic(v.BotonAceptar());
        ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    }
    {
        // A new form for class 2, whose numbering starts again at 1 although class 1 already has
        // two contracts.
        frmOperacFinancieras v;
        Prepara(v, 1, "2");
        arnes::Muestra(&v);
        // Start and end on the same day are accepted, so a contract may last a single day.
        Contrato(v, "01", "12345678", "Perez Juan", "15062018", "15062018");
        arnes::Clic(v.BotonAceptar());
        ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    }
    // The third column is 1 for an indefinite term, with a null end date, and 0 for a fixed one.
    // The list's "06" and "01" are stored as 6 and 1.
    EXPECT_EQ(Contratos_(),
              (QStringList{"1|1|1|6|" + kOtroRuc + "|Banco Uno|2015-03-01|NULL|000000",
                           "1|2|0|6|" + kOtroRuc + "|Banco Uno|2018-01-02|2099-12-31|000000",
                           "2|1|0|1|12345678|Perez Juan|2018-06-15|2018-06-15|000000"}));
}

TEST_F(Contratos, ElNumeroDeContratoEsElMayorDeSuClaseMasUno) {
    // Class 1 gets 1, 2 and 3, and class 2 gets a 9. Once number 2 is deleted the highest of class
    // 1 is still 3, so the next is 4: the gap is not filled, and the 9 does not lead to 10.
    for (int n : {1, 2, 3})
        pruebas::InsertaFila(db(), "TMPFKXUOPERFIN",
                             {{"doc_id_d", kRuc}, {"ind_tipo_oper", 1}, {"correl_cont", n}});
    pruebas::InsertaFila(db(), "TMPFKXUOPERFIN",
                         {{"doc_id_d", kRuc}, {"ind_tipo_oper", 2}, {"correl_cont", 9}});
    db().ejecuta("DELETE FROM TMPFKXUOPERFIN WHERE ind_tipo_oper = 1 AND correl_cont = 2");
    // Each call opens a new form, saves through the exit button and returns the number the form
    // holds afterwards.
    auto agrega = [&] {
        frmOperacFinancieras v;
        Prepara(v, 1, "1");
        arnes::Muestra(&v);
        Contrato(v, "01", "12345678", "ANA", "01012018", "");
        // The answer must be queued before the click, because the question is asked and answered
        // while the click is being handled.
        esc.responde(mensajes::vbYes);  // the exit's Yes numbers the same way
        arnes::Clic(v.BotonSalir());
        EXPECT_FALSE(v.isVisible());
        return v.CorrelCont;
    };
    EXPECT_EQ(agrega(), "4");
    // Removing 4 leaves 3 as the highest again, so the same number comes out a second time.
    db().ejecuta("DELETE FROM TMPFKXUOPERFIN WHERE ind_tipo_oper = 1 AND correl_cont = 4");
    EXPECT_EQ(agrega(), "4") << "the freed last number is given again";
}

TEST_F(Contratos, ModificarCargaElPlazoBloqueaElDocumentoYCierra) {
    // The row has no fec_fin_contrato, while its ind_plazo says fixed term. The two disagree so
    // that the test can tell which one the form follows.
    pruebas::InsertaFila(db(), "TMPFKXUOPERFIN",
                         {{"doc_id_d", kRuc},
                          {"ind_tipo_oper", 2},
                          {"correl_cont", 5},
                          {"ind_plazo", "0"},  // not read: the end date decides
                          {"tip_documento", 1},
                          {"num_documento", "12345678"},
                          {"des_nom_razon", "PEREZ"},
                          {"fec_ini_contrato", "2016-04-01"}});
    {
        frmOperacFinancieras v;
        // The number and document passed here must match the row above, as they are how the form
        // finds the contract to load.
        Prepara(v, 2, "2", "5", "1", "12345678");
        arnes::Muestra(&v);
        EXPECT_EQ(v.txtNumDoc->Text(), "12345678");
        EXPECT_EQ(texto::Left(v.cboTipoDoc->Text(), 2), "01");
        EXPECT_FALSE(v.cboTipoDoc->isEnabled());
        EXPECT_FALSE(v.txtNumDoc->isEnabled());
        EXPECT_EQ(v.txtNumDoc->BackColor(), controles::vbButtonFace);
        EXPECT_EQ(v.mkeFecContrato->Text(), "01/04/2016");
        EXPECT_EQ(v.optPlazoDuracion->Seleccionado(), 1) << "a Null end date is indefinite";
        EXPECT_FALSE(v.mkeFecFinContrato->isEnabled());
        EXPECT_FALSE(v.Modificado);
        // Moving to a fixed term enables the end date, which can then be typed.
        arnes::Clic((*v.optPlazoDuracion)[0]);
        arnes::Escribe(v.mkeFecFinContrato, "31122020");
        arnes::Clic(v.BotonAceptar());
        EXPECT_FALSE(v.isVisible());
    }
    // Still contract 5 and still one row: the save updated it, and the indicator and end date
    // follow the new choice.
    EXPECT_EQ(Contratos_(), QStringList{"2|5|0|1|12345678|PEREZ|2016-04-01|2020-12-31|000000"});
}

TEST_F(Contratos, SoloElNombreYLasFechasMarcanElContrato) {
    frmOperacFinancieras v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    arnes::Elige(v.cboTipoDoc, Item(v.cboTipoDoc, "01"));
    // Checked before anything is typed, since typing would itself move the focus to the number.
    EXPECT_NE(arnes::ConFoco(&v), v.txtNumDoc) << "the type's click moves nothing";
    EXPECT_EQ(v.txtNumDoc->MaxLength(), 8);
    arnes::Escribe(v.txtNumDoc, "12a34");
    EXPECT_EQ(v.txtNumDoc->Text(), "1234") << "digits only for a DNI";
    arnes::Elige(v.cboTipoDoc, Item(v.cboTipoDoc, "07"));
    EXPECT_EQ(v.txtNumDoc->Text(), "") << "another type empties the number";
    EXPECT_EQ(v.txtNumDoc->MaxLength(), 12);
    arnes::Escribe(v.txtNumDoc, "ab12");
    EXPECT_EQ(v.txtNumDoc->Text(), "AB12");
    arnes::Clic((*v.optPlazoDuracion)[0]);
    // Type, number and term have all been changed by now, yet the form does not count as modified.
    // That is why the exit below asks nothing and closes.
    EXPECT_FALSE(v.Modificado);
    arnes::Clic(v.BotonSalir());
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(v.isVisible());

    // A second form, because the first has closed; this one covers the fields that do mark a
    // change.
    frmOperacFinancieras w;
    Prepara(w, 1, "1");
    arnes::Muestra(&w);
    // Entering and leaving the date with its text unchanged must not mark the form; the check is
    // whether the text differs on leaving.
    arnes::Enfoca(w.mkeFecContrato);
    arnes::Enfoca(w.txtDesNomRazon);
    EXPECT_FALSE(w.Modificado) << "passing through a date";
    arnes::Escribe(w.mkeFecContrato, "1");
    arnes::Enfoca(w.txtDesNomRazon);
    EXPECT_TRUE(w.Modificado) << "leaving a date changed";
    // Queues No for the exit question: the form closes and the table stays empty.
    esc.responde(mensajes::vbNo);
    arnes::Clic(w.BotonSalir());
    EXPECT_EQ(esc.textos(),
              QStringList{u("¿El formulario ha sido modificado, desea guardar los cambios?")});
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Contratos_().isEmpty());
}

// One row of the rules table: a name for the trace, the function that prepares the form, and the
// message and focused control expected.
struct CasoContrato {
    const char* nombre;
    std::function<void(frmOperacFinancieras&)> prepara;
    QString mensaje;
    QString foco;  // "" the focus stays
};

// Fills a contract that passes the rules, without simulating keys. The type goes before the number
// it would clear, and the term before the end date.
void ContratoValido(frmOperacFinancieras& v) {
    v.cboTipoDoc->setListIndex(Item(v.cboTipoDoc, "06"));
    v.txtNumDoc->setText(kOtroRuc);
    v.txtDesNomRazon->setText("BANCO");
    v.mkeFecContrato->setText("01/01/2018");
    (*v.optPlazoDuracion)[0]->setValue(true);
    v.mkeFecFinContrato->setText("01/01/2018");
}

TEST_F(Contratos, LasReglasDelContratoEnSuOrden) {
    const QString noValida = u("La Fecha no es Válida.");
    const QString fin = u("La fecha de fin del contrato no es válida.");
    // Wraps a change so that it lands on an otherwise valid contract, leaving one rule to fail.
    // The function is captured by value because the returned lambda is called after con() has
    // ended.
    auto con = [](std::function<void(frmOperacFinancieras&)> f) {
        return [f](frmOperacFinancieras& v) {
            ContratoValido(v);
            f(v);
        };
    };
    // Several cases sit just past a limit: 31/12/1949 and 01/01/2019 for the start, 01/01/2100 for
    // the end. The accepted contracts after the loop use the last valid days, 31/12/2018 and
    // 31/12/2099.
    const CasoContrato casos[] = {
        {"sin tipo", con([](auto& v) { v.cboTipoDoc->setListIndex(-1); }),
         u("Debe seleccionar el tipo de documento."), "cboTipoDoc"},
        {"sin numero", con([](auto& v) { v.txtNumDoc->setText(" "); }),
         u("Registre el número de documento."), "txtNumDoc"},
        {"ruc corto", con([](auto& v) { v.txtNumDoc->setText("2060000000"); }),
         u("El número de documento es incorrecto."), "txtNumDoc"},
        {"ruc invalido", con([](auto& v) { v.txtNumDoc->setText("20600000006"); }),
         u("El número de RUC es incorrecto."), "txtNumDoc"},
        {"ruc propio", con([](auto& v) { v.txtNumDoc->setText(kRuc); }),
         u("El número de RUC no debe ser igual al RUC del declarante."), "txtNumDoc"},
        {"sin nombre", con([](auto& v) { v.txtDesNomRazon->setText("  "); }),
         u("Registre los nombres o razón social ."), "txtDesNomRazon"},
        {"inicio a medias", con([](auto& v) { v.mkeFecContrato->setText("01/01/20"); }),
         u("Registre correctamente la fecha ."), "mkeFecContrato"},
        {"inicio imposible", con([](auto& v) { v.mkeFecContrato->setText("30/02/2018"); }),
         noValida, "mkeFecContrato"},
        {"inicio 1949", con([](auto& v) { v.mkeFecContrato->setText("31/12/1949"); }), noValida,
         "mkeFecContrato"},
        {"inicio del año siguiente", con([](auto& v) { v.mkeFecContrato->setText("01/01/2019"); }),
         noValida, "mkeFecContrato"},
        {"sin plazo", con([](auto& v) { v.optPlazoDuracion->Ninguno(); }),
         u("Seleccione si el plazo de duración es o no indefinido ."), ""},
        {"fin vacio", con([](auto& v) { v.mkeFecFinContrato->setText(""); }),
         u("Registre correctamente la fecha de fin del contrato."), "mkeFecFinContrato"},
        {"fin antes del inicio", con([](auto& v) { v.mkeFecFinContrato->setText("31/12/2017"); }),
         fin, "mkeFecContrato"},
        {"fin 2100", con([](auto& v) { v.mkeFecFinContrato->setText("01/01/2100"); }), fin,
         "mkeFecContrato"},
        {"fin imposible", con([](auto& v) { v.mkeFecFinContrato->setText("31/04/2018"); }), fin,
         "mkeFecContrato"},
    };
    for (const CasoContrato& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmOperacFinancieras v;
        Prepara(v, 1, "1");
        // Loads the form without showing it. The lists must be filled before a case can select an
        // item by its code.
        ASSERT_TRUE(v.Carga());
        c.prepara(v);
        // Parks the focus on a control no rule points to. A rule that moves it is then visible,
        // and so is the missing-term rule, which leaves it where it was.
        v.BotonSalir()->setFocus();
        esc.limpia();
        EXPECT_FALSE(v.ValidaDatos());
        ASSERT_EQ(esc.textos().size(), 1);
        EXPECT_EQ(esc.textos().first(), c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        // This is the form's own focused child, not the application's, so it can be read although
        // the window was never shown.
        QWidget* foco = v.focusWidget();
        EXPECT_EQ(foco ? foco->objectName() : QString(),
                  c.foco.isEmpty() ? v.BotonSalir()->objectName() : c.foco);
    }
    // The accepted side of the limits: both dates on the last day of 2018, an end on the last day
    // of 2099, and an indefinite term chosen after an end date had been filled in.
    for (auto fija : std::vector<std::function<void(frmOperacFinancieras&)>>{
             [](auto& v) {
                 v.mkeFecContrato->setText("31/12/2018");
                 v.mkeFecFinContrato->setText("31/12/2018");
             },
             [](auto& v) { v.mkeFecFinContrato->setText("31/12/2099"); },
             [](auto& v) { (*v.optPlazoDuracion)[1]->setValue(true); }}) {
        frmOperacFinancieras v;
        Prepara(v, 1, "1");
        ASSERT_TRUE(v.Carga());
        ContratoValido(v);
        fija(v);
        esc.limpia();
        EXPECT_TRUE(v.ValidaDatos()) << esc.textos().join("|").toStdString();
    }
}

// ------------------------------------------------------------ assets out of use

void PreparaDesuso(frmDetalleDesuso& v, short accion, const QStringList& clave = {}) {
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = accion;
    // The key is taken whole or not at all: asset class, report number, document type and document
    // number, in that order. An addition passes none and leaves the fields as they were.
    if (clave.size() == 4) {
        v.CodActivo = clave[0];
        v.NumInfTecnico = clave[1];
        v.TipDocumento = clave[2];
        v.NumDocumento = clave[3];
    }
}

void DesusoValido(frmDetalleDesuso& v) {
    v.cboInformeElabPor->setListIndex(ItemDer(v.cboInformeElabPor, "4"));
    v.txtNumInforme->setText("INF-001");
    // This is the fixed clock's today, the latest date the report may carry; the rules test
    // refuses 16/03/2019. The date out of use has a different limit and must fall in 2018.
    v.mkeFecInfTecnico->setText("15/03/2019");
    v.cboTipoDoc->setListIndex(Item(v.cboTipoDoc, "01"));
    v.txtNumDoc->setText("12345678");
    v.txtDesNomRazon->setText("PEREZ JUAN");
    v.txtNumColegiatura->setText("CIP-123");
    // The leading zeros are deliberate: the value is stored as 12500.
    v.txtBien->setText("0012500");
    v.mkeFecDesuso->setText("15/06/2018");
}

TEST_F(Contratos, ElDesusoGuardaSuFilaYRechazaLaMismaClave) {
    frmDetalleDesuso v;
    PreparaDesuso(v, 1);
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), u("Registro de Detalle de Desuso u Obsolescencia "));
    EXPECT_EQ(v.HelpContextID, 1052);
    EXPECT_EQ(v.cboInformeElabPor->ListCount(), 6);
    EXPECT_EQ(v.cboInformeElabPor->ListIndex(), -1);
    // Class and report number are entered first so that the check on Modificado below sees just
    // those two changed.
    arnes::Elige(v.cboInformeElabPor, ItemDer(v.cboInformeElabPor, "4"));
    arnes::Escribe(v.txtNumInforme, "inf-001 ");
    EXPECT_EQ(v.txtNumInforme->Text(), "INF-001") << "upper case, the hyphen passes";
    EXPECT_FALSE(v.Modificado) << "the class and the report number do not mark";
    arnes::Escribe(v.mkeFecInfTecnico, "15032019");
    arnes::Elige(v.cboTipoDoc, Item(v.cboTipoDoc, "01"));
    arnes::Escribe(v.txtNumDoc, "12345678");
    arnes::Escribe(v.txtDesNomRazon, "perez juan");
    arnes::Escribe(v.txtNumColegiatura, "cip-123");
    arnes::Escribe(v.txtBien, "0012500");
    arnes::Escribe(v.mkeFecDesuso, "15062018");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // The focus is back on the first field, as the form stays open after an addition; the steps
    // further down reuse it.
    EXPECT_EQ(arnes::ConFoco(&v), v.cboInformeElabPor);
    const datos::Recordset rs = db().abre("SELECT * FROM TMPFKXUDESUSO");
    // Fatal, because the next line dereferences the first row.
    ASSERT_FALSE(rs.vacio());
    const auto r = *rs.begin();
    // Compared by column name and as text, so neither the column order of SELECT * nor the stored
    // types affect the result.
    const QVariantMap esperado{{"doc_id_d", kRuc},
                               {"cod_activo", "4"},
                               {"num_inf_tecnico", "INF-001"},
                               {"fec_inf_tecnico", "2019-03-15"},
                               {"tip_documento", "1"},
                               {"num_documento", "12345678"},
                               {"des_nom_razon", "PEREZ JUAN"},
                               {"num_colegiatura", "CIP-123"},
                               {"fec_desuso", "2018-06-15"},
                               {"mto_bien", "12500"},
                               {"cnumero", "000000"}};
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(r.texto(it.key()), it.value().toString()) << it.key().toStdString();

    // The same four key values: refused; another report number passes.
    DesusoValido(v);
    esc.limpia();
    arnes::Clic(v.BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    EXPECT_EQ(v.txtNumInforme->Text(), "INF-001") << "the fields as typed";
    // One differing part of the key is enough for a new row. Just the report number changes here,
    // because a refused save keeps the other fields filled.
    v.txtNumInforme->setText("INF-002");
    esc.limpia();
    arnes::Clic(v.BotonAceptar());
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKXUDESUSO").toInt(), 2);
}

TEST_F(Contratos, ModificarElDesusoBloqueaLaClaveYConservaUnaClaseDesconocida) {
    // Class 9 is not among the items of the list, so loading must show it and saving must keep it
    // without a matching item to select.
    pruebas::InsertaFila(db(), "TMPFKXUDESUSO",
                         {{"doc_id_d", kRuc},
                          {"cod_activo", "9"},
                          {"num_inf_tecnico", "A1"},
                          {"fec_inf_tecnico", "2018-02-01"},
                          {"tip_documento", 1},
                          {"num_documento", "12345678"},
                          {"des_nom_razon", "PEREZ"},
                          {"num_colegiatura", "C1"},
                          {"fec_desuso", "2018-03-01"},
                          {"mto_bien", "900"}});
    {
        frmDetalleDesuso v;
        PreparaDesuso(v, 2, {"9", "A1", "1", "12345678"});
        arnes::Muestra(&v);
        EXPECT_EQ(v.cboInformeElabPor->Text(), "9") << "a class the list lacks is shown";
        // These four controls are the key of the row; locking them means a modification cannot
        // turn it into a different record.
        for (QWidget* w : std::initializer_list<QWidget*>{v.cboInformeElabPor, v.txtNumInforme,
                                                          v.cboTipoDoc, v.txtNumDoc})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(v.mkeFecInfTecnico->Text(), "01/02/2018");
        EXPECT_EQ(v.txtBien->Text(), "900");
        EXPECT_FALSE(v.Modificado);
        // The digit lands after the loaded "900", which makes 9001, the amount expected in the
        // table below.
        arnes::Escribe(v.txtBien, "1");
        EXPECT_TRUE(v.Modificado);
        arnes::Clic(v.BotonAceptar());
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        EXPECT_FALSE(v.isVisible());
    }
    const datos::Recordset rs = db().abre("SELECT cod_activo, mto_bien FROM TMPFKXUDESUSO");
    // One row means the save updated the existing record instead of adding a second.
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ((*rs.begin()).texto(0), "9");
    EXPECT_EQ((*rs.begin()).texto(1), "9001");
}

// Here the function does nothing but break a field; the loop fills in the valid data first. Each
// case names a control, as all of these rules move the focus.
struct CasoDesuso {
    const char* nombre;
    std::function<void(frmDetalleDesuso&)> rompe;
    QString mensaje;
    QString foco;
};

TEST_F(Contratos, LasReglasDelDesusoEnSuOrden) {
    // Cases follow the order of the fields. The date out of use is refused one day either side of
    // 2018, and an empty value and "000" get different messages.
    const CasoDesuso casos[] = {
        {"sin clase", [](auto& v) { v.cboInformeElabPor->setListIndex(-1); },
         u("Debe seleccionar el tipo de activo."), "cboInformeElabPor"},
        {"sin informe", [](auto& v) { v.txtNumInforme->setText(" "); },
         u("Registre el número del informe técnico."), "txtNumInforme"},
        {"informe de guiones", [](auto& v) { v.txtNumInforme->setText("---"); },
         u("El número del informe técnico es inválido."), "txtNumInforme"},
        {"informe a medias", [](auto& v) { v.mkeFecInfTecnico->setText("15/03"); },
         u("Registre correctamente la fecha ."), "mkeFecInfTecnico"},
        {"informe imposible", [](auto& v) { v.mkeFecInfTecnico->setText("30/02/2018"); },
         u("La Fecha registrada no es Válida."), "mkeFecInfTecnico"},
        {"informe 1949", [](auto& v) { v.mkeFecInfTecnico->setText("31/12/1949"); },
         u("La fecha registrada no es Válida."), "mkeFecInfTecnico"},
        {"informe mañana", [](auto& v) { v.mkeFecInfTecnico->setText("16/03/2019"); },
         u("La fecha del informe técnico  no puede ser mayor a la fecha actual"),
         "mkeFecInfTecnico"},
        {"sin tipo", [](auto& v) { v.cboTipoDoc->setListIndex(-1); },
         u("Debe seleccionar el tipo de documento."), "cboTipoDoc"},
        {"dni corto", [](auto& v) { v.txtNumDoc->setText("1234567"); },
         u("El número de documento es incorrecto."), "txtNumDoc"},
        {"sin nombre", [](auto& v) { v.txtDesNomRazon->setText(""); },
         u("Registre los nombres o razón social ."), "txtDesNomRazon"},
        {"sin colegiatura", [](auto& v) { v.txtNumColegiatura->setText(" "); },
         u("Debe registrar el número de colegiatura."), "txtNumColegiatura"},
        {"desuso vacio", [](auto& v) { v.mkeFecDesuso->setText(""); },
         u("Registre correctamente la fecha ."), "mkeFecDesuso"},
        {"desuso imposible", [](auto& v) { v.mkeFecDesuso->setText("31/06/2018"); },
         u("La registrada Fecha no es Válida."), "mkeFecDesuso"},
        {"desuso del año anterior", [](auto& v) { v.mkeFecDesuso->setText("31/12/2017"); },
         u("La fecha registrada no es Válida."), "mkeFecDesuso"},
        {"desuso del año siguiente", [](auto& v) { v.mkeFecDesuso->setText("01/01/2019"); },
         u("La fecha registrada no es Válida."), "mkeFecDesuso"},
        {"sin valor", [](auto& v) { v.txtBien->setText(""); },
         u("Registre el valor del bien a la fecha de retiro."), "txtBien"},
        {"valor cero", [](auto& v) { v.txtBien->setText("000"); },
         u("El valor del bien a la fecha de retiro debe ser mayor a 0."), "txtBien"},
    };
    for (const CasoDesuso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmDetalleDesuso v;
        PreparaDesuso(v, 1);
        ASSERT_TRUE(v.Carga());
        DesusoValido(v);
        // Must follow DesusoValido, which would otherwise overwrite the broken field.
        c.rompe(v);
        v.BotonSalir()->setFocus();
        esc.limpia();
        EXPECT_FALSE(v.ValidaDatos());
        ASSERT_EQ(esc.textos().size(), 1);
        EXPECT_EQ(esc.textos().first(), c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
        QWidget* foco = v.focusWidget();
        EXPECT_EQ(foco ? foco->objectName() : QString(), c.foco);
    }
    frmDetalleDesuso v;
    PreparaDesuso(v, 1);
    ASSERT_TRUE(v.Carga());
    DesusoValido(v);
    // A report number needs no letters: "12-3" passes, whereas "---" among the cases above is
    // refused for having nothing but hyphens.
    v.txtNumInforme->setText("12-3");
    EXPECT_TRUE(v.ValidaDatos()) << "digits and hyphens, a report of today";
}

TEST_F(Contratos, ElDespachadorDaSusValoresAAmbos) {
    int vistos = 0;
    // Takes the place of showing the window: the dispatcher hands over the form it built, and its
    // fields can be read without opening a dialog.
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        // The cast tells which of the two forms arrived, so one function serves both calls below.
        if (auto* c = dynamic_cast<frmOperacFinancieras*>(w)) {
            EXPECT_EQ(c->IndTipoOper, "2");
            EXPECT_EQ(c->CorrelCont, "3");
            EXPECT_EQ(c->TipDocumento, "1");
            EXPECT_EQ(c->NumDocumento, "12345678");
            EXPECT_EQ(c->Contexto.Correlativo, "001");
            EXPECT_TRUE(c->Contexto.DesdeHistorico);
            ++vistos;
        } else if (auto* d = dynamic_cast<frmDetalleDesuso*>(w)) {
            EXPECT_EQ(d->CodActivo, "4");
            EXPECT_EQ(d->NumInfTecnico, "A1");
            EXPECT_EQ(d->TipDocumento, "1");
            EXPECT_EQ(d->NumDocumento, "12345678");
            EXPECT_EQ(d->Contexto.Correlativo, "001");
            EXPECT_TRUE(d->Contexto.DesdeHistorico);
            EXPECT_FALSE(d->BotonAceptar()->isEnabled()) << "a sent declaration";
            ++vistos;
        }
        return 1;
    });
    // The parameters are matched by position: class, contract number, document type and document
    // number. A change of order here would put values in the wrong fields.
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 2,
                                 .Clave = "frmOperacFinancieras",
                                 .DesdeHistorico = true,
                                 .Correlativo = "001",
                                 .Parametros = {"2", "3", "1", "12345678"}});
    // The same four positions mean something else for this form: asset class, report number,
    // document type and document number.
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 2,
                                 .Clave = "frmDetalleDesuso",
                                 .DesdeHistorico = true,
                                 .Correlativo = "001",
                                 .Parametros = {"4", "A1", "1", "12345678"}});
    // The checks above run only if a form arrives, so this count is what fails when the dispatcher
    // opens none or the wrong one.
    EXPECT_EQ(vistos, 2);
}

}  // namespace
