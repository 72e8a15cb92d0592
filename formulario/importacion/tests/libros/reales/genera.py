#!/usr/bin/python3
# Writes the workbooks of this folder as the two spreadsheet programs save
# them: each as a flat OpenDocument file, which LibreOffice Calc opens,
# recalculates as its window would and saves as .xls and .ods (through UNO),
# and Gnumeric saves from that .ods (ssconvert). Needs libreoffice-calc,
# python3-uno and gnumeric; the tests only read the .xls files.
#
#   formulario/importacion/tests/libros/reales/genera.py
import os
import shutil
import subprocess
import tempfile
import time
from xml.sax.saxutils import escape, quoteattr

import uno
from com.sun.star.beans import PropertyValue

aqui = os.path.dirname(os.path.abspath(__file__))

LARGO = ("Razón social de un cliente con un nombre muy largo y con tildes "
         "áéíóú y eñes ñandú ") * 5
LARGO = LARGO[:300]


def texto(t):
    return ('<table:table-cell office:value-type="string"><text:p>%s</text:p>'
            '</table:table-cell>' % escape(t))


def numero(n):
    return '<table:table-cell office:value-type="float" office:value="%s"/>' % n


def fecha(iso):
    return ('<table:table-cell table:style-name="fecha" office:value-type="date" '
            'office:date-value="%s"/>' % iso)


def formula(f, tipo, valor, estilo=None):
    """A formula and the result it shows: tipo float, string, boolean, date."""
    atributo = {"float": "office:value", "string": "office:string-value",
                "boolean": "office:boolean-value", "date": "office:date-value"}[tipo]
    s = ' table:style-name="fecha"' if estilo else ""
    # Calc keeps a text result from the cell's paragraph.
    p = "<text:p>%s</text:p>" % escape(valor) if tipo == "string" else ""
    return ('<table:table-cell%s table:formula=%s office:value-type="%s" %s=%s>%s'
            '</table:table-cell>'
            % (s, quoteattr("of:=" + f), tipo, atributo, quoteattr(str(valor)), p))


def unidas(t, columnas):
    return ('<table:table-cell table:number-columns-spanned="%d" '
            'table:number-rows-spanned="1" office:value-type="string"><text:p>%s</text:p>'
            '</table:table-cell>' % (columnas, escape(t))
            + '<table:covered-table-cell/>' * (columnas - 1))


VACIA = "<table:table-cell/>"


def hoja(nombre, filas):
    xml = ['<table:table table:name=%s>' % quoteattr(nombre)]
    for celdas in filas:
        xml.append("<table:table-row>%s</table:table-row>" % ("".join(celdas) or VACIA))
    xml.append("</table:table>")
    return "".join(xml)


def documento(hojas):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
            'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
            'xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" '
            'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" '
            'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
            '<office:automatic-styles><number:date-style style:name="N1">'
            '<number:day number:style="long"/><number:text>/</number:text>'
            '<number:month number:style="long"/><number:text>/</number:text>'
            '<number:year number:style="long"/></number:date-style>'
            '<style:style style:name="fecha" style:family="table-cell" '
            'style:data-style-name="N1"/></office:automatic-styles>'
            '<office:body><office:spreadsheet>%s</office:spreadsheet></office:body>'
            '</office:document>' % "".join(hojas))


def cabecera(titulo, columnas):
    # A title over the columns (a merged cell), an empty row, the headings.
    return [[unidas(titulo, columnas)], [], [texto("Columna %d" % (i + 1)) for i in range(columnas)]]


# A second sheet, never read: an error there refuses nothing.
OTRA = hoja("Otra hoja", [[texto("no se lee"), formula("1/0", "float", 0)]])

LIBROS = {
    # Representation expenses (kind 3): a number as the RUC, a formula of
    # each result kind but the error, a 300-character name, a merged cell.
    "GASTOSREP": documento([hoja("Gastos 2018", cabecera("Gastos de representación", 3) + [
        [texto("20600000005"), texto("Cliente ñandú"), numero(1500)],
        [numero(10100000003), formula('"Fórmula "&"café"', "string", "Fórmula café"),
         formula("1000+500", "float", 1500)],
        [],
        [texto("20500000008"), texto(LARGO), formula("C4>0", "boolean", "true")],
        [texto("20400000002"), texto("Vacía"), formula('IF(C4>0;"";1)', "string", "")],
        [texto("20300000001"), unidas("Fusión de celdas", 2)],
    ]), OTRA]),
    # Exports (kind 5): dates as dates and as a formula, a date before 1900,
    # a TOTAL row of sums.
    "EXPORTACIONES": documento([hoja("Exportaciones", cabecera("Exportaciones", 5) + [
        [fecha("2018-06-15"), texto("123456789012345678"), numero(1000), texto("123"),
         numero(500)],
        [formula("DATE(2018;7;1)", "date", "2018-07-01", estilo=True),
         formula('"12345678901234567"&"9"', "string", "123456789012345679"),
         formula("2*500", "float", 1000), numero(124), numero(700)],
        [fecha("1899-03-15"), texto("123456789012345670"), numero(300), texto("125"),
         numero(300)],
        [],
        [texto("TOTAL"), VACIA, formula("SUM(C4:C6)", "float", 2300), VACIA,
         formula("SUM(E4:E6)", "float", 1500)],
    ]), OTRA]),
    # Rentals (kind 11): a property and a vehicle whose amount, kind and
    # plate are formulas, an empty result among them.
    "ALQUILERES": documento([hoja("Alquileres", cabecera("Bienes alquilados", 18) + [
        [numero(6), texto("20600000005"), numero(1200), numero(2), VACIA, VACIA,
         texto("160701"), numero(1), texto("Urbanización Ñaña"), numero(1),
         texto("Vía Los Próceres"), numero(12)],
        [numero(1), texto("12345678"), formula("250*2", "float", 500),
         formula("1=1", "boolean", "true"), numero(1), formula('"ABC"&"1234"', "string", "ABC1234"),
         formula('IF(1>2;"x";"")', "string", "")],
    ]), OTRA]),
    # An error value in the range refuses the workbook.
    "error": documento([hoja("Gastos", cabecera("Gastos", 3) + [
        [texto("20600000005"), texto("Uno"), numero(100)],
        [texto("20500000008"), texto("Dos"), formula("1/0", "float", 0)],
    ])]),
}


def propiedades(**valores):
    r = []
    for k, v in valores.items():
        p = PropertyValue()
        p.Name, p.Value = k, v
        r.append(p)
    return tuple(r)


def calc(tmp, entorno):
    """A headless Calc listening on a pipe of its own, and its desktop."""
    tubo = "genera_%d" % os.getpid()
    proceso = subprocess.Popen(
        ["soffice", "-env:UserInstallation=file://" + tmp + "/perfil", "--headless",
         "--invisible", "--norestore", "--accept=pipe,name=%s;urp;" % tubo],
        env=entorno, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolutor = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(120):
        try:
            ctx = resolutor.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % tubo)
            break
        except Exception:
            time.sleep(0.5)
    else:
        raise RuntimeError("soffice no responde")
    escritorio = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    return proceso, escritorio


def main():
    tmp = tempfile.mkdtemp()
    entorno = dict(os.environ, HOME=tmp)
    proceso, escritorio = calc(tmp, entorno)
    try:
        for nombre, xml in LIBROS.items():
            fods = os.path.join(tmp, nombre + ".fods")
            with open(fods, "w", encoding="utf-8") as f:
                f.write(xml)
            doc = escritorio.loadComponentFromURL(uno.systemPathToFileUrl(fods), "_blank", 0,
                                                  propiedades(Hidden=True))
            doc.calculateAll()
            xls = os.path.join(aqui, "calc_%s.xls" % nombre)
            ods = os.path.join(tmp, nombre + ".ods")
            doc.storeToURL(uno.systemPathToFileUrl(xls), propiedades(FilterName="MS Excel 97"))
            doc.storeToURL(uno.systemPathToFileUrl(ods), propiedades(FilterName="calc8"))
            doc.close(True)
            subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", ods,
                            os.path.join(aqui, "gnumeric_%s.xls" % nombre)], check=True,
                           env=entorno, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        try:
            escritorio.terminate()
        except Exception:
            pass
        proceso.wait(timeout=60)
        shutil.rmtree(tmp)


main()
