#pragma once
// The suite's own reference data, which comes with the suite database and
// which dbinstall does not write: the ERROR texts the programs read and the
// PARAM groups of countries ("976"), departments ("030"), provinces ("031"),
// districts ("001"), via types ("058") and zone types ("059"). Written once:
// a row whose key exists is kept.
namespace datos {
class Base;
}

namespace suite {

// Inside the caller's transaction.
void EscribeDatosSuite(datos::Base& base);

}  // namespace suite
