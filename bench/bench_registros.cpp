// The register row editors' accept over a large working table.
//
// AceptaAlquiler/N: a property rental accepted through the rentals dialog's
// accept (its checks, the repeated-address test over the N rentals already
// in TMPFKZAALQUILER, the write and the clearing for the next rental), the
// dialog offscreen and never shown. correl_pred is an Integer: past 32,767
// rentals the rows start below 0, so that the new row's (the largest plus
// one) still fits. The row written is taken out again
// between runs, outside the timing, so that every run sees N rows.
// AceptaAlquilerPiso/N: plain sqlite3 running the statements of the timed
// accept, in its order and with the same values (the document type's and
// district's rules, the repeated-address look-up, the key's row and the
// insert in one transaction, then the next correlative; the clearing leaves
// its lists to be filled when next read), each row read and each value
// touched; the row written taken out again between runs.
// AceptaAlquilerPisoQt/N: the same statements, then what a plain Qt dialog
// does to make ready for the next rental: a plain QDialog with the same
// boxes, lists, labels and options (typed and chosen as the accept's are,
// outside the timing), and exactly the ones the accept empties emptied with
// Qt's own calls (QLineEdit::clear, QComboBox::setCurrentIndex(-1),
// QLabel::clear, the option unchecked), offscreen and never shown.
//
// AceptaContrato/N: a new collaboration contract among N stored ones (two
// parties each): two parties accepted through the party dialog (its checks,
// the duplicate test, the contract's cap over its parties, the write, the
// clearing) and the header through the contract dialog's "&Aceptar" (its
// check, the duplicate test, the write). Each party is typed outside the
// timing, as the rental is. Taken out again between runs.
// AceptaContratoPiso/N: plain sqlite3 running the statements of the timed
// accepts, in their order and with the same values: per party the document
// type's rule, the duplicate test, the contract's percentages, then in one
// transaction the key's row and the insert; then the header's duplicate
// test and, in one transaction, its key's row and its insert. Each row
// read and each value touched.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <memory>
#include <tuple>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/contrapartes/direccion.h"
#include "formulario/detalles/contrapartes/frmcabempresarial.h"
#include "formulario/detalles/contrapartes/frmcolabempresarial.h"
#include "formulario/detalles/contrapartes/frmdetallealquileres.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"
#include "suite/datos_demo.h"

namespace {

const QString kRuc = "20100070970";

// A family's suite: the rentals' and the contracts' have one each.
struct Suite {
    generador::Suite g;
    int filas = -1;
    int contratos = -1;

    Suite() { suite::EscribeDatosSuite(g.base()); }
    datos::Base& base() { return g.base(); }

    // n imported rentals of the declaration, each at an address of its own
    // (every column its row's value), correlatives from Primero(n) up.
    void llena(int n) {
        if (filas == n) return;
        base().ejecuta("DELETE FROM TMPFKZAALQUILER");
        generador::Llena(base(), "TMPFKZAALQUILER", n, generador::Suite::dueno(kRuc));
        if (Primero(n) < 0) {
            // Out of the way first, so that no step of the shift meets a row.
            datos::TodoONada todo(base());
            base().ejecuta("UPDATE TMPFKZAALQUILER SET correl_pred = correl_pred + 100000");
            base().ejecuta("UPDATE TMPFKZAALQUILER SET correl_pred = correl_pred - 100000 + ?",
                           {Primero(n)});
            todo.confirma();
        }
        filas = n;
    }

    // The first correlative: 0, or low enough that the row accepted after
    // the n rows (the largest plus one) is still an Integer (up to 32767).
    static int Primero(int n) { return std::min(0, 32767 - n); }
    // The correlative the accepted row takes.
    static int Nuevo(int n) { return Primero(n) + n; }
};

std::unique_ptr<Suite> g_alquileres, g_contratos;

// The family's suite, the state pointed at it and the messages cleared.
Suite& suite(std::unique_ptr<Suite>& familia) {
    if (!familia) familia = std::make_unique<Suite>();
    familia->g.activa();
    pareja::Grabadora().limpia();
    return *familia;
}

int Item(controles::ListaDesplegable* l, const QString& codigo) {
    for (int i = 0; i < l->ListCount(); ++i)
        if (texto::Trim(texto::Left(l->List(i), 2)) == codigo) return i;
    return -1;
}

// A property rental typed into the dialog, at an address no row has.
void Escribe(detalles::frmDetalleAlquileres& v) {
    v.CmbTipDoc245->setListIndex(Item(v.CmbTipDoc245, "06"));
    v.txtNumDoc->setText("20600000005");
    v.txtMontoAnual->setText("2400");
    (*v.optbien)[2]->setValue(true);
    detalles::Direccion& d = *v.direccion;
    (*d.txtValor)[106]->setText("150122");
    d.cbocasilla.at(107)->setListIndex(Item(d.cbocasilla.at(107), "01"));
    (*d.txtValor)[108]->setText("LOS PINOS");
    d.cbocasilla.at(109)->setListIndex(Item(d.cbocasilla.at(109), "02"));
    (*d.txtValor)[110]->setText("CALLE NUEVA");
    (*d.txtValor)[111]->setText("7");
}

void AceptaAlquiler(benchmark::State& state) {
    Suite& s = suite(g_alquileres);
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    datos::Base& b = s.base();
    const int nuevo = Suite::Nuevo(n);
    const QString correl = QString::number(nuevo);
    detalles::frmDetalleAlquileres v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 1;
    v.CorrelPredio = correl;
    if (!v.Carga()) {
        state.SkipWithError("the dialog did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        b.ejecuta("DELETE FROM TMPFKZAALQUILER WHERE correl_pred = ?", {nuevo});
        v.CorrelPredio = correl;
        Escribe(v);
        pareja::Grabadora().limpia();
        state.ResumeTiming();
        const bool ok = v.Acepta();
        if (!ok || !pareja::Grabadora().textos().isEmpty() || !v.txtNumDoc->Text().isEmpty()) {
            state.SkipWithError(
                ("not accepted: " + pareja::Grabadora().textos().join("|")).toStdString().c_str());
            break;
        }
    }
    b.ejecuta("DELETE FROM TMPFKZAALQUILER WHERE correl_pred >= ?", {nuevo});
    state.SetItemsProcessed(state.iterations() * n);
}

// A plain Qt dialog holding a rental's fields: the document's list, number
// and name, the amount, the three kinds of asset, the asset's list, its
// identification and two labels, the address's twelve boxes, two lists and
// three labels. The lists hold their PARAM groups' rows.
class DialogoPlano {
public:
    explicit DialogoPlano(sqlite3* db) {
        auto* g = new QGridLayout(&d_);
        auto lista = [&](const char* grupo) {
            auto* c = new QComboBox(&d_);
            sqlite3_stmt* st = nullptr;
            piso::Comprueba(db, sqlite3_prepare_v2(db,
                                                   "SELECT Argumento, Funcion FROM PARAM WHERE "
                                                   "Numero = ? ORDER BY Argumento",
                                                   -1, &st, nullptr));
            sqlite3_bind_text(st, 1, grupo, -1, SQLITE_STATIC);
            QStringList items;
            while (sqlite3_step(st) == SQLITE_ROW)
                items << QString::fromUtf8(
                             reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) +
                             "  " +
                             QString::fromUtf8(
                                 reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            sqlite3_finalize(st);
            c->addItems(items);
            c->setCurrentIndex(-1);
            return c;
        };
        auto caja = [&] { return new QLineEdit(&d_); };
        documento_ = lista("044");
        numero_ = caja();
        nombre_ = caja();
        monto_ = caja();
        for (QRadioButton*& b : bien_) {
            b = new QRadioButton(&d_);
            grupo_.addButton(b);
        }
        mueble_ = lista("602");
        identificacion_ = caja();
        desBien_ = new QLabel(&d_);
        etiqueta_ = new QLabel(&d_);
        for (QLineEdit*& c : direccion_) c = caja();
        zona_ = lista("059");
        via_ = lista("058");
        for (QLabel*& l : rotulos_) l = new QLabel(&d_);
        int fila = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 documento_, numero_, nombre_, monto_, bien_[0], bien_[1], bien_[2], mueble_,
                 identificacion_, desBien_, etiqueta_, zona_, via_, rotulos_[0], rotulos_[1],
                 rotulos_[2]})
            g->addWidget(w, fila++, 0);
        for (QLineEdit* c : direccion_) g->addWidget(c, fila++, 0);
    }

    // The rental as the accept's is typed: the boxes it fills, the lists'
    // choices and the labels their choice writes.
    // False when a list lacks the item chosen.
    bool escribe() {
        documento_->setCurrentIndex(Indice(documento_, "6"));
        nombre_->setText(Descripcion(documento_));
        numero_->setText("20600000005");
        monto_->setText("2400");
        bien_[1]->setChecked(true);
        direccion_[0]->setText("150122");
        zona_->setCurrentIndex(Indice(zona_, "01"));
        rotulos_[1]->setText(Descripcion(zona_));
        direccion_[2]->setText("LOS PINOS");
        via_->setCurrentIndex(Indice(via_, "02"));
        rotulos_[2]->setText(Descripcion(via_));
        direccion_[4]->setText("CALLE NUEVA");
        direccion_[5]->setText("7");
        return documento_->currentIndex() >= 0 && zona_->currentIndex() >= 0 &&
               via_->currentIndex() >= 0;
    }

    // Emptied for the next rental: what holds a value, with Qt's own calls.
    void limpia() {
        documento_->setCurrentIndex(-1);
        for (QLineEdit* c :
             {numero_, nombre_, monto_, direccion_[0], direccion_[2], direccion_[4], direccion_[5]})
            c->clear();
        grupo_.setExclusive(false);
        bien_[1]->setChecked(false);
        grupo_.setExclusive(true);
        zona_->setCurrentIndex(-1);
        via_->setCurrentIndex(-1);
        rotulos_[1]->clear();
        rotulos_[2]->clear();
    }

    bool vacio() const { return numero_->text().isEmpty() && documento_->currentIndex() < 0; }

private:
    // An item is its PARAM code, two spaces and its description.
    static int Indice(const QComboBox* c, const char* codigo) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).section(QStringLiteral("  "), 0, 0) == QLatin1String(codigo))
                return i;
        return -1;
    }
    static QString Descripcion(const QComboBox* c) {
        return c->currentText().section(QStringLiteral("  "), 1);
    }

    QDialog d_;
    QButtonGroup grupo_;
    QComboBox *documento_, *mueble_, *zona_, *via_;
    QLineEdit *numero_, *nombre_, *monto_, *identificacion_;
    QRadioButton* bien_[3];
    QLabel *desBien_, *etiqueta_;
    QLineEdit* direccion_[12];
    QLabel* rotulos_[3];
};

// The accept's statements by plain sqlite3 and, with a plain dialog, its
// clearing after them.
void PisoAlquiler(benchmark::State& state, bool conDialogo) {
    Suite& s = suite(g_alquileres);
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    const int nuevo = Suite::Nuevo(n);
    sqlite3* db = piso::Abre(s.base().ruta());
    sqlite3_busy_timeout(db, 5000);
    std::unique_ptr<DialogoPlano> dialogo;
    if (conDialogo) dialogo = std::make_unique<DialogoPlano>(db);
    auto prepara = [&](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        piso::Comprueba(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr));
        return st;
    };
    // The accept's statements, in its order: the document type's rule, the
    // district, the repeated address, then in one transaction the key's row
    // and the insert; the next correlative.
    QStringList largos;
    for (const QString& c : esquema::partesDireccion())
        largos << "coalesce(length(" + esquema::ident(c) + "), 0)";
    sqlite3_stmt* funcion = prepara("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?");
    sqlite3_stmt* clave = prepara(
        "SELECT * FROM TMPFKZAALQUILER WHERE tip_doc_d = 6 AND doc_id_d = ?1 AND periodo = "
        "'2018' AND formulario = '0KZO' AND correl_pred = ?2 AND tipo_doc = 6 AND nro_doc = "
        "'20600000005'");
    sqlite3_stmt* repetido = prepara(
        "SELECT 1 FROM TMPFKZAALQUILER WHERE correl_pred IS NOT ?1 AND " + largos.join(" + ") +
        " = ?2 AND " + esquema::expresionDireccion() + " = ?3 COLLATE BINARY LIMIT 1");
    sqlite3_stmt* inserta = prepara(
        "INSERT INTO TMPFKZAALQUILER (tip_doc_d, doc_id_d, periodo, formulario, correl_pred, "
        "tipo_doc, nro_doc, mto_alquiler, tip_bien, des_bien, des_identificacion, cod_ubigeo, "
        "tip_via, des_via, tip_zona, des_zona, numero, kilometro, manzana, interior, "
        "departamento, lote, referencia, cnumero) VALUES (6, ?1, '2018', '0KZO', ?2, 6, "
        "'20600000005', '2400', 2, '', '', '150122', '02', 'CALLE NUEVA', '01', 'LOS PINOS', "
        "'7', '', '', '', '', '', '', '000000')");
    sqlite3_stmt* correlativo = prepara("SELECT max(correl_pred) FROM TMPFKZAALQUILER");
    const QByteArray ruc = kRuc.toUtf8();
    piso::EnlazaEstatico(clave, 1, ruc);
    piso::EnlazaEstatico(inserta, 1, ruc);
    const QByteArray direccion =
        QByteArray("150122") + "01" + "02" + "LOS PINOS" + "CALLE NUEVA" + "7";
    // Every row of a statement read, each value touched.
    auto lee = [&](sqlite3_stmt* st) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
            }
        piso::Comprueba(db, rc);
        sqlite3_reset(st);
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (dialogo && !dialogo->escribe()) {
            state.SkipWithError("a list of the plain dialog lacks the item chosen");
            break;
        }
        piso::Comprueba(db, sqlite3_exec(db,
                                         ("DELETE FROM TMPFKZAALQUILER WHERE correl_pred = " +
                                          std::to_string(nuevo))
                                             .c_str(),
                                         nullptr, nullptr, nullptr));
        state.ResumeTiming();
        for (const auto& [numero, argumento] :
             {std::pair{"044", "6"}, std::pair{"001", "150122"}}) {
            sqlite3_bind_text(funcion, 1, numero, -1, SQLITE_STATIC);
            sqlite3_bind_text(funcion, 2, argumento, -1, SQLITE_STATIC);
            lee(funcion);
        }
        sqlite3_bind_int64(repetido, 1, nuevo);
        sqlite3_bind_int64(repetido, 2, direccion.size());
        piso::EnlazaEstatico(repetido, 3, direccion);
        const bool hay = sqlite3_step(repetido) == SQLITE_ROW;
        sqlite3_reset(repetido);
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        sqlite3_bind_int64(clave, 2, nuevo);
        lee(clave);
        sqlite3_bind_int64(inserta, 2, nuevo);
        piso::Ejecuta(db, inserta);
        const bool escrita = sqlite3_changes(db) == 1;
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        lee(correlativo);
        if (dialogo) dialogo->limpia();
        if (hay || !escrita || (dialogo && !dialogo->vacio())) {
            state.SkipWithError(hay        ? "the address was found repeated"
                                : !escrita ? "the row was not written"
                                           : "the dialog was not emptied");
            break;
        }
    }
    piso::Comprueba(
        db,
        sqlite3_exec(
            db,
            ("DELETE FROM TMPFKZAALQUILER WHERE correl_pred >= " + std::to_string(nuevo)).c_str(),
            nullptr, nullptr, nullptr));
    for (sqlite3_stmt* st : {funcion, clave, repetido, inserta, correlativo}) sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

void AceptaAlquilerPiso(benchmark::State& state) { PisoAlquiler(state, false); }
void AceptaAlquilerPisoQt(benchmark::State& state) { PisoAlquiler(state, true); }

// ------------------------------------------------------------ contracts

// n contracts "1" .. "n" of the declaration, each with an operator at 60
// and a participant at 40.
void LlenaContratos(Suite& s, int n) {
    if (s.contratos == n) return;
    datos::Base& b = s.base();
    b.ejecuta("DELETE FROM TMPFKZACOLCAB");
    b.ejecuta("DELETE FROM TMPFKZACOLDET");
    datos::TodoONada todo(b);
    for (int i = 1; i <= n; ++i) {
        const QString c = QString::number(i);
        b.ejecuta(
            "INSERT INTO TMPFKZACOLCAB (tip_doc_d, doc_id_d, periodo, formulario, semana, "
            "cod_contrato, des_contrato, cnumero) VALUES (6, ?, '2018', '0KZO', 0, ?, ?, '000000')",
            {kRuc, c, "CONTRATO " + c});
        for (const auto& [tipoDoc, nro, tipo, pct] :
             {std::tuple{6, QString("20600000005"), "0", "60"},
              std::tuple{1, QString("4%1").arg(i, 7, 10, QChar('0')), "1", "40"}})
            b.ejecuta(
                "INSERT INTO TMPFKZACOLDET (tip_doc_d, doc_id_d, periodo, formulario, semana, "
                "cod_contrato, tipo_doc, nro_doc, tipo, des_razon, por_participacion, cnumero) "
                "VALUES (6, ?, '2018', '0KZO', 0, ?, ?, ?, ?, 'PARTE', ?, '000000')",
                {kRuc, c, tipoDoc, nro, QString(tipo), QString(pct)});
    }
    todo.confirma();
    s.contratos = n;
}

void Parte(detalles::frmColabEmpresarial& v, const QString& tipo, const QString& nro,
           const QString& pct, int opcion) {
    v.cboTipoDoc->setListIndex(Item(v.cboTipoDoc, tipo));
    v.txtNumDoc->setText(nro);
    v.txtDesNomRazon->setText("SOCIO SA");
    v.txtPorcentaje->setText(pct);
    (*v.Optipopart)[opcion]->setValue(true);
}

void AceptaContrato(benchmark::State& state) {
    Suite& s = suite(g_contratos);
    const int n = static_cast<int>(state.range(0));
    LlenaContratos(s, n);
    datos::Base& b = s.base();
    const QString nuevo = QString::number(n + 1);
    detalles::frmColabEmpresarial parte;
    parte.Contexto.RucDeclarante = kRuc;
    parte.Contexto.Accion = 1;
    parte.CodContrato = nuevo;
    detalles::frmcabEmpresarial contrato;
    contrato.Contexto.RucDeclarante = kRuc;
    contrato.Contexto.Accion = 1;
    contrato.CodContrato = nuevo;
    if (!parte.Carga() || !contrato.Carga()) {
        state.SkipWithError("the dialogs did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        b.ejecuta("DELETE FROM TMPFKZACOLCAB WHERE cod_contrato = ?", {nuevo});
        b.ejecuta("DELETE FROM TMPFKZACOLDET WHERE cod_contrato = ?", {nuevo});
        contrato.txtDescripcion->setText("CONTRATO NUEVO");
        pareja::Grabadora().limpia();
        Parte(parte, "06", "20600000005", "60", 0);
        state.ResumeTiming();
        bool ok = parte.Acepta();
        state.PauseTiming();
        Parte(parte, "01", "44123456", "40", 1);
        state.ResumeTiming();
        ok = ok && parte.Acepta();
        contrato.cmdColabEmp_Click(3);
        if (!ok || pareja::Grabadora().textos() !=
                       QStringList{QString::fromUtf8("La información se grabó correctamente.")}) {
            state.SkipWithError(
                ("not accepted: " + pareja::Grabadora().textos().join("|")).toStdString().c_str());
            break;
        }
    }
    b.ejecuta("DELETE FROM TMPFKZACOLCAB WHERE cod_contrato = ?", {nuevo});
    b.ejecuta("DELETE FROM TMPFKZACOLDET WHERE cod_contrato = ?", {nuevo});
    state.SetItemsProcessed(state.iterations() * n);
}

void AceptaContratoPiso(benchmark::State& state) {
    Suite& s = suite(g_contratos);
    const int n = static_cast<int>(state.range(0));
    LlenaContratos(s, n);
    const QByteArray nuevo = QByteArray::number(n + 1);
    sqlite3* db = piso::Abre(s.base().ruta());
    sqlite3_busy_timeout(db, 5000);
    const char* const kDuenos =
        "tip_doc_d = 6 AND doc_id_d = ?1 AND periodo = '2018' AND formulario = '0KZO' AND "
        "semana = 0 AND cod_contrato = ?2";
    auto prepara = [db](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        piso::Comprueba(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr));
        return st;
    };
    sqlite3_stmt* funcion = prepara("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?");
    // The duplicate test and the key's row: the same look-up.
    sqlite3_stmt* parte = prepara(QString("SELECT * FROM TMPFKZACOLDET WHERE ") + kDuenos +
                                  " AND tipo = ?3 AND tipo_doc = ?4 AND nro_doc = ?5");
    sqlite3_stmt* suma =
        prepara(QString("SELECT por_participacion FROM TMPFKZACOLDET WHERE ") + kDuenos);
    sqlite3_stmt* inserta = prepara(
        "INSERT INTO TMPFKZACOLDET (tip_doc_d, doc_id_d, periodo, formulario, semana, "
        "cod_contrato, tipo_doc, nro_doc, tipo, des_razon, por_participacion, cnumero) VALUES "
        "(6, ?1, '2018', '0KZO', 0, ?2, ?3, ?4, ?5, 'SOCIO SA', ?6, '000000')");
    sqlite3_stmt* cabExiste = prepara(QString("SELECT 1 FROM TMPFKZACOLCAB WHERE ") + kDuenos +
                                      " AND des_contrato = ?3 LIMIT 1");
    sqlite3_stmt* cabLee =
        prepara(QString("SELECT 1 FROM TMPFKZACOLCAB WHERE ") + kDuenos + " LIMIT 1");
    sqlite3_stmt* cabInserta = prepara(
        "INSERT INTO TMPFKZACOLCAB (tip_doc_d, doc_id_d, periodo, formulario, semana, "
        "cod_contrato, des_contrato, cnumero) VALUES (6, ?1, '2018', '0KZO', 0, ?2, ?3, "
        "'000000')");
    sqlite3_stmt* borra1 = prepara("DELETE FROM TMPFKZACOLCAB WHERE cod_contrato = ?1");
    sqlite3_stmt* borra2 = prepara("DELETE FROM TMPFKZACOLDET WHERE cod_contrato = ?1");
    const QByteArray ruc = kRuc.toUtf8();
    for (sqlite3_stmt* st : {parte, suma, inserta, cabExiste, cabLee, cabInserta}) {
        piso::EnlazaEstatico(st, 1, ruc);
        piso::EnlazaEstatico(st, 2, nuevo);
    }
    for (sqlite3_stmt* st : {cabExiste, cabInserta})
        sqlite3_bind_text(st, 3, "CONTRATO NUEVO", -1, SQLITE_STATIC);
    for (sqlite3_stmt* st : {borra1, borra2}) piso::EnlazaEstatico(st, 1, nuevo);
    // Every row of a statement read, each value touched; the rows counted.
    auto lee = [db](sqlite3_stmt* st) {
        int rc, filas = 0;
        for (; (rc = sqlite3_step(st)) == SQLITE_ROW; ++filas)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
            }
        piso::Comprueba(db, rc);
        sqlite3_reset(st);
        return filas;
    };
    auto ejecuta = [db](const char* sql) {
        piso::Comprueba(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
    };
    struct Socio {
        const char* tipoDoc;
        int tipo;
        const char* nro;
        const char* clase;
        const char* pct;
    };
    const Socio socios[] = {{"6", 6, "20600000005", "0", "60"}, {"1", 1, "44123456", "1", "40"}};
    bool repetido = false;
    for (auto _ : state) {
        state.PauseTiming();
        piso::Ejecuta(db, borra1);
        piso::Ejecuta(db, borra2);
        state.ResumeTiming();
        for (const Socio& p : socios) {
            sqlite3_bind_text(funcion, 1, "044", -1, SQLITE_STATIC);
            sqlite3_bind_text(funcion, 2, p.tipoDoc, -1, SQLITE_STATIC);
            lee(funcion);
            sqlite3_bind_text(parte, 3, p.clase, -1, SQLITE_STATIC);
            sqlite3_bind_int(parte, 4, p.tipo);
            sqlite3_bind_text(parte, 5, p.nro, -1, SQLITE_STATIC);
            repetido = lee(parte) != 0 || repetido;
            lee(suma);
            ejecuta("BEGIN IMMEDIATE");
            lee(parte);
            sqlite3_bind_int(inserta, 3, p.tipo);
            sqlite3_bind_text(inserta, 4, p.nro, -1, SQLITE_STATIC);
            sqlite3_bind_text(inserta, 5, p.clase, -1, SQLITE_STATIC);
            sqlite3_bind_text(inserta, 6, p.pct, -1, SQLITE_STATIC);
            piso::Ejecuta(db, inserta);
            ejecuta("COMMIT");
        }
        lee(cabExiste);
        ejecuta("BEGIN IMMEDIATE");
        lee(cabLee);
        piso::Ejecuta(db, cabInserta);
        ejecuta("COMMIT");
    }
    if (repetido) state.SkipWithError("party already there");
    piso::Ejecuta(db, borra1);
    piso::Ejecuta(db, borra2);
    for (sqlite3_stmt* st :
         {funcion, parte, suma, inserta, cabExiste, cabLee, cabInserta, borra1, borra2})
        sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("AceptaContrato", AceptaContrato)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AceptaContratoPiso", AceptaContratoPiso)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond);
    return pareja::Corre(argc, argv,
                         {{"AceptaAlquiler",
                           AceptaAlquiler,
                           AceptaAlquilerPiso,
                           {1000, 65532},
                           AceptaAlquilerPisoQt}},
                         [] {
                             g_alquileres.reset();
                             g_contratos.reset();
                         });
}
