#include "formulario/shell/frmcontabrir.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/puntero.h"
#include "formulario/shell/borrado.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/objetos.h"

namespace {

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdContrib", .datos = "DtaNew", .botones = "CmdOpciones"};

// Columns as wide as their contents, the name taking the room left.
void AjustaColumnas(controles::GrillaDatos* g, const QString& nombre) {
    QHeaderView* h = g->Tabla()->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int i = 0; i < g->Columnas(); ++i)
        if (g->Columna(i).DataField().compare(nombre, Qt::CaseInsensitive) == 0)
            h->setSectionResizeMode(i, QHeaderView::Stretch);
    // The window wide enough for every column whole.
    QTableView* t = g->Tabla();
    int ancho = t->verticalHeader()->width() + 2 * t->frameWidth() + 80;
    t->resizeColumnsToContents();
    for (int i = 0; i < h->count(); ++i)
        if (!h->isSectionHidden(i)) ancho += std::max(t->columnWidth(i), h->sectionSizeHint(i));
    QWidget* v = g->window();
    if (v->width() < ancho) v->resize(ancho, v->height());
}

}  // namespace

FrmContAbrir::FrmContAbrir(QWidget* padre) : DialogoLista(kNombres, padre) {
    setObjectName("FrmContAbrir");
    setWindowTitle("Actualizar Declaraciones");
    HelpContextID = 1039;
    auto* capa = static_cast<QVBoxLayout*>(layout());
    capa->removeWidget(grdContrib);
    Frame1 = new QGroupBox("Declaraciones Registradas", this);
    Frame1->setObjectName("Frame1");
    Label1 = new controles::Etiqueta(QString(), Frame1);
    Label1->setObjectName("Label1");
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(Label1);
    marco->addWidget(grdContrib, 1);
    capa->insertWidget(0, Frame1, 1);

    grdContrib->AgregaColumna("RUC", "Doc_id_d");
    grdContrib->AgregaColumna("Razón Social", "Nombre");
    grdContrib->AgregaColumna("Periodo", "Periodo");
    grdContrib->AgregaColumna("Formulario", "Formulario");
    controles::ColumnaGrilla& estado = grdContrib->Columna(grdContrib->AgregaColumna("", "Estado"));
    estado.AgregaValor(0, "✔");  // passed the checks
    estado.AgregaValor(1, "💾");  // saved
    estado.AgregaValor(9, "✘");  // saved with inconsistencies

    defineBotones({
        {.caption = "&Modificar",
         .accion = [this] { principal(); },
         .escribe = true,
         .deFila = true,
         .pideFila = true},
        {.caption = "&Salir", .accion = [this] { sale(); }},
    });
    connect(grdContrib, &controles::GrillaDatos::RowColChange, this, [this] {
        if (isEnabled() && FilaActual() >= 0)
            ActualizaBarraEstado(TextoFila("Doc_id_d").trimmed(), TextoFila("Nombre").trimmed(),
                                 estado::Ejercicio, estado::Formulario);
    });
}

void FrmContAbrir::pCargadatos() {
    datos::Base& base = estado::Base();
    QString sql =
        "SELECT A.DOC_ID_D AS Doc_id_d, B.NOMBRE AS Nombre, A.PERIODO AS Periodo, "
        "A.FORMULARIO AS Formulario, A.ESTADO AS Estado "
        "FROM CAB A INNER JOIN CONT B ON A.DOC_ID_D = B.DOC_ID_D "
        "WHERE A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.PERIODO = ? AND A.FORMULARIO = ?";
    datos::Parametros p{estado::Ejercicio, estado::Formulario};
    if (sentencias::TipoUsuario(base, estado::UsuarioSistema) != "0") {
        sql += " AND B.USUARIO = ?";
        p << estado::UsuarioSistema;
    }
    sql += " ORDER BY A.DOC_ID_D";
    defineConsulta(&base, sql, p);
    Recarga();
    AjustaColumnas(grdContrib, "Nombre");
}

bool FrmContAbrir::Form_Load() {
    controles::PunteroOcupado ocupado;
    CentrarForm();
    const short opcion = Contexto.Opcion;
    if (opcion == 1 || opcion == 3) {
        const bool modifica = opcion == 1;
        setWindowTitle(modifica ? "Modificar Declaraciones" : "Eliminar Declaraciones");
        (*CmdOpciones)[0]->setText(modifica ? "&Modificar" : "&Eliminar");
        Label1->setCaption(modifica ? "Seleccione la Declaración que desea modificar :"
                                    : "Seleccione la Declaración que desea eliminar :");
    }
    // A list that cannot be read leaves the window open, empty.
    Resguarda([this] { pCargadatos(); });
    return true;
}

void FrmContAbrir::Form_Activate() {
    Resguarda([this] {
        pCargadatos();
        // The row last opened for modification is selected again.
        SeleccionaFila(PosicionActual);
    });
    HelpContextID = 1039;
}

void FrmContAbrir::principal() {
    controles::PunteroOcupado ocupado;
    Resguarda([this] {
        if (Contexto.Opcion == 1)
            modifica();
        else if (Contexto.Opcion == 3)
            elimina();
    });
}

void FrmContAbrir::modifica() {
    PosicionActual = FilaActual();
    objetos::AbreDeclaracion(
        1, {TextoFila("Doc_id_d").trimmed(), TextoFila("Nombre").trimmed(), false});
}

void FrmContAbrir::elimina() {
    // The number as listed: the rows are deleted by the stored value.
    const QString ruc = TextoFila("Doc_id_d");
    ConfirmaYElimina(
        {.texto = "¿Confirma que va a eliminar la declaración de\n\n" +
                  TextoFila("Nombre").trimmed() + "?",
         .estilo = mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton2},
        [&] {
            borrado::BorraDeclaracion(estado::Base(), ruc, estado::Ejercicio, estado::Formulario);
            SeleccionaFila(0);  // the list starts again from its first row
        });
}

void FrmContAbrir::sale() {
    ActualizaBarraEstado(QString(), QString(), estado::Ejercicio, estado::Formulario);
    Descarga();
}
