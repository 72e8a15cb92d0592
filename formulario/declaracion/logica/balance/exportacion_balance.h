#pragma once
// "Generar Archivo": the working trial balance as a fixed-width listing in
// the system's single-byte set with CRLF lines: six heading lines and one
// 256-character line per account that holds any amount. Positions count
// characters.
#include <QString>
#include <QStringList>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"

namespace balance {

// "QVR" + form code + "_" + taxpayer + ".txt".
QString NombreExportacion(const QString& formulario, const QString& ruc);

QStringList CabeceraExportacion(const QString& formulario, const QString& ruc,
                                const QString& ejercicio);
// The account line of a row (codigo and the sixteen columns by name); empty
// when the row holds no amount at all ("0" is an amount).
QString LineaExportacion(const datos::Recordset::Registro& fila);

// The account lines of every row of TMPFKZABALANCE, in the table's order.
void EscribeDetalleExportacion(datos::Base& base, texto::Archivo1252& archivo);

// Writes the listing of every row of TMPFKZABALANCE into `ruta` (replaced);
// false when the file could not be written.
bool ExportaBalance(datos::Base& base, const QString& ruta, const QString& formulario,
                    const QString& ruc, const QString& ejercicio);

}  // namespace balance
