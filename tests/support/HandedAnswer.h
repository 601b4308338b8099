// An answer as the server writes it, for a test that hands it to a screen's handler itself: the envelope
// around one successful result of the command, for a request of the tag.
#pragma once

#include <memory>
#include <string>

#include "network/ServerClock.h"
#include "network/http/HttpPacket.h"

namespace testing_support {

inline HttpResponsePacket handedAnswer(const std::string& tag, int command, const std::string& rd) {
    auto task = std::make_shared<HttpRequestPacket>();
    task->tag = tag;
    HttpResponsePacket answer;
    answer.task = task;
    answer.code = 200;
    answer.body = R"({"xse":"s","pktn":2,"cts":1,"sts":)" + std::to_string(time_error_adjustment()) +
                  R"(,"rs":0,"results":[{"order":1,"cmd":)" + std::to_string(command) + R"(,"rc":0,"rd":)" + rd + "}]}";
    return answer;
}

}  // namespace testing_support
