/*
 * Lists the reorganised companies of one declaration and gives back how many there are. The
 * constructor sets up the frame and the grid columns, and Form_Load describes to the base which
 * rows to read, which editor to open and which key to delete by. The two are tied by name: each
 * grid column reads a column or alias of the query. The RUC of the current row is what leads to
 * the editor and identifies the row to delete.
 */
#include "formulario/detalles/registros/frmlistadetempreorg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/esquema/esquema.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/shell/estado.h"

namespace detalles {

namespace {

const QString kTabla = QStringLiteral("TMPFKXUREOEMP");
const QString kCasilla = QStringLiteral("278");

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdDetalleCasilla", .datos = "dtaDatos", .botones = "cmdAccion"};

}  // namespace

frmListaDetEmpReorg::frmListaDetEmpReorg(QWidget* padre) : RegistroLista(kNombres, padre) {
    setObjectName(QStringLiteral("frmListaDetEmpReorg"));
    setWindowTitle(QString::fromUtf8("Detalle de Reorganización de Empresas"));
    HelpContextID = 1063;

    const PiezasMarco m = defineMarco({.nombre = "Frame1",
                                       .titulo = "Empresas Registradas",
                                       .nombreRotulo = "Label1",
                                       .rotulo = "Total de Empresas Registradas :",
                                       .nombreTotal = "TxtTotalEmpresas",
                                       .digitos = 8});
    Frame1 = static_cast<controles::Marco*>(m.cuerpo);
    Label1 = m.rotulo;
    TxtTotalEmpresas = static_cast<controles::CajaTexto*>(m.total);

    // Each pair is a heading and the query column it shows, so the second text has to match a name
    // in .columnas, "describe" being an alias there. The positions count too: the widths below are
    // set for 5, the RUC, and 6, the joined name.
    const char* columnas[][2] = {
        {"tip_doc_d", "tip_doc_d"},
        {"Doc_id_d", "doc_id_d"},
        {"Periodo", "periodo"},
        {"Formulario", "formulario"},
        {"casilla", "casilla"},
        {"Número de RUC", "nro_ruc"},
        {"Apellidos y Nombres / Razón social", "describe"},
    };
    for (const auto& c : columnas)
        grdLista->AgregaColumna(QString::fromUtf8(c[0]), QString::fromLatin1(c[1]));
    grdLista->Columna(5).setWidth(1800);
    grdLista->Columna(6).setWidth(7200);
    resize(720, 360);
}

bool frmListaDetEmpReorg::Form_Load() {
    datos::Fila duenos = Duenos();
    duenos.pon(QStringLiteral("casilla"), kCasilla);
    // In SQL, joining with NULL gives NULL, so without ifnull one missing name would blank the
    // whole text. Surnames "A" and "B" with given name "C" read "A B C"; a business name "X" reads
    // "X" followed by two blanks.
    defineRegistro({.base = &Base(),
                    .tabla = kTabla,
                    .duenos = duenos,
                    // A company's name columns are empty and a person's business
                    // name is: the one text reads either.
                    .columnas = "tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
                                "ifnull(des_razon, '') || ifnull(des_ape_pat, '') || ' ' || "
                                "ifnull(des_ape_mat, '') || ' ' || ifnull(des_nombres, '') AS "
                                "describe",
                    .editor = QStringLiteral("frmDetEmpresasReorg"),
                    .entradasModifica =
                        [this] {
                            // The entries go by position: the RUC of the current row stands
                            // second, after an empty one.
                            return QVariantList{QString(), TextoFila("nro_ruc")};
                        },
                    .entradasNuevo = 3,
                    .columnasBorrado = {QStringLiteral("nro_ruc")},
                    .total = Registro::Total::Cuenta,
                    .resultado = [](const QString& t) { return t; },
                    .vuelveAFila = false,
                    .dobleClic = Registro::DobleClic::SiNoEnviada});
    return RegistroLista::Form_Load();
}

}  // namespace detalles
