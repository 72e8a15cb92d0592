// The section questions of the complementary information: "Si" switches a
// section's buttons and grid (or boxes) on, "No" switches them off and, after
// asking when rows exist, deletes the section's working rows. One table row
// per question says what differs; one path runs them all.
#include "comun/texto/colores.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/declaracion/frmkxi.h"

namespace declaracion {

namespace {

// Vehicles "No" also deletes the vehicle boxes' rows 701 to 716 (compared
// as numbers) and the monthly bases of box 706/716.
const std::vector<FrmKXI::FilasBorrado>& FilasVehiculos() {
    // Built on the first call and kept for the program's life, so the reference handed out stays
    // valid. The val() matters in the first filter: compared as text, '71' sorts after '700' and
    // before '717', so the rows of a box 71 would be deleted along with the vehicle ones.
    static const std::vector<FrmKXI::FilasBorrado> f = {
        {"TMPFKZEDET", QStringLiteral("val(casilla) > 700 AND val(casilla) < 717")},
        {"TMPFKYUDETBAS", QStringLiteral("cas_adi = '706' AND cas_det = '716' AND tipo = 'V'")},
    };
    return f;
}

}  // namespace

// Each entry ties an option family to the data control tested for loading, the buttons and grids
// to switch, the rows to delete and the question to ask. Seccion_Click takes both answers from it.
// Controls are found by these strings at run time, so a misspelt name does not fail to compile;
// the lookups just skip it.
const std::vector<FrmKXI::MiembroSeccion>& FrmKXI::Secciones() {
    using E = EfectoSeccion;
    // The number after a button family is its last index, not a count: 3 means elements 0 to 3,
    // four buttons. Rentals end their switch with false, so their grid keeps its state while the
    // buttons go off. The two families on TMPFKXUOPERFIN share one table, and only the
    // ind_tipo_oper condition keeps the "No" of one from deleting the rows of the other.
    // Designated fields must follow the order of the struct, and those left out take its defaults.
    static const std::vector<MiembroSeccion> t = {
        {.familia = "OptAlquileres",
         .datos = "dtaAlquileres",
         .interruptores = {{"cmdAlquileres", 3, "grdAlquileres", "dtaAlquileres", false}},
         .filas = {{"TMPFKZAALQUILER"}},
         .pregunta = "Usted tiene registrado detalle de gastos por alquileres. Si selecciona NO se "
                     "eliminarán los registros. ¿Desea continuar?",
         .cede = true,
         .modifica = true},
        {.familia = "optAutos",
         .datos = "dtaVehiculos",
         .interruptores = {{"cmdVehiculos", 2, "grdVehiculos", "dtaVehiculos"}},
         .filas = {{"TMPFKZEvehic"}},
         .pregunta = "Usted tiene registrado detalle de Vehiculos. Si selecciona NO se eliminarán "
                     "los registros. ¿Desea continuar?",
         .efecto = E::Autos},
        {.familia = "OptColab",
         .datos = "dtaColabEmpresarial",
         .interruptores = {{"cmdColabEmp", 3, "grdColabEmpresarial", "dtaColabEmpresarial"}},
         .filas = {{"TMPFKZACOLCAB"}, {"TMPFKZACOLDET"}},
         .pregunta = "Usted tiene registrado contratos de colaboración. Si selecciona NO se "
                     "eliminarán los registros. ¿Desea continuar?",
         .cede = true,
         .modifica = true},
        {.familia = "OptDesmedros",
         .datos = "dtaDesmedros",
         .interruptores = {{"cmdDesmedros", 2, "grdDesmedros", "dtaDesmedros"}},
         .filas = {{"TMPFKXEDESMEDROS"}},
         .pregunta = "Usted tiene registrado detalle de Desmedros. Si selecciona NO se eliminarán "
                     "los registros. ¿Desea continuar?"},
        {.familia = "optDesuso",
         .datos = "dtaDesuso",
         .interruptores = {{"cmdDistribucion", 2, "grdDesuso", "dtaDesuso"}},
         .filas = {{"TMPFKXUDESUSO"}},
         .pregunta = "Usted tiene registrado detalle de deducciones por desuso u obsolescencia . "
                     "Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
         .cede = true,
         .modifica = true},
        // the working table holds the open declaration only
        {.familia = "OptDonaciones",
         .datos = nullptr,
         .filas = {{"TMPFKZIDONAC", QString(), {}, false}},
         .pregunta = "Usted tiene registrado detalle de Donaciones. Si selecciona NO se eliminarán "
                     "los registros. ¿Desea continuar?",
         .efecto = E::Donaciones},
        {.familia = "OptMermas",
         .datos = "dtaMermas",
         .interruptores = {{"cmdMermas", 2, "grdMermas", "dtaMermas"}},
         .filas = {{"TMPFKXEMERMAS"}},
         .pregunta = "Usted tiene registrado detalle de Mermas. Si selecciona NO se eliminarán los "
                     "registros. ¿Desea continuar?"},
        {.familia = "OptOperAdminFin",
         .datos = "dtaAdministradorOper",
         .interruptores = {{"cmdAdministradorOper", 2, "grdAdmistOperaciones",
                            "dtaAdministradorOper"}},
         .filas = {{"TMPFKXUOPERFIN", QStringLiteral("ind_tipo_oper = 2")}},
         .pregunta = "Usted tiene registrado detalle de operaciones administradas. Si selecciona "
                     "NO se eliminarán los registros. ¿Desea continuar?"},
        {.familia = "OptOperFinAdmin",
         .datos = "dtaOperAdministradas",
         .interruptores = {{"cmdOperAdminis", 2, "grdOperAdministradas", "dtaOperAdministradas"}},
         .filas = {{"TMPFKXUOPERFIN", QStringLiteral("ind_tipo_oper = 1")}},
         .pregunta =
             "Usted tiene registrado detalle de operaciones. Si selecciona NO se eliminarán "
             "los registros. ¿Desea continuar?"},
        {.familia = "OptPerdidaExtraord",
         .datos = "dtaPerdidasExtraord",
         .interruptores = {{"cmdPerdidasExtraord", 2, "grdPerdidasExtraord",
                            "dtaPerdidasExtraord"}},
         .filas = {{"TMPFKXEPEREXTRA"}},
         .pregunta = "Usted tiene registrado detalle de Pérdidas Extraordinarias. Si selecciona NO "
                     "se eliminarán los registros. ¿Desea continuar?",
         .cede = true,
         .modifica = true},
        {.familia = "OptRegalias",
         .datos = "dtaRegalias",
         .interruptores = {{"cmdRegalias", 2, "grdRegalias", "dtaRegalias"}},
         .filas = {{"TMPFKXEREGALIAS"}},
         .pregunta = "Usted tiene registrado detalle de Regalías. Si selecciona NO se eliminarán "
                     "los registros. ¿Desea continuar?"},
        {.familia = "optRentasInternacionales",
         .datos = "dtaInternacional",
         .interruptores = {{"cmdInternacional", 3, "grdInternacional", "dtaInternacional"}},
         .filas = {{"TMPFKZIIDERTA"}},
         .pregunta = "Usted tiene registrado detalle de Rentas Internacionales. Si selecciona NO "
                     "se eliminarán los registros. ¿Desea continuar?"},
        // box 278's companies; the working table holds the open declaration only
        {.familia = "OptReorganizacion",
         .datos = nullptr,
         .filas = {{"TMPFKXUREOEMP", QStringLiteral("casilla = '278'"), {}, false}},
         .pregunta = "Usted tiene registrado detalle de empresas reorganizadas. Si selecciona NO "
                     "se eliminarán los registros. ¿Desea continuar?",
         .modifica = true,
         .efecto = E::Reorganizacion},
        // projects of both pages: counted, deleted and refreshed together
        {.familia = "Opttecno",
         .datos = "dtaDirecto",
         .interruptores = {{"cmdDirecto", 2, "grdDirecto", "dtaDirecto"},
                           {"cmdIndirecto", 2, "grdIndirecto", "dtaIndirecto"}},
         .filas = {{"TMPFKZEGASINV"}},
         .pregunta = "Usted tiene registrado detalle de gastos de inversion. Si selecciona NO se "
                     "eliminarán los registros. ¿Desea continuar?",
         .efecto = E::Tecno},
    };
    return t;
}

// The name must match exactly, case included: "OptAutos" would not find "optAutos". A family
// without an entry gives null, which the callers below test. The pointer leads into the static
// table, so it can be kept without owning it.
const FrmKXI::MiembroSeccion* FrmKXI::BuscaSeccion(const QString& familia) {
    for (const MiembroSeccion& m : Secciones())
        if (familia == QLatin1String(m.familia)) return &m;
    return nullptr;
}

// Describes what "No" would delete without deleting anything: the question, the row filters, and
// the data control and grid pairs to refresh. An unknown family gives an empty description.
FrmKXI::SeccionBorrado FrmKXI::BorradoDeSeccion(const QString& familia) const {
    const MiembroSeccion* m = BuscaSeccion(familia);
    if (!m) return {};
    // The questions hold accented letters and are read as UTF-8; the control names are plain
    // ASCII, so Latin-1 is enough for them elsewhere.
    SeccionBorrado s{QString::fromUtf8(m->pregunta), m->filas};
    // The vehicle filters join the description here, but the deletes are split: Seccion_Click
    // removes TMPFKZEvehic and efectoSeccion removes these two. A filter added to FilasVehiculos
    // reaches both the description and the delete.
    if (m->efecto == EfectoSeccion::Autos)
        s.filas.insert(s.filas.end(), FilasVehiculos().begin(), FilasVehiculos().end());
    // Research gives two pairs, one per page. Donations and reorganisation have no switches and
    // leave the list empty.
    for (const InterruptorSeccion& i : m->interruptores) s.refresca.push_back({i.datos, i.grilla});
    return s;
}

void FrmKXI::conectaSecciones() {
    for (const MiembroSeccion& m : Secciones()) {
        controles::FamiliaOpciones* f = Opciones(QString::fromLatin1(m.familia));
        // A family the form does not have is passed over, and the rest are still connected.
        if (!f) continue;
        const QString familia = QString::fromLatin1(m.familia);
        // The name is captured by value because the loop's variable is gone by the time of a
        // click. With the form as context, the connection ends when the form is destroyed.
        connect(f, &controles::FamiliaOpciones::Click, this,
                [this, familia](int i) { reaccion([&] { Seccion_Click(familia, i); }); });
    }
}

// Changes only the enabled state, never rows or texts. An entry without switches passes through
// with no effect, so donations and reorganisation depend on efectoSeccion for their inputs.
void FrmKXI::enciendeSeccion(const MiembroSeccion& m, bool on) {
    for (const InterruptorSeccion& i : m.interruptores) {
        // The limit is inclusive: for 2 the loop visits elements 0, 1 and 2. A missing family or
        // element is skipped.
        if (controles::ArregloBotones* a = Botones(QString::fromLatin1(i.botones)))
            for (int e = 0; e <= i.hasta; ++e)
                if (controles::BotonComando* b = a->elemento(e)) b->setEnabled(on);
        if (i.cambiaGrilla)
            if (QWidget* g = Control(QString::fromLatin1(i.grilla))) g->setEnabled(on);
    }
}

// Handles what the switches cannot express: boxes, labels, the date and the list. Closing is more
// than appearance, since vehicles and reorganisation also delete rows here. That is why
// Seccion_Click calls it for "No" from inside the delete action and not after it.
void FrmKXI::efectoSeccion(const MiembroSeccion& m, bool on) {
    // Testing count first lets a number that Label1 does not hold pass, where at alone would
    // throw.
    auto etiqueta = [this](int n, bool v) {
        if (Label1.count(n)) Label1.at(n)->setEnabled(v);
    };
    switch (m.efecto) {
        // Research needs nothing here because Seccion_Click switches its strip itself.
        case EfectoSeccion::Ninguno:
        case EfectoSeccion::Tecno:
            break;
        case EfectoSeccion::Autos:
            if (on) {
                for (int n : {876, 877}) AbreCasilla(n, Fondo::Celeste);
                break;
            }
            for (int n : {876, 877}) {
                txtValor[n].setText(QString());
                txtValor[n].setEnabled(false);
                txtValor[n].setBackColor(texto::vbScrollBars);
            }
            // These four boxes are emptied but, unlike 876 and 877, not disabled here.
            for (int n : {701, 702, 703, 704}) txtValor[n].setText(QString());
            for (const FilasBorrado& f : FilasVehiculos()) BorraFilas(f);
            break;
        case EfectoSeccion::Donaciones:
            if (on) {
                AbreCasilla(227, Fondo::Celeste);
            } else {
                txtValor[227].setBackColor(texto::vbButtonFace);
                txtValor[227].setEnabled(false);
                txtValor[227].setText(QString());
            }
            etiqueta(37, on);
            break;
        case EfectoSeccion::Reorganizacion: {
            auto* fecha = Control<controles::FechaMascara>(QStringLiteral("mkeFechaReorganiza"));
            auto* tipo =
                Control<controles::ListaDesplegable>(QStringLiteral("cboTipoReorganizacion"));
            if (on) {
                AbreCasilla(278, Fondo::Celeste);
                AbreControl(QStringLiteral("mkeFechaReorganiza"));
                AbreControl(QStringLiteral("cboTipoReorganizacion"));
            } else {
                // Seccion_Click skips m.filas for this section, so the loop below is the one place
                // where its "No" deletes them. Removing it would leave the companies in the table
                // with box 278 closed.
                txtValor[278].setEnabled(false);
                txtValor[278].setText(QString());
                txtValor[278].setBackColor(texto::vbButtonFace);
                // the rows are deleted before the date and the list close
                for (const FilasBorrado& f : m.filas) BorraFilas(f);
                if (fecha) {
                    fecha->setEnabled(false);
                    fecha->setBackColor(texto::vbButtonFace);
                    fecha->setText(QString::fromLatin1(controles::FechaMascara::Vacia));
                }
                if (tipo) {
                    tipo->setEnabled(false);
                    tipo->setBackColor(texto::vbButtonFace);
                    // Index -1 leaves the list with no entry chosen.
                    tipo->setListIndex(-1);
                }
            }
            for (int n : {63, 64, 65}) etiqueta(n, on);
            break;
        }
    }
}

// Index 1 is "Si" and 0 is "No"; other values are ignored. "Si" opens the section at once, while
// "No" first saves the texts it would clear and then hands the deletes and the closing to
// RespuestaConBorrado, with a way back to "Si".
void FrmKXI::Seccion_Click(const QString& familia, int Index) {
    const MiembroSeccion* m = BuscaSeccion(familia);
    if (!m || (Index != 0 && Index != 1)) return;
    if (m->cede) Cede();
    // The strip follows the option before the loading test further down, so it agrees with the
    // answer even when "No" then returns early.
    if (m->efecto == EfectoSeccion::Tecno && sTabInvestigacion)
        sTabInvestigacion->setEnabled(Index == 1);
    if (Index == 1) {
        enciendeSeccion(*m, true);
        efectoSeccion(*m, true);
        if (m->modifica) MarcaModificado();
        return;
    }
    // An empty record source: the form is still loading, nothing changes.
    if (m->datos) {
        // Research tests dtaDirecto on behalf of both pages. Donations and reorganisation have no
        // data control, so this test does not hold them back.
        controles::ControlDatos* dc = Datos(QString::fromLatin1(m->datos));
        if (!dc || dc->RecordSource().isEmpty()) return;
    }
    const auto vuelveASi = [this, familia] {
        controles::FamiliaOpciones* f = Opciones(familia);
        if (!f) return;
        (*f)[0]->setValue(false);
        (*f)[1]->setValue(true);
    };
    // A failed delete keeps the rows: the boxes that go with them get their
    // texts back once "Si" has opened them again.
    std::vector<std::pair<int, QString>> textos;
    // Read before the delete action runs, because efectoSeccion blanks both. They are read for any
    // section but put back only for reorganisation.
    auto* fecha = Control<controles::FechaMascara>(QStringLiteral("mkeFechaReorganiza"));
    auto* tipo = Control<controles::ListaDesplegable>(QStringLiteral("cboTipoReorganizacion"));
    const QString fechaAntes = fecha ? fecha->Text() : QString();
    const int tipoAntes = tipo ? tipo->ListIndex() : -1;
    // Each case must list the boxes that its efectoSeccion branch empties, or a failed delete
    // would lose their texts. Vehicles therefore save six: 876 and 877, which are closed, and 701
    // to 704, which are only emptied.
    switch (m->efecto) {
        case EfectoSeccion::Autos:
            for (int n : {876, 877, 701, 702, 703, 704}) textos.push_back({n, txtValor[n].Text()});
            break;
        case EfectoSeccion::Donaciones:
            textos.push_back({227, txtValor[227].Text()});
            break;
        case EfectoSeccion::Reorganizacion:
            textos.push_back({278, txtValor[278].Text()});
            break;
        default:
            break;
    }
    // Only texts that differ are written back. If the delete on TMPFKZEvehic fails, no vehicle box
    // has been emptied yet; if one of the FilasVehiculos deletes fails, all six already have been.
    const auto falla = [&] {
        vuelveASi();
        for (const auto& [n, t] : textos)
            if (txtValor[n].Text() != t) txtValor[n].setText(t);
        if (m->efecto == EfectoSeccion::Reorganizacion) {
            if (fecha) fecha->setText(fechaAntes);
            if (tipo && tipo->ListIndex() != tipoAntes) tipo->setListIndex(tipoAntes);
        }
    };
    // The action and falla capture locals of this call by reference, so neither may be kept and
    // run after it returns. vuelveASi only puts the option back; falla also returns the texts, the
    // date and the list.
    RespuestaConBorrado(
        {BorradoDeSeccion(familia)},
        [&] {
            // the companies of box 278 go in the middle of closing its inputs
            if (m->efecto != EfectoSeccion::Reorganizacion)
                for (const FilasBorrado& f : m->filas) BorraFilas(f);
            // The rows must be gone before this, and the data control is refreshed before the grid
            // that shows it. Each pair tests its own record source, since the test above looked at
            // one data control only.
            for (const InterruptorSeccion& i : m->interruptores) {
                controles::ControlDatos* dc = Datos(QString::fromLatin1(i.datos));
                auto* g = Control<controles::GrillaDatos>(QString::fromLatin1(i.grilla));
                if (dc && g && !dc->RecordSource().isEmpty()) {
                    dc->Refresh();
                    g->Refresh();
                }
            }
            enciendeSeccion(*m, false);
            // For vehicles and reorganisation this step still deletes rows, so the declaration is
            // marked as modified only after it.
            efectoSeccion(*m, false);
            if (m->modifica) MarcaModificado();
        },
        vuelveASi, falla);
}

}  // namespace declaracion
