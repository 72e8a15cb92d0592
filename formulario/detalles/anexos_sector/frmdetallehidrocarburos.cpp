#include "formulario/detalles/anexos_sector/frmdetallehidrocarburos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cstdlib>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/anexos_sector/familia.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
namespace an = sector::anexo;
namespace ca = sector::calculo;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const utilitario::Utilitario& util() {
    static const utilitario::Utilitario respaldo;
    return estado::objUtilitario ? *estado::objUtilitario : respaldo;
}

constexpr texto::ColorVB kCian = texto::RGB(0, 255, 255);

bool Digito(int k) { return (k >= '0' && k <= '9') || k == controles::vbKeyBack; }
bool Letra(int k) { return k >= 'A' && k <= 'Z'; }

}  // namespace

frmDetalleHidrocarburos::frmDetalleHidrocarburos(QWidget* padre)
    : RegistroFila(padre), d_(an::Hidrocarburos()) {
    setObjectName(QStringLiteral("frmDetalleHidrocarburos"));
    setWindowTitle(u(d_.caption));
    construye();
}

void frmDetalleHidrocarburos::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    NroAnexo = Entrada(QStringLiteral("NroAnexo"));
    NroLote = Entrada(QStringLiteral("NroLote"));
    AplicaREI = valores.valor(QStringLiteral("AplicaREI")).toBool();
    ConOtrosContratos = valores.valor(QStringLiteral("ConOtrosContratos")).toBool();
}

CajaTexto* frmDetalleHidrocarburos::Caja(int i) const { return (*txtValor)[i]; }

void frmDetalleHidrocarburos::construye() {
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new controles::Marco(u(d_.marco), this);
    marco->setObjectName(QStringLiteral("fraAnexo"));
    lblTab2 = new controles::Etiqueta(QString(), this);
    lblTab2->setObjectName(QStringLiteral("lblTab2(0)"));
    QFont negrita = lblTab2->font();
    negrita.setBold(true);
    lblTab2->setFont(negrita);
    raiz->addWidget(lblTab2);
    auto* g = new QGridLayout(marco);
    txtValor = new controles::ArregloCajas(QStringLiteral("txtValor"), this);
    mkeFecFirma = new controles::FechaMascara(marco, QStringLiteral("mkeFecFirma"));
    mkeFecVigencia = new controles::FechaMascara(marco, QStringLiteral("mkeFecVigencia"));
    for (auto* f : {mkeFecFirma, mkeFecVigencia}) f->setBackColor(controles::vbWhite);
    const int anchoMonto = controles::TwipsAPixeles(1700);
    for (const an::Caja& c : d_.cajas) {
        CajaTexto* caja = txtValor->agrega(c.indice, marco);
        caja->setMaxLength(c.largo);
        auto* rotulo = new controles::Etiqueta(u(c.rotulo), marco);
        rotulo->setObjectName(QStringLiteral("lblValor(%1)").arg(c.indice));
        rotulo->setWordWrap(false);
        lblValor[c.indice] = rotulo;
        if (c.clase != an::Clase::Texto) {
            caja->setAlignment(Qt::AlignRight);
            caja->setFixedWidth(anchoMonto);
        }
        switch (c.origen) {
            case an::Origen::Usuario:
                caja->setBackColor(controles::vbWhite);
                break;
            case an::Origen::Detalle:
                caja->setBackColor(kCian);
                break;
            case an::Origen::Calculada:
                caja->setBackColor(controles::vbButtonFace);
                caja->setLocked(true);
                break;
            case an::Origen::Bloqueada:
                caja->setBackColor(controles::vbButtonFace);
                caja->setLocked(true);
                caja->setEnabled(false);
                break;
            case an::Origen::Opcional:
                caja->setBackColor(controles::vbButtonFace);
                caja->setEnabled(false);
                break;
        }
    }
    // Identification across the frame, then the balance and the income
    // statement on the left and the taxable income and tax on the right.
    int fila = 0;
    for (int i : {0, 1}) {
        g->addWidget(lblValor[i], fila, 0, 1, 2);
        g->addWidget(Caja(i), fila++, 2, 1, 3);
    }
    auto* lFirma = new controles::Etiqueta(u("Fecha de Firma del Convenio"), marco);
    auto* lVigencia = new controles::Etiqueta(u("Fecha de Vigencia del Convenio"), marco);
    for (auto* l : {lFirma, lVigencia}) l->setWordWrap(false);
    g->addWidget(lFirma, fila, 0);
    g->addWidget(mkeFecFirma, fila, 1, Qt::AlignLeft);
    g->addWidget(lVigencia, fila, 3);
    g->addWidget(mkeFecVigencia, fila++, 4, Qt::AlignLeft);
    const int inicio = fila;
    for (int i : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        g->addWidget(lblValor[i], fila, 0);
        g->addWidget(Caja(i), fila++, 1);
    }
    fila = inicio;
    for (int i = 15; i <= 27; ++i) {
        g->addWidget(lblValor[i], fila, 3);
        g->addWidget(Caja(i), fila++, 4);
    }
    g->setColumnMinimumWidth(2, 16);
    Caja(0)->setFixedWidth(controles::TwipsAPixeles(2200));
    raiz->addWidget(marco);

    fraSistema = new controles::Marco(u("Seleccionar sistema de arrastre de pérdidas A o B"), this);
    fraSistema->setObjectName(QStringLiteral("fraSistema"));
    optSistema = new controles::FamiliaOpciones(QStringLiteral("optSistema"), this);
    auto* ls = new QHBoxLayout(fraSistema);
    ls->addWidget(optSistema->agrega(0, QStringLiteral("A"), fraSistema));
    ls->addWidget(optSistema->agrega(1, QStringLiteral("B"), fraSistema));
    raiz->addWidget(fraSistema);
    // Nothing ever shows the choice: the user neither sees nor changes it.
    fraSistema->setVisible(false);
    sistema(false);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtValor, &controles::ArregloCajas::Change, this, [this](int i) { cambio(i); });
    for (const an::Caja& c : d_.cajas) {
        CajaTexto* caja = Caja(c.indice);
        const int i = c.indice;
        caja->KeyPress = [this, i](int& k) { teclaCaja(i, k); };
        connect(caja, &CajaTexto::GotFocus, this, [this, caja, c] {
            if (c.clase == an::Clase::Texto || c.clase == an::Clase::Plazo)
                caja->setMaxLength(c.largo);
            else if (c.clase != an::Clase::Tasa)
                caja->setMaxLength(12);
            if (!caja->Text().isEmpty()) caja->setText(an::Edicion(caja->Text(), c.clase));
        });
        connect(caja, &CajaTexto::LostFocus, this, [this, caja, c] {
            const an::Cargada v = an::Vista(caja->Text(), c.clase);
            caja->setMaxLength(v.largo > 0 ? v.largo : c.largo);
            if (!caja->Text().isEmpty()) caja->setText(v.texto);
        });
        if (c.origen == an::Origen::Detalle)
            connect(caja, &CajaTexto::DblClick, this, [this, i] { abreDetalle(i); });
    }
    // A complete valid validity date decides the loss system again.
    connect(mkeFecVigencia, &CajaTexto::LostFocus, this, [this] {
        if (mkeFecVigencia->Completo() &&
            (mkeFecVigencia->Vacio() || mkeFecVigencia->Fecha().isValid()))
            SistemaPerdida();
    });
}

datos::Fila frmDetalleHidrocarburos::clave() const {
    datos::Fila k = Duenos();
    if (!NroLote.isEmpty())
        k.pon(QStringLiteral("nro_lote"), NroLote);
    else
        k.pon(QStringLiteral("nro_anexo"), qlonglong(texto::Val(texto::Trim(NroAnexo))));
    return k;
}

DialogoFila::Descripcion frmDetalleHidrocarburos::describe_() {
    DialogoFila::Descripcion d;
    d.base = estado::BaseDatos;
    d.tabla = QStringLiteral("TMPFKXOHIDROCAR");
    d.clave = clave();
    using S = DialogoFila::Sucio;
    auto campoCaja = [this](const an::Caja& c) {
        DialogoFila::Campo campo;
        CajaTexto* caja = Caja(c.indice);
        campo.control = caja;
        campo.columna = QString::fromLatin1(c.columna);
        campo.sucio = S::Nunca;  // the change reaction and the key reaction mark
        campo.lee = [caja, c]() -> QVariant { return an::Guardada(caja->Text(), c.clase); };
        campo.pon = [caja, c](const QVariant& v) {
            const an::Cargada k = an::Cargar(v, c.carga);
            if (k.largo > 0) caja->setMaxLength(k.largo);
            caja->setText(k.texto);
        };
        return campo;
    };
    // The load's order: the block number, the description, the dates, then
    // the boxes by position, the loss system last.
    DialogoFila::Campo lote = campoCaja(d_.caja(0));
    lote.esClave = true;
    d.campos.push_back(std::move(lote));
    d.campos.push_back(campoCaja(d_.caja(1)));
    for (auto [fecha, columna] :
         {std::pair{mkeFecFirma, "fec_firma_conv"}, std::pair{mkeFecVigencia, "fec_vigen_conv"}})
        d.campos.push_back({.control = fecha,
                            .columna = QString::fromLatin1(columna),
                            .sucio = S::Tecla,
                            .manejo = DialogoFila::Manejo::Fecha});
    for (const an::Caja& c : d_.cajas)
        if (c.indice >= 4) d.campos.push_back(campoCaja(c));
    DialogoFila::Campo sistemaCampo;
    sistemaCampo.control = optSistema;
    sistemaCampo.columna = QStringLiteral("ind_sistema");
    sistemaCampo.sucio = S::Nunca;
    sistemaCampo.lee = [this]() -> QVariant {
        const int s = optSistema->Seleccionado();
        return s == 0 ? QStringLiteral("A") : s == 1 ? QStringLiteral("B") : QString();
    };
    sistemaCampo.pon = [this](const QVariant& v) {
        const QString t = v.toString();
        if (t == QLatin1String("A"))
            (*optSistema)[0]->setValue(true);
        else if (t == QLatin1String("B"))
            (*optSistema)[1]->setValue(true);
        else
            optSistema->Ninguno();
    };
    d.campos.push_back(std::move(sistemaCampo));

    auto& p = d.politica;
    p.marcaTrasCarga = true;
    p.cargaSi = [this] { return !NroLote.isEmpty(); };
    p.columnasDuplicado = {QStringLiteral("tip_doc_d"), QStringLiteral("doc_id_d"),
                           QStringLiteral("periodo"), QStringLiteral("formulario"),
                           QStringLiteral("nro_lote")};
    p.textoDuplicado = u("Ya se registró este lote.");
    // nro_anexo is a byte.
    p.antesDeGrabar = {{[this] { return Agregando() && texto::Val(texto::Trim(NroAnexo)) > 255; },
                        u("No se puede registrar más de 255 anexos.")}};
    p.focoTrasAlta = Caja(0);
    p.cierreComoSalida = true;
    p.alNoGuardar = [this] { alNoGuardar(); };
    p.ayuda = d_.ayuda;

    const auto foco = [this](int i) -> QWidget* { return i < 0 ? nullptr : Caja(i); };
    // The rule table runs as one check: the first failure shows its text.
    d.reglas.push_back({[this, foco] {
                            const an::Falla f =
                                an::Valida(an::ReglasHidrocarburos(), registro(), util());
                            if (f.numero == 0) return false;
                            MuestraFalla(f.mensaje, foco(f.foco));
                            return true;
                        },
                        QString()});
    return d;
}

bool frmDetalleHidrocarburos::Form_Load() {
    HelpContextID = d_.ayuda;
    if (NroLote.isEmpty())
        NroAnexo = QString::number(qlonglong(texto::Val(texto::Trim(NroAnexo))) + 1);
    describe(describe_());
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonAceptar());
    botones->addWidget(BotonSalir());
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->addLayout(botones);
    if (!RegistroFila::Form_Load()) return false;
    rotulaAnexo();
    auto apaga = [this](int i) {
        Caja(i)->setText(QString());
        Caja(i)->setEnabled(false);
        Caja(i)->setBackColor(controles::vbButtonFace);
    };
    if (!AplicaREI)
        for (int i : {11, 12}) apaga(i);
    if (!ConOtrosContratos) apaga(17);
    return true;
}

void frmDetalleHidrocarburos::rotulaAnexo() { lblTab2->setCaption("Anexo " + NroAnexo); }

void frmDetalleHidrocarburos::AlLimpiar() {
    mkeFecFirma->setText(QStringLiteral("__/__/____"));
    mkeFecVigencia->setText(QStringLiteral("__/__/____"));
    Caja(0)->setEnabled(true);
    Caja(0)->setBackColor(controles::vbWhite);
    NroAnexo = QString::number(qlonglong(texto::Val(texto::Trim(NroAnexo))) + 1);
    rotulaAnexo();
    defineClave(clave());
    sistema(false);
}

ca::Cajas frmDetalleHidrocarburos::cajas() const {
    ca::Cajas c;
    for (const an::Caja& k : d_.cajas) c[k.indice] = Caja(k.indice)->Text();
    return c;
}

an::Registro frmDetalleHidrocarburos::registro() const {
    an::Registro r;
    r.cajas = cajas();
    r.firma = mkeFecFirma->Text();
    r.vigencia = mkeFecVigencia->Text();
    r.ejercicio = estado::Ejercicio;
    return r;
}

void frmDetalleHidrocarburos::cambio(int i) {
    for (an::Paso p : d_.cambio(i)) {
        switch (p) {
            case an::Paso::ParExcluyente:
                if (!Cargando() && !Limpiando()) excluyentes(i);
                break;
            case an::Paso::Regla17:
                regla17();
                break;
            case an::Paso::Regla23:
                regla23();
                break;
            case an::Paso::Sistema:
                SistemaPerdida();
                break;
            case an::Paso::Utilidad:
                Calcular_Util_Perd();
                break;
            case an::Paso::Renta:
                CalcularTot_RtaImp_Perd();
                break;
            case an::Paso::Neta:
                CalcularRenta_Neta_Imponible();
                break;
            case an::Paso::Impuesto:
                CalcularImpuesto_a_la_Renta();
                break;
        }
    }
    Modificado = true;
}

void frmDetalleHidrocarburos::excluyentes(int i) {
    const int j = i == 11 ? 12 : 11;
    if (std::llabs(ca::Valor(Caja(i)->Text())) <= 0 || std::llabs(ca::Valor(Caja(j)->Text())) <= 0)
        return;
    const QString ni = u(d_.caja(i).rotulo), nj = u(d_.caja(j).rotulo);
    const int r =
        mensajes::MsgBox("Las casillas " + ni + " y " + nj + u(" son excluyentes.") + "\n" +
                             u("¿Desea registrar información en la casilla ") + ni + "?.",
                         mensajes::vbYesNo + mensajes::vbQuestion, windowTitle());
    const int vacia = r == mensajes::vbYes ? j : i;
    const int enfocada = r == mensajes::vbYes ? i : j;
    Caja(vacia)->setText(QString());
    if (Caja(enfocada)->isEnabled()) Caja(enfocada)->setFocus();
}

void frmDetalleHidrocarburos::pinta(int i, bool habilitada) {
    CajaTexto* c = Caja(i);
    if (!habilitada) c->setText(QString());
    c->setEnabled(habilitada);
    c->setBackColor(habilitada ? controles::vbWhite : controles::vbButtonFace);
}

void frmDetalleHidrocarburos::regla17() {
    if (std::llabs(ca::Valor(Caja(16)->Text())) == 0) {
        if (ConOtrosContratos) pinta(17, true);
    } else {
        pinta(17, false);
    }
}

void frmDetalleHidrocarburos::regla23() { pinta(23, ca::Valor(Caja(20)->Text()) > 0); }

void frmDetalleHidrocarburos::sistema(bool aplica) {
    if (!aplica) optSistema->Ninguno();
    fraSistema->setEnabled(aplica);
    optSistema->setEnabled(aplica);
}

void frmDetalleHidrocarburos::SistemaPerdida() {
    const ca::Cajas c = cajas();
    sistema(ca::SistemaPerdidaAplica(c[21], c[22], c[4], mkeFecVigencia->Text(), estado::Ejercicio,
                                     util()));
}

void frmDetalleHidrocarburos::Calcular_Util_Perd() {
    const ca::Par p = ca::UtilidadPerdida(cajas());
    Caja(15)->setText(p.positivo);
    Caja(16)->setText(p.negativo);
}

void frmDetalleHidrocarburos::CalcularTot_RtaImp_Perd() {
    const ca::Par p = ca::RentaImponible(cajas());
    Caja(20)->setText(p.positivo);
    Caja(21)->setText(p.negativo);
}

void frmDetalleHidrocarburos::CalcularRenta_Neta_Imponible() {
    Caja(24)->setText(ca::RentaNeta(cajas()));
}

void frmDetalleHidrocarburos::CalcularImpuesto_a_la_Renta() {
    Caja(27)->setText(ca::Impuesto(cajas()));
}

void frmDetalleHidrocarburos::teclaCaja(int i, int& k) {
    if (k == controles::vbKeyReturn) {
        if (d_.caja(i).origen == an::Origen::Detalle) {
            k = 0;
            abreDetalle(i);
        }
        return;
    }
    const an::Caja& c = d_.caja(i);
    CajaTexto* caja = Caja(i);
    if (i == 18 || i == 19) {
        // A digit opens the assistant and is not typed; nothing else is.
        const bool digito = k >= '0' && k <= '9';
        k = 0;
        Modificado = true;
        if (digito) abreDetalle(i);
        return;
    }
    if (c.clase == an::Clase::Texto) {
        k = QChar(k).toUpper().unicode();
        const bool vale = Letra(k) || Digito(k) || (i == 1 && k == ' ');
        if (!vale) k = 0;
        Modificado = true;
        return;
    }
    if (c.clase == an::Clase::Signo && k == '-') {
        const QString t = caja->Text();
        if (t.contains(QLatin1Char('-'))) {
            k = 0;
        } else if (!t.isEmpty()) {
            k = 0;
            caja->setText("-" + t);
        } else {
            Modificado = true;
        }
        return;
    }
    if (c.clase == an::Clase::Signo) {
        k = util().FiltraTecla(k, false, false, false);
        Modificado = true;
        return;
    }
    if (c.clase == an::Clase::Tasa) {
        if (k == '.' && caja->Text().contains(QLatin1Char('.'))) {
            k = 0;
            return;
        }
        k = util().FiltraTecla(k, true, false, false);
        caja->setMaxLength(caja->Text().contains(QLatin1Char('.')) || k == '.' ? 6 : 3);
        Modificado = true;
        return;
    }
    if (!Digito(k)) k = 0;
    Modificado = true;
}

void frmDetalleHidrocarburos::abreDetalle(int i) {
    CajaTexto* lote = Caja(0);
    const QString numero = lote->Text();
    if (texto::Trim(numero).isEmpty()) {
        MuestraFalla(i == 18 ? u("Para ingresar a registrar las Adiciones debe primero ingresar el "
                                 "Número de Lote en Exploración y/o Explotación o Actividad")
                             : u("Para ingresar a registrar las Deducciones debe primero ingresar "
                                 "el Número de Lote en Exploración y/o Explotación o Actividad"));
        return;
    }
    Resguarda([&] {
        // Else a new block would edit the details of a stored one.
        if (Agregando() && ExisteLote()) {
            MuestraFalla(
                u("Ya se registró este Número de Lote en Exploración y/o Explotación o "
                  "Actividad"));
            return;
        }
        if (lote->isEnabled()) {
            lote->setEnabled(false);
            lote->setBackColor(controles::vbButtonFace);
            // A new block never inherits the details a block left unsaved.
            if (Agregando()) sector::BorraHuerfanos(estado::Base(), Contexto.RucDeclarante, numero);
        }
        despachador::Argumentos a{.Ruc = Contexto.RucDeclarante,
                                  .Modo = Contexto.Accion,
                                  .Texto = QString(),
                                  .Casilla = QString(),
                                  .DesdeHistorico = Contexto.DesdeHistorico,
                                  .Correlativo = Contexto.Correlativo};
        const QString h = QStringLiteral("H");
        if (i == 14) {
            a.Clave = QStringLiteral("frmpergan");
            a.Parametros = {Caja(14)->Text(), NroAnexo, numero, h};
        } else {
            a.Clave =
                i == 18 ? QStringLiteral("DetAdicionesMH") : QStringLiteral("DetDeduccionesMH");
            a.Parametros = {NroAnexo, numero, h};
        }
        const bool construido = despachador::DialogoConstruido(a.Clave);
        const QVariant r = despachador::AbreFormulario(a);
        if (construido && r.isValid()) Caja(i)->setText(r.toString());
    });
    controles::DoEvents();
    if (Caja(i)->isEnabled() && Caja(i)->isVisibleTo(this)) Caja(i)->setFocus();
    controles::DoEvents();
    comunes::EnviaTab(QStringLiteral("TAB"));
}

void frmDetalleHidrocarburos::alNoGuardar() {
    const QString numero = Caja(0)->Text();
    if (texto::Trim(numero).isEmpty()) return;
    datos::Base& base = estado::Base();
    if (Agregando()) {
        sector::BorraHuerfanos(base, Contexto.RucDeclarante, numero);
        return;
    }
    if (Caja(18)->Text().isEmpty())
        sector::Borra(base, sector::Adiciones(), Contexto.RucDeclarante, numero);
    if (Caja(19)->Text().isEmpty())
        sector::Borra(base, sector::Deducciones(), Contexto.RucDeclarante, numero);
}

}  // namespace detalles
