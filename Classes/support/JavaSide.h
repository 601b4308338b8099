// The host's side of the calls into Java: the static methods of the activity class, found by name and JNI
// signature on every call. On a phone the JNI glue answers them; on the desktop a stand-in does. A method
// that the host does not have answers "no such method" (an empty optional, or false).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The activity class whose static methods the game calls and whose natives deliver the results.
inline constexpr std::string_view kJavaActivityClass = "com/quenfield/SolvaneSagaCH/SolvaneSaga";

class JavaSide {
  public:
    // An argument: a Java int, a Java float or a string, given as UTF-8.
    using Arg = std::variant<std::int32_t, float, std::string_view>;
    using Args = std::span<const Arg>;

    virtual ~JavaSide() = default;

    // A static method returning void; false when there is no such method.
    virtual bool callVoid(std::string_view method, std::string_view signature, Args args) = 0;
    virtual std::optional<std::int32_t> callInt(std::string_view method, std::string_view signature, Args args) = 0;
    // A static method returning a string, handed back as UTF-8.
    virtual std::optional<std::string> callString(std::string_view method, std::string_view signature, Args args) = 0;
};

// The host installs its side before the game runs and removes it (nullptr) before it goes away. Without one,
// every call answers "no such method".
void setJavaSide(JavaSide* side);
JavaSide* javaSide();
