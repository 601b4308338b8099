/*
 * Turns raw fuzzer bytes into input for the game's parsers: server answers, data tables, text
 * formats, animations and asset packs. Where a target has several parsers to choose from, the
 * first byte picks one, modulo their number, and the rest is the payload; an empty input ends such
 * a run at once. The answer targets share one global table store and reset the session records
 * after each run. The format and pack targets also check a property of the result and trap when it
 * fails, which the fuzzer reports as a crash.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "data/json/JsonValue.h"
#include "data/protocol/AirshipCommands.h"
#include "data/protocol/DivineBeastCommands.h"
#include "data/protocol/GuildCommands.h"
#include "data/protocol/HeavenCommands.h"
#include "data/state/ResultRecords.h"
#include "data/tables/DataTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/animation/AnimationData.h"
#include "engine/assets/AssetsManager.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/commands/AchievementNetwork.h"
#include "network/commands/AirshipsNetwork.h"
#include "network/commands/CombatNetwork.h"
#include "network/commands/DeliveryNetwork.h"
#include "network/commands/EncyclopediaNetwork.h"
#include "network/commands/FriendNetwork.h"
#include "network/commands/GuildNetwork.h"
#include "network/commands/HeroNetwork.h"
#include "network/commands/ItemNetwork.h"
#include "network/commands/PayNetwork.h"
#include "network/commands/UserEventNetwork.h"
#include "support/TextFormat.h"

namespace fuzz {
namespace {

// A view of the fuzzer's own bytes, with no copy and no closing zero, so it is valid only during
// the run.
std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Each call builds a new Network, so no member state passes from one input to the next. As a
// template it gives the different classes one function type, which lets them share an array.
template <typename Network>
void readAnswer(JsonValue reply) {
    Network network;
    network.resposeDataPacketProcess(reply);
}

using AnswerReader = void (*)(JsonValue);
// The order matters to saved inputs: with twelve readers a first byte of 14 picks index 2,
// AirshipsNetwork, and an entry added or moved changes what old inputs reach.
constexpr AnswerReader kReaders[] = {
    readAnswer<AccountsAndUserDataNetwork>,
    readAnswer<AchievementNetwork>,
    readAnswer<AirshipsNetwork>,
    readAnswer<CombatNetwork>,
    readAnswer<DeliveryNetwork>,
    readAnswer<EncyclopediaNetwork>,
    readAnswer<FriendNetwork>,
    readAnswer<GuildNetwork>,
    readAnswer<HeroNetwork>,
    readAnswer<ItemNetwork>,
    readAnswer<PayNetwork>,
    readAnswer<UserEventNetwork>,
};

// One command's answer as the area's screens read it: its parser and its command number.
struct AreaAnswer {
    AnswerReader read;
    // Written into the reply as its "cmd", so the reader sees the payload as the answer to this
    // command.
    int32_t command;
};

// The guild's lists, members, board and share, its boss raid and war, and its market.
constexpr AreaAnswer kGuildAnswers[] = {
    {readAnswer<GuildNetwork>, protocol::kGuildListOrSearch},
    {readAnswer<GuildNetwork>, protocol::kGuildInfo},
    {readAnswer<GuildNetwork>, protocol::kGuildMemberList},
    {readAnswer<GuildNetwork>, protocol::kGuildRole},
    {readAnswer<GuildNetwork>, protocol::kGuildCreate},
    {readAnswer<GuildNetwork>, protocol::kGuildSignUpYes},
    {readAnswer<GuildNetwork>, protocol::kGuildMemberRoleChange},
    {readAnswer<GuildNetwork>, protocol::kGuildExpulsion},
    {readAnswer<GuildNetwork>, protocol::kGuildSignUp},
    {readAnswer<GuildNetwork>, protocol::kGuildWithdraw},
    {readAnswer<GuildNetwork>, protocol::kGuildBoardList},
    {readAnswer<GuildNetwork>, protocol::kGuildBoardWrite},
    {readAnswer<GuildNetwork>, protocol::kGuildRemuneration},
    {readAnswer<CombatNetwork>, protocol::kGuildBossStatus},
    {readAnswer<CombatNetwork>, protocol::kGuildBossRaid},
    {readAnswer<CombatNetwork>, protocol::kGuildBossReward},
    {readAnswer<CombatNetwork>, protocol::kGuildBossClearReward},
    {readAnswer<CombatNetwork>, protocol::kGuildKeeper},
    {readAnswer<CombatNetwork>, protocol::kGuildWarStatus},
    {readAnswer<CombatNetwork>, protocol::kGuildWarCombat},
    {readAnswer<CombatNetwork>, protocol::kGuildWarLog},
    {readAnswer<UserEventNetwork>, protocol::kBuyGuildMarketItem},
};

// The airship's exploration and convoy, the plunder of airships, the ruin lists, battles and dashboards.
constexpr AreaAnswer kAirshipAnswers[] = {
    {readAnswer<AirshipsNetwork>, protocol::kExploreRuins},
    {readAnswer<AirshipsNetwork>, protocol::kConvoyFinish},
    {readAnswer<AirshipsNetwork>, protocol::kRuinList},
    {readAnswer<AirshipsNetwork>, protocol::kPlunderRuinInfoList},
    {readAnswer<AirshipsNetwork>, protocol::kRuinHelpList},
    {readAnswer<AirshipsNetwork>, protocol::kPlunderRuinReward},
    {readAnswer<CombatNetwork>, protocol::kPlunderTargetList},
    {readAnswer<CombatNetwork>, protocol::kPlunder},
    {readAnswer<CombatNetwork>, protocol::kPlunderRevenge},
    {readAnswer<CombatNetwork>, protocol::kPlunderAttack},
    {readAnswer<CombatNetwork>, protocol::kHelpPlundererAttack},
    {readAnswer<CombatNetwork>, protocol::kRuinsPlunder},
};

// The heaven ruins, their lists, battles and dashboards, the rune slot, and the heaven tower.
constexpr AreaAnswer kHeavenAnswers[] = {
    {readAnswer<AirshipsNetwork>, protocol::kHeavenExploreRuins},
    {readAnswer<AirshipsNetwork>, protocol::kHeavenRuinList},
    {readAnswer<AirshipsNetwork>, protocol::kHeavenPlunderRuinInfoList},
    {readAnswer<AirshipsNetwork>, protocol::kHeavenRuinHelpList},
    {readAnswer<AirshipsNetwork>, protocol::kHeavenPlunderRuinReward},
    {readAnswer<CombatNetwork>, protocol::kHeavenPlunderAttack},
    {readAnswer<CombatNetwork>, protocol::kHeavenHelpPlundererAttack},
    {readAnswer<CombatNetwork>, protocol::kHeavenRuinsPlunder},
    {readAnswer<UserEventNetwork>, protocol::kHeavenRuneSpin},
    {readAnswer<UserEventNetwork>, protocol::kSpinRuneReward},
    {readAnswer<CombatNetwork>, protocol::kTowerBattle},
    {readAnswer<CombatNetwork>, protocol::kTowerHarvest},
    {readAnswer<CombatNetwork>, protocol::kTowerRapidBreak},
};

// The divine beasts' attribute slots, the only beast answers the screens read (the rest are applied as sent).
constexpr AreaAnswer kBeastAnswers[] = {
    {readAnswer<HeroNetwork>, protocol::kBeastAttributeOpen},
    {readAnswer<HeroNetwork>, protocol::kBeastAttributeChange},
};

// The answers read the tables through the global store, as they do in the game.
xTemplateData& sharedStore() {
    // Built on the first call and kept for the whole process. Returning the unique_ptr moves only
    // the pointer, so the address already put in ex_pTemplateData stays valid.
    static const std::unique_ptr<xTemplateData> store = [] {
        auto made = std::make_unique<xTemplateData>();
        ex_pTemplateData = made.get();
        return made;
    }();
    return *store;
}

// Up to eight arguments of the four kinds a text is formatted with, each taken from eight bytes.
std::vector<support::FormatArg> arguments(std::string_view bytes, std::vector<std::string>& texts) {
    std::vector<support::FormatArg> args;
    // Text arguments are made from views into these strings. Room for all eight up front means the
    // vector never reallocates, which would move the strings and leave earlier views dangling.
    texts.reserve(8);
    // One byte for the kind and eight for the value. A tail shorter than nine bytes is ignored: 20
    // bytes give two arguments and leave 2 unused.
    while (bytes.size() >= 9 && args.size() < 8) {
        int64_t value = 0;
        // Copied because the value can start at any address, where a direct read as int64_t could
        // be misaligned.
        std::memcpy(&value, bytes.data() + 1, sizeof value);
        // The cast keeps the remainder in 0 to 3 where char is signed: byte 0xFF is 255, giving 3,
        // a text, and byte 0x05 gives 1, an unsigned number.
        switch (static_cast<unsigned char>(bytes[0]) % 4) {
            case 0:
                args.emplace_back(value);
                break;
            case 1:
                args.emplace_back(static_cast<uint64_t>(value));
                break;
            case 2: {
                double number = 0;
                // The bits are reused, not converted, so infinities, NaNs and denormals can come
                // up too.
                std::memcpy(&number, &value, sizeof number);
                args.emplace_back(number);
                break;
            }
            default:
                // The eight bytes are taken as they are, so the text may hold zero bytes.
                texts.emplace_back(bytes.substr(1, 8));
                args.emplace_back(std::string_view(texts.back()));
                break;
        }
        bytes.remove_prefix(9);
    }
    return args;
}

std::filesystem::path scratchFolder() {
    // The process id keeps fuzzers running side by side out of each other's folder; the path is
    // worked out once and then stays the same.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("solvane-fuzz-pack-" + std::to_string(getpid()));
    return folder;
}

}  // namespace

// Here the input is the whole JSON reply, envelope included, so the reader also meets missing or
// mistyped outer fields.
void answers(const uint8_t* data, size_t size) {
    if (size == 0) {
        return;
    }
    // Called for its effect: the global store pointer must be set before a reader runs.
    sharedStore();
    const JsonDocument document = JsonDocument::parse(text(data + 1, size - 1));
    kReaders[data[0] % std::size(kReaders)](document.root());
    // Clears the session records, so that a result depends on its own input and can be reproduced
    // alone.
    resetSessionRecords();
}

// Wraps the input as the "rd" of an otherwise fixed reply, so mutations go into one command's
// payload instead of the envelope. N comes from the array: with the two beast answers, a first
// byte of 3 picks index 1, kBeastAttributeChange.
template <size_t N>
void areaAnswer(const AreaAnswer (&answers)[N], const uint8_t* data, size_t size) {
    if (size == 0) {
        return;
    }
    sharedStore();
    const AreaAnswer& answer = answers[data[0] % N];
    // The payload is pasted in unescaped, so it must be valid JSON itself for the reply to parse
    // as intended; it can also close the object early and add fields of its own.
    const std::string reply = R"({"xse":"k","pktn":1,"cts":1700000000,"sts":1700000100,"rs":0,"results":[)"
                              R"({"order":1,"cmd":)" +
                              std::to_string(answer.command) + R"(,"rc":0,"rd":)" +
                              std::string(text(data + 1, size - 1)) + "}]}";
    // The temporary document lives until the end of this statement, so the root stays usable for
    // the whole read.
    answer.read(JsonDocument::parse(reply).root());
    resetSessionRecords();
}

// This wrapper and the three after it bind a table, leaving the plain data and size signature that
// a target has.
void guildAnswers(const uint8_t* data, size_t size) {
    areaAnswer(kGuildAnswers, data, size);
}

void airshipAnswers(const uint8_t* data, size_t size) {
    areaAnswer(kAirshipAnswers, data, size);
}

void heavenAnswers(const uint8_t* data, size_t size) {
    areaAnswer(kHeavenAnswers, data, size);
}

void beastAnswers(const uint8_t* data, size_t size) {
    areaAnswer(kBeastAnswers, data, size);
}

void tables(const uint8_t* data, size_t size) {
    if (size == 0) {
        return;
    }
    const auto& all = tables::dataTables();
    // The modulo needs at least one table in the list.
    const tables::DataTable& table = all[data[0] % all.size()];
    if (table.makeParser == nullptr) {
        return;
    }
    // A new store for each run, unlike the answer targets, so rows parsed from one input cannot
    // affect the next. It is declared before the parser that is built on it and so outlives it.
    xTemplateData store;
    table.makeParser(store)->isXMLParsingText(text(data + 1, size - 1), false);
}

// The first zero byte splits the input into pattern and arguments. "%d", a zero, then a byte 0 and
// eight more bytes give the pattern "%d" with one signed argument; with no zero byte the whole
// input is the pattern and there are no arguments.
void format(const uint8_t* data, size_t size) {
    const std::string_view bytes = text(data, size);
    const size_t end = bytes.find('\0');
    const std::string_view pattern = bytes.substr(0, end);
    // Owns the characters of the text arguments, so it has to live until formatting is done.
    std::vector<std::string> texts;
    const std::vector<support::FormatArg> args =
        arguments(end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1), texts);
    const support::FormatResult result = support::formatChecked(pattern, args);
    // Widths are bounded, so a text can never grow far beyond its format and arguments.
    if (result.text.size() > (pattern.size() + 1) * (support::kMaxFormatWidth + 64) + 64 * 8 * 2) {
        // For a two-byte pattern the limit is 3 * (kMaxFormatWidth + 64) + 1024 bytes; the added 1
        // leaves some room even for an empty pattern.
        __builtin_trap();
    }
}

// There is no choice to make, so every byte belongs to the animation and an empty input is parsed
// too. The result is dropped: only getting through the parse matters.
void animation(const uint8_t* data, size_t size) {
    eng::parseAnimation(text(data, size));
}

void pack(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = scratchFolder();
    std::error_code ignored;
    // A run that trapped never reached its own clean-up, so leftovers are removed first; they
    // could otherwise fail the check below for an innocent input.
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder / "out");
    const std::filesystem::path archive = folder / "pack.zip";
    // The stream is a temporary, closed at the end of this statement, so the archive is fully
    // written before unpack opens it.
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The outcome is not looked at: a broken archive may be refused, but the check below holds
    // either way.
    eng::AssetsManager::unpack(archive.string(), (folder / "out").string());
    // Nothing may land outside the folder the pack is unpacked into.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // An entry named "../x" written as it stands would land beside "out" and show up here as a
        // third name.
        if (entry.path().filename() != "out" && entry.path().filename() != "pack.zip") {
            __builtin_trap();
        }
    }
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace fuzz
