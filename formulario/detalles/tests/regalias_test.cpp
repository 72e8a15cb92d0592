// The royalty record: its rules in order on a dialog never shown, the
// contract date as part of the key, what marks it modified, and the change
// of a row by its key.
#include <gtest/gtest.h>

#include <functional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/detalles/registros/frmdetalleregalias.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"
#include "suite/demo.h"

using detalles::frmDetalleRegalias;

namespace {

using texto::u;

const QString kDeclarante = suite::Contribuyentes()[0].ruc;  // 20100047218
const QString kRuc = suite::Contribuyentes()[1].ruc;         // 20512345671
const QString kTitulo = u("Registro de Detalle de Regalías a Beneficiarios Domiciliados");

class Regalias : public detalles::prueba::RegistroPrueba {
protected:
    // Both the declaration's own table and the working copy are listed: the dialog writes to the
    // TMP one, while the last test seeds the other and lets the declaration form load from it.
    QStringList aVaciar() const override { return {"TMPFKXEREGALIAS", "FKXEREGALIAS"}; }
    static int Filas() { return db().escalar("SELECT count(*) FROM TMPFKXEREGALIAS").toInt(); }
    // Flattens the rows into one list, ten columns each, ordered by contract date. Column c of row
    // r is at 10 * r + c: the amount of the first row is at 8, that of the second at 18. A missing
    // row makes `value()` return an empty text instead of failing on the index.
    static QStringList Columnas() {
        const datos::Recordset rs = db().abre(
            "SELECT tip_doc_d, doc_id_d, periodo, formulario, tip_documento, num_documento, "
            "des_ape_nom, fec_contrato, mto_regalia, cnumero FROM TMPFKXEREGALIAS ORDER BY "
            "fec_contrato");
        QStringList r;
        for (const auto& f : rs)
            for (int i = 0; i < 10; ++i) r << f.texto(i);
        return r;
    }
    // Hands over what the launcher would: action 1 adds and takes an empty key, action 2 changes
    // the row whose document type, number and contract date are given. It has to run before the
    // dialog is shown or loaded.
    static void Prepara(frmDetalleRegalias& v, short accion, const QStringList& e = {"", "", ""}) {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        despachador::Valores x;
        x.agrega("TipDocumento", e[0]);
        x.agrega("NumDocumento", e[1]);
        x.agrega("FecContrato", e[2]);
        v.RecibeEntradas(x);
    }
    // Picks an item by the two-character code its text begins with, not by position, so a
    // reordered list does not break the tests. A code that is missing is reported as a failure,
    // and the selection stays as it was.
    static void Elige(controles::ListaDesplegable* l, const QString& codigo) {
        for (int i = 0; i < l->ListCount(); ++i)
            if (texto::Left(l->List(i), 2) == codigo) return arnes::Elige(l, i);
        ADD_FAILURE() << "sin item " << codigo.toStdString();
    }
    // Empties the box and then types key by key, so the box's filter, its length limit and the
    // Modificado mark all come into play; a bare setText would not go through the typing.
    static void Pon(controles::CajaTexto* c, const QString& t) {
        c->setText("");
        arnes::Escribe(c, t);
    }
    // Fills in a record that passes every rule. The type comes before the number because the
    // number box takes its limit from it. The name has spaces and lower case and the amount a
    // leading zero, so a saved row also shows the clean-up: ROJAS ANA and 300.
    static void Llena(frmDetalleRegalias& v, const QString& fecha, const QString& tipo,
                      const QString& numero, const QString& monto = "0300") {
        v.mkeFecContrato->setText(fecha);
        Elige(v.cboTipoDoc, tipo);
        Pon(v.txtNumDoc, numero);
        Pon(v.txtNomBeneficiario, " rojas ana ");
        Pon(v.txtMontoDevengado, monto);
    }

    arnes::Escenario esc;
};

// Each case starts from a valid record, breaks one field and expects that field's message alone,
// with the focus on its control. Since the check stops at the first failure, the number of
// messages is part of the test.
TEST_F(Regalias, ValidaEnOrden) {
    frmDetalleRegalias v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), kTitulo);
    EXPECT_EQ(v.HelpContextID, 1077);
    // `cambio` captures the dialog by reference and works on the one dialog all the cases share,
    // which is why Llena fills in every field again before each case.
    struct Caso {
        const char* nombre;
        std::function<void()> cambio;
        QString mensaje;
        QWidget* foco;
    } casos[] = {
        {"sin fecha", [&] { v.mkeFecContrato->setText(""); },
         u("Registre correctamente la fecha ."), v.mkeFecContrato},
        {"solo el dia", [&] { v.mkeFecContrato->setText("10/__/____"); },
         u("Registre correctamente la fecha ."), v.mkeFecContrato},
        {"imposible", [&] { v.mkeFecContrato->setText("30/02/2018"); },
         u("La fecha registrada no es Válida."), v.mkeFecContrato},
        {"anio siguiente", [&] { v.mkeFecContrato->setText("01/01/2019"); },
         u("La fecha registrada no es Válida."), v.mkeFecContrato},
        {"antes de 1900", [&] { v.mkeFecContrato->setText("31/12/1899"); },
         u("La fecha registrada no es Válida."), v.mkeFecContrato},
        {"sin tipo", [&] { v.cboTipoDoc->setListIndex(-1); },
         u("Debe seleccionar el tipo de documento."), v.cboTipoDoc},
        {"sin numero", [&] { v.txtNumDoc->setText(""); }, u("Registre el número de documento."),
         v.txtNumDoc},
        {"ruc corto", [&] { v.txtNumDoc->setText("2051234567"); },
         u("El número de documento es incorrecto."), v.txtNumDoc},
        {"ruc invalido", [&] { v.txtNumDoc->setText("20512345672"); },
         u("El número de RUC es incorrecto."), v.txtNumDoc},
        {"el declarante", [&] { v.txtNumDoc->setText(kDeclarante); },
         u("El número de RUC no puede ser igual al del declarante."), v.txtNumDoc},
        {"sin nombre", [&] { v.txtNomBeneficiario->setText(" "); },
         u("Registre el nombre del beneficiario."), v.txtNomBeneficiario},
        {"sin monto", [&] { v.txtMontoDevengado->setText(""); }, u("Registre el monto devengado."),
         v.txtMontoDevengado},
        {"monto cero", [&] { v.txtMontoDevengado->setText("00"); },
         u("El monto devengado debe ser mayor a 0."), v.txtMontoDevengado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The last day of 2018 is still accepted as a contract date, while the cases above refuse
        // 01/01/2019 and 31/12/1899. Likewise 20512345671 passes; one digit less is a wrong
        // document number, and a last digit of 2 instead of 1 is a wrong RUC.
        Llena(v, "31/12/2018", "06", kRuc);
        // Puts the focus on a control that no case expects, so the focus checked below can only
        // have been moved by the validation.
        arnes::Enfoca(v.BotonAceptar());
        c.cambio();
        esc.limpia();
        EXPECT_FALSE(v.Acepta());
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, kTitulo);
        EXPECT_EQ(v.focusWidget(), c.foco);
    }
    EXPECT_EQ(Filas(), 0);
    // A DNI of seven digits; the box takes eight digits at most, no letter.
    Llena(v, "31/12/2018", "01", "1234567");
    esc.limpia();
    EXPECT_FALSE(v.Acepta());
    EXPECT_EQ(esc.textos(), QStringList{u("El número de documento es incorrecto.")});
    Pon(v.txtNumDoc, "12a3456789");
    // The letter is dropped and typing stops at the eighth digit, so the 9 is lost.
    EXPECT_EQ(v.txtNumDoc->Text(), "12345678");
}

// Each contract date is a row of its own; the same document and date again
// is refused, by the exit's Yes too. Only the name, the amount and leaving
// a date changed mark the record.
TEST_F(Regalias, LaFechaEsParteDeLaClave) {
    frmDetalleRegalias v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    // Passing through the date box marks only once its text changed.
    arnes::Enfoca(v.mkeFecContrato);
    arnes::Enfoca(v.cboTipoDoc);
    EXPECT_FALSE(v.Modificado);
    // A single digit is enough: the mark is set on leaving the box with a text other than the one
    // it was entered with, whether or not the date is complete.
    arnes::Escribe(v.mkeFecContrato, "0");
    arnes::Enfoca(v.cboTipoDoc);
    EXPECT_TRUE(v.Modificado);
    // Undoes the half-typed date and the mark, so the next steps show what choosing a type and
    // typing a number do by themselves, which is to leave the record unmarked.
    v.mkeFecContrato->setText(QString());
    v.Modificado = false;
    Elige(v.cboTipoDoc, "06");
    arnes::Escribe(v.txtNumDoc, kRuc);
    EXPECT_FALSE(v.Modificado);
    // Enter in the name box marks the record even though the text does not change.
    arnes::Tecla(v.txtNomBeneficiario, Qt::Key_Return);
    EXPECT_TRUE(v.Modificado);
    Llena(v, "01/02/2018", "06", kRuc);
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(v.mkeFecContrato->Text(), "__/__/____");
    EXPECT_EQ(v.cboTipoDoc->ListIndex(), -1);
    EXPECT_EQ(v.txtDescDoc->Text(), "");
    EXPECT_FALSE(v.Modificado);
    Llena(v, "01/06/2018", "06", kRuc, "50");
    arnes::Clic(v.CmdGrabar);
    // Two rows that differ in date and amount alone. The date is stored as year-month-day, the
    // name trimmed and in upper case, and 0300 as 300.
    EXPECT_EQ(Columnas(), (QStringList{"6",  kDeclarante, "2018",       "0KZO", "6",
                                       kRuc, "ROJAS ANA", "2018-02-01", "300",  "000000",
                                       "6",  kDeclarante, "2018",       "0KZO", "6",
                                       kRuc, "ROJAS ANA", "2018-06-01", "50",   "000000"}));
    Llena(v, "01/06/2018", "06", kRuc, "70");
    esc.limpia();
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    esc.limpia();
    // Yes to the question on leaving attempts the same save, which the duplicate key refuses
    // again, so the dialog stays open and the stored 50 is not replaced by 70. Only No lets it
    // close.
    esc.responde(mensajes::vbYes);
    v.close();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(Columnas().value(18), "50");
    esc.responde(mensajes::vbNo);
    v.close();
    EXPECT_FALSE(v.isVisible());
}

TEST_F(Regalias, ModificaLaFilaDeSuClave) {
    fila("TMPFKXEREGALIAS", {{"tip_doc_d", 6},
                             {"doc_id_d", kDeclarante},
                             {"periodo", "2018"},
                             {"formulario", "0KZO"},
                             {"tip_documento", 6},
                             {"num_documento", kRuc},
                             {"des_ape_nom", "ROJAS"},
                             {"fec_contrato", "2018-02-01"},
                             {"mto_regalia", "300"},
                             {"cnumero", "000000"}});
    frmDetalleRegalias v;
    // The key takes the date as day/month/year while the table holds 2018-02-01, so the dialog has
    // to convert it to find the row.
    Prepara(v, 2, {"6", kRuc, "01/02/2018"});
    arnes::Muestra(&v);
    EXPECT_EQ(v.mkeFecContrato->Text(), "01/02/2018");
    EXPECT_EQ(v.txtNumDoc->Text(), kRuc);
    EXPECT_EQ(v.txtNomBeneficiario->Text(), "ROJAS");
    EXPECT_FALSE(v.Modificado);
    // The date, type and number identify the row and are locked in a change, leaving the name and
    // the amount to edit.
    for (QWidget* w : std::initializer_list<QWidget*>{v.mkeFecContrato, v.cboTipoDoc, v.txtNumDoc})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(v.mkeFecContrato->BackColor(), controles::vbButtonFace);
    EXPECT_EQ(v.cboTipoDoc->BackColor(), controles::vbButtonFace);
    Pon(v.txtMontoDevengado, "0450");
    arnes::Clic(v.CmdGrabar);
    // A change closes the dialog once saved, whereas an add clears it and stays open for the next
    // record.
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Columnas().value(8), "450");
    EXPECT_EQ(Filas(), 1);
}

// From the declaration form's royalties section: the grid's current row
// opened to change by its key (the stored date as the grid holds it), the
// amount written into the working row.
TEST_F(Regalias, DesdeLaSeccionSeModificaLaFila) {
    fila("FKXEREGALIAS", {{"tip_doc_d", 6},
                          {"doc_id_d", kDeclarante},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"tip_documento", 6},
                          {"num_documento", kRuc},
                          {"des_ape_nom", "ROJAS"},
                          {"fec_contrato", "2018-02-01"},
                          {"mto_regalia", "300"},
                          {"cnumero", "000000"}});
    declaracion::FrmKXI form;
    form.Contexto.RucDeclarante = kDeclarante;
    form.Contexto.RazonSocial = suite::Contribuyentes()[0].nombre;
    form.Contexto.ModoApertura = 1;
    // Only the declaration's own table was seeded. Loading the form fills the working table, which
    // is the one the dialog reads and the final checks query.
    ASSERT_TRUE(form.Carga()) << esc.textos().join(" | ").toStdString();
    esc.limpia();
    int abiertas = 0;
    // Takes the place of the modal run: it shows the real dialog, works on it as a user would and
    // returns once it has closed. An unexpected window is reported and unloaded, so the test fails
    // instead of hanging.
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        ++abiertas;
        arnes::Muestra(w);
        auto* v = qobject_cast<frmDetalleRegalias*>(w);
        if (!v) {
            ADD_FAILURE() << w->objectName().toStdString();
            w->Descarga();
            return 0;
        }
        EXPECT_EQ(v->Contexto.Accion, 2);
        EXPECT_EQ(v->mkeFecContrato->Text(), "01/02/2018");
        EXPECT_EQ(v->txtNomBeneficiario->Text(), "ROJAS");
        Pon(v->txtMontoDevengado, "975");
        arnes::Clic(v->CmdGrabar);
        EXPECT_FALSE(v->isVisible());
        return 0;
    });
    // Positions count from 0, so this makes the single row the current one, from which the
    // launcher takes the key. Launcher index 1 is the change button, seen in the dialog as action
    // 2.
    form.Datos("dtaRegalias")->setAbsolutePosition(0);
    form.Lanzador_Click("cmdRegalias", 1);
    EXPECT_EQ(abiertas, 1);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
    EXPECT_EQ(Columnas().value(8), "975");
    EXPECT_EQ(Filas(), 1);
}

}  // namespace
