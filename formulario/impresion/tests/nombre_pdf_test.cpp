// The print dialog on an X desktop proposes the PDF under the document's
// whole name: the dots of "S.A." and "E.I.R.L." are the taxpayer's, not an
// extension; a report's file name still gives its PDF's.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>

#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/impresion/impresora.h"

namespace {

TEST(NombrePdf, ElDialogoProponeElNombreEntero) {
    // only the X platform's dialog proposes the document's name
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    struct Caso {
        QString documento, propuesto;
    };
    const Caso casos[] = {
        {"0KZO 2018 - 20100047218 COMERCIAL ANDINA DEL SUR S.A.",
         "0KZO 2018 - 20100047218 COMERCIAL ANDINA DEL SUR S.A..pdf"},
        {"0KZO 2018 - 20600000005 TRANSPORTES QUISPE E.I.R.L.",
         "0KZO 2018 - 20600000005 TRANSPORTES QUISPE E.I.R.L..pdf"},
        {"0KZO 2018 - 20100047218 COMERCIAL ANDINA S.A. - Con Anexos",
         "0KZO 2018 - 20100047218 COMERCIAL ANDINA S.A. - Con Anexos.pdf"},
        {"00000009.PRN", "00000009.pdf"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento.toStdString());
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setDocName(c.documento);
        QString propuesto;
        const arnes::Usuario::Abierta abierta = arnes::Usuario::Abre(
            [&] { impresion::servicioImpresora().eligeImpresora(impresora, nullptr); },
            [&](QWidget* dialogo) {
                if (auto* archivo = dialogo->findChild<QLineEdit*>("filename"))
                    propuesto = QFileInfo(archivo->text()).fileName();
            });
        EXPECT_EQ(abierta.clase, "QPrintDialog");
        EXPECT_EQ(propuesto, c.propuesto);
        // the job and the PDF's title keep the name as it was
        EXPECT_EQ(impresora.docName(), c.documento);
    }
}

}  // namespace
