#pragma once
// The international income register: one row of TMPFKZIIDERTA per opening,
// keyed by the correlative the opener gives (the next free one when
// adding): the income type, the country of origin (a listed one, a fixed
// one, or "999" with its name typed), whether a treaty applies, and the
// amount. A successful accept always closes; the exit asks once the user
// changed something.
#include <QString>
#include <map>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmRentaInternacional : public RegistroFila {
    Q_OBJECT
public:
    explicit frmRentaInternacional(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString CorrelRenta;
    // The load has finished: choosing "999" from then on shows its message.
    bool Cargado = false;

    // The country list: the group's rows whose code is like the pattern
    // ("*" every row), ordered by their text, then the fixed P1-P4 and 999.
    void CargaComboPais(controles::ListaDesplegable& lista, const QString& grupo,
                        const QString& patron, int largo, int inicio, bool blanco);
    void HabcasillaInt(int Index);
    void DescasillaInt(int Index);

    void cboInternacional_Click(int Index);

    // Indexed by the parameter group each one shows: 864, 450, 865.
    std::map<int, controles::ListaDesplegable*> cboInternacional;
    // 864, 450, 865 the texts of the lists; 0 the amount.
    controles::ArregloCajas* txtDes = nullptr;
    std::map<int, controles::Etiqueta*> lblTitulo;

protected:
    bool Form_Load() override;

private:
    void construye();
    controles::DialogoFila::Descripcion descripcion_();
};

}  // namespace detalles
