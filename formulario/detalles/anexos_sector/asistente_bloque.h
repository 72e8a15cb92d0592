#pragma once
// AsistenteBloque: the window of the per-block assistants on the assistant
// frame: the amount boxes txtmonto(i) with their display forms (as loaded
// "#####,###,###,##0" up to 17 characters; with the focus "#########0";
// after it the display mask), the total box that follows every change of a
// counted box, and on a sent declaration the boxes locked and greyed. Each
// assistant lays its rows out, says which boxes count and what its ways out
// write and return.
#include <QString>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace detalles {

class AsistenteBloque : public DialogoAsistente {
    Q_OBJECT
public:
    struct Forma {
        int largoEdicion = 10;
        int largoVista = 13;
        QString mascaraTotal = QStringLiteral("#,###,###,##0");
    };

    std::vector<controles::CajaMonto*> txtmonto;
    controles::CajaTexto* TxtTotal = nullptr;

    // The boxes' texts, in index order.
    std::vector<QString> Textos() const;
    // Some box of `cajas` (all when empty) holds text.
    bool HayMontos(const std::vector<int>& cajas = {}) const;
    // The total of the counted boxes, as the total box shows it.
    QString TotalCalculado() const;

protected:
    explicit AsistenteBloque(Forma forma, QWidget* padre = nullptr);

    // Adds txtmonto(indice) to `padre`; its changes re-total.
    controles::CajaMonto* CreaCaja(int indice, QWidget* padre);
    controles::CajaTexto* CreaTotal(QWidget* padre);
    // A stored amount into a box: the loaded form, up to 17 characters.
    void CargaCaja(int indice, const QVariant& valor);
    // Locks and greys the boxes of a sent declaration.
    void BloqueaEnviada();
    // The boxes the total counts (empty: all).
    void Cuenta(std::vector<int> cajas) { contadas_ = std::move(cajas); }
    // Runs on every change of a box (after the re-total).
    virtual void AlCambiar() {}
    void Totaliza();

    bool Cargando = false;  // the change reaction does nothing while set

private:
    Forma forma_;
    std::vector<int> contadas_;
};

}  // namespace detalles
