#pragma once
// frmVehIngresosNetos: the net annual income behind box 876. The start of
// activities (box 713) chooses the income box: from 731 days to the end of
// the tax year box 705 (the previous year's net income, frmvehcas705),
// below that box 706 (frmvehcas706); Enter, or a double click once the date
// passes, opens the box's assistant. With 365 days or fewer box 706 shows
// the annualised months of 716, and Aceptar removes the rows of 705 and its
// detail and the months of 715 as it writes 713. Nothing is deleted on
// opening or by Cancelar. The result is the applicable box's amount;
// Cancelar (and the close box) give "" for an empty date.
#include <QString>
#include <QtGlobal>
#include <map>

#include "comun/esquema/clave.h"
#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace detalles {

class frmVehIngresosNetos : public DialogoAsistente {
    Q_OBJECT
public:
    explicit frmVehIngresosNetos(QWidget* padre = nullptr);

    controles::FechaMascara* mkeFecIni = nullptr;
    std::map<int, controles::CajaTexto*> txtValor;  // 705 and 706
    qint32 DiasActividad = 0;

    // The day count and the switch of the two boxes.
    void EvaluaFechaInicio();
    // The date checks (and, with `pregunta`, the zero-income question).
    bool ValidaFechaIngresos(bool pregunta);
    // Opens the assistant of box 705 or 706; its result becomes the box's text.
    void AbreAsistente(int casilla);

protected:
    bool Form_Load() override;

private:
    void construye();
    QString total() const;
    esquema::ClaveDeclaracion clave() const;
};

}  // namespace detalles
