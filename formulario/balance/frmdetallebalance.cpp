/*
 * Runs the window where the amounts of one trial balance account are edited. CargaCuentas turns
 * each row of TMPFKZABALANCE into a list item carrying the code, description and amounts, and that
 * item is the working copy between table and boxes. Choosing an item loads it into editor_, which
 * fills the boxes through Muestra, while typing travels back through Change to editor_.pon.
 * CmdGrabar_Click checks the boxes, builds a new item from them, updates the table if an amount
 * differs and only then replaces the item in the list. The counter espejo_ separates text set by
 * the program from text typed by the user.
 */
#include "formulario/balance/frmdetallebalance.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/valores.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/rotulos.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace balance {

using controles::CajaTexto;
using controles::Etiqueta;

namespace {

// One heading with its two boxes. The right box is taken as primera + 1, so the two column
// positions of a pair must be consecutive.
struct Grupo {
    const char* titulo;
    int primera;  // column position of its left box
    const char* izquierda;
    const char* derecha;
};

// The four rows of two groups, in tab order.
const Grupo kGrupos[8] = {
    {"Saldos Iniciales", SaldoIniD, "Debe", "Haber"},
    {"Movimiento del Ejercicio", MovEjerD, "Debe", "Haber"},
    {"Sumas del Mayor", SumaMayorD, "Debe", "Haber"},
    {"Saldos al 31/12/", SaldoDeudor, "Deudor", "Acreedor"},
    {"Transferencias y Cancelaciones", TransferD, "Debe", "Haber"},
    {"Ajuste por adecuación o Implicancia NIIF", NiifD, "Debe", "Haber"},
    {"Cuentas de Balance / Orden", CuentaBalA, "Activo", "Pasivo"},
    {"Resultados por Naturaleza", ResultadoP, "Pérdidas", "Ganancias"},
};

// A box as the window labels it: its group's heading and its side
// ("Saldos Iniciales Debe").
QString NombreCaja(const QWidget& v, int pos) {
    // Labels are numbered in threes: heading g*3, left side g*3+1, right side g*3+2. For the right
    // box of the second group, g is 1 and lado is 1, so Label1(3) and Label1(5) are joined:
    // "Movimiento del Ejercicio" and "Haber".
    for (int g = 0; g < 8; ++g) {
        const int lado = pos - kGrupos[g].primera;
        if (lado != 0 && lado != 1) continue;
        QStringList partes;
        for (int n : {g * 3, g * 3 + 1 + lado})
            if (const auto* e = v.findChild<Etiqueta*>(QString("Label1(%1)").arg(n)))
                partes << controles::ComoNombreDeCampo(e->Caption());
        return partes.join(u' ');
    }
    // A position outside the groups is named by its table column.
    return QString::fromLatin1(Tabla()[pos].nombre);
}

// Why a box's text, which the program may have set (a stored row), cannot
// be written to its column: a NUL, no decimal number, too long; "" when it
// can. The text is written as it stands, never through a double.
QString NoCabe(const QString& t, int pos, const QString& campo) {
    static const esquema::Tabla& tabla = esquema::tabla(QStringLiteral("TMPFKZABALANCE"));
    // Empty texts and texts with a NUL skip the number test and are left to the column check
    // below.
    if (!t.isEmpty() && !t.contains(QChar(u'\0')) && !esquema::LeeImporte(t))
        return esquema::MensajeImporte(campo);
    // The column is dereferenced without a test, so every name in Tabla() must exist in the
    // TMPFKZABALANCE schema.
    return esquema::NoCabe(*tabla.columna(QString::fromLatin1(Tabla()[pos].nombre)), t, campo);
}

}  // namespace

frmDetalleBalance::frmDetalleBalance(QWidget* padre) : controles::Ventana(padre) {
    setObjectName(QStringLiteral("frmDetalleBalance"));
    setWindowTitle(QString::fromUtf8("Registro Datos Balance de Comprobación"));
    HelpContextID = 1055;
    construye();
    editor_.Muestra = [this](int pos, const QString& t) {
        // Setting an equal text again would disturb the box for nothing.
        if (cajas[pos]->Text() == t) return;
        // While the counter is above zero the Change handler does not pass the text on, so what
        // the editor shows does not return to it as typing. A counter, unlike a flag, also
        // survives nested calls.
        ++espejo_;
        cajas[pos]->setText(t);
        --espejo_;
    };
}

void frmDetalleBalance::construye() {
    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(QStringLiteral("Cuenta"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* l1 = new QHBoxLayout(Frame1);
    cboCuentas = new controles::ListaDesplegable(Frame1, QStringLiteral("cboCuentas"));
    // The list orders its own items, so code here finds an account by searching and not by the
    // order of the query.
    cboCuentas->setSorted(true);
    // A fixed-width font keeps the parts of the items lined up in columns.
    cboCuentas->setFont(QFont(QStringLiteral("Courier New"), 9));
    l1->addWidget(cboCuentas);
    raiz->addWidget(Frame1);
    connect(cboCuentas, &controles::ListaDesplegable::Click, this, [this] { cboCuentas_Click(); });

    Frame2 = new controles::Marco(QString::fromUtf8("Balance de Comprobación"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* rejilla = new QGridLayout(Frame2);
    // Last control placed in the tab order; each new box is chained after it, from the account
    // list through the boxes to the buttons.
    QWidget* anterior = cboCuentas;
    for (int g = 0; g < 8; ++g) {
        const Grupo& gr = kGrupos[g];
        // Each group takes three grid rows (heading, sides, boxes) and two columns, two groups
        // side by side. Group 5 starts at row 6, column 2.
        const int fila = (g / 2) * 3, col = (g % 2) * 2;
        auto* titulo = new Etiqueta(QString::fromUtf8(gr.titulo), Frame2);
        // NombreCaja finds the labels by these object names, so the numbering must stay the same
        // in both places.
        titulo->setObjectName(QString("Label1(%1)").arg(g * 3));
        titulo->setAlignment(Qt::AlignCenter);
        // one line: the grid's row keeps a line's height, and a wrapped
        // caption lost its top and bottom
        titulo->setWordWrap(false);
        // Kept because Form_Load completes this heading with the year.
        if (gr.primera == SaldoDeudor) lblSaldo = titulo;
        rejilla->addWidget(titulo, fila, col, 1, 2);
        for (int i = 0; i < 2; ++i) {
            const int pos = gr.primera + i;
            const Columna& c = Tabla()[pos];
            auto* sub = new Etiqueta(QString::fromUtf8(i == 0 ? gr.izquierda : gr.derecha), Frame2);
            sub->setObjectName(QString("Label1(%1)").arg(g * 3 + 1 + i));
            sub->setAlignment(Qt::AlignCenter);
            rejilla->addWidget(sub, fila + 1, col + i);
            auto* caja = new CajaTexto(
                Frame2, QString("%1(%2)").arg(QLatin1String(c.caja)).arg(c.indiceCaja));
            caja->setMaxLength(c.largo);
            caja->setAlignment(Qt::AlignRight);
            caja->setBackColor(controles::vbWhite);
            rejilla->addWidget(caja, fila + 2, col + i);
            cajas[pos] = caja;
            setTabOrder(anterior, caja);
            anterior = caja;
            // The position is captured by value, since the loop variable is gone when the signal
            // arrives.
            connect(caja, &CajaTexto::Change, this, [this, pos] {
                if (espejo_ == 0) editor_.pon(pos, cajas[pos]->Text());
            });
            connect(caja, &CajaTexto::LostFocus, this, [this, pos] { editor_.pierdeFoco(pos); });
            caja->KeyPress = [caja](int& KeyAscii) {
                // Enter must be handled before the filter, which turns it into 0.
                if (KeyAscii == 13) comunes::EnviaTab(QStringLiteral("TAB"));
                // The filter overwrites KeyAscii, so the typed key is saved for AvisaSinCentimos,
                // which receives both. FiltraTecla is called without its decimal option, so "." is
                // refused.
                const int tecla = KeyAscii;
                if (estado::objUtilitario) KeyAscii = estado::objUtilitario->FiltraTecla(KeyAscii);
                controles::AvisaSinCentimos(caja, tecla, KeyAscii);
            };
        }
    }
    raiz->addWidget(Frame2);

    auto* botones = new QHBoxLayout;
    CmdGrabar = new controles::BotonComando(QStringLiteral("&Aceptar"), this);
    CmdGrabar->setObjectName(QStringLiteral("CmdGrabar"));
    cmdCerrar = new controles::BotonComando(QStringLiteral("&Salir"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setCancel(true);  // Escape leaves as Salir does
    botones->addStretch();
    botones->addWidget(CmdGrabar);
    botones->addWidget(cmdCerrar);
    raiz->addLayout(botones);
    setTabOrder(anterior, CmdGrabar);
    setTabOrder(CmdGrabar, cmdCerrar);
    connect(CmdGrabar, &controles::BotonComando::clicked, this, [this] { CmdGrabar_Click(); });
    connect(cmdCerrar, &controles::BotonComando::clicked, this, [this] { cmdCerrar_Click(); });
    // A sent declaration: the account list and leaving stay usable.
    PermiteEnSoloLectura(cboCuentas);
    PermiteEnSoloLectura(cmdCerrar);
}

void frmDetalleBalance::RecibeEntradas(const despachador::Valores& valores) {
    // Only stored here; Form_Load looks the account up in the list, so the inputs must arrive
    // before it runs.
    CuentaBalanceActual = valores.texto(QStringLiteral("CuentaBalanceActual"));
}

bool frmDetalleBalance::Form_Load() {
    controles::PunteroNormal();
    // CargaCuentas only adds to the count, so it has to start from zero.
    NumCuentas = 0;
    CargaCuentas();
    lblSaldo->setCaption("Saldos al 31/12/" + estado::Ejercicio);
    if (!CuentaBalanceActual.isEmpty()) {
        for (int i = 0; i < cboCuentas->ListCount(); ++i) {
            // The first six characters of an item hold the account code, padded when shorter;
            // trimming makes it comparable. If no item matches, no selection is made here.
            if (texto::Trim(texto::Left(cboCuentas->List(i), 6)) == CuentaBalanceActual) {
                cboCuentas->setListIndex(i);
                break;
            }
        }
    }
    return true;
}

void frmDetalleBalance::CargaCuentas() {
    cboCuentas->Clear();
    // Code and description are columns 0 and 1, and the amounts follow from 2 in the order of
    // Nombres(), which the loop below relies on.
    const datos::Recordset rs = estado::Base().abre("SELECT codigo, descrip, " +
                                                    Nombres().join(", ") + " FROM TMPFKZABALANCE");
    // The chart's types, read once for the whole list.
    std::map<QString, QString> tipos;
    // Codes are put in upper case here and in the lookup below, so differences in case do not lose
    // the type. If a code is repeated, emplace keeps the first one read.
    for (const auto& r : estado::Base().abre(
             "SELECT codigo, indica FROM FKYABALCUEN WHERE formulario = ? AND plan = ?",
             {estado::Formulario, estado::PlanContable}))
        tipos.emplace(texto::UCase(r.texto(0)), r.texto(1));
    for (const auto& r : rs) {
        std::array<QString, kColumnas> montos;
        for (int k = 0; k < kColumnas; ++k) montos[k] = r.texto(2 + k);
        auto it = tipos.find(texto::UCase(r.texto(0)));
        // An account that the chart does not have is still listed, with an empty type.
        cboCuentas->AddItem(
            ItemCuenta(r.texto(0), r.texto(1), montos, it == tipos.end() ? QString() : it->second));
        // CmdGrabar_Click uses this count to know whether another account follows.
        ++NumCuentas;
    }
    cboCuentas->AnchoListaCaracteres(90);
}

QString frmDetalleBalance::IndicaCuenta(const QString& codigo) {
    // Looks up one account with the code passed as it stands, whereas CargaCuentas reads the whole
    // chart at once and compares in upper case.
    return estado::Base()
        .escalar("SELECT indica FROM FKYABALCUEN WHERE codigo = ? AND formulario = ? AND plan = ?",
                 {codigo, estado::Formulario, estado::PlanContable})
        .toString();
}

void frmDetalleBalance::abre(int pos, bool abierta) {
    // In read-only mode the box stays disabled even if the account opens it; its colour follows
    // only `abierta`, so it remains white.
    cajas[pos]->setEnabled(abierta && !SoloLectura());
    cajas[pos]->setBackColor(abierta ? controles::vbWhite : controles::vbButtonFace);
}

void frmDetalleBalance::cboCuentas_Click() {
    const int i = cboCuentas->ListIndex();
    if (i < 0) return;
    // Must come before the loop, which opens or closes boxes by editor_.tipo.
    editor_.cargaItem(cboCuentas->List(i));
    // The NIIF pair is left out, so its boxes keep their state whatever the type of account.
    for (int pos = 0; pos < kColumnas; ++pos)
        if (pos != NiifD && pos != NiifH) abre(pos, AbiertaPara(pos, editor_.tipo));
}

void frmDetalleBalance::CmdGrabar_Click() {
    const int posicion = cboCuentas->ListIndex();
    if (posicion < 0) {
        const QString texto = QStringLiteral("Tiene que seleccionar el registro a modificar.");
        if (estado::objUtilitario)
            estado::objUtilitario->Mensaje(texto, QStringLiteral("Error"));
        else
            mensajes::MsgBox(texto, mensajes::vbOKOnly, QStringLiteral("Error"));
        return;
    }
    std::array<QString, kColumnas> valores;
    for (int k = 0; k < kColumnas; ++k) valores[k] = texto::Trim(cajas[k]->Text());
    // Every box is checked before anything is written, closed ones included, because the update
    // stores all the columns. The first failure stops the save.
    for (int k = 0; k < kColumnas; ++k) {
        // A first pass without a field name only asks whether the text fits; the label search in
        // NombreCaja is done just for the box that fails.
        if (NoCabe(valores[k], k, QString()).isEmpty()) continue;
        const QString m = NoCabe(valores[k], k, NombreCaja(*this, k));
        if (estado::objUtilitario)
            estado::objUtilitario->Mensaje(m, QStringLiteral("Error"));
        else
            mensajes::MsgBox(m, mensajes::vbOKOnly, QStringLiteral("Error"));
        // A disabled box cannot take the focus.
        if (cajas[k]->Enabled()) cajas[k]->setFocus();
        return;
    }
    // The comparison and the update read the amounts back from this item, so the table and the
    // list receive the same texts.
    const QString nuevo = ItemGuardado(cboCuentas->List(posicion), valores);
    {
        controles::PunteroOcupado ocupado;
        try {
            // The first row of the code: the table has no key, so a row
            // written again as it was would count as changed; it is written
            // only when an amount differs (an empty box is an empty cell).
            datos::Base& base = estado::Base();
            // rowid is column 0 and the amounts start at 1. It also identifies the row for the
            // update, so if a code is repeated only the row read here changes.
            const datos::Recordset fila =
                base.abre("SELECT rowid, " + Nombres().join(", ") +
                              " FROM TMPFKZABALANCE WHERE codigo = ? LIMIT 1",
                          {CodigoDeItem(nuevo)});
            bool distinta = false;
            // Without a row the loop does not run, distinta stays false and nothing is written.
            for (int k = 0; !fila.vacio() && k < kColumnas; ++k)
                distinta = distinta || fila.texto(1 + k) != MontoDeItem(nuevo, k);
            if (distinta) {
                QStringList asignaciones;
                datos::Parametros p;
                // All the amounts are assigned, not only the changed ones. Names and parameters
                // are added in the same pass to keep their order equal.
                for (int k = 0; k < kColumnas; ++k) {
                    asignaciones << QString::fromLatin1(Tabla()[k].nombre) + " = ?";
                    p << MontoDeItem(nuevo, k);
                }
                // The rowid goes last, matching the final placeholder in the WHERE.
                p << fila.valor(0);
                datos::EjecutaEscritura(
                    base,
                    "UPDATE TMPFKZABALANCE SET " + asignaciones.join(", ") + " WHERE rowid = ?", p);
            }
        } catch (const datos::ErrorBase& e) {
            // The pointer is restored before the message because `ocupado` is still alive here.
            // Returning now leaves the list item and the typed amounts as they were.
            controles::PunteroNormal();
            comunes::MuestraErrorSQL(e);
            return;
        }
        // Done only after the write has succeeded. The item is removed and added again because its
        // text carries the amounts.
        cboCuentas->RemoveItem(posicion);
        cboCuentas->AddItem(nuevo);
        // Moves on to the next account, or stays on the last one: with 5 accounts, position 2 goes
        // to 3 and position 4 stays at 4.
        cboCuentas->setListIndex(posicion + 1 < NumCuentas ? posicion + 1 : posicion);
    }
    const QString tipo = TipoDeItem(nuevo);
    // The type comes from the saved item, while the enabled test sees the box as it is now, after
    // the selection has moved. Types other than 1 and 2 leave the focus where it is.
    if (tipo == QLatin1String("1") && cajas[SaldoIniD]->Enabled())
        cajas[SaldoIniD]->setFocus();
    else if (tipo == QLatin1String("2") && cajas[MovEjerD]->Enabled())
        cajas[MovEjerD]->setFocus();
}

void frmDetalleBalance::cmdCerrar_Click() {
    controles::PunteroOcupado ocupado;
    // Nothing is written here; amounts reach the table through CmdGrabar_Click.
    Descarga();
}

}  // namespace balance
