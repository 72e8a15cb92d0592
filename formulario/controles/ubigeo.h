#pragma once
// The suite's own controls of the location window and the declaration form.
//
// UbigeoQVR, the location picker: three pick-only lists, department
// ("cboDepartamento"), province ("cboProvincia") and district
// ("cboDistrito"), each item "code name". Choosing a department fills the
// provinces of it, a province the districts of it.
// - codigoubigeo: the chosen district's six-character code, "" until one is
//   chosen. Setting it chooses its department, province and district; a
//   code that is not found leaves the lists empty of a choice.
// - descripcionubigeo: "department-province-district", the chosen names
//   trimmed; "" without a district.
// - selamazonia, selfrontera (one letter) and regionamazonia, zonafrontera
//   (ten-character masks): the zone settings of the zone mode, kept as given;
//   mensajeerror and titulomensajeerror likewise.
// - The places come from the lookup the program installs (EstableceConsulta;
//   ConsultaUbigeoParam reads them from PARAM); without one the lists stay
//   empty.
// - Change() runs when codigoubigeo changes.
//
// FormaDePagoQVR, the payment method: options "Cheque" and "Efectivo"
// ("optFormaPago(0)", "optFormaPago(1)", access keys h and t), the bank list
// "cboBanco", the cheque number "txtNumCheque" and the amount "lblImporte";
// Tab walks them in that order.
// - formapago: "C" cheque, "E" cash, "" until the user chooses; a code set
//   from code is kept as given (another code turns both options off). The
//   bank and cheque number are usable only for a cheque.
// - banco: the chosen bank's two-character code, "XX" with none chosen;
//   numcheque: the cheque number typed; importe: the amount shown.
// - habilitado: the whole control usable or not.
// - The banks come from the lookup the program installs
//   (EstableceConsultaBancos; ConsultaBancosParam reads PARAM group 004).
// - Change() runs when the user or code changes formapago, banco or
//   numcheque.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "formulario/controles/control.h"

namespace datos {
class Base;
}

namespace controles {

class ListaDesplegable;
class FamiliaOpciones;
class CajaTexto;
class Etiqueta;

struct Opcion {
    QString codigo;
    QString nombre;
};
using Opciones = std::vector<Opcion>;

enum class NivelUbigeo { Departamento, Provincia, Distrito };
// The places of a level within the code of the level above ("" for the
// departments, two characters for the provinces, four for the districts).
using ConsultaUbigeo = std::function<Opciones(NivelUbigeo nivel, const QString& superior)>;
// Departments from PARAM group 030 (positions 1-25), provinces from 031
// (1-30), districts from 001 (1-30), each in code order.
ConsultaUbigeo ConsultaUbigeoParam(datos::Base& base);

class UbigeoQVR : public ControlVB<QWidget, UbigeoQVR> {
    Q_OBJECT
public:
    explicit UbigeoQVR(QWidget* parent = nullptr,
                       const QString& nombre = QStringLiteral("UbigeoQVR1"));

    QString codigoubigeo() const;
    void setCodigoubigeo(const QString& codigo);
    QString descripcionubigeo() const;

    QString selamazonia() const { return selamazonia_; }
    void setSelamazonia(const QString& v) { selamazonia_ = v; }
    QString selfrontera() const { return selfrontera_; }
    void setSelfrontera(const QString& v) { selfrontera_ = v; }
    QString regionamazonia() const { return regionamazonia_; }
    void setRegionamazonia(const QString& v) { regionamazonia_ = v; }
    QString zonafrontera() const { return zonafrontera_; }
    void setZonafrontera(const QString& v) { zonafrontera_ = v; }
    QString mensajeerror() const { return mensajeerror_; }
    void setMensajeerror(const QString& v) { mensajeerror_ = v; }
    QString titulomensajeerror() const { return titulomensajeerror_; }
    void setTitulomensajeerror(const QString& v) { titulomensajeerror_ = v; }

    static ConsultaUbigeo EstableceConsulta(ConsultaUbigeo c);

    ListaDesplegable* cboDepartamento;
    ListaDesplegable* cboProvincia;
    ListaDesplegable* cboDistrito;

signals:
    void Change();
    void MouseMove(int Button, int Shift, int x, int y);

private:
    void llena(ListaDesplegable* lista, NivelUbigeo nivel, const QString& superior);
    static QString codigoDe(const ListaDesplegable* lista);
    static bool elige(ListaDesplegable* lista, const QString& codigo);
    void avisa();

    QString ultimo_;
    int silencio_ = 0;
    QString selamazonia_, selfrontera_, regionamazonia_, zonafrontera_;
    QString mensajeerror_, titulomensajeerror_;
};

using ConsultaBancos = std::function<Opciones()>;
// The banks of PARAM group 004: code positions 1-2 of Argumento, name 1-36 of
// Funcion, without the code "00", in code order.
ConsultaBancos ConsultaBancosParam(datos::Base& base);

class FormaDePagoQVR : public ControlVB<QWidget, FormaDePagoQVR> {
    Q_OBJECT
public:
    explicit FormaDePagoQVR(QWidget* parent = nullptr,
                            const QString& nombre = QStringLiteral("FormaDePagoQVR1"));

    QString formapago() const { return formapago_; }
    void setFormapago(const QString& v);
    QString banco() const;
    void setBanco(const QString& codigo);
    QString numcheque() const;
    void setNumcheque(const QString& v);
    QString importe() const { return importe_; }
    void setImporte(const QString& v);
    bool habilitado() const { return HabilitadoPropio(this); }
    void setHabilitado(bool v) { setEnabled(v); }

    // Reads the banks again through the installed lookup.
    void CargaBancos();
    static ConsultaBancos EstableceConsultaBancos(ConsultaBancos c);

    FamiliaOpciones* optFormaPago;
    ListaDesplegable* cboBanco;
    CajaTexto* txtNumCheque;
    Etiqueta* lblImporte;

signals:
    void Change();
    void MouseMove(int Button, int Shift, int x, int y);

private:
    void muestraForma();
    QString formapago_;
    QString importe_;
    int silencio_ = 0;
};

}  // namespace controles
