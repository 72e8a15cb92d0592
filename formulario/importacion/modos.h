#pragma once
// One row per import mode of the detail importer ("3", "5", "6" to "12") and
// one for the casilla detail of the financial statements: file names, the
// count of "|" a line must hold, report code and heading, caption, the
// spreadsheet's kind, the line check, the writer and what the dialog does
// after an import.
#include <QString>

#include "formulario/importacion/escritores.h"
#include "formulario/importacion/reporte.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

struct Modo {
    QString codigo{};         // "3" ... "12"; "CASEF" for the casilla detail
    QString finTexto{};       // the text file's name after form code and RUC
    QString finLibro{};       // the spreadsheet's
    bool conCasilla = false;  // the names end with the casilla and these endings
    int separadores = 0;      // "|" a line holds
    bool alMenos = false;     // ... or more (the rest of the line is ignored)
    QString codRep{};         // SPOOL report code
    QString caption{};        // followed by the casilla when conCasilla
    QString titulo{};         // report title, with its leading blanks
    bool tituloConCasilla = false;
    QString columnas{};
    QString guiones{};
    bool conHojas = true;
    QString tipoExcel{};  // LeeExcel's kind
    Validador validador = nullptr;
    TipoEscritor escritor = TipoEscritor::Gastos;
    // After an import: whether the dialog asks its opener to read the
    // section it imported into again, and whether it closes then.
    bool refresca = false;
    bool cierra = false;
};

// The row of a mode; nullptr for an unknown one.
const Modo* BuscaModo(const QString& codigo);
const Modo& ModoCasillaDetalle();
// The principal partners (F + R + "SOCIOS").
const Modo& ModoSocios();

QString NombreTexto(const Modo& m, const QString& formulario, const QString& ruc,
                    const QString& casilla);
QString NombreLibro(const Modo& m, const QString& formulario, const QString& ruc,
                    const QString& casilla);
QString Caption(const Modo& m, const QString& casilla);
Cabecera CabeceraDe(const Modo& m, const QString& ruc, const QString& casilla);

}  // namespace importacion
