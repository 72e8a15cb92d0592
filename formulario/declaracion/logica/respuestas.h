#pragma once
// The declaration's answers as a model: the button chosen for each question
// the calculations, the cascade and the save read, the identification's
// codes by box, the chosen tax benefit's code, the Amazon page switch, the
// sectors' income-tax totals and the income-tax check of a rectification.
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
    ModeloRespuestas() { eleccion_.fill(-1); }
    ModeloRespuestas(const ModeloRespuestas&) = delete;
    ModeloRespuestas& operator=(const ModeloRespuestas&) = delete;

    // What changed.
    enum class Dato { Eleccion, Identificacion, Beneficio, PaginaAmazonia, Sector, Renta };
    struct Aviso {
        Dato dato;
        calculo::Pregunta pregunta = {};  // Eleccion
        int casilla = 0;                  // Identificacion
        calculo::Sector sector = {};      // Sector
    };
    std::function<void(const Aviso&)> Cambio;

    void Elige(calculo::Pregunta p, int indice);  // -1: none chosen
    void setIdentificacion(int casilla, const QString& codigo);
    void setCodigoBeneficio(const QString& codigo);
    void setPaginaAmazonia(bool abierta);
    void setImpuestoSector(calculo::Sector s, const QString& total);
    void setRentaRectificada(bool marcada);

    int Eleccion(calculo::Pregunta p) const override { return eleccion_[size_t(p)]; }
    QString Identificacion(int casilla) const override;
    QString CodigoBeneficio() const override { return beneficio_; }
    bool PaginaAmazonia() const override { return paginaAmazonia_; }
    QString ImpuestoSector(calculo::Sector s) const override {
        return sectores_[s == calculo::Sector::Mineria ? 0 : 1];
    }
    bool RentaRectificada() const override { return renta_; }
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
};

}  // namespace declaracion
