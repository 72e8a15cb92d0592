/*
 * Works out box 127, the balance in favour still unused, as box 202 less boxes 203 and 204. The
 * functions in saldofavor do the sum and read and write the rows; the dialog recomputes the total
 * on each change, refuses deductions larger than the balance and stores the three typed boxes on
 * accepting. Box 127 itself is returned as the result and not stored here. Both closing callbacks
 * set aviso_, which makes Form_Unload show a notice once the window is really closing.
 */
#include "formulario/detalles/asistentes/frmsaldofavorejercant.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/colores.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/detalles/adiciones/lineas.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::CajaTexto;
using controles::Etiqueta;

namespace saldofavor {

namespace {

const QString kCaption =
    QString::fromUtf8("Detalle Casilla 127 - Saldo a favor no  aplicado del ejercicio anterior");
// Accepting and leaving both format what they return with this mask, so the value has the same
// shape either way.
const QString kParentesis = QString::fromLatin1(texto::MascaraParentesis);

bool Vacia(const QString& t) { return texto::Trim(t).isEmpty(); }

}  // namespace

double Valor(const QString& t) { return adiciones::Entero(t).aDouble(); }

// Three blank boxes give a blank total, which keeps "nothing entered" apart from 0. Otherwise a
// negative difference is shown as 0: 1000 less 300 and 200 gives "500", while 100 less 300 gives
// "0".
QString Total(const QString& c202, const QString& c203, const QString& c204) {
    if (Vacia(c202) && Vacia(c203) && Vacia(c204)) return {};
    const double r = Valor(c202) - (Valor(c203) + Valor(c204));
    return r >= 0 ? texto::Format(r, "###,###,###,##0") : QStringLiteral("0");
}

// Builds the notice around the year of the declaration: for 2020 it names the return of 2019 and
// the months of January and February 2021.
QString Aviso(const QString& ejercicio) {
    const int y = int(texto::Val(ejercicio));
    return QString::fromUtf8(
               "Sr. Contribuyente, si usted ha utilizado el saldo a favor generado en la DJ "
               "anual ") +
           QString::number(y - 1) +
           QString::fromUtf8(" en los periodos tributarios enero y febrero del ") +
           QString::number(y + 1) +
           QString::fromUtf8(" deberá de consignar dichos montos en la casilla 204");
}

// Returns just the boxes that have a row, as whole numbers without thousands separators, since the
// typed boxes apply no mask of their own.
std::map<int, QString> Lee(datos::Base& base, const QString& ruc, const QString& correl) {
    const esquema::ClaveDeclaracion clave{texto::Trim(ruc), estado::Ejercicio, estado::Formulario,
                                          correl};
    // The key decides which table is read. The name is one of two fixed words; the values of the
    // key travel as parameters.
    const QString tabla = clave.enviada() ? QStringLiteral("HDET") : QStringLiteral("DET");
    std::map<int, QString> r;
    for (const auto& f :
         base.abre("SELECT casilla, i_valor FROM " + tabla + " WHERE " + clave.condicion() +
                       " AND val(casilla) BETWEEN 202 AND 204 ORDER BY casilla",
                   clave.parametros()))
        r[int(texto::Val(f.texto(0)))] = texto::Format(f.valor(1), "#########0");
    return r;
}

// Clears boxes 202 to 204 before writing, so a box that is missing from the map ends up without a
// row instead of keeping its earlier amount.
void Graba(datos::Base& base, const QString& ruc, const std::map<int, QString>& cajas) {
    const QString r = texto::Trim(ruc);
    declaracion::BorraCasillasDeRangos(base, r, estado::Ejercicio, estado::Formulario,
                                       {{202, 204}});
    declaracion::LoteCasillas lote(declaracion::DestinoCasilla::Declaracion);
    for (int c : {202, 203, 204}) {
        const auto it = cajas.find(c);
        if (it != cajas.end()) lote.pon(QString::number(c), it->second);
    }
    lote.graba(base, r, estado::Ejercicio, estado::Formulario);
}

}  // namespace saldofavor

frmSaldoFavorEjercAnt::frmSaldoFavorEjercAnt(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("frmSaldoFavorEjercAnt"));
    // The same title also heads the notice shown on closing.
    setWindowTitle(saldofavor::kCaption);
    construye();
}

void frmSaldoFavorEjercAnt::construye() {
    auto* raiz = new QVBoxLayout(this);
    lblCompras =
        new Etiqueta(QStringLiteral("Saldo a favor no aplicado del ejercicio anterior"), this);
    lblCompras->setObjectName(QStringLiteral("lblCompras"));
    QFont negrita = lblCompras->font();
    negrita.setBold(true);
    lblCompras->setFont(negrita);
    raiz->addWidget(lblCompras);

    auto* g = new QGridLayout;
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("000,000,000,000")) + 16;
    int fila = 0;
    // The position in this list becomes the row index, and Form_Load fills captions 0, 1 and 2 by
    // that index. Reordering the numbers here would put the captions beside the wrong boxes.
    for (int c : {202, 203, 204, 127}) {
        auto* rotulo = new Etiqueta(c == 127 ? QStringLiteral("Total :") : QString(), this);
        rotulo->setObjectName(controles::NombreElemento(QStringLiteral("lblTab3B"), fila));
        rotulo->setWordWrap(false);
        lblTab3B[fila] = rotulo;
        auto* numero = new Etiqueta(QString::number(c), this);
        numero->setObjectName(controles::NombreElemento(QStringLiteral("lblEti"), fila));
        g->addWidget(rotulo, fila, 0);
        g->addWidget(numero, fila, 1);
        // The total is kept out of txtValor, so cajas() does not return it and it is neither
        // stored nor locked along with the typed boxes.
        if (c == 127) {
            Total127 =
                new CajaTexto(this, controles::NombreElemento(QStringLiteral("txtValor"), c));
            Total127->setLocked(true);
            Total127->setBackColor(texto::vbButtonFace);
            Total127->setAlignment(Qt::AlignRight);
            Total127->setFixedWidth(ancho);
            Total127->setFocusPolicy(Qt::NoFocus);
            g->addWidget(Total127, fila, 2);
        } else {
            // Typed and loaded plain; no reformatting on the way in or out.
            auto* caja =
                new CajaMonto(this, controles::NombreElemento(QStringLiteral("txtValor"), c),
                              controles::PoliticaMonto{11, {}, 11, {}});
            caja->setAlignment(Qt::AlignRight);
            caja->setFixedWidth(ancho);
            txtValor[c] = caja;
            // recalcula reads all three boxes, so none may change before this loop has created the
            // last of them.
            connect(caja, &CajaMonto::Change, this, [this] { recalcula(); });
            g->addWidget(caja, fila, 2);
        }
        ++fila;
    }
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);

    Descripcion d;
    // True means refuse. The check compares the boxes themselves, because the total is cut off at
    // 0 and would hide the excess. With 203 = 300 and 204 = 200, a balance of 500 passes and 499
    // is refused.
    d.reglas = {
        {[this] {
             return saldofavor::Valor(txtValor[203]->Text()) +
                        saldofavor::Valor(txtValor[204]->Text()) >
                    saldofavor::Valor(txtValor[202]->Text());
         },
         QStringLiteral(" La casilla 202 no puede ser menor a la suma de la casilla 203 + 204.")}};
    d.graba = [this](datos::Base& b) {
        saldofavor::Graba(b, Contexto.RucDeclarante, cajas());
        return true;
    };
    d.resultado = [this] {
        // Asks Form_Unload for the notice; the message itself has to wait until the window closes.
        aviso_ = true;
        const QString t = Total127->Text();
        return QVariant(texto::Trim(t).isEmpty()
                            ? QString()
                            : texto::Format(QVariant(t), saldofavor::kParentesis));
    };
    // Salir and the close box: the incoming value, absolute, in parentheses.
    d.resultadoCancelar = [this] {
        aviso_ = true;
        const QString entrada = Contexto.Resultado.toString();
        // An empty incoming value stays empty instead of turning into a formatted zero.
        if (entrada.isEmpty()) return QVariant(QString());
        const double v = std::fabs(texto::Val(texto::Format(QVariant(entrada), "###########0")));
        return QVariant(texto::Format(v, saldofavor::kParentesis));
    };
    d.cabecera = true;
    d.estilo = mensajes::vbCritical;
    d.captionAceptar = QStringLiteral("Aceptar");
    d.captionCancelar = QStringLiteral("&Salir");
    d.nombreAceptar = controles::NombreElemento(QStringLiteral("cmdAccion"), 0);
    d.nombreCancelar = controles::NombreElemento(QStringLiteral("cmdAccion"), 1);
    d.ayuda = 1051;
    describe(d);

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);
    setTabOrder(txtValor[202], txtValor[203]);
    setTabOrder(txtValor[203], txtValor[204]);
    setTabOrder(txtValor[204], CmdGrabar);
    setTabOrder(CmdGrabar, CmdCancelar);
}

// Collects the three typed boxes under their box numbers, the form that Graba expects.
std::map<int, QString> frmSaldoFavorEjercAnt::cajas() const {
    std::map<int, QString> r;
    for (const auto& [c, caja] : txtValor) r[c] = caja->Text();
    return r;
}

void frmSaldoFavorEjercAnt::recalcula() {
    Total127->setText(
        saldofavor::Total(txtValor[202]->Text(), txtValor[203]->Text(), txtValor[204]->Text()));
}

bool frmSaldoFavorEjercAnt::Form_Load() {
    return Resguarda([this] {
        controles::PunteroOcupado reloj;
        const int y = int(texto::Val(estado::Ejercicio));
        // For a declaration of 2020 the captions name 2019 as the year of the balance, 2020 as the
        // first year of use and 2021 as the second. They depend on the current declaration, so
        // they are set on loading and not during construction.
        const QString antes = QString::number(y - 1);
        lblTab3B[0]->setCaption(QStringLiteral("Saldo a favor del ejercicio ") + antes);
        lblTab3B[1]->setCaption(QStringLiteral("( - ) Saldo a favor del ejercicio ") + antes +
                                QStringLiteral(" aplicado en el ejercicio ") + QString::number(y));
        lblTab3B[2]->setCaption(QStringLiteral("( - ) Saldo a favor del ejercicio ") + antes +
                                QStringLiteral(" aplicado en el ejercicio ") +
                                QString::number(y + 1));
        // The read-only state also decides what is loaded: Contexto.Correlativo goes into the key
        // just in that case, and Lee chooses its table from the key.
        const bool enviada = SoloLectura();
        for (const auto& [c, v] : saldofavor::Lee(Base(), Contexto.RucDeclarante,
                                                  enviada ? Contexto.Correlativo : QString()))
            if (txtValor.count(c)) txtValor[c]->setText(v);
        // Locking follows the loading, so the boxes already hold their amounts.
        if (enviada)
            for (auto& [c, caja] : txtValor) {
                caja->setLocked(true);
                caja->setBackColor(texto::vbButtonFace);
            }
        // Sets the total even when no row was found and no box has changed; it is then blank.
        recalcula();
    });
}

// The base class goes first because it may cancel the closing. In that case no notice appears and
// aviso_ keeps its value.
void frmSaldoFavorEjercAnt::Form_Unload(int& Cancel) {
    DialogoAsistente::Form_Unload(Cancel);
    if (Cancel || !aviso_) return;
    // Cleared before the message box opens, so a further unload does not show the notice again.
    aviso_ = false;
    mensajes::MsgBox(saldofavor::Aviso(estado::Ejercicio), mensajes::vbCritical, windowTitle());
}

}  // namespace detalles
