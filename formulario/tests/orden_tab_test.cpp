// The Tab key in every page of the form and every dialog of the dispatcher's
// table walks the controls as the user reads them: frame by frame, top to
// bottom, left to right, the command buttons last; where a window keeps an
// order of its own, the pair is listed with its reason. Enter that chooses
// from an open list only chooses; Escape on an open list only closes it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "formulario/tests/dialogos_prueba.h"

namespace {

using namespace prueba_dialogos;

// A control the Tab key stops at, as the window shows it now.
bool Alcanzable(QWidget* w, QWidget* ventana) {
    return w->isVisibleTo(ventana) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

// Whether `b` stands after `a` as the user reads: below it or in a column to
// its right, compared where their ways up to the window meet.
bool Despues(QWidget* a, QWidget* b) {
    QWidget* ca = a;
    while (ca->parentWidget() && !ca->parentWidget()->isAncestorOf(b)) ca = ca->parentWidget();
    QWidget* cb = b;
    while (cb->parentWidget() && cb->parentWidget() != ca->parentWidget()) cb = cb->parentWidget();
    if (ca == cb) return true;  // one inside the other
    const QRect ra = ca->geometry(), rb = cb->geometry();
    constexpr int holgura = 3;
    if (rb.top() >= ra.bottom() - holgura) return true;
    if (rb.left() >= ra.right() - holgura) return true;
    return false;
}

// The first of `todos` as the user reads: none before it.
QWidget* PrimeroAlLeer(const QList<QWidget*>& todos) {
    QWidget* primero = todos.first();
    for (QWidget* w : todos)
        if (Despues(w, primero) && !Despues(primero, w)) primero = w;
    return primero;
}

// The controls Tab walks from the focus, to the first one seen twice or
// (with `dentro`) the first one outside it.
QList<QWidget*> Recorre(QWidget* ventana, QWidget* dentro = nullptr, int maximo = 400) {
    arnes::Usuario u(ventana);
    QList<QWidget*> r;
    for (int i = 0; i < maximo; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || r.contains(f) || (dentro && !dentro->isAncestorOf(f))) break;
        r << f;
        u.TeclaAlFoco(Qt::Key_Tab);
        arnes::Procesa();
    }
    return r;
}

// The steps out of reading order, "a -> b" each.
QStringList FueraDeOrden(const QList<QWidget*>& cadena, const std::set<QString>& propios) {
    QStringList r;
    for (qsizetype i = 1; i < cadena.size(); ++i) {
        const QString paso = arnes::Nombre(cadena[i - 1]) + " -> " + arnes::Nombre(cadena[i]);
        if (!Despues(cadena[i - 1], cadena[i]) && !propios.count(paso)) r << paso;
    }
    return r;
}

// Every page of the form, opened by its tab: from the page's first control
// Tab reaches every control of it in reading order, and leaves it for the
// next page's or the buttons only after the last.
TEST_F(Dialogos, ElTabDelFormularioSigueLaPantalla) {
    declaracion::FrmKXI f;
    ASSERT_TRUE(CargaGuardada(f, "EMPRESA UNO S.A."));
    declaracion::prueba::PasaIdentificacion(f);
    arnes::Usuario u(&f);
    QStringList fallas;
    int paginas = 0;
    std::function<void(controles::Pestanas*)> recorreTira = [&](controles::Pestanas* tira) {
        for (int i = 0; i < tira->count(); ++i) {
            // a page switched off or hidden is not the user's now
            if (!tira->isVisibleTo(&f) || !tira->isTabEnabled(i) || !tira->isTabVisible(i) ||
                !u.Pestana(tira->objectName(), i))
                continue;
            arnes::Procesa();
            QWidget* pag = tira->Pagina(i);
            QList<QWidget*> todos;
            for (QWidget* w = pag->nextInFocusChain(); w != pag; w = w->nextInFocusChain())
                if (pag->isAncestorOf(w) && Alcanzable(w, &f) &&
                    !qobject_cast<controles::Pestanas*>(w->parentWidget()))
                    todos << w;
            if (todos.isEmpty()) continue;
            ++paginas;
            QWidget* primero = PrimeroAlLeer(todos);
            primero->setFocus(Qt::TabFocusReason);
            arnes::Procesa();
            const QList<QWidget*> cadena = Recorre(&f, pag);
            const QString donde = tira->objectName() + ":" + QString::number(i) + ": ";
            for (const QString& p : FueraDeOrden(cadena, {})) fallas << donde + p;
            for (QWidget* w : todos)
                // an option family is one stop, at its chosen option
                if (!cadena.contains(w) && !qobject_cast<QRadioButton*>(w))
                    fallas << donde + "sin alcanzar " + arnes::Nombre(w);
        }
    };
    for (auto* tira : f.findChildren<controles::Pestanas*>()) recorreTira(tira);
    EXPECT_GE(paginas, 20);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
    f.Descarga();
}

// The innermost strip around `w` in its window; null when none.
controles::Pestanas* TiraDe(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* t = qobject_cast<controles::Pestanas*>(p)) return t;
    return nullptr;
}

// Where the focused `w` lies out of view in a scroll area holding it (not
// whole in view when it fits there, else not at all; in an area inside
// another, the inner area in the outer): the area's name, or nothing.
QString FueraDeVista(QWidget* w) {
    QWidget* visto = w;
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p)) {
            const QRect vista = a->viewport()->rect();
            const QRect r(visto->mapTo(a->viewport(), QPoint(0, 0)), visto->size());
            const bool cabe = r.width() <= vista.width() && r.height() <= vista.height();
            if (cabe ? !vista.contains(r) : !vista.intersects(r)) return arnes::Nombre(a);
            visto = a;
        }
    return QString();
}

class Ronda : public Dialogos {
protected:
    QStringList aVaciar() const override { return {"CONT", "CAB", "HCAB", "DET"}; }
};

// Every page of the form, opened by its tab: from the box the tab leads to
// Tab goes round until the focus comes back, reaching every control of the
// page that takes the focus (an option family at one of its options) but
// those the strip passes by to lead there; from the page's first control
// shift+Tab goes round reaching every one. On a form smaller than its pages
// each control the focus comes to is in view.
TEST_F(Ronda, ElTabDeCadaPaginaLlegaATodo) {
    declaracion::FrmKXI f;
    ASSERT_TRUE(CargaGuardada(f, "EMPRESA UNO S.A."));
    declaracion::prueba::PasaIdentificacion(f);
    f.resize(f.width() * 3 / 4, f.height() * 2 / 3);
    arnes::Procesa();
    arnes::Usuario u(&f);
    QStringList fallas;
    int paginas = 0;
    for (auto* tira : f.findChildren<controles::Pestanas*>()) {
        for (int i = 0; i < tira->count(); ++i) {
            if (!tira->isVisibleTo(&f) || !tira->isTabEnabled(i) || !tira->isTabVisible(i) ||
                !u.Pestana(tira->objectName(), i))
                continue;
            arnes::Procesa();
            QWidget* pag = tira->Pagina(i);
            // Tab onto the strip, from the control before it, as the user
            // comes to it: its handler may lead on into the page
            QWidget* antes = tira->tabBar()->previousInFocusChain();
            while (antes != tira->tabBar() && !Alcanzable(antes, &f))
                antes = antes->previousInFocusChain();
            antes->setFocus(Qt::TabFocusReason);
            arnes::Procesa();
            u.TeclaAlFoco(Qt::Key_Tab);
            arnes::Procesa();
            QWidget* destino = QApplication::focusWidget();
            // what Tab passes by there
            QSet<QWidget*> pasados;
            for (QWidget* w = tira->tabBar()->nextInFocusChain(); destino && w != destino;
                 w = w->nextInFocusChain())
                pasados << w;
            QList<QWidget*> todos;
            for (QWidget* w = pag->nextInFocusChain(); w != pag; w = w->nextInFocusChain())
                // a strip inside the page has its own pages, swept with it
                if (pag->isAncestorOf(w) && Alcanzable(w, &f) && TiraDe(w) == tira) todos << w;
            if (todos.isEmpty()) continue;
            QWidget* primera = PrimeroAlLeer(todos);
            ++paginas;
            const QString donde = tira->objectName() + ":" + QString::number(i) + ": ";
            for (const bool atras : {false, true}) {
                if (atras || !destino)
                    primera->setFocus(Qt::TabFocusReason);
                else
                    destino->setFocus(Qt::TabFocusReason);
                arnes::Procesa();
                QWidget* inicio = QApplication::focusWidget();
                const QString tecla = atras ? "shift+Tab" : "Tab";
                QSet<QWidget*> ronda;
                QStringList nombres;
                for (int n = 0; n < 400; ++n) {
                    u.TeclaAlFoco(atras ? Qt::Key_Backtab : Qt::Key_Tab,
                                  atras ? Qt::ShiftModifier : Qt::NoModifier);
                    arnes::Procesa();
                    QWidget* w = QApplication::focusWidget();
                    if (!w || w == inicio || ronda.contains(w)) break;
                    if (const QString a = FueraDeVista(w); !a.isEmpty())
                        fallas << donde + tecla + ": " + arnes::Nombre(w) +
                                      " fuera de la vista de " + a;
                    ronda << w;
                    nombres << arnes::Nombre(w);
                }
                if (QApplication::focusWidget() != inicio)
                    fallas << donde + tecla + ": la vuelta no vuelve a " + arnes::Nombre(inicio) +
                                  ": " + nombres.join(", ") + " -> " +
                                  arnes::Nombre(QApplication::focusWidget());
                for (QWidget* w : todos) {
                    if (ronda.contains(w) || w == inicio || (!atras && pasados.contains(w)))
                        continue;
                    // an option family is one stop, at its chosen option
                    if (auto* o = qobject_cast<controles::BotonOpcion*>(w); o && o->Familia()) {
                        bool alcanzada = false;
                        for (QWidget* x : ronda)
                            if (auto* b = qobject_cast<controles::BotonOpcion*>(x))
                                alcanzada = alcanzada || b->Familia() == o->Familia();
                        if (alcanzada) continue;
                    }
                    fallas << donde + tecla + " no llega a " + arnes::Nombre(w);
                }
            }
        }
    }
    EXPECT_GE(paginas, 15);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
    f.Descarga();
}

// The debt page: Tab from its boxes reaches the payment method under them
// before the buttons, for a cheque its bank and number too, and shift+Tab
// walks it back; the options' access keys are the form's only ones.
TEST_F(Ronda, ElPagoEstaEnLaVueltaDeLaDeuda) {
    declaracion::FrmKXI f;
    ASSERT_TRUE(CargaGuardada(f, "EMPRESA UNO S.A."));
    declaracion::prueba::PasaIdentificacion(f);
    arnes::Usuario u(&f);
    // every page opened, so that every control is built
    for (auto* tira : f.findChildren<controles::Pestanas*>())
        for (int i = 0; i < tira->count(); ++i)
            if (tira->isVisibleTo(&f) && tira->isTabEnabled(i) && tira->isTabVisible(i))
                u.Pestana(tira->objectName(), i);
    ASSERT_TRUE(u.Pestana("SSTab1", 4));
    arnes::Procesa();
    const auto hasta = [&](const QString& fin, bool atras) {
        QStringList r;
        for (int n = 0; n < 40 && arnes::Nombre(QApplication::focusWidget()) != fin; ++n) {
            u.TeclaAlFoco(atras ? Qt::Key_Backtab : Qt::Key_Tab,
                          atras ? Qt::ShiftModifier : Qt::NoModifier);
            arnes::Procesa();
            r << arnes::Nombre(QApplication::focusWidget());
        }
        return r;
    };
    ASSERT_TRUE(u.Enfoca("txtValor(144)"));
    EXPECT_EQ(hasta("CmdGrabar", false),
              (QStringList{"txtValor(146)", "txtValor(165)", "txtValor(180)", "optFormaPago(0)",
                           "CmdGrabar"}));
    EXPECT_EQ(hasta("txtValor(165)", true),
              (QStringList{"optFormaPago(0)", "txtValor(180)", "txtValor(165)"}));
    // a cheque chosen by Space: its bank and number follow it
    hasta("optFormaPago(0)", false);
    u.TeclaAlFoco(Qt::Key_Space);
    EXPECT_EQ(f.FormaDePagoQVR1->formapago(), "C");
    EXPECT_EQ(hasta("CmdGrabar", false), (QStringList{"cboBanco", "txtNumCheque", "CmdGrabar"}));
    EXPECT_EQ(hasta("txtValor(180)", true),
              (QStringList{"txtNumCheque", "cboBanco", "optFormaPago(0)", "txtValor(180)"}));
    // Alt with an option's key chooses it, from anywhere on the form
    u.TeclaAlFoco(Qt::Key_T, Qt::AltModifier);
    QTest::qWait(200);  // the option's click, animated
    EXPECT_EQ(f.FormaDePagoQVR1->formapago(), "E");
    EXPECT_EQ(arnes::Nombre(QApplication::focusWidget()), "optFormaPago(1)");
    u.TeclaAlFoco(Qt::Key_H, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_EQ(f.FormaDePagoQVR1->formapago(), "C");
    QMap<QChar, QStringList> teclas;
    const auto tecla = [&](const QString& texto, const QString& quien) {
        const qsizetype i = texto.indexOf(u'&');
        if (i >= 0 && i + 1 < texto.size()) teclas[texto.at(i + 1).toLower()] << quien;
    };
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
        tecla(b->text(), arnes::Nombre(b));
    for (QTabBar* t : f.findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i) tecla(t->tabText(i), t->tabText(i));
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy()) tecla(l->text(), arnes::Nombre(l));
    EXPECT_EQ(teclas.value(u'h'), QStringList{"optFormaPago(0)"});
    EXPECT_EQ(teclas.value(u't'), QStringList{"optFormaPago(1)"});
    f.Descarga();
}

// Every dialog of the dispatcher's table: Tab from the control the dialog
// opens on goes round its controls in reading order.
TEST_F(Dialogos, ElTabDeCadaDialogoSigueLaPantalla) {
    // Orders of the windows' own, each with its reason.
    const std::map<QString, std::set<QString>> propios{
        // the line assistants: the choice, the bases, the buttons, then the
        // amount; the one with limits walks its frame from the bottom up
        {"frmAdicDeduc", {"ChkElegir(1) -> txtmonto(0)", "cmdCancelar -> txtmonto(2)"}},
        {"frmAdicDeducOtros",
         {"cmdCancelar -> txtmonto(2)", "txtmonto(2) -> txtmonto1(3)",
          "txtmonto1(3) -> txtmonto1(2)", "txtmonto1(2) -> txtmonto1(1)",
          "txtmonto1(1) -> txtmonto1(0)"}},
        // the movement annexes: the scroll bar after the accept button, the
        // tenth row (shown between rows 2 and 3) after the import button
        {"frmanexo317A",
         {"CmdGrabar -> HScroll1", "cmdImportar -> txtSaldoIni(10)",
          "TxtRetOtros(10) -> TxtAdiCosto(10)"}},
        {"frmanexo328B", {"CmdGrabar -> HScroll1", "cmdImportar -> txtSaldoIni(10)"}},
        // the exit before the save
        {"frmrentaInternacional", {"CmdCancelar -> CmdGrabar"}},
        // the non-domiciled register's numbered order
        {"frmNoDomic",
         {"cmdAccion(1) -> txtValor(117)", "txtValor(116) -> txtValor(115)",
          "txtValor(115) -> cboPais"}},
        // the buttons before the name's options
        {"frasiscasillasefing", {"cmdAccion(1) -> optDesc(1)"}},
    };
    QStringList fallas;
    int dialogos = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v = Abre(fila.clave, 1);
        if (!v->isVisible()) continue;
        ++dialogos;
        esc.responde(mensajes::vbNo);
        // the round from the control the user reads first
        QList<QWidget*> cadena = Recorre(v.get());
        qsizetype primero = 0;
        for (qsizetype i = 0; i < cadena.size(); ++i)
            if (Despues(cadena[i], cadena[primero]) && !Despues(cadena[primero], cadena[i]))
                primero = i;
        std::rotate(cadena.begin(), cadena.begin() + primero, cadena.end());
        auto it = propios.find(fila.clave);
        for (const QString& p :
             FueraDeOrden(cadena, it == propios.end() ? std::set<QString>{} : it->second))
            fallas << fila.clave + ": " + p;
        v->Descarga();
        esc.limpia();
    }
    EXPECT_GT(dialogos, 50);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
}

// Enter on a list opened by Alt+Down and walked by an arrow chooses the item
// and closes the list; the focus stays on it, in the form and in dialogs.
TEST_F(Dialogos, EnterEnUnaListaAbiertaSoloElige) {
    const auto eligeConEnter = [](QWidget* ventana, const QString& nombre,
                                  const QString& desde = QString()) {
        SCOPED_TRACE(nombre.toStdString());
        arnes::Usuario u(ventana);
        if (!desde.isEmpty()) {
            ASSERT_TRUE(u.Clic(desde));
        }
        auto* lista = qobject_cast<controles::ListaDesplegable*>(u.Control(nombre));
        ASSERT_NE(lista, nullptr);
        // reached by Tab, as the keyboard user reaches it
        for (int i = 0; i < 60 && QApplication::focusWidget() != lista; ++i)
            u.TeclaAlFoco(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), lista);
        const int antes = lista->ListIndex();
        u.TeclaAlFoco(Qt::Key_Down, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list did not open";
        u.TeclaAlFoco(Qt::Key_Down);
        u.TeclaAlFoco(Qt::Key_Return);
        arnes::Procesa();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_NE(lista->ListIndex(), antes);
        EXPECT_EQ(QApplication::focusWidget(), lista)
            << arnes::Nombre(QApplication::focusWidget()).toStdString();
    };
    {
        declaracion::FrmKXI f;
        // the stored declaration of the test before, if it ran
        db().ejecuta("DELETE FROM DET");
        db().ejecuta("DELETE FROM CONT WHERE Doc_id_d = '20100000001'");
        ASSERT_TRUE(CargaGuardada(f, "EMPRESA UNO S.A."));
        declaracion::prueba::PasaIdentificacion(f);
        eligeConEnter(&f, "cboTipDocRepLegal", "txtTelCon(1)");
        f.Descarga();
    }
    for (const auto& [clave, lista] : std::vector<std::pair<QString, QString>>{
             {"frmDetVehiculos", "cboCondicion"},
             {"frmrentaInternacional", "cboInternacional(864)"},
             {"frmDetVehiculosSus", "cboActividad"}}) {
        SCOPED_TRACE(clave.toStdString());
        std::unique_ptr<controles::Ventana> v = Abre(clave, 1);
        eligeConEnter(v.get(), lista);
        v->Descarga();
        esc.limpia();
    }
}

// Every dialog of the dispatcher's table with a cancel button and a list
// (a row editor also as a list's Nuevo opens it, its keys empty): Escape on
// the list opened by Alt+Down closes the list and leaves the dialog open;
// the next Escape is the cancel button.
TEST_F(Dialogos, EscapeEnUnaListaAbiertaSoloCierraLaLista) {
    // The dialog as the table's values open it, or as a list's Nuevo does.
    const auto abre = [this](const despachador::Fila& fila, bool nuevo) {
        if (!nuevo) return Abre(fila.clave, 1);
        std::unique_ptr<controles::Ventana> v(ventanas::Crea(fila.dialogo));
        if (!dynamic_cast<controles::DialogoFila*>(v.get())) return decltype(v)();
        Argumentos a = ArgumentosDe(fila, Cuando::Siempre);
        for (QVariant& p : a.Parametros) p = QString();
        try {
            despachador::Entrega(*v, despachador::Convierte(fila, a));
        } catch (const datos::ErrorBase&) {
            return decltype(v)();  // an entry that must be a number
        }
        arnes::Muestra(v.get());
        return v;
    };
    QStringList fallas, probados;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        for (bool nuevo : {false, true}) {
            std::unique_ptr<controles::Ventana> v = abre(fila, nuevo);
            if (!v || !v->isVisible()) continue;
            controles::BotonComando* cancelar = nullptr;
            for (auto* b : v->findChildren<controles::BotonComando*>())
                if (b->Cancel() && b->isVisibleTo(v.get()) && b->isEnabled()) cancelar = b;
            int cancelados = 0;
            if (cancelar)
                QObject::connect(cancelar, &controles::BotonComando::Click, [&] { ++cancelados; });
            // the first list Tab reaches that Alt+Down opens (an empty one does not)
            arnes::Usuario u(v.get());
            QList<QWidget*> vistos;
            controles::ListaDesplegable* lista = nullptr;
            int elegido = -1;
            for (QWidget* f = u.Foco(); cancelar && f && !vistos.contains(f); f = u.Foco()) {
                vistos << f;
                if (auto* l = qobject_cast<controles::ListaDesplegable*>(f)) {
                    elegido = l->ListIndex();
                    u.TeclaAlFoco(Qt::Key_Down, Qt::AltModifier);
                    if (QApplication::activePopupWidget()) {
                        lista = l;
                        break;
                    }
                }
                u.TeclaAlFoco(Qt::Key_Tab);
            }
            if (lista) {
                const QString donde = fila.clave + " " + arnes::Nombre(lista) + ": ";
                probados << fila.clave;
                u.TeclaAlFoco(Qt::Key_Escape);
                if (QApplication::activePopupWidget()) fallas << donde + "la lista sigue abierta";
                if (lista->ListIndex() != elegido) fallas << donde + "el Escape eligió";
                if (cancelados || !v->isVisible()) {
                    fallas << donde + "el Escape de la lista cancela la ventana";
                } else {
                    if (QApplication::focusWidget() != lista)
                        fallas << donde + "el foco pasa a " +
                                      arnes::Nombre(QApplication::focusWidget());
                    u.TeclaAlFoco(Qt::Key_Escape);
                    if (cancelados != 1) fallas << donde + "el segundo Escape no cancela";
                }
            }
            if (v->isVisible()) v->Descarga();
            esc.limpia();
            if (lista) break;
        }
    }
    for (const char* clave : {"frmDetalleDonaciones", "frmDetalleSocios", "frmDetalleAlquileres"})
        EXPECT_TRUE(probados.contains(clave)) << clave;
    EXPECT_GE(probados.size(), 15) << probados.join(", ").toStdString();
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
}

}  // namespace
