#pragma once
// frmvehcas705: box 705, the previous year's net annual income behind the
// vehicle quota, worked out from boxes 707 (the income, may be negative),
// 708 and 709 (deductions, always taken as positive and shown in
// parentheses): 705 = max(0, 707 - |708| - |709|). Aceptar needs the three
// amounts ("0" is one), replaces the four box rows and hands 705 back;
// Cancelar and the close box hand back the caller's value and write nothing.
#include <QString>
#include <map>

#include "comun/esquema/clave.h"
#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace detalles {

class frmvehcas705 : public DialogoAsistente {
    Q_OBJECT
public:
    explicit frmvehcas705(QWidget* padre = nullptr);

    // The boxes by number: 707, 708, 709 and 705.
    std::map<int, controles::CajaMonto*> txtValor;
    controles::Marco* Frame1 = nullptr;

    // A box's numeric value: empty or no number 0; 708 and 709 as positive.
    double Vale(int casilla) const;
    // Box 705 recomputed from 707 to 709 and shown with separators.
    void Calcular705();
    // A box's display form: "(1,234)" below 0, "1,234" from 0, empty when no number.
    void Forma(int casilla);
    bool vacio(int casilla) const;

protected:
    bool Form_Load() override;

private:
    void construye();
    void sale(int casilla);
    esquema::ClaveDeclaracion clave() const;
};

}  // namespace detalles
