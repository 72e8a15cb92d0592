#pragma once
// The fixture of the tests over every dialog of the dispatcher's table: the
// program's state on an installed suite, every window registered, a dialog
// opened with its row's values as the dispatcher gives them.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QVariantMap>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "comun/esquema/esquema.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ventana.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

namespace prueba_dialogos {

// Colours of a dark desktop theme, its disabled texts dimmed.
inline QPalette PaletaOscura() {
    QPalette p;
    const QColor fondo(0x35, 0x35, 0x35), base(0x2d, 0x2d, 0x2d), letra(0xee, 0xee, 0xec),
        apagada(0x91, 0x91, 0x90);
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = g == QPalette::Disabled;
        p.setColor(g, QPalette::Window, fondo);
        p.setColor(g, QPalette::WindowText, off ? apagada : letra);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, fondo);
        p.setColor(g, QPalette::Text, off ? apagada : letra);
        p.setColor(g, QPalette::Button, fondo);
        p.setColor(g, QPalette::ButtonText, off ? apagada : letra);
        p.setColor(g, QPalette::Light, QColor(0x48, 0x48, 0x48));
        p.setColor(g, QPalette::Midlight, QColor(0x3e, 0x3e, 0x3e));
        p.setColor(g, QPalette::Mid, QColor(0x24, 0x24, 0x24));
        p.setColor(g, QPalette::Dark, QColor(0x1b, 0x1b, 0x1b));
        p.setColor(g, QPalette::Shadow, Qt::black);
        p.setColor(g, QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::ToolTipBase, fondo);
        p.setColor(g, QPalette::ToolTipText, letra);
        p.setColor(g, QPalette::PlaceholderText, apagada);
    }
    return p;
}

// The screen's area a window may take.
inline QRect Util() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A shown window's frame outside the screen's available area, described
// after `prefijo`; empty when the area holds it.
inline QString Fuera(QWidget* v, const QString& prefijo) {
    arnes::Procesa();
    const QRect f = v->frameGeometry();
    if (Util().contains(f)) return QString();
    return prefijo +
           QStringLiteral("%1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
}

// The width of the widest word of `t`, where a wrapped text cannot break.
inline int PalabraMasAncha(const QFontMetrics& fm, const QString& t) {
    int m = 0;
    for (const QString& p : t.split(QRegularExpression(QStringLiteral("\\s+"))))
        m = std::max(m, fm.horizontalAdvance(p));
    return m;
}

// The table a grid's query reads (null when the schema has none of its
// name) and the query's filters, each with the value it names or is bound to.
struct TablaDeGrilla {
    const esquema::Tabla* tabla = nullptr;
    QVariantMap filtro;
};

inline TablaDeGrilla TablaYFiltro(const controles::ControlDatos* d) {
    static const QRegularExpression desde(QStringLiteral("\\bFROM\\s+\"?(\\w+)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression igual(
        QStringLiteral("\"?(\\w+)\"?\\s*=\\s*(\\?|'([^']*)'|([0-9]+))"));
    TablaDeGrilla r;
    r.tabla = esquema::busca(desde.match(d->RecordSource()).captured(1));
    if (!r.tabla) return r;
    int k = 0;
    for (auto it = igual.globalMatch(d->RecordSource()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2) != "?")
            r.filtro[m.captured(1).toLower()] = m.captured(3) + m.captured(4);
        else if (k < d->Parametros().size())
            r.filtro[m.captured(1).toLower()] = d->Parametros()[k++];
    }
    return r;
}

// Two rows in the table behind each grid of `v`, as its query selects them:
// its filters' values, a long name and a wide amount in the other columns.
inline void SiembraFilas(QWidget* v, datos::Base& db) {
    for (controles::GrillaDatos* g : v->findChildren<controles::GrillaDatos*>()) {
        controles::ControlDatos* d = g->DataSource();
        if (!d) continue;
        const auto [t, filtro] = TablaYFiltro(d);
        if (!t) continue;
        d->Refresh();
        for (int n = g->Filas(); n < 2; ++n) {
            QVariantMap fila;
            for (const esquema::Columna& c : t->columnas) {
                const QString clave = c.nombre.toLower();
                if (filtro.contains(clave)) {
                    fila[c.nombre] = filtro[clave];
                } else if (t->esClave(c.nombre)) {
                    fila[c.nombre] = QString::number(n + 1);
                } else if (c.tipo == esquema::Tipo::Texto) {
                    const QString largo = QStringLiteral("COMERCIALIZADORA ANDINA DEL SUR SAC");
                    fila[c.nombre] = c.ancho > 0 ? largo.left(c.ancho) : largo;
                } else {
                    fila[c.nombre] = 12345678;
                }
            }
            try {
                pruebas::InsertaFila(db, t->nombre, fila);
            } catch (const std::exception&) {
                break;  // a row the table's own rules refuse: the grid shows fewer
            }
        }
        d->Refresh();
    }
    arnes::Procesa();
}

using despachador::Argumentos;
using despachador::Cuando;

class Dialogos : public pruebas::SuiteInstalada {
protected:
    void SetUp() override {
        SuiteInstalada::SetUp();
        estado::Reinicia();
        ventanas::RegistraTodas();
        estado::BaseDatos = &db();
        estado::ArchivoBase = db().ruta();
        estado::objUtilitario = &util;
        estado::Formulario = "0KZO";
        estado::Ejercicio = "2018";
        estado::RutaSistema = suite().carpeta();
        estado::RutaTemporal = suite().temporal();
        estado::RutaReportes = suite().reportes();
        estado::UsuarioSistema = "USUARIO";
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        // A window a load opens in turn is recorded, not shown.
        ventanas::EstableceMostrador([](controles::Ventana*) { return int(QDialog::Rejected); });
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        controles::InstalaProveedorBase(nullptr);
        estado::Reinicia();
    }

    // The dialog of a key as the dispatcher gives it its row's values,
    // shown and active.
    std::unique_ptr<controles::Ventana> Abre(const QString& clave, short modo = 1);
    // The way out a user sees: the one button captioned Salir, Cancelar or
    // Cerrar; null when none or more.
    static QAbstractButton* BotonDeSalida(QWidget* v);
    // A stored declaration of plan 1 (its boxes open, 359 holding 1234567)
    // of taxpayer 20100000001 named `razon`, loaded into `f` and shown.
    bool CargaGuardada(declaracion::FrmKXI& f, const QString& razon);

    arnes::Escenario esc;
    utilitario::Utilitario util;
};

// The arguments of a call with every entry the row takes, none of the
// conditions holding, or the one given holding.
inline Argumentos ArgumentosDe(const despachador::Fila& fila, Cuando cumplida) {
    int entradas = 0;
    for (const despachador::Propiedad& p : fila.propiedades)
        entradas = std::max(entradas, p.indice + 1);
    Argumentos a{.Ruc = "20100000001",
                 .Modo = 1,
                 .Clave = fila.clave,
                 .Texto = "100",
                 .Casilla = "100",
                 .Correlativo = "001"};
    for (int i = 0; i < entradas; ++i) a.Parametros << QString("1");
    switch (cumplida) {
        case Cuando::Siempre:
            break;
        case Cuando::Casilla539:
            a.Casilla = "539";
            break;
        case Cuando::CasillaMinaOLote:
            a.Casilla = "1";
            break;
        case Cuando::TextoMinaOLote:
            a.Texto = "1";
            break;
    }
    return a;
}

inline std::unique_ptr<controles::Ventana> Dialogos::Abre(const QString& clave, short modo) {
    const despachador::Fila* fila = despachador::BuscaClave(clave);
    if (!fila) throw std::runtime_error(("sin fila: " + clave).toStdString());
    std::unique_ptr<controles::Ventana> v(ventanas::Crea(fila->dialogo));
    Argumentos a = ArgumentosDe(*fila, Cuando::Siempre);
    a.Modo = modo;
    // Values a dialog needs to open at all: the credits' list and editor
    // serve boxes 125, 129 and 136, the income breakdown 461, 473, 475 and
    // 476, the detail importer its modes (11 the rentals).
    if (clave == "frmAnexo136") a.Casilla = "136";
    if (clave == "frmDetalleCredReinversIng") a.Texto = "136";
    if (clave == "frmpergan2015") a.Texto = "461";
    if (clave == "frmImportarGastoPresent") a.Parametros[1] = "11";
    despachador::Entrega(*v, despachador::Convierte(*fila, a));
    arnes::Muestra(v.get());
    return v;
}

inline bool Dialogos::CargaGuardada(declaracion::FrmKXI& f, const QString& razon) {
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
             {"805", "0"}, {"213", "1"}, {"870", "1"}, {"878", "0"}, {"359", "1234567"}})
        pruebas::InsertaFila(db(), "DET", {{"casilla", c}, {"i_valor", v}});
    suite().agregaContribuyente("20100000001", razon, "USUARIO");
    f.Contexto.ModoApertura = 1;
    f.Contexto.RucDeclarante = "20100000001";
    f.Contexto.RazonSocial = razon;
    if (!f.Carga()) return false;
    arnes::Muestra(&f);
    esc.limpia();
    return true;
}

inline QAbstractButton* Dialogos::BotonDeSalida(QWidget* v) {
    QAbstractButton* hallado = nullptr;
    for (QPushButton* b : v->findChildren<QPushButton*>()) {
        const QString t = QString(b->text()).remove(QLatin1Char('&'));
        if (!b->isVisibleTo(v) || (t != "Salir" && t != "Cancelar" && t != "Cerrar")) continue;
        if (hallado) return nullptr;
        hallado = b;
    }
    return hallado;
}

}  // namespace prueba_dialogos
