#pragma once
// A test that cannot reach its case on this machine (a right, a program or a
// font it needs is missing) says so, and CTest counts it skipped, not passed:
//
//   if (!razon.isEmpty()) KOLPA_OMITE(razon.toStdString());
//
// The case is skipped with its reason and, when every case of the program
// passed, the output ends with "KOLPA omitida: <reason>", which every
// test's SKIP_REGULAR_EXPRESSION reads (kolpa_test). Under CI (CI=true,
// where scripts/setup-deps installed everything) an omission fails instead.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <cstdio>
#include <string>
#include <vector>

namespace pruebas {

inline bool EnCI() { return qgetenv("CI") == "true"; }

inline std::vector<std::string>& Omisiones() {
    static std::vector<std::string> r;
    return r;
}

// Prints the omissions after the summary, only for a program that passed:
// a failure is never read as a skip.
class OmisionesAlFinal : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& u) override {
        if (!u.Passed()) return;
        for (const std::string& r : Omisiones()) std::printf("KOLPA omitida: %s\n", r.c_str());
        std::fflush(stdout);
    }
};

inline void Omitida(const std::string& razon) {
    if (Omisiones().empty())
        ::testing::UnitTest::GetInstance()->listeners().Append(new OmisionesAlFinal);
    for (const std::string& r : Omisiones())
        if (r == razon) return;  // every case of a suite gives the suite's reason
    Omisiones().push_back(razon);
}

}  // namespace pruebas

#define KOLPA_OMITE(razon)                                           \
    do {                                                             \
        const std::string kolpa_razon_ = (razon);                    \
        if (pruebas::EnCI()) GTEST_FAIL() << "CI: " << kolpa_razon_; \
        pruebas::Omitida(kolpa_razon_);                              \
        GTEST_SKIP() << kolpa_razon_;                                \
    } while (0)
