#pragma once
// A stand-in for a dialog the form opens through the dispatcher: it records
// the dialog, the action and the values the dispatcher converted, and runs
// what the test wants written while it is open.
#include <gtest/gtest.h>

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

#include "formulario/controles/ventana.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/despachador.h"

namespace declaracion::prueba {

struct Apertura {
    QString dialogo;
    short accion;
    QVariantList valores;  // what the dispatcher converted, in its order
};

inline std::vector<Apertura>* g_aperturas = nullptr;
inline std::function<void()>* g_alAbrir = nullptr;  // what the dialog writes while open

class Suplente : public controles::Ventana, public despachador::ConEntradas {
public:
    void RecibeEntradas(const despachador::Valores& v) override {
        Apertura a{objectName(), Contexto.Accion, {}};
        for (const auto& [nombre, valor] : v.todos()) a.valores << valor;
        g_aperturas->push_back(a);
        if (g_alAbrir && *g_alAbrir) (*g_alAbrir)();
    }
};

// What the dispatcher hands the dialog of `clave` for these arguments.
inline QVariantList Esperados(const QString& clave, short accion, const QVariantList& entradas,
                              const QString& ruc = kRuc, const QString& correlativo = QString()) {
    const despachador::Fila* f = despachador::BuscaClave(clave);
    EXPECT_NE(f, nullptr) << clave.toStdString();
    if (!f) return {};
    // Kept in a local: the loop must not walk a temporary's list.
    const auto valores = despachador::Convierte(*f, {.Ruc = ruc,
                                                     .Modo = accion,
                                                     .Clave = clave,
                                                     .Correlativo = correlativo,
                                                     .Parametros = entradas});
    QVariantList r;
    for (const auto& [n, v] : valores.todos()) r << v;
    return r;
}

}  // namespace declaracion::prueba
