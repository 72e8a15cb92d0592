// The counterparts of the financial-statement boxes offscreen on an
// installed suite: the list through the dispatcher as the declaration form
// opens it, its editor's checks as a table and its rows column by column.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>
#include <deque>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/detalles/estados/frmasiscasillasef.h"
#include "formulario/detalles/estados/frmasiscasillasefing.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"

using detalles::frmAsisCasillasEF;
using detalles::frmAsisCasillasEFIng;

namespace {

// Both numbers get past the editor's RUC test in the table of checks, so a refusal there has
// another cause: this one is turned down as the declarant's own, kOtro for a blank name. Change
// its last digit to 9 and the number itself is invalid.
const QString kDeclarante = QStringLiteral("20100047218");
const QString kOtro = QStringLiteral("20512345671");
// Compared whole with the text of the box, so the blanks inside and at the end count.
const QString kPregunta = QString::fromUtf8("¿ Esta seguro de eliminar el registro ? ");

// Fixture shared by the list and editor tests. Contraparte plants rows directly in the table,
// AbreLista or Prepara starts the window under test, and Filas reads back what was stored.
class Estados : public detalles::prueba::RegistroPrueba {
protected:
    // The table that Contraparte fills and Filas reads. The tests compare its rows and totals
    // exactly, so a leftover row of the same box would break them.
    QStringList aVaciar() const override { return {"TMPFKXECASEF"}; }
    void SetUp() override {
        RegistroPrueba::SetUp();
        // The plan is global state and the list test overwrites it; without this copy its value
        // would leak into the tests that run later.
        plan_ = estado::PlanContable;
    }
    void TearDown() override {
        estado::PlanContable = plan_;
        RegistroPrueba::TearDown();
    }

    // Finds an entry by the code its text starts with, because the combo is not in numeric order
    // (06, 01, 04, 07, 00, 99). A missing code marks the test as failed but lets it go on with -1,
    // the index that stands for nothing chosen.
    static int Item(controles::ListaDesplegable* l, const QString& codigo) {
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->List(i).startsWith(codigo)) return i;
        ADD_FAILURE() << "sin item " << codigo.toStdString();
        return -1;
    }
    // Inserts a row without passing through the editor, so it can hold what the editor would
    // refuse, such as a balance of "13000x". The name goes to both name columns and the person
    // columns are left out, whatever the document type.
    static void Contraparte(const QString& casilla, int tipo, const QString& numero,
                            const QString& saldo, const QString& nombre = "ALGUIEN",
                            const QString& ruc = kDeclarante) {
        // The period, form, week and cnumero given here are the same values Filas demands of the
        // rows the editor writes, so planted and edited rows can be read back together.
        fila("TMPFKXECASEF", {{"tip_doc_d", 6},
                              {"doc_id_d", ruc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"semana", 0},
                              {"Casilla", casilla},
                              {"tipo_doc", tipo},
                              {"nro_doc", numero},
                              {"tipo_des", "0"},
                              {"des_nom_razon", nombre},
                              {"des_razon", nombre},
                              {"saldo", saldo},
                              {"cnumero", "000000"}});
    }
    // Every written column of the declarant's rows of a casilla, by type and number.
    static QStringList Filas(const QString& casilla) {
        QStringList r;
        // ifnull turns a missing value into the word NULL, which keeps it apart from an empty
        // string: an editor row with no second surname reads as "", a planted one as NULL. Rows of
        // another declarant are left out by the filter.
        for (const auto& f : db().abre(
                 "SELECT tipo_doc, typeof(tipo_doc), nro_doc, tipo_des, ifnull(des_nom_razon, "
                 "'NULL'), ifnull(des_apellido_p, 'NULL'), ifnull(des_apellido_m, 'NULL'), "
                 "ifnull(des_nombres, 'NULL'), ifnull(des_razon, 'NULL'), saldo, cnumero, "
                 "semana, periodo, formulario, tip_doc_d FROM TMPFKXECASEF WHERE doc_id_d = ? "
                 "AND Casilla = ? ORDER BY tipo_doc, nro_doc",
                 {kDeclarante, casilla})) {
            // SQLite can keep text in a column meant for numbers, so the stored type is tested as
            // well as the value.
            EXPECT_EQ(f.texto(1), "integer");
            // The columns that must not vary are checked here in one go and kept out of the
            // result: cnumero 000000, week 0, period 2018, form 0KZO and document type 6 of the
            // declarant.
            EXPECT_EQ(f.texto(10) + f.texto(11) + f.texto(12) + f.texto(13) + f.texto(14),
                      "000000020180KZO6");
            // Nine fields joined by bars: type, number, tipo_des, display name, the two surnames,
            // given names, business name and balance. Column 1, the typeof, is skipped.
            QStringList c{f.texto(0), f.texto(2), f.texto(3)};
            for (int i = 4; i <= 9; ++i) c << f.texto(i);
            r << c.join("|");
        }
        return r;
    }
    // Returns what the list hands back when it closes. The windows are driven while this call is
    // running, so Guion has to be loaded before it.
    static QVariant AbreLista(const QString& casilla, bool enviada = false) {
        return despachador::AbreFormulario(
            {.Ruc = kDeclarante,
             .Modo = 1,
             .Clave = "frasiscasillasef",
             .DesdeHistorico = enviada,
             .Parametros = {casilla, "Ingrese el Detalle de Clientes : "}});
    }
    // Gives the editor the context and key that the list would pass, for tests that build the
    // dialog themselves. Call it before showing the window. Action 1 adds and leaves the key
    // empty; action 2 modifies and needs the type and number of a stored row.
    static void Prepara(frmAsisCasillasEFIng& v, const QString& casilla, short accion,
                        const QString& tipo = "", const QString& numero = "") {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        v.Contexto.Casilla = casilla;
        despachador::Valores x;
        x.agrega("TipoDoc", tipo);
        x.agrega("NroDoc", numero);
        v.RecibeEntradas(x);
    }

    // Holds the answers queued for message boxes and records the boxes shown. An answer must be
    // queued before the click that raises its box.
    arnes::Escenario esc;
    QString plan_;
};

// ================================================================ the list

// Box 301: its rows only, their texts and total; the third row changed and
// current again; No to the delete keeps the row; of two rows with one
// number the deleted type goes; a row added; the total handed back.
TEST_F(Estados, LaListaDeLaCasilla301) {
    // Box 301 has help topic 1035 only under plan 1; under plan 2 it would be 1047 and the check
    // below would fail.
    estado::PlanContable = "1";
    // The three rows of this box add up to 5000 + 2500 + 13000 = 20,500. The two decoys further
    // down would change that figure if the filter by box or by declarant were lost.
    Contraparte("301", 6, kOtro, "5000", "EMPRESA UNO");
    Contraparte("301", 1, "12345678", "2500");
    // Same number as the DNI row under another type, so a delete by number alone would take both.
    Contraparte("301", 0, "12345678", "13000x");
    Contraparte("303", 6, kOtro, "99999");                         // another box
    Contraparte("301", 6, kOtro, "88888", "OTRA", "20999999999");  // another declarant
    // Declared outside the steps because the list's step writes it and the editor's step, which
    // runs in the middle of that one, compares against it.
    QString tercero;
    // One step for each window, in the order they open. The two editor steps run inside the clicks
    // of the first step, which goes on once the editor has closed.
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmAsisCasillasEF*>(w);
            EXPECT_EQ(l.windowTitle(), "Asistente de la Casilla 301");
            EXPECT_EQ(l.lblTitulo->Caption(), "Ingrese el Detalle de Clientes : ");
            EXPECT_EQ(l.lblDesTot->Caption(), "Total Casilla 301 : ");
            EXPECT_EQ(l.HelpContextID, 1035);
            EXPECT_EQ(l.TxtTotalImp->Text(), "20,500") << "the letters after the digits left";
            ASSERT_EQ(l.grdLista->Filas(), 3);
            EXPECT_EQ(l.grdLista->Columna(8).Caption(), "Saldo al 31/12/2018");
            // The first five columns carry data for the code and stay hidden; column 5 is the
            // first one the user sees.
            for (int i = 0; i <= 4; ++i) EXPECT_FALSE(l.grdLista->Columna(i).Visible()) << i;
            QStringList textos;
            for (int f = 0; f < 3; ++f)
                textos << l.grdLista->TextoCelda(f, 5).trimmed() + "|" +
                              l.grdLista->TextoCelda(f, 6) + "|" + l.grdLista->TextoCelda(f, 8);
            // Sorted so that the comparison does not depend on the order in which the list shows
            // its rows.
            textos.sort();
            EXPECT_EQ(textos, (QStringList{"DNI|12345678|2,500", "OTROS|12345678|13000x",
                                           "RUC|" + kOtro + "|5,000"}));
            // Back on the row changed.
            l.SeleccionaFila(2);
            // Number and type together, since the number alone is shared by two of these rows.
            tercero = l.TextoFila("nro_doc") + "/" + l.TextoFila("tipo_doc");
            // List buttons by index: 0 adds, 1 modifies, 2 deletes, 3 leaves and 4 imports. In the
            // editor 0 accepts and 1 leaves.
            arnes::Clic(Boton(&l, 1));
            EXPECT_EQ(l.FilaActual(), 2);
            EXPECT_EQ(l.TextoFila("nro_doc") + "/" + l.TextoFila("tipo_doc"), tercero);
            // No: nothing deleted, the total read again.
            esc.responde(mensajes::vbNo);
            arnes::Clic(Boton(&l, 2));
            EXPECT_EQ(esc.cajas().size(), 1u);
            EXPECT_EQ(esc.cajas()[0].texto, kPregunta);
            EXPECT_EQ(esc.cajas()[0].titulo, l.windowTitle());
            EXPECT_EQ(l.grdLista->Filas(), 3);
            // Yes on the DNI row: the other type of that number stays.
            for (int f = 0; f < 3; ++f) {
                // The search leaves the matching row selected, and that selection is what the
                // delete acts on.
                l.SeleccionaFila(f);
                if (l.TextoFila("tipo_doc") == "1") break;
            }
            esc.responde(mensajes::vbYes);
            arnes::Clic(Boton(&l, 2));
            EXPECT_EQ(l.grdLista->Filas(), 2);
            EXPECT_EQ(l.FilaActual(), 0);
            // 5000 + 13000: the RUC row and the type 0 row remain.
            EXPECT_EQ(l.TxtTotalImp->Text(), "18,000");
            arnes::Clic(Boton(&l, 0));
            EXPECT_EQ(l.FilaActual(), 0);
            // 18,000 plus the 12451 typed in the third step. The total is read again after the
            // editor closes.
            EXPECT_EQ(l.TxtTotalImp->Text(), "30,451");
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmAsisCasillasEFIng*>(w);
            EXPECT_EQ(e.Contexto.Accion, 2);
            EXPECT_EQ(e.Contexto.Casilla, "301");
            EXPECT_EQ(e.NroDoc + "/" + e.TipoDoc, tercero);
            // The combo text starts with a two-digit code and the table holds a number, so toInt
            // drops the leading zero: "06" becomes 6.
            EXPECT_EQ(
                e.txtNumDoc->Text() + "/" + QString::number(e.cboDocumento->Text().left(2).toInt()),
                tercero)
                << "the row shown";
            EXPECT_FALSE(e.cboDocumento->isEnabled());
            EXPECT_EQ(e.HelpContextID, 1035);
            // Nothing was touched, so leaving asks no question and the list's count of boxes stays
            // at zero until its own delete.
            arnes::Clic(Boton(&e, 1));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmAsisCasillasEFIng*>(w);
            EXPECT_EQ(e.Contexto.Accion, 1);
            EXPECT_EQ(e.TipoDoc + e.NroDoc, "");
            // The type goes first: a number typed with no type chosen is refused and wiped.
            e.cboDocumento->setListIndex(Item(e.cboDocumento, "01"));
            arnes::Escribe(e.txtNumDoc, "87654321");
            arnes::Escribe(e.TxtApePat, "rojas");
            arnes::Escribe(e.txtNombre1, "ana");
            // With a UIT of 4150 the limit is 12450, and the balance has to be above it; this is
            // the smallest whole amount accepted.
            arnes::Escribe(e.txtSaldo, "12451");
            arnes::Clic(Boton(&e, 0));
            EXPECT_TRUE(e.isVisible()) << "open for the next row";
            // Accepting has cleared the dialog and its changed mark, so this second click closes
            // it without a question.
            arnes::Clic(Boton(&e, 1));
        },
    });
    const QVariant total = AbreLista("301");
    // A step still waiting would mean that one of the expected windows never opened.
    EXPECT_TRUE(pasos_.empty());
    EXPECT_EQ(total.toString(), "30,451");
    EXPECT_EQ(abiertas_,
              (QStringList{"frmAsisCasillasEF", "frmAsisCasillasEFIng", "frmAsisCasillasEFIng"}));
}

// An empty box: the refusals through the utility, nothing to return; after
// deleting the only row the total is empty too.
TEST_F(Estados, UnaCasillaSinFilas) {
    // A single step: if modifying an empty list opened an editor there would be no step to drive
    // it.
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmAsisCasillasEF*>(w);
        EXPECT_EQ(l.TxtTotalImp->Text(), "");
        arnes::Clic(Boton(&l, 1));
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(esc.textos(), (QStringList{"No existen datos para modificar.",
                                             "No existen datos para eliminar."}));
        for (const auto& c : esc.cajas()) EXPECT_EQ(c.titulo, "Error");
        arnes::Clic(Boton(&l, 3));
    }});
    EXPECT_EQ(AbreLista("304").toString(), "");

    Contraparte("304", 6, kOtro, "5000");
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmAsisCasillasEF*>(w);
        EXPECT_EQ(l.TxtTotalImp->Text(), "5,000");
        esc.responde(mensajes::vbYes);
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(l.TxtTotalImp->Text(), "");
        // Closes without the Salir button, to show that this way out hands back the same total.
        l.close();  // the close box: the total as it stands
    }});
    EXPECT_EQ(AbreLista("304").toString(), "");
}

// A sent declaration: only Salir, no double click; the total handed back.
TEST_F(Estados, UnaDeclaracionEnviadaSoloMuestra) {
    Contraparte("335", 6, kOtro, "15000");
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmAsisCasillasEF*>(w);
        for (int i : {0, 1, 2, 4}) EXPECT_FALSE(Boton(&l, i)->isEnabled()) << i;
        EXPECT_TRUE(Boton(&l, 3)->isEnabled());
        QTableView* t = l.grdLista->Tabla();
        // Aimed at column 5 because the ones before it are hidden and have no area to click.
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                           t->visualRect(t->model()->index(0, 5)).center());
        // Lets pending events run, so that an editor opened late by the double click would still
        // appear in abiertas_, checked after the list closes.
        arnes::Procesa();
        arnes::Clic(Boton(&l, 3));
    }});
    EXPECT_EQ(AbreLista("335", true).toString(), "15,000");
    EXPECT_EQ(abiertas_, QStringList{"frmAsisCasillasEF"});
}

// Importar opens the casilla detail importer with the box; the list is read
// again on its first row, whatever it answered.
TEST_F(Estados, ImportarReleeLaLista) {
    Contraparte("404", 6, kOtro, "15000");
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmAsisCasillasEF*>(w);
            EXPECT_EQ(arnes::TextoDe(Boton(&l, 4)), "&Importar");
            // Importar has the highest index but sits between the delete button and Salir, so
            // position and index must not be mixed up.
            EXPECT_LT(Boton(&l, 2)->x(), Boton(&l, 4)->x());
            EXPECT_LT(Boton(&l, 4)->x(), Boton(&l, 3)->x());
            // The importer's step runs inside this click and adds a 20000 row, which is why the
            // list then has two rows and 15000 + 20000 = 35,000.
            arnes::Clic(Boton(&l, 4));
            EXPECT_EQ(l.grdLista->Filas(), 2);
            EXPECT_EQ(l.FilaActual(), 0);
            EXPECT_EQ(l.TxtTotalImp->Text(), "35,000");
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            EXPECT_EQ(w->objectName(), "frmImportarCasEF");
            EXPECT_EQ(w->Contexto.RucDeclarante, kDeclarante);
            // The box may arrive as a property or in the context, but in one of them only: in
            // both, the joined text would be 404404.
            EXPECT_EQ(w->property("Casilla").toString() + w->Contexto.Casilla, "404");
            // Plays the part of the import by writing a row while the importer is open; closing it
            // without any result shows that the list reads the table again regardless.
            Contraparte("404", 1, "12345678", "20000");
            w->Descarga();
        },
    });
    EXPECT_EQ(AbreLista("404").toString(), "35,000");
}

// The help topic by box and plan.
TEST_F(Estados, LaAyudaPorCasillaYPlan) {
    // Under plan 1, boxes 301 to 304 go to 1035 and 335, 361 and 408 to 1040. Under another plan,
    // the empty one included, 361 and 367 go to 1001 and the rest tried here to 1047.
    const struct {
        const char* casilla;
        const char* plan;
        int ayuda;
    } casos[] = {{"301", "1", 1035}, {"303", "1", 1035}, {"304", "1", 1035}, {"335", "1", 1040},
                 {"361", "1", 1040}, {"408", "1", 1040}, {"361", "2", 1001}, {"367", "", 1001},
                 {"301", "2", 1047}, {"404", "2", 1047}, {"335", "", 1047}};
    for (const auto& c : casos)
        EXPECT_EQ(frmAsisCasillasEF::Ayuda(c.casilla, c.plan), c.ayuda)
            << c.casilla << " " << c.plan;
}

// ================================================================ the editor

// The checks in order: the first failing one's text, critical, titled with
// the caption, and its focus; an accepted row clears the dialog.
TEST_F(Estados, ElEditorCompruebaEnOrden) {
    frmAsisCasillasEFIng v;
    Prepara(v, "303", 1);
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Detalle de Asistente Casilla 303");
    EXPECT_EQ(v.fraSaldo->Caption(), "Saldo al 31/12/2018");
    // The limit in the cases below comes from this value: 3 x 4150 = 12450.
    EXPECT_EQ(v.UITEjercicio, "4150");
    QStringList tipos;
    for (int i = 0; i < v.cboDocumento->ListCount(); ++i) tipos << v.cboDocumento->List(i).left(2);
    EXPECT_EQ(tipos, (QStringList{"06", "01", "04", "07", "00", "99"}));
    EXPECT_EQ(v.cboDocumento->ListIndex(), -1);
    const QString error8 = comunes::MensajeError(8);  // shown even when empty
    // One attempt at accepting a row. The cases share a dialog and a table, so order matters:
    // "repetido" needs the row stored by "sobre tres uit". A message with a null focus means the
    // focus is not tested. Two cases mark limits of the rules: -20000 is refused because the sign
    // counts, and the consolidated type 99 takes -5 because it is free of the minimum.
    struct Caso {
        const char* nombre;
        QString tipo, numero, paterno, nombres, razon, saldo;
        QString mensaje;  // "" without a focus: accepted
        QWidget* foco;
    } casos[] = {
        {"sin numero", "06", "", "", "", "X", "20000", "Número de Documento Inválido", v.txtNumDoc},
        {"dni corto", "01", "1234567", "A", "B", "", "20000", "Número de Documento Inválido",
         v.txtNumDoc},
        {"ruc corto", "06", "2010004721", "", "", "X", "20000", "Número de Documento Inválido",
         v.txtNumDoc},
        {"ruc invalido", "06", "20100047219", "", "", "X", "20000", "Número de RUC es Invalido",
         v.txtNumDoc},
        {"ruc propio", "06", kDeclarante, "", "", "X", "20000",
         "El número de RUC no puede ser igual al del declarante.", v.txtNumDoc},
        {"sin razon", "06", kOtro, "", "", " ", "20000", "Ingrese Razón Social", v.TxtRazon},
        {"sin paterno", "01", "12345678", "", "B", "", "20000", error8, v.TxtApePat},
        {"sin nombres", "01", "12345678", "A", "", "", "20000", error8, v.TxtApePat},
        {"sin saldo", "01", "12345678", "A", "B", "", "", "Debe ingresar el Saldo al 31/12/2018",
         v.txtSaldo},
        {"tres uit", "01", "12345678", "A", "B", "", "12450", "El Saldo debe ser Mayor a 3 UIT",
         v.txtSaldo},
        {"negativo", "00", "X1", "A", "B", "", "-20000", "El Saldo debe ser Mayor a 3 UIT",
         v.txtSaldo},
        {"sobre tres uit", "01", "12345678", "A", "B", "", "12451", "", nullptr},
        {"pasaporte", "07", "AB1234567", "C", "D", "", "30000", "", nullptr},
        {"repetido", "01", "12345678", "A", "B", "", "50000", "Ya se registró el dato.", nullptr},
        {"consolidado", "99", "", "", "", "", "-5", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Chosen before the other fields because the type decides which of them are enabled; type
        // 99 fills and locks the number and the name, which are then left as they are.
        v.cboDocumento->setListIndex(Item(v.cboDocumento, c.tipo));
        if (v.txtNumDoc->isEnabled()) v.txtNumDoc->setText(c.numero);
        v.TxtApePat->setText(c.paterno);
        v.txtNombre1->setText(c.nombres);
        if (v.TxtRazon->isEnabled()) v.TxtRazon->setText(c.razon);
        v.txtSaldo->setText(c.saldo);
        // Drops the boxes of earlier cases, so the count below belongs to this click.
        esc.limpia();
        arnes::Clic(Boton(&v, 0));
        // The message alone does not tell: the text of error 8 may be empty, and such a case would
        // pass for an accepted row if the focus were not looked at too.
        if (c.mensaje.isEmpty() && !c.foco) {
            EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
            EXPECT_EQ(v.cboDocumento->ListIndex(), -1) << "cleared";
            EXPECT_EQ(v.txtSaldo->Text(), "");
            EXPECT_FALSE(v.Modificado);
            continue;
        }
        // An assertion that stops the test, because the next lines read the first box.
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
        EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico);
        if (c.foco) {
            EXPECT_EQ(v.focusWidget(), c.foco);
        }
    }
    // Three of the fifteen attempts were stored. The repeated DNI left 12451 in place instead of
    // 50000. A person without a second surname is shown as "A , B", with that surname stored empty
    // and the business name NULL; the consolidated row is the reverse, with its person columns
    // NULL.
    EXPECT_EQ(
        Filas("303"),
        (QStringList{"1|12345678|1|A , B|A||B|NULL|12451", "7|AB1234567|1|C , D|C||D|NULL|30000",
                     "99|000000000000|0|CONSOLIDADO SALDOS MENORES A 3 UIT|NULL|NULL|NULL|"
                     "CONSOLIDADO SALDOS MENORES A 3 UIT|-5"}));
}

// The type's reactions: 99 fills and locks the number and the name, 06
// after it empties only the number; another type takes person names.
TEST_F(Estados, LasReaccionesDelTipo) {
    frmAsisCasillasEFIng v;
    Prepara(v, "301", 1);
    arnes::Muestra(&v);
    EXPECT_FALSE(v.Modificado);
    v.cboDocumento->setListIndex(Item(v.cboDocumento, "99"));
    // Choosing a type already counts as a change, so leaving from here on would ask first.
    EXPECT_TRUE(v.Modificado);
    EXPECT_EQ(v.txtNumDoc->Text(), "000000000000");
    EXPECT_FALSE(v.txtNumDoc->isEnabled());
    EXPECT_EQ(v.TxtRazon->Text(), "CONSOLIDADO SALDOS MENORES A 3 UIT");
    EXPECT_FALSE(v.TxtRazon->isEnabled());
    // Frame 0 holds the business name and frame 1 the person's names; optDesc chooses between
    // them, with the same indexes.
    EXPECT_TRUE(v.fraDescripcion0->isVisible());
    EXPECT_FALSE(v.fraDescripcion1->isVisible());
    EXPECT_FALSE((*v.optDesc)[0]->isEnabled());
    EXPECT_EQ(v.txtDescDoc->Text().trimmed(), "CONSOLIDADO");
    v.cboDocumento->setListIndex(Item(v.cboDocumento, "06"));
    EXPECT_EQ(v.txtNumDoc->Text(), "");
    EXPECT_TRUE(v.txtNumDoc->isEnabled());
    EXPECT_EQ(v.txtNumDoc->MaxLength(), 11);
    EXPECT_EQ(v.TxtRazon->Text(), "CONSOLIDADO SALDOS MENORES A 3 UIT") << "kept";
    EXPECT_TRUE(v.TxtRazon->isEnabled());
    EXPECT_TRUE((*v.optDesc)[1]->isEnabled());
    EXPECT_EQ(arnes::ConFoco(&v), v.txtNumDoc);
    // Type 04 is for persons: it selects option 1 and disables option 0, the opposite of what 99
    // does.
    v.cboDocumento->setListIndex(Item(v.cboDocumento, "04"));
    EXPECT_EQ(v.optDesc->Seleccionado(), 1);
    EXPECT_TRUE(v.fraDescripcion1->isVisible());
    EXPECT_FALSE((*v.optDesc)[0]->isEnabled());
    // Number keys: digits only for the RUC, upper case for others.
    arnes::Escribe(v.txtNumDoc, "ab-1");
    // The hyphen is dropped and the letters raised: "ab-1" leaves AB1.
    EXPECT_EQ(v.txtNumDoc->Text(), "AB1");
    v.cboDocumento->setListIndex(Item(v.cboDocumento, "06"));
    arnes::Escribe(v.txtNumDoc, "2a0");
    // The AB1 typed under type 04 is gone as well: changing the type emptied the number.
    EXPECT_EQ(v.txtNumDoc->Text(), "20");
    // The balance: digits; leaving formats it, 0 empties it.
    arnes::Escribe(v.txtSaldo, "0");
    // The balance is formatted when it loses the focus, so the focus has to move elsewhere before
    // the text is read.
    v.TxtRazon->setFocus();
    arnes::Procesa();
    EXPECT_EQ(v.txtSaldo->Text(), "");
    // A number typed before a type.
    frmAsisCasillasEFIng w;
    Prepara(w, "301", 1);
    arnes::Muestra(&w);
    arnes::Escribe(w.txtNumDoc, "1");
    // Position 0 also shows that nothing done with the first dialog raised a box. value() gives an
    // empty string if there is none, where plain indexing would go out of range.
    EXPECT_EQ(esc.textos().value(0), QString::fromUtf8("Tipo de Documento Inválido"));
    EXPECT_EQ(w.txtNumDoc->Text(), "");
}

// Modifying: the row shown, its key locked; person names to business name
// keeps the old person columns; the 99 row's name locked.
TEST_F(Estados, ModificarUnaFila) {
    // Written by hand because Contraparte cannot set the person columns. It is a RUC row described
    // by person names, with tipo_des 1 and no business name.
    fila("TMPFKXECASEF", {{"tip_doc_d", 6},
                          {"doc_id_d", kDeclarante},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"semana", 0},
                          {"Casilla", "361"},
                          {"tipo_doc", 6},
                          {"nro_doc", kOtro},
                          {"tipo_des", "1"},
                          {"des_nom_razon", "PEREZ LUNA, JUAN"},
                          {"des_apellido_p", "PEREZ"},
                          {"des_apellido_m", "LUNA"},
                          {"des_nombres", "JUAN"},
                          {"saldo", "40000"},
                          {"cnumero", "000000"}});
    Contraparte("361", 99, "000000000000", "300", "CONSOLIDADO SALDOS MENORES A 3 UIT");
    frmAsisCasillasEFIng v;
    Prepara(v, "361", 2, "6", kOtro);
    arnes::Muestra(&v);
    EXPECT_EQ(v.cboDocumento->Text().left(2), "06");
    EXPECT_EQ(v.txtNumDoc->Text(), kOtro);
    EXPECT_EQ(v.optDesc->Seleccionado(), 1);
    EXPECT_EQ(v.TxtApePat->Text() + v.txtApeMat->Text() + v.txtNombre1->Text(), "PEREZLUNAJUAN");
    // The editor shows the balance as stored, without the thousands separator the list adds.
    EXPECT_EQ(v.txtSaldo->Text(), "40000");
    EXPECT_FALSE(v.txtNumDoc->isEnabled());
    // Type and number are the key by which the row is found again, so neither can be changed here.
    EXPECT_FALSE(v.cboDocumento->isEnabled());
    // Loading the row sets the same controls a user would, yet must not count as a change.
    EXPECT_FALSE(v.Modificado);
    (*v.optDesc)[0]->setValue(true);
    EXPECT_TRUE(v.Modificado);
    v.TxtRazon->setText("LUNA SAC");
    // Stored as 12501: the balance is rounded to a whole amount when saved.
    v.txtSaldo->setText("12500.6");
    arnes::Clic(Boton(&v, 0));
    // Accepting a modified row closes the dialog, whereas accepting an added one leaves it open
    // and empty.
    EXPECT_FALSE(v.isVisible());

    frmAsisCasillasEFIng w;
    Prepara(w, "361", 2, "99", "000000000000");
    arnes::Muestra(&w);
    EXPECT_FALSE(w.TxtRazon->isEnabled());
    EXPECT_EQ(w.optDesc->Seleccionado(), 0);
    arnes::Clic(Boton(&w, 1));
    EXPECT_FALSE(w.isVisible()) << "unchanged: no question";

    // Switching to a business name rewrites tipo_des, both name columns and the balance; PEREZ,
    // LUNA and JUAN stay in their columns.
    EXPECT_EQ(Filas("361"),
              (QStringList{"6|" + kOtro + "|0|LUNA SAC|PEREZ|LUNA|JUAN|LUNA SAC|12501",
                           "99|000000000000|0|CONSOLIDADO SALDOS MENORES A 3 UIT|NULL|NULL|NULL|"
                           "CONSOLIDADO SALDOS MENORES A 3 UIT|300"}));
}

// Long names cut to 60 in the display column only; Salir with Yes while
// adding runs the duplicate test and writes nothing over a row of the key.
TEST_F(Estados, NombresLargosYSalirConSi) {
    // The row whose key the second attempt below will repeat.
    Contraparte("362", 1, "12345678", "20000");
    frmAsisCasillasEFIng v;
    Prepara(v, "362", 1);
    arnes::Muestra(&v);
    v.cboDocumento->setListIndex(Item(v.cboDocumento, "01"));
    arnes::Escribe(v.txtNumDoc, "87654321");
    // Three names of 20 letters with their separators make 20 + 1 + 20 + 2 + 20 = 63 characters,
    // three more than the display column takes, so its text ends in Q.
    arnes::Escribe(v.TxtApePat, "abcdefghijklmnopqrst");
    arnes::Escribe(v.txtApeMat, "abcdefghijklmnopqrst");
    arnes::Escribe(v.txtNombre1, "abcdefghijklmnopqrst");
    arnes::Escribe(v.txtSaldo, "13000");
    arnes::Clic(Boton(&v, 0));
    EXPECT_EQ(frmAsisCasillasEFIng::NombreCompleto("A", "", "B"), "A , B");
    // The accepted row cleared the dialog, so the type has to be chosen again before the number.
    v.cboDocumento->setListIndex(Item(v.cboDocumento, "01"));
    arnes::Escribe(v.txtNumDoc, "12345678");
    arnes::Escribe(v.TxtApePat, "otro");
    arnes::Escribe(v.txtNombre1, "mas");
    arnes::Escribe(v.txtSaldo, "99000");
    esc.limpia();
    // Answers the question raised by leaving with changes. That question is box 0, and the
    // duplicate message that follows the Yes is box 1.
    esc.responde(mensajes::vbYes);
    arnes::Clic(Boton(&v, 1));
    EXPECT_EQ(esc.textos().value(1), QString::fromUtf8("Ya se registró el dato."));
    // The refused save also cancels the exit, so what was typed is not lost.
    EXPECT_TRUE(v.isVisible());
    const QString t = "ABCDEFGHIJKLMNOPQRST";
    // The planted row keeps its 20000 and its name, not the 99000 just typed. The long row has its
    // display name cut to 60 while the separate columns keep all 20 letters.
    EXPECT_EQ(Filas("362"), (QStringList{"1|12345678|0|ALGUIEN|NULL|NULL|NULL|ALGUIEN|20000",
                                         "1|87654321|1|" + (t + " " + t + ", " + t).left(60) + "|" +
                                             t + "|" + t + "|" + t + "|NULL|13000"}));
}

// Calls the rule directly, with no dialog, database or fixture.
TEST(EstadosReglas, TresUITEnCentimos) {
    // The balance must be strictly above three times the UIT, compared in cents: 12450.01 passes,
    // while 12450.004 comes down to 12450.00 and does not. An empty UIT acts as zero, so 1 passes
    // and 0 fails.
    const struct {
        const char* saldo;
        const char* uit;
        bool supera;
    } casos[] = {{"12450", "4150", false},    {"12451", "4150", true}, {"12450.01", "4150", true},
                 {"-1", "4150", false},       {"1", "", true},         {"0", "", false},
                 {"12450.004", "4150", false}};
    for (const auto& c : casos)
        EXPECT_EQ(frmAsisCasillasEFIng::SuperaTresUIT(c.saldo, c.uit), c.supera) << c.saldo;
}

}  // namespace
