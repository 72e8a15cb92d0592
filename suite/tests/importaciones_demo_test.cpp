// A user of the demo suite imports each sample file suite-init leaves in
// IMPORTAR/, through the windows the form opens: each starts on that folder
// and lists its sample, and a click on the file and on "Aceptar" imports it
// whole. No path is typed anywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <functional>

#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/estado_programa.h"
#include "pruebas/suite_prueba.h"
#include "suite/demo.h"

namespace {

// The fixture points the program's state at its own suite and puts a callback in place of the
// display of windows. Opening a form through the dispatcher therefore runs the test's code on the
// window and returns, with nobody at the screen.
class ImportacionesDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ventanas::RegistraTodas();
        pruebas::ApuntaEstado(suite.base(), util);
        estado::PlanContable = "2";
        estado::RutaSistema = suite.carpeta();
        estado::RutaReportes = suite.reportes();
        estado::UsuarioSistema = "CONTADOR";
        // Cleared here and again in TearDown, so that the folder a window starts on does not come
        // from an import made before this test.
        controles::RecuerdaCarpetaImportacion({});
        QString error;
        // A fatal failure in SetUp skips the test body, but googletest still runs TearDown.
        ASSERT_TRUE(suite::EscribeImportaciones(suite.carpeta(), LIBRO_DEMO, nullptr, &error))
            << error.toStdString();
        // The preview is accepted unseen, so alMostrar receives only the other windows. It must be
        // set before one opens: calling an empty std::function throws.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            if (v->objectName() == "frmPreview") return int(QDialog::Accepted);
            arnes::Muestra(v);
            alMostrar(v);
            return int(QDialog::Accepted);
        });
    }
    // The display callback holds a pointer to this fixture and the state was given its util and
    // base, so both are released before the members are destroyed.
    void TearDown() override {
        ventanas::EstableceMostrador({});
        controles::RecuerdaCarpetaImportacion({});
        pruebas::SueltaEstado();
    }

    arnes::Escenario esc;  // first: the application the suite needs
    pruebas::SuitePrueba suite{{.instalar = true}};
    utilitario::Utilitario util;
    std::function<void(controles::Ventana*)> alMostrar;
};

// The user's click on the list's entry for `nombre`; false when not listed.
bool EligeArchivo(controles::ListaArchivos* lista, const QString& nombre) {
    for (int i = 0; i < lista->ListCount(); ++i) {
        if (lista->List(i) != nombre) continue;
        QListWidgetItem* item = lista->item(i);
        // visualItemRect is relative to the viewport, so for an entry scrolled out of view the
        // click would land outside the visible list.
        lista->scrollToItem(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(item).center());
        // Success means that the click left this row current, not merely that the name was found.
        return lista->currentRow() == i;
    }
    return false;
}

}  // namespace

TEST_F(ImportacionesDemo, CadaMuestraSeImportaDesdeSuCarpetaSinEscribirRutas) {
    const QString ruc = QString::fromLatin1(suite::Contribuyentes().front().ruc);
    const QString importar = QDir::cleanPath(suite.carpeta() + "IMPORTAR");
    // For ruc 20100047218, the case that appends 317.TXT looks for 0KZO20100047218317.TXT.
    const QString f = "0KZO" + ruc;
    struct Caso {
        QString clave, texto;
        QVariantList parametros;
        QString archivo;
    };
    // The first two cases differ only in the file: the same window, opened with the same
    // parameters, has to take both the text and the workbook.
    const Caso casos[] = {
        {"frmImportarGastoPresent", "", {"", "3"}, f + "GASTOSREP.TXT"},
        {"frmImportarGastoPresent", "", {"", "3"}, f + "GASTOSREP.xls"},
        {"frmImportarGastoPresent", "", {"", "11"}, f + "ALQUILERES.TXT"},
        {"frmImportarGastoPresent", "", {"", "12"}, f + "COLABORA.TXT"},
        {"frmImportarGastoPresent", "317", {"", "6"}, f + "317.TXT"},
        {"frmImportarGastoPresent", "328", {"", "7"}, f + "328.TXT"},
        {"frmImportarGastoPresent", "128", {"", "8"}, f + "128.TXT"},
        {"frmImportarGastoPresent", "126", {"", "10"}, f + "126.TXT"},
        {"frmImportarGastoPresent", "131", {"", "9"}, f + "131.TXT"},
        {"frmImportarSocios", "", {0}, f + "SOCIOS.txt"},
        {"frasiscasillasefimp", "", {"120"}, f + "120.TXT"},
        {"frmTransferencia", "", {QString("COMERCIAL ANDINA DEL SUR S.A.")}, f + "2018.TXT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo.toStdString());
        esc.limpia();
        bool abierta = false;
        QString rechazados, transferidos;
        // The callback refers to locals of this iteration, so it serves only for the
        // AbreFormulario call below. It copies the captions out while it still has the window.
        alMostrar = [&](controles::Ventana* v) {
            abierta = true;
            auto* carpetas = arnes::Busca<controles::ListaCarpetas>(v, "DirDirectorio");
            auto* archivos = arnes::Busca<controles::ListaArchivos>(v, "flFiles");
            EXPECT_EQ(carpetas->Path(), importar);
            EXPECT_EQ(arnes::Busca<controles::SelectorCarpeta>(v, "Drive1")->Drive(), importar);
            // The trial balance's list only shows the one file it reads.
            if (archivos->isEnabled()) {
                EXPECT_TRUE(EligeArchivo(archivos, c.archivo));
            } else {
                EXPECT_EQ(archivos->ListCount(), 1);
                EXPECT_EQ(archivos->List(0), c.archivo);
            }
            arnes::Clic(arnes::Busca<controles::BotonComando>(v, "cmdTransferir"));
            rechazados = arnes::Busca<controles::Etiqueta>(v, "lblRechazados")->Caption();
            transferidos = arnes::Busca<controles::Etiqueta>(v, "lblTransferidos")->Caption();
        };
        // The callback runs inside this call, which is why abierta and the captions can be checked
        // right after it.
        despachador::AbreFormulario(
            {.Ruc = ruc, .Clave = c.clave, .Texto = c.texto, .Parametros = c.parametros});
        ASSERT_TRUE(abierta);
        // The captions begin with a count. "0 " must lead the rejected one and must not lead the
        // transferred one, so a window that read no rows fails just as one that refused some.
        EXPECT_TRUE(rechazados.startsWith("0 ")) << rechazados.toStdString();
        EXPECT_FALSE(transferidos.startsWith("0 ")) << transferidos.toStdString();
        // Boxes of other kinds may appear during an import; only a critical one fails the case.
        for (const auto& caja : esc.cajas())
            EXPECT_NE(caja.icono(), mensajes::Icono::Critico) << caja.texto.toStdString();
    }
}
