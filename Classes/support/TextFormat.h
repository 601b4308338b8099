// The one formatter for texts that come from outside: the server's dictionary, the packed language files
// and the data tables. Those texts carry printf-style conversions ("%d", "%s", "%5.1f"), but they are data,
// so the formatter never trusts them: each conversion is matched against typed arguments, 64-bit values
// print whole, missing, surplus and mismatched arguments are tolerated and reported, "%n" is never
// honoured, widths and precisions are bounded, and an argument is always printed as it stands, never read
// as a format of its own.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace support {

// One typed argument. Texts are viewed, not copied: an argument lives only as long as the call.
class FormatArg {
  public:
    enum class Kind { Signed, Unsigned, Float, Text };

    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) FormatArg(T value)
        : kind_(Kind::Signed), signed_(value) {}
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>) FormatArg(T value)
        : kind_(Kind::Unsigned), unsigned_(value) {}
    FormatArg(bool value) : kind_(Kind::Signed), signed_(value ? 1 : 0) {}
    FormatArg(double value) : kind_(Kind::Float), float_(value) {}
    FormatArg(float value) : kind_(Kind::Float), float_(value) {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}

    Kind kind() const { return kind_; }
    int64_t asSigned() const;
    uint64_t asUnsigned() const;
    double asFloat() const;
    std::string_view text() const { return text_; }

  private:
    Kind kind_;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double float_ = 0;
    std::string_view text_;
};

// What the formatter met that the format and the arguments did not agree on.
struct FormatIssue {
    enum class Kind {
        MissingArgument,    // a conversion had no argument left; it printed nothing
        SurplusArguments,   // arguments were left over; they were ignored
        TypeMismatch,       // the argument's type does not suit the conversion; it printed by its own type
        WriteConversion,    // "%n"; ignored
        UnknownConversion,  // not a conversion; printed as it stands
        Bounded,            // a width or precision above the limit; cut to the limit
    };
    Kind kind;
    size_t position;  // byte offset of the conversion in the format (the format's size for surplus arguments)

    bool operator==(const FormatIssue&) const = default;
};

struct FormatResult {
    std::string text;
    std::vector<FormatIssue> issues;
};

// Widths and precisions above this are cut to it.
inline constexpr int kMaxFormatWidth = 128;

// Formats and reports every disagreement.
FormatResult formatChecked(std::string_view format, std::span<const FormatArg> args);
FormatResult formatChecked(std::string_view format, std::initializer_list<FormatArg> args);

// Formats and logs a warning when the format and the arguments disagree.
std::string formatArgs(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string formatText(std::string_view format, const Args&... args) {
    return formatArgs(format, {FormatArg(args)...});
}

}  // namespace support
