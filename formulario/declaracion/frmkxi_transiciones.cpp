// The identification's transitions on the form: what they ask of the window
// at their steps, the main strip's pages and the questions' buttons that
// follow the switched parts, and the labels and frames each answer shows.
#include <QEvent>
#include <utility>

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using Fa = ModeloRespuestas::Familia;
using Pg = PaginaIdentificacion;

namespace {

// Gives the SSTab2 tab that Pagina and Muestra act on. A page without a case falls out of the
// switch to tab 0, so a new page needs its own case or its switching lands on the first tab.
int TabDe(Pg p) {
    switch (p) {
        case Pg::Exoneraciones:
            return 2;
        case Pg::Sectores:
            return 3;
        case Pg::Amazonia:
            return 4;
        case Pg::Reorganizacion:
            return 5;
    }
    return 0;
}

// The complementary pages a non-taxable taxpayer does not fill, of SSTab4.
constexpr int kComplementarias[] = {1, 2, 3, 4, 7, 8, 9};

// A question may be answered while none of its buttons is disabled of its
// own (a frame or page around it disables them all only for a while).
bool Habilitados(const controles::FamiliaOpciones& f) {
    for (const auto& [i, b] : f.elementos())
        if (b->testAttribute(Qt::WA_ForceDisabled)) return false;
    // A family without buttons also ends here as enabled, so enlazaIdentificacion leaves empty
    // families out before asking.
    return true;
}

// A button enabled or disabled by any code: its question's flag follows.
class SigueHabilitado final : public QObject {
public:
    // The filter is a child of the family passed as parent and is deleted with it, so the
    // callback, which holds a pointer to that family, is not run by events after the family is
    // gone.
    SigueHabilitado(QObject* padre, std::function<void()> sigue)
        : QObject(padre), sigue_(std::move(sigue)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Qt sends EnabledChange after the state has changed, so the callback reads the new one.
        // The event also comes when a surrounding frame changes; the buttons' own marks are then
        // the same and so is the answer.
        if (e->type() == QEvent::EnabledChange) sigue_();
        // False lets the event go on to the button, which still has to repaint itself.
        return false;
    }

private:
    std::function<void()> sigue_;
};

}  // namespace

// Carries out on the window what the transitions ask for. The transitions know only the
// EfectosIdentificacion interface; controls are looked up by name and one that the form does not
// have is mostly passed over with a null test.
class FrmKXI::EfectosVentana final : public EfectosIdentificacion {
public:
    // transiciones gets *this while the object is still being built, and f_ is declared last and
    // so set after it. An effect called from inside that constructor would use f_ before it has a
    // value.
    explicit EfectosVentana(FrmKXI& f)
        : transiciones(f.respuestas, f.identificacion, f.casillas, *this), f_(f) {}
    TransicionesIdentificacion transiciones;
    // the questions read again from their buttons; while they are, the
    // flags do not show back on them
    std::vector<std::function<void()>> leeHabilitadas;
    bool siguiendoBotones = false;

    bool Cargando() const override { return f_.Cargando; }
    void Calcula113() override { f_.Calcular113(); }
    void Calcula505() override { f_.Calcular505_138y139(); }
    void Refresca() override { f_.RefrescarPor(); }
    void Modificado() override { f_.MarcaModificado(); }
    void AvisoRectificacion() override {
        // The box waits for the user, so a wait pointer must not stay on while it is up.
        controles::PunteroNormal();
        mensajes::MsgBox(
            QStringLiteral("Recuerde que debe consignar información en todas las casillas, "
                           "inclusive aquellas que no está rectificando.") +
                QChar(10) +
                QStringLiteral("En caso se determine un mayor porcentaje o coeficiente para los "
                               "pagos a cuenta mensuales, de ser el caso deberá regularizar el "
                               "pago."),
            mensajes::vbExclamation, f_.windowTitle());
    }
    void Reaccion(Fa familia, int i) override {
        // Only these three families have a click handler to run from here; any other family goes
        // through without effect.
        if (familia == Fa::Donaciones) f_.OptDonaciones_Click(i);
        if (familia == Fa::Reorganizacion) f_.OptReorganizacion_Click(i);
        if (familia == Fa::Itan) f_.OptItan_Click(i);
    }
    void SinBorrado(const std::function<void()>& cuerpo) override { f_.Reaplica(cuerpo); }
    void Pagina(Pg p, bool v) override {
        if (f_.SSTab2) f_.SSTab2->setTabEnabled(TabDe(p), v);
    }
    void Muestra(Pg p, bool v) override {
        if (f_.SSTab2) f_.SSTab2->setTabVisible(TabDe(p), v);
    }
    void Complementarias(bool v) override {
        if (f_.SSTab4)
            for (int t : kComplementarias) f_.SSTab4->setTabEnabled(t, v);
    }
    void PaginaSector(calculo::Sector s, bool v) override {
        // Mining is page 4, and any other sector value is taken as page 5.
        f_.EnciendePagina(s == calculo::Sector::Mineria ? 4 : 5, v);
    }
    void AbreLista(ModeloRespuestas::Lista l) override {
        f_.AbreControl(QString::fromLatin1(ControlDe(l)));
    }
    void CierraLista(ModeloRespuestas::Lista l) override {
        f_.CierraControl(QString::fromLatin1(ControlDe(l)), true);
    }
    void Verificaciones(bool v) override {
        for (const char* c : {"ChkRenta", "ChkITF"})
            if (QWidget* w = f_.Control(QString::fromLatin1(c))) w->setEnabled(v);
    }
    void MarcoItf(bool v) override {
        if (auto* m = f_.Marco(QStringLiteral("Frame27"))) m->setEnabled(v);
        etiquetas({27}, v);
    }
    void MarcoBalance(bool v) override {
        etiquetas({25}, v);
        if (auto* m = f_.Marco(QStringLiteral("Frame4"))) m->setEnabled(v);
    }
    void ZonaDos(bool v) override {
        // Only button 1 of OptZona is switched; the others are left as they are.
        if (auto* o = f_.Opciones(QStringLiteral("OptZona")))
            if (auto* b = o->elemento(1)) b->setEnabled(v);
    }
    void Arrastre(bool v) override {
        if (auto* m = f_.Marco(QStringLiteral("FrameArrastre2005"))) m->setVisible(v);
    }
    void ArrastrePeriodo(bool v) override {
        if (QWidget* w = f_.Control(QStringLiteral("fraArrPer"))) w->setEnabled(v);
    }
    void AbreTexto(ModeloRespuestas::Texto t) override {
        f_.AbreControl(QString::fromLatin1(ControlDe(t)));
    }
    void CierraTexto(ModeloRespuestas::Texto t) override {
        f_.CierraControl(QString::fromLatin1(ControlDe(t)), true);
    }
    // Clears just the shared code. TxtUbigeo keeps its text until MuestraUbigeo copies the shared
    // value into it, so emptying the box takes both calls, in that order.
    void OlvidaUbigeo() override { estado::UbigeoCodigoZona.clear(); }
    void MuestraUbigeo() override {
        if (auto* c = f_.Control<controles::CajaTexto>(QStringLiteral("TxtUbigeo")))
            c->setText(estado::UbigeoCodigoZona);
    }
    void BotonZona(bool v) override {
        if (QWidget* w = f_.Control(QStringLiteral("CmdZona1"))) w->setEnabled(v);
    }
    void MuestraArrastre(Fa familia) override {
        // Any family other than the two tested gets the hydrocarbons frame. This method only shows
        // frames; Arrastre is the one that can also hide FrameArrastre2005.
        const char* marco = familia == Fa::Arrastre2005      ? "FrameArrastre2005"
                            : familia == Fa::ArrastreMineria ? "FraArrastreMineria"
                                                             : "fraArrastreHidrocarburos";
        if (auto* m = f_.Marco(QString::fromLatin1(marco))) m->setVisible(true);
    }
    // Works one way: no method of this class enables the three buttons or the grid again.
    void BloqueaVehiculos() override {
        for (int i = 0; i < 3; ++i)
            if (auto* b = f_.Control(controles::NombreElemento("cmdVehiculos", i)))
                b->setEnabled(false);
        f_.enGrilla(QStringLiteral("grdVehiculos"),
                    [](controles::GrillaDatos& g) { g.setEnabled(false); });
    }
    void OcultaBalance() override {
        if (f_.SSTab3) f_.SSTab3->setTabVisible(3, false);
    }
    void PaginaBalance(bool v) override { f_.EnciendePagina(3, v); }
    // The type is written with its namespace because the method Reaccion of this class hides the
    // enum's name here.
    void Mira(declaracion::Reaccion r, int i) override { f_.mira(r, i); }

    void etiquetas(std::initializer_list<int> indices, bool v) {
        for (int i : indices) {
            // Looked up with find, so a number with no label, or with a null one, is passed over
            // and the lookup adds nothing to Label1.
            auto it = f_.Label1.find(i);
            if (it != f_.Label1.end() && it->second) it->second->setEnabled(v);
        }
    }

private:
    FrmKXI& f_;
};

// To be called only after enlazaIdentificacion, which stores an EfectosVentana in efectos_. The
// cast is not checked at run time and relies on that being the stored type.
FrmKXI::EfectosVentana& FrmKXI::efectos() const { return static_cast<EfectosVentana&>(*efectos_); }
TransicionesIdentificacion& FrmKXI::transiciones() const { return efectos().transiciones; }

// Runs with the answers' binding, before any reaction is connected: the
// parts and questions as the form is built.
void FrmKXI::enlazaIdentificacion() {
    // Created first, because the readers set up below reach their flag and their list through
    // efectos().
    efectos_ = std::make_unique<EfectosVentana>(*this);
    using Parte = ModeloIdentificacion::Parte;
    if (SSTab1) {
        for (int i = 0; i < ModeloIdentificacion::kPartes; ++i)
            identificacion.Enciende(Parte(i),
                                    SSTab1->TabEnabled(ModeloIdentificacion::PaginaDe(Parte(i))));
        // a page switched by other code is the part's too
        connect(SSTab1, &controles::Pestanas::Habilitada, this, [this](int tab, bool v) {
            // Tab t stands for part t - 1: tab 1 gives Parte(0), while tab 0 and tabs above
            // kPartes belong to no part. This has to remain the inverse of PaginaDe, which the
            // loop above and muestraIdentificacion use.
            if (tab >= 1 && tab <= ModeloIdentificacion::kPartes)
                identificacion.Enciende(Parte(tab - 1), v);
        });
    }
    // a question's buttons as built, and as any code enables them
    auto sigue = [this](const char* familia, const std::function<void(bool)>& habilita) {
        controles::FamiliaOpciones* f = OpcionesSiHay(QString::fromLatin1(familia));
        // A family that is absent or has no buttons gets no reader, so its flag keeps the model's
        // own value.
        if (!f || f->elementos().empty()) return;
        // the buttons are the judge: the flag does not show back on them
        auto lee = [this, f, habilita] {
            // Habilita can come back through Cambio to muestraIdentificacion. With button 0
            // enabled and button 1 disabled the flag becomes false, and showing that back would
            // apply setEnabled(false) to the whole family, button 0 included.
            efectos().siguiendoBotones = true;
            habilita(Habilitados(*f));
            efectos().siguiendoBotones = false;
        };
        // Loads the state as built, before the filter is in place to report later changes.
        lee();
        // One filter serves all the buttons of the family, since a change in one of them means
        // judging them all again.
        auto* filtro = new SigueHabilitado(f, lee);
        for (const auto& [i, b] : f->elementos()) b->installEventFilter(filtro);
        // The stored reader holds a plain pointer to the family, so the family must still exist
        // whenever leeIdentificacion runs.
        efectos().leeHabilitadas.push_back(lee);
    };
    // The questions and the families are made by casting the loop counter, so both enums must run
    // from 0 without gaps up to their counts.
    for (int i = 0; i < calculo::kPreguntas; ++i) {
        const auto p = calculo::Pregunta(i);
        sigue(FamiliaDe(p), [this, p](bool v) { identificacion.Habilita(p, v); });
    }
    for (int i = 0; i < ModeloRespuestas::kFamilias; ++i) {
        const auto fa = Fa(i);
        sigue(FamiliaDe(fa), [this, fa](bool v) { identificacion.Habilita(fa, v); });
    }
    // Set last, so the first values loaded above go into the model without being written back to
    // the tabs and buttons by this handler.
    identificacion.Cambio = [this](const ModeloIdentificacion::Aviso& a) {
        muestraIdentificacion(a);
    };
}

// A button disabled inside a disabled frame or page raises nothing: the
// questions are read again before the save reads them.
void FrmKXI::leeIdentificacion() {
    for (const auto& lee : efectos().leeHabilitadas) lee();
}

// The way from the model to the window. The notice says only what changed; the value is read from
// the model at this moment. A part goes to its tab of SSTab1, and a question or a family goes to
// its group of buttons.
void FrmKXI::muestraIdentificacion(const ModeloIdentificacion::Aviso& a) {
    using D = ModeloIdentificacion::Dato;
    const char* familia = nullptr;
    switch (a.dato) {
        case D::Parte:
            if (SSTab1)
                SSTab1->setTabEnabled(ModeloIdentificacion::PaginaDe(a.parte),
                                      identificacion.Encendida(a.parte));
            return;
        case D::Pregunta:
            familia = FamiliaDe(a.pregunta);
            break;
        case D::Familia:
            familia = FamiliaDe(a.familia);
            break;
    }
    // Tested after the switch on purpose: a part has already returned by then, so its tab is
    // updated even while buttons are being read.
    if (efectos().siguiendoBotones) return;
    if (controles::FamiliaOpciones* f = OpcionesSiHay(QString::fromLatin1(familia)))
        f->setEnabled(a.dato == D::Pregunta ? identificacion.Habilitada(a.pregunta)
                                            : identificacion.Habilitada(a.familia));
}

// Sets the labels and frames for the answer i of the reaction r. Each case writes only its own
// controls and several cases share some, so the order in which the reactions run decides the final
// state of the shared ones.
void FrmKXI::mira(Reaccion r, int i) {
    auto& e = efectos();
    auto marcos = [this](std::initializer_list<const char*> nombres, bool v) {
        for (const char* n : nombres)
            if (QWidget* w = Control(QString::fromLatin1(n))) w->setEnabled(v);
    };
    // Any index other than 1 counts as no. The cases that must leave the form alone for other
    // values test for 0 and 1 before using it.
    const bool si = i == 1;
    switch (r) {
        case Reaccion::Exonerado:
            if (i != 0 && i != 1) return;
            e.etiquetas({28}, si);
            // A no puts label 15 out, but a yes does not light it: that waits for
            // BaseLegalExonera. Inafecto and label 34 work the same way with BaseLegalInafecta.
            if (!si) e.etiquetas({15}, false);
            e.etiquetas({39}, !si);
            marcos({"Frame14", "Frame15"}, !si);
            return;
        case Reaccion::Inafecto:
            if (i != 0 && i != 1) return;
            e.etiquetas({33}, si);
            if (!si) e.etiquetas({34}, false);
            marcos({"Frame12"}, !si);
            // Label 39, Frame14 and Frame15 are also written by Exonerado, so whichever of the two
            // reactions runs last sets them.
            e.etiquetas({39}, !si);
            marcos({"Frame14", "Frame15"}, !si);
            return;
        case Reaccion::ListaBeneficio:
            e.etiquetas({36}, si);
            return;
        case Reaccion::BaseLegalExonera:
            e.etiquetas({15}, si);
            return;
        case Reaccion::BaseLegalInafecta:
            e.etiquetas({34}, si);
            return;
        case Reaccion::Beneficio:
            if (i == 0 || i == 1) e.etiquetas({9}, si);
            return;
        case Reaccion::Convenio:
            if (i != 0 && i != 1) return;
            e.etiquetas({46, 30, 31}, si);
            marcos({"Frame16", "Frame32"}, si);
            // Label 41 goes out only on a no and is left as it was on a yes, while label 44 goes
            // out on both answers.
            if (!si) e.etiquetas({41}, false);
            e.etiquetas({44}, false);
            if (si) return;
            // Lights again labels 6, 9 and 36, which a yes to Mineria or Hidrocarburos puts out.
            // Label 36 comes back only when Domiciliado is answered with 1.
            e.etiquetas({6, 9}, true);
            if (respuestas.Elegido(calculo::Pregunta::Domiciliado, 1)) e.etiquetas({36}, true);
            return;
        case Reaccion::MarcosDomicilio:
            // No test of i here: any value other than 1 disables the three frames.
            marcos({"Frame12", "Frame14", "Frame15"}, si);
            return;
        case Reaccion::Domiciliado:
            if (i != 0 && i != 1) return;
            e.etiquetas({4, 6, 7, 47, 48, 49, 50}, si);
            marcos({"Frame40"}, si);
            return;
        case Reaccion::DomicilioAmazonia:
            if (i != 0 && i != 1) return;
            marcos({"Frame22", "Frame23"}, si);
            e.etiquetas({13, 14, 20, 18, 19, 22, 24, 23}, si);
            return;
        case Reaccion::UbicadoAmazonia:
            // The sense is reversed in this case and in LeyAmazonia: answer 1 disables the label
            // and the frame, and any other value enables them.
            e.etiquetas({12}, !si);
            marcos({"Frame19"}, !si);
            return;
        case Reaccion::LeyAmazonia:
            marcos({"Frame21"}, !si);
            e.etiquetas({17}, !si);
            return;
        case Reaccion::Region:
            // Covers the frames 22 and 23 and the same labels as DomicilioAmazonia, plus two
            // frames of its own. Unlike that case it does not skip other indices, so anything but
            // 1 closes them all.
            marcos({"Frame20", "Frame28", "Frame22", "Frame23"}, si);
            e.etiquetas({13, 14, 20, 18, 19, 22, 24, 23}, si);
            return;
        case Reaccion::Mineria:
        case Reaccion::Hidrocarburos: {
            // Both sectors share the code with a pair of labels each: 43 for yes and 41 for no in
            // mining, 42 and 44 in hydrocarbons. Mining with i = 1 lights 43 and puts out 41, 6, 9
            // and 36; with i = 0 it puts out 43 and lights 41, and leaves 6, 9 and 36 alone.
            const bool mineria = r == Reaccion::Mineria;
            if (i == 1) {
                e.etiquetas({mineria ? 43 : 42}, true);
                e.etiquetas({mineria ? 41 : 44}, false);
                e.etiquetas({6, 9, 36}, false);
            } else if (i == 0) {
                e.etiquetas({mineria ? 43 : 42}, false);
                e.etiquetas({mineria ? 41 : 44}, true);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace declaracion
