// The fault sweep: one journey of a new player, from a fresh install through a quest, its battle and a mail
// reward, run once clean and then, for every request of it, once for each way a request can fail. Each failed
// run must end in a message or go on by itself, the player must get back to the village, and when the journey
// is over the server must keep what the clean run kept: the failed command applied once, never twice, and
// nothing lost on the way.
//
// One case per request, so that ctest runs the requests side by side; a case plays the clean journey for its
// expectation and then one journey per fault, each from a fresh install against a fresh server.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "SweepJourney.h"
#include "localserver/TestControls.h"

namespace {

using Kind = server::Fault::Kind;

// Transfers are given up after this long in the sweep, so that an answer that comes later than that costs
// seconds rather than the quarter of a minute of the game's own limit.
constexpr int kAnswerTimeoutSeconds = 5;
constexpr std::int64_t kLateMilliseconds = 6000;

// The commands of the journey, in the order it first sends them.
struct Request {
    const char* name;
    std::int32_t command;
};
constexpr Request kRequests[] = {
    {"Login", 1002},         {"CreateCharacter", 1100}, {"UserData", 1101}, {"ConsentQuest", 3002},
    {"DungeonBattle", 2001}, {"CompleteQuest", 3003},   {"MailList", 8080}, {"MailReceive", 8081},
};

struct FaultCase {
    const char* name;
    Kind kind;
    std::int64_t value;
};
constexpr FaultCase kFaults[] = {
    {"the connection dropped", Kind::DropConnection, 0},
    {"the connection dropped after the command was applied", Kind::DropAfterApplying, 0},
    {"HTTP 500", Kind::HttpStatus, 500},
    {"garbage", Kind::Garbage, 0},
    {"an empty \"rd\"", Kind::EmptyResult, 0},
    {"\"rs\" 2", Kind::ServerResult, 2},
    {"\"rs\" 1001", Kind::ServerResult, 1001},
    {"a non-zero \"rc\"", Kind::ResultCode, 99},
    {"an answer after the client gave up", Kind::Delay, kLateMilliseconds},
};

std::filesystem::path freshFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("solvane-sweep-" + name + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

double secondsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// The clean journey's end as the server keeps it.
sweep::SavedPlayer cleanEnd(std::set<std::int32_t>* commands = nullptr) {
    sweep::SweepJourney journey(freshFolder("clean"));
    EXPECT_TRUE(journey.start(kAnswerTimeoutSeconds)) << journey.failure();
    EXPECT_TRUE(journey.play()) << journey.failure();
    EXPECT_TRUE(journey.errorsSeen().empty()) << journey.errorsSeen().front();
    if (commands != nullptr) {
        for (const server::RecordedRequest& request : journey.game().controls().requests()) {
            if (request.command > 0) {
                commands->insert(request.command);
            }
        }
    }
    return journey.saved();
}

TEST(ResilienceFaultSweep, TheCleanJourneyEndsWithItsCreditsAndSendsTheSweptRequests) {
    std::set<std::int32_t> commands;
    const sweep::SavedPlayer end = cleanEnd(&commands);
    // The quest is reported, its stage cleared, the welcome rubies taken and the potions left waiting.
    EXPECT_TRUE(end.hasCharacter);
    EXPECT_EQ(end.quests.at(1), 5) << end.describe();
    EXPECT_EQ(end.clearedStage, 10000);
    EXPECT_EQ(end.level, 2);
    EXPECT_EQ(end.mailWaiting, 1);
    // Every request the journey sends is swept, and the sweep names none that it does not send.
    std::set<std::int32_t> swept;
    for (const Request& request : kRequests) {
        swept.insert(request.command);
    }
    EXPECT_EQ(commands, swept);
}

class ResilienceFaultSweep : public ::testing::TestWithParam<Request> {};

TEST_P(ResilienceFaultSweep, EachFailureEndsInAMessageOrGoesOnAndCreditsOnce) {
    const Request request = GetParam();
    const auto began = std::chrono::steady_clock::now();
    const sweep::SavedPlayer expected = cleanEnd();
    // SOLVANE_SWEEP_FAULT plays only the faults whose name holds it.
    const char* only = std::getenv("SOLVANE_SWEEP_FAULT");
    for (const FaultCase& fault : kFaults) {
        if (only != nullptr && std::string(fault.name).find(only) == std::string::npos) {
            continue;
        }
        SCOPED_TRACE(std::string("command ") + std::to_string(request.command) + ", " + fault.name);
        const auto runBegan = std::chrono::steady_clock::now();
        sweep::SweepJourney journey(freshFolder(request.name));
        journey.game().controls().addFault({.kind = fault.kind, .value = fault.value, .command = request.command});
        ASSERT_TRUE(journey.start(kAnswerTimeoutSeconds)) << journey.failure();
        const bool ended = journey.play();
        EXPECT_TRUE(ended) << journey.failure();
        // The fault met its request.
        EXPECT_EQ(journey.game().controls().faultHitsLeft(), 0);
        if (ended) {
            const sweep::SavedPlayer kept = journey.saved();
            EXPECT_EQ(kept, expected) << "kept:     " << kept.describe() << "\nexpected: " << expected.describe();
        }
        std::printf("command %d, %s: %.1f s, %zu error messages%s\n", request.command, fault.name,
                    secondsSince(runBegan), journey.errorsSeen().size(),
                    journey.errorsSeen().empty() ? "" : (" (\"" + journey.errorsSeen().front() + "\")").c_str());
    }
    std::printf("command %d swept in %.1f s\n", request.command, secondsSince(began));
}

INSTANTIATE_TEST_SUITE_P(Requests, ResilienceFaultSweep, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<Request>& row) {
                             return std::string(row.param.name) + "_" + std::to_string(row.param.command);
                         });

}  // namespace
