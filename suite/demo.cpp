#include "suite/demo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "comun/config/config.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "suite/datos_demo.h"

namespace suite {

const std::vector<Usuario>& Usuarios() {
    static const std::vector<Usuario> u = {
        {"ADMIN", "Administrador del QVR", "0"},
        {"CONTADOR", "Contador de las empresas", "1"},
        {"ASISTENTE", "Asistente contable", "1"},
    };
    return u;
}

// Taxpayer numbers with a valid check digit.
const std::vector<Contribuyente>& Contribuyentes() {
    static const std::vector<Contribuyente> c = {
        {"20100047218", "COMERCIAL ANDINA DEL SUR S.A.", "CONTADOR"},
        {"20512345671", "INVERSIONES MIRAFLORES S.A.C.", "CONTADOR"},
        {"20601234565", "TRANSPORTES RIO BLANCO E.I.R.L.", "CONTADOR"},
        {"10102030406", "QUISPE MAMANI JUAN CARLOS", "ASISTENTE"},
        {"15123456782", "MINERA LOS ANDES SUCURSAL", "ADMIN"},
        {"17102938470", "SERVICIOS INTEGRALES DEL NORTE", "ASISTENTE"},
    };
    return c;
}

QString ArchivoEnvio(const QString& carpetaSuite) {
    return QDir(carpetaSuite).filePath("TMP/envKZO.txt");
}

QStringList LineasEnvio() {
    // The send step's values are the suite's own; these are plausible ones.
    QStringList lineas;
    int indice = 1;
    auto linea = [&](const QString& origen, const QString& destino, int obliga) {
        lineas << QString("0KZO|%1|%2||%3|%4|1|2|3|4|5|6|7|")
                      .arg(origen, destino)
                      .arg(indice++)
                      .arg(obliga);
    };
    linea("CONTROL", "", 1);
    for (const esquema::Tabla& t : esquema::tablas()) {
        if (t.clase != esquema::Clase::Almacenada || !esquema::tieneHistoria(t.nombre)) continue;
        const bool principal = t.nombre.compare("CAB", Qt::CaseInsensitive) == 0 ||
                               t.nombre.compare("DET", Qt::CaseInsensitive) == 0;
        linea(t.nombre, t.nombre, principal ? 1 : 0);
    }
    return lineas;
}

namespace {

bool escribeIni(const QString& ini, const QString& carpeta) {
    const QString ruta = carpeta + "/";
    const std::pair<const char*, QString> claves[] = {
        {"SysPath", ruta},
        {"DBPath", ruta},
        {"DBName", NombreBase},
        {"SysUser", UsuarioDemo},
        {"SysVersion", "3.0"},
        {"SysMenu", "1"},
        {"VersionHost", "www.vorka.example"},
    };
    for (const auto& [clave, valor] : claves)
        if (!config::EscribePerfil(config::SeccionOpciones, clave, valor, ini)) return false;
    return true;
}

}  // namespace

bool EscribeEnvio(const QString& archivo) {
    QByteArray todo;
    for (const QString& l : LineasEnvio()) todo += texto::A1252(l + "\r\n");
    return config::ReemplazaArchivo(archivo, todo);
}

bool CreaSuite(const QString& carpetaDada, const QString& ini, QString* error) {
    const QString carpeta = QDir::cleanPath(QFileInfo(carpetaDada).absoluteFilePath());
    QDir d;
    for (const char* sub : {"", "/TMP", "/RPT", "/0KZO"}) {
        if (!d.mkpath(carpeta + sub)) {
            *error = "No se puede crear la carpeta " + carpeta + sub;
            return false;
        }
    }
    if (!escribeIni(ini, carpeta)) {
        *error = "No se puede escribir " + ini;
        return false;
    }
    try {
        datos::Base base(carpeta + "/" + NombreBase, true);
        esquema::creaNucleo(base);
        datos::Transaccion t(base);
        for (const Usuario& u : Usuarios())
            base.ejecuta("INSERT OR IGNORE INTO CLAVES (Usuario, Nombre, tipo) VALUES (?, ?, ?)",
                         {u.usuario, u.nombre, u.tipo});
        for (const Contribuyente& c : Contribuyentes())
            base.ejecuta(
                "INSERT OR IGNORE INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Persona, Nombre, "
                "Tipo_Ingreso, Usuario) VALUES (6, ?, ?, ?, 3, ?)",
                {c.ruc, QString(c.ruc).startsWith("10") ? "N" : "J", c.nombre, c.usuario});
        EscribeDatosSuite(base);
        t.confirma();
    } catch (const datos::ErrorBase& e) {
        *error = "Base de datos " + carpeta + "/" + NombreBase + ": " + e.descripcion();
        return false;
    }
    if (!EscribeEnvio(ArchivoEnvio(carpeta))) {
        *error = "No se puede escribir " + ArchivoEnvio(carpeta);
        return false;
    }
    return true;
}

bool EjecutaDbinstall(const QString& ini, const QString& programa, QString* error) {
    if (!QFileInfo(programa).isExecutable()) {
        *error = "No se encuentra dbinstall en " + programa;
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KOLPA_INI", QFileInfo(ini).absoluteFilePath());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(programa, {});
    if (!p.waitForStarted() || !p.waitForFinished(-1)) {
        *error = "No se pudo ejecutar " + programa;
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = "dbinstall terminó con el código " + QString::number(p.exitCode());
        return false;
    }
    return true;
}

}  // namespace suite
