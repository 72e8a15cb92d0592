// The row-editor frame driven as a user drives it: a small vehicle editor on
// the working vehicle table, adding and modifying a row.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/pruebas/arnes.h"

using namespace controles;

namespace {

const datos::Fila kDeclaracion{{"tip_doc_d", 6},
                               {"doc_id_d", "20100000001"},
                               {"periodo", "2018"},
                               {"formulario", "0KZO"},
                               {"semana", 0}};

class EditorPrueba : public DialogoFila {
public:
    CajaTexto* txtPlaca;
    FechaMascara* mkeFecIng;
    CajaTexto* txtcosto;
    ListaDesplegable* cboCondicion;
    FamiliaOpciones* optCategVeh;
    ArregloBotones* cmdAccion;

    EditorPrueba(datos::Base& db, short accion, const datos::Fila& fila = {}) {
        setWindowTitle("Detalle de Vehículos");
        Contexto.Accion = accion;
        auto* capa = new QVBoxLayout(this);
        optCategVeh = new FamiliaOpciones("optCategVeh", this);
        capa->addWidget(optCategVeh->agrega(0, "A2", this));
        capa->addWidget(optCategVeh->agrega(1, "A3", this));
        capa->addWidget(txtPlaca = new CajaTexto(this, "txtPlaca"));
        capa->addWidget(mkeFecIng = new FechaMascara(this, "mkeFecIng"));
        capa->addWidget(txtcosto = new CajaTexto(this, "txtcosto"));
        capa->addWidget(cboCondicion = new ListaDesplegable(this, "cboCondicion"));
        for (const char* item : {"1           Propio", "2           Alquilado"})
            cboCondicion->AddItem(item);
        cmdAccion = new ArregloBotones("cmdAccion", this);
        capa->addWidget(cmdAccion->agrega(0, "&Aceptar", this));
        capa->addWidget(cmdAccion->agrega(1, "&Salir", this));
        connect(cmdAccion, &ArregloBotones::Click, this, [this](int i) {
            if (i == 0)
                Acepta();
            else
                SalirConPregunta();
        });

        datos::Fila clave = kDeclaracion;
        for (const auto& [c, v] : fila) clave.pon(c, v);
        auto mayusculas = [](int k) {
            if (k == '-') return k;
            if (k >= 'a' && k <= 'z') return k - 32;
            return (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') || k == 8 ? k : 0;
        };
        auto digitos = [](int k) { return (k >= '0' && k <= '9') || k == 8 ? k : 0; };
        describe({
            .base = &db,
            .tabla = "TMPFKZEvehic",
            .clave = clave,
            .fijos = {{"cnumero", "000000"}},
            .campos =
                {{.control = optCategVeh, .columna = "cod_categ", .codigos = {"A2", "A3"}},
                 {.control = txtPlaca, .columna = "des_placa", .filtro = mayusculas, .largo = 8},
                 {.control = mkeFecIng, .columna = "fec_ing"},
                 {.control = txtcosto,
                  .columna = "mto_adq",
                  .mascara = "###########0",
                  .filtro = digitos},
                 {.control = cboCondicion, .columna = "cod_condicion", .largoCodigo = 2}},
            .reglas = {{[this] { return optCategVeh->Seleccionado() < 0; },
                        "Debe Seleccionar la Categoría del Vehículo."},
                       {[this] { return txtPlaca->Text().trimmed().isEmpty(); },
                        "Debe Ingresar la placa del Vehículo", txtPlaca},
                       {[this] { return !mkeFecIng->Completo(); },
                        "Registre correctamente la fecha .", mkeFecIng},
                       {[this] { return txtcosto->Text().toDouble() == 0; },
                        "El costo de adquisición debe ser mayor  a cero 0. ", txtcosto},
                       {[this] { return cboCondicion->ListIndex() < 0; },
                        "Debe seleccionar la condición del bien", cboCondicion,
                        mensajes::vbExclamation}},
        });
    }
};

class MarcoFila : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<datos::Base>(dir_.filePath("t.db"), true);
        esquema::creaSiFalta(*db_, esquema::tabla("TMPFKZEvehic"));
    }
    datos::Recordset filas() {
        return db_->abre("SELECT * FROM TMPFKZEvehic ORDER BY cod_categ, des_placa");
    }
    QTemporaryDir dir_;
    arnes::Escenario esc_;
    std::unique_ptr<datos::Base> db_;
};

TEST_F(MarcoFila, NuevoFiltraLasTeclasValidaEnOrdenYGrabaPorNombreDeColumna) {
    EditorPrueba v(*db_, 1);
    arnes::Muestra(&v);
    arnes::Escribe(v.txtPlaca, "ab*c-12345");
    EXPECT_EQ(v.txtPlaca->Text(), "ABC-1234") << "filtered, upper case, at most 8 typed";
    EXPECT_TRUE(v.Modificado);

    // The checks in their order: each failure stops, with its focus.
    arnes::Clic((*v.cmdAccion)[0]);
    ASSERT_EQ(esc_.textos(), QStringList{"Debe Seleccionar la Categoría del Vehículo."});
    EXPECT_EQ(esc_.cajas()[0].estilo, mensajes::vbCritical);
    EXPECT_EQ(esc_.cajas()[0].titulo, "Detalle de Vehículos");
    arnes::Clic((*v.optCategVeh)[1]);
    esc_.limpia();
    arnes::Enfoca(v.txtcosto);
    arnes::Clic((*v.cmdAccion)[0]);
    EXPECT_EQ(esc_.textos(), QStringList{"Registre correctamente la fecha ."});
    EXPECT_EQ(arnes::ConFoco(&v), v.mkeFecIng) << "back on its field";
    arnes::Escribe(v.mkeFecIng, "15032018");
    arnes::Escribe(v.txtcosto, "15x00");
    esc_.limpia();
    arnes::Clic((*v.cmdAccion)[0]);
    EXPECT_EQ(esc_.textos(), QStringList{"Debe seleccionar la condición del bien"});
    EXPECT_EQ(esc_.cajas()[0].estilo, mensajes::vbExclamation);
    EXPECT_EQ(arnes::ConFoco(&v), v.cboCondicion);
    EXPECT_EQ(filas().cuenta(), 0) << "nothing written before every check passes";

    arnes::Elige(v.cboCondicion, 1);
    esc_.limpia();
    arnes::Clic((*v.cmdAccion)[0]);
    EXPECT_TRUE(esc_.textos().isEmpty());
    EXPECT_FALSE(v.isVisible());
    const datos::Recordset rs = filas();
    ASSERT_EQ(rs.cuenta(), 1);
    const datos::Fila f = (*rs.begin()).fila();
    EXPECT_EQ(f.texto("doc_id_d"), "20100000001");
    EXPECT_EQ(f.texto("periodo"), "2018");
    EXPECT_EQ(f.texto("cod_categ"), "A3");
    EXPECT_EQ(f.texto("des_placa"), "ABC-1234");
    EXPECT_EQ(f.texto("fec_ing"), "2018-03-15");
    EXPECT_EQ(f.texto("mto_adq"), "1500");
    EXPECT_EQ(f.texto("cod_condicion"), "2");
    EXPECT_EQ(f.texto("cnumero"), "000000");

    // Adding the same key again overwrites that row.
    EditorPrueba otra(*db_, 1);
    arnes::Muestra(&otra);
    arnes::Clic((*otra.optCategVeh)[1]);
    arnes::Escribe(otra.txtPlaca, "abc-1234");
    arnes::Escribe(otra.mkeFecIng, "01012018");
    arnes::Escribe(otra.txtcosto, "99");
    arnes::Elige(otra.cboCondicion, 0);
    arnes::Clic((*otra.cmdAccion)[0]);
    ASSERT_EQ(filas().cuenta(), 1);
    EXPECT_EQ((*filas().begin()).texto("mto_adq"), "99");
}

TEST_F(MarcoFila, ModificarCargaLaFilaFijaSuClaveYGrabaAlSalirConSi) {
    for (const QString placa : {"XYZ-1", "OTRA"}) {
        db_->ejecuta(
            "INSERT INTO TMPFKZEvehic (tip_doc_d, doc_id_d, periodo, formulario, semana, "
            "cod_categ, des_placa, fec_ing, mto_adq, cod_condicion) "
            "VALUES (6, '20100000001', '2018', '0KZO', 0, 'A2', ?, '2017-12-31', "
            "'2500', '1')",
            {placa});
    }

    EditorPrueba v(*db_, 2, {{"cod_categ", "A2"}, {"des_placa", "xyz-1"}});
    arnes::Muestra(&v);
    EXPECT_EQ(v.optCategVeh->Seleccionado(), 0);
    EXPECT_EQ(v.txtPlaca->Text(), "XYZ-1");
    EXPECT_EQ(v.mkeFecIng->Text(), "31/12/2017");
    EXPECT_EQ(v.txtcosto->Text(), "2500");
    EXPECT_EQ(v.cboCondicion->ListIndex(), 0);
    EXPECT_FALSE(v.Modificado) << "loading is no change";
    EXPECT_FALSE(v.txtPlaca->isEnabled()) << "a modified row keeps its key";
    EXPECT_FALSE((*v.optCategVeh)[1]->isEnabled());

    arnes::Escribe(v.txtcosto, "1");
    ASSERT_TRUE(v.Modificado);
    // Cancel keeps it open and unsaved.
    esc_.responde(mensajes::vbCancel);
    arnes::Clic((*v.cmdAccion)[1]);
    EXPECT_TRUE(v.isVisible());
    esc_.responde(mensajes::vbYes);
    arnes::Clic((*v.cmdAccion)[1]);
    EXPECT_FALSE(v.isVisible());
    const datos::Recordset rs = filas();
    ASSERT_EQ(rs.cuenta(), 2);
    EXPECT_EQ((*rs.begin()).texto("mto_adq"), "2500") << "the other row untouched (OTRA)";
    EXPECT_EQ((*++rs.begin()).texto("des_placa"), "XYZ-1");
    EXPECT_EQ((*++rs.begin()).texto("mto_adq"), "25001");
    EXPECT_EQ((*++rs.begin()).texto("cnumero"), "000000");

    // A row gone meanwhile is written again, not lost.
    EditorPrueba w(*db_, 2, {{"cod_categ", "A2"}, {"des_placa", "OTRA"}});
    arnes::Muestra(&w);
    db_->ejecuta("DELETE FROM TMPFKZEvehic WHERE des_placa = 'OTRA'");
    arnes::Clic((*w.cmdAccion)[0]);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(db_->escalar("SELECT mto_adq FROM TMPFKZEvehic WHERE des_placa = 'OTRA'").toString(),
              "2500");
}

TEST_F(MarcoFila, UnaEscrituraQueFallaSeDiceYLaVentanaSigueAbierta) {
    EditorPrueba v(*db_, 1);
    arnes::Muestra(&v);
    arnes::Clic((*v.optCategVeh)[0]);
    arnes::Escribe(v.txtPlaca, "A1");
    arnes::Escribe(v.mkeFecIng, "01012018");
    arnes::Escribe(v.txtcosto, "5");
    arnes::Elige(v.cboCondicion, 0);
    db_->ejecuta("DROP TABLE TMPFKZEvehic");
    arnes::Clic((*v.cmdAccion)[0]);
    ASSERT_EQ(esc_.cajas().size(), 1u);
    EXPECT_EQ(esc_.cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(esc_.textos()[0].startsWith("Error Número : "));
    EXPECT_TRUE(v.isVisible());
}

}  // namespace
