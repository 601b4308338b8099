// The guild's shared battles on the local server: the boss raid against one pool of hit points for the whole
// guild (2040-2043) and the guild war against Thornwall, the fixtures' enemy guild (2050-2053). Both live with
// the player's guild (StoredGuild): the boss with its raiders, the player's own raids and rewards, the war window
// fought last with the defenders' strength, and the war log. Ember Vale's members raid the boss too, and
// Thornwall attacks the guild's gates once in each war window: fixture acts on the server's clock.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/protocol/GuildCommands.h"
#include "data/rules/BattleOutcomes.h"
#include "data/rules/Currency.h"
#include "data/rules/Guild.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/commands/GuildCommands.h"
#include "localserver/others/FixtureActs.h"
#include "localserver/others/OtherPlayers.h"
#include "support/TextFormat.h"

namespace server {
namespace {

// A fixture member of the guild raids the boss; the act's value is the boss level it raids.
constexpr std::int32_t kActBossRaid = protocol::kGuildBossRaid;
// Thornwall attacks the guild's gates in a war window; the act's value is the window's start.
constexpr std::int32_t kActGateAttack = protocol::kGuildWarCombat;

constexpr std::int32_t kNoBattle = 2;
constexpr std::int32_t kGateTaken = 3;
constexpr std::int64_t kDay = 86400;

// The boss: hit points by level, the raids of a day and the wait between two, the rewards by level.
constexpr std::int64_t kBossHpPerLevel = 150'000;
constexpr std::int32_t kRaidsPerDay = 3;
constexpr std::int32_t kRaidWaitSeconds = 600;
constexpr std::int32_t kBossMonster = 469;
constexpr std::int32_t kDamagePerAttack = 40;
// A fixture's raid takes a twelfth of the boss's full strength; the next raider comes 10 to 30 minutes later.
constexpr std::int64_t kFixtureShare = 12;
constexpr std::int64_t kFixtureRaidFirst = 600;
constexpr std::int64_t kFixtureRaidWindow = 1200;
constexpr size_t kRankingRows = 10;

// The war: the defenders' full strength, what a lost attack takes off one, the win reward's medals, and the
// lines the status keeps.
constexpr std::int32_t kFullStrength = 100;
constexpr std::int32_t kLostAttackDamage = 35;
constexpr std::int32_t kWinRewardMedal = 120;
constexpr size_t kWarLines = 8;
constexpr size_t kWarLogRows = 20;
constexpr std::int32_t kWarMembers = 6;

const SettingTemplate& settings(const GameServer& server) {
    return server.templates().setting();
}

std::int64_t zoneOffset(const GameServer& server) {
    return settings(server).timezoneoffsetsecs;
}

// ---------------------------------------------------------------- the boss raid

std::int64_t bossHp(std::int32_t level) {
    return kBossHpPerLevel * level;
}

// The boss as the guild meets it: made at the first look, from the guild record's level.
StoredGuild::Boss& bossOf(StoredGuild& guild) {
    StoredGuild::Boss& boss = guild.boss;
    if (boss.level == 0) {
        boss.level = std::max(1, guild.info.bosslv);
        boss.maxhp = bossHp(boss.level);
        boss.hp = boss.maxhp;
    }
    return boss;
}

// The player's raids counted on the zone's day: a new day brings the day's raids back.
StoredGuild::Raids& raidsOf(StoredGuild& guild, const GameServer& server, std::int64_t now) {
    StoredGuild::Raids& raids = guild.raids;
    const std::int64_t day = rules::guildZoneDay(now, zoneOffset(server));
    if (raids.day != day) {
        raids.day = day;
        raids.left = kRaidsPerDay;
    }
    return raids;
}

StoredGuild::Raider& raiderOf(StoredGuild::Boss& boss, std::int32_t userNo, const std::string& name) {
    for (StoredGuild::Raider& raider : boss.raiders) {
        if (raider.uno == userNo) {
            return raider;
        }
    }
    return boss.raiders.emplace_back(StoredGuild::Raider{.uno = userNo, .um = name});
}

// Damage dealt to the boss; when its pool runs dry, everyone who hurt it has the clear reward waiting (the
// player's is kept with the player) and the next boss, a level up, takes its place.
void hurtBoss(StoredGuild& guild, std::int32_t playerUserNo, std::int32_t raiderNo, const std::string& name,
              std::int64_t damage) {
    StoredGuild::Boss& boss = bossOf(guild);
    const std::int64_t dealt = std::min(boss.hp, std::max<std::int64_t>(damage, 1));
    raiderOf(boss, raiderNo, name).deal += dealt;
    boss.hp -= dealt;
    if (boss.hp > 0) {
        return;
    }
    const bool playerFought = std::any_of(boss.raiders.begin(), boss.raiders.end(), [&](const auto& raider) {
        return raider.uno == playerUserNo && raider.deal > 0;
    });
    if (playerFought) {
        guild.raids.clearMedal += 20 * boss.level;
    }
    ++boss.clears;
    ++boss.level;
    guild.info.bosslv = boss.level;
    boss.maxhp = bossHp(boss.level);
    boss.hp = boss.maxhp;
    boss.raiders.clear();
}

// The next fixture raid of the guild's members, unless one is due already.
void scheduleFixtureRaid(CommandContext& context, const StoredGuild& guild) {
    std::vector<std::int32_t> raiders;
    for (const StoredGuild::Member& member : guild.members) {
        if (others::isFixtureUserNo(member.uno) && member.role >= rules::kGuildRoleMember) {
            if (others::hasPendingAct(*context.player, kActBossRaid, member.uno)) {
                return;
            }
            raiders.push_back(member.uno);
        }
    }
    if (raiders.empty()) {
        return;
    }
    FixtureAct raid{.kind = kActBossRaid, .value = guild.boss.level};
    raid.fixture = raiders[others::fixtureDraw(context.server.seed(), raid, context.player->userNo, raiders.size(),
                                               static_cast<std::uint64_t>(context.now))];
    raid.due = context.now + kFixtureRaidFirst +
               static_cast<std::int64_t>(
                   others::fixtureDraw(context.server.seed(), raid, context.player->userNo, kFixtureRaidWindow));
    others::scheduleAct(*context.player, raid);
}

cJSON* bossStatus(StoredGuild& guild, const GameServer& server, std::int32_t userNo, std::int64_t now) {
    StoredGuild::Boss& boss = bossOf(guild);
    const StoredGuild::Raids& raids = raidsOf(guild, server, now);
    std::vector<StoredGuild::Raider> ranking = boss.raiders;
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.deal > b.deal; });
    cJSON* status = cJSON_CreateObject();
    setInt(status, "lv", boss.level);
    setText(status, "maxhp", std::to_string(boss.maxhp));
    setText(status, "hp", std::to_string(boss.hp));
    std::int32_t ownRank = 0;
    std::int64_t ownDeal = 0;
    cJSON* list = cJSON_AddArrayToObject(status, "dealrank");
    for (size_t i = 0; i < ranking.size(); ++i) {
        if (ranking[i].uno == userNo) {
            ownRank = static_cast<std::int32_t>(i + 1);
            ownDeal = ranking[i].deal;
        }
        if (i < kRankingRows) {
            cJSON* row = cJSON_CreateObject();
            setInt(row, "drk", static_cast<std::int64_t>(i + 1));
            setText(row, "unm", ranking[i].um);
            setText(row, "deal", std::to_string(ranking[i].deal));
            cJSON_AddItemToArray(list, row);
        }
    }
    setInt(status, "mydrk", ownRank);
    setText(status, "mydeal", std::to_string(ownDeal));
    setInt(status, "brr", raids.reward);
    setInt(status, "bcr", raids.clearMedal > 0 ? 1 : 0);
    setInt(status, "nrt", raids.next);
    setInt(status, "rcnt", boss.clears);
    setInt(status, "drrc", raids.left);
    return status;
}

CommandOutcome bossStatusCommand(CommandContext& context) {
    StoredGuild* guild = guildOfMember(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    scheduleFixtureRaid(context, *guild);
    JsonPtr rd(cJSON_CreateObject());
    cJSON_AddItemToObject(rd.get(), "gbrd", bossStatus(*guild, context.server, context.player->userNo, context.now));
    return {kRcSuccess, std::move(rd)};
}

// The player's party against the boss: every fight takes its strength off the shared pool, won or lost.
CommandOutcome bossRaid(CommandContext& context) {
    StoredGuild* guild = guildOfMember(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    StoredGuild::Boss& boss = bossOf(*guild);
    StoredGuild::Raids& raids = raidsOf(*guild, context.server, context.now);
    JsonPtr rd(cJSON_CreateObject());
    if (intAt(context.params, "bosslv", 0) != boss.level || raids.left < 1 || raids.next > context.now ||
        raids.reward != 0 || raids.clearMedal != 0) {
        setInt(rd.get(), "result", kNoBattle);
        return {kRcSuccess, std::move(rd)};
    }
    const std::vector<fight::Fighter> party = battle::formation(*context.player);
    fight::Fight fought = battle::fightFormation(
        context, {fight::monsterFighter(kBossMonster, std::min(99, 20 + 5 * boss.level), 4, true)});
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    std::int64_t damage = 0;
    for (const fight::Fighter& fighter : party) {
        damage += std::int64_t{fighter.attack} * kDamagePerAttack;
    }
    damage += static_cast<std::int64_t>(context.draws.below(1000));
    --raids.left;
    raids.next = static_cast<std::int32_t>(context.now + kRaidWaitSeconds);
    raids.reward = 1;
    hurtBoss(*guild, context.player->userNo, context.player->userNo, context.player->game.ui.um, damage);
    setInt(rd.get(), "result", 1);
    cJSON_AddItemToObject(rd.get(), "combatdata", fought.script.release());
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome bossReward(CommandContext& context) {
    StoredGuild* guild = guildOfMember(context);
    if (guild == nullptr || guild->raids.reward == 0) {
        return {protocol::kRcGuildState, nullptr};
    }
    const std::int32_t level = bossOf(*guild).level;
    const std::int32_t honour = 10 + 2 * level;
    const std::int32_t medals = 5 + level;
    guild->raids.reward = 0;
    rules::applyGuildBossReward(context.player->game.ui, honour, medals);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "hr", honour);
    setInt(rd.get(), "gmedal", medals);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome bossClearReward(CommandContext& context) {
    StoredGuild* guild = guildOfMember(context);
    if (guild == nullptr || guild->raids.clearMedal == 0) {
        return {protocol::kRcGuildState, nullptr};
    }
    const std::int32_t medals = guild->raids.clearMedal;
    guild->raids.clearMedal = 0;
    rules::applyGuildBossClearReward(context.player->game.ui, medals);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "medal", medals);
    return {kRcSuccess, std::move(rd)};
}

// A member of the guild raids the boss of the level it was due for, and the next raider follows.
void fixtureRaid(FixtureActContext& act) {
    PlayerRecord& player = act.player;
    if (!player.serverOnly.guild) {
        return;
    }
    StoredGuild& guild = *player.serverOnly.guild;
    const StoredGuild::Boss& boss = bossOf(guild);
    if (boss.level == act.act.value) {
        const std::int64_t damage = boss.maxhp / kFixtureShare + static_cast<std::int64_t>(act.draw(1000));
        hurtBoss(guild, player.userNo, act.fixture.records.uno, act.fixture.records.ui.um, damage);
    }
    // The next member's raid, from this one's time.
    std::vector<std::int32_t> raiders;
    for (const StoredGuild::Member& member : guild.members) {
        if (others::isFixtureUserNo(member.uno) && member.role >= rules::kGuildRoleMember &&
            member.uno != act.fixture.records.uno) {
            raiders.push_back(member.uno);
        }
    }
    if (raiders.empty()) {
        return;
    }
    FixtureAct next{.kind = kActBossRaid, .value = guild.boss.level};
    next.fixture = raiders[act.draw(raiders.size(), 1)];
    next.due = act.act.due + kFixtureRaidFirst + static_cast<std::int64_t>(act.draw(kFixtureRaidWindow, 2));
    others::scheduleAct(player, next);
}

// ---------------------------------------------------------------- the guild war

rules::GuildWarTimes warTimes(const GameServer& server) {
    const SettingTemplate& s = settings(server);
    return {.firstStart = s.guildwar1starttime, .secondStart = s.guildwar2starttime, .period = s.guildperiodsecs};
}

// The window running now, as [start, end); none between windows.
struct Window {
    std::int64_t start = 0;
    std::int64_t end = 0;
};
std::optional<Window> runningWindow(const GameServer& server, std::int64_t now) {
    const std::optional<rules::GuildWarWindow> window =
        rules::guildWarWindow(now, zoneOffset(server), warTimes(server));
    if (!window || !window->running) {
        return std::nullopt;
    }
    const std::int64_t end = now + window->remaining;
    return Window{end - settings(server).guildperiodsecs, end};
}

// The next window's start after now (the running one's when now is inside one).
std::int64_t nextWindowStart(const GameServer& server, std::int64_t now) {
    if (const std::optional<Window> running = runningWindow(server, now)) {
        return running->start;
    }
    const std::optional<rules::GuildWarWindow> window =
        rules::guildWarWindow(now, zoneOffset(server), warTimes(server));
    return window ? now + window->remaining : now + kDay;
}

// The war of the window running now: the defenders at full strength and no attacks yet when it is a new one.
StoredGuild::War& warOf(StoredGuild& guild, const GameServer& server, std::int64_t now) {
    StoredGuild::War& war = guild.war;
    if (const std::optional<Window> running = runningWindow(server, now); running && war.start != running->start) {
        war.start = static_cast<std::int32_t>(running->start);
        war.end = static_cast<std::int32_t>(running->end);
        war.hpr.assign(9, kFullStrength);
        war.attacks = 0;
        war.lines.clear();
    }
    if (war.hpr.size() != 9) {
        war.hpr.assign(9, kFullStrength);
    }
    return war;
}

const others::FixturePlayer* defender(const GameServer& server, size_t gate, size_t place) {
    const std::vector<others::FixturePlayer>& enemies = server.fixtures().enemies();
    const size_t index = gate * 3 + place;
    return index < enemies.size() ? &enemies[index] : nullptr;
}

bool gateTaken(const StoredGuild::War& war, size_t gate) {
    return std::all_of(war.hpr.begin() + static_cast<std::ptrdiff_t>(gate * 3),
                       war.hpr.begin() + static_cast<std::ptrdiff_t>(gate * 3 + 3),
                       [](std::int32_t hpr) { return hpr == 0; });
}

bool allTaken(const StoredGuild::War& war) {
    return gateTaken(war, 0) && gateTaken(war, 1) && gateTaken(war, 2);
}

void addLine(StoredGuild::War& war, std::string line) {
    war.lines.insert(war.lines.begin(), std::move(line));
    if (war.lines.size() > kWarLines) {
        war.lines.resize(kWarLines);
    }
}

void addLog(StoredGuild& guild, std::int32_t wt, std::int32_t vs, std::int32_t medal, std::int64_t time) {
    const std::int32_t number = guild.warLog.empty() ? 1 : guild.warLog.front().ln + 1;
    guild.warLog.insert(guild.warLog.begin(),
                        {.ln = number, .wt = wt, .vs = vs, .medal = medal, .rtime = static_cast<std::int32_t>(time)});
    if (guild.warLog.size() > kWarLogRows) {
        guild.warLog.resize(kWarLogRows);
    }
}

// Thornwall's attack on the guild's gates in the next window it has not attacked yet, unless it is owed already.
void scheduleGateAttack(CommandContext& context, const StoredGuild& guild) {
    const others::FixturePlayer* master = defender(context.server, 0, 0);
    if (master == nullptr || others::hasPendingAct(*context.player, kActGateAttack, master->records.uno) ||
        guild.info.ms < kWarMembers) {
        return;
    }
    const std::int64_t period = settings(context.server).guildperiodsecs;
    std::int64_t start = nextWindowStart(context.server, context.now);
    const bool attacked = std::any_of(guild.warLog.begin(), guild.warLog.end(), [&](const StoredGuild::WarLog& log) {
        return log.wt == 0 && log.rtime >= start;
    });
    if (attacked) {
        start = nextWindowStart(context.server, start + period);
    }
    FixtureAct attack{.kind = kActGateAttack, .fixture = master->records.uno, .value = start};
    const std::int64_t drawn = static_cast<std::int64_t>(others::fixtureDraw(
        context.server.seed(), attack, context.player->userNo, static_cast<std::uint64_t>(period / 2)));
    attack.due = std::min(std::max(context.now, start) + drawn, start + period - 1);
    others::scheduleAct(*context.player, attack);
}

// Thornwall strikes a gate of the guild: it breaks through one time in two, and the guild loses medals.
void gateAttack(FixtureActContext& act) {
    PlayerRecord& player = act.player;
    if (!player.serverOnly.guild || player.serverOnly.guild->info.gno != player.game.ui.gno) {
        return;
    }
    StoredGuild& guild = *player.serverOnly.guild;
    const bool held = act.draw(2) == 0;
    const std::int32_t medal = held ? 0 : 10 + static_cast<std::int32_t>(act.draw(20, 1));
    addLog(guild, 0, held ? 1 : 0, medal, act.act.due);
    if (!held) {
        ++guild.info.gdlc;
    }
    const std::int32_t gate = static_cast<std::int32_t>(act.draw(3, 2)) + 1;
    StoredGuild::War& war = guild.war;
    if (war.start != act.act.value) {
        // The window's first event: its war starts afresh.
        war.start = static_cast<std::int32_t>(act.act.value);
        war.end = static_cast<std::int32_t>(act.act.value + settings(act.server).guildperiodsecs);
        war.hpr.assign(9, kFullStrength);
        war.attacks = 0;
        war.lines.clear();
    }
    addLine(war, support::formatText(held ? "%s was held off gate %d." : "%s broke our gate %d.",
                                     act.fixture.records.ui.um, gate));
    // The next window's attack.
    FixtureAct next{.kind = kActGateAttack, .fixture = act.fixture.records.uno};
    const std::int64_t after = act.act.value + settings(act.server).guildperiodsecs;
    next.value = nextWindowStart(act.server, after);
    next.due = next.value + static_cast<std::int64_t>(act.draw(settings(act.server).guildperiodsecs / 2, 3));
    others::scheduleAct(player, next);
}

// The guild's own keepers, three to a gate: its members in their order, the places past them empty.
CommandOutcome gateKeepers(CommandContext& context) {
    StoredGuild* guild = guildOfMember(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    std::vector<std::int32_t> keepers;
    for (const StoredGuild::Member& member : guild->members) {
        if (member.role >= rules::kGuildRoleMember) {
            keepers.push_back(member.uno);
        }
    }
    JsonPtr rd(cJSON_CreateObject());
    cJSON* rows = cJSON_AddArrayToObject(cJSON_AddObjectToObject(rd.get(), "gkd"), "gkl");
    for (size_t gate = 0; gate < 3; ++gate) {
        cJSON* row = cJSON_CreateArray();
        for (size_t place = 0; place < 3; ++place) {
            const size_t index = gate * 3 + place;
            cJSON* keeper = cJSON_CreateObject();
            const xUserGameInfo* records = nullptr;
            std::optional<others::OtherPlayer> other;
            if (index < keepers.size()) {
                if (keepers[index] == context.player->userNo) {
                    records = &context.player->game;
                } else if ((other = others::findOtherPlayer(context.server, keepers[index], context.player))) {
                    records = &other->records;
                }
            }
            setInt(keeper, "uno", records ? records->uno : 0);
            setText(keeper, "um", records ? records->ui.um : std::string());
            setInt(keeper, "mhn", records ? records->ui.mhn : 0);
            setInt(keeper, "mhlv", records ? records->ui.mhlv : 0);
            setInt(keeper, "rk", records ? records->stadiumRecord.rk : 0);
            cJSON_AddItemToArray(row, keeper);
        }
        cJSON_AddItemToArray(rows, row);
    }
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome warStatus(CommandContext& context) {
    StoredGuild* guild = guildOfMember(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    if (guild->info.ms < kWarMembers) {
        // Too small a guild is matched with no enemy.
        setInt(rd.get(), "result", kNoBattle);
        return {kRcSuccess, std::move(rd)};
    }
    scheduleGateAttack(context, *guild);
    StoredGuild::War& war = warOf(*guild, context.server, context.now);
    const others::FixtureGuild& enemy = context.server.fixtures().enemyGuild();
    setInt(rd.get(), "result", 1);
    cJSON* status = cJSON_AddObjectToObject(rd.get(), "gwad");
    setInt(status, "tgno", enemy.info.gno);
    setText(status, "tgnm", enemy.info.nm);
    setInt(status, "rmedal", kWinRewardMedal);
    setInt(status, "plmedal", settings(context.server).gatekeeperclearmedal);
    setInt(status, "blmedal", 0);
    setInt(status, "gwst", war.start);
    setInt(status, "gwet", war.end);
    setInt(status, "bwr", 0);
    setInt(status, "icon", enemy.info.icon);
    // Row i holds the i-th defender of every gate.
    cJSON* rows = cJSON_AddArrayToObject(status, "tgkl");
    for (size_t place = 0; place < 3; ++place) {
        cJSON* row = cJSON_CreateArray();
        for (size_t gate = 0; gate < 3; ++gate) {
            const others::FixturePlayer* keeper = defender(context.server, gate, place);
            cJSON* entry = cJSON_CreateObject();
            setInt(entry, "uno", keeper ? keeper->records.uno : 0);
            setText(entry, "um", keeper ? keeper->records.ui.um : std::string());
            setInt(entry, "mhn", keeper ? keeper->records.ui.mhn : 0);
            setInt(entry, "hpr", keeper ? war.hpr[gate * 3 + place] : 0);
            cJSON_AddItemToArray(row, entry);
        }
        cJSON_AddItemToArray(rows, row);
    }
    setInt(status, "vs", allTaken(war) ? 1 : 0);
    cJSON* lines = cJSON_AddArrayToObject(status, "log");
    for (const std::string& line : war.lines) {
        cJSON_AddItemToArray(lines, cJSON_CreateString(line.c_str()));
    }
    const std::int32_t attacks = settings(context.server).maxguildwarattackcnt;
    setInt(status, "rac", std::max(0, attacks - war.attacks));
    return {kRcSuccess, std::move(rd)};
}

// An attack on a gate of Thornwall's castle. Without a window, attacks or an open place there is no battle,
// and a buffed attack's ruby is not taken.
CommandOutcome warCombat(CommandContext& context) {
    StoredGuild* guild = guildOfMember(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    const SettingTemplate& setting = settings(context.server);
    const std::int64_t gate = intAt(context.params, "gate", -1);
    const std::int64_t type = intAt(context.params, "at", 0);
    const std::int64_t buffRuby = intAt(context.params, "crb", 0);
    if (gate < 0 || gate > 2 || (type == 1 && buffRuby != setting.guildwarbuffattackruby) ||
        (type != 1 && buffRuby != 0)) {
        return {kRcBadParams, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    const bool running = runningWindow(context.server, context.now).has_value();
    StoredGuild::War& war = warOf(*guild, context.server, context.now);
    if (!running || guild->info.ms < kWarMembers || war.attacks >= setting.maxguildwarattackcnt) {
        setInt(rd.get(), "result", kNoBattle);
        return {kRcSuccess, std::move(rd)};
    }
    const auto door = static_cast<size_t>(gate);
    if (gateTaken(war, door)) {
        setInt(rd.get(), "result", kGateTaken);
        return {kRcSuccess, std::move(rd)};
    }
    xUserGameInfo& player = context.player->game;
    if (type == 1 && !rules::pay(player, {rules::Currency::Ruby, static_cast<std::int32_t>(buffRuby)})) {
        return {protocol::kRcGuildState, nullptr};
    }
    size_t place = 0;
    while (war.hpr[door * 3 + place] == 0) {
        ++place;
    }
    const others::FixturePlayer* keeper = defender(context.server, door, place);
    std::vector<fight::Fighter> enemies;
    for (const xOwnHero& hero : keeper->records.ownHeroes) {
        if (hero.pos >= 0 && hero.pos <= fight::kHiddenPosition && enemies.size() < fight::kMaxFighters) {
            enemies.push_back(fight::heroFighter(hero));
        }
    }
    fight::Fight fought = battle::fightFormation(context, enemies);
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    setInt(fought.script.get(), "ct", 1);
    // The buff's strength is the server's to give: a buffed attack that lost still wears the defender down more.
    std::int32_t& strength = war.hpr[door * 3 + place];
    const std::int32_t wear = kLostAttackDamage * (100 + (type == 1 ? setting.guildwarbuffattackrate : 0)) / 100;
    strength = fought.won ? 0 : std::max(1, strength - wear);
    ++war.attacks;
    const std::int32_t medal = fought.won ? setting.gatekeeperclearmedal : 0;
    const std::int32_t contribution = fought.won ? setting.gatekeeperclearcontribution : 0;
    if (fought.won) {
        ++guild->info.gawc;
    }
    addLine(war, support::formatText(fought.won ? "%s beat %s at gate %d." : "%s lost to %s at gate %d.", player.ui.um,
                                     keeper->records.ui.um, static_cast<std::int32_t>(gate + 1)));
    if (allTaken(war)) {
        addLog(*guild, 1, 1, kWinRewardMedal, context.now);
    }
    for (StoredGuild::Member& member : guild->members) {
        if (member.uno == context.player->userNo) {
            ++member.tct;
        }
    }
    rules::applyGuildWarBattle(player, guild->info,
                               {.medal = medal, .gawc = guild->info.gawc, .gdlc = guild->info.gdlc});
    setInt(rd.get(), "result", 1);
    cJSON_AddItemToObject(rd.get(), "combatdata", fought.script.release());
    setInt(rd.get(), "rmedal", medal);
    setInt(rd.get(), "rctb", contribution);
    setInt(rd.get(), "gawc", guild->info.gawc);
    setInt(rd.get(), "gdlc", guild->info.gdlc);
    setText(rd.get(), "tum", keeper->records.ui.um);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome warLog(CommandContext& context) {
    StoredGuild* guild = guildOfMember(context);
    if (guild == nullptr) {
        return {protocol::kRcGuildState, nullptr};
    }
    scheduleGateAttack(context, *guild);
    const others::FixtureGuild& enemy = context.server.fixtures().enemyGuild();
    JsonPtr rd(cJSON_CreateObject());
    cJSON* logs = cJSON_AddArrayToObject(rd.get(), "logs");
    for (const StoredGuild::WarLog& log : guild->warLog) {
        cJSON* entry = cJSON_CreateObject();
        setInt(entry, "ln", log.ln);
        setInt(entry, "wt", log.wt);
        setInt(entry, "vs", log.vs);
        setInt(entry, "tgno", enemy.info.gno);
        setText(entry, "tgnm", enemy.info.nm);
        setInt(entry, "tgicon", enemy.info.icon);
        setInt(entry, "medal", log.medal);
        setInt(entry, "rtime", log.rtime);
        cJSON_AddItemToArray(logs, entry);
    }
    return {kRcSuccess, std::move(rd)};
}

const CommandRegistration guildBattleCommands([](CommandRegistry& registry) {
    registry.add(protocol::kGuildBossStatus, bossStatusCommand);
    registry.add(protocol::kGuildBossRaid, bossRaid);
    registry.add(protocol::kGuildBossReward, bossReward);
    registry.add(protocol::kGuildBossClearReward, bossClearReward);
    registry.add(protocol::kGuildKeeper, gateKeepers);
    registry.add(protocol::kGuildWarStatus, warStatus);
    registry.add(protocol::kGuildWarCombat, warCombat);
    registry.add(protocol::kGuildWarLog, warLog);
    registry.addFixtureAct(kActBossRaid, fixtureRaid);
    registry.addFixtureAct(kActGateAttack, gateAttack);
});

}  // namespace
}  // namespace server
