#pragma once
// DetAdicionesMH and DetDeduccionesMH: one class, two descriptions. The
// additions (44 items on three pages) or deductions (10 items) of one
// hydrocarbon block or mining concession, in TMPFKYIADMINH or TMPFKYIDEMINH;
// item n is txtmonto(n - 1) and the n-th item column. The "Otros" item is
// the total of the block's list of other additions or deductions
// ("frmAnexo136"), opened from its box. Aceptar writes the row (or deletes it
// when every box is empty) and returns the total as plain digits; Cancelar
// keeps the "Otros" item and the stored total in line with the list, whose
// rows are saved as they are edited. The additions' page selector VScroll1
// is a Tab stop between the two buttons; its keys turn the pages.
#include <QString>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/anexos_sector/asistente_bloque.h"

class QScrollBar;

namespace detalles {

namespace sector {
struct Almacen;
}

// What tells the twins apart.
struct DescripcionMH {
    struct Item {
        int numero;  // 1-based: the item column and txtmonto(numero - 1)
        int pagina;  // 1-based
        int fila;    // from the top of its page, 1-based
        const char* descripcion;
        const char* base;  // the legal basis ("" for none)
    };
    const sector::Almacen* almacen;
    int otros;             // the "Otros" item
    QString casillaLista;  // "1" additions, "2" deductions
    QString caption;       // after "Mineras"/"Hidrocarburos"
    QString tipo;          // the items' heading
    QString rotuloTotal;
    bool cargaConCambio;  // the change reaction runs while the row loads
    int paginas;
    std::vector<Item> items;
    QString nombrePagina;  // "fraAdicion0" + page, or "fraDeduccion" alone
};
const DescripcionMH& Adiciones();
const DescripcionMH& Deducciones();

class DetAdicDeducMH : public AsistenteBloque {
    Q_OBJECT
public:
    DetAdicDeducMH(const DescripcionMH& d, QWidget* padre = nullptr);
    void RecibeEntradas(const despachador::Valores& valores) override;

    QString NroAnexo, NumConcLote, Regimen;
    const DescripcionMH& descripcionMH() const { return dmh_; }

    std::vector<controles::Marco*> paginas;
    QScrollBar* VScroll1 = nullptr;  // more than one page only
    controles::Etiqueta* lblTotal = nullptr;

    controles::CajaMonto* Otros() const { return txtmonto[size_t(dmh_.otros - 1)]; }
    void MuestraPagina(int valor);
    int PaginaVisible() const;  // 1-based

protected:
    bool Form_Load() override;

private:
    void abreLista();
    bool graba(datos::Base& base);
    bool retotaliza(datos::Base& base);
    QString resultado() const;

    const DescripcionMH& dmh_;
    bool vacioAlCancelar_ = false;  // no stored row and no "Otros": nothing written, ""
};

class DetAdicionesMH : public DetAdicDeducMH {
    Q_OBJECT
public:
    explicit DetAdicionesMH(QWidget* padre = nullptr);
};

class DetDeduccionesMH : public DetAdicDeducMH {
    Q_OBJECT
public:
    explicit DetDeduccionesMH(QWidget* padre = nullptr);
};

}  // namespace detalles
