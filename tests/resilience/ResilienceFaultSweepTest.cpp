// The fault sweep: one journey of a new player, from a fresh install through a quest, its battle and a mail
// reward, played once clean and then, for every request of it, once for each way a request can fail. Each failed
// run must end in a message or go on by itself, the player must get back to the village, and when the journey
// is over the server must keep what the clean run kept: the failed command applied once, never twice, and
// nothing lost on the way.
//
// The clean journey leaves its record in the build folder: the end the server keeps, the messages of the road,
// the requests it sent and both sides' files in the village before each step. A failed run starts from the
// files before the step that first sends its request, as the player coming back to the game, and plays on to
// the journey's end; a request of the start-up is failed on a fresh install. One case per request and fault,
// so that ctest spreads them; ctest plays the clean journey first, and a case run alone plays it when the
// record is missing or older than the program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "SweepJourney.h"
#include "localserver/TestControls.h"
#include "support/ClientServerAgreement.h"
#include "support/SweptRequests.h"

namespace {

using Kind = server::Fault::Kind;

// A late answer comes after the client gave up on it: the runs of that fault give up after a second, and the
// answer comes a second after that. A slow one comes within the game's own limits.
constexpr int kAnswerLimitSeconds = 1;
constexpr std::int64_t kLateMilliseconds = 2000;
constexpr std::int64_t kSlowMilliseconds = 1500;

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

// How the server's record names a request: "1002", "GET /path".
std::string keyOf(std::int32_t command, const std::string& method, const std::string& path) {
    return command > 0 ? std::to_string(command) : method + " " + path;
}
std::string keyOf(const Request& request) {
    return keyOf(request.command, "GET", request.path);
}

struct FaultCase {
    const char* id;  // in the case's name
    const char* name;
    Kind kind;
    std::int64_t value;
    int times = 1;        // the requests in a row it hits: a first transport failure is sent again without a word
    int answerLimit = 0;  // seconds the client waits for an answer; 0 for the game's own limits
};
// Every way an answer of the API can fail.
constexpr FaultCase kCommandFaults[] = {
    {"Dropped", "the connection dropped", Kind::DropConnection, 0},
    {"DroppedAfterApplying", "the connection dropped after the command was applied", Kind::DropAfterApplying, 0},
    // The resend finds the stored answer and loses it too: the message, the restart, and still one credit.
    {"DroppedAfterApplyingTwice", "the connection dropped after the command was applied, and again",
     Kind::DropAfterApplying, 0, 2},
    {"Http500Twice", "HTTP 500 twice", Kind::HttpStatus, 500, 2},
    {"Http500", "HTTP 500", Kind::HttpStatus, 500},
    {"Garbage", "garbage", Kind::Garbage, 0},
    {"EmptyResult", "an empty \"rd\"", Kind::EmptyResult, 0},
    {"Rs2", "\"rs\" 2", Kind::ServerResult, 2},
    {"Rs1001", "\"rs\" 1001", Kind::ServerResult, 1001},
    {"NonZeroRc", "a non-zero \"rc\"", Kind::ResultCode, 99},
    {"Late", "an answer after the client gave up", Kind::Delay, kLateMilliseconds, 1, kAnswerLimitSeconds},
    {"Slow", "an answer that comes late but in time", Kind::Delay, kSlowMilliseconds},
};
// A GET has no envelope: it fails in its transport or its body.
constexpr FaultCase kGetFaults[] = {
    {"Dropped", "the connection dropped", Kind::DropConnection, 0},
    {"Http500", "HTTP 500", Kind::HttpStatus, 500},
    {"Http500Twice", "HTTP 500 twice", Kind::HttpStatus, 500, 2},
    {"Garbage", "garbage", Kind::Garbage, 0},
    {"CutOff", "half the body", Kind::CutOff, 0},
    {"Late", "an answer after the client gave up", Kind::Delay, kLateMilliseconds, 1, kAnswerLimitSeconds},
    {"Slow", "an answer that comes late but in time", Kind::Delay, kSlowMilliseconds},
};

struct SweepCase {
    Request request;
    FaultCase fault;
};

void PrintTo(const SweepCase& sweep, std::ostream* out) {
    *out << sweep.request.name << ", " << sweep.fault.name;
}

std::vector<SweepCase> allCases() {
    std::vector<SweepCase> cases;
    for (const Request& request : kRequests) {
        testing_support::noteSweptRequest("ResilienceFaultSweep", request.command, request.path);
        const auto faults =
            request.command > 0 ? std::span<const FaultCase>(kCommandFaults) : std::span<const FaultCase>(kGetFaults);
        for (const FaultCase& fault : faults) {
            cases.push_back({request, fault});
        }
    }
    return cases;
}

std::filesystem::path freshFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("solvane-sweep-" + name + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

double secondsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// What the clean journey leaves for the failed runs.
struct CleanRecord {
    std::string end;                          // SavedPlayer::describe() of what the server keeps at the end
    std::vector<std::string> messages;        // the road's own questions and reports
    std::set<std::string> sent;               // every request it sent, by keyOf
    std::map<std::string, std::string> from;  // a request's snapshot: the step that first sends it
    sweep::SavedPlayer player;                // the end itself, when this program played the journey
};

const std::filesystem::path& recordFolder() {
    static const std::filesystem::path folder = std::filesystem::path(SOLVANE_BUILD_ROOT) / "fault-sweep";
    return folder;
}

// The program that made a record; a record of another build is played again.
std::string programStamp() {
    return std::to_string(std::filesystem::last_write_time("/proc/self/exe").time_since_epoch().count());
}

// One line each; a message's own line breaks are kept as "\n".
void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (std::string line : lines) {
        for (size_t at = 0; (at = line.find('\n', at)) != std::string::npos; at += 2) {
            line.replace(at, 1, "\\n");
        }
        out << line << '\n';
    }
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        for (size_t at = 0; (at = line.find("\\n", at)) != std::string::npos; ++at) {
            line.replace(at, 2, "\n");
        }
        lines.push_back(line);
    }
    return lines;
}

bool readRecord(CleanRecord& record) {
    const std::vector<std::string> stamp = readLines(recordFolder() / "program.txt");
    if (stamp.empty() || stamp.front() != programStamp()) {
        return false;
    }
    const std::vector<std::string> end = readLines(recordFolder() / "end.txt");
    record.end = end.empty() ? "" : end.front();
    record.messages = readLines(recordFolder() / "messages.txt");
    for (const std::string& request : readLines(recordFolder() / "sent.txt")) {
        record.sent.insert(request);
    }
    for (const std::string& line : readLines(recordFolder() / "from.txt")) {
        const size_t tab = line.find('\t');
        record.from[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return true;
}

// Plays the clean journey and writes its record; the record is written only when the journey ended clean.
CleanRecord recordCleanJourney() {
    const std::filesystem::path& folder = recordFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    sweep::SweepJourney journey(freshFolder("clean"));
    CleanRecord record;
    if (!journey.start()) {
        ADD_FAILURE() << journey.failure();
        return record;
    }
    // How many requests were sent before each step.
    std::vector<size_t> stepsBegan;
    const bool ended = journey.play([&] {
        journey.keep(folder / ("step-" + std::to_string(stepsBegan.size())));
        stepsBegan.push_back(journey.game().controls().requests().size());
    });
    EXPECT_TRUE(ended) << journey.failure();
    EXPECT_TRUE(journey.errorsSeen().empty()) << journey.errorsSeen().front();
    EXPECT_TRUE(testing_support::clientAgreesWithServer(journey.game()));
    const std::vector<server::RecordedRequest> requests = journey.game().controls().requests();
    EXPECT_LT(requests.size(), server::TestControls::kRecordLimit) << "the server's record lost the first requests";
    for (size_t n = 0; n < requests.size(); ++n) {
        const std::string key = keyOf(requests[n].command, requests[n].method, requests[n].path);
        // The step that first sent it, if the start-up did not.
        const auto step = std::upper_bound(stepsBegan.begin(), stepsBegan.end(), n) - stepsBegan.begin() - 1;
        if (record.sent.insert(key).second && step >= 0) {
            record.from[key] = "step-" + std::to_string(step);
        }
    }
    record.player = journey.saved();
    record.end = record.player.describe();
    record.messages = journey.messagesSeen();
    if (!ended || !journey.errorsSeen().empty()) {
        return record;
    }
    writeLines(folder / "end.txt", {record.end});
    writeLines(folder / "messages.txt", record.messages);
    writeLines(folder / "sent.txt", {record.sent.begin(), record.sent.end()});
    std::vector<std::string> from;
    for (const auto& [request, step] : record.from) {
        from.push_back(request + "\t" + step);
    }
    writeLines(folder / "from.txt", from);
    writeLines(folder / "program.txt", {programStamp()});
    return record;
}

const CleanRecord& cleanRecord() {
    static const CleanRecord record = [] {
        CleanRecord read;
        return readRecord(read) ? read : recordCleanJourney();
    }();
    return record;
}

TEST(ResilienceFaultSweep, TheCleanJourneyEndsWithItsCreditsAndSendsTheSweptRequests) {
    const CleanRecord record = recordCleanJourney();
    ASSERT_FALSE(HasFailure());
    // The quest is reported, its stage cleared, the welcome rubies taken and the potions and the soul left waiting.
    const sweep::SavedPlayer& end = record.player;
    EXPECT_TRUE(end.hasCharacter);
    EXPECT_EQ(end.quests.at(1), 5) << end.describe();
    EXPECT_EQ(end.clearedStage, 10000);
    EXPECT_EQ(end.level, 2);
    EXPECT_EQ(end.mailWaiting, 2);
    EXPECT_EQ(end.openSlots, 61);
    // Every command the journey sends is swept, and every request the sweep names is sent; the GETs but the
    // swept ones are the other packs and banners, which the swept pack and banner stand for.
    std::set<std::string> swept;
    for (const Request& request : kRequests) {
        EXPECT_TRUE(record.sent.contains(keyOf(request))) << keyOf(request);
        swept.insert(keyOf(request));
    }
    for (const std::string& request : record.sent) {
        // The payment stand-in's report to the server is the SDK's, not the game's: a failure there is a
        // payment that did not go through.
        const bool fetched = request.starts_with("GET /content/packs/") || request.starts_with("GET /content/event/") ||
                             request == "POST /platform/pay";
        EXPECT_TRUE(swept.contains(request) || fetched) << request << " is not swept";
    }
}

class ResilienceFaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ResilienceFaultSweep, EachFailureEndsInAMessageOrGoesOnAndCreditsOnce) {
    const auto [request, fault] = GetParam();
    const CleanRecord& record = cleanRecord();
    ASSERT_FALSE(record.end.empty()) << "the clean journey did not end";
    const auto began = std::chrono::steady_clock::now();
    const std::string which = request.command > 0 ? std::to_string(request.command) : request.path;
    const auto from = record.from.find(keyOf(request));
    sweep::SweepJourney journey(freshFolder(request.name),
                                from == record.from.end() ? std::filesystem::path() : recordFolder() / from->second);
    journey.game().controls().addFault({.kind = fault.kind,
                                        .value = fault.value,
                                        .command = request.command,
                                        .path = request.path,
                                        .times = fault.times});
    ASSERT_TRUE(journey.start(fault.answerLimit)) << journey.failure();
    bool first = true;
    const bool ended = journey.play([&] {
        // The player who comes back does not send it before the step does.
        if (std::exchange(first, false) && from != record.from.end()) {
            EXPECT_EQ(journey.game().controls().faultHitsLeft(), fault.times) << "sent before " << from->second;
        }
    });
    EXPECT_TRUE(ended) << journey.failure();
    // The fault met its request (a request that is not sent again leaves the second hit of a fault meant for
    // two in a row untaken).
    EXPECT_LT(journey.game().controls().faultHitsLeft(), fault.times);
    if (ended) {
        const std::string kept = journey.saved().describe();
        EXPECT_EQ(kept, record.end) << "kept:     " << kept << "\nexpected: " << record.end;
        EXPECT_TRUE(testing_support::clientAgreesWithServer(journey.game()));
    }
    // What this run showed beyond the clean road's own questions and reports.
    std::string shown;
    for (const std::string& text : journey.messagesSeen()) {
        if (std::find(record.messages.begin(), record.messages.end(), text) == record.messages.end()) {
            shown += " \"" + text + "\"";
        }
    }
    std::printf("%s, %s: %.1f s,%s\n", which.c_str(), fault.name, secondsSince(began),
                shown.empty() ? " no message" : shown.c_str());
}

// "Login_1002_Dropped", "Pack_CutOff".
std::string caseName(const ::testing::TestParamInfo<SweepCase>& sweep) {
    const Request& request = sweep.param.request;
    const std::string name =
        request.command > 0 ? std::string(request.name) + "_" + std::to_string(request.command) : request.name;
    return name + "_" + sweep.param.fault.id;
}

INSTANTIATE_TEST_SUITE_P(Requests, ResilienceFaultSweep, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
