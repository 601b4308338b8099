// The faults that the screens' own fault sweeps play on one request of a screen.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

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

// A row of a screen's sweep: a request, the action of the screen that makes it and the command it goes out as.
template <typename Action>
struct SweptRequest {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;      // applied by the client before it is sent: its answer only reports a failure
    bool needsRecord;  // a success must carry what the client shows next
};

// Whether a sweep's player is told of the fault: of every one but a lost answer sent again, "rs" 2 of an
// action applied before it was sent, and an empty "rd" where the screen reads none.
inline bool isTold(const AnswerFault& fault, bool applied, bool readsResult) {
    using Kind = server::Fault::Kind;
    return fault.kind == Kind::DropAfterApplying                  ? false
           : fault.kind == Kind::ServerResult && fault.value == 2 ? !applied
           : fault.kind == Kind::EmptyResult                      ? readsResult
                                                                  : true;
}

// A sweep case's name: the request's, then the fault's.
template <typename Request>
std::string faultCaseName(const ::testing::TestParamInfo<std::tuple<Request, AnswerFault>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

inline void PrintTo(const AnswerFault& fault, std::ostream* out) {
    *out << fault.name;
}

}  // namespace village::test
