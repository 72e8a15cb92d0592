#pragma once
// The annex record of one hydrocarbon block (TMPFKXOHIDROCAR): the register
// frame's cycle run by the annex description (anexo.h). Every change of a
// box runs its steps at once, nested, so one typed amount carries through
// to the tax; boxes 14, 18 and 19 open the block's assistants, and from the
// first one on the block number is frozen. Adding, each save clears the
// dialog for the next block under the next annex number.
#include <QString>
#include <map>

#include "formulario/detalles/anexos_sector/anexo.h"
#include "formulario/detalles/marco/registro.h"

namespace controles {
class ArregloCajas;
class CajaTexto;
class Etiqueta;
class FamiliaOpciones;
class FechaMascara;
class Marco;
}  // namespace controles

namespace detalles {

class frmDetalleHidrocarburos : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleHidrocarburos(QWidget* padre = nullptr);
    void RecibeEntradas(const despachador::Valores& valores) override;

    QString NroAnexo, NroLote;
    bool AplicaREI = false;
    bool ConOtrosContratos = false;

    controles::ArregloCajas* txtValor = nullptr;  // 0, 1 and 4-27
    controles::FechaMascara* mkeFecFirma = nullptr;
    controles::FechaMascara* mkeFecVigencia = nullptr;
    controles::Marco* fraSistema = nullptr;
    controles::FamiliaOpciones* optSistema = nullptr;
    controles::Etiqueta* lblTab2 = nullptr;  // "lblTab2(0)": "Anexo " and the number
    std::map<int, controles::Etiqueta*> lblValor;

    controles::CajaTexto* Caja(int i) const;

    // The chain and the loss-system choice, on the boxes.
    void SistemaPerdida();
    void Calcular_Util_Perd();
    void CalcularTot_RtaImp_Perd();
    void CalcularRenta_Neta_Imponible();
    void CalcularImpuesto_a_la_Renta();

    bool ExisteLote() { return ExisteDato(); }
    // Clears the dialog for the next new block.
    void LimpiaLote() { LimpiaDatos(); }

protected:
    bool Form_Load() override;
    void AlLimpiar() override;

private:
    void construye();
    DialogoFila::Descripcion describe_();
    datos::Fila clave() const;
    sector::calculo::Cajas cajas() const;
    sector::anexo::Registro registro() const;
    void cambio(int i);
    void excluyentes(int i);
    void regla17();
    void regla23();
    void pinta(int i, bool habilitada);
    void teclaCaja(int i, int& k);
    void abreDetalle(int i);
    void alNoGuardar();
    void sistema(bool aplica);
    void rotulaAnexo();

    const sector::anexo::Descripcion& d_;
};

}  // namespace detalles
