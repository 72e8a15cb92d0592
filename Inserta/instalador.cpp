#include "Inserta/instalador.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <exception>
#include <optional>

#include "Inserta/creatablas.h"
#include "Inserta/pasos.h"
#include "comun/config/config.h"
#include "comun/config/instancia.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"

namespace inserta {

namespace {

// Step 2: AjustaCampos, in call order.
const char* const kAjustaCampos[] = {
    "FKXECASEF",       "TMPFKXECASEF",     "HFKXECASEF",     "FKXIREDUIT",     "TMPFKXIREDUIT",
    "HFKXIREDUIT",     "FKZAVEHIC",        "TMPFKZAVEHIC",   "HFKZAVEHIC",     "FKZABALANCE",
    "HFKZABALANCE",    "TMPFKZABALANCE",   "FKYAADICDEDUC",  "HFKYAADICDEDUC", "TMPFKYAADICDEDUC",
    "FKXEDETVAR",      "TMPFKXEDETVAR",    "HFKXEDETVAR",    "FKXESOCIOS",     "TMPFKXESOCIOS",
    "HFKXESOCIOS",     "FKYIMINERIA",      "TMPFKYIMINERIA", "HFKYIMINERIA",   "FKXOHIDROCAR",
    "TMPFKXOHIDROCAR", "HFKXOHIDROCAR",    "FKXEMERMAS",     "TMPFKXEMERMAS",  "HFKXEMERMAS",
    "FKXEDESMEDROS",   "TMPFKXEDESMEDROS", "HFKXEDESMEDROS", "FKXEPEREXTRA",   "TMPFKXEPEREXTRA",
    "HFKXEPEREXTRA",   "FKXODISLEG",       "TMPFKXODISLEG",  "HFKXODISLEG",
};

// Step 3: AjustaCamposDesde for the stored, history and working table of
// each family: first position and trailing count of each.
struct Desde {
    const char* tabla;
    int a, ka, h, kh, t, kt;
};
const Desde kAjustaCamposDesde[] = {
    {"FKYIADMINH", 6, 2, 7, 2, 6, 1},  {"FKYIDEMINH", 6, 2, 7, 2, 6, 1},
    {"FKXUREOEMP", 6, 2, 7, 2, 6, 1},  {"FKXUOPERFIN", 7, 2, 8, 2, 7, 1},
    {"FKXUDESUSO", 9, 3, 10, 3, 9, 2}, {"FKZAALQUILER", 4, 2, 5, 2, 4, 2},
    {"FKZAOTRGAS", 6, 2, 7, 2, 6, 2},  {"FKZEVEHIC", 7, 2, 8, 2, 7, 2},
    {"FKZEGASINV", 7, 2, 8, 2, 7, 2},  {"FKZECREDITOS", 8, 2, 9, 2, 8, 2},
    {"FKZIIDERTA", 8, 2, 9, 2, 10, 2}, {"FKZIDONAC", 6, 2, 7, 2, 8, 2},
};

QString numero(int n) { return (n >= 0 ? " " : "") + QString::number(n); }

// An error outside a statement ends the run where it happened.
template <class Paso>
bool corre(Ejecutor& e, const QString& nombre, Paso&& paso) {
    auto detiene = [&](const QString& texto) {
        e.cuentaFallo(nombre + ": " + texto.simplified() + " (la actualización se detuvo)");
        mensajes::MsgBox(texto, mensajes::vbCritical);
    };
    try {
        paso();
        return true;
    } catch (const datos::ErrorBase& ex) {
        detiene(sentencias::TextoError(ex));
    } catch (const std::exception& ex) {
        detiene(QString::fromUtf8(ex.what()));
    }
    return false;
}

// A file that is empty, or a database without any of the suite's core
// tables, is not the suite's database: it is refused before anything is
// written to it. A file the engine cannot read is left to the open's own
// report.
bool esBaseAjena(const QString& archivo) {
    const QFileInfo info(archivo);
    if (!info.isFile()) return false;
    if (info.size() == 0) return true;
    sqlite3* db = nullptr;
    const QByteArray ruta = QFile::encodeName(archivo);
    // Read-write but only read: a read-only connection cannot remove the
    // journal files it makes.
    if (sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    int hallada = -1;  // unknown
    if (sqlite3_prepare_v2(db,
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                           "name = ?1 COLLATE NOCASE",
                           -1, &st, nullptr) == SQLITE_OK) {
        hallada = 0;
        for (const esquema::Tabla* t : esquema::tablasNucleo()) {
            const QByteArray n = t->nombre.toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            sqlite3_reset(st);
            if (rc == SQLITE_ROW) {
                hallada = 1;
                break;
            }
            if (rc != SQLITE_DONE) {
                hallada = -1;
                break;
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return hallada == 0;
}

void resumenFinal(const Ejecutor& e) {
    QTextStream err(stderr);
    err << "dbinstall: la actualización terminó con " << e.fallos() << " error(es):\n";
    for (const QString& l : e.resumen()) err << "  - " << l << "\n";
    err.flush();
}

}  // namespace

QString ArchivoBaseDatos(const QString& ruta) {
    const QString carpeta = config::RutaConfigurada(config::LeeOpcion("DBPath"));
    return (carpeta.isEmpty() ? ruta : carpeta) + config::LeeOpcion("DBName");
}

std::unique_ptr<datos::Base> AbreBaseDatos(const QString& ruta) {
    const QString archivo = ArchivoBaseDatos(ruta);
    if (esBaseAjena(archivo)) {
        mensajes::MsgBox(
            "El archivo " + archivo + " no es la base de datos del QVR; no se modificó.",
            mensajes::vbOKOnly, "Error de Conección");
        return nullptr;
    }
    try {
        auto base = std::make_unique<datos::Base>(archivo);
        // Damaged pages behind a whole header would let the run end well
        // and the next opening fail: refused before anything is written.
        base->compruebaIntegridad();
        return base;
    } catch (const datos::ErrorBase& ex) {
        const QString texto = ex.numero() == datos::ErrBloqueada
                                  ? numero(ex.numero()) + "- Base de datos esta bloqueda"
                                  : ex.descripcion() + "\n" + numero(ex.numero());
        mensajes::MsgBox(texto, mensajes::vbOKOnly, "Error de Conección");
        return nullptr;
    }
}

bool ActualizaEsquema(Ejecutor& e) {
    datos::Transaccion tr(e.base());
    const int antes = e.fallosSentencias();
    CreaTablasKZI(e);
    CreaTablasKZE(e);
    CreaTablasKZA(e);
    CreaTablasKXE(e);
    CreaIndices(e);
    if (e.fallosSentencias() > antes) {
        tr.deshace();
        e.cuentaFallo("esquema: no se aplicó ningún cambio de tablas");
        return false;
    }
    tr.confirma();
    return true;
}

bool ActualizaTablas(Ejecutor& e, const QString& rutaSistema) {
    // The whole run is one transaction: a kill, a full disk or a failed
    // statement leaves the database as it was. What is only reported (a
    // refused send-table line, a missing send-table file, a table whose
    // rows share a key) still lets the rest of the run commit.
    std::optional<datos::Transaccion> tr;
    bool bien = corre(e, "inicio", [&] { tr.emplace(e.base()); });
    e.exigeTransaccion(bien);
    auto paso = [&](const QString& nombre, auto&& cuerpo) {
        bien = bien && corre(e, nombre, cuerpo) && e.fallosSentencias() == 0;
    };
    paso("esquema", [&] { ActualizaEsquema(e); });
    paso("propiedades de campos", [&] {
        for (const char* t : kAjustaCampos) AjustaCampos(e, t);
        for (const Desde& d : kAjustaCamposDesde) {
            AjustaCamposDesde(e, d.tabla, d.a, d.ka);
            AjustaCamposDesde(e, QString("H") + d.tabla, d.h, d.kh);
            AjustaCamposDesde(e, QString("TMP") + d.tabla, d.t, d.kt);
        }
    });
    paso("plan de cuentas", [&] { PasoPlanCuentas(e); });
    paso("países", [&] { PasoPaises(e); });
    paso("parámetros", [&] { PasoParametros(e, rutaSistema); });
    paso("confirmación", [&] { tr->confirma(); });
    e.exigeTransaccion(false);
    if (bien) return true;
    if (tr) {
        try {
            tr->deshace();
        } catch (const datos::ErrorBase&) {
            // the engine has rolled back on its own
        }
    }
    e.cuentaFallo("no se aplicó ningún cambio");
    mensajes::MsgBox("La actualización no se completó: la base de datos queda como estaba.",
                     mensajes::vbCritical);
    return false;
}

int Main() {
    mensajes::estableceTituloPrograma("dbinstall");
    if (const QString c = config::ClaveConNulo({"SysPath", "DBPath", "DBName"}); !c.isEmpty()) {
        mensajes::MsgBox(config::MensajeNulo(c), mensajes::vbCritical);
        return 1;
    }
    QString ruta = config::RutaConfigurada(config::LeeOpcion("SysPath"));
    if (ruta.isEmpty()) {
        mensajes::MsgBox("Debe instalar primero el QVR ", mensajes::vbInformation, "Mensaje");
        return 1;
    }
    if (ruta.endsWith("//")) ruta.chop(1);
    if (!QFileInfo(ruta).isDir()) {
        mensajes::MsgBox("No existe la carpeta del sistema " + ruta + " indicada en SysPath de " +
                             config::RutaIni() + ".",
                         mensajes::vbCritical);
        return 1;
    }
    // One run at a time.
    config::Instancia propia("dbinstall");
    if (!propia.adquiere()) {
        mensajes::MsgBox(propia.error().isEmpty()
                             ? "La instalación (dbinstall) ya está en ejecución."
                             : propia.error(),
                         propia.error().isEmpty() ? mensajes::vbExclamation : mensajes::vbCritical);
        return 1;
    }
    // The run re-creates TMPACTA, the working rows of the declaration open in
    // declform: not while one runs, and none can start until the run ends.
    config::Instancia declform("declform");
    if (!declform.adquiere()) {
        mensajes::MsgBox(
            declform.error().isEmpty()
                ? "La declaración (declform) está en ejecución. Ciérrela y vuelva a ejecutar la "
                  "instalación: la base de datos no se ha modificado."
                : declform.error(),
            declform.error().isEmpty() ? mensajes::vbExclamation : mensajes::vbCritical);
        return 1;
    }
    auto base = AbreBaseDatos(ruta);
    if (!base) return 1;
    Ejecutor e(*base);
    ActualizaTablas(e, ruta);
    base.reset();
    if (e.fallos() == 0) return 0;
    resumenFinal(e);
    return 1;
}

}  // namespace inserta
