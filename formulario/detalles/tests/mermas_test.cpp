// The shrinkage record: its rules in order on a dialog never shown, the
// preparer's registration number, the add with both duplicate rules, what
// marks it modified, and the change of a row by its key.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/detalles/registros/frmdetallemermas.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"
#include "suite/demo.h"

using detalles::frmDetalleMermas;

namespace {

using texto::u;

// The dialog refuses a document number equal to the declarant's, so the preparer used by Llena has
// to be a different taxpayer.
const QString kDeclarante = suite::Contribuyentes()[0].ruc;  // 20100047218
// The last digit is a check digit. The first ten, weighted 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, sum to
// 131; 131 mod 11 is 10 and 11 - 10 gives 1. The same number ending in 2 is therefore the invalid
// one among the cases below.
const QString kRuc = suite::Contribuyentes()[1].ruc;         // 20512345671
const QString kTitulo = QStringLiteral("Registro de Detalle de Mermas");

class Mermas : public detalles::prueba::RegistroPrueba {
protected:
    // The tests compare absolute row counts, which hold only if this table has no rows when each
    // one starts.
    QStringList aVaciar() const override { return {"TMPFKXEMERMAS"}; }

    // Counts in the program's database, so it stays at 0 when a dialog writes to another one.
    static int Filas() { return db().escalar("SELECT count(*) FROM TMPFKXEMERMAS").toInt(); }
    // Flattens the matching rows into one list, thirteen texts per row in SELECT order, so index
    // 11 is mto_merma. No match gives an empty list and two matches give 26 entries, so comparing
    // with thirteen values also proves there is a single row. A null registration reads as the
    // word NULL, to tell it from an empty one.
    static QStringList Columnas(const QString& informe) {
        const datos::Recordset rs = db().abre(
            "SELECT tip_doc_d, doc_id_d, periodo, formulario, ind_inf_tecnico, num_inf_tecnico, "
            "fec_inf_tecnico, tip_documento, num_documento, des_nom_razon, "
            "ifnull(num_colegiatura, 'NULL'), mto_merma, cnumero FROM TMPFKXEMERMAS WHERE "
            "num_inf_tecnico = ?",
            {informe});
        QStringList r;
        // The bound must equal the number of selected columns; a column added to the query needs
        // it raised too.
        for (const auto& f : rs)
            for (int i = 0; i < 13; ++i) r << f.texto(i);
        return r;
    }
    // Gives the dialog its context and then its entries; the tests call it before showing the
    // dialog. Action 1 adds and 2 changes a row. The list is read by position (preparer, report,
    // document type, document number), so it needs four items even when they are empty.
    static void Prepara(frmDetalleMermas& v, short accion,
                        const QStringList& e = {"", "", "", ""}) {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        despachador::Valores x;
        x.agrega("IndInfTecnico", e[0]);
        x.agrega("NumInfTecnico", e[1]);
        x.agrega("TipDocumento", e[2]);
        x.agrega("NumDocumento", e[3]);
        v.RecibeEntradas(x);
    }
    // Finds the item by the code in its first two characters, trimmed. The document types carry
    // two digits there, so "06" matches and "6" would not. With no match the test is marked failed
    // but goes on.
    static void EligeIzq(controles::ListaDesplegable* l, const QString& codigo) {
        for (int i = 0; i < l->ListCount(); ++i)
            if (texto::Trim(texto::Left(l->List(i), 2)) == codigo) return arnes::Elige(l, i);
        ADD_FAILURE() << "sin item " << codigo.toStdString();
    }
    // The preparer list keeps its code at the other end: the last ten characters, trimmed, give
    // "1" or "2".
    static void EligeDer(controles::ListaDesplegable* l, const QString& codigo) {
        for (int i = 0; i < l->ListCount(); ++i)
            if (texto::Trim(texto::Right(l->List(i), 10)) == codigo) return arnes::Elige(l, i);
        ADD_FAILURE() << "sin item " << codigo.toStdString();
    }
    // Typing through the harness, unlike setText alone, runs the box's own key handling, such as
    // turning letters to capitals. Clearing first keeps what an earlier fill left out of the new
    // value.
    static void Pon(controles::CajaTexto* c, const QString& t) {
        c->setText("");
        arnes::Escribe(c, t);
    }
    // Fills the form with valid values that a test can then spoil. The preparer must be chosen
    // before the registration number is typed, because that box is locked until the professional,
    // code 1, is selected.
    static void Llena(frmDetalleMermas& v, const QString& elaborador, const QString& informe,
                      const QString& tipo, const QString& numero, const QString& colegiatura = "") {
        // First: a refused date keeps the focus on leaving.
        v.mkeFecInfTecnico->setText("10/03/2018");
        EligeDer(v.cboInformeElabPor, elaborador);
        Pon(v.txtNumInforme, informe);
        EligeIzq(v.cboTipoDoc, tipo);
        Pon(v.txtNumDoc, numero);
        Pon(v.txtDesNomRazon, " perez luis");
        if (!colegiatura.isEmpty()) Pon(v.txtNumColegiatura, colegiatura);
        Pon(v.txtMontoMerma, "0150");
    }

    arnes::Escenario esc;
};

TEST_F(Mermas, ValidaEnOrden) {
    frmDetalleMermas v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    EXPECT_EQ(v.HelpContextID, 1074);
    // Only the first 45 characters are compared, since the item's text runs on to the code at its
    // far end.
    EXPECT_EQ(v.cboInformeElabPor->List(0).left(45),
              QStringLiteral("Profesional Independiente competente y colegi"));
    QStringList tipos;
    for (int i = 0; i < v.cboTipoDoc->ListCount(); ++i) tipos << v.cboTipoDoc->List(i).left(2);
    EXPECT_EQ(tipos, (QStringList{"06", "01", "04", "07", "00"}));
    // Worked out at run time, because any fixed date would in time stop being in the future.
    const QString manana = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    // Each case holds a change that spoils one field, the message it must cause and the control
    // that must end up with the focus. The changes run later, inside the loop, on the dialog
    // captured by reference.
    struct Caso {
        const char* nombre;
        std::function<void()> cambio;
        QString mensaje;
        QWidget* foco;
    } casos[] = {
        {"sin elaborador", [&] { v.cboInformeElabPor->setListIndex(-1); },
         u("Debe seleccionar quién elaboró el informe técnico."), v.cboInformeElabPor},
        {"sin informe", [&] { v.txtNumInforme->setText(" "); },
         u("Registre el número del informe técnico."), v.txtNumInforme},
        {"solo guiones", [&] { v.txtNumInforme->setText("---"); },
         u("El número del informe técnico es inválido."), v.txtNumInforme},
        {"fecha vacia", [&] { v.mkeFecInfTecnico->setText(""); },
         u("Registre correctamente la fecha ."), v.mkeFecInfTecnico},
        {"solo el dia", [&] { v.mkeFecInfTecnico->setText("10/__/____"); },
         u("Registre correctamente la fecha ."), v.mkeFecInfTecnico},
        {"imposible", [&] { v.mkeFecInfTecnico->setText("31/02/2018"); },
         u("La registrada Fecha no es Válida."), v.mkeFecInfTecnico},
        {"antes de 1950", [&] { v.mkeFecInfTecnico->setText("31/12/1949"); },
         u("La registrada Fecha no es Válida."), v.mkeFecInfTecnico},
        {"manana", [&] { v.mkeFecInfTecnico->setText(manana); },
         u("La fecha del informe técnico  no puede ser mayor a la fecha actual"),
         v.mkeFecInfTecnico},
        {"sin tipo", [&] { v.cboTipoDoc->setListIndex(-1); },
         u("Debe seleccionar el tipo de documento."), v.cboTipoDoc},
        {"sin numero", [&] { v.txtNumDoc->setText(""); }, u("Registre el número de documento."),
         v.txtNumDoc},
        {"ruc corto", [&] { v.txtNumDoc->setText("2051234567"); },
         u("El número de documento es incorrecto."), v.txtNumDoc},
        {"ruc invalido", [&] { v.txtNumDoc->setText("20512345672"); },
         u("El número de RUC es incorrecto."), v.txtNumDoc},
        {"el declarante", [&] { v.txtNumDoc->setText(kDeclarante); },
         u("El número de RUC no debe ser igual al RUC del declarante."), v.txtNumDoc},
        {"sin nombres", [&] { v.txtDesNomRazon->setText("  "); },
         u("Registre los nombres o razón social ."), v.txtDesNomRazon},
        {"sin colegiatura", [&] { v.txtNumColegiatura->setText(""); },
         u("Debe registrar el número de colegiatura ."), v.txtNumColegiatura},
        {"sin monto", [&] { v.txtMontoMerma->setText(""); }, u("Registre el monto de la merma."),
         v.txtMontoMerma},
        {"monto cero", [&] { v.txtMontoMerma->setText("000"); },
         u("El monto de la merma debe ser mayor a 0."), v.txtMontoMerma},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Refilling undoes the previous case's change, so only one field is wrong at a time.
        Llena(v, "1", "INF-001", "06", kRuc, "CIP-1");
        // Moves the focus off the fields, so that finding it on the expected control afterwards
        // shows that the accept put it there.
        arnes::Enfoca(v.BotonAceptar());
        c.cambio();
        // Drops whatever was shown while filling, so that the count below covers only the accept.
        esc.limpia();
        EXPECT_FALSE(v.Acepta());
        // Stops the test here if there is no box, since the next lines read the first one.
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, kTitulo);
        EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico);
        EXPECT_EQ(v.focusWidget(), c.foco);
    }
    EXPECT_EQ(Filas(), 0);
    // Hyphens among other characters and a report dated today pass.
    Llena(v, "1", "N-1-", "06", kRuc, "CIP-1");
    // Set after Llena, which writes its own date. Today is the last date allowed: the case above
    // refuses tomorrow.
    v.mkeFecInfTecnico->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(v.Acepta()) << esc.textos().join("|").toStdString();
}

// The technical body has no registration number: choosing it empties and
// locks the box, choosing the professional again does not bring it back.
TEST_F(Mermas, ElElaboradorAbreOCierraLaColegiatura) {
    frmDetalleMermas v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    // With no preparer chosen yet the box is already locked.
    EXPECT_TRUE(v.txtNumColegiatura->Locked());
    EligeDer(v.cboInformeElabPor, "1");
    EXPECT_FALSE(v.txtNumColegiatura->Locked());
    arnes::Escribe(v.txtNumColegiatura, "cip-123");
    EXPECT_EQ(v.txtNumColegiatura->Text(), "CIP-123");
    EligeDer(v.cboInformeElabPor, "2");
    EXPECT_TRUE(v.txtNumColegiatura->Locked());
    EXPECT_EQ(v.txtNumColegiatura->Text(), "");
    EligeDer(v.cboInformeElabPor, "1");
    EXPECT_EQ(v.txtNumColegiatura->Text(), "");
    // The choices, the report and document numbers mark nothing; the
    // names (Enter too) and leaving the date do.
    EligeIzq(v.cboTipoDoc, "01");
    // The letter is dropped as it is typed, leaving 1234.
    arnes::Escribe(v.txtNumDoc, "12a34");
    EXPECT_EQ(v.txtNumDoc->Text(), "1234");
    arnes::Escribe(v.txtNumInforme, "a-1");
    EXPECT_FALSE(v.Modificado);
    // The names box is still empty here, so the key press alone sets the mark, without any change
    // of text.
    arnes::Tecla(v.txtDesNomRazon, Qt::Key_Return);
    EXPECT_TRUE(v.Modificado);
}

// An add writes every column (names and registration untrimmed, the
// amount without its leading zeros); the same key, or the document under
// the other preparer, is refused by the accept and by the exit's Yes.
TEST_F(Mermas, AgregaYRehusaDuplicados) {
    frmDetalleMermas v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    // The spaces typed in the registration number do not reach the table: "CIP 9 " is stored as
    // "CIP9", while the names keep their leading space.
    Llena(v, "1", "INF-1", "06", kRuc, "CIP 9 ");
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // The form's values change shape on the way in: type 06 becomes 6, 10/03/2018 becomes
    // 2018-03-10 and 0150 becomes 150.
    EXPECT_EQ(Columnas("INF-1"),
              (QStringList{"6", kDeclarante, "2018", "0KZO", "1", "INF-1", "2018-03-10", "6", kRuc,
                           " PEREZ LUIS", "CIP9", "150", "000000"}));
    // A successful add leaves the form blank and unmarked, ready for the next row, which is
    // entered in the same dialog.
    EXPECT_EQ(v.cboInformeElabPor->ListIndex(), -1);
    EXPECT_TRUE(v.txtNumColegiatura->Locked());
    EXPECT_FALSE(v.Modificado);
    // A second report of the same document and preparer is a new row.
    Llena(v, "1", "INF-2", "06", kRuc, "CIP9");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(Filas(), 2);
    // The first case repeats the whole key of a stored row. The second has a new report number, so
    // only the document, already stored under preparer 1, makes it clash.
    struct Caso {
        const char* elaborador;
        const char* informe;
        QString mensaje;
    } casos[] = {
        {"1", "INF-1", u("Ya se registró el dato.")},
        {"2", "INF-3",
         u("Ya se registró el mismo tipo y número de documento para otro tipo elaboración del "
           "informe técnico.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.informe);
        Llena(v, c.elaborador, c.informe, "06", kRuc, "CIP9");
        esc.limpia();
        arnes::Clic(v.CmdGrabar);
        EXPECT_EQ(esc.textos(), QStringList{c.mensaje});
        esc.limpia();
        // The answer is queued before the click because the exit asks its question during it. Yes
        // tries to save, so the texts are the question and then the refusal, at index 1, and the
        // dialog stays open.
        esc.responde(mensajes::vbYes);
        arnes::Clic(v.CmdCancelar);
        EXPECT_EQ(esc.textos().size(), 2);
        EXPECT_EQ(esc.textos().value(1), c.mensaje);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(Filas(), 2);
    }
}

// A record given another database through its services works on it: the
// row is written there, its own duplicate check reads there, and the
// program's database is left alone.
TEST_F(Mermas, TrabajaSobreLaBaseDeSusServicios) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("otra.db");
    // Copies the database as it stands, tables included, so the dialog finds the same structure
    // there. SQLite refuses a target that already has content, hence the new temporary folder.
    db().ejecuta("VACUUM INTO ?", {ruta});
    // Declared before the dialog, which is given a pointer to it, and after the folder, so that
    // destruction runs dialog, database, folder.
    datos::Base otra(ruta);
    frmDetalleMermas v;
    // Starts from the dialog's current services and replaces only the database, leaving the rest
    // as they were.
    controles::DialogoFila::Servicios s = v.servicios();
    s.base = &otra;
    v.estableceServicios(s);
    Prepara(v, 1);
    arnes::Muestra(&v);
    Llena(v, "1", "INF-1", "06", kRuc, "CIP9");
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(otra.escalar("SELECT count(*) FROM TMPFKXEMERMAS").toInt(), 1);
    EXPECT_EQ(Filas(), 0);
    // The clashing row exists only in the other database, so this refusal shows that the check
    // reads there.
    Llena(v, "2", "INF-3", "06", kRuc, "CIP9");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(esc.textos(),
              QStringList{u("Ya se registró el mismo tipo y número de documento para otro tipo "
                            "elaboración del informe técnico.")});
}

// A row changed: the four key fields locked on the button face, the date,
// names, registration and amount written over the row of its key.
TEST_F(Mermas, ModificaLaFilaDeSuClave) {
    fila("TMPFKXEMERMAS", {{"tip_doc_d", 6},
                           {"doc_id_d", kDeclarante},
                           {"periodo", "2018"},
                           {"formulario", "0KZO"},
                           {"ind_inf_tecnico", 1},
                           {"num_inf_tecnico", "INF-1"},
                           {"fec_inf_tecnico", "2018-03-10"},
                           {"tip_documento", 6},
                           {"num_documento", kRuc},
                           {"des_nom_razon", "PEREZ"},
                           {"num_colegiatura", "CIP9"},
                           {"mto_merma", "150"},
                           {"cnumero", "000000"}});
    frmDetalleMermas v;
    // The entries carry the key of the row just inserted; the dialog loads the remaining fields
    // from the table.
    Prepara(v, 2, {"1", "INF-1", "6", kRuc});
    arnes::Muestra(&v);
    EXPECT_EQ(v.CodigoElaborador(), "1");
    EXPECT_EQ(v.txtNumInforme->Text(), "INF-1");
    EXPECT_EQ(v.mkeFecInfTecnico->Text(), "10/03/2018");
    EXPECT_EQ(v.cboTipoDoc->Text().left(2), "06");
    EXPECT_EQ(v.txtNumDoc->Text(), kRuc);
    EXPECT_EQ(v.txtNumColegiatura->Text(), "CIP9");
    // Loading the row fills the date and the names without counting as a change by the user.
    EXPECT_FALSE(v.Modificado);
    // The list's type is spelled out because the controls are of different classes and share only
    // the QWidget base.
    for (QWidget* w : std::initializer_list<QWidget*>{v.cboInformeElabPor, v.txtNumInforme,
                                                      v.cboTipoDoc, v.txtNumDoc})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(v.cboInformeElabPor->BackColor(), controles::vbButtonFace);
    EXPECT_EQ(v.txtNumDoc->BackColor(), controles::vbButtonFace);
    EXPECT_TRUE(v.txtMontoMerma->isEnabled());
    Pon(v.txtMontoMerma, "900");
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // Unlike an add, a saved change closes the dialog.
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Columnas("INF-1").value(11), "900");
    // Still one row: the change replaced the amount instead of inserting a second record.
    EXPECT_EQ(Filas(), 1);
}

}  // namespace
