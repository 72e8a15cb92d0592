#pragma once
// The declaration's answers as a model: the button chosen for each question
// the calculations, the cascade and the save read, the identification's
// codes by box, the chosen tax benefit's code, the Amazon page switch, the
// sectors' income-tax totals and the income-tax check of a rectification;
// and every other answer the save writes and the load reads back, each by
// its name: the other option families (Familia), the text boxes (Texto), the
// lists' codes (Lista) and the check boxes (Verificacion); and the state
// the cascade's rules keep beside the boxes (the payment's form and amount,
// the hidden totals, the REI mark).
//
// Each is a value. Writing one compares exactly: a different value is stored
// and then Cambio runs once (the window's mirror shows it on its widgets,
// whose own change writes the same value back and so raises nothing); the
// same value raises nothing. An identification code never written reads "".
//
//   ModeloRespuestas r;
//   r.Cambio = [&](const ModeloRespuestas::Aviso& a) { ... };
//   r.Elige(calculo::Pregunta::Plan, 1);
//   if (r.Plan() == calculo::PlanCuentas::Revisado) ...
//   r.setTexto(ModeloRespuestas::Texto::Ficha, "0012");
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

#include "formulario/declaracion/logica/calculos/entorno.h"

namespace declaracion {

// The option family of the form that asks the question ("OpRegRenta"), and
// the question a family asks (none for the families that are not answers
// the calculations read).
const char* FamiliaDe(calculo::Pregunta p);
std::optional<calculo::Pregunta> PreguntaDe(QStringView familia);

class ModeloRespuestas final : public calculo::Respuestas {
public:
    // The option families that are no question of the calculations.
    enum class Familia {
        Donaciones,
        MonedaExtranjera,       // the books in a foreign currency
        PagosMonedaExtranjera,  // button 1 or 2
        Reorganizacion,
        Itan,
        ItanAnexo,
        Mermas,
        Desmedros,
        Regalias,
        OperacionesFinAdmin,
        OperacionesAdminFin,
        PerdidaExtraordinaria,
        Desuso,
        Alquileres,
        RentasInternacionales,
        ArrastreMineria,
        ArrastreHidrocarburos,
        Tecnologia,
        Itf,  // a balance of the financial-transactions tax
        Colaboracion,
        Metodo,
        Arrastre2005,
        Vehiculos,
        Instituciones,
        Sistema,
    };
    static constexpr int kFamilias = int(Familia::Sistema) + 1;
    // The text boxes.
    enum class Texto {
        Razon,
        Correo,           // the taxpayer's e-mail, in three pieces of 15
        CorreoContador1,  // the accountant's two e-mails
        CorreoContador2,
        TelefonoContador1,  // and telephones
        TelefonoContador2,
        Telefono,
        Ubigeo,  // the Amazonía's location and registry entry
        OficinaRegistral,
        Ficha,
        Folio,
        Asiento,
        ActivoFijoAmazonia,
        FechaReorganizacion,  // dd/mm/yyyy, masked
        NombreAbreviado,
        NombreNegocio,
        ApellidoRepresentante,
        NombreRepresentante,
        NumeroOrden,  // a sent declaration's order number
    };
    static constexpr int kTextos = int(Texto::NumeroOrden) + 1;
    // The lists, by the code the chosen item carries in its last ten
    // characters (trimmed; "" none chosen).
    enum class Lista { Beneficio, BaseLegalExonera, BaseLegalInafecta, TipoReorganizacion };
    static constexpr int kListas = int(Lista::TipoReorganizacion) + 1;
    // The check boxes: the rectification's two, the net-assets tax's two.
    enum class Verificacion { Renta, Itf, ItanPagos0, ItanPagos1 };
    static constexpr int kVerificaciones = int(Verificacion::ItanPagos1) + 1;

    ModeloRespuestas() {
        eleccion_.fill(-1);
        opcion_.fill(-1);
        marcas_.fill(false);
    }
    ModeloRespuestas(const ModeloRespuestas&) = delete;
    ModeloRespuestas& operator=(const ModeloRespuestas&) = delete;

    // What changed. The benefit's list tells Beneficio, the rectification's
    // income-tax check Renta.
    enum class Dato {
        Eleccion,
        Identificacion,
        Beneficio,
        PaginaAmazonia,
        Sector,
        Renta,
        Opcion,
        Texto,
        Lista,
        Verificacion,
        FormaPago,
        ImportePago,
        Oculto,
        Rei,
    };
    struct Aviso {
        Dato dato;
        calculo::Pregunta pregunta = {};  // Eleccion
        int casilla = 0;                  // Identificacion
        calculo::Sector sector = {};      // Sector
        Familia familia = {};             // Opcion
        Texto texto = {};                 // Texto
        Lista lista = {};                 // Lista
        Verificacion verificacion = {};   // Verificacion
        calculo::Oculto oculto = {};      // Oculto
    };
    std::function<void(const Aviso&)> Cambio;

    void Elige(calculo::Pregunta p, int indice);  // -1: none chosen
    void setIdentificacion(int casilla, const QString& codigo);
    void setCodigoBeneficio(const QString& codigo);
    void setPaginaAmazonia(bool abierta);
    void setImpuestoSector(calculo::Sector s, const QString& total);
    void setRentaRectificada(bool marcada);
    void Elige(Familia f, int indice);  // -1: none chosen
    void setTexto(Texto t, const QString& valor);
    void setCodigoLista(Lista l, const QString& codigo);
    void setMarcada(Verificacion v, bool marcada);
    void setTotalOculto(calculo::Oculto o, const QString& total);
    void setReiHidrocarburos(bool marcada);
    // A switched-off Amazonía page answers nothing: its four questions
    // unanswered, its location and registry texts emptied, in that order.
    void VaciaAmazonia();

    int Eleccion(calculo::Pregunta p) const override { return eleccion_[size_t(p)]; }
    QString Identificacion(int casilla) const override;
    QString CodigoBeneficio() const override { return beneficio_; }
    bool PaginaAmazonia() const override { return paginaAmazonia_; }
    QString ImpuestoSector(calculo::Sector s) const override {
        return sectores_[s == calculo::Sector::Mineria ? 0 : 1];
    }
    bool RentaRectificada() const override { return renta_; }
    int Eleccion(Familia f) const { return opcion_[size_t(f)]; }
    bool Elegido(calculo::Pregunta p, int indice) const { return Eleccion(p) == indice; }
    bool Elegido(Familia f, int indice) const { return Eleccion(f) == indice; }
    const QString& Valor(Texto t) const { return textos_[size_t(t)]; }
    QString CodigoLista(Lista l) const;
    bool Marcada(Verificacion v) const;
    QString TotalOculto(calculo::Oculto o) const override { return ocultos_[size_t(o)]; }
    QString FormaPago() const override { return formaPago_; }
    void setFormaPago(const QString& forma) override;
    QString ImportePago() const override { return importePago_; }
    void setImportePago(const QString& importe) override;
    bool ReiHidrocarburos() const override { return rei_; }
    void MarcaReiHidrocarburos() override { setReiHidrocarburos(true); }
    // The codes written, by box (a code written "" may be listed).
    const std::map<int, QString>& Identificaciones() const { return codigos_; }

    // The identification's codes as the form's code reads and writes them
    // by box: `ValoresIdentificacion[805] = "1"`; each write through the model.
    class Codigo {
    public:
        Codigo(ModeloRespuestas& r, int casilla) : r_(r), casilla_(casilla) {}
        Codigo& operator=(const QString& v) {
            r_.setIdentificacion(casilla_, v);
            return *this;
        }
        Codigo& operator=(const char* v) { return *this = QString::fromUtf8(v); }
        Codigo& operator=(const Codigo& o) { return *this = QString(o); }
        operator QString() const { return r_.Identificacion(casilla_); }
        friend bool operator==(const Codigo& a, const char* b) {
            return QString(a) == QString::fromUtf8(b);
        }
        friend bool operator==(const Codigo& a, QLatin1StringView b) { return QString(a) == b; }
        friend bool operator==(const Codigo& a, const QString& b) { return QString(a) == b; }
        friend QString operator+(const Codigo& a, const Codigo& b) {
            return QString(a) + QString(b);
        }
        friend QString operator+(const QString& a, const Codigo& b) { return a + QString(b); }

    private:
        ModeloRespuestas& r_;
        int casilla_;
    };
    class Codigos {
    public:
        explicit Codigos(ModeloRespuestas& r) : r_(r) {}
        Codigos(const Codigos&) = delete;
        Codigo operator[](int casilla) { return Codigo(r_, casilla); }
        QString operator[](int casilla) const { return r_.Identificacion(casilla); }
        // Every code replaced: the ones not listed read "" after.
        Codigos& operator=(std::initializer_list<std::pair<const int, QString>> codigos);
        using const_iterator = std::map<int, QString>::const_iterator;
        const_iterator find(int casilla) const { return r_.codigos_.find(casilla); }
        const_iterator end() const { return r_.codigos_.end(); }

    private:
        ModeloRespuestas& r_;
    };

private:
    void avisa(const Aviso& a) {
        if (Cambio) Cambio(a);
    }
    std::array<int, calculo::kPreguntas> eleccion_;
    std::map<int, QString> codigos_;
    QString beneficio_;
    bool paginaAmazonia_ = false;
    std::array<QString, 2> sectores_;
    bool renta_ = false;
    std::array<int, kFamilias> opcion_;
    std::array<QString, kTextos> textos_;
    std::array<QString, kListas> listas_;       // Beneficio's is beneficio_
    std::array<bool, kVerificaciones> marcas_;  // Renta's is renta_
    std::array<QString, 2> ocultos_;
    QString formaPago_, importePago_;
    bool rei_ = false;
};

// The control of the form that shows each named answer: how the form finds
// its widget ("OptDonaciones", "TxtFicha", "cboTipoReorganizacion",
// "chkItanPagos(0)").
const char* FamiliaDe(ModeloRespuestas::Familia f);
const char* ControlDe(ModeloRespuestas::Texto t);
const char* ControlDe(ModeloRespuestas::Lista l);
const char* ControlDe(ModeloRespuestas::Verificacion v);

}  // namespace declaracion
