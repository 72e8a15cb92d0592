// The donations of box 227: the record's rules on a dialog never shown, the
// type's modalities and document types, the add, the change and the leave;
// the list's total, its position after each action, the reminders and the
// sent declaration; and the way from box 227 of the declaration form.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTemporaryDir>
#include <deque>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/detalles/registros/frmdetalledonaciones.h"
#include "formulario/detalles/registros/frmlistdetdonaciones.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/fallas_operacion.h"
#include "pruebas/suite_programa.h"
#include "suite/demo.h"

using detalles::frmDetalleDonaciones;
using detalles::frmListDetDonaciones;

namespace {

using texto::u;

// The three taxpayers must stay different: the first declares, the others receive. The donees also
// need a valid check digit, as the record tests it.
const QString kDeclarante = suite::Contribuyentes()[0].ruc;  // 20100047218
const QString kDonatario = suite::Contribuyentes()[1].ruc;   // 20512345671
const QString kDonatario2 = suite::Contribuyentes()[2].ruc;  // 20601234565
// Compared letter for letter with the captions of the message boxes, so the two spaces after the
// hyphen count.
const QString kTitulo = u("Detalle de Donaciones -  Casilla 227");
const QString kTituloLista = QStringLiteral("Detalle Casilla 227 - Detalle de Donaciones");
// Reminder for the types limited to 10% of net income; the tests expect it for types "1", "4" and
// "B1".
const QString kDiez =
    u("Sr. Contribuyente, recuerde que la deducción no podrá exceder el 10% de la Renta Neta del "
      "ejercicio");
// Reminder for the types limited to 3% of taxable income; the tests expect it for type "5".
const QString kTres =
    u("Contribuyente, recuerde que la deducción no podrá exceder del 3% de los Ingresos "
      "Gravables del ejercicio");

// Fixture for the record and its list. Window tests give Guion one step per window, in the order
// they open, and then check that pasos_ is empty, which shows that those windows did open.
class Donaciones : public detalles::prueba::RegistroPrueba {
protected:
    // The record and the list work on TMPFKZIDONAC. FKZIDONAC is emptied too because the last test
    // starts from it and goes through the declaration form.
    QStringList aVaciar() const override { return {"TMPFKZIDONAC", "FKZIDONAC"}; }

    // Inserts a row directly, past the record's checks. Dates go in ISO order and amounts as text,
    // so "0100" keeps its zero. The description column is left out and stays NULL.
    static void Donacion(const QString& tipo, int modalidad, int tipoDoc, const QString& numero,
                         const QString& fecha, const QString& monto, const QString& nombre = "X",
                         const QString& tabla = "TMPFKZIDONAC") {
        fila(tabla, {{"tip_doc_d", 6},
                     {"doc_id_d", kDeclarante},
                     {"periodo", "2018"},
                     {"formulario", "0KZO"},
                     {"tip_donacion", tipo},
                     {"tip_modalidad", modalidad},
                     {"tip_documento", tipoDoc},
                     {"num_documento", numero},
                     {"des_nom_razon", nombre},
                     {"fec_donacion", fecha},
                     {"mto_donacion", monto},
                     {"cnumero", "000000"}});
    }
    static int Filas() { return db().escalar("SELECT count(*) FROM TMPFKZIDONAC").toInt(); }
    // Every column of the rows of a number, in the table's order.
    static QStringList Columnas(const QString& numero) {
        // ifnull writes the word NULL, so a description that was not saved can be told from an
        // empty one.
        const datos::Recordset rs = db().abre(
            "SELECT tip_doc_d, doc_id_d, periodo, formulario, tip_donacion, tip_modalidad, "
            "tip_documento, num_documento, des_nom_razon, fec_donacion, mto_donacion, "
            "ifnull(des_donacion, 'NULL'), cnumero FROM TMPFKZIDONAC WHERE num_documento = ? "
            "ORDER BY fec_donacion",
            {numero});
        // A flat list of 13 values per row, so column c of the second row is at c + 13. Useful
        // positions: 4 type, 5 modality, 7 number, 9 date, 10 amount, 11 description.
        QStringList r;
        for (const auto& f : rs)
            for (int i = 0; i < 13; ++i) r << f.texto(i);
        return r;
    }

    // Gives the record its context and named inputs before it is shown. An add passes empty
    // strings for the five key values; a change passes the list e with the key of the row to load.
    static void Prepara(frmDetalleDonaciones& v, short accion, const QVariantList& e = {}) {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        despachador::Valores x;
        const char* nombres[] = {"NumDocumento", "FecDonacion", "TipDonacion", "TipDocumento",
                                 "TipModalidad"};
        // Positions in e for the names above. Position 4 is skipped, so the modality is read from
        // position 5 and a caller's list needs six values.
        const int indices[] = {0, 1, 2, 3, 5};
        for (int i = 0; i < 5; ++i)
            x.agrega(nombres[i], e.isEmpty() ? QString() : e[indices[i]].toString());
        v.RecibeEntradas(x);
    }
    // The item of a code: at the right of the types, at the left otherwise.
    static void Elige(controles::ListaDesplegable* l, const QString& codigo, bool derecha = false) {
        for (int i = 0; i < l->ListCount(); ++i) {
            const QString it = l->List(i);
            // A type carries its code in the last two characters and the other lists in the first
            // two. Trimming lets one and two character codes match alike: " 2" gives "2" and "B2"
            // stays "B2".
            const QString c = derecha ? texto::Trim(texto::Right(texto::Trim(it), 2))
                                      : texto::Trim(texto::Left(it, 2));
            if (c == codigo) return arnes::Elige(l, i);
        }
        // Marks the test as failed but does not stop it; the list keeps the item it had.
        ADD_FAILURE() << "sin item " << codigo.toStdString();
    }
    static QStringList Codigos(const controles::ListaDesplegable* l) {
        QStringList r;
        for (int i = 0; i < l->ListCount(); ++i) r << texto::Trim(texto::Left(l->List(i), 2));
        return r;
    }
    // A whole donation typed into the record.
    static void Llena(frmDetalleDonaciones& v, const QString& tipo, const QString& modalidad,
                      const QString& doc, const QString& numero, const QString& fecha,
                      const QString& monto, const QString& nombre = "asociacion los andes") {
        // The type goes first: choosing it refills the modalities and document types and empties
        // the description and the number, so anything entered earlier would be lost.
        Elige(v.cboTipo, tipo, true);
        Elige(v.cboModalidad, modalidad);
        // The document type comes before the number because it sets the length the number field
        // takes, 8 for type 1.
        Elige(v.CmbTipDoc245, doc);
        // Emptied first so the typed text does not join what a previous fill left; the name and
        // the amount are treated the same way.
        v.txtNumRUC->setText("");
        arnes::Escribe(v.txtNumRUC, numero);
        v.txtNombres->setText("");
        arnes::Escribe(v.txtNombres, nombre);
        // Set as a whole, not typed, which lets the cases place incomplete or impossible dates the
        // same way.
        v.mkeFecDonacion->setText(fecha);
        v.txtMontoDonacion->setText("");
        arnes::Escribe(v.txtMontoDonacion, monto);
    }

    // Records the boxes and holds the answers queued with responde(), which must be given before
    // the click that raises the question.
    arnes::Escenario esc;
};

// ------------------------------------------------------------ the record

TEST_F(Donaciones, ElTipoDecideModalidadesYDocumentos) {
    // One dialog goes through the six types in turn, so its lists must be replaced at each choice
    // and not added to.
    frmDetalleDonaciones v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), kTitulo);
    EXPECT_EQ(v.HelpContextID, 1063);
    QStringList tipos;
    for (int i = 0; i < v.cboTipo->ListCount(); ++i)
        tipos << texto::Trim(texto::Right(texto::Trim(v.cboTipo->List(i)), 2));
    EXPECT_EQ(tipos, (QStringList{"1", "2", "3", "4", "5", "6"}));  // no letter codes
    // What a type must offer. Only type 1 accepts several document types; the other five accept
    // document 6 alone.
    struct Caso {
        const char* tipo;
        QStringList modalidades, documentos;
    } casos[] = {
        {"1", {"1", "2", "3"}, {"1", "4", "6", "7"}},
        {"2", {"1", "4", "5", "6", "7"}, {"6"}},
        {"3", {"1", "4", "5", "6", "7"}, {"6"}},
        {"4", {"8", "9"}, {"6"}},
        {"5", {"8", "9"}, {"6"}},
        {"6", {"2", "3"}, {"6"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        arnes::Escribe(v.txtNumRUC, "");
        Elige(v.cboTipo, c.tipo, true);
        EXPECT_EQ(Codigos(v.cboModalidad), c.modalidades);
        EXPECT_EQ(Codigos(v.CmbTipDoc245), c.documentos);
        EXPECT_TRUE(v.cboModalidad->isEnabled());
    }
    // The table of permitted codes can be asked without a dialog. An unknown type gives empty
    // lists, and letter types such as "B2" have an entry although the combo does not offer them.
    EXPECT_TRUE(frmDetalleDonaciones::PermitidosDe("9").modalidades.isEmpty());
    EXPECT_EQ(frmDetalleDonaciones::PermitidosDe("B2").modalidades, (QStringList{"8", "9"}));
    // Changing the type empties the descriptions and the number.
    Elige(v.cboTipo, "1", true);
    Elige(v.cboModalidad, "2");
    EXPECT_EQ(v.TxtModalidad->Text(), "En Bienes");
    // A listed modality writes its own description and locks it; modality 7, further down, leaves
    // the field empty and open.
    EXPECT_TRUE(v.TxtModalidad->Locked());
    Elige(v.CmbTipDoc245, "1");
    EXPECT_EQ(v.txtNumRUC->MaxLength(), 8);
    // Ten keys are typed and the two letters are dropped without using up the limit, so the eight
    // digits all fit.
    arnes::Escribe(v.txtNumRUC, "12ab345678");
    EXPECT_EQ(v.txtNumRUC->Text(), "12345678");
    // Going from type 1 to 2 must empty what depended on the old choice, including a DNI number
    // that type 2 would not accept.
    Elige(v.cboTipo, "2", true);
    EXPECT_EQ(v.TxtModalidad->Text(), "");
    EXPECT_EQ(v.txtDescDoc->Text(), "");
    EXPECT_EQ(v.txtNumRUC->Text(), "");
    // Modality 7 asks for its own description.
    Elige(v.cboModalidad, "7");
    EXPECT_FALSE(v.TxtModalidad->Locked());
    EXPECT_EQ(v.TxtModalidad->Text(), "");
    // Only the document type and the name mark the record.
    EXPECT_TRUE(v.Modificado);
}

// The checks in order, each case from a complete donation with one thing
// wrong: its text, the caption, the focus when the rule names one.
TEST_F(Donaciones, ElRegistroValidaEnOrden) {
    // The same dialog serves the cases: a refused accept leaves it open and Llena fills it again
    // from the start.
    frmDetalleDonaciones v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    // One broken rule: the change that spoils the donation, the text expected, and the control to
    // be focused, or nullptr when the rule names none. The changes capture the dialog by reference
    // and run after the fill.
    struct Caso {
        const char* nombre;
        std::function<void()> cambio;
        QString mensaje;
        QWidget* foco;
    } casos[] = {
        {"sin tipo", [&] { v.cboTipo->setListIndex(-1); },
         u("Debe seleccionar el tipo de donación "), nullptr},
        {"sin modalidad", [&] { v.cboModalidad->setListIndex(-1); },
         u("Debe seleccionar la modalidad de donación efectuada"), nullptr},
        {"otros sin descripcion", [&] { Elige(v.cboModalidad, "7"); },
         u("Debe especificar la donación"), v.TxtModalidad},
        {"sin documento", [&] { v.CmbTipDoc245->setListIndex(-1); },
         u("Debe seleccionar el tipo de documento"), nullptr},
        {"sin numero", [&] { v.txtNumRUC->setText(" "); },
         u("Debe registrar el número de documento "), nullptr},
        {"ruc invalido", [&] { v.txtNumRUC->setText("20512345672"); },
         u("El número de documento es incorrecto"), v.txtNumRUC},
        {"ruc corto", [&] { v.txtNumRUC->setText("2051234567"); },
         u("El número de documento es incorrecto"), v.txtNumRUC},
        {"sin nombre", [&] { v.txtNombres->setText("  "); },
         u("Ingrese el nombre o denominación del donatario"), nullptr},
        {"sin fecha", [&] { v.mkeFecDonacion->setText(""); },
         u("Debe registrar la Fecha de Donación."), nullptr},
        {"fecha a medias", [&] { v.mkeFecDonacion->setText("12/05/____"); },
         u("La Fecha de Donación Registrada No es Válida "), nullptr},
        {"fecha imposible", [&] { v.mkeFecDonacion->setText("31/02/2018"); },
         u("La fecha de donación registrada no es válida "), nullptr},
        {"anio anterior", [&] { v.mkeFecDonacion->setText("31/12/2017"); },
         u("La Fecha de Donación Registrada No es Válida"), nullptr},
        {"anio siguiente", [&] { v.mkeFecDonacion->setText("01/01/2019"); },
         u("La Fecha de Donación Registrada No es Válida"), nullptr},
        {"sin monto", [&] { v.txtMontoDonacion->setText(""); },
         u("Debe registrar el monto de la donación"), nullptr},
        {"monto cero", [&] { v.txtMontoDonacion->setText("000"); },
         u("El monto de la donación no puede ser Cero. "), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A donation that passes the rules. The RUC 20512345671 has weighted sum 131, 131 mod 11 =
        // 10 and 11 - 10 = 1, its last digit, which is why the case ending in 2 is refused.
        Llena(v, "2", "1", "6", kDonatario, "15/05/2018", "1500");
        // Puts the focus on a field that none of the rules asks for, so a move made by the check
        // can be seen.
        v.txtNombres->setFocus();
        c.cambio();
        // Cleared after the change and just before the accept, so the single box counted below is
        // the accept's own.
        esc.limpia();
        EXPECT_FALSE(v.Acepta());
        // One box: the check stops at the first fault. It also guards the [0] reads that follow.
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, kTitulo);
        EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico);
        if (c.foco) {
            EXPECT_EQ(v.focusWidget(), c.foco);
        }
        // A refusal must not leave a row behind, checked after each case and not only at the end.
        EXPECT_EQ(Filas(), 0);
    }
    // A DNI of seven digits.
    Llena(v, "1", "1", "1", "1234567", "15/05/2018", "10");
    // A type 1 document needs exactly eight digits; the number typed has seven.
    esc.limpia();
    EXPECT_FALSE(v.Acepta());
    EXPECT_EQ(esc.textos(), QStringList{u("El número de documento es incorrecto")});
    // The first and last day of the year pass.
    for (const char* f : {"01/01/2018", "31/12/2018"}) {
        // The edges of the declared year pass, while 31/12/2017 and 01/01/2019 were refused above.
        // Only the date differs between the two donations, and that is enough for two separate
        // rows.
        Llena(v, "1", "1", "1", "12345678", f, "10");
        esc.limpia();
        EXPECT_TRUE(v.Acepta()) << esc.textos().join("|").toStdString();
    }
    EXPECT_EQ(Filas(), 2);
}

// An add writes every column; the same key again is refused by the
// accept and by the exit's Yes alike; the record clears for the next one.
TEST_F(Donaciones, AgregaYRehusaLaMismaClave) {
    // Follows one open dialog through two adds, a duplicate and both answers to the exit question.
    frmDetalleDonaciones v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    Llena(v, "2", "7", "6", kDonatario, "15/05/2018", "001500", " fundacion  ");
    // Written after Llena because choosing modality 7 empties this field, and that modality
    // requires a description.
    arnes::Escribe(v.TxtModalidad, "equipos medicos ");
    arnes::Enfoca(v.txtNombres);
    // In the record, button 0 accepts and button 1 leaves.
    arnes::Clic(Boton(&v, 0));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // The name and description are trimmed and put in capitals and the date is stored in ISO
    // order, but the amount keeps the zeros it was typed with: "001500".
    EXPECT_EQ(Columnas(kDonatario),
              (QStringList{"6", kDeclarante, "2018", "0KZO", "2", "7", "6", kDonatario, "FUNDACION",
                           "2018-05-15", "001500", "EQUIPOS MEDICOS", "000000"}));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.cboTipo->ListIndex(), -1);
    EXPECT_EQ(v.txtNumRUC->Text(), "");
    // An empty date box shows its mask, not an empty string.
    EXPECT_EQ(v.mkeFecDonacion->Text(), "__/__/____");
    // Clearing for the next donation also resets the change mark, so the emptied record does not
    // count as edited.
    EXPECT_FALSE(v.Modificado);
    // Another modality: its description is not written.
    Llena(v, "2", "1", "6", kDonatario, "15/05/2018", "20");
    arnes::Clic(Boton(&v, 0));
    // Number, date, type and document are the same in both rows; only the modality differs, so it
    // is part of the key.
    EXPECT_EQ(Filas(), 2);
    // 11 + 13 is the description of the second row. It is NULL, although modality 1 shows a
    // description on the screen.
    EXPECT_EQ(Columnas(kDonatario)[11 + 13], "NULL");
    // The same key again.
    Llena(v, "2", "1", "6", kDonatario, "15/05/2018", "999", "otro");
    // From here the count starts again, so the only text must be the duplicate's.
    esc.limpia();
    arnes::Clic(Boton(&v, 0));
    EXPECT_EQ(esc.textos(),
              QStringList{u("Ya existe registrada una donación para ese número de RUC y Fecha")});
    EXPECT_EQ(v.txtMontoDonacion->Text(), "999");  // kept
    esc.limpia();
    // Queued before the click, because the question is answered while the click is still running.
    esc.responde(mensajes::vbYes);
    arnes::Clic(Boton(&v, 1));
    // Two boxes: the exit's question and, after the Yes, the refusal of the duplicate. As the save
    // failed, the window stays open with its fields.
    EXPECT_EQ(esc.textos().size(), 2);
    EXPECT_TRUE(v.isVisible());
    // 10 + 13 is the amount of the second row: still 20, so the refused 999 did not overwrite it.
    EXPECT_EQ(Columnas(kDonatario)[10 + 13], "20");
    EXPECT_EQ(Filas(), 2);
    // No closes without writing.
    esc.limpia();
    esc.responde(mensajes::vbNo);
    arnes::Clic(Boton(&v, 1));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Filas(), 2);
}

// A full disk, an I/O error and an interrupt at each point of the record's
// Aceptar: the runner's box, the fields kept and no row, or the row written.
TEST_F(Donaciones, CadaFallaDeEscrituraDejaLasFilasComoEstaban) {
    // A row of another donee, there before the accept, so a failed write can be seen to leave
    // older rows in place. It goes in before the template is made.
    Donacion("2", 1, 6, kDonatario2, "2018-04-01", "10");
    QTemporaryDir dir;
    pruebas::OperacionConFallas o;
    o.carpeta = dir.path();
    o.plantilla = pruebas::Plantilla(db(), dir.filePath("plantilla.db"));
    // One attempt on the database at ruta. The runner passes arma, which sets up the failure, and
    // gets back whether the accept completed or reported an SQL error.
    o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
        pruebas::Intento i;
        {
            // Declared before the dialog, so it is destroyed after it: the window never outlives
            // the database it works on.
            datos::Base base(ruta);
            // The shared state must point at the attempt's database while the dialog is used; it
            // goes back to the fixture's once the block has closed.
            pruebas::ApuntaEstado(base, util);
            frmDetalleDonaciones v;
            Prepara(v, 1);
            arnes::Muestra(&v);
            Llena(v, "2", "1", "6", kDonatario, "15/05/2018", "001500");
            // The scene keeps the boxes of earlier attempts, so only those after this count belong
            // to this accept.
            const size_t antes = esc.cajas().size();
            // Armed after showing and filling, so the failure strikes the accept and not the
            // loading of the lists.
            arma();
            arnes::Clic(Boton(&v, 0));
            const bool avisos = esc.cajas().size() > antes;
            // a written row empties the record for the next
            i.completa = !avisos && v.txtMontoDonacion->Text().isEmpty();
            // Looks only at boxes from position antes on, so an SQL error told in an earlier
            // attempt is not counted again.
            i.fallida = pruebas::DijoErrorSQL(esc.cajas(), antes);
            // A failed accept keeps the typed fields; the No is there in case closing the window
            // asks about them.
            esc.responde(mensajes::vbNo);
        }
        // Without this, later use of the shared state would refer to a database that no longer
        // exists.
        pruebas::ApuntaEstado(db(), util);
        return i;
    };
    pruebas::PruebaConFallas(o);
}

// A row changed: its five key fields locked, the loaded row counts as
// changed, name and amount written over the row of its key.
TEST_F(Donaciones, ModificaLaFilaDeSuClave) {
    Donacion("2", 7, 6, kDonatario, "2018-05-15", "1500", "FUNDACION");
    // There is no WHERE because one row exists at this point. The second row is inserted
    // afterwards and keeps its NULL description.
    db().ejecuta("UPDATE TMPFKZIDONAC SET des_donacion = 'EQUIPOS'");
    Donacion("2", 1, 6, kDonatario, "2018-05-15", "10", "OTRA");
    frmDetalleDonaciones v;
    // Number, date, type, document, a value Prepara does not read, and modality. Modality 7 is
    // what picks the first row, as the two share the rest of the key.
    Prepara(v, 2, {kDonatario, "15/05/2018", "2", "6", "2", "7"});
    arnes::Muestra(&v);
    EXPECT_EQ(v.txtNombres->Text(), "FUNDACION");
    EXPECT_EQ(v.txtNumRUC->Text(), kDonatario);
    EXPECT_EQ(v.mkeFecDonacion->Text(), "15/05/2018");
    EXPECT_EQ(v.TxtModalidad->Text(), "EQUIPOS");
    EXPECT_EQ(v.CodigoModalidad(), "7");
    // These five make up the key the row is found by; if they could be edited, the save would aim
    // at another row.
    for (QWidget* w : std::initializer_list<QWidget*>{v.cboTipo, v.cboModalidad, v.CmbTipDoc245,
                                                      v.txtNumRUC, v.mkeFecDonacion})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(v.cboTipo->BackColor(), controles::vbButtonFace);
    EXPECT_EQ(v.txtNumRUC->BackColor(), controles::vbButtonFace);
    EXPECT_FALSE(v.Modificado) << "the load is no change";
    v.txtMontoDonacion->setText("");
    arnes::Escribe(v.txtMontoDonacion, "2500");
    arnes::Clic(Boton(&v, 0));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // A change closes the record after saving, while an add stays open for the next donation.
    EXPECT_FALSE(v.isVisible());
    const QStringList c = Columnas(kDonatario);
    // Two rows of 13 columns; the ASSERT protects the positions read below.
    ASSERT_EQ(c.size(), 26);
    EXPECT_EQ(c.mid(4, 9), (QStringList{"2", "7", "6", kDonatario, "FUNDACION", "2018-05-15",
                                        "2500", "EQUIPOS", "000000"}));
    EXPECT_EQ(c[13 + 10], "10");  // the other modality's row untouched
}

// ------------------------------------------------------------ the list

TEST_F(Donaciones, LaListaSumaRecuerdaYDevuelve) {
    // Three rows of two types: 1500 + 2500 + 0100 = 4,100. The leading zero of the last amount
    // must not disturb the sum.
    Donacion("1", 1, 6, kDonatario, "2018-05-15", "1500");
    Donacion("4", 8, 6, kDonatario, "2018-06-15", "2500");
    Donacion("4", 9, 6, kDonatario2, "2018-06-15", "0100");
    Guion({[&](controles::Ventana* w) {
        // The step runs when the window opens and is handed the base type; if another window came
        // first, this cast would give null.
        auto& l = *qobject_cast<frmListDetDonaciones*>(w);
        EXPECT_EQ(l.windowTitle(), kTituloLista);
        EXPECT_EQ(l.HelpContextID, 1063);
        EXPECT_EQ(l.txtTotalDonaciones->Text(), "4,100");
        controles::GrillaDatos* g = l.grdLista;
        EXPECT_EQ(g->Columna(9).Order(), 1);
        EXPECT_EQ(g->Columna(10).Order(), 2);
        EXPECT_EQ(g->Columna(4).Order(), 3);
        EXPECT_EQ(g->Columna(5).Order(), 4);
        l.SeleccionaFila(0);
        // The grid shows the description of the modality and not the stored code 1.
        EXPECT_EQ(g->Texto("tip_modalidad"), "En Dinero");
        EXPECT_TRUE(g->Texto("tip_documento").startsWith("REG. UNICO DE CONTRIBUYENTES   RUC"));
        EXPECT_EQ(g->Texto("fecha"), "15/05/2018");
        esc.limpia();
        // In the list, button 0 adds, 1 modifies, 2 deletes and 3 leaves. Leaving raises the
        // reminders.
        arnes::Clic(Boton(&l, 3));
        // One reminder per type: "1" and "4" say the same.
        EXPECT_EQ(esc.textos(), (QStringList{kDiez, kDiez}));
        for (const auto& c : esc.cajas()) {
            EXPECT_EQ(c.titulo, kTituloLista);
            EXPECT_EQ(c.icono(), mensajes::Icono::Informacion);
        }
    }});
    // The taxpayer comes padded: trimmed once at entry.
    const QVariant total =
        despachador::AbreFormulario({.Ruc = kDeclarante + "  ", .Modo = 1, .Clave = "frmAnexo227"});
    // The caller gets the total as the text of the box, separator included.
    EXPECT_EQ(total.toString(), "4,100");
    EXPECT_TRUE(pasos_.empty());
}

TEST_F(Donaciones, ElRecordatorioDeCadaTipo) {
    // Type codes and whether their reminder is empty. The last two, an unknown code and no code,
    // must give no text.
    struct Caso {
        const char* tipo;
        bool vacio;
    } casos[] = {{"2", false}, {"3", false}, {"A", false}, {"5", false}, {"B2", false},
                 {"6", false}, {"C", false}, {"D", false}, {"9", true},  {"", true}};
    for (const Caso& c : casos)
        EXPECT_EQ(frmListDetDonaciones::Recordatorio(c.tipo).isEmpty(), c.vacio) << c.tipo;
    // Numbers and letters share the same two texts: "5" is limited to 3% and "B1" to 10%.
    EXPECT_EQ(frmListDetDonaciones::Recordatorio("5"), kTres);
    EXPECT_EQ(frmListDetDonaciones::Recordatorio("B1"), kDiez);
    EXPECT_TRUE(frmListDetDonaciones::Recordatorio("A").contains("ejercicio   luego"));
    // An empty list: no total, no reminder, an empty result.
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmListDetDonaciones*>(w);
        // With no rows the total is empty text, not "0", and the same empty value is returned to
        // the caller.
        EXPECT_EQ(l.txtTotalDonaciones->Text(), "");
        arnes::Clic(Boton(&l, 1));
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(esc.textos(), (QStringList{"No existen datos para modificar.",
                                             "No existen datos para eliminar."}));
        esc.limpia();
        // Closes the window itself instead of pressing Salir; with no rows there must be no
        // reminder on this way out either.
        l.close();
        EXPECT_TRUE(esc.textos().isEmpty());
    }});
    EXPECT_EQ(despachador::AbreFormulario({.Ruc = kDeclarante, .Modo = 1, .Clave = "frmAnexo227"})
                  .toString(),
              "");
}

// Delete answered No stays on its row; Yes leaves the first row current;
// a modified row is current again.
TEST_F(Donaciones, LaListaGuardaLaPosicion) {
    // Four donations that differ only in date and amount, so a row can be recognised by either;
    // together they make 1,000.
    Donacion("5", 8, 6, kDonatario, "2018-01-10", "100");
    Donacion("5", 8, 6, kDonatario, "2018-02-10", "200");
    Donacion("5", 8, 6, kDonatario, "2018-03-10", "300");
    Donacion("5", 8, 6, kDonatario, "2018-04-10", "400");
    // Declared outside the steps because the second one fills it and the check comes after the
    // windows have closed.
    QStringList entradas;
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmListDetDonaciones*>(w);
            EXPECT_EQ(l.FilaActual(), 0);
            // Rows count from 0, so this is the one of 10 March with 300.
            l.SeleccionaFila(2);
            // Modify opens the record while this step is still running, and the second step
            // answers it before the click returns.
            arnes::Clic(Boton(&l, 1));
            EXPECT_EQ(l.FilaActual(), 2);
            // The second step turned 300 into 500: 100 + 200 + 500 + 400 = 1,200.
            EXPECT_EQ(l.txtTotalDonaciones->Text(), "1,200");
            l.SeleccionaFila(3);
            esc.limpia();
            esc.responde(mensajes::vbNo);
            arnes::Clic(Boton(&l, 2));
            EXPECT_EQ(esc.cajas()[0].texto, u("¿ Esta seguro de eliminar el registro ? "));
            // Yes is the default button of the delete question, so Enter alone would delete.
            EXPECT_EQ(esc.cajas()[0].respuestaDefecto(), mensajes::vbYes);
            EXPECT_EQ(l.FilaActual(), 3);
            EXPECT_EQ(Filas(), 4);
            esc.responde(mensajes::vbYes);
            arnes::Clic(Boton(&l, 2));
            EXPECT_EQ(Filas(), 3);
            EXPECT_EQ(l.FilaActual(), 0);
            // 1,200 less the 400 of the deleted April row.
            EXPECT_EQ(l.txtTotalDonaciones->Text(), "800");
            // The count alone would not show which row went, so the deleted date is looked up.
            EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZIDONAC WHERE fec_donacion = "
                                   "'2018-04-10'")
                          .toInt(),
                      0);
            esc.limpia();
            arnes::Clic(Boton(&l, 3));
            // Three rows remain, all of type 5, and they give a single reminder.
            EXPECT_EQ(esc.textos(), QStringList{kTres});
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleDonaciones*>(w);
            // Copies the inputs as the list sent them; the record will be gone when they are
            // compared.
            entradas = {e.NumDocumento, e.FecDonacion, e.TipDonacion, e.TipDocumento,
                        e.TipModalidad};
            e.txtMontoDonacion->setText("");
            arnes::Escribe(e.txtMontoDonacion, "500");
            arnes::Clic(Boton(&e, 0));
        },
    });
    despachador::AbreFormulario({.Ruc = kDeclarante, .Modo = 1, .Clave = "frmAnexo227"});
    // The list passes the date as day, month, year, although the table holds it in ISO order.
    EXPECT_EQ(entradas, (QStringList{kDonatario, "10/03/2018", "5", "6", "8"}));
    EXPECT_TRUE(pasos_.empty());
}

// A sent declaration: only Salir, a double click opens nothing, no
// reminder, the total still goes back; its record changes nothing.
TEST_F(Donaciones, UnaDeclaracionEnviadaSoloSeMira) {
    Donacion("5", 8, 6, kDonatario, "2018-01-10", "1234");
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmListDetDonaciones*>(w);
        // Add, modify and delete are off; button 3 is left working so the window can be closed.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Boton(&l, i)->isEnabled()) << i;
        QTableView* t = l.grdLista->Tabla();
        // A real double click in the middle of a cell of the first row, in viewport coordinates,
        // since that is the other way to open a record.
        arnes::DobleClicEn(t->viewport(), t->visualRect(t->model()->index(0, 5)).center());
        arnes::Clic(Boton(&l, 3));
    }});
    const QVariant total = despachador::AbreFormulario(
        {.Ruc = kDeclarante, .Modo = 1, .Clave = "frmAnexo227", .DesdeHistorico = true});
    EXPECT_EQ(total.toString(), "1,234");
    // Only the list was opened, which proves that the double click brought up no record.
    EXPECT_EQ(abiertas_, QStringList{"frmListDetDonaciones"});
    EXPECT_TRUE(esc.textos().isEmpty());

    frmDetalleDonaciones v;
    Prepara(v, 2, {kDonatario, "10/01/2018", "5", "6", "5", "8"});
    // Set before showing, as the record decides on opening whether its fields can be edited.
    v.Contexto.DesdeHistorico = true;
    arnes::Muestra(&v);
    EXPECT_FALSE(v.txtNombres->isEnabled());
    EXPECT_FALSE(Boton(&v, 0)->isEnabled());
    EXPECT_TRUE(Boton(&v, 1)->isEnabled());
}

// ------------------------------------------------------------ the whole way

TEST_F(Donaciones, DesdeLaCasilla227VuelveElTotal) {
    // Goes into FKZIDONAC, not the working table. The list must still show it, so loading the
    // declaration has to bring it over.
    Donacion("5", 8, 6, kDonatario, "2018-01-10", "1000", "X", "FKZIDONAC");
    declaracion::FrmKXI form;
    form.Contexto.RucDeclarante = kDeclarante;
    form.Contexto.RazonSocial = suite::Contribuyentes()[0].nombre;
    form.Contexto.ModoApertura = 1;
    // The context must be complete before loading. The ASSERT ends the test here if the form
    // refuses, with its messages as the explanation.
    ASSERT_TRUE(form.Carga()) << esc.textos().join(" | ").toStdString();
    // Loading may raise boxes of its own, which are not what this test looks at.
    esc.limpia();
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmListDetDonaciones*>(w);
            EXPECT_EQ(l.txtTotalDonaciones->Text(), "1,000");
            // Adding opens the record, handled by the second step, so on the next line the list
            // has already been refreshed: 1,000 + 2,500 = 3,500.
            arnes::Clic(Boton(&l, 0));
            EXPECT_EQ(l.txtTotalDonaciones->Text(), "3,500");
            esc.limpia();
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleDonaciones*>(w);
            EXPECT_EQ(e.Contexto.Accion, 1);
            Llena(e, "1", "2", "1", "12345678", "20/07/2018", "2500", "juan perez");
            arnes::Clic(Boton(&e, 0));
            // Accepting an add leaves the record open and empty; without this click the list would
            // not get control back. No question is expected, so no answer is queued.
            arnes::Clic(Boton(&e, 1));
        },
    });
    // 13 is the character code of the Enter key, which on box 227 opens the list.
    int k = 13;
    form.txtValor_KeyPress(227, k);
    EXPECT_TRUE(pasos_.empty());
    // The box holds the total as text with a separator, so the comma is removed before it is read
    // as a number.
    EXPECT_EQ(texto::Val(form.txtValor[227].Text().remove(',')), 3500);
    // The row brought over from FKZIDONAC and the one just added, both in the working table.
    EXPECT_EQ(Filas(), 2);
}

}  // namespace
