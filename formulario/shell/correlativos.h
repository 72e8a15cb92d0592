#pragma once
// Next correlative of a numbered detail row: one more than the largest number
// in the working table, which holds the open declaration only. Text columns
// compare as numbers, so "10" follows "9". An empty table gives 1.
#include <QString>

namespace comunes {

// Next correl_norma of the rows of TMPFKZECREDITOS of one casilla.
double SigCorrelNorma(const QString& casilla);

// Next correlative of the working table of a code: "1" COD_CONTRATO of
// TMPFKZACOLCAB, "2" correl_proyecto of TMPFKZEGASINV, "3" correl_pred of
// TMPFKZAALQUILER, "4" correl_rta of TMPFKZIIDERTA. Any other code throws
// std::invalid_argument.
double SigCorrelativo(const QString& codigo);

}  // namespace comunes
