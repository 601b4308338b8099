// The guild commands the local server answers. The guilds of the list are the fixtures' (Ember Vale and four
// more, which never change); the guild a player applies to or belongs to is kept with the player
// (ServerOnlyRecord::guild): a copy of the fixture guild from the application on, or the guild the player
// founded, with its members, applicants and message board. The fixture players take part through their
// acts: Rowan takes an application to Ember Vale some minutes later, Pip, Marrow and Tamsin apply to a guild
// the player founds, and the members of a guild with fixtures answer the player's posts. Roles, expulsions
// and the war window are the client's rules (data/rules/Guild.h).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/protocol/GuildCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/Guild.h"
#include "data/rules/GuildMarket.h"
#include "data/state/OwnRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/ProhibitedWords.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/commands/GuildCommands.h"
#include "localserver/others/FixtureActs.h"
#include "localserver/others/OtherPlayers.h"
#include "support/Utf8.h"

namespace server {
namespace {

// Rowan, Ember Vale's master, takes an application; the act's value is the application's time, so an
// application withdrawn and made again is taken only once.
constexpr std::int32_t kActTakeApplication = protocol::kGuildSignUpYes;
// A fixture applies to the guild the player founded.
constexpr std::int32_t kActApply = protocol::kGuildSignUp;
// A fixture member writes on the board after the player did.
constexpr std::int32_t kActPost = protocol::kGuildBoardWrite;

// A due time is now plus the first second plus a draw for the window, so a draw of 100 has the
// application taken 220 seconds after it was made. The two pairs below work the same way for
// applications and board answers.
constexpr std::int64_t kTakeFirstSecond = 120;
constexpr std::int64_t kTakeWindowSeconds = 240;
constexpr std::int64_t kApplyFirstSecond = 60;
constexpr std::int64_t kApplyWindowSeconds = 300;
constexpr std::int64_t kPostFirstSecond = 30;
constexpr std::int64_t kPostWindowSeconds = 150;

// The board shows the newest thirty.
constexpr size_t kBoardPage = 30;
// Names of two to six characters.
constexpr size_t kShortestName = 2;
// Both limits are compared with support::utf8Length in createGuild, so they count characters and
// not bytes. They bind founded guilds; the fixtures' own names may be longer, as "Ember Vale" is
// with ten.
constexpr size_t kLongestName = 6;
// Founded guilds are numbered after the fixtures' by the founder's user number.
constexpr std::int32_t kFoundedGuildBase = 100000;
constexpr std::int32_t kFoundedGuildIcon = 1;

// Member ids, looked up when the guild is founded. An id the fixtures do not know is skipped and
// schedules nothing.
constexpr std::array<std::string_view, 3> kApplyingFixtures{"fx-pip", "fx-marrow", "fx-tamsin"};
// memberPost draws an index bounded by this array's size, so a line can be added once the declared
// count is raised with it.
constexpr std::array<std::string_view, 4> kMemberPosts{
    "Raid at the top of the hour, bring potions!",
    "Welcome! Ask here if you need a hand.",
    "Gate two needs defenders tonight.",
    "Good fights today, everyone.",
};
// What Ember Vale's board holds before the player's first look: writer and message, oldest first.
struct SeedPost {
    // The writer's fixture member id, not a name: seedBoard looks up the number and the shown name
    // from it.
    std::string_view member;
    std::string_view message;
    // Counted back from the moment the guild is copied, not from a fixed date: 600 puts the post
    // 36000 seconds before that moment.
    std::int32_t minutesBefore;
};
// The order matters: seedBoard numbers the posts 1, 2, 3 as they stand here, and addEntries relies
// on numbers rising with position.
constexpr std::array<SeedPost, 3> kEmberValeBoard{{
    {"fx-rowan", "Welcome to Ember Vale. Be kind, fight hard.", 600},
    {"fx-isolde", "War windows are at noon and eight.", 240},
    {"fx-brisa", "Who is up for the boss raid?", 30},
}};

const SettingTemplate& settings(const GameServer& server) {
    return server.templates().setting();
}

// Seconds the guild zone is ahead of UTC. Adding it turns a UTC time into zone time, subtracting
// it turns zone time back, as refreshShareWindow does for the start of its window.
std::int64_t zoneOffset(const GameServer& server) {
    return settings(server).timezoneoffsetsecs;
}

// Applicants have rows here too, so a hit does not yet mean a member: callers check the role. The
// pointer goes into the vector and is dead once a row is added or removed.
StoredGuild::Member* findMember(StoredGuild& guild, std::int32_t userNo) {
    const auto it = std::find_if(guild.members.begin(), guild.members.end(),
                                 [&](const StoredGuild::Member& member) { return member.uno == userNo; });
    return it == guild.members.end() ? nullptr : &*it;
}

// Does nothing when the number has no row. The number is taken by value because callers pass it
// out of the very row being erased. "ms" is not touched, so a caller that removes a counted member
// has to see to the count separately.
void removeMember(StoredGuild& guild, std::int32_t userNo) {
    std::erase_if(guild.members, [&](const StoredGuild::Member& member) { return member.uno == userNo; });
}

std::int32_t countRole(const StoredGuild& guild, std::int32_t role) {
    return static_cast<std::int32_t>(std::count_if(guild.members.begin(), guild.members.end(),
                                                   [&](const StoredGuild::Member& m) { return m.role == role; }));
}

void seedBoard(CommandContext& context, StoredGuild& guild);

// The player's copy of a fixture guild, with its members and the board they wrote.
StoredGuild copyFixtureGuild(CommandContext& context, const others::FixtureGuild& fixture) {
    StoredGuild guild;
    guild.info = fixture.info;
    for (const std::int32_t userNo : fixture.members) {
        const others::FixturePlayer* member = context.server.fixtures().byUserNo(userNo);
        // The row takes its role and join time from the member's own record. Each listed number
        // must belong to a fixture player, since that record is read directly. The "tct" is a
        // quarter of the level rounded down: level 30 gives 7.
        guild.members.push_back({.uno = userNo,
                                 .role = member->records.ui.grole,
                                 .jtm = member->records.ui.gjtm,
                                 .tct = member->records.ui.mhlv / 4});
    }
    seedBoard(context, guild);
    return guild;
}

// The medal share opens on every "medaldistributiontermday"-th day of the zone (counted from its 1970 day) and
// lasts that day; between two, the window held is the last one.
void refreshShareWindow(const GameServer& server, xGuildInfoData& guild, std::int64_t now) {
    constexpr std::int64_t kDay = 86400;
    const std::int64_t offset = zoneOffset(server);
    // At least one day, so that a setting of 0 does not divide by zero below; a term of 1 opens
    // the window daily.
    const std::int64_t term = std::max<std::int64_t>(1, settings(server).medaldistributiontermday);
    const std::int64_t day = rules::guildZoneDay(now, offset) / kDay;
    // Steps back to the last day divisible by the term. Day 20005 with a term of 7 has remainder
    // 6, so the window opens on day 19999. Adding the term before the second remainder keeps the
    // result right for negative days: day -1 has remainder 6 and goes back to -7.
    const std::int64_t first = day - ((day % term) + term) % term;
    // From zone days back to UTC seconds. Day 19999 with an offset of 32400 starts at 1727913600 -
    // 32400 = 1727881200.
    const std::int64_t start = first * kDay - offset;
    guild.dst = static_cast<std::int32_t>(start);
    // The end is the window's last second, not the first one after it: 1727881200 gives
    // 1727967599.
    guild.det = static_cast<std::int32_t>(start + kDay - 1);
}

// The player's guild as the command sees it; null when the player has none. A player who starts in a fixture
// guild gets the copy at the first look.
StoredGuild* playerGuild(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xUserInfo& info = player.game.ui;
    // Applies to a player whose record already names a guild but who has no kept copy yet. Once
    // the copy exists this is skipped, so later changes to it are not overwritten from the
    // fixture.
    if (!player.serverOnly.guild && info.grole >= rules::kGuildRoleMember) {
        if (const others::FixtureGuild* fixture = context.server.fixtures().guildByNo(info.gno)) {
            StoredGuild& guild = player.serverOnly.guild.emplace(copyFixtureGuild(context, *fixture));
            // The fixture's member list does not hold the player, so the row is added here and
            // counted in "ms" by the next line. Both have to happen together, as "ms" is a kept
            // number and not the size of the list.
            guild.members.push_back({.uno = player.userNo, .role = info.grole, .jtm = info.gjtm});
            ++guild.info.ms;
        }
    }
    // The kept guild counts only while the user record names the same number. An applicant passes
    // this test as well, so a non-null result does not prove membership; memberGuild adds the role
    // check.
    if (!player.serverOnly.guild || player.game.ui.gno == 0 ||
        player.serverOnly.guild->info.gno != player.game.ui.gno) {
        return nullptr;
    }
    // Done at each successful lookup, so commands that go through here see the share window of the
    // current time and need not refresh it themselves. The pointer returned goes into the player's
    // record and ends with leaveGuild.
    refreshShareWindow(context.server, player.serverOnly.guild->info, context.now);
    return &*player.serverOnly.guild;
}

std::int32_t playerRole(const CommandContext& context) {
    return context.player->game.ui.grole;
}

// Master and sub-masters may answer applications and expel; changing roles asks for the master
// alone, through officerTarget's flag.
bool isOfficer(std::int32_t role) {
    return role == rules::kGuildRoleMaster || role == rules::kGuildRoleSubMaster;
}

// Another player's name, or the player's own.
std::string nameOf(CommandContext& context, std::int32_t userNo) {
    if (userNo == context.player->userNo) {
        return context.player->game.ui.um;
    }
    const auto other = others::findOtherPlayer(context.server, userNo, context.player);
    // An empty name, not an error, when nobody has this number.
    return other ? other->records.ui.um : std::string();
}

// The master's and sub-masters' names and numbers of the guild record, from its members.
void refreshOfficers(CommandContext& context, StoredGuild& guild) {
    xGuildInfoData& info = guild.info;
    // The sub-master slots are emptied first, so that someone demoted or expelled does not stay in
    // them. They are then filled in the order of the rows: with A and B as sub-masters, expelling
    // A moves B into the first slot. Call this after any change of an officer's role or row.
    info.sm1uno = info.sm2uno = 0;
    info.sm1nm.clear();
    info.sm2nm.clear();
    for (const StoredGuild::Member& member : guild.members) {
        if (member.role == rules::kGuildRoleMaster) {
            info.muno = member.uno;
            info.mnm = nameOf(context, member.uno);
        } else if (member.role == rules::kGuildRoleSubMaster && info.sm1uno == 0) {
            info.sm1uno = member.uno;
            info.sm1nm = nameOf(context, member.uno);
        } else if (member.role == rules::kGuildRoleSubMaster) {
            info.sm2uno = member.uno;
            info.sm2nm = nameOf(context, member.uno);
        }
    }
}

// A guild of the list by number: the player's own copy when it is the player's, else the fixture.
const xGuildInfoData* listedGuild(const CommandContext& context, std::int32_t guildNo) {
    const ServerOnlyRecord& kept = context.player->serverOnly;
    // The kept copy comes first because it holds what the fixture does not, such as the player
    // counted in "ms". It is used for an applicant too. The pointer is borrowed from the player's
    // record or the fixtures.
    if (kept.guild && kept.guild->info.gno == guildNo) {
        return &kept.guild->info;
    }
    const others::FixtureGuild* fixture = context.server.fixtures().guildByNo(guildNo);
    return fixture == nullptr ? nullptr : &fixture->info;
}

std::vector<xGuildInfoData> allGuilds(const CommandContext& context) {
    std::vector<xGuildInfoData> guilds;
    for (const others::FixtureGuild& fixture : context.server.fixtures().guilds()) {
        // Goes through listedGuild so that the player's copy stands in the fixture's place, at the
        // same position in the list. The number comes from the fixtures themselves, so the lookup
        // finds a guild.
        guilds.push_back(*listedGuild(context, fixture.info.gno));
    }
    const ServerOnlyRecord& kept = context.player->serverOnly;
    // Just a founded guild is appended, at the end. A copied fixture guild is already in the list,
    // and adding it here would show it twice.
    if (kept.guild && context.server.fixtures().guildByNo(kept.guild->info.gno) == nullptr) {
        guilds.push_back(kept.guild->info);
    }
    return guilds;
}

// The short form used in lists; guildInfo sends the whole record instead. The entry belongs to the
// caller until it is added to an array.
cJSON* summaryEntry(const xGuildInfoData& guild) {
    cJSON* entry = cJSON_CreateObject();
    setInt(entry, "gno", guild.gno);
    setText(entry, "nm", guild.nm);
    setText(entry, "mnm", guild.mnm);
    setInt(entry, "muno", guild.muno);
    setInt(entry, "ms", guild.ms);
    setInt(entry, "mlv", guild.mlv);
    setInt(entry, "icon", guild.icon);
    return entry;
}

CommandOutcome guildList(CommandContext& context) {
    playerGuild(context);  // a starting member's guild counts the player
    const std::string name = textAt(context.params, "gnm");
    // A negative offset starts at 0, and the page size is held between 1 and 50, with 4 when the
    // client sends none.
    const std::int64_t offset = std::max<std::int64_t>(0, intAt(context.params, "offset", 0));
    const std::int64_t limit = std::clamp<std::int64_t>(intAt(context.params, "limit", 4), 1, 50);
    const std::vector<xGuildInfoData> guilds = allGuilds(context);
    JsonPtr rd(cJSON_CreateObject());
    cJSON* list = cJSON_AddArrayToObject(rd.get(), "list");
    // -1 tells the client that there is no such page. A search leaves both at -1, as it has no
    // pages.
    std::int64_t prev = -1;
    std::int64_t next = -1;
    if (!name.empty()) {
        // A search finds the exact name.
        for (const xGuildInfoData& guild : guilds) {
            if (guild.nm == name) {
                cJSON_AddItemToArray(list, summaryEntry(guild));
                break;
            }
        }
    } else {
        const auto total = static_cast<std::int64_t>(guilds.size());
        for (std::int64_t i = offset; i < std::min(total, offset + limit); ++i) {
            cJSON_AddItemToArray(list, summaryEntry(guilds[static_cast<size_t>(i)]));
        }
        // With six guilds and a limit of 4, offset 0 lists four and gives next 4; offset 4 lists
        // two and gives previous 0 and next -1. An offset of 2 also goes back to 0 rather than to
        // -2.
        prev = offset > 0 ? std::max<std::int64_t>(0, offset - limit) : -1;
        next = offset + limit < total ? offset + limit : -1;
    }
    // Counts the whole list, also for a search, where it is not the number of hits.
    setInt(rd.get(), "total", static_cast<std::int64_t>(guilds.size()));
    setInt(rd.get(), "prevoffset", prev);
    setInt(rd.get(), "nextoffset", next);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome guildInfo(CommandContext& context) {
    // Called for its effect and not its result: it makes the starting member's copy and refreshes
    // the share window before listedGuild reads the record.
    playerGuild(context);
    const xGuildInfoData* guild = listedGuild(context, static_cast<std::int32_t>(intAt(context.params, "gno", 0)));
    if (guild == nullptr) {
        return {protocol::kRcNoSuchGuild, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    cJSON_AddItemToObject(rd.get(), "guildinfo", toJson(*guild));
    return {kRcSuccess, std::move(rd)};
}

cJSON* memberEntry(CommandContext& context, const StoredGuild::Member& member) {
    const xUserGameInfo* records = &context.player->game;
    // Declared outside the branch because "records" points into it; inside, the record would be
    // gone before the entry is filled.
    std::optional<others::OtherPlayer> other;
    if (member.uno != context.player->userNo) {
        other = others::findOtherPlayer(context.server, member.uno, context.player);
        // A member who can no longer be found keeps a place in the list, with an empty name and
        // zeros for what comes from the user data. Role, join time and "tct" come from the row and
        // are sent regardless.
        records = other ? &other->records : nullptr;
    }
    cJSON* entry = cJSON_CreateObject();
    setInt(entry, "uno", member.uno);
    setInt(entry, "mhn", records ? records->ui.mhn : 0);
    setInt(entry, "role", member.role);
    setText(entry, "um", records ? records->ui.um : std::string());
    setInt(entry, "tct", member.tct);
    setInt(entry, "dct", 0);
    setInt(entry, "lctt", 0);
    setInt(entry, "jtm", member.jtm);
    setInt(entry, "rk", records ? records->stadiumRecord.rk : 0);
    return entry;
}

CommandOutcome memberList(CommandContext& context) {
    StoredGuild* guild = playerGuild(context);
    // Answers for the player's own guild alone; other numbers are refused even when the guild
    // exists. Applicants' rows are listed with the members' and are told apart by "role".
    if (guild == nullptr || intAt(context.params, "gno", 0) != guild->info.gno) {
        return {protocol::kRcNoSuchGuild, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    cJSON* list = cJSON_AddArrayToObject(rd.get(), "list");
    for (const StoredGuild::Member& member : guild->members) {
        cJSON_AddItemToArray(list, memberEntry(context, member));
    }
    return {kRcSuccess, std::move(rd)};
}

// The player joins a guild (or applies to it) in the player record.
void enterGuild(xUserInfo& info, const xGuildInfoData& guild, std::int32_t role, std::int64_t now) {
    info.gno = guild.gno;
    info.gnm = guild.nm;
    info.grole = role;
    // An applicant has no join time yet; takeApplication sets it when the application is taken.
    if (role != rules::kGuildRoleApplicant) {
        info.gjtm = static_cast<std::int32_t>(now);
    }
}

// Clears the user record and the kept guild together, since playerGuild needs the two to agree.
// Pointers and references into the guild are dead afterwards. The leaving time "gotm" is left
// alone: withdraw sets it, while a cancelled application does not.
void leaveGuild(PlayerRecord& player) {
    xUserInfo& info = player.game.ui;
    info.gno = 0;
    info.gnm.clear();
    info.grole = rules::kGuildRoleNone;
    info.gjtm = 0;
    player.serverOnly.guild.reset();
}

// Compares whole names exactly, so a difference in case makes another name. The guilds are the
// fixtures' and the player's own.
bool nameTaken(const CommandContext& context, const std::string& name) {
    const std::vector<xGuildInfoData> guilds = allGuilds(context);
    return std::any_of(guilds.begin(), guilds.end(), [&](const xGuildInfoData& guild) { return guild.nm == name; });
}

void scheduleApplications(CommandContext& context) {
    for (const std::string_view memberId : kApplyingFixtures) {
        const others::FixturePlayer* fixture = context.server.fixtures().byMemberId(memberId);
        if (fixture == nullptr) {
            continue;
        }
        // The value is the founded guild's number, by which applyToPlayersGuild later sees whether
        // that guild still exists. It is read from the user record, so enterGuild must have run
        // before.
        FixtureAct apply{.kind = kActApply, .fixture = fixture->records.uno, .value = context.player->game.ui.gno};
        // The draw takes in the act with its fixture, so the applicants do not share one draw. A
        // draw of 0 makes the application due 60 seconds after the founding.
        apply.due = context.now + kApplyFirstSecond +
                    static_cast<std::int64_t>(
                        others::fixtureDraw(context.server.seed(), apply, context.player->userNo, kApplyWindowSeconds));
        others::scheduleAct(*context.player, apply);
    }
}

CommandOutcome createGuild(CommandContext& context) {
    PlayerRecord& player = *context.player;
    xUserInfo& info = player.game.ui;
    // An applicant is turned away here as well; the application has to be cancelled before a guild
    // can be founded.
    if (info.grole != rules::kGuildRoleNone) {
        return {protocol::kRcGuildState, nullptr};
    }
    const std::string name = textAt(context.params, "gnm");
    // Measured in characters: a name of six three-byte characters is 18 bytes long and still fits.
    const size_t length = support::utf8Length(name);
    if (length < kShortestName || length > kLongestName) {
        return {protocol::kRcGuildName, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    // Checked before the payment, so a taken name costs nothing. The answer is a success code with
    // "refused" inside, while a purse without enough gold gives "failed".
    if (nameTaken(context, name)) {
        setInt(rd.get(), "result", protocol::kGuildResultRefused);
        return {kRcSuccess, std::move(rd)};
    }
    // The price is the setting's, whatever "gd" the client sent.
    if (!rules::pay(player.game, {rules::Currency::Gold, settings(context.server).guildestablishgold})) {
        setInt(rd.get(), "result", protocol::kGuildResultFailed);
        return {kRcSuccess, std::move(rd)};
    }
    StoredGuild& guild = player.serverOnly.guild.emplace();
    // User number 42 founds guild 100042. The number depends on the player alone, so a second
    // guild founded after leaving the first has the same one.
    guild.info.gno = kFoundedGuildBase + player.userNo;
    guild.info.nm = name;
    guild.info.rtm = static_cast<std::int32_t>(context.now);
    guild.info.mlv = info.mhlv;
    guild.info.icon = kFoundedGuildIcon;
    guild.info.ms = 1;
    guild.members.push_back(
        {.uno = player.userNo, .role = rules::kGuildRoleMaster, .jtm = static_cast<std::int32_t>(context.now)});
    // Must come before scheduleApplications, which reads the new guild number from the user
    // record.
    enterGuild(info, guild.info, rules::kGuildRoleMaster, context.now);
    // Fills in the master's number and name, which were not set with the other fields above; the
    // list and the guild's details show them.
    refreshOfficers(context, guild);
    scheduleApplications(context);
    setInt(rd.get(), "result", protocol::kGuildResultDone);
    setInt(rd.get(), "gno", info.gno);
    setText(rd.get(), "gnm", info.gnm);
    setInt(rd.get(), "gjtm", info.gjtm);
    setInt(rd.get(), "grole", info.grole);
    return {kRcSuccess, std::move(rd)};
}

// The board of a fixture guild the player enters: what its members wrote before.
void seedBoard(CommandContext& context, StoredGuild& guild) {
    std::int32_t number = 0;
    for (const SeedPost& post : kEmberValeBoard) {
        const others::FixturePlayer* writer = context.server.fixtures().byMemberId(post.member);
        // An unknown writer is skipped before the number is raised, so the posts stay numbered
        // without a gap.
        if (writer == nullptr) {
            continue;
        }
        guild.board.push_back({.cn = ++number,
                               .uno = writer->records.uno,
                               .um = writer->records.ui.um,
                               .cmt = std::string(post.message),
                               .rtm = static_cast<std::int32_t>(context.now - post.minutesBefore * 60)});
    }
}

CommandOutcome signUp(CommandContext& context) {
    PlayerRecord& player = *context.player;
    xUserInfo& info = player.game.ui;
    // Looks among the fixtures only, so a founded guild cannot be applied to.
    const others::FixtureGuild* fixture =
        context.server.fixtures().guildByNo(static_cast<std::int32_t>(intAt(context.params, "gno", 0)));
    if (fixture == nullptr) {
        return {protocol::kRcNoSuchGuild, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    // The time since the last withdrawal has to reach the setting. Having left at 1000 with a wait
    // of 3600, the player is refused up to 4599 and may apply at 4600. The sum is made in 64 bits
    // so that adding to a present-day time does not overflow 32.
    const bool waiting = std::int64_t{info.gotm} + settings(context.server).rerequestjoinguildsecs > context.now;
    if (info.grole != rules::kGuildRoleNone || waiting ||
        fixture->info.ms >= settings(context.server).maxguildmembers) {
        setInt(rd.get(), "result", protocol::kGuildResultRefused);
        return {kRcSuccess, std::move(rd)};
    }
    StoredGuild& guild = player.serverOnly.guild.emplace(copyFixtureGuild(context, *fixture));
    // One time serves as the row's join time and as the act's value. takeApplication compares the
    // two to tell this application from a later one, so they must stay equal.
    const auto applied = static_cast<std::int32_t>(context.now);
    // "ms" is not raised here: it counts accepted members, and takeApplication raises it.
    guild.members.push_back({.uno = player.userNo, .role = rules::kGuildRoleApplicant, .jtm = applied});
    enterGuild(info, guild.info, rules::kGuildRoleApplicant, context.now);
    // A guild whose record names no master has nobody to take the application, which then waits
    // until the player cancels it.
    if (fixture->info.muno != 0) {
        FixtureAct take{.kind = kActTakeApplication, .fixture = fixture->info.muno, .value = applied};
        take.due = context.now + kTakeFirstSecond +
                   static_cast<std::int64_t>(
                       others::fixtureDraw(context.server.seed(), take, player.userNo, kTakeWindowSeconds));
        others::scheduleAct(player, take);
    }
    setInt(rd.get(), "result", protocol::kGuildResultDone);
    setInt(rd.get(), "gno", info.gno);
    setText(rd.get(), "gnm", info.gnm);
    setInt(rd.get(), "grole", info.grole);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome signUpCancel(CommandContext& context) {
    if (playerRole(context) != rules::kGuildRoleApplicant) {
        return {protocol::kRcGuildState, nullptr};
    }
    // The scheduled act is not removed; it finds no matching application when it comes due and
    // does nothing. As "gotm" stays as it was, the player may apply again without a new wait.
    leaveGuild(*context.player);
    return {kRcSuccess, nullptr};
}

// The officer's commands on another row of the guild: the guild and that row, or a refusal.
struct Target {
    StoredGuild* guild = nullptr;
    // Null means that the command is refused and "refusal" holds the answer; the guild may be set
    // even then. Handlers therefore test this field and not the guild.
    StoredGuild::Member* member = nullptr;
    CommandOutcome refusal;
};
Target officerTarget(CommandContext& context, bool masterOnly) {
    Target target;
    target.guild = playerGuild(context);
    const std::int32_t role = playerRole(context);
    if (target.guild == nullptr || !(masterOnly ? role == rules::kGuildRoleMaster : isOfficer(role))) {
        target.refusal = {protocol::kRcGuildState, nullptr};
        return target;
    }
    const auto userNo = static_cast<std::int32_t>(intAt(context.params, "uno", 0));
    // The player's own number counts as not found, so officers cannot expel themselves or change
    // their own role through these commands. The row found may be an applicant's, and each handler
    // checks the role it needs.
    target.member = userNo == context.player->userNo ? nullptr : findMember(*target.guild, userNo);
    if (target.member == nullptr) {
        target.refusal = {protocol::kRcNoSuchGuildMember, nullptr};
    }
    return target;
}

CommandOutcome signUpYes(CommandContext& context) {
    Target target = officerTarget(context, false);
    // Two cases share one test: no row, where officerTarget's refusal is passed on, and a row that
    // is already a member's, which is answered as if there were no such applicant.
    if (target.member == nullptr || target.member->role != rules::kGuildRoleApplicant) {
        return target.member == nullptr ? std::move(target.refusal)
                                        : CommandOutcome{protocol::kRcNoSuchGuildMember, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    if (target.guild->info.ms >= settings(context.server).maxguildmembers) {
        // A full guild turns the application away.
        removeMember(*target.guild, target.member->uno);
        setInt(rd.get(), "result", protocol::kGuildResultRefused);
        return {kRcSuccess, std::move(rd)};
    }
    // The row turns from applicant to member in place, its time changes from the application's to
    // the acceptance's, and only now is it counted in "ms". The officers' names need no refresh,
    // as a plain member fills none of those slots.
    target.member->role = rules::kGuildRoleMember;
    target.member->jtm = static_cast<std::int32_t>(context.now);
    ++target.guild->info.ms;
    setInt(rd.get(), "result", protocol::kGuildResultDone);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome signUpNo(CommandContext& context) {
    Target target = officerTarget(context, false);
    if (target.member == nullptr || target.member->role != rules::kGuildRoleApplicant) {
        return target.member == nullptr ? std::move(target.refusal)
                                        : CommandOutcome{protocol::kRcNoSuchGuildMember, nullptr};
    }
    // An applicant was never counted in "ms", so removing the row is all there is to do.
    removeMember(*target.guild, target.member->uno);
    return {kRcSuccess, nullptr};
}

CommandOutcome roleChange(CommandContext& context) {
    Target target = officerTarget(context, true);
    if (target.member == nullptr) {
        return std::move(target.refusal);
    }
    // These references stay good to the end of the handler because no row is added or removed in
    // between.
    StoredGuild& guild = *target.guild;
    StoredGuild::Member& member = *target.member;
    const auto role = static_cast<std::int32_t>(intAt(context.params, "role", 0));
    switch (role) {
        case rules::kGuildRoleSubMaster:
            // Only a plain member can rise, and only while a sub-master's place is free; an
            // applicant has to be accepted by signUpYes first.
            if (member.role != rules::kGuildRoleMember ||
                countRole(guild, rules::kGuildRoleSubMaster) >= rules::kMaxGuildSubMasters) {
                return {protocol::kRcGuildState, nullptr};
            }
            break;
        case rules::kGuildRoleMember:
            // This role is for demoting a sub-master. Asking for it on an applicant is refused, so
            // it is no way around signUpYes and its member limit.
            if (member.role != rules::kGuildRoleSubMaster) {
                return {protocol::kRcGuildState, nullptr};
            }
            break;
        case rules::kGuildRoleMaster:
            if (member.role != rules::kGuildRoleMember && member.role != rules::kGuildRoleSubMaster) {
                return {protocol::kRcGuildState, nullptr};
            }
            // The master hands over and becomes a member.
            findMember(guild, context.player->userNo)->role = rules::kGuildRoleMember;
            // The player's role is held twice, in the guild's row and in the user record. Both
            // must change, or playerRole would go on granting the master's commands.
            context.player->game.ui.grole = rules::kGuildRoleMember;
            break;
        default:
            return {kRcBadParams, nullptr};
    }
    // Set after the checks and, in a handover, after the old master has stepped down, so
    // refreshOfficers below finds one master.
    member.role = role;
    refreshOfficers(context, guild);
    JsonPtr rd(cJSON_CreateObject());
    cJSON* changed = memberEntry(context, member);
    cJSON_AddItemToObject(rd.get(), "gmd", changed);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome expel(CommandContext& context) {
    Target target = officerTarget(context, false);
    if (target.member == nullptr) {
        return std::move(target.refusal);
    }
    StoredGuild& guild = *target.guild;
    const std::int32_t role = target.member->role;
    // A sub-master may expel plain members; the master may expel sub-masters too. Applicants are
    // refused here, since signUpNo is the command for them.
    const bool allowed = role == rules::kGuildRoleMember ||
                         (playerRole(context) == rules::kGuildRoleMaster && role == rules::kGuildRoleSubMaster);
    if (!allowed) {
        return {protocol::kRcGuildState, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    const SettingTemplate& setting = settings(context.server);
    // The day's limit is tested before anything changes, so a refused expulsion leaves the guild
    // as it was. The day is the guild zone's and not UTC's.
    if (rules::guildExpulsionLimitReached(guild.info, context.now, zoneOffset(context.server),
                                          setting.dailykickoutablecnt)) {
        setInt(rd.get(), "result", protocol::kGuildResultRefused);
        return {kRcSuccess, std::move(rd)};
    }
    // The target's row is gone after this line and must not be read again. The rule on the next
    // line keeps the guild record's side of the expulsion; the handler itself does not change
    // "ms".
    removeMember(guild, target.member->uno);
    rules::applyGuildExpulsion(guild.info, context.now, zoneOffset(context.server));
    refreshOfficers(context, guild);
    setInt(rd.get(), "result", protocol::kGuildResultDone);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome withdraw(CommandContext& context) {
    StoredGuild* guild = playerGuild(context);
    const std::int32_t role = playerRole(context);
    // An applicant is refused here and uses signUpCancel instead.
    if (guild == nullptr || role < rules::kGuildRoleMember) {
        return {protocol::kRcGuildState, nullptr};
    }
    // A master leaves only a guild of one, which then ends.
    if (role == rules::kGuildRoleMaster && guild->info.ms > 1) {
        return {protocol::kRcGuildState, nullptr};
    }
    // The kept guild ends here with its rows and board, and "guild" points to nothing from now on.
    // Applicants are not in "ms", so a master with nobody but applicants may leave, and their rows
    // go too.
    leaveGuild(*context.player);
    // Starts the wait that signUp checks before the next application.
    context.player->game.ui.gotm = static_cast<std::int32_t>(context.now);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "gotm", context.now);
    return {kRcSuccess, std::move(rd)};
}

cJSON* boardEntry(const StoredGuild::Entry& written) {
    cJSON* entry = cJSON_CreateObject();
    setInt(entry, "cn", written.cn);
    setInt(entry, "uno", written.uno);
    setText(entry, "um", written.um);
    setText(entry, "cmt", written.cmt);
    setInt(entry, "rtm", written.rtm);
    return entry;
}

// The board's entries after `after`, newest first, at most a page.
void addEntries(cJSON* list, const StoredGuild& guild, std::int32_t after) {
    size_t added = 0;
    // Walks back from the newest post. With posts 1 to 40, after 35 gives 40 down to 36, and after
    // 0 gives 40 down to 11, where the page is full.
    for (auto it = guild.board.rbegin(); it != guild.board.rend() && added < kBoardPage; ++it, ++added) {
        // Numbers rise along the board, so the first one already read means that the rest are read
        // too.
        if (it->cn <= after) {
            break;
        }
        cJSON_AddItemToArray(list, boardEntry(*it));
    }
}

// The stricter form of playerGuild: an applicant gets null although a copy of the guild is kept.
// Used where the board, the medals or the market need a real member.
StoredGuild* memberGuild(CommandContext& context) {
    StoredGuild* guild = playerGuild(context);
    return guild != nullptr && playerRole(context) >= rules::kGuildRoleMember ? guild : nullptr;
}

CommandOutcome boardList(CommandContext& context) {
    StoredGuild* guild = memberGuild(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    // Numbers begin at 1, so 0 leaves nothing out but what is beyond the page.
    addEntries(cJSON_AddArrayToObject(rd.get(), "list"), *guild, 0);
    return {kRcSuccess, std::move(rd)};
}

// A member's share of the pool, once in each window: the pool split evenly among the members.
CommandOutcome medalShare(CommandContext& context) {
    StoredGuild* guild = memberGuild(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    xUserInfo& info = context.player->game.ui;
    JsonPtr rd(cJSON_CreateObject());
    // The window tested was refreshed by memberGuild a moment ago, through playerGuild. A refusal
    // changes neither the player nor the pool.
    if (!rules::medalShareOpen(info, guild->info, context.now, zoneOffset(context.server))) {
        setInt(rd.get(), "result", protocol::kGuildResultRefused);
        return {kRcSuccess, std::move(rd)};
    }
    // Whole medals, rounded down: 100 among 7 members gives 14. Applicants are not in "ms" and do
    // not thin the share. The lower bounds keep a negative pool from giving a negative share and a
    // count of 0 from dividing by zero.
    const std::int32_t medals = std::max(0, guild->info.medal) / std::max(1, guild->info.ms);
    rules::applyMedalShare(info, guild->info, medals, context.now);
    setInt(rd.get(), "result", protocol::kGuildResultDone);
    setInt(rd.get(), "medal", medals);
    setInt(rd.get(), "gmdst", info.gmdst);
    return {kRcSuccess, std::move(rd)};
}

// A purchase in the guild market, checked as the screen checked it and applied by the same rule. The amount
// and own item number the client sends are its own; the server counts them again. The answer holds the
// goods' lock ("gmpl", as the user data has it).
CommandOutcome buyMarketGoods(CommandContext& context) {
    if (memberGuild(context) == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    const xTemplateData& store = context.server.templates();
    const GuildMarketGoodsTemplate* goods =
        rules::guildMarketGoodsByOrder(store, static_cast<std::int32_t>(intAt(context.params, "order", 0)));
    // The order finds the goods, and type and item number must agree with them. A client holding a
    // different list is refused instead of being sold something it did not show.
    if (goods == nullptr || goods->gifttype != intAt(context.params, "gt", 0) ||
        goods->giftprimaryno != intAt(context.params, "pn", 0)) {
        return {protocol::kRcNoSuchGuildGoods, nullptr};
    }
    // Exactly 1 in "db" buys double; other values count as a single purchase.
    const std::int32_t times = intAt(context.params, "db", 0) == 1 ? 2 : 1;
    xUserGameInfo& player = context.player->game;
    // The check and the purchase get the same goods, times and clock, so what was checked is what
    // is bought. Nothing is changed before the check has passed.
    if (rules::checkGuildMarketPurchase(player, store, *goods, times, context.now).refusal !=
        rules::GuildMarketRefusal::None) {
        return {protocol::kRcGuildGoodsRefused, nullptr};
    }
    rules::buyGuildMarketGoods(player, store, *goods, times, context.now);
    // The lock as this clock set it: the client takes its end from here rather than from its own clock.
    JsonPtr rd(cJSON_CreateObject());
    cJSON* locks = cJSON_AddArrayToObject(rd.get(), "gmpl");
    cJSON_AddItemToArray(locks, toJson(*player.getGuildMarketPurchaseData(goods->getGuildMarkterPurchaseNo())));
    return {kRcSuccess, std::move(rd)};
}

void post(StoredGuild& guild, std::int32_t userNo, const std::string& name, const std::string& message,
          std::int64_t now) {
    // The last post holds the highest number. After three seeded posts the player's first is 4; on
    // a founded guild's empty board it is 1. Posts must be appended, never inserted, for this and
    // for addEntries to hold.
    const std::int32_t number = guild.board.empty() ? 1 : guild.board.back().cn + 1;
    guild.board.push_back(
        {.cn = number, .uno = userNo, .um = name, .cmt = message, .rtm = static_cast<std::int32_t>(now)});
}

// A fixture member of the guild, chosen for this act; null in a guild without fixtures.
std::int32_t fixtureMemberFor(const StoredGuild& guild, std::uint64_t pick) {
    // Applicants are left out, since only members write on the board.
    std::vector<std::int32_t> fixtures;
    for (const StoredGuild::Member& member : guild.members) {
        if (others::isFixtureUserNo(member.uno) && member.role >= rules::kGuildRoleMember) {
            fixtures.push_back(member.uno);
        }
    }
    // 0 stands for nobody, and boardWrite then schedules no answer. Otherwise the remainder picks
    // the row: with three fixtures, a pick of 50 takes the third.
    return fixtures.empty() ? 0 : fixtures[pick % fixtures.size()];
}

CommandOutcome boardWrite(CommandContext& context) {
    StoredGuild* guild = memberGuild(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    const std::string message = textAt(context.params, "cmt");
    // The last number the client has read. The answer carries what is newer, so posts by others
    // since then arrive along with the player's own.
    const auto lastRead = static_cast<std::int32_t>(intAt(context.params, "lrcn", 0));
    JsonPtr rd(cJSON_CreateObject());
    // Made before the message is checked, so a refusal carries an empty list rather than none.
    cJSON* added = cJSON_AddArrayToObject(rd.get(), "addedlist");
    // True for an empty message as well as for one made up of spaces.
    const bool blank = message.find_first_not_of(' ') == std::string::npos;
    if (blank || isProhibitedMessage(message, context.server.templates().prohibitWords)) {
        setInt(rd.get(), "result", protocol::kGuildResultRefused);
        return {kRcSuccess, std::move(rd)};
    }
    // Before addEntries, so the player's post is in the answer, and before the act is made, which
    // takes this post's number as its value.
    post(*guild, context.player->userNo, context.player->game.ui.um, message, context.now);
    addEntries(added, *guild, lastRead);
    setInt(rd.get(), "result", protocol::kGuildResultDone);
    // Someone of the guild answers a while later.
    FixtureAct answer{.kind = kActPost, .value = guild->board.back().cn};
    answer.fixture =
        fixtureMemberFor(*guild, others::fixtureDraw(context.server.seed(), answer, context.player->userNo, 97));
    // The member has to be chosen first, because the draw for the delay below is made from the act
    // with its fixture filled in.
    if (answer.fixture != 0) {
        answer.due = context.now + kPostFirstSecond +
                     static_cast<std::int64_t>(others::fixtureDraw(context.server.seed(), answer,
                                                                   context.player->userNo, kPostWindowSeconds, 1));
        others::scheduleAct(*context.player, answer);
    }
    return {kRcSuccess, std::move(rd)};
}

// Rowan takes the player's application, unless it was withdrawn (or made again) since.
void takeApplication(FixtureActContext& act) {
    PlayerRecord& player = act.player;
    xUserInfo& info = player.game.ui;
    // Three things may have changed since the application: the guild was left, the player is no
    // longer an applicant, or the application now lies with another guild's master. In each case
    // the act lapses.
    if (!player.serverOnly.guild || info.grole != rules::kGuildRoleApplicant ||
        player.serverOnly.guild->info.muno != act.fixture.records.uno) {
        return;
    }
    StoredGuild& guild = *player.serverOnly.guild;
    StoredGuild::Member* self = findMember(guild, player.userNo);
    // The times tell applications to the same guild apart. Applied at 1000, withdrawn and applied
    // again at 1060: the act of 1000 finds 1060 here and does nothing, and the later act takes the
    // application.
    if (self == nullptr || self->jtm != act.act.value) {
        return;
    }
    self->role = rules::kGuildRoleMember;
    // The act's due time and not the time it is run, so the join time does not depend on when the
    // player's acts are worked off.
    self->jtm = static_cast<std::int32_t>(act.act.due);
    ++guild.info.ms;
    // Role and join time go into the user record as well as the row; memberGuild reads the role
    // from there.
    info.grole = rules::kGuildRoleMember;
    info.gjtm = self->jtm;
}

// A fixture applies to the guild the player founded, while it still exists and has room.
void applyToPlayersGuild(FixtureActContext& act) {
    PlayerRecord& player = act.player;
    // Covers a guild that has ended as well as a player who has since applied to or joined another
    // one.
    if (!player.serverOnly.guild || player.serverOnly.guild->info.gno != act.act.value) {
        return;
    }
    StoredGuild& guild = *player.serverOnly.guild;
    // Any row counts, an applicant's or a member's, so a fixture never stands in the guild twice.
    if (findMember(guild, act.fixture.records.uno) != nullptr) {
        return;
    }
    guild.members.push_back({.uno = act.fixture.records.uno,
                             .role = rules::kGuildRoleApplicant,
                             .jtm = static_cast<std::int32_t>(act.act.due)});
}

// A member's answer on the board after the player's post.
void memberPost(FixtureActContext& act) {
    PlayerRecord& player = act.player;
    if (!player.serverOnly.guild) {
        return;
    }
    StoredGuild& guild = *player.serverOnly.guild;
    const StoredGuild::Member* member = findMember(guild, act.fixture.records.uno);
    // The writer was chosen when the player posted and may have been expelled since; then no
    // answer appears.
    if (member == nullptr || member->role < rules::kGuildRoleMember) {
        return;
    }
    const std::string message(kMemberPosts[act.draw(kMemberPosts.size())]);
    // Numbered when the act runs, after whatever was posted in between, but dated with the time it
    // was due.
    post(guild, member->uno, act.fixture.records.ui.um, message, act.act.due);
}

// The handlers are local to this file, so this table is what makes them reachable: a new one needs
// its line here. The acts reuse command numbers, such as kGuildBoardWrite for both the player's
// post and a member's answer, and are entered through a call of their own.
const CommandRegistration guildCommands([](CommandRegistry& registry) {
    registry.add(protocol::kGuildListOrSearch, guildList);
    registry.add(protocol::kGuildInfo, guildInfo);
    registry.add(protocol::kGuildMemberList, memberList);
    registry.add(protocol::kGuildCreate, createGuild);
    registry.add(protocol::kGuildSignUpYes, signUpYes);
    registry.add(protocol::kGuildSignUpNo, signUpNo);
    registry.add(protocol::kGuildMemberRoleChange, roleChange);
    registry.add(protocol::kGuildExpulsion, expel);
    registry.add(protocol::kGuildSignUp, signUp);
    registry.add(protocol::kGuildSignUpCancel, signUpCancel);
    registry.add(protocol::kGuildWithdraw, withdraw);
    registry.add(protocol::kGuildBoardList, boardList);
    registry.add(protocol::kGuildBoardWrite, boardWrite);
    registry.add(protocol::kGuildRemuneration, medalShare);
    registry.add(protocol::kBuyGuildMarketItem, buyMarketGoods);
    registry.addFixtureAct(kActTakeApplication, takeApplication);
    registry.addFixtureAct(kActApply, applyToPlayersGuild);
    registry.addFixtureAct(kActPost, memberPost);
});

}  // namespace

// The way in for code outside this file, as memberGuild is local to it. Null for a player who is
// merely an applicant; the pointer goes into the player's record and ends when the player leaves
// the guild.
StoredGuild* guildOfMember(CommandContext& context) {
    return memberGuild(context);
}

}  // namespace server
