#pragma once
// The SQL functions of the engine the system's statements were written for,
// registered on every connection the layer opens.
struct sqlite3;

namespace datos {

// val, mid, left, right, len, trim, ltrim, rtrim, ucase, lcase, format.
void registraFunciones(sqlite3* db);

}  // namespace datos
