#include "formulario/declaracion/frmkxi.h"

#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/vb.h"

namespace declaracion {

FrmKXI::FrmKXI(QWidget* padre) : controles::Ventana(padre) {
    setObjectName(QStringLiteral("FrmKXI"));
    construyeControles();
    construyePago();
    enlazaRespuestas();
    enlazaCasillas();
    colocaPago();
    conectaMotor();
    conectaGrabacion();
    conectaCancelar();
    conectaValidacion();
    conectaBalance();
    conectaLanzadores();
    conectaConcesiones();
    conectaEventos();
    conectaIdentificacion();
    conectaRespuestas();
    conectaSecciones();
    tamanoApertura();
}

void FrmKXI::tamanoApertura() {
    // The design's size is the design's at its font, six by thirteen pixels
    // a character; the font in use scales it, so Linux fonts cut no text.
    const QFontMetrics fm(font());
    const double escala = std::max({1.0, fm.averageCharWidth() / 6.0, fm.height() / 13.0});
    QSize t(qRound(controles::TwipsAPixeles(10230) * escala),
            qRound(controles::TwipsAPixeles(8205) * escala));
    // The first page whole: its frames, the strips' and the scroll bar's
    // margins around them; the top strip's tabs on one row.
    if (QWidget* p = contenedor(QStringLiteral("SSTab2:0"))) {
        p->adjustSize();
        const int margen = 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 40;
        t.setWidth(std::max({t.width(), p->sizeHint().width() + margen,
                             SSTab1->tabBar()->sizeHint().width() + 16}));
        // Above and below the page: both strips' tabs, the frames of both
        // pages, the help lines and the buttons.
        const int marco = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
        const int resto = SSTab1->tabBar()->sizeHint().height() +
                          SSTab2->tabBar()->sizeHint().height() + 2 * marco +
                          2 * TxtAyuda->sizeHint().height() + CmdGrabar->sizeHint().height() +
                          layout()->spacing() * 3 + 8;
        t.setHeight(std::max(t.height(), p->sizeHint().height() + resto));
    }
    resize(t);
}

FrmKXI::~FrmKXI() {
    // The widgets go before the model: nothing mirrors into a dead form.
    casillas.MuestraTexto = nullptr;
    casillas.MuestraAspecto = nullptr;
    casillas.Change = nullptr;
}

void FrmKXI::faltaNombre(const QString& nombre) const {
    throw datos::ElementoNoEncontrado(objectName() + QLatin1Char('.') + nombre);
}

QWidget* FrmKXI::controlNombrado(const QString& nombre) const {
    if (QWidget* w = controlSiHay(nombre)) return w;
    faltaNombre(nombre);
}

QWidget* FrmKXI::controlSiHay(const QString& nombre) const {
    auto it = controles_.find(nombre);
    if (it != controles_.end()) return it->second;
    // a grid asked for before its page was shown is built now
    if (grillasPendientes_.count(nombre)) return const_cast<FrmKXI*>(this)->construyeGrilla(nombre);
    // and so is a box, with the others of its frame
    if (!contenedorDeCaja_.empty() &&
        controles::ArregloDeNombre(nombre) == QLatin1String("txtValor"))
        return cajasValor.elemento(controles::IndiceDeNombre(nombre));
    return nullptr;
}

QWidget* FrmKXI::LugarDeControl(const QString& nombre) const {
    if (auto it = controles_.find(nombre); it != controles_.end()) return it->second;
    if (auto g = grillasPendientes_.find(nombre); g != grillasPendientes_.end())
        return g->second.lugar;
    if (controles::ArregloDeNombre(nombre) == QLatin1String("txtValor"))
        if (auto c = contenedorDeCaja_.find(controles::IndiceDeNombre(nombre));
            c != contenedorDeCaja_.end())
            return c->second;
    return nullptr;
}

controles::FamiliaOpciones* FrmKXI::OpcionesSiHay(const QString& nombre) const {
    auto it = familias_.find(nombre);
    return it == familias_.end() ? nullptr : it->second;
}

controles::ControlDatos* FrmKXI::DatosSiHay(const QString& nombre) const {
    auto it = datos_.find(nombre);
    return it == datos_.end() ? nullptr : it->second;
}

controles::ArregloBotones* FrmKXI::BotonesSiHay(const QString& nombre) const {
    auto it = arreglosBotones_.find(nombre);
    return it == arreglosBotones_.end() ? nullptr : it->second;
}

controles::FamiliaOpciones* FrmKXI::Opciones(const QString& nombre) const {
    if (auto* f = OpcionesSiHay(nombre)) return f;
    faltaNombre(nombre);
}

controles::ControlDatos* FrmKXI::Datos(const QString& nombre) const {
    if (auto* d = DatosSiHay(nombre)) return d;
    faltaNombre(nombre);
}

controles::ArregloBotones* FrmKXI::Botones(const QString& nombre) const {
    if (auto* b = BotonesSiHay(nombre)) return b;
    faltaNombre(nombre);
}

void FrmKXI::EnfocaCasilla(int n, bool entera) {
    const FilaCasilla* f = FilaDeCasilla(n);
    controles::CajaTexto* caja = cajasValor.elemento(n);
    if (!f || !caja) return;
    const QString tira = QString::fromLatin1(f->tira);
    if (tira == QLatin1String("SSTab1")) {
        SSTab1->setTab(f->pagina);
    } else if (auto* interior = Control<controles::Pestanas>(tira)) {
        // The inner strip's own page of SSTab1.
        for (QWidget* w = interior->parentWidget(); w; w = w->parentWidget()) {
            const int i = SSTab1->indexOf(w);
            if (i >= 0) {
                SSTab1->setTab(i);
                break;
            }
        }
        interior->setTab(f->pagina);
    }
    // a box given the focus offers its whole text as it takes it; one that
    // kept it gets no focus event
    caja->setFocus(Qt::OtherFocusReason);
    if (entera && caja->hasFocus()) caja->selectAll();
}

}  // namespace declaracion
