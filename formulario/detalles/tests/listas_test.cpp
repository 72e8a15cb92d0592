// The detail lists of box 123 (foreign-source tax) and of the credits and
// other additions and deductions, with their row editors, offscreen on an
// installed suite: the rules as tables on dialogs never shown, the lists
// through the dispatcher as the declaration form and the assistants open
// them, and the rows written column by column.
#include <gtest/gtest.h>

#include <QTableView>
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
#include "formulario/declaracion/frmkxi.h"
#include "formulario/detalles/listas/frmdetallecredreinversing.h"
#include "formulario/detalles/listas/frmdetallefuenteext.h"
#include "formulario/detalles/listas/frmlstdetallecredreinvers.h"
#include "formulario/detalles/listas/frmlstdetfuenteext.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"

using detalles::frmDetalleCredReinversIng;
using detalles::frmDetalleFuenteExt;
using detalles::frmLstDetalleCredReinvers;
using detalles::frmLstDetFuenteExt;

namespace {

// The taxpayer number under which the tests open the lists. The helpers that read the tables back
// filter on it, so a row written under another number is missing from what they return.
const QString kDeclarante = QStringLiteral("20100047218");
// Stands for a second declarant. Rows seeded under it must stay out of the lists and totals and
// survive the deletes, which shows that the queries filter by taxpayer number.
const QString kOtro = QStringLiteral("20512345671");
const QString kTituloFuente = QStringLiteral("Registro Inversiones en el Extranjero");
const QString kSalida =
    QString::fromUtf8("¿El formulario ha sido modificado, desea guardar los cambios?");

// The fixture of both: the countries group seeded (the installer does not
// write it), the dispatcher's windows shown by a script of steps.
class Listas : public detalles::prueba::RegistroPrueba {
protected:
    // The tests compare full row lists and even count whole tables, so a row left in one of these
    // three by an earlier test would break them. A test that writes to a further table needs it
    // named here.
    QStringList aVaciar() const override {
        return {"TMPFKZARTAFTEEXT", "TMPFKZECREDITOS", "TMPFKXUOTRAS"};
    }
    // The base set-up runs first because the seeding below works on the database it provides. The
    // delete makes the seeding repeatable: without it a second test would find each country twice
    // in the list.
    void SetUp() override {
        RegistroPrueba::SetUp();
        db().ejecuta("DELETE FROM PARAM WHERE Numero = '976'");
        // BRASIL goes in before ALEMANIA so that a list in name order cannot be mistaken for one
        // in insertion order, and "9589" is there to prove that the list leaves it out. Names are
        // padded with blanks to 45 characters, BRASIL by 39, so the expectations trim them or
        // compare against padded text.
        for (const auto& [codigo, nombre] :
             {std::pair{"9002", "BRASIL"}, {"9001", "ALEMANIA"}, {"9589", "PAIS NO ESPECIFICADO"}})
            db().ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', ?, ?)",
                         {codigo, QString(nombre).leftJustified(45)});
    }

    // The item of a list whose text starts (or, code at the end, ends) so.
    static int Item(controles::ListaDesplegable* l, const QString& texto) {
        // The first match wins. Document types are found by their leading code, as "07", and
        // countries by their leading name, as "ALEMANIA". An empty text would match the first
        // item, so callers that want no choice must pass -1 to the list themselves.
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->List(i).startsWith(texto) || l->List(i).trimmed().endsWith(texto)) return i;
        // A non-fatal failure, because the fatal macros of GoogleTest need a function that returns
        // void. The caller goes on with -1, which leaves the list without a choice, and the checks
        // that follow usually fail too.
        ADD_FAILURE() << "sin item " << texto.toStdString();
        return -1;
    }

    // ---- box 123
    static void Fuente(const QString& pais, int tipo, const QString& numero, const QString& monto,
                       const QString& alicuota = "10", const QString& ruc = kDeclarante) {
        // Stores the row directly, without the editor's checks, so a test can also set up rows the
        // editor would not offer, such as country "9589" or document type 9. Amounts are given as
        // stored, without thousands separators. The fixed columns are the same values that
        // FilasFuente checks.
        fila("TMPFKZARTAFTEEXT", {{"tip_doc_d", 6},
                                  {"doc_id_d", ruc},
                                  {"periodo", "2018"},
                                  {"formulario", "0KZO"},
                                  {"casilla", 123},
                                  {"tip_doc_ext", tipo},
                                  {"doc_id_ext", numero},
                                  {"cod_pais", pais},
                                  {"mto_impuesto", monto},
                                  {"mto_alicuota", alicuota},
                                  {"cnumero", "000000"}});
    }
    // "país/tipo/número=impuesto,alícuota" of the declarant's rows, with
    // every other column checked.
    static QStringList FilasFuente() {
        QStringList r;
        // Sorted by country, document type and number, so the expected lists do not depend on the
        // order in which rows were written. A row reads as "9002/4/X9=750,10": country 9002, type
        // 4, number X9, tax 750, rate 10.
        for (const auto& f : db().abre(
                 "SELECT cod_pais, tip_doc_ext, typeof(tip_doc_ext), doc_id_ext, mto_impuesto, "
                 "mto_alicuota, casilla, typeof(casilla), periodo, formulario, tip_doc_d, "
                 "cnumero FROM TMPFKZARTAFTEEXT WHERE doc_id_d = ? ORDER BY 1, 2, 4",
                 {kDeclarante})) {
            // typeof gives the storage class SQLite used. A type saved as text would read the same
            // through texto, and only this check tells it from an integer.
            EXPECT_EQ(f.texto(2), "integer");
            EXPECT_EQ(f.texto(6) + f.texto(7), "123integer");
            // Four columns joined to be checked at once: period "2018", form "0KZO", declarant
            // document type "6" and cnumero "000000" give "20180KZO6000000".
            EXPECT_EQ(f.texto(8) + f.texto(9) + f.texto(10) + f.texto(11), "20180KZO6000000");
            r << QString("%1/%2/%3=%4,%5")
                     .arg(f.texto(0), f.texto(1), f.texto(3), f.texto(4), f.texto(5));
        }
        return r;
    }
    // Puts an editor in the state the list would hand it, without opening a list: first the
    // context, then the row's key. Action 1 adds and leaves the key empty; action 2 changes the
    // row with that key. The caller still has to load or show the dialog.
    static void PreparaFuente(frmDetalleFuenteExt& v, short accion, const QString& pais = "",
                              const QString& tipo = "", const QString& numero = "",
                              bool enviada = false) {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        v.Contexto.DesdeHistorico = enviada;
        despachador::Valores x;
        x.agrega("CodPais", pais);
        x.agrega("TipDocExt", tipo);
        x.agrega("DocIdExt", numero);
        v.RecibeEntradas(x);
    }
    // Fills the fields in an order that matters: choosing a document type empties the number, so
    // the type must come before the number. Values go in with setText and not as keystrokes, which
    // lets a test place texts such as "12.345" or two blanks.
    static void LlenaFuente(frmDetalleFuenteExt& v, const QString& tipo, const QString& numero,
                            const QString& pais, const QString& monto, const QString& alicuota) {
        // An empty argument means no choice and must not reach Item, where it would match the
        // first entry.
        v.CboTipDocND->setListIndex(tipo.isEmpty() ? -1 : Item(v.CboTipDocND, tipo));
        v.txtNumDocND->setText(numero);
        v.cboPais->setListIndex(pais.isEmpty() ? -1 : Item(v.cboPais, pais));
        v.TxtMtoImpuesto->setText(monto);
        v.txtmtoAlicuota->setText(alicuota);
    }

    // ---- credits and other additions and deductions
    static void Credito(const QString& casilla, int correl, int tipo, const QString& numero,
                        const QString& monto, const QString& detalle = "",
                        const QString& ruc = kDeclarante) {
        // Leaves out tipo and the two bases, which only boxes 546 and 554 fill; a test that needs
        // them sets them afterwards with an UPDATE. The correlative is stored as text, which is
        // why FilasCredito sorts on its numeric value.
        fila("TMPFKZECREDITOS", {{"tip_doc_d", 6},
                                 {"doc_id_d", ruc},
                                 {"periodo", "2018"},
                                 {"formulario", "0KZO"},
                                 {"casilla", casilla},
                                 {"correl_norma", QString::number(correl)},
                                 {"tip_norma", tipo},
                                 {"num_norma", numero},
                                 {"mto_credito", monto},
                                 {"det_credito", detalle},
                                 {"cnumero", "000000"}});
    }
    static void Otra(int anexo, const QString& lote, int clase, int tipo, const QString& numero,
                     const QString& monto) {
        // A block row has no correlative: its norm identifies it within its lot and kind. Kind 1
        // is listed as additions under Casilla "1" and kind 2 as deductions under Casilla "2".
        fila("TMPFKXUOTRAS", {{"tip_doc_d", 6},
                              {"doc_id_d", kDeclarante},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"nro_anexo", anexo},
                              {"num_conc_lote", lote},
                              {"tip_adi_ded", clase},
                              {"tip_norma", tipo},
                              {"num_norma", numero},
                              {"mto_credito", monto}});
    }
    // Every column of the declarant's credit rows of a casilla, by correlative.
    static QStringList FilasCredito(const QString& casilla) {
        QStringList r;
        // ifnull spells out NULL so that a base never written can be told from one written as
        // empty text; both occur in LasFilasEscritas. Multiplying the correlative by 1 sorts by
        // number, so "10" comes after "9" and not after "1".
        for (const auto& f :
             db().abre("SELECT tip_doc_d, periodo, formulario, casilla, correl_norma, tip_norma, "
                       "typeof(tip_norma), num_norma, ifnull(tipo, 'NULL'), "
                       "ifnull(mto_base_cont, 'NULL'), ifnull(mto_base_trib, 'NULL'), "
                       "mto_credito, det_credito, cnumero FROM TMPFKZECREDITOS "
                       "WHERE doc_id_d = ? AND casilla = ? ORDER BY correl_norma * 1",
                       {kDeclarante, casilla})) {
            QStringList c;
            // The bound is the number of columns in the SELECT above. A column added there without
            // raising it would be read from the database but not compared.
            for (int i = 0; i < 14; ++i) c << f.texto(i);
            r << c.join("|");
        }
        return r;
    }
    // "anexo lote clase tipo número=monto" of the declarant's block rows.
    static QStringList FilasOtras() {
        QStringList r;
        // The annex number is shown but is not part of the sort, so rows of one lot keep their
        // order by kind and norm whatever annex they carry. LasFilasDeUnBloqueRenumerado relies on
        // this when it expects annex 5 before annex 2. The period, form and document type sit in
        // the filter: a row written with wrong ones would be missing from the result.
        for (const auto& f : db().abre(
                 "SELECT nro_anexo, num_conc_lote, tip_adi_ded, tip_norma, num_norma, mto_credito "
                 "FROM TMPFKXUOTRAS WHERE doc_id_d = ? AND periodo = '2018' AND "
                 "formulario = '0KZO' AND tip_doc_d = 6 ORDER BY 2, 3, 4, 5",
                 {kDeclarante}))
            r << QString("%1 %2 %3 %4 %5=%6")
                     .arg(f.texto(0), f.texto(1), f.texto(2), f.texto(3), f.texto(4), f.texto(5));
        return r;
    }
    static void PreparaCredito(frmDetalleCredReinversIng& v, const QString& casilla, short accion,
                               const QStringList& clave = {}, const QStringList& bloque = {}) {
        // The context has to be complete before RecibeEntradas is called, and Casilla is the value
        // that selects the editor's layout when it loads.
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        v.Contexto.Casilla = casilla;
        despachador::Valores x;
        const char* nombres[] = {"TipNorma", "NumNorma", "DetCredito", "CorrelNorma"};
        // value(i) gives an empty string past the end of the list, so each name is handed over
        // even when the caller passes no key. The key's order is norm type, norm number,
        // description, correlative, as in {"3", "DS-1", "AJUSTE", "2"}.
        for (int i = 0; i < 4; ++i) x.agrega(nombres[i], clave.value(i));
        const char* deBloque[] = {"NroAnexo", "NumConcLote", "Regimen"};
        for (int i = 0; i < 3; ++i) x.agrega(deBloque[i], bloque.value(i));
        v.RecibeEntradas(x);
    }
    // The editor's values as the list handed them on.
    static QString Recibido(const frmDetalleCredReinversIng& e) {
        // Joins nine fields, empty ones included, so a value in the wrong place shows up.
        // "136|2|1|L1||1|||" is box 136, action 2, norm type 1, number L1, no description,
        // correlative 1 and no block; "1|2|3|B1|||1|7|H" is a block row, with no correlative but
        // with annex 1, lot 7 and regime H.
        return QStringList{e.Contexto.Casilla, QString::number(e.Contexto.Accion),
                           e.TipNorma,         e.NumNorma,
                           e.DetCredito,       e.CorrelNorma,
                           e.NroAnexo,         e.NumConcLote,
                           e.Regimen}
            .join("|");
    }
    static int Norma(controles::ListaDesplegable* l, int codigo) {
        // Compares the whole trimmed tail of ten characters with the code instead of looking for a
        // suffix, so code 1 cannot match an item whose code merely ends in 1.
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->List(i).right(10).trimmed() == QString::number(codigo)) return i;
        ADD_FAILURE() << "sin norma " << codigo;
        return -1;
    }

    // Answers the message boxes and records them. An answer must be queued with responde before
    // the click that raises the box, because the click does not return until the box is closed.
    // GoogleTest builds a new fixture for each test, so answers and records do not pass from one
    // test to the next.
    arnes::Escenario esc;
};

// ================================================================ box 123

// From box 123: the rows with their texts and total, the third row changed
// and current again, one row deleted (the same number under another
// country stays), a row added; the total back in parentheses.
TEST_F(Listas, FuenteExtranjeraDesdeLaCasilla123) {
    // The declarant's three rows add up to 1,000 + 500 + 250 = 1,750, the total expected on
    // opening. The 99999 of the other declarant would be unmistakable in that total if the filter
    // failed.
    Fuente("9001", 1, "A100", "1000");
    Fuente("9002", 1, "A100", "500");
    Fuente("9002", 4, "X9", "250");
    Fuente("9001", 1, "Z", "99999", "10", kOtro);  // another declarant's
    // The steps are taken in the order in which windows open: the list, the editor opened by
    // Modificar, then the editor opened by Nuevo. The list's step is still running while an
    // editor's step runs inside its click, so the line after such a click already sees the editor
    // closed and its row saved.
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
            EXPECT_EQ(l.windowTitle(),
                      QString::fromUtf8("Detalle Casilla 123 - Crédito por Impuesto a la Renta "
                                        "de Fuente Extranjera"));
            EXPECT_EQ(l.HelpContextID, 1051);
            EXPECT_EQ(l.Frame1->Caption(), "Registro Detalle Fuente Extranjera");
            EXPECT_EQ(l.lblDesTot->Caption(), "Total Monto del Impuesto :");
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,750");
            // A fatal check, because the lines below read cells of rows 0 to 2.
            ASSERT_EQ(l.grdLista->Filas(), 3);
            // The grid shows the type's name cut to 19 characters, while the editor, checked in
            // the next step, shows it whole.
            EXPECT_EQ(l.grdLista->TextoCelda(0, 0), "TIN - Doc Trib PP.N");
            EXPECT_EQ(l.grdLista->TextoCelda(2, 0), "CARNET DE EXTRANJER");
            EXPECT_EQ(l.grdLista->TextoCelda(1, 7).trimmed(), "BRASIL");
            EXPECT_EQ(l.grdLista->TextoCelda(2, 8), "250");
            QStringList captions;
            for (int i : {0, 1, 7, 8, 9}) captions << l.grdLista->Columna(i).Caption();
            EXPECT_EQ(captions,
                      (QStringList{"Tipo de Documento", QString::fromUtf8("Número de documento"),
                                   QString::fromUtf8("Nombre del País"), "Monto del Impuesto",
                                   "Monto de alicuota"}));
            l.SeleccionaFila(2);
            // Buttons go by index: in both lists 0 is Nuevo, 1 Modificar, 2 Eliminar and 3 Salir;
            // in both editors 0 accepts and 1 is Salir.
            arnes::Clic(Boton(&l, 1));
            EXPECT_EQ(l.FilaActual(), 2) << "back on the row changed";
            // The editor changed 250 into 750, so the total is 1,000 + 500 + 750.
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "2,250");
            // Row 1 is BRASIL with type 1 and number A100. Row 0 has the same type and number
            // under ALEMANIA, so a delete that ignored the country would take both rows and the
            // total would be too low.
            l.SeleccionaFila(1);
            esc.responde(mensajes::vbYes);
            arnes::Clic(Boton(&l, 2));
            ASSERT_EQ(esc.cajas().size(), 1u);
            EXPECT_EQ(esc.cajas()[0].texto,
                      QString::fromUtf8("¿ Esta seguro de eliminar el registro ? "));
            EXPECT_EQ(esc.cajas()[0].titulo, l.windowTitle());
            // 2,250 less the 500 of the deleted row.
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,750");
            EXPECT_EQ(l.FilaActual(), 0);
            // Moves off the first row on purpose; otherwise the check that the list returns to row
            // 0 after adding would pass without any move.
            l.SeleccionaFila(1);
            arnes::Clic(Boton(&l, 0));
            EXPECT_EQ(l.FilaActual(), 0);
            // The row added by the third step brings 12: 1,000 + 750 + 12 = 1,762.
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,762");
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleFuenteExt*>(w);
            EXPECT_EQ(e.Contexto.Accion, 2);
            EXPECT_EQ(e.CodPais + "/" + e.TipDocExt + "/" + e.DocIdExt, "9002/4/X9");
            // A country item is the name padded to 170 characters followed by its code, which
            // keeps the code at the end, out of the name's way.
            EXPECT_EQ(e.cboPais->Text().trimmed(), QString("BRASIL").leftJustified(170) + "9002");
            EXPECT_EQ(e.CboTipDocND->Text(), "04 CARNET DE EXTRANJERIA");
            EXPECT_EQ(e.lblDoc->Caption(), "CARNET DE EXTRANJERIA");
            EXPECT_EQ(e.txtNumDocND->Text(), "X9");
            EXPECT_EQ(e.TxtMtoImpuesto->Text(), "250");
            EXPECT_EQ(e.txtmtoAlicuota->Text(), "10");
            // Country, document type and number form the key of the row, so they are locked while
            // it is being changed. The casts give the braced list the one element type it needs.
            for (QWidget* c :
                 {static_cast<QWidget*>(e.cboPais), static_cast<QWidget*>(e.CboTipDocND),
                  static_cast<QWidget*>(e.txtNumDocND)})
                EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
            // Filling the fields from the stored row must not count as a change, or Salir would
            // ask about saving on a row nobody touched.
            EXPECT_FALSE(e.Modificado);
            // Emptied first so that the typed digits replace the 250 instead of joining it.
            e.TxtMtoImpuesto->setText("");
            arnes::Escribe(e.TxtMtoImpuesto, "750");
            arnes::Clic(Boton(&e, 0));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleFuenteExt*>(w);
            EXPECT_EQ(e.Contexto.Accion, 1);
            EXPECT_EQ(e.CodPais + e.TipDocExt + e.DocIdExt, "");
            // The rate is entered as "12.50" and the final row list expects 12.5, so this step
            // also covers the dropping of the trailing zero.
            LlenaFuente(e, "07", "P1", "ALEMANIA", "12", "12.50");
            arnes::Clic(Boton(&e, 0));
            EXPECT_TRUE(e.isVisible()) << "open for the next row";
            EXPECT_EQ(arnes::ConFoco(&e), e.cboPais);
            // While adding, accepting leaves the editor open, so the step has to close it or the
            // list's click would not return. No question follows, because the accepted row left
            // nothing unsaved; the count of messages at the end confirms it.
            arnes::Clic(Boton(&e, 1));
        },
    });
    const QVariant total =
        despachador::AbreFormulario({.Ruc = kDeclarante, .Modo = 1, .Clave = "frmAnexo123"});
    // Steps left over would mean that a window the script expected did not open, and the checks
    // inside it would have been skipped unnoticed.
    EXPECT_TRUE(pasos_.empty());
    EXPECT_EQ(total.toString(), "(1,762)");
    // The one message is the delete question. A warning from either editor would raise the count,
    // and the texts are printed to show which.
    EXPECT_TRUE(esc.textos().size() == 1) << esc.textos().join(" | ").toStdString();
    EXPECT_EQ(FilasFuente(),
              (QStringList{"9001/1/A100=1000,10", "9001/7/P1=12,12.5", "9002/4/X9=750,10"}));
}

// An empty list shows and returns nothing; after deleting the only row too.
TEST_F(Listas, FuenteExtranjeraVaciaDevuelveTextoVacio) {
    // One step is enough: on an empty list Modificar and Eliminar only give a message, and an
    // editor opened by mistake would find no step for it.
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
        EXPECT_EQ(l.TxtTotalEmpresas->Text(), "");
        arnes::Clic(Boton(&l, 1));
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(esc.textos(), (QStringList{"No existen datos para modificar.",
                                             "No existen datos para eliminar."}));
        for (const auto& c : esc.cajas()) EXPECT_EQ(c.titulo, "Error");
        arnes::Clic(Boton(&l, 3));
    }});
    EXPECT_EQ(despachador::AbreFormulario({.Ruc = kDeclarante, .Clave = "frmAnexo123"}).toString(),
              "");
    Fuente("9001", 1, "A100", "1000");
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
        EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,000");
        // The only row is current as soon as the list opens, so the delete needs no selection
        // before it.
        esc.responde(mensajes::vbYes);
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(l.TxtTotalEmpresas->Text(), "");
        arnes::Clic(Boton(&l, 3));
    }});
    // The taxpayer number as the form may hand it, with blanks.
    const QVariant r =
        despachador::AbreFormulario({.Ruc = " " + kDeclarante + " ", .Clave = "frmAnexo123"});
    // An empty text is a valid result and means that there is no total left. It differs from the
    // invalid value that comes back when the window fails to load, as LaListaDeCreditos shows for
    // box 130.
    EXPECT_TRUE(r.isValid());
    EXPECT_EQ(r.toString(), "");
    // The result is the total as shown, separators included, put in parentheses; it is not parsed
    // or formatted again.
    EXPECT_EQ(frmLstDetFuenteExt::Resultado("1,500"), "(1,500)");
    EXPECT_EQ(frmLstDetFuenteExt::Resultado("12,345,678"), "(12,345,678)");
}

// A sent declaration: only Salir; a double click still opens the row,
// read-only with only Salir, which closes without asking.
TEST_F(Listas, FuenteExtranjeraDeUnaDeclaracionEnviada) {
    Fuente("9001", 1, "A100", "1000");
    Fuente("9589", 3, "L-7", "500");
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
            // Indexes 0 to 2 are Nuevo, Modificar and Eliminar.
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(Boton(&l, i)->isEnabled()) << i;
            EXPECT_TRUE(Boton(&l, 3)->isEnabled());
            l.SeleccionaFila(1);
            QTableView* t = l.grdLista->Tabla();
            // The event goes to the viewport because a QTableView receives mouse input there, and
            // visualRect gives its coordinates. Row 1 is the one with country "9589", so the same
            // click also leads to the editor's handling of a country missing from its list.
            arnes::DobleClicEn(t->viewport(), t->visualRect(t->model()->index(1, 1)).center());
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleFuenteExt*>(w);
            EXPECT_TRUE(e.Contexto.DesdeHistorico);
            EXPECT_FALSE(Boton(&e, 0)->isVisible());
            EXPECT_TRUE(Boton(&e, 1)->isEnabled());
            EXPECT_FALSE(e.fra001->isEnabled());
            EXPECT_FALSE(e.TxtMtoImpuesto->isEnabled());
            // The row's country, left out of the list, shown by its name.
            EXPECT_EQ(e.cboPais->Text(), "PAIS NO ESPECIFICADO");
            EXPECT_EQ(e.TxtMtoImpuesto->Text(), "500");
            arnes::Clic(Boton(&e, 1));
        },
    });
    const QVariant total = despachador::AbreFormulario(
        {.Ruc = kDeclarante, .Clave = "frmAnexo123", .DesdeHistorico = true, .Correlativo = "001"});
    // The total is returned for a sent declaration as well: 1,000 + 500.
    EXPECT_EQ(total.toString(), "(1,500)");
    // The names of the windows in the order they opened: one list and one editor, the latter
    // reached through the double click alone.
    EXPECT_EQ(abiertas_, (QStringList{"frmLstDetFuenteExt", "frmDetalleFuenteExt"}));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
}

// The checks in their order on a dialog never shown: the first failing
// one's text, critical, titled with the caption, its focus; accepted rows
// cleared for the next; the duplicate refused.
TEST_F(Listas, ElRegistroFuenteExtranjeraValidaEnOrden) {
    // The cases run on one dialog and one table, and later ones depend on earlier ones. "cien"
    // stores BRASIL, type 1, number A1; "repetida" repeats that key with other amounts and is
    // refused; "otro pais" and "otro tipo" each change one part of the key and are accepted.
    // Reordering them changes the results.
    frmDetalleFuenteExt v;
    PreparaFuente(v, 1);
    // Carga fills the lists without showing the window. The check is fatal because Item could not
    // find a single entry in lists that were not loaded.
    ASSERT_TRUE(v.Carga());
    EXPECT_EQ(v.HelpContextID, 1051);
    struct Caso {
        const char* nombre;
        QString tipo, numero, pais, monto, alicuota;
        QString mensaje;  // "" accepted
        // Null means that the case does not check the focus, either because the row is accepted or
        // because the table makes no claim about it.
        QWidget* foco;
    } casos[] = {
        {"sin tipo", "", "A1", "BRASIL", "10", "5", "Seleccione el tipo de documento",
         v.CboTipDocND},
        {"sin numero", "01", "  ", "BRASIL", "10", "5", "Registre el número de documento.",
         v.txtNumDocND},
        {"sin pais", "01", "A1", "", "10", "5", "Seleccione el país ", v.cboPais},
        {"sin monto", "01", "A1", "BRASIL", " ", "5", "Registre el monto del impuesto.",
         v.TxtMtoImpuesto},
        {"monto cero", "01", "A1", "BRASIL", "0", "5", "El monto del impuesto debe ser mayor a 0.",
         v.TxtMtoImpuesto},
        {"sin alicuota", "01", "A1", "BRASIL", "10", "", "Registre el monto de la alicuota.",
         v.txtmtoAlicuota},
        {"alicuota cero", "01", "A1", "BRASIL", "10", "0.0",
         "El monto de la alicuota debe ser mayor a 0.", v.txtmtoAlicuota},
        {"sobre cien", "01", "A1", "BRASIL", "10", "100.01",
         "La cantidad ingresada supera el máximo permitido.", nullptr},
        {"tres decimales", "01", "A1", "BRASIL", "10", "12.345",
         "El monto de la alicuota debe ser máximo con 2 decimales.", nullptr},
        {"cien", "01", "A1", "BRASIL", "1500", "100", "", nullptr},
        {"repetida", "01", "A1", "BRASIL", "3", "4", "Ya se registró el dato.", nullptr},
        {"otro pais", "01", "A1", "ALEMANIA", "7", "12.34", "", nullptr},
        {"otro tipo", "02", "A1", "ALEMANIA", "8", "7", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case writes all five fields, so it does not depend on whether the one before was
        // refused and kept its texts or accepted and cleared them.
        LlenaFuente(v, c.tipo, c.numero, c.pais, c.monto, c.alicuota);
        esc.limpia();  // the rate's own warnings while typing
        v.Acepta();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
            EXPECT_EQ(v.CboTipDocND->ListIndex(), -1) << "cleared";
            EXPECT_EQ(v.txtNumDocND->Text(), "");
            EXPECT_EQ(v.lblDoc->Caption(), "");
            continue;
        }
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, kTituloFuente);
        EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico);
        if (c.foco) {
            // focusWidget names the child that would have the focus, which Qt keeps even for a
            // window not shown; hasFocus would be false here.
            EXPECT_EQ(v.focusWidget(), c.foco);
        }
        EXPECT_EQ(v.txtNumDocND->Text(), c.numero) << "kept as typed";
    }
    // Three accepted cases make three rows. The amount 3 of "repetida" does not appear: BRASIL
    // keeps 1500 and rate 100, so the refused duplicate did not overwrite it.
    EXPECT_EQ(FilasFuente(),
              (QStringList{"9001/1/A1=7,12.34", "9001/2/A1=8,7", "9002/1/A1=1500,100"}));
}

// The lists: the countries by name without "9589", no blank item, the code
// at the end; the document types by code. A type's choice empties the
// number, sets its length and its name beside it. The rate as stored.
TEST_F(Listas, ElRegistroFuenteExtranjeraSusListasYLaAlicuota) {
    frmDetalleFuenteExt v;
    PreparaFuente(v, 1);
    arnes::Muestra(&v);
    QStringList paises, tipos;
    for (int i = 0; i < v.cboPais->ListCount(); ++i) paises << v.cboPais->List(i);
    for (int i = 0; i < v.CboTipDocND->ListCount(); ++i) tipos << v.CboTipDocND->List(i);
    // Alphabetical although the fixture inserted BRASIL first, and "9589" is missing although the
    // fixture stored it.
    EXPECT_EQ(paises, (QStringList{QString("ALEMANIA").leftJustified(170) + "9001",
                                   QString("BRASIL").leftJustified(170) + "9002"}));
    EXPECT_EQ(tipos, (QStringList{"01 TIN - Doc Trib PP.NN.", "02 IN - Doc Trib PP.JJ.",
                                  QString::fromUtf8("03 Doc. Identificación Local del país de "
                                                    "origen"),
                                  "04 CARNET DE EXTRANJERIA", "07 PASAPORTE"}));
    // The lengths alternate between 12 and 20 so that each choice has to set a new limit; a limit
    // left over from the case before would fail.
    struct Caso {
        QString tipo;
        int largo;
        QString rotulo;
    } casos[] = {{"04", 12, "CARNET DE EXTRANJERIA"},
                 {"01", 20, "TIN - Doc Trib PP.NN."},
                 {"07", 12, "PASAPORTE"},
                 {"03", 20, QString::fromUtf8("Doc. Identificación Local del país de origen")}};
    for (const Caso& c : casos) {
        // Text is put back before each choice; otherwise only the first case would prove that
        // choosing a type empties the number.
        v.txtNumDocND->setText("ABC");
        v.CboTipDocND->setListIndex(Item(v.CboTipDocND, c.tipo));
        EXPECT_EQ(v.txtNumDocND->Text(), "") << c.tipo.toStdString();
        EXPECT_EQ(v.txtNumDocND->MaxLength(), c.largo) << c.tipo.toStdString();
        EXPECT_EQ(v.lblDoc->Caption(), c.rotulo);
    }
    // The number: letters and digits, upper case.
    arnes::Escribe(v.txtNumDocND, "ab-12.c");
    // The hyphen and the point are dropped and the letters raised: "ab-12.c" becomes "AB12C". This
    // typing is also what marks the editor as modified.
    EXPECT_EQ(v.txtNumDocND->Text(), "AB12C");
    EXPECT_TRUE(v.Modificado);
    // Only zeros after the decimal point are dropped: "12.50" gives "12.5", while "100" keeps both
    // of its zeros. An empty rate stays empty.
    const char* alicuotas[][2] = {{"12.50", "12.5"}, {"7", "7"},     {"12.34", "12.34"},
                                  {"100", "100"},    {"0.5", "0.5"}, {"", ""}};
    for (const auto& a : alicuotas)
        EXPECT_EQ(frmDetalleFuenteExt::TextoAlicuota(a[0]), a[1]) << a[0];
}

// Typing: the rate warns (above 100, more than two decimals) and is no
// change; the amount only takes digits and is one.
TEST_F(Listas, ElRegistroFuenteExtranjeraAlEscribir) {
    frmDetalleFuenteExt v;
    PreparaFuente(v, 1);
    arnes::Muestra(&v);
    arnes::Escribe(v.txtmtoAlicuota, "100.5");  // "100." passes, "100.5" does not
    // One warning for six keystrokes: the text is checked as it grows, and "100." is still no more
    // than 100.
    EXPECT_EQ(esc.textos(),
              QStringList{QString::fromUtf8("La cantidad ingresada supera el máximo permitido.")});
    esc.limpia();
    // Starts the second typing from an empty rate, or the new characters would join the "100.5"
    // already there.
    v.txtmtoAlicuota->setText("");
    arnes::Escribe(v.txtmtoAlicuota, "1.2.345");
    // The warning does not take the digit back. After the second point is dropped the text grows
    // through 1.23 to 1.234 and 1.2345, and the third and fourth decimals warn once each, hence
    // two equal messages.
    EXPECT_EQ(v.txtmtoAlicuota->Text(), "1.2345") << "a second point dropped";
    EXPECT_EQ(
        esc.textos(),
        (QStringList{
            QString::fromUtf8("El Porcentaje de la alicuota debe ser máximo con 2 decimales."),
            QString::fromUtf8("El Porcentaje de la alicuota debe ser máximo con 2 decimales.")}));
    v.cboPais->setListIndex(0);
    v.CboTipDocND->setListIndex(0);
    // Neither the rate nor the two choices set the flag, so Salir below closes at once although
    // three fields are filled.
    EXPECT_FALSE(v.Modificado);
    esc.limpia();
    arnes::Clic(Boton(&v, 1));
    EXPECT_FALSE(v.isVisible()) << "no question";
    EXPECT_TRUE(esc.textos().isEmpty());

    // A second dialog, since the first one is closed and this part needs an editor that starts
    // unmodified.
    frmDetalleFuenteExt w;
    PreparaFuente(w, 1);
    arnes::Muestra(&w);
    arnes::Escribe(w.TxtMtoImpuesto, "1a5.0");
    // The letter and the point are dropped as they are typed, so "1a5.0" leaves the digits 1, 5
    // and 0. The amount is a whole number, unlike the rate.
    EXPECT_EQ(w.TxtMtoImpuesto->Text(), "150");
    EXPECT_TRUE(w.Modificado);
    // Answering No discards the amount and closes. Yes would have run the accept's checks and
    // stopped at the missing document type.
    esc.responde(mensajes::vbNo);
    arnes::Clic(Boton(&w, 1));
    EXPECT_EQ(esc.textos(), QStringList{kSalida});
    EXPECT_FALSE(w.isVisible());
}

// A stored row whose country the list leaves out: shown by its name, saved
// under its own code; its key locked.
TEST_F(Listas, ElRegistroFuenteExtranjeraGuardaUnPaisQueSuListaNoOfrece) {
    Fuente("9589", 3, "L-7", "500", "5");
    frmDetalleFuenteExt v;
    PreparaFuente(v, 2, "9589", "3", "L-7");
    arnes::Muestra(&v);
    EXPECT_EQ(v.cboPais->Text(), "PAIS NO ESPECIFICADO");
    EXPECT_EQ(v.CboTipDocND->Text(), QString::fromUtf8("03 Doc. Identificación Local del país de "
                                                       "origen"));
    EXPECT_EQ(v.txtNumDocND->Text(), "L-7");
    // The key is locked as for any row being changed, so the displayed name, which is not an item
    // of the list, cannot be replaced by a choice.
    EXPECT_FALSE(v.cboPais->isEnabled());
    arnes::Tecla(v.TxtMtoImpuesto, Qt::Key_End);  // the first focus offers the whole text
    arnes::Escribe(v.TxtMtoImpuesto, "0");
    arnes::Clic(Boton(&v, 0));
    EXPECT_FALSE(v.isVisible());
    // Typing "0" after the stored 500 gives 5000. Without the End key the digit would have
    // replaced the selected amount. The country is still 9589: it was saved from the stored row,
    // not from an item.
    EXPECT_EQ(FilasFuente(), QStringList{"9589/3/L-7=5000,5"});
    // A document type the list lacks: its bare code, saved under it.
    Fuente("9001", 9, "Q1", "20", "5");
    frmDetalleFuenteExt w;
    PreparaFuente(w, 2, "9001", "9", "Q1");
    arnes::Muestra(&w);
    EXPECT_EQ(w.CboTipDocND->Text(), "9");
    EXPECT_EQ(w.txtNumDocND->Text(), "Q1");
    arnes::Tecla(w.TxtMtoImpuesto, Qt::Key_End);
    arnes::Escribe(w.TxtMtoImpuesto, "5");
    arnes::Clic(Boton(&w, 0));
    EXPECT_FALSE(w.isVisible());
    // The 5 typed after 20 gives 205. Type 9 is kept although the document list has no such entry,
    // and the first row is as the first dialog left it.
    EXPECT_EQ(FilasFuente(), (QStringList{"9001/9/Q1=205,5", "9589/3/L-7=5000,5"}));
}

// ============================================================ credits

// The seven lists as one table: texts, rows shown (a casilla's rows never
// in another's, a block's kind and number only), total, the editor's
// entries on Nuevo and Modificar, the delete of exactly one row (a credit
// by its correlative, a block row by its norm in its block), the result.
TEST_F(Listas, LasSieteListasDeCreditosYOtras) {
    // Box 136 holds 10,000 + 2,345 + 1 = 12,346, and 12,345 once the 1 is deleted. The rows with
    // correlatives 1 and 7 share norm type 1 and number L1, so a delete by norm would remove both
    // and leave only 2,345.
    Credito("136", 1, 1, "L1", "10000");
    Credito("136", 2, 3, "D2", "2345");
    Credito("136", 7, 1, "L1", "1");  // the row deleted: the first one's norm
    Credito("125", 1, 1, "X", "700", "UNO");
    Credito("125", 2, 1, "X", "5");
    Credito("129", 1, 4, "Y", "800", "DOS");
    Credito("129", 2, 4, "Y", "1");
    Credito("546", 1, 1, "L1", "10000", "A");
    Credito("546", 2, 3, "D2", "2345", "B");
    Credito("546", 3, 1, "L1", "9", "C");
    Credito("554", 1, 9, "Z", "5", "D");
    Credito("554", 2, 9, "Z", "6", "E");
    Credito("136", 1, 1, "L1", "777", "", kOtro);  // another declarant's
    // Lot 7 has additions of 100 + 200 + 3 = 303 and deductions of 40 + 4 = 44. The norm BORRAR
    // stands in both kinds of lot 7 and also in lot 8, so a delete that missed either the kind or
    // the lot would show in the final comparison.
    Otra(1, "7", 1, 3, "B1", "100");
    Otra(1, "7", 1, 5, "B2", "200");
    Otra(1, "7", 1, 9, "BORRAR", "3");
    Otra(1, "7", 2, 3, "B3", "40");
    Otra(1, "7", 2, 9, "BORRAR", "4");
    Otra(2, "8", 1, 3, "B1", "999");
    Otra(2, "8", 1, 9, "BORRAR", "5");
    struct Caso {
        // One entry is written " 546 " with blanks around it; the editor is expected to receive
        // "546".
        QString casilla;
        QVariantList entradas;
        const char *titulo, *marco, *etiqueta, *columna;
        int filas;
        QString total;            // before the delete
        // Built from three columns joined by blanks. A block row has no correlative, so its text
        // ends in a blank, as "9 BORRAR ", and that blank must stay.
        QString borrada;          // the deleted row's "tipo número correlativo"
        // Boxes 136, 125 and 129 return their total in parentheses, as "(12,345)"; the other four
        // return it bare, as "12,345".
        QString resultado;        // after it
        QString nuevo, modifica;  // what the editor received
    } casos[] = {
        {"136",
         {},
         "Detalle de la casilla 136 - Crédito por Reinversiones",
         "Detalle de Créditos por Reinversiones",
         "Total Monto Crédito :",
         "Monto",
         3,
         "12,346",
         "1 L1 7",
         "(12,345)",
         "136|1|||||||",
         "136|2|1|L1||1|||"},
        {"125",
         {},
         "Detalle de la casilla 125 - Otros créditos sin derecho a devolución",
         "Detalle de Créditos sin Derecho a Devolución",
         "Total Monto Crédito :",
         "Monto",
         2,
         "705",
         "1 X 2",
         "(700)",
         "125|1|||||||",
         "125|2|1|X|UNO|1|||"},
        {"129",
         {},
         "Detalle de la casilla 129 - Otros créditos con derecho a devolución",
         "Detalle de Créditos con Derecho a Devolución",
         "Total Monto Crédito :",
         "Monto",
         2,
         "801",
         "4 Y 2",
         "(800)",
         "129|1|||||||",
         "129|2|4|Y|DOS|1|||"},
        {" 546 ",
         {},
         "Asistente de la casilla Otras Adiciones",
         "Detalle de Otras Adiciones",
         "Total Otras Adiciones:",
         "Monto Adición",
         3,
         "12,354",
         "1 L1 3",
         "12,345",
         "546|1|||||||",
         "546|2|1|L1|A|1|||"},
        {"554",
         {},
         "Asistente de la casilla Otras Deducciones",
         "Detalle de Otras Deducciones",
         "Total Otras Deducciones:",
         "Monto Deducción",
         2,
         "11",
         "9 Z 1",
         "6",
         "554|1|||||||",
         "554|2|9|Z|D|1|||"},
        {"1",
         {"1", "7", "H"},
         "Otras Adiciones",
         "Otras Adiciones",
         "Total Otras Adiciones:",
         "Monto Adición",
         3,
         "303",
         "9 BORRAR ",
         "300",
         "1|1|||||1|7|H",
         "1|2|3|B1|||1|7|H"},
        {"2",
         {"1", "7", "H"},
         "Otras Deducciones",
         "Otras Deducciones",
         "Total Otras Deducciones:",
         "Monto Deducción",
         2,
         "44",
         "9 BORRAR ",
         "40",
         "2|1|||||1|7|H",
         "2|2|3|B3|||1|7|H"},
    };
    // The cases share one set of rows, and each one removes a single row from its own box or
    // block. The figures of the later cases therefore also show that the earlier deletes did not
    // touch their rows.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla.toStdString());
        esc.limpia();
        QStringList recibidos;
        // List, editor from Nuevo, editor from Modificar. Both editors are left with Salir and
        // nothing modified, so they ask nothing, write nothing and leave the row count as it was
        // for the delete.
        Guion({
            [&](controles::Ventana* w) {
                auto& l = *qobject_cast<frmLstDetalleCredReinvers*>(w);
                EXPECT_EQ(l.windowTitle(), QString::fromUtf8(c.titulo));
                EXPECT_EQ(l.fraGrid->Caption(), QString::fromUtf8(c.marco));
                EXPECT_EQ(l.Label12->Caption(), QString::fromUtf8(c.etiqueta));
                EXPECT_EQ(l.grdLista->Columna(3).Caption(), QString::fromUtf8(c.columna));
                EXPECT_EQ(l.HelpContextID, 1051);
                EXPECT_EQ(l.grdLista->Filas(), c.filas);
                EXPECT_EQ(l.lblTotal->Caption(), c.total);
                arnes::Clic(Boton(&l, 0));
                l.SeleccionaFila(0);
                arnes::Clic(Boton(&l, 1));
                // TextoFila reads the current row, so the search has to select each row in turn
                // and remember the index. It ends on the last row, hence the selection is repeated
                // before deleting.
                int borrar = -1;
                for (int i = 0; i < l.dtaLista->RecordCount(); ++i) {
                    l.SeleccionaFila(i);
                    if (l.TextoFila("tip_norma") + " " + l.TextoFila("num_norma") + " " +
                            l.TextoFila("correl_norma") ==
                        c.borrada)
                        borrar = i;
                }
                // Fatal, so that a row that was not found stops the step before Eliminar removes
                // whichever row happens to be current.
                ASSERT_GE(borrar, 0);
                l.SeleccionaFila(borrar);
                esc.responde(mensajes::vbYes);
                arnes::Clic(Boton(&l, 2));
                EXPECT_EQ(l.grdLista->Filas(), c.filas - 1);
                arnes::Clic(Boton(&l, 3));
            },
            [&](controles::Ventana* w) {
                auto& e = *qobject_cast<frmDetalleCredReinversIng*>(w);
                recibidos << Recibido(e);
                arnes::Clic(Boton(&e, 1));
            },
            [&](controles::Ventana* w) {
                auto& e = *qobject_cast<frmDetalleCredReinversIng*>(w);
                recibidos << Recibido(e);
                arnes::Clic(Boton(&e, 1));
            },
        });
        const QVariant r = despachador::AbreFormulario({.Ruc = kDeclarante,
                                                        .Modo = 1,
                                                        .Clave = "frmAnexo136",
                                                        .Casilla = c.casilla,
                                                        .Parametros = c.entradas});
        EXPECT_TRUE(pasos_.empty());
        EXPECT_EQ(r.toString(), c.resultado);
        // The order is that of the clicks: first what Nuevo handed over, with an empty key, then
        // what Modificar handed over from row 0.
        EXPECT_EQ(recibidos, (QStringList{c.nuevo, c.modifica}));
        EXPECT_EQ(esc.textos(),
                  QStringList{QString::fromUtf8("¿ Esta seguro de eliminar el registro ? ")});
    }
    // Only the rows deleted are gone: the other declarant's and the other
    // block's stay.
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZECREDITOS").toInt(), 13 - 5);
    // Seven block rows were seeded and two deleted. Of the thirteen credit rows checked above, one
    // went in each of the five credit cases. BORRAR of lot 8 is still here.
    EXPECT_EQ(FilasOtras(), (QStringList{"1 7 1 3 B1=100", "1 7 1 5 B2=200", "1 7 2 3 B3=40",
                                         "2 8 1 3 B1=999", "2 8 1 9 BORRAR=5"}));
}

// The list's own rules: the "Tipo de norma" column shows the 833 text; an
// empty list returns nothing; a double click opens nothing; a sent
// declaration keeps only Salir; another Casilla fails the load.
TEST_F(Listas, LaListaDeCreditos) {
    // No script is set because the window must not appear: the load fails and the call returns an
    // invalid value, unlike the empty text of a box without rows.
    EXPECT_FALSE(
        despachador::AbreFormulario({.Ruc = kDeclarante, .Clave = "frmAnexo136", .Casilla = "130"})
            .isValid());
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmLstDetalleCredReinvers*>(w);
        EXPECT_EQ(l.lblTotal->Caption(), "");
        arnes::Clic(Boton(&l, 1));
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(esc.textos(), (QStringList{"No existen datos para modificar.",
                                             "No existen datos para eliminar."}));
        arnes::Clic(Boton(&l, 3));
    }});
    EXPECT_EQ(
        despachador::AbreFormulario({.Ruc = kDeclarante, .Clave = "frmAnexo136", .Casilla = "125"})
            .toString(),
        "");
    Credito("136", 1, 2, "L-1", "1500", "0");
    esc.limpia();
    // The same stored row is opened twice, first as a declaration being edited and then as a sent
    // one. Only the three buttons differ; texts and result are the same.
    for (bool enviada : {false, true}) {
        Guion({[&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmLstDetalleCredReinvers*>(w);
            // The trailing blank belongs to the expected text, since the cell is compared without
            // trimming.
            EXPECT_EQ(l.grdLista->TextoCelda(0, 0), "Decreto Ley ");
            EXPECT_EQ(l.grdLista->TextoCelda(0, 3), "1,500");
            for (int i = 0; i < 3; ++i) EXPECT_EQ(Boton(&l, i)->isEnabled(), !enviada) << i;
            QTableView* t = l.grdLista->Tabla();
            arnes::DobleClicEn(t->viewport(), t->visualRect(t->model()->index(0, 1)).center());
            // Closed through the window itself and not with Salir; the total must come back all
            // the same.
            l.close();
        }});
        const QVariant r = despachador::AbreFormulario({.Ruc = kDeclarante,
                                                        .Clave = "frmAnexo136",
                                                        .Casilla = "136",
                                                        .DesdeHistorico = enviada});
        EXPECT_EQ(r.toString(), "(1,500)");
    }
    // Three lists: the empty box 125 and the two passes over box 136. Box 130 left no entry
    // because it did not load, and the absence of an editor shows that the double clicks opened
    // none.
    EXPECT_EQ(abiertas_, (QStringList{"frmLstDetalleCredReinvers", "frmLstDetalleCredReinvers",
                                      "frmLstDetalleCredReinvers"}));
    EXPECT_TRUE(esc.textos().isEmpty());
}

// Each layout's checks in order, as a table: the exact text, its icon, the
// focus where the rule moves it; nothing written until all pass.
TEST_F(Listas, LasReglasDeCadaDisposicion) {
    // One row of the table per dialog. The first five cases for box 125 walk its checks in order,
    // each one passing what the case before failed on, so the message also proves that the earlier
    // checks were satisfied.
    struct Caso {
        const char* casilla;
        int norma;  // 0 none
        QString numero, monto, detalle;
        // The number is the index into ChkElegir, and -1 leaves both boxes unticked.
        int eleccion;  // group B: -1 none, 0 Temporal, 1 Permanente
        QString base0, base1;
        QString mensaje;  // "" accepted
        mensajes::Icono icono;
        // Given by object name, since each case builds its own dialog and the table has no control
        // to point to yet.
        const char* foco;  // the control with the focus after the message; null: not moved
    } casos[] = {
        {"125", 0, "N1", "10", "D", -1, "", "", "Seleccione el tipo de norma ",
         mensajes::Icono::Critico, "cboNorma"},
        {"125", 1, "  ", "10", "D", -1, "", "", "Registre el número de la norma.",
         mensajes::Icono::Critico, "txtNumero"},
        {"125", 1, "N1", "", "D", -1, "", "", "Registre el monto del crédito.",
         mensajes::Icono::Critico, "TxtMtoRetenido"},
        {"125", 1, "N1", "0", "D", -1, "", "", "El monto del crédito debe ser mayor a 0.",
         mensajes::Icono::Critico, "TxtMtoRetenido"},
        {"125", 1, "N1", "10", " ", -1, "", "", "No se ha registrado la descripción del crédito",
         mensajes::Icono::Exclamacion, "txtDetCre"},
        {"125", 1, "N1", "10", "D", -1, "", "", "", {}, nullptr},
        {"129", 1, "N1", "10", "", -1, "", "", "No se ha registrado la descripción del crédito",
         mensajes::Icono::Exclamacion, "txtDetCre"},
        {"136", 1, "N1", "10", "", -1, "", "", "", {}, nullptr},
        {"1", 3, "", "10", "", -1, "", "", "Registre el número de la norma.",
         mensajes::Icono::Critico, "txtNumero"},
        {"1", 3, "N1", "0", "", -1, "", "", "El monto del crédito debe ser mayor a 0.",
         mensajes::Icono::Critico, "TxtMtoRetenido"},
        {"1", 3, "N1", "10", "", -1, "", "", "", {}, nullptr},
        {"1", 3, "N1", "10", "", -1, "", "", "Ya se registró el dato.", mensajes::Icono::Critico,
         nullptr},
        {"546", 0, "N1", "", "D", 0, "1", "2", "Seleccione el tipo de norma ",
         mensajes::Icono::Critico, "CboNorma1"},
        {"546", 1, "", "", "D", 0, "1", "2", "Registre el número de la norma.",
         mensajes::Icono::Critico, "TxtNumero1"},
        {"546", 1, "N1", "", "D", -1, "", "", "No ha ingresado montos.",
         mensajes::Icono::Exclamacion, nullptr},
        {"546", 1, "N1", "", "D", -1, "", "5", "Debe elegir entre Temporal o Permanente.",
         mensajes::Icono::Exclamacion, nullptr},
        {"546", 1, "N1", "", "D", 0, "", "5", "Debe ingresar Base Contable",
         mensajes::Icono::Exclamacion, nullptr},
        {"546", 1, "N1", "", "D", 0, "5", "", "Debe ingresar Base Tributaria",
         mensajes::Icono::Exclamacion, nullptr},
        {"546", 1, "N1", "", "D", 0, "0", "0", "Debe ingresar algun montos mayor a 0",
         mensajes::Icono::Exclamacion, nullptr},
        {"546", 1, "N1", "", "D", 1, "", "", "Debe ingresar Base Tributaria",
         mensajes::Icono::Exclamacion, nullptr},
        {"546", 1, "N1", "", "D", 1, "", "0", "Monto Tributario debe ser mayor a 0",
         mensajes::Icono::Exclamacion, nullptr},
        {"546", 1, "N1", "", "", 0, "0", "10",
         "No se ha registrado el detalle del crédito de la "
         "Adición",
         mensajes::Icono::Exclamacion, nullptr},
        {"546", 1, "N1", "", "D", 0, "0", "10", "", {}, nullptr},
        {"554", 1, "N1", "", " ", 1, "", "10",
         "No se ha registrado el detalle del crédito de la "
         "Deducción",
         mensajes::Icono::Exclamacion, nullptr},
        {"554", 1, "N1", "", "D", 1, "", "10", "", {}, nullptr},
    };
    QStringList escritas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.casilla) + " " + c.mensaje.toStdString());
        // The dialog is new for each case but the tables are not emptied between them. That is
        // what makes the second identical row for Casilla "1" a duplicate of the one accepted just
        // before.
        frmDetalleCredReinversIng v;
        // The block values go to every case, though they only matter to Casilla "1", whose rows
        // belong to a block.
        PreparaCredito(v, c.casilla, 1, {}, {"1", "7", "H"});
        ASSERT_TRUE(v.Carga());
        // Boxes 546 and 554 use the second group of controls, with its own norm list and number;
        // the other boxes in the table use the first.
        const bool b = QString(c.casilla).startsWith("5");
        controles::ListaDesplegable* norma = b ? v.CboNorma1 : v.cboNorma;
        norma->setListIndex(c.norma ? Norma(norma, c.norma) : -1);
        (b ? v.TxtNumero1 : v.txtNumero)->setText(c.numero);
        v.TxtMtoRetenido->setText(c.monto);
        v.txtDetCre->setText(c.detalle);
        // The choice comes before the bases because ticking Permanente empties the accounting base
        // and would wipe a text set earlier.
        if (c.eleccion >= 0) v.ChkElegir[size_t(c.eleccion)]->setValue(1);
        v.txtmonto[0]->setText(c.base0);
        v.txtmonto[1]->setText(c.base1);
        esc.limpia();
        // Both tables are added up because Casilla "1" writes to TMPFKXUOTRAS and the credit boxes
        // to TMPFKZECREDITOS. One sum serves every case: one more row if accepted, the same number
        // if refused.
        const int antes = db().escalar(
                                  "SELECT (SELECT count(*) FROM TMPFKZECREDITOS) + "
                                  "(SELECT count(*) FROM TMPFKXUOTRAS)")
                              .toInt();
        v.Acepta();
        const int despues = db().escalar(
                                    "SELECT (SELECT count(*) FROM TMPFKZECREDITOS) + "
                                    "(SELECT count(*) FROM TMPFKXUOTRAS)")
                                .toInt();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
            EXPECT_EQ(despues, antes + 1);
            continue;
        }
        EXPECT_EQ(despues, antes);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, QString::fromUtf8(c.mensaje.toUtf8()));
        EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
        EXPECT_EQ(esc.cajas()[0].icono(), c.icono);
        if (c.foco) {
            // Fatal, because the next line reads the name of the focused control.
            ASSERT_NE(v.focusWidget(), nullptr);
            EXPECT_EQ(v.focusWidget()->objectName(), c.foco);
        }
    }
}

// The layouts: title, groups, description caption and length, the result's
// caption; both norm lists by description with the code in the last ten
// characters and no blank item.
TEST_F(Listas, LasSieteDisposicionesDelRegistro) {
    struct Caso {
        const char* casilla;
        const char* titulo;
        bool grupoB;
        const char* descripcion;  // null hidden
        int largo;
        // Checked only for the boxes with the second group, where it heads the resulting amount.
        const char* rotulo;
    } casos[] = {
        {"136", "Detalle Crédito por Reinversiones", false, nullptr, 0, ""},
        {"125", "Detalle Otros Créditos sin Derecho a Devolución", false, "Descripción del Crédito",
         100, ""},
        {"129", "Detalle Otros créditos con derecho a devolución", false, "Descripción del Crédito",
         100, ""},
        {"546", "Ingreso del detalle de Otras Adiciones", true, "Detalle del Crédito", 80,
         "MONTO ADICION"},
        {"554", "Ingreso del detalle de Otras Deducciones", true, "Detalle del Crédito", 80,
         "MONTO DEDUCCION"},
        {"1", "Ingreso del detalle de Otras Adiciones", false, nullptr, 0, ""},
        {"2", "Ingreso del detalle de Otras Deducciones", false, nullptr, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla);
        frmDetalleCredReinversIng v;
        PreparaCredito(v, c.casilla, 1, {}, {"1", "7", "H"});
        // The dialog is really shown here, not just loaded: isVisible is false for any control
        // while its window is hidden, so the checks of the groups would mean nothing.
        arnes::Muestra(&v);
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(v.HelpContextID, 1051);
        EXPECT_EQ(v.Frame1->isVisible(), !c.grupoB);
        EXPECT_EQ(v.Frame2->isVisible(), c.grupoB);
        EXPECT_EQ(v.frmDetCre->isVisible(), c.descripcion != nullptr);
        if (c.descripcion) {
            EXPECT_EQ(v.frmDetCre->Caption(), QString::fromUtf8(c.descripcion));
            EXPECT_EQ(v.txtDetCre->MaxLength(), c.largo);
        }
        if (c.grupoB) {
            EXPECT_EQ(v.Label1[2]->Caption(), c.rotulo);
        }
        controles::ListaDesplegable* l = c.grupoB ? v.CboNorma1 : v.cboNorma;
        QStringList items;
        // Each item is cut into its description, from the first 25 characters, and its code, from
        // the last ten, to give texts such as "Ley=1".
        for (int i = 0; i < l->ListCount(); ++i)
            items << l->List(i).left(25).trimmed() + "=" + l->List(i).right(10).trimmed();
        // The order follows the description, not the code: 5, 4, 2, 3, 1, 9.
        EXPECT_EQ(items, (QStringList{"Decreto de Urgencia=5", "Decreto Legislativo=4",
                                      "Decreto Ley=2", "Decreto Supremo=3", "Ley=1", "Otros=9"}));
        EXPECT_EQ(l->List(2).left(12), "Decreto Ley ");
    }
    frmDetalleCredReinversIng x;
    PreparaCredito(x, " 130", 1);
    EXPECT_FALSE(x.Carga()) << "no layout for another box";
}

// CalcularMonto on whole numbers; Temporal and Permanente exclude each
// other, Permanente empties and locks the accounting base and copies the
// tax base; neither amounts nor choices are a change.
TEST_F(Listas, ElMontoResultanteDeOtrasAdicionesYDeducciones) {
    // With two bases the result is their difference without sign, so 1000 and 1500 give 500 in
    // either order, shown with separators. With one base it is that base without separators:
    // "1,000" gives "1000". Two empty bases give an empty text. The last two rows go beyond what
    // 32 bits hold, so the sum needs a wider integer.
    const char* montos[][3] = {
        {"1000", "1500", "500"},
        {"1,500", "1000", "500"},
        {"", "1500", "1500"},
        {"10", "", "10"},
        {"", "", ""},
        {"0", "10", "10"},
        {"1,000", "", "1000"},
        {"9999999999", "0", "9,999,999,999"},
        {"4999999999", "9999999999", "5,000,000,000"},
    };
    for (const auto& m : montos)
        EXPECT_EQ(frmDetalleCredReinversIng::CalcularMonto(m[0], m[1]), m[2])
            << m[0] << " " << m[1];
    frmDetalleCredReinversIng v;
    PreparaCredito(v, "554", 1);
    arnes::Muestra(&v);
    arnes::Clic(v.ChkElegir[0]);
    arnes::Escribe(v.txtmonto[0], "1000");
    arnes::Escribe(v.txtmonto[1], "1500");
    // Moving the focus away is what formats the amount, so the checks below need this step before
    // they read the text.
    arnes::Enfoca(v.txtDetCre);
    EXPECT_EQ(v.txtmonto[1]->Text(), "1,500") << "shown with separators when left";
    EXPECT_EQ(v.txtmonto[2]->Text(), "500");
    arnes::Enfoca(v.txtmonto[1]);
    // The separators have to go while typing because the box takes 10 characters: ten digits fit
    // exactly, but "9,999,999,999" would need 13.
    EXPECT_EQ(v.txtmonto[1]->Text(), "1500") << "and without them to type";
    EXPECT_EQ(v.txtmonto[1]->MaxLength(), 10);
    arnes::Clic(v.ChkElegir[1]);
    EXPECT_EQ(v.ChkElegir[0]->Value(), 0);
    EXPECT_EQ(v.txtmonto[0]->Text(), "");
    EXPECT_FALSE(v.txtmonto[0]->isEnabled());
    // Permanente copies the tax base as it is displayed, separator included, instead of
    // calculating it.
    EXPECT_EQ(v.txtmonto[2]->Text(), "1,500") << "the tax base's text";
    arnes::Clic(v.ChkElegir[1]);  // cleared: nothing else changes
    EXPECT_EQ(v.ChkElegir[1]->Value(), 0);
    EXPECT_EQ(v.txtmonto[2]->Text(), "1,500");
    // Unticking Permanente does not unlock the accounting base. Only choosing Temporal does, as
    // the next click shows.
    EXPECT_FALSE(v.txtmonto[0]->isEnabled());
    arnes::Clic(v.ChkElegir[0]);
    EXPECT_TRUE(v.txtmonto[0]->isEnabled());
    // Choosing Temporal calculates the result again. The accounting base is empty by now, so the
    // tax base comes back alone and without the separator that the copy had.
    EXPECT_EQ(v.txtmonto[2]->Text(), "1500") << "one base alone";
    v.CboNorma1->setListIndex(0);
    EXPECT_FALSE(v.Modificado);
    arnes::Clic(Boton(&v, 1));
    EXPECT_FALSE(v.isVisible()) << "closed without a question";
    EXPECT_TRUE(esc.textos().isEmpty());
}

// The rows as written, column by column: two credits of one norm take
// correlatives 1 and 2; 136 stores "0" as its description; 546/554 their
// bases and choice; the digits without leading zeros; the apostrophe
// dropped; a new block row takes the annex number.
TEST_F(Listas, LasFilasEscritas) {
    {
        frmDetalleCredReinversIng v;
        PreparaCredito(v, "129", 1);
        arnes::Muestra(&v);
        // The second round fills the same open dialog with the same norm, which shows both that
        // accepting cleared it for the next row and that a repeated norm is no duplicate among
        // credits.
        for (int i = 0; i < 2; ++i) {
            v.cboNorma->setListIndex(Norma(v.cboNorma, 3));
            arnes::Escribe(v.txtNumero, "ds 12'-2018");
            // The leading zeros of "001500" are dropped on saving, and the row holds 1500.
            arnes::Escribe(v.TxtMtoRetenido, i == 0 ? "001500" : "7");
            arnes::Escribe(v.txtDetCre, "o'tro credito");
            arnes::Clic(Boton(&v, 0));
            EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
            EXPECT_EQ(v.txtNumero->Text(), "");
            EXPECT_EQ(arnes::ConFoco(&v), v.cboNorma);
            EXPECT_FALSE(v.Modificado);
        }
        arnes::Clic(Boton(&v, 1));
    }
    // Two rows of norm 3, DS 12-2018, differ only in correlative and amount. Letters are stored in
    // upper case, the apostrophes are gone, and the choice and both bases stay NULL because box
    // 129 has no such fields.
    EXPECT_EQ(FilasCredito("129"),
              (QStringList{"6|2018|0KZO|129|1|3|integer|DS 12-2018|NULL|NULL|NULL|1500|OTRO "
                           "CREDITO|000000",
                           "6|2018|0KZO|129|2|3|integer|DS 12-2018|NULL|NULL|NULL|7|OTRO "
                           "CREDITO|000000"}));
    {
        frmDetalleCredReinversIng v;
        PreparaCredito(v, "136", 1);
        arnes::Muestra(&v);
        v.cboNorma->setListIndex(Norma(v.cboNorma, 1));
        arnes::Escribe(v.txtNumero, "27360");
        arnes::Escribe(v.TxtMtoRetenido, "2500");
        arnes::Clic(Boton(&v, 0));
        arnes::Clic(Boton(&v, 1));
    }
    // The next to last column is the "0" that stands for the description, which this box does not
    // show and the test did not type.
    EXPECT_EQ(FilasCredito("136"),
              QStringList{"6|2018|0KZO|136|1|1|integer|27360|NULL|NULL|NULL|2500|0|000000"});
    // 0 is Temporal, tried on box 546, and 1 is Permanente, tried on box 554.
    for (int eleccion : {0, 1}) {
        const QString casilla = eleccion == 0 ? "546" : "554";
        frmDetalleCredReinversIng v;
        PreparaCredito(v, casilla, 1);
        arnes::Muestra(&v);
        v.CboNorma1->setListIndex(Norma(v.CboNorma1, 9));
        arnes::Escribe(v.TxtNumero1, "x'1");
        EXPECT_TRUE(v.Modificado) << "the norm number is a change";
        arnes::Clic(v.ChkElegir[size_t(eleccion)]);
        // Typed only for Temporal: under Permanente the accounting base is locked.
        if (eleccion == 0) arnes::Escribe(v.txtmonto[0], "1000");
        arnes::Escribe(v.txtmonto[1], "1500");
        // Leaves the tax base before typing the description, as a user would, so that the
        // resulting amount is worked out from the finished figure.
        arnes::Enfoca(v.txtDetCre);
        arnes::Escribe(v.txtDetCre, "ajuste");
        arnes::Clic(Boton(&v, 0));
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
        arnes::Clic(Boton(&v, 1));
    }
    // T for Temporal with both bases: 1500 - 1000 = 500.
    EXPECT_EQ(FilasCredito("546"),
              QStringList{"6|2018|0KZO|546|1|9|integer|X1|T|1000|1500|500|AJUSTE|000000"});
    // P for Permanente: the accounting base is stored as an empty text, not NULL, and the result
    // is the tax base itself, 1500.
    EXPECT_EQ(FilasCredito("554"),
              QStringList{"6|2018|0KZO|554|1|9|integer|X1|P||1500|1500|AJUSTE|000000"});
    {
        frmDetalleCredReinversIng v;
        // Annex 3, lot LOTE-Z and regime H. The lot has no rows yet, so the annex of the new row
        // can only come from these values.
        PreparaCredito(v, "2", 1, {}, {"3", "LOTE-Z", "H"});
        arnes::Muestra(&v);
        v.cboNorma->setListIndex(Norma(v.cboNorma, 4));
        arnes::Escribe(v.txtNumero, "dl 1");
        arnes::Escribe(v.TxtMtoRetenido, "040");
        arnes::Clic(Boton(&v, 0));
        arnes::Clic(Boton(&v, 1));
    }
    // Casilla "2" writes kind 2. The typed "040" is stored as 40, and the annex is the 3 handed
    // over.
    EXPECT_EQ(FilasOtras(), QStringList{"3 LOTE-Z 2 4 DL 1=40"});
}

// Salir -> Yes while adding runs the accept's tests: a block row whose norm
// is there is refused (the stored amount kept); a credit row takes the
// next correlative, also repeating the norm accepted just before.
TEST_F(Listas, SalirConSiMientrasSeAgrega) {
    // The norm typed below as "b1" becomes "B1" and so meets this row. Its 100 against the typed
    // 555 shows whether the refused row overwrote it.
    Otra(1, "7", 1, 3, "B1", "100");
    {
        frmDetalleCredReinversIng v;
        PreparaCredito(v, "1", 1, {}, {"1", "7", "H"});
        arnes::Muestra(&v);
        v.cboNorma->setListIndex(Norma(v.cboNorma, 3));
        arnes::Escribe(v.txtNumero, "b1");
        arnes::Escribe(v.TxtMtoRetenido, "555");
        esc.responde(mensajes::vbYes);
        arnes::Clic(Boton(&v, 1));
        // First the question about saving, then the refusal. Answering Yes does not close the
        // editor when the row is not accepted: the window stays with what was typed.
        EXPECT_EQ(esc.textos(),
                  (QStringList{kSalida, QString::fromUtf8("Ya se registró el dato.")}));
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.TxtMtoRetenido->Text(), "555");
        esc.limpia();
        esc.responde(mensajes::vbNo);
        arnes::Clic(Boton(&v, 1));
        EXPECT_FALSE(v.isVisible());
    }
    // The stored amount is still 100 after a Yes that was refused and a No that discarded the row.
    EXPECT_EQ(FilasOtras(), QStringList{"1 7 1 3 B1=100"});
    // Starts at correlative 4 so that the next one has to come from the highest in use, giving 5;
    // a count of the rows would give 2.
    Credito("125", 4, 1, "L", "9", "X");
    esc.limpia();
    frmDetalleCredReinversIng v;
    PreparaCredito(v, "125", 1);
    arnes::Muestra(&v);
    for (int i = 0; i < 2; ++i) {
        v.cboNorma->setListIndex(Norma(v.cboNorma, 1));
        arnes::Escribe(v.txtNumero, "l");
        arnes::Escribe(v.TxtMtoRetenido, "10");
        arnes::Escribe(v.txtDetCre, "d");
        // The first row is accepted with the button and the second, of the same norm, through
        // Salir and Yes. Both ways must write a new row.
        if (i == 0) {
            arnes::Clic(Boton(&v, 0));
        } else {
            esc.responde(mensajes::vbYes);
            arnes::Clic(Boton(&v, 1));
        }
    }
    EXPECT_FALSE(v.isVisible());
    // Only the question: the repeated norm raised no message, since credits are told apart by
    // correlative.
    EXPECT_EQ(esc.textos(), QStringList{kSalida});
    EXPECT_EQ(FilasCredito("125").size(), 3);
    // The rows come sorted by correlative, so the seeded 4 is at index 0 and the two new ones, 5
    // and 6, follow.
    EXPECT_TRUE(FilasCredito("125")[1].startsWith("6|2018|0KZO|125|5|1|integer|L|"));
    EXPECT_TRUE(FilasCredito("125")[2].startsWith("6|2018|0KZO|125|6|1|integer|L|"));
}

// Changing a row: loaded with its key locked, saved over it, closed.
TEST_F(Listas, ModificarUnaFila) {
    Credito("546", 2, 3, "DS-1", "500", "AJUSTE");
    // Fills the columns that Credito leaves out. Without a WHERE it changes the whole table, which
    // holds only the row just written.
    db().ejecuta(
        "UPDATE TMPFKZECREDITOS SET tipo = 'T', mto_base_cont = '1000', "
        "mto_base_trib = '1500'");
    frmDetalleCredReinversIng v;
    PreparaCredito(v, "546", 2, {"3", "DS-1", "AJUSTE", "2"});
    arnes::Muestra(&v);
    EXPECT_EQ(v.CboNorma1->Text().left(15), "Decreto Supremo");
    EXPECT_FALSE(v.CboNorma1->isEnabled());
    EXPECT_FALSE(v.TxtNumero1->isEnabled());
    EXPECT_EQ(v.TxtNumero1->Text(), "DS-1");
    EXPECT_EQ(v.ChkElegir[0]->Value(), 1);
    EXPECT_EQ(v.txtmonto[0]->Text(), "1,000");
    EXPECT_EQ(v.txtmonto[2]->Text(), "500");
    EXPECT_EQ(v.txtDetCre->Text(), "AJUSTE");
    // Loading ticks Temporal and fills the amounts and the description; none of that may count as
    // a change by the user.
    EXPECT_FALSE(v.Modificado);
    // The result follows the new tax base: 1800 - 1000 = 800, as the stored row shows.
    v.txtmonto[1]->setText("1800");
    arnes::Clic(Boton(&v, 0));
    EXPECT_FALSE(v.isVisible());
    // Still one row with correlative 2: the save replaced it and did not add another.
    EXPECT_EQ(FilasCredito("546"),
              QStringList{"6|2018|0KZO|546|2|3|integer|DS-1|T|1000|1800|800|AJUSTE|000000"});
}

// A declaration saved and reopened after its records were renumbered: the
// block row stored under the old annex number is listed, totalled, changed
// (its annex number kept) and deleted from the list opened with the
// record's current annex and number; a new row takes the current annex.
TEST_F(Listas, LasFilasDeUnBloqueRenumerado) {
    // Both rows are stored under annex 5 while the list is opened with annex 2, so they can only
    // be found by their lot. The second has the same norm in the other kind, and its 60 must stay
    // out of the total and survive the delete.
    Otra(5, "LOTE-9", 1, 3, "B1", "100");
    Otra(5, "LOTE-9", 2, 3, "B1", "60");
    const QVariantList entradas{"2", "LOTE-9", "H"};
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmLstDetalleCredReinvers*>(w);
            EXPECT_EQ(l.grdLista->Filas(), 1);
            EXPECT_EQ(l.lblTotal->Caption(), "100");
            // No row is selected first: the only row is already the current one when the list
            // opens.
            arnes::Clic(Boton(&l, 1));
            EXPECT_EQ(l.lblTotal->Caption(), "250");
            arnes::Clic(Boton(&l, 0));
            // The new row adds 10 to the 250 of the changed one.
            EXPECT_EQ(l.lblTotal->Caption(), "260");
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleCredReinversIng*>(w);
            EXPECT_EQ(e.TxtMtoRetenido->Text(), "100");
            EXPECT_FALSE(e.txtNumero->isEnabled());
            e.TxtMtoRetenido->setText("");
            arnes::Escribe(e.TxtMtoRetenido, "250");
            arnes::Clic(Boton(&e, 0));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleCredReinversIng*>(w);
            e.cboNorma->setListIndex(Norma(e.cboNorma, 9));
            arnes::Escribe(e.txtNumero, "n");
            arnes::Escribe(e.TxtMtoRetenido, "10");
            arnes::Clic(Boton(&e, 0));
            arnes::Clic(Boton(&e, 1));
        },
    });
    EXPECT_EQ(
        despachador::AbreFormulario(
            {.Ruc = kDeclarante, .Clave = "frmAnexo136", .Casilla = "1", .Parametros = entradas})
            .toString(),
        "260");
    // Annex 5 comes before annex 2 because the order is by kind and norm type, here 3 and then 9.
    // The changed row kept annex 5 and the new one took the 2 of the open record, so one lot now
    // holds both.
    EXPECT_EQ(FilasOtras(),
              (QStringList{"5 LOTE-9 1 3 B1=250", "2 LOTE-9 1 9 N=10", "5 LOTE-9 2 3 B1=60"}));
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmLstDetalleCredReinvers*>(w);
        // The row is looked up by its norm number, so the test does not depend on the order in
        // which the list shows two rows of different annexes.
        for (int i = 0; i < l.dtaLista->RecordCount(); ++i)
            if (l.grdLista->TextoCelda(i, 1) == "B1") l.SeleccionaFila(i);
        esc.responde(mensajes::vbYes);
        arnes::Clic(Boton(&l, 2));
        // 260 less the 250 of the row under annex 5: the delete reached a row whose annex differs
        // from the one the list was opened with.
        EXPECT_EQ(l.lblTotal->Caption(), "10");
        arnes::Clic(Boton(&l, 3));
    }});
    EXPECT_EQ(
        despachador::AbreFormulario(
            {.Ruc = kDeclarante, .Clave = "frmAnexo136", .Casilla = "1", .Parametros = entradas})
            .toString(),
        "10");
    EXPECT_EQ(FilasOtras(), (QStringList{"2 LOTE-9 1 9 N=10", "5 LOTE-9 2 3 B1=60"}));
}

// ============================================================ from the form

// The demo declarant's stored declaration: from boxes 123 and 125 the
// lists, one row added in each, and each total written back into its box.
TEST_F(Listas, DesdeLasCasillasDelFormulario) {
    declaracion::FrmKXI form;
    form.Contexto.RucDeclarante = kDeclarante;
    form.Contexto.RazonSocial = "EMPRESA";
    form.Contexto.ModoApertura = 1;
    // The load's messages are added to the failure, because they are the likeliest hint at why the
    // form did not open; they are cleared afterwards to keep them out of the checks at the end.
    ASSERT_TRUE(form.Carga()) << esc.textos().join(" | ").toStdString();
    esc.limpia();
    // Four windows in two pairs: the list and editor of box 123, then those of box 125. The first
    // pair is finished before the second key press is sent.
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
            arnes::Clic(Boton(&l, 0));
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,500");
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleFuenteExt*>(w);
            LlenaFuente(e, "01", "A1", "BRASIL", "1500", "10");
            arnes::Clic(Boton(&e, 0));
            arnes::Clic(Boton(&e, 1));
        },
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmLstDetalleCredReinvers*>(w);
            EXPECT_EQ(l.Contexto.Casilla, "125");
            arnes::Clic(Boton(&l, 0));
            EXPECT_EQ(l.lblTotal->Caption(), "2,500");
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleCredReinversIng*>(w);
            e.cboNorma->setListIndex(Norma(e.cboNorma, 1));
            arnes::Escribe(e.txtNumero, "30001");
            arnes::Escribe(e.TxtMtoRetenido, "2500");
            arnes::Escribe(e.txtDetCre, "saldo");
            arnes::Clic(Boton(&e, 0));
            arnes::Clic(Boton(&e, 1));
        },
    });
    // 13 is the Return key, which opens the detail of a box. It goes in as a variable and is set
    // again before the second call, so that box 125 also gets Return whatever the first call left
    // in it.
    int k = 13;
    form.txtValor_KeyPress(123, k);
    k = 13;
    form.txtValor_KeyPress(125, k);
    EXPECT_TRUE(pasos_.empty());
    // The form's own reminders of its unanswered questions aside, nothing
    // was refused or failed.
    for (const QString& t : esc.textos())
        EXPECT_TRUE(t.startsWith("Debe contestar")) << t.toStdString();
    // The box takes the text returned by the list as it is, parentheses included. Both tables
    // start empty, so each total is just the one row added: 1,500 here and 2,500 in box 125.
    EXPECT_EQ(form.txtValor[123].Text(), "(1,500)");
    EXPECT_EQ(form.txtValor[125].Text(), "(2,500)");
}

}  // namespace
