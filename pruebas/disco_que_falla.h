#pragma once

#include <QIODevice>
#include <algorithm>
#include <cerrno>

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

}  // namespace pruebas
