#pragma once

#include <QFileDevice>
#include <cerrno>

#include "comun/texto/texto.h"

namespace pruebas {

// While it lives, every sync of a file the program keeps whole
// (texto::Sincroniza) fails with the system's error, as a failing disk's
// fdatasync does after the writes were taken.
class SincroniaQueFalla {
public:
    explicit SincroniaQueFalla(int error = EIO)
        : anterior_(texto::InstalaSincronia([this, error](QFileDevice&) {
              ++veces;
              return error;
          })) {}
    ~SincroniaQueFalla() { texto::InstalaSincronia(std::move(anterior_)); }
    SincroniaQueFalla(const SincroniaQueFalla&) = delete;
    SincroniaQueFalla& operator=(const SincroniaQueFalla&) = delete;

    int veces = 0;  // the syncs asked for

private:
    texto::Sincronia anterior_;
};

}  // namespace pruebas
