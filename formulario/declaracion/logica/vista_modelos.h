#pragma once
// The validation's view of the declaration over its models: the answers
// (option families, check boxes, texts, the payment's form), what they
// switched (each question's enabled flag, the main strip's parts) and the
// boxes. Every other control the rules name (the taxpayer and accountant
// lists, the lists' item texts, the data controls, the other strips, the
// payment control's bank and cheque) the given rest answers, and the acts
// (a tab shown, a focus) go to it.
//
//   VistaFormulario widgets(form);
//   VistaModelos vista(respuestas, identificacion, casillas, widgets);
//   validacion::Corrida c(vista, widgets, globales, "2");
//
// ValidaSobreModelos runs the declaration's rules so, as the validate
// button and the save do.
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/identificacion.h"
#include "formulario/declaracion/logica/respuestas.h"
#include "formulario/declaracion/logica/validacion.h"

namespace declaracion {

class VistaModelos final : public validacion::Vista {
public:
    VistaModelos(const ModeloRespuestas& m, const ModeloIdentificacion& id, const Casillas& cas,
                 validacion::Vista& resto)
        : m_(m), id_(id), cas_(cas), resto_(resto) {}

    int Valor(const QString& nombre) const override;
    bool Habilitado(const QString& nombre) const override;
    QString Texto(const QString& nombre) const override;
    bool Bloqueado(const QString& nombre) const override;
    bool PestanaVisible(const QString& tira, int i) const override {
        return resto_.PestanaVisible(tira, i);
    }
    bool PestanaHabilitada(const QString& tira, int i) const override;
    int PestanaActual(const QString& tira) const override { return resto_.PestanaActual(tira); }
    int Registros(const QString& datos) const override { return resto_.Registros(datos); }
    QString FormaPago() const override { return m_.FormaPago(); }
    QString Banco() const override { return resto_.Banco(); }
    QString NumCheque() const override { return resto_.NumCheque(); }
    QString Caption() const override { return resto_.Caption(); }
    short ModoApertura() const override { return resto_.ModoApertura(); }
    QString RegistroPermitido() const override { return resto_.RegistroPermitido(); }
    void setTab(const QString& tira, int i) override { resto_.setTab(tira, i); }
    void SetFocus(const QString& nombre) override { resto_.SetFocus(nombre); }
    void PunteroNormal() override { resto_.PunteroNormal(); }

private:
    const ModeloRespuestas& m_;
    const ModeloIdentificacion& id_;
    const Casillas& cas_;
    validacion::Vista& resto_;
};

// The declaration's rules and closing checks run in `modo` over the models,
// `resto` read for every other control.
validacion::Resultado ValidaSobreModelos(const ModeloRespuestas& m, const ModeloIdentificacion& id,
                                         const Casillas& cas, validacion::Vista& resto,
                                         validacion::Procedimientos& procs,
                                         validacion::Globales globales, const QString& modo);

}  // namespace declaracion
