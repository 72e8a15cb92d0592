#pragma once
// frmSaldoFavorEjercAnt: box 127's assistant. The previous year's balance in
// favour (202) less what was applied in the tax year (203) and the next
// (204); accepting checks 202 against the two, stores the three boxes as the
// declaration's stored box rows (DET, at once: the printouts read them) and
// hands box 127 its value in parentheses. Salir and the close box hand back
// the incoming value the same way; both end with the notice on 204.
#include <QString>
#include <map>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace datos {
class Base;
}

namespace detalles {

namespace saldofavor {

// A box's value: the whole reading of its text, 0 when empty or no number.
double Valor(const QString& t);
// Box 127 from 202, 203 and 204: "" when all three are empty, "0" when the
// applied parts exceed the balance.
QString Total(const QString& c202, const QString& c203, const QString& c204);
// The notice shown after the dialog closes, for the tax year.
QString Aviso(const QString& ejercicio);
// The stored boxes 202 to 204 of a declaration (HDET with a correlative).
std::map<int, QString> Lee(datos::Base& base, const QString& ruc, const QString& correl);
// Deletes the declaration's rows 202 to 204 and writes one per non-empty box.
void Graba(datos::Base& base, const QString& ruc, const std::map<int, QString>& cajas);

}  // namespace saldofavor

class frmSaldoFavorEjercAnt : public DialogoAsistente {
    Q_OBJECT
public:
    explicit frmSaldoFavorEjercAnt(QWidget* padre = nullptr);

    // txtValor(202..204) open, txtValor(127) computed.
    std::map<int, controles::CajaMonto*> txtValor;
    controles::CajaTexto* Total127 = nullptr;  // txtValor(127)
    std::map<int, controles::Etiqueta*> lblTab3B;
    controles::Etiqueta* lblCompras = nullptr;

protected:
    bool Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void construye();
    void recalcula();
    std::map<int, QString> cajas() const;

    bool aviso_ = false;  // a way out that ends with the notice
};

}  // namespace detalles
