// The keys of the boxes: Enter moves on, Enter, a double click or (on most)
// a digit opens the detail dialog behind one of the 43 detail boxes and
// writes its total back, each box keeps only its own characters; and the
// help line that shows the formula of the box under the mouse.
#include <QApplication>
#include <QVariantList>
#include <cmath>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/motor.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using namespace motor;

namespace {

constexpr int kEnter = 13;
constexpr int kRetroceso = 8;

bool EsDigito(int k) { return (k >= '0' && k <= '9') || k == kRetroceso; }

// What opens a row's dialog.
enum class Abre {
    EnterODigito,
    SoloEnter,        // 464
    DigitoOEnterVivo  // 227: Enter only while the declaration is not a sent one
};

// The text and box arguments of a row.
enum class Argumento {
    Vacio,
    TextoCaja,   // the box's own text
    NumeroCaja,  // the box number as text
    TextoDe106,  // the text of box 106
    TextoDe108,  // the text of box 108
};

using Entradas = QVariantList (*)(const FrmKXI&, int caja);

struct Lanzamiento {
    std::vector<int> cajas;
    Abre abre;
    const char* clave;  // "%1" stands for the box number
    Argumento texto;
    Argumento casilla;
    Entradas entradas;
};

double Entero(const FrmKXI& f, int n) { return f.casillas.FormateaCasillaEntero(n); }
QString SiRentasInternacionales(const FrmKXI& f) {
    auto* o = f.Opciones(QStringLiteral("optRentasInternacionales"));
    return o && o->Seleccionado() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}
QVariantList Ninguna(const FrmKXI&, int) { return {}; }
QVariantList DosVacias(const FrmKXI&, int) { return {QString(), QString()}; }
QVariantList TituloEF(const FrmKXI&, int caja);
QVariantList Adiciones(const FrmKXI& f, int) {
    return {Entero(f, 100),
            texto::NumeroATexto(Entero(f, 473) + Entero(f, 463) + Entero(f, 475) + Entero(f, 476)),
            texto::NumeroATexto(Entero(f, 473) + Entero(f, 461) + Entero(f, 475) + Entero(f, 476)),
            texto::NumeroATexto(Entero(f, 101)), SiRentasInternacionales(f)};
}
QVariantList Deducciones(const FrmKXI& f, int) { return {SiRentasInternacionales(f)}; }
QVariantList Perdidas(const FrmKXI& f, int) {
    QVariantList r;
    for (int n : {106, 107, 108})
        r << texto::NumeroATexto(std::fabs(
            texto::Monto(f.txtValor[n].Text(), QString::fromLatin1(texto::MascaraDigitos12))));
    return r;
}
QVariantList Ganancias(const FrmKXI& f, int caja) {
    return {f.txtValor[caja].Text(), QString(), QString(), QString()};
}
QVariantList Costos(const FrmKXI& f, int) {
    return {std::fabs(Entero(f, 464)), QString(), texto::Trim(f.txtValor[464].Text())};
}

const std::vector<Lanzamiento>& Lanzamientos() {
    using A = Argumento;
    static const std::vector<Lanzamiento> t{
        {{876}, Abre::EnterODigito, "frmVehIngresosNetos", A::Vacio, A::Vacio, Ninguna},
        {{877}, Abre::EnterODigito, "frmVehiculos", A::Vacio, A::Vacio, DosVacias},
        {{128}, Abre::EnterODigito, "frmanexo128", A::Vacio, A::Vacio, Ninguna},
        {{227}, Abre::DigitoOEnterVivo, "frmAnexo227", A::TextoCaja, A::Vacio, Ninguna},
        {{278}, Abre::EnterODigito, "frmAnexo278", A::TextoCaja, A::Vacio, Ninguna},
        {{123}, Abre::EnterODigito, "frmAnexo123", A::TextoCaja, A::Vacio, Ninguna},
        {{127}, Abre::EnterODigito, "frmAnexo127", A::TextoCaja, A::Vacio, Ninguna},
        {{126, 130, 131}, Abre::EnterODigito, "frmAnexo%1", A::TextoCaja, A::NumeroCaja, Ninguna},
        {{125, 129, 136}, Abre::EnterODigito, "frmAnexo136", A::TextoCaja, A::NumeroCaja, Ninguna},
        {{301, 303, 304, 335, 337, 361, 362, 364, 365, 367, 404, 405, 407, 408},
         Abre::EnterODigito,
         "frasiscasillasef",
         A::Vacio,
         A::Vacio,
         TituloEF},
        {{103}, Abre::EnterODigito, "frmAnexo103", A::TextoDe106, A::TextoDe108, Adiciones},
        {{105}, Abre::EnterODigito, "frmAnexo105", A::TextoDe106, A::TextoDe108, Deducciones},
        {{108}, Abre::EnterODigito, "frmAnexo108", A::Vacio, A::Vacio, Perdidas},
        {{317, 380, 381, 382},
         Abre::EnterODigito,
         "frmanexo317A",
         A::NumeroCaja,
         A::NumeroCaja,
         Ninguna},
        {{328, 383}, Abre::EnterODigito, "frmanexo328B", A::NumeroCaja, A::NumeroCaja, Ninguna},
        {{477, 486}, Abre::EnterODigito, "frmpergan", A::NumeroCaja, A::NumeroCaja, Ganancias},
        {{461, 473, 475, 476},
         Abre::EnterODigito,
         "frmpergan2015",
         A::NumeroCaja,
         A::NumeroCaja,
         Ganancias},
        {{464}, Abre::SoloEnter, "frmcostos", A::Vacio, A::Vacio, Costos},
    };
    return t;
}

const Lanzamiento* LanzamientoDe(int caja) {
    for (const Lanzamiento& l : Lanzamientos())
        for (int n : l.cajas)
            if (n == caja) return &l;
    return nullptr;
}

struct TituloCaja {
    int caja;
    const char* titulo;
};
constexpr TituloCaja kTitulosEF[] = {
    {301, "Ingrese el Detalle de Clientes : "},
    {303, "Ingrese el Detalle de Provisión por Cuentas de Cobranza Dudosa : "},
    {304, "Ingrese el Detalle de Cuentas por Cobrar Diversas : "},
    {335, "Ingrese el Detalle de Proveedores : "},
    {337, "Ingrese el Detalle de Cuentas por Pagar Diversas : "},
    {361, "Ingrese el Detalle de Cuentas por cobrar comerciales - terceros : "},
    {362, "Ingrese el Detalle de Cuentas por cobrar comerciales - relacionadas : "},
    {364, "Ingrese el Detalle de Cuentas por Cobrar Diversas - terceros : "},
    {365, "Ingrese el Detalle de Cuentas por Cobrar Diversas - relacionadas : "},
    {367, "Ingrese el Detalle de Estimación de Cuentas de Cobranza Dudosa : "},
    {404, "Ingrese el Detalle de Ctas por pagar comerciales - terceros : "},
    {405, "Ingrese el Detalle de Ctas por pagar comerciales - relacionadas : "},
    {407, "Ingrese el Detalle de Ctas por Pagar Diversas - terceros : "},
    {408, "Ingrese el Detalle de Ctas por Pagar Diversas - relacionadas : "},
};

QVariantList TituloEF(const FrmKXI&, int caja) {
    for (const TituloCaja& t : kTitulosEF)
        if (t.caja == caja) return {QString::number(caja), QString::fromUtf8(t.titulo)};
    return {QString::number(caja), QString()};
}

bool EnRango(int k, char desde, char hasta) { return k >= desde && k <= hasta; }

// A window's total against the box's text: an empty box holds what a total
// of 0 or nothing gives, and a box that shows its amount in parentheses (a
// deduction, a loss) holds the total without its sign.
bool MismoMonto(const QString& caja, const QString& total) {
    const double t = texto::ValorVacio(total) ? 0 : texto::Monto(total);
    if (texto::ValorVacio(caja)) return t == 0;
    if (texto::ValorVacio(total)) return false;
    const double c = texto::Monto(caja);
    return c == t || (c < 0 && texto::Trim(caja).startsWith(u'(') && -c == std::fabs(t));
}

}  // namespace

// ------------------------------------------------------------ key press

void FrmKXI::reaccionUsuario(const std::function<void()>& reaccion) {
    // The one place that reports what a user's action made fail; the form
    // stays open.
    try {
        reaccion();
    } catch (const datos::ErrorBase& e) {
        sentencias::MuestraErrorSQL(e);
    }
}

bool FrmKXI::EsCasillaDetalle(int caja) { return LanzamientoDe(caja) != nullptr; }

void FrmKXI::txtValor_KeyPress(int Index, int& KeyAscii) {
    reaccionUsuario([&] { teclaCasilla(Index, KeyAscii); });
}

void FrmKXI::txtValor_DblClick(int Index) {
    if (!EsCasillaDetalle(Index)) return;
    int k = kEnter;
    txtValor_KeyPress(Index, k);
}

void FrmKXI::teclaCasilla(int n, int& k) {
    const Lanzamiento* l = LanzamientoDe(n);
    if (k == kEnter && !l && n != 113) {
        comunes::EnviaTab(QStringLiteral("TAB"));
    } else if (l) {
        bool abre = false;
        switch (l->abre) {
            case Abre::EnterODigito:
                abre = k == kEnter || EsDigito(k);
                break;
            case Abre::SoloEnter:
                abre = k == kEnter;
                break;
            case Abre::DigitoOEnterVivo:
                abre = EsDigito(k) || (k == kEnter && !DesdeHistorico());
                break;
        }
        if (abre) lanzaDetalle(n, k);
    }
    filtraTecla(n, k);
    const QString t = txtValor[n].Text();
    if (t.startsWith(u' ')) txtValor[n].setText(texto::LTrim(t));
}

void FrmKXI::lanzaDetalle(int n, int& k) {
    const Lanzamiento& l = *LanzamientoDe(n);
    // The vehicle boxes ask for their answers first.
    if (n == 876) {
        auto* autos = Opciones(QStringLiteral("optAutos"));
        if (!autos || autos->Seleccionado() != 1) {
            mensajes::MsgBox(
                QStringLiteral("Indique si está deduciendo gastos de vehículos a que se "
                               "refiere el inciso w) del Art. 37° de la Ley."),
                mensajes::vbInformation + mensajes::vbOKOnly);
            return;
        }
    } else if (n == 877 && txtValor[876].Text().isEmpty()) {
        mensajes::MsgBox(QStringLiteral("Primero debe determinar sus ingresos netos anuales"),
                         mensajes::vbInformation + mensajes::vbOKOnly);
        return;
    }

    auto argumento = [&](Argumento a) {
        switch (a) {
            case Argumento::Vacio:
                return QString();
            case Argumento::TextoCaja:
                return txtValor[n].Text();
            case Argumento::NumeroCaja:
                return QString::number(n);
            case Argumento::TextoDe106:
                return txtValor[106].Text();
            case Argumento::TextoDe108:
                return txtValor[108].Text();
        }
        return QString();
    };
    despachador::Argumentos a;
    a.Ruc = RucDeclarante();
    a.Modo = n == 877 ? 1 : ModoApertura();
    a.Clave = QString::fromLatin1(l.clave);
    if (a.Clave.contains(QLatin1String("%1"))) a.Clave = a.Clave.arg(n);
    a.Texto = argumento(l.texto);
    a.Casilla = argumento(l.casilla);
    a.DesdeHistorico = DesdeHistorico();
    a.Correlativo = n == 876 ? QString() : Correlativo();
    a.Parametros = l.entradas(*this, n);
    k = 0;
    // A dialog that is not part of the program yet tells so; the box keeps
    // its text.
    if (!despachador::DialogoConstruido(a.Clave)) {
        despachador::AbreFormulario(a);
        return;
    }

    if (n == 317 || n == 328 || (n >= 380 && n <= 383)) estado::CasillaActual = QString::number(n);
    const qint64 escritas = estado::Base().cambios();
    const QVariant total = despachador::AbreFormulario(a);
    // A dialog whose load failed gives nothing: box, format and focus stay.
    if (!total.isValid()) return;
    // The closed dialog hands the form back its activation at once (a window
    // manager does it a moment later): the focus moves below are the user's,
    // and the box's leaving shows its total as the box shows amounts.
    if (isVisible() && !isActiveWindow()) {
        activateWindow();
        QApplication::setActiveWindow(this);
    }
    // A window that wrote no row and returns what the box holds leaves the
    // box as it is: no "0" in an empty box, no recalculation.
    if (estado::Base().cambios() != escritas || !MismoMonto(txtValor[n].Text(), total.toString())) {
        txtValor[n].setText(total.toString());
        Cede();
        if (n == 464 || n == 486)
            txtValor[n].setText(
                texto::Format(txtValor[n].Text(), QString::fromLatin1(texto::MascaraParentesis)));
        // the net income shows as the opening shows it: the box is locked, so
        // its leaving formats nothing
        else if (n == 876 && !txtValor[n].Text().isEmpty())
            txtValor[n].setText(texto::Format(QVariant(txtValor[n].Text()), texto::MascaraDisplay));
    }
    enfocaAlSalir(n);
    Cede();
    comunes::EnviaTab(QStringLiteral("TAB"));
    if ((n == 876 && !txtValor[876].Text().isEmpty()) || n == 877) CalculaCasVeh();
}

void FrmKXI::filtraTecla(int n, int& k) {
    // the boxes of the letters A to Z take any other letter, and Ñ, as its
    // plain letters (ß as SS: folded before the capital)
    auto mayuscula = [&] { k = QChar(texto::LetraLlana(k, false)).toUpper().unicode(); };
    bool guarda = false;
    if (n == 137) {
        guarda = k == '1' || k == '2' || k == kRetroceso;
    } else if (n == 201 || n == 211 || n == 216 || n == 222 || n == 225 || n == 227 || n == 687) {
        mayuscula();
        guarda =
            EnRango(k, 'A', 'Z') || EsDigito(k) || k == '-' || k == '.' || k == '/' || k == ' ';
    } else if (n == 226) {
        mayuscula();
        auto* l = Control<controles::ListaDesplegable>(QStringLiteral("cboTipDocRepLegal"));
        const bool letras = !l || texto::Val(texto::Mid(l->Text(), 71, 1)) == 0;
        guarda = EsDigito(k) || (letras && EnRango(k, 'A', 'Z'));
    } else {
        guarda = EsDigito(k);
        // a box the user types in is built
        if (!guarda) controles::AvisaSinCentimos(cajasValor.hecho(n), k, 0);
    }
    if (!guarda) k = 0;
}

// ------------------------------------------------------------ help line

namespace {

constexpr texto::ColorVB kAzulFormula = 0x00C00000;
constexpr texto::ColorVB kNegro = 0x00000000;

struct Formula {
    int caja;
    const char* linea1;
    const char* linea2;
};

// Texts as the help shows them, blanks included.
constexpr Formula kFormulas[] = {
    {100, "c100 = c487", ""},
    {101, "c101 = c489", ""},
    {106, "c106 = c100 - c101 + c103 - c105", "(Si es negativo ‘0’)"},
    {107, "c107 = c100 - c101 + c103 - c105", "(Si es positivo ‘0’)"},
    {110, "c110 = c106 - c108", "(Si es negativo ‘0’)"},
    {138, "c138 = c504 - c127 - c128 - c129       (Si es positivo ‘0’)", ""},
    {139, "c139 = c504 - c127 - c128 - c129       (Si es negativo ‘0’)", ""},
    {146, "c146 = c505 - c141 - c144 + c145", ""},
    {157, "c157 = c155 - c156", ""},
    {165, "c165 = c565 - c163 + c164", ""},
    {330, "c330=c300+c301+c302+c304-c303+c305+c306+c307+c308+c310+c311+c313+",
     "c314+c315+c316+c317-c328+c325-c326+c327+c329"},
    {342, "c342 = c331 + c332 + c333 + c335 + c336 + c337 + c338 + c339 + c340 + c341", ""},
    {356, "c356 = c344 + c345 + c346 + c347 + c349 +  c348 + c350 + c352 - c353 + c354 - c355", ""},
    {358, "c358 = c342 + c356", ""},
    {463, "c463 = c461 - c462", ""},
    {466, "c466 = c463 - c464", "(Si es negativo ‘0’)"},
    {467, "c467 = c463 - c464", "(Si es positivo ‘0’)"},
    {470, "c470 = c466 - c467 - c468 - c469", "(Si es negativo ‘0’)"},
    {471, "c471 = c466 - c467 - c468 - c469", "(Si es positivo ‘0’)"},
    {484, "c484 = c470-c471-c472+c473+c475+c476+c477-c478-c480 + c481 - c483",
     "(Si es negativo ‘0’)"},
    {485, "c485 = c470-c471-c472+c473+c475+c476+c477-c478-c480 + c481 - c483 ",
     "(Si es positivo ‘0’)"},
    {487, "c487 = c484 - c485 - c486", "(Si es negativo ‘0’)"},
    {489, "c489 = c484 - c485 - c486", "(Si es positivo ‘0’)"},
    {492, "c492 = c487 - c489 - c490", "(Si es negativo ‘0’)"},
    {493, "c493 = c487 - c489 - c490", "(Si es positivo ‘0’)"},
    {504, "c504 = c113 - c123 - c136 - c134 - c125", "(Si es negativo ‘0’)"},
    {505, "c505 = c139 + c142", ""},
    {565, "c565 = c161", ""},
};

}  // namespace

void FrmKXI::lineasAyuda(texto::ColorVB color, const QString& uno, const QString& dos) {
    TxtAyuda->setForeColor(color);
    TxtAyuda1->setForeColor(color);
    TxtAyuda->setText(uno);
    TxtAyuda1->setText(dos);
}

void FrmKXI::AyudaGeneral() {
    lineasAyuda(kNegro, QStringLiteral("Anotar los importes en soles sin considerar céntimos."),
                QString());
    if (SSTab1->Tab() == 5)
        lineasAyuda(kNegro,
                    QStringLiteral("El registro de esta información es de caracter obligatorio"),
                    QStringLiteral("en los conceptos que le correspondan."));
}

void FrmKXI::txtValor_MouseMove(int Index, int Button, int Shift, int X, int Y) {
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    for (const Formula& f : kFormulas)
        if (f.caja == Index) {
            lineasAyuda(kAzulFormula, QString::fromUtf8(f.linea1), QString::fromUtf8(f.linea2));
            return;
        }
    if (Index == 111) {
        lineasAyuda(kAzulFormula,
                    QStringLiteral("c111=(c106 ó cas 107)+MIN(Cas 107,Cas 120))-Tot. saldo Pérd. "
                                   "al 31/12/") +
                        estado::Ejercicio + QStringLiteral(" Si cas108 >= cas106"),
                    QStringLiteral("c111 =  - (Total saldo de Pérdidas al 31/12/") +
                        estado::Ejercicio +
                        QStringLiteral(" - c108)                        Si cas108 < cas106"));
        return;
    }
    if (Index == 113) {
        QString uno;
        if (Exonerado == QLatin1String("1") || opcion("OptTipoCont", 1))
            uno = QStringLiteral("c113 = 0");
        else if (ConvenioEstabilidad == QLatin1String("1") || opcion("OptConvEstab", 1) ||
                 EsDomiciliado == QLatin1String("0") || opcion("OptDomiciliado", 0))
            uno = QString();
        else
            uno = QStringLiteral("c113 = c110 * ") + estado::TasaImpuesto + QStringLiteral(" %");
        lineasAyuda(kAzulFormula, uno, QString());
        return;
    }
    if (Index == 610) {
        TxtAyuda->setText(QString());
        TxtAyuda1->setText(QString());
        return;
    }
    AyudaGeneral();
}

}  // namespace declaracion
