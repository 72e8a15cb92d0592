/*
 * Describes each kind of import as data: file names, separators per line, report headings,
 * validator and writer. The numbered modes sit in one table searched by BuscaModo, while the
 * statement detail and the partners have functions of their own. The functions at the end combine
 * a mode with the form, the declarant and the casilla to give file names, the window caption and
 * the report header. The modes are built on first use and are not changed afterwards.
 */
#include "formulario/importacion/modos.h"

#include <vector>

#include "comun/texto/texto.h"

namespace importacion {

namespace {

// These constants are ready once this file's statics have been initialized, so the mode functions
// must not be called from a static initializer in another file.
const QString kDocumentos =
    QStringLiteral("Tipo Documento   Número Documento    Descripción Error");
// Dashes and blanks match the headings: 14 + 3 + 17 + 3 puts the description at offset 37, where
// kDocumentos has it. The exports heading reaches 37 too and so shares this rule.
const QString kGuiones = QString(14, u'-') + "   " + QString(17, u'-') + "   " + QString(77, u'-');
const QString kPeriodos = QStringLiteral("Periodo       Montos      Descripción Error");
// Here the description starts at offset 26, which is 9 + 1 + 13 + 3, as in kPeriodos.
const QString kGuionesPeriodos =
    QString(9, u'-') + " " + QString(13, u'-') + "   " + QString(77, u'-');

// The common shape of modes 6 to 10. The file endings are bare extensions because the casilla in
// the name tells the files apart. The code doubles as the workbook kind, so it must exist in the
// workbook table as well.
Modo Casilla(const QString& codigo, int separadores, Validador v, TipoEscritor e) {
    return {.codigo = codigo,
            .finTexto = ".TXT",
            .finLibro = ".XLS",
            .conCasilla = true,
            .separadores = separadores,
            .codRep = "RPJ103",
            .caption = "Importar detalle de la casilla ",
            .titulo = texto::Space(30) + "ERRORES AL IMPORTAR DETALLE DE CASILLA ",
            .tituloConCasilla = true,
            .columnas = kPeriodos,
            .guiones = kGuionesPeriodos,
            .tipoExcel = codigo,
            .validador = v,
            .escritor = e};
}

// Fields a mode does not name keep the default of Modo, and those it names must follow the order
// in which Modo declares them.
const std::vector<Modo>& Modos() {
    static const std::vector<Modo> modos = {
        {.codigo = "3",
         .finTexto = "GASTOSREP.TXT",
         .finLibro = "GASTOSREP.xls",
         .separadores = 3,
         .codRep = "RPJ101",
         .caption = "Importar Detalle de Gastos de Presentación",
         .titulo = texto::Space(30) + "ERRORES AL IMPORTAR DETALLE DE GASTOS DE REPRESENTACIÓN",
         .columnas = kDocumentos,
         .guiones = kGuiones,
         .tipoExcel = "3",
         .validador = ValidaGastos,
         .escritor = TipoEscritor::Gastos,
         .refresca = true,
         .cierra = true},
        {.codigo = "5",
         .finTexto = "EXPORTACIONES.TXT",
         .finLibro = "EXPORTACIONES.xls",
         .separadores = 5,
         .codRep = "RPJ102",
         .caption = "Importar detalle de exportaciones",
         .titulo = texto::Space(30) + "ERRORES AL IMPORTAR DETALLE DE EXPORTACIONES",
         .columnas = "Fecha Embarque  Número de DAM        Descripción Error",
         .guiones = kGuiones,
         .tipoExcel = "5",
         .validador = ValidaExportaciones,
         .escritor = TipoEscritor::Exportaciones,
         .refresca = true,
         .cierra = true},
        Casilla("6", 10, ValidaActivos, TipoEscritor::Activos),
        Casilla("7", 10, ValidaActivos, TipoEscritor::Activos),
        Casilla("8", 6, ValidaPagos, TipoEscritor::Pagos),
        Casilla("9", 2, ValidaPagos, TipoEscritor::Pagos),
        Casilla("10", 2, ValidaPagos, TipoEscritor::Pagos),
        {.codigo = "11",
         .finTexto = "ALQUILERES.TXT",
         .finLibro = "ALQUILERES.xls",
         .separadores = 18,
         .codRep = "RPJ104",
         .caption = "Importar detalle de alquileres",
         .titulo = texto::Space(30) + "ERRORES AL IMPORTAR DETALLE DE ALQUILERES",
         .columnas = kDocumentos,
         .guiones = kGuiones,
         .tipoExcel = "11",
         .validador = ValidaAlquileres,
         .escritor = TipoEscritor::Alquileres},
        // Its own report code: the declaration report keeps RPJ096.
        {.codigo = "12",
         .finTexto = "COLABORA.TXT",
         .finLibro = "COLABORA.xls",
         .separadores = 7,
         .codRep = "RPJ105",
         .caption = "Importar detalle de Contratos de Colaboración",
         .titulo = texto::Space(30) + "ERRORES AL IMPORTAR CONTRATOS DE COLABORACIÓN",
         .columnas = "Correlativo, Descripción, Tipo y Número de Doc.      Descripción Error",
         .guiones = QString(49, u'-') + "    " + QString(65, u'-'),
         .tipoExcel = "12",
         .validador = ValidaColaboracion,
         .escritor = TipoEscritor::Colaboracion,
         .refresca = true,
         .cierra = true},
    };
    return modos;
}

}  // namespace

// The pointer leads into the static table and stays valid. "CASEF" and "SOCIOS" are not in it, so
// searching for them gives nullptr, as any unknown code does.
const Modo* BuscaModo(const QString& codigo) {
    for (const Modo& m : Modos())
        if (m.codigo == codigo) return &m;
    return nullptr;
}

const Modo& ModoCasillaDetalle() {
    // With `alMenos` the 8 separators are a minimum: a line with 10 passes the format check and
    // one with 7 has the whole file refused.
    static const Modo m = {
        .codigo = "CASEF",
        .finTexto = ".TXT",
        .finLibro = ".xls",
        .conCasilla = true,
        .separadores = 8,
        .alMenos = true,
        .codRep = "RPJ099",
        .caption = "Importar Detalle de Casilla ",
        .titulo = texto::Space(10) +
                  "ERRORES AL IMPORTAR DETALLE DE CASILLAS EN ESTADOS FINANCIEROS - CASILLA ",
        .tituloConCasilla = true,
        .columnas = "Tipo Documento   Numero Documento    Descripcion Error",
        .guiones = kGuiones,
        .conHojas = false,
        .tipoExcel = "4",
        .validador = ValidaCasillaDetalle,
        .escritor = TipoEscritor::CasillaDetalle,
    };
    return m;
}

const Modo& ModoSocios() {
    // The partners' mode takes extra separators as well. Its rule has one blank after the first
    // column, as its heading does, so the description starts at 35 and kGuiones would not line up.
    static const Modo m = {
        .codigo = "SOCIOS",
        .finTexto = "SOCIOS.txt",
        .finLibro = "SOCIOS.XLS",
        .separadores = 8,
        .alMenos = true,
        .codRep = "RPJ100",
        .caption = "Importar Detalle de Socios",
        .titulo = texto::Space(30) + "ERRORES AL IMPORTAR DETALLE DE SOCIOS",
        .columnas = "Tipo Documento Numero Documento    Descripcion Error",
        .guiones = QString(14, u'-') + " " + QString(17, u'-') + "   " + QString(77, u'-'),
        .tipoExcel = "1",
        .validador = ValidaSocios,
        .escritor = TipoEscritor::Socios,
    };
    return m;
}

QString NombreTexto(const Modo& m, const QString& formulario, const QString& ruc,
                    const QString& casilla) {
    // With form "A", declarant "B" and casilla "101", mode 6 gives "AB101.TXT". Mode 3 ignores the
    // casilla and gives "ABGASTOSREP.TXT".
    return formulario + ruc + (m.conCasilla ? casilla : QString()) + m.finTexto;
}

QString NombreLibro(const Modo& m, const QString& formulario, const QString& ruc,
                    const QString& casilla) {
    // The same stem as NombreTexto, so both files of an import differ only in their ending.
    return formulario + ruc + (m.conCasilla ? casilla : QString()) + m.finLibro;
}

QString Caption(const Modo& m, const QString& casilla) {
    // The captions of modes with a casilla end in a blank, ready for the number to follow.
    return m.conCasilla ? m.caption + casilla : m.caption;
}

Cabecera CabeceraDe(const Modo& m, const QString& ruc, const QString& casilla) {
    // The title has a flag of its own, separate from `conCasilla`, so a mode can use the casilla
    // in its file names without printing it here.
    return {.conHojas = m.conHojas,
            .titulo = m.tituloConCasilla ? m.titulo + casilla : m.titulo,
            .ruc = ruc,
            .columnas = m.columnas,
            .guiones = m.guiones};
}

}  // namespace importacion
