// The extraordinary losses register, offscreen, on an installed suite with
// dbinstall's reference rows (the courts of group 836) and the clock fixed.
#include <gtest/gtest.h>

#include <functional>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/operaciones/frmperdidasextraord.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/filas.h"
#include "pruebas/suite_programa.h"

using controles::CajaTexto;
using detalles::frmPerdidasExtraord;

namespace {

// Declarant of the rows under test, used by the dialog, by Inserta as its default and by Fila as a
// filter.
const QString kRuc = "20100070970";
using texto::u;

// Fixture that drives the dialog directly, without the declaration form, and checks the result in
// its temporary table.
class Perdidas : public detalles::prueba::RegistroEnFecha {
protected:
    QStringList aVaciar() const override { return {"TMPFKXEPEREXTRA"}; }
    // Has to run before the dialog is shown or loaded, since the load depends on these values.
    // Action 1 adds and needs no number, as the dialog assigns it on saving. Action 2 modifies the
    // row whose number is given.
    static void Prepara(frmPerdidasExtraord& v, short accion, const QString& numero = {}) {
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = accion;
        v.NumCorrPerd = numero;
    }
    // Index 0 is saved in mto_caso_fort and index 1 in mto_del_comet.
    static CajaTexto* Monto(frmPerdidasExtraord& v, int i) { return (*v.txtValor)[i]; }
    // Answers by the user: "S" or "N" per question, "-" left unanswered.
    static void Responde(frmPerdidasExtraord& v, const QString& r) {
        // The order matters: the third question opens only after a "No" to the second. In each
        // family option 1 is yes and option 0 is no, so "SN-" clicks yes, then no, and leaves the
        // third alone. The string must have three characters.
        controles::FamiliaOpciones* f[3] = {v.OptPerdidaExtraorIndem, v.OptPerdExtraorHInutil,
                                            v.OptPerdidaExtraorHecho};
        for (int i = 0; i < 3; ++i)
            if (r[i] != '-') arnes::Clic((*f[i])[r[i] == 'S' ? 1 : 0]);
    }
    // Matches the code in the last ten characters of the item. If no item has it, the selection
    // stays as it was and no failure is raised here.
    static void Juzgado(frmPerdidasExtraord& v, const QString& codigo) {
        for (int i = 0; i < v.cboIdentifJuzgado->ListCount(); ++i)
            if (texto::Trim(texto::Right(v.cboIdentifJuzgado->List(i), 10)) == codigo)
                arnes::Elige(v.cboIdentifJuzgado, i);
    }
    // Reads one row of kRuc, so the same number under another declarant is not picked up. A
    // missing row comes back as an empty Fila, which callers can test with vacia().
    datos::Fila Fila(int numero) {
        const datos::Recordset rs =
            db().abre("SELECT * FROM TMPFKXEPEREXTRA WHERE num_corr_perd = ? AND doc_id_d = ?",
                      {numero, kRuc});
        return rs.vacio() ? datos::Fila{} : (*rs.begin()).fila();
    }
    // Numbers of the rows of every declarant in the table, sorted so that they can be compared
    // with a fixed list.
    QStringList Numeros() {
        QStringList n;
        for (const auto& r : db().abre("SELECT num_corr_perd FROM TMPFKXEPEREXTRA ORDER BY 1"))
            n << r.texto(0);
        return n;
    }
    // Stores a complete, judicially proven loss with the second amount filled. The entries of mas
    // are applied after the defaults and win over them, so a test names just the columns it
    // changes. Dates go in as year-month-day, though the dialog shows them as day/month/year.
    void Inserta(int numero, const QString& ruc = kRuc, const QVariantMap& mas = {}) {
        QVariantMap m{{"doc_id_d", ruc},
                      {"num_corr_perd", numero},
                      {"fec_perd_extra", "2018-05-10"},
                      {"ind_perd_cub", "1"},
                      {"ind_hech_inut", "0"},
                      {"ind_hech_delic", "1"},
                      {"fec_res_judic", "2018-09-01"},
                      {"ind_ident_juz", "2"},
                      {"mto_caso_fort", ""},
                      {"mto_del_comet", "3000"},
                      {"cnumero", "000000"}};
        for (auto it = mas.begin(); it != mas.end(); ++it) m[it.key()] = it.value();
        pruebas::InsertaFila(db(), "TMPFKXEPEREXTRA", m);
    }
    arnes::Escenario esc;
};

// Three losses are added in one opening, to show that nothing of one loss leaks into the next and
// that the numbers follow each other as 1, 2 and 3.
TEST_F(Perdidas, ElUsuarioAgregaDosPerdidasNumeradasYSaleSinPregunta) {
    Inserta(1, "20999999990");  // another declarant's numbers do not count
    frmPerdidasExtraord v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), u("Detalle de Pérdidas Extraordinarias"));
    EXPECT_EQ(v.HelpContextID, 1076);
    EXPECT_EQ(v.BotonAceptar()->Caption(), "&Grabar");
    EXPECT_EQ(arnes::ConFoco(&v), v.mkePerdidaExtraord);
    EXPECT_EQ(v.cboIdentifJuzgado->ListCount(), 5) << "the blank item and the four courts";

    arnes::Escribe(v.mkePerdidaExtraord, "10052018");
    // Yes, no, yes is the combination that enables the court's date and list, so it has to come
    // before both are filled.
    Responde(v, "SNS");
    arnes::Escribe(v.mkeFecResolJudic, "01092018");
    Juzgado(v, "3");
    arnes::Escribe(Monto(v, 1), "3500");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    const datos::Fila f = Fila(1);
    ASSERT_FALSE(f.vacia());
    // The declarant, the period and the form code come from the dialog's context, not from the
    // typing. The answers "SNS" become 1, 0 and 1, the date is turned round to year-month-day, and
    // the amount not typed is kept as an empty text.
    const QVariantMap esperado{{"tip_doc_d", "6"},
                               {"doc_id_d", kRuc},
                               {"periodo", "2018"},
                               {"formulario", "0KZO"},
                               {"fec_perd_extra", "2018-05-10"},
                               {"ind_perd_cub", "1"},
                               {"ind_hech_inut", "0"},
                               {"ind_hech_delic", "1"},
                               {"fec_res_judic", "2018-09-01"},
                               {"ind_ident_juz", "3"},
                               {"mto_caso_fort", ""},
                               {"mto_del_comet", "3500"},
                               {"cnumero", "000000"}};
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(f.texto(it.key()), it.value().toString()) << it.key().toStdString();
    // Saving hands the assigned number back to the caller through this field.
    EXPECT_EQ(v.NumCorrPerd, "1");

    // Cleared for the next loss, focus on the date.
    EXPECT_TRUE(v.isVisible());
    // The clearing itself touches marked controls, so the flag must end up false or the exit would
    // ask about a change the user did not make.
    EXPECT_FALSE(v.Modificado);
    EXPECT_EQ(arnes::ConFoco(&v), v.mkePerdidaExtraord);
    EXPECT_TRUE(v.mkePerdidaExtraord->Vacio());
    EXPECT_EQ(v.OptPerdidaExtraorIndem->Seleccionado(), -1);
    EXPECT_EQ(v.OptPerdExtraorHInutil->Seleccionado(), -1);
    // With the second question unanswered again, the third and the court fields return to their
    // closed state.
    EXPECT_FALSE((*v.OptPerdidaExtraorHecho)[1]->isEnabled());
    EXPECT_FALSE(v.cboIdentifJuzgado->isEnabled());
    // Typing the second amount had shut the first one, and the clearing must open both again.
    EXPECT_TRUE(Monto(v, 0)->isEnabled() && Monto(v, 1)->isEnabled());

    // Every answer "No": no amounts at all, the judicial columns filled.
    arnes::Escribe(v.mkePerdidaExtraord, "31122018");
    // The date typed above is the last day of the tax year and is accepted. Three noes are a
    // complete loss, so no amount is demanded.
    Responde(v, "NNN");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    const datos::Fila g = Fila(2);
    EXPECT_EQ(g.texto("ind_hech_delic"), "0");
    // The two court columns are emptied differently: the date becomes null and the court an empty
    // text.
    EXPECT_TRUE(g.valor("fec_res_judic").isNull());
    EXPECT_EQ(g.texto("ind_ident_juz"), "");
    EXPECT_EQ(g.texto("mto_caso_fort"), "");
    EXPECT_EQ(g.texto("mto_del_comet"), "");

    // Useless action: the proven answer is the empty text.
    arnes::Escribe(v.mkePerdidaExtraord, "01012018");
    Responde(v, "NS-");
    // The leading zero is dropped on saving, so "0700" is stored as "700". The date typed above is
    // the first day of the tax year, also accepted.
    arnes::Escribe(Monto(v, 0), "0700");
    arnes::Clic(v.BotonAceptar());
    const datos::Fila h = Fila(3);
    EXPECT_EQ(h.texto("ind_hech_inut"), "1");
    // An unanswered third question is saved as empty text, distinct from the "0" that a "No"
    // leaves in the previous loss.
    EXPECT_EQ(h.texto("ind_hech_delic"), "");
    EXPECT_EQ(h.texto("mto_caso_fort"), "700");
    EXPECT_EQ(h.texto("mto_del_comet"), "");

    // Messages are cleared first so that the check after the exit sees what the exit alone
    // produced.
    esc.limpia();
    arnes::Clic(v.BotonSalir());
    EXPECT_TRUE(esc.textos().isEmpty()) << "nothing typed since the last add";
    EXPECT_FALSE(v.isVisible());
}

// The next number is the highest one plus one: with 1, 2 and 5 stored it is 6, and the gaps at 3
// and 4 stay unused.
TEST_F(Perdidas, ElNumeroEsElMayorMasUnoSinReusarHuecos) {
    for (int n : {1, 2, 5}) Inserta(n);
    // Adds one loss in a new dialog and returns the number it got. It saves through the exit's
    // question instead of the accept button, so that path is covered as well.
    auto agrega = [&] {
        frmPerdidasExtraord v;
        Prepara(v, 1);
        arnes::Muestra(&v);
        arnes::Escribe(v.mkePerdidaExtraord, "10052018");
        Responde(v, "NNN");
        // The exit's Yes adds under the next number too.
        esc.responde(mensajes::vbYes);
        // The question appears during this click, so its answer has to be queued beforehand.
        arnes::Clic(v.BotonSalir());
        EXPECT_FALSE(v.isVisible());
        return v.NumCorrPerd;
    };
    EXPECT_EQ(agrega(), "6");
    EXPECT_EQ(Numeros(), (QStringList{"1", "2", "5", "6"}));
    // With row 6 gone the highest number is 5 again, which shows that the number is worked out
    // from the stored rows and not from a separate counter.
    db().ejecuta("DELETE FROM TMPFKXEPEREXTRA WHERE num_corr_perd = 6");
    EXPECT_EQ(agrega(), "6") << "a freed highest number is given again";
    db().ejecuta("DELETE FROM TMPFKXEPEREXTRA");
    EXPECT_EQ(agrega(), "1");
}

// The enabled states after a sequence of answers ("S", "N", "-" per question).
TEST_F(Perdidas, LasRespuestasHabilitanYBloqueanSegunSuEstado) {
    // One row of the state table: the answers, then whether the third question is open, whether
    // the court fields are open, and whether the amounts can be edited.
    struct Caso {
        const char* respuestas;
        bool probado, juzgado, montosEditables;
    };
    // The third question opens with a "No" to the second, whatever the coverage says. The court
    // fields also need a "Yes" to the third. The amounts are locked in one case alone, when the
    // three answers are "No".
    const Caso casos[] = {
        {"---", false, false, true}, {"SS-", false, false, true}, {"SN-", true, false, true},
        {"SNS", true, true, true},   {"SNN", true, false, true},  {"NNN", true, false, false},
        {"NN-", true, false, true},  // an unselected question is not "No"
    };
    // A new dialog for each case, so no state is inherited from the answers of the previous one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuestas);
        frmPerdidasExtraord v;
        Prepara(v, 1);
        arnes::Muestra(&v);
        Responde(v, c.respuestas);
        EXPECT_EQ((*v.OptPerdidaExtraorHecho)[1]->isEnabled(), c.probado);
        // The label is stricter than the options: a "No" to the third question greys it while the
        // options stay open. It is also looser than the court fields, being enabled in "SN-"
        // before there is a third answer.
        EXPECT_EQ(v.Label1[3]->isEnabled(), c.probado && QString(c.respuestas)[2] != 'N');
        EXPECT_EQ(v.mkeFecResolJudic->isEnabled(), c.juzgado);
        EXPECT_EQ(v.cboIdentifJuzgado->isEnabled(), c.juzgado);
        EXPECT_EQ(v.mkeFecResolJudic->BackColor(),
                  c.juzgado ? controles::vbWhite : controles::vbButtonFace);
        for (int i : {0, 1}) {
            // Three noes lock the amounts through Locked. The exclusion between the two amounts,
            // tested below, uses the enabled state instead, so the two mechanisms have to be
            // checked separately.
            EXPECT_EQ(Monto(v, i)->Locked(), !c.montosEditables);
            EXPECT_EQ(Monto(v, i)->BackColor(),
                      c.montosEditables ? controles::vbWhite : controles::vbButtonFace);
        }
        // mid(1) drops the coverage answer: "SS-" leaves "S-" and must mark the dialog, while
        // "---" leaves "--" and must not.
        EXPECT_EQ(v.Modificado, QString(c.respuestas).mid(1) != "--")
            << "the judicial answers mark, the coverage does not";
    }

    // "Si" after a proven "Si" empties and greys the court part again.
    frmPerdidasExtraord v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    Responde(v, "SNS");
    arnes::Escribe(v.mkeFecResolJudic, "01092018");
    Juzgado(v, "1");
    // Reversing the second answer has to undo what depended on it, or a court date and a court
    // would remain on a loss that no longer has a proven judgment.
    arnes::Clic((*v.OptPerdExtraorHInutil)[1]);
    EXPECT_EQ(v.OptPerdidaExtraorHecho->Seleccionado(), -1);
    EXPECT_TRUE(v.mkeFecResolJudic->Vacio());
    // -1 means no item at all, which is different from index 0, the blank item.
    EXPECT_EQ(v.cboIdentifJuzgado->ListIndex(), -1);
    EXPECT_FALSE(v.cboIdentifJuzgado->isEnabled());

    // One amount typed locks out the other; deleting it frees it.
    arnes::Escribe(Monto(v, 0), "5");
    EXPECT_FALSE(Monto(v, 1)->isEnabled());
    EXPECT_EQ(Monto(v, 1)->BackColor(), controles::vbButtonFace);
    // One key is enough, because the amount is the single digit "5". Once the text is empty the
    // other amount opens again.
    arnes::Tecla(Monto(v, 0), Qt::Key_Backspace);
    EXPECT_TRUE(Monto(v, 1)->isEnabled());
    EXPECT_FALSE(Monto(v, 1)->Locked());
    // All "No" empties an amount already typed.
    arnes::Escribe(Monto(v, 1), "9");
    // The second "N" reopens the third question, which the earlier "Si" had closed, so the last
    // "N" can be clicked. The 9 must go, because a locked amount could not be deleted by the user.
    Responde(v, "NNN");
    EXPECT_EQ(Monto(v, 1)->Text(), "");
    EXPECT_TRUE(Monto(v, 0)->Locked() && Monto(v, 1)->Locked());
}

// One broken rule: prepara fills the dialog, mensaje is the single message expected and foco the
// object name of the control that must receive the focus. It is separate from the struct of the
// same name inside the test above.
struct Caso {
    const char* nombre;
    std::function<void(frmPerdidasExtraord&)> prepara;
    QString mensaje;
    QString foco;  // "" the focus stays
};

// A valid proven loss, that each case breaks.
void Valida(frmPerdidasExtraord& v) {
    // The values are set through the controls, not typed, so the dates carry their slashes here.
    // That also lets a case store half a date.
    v.mkePerdidaExtraord->setText("10/05/2018");
    (*v.OptPerdidaExtraorIndem)[1]->setValue(true);
    (*v.OptPerdExtraorHInutil)[0]->setValue(true);
    (*v.OptPerdidaExtraorHecho)[1]->setValue(true);
    v.mkeFecResolJudic->setText("01/09/2018");
    // Index 0 is the blank item, so 1 is the first real court.
    v.cboIdentifJuzgado->setListIndex(1);
    (*v.txtValor)[0]->setText("100");
}

// Each case spoils a valid loss and expects exactly one message, which means the validation stops
// at the first rule that fails. Some cases break two rules at once and so fix which is checked
// first.
TEST_F(Perdidas, LasReglasEnSuOrden) {
    const QString fecha = u("La Fecha de pérdida extraordinaria registrada no es Válida.");
    // Kept apart from the text for a resolution outside the tax year, which is worded almost
    // alike. Mixing them up would hide which of the two rules fired.
    const QString resolucion = u("La fecha de resolución judicial no es válida.");
    const Caso casos[] = {
        {"fecha vacia",
         [](auto& v) {
             Valida(v);
             v.mkePerdidaExtraord->setText("");
         },
         u("Registre correctamente la fecha de pérdida extraordinaria."), "mkePerdidaExtraord"},
        {"fecha a medias",
         [](auto& v) {
             Valida(v);
             // An incomplete date gets the same message as an empty one, not the one for an
             // invalid date.
             v.mkePerdidaExtraord->setText("10/05/2");
         },
         u("Registre correctamente la fecha de pérdida extraordinaria."), "mkePerdidaExtraord"},
        {"fecha imposible",
         [](auto& v) {
             Valida(v);
             // The date is complete but does not exist in the calendar, so it passes the first
             // check and fails the second.
             v.mkePerdidaExtraord->setText("31/02/2018");
         },
         fecha, "mkePerdidaExtraord"},
        {"año anterior",
         [](auto& v) {
             Valida(v);
             // The day before the tax year begins. Its first day is accepted in the adding test
             // above.
             v.mkePerdidaExtraord->setText("31/12/2017");
         },
         fecha, "mkePerdidaExtraord"},
        {"año siguiente",
         [](auto& v) {
             Valida(v);
             // This date is also later than the resolution of 01/09/2018, yet the message concerns
             // the loss, so the loss date is checked before the resolution.
             v.mkePerdidaExtraord->setText("01/01/2019");
         },
         fecha, "mkePerdidaExtraord"},
        {"sin cobertura",
         [](auto& v) {
             Valida(v);
             // The rules about unanswered questions report without moving the focus, which is why
             // these cases leave foco empty.
             v.OptPerdidaExtraorIndem->Ninguno();
         },
         u("Debe seleccionar si la Pérdida está cubierta por indemnizaciones o seguros."), ""},
        {"sin accion",
         [](auto& v) {
             Valida(v);
             v.OptPerdExtraorHInutil->Ninguno();
         },
         u("Debe seleccionar si es un hecho delictuoso inútil de ejercitar acción judicial."), ""},
        {"sin probado",
         [](auto& v) {
             Valida(v);
             v.OptPerdidaExtraorHecho->Ninguno();
         },
         u("Debe seleccionar si el hecho delictuoso ha sido probado judicialmente."), ""},
        {"resolucion imposible",
         [](auto& v) {
             Valida(v);
             v.mkeFecResolJudic->setText("31/02/2018");
         },
         resolucion, "mkeFecResolJudic"},
        {"resolucion vacia",
         [](auto& v) {
             Valida(v);
             v.mkeFecResolJudic->setText("");
         },
         resolucion, "mkeFecResolJudic"},
        {"resolucion antes de la perdida",
         [](auto& v) {
             Valida(v);
             // One day before the loss of 10/05/2018, the nearest date that must be refused on
             // that side.
             v.mkeFecResolJudic->setText("09/05/2018");
         },
         resolucion, "mkeFecResolJudic"},
        {"resolucion despues de hoy",
         [](auto& v) {
             Valida(v);
             v.mkePerdidaExtraord->setText("10/05/2018");
             // One day after the fixed today, 15/03/2019. It lies outside the tax year too, but
             // the message shows that the comparison with today comes first.
             v.mkeFecResolJudic->setText("16/03/2019");
         },
         resolucion, "mkeFecResolJudic"},
        {"resolucion fuera del año",
         [](auto& v) {
             Valida(v);
             // After the loss and before today, so the earlier resolution checks pass and the tax
             // year alone refuses it.
             v.mkeFecResolJudic->setText("10/01/2019");
         },
         u("La Fecha de resolución judicial registrada no es Válida."), "mkeFecResolJudic"},
        {"juzgado en blanco",
         [](auto& v) {
             Valida(v);
             // The blank item counts as no choice, even though the list does have an index
             // selected.
             v.cboIdentifJuzgado->setListIndex(0);
         },
         u("Debe seleccionar la identificación del juzgado."), "cboIdentifJuzgado"},
        {"sin importes",
         [](auto& v) {
             // With both amounts empty the focus goes to the first one.
             Valida(v);
             (*v.txtValor)[0]->setText("");
         },
         u("Registre uno de los dos importes."), "txtValor(0)"},
        {"importe cero",
         [](auto& v) {
             // "000" is not empty, so it passes the rule that asks for an amount and fails on its
             // value.
             Valida(v);
             (*v.txtValor)[0]->setText("000");
         },
         u("El importe debe ser mayor a 0 ."), "txtValor(0)"},
        {"segundo importe cero",
         [](auto& v) {
             // The first amount is emptied so that the second is the one judged, and the focus
             // must follow it to index 1.
             Valida(v);
             (*v.txtValor)[0]->setText("");
             (*v.txtValor)[1]->setText("0");
         },
         u("El importe debe ser mayor a 0 ."), "txtValor(1)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmPerdidasExtraord v;
        Prepara(v, 1);
        // The dialog is loaded but not shown, since the validation can be called directly.
        ASSERT_TRUE(v.Carga());
        c.prepara(v);
        // Parks the focus on a control that no rule points to. A rule that moves it is then
        // noticeable, and one that must not can be checked against this button.
        v.BotonSalir()->setFocus();
        esc.limpia();
        EXPECT_FALSE(v.ValidaDatos());
        // Stops the test on a different count, because the lines below read the first message.
        ASSERT_EQ(esc.textos().size(), 1);
        EXPECT_EQ(esc.textos().first(), c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        // Asks the window for its own focused child, which Qt keeps even for a window that is not
        // active or visible.
        QWidget* foco = v.focusWidget();
        EXPECT_EQ(foco ? foco->objectName() : QString(),
                  c.foco.isEmpty() ? v.BotonSalir()->objectName() : c.foco);
    }
    frmPerdidasExtraord v;
    Prepara(v, 1);
    ASSERT_TRUE(v.Carga());
    // The untouched valid loss must pass. Otherwise the cases above could be failing for a reason
    // other than the one they name.
    Valida(v);
    EXPECT_TRUE(v.ValidaDatos());
    // A resolution dated today is neither in the future nor before the loss of 31/12/2018, so the
    // tax year is the one rule left to refuse it.
    v.mkeFecResolJudic->setText("15/03/2019");
    v.mkePerdidaExtraord->setText("31/12/2018");
    EXPECT_FALSE(v.ValidaDatos()) << "today lies outside the tax year";
}

// A modification must show the stored row without marking it as changed, then write back every
// column, including those that an answer has emptied.
TEST_F(Perdidas, ModificarCargaLaFilaSinMarcarYReescribeTodo) {
    Inserta(4);
    {
        frmPerdidasExtraord v;
        Prepara(v, 2, "4");
        arnes::Muestra(&v);
        // The stored 2018-05-10 is shown as day/month/year.
        EXPECT_EQ(v.mkePerdidaExtraord->Text(), "10/05/2018");
        EXPECT_EQ(v.OptPerdidaExtraorIndem->Seleccionado(), 1);
        EXPECT_EQ(v.OptPerdExtraorHInutil->Seleccionado(), 0);
        EXPECT_EQ(v.OptPerdidaExtraorHecho->Seleccionado(), 1);
        EXPECT_EQ(v.mkeFecResolJudic->Text(), "01/09/2018");
        EXPECT_EQ(texto::Trim(texto::Right(v.cboIdentifJuzgado->Text(), 10)), "2");
        EXPECT_EQ(Monto(v, 1)->Text(), "3000");
        EXPECT_FALSE(Monto(v, 0)->isEnabled()) << "the exclusion ran on the load";
        EXPECT_FALSE(v.Modificado) << "the load's options are no change";
        // Not proven any more: the court columns go.
        arnes::Clic((*v.OptPerdidaExtraorHecho)[0]);
        // Unlike an addition, which clears the dialog for another row, accepting a modification
        // closes it.
        arnes::Clic(v.BotonAceptar());
        EXPECT_FALSE(v.isVisible());
    }
    const datos::Fila f = Fila(4);
    EXPECT_EQ(f.texto("ind_hech_delic"), "0");
    EXPECT_TRUE(f.valor("fec_res_judic").isNull());
    EXPECT_EQ(f.texto("ind_ident_juz"), "");
    // The amount survives because the coverage answer is still yes. Three noes would have emptied
    // it.
    EXPECT_EQ(f.texto("mto_del_comet"), "3000");
    EXPECT_EQ(Numeros(), QStringList{"4"}) << "the number never changes";

    // A court its list lacks is shown and kept.
    Inserta(7, kRuc, {{"ind_ident_juz", "9"}});
    {
        frmPerdidasExtraord v;
        Prepara(v, 2, "7");
        arnes::Muestra(&v);
        // No item matches code 9, so the list shows the bare code where a listed court would show
        // its whole text.
        EXPECT_EQ(v.cboIdentifJuzgado->Text(), "9");
        // Accepting without touching anything must keep the unlisted court. If the load had
        // dropped it, this save would have erased it from the row.
        arnes::Clic(v.BotonAceptar());
        EXPECT_FALSE(v.isVisible());
    }
    EXPECT_EQ(Fila(7).texto("ind_ident_juz"), "9");
}

// Goes through the dispatcher instead of building the dialog, to check that the parameters reach
// it and that a row opened from the history cannot be edited.
TEST_F(Perdidas, ElDespachadorAbreLaFilaYUnaDeclaracionEnviadaEsDeSoloLectura) {
    Inserta(3);
    // The checks inside the callback count only if it runs. This flag makes the test fail when no
    // loss window is opened.
    bool visto = false;
    // The callback takes the place of showing the window. It receives the dialog with its row
    // already loaded and works on it before the dispatcher returns.
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        auto* v = dynamic_cast<frmPerdidasExtraord*>(w);
        EXPECT_NE(v, nullptr);
        // Leaves early on another kind of window, after recording the failure, so the lines below
        // do not use a null pointer.
        if (!v) return 0;
        visto = true;
        // The number travels as 3 in Parametros and arrives as the text "3".
        EXPECT_EQ(v->NumCorrPerd, "3");
        EXPECT_EQ(v->Contexto.Correlativo, "002");
        EXPECT_TRUE(v->Contexto.DesdeHistorico);
        EXPECT_EQ(v->mkePerdidaExtraord->Text(), "10/05/2018");
        // Both the fields and the accept button are disabled, so the row can be neither changed
        // nor saved from here.
        EXPECT_FALSE(v->mkePerdidaExtraord->isEnabled());
        EXPECT_FALSE(v->BotonAceptar()->isEnabled());
        EXPECT_FALSE(v->Modificado);
        // Clears earlier messages so that the next check concerns the exit alone.
        esc.limpia();
        arnes::Clic(v->BotonSalir());
        EXPECT_TRUE(esc.textos().isEmpty()) << "a sent declaration's row never asks";
        return 1;
    });
    // Modo 2 opens an existing row, as in the modification test, and DesdeHistorico marks it as
    // coming from the history. The callback has to be in place before this call.
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 2,
                                 .Clave = "frmPerdidasExtraord",
                                 .DesdeHistorico = true,
                                 .Correlativo = "002",
                                 .Parametros = {3}});
    EXPECT_TRUE(visto);
}

}  // namespace
