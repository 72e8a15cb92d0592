// The stored annex numbers: the mining rule keeps annex 0 and numbers the
// rest from a counter that every row raises; the other rule counts from 1.
#include "formulario/declaracion/logica/anexos.h"

#include <gtest/gtest.h>

using namespace declaracion::anexos;

TEST(Anexos, MineriaConservaElCeroYCierraHuecos) {
    struct Caso {
        std::vector<int> trabajo, guardados;
    };
    const Caso casos[] = {
        {{}, {}},
        {{0, 2, 5}, {0, 1, 2}},
        {{3, 7}, {1, 2}},
        {{0, 0, 4}, {0, 0, 2}},
        {{0}, {0}},
        {{2, 2, 2}, {1, 2, 3}},  // a shared working number: one each
        {{0, 0, 0, 1, 1}, {0, 0, 0, 3, 4}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.trabajo));
        EXPECT_EQ(NumeraMineria(c.trabajo), c.guardados);
    }
}

TEST(Anexos, ConsecutivoDesdeUno) {
    EXPECT_EQ(NumeraConsecutivo(0), std::vector<int>{});
    EXPECT_EQ(NumeraConsecutivo(3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(NumeraConsecutivo(256).back(), kMaximo + 1);
}
