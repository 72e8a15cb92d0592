/*
 * Works out three cost schedules as running sums over numbered boxes and keeps them as rows of the
 * declaration. The functions in costos work on a map from box number to text and know nothing of
 * widgets; the dialog turns its boxes into such a map, asks for the computed boxes of the block
 * that changed and writes those texts back. One table of tabs and rows drives the layout and tells
 * a box's kind, while the sums and the stored ranges name their box numbers themselves. Loading
 * fills the boxes under a flag and sums afterwards.
 */
#include "formulario/detalles/asistentes/frmcostos.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/declaracion/logica/otros_conceptos.h"
#include "formulario/detalles/adiciones/lineas.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::CajaTexto;
using controles::Etiqueta;

namespace costos {

namespace {

using T = Tipo;

bool Vacia(const QString& t) { return texto::Trim(t).isEmpty(); }

// A box missing from the map counts as 0, so a partial map can be summed too.
double V(const Textos& t, int c) {
    const auto it = t.find(c);
    return it == t.end() ? 0 : Valor(it->second);
}
// Drops the sign, because a final inventory is shown in parentheses and so reads as negative:
// "(200)" reads as -200 and gives 200 here. Subtracting F lowers the cost whichever way the amount
// is written.
double F(const Textos& t, int c) { return std::fabs(V(t, c)); }

// The three chains of sums are independent: no box of one block enters a sum of another, so a
// change needs only its own block recomputed.
enum class Bloque { Existencias, Produccion, Servicios, Ninguno };

// Maps a box to the block its change affects. Box 758 is in no range and gives Ninguno, while the
// computed boxes of the other two blocks fall inside their ranges and do give their block.
Bloque BloqueDe(int c) {
    if (c == 755 || c == 756 || c == 757 || c == 791) return Bloque::Existencias;
    if ((c >= 759 && c <= 771) || (c >= 792 && c <= 795)) return Bloque::Produccion;
    if ((c >= 511 && c <= 516) || (c >= 772 && c <= 778) || c == 796 || c == 797)
        return Bloque::Servicios;
    return Bloque::Ninguno;
}

// Writes the computed boxes of one block into r and leaves its other entries alone. It reads typed
// boxes only and carries the subtotals in local variables, so an outdated computed text in t
// cannot affect the result and repeating the call gives the same texts.
void Calcula(const Textos& t, Bloque b, Textos& r) {
    auto pon = [&](int c, double v) { r[c] = texto::NumeroATexto(v); };
    switch (b) {
        case Bloque::Existencias:
            // With 755 = 100, 756 = 50, 757 = (30) and 791 = -5, box 758 becomes 100 + 50 - 30 - 5
            // = 115.
            pon(758, V(t, 755) + V(t, 756) - F(t, 757) + V(t, 791));
            break;
        case Bloque::Produccion: {
            // Each subtotal opens the next sum, so the order matters. With 759 = 1000, 760 = 500
            // and 761 = (200), c762 is 1300; 763 = 300 and 764 = 100 make c765 1700; 766 = 50 and
            // 767 = (150) make c768 1600; 770 = (400) leaves 1200 for box 771, the remaining boxes
            // being 0.
            const double c762 = V(t, 759) + V(t, 760) - F(t, 761) + V(t, 792);
            const double c765 = c762 + V(t, 763) + V(t, 764) + V(t, 793);
            const double c768 = c765 + V(t, 766) - F(t, 767) + V(t, 794);
            pon(762, c762);
            pon(765, c765);
            pon(768, c768);
            pon(771, c768 + V(t, 769) - F(t, 770) + V(t, 795));
            break;
        }
        case Bloque::Servicios: {
            // The same chain, but it leaves the numeric order: the subtotal of 778 is carried on
            // into boxes 511 to 516, so 516 closes the block and not 778.
            const double c775 = V(t, 772) + V(t, 773) - F(t, 774) + V(t, 796);
            const double c778 = c775 + V(t, 776) + V(t, 777) + V(t, 797);
            const double c513 = c778 + V(t, 511) - F(t, 512);
            pon(775, c775);
            pon(778, c778);
            pon(513, c513);
            pon(516, c513 + V(t, 514) - F(t, 515));
            break;
        }
        case Bloque::Ninguno:
            break;
    }
}

}  // namespace

// Built once on the first call and kept for the whole run, so references and pointers into it stay
// valid. The order of the rows is both the order on screen and the tab order. A new box also needs
// its number in BloqueDe, Calcula and the ranges of Graba, which do not consult this table.
const std::vector<Pestana>& Pestanas() {
    static const std::vector<Pestana> p = {
        {"&Costo de Existencia",
         "Frame2(0)",
         {{755, "Inventario Inicial", T::Entrada},
          {756, "Compras", T::Entrada},
          {791, "Otros Conceptos", T::Signo},
          {757, "Inventarios Final", T::Final},
          {758, " COSTOS DE VENTAS DE EXISTENCIAS", T::Calculada}}},
        {"&Costo de Produccion",
         "Frame2(1)",
         {{759, "Inventario Inicial de Materias Primas", T::Entrada},
          {760, "Compras de Materia Prima", T::Entrada},
          {792, "Otros Conceptos", T::Signo},
          {761, "Inventario Final de Materia Prima", T::Final},
          {762, "Consumo de Materia Prima ", T::Calculada},
          {763, "Mano de Obra Directa", T::Entrada},
          {764, "Otros Gastos de Fabricación", T::Entrada},
          {793, "Otros Conceptos", T::Signo},
          {765, "Costo  de Fabricación  ", T::Calculada},
          {766, "Inventario Inicial de Productos en Proceso", T::Entrada},
          {794, "Otros Conceptos", T::Signo},
          {767, "Inventario Final de Productos en Proceso", T::Final},
          {768, "Costo de Productos Terminados", T::Calculada},
          {769, "Inventario Inicial de Productos Terminados", T::Entrada},
          {795, "Otros Conceptos", T::Signo},
          {770, "Inventario Final de Productos Terminados", T::Final},
          {771, "Costo de Ventas de Productos Terminados ", T::Calculada}}},
        {"&Costo de Servicios ",
         "Frame3",
         {{772, "Inventario Inicial de Materiales y Suministros", T::Entrada},
          {773, "Compras de Materiales y Suministros", T::Entrada},
          {796, "Otros Conceptos", T::Signo},
          {774, "Inventario Final de Materiales y Suministros Auxiliares ", T::Final},
          {775, "Consumo de Materiales ", T::Calculada},
          {776, "Mano de Obra Directa", T::Entrada},
          {777, "Otros Gastos", T::Entrada},
          {797, "Otros Conceptos", T::Signo},
          {778, "Costo de Servicios ", T::Calculada},
          {511, "Inventario Inicial de Servicios en Proceso", T::Entrada},
          {512, "Inventario Final de Servicios en Proceso", T::Final},
          {513, "Costo de Servicios en Proceso", T::Calculada},
          {514, "Inventario Inicial de Servicios Terminados", T::Entrada},
          {515, "Inventario Final de Servicios Terminados", T::Final},
          {516, "Costo de Ventas de Servicios", T::Calculada}}},
    };
    return p;
}

// Returns a copy, flattened in tab order; changing it does not touch the table.
std::vector<Caja> Cajas() {
    std::vector<Caja> r;
    for (const Pestana& p : Pestanas()) r.insert(r.end(), p.cajas.begin(), p.cajas.end());
    return r;
}

// Points into the static table, so the caller must not free it and may keep it. A number outside
// the table gives nullptr, which callers have to test.
const Caja* CajaDe(int casilla) {
    for (const Pestana& p : Pestanas())
        for (const Caja& c : p.cajas)
            if (c.casilla == casilla) return &c;
    return nullptr;
}

double Valor(const QString& t) { return adiciones::Entero(t).aDouble(); }

// The map holds just the computed boxes of the one block, and is empty when the box belongs to
// none, as with 758.
Textos Recalcula(const Textos& t, int casilla) {
    Textos r;
    Calcula(t, BloqueDe(casilla), r);
    return r;
}

// The blocks write different box numbers into the shared map, so their order here does not matter.
Textos RecalculaTodo(const Textos& t) {
    Textos r;
    for (Bloque b : {Bloque::Existencias, Bloque::Produccion, Bloque::Servicios}) Calcula(t, b, r);
    return r;
}

// Judges the computed boxes as they stand in t and does not recompute them, so they must be up to
// date when this is called. The list order decides which message comes first when several costs
// are negative; 0 and a missing box pass.
std::optional<QString> Incumplida(const Textos& t) {
    static const std::vector<std::pair<int, const char*>> reglas = {
        {758, "Los costos de ventas de existencias no pueden ser negativo "},
        {762, "El Consumo de Materia Prima no puede ser negativo "},
        {765, "El Costo  de Fabricación no puede ser negativo "},
        {768, "El Costo de Productos Terminados no puede ser negativo "},
        {771, "Costo de Ventas de Productos Terminados no puede ser negativo "},
        {775, "El Costo  de Consumo de Materiales no puede ser negativo "},
        {778, "El Costo de Servicios no puede ser negativo "},
    };
    for (const auto& [c, m] : reglas)
        if (V(t, c) < 0) return QString::fromUtf8(m);
    return std::nullopt;
}

// Text that is not numeric becomes empty. The sign is taken after rounding to a whole number, and
// a negative amount is shown by its absolute value in parentheses: "-1500" gives "(1,500)" and
// "1500" gives "1,500".
QString Forma(const QString& t) {
    if (!texto::EsNumerico(t)) return {};
    const double v = texto::Val(texto::Format(QVariant(t), "###############0"));
    if (v < 0) return texto::Format(std::fabs(v), "(###,###,###,##0)");
    return texto::Format(QVariant(t), "###,###,###,##0");
}

bool SinMontos(const Textos& t) {
    // a computed box holds 0 once its amounts are emptied
    for (const auto& [c, texto] : t) {
        // A typed "0" still counts as an amount, because the exception covers computed boxes
        // alone. A number that is not in the table has no kind, so any text under it counts as an
        // amount as well.
        const Caja* caja = CajaDe(c);
        const bool cero = caja && caja->tipo == Tipo::Calculada && Valor(texto) == 0;
        if (!Vacia(texto) && !cero) return false;
    }
    return true;
}

// Adds the closing box of each tab. With 758 = 115, 771 = 1200 and 516 = 0 the result is 1315. The
// early return keeps an untouched schedule, which gives an empty text, apart from one whose costs
// come to 0.
QString Total(const Textos& t) {
    if (SinMontos(t)) return {};
    return texto::NumeroATexto(V(t, 758) + V(t, 771) + V(t, 516));
}

Textos Lee(datos::Base& base, const QString& ruc) {
    const esquema::ClaveDeclaracion clave{texto::Trim(ruc), estado::Ejercicio, estado::Formulario,
                                          QString()};
    Textos r;
    // an earlier row of an other concept first, so that its own row wins
    for (const auto& f :
         base.abre("SELECT casilla, i_valor FROM TMPFKZEDET WHERE " + clave.condicion() + " AND (" +
                       declaracion::CondicionFilasCostos() + ") ORDER BY casilla",
                   clave.parametros() + declaracion::ParametrosFilasCostos())) {
        int c = int(texto::Val(f.texto(0)));
        const double v = texto::Val(f.texto(1));
        // A nonzero answer moves the row to that other box. The assignment below overwrites, so
        // when two rows land on one box the later one in query order stays.
        if (const int otro = declaracion::OtroConceptoDe(c, v)) c = otro;
        r[c] = Forma(texto::NumeroATexto(v));
    }
    return r;
}

// Replaces the rows instead of updating them. The delete uses the same condition as Lee, so
// whatever Lee would load is gone before the new rows are written and cannot reappear beside them.
void Graba(datos::Base& base, const QString& ruc, const Textos& t) {
    const esquema::ClaveDeclaracion clave{texto::Trim(ruc), estado::Ejercicio, estado::Formulario,
                                          QString()};
    // The declaration's own rows only, though the table holds one declaration.
    datos::EjecutaEscritura(base,
                            "DELETE FROM TMPFKZEDET WHERE " + clave.condicion() + " AND (" +
                                declaracion::CondicionFilasCostos() + ")",
                            clave.parametros() + declaracion::ParametrosFilasCostos());
    // This test has to follow the delete: a schedule the user has emptied must still lose its
    // earlier rows.
    if (SinMontos(t)) return;
    declaracion::LoteCasillas lote(declaracion::DestinoCasilla::Trabajo);
    auto texto = [&](int c) {
        const auto it = t.find(c);
        return it == t.end() ? QString() : it->second;
    };
    // The three ranges hold 24, 7 and 6 numbers, together the 37 boxes of the table. A box absent
    // from the map is passed on as an empty text.
    for (int c = 755; c <= 778; ++c) lote.pon(QString::number(c), texto(c));
    for (int c = 791; c <= 797; ++c) lote.pon(QString::number(c), texto(c));
    for (int c = 511; c <= 516; ++c) lote.pon(QString::number(c), texto(c));
    lote.graba(base, clave.docId, clave.periodo, clave.formulario);
}

}  // namespace costos

frmcostos::frmcostos(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("frmcostos"));
    setWindowTitle(QStringLiteral("Costos de Ventas - Casilla 464"));
    construye();
}

// The dialog is already built when these values arrive, which is why its callbacks read the
// members when they run and not during construction.
void frmcostos::RecibeEntradas(const despachador::Valores& valores) {
    DialogoAsistente::RecibeEntradas(valores);
    ValorActual = valores.texto(QStringLiteral("ValorActual"));
    TextoCasilla = valores.texto(QStringLiteral("TextoCasilla"));
}

// Creates one page per tab and one grid row per box straight from the table, then describes to the
// base class how to check, store and return the result.
void frmcostos::construye() {
    using costos::Tipo;
    auto* raiz = new QVBoxLayout(this);
    sstabCosto = new controles::Pestanas(this, QStringLiteral("sstabCosto"));
    raiz->addWidget(sstabCosto);
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("(0,000,000,000)")) + 16;
    // Collects just the boxes the user can type in, across the three tabs, for the tab order at
    // the end.
    std::vector<QWidget*> orden;
    for (const costos::Pestana& p : costos::Pestanas()) {
        QWidget* pagina = sstabCosto->agregaPestana(QString::fromUtf8(p.caption));
        auto* lp = new QVBoxLayout(pagina);
        auto* marco = new controles::Marco(QString(), pagina);
        marco->setObjectName(QString::fromLatin1(p.marco));
        lp->addWidget(marco);
        lp->addStretch(1);
        auto* g = new QGridLayout(marco);
        int fila = 0;
        for (const costos::Caja& c : p.cajas) {
            auto* rotulo = new Etiqueta(QString::fromUtf8(c.caption), marco);
            rotulo->setObjectName(controles::NombreElemento(QStringLiteral("lblcosto"), c.casilla));
            rotulo->setWordWrap(false);
            lblcosto[c.casilla] = rotulo;
            g->addWidget(rotulo, fila, 0);
            // The rows for other concepts show no box number beside their caption.
            if (c.tipo != Tipo::Signo) {
                auto* eti = new Etiqueta(QString::number(c.casilla), marco);
                eti->setObjectName(controles::NombreElemento(QStringLiteral("lblEti"), c.casilla));
                g->addWidget(eti, fila, 1);
            }
            const QString nombre = controles::NombreElemento(QStringLiteral("txtmonto"), c.casilla);
            CajaTexto* caja = nullptr;
            if (c.tipo == Tipo::Calculada) {
                caja = new CajaTexto(marco, nombre);
                CuentaComoImporte(caja);  // stored with the typed boxes
                caja->setLocked(true);
                caja->setBackColor(texto::vbButtonFace);
                caja->setFocusPolicy(Qt::NoFocus);
            } else {
                controles::PoliticaMonto pol{12, "#########0", 15, "#,###,###,##0"};
                if (c.tipo == Tipo::Final) {
                    // Shown in parentheses, a final inventory needs room for two more characters.
                    pol.parentesis = true;
                    pol.largoVista = 17;
                } else if (c.tipo == Tipo::Signo) {
                    pol.signo = true;
                    // The part after the semicolon is the mask for negative amounts, so -1500 is
                    // shown as "(1,500)".
                    pol.mascaraVista = QStringLiteral("#,###,###,##0;(#,###,###,##0)");
                }
                auto* monto = new CajaMonto(marco, nombre, pol);
                if (c.tipo == Tipo::Final)
                    // A final inventory of "0" stays "0".
                    connect(monto, &CajaTexto::LostFocus, this, [monto] {
                        if (monto->Text() == QLatin1String("(0)")) monto->setText("0");
                    });
                caja = monto;
                orden.push_back(monto);
            }
            caja->setAlignment(Qt::AlignRight);
            caja->setFixedWidth(ancho);
            const int n = c.casilla;
            // Computed boxes are connected as well, so writing one can lead back into cambia. That
            // does no harm to the sums, since they depend on the typed boxes alone.
            connect(caja, &CajaTexto::Change, this, [this, n] { cambia(n); });
            txtmonto[n] = caja;
            g->addWidget(caja, fila, 2);
            ++fila;
        }
        g->setColumnStretch(0, 1);
    }

    Descripcion d;
    // A rule answers true to refuse, hence the negation. It carries no message because valida
    // hands its own to Rehusa.
    d.reglas = {{[this] { return !valida(); }}};
    d.graba = [this](datos::Base& b) {
        costos::Graba(b, Contexto.RucDeclarante, Textos());
        return true;
    };
    d.resultado = [this] { return QVariant(costos::Total(Textos())); };
    d.resultadoCancelar = [this] { return QVariant(TextoCasilla); };
    d.estilo = mensajes::vbCritical;
    d.titulo = QString();  // the program's title
    d.captionAceptar = QStringLiteral("Aceptar");
    d.captionCancelar = QStringLiteral("Cancelar");
    describe(d);

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);
    for (size_t k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);
    // The window opens on its first box, not on the strip: the first amount
    // typed goes where the user reads it.
    orden.front()->setFocus();
}

// Takes a fresh copy of every box's text, computed ones included. Inside the class the plain name
// Textos means this method, so the map type has to be written costos::Textos.
costos::Textos frmcostos::Textos() const {
    costos::Textos t;
    for (const auto& [c, caja] : txtmonto) t[c] = caja->Text();
    return t;
}

// Recalcula has finished its map before the first box is written, so a nested call through Change
// cannot disturb the loop. The numbers it returns all have a box in txtmonto.
void frmcostos::cambia(int casilla) {
    if (cargando_) return;
    for (const auto& [c, v] : costos::Recalcula(Textos(), casilla)) txtmonto[c]->setText(v);
}

// Without a broken rule it answers true; otherwise the answer is whatever Rehusa returns for the
// message.
bool frmcostos::valida() {
    const std::optional<QString> m = costos::Incumplida(Textos());
    return !m || Rehusa(*m);
}

void frmcostos::CargaCasillaDet() {
    controles::PunteroOcupado reloj;
    // While this is set cambia returns at once, so no block is summed from half-loaded boxes.
    cargando_ = true;
    const costos::Textos filas = costos::Lee(Base(), Contexto.RucDeclarante);
    // The count test matters because indexing the map with an unknown number would insert a null
    // pointer and then use it.
    for (const auto& [c, v] : filas)
        if (txtmonto.count(c)) txtmonto[c]->setText(v);
    cargando_ = false;
    // The blocks of the boxes loaded, as their changes would; a schedule
    // without rows keeps its computed boxes empty.
    for (const auto& [c, v] : filas)
        if (txtmonto.count(c)) cambia(c);
}

bool frmcostos::Form_Load() {
    return Resguarda([this] {
        // The incoming value is the result until one of the closing callbacks supplies another.
        Contexto.Resultado = ValorActual;
        CargaCasillaDet();
    });
}

}  // namespace detalles
