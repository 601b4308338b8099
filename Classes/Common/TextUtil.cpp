/*
 * Formats durations and amounts, and inspects UTF-8 text byte by byte. The rough time left takes
 * its wording from the downloaded dictionary, the amount labels take theirs from the caller, and
 * the clock-like texts use fixed patterns. The name check builds on the smaller helpers: the lead
 * byte gives a character's length, the bytes after it are verified, and the decoded code point is
 * looked up in kNameRanges.
 */
#include "Common/TextUtil.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "data/text/TextDictionary.h"
#include "support/TextFormat.h"

std::string getStrHourMinSec(int seconds) {
    // Hours are not wrapped into days: 90061 seconds give "25:01:01".
    return fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string getStrMinSec(int seconds) {
    // Whole hours are dropped: 3661 seconds give "01:01".
    return fmt::format("{:02d}:{:02d}", seconds % 3600 / 60, seconds % 60);
}

std::string getStrHourMinPrev(int seconds) {
    // Each unit is cut, not rounded: 172799 seconds are 1 day, 86399 are 23 hours and 59 are 0
    // minutes.
    if (seconds >= 86400) {
        return support::formatText(ex_pLanguageDic->text("common_014"), seconds / 86400);
    }
    if (seconds >= 3600) {
        return support::formatText(ex_pLanguageDic->text("common_012"), seconds / 3600);
    }
    return support::formatText(ex_pLanguageDic->text("common_010"), seconds / 60);
}

std::string getStrMin(int seconds) {
    return fmt::format("{:02d}", seconds % 3600 / 60 + (seconds % 60 != 0 ? 1 : 0));
}

std::string getStr10thousandLabel(int n, std::string_view bigFormat, std::string_view format) {
    return getStr10thousandLabellonglong(n, bigFormat, format);
}

std::string getStr10thousandLabellonglong(std::int64_t n, std::string_view bigFormat, std::string_view format) {
    // The remainder is cut: 100000 and 109999 both show 10 in the big format. Negative amounts
    // stay in the plain format.
    if (n <= 99999) {
        return support::formatText(format, n);
    }
    return support::formatText(bigFormat, n / 10000);
}

std::string stringInsert(std::string_view text, std::string_view key, std::string_view insert) {
    std::string result(text);
    // An empty key counts as absent; find would otherwise match it at position 0 and put the
    // insert in front.
    const size_t at = key.empty() ? std::string_view::npos : text.find(key);
    if (at != std::string_view::npos) {
        result.insert(at, insert);
    }
    return result;
}

int char_cnt(std::string_view text, char ch) {
    int count = 0;
    for (char c : text) {
        count += c == ch ? 1 : 0;
    }
    return count;
}

int getUTF8CharByte(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) also count as length 1, so a walk over damaged text still
    // moves forward.
    if (lead <= 0xBF)
        return 1;
    if (lead <= 0xDF)
        return 2;
    if (lead <= 0xEF)
        return 3;
    if (lead <= 0xF7)
        return 4;
    if (lead <= 0xFB)
        return 5;
    return 6;
}

int UTF8Strlen(std::string_view text) {
    int count = 0;
    // A character cut off at the end still counts as one, because the step past the end simply
    // stops the loop.
    for (size_t i = 0; i < text.size();
         i += static_cast<size_t>(getUTF8CharByte(static_cast<unsigned char>(text[i])))) {
        ++count;
    }
    return count;
}

std::uint16_t getUTF8ToUnicode(unsigned char b0, unsigned char b1, unsigned char b2) {
    // The cast and the masks strip the marker bits: E3 81 82 gives 0xE3000, 0x040 and 0x02,
    // together 0xE3042, which the cast cuts to 0x3042.
    return static_cast<std::uint16_t>((b0 << 12) | ((b1 << 6) & 0xFFF) | (b2 & 0x3F));
}

bool isEnglishNumber(std::string_view text) {
    for (char c : text) {
        const bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letterOrDigit) {
            return false;
        }
    }
    return true;
}

namespace {

// Both ends of a range belong to it.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 9> kNameRanges{{
    {0x3041, 0x30FE},  // kana
    {0x3400, 0x4DB5},
    {0x4E00, 0x9FA5},
    {0x9FA6, 0x9FBB},
    {0xAC00, 0xD7A3},  // Hangul syllables
    {0xF900, 0xFA2D},
    {0xFA30, 0xFA6A},
    {0xFA70, 0xFAD9},
    {0xFF66, 0xFF9D},  // half-width katakana
}};

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

bool isKoreaChinaJapanEnglishNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = getUTF8CharByte(lead);
        if (length == 1) {
            // A stray continuation byte also arrives here with length 1 and fails, being neither
            // letter nor digit.
            if (!isEnglishNumber(text.substr(i, 1))) {
                return false;
            }
            ++i;
            continue;
        }
        // The size test must precede the reads of the two following bytes, which a cut character
        // does not have.
        if (length != 3 || i + 3 > text.size()) {
            return false;
        }
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if (!isContinuation(b1) || !isContinuation(b2)) {
            return false;
        }
        const std::uint16_t code = getUTF8ToUnicode(lead, b1, b2);
        bool allowed = false;
        for (const auto& [low, high] : kNameRanges) {
            allowed = allowed || (code >= low && code <= high);
        }
        if (!allowed) {
            return false;
        }
        i += 3;
    }
    return true;
}
