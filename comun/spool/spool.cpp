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

}  // namespace

QString GrabaSpool(datos::Base& base, const QString& codRep, short tipDoc, const QString& docId,
                   const QString& usuario) {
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

namespace {
const QString kTemporal = QStringLiteral(".tmp");
}

QString RutaTemporal(const QString& ruta) { return ruta + kTemporal; }

bool DaNombre(const QString& ruta) { return DaNombre(ruta, RutaTemporal(ruta)); }

bool DaNombre(const QString& ruta, const QString& desde) {
    // rename(2) replaces the target in one step: there is never a moment
    // without the report under one of its names.
    return std::rename(QFile::encodeName(desde).constData(), QFile::encodeName(ruta).constData()) ==
           0;
}

void CompletaReportes(datos::Base& base, const QString& carpeta) {
    const QDir dir(carpeta);
    const QStringList temporales =
        dir.entryList({"*.PRN" + kTemporal}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& t : temporales) {
        const QString nombre = t.chopped(kTemporal.size());
        const bool registrado =
            !base.escalar("SELECT 1 FROM SPOOL WHERE Archivo = ?", {nombre}).isNull();
        // a rename that fails now is tried again by the next clean-up
        if (registrado)
            DaNombre(dir.filePath(nombre));
        else
            QFile::remove(dir.filePath(t));
    }
}

namespace {
const QString kParcial = QStringLiteral(".parcial");
}

QString RutaParcial(const QString& ruta) { return ruta + kParcial; }

QStringList RegistradosAntes() {
    return {QStringLiteral("RPJ096"), QStringLiteral("RPJ097"), QStringLiteral("RPJ098")};
}

ReporteEnCurso::ReporteEnCurso(datos::Base& base, const QString& carpeta,
                               const QStringList& codigos) {
    carpeta_ = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta_ < 0) return;  // the report's own open tells
    // Held by no job of this folder: no partial report is being written, and
    // every row of these codes that names no file is one a job killed left.
    if (::flock(carpeta_, LOCK_EX | LOCK_NB) == 0) {
        try {
            const QDir dir(carpeta);
            for (const QString& p :
                 dir.entryList({"*.PRN" + kParcial}, QDir::Files | QDir::Hidden, QDir::Name))
                QFile::remove(dir.filePath(p));
            QStringList sinReporte;
            for (const QString& codigo : codigos)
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
        } catch (...) {
            ::close(carpeta_);
            throw;
        }
    }
    // Shared from here on: other jobs of the folder run beside this one.
    while (::flock(carpeta_, LOCK_SH) != 0 && errno == EINTR) {
    }
}

ReporteEnCurso::~ReporteEnCurso() {
    if (carpeta_ >= 0) ::close(carpeta_);
}

}  // namespace spool
