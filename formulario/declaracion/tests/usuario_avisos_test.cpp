// Where the boxes and windows of the form land, through the program's real
// message service: each over the window the user works in (the form, not
// the main window or the list of stored declarations behind it), once; and
// the amount boxes of box 103's line assistants, typed into as they show 0.
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <vector>

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/mensajesqt.h"
#include "formulario/declaracion/tests/usuario_forma.h"

using namespace declaracion;

namespace {

// Every message box shown, with the window it was put over; each is
// answered with its default button as soon as it shows.
class Avisos : public QObject {
public:
    struct Visto {
        QString texto, sobre;
    };
    Avisos() { qApp->installEventFilter(this); }
    ~Avisos() override { qApp->removeEventFilter(this); }
    std::vector<Visto> vistos;
    void limpia() { vistos.clear(); }

    QStringList textos() const {
        QStringList r;
        for (const Visto& v : vistos) r << v.texto;
        return r;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* caja = qobject_cast<QMessageBox*>(o);
        if (!caja || e->type() != QEvent::Show) return false;
        QWidget* sobre = caja->parentWidget() ? caja->parentWidget()->window() : nullptr;
        vistos.push_back({caja->text(), sobre ? sobre->objectName() : QStringLiteral("(ninguna)")});
        QPointer<QMessageBox> p(caja);
        QTimer::singleShot(0, caja, [p] {
            if (!p) return;
            if (QAbstractButton* b = p->defaultButton())
                b->click();
            else
                p->close();
            // as under a window manager, which hands the activation back to
            // the window on top only later: right after a box closes no
            // window is active
            QApplication::setActiveWindow(nullptr);
            QTimer::singleShot(0, qApp, [] {
                if (!QApplication::activeWindow())
                    QApplication::setActiveWindow(QApplication::activeModalWidget());
            });
        });
        return false;
    }
};

// The program behind the form: its main window and the list the form was
// opened from, both shown.
class Ventanas : public prueba::FormaUsuario {
public:
    void SetUp() override {
        FormaUsuario::SetUp();
        principal.setObjectName("MDIForm");
        principal.resize(400, 300);
        principal.show();
        lista.setObjectName("FrmContAbrir");
        lista.setWindowModality(Qt::ApplicationModal);
        lista.resize(300, 200);
        lista.show();
        anterior = mensajes::instala(std::make_unique<controles::MensajesQt>());
    }
    void TearDown() override {
        mensajes::instala(std::move(anterior));
        FormaUsuario::TearDown();
        lista.hide();
        principal.hide();
    }

    QWidget principal;
    QDialog lista;
    Avisos avisos;
    std::unique_ptr<mensajes::Servicio> anterior;
};

// A save that shows two boxes in a row (the payment order notice, then the
// closing message): both over the form. Right after a box closes no window
// is active for a moment; the second one still belongs to the form.
TEST_F(Ventanas, LasCajasDeLaGrabacionVanSobreElFormularioUnaVez) {
    nueva();
    pasaIdentificacion();
    // an income tax, and no debt paid: the save's payment order notice
    ASSERT_TRUE(u->Escribe("txtValor(481)", "123"));
    u->TeclaAlFoco(Qt::Key_Tab);
    avisos.limpia();
    ASSERT_TRUE(u->Clic("CmdGrabar"));
    ASSERT_GE(avisos.vistos.size(), 2u) << avisos.textos().join('|').toStdString();
    for (const Avisos::Visto& v : avisos.vistos)
        EXPECT_EQ(v.sobre, "FrmKXI") << v.texto.toStdString();
    QStringList unicos = avisos.textos();
    unicos.removeDuplicates();
    EXPECT_EQ(unicos, avisos.textos());
}

// The trial balance's reconciliation notice of the sanctions (the account
// of administrative fines holds more than the stored box 528): one save
// shows it once, over the form, and the closing message after it. The
// trial balance is even, so that the save's quick check passes every rule
// before the notice and reaches it.
TEST_F(Ventanas, ElAvisoDeMultasDeLaGrabacionUnaVezSobreElFormulario) {
    const QString multas = QString::fromUtf8(
        "Sr. Contribuyente, el importe de multas, recargos, intereses moratorios y sanciones "
        "del asistente de la casilla 103 es diferente al importe registrado por sanciones "
        "administrativas del balance de comprobación. Por favor verificar esta información "
        "para evitar inconsistencias.");
    nueva();
    ASSERT_TRUE(u->Clic("OptActEco(1)"));
    pasaIdentificacion();
    balanceConMulta();
    // the full check lists nothing of the trial balance, whose rules come
    // just before the notice
    QString listado;
    abre([&] { EXPECT_TRUE(u->Clic("CmdValidar")); },
         [&](QWidget* w) {
             listado = arnes::Busca<QPlainTextEdit>(w, "TxtPreliminar")->toPlainText();
         });
    EXPECT_FALSE(listado.isEmpty());
    EXPECT_FALSE(
        listado.contains(QString::fromUtf8("Balance de comprobación"), Qt::CaseInsensitive))
        << listado.toStdString();
    avisos.limpia();
    ASSERT_TRUE(u->Clic("CmdGrabar"));
    ASSERT_EQ(avisos.textos().count(multas), 1) << avisos.textos().join('|').toStdString();
    ASSERT_GE(avisos.vistos.size(), 2u) << "the notice, then the closing message";
    for (const Avisos::Visto& v : avisos.vistos)
        EXPECT_EQ(v.sobre, "FrmKXI") << v.texto.toStdString();
}

// Validar's list of inconsistencies belongs to the form: the window manager
// keeps it over the form and raises nothing behind it with it.
TEST_F(Ventanas, LaListaDeInconsistenciasPerteneceAlFormulario) {
    nueva();
    pasaIdentificacion();
    QWindow* duena = nullptr;
    const auto abierta = abre([&] { EXPECT_TRUE(u->Clic("CmdValidar")); },
                              [&](QWidget* w) { duena = w->windowHandle()->transientParent(); });
    ASSERT_EQ(abierta.nombre, "FrmConsist");
    EXPECT_EQ(duena, form->windowHandle());
}

// Box 540's line assistant, whose income box starts at the annex's income
// figure, 0 here. Nothing selects a box's text on getting the focus: reached
// with Tab, the caret follows the rewritten 0 and the figure typed after it
// reads as typed once the box is left; clicked, the caret stands where the
// click put it, with nothing selected.
TEST_F(Ventanas, UnaCajaQueMuestraCeroEnLasLineasDe103) {
    nueva();
    pasaIdentificacion();
    QString tabulada, seleccion = "?";
    int cursor = -1;
    const auto anexo = abre([&] { EXPECT_TRUE(u->Tecla("txtValor(103)", Qt::Key_Return)); },
                            [&](QWidget* w) {
                                arnes::Usuario a(w);
                                abre([&] { EXPECT_TRUE(a.Tecla("txtmonto(20)", Qt::Key_Return)); },
                                     [&](QWidget* d) {
                                         arnes::Usuario b(d);
                                         auto* ingreso =
                                             arnes::Busca<controles::CajaTexto>(d, "txtmonto1(0)");
                                         EXPECT_EQ(ingreso->Text(), "0");
                                         EXPECT_TRUE(b.Clic("txtmonto1(0)"));
                                         seleccion = ingreso->selectedText();
                                         cursor = ingreso->cursorPosition();
                                         b.TeclaAlFoco(Qt::Key_Tab, Qt::ShiftModifier);
                                         b.TeclaAlFoco(Qt::Key_Tab);
                                         b.EscribeAlFoco("15000");
                                         b.TeclaAlFoco(Qt::Key_Tab);
                                         tabulada = ingreso->Text();
                                     });
                            });
    ASSERT_EQ(anexo.nombre, "FrmAnexo103");
    EXPECT_EQ(seleccion, "");
    EXPECT_EQ(cursor, 0) << "a click at the middle of a right-aligned 0 lands before it";
    EXPECT_EQ(tabulada, "15,000");
}

}  // namespace
