// The identification tab: the opening of a stored declaration (its answers
// brought back through the load's sequence, logica/transiciones.h), the
// taxpayer choice of a new one, the document-type lists, the zone button, the
// entry boxes' key rules and the accountant's lock.
#include <QStyle>
#include <algorithm>
#include <memory>

#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/ventanas.h"

namespace declaracion {

using controles::CajaTexto;
using controles::CasillaVerificacion;
using controles::ListaDesplegable;

namespace {

// The key rules of the entry boxes.
enum Regla { Nombre, Registro, Digitos, Utilidad, Correo };
// Ties a text box, by its control name, to the key rule it follows. conectaIdentificacion looks
// each name up when it connects, so a name with no control behind it is passed over and gets no
// filter.
struct ReglaCaja {
    const char* caja;
    Regla regla;
};
const ReglaCaja kReglasCajas[] = {
    {"TxtOfReg", Registro},     {"TxtFicha", Registro},         {"TxtFolio", Registro},
    {"TxtAsiento", Registro},   {"TxtActFijAmazonia", Digitos}, {"TxtNombreA", Nombre},
    {"TxtNombreN", Nombre},     {"txtApellidoRL", Nombre},      {"txtNombreRL", Nombre},
    {"txtcorreo(0)", Correo},   {"txtcorreo(1)", Correo},       {"txtTelCon(0)", Utilidad},
    {"txtTelCon(1)", Utilidad}, {"TxtNumOrdenE(0)", Utilidad},  {"TxtNumOrdenE(1)", Utilidad},
};

// The accountant's boxes, in their order; a number is a box of the model.
struct CajaContador {
    // Null for an entry that stands for a numbered box. The loops test casilla first and read the
    // name only when casilla is 0, so each entry fills one of the two fields.
    const char* nombre;
    int casilla;
};
// habilitacontador and deshabilitacontador both walk this table, so a box added here is opened,
// emptied, locked and coloured along with the others.
constexpr CajaContador kContador[] = {
    {"TxtNombreA", 0},   {"TxtNombreN", 0},   {nullptr, 207},
    {nullptr, 208},      {nullptr, 211},      {"txtcorreo(0)", 0},
    {"txtcorreo(1)", 0}, {"txtTelCon(0)", 0}, {"txtTelCon(1)", 0},
};

// Plain ASCII only: accented letters and Ñ fail here, which is why teclaIdentificacion admits 0xD1
// on its own for names.
bool EsLetraODigito(int k) {
    return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
}

// The maximum length a document-type item carries in characters 68-69.
int LargoDeItem(const QString& item) { return static_cast<int>(texto::Val(item.mid(67, 2))); }

}  // namespace

// A box with no stored value reads as empty text, the same as one holding only blanks. The lookup
// uses find, so asking for a box never adds an entry to the map.
QString FrmKXI::entrada(int casilla) const {
    auto it = ValoresIdentificacion.find(casilla);
    return it == ValoresIdentificacion.end() ? QString() : texto::Trim(it->second);
}

// Controls are found by name and a missing one is skipped. The lists' and the button's clicks run
// inside reaccion, while the text changes call their handlers directly. Call it once, after the
// controls exist: a second call would connect each handler again, and one click would then run it
// twice.
void FrmKXI::conectaIdentificacion() {
    auto lista = [this](const char* n) {
        return Control<ListaDesplegable>(QString::fromLatin1(n));
    };
    if (auto* l = lista("CmbRuc"))
        connect(l, &ListaDesplegable::Click, this,
                [this] { reaccion([this] { CmbRuc_Click(); }); });
    if (auto* l = lista("cboContador"))
        connect(l, &ListaDesplegable::Click, this,
                [this] { reaccion([this] { cboContador_Click(); }); });
    if (auto* l = lista("cboTipDocRepLegal"))
        connect(l, &ListaDesplegable::Click, this,
                [this] { reaccion([this] { cboTipDocRepLegal_Click(); }); });
    if (auto* b = Control<controles::BotonComando>(QStringLiteral("CmdZona1")))
        connect(b, &controles::BotonComando::Click, this,
                [this] { reaccion([this] { CmdZona1_Click(); }); });
    if (auto* t = Control<CajaTexto>(QStringLiteral("TxtRazon")))
        connect(t, &CajaTexto::Change, this, [this] { TxtRazon_Change(); });
    if (auto* t = Control<CajaTexto>(QStringLiteral("TxtUbigeo")))
        connect(t, &CajaTexto::Change, this, [this] { TxtUbigeo_Change(); });
    for (int i : {0, 1})
        if (auto* t = Control<CajaTexto>(controles::NombreElemento("TxtNumOrdenE", i)))
            connect(t, &CajaTexto::Change, this, [this, i] { TxtNumOrdenE_Change(i); });
    // The rule is copied into each handler, and the key travels by reference: teclaIdentificacion
    // changes KeyAscii in place, and 0 means the key is refused.
    for (const ReglaCaja& r : kReglasCajas)
        if (auto* t = Control<CajaTexto>(QString::fromLatin1(r.caja)))
            t->KeyPress = [this, t, regla = r.regla](int& KeyAscii) {
                teclaIdentificacion(regla, t, KeyAscii);
            };
}

// ------------------------------------------------------------ the restore

void FrmKXI::pCargaIdent(short& Modo) {
    auto* cmbRuc = Control<ListaDesplegable>(QStringLiteral("CmbRuc"));
    auto* numRuc = Control<CajaTexto>(QStringLiteral("txtNumRUC"));
    auto* razon = Control<CajaTexto>(QStringLiteral("TxtRazon"));
    auto* telefono = Control(QStringLiteral("txtTelefono"));
    auto selecciona = [this](const char* grupo, int elemento) {
        if (auto* f = Opciones(QString::fromLatin1(grupo)))
            if (auto* b = f->elemento(elemento)) b->setValue(true);
    };

    // Modo 1 opens a stored declaration, with the taxpayer fixed and shown in text boxes; Modo 0
    // starts a new one, with the taxpayer picked from the list. With another value nothing on the
    // form changes.
    if (Modo == 1) {
        ActualizaBarraEstado(RucDeclarante(), RazonSocial(), estado::Ejercicio, estado::Formulario);
        if (cmbRuc) {
            cmbRuc->setEnabled(false);
            cmbRuc->setVisible(false);
        }
        if (numRuc) numRuc->setEnabled(false);
        if (razon) razon->setEnabled(false);
        if (telefono) telefono->setEnabled(true);
        if (numRuc) numRuc->setText(RucDeclarante());
        // The change of name runs TxtRazon_Change, which loads the declaration's boxes. It has to
        // come before the document types below, because their codes are read from boxes 225 and
        // 687.
        if (razon) razon->setText(RazonSocial());
        // a failed box load fails the opening
        relanzaErrorCarga();

        if (auto* m = Marco(QStringLiteral("FraPlan"))) m->setEnabled(false);
        for (int i : {1, 2})
            if (auto* b = Control(controles::NombreElemento("OptPlan", i))) b->setEnabled(false);

        // the document types, by their two-character codes (no item is an
        // empty text: no code chooses none, and the list need not be read)
        auto eligeTipo = [](ListaDesplegable* l, const QString& codigo) {
            if (!l || codigo.isEmpty()) return;
            // The first item whose two leading characters match is chosen; if none matches, the
            // list keeps the selection it had.
            for (int i = 0; i < l->ListCount(); ++i)
                if (l->List(i).left(2) == codigo) {
                    l->setListIndex(i);
                    return;
                }
        };
        // Selecting an item runs the list's own click handler. With Cargando set, that handler
        // keeps the number in box 226, and the accountant's handler takes code 99 without asking
        // its question.
        eligeTipo(Control<ListaDesplegable>(QStringLiteral("cboTipDocRepLegal")),
                  texto::Trim(txtValor[225].Text()));
        eligeTipo(Control<ListaDesplegable>(QStringLiteral("cboContador")),
                  texto::Trim(txtValor[687].Text()));

        // the answers chosen through the model, whose widgets' clicks run
        // their reactions as the load's selections
        CargaRespuestas(respuestas, casillas, *efectos_,
                        [this](const Restauracion& fila, const QString& codigo, bool) {
                            // Two answers need more than their widgets: row 811 opens the zone
                            // button, and row 870 puts its code in estado::PlanContable, which the
                            // save later reads through PasosGrabacion.
                            if (fila.casilla == 811) {
                                if (auto* b = Control(QStringLiteral("CmdZona1")))
                                    b->setEnabled(true);
                            } else if (fila.casilla == 870) {
                                estado::PlanContable = codigo;
                            }
                        });
        // Checked a second time because restoring the answers runs reactions of its own, after the
        // first check has passed.
        relanzaErrorCarga();
    } else if (Modo == 0) {
        CargaComboRuc();
        if (cmbRuc) {
            llenado::AnchoListaCombo(this, *cmbRuc, 65);
            // Only the position is new: the current width and height are turned from pixels into
            // twips and handed back unchanged.
            controles::MueveTwips(cmbRuc, 840, 310, controles::PixelesATwips(cmbRuc->width()),
                                  controles::PixelesATwips(cmbRuc->height()));
        }
        ActualizaBarraEstado(QString(), QString(), estado::Ejercicio, estado::Formulario);
        if (numRuc) {
            numRuc->setEnabled(false);
            numRuc->setVisible(false);
        }
        if (cmbRuc) {
            cmbRuc->setEnabled(true);
            cmbRuc->setVisible(true);
        }
        if (razon) razon->setEnabled(false);
        if (telefono) telefono->setEnabled(true);
        // at() throws for a missing index, so each label is looked for first.
        for (int i : {15, 9})
            if (Label1.count(i)) Label1.at(i)->setEnabled(false);
        selecciona("OptLeyAmazonia", 0);
        selecciona("OptUbicAmazonia", 0);
        // Called directly so that the reactions to option 0 run even if setting the button raised
        // no click, for example because it was already chosen.
        OptLeyAmazonia_Click(0);
        OptUbicAmazonia_Click(0);
        relanzaErrorCarga();
    }
}

// Fills the list with items that CmbRuc_Click later cuts by position: the number first, up to 11
// characters, then seven spaces, then the name. With an 11-character number the spaces take
// positions 11 to 17 and the name starts at 18. Keep both methods in step if this layout changes.
// Items are added to whatever the list already holds.
void FrmKXI::CargaComboRuc() {
    auto* cmbRuc = Control<ListaDesplegable>(QStringLiteral("CmbRuc"));
    if (!cmbRuc) return;
    const sentencias::Consulta q = comunes::SqlContribuyentes(estado::Formulario);
    const datos::Recordset rs = estado::Base().abre(q.sql, q.parametros);
    for (const auto& fila : rs)
        cmbRuc->AddItem(texto::Trim(fila.texto(1).left(11)) + QString(7, u' ') + fila.texto(3));
}

// ------------------------------------------------------------ the lists

void FrmKXI::CmbRuc_Click() {
    // In a new declaration the choice is checked against the stored ones before anything is
    // loaded; in the other mode only the name and the list's width are refreshed. The item's text
    // is copied first, so the later steps all work on the same choice.
    auto* cmbRuc = Control<ListaDesplegable>(QStringLiteral("CmbRuc"));
    if (!cmbRuc) return;
    const QString item = cmbRuc->Text();
    bool rechazado = false;
    if (ModoApertura() == 0) {
        // the declarant is known before the name's change loads his boxes
        const QString ruc = texto::Trim(item.left(11));
        const datos::Recordset rs = estado::Base().abre(
            QStringLiteral("SELECT 1 FROM CAB WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 "
                           "AND PERIODO = ? AND FORMULARIO = ?"),
            {ruc, estado::Ejercicio, estado::Formulario});
        // One row is enough to reject the choice. The declarant is then left empty, and
        // NuevaDeclaracion becomes "N", which CmdGrabar_Click passes to its checks as an existing
        // declaration.
        rechazado = !rs.vacio();
        Contexto.RucDeclarante = rechazado ? QString() : ruc;
        NuevaDeclaracion = rechazado ? QStringLiteral("N") : QStringLiteral("S");
    }
    // Position 15 falls inside the gap of spaces: after an 11-character number the text begins
    // with three spaces and then the name, which is why the status bar below trims it. Setting the
    // text also triggers the load in TxtRazon_Change.
    if (auto* razon = Control<CajaTexto>(QStringLiteral("TxtRazon"))) razon->setText(item.mid(15));
    // The design's narrow list, wide enough to show the chosen RUC whole in
    // the font in use.
    cmbRuc->setFixedWidth(std::max(controles::TwipsAPixeles(1370),
                                   cmbRuc->fontMetrics().horizontalAdvance(QString(11, u'0')) +
                                       cmbRuc->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                       24));
    llenado::AnchoListaCombo(this, *cmbRuc, 65);
    if (ModoApertura() != 0) return;
    // The refusal is shown only after the name and the width are updated, and it returns before
    // the status bar and the modified mark, so a rejected choice does not count as an edit.
    if (rechazado) {
        SSTab1->setTab(0);
        controles::PunteroNormal();
        mensajes::MsgBox(QStringLiteral("La declaración que desea registrar ya existe, elija la "
                                        "opción modificar declaración o elija otro contribuyente."),
                         mensajes::vbCritical, windowTitle());
        cmbRuc->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto* razon = Control<CajaTexto>(QStringLiteral("TxtRazon"));
    ActualizaBarraEstado(RucDeclarante(), razon ? texto::Trim(razon->Text()) : QString(),
                         estado::Ejercicio, estado::Formulario);
    MarcaModificado();
}

// The code in the item's first two characters decides which number box is used: 06 takes box 208,
// 01 takes box 207, and each gets the maximum length carried by the item. Code 99 means no
// accountant and locks the whole group. Any other code, or no item, leaves the group open. Box 687
// ends up with the code.
void FrmKXI::cboContador_Click() {
    auto* l = Control<ListaDesplegable>(QStringLiteral("cboContador"));
    if (!l) return;
    // Opens the whole group first, undoing the lock an earlier 99 may have left; the branches
    // below then close what the new code does not use.
    habilitacontador();
    const QString item = l->Text();
    const QString codigo = item.left(2);
    if (codigo == QLatin1String("06")) {
        casillas.Descasilla(207);
        casillas.Habcasilla(208);
        txtValor[208].setMaxLength(LargoDeItem(item));
    } else if (codigo == QLatin1String("01")) {
        casillas.Descasilla(208);
        casillas.Habcasilla(207);
        txtValor[207].setMaxLength(LargoDeItem(item));
    } else if (codigo == QLatin1String("99")) {
        // A stored 99 was already chosen, so loading it asks nothing.
        if (!Cargando) {
            controles::PunteroNormal();
            const auto r = mensajes::MsgBox(
                QStringLiteral(
                    "Sr. Contribuyente NO ha registrado Datos del Contador. ¿Desea continuar? "),
                mensajes::vbYesNo + mensajes::vbInformation, windowTitle());
            if (r != mensajes::vbYes) {
                // no item: its own click leaves box 687 empty
                l->setListIndex(-1);
                // The nested click has already finished with an empty code. Without this return
                // the outer call would go on to lock the boxes and write 99 into box 687 again.
                return;
            }
        }
        deshabilitacontador();
        txtValor[207].setMaxLength(LargoDeItem(item));
    }
    txtValor[687].setText(codigo);
}

// The label lblocul remembers the last code, so the handler can tell a new type from the same one
// picked again. Going from 01 to 06 empties the number in box 226, while picking 06 once more
// keeps it.
void FrmKXI::cboTipDocRepLegal_Click() {
    auto* l = Control<ListaDesplegable>(QStringLiteral("cboTipDocRepLegal"));
    auto* oculta = Control<controles::Etiqueta>(QStringLiteral("lblocul"));
    if (!l || !oculta) return;
    const QString item = l->Text();
    const QString codigo = item.left(2);
    // Must run before the label takes the new code, or the two would always be equal and the old
    // type's number would remain. During a load the number is kept, since it comes from the stored
    // declaration.
    if (codigo != oculta->Caption() && !Cargando) txtValor[226].setText(QString());
    oculta->setCaption(codigo);
    txtValor[225].setText(codigo);
    txtValor[226].setMaxLength(LargoDeItem(item));
    MarcaModificado();
}

void FrmKXI::CmdZona1_Click() {
    estado::UbigeoDireccion = false;
    // Set before the window is created and loaded. With neither option chosen the zone is empty
    // text.
    estado::UbigeoZona = opcion("OptZona", 0)   ? QStringLiteral("1")
                         : opcion("OptZona", 1) ? QStringLiteral("2")
                                                : QString();
    // The pointer owns the window, so it is destroyed on every way out, including the return when
    // Carga fails.
    std::unique_ptr<controles::Ventana> picker(ventanas::Crea(QStringLiteral("frmUbigeo")));
    if (!picker) return;
    if (!picker->Carga()) return;
    picker->setWindowTitle(QStringLiteral("Ubigeo Zona ") + estado::UbigeoZona);
    controles::PunteroNormal();
    ventanas::MuestraModal(picker.get());
    // the activation that follows brings the chosen code into TxtUbigeo
}

// ------------------------------------------------------------ the accountant

void FrmKXI::habilitacontador() {
    // Two passes over the table: the first enables every box, the second paints them white. The
    // texts are not touched, so what deshabilitacontador emptied does not come back.
    for (int paso = 0; paso < 2; ++paso)
        for (const CajaContador& c : kContador) {
            if (c.casilla) {
                if (paso == 0)
                    txtValor[c.casilla].setEnabled(true);
                else
                    txtValor[c.casilla].setBackColor(texto::vbWhite);
            } else if (auto* t = Control<CajaTexto>(QString::fromLatin1(c.nombre))) {
                if (paso == 0)
                    t->setEnabled(true);
                else
                    t->setBackColor(texto::vbWhite);
            }
        }
}

// Three passes over the nine entries: all are emptied, then all disabled, then all painted in the
// button colour. The typed values are lost, so cboContador_Click asks for confirmation before
// calling this outside a load.
void FrmKXI::deshabilitacontador() {
    for (int paso = 0; paso < 3; ++paso)
        for (const CajaContador& c : kContador) {
            if (c.casilla) {
                if (paso == 0)
                    txtValor[c.casilla].setText(QString());
                else if (paso == 1)
                    txtValor[c.casilla].setEnabled(false);
                else
                    txtValor[c.casilla].setBackColor(texto::vbButtonFace);
            } else if (auto* t = Control<CajaTexto>(QString::fromLatin1(c.nombre))) {
                if (paso == 0)
                    t->setText(QString());
                else if (paso == 1)
                    t->setEnabled(false);
                else
                    t->setBackColor(texto::vbButtonFace);
            }
        }
}

// ------------------------------------------------------------ entry boxes

void FrmKXI::teclaIdentificacion(int regla, CajaTexto* caja, int& KeyAscii) {
    // May be null. The rules that need its filters then refuse the key by setting 0; only the
    // digits rule, and the underscore in a mail box, work without it.
    const utilitario::Utilitario* u = estado::objUtilitario;
    if (regla == Correo) {
        if (KeyAscii == ' ') {
            KeyAscii = 0;
            return;
        }
        // A mail box takes a single @: a second one is dropped wherever the cursor stands.
        if (KeyAscii == '@' && caja->Text().contains(u'@')) {
            KeyAscii = 0;
            return;
        }
        // Enter moves on as Tab does, but the key itself still goes through the filter below. The
        // same holds for the other rules.
        if (KeyAscii == controles::vbKeyReturn) comunes::EnviaTab(QStringLiteral("TAB"));
        if (KeyAscii == '_') return;
        KeyAscii = u ? u->FiltraTeclaCorreo(KeyAscii, false) : 0;
        return;
    }
    if (KeyAscii == controles::vbKeyReturn) comunes::EnviaTab(QStringLiteral("TAB"));
    switch (regla) {
        case Nombre:
        case Registro: {
            // The test is made on the filtered key, not on the typed one. 0xD1 is Ñ in Latin-1, so
            // ñ (0xF1) gets through only if the filter turns it into the capital. Names also take
            // spaces, and registry entries take the hyphen instead.
            const int k = u ? u->FiltraTeclaNumero(KeyAscii) : 0;
            const bool pasa = EsLetraODigito(k) || k == controles::vbKeyBack ||
                              (regla == Nombre ? (k == ' ' || k == 0xD1) : k == '-');
            KeyAscii = pasa ? k : 0;
            break;
        }
        case Digitos:
            if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == controles::vbKeyBack))
                KeyAscii = 0;
            break;
        case Utilidad:
            KeyAscii = u ? u->FiltraTecla(KeyAscii) : 0;
            break;
        default:
            break;
    }
}

// Loads the declarant's boxes whenever the name changes. If CargaDeclaracion reports nothing
// loaded, the listed boxes that exist are emptied, so no values of an earlier taxpayer stay in
// them; boxes 359 to 390, both included, are left alone.
void FrmKXI::TxtRazon_Change() {
    bool hay = false;
    try {
        hay = CargaDeclaracion();
    } catch (const datos::ErrorBase& e) {
        if (Cargando) {
            // Kept instead of thrown, because Qt does not support exceptions leaving a slot;
            // pCargaIdent raises it once the text is set. Only the first error is held, so a later
            // one does not hide the cause.
            if (!errorCarga_) errorCarga_.emplace(e);
        } else {
            // nothing is emptied over a load that failed
            controles::PunteroNormal();
            sentencias::MuestraErrorSQL(e);
        }
        return;
    }
    if (hay) return;
    // the list's contact numbers (250-263) have no box of their own
    for (int n : ListaCasillas)
        if ((n < 359 || n > 390) && txtValor[n].Existe()) txtValor[n].setText(QString());
}

// Keeps the shared zone code equal to the box, without outer blanks, whether the text was typed or
// set by code. The save's LimpiaAmazonia clears the same value.
void FrmKXI::TxtUbigeo_Change() {
    if (auto* t = Control<CajaTexto>(QStringLiteral("TxtUbigeo")))
        estado::UbigeoCodigoZona = texto::Trim(t->Text());
}

// Both order-number boxes share this handler, and either one marks the declaration as modified.
void FrmKXI::TxtNumOrdenE_Change(int Index) {
    (void)Index;
    MarcaModificado();
}

}  // namespace declaracion
