#pragma once
// One principal partner of the declaring company: a row of TMPFKXESOCIOS
// found by the partner's document type and number (the partner type is
// written on a new row only). The partner type governs the other fields:
// a company domiciled takes a RUC, one not domiciled a number without a
// type (stored as type 0) and its country, and the consolidated row "05"
// ("CONSOLIDADO OTROS SOCIOS") opens only past 100 partners or 80%.
// Percentages add up to 100 at most, counted in hundredths.
//
// Opened by the declaration form's partners button through the dispatcher,
// key "frmDetalleSocios": Accion 1 adds one partner after another, 2 changes
// the row of TipoDocSocio and NroDocSocio. The load runs without Cargando,
// so a loaded row counts as changed.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Documento;

class frmDetalleSocios : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleSocios(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString TipoSocio, TipoDocSocio, NroDocSocio;

    // The declaration's partners (0 for none); needs no window.
    static int CuentaSocios(datos::Base& base, const QString& ruc);
    int CuentaSocios() const { return CuentaSocios(Base(), Contexto.RucDeclarante); }
    // The sum of the declaration's percentages in hundredths, leaving out
    // the row of a document when one is given.
    static long SumaCentesimas(datos::Base& base, const QString& ruc,
                               const QVariant& tipoDoc = QVariant(),
                               const QString& numero = QString());
    // The limit of the dialog's action: true when the typed percentage
    // takes the declaration above 100.
    bool ExcedeLimite() const;

    QString CodigoTipoSocio() const;
    QString CodigoDocumento() const;
    QString CodigoPais() const;

    void cboTipoSocio240_Click();
    void CmbTipDoc245_Click();
    void TxtValor_Change();
    // Leaving a date box: the frame's date check, then birth before membership.
    void DejaFecha(controles::FechaMascara* fecha);

    controles::Marco* Frame1 = nullptr;  // "Registro de Principales Socios"
    controles::ListaDesplegable* cboTipoSocio240 = nullptr;
    controles::ListaDesplegable* CmbTipDoc245 = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* TxtAccion10 = nullptr;    // "TxtAccion(10)", the name
    controles::FechaMascara* MaskEdBox1 = nullptr;  // birth date
    controles::ListaDesplegable* cboPais260 = nullptr;
    controles::CajaTexto* TxtValor265 = nullptr;    // "TxtValor(265)", the percentage
    controles::FechaMascara* MaskEdBox2 = nullptr;  // date of becoming a partner
    Documento* documento = nullptr;

protected:
    bool Form_Load() override;
    void AlGrabar(datos::Fila& fila) override;

private:
    bool callado() const { return Cargando() || Limpiando(); }
    void llenaPaises();
    void vaciaPaises();
    bool reaccionando_ = false;
};

}  // namespace detalles
