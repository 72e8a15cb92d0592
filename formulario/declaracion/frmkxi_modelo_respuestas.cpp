// The answers model and the widgets that ask its questions. A widget's
// change, by the user or by code, writes the model before the widget's own
// reaction runs (so the reaction, and every calculation, reads the new
// answer); a model change the code makes shows on the widget, whose change
// then writes the same value back and raises nothing more.
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/declaracion/frmkxi.h"

namespace declaracion {

using calculo::Pregunta;
using calculo::Sector;
using controles::CasillaVerificacion;

namespace {

constexpr int kPaginaAmazonia = 4;  // of SSTab2

const char* TotalDe(Sector s) {
    return s == Sector::Mineria ? "txtTotalImpuestoRenta" : "txtTotalHidrocar";
}

// The benefit's code: its item's last ten characters, trimmed.
QString CodigoDeItem(const QString& item) { return texto::Trim(texto::Right(item, 10)); }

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
    if (auto* l = ControlSiHay<controles::ListaDesplegable>(QStringLiteral("cboBeneficiosTrib"))) {
        respuestas.setCodigoBeneficio(CodigoDeItem(l->Text()));
        connect(l, &controles::ListaDesplegable::Click, this,
                [this, l] { respuestas.setCodigoBeneficio(CodigoDeItem(l->Text())); });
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
    if (auto* c = ControlSiHay<CasillaVerificacion>(QStringLiteral("ChkRenta"))) {
        respuestas.setRentaRectificada(c->Value() == CasillaVerificacion::vbChecked);
        connect(c, &CasillaVerificacion::Click, this, [this, c] {
            respuestas.setRentaRectificada(c->Value() == CasillaVerificacion::vbChecked);
        });
    }
    respuestas.Cambio = [this](const ModeloRespuestas::Aviso& a) { muestraRespuesta(a); };
}

void FrmKXI::muestraRespuesta(const ModeloRespuestas::Aviso& a) {
    using D = ModeloRespuestas::Dato;
    switch (a.dato) {
        case D::Eleccion: {
            controles::FamiliaOpciones* f =
                OpcionesSiHay(QString::fromLatin1(FamiliaDe(a.pregunta)));
            const int i = respuestas.Eleccion(a.pregunta);
            if (!f || f->Seleccionado() == i) return;
            if (controles::BotonOpcion* b = f->elemento(i))
                b->setValue(true);
            else
                f->Ninguno();
            return;
        }
        case D::Beneficio: {
            auto* l =
                ControlSiHay<controles::ListaDesplegable>(QStringLiteral("cboBeneficiosTrib"));
            const QString codigo = respuestas.CodigoBeneficio();
            if (!l || CodigoDeItem(l->Text()) == codigo) return;
            int elegido = -1;
            for (int i = 0; i < l->ListCount() && elegido < 0; ++i)
                if (CodigoDeItem(l->List(i)) == codigo) elegido = i;
            l->setListIndex(elegido);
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
        case D::Renta:
            if (auto* c = ControlSiHay<CasillaVerificacion>(QStringLiteral("ChkRenta"));
                c &&
                (c->Value() == CasillaVerificacion::vbChecked) != respuestas.RentaRectificada())
                c->setValue(respuestas.RentaRectificada() ? CasillaVerificacion::vbChecked
                                                          : CasillaVerificacion::vbUnchecked);
            return;
        case D::Identificacion:
            return;  // kept codes: no widget shows them
    }
}

}  // namespace declaracion
