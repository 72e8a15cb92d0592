#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "comun/texto/texto.h"

namespace pruebas {

// What the disk takes of a file: its first n bytes, then a failure with the
// system's error, as a full disk or a failing one gives it.
class DiscoQueFalla : public QIODevice {
public:
    DiscoQueFalla(QIODevice& archivo, qint64 n, int error)
        : archivo_(archivo), n_(n), error_(error) {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 largo) override {
        const qint64 cabe = std::clamp<qint64>(n_ - escritos_, 0, largo);
        if (cabe > 0) archivo_.write(datos, cabe);
        escritos_ += cabe;
        if (cabe == largo) return largo;
        errno = error_;
        return cabe > 0 ? cabe : -1;
    }

private:
    QIODevice& archivo_;
    qint64 n_, escritos_ = 0;
    int error_;
};

// While it lives, a file written by texto::Archivo1252 whose name ends with
// `fin` goes to a DiscoQueFalla: its first n bytes reach it, then every
// write fails with `error`.
class EscrituraQueFalla {
public:
    EscrituraQueFalla(QString fin, qint64 n, int error = ENOSPC)
        : anterior_(texto::InstalaDisco(
              [this, fin = std::move(fin), n, error](QFileDevice& f) -> std::unique_ptr<QIODevice> {
                  if (!f.fileName().endsWith(fin)) return nullptr;
                  ++veces;
                  return std::make_unique<DiscoQueFalla>(f, n, error);
              })) {}
    ~EscrituraQueFalla() { texto::InstalaDisco(std::move(anterior_)); }
    EscrituraQueFalla(const EscrituraQueFalla&) = delete;
    EscrituraQueFalla& operator=(const EscrituraQueFalla&) = delete;

    int veces = 0;  // the files it stood under

private:
    texto::Disco anterior_;
};

}  // namespace pruebas
