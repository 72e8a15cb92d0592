/*
 * Puts two translators in front of Qt's own texts: its Spanish qtbase catalogue and a small table
 * compiled into the program. A text the table lacks falls through to the catalogue, if that
 * loaded, and then to the source text.
 */
#include "formulario/controles/traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace controles {

namespace {

struct Texto {
    const char* contexto;
    const char* original;
    const char* traduccion;
};

// What Qt's Spanish catalogue lacks among the texts a user meets.
constexpr Texto kTextos[] = {
    {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
    {"QPrintSettingsOutput", "Off", "Desactivada"},
    {"QPrintSettingsOutput", "Long side binding", "Encuadernación por el lado largo"},
    {"QPrintSettingsOutput", "Short side binding", "Encuadernación por el lado corto"},
    {"QPrintDialog", "Duplex Settings Conflicts", "Conflicto en la impresión a doble cara"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Las opciones de impresión a doble cara están en conflicto. ¿Desea corregirlas?"},
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
};

class TextosPropios : public QTranslator {
public:
    using QTranslator::QTranslator;
    // The base class counts a translator with no loaded file as empty, and Qt sends no language
    // change event when an empty one is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* original, const char*, int) const override {
        if (!contexto || !original) return {};
        for (const Texto& t : kTextos)
            if (std::strcmp(t.contexto, contexto) == 0 && std::strcmp(t.original, original) == 0)
                return QString::fromUtf8(t.traduccion);
        // A null string makes Qt go on to the translator installed before this one; an empty but
        // non-null string would be taken as the translation.
        return {};
    }
};

}  // namespace

bool InstalaTraducciones(QObject* dueno) {
    auto* qt = new QTranslator(dueno);
    const bool cargado =
        qt->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (cargado) QCoreApplication::installTranslator(qt);
    // Installed last, it is asked first.
    QCoreApplication::installTranslator(new TextosPropios(dueno));
    // The table above is installed either way; the result tells only about the catalogue.
    return cargado;
}

}  // namespace controles
