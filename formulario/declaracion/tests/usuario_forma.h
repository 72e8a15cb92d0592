#pragma once
// The form's tests at the user's level: a demo taxpayer on an installed
// suite with every window of the program registered, the form shown (as the
// program shows it, over its main window) and a driver that acts on it only
// through clicks and keys.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QTabWidget>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/filas.h"

namespace declaracion::prueba {

inline const QString kRucDemo = QStringLiteral("20100047218");
inline const QString kRazonDemo = QStringLiteral("COMERCIAL ANDINA DEL SUR S.A.");

class FormaUsuario : public SuiteFormulario {
public:
    static void SetUpTestSuite() {
        SuiteFormulario::SetUpTestSuite();
        suite().agregaUsuario("USUARIO", "0");
        suite().agregaContribuyente(kRucDemo, kRazonDemo, "USUARIO");
        ventanas::RegistraTodas();
    }
    void SetUp() override {
        SuiteFormulario::SetUp();
        estado::UsuarioSistema = "USUARIO";
    }
    void TearDown() override {
        u.reset();
        form.reset();
        SuiteFormulario::TearDown();
    }

    // A new declaration, shown, its taxpayer chosen by the user.
    void nueva() {
        muestra(0);
        auto* cmb = form->Control<controles::ListaDesplegable>("CmbRuc");
        int i = 0;
        while (i < cmb->ListCount() && !cmb->List(i).startsWith(kRucDemo)) ++i;
        ASSERT_TRUE(u->Elige("CmbRuc", i));
        esc.limpia();
    }
    // The stored declaration of the demo taxpayer opened from the list (the
    // sent one of that correlative from the sent list), shown.
    void guardada(const QString& enviada = QString()) {
        muestra(1, enviada);
        esc.limpia();
    }
    // Closes the form as the user does, with Salir; a question whether to
    // save is answered No. Its unload runs. The messages it showed.
    QStringList cierra() {
        esc.limpia();
        if (form && form->isVisible()) {
            esc.responde(mensajes::vbNo);
            EXPECT_TRUE(u->Clic("CmdCancelar"));
            EXPECT_FALSE(form->isVisible()) << "Salir left the form open";
        }
        const QStringList vistos = esc.textos();
        esc.limpia();
        u.reset();
        form.reset();
        return vistos;
    }

    // Clicks each answer whose question is still open and reachable.
    void contesta(std::initializer_list<const char*> opciones) {
        for (const char* o : opciones) {
            const QString nombre = QString::fromUtf8(o);
            auto* familia = form->Opciones(controles::ArregloDeNombre(nombre));
            if (familia->Seleccionado() >= 0) continue;
            if (u->Impedimento(nombre).isEmpty()) u->Clic(nombre);
        }
    }
    // Every question the identification's page gate asks for, answered "No"
    // where it is a yes-or-no question.
    void pasaIdentificacion() {
        contesta({"OptITF(0)", "OpRegRenta(1)", "OptPlan(1)", "OptRectifica(0)", "OptActEco(0)",
                  "OptDomiciliado(1)", "OptTipoCont(0)", "OptInafectacion(0)", "OptDonaciones(0)",
                  "OptConvEstab(0)", "OptContMonExt(0)", "OptDecPagMonExt(1)",
                  "OptBeneficiosTrib(0)", "OptMineria(0)", "OptReorganizacion(0)", "OptItan(0)",
                  "OptItanAnexo(0)", "OptLeyAmazonia(0)", "OptUbicAmazonia(0)"});
    }

    // The trial balance of a user who must declare it (its "Si" clicked
    // first), typed in the detail of its first row: a fine of 100 on the
    // debit side against a credit of 100 on another results account, so the
    // balance is even and the year's result 0.
    void balanceConMulta() {
        ASSERT_TRUE(u->Clic("grdBalanceAPP"));
        const auto detalle =
            abre([&] { EXPECT_TRUE(u->Clic("cmdDetalleBalance")); },
                 [](QWidget* w) {
                     arnes::Usuario a(w);
                     auto* cuentas = arnes::Busca<controles::ListaDesplegable>(w, "cboCuentas");
                     for (auto [cuenta, caja] :
                          {std::pair{"65921", "txtMovEjer(0)"}, {"651 ", "txtMovEjer(1)"}}) {
                         int i = 0;
                         while (i < cuentas->ListCount() - 1 &&
                                !cuentas->List(i).trimmed().startsWith(cuenta))
                             ++i;
                         EXPECT_TRUE(a.Elige("cboCuentas", i));
                         EXPECT_TRUE(a.Escribe(caja, "100"));
                         a.TeclaAlFoco(Qt::Key_Tab);
                         EXPECT_TRUE(a.Clic("CmdGrabar"));
                     }
                 });
        ASSERT_EQ(detalle.nombre, "frmDetalleBalance");
        for (auto [cuenta, columna] : {std::pair{"65921", "result_nat_p"}, {"651", "result_nat_g"}})
            ASSERT_EQ(db().escalar(QString("SELECT %1 FROM TMPFKZABALANCE WHERE codigo = '%2'")
                                       .arg(columna, cuenta))
                          .toString(),
                      "100")
                << cuenta;
    }

    // Box 876's window: an activity begun before the year, the previous
    // year's income typed in the assistant of box 705, then Grabar.
    static void ingresoAnterior(QWidget* w) {
        arnes::Usuario a(w);
        EXPECT_TRUE(a.Enfoca("mkeFecIni"));
        a.TeclaAlFoco(Qt::Key_Home);
        a.EscribeAlFoco("01/01/2010");
        a.TeclaAlFoco(Qt::Key_Tab);
        const auto anterior = arnes::Usuario::Abre(
            [&] { EXPECT_TRUE(a.Tecla("txtValor(705)", Qt::Key_Return)); },
            [](QWidget* d) {
                arnes::Usuario b(d);
                for (auto [caja, monto] : {std::pair{"txtValor(707)", "5000000"},
                                           {"txtValor(708)", "0"},
                                           {"txtValor(709)", "0"}}) {
                    EXPECT_TRUE(b.Escribe(caja, monto));
                    b.TeclaAlFoco(Qt::Key_Tab);
                }
                EXPECT_TRUE(b.Clic("CmdGrabar"));
            });
        EXPECT_EQ(anterior.nombre, "frmvehcas705");
        EXPECT_TRUE(a.Clic("CmdGrabar"));
    }
    // Box 876's net income through its window (the vehicles' "Si" clicked
    // before).
    void ingresosNetos() {
        const auto v =
            abre([&] { EXPECT_TRUE(u->Tecla("txtValor(876)", Qt::Key_Return)); }, ingresoAnterior);
        EXPECT_EQ(v.nombre, "frmVehIngresosNetos");
        EXPECT_EQ(arnes::TextoDe(u->Control("txtValor(876)")), "5,000,000")
            << esc.textos().join('|').toStdString();
    }

    // Every page and sub-page opened by its tab, each leaving the
    // declaration unmarked.
    void recorrePaginas() {
        std::function<void(controles::Pestanas*)> recorre = [&](controles::Pestanas* tira) {
            for (int i = 0; i < tira->Tabs(); ++i) {
                if (!tira->TabVisible(i) || !tira->TabEnabled(i)) continue;
                EXPECT_TRUE(u->Pestana(tira->objectName(), i));
                for (auto* dentro : tira->Pagina(i)->findChildren<controles::Pestanas*>()) {
                    QWidget* w = dentro->parentWidget();
                    while (w && !qobject_cast<QTabWidget*>(w)) w = w->parentWidget();
                    if (w == tira) recorre(dentro);
                }
                EXPECT_FALSE(form->Modificado) << tira->objectName().toStdString() << " " << i;
            }
        };
        recorre(form->SSTab1);
    }

    // The window a gesture opened, handled by `trato` while it is open.
    arnes::Usuario::Abierta abre(const std::function<void()>& gesto,
                                 const arnes::Usuario::Trato& trato = {}) {
        return arnes::Usuario::Abre(gesto, trato);
    }

    std::unique_ptr<FrmKXI> form;
    std::unique_ptr<arnes::Usuario> u;

private:
    void muestra(short modo, const QString& enviada = QString()) {
        form = std::make_unique<FrmKXI>();
        form->Contexto.ModoApertura = modo;
        if (modo == 1) {
            form->Contexto.DesdeHistorico = !enviada.isEmpty();
            form->Contexto.Correlativo = enviada;
            form->Contexto.RucDeclarante = kRucDemo;
            form->Contexto.RazonSocial = kRazonDemo;
        }
        ASSERT_TRUE(form->Carga());
        form->resize(1280, 900);
        // modal over the rest of the program, as the opener shows it
        form->setWindowModality(Qt::ApplicationModal);
        arnes::Muestra(form.get());
        u = std::make_unique<arnes::Usuario>(
            form.get(), [f = form.get()](const QString& n) { return f->LugarDeControl(n); });
    }
};

// One row of a section's working table, as its dialog would add it, with the
// columns of `extra` besides. Sections that share a table get rows of their
// own numbers (`n`).
inline void Siembra(const FrmKXI::Lanzador& l, int n, const QVariantMap& extra = {}) {
    const auto L = &texto::u;
    QVariantMap v{{"doc_id_d", kRucDemo}};
    // the section's fixed condition ("ind_tipo_oper = 1") and the projects'
    // page, entry 0 of a new row
    if (l.filtro) v[L(l.filtro).section(" = ", 0, 0)] = L(l.filtro).section(" = ", 1);
    if (L(l.tabla) == "TMPFKZEGASINV") v["ind_beneficio"] = L(l.fijas.at(0).second);
    if (l.columnaParo) v[L(l.columnaParo)] = n;
    for (const FrmKXI::ClaveFila& c : l.claves)
        v[L(c.columna)] = c.tipo == FrmKXI::TipoClave::Numero  ? QVariant(n)
                          : c.tipo == FrmKXI::TipoClave::Texto ? QVariant(QString("T%1").arg(n))
                                                               : QVariant(QDate(2018, 1, n));
    v.insert(extra);
    pruebas::InsertaFila(estado::Base(), L(l.tabla), v);
}

// Box 108's assistant: the user's loss of an earlier year, 900, accepted.
inline void PerdidaAnterior(QWidget* w) {
    arnes::Usuario a(w);
    EXPECT_TRUE(a.Clic("optsisAnt(0)"));
    EXPECT_TRUE(a.Enfoca("txtmonto(30)"));
    a.TeclaAlFoco(Qt::Key_Home);
    a.TeclaAlFoco(Qt::Key_End, Qt::ShiftModifier);
    a.EscribeAlFoco("900");
    a.TeclaAlFoco(Qt::Key_Tab);
    EXPECT_TRUE(a.Clic("CmdGrabar"));
}

// Concession `n` ("UEA0n") of the demo taxpayer's mining annex, as its record
// stores it.
inline QVariantMap ConcesionDemo(int n) {
    const auto L = &texto::u;
    return {{"doc_id_d", kRucDemo},
            {"nro_anexo", n},
            {"nro_concesion", QString("UEA0%1").arg(n)},
            {"des_activ_rel", L("CONCESIÓN AÑAÑUCA")},
            {"fec_firma_conv", "2010-10-10"},
            {"fec_vigen_conv", "2010-10-10"},
            {"num_plazo_dura", "30"},
            {"mto_tot_activo", "1000"},
            {"mto_tot_pasivo", "700"},
            {"mto_tot_patrim", "300"},
            {"mto_vtas_netas", "10000"},
            {"tasa_imp_renta", "29.50"},
            {"mto_imp_renta", "2950"}};
}

}  // namespace declaracion::prueba
