#include "comun/spool/spool.h"

#include <QDir>
#include <QFile>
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

bool DaNombre(const QString& ruta) {
    // rename(2) replaces the target in one step: there is never a moment
    // without the report under one of its names.
    return std::rename(QFile::encodeName(RutaTemporal(ruta)).constData(),
                       QFile::encodeName(ruta).constData()) == 0;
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

}  // namespace spool
