#pragma once
// The declaration form as the validation reads it: boxes through the box
// model, every other control by its name ("OptRectifica(1)", "txtValor(224)",
// "dtaHidrocarburos"); a name the form lacks throws
// datos::ElementoNoEncontrado naming it.
// It also calls, for the rules, the procedures of other parts of the form.
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/validacion.h"

namespace declaracion {

class VistaFormulario : public validacion::Vista, public validacion::Procedimientos {
public:
    explicit VistaFormulario(FrmKXI& f) : f_(f) {}

    int Valor(const QString& nombre) const override;
    bool Habilitado(const QString& nombre) const override;
    QString Texto(const QString& nombre) const override;
    bool Bloqueado(const QString& nombre) const override;
    bool PestanaVisible(const QString& tira, int i) const override;
    bool PestanaHabilitada(const QString& tira, int i) const override;
    int PestanaActual(const QString& tira) const override;
    int Registros(const QString& nombre) const override;
    QString FormaPago() const override { return f_.respuestas.FormaPago(); }
    QString Banco() const override { return f_.FormaDePagoQVR1.banco; }
    QString NumCheque() const override { return f_.FormaDePagoQVR1.numcheque; }
    QString Caption() const override { return f_.windowTitle(); }
    short ModoApertura() const override { return f_.ModoApertura(); }
    QString RegistroPermitido() const override { return f_.NuevaDeclaracion; }
    void setTab(const QString& tira, int i) override;
    void SetFocus(const QString& nombre) override;
    void PunteroNormal() override;

    void Calcular113() override { f_.Calcular113(); }
    QString UIT() override;
    int CuentaMineras(const QString& tipo) override { return f_.CuentaMineras(tipo); }
    bool BalanceConDatos() override;
    validacion::TotalesBalance TotalizaBalance() override;
    QStringList CalculaSaldos() override { return f_.CalculaSaldos(); }
    bool ValidaCorreo(const QString& correo) override;
    bool ValidaFecha(const QString& fecha, const QString& inferior,
                     const QString& superior) override;
    QString Detalle(int tabla, int casilla, int detalle) override;
    QString SistemaArrastre() override;
    datos::Base& Base() override;
    QString UITPeriodo() override;
    QString MensajeVehiculos(const QString& modo) override { return f_.Mensaje_Vehiculos2(modo); }
    bool cntVehVal() override { return f_.cntVehVal(); }
    bool DatosTipoDoc(const QString& codigo, const QString& numero) override;
    bool ValidaRuc(const QString& ruc) override;

private:
    int casilla(const QString& nombre) const;  // -1 for a name that is no box
    QWidget* control(const QString& nombre) const;
    controles::Pestanas* tira(const QString& nombre) const;
    FrmKXI& f_;
};

// The program's globals a run writes and reads.
validacion::Globales GlobalesDelPrograma();

}  // namespace declaracion
