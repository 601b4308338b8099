/*
 * Encodes code points as UTF-8 and counts or cuts text by whole characters, telling where a
 * character starts from the top two bits of each byte.
 */
#include "support/Utf8.h"

namespace support {

void appendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // U+00E9 takes two bytes: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits, 0x29, give
        // 0xA9.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        count += isUtf8Continuation(byte) ? 0 : 1;
    }
    return count;
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    // text[cut] is the first byte left out. With "aé" (61 C3 A9) and a limit of 2 it is A9, so the
    // cut steps back to 1.
    while (cut > 0 && isUtf8Continuation(text[cut])) {
        --cut;
    }
    return text.substr(0, cut);
}

}  // namespace support
