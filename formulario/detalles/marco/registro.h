#pragma once
// The thin base every register derives from: the frames of
// formulario/controles/marco with the shell's part given to them (the
// dispatcher's entries, the row editor opened by key, the refusals through
// the suite utility, the grids' value lists from PARAM, the key filters) and
// the declaration's owner columns.
//
//   class frmDetalleAlquileres : public detalles::RegistroFila { ... };
//   class frmListaDetEmpReorg : public detalles::RegistroLista { ... };
#include <QString>

#include "comun/datos/fila.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/marco/dialogo_lista.h"
#include "formulario/shell/despachador.h"

namespace detalles {

// The owner columns of the open declaration's rows for a taxpayer: document
// type 6, the taxpayer, estado::Ejercicio and estado::Formulario.
datos::Fila Duenos(const QString& ruc);

// The database a frame's services give, or the program's when they give none.
datos::Base& BaseDe(datos::Base* base);
datos::Base& BaseDe(const controles::DialogoFila& dialogo);

class RegistroFila : public controles::DialogoFila, public despachador::ConEntradas {
    Q_OBJECT
public:
    explicit RegistroFila(QWidget* padre = nullptr);
    // The database the register reads and writes; Util() (the frame's) the utility.
    datos::Base& Base() const { return BaseDe(*this); }

    void RecibeEntradas(const despachador::Valores& valores) override { entradas_ = valores; }
    // A value the dispatcher's row gives this dialog, as text; a name the
    // row lacks throws (despachador::Valores).
    QString Entrada(const QString& nombre) const { return entradas_.texto(nombre); }
    datos::Fila Duenos() const { return detalles::Duenos(Contexto.RucDeclarante); }

private:
    despachador::Valores entradas_;
};

class RegistroLista : public controles::DialogoLista, public despachador::ConEntradas {
    Q_OBJECT
public:
    explicit RegistroLista(QWidget* padre = nullptr);
    // For lists whose controls carry their own names.
    explicit RegistroLista(const Nombres& nombres, QWidget* padre = nullptr);
    datos::Base& Base() const { return BaseDe(servicios().base); }

    void RecibeEntradas(const despachador::Valores& valores) override { entradas_ = valores; }
    QString Entrada(const QString& nombre) const { return entradas_.texto(nombre); }
    datos::Fila Duenos() const { return detalles::Duenos(Contexto.RucDeclarante); }

private:
    despachador::Valores entradas_;
};

}  // namespace detalles
