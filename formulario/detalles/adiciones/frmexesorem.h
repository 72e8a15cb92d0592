#pragma once
// frmExesoRem: twelve monthly amounts behind one amount of another assistant
// (the accounting base of box 539, the expense of box 731, the vehicle
// incomes of boxes 715 and 716), kept as rows of TMPFKYUDETBAS; it hands back
// their total, for box 716 twelve times the average of the months with
// income. The months are never reformatted.
#include <QString>
#include <array>

#include "comun/texto/montos.h"
#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace detalles {

class frmExesoRem : public DialogoAsistente {
    Q_OBJECT
public:
    explicit frmExesoRem(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The total of the months; CalcularPromedios also fills box 716's
    // average and annual total.
    QString CalcularMonto() const;
    QString CalcularPromedios();

    QString CasillaAdicion;  // cas_adi of the rows ("706" for 715 and 716)
    QString TipoBase;        // the rows' kind ("V" for 715 and 716)

    std::array<controles::CajaMonto*, 13> TxtMontoBase{};  // 1 to 12
    std::array<controles::Etiqueta*, 12> lblMes{};         // the month names
    controles::Etiqueta* lblImporte = nullptr;             // "BASE CONTABLE"
    controles::Etiqueta* lblTotal = nullptr;
    controles::CajaTexto* TxtTotal = nullptr;
    controles::Marco* fraPro = nullptr;
    controles::CajaTexto* txtProIng = nullptr;
    controles::CajaTexto* txtTotalProIng = nullptr;

protected:
    bool Form_Load() override;

private:
    void construye();
    std::array<QString, 12> Meses() const;  // the months' texts, January first
    int casilla() const;
    bool es716() const { return casilla() == 716; }
    bool esVehiculo() const { return casilla() == 715 || casilla() == 716; }
    bool mesesValidos();
    void cambioMes(int mes);

    texto::Moneda sumaInicial_;  // the months as loaded, for Cancelar
    QString anualInicial_;       // box 716's annual total as loaded
};

}  // namespace detalles
