// A stand-in for leelibro that misbehaves as a broken spreadsheet library
// would, chosen by the workbook's name, or by its text when the name is an
// import's own: "cuelga" loops, "memoria" allocates without bound, "choca"
// aborts, "inunda" writes its text file without end.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) return 64;
    QString caso = QFileInfo(QFile::decodeName(argv[1])).baseName();
    QFile libro(QFile::decodeName(argv[1]));
    if (caso.startsWith("0KZO") && libro.open(QIODevice::ReadOnly))
        caso = QString::fromLatin1(libro.readAll().trimmed());
    if (caso == "cuelga") {
        // busy, as a reader stuck in a loop is
        std::atomic<unsigned long> vueltas{0};
        for (;;) vueltas.fetch_add(1, std::memory_order_relaxed);
    }
    if (caso == "memoria") {
        std::vector<char*> bloques;
        for (;;) {
            char* b = static_cast<char*>(std::malloc(64 << 20));
            if (!b) std::abort();
            std::memset(b, 1, 64 << 20);
            bloques.push_back(b);
        }
    }
    if (caso == "choca") std::abort();
    if (caso == "inunda") {
        QFile salida(QFile::decodeName(argv[4]));
        if (!salida.open(QIODevice::WriteOnly)) return 3;
        const QByteArray linea(4096, 'x');
        for (;;) salida.write(linea);
    }
    return 1;
}
