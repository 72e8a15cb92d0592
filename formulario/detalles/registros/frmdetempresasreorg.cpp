/*
 * Edits one row of the reorganisation table in a dialog that shows either a business name or three
 * personal names, as the typed RUC decides. The constructor builds both groups and connects the
 * RUC box; Form_Load then describes the table, key, fields and rules to the base before letting it
 * load. The typed number is the shared state: ruc() reads it and EsEmpresa judges it for the
 * visible frame, for the rules and for the columns AlGrabar empties. RecibeEntradas has to come
 * before Form_Load, which takes an empty NroRuc as adding and a filled one as changing.
 */
#include "formulario/detalles/registros/frmdetempresasreorg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;
using controles::Etiqueta;
using controles::Marco;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;

namespace {

const QString kTabla = QStringLiteral("TMPFKXUREOEMP");
const QString kCasilla = QStringLiteral("278");

// Trimmed first, so a box holding only blanks counts as empty in the rules.
bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

}  // namespace

frmDetEmpresasReorg::frmDetEmpresasReorg(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetEmpresasReorg"));
    setWindowTitle(QStringLiteral("Registro Empresa Reorganizada"));

    auto* raiz = new QVBoxLayout(this);
    Frame1 = new Marco(QStringLiteral("Empresa"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* empresa = new QGridLayout(Frame1);
    Label1 = new Etiqueta(QString::fromUtf8("Número de RUC :"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtNumDoc = new CajaTexto(Frame1, QStringLiteral("txtNumDoc"));
    txtNumDoc->setFixedWidth(txtNumDoc->fontMetrics().horizontalAdvance('0') * 14);
    auto* numero = new QHBoxLayout;
    numero->addWidget(Label1);
    numero->addWidget(txtNumDoc);
    numero->addStretch(1);
    empresa->addLayout(numero, 0, 0);

    // Both frames stand in one place, one shown at a time; each keeps its
    // room when hidden so that the window does not change size.
    Franombres = new Marco(QString(), Frame1);
    Franombres->setObjectName(QStringLiteral("Franombres"));
    auto* nombres = new QGridLayout(Franombres);
    // The index order is shared with Form_Load: columnas there pairs box 0 with des_ape_pat, 1
    // with des_ape_mat and 2 with des_nombres, and the rules name boxes 1 and 2 directly.
    // Reordering the labels alone would store a name under the wrong column.
    const char* rotulos[3] = {"Apellido Paterno :", "Apellido Materno :", "Nombres :"};
    for (int i = 0; i < 3; ++i) {
        lblNombre[i] = new Etiqueta(QString::fromUtf8(rotulos[i]), Franombres);
        lblNombre[i]->setObjectName(QString("Label2(%1)").arg(i));
        txtNombre[i] = new CajaTexto(Franombres, QString("txtNombre(%1)").arg(i));
        nombres->addWidget(lblNombre[i], i, 0);
        nombres->addWidget(txtNombre[i], i, 1);
    }
    frarazon = new Marco(QString(), Frame1);
    frarazon->setObjectName(QStringLiteral("frarazon"));
    auto* razon = new QGridLayout(frarazon);
    lblRazon = new Etiqueta(QString::fromUtf8("Razón Social"), frarazon);
    lblRazon->setObjectName(QStringLiteral("Label3"));
    TxtRazon = new CajaTexto(frarazon, QStringLiteral("TxtRazon"));
    razon->addWidget(lblRazon, 0, 0);
    razon->addWidget(TxtRazon, 1, 0);
    razon->setRowStretch(2, 1);
    for (Marco* m : {Franombres, frarazon}) {
        QSizePolicy p = m->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        m->setSizePolicy(p);
        empresa->addWidget(m, 1, 0);
    }
    // Matches what txtNumDoc_Change decides for an empty number, so the first display is right
    // before any Change arrives.
    Franombres->setVisible(false);
    raiz->addWidget(Frame1);
    setTabOrder(txtNumDoc, txtNombre[0]);
    setTabOrder(txtNombre[0], txtNombre[1]);
    setTabOrder(txtNombre[1], txtNombre[2]);
    setTabOrder(txtNombre[2], TxtRazon);

    connect(txtNumDoc, &CajaTexto::Change, this, [this] { txtNumDoc_Change(); });
    resize(460, 230);
}

void frmDetEmpresasReorg::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    NroRuc = Entrada(QStringLiteral("NroRuc"));
}

// Looks at the first two characters only, after trimming; length and check digit are left to
// ValidaRuc. An empty number gives false and so counts as a person, which is why txtNumDoc_Change
// tests for empty by itself.
bool frmDetEmpresasReorg::EsEmpresa(const QString& ruc) {
    return texto::Trim(ruc).startsWith(QLatin1String("20"));
}

QString frmDetEmpresasReorg::ruc() const { return texto::Trim(txtNumDoc->Text()); }

// Only shows and hides: the hidden frame's boxes keep what was typed.
void frmDetEmpresasReorg::txtNumDoc_Change() {
    const QString t = ruc();
    // An empty box and a lone "2" may still become a company's number, so the business name stays
    // in view while "20" is typed. A "1" brings the personal names at once, and so does "2"
    // followed by a digit other than 0.
    const bool empresa = t.isEmpty() || t == QLatin1String("2") || EsEmpresa(t);
    frarazon->setVisible(empresa);
    Franombres->setVisible(!empresa);
}

bool frmDetEmpresasReorg::Form_Load() {
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    datos::Fila clave = Duenos();
    // The list filters its rows by the same casilla value, so a row written under another one
    // would not appear there.
    clave.pon(QStringLiteral("casilla"), kCasilla);
    // Changing a row: its RUC is the key and never changes.
    if (!NroRuc.isEmpty()) clave.pon(QStringLiteral("nro_ruc"), texto::Trim(NroRuc));

    std::vector<Campo> campos;
    campos.push_back({.control = txtNumDoc,
                      .columna = QStringLiteral("nro_ruc"),
                      .codificacion = C::Recortado,
                      .sucio = S::Tecla,
                      .manejo = M::Digito,
                      .largo = 11,
                      .esClave = true});
    const char* columnas[3] = {"des_ape_pat", "des_ape_mat", "des_nombres"};
    for (int i = 0; i < 3; ++i)
        campos.push_back({.control = txtNombre[i],
                          .columna = QString::fromLatin1(columnas[i]),
                          .codificacion = C::Recortado,
                          .sucio = S::Nunca,
                          .manejo = M::Texto,
                          .opcion = true,
                          .largo = 20});
    campos.push_back({.control = TxtRazon,
                      .columna = QStringLiteral("des_razon"),
                      .codificacion = C::Recortado,
                      .sucio = S::Tecla,
                      .manejo = M::Texto,
                      .opcion = false,
                      .largo = 40});

    // Reads the number each time a rule runs, so the rules follow what is typed at that moment.
    // With a number starting "10" the maternal surname and the given names are required; with "20"
    // only the business name is. The rules capture persona by copy because this local is gone by
    // the time they run.
    const auto persona = [this] { return !EsEmpresa(ruc()); };
    std::vector<Regla> reglas{
        Regla{[this] { return ruc().isEmpty(); }, QString::fromUtf8("Registre el número de RUC"),
              txtNumDoc},
        Regla{[this] { return !Util().ValidaRuc(txtNumDoc->Text()); },
              QString::fromUtf8("Número de RUC es Invalido"), txtNumDoc},
        Regla{[this] { return ruc() == texto::Trim(Contexto.RucDeclarante); },
              QString::fromUtf8("El número de RUC no debe ser igual al del declarante."),
              txtNumDoc},
        Regla{[this, persona] { return persona() && Vacia(txtNombre[1]); },
              QStringLiteral("Debe ingresar el apellido materno"), txtNombre[1]},
        Regla{[this, persona] { return persona() && Vacia(txtNombre[2]); },
              QStringLiteral("Debe ingresar los nombres"), txtNombre[2]},
        Regla{[this, persona] { return !persona() && Vacia(TxtRazon); },
              QString::fromUtf8("Ingrese la Razón Social"), TxtRazon},
    };

    controles::DialogoFila::Politica politica;
    // Only a change has a row to read; when adding, NroRuc is empty and the boxes start without
    // one.
    politica.cargaSi = [this] { return !NroRuc.isEmpty(); };
    politica.cargaConCargando = true;
    politica.focoTrasAlta = txtNumDoc;
    politica.cierreComoSalida = true;
    politica.botones = controles::DialogoFila::Politica::Botones::Arreglo;
    politica.captionAceptar = QStringLiteral("&Grabar");
    politica.captionSalir = QStringLiteral("&Salir");

    describe({.base = &Base(),
              .tabla = kTabla,
              .clave = clave,
              .campos = std::move(campos),
              .reglas = std::move(reglas),
              .politica = std::move(politica)});

    // The cast holds because the constructor gave the dialog a QVBoxLayout as its own layout;
    // another layout type there would make it invalid.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // Continues the chain that the constructor ended at TxtRazon.
    setTabOrder(TxtRazon, BotonAceptar());
    setTabOrder(BotonAceptar(), BotonSalir());
    return RegistroFila::Form_Load();
}

// The group the number does not use is written empty, whatever its boxes
// still hold.
void frmDetEmpresasReorg::AlGrabar(datos::Fila& fila) {
    // Judges the number as it stands at saving, not by which frame is visible. A number starting
    // "20" empties the three name columns and keeps des_razon; one starting "10" does the reverse.
    // The list joins all four columns into one text, so a leftover in the unused group would show
    // up beside the right name.
    const bool empresa = EsEmpresa(ruc());
    for (const char* c : {"des_ape_pat", "des_ape_mat", "des_nombres"})
        if (empresa) fila.pon(QString::fromLatin1(c), QString());
    if (!empresa) fila.pon(QStringLiteral("des_razon"), QString());
}

}  // namespace detalles
