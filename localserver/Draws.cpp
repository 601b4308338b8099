/*
 * Answers a limit of 0 without using up a queued value; otherwise a queued 17 below 10 gives 7.
 */
#include "localserver/Draws.h"

#include "localserver/TestControls.h"

namespace server {

std::uint64_t Draws::below(std::uint64_t below) {
    if (below == 0) {
        return 0;
    }
    if (const std::optional<std::uint64_t> queued = controls_.takeDraw()) {
        return *queued % below;
    }
    return generator_() % below;
}

}  // namespace server
