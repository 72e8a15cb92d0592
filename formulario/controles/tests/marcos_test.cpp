// The list-dialog frame driven as a user drives it: a small register of
// rows on a table, with Nuevo, Modificar, Eliminar and Salir.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/marco/dialogo_lista.h"
#include "formulario/controles/pruebas/arnes.h"

using namespace controles;

namespace {

// Four buttons over a bound query. A button's place in the defineBotones list is its index in
// cmdAccion, so the tests reach Nuevo, Modificar, Eliminar and Salir as 0 to 3, and reordering the
// list breaks them. The actions only write to the table; the tests expect the frame to read the
// rows again afterwards.
class ListaPrueba : public DialogoLista {
public:
    // A reference, not a copy: the fixture owns the database and must outlive the window.
    datos::Base& db;
    // Starts above the fixture's keys 1 to 3, so under ORDER BY clave a row added by Nuevo lands
    // last: 1, 2, 3, 10.
    int siguiente = 10;
    ListaPrueba(datos::Base& base) : db(base) {
        setWindowTitle("Detalle de Prueba");
        // The bound "A" keeps the fixture's row of group B out of the list, which is how the tests
        // can tell that the parameter reaches the query.
        defineConsulta(&db, "SELECT clave, nombre FROM T WHERE grupo = ? ORDER BY clave", {"A"});
        // The flags decide when a button works. One marked escribe is off for a sent declaration,
        // one marked pideFila is off while there is no row, and the one marked deFila also answers
        // Enter on the table. Nuevo does without pideFila because adding needs no current row, and
        // Salir carries no flag, so it stays usable for a sent declaration.
        defineBotones({
            {.caption = "&Nuevo",
             .accion =
                 [this] { db.ejecuta("INSERT INTO T VALUES ('A', ?, 'NUEVO')", {siguiente++}); },
             .escribe = true},
            {.caption = "&Modificar",
             .accion =
                 [this] {
                     // The key is read at the click, from the row current then. It comes as text,
                     // but clave has INTEGER affinity, so SQLite compares it as a number.
                     db.ejecuta("UPDATE T SET nombre = 'CAMBIADO' WHERE clave = ?",
                                {TextoFila("clave")});
                 },
             .escribe = true,
             .deFila = true,
             .pideFila = true},
            {.caption = "&Eliminar",
             .accion =
                 [this] {
                     // The delete is handed over as a callback, so it runs only after Yes; with No
                     // the row stays.
                     ConfirmaYElimina({.texto = "¿Desea eliminar el registro?",
                                       .estilo = mensajes::vbYesNo + mensajes::vbQuestion},
                                      [this] {
                                          // Filters by clave alone, without the group. That is
                                          // enough here because the keys shown never match the 99
                                          // of group B, and the test counts that row at the end to
                                          // prove it.
                                          db.ejecuta("DELETE FROM T WHERE clave = ?",
                                                     {TextoFila("clave")});
                                      });
                 },
             .escribe = true,
             .pideFila = true},
            {.caption = "&Salir", .accion = [this] { Descarga(); }},
        });
    }
};

// Gives each test a fresh database file with three rows in group A and one in group B.
class Marcos : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<datos::Base>(dir_.filePath("t.db"), true);
        db_->ejecuta("CREATE TABLE T (grupo TEXT, clave INTEGER, nombre TEXT)");
        // Keys 1 to 3 sit at rows 0 to 2, so row n shows "FILA n+1" until something is written.
        for (int i = 1; i <= 3; ++i)
            db_->ejecuta("INSERT INTO T VALUES ('A', ?, ?)", {i, QString("FILA %1").arg(i)});
        db_->ejecuta("INSERT INTO T VALUES ('B', 99, 'OTRO GRUPO')");
    }
    // cmdAccion is a pointer to the control array, so it has to be dereferenced before it is
    // indexed.
    BotonComando* boton(ListaPrueba& v, int i) { return (*v.cmdAccion)[i]; }
    // Members are destroyed in reverse order, so the database closes before the directory that
    // holds its file is removed. Keep dir_ declared ahead of db_.
    QTemporaryDir dir_;
    arnes::Escenario esc_;
    std::unique_ptr<datos::Base> db_;
};

// One window goes through the whole cycle, and each step starts from the rows the last one left:
// 1, 2, 3, then 10 added at the end, 2 renamed, 10 deleted, and then the other three.
TEST_F(Marcos, ListaNuevoModificarYEliminarConSuConfirmacion) {
    ListaPrueba v(*db_);
    arnes::Muestra(&v);
    EXPECT_EQ(v.grdLista->Filas(), 3) << "only the bound group";
    EXPECT_EQ(v.FilaActual(), 0);
    EXPECT_EQ(arnes::TextoDe(boton(v, 0)), "&Nuevo");
    EXPECT_EQ(boton(v, 3)->objectName(), "cmdAccion(3)");

    arnes::Clic(boton(v, 0));
    EXPECT_EQ(v.grdLista->Filas(), 4);
    EXPECT_EQ(v.FilaActual(), 0) << "the position is kept";

    // Row 1 is clave 2. Moving off row 0 first makes the later check on FilaActual show that the
    // position survives the reread.
    v.grdLista->setRow(1);
    arnes::Clic(boton(v, 1));
    EXPECT_EQ(v.TextoFila("nombre"), "CAMBIADO");
    EXPECT_EQ(v.FilaActual(), 1);

    // Delete: the window's confirmation; No keeps the row.
    v.grdLista->setRow(3);
    // The answer is queued before the click, since the box opens and is answered while the click
    // is being handled.
    esc_.responde(mensajes::vbNo);
    arnes::Clic(boton(v, 2));
    // ASSERT and not EXPECT: the next lines index the first box, which must exist.
    ASSERT_EQ(esc_.cajas().size(), 1u);
    EXPECT_EQ(esc_.cajas()[0].texto, "¿Desea eliminar el registro?");
    EXPECT_EQ(esc_.cajas()[0].estilo, mensajes::vbYesNo + mensajes::vbQuestion);
    // The frame takes the box's title from the window, as the button's definition gives none.
    EXPECT_EQ(esc_.cajas()[0].titulo, "Detalle de Prueba");
    EXPECT_EQ(v.grdLista->Filas(), 4);
    // Yes (the default): gone, and the position held within the rows left.
    arnes::Clic(boton(v, 2));
    EXPECT_EQ(v.grdLista->Filas(), 3);
    // The deleted row was index 3 of four. With three left that index no longer exists, so the
    // position drops to 2, which is clave 3.
    EXPECT_EQ(v.FilaActual(), 2);
    EXPECT_EQ(v.TextoFila("clave"), "3");
    // Nothing is queued, so each box gets the default Yes. The current row falls from 2 to 1 to 0
    // as the last row goes each time, and then to -1 with the list empty.
    for (int i = 0; i < 3; ++i) arnes::Clic(boton(v, 2));
    EXPECT_EQ(v.grdLista->Filas(), 0);
    EXPECT_EQ(v.FilaActual(), -1);
    EXPECT_FALSE(boton(v, 1)->isEnabled()) << "no row to modify";
    EXPECT_FALSE(boton(v, 2)->isEnabled());
    EXPECT_EQ(db_->abre("SELECT count(*) FROM T WHERE grupo = 'B'").texto(0), "1");

    arnes::Clic(boton(v, 3));
    EXPECT_FALSE(v.isVisible());
}

// What is kept across a reread is the row number, not the record. Row 2 was clave 3; once clave 0
// is inserted the order is 0, 1, 2, 3 and row 2 is clave 2. Enter then modifies that one.
TEST_F(Marcos, LaListaSeReleeAlActivarseYEnterModificaLaFila) {
    ListaPrueba v(*db_);
    arnes::Muestra(&v);
    v.grdLista->setRow(2);
    // Another window adds a row; coming back the list has it, at the same row.
    ListaPrueba otra(*db_);
    arnes::Muestra(&otra);
    db_->ejecuta("INSERT INTO T VALUES ('A', 0, 'PRIMERA')");
    // Showing the first window again activates it, and the activation is what reads the new row.
    arnes::Muestra(&v);
    EXPECT_EQ(v.grdLista->Filas(), 4);
    EXPECT_EQ(v.FilaActual(), 2);
    // The key goes to the table inside the grid, where a user's focus would be, and runs the
    // action marked deFila.
    arnes::Tecla(v.grdLista->Tabla(), Qt::Key_Return);
    EXPECT_EQ(v.TextoFila("nombre"), "CAMBIADO");
}

TEST_F(Marcos, UnaDeclaracionEnviadaDejaSoloLoQueNoEscribe) {
    ListaPrueba v(*db_);
    // Set before the window is shown, so the buttons are already held when it first appears.
    v.Contexto.DesdeHistorico = true;
    arnes::Muestra(&v);
    EXPECT_EQ(v.grdLista->Filas(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(boton(v, i)->isEnabled()) << i;
    EXPECT_TRUE(boton(v, 3)->isEnabled());
    // A change of row is a moment when the buttons' state could be worked out again; having a
    // current row must not outweigh the declaration being sent.
    v.grdLista->setRow(1);
    EXPECT_FALSE(boton(v, 1)->isEnabled()) << "moving keeps them off";
    // Enter does not go through the button, so a disabled Modificar is not enough by itself: the
    // key has to respect the same rule, and row 1 keeps its "FILA 2".
    arnes::Tecla(v.grdLista->Tabla(), Qt::Key_Return);
    EXPECT_EQ(v.TextoFila("nombre"), "FILA 2");
    arnes::Clic(boton(v, 3));
    EXPECT_FALSE(v.isVisible());
}

// ---- a register list: one box's rows of a working table

const datos::Fila kDuenos{{"tip_doc_d", 6},
                          {"doc_id_d", "20100000001"},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"casilla", "278"}};
// Compared character by character with the box's text, so the space after the opening mark and the
// one at the end count.
const QString kBorrar = "¿ Esta seguro de eliminar el registro ? ";
using Registro = DialogoLista::Registro;

// What a test may vary in a register; the defaults describe the plain one, with a count as total
// and no hooks. Tests fill it with designated initializers, which must follow the order of
// declaration, so moving a field breaks them.
struct Opciones {
    Registro::Total total = Registro::Total::Cuenta;
    Registro::DobleClic dobleClic = Registro::DobleClic::SiNoEnviada;
    bool vuelveAFila = false;
    bool enviada = false;
    // The functions left empty mean that the list has no such hook; they are passed on to
    // defineRegistro as they are.
    std::function<QVariantList()> entradasAlta{};
    std::function<void()> importa{};
    bool sinSalir = false;
    // Returning false stops Nuevo before the editor is opened.
    std::function<bool()> antesDeNuevo{};
    // Runs together with the delete: if what it writes fails, the deleted row comes back.
    std::function<void()> alBorrar{};
    bool primeraTrasNo = false;
    QString columnas = "nro_ruc, des_razon, mto_total";
};

// A register whose surroundings are recorded instead of shown: editor openings go to aperturas,
// refusals to rehusadas and departures to salidas, so a test can compare them as plain values.
class ListaRegistro : public DialogoLista {
public:
    CajaTexto* TxtTotalEmpresas;
    QStringList aperturas;  // "action box [entries]", " enviada" for a sent one
    // Refusals land here and not in a message box, so the cases that expect one expect no box
    // text.
    QStringList rehusadas;
    int salidas = 0;
    datos::Base& db;

    Opciones o;
    // Only what does not depend on the opener is done here. The register itself waits for
    // Form_Load, because the tests set RucDeclarante after construction.
    ListaRegistro(datos::Base& base, const Opciones& opciones) : db(base), o(opciones) {
        setWindowTitle("Empresas Reorganizadas");
        // The option is turned into the context flag before the load, as the buttons and the
        // double click depend on it.
        Contexto.DesdeHistorico = o.enviada;
        TxtTotalEmpresas = new CajaTexto(this, "TxtTotalEmpresas");
        layout()->addWidget(TxtTotalEmpresas);
        estableceServicios({.abreEditor = [this](const Apertura& a) { abre(a); },
                            .rehusa = [this](const QString& t) { rehusadas << t; }});
    }

protected:
    // Defined once the opener's values are in, as a register does.
    bool Form_Load() override {
        // kDuenos is const and shared by the windows, so the declarant's number is put into a
        // copy.
        datos::Fila duenos = kDuenos;
        // Replaces the fixed number with the one from the context. A test has to set RucDeclarante
        // before the load, or the owners will not match the rows that filas() inserts.
        duenos.pon("doc_id_d", Contexto.RucDeclarante);
        // Has to come before the base's Form_Load, which reads the rows from this definition. The
        // hooks capture this and run later, so entradasModifica takes the nro_ruc of the row
        // current at the click. An empty captionExtra means no fifth button.
        defineRegistro({
            .base = &db,
            .tabla = "TMPFKXUREOEMP",
            .duenos = duenos,
            .columnas = o.columnas,
            .orden = "nro_ruc",
            .editor = "frmDetEmpresasReorg",
            .casilla = "278",
            .entradasModifica = [this] { return QVariantList{TextoFila("nro_ruc")}; },
            .entradasNuevo = 1,
            .entradasAlta = o.entradasAlta,
            .columnasBorrado = {"nro_ruc"},
            .total = o.total,
            .columnaSuma = "mto_total",
            .cajaTotal = TxtTotalEmpresas,
            .resultado = [](const QString& t) { return texto::Format(QVariant(t), "0"); },
            .vuelveAFila = o.vuelveAFila,
            .dobleClic = o.dobleClic,
            .alSalir = [this] { ++salidas; },
            .captionExtra = o.importa ? QStringLiteral("&Importar") : QString(),
            .accionExtra = o.importa,
            .sinSalir = o.sinSalir,
            .antesDeNuevo = o.antesDeNuevo,
            .alBorrar = o.alBorrar,
            .primeraTrasNo = o.primeraTrasNo,
        });
        // The base does the reading, and its result decides whether the load succeeded.
        return DialogoLista::Form_Load();
    }

private:
    // The row editor: adding puts a row in, modifying changes the amount.
    void abre(const Apertura& a) {
        // The entries are joined with commas for the log, so a single empty entry reads "[]", just
        // like none at all, while two empty ones followed by 3 and 7 read "[,,3,7]".
        QStringList p;
        for (const QVariant& v : a.parametros) p << v.toString();
        aperturas << QString("%1 %2 %3 [%4]%5")
                         .arg(a.accion)
                         .arg(a.editor, a.casilla, p.join(","), a.desdeHistorico ? " enviada" : "");
        // Action 1 adds and the other one modifies. The added number sorts as text, so 20000000000
        // falls between 2 and 4. The update goes by nro_ruc alone, which spares the row of box 279
        // because its number, 3, is not among those the tests modify.
        if (a.accion == 1)
            db.ejecuta(
                "INSERT INTO TMPFKXUREOEMP (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
                "nro_ruc, mto_total) VALUES (6, '20100000001', '2018', '0KZO', '278', "
                "'20000000000', '5')");
        else
            db.ejecuta("UPDATE TMPFKXUREOEMP SET mto_total = '9' WHERE nro_ruc = ?", {p.value(0)});
    }
};

// Uses the real table definition from the schema, so the owners' columns and the types are those
// the register will meet.
class MarcoLista : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<datos::Base>(dir_.filePath("t.db"), true);
        esquema::creaSiFalta(*db_, esquema::tabla("TMPFKXUREOEMP"));
    }
    // "ruc=amount" rows of the box ("" a NULL amount), and one of another box.
    void filas(const QStringList& filas) {
        for (const QString& f : filas) {
            // Takes what follows the first "=". For "4=" that is empty and becomes NULL, so a test
            // can tell a missing amount from a zero.
            const QString monto = f.section('=', 1);
            db_->ejecuta(
                "INSERT INTO TMPFKXUREOEMP (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
                "nro_ruc, mto_total) VALUES (6, '20100000001', '2018', '0KZO', '278', ?, ?)",
                {f.section('=', 0, 0), monto.isEmpty() ? QVariant() : QVariant(monto)});
        }
        // Each call adds this row, even with an empty list. It has the same owners except for the
        // box, so a query that forgot the box would count one row too many or add 7 to the sum.
        db_->ejecuta(
            "INSERT INTO TMPFKXUREOEMP (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
            "nro_ruc, mto_total) VALUES (6, '20100000001', '2018', '0KZO', '279', '3', '7')");
    }
    // Reads the table and not the grid, so it shows what was really written. The text has the same
    // form that filas() takes, and a NULL amount comes back as "4=", which lets input and
    // expectation share one list.
    QStringList quedan() {
        QStringList r;
        for (const auto& f : db_->abre(
                 "SELECT nro_ruc, mto_total FROM TMPFKXUREOEMP WHERE casilla = '278' ORDER BY 1"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Declared before db_ so that the directory outlasts the open database file.
    QTemporaryDir dir_;
    arnes::Escenario esc_;
    std::unique_ptr<datos::Base> db_;
};

// Mouse events of an item view arrive at its viewport, and visualRect gives coordinates in that
// viewport, so the centre of the row's first cell is where a user would hit it. The row must be
// laid out and in view. Pending events are processed before returning, so the effects can be
// checked at once.
void DobleClicFila(ListaRegistro& v, int fila) {
    QTableView* t = v.grdLista->Tabla();
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                       t->visualRect(t->model()->index(fila, 0)).center());
    arnes::Procesa();
}

// Each case opens a new window on its own rows, takes one action and compares everything that can
// be observed: total, refusals, boxes, editor openings, table, visibility and position.
TEST_F(MarcoLista, LasOpcionesDeUnaListaDeRegistros) {
    enum class Accion { Ninguna, Nuevo, Modificar, Eliminar, DobleClic, Salir, Cierre, Escape };
    using R = Registro;
    // The third row has a NULL amount: it counts as a row, giving "3", but adds nothing to the
    // sum, giving "2,100".
    const QStringList tres{"1=100", "2=2000", "4="};
    // The cases are filled by position, so a new field belongs at the end with a default; anywhere
    // else it would shift the values that follow.
    struct Caso {
        const char* nombre;
        Opciones opciones;
        QStringList filas;
        int fila;  // the current row before the action (-1 none)
        Accion accion;
        std::vector<mensajes::Respuesta> respuestas;
        // Expected.
        QString total;
        QStringList rehusadas = {};
        QStringList textos = {};
        QStringList aperturas = {};
        QStringList quedan = {};
        // Checked only while the window is still open.
        int posicion = 0;
        bool abierta = true;
    };
    // Some results worth following: a sum over no rows, or over NULLs only, is "" while a count is
    // "0". Modifying row 2 sets its amount to 9, so the total is 100 + 2000 + 9 = "2,109".
    // Afterwards the position returns to row 0, unless vuelveAFila keeps it at 2. Deleting row 1
    // after Yes also goes to row 0, whereas No leaves row 1 current.
    const std::vector<Caso> casos = {
        {"cuenta", {}, tres, 0, Accion::Ninguna, {}, "3", {}, {}, {}, tres},
        {"cuenta sin filas", {}, {}, -1, Accion::Ninguna, {}, "0", {}, {}, {}, {}, -1},
        {"suma",
         {.total = R::Total::Suma},
         {"1=1000000", "2=234567", "4="},
         0,
         Accion::Ninguna,
         {},
         "1,234,567",
         {},
         {},
         {},
         {"1=1000000", "2=234567", "4="}},
        {"suma nula",
         {.total = R::Total::Suma},
         {"1=", "2="},
         0,
         Accion::Ninguna,
         {},
         "",
         {},
         {},
         {},
         {"1=", "2="}},
        {"suma sin filas",
         {.total = R::Total::Suma},
         {},
         -1,
         Accion::Ninguna,
         {},
         "",
         {},
         {},
         {},
         {},
         -1},
        {"modificar sin filas",
         {},
         {},
         -1,
         Accion::Modificar,
         {},
         "0",
         {"No existen datos para modificar."},
         {},
         {},
         {},
         -1},
        {"modificar sin fila actual",
         {},
         tres,
         -1,
         Accion::Modificar,
         {},
         "3",
         {"Tiene que seleccionar el registro a modificar."},
         {},
         {},
         tres,
         -1},
        {"eliminar sin filas",
         {},
         {},
         -1,
         Accion::Eliminar,
         {},
         "0",
         {"No existen datos para eliminar."},
         {},
         {},
         {},
         -1},
        {"eliminar sin fila actual",
         {},
         tres,
         -1,
         Accion::Eliminar,
         {},
         "3",
         {"Tiene que seleccionar registro a eliminar."},
         {},
         {},
         tres,
         -1},
        {"eliminar, Sí",
         {.total = R::Total::Suma},
         tres,
         1,
         Accion::Eliminar,
         {mensajes::vbYes},
         "100",
         {},
         {kBorrar},
         {},
         {"1=100", "4="},
         0},
        {"eliminar, No",
         {},
         tres,
         1,
         Accion::Eliminar,
         {mensajes::vbNo},
         "3",
         {},
         {kBorrar},
         {},
         tres,
         1},
        {"nuevo",
         {},
         tres,
         2,
         Accion::Nuevo,
         {},
         "4",
         {},
         {},
         {"1 frmDetEmpresasReorg 278 []"},
         {"1=100", "2=2000", "20000000000=5", "4="},
         0},
        {"modificar, a la primera fila",
         {.total = R::Total::Suma},
         tres,
         2,
         Accion::Modificar,
         {},
         "2,109",
         {},
         {},
         {"2 frmDetEmpresasReorg 278 [4]"},
         {"1=100", "2=2000", "4=9"},
         0},
        {"modificar, de vuelta a la fila",
         {.vuelveAFila = true},
         tres,
         2,
         Accion::Modificar,
         {},
         "3",
         {},
         {},
         {"2 frmDetEmpresasReorg 278 [4]"},
         {"1=100", "2=2000", "4=9"},
         2},
        {"doble clic",
         {.vuelveAFila = true},
         tres,
         1,
         Accion::DobleClic,
         {},
         "3",
         {},
         {},
         {"2 frmDetEmpresasReorg 278 [2]"},
         {"1=100", "2=9", "4="},
         1},
        {"doble clic enviada",
         {.enviada = true},
         tres,
         1,
         Accion::DobleClic,
         {},
         "3",
         {},
         {},
         {},
         tres,
         1},
        {"doble clic siempre, enviada",
         {.dobleClic = R::DobleClic::Siempre, .vuelveAFila = true, .enviada = true},
         tres,
         1,
         Accion::DobleClic,
         {},
         "3",
         {},
         {},
         {"2 frmDetEmpresasReorg 278 [2] enviada"},
         {"1=100", "2=9", "4="},
         1},
        {"doble clic ninguno",
         {.dobleClic = R::DobleClic::Ninguno},
         tres,
         1,
         Accion::DobleClic,
         {},
         "3",
         {},
         {},
         {},
         tres,
         1},
        {"salir",
         {.total = R::Total::Suma},
         tres,
         1,
         Accion::Salir,
         {},
         "2,100",
         {},
         {},
         {},
         tres,
         1,
         false},
        {"caja de cierre",
         {.total = R::Total::Suma},
         tres,
         1,
         Accion::Cierre,
         {},
         "2,100",
         {},
         {},
         {},
         tres,
         1,
         false},
        {"escape",
         {.total = R::Total::Suma},
         tres,
         1,
         Accion::Escape,
         {},
         "2,100",
         {},
         {},
         {},
         tres,
         1,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so the table is emptied first; otherwise the rows of box
        // 279 would pile up and the count of exactly one would fail.
        db_->ejecuta("DELETE FROM TMPFKXUREOEMP");
        filas(c.filas);
        // Forgets the boxes of the previous case, since esc_ also lives through the whole loop.
        esc_.limpia();
        ListaRegistro v(*db_, c.opciones);
        v.Contexto.RucDeclarante = "20100000001";  // the dispatcher, after construction
        arnes::Muestra(&v);
        EXPECT_EQ(v.FilaActual(), c.filas.isEmpty() ? -1 : 0) << "opened on the first row";
        if (c.fila >= 0) {
            v.grdLista->setRow(c.fila);
        } else {
            // Moving past the last record leaves rows in the list but none current, the state
            // behind the "Tiene que seleccionar" refusals.
            v.dtaLista->MoveLast();
            v.dtaLista->MoveNext();
        }
        // Queued before the action, because the box is answered while the click is still running.
        for (mensajes::Respuesta r : c.respuestas) esc_.responde(r);
        switch (c.accion) {
            case Accion::Ninguna:
                break;
            case Accion::Nuevo:
                arnes::Clic((*v.cmdAccion)[0]);
                break;
            case Accion::Modificar:
                arnes::Clic((*v.cmdAccion)[1]);
                break;
            case Accion::Eliminar:
                arnes::Clic((*v.cmdAccion)[2]);
                break;
            case Accion::DobleClic:
                DobleClicFila(v, c.fila);
                break;
            case Accion::Salir:
                arnes::Clic((*v.cmdAccion)[3]);
                break;
            case Accion::Cierre:
                // Stands for the title bar's close box and must leave the same result as Salir.
                v.close();
                break;
            case Accion::Escape: {
                // A key press starts at the focused widget and climbs to the window. If nothing
                // has the focus, or it lies outside this window, the key goes straight to the
                // window.
                QWidget* foco = QApplication::focusWidget();
                QTest::keyClick(foco && v.isAncestorOf(foco) ? foco : &v, Qt::Key_Escape);
                break;
            }
        }
        EXPECT_EQ(v.TxtTotalEmpresas->Text(), c.total);
        EXPECT_EQ(v.Total(), c.total);
        EXPECT_EQ(v.rehusadas, c.rehusadas);
        EXPECT_EQ(esc_.textos(), c.textos);
        // With no boxes the loop checks nothing; their number is already fixed by the comparison
        // of texts above.
        for (const mensajes::Caja& caja : esc_.cajas()) {
            EXPECT_EQ(caja.titulo, "Empresas Reorganizadas");
            EXPECT_EQ(caja.estilo, mensajes::vbYesNo + mensajes::vbQuestion) << "Yes the default";
        }
        EXPECT_EQ(v.aperturas, c.aperturas);
        EXPECT_EQ(quedan(), c.quedan);
        EXPECT_EQ(db_->escalar("SELECT count(*) FROM TMPFKXUREOEMP WHERE casilla = '279'").toInt(),
                  1)
            << "another box's rows untouched";
        EXPECT_EQ(v.isVisible(), c.abierta);
        if (c.abierta) {
            EXPECT_EQ(v.FilaActual(), c.posicion);
            EXPECT_EQ(v.salidas, 0);
        } else {
            // The result goes back without the thousands separator: a total of "2,100" is returned
            // as "2100".
            EXPECT_EQ(v.Contexto.Resultado.toString(), texto::Format(QVariant(c.total), "0"));
            // Salir, the close box and Escape share one way out, so the hook must not run twice
            // when one leads to another.
            EXPECT_EQ(v.salidas, 1) << "the leave hook once";
        }
    }
}

// A sent declaration can still be looked at and left, and leaving returns the total as usual: one
// row, so "1".
TEST_F(MarcoLista, EnviadaSoloSalir) {
    filas({"1=100"});
    ListaRegistro v(*db_, {.enviada = true});
    v.Contexto.RucDeclarante = "20100000001";  // the dispatcher, after construction
    arnes::Muestra(&v);
    EXPECT_EQ(arnes::TextoDe((*v.cmdAccion)[0]), "&Nuevo");
    EXPECT_EQ(arnes::TextoDe((*v.cmdAccion)[1]), "&Modificar");
    EXPECT_EQ(arnes::TextoDe((*v.cmdAccion)[2]), "&Eliminar");
    EXPECT_EQ(arnes::TextoDe((*v.cmdAccion)[3]), "&Salir");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE((*v.cmdAccion)[i]->isEnabled()) << i;
    EXPECT_TRUE((*v.cmdAccion)[3]->isEnabled());
    EXPECT_EQ(v.grdLista->Filas(), 1) << "its rows shown";
    arnes::Clic((*v.cmdAccion)[3]);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado.toString(), "1");
}

TEST_F(MarcoLista, LasColumnasDeLosDuenosSeOcultan) {
    filas({"1=100"});
    // The query brings the owners' columns too, so they are there to be shown if the frame did not
    // hide them.
    ListaRegistro v(*db_,
                    {.columnas = "tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc"});
    v.Contexto.RucDeclarante = "20100000001";
    // As a register names them: in any case, the owners before or after its own.
    for (const char* c : {"tip_doc_d", "Doc_id_d", "nro_ruc", "PERIODO", "formulario", "Casilla"})
        v.grdLista->AgregaColumna(c, c);
    arnes::Muestra(&v);
    QStringList vistas;
    // Gathers the fields of the visible columns in grid order.
    for (int i = 0; i < v.grdLista->Columnas(); ++i)
        if (v.grdLista->Columna(i).Visible()) vistas << v.grdLista->Columna(i).DataField();
    EXPECT_EQ(vistas, QStringList{"nro_ruc"});
    // Hiding does not renumber: nro_ruc was added third, so it is still column 2.
    EXPECT_EQ(v.grdLista->TextoCelda(0, 2), "1");
}

// Showing a window both loads and activates it. The first half checks that the total is not
// computed twice for that; the second, that a write between load and activation is still noticed.
TEST_F(MarcoLista, LaActivacionTrasLaCargaLeeSoloSiAlgoSeEscribio) {
    filas({"1=100", "2=2000"});
    int sumas = 0;  // the total's statements run
    // SQLite calls the function as each statement starts, with the statement in the third
    // argument. A plain C callback cannot capture, so the counter travels as the context pointer.
    // Statements are recognised by "sum(val(" in their text, so rewording the total's SQL would
    // leave the count at 0.
    sqlite3_trace_v2(
        db_->nativo(), SQLITE_TRACE_STMT,
        [](unsigned, void* n, void* p, void*) {
            if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(p))).contains("sum(val("))
                ++*static_cast<int*>(n);
            return 0;
        },
        &sumas);
    {
        ListaRegistro v(*db_, {.total = Registro::Total::Suma});
        v.Contexto.RucDeclarante = "20100000001";
        arnes::Muestra(&v);
        EXPECT_EQ(v.TxtTotalEmpresas->Text(), "2,100");
        EXPECT_EQ(sumas, 1) << "the activation after the load reads nothing again";
    }
    ListaRegistro v(*db_, {.total = Registro::Total::Suma});
    v.Contexto.RucDeclarante = "20100000001";
    // Loads without showing, which opens a gap between load and activation for the insert below.
    ASSERT_TRUE(v.Carga());
    db_->ejecuta(
        "INSERT INTO TMPFKXUREOEMP (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
        "mto_total) VALUES (6, '20100000001', '2018', '0KZO', '278', '5', '7')");
    arnes::Muestra(&v);
    // Takes the trace off while sumas still exists, as the connection lives longer than this local
    // variable.
    sqlite3_trace_v2(db_->nativo(), 0, nullptr, nullptr);
    EXPECT_EQ(v.grdLista->Filas(), 3) << "a row written after the load is read";
    // 100 + 2000 + 7 from the row inserted after the load.
    EXPECT_EQ(v.TxtTotalEmpresas->Text(), "2,107");
}

TEST_F(MarcoLista, UnBorradoQueFallaSeDiceYLaListaSigue) {
    filas({"1=100", "2=2000"});
    // A trigger that aborts makes the delete fail inside SQLite, after the user has already said
    // Yes.
    db_->ejecuta(
        "CREATE TRIGGER rehusa BEFORE DELETE ON TMPFKXUREOEMP "
        "BEGIN SELECT RAISE(ABORT, 'borrado rehusado'); END");
    ListaRegistro v(*db_, {});
    v.Contexto.RucDeclarante = "20100000001";  // the dispatcher, after construction
    arnes::Muestra(&v);
    v.grdLista->setRow(1);
    esc_.responde(mensajes::vbYes);
    arnes::Clic((*v.cmdAccion)[2]);
    // The confirmation first and the error second; the lines below index the second.
    ASSERT_EQ(esc_.cajas().size(), 2u);
    EXPECT_EQ(esc_.cajas()[1].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(esc_.textos()[1].startsWith("Error Número : "));
    // The trigger's own message has to reach the user within the box.
    EXPECT_TRUE(esc_.textos()[1].contains("borrado rehusado"));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.grdLista->Filas(), 2);
    EXPECT_EQ(v.Total(), "2");
    EXPECT_EQ(quedan(), (QStringList{"1=100", "2=2000"}));
}

// Nuevo hands on the entries the list gives when it has some (a block's
// annex and number), else as many empty texts as it names.
TEST_F(MarcoLista, NuevoEntregaLasEntradasDeLaLista) {
    // No rows are inserted first, so Nuevo is also shown to work on an empty list. The second
    // window gives no entries and falls back on entradasNuevo, a single empty text.
    ListaRegistro v(*db_, {.entradasAlta = [] { return QVariantList{"", "", "3", "7"}; }});
    v.Contexto.RucDeclarante = "20100000001";
    arnes::Muestra(&v);
    arnes::Clic((*v.cmdAccion)[0]);
    ListaRegistro w(*db_, {});
    w.Contexto.RucDeclarante = "20100000001";
    arnes::Muestra(&w);
    arnes::Clic((*w.cmdAccion)[0]);
    EXPECT_EQ(v.aperturas, QStringList{"1 frmDetEmpresasReorg 278 [,,3,7]"});
    EXPECT_EQ(w.aperturas, QStringList{"1 frmDetEmpresasReorg 278 []"});
}

// The fifth button sits between Eliminar and Salir, reads the list again on
// its first row with the new total, and is held for a sent declaration.
TEST_F(MarcoLista, ElQuintoBotonAntesDeSalir) {
    filas({"1=100", "2=2000"});
    // The imported number "0" sorts ahead of the others, so the first row after the reread is the
    // new one.
    ListaRegistro v(*db_, {.total = Registro::Total::Suma, .importa = [this] {
                               db_->ejecuta(
                                   "INSERT INTO TMPFKXUREOEMP (tip_doc_d, doc_id_d, periodo, "
                                   "formulario, casilla, nro_ruc, mto_total) VALUES (6, "
                                   "'20100000001', '2018', '0KZO', '278', '0', '5')");
                           }});
    v.Contexto.RucDeclarante = "20100000001";
    arnes::Muestra(&v);
    auto* b = v.cmdAccion;
    // elemento() gives null for an index with no button, so it is asked before the operator is
    // used.
    ASSERT_NE(b->elemento(4), nullptr);
    EXPECT_EQ(arnes::TextoDe((*b)[4]), "&Importar");
    // The extra button has index 4 but is placed between 2 and 3: index and position differ, which
    // leaves Salir at 3 with or without it.
    EXPECT_LT((*b)[2]->x(), (*b)[4]->x());
    EXPECT_LT((*b)[4]->x(), (*b)[3]->x());
    // Leaves row 0 first, so that finding it current afterwards proves the move.
    v.grdLista->setRow(1);
    arnes::Clic((*b)[4]);
    EXPECT_EQ(v.FilaActual(), 0);
    // 100 + 2000 + 5.
    EXPECT_EQ(v.Total(), "2,105");
    EXPECT_EQ(v.grdLista->Filas(), 3);

    // The import does nothing, but it must not be an empty function, or there would be no fifth
    // button to check.
    ListaRegistro w(*db_, {.enviada = true, .importa = [] {}});
    w.Contexto.RucDeclarante = "20100000001";
    arnes::Muestra(&w);
    EXPECT_FALSE((*w.cmdAccion)[4]->isEnabled());
    EXPECT_TRUE((*w.cmdAccion)[3]->isEnabled());
}

// Without Salir the list has three buttons (an extra one takes index 3); a
// test can hold Nuevo back; a write joins the delete, which fails with it.
TEST_F(MarcoLista, SinSalirAntesDeNuevoYUnaEscrituraConElBorrado) {
    filas({"1=100", "2=2000"});
    // Captured by reference, so changing it later changes what antesDeNuevo answers without
    // building another window.
    bool deja = false;
    ListaRegistro v(*db_, {.sinSalir = true,
                           .antesDeNuevo = [&] { return deja; },
                           .alBorrar =
                               [this] {
                                   db_->ejecuta(
                                       "UPDATE TMPFKXUREOEMP SET mto_total = '8' WHERE "
                                       "casilla = '279'");
                               },
                           .primeraTrasNo = true});
    v.Contexto.RucDeclarante = "20100000001";
    arnes::Muestra(&v);
    EXPECT_EQ(v.cmdAccion->elementos().size(), 3u);
    EXPECT_EQ(v.cmdAccion->elemento(3), nullptr);
    arnes::Clic((*v.cmdAccion)[0]);
    EXPECT_TRUE(v.aperturas.isEmpty());
    deja = true;
    arnes::Clic((*v.cmdAccion)[0]);
    // This opening also inserted a row, so from here on the list holds three: 1, 2 and
    // 20000000000.
    EXPECT_EQ(v.aperturas.size(), 1);

    // No leaves the rows, and (primeraTrasNo) the first one current.
    v.grdLista->setRow(1);
    esc_.responde(mensajes::vbNo);
    arnes::Clic((*v.cmdAccion)[2]);
    EXPECT_EQ(v.grdLista->Filas(), 3);
    // In the table of cases the same No leaves the position at 1; primeraTrasNo is what sends it
    // to 0.
    EXPECT_EQ(v.FilaActual(), 0);
    v.grdLista->setRow(0);
    esc_.responde(mensajes::vbYes);
    arnes::Clic((*v.cmdAccion)[2]);
    // The row of box 279 began with 7, so the 8 can only come from alBorrar.
    EXPECT_EQ(db_->escalar("SELECT mto_total FROM TMPFKXUREOEMP WHERE casilla = '279'"),
              QVariant("8"));
    // The joined write failing undoes the delete.
    db_->ejecuta(
        "CREATE TRIGGER rehusa BEFORE UPDATE ON TMPFKXUREOEMP "
        "BEGIN SELECT RAISE(ABORT, 'rehusado'); END");
    const QStringList antes = quedan();
    v.grdLista->setRow(0);
    esc_.responde(mensajes::vbYes);
    arnes::Clic((*v.cmdAccion)[2]);
    EXPECT_EQ(quedan(), antes);
    // The last box is the error; the confirmation came before it.
    EXPECT_EQ(esc_.cajas().back().titulo, "Error al Ejecutar Sentencia SQL");

    ListaRegistro w(*db_, {.importa = [] {}, .sinSalir = true});
    w.Contexto.RucDeclarante = "20100000001";
    arnes::Muestra(&w);
    // With Salir gone the extra button moves down to index 3, so code that uses these indices must
    // know whether the list has Salir.
    EXPECT_EQ(arnes::TextoDe((*w.cmdAccion)[3]), "&Importar");
}

}  // namespace
