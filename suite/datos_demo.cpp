/*
 * Fills the suite database with reference rows: error texts into ERROR and coded lists into PARAM,
 * where Numero picks the list, Argumento holds the code and Funcion the text. The constant tables
 * go through Grupo and then Param; country names come from the installer's data and are numbered
 * as they are read. Inserts skip rows whose key exists, so a second run adds what is missing and
 * changes nothing else. The caller opens and confirms the transaction.
 */
#include "suite/datos_demo.h"

#include <QString>
#include <QStringList>

#include "Inserta/referencia/referencia.h"
#include "comun/datos/datos.h"
#include "comun/texto/texto.h"

namespace suite {

namespace {

// Codes are strings because their leading zeros count, as in "0101".
struct Fila {
    const char* codigo;
    const char* texto;
};

// ERROR: the texts the programs show by number.
const Fila kErrores[] = {
    {"0008", "Debe ingresar el apellido paterno y el primer nombre."},
    {"0039", "Debe seleccionar un ubigeo."},
};

const Fila kDepartamentos[] = {
    {"01", "AMAZONAS"},      {"02", "ANCASH"},     {"03", "APURIMAC"}, {"04", "AREQUIPA"},
    {"05", "AYACUCHO"},      {"06", "CAJAMARCA"},  {"07", "CALLAO"},   {"08", "CUSCO"},
    {"09", "HUANCAVELICA"},  {"10", "HUANUCO"},    {"11", "ICA"},      {"12", "JUNIN"},
    {"13", "LA LIBERTAD"},   {"14", "LAMBAYEQUE"}, {"15", "LIMA"},     {"16", "LORETO"},
    {"17", "MADRE DE DIOS"}, {"18", "MOQUEGUA"},   {"19", "PASCO"},    {"20", "PIURA"},
    {"21", "PUNO"},          {"22", "SAN MARTIN"}, {"23", "TACNA"},    {"24", "TUMBES"},
    {"25", "UCAYALI"},
};

// The first two digits are the department's code: "0809" lies in "08", CUSCO.
const Fila kProvincias[] = {
    {"0101", "CHACHAPOYAS"},
    {"0201", "HUARAZ"},
    {"0301", "ABANCAY"},
    {"0401", "AREQUIPA"},
    {"0501", "HUAMANGA"},
    {"0601", "CAJAMARCA"},
    {"0701", "CALLAO"},
    {"0801", "CUSCO"},
    {"0809", "LA CONVENCION"},
    {"0901", "HUANCAVELICA"},
    {"1001", "HUANUCO"},
    {"1101", "ICA"},
    {"1201", "HUANCAYO"},
    {"1301", "TRUJILLO"},
    {"1401", "CHICLAYO"},
    {"1501", "LIMA"},
    {"1601", "MAYNAS"},
    {"1602", "ALTO AMAZONAS"},
    {"1701", "TAMBOPATA"},
    {"1801", "MARISCAL NIETO"},
    {"1901", "PASCO"},
    {"2001", "PIURA"},
    {"2101", "PUNO"},
    {"2112", "SANDIA"},
    {"2201", "MOYOBAMBA"},
    {"2301", "TACNA"},
    {"2401", "TUMBES"},
    {"2402", "CONTRALMIRANTE VILLAR"},
    {"2501", "CORONEL PORTILLO"},
};

// The first four digits are the province's code, so "150122" belongs to "1501" in department "15".
// Each province above has at least one district here; keep both links when adding rows.
const Fila kDistritos[] = {
    {"010101", "CHACHAPOYAS"},
    {"020101", "HUARAZ"},
    {"030101", "ABANCAY"},
    {"040101", "AREQUIPA"},
    {"040102", "ALTO SELVA ALEGRE"},
    {"040103", "CAYMA"},
    {"050101", "AYACUCHO"},
    {"060101", "CAJAMARCA"},
    {"070101", "CALLAO"},
    {"070102", "BELLAVISTA"},
    {"070106", "VENTANILLA"},
    {"080101", "CUSCO"},
    {"080108", "WANCHAQ"},
    {"080901", "SANTA ANA"},
    {"090101", "HUANCAVELICA"},
    {"100101", "HUANUCO"},
    {"110101", "ICA"},
    {"120101", "HUANCAYO"},
    {"130101", "TRUJILLO"},
    {"130105", "LA ESPERANZA"},
    {"140101", "CHICLAYO"},
    {"150101", "LIMA"},
    {"150113", "JESUS MARIA"},
    {"150116", "LINCE"},
    {"150120", "MAGDALENA DEL MAR"},
    {"150122", "MIRAFLORES"},
    {"150130", "SAN BORJA"},
    {"150131", "SAN ISIDRO"},
    {"150132", "SAN JUAN DE LURIGANCHO"},
    {"150140", "SANTIAGO DE SURCO"},
    {"160101", "IQUITOS"},
    {"160201", "YURIMAGUAS"},
    {"170101", "TAMBOPATA"},
    {"180101", "MOQUEGUA"},
    {"190101", "CHAUPIMARCA"},
    {"200101", "PIURA"},
    {"210101", "PUNO"},
    {"211201", "SANDIA"},
    {"220101", "MOYOBAMBA"},
    {"230101", "TACNA"},
    {"240101", "TUMBES"},
    {"240201", "ZORRITOS"},
    {"250101", "CALLERIA"},
};

// The abbreviation and its blanks fill five positions and the full word starts at the sixth, hence
// two blanks after "AV.".
const Fila kVias[] = {
    {"01", "AV.  AVENIDA"}, {"02", "JR.  JIRON"},     {"03", "CAL. CALLE"}, {"04", "PJE. PASAJE"},
    {"05", "ALM. ALAMEDA"}, {"06", "MLC. MALECON"},   {"07", "OVA. OVALO"}, {"08", "PQE. PARQUE"},
    {"09", "PZA. PLAZA"},   {"10", "CAR. CARRETERA"}, {"11", "BLK. BLOCK"}, {"99", "OTROS"},
};

// Same layout as kVias. "U.V. UNIDAD VECINAL" has 19 characters, exactly the width
// EscribeDatosSuite passes for this group.
const Fila kZonas[] = {
    {"01", "URB. URBANIZACION"},  {"02", "P.J. PUEBLO JOVEN"},  {"03", "U.V. UNIDAD VECINAL"},
    {"04", "C.H. CONJUNTO HAB."}, {"05", "A.H. ASENT. HUMANO"}, {"06", "COO. COOPERATIVA"},
    {"07", "RES. RESIDENCIAL"},   {"08", "Z.I. ZONA INDUST."},  {"09", "GRU. GRUPO"},
    {"10", "CAS. CASERIO"},       {"11", "FND. FUNDO"},         {"99", "OTROS"},
};

// The country names of the installer's list, in its order.
QStringList NombresPaises() {
    QStringList nombres;
    // A row without a second field yields an empty name and still takes its place: the caller
    // numbers names by position, so dropping one would shift every later code.
    for (const QStringList& f : referencia::LeeDatos("450"))
        nombres << texto::Left(f.value(1), 59).trimmed();
    return nombres;
}

void Param(datos::Base& base, const char* numero, const QString& argumento,
           const QString& funcion) {
    // The first writer wins: editing a text in the tables above does not alter a database that
    // already holds its code.
    base.ejecuta("INSERT OR IGNORE INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                 {numero, argumento, funcion});
}

template <size_t N>
void Grupo(datos::Base& base, const char* numero, const Fila (&filas)[N], int ancho) {
    for (const Fila& f : filas)
        Param(base, numero, f.codigo, texto::CampoIzquierda(f.texto, ancho));
}

}  // namespace

void EscribeDatosSuite(datos::Base& base) {
    for (const Fila& e : kErrores)
        base.ejecuta("INSERT OR IGNORE INTO ERROR (CodError, DescError) VALUES (?, ?)",
                     {e.codigo, e.texto});
    // The last argument is the text's field width, which should hold the longest text of the
    // table: "SAN JUAN DE LURIGANCHO" takes 22 of 30.
    Grupo(base, "030", kDepartamentos, 25);
    Grupo(base, "031", kProvincias, 30);
    Grupo(base, "001", kDistritos, 30);
    Grupo(base, "058", kVias, 19);
    Grupo(base, "059", kZonas, 19);
    // Countries: four-digit codes as cod_pais holds them, names in positions
    // 1-45; "9589" is the code the country lists leave out.
    int codigo = 9001;
    // The first name gets 9001 and the third 9003, so codes stay the same between runs only while
    // the list keeps its order.
    for (const QString& nombre : NombresPaises())
        Param(base, "976", QString::number(codigo++), texto::CampoIzquierda(nombre, 45));
    // The count above would reach 9589 only at the 589th name, so with a shorter list this code is
    // free.
    Param(base, "976", "9589", texto::CampoIzquierda("PAIS NO ESPECIFICADO", 45));
}

}  // namespace suite
