// The detail sections' button arrays over their working tables, with a
// stand-in row dialog that records what the dispatcher handed it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>

#include "comun/datos/datos.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"

using namespace declaracion;
using prueba::kRuc;

namespace {

struct Apertura {
    QString dialogo;
    short accion;
    QVariantList valores;  // what the dispatcher converted, in its order
};

std::vector<Apertura>* g_aperturas = nullptr;

class Suplente : public controles::Ventana, public despachador::ConEntradas {
public:
    void RecibeEntradas(const despachador::Valores& v) override {
        Apertura a{objectName(), Contexto.Accion, {}};
        for (const auto& [nombre, valor] : v.todos()) a.valores << valor;
        g_aperturas->push_back(a);
    }
};

QVariantList Esperados(const QString& clave, short accion, const QVariantList& entradas,
                       const QString& ruc, const QString& correlativo = QString()) {
    const despachador::Fila* f = despachador::BuscaClave(clave);
    EXPECT_NE(f, nullptr) << clave.toStdString();
    if (!f) return {};
    // Kept in a local: the loop must not walk a temporary's list.
    const auto valores = despachador::Convierte(*f, {.Ruc = ruc,
                                                     .Modo = accion,
                                                     .Clave = clave,
                                                     .Correlativo = correlativo,
                                                     .Parametros = entradas});
    QVariantList r;
    for (const auto& [n, v] : valores.todos()) r << v;
    return r;
}

struct Lanzadores : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    std::vector<Apertura> aperturas;
    std::vector<std::pair<QString, ventanas::Fabrica>> previas;

    void SetUp() override {
        estado::ArchivoBase = db().ruta();
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        g_aperturas = &aperturas;
        QStringList claves;
        for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
            claves << QString::fromLatin1(l.clave);
            if (l.claveImporta) claves << QString::fromLatin1(l.claveImporta);
        }
        claves.removeDuplicates();
        for (const QString& c : claves) {
            const QString clase = despachador::BuscaClave(c)->dialogo;
            previas.emplace_back(clase, ventanas::Registra(clase, [clase] {
                                     auto* v = new Suplente;
                                     v->setObjectName(clase);
                                     return v;
                                 }));
        }
        ventanas::EstableceMostrador([](controles::Ventana*) { return int(QDialog::Accepted); });
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        for (auto& [clase, f] : previas) ventanas::Registra(clase, f);
        g_aperturas = nullptr;
        controles::InstalaProveedorBase(nullptr);
    }

    datos::Base& db() { return suite.base(); }
    int filas(const QString& tabla) {
        return db().escalar("SELECT COUNT(*) FROM " + tabla).toInt();
    }
    controles::ControlDatos& dc(const FrmKXI::Lanzador& l) {
        return *form.Datos(QString::fromLatin1(l.datos));
    }
    controles::GrillaDatos& grilla(const FrmKXI::Lanzador& l) {
        return *form.Control<controles::GrillaDatos>(QString::fromLatin1(l.grilla));
    }
    void enlaza(const FrmKXI::Lanzador& l) {
        QString sql = "SELECT * FROM " + QString::fromLatin1(l.tabla);
        if (l.filtro) sql += " WHERE " + QString::fromLatin1(l.filtro);
        comunes::RefrescaData(dc(l), sql, grilla(l));
    }
    // Two rows that differ only in the last key column (and in the stored key).
    void siembra(const FrmKXI::Lanzador& l) {
        for (int n = 1; n <= 2; ++n) {
            QVariantMap v;
            if (l.filtro) v["ind_tipo_oper"] = QString::fromLatin1(l.filtro).right(1);
            if (QLatin1String(l.tabla) == QLatin1String("TMPFKZAEXPORTA"))
                v["fec_embarque"] = QDate(2018, 5, 2);
            for (int i = 0; i < int(l.claves.size()); ++i) {
                // the financial operations are stored by correl_cont
                const bool varia = i + 1 == int(l.claves.size()) || (l.filtro && i == 0);
                const int k = varia ? n : 1;
                const FrmKXI::ClaveFila& c = l.claves[i];
                v[QString::fromLatin1(c.columna)] =
                    c.tipo == FrmKXI::TipoClave::Numero  ? QVariant(k)
                    : c.tipo == FrmKXI::TipoClave::Texto ? QVariant(QString("T%1").arg(k))
                                                         : QVariant(QDate(2018, 1, k));
            }
            fila(QString::fromLatin1(l.tabla), v);
        }
    }
    QVariantList nuevas(const FrmKXI::Lanzador& l) {
        QVariantList e;
        for (int i = 0; i < l.entradas; ++i) e << QString();
        for (const auto& [i, v] : l.fijas) e[i] = QString::fromUtf8(v);
        return e;
    }
};

TEST_F(Lanzadores, CadaSeccionAbreModificaEliminaEImporta) {
    for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
        const QString arreglo = QString::fromLatin1(l.arreglo);
        const QString clave = QString::fromLatin1(l.clave);
        const QString tabla = QString::fromLatin1(l.tabla);
        SCOPED_TRACE(arreglo.toStdString());
        db().ejecuta("DELETE FROM " + tabla);
        aperturas.clear();
        esc.limpia();
        enlaza(l);

        // An empty section: modify opens nothing, delete asks for a row.
        form.Lanzador_Click(arreglo, l.modifica);
        EXPECT_TRUE(aperturas.empty());
        if (l.paro == FrmKXI::Paro::Protegido || l.paro == FrmKXI::Paro::Contado) {
            EXPECT_EQ(esc.textos(), QStringList{"No existen datos para modificar."});
        }
        esc.limpia();
        form.Lanzador_Click(arreglo, l.elimina);
        const QString sinFilas = l.reposicion == FrmKXI::Reposicion::Protegida
                                     ? "No existen datos para eliminar."
                                 : l.sinSeleccion ? QString::fromUtf8(l.sinSeleccion)
                                                  : "Tiene que seleccionar registro a eliminar.";
        EXPECT_EQ(esc.textos(), QStringList{sinFilas});

        // New: the fixed entries, action 1; the rows the dialog wrote show.
        siembra(l);
        esc.limpia();
        form.Lanzador_Click(arreglo, l.nuevo);
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].dialogo, despachador::BuscaClave(clave)->dialogo);
        EXPECT_EQ(aperturas[0].accion, 1);
        EXPECT_EQ(aperturas[0].valores, Esperados(clave, 1, nuevas(l), kRuc, form.Correlativo()));
        if (l.codigoCorrelativo) {
            EXPECT_EQ(form.Correlativo(), "3") << "after rows 1 and 2";
        }
        EXPECT_EQ(grilla(l).Filas(), 2) << "refreshed after the dialog";

        // Modify: the current row's cells in the member's order, action 2.
        QVariantList e = nuevas(l);
        for (int i = 0; i < int(l.columnas.size()); ++i)
            if (*l.columnas[i]) e[i] = grilla(l).Valor(QString::fromLatin1(l.columnas[i]));
        form.Lanzador_Click(arreglo, l.modifica);
        ASSERT_EQ(aperturas.size(), 2u);
        EXPECT_EQ(aperturas[1].accion, 2);
        const QString correlativo =
            l.correlativoFila ? grilla(l).Valor(l.correlativoFila).toString() : form.Correlativo();
        EXPECT_EQ(aperturas[1].valores, Esperados(clave, 2, e, kRuc, correlativo));

        // Delete answered No keeps both rows; Yes removes the current one only.
        esc.limpia();
        esc.responde(mensajes::vbNo);
        form.Lanzador_Click(arreglo, l.elimina);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, QString::fromUtf8(l.confirmacion));
        EXPECT_EQ(esc.cajas()[0].estilo, l.estilo);
        EXPECT_EQ(filas(tabla), 2);
        esc.responde(mensajes::vbYes);
        form.Lanzador_Click(arreglo, l.elimina);
        EXPECT_EQ(filas(tabla), 1);
        EXPECT_EQ(grilla(l).Filas(), 1);
        const QVariant ultima = db().escalar(
            "SELECT " + QString::fromLatin1(l.claves.back().columna) + " FROM " + tabla);
        EXPECT_EQ(ultima.toString(),
                  l.claves.back().tipo == FrmKXI::TipoClave::Numero ? "2"
                  : l.claves.back().tipo == FrmKXI::TipoClave::Texto
                      ? "T2"
                      : db().escalar("SELECT ?", {QDate(2018, 1, 2)}).toString());

        // Import: the mode in the second entry, action 1.
        if (l.importa >= 0) {
            form.Lanzador_Click(arreglo, l.importa);
            ASSERT_EQ(aperturas.size(), 3u);
            const QString ci = QString::fromLatin1(l.claveImporta);
            EXPECT_EQ(aperturas[2].valores,
                      Esperados(ci, 1, {QString(), QString::fromLatin1(l.modoImporta)}, kRuc));
        }
        // Any other element does nothing.
        const size_t antes = aperturas.size();
        form.Lanzador_Click(arreglo, 9);
        EXPECT_EQ(aperturas.size(), antes);
    }
}

TEST_F(Lanzadores, DesusoVuelveALaFilaModificadaYMarcaLosCambios) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdDistribucion");
    for (int n = 1; n <= 3; ++n)
        fila("TMPFKXUDESUSO", {{"tip_documento", 1},
                               {"num_documento", QString::number(n)},
                               {"num_inf_tecnico", "I"},
                               {"cod_activo", "A"}});
    enlaza(l);
    dc(l).setAbsolutePosition(2);
    form.Lanzador_Click("cmdDistribucion", 1);
    EXPECT_EQ(dc(l).AbsolutePosition(), 2) << "the modified row is current again";
    form.Lanzador_Click("cmdDistribucion", 0);
    EXPECT_EQ(dc(l).AbsolutePosition(), 0) << "a new row leaves the first current";

    // The row change marks the declaration; a double click modifies, except
    // on a sent declaration.
    form.Modificado = false;
    emit grilla(l).RowColChange(0, 0);
    EXPECT_TRUE(form.Modificado);
    aperturas.clear();
    emit grilla(l).DblClick();
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].accion, 2);
    form.Contexto.DesdeHistorico = true;
    emit grilla(l).DblClick();
    EXPECT_EQ(aperturas.size(), 1u);
}

TEST_F(Lanzadores, LosProyectosDeAmbasPaginasCompartenSuNumeracion) {
    const FrmKXI::Lanzador& d = *FrmKXI::BuscaLanzador("cmdDirecto");
    const FrmKXI::Lanzador& i = *FrmKXI::BuscaLanzador("cmdIndirecto");
    fila("TMPFKZEGASINV", {{"correl_proyecto", 1}, {"ind_beneficio", 1}});
    fila("TMPFKZEGASINV", {{"correl_proyecto", 3}, {"ind_beneficio", 2}});
    fila("TMPFKZEGASINV", {{"correl_proyecto", 2}, {"ind_beneficio", 2}});
    comunes::RefrescaData(dc(d), "SELECT * FROM TMPFKZEGASINV WHERE ind_beneficio = 1", grilla(d));
    comunes::RefrescaData(dc(i), "SELECT * FROM TMPFKZEGASINV WHERE ind_beneficio = 2", grilla(i));
    form.Lanzador_Click("cmdDirecto", 0);
    EXPECT_EQ(form.Correlativo(), "4");
    form.Lanzador_Click("cmdIndirecto", 0);
    EXPECT_EQ(form.Correlativo(), "4") << "the dialog wrote nothing: the same number again";
    ASSERT_EQ(aperturas.size(), 2u);
    EXPECT_EQ(aperturas[1].valores, Esperados("frmDetalleDirecto", 1, {"2", "", ""}, kRuc, "4"));

    // Modify names the project by its own number; the form field stays.
    dc(i).setAbsolutePosition(1);
    ASSERT_EQ(grilla(i).Valor("correl_proyecto").toString(), "2");
    const QVariantList esperados = Esperados(
        "frmDetalleDirecto", 2,
        {"2", grilla(i).Valor("ind_vinculo"), grilla(i).Valor("tip_proyecto")}, kRuc, "2");
    form.Lanzador_Click("cmdIndirecto", 1);
    ASSERT_EQ(aperturas.size(), 3u);
    EXPECT_EQ(aperturas[2].accion, 2);
    EXPECT_EQ(aperturas[2].valores, esperados);
    EXPECT_EQ(form.Correlativo(), "4");

    dc(i).setAbsolutePosition(1);

    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdIndirecto", 2);
    EXPECT_EQ(db().escalar("SELECT group_concat(correl_proyecto) FROM (SELECT correl_proyecto "
                           "FROM TMPFKZEGASINV ORDER BY 1)")
                  .toString(),
              "1,3");
}

TEST_F(Lanzadores, UnDialogoNoConstruidoSeAvisaYLaSeccionSeRelee) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdMermas");
    ventanas::Registra("frmDetalleMermas", {});
    enlaza(l);
    fila("TMPFKXEMERMAS", {{"ind_inf_tecnico", 1},
                           {"tip_documento", 1},
                           {"num_documento", "X"},
                           {"num_inf_tecnico", "Y"}});
    form.Lanzador_Click("cmdMermas", 0);
    ASSERT_EQ(esc.textos().size(), 1);
    EXPECT_TRUE(esc.textos()[0].contains("aún no está disponible"))
        << esc.textos()[0].toStdString();
    EXPECT_EQ(grilla(l).Filas(), 1);
}

TEST_F(Lanzadores, UnBorradoFallidoSeInformaYNoCierraLaForma) {
    const FrmKXI::Lanzador& l = *FrmKXI::BuscaLanzador("cmdDistribucion");
    fila("TMPFKXUDESUSO", {{"tip_documento", 1}, {"num_documento", "1"}});
    enlaza(l);
    db().ejecuta(
        "CREATE TRIGGER falla BEFORE DELETE ON TMPFKXUDESUSO BEGIN "
        "SELECT RAISE(ABORT, 'bloqueado'); END");
    esc.responde(mensajes::vbYes);
    form.Lanzador_Click("cmdDistribucion", 2);
    EXPECT_EQ(filas("TMPFKXUDESUSO"), 1);
    ASSERT_GE(esc.cajas().size(), 2u);
    EXPECT_EQ(esc.cajas().back().titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(grilla(l).Filas(), 1);
}

}  // namespace
