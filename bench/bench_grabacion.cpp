// Saving a declaration whose working tables hold N detail rows — its box
// rows, assistant rows, the nine registers of the schema copier and every
// register of the copy-back — through the declaration form's save (form
// offscreen, mining answered "Si" so that every per-concession table is
// copied), beside the floor: plain sqlite3 deleting the stored rows and
// inserting the same rows in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"
#include "pareja.h"
#include "piso.h"
#include "pruebas/suite_prueba.h"

namespace {

using piso::Comprueba;
using piso::Ejecuta;
using piso::EnlazaTexto;

using esquema::Tabla;

const esquema::ClaveDeclaracion kClave{"20100000001", "2018", "0KZO", ""};

// Every register the save copies with mining answered "Si" (stored names):
// the copier's nine, then the copy-back's (the hydrocarbon lots and the
// additions by box are not copied under that answer).
const char* const kRegistros[] = {"FKZACOLCAB",  "FKZACOLDET",    "FKZAALQUILER",  "FKZAEXPORTA",
                                  "FKZEGASINV",  "FKZANODOMIC",   "FKZARTAFTEEXT", "FKZIIDERTA",
                                  "FKZEvehic",   "FKXECASEF",     "FKZIDONAC",     "FKXEGNDOMRRTA",
                                  "FKZABALANCE", "FKXEDETVAR",    "FKYIMINERIA",   "FKYIADMINH",
                                  "FKXODISLEG",  "FKXUOTRAS",     "FKZAOTRGAS",    "FKYIDEMINH",
                                  "FKXUDESUSO",  "FKXUREOEMP",    "FKZECREDITOS",  "FKXESOCIOS",
                                  "FKXEMERMAS",  "FKXEDESMEDROS", "FKXEREGALIAS",  "FKXEPEREXTRA",
                                  "FKXUOPERFIN", "FKYUGASREP",    "FKYUDETBAS"};
constexpr int kNumRegistros = sizeof(kRegistros) / sizeof(kRegistros[0]);
// The tables whose annex numbers the save renumbers hold at most 255 rows.
bool Renumerada(const QString& t) {
    for (const char* r : {"FKYIMINERIA", "FKYIADMINH", "FKXODISLEG", "FKZAOTRGAS", "FKYIDEMINH"})
        if (t.compare(QLatin1String(r), Qt::CaseInsensitive) == 0) return true;
    return false;
}
// Box rows written from the form, and assistant rows, of every N.
constexpr int kCasillas = 150;
constexpr int kActa = 1000;

QVariant valorDe(const esquema::Columna& c, int i) {
    switch (c.tipo) {
        case esquema::Tipo::Byte:
        case esquema::Tipo::Entero:
        case esquema::Tipo::Largo:
        case esquema::Tipo::Booleano:
            return i % 100;
        case esquema::Tipo::Doble:
            return i + 0.25;
        case esquema::Tipo::Fecha:
            return QString("2018-03-%1").arg(i % 28 + 1, 2, 10, QChar('0'));
        default:
            return QString::number(i * 7919).right(std::max(1, std::min(c.ancho, 12)));
    }
}

// Answers every OK box without showing it.
class Callado : public mensajes::Servicio {
public:
    mensajes::Respuesta muestra(const mensajes::Caja& c) override {
        if (qEnvironmentVariableIsSet("BENCH_MENSAJES")) qWarning("%s", qPrintable(c.texto));
        return c.respuestaDefecto();
    }
};

struct Suite {
    pruebas::SuitePrueba suite{{.instalar = true}};
    utilitario::Utilitario util;
    std::unique_ptr<declaracion::FrmKXI> form;
    int filas = -1;
    int trabajo = 0;  // working rows the save stores (colliding keys are skipped)

    Suite() {
        estado::BaseDatos = &suite.base();
        estado::ArchivoBase = suite.base().ruta();
        estado::Formulario = "0KZO";
        estado::Ejercicio = "2018";
        estado::objUtilitario = &util;
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        mensajes::instala(std::make_unique<Callado>());
    }

    // The working tables of an opened declaration holding n rows in all.
    void llena(int n) {
        if (filas == n) return;
        form = std::make_unique<declaracion::FrmKXI>();
        form->Contexto.ModoApertura = 1;
        form->Contexto.RucDeclarante = kClave.docId;
        form->Contexto.RazonSocial = "EMPRESA";
        if (!form->Carga()) throw std::runtime_error("la carga falló");
        form->Control<controles::CajaTexto>("txtNumRUC")->setText(kClave.docId);
        (*form->Opciones("OptRectifica"))[0]->setValue(true);
        (*form->Opciones("OptITF"))[0]->setValue(true);
        (*form->Opciones("OptPlan"))[2]->setValue(true);
        estado::PlanContable = "2";
        (*form->Opciones("OptMineria"))[1]->setValue(true);
        (*form->Opciones("OptDonaciones"))[1]->setValue(true);
        (*form->Opciones("OptActEco"))[1]->setValue(true);
        int escritas = 0;
        for (int c : form->ListaCasillas) {
            if (escritas == kCasillas) break;
            if (c < 300 || c >= 500) continue;  // amounts only, no document numbers
            form->txtValor[c].setText(QString::number(1000 + c));
            ++escritas;
        }
        form->txtValor[227].setText("500");
        datos::Base& base = suite.base();
        datos::Transaccion tr(base);
        base.ejecuta("DELETE FROM TMPACTA");
        for (int i = 0; i < kActa; ++i)
            esquema::inserta(base, "TMPACTA",
                             {{"per_pag", QString::number(200000 + i / 4)},
                              {"tipo_asist", QString::number(4 + i % 4)},
                              {"saluti", "10"},
                              {"pago_iean_r", "2.5"}});
        const int resto = n - kCasillas - kActa;
        for (const char* r : kRegistros)
            base.ejecuta("DELETE FROM " + esquema::ident(esquema::trabajoDe(r)->nombre));
        std::vector<int> cuentas(kNumRegistros, 0);
        for (int i = 0, k = 0; i < resto; ++k) {
            const int registro = k % kNumRegistros;
            const Tabla& t = *esquema::trabajoDe(kRegistros[registro]);
            if (Renumerada(t.base) && cuentas[registro] >= 200) continue;
            ++cuentas[registro];
            ++i;
            datos::Fila f;
            for (const auto& c : t.columnas)
                f[c.nombre] = t.esClave(c.nombre) && c.tipo == esquema::Tipo::Texto
                                  ? QVariant(QString::number(i))
                              : t.esClave(c.nombre) ? QVariant(i)
                                                    : valorDe(c, i);
            if (t.indice("tip_doc_d") >= 0) {
                f["tip_doc_d"] = kClave.tipDoc;
                f["doc_id_d"] = kClave.docId;
                f["periodo"] = kClave.periodo;
                f["formulario"] = kClave.formulario;
            }
            if (t.indice("codigo") >= 0) f["codigo"] = QString::number(i);
            if (t.base.compare("FKYUDETBAS", Qt::CaseInsensitive) == 0) f["tipo"] = "T";
            esquema::inserta(base, t.nombre, f);
        }
        tr.confirma();
        trabajo = base.abre("SELECT count(*) FROM TMPACTA").valor(0).toInt();
        for (const char* r : kRegistros)
            trabajo +=
                base.abre("SELECT count(*) FROM " + esquema::ident(esquema::trabajoDe(r)->nombre))
                    .valor(0)
                    .toInt();
        filas = n;
    }
};

Suite& suite() {
    static Suite s;
    return s;
}

int filasGuardadas() {
    datos::Base& b = estado::Base();
    int n = b.abre("SELECT count(*) FROM ACTA").valor(0).toInt();
    for (const char* r : kRegistros)
        n += b.abre("SELECT count(*) FROM " + esquema::ident(esquema::tabla(r).nombre))
                 .valor(0)
                 .toInt();
    return n;
}

void GrabaDeclaracion(benchmark::State& state) {
    Suite& s = suite();
    s.llena(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (s.form->CmdGrabar_Click() != declaracion::FrmKXI::FinGrabacion::Completa) {
            state.SkipWithError("la grabación falló");
            return;
        }
    }
    // and the trial balance's result account
    if (filasGuardadas() != s.trabajo + 1) state.SkipWithError("filas guardadas de menos");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// --- the floor: plain sqlite3 ------------------------------------------------

void GrabaDeclaracionPiso(benchmark::State& state) {
    Suite& s = suite();
    s.llena(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    Comprueba(db, sqlite3_open_v2(QFile::encodeName(s.suite.archivoBase()).constData(), &db,
                                  SQLITE_OPEN_READWRITE, nullptr));
    auto prepara = [db](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        Comprueba(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr));
        return st;
    };
    auto enlazaClave = [](sqlite3_stmt* st) {
        sqlite3_bind_int(st, 1, kClave.tipDoc);
        EnlazaTexto(st, 2, kClave.docId);
        EnlazaTexto(st, 3, kClave.periodo);
        EnlazaTexto(st, 4, kClave.formulario);
    };
    const QString donde = " WHERE " + kClave.condicion();
    struct Par {
        sqlite3_stmt* borra;
        sqlite3_stmt* copia;
    };
    std::vector<Par> pares;
    for (const char* r : kRegistros) {
        const Tabla& a = esquema::tabla(r);
        const Tabla& w = *esquema::trabajoDe(r);
        QStringList cols, valores;
        for (const auto& c : a.columnas)
            if (w.indice(c.nombre) >= 0) {
                cols << esquema::ident(c.nombre);
                valores << esquema::ident(c.nombre);
            } else if (!w.tieneDueno() && a.esClave(c.nombre)) {
                cols << esquema::ident(c.nombre);
                valores << "?";
            }
        // a working table without owner columns is read whole
        const QString lee = w.tieneDueno() ? donde : QString();
        pares.push_back({prepara("DELETE FROM " + esquema::ident(a.nombre) + donde),
                         prepara("INSERT INTO " + esquema::ident(a.nombre) + " (" +
                                 cols.join(", ") + ") SELECT " + valores.join(", ") + " FROM " +
                                 esquema::ident(w.nombre) + lee)});
    }
    sqlite3_stmt* borraActa = prepara("DELETE FROM ACTA" + donde);
    sqlite3_stmt* copiaActa = prepara(
        "INSERT INTO ACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, saluti, compen, "
        "otrcre, pago_r, pago_iean, pago_iean_r, tipo_asist, factor, cnumero) SELECT ?, ?, ?, ?, "
        "per_pag, saluti, compen, otrcre, pago_r, pago_iean, pago_iean_r, tipo_asist, factor, "
        "'000000' FROM TMPACTA");
    sqlite3_stmt* borraDet = prepara("DELETE FROM DET" + donde);
    sqlite3_stmt* filaDet = prepara(
        "INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, casilla, i_valor, idcasilla, "
        "cnumero) VALUES (?, ?, ?, ?, ?, ?, '01', '000000')");
    for (auto _ : state) {
        Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        enlazaClave(borraDet);
        Ejecuta(db, borraDet);
        for (int i = 0; i < kCasillas; ++i) {
            enlazaClave(filaDet);
            // amount boxes, as the save's: a later opening reads them back
            EnlazaTexto(filaDet, 5, QString::number(300 + i));
            EnlazaTexto(filaDet, 6, QString::number(1000 + i));
            Ejecuta(db, filaDet);
        }
        enlazaClave(borraActa);
        Ejecuta(db, borraActa);
        enlazaClave(copiaActa);
        Ejecuta(db, copiaActa);
        for (const Par& p : pares) {
            enlazaClave(p.borra);
            Ejecuta(db, p.borra);
            enlazaClave(p.copia);
            Ejecuta(db, p.copia);
        }
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    for (const Par& p : pares) {
        sqlite3_finalize(p.borra);
        sqlite3_finalize(p.copia);
    }
    for (sqlite3_stmt* st : {borraActa, copiaActa, borraDet, filaDet}) sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    return pareja::Corre(argc, argv, "GrabaDeclaracion", GrabaDeclaracion, GrabaDeclaracionPiso,
                         {2000, 10000});
}
