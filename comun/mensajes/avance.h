#pragma once
// The progress of a long operation (a report written, printed, previewed or
// exported): how many pages it has done, and a way for its user to stop it.
// declform shows a window with the count and a Cancelar button once the
// operation has run about a second (controles::AvanceQt); the command-line
// programs show nothing; tests record and cancel where they are told.
//
//   mensajes::Avance avance("Imprimir Declaraciones", "Páginas impresas: %1", total);
//   for (...) if (!avance.paso(hojas)) break;  // the user pressed Cancelar
//
// Code deep inside an operation (the report writer's page break) steps the
// innermost live Avance with Avance::Hoja(), which throws Cancelado once the
// user has cancelled: the operation's own scopes undo what it did.
//
// An Avance made while another lives is a step of that one: one window from
// the user's click to the end of all its steps (the report, then its print),
// its wait counted from the click, each step's text and count in turn.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mensajes {

// Not a std::exception, so that no handler of failures takes it for one.
struct Cancelado {};

// The text shown for n pages done: "%1" of texto becomes n, or "n de total"
// where the total is known (more than 0, and not passed).
QString TextoAvance(const QString& texto, int n, int total);

// What a service shows for one operation, from its start to its end.
class Indicador {
public:
    virtual ~Indicador() = default;
    // n pages done of the step under way; false when the user asked to stop.
    virtual bool avanza(int n) = 0;
    // Another step begins, with its own text and total (0: not known).
    virtual void etapa(const QString& texto, int total) = 0;
    // The operation waits for its user (a message, a dialog): nothing of it
    // stands in the way meanwhile.
    virtual void pausa(bool enPausa) = 0;
};

class ServicioAvance {
public:
    virtual ~ServicioAvance() = default;
    // texto holds "%1" where the count goes; total is 0 when not known.
    virtual std::unique_ptr<Indicador> inicia(const QString& titulo, const QString& texto,
                                              int total) = 0;
};

// The service in use; until a program installs one, nothing is shown and
// nothing is cancelled.
ServicioAvance& servicioAvance();
// Installs a service and returns the previous one (tests restore it).
std::unique_ptr<ServicioAvance> instalaAvance(std::unique_ptr<ServicioAvance> s);

class Avance {
public:
    // total: the pages the operation (or step) will do, 0 when not known.
    Avance(const QString& titulo, const QString& texto, int total = 0);
    ~Avance();
    Avance(const Avance&) = delete;
    Avance& operator=(const Avance&) = delete;
    // n pages done; false once the user has cancelled.
    bool paso(int n);
    bool cancelado() const;
    // One page more for the innermost live Avance; throws Cancelado when its
    // user has cancelled. Nothing without one.
    static void Hoja();

    // While one lives, the live operation waits for its user: declform's
    // window hides (mensajes::MsgBox makes one for every box).
    class Pausa {
    public:
        Pausa();
        ~Pausa();
        Pausa(const Pausa&) = delete;
        Pausa& operator=(const Pausa&) = delete;

    private:
        Indicador* indicador_;
    };

private:
    // The operation's, which its steps share.
    Indicador* indicador() const { return raiz_->propio_.get(); }

    std::unique_ptr<Indicador> propio_;  // none for a step
    Avance* anterior_;
    Avance* raiz_;  // the operation this is a step of, or this
    int hojas_ = 0;
    bool cancelado_ = false;  // the operation's, kept by its root
};

// Records each operation (its title) and its steps; cancels the operation
// whose title is given at its n-th step.
class GrabadoraAvance : public ServicioAvance {
public:
    std::unique_ptr<Indicador> inicia(const QString& titulo, const QString& texto,
                                      int total) override;
    void cancelaEn(const QString& titulo, int paso) {
        tituloCancela_ = titulo;
        pasoCancela_ = paso;
    }
    // "título: pasos" for each operation, in order.
    QStringList operaciones() const;
    // The last text each step of each operation showed ("Páginas impresas:
    // 3 de 5"), in order.
    QStringList textos() const;

private:
    struct Registro {
        QString titulo;
        int pasos = 0;
        QString texto;
        int total = 0;
        QStringList mostrados;
    };
    class Uno;
    std::vector<std::shared_ptr<Registro>> registros_;
    QString tituloCancela_;
    int pasoCancela_ = 0;
};

}  // namespace mensajes
