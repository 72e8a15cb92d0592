/*
 * Builds a throwaway suite folder, points the environment at it and hands tests a database
 * connection. The constructor's order matters: environment, folders, options, send table,
 * database, then the optional install. Paths derive from dir_, except archivoBase(), which asks
 * the configuration and so needs KOLPA_INI and SysPath set first. base_ is the one connection the
 * object holds; instala() drops it and the next base() opens another.
 */
#include "pruebas/suite_prueba.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "Inserta/instalador.h"
#include "comun/config/config.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "suite/demo.h"

namespace pruebas {

SuitePrueba::SuitePrueba(const OpcionesSuite& o) : usuario_(o.usuario) {
    if (!dir_.isValid()) throw std::runtime_error("no se pudo crear la carpeta temporal");
    // Set before any option is read: archivoBase() goes through config::LeeOpcion, which has to
    // find this folder's KOLPA.INI.
    ini_.emplace("KOLPA_INI", ini().toUtf8());
    // Program locks (declform's single instance) live in the runtime folder:
    // one of the suite's own, so that no other test or program run meets them.
    const QString run = carpeta() + "run";
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    run_.emplace("XDG_RUNTIME_DIR", run.toUtf8());
    QDir().mkpath(temporal());
    QDir().mkpath(reportes());
    escribeOpcion("SysPath", carpeta());
    escribeOpcion("DBPath", carpeta());
    escribeOpcion("DBName", o.nombreBase);
    escribeOpcion("SysUser", o.usuario);
    texto::Archivo1252 envio;
    bool escrito = envio.abre(archivoEnvio());
    // The first failed line stops further writing, yet cierra() still runs before the result is
    // tested.
    for (const QString& l : suite::LineasEnvio()) escrito = escrito && envio.escribeLinea(l);
    if (!envio.cierra() || !escrito) throw std::runtime_error("no se pudo escribir envKZO.txt");
    {
        // The block closes this connection before the installer runs on the same file.
        datos::Base b(archivoBase(), true);
        esquema::creaNucleo(b);
    }
    if (o.instalar && instala() != 0)
        throw std::runtime_error(("dbinstall falló: " + mensajes_.join(" | ")).toStdString());
}

SuitePrueba::~SuitePrueba() {
    // Connection first, then the environment; dir_ is destroyed after this body and removes the
    // folder last.
    base_.reset();
    run_.reset();
    ini_.reset();
}

QString SuitePrueba::carpeta() const { return dir_.path() + "/"; }
QString SuitePrueba::temporal() const { return carpeta() + "TMP/"; }
QString SuitePrueba::reportes() const { return carpeta() + "RPT"; }
QString SuitePrueba::ini() const { return carpeta() + "KOLPA.INI"; }
QString SuitePrueba::archivoBase() const {
    return inserta::ArchivoBaseDatos(config::RutaConfigurada(config::LeeOpcion("SysPath")));
}
QString SuitePrueba::archivoEnvio() const { return temporal() + "envKZO.txt"; }

void SuitePrueba::escribeOpcion(const QString& clave, const QString& valor) {
    config::EscribePerfil(config::SeccionOpciones, clave, valor, ini());
}

datos::Base& SuitePrueba::base() {
    // References handed out earlier dangle once cierraBase() or instala() has run; call base()
    // again.
    if (!base_) base_ = std::make_unique<datos::Base>(archivoBase());
    return *base_;
}

void SuitePrueba::cierraBase() { base_.reset(); }

void SuitePrueba::agregaUsuario(const QString& usuario, const QString& tipo) {
    base().ejecuta("INSERT INTO CLAVES (Usuario, Nombre, tipo) VALUES (?, ?, ?)",
                   {usuario, usuario, tipo});
}

void SuitePrueba::agregaContribuyente(const QString& ruc, const QString& nombre,
                                      const QString& usuario) {
    // isNull() tells an omitted owner from an empty one: "" is stored as given.
    base().ejecuta(
        "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Persona, Nombre, Tipo_Ingreso, Usuario) "
        "VALUES (6, ?, '2', ?, 1, ?)",
        {ruc, nombre, usuario.isNull() ? usuario_ : usuario});
}

int SuitePrueba::instala() {
    cierraBase();
    // Has to exist before Main() starts so that its messages are recorded; mensajes_ is then
    // replaced, not extended.
    mensajes::GrabadoraInstalada g;
    const int estado = inserta::Main();
    mensajes_ = g->textos();
    return estado;
}

}  // namespace pruebas
