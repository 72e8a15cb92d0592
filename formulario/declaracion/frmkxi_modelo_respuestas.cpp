// The answers model and the widgets that ask its questions or show its other
// answers (option families, text boxes, lists, check boxes). A widget's
// change, by the user or by code, writes the model before the widget's own
// reaction runs (so the reaction, every calculation and the save read the
// new answer); a model change the code makes shows on the widget, whose
// change then writes the same value back and raises nothing more. The
// widget is the judge of what it can show: a text it reads otherwise (a
// masked date) or a code no item of a list ends with leaves the model as
// the widget shows it.
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace declaracion {

using calculo::Pregunta;
using calculo::Sector;
using controles::CasillaVerificacion;
using Fa = ModeloRespuestas::Familia;
using Tx = ModeloRespuestas::Texto;
using Li = ModeloRespuestas::Lista;
using Ve = ModeloRespuestas::Verificacion;

namespace {

constexpr int kPaginaAmazonia = 4;  // of SSTab2

const char* TotalDe(Sector s) {
    return s == Sector::Mineria ? "txtTotalImpuestoRenta" : "txtTotalHidrocar";
}

// The hidden text boxes of the totals kept without a box.
const char* OcultoDe(calculo::Oculto o) {
    return o == calculo::Oculto::SaldoFavorContribuyente ? "txtSaldoFavorContrib"
                                                         : "txtTotalSaldoItanNoAplicado";
}

// A list's code: its item's last ten characters, trimmed.
QString CodigoDeItem(const QString& item) { return texto::Trim(texto::Right(item, 10)); }

bool Marcada(const CasillaVerificacion& c) { return c.Value() == CasillaVerificacion::vbChecked; }

}  // namespace

// Runs once the controls are built and before any reaction is connected, so
// the model is written ahead of every other slot of the same signal.
void FrmKXI::enlazaRespuestas() {
    for (int i = 0; i < calculo::kPreguntas; ++i) {
        const auto p = Pregunta(i);
        controles::FamiliaOpciones* f = OpcionesSiHay(QString::fromLatin1(FamiliaDe(p)));
        if (!f) continue;
        respuestas.Elige(p, f->Seleccionado());
        connect(f, &controles::FamiliaOpciones::Seleccion, this,
                [this, p](int indice) { respuestas.Elige(p, indice); });
    }
    for (int i = 0; i < ModeloRespuestas::kFamilias; ++i) {
        const auto fa = Fa(i);
        controles::FamiliaOpciones* f = OpcionesSiHay(QString::fromLatin1(FamiliaDe(fa)));
        if (!f) continue;
        respuestas.Elige(fa, f->Seleccionado());
        connect(f, &controles::FamiliaOpciones::Seleccion, this,
                [this, fa](int indice) { respuestas.Elige(fa, indice); });
    }
    for (int i = 0; i < ModeloRespuestas::kTextos; ++i) {
        const auto tx = Tx(i);
        auto* t = ControlSiHay<controles::CajaTexto>(QString::fromLatin1(ControlDe(tx)));
        if (!t) continue;
        respuestas.setTexto(tx, t->Text());
        connect(t, &controles::CajaTexto::Change, this,
                [this, tx, t] { respuestas.setTexto(tx, t->Text()); });
    }
    for (int i = 0; i < ModeloRespuestas::kListas; ++i) {
        const auto li = Li(i);
        auto* l = ControlSiHay<controles::ListaDesplegable>(QString::fromLatin1(ControlDe(li)));
        if (!l) continue;
        respuestas.setCodigoLista(li, CodigoDeItem(l->Text()));
        connect(l, &controles::ListaDesplegable::Click, this,
                [this, li, l] { respuestas.setCodigoLista(li, CodigoDeItem(l->Text())); });
    }
    for (int i = 0; i < ModeloRespuestas::kVerificaciones; ++i) {
        const auto ve = Ve(i);
        auto* c = ControlSiHay<CasillaVerificacion>(QString::fromLatin1(ControlDe(ve)));
        if (!c) continue;
        respuestas.setMarcada(ve, Marcada(*c));
        connect(c, &CasillaVerificacion::Click, this,
                [this, ve, c] { respuestas.setMarcada(ve, Marcada(*c)); });
    }
    if (SSTab2) {
        respuestas.setPaginaAmazonia(SSTab2->TabEnabled(kPaginaAmazonia));
        connect(SSTab2, &controles::Pestanas::Habilitada, this, [this](int i, bool v) {
            if (i == kPaginaAmazonia) respuestas.setPaginaAmazonia(v);
        });
    }
    for (calculo::Sector s : {calculo::Sector::Mineria, calculo::Sector::Hidrocarburos}) {
        auto* t = ControlSiHay<controles::CajaTexto>(QString::fromLatin1(TotalDe(s)));
        if (!t) continue;
        respuestas.setImpuestoSector(s, t->Text());
        connect(t, &controles::CajaTexto::Change, this,
                [this, s, t] { respuestas.setImpuestoSector(s, t->Text()); });
    }
    for (calculo::Oculto o :
         {calculo::Oculto::SaldoFavorContribuyente, calculo::Oculto::SaldoItanNoAplicado}) {
        auto* t = ControlSiHay<controles::CajaTexto>(QString::fromLatin1(OcultoDe(o)));
        if (!t) continue;
        respuestas.setTotalOculto(o, t->Text());
        connect(t, &controles::CajaTexto::Change, this,
                [this, o, t] { respuestas.setTotalOculto(o, t->Text()); });
    }
    // the payment control shows the model's amount; its form is the user's too
    if (controles::FormaDePagoQVR* pago = FormaDePagoQVR1.control) {
        respuestas.setFormaPago(pago->formapago());
        respuestas.setImportePago(pago->importe());
        connect(pago, &controles::FormaDePagoQVR::Change, this,
                [this, pago] { respuestas.setFormaPago(pago->formapago()); });
    }
    // The program-wide mark follows the open form's model and the model the
    // mark, whoever sets it; the last form built is the one that follows.
    respuestas.setReiHidrocarburos(estado::HayReiHidrocarburos);
    estado::HayReiHidrocarburos.Cambio = [forma = QPointer<FrmKXI>(this)](bool v) {
        if (forma) forma->respuestas.setReiHidrocarburos(v);
    };
    respuestas.Cambio = [this](const ModeloRespuestas::Aviso& a) { muestraRespuesta(a); };
    enlazaIdentificacion();
}

namespace {

void MuestraEleccion(controles::FamiliaOpciones* f, int i) {
    if (!f || f->Seleccionado() == i) return;
    if (controles::BotonOpcion* b = f->elemento(i))
        b->setValue(true);
    else
        f->Ninguno();
}

// A text shown on its box, which may read it otherwise (a mask): what the
// box then holds.
QString MuestraTexto(controles::CajaTexto& t, const QString& v) {
    if (t.Text() != v) t.setText(v);
    return t.Text();
}

}  // namespace

void FrmKXI::muestraRespuesta(const ModeloRespuestas::Aviso& a) {
    using D = ModeloRespuestas::Dato;
    switch (a.dato) {
        case D::Eleccion:
            MuestraEleccion(OpcionesSiHay(QString::fromLatin1(FamiliaDe(a.pregunta))),
                            respuestas.Eleccion(a.pregunta));
            return;
        case D::Opcion:
            MuestraEleccion(OpcionesSiHay(QString::fromLatin1(FamiliaDe(a.familia))),
                            respuestas.Eleccion(a.familia));
            return;
        case D::Beneficio:
        case D::Lista: {
            const Li li = a.dato == D::Beneficio ? Li::Beneficio : a.lista;
            auto* l = ControlSiHay<controles::ListaDesplegable>(QString::fromLatin1(ControlDe(li)));
            const QString codigo = respuestas.CodigoLista(li);
            if (!l || CodigoDeItem(l->Text()) == codigo) return;
            // as the load has always chosen an item: by the code's first character
            llenado::SeleccionaComboDer(*l, codigo, 1);
            respuestas.setCodigoLista(li, CodigoDeItem(l->Text()));
            return;
        }
        case D::Texto:
            if (auto* t =
                    ControlSiHay<controles::CajaTexto>(QString::fromLatin1(ControlDe(a.texto))))
                respuestas.setTexto(a.texto, MuestraTexto(*t, respuestas.Valor(a.texto)));
            return;
        case D::Renta:
        case D::Verificacion: {
            const Ve ve = a.dato == D::Renta ? Ve::Renta : a.verificacion;
            auto* c = ControlSiHay<CasillaVerificacion>(QString::fromLatin1(ControlDe(ve)));
            const bool v = respuestas.Marcada(ve);
            if (c && Marcada(*c) != v)
                c->setValue(v ? CasillaVerificacion::vbChecked : CasillaVerificacion::vbUnchecked);
            return;
        }
        case D::PaginaAmazonia:
            if (SSTab2) SSTab2->setTabEnabled(kPaginaAmazonia, respuestas.PaginaAmazonia());
            return;
        case D::Sector:
            if (auto* t =
                    ControlSiHay<controles::CajaTexto>(QString::fromLatin1(TotalDe(a.sector))))
                t->setText(respuestas.ImpuestoSector(a.sector));
            return;
        case D::Oculto:
            if (auto* t =
                    ControlSiHay<controles::CajaTexto>(QString::fromLatin1(OcultoDe(a.oculto))))
                respuestas.setTotalOculto(a.oculto,
                                          MuestraTexto(*t, respuestas.TotalOculto(a.oculto)));
            return;
        case D::FormaPago:
            if (FormaDePagoQVR1.control && FormaDePagoQVR1->formapago() != respuestas.FormaPago())
                FormaDePagoQVR1->setFormapago(respuestas.FormaPago());
            return;
        case D::ImportePago:
            if (FormaDePagoQVR1.control) FormaDePagoQVR1->setImporte(respuestas.ImportePago());
            return;
        case D::Rei:
            estado::HayReiHidrocarburos = respuestas.ReiHidrocarburos();
            return;
        case D::Identificacion:
            return;  // kept codes: no widget shows them
    }
}

}  // namespace declaracion
