#pragma once
// The annex record's dialog, run by an annex description (anexo.h) on the
// register frame's cycle: the boxes laid out and prepared from the table,
// every change running its steps at once and nested, the key and focus
// forms, the detail boxes that open the block's assistants (the number is
// frozen from the first one on), the rule table as the record's one check,
// and the exit's No removing the details the record left. The hydrocarbon
// block and the mining concession add their opening, headings and clearing.
#include <QString>
#include <map>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/anexos_sector/anexo.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class RegistroAnexo : public RegistroFila {
    Q_OBJECT
public:
    QString NroAnexo;
    bool AplicaREI = false;

    controles::ArregloCajas* txtValor = nullptr;
    controles::FechaMascara* mkeFecFirma = nullptr;
    controles::FechaMascara* mkeFecVigencia = nullptr;
    controles::Marco* fraSistema = nullptr;
    controles::FamiliaOpciones* optSistema = nullptr;
    controles::Marco* Frame2 = nullptr;      // the boxes never shown (none for a block)
    controles::Etiqueta* lblTab2 = nullptr;  // "lblTab2(0)": the heading
    controles::Etiqueta* lblFirma = nullptr;
    controles::Etiqueta* lblVigencia = nullptr;
    std::map<int, controles::Etiqueta*> lblValor;

    controles::CajaTexto* Caja(int i) const;
    const sector::anexo::Descripcion& Anexo() const { return d_; }

    // Whether the loss carry-forward choice applies now; its options follow.
    void SistemaPerdida();
    // One step of the description, on the boxes.
    void CorrePaso(sector::anexo::Paso p, int caja);
    // The declaration holds a row of the number in box 0 (whatever its annex).
    bool ExisteRegistro() { return ExisteDato(); }

protected:
    RegistroAnexo(const sector::anexo::Descripcion& d, QWidget* padre);

    // The stored row's number when modifying; empty when adding.
    virtual QString NumeroCargado() const = 0;
    virtual bool AplicaSistema(const sector::anexo::Textos& c) const = 0;
    // Box 17 may be typed when there is no loss before tax (blocks).
    virtual bool ConOtros() const { return true; }
    // The REI question also while a stored row loads (concessions).
    virtual bool ExcluyentesAlCargar() const { return false; }
    // Whether the rules read the agreement fields.
    virtual bool Vinculada() const { return true; }

    // Describes the record and runs the frame's load (the row when modifying).
    bool CargaAnexo();
    // The key as the opener's values stand (the annex number when adding).
    datos::Fila Clave() const;
    // Empties, disables and greys a box (REI without adjustment).
    void Apaga(int i);
    // The dates empty, box 0 open, the loss choice off.
    void AlLimpiar() override;

private:
    void construye();
    DialogoFila::Descripcion describe_();
    sector::anexo::Textos textos() const;
    sector::anexo::Registro registro() const;
    void cambio(int i);
    void excluyentes(int i);
    void pinta(int i, bool habilitada);
    void teclaCaja(int i, int& k);
    void abreDetalle(int i);
    void alNoGuardar();
    void sistema(bool aplica);

    const sector::anexo::Descripcion& d_;
};

}  // namespace detalles
