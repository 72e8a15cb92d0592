#pragma once
// The toolkit's own texts (its dialogs, their buttons and options) in
// Spanish, as the system's texts are.
class QObject;

namespace controles {

// Installs Qt's Spanish catalogue and, over it, the program's own texts for
// what that catalogue leaves in English (the print dialog's sides, the file
// dialog's kinds). Both belong to `dueno`: they go when it goes. False when
// Qt's catalogue is not installed (its texts stay in English).
bool InstalaTraducciones(QObject* dueno);

}  // namespace controles
