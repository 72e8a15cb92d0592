#pragma once
// dbinstall's statement runner. Every statement of the installer goes through
// it: the errors of a change already applied pass without a word, any other
// error is shown once and counted, and the caller goes on with its next step.
#include <QString>
#include <QStringList>

#include "comun/datos/datos.h"

namespace inserta {

class Ejecutor {
public:
    explicit Ejecutor(datos::Base& base) : base_(base) {}

    // Runs one statement; outside a transaction it skips the rows it cannot
    // change, inside one a colliding row fails it. True when it took effect
    // or failed with one of the silent errors.
    bool EjecutaSQL(const QString& sql, const datos::Parametros& p = {});

    // The errors of a change already applied (table or index already there,
    // missing index or table dropped), as the data layer numbers them.
    static bool esSilencioso(int numero);

    // A failure reported elsewhere (a step that stopped, a re-keying) counts
    // for the exit status and the closing summary.
    void cuentaFallo(const QString& resumen);
    // A failure that undoes the run, as a failed statement does (a table
    // rebuild that the engine stopped).
    void cuentaFalloSentencia(const QString& resumen);

    int fallos() const { return static_cast<int>(resumen_.size()); }
    // Statement failures only (the schema step undoes itself on them).
    int fallosSentencias() const { return sentencias_; }
    // One line per failure, for the closing summary.
    const QStringList& resumen() const { return resumen_; }

    datos::Base& base() { return base_; }

    // From here on every statement belongs to the run's transaction: once the
    // engine has rolled it back (a full disk, an I/O error) a statement throws
    // instead of running on its own.
    void exigeTransaccion(bool si) { exigeTransaccion_ = si; }

private:
    datos::Base& base_;
    QStringList resumen_;
    int sentencias_ = 0;
    bool exigeTransaccion_ = false;
};

}  // namespace inserta
