#pragma once
// Writers of the print markup. A report file is a Windows-1252 text file of
// lines ended by CRLF, one command a line, only ever appended to:
//   pPos|x|y|text|bold|size|page|      positioned text (twips, page from 0)
//   pCuadro|x1|y1|x2|y2|page|          rectangle outline
//   pPosVerti|x|y|text|bold|size|page| text drawn one character under the other
//   pNuevaHoja                         page break
//   <!name!>value<!/name!>, <!name!>   setting tags
// The lines are read back by the reader (lector.h).
#include <QString>
#include <string_view>

namespace impresion {

// The open report file. Opening empties it and resets the counters that
// belong to one report (ReiniciaReporte); closing syncs the file and returns
// false when it could not be opened, or any write to it or its sync failed.
bool AbreReporte(const QString& ruta);
bool CierraReporte();
bool ReporteAbierto();

// Appends one line to the report file:
// - the text "pNuevaHoja": the page break alone (PaginaReporte is the caller's);
// - a text beginning "<!": the tag line unchanged, and nothing at all while
//   gnHojaLinea is above 1;
// - otherwise the positioned-text line, bold written "True" or "False" and
//   the size as the plain text of its number.
// A "|" or a line end in the text would shift the fields for every reader:
// they are written as "¦" and a blank. Returns false when nothing could be
// written to an open report (a tag dropped on a later page counts as written).
bool ImprimePos(int x, int y, const QString& texto, bool negrita, double tamano, int pagina);
// The platform's flag: bold only when it is exactly -1 (True).
bool ImprimePos(int x, int y, const QString& texto, int negrita, double tamano, int pagina);
// The bold field written as the caller spells it ("false" in the summary).
bool ImprimePosNegrita(int x, int y, const QString& texto, const QString& negrita, double tamano,
                       int pagina);
// ImprimePos of `antes` blanks, the text and `despues` blanks, without
// building that text: a listing fits every text of every row so.
bool ImprimePosRellena(int x, int y, int antes, QStringView texto, int despues, bool negrita,
                       double tamano, int pagina);
// The same of an ASCII text given as its bytes (any byte above 127 is the
// caller's fault): a listing writes the stored values so.
bool ImprimePosRellenaAscii(int x, int y, int antes, std::string_view texto, int despues,
                            bool negrita, double tamano, int pagina);
bool ImprimeCuadro(int x1, int y1, int x2, int y2, int pagina);
// Lines already in the report's form (Windows-1252, each ended by CRLF),
// appended as they are: a page's fixed lines made bytes once.
bool ImprimeBytes(std::string_view lineas);

// Line mode: the text on the next row at the left margin, 8-point normal
// type, with the page break and the page header when the page is full for
// the report's width. Tag lines pass unchanged on the first line-mode page
// only and are not counted as lines of the page.
bool ImprimeLinea(const QString& texto);
// The line-mode page header (through ImprimeLinea).
void CabeceraReporte();
// Lines of a page in line mode for a report width.
int LineasPorHoja(int anchoRep);

// The program's period and form code shown by the line-mode header
// (declform links its Ejercicio and Formulario; unset, they read empty).
void EnlazaPrograma(const QString* ejercicio, const QString* formulario);

// The plain text listing of the trial balance: one line ended by CRLF.
bool AbreArchivoTexto(const QString& ruta);
bool CierraArchivoTexto();
bool EscribeLinea(const QString& texto);

// The text followed (RellenaDer) or preceded (RellenaIzq) by blanks up to
// `ancho` characters, never more than 80 blanks; a text at least that long
// comes back unchanged.
QString RellenaDer(const QString& texto, int ancho);
QString RellenaIzq(const QString& texto, int ancho);

}  // namespace impresion
