#pragma once
// Openers of the three windows that are not detail dialogs: the declaration
// form, the print chooser and the report preview.
#include <QString>
#include <QVariantList>

namespace objetos {

// Opens the declaration form FrmKXI modally. Modo 0 new declaration; Modo 1 a
// declaration chosen in a list: P0 taxpayer number, P1 name, P2 sent flag and,
// when P2 is true, P3 CORREL and P4 CONTROL. The form stays referenced by
// estado::FrmDeclaracion until the next call. False, with nothing shown, when
// Modo 1 lacks an entry it needs or the form is not available.
bool AbreDeclaracion(short Modo, const QVariantList& Parametros = {});

// Opens the print chooser FrmTipPrnR on the stored (false) or the sent (true)
// declarations.
void AbreImpresion(bool Modo);

// "Vprevia" (exactly) shows the report file of the report folder
// (estado::RutaReportes) in the preview window; any other mode prints it at
// once through the preview's markup reader pDesencripta.
void AbreVistaPrevia(const QString& Archivo, const QString& Modo);

}  // namespace objetos
