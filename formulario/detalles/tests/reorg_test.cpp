// The reorganised companies of box 278: the list and its row editor,
// offscreen, on an installed suite with the demo taxpayers; the editor's
// rules on a dialog never shown, and the way from box 278 of the
// declaration form through both dialogs and back.
#include <gtest/gtest.h>

#include <QTableView>
#include <deque>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/detalles/registros/frmdetempresasreorg.h"
#include "formulario/detalles/registros/frmlistadetempreorg.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"
#include "suite/demo.h"

using detalles::frmDetEmpresasReorg;
using detalles::frmListaDetEmpReorg;

namespace {

// The demo suite's taxpayers: the declarant, two companies and a person.
const QString kDeclarante = suite::Contribuyentes()[0].ruc;  // 20100047218
const QString kEmpresa = suite::Contribuyentes()[1].ruc;     // 20512345671
const QString kEmpresa2 = suite::Contribuyentes()[2].ruc;    // 20601234565
const QString kPersona = suite::Contribuyentes()[3].ruc;     // 10102030406

const QString kTituloFila = QStringLiteral("Registro Empresa Reorganizada");
const QString kTituloLista = QString::fromUtf8("Detalle de Reorganización de Empresas");

class Reorg : public detalles::prueba::RegistroPrueba {
protected:
    QStringList aVaciar() const override { return {"TMPFKXUREOEMP", "FKXUREOEMP"}; }

    // A row of box 278 of the declarant.
    static void Empresa(const QString& ruc, const QVariantMap& nombres = {},
                        const QString& declarante = kDeclarante,
                        const QString& tabla = "TMPFKXUREOEMP") {
        QVariantMap v = nombres;
        v["tip_doc_d"] = 6;
        v["doc_id_d"] = declarante;
        v["periodo"] = "2018";
        v["formulario"] = "0KZO";
        v["casilla"] = "278";
        v["nro_ruc"] = ruc;
        v["cnumero"] = "000000";
        fila(tabla, v);
    }
    static int Filas() { return db().escalar("SELECT count(*) FROM TMPFKXUREOEMP").toInt(); }
    // Every column of the row of a RUC, in the table's order.
    static QStringList Columnas(const QString& ruc) {
        const datos::Recordset rs = db().abre(
            "SELECT tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, des_razon, "
            "des_ape_pat, des_ape_mat, des_nombres, ifnull(mto_total, 'NULL'), cnumero "
            "FROM TMPFKXUREOEMP WHERE nro_ruc = ?",
            {ruc});
        QStringList r;
        for (const auto& f : rs)
            for (int i = 0; i < 12; ++i) r << f.texto(i);
        return r;
    }
    static QStringList Empresa278(const QString& ruc, const QString& razon, const QString& pat,
                                  const QString& mat, const QString& nombres) {
        return {"6",   kDeclarante, "2018", "0KZO",  "278",  ruc,
                razon, pat,         mat,    nombres, "NULL", "000000"};
    }

    // The editor as the list opens it.
    static void Prepara(frmDetEmpresasReorg& v, short accion, const QString& ruc = QString()) {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        despachador::Valores x;
        x.agrega("NroRuc", ruc);
        v.RecibeEntradas(x);
    }

    // The row of a RUC made the current one, as a click on it would.
    static void Selecciona(frmListaDetEmpReorg& l, const QString& ruc) {
        for (int i = 0; i < l.dtaLista->RecordCount(); ++i) {
            l.SeleccionaFila(i);
            if (l.TextoFila("nro_ruc") == ruc) return;
        }
        ADD_FAILURE() << "sin fila " << ruc.toStdString();
    }
    // A double click on the RUC cell of a row.
    static void DobleClicEnFila(frmListaDetEmpReorg& l, int fila) {
        QTableView* t = l.grdLista->Tabla();
        arnes::DobleClicEn(t->viewport(), t->visualRect(t->model()->index(fila, 5)).center());
    }

    arnes::Escenario esc;
};

// ------------------------------------------------------------ the whole way

// The demo declarant's stored declaration, opened with one company: from
// box 278 the list, two companies added one after the other, one of them
// changed, and the count back in the box.
TEST_F(Reorg, DesdeLaCasilla278SeRegistranEmpresasYVuelveLaCuenta) {
    Empresa(kEmpresa2, {{"des_razon", "TRANSPORTES RIO BLANCO E.I.R.L."}}, kDeclarante,
            "FKXUREOEMP");
    declaracion::FrmKXI form;
    form.Contexto.RucDeclarante = kDeclarante;
    form.Contexto.RazonSocial = suite::Contribuyentes()[0].nombre;
    form.Contexto.ModoApertura = 1;
    ASSERT_TRUE(form.Carga()) << esc.textos().join(" | ").toStdString();
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
    ASSERT_EQ(Filas(), 1);  // the working copy
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmListaDetEmpReorg*>(w);
            EXPECT_EQ(l.Contexto.ModoApertura, 1);
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1");
            arnes::Clic(Boton(&l, 0));
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "3");
            Selecciona(l, kEmpresa);
            ASSERT_GT(l.FilaActual(), 0);
            arnes::Clic(Boton(&l, 1));
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "3");
            EXPECT_EQ(l.FilaActual(), 0);  // not back on the row changed
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetEmpresasReorg*>(w);
            EXPECT_EQ(e.Contexto.Accion, 1);
            EXPECT_TRUE(e.txtNumDoc->Enabled());
            arnes::Escribe(e.txtNumDoc, kEmpresa);
            arnes::Escribe(e.TxtRazon, "inversiones miraflores s.a.c.");
            arnes::Clic(Boton(&e, 0));
            // Ready for the next company.
            EXPECT_EQ(e.txtNumDoc->Text(), "");
            EXPECT_EQ(e.TxtRazon->Text(), "");
            EXPECT_EQ(arnes::ConFoco(&e), e.txtNumDoc);
            EXPECT_FALSE(e.Modificado);
            arnes::Escribe(e.txtNumDoc, kPersona);
            EXPECT_TRUE(e.Franombres->Visible());
            arnes::Escribe(e.txtNombre[0], "quispe");
            arnes::Escribe(e.txtNombre[1], "mamani");
            arnes::Escribe(e.txtNombre[2], "juan carlos");
            arnes::Clic(Boton(&e, 0));
            EXPECT_TRUE(e.isVisible());
            EXPECT_TRUE(e.frarazon->Visible());
            arnes::Clic(Boton(&e, 1));  // nothing typed since: no question
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetEmpresasReorg*>(w);
            EXPECT_EQ(e.Contexto.Accion, 2);
            EXPECT_EQ(e.NroRuc, kEmpresa);
            EXPECT_FALSE(e.txtNumDoc->Enabled());
            EXPECT_EQ(e.txtNumDoc->Text(), kEmpresa);
            EXPECT_EQ(e.TxtRazon->Text(), "INVERSIONES MIRAFLORES S.A.C.");
            EXPECT_FALSE(e.Modificado);
            e.TxtRazon->setText("");
            arnes::Escribe(e.TxtRazon, "inversiones miraflores sac");
            arnes::Clic(Boton(&e, 0));
        },
    });
    int k = 13;
    form.txtValor_KeyPress(278, k);
    EXPECT_TRUE(pasos_.empty());
    EXPECT_EQ(abiertas_,
              (QStringList{"frmListaDetEmpReorg", "frmDetEmpresasReorg", "frmDetEmpresasReorg"}));
    EXPECT_EQ(form.txtValor[278].Text(), "3");
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
    EXPECT_EQ(Columnas(kEmpresa), Empresa278(kEmpresa, "INVERSIONES MIRAFLORES SAC", "", "", ""));
    EXPECT_EQ(Columnas(kPersona), Empresa278(kPersona, "", "QUISPE", "MAMANI", "JUAN CARLOS"));
}

// ------------------------------------------------------------ the editor

// The checks in their order on a dialog never shown: the first failing
// one's text, titled with the caption, the focus on its box, nothing written.
TEST_F(Reorg, ElEditorValidaEnOrdenSinMostrarse) {
    Empresa(kEmpresa2, {{"des_razon", "TRANSPORTES"}});
    frmDetEmpresasReorg v;
    Prepara(v, 1);
    ASSERT_TRUE(v.Carga());
    struct Caso {
        const char* nombre;
        QString ruc, paterno, materno, nombres, razon;
        QString mensaje;  // "" accepted
        QWidget* foco;
    } casos[] = {
        {"vacio", "", "", "", "", "ALGO", "Registre el número de RUC", v.txtNumDoc},
        {"blancos", "   ", "", "", "", "ALGO", "Registre el número de RUC", v.txtNumDoc},
        {"corto", "2051234567", "", "", "", "ALGO", "Número de RUC es Invalido", v.txtNumDoc},
        {"verificador", "20512345672", "", "", "", "ALGO", "Número de RUC es Invalido",
         v.txtNumDoc},
        {"declarante", kDeclarante, "", "", "", "ALGO",
         "El número de RUC no debe ser igual al del declarante.", v.txtNumDoc},
        {"persona sin materno", kPersona, "QUISPE", " ", "JUAN", "ALGO",
         "Debe ingresar el apellido materno", v.txtNombre[1]},
        {"persona sin nombres", kPersona, "QUISPE", "MAMANI", "", "", "Debe ingresar los nombres",
         v.txtNombre[2]},
        {"empresa sin razon", kEmpresa, "QUISPE", "MAMANI", "JUAN", " ", "Ingrese la Razón Social",
         v.TxtRazon},
        {"ya registrada", kEmpresa2, "", "", "", "OTRA", "Ya se registró el dato.", nullptr},
        {"persona sin paterno", kPersona, "", "MAMANI", "JUAN", "", "", nullptr},
        {"empresa", kEmpresa, "", "", "", "INVERSIONES", "", nullptr},
    };
    int esperadas = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        esc.limpia();
        v.txtNumDoc->setText(c.ruc);
        v.txtNombre[0]->setText(c.paterno);
        v.txtNombre[1]->setText(c.materno);
        v.txtNombre[2]->setText(c.nombres);
        v.TxtRazon->setText(c.razon);
        v.Acepta();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
            EXPECT_EQ(Filas(), ++esperadas);
            EXPECT_EQ(v.txtNumDoc->Text(), "");  // cleared for the next one
            continue;
        }
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, kTituloFila);
        EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico);
        if (c.foco) {
            EXPECT_EQ(v.focusWidget(), c.foco);
        }
        EXPECT_EQ(v.txtNumDoc->Text(), c.ruc);  // kept as typed
        EXPECT_EQ(Filas(), esperadas);
    }
    EXPECT_EQ(Filas(), 3);
    EXPECT_EQ(Columnas(kPersona), Empresa278(kPersona, "", "", "MAMANI", "JUAN"));
    EXPECT_EQ(Columnas(kEmpresa2), Empresa278(kEmpresa2, "TRANSPORTES", "", "", ""));
}

// The RUC box shows the business-name frame for an empty number, "2" and
// any number starting with "20"; the names frame otherwise. The hidden
// boxes keep their text, the save writes them empty.
TEST_F(Reorg, ElNumeroEligeElMarcoYLaGrabacionVaciaElOculto) {
    frmDetEmpresasReorg v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    EXPECT_TRUE(v.frarazon->Visible());
    EXPECT_FALSE(v.Franombres->Visible());
    struct Caso {
        QString escrito;
        bool razon;
    } casos[] = {{"20100", true}, {"", true}, {"10", false}, {"2", true},
                 {"21", false},   {"", true}, {"17", false}, {"20", true}};
    for (const Caso& c : casos) {
        v.txtNumDoc->setText("");
        arnes::Escribe(v.txtNumDoc, c.escrito);
        EXPECT_EQ(v.frarazon->Visible(), c.razon) << c.escrito.toStdString();
        EXPECT_EQ(v.Franombres->Visible(), !c.razon) << c.escrito.toStdString();
    }
    // Only digits enter the box, eleven at most.
    v.txtNumDoc->setText("");
    arnes::Escribe(v.txtNumDoc, "10a-1020304069");
    EXPECT_EQ(v.txtNumDoc->Text(), "10102030406");
    arnes::Escribe(v.txtNombre[0], "peña");
    arnes::Escribe(v.txtNombre[1], "ruiz");
    arnes::Escribe(v.txtNombre[2], "ana");
    EXPECT_EQ(v.txtNombre[0]->Text(), QString::fromUtf8("PEÑA"));
    v.txtNumDoc->setText("");
    arnes::Escribe(v.txtNumDoc, kEmpresa);
    EXPECT_TRUE(v.frarazon->Visible());
    EXPECT_EQ(v.txtNombre[1]->Text(), "RUIZ");  // hidden, kept
    arnes::Escribe(v.TxtRazon, "inversiones & cia.");
    arnes::Clic(Boton(&v, 0));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
    EXPECT_EQ(Columnas(kEmpresa), Empresa278(kEmpresa, "INVERSIONES & CIA.", "", "", ""));
}

// Leaving: the name boxes are no change; the RUC and the business name are.
// Yes saves through the same checks, an existing RUC included.
TEST_F(Reorg, ElEditorAlSalir) {
    Empresa(kEmpresa, {{"des_razon", "INVERSIONES"}});
    {
        frmDetEmpresasReorg v;
        Prepara(v, 1);
        arnes::Muestra(&v);
        v.txtNumDoc->setText(kPersona);  // as a load does: no key typed
        arnes::Escribe(v.txtNombre[1], "mamani");
        EXPECT_FALSE(v.Modificado);
        arnes::Clic(Boton(&v, 1));
        EXPECT_FALSE(v.isVisible());
        EXPECT_TRUE(esc.textos().isEmpty());
    }
    frmDetEmpresasReorg v;
    Prepara(v, 1);
    arnes::Muestra(&v);
    arnes::Escribe(v.txtNumDoc, kEmpresa);
    arnes::Escribe(v.TxtRazon, "otra");
    EXPECT_TRUE(v.Modificado);
    esc.responde(mensajes::vbCancel);
    arnes::Clic(Boton(&v, 1));
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].texto,
              QString::fromUtf8("¿El formulario ha sido modificado, desea guardar los cambios?"));
    EXPECT_EQ(esc.cajas()[0].titulo, kTituloFila);
    EXPECT_EQ(
        esc.cajas()[0].respuestas(),
        (std::vector<mensajes::Respuesta>{mensajes::vbYes, mensajes::vbNo, mensajes::vbCancel}));
    EXPECT_EQ(esc.cajas()[0].respuestaDefecto(), mensajes::vbYes);
    EXPECT_TRUE(v.isVisible());
    // Yes over a RUC already registered: refused, nothing replaced; the
    // close box asks the same.
    esc.limpia();
    v.close();
    EXPECT_EQ(esc.textos(),
              (QStringList{QString::fromUtf8(
                               "¿El formulario ha sido modificado, desea guardar los cambios?"),
                           QString::fromUtf8("Ya se registró el dato.")}));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(Columnas(kEmpresa)[6], "INVERSIONES");
    EXPECT_EQ(v.TxtRazon->Text(), "OTRA");
    // Yes with a new one saves it and closes.
    v.txtNumDoc->setText("");
    arnes::Escribe(v.txtNumDoc, kEmpresa2);
    esc.limpia();
    arnes::Clic(Boton(&v, 1));
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Columnas(kEmpresa2), Empresa278(kEmpresa2, "OTRA", "", "", ""));
    // No closes without saving.
    frmDetEmpresasReorg w;
    Prepara(w, 1);
    arnes::Muestra(&w);
    arnes::Escribe(w.txtNumDoc, kPersona);
    esc.limpia();
    esc.responde(mensajes::vbNo);
    arnes::Clic(Boton(&w, 1));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Filas(), 2);
}

// Changing a row: its RUC locked, the frame of its kind shown, the business
// name saved over the row.
TEST_F(Reorg, ElEditorModificaUnaEmpresa) {
    Empresa(kEmpresa, {{"des_razon", "INVERSIONES"}});
    Empresa(kEmpresa2, {{"des_razon", "TRANSPORTES"}});
    frmDetEmpresasReorg v;
    Prepara(v, 2, kEmpresa);
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), kTituloFila);
    EXPECT_EQ(v.HelpContextID, 0);
    EXPECT_EQ(v.txtNumDoc->Text(), kEmpresa);
    EXPECT_FALSE(v.txtNumDoc->Enabled());
    EXPECT_TRUE(v.frarazon->Visible());
    EXPECT_EQ(v.TxtRazon->Text(), "INVERSIONES");
    EXPECT_EQ(v.txtNombre[0]->Text(), "");  // a null column
    EXPECT_FALSE(v.Modificado);
    arnes::Tecla(v.TxtRazon, Qt::Key_End);  // the first focus offers the whole text
    arnes::Escribe(v.TxtRazon, " sac");
    arnes::Clic(Boton(&v, 0));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Columnas(kEmpresa), Empresa278(kEmpresa, "INVERSIONES SAC", "", "", ""));
    EXPECT_EQ(Columnas(kEmpresa2)[6], "TRANSPORTES");
    EXPECT_EQ(Filas(), 2);
    // A person's row shows the names frame.
    Empresa(kPersona, {{"des_ape_mat", "MAMANI"}, {"des_nombres", "JUAN"}});
    frmDetEmpresasReorg p;
    Prepara(p, 2, kPersona);
    arnes::Muestra(&p);
    EXPECT_TRUE(p.Franombres->Visible());
    EXPECT_FALSE(p.frarazon->Visible());
    EXPECT_EQ(p.txtNombre[1]->Text(), "MAMANI");
    EXPECT_EQ(p.txtNombre[2]->Text(), "JUAN");
    EXPECT_FALSE(p.Modificado);
}

// ------------------------------------------------------------ the list

TEST_F(Reorg, LaListaVaciaDaCero) {
    Empresa(kEmpresa, {}, kEmpresa2);  // another declarant's
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmListaDetEmpReorg*>(w);
        EXPECT_EQ(l.windowTitle(), kTituloLista);
        EXPECT_EQ(l.HelpContextID, 1063);
        EXPECT_EQ(l.TxtTotalEmpresas->Text(), "0");
        arnes::Clic(Boton(&l, 1));
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(esc.textos(), (QStringList{"No existen datos para modificar.",
                                             "No existen datos para eliminar."}));
        for (const auto& c : esc.cajas()) EXPECT_EQ(c.titulo, "Error");
        arnes::Clic(Boton(&l, 3));
    }});
    const QVariant total = despachador::AbreFormulario(
        {.Ruc = kDeclarante, .Modo = 0, .Clave = "frmAnexo278", .Texto = "5"});
    EXPECT_EQ(total.toString(), "0");
}

// The window as it is laid out: captions, grid columns, the buttons.
TEST_F(Reorg, LaListaMuestraSusColumnas) {
    Empresa(kEmpresa, {{"des_razon", "INVERSIONES"}});
    Empresa(kPersona,
            {{"des_ape_pat", "QUISPE"}, {"des_ape_mat", "MAMANI"}, {"des_nombres", "JUAN"}});
    frmListaDetEmpReorg l;
    l.Contexto.RucDeclarante = kDeclarante;
    arnes::Muestra(&l);
    EXPECT_EQ(l.Frame1->Caption(), "Empresas Registradas");
    EXPECT_EQ(l.Label1->Caption(), "Total de Empresas Registradas :");
    EXPECT_EQ(l.TxtTotalEmpresas->Text(), "2");
    controles::GrillaDatos* g = arnes::Busca<controles::GrillaDatos>(&l, "grdDetalleCasilla");
    arnes::Busca<controles::ControlDatos>(&l, "dtaDatos");
    QStringList captions;
    for (int i = 0; i < 7; ++i) captions << g->Columna(i).Caption();
    EXPECT_EQ(captions, (QStringList{"tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "casilla",
                                     QString::fromUtf8("Número de RUC"),
                                     QString::fromUtf8("Apellidos y Nombres / Razón social")}));
    QStringList botones;
    for (int i = 0; i < 4; ++i) botones << Boton(&l, i)->text();
    EXPECT_EQ(botones, (QStringList{"&Nuevo", "&Modificar", "&Eliminar", "&Salir"}));
    Selecciona(l, kEmpresa);
    EXPECT_EQ(l.TextoFila("describe"), "INVERSIONES  ");
    Selecciona(l, kPersona);
    EXPECT_EQ(l.TextoFila("describe"), "QUISPE MAMANI JUAN");
    EXPECT_EQ(l.TextoFila("tip_doc_d"), "6");
}

// A sent declaration: only Salir, a double click opens nothing, the count
// still goes back.
TEST_F(Reorg, LaListaDeUnaDeclaracionEnviadaSoloSale) {
    Empresa(kEmpresa, {{"des_razon", "INVERSIONES"}});
    Empresa(kEmpresa2, {{"des_razon", "TRANSPORTES"}});
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmListaDetEmpReorg*>(w);
        EXPECT_TRUE(l.Contexto.DesdeHistorico);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Boton(&l, i)->isEnabled()) << i;
        EXPECT_TRUE(Boton(&l, 3)->isEnabled());
        l.SeleccionaFila(1);
        DobleClicEnFila(l, 1);
        arnes::Clic(Boton(&l, 3));
    }});
    const QVariant total = despachador::AbreFormulario({.Ruc = kDeclarante,
                                                        .Modo = 1,
                                                        .Clave = "frmAnexo278",
                                                        .DesdeHistorico = true,
                                                        .Correlativo = "001"});
    EXPECT_EQ(total.toString(), "2");
    EXPECT_EQ(abiertas_, QStringList{"frmListaDetEmpReorg"});
    EXPECT_TRUE(esc.textos().isEmpty());
}

// A double click changes the row under it; deleting asks, No keeps it, Yes
// removes only that company's row; the close box leaves the count too.
TEST_F(Reorg, LaListaModificaYElimina) {
    Empresa(kEmpresa, {{"des_razon", "INVERSIONES"}});
    Empresa(kEmpresa, {{"des_razon", "AJENA"}}, kEmpresa2);  // another declarant's
    QString abierta;
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmListaDetEmpReorg*>(w);
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1");
            DobleClicEnFila(l, 0);
            esc.responde(mensajes::vbNo);
            arnes::Clic(Boton(&l, 2));
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1");
            ASSERT_EQ(esc.cajas().size(), 1u);
            EXPECT_EQ(esc.cajas()[0].texto,
                      QString::fromUtf8("¿ Esta seguro de eliminar el registro ? "));
            EXPECT_EQ(esc.cajas()[0].titulo, kTituloLista);
            EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Pregunta);
            EXPECT_EQ(esc.cajas()[0].respuestaDefecto(), mensajes::vbYes);
            EXPECT_EQ(Filas(), 2);
            esc.responde(mensajes::vbYes);
            arnes::Clic(Boton(&l, 2));
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "0");
            EXPECT_EQ(Filas(), 1);
            l.close();
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetEmpresasReorg*>(w);
            abierta = e.NroRuc + "/" + QString::number(e.Contexto.Accion);
            arnes::Clic(Boton(&e, 1));
        },
    });
    const QVariant total =
        despachador::AbreFormulario({.Ruc = kDeclarante, .Modo = 1, .Clave = "frmAnexo278"});
    EXPECT_EQ(abierta, kEmpresa + "/2");
    EXPECT_EQ(total.toString(), "0");
    EXPECT_EQ(Columnas(kEmpresa)[1], kEmpresa2);
}

}  // namespace
