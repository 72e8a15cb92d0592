#pragma once
// Every leaf page of the declaration form shown in turn, outermost strip
// first (no page handler runs): the walk of the tests that read each page.
#include <QSignalBlocker>
#include <QString>
#include <functional>

#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_tablas.h"

namespace declaracion::prueba {

// `hoja` gets each leaf page and its place, "Strip:index".
inline void RecorrePaginas(FrmKXI& f, const std::function<void(QWidget*, const QString&)>& hoja) {
    std::function<void(controles::Pestanas*)> recorre = [&](controles::Pestanas* tira) {
        const QSignalBlocker quieto(tira);
        for (int i = 0; i < tira->Tabs(); ++i) {
            if (!tira->TabVisible(i)) continue;
            tira->setTab(i);
            arnes::Procesa();
            const QString aqui = tira->objectName() + ':' + QString::number(i);
            bool anidada = false;
            for (const TiraDiseno& t : TirasFrmKXI())
                if (QString::fromLatin1(t.padre) == aqui) {
                    anidada = true;
                    recorre(f.Control<controles::Pestanas>(QString::fromLatin1(t.nombre)));
                }
            if (!anidada) hoja(tira->Pagina(i), aqui);
        }
    };
    recorre(f.SSTab1);
}

}  // namespace declaracion::prueba
