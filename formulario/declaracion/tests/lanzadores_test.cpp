// The detail sections' button arrays over their working tables, with a
// stand-in row dialog that records what the dispatcher handed it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <tuple>

#include "comun/datos/datos.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/declaracion/tests/suplente_prueba.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/archivos.h"

using namespace declaracion;
using prueba::Apertura;
using prueba::Esperados;
using prueba::g_aperturas;
using prueba::kRuc;
using prueba::Suplente;

namespace {

// Drives the button arrays of the FrmKXI form against real working tables and checks what reaches
// the dialogs, the message boxes and the database. A test stores rows with fila, binds a section's
// data control and grid with enlaza, then calls Lanzador_Click with an array name and a button
// index. Dialogs are replaced by Suplente, whose openings land in aperturas, while esc holds the
// boxes shown and supplies the answers. Factories, the dialog shower, the base provider and
// g_aperturas are process-wide, so SetUp installs them and TearDown must put them back. Rows
// stored after enlaza reach the grid only through a later refresh.
struct Lanzadores : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    // Filled through g_aperturas, one entry per dialog opened. Tests index it by position, so a
    // phase that counts from zero has to clear it first.
    std::vector<Apertura> aperturas;
    std::vector<std::pair<QString, ventanas::Fabrica>> previas;

    void SetUp() override {
        estado::ArchivoBase = db().ruta();
        // The lambda reads estado::BaseDatos when it is called, not when it is installed, so a
        // base opened later is the one handed out.
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        g_aperturas = &aperturas;
        QStringList claves;
        for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
            claves << QString::fromLatin1(l.clave);
            // Not every section has an importer; a null claveImporta must be skipped before it is
            // turned into a string.
            if (l.claveImporta) claves << QString::fromLatin1(l.claveImporta);
        }
        claves.removeDuplicates();
        for (const QString& c : claves) {
            // The result is dereferenced unchecked: every key in the launcher table must be known
            // to the dispatcher, or the whole fixture fails here.
            const QString clase = despachador::BuscaClave(c)->dialogo;
            // The class name is captured by value because the factory outlives this loop round.
            // One Suplente type stands for all the dialogs, and the object name is what tells them
            // apart.
            previas.emplace_back(clase, ventanas::Registra(clase, [clase] {
                                     auto* v = new Suplente;
                                     v->setObjectName(clase);
                                     return v;
                                 }));
        }
        // Answers Accepted at once instead of showing the window, so Lanzador_Click runs through
        // to its refresh without waiting for a user.
        ventanas::EstableceMostrador([](controles::Ventana*) { return int(QDialog::Accepted); });
    }
    // g_aperturas points into this fixture object and would dangle after it is destroyed, so it is
    // cleared here along with the other global hooks.
    void TearDown() override {
        ventanas::EstableceMostrador({});
        for (auto& [clase, f] : previas) ventanas::Registra(clase, f);
        g_aperturas = nullptr;
        controles::InstalaProveedorBase(nullptr);
    }

    datos::Base& db() { return suite.base(); }
    // Counts in the table itself, past any filter of the section, which lets a test tell a row
    // deleted from a row merely no longer shown.
    int filas(const QString& tabla) {
        return db().escalar("SELECT COUNT(*) FROM " + tabla).toInt();
    }
    // A value of every row, in the order of the value: "1,3".
    QString valores(const QString& valor, const QString& tabla) {
        // The text given as valor is pasted in as an SQL expression, so a concatenation of columns
        // works too. Sorting in the inner query frees the expected string from insertion order.
        // With no rows group_concat yields NULL, which reads back as an empty string.
        return db()
            .escalar("SELECT group_concat(v) FROM (SELECT " + valor + " AS v FROM " + tabla +
                     " ORDER BY 1)")
            .toString();
    }
    // Dereferences the lookup directly, so the launcher's datos name must match a data control of
    // the form; the grid lookup below has the same precondition.
    controles::ControlDatos& dc(const FrmKXI::Lanzador& l) {
        return *form.Datos(QString::fromLatin1(l.datos));
    }
    controles::GrillaDatos& grilla(const FrmKXI::Lanzador& l) {
        return *form.Control<controles::GrillaDatos>(QString::fromLatin1(l.grilla));
    }
    // Binds without narrowing by taxpayer: the launcher's own filter is the only condition, so
    // rows of other declarants show until the form sets a narrower source.
    void enlaza(const FrmKXI::Lanzador& l) {
        QString sql = "SELECT * FROM " + QString::fromLatin1(l.tabla);
        if (l.filtro) sql += " WHERE " + QString::fromLatin1(l.filtro);
        comunes::RefrescaData(dc(l), sql, grilla(l));
    }
    // Two rows that differ only in the last key column (and in the stored key).
    void siembra(const FrmKXI::Lanzador& l) {
        for (int n = 1; n <= 2; ++n) {
            QVariantMap v;
            // Takes the last character of the filter as the value to store, so that the seeded
            // rows pass it: a filter ending in 2 stores 2. This holds only while the filtered
            // value is a single unquoted character at the end.
            if (l.filtro) v["ind_tipo_oper"] = QString::fromLatin1(l.filtro).right(1);
            if (QLatin1String(l.tabla) == QLatin1String("TMPFKZAEXPORTA"))
                v["fec_embarque"] = QDate(2018, 5, 2);
            // Both rows get the same 1 here, so this column does not tell them apart.
            if (l.columnaParo) v[QString::fromLatin1(l.columnaParo)] = 1;
            for (int i = 0; i < int(l.claves.size()); ++i) {
                // the financial operations are stored by correl_cont
                const bool varia = i + 1 == int(l.claves.size()) || (l.filtro && i == 0);
                // With three key columns the rows are (1,1,1) and (1,1,2): a delete that left out
                // the last key would take both. With a filter the first key varies as well, giving
                // (1,1,1) and (2,1,2).
                const int k = varia ? n : 1;
                const FrmKXI::ClaveFila& c = l.claves[i];
                // Row 2 thus ends in 2, "T2" or 2 January 2018 according to the type of the last
                // key, and the delete check of the first test relies on exactly these values.
                v[QString::fromLatin1(c.columna)] =
                    c.tipo == FrmKXI::TipoClave::Numero  ? QVariant(k)
                    : c.tipo == FrmKXI::TipoClave::Texto ? QVariant(QString("T%1").arg(k))
                                                         : QVariant(QDate(2018, 1, k));
            }
            fila(QString::fromLatin1(l.tabla), v);
        }
    }
    // Builds the entries a new row's dialog should receive: as many empty strings as the launcher
    // declares, with the fixed ones written over them. The positions in fijas must lie below
    // entradas, since the list is not grown.
    QVariantList nuevas(const FrmKXI::Lanzador& l) {
        QVariantList e;
        for (int i = 0; i < l.entradas; ++i) e << QString();
        for (const auto& [i, v] : l.fijas) e[i] = QString::fromUtf8(v);
        return e;
    }
};

// Runs one scenario over the launcher table: empty section, new, modify, delete, import. The
// phases depend on that order, because each finds its opening at the next index of aperturas and
// works on the rows the previous one left.
TEST_F(Lanzadores, CadaSeccionAbreModificaEliminaEImporta) {
    for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
        // numbered by a text and deleted with their participants; by the
        // section's own RUC: their tests below
        if (l.tablaDetalle || l.rucSeccion) continue;
        const QString arreglo = QString::fromLatin1(l.arreglo);
        const QString clave = QString::fromLatin1(l.clave);
        const QString tabla = QString::fromLatin1(l.tabla);
        SCOPED_TRACE(arreglo.toStdString());
        // A round ends with one row still stored, and sections may share a table, so each round
        // starts by emptying its own.
        db().ejecuta("DELETE FROM " + tabla);
        aperturas.clear();
        esc.limpia();
        enlaza(l);

        // An empty section: modify opens nothing, delete asks for a row.
        form.Lanzador_Click(arreglo, l.modifica);
        EXPECT_TRUE(aperturas.empty());
        // Only these two kinds of paro are expected to explain themselves with this text; for the
        // others the test asks no more than that nothing opens.
        if (l.paro == FrmKXI::Paro::Protegido || l.paro == FrmKXI::Paro::Contado) {
            EXPECT_EQ(esc.textos(), QStringList{"No existen datos para modificar."});
        }
        esc.limpia();
        form.Lanzador_Click(arreglo, l.elimina);
        // The launcher's text for an empty section wins, then its text for a missing selection,
        // and the common wording applies only when both are null.
        const QString sinFilas = l.sinFilas       ? QString::fromUtf8(l.sinFilas)
                                 : l.sinSeleccion ? QString::fromUtf8(l.sinSeleccion)
                                                  : "Tiene que seleccionar registro a eliminar.";
        EXPECT_EQ(esc.textos(), QStringList{sinFilas});

        // New: the fixed entries, action 1; the rows the dialog wrote show.
        siembra(l);
        // The two rows were stored after enlaza, so the grid still shows none at this point.
        // Finding two after the click is what proves the refresh.
        esc.limpia();
        form.Lanzador_Click(arreglo, l.nuevo);
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].dialogo, despachador::BuscaClave(clave)->dialogo);
        EXPECT_EQ(aperturas[0].accion, 1);
        // The correlative is read from the form after the click, so this only ties the dialog's
        // value to the form's; the number itself is checked next.
        EXPECT_EQ(aperturas[0].valores, Esperados(clave, 1, nuevas(l), kRuc, form.Correlativo()));
        if (l.codigoCorrelativo) {
            EXPECT_EQ(form.Correlativo(), "3") << "after rows 1 and 2";
        }
        EXPECT_EQ(grilla(l).Filas(), 2) << "refreshed after the dialog";

        // Modify: the current row's cells in the member's order, action 2.
        QVariantList e = nuevas(l);
        // Starts from the new-row entries and overwrites those with a column name; an empty name
        // keeps the fixed or blank entry. The cells are read before the click, while the row to be
        // modified is still the current one.
        for (int i = 0; i < int(l.columnas.size()); ++i)
            if (*l.columnas[i]) e[i] = grilla(l).Valor(QString::fromLatin1(l.columnas[i]));
        form.Lanzador_Click(arreglo, l.modifica);
        ASSERT_EQ(aperturas.size(), 2u);
        EXPECT_EQ(aperturas[1].accion, 2);
        // Sections that name a correlativoFila hand over the number in the row's own cell; the
        // rest pass whatever the form holds.
        const QString correlativo =
            l.correlativoFila ? grilla(l).Valor(l.correlativoFila).toString() : form.Correlativo();
        EXPECT_EQ(aperturas[1].valores, Esperados(clave, 2, e, kRuc, correlativo));

        // Delete answered No keeps both rows; Yes removes the current one only.
        esc.limpia();
        // The answer has to be set before the click, because the confirmation is asked and
        // answered inside it.
        esc.responde(mensajes::vbNo);
        form.Lanzador_Click(arreglo, l.elimina);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, QString::fromUtf8(l.confirmacion));
        EXPECT_EQ(esc.cajas()[0].estilo, l.estilo);
        EXPECT_EQ(filas(tabla), 2);
        esc.responde(mensajes::vbYes);
        form.Lanzador_Click(arreglo, l.elimina);
        EXPECT_EQ(filas(tabla), 1);
        EXPECT_EQ(grilla(l).Filas(), 1);
        // Deleting the current row, the first, must leave the second, so its last key is read
        // back: 2 or "T2". A date is compared with the same date passed through the database, to
        // get the text form the engine gives it.
        const QVariant ultima = db().escalar(
            "SELECT " + QString::fromLatin1(l.claves.back().columna) + " FROM " + tabla);
        EXPECT_EQ(ultima.toString(),
                  l.claves.back().tipo == FrmKXI::TipoClave::Numero ? "2"
                  : l.claves.back().tipo == FrmKXI::TipoClave::Texto
                      ? "T2"
                      : db().escalar("SELECT ?", {QDate(2018, 1, 2)}).toString());

        // Import: the mode in the second entry, action 1.
        if (l.importa >= 0) {
            form.Lanzador_Click(arreglo, l.importa);
            ASSERT_EQ(aperturas.size(), 3u);
            const QString ci = QString::fromLatin1(l.claveImporta);
            // An importer that takes a count gets it as its single entry, here 1, the row left by
            // the delete. The others get an empty entry followed by the mode.
            const QVariantList entradas =
                l.importaCuenta ? QVariantList{grilla(l).Filas()}
                                : QVariantList{QString(), QString::fromLatin1(l.modoImporta)};
            EXPECT_EQ(aperturas[2].valores, Esperados(ci, 1, entradas, kRuc));
        }
        // Any other element does nothing.
        const size_t antes = aperturas.size();
        form.Lanzador_Click(arreglo, 9);
        EXPECT_EQ(aperturas.size(), antes);
    }
}

// Follows the current row and the modified flag through the buttons and the grid's signals, using
// the disuse section's three rows.
TEST_F(Lanzadores, DesusoVuelveALaFilaModificadaYMarcaLosCambios) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdDistribucion");
    for (int n = 1; n <= 3; ++n)
        fila("TMPFKXUDESUSO", {{"tip_documento", 1},
                               {"num_documento", QString::number(n)},
                               {"num_inf_tecnico", "I"},
                               {"cod_activo", "A"}});
    enlaza(l);
    // Positions count from 0, so this is the third row. Starting away from the first matters: a
    // refresh that simply went back to the top would otherwise pass unnoticed.
    dc(l).setAbsolutePosition(2);
    form.Lanzador_Click("cmdDistribucion", 1);
    EXPECT_EQ(dc(l).AbsolutePosition(), 2) << "the modified row is current again";
    form.Lanzador_Click("cmdDistribucion", 0);
    EXPECT_EQ(dc(l).AbsolutePosition(), 0) << "a new row leaves the first current";

    // A row only selected stores nothing and leaves the declaration
    // unmarked; a double click modifies, except on a sent declaration.
    form.Modificado = false;
    // Emitting the grid's signals directly runs the form's handlers without simulating mouse or
    // keyboard.
    emit grilla(l).RowColChange(0, 0);
    EXPECT_FALSE(form.Modificado);
    aperturas.clear();
    emit grilla(l).DblClick();
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].accion, 2);
    // With this flag on, the second double click must add nothing, so the count stays at the one
    // opening already recorded.
    form.Contexto.DesdeHistorico = true;
    emit grilla(l).DblClick();
    EXPECT_EQ(aperturas.size(), 1u);
}

// Both pages live in one table, split by ind_beneficio, and open the same dialog. Their numbers
// must therefore be unique across the table and not just within a page.
TEST_F(Lanzadores, LosProyectosDeAmbasPaginasCompartenSuNumeracion) {
    const FrmKXI::Lanzador& d = *FrmKXI::BuscaLanzador("cmdDirecto");
    const FrmKXI::Lanzador& i = *FrmKXI::BuscaLanzador("cmdIndirecto");
    fila("TMPFKZEGASINV", {{"correl_proyecto", 1}, {"ind_beneficio", 1}});
    fila("TMPFKZEGASINV", {{"correl_proyecto", 3}, {"ind_beneficio", 2}});
    fila("TMPFKZEGASINV", {{"correl_proyecto", 2}, {"ind_beneficio", 2}});
    comunes::RefrescaData(dc(d), "SELECT * FROM TMPFKZEGASINV WHERE ind_beneficio = 1", grilla(d));
    comunes::RefrescaData(dc(i), "SELECT * FROM TMPFKZEGASINV WHERE ind_beneficio = 2", grilla(i));
    // The direct page holds only project 1, and numbering by page would give 2. The largest number
    // in the table is 3, on the other page, so 4 is expected.
    form.Lanzador_Click("cmdDirecto", 0);
    EXPECT_EQ(form.Correlativo(), "4");
    form.Lanzador_Click("cmdIndirecto", 0);
    EXPECT_EQ(form.Correlativo(), "4") << "the dialog wrote nothing: the same number again";
    ASSERT_EQ(aperturas.size(), 2u);
    // The leading 2 is the ind_beneficio value of this page's rows; it tells the shared dialog
    // which page it was opened from.
    EXPECT_EQ(aperturas[1].valores, Esperados("frmDetalleDirecto", 1, {"2", "", ""}, kRuc, "4"));

    // Modify names the project by its own number; the form field stays.
    dc(i).setAbsolutePosition(1);
    // The rows come in stored order, 3 and then 2, so position 1 is project 2. The check stops the
    // test if that order changes, since the expectations below would then describe another
    // project.
    ASSERT_EQ(grilla(i).Valor("correl_proyecto").toString(), "2");
    // Built before the click because it reads the current row's cells, and the click may refresh
    // the grid.
    const QVariantList esperados = Esperados(
        "frmDetalleDirecto", 2,
        {"2", grilla(i).Valor("ind_vinculo"), grilla(i).Valor("tip_proyecto")}, kRuc, "2");
    form.Lanzador_Click("cmdIndirecto", 1);
    ASSERT_EQ(aperturas.size(), 3u);
    EXPECT_EQ(aperturas[2].accion, 2);
    EXPECT_EQ(aperturas[2].valores, esperados);
    EXPECT_EQ(form.Correlativo(), "4");

    // Chosen again so that the delete does not depend on which row the modify click left current.
    dc(i).setAbsolutePosition(1);

    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdIndirecto", 2);
    // Project 2 is gone while 3, on the same page, and 1, on the other, remain: the delete goes by
    // number and not by page.
    EXPECT_EQ(valores("correl_proyecto", "TMPFKZEGASINV"), "1,3");
}

TEST_F(Lanzadores, UnDialogoNoConstruidoSeAvisaYLaSeccionSeRelee) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdMermas");
    ventanas::Registra("frmDetalleMermas", {});
    enlaza(l);
    // Stored after enlaza on purpose: the grid holds no rows before the click, so the one row
    // found at the end shows that the section was read again although no dialog opened.
    fila("TMPFKXEMERMAS", {{"ind_inf_tecnico", 1},
                           {"tip_documento", 1},
                           {"num_documento", "X"},
                           {"num_inf_tecnico", "Y"}});
    form.Lanzador_Click("cmdMermas", 0);
    ASSERT_EQ(esc.textos().size(), 1);
    EXPECT_TRUE(esc.textos()[0].contains("aún no está disponible"))
        << esc.textos()[0].toStdString();
    EXPECT_EQ(grilla(l).Filas(), 1);
}

// A delete refused by the database must be reported and leave both the stored row and the grid as
// they were, with the form still usable.
TEST_F(Lanzadores, UnBorradoFallidoSeInformaYNoCierraLaForma) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdDistribucion");
    fila("TMPFKXUDESUSO", {{"tip_documento", 1}, {"num_documento", "1"}});
    enlaza(l);
    // RAISE(ABORT) in a BEFORE DELETE trigger makes SQLite reject the statement, which gives a
    // dependable failure with no need for a locked file.
    db().ejecuta(
        "CREATE TRIGGER falla BEFORE DELETE ON TMPFKXUDESUSO BEGIN "
        "SELECT RAISE(ABORT, 'bloqueado'); END");
    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdDistribucion", 2);
    EXPECT_EQ(filas("TMPFKXUDESUSO"), 1);
    // The confirmation comes first and the error after it, hence at least two boxes and the title
    // checked on the last.
    ASSERT_GE(esc.cajas().size(), 2u);
    EXPECT_EQ(esc.cajas().back().titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(grilla(l).Filas(), 1);
}

// A new declaration's taxpayer as the list shows it.
void EligeContribuyente(FrmKXI& form, const QString& item) {
    auto* l = form.Control<controles::ListaDesplegable>("CmbRuc");
    l->AddItem(item);
    // Placed after AddItem and before the index is set, so the choice does not set off the
    // handlers attached to the list. The block ends when the function returns.
    const QSignalBlocker sinClick(l);
    l->setListIndex(l->ListCount() - 1);
}

// The limit on partners depends on both their number and the sum of their shares, and it applies
// to the new button but not to the importer.
TEST_F(Lanzadores, LosSociosSeLimitanACienPeroLaImportacionNo) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdSocios");
    enlaza(l);
    form.Lanzador_Click("cmdSocios", 1);
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].texto, " No existen registros para modificar");
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
    EXPECT_TRUE(aperturas.empty());

    struct Caso {
        int filas;
        const char* total;  // the first partner's share; the others have 0
        bool abre;
    };
    // 99 partners with 100 percent may still grow, and so may 100 partners who reach only 95.
    // Refusal needs both conditions: 100 or more partners and a total of at least 100, as in 100
    // with 100 and 120 with 100.5.
    for (const Caso& c : {Caso{99, "100", true}, Caso{100, "95", true}, Caso{100, "100", false},
                          Caso{120, "100.5", false}}) {
        SCOPED_TRACE(c.filas);
        db().ejecuta("DELETE FROM TMPFKXESOCIOS");
        // The first partner carries the whole total and the rest 0, so the shares add up to
        // exactly c.total whatever the number of rows.
        for (int n = 0; n < c.filas; ++n)
            fila("TMPFKXESOCIOS", {{"tipo_socio", "01"},
                                   {"tipo_doc_socio", 6},
                                   {"nro_doc_socio", QString::number(n)},
                                   {"porcentaje", n == 0 ? c.total : "0"}});
        enlaza(l);
        aperturas.clear();
        esc.limpia();
        form.Lanzador_Click("cmdSocios", 0);
        EXPECT_EQ(aperturas.size(), c.abre ? 1u : 0u);
        if (!c.abre) {
            // The refusal quotes the stored count, so the last case must say 120 and not the
            // limit.
            ASSERT_EQ(esc.cajas().size(), 1u);
            EXPECT_EQ(esc.cajas()[0].texto,
                      " Solo deben registrarse los 100 principales socios. Estan registrados " +
                          QString::number(c.filas));
            EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        }
        // the importer opens whatever the count and is told it
        form.Lanzador_Click("cmdSocios", 3);
        // This is the first or the second opening of the round, depending on whether the new
        // button was refused, so the last entry is checked instead of a fixed index.
        ASSERT_FALSE(aperturas.empty());
        EXPECT_EQ(aperturas.back().valores, Esperados("frmImportarSocios", 1, {c.filas}, kRuc));
    }
}

// Checks when the vehicle section narrows to the declaration's own rows, and which row is current
// after each button.
TEST_F(Lanzadores, LosVehiculosSeAcotanALaDeclaracionYVuelvenALaFilaModificada) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdVehiculos");
    for (const char* placa : {"A1", "B2", "C3"})
        fila("TMPFKZEvehic", {{"cod_categ", "A2"}, {"des_placa", placa}});
    // Belongs to another declarant. The unfiltered enlaza shows it, and it must drop out of the
    // grid once the narrowed source is read, without being deleted.
    fila("TMPFKZEvehic", {{"doc_id_d", "20999999999"}, {"cod_categ", "A2"}, {"des_placa", "Z9"}});
    enlaza(l);
    ASSERT_EQ(grilla(l).Filas(), 4);

    // A declaration opened from a list keeps the load's source.
    form.Contexto.ModoApertura = 1;
    const QString cargada = dc(l).RecordSource();
    // Element 9 is none of the section's buttons, yet the click still passes through the step that
    // sets the source. That isolates the narrowing from any dialog or delete.
    form.Lanzador_Click("cmdVehiculos", 9);
    EXPECT_EQ(dc(l).RecordSource(), cargada);

    // A new one narrows on any click, read from the next refresh on.
    form.Contexto.ModoApertura = 0;
    form.Lanzador_Click("cmdVehiculos", 9);
    EXPECT_NE(dc(l).RecordSource(), cargada);
    // The values travel as bound parameters beside the SQL, so their order must match the
    // placeholders of the source.
    EXPECT_EQ(dc(l).Parametros(), (datos::Parametros{6, kRuc, "2018", "0KZO"}));
    EXPECT_EQ(grilla(l).Filas(), 4) << "not read again yet";

    // Position 1 is B2 both in the four rows shown now and in the three left after narrowing, so
    // the position checked after the refresh still means the same vehicle.
    dc(l).setAbsolutePosition(1);
    form.Lanzador_Click("cmdVehiculos", 1);
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].valores, Esperados("frmDetVehiculos", 2, {"A2", "B2"}, kRuc));
    // The modify click is the first to refresh since the source was narrowed, which is why the
    // count falls from 4 to 3 only here.
    EXPECT_EQ(grilla(l).Filas(), 3);
    EXPECT_EQ(dc(l).AbsolutePosition(), 1) << "the modified vehicle is current again";

    form.Lanzador_Click("cmdVehiculos", 0);
    EXPECT_EQ(dc(l).AbsolutePosition(), 0);
    dc(l).setAbsolutePosition(2);
    esc.responde(mensajes::vbNo);
    form.Lanzador_Click("cmdVehiculos", 2);
    EXPECT_EQ(esc.cajas().back().texto, "¿ Esta seguro de eliminar el registro ? ");
    EXPECT_EQ(esc.cajas().back().estilo, 36);
    EXPECT_EQ(dc(l).AbsolutePosition(), 0) << "a No leaves the first vehicle current";
    dc(l).setAbsolutePosition(2);
    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdVehiculos", 2);
    // C3, at position 2, was the one deleted. Z9 is hidden from the grid but still stored, so the
    // delete did not reach the other declarant's row.
    EXPECT_EQ(valores("des_placa", "TMPFKZEvehic"), "A1,B2,Z9");
    EXPECT_EQ(dc(l).AbsolutePosition(), 0);
}

// Deleting a substituted vehicle rewrites box 712 from the vehicles left.
TEST_F(Lanzadores, BorrarUnVehiculoReescribeLaCasilla712) {
    // Starts with box 712 at 750, the sum of the two amounts 500 and 250, so that each delete has
    // a stale figure to correct.
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdVehiculos");
    fila("TMPFKZEvehic", {{"cod_categ", "A2"},
                          {"des_placa", "A1"},
                          {"ind_sustitucion", "1"},
                          {"mto_gasto_sus", "500"}});
    fila("TMPFKZEvehic", {{"cod_categ", "A2"},
                          {"des_placa", "B2"},
                          {"ind_sustitucion", "1"},
                          {"mto_gasto_sus", "250"}});
    fila("TMPFKZEDET", {{"semana", 0}, {"casilla", "712"}, {"i_valor", "750"}});
    enlaza(l);
    dc(l).setAbsolutePosition(0);
    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdVehiculos", 2);
    EXPECT_EQ(valores("des_placa", "TMPFKZEvehic"), "B2");
    // Without A1's 500 only B2's 250 is left, so the box is worked out from the remaining rows.
    EXPECT_EQ(valores("i_valor", "TMPFKZEDET"), "250");
    dc(l).setAbsolutePosition(0);
    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdVehiculos", 2);
    // With no vehicle left the box stays stored with 0; its row is not removed.
    EXPECT_EQ(valores("i_valor", "TMPFKZEDET"), "0");
}

// The grids whose row change, storing nothing, leaves the declaration
// unmarked, and whose double click modifies, except on a sent declaration.
TEST_F(Lanzadores, LasGrillasMarcanLosCambiosYSuDobleClicModifica) {
    // One row per section is enough, but it is needed: on an empty grid a double click would have
    // nothing to modify.
    fila("TMPFKZEvehic", {{"cod_categ", "A2"}, {"des_placa", "A1"}});
    fila("TMPFKZACOLCAB", {{"cod_contrato", "1"}, {"des_contrato", "C"}});
    fila("TMPFKZANODOMIC", {{"tipo_doc", "01"}, {"nro_doc", "X"}, {"tip_renta", "01"}});
    for (const char* arreglo : {"cmdVehiculos", "cmdColabEmp", "cmdNoDomic"}) {
        SCOPED_TRACE(arreglo);
        const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador(arreglo);
        enlaza(l);
        // The previous round ends with DesdeHistorico on, which would suppress the first double
        // click of this one.
        form.Contexto.DesdeHistorico = false;
        form.Modificado = false;
        emit grilla(l).RowColChange(0, 0);
        EXPECT_FALSE(form.Modificado);
        aperturas.clear();
        emit grilla(l).DblClick();
        ASSERT_EQ(aperturas.size(), 1u);
        // The action number comes from the launcher because it is not the same everywhere:
        // cmdNoDomic modifies with 1, while the other two use 2.
        EXPECT_EQ(aperturas[0].accion, l.accionModifica);
        form.Contexto.DesdeHistorico = true;
        emit grilla(l).DblClick();
        EXPECT_EQ(aperturas.size(), 1u);
    }
}

// Covers the numbering of leased assets and the texts the grid shows in place of stored codes.
TEST_F(Lanzadores, LosAlquileresSeNumeranYMuestranSusUbicaciones) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdAlquileres");
    // In SQL a concatenation with NULL is NULL, so each part goes through ifnull to keep the
    // joined column from vanishing when one is missing. The source is written out here because
    // enlaza would not supply sTip.
    const QString fuente =
        "SELECT *,(ifnull(tip_bien,'') || ifnull(des_bien,'')) as sTip FROM TMPFKZAALQUILER";
    comunes::RefrescaData(dc(l), fuente, grilla(l));
    form.Lanzador_Click("cmdAlquileres", 0);
    EXPECT_EQ(form.Correlativo(), "1") << "the first asset";

    // The gap between 2 and 5 is deliberate: counting the rows would give 4 and filling the gap 3,
    // while the largest number plus one gives 6.
    for (const auto& [n, codigo] : {std::pair{1, "990101"}, {2, "990101"}, {5, "990102"}})
        fila("TMPFKZAALQUILER", {{"correl_pred", n},
                                 {"tipo_doc", 6},
                                 {"nro_doc", "2010000000" + QString::number(n)},
                                 {"tip_bien", 2},
                                 {"des_bien", ""},
                                 {"cod_ubigeo", codigo}});
    // A location's name is assembled from three levels of its code. For 990101, the first two
    // digits find NORTE under 030, the first four find ALTA under 031 and all six find UNO under
    // 001, which gives "NORTE-ALTA-UNO".
    for (const auto& [numero, argumento, funcion] : {std::tuple{"030", "99", "NORTE"},
                                                     {"031", "9901", "ALTA"},
                                                     {"001", "990101", "UNO"},
                                                     {"001", "990102", "DOS"}})
        fila("PARAM", {{"Numero", numero}, {"Argumento", argumento}, {"Funcion", funcion}});
    form.Lanzador_Click("cmdAlquileres", 0);
    EXPECT_EQ(form.Correlativo(), "6") << "after the largest, 5";

    // Modify the third: its own number, kept in Correlativo too; it stays current.
    dc(l).setAbsolutePosition(2);
    aperturas.clear();
    form.Lanzador_Click("cmdAlquileres", 1);
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].valores,
              Esperados("frmDetalleAlquileres", 2, {6, "20100000005"}, kRuc, "5"));
    // Here modify overwrites the form's correlative, 6 until now, with the asset's own number. The
    // projects and the contracts leave it untouched.
    EXPECT_EQ(form.Correlativo(), "5");
    EXPECT_EQ(dc(l).AbsolutePosition(), 2);

    // The names of every location, as often as the section acts; the kinds
    // by their value items.
    form.Lanzador_Click("cmdAlquileres", 3);
    const controles::ColumnaGrilla* ubigeo = grilla(l).Columna(QStringLiteral("cod_ubigeo"));
    EXPECT_EQ(ubigeo->CuentaValores(), 3);
    EXPECT_EQ(grilla(l).Texto("cod_ubigeo"), "NORTE-ALTA-UNO");
    // Reads the third row's cell without moving to it, since its code, 990102, differs from the
    // current row's and must get its own name.
    EXPECT_EQ(grilla(l).TextoCelda(2, grilla(l).Columna(QStringLiteral("cod_ubigeo"))->Index()),
              "NORTE-ALTA-DOS");
    EXPECT_EQ(grilla(l).Texto("tip_bien"), "BIEN INMUEBLE (PREDIOS)");
    // The stored expression gives "2" for these assets, as des_bien is empty, but the grid shows a
    // single space in its place.
    EXPECT_EQ(grilla(l).Texto("sTip"), " ");

    // The lessor's second asset goes alone.
    dc(l).setAbsolutePosition(1);
    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdAlquileres", 2);
    EXPECT_EQ(valores("correl_pred", "TMPFKZAALQUILER"), "1,5");
}

// Contract numbers are stored as text, yet must be numbered and sorted as numbers, and a contract
// shares its fate with its participants.
TEST_F(Lanzadores, LosContratosVanEnOrdenYSeBorranConSusParticipantes) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdColabEmp");
    enlaza(l);
    form.Lanzador_Click("cmdColabEmp", 1);
    form.Lanzador_Click("cmdColabEmp", 2);
    EXPECT_EQ(esc.textos(), (QStringList{"No existen datos para modificar.",
                                         "Tiene que seleccionar registro a eliminar."}));
    form.Lanzador_Click("cmdColabEmp", 0);
    EXPECT_EQ(form.Correlativo(), "1") << "the first contract";

    // As text the largest of these is "2", and the next would be 3; as numbers it is 10, so 11 is
    // expected. Storing them out of order also gives the sort something to do.
    for (const char* n : {"10", "2", "1"}) {
        fila("TMPFKZACOLCAB", {{"cod_contrato", n}, {"des_contrato", QString("C") + n}});
        // Contract 2 gets three participants and the others one each, so a delete that took only
        // one of them would show.
        for (int p = 1; p <= (QLatin1String(n) == QLatin1String("2") ? 3 : 1); ++p)
            fila("TMPFKZACOLDET", {{"cod_contrato", n},
                                   {"tipo_doc", 6},
                                   {"nro_doc", QString::number(p)},
                                   {"tipo", "01"}});
    }
    enlaza(l);  // in stored order
    aperturas.clear();
    form.Lanzador_Click("cmdColabEmp", 0);
    EXPECT_EQ(form.Correlativo(), "11");
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].valores,
              Esperados("frmcabEmpresarial", 1, {"", "", "", ""}, kRuc, "11"));
    QStringList orden;
    for (int f = 0; f < grilla(l).Filas(); ++f) orden << grilla(l).TextoCelda(f, 0);
    // A text sort would give 1, 10, 2. The order appears only after the click, because enlaza
    // reads the table without sorting.
    EXPECT_EQ(orden, (QStringList{"1", "2", "10"}));

    // Modify hands the contract's own number and description.
    dc(l).setAbsolutePosition(1);
    // After the sort, position 1 is contract 2. Its number goes to the dialog while the form keeps
    // the 11 given to the last new contract.
    form.Lanzador_Click("cmdColabEmp", 1);
    ASSERT_EQ(aperturas.size(), 2u);
    EXPECT_EQ(aperturas[1].valores, Esperados("frmcabEmpresarial", 2, {"C2"}, kRuc, "2"));
    EXPECT_EQ(form.Correlativo(), "11");

    // Queries the table anew at each call, so the same lambda serves before and after the failing
    // delete.
    const auto participantes = [&] {
        return valores("cod_contrato || '-' || nro_doc", "TMPFKZACOLDET");
    };
    dc(l).setAbsolutePosition(1);
    esc.limpia();
    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdColabEmp", 2);
    EXPECT_EQ(esc.cajas()[0].estilo, 68);
    EXPECT_EQ(filas("TMPFKZACOLCAB"), 2);
    // All three participants of contract 2 are gone, and those of 1 and 10 stay although they have
    // the same document data.
    EXPECT_EQ(participantes(), "1-1,10-1");
    EXPECT_EQ(dc(l).AbsolutePosition(), 0);

    // A failing participant delete keeps the contract too.
    db().ejecuta(
        "CREATE TRIGGER falla BEFORE DELETE ON TMPFKZACOLDET BEGIN "
        "SELECT RAISE(ABORT, 'bloqueado'); END");
    esc.limpia();
    esc.responde(mensajes::vbYes);
    // The current row is contract 1. Its participants cannot be deleted because of the trigger, so
    // the contract row must survive as well, or they would be left without their header.
    form.Lanzador_Click("cmdColabEmp", 2);
    EXPECT_EQ(filas("TMPFKZACOLCAB"), 2);
    EXPECT_EQ(participantes(), "1-1,10-1");
    ASSERT_EQ(esc.cajas().size(), 2u);
    EXPECT_EQ(esc.cajas()[1].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(grilla(l).Filas(), 2);
}

// This section goes by the chosen taxpayer's RUC, passes the row's key through globals of estado
// and keeps a total box up to date.
TEST_F(Lanzadores, LosNoDomiciliadosPasanSuClaveYMuestranSuTotal) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdNoDomic");
    auto* total = form.Control<controles::CajaTexto>("txtTotalNoSujeto");
    // The list item is the RUC followed by spaces and a name. It must be chosen before the clicks,
    // as a new declaration takes its RUC from there.
    EligeContribuyente(form, kRuc + "       EMPRESA");
    enlaza(l);
    // Empty: modify and delete pass over silently; the total stays empty.
    form.Lanzador_Click("cmdNoDomic", 1);
    form.Lanzador_Click("cmdNoDomic", 2);
    EXPECT_TRUE(esc.cajas().empty());
    EXPECT_TRUE(aperturas.empty());
    form.Lanzador_Click("cmdNoDomic", 0);
    EXPECT_EQ(total->Text(), "");
    ASSERT_EQ(aperturas.size(), 1u);
    // The action numbers differ from the other sections: 0 opens a new row here and 1 modifies.
    EXPECT_EQ(aperturas[0].accion, 0);
    EXPECT_EQ(estado::RucNoDomic, kRuc);

    // One payee, two kinds of income; another declarant's row; a row of
    // another week.
    const auto pago = [&](const char* renta, const char* monto, const QVariantMap& otros = {}) {
        QVariantMap v{{"tipo_doc", "01"},
                      {"nro_doc", "X1"},
                      {"tip_renta", renta},
                      {"cod_pais", "US"},
                      {"mto_no_retencion", monto}};
        // Merging otros last adds the columns that a case sets for itself, such as another
        // declarant or another week.
        v.insert(otros);
        fila("TMPFKZANODOMIC", v);
    };
    pago("01", "1500.6");
    pago("02", "2500");
    pago("02", "900", {{"doc_id_d", "20999999999"}});
    pago("03", "7", {{"semana", 1}});
    form.Modificado = false;
    form.Lanzador_Click("cmdNoDomic", 0);
    // 1500.6 and 2500 make 4000.6, shown as 4,001. The other declarant's 900 and the 7 of week 1
    // must stay out: they would bring it to 4,901 and 4,008.
    EXPECT_EQ(total->Text(), "4,001") << "summed with the fraction, rounded when shown";
    EXPECT_FALSE(form.Modificado);

    // Modify: the stored key reaches the dialog through the globals.
    dc(l).setAbsolutePosition(1);
    form.Lanzador_Click("cmdNoDomic", 1);
    // Third opening: the new button has already opened one dialog on the empty section and another
    // after the rows were stored.
    ASSERT_EQ(aperturas.size(), 3u);
    EXPECT_EQ(aperturas[2].accion, 1);
    EXPECT_EQ((QStringList{estado::TipoDocNoDomic, estado::NroDocNoDomic, estado::TipRentaNoDomic,
                           estado::CodPaisNoDomic}),
              (QStringList{"01", "X1", "02", "US"}));

    // Delete the second kind of income: the first stays, and the other
    // declarant's row too.
    dc(l).setAbsolutePosition(1);
    form.Modificado = false;
    esc.responde(mensajes::vbYes);
    // The other declarant's row has the same payee and the same kind of income as the one deleted,
    // so only the RUC in the delete's condition keeps it.
    form.Lanzador_Click("cmdNoDomic", 2);
    EXPECT_EQ(valores("doc_id_d || '-' || tip_renta", "TMPFKZANODOMIC"),
              "20100000001-01,20100000001-03,20999999999-02");
    // Only the 1500.6 of the first kind still counts, and it rounds to 1,501.
    EXPECT_EQ(total->Text(), "1,501");
    EXPECT_TRUE(form.Modificado) << "a row deleted";
    // the total a row change recomputes is stored by no save
    form.Modificado = false;
    emit grilla(l).RowColChange(0, 0);
    EXPECT_FALSE(form.Modificado);

    // A declaration opened from a list takes the RUC box.
    form.Contexto.ModoApertura = 1;
    // The combo still holds the first taxpayer, so a total of 900 can only come from the RUC typed
    // in this box.
    form.Control<controles::CajaTexto>("txtNumRUC")->setText("20999999999");
    form.Lanzador_Click("cmdNoDomic", 9);
    EXPECT_EQ(total->Text(), "900");
}

// The report button writes an empty file named after the taxpayer, and only when the section has
// income rows.
TEST_F(Lanzadores, ElReporteDeRentasExtranjerasCreaSuArchivoVacio) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdInternacional");
    estado::RutaTemporal = suite.temporal();
    const QString nombre = "QVRRI0KZO_" + kRuc + ".txt";
    // The folder is joined to the name with no separator, so the temporary path has to end in one
    // already.
    const QString ruta = suite.temporal() + nombre;
    EligeContribuyente(form, kRuc + "       EMPRESA");
    enlaza(l);
    form.Lanzador_Click("cmdInternacional", 3);
    EXPECT_TRUE(esc.cajas().empty()) << "no income: nothing said";
    EXPECT_FALSE(QFile::exists(ruta));

    // Two rows let the loop stand on the second, so that returning to the current income can be
    // told from going back to the first.
    for (int n = 1; n <= 2; ++n) fila("TMPFKZIIDERTA", {{"correl_rta", n}, {"cod_renta", "01"}});
    enlaza(l);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        dc(l).setAbsolutePosition(1);
        esc.limpia();
        form.Lanzador_Click("cmdInternacional", 3);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, "La declaración se encuentra en el directorio " +
                                            suite.temporal() + " con el nombre: " + nombre);
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbInformation);
        EXPECT_EQ(QFileInfo(ruta).size(), 0);
        EXPECT_EQ(dc(l).AbsolutePosition(), 1) << "the current income again";
        // Leaves content behind for the next round, where the file exists beforehand and must come
        // out with size 0 again.
        pruebas::EscribeArchivo(ruta, "restos");
    }

    // Without a whole taxpayer number, or where no file can be made: no file
    // and no success message.
    struct Caso {
        // One case per refusal: ruc is the number put in the list, carpeta the output folder and
        // aviso the exact message expected.
        QString ruc;
        QString carpeta;
        QString aviso;
    };
    const QString falta = suite.carpeta() + "NOHAY/";
    // The first number has ten digits, one short of a full RUC. The second is complete, but its
    // folder was never created, so opening the file fails.
    for (const Caso& c :
         {Caso{"2010000000", suite.temporal(), "Debe seleccionar un Contribuyente."},
          Caso{kRuc, falta, "No se pudo crear el archivo " + falta + nombre}}) {
        SCOPED_TRACE(c.aviso.toStdString());
        form.Control<controles::ListaDesplegable>("CmbRuc")->Clear();
        // Eight spaces after ten digits put the name in the same column as seven after eleven, so
        // the item differs only in its number.
        EligeContribuyente(form, c.ruc + "        EMPRESA");
        estado::RutaTemporal = c.carpeta;
        // The loop above left a file at this path, which would defeat the check that none exists
        // after the refusal.
        QFile::remove(ruta);
        esc.limpia();
        form.Lanzador_Click("cmdInternacional", 3);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.aviso);
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        EXPECT_FALSE(QFile::exists(ruta));
    }
}

}  // namespace
