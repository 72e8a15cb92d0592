/*
 * Takes a program from its command line to an open database, and writes its files so that a
 * failure does not pass for a finished file. Inicio::corre takes the instance lock, cuts the
 * argument and calls LeeIni, which fills the shared Estado and connects through ConectaBase; the
 * first refusal shows its message and ends the sequence. The file functions report failure by
 * their return value and show nothing, so their callers must test it.
 */
#include "comun/envio/programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "comun/config/config.h"
#include "comun/config/instancia.h"
#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"

namespace envio {

// Defined here because the header merely declares datos::Base, and the unique_ptr needs the
// complete type to delete it.
Estado::Estado() = default;
Estado::~Estado() = default;
Estado::Estado(Estado&&) noexcept = default;
Estado& Estado::operator=(Estado&&) noexcept = default;

bool LeeIni(Estado& e) {
    if (const QString c = config::ClaveConNulo({"SysPath", "DBPath", "DBName", "SysUser"});
        !c.isEmpty()) {
        mensajes::MsgBox(config::MensajeNulo(c), mensajes::vbCritical, TituloPrograma);
        return false;
    }
    // From here on relative paths resolve against this folder, the database's too, so it must be
    // set before the connection.
    e.RutaSistema = config::RutaConfigurada(config::LeeOpcion("SysPath"));
    if (e.RutaSistema.isEmpty() || !QDir::setCurrent(e.RutaSistema)) {
        mensajes::MsgBox("No se puede usar la carpeta del sistema \"" + e.RutaSistema + "\".",
                         mensajes::vbCritical, TituloPrograma);
        return false;
    }
    // Joined as they come: no separator is added between folder and name.
    e.ArchivoBase = config::RutaConfigurada(config::LeeOpcion("DBPath")) +
                    config::RutaConfigurada(config::LeeOpcion("DBName"));
    // A refusal here leaves RutaReportes, RutaTemporal and UsuarioSistema unset.
    if (!ConectaBase(e)) return false;
    e.RutaReportes = e.RutaSistema + "RPT/";
    e.RutaTemporal = e.RutaSistema + "TMP/";
    e.UsuarioSistema =
        config::LeePerfil(config::SeccionOpciones, "SysUser", QString(), config::RutaIni());
    return true;
}

bool ConectaBase(Estado& e) {
    // Told, and the connection is still tried.
    if (e.programa == Cual::Verificacion &&
        !config::EscribeOpcion("SystemDB", e.RutaSistema + "KOLPA.MDW"))
        mensajes::MsgBox("No se pudo escribir el archivo " + config::RutaIni() + ".",
                         mensajes::vbCritical, TituloPrograma);
    // A missing file is thrown to the catch below, so it is told and cleaned up like a failed
    // open.
    try {
        // A folder or a missing name is no database: never create one.
        if (!QFileInfo(e.ArchivoBase).isFile())
            throw datos::ErrorBase(datos::ErrNoAbre,
                                   "No se encuentra el archivo '" + e.ArchivoBase + "'.");
        e.base = std::make_unique<datos::Base>(e.ArchivoBase, false);
        return true;
    } catch (const datos::ErrorBase& ex) {
        const QString texto = ex.numero() == datos::ErrBloqueada
                                  ? " " + QString::number(ex.numero()) + "- Base esta bloqueda"
                                  : ex.descripcion() + "\n " + QString::number(ex.numero());
        mensajes::MsgBox(texto, mensajes::vbOKOnly, "Error de Conección");
        // When the open throws, the assignment never happens and an earlier connection would
        // remain; the reset makes false go with a null base.
        e.base.reset();
        return false;
    }
}

bool ExisteArchivo(const QString& ruta) {
    const QString r = texto::Trim(ruta);
    const int barra = r.lastIndexOf(u'/');
    // A name without a slash skips this test and is looked for in the current folder.
    if (barra >= 0 && !QFileInfo(r.left(barra + 1)).isDir()) return false;
    return QFileInfo(r).isFile();
}

bool EnCarpetasDeTrabajo(const Estado& e, const QString& ruta) {
    // The file itself need not exist, but its folder must: the canonical path of a missing folder
    // is empty. Links and ".." are resolved before comparing, so "TMP/../x.TXT" counts as being in
    // the parent of TMP.
    const QString carpeta = QFileInfo(QFileInfo(ruta).absolutePath()).canonicalFilePath();
    if (carpeta.isEmpty()) return false;
    for (const QString& c : {e.RutaReportes, e.RutaTemporal}) {
        const QString canonica = QFileInfo(c).canonicalFilePath();
        if (!canonica.isEmpty() && canonica == carpeta) return true;
    }
    return false;
}

bool ReemplazaArchivo(const QString& ruta, const QStringList& lineas) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Single writes are not tested: QSaveFile remembers a failed one, and the result is taken at
    // the end.
    for (const QString& l : lineas) f.write(texto::A1252(l + "\r\n"));
    return texto::GuardaEntero(f);
}

bool CopiaArchivo(const QString& origen, const QString& destino) {
    QFile o(origen);
    if (!o.open(QIODevice::ReadOnly)) return false;
    const QByteArray contenido = o.readAll();
    // readAll returns what it got even when reading failed, so the error is asked for before the
    // destination is touched; otherwise a partial copy could replace a good file.
    if (o.error() != QFile::NoError) return false;
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(contenido);
    return texto::GuardaEntero(f);
}

bool Salida::abre(const QString& ruta) {
    error_ = false;
    paginaPendiente = false;
    if (!archivo_.abreEntero(ruta)) error_ = true;
    return !error_;
}

bool Salida::SalidaLinea(const QString& linea) {
    if (!archivo_.abierto()) {
        error_ = true;
        return false;
    }
    // The line is written even if the page mark failed, and either failure gives false. error_
    // then stays set until the next abre, so a caller may pass over single results and test
    // cierra.
    bool bien = true;
    if (paginaPendiente) {
        bien = archivo_.escribeLinea(QString(QChar(15)));
        paginaPendiente = false;
    }
    bien = archivo_.escribeLinea(texto::Trim(linea).isEmpty() ? " " : linea) && bien;
    if (!bien) error_ = true;
    return bien;
}

bool Salida::cierra() {
    if (!archivo_.abierto()) return false;
    if (error_) {
        archivo_.descarta();
        return false;
    }
    // The program that reads it comes after this one ends: the file takes
    // its name synced, and a failed sync is a failed write.
    return archivo_.cierra();
}

void Salida::descarta() { archivo_.descarta(); }

// Keeps the instance type out of the header; Inicio's destructor is therefore defined below, where
// this struct is complete.
struct Inicio::Bloqueo {
    explicit Bloqueo(const QString& programa) : instancia(programa) {}
    config::Instancia instancia;
};

Inicio::Inicio(Cual programa) { estado.programa = programa; }
Inicio::~Inicio() = default;

int Inicio::corre(const QStringList& argumentos, int errorStatus) {
    mensajes::estableceTituloPrograma(TituloPrograma);
    // Held in a member, so the lock lasts as long as the Inicio object, which must outlive the
    // program's work.
    bloqueo_ = std::make_unique<Bloqueo>(estado.programa == Cual::Verificacion ? "sendcheck"
                                                                               : "summaryrep");
    if (!bloqueo_->instancia.adquiere()) {
        mensajes::MsgBox("La aplicación ya se encuentra en Ejecución", mensajes::vbInformation,
                         TituloPrograma);
        return errorStatus;
    }
    QString error;
    // Checked before LeeIni, so a bad argument is refused before the current folder changes,
    // SystemDB is written or the database is opened. Only the summary program demands the host's
    // value.
    if (!Argumento::Corta(argumentos, estado.programa == Cual::Resumen, &argumento, &error)) {
        mensajes::MsgBox(error, mensajes::vbCritical, TituloPrograma);
        return errorStatus;
    }
    if (!LeeIni(estado)) return errorStatus;
    return -1;
}

}  // namespace envio
