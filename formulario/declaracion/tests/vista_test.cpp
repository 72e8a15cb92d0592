// The declaration form as a user reads it, on a shown form: every page and
// sub-page of a new declaration and of stored ones of both plans walked, each
// visible input with one visible label, no two controls on top of each
// other, exactly the chosen plan's balance sheet; the trial-balance tab
// follows its question.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalBlocker>
#include <functional>
#include <memory>
#include <set>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_tablas.h"
#include "formulario/declaracion/tests/paginas_prueba.h"
#include "formulario/shell/estado.h"
#include "pruebas/estado_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

using namespace controles;
using namespace declaracion;

namespace {

const QString kRuc = QStringLiteral("20100000001");

class Vista : public pruebas::SuiteInstalada {
protected:
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        suite().agregaUsuario("USUARIO", "0");
        suite().agregaContribuyente(kRuc, "EMPRESA UNO SAC");
    }

    void SetUp() override {
        pruebas::ApuntaEstado(db(), util);
        estado::UsuarioSistema = "USUARIO";
        for (const char* t : {"CAB", "DET"}) db().ejecuta("DELETE FROM " + QString::fromLatin1(t));
    }
    void TearDown() override { pruebas::SueltaEstado(); }

    // plan 0: a new declaration; 1 or 2: a stored one of that plan.
    std::unique_ptr<FrmKXI> abre(int plan) {
        db().ejecuta("DELETE FROM DET");
        if (plan > 0)
            for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
                     {"805", "0"}, {"213", "1"}, {"870", QString::number(plan)}, {"878", "0"}})
                pruebas::InsertaFila(db(), "DET", {{"casilla", c}, {"i_valor", v}});
        auto f = std::make_unique<FrmKXI>();
        if (plan > 0) {
            f->Contexto.ModoApertura = 1;
            f->Contexto.RucDeclarante = kRuc;
            f->Contexto.RazonSocial = "EMPRESA UNO SAC";
        }
        EXPECT_TRUE(f->Carga());
        if (plan == 0) {
            auto* cmb = f->Control<ListaDesplegable>("CmbRuc");
            cmb->setListIndex(cmb->ListCount() - 1);
        }
        arnes::Muestra(f.get());
        esc.limpia();
        return f;
    }

    arnes::Escenario esc;
    utilitario::Utilitario util;
};

using prueba::RecorrePaginas;

bool Visible(QWidget* w) { return w && w->isVisible(); }

// The visible labels of an input: its box labels, its own label, the designed
// label the tables give it.
QStringList EtiquetasDe(FrmKXI& f, QWidget* w) {
    QStringList r;
    const QString nombre = w->objectName();
    auto agrega = [&](QWidget* e) {
        auto* l = qobject_cast<QLabel*>(e);
        if (Visible(l) && !l->text().trimmed().isEmpty()) r << l->objectName();
    };
    if (nombre.startsWith("txtValor(")) {
        const int n = nombre.mid(9).chopped(1).toInt();
        agrega(f.findChild<QWidget*>(QStringLiteral("lblCasilla(%1)").arg(n)));
        // an ITF box of the debt page reads its concept's label
        for (const ParDeuda& p : ParesDeudaFrmKXI())
            if (p.itf == n && p.renta && r.isEmpty()) {
                QStringList renta;
                if (auto* c = f.findChild<QWidget*>(QStringLiteral("txtValor(%1)").arg(p.renta)))
                    renta = EtiquetasDe(f, c);
                if (!renta.isEmpty()) r << "ITF:" + renta.first();
            }
    }
    agrega(f.findChild<QWidget*>("rotulo:" + nombre));
    for (const RotuloDiseno& d : RotulosFrmKXI())
        if (nombre == QLatin1String(d.control) && *d.etiqueta)
            agrega(f.Control(QString::fromLatin1(d.etiqueta)));
    return r;
}

// Inputs a user reads by the frame or question above them.
const std::set<QString> kSinEtiqueta = {
    "TxtAyuda", "TxtAyuda1",     // the help line
    "cboBanco", "txtNumCheque",  // the payment control's own, labelled inside it
};

void RevisaPagina(FrmKXI& f, QWidget* pagina, const QString& donde, int plan) {
    QList<QWidget*> vistos;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const bool entrada =
            qobject_cast<CajaTexto*>(w) || qobject_cast<ListaDesplegable*>(w) ||
            ((qobject_cast<BotonOpcion*>(w) || qobject_cast<CasillaVerificacion*>(w)));
        if (qobject_cast<QLabel*>(w) || entrada) vistos << w;
        if (!entrada || kSinEtiqueta.count(w->objectName())) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_FALSE(b->text().isEmpty()) << "plan " << plan << " " << donde.toStdString()
                                              << " " << w->objectName().toStdString();
            continue;
        }
        if (!w->objectName().startsWith("txtValor(") && !w->objectName().startsWith("txt") &&
            !w->objectName().startsWith("Txt") && !w->objectName().startsWith("cbo") &&
            !w->objectName().startsWith("Cmb") && !w->objectName().startsWith("mke"))
            continue;  // the inner parts of a composite control
        const QStringList e = EtiquetasDe(f, w);
        EXPECT_EQ(e.size(), 1) << "plan " << plan << " " << donde.toStdString() << " "
                               << w->objectName().toStdString() << ": "
                               << e.join(", ").toStdString();
    }
    // No two controls on top of each other (a frame holds its own).
    for (int i = 0; i < vistos.size(); ++i)
        for (int j = i + 1; j < vistos.size(); ++j) {
            QWidget* a = vistos[i];
            QWidget* b = vistos[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect ra(a->mapTo(pagina, QPoint()), a->size());
            const QRect rb(b->mapTo(pagina, QPoint()), b->size());
            EXPECT_FALSE(ra.intersects(rb))
                << "plan " << plan << " " << donde.toStdString() << " "
                << a->objectName().toStdString() << " " << b->objectName().toStdString();
        }
}

TEST_F(Vista, CadaEntradaConUnaEtiquetaYNadaEncimaDeOtraCosa) {
    for (int plan : {0, 1, 2}) {
        auto f = abre(plan);
        RecorrePaginas(*f, [&](QWidget* p, const QString& d) { RevisaPagina(*f, p, d, plan); });
        if (HasFailure()) return;
    }
}

// A computed box is locked, not switched off: the user still reaches it with
// Tab and reads it, as every box of the design has its tab stop.
TEST_F(Vista, LasCasillasBloqueadasConservanSuParada) {
    for (int plan : {0, 1, 2}) {
        auto f = abre(plan);
        int bloqueadas = 0;
        RecorrePaginas(*f, [&](QWidget* p, const QString& d) {
            for (CajaTexto* c : p->findChildren<CajaTexto*>()) {
                if (!c->isVisible() || !c->isEnabled() || !c->Locked() ||
                    !c->objectName().startsWith("txtValor("))
                    continue;
                ++bloqueadas;
                EXPECT_TRUE(c->focusPolicy() & Qt::TabFocus)
                    << "plan " << plan << " " << d.toStdString() << " "
                    << c->objectName().toStdString();
            }
        });
        EXPECT_GT(bloqueadas, 0) << "plan " << plan;
    }
}

// The representation-expense grid keeps its designed columns, not one per
// field of its table.
TEST_F(Vista, LaGrillaDeGastosDeRepresentacionConSusColumnas) {
    auto f = abre(0);
    auto* g = f->Control<GrillaDatos>("grdgastosPresent");
    QStringList encabezados;
    for (int i = 0; i < g->Columnas(); ++i) encabezados << g->Columna(i).Caption();
    EXPECT_EQ(encabezados,
              (QStringList{"tipo doc", "Número de RUC", "Razón social", "Monto Anual"}));
}

// The construction method is chosen on its own page, where its description
// then reads whole.
TEST_F(Vista, ElMetodoDeLaConstructoraEnSuPaginaConSuDescripcion) {
    auto f = abre(0);
    {
        const QSignalBlocker quieto1(f->SSTab1), quieto4(f->SSTab4);
        f->SSTab1->setTab(5);
        f->SSTab4->setTab(11);
    }
    arnes::Procesa();
    auto* a = arnes::Busca<BotonOpcion>(f.get(), "Optmetodo(0)");
    ASSERT_TRUE(a->isVisible());
    arnes::Clic(a);
    arnes::Procesa();
    auto* d = arnes::Busca<QLabel>(f.get(), "lblmetodoA");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->text().startsWith("Asignar a cada ejercicio gravable"));
    EXPECT_GE(d->height(), d->heightForWidth(d->width()));
    EXPECT_LE(d->mapTo(f->SSTab4, QPoint(d->width(), 0)).x(), f->SSTab4->width());
}

TEST_F(Vista, SoloElBalanceDelPlanElegido) {
    for (int plan : {0, 1, 2}) {
        auto f = abre(plan);
        const bool uno = plan == 1;  // a new declaration starts on plan 2
        // Whatever page receives the focus first, the first is the opening's.
        for (auto [marco, primera, delPlan] :
             {std::tuple{1, 300, uno}, {6, 331, uno}, {9, 359, !uno}, {5, 401, !uno}}) {
            QWidget* m = f->Frame1.at(marco);
            EXPECT_EQ(!m->isHidden(), delPlan) << "plan " << plan << " Frame1(" << marco << ")";
            QWidget* caja = f->cajasValor.elemento(primera);
            EXPECT_EQ(!m->isHidden() && caja->isVisibleTo(m) && HabilitadoEfectivo(caja), delPlan)
                << "plan " << plan << " box " << primera;
        }
    }
}

TEST_F(Vista, LaPestanaDelBalanceDeComprobacionSigueASuPregunta) {
    auto f = abre(0);
    EXPECT_FALSE(f->SSTab3->TabEnabled(3));
    auto* si = arnes::Busca<BotonOpcion>(f.get(), "OptActEco(1)");
    auto* no = arnes::Busca<BotonOpcion>(f.get(), "OptActEco(0)");
    si->setValue(true);
    EXPECT_TRUE(f->SSTab3->TabVisible(3));
    EXPECT_TRUE(f->SSTab3->TabEnabled(3));
    no->setValue(true);
    EXPECT_FALSE(f->SSTab3->TabVisible(3));
    EXPECT_FALSE(f->SSTab3->TabEnabled(3));
}

}  // namespace

TEST_F(Vista, AbrirUnaDeclaracionConPerdidaNoAvisaDelSistemaDeArrastre) {
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
             {"805", "0"}, {"213", "1"}, {"870", "2"}, {"878", "0"}, {"107", "5000"}})
        pruebas::InsertaFila(db(), "DET", {{"casilla", c}, {"i_valor", v}});
    FrmKXI f;
    f.Contexto.ModoApertura = 1;
    f.Contexto.RucDeclarante = kRuc;
    f.Contexto.RazonSocial = "EMPRESA UNO SAC";
    ASSERT_TRUE(f.Carga());
    arnes::Muestra(&f);
    for (const QString& t : esc.textos())
        EXPECT_FALSE(t.contains("sistema de arrastre")) << t.toStdString();
    auto* a = f.Opciones("OptArrastre2005");
    EXPECT_EQ(a->Seleccionado(), 0);  // the choice itself stays
    // a user's choice is told
    esc.limpia();
    (*a)[1]->setValue(true);
    EXPECT_EQ(esc.textos(), QStringList{"Usted está optando por el sistema de arrastre B"});
}
