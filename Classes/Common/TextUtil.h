// Small text helpers every screen uses: durations, large amounts, UTF-8 counting and the name check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "%02d:%02d:%02d" of hours (may pass 24), minutes and seconds.
std::string getStrHourMinSec(int seconds);
// "%02d:%02d" of the minutes within the hour and the seconds.
std::string getStrMinSec(int seconds);
// "%02d" of the minutes within the hour, one more when seconds remain.
std::string getStrMin(int seconds);

// A rough time left from the server's texts: whole days ("common_014") from a day, whole hours
// ("common_012") from an hour, else whole minutes ("common_010").
std::string getStrHourMinPrev(int seconds);

// The format with n up to 99999, else the big format with n / 10000. Both formats are downloaded texts.
std::string getStr10thousandLabel(int n, std::string_view bigFormat, std::string_view format);
std::string getStr10thousandLabellonglong(std::int64_t n, std::string_view bigFormat, std::string_view format);

// text with insert placed just before the first occurrence of key; text unchanged when key is absent.
std::string stringInsert(std::string_view text, std::string_view key, std::string_view insert);
int char_cnt(std::string_view text, char ch);

// The length of a UTF-8 sequence from its lead byte.
int getUTF8CharByte(unsigned char lead);
// Characters, stepping by each lead byte's length.
int UTF8Strlen(std::string_view text);
// The code point of a three-byte character, kept to 16 bits.
std::uint16_t getUTF8ToUnicode(unsigned char b0, unsigned char b1, unsigned char b2);

// Every byte an ASCII letter or digit; an empty text passes.
bool isEnglishNumber(std::string_view text);
// The nickname and guild-name check: ASCII letters and digits, kana, CJK ideographs and Hangul syllables.
// Two-byte, four-byte and cut characters fail; an empty text passes.
bool isKoreaChinaJapanEnglishNumber(std::string_view text);
