#!/usr/bin/python3
# Writes the .xls workbooks of leeexcel_test (python3-xlwt). Rows and columns
# are 0-based here: row 3 is the worksheet's row 4.
import datetime
import os
import xlwt

aqui = os.path.dirname(os.path.abspath(__file__))


def libro(nombre, celdas, hojas=1, hoja1="Hoja1"):
    wb = xlwt.Workbook(encoding="utf-8")
    hoja = wb.add_sheet(hoja1)
    for i in range(1, hojas):
        wb.add_sheet("Hoja%d" % (i + 1)).write(0, 0, "otra hoja")
    fecha = xlwt.easyxf(num_format_str="dd/mm/yyyy")
    for (fila, col), valor in celdas.items():
        if isinstance(valor, datetime.date):
            hoja.write(fila, col, valor, fecha)
        else:
            hoja.write(fila, col, valor)
    wb.save(os.path.join(aqui, nombre))


A, B, C, D, E, F, G, H, I, J, K, L = range(12)

# Kind 3: rows 4 to 10, row 6 empty; numbers as numbers and as texts.
libro("tipo3.xls", {
    (3, A): "Cliente uno", (3, B): " Gasto ", (3, C): 1500.50,
    (4, A): "Dos", (4, B): "x", (4, C): "12abc",
    (6, A): "Tres", (6, C): "250.00",
    (7, A): "Cuatro", (7, C): 7,
    (8, A): "Cinco", (8, C): -0.25,
    (9, A): "Seis ñandú", (9, C): "",
})

# Kind 5: the TOTAL rows.
libro("tipo5.xls", {
    (3, A): "A1", (3, B): "B1", (3, C): 10, (3, D): "d", (3, E): 2.50,
    (4, A): "TOTAL", (4, C): 10,
    (5, A): "Total", (5, C): 10,
    (6, A): " total", (6, C): 10,
})

# Kind 6: only the range's first row; kind 7 skips J and L.
libro("tipo6.xls", {(5, B + i): 100 + i for i in range(9)})
libro("tipo7.xls", {**{(5, B + i): 1 + i for i in range(11)}, (6, J): 5, (6, L): 6})

# Kind 8: an empty worksheet but for one month; a second sheet is not read.
libro("tipo8.xls", {(4, B): "Feb", (4, C): 1.10, (4, F): 3}, hojas=2)

# Kinds 9 and 10: a period as text, one without an amount.
libro("tipo9.xls", {(3, A): "03/2018", (3, B): 250, (4, A): "04/2018"})

# Kind 4: the flag rules and the "99" override; a row without A and B.
libro("tipo4.xls", {
    (3, A): "01x", (3, B): "b", (3, C): "cc", (3, D): "d", (3, G): 1.0,
    (4, A): "02", (4, B): "b", (4, F): "f", (4, G): "3.50",
    (5, A): "03", (5, B): "b", (5, C): "c", (5, F): "f",
    (6, A): "99 resto", (6, B): "b", (6, C): "ABCDEF", (6, D): "d", (6, F): "f",
    (7, C): "sin cabeza", (7, F): "f",
})

# Kind 1: the first characters of A, B and F; a date cell.
libro("tipo1.xls", {
    (3, A): "RUC", (3, B): "060", (3, C): "20100000001", (3, D): "Socio",
    (3, E): datetime.date(2018, 3, 5), (3, F): "1234567", (3, G): "g", (3, H): 12,
    (4, A): "x",
})

# Kinds 11 and 12.
libro("tipo11.xls", {(3, c): "%s%s%s" % (chr(65 + c), chr(65 + c), chr(65 + c)) for c in range(18)})
libro("tipo12.xls", {(3, c): "%s%s%s" % (chr(65 + c), chr(65 + c), chr(65 + c)) for c in range(7)})

# Cells that would add a field or a line: "|" in B5 of a sheet of its own
# name, a line feed in A4 and a carriage return in D4; a "|" that the field's
# first two characters leave out is harmless.
libro("separador.xls", {
    (3, A): "Uno", (3, C): 1, (4, A): "Dos", (4, B): "a|b", (4, C): 2,
}, hoja1="Gastos 2018")
libro("salto.xls", {(3, A): "uno\ndos", (3, B): "b"})
libro("retorno.xls", {(3, A): "AA", (3, D): "d\re"})
libro("separador_cortado.xls", {(3, c): "AA" for c in range(7)} | {(3, C): "AB|C"})

# The importers' own workbooks, named as each import looks for them (the
# declarant 20100000009): representation expenses, a fixed-asset annex, the
# payments of casilla 128 and the detail of casilla 480.
libro("0KZO20100000009GASTOSREP.xls", {
    (3, A): "20600000005", (3, B): "Cliente ñandú", (3, C): 1500,
    (4, A): "10100000003", (4, B): "Otro", (4, C): 200,
    (5, A): "", (5, B): "Sin numero", (5, C): 10,
})
libro("0KZO20100000009317.XLS", {
    **{(5, B + i): 100 + i for i in range(9)},
    **{(8, B + i): 7 for i in range(9)},
})
libro("0KZO20100000009128.XLS", {
    (3, B): "100", (3, C): 20, (3, F): 5,
    (18, B): "40",
})
libro("0KZO20100000009480.xls", {
    (3, A): "06", (3, B): "20600000005", (3, F): "Empresa SA", (3, G): 20000,
    (4, A): "01", (4, B): "12345678", (4, C): "Perez", (4, D): "Diaz", (4, E): "Juan",
    (4, G): 30000,
})

# The partners (kind 1): A and B cut to 2 characters, F to 4; row 6 empty;
# a row after 104 is not read.
libro("0KZO20100000009SOCIOS.XLS", {
    (3, A): "01 Persona", (3, B): "1", (3, C): "41234567", (3, D): "Juan Perez",
    (3, E): "15/03/1970", (3, G): "20", (3, H): "01/01/2010",
    (4, A): "03", (4, B): "1", (4, C): "41234568", (4, D): "John Smith",
    (4, E): "01/02/1980", (4, F): "9249 Estados Unidos", (4, G): "10.5", (4, H): "01/01/2011",
    (6, A): "01", (6, B): "1", (6, C): "1", (6, D): "Mal", (6, H): "01/01/2010",
    (104, A): "02", (104, B): "6", (104, C): "20600000005", (104, D): "Fuera",
    (104, G): "1", (104, H): "01/01/2010",
})

# The demo suite's sample (suite-init installs it in IMPORTAR/ under the
# first demo taxpayer's name): every row imports.
libro("demo_GASTOSREP.xls", {
    (3, A): "20600000005", (3, B): "Cliente de demostración", (3, C): 1500,
    (4, A): "10100000003", (4, B): "Otro cliente", (4, C): 200,
})

# Texts holding a NUL, which the spreadsheet library's text ends at: one in
# a short shared string, one in a string long enough to go on in a CONTINUE
# record, after enough other strings (in H, a column the kind does not
# read) to put them past the table's first records.
libro("nulo_GASTOSREP.xls", {
    **{(3 + i, H): "relleno número %04d de la tabla" % i for i in range(300)},
    (3, A): "20600000005", (3, B): "Cliente uno", (3, C): 1500,
    (4, A): "10100000003", (4, B): "O\0ro", (4, C): 200,
    (5, A): "20100070970", (5, B): "x" * 8000 + "\0" + "y" * 2000, (5, C): 300,
})
