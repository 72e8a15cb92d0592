#pragma once
// Which writes skip the rows they cannot change and which fail, decided here
// and nowhere else:
//
// - Inside an all-or-nothing operation (TodoONada: the load, the save, the
//   restore, the deletes and the imports), a row that breaks a key or a rule
//   fails its statement, and the operation rolls back whole.
// - Every other action statement passes over such rows without a word and
//   changes the others, as the runner always has; only a failure of the whole
//   statement is reported.
//
// TodoONada is also the scope of the held-back boxes (mensajes::Aplazamiento):
// what is shown while it is open is shown after its commit or rollback.
#include <functional>
#include <optional>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/aplazados.h"

namespace datos {

class TodoONada {
public:
    explicit TodoONada(Base& base);
    ~TodoONada();
    TodoONada(const TodoONada&) = delete;
    TodoONada& operator=(const TodoONada&) = delete;

    void confirma();
    void deshace();
    bool activa() const { return activa_; }

private:
    void termina();

    mensajes::Aplazamiento avisos_;  // destroyed last: boxes come after the end
    Base& base_;
    Transaccion tr_;
    bool activa_ = true;
};

// True while an all-or-nothing operation is open on the connection.
bool EnTodoONada(const Base& base);

// Writes that must stand or fall together: inside an open all-or-nothing
// operation they are part of it (a failure ends that operation, and its
// rollback takes them too), else they get one of their own. A savepoint of
// their own inside the operation would only journal every page they change
// once more.
class DentroDeTodoONada {
public:
    explicit DentroDeTodoONada(Base& base) {
        if (!EnTodoONada(base)) propia_.emplace(base);
    }
    void confirma() {
        if (propia_) propia_->confirma();
    }

private:
    std::optional<TodoONada> propia_;
};

// Runs one action statement by the rule above; returns the rows changed.
// Throws ErrorBase.
int EjecutaEscritura(Base& base, const QString& sql, const Parametros& p = {});

// Statements and steps that belong together, run in order inside one
// TodoONada: the first failure rolls everything back and is told by its
// position and description; the later ones do not run.
class Secuencia {
public:
    // A step fails by throwing ErrorBase or by returning false (a step that
    // has already reported its failure itself, as the SQL runner does).
    using Accion = std::function<bool(Base&)>;

    // A statement run through EjecutaEscritura; described by its text.
    Secuencia& sentencia(const QString& sql, const Parametros& p = {});
    Secuencia& paso(const QString& descripcion, Accion accion);
    int cuenta() const { return static_cast<int>(pasos_.size()); }

    struct Resultado {
        bool correcto = true;
        int fallido = -1;                // position of the failing step (cuenta() for the commit)
        QString descripcion;             // its description
        std::optional<ErrorBase> error;  // what it threw; none when it returned false
        explicit operator bool() const { return correcto; }
    };
    Resultado ejecuta(Base& base) const;

private:
    struct Paso {
        QString descripcion;
        Accion accion;
    };
    std::vector<Paso> pasos_;
};

}  // namespace datos
