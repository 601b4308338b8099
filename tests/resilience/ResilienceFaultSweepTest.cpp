// The fault sweep: one journey of a new player, from a fresh install through a quest, its battle and a mail
// reward, run once clean and then, for every request of it, once for each way a request can fail. Each failed
// run must end in a message or go on by itself, the player must get back to the village, and when the journey
// is over the server must keep what the clean run kept: the failed command applied once, never twice, and
// nothing lost on the way.
//
// One case per request, so that ctest runs the requests side by side; a case plays the clean journey for its
// expectation and then one journey per fault, each from a fresh install against a fresh server.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "SweepJourney.h"
#include "localserver/TestControls.h"
#include "support/ClientServerAgreement.h"

namespace {

using Kind = server::Fault::Kind;

// Transfers are given up after this long in the sweep, so that an answer that comes later than that costs
// seconds rather than the quarter of a minute of the game's own limit.
constexpr int kAnswerTimeoutSeconds = 5;
constexpr std::int64_t kLateMilliseconds = 6000;

// The requests of the journey, in the order it first sends them: the API's commands by number, the rest by
// path (one table stands for the fifty, one pack and one banner for the others, which the loading fetches
// alike).
struct Request {
    const char* name;
    std::int32_t command;  // 0 for a GET
    const char* path;      // empty for a command
};
constexpr Request kRequests[] = {
    {"Gate", 0, "/gateway/quenGate/service.qf"},
    {"AreaList", 0, "/merchant/queryAreaInfo"},
    {"Login", 1002, ""},
    {"VersionList", 0, "/zone/1/info.qf"},
    {"Banner", 0, "/content/event/spring_festival.png"},
    {"Table", 0, "/zone/1/config/templateXml.qf"},
    {"Settings", 0, "/zone/1/config/settingXml.qf"},
    {"Pack", 0, "/content/packs/UIPack.zip"},
    {"CreateCharacter", 1100, ""},
    {"UserData", 1101, ""},
    {"ConsentQuest", 3002, ""},
    {"DungeonBattle", 2001, ""},
    {"CompleteQuest", 3003, ""},
    {"OpenBagSlot", 4004, ""},
    {"MailList", 8080, ""},
    {"MailReceive", 8081, ""},
    {"PayEvent", 1302, ""},
    {"OwnRuby", 1105, ""},
    {"SaveFormation", 5005, ""},
    {"FriendList", 7006, ""},
    {"RandomPlayers", 7014, ""},
    {"FriendSearch", 7007, ""},
    {"FriendRequest", 7101, ""},
};

void PrintTo(const Request& request, std::ostream* out) {
    *out << request.name;
}

struct FaultCase {
    const char* name;
    Kind kind;
    std::int64_t value;
    int times = 1;  // the requests in a row it hits: a first transport failure is sent again without a word
};
// Every way an answer of the API can fail.
constexpr FaultCase kCommandFaults[] = {
    {"the connection dropped", Kind::DropConnection, 0},
    {"the connection dropped after the command was applied", Kind::DropAfterApplying, 0},
    // The resend finds the stored answer and loses it too: the message, the restart, and still one credit.
    {"the connection dropped after the command was applied, and again", Kind::DropAfterApplying, 0, 2},
    {"HTTP 500 twice", Kind::HttpStatus, 500, 2},
    {"HTTP 500", Kind::HttpStatus, 500},
    {"garbage", Kind::Garbage, 0},
    {"an empty \"rd\"", Kind::EmptyResult, 0},
    {"\"rs\" 2", Kind::ServerResult, 2},
    {"\"rs\" 1001", Kind::ServerResult, 1001},
    {"a non-zero \"rc\"", Kind::ResultCode, 99},
    {"an answer after the client gave up", Kind::Delay, kLateMilliseconds},
};
// A GET has no envelope: it fails in its transport or its body.
constexpr FaultCase kGetFaults[] = {
    {"the connection dropped", Kind::DropConnection, 0},
    {"HTTP 500", Kind::HttpStatus, 500},
    {"HTTP 500 twice", Kind::HttpStatus, 500, 2},
    {"garbage", Kind::Garbage, 0},
    {"half the body", Kind::CutOff, 0},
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

// The clean journey's end as the server keeps it; with `sent`, the requests it sent ("1002", "GET /path").
sweep::SavedPlayer cleanEnd(std::set<std::string>* sent = nullptr, std::vector<std::string>* messages = nullptr) {
    sweep::SweepJourney journey(freshFolder("clean"));
    EXPECT_TRUE(journey.start(kAnswerTimeoutSeconds)) << journey.failure();
    EXPECT_TRUE(journey.play()) << journey.failure();
    EXPECT_TRUE(journey.errorsSeen().empty()) << journey.errorsSeen().front();
    EXPECT_TRUE(testing_support::clientAgreesWithServer(journey.game()));
    if (sent != nullptr) {
        for (const server::RecordedRequest& request : journey.game().controls().requests()) {
            sent->insert(request.command > 0 ? std::to_string(request.command) : request.method + " " + request.path);
        }
    }
    if (messages != nullptr) {
        *messages = journey.messagesSeen();
    }
    return journey.saved();
}

TEST(ResilienceFaultSweep, TheCleanJourneyEndsWithItsCreditsAndSendsTheSweptRequests) {
    std::set<std::string> sent;
    const sweep::SavedPlayer end = cleanEnd(&sent);
    // The quest is reported, its stage cleared, the welcome rubies taken and the potions left waiting.
    EXPECT_TRUE(end.hasCharacter);
    EXPECT_EQ(end.quests.at(1), 5) << end.describe();
    EXPECT_EQ(end.clearedStage, 10000);
    EXPECT_EQ(end.level, 2);
    EXPECT_EQ(end.mailWaiting, 1);
    EXPECT_EQ(end.openSlots, 61);
    // Every command the journey sends is swept, and every request the sweep names is sent; the GETs but the
    // swept ones are the other packs and banners, which the swept pack and banner stand for.
    std::set<std::string> swept;
    for (const Request& request : kRequests) {
        const std::string key =
            request.command > 0 ? std::to_string(request.command) : std::string("GET ") + request.path;
        EXPECT_TRUE(sent.contains(key)) << key;
        swept.insert(key);
    }
    for (const std::string& request : sent) {
        // The payment stand-in's report to the server is the SDK's, not the game's: a failure there is a
        // payment that did not go through.
        const bool fetched = request.starts_with("GET /content/packs/") || request.starts_with("GET /content/event/") ||
                             request == "POST /platform/pay";
        EXPECT_TRUE(swept.contains(request) || fetched) << request << " is not swept";
    }
}

class ResilienceFaultSweep : public ::testing::TestWithParam<Request> {};

TEST_P(ResilienceFaultSweep, EachFailureEndsInAMessageOrGoesOnAndCreditsOnce) {
    const Request request = GetParam();
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::string> roadMessages;
    const sweep::SavedPlayer expected = cleanEnd(nullptr, &roadMessages);
    // SOLVANE_SWEEP_FAULT plays only the faults whose name holds it.
    const char* only = std::getenv("SOLVANE_SWEEP_FAULT");
    const auto faults =
        request.command > 0 ? std::span<const FaultCase>(kCommandFaults) : std::span<const FaultCase>(kGetFaults);
    for (const FaultCase& fault : faults) {
        if (only != nullptr && std::string(fault.name).find(only) == std::string::npos) {
            continue;
        }
        const std::string which = request.command > 0 ? std::to_string(request.command) : request.path;
        SCOPED_TRACE(which + ", " + fault.name);
        const auto runBegan = std::chrono::steady_clock::now();
        sweep::SweepJourney journey(freshFolder(request.name));
        journey.game().controls().addFault({.kind = fault.kind,
                                            .value = fault.value,
                                            .command = request.command,
                                            .path = request.path,
                                            .times = fault.times});
        ASSERT_TRUE(journey.start(kAnswerTimeoutSeconds)) << journey.failure();
        const bool ended = journey.play();
        EXPECT_TRUE(ended) << journey.failure();
        // The fault met its request (a request that is not sent again leaves the second hit of a fault
        // meant for two in a row untaken).
        EXPECT_LT(journey.game().controls().faultHitsLeft(), fault.times);
        if (ended) {
            const sweep::SavedPlayer kept = journey.saved();
            EXPECT_EQ(kept, expected) << "kept:     " << kept.describe() << "\nexpected: " << expected.describe();
            EXPECT_TRUE(testing_support::clientAgreesWithServer(journey.game()));
        }
        // What this run showed beyond the clean road's own questions and reports.
        std::string shown;
        for (const std::string& text : journey.messagesSeen()) {
            if (std::find(roadMessages.begin(), roadMessages.end(), text) == roadMessages.end()) {
                shown += " \"" + text + "\"";
            }
        }
        std::printf("%s, %s: %.1f s,%s\n", which.c_str(), fault.name, secondsSince(runBegan),
                    shown.empty() ? " no message" : shown.c_str());
    }
    std::printf("%s swept in %.1f s\n", request.name, secondsSince(began));
}

INSTANTIATE_TEST_SUITE_P(Requests, ResilienceFaultSweep, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<Request>& row) {
                             return row.param.command > 0
                                        ? std::string(row.param.name) + "_" + std::to_string(row.param.command)
                                        : std::string(row.param.name);
                         });

}  // namespace
