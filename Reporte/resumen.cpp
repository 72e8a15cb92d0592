/*
 * Builds the summary of a declaration from its CAB row and DET boxes and writes it twice, as a
 * positioned spool page and as plain text, then renders the text into the file handed over. Main
 * drives the run: GeneraResumen gathers a DatosResumen, turns it into Linea lists and writes them,
 * ImprimePrn produces the .txt, and a copy goes to the temporary folder. Failures inside
 * GeneraResumen travel as Fallo, while ImprimePrn shows its own message and returns false.
 * Registro collects what the run has created, so Main can undo it after either kind of failure.
 */
#include "Reporte/resumen.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "comun/datos/datos.h"
#include "comun/envio/programa.h"
#include "comun/impresion/escritor.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/spool/spool.h"
#include "comun/texto/texto.h"

namespace reporte {

namespace {

constexpr const char* kTituloEjecucion = "Error de Ejecución";

Fallo falloBase(const datos::ErrorBase& ex) {
    return {"Error " + QString::number(ex.numero()) + "\n" + ex.descripcion(), kTituloEjecucion,
            mensajes::vbCritical};
}

// The prefix brings its own trailing blank; the closing period is added here.
Fallo falloArchivo(const QString& prefijo, const QString& ruta) {
    return {prefijo + ruta + ".", envio::TituloPrograma, mensajes::vbCritical};
}

// A column holding nothing but blanks comes out empty, which is how GeneraResumen tells an unused
// payment column from a used one.
QString pago(const QVariant& v) { return texto::Trim(datos::TextoDe(v)); }

// The amount of a box: no row, Null or an empty text is 0.
Moneda montoCasilla(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                    const QString& casilla) {
    // The box goes last because its placeholder follows those of condicion() in the statement.
    QVariantList p = clave.parametros();
    p << casilla;
    const QVariant v =
        base.escalar("SELECT I_VALOR FROM DET WHERE " + clave.condicion() + " AND CASILLA = ?", p);
    const QString t = texto::Trim(datos::TextoDe(v));
    if (t.isEmpty()) return {};
    Moneda m;
    // Text that is no amount stops the run instead of passing for 0, which would print a false
    // figure.
    if (!Moneda::Convierte(t, &m))
        throw Fallo{"No se pudo leer el valor de la casilla " + casilla + ".", kTituloEjecucion,
                    mensajes::vbCritical};
    return m;
}

void traza(const QString& linea) {
    // The trace is a log: a failure to write it leaves the summary as it is.
    texto::Archivo1252 f;
    if (f.abre("Trace.txt", true)) f.escribeLinea(linea);
    f.cierra();
}

}  // namespace

// The key drops a month of "00": "202300" becomes "2023", while "202305" stays whole.
QString ClavePeriodo(const QString& p) {
    return texto::Mid(p, 5, 2) == "00" ? texto::Left(p, 4) : p;
}

// "202305" reads "05/2023" and "202300" reads "2023". Give it the period as it came in the
// argument: the shortened key "2023" has no month part left and would read "/2023".
QString TextoPeriodo(const QString& p) {
    return texto::Mid(p, 5, 2) == "00" ? texto::Left(p, 4)
                                       : texto::Mid(p, 5, 2) + "/" + texto::Left(p, 4);
}

QString NombreContribuyente(datos::Base& base, int tipDoc, const QString& numero) {
    return texto::Trim(datos::TextoDe(base.escalar(
        "SELECT Nombre FROM CONT WHERE Tip_doc_d = ? AND Doc_id_d = ?", {tipDoc, numero})));
}

// Not DescParam: a type whose short name reads "OTROS" shows it here.
QString TipoDocumentoCorto(datos::Base& base, int tipDoc) {
    // Funcion is a fixed-width text; the short name takes 12 characters from position 32.
    const datos::Recordset rs =
        base.abre("SELECT Funcion FROM PARAM WHERE Numero = '044' AND Argumento = ?",
                  {QString::number(tipDoc)});
    // The default covers a missing row; a row whose name is blank gives an empty text.
    if (rs.vacio()) return "RUC";
    return texto::Trim(texto::Mid(rs.texto(0), 32, 12));
}

QString NombreBancoCorto(datos::Base& base, const QString& codigo) {
    return texto::Trim(parametros::DescParam(base, "004", codigo, 12, 38));
}

// Rounds to whole units before the mask is applied, so decimals are gone from the summary's
// amounts.
QString TextoMonto(const Moneda& m) {
    return texto::Format(m.redondea(0).aDouble(), QString::fromLatin1(texto::MascaraDisplay));
}

// Adds first and rounds afterwards, so a total can differ from the sum of the lines shown: 10.40 +
// 10.40 prints 10 and 10 but totals 21.
QString SumaMontos(const Moneda& a, const Moneda& b) { return TextoMonto(a + b); }

QString RellenaIzquierda(const QString& t, int ancho) { return impresion::RellenaIzq(t, ancho); }

// A default key is enough because the statement carries placeholders; the values are bound when
// cabecera opens it, and the trace shows the statement without them.
QString SentenciaCabecera() {
    return "SELECT * FROM CAB WHERE " + esquema::ClaveDeclaracion().condicion();
}

// ---------------------------------------------------------------- the two tables

std::vector<Linea> LineasPagina(const DatosResumen& d) {
    // With the six-character labels "Renta ", "ITF   " and "TOTAL ", the amounts end at columns 27
    // and 45 (6 + 21, then + 18). Changing a label's length shifts its row.
    auto montos = [](const QString& a, const QString& b) {
        return RellenaIzquierda(a, 21) + RellenaIzquierda(b, 18);
    };
    // The number is the vertical position on the page, and rows are 250 apart.
    std::vector<Linea> l = {
        {1500, "DOCUMENTO       : ", d.tipoCorto + "  " + d.numero},
        {1750, "RAZON SOCIAL    : ", d.nombre},
        {2000, "FORMULARIO      : ", d.formulario + "-QVR RENTA TERCERA CATEGORIA " + d.ejercicio},
        {2250, "PERIODO         : ", d.periodoTexto},
    };
    if (d.efectivo) l.push_back({2500, "FORMA DE PAGO   : ", "EFECTIVO"});
    if (d.cheque) {
        l.push_back({2500, "FORMA DE PAGO   : ", "CHEQUE"});
        l.push_back({2750, "BANCO           : ", d.banco + " - " + d.bancoCorto});
        l.push_back({3000, "NUMERO CHEQUE   : ", d.nroCheque});
    }
    // A header with neither payment column filled is shown as cash.
    if (!d.efectivo && !d.cheque) l.push_back({2500, "FORMA DE PAGO   : ", "EFECTIVO"});
    // These positions are fixed: without a cheque, 2750 and 3000 stay blank and the rest of the
    // page does not move up.
    const std::vector<Linea> resto = {
        {3250, "RECTIFICATORIA  : ", d.rectifica ? "SI" : "NO"},
        {3750, "TRIBUTO          IMP.RESULT.     MONTO PAGO", ""},
        {4000, "Renta ", montos(TextoMonto(d.renta), TextoMonto(d.rentaPago))},
        {4250, "ITF   ", montos(TextoMonto(d.itf), TextoMonto(d.itfPago))},
        {4500, "TOTAL ", montos(SumaMontos(d.renta, d.itf), SumaMontos(d.rentaPago, d.itfPago))},
        {5000, "NC ", d.valorHost + "  Fec.Generación: " + d.fecha},
    };
    l.insert(l.end(), resto.begin(), resto.end());
    return l;
}

// Here the order of the list places the lines, as GeneraResumen writes them one after another and
// ignores the number. That is why bank and cheque can share 5, and why gaps need lines of their
// own with a blank label.
std::vector<Linea> LineasTexto(const DatosResumen& d) {
    // Narrower than the page: after a six-character label the amounts end at columns 23 and 39.
    auto montos = [](const QString& a, const QString& b) {
        return RellenaIzquierda(a, 17) + RellenaIzquierda(b, 16);
    };
    std::vector<Linea> l = {
        {1, "DOCUMENTO      : ", d.tipoCorto + "  " + d.numero},
        {2, "RAZON SOCIAL   : ", d.nombre},
        {3, "FORMULARIO     : ", d.formulario + "-QVR RENTA TERCERA CATEGORIA " + d.ejercicio},
        {4, "PERIODO        : ", d.periodoTexto},
    };
    if (d.efectivo) l.push_back({5, "FORMA DE PAGO  : ", "EFECTIVO"});
    if (d.cheque) {
        l.push_back({5, "FORMA DE PAGO  : ", "CHEQUE"});
        l.push_back({5, "BANCO          : ", d.banco + " - " + d.bancoCorto});
        l.push_back({5, "NUMERO CHEQUE  : ", d.nroCheque});
    }
    if (!d.efectivo && !d.cheque) l.push_back({5, "FORMA DE PAGO  : ", "EFECTIVO"});
    const std::vector<Linea> resto = {
        {6, "RECTIFICATORIA : ", d.rectifica ? "SI" : "NO"},
        {7, " ", ""},
        {8, "TRIBUTO    IMP.RESULT.     MONTO PAGO", ""},
        {9, "Renta ", montos(TextoMonto(d.renta), TextoMonto(d.rentaPago))},
        {10, "ITF   ", montos(TextoMonto(d.itf), TextoMonto(d.itfPago))},
        {11, "TOTAL ", montos(SumaMontos(d.renta, d.itf), SumaMontos(d.rentaPago, d.itfPago))},
        {12, " ", ""},
        {13, "NC ", d.valorHost + "  Fec.Generación: " + d.fecha},
    };
    l.insert(l.end(), resto.begin(), resto.end());
    return l;
}

// ---------------------------------------------------------------- the run

void Registro::deshace(datos::Base& base) const {
    // A listed file may not exist yet, or no longer; QFile::remove then just returns false and the
    // loop goes on.
    for (const QString& a : archivos) QFile::remove(a);
    // An empty name means the run never got as far as registering a spool row.
    if (archivoSpool.isEmpty()) return;
    try {
        base.ejecuta("DELETE FROM SPOOL WHERE CodRep = ? AND Archivo = ?",
                     {CodigoReporte, archivoSpool});
    } catch (const datos::ErrorBase&) {
        // The failure already shown is the one that matters.
    }
}

namespace {

// Needs the report already open. The entries at 0,0 carry page settings in tags, and the sheet
// count of 1 has to agree with the fixed "Pag. 01/01".
void CabeceraResumen(const QDateTime& ahora) {
    impresion::ImprimePos(0, 0, "<!font!>Courier New<!/font!>", false, 10, 0);
    impresion::ImprimePos(0, 0, "<!nHojas!>1<!/nHojas!>", false, 10, 0);
    impresion::ImprimePos(0, 0, "<!Orientacion!>V<!/Orientacion!>", false, 10, 0);
    impresion::ImprimePos(0, 0, "<!Color!>&H80000005&<!/Color!>", false, 10, 0);
    impresion::ImprimePos(300, 350, texto::FormatFecha(ahora.date(), "dd/mm/yyyy"), false, 10, 0);
    impresion::ImprimePos(5500, 350, "Pag. 01/01", false, 10, 0);
    impresion::ImprimePosNegrita(300, 600, texto::FormatFechaHora(ahora, "hh:mm:ss"), "false", 10,
                                 0);
    impresion::ImprimePosNegrita(1300, 1100, "Resumen de declaración generada - Formulario 0KZO",
                                 "false", 10, 0);
}

datos::Recordset cabecera(datos::Base& base, const esquema::ClaveDeclaracion& clave) {
    // Traced before the query, so the statement is on record even if opening it fails.
    traza(SentenciaCabecera());
    const datos::Recordset rs = base.abre(SentenciaCabecera(), clave.parametros());
    // Callers can read columns straight away, since an empty result never gets back to them.
    if (rs.vacio())
        throw Fallo{"No se encontró la declaración a resumir.", envio::TituloPrograma,
                    mensajes::vbCritical};
    return rs;
}

}  // namespace

// Returns the name, without folder or extension, of the text file written. Registro is filled
// along the way rather than at the end, so after a throw it already holds what has to be undone.
QString GeneraResumen(envio::Estado& e, const envio::Argumento& arg, Registro& registro) {
    datos::Base& base = *e.base;
    esquema::ClaveDeclaracion clave;
    clave.tipDoc = arg.tipoDocNumero();
    clave.docId = arg.numeroSinBlancos();
    // The database key uses the shortened period; file names and the printed period use the
    // argument's own.
    clave.periodo = ClavePeriodo(arg.periodo());
    clave.formulario = arg.formulario();
    const QString nombreBase = arg.formulario() + arg.periodo() + arg.semana() + arg.valorHost();
    // Read once, so the page and the text bear the same date even across midnight.
    const QDateTime ahora = texto::Ahora();

    // Held from the row's registration until the report has its name.
    std::optional<spool::ReporteEnCurso> enCurso;
    try {
        // 1. The spool row and its file. The row commits first: the report
        // takes its name only whole and synced, and a killed run's partial
        // file is the next report's to remove.
        enCurso.emplace(base, e.RutaReportes);
        // Stored at once, so any later failure lets deshace delete the row.
        registro.archivoSpool =
            enCurso->registra(CodigoReporte, arg.tipoDocNumero(), arg.numero(), e.UsuarioSistema);
        const QString rutaSpool = e.RutaReportes + registro.archivoSpool;
        const QString parcial = spool::RutaParcial(rutaSpool);
        // The folder check comes first, so a path outside the working folders is never opened.
        if (!envio::EnCarpetasDeTrabajo(e, rutaSpool) || !impresion::AbreReporte(parcial)) {
            impresion::CierraReporte();
            throw falloArchivo("No se pudo crear el archivo ", rutaSpool);
        }
        // Listed after the open succeeded, so a refused path is not deleted by the undo. Both
        // names are needed because a failure can fall before or after the renaming.
        registro.archivos << parcial << rutaSpool;

        // 2-3. The page of the header row.
        const datos::Recordset cab = cabecera(base, clave);
        DatosResumen d;
        d.tipoCorto = TipoDocumentoCorto(base, clave.tipDoc);
        d.numero = clave.docId;
        d.nombre = NombreContribuyente(base, clave.tipDoc, clave.docId);
        d.formulario = arg.formulario();
        d.ejercicio = arg.ejercicio();
        d.periodoTexto = TextoPeriodo(arg.periodo());
        d.valorHost = arg.valorHost();
        d.fecha = texto::FormatFecha(ahora.date(), "dd/mm/yyyy");
        // Any text in the column counts as a mark; what it says is not examined.
        d.efectivo = !pago(cab.valor("Efectivo")).isEmpty();
        d.cheque = !pago(cab.valor("Cheque")).isEmpty();
        d.banco = pago(cab.valor("BCOLIBRAD"));
        d.bancoCorto = d.cheque ? NombreBancoCorto(base, d.banco) : QString();
        d.nroCheque = pago(cab.valor("nrocheque"));
        const QVariant rectifica = cab.valor("Rectifica");
        // Null, 0 and text without a leading number all mean NO.
        d.rectifica = !rectifica.isNull() && texto::Val(rectifica.toString()) != 0;
        d.renta = montoCasilla(base, clave, "146");
        d.rentaPago = montoCasilla(base, clave, "180");
        d.itf = montoCasilla(base, clave, "165");
        d.itfPago = montoCasilla(base, clave, "181");
        // Checked before anything is printed, because SumaMontos adds the same pairs later without
        // looking for overflow.
        if ((d.renta + d.itf).desbordada() || (d.rentaPago + d.itfPago).desbordada())
            throw Fallo{"Error 6\nDesbordamiento", kTituloEjecucion, mensajes::vbCritical};

        CabeceraResumen(ahora);
        for (const Linea& l : LineasPagina(d))
            impresion::ImprimePos(300, l.y, l.etiqueta + l.valor, false, 10, 0);
        // The file is closed first and takes its final name only if closing succeeded.
        if (!impresion::CierraReporte() || !spool::DaNombre(rutaSpool, parcial))
            throw falloArchivo("No se pudo escribir el archivo ", rutaSpool);
        enCurso.reset();

        // 5. The plain-text rendition.
        const QString rutaTexto = e.RutaReportes + nombreBase + ".PRN";
        envio::Salida salida;
        if (!envio::EnCarpetasDeTrabajo(e, rutaTexto) || !salida.abre(rutaTexto))
            throw falloArchivo("No se pudo crear el archivo ", rutaTexto);
        registro.archivos << rutaTexto;
        // The row itself is not used, as d is already filled; the call leaves a second trace line
        // and stops the run if the header has gone meanwhile.
        cabecera(base, clave);
        for (const Linea& l : LineasTexto(d)) salida.SalidaLinea(l.etiqueta + l.valor);
        if (!salida.cierra()) throw falloArchivo("No se pudo escribir el archivo ", rutaTexto);
    } catch (const datos::ErrorBase& ex) {
        // Closed before the exception leaves, because Main's undo then deletes the file. The
        // report may already be closed at this point.
        impresion::CierraReporte();
        // Main catches Fallo alone, so database errors are converted here.
        throw falloBase(ex);
    } catch (const Fallo&) {
        impresion::CierraReporte();
        throw;
    }
    return nombreBase;
}

// ---------------------------------------------------------------- rendering

bool ImprimePrn(const envio::Estado& e, const QString& nombre, QString* rutaSalida) {
    // Copies the text report to a .txt, leaving out lines that carry a "<!" directive. Returns
    // false after showing its own message, so the caller must not show another.
    const QString entrada = e.RutaReportes + nombre;
    // Cut at the first dot: "X.PRN" gives "X.txt". The path is set before anything can fail, so
    // the caller can list the file for removal in either case.
    const int punto = nombre.indexOf(u'.');
    *rutaSalida = e.RutaReportes + (punto >= 0 ? nombre.left(punto) : nombre) + ".txt";
    envio::Salida salida;
    if (!envio::EnCarpetasDeTrabajo(e, *rutaSalida) || !salida.abre(*rutaSalida)) {
        mensajes::MsgBox("No se pudo crear el archivo " + *rutaSalida + ".", mensajes::vbCritical,
                         envio::TituloPrograma);
        return false;
    }
    if (!envio::ExisteArchivo(entrada)) {
        mensajes::MsgBox("Archivo Físico del Reporte no Existe", mensajes::vbCritical,
                         "Error al Imprimir");
        salida.cierra();  // left empty
        return false;
    }
    auto errorTecnico = [&](int numero, const QString& descripcion) {
        mensajes::MsgBox("Error Técnico : ( " + QString::number(numero) + ") " + descripcion,
                         mensajes::vbCritical, "Impresión");
        salida.descarta();  // not whole: no file under its name
        return false;
    };
    QStringList lineas;
    // The input is read whole before any line is written.
    if (!texto::LeeLineas1252(entrada, lineas))
        return errorTecnico(57, "Error de E/S en el dispositivo");
    for (const QString& linea : lineas) {
        // Only the first directive of a line is looked at, and such a line is never copied to the
        // output.
        const int abre = linea.indexOf(QStringLiteral("<!"));
        if (abre < 0) {
            salida.SalidaLinea(linea);
            continue;
        }
        const int cierra = linea.indexOf(QStringLiteral("!>"), abre + 2);
        if (cierra < 0) return errorTecnico(5, "Llamada a procedimiento o argumento no válido");
        // For "<!font!>Courier New<!/font!>" abre is 0 and cierra is 6, so 8 characters are taken:
        // "<!font!>".
        const QString directiva = linea.mid(abre, cierra + 2 - abre);
        if (directiva == "<!np!>") {
            salida.paginaPendiente = true;
        } else if (directiva == "<!font!>" || directiva == "<!fontsize!>") {
            // "<!font!>" gives "<!/font!>", searched for after the opening tag. Other directives
            // are accepted without a closing one.
            const QString fin = "<!/" + directiva.mid(2);
            if (linea.indexOf(fin, cierra + 2) < 0)
                return errorTecnico(5, "Llamada a procedimiento o argumento no válido");
        }
    }
    if (!salida.cierra()) return errorTecnico(57, "Error de E/S en el dispositivo");
    return true;
}

int Main(const QStringList& argumentos) {
    enum { Entregado = 0, Falla = 1 };
    envio::Inicio inicio(envio::Cual::Resumen);
    // Zero or more is a final exit code; a negative value means the start-up went well and the run
    // continues.
    if (const int fin = inicio.corre(argumentos, Falla); fin >= 0) return fin;
    envio::Estado& e = inicio.estado;
    const envio::Argumento& arg = inicio.argumento;
    // Must be put together exactly as in GeneraResumen, since the .PRN written there is looked up
    // by this name.
    const QString nombreBase = arg.formulario() + arg.periodo() + arg.semana() + arg.valorHost();
    const QString copia = e.RutaTemporal + nombreBase + ".TXT";

    Registro registro;
    // Takes null when the message has already been shown, and then just undoes the run.
    auto falla = [&](const Fallo* f) {
        if (f) mensajes::MsgBox(f->texto, f->estilo, f->titulo);
        registro.deshace(*e.base);
        // An older hand-over copy must not pass for this run's.
        if (envio::EnCarpetasDeTrabajo(e, copia)) QFile::remove(copia);
        return Falla;
    };
    try {
        GeneraResumen(e, arg, registro);
    } catch (const Fallo& f) {
        return falla(&f);
    }
    QString salida;
    const bool impreso = ImprimePrn(e, nombreBase + ".PRN", &salida);
    // Listed before the result is tested, so the undo also removes the empty file left when the
    // input is missing.
    registro.archivos << salida;
    if (!impreso) return falla(nullptr);
    // The copy is the last step: once it is made nothing else can fail, and the spool row and
    // report files stay.
    if (!envio::EnCarpetasDeTrabajo(e, copia) || !envio::CopiaArchivo(salida, copia)) {
        const Fallo f = falloArchivo("No se pudo escribir el archivo ", copia);
        return falla(&f);
    }
    return Entregado;
}

}  // namespace reporte
