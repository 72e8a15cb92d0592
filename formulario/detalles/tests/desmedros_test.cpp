// The impairment record: the entity switch, its rules in order, the
// correlative of each new row, the duplicate, and the change of a row.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/detalles/registros/frmdetalledesmedros.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"
#include "suite/demo.h"

using detalles::frmDetalleDesmedros;

namespace {

using texto::u;

const QString kDeclarante = suite::Contribuyentes()[0].ruc;  // 20100047218
// Has to be a valid RUC other than the declarant's, because Notario enters it as the notary's
// number and both conditions are checked.
const QString kRuc = suite::Contribuyentes()[1].ruc;         // 20512345671
const QString kTitulo = QStringLiteral("Registro de Detalle de Desmedros");

// Prepara hands the window its context and entries before it is shown. Notario and Juez then fill
// in a complete record that would be accepted, so that a test can spoil a single field and know
// which rule answers. Columnas reads a stored row back, and esc gathers the message boxes.
class Desmedros : public detalles::prueba::RegistroPrueba {
protected:
    QStringList aVaciar() const override { return {"TMPFKXEDESMEDROS"}; }
    static int Filas() { return db().escalar("SELECT count(*) FROM TMPFKXEDESMEDROS").toInt(); }
    // Returns the fourteen columns as text, in the order of the SELECT, with the correlative at
    // index 4. The loop bound must match the column list. A missing row gives an empty list and a
    // second row with the same correlative would double it, so either one fails the comparison.
    static QStringList Columnas(int correlativo) {
        const datos::Recordset rs = db().abre(
            "SELECT tip_doc_d, doc_id_d, periodo, formulario, num_corr_desm, ind_destruccion, "
            "tip_documento, num_documento, des_ape_nom, id_juzg_paz, fec_com_vorka, "
            "fec_destruccion, mto_desmedro, cnumero FROM TMPFKXEDESMEDROS WHERE num_corr_desm = ?",
            {correlativo});
        QStringList r;
        for (const auto& f : rs)
            for (int i = 0; i < 14; ++i) r << f.texto(i);
        return r;
    }
    // Accion 1 opens the window for a new row and 2 for changing an existing one. The entries in e
    // go by position against the names in n, so a caller that passes them must give all five.
    static void Prepara(frmDetalleDesmedros& v, short accion,
                        const QStringList& e = {"", "", "", "", ""}) {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        despachador::Valores x;
        const char* n[] = {"IndDestruccion", "TipDocumento", "NumDocumento", "IdJuzgPaz",
                           "NumCorrDesm"};
        for (int i = 0; i < 5; ++i) x.agrega(n[i], e[i]);
        v.RecibeEntradas(x);
    }
    // The code of an entity sits in the last ten characters of its list text, so the item is found
    // by code and not by position. An unknown code fails the test here, where the cause is plain.
    static void Entidad(frmDetalleDesmedros& v, const QString& codigo) {
        for (int i = 0; i < v.cboDestruccionEfectuada->ListCount(); ++i)
            if (texto::Trim(texto::Right(v.cboDestruccionEfectuada->List(i), 10)) == codigo)
                return arnes::Elige(v.cboDestruccionEfectuada, i);
        ADD_FAILURE() << "sin entidad " << codigo.toStdString();
    }
    // Empties the box first so that the typed text stands alone. Typing goes through the box's key
    // filter.
    static void Pon(controles::CajaTexto* c, const QString& t) {
        c->setText("");
        arnes::Escribe(c, t);
    }
    // The entity is chosen before the identification is typed, because changing it clears those
    // boxes. The default dates are exactly 8 days apart, the smallest gap accepted. The blanks
    // around the name and the leading zero of the amount are there to be cleaned up on saving.
    static void Notario(frmDetalleDesmedros& v, const QString& com = "01/12/2018",
                        const QString& des = "09/12/2018") {
        v.mkeFecComVorka->setText(com);
        v.mkeFecDestrucc->setText(des);
        Entidad(v, "1");
        Pon(v.txtNumDoc, kRuc);
        Pon(v.txtNombres, " notaria lopez ");
        Pon(v.txtImporteDesmedro, "0800");
    }
    // The same record for the justice of the peace, who is identified by the court's text and has
    // no document or name.
    static void Juez(frmDetalleDesmedros& v, const QString& id = "jp-lima-3") {
        v.mkeFecComVorka->setText("01/12/2018");
        v.mkeFecDestrucc->setText("09/12/2018");
        Entidad(v, "2");
        Pon(v.txtJuzgado, id);
        Pon(v.txtImporteDesmedro, "500");
    }

    arnes::Escenario esc;
};

TEST_F(Desmedros, LaEntidadCambiaLosCampos) {
    frmDetalleDesmedros v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    EXPECT_EQ(v.HelpContextID, 1074);
    EXPECT_EQ(v.cboDestruccionEfectuada->ListIndex(), -1);
    // Until an entity is chosen both ways of identifying it are open; the choice closes one of
    // them.
    EXPECT_TRUE(v.cboTipoDocumento->isEnabled());
    EXPECT_TRUE(v.txtJuzgado->isEnabled());
    Entidad(v, "1");
    // A notary is identified by RUC, so the type is set and locked, and the number takes at most
    // 11 characters.
    EXPECT_EQ(v.cboTipoDocumento->Text().left(2), "06");
    EXPECT_FALSE(v.cboTipoDocumento->isEnabled());
    EXPECT_EQ(v.cboTipoDocumento->BackColor(), controles::vbWhite);
    EXPECT_EQ(v.txtNumDoc->MaxLength(), 11);
    EXPECT_FALSE(v.txtJuzgado->isEnabled());
    // The letter is dropped as it is typed.
    arnes::Escribe(v.txtNumDoc, "20a51");
    EXPECT_EQ(v.txtNumDoc->Text(), "2051");
    Entidad(v, "2");
    EXPECT_EQ(v.cboTipoDocumento->ListIndex(), -1);
    // Going over to the justice empties the number and closes it, so nothing typed for the notary
    // can be saved with the other entity. The way back does the same to the court's box.
    EXPECT_EQ(v.txtNumDoc->Text(), "");
    EXPECT_FALSE(v.txtNumDoc->isEnabled());
    EXPECT_FALSE(v.txtNombres->isEnabled());
    EXPECT_TRUE(v.txtJuzgado->isEnabled());
    arnes::Escribe(v.txtJuzgado, "jp");
    Entidad(v, "1");
    EXPECT_EQ(v.txtJuzgado->Text(), "");
    // The number and the choices marked nothing; the identification did.
    EXPECT_TRUE(v.Modificado);
    // Leaving a date box: a complete impossible date says which date it is.
    struct Caso {
        controles::FechaMascara* fecha;
        QString texto, mensaje;
    } casos[] = {
        {v.mkeFecComVorka, "31/11/2018",
         u("La Fecha de comunicación previa a VORKA no es Válida.")},
        {v.mkeFecDestrucc, "30/02/2018", u("La Fecha de destrucción no es Válida.")},
        {v.mkeFecDestrucc, "30/02/____", ""},
    };
    // A complete date that does not exist brings a message and the focus returns to its box, while
    // an incomplete one such as "30/02/____" is let through in silence here and left to the checks
    // on accepting.
    for (const Caso& c : casos) {
        arnes::Enfoca(c.fecha);
        c.fecha->setText(c.texto);
        esc.limpia();
        arnes::Enfoca(v.txtImporteDesmedro);
        arnes::Procesa();
        EXPECT_EQ(esc.textos().join("|"), c.mensaje);
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(arnes::ConFoco(&v), c.fecha);
        }
        // Emptied because a refused date would hold the focus and the next case could not move on.
        c.fecha->setText("");
    }
    frmDetalleDesmedros w;
    Prepara(w, 1);
    arnes::Muestra(&w);
    Entidad(w, "1");
    // A number alone does not mark the record as modified, so Cancelar closes without asking.
    arnes::Escribe(w.txtNumDoc, "205");
    esc.limpia();
    arnes::Clic(w.CmdCancelar);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(esc.textos().isEmpty());
}

TEST_F(Desmedros, ValidaEnOrden) {
    frmDetalleDesmedros v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    // Taken from today's date so that it stays in the future whenever the test runs.
    const QString manana = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    const QString comunicacion = u("La fecha de comunicación previa a VORKA no es Válida.");
    // Each case starts from a good record and breaks one thing; foco is the box that should have
    // the focus after the refusal.
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString mensaje;
        QWidget* foco;
    } casos[] = {
        {"sin entidad",
         [&] {
             Notario(v);
             v.cboDestruccionEfectuada->setListIndex(-1);
         },
         u("Debe seleccionar ante quien fue efectuada la destrucción."), v.cboDestruccionEfectuada},
        {"sin numero",
         [&] {
             Notario(v);
             // A blank counts as no number.
             v.txtNumDoc->setText(" ");
         },
         u("Registre el número de documento."), v.txtNumDoc},
        {"sin nombres",
         [&] {
             Notario(v);
             v.txtNombres->setText("");
         },
         u("Registre los apellidos y nombres."), v.txtNombres},
        {"ruc corto",
         [&] {
             Notario(v);
             v.txtNumDoc->setText("2051234567");
         },
         u("El número de documento es incorrecto."), v.txtNumDoc},
        {"ruc invalido",
         [&] {
             Notario(v);
             // Differs from kRuc in the last digit alone, which is the check digit of a RUC, so
             // the length passes and the digit fails.
             v.txtNumDoc->setText("20512345672");
         },
         u("El número de RUC es incorrecto."), v.txtNumDoc},
        {"el declarante",
         [&] {
             Notario(v);
             // A valid number, refused only because it belongs to the declarant.
             v.txtNumDoc->setText(kDeclarante);
         },
         u("El número de RUC no debe ser igual al RUC del declarante."), v.txtNumDoc},
        {"juez sin id", [&] { Juez(v, " "); }, u("Registre la identificación Juzgado de Paz."),
         v.txtJuzgado},
        {"juez guiones", [&] { Juez(v, "---"); },
         u("La identificación Juzgado de Paz es inválida."), v.txtJuzgado},
        {"sin comunicacion", [&] { Notario(v, ""); },
         u("Registre correctamente la fecha de comunicación previa a VORKA."), v.mkeFecComVorka},
        {"comunicacion imposible", [&] { Notario(v, "31/11/2018"); }, comunicacion,
         v.mkeFecComVorka},
        {"antes de diciembre", [&] { Notario(v, "30/11/2017"); }, comunicacion, v.mkeFecComVorka},
        {"anio siguiente", [&] { Notario(v, "01/01/2019", "20/01/2019"); }, comunicacion,
         v.mkeFecComVorka},
        {"sin destruccion", [&] { Notario(v, "01/12/2018", "09/__/____"); },
         u("Registre correctamente la fecha de destrucción."), v.mkeFecDestrucc},
        {"destruccion futura", [&] { Notario(v, "01/12/2018", manana); },
         u("La fecha de destrucción no es Válida."), v.mkeFecDestrucc},
        {"siete dias", [&] { Notario(v, "01/12/2018", "08/12/2018"); },
         u("La Fecha de Destrucción deberá ser MAYOR ó IGUAL a 8 días de la Fecha de "
           "comunicación previa a VORKA."),
         v.txtNombres},
        {"sin importe",
         [&] {
             Notario(v);
             v.txtImporteDesmedro->setText("");
         },
         u("Registre el importe del desmedro."), v.txtImporteDesmedro},
        {"importe cero",
         [&] {
             Notario(v);
             v.txtImporteDesmedro->setText("0");
         },
         u("El importe del desmedro debe ser mayor a 0."), v.txtImporteDesmedro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Off the date boxes first: a refused date keeps the focus.
        arnes::Enfoca(v.txtImporteDesmedro);
        v.mkeFecComVorka->setText("");
        v.mkeFecDestrucc->setText("");
        c.prepara();
        // A known starting point for the focus. The seven-day case (01/12 to 08/12) expects it to
        // stay here, since that rule concerns two dates and moves to neither.
        arnes::Enfoca(v.txtNombres);
        // Drops whatever the preparation raised, so the single box counted below comes from
        // Acepta, which stops at the first rule broken.
        esc.limpia();
        EXPECT_FALSE(v.Acepta());
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, kTitulo);
        // A disabled box cannot take the focus, so the comparison is made for enabled ones.
        if (c.foco->isEnabled()) {
            EXPECT_EQ(v.focusWidget(), c.foco);
        }
    }
    EXPECT_EQ(Filas(), 0);
}

// Each new row takes the largest correlative plus one; the justice's and
// the notary's columns; the same entity, document and dates again refused.
TEST_F(Desmedros, AgregaConSuCorrelativo) {
    frmDetalleDesmedros v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    Notario(v);
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // The name is stored trimmed and in capitals, the dates in ISO order, and "0800" as 800.
    EXPECT_EQ(Columnas(1),
              (QStringList{"6", kDeclarante, "2018", "0KZO", "1", "1", "6", kRuc, "NOTARIA LOPEZ",
                           "", "2018-12-01", "2018-12-09", "800", "000000"}));
    // Cleared: no entity, the type fixed on RUC, the identification closed.
    EXPECT_EQ(v.cboDestruccionEfectuada->ListIndex(), -1);
    EXPECT_EQ(v.cboTipoDocumento->Text().left(2), "06");
    EXPECT_FALSE(v.txtJuzgado->isEnabled());
    EXPECT_FALSE(v.Modificado);
    Juez(v);
    arnes::Clic(v.CmdGrabar);
    // The justice's row fills the unused document with type 0 and fifteen zeros, and leaves the
    // name empty.
    EXPECT_EQ(Columnas(2),
              (QStringList{"6", kDeclarante, "2018", "0KZO", "2", "2", "0", QString(15, '0'), "",
                           "JP-LIMA-3", "2018-12-01", "2018-12-09", "500", "000000"}));
    // Leaves correlative 2 as the one row. The next must be 3, the largest plus one; counting rows
    // would give 2 again and collide.
    db().ejecuta("DELETE FROM TMPFKXEDESMEDROS WHERE num_corr_desm = 1");
    Notario(v, "02/12/2018", "10/12/2018");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(Columnas(3).value(4), "3");
    // The same again: refused by the accept and by the exit's Yes.
    Juez(v);
    esc.limpia();
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    esc.limpia();
    // The answer is set before the click because the question comes up during it. The first text
    // is that question and the second the refusal, which keeps the window open with nothing
    // written.
    esc.responde(mensajes::vbYes);
    arnes::Clic(v.CmdCancelar);
    EXPECT_EQ(esc.textos().value(1), u("Ya se registró el dato."));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(Filas(), 2);
    // Another date is another impairment.
    Juez(v);
    // One day's difference in the destruction date is enough to make it a separate record.
    v.mkeFecDestrucc->setText("10/12/2018");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(Filas(), 3);
}

// The row is put in directly with correlative 4 and no others before it, so the window has to find
// it by the number it receives.
TEST_F(Desmedros, ModificaSoloFechasEImporte) {
    fila("TMPFKXEDESMEDROS", {{"tip_doc_d", 6},
                              {"doc_id_d", kDeclarante},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"num_corr_desm", 4},
                              {"ind_destruccion", 2},
                              {"tip_documento", 0},
                              {"num_documento", QString(15, '0')},
                              {"des_ape_nom", ""},
                              {"id_juzg_paz", "JP-1"},
                              {"fec_com_vorka", "2018-12-01"},
                              {"fec_destruccion", "2018-12-09"},
                              {"mto_desmedro", "500"},
                              {"cnumero", "000000"}});
    frmDetalleDesmedros v;
    Prepara(v, 2, {"2", "0", QString(15, '0'), "JP-1", "4"});
    arnes::Muestra(&v);
    EXPECT_EQ(v.CodigoEntidad(), "2");
    EXPECT_EQ(v.txtJuzgado->Text(), "JP-1");
    // The filler of type 0 and fifteen zeros is not shown: both boxes come up blank.
    EXPECT_EQ(v.txtNumDoc->Text(), "");
    EXPECT_EQ(v.cboTipoDocumento->ListIndex(), -1);
    EXPECT_EQ(v.mkeFecDestrucc->Text(), "09/12/2018");
    // What identifies the record cannot be edited; the dates and the amount can.
    for (QWidget* w : std::initializer_list<QWidget*>{v.cboDestruccionEfectuada, v.cboTipoDocumento,
                                                      v.txtNumDoc, v.txtNombres, v.txtJuzgado})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    Pon(v.txtImporteDesmedro, "0750");
    // The entity, document and dates are unchanged, so the duplicate check must not take the row
    // for a copy of itself.
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // A change closes the window, whereas adding clears it for the next record.
    EXPECT_FALSE(v.isVisible());
    // The same row is updated: correlative 4 and the filler are kept, and just the amount differs,
    // with "0750" stored as 750.
    EXPECT_EQ(Columnas(4),
              (QStringList{"6", kDeclarante, "2018", "0KZO", "4", "2", "0", QString(15, '0'), "",
                           "JP-1", "2018-12-01", "2018-12-09", "750", "000000"}));
    EXPECT_EQ(Filas(), 1);
}

}  // namespace
