/*
 * Checks the table that describes the form's boxes and the box model built from it. The table
 * tests gather the numbers that satisfy a condition and compare them with written lists of ranges,
 * so a box gained, lost or changed shows up as a difference between two sets. The model tests
 * write through txtValor and watch the trace and the callbacks for changes and display. A write
 * runs its reaction before returning, so writes made by a reaction nest inside the first, and that
 * order is part of what is checked. The focus tests then follow how a box's text and length limit
 * change on entering and leaving it.
 */
#include "formulario/declaracion/logica/casillas.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "comun/texto/montos.h"

using namespace declaracion;
using texto::ColorVB;

namespace {

// Turns a list such as "105-108, 110" into the set 105, 106, 107, 108, 110. Blanks round a part
// are trimmed and empty parts skipped; overlapping ranges merge without notice, and a range
// written backwards adds nothing.
std::set<int> Rangos(const char* lista) {
    std::set<int> r;
    for (const QString& p : QString::fromLatin1(lista).split(u',', Qt::SkipEmptyParts)) {
        const QStringList ab = p.trimmed().split(u'-');
        // A part without a dash is a range of one number.
        const int a = ab[0].toInt(), b = ab.size() > 1 ? ab[1].toInt() : a;
        for (int n = a; n <= b; ++n) r.insert(n);
    }
    return r;
}

// Returns the numbers as a set, so the table's order and any repeated number are lost; tests that
// care about either look at the table directly.
std::set<int> Donde(const std::function<bool(const FilaCasilla&)>& pred) {
    std::set<int> r;
    for (const FilaCasilla& f : TablaCasillas())
        if (pred(f)) r.insert(f.numero);
    return r;
}

}  // namespace

TEST(TablaCasillas, NumerosAspectosYLargosDelDiseno) {
    const std::set<int> todas = Rangos(
        "1-6, 12, 100, 101, 103, 105-108, 110, 111, 113, 120, 123-131, 134, 136-146, 155-161, "
        "163-165, 180, 181, 201, 207, 208, 211, 216, 222, 224-228, 238, 240-243, 245, 249, 264, "
        "275-279, 300-308, 310, 311, 313-317, 325-333, 335-342, 344-350, 352-356, 358-390, "
        "401-412, 414-426, 461-464, 466-473, 475-478, 480, 481, 483-487, 489, 490, 492, 493, "
        "504-506, 565, 610, 686, 687, 701-704, 854, 856, 858, 876, 877");
    // Guards the list itself: a slip or an overlap in the ranges changes the count, and the
    // comparisons below would then be made against a wrong list.
    ASSERT_EQ(todas.size(), 221u);
    EXPECT_EQ(Donde([](const FilaCasilla&) { return true; }), todas);
    // Together with the equality above this rules out repeated rows, which a set alone would hide.
    EXPECT_EQ(TablaCasillas().size(), 221u);

    // Compares the colour worked out from the look, so two different looks with the same colour
    // land in the same group.
    const auto color = [](ColorVB c) {
        return Donde([c](const FilaCasilla& f) { return ColorDe(f.aspecto) == c; });
    };
    EXPECT_EQ(
        color(texto::vbWhite),
        Rangos("1-6, 12, 124, 134, 141, 143-145, 163, 164, 180, 181, 208, 225, 226, 245, 249, "
               "264, 300, 302, 305-308, 310, 311, 313-316, 325-327, 329, 331, 333, 336, "
               "338-341, 344-350, 352-355, 359, 360, 363, 366, 368-379, 384-389, 401, 403, "
               "406, 409-411, 414-424, 462, 468, 469, 472, 478, 480, 481, 483, 490, 687"));
    EXPECT_EQ(
        color(texto::RGB(0, 255, 255)),
        Rangos("103, 105, 108, 123, 125-131, 136, 301, 303, 304, 317, 328, 335, 337, 361, "
               "362, 364, 365, 367, 380-383, 404, 405, 407, 408, 461, 464, 473, 475-477, 486, "
               "876, 877"));
    EXPECT_EQ(
        color(texto::vbButtonFace),
        Rangos("100, 101, 106, 107, 110, 111, 113, 120, 137-139, 142, 146, 161, 165, 201, "
               "216, 222, 224, 227, 228, 238, 240-243, 275-279, 330, 342, 356, 358, 390, 412, "
               "425, 426, 463, 466, 467, 470, 471, 484, 485, 487, 489, 492, 493, 504-506, "
               "565, 610, 686, 701-704"));
    EXPECT_EQ(color(texto::vbScrollBars), Rangos("140, 155-160"));
    EXPECT_EQ(color(texto::vbWindowBackground), Rangos("207, 211, 332, 402, 854, 856, 858"));

    // Built in two steps: the locked boxes of other colours are listed, then the loop adds the
    // button-coloured ones except those named there. So 100 is expected to be locked and 113 is
    // not.
    std::set<int> bloqueadas = Rangos(
        "123, 125-131, 136, 301, 303, 304, 335, 337, 361, 362, 364, 365, 367, 404, 405, 407, "
        "408, 461, 464, 473, 475-477, 486, 876, 157-160");
    for (int n : color(texto::vbButtonFace))
        if (!Rangos("113, 137, 201, 216, 222, 224, 228, 238, 240-243, 275-277, 279").count(n))
            bloqueadas.insert(n);
    EXPECT_EQ(Donde([](const FilaCasilla& f) { return BloqueadaDe(f.aspecto); }), bloqueadas);

    // Disabled and locked are separate properties: 113 is disabled but not locked, 100 is locked
    // but not disabled.
    EXPECT_EQ(Donde([](const FilaCasilla& f) { return f.deshabilitada; }),
              Rangos("113, 140, 155, 156, 201, 216, 222, 224, 228, 238, 240-243, 275-279"));
    EXPECT_EQ(Donde([](const FilaCasilla& f) { return f.izquierda; }),
              Rangos("137, 207, 211, 854, 856, 858"));
    struct Largo {
        const char* cajas;
        int largo;
    } largos[] = {{"137", 1},           {"207, 211", 8}, {"224", 10},
                  {"228, 238, 275", 2}, {"240-243", 12}, {"201, 216, 222, 276-279", 15},
                  {"854, 856, 858", 30}};
    std::set<int> conLargo;
    for (const Largo& l : largos) {
        // An exact comparison per length, so a box outside the group with the same length fails as
        // well.
        EXPECT_EQ(Donde([&](const FilaCasilla& f) { return f.largo == l.largo; }), Rangos(l.cajas))
            << l.largo;
        for (int n : Rangos(l.cajas)) conLargo.insert(n);
    }
    // Boxes outside the groups must have 0 in the table, so a new length cannot go in unnoticed.
    EXPECT_EQ(Donde([](const FilaCasilla& f) { return f.largo != 0; }), conLargo);
}

TEST(TablaCasillas, UbicacionEnElFormulario) {
    const auto en = [](const char* marco) {
        // Compares the characters, since marco is a C string and comparing pointers would say
        // nothing about its content.
        return Donde([marco](const FilaCasilla& f) {
            return QLatin1String(f.marco) == QLatin1String(marco);
        });
    };
    EXPECT_EQ(en("Frame1(2)"), Rangos("100, 101, 103, 105-108, 110, 111, 113, 120, 610, 686"));
    EXPECT_EQ(en("Frame1(3)"), Rangos("123-131, 134, 136, 279, 504, 506"));
    EXPECT_EQ(en("Frame1(4)"), Rangos("137-146, 161, 163-165, 180, 181, 505, 565"));
    EXPECT_EQ(en("Frame30"), Rangos("155-160"));
    // A box without a tira has an empty string there, not a null pointer, which is what makes
    // reading its first character valid.
    EXPECT_EQ(Donde([](const FilaCasilla& f) { return !*f.tira; }),
              Rangos("1-6, 12, 245, 249, 264, 854, 856, 858"));
    // Balance-sheet frames list their boxes in the printout's order.
    std::vector<int> activo1;
    // Collected into a vector because the order matters: 304 comes before 303, and 328 between 317
    // and 325, which a set would sort away.
    for (const FilaCasilla& f : TablaCasillas())
        if (QLatin1String(f.marco) == QLatin1String("Frame1(1)")) activo1.push_back(f.numero);
    const std::vector<int> impreso{300, 301, 302, 304, 303, 305, 306, 307, 308, 310, 311,
                                   313, 314, 315, 316, 317, 328, 325, 326, 327, 329, 330};
    EXPECT_EQ(activo1, impreso);
    EXPECT_STREQ(FilaDeCasilla(461)->etiqueta, "Ventas Netas o ingresos por servicios");
    EXPECT_STREQ(FilaDeCasilla(359)->etiqueta, "Caja y Bancos");
    EXPECT_EQ(QString::fromUtf8(FilaDeCasilla(113)->etiqueta),
              QString::fromUtf8("Total Impuesto a la Renta"));
    // A box without a label gives an empty string; a null pointer would fail this comparison.
    EXPECT_STREQ(FilaDeCasilla(207)->etiqueta, "");
}

// A new model takes its state from the table: 113 starts disabled yet unlocked, 301 locked, 854
// limited to 30 characters. Tests that need a box in another state have to set it first.
TEST(Casillas, EstadoInicialDesdeLaTabla) {
    Casillas c;
    EXPECT_EQ(c.Numeros().size(), 221u);
    EXPECT_FALSE(c.txtValor[113].Enabled());
    EXPECT_FALSE(c.txtValor[113].Locked());
    EXPECT_EQ(c.txtValor[113].BackColor(), texto::vbButtonFace);
    EXPECT_TRUE(c.txtValor[301].Locked());
    EXPECT_EQ(c.txtValor[301].BackColor(), texto::vbCyan);
    EXPECT_EQ(c.txtValor[854].MaxLength(), 30);
    EXPECT_TRUE(c.txtValor[207].AlineadaIzquierda());
    EXPECT_FALSE(c.txtValor[300].AlineadaIzquierda());
    EXPECT_EQ(c.txtValor[300].Text(), QString());
}

// A recording reaction: every change as it runs, with the box's text then.
struct Grabadora {
    Casillas c;
    std::vector<Casillas::Escritura> rastro;
    QStringList cambios;
    // Optional extra reaction, run after the change is noted, so the writes it makes are listed
    // after the one that caused them.
    std::function<void(int)> ademas;
    Grabadora() {
        // The model keeps the address of rastro and the lambda below captures this, so a Grabadora
        // must stay where it was built and not be copied or moved.
        c.setRastro(&rastro);
        c.Change = [this](int n) {
            cambios << QStringLiteral("%1=%2").arg(n).arg(c.txtValor[n].Text());
            if (ademas) ademas(n);
        };
    }
};

TEST(Casillas, EscriturasAnidadasEnOrden) {
    Grabadora g;
    // 461 writes 463; 463 writes 466 and 467; the nested order is kept.
    g.ademas = [&](int n) {
        if (n == 461) g.c.txtValor[463].setText(g.c.txtValor[461].Text());
        if (n == 463) {
            g.c.txtValor[466].setText("1,000");
            g.c.txtValor[467].setText("0");
        }
    };
    g.c.txtValor[461].setText("1000");
    EXPECT_EQ(g.cambios, (QStringList{"461=1000", "463=1000", "466=1,000", "467=0"}));
    // The fields are the box, the old text, the new text and the depth. The write made by the test
    // has depth 0, the one its reaction makes has 1, and the two made from there have 2.
    const std::vector<Casillas::Escritura> esperado{
        {461, "", "1000", 0}, {463, "", "1000", 1}, {466, "", "1,000", 2}, {467, "", "0", 2}};
    EXPECT_EQ(g.rastro, esperado);
    // The depth is back at 0 once the outermost write returns.
    EXPECT_EQ(g.c.Profundidad(), 0);

    // An equal text, a flag or a non-box raises nothing.
    g.cambios.clear();
    g.rastro.clear();
    g.ademas = nullptr;
    g.c.txtValor[461].setText("1000");
    g.c.txtValor[461].setEnabled(false);
    g.c.txtValor[461].setLocked(false);
    g.c.txtValor[461].setBackColor(texto::vbWhite);
    g.c.txtValor[461].setMaxLength(3);
    // Numbers that are no box can still be indexed: writes to them are dropped and reads give an
    // empty text and false flags, so callers can loop over ranges with gaps.
    for (int n : {119, 290, 508, 250, 263}) {
        g.c.txtValor[n].setText("5");
        g.c.txtValor[n].setEnabled(true);
        EXPECT_EQ(g.c.txtValor[n].Text(), QString());
        EXPECT_FALSE(g.c.txtValor[n].Enabled());
        EXPECT_FALSE(g.c.txtValor[n].Locked());
        EXPECT_FALSE(g.c.txtValor[n].Existe());
    }
    EXPECT_TRUE(g.cambios.isEmpty());
    EXPECT_TRUE(g.rastro.empty());
    // A text differing in blanks only is a change.
    g.c.txtValor[461].setText("1000 ");
    EXPECT_EQ(g.cambios, QStringList{"461=1000 "});
}

// The view shows the new text before the reaction runs. The other way round, a reaction that
// rewrites the same box would show its text first and the older one last. A change of look reaches
// the view but raises no Change.
TEST(Casillas, EspejoAntesDeLaReaccion) {
    Casillas c;
    QStringList orden;
    c.MuestraTexto = [&](int n, const QString& t) {
        orden << QStringLiteral("muestra %1 %2").arg(n).arg(t);
    };
    c.MuestraAspecto = [&](int n) { orden << QStringLiteral("aspecto %1").arg(n); };
    c.Change = [&](int n) { orden << QStringLiteral("cambio %1").arg(n); };
    c.txtValor[300].setText("7");
    c.txtValor[300].setEnabled(false);
    EXPECT_EQ(orden, (QStringList{"muestra 300 7", "cambio 300", "aspecto 300"}));
}

TEST(Casillas, HabcasillaYDescasilla) {
    Grabadora g;
    // What a reaction sees at the moment it runs, which the final state of the box cannot show.
    struct Visto {
        QString texto;
        bool habilitada, bloqueada;
        ColorVB fondo;
    };
    std::vector<Visto> vistos;
    g.ademas = [&](int n) {
        const auto b = g.c.txtValor[n];
        vistos.push_back({b.Text(), b.Enabled(), b.Locked(), b.BackColor()});
    };
    g.c.txtValor[120].setText("500");
    // Forgets the reaction to the write of 500, leaving only the one caused by Descasilla.
    vistos.clear();
    g.c.Descasilla(120);
    // The reaction sees the empty box while it is still open.
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].texto, QString());
    EXPECT_TRUE(vistos[0].habilitada);
    EXPECT_FALSE(g.c.txtValor[120].Enabled());
    EXPECT_TRUE(g.c.txtValor[120].Locked());
    EXPECT_EQ(g.c.txtValor[120].BackColor(), texto::vbButtonFace);

    g.c.txtValor[113].setText("9");
    vistos.clear();
    // Opening a box changes only its look: the text stays, so no reaction runs. Closing one also
    // empties it.
    g.c.Habcasilla(113);
    EXPECT_TRUE(vistos.empty());
    EXPECT_TRUE(g.c.txtValor[113].Enabled());
    EXPECT_FALSE(g.c.txtValor[113].Locked());
    EXPECT_EQ(g.c.txtValor[113].BackColor(), texto::RGB(255, 255, 255));
    EXPECT_EQ(g.c.txtValor[113].Text(), "9");
}

// The whole amount of a box: parentheses mean a negative, commas are skipped, a half is rounded
// up, blanks give 0, and in "7x" the digits before the letter count.
TEST(Casillas, FormateaCasillaEntero) {
    Casillas c;
    struct Caso {
        const char* texto;
        double valor;
    } casos[] = {{"", 0}, {"   ", 0}, {"12.5", 13}, {"(3,000)", -3000}, {"1,234", 1234}, {"7x", 7}};
    // read twice after every write: what a read keeps follows the next write
    for (const Caso& k : casos) {
        c.txtValor[300].setText(k.texto);
        for (int vez = 0; vez < 2; ++vez) {
            EXPECT_DOUBLE_EQ(c.FormateaCasillaEntero(300), k.valor) << k.texto;
            // Monto has to agree with parsing the raw text on every read, first or repeated.
            EXPECT_DOUBLE_EQ(c.Monto(300), texto::Monto(k.texto)) << k.texto;
        }
    }
    EXPECT_DOUBLE_EQ(c.FormateaCasillaEntero(119), 0);
}

// Taking and losing the focus, as one table over the groups.
TEST(Casillas, FormatosDeFoco) {
    struct Caso {
        int caja;
        const char* antes;
        const char* alEntrar;
        // The limits differ between entering and leaving because thousands separators and
        // parentheses are taken off for typing and put back afterwards.
        int largoEntrando;
        const char* alSalir;  // from the text shown while it had the focus
        int largoSaliendo;
    } casos[] = {
        {300, "1,234", "1234", 12, "1,234", 17},
        {300, "", "", 12, "", 17},
        {300, "12.5", "13", 12, "13", 17},
        {300, "abc", "abc", 12, "abc", 17},
        {108, "(2,500)", "2500", 17, "(2,500)", 17},
        {105, "", "", 17, "", 17},
        {128, "(10)", "10", 17, "(10)", 17},
        {328, "(5)", "5", 19, "(5)", 19},
        {383, "", "", 19, "", 19},
        {486, "(5)", "(5)", 0, "(5)", 0},  // locked: nothing at all
        {279, "", "0", 12, "(0)", 17},
        {101, "", "0", 12, "(0)", 17},
        {107, "(1,234)", "1234", 12, "(1,234)", 17},
        {131, "", "", 12, "(0)", 17},  // P1 on entering, P4 on leaving
        {478, "1,000", "1000", 12, "(1,000)", 17},
        {103, "1,000", "1000", 15, "1,000", 17},
        {208, "0", "", 11, "", 11},
        {208, "20123456789", "20123456789", 11, "20123456789", 11},
        {225, " 06 ", " 06 ", 12, "06", 12},
        {687, "01", "01", 12, "01", 12},
        {137, " 1", " 1", 1, "1", 17},
        {207, "12345678", "12345678", 8, "12345678", 8},
        {317, "1,500", "1,500", 20, "1,500", 17},
        {854, "Lima", "Lima", 12, "Lima", 17},
        {854, "", "", 12, "", 17},
    };
    for (const Caso& k : casos) {
        Casillas c;
        // Some of these boxes start disabled or locked in the table, and the focus formats under
        // test are those of an open box.
        c.txtValor[k.caja].setEnabled(true);
        // 486 keeps its lock to show that a locked box gets neither a new text nor a limit.
        if (k.caja != 486) c.txtValor[k.caja].setLocked(false);
        c.txtValor[k.caja].setText(k.antes);
        c.txtValor_GotFocus(k.caja);
        EXPECT_EQ(c.txtValor[k.caja].Text(), QString::fromUtf8(k.alEntrar))
            << k.caja << " " << k.antes;
        EXPECT_EQ(c.txtValor[k.caja].MaxLength(), k.largoEntrando) << k.caja << " " << k.antes;
        // Nothing is typed in between, so the result starts from the text shown on entering. A
        // visit alone can change a box: 12.5 becomes 13, an empty 279 ends as "(0)", and the "0"
        // of 208 is gone.
        c.txtValor_LostFocus(k.caja);
        EXPECT_EQ(c.txtValor[k.caja].Text(), QString::fromUtf8(k.alSalir))
            << k.caja << " " << k.antes;
        EXPECT_EQ(c.txtValor[k.caja].MaxLength(), k.largoSaliendo) << k.caja << " " << k.antes;
    }
}

TEST(Casillas, FocoDeCasillasParticulares) {
    Casillas c;
    // 464 parenthesised on entering only, 227 on leaving only.
    c.txtValor[464].setLocked(false);
    c.txtValor[464].setText("(700)");
    c.txtValor_GotFocus(464);
    EXPECT_EQ(c.txtValor[464].Text(), "700");
    c.txtValor_LostFocus(464);
    EXPECT_EQ(c.txtValor[464].Text(), "700");
    c.txtValor[227].setLocked(false);
    c.txtValor[227].setText("700");
    c.txtValor_GotFocus(227);
    EXPECT_EQ(c.txtValor[227].Text(), "700");
    c.txtValor_LostFocus(227);
    EXPECT_EQ(c.txtValor[227].Text(), "(700)");

    // Unlocked, 486 gets its limits of 12 and 19, but its text is still not reformatted.
    c.txtValor[486].setLocked(false);
    c.txtValor[486].setText("(5)");
    c.txtValor_GotFocus(486);
    EXPECT_EQ(c.txtValor[486].MaxLength(), 12);
    c.txtValor_LostFocus(486);
    EXPECT_EQ(c.txtValor[486].MaxLength(), 19);
    EXPECT_EQ(c.txtValor[486].Text(), "(5)");

    // A disabled box losing the focus: signed display mask, length 18, trim.
    c.txtValor[300].setText("-1234 ");
    c.txtValor[300].setEnabled(false);
    c.txtValor_LostFocus(300);
    EXPECT_EQ(c.txtValor[300].Text(), "(1,234)");
    EXPECT_EQ(c.txtValor[300].MaxLength(), 18);
    // Text that is no amount is only trimmed, not turned into a zero.
    c.txtValor[300].setText("  abc ");
    c.txtValor_LostFocus(300);
    EXPECT_EQ(c.txtValor[300].Text(), "abc");

    // A negative under the parenthesised mask keeps its sign.
    c.txtValor[478].setText("-1234");
    c.txtValor_LostFocus(478);
    EXPECT_EQ(c.txtValor[478].Text(), "-(1,234)");

    // 113 is not reformatted on leaving; its own reaction runs, then the trim.
    int veces = 0;
    // Counts the calls to the reaction reserved for 113, which must run once for each loss of
    // focus.
    c.PerdidaFoco113 = [&] { ++veces; };
    c.txtValor[113].setEnabled(true);
    c.txtValor[113].setText(" 1,500");
    c.txtValor_GotFocus(113);
    EXPECT_EQ(c.txtValor[113].Text(), "1500");
    EXPECT_EQ(c.txtValor[113].MaxLength(), 17);
    c.txtValor[113].setText(" 2000 ");
    // The result is "2000" without a separator, whereas an ordinary amount box such as 300 would
    // show "2,000".
    c.txtValor_LostFocus(113);
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(c.txtValor[113].Text(), "2000");

    // 228 and its kin: two digits.
    c.txtValor[228].setEnabled(true);
    c.txtValor[228].setText("0");
    c.txtValor_GotFocus(228);
    // The zero stays here, unlike in 208, where entering the box empties it.
    EXPECT_EQ(c.txtValor[228].Text(), "0");
    EXPECT_EQ(c.txtValor[228].MaxLength(), 2);
    c.txtValor[228].setText("3");
    c.txtValor_LostFocus(228);
    EXPECT_EQ(c.txtValor[228].Text(), "3");
}

TEST(Casillas, LargoDe226DesdeLaListaDeDocumentos) {
    Casillas c;
    QString item = QString(67, u' ');
    // Captures item by reference, so giving it a new text is enough to simulate another choice in
    // the list.
    c.ItemTipoDocRepLegal = [&] { return item; };
    // The length is read from the far end of the item: a two-character code, 65 blanks, then "08",
    // which gives a limit of 8.
    item = QStringLiteral("01") + QString(65, u' ') + QStringLiteral("08 1");
    c.txtValor_GotFocus(226);
    EXPECT_EQ(c.txtValor[226].MaxLength(), 8);
    item = QStringLiteral("04") + QString(65, u' ') + QStringLiteral("12 0");
    c.txtValor_GotFocus(226);
    EXPECT_EQ(c.txtValor[226].MaxLength(), 12);
    // Leaving reads the list again instead of going back to a fixed limit, so 12 still holds.
    c.txtValor_LostFocus(226);
    EXPECT_EQ(c.txtValor[226].MaxLength(), 12);
    // Nothing chosen: 8 on entering, 0 (no limit) on leaving.
    item.clear();
    c.txtValor_GotFocus(226);
    EXPECT_EQ(c.txtValor[226].MaxLength(), 8);
    c.txtValor_LostFocus(226);
    EXPECT_EQ(c.txtValor[226].MaxLength(), 0);
}

TEST(Casillas, CasillaBloqueadaNoCambiaConElFoco) {
    Grabadora g;
    // The lock does not stop writes made by code; this one goes in with its blanks, which must
    // still be there after both focus events.
    g.c.txtValor[301].setText(" 1,234 ");
    g.cambios.clear();
    g.c.txtValor_GotFocus(301);
    g.c.txtValor_LostFocus(301);
    EXPECT_EQ(g.c.txtValor[301].Text(), " 1,234 ");
    EXPECT_EQ(g.c.txtValor[301].MaxLength(), 0);
    EXPECT_TRUE(g.cambios.isEmpty());
}
