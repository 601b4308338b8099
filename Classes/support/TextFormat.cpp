#include "support/TextFormat.h"

#include <cstdio>
#include <limits>
#include <span>

#include "engine/Log.h"
#include "support/Numbers.h"
#include "support/Utf8.h"

namespace support {

// Unsigned values above the signed range are held at its maximum instead of turning negative:
// 9223372036854775808 gives 9223372036854775807. Floats lose their fraction, so -2.9 gives -2.
int64_t FormatArg::asSigned() const {
    switch (kind_) {
        case Kind::Signed:
            return signed_;
        case Kind::Unsigned:
            return unsigned_ > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                       ? std::numeric_limits<int64_t>::max()
                       : static_cast<int64_t>(unsigned_);
        case Kind::Float:
            return truncateToInt64(float_);
        case Kind::Text:
            return 0;
    }
    return 0;
}

// A negative signed value wraps modulo 2^64, so -1 under "%x" prints ffffffffffffffff. Floats pass
// through asSigned first and are therefore held to the signed range.
uint64_t FormatArg::asUnsigned() const {
    if (kind_ == Kind::Unsigned) {
        return unsigned_;
    }
    return static_cast<uint64_t>(asSigned());
}

// Integers beyond 2^53 may be rounded here: 9007199254740993 becomes 9007199254740992.
double FormatArg::asFloat() const {
    switch (kind_) {
        case Kind::Signed:
            return static_cast<double>(signed_);
        case Kind::Unsigned:
            return static_cast<double>(unsigned_);
        case Kind::Float:
            return float_;
        case Kind::Text:
            return 0;
    }
    return 0;
}

namespace {

constexpr std::string_view kFlagChars = "-+ #0";
// Length modifiers are skipped, not obeyed, because the argument knows its own type; "%d" and
// "%lld" print the same.
constexpr std::string_view kLengthChars = "hljztLq";

// In width and precision -1 means not given, which differs from 0: "%.0f" prints no decimals,
// while "%f" leaves the C library its default of six.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// UTF-8 continuation bytes have the top bits 10. In "é", bytes C3 A9, only A9 matches, so the pair
// counts as one code point.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t codePointCount(std::string_view text) {
    size_t count = 0;
    for (char c : text) {
        count += isContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// The first `limit` code points of text: a cut never splits a UTF-8 sequence.
std::string_view firstCodePoints(std::string_view text, size_t limit) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i])) {
            // The cut waits for the lead byte after the last kept code point, so that one keeps
            // all its bytes. For "aéb" and limit 2 it happens at b, index 3, and returns "aé".
            if (seen == limit) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

class Formatter {
  public:
    Formatter(std::string_view format, std::span<const FormatArg> args) : format_(format), args_(args) {}

    FormatResult run() {
        size_t i = 0;
        while (i < format_.size()) {
            const size_t percent = format_.find('%', i);
            if (percent == std::string_view::npos) {
                result_.text.append(format_.substr(i));
                break;
            }
            result_.text.append(format_.substr(i, percent - i));
            // The returned index is always beyond the percent sign, so the loop moves forward even
            // on a malformed conversion.
            i = conversion(percent);
        }
        // Leftover arguments are noted once, however many there are.
        if (next_ < args_.size()) {
            note(FormatIssue::Kind::SurplusArguments, format_.size());
        }
        return std::move(result_);
    }

  private:
    void note(FormatIssue::Kind kind, size_t position) { result_.issues.push_back({kind, position}); }

    // Gives the next argument and steps past it. When none is left, it notes the issue itself, so
    // callers need only handle null.
    const FormatArg* take(size_t position) {
        if (next_ >= args_.size()) {
            note(FormatIssue::Kind::MissingArgument, position);
            return nullptr;
        }
        return &args_[next_++];
    }

    // A number of the format, saturated well above the bound so that it cannot overflow.
    int readNumber(size_t& i) {
        int value = 0;
        while (i < format_.size() && isDigit(format_[i])) {
            // Growth stops once the value exceeds 100000, so the largest possible result is
            // 1000009, which fits an int. The remaining digits are still consumed and do not leak
            // into the output.
            value = value > 100000 ? value : value * 10 + (format_[i] - '0');
            ++i;
        }
        return value;
    }

    // A "*" takes its value from the next argument, which must be an integer.
    int readStar(size_t position) {
        const FormatArg* arg = take(position);
        if (arg == nullptr) {
            return 0;
        }
        // An unsuitable argument is used up all the same: "%*d" with "x" and 5 notes a mismatch,
        // takes width 0 and prints 5.
        if (arg->kind() != FormatArg::Kind::Signed && arg->kind() != FormatArg::Kind::Unsigned) {
            note(FormatIssue::Kind::TypeMismatch, position);
            return 0;
        }
        const int64_t value = arg->asSigned();
        // The clamp keeps the cast to int and the later negation of a width in range, yet leaves
        // oversized values large enough for bound to report.
        return value > 100000 ? 100000 : value < -100000 ? -100000 : static_cast<int>(value);
    }

    // Checks the upper limit alone, so the -1 for "not given" passes through unchanged.
    int bound(int value, size_t position) {
        if (value > kMaxFormatWidth) {
            note(FormatIssue::Kind::Bounded, position);
            return kMaxFormatWidth;
        }
        return value;
    }

    // Handles the conversion that starts at format_[start] == '%' and returns the index after it.
    size_t conversion(size_t start) {
        size_t i = start + 1;
        // Matches only two adjacent percent signs and takes no argument. In "%5%" the second sign
        // is instead read as an unknown conversion.
        if (i < format_.size() && format_[i] == '%') {
            result_.text += '%';
            return i + 1;
        }
        Spec spec;
        while (i < format_.size() && kFlagChars.find(format_[i]) != std::string_view::npos) {
            // Keeps each flag once, so a long run of repeated flags cannot lengthen the rebuilt
            // conversion.
            if (spec.flags.find(format_[i]) == std::string::npos) {
                spec.flags += format_[i];
            }
            ++i;
        }
        if (i < format_.size() && format_[i] == '*') {
            ++i;
            int width = readStar(start);
            // As in printf, a negative star width means left alignment: -8 becomes the flag "-"
            // with width 8.
            if (width < 0) {
                spec.flags += '-';
                width = -width;
            }
            spec.width = width;
        } else if (i < format_.size() && isDigit(format_[i])) {
            spec.width = readNumber(i);
        }
        if (i < format_.size() && format_[i] == '.') {
            ++i;
            if (i < format_.size() && format_[i] == '*') {
                ++i;
                const int precision = readStar(start);
                // A negative star precision counts as not given. A dot without digits is
                // different: readNumber then returns 0.
                spec.precision = precision < 0 ? -1 : precision;
            } else {
                spec.precision = readNumber(i);
            }
        }
        while (i < format_.size() && kLengthChars.find(format_[i]) != std::string_view::npos) {
            ++i;
        }
        // The format ended inside a conversion, so its beginning is printed as plain text.
        // Arguments already taken by stars stay used up.
        if (i >= format_.size()) {
            note(FormatIssue::Kind::UnknownConversion, start);
            result_.text.append(format_.substr(start));
            return format_.size();
        }
        spec.conversion = format_[i];
        const size_t end = i + 1;
        spec.width = bound(spec.width, start);
        spec.precision = bound(spec.precision, start);
        switch (spec.conversion) {
            case 'n':
                // Takes no argument, so the next conversion gets the one that is waiting.
                note(FormatIssue::Kind::WriteConversion, start);
                break;
            case 'd':
            case 'i':
            case 'u':
            case 'o':
            case 'x':
            case 'X':
            case 'c':
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
            case 's':
                if (const FormatArg* arg = take(start)) {
                    render(spec, *arg, start);
                }
                break;
            default:
                note(FormatIssue::Kind::UnknownConversion, start);
                // Copies up to and including the unknown byte. If that byte begins a multi-byte
                // character, run copies the rest as literal text, so the character stays whole.
                result_.text.append(format_.substr(start, end - start));
                break;
        }
        return end;
    }

    // Chooses the output path by the argument's type before the conversion, so snprintf is always
    // given a value of the type its conversion expects. A mismatch is noted but still printed:
    // "abc" under "%5d" comes out as a text padded to five.
    void render(Spec spec, const FormatArg& arg, size_t position) {
        const bool isText = arg.kind() == FormatArg::Kind::Text;
        const bool isFloat = arg.kind() == FormatArg::Kind::Float;
        const bool wantsText = spec.conversion == 's';
        const bool wantsFloat = std::string_view("fFeEgGaA").find(spec.conversion) != std::string_view::npos;
        // Signed and unsigned integers suit every integer conversion; a float suits only the float ones.
        const bool suits = wantsText ? isText : !isText && (isFloat == wantsFloat);
        if (!suits) {
            note(FormatIssue::Kind::TypeMismatch, position);
        }
        if (isText) {
            wantsText ? renderText(spec, arg.text()) : renderWholeText(spec, arg.text());
        } else if (wantsText || (spec.conversion == 'c' && isFloat)) {
            renderNumberAsText(spec, arg);
        } else if (spec.conversion == 'c') {
            renderCharacter(spec, arg.asSigned());
        } else if (wantsFloat) {
            renderFloat(spec, arg.asFloat());
        } else {
            renderInteger(spec, arg);
        }
    }

    // The conversion rebuilt from checked parts, so the C library sees nothing of the outside text.
    static std::string cSpec(const Spec& spec, std::string_view length, char conversion) {
        std::string out = "%" + spec.flags;
        if (spec.width >= 0) {
            out += std::to_string(spec.width);
        }
        if (spec.precision >= 0) {
            out += "." + std::to_string(spec.precision);
        }
        out += length;
        out += conversion;
        return out;
    }

    template <typename T>
    void appendPrintf(const std::string& spec, T value) {
        // Widths and precisions are at most 128 here, so even the largest double under "%.128f"
        // needs about 439 bytes: a sign, 309 digits, a point and 128 decimals. The heap path
        // covers anything longer.
        char buffer[512];
        const int size = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
        if (size < 0) {
            return;
        }
        // snprintf returns the full length without the terminator, so a size equal to the buffer's
        // already means the text was cut.
        if (static_cast<size_t>(size) < sizeof buffer) {
            result_.text.append(buffer, static_cast<size_t>(size));
            return;
        }
        std::string large(static_cast<size_t>(size) + 1, '\0');
        std::snprintf(large.data(), large.size(), spec.c_str(), value);
        large.resize(static_cast<size_t>(size));
        result_.text += large;
    }

    void renderInteger(Spec spec, const FormatArg& arg) {
        const char conversion = spec.conversion == 'i' ? 'd' : spec.conversion;
        // "#" means nothing to a decimal conversion, and the C library leaves it undefined there.
        if (conversion == 'd' || conversion == 'u') {
            std::erase(spec.flags, '#');
        }
        if (conversion == 'd') {
            // A value too large for a signed 64-bit number still prints whole.
            if (arg.kind() == FormatArg::Kind::Unsigned && arg.asUnsigned() > uint64_t{INT64_MAX}) {
                // asSigned would hold such a value at 9223372036854775807, hence the switch to the
                // unsigned conversion.
                appendPrintf(cSpec(spec, "ll", 'u'), static_cast<unsigned long long>(arg.asUnsigned()));
            } else {
                appendPrintf(cSpec(spec, "ll", 'd'), static_cast<long long>(arg.asSigned()));
            }
        } else {
            appendPrintf(cSpec(spec, "ll", conversion), static_cast<unsigned long long>(arg.asUnsigned()));
        }
    }

    void renderFloat(const Spec& spec, double value) { appendPrintf(cSpec(spec, "", spec.conversion), value); }

    // Width and precision count code points, not bytes: "é" under "%3s" gets two spaces, not one.
    // Padding is always spaces, even with the "0" flag.
    void renderText(const Spec& spec, std::string_view text) {
        if (spec.precision >= 0) {
            text = firstCodePoints(text, static_cast<size_t>(spec.precision));
        }
        const size_t length = codePointCount(text);
        // The comparison comes first because the subtraction is unsigned and would wrap to a huge
        // count for a text longer than the width.
        const size_t pad = spec.width > 0 && static_cast<size_t>(spec.width) > length ? spec.width - length : 0;
        const bool left = spec.flags.find('-') != std::string::npos;
        if (!left) {
            result_.text.append(pad, ' ');
        }
        result_.text.append(text);
        if (left) {
            result_.text.append(pad, ' ');
        }
    }

    void renderCharacter(const Spec& spec, int64_t value) {
        std::string character;
        // A code point prints as UTF-8; 0 and what is no code point print nothing.
        if (value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
            appendUtf8(character, static_cast<uint32_t>(value));
        }
        // The width applies even when no character was produced, so 0 under "%3c" prints three
        // spaces.
        renderWholeText(spec, character);
    }

    // A text under a conversion whose precision means something else: only the width applies.
    void renderWholeText(Spec spec, std::string_view text) {
        spec.precision = -1;
        renderText(spec, text);
    }

    // Prints the bare number at the end of result_, cuts it off again and appends it as a text, so
    // that width and "-" act as they do for "%s": 42 under "%5s" gives three spaces and 42. Flags,
    // width and precision are cleared first, or the number would be padded twice. Floats use "%g"
    // with six significant digits, so 1234567.0 prints as 1.23457e+06.
    void renderNumberAsText(const Spec& spec, const FormatArg& arg) {
        Spec number = spec;
        number.flags.clear();
        number.width = -1;
        number.precision = -1;
        const size_t mark = result_.text.size();
        if (arg.kind() == FormatArg::Kind::Float) {
            number.conversion = 'g';
            renderFloat(number, arg.asFloat());
        } else {
            number.conversion = arg.kind() == FormatArg::Kind::Unsigned ? 'u' : 'd';
            renderInteger(number, arg);
        }
        // A copy, not a view, because the next lines shrink and then extend the string it comes
        // from.
        const std::string digits = result_.text.substr(mark);
        result_.text.resize(mark);
        renderWholeText(spec, digits);
    }

    // Format and arguments are views, so the caller's data must outlive the Formatter.
    std::string_view format_;
    std::span<const FormatArg> args_;
    size_t next_ = 0;
    FormatResult result_;
};

}  // namespace

FormatResult formatChecked(std::string_view format, std::span<const FormatArg> args) {
    return Formatter(format, args).run();
}

// The list's array lives until the caller's full expression ends. That is long enough, as the
// result owns its text and its issues hold only kinds and positions.
FormatResult formatChecked(std::string_view format, std::initializer_list<FormatArg> args) {
    return formatChecked(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string formatArgs(std::string_view format, std::initializer_list<FormatArg> args) {
    FormatResult result = formatChecked(format, args);
    // One warning covers all issues of a call, and the text is returned regardless. Callers that
    // need the individual issues use formatChecked.
    if (!result.issues.empty()) {
        eng::logWarning("text format \"{}\" does not fit its {} argument(s)", format, args.size());
    }
    return std::move(result.text);
}

}  // namespace support
