#pragma once
// One row behind the credits list, of three kinds by Casilla:
// - "125", "129", "136": a credit by legal norm (TMPFKZECREDITOS under its
//   casilla and a correlative): norm type and number, amount and, for 125
//   and 129, a description;
// - "546", "554": an other addition or deduction of the additions and
//   deductions annexes (TMPFKZECREDITOS too): norm, the accounting and tax
//   bases, temporary or permanent, the resulting amount and a description;
// - "1", "2": an other addition or deduction of one mining concession or
//   hydrocarbon block (TMPFKXUOTRAS): norm and amount. Its rows are found by
//   the block's number and kind, never by nro_anexo, which a new row takes
//   from NroAnexo and a changed row keeps.
// A new credit row takes the casilla's next correlative; a new block row
// whose norm is already there is refused.
//
// Opened by frmLstDetalleCredReinvers through the dispatcher, key
// "frmDetalleCredReinversIng".
#include <QString>
#include <array>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmDetalleCredReinversIng : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleCredReinversIng(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The resulting amount of an other addition or deduction from its two
    // bases as typed: |a - b| "#,###,###,##0" with both, else the one there
    // "#########0", else "".
    static QString CalcularMonto(const QString& baseContable, const QString& baseTributaria);
    QString CalcularMonto() const;

    // The row's key and the block's, as the list hands them on.
    QString TipNorma, NumNorma, DetCredito, CorrelNorma, NroAnexo, NumConcLote, Regimen;

    controles::Marco* Frame1 = nullptr;  // group A "Norma"
    controles::ListaDesplegable* cboNorma = nullptr;
    controles::CajaTexto* txtNumero = nullptr;
    controles::CajaTexto* TxtMtoRetenido = nullptr;
    controles::Marco* Frame2 = nullptr;  // group B "Norma"
    controles::ListaDesplegable* CboNorma1 = nullptr;
    controles::CajaTexto* TxtNumero1 = nullptr;
    std::array<controles::CasillaVerificacion*, 2> ChkElegir{};  // Temporal, Permanente
    std::array<controles::CajaTexto*, 3> txtmonto{};  // accounting base, tax base, result
    std::array<controles::Etiqueta*, 3> Label1{};     // their captions
    controles::Marco* frmDetCre = nullptr;
    controles::CajaTexto* txtDetCre = nullptr;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;
    void AlGrabar(datos::Fila& fila) override;

public:
    // The layout of one Casilla (frmdetallecredreinversing.cpp's table).
    struct Disposicion;

private:
    void ChkElegir_Click(int indice);
    void aplicaEleccion();
    QVariant tipo() const;
    void ponTipo(const QVariant& v);

    QString casilla_;
    bool grupoB_ = false, bloque_ = false;
    bool aplicando_ = false;
};

}  // namespace detalles
