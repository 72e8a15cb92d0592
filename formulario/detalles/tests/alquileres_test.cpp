// The rentals register and its two blocks, offscreen, on an installed suite
// with the suite's own reference data (locations, via and zone types).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/contrapartes/direccion.h"
#include "formulario/detalles/contrapartes/frmdetallealquileres.h"
#include "formulario/detalles/marco/documento.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/frmubigeo.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/filas.h"
#include "pruebas/planes.h"
#include "pruebas/suite_programa.h"
#include "suite/datos_demo.h"

using controles::CajaTexto;
using controles::ListaDesplegable;
using detalles::frmDetalleAlquileres;

namespace {

// The declarant of the whole suite. The rules refuse this number as the lessor's, so it can't
// stand in for kArrendador.
const QString kRuc = "20100070970";
// A RUC with a valid check digit: 2*5 + 6*3 = 28, 28 mod 11 = 6 and 11 - 6 = 5, the last digit.
// Changing that digit makes the "ruc invalido" case.
const QString kArrendador = "20600000005";
using texto::u;

// Finds an entry by the code in its first two characters, trimmed, so "01" finds a padded code and
// "1" a one-digit one, but neither finds the other. The first match wins. -1 means no such entry,
// which as a list index leaves nothing chosen.
int Item(ListaDesplegable* l, const QString& codigo) {
    for (int i = 0; i < l->ListCount(); ++i)
        if (texto::Trim(texto::Left(l->List(i), 2)) == codigo) return i;
    return -1;
}

class Alquileres : public detalles::prueba::RegistroPrueba {
protected:
    static void SetUpTestSuite() {
        RegistroPrueba::SetUpTestSuite();
        // Runs after the base has set the suite up, since it writes the reference data through
        // db(). The zone and document lists of the dialogs below are filled from that data.
        suite::EscribeDatosSuite(db());
        // A type code "12" keeps its name but shows no label.
        db().ejecuta(
            "INSERT OR IGNORE INTO PARAM (Numero, Argumento, Funcion) VALUES "
            "('059', '12', 'ZZZ. ZONA DOCE')");
    }
    // The tests reuse correl_pred 1, 2 and 3 and count rows from an empty table, so rentals of one
    // test must not reach the next.
    QStringList aVaciar() const override { return {"TMPFKZAALQUILER"}; }
    // The location look-up is set on the UbigeoQVR type, not on one dialog, so it has to be in
    // place before a test builds a form that describes a location code.
    void SetUp() override {
        RegistroPrueba::SetUp();
        controles::UbigeoQVR::EstableceConsulta(controles::ConsultaUbigeoParam(db()));
    }
    // The look-up was built on db(), so it is dropped before the base does its own teardown.
    void TearDown() override {
        controles::UbigeoQVR::EstableceConsulta({});
        RegistroPrueba::TearDown();
    }

    // A dialog as the rentals section opens it.
    static void Prepara(frmDetalleAlquileres& v, short accion, const QString& correl,
                        const QString& tipo = {}, const QString& nro = {}) {
        // These values go in before the dialog is shown or Carga() runs, because loading reads
        // them. Accion 1 goes with a new row and leaves the document empty; Accion 2 goes with a
        // stored row, its number and its lessor's document.
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = accion;
        v.CorrelPredio = correl;
        v.TipoDoc = tipo;
        v.NroDoc = nro;
    }
    // Address boxes go by index: 106 location code, 108 zone name, 110 road name, 111 number, 117
    // reference. The type lists sit between them, 107 for the zone and 109 for the road.
    static CajaTexto* Caja(frmDetalleAlquileres& v, int i) { return (*v.direccion->txtValor)[i]; }
    static ListaDesplegable* Tipo(frmDetalleAlquileres& v, int i) {
        return v.direccion->cbocasilla.at(i);
    }
    // The user's document and amount.
    static void Documento(frmDetalleAlquileres& v, const QString& tipo, const QString& nro,
                          const QString& monto) {
        // The type comes first: a number typed with no type chosen is refused with a message and
        // emptied.
        arnes::Elige(v.CmbTipDoc245, Item(v.CmbTipDoc245, tipo));
        arnes::Escribe(v.txtNumDoc, nro);
        arnes::Escribe(v.txtMontoAnual, monto);
    }
    // A property at the demo address, its location through the picker.
    void Predio(frmDetalleAlquileres& v, const QString& numero = "123") {
        // Kind 2 is the property. Choosing it shows the address frames that the following steps
        // click and type in.
        arnes::Clic((*v.optbien)[2]);
        // Installed before the click on cmdUbigeo, because that click opens the picker and waits
        // for its result. The function plays the user: it sets the code, presses the first button
        // and returns 1 for an accepted dialog.
        ventanas::EstableceMostrador([](controles::Ventana* w) {
            auto* p = dynamic_cast<frmUbigeo*>(w);
            EXPECT_NE(p, nullptr);
            // EXPECT_NE records the failure but goes on, so this return keeps a wrong window from
            // being dereferenced.
            if (!p) return 0;
            p->UbigeoQVR1->setCodigoubigeo("150122");
            p->cmdAccion_Click(0);
            return 1;
        });
        arnes::Clic(v.direccion->cmdUbigeo);
        arnes::Elige(Tipo(v, 107), Item(Tipo(v, 107), "01"));
        // Typed in lower case on purpose: the saved row is expected to hold "LOS PINOS" and "LAS
        // FLORES".
        arnes::Escribe(Caja(v, 108), "los pinos");
        arnes::Elige(Tipo(v, 109), Item(Tipo(v, 109), "02"));
        arnes::Escribe(Caja(v, 110), "las flores");
        arnes::Escribe(Caja(v, 111), numero);
        arnes::Escribe(Caja(v, 117), "frente al parque");
    }
    // Reads a rental by its number into a map keyed by column name, so a test can compare just the
    // columns it cares about.
    QVariantMap Fila(int correl) {
        QVariantMap m;
        const datos::Recordset rs =
            db().abre("SELECT * FROM TMPFKZAALQUILER WHERE correl_pred = ?", {correl});
        // With no such row the map stays empty and value() gives an invalid QVariant, whose text
        // is "". A comparison with "" would therefore pass, so check Filas() or a non-empty column
        // too.
        if (rs.vacio()) return m;
        const auto r = *rs.begin();
        for (const char* c :
             {"tip_doc_d",          "doc_id_d",   "periodo",      "formulario", "correl_pred",
              "tipo_doc",           "nro_doc",    "mto_alquiler", "tip_bien",   "des_bien",
              "des_identificacion", "cod_ubigeo", "tip_via",      "des_via",    "tip_zona",
              "des_zona",           "numero",     "kilometro",    "manzana",    "interior",
              "departamento",       "lote",       "referencia",   "num_mes",    "cnumero"})
            m[c] = r.valor(QString::fromLatin1(c));
        return m;
    }
    // Counts the rentals of the whole table, without filtering by declarant or period.
    int Filas() { return db().escalar("SELECT count(*) FROM TMPFKZAALQUILER").toInt(); }

    // Stands in for the user at message boxes: it records their texts, titles and styles and gives
    // the answers queued with responde(). A test that expects silence checks that textos() is
    // empty.
    arnes::Escenario esc;
};

// ------------------------------------------------------------ the user's road

// What the user sees of the three lists: items, choice and widths.
QStringList Listas(frmDetalleAlquileres& v) {
    // Flattens the document, zone and road lists into plain lines, so that two moments of the
    // dialog compare with one EXPECT_EQ and a difference prints as text.
    QStringList r;
    for (ListaDesplegable* l :
         {v.CmbTipDoc245, v.direccion->cbocasilla.at(107), v.direccion->cbocasilla.at(109)}) {
        // The heading line of a list: name, chosen index, width of the dropped list and minimum
        // width. The widths are there so that a list refilled with the same items but sized
        // otherwise also fails.
        r << QString("%1 %2 %3 %4")
                 .arg(l->objectName())
                 .arg(l->ListIndex())
                 .arg(l->AnchoLista())
                 .arg(l->minimumWidth());
        for (int i = 0; i < l->ListCount(); ++i) r << l->List(i);
    }
    return r;
}

// One dialog takes three rentals in a row. With Accion 1, Aceptar saves, clears the fields and
// moves CorrelPredio on, so each step starts from the state the one before it left.
TEST_F(Alquileres, ElUsuarioAgregaPrediosYUnMuebleYSaleSinPregunta) {
    frmDetalleAlquileres v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    // Taken before anything is chosen. The comparisons after the clearings are against this
    // picture.
    const QStringList listas = Listas(v);
    EXPECT_EQ(v.windowTitle(), u("Registro de Detalle de Alquileres"));
    EXPECT_EQ(v.HelpContextID, 1050);
    EXPECT_EQ(v.BotonAceptar()->Caption(), "Aceptar");
    EXPECT_EQ(v.BotonSalir()->Caption(), "Salir");
    EXPECT_EQ(v.BotonSalir()->objectName(), "cmdCancelar");
    // The height with no kind of asset chosen, the base for the two size checks below.
    const int alto = v.height();

    Documento(v, "06", kArrendador, "1500");
    Predio(v);
    EXPECT_GT(v.height(), alto) << "a property shows the address frames";
    EXPECT_EQ(v.direccion->lblDesUbi->Caption(), "LIMA-LIMA-MIRAFLORES");
    EXPECT_TRUE(v.Modificado);
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    ASSERT_EQ(Filas(), 1);
    const QVariantMap f = Fila(1);
    // Text arrives in upper case, the kind is 2 and the fields left blank are stored as "". Only
    // num_mes is expected to be null.
    const QVariantMap esperado{{"tip_doc_d", 6},
                               {"doc_id_d", kRuc},
                               {"periodo", "2018"},
                               {"formulario", "0KZO"},
                               {"correl_pred", 1},
                               {"tipo_doc", 6},
                               {"nro_doc", kArrendador},
                               {"mto_alquiler", "1500"},
                               {"tip_bien", 2},
                               {"des_bien", ""},
                               {"des_identificacion", ""},
                               {"cod_ubigeo", "150122"},
                               {"tip_via", "02"},
                               {"des_via", "LAS FLORES"},
                               {"tip_zona", "01"},
                               {"des_zona", "LOS PINOS"},
                               {"numero", "123"},
                               {"kilometro", ""},
                               {"manzana", ""},
                               {"interior", ""},
                               {"departamento", ""},
                               {"lote", ""},
                               {"referencia", "FRENTE AL PARQUE"},
                               {"num_mes", QVariant()},
                               {"cnumero", "000000"}};
    // Compared as text, so the number 6 equals "6" whichever type the column gives back.
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(f.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // The loop can't tell null from an empty string, as both turn into "", so null is checked
    // apart.
    EXPECT_TRUE(f.value("num_mes").isNull());

    // Cleared and open for the next rental.
    EXPECT_TRUE(v.isVisible());
    // Clearing the fields must not count as an edit, or Salir would ask to save an empty form.
    EXPECT_FALSE(v.Modificado);
    EXPECT_EQ(v.CmbTipDoc245->ListIndex(), -1);
    EXPECT_EQ(v.txtNumDoc->Text(), "");
    EXPECT_EQ(v.optbien->Seleccionado(), -1);
    EXPECT_EQ(Caja(v, 106)->Text(), "");
    // The picker's code lives outside the dialog. Left in place it could reach the next rental, so
    // the clearing has to empty it as well.
    EXPECT_EQ(estado::UbigeoCodigo, "");
    EXPECT_EQ(arnes::ConFoco(&v), v.CmbTipDoc245);
    // The number following the row just saved; the next Aceptar writes row 2, not row 1 again.
    EXPECT_EQ(v.CorrelPredio, "2");
    EXPECT_EQ(Listas(v), listas) << "the lists come back as at load";

    // The same lessor at the same address: the question; No keeps it open.
    Documento(v, "06", kArrendador, "900");
    Predio(v);
    // The answer is queued before the click, because the box is raised and answered inside it.
    esc.responde(mensajes::vbNo);
    arnes::Clic(v.BotonAceptar());
    ASSERT_EQ(
        esc.textos(),
        QStringList{u("Ya ingresó este predio, desea ingresar predio con la misma dirección?")});
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbYesNo + mensajes::vbQuestion);
    EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
    // No saves nothing and leaves what was typed, so the user can correct it; the second click
    // below reuses the same fields.
    EXPECT_EQ(Filas(), 1);
    EXPECT_EQ(v.txtMontoAnual->Text(), "900");
    esc.limpia();
    esc.responde(mensajes::vbYes);
    arnes::Clic(v.BotonAceptar());
    ASSERT_EQ(Filas(), 2);
    EXPECT_EQ(Fila(2).value("mto_alquiler").toString(), "900");
    // The question just answered is still recorded; without this the check for silence after the
    // vehicle would fail.
    esc.limpia();

    // A vehicle: small dialog, the plate's label and length.
    Documento(v, "06", kArrendador, "0012");
    arnes::Clic((*v.optbien)[1]);
    EXPECT_FALSE(v.direccion->fraDireccion->isVisible());
    EXPECT_TRUE(v.frmBien->isVisible());
    // The property's address frame is gone again, so the dialog must be shorter than its first
    // height plus that frame.
    EXPECT_LT(v.height(), alto + v.direccion->fraDireccion->height());
    arnes::Elige(v.cboMueble, Item(v.cboMueble, "1"));
    EXPECT_EQ(v.lblDes->Caption(), u("Vehículos"));
    EXPECT_EQ(v.lblEtiqueta->Caption(), u("Número de Placa"));
    EXPECT_EQ(v.txtDes->MaxLength(), 7);
    // A plate holds seven characters: of the eight typed the last is dropped and the letters go to
    // upper case, giving "ABC-123".
    arnes::Escribe(v.txtDes, "abc-1234");
    EXPECT_EQ(v.txtDes->Text(), "ABC-123");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    const QVariantMap m = Fila(3);
    EXPECT_EQ(m.value("tip_bien").toInt(), 1);
    EXPECT_EQ(m.value("des_bien").toString(), "1");
    EXPECT_EQ(m.value("des_identificacion").toString(), "ABC-123");
    // The amount was typed as "0012" and is stored without its leading zeros.
    EXPECT_EQ(m.value("mto_alquiler").toString(), "12");
    EXPECT_EQ(Listas(v), listas) << "the address lists unread since the last clearing";

    // Nothing typed since: Salir closes at once.
    arnes::Clic(v.BotonSalir());
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(v.isVisible());
}

// Over a clearing the lists keep their items only while the parameters give
// the same ones: types renamed meanwhile show as a dialog opened now shows them.
TEST_F(Alquileres, TrasAceptarLasListasTraenLosTiposCambiados) {
    // Like Listas but without the widths: here only the choices and the items are compared.
    auto items = [](frmDetalleAlquileres& v) {
        QStringList r;
        for (ListaDesplegable* l :
             {v.CmbTipDoc245, v.direccion->cbocasilla.at(107), v.direccion->cbocasilla.at(109)}) {
            r << QString("%1 %2").arg(l->objectName()).arg(l->ListIndex());
            for (int i = 0; i < l->ListCount(); ++i) r << l->List(i);
        }
        return r;
    };
    frmDetalleAlquileres v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    // The names before the rename, kept to prove further down that the rename really shows.
    const QStringList alCargar = items(v);
    Documento(v, "06", kArrendador, "1500");
    Predio(v);
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();

    // a letter of each document and zone type's name as the lists show it
    const datos::Recordset antes =
        db().abre("SELECT Numero, Argumento, Funcion FROM PARAM WHERE Numero IN ('044', '059')");
    // PARAM is reference data shared by the suite and is not among the tables of aVaciar(), so the
    // old names are put back here. Being a destructor, it also runs when an ASSERT leaves the test
    // early.
    struct Restaura {
        datos::Base& db;
        const datos::Recordset& filas;
        ~Restaura() {
            // Columns follow the SELECT above: 0 is Numero, 1 Argumento, 2 Funcion. restaura is
            // declared after antes and so is destroyed first, while these rows still exist.
            for (const auto& r : filas)
                db.ejecuta("UPDATE PARAM SET Funcion = ? WHERE Numero = ? AND Argumento = ?",
                           {r.valor(2), r.valor(0), r.valor(1)});
        }
    } restaura{db(), antes};
    // For '044' the first letter becomes Z. For '059' it is the sixth, because a zone's name
    // follows a five-character prefix, like the "ZZZ. " of "ZZZ. ZONA DOCE".
    db().ejecuta(
        "UPDATE PARAM SET Funcion = CASE Numero WHEN '044' THEN 'Z' || substr(Funcion, 2) "
        "ELSE substr(Funcion, 1, 5) || 'Z' || substr(Funcion, 7) END "
        "WHERE Numero IN ('044', '059')");
    // Nothing touches the dialog between the rename and this reading. The clearing came before the
    // rename, so the lists must take up the new names by the time they are read.
    const QStringList trasCambio = items(v);
    // Without this the test would also pass if the rename had changed nothing that the lists show.
    EXPECT_NE(trasCambio, alCargar);
    frmDetalleAlquileres nuevo;
    Prepara(nuevo, 1, "2");
    arnes::Muestra(&nuevo);
    // The chosen index is part of the comparison, so the cleared dialog must also have the same
    // choice as a new one.
    EXPECT_EQ(trasCambio, items(nuevo));
}

TEST_F(Alquileres, ModificarCargaLaFilaBloqueaElDocumentoYGuardaAlSalir) {
    // Both rows share one address and differ in the reference, "A" or "B". The reference is not
    // part of the address key, so each is a repeat of the other.
    for (int c : {1, 2})
        pruebas::InsertaFila(db(), "TMPFKZAALQUILER",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", kRuc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"correl_pred", c},
                              {"tipo_doc", 6},
                              {"nro_doc", kArrendador},
                              {"mto_alquiler", "700"},
                              {"tip_bien", 2},
                              {"des_bien", ""},
                              {"cod_ubigeo", "150122"},
                              {"tip_zona", "01"},
                              {"des_zona", "LOS PINOS"},
                              {"tip_via", "02"},
                              {"des_via", "LAS FLORES"},
                              {"numero", "123"},
                              {"referencia", c == 1 ? "A" : "B"},
                              {"cnumero", "000000"}});
    {
        // Only the address changed: Salir closes without asking, losing it.
        frmDetalleAlquileres v;
        // The stored type is "6" without padding, while the list's entries start with "06"; the
        // load has to match the two.
        Prepara(v, 2, "2", "6", kArrendador);
        arnes::Muestra(&v);
        EXPECT_EQ(v.txtNumDoc->Text(), kArrendador);
        EXPECT_EQ(texto::Left(v.CmbTipDoc245->Text(), 2), "06");
        EXPECT_FALSE(v.CmbTipDoc245->isEnabled());
        EXPECT_FALSE(v.txtNumDoc->isEnabled());
        EXPECT_EQ(v.optbien->Seleccionado(), 2);
        EXPECT_TRUE(v.direccion->fraDireccion->isVisible());
        EXPECT_EQ(v.direccion->lblDesUbi->Caption(), "LIMA-LIMA-MIRAFLORES");
        EXPECT_EQ(v.direccion->lblTipZon->Caption().trimmed(), "URBANIZACION");
        EXPECT_EQ(Caja(v, 108)->Text(), "LOS PINOS");
        EXPECT_EQ(Caja(v, 117)->Text(), "B");
        // Filling the fields from the row must not mark the dialog, otherwise Salir would ask
        // right after opening.
        EXPECT_FALSE(v.Modificado);
        arnes::Escribe(Caja(v, 111), "9");
        arnes::Clic(v.BotonSalir());
        EXPECT_TRUE(esc.textos().isEmpty());
        EXPECT_FALSE(v.isVisible());
        // The "9" typed in the number box is lost with the dialog; the row keeps its 123.
        EXPECT_EQ(Fila(2).value("numero").toString(), "123");
    }
    {
        // The amount changed: the question; Yes saves the same row, and the
        // repeated address (row 1) is asked about, not the row itself.
        frmDetalleAlquileres v;
        Prepara(v, 2, "2", "6", kArrendador);
        arnes::Muestra(&v);
        // The loaded 700 is taken out first, so that the amount saved is just the 800 typed next.
        v.txtMontoAnual->setText(QString());
        arnes::Escribe(v.txtMontoAnual, "800");
        // Two answers for two boxes, used in order: the first to saving the changes, the second to
        // the repeated address.
        esc.responde(mensajes::vbYes);
        esc.responde(mensajes::vbYes);
        arnes::Clic(v.BotonSalir());
        EXPECT_EQ(esc.textos(),
                  (QStringList{u("¿El formulario ha sido modificado, desea guardar los cambios?"),
                               u("Ya ingresó este predio, desea ingresar predio con la misma "
                                 "dirección?")}));
        EXPECT_FALSE(v.isVisible());
        // An edit updates row 2 in place; a third row here would mean that it was inserted anew.
        EXPECT_EQ(Filas(), 2);
        const QVariantMap f = Fila(2);
        EXPECT_EQ(f.value("mto_alquiler").toString(), "800");
        EXPECT_EQ(f.value("nro_doc").toString(), kArrendador);
        EXPECT_EQ(f.value("referencia").toString(), "B");
    }
    esc.limpia();
    {
        // Row 1 alone in the table: saving it unchanged asks nothing.
        db().ejecuta("DELETE FROM TMPFKZAALQUILER WHERE correl_pred = 2");
        frmDetalleAlquileres v;
        Prepara(v, 2, "1", "6", kArrendador);
        arnes::Muestra(&v);
        arnes::Clic(v.BotonAceptar());
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        // With Accion 2, Aceptar closes the dialog. With Accion 1 it clears the fields and stays
        // open.
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(Fila(1).value("mto_alquiler").toString(), "700");
    }
}

TEST_F(Alquileres, ElDespachadorAbreElDialogoConSusValores) {
    pruebas::InsertaFila(db(), "TMPFKZAALQUILER",
                         {{"tip_doc_d", 6},
                          {"doc_id_d", kRuc},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"correl_pred", 4},
                          {"tipo_doc", 1},
                          {"nro_doc", "12345678"},
                          {"mto_alquiler", "10"},
                          {"tip_bien", 3},
                          {"des_bien", "1"},
                          {"des_identificacion", "PARTIDA 1"}});
    // The expectations live in a function that the dispatcher has to reach. If no window were
    // opened they would not run at all, and this flag makes that a failure.
    bool visto = false;
    // Called in place of showing the window. The fields are already loaded at this point, so they
    // can be checked without a visible dialog.
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        auto* v = dynamic_cast<frmDetalleAlquileres*>(w);
        EXPECT_NE(v, nullptr);
        if (!v) return 0;
        visto = true;
        EXPECT_EQ(v->CorrelPredio, "4");
        // The first parameter goes in as the number 1 and arrives as text.
        EXPECT_EQ(v->TipoDoc, "1");
        EXPECT_EQ(v->NroDoc, "12345678");
        EXPECT_TRUE(v->Contexto.DesdeHistorico);
        EXPECT_EQ(v->Contexto.Accion, 2);
        EXPECT_EQ(v->txtNumDoc->Text(), "12345678");
        EXPECT_EQ(v->lblEtiqueta->Caption(), "Partida Registral");
        EXPECT_EQ(v->txtDes->Text(), "PARTIDA 1") << "the asset's click keeps what was loaded";
        EXPECT_EQ(v->lblDes->Caption(), u("Concesión Minera"));
        return 1;
    });
    // Modo arrives as Contexto.Accion, Correlativo as CorrelPredio, and the first two parameters
    // as the lessor's document type and number.
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 2,
                                 .Clave = "frmDetalleAlquileres",
                                 .DesdeHistorico = true,
                                 .Correlativo = "4",
                                 .Parametros = {1, "12345678", "", ""}});
    EXPECT_TRUE(visto);
}

// ------------------------------------------------------------ the rules

struct Caso {
    const char* nombre;
    // Runs on a loaded dialog whose lists are filled, before the checks are called.
    std::function<void(frmDetalleAlquileres&)> prepara;
    // The whole text of the single box expected, compared exactly, double blanks included.
    QString mensaje;
    QString foco;  // objectName of the control that gets the focus; "" unchanged
};

// A valid rental of each kind, that each case then breaks.
void Mueble(frmDetalleAlquileres& v) {
    // Starts from no choice, so a missing "06" entry leaves the list empty instead of keeping an
    // earlier type.
    v.CmbTipDoc245->setListIndex(-1);
    for (int i = 0; i < v.CmbTipDoc245->ListCount(); ++i)
        if (texto::Left(v.CmbTipDoc245->List(i), 2) == "06") v.CmbTipDoc245->setListIndex(i);
    v.txtNumDoc->setText(kArrendador);
    v.txtMontoAnual->setText("1500");
    (*v.optbien)[1]->setValue(true);
    // Kind, then asset, then identification: a change of kind leaves no asset chosen, and the
    // asset sets how long the identification may be.
    v.cboMueble->setListIndex(0);
    v.txtDes->setText("ABC123");
}
// Takes document and amount from Mueble and then switches the kind to property. The address it
// fills makes the key "1501220102LOS PINOSLAS FLORES123", which the repeated-address tests rely
// on.
void Inmueble(frmDetalleAlquileres& v) {
    Mueble(v);
    (*v.optbien)[2]->setValue(true);
    auto& d = *v.direccion;
    (*d.txtValor)[106]->setText("150122");
    // The type before the name, since choosing the empty type item empties the name box.
    d.cbocasilla.at(107)->setListIndex(Item(d.cbocasilla.at(107), "01"));
    (*d.txtValor)[108]->setText("LOS PINOS");
    d.cbocasilla.at(109)->setListIndex(Item(d.cbocasilla.at(109), "02"));
    (*d.txtValor)[110]->setText("LAS FLORES");
    (*d.txtValor)[111]->setText("123");
}
CajaTexto* C(frmDetalleAlquileres& v, int i) { return (*v.direccion->txtValor)[i]; }

// Runs one case on a dialog of its own, so no case sees what another left. An ASSERT here leaves
// only this function, and the caller's loop goes on with the next case.
void Evalua(const Caso& c, arnes::Escenario& esc, bool respondeNo = false) {
    SCOPED_TRACE(c.nombre);
    frmDetalleAlquileres v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 1;
    // A number that no stored row has, so the row inserted for the repeated-address case counts as
    // another rental.
    v.CorrelPredio = "9";
    // Never shown: the checks alone give the messages and the focus.
    ASSERT_TRUE(v.Carga());
    c.prepara(v);
    // A known starting point: a case with an empty foco expects the focus to be still here. In a
    // window not shown, focusWidget() gives the child that last asked for the focus.
    v.txtMontoAnual->setFocus();
    // Drops the boxes that preparing the case may have raised, so that the count below is of
    // ValidaDatos alone.
    esc.limpia();
    if (respondeNo) esc.responde(mensajes::vbNo);
    EXPECT_FALSE(v.ValidaDatos());
    // Exactly one box: the checks stop at the first broken rule and don't pile up messages.
    ASSERT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(esc.textos().first(), c.mensaje);
    EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
    // The repeated address is a question and not an error, so the critical style is asked only of
    // the refusals.
    if (!respondeNo) {
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
    }
    EXPECT_FALSE(v.isVisible());
    QWidget* foco = v.focusWidget();
    EXPECT_EQ(foco ? foco->objectName() : QString(), c.foco.isEmpty() ? "txtMontoAnual" : c.foco);
}

TEST_F(Alquileres, LasReglasDelAlquilerEnSuOrden) {
    const Caso casos[] = {
        {"numero vacio",
         [](auto& v) {
             Mueble(v);
             // A lone blank counts as an empty number.
             v.txtNumDoc->setText(" ");
         },
         u("Número de Documento Inválido"), "txtNumDoc"},
        {"sin tipo",
         [](auto& v) {
             Mueble(v);
             v.CmbTipDoc245->setListIndex(-1);
             // The number is filled so that the rule for an empty number does not answer first.
             v.txtNumDoc->setText("1");
         },
         u("Tipo de Documento Inválido"), "CmbTipDoc245"},
        {"largo del tipo",
         [](auto& v) {
             Mueble(v);
             // Ten digits, one short of the eleven a RUC has.
             v.txtNumDoc->setText("2060000000");
         },
         u("Número de Documento Inválido"), "txtNumDoc"},
        {"ruc invalido",
         [](auto& v) {
             Mueble(v);
             // The length is right but the check digit should be 5, so the case gets past the
             // length rule and stops at the RUC's own.
             v.txtNumDoc->setText("20600000004");
         },
         u("Número de RUC es Invalido"), "txtNumDoc"},
        {"ruc del declarante",
         [](auto& v) {
             Mueble(v);
             // A valid RUC, so the format rules let it through and the comparison with the
             // declarant decides.
             v.txtNumDoc->setText(kRuc);
         },
         u("No puede registrar alquiler con el número de RUC del declarante"), "txtNumDoc"},
        {"monto vacio",
         [](auto& v) {
             Mueble(v);
             v.txtMontoAnual->setText("");
         },
         u("Ingrese el monto de alquiler anual"), "txtMontoAnual"},
        {"monto cero",
         [](auto& v) {
             Mueble(v);
             v.txtMontoAnual->setText("0");
         },
         u("El monto anual del alquiler debe ser mayor a 0."), "txtMontoAnual"},
        {"sin tipo de bien",
         [](auto& v) {
             Mueble(v);
             v.optbien->Ninguno();
         },
         u("Debe seleccionar el tipo de bien que ha alquilado"), ""},
        {"predio sin ubigeo",
         [](auto& v) {
             Inmueble(v);
             // The address block's own rule, reached through the dialog's checks once the kind is
             // property.
             C(v, 106)->setText("");
         },
         u("Ingrese el ubigeo del predio."), "cmdUbigeo"},
        {"sin bien",
         [](auto& v) {
             Mueble(v);
             // The identification is left filled, so the missing asset is what stops it.
             v.cboMueble->setListIndex(-1);
         },
         u("Debe elegir el bien"), ""},
        {"sin identificacion",
         [](auto& v) {
             Mueble(v);
             v.txtDes->setText("  ");
         },
         u("Debe registrar el número de placa, matrícula, partida registral u otros."), "txtDes"},
    };
    for (const Caso& c : casos) Evalua(c, esc);
}

TEST_F(Alquileres, LasReglasDeLaDireccionEnSuOrden) {
    // Wraps a change so that it applies to a valid property. The function is captured by copy,
    // because the lambda returned outlives this call.
    auto con = [](std::function<void(frmDetalleAlquileres&)> f) {
        return [f](frmDetalleAlquileres& v) {
            Inmueble(v);
            f(v);
        };
    };
    // Some changes pass one rule to reach another: "159999" has six digits but is no known
    // location, and an "A" in box 113 is fine by itself but not beside the number 123.
    const Caso casos[] = {
        {"1 ubigeo vacio", con([](auto& v) { C(v, 106)->setText(""); }),
         u("Ingrese el ubigeo del predio."), "cmdUbigeo"},
        {"2 ubigeo inexistente", con([](auto& v) { C(v, 106)->setText("159999"); }),
         u("El ubigeo del predio no existe."), "cmdUbigeo"},
        {"3 zona sin nombre", con([](auto& v) { C(v, 108)->setText(" "); }),
         u("Ingrese el nombre de la zona."), "txtValor(108)"},
        {"4 nombre sin zona", con([](auto& v) {
             v.direccion->cbocasilla.at(107)->setListIndex(0);
             // Choosing the empty item has just emptied the name, so it is written again to leave
             // a name without a zone type.
             C(v, 108)->setText("LOS PINOS");
         }),
         u("Debe ingresar la zona."), ""},
        {"5 via sin nombre", con([](auto& v) { C(v, 110)->setText(""); }),
         u("Ingrese el nombre de  la vía."), "txtValor(110)"},
        {"6 nombre sin via", con([](auto& v) {
             v.direccion->cbocasilla.at(109)->setListIndex(0);
             C(v, 110)->setText("LAS FLORES");
         }),
         u("Debe ingresar el tipo de vía."), "cbocasilla(109)"},
        {"7 sin zona ni via", con([](auto& v) {
             // Both names go with their types here, so neither "name without type" rule applies
             // and the one asking for a zone or a road is reached.
             v.direccion->cbocasilla.at(107)->setListIndex(0);
             v.direccion->cbocasilla.at(109)->setListIndex(0);
         }),
         u("Debe ingresar la zona y/o  la vía."), "cbocasilla(107)"},
        {"8 sin numero km ni manzana", con([](auto& v) {
             C(v, 111)->setText("");
             // Box 116 has a value, yet it does not stand in for a number, a kilometre or a block.
             C(v, 116)->setText("3");
         }),
         u("Ingrese el Número o  el kilómetro o la manzana"), "txtValor(111)"},
        {"9 ValidaDireccion", con([](auto& v) { C(v, 113)->setText("A"); }),
         u("Si tiene información en Número, no deberá tener información en Km, Manzana/Lote  o "
           "viceversa"),
         ""},
        {"9 SN sin referencia", con([](auto& v) { C(v, 111)->setText("SN"); }),
         u("La referencia es obligatoria si es que indicó SN en el número"), ""},
        {"10 numero cero", con([](auto& v) { C(v, 111)->setText("0"); }),
         u("Debe ingresar número distinto de 0"), "txtValor(111)"},
    };
    for (const Caso& c : casos) Evalua(c, esc);

    // 11: another row at the same address; answered No.
    pruebas::InsertaFila(db(), "TMPFKZAALQUILER",
                         {{"tip_doc_d", 6},
                          {"doc_id_d", kRuc},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"correl_pred", 1},
                          {"tipo_doc", 6},
                          {"nro_doc", kArrendador},
                          {"cod_ubigeo", "150122"},
                          {"tip_zona", "01"},
                          {"des_zona", "LOS PINOS"},
                          {"tip_via", "02"},
                          {"des_via", "LAS FLORES"},
                          {"numero", "123"},
                          {"referencia", "OTRA"}});
    // The stored row has number 1 and the dialog 9, and their references differ; it is still a
    // repeat. After the No the checks fail and the focus stays where it was.
    Evalua({"11 repetido", [](auto& v) { Inmueble(v); },
            u("Ya ingresó este predio, desea ingresar predio con la misma dirección?"), ""},
           esc, true);
}

// ------------------------------------------------------------ the blocks

TEST_F(Alquileres, DomRepetidoComparaLaClaveExactaSinLaReferenciaNiLaFilaPropia) {
    frmDetalleAlquileres v;
    Prepara(v, 1, "5");
    ASSERT_TRUE(v.Carga());
    auto& d = *v.direccion;
    // Location, zone type, road type, zone name, road name and number, joined into "1501220102LOS
    // PINOSLAS FLORES123".
    const QString clave =
        "150122"
        "01"
        "02"
        "LOS PINOS"
        "LAS FLORES"
        "123";
    EXPECT_FALSE(d.DomRepetido(clave)) << "no other row";
    pruebas::InsertaFila(db(), "TMPFKZAALQUILER",
                         {{"tip_doc_d", 6},
                          {"doc_id_d", kRuc},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"correl_pred", 3},
                          {"cod_ubigeo", "150122"},
                          {"tip_zona", "01"},
                          {"des_zona", "LOS PINOS"},
                          {"tip_via", "02"},
                          {"des_via", "LAS FLORES"},
                          {"numero", "123"},
                          {"referencia", "X"}});
    // Look-ups through the installed indexes, not passes over the rentals.
    auto plan = [](const std::function<void()>& paso) {
        pruebas::Sentencias grabadas(db());
        paso();
        QStringList detalles;
        for (const pruebas::Sentencia& s : grabadas.lista()) {
            // If the prepare fails this stays null; stepping it then gives no row and finalizing
            // it does nothing, so the failure is reported without a crash.
            sqlite3_stmt* st = nullptr;
            const QByteArray q = ("EXPLAIN QUERY PLAN " + s.sql).toUtf8();
            EXPECT_EQ(sqlite3_prepare_v2(db().nativo(), q.constData(), -1, &st, nullptr),
                      SQLITE_OK);
            while (sqlite3_step(st) == SQLITE_ROW)
                detalles << reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            sqlite3_finalize(st);
        }
        return detalles.join(" / ");
    };
    // The index is on an expression, and SQLite uses it only when the query writes that same
    // expression. A change to the way the key is joined must be made in both. The text is SQLite's
    // own wording, which may vary with its version.
    EXPECT_EQ(plan([&] { EXPECT_TRUE(d.DomRepetido(clave)); }),
              "SEARCH TMPFKZAALQUILER USING INDEX IX_TMPFKZAALQUILER_DIRECCION (<expr>=?)");
    // Covering means that the answer comes from the index without reading the rows.
    EXPECT_EQ(plan([&] { v.GeneraCorrel(); }),
              "SEARCH TMPFKZAALQUILER USING COVERING INDEX IX_TMPFKZAALQUILER_CORREL");
    EXPECT_FALSE(
        d.DomRepetido("150122"
                      "01"
                      "02"
                      "Los Pinos"
                      "LAS FLORES"
                      "123"))
        << "case counts";
    // The whole key has to match; a stored key that is just its beginning is not enough.
    EXPECT_FALSE(d.DomRepetido(clave + "1"));
    // Now the dialog edits row 3 itself; the number is read at the time of the call, with no new
    // load.
    v.CorrelPredio = "3";
    EXPECT_FALSE(d.DomRepetido(clave)) << "the row itself is left out";
    // The stored parts are joined without separators, as the typed ones.
    pruebas::InsertaFila(db(), "TMPFKZAALQUILER",
                         {{"tip_doc_d", 6},
                          {"doc_id_d", kRuc},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"correl_pred", 7},
                          {"cod_ubigeo", "150122"},
                          {"tip_zona", "01"},
                          {"des_zona", "LOS PINOSLAS"},
                          {"tip_via", "02"},
                          {"des_via", " FLORES"},
                          {"numero", "123"}});
    // Row 3 is still left out as the dialog's own, so the match comes from row 7: "LOS PINOSLAS" +
    // " FLORES" joins to the same text as "LOS PINOS" + "LAS FLORES".
    EXPECT_TRUE(d.DomRepetido(clave));

    // The key the fields make: no separators, reference left out.
    Inmueble(v);
    C(v, 117)->setText("CUALQUIERA");
    EXPECT_EQ(d.ClaveDireccion(), clave);
    v.CorrelPredio = "5";
    // One more than the highest stored number, 7, even though the dialog holds 5 and the numbers
    // below 3 are free.
    EXPECT_EQ(v.GeneraCorrel(), 8);
}

TEST_F(Alquileres, LasListasMuestranEnteroLoElegido) {
    frmDetalleAlquileres v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    // Every entry's shown text (before the codes padded out of sight) fits
    // the box it is chosen in.
    for (ListaDesplegable* l : {v.CmbTipDoc245, Tipo(v, 107), Tipo(v, 109)}) {
        SCOPED_TRACE(l->objectName().toStdString());
        // An empty or single-entry list would let the loop below pass without measuring any real
        // name.
        ASSERT_GT(l->ListCount(), 1);
        for (int i = 0; i < l->ListCount(); ++i) {
            const QString t = l->List(i);
            // The text is cut at the first run of eight blanks. With no such run indexOf gives -1,
            // and left(-1) returns the whole text.
            const QString vista = t.left(t.indexOf(QString(8, u' '))).trimmed();
            EXPECT_LT(l->fontMetrics().horizontalAdvance(vista), l->width() - 24)
                << vista.toStdString();
        }
    }
}

TEST_F(Alquileres, ElBloqueDeDocumentoFiltraPorTipoYAvisaSinTipo) {
    frmDetalleAlquileres v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    arnes::Escribe(v.txtNumDoc, "1");
    ASSERT_EQ(esc.textos(), QStringList{u("Tipo de Documento Inválido")});
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
    EXPECT_EQ(v.txtNumDoc->Text(), "");
    EXPECT_EQ(arnes::ConFoco(&v), v.CmbTipDoc245);
    // The refused key leaves nothing in the box and so must not mark the dialog.
    EXPECT_FALSE(v.Modificado);
    esc.limpia();
    arnes::Tecla(v.txtNumDoc, Qt::Key_Return);
    EXPECT_EQ(esc.textos(), QStringList{u("Tipo de Documento Inválido")}) << "Enter too";
    EXPECT_EQ(arnes::ConFoco(&v), v.CmbTipDoc245);
    esc.limpia();

    // Type code, keys typed, text that stays and longest number. "2060a00000059" loses its letter,
    // leaving twelve digits, and the limit of eleven cuts the final 9.
    struct T {
        const char* tipo;
        const char* escrito;
        const char* queda;
        int largo;
    } tabla[] = {{"1", "12ab345678", "12345678", 8}, {"6", "2060a00000059", "20600000005", 11}};
    for (const T& t : tabla) {
        SCOPED_TRACE(t.tipo);
        const int i =
            Item(v.CmbTipDoc245, QString("%1").arg(QString(t.tipo).toInt(), 2, 10, QChar('0')));
        ASSERT_GE(i, 0);
        arnes::Elige(v.CmbTipDoc245, i);
        EXPECT_EQ(v.txtNumDoc->MaxLength(), t.largo);
        // Choosing a type sends the focus on to the number, so the user can type straight away.
        EXPECT_EQ(arnes::ConFoco(&v), v.txtNumDoc);
        EXPECT_EQ(v.txtDescDoc->Text(), texto::Mid(v.CmbTipDoc245->Text(), 8, 65));
        arnes::Escribe(v.txtNumDoc, t.escrito);
        EXPECT_EQ(v.txtNumDoc->Text(), t.queda);
    }
    // A type whose mark is not '5' takes letters, upper-cased.
    for (int i = 0; i < v.CmbTipDoc245->ListCount(); ++i) {
        if (texto::Mid(v.CmbTipDoc245->List(i), 71, 1) == "5") continue;
        arnes::Elige(v.CmbTipDoc245, i);
        arnes::Escribe(v.txtNumDoc, "ab1");
        EXPECT_EQ(v.txtNumDoc->Text(), "AB1") << v.CmbTipDoc245->List(i).toStdString();
        // One such type is enough to show the letter rule.
        break;
    }
    // Letters and surplus digits were dropped in silence; none of them raised a box.
    EXPECT_TRUE(esc.textos().isEmpty());
}

TEST_F(Alquileres, LosManejadoresDeLaDireccion) {
    frmDetalleAlquileres v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    arnes::Clic((*v.optbien)[2]);
    // Each box filters its own keys. The code keeps digits, the number turns "ñ-é.1" into "NE1" by
    // dropping accents and signs, box 115 keeps its blank, and the kilometre accepts one point, so
    // "1.2.3" ends as "1.23".
    const struct {
        int indice;
        const char* escrito;
        const char* queda;
    } teclas[] = {{106, "15a01b22", "150122"}, {111, "ñ-é.1", "NE1"},           {115, "a b", "A B"},
                  {112, "1.2.3", "1.23"},      {108, "los pinos", "LOS PINOS"}, {113, "a1", "A1"},
                  {117, "frente", "FRENTE"}};
    for (const auto& t : teclas) {
        SCOPED_TRACE(t.indice);
        arnes::Escribe(C(v, t.indice), t.escrito);
        EXPECT_EQ(C(v, t.indice)->Text(), t.queda);
    }
    EXPECT_FALSE(v.Modificado) << "the address keys do not mark the dialog";
    // Another kind hides the address without emptying it.
    arnes::Clic((*v.optbien)[1]);
    EXPECT_FALSE(v.direccion->fraDireccion->isVisible());
    arnes::Clic((*v.optbien)[2]);
    EXPECT_EQ(C(v, 108)->Text(), "LOS PINOS");

    // Leaving the code: six digits that exist describe it; five do not.
    arnes::Enfoca(C(v, 108));
    EXPECT_EQ(v.direccion->lblDesUbi->Caption(), "LIMA-LIMA-MIRAFLORES");
    C(v, 106)->setText("15012");
    // Setting the text does not refresh the description; leaving the box does. The focus therefore
    // goes in and out again.
    arnes::Enfoca(C(v, 106));
    arnes::Enfoca(C(v, 108));
    // The old description must go, or it would name a place that the code no longer means.
    EXPECT_EQ(v.direccion->lblDesUbi->Caption(), "");

    // The type lists: "12" empties the label only, the empty item the name too.
    ListaDesplegable* zona = Tipo(v, 107);
    arnes::Elige(zona, Item(zona, "01"));
    EXPECT_EQ(v.direccion->lblTipZon->Caption(), texto::Mid(zona->Text(), 8));
    EXPECT_EQ(v.direccion->lblTipZon->Caption().trimmed(), "URBANIZACION");
    // The type that the fixture adds to PARAM. It is a real choice, so the zone's name stays.
    arnes::Elige(zona, Item(zona, "12"));
    EXPECT_EQ(v.direccion->lblTipZon->Caption(), "");
    EXPECT_EQ(C(v, 108)->Text(), "LOS PINOS");
    // Item 0 is the empty one: with no zone type a zone name makes no sense, and the checks would
    // refuse it.
    arnes::Elige(zona, 0);
    EXPECT_EQ(C(v, 108)->Text(), "");
    EXPECT_FALSE(v.Modificado);
}

TEST_F(Alquileres, LaIdentificacionSegunElTipoYElBien) {
    frmDetalleAlquileres v;
    Prepara(v, 1, "1");
    arnes::Muestra(&v);
    // Widths are given in twips and turned into pixels with the same function at run time, so the
    // test does not depend on the screen's resolution.
    const int corto = controles::TwipsAPixeles(1695), largo = controles::TwipsAPixeles(6000);
    const struct {
        int tipo;
        const char *codigo, *texto, *etiqueta;
        int maximo, ancho;
    } casos[] = {{1, "1", "Vehículos", "Número de Placa", 7, corto},
                 {1, "2", "Naves", "Matrícula", 10, corto},
                 {1, "3", "Aeronaves", "Matrícula", 10, corto},
                 {1, "4", "Otros", "", 50, largo},
                 {3, "1", "Concesión Minera", "Partida Registral", 50, largo},
                 {3, "2", "Otros", "", 50, corto}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + c.codigo);
        // Goes through the property first, so that the next click is a real change of kind even
        // when two cases in a row share it.
        arnes::Clic((*v.optbien)[2]);
        arnes::Clic((*v.optbien)[c.tipo]);
        EXPECT_EQ(v.cboMueble->ListIndex(), -1);
        EXPECT_FALSE(v.txtDes->isVisible()) << "no asset chosen yet";
        // Asset codes are a single digit, which Item finds because it trims the two characters it
        // compares.
        arnes::Elige(v.cboMueble, Item(v.cboMueble, c.codigo));
        EXPECT_EQ(v.lblDes->Caption(), u(c.texto));
        EXPECT_EQ(v.lblEtiqueta->Caption(), u(c.etiqueta));
        EXPECT_EQ(v.txtDes->MaxLength(), c.maximo);
        // "Otros" has no label in either kind, but it gets the wide box under kind 1 and the
        // narrow one under kind 3.
        EXPECT_EQ(v.txtDes->width(), c.ancho);
        EXPECT_TRUE(v.txtDes->isVisible());
    }
    // The list is that of the last case, kind 3: "1" and eleven blanks make 12, five more make 17,
    // and the eighteenth character is the C of "Concesión Minera".
    EXPECT_EQ(v.cboMueble->List(0).left(18), "1                C")
        << "code filled to 12, five blanks";
    EXPECT_FALSE(v.Modificado) << "kind and asset do not mark the dialog";
}

TEST_F(Alquileres, UnCodigoGuardadoQueLaListaNoTieneSeConserva) {
    pruebas::InsertaFila(db(), "TMPFKZAALQUILER",
                         {{"tip_doc_d", 6},
                          {"doc_id_d", kRuc},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"correl_pred", 1},
                          {"tipo_doc", 6},
                          {"nro_doc", kArrendador},
                          {"mto_alquiler", "10"},
                          {"tip_bien", 2},
                          {"des_bien", ""},
                          {"cod_ubigeo", "150122"},
                          {"tip_zona", "77"},
                          {"des_zona", "X"},
                          {"tip_via", "02"},
                          {"des_via", "Y"},
                          {"numero", "1"}});
    frmDetalleAlquileres v;
    Prepara(v, 2, "1", "6", kArrendador);
    arnes::Muestra(&v);
    // The code has no entry of its own in the reference data, yet it must show as the choice;
    // otherwise saving would replace it with an empty type.
    EXPECT_EQ(texto::Left(Tipo(v, 107)->Text(), 2), "77");
    arnes::Clic(v.BotonAceptar());
    // An unknown type is no error when it was already stored, and with a single row there is no
    // repeated address to ask about.
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Fila(1).value("tip_zona").toString(), "77");
    EXPECT_EQ(Fila(1).value("tip_via").toString(), "02");
}

// The block as the non-domiciled payments carry it: no location part, no
// repeated-address question, a suffix after the address rule's text.
TEST_F(Alquileres, LaDireccionSinUbigeo) {
    // The block needs just a host dialog, so it is tested here without the rentals form.
    controles::DialogoFila dialogo;
    dialogo.setWindowTitle("Gastos con NO domiciliados");
    detalles::Direccion d(&dialogo, {.ubigeo = false,
                                     .repetido = false,
                                     .sufijoDireccion = " del predio.",
                                     .etiquetaReferencia = u("Nombre o Razón Social")});
    // Fills the type lists; the zone chosen below needs them.
    d.Llena();
    EXPECT_EQ(d.fraUbigeo, nullptr);
    // Box 106 is not built at all in this form, so code shared by both forms must ask existe()
    // before using it.
    EXPECT_FALSE(d.txtValor->existe(106));
    auto* zona = d.cbocasilla.at(107);
    zona->setListIndex(Item(zona, "01"));
    (*d.txtValor)[108]->setText("LOS PINOS");
    EXPECT_FALSE(d.ValidaDetPred());
    // This text ends in a blank and has no suffix; the suffix goes to the text of the address rule
    // below. value(0) gives "" if no box came, so the check fails instead of crashing.
    EXPECT_EQ(esc.textos().value(0), u("Ingrese el Número o  el kilómetro o la manzana "));
    esc.limpia();
    (*d.txtValor)[111]->setText("5");
    (*d.txtValor)[114]->setText("A");
    (*d.txtValor)[116]->setText("3");
    // The number 5 clashes with the 3 in box 116. The "A" in box 114 is no part of the clash: it
    // is still there when the check passes further down.
    EXPECT_FALSE(d.ValidaDetPred());
    EXPECT_EQ(esc.textos().value(0),
              u("Si tiene información en Número, no deberá tener información en Km, "
                "Manzana/Lote  o viceversa del predio."));
    esc.limpia();
    (*d.txtValor)[116]->setText("");
    (*d.txtValor)[117]->setText("JUAN PEREZ");
    EXPECT_TRUE(d.ValidaDetPred());
    EXPECT_TRUE(esc.textos().isEmpty());
    // Parts that are missing or empty add nothing: no location, no road type and no road name.
    // What is left is "01", "LOS PINOS", "5" and the "A" of box 114.
    EXPECT_EQ(d.ClaveDireccion(), "01LOS PINOS5A");
    // Builds a row from the columns that the block declares. Only the names matter, so the values
    // are null.
    const datos::Fila f = [&] {
        datos::Fila fila;
        for (const auto& c : d.bloque().campos) fila.pon(c.columna, QVariant());
        return fila;
    }();
    // A block without the location part must not declare its column, or loading and saving would
    // ask for a column with no box behind it.
    EXPECT_FALSE(f.contiene("cod_ubigeo"));
}

}  // namespace
