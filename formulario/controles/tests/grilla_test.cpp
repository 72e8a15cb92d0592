/*
 * Runs a data control, which executes a query and keeps a current row, and the grid bound to it
 * against a small database built afresh for each test. Most tests follow one path: give the
 * control a connection or a file path, set its record source, call Refresh to run the query, then
 * read through the control, the grid's own methods or the Qt model behind its table. A new record
 * source takes effect only at the next Refresh. The fixture owns the connection and controls
 * borrow a raw pointer to it, so they are locals of the test body and are gone before TearDown
 * closes it. Tests that measure the laid-out grid or click on it show the window first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "comun/datos/datos.h"
#include "formulario/controles/controles.h"
#include "formulario/controles/pruebas/arnes.h"

using namespace controles;

namespace {

// A database with a small working table of payments abroad.
struct Datos : ::testing::Test {
    arnes::Escenario esc;
    QString ruta;
    // Declared after esc, so it is destroyed before the scenario that supplies its folder even if
    // TearDown did not reset it.
    std::unique_ptr<datos::Base> base;

    void SetUp() override {
        ruta = esc.carpeta() + "kolpa.db";
        base = std::make_unique<datos::Base>(ruta, true);
        // The rows go in with tipo_doc 7, 4, 1, so both orders the tests ask for differ from
        // insertion order: by nro_doc they come as C002, P001, T003, and by tipo_doc as T003,
        // C002, P001. The dates cover a day alone, a NULL and a day with its time; the rate and
        // the amount each have a NULL too.
        base->ejecutaScript(
            "CREATE TABLE TMPFKZANODOMIC (tipo_doc INTEGER, nro_doc TEXT COLLATE NOCASE, cod_pais "
            "TEXT, "
            "mto_tasa REAL, fec_pago TEXT, mto_no_retencion TEXT);"
            "INSERT INTO TMPFKZANODOMIC VALUES (7, 'P001', '9589', 30, '2018-03-05', '1500');"
            "INSERT INTO TMPFKZANODOMIC VALUES (4, 'C002', '9999', 4.99, NULL, '20000');"
            "INSERT INTO TMPFKZANODOMIC VALUES (1, 'T003', '0123', NULL, '2018-12-31 10:20:30', "
            "NULL);");
    }
    void TearDown() override {
        // The provider is global and may hold a lambda that captures this fixture. It has to go
        // before the connection does, or a later test could call into a destroyed object.
        controles::InstalaProveedorBase(nullptr);
        base.reset();
    }
};

// A window with one data control and one grid bound to it, both parented to the window, which
// therefore deletes them. With columnas true the grid declares seven columns of its own; with
// false it declares none and takes them from whatever query is refreshed.
struct Ventana : QWidget {
    ControlDatos* dta;
    GrillaDatos* grd;
    explicit Ventana(bool columnas = true) {
        auto* l = new QVBoxLayout(this);
        dta = new ControlDatos(this, "dtaNoDomiciliados");
        grd = new GrillaDatos(this, "grdGastos");
        l->addWidget(grd);
        if (columnas) {
            grd->AgregaColumna("Tipo de Documento", "tipo_doc");
            grd->AgregaColumna("Número de documento", "nro_doc");
            grd->AgregaColumna("País", "cod_pais");
            grd->AgregaColumna("Dirección", "direccion");  // not in the table
            grd->AgregaColumna("Tasa de Impuesto", "mto_tasa");
            grd->AgregaColumna("Fecha", "fec_pago");
            grd->AgregaColumna("Gastos realizados con NO domiciliados", "mto_no_retencion");
        }
        // Bound before any test calls Refresh, so the grid hears of the first rows as well as of
        // later ones.
        grd->setDataSource(dta);
        resize(700, 300);
    }
};

}  // namespace

TEST_F(Datos, RefreshLeeLasFilasYElRegistroActualSeMueve) {
    ControlDatos dta;
    dta.setBase(base.get());
    // The bound value is in lower case while the row holds C002, and it is still excluded. That
    // leaves T003 with tipo_doc 1 and P001 with tipo_doc 7, in that order.
    dta.setRecordSource("SELECT * FROM TMPFKZANODOMIC WHERE nro_doc <> ? ORDER BY tipo_doc",
                        {"c002"});
    EXPECT_FALSE(dta.Refrescado());
    dta.Refresh();
    EXPECT_EQ(dta.RecordCount(), 2);  // the key column compares without case
    EXPECT_EQ(dta.AbsolutePosition(), 0);
    EXPECT_EQ(dta.Texto("NRO_DOC"), "T003");
    dta.MoveLast();
    EXPECT_EQ(dta.Valor("tipo_doc").toInt(), 7);
    // One step beyond the last row is a state of its own: Eof is true, the position is -1, and
    // reading a value throws instead of returning an empty one.
    dta.MoveNext();
    EXPECT_TRUE(dta.Eof());
    EXPECT_EQ(dta.AbsolutePosition(), -1);
    EXPECT_THROW(dta.Valor("tipo_doc"), datos::ErrorBase);
    // MoveFirst recovers from being past the end; the step back from row 0 then sets Bof.
    dta.MoveFirst();
    dta.MovePrevious();
    EXPECT_TRUE(dta.Bof());
    dta.setAbsolutePosition(1);
    EXPECT_EQ(dta.Texto("nro_doc"), "P001");
    dta.setAbsolutePosition(9);  // past the end: the last row
    EXPECT_EQ(dta.AbsolutePosition(), 1);
    // The current row is valid here, so the error can only be about the column. A try block is
    // used because both the number and the text are checked, and ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        dta.Valor("direccion");
        ADD_FAILURE();
    } catch (const datos::ErrorBase& e) {
        EXPECT_EQ(e.numero(), datos::ErrCampoNoExiste);
        EXPECT_EQ(e.descripcion(), "Elemento no encontrado en esta colección: direccion");
    }

    // With no rows there is nothing before or after, so Bof and Eof are true together.
    dta.setRecordSource("SELECT * FROM TMPFKZANODOMIC WHERE 1 = 0");
    dta.Refresh();
    EXPECT_EQ(dta.RecordCount(), 0);
    EXPECT_TRUE(dta.Eof());
    EXPECT_TRUE(dta.Bof());
}

TEST_F(Datos, UnaConsultaFallidaLanzaYDejaLasFilas) {
    ControlDatos dta;
    dta.setDatabaseName(ruta);
    dta.setRecordSource("SELECT * FROM TMPFKZANODOMIC");
    dta.Refresh();
    // The bad query replaces only the source text. The failure surfaces in Refresh, and the three
    // rows read earlier stay available.
    dta.setRecordSource("SELECT * FROM NOEXISTE");
    EXPECT_THROW(dta.Refresh(), datos::ErrorBase);
    EXPECT_EQ(dta.RecordCount(), 3);

    // Naming a file that holds no database is accepted by setDatabaseName; the error comes only
    // when Refresh needs the connection.
    ControlDatos sinBase;
    sinBase.setDatabaseName(esc.carpeta() + "otra.db");
    sinBase.setRecordSource("SELECT 1");
    EXPECT_THROW(sinBase.Refresh(), datos::ErrorBase);
}

TEST_F(Datos, LaRutaDeLaBaseAbiertaUsaEsaConexion) {
    controles::InstalaProveedorBase([this] { return base.get(); });
    // Never confirmed in this test, so the new row can be seen only through this connection. A
    // second connection to the same file would count 3 rows, and the 4 expected below shows that
    // the control reused the one the provider returns.
    datos::Transaccion t(*base);
    base->ejecuta("INSERT INTO TMPFKZANODOMIC (tipo_doc, nro_doc) VALUES (6, 'NUEVO')");
    ControlDatos dta;
    dta.setDatabaseName(ruta);  // the open connection sees its own rows
    dta.setRecordSource("SELECT * FROM TMPFKZANODOMIC");
    dta.Refresh();
    EXPECT_EQ(dta.RecordCount(), 4);
}

// Ordered by nro_doc, row 0 is C002 with type 4, row 1 is P001 with type 7 and row 2 is T003 with
// type 1. Each cell expectation below is given as row, then column index.
TEST_F(Datos, GrillaMuestraColumnasListasDeValoresYFechas) {
    Ventana v;
    v.dta->setDatabaseName(ruta);
    v.dta->setRecordSource("SELECT * FROM TMPFKZANODOMIC ORDER BY nro_doc");
    v.dta->Refresh();
    auto* g = arnes::Busca<GrillaDatos>(&v, "grdGastos");
    ASSERT_EQ(g->Filas(), 3);
    // Design-time list with text codes, then the loader's numeric codes.
    g->Columna(0).AgregaValor("07", "PASAPORTE");
    // The column stores integers, yet 7 is matched by the text code 07 and 4 by a numeric code, so
    // matching goes by number where both sides are numeric.
    g->Columna(0).AgregaValor(4LL, "CARNET DE EXTRANJERIA");
    // Columns are found by field name whatever the case, so this line and the next add to the same
    // list.
    g->Columna("COD_PAIS")->AgregaValor("9589", "ESTADOS UNIDOS");
    g->Columna("cod_pais")->AgregaValor(123, "ALEMANIA");  // numeric: "0123" matches
    EXPECT_EQ(g->TextoCelda(0, 0), "CARNET DE EXTRANJERIA");
    EXPECT_EQ(g->TextoCelda(1, 0), "PASAPORTE");
    EXPECT_EQ(g->TextoCelda(2, 0), "1");  // no entry: the stored value
    EXPECT_EQ(g->TextoCelda(1, 2), "ESTADOS UNIDOS");
    EXPECT_EQ(g->TextoCelda(2, 2), "ALEMANIA");
    EXPECT_EQ(g->TextoCelda(0, 2), "9999");
    EXPECT_EQ(g->TextoCelda(0, 3), "");  // the table lacks the column
    EXPECT_EQ(g->TextoCelda(0, 4), "4.99");
    EXPECT_EQ(g->TextoCelda(2, 4), "");
    // Dates are stored year first and shown day first; the time appears only when the stored text
    // has one.
    EXPECT_EQ(g->TextoCelda(1, 5), "05/03/2018");
    EXPECT_EQ(g->TextoCelda(2, 5), "31/12/2018 10:20:30");
    // The amount is stored as text, so the format has to read 20000 as a number before it can
    // group it as 20,000.
    g->Columna(6).setFormato("###,###,###,##0");
    EXPECT_EQ(g->TextoCelda(0, 6), "20,000");
    EXPECT_EQ(g->Tabla()->model()->headerData(2, Qt::Horizontal).toString(), "País");
    // The model must give the same text as TextoCelda, since it is the model that the table paints
    // from.
    EXPECT_EQ(g->Tabla()->model()->data(g->Tabla()->model()->index(1, 0)).toString(), "PASAPORTE");
    // Emptying the list returns the cell to its stored code at once, with no Refresh in between.
    g->Columna(2).LimpiaValores();
    EXPECT_EQ(g->TextoCelda(1, 2), "9589");
}

TEST_F(Datos, GrillaOcultaOrdenaAnchoYPies) {
    Ventana v;
    v.dta->setBase(base.get());
    v.dta->setRecordSource("SELECT * FROM TMPFKZANODOMIC");
    v.dta->Refresh();
    arnes::Muestra(&v);
    GrillaDatos* g = v.grd;
    g->Columna(3).setVisible(false);
    EXPECT_FALSE(g->Columna(3).Visible());
    EXPECT_TRUE(g->Tabla()->horizontalHeader()->isSectionHidden(3));
    // Columna takes the index a column was added with, while Order is its place on screen. Moving
    // column 6 to place 0 pushes column 0 to place 1, but both are still reached by their old
    // indexes.
    g->Columna(6).setOrder(0);
    EXPECT_EQ(g->Columna(6).Order(), 0);
    EXPECT_EQ(g->Columna(0).Order(), 1);
    g->Columna(5).setOrder(4);
    EXPECT_EQ(g->Columna(5).Order(), 4);
    g->Columna(1).setWidth(1440);
    EXPECT_EQ(g->Tabla()->horizontalHeader()->sectionSize(1), TwipsAPixeles(1440));
    // The width is kept in whole pixels, so what comes back is 1440 twips converted to pixels and
    // back again, which rounding may leave different from 1440.
    EXPECT_EQ(g->Columna(1).Width(), PixelesATwips(TwipsAPixeles(1440)));
    EXPECT_FALSE(g->ColumnFooters());
    g->setColumnFooters(true);
    g->Columna(6).setFooterText("21500");
    EXPECT_EQ(g->Columna(6).FooterText(), "21500");
    arnes::Procesa();
    QWidget* pie = nullptr;
    // The footer is found by elimination: it is the direct child widget of the grid that is not
    // the table. Another direct child added to the grid could be picked up here instead.
    for (QWidget* w : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != g->Tabla()) pie = w;
    ASSERT_NE(pie, nullptr);
    EXPECT_TRUE(pie->isVisible());
    EXPECT_GT(pie->height(), 0);
    g->setColumnFooters(false);
    EXPECT_FALSE(pie->isVisible());
}

// A column that fills takes its widest text, never less than the width set
// and never more than the room the view leaves beside the columns before
// it, following the rows shown and the window's size.
TEST_F(Datos, UnaColumnaQueLlenaTomaSuTextoMasAnchoHastaElEspacio) {
    Ventana v;
    v.dta->setBase(base.get());
    v.dta->setRecordSource("SELECT * FROM TMPFKZANODOMIC");
    v.dta->Refresh();
    v.resize(700, 300);
    arnes::Muestra(&v);
    GrillaDatos* g = v.grd;
    QTableView* t = g->Tabla();
    ColumnaGrilla& pais = g->Columna(2);
    // A floor of 15 twips is about one pixel, too small to decide the width, so the first check
    // measures the texts alone.
    pais.setWidth(15);
    pais.setLlenaEspacio(true);
    arnes::Procesa();
    // The widest cell text of the column in pixels, plus 8 for the margins around it.
    const auto texto = [&] {
        int a = 0;
        for (int r = 0; r < g->Filas(); ++r)
            a = std::max(a, t->fontMetrics().horizontalAdvance(g->TextoCelda(r, 2)));
        return a + 8;
    };
    // Only the two columns before this one are subtracted. Those after it are not given room, so a
    // long text may push them out of view.
    const auto espacio = [&] {
        return t->viewport()->width() - t->columnWidth(0) - t->columnWidth(1);
    };
    // never narrower than the header's least section, which a wide font raises
    EXPECT_EQ(t->columnWidth(2), std::max(texto(), t->horizontalHeader()->minimumSectionSize()))
        << "its texts, not the room";

    // 120 wide letters cannot fit beside the first two columns, so the limit now is the room; the
    // ASSERT below confirms that before the width is compared.
    base->ejecuta("UPDATE TMPFKZANODOMIC SET cod_pais = '" + QString(120, QLatin1Char('W')) +
                  "' WHERE nro_doc = 'P001'");
    v.dta->Refresh();
    arnes::Procesa();
    ASSERT_GT(texto(), espacio());
    EXPECT_EQ(t->columnWidth(2), espacio()) << "the room beside the first two";
    v.resize(900, 300);
    arnes::Procesa();
    EXPECT_EQ(t->columnWidth(2), std::min(texto(), espacio())) << "the room follows the window";
    // In a window 300 pixels wide the room drops below 3000 twips, and the set width wins over the
    // room.
    pais.setWidth(3000);
    v.resize(300, 300);
    arnes::Procesa();
    EXPECT_EQ(t->columnWidth(2), TwipsAPixeles(3000)) << "never less than the width set";
}

// Headings set up while the grid is hidden are measured when it shows; a
// caption changed later is measured at once.
TEST_F(Datos, ElEncabezadoSeMideAlMostrarseYTrasCadaCambio) {
    Ventana v;
    v.dta->setBase(base.get());
    v.dta->setRecordSource("SELECT * FROM TMPFKZANODOMIC");
    v.dta->Refresh();
    GrillaDatos* g = v.grd;
    QHeaderView* h = g->Tabla()->horizontalHeader();
    g->Columna(6).setWidth(700);
    arnes::Muestra(&v);
    // The bounds are counted in lines of the header's own font plus 8 pixels of margin, so they
    // hold for whatever font is in use.
    const int linea = QFontMetrics(h->font()).lineSpacing();
    const int largo = h->height();
    EXPECT_GE(largo, 2 * linea + 8);  // the long caption wraps in its narrow column
    // No events are processed between this change and the reading of the height, so the new
    // measure has to be made inside setCaption.
    g->Columna(6).setCaption("Gastos");
    EXPECT_LT(h->height(), largo);
    EXPECT_GE(h->height(), linea + 8);
}

// A word wider than its column widens the column: the heading wraps
// between words, never inside one, and the caption keeps its text.
TEST_F(Datos, UnaPalabraMasAnchaQueSuColumnaLaEnsancha) {
    Ventana v;
    GrillaDatos* g = v.grd;
    g->Columna(0).setCaption("Tipo participacionista");
    g->Columna(0).setWidth(900);
    // A precondition: if the long word already fitted in 900 twips less the margin, the column
    // would have no reason to grow and the test would show nothing.
    ASSERT_GT(
        QFontMetrics(g->Tabla()->horizontalHeader()->font()).horizontalAdvance("participacionista"),
        TwipsAPixeles(900) - 8);
    arnes::Muestra(&v);
    QHeaderView* h = g->Tabla()->horizontalHeader();
    const QFontMetrics fm(h->font());
    EXPECT_LE(fm.horizontalAdvance("participacionista"), h->sectionSize(0) - 8);
    // The heading given to the view must equal the caption exactly; a break or hyphen put inside
    // the word would show up here.
    const QString mostrado = g->Tabla()->model()->headerData(0, Qt::Horizontal).toString();
    EXPECT_EQ(mostrado, "Tipo participacionista");
    EXPECT_EQ(g->Columna(0).Caption(), "Tipo participacionista");
    // words that fit are left whole
    EXPECT_EQ(g->Tabla()->model()->headerData(1, Qt::Horizontal).toString(), "Número de documento");
}

// The words of each shown heading its column cuts, and the headings shown
// broken inside a word.
QStringList Cortados(GrillaDatos* g) {
    QStringList r;
    QHeaderView* h = g->Tabla()->horizontalHeader();
    const QFontMetrics fm(h->font());
    for (int i = 0; i < g->Columnas(); ++i) {
        // A hidden section has size 0, so every word in it would be reported as cut.
        if (h->isSectionHidden(i)) continue;
        const QString caption = g->Columna(i).Caption();
        // Headings wrap at spaces, so each word has to fit by itself within the section less 8
        // pixels of margin; the caption as a whole may be wider.
        for (const QString& p : caption.split(u' '))
            if (fm.horizontalAdvance(p) > h->sectionSize(i) - 8)
                r << QStringLiteral("%1 en %2 px").arg(caption).arg(h->sectionSize(i));
        if (g->Tabla()->model()->headerData(i, Qt::Horizontal).toString() != caption)
            r << caption + " partido";
    }
    return r;
}

// Every kind of grid the windows build, under the desktops' fonts and with
// captions a little wider than the toolkit measures them: its headings'
// fitting never runs again from the resizes it makes (a column sized to its
// contents takes back any resize), on showing, on a column dragged narrower
// than its heading's word and on a caption changed; each word stays whole.
TEST_F(Datos, CadaGrillaAjustaSusEncabezadosSinVolverSobreSi) {
    // The application font is shared by the whole process, so it is saved here and put back at the
    // end, or later tests would measure with the last font tried.
    const QFont antes = QApplication::font();
    const struct Clase {
        const char* nombre;
        std::function<void(GrillaDatos*)> arma;
    } clases[] = {
        {"anchos de diseño",
         [](GrillaDatos* g) {
             for (int i = 0; i < g->Columnas(); ++i) g->Columna(i).setWidth(700);
         }},
        {"una columna que llena", [](GrillaDatos* g) { g->Columna(2).setLlenaEspacio(true); }},
        {"a su contenido, una estirada",
         [](GrillaDatos* g) {
             QHeaderView* h = g->Tabla()->horizontalHeader();
             h->setSectionResizeMode(QHeaderView::ResizeToContents);
             h->setSectionResizeMode(1, QHeaderView::Stretch);
         }},
        {"encabezados de dos líneas", [](GrillaDatos* g) { g->setLineasEncabezado(2); }},
        {"una columna oculta", [](GrillaDatos* g) { g->Columna(3).setVisible(false); }},
    };
    const char* fuentes[][2] = {{"Cantarell", "10"},   {"Cantarell", "11"},
                                {"Cantarell", "14"},   {"Noto Sans", "10"},
                                {"DejaVu Sans", "10"}, {"Liberation Sans", "10"}};
    for (const auto& [familia, puntos] : fuentes) {
        QApplication::setFont(QFont(familia, QString(puntos).toInt()));
        for (const Clase& clase : clases) {
            // With consulta true the window declares no columns and the grid takes the table's
            // six; otherwise it has the seven of Ventana, one of which the table lacks.
            for (const bool consulta : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 %2, %3%4")
                                 .arg(familia, puntos, clase.nombre,
                                      consulta ? ", columnas de la consulta" : "")
                                 .toStdString());
                Ventana v(!consulta);
                v.resize(1000, 300);
                v.dta->setBase(base.get());
                v.dta->setRecordSource("SELECT * FROM TMPFKZANODOMIC");
                v.dta->Refresh();
                GrillaDatos* g = v.grd;
                if (!consulta) {
                    // the lists' own captions, the toolkit's measure of which
                    // fell short of their words under GNOME's font
                    const char* captions[] = {"RUC",      "Razón Social", "Periodo", "Formulario",
                                              "N. Orden", "Fecha Env.",   "Control"};
                    // The array has one caption for each of the seven columns that Ventana
                    // declares. A column added there needs a caption here too, or this loop reads
                    // past the end.
                    for (int i = 0; i < g->Columnas(); ++i) g->Columna(i).setCaption(captions[i]);
                }
                // Run after Refresh because the setups address columns by index, and columns taken
                // from the query do not exist until then.
                clase.arma(g);
                QHeaderView* h = g->Tabla()->horizontalHeader();
                // Attached once the columns are set up, so only resizes caused by the three
                // actions below are counted. The count is cleared before the second and the third.
                QSignalSpy cambios(h, &QHeaderView::sectionResized);
                // each action: a resize per column at most, and those of the
                // stretched one after them
                const int tope = 2 * g->Columnas() + 2;
                // The limit is 16 resizes for seven columns and 14 for six. Fitting that kept
                // answering its own resizes would go past it.
                arnes::Muestra(&v);
                EXPECT_LE(cambios.count(), tope) << "al mostrarse";
                EXPECT_EQ(Cortados(g), QStringList()) << "al mostrarse";

                // a drag of the first visible column's right border, to a few letters
                cambios.clear();
                // The press lands on the last pixel of column 0, where the header takes a drag as
                // a resize and not as a click on the section. Column 0 is visible in every setup,
                // as only column 3 is ever hidden.
                const int borde = h->sectionViewportPosition(0) + h->sectionSize(0) - 1;
                const int hasta = QFontMetrics(h->font()).horizontalAdvance("xxxx") + 8;
                const QPoint medio(0, h->height() / 2);
                QTest::mousePress(h->viewport(), Qt::LeftButton, {}, medio + QPoint(borde, 0));
                QTest::mouseMove(h->viewport(), medio + QPoint(hasta, 0));
                QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, medio + QPoint(hasta, 0));
                arnes::Procesa();
                EXPECT_LE(cambios.count(), tope) << "al arrastrar";
                EXPECT_EQ(Cortados(g), QStringList()) << "al arrastrar";

                cambios.clear();
                g->Columna(0).setCaption("Tipo participacionista");
                arnes::Procesa();
                EXPECT_LE(cambios.count(), tope) << "con otro título";
                EXPECT_EQ(Cortados(g), QStringList()) << "con otro título";
            }
        }
    }
    QApplication::setFont(antes);
}

// Text cut at its column's width shows whole on hover, in cells and footers.
TEST_F(Datos, UnTextoCortadoSeMuestraEnteroAlPasarPorEncima) {
    Ventana v;
    v.dta->setBase(base.get());
    // a number wider than its column's heading word, whatever the font
    base->ejecuta("UPDATE TMPFKZANODOMIC SET nro_doc = 'C002-0000000000' WHERE nro_doc = 'C002'");
    v.dta->setRecordSource("SELECT * FROM TMPFKZANODOMIC ORDER BY nro_doc");
    v.dta->Refresh();
    GrillaDatos* g = v.grd;
    g->setColumnFooters(true);
    g->Columna(0).setFooterText("Sub Total Cuentas de Balance");
    g->Columna(1).setFooterText("Total");
    arnes::Muestra(&v);
    QAbstractItemModel* m = g->Tabla()->model();
    // Too narrow for the number even if the heading's word widens the column again, so the model
    // offers the full text as a tooltip.
    g->Columna(1).setWidth(200);
    EXPECT_EQ(m->data(m->index(0, 1), Qt::ToolTipRole).toString(), "C002-0000000000");
    // Wide enough now, so the tooltip role returns an invalid value and no tip would appear.
    g->Columna(1).setWidth(2000);
    EXPECT_FALSE(m->data(m->index(0, 1), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(m->data(m->index(0, 3), Qt::ToolTipRole).isValid());  // empty cell

    QWidget* pie = nullptr;
    for (QWidget* w : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != g->Tabla()) pie = w;
    ASSERT_NE(pie, nullptr);
    QHeaderView* h = g->Tabla()->horizontalHeader();
    // Section positions count from the left edge of the table's viewport, so this offset is needed
    // to turn them into positions on the footer.
    const int x0 = g->Tabla()->viewport()->geometry().left();
    // Sends the footer a tooltip event 4 pixels inside the given column and returns the tip on
    // display, or an empty string if there is none.
    auto pasa = [&](int columna) {
        const QPoint p(x0 + h->sectionViewportPosition(columna) + 4, pie->height() / 2);
        QHelpEvent e(QEvent::ToolTip, p, pie->mapToGlobal(p));
        QApplication::sendEvent(pie, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The column whose text fits goes first: the tip is one for the whole application, and one
    // left by column 0 could be read as its answer.
    EXPECT_EQ(pasa(1), QString());
    EXPECT_EQ(pasa(0), "Sub Total Cuentas de Balance");
    QToolTip::hideText();
}

TEST_F(Datos, FilaActualSigueAlControlDeDatosEnAmbosSentidos) {
    Ventana v;
    v.dta->setBase(base.get());
    v.dta->setRecordSource("SELECT * FROM TMPFKZANODOMIC ORDER BY nro_doc");
    v.dta->Refresh();
    arnes::Muestra(&v);
    QList<QPair<int, int>> cambios;
    // Connected after the first Refresh, so the list holds only changes made by the moves and the
    // click that follow.
    QObject::connect(v.grd, &GrillaDatos::RowColChange,
                     [&](int f, int c) { cambios << qMakePair(f, c); });
    EXPECT_EQ(v.grd->Row(), 0);
    EXPECT_EQ(v.grd->Texto("nro_doc"), "C002");
    v.dta->setAbsolutePosition(2);
    EXPECT_EQ(v.grd->Row(), 2);
    EXPECT_EQ(v.grd->Tabla()->currentIndex().row(), 2);
    EXPECT_EQ(v.grd->Texto(1), "T003");
    EXPECT_EQ(v.grd->Valor(0).toInt(), 1);

    // The user clicks the second row.
    QTableView* t = v.grd->Tabla();
    const QRect celda = t->visualRect(t->model()->index(1, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    EXPECT_EQ(v.dta->AbsolutePosition(), 1);
    EXPECT_EQ(v.dta->Texto("nro_doc"), "P001");
    // The signal carries the cell being left, not the one entered: the move from row 0 to row 2
    // reports 0,0 and the click from row 2 to row 1 reports 2,0.
    EXPECT_EQ(cambios, (QList<QPair<int, int>>{{0, 0}, {2, 0}}));

    cambios.clear();
    v.dta->Refresh();  // rebuilt rows: first row current, no RowColChange
    EXPECT_EQ(v.grd->Row(), 0);
    EXPECT_TRUE(cambios.isEmpty());
    v.dta->MoveLast();
    v.dta->MoveNext();  // past the end: no current row
    EXPECT_EQ(v.grd->Row(), -1);
    EXPECT_EQ(v.grd->Texto(1), "");
    // One change for the move to the last row and one for the step beyond it, where the grid has
    // no row.
    EXPECT_EQ(cambios.size(), 2);
}

// A grid hidden while its rows and columns change shows, once shown, what a
// shown grid does: the same rows, columns, headings, current cell, selection
// and cell changes told.
TEST_F(Datos, UnaGrillaOcultaMuestraAlMostrarseLoQueUnaVisible) {
    const QString orden = "SELECT * FROM TMPFKZANODOMIC ORDER BY nro_doc";
    struct Caso {
        const char* nombre;
        bool columnas;
        std::function<void(Ventana&)> guion;
    };
    const Caso casos[] = {
        {"filas y movimientos", true,
         [&](Ventana& v) {
             // Traced through: the move to row 2 reports 0,0 and setCol reports 2,0. Each Refresh
             // returns to row 0 and column 0 without a signal, so the MoveLast over the two rows
             // left after excluding C002 reports 0,0 again.
             v.dta->Refresh();
             v.dta->setAbsolutePosition(2);
             v.grd->setCol(1);
             v.dta->Refresh();
             v.dta->setRecordSource(
                 "SELECT * FROM TMPFKZANODOMIC WHERE nro_doc <> ? ORDER BY nro_doc", {"C002"});
             v.dta->Refresh();
             v.dta->MoveLast();
             v.dta->Refresh();
         }},
        {"encabezados antes de las filas", true,
         [&](Ventana& v) {
             v.grd->Columna(3).setVisible(false);
             v.grd->Columna(6).setOrder(0);
             v.grd->Columna(1).setWidth(2000);
             v.grd->AgregaColumna("Otra", "tipo_doc");
             v.dta->Refresh();
             v.dta->MoveLast();
         }},
        {"columnas de la consulta", false,
         [&](Ventana& v) {
             // Each query here has a different set of columns, so the grid rebuilds them while it
             // may still be hidden, with a value list and a changed order already applied to
             // earlier ones.
             v.dta->Refresh();
             v.grd->Columna("cod_pais")->AgregaValor("9589", "ESTADOS UNIDOS");
             v.dta->setAbsolutePosition(1);
             v.dta->setRecordSource("SELECT cod_pais, nro_doc FROM TMPFKZANODOMIC");
             v.dta->Refresh();
             v.grd->Columna(1).setOrder(0);
             v.dta->setRecordSource("SELECT nro_doc, tipo_doc, cod_pais FROM TMPFKZANODOMIC");
             v.dta->Refresh();
         }},
        {"columnas tras las filas", false,
         [&](Ventana& v) {
             v.dta->Refresh();  // the query's columns, then the window's own
             v.grd->AgregaColumna("Número", "nro_doc");
             v.dta->Refresh();
             v.grd->AgregaColumna("País", "cod_pais");
             v.grd->Columna(0).setCaption("Documento");
             v.grd->AgregaColumna("Tasa", "mto_tasa");
             v.grd->Columna(1).setVisible(false);
             v.dta->MoveNext();
         }},
    };
    // What the shown grid holds, as text.
    auto corre = [&](const Caso& c, bool visible) {
        Ventana v(c.columnas);
        if (visible) arnes::Muestra(&v);
        QStringList r;
        QObject::connect(v.grd, &GrillaDatos::RowColChange,
                         [&](int f, int col) { r << QString("cambio %1,%2").arg(f).arg(col); });
        v.dta->setBase(base.get());
        v.dta->setRecordSource(orden);
        c.guion(v);
        if (!visible) arnes::Muestra(&v);
        const QTableView* t = v.grd->Tabla();
        const QAbstractItemModel* m = t->model();
        const QHeaderView* h = t->horizontalHeader();
        r << QString("filas %1 columnas %2 actual %3,%4 col %5 seleccionadas %6")
                 .arg(m->rowCount())
                 .arg(m->columnCount())
                 .arg(t->currentIndex().row())
                 .arg(t->currentIndex().column())
                 .arg(v.grd->Col())
                 .arg(t->selectionModel()->selectedIndexes().size());
        for (int i = 0; i < m->columnCount(); ++i) {
            // Goes by place on screen and looks up the column there, so a different column order
            // changes the text even when the columns themselves are equal.
            const int logica = h->logicalIndex(i);
            r << m->headerData(logica, Qt::Horizontal).toString() +
                     (h->isSectionHidden(logica) ? " oculta " : " ") +
                     QString::number(h->sectionSize(logica));
        }
        r << m->data(m->index(1, 0)).toString();
        return r.join("\n").toStdString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string visible = corre(c, true);
        EXPECT_EQ(corre(c, false), visible);
        // Comparing the runs with each other would pass if both were wrong in the same way, so one
        // case is also held to a fixed text. The 68 characters are three change lines of 11,
        // newline included, and the 35 up to the column number; the selection count is left out.
        if (QString(c.nombre) == "filas y movimientos") {
            EXPECT_EQ(visible.substr(0, 68),
                      "cambio 0,0\ncambio 2,0\ncambio 0,0\nfilas 2 columnas 7 actual 0,0 col 0");
        }
    }
}

TEST_F(Datos, SinColumnasMuestraLasDeLaConsulta) {
    Ventana v(false);
    v.dta->setBase(base.get());
    v.dta->setRecordSource("SELECT nro_doc, tipo_doc FROM TMPFKZANODOMIC ORDER BY nro_doc");
    v.dta->Refresh();
    ASSERT_EQ(v.grd->Columnas(), 2);
    EXPECT_EQ(v.grd->Columna(0).Caption(), "nro_doc");
    EXPECT_EQ(v.grd->TextoCelda(0, 1), "4");
    v.dta->setRecordSource("SELECT cod_pais FROM TMPFKZANODOMIC");
    // The new query's single column replaces the two earlier ones instead of being added to them.
    v.dta->Refresh();
    ASSERT_EQ(v.grd->Columnas(), 1);
    EXPECT_EQ(v.grd->Columna(0).DataField(), "cod_pais");
    try {
        // An index past the last column throws the same message as an unknown field, with the
        // index in place of the name.
        v.grd->Columna(1);
        ADD_FAILURE();
    } catch (const datos::ErrorBase& e) {
        EXPECT_EQ(e.descripcion(), "Elemento no encontrado en esta colección: 1");
    }
}

TEST_F(Datos, DobleClicYTeclasDeLaGrilla) {
    Ventana v;
    v.dta->setBase(base.get());
    v.dta->setRecordSource("SELECT * FROM TMPFKZANODOMIC");
    v.dta->Refresh();
    arnes::Muestra(&v);
    int dobles = 0;
    QList<int> teclas;
    QObject::connect(v.grd, &GrillaDatos::DblClick, [&] { ++dobles; });
    // The handler receives the key by reference and sets it to 0. Return arrives as character code
    // 13, not as Qt's own key value, and the double click count stays at 1 after it.
    v.grd->KeyPress = [&](int& k) {
        teclas << k;
        k = 0;
    };
    QTableView* t = v.grd->Tabla();
    const QRect celda = t->visualRect(t->model()->index(0, 1));
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    arnes::Tecla(v.grd, Qt::Key_Return);
    EXPECT_EQ(dobles, 1);
    EXPECT_EQ(teclas, QList<int>{13});
    EXPECT_EQ(arnes::ConFoco(&v), t);
}

TEST_F(Datos, UnaFuenteLargaSeLeePorBloquesSegunSeNecesitan) {
    // Three full blocks and five rows more, so reading to the end crosses several block borders
    // and finishes in a partly filled one.
    const int n = ControlDatos::kFilasBloque * 3 + 5;
    base->ejecutaScript("CREATE TABLE LARGA (n INTEGER, texto TEXT)");
    {
        // One transaction for all the inserts avoids a commit per row, and it is confirmed before
        // any control reads the table.
        datos::Transaccion t(*base);
        for (int i = 0; i < n; ++i)
            base->ejecuta("INSERT INTO LARGA VALUES (?, ?)", {i, QString("fila %1").arg(i)});
        t.confirma();
    }
    struct Caso {
        const char* sql;
        datos::Parametros parametros;
        int filas;
        int ultima;  // n of the last row
    };
    // The first case drops n = 0, 1 and 2 and runs downwards, so it ends at 3. The last two end in
    // a comment and in a semicolon, places where text appended to the query would be ignored or be
    // a syntax error.
    const Caso casos[] = {
        {"SELECT * FROM LARGA WHERE n >= ? ORDER BY n DESC", {3}, n - 3, 3},
        {"SELECT * FROM LARGA ORDER BY n LIMIT 40", {}, 40, 39},  // its own LIMIT: read whole
        {"SELECT texto, n FROM LARGA ORDER BY n -- a closing remark", {}, n, n - 1},
        {"SELECT * FROM LARGA ORDER BY n; ", {}, n, n - 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        Ventana v(false);
        v.dta->setBase(base.get());
        v.dta->setRecordSource(c.sql, c.parametros);
        v.dta->Refresh();
        ASSERT_EQ(v.dta->RecordCount(), c.filas);
        ASSERT_EQ(v.grd->Filas(), c.filas);
        EXPECT_EQ(v.dta->AbsolutePosition(), 0);
        v.dta->MoveLast();
        EXPECT_EQ(v.dta->Valor("n").toInt(), c.ultima);
        EXPECT_EQ(v.dta->Texto("TEXTO"), QString("fila %1").arg(c.ultima));
        EXPECT_EQ(v.grd->Texto("n"), QString::number(c.ultima));
        // any row by position, through the grid's model as a painted cell is
        const int col = v.grd->Columna("n")->Index();
        const int medio = c.filas / 2;
        const QAbstractItemModel* m = v.grd->Tabla()->model();
        // Upwards, row medio holds medio. Downwards the first row holds n - 1, so row medio holds
        // n - 1 - medio.
        const int esperado = QString(c.sql).contains("DESC") ? n - 1 - medio : medio;
        EXPECT_EQ(m->data(m->index(medio, col)).toString(), QString::number(esperado));
        v.dta->setAbsolutePosition(medio);
        EXPECT_EQ(v.dta->Valor("n").toInt(), esperado);
        v.dta->MoveNext();
        // The next row is one more going up and one less going down. Comparing esperado with medio
        // tells the two apart, since the descending case has n - 3 rows and n - 1 - medio is then
        // always greater than medio.
        EXPECT_EQ(v.dta->Valor(v.dta->IndiceColumna("n")).toInt(),
                  esperado + (esperado == medio ? 1 : -1));
        // the whole recordset, its cursor on the current row
        const datos::Recordset& todo = v.dta->Recordset();
        EXPECT_EQ(todo.cuenta(), c.filas);
        EXPECT_EQ(todo.posicion(), medio + 1);
    }

    // Rows gone after the count show nothing; they do not fail.
    ControlDatos dta;
    dta.setBase(base.get());
    dta.setRecordSource("SELECT * FROM LARGA ORDER BY n");
    dta.Refresh();
    // Leaves exactly the first block, rows 0 to kFilasBloque - 1. The control keeps its old count
    // until the next Refresh, so a position beyond the block is still accepted and gives a null
    // value.
    base->ejecuta("DELETE FROM LARGA WHERE n >= ?", {ControlDatos::kFilasBloque});
    EXPECT_EQ(dta.RecordCount(), n);
    EXPECT_EQ(dta.ValorEn(ControlDatos::kFilasBloque - 1, 0).toInt(),
              ControlDatos::kFilasBloque - 1);
    EXPECT_TRUE(dta.ValorEn(n - 1, 0).isNull());
    dta.Refresh();
    EXPECT_EQ(dta.RecordCount(), ControlDatos::kFilasBloque);
}

TEST_F(Datos, LaCuentaEsExactaConOSinElOrdenDeLaConsulta) {
    // The second row holds the words order by as data, and the fourth has a NULL, which a
    // comparison leaves out and which sorts before any text.
    base->ejecutaScript(
        "CREATE TABLE NUM (n INTEGER, s TEXT);"
        "INSERT INTO NUM VALUES (1, 'a'), (2, 'order by'), (3, 'c'), (4, NULL), (5, 'e');");
    struct Caso {
        const char* sql;
        datos::Parametros parametros;
        int filas;
        int primera;  // n of the first row
    };
    // The words order by also turn up split by a comment, inside a string, in an inner query and
    // as a quoted name, so a plain text search for them would find the wrong place. In the third
    // case the clause holds the only parameter, and dropping the clause would leave a value with
    // nothing to bind to. The inner LIMIT 2 keeps 5 and 4, so the outer order starts at 4.
    const Caso casos[] = {
        {"SELECT * FROM NUM order by n*1", {}, 5, 1},
        {"SELECT * FROM NUM WHERE n > ? ORDER /* by */ BY n DESC", {1}, 4, 5},
        {"SELECT * FROM NUM ORDER BY abs(n - ?), n", {4}, 5, 4},  // a parameter in the order
        {"SELECT * FROM NUM WHERE s <> ' order by n' ORDER BY n", {}, 4, 1},
        {"SELECT * FROM (SELECT * FROM NUM ORDER BY n DESC LIMIT 2) ORDER BY n", {}, 2, 4},
        {"SELECT n FROM NUM WHERE n < 3 UNION ALL SELECT n FROM NUM ORDER BY 1", {}, 7, 1},
        {"SELECT DISTINCT s IS NULL AS n FROM NUM ORDER BY 1", {}, 2, 0},
        {"SELECT n, \"order\" FROM (SELECT n, s AS \"order\" FROM NUM) ORDER BY [order]", {}, 5, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        ControlDatos dta;
        dta.setBase(base.get());
        dta.setRecordSource(c.sql, c.parametros);
        dta.Refresh();
        EXPECT_EQ(dta.RecordCount(), c.filas);
        // The first row is checked beside the count, because the total could be right while the
        // rows had lost their order.
        EXPECT_EQ(dta.Valor("n").toInt(), c.primera);
    }
}
