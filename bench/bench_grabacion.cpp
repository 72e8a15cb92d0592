// Saving a declaration whose working tables hold N detail rows — its box
// rows, assistant rows, the nine registers of the schema copier and every
// register of the copy-back — through the declaration form's save (form
// offscreen, mining answered "Si" so that every per-concession table is
// copied), beside the floor: plain sqlite3 deleting the stored rows and
// inserting the same rows in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"
#include "pruebas/suite_prueba.h"

namespace {

using piso::Comprueba;
using piso::Ejecuta;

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
    generador::Suite g;  // the installed suite, the shell's state pointed at it
    pruebas::SuitePrueba& suite = g.suite;
    std::unique_ptr<declaracion::FrmKXI> form;
    int filas = -1;
    int trabajo = 0;  // working rows the save stores (colliding keys are skipped)

    Suite() { mensajes::instala(std::make_unique<Callado>()); }

    // The working tables of an opened declaration holding n rows in all, and
    // the stored ones holding what saving them stores.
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
        // The stored tables still hold the last size's rows: one save now,
        // outside the timing, so that every timed save at n, the first too,
        // deletes n's rows and writes them again.
        if (form->CmdGrabar_Click() != declaracion::FrmKXI::FinGrabacion::Completa)
            throw std::runtime_error("la grabación de partida falló");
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

// Whether the save's copier writes the table OR FAIL: a table without
// triggers or conflict clauses, where SQLite keeps no statement journal.
bool SinJournal(sqlite3* db, const QString& tabla) {
    sqlite3_stmt* st = nullptr;
    Comprueba(db, sqlite3_prepare_v2(db,
                                     "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE tbl_name = "
                                     "?1 COLLATE NOCASE AND (type = 'trigger' OR sql LIKE "
                                     "'%conflict%'))",
                                     -1, &st, nullptr));
    const QByteArray t = tabla.toUtf8();
    piso::EnlazaEstatico(st, 1, t);
    Comprueba(db, sqlite3_step(st));
    const bool salta = sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    return !salta;
}

// The control value of a stored row over its other columns, as the save
// computes it, by the same calculacontrol function.
QString ConControl(const Tabla& t, QStringList& expresiones) {
    expresiones.last() = "calculacontrol(" + QString::number(t.columnasControl) + ", " +
                         expresiones.mid(0, expresiones.size() - 1).join(", ") + ")";
    return expresiones.join(", ");
}

// The save's writes as one writes them by hand: every statement prepared
// once on a connection opened as the programs open theirs, the key bound
// once (?1..?4) from buffers that outlive every step, the box rows' texts
// built before the run and bound without a copy, every stored row's control
// value computed inside SQLite by calculacontrol, the working rows read in
// the save's order, each table written OR FAIL where the copier avoids the
// statement journal.
void GrabaDeclaracionPiso(benchmark::State& state) {
    Suite& s = suite();
    s.llena(static_cast<int>(state.range(0)));
    sqlite3* db = piso::Abre(s.suite.archivoBase());
    datos::RegistraCalculaControl(db);
    std::vector<sqlite3_stmt*> sentencias;
    auto prepara = [db, &sentencias](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        Comprueba(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr));
        sentencias.push_back(st);
        return st;
    };
    const QByteArray docId = kClave.docId.toUtf8(), periodo = kClave.periodo.toUtf8(),
                     formulario = kClave.formulario.toUtf8();
    auto enlazaClave = [&](sqlite3_stmt* st) {
        sqlite3_bind_int(st, 1, kClave.tipDoc);
        piso::EnlazaEstatico(st, 2, docId);
        piso::EnlazaEstatico(st, 3, periodo);
        piso::EnlazaEstatico(st, 4, formulario);
    };
    const QString donde =
        " WHERE TIP_DOC_D = ?1 AND DOC_ID_D = ?2 AND PERIODO = ?3 AND "
        "FORMULARIO = ?4";
    auto duenoEnSql = [](const QString& columna) {
        const QString n = columna.toLower();
        if (n == QLatin1String("tip_doc_d")) return QStringLiteral("?1");
        if (n == QLatin1String("doc_id_d")) return QStringLiteral("?2");
        if (n == QLatin1String("periodo")) return QStringLiteral("?3");
        if (n == QLatin1String("formulario")) return QStringLiteral("?4");
        return QString();
    };
    auto verbo = [db](const Tabla& t) {
        return QString(SinJournal(db, t.nombre) ? "INSERT OR FAIL INTO " : "INSERT INTO ") +
               esquema::ident(t.nombre);
    };
    struct Par {
        sqlite3_stmt* borra;
        sqlite3_stmt* copia;
    };
    std::vector<Par> pares;
    for (const char* r : kRegistros) {
        const Tabla& a = esquema::tabla(r);
        const Tabla& w = *esquema::trabajoDe(r);
        QStringList cols, expresiones;
        for (const auto& c : a.columnas) {
            cols << esquema::ident(c.nombre);
            if (!w.tieneDueno() && !duenoEnSql(c.nombre).isEmpty())
                expresiones << duenoEnSql(c.nombre);
            else if (w.indice(c.nombre) >= 0)
                expresiones << esquema::ident(c.nombre);
            else
                expresiones << QStringLiteral("NULL");
        }
        if (!a.tieneCnumero()) throw std::logic_error("registro sin valor de control");
        // a working table without owner columns is read whole
        const QString lee = w.tieneDueno() ? donde : QString();
        const QStringList orden = w.tieneClave() ? w.clave : QStringList{QStringLiteral("rowid")};
        QStringList ordenSql;
        for (const QString& k : orden) ordenSql << esquema::ident(k);
        Par p{prepara("DELETE FROM " + esquema::ident(a.nombre) + donde),
              prepara(verbo(a) + " (" + cols.join(", ") + ") SELECT " + ConControl(a, expresiones) +
                      " FROM " + esquema::ident(w.nombre) + lee + " ORDER BY " +
                      ordenSql.join(", "))};
        enlazaClave(p.borra);
        enlazaClave(p.copia);
        pares.push_back(p);
    }
    // the assistant's rows: the amounts as their texts, the control value
    const Tabla& acta = esquema::tabla("ACTA");
    QStringList colsActa, valoresActa;
    for (const auto& c : acta.columnas) {
        const QString n = c.nombre.toLower();
        colsActa << esquema::ident(c.nombre);
        if (!duenoEnSql(n).isEmpty())
            valoresActa << duenoEnSql(n);
        else if (n == "saluti" || n == "compen" || n == "otrcre" || n == "pago_r" ||
                 n == "pago_iean" || n == "pago_iean_r")
            valoresActa << "coalesce(CAST(" + esquema::ident(c.nombre) + " AS TEXT), '')";
        else
            valoresActa << esquema::ident(c.nombre);
    }
    sqlite3_stmt* borraActa = prepara("DELETE FROM ACTA" + donde);
    sqlite3_stmt* copiaActa =
        prepara(verbo(acta) + " (" + colsActa.join(", ") + ") SELECT " +
                ConControl(acta, valoresActa) + " FROM TMPACTA ORDER BY rowid");
    // the box rows: casilla ?5, value ?6
    const Tabla& det = esquema::tabla("DET");
    QStringList colsDet, valoresDet;
    for (const auto& c : det.columnas) {
        const QString n = c.nombre.toLower();
        colsDet << esquema::ident(c.nombre);
        if (!duenoEnSql(n).isEmpty())
            valoresDet << duenoEnSql(n);
        else if (n == "casilla")
            valoresDet << "?5";
        else if (n == "i_valor")
            valoresDet << "?6";
        else if (n == "idcasilla")
            valoresDet << "'01'";
        else
            valoresDet << "NULL";
    }
    sqlite3_stmt* borraDet = prepara("DELETE FROM DET" + donde);
    sqlite3_stmt* filaDet = prepara(verbo(det) + " (" + colsDet.join(", ") + ") VALUES (" +
                                    ConControl(det, valoresDet) + ")");
    for (sqlite3_stmt* st : {borraActa, copiaActa, borraDet, filaDet}) enlazaClave(st);
    // amount boxes, as the save's: a later opening reads them back
    std::vector<QByteArray> casillas, valores;
    for (int i = 0; i < kCasillas; ++i) {
        casillas.push_back(QByteArray::number(300 + i));
        valores.push_back(QByteArray::number(1000 + i));
    }
    for (auto _ : state) {
        Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        Ejecuta(db, borraDet);
        for (int i = 0; i < kCasillas; ++i) {
            piso::EnlazaEstatico(filaDet, 5, casillas[size_t(i)]);
            piso::EnlazaEstatico(filaDet, 6, valores[size_t(i)]);
            Ejecuta(db, filaDet);
        }
        Ejecuta(db, borraActa);
        Ejecuta(db, copiaActa);
        for (const Par& p : pares) {
            Ejecuta(db, p.borra);
            Ejecuta(db, p.copia);
        }
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    for (sqlite3_stmt* st : sentencias) sqlite3_finalize(st);
    sqlite3_close(db);
    if (filasGuardadas() != s.trabajo) state.SkipWithError("filas guardadas de menos");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    return pareja::Corre(argc, argv, "GrabaDeclaracion", GrabaDeclaracion, GrabaDeclaracionPiso,
                         {2000, 10000, 100000});
}
