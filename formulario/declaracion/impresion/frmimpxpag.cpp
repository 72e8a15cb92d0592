/*
 * Lets the user preview a report by page ranges. The constructor lays the window out from its
 * designed positions and then grows it to the font in use; the opener supplies the page total and
 * the spool file. A click on the first button runs an ordered table of checks over the two page
 * boxes and, if none refuses, leaves the range in the shared printing state and opens the preview.
 * The window is not closed by a preview, so another range can follow.
 */
#include "formulario/declaracion/impresion/frmimpxpag.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <functional>

#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/impresion/crece.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/objetos.h"

namespace {

// The constructor looks for the words before the gap and for "páginas" in the first line to place
// the count box. If either is reworded there without the other, the box stays at its designed
// position.
const char* const kAviso =
    "El reporte generado contiene                  páginas. \r\n"
    "\r\n"
    "Si su consulta contiene más de 10 páginas puede\r\n"
    "ocasionar la caida del programa debido a la saturación de \r\n"
    "la memoria de la computadora.\r\n"
    "Se recomienda imprimir en rangos no mayores a 10 páginas.\r\n";

// What the two page boxes hold: blanks anywhere ignored, the leading number.
struct Rango {
    QString desde, hasta, total;
    double d() const { return texto::Val(desde); }
    double h() const { return texto::Val(hasta); }
    static bool vacia(const QString& t) { return texto::Trim(t).isEmpty(); }
    // True for 3, false for 2.5.
    static bool entera(double v) { return v == std::floor(v); }
};

// The checks in order: the first that refuses shows its message.
struct Verificacion {
    std::function<bool(const Rango&)> rechaza;
    const char* mensaje;
};
// Each entry may rely on the ones before it. Blank boxes are tested before their numbers, so that
// an empty box gets its own message and not the one for a page below 1. With 12 pages in all, a
// range from 5 to 3 passes the first five checks and is refused by the last.
const Verificacion kVerificaciones[] = {
    {[](const Rango& r) { return Rango::vacia(r.desde); }, "Ingrese página de inicio."},
    {[](const Rango& r) { return r.d() < 1 || !Rango::entera(r.d()); },
     "Página inicial debe ser a partir de 1."},
    {[](const Rango& r) { return r.d() > texto::Val(r.total); },
     "Página inicial no debe ser mayor a total de páginas del reporte."},
    {[](const Rango& r) { return Rango::vacia(r.hasta); }, "Ingrese página de Fin."},
    {[](const Rango& r) { return !Rango::entera(r.h()); },
     "Página final debe ser un número entero."},
    {[](const Rango& r) { return r.h() < r.d(); },
     "Página final no debe ser menor a la página inicial."},
};

}  // namespace

frmImpxPag::frmImpxPag(QWidget* padre) : Ventana(padre) {
    setObjectName("frmImpxPag");
    cmdAccion = new controles::ArregloBotones("cmdAccion", this);
    cmdAccion->agrega(0, "&Preliminar", this);
    cmdAccion->agrega(1, "&Cancelar", this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setPlainText(QString::fromUtf8(kAviso));
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Frame1 = new controles::Marco("Imprimir", this);
    Frame1->setObjectName("Frame1");
    Label2 = new controles::Etiqueta("&Desde :", Frame1);
    Label2->setObjectName("Label2");
    txtPagDesde = new controles::CajaTexto(Frame1, "txtPagDesde");
    Label1 = new controles::Etiqueta("&Hasta :", Frame1);
    Label1->setObjectName("Label1");
    txtPagHasta = new controles::CajaTexto(Frame1, "txtPagHasta");
    txtTotPaginas = new controles::CajaTexto(this, "txtTotPaginas");
    txtTotPaginas->setLocked(true);
    txtTotPaginas->setFocusPolicy(Qt::NoFocus);
    Label2->setBuddy(txtPagDesde);
    Label1->setBuddy(txtPagHasta);
    // The notice's six lines fit its box in the toolkit's 8-point type.
    QFont negrita = font();
    negrita.setBold(true);
    negrita.setPointSize(7);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setFont(negrita);
    txtTotPaginas->setFont(negrita);

    // These designed positions come first because the growth steps below measure from them, and
    // only ever enlarge or push down.
    controles::MueveTwips(Text1, 120, 120, 5355, 1215);
    controles::MueveTwips(txtTotPaginas, 2760, 120, 735, 255);
    controles::MueveTwips(Frame1, 180, 1440, 5235, 795);
    controles::MueveTwips(Label2, 180, 300, 700, 255);
    controles::MueveTwips(txtPagDesde, 900, 300, 615, 315);
    controles::MueveTwips(Label1, 1980, 300, 640, 255);
    controles::MueveTwips(txtPagHasta, 2640, 300, 615, 315);
    controles::MueveTwips((*cmdAccion)[0], 2750, 2400, 1305, 375);
    controles::MueveTwips((*cmdAccion)[1], 4100, 2400, 1305, 375);
    // The count box stands in the notice's gap before "páginas", measured in
    // the font in use, so that it covers no letter of the line.
    {
        const QFontMetrics fm(negrita);
        const QString linea = Text1->document()->firstBlock().text();
        const QString previo = QString::fromUtf8("El reporte generado contiene ");
        const int palabra = linea.indexOf(QString::fromUtf8("páginas"));
        if (linea.startsWith(previo) && palabra > 0) {
            // Where the text really starts: the editor's own position plus its frame and the
            // document's inner margin.
            const int x0 =
                Text1->x() + Text1->frameWidth() + int(Text1->document()->documentMargin());
            const int desde = x0 + fm.horizontalAdvance(previo);
            // Three pixels are kept free before the word, and the box is never narrower than 20.
            const int hasta = x0 + fm.horizontalAdvance(linea.left(palabra)) - 3;
            txtTotPaginas->setGeometry(desde, txtTotPaginas->y(), std::max(hasta - desde, 20),
                                       txtTotPaginas->height());
        }
    }
    // The box overlaps the notice, which is its sibling, so it must be stacked above to be seen.
    txtTotPaginas->raise();
    // Under a larger desktop font the labels, the boxes beside them and the
    // buttons take what their texts need, the frame and the window with them.
    namespace iv = impresion_ventanas;
    // A wrapping label could report a minimum narrower than its whole text, and the row is grown
    // from that minimum.
    for (controles::Etiqueta* e : {Label2, Label1}) e->setWordWrap(false);
    // The row under the frame's title with the designed gap, the page
    // boxes as wide as a page number of four digits.
    const int bajo =
        iv::BajoElTitulo(Frame1) + controles::TwipsAPixeles(300) - Frame1->fontMetrics().height();
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, txtPagDesde, Label1, txtPagHasta}) {
        w->move(w->x(), std::max(w->y(), bajo));
        if (auto* caja = qobject_cast<controles::CajaTexto*>(w))
            caja->resize(std::max(caja->width(), caja->AnchoPara(QStringLiteral("0000"))),
                         caja->height());
    }
    // Growth goes from the inside out: the row, then the frame around it, the buttons below the
    // frame, and last the window. Each step reads the geometry the previous one left.
    iv::CreceEnFila({Label2, txtPagDesde, Label1, txtPagHasta});
    Frame1->resize(iv::Alcance(Frame1, controles::TwipsAPixeles(120)));
    // The designed gap of 165 twips: the buttons start at 2400 and the frame ends at 1440 + 795 =
    // 2235.
    const int hueco = controles::TwipsAPixeles(2400 - 1440 - 795);
    for (int i = 0; i < 2; ++i) iv::Debajo((*cmdAccion)[i], Frame1, hueco);
    iv::CreceEnFila({(*cmdAccion)[0], (*cmdAccion)[1]});
    // The designed size is set first, since the fixed size below starts from it and can only be
    // larger.
    resize(controles::TwipsAPixeles(5625), controles::TwipsAPixeles(2880));
    setFixedSize(iv::Alcance(this, 0));
    setTabOrder((*cmdAccion)[0], (*cmdAccion)[1]);
    setTabOrder((*cmdAccion)[1], txtPagDesde);
    setTabOrder(txtPagDesde, txtPagHasta);
    setTabOrder(txtPagHasta, (*cmdAccion)[0]);

    connect(cmdAccion, &controles::ArregloBotones::Click, this, &frmImpxPag::cmdAccion_Click);
    // The handler gets the key by reference, so it can change or drop it.
    txtPagDesde->KeyPress = [this](int& k) { txtPagina_KeyPress(k); };
    txtPagHasta->KeyPress = [this](int& k) { txtPagina_KeyPress(k); };
}

// Only the first page is proposed. The last one starts blank, so it has to be typed before the
// checks let a preview through.
bool frmImpxPag::Form_Load() {
    txtPagDesde->setText("1");
    HelpContextID = impresion::DeclaracionEnviada ? 1040 : 1039;
    return true;
}

// Setting the key to 0 discards it. Enter acts as Tab, and backspace (8) must be let through or
// the box could not be corrected. Points and blanks are accepted here and left to the checks:
// "1.5" can be typed but is refused on the click.
void frmImpxPag::txtPagina_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        comunes::EnviaTab("TAB");
        KeyAscii = 0;
        return;
    }
    const bool digito = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digito && KeyAscii != '.' && KeyAscii != ' ' && KeyAscii != 8) KeyAscii = 0;
}

void frmImpxPag::cmdAccion_Click(int Index) {
    if (Index == 1) {
        Descarga();
        return;
    }
    // One copy of the three texts, so all the checks and the range below judge the same values.
    const Rango r{txtPagDesde->Text(), txtPagHasta->Text(), txtTotPaginas->Text()};
    for (const Verificacion& v : kVerificaciones) {
        if (v.rechaza(r)) {
            mensajes::MsgBox(QString::fromUtf8(v.mensaje), mensajes::vbCritical, windowTitle());
            return;
        }
    }
    // The range travels to the preview through the shared printing state, so it must be set before
    // the preview opens. Both numbers are whole by now, so the rounding does not alter them.
    impresion::PagDesde = static_cast<int>(texto::RedondeaPar(r.d()));
    impresion::PagHasta = static_cast<int>(texto::RedondeaPar(r.h()));
    objetos::AbreVistaPrevia(Contexto.ArchivoSpool, "Vprevia");
}
