#pragma once
// A suite folder for tests, in a temporary directory: KOLPA.INI (SysPath,
// DBPath, DBName, SysUser), TMP/ with the send-table file, RPT/, and the
// database with the suite's core tables. KOLPA_INI points at it for the
// object's lifetime, and XDG_RUNTIME_DIR at its own folder run/ (the
// programs' instance locks). With instalar, dbinstall's update run has run on it.
//
//   pruebas::SuitePrueba suite;                     // core tables only
//   pruebas::SuitePrueba suite({.instalar = true}); // plus the form's schema
//   datos::Base& db = suite.base();
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "pruebas/entorno.h"

namespace datos {
class Base;
}

namespace pruebas {

struct OpcionesSuite {
    bool instalar = false;            // run dbinstall's update run
    QString usuario = "USUARIO";      // SysUser
    QString nombreBase = "kolpa.db";  // DBName
};

class SuitePrueba {
public:
    explicit SuitePrueba(const OpcionesSuite& opciones = {});
    ~SuitePrueba();
    SuitePrueba(const SuitePrueba&) = delete;
    SuitePrueba& operator=(const SuitePrueba&) = delete;

    QString carpeta() const;       // SysPath, ends with "/"
    QString temporal() const;      // carpeta() + "TMP/"
    QString reportes() const;      // carpeta() + "RPT"
    QString ini() const;           // KOLPA.INI
    QString archivoBase() const;   // DBPath + DBName
    QString archivoEnvio() const;  // TMP/envKZO.txt

    // Writes a key of section Options of KOLPA.INI.
    void escribeOpcion(const QString& clave, const QString& valor);

    // The suite database, opened on first use and kept open.
    datos::Base& base();
    void cierraBase();

    // Rows of the suite's users and taxpayers (document type 6); the owner
    // defaults to the suite's SysUser.
    void agregaUsuario(const QString& usuario, const QString& tipo);
    void agregaContribuyente(const QString& ruc, const QString& nombre,
                             const QString& usuario = QString());

    // Runs dbinstall (the whole program, as started without arguments) with
    // its messages recorded; returns its exit status. The suite's own
    // connection is closed first.
    int instala();
    // The message texts of the last instala().
    const QStringList& mensajesInstalacion() const { return mensajes_; }

private:
    QTemporaryDir dir_;
    std::optional<Entorno> ini_;
    std::optional<Entorno> run_;
    QString usuario_;
    std::unique_ptr<datos::Base> base_;
    QStringList mensajes_;
};

}  // namespace pruebas
