// The counterparty registers on the row editor frame: representation
// expenses, exports, non-domiciled payments and the collaboration contracts
// with their parties, offscreen, on an installed suite with the suite's own
// reference data (countries, via and zone types, locations).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/contrapartes/frmdetalleexportaciones.h"
#include "formulario/detalles/contrapartes/frmdetallegastopresentacion.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_programa.h"
#include "suite/datos_demo.h"

using controles::CajaTexto;
using controles::ListaDesplegable;
using detalles::frmDetalleExportaciones;
using detalles::frmDetalleGastoPresentacion;

namespace {

const QString kRuc = "20100070970";
const QString kOtro = "20600000005";
const QString kDam = "118201840000012345";  // 18 characters
QString u(const char* s) { return QString::fromUtf8(s); }

class Contrapartes : public pruebas::SuitePrograma {
protected:
    static void SetUpTestSuite() {
        SuitePrograma::SetUpTestSuite();
        suite::EscribeDatosSuite(db());
        ventanas::RegistraTodas();
    }
    QStringList aVaciar() const override {
        return {"TMPFKYUGASREP", "TMPFKZAEXPORTA", "TMPFKZANODOMIC", "TMPFKZACOLCAB",
                "TMPFKZACOLDET"};
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        estado::FrmDeclaracion = nullptr;
        SuitePrograma::TearDown();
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

template <class V>
void EvaluaReglas(const std::vector<Caso>& casos, arnes::Escenario& esc,
                  const std::function<void(V&)>& valido, QWidget* (*previo)(V&),
                  const std::function<bool(V&)>& valida = {}) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        V v;
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = 1;
        // Never shown: the checks alone give the messages and the focus.
        ASSERT_TRUE(v.Carga());
        valido(v);
        c.prepara(v);
        previo(v)->setFocus();
        esc.limpia();
        EXPECT_FALSE(valida ? valida(v) : v.ValidaDatos());
        ASSERT_EQ(esc.textos().size(), 1) << esc.textos().join("|").toStdString();
        EXPECT_EQ(esc.textos().first(), c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, v.windowTitle());
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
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

TEST_F(Contrapartes, GastoElUsuarioAgregaYLaSeccionSeRefresca) {
    // The declaration form's section, found by name.
    QWidget declaracion;
    auto* seccion = new controles::ControlDatos(&declaracion, "dtaGastoPresentacion");
    seccion->setBase(&db());
    seccion->setRecordSource("SELECT * FROM TMPFKYUGASREP");
    seccion->Refresh();
    estado::FrmDeclaracion = &declaracion;

    frmDetalleGastoPresentacion v;
    v.Contexto.RucDeclarante = kRuc + "  ";
    v.Contexto.Accion = 1;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Detalle de Gastos de Representacion");
    EXPECT_EQ(v.HelpContextID, 3000);
    EXPECT_EQ(v.BotonAceptar()->Caption(), "&Aceptar");
    EXPECT_EQ(arnes::ConFoco(&v), v.BotonAceptar()) << "the accept button is first in tab order";
    arnes::Tecla(v.BotonAceptar(), Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible()) << "Escape does nothing";

    arnes::Escribe(v.txtNumDoc, kOtro);
    arnes::Escribe(v.txtDesNomRazon, "  empresa ñandú sac ");
    arnes::Escribe(v.txtgasto, "0150");
    arnes::Enfoca(v.txtNumDoc);
    EXPECT_EQ(v.txtDesNomRazon->Text(), u("EMPRESA ÑANDÚ SAC")) << "trimmed on leaving";
    EXPECT_TRUE(v.Modificado);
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

    // The exit question: Cancel stays, No closes unsaved.
    esc.limpia();
    esc.responde(mensajes::vbCancel);
    arnes::Clic(v.BotonSalir());
    EXPECT_EQ(esc.textos(),
              QStringList{u("¿El formulario ha sido modificado, desea guardar los cambios?")});
    EXPECT_TRUE(v.isVisible());
    esc.responde(mensajes::vbNo);
    arnes::Clic(v.BotonSalir());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Filas("TMPFKYUGASREP").size(), 1);
}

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

TEST_F(Contrapartes, GastoModificarBloqueaElRucYCierra) {
    pruebas::InsertaFila(db(), "TMPFKYUGASREP",
                         {{"doc_id_d", kRuc},
                          {"tipo_doc", 6},
                          {"nro_doc", kOtro},
                          {"des_razon", "ANTES"},
                          {"mto_anual", "10"},
                          {"cnumero", "000000"}});
    frmDetalleGastoPresentacion v;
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
        d->Acepta();
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        return 1;
    });
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Modo = 2,
                                 .Clave = "frmDetalleGastoPresentacion",
                                 .Parametros = {kOtro, 6, "", ""}});
    const auto filas = Filas("TMPFKYUGASREP");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].value("des_razon").toString(), "DESPUES");
    EXPECT_EQ(filas[0].value("mto_anual").toString(), "2500");
}

TEST_F(Contrapartes, GastoLasReglasEnSuOrden) {
    using V = frmDetalleGastoPresentacion;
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

TEST_F(Contrapartes, ExportacionElUsuarioAgregaYSaleSinPregunta) {
    frmDetalleExportaciones v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 1;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Registro de Detalle de Exportaciones");
    EXPECT_EQ(v.HelpContextID, 3004);
    EXPECT_EQ(arnes::ConFoco(&v), v.mkeFecInfTecnico);
    arnes::Escribe(v.mkeFecInfTecnico, "15062018");
    arnes::Escribe((*v.txtNum)[0], kDam);
    arnes::Escribe((*v.txtMontoMerma)[0], "1500000");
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
    v.NumDam = kDam + " ";
    v.NumFactura = "00000077";
    arnes::Muestra(&v);
    EXPECT_EQ(v.mkeFecInfTecnico->Text(), "01/03/2018");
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
    arnes::Procesa();
    EXPECT_EQ(esc.textos(), QStringList{u("La Fecha no es Válida.")});
    EXPECT_EQ(arnes::ConFoco(&v), v.mkeFecInfTecnico);
}

TEST_F(Contrapartes, ExportacionLasReglasEnSuOrden) {
    using V = frmDetalleExportaciones;
    auto fecha = [](const QString& f) {
        return [f](QWidget& w) { static_cast<V&>(w).mkeFecInfTecnico->setText(f); };
    };
    auto num = [](int i, const QString& t) {
        return [i, t](QWidget& w) { (*static_cast<V&>(w).txtNum)[i]->setText(t); };
    };
    auto monto = [](int i, const QString& t) {
        return [i, t](QWidget& w) { (*static_cast<V&>(w).txtMontoMerma)[i]->setText(t); };
    };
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
    EXPECT_TRUE(v.ValidaDatos());
    EXPECT_TRUE(esc.textos().isEmpty());
}

}  // namespace
