// The counterparty registers on the row editor frame: representation
// expenses, exports, non-domiciled payments and the collaboration contracts
// with their parties, offscreen, on an installed suite with the suite's own
// reference data (countries, via and zone types, locations).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <functional>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/rotulos.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/detalles/contrapartes/direccion.h"
#include "formulario/detalles/contrapartes/frmcabempresarial.h"
#include "formulario/detalles/contrapartes/frmcolabempresarial.h"
#include "formulario/detalles/contrapartes/frmdetalleexportaciones.h"
#include "formulario/detalles/contrapartes/frmdetallegastopresentacion.h"
#include "formulario/detalles/contrapartes/frmnodomic.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/filas.h"
#include "pruebas/suite_programa.h"
#include "suite/datos_demo.h"

using controles::CajaTexto;
using controles::ListaDesplegable;
using detalles::frmcabEmpresarial;
using detalles::frmColabEmpresarial;
using detalles::frmDetalleExportaciones;
using detalles::frmDetalleGastoPresentacion;
using detalles::frmNoDomic;

namespace {

const QString kRuc = "20100070970";
const QString kOtro = "20600000005";
const QString kDam = "118201840000012345";  // 18 characters
using texto::u;

class Contrapartes : public detalles::prueba::RegistroPrueba {
protected:
    // The reference data is written once per suite, after the base has set up the database it goes
    // into. This function hides the base's static of the same name, so the base has to be called
    // explicitly.
    static void SetUpTestSuite() {
        RegistroPrueba::SetUpTestSuite();
        suite::EscribeDatosSuite(db());
    }
    QStringList aVaciar() const override {
        return {"TMPFKYUGASREP", "TMPFKZAEXPORTA", "TMPFKZANODOMIC", "TMPFKZACOLCAB",
                "TMPFKZACOLDET"};
    }
    // A declaration form built by a test is a local of that test and is gone by now, so the global
    // pointer is cleared before the next test can use it.
    void TearDown() override {
        estado::FrmDeclaracion = nullptr;
        RegistroPrueba::TearDown();
    }

    // The rows of a table as maps, in the key's order.
    QList<QVariantMap> Filas(const QString& tabla, const QString& orden = "rowid") {
        QList<QVariantMap> filas;
        const datos::Recordset rs = db().abre("SELECT * FROM " + tabla + " ORDER BY " + orden);
        for (const auto& r : rs) {
            QVariantMap m;
            const datos::Fila f = r.fila();
            for (const auto& [columna, valor] : f) m[columna.toLower()] = valor;
            filas << m;
        }
        return filas;
    }
    // Each expected column of a stored row.
    static void Compara(const QVariantMap& fila, const QVariantMap& esperado) {
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            EXPECT_EQ(fila.value(it.key()).toString(), it.value().toString())
                << it.key().toStdString();
    }

    arnes::Escenario esc;
};

// What a failing check gives: its text, the caption as title, critical, and
// the focus on its control (the one given before when none).
struct Caso {
    const char* nombre;
    std::function<void(QWidget&)> prepara;
    QString mensaje;
    QString foco;
};

// Runs a table of broken records against one dialog class. Each case gets a new dialog, filled by
// `valido` and then broken by `prepara`, so no case depends on another. `accionAlta` is the action
// that means adding: 1 for most of the dialogs, 0 for the non-domiciled payments.
template <class V>
void EvaluaReglas(const std::vector<Caso>& casos, arnes::Escenario& esc,
                  const std::function<void(V&)>& valido, QWidget* (*previo)(V&),
                  short accionAlta = 1) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        V v;
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = accionAlta;
        // Never shown: the checks alone give the messages and the focus.
        ASSERT_TRUE(v.Carga());
        valido(v);
        c.prepara(v);
        // The focus is set last, after the fields are filled, so a rule that moves it can be told
        // from one that leaves it alone. An empty `foco` in the case expects it to remain on this
        // control.
        previo(v)->setFocus();
        esc.limpia();
        // Only the check is called, so nothing is saved. Exactly one message must come, which is
        // what proves the order of the rules: a later rule may not speak after an earlier one has
        // failed.
        EXPECT_FALSE(v.ValidaDatos());
        ASSERT_EQ(esc.textos().size(), 1) << esc.textos().join("|").toStdString();
        EXPECT_EQ(esc.textos().first(), c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        // The dialog is not shown, so no control has the real keyboard focus. `focusWidget()`
        // still gives the child that last asked for it, which is enough for this comparison.
        QWidget* foco = v.focusWidget();
        EXPECT_EQ(foco ? foco->objectName() : QString(),
                  c.foco.isEmpty() ? previo(v)->objectName() : c.foco);
    }
}

// ------------------------------------------------------------ representation expenses

void GastoValido(frmDetalleGastoPresentacion& v) {
    v.txtNumDoc->setText(kOtro);
    v.txtDesNomRazon->setText("EMPRESA SAC");
    v.txtgasto->setText("1500");
}
QWidget* GastoPrevio(frmDetalleGastoPresentacion& v) { return v.BotonSalir(); }

// Follows one user through adding, a refused duplicate and leaving, counting the refreshes of the
// section behind. The section is a bare data control here, so no declaration form has to be
// loaded.
TEST_F(Contrapartes, GastoElUsuarioAgregaYLaSeccionSeRefresca) {
    // The declaration form's section, read again through the refresh its
    // launcher hands the dialog.
    QWidget declaracion;
    auto* seccion = new controles::ControlDatos(&declaracion, "dtaGastoPresentacion");
    seccion->setBase(&db());
    seccion->setRecordSource("SELECT * FROM TMPFKYUGASREP");
    seccion->Refresh();
    int refrescos = 0;

    frmDetalleGastoPresentacion v;
    // The trailing spaces must not reach the table: the saved row is compared with the plain
    // `kRuc`.
    v.Contexto.RucDeclarante = kRuc + "  ";
    v.Contexto.Accion = 1;
    // Called by the dialog after a successful save, while it is still open. The counter separates
    // that refresh from the cases where none may come: a refused duplicate and leaving without
    // saving.
    v.RefrescaSeccion = [&] {
        ++refrescos;
        seccion->Refresh();
    };
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Detalle de Gastos de Representacion");
    EXPECT_EQ(v.HelpContextID, 3000);
    EXPECT_EQ(v.BotonAceptar()->Caption(), "&Aceptar");
    EXPECT_EQ(arnes::ConFoco(&v), v.BotonAceptar()) << "the accept button is first in tab order";

    arnes::Escribe(v.txtNumDoc, kOtro);
    arnes::Escribe(v.txtDesNomRazon, "  empresa ñandú sac ");
    // The leading zero is dropped by the save, which stores 150. The name is typed in lower case
    // with spaces around it and ends up as EMPRESA ÑANDÚ SAC.
    arnes::Escribe(v.txtgasto, "0150");
    arnes::Enfoca(v.txtNumDoc);
    EXPECT_EQ(v.txtDesNomRazon->Text(), u("EMPRESA ÑANDÚ SAC")) << "trimmed on leaving";
    EXPECT_TRUE(v.Modificado);
    // Escape is Salir: its question, and Cancel keeps the dialog as it was
    esc.responde(mensajes::vbCancel);
    arnes::Tecla(v.txtNumDoc, Qt::Key_Escape);
    EXPECT_EQ(esc.textos(),
              QStringList{"¿El formulario ha sido modificado, desea guardar los cambios?"});
    EXPECT_TRUE(v.isVisible());
    esc.limpia();
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    const auto filas = Filas("TMPFKYUGASREP");
    ASSERT_EQ(filas.size(), 1);
    Compara(filas[0], {{"tip_doc_d", 6},
                       {"doc_id_d", kRuc},
                       {"periodo", "2018"},
                       {"formulario", "0KZO"},
                       {"semana", 0},
                       {"tipo_doc", 6},
                       {"nro_doc", kOtro},
                       {"des_razon", u("EMPRESA ÑANDÚ SAC")},
                       {"mto_anual", "150"},
                       {"cnumero", "000000"}});
    EXPECT_EQ(seccion->RecordCount(), 1) << "the section already lists the new row";
    // Cleared and open; the focus stays on the accept button.
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.Modificado);
    EXPECT_EQ(v.txtNumDoc->Text(), "");
    EXPECT_EQ(v.txtgasto->Text(), "");
    EXPECT_EQ(arnes::ConFoco(&v), v.BotonAceptar());

    // The same RUC again: refused, nothing written, the fields kept.
    arnes::Escribe(v.txtNumDoc, kOtro);
    arnes::Escribe(v.txtDesNomRazon, "OTRA");
    arnes::Escribe(v.txtgasto, "9");
    arnes::Clic(v.BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    EXPECT_EQ(Filas("TMPFKYUGASREP")[0].value("mto_anual").toString(), "150");
    EXPECT_EQ(v.txtDesNomRazon->Text(), "OTRA");
    EXPECT_EQ(refrescos, 1) << "a refused add asks for no refresh";

    // The exit question: Cancel stays, No closes unsaved.
    esc.limpia();
    esc.responde(mensajes::vbCancel);
    arnes::Clic(v.BotonSalir());
    EXPECT_EQ(esc.textos(),
              QStringList{u("¿El formulario ha sido modificado, desea guardar los cambios?")});
    EXPECT_TRUE(v.isVisible());
    // No closes without saving, so the row count stays at 1 even though the fields hold a complete
    // record.
    esc.responde(mensajes::vbNo);
    arnes::Clic(v.BotonSalir());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Filas("TMPFKYUGASREP").size(), 1);
    EXPECT_EQ(refrescos, 1) << "leaving is the launcher's to refresh";
}

// The mark is set by the key press itself and not by a change of text: a letter the number box
// rejects leaves the box empty and still counts. LimpiaDatos takes the mark away, which lets the
// Enter in the amount be checked separately.
TEST_F(Contrapartes, GastoUnaTeclaQueElFiltroRechazaTambienMarca) {
    frmDetalleGastoPresentacion v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 1;
    arnes::Muestra(&v);
    arnes::Escribe(v.txtNumDoc, "a");
    EXPECT_EQ(v.txtNumDoc->Text(), "");
    EXPECT_TRUE(v.Modificado);
    v.LimpiaDatos();
    arnes::Tecla(v.txtgasto, Qt::Key_Return);
    EXPECT_TRUE(v.Modificado) << "Enter marks too";
}

// Opens the dialog through the dispatcher with the stored key, so the order of the parameters is
// tested as well as the load.
TEST_F(Contrapartes, GastoModificarBloqueaElRucYCierra) {
    pruebas::InsertaFila(db(), "TMPFKYUGASREP",
                         {{"doc_id_d", kRuc},
                          {"tipo_doc", 6},
                          {"nro_doc", kOtro},
                          {"des_razon", "ANTES"},
                          {"mto_anual", "10"},
                          {"cnumero", "000000"}});
    int refrescos = 0;
    // Stands in for the modal run. The dialog arrives already loaded, so its fields can be checked
    // before anything is shown. The lambda captures locals by reference, which is fine as the
    // launch below happens within their lifetime.
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        auto* d = dynamic_cast<frmDetalleGastoPresentacion*>(w);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_EQ(d->NroDoc, kOtro);
        EXPECT_EQ(d->TipoDoc, "6");
        EXPECT_EQ(d->txtDesNomRazon->Text(), "ANTES");
        EXPECT_EQ(d->txtgasto->Text(), "10");
        EXPECT_FALSE(d->txtNumDoc->isEnabled());
        EXPECT_EQ(d->txtNumDoc->BackColor(), controles::vbButtonFace);
        d->txtDesNomRazon->setText("DESPUES");
        d->txtgasto->setText("02500");
        // Saves and asks for the refresh: the counter reads 1 while the dispatcher call has not
        // yet returned, so the section is current before the launcher gets control back.
        d->Acepta();
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        EXPECT_EQ(refrescos, 1) << "the section is read again before the dialog closes";
        return 1;
    });
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 2,
                                 .Clave = "frmDetalleGastoPresentacion",
                                 .Parametros = {kOtro, 6, "", ""},
                                 .Refresca = [&] { ++refrescos; }});
    const auto filas = Filas("TMPFKYUGASREP");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].value("des_razon").toString(), "DESPUES");
    EXPECT_EQ(filas[0].value("mto_anual").toString(), "2500");
}

TEST_F(Contrapartes, GastoLasReglasEnSuOrden) {
    using V = frmDetalleGastoPresentacion;
    // One field is broken per case, in the order the rules run. Ten digits and a wrong check digit
    // (20600000004 for 20600000005) give the same message here. The amount "000" is not empty but
    // is worth zero, so it gets the second of the two amount messages.
    const std::vector<Caso> casos = {
        {"ruc vacio", [](QWidget& w) { static_cast<V&>(w).txtNumDoc->setText(" "); },
         u("Registre el número de RUC."), "txtNumDoc"},
        {"ruc corto", [](QWidget& w) { static_cast<V&>(w).txtNumDoc->setText("2060000000"); },
         u("El número de RUC es incorrecto."), "txtNumDoc"},
        {"digito", [](QWidget& w) { static_cast<V&>(w).txtNumDoc->setText("20600000004"); },
         u("El número de RUC es incorrecto."), "txtNumDoc"},
        {"declarante", [](QWidget& w) { static_cast<V&>(w).txtNumDoc->setText(kRuc); },
         u("El número de RUC no debe ser igual al RUC del declarante."), "txtNumDoc"},
        {"sin nombre", [](QWidget& w) { static_cast<V&>(w).txtDesNomRazon->setText("  "); },
         u("Falta ingresar la Razón Social."), "txtDesNomRazon"},
        {"sin monto", [](QWidget& w) { static_cast<V&>(w).txtgasto->setText(""); },
         u("Registre el monto ."), "txtgasto"},
        {"monto 000", [](QWidget& w) { static_cast<V&>(w).txtgasto->setText("000"); },
         u("Monto debe ser mayor a cero ."), "txtgasto"},
    };
    EvaluaReglas<V>(casos, esc, GastoValido, GastoPrevio);
}

// ------------------------------------------------------------ exports

void ExportaValida(frmDetalleExportaciones& v) {
    v.mkeFecInfTecnico->setText("15/06/2018");
    (*v.txtNum)[0]->setText(kDam);
    (*v.txtNum)[1]->setText("00000077");
    (*v.txtMontoMerma)[0]->setText("1,500,000");
    (*v.txtMontoMerma)[1]->setText("900");
}
QWidget* ExportaPrevio(frmDetalleExportaciones& v) { return v.BotonSalir(); }

// Walks through adding, a duplicate, a second invoice on the same DAM and leaving. The entries are
// typed because the date mask, the zero padding and the separators come from typing and from
// leaving a box.
TEST_F(Contrapartes, ExportacionElUsuarioAgregaYSaleSinPregunta) {
    frmDetalleExportaciones v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 1;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Registro de Detalle de Exportaciones");
    EXPECT_EQ(v.HelpContextID, 3004);
    EXPECT_EQ(arnes::ConFoco(&v), v.mkeFecInfTecnico);
    // Only digits are typed and the mask supplies the slashes; the row then holds 2018-06-15.
    arnes::Escribe(v.mkeFecInfTecnico, "15062018");
    arnes::Escribe((*v.txtNum)[0], kDam);
    arnes::Escribe((*v.txtMontoMerma)[0], "1500000");
    // Filling in the next box leaves the previous one, which is when it is formatted: 1500000
    // reads 1,500,000 and the invoice number 77 becomes 00000077. That is why each check comes
    // after the following entry.
    arnes::Escribe((*v.txtNum)[1], "77");
    EXPECT_EQ((*v.txtMontoMerma)[0]->Text(), "1,500,000");
    EXPECT_EQ((*v.txtMontoMerma)[0]->MaxLength(), 13);
    arnes::Escribe((*v.txtMontoMerma)[1], "900");
    EXPECT_EQ((*v.txtNum)[1]->Text(), "00000077");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    auto filas = Filas("TMPFKZAEXPORTA");
    ASSERT_EQ(filas.size(), 1);
    Compara(filas[0], {{"tip_doc_d", 6},
                       {"doc_id_d", kRuc},
                       {"periodo", "2018"},
                       {"formulario", "0KZO"},
                       {"num_dam", kDam},
                       {"num_factura", "00000077"},
                       {"fec_embarque", "2018-06-15"},
                       {"mto_dam", "1500000"},
                       {"mto_factura", "900"},
                       {"cnumero", "000000"}});
    EXPECT_EQ(v.mkeFecInfTecnico->Text(), "__/__/____");
    // Both halves of the record must be emptied after a save, or the next entry would start with
    // an old number or amount.
    for (int i : {0, 1}) {
        EXPECT_EQ((*v.txtNum)[i]->Text(), "");
        EXPECT_EQ((*v.txtMontoMerma)[i]->Text(), "");
    }
    EXPECT_EQ(arnes::ConFoco(&v), v.BotonAceptar());

    // The same pair: refused; the same DAM with another invoice: a new row.
    ExportaValida(v);
    arnes::Clic(v.BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    esc.limpia();
    (*v.txtNum)[1]->setText("00000078");
    arnes::Clic(v.BotonAceptar());
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Filas("TMPFKZAEXPORTA").size(), 2);

    // Typed and left: closes at once, nothing written.
    ExportaValida(v);
    (*v.txtNum)[1]->setText("00000079");
    // This dialog asks nothing on leaving, even with a complete unsaved record; the count of 2
    // shows that it did not save it silently either.
    arnes::Clic(v.BotonSalir());
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Filas("TMPFKZAEXPORTA").size(), 2);
}

TEST_F(Contrapartes, ExportacionModificarMuestraLoGuardadoYBloqueaLaClave) {
    pruebas::InsertaFila(db(), "TMPFKZAEXPORTA",
                         {{"doc_id_d", kRuc},
                          {"num_dam", kDam},
                          {"num_factura", "00000077"},
                          {"fec_embarque", "2018-03-01"},
                          {"mto_dam", "1500000"},
                          {"mto_factura", "800"},
                          {"cnumero", "000000"}});
    frmDetalleExportaciones v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 2;
    // The key arrives with a trailing space, and the row has to be found all the same.
    v.NumDam = kDam + " ";
    v.NumFactura = "00000077";
    arnes::Muestra(&v);
    EXPECT_EQ(v.mkeFecInfTecnico->Text(), "01/03/2018");
    // On loading, the amount is put in without separators, and it is saved back unchanged. The
    // other amount is given as 1,200 and stored as 1200, so both forms have to be accepted.
    EXPECT_EQ((*v.txtMontoMerma)[0]->Text(), "1500000") << "as stored until left";
    for (int i : {0, 1}) {
        EXPECT_FALSE((*v.txtNum)[i]->isEnabled());
        EXPECT_EQ((*v.txtNum)[i]->BackColor(), controles::vbButtonFace);
    }
    (*v.txtMontoMerma)[1]->setText("1,200");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_FALSE(v.isVisible());
    const auto filas = Filas("TMPFKZAEXPORTA");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].value("mto_factura").toString(), "1200");
    EXPECT_EQ(filas[0].value("mto_dam").toString(), "1500000");
}

// The date box checks itself on being left. A date typed only in part is let go without a word,
// since the accept will refuse it; a complete but impossible one, 31/02/2018, gives its message
// and takes the focus back.
TEST_F(Contrapartes, ExportacionFechaImposibleAlSalirDelCampo) {
    frmDetalleExportaciones v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 1;
    arnes::Muestra(&v);
    arnes::Escribe(v.mkeFecInfTecnico, "3102");
    arnes::Enfoca((*v.txtNum)[0]);
    EXPECT_TRUE(esc.textos().isEmpty()) << "half typed: nothing";
    v.mkeFecInfTecnico->setText("");
    arnes::Escribe(v.mkeFecInfTecnico, "31022018");
    arnes::Enfoca((*v.txtNum)[0]);
    // The return of the focus to the date box is read only after the pending events have run;
    // without this the next box could still have it.
    arnes::Procesa();
    EXPECT_EQ(esc.textos(), QStringList{u("La Fecha no es Válida.")});
    EXPECT_EQ(arnes::ConFoco(&v), v.mkeFecInfTecnico);
}

TEST_F(Contrapartes, ExportacionLasReglasEnSuOrden) {
    using V = frmDetalleExportaciones;
    // These three helpers return functions that outlive the call, so the text and the index are
    // captured by value. Each gives the case table a way to break one field of an otherwise valid
    // record.
    auto fecha = [](const QString& f) {
        return [f](QWidget& w) { static_cast<V&>(w).mkeFecInfTecnico->setText(f); };
    };
    auto num = [](int i, const QString& t) {
        return [i, t](QWidget& w) { (*static_cast<V&>(w).txtNum)[i]->setText(t); };
    };
    auto monto = [](int i, const QString& t) {
        return [i, t](QWidget& w) { (*static_cast<V&>(w).txtMontoMerma)[i]->setText(t); };
    };
    // Tomorrow by the machine's clock, as this fixture does not stop the clock. That day normally
    // lies outside 2018 too, so the case also shows that the future-date rule comes before the
    // rule on the year.
    const QString manana = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    const std::vector<Caso> casos = {
        {"fecha vacia", fecha(""), u("Registre correctamente la fecha ."), "mkeFecInfTecnico"},
        {"fecha a medias", fecha("15/06/2"), u("Registre correctamente la fecha ."),
         "mkeFecInfTecnico"},
        {"fecha imposible", fecha("31/02/2018"), u("La Fecha de embarque no es Válida."),
         "mkeFecInfTecnico"},
        {"fecha futura", fecha(manana),
         u("La fecha de embarque  no puede ser mayor a la fecha actual"), "mkeFecInfTecnico"},
        {"otro ejercicio", fecha("31/12/2015"), u("La fecha de embarque  no es Válida."),
         "mkeFecInfTecnico"},
        {"dam vacia", num(0, " "), u("Registre el número de DAM."), "txtNum(0)"},
        {"dam de 17", num(0, kDam.left(17)), u("El número de documento de DAM es incorrecto."),
         "txtNum(0)"},
        {"factura vacia", num(1, ""), u("Registre el número de la factura."), "txtNum(1)"},
        {"importe dam vacio", monto(0, ""), u("Registre el importe de la DAM"), "txtMontoMerma(0)"},
        {"importe dam cero", monto(0, "0"), u("El importe de la DAM debe ser mayor a 0."),
         "txtMontoMerma(0)"},
        {"importe factura vacio", monto(1, " "), u("Registre el importe de la factura"),
         "txtMontoMerma(1)"},
        {"importe factura cero", monto(1, "000"), u("El importe de la factura debe ser mayor a 0."),
         "txtMontoMerma(1)"},
    };
    EvaluaReglas<V>(casos, esc, ExportaValida, ExportaPrevio);
    // The valid row passes, its formatted amount included.
    V v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 1;
    ASSERT_TRUE(v.Carga());
    ExportaValida(v);
    esc.limpia();
    // A record with nothing broken must pass without a message; otherwise the cases above could be
    // failing for a reason other than the one they name.
    EXPECT_TRUE(v.ValidaDatos());
    EXPECT_TRUE(esc.textos().isEmpty());
}

// ------------------------------------------------------------ contract parties

int Item(ListaDesplegable* l, const QString& codigo) {
    for (int i = 0; i < l->ListCount(); ++i)
        if (texto::Trim(texto::Left(l->List(i), 2)) == codigo) return i;
    return -1;
}

// A party as the user gives it (the type's click empties the number first).
void Parte(frmColabEmpresarial& v, const QString& tipo, const QString& nro, const QString& pct,
           int opcion, const QString& nombre = "SOCIO SA") {
    v.cboTipoDoc->setListIndex(Item(v.cboTipoDoc, tipo));
    v.txtNumDoc->setText(nro);
    v.txtDesNomRazon->setText(nombre);
    v.txtPorcentaje->setText(pct);
    if (opcion >= 0) (*v.Optipopart)[opcion]->setValue(true);
}
void ParteValida(frmColabEmpresarial& v) { Parte(v, "06", kOtro, "50", 0); }
QWidget* PartePrevio(frmColabEmpresarial& v) { return v.BotonSalir(); }

// Writes a party directly, past the dialog and its rules, so a test can start from a given sum of
// percentages. The document type is stored as a number, 6 or 1, while the list shows it as 06 or
// 01.
void InsertaParte(datos::Base& db, const QString& contrato, int tipoDoc, const QString& nro,
                  const QString& tipo, const QString& pct) {
    pruebas::InsertaFila(db, "TMPFKZACOLDET",
                         {{"doc_id_d", kRuc},
                          {"cod_contrato", contrato},
                          {"tipo_doc", tipoDoc},
                          {"nro_doc", nro},
                          {"tipo", tipo},
                          {"des_razon", "PARTE " + nro},
                          {"por_participacion", pct},
                          {"cnumero", "000000"}});
}

// An add needs only the contract number. A change also needs the party's number, document type and
// role, which together pick its row within the contract.
void PreparaParte(frmColabEmpresarial& v, short accion, const QString& contrato,
                  const QString& nro = {}, const QString& tipoDoc = {}, const QString& tipo = {}) {
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = accion;
    v.CodContrato = contrato;
    v.NroDoc = nro;
    v.TipoDoc = tipoDoc;
    v.Tipo = tipo;
}

TEST_F(Contrapartes, ParteElUsuarioAgregaYQuedaListoParaOtra) {
    frmColabEmpresarial v;
    PreparaParte(v, 1, "3");
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Detalle de Contratos de  Colaboracion Empresarial");
    EXPECT_EQ(v.HelpContextID, 3002);
    // Only the types of position 89 but "02", "03" and "07", in the list's order.
    QStringList codigos;
    // The order matters as well as the content, because the list keeps the order of its source
    // instead of sorting by code.
    for (int i = 0; i < v.cboTipoDoc->ListCount(); ++i)
        codigos << texto::Left(v.cboTipoDoc->List(i), 2);
    EXPECT_EQ(codigos, (QStringList{"06", "01", "04", "00"}));

    // A number before a type: refused, the focus to the list.
    arnes::Escribe(v.txtNumDoc, "1");
    EXPECT_EQ(esc.textos(), QStringList{u("Tipo de Documento Inválido")});
    EXPECT_EQ(arnes::ConFoco(&v), v.cboTipoDoc);
    esc.limpia();

    // Choosing a type sets the limit of the number box, 8 for a DNI, and shows the type's
    // description. The mark stays off until a number is typed.
    arnes::Elige(v.cboTipoDoc, Item(v.cboTipoDoc, "01"));
    EXPECT_EQ(v.txtNumDoc->MaxLength(), 8);
    EXPECT_EQ(v.txtDescDoc->Text().trimmed(), "DOC. NACIONAL DE IDENTIDAD");
    EXPECT_FALSE(v.Modificado) << "choosing a type does not mark";
    // Nine characters typed, one of them a letter: the letter is dropped and does not use up any
    // of the eight places.
    arnes::Escribe(v.txtNumDoc, "4412345a6");
    EXPECT_EQ(v.txtNumDoc->Text(), "44123456");
    EXPECT_TRUE(v.Modificado);
    arnes::Escribe(v.txtDesNomRazon, " perez luis ");
    arnes::Escribe(v.txtPorcentaje, "33.3.3");
    EXPECT_EQ(v.txtPorcentaje->Text(), "33.33") << "a second point is dropped";
    arnes::Clic((*v.Optipopart)[1]);
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    const auto filas = Filas("TMPFKZACOLDET");
    ASSERT_EQ(filas.size(), 1);
    // The code 01 of the list is stored as the number 1, the name trimmed and in upper case, and
    // the participant option as 1.
    Compara(filas[0], {{"tip_doc_d", 6},
                       {"doc_id_d", kRuc},
                       {"periodo", "2018"},
                       {"formulario", "0KZO"},
                       {"semana", 0},
                       {"cod_contrato", "3"},
                       {"tipo_doc", 1},
                       {"nro_doc", "44123456"},
                       {"tipo", "1"},
                       {"des_razon", "PEREZ LUIS"},
                       {"por_participacion", "33.33"},
                       {"cnumero", "000000"}});
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.Modificado);
    EXPECT_EQ(v.cboTipoDoc->ListIndex(), -1);
    EXPECT_EQ(v.txtDescDoc->Text(), "");
    EXPECT_EQ(v.txtPorcentaje->Text(), "");
    EXPECT_EQ(v.Optipopart->Seleccionado(), -1);
    EXPECT_EQ(arnes::ConFoco(&v), v.cboTipoDoc);

    // The same document as operator is another party; as participant again, a duplicate.
    Parte(v, "01", "44123456", "10", 0);
    arnes::Clic(v.BotonAceptar());
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    Parte(v, "01", "44123456", "10", 1);
    arnes::Clic(v.BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    EXPECT_EQ(Filas("TMPFKZACOLDET").size(), 2);
}

// The options in their own box sit where the frame's grid put them: at the
// boxes' column, in their row, at their size, spaced as the grid spaces, and
// named in messages as before.
TEST_F(Contrapartes, ParteLasOpcionesEnSuFila) {
    frmColabEmpresarial v;
    PreparaParte(v, 1, "3");
    arnes::Muestra(&v);
    auto* g = qobject_cast<QGridLayout*>(v.Frame1->layout());
    ASSERT_NE(g, nullptr);
    const QRect celda = g->cellRect(4, 1);
    // The options' parent is the inner box and not the frame, so their positions are converted to
    // the frame's coordinates before they are compared with the cell.
    const auto en = [&v](const QWidget* w) {
        return QRect(w->mapTo(v.Frame1, QPoint()), w->size());
    };
    const QRect op = en((*v.Optipopart)[0]), pa = en((*v.Optipopart)[1]);
    EXPECT_EQ(op.left(), celda.left());
    EXPECT_EQ(op.left(), en(v.txtPorcentaje).left());
    // QRect's `right()` is the last column inside the rectangle, hence the + 1 before the spacing
    // is added.
    EXPECT_EQ(pa.left(), op.right() + 1 + g->horizontalSpacing());
    EXPECT_EQ(op.size(), (*v.Optipopart)[0]->sizeHint());
    EXPECT_EQ(pa.size(), (*v.Optipopart)[1]->sizeHint());
    // Each option is centred in the height of its row. The same integer division as in the layout
    // keeps the comparison exact for odd differences.
    for (const QRect& r : {op, pa})
        EXPECT_EQ(r.top(), celda.top() + (celda.height() - r.height()) / 2);
    // The label used in messages is made of both captions, since the group has no single control
    // to name it.
    EXPECT_EQ(controles::RotuloDe(v.Optipopart), "Como Operador / Como Participe");
}

// The percentage is checked while it is typed, with two different outcomes: a value over 100 is
// reported and left in the box, and a third decimal is reported and empties it. Neither sets the
// mark.
TEST_F(Contrapartes, ParteElPorcentajeAvisaAlEscribir) {
    frmColabEmpresarial v;
    PreparaParte(v, 1, "3");
    arnes::Muestra(&v);
    EXPECT_EQ(v.txtPorcentaje->MaxLength(), 6) << "the column's width";
    arnes::Escribe(v.txtPorcentaje, "150");
    EXPECT_EQ(esc.textos(), QStringList{u("La cantidad ingresada supera el máximo permitido")});
    EXPECT_EQ(v.txtPorcentaje->Text(), "150");
    EXPECT_FALSE(v.Modificado) << "the percentage does not mark";
    esc.limpia();
    v.txtPorcentaje->setText("");
    // Six characters, exactly what the box takes, so the last 5 does reach the check on decimals
    // instead of being cut off by the length.
    arnes::Escribe(v.txtPorcentaje, "12.345");
    EXPECT_EQ(esc.textos(), QStringList{u("El Porcentaje debe ser máximo con 2 decimales.")});
    EXPECT_EQ(v.txtPorcentaje->Text(), "") << "emptied at the third decimal";
    esc.limpia();
    // Clearing says nothing and empties it too.
    v.LimpiaDatos();
    EXPECT_TRUE(esc.textos().isEmpty());
}

// The parties of one contract may add up to 100 and not a hundredth more. Each block starts a new
// dialog on a different state of the table: a full contract, a party being changed, one document
// in two roles, and a sum that lands exactly on the limit.
TEST_F(Contrapartes, ParteElTopeDelContratoEnCentesimos) {
    InsertaParte(db(), "7", 6, kOtro, "0", "60");
    InsertaParte(db(), "7", 1, "44123456", "1", "40");
    InsertaParte(db(), "8", 1, "44123456", "1", "90");  // another contract
    const QString tope = u("La cantidad ingresada supera el máximo permitido.");
    {
        frmColabEmpresarial v;
        PreparaParte(v, 1, "7");
        arnes::Muestra(&v);
        // Contract 7 already holds 60 + 40 = 100, so even 0.01 goes over it. The three rows are
        // those seeded, the 90 of contract 8 among them, which must not be counted in.
        Parte(v, "01", "11111111", "0.01", 1);
        arnes::Clic(v.BotonAceptar());
        EXPECT_EQ(esc.textos(), QStringList{tope});
        EXPECT_EQ(Filas("TMPFKZACOLDET").size(), 3);
        esc.limpia();
    }
    {
        // Its own share is left out: 60 saved again passes, 60.01 does not.
        frmColabEmpresarial v;
        PreparaParte(v, 2, "7", kOtro, "6", "0");
        arnes::Muestra(&v);
        EXPECT_EQ(v.txtPorcentaje->Text(), "60");
        EXPECT_EQ(v.Optipopart->Seleccionado(), 0);
        EXPECT_FALSE(v.cboTipoDoc->isEnabled());
        EXPECT_FALSE(v.txtNumDoc->isEnabled());
        EXPECT_FALSE((*v.Optipopart)[1]->isEnabled());
        // The other party has 40. With its own stored 60 left out, 40 + 60.01 = 100.01 is refused
        // and 40 + 60 = 100 passes; counting the stored share again would refuse both.
        v.txtPorcentaje->setText("60.01");
        arnes::Clic(v.BotonAceptar());
        EXPECT_EQ(esc.textos(), QStringList{tope});
        esc.limpia();
        v.txtPorcentaje->setText("60");
        v.txtDesNomRazon->setText("NUEVO NOMBRE");
        arnes::Clic(v.BotonAceptar());
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        EXPECT_FALSE(v.isVisible());
    }
    {
        // The same document as operator too: only the party edited is left out.
        InsertaParte(db(), "9", 6, kOtro, "0", "50");
        InsertaParte(db(), "9", 6, kOtro, "1", "30");
        frmColabEmpresarial v;
        PreparaParte(v, 2, "9", kOtro, "6", "1");
        arnes::Muestra(&v);
        // The operator's 50 must still count although it has the same document: 50 + 50.01 is
        // refused and 50 + 50 passes. Leaving parties out by document alone would let the first
        // one through.
        v.txtPorcentaje->setText("50.01");
        arnes::Clic(v.BotonAceptar());
        EXPECT_EQ(esc.textos(), QStringList{tope});
        esc.limpia();
        v.txtPorcentaje->setText("50");
        arnes::Clic(v.BotonAceptar());
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    }
    {
        // 50 and 30: 20 reaches exactly 100; 20.01 passes it.
        db().ejecuta("DELETE FROM TMPFKZACOLDET");
        InsertaParte(db(), "7", 6, kOtro, "0", "50");
        InsertaParte(db(), "7", 1, "44123456", "1", "30");
        frmColabEmpresarial v;
        PreparaParte(v, 1, "7");
        arnes::Muestra(&v);
        // 50 + 30 + 20.01 = 100.01 is over the limit and 20 makes exactly 100. A sum in binary
        // fractions could miss such a border by a rounding error.
        Parte(v, "01", "11111111", "20.01", 1);
        arnes::Clic(v.BotonAceptar());
        EXPECT_EQ(esc.textos(), QStringList{tope});
        esc.limpia();
        v.txtPorcentaje->setText("20");
        arnes::Clic(v.BotonAceptar());
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        EXPECT_EQ(Filas("TMPFKZACOLDET").size(), 3);
    }
}

// Saving from the question on leaving checks in another order than the plain rules: the cap comes
// first. With 90 stored, 20 would make 110 and brings the cap's message although the name is empty
// as well.
TEST_F(Contrapartes, ParteLaSalidaPideElTopeAntesQueLasReglas) {
    InsertaParte(db(), "7", 6, kOtro, "0", "90");
    frmColabEmpresarial v;
    PreparaParte(v, 1, "7");
    arnes::Muestra(&v);
    arnes::Elige(v.cboTipoDoc, Item(v.cboTipoDoc, "01"));
    arnes::Escribe(v.txtNumDoc, "11111111");
    v.txtPorcentaje->setText("20");
    esc.responde(mensajes::vbYes);
    arnes::Clic(v.BotonSalir());
    EXPECT_EQ(esc.textos(),
              (QStringList{u("¿El formulario ha sido modificado, desea guardar los cambios?"),
                           u("La cantidad ingresada supera el máximo permitido.")}))
        << "the cap first, though the name is missing";
    EXPECT_TRUE(v.isVisible());
    esc.limpia();
    // 90 + 10 is exactly 100, so the cap no longer objects and the next message is the one about
    // the missing name. It is read at position 1, after the question itself.
    v.txtPorcentaje->setText("10");
    esc.responde(mensajes::vbYes);
    arnes::Clic(v.BotonSalir());
    EXPECT_EQ(esc.textos().value(1), u("Registre los nombres o razón social ."));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(Filas("TMPFKZACOLDET").size(), 1);

    // A loaded party whose percentage alone changed leaves without a question.
    frmColabEmpresarial w;
    PreparaParte(w, 2, "7", kOtro, "6", "0");
    arnes::Muestra(&w);
    // The percentage box does not set the mark, so leaving neither asks nor saves: the stored 90
    // stays and the 80 is lost.
    w.txtPorcentaje->setText("80");
    esc.limpia();
    arnes::Clic(w.BotonSalir());
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Filas("TMPFKZACOLDET")[0].value("por_participacion").toString(), "90");
}

TEST_F(Contrapartes, ParteLasReglasEnSuOrden) {
    using V = frmColabEmpresarial;
    // Adapts a function on the dialog's own class to the QWidget signature the case table wants.
    // The function is captured by value because the table outlives the call.
    auto con = [](std::function<void(V&)> f) { return [f](QWidget& w) { f(static_cast<V&>(w)); }; };
    const std::vector<Caso> casos = {
        {"sin tipo", con([](V& v) { v.cboTipoDoc->setListIndex(-1); }),
         u("Debe seleccionar el tipo de documento."), "cboTipoDoc"},
        {"sin numero", con([](V& v) { v.txtNumDoc->setText(" "); }),
         u("Registre el número de documento."), "txtNumDoc"},
        {"dni de 7", con([](V& v) { Parte(v, "01", "1234567", "50", 0); }),
         u("El número de documento es incorrecto."), "txtNumDoc"},
        {"ruc con mal digito", con([](V& v) { v.txtNumDoc->setText("20600000004"); }),
         u("El número de RUC es incorrecto."), "txtNumDoc"},
        {"sin nombre", con([](V& v) { v.txtDesNomRazon->setText(""); }),
         u("Registre los nombres o razón social ."), "txtDesNomRazon"},
        {"sin porcentaje", con([](V& v) { v.txtPorcentaje->setText(" "); }),
         u("Registre el Porcentaje de Participación ."), "txtPorcentaje"},
        {"porcentaje 0.00", con([](V& v) { v.txtPorcentaje->setText("0.00"); }),
         u("El Porcentaje de Participación debe ser mayor a 0."), "txtPorcentaje"},
        {"sin opcion", con([](V& v) { v.Optipopart->Ninguno(); }),
         u("Seleccione  el tipo de participacion ."), ""},
    };
    EvaluaReglas<V>(casos, esc, ParteValida, PartePrevio);
    // The declarant's own RUC is a party like any other.
    V v;
    PreparaParte(v, 1, "1");
    ASSERT_TRUE(v.Carga());
    Parte(v, "06", kRuc, "50", 0);
    esc.limpia();
    // With `kRuc` as the party's number the record passes, unlike in the representation expenses,
    // where the same number is refused.
    EXPECT_TRUE(v.ValidaDatos());
}

// ------------------------------------------------------------ contracts

void PreparaContrato(frmcabEmpresarial& v, short accion, const QString& numero,
                     const QString& descripcion = {}) {
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = accion;
    v.CodContrato = numero;
    v.DesContrato = descripcion;
}

// The participant dialog as the user fills it for each opening, in turn.
void PartesDelUsuario(arnes::Escenario& esc,
                      std::vector<std::function<void(frmColabEmpresarial&)>> partes) {
    auto quedan =
        std::make_shared<std::vector<std::function<void(frmColabEmpresarial&)>>>(std::move(partes));
    ventanas::EstableceMostrador([quedan, &esc](controles::Ventana* w) {
        auto* p = dynamic_cast<frmColabEmpresarial*>(w);
        EXPECT_NE(p, nullptr);
        if (!p || quedan->empty()) return 0;
        EXPECT_EQ(p->Contexto.RucDeclarante, kRuc);
        quedan->front()(*p);
        quedan->erase(quedan->begin());
        (void)esc;
        return 1;
    });
}

// Parties are saved by their own dialog before the contract's header exists, and the accept then
// writes the header. The test follows that order: refusals first, then two parties, then the
// accept, which closes the dialog because this is an add.
TEST_F(Contrapartes, ContratoNuevoConDosPartesSeAceptaYCierra) {
    for (const char* c : {"1", "2", "5"})
        pruebas::InsertaFila(db(), "TMPFKZACOLCAB",
                             {{"doc_id_d", kRuc}, {"cod_contrato", c}, {"des_contrato", "C"}});
    frmcabEmpresarial v;
    PreparaContrato(v, 1, "6");
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), u("Contratos de colaboración empresarial"));
    EXPECT_EQ(v.HelpContextID, 1066);
    EXPECT_EQ(v.txtCorrelativo->Text(), "6");
    EXPECT_FALSE(v.txtCorrelativo->isEnabled());
    EXPECT_EQ((*v.cmdAccion)[0]->Caption(), "&Nuevo Participante");
    EXPECT_EQ((*v.cmdAccion)[0]->objectName(), "cmdColabEmp(0)");

    // No description: the participant dialog does not open.
    PartesDelUsuario(esc, {});
    arnes::Clic((*v.cmdAccion)[0]);
    EXPECT_EQ(esc.textos(), QStringList{u("Debe ingresar la descripción del contrato.")});
    EXPECT_EQ(arnes::ConFoco(&v), v.txtDescripcion);
    esc.limpia();
    // Index 1 changes a participant and needs a current row; with none in the list it gives its
    // message under the title Error.
    arnes::Clic((*v.cmdAccion)[1]);
    EXPECT_EQ(esc.textos(), QStringList{u("No existen datos para modificar.")});
    EXPECT_EQ(esc.cajas()[0].titulo, "Error");
    esc.limpia();

    arnes::Escribe(v.txtDescripcion, u("Consorcio ñandú 'Norte'"));
    // The box cleans the text as it is typed: the quotes go, ú loses its accent and ñ becomes Ñ,
    // while the other letters keep their case.
    EXPECT_EQ(v.txtDescripcion->Text(), u("Consorcio Ñandu Norte"));
    // Both parties are added in a single opening, since the participant dialog stays open after a
    // save. 60 + 40 makes exactly 100, the most a contract takes.
    PartesDelUsuario(esc, {[](frmColabEmpresarial& p) {
                         EXPECT_EQ(p.CodContrato, "6");
                         EXPECT_EQ(p.Contexto.Accion, 1);
                         Parte(p, "06", kOtro, "60", 0);
                         p.Acepta();
                         Parte(p, "01", "44123456", "40", 1);
                         p.Acepta();
                     }});
    arnes::Clic((*v.cmdAccion)[0]);
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    ASSERT_EQ(v.dtaLista->RecordCount(), 2);
    // The grid shows words for the stored codes: column 0 has the document type, column 4 the
    // role. Column 1 is the number as stored.
    EXPECT_EQ(v.grdLista->TextoCelda(0, 0).trimmed(), "RUC");
    EXPECT_EQ(v.grdLista->TextoCelda(0, 4).trimmed(), "Operador");
    EXPECT_EQ(v.grdLista->TextoCelda(1, 4).trimmed(), "Participe");
    EXPECT_EQ(v.grdLista->TextoCelda(1, 1), "44123456");

    arnes::Clic((*v.cmdAccion)[3]);
    EXPECT_EQ(esc.textos(), QStringList{u("La información se grabó correctamente.")});
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbInformation);
    EXPECT_FALSE(v.isVisible());
    // The contract number is text, so it is multiplied by 1 to sort by value. After 1, 2 and 5,
    // the new contract 6 is the last of the four.
    const auto cab = Filas("TMPFKZACOLCAB", "cod_contrato*1");
    ASSERT_EQ(cab.size(), 4);
    Compara(cab[3], {{"tip_doc_d", 6},
                     {"doc_id_d", kRuc},
                     {"periodo", "2018"},
                     {"formulario", "0KZO"},
                     {"semana", 0},
                     {"cod_contrato", "6"},
                     {"des_contrato", u("Consorcio Ñandu Norte")},
                     {"cnumero", "000000"}});
    EXPECT_EQ(Filas("TMPFKZACOLDET").size(), 2);
}

// The parties of a new contract are already in the table when the user leaves, so leaving without
// saving has to remove them or they would belong to no contract. The cases are the ways out: No,
// Yes, without a description, and closing the window.
TEST_F(Contrapartes, ContratoNuevoQueNoSeGrabaSeLlevaSusPartes) {
    // What one way of leaving does and what it should leave behind. `partes` counts only those of
    // the contract being added; the check adds 1 for the other contract's party, which must
    // survive in each case.
    struct Fin {
        const char* como;
        QString descripcion;
        std::function<void(frmcabEmpresarial&, arnes::Escenario&)> sale;
        int cabeceras, partes;
    };
    const std::vector<Fin> fines = {
        {"No", "C",
         [](auto& v, auto& e) {
             e.responde(mensajes::vbNo);
             arnes::Clic((*v.cmdAccion)[4]);
         },
         0, 0},
        {"Yes", "C",
         [](auto& v, auto& e) {
             e.responde(mensajes::vbYes);
             arnes::Clic((*v.cmdAccion)[4]);
         },
         1, 1},
        {"sin descripcion", "", [](auto& v, auto&) { arnes::Clic((*v.cmdAccion)[4]); }, 0, 0},
        {"cierre", "C", [](auto& v, auto&) { v.close(); }, 0, 0},
    };
    for (const Fin& f : fines) {
        SCOPED_TRACE(f.como);
        db().ejecuta("DELETE FROM TMPFKZACOLCAB");
        db().ejecuta("DELETE FROM TMPFKZACOLDET");
        // Stands for a party added from the open dialog: it carries the new contract's number 4
        // while TMPFKZACOLCAB has no such row yet.
        InsertaParte(db(), "4", 6, kOtro, "0", "100");
        InsertaParte(db(), "5", 6, kOtro, "0", "100");  // another contract's
        frmcabEmpresarial v;
        PreparaContrato(v, 1, "4");
        arnes::Muestra(&v);
        v.txtDescripcion->setText(f.descripcion);
        esc.limpia();
        f.sale(v, esc);
        EXPECT_FALSE(v.isVisible());
        // The question comes only from the exit button and only with a description present.
        // Without one, or on closing the window, the dialog goes silently and the parties go with
        // it.
        if (QString(f.como) == "No" || QString(f.como) == "Yes") {
            ASSERT_EQ(esc.textos(), QStringList{u("¿Desea guardar los cambios?")});
            EXPECT_EQ(esc.cajas()[0].titulo, "Confirma Salir");
            EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbYesNo + mensajes::vbInformation);
        } else {
            EXPECT_TRUE(esc.textos().isEmpty());
        }
        EXPECT_EQ(Filas("TMPFKZACOLCAB").size(), f.cabeceras);
        EXPECT_EQ(Filas("TMPFKZACOLDET").size(), f.partes + 1);
    }
}

// In a change the contract's row already exists, which alters two things compared with an add: the
// accept leaves the dialog open, and leaving asks nothing and deletes no party.
TEST_F(Contrapartes, ContratoModificadoGrabaSeQuedaYBorraPartes) {
    pruebas::InsertaFila(db(), "TMPFKZACOLCAB",
                         {{"doc_id_d", kRuc}, {"cod_contrato", "2"}, {"des_contrato", "ANTES"}});
    InsertaParte(db(), "2", 6, kOtro, "0", "60");
    InsertaParte(db(), "2", 1, "44123456", "1", "40");
    frmcabEmpresarial v;
    ventanas::EstableceMostrador([](controles::Ventana*) { return 0; });
    // Runs the launch by key with a shower that returns at once, so only the dispatcher's part is
    // exercised. The dialog the rest of the test works on is `v`, set up by hand below.
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 2,
                                 .Clave = "frmcabEmpresarial",
                                 .Correlativo = "2",
                                 .Parametros = {"ANTES"}});
    PreparaContrato(v, 2, "2", "ANTES");
    arnes::Muestra(&v);
    EXPECT_EQ(v.txtDescripcion->Text(), "ANTES");
    ASSERT_EQ(v.dtaLista->RecordCount(), 2);

    // Modify the second party: its stored codes go to the participant dialog.
    v.dtaLista->setAbsolutePosition(1);
    PartesDelUsuario(esc, {[](frmColabEmpresarial& p) {
                         EXPECT_EQ(p.Contexto.Accion, 2);
                         EXPECT_EQ(p.NroDoc, "44123456");
                         EXPECT_EQ(p.TipoDoc, "1");
                         EXPECT_EQ(p.Tipo, "1");
                         EXPECT_EQ(p.txtPorcentaje->Text(), "40");
                         p.txtDesNomRazon->setText("OTRO NOMBRE");
                         p.Acepta();
                     }});
    arnes::Clic((*v.cmdAccion)[1]);
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(v.grdLista->TextoCelda(1, 2), "OTRO NOMBRE");

    // Delete it: No keeps it, Yes removes it.
    esc.responde(mensajes::vbNo);
    arnes::Clic((*v.cmdAccion)[2]);
    EXPECT_EQ(esc.textos(),
              QStringList{u("¿Desea eliminar los datos del participante del contrato de "
                            "colaboracion empresarial ?")});
    EXPECT_EQ(esc.cajas()[0].estilo,
              mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton1);
    EXPECT_EQ(v.dtaLista->RecordCount(), 2);
    // The position is set again before the second click, so that the party deleted is the one just
    // asked about and not whichever row is current after the refusal.
    v.dtaLista->setAbsolutePosition(1);
    esc.responde(mensajes::vbYes);
    arnes::Clic((*v.cmdAccion)[2]);
    EXPECT_EQ(v.dtaLista->RecordCount(), 1);
    EXPECT_EQ(Filas("TMPFKZACOLDET").size(), 1);
    esc.limpia();

    // Accept: the message, the dialog stays; Salir closes at once.
    v.txtDescripcion->setText("DESPUES");
    arnes::Clic((*v.cmdAccion)[3]);
    EXPECT_EQ(esc.textos(), QStringList{u("La información se grabó correctamente.")});
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(Filas("TMPFKZACOLCAB")[0].value("des_contrato").toString(), "DESPUES");
    esc.limpia();
    // This text is never accepted. Leaving says nothing about it, and the table keeps the DESPUES
    // of the accept before.
    v.txtDescripcion->setText("SIN GRABAR");
    arnes::Clic((*v.cmdAccion)[4]);
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Filas("TMPFKZACOLCAB")[0].value("des_contrato").toString(), "DESPUES");
}

TEST_F(Contrapartes, ContratoEnviadoSoloSeMiraYSeDeja) {
    pruebas::InsertaFila(db(), "TMPFKZACOLCAB",
                         {{"doc_id_d", kRuc}, {"cod_contrato", "2"}, {"des_contrato", "ANTES"}});
    InsertaParte(db(), "2", 6, kOtro, "0", "60");
    frmcabEmpresarial v;
    PreparaContrato(v, 2, "2", "ANTES");
    v.Contexto.DesdeHistorico = true;
    arnes::Muestra(&v);
    // Buttons 0 to 3 are new, change, delete and accept; each of them could write. Index 4, the
    // exit, has to stay enabled or the dialog could not be left by its own button.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE((*v.cmdAccion)[i]->isEnabled()) << i;
    EXPECT_TRUE((*v.cmdAccion)[4]->isEnabled());
    arnes::Clic((*v.cmdAccion)[4]);
    EXPECT_FALSE(v.isVisible());
}

// ------------------------------------------------------------ non-domiciled payments

const QString kPais = "9005";
const QString kExtranjero = "TX998877";

// The address boxes are addressed by their box number on the form and not by a position from 0:
// 117 is the name, 108 the zone's name, 110 the street's name, 111 the number.
CajaTexto* Dir(frmNoDomic& v, int i) { return (*v.direccion->txtValor)[i]; }
// The lists for the kind of zone (107) and of street (109) are keyed in the same way. `at()` fails
// on an unknown number instead of creating an empty entry.
ListaDesplegable* TipoDir(frmNoDomic& v, int i) { return v.direccion->cbocasilla.at(i); }

// A valid payment, as the user would leave the fields.
void PagoValido(frmNoDomic& v) {
    v.CboTipDocND->setListIndex(Item(v.CboTipDocND, "01"));
    v.txtNumDocND->setText(kExtranjero);
    v.cboTipoRenta->setListIndex(Item(v.cboTipoRenta, "01"));
    for (int i = 0; i < v.cboPais->ListCount(); ++i)
        if (texto::Left(v.cboPais->List(i), 4) == kPais) v.cboPais->setListIndex(i);
    Dir(v, 117)->setText("ACME CORP");
    TipoDir(v, 107)->setListIndex(Item(TipoDir(v, 107), "01"));
    Dir(v, 108)->setText("LOS PINOS");
    TipoDir(v, 109)->setListIndex(Item(TipoDir(v, 109), "02"));
    Dir(v, 110)->setText("LAS FLORES");
    Dir(v, 111)->setText("123");
    v.txtSinRetencion->setText("12,451");
}
QWidget* PagoPrevio(frmNoDomic& v) { return v.BotonSalir(); }

// Stores a payment with a rate of 10.50 and a name of its own, ANTIGUO, so a test can tell an
// untouched row from a rewritten one.
void InsertaPago(datos::Base& db, const QString& tipoDoc, const QString& nro, const QString& renta,
                 const QString& pais) {
    pruebas::InsertaFila(db, "TMPFKZANODOMIC",
                         {{"doc_id_d", kRuc},
                          {"tipo_doc", tipoDoc},
                          {"nro_doc", nro},
                          {"tip_renta", renta},
                          {"cod_pais", pais},
                          {"cod_ubigeo", "000000"},
                          {"tip_zona", "01"},
                          {"des_zona", "LOS PINOS"},
                          {"tip_via", "02"},
                          {"des_via", "LAS FLORES"},
                          {"numero", "9"},
                          {"referencia", "ANTIGUO"},
                          {"mto_tasa", "10.50"},
                          {"mto_no_retencion", "20000"},
                          {"cnumero", "000000"}});
}

class NoDomiciliados : public Contrapartes {
protected:
    // This dialog takes its declarant and the key of the row to change from global state, not from
    // entries. The key is cleared before each test so that none left by an earlier one is picked
    // up. The RUC carries a trailing space on purpose: saved rows are compared with the plain
    // number.
    void SetUp() override {
        Contrapartes::SetUp();
        estado::RucNoDomic = kRuc + " ";
        estado::TipoDocNoDomic.clear();
        estado::NroDocNoDomic.clear();
        estado::TipRentaNoDomic.clear();
        estado::CodPaisNoDomic.clear();
    }
    // Sets the global key the dialog reads in a change. It has to be called before the dialog
    // loads.
    void Modifica(const QString& tipo, const QString& nro, const QString& renta,
                  const QString& pais) {
        estado::TipoDocNoDomic = tipo;
        estado::NroDocNoDomic = nro;
        estado::TipRentaNoDomic = renta;
        estado::CodPaisNoDomic = pais;
    }
};

// Here action 0 adds and 1 changes, unlike the other dialogs of these tests, and an add closes the
// dialog instead of clearing it.
TEST_F(NoDomiciliados, ElUsuarioAgregaUnPagoYElDialogoCierra) {
    frmNoDomic v;
    v.Contexto.Accion = 0;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Gastos con NO domiciliados");
    EXPECT_EQ(v.HelpContextID, 1060);
    EXPECT_EQ(v.BotonAceptar()->objectName(), "cmdAccion(0)");
    EXPECT_EQ(v.UITPeriodo, "4150");
    EXPECT_EQ(arnes::ConFoco(&v), v.txtNumDocND);
    EXPECT_FALSE(v.fraTasa->isVisible());
    for (int i = 0; i < v.cboPais->ListCount(); ++i)
        EXPECT_NE(texto::Left(v.cboPais->List(i), 4), "9589");
    // The type list shows its longest text whole.
    int ancho = 0;
    // The longest item is measured in the list's own font, and 20 pixels are kept for the arrow
    // and the frame.
    for (int i = 0; i < v.CboTipDocND->ListCount(); ++i)
        ancho = qMax(ancho, v.CboTipDocND->fontMetrics().horizontalAdvance(
                                texto::Trim(v.CboTipDocND->List(i))));
    EXPECT_GE(v.CboTipDocND->width(), ancho + 20);

    // The limit of the number follows the type: 12 characters for 04, 20 for 01. The type is
    // therefore chosen before the number is typed.
    arnes::Elige(v.CboTipDocND, Item(v.CboTipDocND, "04"));
    EXPECT_EQ(v.txtNumDocND->MaxLength(), 12);
    arnes::Elige(v.CboTipDocND, Item(v.CboTipDocND, "01"));
    EXPECT_EQ(v.txtNumDocND->MaxLength(), 20);
    EXPECT_EQ(v.lblDoc->Caption(), "TIN - Doc Trib PP.NN.");
    arnes::Escribe(v.txtNumDocND, "tx998877");
    EXPECT_EQ(v.txtNumDocND->Text(), kExtranjero);
    EXPECT_FALSE(v.Modificado) << "only the amount marks";
    arnes::Elige(v.cboTipoRenta, Item(v.cboTipoRenta, "01"));
    EXPECT_TRUE(v.lbTipRen->Caption().startsWith(u("Arrendamiento de predios")));
    int pais = -1;
    for (int i = 0; i < v.cboPais->ListCount(); ++i)
        if (texto::Left(v.cboPais->List(i), 4) == kPais) pais = i;
    arnes::Elige(v.cboPais, pais);
    // The list's text has the code first and the name from character 18 on; the label shows only
    // the name.
    EXPECT_EQ(v.lblPais->Caption(), texto::Trim(texto::Mid(v.cboPais->List(pais), 18)));
    arnes::Escribe(Dir(v, 117), "acme corp");
    arnes::Elige(TipoDir(v, 107), Item(TipoDir(v, 107), "01"));
    arnes::Escribe(Dir(v, 108), "los pinos");
    arnes::Elige(TipoDir(v, 109), Item(TipoDir(v, 109), "02"));
    arnes::Escribe(Dir(v, 110), "las flores");
    arnes::Escribe(Dir(v, 111), "12");
    arnes::Escribe(Dir(v, 112), "1.5.");
    EXPECT_EQ(Dir(v, 112)->Text(), "1.5") << "a second point is dropped";
    // The kilometre has to be emptied again: a number (12) and a kilometre together break one of
    // the address rules, and the accept below would be refused.
    Dir(v, 112)->setText("");
    arnes::Escribe(v.txtSinRetencion, "12451");
    EXPECT_TRUE(v.Modificado);
    // Leaving the amount gives it its separators; the save takes them out again and stores 12451.
    arnes::Enfoca(v.txtNumDocND);
    EXPECT_EQ(v.txtSinRetencion->Text(), "12,451");
    arnes::Clic(v.BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_FALSE(v.isVisible());
    const auto filas = Filas("TMPFKZANODOMIC");
    ASSERT_EQ(filas.size(), 1);
    // Address parts the user left empty are stored as empty text, and the rate too, since this
    // type of income does not show its frame.
    Compara(filas[0], {{"tip_doc_d", 6},
                       {"doc_id_d", kRuc},
                       {"periodo", "2018"},
                       {"formulario", "0KZO"},
                       {"semana", 0},
                       {"tipo_doc", "01"},
                       {"nro_doc", kExtranjero},
                       {"tip_renta", "01"},
                       {"cod_pais", kPais},
                       {"cod_ubigeo", "000000"},
                       {"tip_via", "02"},
                       {"des_via", "LAS FLORES"},
                       {"tip_zona", "01"},
                       {"des_zona", "LOS PINOS"},
                       {"numero", "12"},
                       {"kilometro", ""},
                       {"manzana", ""},
                       {"interior", ""},
                       {"departamento", ""},
                       {"lote", ""},
                       {"referencia", "ACME CORP"},
                       {"mto_tasa", ""},
                       {"mto_no_retencion", "12451"}});
    const datos::Recordset rs = db().abre("SELECT * FROM TMPFKZANODOMIC");
    // The control value is calculated again from the stored row and must match. These rows carry a
    // real value, unlike the fixed 000000 that the other registers write.
    EXPECT_EQ(filas[0].value("cnumero").toString(), datos::CalculaControl(rs, 7));
    EXPECT_NE(filas[0].value("cnumero").toString(), "000000");
}

// The document with the same type of income is the same expense and is refused; another type of
// income makes it a new row. The refusal must hold on both ways to save, the accept and the Yes on
// leaving.
TEST_F(NoDomiciliados, ElMismoGastoDosVecesSeRehusaYOtraRentaNo) {
    InsertaPago(db(), "01", kExtranjero, "01", kPais);
    frmNoDomic v;
    v.Contexto.Accion = 0;
    ASSERT_TRUE(v.Carga());
    PagoValido(v);
    EXPECT_FALSE(v.Acepta());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el gasto.")});
    EXPECT_EQ(Filas("TMPFKZANODOMIC")[0].value("referencia").toString(), "ANTIGUO");
    EXPECT_EQ(v.txtNumDocND->Text(), kExtranjero) << "the fields kept";
    // The exit's Yes on the same key: refused too, the dialog stays.
    esc.limpia();
    // The mark is set by hand because PagoValido fills the fields without typing, and the question
    // on leaving depends on it.
    v.Modificado = true;
    esc.responde(mensajes::vbYes);
    EXPECT_FALSE(v.Salir());
    EXPECT_EQ(esc.textos().value(1), u("Ya se registró el gasto."));
    esc.limpia();
    v.cboTipoRenta->setListIndex(Item(v.cboTipoRenta, "02"));
    EXPECT_TRUE(v.Acepta());
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Filas("TMPFKZANODOMIC").size(), 2);
}

// The key comes without leading zeros, "1" for a stored "01", and must still find its row. Number,
// type and type of income are locked, while the country can be changed.
TEST_F(NoDomiciliados, ModificarBloqueaLaClaveYEscribeLaTasaEnCero) {
    InsertaPago(db(), "01", kExtranjero, "01", "9589");
    Modifica("1", kExtranjero, "1", "9589");
    frmNoDomic v;
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        auto* d = dynamic_cast<frmNoDomic*>(w);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_EQ(d->Contexto.Accion, 1);
        EXPECT_EQ(texto::Left(d->CboTipDocND->Text(), 2), "01");
        EXPECT_EQ(d->txtNumDocND->Text(), kExtranjero);
        EXPECT_EQ(texto::Left(d->cboTipoRenta->Text(), 2), "01");
        EXPECT_EQ(texto::Left(d->cboPais->Text(), 4), "9589") << "a stored code the list lacks";
        EXPECT_EQ(d->lblPais->Caption(), "PAIS NO ESPECIFICADO");
        EXPECT_EQ(Dir(*d, 117)->Text(), "ANTIGUO");
        EXPECT_EQ(d->txtSinRetencion->Text(), "20,000");
        EXPECT_EQ(d->txtTasa->Text(), "10.50");
        EXPECT_FALSE(d->CboTipDocND->isEnabled());
        EXPECT_EQ(d->CboTipDocND->BackColor(), controles::vbButtonFace);
        EXPECT_FALSE(d->txtNumDocND->isEnabled());
        EXPECT_FALSE(d->cboTipoRenta->isEnabled());
        EXPECT_TRUE(d->cboPais->isEnabled());
        Dir(*d, 117)->setText("NUEVO NOMBRE");
        // The rate was loaded as 10.50, yet accepting a change stores it as 0; the check after the
        // launch pins this. The control value must fit the row as rewritten.
        EXPECT_TRUE(d->Acepta());
        return 1;
    });
    despachador::AbreFormulario(
        {.Ruc = kRuc, .Modo = 1, .Clave = "frmNoDomic", .Parametros = {"", ""}});
    const auto filas = Filas("TMPFKZANODOMIC");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].value("referencia").toString(), "NUEVO NOMBRE");
    EXPECT_EQ(filas[0].value("cod_pais").toString(), "9589");
    EXPECT_EQ(filas[0].value("mto_tasa").toString(), "0");
    const datos::Recordset rs = db().abre("SELECT * FROM TMPFKZANODOMIC");
    EXPECT_EQ(filas[0].value("cnumero").toString(), datos::CalculaControl(rs, 7));

    // Gone meanwhile: the accept adds it again; the exit's Yes keeps the rate.
    db().ejecuta("DELETE FROM TMPFKZANODOMIC");
    // The global key still names the deleted row, so the number box shows it although there is
    // nothing to load. The rest is filled in afresh before saving.
    frmNoDomic w;
    w.Contexto.Accion = 1;
    ASSERT_TRUE(w.Carga());
    EXPECT_EQ(w.txtNumDocND->Text(), kExtranjero);
    PagoValido(w);
    w.txtTasa->setText("7.5");
    w.Modificado = true;
    esc.responde(mensajes::vbYes);
    // Saving from the question keeps the rate, unlike the accept, and writes it with two decimals:
    // 7.5 becomes 7.50.
    EXPECT_TRUE(w.Salir());
    ASSERT_EQ(Filas("TMPFKZANODOMIC").size(), 1);
    EXPECT_EQ(Filas("TMPFKZANODOMIC")[0].value("mto_tasa").toString(), "7.50");
    EXPECT_EQ(Filas("TMPFKZANODOMIC")[0].value("tipo_doc").toString(), "01");
}

// Typing a name and leaving loses it without a question, because only the amount box sets the
// mark. There even Enter on an empty amount sets it, and No then closes without writing a row.
TEST_F(NoDomiciliados, SoloElImporteHaceQueLaSalidaPregunte) {
    frmNoDomic v;
    v.Contexto.Accion = 0;
    arnes::Muestra(&v);
    arnes::Escribe(Dir(v, 117), "ACME");
    arnes::Clic(v.BotonSalir());
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(v.isVisible());

    frmNoDomic w;
    w.Contexto.Accion = 0;
    arnes::Muestra(&w);
    arnes::Tecla(w.txtSinRetencion, Qt::Key_Return);
    EXPECT_TRUE(w.Modificado) << "Enter in the amount marks";
    esc.responde(mensajes::vbNo);
    arnes::Clic(w.BotonSalir());
    EXPECT_EQ(esc.textos(),
              QStringList{u("¿Los datos han sido modificados, desea guardar los cambios?")});
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbYesNoCancel + mensajes::vbQuestion);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Filas("TMPFKZANODOMIC").isEmpty());
}

TEST_F(NoDomiciliados, SinUitDelEjercicioBastaUnImporteMayorACero) {
    // With no UIT to be found the value is 0, so the limit of three UIT is 0 as well and an amount
    // of 1 is already above it.
    estado::Ejercicio = "1990";  // no "404" row up to it
    frmNoDomic v;
    v.Contexto.Accion = 0;
    ASSERT_TRUE(v.Carga());
    EXPECT_EQ(v.UITPeriodo, "0");
    PagoValido(v);
    v.txtSinRetencion->setText("1");
    EXPECT_TRUE(v.ValidaDatos()) << esc.textos().join("|").toStdString();
}

TEST_F(NoDomiciliados, LasReglasEnSuOrden) {
    using V = frmNoDomic;
    // The same adapter as for the parties: the case functions take the dialog's own class, and the
    // table stores them as functions on QWidget.
    auto con = [](std::function<void(V&)> f) { return [f](QWidget& w) { f(static_cast<V&>(w)); }; };
    // The number opening each name is the rule's place in the order; all cases with 6 belong to
    // the address. Zone and street each need both their kind and their name, and one of the two is
    // enough. The number excludes kilometre and manzana/lote, so setting 113 and 116 beside the
    // valid 123 is refused. In the last case 12,450 is exactly three UIT and still too little.
    const std::vector<Caso> casos = {
        {"1 sin tipo", con([](V& v) { v.CboTipDocND->setListIndex(-1); }),
         u("Ingrese el tipo de documento."), "CboTipDocND"},
        {"2 sin numero", con([](V& v) { v.txtNumDocND->setText(" "); }),
         u("Ingrese el número de documento."), "txtNumDocND"},
        {"3 sin renta", con([](V& v) { v.cboTipoRenta->setListIndex(-1); }),
         u("Ingrese el tipo de renta."), "cboTipoRenta"},
        {"4 sin pais", con([](V& v) { v.cboPais->setListIndex(-1); }), u("Ingrese el País."),
         "cboPais"},
        {"5 sin nombre", con([](V& v) { Dir(v, 117)->setText(" "); }),
         u("Debe ingresar el Nombre o Razón Social del No Domiciliado"), "txtValor(117)"},
        {"6 zona sin nombre", con([](V& v) { Dir(v, 108)->setText(""); }),
         u("Ingrese el nombre de la zona."), "txtValor(108)"},
        {"6 nombre sin zona", con([](V& v) {
             TipoDir(v, 107)->setListIndex(-1);
             Dir(v, 108)->setText("X");
         }),
         u("Debe ingresar la zona."), ""},
        {"6 via sin nombre", con([](V& v) { Dir(v, 110)->setText(""); }),
         u("Ingrese el nombre de  la vía."), "txtValor(110)"},
        {"6 ni zona ni via", con([](V& v) {
             TipoDir(v, 107)->setListIndex(-1);
             Dir(v, 108)->setText("");
             TipoDir(v, 109)->setListIndex(-1);
             Dir(v, 110)->setText("");
         }),
         u("Debe ingresar la zona y/o  la vía."), "cbocasilla(107)"},
        {"6 sin numero ni km ni manzana", con([](V& v) { Dir(v, 111)->setText(""); }),
         u("Ingrese el Número o  el kilómetro o la manzana "), "txtValor(111)"},
        {"6 numero y manzana", con([](V& v) {
             Dir(v, 113)->setText("A");
             Dir(v, 116)->setText("1");
         }),
         u("Si tiene información en Número, no deberá tener información en Km, Manzana/Lote  o "
           "viceversa del predio."),
         ""},
        {"6 numero cero", con([](V& v) { Dir(v, 111)->setText("0"); }),
         u("Debe ingresar número distinto de 0"), "txtValor(111)"},
        {"7 importe cero", con([](V& v) { v.txtSinRetencion->setText("0"); }),
         u("Debe ingresar el importe del gasto"), "txtSinRetencion"},
        {"7 importe en blanco", con([](V& v) { v.txtSinRetencion->setText("  "); }),
         u("Debe ingresar el importe del gasto"), "txtSinRetencion"},
        {"8 tres uit", con([](V& v) { v.txtSinRetencion->setText("12,450"); }),
         u("El importe del gasto debe ser mayor a 3 UIT."), "txtSinRetencion"},
    };
    // The final 0 is this dialog's action for adding. With the default of 1 it would load as a
    // change and read its key from the global state.
    EvaluaReglas<V>(casos, esc, PagoValido, PagoPrevio, 0);
    V v;
    v.Contexto.Accion = 0;
    ASSERT_TRUE(v.Carga());
    PagoValido(v);
    esc.limpia();
    // The untouched record passes, which shows that each refusal above comes from the one field
    // its case breaks.
    EXPECT_TRUE(v.ValidaDatos()) << esc.textos().join("|").toStdString();
}

// ------------------------------------------------------------ from the sections

// The declaration form's sections open the real dialogs: a representation
// expense added, a contract with two parties added, both in their grids.
TEST_F(Contrapartes, DesdeLasSeccionesDeLaDeclaracion) {
    declaracion::FrmKXI form;
    form.Contexto.RucDeclarante = kRuc;
    // Ties a section's data control and grid to its working table, which is all these launchers
    // need; the form is never loaded or shown.
    const auto enlaza = [&](const char* datos, const char* grilla, const char* tabla) {
        comunes::RefrescaData(*form.Datos(datos), QString("SELECT * FROM ") + tabla,
                              *form.Control<controles::GrillaDatos>(grilla));
    };
    enlaza("dtaGastoPresentacion", "grdgastosPresent", "TMPFKYUGASREP");
    enlaza("dtaColabEmpresarial", "grdColabEmpresarial", "TMPFKZACOLCAB");
    int gastosVistos = -1;
    // One shower serves the three dialogs, told apart by their class. It is entered again from
    // within: the contract's button 0 opens the participant dialog while the contract's own turn
    // is still running. A window of another class fails the test.
    ventanas::EstableceMostrador([&](controles::Ventana* w) {
        if (auto* g = dynamic_cast<frmDetalleGastoPresentacion*>(w)) {
            GastoValido(*g);
            g->Acepta();
            // Refreshed at the dialog's asking, before it returns.
            gastosVistos = form.Datos("dtaGastoPresentacion")->RecordCount();
            g->Salir();
            return 1;
        }
        if (auto* p = dynamic_cast<frmColabEmpresarial*>(w)) {
            Parte(*p, "06", kOtro, "60", 0);
            p->Acepta();
            Parte(*p, "01", "44123456", "40", 1);
            p->Acepta();
            p->Salir();
            return 1;
        }
        if (auto* c = dynamic_cast<frmcabEmpresarial*>(w)) {
            // The table of contracts is empty, so the section gives the new one the number 1.
            EXPECT_EQ(c->CodContrato, "1");
            c->txtDescripcion->setText("CONSORCIO");
            c->cmdColabEmp_Click(0);
            EXPECT_EQ(c->dtaLista->RecordCount(), 2);
            // Accepting writes the header and gives the single message the test expects at the
            // end; the parties were saved silently before it.
            c->cmdColabEmp_Click(3);
            return 1;
        }
        ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
        return 0;
    });
    form.Lanzador_Click("cmdgastopresent", 1);
    // It began at -1, so 1 shows both that the dialog was opened and that the section already
    // listed the new row before the dialog returned.
    EXPECT_EQ(gastosVistos, 1);
    form.Lanzador_Click("cmdColabEmp", 0);
    EXPECT_EQ(esc.textos(), QStringList{u("La información se grabó correctamente.")});
    // The section's own data control is read here and not the table, so this also checks that the
    // launcher refreshes it once the contract dialog has closed.
    EXPECT_EQ(form.Datos("dtaColabEmpresarial")->RecordCount(), 1);
    EXPECT_EQ(Filas("TMPFKZACOLDET").size(), 2);
    EXPECT_EQ(Filas("TMPFKYUGASREP").size(), 1);
}

}  // namespace
