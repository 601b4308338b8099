// The faults that the screens' own fault sweeps play on one request of a screen.
#pragma once

#include <cstdint>
#include <ostream>

#include "localserver/TestControls.h"

namespace village::test {

// The ways an answer of a screen's request can fail that the fault sweeps play (a connection dropped before the
// command is the transport's own resend, which the protocol's tests cover).
struct AnswerFault {
    const char* name;
    server::Fault::Kind kind;
    std::int64_t value;
    int times = 1;  // the requests in a row it hits
};
inline constexpr AnswerFault kAnswerFaults[] = {
    {"DroppedAfterApplying", server::Fault::Kind::DropAfterApplying, 0},
    {"Http500Twice", server::Fault::Kind::HttpStatus, 500, 2},
    {"Garbage", server::Fault::Kind::Garbage, 0},
    {"EmptyRd", server::Fault::Kind::EmptyResult, 0},
    {"Rs2", server::Fault::Kind::ServerResult, 2},
    {"Rs1001", server::Fault::Kind::ServerResult, 1001},
    {"NonZeroRc", server::Fault::Kind::ResultCode, 99},
};

inline void PrintTo(const AnswerFault& fault, std::ostream* out) {
    *out << fault.name;
}

}  // namespace village::test
