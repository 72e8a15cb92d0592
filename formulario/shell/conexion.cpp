/*
 * Loads the suite's settings into the shared state and manages the program's one database
 * connection. LeeIni has to come before ConectaBase, which uses the paths it stores. ConectaBase
 * leaves the connection in estado::BaseDatos, where data controls and the ubigeo lookup find it,
 * and CierraBase releases it.
 */
#include "formulario/shell/conexion.h"

#include <QDir>
#include <memory>

#include "comun/config/config.h"
#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/shell/estado.h"

namespace comunes {

namespace {

// A number as the platform's Str writes it: a blank in place of the sign.
QString Str(int n) { return n < 0 ? QString::number(n) : " " + QString::number(n); }

}  // namespace

bool LeeIni() {
    const config::Suite s = config::LeeSuite();
    // The state is filled before the checks, so it holds the values read even when the result is
    // false.
    estado::RutaSistema = s.RutaSistema;
    estado::RutaTemporal = s.RutaTemporal;
    estado::ArchivoBase = s.ArchivoBase;
    estado::RutaReportes = s.RutaReportes;
    estado::UsuarioSistema = s.UsuarioSistema;

    // The first problem found is the one told. The last test also has an effect: with an existing
    // folder, setCurrent makes it the process's working directory.
    QString problema;
    if (!s.claveConNulo.isEmpty())
        problema = config::MensajeNulo(s.claveConNulo);
    else if (s.RutaSistema.isEmpty())
        problema =
            "No se ha indicado la carpeta del sistema (SysPath) en " + config::RutaIni() + ".";
    else if (!s.carpetaSistemaExiste() || !QDir::setCurrent(s.RutaSistema))
        problema = "No existe la carpeta del sistema " + s.RutaSistema +
                   " indicada en SysPath de " + config::RutaIni() + ".";
    if (problema.isEmpty()) return true;
    mensajes::MsgBox(problema, mensajes::vbCritical);
    return false;
}

bool ConectaBase() {
    config::EscribeOpcion("SystemDB", estado::RutaSistema + "KOLPA.MDW");
    try {
        // The new base is opened before the old one is closed, so a failed opening leaves the
        // current connection in place.
        auto base = std::make_unique<datos::Base>(estado::ArchivoBase);
        CierraBase();
        // Ownership passes to the raw pointer here; CierraBase deletes it.
        estado::BaseDatos = base.release();
        // Data controls naming the program's database share this connection.
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        InstalaConsultaUbigeo();
        return true;
    } catch (const datos::ErrorBase& e) {
        // Str puts a blank before a non-negative number: 70 would end the second form with " 70"
        // on its own line.
        const QString texto = e.numero() == datos::ErrBloqueada
                                  ? Str(e.numero()) + "- Base esta bloqueda"
                                  : e.descripcion() + "\n" + Str(e.numero());
        mensajes::MsgBox(texto, mensajes::vbOKOnly, "Error de Conección");
        return false;
    }
}

void InstalaConsultaUbigeo() {
    controles::UbigeoQVR::EstableceConsulta(
        [](controles::NivelUbigeo nivel, const QString& superior) {
            // The pointer is read at each lookup, so a reconnection is followed, and with no base
            // open the list of options is empty.
            if (!estado::BaseDatos) return controles::Opciones{};
            return controles::ConsultaUbigeoParam(*estado::BaseDatos)(nivel, superior);
        });
}

void CierraBase() {
    delete estado::BaseDatos;
    // Clearing the pointer makes a second call harmless, as deleting null does nothing.
    estado::BaseDatos = nullptr;
}

}  // namespace comunes
