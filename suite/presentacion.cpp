/*
 * Lists stored declarations and runs the two external programs that check and summarize one of
 * them. VerificaYResume writes the declaration's file, runs sendcheck, and goes on to summaryrep
 * only if the check returns 0. The exit status of each step decides which result file is read
 * back, and both programs' error output gathers in r.mensajes.
 */
#include "suite/presentacion.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"

namespace suite {

std::vector<DeclaracionGuardada> DeclaracionesGuardadas(datos::Base& base) {
    // The LEFT JOIN keeps a declaration whose taxpayer has no CONT row; its name is then null.
    const datos::Recordset rs = base.abre(
        "SELECT c.doc_id_d, t.Nombre, c.periodo FROM CAB c LEFT JOIN CONT t "
        "ON t.Tip_doc_d = c.tip_doc_d AND t.Doc_id_d = c.doc_id_d "
        "WHERE c.tip_doc_d = 6 AND c.formulario = '0KZO' ORDER BY c.doc_id_d, c.periodo");
    std::vector<DeclaracionGuardada> r;
    for (const QVariantList& f : rs.filas())
        r.push_back({datos::TextoDe(f[0]), datos::TextoDe(f[1]), datos::TextoDe(f[2])});
    return r;
}

QString ArgumentoEnvio(const QString& ruc, const QString& ejercicio, const QString& numero) {
    // Positions are fixed: 2 + 15 + 4 + 4 + 2 + 1 + 8 = 36 characters. An 11-digit RUC gets four
    // blanks; leftJustified does not cut a longer one.
    return "06" + ruc.leftJustified(15) + "0KZO" + ejercicio + "00" + "0" + numero;
}

QString ArchivoDeclaracion(const QString& carpetaSuite, const QString& ruc,
                           const QString& ejercicio) {
    // carpetaSuite has to end in "/". The RUC is not padded here: 20100047218 and 2018 give
    // "TMP/06201000472180KZO2018000.TXT".
    return carpetaSuite + "TMP/06" + ruc + "0KZO" + ejercicio + "00" + "0" + ".TXT";
}

namespace {

int corre(const QString& programa, const QString& argumento, QString& mensajes) {
    QProcess p;
    p.start(programa, {argumento});
    if (!p.waitForStarted()) {
        mensajes += "No se pudo iniciar " + programa + "\n";
        return -1;
    }
    p.waitForFinished(-1);
    mensajes += QString::fromUtf8(p.readAllStandardError());
    // -1 covers a crash as well as a failed start, so it cannot be mistaken for a program's own 0
    // or 1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

ResultadoEnvio VerificaYResume(const QString& programas, const QString& carpetaSuite,
                               const DeclaracionGuardada& d, const QString& numero) {
    ResultadoEnvio r;
    const QString archivo = ArchivoDeclaracion(carpetaSuite, d.ruc, d.ejercicio);
    {
        texto::Archivo1252 f;
        // Closed before sendcheck starts, because another process reads from disk, not from this
        // buffer.
        if (!f.abre(archivo) || !f.escribeLinea("0KZO|" + d.ruc + "|" + d.ejercicio + "|") ||
            !f.cierra()) {
            r.mensajes = "No se pudo escribir " + archivo + "\n";
            return r;
        }
    }
    const QString argumento = ArgumentoEnvio(d.ruc, d.ejercicio, numero);
    r.verificacion = corre(programas + "/Balanceo/sendcheck", argumento, r.mensajes);
    if (r.verificacion == 0) {
        r.resumen = corre(programas + "/Reporte/summaryrep", argumento, r.mensajes);
        if (r.resumen == 0)
            r.archivo = carpetaSuite + "TMP/0KZO" + d.ejercicio + "00" + "0" + numero + ".TXT";
    } else if (r.verificacion == 1) {
        // Status 1 points to the error list beside the declaration: the four characters ".TXT"
        // become ".ERR". Any other nonzero status leaves r.archivo empty and nothing is read.
        r.archivo = archivo.left(archivo.size() - 4) + ".ERR";
    }
    if (!r.archivo.isEmpty()) {
        QStringList lineas;
        // If the file cannot be read, contenido stays empty while archivo still names it.
        if (texto::LeeLineas1252(r.archivo, lineas)) r.contenido = lineas.join("\n");
    }
    return r;
}

}  // namespace suite
