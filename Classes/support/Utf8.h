// Small UTF-8 helpers for texts that cross a boundary: Java strings, typed text, cut limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace support {

void appendUtf8(std::string& out, uint32_t codePoint);

// A byte that continues a character rather than starting one.
inline bool isUtf8Continuation(char byte) {
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

// How many characters the text holds.
std::size_t utf8Length(std::string_view text);

// The text cut to at most maxBytes without splitting a character.
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes);

}  // namespace support
