// One libFuzzer program per target; FUZZ_TARGET names the target in kTargets.
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

namespace {

constexpr fuzz::Target targetNamed(std::string_view name) {
    for (const fuzz::NamedTarget& target : fuzz::kTargets) {
        if (target.name == name) {
            return target.run;
        }
    }
    return nullptr;
}

constexpr fuzz::Target kRun = targetNamed(FUZZ_TARGET);
static_assert(kRun != nullptr, "FUZZ_TARGET names no target");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kRun(data, size);
    return 0;
}
