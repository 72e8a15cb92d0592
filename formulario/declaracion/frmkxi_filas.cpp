// The box rows of the open declaration: the writer's form members.
#include <QStringList>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace declaracion {

bool FrmKXI::GrabaCasilla(const QString& casilla, const QString& valor, const QVariant& ruc,
                          const QVariant& periodo, DestinoCasilla destino) {
    controles::PunteroOcupado ocupado;
    return declaracion::GrabaCasilla(estado::Base(), casilla, valor, ruc, periodo,
                                     estado::Formulario, destino);
}

void FrmKXI::LimpiaCasillas(int cuenta, int c1, int c2, int c3, int c4, int c5, int c6, int c7,
                            int c8, int c9, int c10, int c11, int c12) {
    const int cajas[12] = {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12};
    for (int i = 0; i < cuenta && i < 12; ++i) txtValor[cajas[i]].setText(QString());
}

void FrmKXI::GrabaCasillasParam(const QString& clave, const QString& ruc, const QString& periodo) {
    controles::PunteroOcupado ocupado;
    declaracion::GrabaCasillasParam(estado::Base(), clave, ruc, periodo, estado::Formulario);
}

double FrmKXI::ObtengoCasilla(const QVariant& casilla) {
    return declaracion::ObtengoCasilla(estado::Base(), casilla.toString(), RucDeclarante(),
                                       estado::Ejercicio, estado::Formulario);
}

}  // namespace declaracion

// ---------------------------------------------------- the save's box rows

namespace declaracion {

namespace {

// Boxes whose DET rows the first deletion keeps (assistants write them, or
// later steps of the save).
const char* const kConservadas =
    "202-204,250-264,318-319,321-324,395-397,495-497,510-559,590,594-597,600-609,611-619,"
    "621-629,631-639,656-659,694-697,727-752,833-838,861-868,881-894,896-899";

// The ITF boxes.
bool EsITF(int n) { return (n >= 155 && n <= 165) || n == 143 || n == 181 || n == 565; }

const QString kClave = QStringLiteral("DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?");

// Deletes the declaration's DET rows whose box lies in none of the ranges
// "a-b,c".
void BorraFueraDe(datos::Base& base, const QString& rangos, const datos::Parametros& clave) {
    std::vector<RangoCasillas> r;
    for (const QString& t : rangos.split(',')) {
        const QStringList ab = t.split('-');
        r.push_back({ab[0].toInt(), ab.size() == 2 ? ab[1].toInt() : ab[0].toInt()});
    }
    BorraCasillasDeRangos(base, clave[0], clave[1], clave[2].toString(), r, true);
}

// How a row of the fixed part takes its value.
enum class Fuente {
    Texto,           // a text box, untrimmed
    TextoRecortado,  // a text box, trimmed
    Texto15,         // a text box's first 15 characters
    Nombre15,        // the same of the name without the blanks before it
    Caja,            // txtValor(casilla), untrimmed
    Opcion,          // option code: element ia gives a, else element ib gives b
    Verificacion,    // a check box: "1" when not 0, else "0"
    Combo,           // the code in the last 10 characters, trimmed
    Fecha239,        // dd/mm/yyyy rearranged yyyymmdd
    Ruc,             // the save's taxpayer number
    Ejercicio,       // the tax year
    Fijo,            // the text a
    Rectifica871,    // the rectification code
    Rectifica005,    // "1" for a rectification, else "0"
    Sistema108,      // SistemaArrastre108
    FormaPago,       // the payment method's code
    NumCheque,       // the cheque number
    Banco,           // the bank code
    // steps that write several rows
    Correo,     // txtmail in pieces of 15 into 580-582
    Contactos,  // the accountant's e-mails and telephones (250-263)
    Parametro,  // GrabaCasillasParam
    Detalles,   // the assistants' detail boxes
    Ceros,      // zero defaults of 461, 473, 475, 476
};

// When a row is written.
enum class Cuando { Siempre, Guarda, Mineria, Hidrocarburos, Cheque, Arrastre2005 };

struct FilaFija {
    const char* casilla;
    Fuente fuente;
    const char* control = "";
    Cuando cuando = Cuando::Siempre;
    const char* a = "1";
    const char* b = "0";
    int ia = 1;
    int ib = 0;
};

using F = Fuente;
using C = Cuando;

// Identification, contact, answer, payment and version rows, in the order
// they are written (a later write of the same box stays).
const std::vector<FilaFija>& FilasFijas() {
    static const std::vector<FilaFija> t = {
        {"002", F::Ruc},
        // a new declaration's name comes from the taxpayer list with blanks
        // before it, which a stored one's lacks
        {"801", F::Nombre15, "TxtRazon"},
        {"805", F::Opcion, "OptRectifica"},
        {"207", F::Caja},
        {"871", F::Rectifica871},
        {"005", F::Rectifica005},
        {"007", F::Ejercicio},
        {"580", F::Correo, "txtmail"},
        {"250", F::Contactos},
        // the taxpayer's telephone, which the opening loads from box 28
        {"028", F::TextoRecortado, "txtTelefono"},
        {"802", F::Opcion, "OptBeneficiosTrib", C::Guarda},
        {"199", F::Combo, "cboBeneficiosTrib", C::Guarda},
        {"803", F::Opcion, "OptTipoCont", C::Guarda},
        {"210", F::Combo, "cboBaseLegalExonera", C::Guarda},
        {"804", F::Opcion, "OptConvEstab", C::Guarda},
        {"807", F::Opcion, "OptDomiciliado", C::Guarda},
        {"809", F::Opcion, "OptUbicAmazonia", C::Guarda},
        {"810", F::Opcion, "OptLeyAmazonia", C::Guarda},
        {"860", F::Opcion, "OptDomFiscal", C::Guarda},
        {"811", F::Opcion, "OptZona", C::Guarda},
        {"812", F::TextoRecortado, "TxtUbigeo", C::Guarda},
        {"821", F::Opcion, "OptActEco", C::Guarda},
        {"217", F::Opcion, "OptInafectacion", C::Guarda},
        {"221", F::Combo, "cboBaseLegalInafecta", C::Guarda},
        {"819", F::Opcion, "OptDonaciones", C::Guarda},
        {"813", F::Opcion, "OptContMonExt", C::Guarda},
        {"816", F::Opcion, "OptDecPagMonExt", C::Guarda, "1", "2", 1, 2},
        {"822", F::Opcion, "OptMineria", C::Guarda},
        {"820", F::Opcion, "OptHidrocarburos", C::Guarda},
        {"823", F::Opcion, "OptReorganizacion", C::Guarda},
        {"233", F::Combo, "cboTipoReorganizacion", C::Guarda},
        {"239", F::Fecha239, "mkeFechaReorganiza", C::Guarda},
        {"824", F::Opcion, "OptItan", C::Guarda},
        {"825", F::Opcion, "OptItanAnexo", C::Guarda},
        {"826", F::Verificacion, "chkItanPagos(0)", C::Guarda},
        {"828", F::Verificacion, "chkItanPagos(1)", C::Guarda},
        {"874", F::Opcion, "OptMermas", C::Guarda},
        {"873", F::Opcion, "OptDesmedros", C::Guarda},
        {"875", F::Opcion, "OptRegalias", C::Guarda},
        {"218", F::Opcion, "OptOperFinAdmin", C::Guarda},
        {"219", F::Opcion, "OptOperAdminFin", C::Guarda},
        {"827", F::Opcion, "OptPerdidaExtraord", C::Guarda},
        {"830", F::Opcion, "optDesuso", C::Guarda},
        {"829", F::Opcion, "OptAlquileres", C::Guarda},
        {"840", F::Opcion, "optRentasInternacionales", C::Guarda},
        {"444", F::Opcion, "optArrastreMin", C::Mineria},
        {"444", F::Opcion, "optArrastreHid", C::Hidrocarburos},
        {"780", F::Opcion, "Opttecno", C::Guarda},
        {"781", F::Sistema108, "", C::Guarda},
        {"213", F::Opcion, "OpRegRenta", C::Siempre, "1", "", 1, -1},
        {"213", F::Opcion, "OpRegRenta", C::Siempre, "2", "", 2, -1},
        {"137", F::Caja},
        {"878", F::Opcion, "OptITF"},
        {"870", F::Opcion, "OptPlan", C::Siempre, "1", "2", 1, 2},
        {"292", F::Opcion, "OptColab", C::Siempre, "0", "1", 0, 1},
        {"293", F::Opcion, "Optmetodo", C::Siempre, "B", "A", 1, 0},
        {"880", F::Opcion, "OptArrastre2005", C::Arrastre2005, "0", "1", 0, 1},
        {"280", F::TextoRecortado, "TxtOfReg", C::Guarda},
        {"281", F::TextoRecortado, "TxtFicha", C::Guarda},
        {"282", F::TextoRecortado, "TxtFolio", C::Guarda},
        {"283", F::TextoRecortado, "TxtAsiento", C::Guarda},
        {"223", F::TextoRecortado, "TxtActFijAmazonia", C::Guarda},
        {"599", F::FormaPago},
        {"012", F::NumCheque},
        {"015", F::Banco, "", C::Cheque},
        {"721", F::Fijo, "", C::Siempre, "1.0"},
        {"790", F::Parametro},
        {"815", F::Texto15, "TxtNombreA", C::Guarda},
        {"814", F::Texto15, "TxtNombreN", C::Guarda},
        {"817", F::Texto15, "txtApellidoRL", C::Guarda},
        {"818", F::Texto15, "txtNombreRL", C::Guarda},
        {"674", F::Detalles, "", C::Guarda},
        {"895", F::Opcion, "optAutos", C::Guarda},
        {"661", F::Opcion, "optIns", C::Guarda},
        {"662", F::Opcion, "optSistema", C::Guarda, "B", "A", 1, 0},
        {"461", F::Ceros, "", C::Guarda},
    };
    return t;
}

// The assistants' detail boxes: when box `cuando` is not empty, the boxes
// `desde`-`hasta` (less `salvo`) from row `fila` of the table.
struct GrupoDetalle {
    int cuando;
    bool tabla464;
    int fila;
    int desde, hasta, salvo = 0;
};
const GrupoDetalle kDetalles[] = {
    {476, true, 476, 674, 675},
    {477, false, 477, 432, 433},
    {103, true, 731, 692, 695},
    {103, true, 540, 696, 699},
    {103, true, 539, 688, 691},
    {473, true, 473, 650, 658, 656},
    {475, true, 475, 672, 673},
    {461, true, 461, 670, 671},
    {486, false, 486, 434, 438},
    // loaded by the opening and deleted by the first deletion: written back
    {476, false, 476, 430, 431},
    {464, true, 464, 676, 685},
};

QString Tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

}  // namespace

bool FrmKXI::GuardaRenta() const {
    if (opcion("OptRectifica", 0)) return true;
    return opcion("OptRectifica", 1) && valorVerificacion("ChkRenta") == 1;
}

int FrmKXI::valorVerificacion(const QString& nombre) const {
    auto* c = Control<controles::CasillaVerificacion>(nombre);
    return c ? c->Value() : 0;
}

QString FrmKXI::textoControl(const QString& nombre) const {
    if (auto* t = Control<controles::CajaTexto>(nombre)) return t->Text();
    if (auto* l = Control<controles::ListaDesplegable>(nombre)) return l->Text();
    return QString();
}

void FrmKXI::grabaFila(const QString& casilla, const QString& valor) {
    declaracion::GrabaCasilla(estado::Base(), casilla, valor, rucGrabacion_, estado::Ejercicio,
                              estado::Formulario);
}

void FrmKXI::GrabaFilasCasillas() {
    datos::Base& base = estado::Base();
    const datos::Parametros clave{rucGrabacion_, estado::Ejercicio, estado::Formulario};
    const bool si = opcion("OptRectifica", 1), no = opcion("OptRectifica", 0);
    const int renta = valorVerificacion("ChkRenta"), itf = valorVerificacion("ChkITF");
    // the rows go in batches, written before anything else reads or deletes
    LoteCasillas lote;
    auto pon = [&](const QString& casilla, const QString& valor) { lote.pon(casilla, valor); };
    auto escribe = [&] { lote.graba(base, rucGrabacion_, estado::Ejercicio, estado::Formulario); };

    // 1-2: the old rows, but for the kept ranges (only the ITF boxes when the
    // rectification drops the income tax)
    BorraFueraDe(base, QString::fromLatin1(kConservadas), clave);
    if (si && renta == 0) BorraFueraDe(base, QStringLiteral("155-165,565,181"), clave);
    // 3: a rectification of the income tax alone keeps no ITF box
    if (si && renta == 1 && itf == 0) {
        for (int n : {155, 156, 157, 158, 159, 160, 163, 164}) txtValor[n].setText(QString());
        LimpiaCasillas(5, 161, 565, 165, 181, 143, 0, 0, 0, 0, 0, 0, 0);
    }
    // 4: the amount boxes of the list
    for (int n : ListaCasillas) {
        if (n >= 250 && n <= 264) continue;
        bool graba = no;
        if (si) {
            if (renta == 1 && itf == 1)
                graba = true;
            else if (renta == 0 && itf == 1)
                graba = EsITF(n);
            else if (renta == 1 && itf == 0)
                graba = !EsITF(n);
        }
        if (graba) pon(QString::number(n), texto::Trim(txtValor[n].Text()));
    }
    escribe();
    // 5: a switched-off Amazonía tab answers nothing
    if (GuardaRenta() && SSTab2 && !SSTab2->TabEnabled(4)) {
        for (const char* f : {"OptLeyAmazonia", "OptUbicAmazonia", "OptDomFiscal", "OptZona"})
            if (controles::FamiliaOpciones* o = Opciones(QString::fromLatin1(f))) o->Ninguno();
        for (const char* t :
             {"TxtUbigeo", "TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento", "TxtActFijAmazonia"})
            if (auto* c = Control<controles::CajaTexto>(QString::fromLatin1(t)))
                c->setText(QString());
        // what the location box's change leaves when it is emptied
        estado::UbigeoCodigoZona.clear();
    }
    auto grabaFuente = [&](const FilaFija& f) {
        const QString casilla = QString::fromLatin1(f.casilla);
        const QString control = QString::fromLatin1(f.control);
        QString v;
        switch (f.fuente) {
            case F::Texto:
                v = textoControl(control);
                break;
            case F::TextoRecortado:
                v = texto::Trim(textoControl(control));
                break;
            case F::Texto15:
                v = texto::Left(textoControl(control), 15);
                break;
            case F::Nombre15:
                v = texto::Left(texto::LTrim(textoControl(control)), 15);
                break;
            case F::Caja:
                v = txtValor[casilla.toInt()].Text();
                break;
            case F::Opcion:
                if (opcion(f.control, f.ia))
                    v = QString::fromLatin1(f.a);
                else if (f.ib >= 0 && opcion(f.control, f.ib))
                    v = QString::fromLatin1(f.b);
                break;
            case F::Verificacion:
                v = valorVerificacion(control) != 0 ? "1" : "0";
                break;
            case F::Combo:
                v = texto::Trim(texto::Right(textoControl(control), 10));
                break;
            case F::Fecha239: {
                const QString t = textoControl(control);
                v = texto::Trim(texto::Right(t, 4)) + texto::Mid(t, 4, 2) +
                    texto::Trim(texto::Left(t, 2));
                break;
            }
            case F::Ruc:
                v = rucGrabacion_;
                break;
            case F::Ejercicio:
                v = estado::Ejercicio;
                break;
            case F::Fijo:
                v = QString::fromLatin1(f.a);
                break;
            case F::Rectifica871:
                if (opcion("OptRectifica", 1)) {
                    v = QStringLiteral("00");
                    if (valorVerificacion("ChkRenta") != 0) v = QStringLiteral("10");
                    if (valorVerificacion("ChkITF") != 0) v[1] = QLatin1Char('1');
                } else {
                    v = QStringLiteral("0");
                }
                break;
            case F::Rectifica005:
                v = opcion("OptRectifica", 1) ? "1" : "0";
                break;
            case F::Sistema108:
                v = estado::SistemaArrastre108;
                break;
            case F::FormaPago:
                v = FormaDePagoQVR1.formapago;
                break;
            case F::NumCheque:
                v = FormaDePagoQVR1.control ? FormaDePagoQVR1->numcheque() : QString();
                break;
            case F::Banco:
                v = FormaDePagoQVR1.control ? FormaDePagoQVR1->banco() : QString();
                break;
            case F::Correo: {
                const QString m = textoControl(control);
                if (m.size() >= 1 && m.size() <= 45)
                    for (int i = 0; i * 15 < m.size(); ++i) pon(Tres(580 + i), m.mid(15 * i, 15));
                return;
            }
            case F::Contactos: {
                escribe();
                if (!comunes::EjecutaSQL("DELETE FROM DET WHERE " + kClave +
                                             " AND CASILLA IN ('250','251','252','253','254','255',"
                                             "'256','257','258','259','260','261','262','263')",
                                         {rucGrabacion_, estado::Ejercicio, estado::Formulario}))
                    throw FalloMostrado();
                const QString c1 = textoControl("txtcorreo(0)"), c2 = textoControl("txtcorreo(1)");
                for (int k = 0; k <= 5; ++k) {
                    const QString p1 = c1.mid(15 * k, 15), p2 = c2.mid(15 * k, 15);
                    if (!p1.isEmpty()) pon(Tres(252 + k), p1);
                    if (!p2.isEmpty()) pon(Tres(258 + k), p2);
                }
                pon("250", textoControl("txtTelCon(0)"));
                pon("251", textoControl("txtTelCon(1)"));
                return;
            }
            case F::Parametro:
                declaracion::GrabaCasillasParam(base, estado::Formulario, lote);
                return;
            case F::Detalles:
                for (const GrupoDetalle& g : kDetalles) {
                    if (texto::Trim(txtValor[g.cuando].Text()).isEmpty()) continue;
                    for (int c = g.desde; c <= g.hasta; ++c) {
                        if (c == g.salvo) continue;
                        const QString celda = g.tabla464 ? estado::DetalleCasillas464(g.fila, c)
                                                         : estado::DetalleCasillas430(g.fila, c);
                        pon(Tres(c), texto::Trim(celda));
                    }
                }
                return;
            case F::Ceros:
                for (int n : {461, 473, 475, 476})
                    if (texto::Trim(txtValor[n].Text()).isEmpty()) pon(Tres(n), "0");
                return;
        }
        pon(casilla, v);
    };
    // 6-12: the fixed rows
    for (const FilaFija& f : FilasFijas()) {
        switch (f.cuando) {
            case C::Siempre:
                break;
            case C::Guarda:
                if (!GuardaRenta()) continue;
                break;
            case C::Mineria:
                if (!GuardaRenta() || !opcion("OptMineria", 1)) continue;
                break;
            case C::Hidrocarburos:
                if (!GuardaRenta() || !opcion("OptHidrocarburos", 1)) continue;
                break;
            case C::Cheque:
                if (QString(FormaDePagoQVR1.formapago) != QLatin1String("C")) continue;
                break;
            case C::Arrastre2005: {
                auto* m = Marco(QStringLiteral("FrameArrastre2005"));
                if (!GuardaRenta() || !m || !controles::VisiblePropio(m)) continue;
                break;
            }
        }
        grabaFuente(f);
    }
    escribe();
}

}  // namespace declaracion
