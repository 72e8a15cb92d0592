/*
 * Sets up a demo suite on disk and runs the installer on it. CreaSuite makes the folders, the
 * configuration, the database rows and the send table, in that order, and can be repeated to
 * complete an earlier attempt. EjecutaDbinstall then starts the installer as a separate process
 * that finds the suite through KOLPA_INI, and EscribeImportaciones adds sample files named after
 * the first demo taxpayer. Failures come back as false with a message in *error, so error must not
 * be null.
 */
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
    // Built on the first call and kept until the program ends, so returned references stay valid.
    // UsuarioDemo has to match one of these names.
    static const std::vector<Usuario> u = {
        {"ADMIN", "Administrador del QVR", "0"},
        {"CONTADOR", "Contador de las empresas", "1"},
        {"ASISTENTE", "Asistente contable", "1"},
    };
    return u;
}

// Taxpayer numbers with a valid check digit.
const std::vector<Contribuyente>& Contribuyentes() {
    // Each owner has to be a Usuario above. The first entry also names the files of
    // EscribeImportaciones, so a new first entry renames them.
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
    // filePath adds the separator if needed, so the folder may come with or without a final slash.
    return QDir(carpetaSuite).filePath("TMP/envKZO.txt");
}

QStringList LineasEnvio() {
    // The send step's values are the suite's own; these are plausible ones.
    QStringList lineas;
    // Counts written rows only: CONTROL takes 1, and skipped tables leave no gap.
    int indice = 1;
    auto linea = [&](const QString& origen, const QString& destino, int obliga) {
        // The first arg() fills %1 and %2, and the next two fill %3 and %4. CONTROL gives
        // "0KZO|CONTROL|||1|1|1|2|3|4|5|6|7|".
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
        // CAB and DET carry 1 in the sixth field, as CONTROL does; the other tables carry 0.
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
    // Stops at the first key that fails; the keys written before it stay.
    for (const auto& [clave, valor] : claves)
        if (!config::EscribePerfil(config::SeccionOpciones, clave, valor, ini)) return false;
    return true;
}

}  // namespace

bool EscribeEnvio(const QString& archivo) {
    QByteArray todo;
    // The whole text is encoded in memory first, so the file is replaced in a single call.
    for (const QString& l : LineasEnvio()) todo += texto::A1252(l + "\r\n");
    return config::ReemplazaArchivo(archivo, todo);
}

bool CreaSuite(const QString& carpetaDada, const QString& ini, QString* error) {
    // Absolute, so that the stored paths hold for programs started from another folder, and
    // without a final slash, since the code below adds its own: "demo/" under /srv gives SysPath
    // "/srv/demo/".
    const QString carpeta = QDir::cleanPath(QFileInfo(carpetaDada).absoluteFilePath());
    QDir d;
    // The empty entry makes the suite folder itself. mkpath also succeeds on an existing folder,
    // which lets a second run through.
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
        // Users, taxpayers and reference rows go in together: an exception before confirma()
        // leaves none of them. The core tables come earlier because the inserts need them.
        datos::Transaccion t(base);
        for (const Usuario& u : Usuarios())
            base.ejecuta("INSERT OR IGNORE INTO CLAVES (Usuario, Nombre, tipo) VALUES (?, ?, ?)",
                         {u.usuario, u.nombre, u.tipo});
        // The RUC's prefix decides Tipo_Persona: 10102030406 is stored as "N", 20100047218 as "J".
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
    // The rows are committed by now; a failure here leaves the database in place for the next call
    // to complete.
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
    // Added to a copy of the environment, so this process keeps its own. The path is absolute so
    // that it does not depend on a working directory.
    env.insert("KOLPA_INI", QFileInfo(ini).absoluteFilePath());
    p.setProcessEnvironment(env);
    // The child writes straight to this program's own output, which leaves only its exit status to
    // examine.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(programa, {});
    if (!p.waitForStarted() || !p.waitForFinished(-1)) {
        *error = "No se pudo ejecutar " + programa;
        return false;
    }
    // A crash counts as a failure whatever exitCode() holds, since that value means something only
    // after a normal exit.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = "dbinstall terminó con el código " + QString::number(p.exitCode());
        return false;
    }
    return true;
}

bool EscribeImportaciones(const QString& carpeta, const QString& libro, QStringList* escritos,
                          QString* error) {
    const QString destino = QDir(carpeta).filePath("IMPORTAR");
    if (!QDir().mkpath(destino)) {
        *error = "No se puede crear la carpeta " + destino;
        return false;
    }
    const QString ruc = QString::fromLatin1(Contribuyentes().front().ruc);
    // With the first taxpayer this is "0KZO20100047218", so the trial balance is
    // "0KZO201000472182018.TXT".
    const QString f = "0KZO" + ruc;
    // A valid line or two of each kind a window offers (the exports' page of
    // the form is hidden: no sample); the formats are the import windows'
    // (README, "Demo import files").
    const struct {
        // Fields end in "|", empty ones included: the ALQUILERES line has six values and twelve
        // empty fields, 18 in all.
        QString nombre;
        QStringList lineas;
    } archivos[] = {
        {f + "2018.TXT", {"101|15000||2500|1200|||||", "40111||3200||500|||||"}},
        {f + "GASTOSREP.TXT", {"20600000005|Cliente de demostración|1500|"}},
        {f + "ALQUILERES.TXT", {"1|12345678|500.0|1|1|abc1234|" + QString(12, u'|')}},
        {f + "COLABORA.TXT", {"1|Contrato de demostración|6|20600000005|Socio uno|50|1|"}},
        {f + "317.TXT", {"3|1|2|3|4|5|6|7|2000|1500|"}},
        {f + "328.TXT", {"3|1|2|3|4|5|6|7|2000|1500|"}},
        {f + "128.TXT", {"201805|10|20|30|40|50|"}},
        {f + "126.TXT", {"201806|01234|"}},
        {f + "131.TXT", {"201807|1500|"}},
        {f + "120.TXT",
         {"6|20600000005|0||||Empresa de demostración sa|20000|",
          "1|12345678|1|perez|diaz|juan||30000|"}},
        {f + "SOCIOS.txt",
         {"01|1|41234567|Juan Perez|15/03/1970||60|01/01/2010|",
          "02|6|20600000005|Empresa socia sac|||40|01/01/2013|"}},
    };
    for (const auto& a : archivos) {
        const QString ruta = QDir(destino).filePath(a.nombre);
        // A file that is kept is not added to escritos, which lists new files alone.
        if (QFileInfo::exists(ruta)) continue;
        QFile archivo(ruta);
        QByteArray bytes;
        for (const QString& l : a.lineas) bytes += texto::A1252(l) + "\r\n";
        // flush() brings out an error in the buffered bytes while it can still be reported; the
        // destructor's close could not return it.
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size() ||
            !archivo.flush()) {
            *error = "No se puede escribir " + ruta;
            return false;
        }
        if (escritos) *escritos << ruta;
    }
    const QString hoja = QDir(destino).filePath(f + "GASTOSREP.xls");
    if (!QFileInfo::exists(hoja)) {
        if (!QFile::copy(libro, hoja)) {
            *error = "No se puede copiar " + libro + " en " + hoja;
            return false;
        }
        // QFile::copy carries over the source's permissions, so the copy of a read-only workbook
        // would be read-only too.
        QFile(hoja).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::ReadOther);
        if (escritos) *escritos << hoja;
    }
    return true;
}

}  // namespace suite
