/*
 * Drives the form controls as a program and its user would and checks what they report back. A
 * typical test builds a small window, shows it through the harness, connects recorders to signals
 * or sets key reactions, acts by code or simulated input, and compares the recorded sequence, text
 * or focus with a literal list. Calls made before the recorders are connected leave no trace in
 * those lists, so the order of setup matters. Some tests use a second control or a stock Qt widget
 * as the reference instead of literals, and the painting tests compare images pixel for pixel. The
 * message box tests swap the installed presenter and put the previous one back before they check
 * anything.
 */
#include "formulario/controles/controles.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "comun/texto/texto.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/estilocajas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/rotulos.h"

using namespace controles;

namespace {

// A small window: two boxes in a frame, a third outside, a tab strip with a
// box on its second page and a button.
struct Ventana : QWidget {
    // Plain pointers without deletes: the widgets hang from the window, the frame or a page by Qt
    // parentage, and go when the Ventana goes.
    Marco* marco;
    CajaTexto* uno;
    CajaTexto* dos;
    CajaTexto* tres;
    Pestanas* tabs;
    CajaTexto* enPagina;
    BotonComando* boton;

    Ventana() {
        setObjectName("frmPrueba");
        auto* l = new QVBoxLayout(this);
        marco = new Marco("Marco", this);
        // The frame carries the name of an array element although no array object exists here; a
        // name with an index is just text to the lookups.
        marco->setObjectName("Frame1(2)");
        auto* lm = new QVBoxLayout(marco);
        // NombreElemento gives "txtValor(100)" and "txtValor(113)", two elements of one array with
        // a gap between their indices. Tests look for "txtValor(113)" by that spelling, so
        // changing the numbers breaks them.
        uno = new CajaTexto(marco, NombreElemento("txtValor", 100));
        dos = new CajaTexto(marco, NombreElemento("txtValor", 113));
        lm->addWidget(uno);
        lm->addWidget(dos);
        l->addWidget(marco);
        tres = new CajaTexto(this, "txtNombre");
        l->addWidget(tres);
        tabs = new Pestanas(this, "SSTab1");
        tabs->agregaPestana("&Identificación");
        // agregaPestana returns the page widget, which is needed as the parent of the box below.
        // This page has index 1, so it is not the one shown at first; the visibility tests depend
        // on that.
        QWidget* p1 = tabs->agregaPestana("  Estados  &Financieros");
        tabs->agregaPestana("Otra");
        // Index 300 keeps this box's name apart from the two in the frame, so a lookup by name has
        // one match.
        enPagina = new CajaTexto(p1, "txtValor(300)");
        (new QVBoxLayout(p1))->addWidget(enPagina);
        l->addWidget(tabs);
        boton = new BotonComando("&Grabar", this);
        boton->setObjectName("CmdGrabar");
        l->addWidget(boton);
        resize(400, 400);
    }
};

// A slot that counts its calls. QObject::connect keeps a copy of the functor it is given, so a
// Cuenta must be passed with std::ref; passed by value, the copy would count and n would stay 0.
struct Cuenta {
    int n = 0;
    void operator()() { ++n; }
};

}  // namespace

// ---------------------------------------------------------------------------
// Text boxes

TEST(CajaTexto, CambioSoloCuandoElTextoDifiereYTambienDesdeCodigo) {
    arnes::Escenario esc;
    Ventana v;
    arnes::Muestra(&v);
    QStringList vistos;
    // The recorder reads the text inside the signal, so the list also proves that the box already
    // holds its new text when Change is raised.
    QObject::connect(v.uno, &CajaTexto::Change, [&] { vistos << v.uno->Text(); });
    v.uno->setText("1,234");
    v.uno->setText("1,234");
    v.uno->clear();
    // The two keystrokes are two changes, "1" and "12". With the first write and the clear that
    // makes four entries; the repeated "1,234" and the final "12" equal what the box shows and add
    // none.
    arnes::Escribe(v.uno, "12");
    v.uno->setText("12");
    EXPECT_EQ(vistos, (QStringList{"1,234", "", "1", "12"}));
}

// Writing the text a box already shows leaves it as a line edit leaves it:
// the cursor, the selection and the undo history reset when they need to.
TEST(CajaTexto, ElMismoTextoDejaLaCajaComoUnaLineaDeEdicion) {
    using Paso = std::function<void(QLineEdit&)>;
    // Each step puts an edit box into some state of caret, selection, undo history, modified flag
    // or mask. It takes a QLineEdit&, so the same step runs on the control and on the plain Qt
    // line edit that serves as the reference.
    const std::vector<std::pair<const char*, Paso>> casos = {
        {"as written", [](QLineEdit&) {}},
        {"cursor moved", [](QLineEdit& l) { l.setCursorPosition(1); }},
        {"selection", [](QLineEdit& l) { l.setSelection(0, 2); }},
        {"typed", [](QLineEdit& l) { QTest::keyClick(&l, Qt::Key_Backspace); }},
        {"typed back",
         [](QLineEdit& l) {
             QTest::keyClick(&l, Qt::Key_Backspace);
             QTest::keyClicks(&l, "4");
         }},
        {"undone",
         [](QLineEdit& l) {
             QTest::keyClick(&l, Qt::Key_Backspace);
             l.undo();
         }},
        {"modified", [](QLineEdit& l) { l.setModified(true); }},
        {"masked", [](QLineEdit& l) { l.setInputMask("9999;_"); }},
    };
    for (const auto& [nombre, paso] : casos) {
        SCOPED_TRACE(nombre);
        // A new window per case, so that undo history, masks and focus from one step can't leak
        // into the next.
        Ventana v;
        auto* propia = new CajaTexto(&v, "txtPropia");
        auto* linea = new QLineEdit(&v);
        arnes::Muestra(&v);
        int cambios = 0;
        QObject::connect(propia, &CajaTexto::Change, [&cambios] { ++cambios; });
        // What a user or a handler could notice about an edit box, flattened to strings so that
        // one comparison covers it and a failure prints both sides.
        const auto estado = [](QLineEdit& l) {
            return QStringList{l.text(),
                               QString::number(l.cursorPosition()),
                               l.selectedText(),
                               QString::number(l.isUndoAvailable()),
                               QString::number(l.isRedoAvailable()),
                               QString::number(l.isModified())};
        };
        // The cast gives the braced list a single element type. Both boxes get the same
        // preparation in turn, so the second one takes the focus from the first; the state
        // compared does not include the focus.
        for (QLineEdit* l : {static_cast<QLineEdit*>(propia), linea}) {
            l->setText("1234");
            l->setFocus();
            l->deselect();  // the caret at the end, as a line edit given the focus has it
            paso(*l);
        }
        // The text is read back after the step, so the write below is of what is shown at that
        // moment: "123" after the Backspace case, "1234" after the undone one. The change count is
        // also taken here, because the step itself may have raised Change.
        const QString texto = linea->text();
        const int antes = cambios;
        propia->setText(texto);
        linea->setText(texto);
        EXPECT_EQ(estado(*propia), estado(*linea));
        EXPECT_EQ(cambios, antes);
    }
}

// Change is a direct call, not a queued one. Writing "5" enters the first reaction, which writes
// "50" into the second box; that box's reaction runs to its end before "uno fin", and the outer
// setText returns last. Code that reads the second box right after writing the first relies on
// this order.
TEST(CajaTexto, CambioAnidadoCorreAntesDeVolver) {
    Ventana v;
    QStringList orden;
    QObject::connect(v.uno, &CajaTexto::Change, [&] {
        orden << "uno";
        v.dos->setText(v.uno->Text() + "0");
        orden << "uno fin";
    });
    QObject::connect(v.dos, &CajaTexto::Change, [&] { orden << "dos " + v.dos->Text(); });
    v.uno->setText("5");
    orden << "vuelta";
    EXPECT_EQ(orden, (QStringList{"uno", "dos 50", "uno fin", "vuelta"}));
}

// The limit belongs to typing, not to the text. QLineEdit's own maximum length would also cut what
// setText writes, so the control can't simply hand its limit to the base class.
TEST(CajaTexto, MaxLengthLimitaSoloElTecleo) {
    Ventana v;
    arnes::Muestra(&v);
    v.uno->setMaxLength(3);
    // With a limit of 3, the keys 4 and 5 are refused and the first three stay.
    arnes::Escribe(v.uno, "12345");
    EXPECT_EQ(v.uno->Text(), "123");
    v.uno->setText("1234567");  // code may write more
    EXPECT_EQ(v.uno->Text(), "1234567");
    // The text is now 7 long against a limit of 3. A further key is refused, but the excess text
    // is not trimmed.
    v.uno->setSelStart(7);
    arnes::Escribe(v.uno, "8");
    EXPECT_EQ(v.uno->Text(), "1234567");
    // Both characters are selected, so the typed 9 takes their place: 2 - 2 + 1 = 1, within the
    // limit of 3.
    v.uno->setText("12");
    v.uno->setSelStart(0);
    v.uno->setSelLength(2);
    EXPECT_EQ(v.uno->SelText(), "12");
    arnes::Tecla(v.uno, Qt::Key_9);  // replacing the selection fits
    EXPECT_EQ(v.uno->Text(), "9");
    // Zero means no limit, not a limit of nothing: six more digits follow the 9 and give seven
    // characters.
    v.uno->setMaxLength(0);
    arnes::Escribe(v.uno, "876543");
    EXPECT_EQ(v.uno->Text(), "9876543");
}

// Locked differs from disabled: the box still reports Enabled and its KeyPress still sees the
// keys, '7' and 8 for Backspace, while the text stays "100". A reaction that opens a dialog on a
// key therefore works in a locked box too.
TEST(CajaTexto, LockedNoDejaEscribirPeroSigueHabilitadoYRecibeTeclas) {
    Ventana v;
    arnes::Muestra(&v);
    v.uno->setText("100");
    v.uno->setLocked(true);
    QList<int> teclas;
    v.uno->KeyPress = [&](int& k) { teclas << k; };
    arnes::Escribe(v.uno, "7");
    arnes::Tecla(v.uno, Qt::Key_Backspace);
    EXPECT_EQ(v.uno->Text(), "100");
    EXPECT_TRUE(v.uno->Enabled());
    EXPECT_TRUE(v.uno->Locked());
    EXPECT_EQ(teclas, (QList<int>{'7', 8}));
}

TEST(CajaTexto, FiltroDeTeclasRehusaOReemplaza) {
    Ventana v;
    arnes::Muestra(&v);
    // The reaction receives the key by reference: 0 refuses it and another value is typed in its
    // place. Backspace arrives here as 8, so a digits filter has to let 8 through or the user
    // couldn't correct a mistake.
    v.uno->KeyPress = [](int& k) {
        if (k != 8 && (k < '0' || k > '9')) k = 0;
    };
    arnes::Escribe(v.uno, "1a-2.3");
    EXPECT_EQ(v.uno->Text(), "123");
    arnes::Tecla(v.uno, Qt::Key_Backspace);
    EXPECT_EQ(v.uno->Text(), "12");

    // A replacing filter: the key comes as a Unicode code and goes back as the code of its
    // capital, which works beyond ASCII too, as ñ and ú show. Space and digits have no capital and
    // return unchanged.
    v.dos->KeyPress = [](int& k) { k = QChar(k).toUpper().unicode(); };
    arnes::Escribe(v.dos, "ñandú 1");
    EXPECT_EQ(v.dos->Text(), "ÑANDÚ 1");

    // Alt with a letter no access key takes types nothing, past no filter
    for (CajaTexto* caja : {v.uno, v.dos}) {
        // The two filters cover both keys: the first box accepts digits, so Alt+5 would leave a 5
        // if it counted as typing, and the second accepts everything, so Alt+A would leave an A.
        const QString antes = caja->Text();
        QTest::keyClick(caja, Qt::Key_A, Qt::AltModifier);
        QTest::keyClick(caja, Qt::Key_5, Qt::AltModifier);
        EXPECT_EQ(caja->Text(), antes);
    }
}

// A box of the letters A to Z whose filter folds the key (texto::LetraLlana)
// takes every letter typed as its plain letters, two for one where the letter
// stands for two, within its typing limit; a letter without plain letters
// is refused with a beep, as a key past the limit is, and other refused keys
// stay silent.
TEST(CajaTexto, UnaLetraPlegadaSeEscribeEnteraONoSeEscribeConUnPitido) {
    Ventana v;
    arnes::Muestra(&v);
    QList<int> vistas;
    // The key is recorded as it arrives, before folding. The filter can return just one character,
    // the first plain letter of the key, so the box itself has to supply a second one when the
    // letter stands for two.
    v.uno->KeyPress = [&](int& k) {
        vistas << k;
        k = QChar(texto::LetraLlana(k, false)).toUpper().unicode();
        if (k != 8 && k != ' ' && !(k >= 'A' && k <= 'Z') && !(k >= '0' && k <= '9')) k = 0;
    };
    // Typed text, what remains, and the beeps expected. In "aΩжb" two letters have no plain form
    // and beep once each; in "a*-b" the filter refuses two signs that are not letters, and nothing
    // sounds.
    const struct {
        const char* tecleado;
        const char* queda;
        int pitidos;
    } casos[] = {
        {"Łódź", "LODZ", 0},
        {"Æsir Œuvre", "AESIR OEUVRE", 0},
        {"straße ẞ", "STRASSE SS", 0},
        {"ﬁn Ĳ ǅ", "FIN IJ DZ", 0},
        {"ＡＢ１", "AB1", 0},
        {"aΩжb", "AB", 2},
        {"a*-b", "AB", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        v.uno->setText("");
        // Pitidos() is a running count that earlier rows have already moved, so the row is judged
        // by the difference.
        const int antes = Pitidos();
        arnes::Escribe(v.uno, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(v.uno->Text(), QString::fromLatin1(c.queda));
        EXPECT_EQ(Pitidos() - antes, c.pitidos);
    }
    // the second letter passes the filter as a key of its own
    vistas.clear();
    v.uno->setText("");
    // One key, two calls of the filter: first 0xE6, the æ itself, which folds to A, then a plain
    // 'e', which becomes E. A filter with side effects runs twice for such a letter.
    arnes::Escribe(v.uno, QString::fromUtf8("æ"));
    EXPECT_EQ(vistas, (QList<int>{0xE6, 'e'}));

    // the limit takes both letters or neither
    v.uno->setMaxLength(4);
    // Room for two letters under a limit of 4. Æ fills it and gives "ABAE"; Œ finds none and is
    // refused with one beep.
    v.uno->setText("AB");
    v.uno->setSelStart(2);
    int antes = Pitidos();
    arnes::Escribe(v.uno, QString::fromUtf8("ÆŒ"));
    EXPECT_EQ(v.uno->Text(), "ABAE");
    EXPECT_EQ(Pitidos() - antes, 1);
    // One place is free and ß needs two. Neither S is written, since half a letter would be a
    // wrong text rather than a short one.
    v.uno->setText("ABC");
    v.uno->setSelStart(3);
    antes = Pitidos();
    arnes::Escribe(v.uno, QString::fromUtf8("ß"));
    EXPECT_EQ(v.uno->Text(), "ABC");
    EXPECT_EQ(Pitidos() - antes, 1);
    // a selection the letters replace frees its room
    v.uno->setSelStart(1);
    v.uno->setSelLength(2);
    arnes::Escribe(v.uno, QString::fromUtf8("ß"));
    EXPECT_EQ(v.uno->Text(), "ASS");

    // a composed letter, from an input method, goes the same way
    v.uno->setMaxLength(0);
    v.uno->setText("");
    // Input methods deliver text in an event of their own rather than as key presses, so this path
    // has to fold and filter by itself. Ø gives O and æ gives AE.
    QInputMethodEvent compuesto;
    compuesto.setCommitString(QString::fromUtf8("Øæ"));
    QApplication::sendEvent(v.uno, &compuesto);
    EXPECT_EQ(v.uno->Text(), "OAE");
}

TEST(CajaTexto, KeyDownDaCodigoYShiftYPuedeTragarseLaTecla) {
    Ventana v;
    arnes::Muestra(&v);
    QList<QPair<int, int>> vistas;
    // KeyDown gets the key code by reference and a shift mask by value, 1 for Shift and 2 for
    // Control in the list below. Setting the code to 0 swallows the key: the caret is at the
    // start, so Delete would otherwise leave "bc".
    v.uno->KeyDown = [&](int& codigo, int shift) {
        vistas << qMakePair(codigo, shift);
        if (codigo == vbKeyDelete) codigo = 0;
    };
    v.uno->setText("abc");
    v.uno->setSelStart(0);
    arnes::Tecla(v.uno, Qt::Key_Delete);
    EXPECT_EQ(v.uno->Text(), "abc");
    arnes::Tecla(v.uno, Qt::Key_Insert, Qt::ShiftModifier);
    arnes::Tecla(v.uno, Qt::Key_F1);
    arnes::Tecla(v.uno, Qt::Key_A, Qt::ControlModifier);
    // The modifier keys go down too, as on the toolkit.
    EXPECT_EQ(vistas, (QList<QPair<int, int>>{{vbKeyDelete, 0},
                                              {vbKeyShift, 1},
                                              {vbKeyInsert, 1},
                                              {vbKeyF1, 0},
                                              {vbKeyControl, 2},
                                              {'A', 2}}));
}

TEST(CajaTexto, EnterPasaAlSiguienteCampoSalvoQueLaReaccionLoRehuse) {
    Ventana v;
    arnes::Muestra(&v);
    // No reaction is set, so Enter does what Tab does and reaches the next box.
    arnes::Tecla(v.uno, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), v.dos);

    int dialogos = 0;
    // Setting the key to 0 stops the move as well as the character. The keypad's Enter comes in as
    // the same vbKeyReturn, so one test in a reaction covers both keys.
    v.dos->KeyPress = [&](int& k) {
        if (k == vbKeyReturn) {
            ++dialogos;  // a box with a detail dialog opens it instead
            k = 0;
        }
    };
    arnes::Tecla(v.dos, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(arnes::ConFoco(&v), v.dos);
    EXPECT_EQ(dialogos, 1);

    v.tres->setEnterAvanza(false);
    arnes::Tecla(v.tres, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), v.tres);

    // A reaction that sends its own Tab on Enter moves one field, not two.
    v.uno->KeyPress = [](int& k) {
        // The key is left as Return on purpose, so the box's own advance is still due after the
        // reaction has moved. Two moves would end on the third box; the focus on the second shows
        // that one of them is dropped.
        if (k == vbKeyReturn) SiguienteCampo();
    };
    arnes::Tecla(v.uno, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), v.dos);
}

TEST(CajaTexto, EnterPulsaElBotonPorDefecto) {
    Ventana v;
    arnes::Muestra(&v);
    Cuenta clics;
    QObject::connect(v.boton, &BotonComando::Click, std::ref(clics));
    // A default button takes precedence over the advance: Enter clicks it once and the focus stays
    // in the box.
    v.boton->setDefault(true);
    arnes::Tecla(v.uno, Qt::Key_Return);
    EXPECT_EQ(clics.n, 1);
    EXPECT_EQ(arnes::ConFoco(&v), v.uno);
}

TEST(CajaTexto, NoSePegaNadaYElPortapapelesQuedaComoEstaba) {
    Ventana v;
    arnes::Muestra(&v);
    QApplication::clipboard()->setText("PEGADO");
    v.uno->setText("1");
    // The caret stands after the 1, so a paste that got through would show as "1PEGADO". Three
    // ways in are tried: Ctrl+V, Shift+Insert and the middle button.
    v.uno->setSelStart(1);
    arnes::Tecla(v.uno, Qt::Key_V, Qt::ControlModifier);
    arnes::Tecla(v.uno, Qt::Key_Insert, Qt::ShiftModifier);
    arnes::Clic(v.uno, Qt::MiddleButton);
    EXPECT_EQ(v.uno->Text(), "1");
    EXPECT_EQ(QApplication::clipboard()->text(), "PEGADO");
    EXPECT_FALSE(v.uno->acceptDrops());

    // The context menu (right button, context-menu key) offers no paste.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, v.uno->rect().center(),
                           v.uno->mapToGlobal(v.uno->rect().center()));
    QApplication::sendEvent(v.uno, &menu);
    // The menu is a window of its own, not a child that can be asked for by name, so it is
    // searched for among the visible top-level windows.
    QMenu* abierto = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) abierto = m;
    ASSERT_NE(abierto, nullptr);
    // This flag keeps the check honest: without it the loop would pass when no entry is named
    // "Paste", for instance under a translated Qt, and nothing would have been checked.
    bool hayPegar = false;
    for (QAction* a : abierto->actions())
        if (a->text().contains("Paste")) {
            hayPegar = true;
            EXPECT_FALSE(a->isEnabled());
        }
    EXPECT_TRUE(hayPegar);
    abierto->close();
    EXPECT_EQ(QApplication::clipboard()->text(), "PEGADO");
}

TEST(CajaTexto, FocoEntreControlesSiLaVentanaPierdeLaActivacionNo) {
    Ventana v;
    arnes::Muestra(&v);
    QStringList ev;
    QObject::connect(v.uno, &CajaTexto::GotFocus, [&] { ev << "uno got"; });
    QObject::connect(v.uno, &CajaTexto::LostFocus, [&] { ev << "uno lost"; });
    QObject::connect(v.dos, &CajaTexto::GotFocus, [&] { ev << "dos got"; });
    // The focus is parked in the third box and the record cleared, so that entering the first box
    // is a real change and the list starts there.
    arnes::Enfoca(v.tres);
    ev.clear();
    arnes::Enfoca(v.uno);
    arnes::Tecla(v.uno, Qt::Key_Tab);
    EXPECT_EQ(ev, (QStringList{"uno got", "uno lost", "dos got"}));

    // Qt sends focus-out and focus-in events to the focused box when its window loses and regains
    // the activation. The control has to tell them from a move between fields, or a LostFocus
    // reaction would run each time the user looks at another window.
    ev.clear();
    QWidget otra;
    arnes::Muestra(&otra);  // another window takes the activation
    arnes::Muestra(&v);
    EXPECT_TRUE(ev.isEmpty()) << ev.join(", ").toStdString();
}

namespace {

// A dialog of two amount boxes holding amounts (the second with an access
// key on its label) and a button; it may give its own first focus when it is
// activated, as a window's activation reaction does.
struct VentanaMontos : QDialog {
    CajaMonto* a;
    CajaMonto* b;
    BotonComando* boton;
    // The box that receives the focus when the window is activated. Null leaves the first focus to
    // Qt, which gives it to the first box.
    QWidget* alActivar = nullptr;

    VentanaMontos() {
        auto* l = new QVBoxLayout(this);
        a = new CajaMonto(this, NombreElemento("txtmonto", 0));
        auto* rotulo = new Etiqueta("&Monto", this);
        b = new CajaMonto(this, NombreElemento("txtmonto", 1));
        // The buddy link gives the second box the label's access key, so Alt+M enters it.
        rotulo->setBuddy(b);
        boton = new BotonComando("&Grabar", this);
        for (QWidget* w : std::initializer_list<QWidget*>{a, rotulo, b, boton}) l->addWidget(w);
        // The amounts are set with separators so that entering a box has something to change:
        // "1,500" is the resting form and "1500" the edit form.
        a->setText("1,500");
        b->setText("2,500");
    }
    // The base class handles the event first; the focus is moved after Qt's own activation work is
    // finished, and only when a target is set. Its result is passed on unchanged.
    bool event(QEvent* e) override {
        const bool r = QDialog::event(e);
        if (e->type() == QEvent::WindowActivate && alActivar) alActivar->setFocus();
        return r;
    }
};

// Sends the keys to whatever has the focus, asked again for each character, as a keyboard does.
// The focus must be somewhere, which the callers assert first, and the characters must exist in
// Latin-1. Pending events run at the end so that the caller sees the settled state.
void TecleaAlFoco(const QString& texto) {
    for (QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    arnes::Procesa();
}

}  // namespace

// A box entered by Tab, shift+Tab or its access key, given the focus by the
// program, or given the first focus of its window just shown (by the
// window's activation or by the window itself), offers its whole text in its
// edit form: a typed amount replaces the one it held. A click leaves the caret where it fell, and
// the focus coming back with its window rewrites and selects nothing.
TEST(CajaTexto, EntradaPorTecladoOPrimeraDeSuVentanaTomaUnMontoNuevo) {
    // One way of entering a box. The function receives a window not yet shown, shows it itself,
    // because the moment of showing is part of two cases, and returns the box that should then
    // hold the focus.
    struct Caso {
        const char* como;
        std::function<CajaMonto*(VentanaMontos&)> entra;
    };
    const std::vector<Caso> casos = {
        {"primer foco por la activación",
         [](VentanaMontos& v) {
             arnes::Muestra(&v);
             return v.a;
         }},
        {"primer foco que da la ventana",
         [](VentanaMontos& v) {
             v.alActivar = v.b;
             arnes::Muestra(&v);
             return v.b;
         }},
        {"Tab",
         [](VentanaMontos& v) {
             arnes::Muestra(&v);
             arnes::Tecla(v.a, Qt::Key_Tab);
             return v.b;
         }},
        {"shift+Tab",
         [](VentanaMontos& v) {
             arnes::Muestra(&v);
             arnes::Tecla(v.boton, Qt::Key_Backtab, Qt::ShiftModifier);
             return v.b;
         }},
        {"tecla de acceso",
         [](VentanaMontos& v) {
             arnes::Muestra(&v);
             arnes::Tecla(v.a, Qt::Key_M, Qt::AltModifier);
             return v.b;
         }},
        {"foco que da el programa en respuesta a una tecla",
         [](VentanaMontos& v) {
             arnes::Muestra(&v);
             // Clearing the key keeps Enter's own advance out of the case. That advance would also
             // land on the second box, and the test couldn't tell which of the two had brought the
             // focus.
             v.a->KeyPress = [&v](int& k) {
                 if (k == vbKeyReturn) {
                     k = 0;
                     v.b->setFocus();
                 }
             };
             arnes::Tecla(v.a, Qt::Key_Return);
             return v.b;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        // The window is rebuilt for each case, since typing the 7 spoils the amount and a first
        // focus happens once per window.
        VentanaMontos v;
        CajaMonto* caja = c.entra(v);
        ASSERT_EQ(QApplication::focusWidget(), caja);
        // The whole edit text is selected, separators gone: "1500" or "2500". That is why the
        // single 7 typed next replaces it instead of joining it.
        EXPECT_EQ(caja->SelText(), caja == v.a ? "1500" : "2500");
        TecleaAlFoco("7");
        EXPECT_EQ(caja->Text(), "7");
    }

    VentanaMontos v;
    arnes::Muestra(&v);
    arnes::Clic(v.b);
    ASSERT_EQ(QApplication::focusWidget(), v.b);
    // A click also switches to the edit form, but without a selection.
    EXPECT_EQ(v.b->Text(), "2500");
    EXPECT_FALSE(v.b->hasSelectedText()) << "a click";
    TecleaAlFoco("7");
    // Where the click put the caret depends on fonts and widths, so just the length is checked:
    // four digits plus the new one.
    EXPECT_EQ(v.b->Text().size(), 5) << v.b->Text().toStdString();

    // Counting starts with the box already focused, so a nonzero count could come only from the
    // window's return.
    int entradas = 0;
    QObject::connect(v.b, &CajaTexto::GotFocus, [&] { ++entradas; });
    QWidget otra;
    arnes::Muestra(&otra);
    arnes::Muestra(&v);
    ASSERT_EQ(QApplication::focusWidget(), v.b);
    EXPECT_EQ(entradas, 0);
    EXPECT_FALSE(v.b->hasSelectedText()) << "the focus back with its window";
}

TEST(CajaTexto, ValidateCanceladoRetieneElFoco) {
    Ventana v;
    arnes::Muestra(&v);
    bool rehusa = true;
    int perdidas = 0;
    // The reaction captures the flag by reference, so the test can switch the refusal off later
    // without replacing Validate.
    v.uno->Validate = [&](bool& cancel) { cancel = rehusa; };
    QObject::connect(v.uno, &CajaTexto::LostFocus, [&] { ++perdidas; });
    arnes::Enfoca(v.uno);
    // Leaving by key and leaving by click are both held back, and LostFocus is not raised for
    // either attempt. Once the refusal ends, the same click moves the focus and LostFocus comes
    // once.
    arnes::Tecla(v.uno, Qt::Key_Tab);
    EXPECT_EQ(arnes::ConFoco(&v), v.uno);
    arnes::Clic(v.tres);
    EXPECT_EQ(arnes::ConFoco(&v), v.uno);
    EXPECT_EQ(perdidas, 0);
    rehusa = false;
    arnes::Clic(v.tres);
    EXPECT_EQ(arnes::ConFoco(&v), v.tres);
    EXPECT_EQ(perdidas, 1);
}

TEST(CajaTexto, ColoresGuardanElValorDelSistema) {
    Ventana v;
    // The box stores the value it was given and paints the colour that value stands for. Reading
    // BackColor back must return the system constant, not the resolved colour, or code comparing
    // it with vbButtonFace would fail.
    v.uno->setBackColor(vbButtonFace);
    EXPECT_EQ(v.uno->BackColor(), vbButtonFace);
    EXPECT_EQ(v.uno->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Button));
    v.uno->setBackColor(RGB(0, 255, 255));
    EXPECT_EQ(v.uno->BackColor(), vbCyan);
    EXPECT_EQ(v.uno->palette().color(QPalette::Base), QColor(0, 255, 255));
    // The background goes to the palette's Base role and the writing to Text, the two roles a line
    // edit paints with.
    v.uno->setForeColor(vbAzulAyuda);
    EXPECT_EQ(v.uno->palette().color(QPalette::Text), QColor(0, 0, 192));
}

TEST(Arreglos, UnaReaccionConElIndiceParaTodoElArreglo) {
    QWidget v;
    auto* l = new QVBoxLayout(&v);
    // Indices need not be consecutive: 100, 101, 113 and later 239. The bounds are the smallest
    // and largest index in use, so a loop from LBound to UBound passes numbers without an element.
    ArregloCajas txtValor("txtValor", &v);
    for (int n : {100, 101, 113}) l->addWidget(txtValor.agrega(n, &v));
    auto* fecha = new FechaMascara(&v);
    // This overload takes a control that already exists and names it "txtValor(239)". A masked
    // date can join because it is used as a CajaTexto, and it can be found by either its own type
    // or the array.
    txtValor.agrega(239, fecha);
    l->addWidget(fecha);
    ArregloBotones cmdNoDomic("cmdNoDomic", &v);
    for (int i = 0; i < 3; ++i) l->addWidget(cmdNoDomic.agrega(i, "&Nuevo", &v));
    arnes::Muestra(&v);
    EXPECT_EQ(arnes::Busca<CajaTexto>(&v, "txtValor(113)"), txtValor[113]);
    EXPECT_EQ(arnes::Busca<FechaMascara>(&v, "txtValor(239)"), fecha);
    EXPECT_EQ(txtValor.LBound(), 100);
    EXPECT_EQ(txtValor.UBound(), 239);
    // Two ways to ask for a gap: the brackets throw std::out_of_range, while elemento returns null
    // and suits loops over the bounds.
    EXPECT_THROW(txtValor[102], std::out_of_range);
    EXPECT_EQ(txtValor.elemento(102), nullptr);

    QStringList ev;
    QObject::connect(&txtValor, &ArregloCajas::Change,
                     [&](int i) { ev << QString("change %1").arg(i); });
    QObject::connect(&txtValor, &ArregloCajas::GotFocus,
                     [&](int i) { ev << QString("got %1").arg(i); });
    QObject::connect(&cmdNoDomic, &ArregloBotones::Click,
                     [&](int i) { ev << QString("click %1").arg(i); });
    // The array's reaction gets the index first and the key by reference, so one function can
    // filter element 101 and leave the others alone.
    txtValor.KeyPress = [&](int i, int& k) {
        if (i == 101 && (k < '0' || k > '9')) k = 0;
    };
    // Traced: the write by code raises "change 100"; typing brings the focus to 101 and raises
    // "got 101"; the a is refused and raises nothing; the 7 gives "change 101"; the button gives
    // "click 2".
    txtValor[100]->setText("5");
    arnes::Escribe(txtValor[101], "a7");
    arnes::Clic(cmdNoDomic[2]);
    EXPECT_EQ(txtValor[101]->Text(), "7");
    EXPECT_EQ(ev, (QStringList{"change 100", "got 101", "change 101", "click 2"}));
    cmdNoDomic.setEnabled(false);
    EXPECT_FALSE(cmdNoDomic[0]->Enabled());
}

// ---------------------------------------------------------------------------
// Own Enabled and Visible

TEST(Banderas, EnabledPropioIndependienteDelMarco) {
    Ventana v;
    arnes::Muestra(&v);
    // Enabled() is the control's own flag and isEnabled() what results from it and its containers.
    // The second box is switched off while the frame is off, and it has to stay off when the frame
    // comes back, although its effective state did not change at the time.
    v.marco->setEnabled(false);
    EXPECT_TRUE(v.uno->Enabled());
    EXPECT_FALSE(v.uno->isEnabled());
    v.dos->setEnabled(false);
    v.marco->setEnabled(true);
    EXPECT_TRUE(v.uno->isEnabled());
    EXPECT_FALSE(v.dos->Enabled());
    EXPECT_FALSE(v.dos->isEnabled());
}

TEST(Banderas, VisiblePropioIndependienteDelMarcoYLaPagina) {
    Ventana v;
    // Qt's isVisible() is false until the window is shown, so the own flag can't be read from it.
    EXPECT_TRUE(v.uno->Visible());  // before the window is shown
    arnes::Muestra(&v);
    EXPECT_TRUE(v.enPagina->Visible());  // on a page not shown
    // VisibleEfectivo takes the containers into account: the box's flag is on, but its page is not
    // the open one. Opening tab 1 makes both agree.
    EXPECT_FALSE(VisibleEfectivo(v.enPagina));
    v.tabs->setTab(1);
    EXPECT_TRUE(VisibleEfectivo(v.enPagina));
    // Hidden by itself before the frame is hidden. When the frame returns, the first box reappears
    // and this one does not.
    v.dos->setVisible(false);
    v.marco->setVisible(false);
    EXPECT_TRUE(v.uno->Visible());
    EXPECT_FALSE(v.uno->isVisible());
    v.marco->setVisible(true);
    EXPECT_TRUE(v.uno->isVisible());
    EXPECT_FALSE(v.dos->Visible());
    EXPECT_FALSE(v.dos->isVisible());
}

// ---------------------------------------------------------------------------
// Masked dates

TEST(FechaMascara, VaciaSeLeeConLaMascaraYTecleadaComoFecha) {
    Ventana v;
    auto* f = new FechaMascara(&v, "mkeFechaReorganiza");
    v.layout()->addWidget(f);
    arnes::Muestra(&v);
    EXPECT_EQ(f->Text(), "__/__/____");
    EXPECT_TRUE(f->Vacio());
    int cambios = 0;
    QObject::connect(f, &CajaTexto::Change, [&] { ++cambios; });
    // Four digits fill the day and the month; the caret passes over the slashes by itself. The
    // rest stays as underscores, so the text keeps its ten characters.
    arnes::Escribe(f, "0503");
    EXPECT_EQ(f->Text(), "05/03/____");
    EXPECT_FALSE(f->Completo());
    EXPECT_FALSE(f->Fecha().isValid());
    arnes::Escribe(f, "2018");
    EXPECT_EQ(f->Text(), "05/03/2018");
    EXPECT_EQ(f->Fecha(), QDate(2018, 3, 5));
    // Eight digits, eight changes: stepping over a slash is not a change of text.
    EXPECT_EQ(cambios, 8);
    f->setText("__/__/____");
    EXPECT_TRUE(f->Vacio());
    // Two separate questions: Completo asks whether the mask is filled, Fecha whether the digits
    // name a day of the calendar. A caller who needs a usable date must ask for the second.
    f->setText("31/02/2018");  // typed but not a calendar date
    EXPECT_TRUE(f->Completo());
    EXPECT_FALSE(f->Fecha().isValid());
    f->setFecha(QDate(2018, 12, 31));
    EXPECT_EQ(f->Text(), "31/12/2018");
    // Writing an empty text empties the mask but doesn't remove it, so an empty date reads as
    // "__/__/____" and not as "".
    f->setText("");
    EXPECT_EQ(f->Text(), "__/__/____");
    f->setText("05/__/2018");  // a partly typed date is kept as it reads
    EXPECT_EQ(f->Text(), "05/__/2018");
    f->clear();
    arnes::Escribe(f, "1a5/");  // only digits fill the mask
    EXPECT_EQ(f->Text(), "15/__/____");
}

// ---------------------------------------------------------------------------
// Option families, check boxes, buttons

TEST(Opciones, NingunoEsValidoYClickAlEncenderPorUsuarioOCodigo) {
    Ventana v;
    FamiliaOpciones fam("OptITF", &v);
    fam.agrega(0, "No", v.marco);
    fam.agrega(1, "Si", v.marco);
    v.marco->layout()->addWidget(fam[0]);
    v.marco->layout()->addWidget(fam[1]);
    arnes::Muestra(&v);
    QList<int> clics;
    QObject::connect(&fam, &FamiliaOpciones::Click, [&](int i) { clics << i; });
    Cuenta delElemento;
    // The element's own signal is counted next to the family's, since both should report the same
    // switch. Element 1 is turned on twice in the steps below.
    QObject::connect(fam[1], &BotonOpcion::Click, std::ref(delElemento));

    EXPECT_EQ(fam.Seleccionado(), -1);
    EXPECT_EQ(arnes::Busca<BotonOpcion>(&v, "OptITF(1)"), fam[1]);
    fam[1]->setValue(true);
    fam[1]->setValue(true);  // already on: nothing
    EXPECT_EQ(fam.Seleccionado(), 1);
    arnes::Clic(fam[0]);
    EXPECT_FALSE(fam[1]->Value());
    arnes::Clic(fam[0]);  // a click on the one that is on leaves it on
    EXPECT_TRUE(fam[0]->Value());
    // This goes through the Qt base class instead of setValue, to show that being turned on counts
    // by whatever route it comes.
    static_cast<QAbstractButton*>(fam[1])->setChecked(true);
    fam[1]->setValue(false);  // turning off raises nothing
    EXPECT_EQ(fam.Seleccionado(), -1);
    fam[0]->setValue(true);
    fam.Ninguno();
    EXPECT_EQ(fam.Seleccionado(), -1);
    // Four entries for four switchings on: 1 by setValue, 0 by the click, 1 by setChecked, 0 by
    // setValue. Repeats, turning off and Ninguno add nothing, so a reaction can't rely on Click to
    // learn that the family has been emptied.
    EXPECT_EQ(clics, (QList<int>{1, 0, 1, 0}));
    EXPECT_EQ(delElemento.n, 2);
}

TEST(Opciones, DobleClicEsOtroEvento) {
    Ventana v;
    FamiliaOpciones fam("optAutos", &v);
    v.layout()->addWidget(fam.agrega(0, "No", &v));
    v.layout()->addWidget(fam.agrega(1, "Si", &v));
    arnes::Muestra(&v);
    QList<int> dobles;
    QObject::connect(&fam, &FamiliaOpciones::DblClick, [&](int i) { dobles << i; });
    // The double click raises DblClick once with the index, and its first press has also turned
    // the option on.
    arnes::DobleClic(fam[1]);
    EXPECT_EQ(dobles, QList<int>{1});
    EXPECT_TRUE(fam[1]->Value());
}

TEST(Teclas, EnterEnOpcionesCasillasYListasPasaAlSiguiente) {
    Ventana v;
    FamiliaOpciones fam("optDesc", &v);
    auto* opcion = fam.agrega(0, "Razón social", &v);
    auto* casilla = new CasillaVerificacion("ITF", &v);
    auto* lista = new ListaDesplegable(&v, "cboDocumento");
    auto* ultima = new CajaTexto(&v, "txtUltima");
    for (QWidget* w : std::initializer_list<QWidget*>{opcion, casilla, lista, ultima})
        v.layout()->addWidget(w);
    arnes::Muestra(&v);
    QList<int> vistas;
    opcion->KeyPress = [&](int& k) { vistas << k; };
    arnes::Tecla(opcion, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), casilla);
    arnes::Tecla(casilla, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), lista);
    // As in a text box, a reaction that sets the key to 0 keeps the focus where it is. Assigning
    // nullptr afterwards takes the reaction away and the advance returns.
    lista->KeyPress = [](int& k) {
        if (k == vbKeyReturn) k = 0;
    };
    arnes::Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), lista);
    lista->KeyPress = nullptr;
    arnes::Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), ultima);
    EXPECT_EQ(vistas, QList<int>{13});
}

TEST(Casilla, ValoresYClickEnCadaCambio) {
    Ventana v;
    auto* c = new CasillaVerificacion("Renta 3ra. categoría", &v);
    c->setObjectName("ChkRenta");
    v.layout()->addWidget(c);
    arnes::Muestra(&v);
    QList<int> vistos;
    // The recorder stores the value after the change. The second setValue(1) leaves no entry; from
    // 2, the grayed state, a click leads to 1, and the next one to 0.
    QObject::connect(c, &CasillaVerificacion::Click, [&] { vistos << c->Value(); });
    c->setValue(1);
    c->setValue(1);
    c->setValue(2);
    arnes::Clic(c);  // grayed -> checked
    arnes::Clic(c);
    EXPECT_EQ(vistos, (QList<int>{1, 2, 1, 0}));
}

TEST(Boton, ClickPorClicTeclasValueYCancel) {
    Ventana v;
    arnes::Muestra(&v);
    Cuenta clics;
    QObject::connect(v.boton, &BotonComando::Click, std::ref(clics));
    arnes::Clic(v.boton);
    arnes::Tecla(v.boton, Qt::Key_Return);
    arnes::Tecla(v.boton, Qt::Key_Space);
    // Setting Value to true is a click made by code, the fourth after the mouse, Enter and Space.
    v.boton->setValue(true);
    EXPECT_EQ(clics.n, 4);
    // As the cancel button it answers Escape pressed in another control, here a text box.
    v.boton->setCancel(true);
    arnes::Tecla(v.uno, Qt::Key_Escape);
    EXPECT_EQ(clics.n, 5);
    v.boton->setEnabled(false);
    arnes::Clic(v.boton);
    EXPECT_EQ(clics.n, 5);
}

TEST(Marco, MouseMoveSoloSobreElMarcoNoSobreSusControles) {
    Ventana v;
    auto* casilla = new CasillaVerificacion("Renta", v.marco);
    v.marco->layout()->addWidget(casilla);
    arnes::Muestra(&v);
    int delMarco = 0, deLaCaja = 0;
    QObject::connect(v.marco, &Marco::MouseMove, [&] { ++delMarco; });
    QObject::connect(v.uno, &CajaTexto::MouseMove, [&] { ++deLaCaja; });
    // The moves are sent to the window, not to a control, so Qt decides which widget is under the
    // pointer just as it does for a real mouse. Sending them to the box directly would bypass the
    // routing under test.
    QWindow* w = v.windowHandle();
    QTest::mouseMove(w, QPoint(1, 1));  // the window's margin, outside the frame
    // Reset after the pointer has been placed outside, so that entering the window doesn't count.
    delMarco = 0;
    QTest::mouseMove(w, v.uno->mapTo(&v, v.uno->rect().center()));
    QTest::mouseMove(w, v.uno->mapTo(&v, v.uno->rect().center() + QPoint(2, 0)));
    QTest::mouseMove(w, casilla->mapTo(&v, QPoint(4, casilla->height() / 2)));
    EXPECT_EQ(delMarco, 0);
    EXPECT_GE(deLaCaja, 1);
    // Three pixels inside the lower right corner there is no control, only the frame's own margin,
    // and the frame reports this one move.
    QTest::mouseMove(w, v.marco->mapTo(&v, QPoint(v.marco->width() - 3, v.marco->height() - 3)));
    EXPECT_EQ(delMarco, 1);
}

// The frame drawn from the kept image is the style's own, pixel for pixel:
// with and without a title or a check box, disabled, under Fusion.
TEST(Marco, PintaElMarcoComoElEstilo) {
    // The reference: the same class with the same settings, except that painting goes straight to
    // QGroupBox and past the control's own drawing.
    struct ComoElEstilo : Marco {
        using Marco::Marco;
        void paintEvent(QPaintEvent* e) override { QGroupBox::paintEvent(e); }
    };
    // setStyle doesn't take ownership, so the style is held here, declared before the widgets that
    // use it and therefore destroyed after them.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    struct Caso {
        const char* titulo;
        bool verificable;
        bool habilitado;
    };
    for (const Caso& c :
         {Caso{"Datos", false, true}, Caso{"", false, true}, Caso{"Datos", true, true},
          Caso{"", true, true}, Caso{"Datos", false, false}}) {
        SCOPED_TRACE(std::string(c.titulo) + (c.verificable ? " verificable" : "") +
                     (c.habilitado ? "" : " apagado"));
        Marco propio(QString::fromLatin1(c.titulo));
        ComoElEstilo estilo(QString::fromLatin1(c.titulo));
        for (Marco* m : {&propio, static_cast<Marco*>(&estilo)}) {
            m->setStyle(fusion.get());
            m->setCheckable(c.verificable);
            m->setEnabled(c.habilitado);
            m->resize(160, 90);
        }
        EXPECT_EQ(propio.grab().toImage(), estilo.grab().toImage());
        // a repaint of a part, below the title or through it
        for (const QRect& parte : {QRect(20, 50, 100, 30), QRect(0, 5, 160, 30)}) {
            // A partial render leaves the rest of the image as it was. Both start from the same
            // gray, so a drawing that spilled outside the part or left some of it unpainted would
            // show as a difference.
            QImage a(160, 90, QImage::Format_RGB32), b(160, 90, QImage::Format_RGB32);
            a.fill(Qt::gray);
            b.fill(Qt::gray);
            propio.render(&a, QPoint(), QRegion(parte));
            estilo.render(&b, QPoint(), QRegion(parte));
            EXPECT_EQ(a, b);
        }
    }
    // the kept image draws under Fusion only; any other style draws its own
    QImage lienzo(8, 8, QImage::Format_ARGB32);
    QPainter p(&lienzo);
    Marco m;
    m.setStyle(fusion.get());
    // The result tells the caller whether the frame was drawn. On false nothing has been settled
    // and the style has to draw it.
    EXPECT_TRUE(Marco::DibujaMarcoFusion(&p, QStyleOption(), &m));
    const std::unique_ptr<QStyle> otro(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(otro);
    m.setStyle(otro.get());
    EXPECT_FALSE(Marco::DibujaMarcoFusion(&p, QStyleOption(), &m));
    // The second style is destroyed before the frame, because it was declared later. Going back to
    // the first one keeps the frame from outliving the style it uses.
    m.setStyle(fusion.get());
}

// A box's panel copied from the kept image has the style's pixels: with and
// without the focus, disabled, read-only, on a white or a grey base, over
// grounds of other colours, on opaque and translucent images.
TEST(EstiloCajas, ElPanelCopiadoEsElDelEstilo) {
    QStyle* cajas = EstiloCajas();
    // EstiloCajas gives null when the application doesn't run under Fusion, so a caller must check
    // the pointer before using it.
    ASSERT_TRUE(cajas) << "the tests run under Fusion";
    QStyle* propio = QApplication::style();
    CajaTexto caja;
    caja.resize(125, 22);
    for (QImage::Format formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (QColor fondo : {QColor(0xDE, 0xD6, 0xD9), QColor(Qt::white), QColor(40, 90, 200)})
            for (QColor base : {QColor(Qt::white), QColor(0xF0, 0xF0, 0xF0)})
                for (QStyle::State estado : std::initializer_list<QStyle::State>{
                         QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_HasFocus,
                         QStyle::State_Enabled | QStyle::State_ReadOnly, QStyle::State_None}) {
                    // one option (its palette kept, as a box's is): drawn,
                    // copied, then its right end repainted over the same
                    // ground and over another
                    QStyleOptionFrame o;
                    o.initFrom(&caja);
                    o.state = estado;
                    o.rect = QRect(3, 2, 125, 22);
                    o.lineWidth = 1;
                    o.palette.setColor(QPalette::Base, base);
                    o.palette.setCurrentColorGroup(
                        estado & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
                    // The same option goes through four rounds, because a copy can be made only
                    // after a first drawing has been kept. Rounds 0 and 1 paint the whole panel, 2
                    // and 3 a part, the last one over a darker ground.
                    for (int vez = 0; vez < 4; ++vez) {
                        SCOPED_TRACE(testing::Message()
                                     << formato << " " << fondo.name().toStdString() << " "
                                     << base.name().toStdString() << " " << int(estado) << " "
                                     << vez);
                        QImage a(140, 30, formato), b(140, 30, formato);
                        // The ground matters because the corners of a rounded panel blend with
                        // what lies beneath; an image kept from one ground would be wrong over
                        // another.
                        a.fill(vez < 3 ? fondo : fondo.darker());
                        b.fill(vez < 3 ? fondo : fondo.darker());
                        if (vez >= 2)
                            for (QImage* i : {&a, &b})
                                i->paintEngine()->setSystemClip(QRegion(116, 4, 12, 16));
                        {
                            // The inner block ends both painters before the images are compared.
                            QPainter p(&a), q(&b);
                            propio->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, &caja);
                            cajas->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &q, &caja);
                        }
                        // An assertion rather than an expectation: after one mismatch, the
                        // remaining combinations would mostly repeat it.
                        ASSERT_EQ(a, b);
                    }
                }
    // a box of a form with the style looks as one without it
    Marco marco("Datos");
    // Two boxes alike except for the style set on one, compared as whole widgets, with text and
    // alignment, not just as panels.
    auto* con = new CajaTexto(&marco);
    auto* sin = new CajaTexto(&marco);
    con->setStyle(cajas);
    for (CajaTexto* c : {con, sin}) {
        c->setText("4,989,623");
        c->setAlignment(Qt::AlignRight);
        c->resize(125, 22);
    }
    con->move(10, 25);
    sin->move(10, 55);
    marco.resize(150, 90);
    // drawn whole, copied whole, then a part repainted over the ground kept
    // and over another
    for (int vez = 0; vez < 4; ++vez) {
        QImage a(125, 22, QImage::Format_RGB32), b(125, 22, QImage::Format_RGB32);
        a.fill(vez < 3 ? Qt::gray : Qt::darkGreen);
        b.fill(vez < 3 ? Qt::gray : Qt::darkGreen);
        // Rounds 0 and 1 render the box whole; 2 and 3 just x 110 to 124, where the right-aligned
        // amount ends.
        const QRegion parte = vez < 2 ? QRegion(0, 0, 125, 22) : QRegion(110, 3, 15, 16);
        con->render(&a, QPoint(), parte);
        sin->render(&b, QPoint(), parte);
        EXPECT_EQ(a, b) << vez;
    }
}

TEST(Etiqueta, CaptionTalCualYMostradoSinMarcaDeTecla) {
    Etiqueta e("&Nombre && apellidos");
    // Caption returns the source text, as code wrote it. What is shown drops the single mark and
    // turns the doubled one into a plain &.
    EXPECT_EQ(e.Caption(), "&Nombre && apellidos");
    EXPECT_EQ(e.text(), "Nombre & apellidos");
    e.setEnabled(false);
    EXPECT_FALSE(e.Enabled());
}

// ---------------------------------------------------------------------------
// Pick-only lists

TEST(Lista, AgregarNoEligeYClickEnCadaCambioDeListIndex) {
    Ventana v;
    auto* c = new ListaDesplegable(&v, "cboContador");
    v.layout()->addWidget(c);
    arnes::Muestra(&v);
    QList<int> clics;
    QObject::connect(c, &ListaDesplegable::Click, [&] { clics << c->ListIndex(); });
    // The visible part has 10 characters, and 57 blanks follow, so the codes start at position 67.
    // "99  -  SIN DATOS" has 16 and gets 51 blanks for the same sum. Code that reads
    // Text().mid(67, 2) depends on this, so the blanks must survive.
    const QString ruc = "06  -  RUC" + QString(57, ' ') + "11 5 1";
    c->AddItem(ruc);
    c->AddItem("01  -  DNI" + QString(57, ' ') + "08 5 1");
    c->AddItem("99  -  SIN DATOS" + QString(51, ' ') + "08 5 1");
    EXPECT_EQ(c->ListIndex(), -1);
    EXPECT_EQ(c->Text(), "");
    EXPECT_EQ(c->ListCount(), 3);
    c->setListIndex(0);
    EXPECT_EQ(c->Text(), ruc);  // blanks kept: codes at fixed positions
    EXPECT_EQ(c->Text().mid(67, 2), "11");
    c->setListIndex(0);
    c->setListIndex(-1);
    arnes::Elige(c, 2);
    EXPECT_EQ(c->ListIndex(), 2);
    // Inserting at 0 pushes the chosen item from 2 to 3. The index changes but not the choice, so
    // no Click is raised.
    c->AddItem("primero", 0);  // the same item stays chosen
    EXPECT_EQ(c->ListIndex(), 3);
    c->RemoveItem(3);
    EXPECT_EQ(c->ListIndex(), -1);
    c->setListIndex(1);
    c->Clear();
    EXPECT_EQ(c->ListIndex(), -1);
    EXPECT_EQ(c->ListCount(), 0);
    // Four clicks: 0, -1, 2 and 1. Choosing 0 again is silent, and so are the two times the choice
    // is lost because its item goes, by RemoveItem and by Clear; a reaction doesn't hear of those.
    EXPECT_EQ(clics, (QList<int>{0, -1, 2, 1}));
}

// An item's shown part ends at the blanks that pad figures out of sight; a
// name after the blanks is shown. The box paints that part only, and is as
// wide as the widest one.
TEST(Lista, LaCajaMuestraSoloLaParteVisible) {
    // Pairs of whole item and shown part. A run of blanks alone doesn't decide: 19 blanks before
    // "En Dinero" stay, since a name follows, while figures after the blanks are cut off,
    // including the amounts in the row for an account.
    const struct {
        QString item, visible;
    } casos[] = {
        {"06  -  RUC" + QString(57, ' ') + "11 5 1", "06  -  RUC"},
        {"Ley" + QString(160, ' ') + "1", "Ley"},
        {"1" + QString(19, ' ') + "En Dinero", "1" + QString(19, ' ') + "En Dinero"},
        {"101    Caja" + QString(60, ' ') + "       12,345.00" + QString(17, ' ') + "(3.50)",
         "101    Caja"},
        {"Sin relleno", "Sin relleno"},
    };
    for (const auto& c : casos) EXPECT_EQ(ListaDesplegable::ParteVisible(c.item), c.visible);
    Ventana v;
    auto* l = new ListaDesplegable(&v, "cboContador");
    // A width too small on purpose. The field measured below must still hold the widest shown
    // part, so the control has to override the 40.
    l->setFixedWidth(40);
    v.layout()->addWidget(l);
    l->AddItems({casos[0].item, "01  -  DNI" + QString(57, ' ') + "08 5 1"});
    arnes::Muestra(&v);
    arnes::Elige(l, 1);
    QStyleOptionComboBox o;
    o.initFrom(l);
    const QRect campo =
        l->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, l);
    EXPECT_GE(campo.width() - 2, l->fontMetrics().horizontalAdvance("06  -  RUC"));
    EXPECT_EQ(l->Text().right(6), "08 5 1") << "the handlers read the whole item";
}

TEST(Lista, OrdenadaPoneCadaItemEnSuLugar) {
    Ventana v;
    auto* c = new ListaDesplegable(&v, "cboCuentas");
    c->setSorted(true);
    // Each item is added with position 0, which a sorted list has to ignore; otherwise the result
    // would be the reverse of the arrival order.
    for (const char* t : {"1011   b", "101    a", "20     c", "abc", "ABC", "1011   a"})
        c->AddItem(t, 0);
    QStringList items;
    for (int i = 0; i < c->ListCount(); ++i) items << c->List(i);
    // Blanks before digits, case ignored, equal texts in arrival order.
    EXPECT_EQ(items, (QStringList{"101    a", "1011   a", "1011   b", "20     c", "abc", "ABC"}));
}

TEST(Lista, ItemDataYAnchoDeLaListaDesplegable) {
    Ventana v;
    auto* c = new ListaDesplegable(&v, "cboBaseLegalExonera");
    c->setFixedWidth(120);
    v.layout()->addWidget(c);
    arnes::Muestra(&v);
    c->AddItem(QString(75, ' '));
    c->AddItem("Artículo 19 inciso a) de la Ley del Impuesto a la Renta y su reglamento vigente");
    c->setItemData(1, 861);
    EXPECT_EQ(c->ItemData(1), 861);
    // An item without data reads as 0, so 0 can't be told apart from data never set.
    EXPECT_EQ(c->ItemData(0), 0);
    // Fits the list to its items, here a text much longer than the box's 120 pixels. The open view
    // may be up to 4 pixels narrower than the width reported.
    c->AjustaAnchoLista();
    const int ancho = c->AnchoLista();
    EXPECT_GT(ancho, 120);
    c->showPopup();
    arnes::Procesa();
    EXPECT_GE(c->view()->width(), ancho - 4);
    c->hidePopup();
    // A width in characters replaces the fitted one and is measured with the font's average
    // character, so the pixel figure varies with the font.
    c->AnchoListaCaracteres(15);
    EXPECT_EQ(c->AnchoLista(), 15 * c->AnchoPromedioCaracter());
}

// The open list is as wide as its box, or as its set width or its items'
// shown parts when wider: never as its longest item, whose codes past the
// blanks stay hidden; never wider than the screen.
TEST(Lista, LaListaAbiertaTieneElAnchoDeSuCajaODelDado) {
    const QString tipoDoc = "06  -  RUC" + QString(57, ' ') + "11 5 1";
    const QString largo = QString(180, 'D');
    struct Caso {
        const char* nombre;
        int caracteres;  // 0: no width set
        QString item;
    };
    const Caso casos[] = {
        {"no width set", 0, tipoDoc},
        {"narrower than the box", 3, tipoDoc},
        {"15 characters", 15, tipoDoc},
        {"a long item, no width set", 0, largo},
        {"a long item, 40 characters", 40, largo},
    };
    for (const Caso& c : casos) {
        Ventana v;
        auto* l = new ListaDesplegable(&v, "cboContador");
        l->setFixedWidth(160);
        v.layout()->addWidget(l);
        arnes::Muestra(&v);
        // The second item is the first 20 characters of the first, so for the padded one it is the
        // shown part and ten blanks.
        l->AddItems({c.item, c.item.left(20)});
        if (c.caracteres > 0) l->AnchoListaCaracteres(c.caracteres);
        // a long item without blanks shows whole, as far as the screen goes
        const int esperado = std::min(
            l->screen()->availableGeometry().width() - 8,
            std::max({160, c.caracteres * l->AnchoPromedioCaracter(), l->AnchoVisibleItems()}));
        QTest::mouseClick(l, Qt::LeftButton);
        arnes::Procesa();
        // The open list lives in a window of its own. If it didn't open, view()->window() could be
        // the form itself, and the measurements below would be of the wrong window.
        QWidget* abierta = l->view()->window();
        ASSERT_NE(abierta, &v) << c.nombre;
        EXPECT_TRUE(abierta->isVisible()) << c.nombre;
        EXPECT_EQ(abierta->width(), esperado) << c.nombre;
        // under its box, as far as the screen lets it
        const QRect util = l->screen()->availableGeometry();
        // Left edges in line with the box, unless that would push the list past the right edge of
        // the screen; then it slides left until it just fits.
        EXPECT_EQ(abierta->x(), std::clamp(l->mapToGlobal(QPoint()).x(), util.left(),
                                           util.right() + 1 - esperado))
            << c.nombre;
        // Where the list is wide enough for the whole item, the codes may rightly appear, so the
        // check is limited to narrower lists.
        if (c.item == tipoDoc && esperado < l->view()->fontMetrics().horizontalAdvance(tipoDoc)) {
            // the codes past the width stay out of sight: the row's right
            // end is blank, not a shortened text ending in them
            const QImage img = l->view()->viewport()->grab().toImage();
            const QRect fila = l->view()->visualRect(l->view()->model()->index(0, 0));
            // each line against the row's own background there (a
            // highlight's border differs from its fill)
            for (int y = fila.top() + 1; y < fila.bottom(); ++y) {
                const QRgb fondo = img.pixel(fila.right() - 2, y);
                // The last 40 per cent of the row is compared, pixel by pixel, with the colour
                // near its right end. A text shortened in the middle would keep the codes at the
                // end and fail here.
                for (int x = fila.left() + fila.width() * 6 / 10; x < fila.right() - 2; ++x)
                    ASSERT_EQ(img.pixel(x, y), fondo) << c.nombre << " at " << x << "," << y;
            }
        }
        // Closes the list before its form is destroyed at the end of the round.
        QTest::keyClick(l->view(), Qt::Key_Escape);
        arnes::Procesa();
    }
}

// A list filled when first needed answers every reader, and takes every
// change, as the same list filled at once; the fill runs once and tells no
// click.
TEST(Lista, ElLlenadoAlLeerRespondeComoElInmediato) {
    int llenados = 0;
    // The fill used both at once and delayed. It leaves four items, blank, "02 DOS", "01 UNO" and
    // "03 TRES", data 7 on the item at 2, and a width of 10 characters, so that a reader which
    // skips the fill gives a visibly different answer. It counts its runs from outside.
    const ListaDesplegable::Llenado llena = [&llenados](ListaDesplegable& l) {
        ++llenados;
        l.Clear();
        l.AddItem(QString(10, ' '));
        l.AddItems({"02 DOS", "01 UNO", "03 TRES"});
        l.setItemData(2, 7);
        l.AnchoListaCaracteres(10);
    };
    // Reads all that the two lists are compared by. Reading the count is already enough to run a
    // waiting fill, so calling this ends the wait.
    const auto estado = [](ListaDesplegable& l) {
        QStringList e{QString::number(l.ListCount()), QString::number(l.ListIndex()), l.Text(),
                      QString::number(l.AnchoLista())};
        for (int i = 0; i < l.ListCount(); ++i)
            e << l.List(i) + "/" + QString::number(l.ItemData(i));
        return e;
    };
    using Uso = std::function<QString(ListaDesplegable&)>;
    // One entry per way of reading or changing the list. The name is part of the test: one ending
    // in "no fill" is expected to answer without running the fill.
    const std::vector<std::pair<const char*, Uso>> usos = {
        {"ListIndex: none chosen, no fill",
         [](ListaDesplegable& l) { return QString::number(l.ListIndex()); }},
        {"Text: none chosen, no fill", [](ListaDesplegable& l) { return l.Text(); }},
        {"ListCount", [](ListaDesplegable& l) { return QString::number(l.ListCount()); }},
        {"List", [](ListaDesplegable& l) { return l.List(2); }},
        {"ItemData", [](ListaDesplegable& l) { return QString::number(l.ItemData(2)); }},
        {"AnchoLista", [](ListaDesplegable& l) { return QString::number(l.AnchoLista()); }},
        {"setListIndex",
         [](ListaDesplegable& l) {
             l.setListIndex(2);
             return l.Text() + QString::number(l.ListIndex());
         }},
        {"setList",
         [](ListaDesplegable& l) {
             l.setList(1, "09 NUEVE");
             return QString();
         }},
        {"setItemData",
         [](ListaDesplegable& l) {
             l.setItemData(1, 3);
             return QString();
         }},
        {"AddItem",
         [](ListaDesplegable& l) {
             l.AddItem("04 CUATRO", 1);
             return QString();
         }},
        {"AddItems",
         [](ListaDesplegable& l) {
             l.AddItems({"05 CINCO"});
             return QString();
         }},
        {"RemoveItem",
         [](ListaDesplegable& l) {
             l.RemoveItem(0);
             return QString();
         }},
        {"Clear: the width stays",
         [](ListaDesplegable& l) {
             // The fill also sets a width, which Clear doesn't reset. A Clear that merely dropped
             // the waiting fill would lose it, so the fill has to run first.
             l.Clear();
             return QString();
         }},
        {"setSorted",
         [](ListaDesplegable& l) {
             l.setSorted(true);
             l.AddItem("00 CERO");
             return QString();
         }},
        {"setAnchoLista",
         [](ListaDesplegable& l) {
             l.setAnchoLista(5);
             return QString();
         }},
        {"AjustaAnchoLista",
         [](ListaDesplegable& l) {
             l.AjustaAnchoLista();
             return QString();
         }},
        {"showPopup",
         [](ListaDesplegable& l) {
             l.showPopup();
             // The row count comes from the view's model, not from ListCount, which would run the
             // fill by itself and hide a popup that opened empty.
             const QString n = QString::number(l.view()->model()->rowCount());
             l.hidePopup();
             return n;
         }},
        {"key",
         [](ListaDesplegable& l) {
             // The key is sent straight to the control, so the fill has to come before the key is
             // handled; with no items yet, Down would choose nothing.
             QTest::keyClick(&l, Qt::Key_Down);
             return QString();
         }},
        {"a second fill after the first",
         [](ListaDesplegable& l) {
             // A second fill doesn't replace a waiting one: the run count has to be 2 right after
             // this call, before anything is read, so the earlier fill runs now and the new one
             // waits. CambiaLlenado is the call that replaces.
             l.LlenaAlLeer([](ListaDesplegable& m) { m.AddItem("06 SEIS"); });
             return QString();
         }},
    };
    for (const auto& [nombre, uso] : usos) {
        SCOPED_TRACE(nombre);
        Ventana v;
        auto* ahora = new ListaDesplegable(&v, "cboAhora");
        auto* luego = new ListaDesplegable(&v, "cboLuego");
        v.layout()->addWidget(ahora);
        v.layout()->addWidget(luego);
        arnes::Muestra(&v);
        int clics[2] = {0, 0};
        QObject::connect(ahora, &ListaDesplegable::Click, [&clics] { ++clics[0]; });
        QObject::connect(luego, &ListaDesplegable::Click, [&clics] { ++clics[1]; });
        llenados = 0;
        // One list is filled on the spot, which makes the count 1, and the other is left waiting.
        // LlenadoPendiente can be asked without ending the wait.
        llena(*ahora);
        luego->LlenaAlLeer(llena);
        EXPECT_TRUE(luego->LlenadoPendiente());
        EXPECT_EQ(llenados, 1);
        const QString a = uso(*ahora), b = uso(*luego);
        // After the use the count is 1 if the fill was not needed and 2 if it was. By the end it
        // is 2 in all cases, since the comparison of states has read the list.
        const bool sinLlenar = QByteArray(nombre).endsWith("no fill");
        EXPECT_EQ(llenados, sinLlenar ? 1 : 2) << "the waiting fill ran once, when needed";
        EXPECT_EQ(a, b);
        EXPECT_EQ(estado(*ahora), estado(*luego));
        EXPECT_EQ(clics[0], clics[1]) << "the fill tells no click";
        EXPECT_EQ(llenados, 2);
        arnes::Procesa();
    }
}

// With an item chosen before the fill waits, the choice is read after it.
TEST(Lista, LoElegidoAntesDelLlenadoSeLeeDespuesDeEl) {
    for (const bool conClear : {true, false}) {
        SCOPED_TRACE(conClear);
        ListaDesplegable l;
        l.AddItems({"01 UNO", "02 DOS"});
        l.setListIndex(1);
        // With the Clear, the choice goes and the list reads "" and -1. Without it, the new item
        // enters at 0 and pushes the chosen "02 DOS" from 1 to 2. Reading Text first must already
        // give the answer valid after the fill.
        l.LlenaAlLeer([conClear](ListaDesplegable& m) {
            if (conClear) m.Clear();
            m.AddItem("03 TRES", 0);
        });
        EXPECT_EQ(l.Text(), conClear ? "" : "02 DOS");
        EXPECT_EQ(l.ListIndex(), conClear ? -1 : 2);
    }
}

// A fill put in place of a waiting one: only the later runs.
TEST(Lista, CambiaLlenadoDejaSoloElUltimo) {
    ListaDesplegable l;
    QStringList corridos;
    l.LlenaAlLeer([&corridos](ListaDesplegable& m) {
        corridos << "primero";
        m.AddItem("01 UNO");
    });
    // The first function is dropped without running, as the record and the single item show.
    l.CambiaLlenado([&corridos](ListaDesplegable& m) {
        corridos << "segundo";
        m.AddItem("02 DOS");
    });
    EXPECT_EQ(l.ListCount(), 1);
    EXPECT_EQ(l.List(0), "02 DOS");
    EXPECT_EQ(corridos, QStringList{"segundo"});
}

// ---------------------------------------------------------------------------
// Scroll bars

// A Tab stop whose keys move it, and the focus shown on it.
TEST(BarraDesplazamiento, TabLaAlcanzaSusTeclasLaMuevenYSeVeElFoco) {
    QWidget v;
    auto* capa = new QHBoxLayout(&v);
    auto* boton = new BotonComando("Aceptar", &v);
    boton->setObjectName("cmdAceptar");
    auto* barra = new BarraDesplazamiento(Qt::Vertical, &v);
    barra->setObjectName("VScroll1");
    // Setting the range lifts the initial value from 0 to 1, the starting point for the keys
    // below.
    barra->setRange(1, 4);
    barra->setPageStep(1);
    barra->setFixedSize(17, 120);
    capa->addWidget(boton);
    capa->addWidget(barra);
    arnes::Muestra(&v);
    arnes::Usuario u(&v);
    ASSERT_TRUE(u.Enfoca("cmdAceptar"));
    // Taken while the button has the focus, as the image to differ from.
    const QImage sinFoco = barra->grab().toImage();
    ASSERT_TRUE(u.TabHasta(barra));
    EXPECT_NE(barra->grab().toImage(), sinFoco) << "the focus does not show";
    // Each value builds on the previous one: from 1, PageDown gives 2, Down 3, End 4, PageUp 3 and
    // Home 1. With a page step of 1, pages and lines move alike.
    const std::pair<Qt::Key, int> teclas[] = {{Qt::Key_PageDown, 2},
                                              {Qt::Key_Down, 3},
                                              {Qt::Key_End, 4},
                                              {Qt::Key_PageUp, 3},
                                              {Qt::Key_Home, 1}};
    for (const auto& [tecla, pagina] : teclas) {
        u.TeclaAlFoco(tecla);
        EXPECT_EQ(barra->value(), pagina) << tecla;
    }
}

// ---------------------------------------------------------------------------
// Tab strips

TEST(Pestanas, ClickConLaPestanaAnteriorPorUsuarioYCodigo) {
    Ventana v;
    arnes::Muestra(&v);
    QList<int> previas;
    // The argument is the tab being left, not the one opened; the latter is read with Tab(). From
    // 0 to 2 reports 0, the repeated setTab(2) nothing, and the click on 1 reports 2.
    QObject::connect(v.tabs, &Pestanas::Click, [&](int p) { previas << p; });
    v.tabs->setTab(2);
    v.tabs->setTab(2);
    arnes::ClicPestana(v.tabs, 1);
    EXPECT_EQ(v.tabs->Tab(), 1);
    EXPECT_EQ(previas, (QList<int>{0, 2}));
}

TEST(Pestanas, ApagadaNoSeAbrePorElUsuarioYOcultaNoSeVe) {
    Ventana v;
    arnes::Muestra(&v);
    QList<int> previas;
    QObject::connect(v.tabs, &Pestanas::Click, [&](int p) { previas << p; });
    // A switched-off tab is closed to the user and not to the code: the click does nothing here,
    // while setTab(1) further down opens the page.
    v.tabs->setTabEnabled(1, false);
    arnes::ClicPestana(v.tabs, 1);
    EXPECT_EQ(v.tabs->Tab(), 0);
    EXPECT_FALSE(v.tabs->TabEnabled(1));
    EXPECT_TRUE(v.tabs->TabVisible(1));
    v.tabs->setTabEnabled(1, true);
    arnes::ClicPestana(v.tabs, 1);
    EXPECT_EQ(v.tabs->Tab(), 1);
    v.tabs->setTabEnabled(1, false);  // switching off the page shown keeps it
    EXPECT_EQ(v.tabs->Tab(), 1);
    EXPECT_FALSE(v.tabs->TabEnabled(1));
    v.tabs->setTab(0);
    v.tabs->setTab(1);  // code may open a page that is switched off
    EXPECT_EQ(v.tabs->Tab(), 1);
    EXPECT_EQ(v.tabs->currentWidget(), v.tabs->Pagina(1));
    v.tabs->setTab(0);
    // Hidden and switched off are separate flags; tab 2 is hidden and still reads as enabled.
    v.tabs->setTabVisible(2, false);
    EXPECT_FALSE(v.tabs->TabVisible(2));
    EXPECT_TRUE(v.tabs->TabEnabled(2));
    v.tabs->setTabVisible(2, true);
    v.tabs->setTab(2);
    v.tabs->setTabVisible(2, false);  // hiding the page shown opens another
    EXPECT_NE(v.tabs->Tab(), 2);
    // One entry per change of page, with the page left. The first click, on the tab switched off,
    // is absent, and the last 2 comes from hiding the open page, which changes tab without a
    // setTab.
    EXPECT_EQ(previas, (QList<int>{0, 1, 0, 1, 0, 2}));
}

// The arrow keys and Ctrl+Tab move past tabs that are hidden or switched off.
TEST(Pestanas, LasTeclasSaltanLasOcultasYLasApagadas) {
    QWidget v;
    auto* l = new QVBoxLayout(&v);
    auto* tabs = new Pestanas(&v, "SSTab4");
    for (int i = 0; i < 5; ++i) tabs->agregaPestana(QString("Pestaña %1").arg(i));
    l->addWidget(tabs);
    arnes::Muestra(&v);
    tabs->setTabVisible(1, false);
    tabs->setTabEnabled(2, false);
    tabs->SetFocus();
    QTabBar* bar = tabs->tabBar();
    // From 0, Right passes the hidden 1 and the switched-off 2 and stops at 3.
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(tabs->Tab(), 3);
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(tabs->Tab(), 0);
    QTest::keyClick(bar, Qt::Key_Left);  // the first stays
    EXPECT_EQ(tabs->Tab(), 0);
    QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->Tab(), 3);
    // Backwards again from 3 to 0. The Tab key is sent here together with Shift; the next test
    // sends Backtab, the form in which Qt usually reports that combination.
    QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->Tab(), 0);
    tabs->setTabVisible(4, false);
    tabs->setTab(3);
    QTest::keyClick(bar, Qt::Key_Right);  // nothing after it to open
    EXPECT_EQ(tabs->Tab(), 3);
}

// Ctrl+Tab and Ctrl+shift+Tab turn the innermost strip around whatever
// control of its page has the focus.
TEST(Pestanas, CtrlTabDesdeCualquierControlDeLaPagina) {
    QWidget v;
    auto* l = new QVBoxLayout(&v);
    auto* tabs = new Pestanas(&v, "SSTab1");
    QWidget* p0 = tabs->agregaPestana("Uno");
    auto* p1l = new QVBoxLayout(tabs->agregaPestana("Dos"));
    // Made without a parent; adding it to the page's layout gives it the page as parent.
    p1l->addWidget(new CajaTexto(nullptr, "txtDos"));
    auto* lp = new QVBoxLayout(p0);
    auto* lista = new ListaDesplegable(p0, "cboLista");
    lista->AddItem("A");
    lista->AddItem("B");
    lp->addWidget(lista);
    lp->addWidget(new BotonOpcion("Si", p0));
    lp->addWidget(new CasillaVerificacion("Marca", p0));
    lp->addWidget(new BotonComando("Boton", p0));
    lp->addWidget(new CajaTexto(p0, "txtUno"));
    auto* interior = new Pestanas(p0, "SSTab2");
    for (const char* c : {"A", "B"})
        (new QVBoxLayout(interior->agregaPestana(c)))->addWidget(new BotonOpcion(c));
    lp->addWidget(interior);
    l->addWidget(tabs);
    arnes::Muestra(&v);
    // Gathers the controls a user can reach by Tab on the outer page: those without a focus proxy,
    // visible, and outside the inner strip, which has its own rule. At least five must be found,
    // or the loop would prove little.
    std::vector<QWidget*> controles;
    for (QWidget* w : p0->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(&v) &&
            !interior->isAncestorOf(w) && w != interior)
            controles.push_back(w);
    ASSERT_GE(controles.size(), 5u);
    for (QWidget* w : controles) {
        SCOPED_TRACE(arnes::Nombre(w).toStdString());
        arnes::Enfoca(w);
        QTest::keyClick(w, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->Tab(), 1);
        // The focused control of the first page is hidden by now, so the return key goes to
        // whatever holds the focus after the change.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->Tab(), 0);
    }
    // inside the inner strip, only the inner strip turns
    QWidget* opcion = interior->Pagina(0)->findChild<BotonOpcion*>();
    arnes::Enfoca(opcion);
    QTest::keyClick(opcion, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(interior->Tab(), 1);
    EXPECT_EQ(tabs->Tab(), 0);
}

// A tab's access key opens its page and takes the focus to the strip, as a
// click on the tab does: the box left sees its focus go. The strip's focus
// reaction runs once for the key, whether the focus was in a box or on the
// strip already.
TEST(Pestanas, LaTeclaDeAccesoDeUnaPestanaLlevaElFoco) {
    QWidget v;
    auto* l = new QVBoxLayout(&v);
    auto* tabs = new Pestanas(&v, "SSTab1");
    auto* caja = new CajaTexto(tabs->agregaPestana("&Uno"), "txtUno");
    (new QVBoxLayout(caja->parentWidget()))->addWidget(caja);
    tabs->agregaPestana("&Dos");
    l->addWidget(tabs);
    arnes::Muestra(&v);
    arnes::Usuario u(&v);
    arnes::Enfoca(caja);
    int salidas = 0;
    QObject::connect(caja, &CajaTexto::LostFocus, [&] { ++salidas; });
    int reacciones = 0;
    QObject::connect(tabs, &Pestanas::GotFocus, [&] { ++reacciones; });
    // Leaving the box for the strip: the page changes, the bar has the focus, and each of the two
    // focus reactions has run once.
    u.TeclaAlFoco(Qt::Key_D, Qt::AltModifier);
    arnes::Procesa();
    EXPECT_EQ(tabs->Tab(), 1);
    EXPECT_EQ(QApplication::focusWidget(), tabs->tabBar());
    EXPECT_EQ(salidas, 1);
    EXPECT_EQ(reacciones, 1);
    // The bar already has the focus, so no focus event would come by itself; the reaction runs all
    // the same and the count goes from 1 to 2.
    u.TeclaAlFoco(Qt::Key_U, Qt::AltModifier);
    arnes::Procesa();
    EXPECT_EQ(tabs->Tab(), 0);
    EXPECT_EQ(reacciones, 2) << "the strip holding the focus";
    EXPECT_FALSE(tabs->PorTabAtras());
}

// A tab switched off looks switched off: its caption is drawn in the
// disabled colour, so the strip no longer shows it as one to open.
TEST(Pestanas, ApagadaSePintaApagada) {
    Ventana v;
    arnes::Muestra(&v);
    // The rectangle is taken once, before the change, so the three pictures show the same spot of
    // the bar.
    const QRect r = v.tabs->RectPestana(1);
    const QImage antes = v.tabs->tabBar()->grab(r).toImage();
    v.tabs->setTabEnabled(1, false);
    const QImage apagada = v.tabs->tabBar()->grab(r).toImage();
    EXPECT_NE(antes, apagada);
    v.tabs->setTabEnabled(1, true);
    // Switching the tab on again must restore the very same pixels, so the disabled look leaves
    // nothing behind.
    EXPECT_EQ(v.tabs->tabBar()->grab(r).toImage(), antes);
}

TEST(Pestanas, LasQueNoCabenPasanAOtraFilaEnterasYCadaUnaSeAbreConUnClic) {
    QWidget v;
    auto* l = new QVBoxLayout(&v);
    auto* tabs = new Pestanas(&v, "SSTab4");
    for (int i = 0; i < 9; ++i)
        tabs->agregaPestana(QString("Pestaña de nombre largo número %1").arg(i));
    l->addWidget(tabs);
    v.resize(500, 300);
    arnes::Muestra(&v);
    QTabBar* bar = tabs->tabBar();
    // Nothing scrolls: each header is whole, inside the bar, none on another.
    std::set<int> filas;
    // The distinct top edges give the number of rows. A header at least as wide as its caption's
    // text isn't shortened, and the inner loop checks each pair once for overlap.
    for (int i = 0; i < tabs->Tabs(); ++i) {
        const QRect r = tabs->RectPestana(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(bar->rect().contains(r));
        EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(tabs->TabCaption(i)));
        for (int j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(tabs->RectPestana(j)));
        filas.insert(r.top());
    }
    EXPECT_GT(filas.size(), 2u);
    // Every tab opens with a click on its header; its row moves next to the page.
    const int ultima = *filas.rbegin();
    // The row of the opened tab moves down to the place nearest the page, so a tab's rectangle
    // changes when another is opened; a position read earlier must not be kept. The last check
    // confirms that the page starts below the header.
    for (int i : {8, 0, 4}) {
        arnes::ClicPestana(tabs, i);
        EXPECT_EQ(tabs->Tab(), i);
        EXPECT_EQ(tabs->RectPestana(i).top(), ultima);
        EXPECT_TRUE(tabs->currentWidget()->isVisible());
        EXPECT_GE(tabs->currentWidget()->mapTo(tabs, QPoint()).y(), tabs->RectPestana(i).bottom());
    }
    // A hidden tab has no header; the others close up.
    tabs->setTabVisible(3, false);
    // A hidden tab keeps its index, so the numbers of the others don't shift, but its rectangle is
    // empty and must be left out of the row counts below.
    EXPECT_TRUE(tabs->RectPestana(3).isEmpty());
    arnes::ClicPestana(tabs, 5);
    EXPECT_EQ(tabs->Tab(), 5);
    // A strip wide enough keeps its tabs on one row.
    v.resize(4000, 300);
    // The new width takes effect when the pending layout events run.
    arnes::Procesa();
    filas.clear();
    for (int i = 0; i < tabs->Tabs(); ++i)
        if (i != 3) filas.insert(tabs->RectPestana(i).top());
    EXPECT_EQ(filas.size(), 1u);
    // Rows of a given number of tabs, as a design lays them out.
    tabs->setPestanasPorFila(3);
    arnes::Procesa();
    std::map<int, int> porFila;
    // Eight tabs remain with 3 hidden, so three per row give rows of 3, 3 and 2, although the
    // window is still wide enough for one row.
    for (int i = 0; i < tabs->Tabs(); ++i)
        if (i != 3) ++porFila[tabs->RectPestana(i).top()];
    EXPECT_EQ(porFila.size(), 3u);
    for (const auto& [y, n] : porFila) EXPECT_LE(n, 3);
}

TEST(Pestanas, AbriendoLlegaAntesDeVerseYMideVistasCuentaLasAbiertas) {
    for (const bool vistas : {false, true}) {
        SCOPED_TRACE(vistas);
        QWidget v;
        auto* l = new QVBoxLayout(&v);
        auto* tabs = new Pestanas(&v, "SSTab1");
        tabs->setMideVistas(vistas);
        tabs->agregaPestana("Chica");
        QWidget* grande = tabs->agregaPestana("Grande");
        auto* alta = new QWidget(grande);
        alta->setMinimumSize(700, 900);
        (new QVBoxLayout(grande))->addWidget(alta);
        l->addWidget(tabs);
        arnes::Muestra(&v);
        // the toolkit's strip measures every page; measuring the opened ones
        // leaves the tall page out until it opens
        EXPECT_EQ(tabs->sizeHint().height() >= 900, !vistas);
        std::vector<bool> vistaAlAbrir;
        // Records whether the page is visible at the moment of the signal. False means that a
        // reaction can still fill the page before the user sees it.
        QObject::connect(tabs, &Pestanas::Abriendo,
                         [&](int i) { vistaAlAbrir.push_back(tabs->Pagina(i)->isVisible()); });
        arnes::ClicPestana(tabs, 1);
        tabs->setTab(0);
        // Two openings, the click on 1 and the return to 0, both announced while the page was
        // hidden.
        EXPECT_EQ(vistaAlAbrir, (std::vector<bool>{false, false}));
        arnes::Procesa();
        // once opened it counts, open or not
        EXPECT_GE(tabs->sizeHint().height(), 900);
        EXPECT_GE(tabs->sizeHint().width(), 700);
    }
}

TEST(Pestanas, GotFocusLlegaDespuesDelClickDelMismoClic) {
    Ventana v;
    arnes::Muestra(&v);
    QStringList ev;
    QObject::connect(v.uno, &CajaTexto::LostFocus, [&] { ev << "caja lost"; });
    QObject::connect(v.tabs, &Pestanas::Click, [&](int p) {
        ev << QString("click %1").arg(p);
        // The strip's GotFocus is left pending while the click is handled. Running events inside
        // the reaction lets it through there, which is why "got" falls between the two click
        // entries and not before them.
        arnes::Procesa();  // the handler lets pending events run
        ev << "click fin";
    });
    QObject::connect(v.tabs, &Pestanas::GotFocus, [&] { ev << "got"; });
    arnes::Enfoca(v.uno);
    arnes::ClicPestana(v.tabs, 2);
    EXPECT_EQ(ev, (QStringList{"caja lost", "click 0", "got", "click fin"}));
    ev.clear();
    arnes::Enfoca(v.uno);
    // With SetFocus by code, too, the box loses the focus at once and the strip's reaction waits
    // for the next round of events.
    v.tabs->SetFocus();
    EXPECT_EQ(ev, (QStringList{"caja lost"}));
    arnes::Procesa();
    EXPECT_EQ(ev, (QStringList{"caja lost", "got"}));
}

// ---------------------------------------------------------------------------
// Busy pointer, twips, names

TEST(Puntero, UnEstadoQueVuelveAlNormalEnTodoCamino) {
    EXPECT_FALSE(PunteroEnEspera());
    try {
        // Busy while the object lives. The inner one ends without restoring the pointer, since the
        // outer one still holds it, and the exception shows that leaving by a throw restores it
        // too.
        PunteroOcupado fuera;
        EXPECT_TRUE(PunteroEnEspera());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { PunteroOcupado dentro; }
        EXPECT_TRUE(PunteroEnEspera());
        throw std::runtime_error("falla");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(PunteroEnEspera());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Qt keeps override cursors on a stack, where two pushes need two restores. Here a second call
    // adds nothing and one PunteroNormal is enough.
    PunteroEspera();
    PunteroEspera();  // one state, not a stack
    PunteroNormal();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        PunteroOcupado p;
        PunteroNormal();  // code may restore it early
        EXPECT_FALSE(PunteroEnEspera());
        // With the pointer already normal, suspending finds nothing to suspend. When both objects
        // end, neither may bring the busy pointer back.
        PunteroSuspendido s;
    }
    EXPECT_FALSE(PunteroEnEspera());
}

TEST(Twips, MilCuatrocientosCuarentaPorPulgada) {
    struct Caso {
        int twips;
        double ppp;
        int pixeles;
    };
    // Pixels are twips times dots per inch over 1440. At 96 a pixel is 15 twips: 8205 / 15 = 547
    // and 10230 / 15 = 682. 80 / 15 is 5.33 and gives 5.
    for (Caso c : {Caso{1440, 96, 96}, Caso{15, 96, 1}, Caso{8205, 96, 547}, Caso{10230, 96, 682},
                   Caso{80, 96, 5}, Caso{1440, 120, 120}, Caso{0, 96, 0}}) {
        EXPECT_EQ(TwipsAPixeles(c.twips, c.ppp), c.pixeles) << c.twips << " at " << c.ppp;
    }
    EXPECT_EQ(PixelesATwips(96, 96), 1440);
    EXPECT_EQ(PixelesATwips(1, 96), 15);
    // Without arguments they convert at the screen's logical DPI.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    ASSERT_NE(pantalla, nullptr);
    EXPECT_DOUBLE_EQ(PuntosPorPulgada(), pantalla->logicalDotsPerInch());
    // 2880 twips are two inches, whatever the resolution of the screen the tests run on.
    EXPECT_EQ(TwipsAPixeles(2880), std::lround(2 * pantalla->logicalDotsPerInch()));
}

TEST(Nombres, ElementosDeArreglos) {
    EXPECT_EQ(NombreElemento("txtValor", 113), "txtValor(113)");
    EXPECT_EQ(IndiceDeNombre("txtValor(113)"), 113);
    // -1 stands for "not an element", both for a plain name and for parentheses that hold no
    // number; real indices start at 0. ArregloDeNombre returns a plain name whole.
    EXPECT_EQ(IndiceDeNombre("txtNumRUC"), -1);
    EXPECT_EQ(IndiceDeNombre("x(a)"), -1);
    EXPECT_EQ(ArregloDeNombre("OptITF(0)"), "OptITF");
    EXPECT_EQ(ArregloDeNombre("SSTab1"), "SSTab1");
}

// ---------------------------------------------------------------------------
// Status bar, message boxes, harness

TEST(BarraEstado, MuestraCadaPropiedad) {
    BarradeEstadoQVR b;
    b.setEsruc(1);
    b.setNumdoc("20100070970");
    b.setRazonsocial("EMPRESA DEMO S.A.");
    b.setPeriodo_ejercicio("2018");
    b.setFormulario("0KZO");
    EXPECT_EQ(b.objectName(), "BarradeEstadoQVR1");
    EXPECT_EQ(b.numdoc(), "20100070970");
    EXPECT_TRUE(b.textoCampo("numdoc").contains("20100070970"));
    EXPECT_EQ(b.textoCampo("razonsocial"), "EMPRESA DEMO S.A.");
    EXPECT_TRUE(b.textoCampo("periodo_ejercicio").contains("2018"));
    EXPECT_TRUE(b.textoCampo("formulario").contains("0KZO"));
    // A field not set reads 0 and its label is hidden rather than showing a zero.
    EXPECT_EQ(b.semana(), 0);
    EXPECT_TRUE(b.findChild<QLabel*>("semana")->isHidden());
    b.setRazonsocial("");
    EXPECT_EQ(b.textoCampo("razonsocial"), "");
}

TEST(MensajesQt, CajaConIconoBotonesDefectoYTitulo) {
    // The presenter is shared by the whole program. instala hands back the one in use, which is
    // kept and reinstalled after the box, so later tests that answer boxes by script find it in
    // place.
    auto anterior = mensajes::instala(std::make_unique<MensajesQt>());
    QString titulo, texto;
    QStringList botones;
    QString defecto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    // MsgBox doesn't return until the box is answered, so the inspection is queued first and runs
    // inside the box's own event loop. The function has to answer the box itself, or the test
    // would hang.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titulo = box->windowTitle();
        texto = box->text();
        icono = box->icon();
        for (QAbstractButton* b : box->buttons()) botones << b->text();
        defecto = box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Sí") b->click();
    });
    auto r = mensajes::MsgBox("¿Desea eliminar el registro?",
                              mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton2,
                              "Eliminar");
    mensajes::instala(std::move(anterior));
    EXPECT_EQ(r, mensajes::vbYes);
    EXPECT_EQ(titulo, "Eliminar");
    EXPECT_EQ(texto, "¿Desea eliminar el registro?");
    EXPECT_EQ(icono, QMessageBox::Question);
    EXPECT_EQ(botones, (QStringList{"&Sí", "&No"}));
    EXPECT_EQ(defecto, "&No");
}

// The runner's box: a short text under its long title, the whole title shown.
TEST(MensajesQt, LaCajaEsTanAnchaComoSuTitulo) {
    auto anterior = mensajes::instala(std::make_unique<MensajesQt>());
    const QString titulo = "Error al Ejecutar Sentencia SQL";
    int ancho = 0;
    QString texto;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        ancho = box->width();
        texto = qobject_cast<QMessageBox*>(box)->text();
        // Escape closes a box that has a single button too.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    mensajes::MsgBox("Error Número : 3051\nBloqueada", mensajes::vbCritical, titulo);
    mensajes::instala(std::move(anterior));
    EXPECT_EQ(texto, "Error Número : 3051\nBloqueada");
    EXPECT_GE(ancho, AnchoParaTitulo(titulo));
    // Guards the measure itself: if it gave the same width for any title, the check above would
    // prove nothing.
    EXPECT_GT(AnchoParaTitulo(titulo), AnchoParaTitulo("Error"));
}

// A path stands on one line of the box, however the text around it wraps.
TEST(MensajesQt, LaRutaDeUnArchivoNoSeParteEnLineas) {
    auto anterior = mensajes::instala(std::make_unique<MensajesQt>());
    const QString ruta = "/home/contador/kolpa-demo/RPT/" + QString(24, 'x') + "/00000001.pdf";
    const QString texto =
        "No hay una impresora instalada. El reporte se guardó en el archivo " + ruta + ".";
    int lineas = 0, lineaInicio = -1, lineaFin = -1;
    QString mostrado;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Qt gives this object name to the label that holds a message box's text.
        auto* etiqueta = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(etiqueta, nullptr);
        mostrado = etiqueta->text();
        // The label's lines, as it lays them out to draw them.
        QTextLayout capa(mostrado, etiqueta->font());
        // Lays the text out again with the label's font and width, wrapped at words, because the
        // label doesn't tell where its lines break.
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WordWrap);
        capa.setTextOption(opcion);
        capa.beginLayout();
        for (QTextLine l = capa.createLine(); l.isValid(); l = capa.createLine())
            l.setLineWidth(etiqueta->contentsRect().width());
        capa.endLayout();
        lineas = capa.lineCount();
        // The first slash and the last f mark the two ends of the path: no slash comes before it,
        // and after ".pdf" there is just a full stop. The positions refer to the text as shown,
        // the same text the layout above works on.
        const int inicio = int(mostrado.indexOf('/'));
        const int fin = int(mostrado.lastIndexOf('f'));
        for (int i = 0; i < capa.lineCount(); ++i) {
            const QTextLine l = capa.lineAt(i);
            // Both ends of the path are looked up in the range of characters of each line; the
            // test passes when they fall in the same one.
            if (inicio >= l.textStart() && inicio < l.textStart() + l.textLength()) lineaInicio = i;
            if (fin >= l.textStart() && fin < l.textStart() + l.textLength()) lineaFin = i;
        }
        box->buttons().at(0)->click();
    });
    mensajes::MsgBox(texto, mensajes::vbInformation, "Imprimir Declaraciones");
    mensajes::instala(std::move(anterior));
    EXPECT_GT(lineas, 1);  // the text does wrap
    EXPECT_GE(lineaInicio, 0);
    EXPECT_EQ(lineaInicio, lineaFin);
    // U+2060 is the word joiner, an invisible character that forbids a break. With it removed, the
    // text must be the original, so nothing else was added or lost.
    EXPECT_EQ(QString(mostrado).remove(QChar(0x2060)), texto);
}

TEST(MensajesQt, EscapeRespondeCancelar) {
    auto anterior = mensajes::instala(std::make_unique<MensajesQt>());
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // No button is named here; with Yes, No and Cancel, Escape counts as Cancel.
    auto r = mensajes::MsgBox("¿El formulario ha sido modificado, desea guardar los cambios?",
                              mensajes::vbYesNoCancel + mensajes::vbQuestion);
    mensajes::instala(std::move(anterior));
    EXPECT_EQ(r, mensajes::vbCancel);
}

TEST(Arnes, BuscaPorNombreResponderYLeerLoMostrado) {
    arnes::Escenario esc;
    EXPECT_EQ(qgetenv("KOLPA_INI"), esc.ini().toUtf8());
    Ventana v;
    EXPECT_EQ(arnes::Busca<CajaTexto>(&v, "txtValor(113)"), v.dos);
    EXPECT_EQ(arnes::Busca<Pestanas>(&v, "SSTab1"), v.tabs);
    // A failed lookup throws, so a test with a misspelt name stops there instead of working on a
    // null pointer. A control that exists but has another type fails the same way.
    EXPECT_THROW(arnes::Busca<CajaTexto>(&v, "txtValor(999)"), std::runtime_error);
    EXPECT_THROW(arnes::Busca<CajaTexto>(&v, "SSTab1"), std::runtime_error);
    v.dos->setText("1,234");
    EXPECT_EQ(arnes::TextoDe(arnes::Busca<QWidget>(&v, "txtValor(113)")), "1,234");
    EXPECT_EQ(arnes::TextoDe(v.boton), "&Grabar");
    EXPECT_EQ(arnes::TextoDe(v.marco), "Marco");
    // The boxes raised by this reaction are answered by the scenario, so MsgBox returns at once
    // and no timer is needed.
    QObject::connect(v.boton, &BotonComando::Click, [&] {
        if (mensajes::MsgBox("¿Grabar?", mensajes::vbYesNo + mensajes::vbQuestion) ==
            mensajes::vbYes)
            mensajes::MsgBox("Grabado", mensajes::vbInformation, "Aviso");
    });
    // One scripted answer for two clicks. The first gets No and ends there; the second gets the
    // default Yes and raises "Grabado" as well, three texts in all.
    esc.responde(mensajes::vbNo);
    arnes::Clic(v.boton);
    arnes::Clic(v.boton);  // no script left: the default answer, Yes
    EXPECT_EQ(esc.textos(), (QStringList{"¿Grabar?", "¿Grabar?", "Grabado"}));
    EXPECT_EQ(esc.cajas().back().titulo, "Aviso");
}

// ---------------------------------------------------------------------------
// Change counts, flags inside hidden containers, option arrows

TEST(FechaMascara, CambioSoloCuandoLoMostradoDifiere) {
    QWidget w;
    auto* f = new FechaMascara(&w, "mskFecha");
    (new QVBoxLayout(&w))->addWidget(f);
    int n = 0;
    QObject::connect(f, &CajaTexto::Change, [&] { ++n; });
    // An empty text and the empty mask are the same thing shown, so neither counts as a change on
    // an empty date.
    f->setText("");
    f->setText("__/__/____");
    EXPECT_EQ(n, 0);
    f->setText("01/02/2018");
    f->setText("01/02/2018");
    EXPECT_EQ(n, 1);
    // An invalid date empties the box and counts as the second change; the digit typed afterwards
    // is the third.
    f->setFecha(QDate());
    EXPECT_EQ(n, 2);
    EXPECT_EQ(f->Text(), "__/__/____");
    arnes::Muestra(&w);
    arnes::Enfoca(f);
    arnes::Escribe(f, "3");
    EXPECT_EQ(f->Text(), "3_/__/____");
    EXPECT_EQ(n, 3);
}

TEST(CajaTexto, CambioDentroDeSuPropiaReaccionYEnCajaBloqueada) {
    CajaTexto c;
    QStringList vistos;
    QObject::connect(&c, &CajaTexto::Change, [&] {
        vistos << c.Text();
        // The reaction writes to its own box, so Change is raised again from inside it. The
        // condition ends the recursion, since the second round finds "2". Both texts are recorded
        // in order.
        if (c.Text() == "1") c.setText("2");
    });
    c.setText("1");
    EXPECT_EQ(vistos, (QStringList{"1", "2"}));
    c.setText("2");
    c.setLocked(true);
    c.setText("3");  // code writes a locked box
    EXPECT_EQ(vistos, (QStringList{"1", "2", "3"}));
}

TEST(Lista, AgregarYQuitarOtrosElementosNoCambiaLoElegido) {
    ListaDesplegable c;
    int n = 0;
    QObject::connect(&c, &ListaDesplegable::Click, [&] { ++n; });
    c.AddItem("01 Uno");
    c.AddItem("02 Dos");
    c.setListIndex(0);
    c.AddItem("00 Cero", 0);
    // The choice follows its item, not its position: 0 becomes 1 after the insertion and 0 again
    // after the removal, and the click count stays at 1 throughout.
    EXPECT_EQ(c.ListIndex(), 1);
    EXPECT_EQ(c.Text(), "01 Uno");
    c.RemoveItem(0);
    EXPECT_EQ(c.ListIndex(), 0);
    EXPECT_EQ(c.Text(), "01 Uno");
    EXPECT_EQ(n, 1);
    c.setListIndex(1);
    EXPECT_EQ(n, 2);
}

// Adding a list at once leaves what adding its items one by one leaves.
TEST(Lista, AgregarVariosEsAgregarCadaUno) {
    struct Caso {
        bool ordenada;
        QStringList antes;  // added one by one first
        int elegido;        // chosen before the list is added
        QStringList textos;
    };
    // Plain and sorted lists, with and without earlier items or a choice. They include a blank
    // text, a repeated one, one with blanks around it, an empty list to add, and texts that differ
    // just in case.
    const Caso casos[] = {
        {false, {}, -1, {"", "01 Uno", "01 Uno", "  02 Dos  "}},
        {false, {"00 Cero", "09 Nueve"}, 1, {"01 Uno", "02 Dos"}},
        {false, {"00 Cero"}, -1, {}},
        {true, {"b", "B"}, 0, {"a", "b", "A", "c"}},
    };
    for (const Caso& caso : casos) {
        ListaDesplegable uno, varios;
        QList<int> clics[2];
        int i = 0;
        for (ListaDesplegable* c : {&uno, &varios}) {
            // The index is captured by value, since i moves on to the second list; captured by
            // reference, the clicks of both would be stored under its final value.
            QObject::connect(c, &ListaDesplegable::Click,
                             [&clics, c, i] { clics[i] << c->ListIndex(); });
            c->setSorted(caso.ordenada);
            for (const QString& t : caso.antes) c->AddItem(t);
            c->setListIndex(caso.elegido);
            // Data on the first item shows whether it travels with the item when others are sorted
            // in before it. In the first case the list is still empty and 0 names no item; both
            // lists get the same call.
            c->setItemData(0, 7);
            ++i;
        }
        for (const QString& t : caso.textos) uno.AddItem(t);
        varios.AddItems(caso.textos);
        ASSERT_EQ(varios.ListCount(), uno.ListCount());
        for (int n = 0; n < uno.ListCount(); ++n) {
            EXPECT_EQ(varios.List(n), uno.List(n));
            EXPECT_EQ(varios.ItemData(n), uno.ItemData(n));
        }
        EXPECT_EQ(varios.ListIndex(), uno.ListIndex());
        EXPECT_EQ(varios.Text(), uno.Text());
        EXPECT_EQ(clics[1], clics[0]);
        // A choice made afterwards shows that the bulk addition left the signals working and the
        // remembered choice right.
        varios.setListIndex(0);
        uno.setListIndex(0);
        EXPECT_EQ(clics[1], clics[0]);
    }
}

TEST(Banderas, PropiasSeCambianMientrasElContenedorEstaOcultoOApagado) {
    Ventana v;
    arnes::Muestra(&v);
    v.marco->setVisible(false);
    // Off and on again while the frame is hidden: nothing changes on the screen, so the flag has
    // to be kept apart from Qt's effective state. The second half does the same for Enabled under
    // a switched-off strip.
    v.uno->setVisible(false);
    v.uno->setVisible(true);
    EXPECT_TRUE(v.uno->Visible());
    EXPECT_FALSE(VisibleEfectivo(v.uno));
    v.marco->setVisible(true);
    EXPECT_TRUE(v.uno->isVisible());
    v.tabs->setEnabled(false);
    v.enPagina->setEnabled(false);
    v.enPagina->setEnabled(true);
    EXPECT_TRUE(v.enPagina->Enabled());
    EXPECT_FALSE(v.enPagina->isEnabled());
    v.tabs->setEnabled(true);
    EXPECT_TRUE(v.enPagina->isEnabled());
}

TEST(Opciones, FlechasEnciendenElSiguienteElementoUsable) {
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    FamiliaOpciones fam("OptPlan");
    for (int i = 0; i < 3; ++i) l->addWidget(fam.agrega(i, QString::number(i), &w));
    auto* otra = new CajaTexto(&w, "txtOtra");
    l->addWidget(otra);
    QList<int> clics;
    QObject::connect(&fam, &FamiliaOpciones::Click, [&](int i) { clics << i; });
    arnes::Muestra(&w);
    fam[1]->setEnabled(false);
    fam[0]->setValue(true);
    arnes::Enfoca(fam[0]);
    // Traced: Down goes from 0 past the disabled 1 to 2, Right wraps from 2 to 0, and Up wraps
    // back to 2. The focus moves with the choice, and each move raises Click like a choice made
    // with the mouse.
    arnes::Tecla(fam[0], Qt::Key_Down);  // skips the disabled element
    EXPECT_EQ(fam.Seleccionado(), 2);
    EXPECT_EQ(arnes::ConFoco(&w), fam[2]);
    arnes::Tecla(fam[2], Qt::Key_Right);  // wraps round within the family
    EXPECT_EQ(fam.Seleccionado(), 0);
    arnes::Tecla(fam[0], Qt::Key_Up);
    EXPECT_EQ(fam.Seleccionado(), 2);
    EXPECT_EQ(clics, (QList<int>{0, 2, 0, 2}));
}

TEST(Opciones, TabYEnterSeDetienenEnUnSoloElementoDeLaFamilia) {
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* antes = new CajaTexto(&w, "txtAntes");
    l->addWidget(antes);
    FamiliaOpciones fam("OptRectifica");
    for (int i = 0; i < 3; ++i) l->addWidget(fam.agrega(i, QString::number(i), &w));
    auto* despues = new CajaTexto(&w, "txtDespues");
    l->addWidget(despues);
    arnes::Muestra(&w);
    // Puts the focus on a control, sends it one key and returns where the focus went.
    auto tabDesde = [&](QWidget* desde, Qt::Key tecla = Qt::Key_Tab) {
        arnes::Enfoca(desde);
        arnes::Tecla(desde, tecla);
        return arnes::ConFoco(&w);
    };
    EXPECT_EQ(tabDesde(antes), fam[0]);  // none on: the first element
    EXPECT_EQ(tabDesde(fam[0]), despues);
    fam[2]->setValue(true);
    // With an option on, Tab stops there, from either side, and skips the others. If that one is
    // disabled, the stop falls back to the first element.
    EXPECT_EQ(tabDesde(antes), fam[2]);
    EXPECT_EQ(tabDesde(despues, Qt::Key_Backtab), fam[2]);
    EXPECT_EQ(tabDesde(fam[2], Qt::Key_Return), despues);
    fam[2]->setEnabled(false);
    EXPECT_EQ(tabDesde(antes), fam[0]);
    fam[2]->setEnabled(true);
    fam.Ninguno();
    EXPECT_EQ(tabDesde(antes), fam[0]);
    arnes::Clic(fam[1]);  // a click still reaches any element
    EXPECT_EQ(arnes::ConFoco(&w), fam[1]);
    EXPECT_EQ(fam.Seleccionado(), 1);
}

namespace {

// The reactions every control shares, counted per control.
struct Reacciones {
    // Moves of the mouse, double clicks, focus gained and focus lost. A value of -1 in doble marks
    // a control without a double click.
    int mueve = 0, doble = 0, gana = 0, pierde = 0;
};

// Connects what the type offers and decides it at compile time, so one function serves controls
// with different signals. The counters are held by reference and must stay at the same address
// while the control can still raise them.
template <class C>
void cuenta(C* c, Reacciones& n) {
    QObject::connect(c, &C::MouseMove, [&n] { ++n.mueve; });
    if constexpr (requires { &C::DblClick; })
        QObject::connect(c, &C::DblClick, [&n] { ++n.doble; });
    else
        n.doble = -1;  // a pick-only list opens on a click and knows no double click
    if constexpr (requires { &C::GotFocus; }) {
        QObject::connect(c, &C::GotFocus, [&n] { ++n.gana; });
        QObject::connect(c, &C::LostFocus, [&n] { ++n.pierde; });
    }
}

}  // namespace

TEST(Control, CadaControlTieneFocoMouseMoveYDobleClic) {
    Ventana v;
    auto* lista = new ListaDesplegable(v.marco, "cboTipo");
    lista->AddItem("01 UNO");
    auto* casilla = new CasillaVerificacion("Renta", v.marco);
    auto* opcion = new BotonOpcion("Uno", v.marco);
    auto* etiqueta = new Etiqueta("Nombre", v.marco);
    for (QWidget* w : std::initializer_list<QWidget*>{lista, casilla, opcion, etiqueta})
        v.marco->layout()->addWidget(w);
    arnes::Muestra(&v);
    // A std::map keeps its elements in place when others are added. The connections made below
    // hold references to them, which a container that moves its elements would leave dangling.
    std::map<QWidget*, Reacciones> n;
    cuenta(lista, n[lista]);
    cuenta(casilla, n[casilla]);
    cuenta(opcion, n[opcion]);
    cuenta(etiqueta, n[etiqueta]);
    cuenta(v.uno, n[v.uno]);
    int delMarco = 0;
    QObject::connect(v.marco, &Marco::MouseMove, [&] { ++delMarco; });
    QWindow* w = v.windowHandle();
    for (auto& [c, k] : n) {
        const char* nombre = c->metaObject()->className();
        QTest::mouseMove(w, c->mapTo(&v, QPoint(4, c->height() / 2)));
        // Two positions, two pixels apart, so that at least one of them is a real movement for the
        // control.
        QTest::mouseMove(w, c->mapTo(&v, QPoint(6, c->height() / 2)));
        EXPECT_GE(k.mueve, 1) << nombre;
        if (k.doble < 0) continue;
        arnes::DobleClic(c);
        EXPECT_EQ(k.doble, 1) << nombre;
    }
    EXPECT_EQ(delMarco, 0) << "every move was a control's own";
    // Focus moving between controls; the label takes none.
    for (QWidget* c : std::initializer_list<QWidget*>{lista, casilla, opcion}) {
        arnes::Enfoca(v.tres);
        // Sets the counters to zero in place, so the references held by the connections stay good.
        n[c] = {};
        arnes::Enfoca(c);
        arnes::Enfoca(v.tres);
        EXPECT_EQ(n[c].gana, 1) << c->metaObject()->className();
        EXPECT_EQ(n[c].pierde, 1) << c->metaObject()->className();
    }
}

TEST(Control, KeyPressDeUnBotonPuedeRehusarLaTecla) {
    Ventana v;
    arnes::Muestra(&v);
    int clics = 0;
    QObject::connect(v.boton, &BotonComando::Click, [&] { ++clics; });
    QList<int> teclas;
    v.boton->KeyPress = [&](int& k) {
        teclas << k;
        if (k == vbKeyReturn) k = 0;
    };
    // The letter does nothing on a button, but its reaction sees it. Return is seen as well and
    // then refused, which stops the click it would have made.
    arnes::Tecla(v.boton, Qt::Key_A);
    arnes::Tecla(v.boton, Qt::Key_Return);
    EXPECT_EQ(teclas, (QList<int>{'a', vbKeyReturn}));
    EXPECT_EQ(clics, 0);
    v.boton->KeyPress = nullptr;
    arnes::Tecla(v.boton, Qt::Key_Return);
    EXPECT_EQ(clics, 1);
}

TEST(Botones, UnClicEnCualquierPuntoDeUnaCasillaOUnaOpcionLaCambia) {
    // Wide controls, as the design stretches them; the click far from the
    // indicator and the caption.
    QWidget v;
    auto* casilla = new CasillaVerificacion(QStringLiteral("Crédito"), &v);
    FamiliaOpciones familia(QStringLiteral("optAutos"), &v);
    BotonOpcion* no = familia.agrega(0, QStringLiteral("No"), &v);
    BotonOpcion* si = familia.agrega(1, QStringLiteral("Si"), &v);
    casilla->setGeometry(0, 0, 612, 20);
    no->setGeometry(0, 30, 300, 20);
    si->setGeometry(0, 60, 300, 20);
    no->setChecked(true);
    arnes::Muestra(&v);
    int clics = 0;
    QObject::connect(casilla, &CasillaVerificacion::Click, [&] { ++clics; });
    // The click falls at x 600 of 612, on empty ground to the right of the caption, where a stock
    // check box would not react.
    QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(600, 10));
    EXPECT_EQ(casilla->Value(), CasillaVerificacion::vbChecked);
    EXPECT_EQ(clics, 1);
    QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(600, 10));
    EXPECT_EQ(casilla->Value(), CasillaVerificacion::vbUnchecked);
    QTest::mouseClick(si, Qt::LeftButton, {}, QPoint(290, 10));
    EXPECT_TRUE(si->Value());
    // The option clicked turns on and its partner goes off, as with a click on the caption.
    EXPECT_FALSE(no->Value());
}

// A field is named as the window labels it: the label left of it on its
// row (past a code list before its description), the heading over its
// column of boxes, a box's number, the caption of the frame it comes first
// in, an option family by the label of its row or else by its options; a
// hidden label names nothing.
TEST(Rotulos, CadaCampoSeNombraComoLoRotulaLaVentana) {
    QWidget v;
    auto* capa = new QVBoxLayout(&v);
    auto* datos = new Marco("Datos", &v);
    auto* g = new QGridLayout(datos);
    auto caja = [](QWidget* padre) { return new CajaTexto(padre); };
    CajaTexto* placa = caja(datos);
    // The mark of the access key, the blank and the colon are dropped: the name expected is
    // "Placa". The line break in the next label becomes a blank.
    g->addWidget(new Etiqueta("&Placa :", datos), 0, 0);
    g->addWidget(placa, 0, 1);
    auto* pais = new ListaDesplegable(datos);
    CajaTexto* nombrePais = caja(datos);
    g->addWidget(new Etiqueta("País de\norigen:", datos), 1, 0);
    g->addWidget(pais, 1, 1);
    g->addWidget(nombrePais, 1, 2);
    auto* oculta = new Etiqueta("Oculta", datos);
    oculta->setVisible(false);
    CajaTexto* sinRotulo = caja(datos);
    g->addWidget(oculta, 2, 0);
    g->addWidget(sinRotulo, 2, 1);
    // Two labels stand left of this box, a word and a number. The nearer one is a box number and
    // gives "casilla 837".
    CajaTexto* c837 = caja(datos);
    g->addWidget(new Etiqueta("Pérdida", datos), 3, 0);
    g->addWidget(new Etiqueta("837", datos), 3, 1);
    g->addWidget(c837, 3, 2);
    // The family is not a widget in the layout; its options are, inside a nested container.
    // Finding the row's label therefore means starting from the options' place in the window.
    auto* si = new FamiliaOpciones("optSi", &v);
    auto* par = new QWidget(datos);
    auto* fila = new QHBoxLayout(par);
    fila->addWidget(si->agrega(1, "Si", par));
    fila->addWidget(si->agrega(0, "No", par));
    g->addWidget(new Etiqueta("¿Sustituido?", datos), 4, 0);
    g->addWidget(par, 4, 1);
    capa->addWidget(datos);

    auto* saldo = new Marco("Saldo al 31/12/2018", &v);
    CajaTexto* cajaSaldo = caja(saldo);
    (new QHBoxLayout(saldo))->addWidget(cajaSaldo);
    capa->addWidget(saldo);

    auto* tabla = new QGridLayout;
    tabla->addWidget(new Etiqueta("Base", &v), 0, 0);
    tabla->addWidget(new Etiqueta("Monto", &v), 0, 1);
    // Filled row by row, so celdas[3] is the second row's second box. Its heading "Monto" stands
    // two rows above, with another box between them.
    std::vector<CajaTexto*> celdas;
    for (int f = 1; f <= 2; ++f)
        for (int c = 0; c < 2; ++c) {
            celdas.push_back(caja(&v));
            tabla->addWidget(celdas.back(), f, c);
        }
    capa->addLayout(tabla);
    auto* ab = new FamiliaOpciones("optAB", &v);
    capa->addWidget(ab->agrega(0, "&A", &v));
    capa->addWidget(ab->agrega(1, "B", &v));
    auto* marca = new CasillaVerificacion("&Aplica convenio", &v);
    capa->addWidget(marca);

    // The table holds QObject pointers so that an option family fits beside the widgets.
    const std::vector<std::pair<const QObject*, QString>> casos = {
        {placa, "Placa"},
        {pais, "País de origen"},
        {nombrePais, "País de origen"},
        {sinRotulo, ""},
        {c837, "casilla 837"},
        {si, "¿Sustituido?"},
        {cajaSaldo, "Saldo al 31/12/2018"},
        {celdas[3], "Monto"},
        {ab, "A / B"},
        {marca, "Aplica convenio"},
    };
    for (const auto& [control, nombre] : casos) EXPECT_EQ(RotuloDe(control), nombre);
}
