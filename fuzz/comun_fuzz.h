#pragma once
// What every fuzz target shares: a private folder for the files it writes,
// a recording message service (nothing reaches the console), and the check
// that ends the run with the input that broke an invariant.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The folder of this process's files, created on first use.
QString carpeta();
// Writes the bytes to a file of the folder; its path.
QString escribe(const QString& nombre, const QByteArray& bytes);
// Installs the recording service once and empties it.
void silencia();
// Set by the plain program that replays the seeds and the regression
// inputs (corre.cpp): there a target may spend on each input what a search
// spends only on its short ones.
inline bool repaso = false;

}  // namespace fuzz

// An invariant that failed: say which and abort, so that libFuzzer keeps the input.
#define FUZZ_EXIGE(cond)                                                                      \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "invariante rota: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)
