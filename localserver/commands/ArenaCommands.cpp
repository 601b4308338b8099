// The arena: the opponents and the record (2002, with the season's reward for "refresh" 3), a fight (2003),
// a ticket (2009) and the ranking (2012). The ladder is the player's own rank among occupants the server
// makes up from it: each rank above the player is held by a fixture player or, where none fits, by an arena
// bot (user number 2, which has no hero view); a won fight against a better rank takes it. A fixture that
// lost its rank to the player takes it back a while later, which the next list reports ("brd"). Until the player's
// first win, the nearest rank above is held by a sparring bot below the player.
#include <algorithm>
#include <array>

#include "data/json/JsonFields.h"
#include "data/protocol/ArenaCommands.h"
#include "data/rules/Arena.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/Rewards.h"
#include "localserver/commands/AchievementCommands.h"
#include "localserver/others/FixtureActs.h"
#include "localserver/others/Fixtures.h"

namespace server {
namespace {

constexpr std::int32_t kStartRank = 12000;
constexpr std::int64_t kSeasonSeconds = 7 * 24 * 3600;
constexpr std::int32_t kBotUserNo = 2;
constexpr std::int32_t kBotLevelAbove = 15;  // a bot outclasses the player it meets
// Until a first win, the nearest rank above is a sparring bot of one hero below the player, so that a
// newcomer's first fight can be won.
constexpr std::int32_t kSparringLevelBelow = 5;
constexpr size_t kOpponents = 5;
constexpr size_t kLogsKept = 10;
constexpr std::int32_t kRankingRows = 30;
constexpr std::int32_t kRetakeAct = protocol::kArenaBattle;
constexpr std::array<const char*, 8> kBotNames{"Iron Warden", "Gate Keeper", "Sand Lion", "Red Pike",
                                               "Old Guard",   "Stone Fist",  "Sky Blade", "Grey Shield"};

// Who holds a rank: the player, a fixture, or a bot.
struct Occupant {
    std::int32_t rank = 0;
    std::int32_t userNo = kBotUserNo;
    std::string nickname;
    std::int32_t mainHero = 1;
    std::int32_t level = 1;
    const others::FixturePlayer* fixture = nullptr;
    bool sparring = false;  // a bot of a single hero
};

// Starts the player's arena the first time it is asked for: a rank on the ladder and a season.
xStadiumRecordData& ownRecord(PlayerRecord& player, std::int64_t now) {
    xStadiumRecordData& record = player.game.stadiumRecord;
    if (record.rk <= 0) {
        record.rk = kStartRank + player.userNo % 500;
    }
    if (record.et == 0) {
        record.et = static_cast<std::int32_t>(now + kSeasonSeconds);
    }
    return record;
}

Occupant occupantOf(GameServer& server, const PlayerRecord& player, std::int32_t rank) {
    Occupant occupant;
    occupant.rank = rank;
    if (rank == player.game.stadiumRecord.rk) {
        occupant.userNo = player.userNo;
        occupant.nickname = player.game.ui.um;
        occupant.mainHero = player.game.ui.mhn;
        occupant.level = player.game.ui.mhlv;
        return occupant;
    }
    const std::vector<others::FixturePlayer>& fixtures = server.fixtures().players();
    const auto pick = static_cast<size_t>((static_cast<std::uint64_t>(rank) * 7919u) % (fixtures.size() + 3));
    if (pick < fixtures.size()) {
        const others::FixturePlayer& fixture = fixtures[pick];
        occupant.userNo = fixture.records.uno;
        occupant.nickname = fixture.records.ui.um;
        occupant.mainHero = fixture.records.ui.mhn;
        occupant.level = fixture.records.ui.mhlv;
        occupant.fixture = &fixture;
        return occupant;
    }
    occupant.nickname = std::string(kBotNames[static_cast<size_t>(rank) % kBotNames.size()]);
    occupant.mainHero = 1 + rank % 6;
    occupant.level = std::max(player.game.ui.mhlv, 1) + kBotLevelAbove;
    return occupant;
}

// The five ranks above the player's, closer together near the top; fewer near rank 1.
std::vector<Occupant> opponents(GameServer& server, const PlayerRecord& player) {
    const std::int32_t own = player.game.stadiumRecord.rk;
    const std::int32_t step = std::max(1, own / 60);
    std::vector<Occupant> list;
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(kOpponents); ++k) {
        const std::int32_t rank = own - step * k;
        if (rank < 1) {
            break;
        }
        list.push_back(occupantOf(server, player, rank));
    }
    if (!list.empty() && player.game.stadiumRecord.wc == 0) {
        Occupant& sparring = list.front();
        sparring.userNo = kBotUserNo;
        sparring.fixture = nullptr;
        sparring.nickname = std::string(kBotNames[static_cast<size_t>(sparring.rank) % kBotNames.size()]);
        sparring.mainHero = 1 + sparring.rank % 6;
        sparring.level = std::max(player.game.ui.mhlv - kSparringLevelBelow, 1);
        sparring.sparring = true;
    }
    return list;
}

cJSON* opponentJson(const Occupant& o) {
    cJSON* item = cJSON_CreateObject();
    setInt(item, "uno", o.userNo);
    setText(item, "nick", o.nickname);
    setInt(item, "rank", o.rank);
    setInt(item, "mhn", o.mainHero);
    setInt(item, "mhlv", o.level);
    return item;
}

// The fighters of an occupant: a fixture's formation, or a bot's heroes a good way above the player.
std::vector<fight::Fighter> fightersOf(const Occupant& o) {
    std::vector<fight::Fighter> party;
    if (o.fixture) {
        for (const xOwnHero& hero : o.fixture->records.ownHeroes) {
            if (hero.pos >= 0 && hero.pos <= fight::kHiddenPosition && party.size() < fight::kMaxFighters) {
                party.push_back(fight::heroFighter(hero));
            }
        }
        return party;
    }
    for (std::int32_t k = 0; k < (o.sparring ? 1 : 3); ++k) {
        xOwnHero hero{.hn = 21 + (o.rank + k) % 16, .pos = k * 3};
        battle::setHeroLevel(hero, o.level);
        party.push_back(fight::heroFighter(hero));
    }
    return party;
}

JsonPtr listAnswer(CommandContext& context, const rules::SeasonReward& reward) {
    PlayerRecord& player = *context.player;
    xStadiumRecordData& record = ownRecord(player, context.now);
    JsonPtr rd(cJSON_CreateObject());
    cJSON* list = cJSON_AddArrayToObject(rd.get(), "cl");
    for (const Occupant& o : opponents(context.server, player)) {
        cJSON_AddItemToArray(list, opponentJson(o));
    }
    writeRecords(rd.get(), "sl", player.game.stadiumLogs, [](const xStadiumLogData& log) { return toJson(log); });
    cJSON_AddItemToObject(rd.get(), "sr", toJson(record));
    setInt(rd.get(), "rgd", reward.gold);
    setInt(rd.get(), "rrb", reward.ruby);
    setInt(rd.get(), "rhr", reward.honor);
    // A defeat is told once.
    record.brd = 0;
    return rd;
}

CommandOutcome arenaList(CommandContext& context) {
    const std::int64_t kind = intAt(context.params, "refresh", 0);
    if (kind != protocol::kArenaListRefresh && kind != protocol::kArenaListReward) {
        return {kRcBadParams, nullptr};
    }
    PlayerRecord& player = *context.player;
    xStadiumRecordData& record = ownRecord(player, context.now);
    rules::SeasonReward reward;
    if (kind == protocol::kArenaListReward && record.et <= context.now + kTimerSlackSeconds) {
        // The season's reward by the rank it ended on, and the next season.
        reward = rules::seasonReward(record.rk);
        rules::applySeasonReward(player.game, reward);
        record.et = static_cast<std::int32_t>(context.now + kSeasonSeconds);
        record.wc = 0;
        record.lc = 0;
    }
    return {kRcSuccess, listAnswer(context, reward)};
}

void addLog(PlayerRecord& player, const Occupant& other, std::int64_t now, std::int32_t vs, std::int32_t gold,
            std::int32_t points, std::int32_t rankChange) {
    std::vector<xStadiumLogData>& logs = player.game.stadiumLogs;
    logs.insert(logs.begin(), xStadiumLogData{.auno = other.userNo,
                                              .anick = other.nickname,
                                              .amhn = other.mainHero,
                                              .amhlv = other.level,
                                              .atime = static_cast<std::int32_t>(now),
                                              .vs = vs,
                                              .lagd = gold,
                                              .lvp = points,
                                              .crk = rankChange});
    if (logs.size() > kLogsKept) {
        logs.resize(kLogsKept);
    }
}

CommandOutcome arenaBattle(CommandContext& context) {
    PlayerRecord& player = *context.player;
    xStadiumRecordData& record = ownRecord(player, context.now);
    if (record.et <= context.now) {
        return {protocol::kRcArenaSeasonOver, nullptr};
    }
    if (player.game.ui.drctc < 1) {
        return {protocol::kRcArenaNoTicket, nullptr};
    }
    const auto userNo = static_cast<std::int32_t>(intAt(context.params, "uno", 0));
    const std::vector<Occupant> list = opponents(context.server, player);
    const auto found = std::find_if(list.begin(), list.end(), [&](const Occupant& o) { return o.userNo == userNo; });
    if (found == list.end()) {
        return {protocol::kRcArenaNotAnOpponent, nullptr};
    }
    // The client spends the ticket as the battle starts; the server by the same rule.
    if (!rules::spendArenaTicket(player.game)) {
        return {protocol::kRcArenaNoTicket, nullptr};
    }
    const Occupant other = *found;
    fight::Fight fought = battle::fightFormation(context, fightersOf(other));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    cJSON* script = fought.script.get();
    setInt(script, "ct", 1);
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    battle::setSkip(outcome, true, context.draws);
    const std::int32_t gold = fought.won ? 300 + 20 * other.level : 50;
    const std::int32_t points = fought.won ? 2 : 0;
    outcome.m_nRewardGold = gold;
    outcome.m_nAllGold = gold;
    outcome.m_nVictoryPoint = points;
    if (fought.won) {
        advanceAchievement(player, kAchievementArenaWins, 1);
    }
    std::int32_t ownAfter = 0;
    std::int32_t otherAfter = 0;
    if (fought.won && other.rank < record.rk) {
        ownAfter = other.rank;
        otherAfter = record.rk;
        if (other.fixture) {
            // The fixture wants its rank back, some while later.
            const FixtureAct act{.kind = kRetakeAct, .fixture = other.userNo, .due = 0, .value = ownAfter};
            FixtureAct timed = act;
            timed.due = context.now + 1800 +
                        static_cast<std::int64_t>(others::fixtureDraw(context.server.seed(), act, player.userNo, 3600));
            others::scheduleAct(player, timed);
        }
    }
    // The outcome takes the rank, counts the fight and pays its gold.
    outcome.m_nFriendRanking = ownAfter;
    outcome.m_nEnemyRanking = otherAfter;
    battle::applyOutcome(context, rules::OutcomeKind::Arena, {.targetUserNo = other.userNo}, outcome, script,
                         {.player = player.game, .arenaRecord = &record});
    addLog(player, other, context.now, fought.won ? 1 : 0, gold, points, ownAfter == 0 ? 0 : otherAfter - ownAfter);
    return {kRcSuccess, std::move(fought.script)};
}

// A fixture beaten out of its rank takes it back, when the player still holds it.
void retakeRank(FixtureActContext& act) {
    xStadiumRecordData& record = act.player.game.stadiumRecord;
    const auto rank = static_cast<std::int32_t>(act.act.value);
    if (record.rk != rank) {
        return;
    }
    const std::int32_t fell = rank + std::max(1, rank / 60);
    record.rk = fell;
    record.brd = 1;
    record.auno = act.fixture.records.uno;
    record.anick = act.fixture.records.ui.um;
    record.amhn = act.fixture.records.ui.mhn;
    record.amhlv = act.fixture.records.ui.mhlv;
    record.ark = fell;
    record.mrk = rank;
    Occupant attacker{
        .rank = rank, .userNo = record.auno, .nickname = record.anick, .mainHero = record.amhn, .level = record.amhlv};
    addLog(act.player, attacker, act.act.due, 0, 0, 0, fell - rank);
}

CommandOutcome ticketBuy(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const xTemplateData& store = context.server.templates();
    const std::int64_t paid = intAt(context.params, "rb", -1);
    const std::int32_t price = rules::arenaTicketPrice(records, store);
    if (paid != price) {
        return {protocol::kRcArenaWrongPrice, nullptr};
    }
    if (const auto refusal = rules::arenaTicketRefusal(records, store)) {
        return {*refusal == rules::TicketRefusal::AtMost ? protocol::kRcArenaTicketsFull : protocol::kRcArenaRubyShort,
                nullptr};
    }
    rules::buyArenaTicket(records, price);
    return {kRcSuccess, nullptr};
}

CommandOutcome ranking(CommandContext& context) {
    PlayerRecord& player = *context.player;
    ownRecord(player, context.now);
    const auto start =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, "startrk", 1), 1, 1 << 24));
    const auto limit = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(intAt(context.params, "limit", kRankingRows), 0, kRankingRows));
    JsonPtr rows(cJSON_CreateArray());
    for (std::int32_t rank = start; rank < start + limit; ++rank) {
        const Occupant o = occupantOf(context.server, player, rank);
        cJSON* row = cJSON_CreateObject();
        setInt(row, "rk", rank);
        setInt(row, "uno", o.userNo);
        setText(row, "um", o.nickname);
        setInt(row, "mhn", o.mainHero);
        setInt(row, "mhlv", o.level);
        setInt(row, "stcwc", o.userNo == player.userNo ? player.game.stadiumRecord.wc : 0);
        setInt(row, "stclc", o.userNo == player.userNo ? player.game.stadiumRecord.lc : 0);
        cJSON_AddItemToArray(rows.get(), row);
    }
    return {kRcSuccess, std::move(rows)};
}

}  // namespace

const CommandRegistration arenaCommands([](CommandRegistry& registry) {
    registry.add(protocol::kArenaList, arenaList);
    registry.add(protocol::kArenaBattle, arenaBattle);
    registry.add(protocol::kArenaTicketBuy, ticketBuy);
    registry.add(protocol::kArenaRanking, ranking);
    registry.addFixtureAct(kRetakeAct, retakeRank);
});

}  // namespace server
