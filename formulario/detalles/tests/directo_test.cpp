// The research and innovation projects register in both sections and both
// kinds of execution, offscreen, on an installed suite with dbinstall's
// reference rows (the tax unit of 2018: 4150) and the clock fixed.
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
#include "formulario/detalles/operaciones/frmdetalledirecto.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/filas.h"
#include "pruebas/suite_programa.h"

using controles::CajaTexto;
using detalles::frmDetalleDirecto;

namespace {

// The last digit of a RUC is a modulus 11 check digit, weights 5 4 3 2 7 6 5 4 3 2. For kCentro
// the sum is 2*5 + 6*3 = 28, 28 mod 11 = 6 and 11 - 6 = 5, the digit it ends in. A replacement
// must keep this, because the rules test expects 20600000006 to be refused and kCentro to pass.
const QString kRuc = "20100070970";
const QString kCentro = "20600000005";
using texto::u;

// Fixture for the dialog tests. A case sets the dialog's inputs with Prepara, shows it, works it
// through the harness and then reads the table back with Fila, Filas and Compara.
class Directo : public detalles::prueba::RegistroEnFecha {
protected:
    // The row counts below (3 after two adds, 1 after a change of kind) hold only if a case starts
    // with this table empty.
    QStringList aVaciar() const override { return {"TMPFKZEGASINV"}; }
    // Sets the dialog's public inputs; the cases call it before arnes::Muestra, since caption,
    // layout and loaded row are checked right after showing. Action 1 adds and 2 modifies;
    // beneficio "1" is the section without benefit and "2" the one with it; tipo "0" means no kind
    // of execution chosen yet.
    static void Prepara(frmDetalleDirecto& v, short accion, const QString& beneficio,
                        const QString& correl, const QString& vinculo = {},
                        const QString& tipo = "0") {
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = accion;
        v.CorrelProyecto = correl;
        v.IndBeneficio = beneficio;
        v.IndVinculo = vinculo;
        v.TipProyecto = tipo;
    }
    // Index 0 is the total, 1 the deductible amount, 2 the non-deductible and 3 the benefit, as
    // the saved columns mto_total, mto_deducible, mto_no_deducible and mto_beneficio show.
    static CajaTexto* M(frmDetalleDirecto& v, int i) { return (*v.txtMonto)[i]; }
    // Index 0 is the centre's business name, 1 its CONCYTEC registration and 2 the centre's own
    // name, which is enabled only when the centre belongs to another entity.
    static CajaTexto* N(frmDetalleDirecto& v, int i) { return (*v.txtDesNomRazon)[i]; }
    // The project part as the user types it.
    static void Proyecto(frmDetalleDirecto& v, const QString& descripcion, const QString& total,
                         const QString& deducible, const QString& noDeducible) {
        // Answers the business-link question with option 1, saved as ind_vinculo 1. Left
        // unanswered, validation would stop here before reaching the description and the amounts.
        arnes::Clic((*v.optVinculo)[1]);
        arnes::Escribe(v.txtDesProyecto, descripcion);
        arnes::Escribe(M(v, 0), total);
        arnes::Escribe(M(v, 1), deducible);
        arnes::Escribe(M(v, 2), noDeducible);
    }
    // The percentage is picked by list position: 50 is item 0 and 75 is item 1. A value other than
    // 50 also lands on item 1, so pass just these two.
    static void Beneficio(frmDetalleDirecto& v, int porcentaje, const QString& importe) {
        arnes::Elige(v.cboBeneficio, porcentaje == 50 ? 0 : 1);
        arnes::Escribe(M(v, 3), importe);
    }
    // Looks a row up by correlative, section and kind, the three values that tell projects apart.
    // With no match it returns an empty Fila, which Compara turns into a failure.
    datos::Fila Fila(int correl, int beneficio, int tipo) {
        const datos::Recordset rs = db().abre(
            "SELECT * FROM TMPFKZEGASINV WHERE correl_proyecto = ? AND "
            "ind_beneficio = ? AND tip_proyecto = ?",
            {correl, beneficio, tipo});
        return rs.vacio() ? datos::Fila{} : (*rs.begin()).fila();
    }
    int Filas() { return db().escalar("SELECT count(*) FROM TMPFKZEGASINV").toInt(); }
    // Checks only the columns given. A null QVariant demands SQL NULL, so NULL is told apart from
    // "" and from "0"; other values are compared as text, which keeps "12000" distinct from
    // "12,000". The ASSERT leaves this helper, not the test that called it.
    static void Compara(const datos::Fila& f, const QVariantMap& esperado) {
        ASSERT_FALSE(f.vacia());
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            if (it.value().isNull())
                EXPECT_TRUE(f.valor(it.key()).isNull()) << it.key().toStdString();
            else
                EXPECT_EQ(f.texto(it.key()), it.value().toString()) << it.key().toStdString();
        }
    }
    // Records the message boxes raised during a case. Call limpia() before the step under test
    // when earlier boxes must not count.
    arnes::Escenario esc;
};

TEST_F(Directo, SinBeneficioDosProyectosEnUnaAperturaYSalirNoPregunta) {
    // A row of the other section and another kind. Saving projects in section 1 must leave it
    // alone, so the final count is this row plus two new ones.
    pruebas::InsertaFila(
        db(), "TMPFKZEGASINV",
        {{"doc_id_d", kRuc}, {"correl_proyecto", 6}, {"ind_beneficio", 2}, {"tip_proyecto", 1}});
    frmDetalleDirecto v;
    Prepara(v, 1, "1", "7");
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), u("Sin beneficio - Inciso a3) Art. 37° de la LIR"));
    EXPECT_EQ(v.HelpContextID, 3003);
    EXPECT_FALSE(v.fraRealizo->isVisible());
    EXPECT_FALSE(v.fraIndirecto->isVisible());
    EXPECT_FALSE(v.fraben->isVisible());
    EXPECT_FALSE(v.mkeFecCalificacion->isVisible());
    EXPECT_TRUE(v.fraDirecto->isEnabled());
    EXPECT_EQ(v.TipProyecto, "0");

    // Each part is held against the total by itself, not their sum: 12000 and 500 both pass
    // against a total of 12000, although together they make 12500.
    Proyecto(v, "nuevo proceso-a", "12000", "12000", "500");
    arnes::Clic(v.BotonAceptar());
    // Stops the case if the accept was refused and prints the refusal, since the checks on the
    // cleared form and the saved row would mean nothing.
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(arnes::ConFoco(&v), v.txtDesProyecto);
    EXPECT_EQ(v.CorrelProyecto, "8") << "the next project takes the next correlative";
    EXPECT_EQ(v.txtDesProyecto->Text(), "");
    EXPECT_EQ(v.optVinculo->Seleccionado(), -1);
    // In the section without benefit the centre's fields and both dates are saved as NULL, while
    // the two benefit columns get "0". The description is stored in capitals.
    Compara(Fila(7, 1, 0), {{"ind_vinculo", "1"},
                            {"ind_parte", QVariant()},
                            {"num_ruc", QVariant()},
                            {"des_razon", QVariant()},
                            {"num_concytec", QVariant()},
                            {"des_centro", QVariant()},
                            {"des_proyecto", "NUEVO PROCESO-A"},
                            {"fec_calificacion", QVariant()},
                            {"fec_autorizacion", QVariant()},
                            {"mto_total", "12000"},
                            {"mto_deducible", "12000"},
                            {"mto_no_deducible", "500"},
                            {"mto_por_beneficio", "0"},
                            {"mto_beneficio", "0"},
                            {"cnumero", "000000"}});

    Proyecto(v, "segundo", "100", "10", "20");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // Correlative 8 was given by the dialog itself after the first save; the test never sets it.
    EXPECT_EQ(Fila(8, 1, 0).texto("des_proyecto"), "SEGUNDO");
    EXPECT_EQ(Fila(7, 1, 0).texto("des_proyecto"), "NUEVO PROCESO-A") << "the first stays";
    EXPECT_EQ(Filas(), 3);

    // Text is left half typed on purpose, so that the exit is tried with unsaved input and must
    // close without a box or a row.
    arnes::Escribe(v.txtDesProyecto, "a medias");
    arnes::Clic(v.BotonSalir());
    EXPECT_TRUE(esc.textos().isEmpty()) << "the exit never asks";
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Filas(), 3);
}

// The layout by section, action and kind of execution.
TEST_F(Directo, LasDisposicionesSegunSeccionYTipo) {
    // One layout case: what to open and click, then what must be seen. The flags are expectations,
    // not inputs.
    struct Caso {
        const char* nombre;
        QString beneficio;
        short accion;
        int tipo;  // kind chosen by the user, 0 none
        // In order: the kind question is visible, the centre's group is visible, that group is
        // usable, the project's group is enabled, and the dates and benefit are visible.
        bool realizoVisible, centroVisible, centroHabilitado, proyectoHabilitado, fechas;
    };
    // With benefit and no kind chosen, an add shows the centre's group but disables it and the
    // project. Opening to modify without a kind (action 2) leaves both enabled, which is what sets
    // the last row apart from the second.
    const Caso casos[] = {
        {"sin beneficio", "1", 1, 0, false, false, false, true, false},
        {"con beneficio sin tipo", "2", 1, 0, true, true, false, false, true},
        {"con beneficio directo", "2", 1, 1, true, false, false, true, true},
        {"con beneficio por centro", "2", 1, 2, true, true, true, true, true},
        {"modificando sin tipo", "2", 2, 0, true, true, true, true, true},
    };
    // Filled inside the loop by the two cases that choose a kind and compared after it, so both of
    // those cases must stay in the table.
    int altoDirecto = 0, altoCentro = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new dialog for each case, so a kind chosen in one cannot shape the layout of the next.
        frmDetalleDirecto v;
        Prepara(v, c.accion, c.beneficio, "1");
        arnes::Muestra(&v);
        // Option 1 is direct execution and 2 is through a centre, the same numbers that
        // TipProyecto takes. A tipo of 0 clicks nothing.
        if (c.tipo) arnes::Clic((*v.optRealizo)[c.tipo]);
        arnes::Procesa();
        EXPECT_EQ(v.fraRealizo->isVisible(), c.realizoVisible);
        EXPECT_EQ(v.fraIndirecto->isVisible(), c.centroVisible);
        // Enabled counts only together with visible, because a hidden group can still report
        // itself as enabled.
        EXPECT_EQ(v.fraIndirecto->isEnabled() && v.fraIndirecto->isVisible(), c.centroHabilitado);
        EXPECT_EQ(v.fraDirecto->isEnabled(), c.proyectoHabilitado);
        EXPECT_EQ(v.mkeFecCalificacion->isVisible(), c.fechas);
        EXPECT_EQ(v.fraben->isVisible(), c.fechas);
        if (c.beneficio == "2") {
            EXPECT_EQ(v.windowTitle(),
                      u("Realizó el proyecto a traves de un centro de investigación"));
        }
        if (c.tipo) {
            EXPECT_EQ(v.TipProyecto, QString::number(c.tipo));
        }
        if (c.tipo == 1) altoDirecto = v.height();
        if (c.tipo == 2) altoCentro = v.height();
    }
    EXPECT_GT(altoCentro, altoDirecto) << "the window takes the centre's height";

    // Switching kinds keeps what was typed; the entity question relabels.
    frmDetalleDirecto v;
    Prepara(v, 1, "2", "1");
    arnes::Muestra(&v);
    arnes::Clic((*v.optRealizo)[2]);
    arnes::Escribe(N(v, 0), "centro uno");
    // Going to direct hides the centre's group and coming back shows it again; the name typed
    // before must still be there, already in capitals.
    arnes::Clic((*v.optRealizo)[1]);
    arnes::Clic((*v.optRealizo)[2]);
    EXPECT_EQ(N(v, 0)->Text(), "CENTRO UNO");
    // The centre's own name stays disabled until the attachment question is answered with option
    // 1.
    EXPECT_FALSE(N(v, 2)->isEnabled());
    arnes::Clic((*v.optParte)[1]);
    EXPECT_EQ(v.lblRuc->Caption(),
              u("RUC o Número de Identificación de la Entidad a la cual se encuentra adscrita"));
    EXPECT_EQ(v.lblRazon->Caption(),
              u("Nombre o Razón Social de la Entidad a la cual se encuentra adscrita"));
    EXPECT_TRUE(N(v, 2)->isEnabled());
    EXPECT_EQ(N(v, 2)->BackColor(), controles::vbWhite);
    arnes::Escribe(N(v, 2), "lab");
    // Answering No after typing "lab" both empties and disables the field, so a name from the
    // earlier answer cannot end up in the row. The captions go back to the short form too.
    arnes::Clic((*v.optParte)[0]);
    EXPECT_EQ(v.lblRuc->Caption(), "RUC");
    EXPECT_EQ(N(v, 2)->Text(), "");
    EXPECT_FALSE(N(v, 2)->isEnabled());
    EXPECT_EQ((*v.optParte)[0]->Caption(), "No ");
    // With No answered the number is a RUC and the letter is dropped: "20a6" gives "206". The next
    // test answers Yes and there letters are accepted.
    arnes::Escribe(v.txtNumDoc, "20a6");
    EXPECT_EQ(v.txtNumDoc->Text(), "206") << "digits only for a centre's RUC";
}

// Covers a full save of the section with benefit. The kind and the attachment answer are clicked
// before typing, because they decide which fields are enabled and what the number field accepts.
TEST_F(Directo, ConBeneficioPorUnCentroGuardaElCentroYElBeneficio) {
    frmDetalleDirecto v;
    Prepara(v, 1, "2", "3");
    arnes::Muestra(&v);
    arnes::Clic((*v.optRealizo)[2]);
    arnes::Clic((*v.optParte)[1]);
    // For an attached centre the number may be another kind of identification: letters stay, in
    // capitals, and the hyphen is dropped, so "ent-9" is saved as "ENT9" with no check digit asked
    // for.
    arnes::Escribe(v.txtNumDoc, "ent-9");
    // Outer spaces are trimmed and the text put in capitals before saving: " universidad x "
    // becomes "UNIVERSIDAD X".
    arnes::Escribe(N(v, 0), " universidad x ");
    arnes::Escribe(N(v, 1), "cty-77");
    arnes::Escribe(N(v, 2), "lab norte");
    Proyecto(v, "sensor", "9000", "8000", "1000");
    // Typed as digits alone, the separators coming from the mask, and saved in ISO order: 01022018
    // becomes 2018-02-01.
    arnes::Escribe(v.mkeFecCalificacion, "01022018");
    arnes::Escribe(v.mkeFecAutorizacion, "01032018");
    // 6000 lies far under the ceiling of 5,540,250, so the limit rule stays out of this case.
    Beneficio(v, 75, "6000");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    Compara(Fila(3, 2, 2), {{"ind_parte", "1"},
                            {"num_ruc", "ENT9"},
                            {"des_razon", "UNIVERSIDAD X"},
                            {"num_concytec", "CTY-77"},
                            {"des_centro", "LAB NORTE"},
                            {"fec_calificacion", "2018-02-01"},
                            {"fec_autorizacion", "2018-03-01"},
                            {"mto_por_beneficio", "75"},
                            {"mto_beneficio", "6000"}});
    // The kind stays chosen for the next project, the group enabled.
    EXPECT_EQ(v.optRealizo->Seleccionado(), 2);
    EXPECT_TRUE(v.fraIndirecto->isEnabled());
    // Percentage and attachment are emptied for the next project, which must answer them again,
    // unlike the kind.
    EXPECT_EQ(v.cboBeneficio->ListIndex(), -1);
    EXPECT_EQ(v.optParte->Seleccionado(), -1);
}

TEST_F(Directo, ModificarMuestraSeparadoresYCambiarElTipoNoDuplica) {
    // Amounts are stored without separators and the authorization date is left out, so the load
    // has to add the commas and show an empty date.
    pruebas::InsertaFila(db(), "TMPFKZEGASINV",
                         {{"doc_id_d", kRuc},
                          {"correl_proyecto", 4},
                          {"ind_beneficio", 2},
                          {"tip_proyecto", 2},
                          {"ind_vinculo", 2},
                          {"ind_parte", 0},
                          {"num_ruc", kCentro},
                          {"des_razon", "CENTRO"},
                          {"num_concytec", "C1"},
                          {"des_centro", ""},
                          {"des_proyecto", "ROBOT"},
                          {"fec_calificacion", "2018-05-02"},
                          {"mto_total", "1234567"},
                          {"mto_deducible", "1000"},
                          {"mto_no_deducible", "2000"},
                          {"mto_por_beneficio", "50"},
                          {"mto_beneficio", "300"},
                          {"cnumero", "000000"}});
    {
        // The block ends the dialog's life before the table is read again.
        frmDetalleDirecto v;
        // Correlative, section and kind must match the row inserted above; the link value is
        // passed as well, as the list does when it opens a row.
        Prepara(v, 2, "2", "4", "2", "2");
        arnes::Muestra(&v);
        EXPECT_EQ(v.optRealizo->Seleccionado(), 2);
        EXPECT_EQ(v.optParte->Seleccionado(), 0);
        EXPECT_EQ(v.txtNumDoc->Text(), kCentro);
        EXPECT_EQ(v.optVinculo->Seleccionado(), 2);
        // The stored 2018-05-02 is shown as day, month, year.
        EXPECT_EQ(v.mkeFecCalificacion->Text(), "02/05/2018");
        EXPECT_TRUE(v.mkeFecAutorizacion->Vacio());
        EXPECT_EQ(M(v, 0)->Text(), "1,234,567");
        EXPECT_EQ(v.cboBeneficio->Text(), "50");
        EXPECT_TRUE(v.txtNumDoc->isEnabled()) << "no field is locked";
        arnes::Enfoca(M(v, 0));
        EXPECT_EQ(M(v, 0)->Text(), "1234567") << "edited without separators";
        // Carried out directly now: the row moves to its new key.
        arnes::Clic((*v.optRealizo)[1]);
        // Accepting a change closes the window, while accepting an add keeps it open for the next
        // project.
        arnes::Clic(v.BotonAceptar());
        ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        EXPECT_FALSE(v.isVisible());
    }
    // One row means the one under kind 2 is gone; had the save only inserted kind 1, there would
    // be two.
    EXPECT_EQ(Filas(), 1);
    // The centre's RUC survives the move to direct execution, and the total is saved without the
    // commas it was shown with.
    Compara(Fila(4, 2, 1), {{"mto_total", "1234567"},
                            {"mto_deducible", "1000"},
                            {"num_ruc", kCentro},
                            {"fec_autorizacion", QVariant()},
                            {"mto_por_beneficio", "50"}});
}

// The ceiling is 1335 tax units: 1335 x 4150 = 5,540,250.
TEST_F(Directo, ElLimiteDeMilTrescientosTreintaYCincoUIT) {
    EXPECT_EQ(frmDetalleDirecto::LimiteBeneficio("4150"), 5540250);
    // 1335 x 4150.5 = 5,540,917.5, rounded to the whole amount 5,540,918.
    EXPECT_EQ(frmDetalleDirecto::LimiteBeneficio("4150.5"), 5540918);
    EXPECT_EQ(frmDetalleDirecto::LimiteBeneficio(""), 0) << "no tax unit for the year";
    const QString mensaje =
        u("Sr. Contribuyente el monto del Beneficio Ley 30309 (Deducción "
          "Adicional) no puede ser mayor a 1,335 UIT");
    // Both sides of the edge: the exact ceiling passes and one more is refused.
    for (const auto& [importe, pasa] :
         std::vector<std::pair<QString, bool>>{{"5540250", true}, {"5540251", false}}) {
        SCOPED_TRACE(importe.toStdString());
        frmDetalleDirecto v;
        Prepara(v, 1, "2", "1");
        arnes::Muestra(&v);
        arnes::Clic((*v.optRealizo)[1]);
        // The benefit is compared with the ceiling and not with the project's total, so 5,540,250
        // passes although the total here is 10.
        Proyecto(v, "limite", "10", "5", "5");
        Beneficio(v, 50, importe);
        // Drops what showing and typing may have raised, so the texts compared are those of
        // ValidaDatos alone.
        esc.limpia();
        EXPECT_EQ(v.ValidaDatos(), pasa);
        EXPECT_EQ(esc.textos(), pasa ? QStringList{} : QStringList{mensaje});
        if (!pasa) {
            EXPECT_EQ(arnes::ConFoco(&v), M(v, 3));
        }
    }
    // Without a tax unit for the year any positive benefit is refused.
    // (Moved aside and back: the suite is installed once for every case.)
    db().ejecuta("UPDATE PARAM SET Numero = 'X404' WHERE Numero = '404'");
    frmDetalleDirecto v;
    Prepara(v, 1, "2", "1");
    arnes::Muestra(&v);
    arnes::Clic((*v.optRealizo)[1]);
    Proyecto(v, "limite", "10", "5", "5");
    // The smallest whole benefit is enough: the ceiling is 0 without a tax unit and 1 is greater
    // than 0.
    Beneficio(v, 50, "1");
    esc.limpia();
    // The answer is kept in a variable so that the parameter is put back before anything is
    // checked.
    const bool pasa = v.ValidaDatos();
    db().ejecuta("UPDATE PARAM SET Numero = '404' WHERE Numero = 'X404'");
    EXPECT_FALSE(pasa);
    EXPECT_EQ(esc.textos(), QStringList{mensaje});
}

// One broken rule: how to spoil a valid form, the text expected, and the object name of the
// control that must take the focus.
struct Caso {
    const char* nombre;
    std::function<void(frmDetalleDirecto&)> rompe;
    QString mensaje, foco;  // foco "" the focus stays
};

// Fills the form so that it passes validation; the cases start from here and spoil one thing. It
// sets values directly instead of typing, so separators and leading zeros arrive as written.
void Valido(frmDetalleDirecto& v) {
    (*v.optRealizo)[2]->setValue(true);
    (*v.optParte)[0]->setValue(true);
    // Option 0 above makes this a RUC, so its check digit matters.
    v.txtNumDoc->setText(kCentro);
    (*v.txtDesNomRazon)[0]->setText("CENTRO");
    (*v.txtDesNomRazon)[1]->setText("C1");
    (*v.optVinculo)[1]->setValue(true);
    v.txtDesProyecto->setText("PROYECTO");
    // The authorization comes one month after the qualification; a case that moves it to
    // 31/01/2018 puts it one day before and breaks the order of the dates.
    v.mkeFecCalificacion->setText("01/02/2018");
    v.mkeFecAutorizacion->setText("01/03/2018");
    (*v.txtMonto)[0]->setText("1,000");
    (*v.txtMonto)[1]->setText("1000");
    (*v.txtMonto)[2]->setText("1000");
    v.cboBeneficio->setListIndex(0);
    (*v.txtMonto)[3]->setText("10");
}

TEST_F(Directo, LasReglasEnSuOrden) {
    // Some cases break a later rule too, and the text proves which check runs first: a total of
    // "0" is also below the deductible 1000, yet the message is the one about zero. Keep the texts
    // letter for letter, double spaces included.
    const Caso casos[] = {
        {"sin adscripcion", [](auto& v) { v.optParte->Ninguno(); },
         u("Indique si este Centro de I+D+I se encuentra adscrito o forma parte de  Institución, "
           "Organismo Público u otra Persona Jurídica"),
         ""},
        {"ruc invalido", [](auto& v) { v.txtNumDoc->setText("20600000006"); },
         u("El número de RUC no es válido"), ""},
        {"sin razon", [](auto& v) { (*v.txtDesNomRazon)[0]->setText(" "); },
         u("Registre la razón social."), "txtDesNomRazon(0)"},
        {"sin concytec", [](auto& v) { (*v.txtDesNomRazon)[1]->setText(""); },
         u("Ingrese el número de registro otorgado por el CONCYTEC"), "txtDesNomRazon(1)"},
        {"adscrito sin centro", [](auto& v) { (*v.optParte)[1]->setValue(true); },
         u("Registre el nombre del centro (I+D+I)"), ""},
        {"sin vinculo", [](auto& v) { v.optVinculo->Ninguno(); },
         u("Indique si el proyecto esta vinculado o no al giro del negocio"), ""},
        {"sin descripcion", [](auto& v) { v.txtDesProyecto->setText(""); },
         u("Registre la descripción del proyecto."), "txtDesProyecto"},
        {"descripcion de guiones", [](auto& v) { v.txtDesProyecto->setText("--"); },
         u("La descripción del proyecto no es válida."), "txtDesProyecto"},
        {"calificacion imposible", [](auto& v) { v.mkeFecCalificacion->setText("30/02/2018"); },
         u("La  Fecha de calificación no es Válida."), "mkeFecCalificacion"},
        {"calificacion de otro año", [](auto& v) { v.mkeFecCalificacion->setText("01/02/2017"); },
         u("La Fecha de calificación no es Válida."), "mkeFecCalificacion"},
        {"calificacion a medias", [](auto& v) { v.mkeFecCalificacion->setText("01/02"); },
         u("Registre correctamente la fecha de calificación ."), "mkeFecCalificacion"},
        {"autorizacion imposible", [](auto& v) { v.mkeFecAutorizacion->setText("31/11/2018"); },
         u("La  Fecha de autorización no es Válida."), "mkeFecAutorizacion"},
        {"autorizacion antes", [](auto& v) { v.mkeFecAutorizacion->setText("31/01/2018"); },
         u("La Fecha de Autorización no puede ser menor a la fecha de calificación."),
         "mkeFecAutorizacion"},
        {"sin total", [](auto& v) { (*v.txtMonto)[0]->setText(""); },
         u("Registre el importe total."), "txtMonto(0)"},
        {"total cero", [](auto& v) { (*v.txtMonto)[0]->setText("0"); },
         u("El importe total debe ser mayor a 0."), "txtMonto(0)"},
        {"deducible cero", [](auto& v) { (*v.txtMonto)[1]->setText("00"); },
         u("El monto deducible debe ser mayor a 0."), "txtMonto(1)"},
        {"sin no deducible", [](auto& v) { (*v.txtMonto)[2]->setText(""); },
         u("Registre el monto no deducible."), "txtMonto(2)"},
        {"deducible mayor", [](auto& v) { (*v.txtMonto)[1]->setText("1,001"); },
         u("El importe total no puede ser menor al monto deducible"), "txtMonto(0)"},
        {"no deducible mayor", [](auto& v) { (*v.txtMonto)[2]->setText("1001"); },
         u("El importe total no puede ser menor al monto no deducible"), "txtMonto(0)"},
        {"sin porcentaje", [](auto& v) { v.cboBeneficio->setListIndex(-1); },
         u("Debe seleccionar el Porcentaje Beneficio Ley 30309 (Deducción Adicional)"),
         "cboBeneficio"},
        {"sin beneficio", [](auto& v) { (*v.txtMonto)[3]->setText(""); },
         u("Ingrese el importe del Beneficio Ley 30309 (Deducción Adicional)"), "txtMonto(3)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmDetalleDirecto v;
        Prepara(v, 1, "2", "1");
        arnes::Muestra(&v);
        Valido(v);
        c.rompe(v);
        // Parks the focus on the exit button, so a rule that moves it can be told from one that
        // leaves it where it was.
        v.BotonSalir()->setFocus();
        esc.limpia();
        EXPECT_FALSE(v.ValidaDatos());
        // One box and no more: validation stops at the first broken rule. The ASSERT also protects
        // first() and cajas()[0] below from an empty list.
        ASSERT_EQ(esc.textos().size(), 1);
        EXPECT_EQ(esc.textos().first(), c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle()) << "the current caption";
        QWidget* foco = arnes::ConFoco(&v);
        // An empty foco in the table means the focus must still be on the exit button. ConFoco may
        // give no widget, hence the guard before its name is read.
        EXPECT_EQ(foco ? foco->objectName() : QString(),
                  c.foco.isEmpty() ? v.BotonSalir()->objectName() : c.foco);
    }
    // The valid row, empty dates, a future date.
    frmDetalleDirecto v;
    Prepara(v, 1, "2", "1");
    arnes::Muestra(&v);
    Valido(v);
    // Proves the starting point of the cases above; if it did not pass, they could be refused for
    // the wrong reason.
    EXPECT_TRUE(v.ValidaDatos()) << esc.textos().join("|").toStdString();
    v.mkeFecCalificacion->setText("");
    v.mkeFecAutorizacion->setText("");
    EXPECT_TRUE(v.ValidaDatos()) << "empty dates pass";
    // The authorization is still empty, so only the qualification date can cause the refusal.
    v.mkeFecCalificacion->setText("20/03/2019");
    esc.limpia();
    EXPECT_FALSE(v.ValidaDatos());
    EXPECT_EQ(esc.textos().value(0), u("La Fecha de calificación no es Válida."))
        << "outside the year before after today";
}

// Opens the dialog by its key through the dispatcher and checks that the three parameters land, in
// order, in section, link and kind.
TEST_F(Directo, ElDespachadorDaLaSeccionElVinculoYElTipo) {
    bool visto = false;
    // The callback receives the window in place of the normal display, so its state is checked
    // there.
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        auto* v = dynamic_cast<frmDetalleDirecto*>(w);
        // EXPECT and a return, not ASSERT: a gtest ASSERT returns no value and does not compile
        // inside a lambda that returns int.
        EXPECT_NE(v, nullptr);
        if (!v) return 0;
        visto = true;
        EXPECT_EQ(v->CorrelProyecto, "9");
        EXPECT_EQ(v->IndBeneficio, "2");
        EXPECT_EQ(v->IndVinculo, "1");
        EXPECT_EQ(v->TipProyecto, "1");
        EXPECT_TRUE(v->Contexto.DesdeHistorico);
        // Opened from history, the register can be looked at but not accepted, even though the
        // mode asked for is 2, modify.
        EXPECT_FALSE(v->BotonAceptar()->isEnabled());
        return 1;
    });
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 2,
                                 .Clave = "frmDetalleDirecto",
                                 .DesdeHistorico = true,
                                 .Correlativo = "9",
                                 .Parametros = {"2", "1", "1"}});
    // Without this the test would pass even if the dispatcher opened no window, because the checks
    // live in the callback.
    EXPECT_TRUE(visto);
}

}  // namespace
