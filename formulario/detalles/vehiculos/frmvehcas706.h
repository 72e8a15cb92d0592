#pragma once
// frmvehcas706: box 706, the income of a company that has just begun or had
// no income in every month of the previous year, taken from the monthly
// detail of the year it belongs to: the previous year (box 715) or the tax
// year (box 716), each opened in frmExesoRem through the dispatcher. With
// 365 days of activity or fewer only the tax year may be used: box 715 is
// neither shown nor loaded, and Aceptar removes its rows (715 being empty).
// Aceptar replaces the rows of 715 and 716, writes 706 from 715 when it
// holds an amount, else from 716, else deletes 706's row and hands back "0";
// a year left empty loses its monthly rows. Cancelar and the close box hand
// back the caller's value and write nothing.
#include <QString>
#include <QtGlobal>
#include <map>

#include "comun/esquema/clave.h"
#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace detalles {

class frmvehcas706 : public DialogoAsistente {
    Q_OBJECT
public:
    explicit frmvehcas706(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    std::map<int, controles::CajaTexto*> txtValor;      // 715 and 716
    controles::CasillaVerificacion* chk2015 = nullptr;  // the previous year (715)
    controles::CasillaVerificacion* chk2016 = nullptr;  // the tax year (716)
    controles::Marco* Frame1 = nullptr;
    qint32 DiasActividad = 0;

    // Opens the monthly detail of an active box; its result becomes the text.
    void DetalleMensual(int casilla);
    bool Activa(int casilla) const;

protected:
    bool Form_Load() override;

private:
    void construye();
    void activa(int casilla, bool si);
    void marca(int casilla);
    esquema::ClaveDeclaracion clave() const;
    bool cargando_ = false;
};

}  // namespace detalles
