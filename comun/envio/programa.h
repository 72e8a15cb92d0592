#pragma once
// What sendcheck and summaryrep share: the start-up up to the work proper,
// the configuration and the database, the file check, the line writer of
// their text files and the replacement of a file in one step.
#include <QString>
#include <QStringList>
#include <memory>

#include "comun/envio/argumento.h"
#include "comun/texto/texto.h"

namespace datos {
class Base;
}

namespace envio {

inline constexpr const char* TituloPrograma = "Presentación Telemática";

// The two programs; only sendcheck writes SystemDB before connecting.
enum class Cual { Verificacion, Resumen };

struct Estado {
    Cual programa = Cual::Verificacion;
    QString RutaSistema;     // SysPath, trimmed, the current folder
    QString ArchivoBase;     // DBPath + DBName
    QString RutaReportes;    // SysPath + "RPT/"
    QString RutaTemporal;    // SysPath + "TMP/"
    QString UsuarioSistema;  // SysUser as read, not trimmed
    std::unique_ptr<datos::Base> base;

    Estado();
    ~Estado();
    Estado(Estado&&) noexcept;
    Estado& operator=(Estado&&) noexcept;
};

// Configuration and database in this order: SysPath (made the current
// folder), DBPath, DBName, the connection, the two folders, SysUser. False
// after showing the message when one of the four holds a NUL (nothing else
// done), SysPath is no folder or the database does not open.
bool LeeIni(Estado& e);
// Opens the database shared, never creating it; sendcheck first writes
// SystemDB = SysPath + "KOLPA.MDW" (a failed write is told, and the
// connection tried all the same). False after "Error de Conección".
bool ConectaBase(Estado& e);

// The folder part of the path exists and a file of that name is in it.
bool ExisteArchivo(const QString& ruta);

// True when the folder of the path is, once resolved, the report or the
// temporary folder: the names built from the argument stay there.
bool EnCarpetasDeTrabajo(const Estado& e, const QString& ruta);

// Writes lines (each ended by CRLF) to a file in one step: a temporary file
// beside it, synced and renamed over it, so the file is never missing or
// half written.
bool ReemplazaArchivo(const QString& ruta, const QStringList& lineas);
// Copies a file the same way.
bool CopiaArchivo(const QString& origen, const QString& destino);

// The line writer of the programs' text files (Windows-1252, CRLF), each
// kept whole: under its name whole and synced, or nothing is (an older file
// of that name goes too).
class Salida {
public:
    bool abre(const QString& ruta);
    // An empty or all-blank text is written as one blank; a pending new
    // page first writes a line holding character 15.
    bool SalidaLinea(const QString& texto);
    // Gives the file its name; false, and no file, when opening, a write or
    // the sync failed.
    bool cierra();
    void descarta();  // no file under the name
    bool abierta() const { return archivo_.abierto(); }
    bool paginaPendiente = false;

private:
    texto::Archivo1252 archivo_;
    bool error_ = false;
};

// Start-up of either program up to the work proper: the single instance,
// the argument, LeeIni. Returns -1 to go on, else the exit status to end with
// (errorStatus for every refusal) after the message was shown.
class Inicio {
public:
    explicit Inicio(Cual programa);
    ~Inicio();
    int corre(const QStringList& argumentos, int errorStatus);

    Estado estado;
    Argumento argumento;

private:
    struct Bloqueo;
    std::unique_ptr<Bloqueo> bloqueo_;
};

}  // namespace envio
