/*
 * Takes the sequence length and the allowed range of the second byte from the lead byte, then
 * checks the following bytes against them.
 */
#include "vellum/services/utf8_check.h"

namespace vellum {

int Utf8SequenceLength(const unsigned char* at, const unsigned char* end) {
    if (at >= end) return 0;
    const unsigned char lead = *at;
    if (lead < 0x80) return 1;
    // The sequence's length and the range of its second byte (Unicode's table of well-formed UTF-8).
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would spell U+0000 in three bytes; a second byte from A0 up keeps the value at
        // U+0800 or above.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (end - at < length) return 0;
    if (at[1] < low || at[1] > high) return 0;
    for (int i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF) return 0;
    }
    return length;
}

}  // namespace vellum
