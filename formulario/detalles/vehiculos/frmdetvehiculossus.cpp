#include "formulario/detalles/vehiculos/frmdetvehiculossus.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <iterator>

#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::DialogoFila;

frmDetVehiculosSus::frmDetVehiculosSus(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetVehiculosSus"));
    setWindowTitle(QString::fromUtf8("Detalle del vehículo sustituido"));
    auto* raiz = new QVBoxLayout(this);
    c = vehiculos::CreaControles(this, QStringLiteral("txtmonto"));
    raiz->addWidget(c.cuerpo);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

void frmDetVehiculosSus::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    CodCateg = Entrada(QStringLiteral("CodCateg"));
    DesPlaca = Entrada(QStringLiteral("DesPlaca"));
}

DialogoFila::Descripcion frmDetVehiculosSus::descripcion_() {
    DialogoFila::Descripcion d;
    d.base = estado::BaseDatos;
    d.tabla = QStringLiteral("TMPFKZEvehic");
    d.campos = vehiculos::Campos(c, QStringLiteral("_sus"), vehiculos::Formatos::Sustituto, *this);
    d.fijos.pon(QStringLiteral("ind_sustitucion"), QStringLiteral("1"));
    d.reglas = vehiculos::Reglas(c, {}, *this);
    d.reglas.push_back(
        {[this] {
             return vehiculos::CategoriaElegida(c) == CodCateg &&
                    texto::Trim(c.txtPlaca->Text()) == DesPlaca;
         },
         QString::fromUtf8(
             "El vehículo que se sustituye no de debe ser el mismo que el sustituido"),
         c.txtPlaca});
    auto& p = d.politica;
    // The registered vehicle's row is always there to edit.
    p.cargaSi = [] { return true; };
    p.duplicado = false;
    p.cierraTrasAlta = true;
    p.cierreComoSalida = true;
    p.botones = DialogoFila::Politica::Botones::Arreglo;
    p.captionAceptar = QStringLiteral("&Aceptar");
    p.captionSalir = QStringLiteral("&Salir");
    p.ayuda = 1062;
    return d;
}

bool frmDetVehiculosSus::Form_Load() {
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    if (!Resguarda([this] { vehiculos::LlenaListas(this, c); })) return false;
    DialogoFila::Descripcion d = descripcion_();
    d.clave = Duenos();
    d.clave.pon(QStringLiteral("cod_categ"), CodCateg);
    d.clave.pon(QStringLiteral("des_placa"), DesPlaca);
    describe(std::move(d));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonAceptar());
    botones->addWidget(BotonSalir());
    botones->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(botones);
    QWidget* cadena[] = {(*c.optCategVeh)[0],
                         (*c.optCategVeh)[1],
                         (*c.optCategVeh)[2],
                         (*c.optCategVeh)[3],
                         (*c.optCategVeh)[4],
                         c.txtPlaca,
                         c.mkeFecIng,
                         c.txtcosto,
                         c.cboCondicion,
                         c.cboActividad,
                         (*c.txtMonto)[vehiculos::kAlquiler],
                         (*c.txtMonto)[vehiculos::kDepreciacion],
                         (*c.txtMonto)[vehiculos::kCombustible],
                         (*c.txtMonto)[vehiculos::kOtros],
                         BotonAceptar(),
                         BotonSalir()};
    for (size_t i = 1; i < std::size(cadena); ++i) QWidget::setTabOrder(cadena[i - 1], cadena[i]);
    return RegistroFila::Form_Load();
}

void frmDetVehiculosSus::AlCargar(const datos::Fila& fila, bool hallada) {
    (void)fila;
    // Without a replaced vehicle's plate its codes are not shown.
    if (!hallada || !texto::Trim(c.txtPlaca->Text()).isEmpty()) return;
    c.cboCondicion->setListIndex(-1);
    c.cboActividad->setListIndex(-1);
}

}  // namespace detalles
