// Every request that a screen sends is played by a fault sweep, or has its reason here why none plays it.
// The transfers beside the API's commands (the start-up's GETs and downloads) are listed by the file and tag
// that queue them.
//
// What the client sends is read from its code: the commands are the four-digit numbers of data/protocol, a
// request builder (network/commands) is a function whose body calls buildRequest with some of them, and a
// screen sends a command when code outside the builders names its builder (a call, or the builder kept for
// later). What the sweeps play is what the test programs say they play: each program, asked to list its cases,
// writes the requests of the sweeps it instantiates (support/SweptRequests.h). The check prints every command
// without a row and why, and fails on a command that a screen sends with neither a row nor a reason, on a
// reason that no longer holds, and on a row for a command that the client never sends.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/SweptRequests.h"

namespace {

namespace fs = std::filesystem;

// The transfers of the screens beside the commands (GETs, downloads, posts elsewhere than the API), each by the
// file that queues it and the tag it goes under: the path of the start-up sweep's row that plays it, or why none
// does.
struct Transfer {
    const char* file;  // under Classes/
    const char* tag;
    const char* sweptPath;  // empty when unswept
    const char* reason = "";
};
constexpr Transfer kTransfers[] = {
    {"startup/UpdateRootLayer.cpp", "REQUEST_QUENGATE_INFO", "/gateway/quenGate/service.qf"},
    {"startup/login/PELKGameLoginRootLayer.cpp", "kAreaListTag", "/merchant/queryAreaInfo"},
    {"startup/loading/GameLoadingLayer.cpp", "kVersionTag", "/zone/1/info.qf"},
    {"startup/loading/GameLoadingLayer.cpp", "kTableTag", "/zone/1/config/templateXml.qf"},
    {"startup/loading/GameLoadingLayer.cpp", "kEventImageTag", "/content/event/spring_festival.png"},
    {"startup/loading/GameLoadingLayer.cpp", "kPackTag", "/content/packs/UIPack.zip"},
    {"startup/loading/GameLoadingZoneSwitch.cpp", "kZoneListTag", "",
     "the maker's zone list, asked only when the zone expects a newer client: no sweep of the zone switch yet"},
    {"startup/login/PlatformLoginFrame.cpp", "tag", "",
     "the friends' profile pictures of a messenger login, which no login of this edition makes"},
    {"startup/login/FacebookGameLoginRootLayer.cpp", "kOpenGraphTag", "",
     "the other edition's login, which nothing in this edition opens"},
};

// The commands that a screen sends and no sweep plays, with why.
struct Unswept {
    std::int32_t command;
    const char* reason;
};
constexpr Unswept kUnswept[] = {
    // Screens that nothing in this edition opens, or lists that no login of it fills.
    {1005, "only the other edition's invitation page sends it, and nothing in this edition opens that page"},
    {7008, "the messenger invitation pages send it, and nothing in this edition opens them"},
    {7009, "the messenger invitation pages send it, and nothing in this edition opens them"},
    {7011, "the friend recommendation event sends it, and nothing in this edition opens the event"},
    {8025, "the friend recommendation event sends it, and nothing in this edition opens the event"},
    {8051, "the friend-return event lists only friends of a messenger login, which no login of this edition makes"},
    {1301,
     "a login sends it for a purchase left pending in the files directory, which the stand-in store never "
     "leaves"},
    {3004, "the tutorial sends it when it is skipped; the new player's road plays the tutorial through"},
    // Out of reach today: the screens that send these have no sweep of their own yet.
    {1009, "the option window's logout: no sweep of the village's windows yet"},
    {1201, "the daily chest: no sweep of the village's windows yet"},
    {1202, "the daily potion: no sweep of the village's windows yet"},
    {1203, "the kingdom fund: no sweep of the village's events yet"},
    {1204, "the blessing: no sweep of the village's windows yet"},
    {1205, "the kingdom potion: no sweep of the village's events yet"},
    {2022, "the invasion's wait, ended from the village's top icons: no sweep of the invasion yet"},
    {8013, "the encyclopedia's reward: no sweep of the village's windows yet"},
    {8021, "the event list: no sweep of the village's events yet"},
    {8022, "an event's reward: no sweep of the village's events yet"},
    {8023, "a coupon: no sweep of the village's events yet"},
    {8024, "the review reward: no sweep of the village's events yet"},
    {8026, "an external coupon: no sweep of the village's events yet"},
    {8027, "an event's participation: no sweep of the village's events yet"},
    {8058, "the lucky box: no sweep of it yet"},
    {1207, "the boss dungeon's reset on the dungeon map: no sweep of the map yet"},
    {2025, "the fast raid on the dungeon map: no sweep of the map yet"},
    {2021, "the invasion's data: no sweep of the invasion yet"},
    {2024, "the invasion's reward: no sweep of the invasion yet"},
    {2031, "the cave's battle: no sweep of the cave yet (the tower's, on the same floor run, plays 2035 to 2038)"},
    {2032, "the cave's harvest: no sweep of the cave yet (the tower's, on the same floor run, plays 2035 to 2038)"},
    {2033, "the cave's reset: no sweep of the cave yet (the tower's, on the same floor run, plays 2035 to 2038)"},
    {2034,
     "the cave's rapid break: no sweep of the cave yet (the tower's, on the same floor run, plays 2035 to "
     "2038)"},
    {4013, "the soul absorption: no sweep of the soul screens yet"},
    {4014, "the souls' equipping: no sweep of the soul screens yet"},
    {4018, "the stimulant's identification: no sweep of the awakening yet"},
    {4019, "the stimulant's use: no sweep of the awakening yet"},
    {4021, "the dragon stones' equipping in the bag: no row in the hero sweep yet"},
    {5004, "a hero's dismissal in the formation: no sweep of the formation yet"},
    {5009, "the hidden slot in the formation: no sweep of the formation yet"},
    {5006, "the tactics training: no sweep of the army skills yet"},
    {7001, "a friend request to a random candidate: no row in the friend sweep yet"},
    {6035, "the heaven map's ruin list: no row in the heaven ruins' sweep yet"},
    {8060, "the heaven rune slot's spin: no sweep of the rune slot yet"},
    // Battles that the door sends for a screen whose sweep does not play that battle yet; the door's own request
    // and ladder are swept through the first quest's battle (2001), the tower's (2035) and a ruin's retake (2061).
    {2004, "the army training's battle: its sweep plays the training, not the battle"},
    {2007, "the plunder's battle: its sweep plays the target list, the convoy and the defences, not the battle"},
    {2008, "the plunder's revenge battle: its sweep plays the target list, the convoy and the defences"},
    {2023, "the invasion's battle: no sweep of the invasion yet"},
    {2062, "the help battle at a guild member's ruin: the ruins' sweep plays only the own ruin's retake (2061)"},
    {2063, "the plunder battle at another player's ruin: the ruins' sweep plays only the own ruin's retake"},
    {2064,
     "the heaven ruin's retake: the heaven ruins' sweep plays the fuel, the ruins, the exploration and the "
     "rune box, no battle"},
    {2065, "the heaven help battle: the heaven ruins' sweep plays no battle"},
    {2066, "the heaven plunder battle: the heaven ruins' sweep plays no battle"},
};

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with its comments blanked out (string literals kept as they are), so that a name mentioned in a
// comment does not count as used.
std::string withoutComments(std::string text) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"') {
            for (++at; at < text.size() && text[at] != '"' && text[at] != '\n'; ++at) {
                at += text[at] == '\\' ? 1 : 0;
            }
        } else if (text.compare(at, 2, "//") == 0) {
            for (; at < text.size() && text[at] != '\n'; ++at) {
                text[at] = ' ';
            }
        } else if (text.compare(at, 2, "/*") == 0) {
            const size_t end = std::min(text.find("*/", at + 2), text.size() - 2) + 2;
            for (; at < end; ++at) {
                text[at] = text[at] == '\n' ? '\n' : ' ';
            }
            --at;
        }
    }
    return text;
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Each identifier of the text, in order.
std::vector<std::string_view> identifiers(std::string_view text) {
    std::vector<std::string_view> found;
    for (size_t at = 0; at < text.size();) {
        if (!isIdentifierChar(text[at])) {
            ++at;
            continue;
        }
        const size_t begin = at;
        while (at < text.size() && isIdentifierChar(text[at])) {
            ++at;
        }
        if (!std::isdigit(static_cast<unsigned char>(text[begin]))) {
            found.push_back(text.substr(begin, at - begin));
        }
    }
    return found;
}

std::vector<fs::path> sourcesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

const fs::path kClasses = fs::path(SOLVANE_SOURCE_ROOT) / "Classes";

// The commands of data/protocol by name: `inline constexpr int32_t kName = 1234;`, results (kRc…) left out.
std::map<std::string, std::int32_t> protocolCommands() {
    std::map<std::string, std::int32_t> commands;
    for (const fs::path& file : sourcesUnder(kClasses / "data" / "protocol")) {
        std::istringstream lines(withoutComments(fileText(file)));
        for (std::string line; std::getline(lines, line);) {
            constexpr std::string_view kDeclaration = "inline constexpr int32_t ";
            const size_t at = line.find(kDeclaration);
            const size_t equals = line.find(" = ");
            if (at == std::string::npos || equals == std::string::npos) {
                continue;
            }
            const std::string name = line.substr(at + kDeclaration.size(), equals - at - kDeclaration.size());
            const std::string value = line.substr(equals + 3, line.find(';') - equals - 3);
            const bool command = value.size() == 4 && std::all_of(value.begin(), value.end(), ::isdigit);
            if (command && name.starts_with("k") && !name.starts_with("kRc")) {
                commands[name] = std::stoi(value);
            }
        }
    }
    return commands;
}

struct Builder {
    std::string file;
    std::set<std::int32_t> commands;
};

// Where the block that opens at `open` ends: just past its closing brace (string literals skipped).
size_t blockEnd(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                at += text[at] == '\\' ? 1 : 0;
            }
        } else if (text[at] == '{') {
            ++depth;
        } else if (text[at] == '}' && --depth == 0) {
            return at + 1;
        }
    }
    return text.size();
}

// The request builders by function name: each `std::string Class::name(...) {...}` of network/commands whose
// body calls buildRequest, with the commands that body names.
std::map<std::string, Builder> requestBuilders(const std::map<std::string, std::int32_t>& commands) {
    std::map<std::string, Builder> builders;
    for (const fs::path& file : sourcesUnder(kClasses / "network" / "commands")) {
        const std::string text = withoutComments(fileText(file));
        for (size_t at = text.find("\nstd::string "); at != std::string::npos;
             at = text.find("\nstd::string ", at + 1)) {
            const size_t open = text.find('(', at);
            const size_t lineEnd = text.find('\n', at + 1);
            const size_t scope = text.rfind("::", open);
            if (open == std::string::npos || open > lineEnd || scope == std::string::npos || scope < at) {
                continue;  // not a member's definition
            }
            const size_t brace = text.find('{', open);
            const size_t semicolon = text.find(';', open);
            if (brace == std::string::npos || semicolon < brace) {
                continue;
            }
            const std::string_view body = std::string_view(text).substr(brace, blockEnd(text, brace) - brace);
            if (body.find("buildRequest(") == std::string_view::npos) {
                continue;
            }
            Builder& builder = builders[text.substr(scope + 2, open - scope - 2)];
            builder.file = fs::relative(file, kClasses).string();
            for (const std::string_view name : identifiers(body)) {
                if (const auto command = commands.find(std::string(name)); command != commands.end()) {
                    builder.commands.insert(command->second);
                }
            }
        }
    }
    return builders;
}

// For each builder that code outside the builders names, the first file that names it.
std::map<std::string, std::string> buildersUsed(const std::map<std::string, Builder>& builders) {
    std::map<std::string, std::string> used;
    const fs::path commandsFolder = kClasses / "network" / "commands";
    for (const fs::path& file : sourcesUnder(kClasses)) {
        if (file.parent_path() == commandsFolder) {
            continue;
        }
        const std::string text = withoutComments(fileText(file));
        for (const std::string_view name : identifiers(text)) {
            if (builders.contains(std::string(name))) {
                used.emplace(std::string(name), fs::relative(file, kClasses).string());
            }
        }
    }
    return used;
}

// The arguments of the call whose '(' is at `open`, split at the commas of its own level.
std::vector<std::string> callArguments(std::string_view text, size_t open) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (size_t at = open + 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            const size_t end = text.find('"', at + 1);
            arguments.back() += text.substr(at, end - at + 1);
            at = end;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == '}' || c == ']') && depth-- == 0) {
            break;
        } else if (c == ',' && depth == 0) {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    for (std::string& argument : arguments) {
        argument.erase(0, argument.find_first_not_of(" \n"));
        argument.erase(argument.find_last_not_of(" \n") + 1);
    }
    return arguments;
}

// Every transfer queued outside the HTTP client itself and the API's commands, as "file tag".
std::set<std::string> transfersInCode() {
    // Which argument of each queueing call is the tag.
    const std::pair<std::string_view, size_t> kCalls[] = {
        {"addGetTask(", 1}, {"addDownloadTask(", 2}, {"addAssetDownloadTask(", 0}, {"addPostTask(", 2}};
    std::set<std::string> found;
    for (const fs::path& file : sourcesUnder(kClasses)) {
        if (file.parent_path() == kClasses / "network" / "http") {
            continue;
        }
        const std::string text = withoutComments(fileText(file));
        for (const auto& [call, tagAt] : kCalls) {
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                if (at > 0 && isIdentifierChar(text[at - 1])) {
                    continue;
                }
                const std::vector<std::string> arguments = callArguments(text, at + call.size() - 1);
                if (arguments.size() <= tagAt || (call == "addPostTask(" && arguments[0] == "ex_strAPIServerURL")) {
                    continue;  // a command of the API, checked by its number
                }
                found.insert(fs::relative(file, kClasses).string() + " " + arguments[tagAt]);
            }
        }
    }
    return found;
}

// The rows that every test program's sweeps instantiate.
std::vector<testing_support::SweptRow> rowsOfEveryProgram() {
    std::vector<testing_support::SweptRow> rows;
    const fs::path list = fs::path(SOLVANE_BUILD_ROOT) / "test-programs.txt";
    std::ifstream programs(list);
    EXPECT_TRUE(programs) << list << " is missing: the build writes it";
    const fs::path out = fs::temp_directory_path() / ("solvane-swept-" + std::to_string(::getpid()) + ".txt");
    for (std::string program; std::getline(programs, program);) {
        if (program.empty()) {
            continue;
        }
        if (!fs::exists(program)) {
            ADD_FAILURE() << program << " is not built";
            continue;
        }
        fs::remove(out);
        const std::string command =
            "SOLVANE_SWEPT_REQUESTS='" + out.string() + "' '" + program + "' --gtest_list_tests >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << program << " could not list its cases";
        for (testing_support::SweptRow& row : testing_support::readSweptRows(out.string())) {
            rows.push_back(std::move(row));
        }
    }
    fs::remove(out);
    return rows;
}

TEST(ResilienceSweptRequests, EveryRequestAScreenSendsHasARowOrAReason) {
    const std::map<std::string, std::int32_t> commands = protocolCommands();
    const std::map<std::string, Builder> builders = requestBuilders(commands);
    const std::map<std::string, std::string> used = buildersUsed(builders);
    ASSERT_GT(commands.size(), 100u) << "the protocol's commands were not found";
    ASSERT_GT(builders.size(), 100u) << "the request builders were not found";

    // Which code sends each command, and which builds it only.
    std::map<std::int32_t, std::string> sentBy, builtBy;
    for (const auto& [name, builder] : builders) {
        for (const std::int32_t command : builder.commands) {
            builtBy.emplace(command, name + " (" + builder.file + ")");
            if (const auto user = used.find(name); user != used.end()) {
                sentBy.emplace(command, name + " in " + user->second);
            }
        }
    }
    std::map<std::int32_t, std::string> nameOf;
    for (const auto& [name, command] : commands) {
        nameOf.emplace(command, name);
    }

    std::map<std::int32_t, std::set<std::string>> sweepsOf;
    std::set<std::string> sweptPaths;
    for (const testing_support::SweptRow& row : rowsOfEveryProgram()) {
        if (row.command == 0) {
            sweptPaths.insert(row.path);
            continue;
        }
        EXPECT_TRUE(builtBy.contains(row.command))
            << row.sweep << " plays " << row.command << ", which the client never sends";
        sweepsOf[row.command].insert(row.sweep);
    }
    ASSERT_FALSE(sweepsOf.empty()) << "no program listed a swept request";

    std::map<std::int32_t, std::string> reasons;
    for (const Unswept& unswept : kUnswept) {
        EXPECT_TRUE(reasons.emplace(unswept.command, unswept.reason).second) << unswept.command << " twice";
        if (sweepsOf.contains(unswept.command)) {
            ADD_FAILURE() << unswept.command << " has a row now (" << *sweepsOf[unswept.command].begin()
                          << "): drop its reason";
        } else if (!sentBy.contains(unswept.command)) {
            ADD_FAILURE() << unswept.command << " is sent by no screen: drop its reason";
        }
    }

    // The list of what no sweep plays.
    std::printf("Commands without a row in any fault sweep (%zu of %zu swept):\n", sweepsOf.size(), builtBy.size());
    for (const auto& [number, name] : nameOf) {
        if (sweepsOf.contains(number)) {
            continue;
        }
        std::string reason;
        if (!builtBy.contains(number)) {
            reason = "the client builds no request of it";
        } else if (!sentBy.contains(number)) {
            reason = "no screen of this edition sends it (" + builtBy[number] + " is called by nothing)";
        } else if (const auto given = reasons.find(number); given != reasons.end()) {
            reason = given->second;
        } else {
            ADD_FAILURE() << number << " " << name << " is sent (" << sentBy[number]
                          << ") and has no row in a fault sweep and no reason";
            reason = "NO ROW AND NO REASON";
        }
        std::printf("  %d %s: %s\n", number, name.c_str(), reason.c_str());
    }

    // The transfers.
    const std::set<std::string> queued = transfersInCode();
    std::printf("Transfers without a row:\n");
    std::set<std::string> listed;
    for (const Transfer& transfer : kTransfers) {
        const std::string key = std::string(transfer.file) + " " + transfer.tag;
        listed.insert(key);
        EXPECT_TRUE(queued.contains(key)) << key << " is queued nowhere: drop it";
        if (*transfer.sweptPath != '\0') {
            EXPECT_TRUE(sweptPaths.contains(transfer.sweptPath)) << key << ": no sweep plays " << transfer.sweptPath;
        } else {
            EXPECT_NE(*transfer.reason, '\0') << key;
            std::printf("  %s: %s\n", key.c_str(), transfer.reason);
        }
    }
    for (const std::string& key : queued) {
        EXPECT_TRUE(listed.contains(key)) << key << " is queued and has no row in a fault sweep and no reason";
    }
}

}  // namespace
