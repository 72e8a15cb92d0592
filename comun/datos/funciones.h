#pragma once
// The SQL functions the system's statements call, with the system's text and
// number rules, registered on every connection the layer opens.
struct sqlite3;

namespace datos {

// val, mid, left, right, len, trim, ltrim, rtrim, ucase, lcase, format, and
// calculacontrol(n, columns...): CalculaControl of a row being written.
void registraFunciones(sqlite3* db);

}  // namespace datos
