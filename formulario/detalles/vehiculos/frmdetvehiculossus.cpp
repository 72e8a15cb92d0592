/*
 * Edits the replaced vehicle's data inside the row of the vehicle that replaced it. It shares the
 * controls, field list and common rules of the vehicle record, and the "_sus" suffix points them
 * at the other set of columns. Form_Load fills the lists, describes the row under the registered
 * vehicle's key and then loads it, after which AlCargar clears the two code lists if no replaced
 * plate is stored.
 */
#include "formulario/detalles/vehiculos/frmdetvehiculossus.h"

#include <QVBoxLayout>
#include <vector>

#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/marco/disposicion.h"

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
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKZEvehic");
    d.campos = vehiculos::Campos(c, QStringLiteral("_sus"), vehiculos::Formatos::Sustituto, *this);
    // A fixed value with no control behind it: a save here marks the row as substituted whatever
    // answer it held.
    d.fijos.pon(QStringLiteral("ind_sustitucion"), QStringLiteral("1"));
    d.reglas = vehiculos::Reglas(c, {}, *this);
    d.reglas.push_back(
        {[this] {
             // Category and plate must both match to be refused; the same plate under another
             // category passes.
             return vehiculos::CategoriaElegida(c) == CodCateg &&
                    texto::Trim(c.txtPlaca->Text()) == DesPlaca;
         },
         QString::fromUtf8(
             "El vehículo que se sustituye no de debe ser el mismo que el sustituido"),
         c.txtPlaca});
    auto& p = d.politica;
    // The registered vehicle's row is always there to edit.
    p.cargaSi = [] { return true; };
    // The row edited here is expected to exist already, so finding its key is no error.
    p.duplicado = false;
    vehiculos::Politica(p);
    return d;
}

bool frmDetVehiculosSus::Form_Load() {
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    if (!Resguarda([this] { vehiculos::LlenaListas(this, c); })) return false;
    DialogoFila::Descripcion d = descripcion_();
    d.clave = Duenos();
    // The key comes from the opening values and not from the controls, which show the replaced
    // vehicle's category and plate and would point at another row.
    d.clave.pon(QStringLiteral("cod_categ"), CodCateg);
    d.clave.pon(QStringLiteral("des_placa"), DesPlaca);
    describe(std::move(d));
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()), true);
    std::vector<QWidget*> orden = {(*c.optCategVeh)[0], (*c.optCategVeh)[1], (*c.optCategVeh)[2],
                                   (*c.optCategVeh)[3], (*c.optCategVeh)[4]};
    const std::vector<QWidget*> datos = vehiculos::OrdenDatos(c);
    orden.insert(orden.end(), datos.begin(), datos.end());
    orden.insert(orden.end(), {BotonAceptar(), BotonSalir()});
    disposicion::OrdenTab(orden);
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
