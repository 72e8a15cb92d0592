// The boxes of the balance sheet and the income statement, by chart and
// section, in printed order. Their labels live in the box table
// (casillas_tabla.cpp), exactly as the printout writes them.
#include "formulario/declaracion/logica/impresion/balance_tablas.h"

namespace impresion_declaracion::balance {

const std::vector<int>& Activo(bool planUno) {
    // Chart 1 leaves out 309, 312 and 318 to 324.
    static const std::vector<int> uno{300, 301, 302, 304, 303, 305, 306, 307, 308, 310, 311,
                                      313, 314, 315, 316, 317, 328, 325, 326, 327, 329, 330};
    static const std::vector<int> dos = [] {
        std::vector<int> v;
        for (int c = 359; c <= 390; ++c) v.push_back(c);
        return v;
    }();
    return planUno ? uno : dos;
}

const std::vector<int>& Pasivo(bool planUno) {
    // Chart 1 leaves out 334.
    static const std::vector<int> uno{331, 332, 333, 335, 336, 337, 338, 339, 340, 341, 342};
    static const std::vector<int> dos{401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412};
    return planUno ? uno : dos;
}

const std::vector<int>& Patrimonio(bool planUno) {
    // Chart 1 leaves out 351 and 357.
    static const std::vector<int> uno{344, 345, 346, 347, 348, 349, 350,
                                      352, 353, 354, 355, 356, 358};
    static const std::vector<int> dos{414, 415, 416, 417, 418, 419, 420,
                                      421, 422, 423, 424, 425, 426};
    return planUno ? uno : dos;
}

const std::vector<int>& Resultados() {
    // Both charts; 465, 474, 479, 482, 488 and 491 are not printed.
    static const std::vector<int> v{461, 462, 463, 464, 466, 467, 468, 469, 470,
                                    471, 472, 473, 475, 476, 477, 478, 480, 481,
                                    483, 484, 485, 486, 487, 489, 490, 492, 493};
    return v;
}

}  // namespace impresion_declaracion::balance
