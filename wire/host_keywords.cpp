#include "wire/host_keywords.h"

namespace hostkey {

// Dynamic initialisation within one unit follows the order of definition: this is the interning order.
#define HOSTKEY_DEFINE(name) const NameAtom name = KoNameGet(#name);
#define HOSTKEY_DEFINE_AGAIN(name, text) const NameAtom name = KoNameGet(#text);
HOST_KEYWORD_TABLE(HOSTKEY_DEFINE, HOSTKEY_DEFINE_AGAIN)
#undef HOSTKEY_DEFINE
#undef HOSTKEY_DEFINE_AGAIN

#define HOSTKEY_ROW(name) {#name, &name},
#define HOSTKEY_ROW_AGAIN(name, text) {#text, &name},
const Keyword kKeywords[kKeywordCount] = {HOST_KEYWORD_TABLE(HOSTKEY_ROW, HOSTKEY_ROW_AGAIN)};
#undef HOSTKEY_ROW
#undef HOSTKEY_ROW_AGAIN

}  // namespace hostkey
