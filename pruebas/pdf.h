#pragma once
// A PDF read back as a reader sees it, through poppler-utils: pdfinfo's
// fields and page sizes, pdftotext's laid-out text and its words' boxes.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace pruebas::pdf {

// A program's standard output; the test fails when it does not end well.
inline QString Corre(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The arguments that limit a tool to one page (0: every page).
inline QStringList Pagina(int pagina) {
    if (pagina <= 0) return {};
    return {"-f", QString::number(pagina), "-l", QString::number(pagina)};
}

// A field of pdfinfo ("Title", "Pages", "Page size"), trimmed.
inline QString Info(const QString& pdf, const QString& campo) {
    for (const QString& l : Corre("pdfinfo", {pdf}).split('\n'))
        if (l.startsWith(campo + ":")) return l.mid(campo.size() + 1).trimmed();
    return {};
}

inline int Paginas(const QString& pdf) { return Info(pdf, "Pages").toInt(); }

// Every page's size in points, in order.
inline std::vector<QSizeF> Tamanos(const QString& pdf) {
    static const QRegularExpression re(
        QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
    std::vector<QSizeF> r;
    const QString info = Corre("pdfinfo", {"-f", "1", "-l", "9999", pdf});
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        r.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return r;
}

// The text as laid out on the sheet, of one page or (0) of all.
inline QString Texto(const QString& pdf, int pagina = 0) {
    return Corre("pdftotext", QStringList{"-layout"} + Pagina(pagina) + QStringList{pdf, "-"});
}

struct Palabra {
    double xMin, yMin, xMax, yMax;  // points from the page's top left
    QString texto;
};
struct Hoja {
    double ancho = 0, alto = 0;
    std::vector<Palabra> palabras;
};

// The pages and their words, from pdftotext's bounding boxes: of one page or
// (0) of all.
inline std::vector<Hoja> Palabras(const QString& pdf, int pagina = 0) {
    static const QRegularExpression pag("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">");
    static const QRegularExpression pal(
        "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">(.*)"
        "</word>");
    std::vector<Hoja> hojas;
    const QStringList args = QStringList{"-bbox"} + Pagina(pagina) + QStringList{pdf, "-"};
    for (const QString& l : Corre("pdftotext", args).split('\n')) {
        if (const auto m = pag.match(l); m.hasMatch()) {
            hojas.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (const auto w = pal.match(l); w.hasMatch() && !hojas.empty()) {
            QString t = w.captured(5);
            t.replace("&apos;", "'").replace("&quot;", "\"").replace("&lt;", "<");
            t.replace("&gt;", ">").replace("&amp;", "&");
            hojas.back().palabras.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(),
                                             w.captured(3).toDouble(), w.captured(4).toDouble(),
                                             t});
        }
    }
    return hojas;
}

}  // namespace pruebas::pdf
