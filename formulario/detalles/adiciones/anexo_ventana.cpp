/*
 * Builds an annex window from its table and keeps the lines, the total and the stored rows in
 * step. The constructor makes one locked box per table line, filed under its line number, and
 * later steps find the box by that number. A text put in a box, by Form_Load or by an assistant's
 * answer, fires Change, and that alone refreshes the total. Saving reads the same boxes again, so
 * they are the single copy of the annex's amounts while the window is open.
 */
#include "formulario/detalles/adiciones/anexo_ventana.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/barra.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace detalles {

namespace {

constexpr int kEnter = 13;
constexpr int kRetroceso = 8;

bool AbreAsistente(int k) { return k == kEnter || k == kRetroceso || (k >= '0' && k <= '9'); }

QString NombrePagina(const anexos::Anexo& a, int pagina) {
    return a.paginas == 1 ? QStringLiteral("fraDeduccion")
                          : QStringLiteral("fraAdicion%1").arg(pagina, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The table is held by reference, so it has to outlive the window.
DialogoAnexo::DialogoAnexo(const anexos::Anexo& anexo, QWidget* padre)
    : DialogoAsistente(padre), anexo_(anexo) {
    setWindowTitle(anexo.caption);
    // A fixed dialog without a control box: only its buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* capa = new QVBoxLayout(this);
    auto* titulos = new QHBoxLayout;
    lbl117[29] = new controles::Etiqueta(anexo.columnaTipo, this);
    lbl117[30] = new controles::Etiqueta(anexo.columnaMonto, this);
    // Eighteen digits wide: the view mask "####,###,###,##0" has 16 characters, which leaves two
    // for the box's edges.
    const int ancho = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 18;
    // The headings share the map with the line labels, so no table line may be numbered 29 or 30:
    // its label would take the heading's place.
    for (int n : {29, 30}) {
        lbl117[n]->setObjectName(controles::NombreElemento(QStringLiteral("lbl117"), n));
        QFont f = lbl117[n]->font();
        f.setBold(true);
        lbl117[n]->setFont(f);
    }
    // The amount's heading over its column, wrapped there as its blanks ask.
    lbl117[30]->setFixedWidth(ancho);
    lbl117[30]->setAlignment(Qt::AlignCenter);
    titulos->addWidget(lbl117[29], 1, Qt::AlignBottom);
    titulos->addWidget(lbl117[30], 0, Qt::AlignBottom);
    titulos->addSpacing(anexo.paginas > 1 ? 24 : 8);
    capa->addLayout(titulos);

    auto* cuerpo = new QHBoxLayout;
    auto* pila = new QGridLayout;
    txtmonto = new controles::ArregloCajas(QStringLiteral("txtmonto"), this);
    // A fixed label width: each line as tall as its wrapped text.
    const int anchoEtiqueta = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 80;
    for (int p = 1; p <= anexo.paginas; ++p) {
        auto* marco = new controles::Marco(QString(), this);
        marco->setObjectName(NombrePagina(anexo, p));
        auto* g = new QGridLayout(marco);
        g->setColumnStretch(0, 1);
        g->setVerticalSpacing(4);
        int fila = 0;
        for (const anexos::Linea& l : anexo.lineas) {
            if (l.pagina != p) continue;
            auto* e = new controles::Etiqueta(l.etiqueta(), marco);
            e->setObjectName(controles::NombreElemento(QStringLiteral("lbl117"), l.linea));
            lbl117[l.linea] = e;
            controles::AnchoFijoEnvuelto(e, anchoEtiqueta);
            controles::PoliticaMonto politica{l.esOtros() ? 13 : 10,
                                              QStringLiteral("############0"), 16,
                                              QStringLiteral("####,###,###,##0")};
            auto* caja = new controles::CajaMonto(marco, QString(), politica);
            txtmonto->agrega(l.linea, caja);
            // Its amount comes only from its assistant.
            caja->setLocked(true);
            caja->setAlignment(Qt::AlignRight);
            caja->setFixedWidth(ancho);
            g->addWidget(e, fila, 0);
            g->addWidget(caja, fila, 1, Qt::AlignTop);
            ++fila;
        }
        g->setRowStretch(fila, 1);
        // All pages lie in the same grid cell, and MuestraPagina leaves one of them showing. Page
        // p sits at index p - 1 of paginas.
        pila->addWidget(marco, 0, 0);
        paginas.push_back(marco);
    }
    cuerpo->addLayout(pila, 1);
    if (anexo.paginas > 1) {
        VScroll1 = new controles::BarraDesplazamiento(Qt::Vertical, this);
        VScroll1->setObjectName(QStringLiteral("VScroll1"));
        VScroll1->setRange(1, anexo.paginas);
        VScroll1->setPageStep(1);
        VScroll1->setValue(1);
        connect(VScroll1, &QScrollBar::valueChanged, this, &DialogoAnexo::MuestraPagina);
        cuerpo->addWidget(VScroll1);
    }
    capa->addLayout(cuerpo, 1);

    auto* total = new QHBoxLayout;
    total->addStretch(1);
    lblTotal = new controles::Etiqueta(anexo.tituloTotal, this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setWordWrap(false);
    TxtTotal = new controles::CajaTexto(this, QStringLiteral("TxtTotal"));
    TxtTotal->setLocked(true);
    TxtTotal->setAlignment(Qt::AlignRight);
    TxtTotal->setFixedWidth(ancho);
    total->addWidget(lblTotal);
    total->addWidget(TxtTotal);
    total->addSpacing(anexo.paginas > 1 ? 24 : 8);
    capa->addLayout(total);

    txtmonto->KeyPress = [this](int n, int& k) { teclaLinea(n, k); };
    // Nothing else calls totaliza: the total after a load and after an assistant's answer both
    // rest on this connection.
    connect(txtmonto, &controles::ArregloCajas::Change, this, [this](int) { totaliza(); });

    Descripcion d;
    d.graba = [this](datos::Base& b) { return graba(b); };
    d.grabaCancelar = d.graba;
    d.resultado = [this] { return QVariant(anexos::ResultadoTotal(TxtTotal->Text())); };
    d.resultadoCancelar = d.resultado;
    d.cabecera = true;
    for (const auto& [n, caja] : txtmonto->elementos()) d.usablesEnviada.push_back(caja);
    d.ayuda = 1069;
    describe(d);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdGrabar);
    botones->addWidget(CmdCancelar);
    botones->addStretch(1);
    capa->addLayout(botones);
    // The page selector between the buttons, as the movement annexes' bar.
    if (VScroll1) {
        setTabOrder(CmdGrabar, VScroll1);
        setTabOrder(VScroll1, CmdCancelar);
    }

    // The bar got its value before it was connected, so the first page has to be chosen here,
    // before the size is fixed.
    MuestraPagina(1);
    setFixedSize(sizeHint());
}

// The cast holds because the constructor puts only CajaMonto boxes in the array.
controles::CajaMonto* DialogoAnexo::Linea(int linea) const {
    return static_cast<controles::CajaMonto*>(txtmonto->elemento(linea));
}

// Takes in hidden pages, disabled lines and empty boxes too, so the total and the save see the
// whole annex.
anexos::Textos DialogoAnexo::Textos() const {
    anexos::Textos r;
    for (const auto& [n, caja] : txtmonto->elementos()) r[n] = caja->Text();
    return r;
}

// A value below 1 also ends on the last page: with four pages, 0 and 7 both show page 4.
void DialogoAnexo::MuestraPagina(int pagina) {
    const int p = pagina >= 1 && pagina <= int(paginas.size()) ? pagina : int(paginas.size());
    for (int i = 0; i < int(paginas.size()); ++i) paginas[size_t(i)]->setVisible(i + 1 == p);
}

int DialogoAnexo::PaginaVisible() const {
    // isHidden looks at the page's own flag, so the answer is right even before the window is on
    // screen, when isVisible would be false for all of them.
    for (int i = 0; i < int(paginas.size()); ++i)
        if (!paginas[size_t(i)]->isHidden()) return i + 1;
    return 0;
}

bool DialogoAnexo::Form_Load() {
    return Resguarda([this] {
        // Comes first because the loop below tests RentasInternacionales, one of the dispatcher's
        // values.
        LeeEntradas();
        const bool enviada = SoloLectura();
        for (const anexos::Linea& l : anexo_.lineas) {
            controles::CajaMonto* caja = Linea(l.linea);
            if (l.internacional && RentasInternacionales != QLatin1String("1")) {
                // Disabling is what keeps the assistant shut, since abreAsistente turns back on a
                // disabled box.
                caja->setEnabled(false);
                caja->setBackColor(controles::vbButtonFace);
            }
            if (enviada) caja->setBackColor(controles::vbButtonFace);
        }
        esquema::ClaveDeclaracion k{texto::Trim(Contexto.RucDeclarante), estado::Ejercicio,
                                    estado::Formulario, enviada ? Contexto.Correlativo : QString()};
        // Boxes without a stored row keep their empty text. The numbers must be lines of this
        // annex, as the box found is used without a null check.
        for (const auto& [n, t] : anexos::LeeLineas(Base(), anexo_, k)) Linea(n)->setText(t);
    });
}

void DialogoAnexo::teclaLinea(int linea, int& k) {
    if (!AbreAsistente(k)) return;  // the key filter alone
    k = 0;                          // nothing is typed, and Enter moves on below
    abreAsistente(linea);
}

// The assistant gets this window's own opening context, so it works on the same declarant, mode
// and correlative, plus the line's key, current text, box and the parameters its table entry
// builds.
void DialogoAnexo::abreAsistente(int linea) {
    const anexos::Linea* l = anexo_.deLinea(linea);
    controles::CajaMonto* caja = Linea(linea);
    if (!l || !caja || !caja->isEnabled()) return;
    const QVariant r =
        despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                     .Modo = Contexto.ModoApertura,
                                     .Clave = QString::fromLatin1(l->asistente->clave),
                                     .Texto = caja->Text(),
                                     .Casilla = QString::number(l->casilla),
                                     .DesdeHistorico = Contexto.DesdeHistorico,
                                     .Correlativo = Contexto.Correlativo,
                                     .Parametros = l->asistente->entradas(*l, Datos())});
    // Nothing opened, or its load failed: the line stays as it was.
    if (!r.isValid()) return;
    // A valid answer holding an empty text does clear the line; only an invalid one keeps it. The
    // Change this fires brings the total up to date.
    caja->setText(r.toString());
    caja->setFocus();
    if (l->casilla == anexo_.casillaQuieta) {
        if (VScroll1) VScroll1->setValue(2);
        return;
    }
    controles::SiguienteCampo(caja);
}

// Sums all the lines anew instead of adding a difference, so the order of changes does not matter:
// "1,500" and "-200" give "1,300".
void DialogoAnexo::totaliza() { TxtTotal->setText(anexos::Total(Textos())); }

// Every amount is checked before the first write, so one that fails ImporteCabe leaves the stored
// rows untouched.
bool DialogoAnexo::graba(datos::Base& base) {
    // Cancelar writes the lines too: held as Aceptar holds them.
    for (const auto& [n, caja] : txtmonto->elementos())
        if (!ImporteCabe(caja)) return false;
    // GrabaLineas clears the annex's ranges before it writes, so a line left out of Textos would
    // lose its stored row.
    anexos::GrabaLineas(base, anexo_, Contexto.RucDeclarante, estado::Ejercicio, estado::Formulario,
                        Textos());
    return true;
}

}  // namespace detalles
