#include "formulario/shell/frmcontabrirenv.h"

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
#include "formulario/controles/vb.h"
#include "formulario/shell/borrado.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/objetos.h"
#include "formulario/shell/ventanas.h"

namespace {

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdContrib", .datos = "DtaNew", .botones = "CmdOpciones"};

// Disabled while the window opened from it is up; enabled again however it ends.
class Deshabilitada {
public:
    explicit Deshabilitada(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~Deshabilitada() { w_->setEnabled(true); }

private:
    QWidget* w_;
};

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

FrmContAbrirEnv::FrmContAbrirEnv(QWidget* padre) : DialogoLista(kNombres, padre) {
    setObjectName("FrmContAbrirEnv");
    HelpContextID = 1040;
    auto* capa = static_cast<QVBoxLayout*>(layout());
    capa->removeWidget(grdContrib);
    Frame1 = new QGroupBox("Declaraciones Enviadas", this);
    Frame1->setObjectName("Frame1");
    Label1 = new controles::Etiqueta(QString(), Frame1);
    Label1->setObjectName("Label1");
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(Label1);
    marco->addWidget(grdContrib, 1);
    capa->insertWidget(0, Frame1, 1);

    const char* columnas[][2] = {{"RUC", "DOC_ID_D"},    {"Razón Social", "NOMBRE"},
                                 {"Periodo", "PERIODO"}, {"Formulario", "FORMULARIO"},
                                 {"N. Orden", "NORDEN"}, {"Fecha Env.", "FEC_ENV"},
                                 {"Control", "CONTROL"}, {"Correl", "CORREL"}};
    for (const auto& c : columnas) grdContrib->AgregaColumna(c[0], c[1]);

    defineBotones({
        {.caption = "&Registrar",
         .accion = [this] { principal(); },
         .escribe = true,
         .deFila = true,
         .pideFila = true},
        {.caption = "&Salir", .accion = [this] { sale(); }},
        {.caption = "&Visualizar", .accion = [this] { visualiza(); }, .pideFila = true},
    });
    connect(grdContrib, &controles::GrillaDatos::RowColChange, this, [this] {
        if (isEnabled() && FilaActual() >= 0)
            ActualizaBarraEstado(TextoFila("DOC_ID_D").trimmed(), TextoFila("NOMBRE").trimmed(),
                                 estado::Ejercicio, estado::Formulario);
    });
}

void FrmContAbrirEnv::cargaLista() {
    datos::Base& base = estado::Base();
    QString sql =
        "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, A.FEC_ENV, A.CONTROL, "
        "A.CORREL FROM HCAB A INNER JOIN CONT B ON A.DOC_ID_D = B.DOC_ID_D "
        "WHERE A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.PERIODO = ? AND A.FORMULARIO = ?";
    datos::Parametros p{estado::Ejercicio, estado::Formulario};
    if (sentencias::TipoUsuario(base, estado::UsuarioSistema) != "0") {
        sql += " AND B.USUARIO = ?";
        p << estado::UsuarioSistema;
    }
    sql += " ORDER BY A.DOC_ID_D ASC, A.FEC_ENV DESC";
    defineConsulta(&base, sql, p);
    Recarga();
    AjustaColumnas(grdContrib, "NOMBRE");
}

bool FrmContAbrirEnv::Form_Load() {
    // 9,195 x 4,530 twips.
    resize(controles::TwipsAPixeles(9195), controles::TwipsAPixeles(4530));
    controles::PunteroOcupado ocupado;
    CentrarForm();
    struct Modo {
        const char *titulo, *boton, *instruccion;
    };
    static const Modo registrar{"Registrar número de orden", "&Registrar",
                                "Seleccione la Declaración en la que desea registrar el número "
                                "de orden asignado por VORKA :"};
    static const Modo eliminar{"Eliminar Declaraciones Enviadas", "&Eliminar",
                               "Seleccione la Declaración que desea eliminar :"};
    static const Modo recuperar{"Recuperar Declaraciones Enviadas", "&Recuperar",
                                "Seleccione la Declaración que desea recuperar :"};
    const Modo* m = estado::ModoRecuperar     ? &recuperar
                    : estado::OpcionMenu == 1 ? &registrar
                    : estado::OpcionMenu == 3 ? &eliminar
                                              : nullptr;
    if (m) {
        setWindowTitle(m->titulo);
        (*CmdOpciones)[0]->setText(m->boton);
        Label1->setCaption(m->instruccion);
    }
    grdContrib->Columna(7).setVisible(false);
    (*CmdOpciones)[2]->setVisible(estado::ModoRecuperar);
    // A list that cannot be read leaves the window open, empty.
    Resguarda([this] { cargaLista(); });
    return true;
}

void FrmContAbrirEnv::Form_Activate() {
    Resguarda([this] {
        cargaLista();
        // The row last opened or restored is selected again.
        SeleccionaFila(PosicionActual);
        if (grdContrib->isEnabled()) grdContrib->setFocus();
    });
    HelpContextID = 1040;
}

void FrmContAbrirEnv::principal() {
    controles::PunteroOcupado ocupado;
    Resguarda([this] {
        if (estado::ModoRecuperar)
            recupera();
        else if (estado::OpcionMenu == 1)
            registra();
        else if (estado::OpcionMenu == 3)
            elimina();
    });
}

void FrmContAbrirEnv::abreSeleccionada() {
    PosicionActual = FilaActual();
    objetos::AbreDeclaracion(1, {TextoFila("DOC_ID_D").trimmed(), TextoFila("NOMBRE").trimmed(),
                                 true, TextoFila("CORREL"), TextoFila("CONTROL").trimmed()});
}

void FrmContAbrirEnv::registra() {
    Deshabilitada d(this);
    abreSeleccionada();
}

void FrmContAbrirEnv::visualiza() {
    controles::PunteroOcupado ocupado;
    Resguarda([this] { abreSeleccionada(); });
}

void FrmContAbrirEnv::recupera() {
    Deshabilitada d(this);
    PosicionActual = FilaActual();
    controles::Ventana* v = ventanas::Nueva("FrmRecuperar");
    if (!v) return;
    // What the restore window shows and restores: the selected sending.
    v->Contexto.Parametros = {TextoFila("DOC_ID_D"), TextoFila("NOMBRE"), TextoFila("NORDEN"),
                              grdContrib->Texto(5), TextoFila("CORREL")};
    ventanas::MuestraModal(v);
}

void FrmContAbrirEnv::elimina() {
    // Number and correlative as listed: the rows are deleted by their values.
    const QString ruc = TextoFila("DOC_ID_D");
    const QString correl = TextoFila("CORREL");
    ConfirmaYElimina(
        {.texto = "¿Confirma que va a eliminar la declaración seleccionada?",
         .estilo = mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton2},
        [&] {
            borrado::BorraEnvio(estado::Base(), ruc, estado::Ejercicio, estado::Formulario, correl);
            SeleccionaFila(0);  // the list starts again from its first row
        });
}

void FrmContAbrirEnv::sale() {
    ActualizaBarraEstado(QString(), QString(), estado::Ejercicio, estado::Formulario);
    Descarga();
}
