#pragma once

#include <QFileDevice>
#include <QString>
#include <cerrno>

#include "comun/texto/texto.h"

namespace pruebas {

// While it lives, every sync of a file the program keeps whole
// (texto::Sincroniza) fails with the system's error, as a failing disk's
// fdatasync does after the writes were taken; given `fin`, only the syncs of
// the files whose name ends with it (the others are taken as done).
class SincroniaQueFalla {
public:
    explicit SincroniaQueFalla(int error = EIO, QString fin = {})
        : anterior_(texto::InstalaSincronia([this, error, fin](QFileDevice& f) {
              if (!f.fileName().endsWith(fin)) return 0;
              ++veces;
              return error;
          })) {}
    ~SincroniaQueFalla() { texto::InstalaSincronia(std::move(anterior_)); }
    SincroniaQueFalla(const SincroniaQueFalla&) = delete;
    SincroniaQueFalla& operator=(const SincroniaQueFalla&) = delete;

    int veces = 0;  // the syncs that failed

private:
    texto::Sincronia anterior_;
};

}  // namespace pruebas
