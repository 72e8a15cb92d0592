// The assistants' amount box: its focus policies, keys, double click and
// paste, offscreen.
#include "formulario/controles/cajamonto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/pruebas/arnes.h"

using namespace controles;

namespace {

// The amount box between two plain boxes, and a default button that Enter
// in the amount box must not press.
struct Ventana : QWidget {
    // Qt's default Tab order follows creation, so antes, monto and despues are made in the order
    // the focus should visit them. The Enter and double-click tests rely on despues being the stop
    // after monto.
    CajaTexto* antes;
    CajaMonto* monto;
    CajaTexto* despues;
    BotonComando* boton;
    // Counts the button's Click signal. While it stays 0, an Enter typed in the amount box has not
    // reached the default button.
    int clics = 0;

    explicit Ventana(PoliticaMonto p = {}) {
        auto* l = new QVBoxLayout(this);
        antes = new CajaTexto(this, "txtAntes");
        monto = new CajaMonto(this, "txtmonto(0)", p);
        despues = new CajaTexto(this, "txtDespues");
        boton = new BotonComando("&Aceptar", this);
        // The casts give the braced list a single element type. Without them the four pointer
        // types differ and the list's type cannot be deduced.
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(monto),
                           static_cast<QWidget*>(despues), static_cast<QWidget*>(boton)})
            l->addWidget(w);
        boton->setDefault(true);
        QObject::connect(boton, &BotonComando::Click, [this] { ++clics; });
        arnes::Muestra(this);
    }
};

// One row of the focus table: the text set from code, then the text and length limit expected with
// the focus in the box, and those expected once it has gone to the next box.
struct CasoFoco {
    const char* nombre;
    PoliticaMonto politica;
    QString inicial;
    QString conFoco;
    // Two limits are needed because separators take room: ten digits such as 1234567890 become the
    // thirteen characters of 1,234,567,890.
    int largoConFoco;
    QString sinFoco;
    int largoSinFoco;
};

// Set field by field, so everything but the brackets keeps its default.
PoliticaMonto Parentesis() {
    PoliticaMonto p;
    p.parentesis = true;
    return p;
}

TEST(CajaMonto, PoliticasDeFocoFormatoYLargo) {
    const PoliticaMonto estandar;
    // The values run: length and format with the focus, then length and format without it. Here
    // the box takes 10 characters while edited and 16 when left.
    const PoliticaMonto linea{10, "############0", 16, "####,###,###,##0"};
    // The format for the unfocused box ends in # instead of 0, so a zero shows as nothing there,
    // while the editing format still shows "0".
    const PoliticaMonto ceroVacio{10, "#########0", 13, "#,###,###,###"};
    // A focus length of 0 leaves the limit alone: the box is expected to keep 13 both with the
    // focus and without it.
    const PoliticaMonto soloVista{0, "###########0", 13, "#,###,###,##0"};
    // The less obvious rows: "100.6" is rounded to "101" on entry, and "abc" passes through
    // untouched. With brackets, "-1234" loses its sign while edited and comes back as "(1,234)",
    // and even zero is bracketed as "(0)", but an empty box stays empty.
    const std::vector<CasoFoco> casos = {
        {"estandar", estandar, "1234567", "1234567", 10, "1,234,567", 13},
        {"estandar con separadores", estandar, "1,234,567,890", "1234567890", 10, "1,234,567,890",
         13},
        {"estandar vacio", estandar, "", "", 10, "", 13},
        {"estandar negativo", estandar, "-1,234", "-1234", 10, "-1,234", 13},
        {"estandar redondea", estandar, "100.6", "101", 10, "101", 13},
        {"estandar no numerico", estandar, "abc", "abc", 10, "abc", 13},
        {"linea del anexo", linea, "-25,000", "-25000", 10, "-25,000", 16},
        {"cero se ve vacio", ceroVacio, "0", "0", 10, "", 13},
        {"foco sin cambiar largo", soloVista, "1,500", "1500", 13, "1,500", 13},
        {"nunca reformateada", PoliticaMonto::SinFormato(13), "1,000.5", "1,000.5", 13, "1,000.5",
         13},
        {"parentesis negativo", Parentesis(), "-1234", "1234", 10, "(1,234)", 13},
        {"parentesis ya escritos", Parentesis(), "(1,234)", "1234", 10, "(1,234)", 13},
        {"parentesis cero", Parentesis(), "0", "0", 10, "(0)", 13},
        {"parentesis vacio", Parentesis(), "", "", 10, "", 13},
    };
    for (const CasoFoco& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new window for each row, so no text, limit or focus carries over from the row before.
        Ventana v(c.politica);
        v.monto->setText(c.inicial);
        arnes::Enfoca(v.monto);
        EXPECT_EQ(v.monto->Text(), c.conFoco);
        EXPECT_EQ(v.monto->MaxLength(), c.largoConFoco);
        // The unfocused text is made from what the focus pass left, not from the initial text. In
        // the bracket row the box holds "1234" by now and must still show "(1,234)".
        arnes::Enfoca(v.despues);
        EXPECT_EQ(v.monto->Text(), c.sinFoco);
        EXPECT_EQ(v.monto->MaxLength(), c.largoSinFoco);
    }
}

// One row of typing: whether the sign is allowed, the text already loaded, the keys sent, and the
// text they must leave.
struct CasoTeclas {
    const char* nombre;
    bool signo;
    QString inicial;
    QString teclas;
    QString esperado;
};

TEST(CajaMonto, TeclasPorElFiltroYElSigno) {
    // With the sign allowed, "12-3" gives "12", then "-12" as the sign jumps to the front, then
    // "-123" as typing goes on at the end. A second "-" changes nothing. In the length row twelve
    // digits are typed and the last two are dropped.
    const std::vector<CasoTeclas> casos = {
        {"solo digitos", false, "", "1a2.3,4-5 ", "12345"},
        {"limite de largo", false, "", "123456789012", "1234567890"},
        {"signo en caja vacia", true, "", "-12", "-12"},
        {"signo va delante del texto", true, "", "12-3", "-123"},
        {"un solo signo", true, "", "-1-2-", "-12"},
        {"signo sobre texto cargado", true, "500", "-", "-500"},
        {"sin la opcion el signo no entra", false, "500", "-", "500"},
    };
    for (const CasoTeclas& c : casos) {
        SCOPED_TRACE(c.nombre);
        PoliticaMonto p;
        p.signo = c.signo;
        Ventana v(p);
        v.monto->setText(c.inicial);
        arnes::Escribe(v.monto, c.teclas);
        EXPECT_EQ(v.monto->Text(), c.esperado);
    }
}

// A point or comma the whole-soles filter refuses is told beside the box in
// the help line's words; a refused letter, or a point a filter takes, is not.
TEST(CajaMonto, UnPuntoRechazadoDiceQueLosImportesVanSinCentimos) {
    struct Caso {
        const char* nombre;
        bool aceptaPunto;
        QString teclas;
        QString esperado;
        bool aviso;
    };
    const Caso casos[] = {
        {"a point", false, "12.50", "1250", true},
        {"a comma", false, "12,5", "125", true},
        {"a letter", false, "12a", "12", false},
        {"a filter that takes the point", true, "12.5", "12.5", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ventana v;
        // Returning the key unchanged lets everything in, so the point is written and there is no
        // refusal to tell of.
        if (c.aceptaPunto) v.monto->Filtro = [](int k) { return k; };
        v.monto->setFocus();
        arnes::Escribe(v.monto, c.teclas);
        arnes::Procesa();
        EXPECT_EQ(v.monto->Text(), c.esperado);
        // Null means no notice is showing. Each row checks presence against its own flag, so the
        // two silent rows also prove that no notice was left over from the row before.
        auto* aviso = qobject_cast<QLabel*>(AvisoSinCentimosVisible());
        EXPECT_EQ(aviso != nullptr, c.aviso);
        if (aviso) {
            EXPECT_EQ(aviso->text(), "Anotar los importes en soles sin considerar céntimos.");
            // beside the box, and gone when the focus leaves it
            EXPECT_GE(aviso->x(), v.monto->mapToGlobal(QPoint(v.monto->width(), 0)).x());
            v.despues->setFocus();
            arnes::Procesa();
            EXPECT_EQ(AvisoSinCentimosVisible(), nullptr);
        }
    }
}

TEST(CajaMonto, EnterPasaAlSiguienteSinEscribirNiPulsarElBotonPorDefecto) {
    Ventana v;
    arnes::Tecla(v.monto, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), v.despues);
    EXPECT_EQ(v.clics, 0);
    EXPECT_EQ(v.monto->Text(), "");

    // The window's reaction sees the key first; refused, nothing moves.
    std::vector<int> propias, filtradas;
    // The key comes by reference and setting it to 0 cancels it. This reaction cancels '5' and
    // Enter and records each key before deciding.
    v.monto->KeyPress = [&](int& k) {
        propias.push_back(k);
        if (k == '5' || k == vbKeyReturn) k = 0;
    };
    // The filter answers with the key to write: 'a' becomes '7', digits stay as they are, and 0
    // refuses the rest.
    v.monto->Filtro = [&](int k) {
        filtradas.push_back(k);
        return k == 'a' ? int('7') : k >= '0' && k <= '9' ? k : 0;
    };
    // '1' passes both steps; '5' is cancelled by KeyPress and never reaches the filter; 'a' passes
    // KeyPress and is turned into '7'. That leaves "17", with four keys in propias but two in
    // filtradas.
    arnes::Escribe(v.monto, "15a");
    arnes::Tecla(v.monto, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), v.monto);
    EXPECT_EQ(v.monto->Text(), "17");  // the filter's answer replaces the key
    EXPECT_EQ(propias, (std::vector<int>{'1', '5', 'a', vbKeyReturn}));
    EXPECT_EQ(filtradas, (std::vector<int>{'1', 'a'}));

    // Let by, Enter moves on and then passes the filter too.
    v.monto->KeyPress = [&](int& k) { propias.push_back(k); };
    filtradas.clear();
    arnes::Tecla(v.monto, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), v.despues);
    // The filter answers 0 to Enter, yet the focus has moved: refusing Enter there does not hold
    // it back, only KeyPress does.
    EXPECT_EQ(filtradas, std::vector<int>{vbKeyReturn});
    EXPECT_EQ(v.clics, 0);
}

TEST(CajaMonto, EnUnArregloDobleClicYPegado) {
    Ventana v;
    // Adopted by an array, whose reaction takes the box's: the standard
    // step still follows it.
    ArregloCajas arreglo("txtmonto");
    arreglo.agrega(0, v.monto);
    std::vector<int> vistas;
    // The array's reaction also gets the element's index. It sees 'a' before the filter drops it,
    // so vistas holds both keys while the text gains just the "1".
    arreglo.KeyPress = [&](int indice, int& k) {
        EXPECT_EQ(indice, 0);
        vistas.push_back(k);
    };
    arnes::Escribe(v.monto, "a1");
    EXPECT_EQ(v.monto->Text(), "1");
    EXPECT_EQ(vistas, (std::vector<int>{'a', '1'}));

    // A double click is Enter: the reaction gets 13 and the focus moves on.
    vistas.clear();
    arnes::DobleClic(v.monto);
    EXPECT_EQ(vistas, std::vector<int>{vbKeyReturn});
    EXPECT_EQ(arnes::ConFoco(&v), v.despues);
    EXPECT_EQ(v.clics, 0);

    // Left to the window, a double click runs only its own DblClick.
    PoliticaMonto propio;
    // With this off, the double click must neither send 13 to the reaction nor move the focus away
    // from the box.
    propio.dobleClicEsEnter = false;
    v.monto->setPolitica(propio);
    vistas.clear();
    arnes::DobleClic(v.monto);
    EXPECT_TRUE(vistas.empty());
    EXPECT_EQ(arnes::ConFoco(&v), v.monto);

    // The digits of "999" would pass the filter one by one, so a text still at "1" shows that
    // pasting itself is refused, by both key combinations.
    QApplication::clipboard()->setText("999");
    arnes::Tecla(v.monto, Qt::Key_V, Qt::ControlModifier);
    arnes::Tecla(v.monto, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(v.monto->Text(), "1");
    EXPECT_EQ(QApplication::clipboard()->text(), "999");
}

}  // namespace
