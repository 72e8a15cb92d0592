/*
 * Creates the amount boxes and the disabled total box of a block assistant and keeps the two in
 * step. A change in a box re-sums the counted boxes into TxtTotal and then runs the derived
 * window's AlCambiar, unless Cargando is set. The boxes live in txtmonto by index, which loading,
 * summing and the emptiness test share, so an index means the same box throughout.
 */
#include "formulario/detalles/anexos_sector/asistente_bloque.h"

#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/anexos_sector/familia.h"

namespace detalles {

using controles::CajaMonto;

AsistenteBloque::AsistenteBloque(Forma forma, QWidget* padre)
    : DialogoAsistente(padre), forma_(std::move(forma)) {}

CajaMonto* AsistenteBloque::CreaCaja(int indice, QWidget* padre) {
    controles::PoliticaMonto p;
    // The two limits differ because grouping adds characters: with the defaults, ten digits such
    // as 1,234,567,890 take 13.
    p.largoEdicion = forma_.largoEdicion;
    p.largoVista = forma_.largoVista;
    auto* c =
        new CajaMonto(padre, controles::NombreElemento(QStringLiteral("txtmonto"), indice), p);
    c->setAlignment(Qt::AlignRight);
    c->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00,000,000,000,000")) + 12);
    // Boxes can be created in whatever order: the vector grows to reach the index and skipped
    // places hold null.
    if (size_t(indice) >= txtmonto.size()) txtmonto.resize(size_t(indice) + 1, nullptr);
    txtmonto[size_t(indice)] = c;
    connect(c, &CajaMonto::Change, this, [this] {
        if (Cargando) return;
        Totaliza();
        AlCambiar();
    });
    return c;
}

controles::CajaTexto* AsistenteBloque::CreaTotal(QWidget* padre) {
    TxtTotal = new controles::CajaTexto(padre, QStringLiteral("TxtTotal"));
    CuentaComoImporte(TxtTotal);  // stored with the boxes
    TxtTotal->setEnabled(false);
    TxtTotal->setBackColor(texto::vbButtonFace);
    TxtTotal->setAlignment(Qt::AlignRight);
    TxtTotal->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00,000,000,000,000")) +
                            12);
    return TxtTotal;
}

std::vector<QString> AsistenteBloque::Textos() const {
    std::vector<QString> t;
    // A place without a box gives an empty text, so positions still match the indexes used by
    // HayMontos and TotalCalculado.
    for (const CajaMonto* c : txtmonto) t.push_back(c ? c->Text() : QString());
    return t;
}

bool AsistenteBloque::HayMontos(const std::vector<int>& cajas) const {
    const std::vector<QString> t = Textos();
    if (cajas.empty()) {
        for (const QString& s : t)
            if (!texto::Trim(s).isEmpty()) return true;
        return false;
    }
    for (int i : cajas)
        if (!texto::Trim(t[size_t(i)]).isEmpty()) return true;
    return false;
}

QString AsistenteBloque::TotalCalculado() const {
    const std::vector<QString> t = Textos();
    if (contadas_.empty()) return sector::Total(t, forma_.mascaraTotal);
    std::vector<QString> c;
    for (int i : contadas_) c.push_back(t[size_t(i)]);
    return sector::Total(c, forma_.mascaraTotal);
}

void AsistenteBloque::Totaliza() {
    // A box can change before CreaTotal has run, hence the null test.
    if (TxtTotal) TxtTotal->setText(TotalCalculado());
}

void AsistenteBloque::CargaCaja(int indice, const QVariant& valor) {
    CajaMonto* c = txtmonto[size_t(indice)];
    const QString t = sector::Cargada(valor);
    // The limit is widened before the text goes in, since the grouped form can pass the usual one:
    // 12,345,678,901 has 14 characters.
    if (!t.isEmpty()) c->setMaxLength(17);
    c->setText(t);
}

void AsistenteBloque::BloqueaEnviada() {
    if (!SoloLectura()) return;
    CmdGrabar->setEnabled(false);
    for (CajaMonto* c : txtmonto) {
        c->setLocked(true);
        c->setBackColor(texto::vbButtonFace);
    }
}

}  // namespace detalles
