#pragma once
// The workbooks of libros/reales, saved by LibreOffice Calc and by Gnumeric
// from one source each (reales/genera.py), and the lines of text each shows:
// a formula gives the last result its workbook keeps. Two things differ
// between the programs' files: Calc keeps no text result of a formula (it
// writes the number 0, which is all the file holds), and it numbers the
// days before March 1900 from 30 December 1899, where the format (and
// Gnumeric) counts from 31 December, so its 15/03/1899 is the format's
// 16/03/1899.
#include <QString>
#include <QStringList>
#include <vector>

namespace pruebas_libros {

struct LibroReal {
    QString archivo;  // under libros/
    QString modo;     // the import mode, also the workbook kind
    QStringList lineas;
};

inline QString Largo() {
    QString t;
    for (int i = 0; i < 5; ++i)
        t += QStringLiteral(
            "Razón social de un cliente con un nombre muy largo y con tildes áéíóú y eñes ñandú ");
    return t.left(300);
}

inline std::vector<LibroReal> LibrosReales() {
    std::vector<LibroReal> r;
    for (const QString programa : {"calc", "gnumeric"}) {
        const bool calc = programa == "calc";
        const QString libro = "reales/" + programa + "_";
        // The title (a merged cell) and the headings are rows 1 to 3; row
        // 6 is empty; the 300 characters end in a blank; a merged B:C
        // leaves C empty; a boolean is 1.
        r.push_back({libro + "GASTOSREP.xls",
                     "3",
                     {"20600000005|Cliente ñandú|1500|",
                      calc ? "10100000003|0|1500|" : "10100000003|Fórmula café|1500|",
                      "20500000008|" + Largo().trimmed() + "|1|", "20400000002|Vacía||",
                      "20300000001|Fusión de celdas||"}});
        // The TOTAL row of sums is left out.
        r.push_back(
            {libro + "EXPORTACIONES.xls",
             "5",
             {"15/06/2018|123456789012345678|1000|123|500|",
              calc ? "01/07/2018|0|1000|124|700|" : "01/07/2018|123456789012345679|1000|124|700|",
              QString(calc ? "16" : "15") + "/03/1899|123456789012345670|300|125|300|"}});
        r.push_back(
            {libro + "ALQUILERES.xls",
             "11",
             {"6|20600000005|1200|2|||160701|1|Urbanización Ñaña|1|Vía Los Próceres|12|" +
                  QString(6, u'|'),
              "1|12345678|500|1|1|" + QString(calc ? "0" : "ABC1234") + "|" + QString(12, u'|')}});
    }
    return r;
}

}  // namespace pruebas_libros
