// The principal partners record: its rules in order, what each partner
// type does to the other fields, the consolidated row's threshold, the
// percentage feedback and limits, the dates' check on leaving, the add and
// the change of a row found by its document.
#include <gtest/gtest.h>

#include <functional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/detalles/registros/frmdetallesocios.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/mdifrm.h"
#include "suite/demo.h"

using detalles::frmDetalleSocios;

namespace {

using texto::u;

const QString kDeclarante = suite::Contribuyentes()[0].ruc;  // 20100047218
const QString kRuc = suite::Contribuyentes()[1].ruc;         // 20512345671
const QString kTitulo = QStringLiteral("Registro de Principales Socios");
// The same text answers two rules: one percentage above 100, and a sum with the other partners
// that passes 100.
const QString kMaximo = u("La cantidad ingresada supera el máximo permitido.");

class Socios : public detalles::prueba::RegistroPrueba {
protected:
    QStringList aVaciar() const override { return {"TMPFKXESOCIOS"}; }
    // The base set-up runs first, then table 976 is replaced by two known countries. The tests
    // rely on this: the list must have two entries, and the first one must store "9001".
    void SetUp() override {
        RegistroPrueba::SetUp();
        db().ejecuta("DELETE FROM PARAM WHERE Numero = '976'");
        fila("PARAM", {{"Numero", "976"},
                       {"Argumento", "9001"},
                       {"Funcion", texto::CampoIzquierda("CHILE", 45)}});
        fila("PARAM", {{"Numero", "976"},
                       {"Argumento", "9589"},
                       {"Funcion", texto::CampoIzquierda("PAIS NO ESPECIFICADO", 45)}});
    }
    // Puts a partner straight into the table, past the form's rules, so a test can start from any
    // set of percentages.
    static void Socio(const QString& tipo, int tipoDoc, const QString& numero,
                      const QString& porcentaje) {
        fila("TMPFKXESOCIOS", {{"tip_doc_d", 6},
                               {"doc_id_d", kDeclarante},
                               {"periodo", "2018"},
                               {"formulario", "0KZO"},
                               {"tipo_socio", tipo},
                               {"tipo_doc_socio", tipoDoc},
                               {"nro_doc_socio", numero},
                               {"des_nom_razon", "SOCIO " + numero},
                               {"cod_pais", ""},
                               {"porcentaje", porcentaje},
                               {"fec_cosnt_socio", "2010-01-05"},
                               {"cnumero", "000000"}});
    }
    static int Filas() { return db().escalar("SELECT count(*) FROM TMPFKXESOCIOS").toInt(); }
    // The thirteen columns of one partner, in the order of the SELECT; tests pick them by
    // position, such as 4 for the partner type, 5 for its document type and 10 for the percentage.
    // A null birth date reads "NULL" to tell it from an empty one. Without a row the list is
    // empty.
    static QStringList Columnas(const QString& numero) {
        const datos::Recordset rs = db().abre(
            "SELECT tip_doc_d, doc_id_d, periodo, formulario, tipo_socio, tipo_doc_socio, "
            "nro_doc_socio, des_nom_razon, ifnull(fec_nac_socio, 'NULL'), cod_pais, porcentaje, "
            "fec_cosnt_socio, cnumero FROM TMPFKXESOCIOS WHERE nro_doc_socio = ?",
            {numero});
        QStringList r;
        for (const auto& f : rs)
            for (int i = 0; i < 13; ++i) r << f.texto(i);
        return r;
    }
    // To be called before the form is shown. Action 1 adds and goes with three empty entries;
    // action 2 changes a row, and the entries are its key: partner type, document type and number.
    static void Prepara(frmDetalleSocios& v, short accion, const QStringList& e = {"", "", ""}) {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        despachador::Valores x;
        x.agrega("TipoSocio", e[0]);
        x.agrega("TipoDocSocio", e[1]);
        x.agrega("NroDocSocio", e[2]);
        v.RecibeEntradas(x);
    }
    // The code sits in the last ten characters of each item, after the description. A code not
    // found fails the test instead of leaving the earlier choice in place unnoticed.
    static void Tipo(frmDetalleSocios& v, const QString& codigo) {
        for (int i = 0; i < v.cboTipoSocio240->ListCount(); ++i)
            if (texto::Trim(texto::Right(v.cboTipoSocio240->List(i), 10)) == codigo)
                return arnes::Elige(v.cboTipoSocio240, i);
        ADD_FAILURE() << "sin tipo " << codigo.toStdString();
    }
    // Here the code is the first two characters of the item, unlike in the partner types.
    static void Documento(frmDetalleSocios& v, const QString& codigo) {
        for (int i = 0; i < v.CmbTipDoc245->ListCount(); ++i)
            if (texto::Left(v.CmbTipDoc245->List(i), 2) == codigo)
                return arnes::Elige(v.CmbTipDoc245, i);
        ADD_FAILURE() << "sin documento " << codigo.toStdString();
    }
    // Empties the field first, so that what is typed does not join the text already there.
    static void Pon(controles::CajaTexto* c, const QString& t) {
        c->setText("");
        arnes::Escribe(c, t);
    }
    // A natural person domiciled with a DNI.
    static void Persona(frmDetalleSocios& v, const QString& dni, const QString& pct) {
        v.cboTipoSocio240->setListIndex(-1);  // the type's reaction runs anew
        // The order matters: the partner type acts on the document type, and the DNI opens the
        // birth date, so each is chosen before the fields that depend on it.
        Tipo(v, "01");
        Documento(v, "01");
        Pon(v.txtNumDoc, dni);
        Pon(v.TxtAccion10, "ana ruiz");
        v.MaskEdBox1->setText("10/02/1980");
        Pon(v.TxtValor265, pct);
        v.MaskEdBox2->setText("05/01/2010");
    }

    arnes::Escenario esc;
};

TEST_F(Socios, ValidaEnOrden) {
    frmDetalleSocios v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    EXPECT_EQ(v.HelpContextID, 1072);
    // The countries are not loaded at the start; the list fills when a partner type that needs one
    // is chosen, as the next test shows with "03".
    EXPECT_EQ(v.cboPais260->ListCount(), 0);
    QStringList docs;
    for (int i = 0; i < v.CmbTipDoc245->ListCount(); ++i) docs << v.CmbTipDoc245->List(i).left(2);
    EXPECT_EQ(docs, (QStringList{"  ", "06", "01", "04", "07", "00", "99"}));
    // Each case spoils one thing in a record that is otherwise valid, so the message shows which
    // rule stopped it. Birth dates have two limits with different messages: 31/12/1849 is refused
    // as badly entered, 31/12/1899 as not valid for a birth.
    struct Caso {
        const char* nombre;
        std::function<void()> cambio;
        QString mensaje;
    } casos[] = {
        {"consolidado sin tipo 05", [&] { Documento(v, "99"); },
         u("El tipo de documento del socio es inválido")},
        {"ruc invalido",
         [&] {
             Documento(v, "06");
             // This differs from kRuc in the last digit alone, the check digit, so its length and
             // its prefix are right and the refusal comes from the digit.
             Pon(v.txtNumDoc, "20512345672");
         },
         u("El RUC no es Válido.")},
        {"dni corto", [&] { v.txtNumDoc->setText("1234567"); }, u("El DNI debe ser de 8 dígitos.")},
        {"sin nombre", [&] { v.TxtAccion10->setText(""); },
         u("Debe consignar toda la información del principal socio, asociado, participacionista "
           "u otros.")},
        {"sin nacimiento", [&] { v.MaskEdBox1->setText(""); },
         u("Debe consignar toda la información del principal socio, asociado, participacionista "
           "u otros.")},
        {"nacimiento antes de 1850", [&] { v.MaskEdBox1->setText("31/12/1849"); },
         u("La Forma de ingresar la fecha es incorrecta.")},
        {"nacimiento antes de 1900", [&] { v.MaskEdBox1->setText("31/12/1899"); },
         u("La fecha de nacimiento registrada no es Válida.")},
        {"socio imposible", [&] { v.MaskEdBox2->setText("31/02/2010"); },
         u("La Fecha en que se constituye como socio no es Válida.")},
        {"socio despues del anio", [&] { v.MaskEdBox2->setText("01/01/2019"); },
         u("La fecha en que se constituye como socio no es Válida.")},
        {"socio antes de nacer", [&] { v.MaskEdBox2->setText("09/02/1980"); },
         u("La Fecha en que se constituye como socio, asociado, participacionista u otro no "
           "puede ser menor que la fecha de nacimiento.")},
        {"mas de cien", [&] { v.TxtValor265->setText("100.5"); }, kMaximo},
        {"cero", [&] { v.TxtValor265->setText("0"); }, u("El Porcentaje no puede ser 0%.")},
        {"tres decimales", [&] { v.TxtValor265->setText("3.333"); },
         u("El Porcentaje debe ser máximo con 2 decimales.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Focus is moved off the fields before they are filled again, since the case before may
        // have left a wrong date in one of them.
        arnes::Enfoca(Boton(&v, 0));
        Persona(v, "12345678", "10");
        c.cambio();
        // Leaving a field can raise messages of its own. The focus moves away first and the record
        // is cleaned after, so what is checked below comes from Acepta().
        arnes::Enfoca(Boton(&v, 0));
        esc.limpia();
        EXPECT_FALSE(v.Acepta());
        ASSERT_FALSE(esc.cajas().empty());
        EXPECT_EQ(esc.cajas().back().texto, c.mensaje);
        EXPECT_EQ(esc.cajas().back().titulo, kTitulo);
    }
    // None of the refusals above may have written a row.
    EXPECT_EQ(Filas(), 0);
    // Equal dates pass; the percentage is stored "##0.#0".
    Persona(v, "12345678", "10");
    v.MaskEdBox2->setText("10/02/1980");
    esc.limpia();
    EXPECT_TRUE(v.Acepta()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Columnas("12345678"),
              (QStringList{"6", kDeclarante, "2018", "0KZO", "01", "1", "12345678", "ANA RUIZ",
                           "1980-02-10", "", "10.00", "1980-02-10", "000000"}));
    // After an add the form is ready for another partner: no type chosen and nothing marked as
    // changed.
    EXPECT_EQ(v.cboTipoSocio240->ListIndex(), -1);
    EXPECT_FALSE(v.Modificado);
}

// "02" fixes the RUC; "04" takes a number without a type (type 0) and a
// country; "03" asks a country; DNI opens the birth date, others close it.
TEST_F(Socios, ElTipoDeSocioGobiernaLosCampos) {
    frmDetalleSocios v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    Tipo(v, "02");
    EXPECT_EQ(v.CodigoDocumento(), "06");
    EXPECT_TRUE(v.CmbTipDoc245->Locked());
    EXPECT_FALSE(v.cboPais260->isEnabled());
    EXPECT_FALSE(v.MaskEdBox1->isEnabled());
    // Going from "02" to "03" must also undo what "02" did: the document type is unlocked and the
    // country opens.
    Tipo(v, "03");
    EXPECT_FALSE(v.CmbTipDoc245->Locked());
    EXPECT_TRUE(v.cboPais260->isEnabled());
    EXPECT_EQ(v.cboPais260->ListCount(), 2);
    Documento(v, "01");
    EXPECT_TRUE(v.MaskEdBox1->isEnabled());
    Documento(v, "07");
    EXPECT_FALSE(v.MaskEdBox1->isEnabled());
    Tipo(v, "04");
    // Position 0 is the blank item of the document list, which is why the row is stored with
    // document type 0.
    EXPECT_EQ(v.CmbTipDoc245->ListIndex(), 0);
    EXPECT_FALSE(v.CmbTipDoc245->isEnabled());
    EXPECT_TRUE(v.txtNumDoc->isEnabled());
    // an accented letter as its plain letter
    arnes::Escribe(v.txtNumDoc, u("áb-12345678901234"));
    EXPECT_EQ(v.txtNumDoc->Text(), "AB1234567890123");
    Pon(v.TxtAccion10, "acme inc");
    arnes::Elige(v.cboPais260, 0);
    Pon(v.TxtValor265, "5");
    v.MaskEdBox2->setText("05/01/2010");
    arnes::Clic(Boton(&v, 0));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // The birth date was closed for this type, so it is stored as null and not as an empty text.
    // The country is the first one of SetUp().
    EXPECT_EQ(Columnas("AB1234567890123"),
              (QStringList{"6", kDeclarante, "2018", "0KZO", "04", "0", "AB1234567890123",
                           "ACME INC", "NULL", "9001", "5.00", "2010-01-05", "000000"}));
    // The same number again without a type: one row.
    Tipo(v, "04");
    // Typed in small letters and with another name and country, it is still the same partner: the
    // number is compared once it is in capitals.
    arnes::Escribe(v.txtNumDoc, "ab1234567890123");
    Pon(v.TxtAccion10, "otra");
    arnes::Elige(v.cboPais260, 1);
    Pon(v.TxtValor265, "5");
    v.MaskEdBox2->setText("05/01/2010");
    esc.limpia();
    arnes::Clic(Boton(&v, 0));
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    EXPECT_EQ(Filas(), 1);
}

// The consolidated row opens past 100 partners or 80%; it fixes its
// fields and refuses exactly 100%.
TEST_F(Socios, ElConsolidadoTieneUmbral) {
    // Seven times 11.42 is 79.94, and 0.05 more makes 79.99: one hundredth under the 80% limit,
    // with eight partners, far from 100.
    for (int i = 0; i < 7; ++i) Socio("01", 1, QString("1000000%1").arg(i), "11.42");
    Socio("01", 1, "10000009", "0.05");  // 79.99 in all
    frmDetalleSocios v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    Tipo(v, "05");
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].texto,
              u("La opción  consolidada solo se habilita cuando se han  completado los 100 "
                "primeros registros o cuando la relación de los socios, asociados y otros "
                "ingresados  representen al menos el 80% de la participación. "));
    EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Informacion);
    EXPECT_EQ(esc.cajas()[0].titulo, MDIFrm::Titulo());
    // The refused type does not stay chosen; the list goes back to having no selection.
    EXPECT_EQ(v.cboTipoSocio240->ListIndex(), -1);
    // One hundredth more makes the sum exactly 80.00, which is enough to open the type.
    db().ejecuta("UPDATE TMPFKXESOCIOS SET porcentaje = '0.06' WHERE nro_doc_socio = '10000009'");
    esc.limpia();
    Tipo(v, "05");
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(v.txtNumDoc->Text(), "000000000000");
    EXPECT_EQ(v.TxtAccion10->Text(), "CONSOLIDADO OTROS SOCIOS");
    // Both dates are filled with the first day of the period's year. They are closed to the user,
    // like the number, the name and the country.
    EXPECT_EQ(v.MaskEdBox1->Text(), "01/01/2018");
    EXPECT_EQ(v.MaskEdBox2->Text(), "01/01/2018");
    EXPECT_EQ(v.CodigoDocumento(), "99");
    for (QWidget* w : std::initializer_list<QWidget*>{v.txtNumDoc, v.TxtAccion10, v.MaskEdBox1,
                                                      v.MaskEdBox2, v.cboPais260})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // A consolidated row with the whole 100% would leave nothing for the main partners, so it has
    // a message of its own, which comes before any other.
    Pon(v.TxtValor265, "100");
    esc.limpia();
    arnes::Clic(Boton(&v, 0));
    EXPECT_EQ(esc.textos().value(0), u("Sr. Contribuyente, debe registrar de manera obligatoria "
                                       "a los 100 principales socios o a quienes representen el "
                                       "80% de la participación."));
    // The partners sum 80.00, so 20.01 gives 100.01 and is refused, while 19.99 further down gives
    // 99.99 and is accepted.
    Pon(v.TxtValor265, "20.01");
    esc.limpia();
    arnes::Clic(Boton(&v, 0));
    EXPECT_EQ(esc.textos(), QStringList{kMaximo});  // 80.01 + 20.01
    Pon(v.TxtValor265, "19.99");
    esc.limpia();
    arnes::Clic(Boton(&v, 0));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Columnas("000000000000").value(5), "99");
    // The consolidated row counts as a partner too: the eight from the start and this one.
    EXPECT_EQ(frmDetalleSocios::CuentaSocios(db(), kDeclarante), 9);
}

// Feedback as the percentage is typed; the dates checked on leaving.
TEST_F(Socios, AvisosAlEscribir) {
    frmDetalleSocios v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    // The percentage is left empty so that the text typed next is the whole value.
    Persona(v, "12345678", "");
    arnes::Escribe(v.TxtValor265, "100.5");
    // One message for the whole text, not one for each key.
    EXPECT_EQ(esc.textos(), QStringList{kMaximo});
    esc.limpia();
    // The second point is not accepted, so the digit after it becomes a third decimal: "33.333",
    // and the warning about decimals appears while typing.
    Pon(v.TxtValor265, "33.33.3");
    EXPECT_EQ(v.TxtValor265->Text(), "33.333");
    EXPECT_EQ(esc.textos(), QStringList{u("El Porcentaje debe ser máximo con 2 decimales.")});
    struct Caso {
        QString nacimiento, socio, mensaje;
    } casos[] = {
        {"31/12/1849", "__/__/____", u("La Fecha no es Válida.")},
        {"10/02/1980", "09/02/1980",
         u("La Fecha en que se constituye como socio, asociado, participacionista u otro no "
           "puede ser menor que la fecha de nacimiento.")},
        {"10/02/1980", "10/02/1980", ""},
        {"10/02/____", "09/02/1980", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nacimiento.toStdString());
        // The dates are set with the focus elsewhere; then the focus enters the birth date and
        // leaves it, which is what starts the check. The messages are cleared in between, as the
        // wrong date of an earlier case may complain again.
        arnes::Enfoca(v.TxtAccion10);
        v.MaskEdBox2->setText(c.socio);
        v.MaskEdBox1->setText(c.nacimiento);
        arnes::Enfoca(v.MaskEdBox1);
        esc.limpia();
        arnes::Enfoca(v.TxtAccion10);
        // Pending events are processed before looking at the focus, which must be back on the
        // birth date when it was refused.
        arnes::Procesa();
        EXPECT_EQ(esc.textos().join("|"), c.mensaje);
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(arnes::ConFoco(&v), v.MaskEdBox1);
        }
    }
}

// Limits: adding, the others and the new one; modifying, the row's old
// value left out. The row changed keeps its partner type.
TEST_F(Socios, LimitesYModificacion) {
    // The two rows sum 90, so a new partner with 11 makes 101 and is refused, and one with 10
    // reaches exactly 100 and passes.
    Socio("01", 1, "11111111", "60");
    Socio("02", 6, kRuc, "30");
    {
        frmDetalleSocios v;
        Prepara(v, 1);
        arnes::Muestra(&v);
        Persona(v, "22222222", "11");
        arnes::Clic(Boton(&v, 0));
        EXPECT_EQ(esc.textos(), QStringList{kMaximo});
        // The exit's Yes runs the same limit.
        esc.limpia();
        esc.responde(mensajes::vbYes);
        arnes::Clic(Boton(&v, 1));
        // The first text is the question on leaving, answered Yes; the second is the refusal of
        // the save, which keeps the form open.
        EXPECT_EQ(esc.textos().value(1), kMaximo);
        EXPECT_TRUE(v.isVisible());
        Pon(v.TxtValor265, "10");
        esc.limpia();
        arnes::Clic(Boton(&v, 0));
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    }
    // Takes the added partner out again, so that the change below starts from 60 and 30.
    db().ejecuta("DELETE FROM TMPFKXESOCIOS WHERE nro_doc_socio = '22222222'");
    frmDetalleSocios v;
    Prepara(v, 2, {"02", "6", kRuc});
    arnes::Muestra(&v);
    EXPECT_EQ(v.txtNumDoc->Text(), kRuc);
    EXPECT_EQ(v.TxtAccion10->Text(), "SOCIO " + kRuc);
    EXPECT_EQ(v.MaskEdBox2->Text(), "05/01/2010");
    EXPECT_FALSE(v.Modificado) << "the load's reactions are no change";
    // These three fields are the key by which the row is found, so they stay closed while it is
    // changed.
    for (QWidget* w :
         std::initializer_list<QWidget*>{v.cboTipoSocio240, v.CmbTipDoc245, v.txtNumDoc})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The row's own 30 is left out of the sum: 60 + 41 is 101 and is refused, while 60 + 40 is 100
    // and passes. With the old value counted, 40 would give 130.
    Pon(v.TxtValor265, "41");
    esc.limpia();
    arnes::Clic(Boton(&v, 0));
    EXPECT_EQ(esc.textos(), QStringList{kMaximo});
    Pon(v.TxtValor265, "40");
    esc.limpia();
    arnes::Clic(Boton(&v, 0));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // A change closes the form once it is saved, unlike an add, which stays ready for the next
    // partner.
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Columnas(kRuc).value(10), "40.00");
    EXPECT_EQ(Columnas(kRuc).value(4), "02");
    // The row was changed in its place: still two rows, and the partner type is still "02".
    EXPECT_EQ(Filas(), 2);
}

}  // namespace
