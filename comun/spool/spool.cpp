#include "comun/spool/spool.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"

namespace spool {

namespace {

// A stored number: blanks around it allowed, digits only. A null or empty
// value counts as 0, as a missing row does.
qint64 NumeroEntero(const QVariant& v) {
    if (v.isNull()) return 0;
    const QString s = texto::Trim(v.toString());
    bool ok = !s.isEmpty();
    for (QChar c : s) ok = ok && c >= u'0' && c <= u'9';
    if (!ok) throw datos::ErrorBase(ErrTiposNoCoinciden, "No coinciden los tipos");
    return s.toLongLong();
}

qint64 Maximo(datos::Base& base, const QString& sql, const datos::Parametros& p = {}) {
    qint64 maximo = 0;
    const datos::Recordset rs = base.abre(sql, p);
    for (const QVariantList& fila : rs.filas()) {
        const QVariant& v = fila.value(0);
        if (v.isNull()) continue;
        maximo = std::max(maximo, NumeroEntero(v));
    }
    return maximo;
}

const QString kTemporal = QStringLiteral(".tmp");
const QString kParcial = QStringLiteral(".parcial");

// A name a file holds (a dangling link too: a rename would replace it).
bool Existe(const QString& ruta) {
    const QFileInfo f(ruta);
    return f.exists() || f.isSymLink();
}

// A number the folder holds under any of its report's names.
bool EnCarpeta(const QString& carpeta, const QString& nombre) {
    const QString ruta = QDir(carpeta).filePath(nombre);
    return Existe(ruta) || Existe(RutaTemporal(ruta)) || Existe(RutaParcial(ruta));
}

// GrabaSpool's row; with a folder, its name is also one that no file holds.
QString Registra(datos::Base& base, const QString& codRep, short tipDoc, const QString& docId,
                 const QString& usuario, const QString& carpeta) {
    // The write lock comes first: the maxima must not change before the insert.
    datos::Transaccion t(base);
    const qint64 secuencia = Maximo(base,
                                    "SELECT DISTINCT Secuencia FROM SPOOL WHERE CodRep = ? "
                                    "AND Secuencia IS NOT NULL",
                                    {codRep});
    const qint64 archivo = Maximo(base,
                                  "SELECT DISTINCT substr(Archivo, 1, 8) FROM SPOOL "
                                  "WHERE Archivo IS NOT NULL");
    // A number past eight digits no longer shows in the first eight
    // characters: the name must still be one that no row holds.
    qint64 numero = archivo + 1;
    QString nombre;
    for (;; ++numero) {
        nombre = texto::Format(double(numero), "00000000") + ".PRN";
        if (!carpeta.isEmpty() && EnCarpeta(carpeta, nombre)) continue;
        if (base.escalar("SELECT 1 FROM SPOOL WHERE Archivo = ?", {nombre}).isNull()) break;
    }
    base.ejecuta(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, TIP_DOC_D, Doc_id_d) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {codRep, texto::Format(double(secuencia + 1), "000000"), nombre, texto::Ahora(),
         usuario.left(esquema::tabla("SPOOL").columna("Usuario")->ancho), int(tipDoc), docId});
    t.confirma();
    return nombre;
}

// The report named by a file of the folder left under `sufijo`: a number,
// ".PRN", the suffix; empty for any other file.
QString ReporteDe(const QString& archivo, const QString& sufijo) {
    if (!archivo.endsWith(sufijo)) return QString();
    const QString nombre = archivo.chopped(sufijo.size());
    if (!nombre.endsWith(QStringLiteral(".PRN")) || nombre.size() <= 4) return QString();
    for (QChar c : nombre.chopped(4))
        if (c < u'0' || c > u'9') return QString();
    return nombre;
}

// What killed jobs left, with the folder held by no job.
void Asienta(datos::Base& base, const QString& carpeta) {
    const QDir dir(carpeta);
    const QStringList archivos = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The temporaries first: a whole import's row of a code of
    // RegistradosAntes names its report only once it has its name.
    for (const QString& a : archivos) {
        const QString nombre = ReporteDe(a, kTemporal);
        if (nombre.isEmpty()) continue;
        const bool registrado =
            !base.escalar("SELECT 1 FROM SPOOL WHERE Archivo = ?", {nombre}).isNull();
        // A name a file holds is never taken from it. A rename that fails
        // is tried again by the next clean-up.
        if (!registrado || Existe(dir.filePath(nombre)))
            QFile::remove(dir.filePath(a));
        else
            DaNombre(dir.filePath(nombre), dir.filePath(a));
    }
    for (const QString& a : archivos)
        if (!ReporteDe(a, kParcial).isEmpty()) QFile::remove(dir.filePath(a));
    QStringList sinReporte;
    for (const QString& codigo : RegistradosAntes())
        for (const auto& f : base.abre("SELECT Archivo FROM SPOOL WHERE CodRep = ? AND "
                                       "Archivo IS NOT NULL",
                                       {codigo}))
            if (!QFileInfo::exists(dir.filePath(f.texto(0)))) sinReporte << f.texto(0);
    if (!sinReporte.isEmpty()) {
        datos::Transaccion t(base);
        for (const QString& a : sinReporte)
            base.ejecuta("DELETE FROM SPOOL WHERE Archivo = ?", {a});
        t.confirma();
    }
}

}  // namespace

QString GrabaSpool(datos::Base& base, const QString& codRep, short tipDoc, const QString& docId,
                   const QString& usuario) {
    return Registra(base, codRep, tipDoc, docId, usuario, QString());
}

QString RutaTemporal(const QString& ruta) { return ruta + kTemporal; }

QString RutaParcial(const QString& ruta) { return ruta + kParcial; }

bool DaNombre(const QString& ruta, const QString& desde) {
    // rename(2) replaces the target in one step: there is never a moment
    // without the report under one of its names.
    return std::rename(QFile::encodeName(desde).constData(), QFile::encodeName(ruta).constData()) ==
           0;
}

QStringList RegistradosAntes() {
    return {QStringLiteral("RPJ096"), QStringLiteral("RPJ097"), QStringLiteral("RPJ098")};
}

ReporteEnCurso::ReporteEnCurso(datos::Base& base, const QString& carpeta)
    : base_(base), carpeta_(carpeta) {
    descriptor_ =
        ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) return;  // the report's own open tells
    // Held by no job of this folder: no report is being written in it.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        try {
            Asienta(base, carpeta);
        } catch (...) {
            ::close(descriptor_);
            throw;
        }
    }
    // Shared from here on: other jobs of the folder run beside this one.
    while (::flock(descriptor_, LOCK_SH) != 0 && errno == EINTR) {
    }
}

ReporteEnCurso::~ReporteEnCurso() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

QString ReporteEnCurso::registra(const QString& codRep, short tipDoc, const QString& docId,
                                 const QString& usuario) {
    return Registra(base_, codRep, tipDoc, docId, usuario, carpeta_);
}

}  // namespace spool
