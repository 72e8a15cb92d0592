#pragma once
// frmcostos: box 464's assistant, the cost of sales from three schedules
// (goods from stock, production, services) on three tabs. Each schedule's
// computed boxes follow its inputs as the user types; Aceptar refuses a
// negative cost, stores every box as a working box row of the open
// declaration (TMPFKZEDET, in one operation) and hands box 464 the sum of
// the three sales costs. Cancelar and the close box hand back box 464's
// text as it came.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace datos {
class Base;
}

namespace detalles {

namespace costos {

enum class Tipo {
    Entrada,    // an amount
    Signo,      // "Otros Conceptos": may be negative
    Final,      // a final inventory: subtracted whatever its sign, shown in parentheses
    Calculada,  // recomputed, read-only
};

struct Caja {
    int casilla;
    const char* caption;
    Tipo tipo;
};

struct Pestana {
    const char* caption;
    const char* marco;  // "Frame2(0)"
    std::vector<Caja> cajas;
};

// The three tabs and their rows, top to bottom.
const std::vector<Pestana>& Pestanas();
// All 37 boxes.
std::vector<Caja> Cajas();
const Caja* CajaDe(int casilla);

using Textos = std::map<int, QString>;
// A box's value: the whole reading of its text (parentheses negative).
double Valor(const QString& t);
// The computed boxes the change of `casilla` rewrites, as their plain text.
Textos Recalcula(const Textos& t, int casilla);
// Every computed box.
Textos RecalculaTodo(const Textos& t);
// The first negative cost's message, or none.
std::optional<QString> Incumplida(const Textos& t);
// The display form of a loaded value.
QString Forma(const QString& t);
// No amount: every box empty but the computed ones holding 0.
bool SinMontos(const Textos& t);
// The result for box 464: "" without an amount.
QString Total(const Textos& t);
// The declaration's rows as the boxes show them (an other concept stored
// earlier under its number - 200 in its own box).
Textos Lee(datos::Base& base, const QString& ruc);
// Deletes the dialog's rows of the declaration and writes one per box (none
// without an amount).
void Graba(datos::Base& base, const QString& ruc, const Textos& t);

}  // namespace costos

class frmcostos : public DialogoAsistente {
    Q_OBJECT
public:
    explicit frmcostos(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString ValorActual;
    QString TextoCasilla;  // box 464's trimmed text when the dialog opened

    std::map<int, controles::CajaTexto*> txtmonto;  // by box
    std::map<int, controles::Etiqueta*> lblcosto;   // by box
    controles::Pestanas* sstabCosto = nullptr;

    bool valida();
    void CargaCasillaDet();
    costos::Textos Textos() const;

protected:
    bool Form_Load() override;

private:
    void construye();
    void cambia(int casilla);
    bool cargando_ = false;
};

}  // namespace detalles
