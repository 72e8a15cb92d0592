#pragma once
// The progress of a long operation (a report written, printed, previewed or
// exported): how many pages it has done, and a way for its user to stop it.
// declform shows a window with the count and a Cancelar button once the
// operation has run about a second (controles::AvanceQt); the command-line
// programs show nothing; tests record and cancel where they are told.
//
//   mensajes::Avance avance("Imprimir Declaraciones", "Páginas impresas: %1");
//   for (...) if (!avance.paso(hojas)) break;  // the user pressed Cancelar
//
// Code deep inside an operation (the report writer's page break) steps the
// innermost live Avance with Avance::Hoja(), which throws Cancelado once the
// user has cancelled: the operation's own scopes undo what it did.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mensajes {

// Not a std::exception, so that no handler of failures takes it for one.
struct Cancelado {};

// What a service shows for one operation, from its start to its end.
class Indicador {
public:
    virtual ~Indicador() = default;
    // n pages done; false when the user asked to stop.
    virtual bool avanza(int n) = 0;
};

class ServicioAvance {
public:
    virtual ~ServicioAvance() = default;
    // texto holds "%1" where the count goes.
    virtual std::unique_ptr<Indicador> inicia(const QString& titulo, const QString& texto) = 0;
};

// The service in use; until a program installs one, nothing is shown and
// nothing is cancelled.
ServicioAvance& servicioAvance();
// Installs a service and returns the previous one (tests restore it).
std::unique_ptr<ServicioAvance> instalaAvance(std::unique_ptr<ServicioAvance> s);

class Avance {
public:
    Avance(const QString& titulo, const QString& texto);
    ~Avance();
    Avance(const Avance&) = delete;
    Avance& operator=(const Avance&) = delete;
    // n pages done; false once the user has cancelled.
    bool paso(int n);
    bool cancelado() const { return cancelado_; }
    // One page more for the innermost live Avance; throws Cancelado when its
    // user has cancelled. Nothing without one.
    static void Hoja();

private:
    std::unique_ptr<Indicador> indicador_;
    Avance* anterior_;
    int hojas_ = 0;
    bool cancelado_ = false;
};

// Records each operation (its title) and its steps; cancels the operation
// whose title is given at its n-th step.
class GrabadoraAvance : public ServicioAvance {
public:
    std::unique_ptr<Indicador> inicia(const QString& titulo, const QString& texto) override;
    void cancelaEn(const QString& titulo, int paso) {
        tituloCancela_ = titulo;
        pasoCancela_ = paso;
    }
    // "título: pasos" for each operation, in order.
    QStringList operaciones() const;

private:
    struct Registro {
        QString titulo;
        int pasos = 0;
    };
    class Uno;
    std::vector<std::shared_ptr<Registro>> registros_;
    QString tituloCancela_;
    int pasoCancela_ = 0;
};

}  // namespace mensajes
