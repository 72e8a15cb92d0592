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

    auto* capa = static_cast<QVBoxLayout*>(layout());
    capa->removeWidget(grdLista);
    Frame1 = new controles::Marco(QStringLiteral("Empresas Registradas"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(grdLista, 1);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    Label1 = new controles::Etiqueta(QStringLiteral("Total de Empresas Registradas :"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(false);
    TxtTotalEmpresas = new controles::CajaTexto(Frame1, QStringLiteral("TxtTotalEmpresas"));
    TxtTotalEmpresas->setLocked(true);
    TxtTotalEmpresas->setAlignment(Qt::AlignRight);
    TxtTotalEmpresas->setFixedWidth(TxtTotalEmpresas->fontMetrics().horizontalAdvance('0') * 8);
    total->addWidget(Label1);
    total->addWidget(TxtTotalEmpresas);
    marco->addLayout(total);
    capa->insertWidget(0, Frame1, 1);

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
    // The declaration's own columns are the same on every row.
    for (int i = 0; i < 5; ++i) grdLista->Columna(i).setVisible(false);
    grdLista->Columna(5).setWidth(1800);
    grdLista->Columna(6).setWidth(7200);
    resize(720, 360);
}

bool frmListaDetEmpReorg::Form_Load() {
    datos::Fila duenos = Duenos();
    duenos.pon(QStringLiteral("casilla"), kCasilla);
    // A company's name columns are empty and a person's business name is:
    // the one text reads either.
    const QString sql =
        "SELECT tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
        "ifnull(des_razon, '') || ifnull(des_ape_pat, '') || ' ' || ifnull(des_ape_mat, '') || "
        "' ' || ifnull(des_nombres, '') AS describe FROM " +
        esquema::ident(kTabla) +
        " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND formulario = ? AND casilla = ?";
    const datos::Parametros p{duenos.valor("tip_doc_d"), duenos.valor("doc_id_d"),
                              duenos.valor("periodo"), duenos.valor("formulario"), kCasilla};
    defineRegistro({.base = &estado::Base(),
                    .tabla = kTabla,
                    .duenos = duenos,
                    .sql = sql,
                    .parametros = p,
                    .editor = QStringLiteral("frmDetEmpresasReorg"),
                    .entradasModifica =
                        [this] {
                            return QVariantList{QString(), TextoFila("nro_ruc")};
                        },
                    .entradasNuevo = 3,
                    .columnasBorrado = {QStringLiteral("nro_ruc")},
                    .total = Registro::Total::Cuenta,
                    .cajaTotal = TxtTotalEmpresas,
                    .resultado = [](const QString& t) { return t; },
                    .vuelveAFila = false,
                    .dobleClic = Registro::DobleClic::SiNoEnviada});
    return RegistroLista::Form_Load();
}

}  // namespace detalles
