// Downloaded texts are formats the client does not control: every disagreement with the arguments is
// tolerated, printed sensibly and reported.
#include <string>

#include <gtest/gtest.h>

#include "support/TextFormat.h"

using support::formatChecked;
using support::FormatIssue;
using Kind = support::FormatIssue::Kind;

TEST(DataTextFormat, FormatsLikePrintfWhenFormatAndArgumentsAgree) {
    struct Case {
        const char* format;
        std::string expected;
        std::string actual;
    };
    // A star takes its number from the argument before the value: {4, 7} under %*d prints 7 in a
    // width of 4, and {2, 3.14159} under %.*f prints 3.14. For %c an integer is a code point
    // written as UTF-8, so 0xAC00 becomes the three bytes EA B0 80. A "#" before d or u changes
    // nothing.
    const Case cases[] = {
        {"Error %d", "Error 404", formatChecked("Error %d", {404}).text},
        {"%s+%d", "Sword+3", formatChecked("%s+%d", {"Sword", 3}).text},
        {"%05d|%-4d|%+d", "00042|7   |+5", formatChecked("%05d|%-4d|%+d", {42, 7, 5}).text},
        {"%x %X %o %u", "ff FF 10 7", formatChecked("%x %X %o %u", {255, 255, 8, 7u}).text},
        {"%#x %#d %#u", "0xff 5 6", formatChecked("%#x %#d %#u", {255, 5, 6u}).text},
        {"%.2f%%", "12.50%", formatChecked("%.2f%%", {12.5}).text},
        {"%5.1f|%e", "  2.5|1.000000e+03", formatChecked("%5.1f|%e", {2.5, 1000.0}).text},
        {"%ld %lld %hd", "1 2 3", formatChecked("%ld %lld %hd", {1, 2, 3}).text},
        {"[%6s][%-6s]", "[   abc][abc   ]", formatChecked("[%6s][%-6s]", {"abc", "abc"}).text},
        {"%.3s", "abc", formatChecked("%.3s", {"abcdef"}).text},
        {"%c%c", "A\xEA\xB0\x80", formatChecked("%c%c", {65, 0xAC00}).text},
        {"%*d|%-*d|%.*f", "   7|7   |3.14", formatChecked("%*d|%-*d|%.*f", {4, 7, 4, 7, 2, 3.14159}).text},
        {"no conversions", "no conversions", formatChecked("no conversions", {}).text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.format;
    }
    EXPECT_TRUE(formatChecked("%s has %d gold", {"Aria", 12}).issues.empty());
}

// The argument carries its own width and sign, so %d needs no length modifier. UINT64_MAX prints
// as the unsigned value and not as -1, and none of this counts as a mismatch.
TEST(DataTextFormat, PrintsSixtyFourBitValuesWhole) {
    EXPECT_EQ(formatChecked("%d", {int64_t{9876543210}}).text, "9876543210");
    EXPECT_EQ(formatChecked("%d", {INT64_MIN}).text, "-9223372036854775808");
    EXPECT_EQ(formatChecked("%d", {UINT64_MAX}).text, "18446744073709551615");
    EXPECT_EQ(formatChecked("%u", {uint64_t{10000000000}}).text, "10000000000");
    EXPECT_TRUE(formatChecked("%d", {int64_t{9876543210}}).issues.empty());
}

TEST(DataTextFormat, ToleratesMissingAndSurplusArguments) {
    const auto missing = formatChecked("%s won %d gold", {"Aria"});
    // The missing number prints as nothing, which leaves the blanks on both sides of it standing
    // together.
    EXPECT_EQ(missing.text, "Aria won  gold");
    // The second field is the offset of the conversion in the format string, not in the output:
    // "%s won " is 7 characters long.
    EXPECT_EQ(missing.issues, (std::vector<FormatIssue>{{Kind::MissingArgument, 7}}));

    const auto surplus = formatChecked("Hello %s", {"Aria", 5, 2.5});
    EXPECT_EQ(surplus.text, "Hello Aria");
    // Two arguments are left over but reported once, at offset 8, the length of the format.
    EXPECT_EQ(surplus.issues, (std::vector<FormatIssue>{{Kind::SurplusArguments, 8}}));

    const auto star = formatChecked("%*d", {});
    EXPECT_EQ(star.text, "");
    // The star and the value each want an argument, hence two issues for one conversion.
    EXPECT_EQ(star.issues.size(), 2u);
}

TEST(DataTextFormat, PrintsAMismatchedArgumentByItsOwnType) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // The type of the argument decides how it prints, but the width still applies, as "ab" under
    // %5d shows. Numbers do convert between kinds: 2.9 under %d is cut to 2, not rounded, and 3
    // under %.1f prints as 3.0.
    const Case cases[] = {
        {formatChecked("%d gold", {"many"}).text, "many gold"},
        {formatChecked("%s gold", {120}).text, "120 gold"},
        {formatChecked("%s%%", {2.5}).text, "2.5%"},
        {formatChecked("%d", {2.9}).text, "2"},
        {formatChecked("%.1f", {3}).text, "3.0"},
        {formatChecked("%c", {"xy"}).text, "xy"},
        {formatChecked("%5d|", {"ab"}).text, "   ab|"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_EQ(formatChecked("%d", {"many"}).issues, (std::vector<FormatIssue>{{Kind::TypeMismatch, 0}}));
    // Signed and unsigned integers suit every integer conversion.
    EXPECT_TRUE(formatChecked("%u %d", {-1, 4u}).issues.empty());
}

// In printf, %n writes through a pointer argument. Here it prints nothing and is reported, with or
// without a length modifier.
TEST(DataTextFormat, NeverHonoursWriteConversions) {
    // A write conversion takes no argument, so the one given is left over.
    const auto result = formatChecked("ab%ncd%hhn", {1});
    EXPECT_EQ(result.text, "abcd");
    // The conversions start at offsets 2 and 6, and the surplus is reported at 10, the end of the
    // format.
    EXPECT_EQ(result.issues,
              (std::vector<FormatIssue>{
                  {Kind::WriteConversion, 2}, {Kind::WriteConversion, 6}, {Kind::SurplusArguments, 10}}));
}

TEST(DataTextFormat, BoundsWidthsAndPrecisions) {
    // This width doesn't fit in 32 bits, so the limit has to hold while the digits are being read.
    const auto wide = formatChecked("%999999999999d", {1});
    EXPECT_EQ(wide.text.size(), static_cast<size_t>(support::kMaxFormatWidth));
    EXPECT_EQ(wide.issues, (std::vector<FormatIssue>{{Kind::Bounded, 0}}));
    const auto precise = formatChecked("%.100000f", {1.0});
    // The 2 stands for "1." in front of the decimals, whose number is cut to the limit.
    EXPECT_EQ(precise.text.size(), 2u + support::kMaxFormatWidth);
    // A width that comes from an argument is bounded in the same way as one written in the format.
    const auto starred = formatChecked("%*s", {1 << 30, "x"});
    EXPECT_EQ(starred.text.size(), static_cast<size_t>(support::kMaxFormatWidth));
    // The limit covers the requested width and precision, not the length of a value: 1e308 has 309
    // digits, plus the point and 6 decimals, which makes 316.
    EXPECT_EQ(formatChecked("%f", {1e308}).text.size(), 316u);  // large values still print whole
}

// Inserted text is not scanned again, so percent signs in a player's name or message print as they
// are.
TEST(DataTextFormat, NeverReadsAnArgumentAsAFormat) {
    const auto result = formatChecked("Hi %s!", {"%s%n%d%999999s"});
    EXPECT_EQ(result.text, "Hi %s%n%d%999999s!");
    EXPECT_TRUE(result.issues.empty());
}

TEST(DataTextFormat, PrintsWhatIsNoConversionAsItStands) {
    const auto unknown = formatChecked("100%! %q %", {});
    EXPECT_EQ(unknown.text, "100%! %q %");
    // The three are "%!", "%q" and the single percent sign at the end.
    EXPECT_EQ(unknown.issues.size(), 3u);
    EXPECT_EQ(unknown.issues[0].kind, Kind::UnknownConversion);
}

TEST(DataTextFormat, CutsTextPrecisionOnCharacterBoundaries) {
    // Precision counts characters: two of three bytes each make 6 bytes. Counting bytes as printf
    // does would cut inside the first character.
    EXPECT_EQ(formatChecked("%.2s", {"\xED\x95\x9C\xEA\xB8\x80\xEB\xA7\x90"}).text, "\xED\x95\x9C\xEA\xB8\x80");
    // Width counts characters too, so one three-byte character gets 3 blanks and not 1.
    EXPECT_EQ(formatChecked("%4s|", {"\xED\x95\x9C"}).text, "   \xED\x95\x9C|");
}
