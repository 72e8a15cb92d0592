// The detail lists of box 123 (foreign-source tax) and of the credits and
// other additions and deductions, with their row editors, offscreen on an
// installed suite: the rules as tables on dialogs never shown, the lists
// through the dispatcher as the declaration form and the assistants open
// them, and the rows written column by column.
#include <gtest/gtest.h>

#include <QTableView>
#include <deque>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/detalles/listas/frmdetallecredreinversing.h"
#include "formulario/detalles/listas/frmdetallefuenteext.h"
#include "formulario/detalles/listas/frmlstdetallecredreinvers.h"
#include "formulario/detalles/listas/frmlstdetfuenteext.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"

using detalles::frmDetalleCredReinversIng;
using detalles::frmDetalleFuenteExt;
using detalles::frmLstDetalleCredReinvers;
using detalles::frmLstDetFuenteExt;

namespace {

const QString kDeclarante = QStringLiteral("20100047218");
const QString kOtro = QStringLiteral("20512345671");
const QString kTituloFuente = QStringLiteral("Registro Inversiones en el Extranjero");
const QString kSalida =
    QString::fromUtf8("¿El formulario ha sido modificado, desea guardar los cambios?");

// The fixture of both: the countries group seeded (the installer does not
// write it), the dispatcher's windows shown by a script of steps.
class Listas : public pruebas::SuitePrograma {
protected:
    QStringList aVaciar() const override {
        return {"TMPFKZARTAFTEEXT", "TMPFKZECREDITOS", "TMPFKXUOTRAS"};
    }
    void SetUp() override {
        SuitePrograma::SetUp();
        ventanas::RegistraTodas();
        db().ejecuta("DELETE FROM PARAM WHERE Numero = '976'");
        for (const auto& [codigo, nombre] :
             {std::pair{"9002", "BRASIL"}, {"9001", "ALEMANIA"}, {"9589", "PAIS NO ESPECIFICADO"}})
            db().ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', ?, ?)",
                         {codigo, QString(nombre).leftJustified(45)});
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        SuitePrograma::TearDown();
    }

    static controles::BotonComando* Boton(QWidget* v, int i) {
        return arnes::Busca<controles::BotonComando>(v, QString("cmdAccion(%1)").arg(i));
    }
    // The item of a list whose text starts (or, code at the end, ends) so.
    static int Item(controles::ListaDesplegable* l, const QString& texto) {
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->List(i).startsWith(texto) || l->List(i).trimmed().endsWith(texto)) return i;
        ADD_FAILURE() << "sin item " << texto.toStdString();
        return -1;
    }

    // Each window the dispatcher opens is shown and runs the next step.
    void Guion(std::deque<std::function<void(controles::Ventana*)>> pasos) {
        pasos_ = std::move(pasos);
        ventanas::EstableceMostrador([this](controles::Ventana* w) {
            abiertas_ << w->objectName();
            arnes::Muestra(w);
            if (pasos_.empty()) {
                ADD_FAILURE() << "ventana sin paso: " << w->objectName().toStdString();
                w->Descarga();
                return 0;
            }
            auto paso = std::move(pasos_.front());
            pasos_.pop_front();
            paso(w);
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
            return 0;
        });
    }

    // ---- box 123
    static void Fuente(const QString& pais, int tipo, const QString& numero, const QString& monto,
                       const QString& alicuota = "10", const QString& ruc = kDeclarante) {
        fila("TMPFKZARTAFTEEXT", {{"tip_doc_d", 6},
                                  {"doc_id_d", ruc},
                                  {"periodo", "2018"},
                                  {"formulario", "0KZO"},
                                  {"casilla", 123},
                                  {"tip_doc_ext", tipo},
                                  {"doc_id_ext", numero},
                                  {"cod_pais", pais},
                                  {"mto_impuesto", monto},
                                  {"mto_alicuota", alicuota},
                                  {"cnumero", "000000"}});
    }
    // "país/tipo/número=impuesto,alícuota" of the declarant's rows, with
    // every other column checked.
    static QStringList FilasFuente() {
        QStringList r;
        for (const auto& f : db().abre(
                 "SELECT cod_pais, tip_doc_ext, typeof(tip_doc_ext), doc_id_ext, mto_impuesto, "
                 "mto_alicuota, casilla, typeof(casilla), periodo, formulario, tip_doc_d, "
                 "cnumero FROM TMPFKZARTAFTEEXT WHERE doc_id_d = ? ORDER BY 1, 2, 4",
                 {kDeclarante})) {
            EXPECT_EQ(f.texto(2), "integer");
            EXPECT_EQ(f.texto(6) + f.texto(7), "123integer");
            EXPECT_EQ(f.texto(8) + f.texto(9) + f.texto(10) + f.texto(11), "20180KZO6000000");
            r << QString("%1/%2/%3=%4,%5")
                     .arg(f.texto(0), f.texto(1), f.texto(3), f.texto(4), f.texto(5));
        }
        return r;
    }
    static void PreparaFuente(frmDetalleFuenteExt& v, short accion, const QString& pais = "",
                              const QString& tipo = "", const QString& numero = "",
                              bool enviada = false) {
        v.Contexto.RucDeclarante = kDeclarante;
        v.Contexto.Accion = accion;
        v.Contexto.DesdeHistorico = enviada;
        despachador::Valores x;
        x.agrega("CodPais", pais);
        x.agrega("TipDocExt", tipo);
        x.agrega("DocIdExt", numero);
        v.RecibeEntradas(x);
    }
    static void LlenaFuente(frmDetalleFuenteExt& v, const QString& tipo, const QString& numero,
                            const QString& pais, const QString& monto, const QString& alicuota) {
        v.CboTipDocND->setListIndex(tipo.isEmpty() ? -1 : Item(v.CboTipDocND, tipo));
        v.txtNumDocND->setText(numero);
        v.cboPais->setListIndex(pais.isEmpty() ? -1 : Item(v.cboPais, pais));
        v.TxtMtoImpuesto->setText(monto);
        v.txtmtoAlicuota->setText(alicuota);
    }

    arnes::Escenario esc;
    std::deque<std::function<void(controles::Ventana*)>> pasos_;
    QStringList abiertas_;
};

// ================================================================ box 123

// From box 123: the rows with their texts and total, the third row changed
// and current again, one row deleted (the same number under another
// country stays), a row added; the total back in parentheses.
TEST_F(Listas, FuenteExtranjeraDesdeLaCasilla123) {
    Fuente("9001", 1, "A100", "1000");
    Fuente("9002", 1, "A100", "500");
    Fuente("9002", 4, "X9", "250");
    Fuente("9001", 1, "Z", "99999", "10", kOtro);  // another declarant's
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
            EXPECT_EQ(l.windowTitle(),
                      QString::fromUtf8("Detalle Casilla 123 - Crédito por Impuesto a la Renta "
                                        "de Fuente Extranjera"));
            EXPECT_EQ(l.HelpContextID, 1051);
            EXPECT_EQ(l.Frame1->Caption(), "Registro Detalle Fuente Extranjera");
            EXPECT_EQ(l.lblDesTot->Caption(), "Total Monto del Impuesto :");
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,750");
            ASSERT_EQ(l.grdLista->Filas(), 3);
            EXPECT_EQ(l.grdLista->TextoCelda(0, 0), "TIN - Doc Trib PP.N");
            EXPECT_EQ(l.grdLista->TextoCelda(2, 0), "CARNET DE EXTRANJER");
            EXPECT_EQ(l.grdLista->TextoCelda(1, 7).trimmed(), "BRASIL");
            EXPECT_EQ(l.grdLista->TextoCelda(2, 8), "250");
            QStringList captions;
            for (int i : {0, 1, 7, 8, 9}) captions << l.grdLista->Columna(i).Caption();
            EXPECT_EQ(captions,
                      (QStringList{"Tipo de Documento", QString::fromUtf8("Número de documento"),
                                   QString::fromUtf8("Nombre del País"), "Monto del Impuesto",
                                   "Monto de alicuota"}));
            l.SeleccionaFila(2);
            arnes::Clic(Boton(&l, 1));
            EXPECT_EQ(l.FilaActual(), 2) << "back on the row changed";
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "2,250");
            l.SeleccionaFila(1);
            esc.responde(mensajes::vbYes);
            arnes::Clic(Boton(&l, 2));
            ASSERT_EQ(esc.cajas().size(), 1u);
            EXPECT_EQ(esc.cajas()[0].texto,
                      QString::fromUtf8("¿ Esta seguro de eliminar el registro ? "));
            EXPECT_EQ(esc.cajas()[0].titulo, l.windowTitle());
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,750");
            EXPECT_EQ(l.FilaActual(), 0);
            l.SeleccionaFila(1);
            arnes::Clic(Boton(&l, 0));
            EXPECT_EQ(l.FilaActual(), 0);
            EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,762");
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleFuenteExt*>(w);
            EXPECT_EQ(e.Contexto.Accion, 2);
            EXPECT_EQ(e.CodPais + "/" + e.TipDocExt + "/" + e.DocIdExt, "9002/4/X9");
            EXPECT_EQ(e.cboPais->Text().trimmed(), QString("BRASIL").leftJustified(170) + "9002");
            EXPECT_EQ(e.CboTipDocND->Text(), "04 CARNET DE EXTRANJERIA");
            EXPECT_EQ(e.lblDoc->Caption(), "CARNET DE EXTRANJERIA");
            EXPECT_EQ(e.txtNumDocND->Text(), "X9");
            EXPECT_EQ(e.TxtMtoImpuesto->Text(), "250");
            EXPECT_EQ(e.txtmtoAlicuota->Text(), "10");
            for (QWidget* c :
                 {static_cast<QWidget*>(e.cboPais), static_cast<QWidget*>(e.CboTipDocND),
                  static_cast<QWidget*>(e.txtNumDocND)})
                EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
            EXPECT_FALSE(e.Modificado);
            e.TxtMtoImpuesto->setText("");
            arnes::Escribe(e.TxtMtoImpuesto, "750");
            arnes::Clic(Boton(&e, 0));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleFuenteExt*>(w);
            EXPECT_EQ(e.Contexto.Accion, 1);
            EXPECT_EQ(e.CodPais + e.TipDocExt + e.DocIdExt, "");
            LlenaFuente(e, "07", "P1", "ALEMANIA", "12", "12.50");
            arnes::Clic(Boton(&e, 0));
            EXPECT_TRUE(e.isVisible()) << "open for the next row";
            EXPECT_EQ(arnes::ConFoco(&e), e.cboPais);
            arnes::Clic(Boton(&e, 1));
        },
    });
    const QVariant total =
        despachador::AbreFormulario({.Ruc = kDeclarante, .Modo = 1, .Clave = "frmAnexo123"});
    EXPECT_TRUE(pasos_.empty());
    EXPECT_EQ(total.toString(), "(1,762)");
    EXPECT_TRUE(esc.textos().size() == 1) << esc.textos().join(" | ").toStdString();
    EXPECT_EQ(FilasFuente(),
              (QStringList{"9001/1/A100=1000,10", "9001/7/P1=12,12.5", "9002/4/X9=750,10"}));
}

// An empty list shows and returns nothing; after deleting the only row too.
TEST_F(Listas, FuenteExtranjeraVaciaDevuelveTextoVacio) {
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
        EXPECT_EQ(l.TxtTotalEmpresas->Text(), "");
        arnes::Clic(Boton(&l, 1));
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(esc.textos(), (QStringList{"No existen datos para modificar.",
                                             "No existen datos para eliminar."}));
        for (const auto& c : esc.cajas()) EXPECT_EQ(c.titulo, "Error");
        arnes::Clic(Boton(&l, 3));
    }});
    EXPECT_EQ(despachador::AbreFormulario({.Ruc = kDeclarante, .Clave = "frmAnexo123"}).toString(),
              "");
    Fuente("9001", 1, "A100", "1000");
    Guion({[&](controles::Ventana* w) {
        auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
        EXPECT_EQ(l.TxtTotalEmpresas->Text(), "1,000");
        esc.responde(mensajes::vbYes);
        arnes::Clic(Boton(&l, 2));
        EXPECT_EQ(l.TxtTotalEmpresas->Text(), "");
        arnes::Clic(Boton(&l, 3));
    }});
    const QVariant r = despachador::AbreFormulario({.Ruc = kDeclarante, .Clave = "frmAnexo123"});
    EXPECT_TRUE(r.isValid());
    EXPECT_EQ(r.toString(), "");
    EXPECT_EQ(frmLstDetFuenteExt::Resultado("1,500"), "(1,500)");
    EXPECT_EQ(frmLstDetFuenteExt::Resultado("12,345,678"), "(12,345,678)");
}

// A sent declaration: only Salir; a double click still opens the row,
// read-only with only Salir, which closes without asking.
TEST_F(Listas, FuenteExtranjeraDeUnaDeclaracionEnviada) {
    Fuente("9001", 1, "A100", "1000");
    Fuente("9589", 3, "L-7", "500");
    Guion({
        [&](controles::Ventana* w) {
            auto& l = *qobject_cast<frmLstDetFuenteExt*>(w);
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(Boton(&l, i)->isEnabled()) << i;
            EXPECT_TRUE(Boton(&l, 3)->isEnabled());
            l.SeleccionaFila(1);
            QTableView* t = l.grdLista->Tabla();
            arnes::DobleClicEn(t->viewport(), t->visualRect(t->model()->index(1, 1)).center());
            arnes::Clic(Boton(&l, 3));
        },
        [&](controles::Ventana* w) {
            auto& e = *qobject_cast<frmDetalleFuenteExt*>(w);
            EXPECT_TRUE(e.Contexto.DesdeHistorico);
            EXPECT_FALSE(Boton(&e, 0)->isVisible());
            EXPECT_TRUE(Boton(&e, 1)->isEnabled());
            EXPECT_FALSE(e.fra001->isEnabled());
            EXPECT_FALSE(e.TxtMtoImpuesto->isEnabled());
            // The row's country, left out of the list, shown by its name.
            EXPECT_EQ(e.cboPais->Text(), "PAIS NO ESPECIFICADO");
            EXPECT_EQ(e.TxtMtoImpuesto->Text(), "500");
            arnes::Clic(Boton(&e, 1));
        },
    });
    const QVariant total = despachador::AbreFormulario(
        {.Ruc = kDeclarante, .Clave = "frmAnexo123", .DesdeHistorico = true, .Correlativo = "001"});
    EXPECT_EQ(total.toString(), "(1,500)");
    EXPECT_EQ(abiertas_, (QStringList{"frmLstDetFuenteExt", "frmDetalleFuenteExt"}));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
}

// The checks in their order on a dialog never shown: the first failing
// one's text, critical, titled with the caption, its focus; accepted rows
// cleared for the next; the duplicate refused.
TEST_F(Listas, ElRegistroFuenteExtranjeraValidaEnOrden) {
    frmDetalleFuenteExt v;
    PreparaFuente(v, 1);
    ASSERT_TRUE(v.Carga());
    EXPECT_EQ(v.HelpContextID, 1051);
    struct Caso {
        const char* nombre;
        QString tipo, numero, pais, monto, alicuota;
        QString mensaje;  // "" accepted
        QWidget* foco;
    } casos[] = {
        {"sin tipo", "", "A1", "BRASIL", "10", "5", "Seleccione el tipo de documento",
         v.CboTipDocND},
        {"sin numero", "01", "  ", "BRASIL", "10", "5", "Registre el número de documento.",
         v.txtNumDocND},
        {"sin pais", "01", "A1", "", "10", "5", "Seleccione el país ", v.cboPais},
        {"sin monto", "01", "A1", "BRASIL", " ", "5", "Registre el monto del impuesto.",
         v.TxtMtoImpuesto},
        {"monto cero", "01", "A1", "BRASIL", "0", "5", "El monto del impuesto debe ser mayor a 0.",
         v.TxtMtoImpuesto},
        {"sin alicuota", "01", "A1", "BRASIL", "10", "", "Registre el monto de la alicuota.",
         v.txtmtoAlicuota},
        {"alicuota cero", "01", "A1", "BRASIL", "10", "0.0",
         "El monto de la alicuota debe ser mayor a 0.", v.txtmtoAlicuota},
        {"sobre cien", "01", "A1", "BRASIL", "10", "100.01",
         "La cantidad ingresada supera el máximo permitido.", nullptr},
        {"tres decimales", "01", "A1", "BRASIL", "10", "12.345",
         "El monto de la alicuota debe ser máximo con 2 decimales.", nullptr},
        {"cien", "01", "A1", "BRASIL", "1500", "100", "", nullptr},
        {"repetida", "01", "A1", "BRASIL", "3", "4", "Ya se registró el dato.", nullptr},
        {"otro pais", "01", "A1", "ALEMANIA", "7", "12.34", "", nullptr},
        {"otro tipo", "02", "A1", "ALEMANIA", "8", "7", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        LlenaFuente(v, c.tipo, c.numero, c.pais, c.monto, c.alicuota);
        esc.limpia();  // the rate's own warnings while typing
        v.Acepta();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
            EXPECT_EQ(v.CboTipDocND->ListIndex(), -1) << "cleared";
            EXPECT_EQ(v.txtNumDocND->Text(), "");
            EXPECT_EQ(v.lblDoc->Caption(), "");
            continue;
        }
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, kTituloFuente);
        EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico);
        if (c.foco) {
            EXPECT_EQ(v.focusWidget(), c.foco);
        }
        EXPECT_EQ(v.txtNumDocND->Text(), c.numero) << "kept as typed";
    }
    EXPECT_EQ(FilasFuente(),
              (QStringList{"9001/1/A1=7,12.34", "9001/2/A1=8,7", "9002/1/A1=1500,100"}));
}

// The lists: the countries by name without "9589", no blank item, the code
// at the end; the document types by code. A type's choice empties the
// number, sets its length and its name beside it. The rate as stored.
TEST_F(Listas, ElRegistroFuenteExtranjeraSusListasYLaAlicuota) {
    frmDetalleFuenteExt v;
    PreparaFuente(v, 1);
    arnes::Muestra(&v);
    QStringList paises, tipos;
    for (int i = 0; i < v.cboPais->ListCount(); ++i) paises << v.cboPais->List(i);
    for (int i = 0; i < v.CboTipDocND->ListCount(); ++i) tipos << v.CboTipDocND->List(i);
    EXPECT_EQ(paises, (QStringList{QString("ALEMANIA").leftJustified(170) + "9001",
                                   QString("BRASIL").leftJustified(170) + "9002"}));
    EXPECT_EQ(tipos, (QStringList{"01 TIN - Doc Trib PP.NN.", "02 IN - Doc Trib PP.JJ.",
                                  QString::fromUtf8("03 Doc. Identificación Local del país de "
                                                    "origen"),
                                  "04 CARNET DE EXTRANJERIA", "07 PASAPORTE"}));
    struct Caso {
        QString tipo;
        int largo;
        QString rotulo;
    } casos[] = {{"04", 12, "CARNET DE EXTRANJERIA"},
                 {"01", 20, "TIN - Doc Trib PP.NN."},
                 {"07", 12, "PASAPORTE"},
                 {"03", 20, QString::fromUtf8("Doc. Identificación Local del país de origen")}};
    for (const Caso& c : casos) {
        v.txtNumDocND->setText("ABC");
        v.CboTipDocND->setListIndex(Item(v.CboTipDocND, c.tipo));
        EXPECT_EQ(v.txtNumDocND->Text(), "") << c.tipo.toStdString();
        EXPECT_EQ(v.txtNumDocND->MaxLength(), c.largo) << c.tipo.toStdString();
        EXPECT_EQ(v.lblDoc->Caption(), c.rotulo);
    }
    // The number: letters and digits, upper case.
    arnes::Escribe(v.txtNumDocND, "ab-12.c");
    EXPECT_EQ(v.txtNumDocND->Text(), "AB12C");
    EXPECT_TRUE(v.Modificado);
    const char* alicuotas[][2] = {{"12.50", "12.5"}, {"7", "7"},     {"12.34", "12.34"},
                                  {"100", "100"},    {"0.5", "0.5"}, {"", ""}};
    for (const auto& a : alicuotas)
        EXPECT_EQ(frmDetalleFuenteExt::TextoAlicuota(a[0]), a[1]) << a[0];
}

// Typing: the rate warns (above 100, more than two decimals) and is no
// change; the amount only takes digits and is one.
TEST_F(Listas, ElRegistroFuenteExtranjeraAlEscribir) {
    frmDetalleFuenteExt v;
    PreparaFuente(v, 1);
    arnes::Muestra(&v);
    arnes::Escribe(v.txtmtoAlicuota, "100.5");  // "100." passes, "100.5" does not
    EXPECT_EQ(esc.textos(),
              QStringList{QString::fromUtf8("La cantidad ingresada supera el máximo permitido.")});
    esc.limpia();
    v.txtmtoAlicuota->setText("");
    arnes::Escribe(v.txtmtoAlicuota, "1.2.345");
    EXPECT_EQ(v.txtmtoAlicuota->Text(), "1.2345") << "a second point dropped";
    EXPECT_EQ(
        esc.textos(),
        (QStringList{
            QString::fromUtf8("El Porcentaje de la alicuota debe ser máximo con 2 decimales."),
            QString::fromUtf8("El Porcentaje de la alicuota debe ser máximo con 2 decimales.")}));
    v.cboPais->setListIndex(0);
    v.CboTipDocND->setListIndex(0);
    EXPECT_FALSE(v.Modificado);
    esc.limpia();
    arnes::Clic(Boton(&v, 1));
    EXPECT_FALSE(v.isVisible()) << "no question";
    EXPECT_TRUE(esc.textos().isEmpty());

    frmDetalleFuenteExt w;
    PreparaFuente(w, 1);
    arnes::Muestra(&w);
    arnes::Escribe(w.TxtMtoImpuesto, "1a5.0");
    EXPECT_EQ(w.TxtMtoImpuesto->Text(), "150");
    EXPECT_TRUE(w.Modificado);
    esc.responde(mensajes::vbNo);
    arnes::Clic(Boton(&w, 1));
    EXPECT_EQ(esc.textos(), QStringList{kSalida});
    EXPECT_FALSE(w.isVisible());
}

// A stored row whose country the list leaves out: shown by its name, saved
// under its own code; its key locked.
TEST_F(Listas, ElRegistroFuenteExtranjeraGuardaUnPaisQueSuListaNoOfrece) {
    Fuente("9589", 3, "L-7", "500", "5");
    frmDetalleFuenteExt v;
    PreparaFuente(v, 2, "9589", "3", "L-7");
    arnes::Muestra(&v);
    EXPECT_EQ(v.cboPais->Text(), "PAIS NO ESPECIFICADO");
    EXPECT_EQ(v.CboTipDocND->Text(), QString::fromUtf8("03 Doc. Identificación Local del país de "
                                                       "origen"));
    EXPECT_EQ(v.txtNumDocND->Text(), "L-7");
    EXPECT_FALSE(v.cboPais->isEnabled());
    arnes::Escribe(v.TxtMtoImpuesto, "0");
    arnes::Clic(Boton(&v, 0));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(FilasFuente(), QStringList{"9589/3/L-7=5000,5"});
}

}  // namespace
