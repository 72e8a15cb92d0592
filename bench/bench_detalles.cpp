// The detail lists opened on a large working table. Each family has a suite
// of its own, its state pointed at it on every run: the order the families
// run in (interleaved or declared) changes nothing.
//
// ListaDetalle/N: the donations list of box 227 opened on the N rows of the
// declaration in TMPFKZIDONAC (its load: the grid's value lists from PARAM,
// the data control's count and first block, the sum of the amounts) and
// painted offscreen, its total checked.
//
// ListaCreditos/N: the credits list of box 136 created, loaded (the norm
// types' value list, its rows and their total), shown offscreen and closed
// with Salir, on N credit rows of TMPFKZECREDITOS under casilla 136, its
// total checked.
//
// ListaCasillaEF/N: the counterparts list of box 301 opened on N rows of
// TMPFKXECASEF (the document types' value list, the rows, the sum of the
// balances) and painted offscreen, its total checked.
//
// Each beside two floors. JobPiso/N: plain sqlite3 reading the same rows,
// every column of each, and the sum of the amounts, in one transaction.
// JobPisoQt/N: what a plain Qt program shows of them: the count, the first
// block of rows the grid reads and the total, with plain sqlite3, into a
// QTableView on a plain model beside a label, in the window's captioned
// frame (a QGroupBox, where the list has one) above its buttons (plain
// QPushButtons) at the window's size, shown offscreen and painted.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/detalles/estados/frmasiscasillasef.h"
#include "formulario/detalles/listas/frmlstdetallecredreinvers.h"
#include "formulario/detalles/registros/frmlistdetdonaciones.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"

namespace {

const QString kRuc = "20100070970";
const char* const kDueno =
    " WHERE tip_doc_d = 6 AND doc_id_d = ?1 AND periodo = '2018' AND formulario = '0KZO'";

// A family's suite, with its table filled for the last size asked.
struct Familia {
    generador::Suite g;
    int filas = -1;

    datos::Base& base() { return g.base(); }
    // The suite with the state pointed at it and its table holding n rows.
    Familia& para(int n, void (*llena)(datos::Base&, int)) {
        g.activa();
        pareja::Grabadora().limpia();
        if (filas != n) {
            llena(base(), n);
            filas = n;
        }
        return *this;
    }
};

// The sum of 0 .. n - 1, as the lists show totals.
QString Total(int n) { return texto::Format(double(n) * (n - 1) / 2, "##,###,###,###,##0"); }

sqlite3* AbreLectura(Familia& f) {
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open_v2(QFile::encodeName(f.base().ruta()).constData(), &db,
                                        SQLITE_OPEN_READONLY, nullptr));
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// What one list reads: its rows' statement and its amount column.
struct Lectura {
    std::string filas;  // the list's columns, ?1 the declarant
    std::string suma;   // the amount column
};

// Every row, every column touched, and the sum of the amounts, in one
// transaction; checked against n rows and their sum.
void PisoSqlite(benchmark::State& state, Familia& f, const Lectura& l) {
    const int n = static_cast<int>(state.range(0));
    sqlite3* db = AbreLectura(f);
    sqlite3_stmt* lee = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, l.filas.c_str(), -1, &lee, nullptr));
    const QByteArray ruc = kRuc.toUtf8();
    const int columnas = sqlite3_column_count(lee);
    int suma = 0;
    while (suma < columnas && QByteArray(sqlite3_column_name(lee, suma)) != l.suma.c_str()) ++suma;
    const double esperada = double(n) * (n - 1) / 2;
    for (auto _ : state) {
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        piso::EnlazaEstatico(lee, 1, ruc);
        int leidas = 0;
        double total = 0;
        while (sqlite3_step(lee) == SQLITE_ROW) {
            for (int c = 0; c < columnas; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(lee, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(lee, c));
            }
            total += sqlite3_column_double(lee, suma);
            ++leidas;
        }
        sqlite3_reset(lee);
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        benchmark::DoNotOptimize(total);
        if (leidas != n || total != esperada) {
            state.SkipWithError("rows or sum not read");
            break;
        }
    }
    sqlite3_finalize(lee);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// A plain model: `cuenta` rows, the first ones' texts held.
class Modelo : public QAbstractTableModel {
public:
    Modelo(int cuenta, int columnas, std::vector<QStringList> primeras)
        : cuenta_(cuenta), columnas_(columnas), primeras_(std::move(primeras)) {}
    int rowCount(const QModelIndex& = {}) const override { return cuenta_; }
    int columnCount(const QModelIndex& = {}) const override { return columnas_; }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol != Qt::DisplayRole || size_t(i.row()) >= primeras_.size()) return {};
        return primeras_[size_t(i.row())].value(i.column());
    }

private:
    int cuenta_, columnas_;
    std::vector<QStringList> primeras_;
};

// What the list's window shows around its rows: the frame with its caption
// (none when empty), the total's caption, the buttons and the window's size.
struct Aspecto {
    QString marco;
    QString rotulo;
    QStringList botones;
    QSize tamano;
};

const QStringList kBotones{"&Nuevo", "&Modificar", "&Eliminar", "&Salir"};

// The count, the grid's first block and the total into a table view and a
// label, in the frame and beside the buttons the window shows, shown
// offscreen and painted.
void PisoQt(benchmark::State& state, Familia& f, const Lectura& l, const Aspecto& a) {
    const int n = static_cast<int>(state.range(0));
    sqlite3* db = AbreLectura(f);
    const std::string cuerpo = l.filas.substr(l.filas.find(" FROM "));
    const std::string bloque =
        l.filas + " LIMIT " + std::to_string(controles::ControlDatos::kFilasBloque);
    const std::string cuenta = "SELECT count(*)" + cuerpo;
    const std::string suma = "SELECT sum(" + l.suma + ")" + cuerpo;
    sqlite3_stmt* lee = nullptr;
    sqlite3_stmt* cuantas = nullptr;
    sqlite3_stmt* total = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, bloque.c_str(), -1, &lee, nullptr));
    piso::Comprueba(db, sqlite3_prepare_v2(db, cuenta.c_str(), -1, &cuantas, nullptr));
    piso::Comprueba(db, sqlite3_prepare_v2(db, suma.c_str(), -1, &total, nullptr));
    const QByteArray ruc = kRuc.toUtf8();
    const int columnas = sqlite3_column_count(lee);
    const QString esperado = Total(n);
    for (auto _ : state) {
        for (sqlite3_stmt* st : {lee, cuantas, total}) piso::EnlazaEstatico(st, 1, ruc);
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        const int filas = sqlite3_step(cuantas) == SQLITE_ROW ? sqlite3_column_int(cuantas, 0) : 0;
        sqlite3_reset(cuantas);
        std::vector<QStringList> primeras;
        while (sqlite3_step(lee) == SQLITE_ROW) {
            QStringList fila;
            for (int c = 0; c < columnas; ++c)
                fila << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(lee, c)),
                    sqlite3_column_bytes(lee, c));
            primeras.push_back(std::move(fila));
        }
        sqlite3_reset(lee);
        const double suma = sqlite3_step(total) == SQLITE_ROW ? sqlite3_column_double(total, 0) : 0;
        sqlite3_reset(total);
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));

        QWidget ventana;
        auto* caja = new QVBoxLayout(&ventana);
        QWidget* cuerpo = a.marco.isEmpty() ? new QWidget : new QGroupBox(a.marco);
        auto* dentro = new QVBoxLayout(cuerpo);
        auto* vista = new QTableView;
        Modelo modelo(filas, columnas, std::move(primeras));
        vista->setModel(&modelo);
        vista->verticalHeader()->setVisible(false);
        auto* etiqueta = new QLabel(texto::Format(suma, "##,###,###,###,##0"));
        dentro->addWidget(vista, 1);
        auto* pie = new QHBoxLayout;
        pie->addStretch(1);
        pie->addWidget(new QLabel(a.rotulo));
        pie->addWidget(etiqueta);
        dentro->addLayout(pie);
        caja->addWidget(cuerpo, 1);
        auto* botones = new QHBoxLayout;
        botones->addStretch(1);
        for (const QString& b : a.botones) botones->addWidget(new QPushButton(b));
        caja->addLayout(botones);
        ventana.resize(a.tamano);
        ventana.show();
        benchmark::DoNotOptimize(ventana.grab());  // the visible rows painted
        if (modelo.rowCount() != n || etiqueta->text() != esperado) {
            state.SkipWithError("rows or total not shown");
            break;
        }
    }
    for (sqlite3_stmt* st : {lee, cuantas, total}) sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- donations

namespace donaciones {

std::unique_ptr<Familia> g_familia;

// n donations of the declaration, amount i each.
void Llena(datos::Base& base, int n) {
    base.ejecuta("DELETE FROM TMPFKZIDONAC");
    generador::Llena(base, "TMPFKZIDONAC", n, generador::Suite::dueno(kRuc));
}

Familia& Suite(int n) {
    if (!g_familia) g_familia = std::make_unique<Familia>();
    return g_familia->para(n, Llena);
}

const Lectura kLectura{
    std::string("SELECT tip_doc_d, doc_id_d, periodo, formulario, tip_documento, num_documento, "
                "des_nom_razon, fec_donacion, strftime('%d/%m/%Y', fec_donacion) AS fecha, "
                "mto_donacion, tip_donacion, tip_modalidad FROM TMPFKZIDONAC") +
        kDueno,
    "mto_donacion"};

void ListaDetalle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Suite(n);
    const QString esperado = Total(n);
    for (auto _ : state) {
        detalles::frmListDetDonaciones l;
        l.Contexto.RucDeclarante = kRuc;
        if (!l.Carga()) {
            state.SkipWithError("the list did not load");
            break;
        }
        l.resize(900, 400);
        l.show();
        benchmark::DoNotOptimize(l.grab());  // the visible rows painted
        if (l.dtaLista->RecordCount() != n || l.txtTotalDonaciones->Text() != esperado) {
            state.SkipWithError("rows or total not shown");
            break;
        }
        l.hide();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ListaDetallePiso(benchmark::State& state) {
    PisoSqlite(state, Suite(int(state.range(0))), kLectura);
}

void ListaDetallePisoQt(benchmark::State& state) {
    PisoQt(state, Suite(int(state.range(0))), kLectura,
           {"Registro Detalle de Donaciones", "Total Monto Donaciones :", kBotones, {900, 400}});
}

}  // namespace donaciones

// ------------------------------------------ the financial-statement counterparts

namespace casillaef {

std::unique_ptr<Familia> g_familia;

// n counterparts of box 301, balance i each.
void Llena(datos::Base& base, int n) {
    base.ejecuta("DELETE FROM TMPFKXECASEF");
    base.ejecuta(
        "INSERT INTO TMPFKXECASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, Casilla, "
        "tipo_doc, nro_doc, tipo_des, des_nom_razon, des_razon, saldo, cnumero) "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
        "SELECT 6, ?, '2018', '0KZO', 0, '301', 6, printf('%011d', i), '0', "
        "'EMPRESA ' || i, 'EMPRESA ' || i, CAST(i AS TEXT), '000000' FROM n",
        {n, kRuc});
}

Familia& Suite(int n) {
    if (!g_familia) g_familia = std::make_unique<Familia>();
    return g_familia->para(n, Llena);
}

const Lectura kLectura{std::string("SELECT * FROM TMPFKXECASEF") + kDueno + " AND Casilla = '301'",
                       "saldo"};

void ListaCasillaEF(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Suite(n);
    const QString esperado = Total(n);
    for (auto _ : state) {
        detalles::frmAsisCasillasEF l;
        l.Contexto.RucDeclarante = kRuc;
        l.Contexto.Casilla = "301";
        if (!l.Carga()) {
            state.SkipWithError("the list did not load");
            break;
        }
        l.resize(760, 400);
        l.show();
        benchmark::DoNotOptimize(l.grab());  // the visible rows painted
        if (l.dtaLista->RecordCount() != n || l.TxtTotalImp->Text() != esperado ||
            l.grdLista->TextoCelda(0, 5).trimmed() == "6") {
            state.SkipWithError("rows, type names or total not shown");
            break;
        }
        l.hide();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ListaCasillaEFPiso(benchmark::State& state) {
    PisoSqlite(state, Suite(int(state.range(0))), kLectura);
}

void ListaCasillaEFPisoQt(benchmark::State& state) {
    PisoQt(state, Suite(int(state.range(0))), kLectura,
           {QString(),
            "Total Casilla 301 : ",
            QStringList(kBotones).mid(0, 3) << "&Importar"
                                            << "&Salir",
            {760, 400}});
}

}  // namespace casillaef

// ------------------------------------------------------------------ credits

namespace creditos {

std::unique_ptr<Familia> g_familia;

// n credits of box 136, amount i each.
void Llena(datos::Base& base, int n) {
    base.ejecuta("DELETE FROM TMPFKZECREDITOS");
    datos::Fila fijos = generador::Suite::dueno(kRuc);
    fijos.pon("casilla", "136");
    generador::Llena(base, "TMPFKZECREDITOS", n, fijos);
}

Familia& Suite(int n) {
    if (!g_familia) g_familia = std::make_unique<Familia>();
    return g_familia->para(n, Llena);
}

const Lectura kLectura{
    std::string("SELECT tip_norma, num_norma, correl_norma, mto_credito, det_credito FROM "
                "TMPFKZECREDITOS") +
        kDueno + " AND casilla = '136'",
    "mto_credito"};

void ListaCreditos(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Suite(n);
    const QString esperado = Total(n);
    for (auto _ : state) {
        detalles::frmLstDetalleCredReinvers l;
        l.Contexto.RucDeclarante = kRuc;
        l.Contexto.Casilla = "136";
        l.show();
        QApplication::processEvents();
        if (!l.isVisible() || l.lblTotal->Caption() != esperado ||
            !pareja::Grabadora().textos().isEmpty()) {
            state.SkipWithError(("the list did not open: " + l.lblTotal->Caption() + " " +
                                 pareja::Grabadora().textos().join("|"))
                                    .toStdString()
                                    .c_str());
            break;
        }
        l.Salir();
        benchmark::DoNotOptimize(l.Contexto.Resultado);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ListaCreditosPiso(benchmark::State& state) {
    PisoSqlite(state, Suite(int(state.range(0))), kLectura);
}

void ListaCreditosPisoQt(benchmark::State& state) {
    PisoQt(state, Suite(int(state.range(0))), kLectura,
           {QString::fromUtf8("Detalle de Créditos por Reinversiones"),
            QString::fromUtf8("Total Monto Crédito :"),
            kBotones,
            {720, 360}});
}

}  // namespace creditos

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> tamanos{1000, 10000, 100000};
    return pareja::Corre(
        argc, argv,
        {{"ListaDetalle", donaciones::ListaDetalle, donaciones::ListaDetallePiso, tamanos,
          donaciones::ListaDetallePisoQt},
         {"ListaCreditos", creditos::ListaCreditos, creditos::ListaCreditosPiso, tamanos,
          creditos::ListaCreditosPisoQt},
         {"ListaCasillaEF", casillaef::ListaCasillaEF, casillaef::ListaCasillaEFPiso, tamanos,
          casillaef::ListaCasillaEFPisoQt}},
        [] {
            donaciones::g_familia.reset();
            casillaef::g_familia.reset();
            creditos::g_familia.reset();
        });
}
