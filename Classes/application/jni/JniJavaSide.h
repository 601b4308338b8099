// The Java side on a phone: each call looks the activity's static method up by name and signature through
// JNI and calls it on the calling (main) thread.
#pragma once

#include "support/JavaSide.h"

class JniJavaSide final : public JavaSide {
  public:
    bool callVoid(std::string_view method, std::string_view signature, Args args) override;
    std::optional<std::int32_t> callInt(std::string_view method, std::string_view signature, Args args) override;
    std::optional<std::string> callString(std::string_view method, std::string_view signature, Args args) override;
};
