// The local server's sweep (2025) and boss reset (1207) on a player of its own, against the sample tables:
// what they refuse and what they change; and a stage battle's or sweep's answer, applied by the client's
// rule to the records as they were, gives the server's records.
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "data/rules/BattleOutcomes.h"
#include "data/state/BattleOutcome.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserData.h"
#include "data/tables/HeroTables.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"
#include "support/TestServer.h"

namespace {

// Runs single commands of the local server directly through their registered handlers, on a player
// that exists only in the fixture. SetUp builds a server over the sample content with a fresh data
// folder, then a level 20 player who has cleared the stages up to 10004. A test adjusts player_,
// calls run, and reads the return code, the body left in answer_ and the changed record. The clock
// stands still at kNow and the draws start from a fixed seed, so a run can be repeated exactly.
class CombatMapCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::freshFolder("map-commands");
        server::ServerOptions options;
        options.dataDirectory = (root_ / "data").string();
        options.contentDirectory = std::string(SOLVANE_SOURCE_ROOT) + "/content";
        server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
        player_ = server::startingPlayer("sweeper", 7, kNow, kNow + 3600);
        server::createCharacter(*player_, "Sweeper", 0, 1);
        xUserInfo& ui = player_->game.ui;
        ui.mhlv = 20;
        ui.ce = 30;
        ui.lcndn = 10004;
        ui.londn = 10005;
        ui.rb = 25;
        // The main hero at level 20 too: experience moves the user level with it.
        const LevelInfoTemplate* level = server_->templates().find<LevelInfoTemplate>(20);
        ASSERT_NE(level, nullptr);
        // The hero's level and experience have to agree with mhlv. With the starting hero's own
        // values, the first experience won would work out a level other than 20.
        xOwnHero& hero = player_->game.ownHeroes.at(0);
        hero.lv = 20;
        hero.xp = level->accruedexp;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Returns the handler's code, or -1 when no command has that number. The body replaces the one
    // from the run before, so answer_ has to be read before the next call. The context only
    // borrows the parsed parameters, which live until run returns.
    std::int32_t run(std::int32_t command, const std::string& params) {
        const server::JsonPtr parsed = server::parseJson(params);
        server::CommandContext context{
            .server = *server_, .player = player_.get(), .params = parsed.get(), .now = kNow, .draws = draws_};
        const server::CommandRegistry::Entry* entry = server::CommandRegistry::all().find(command);
        if (entry == nullptr) {
            return -1;
        }
        server::CommandOutcome outcome = entry->handler(context);
        answer_ = std::move(outcome.rd);
        return outcome.rc;
    }
    std::int64_t ui(std::int32_t xUserInfo::*key) const { return player_->game.ui.*key; }
    void addRaid(std::int64_t refresh, std::int64_t reset) {
        // The casts lose nothing: kNow plus a few minutes is still below 2147483647, the largest
        // 32-bit value.
        player_->game.dungeonRaids.push_back(
            {.dn = 10100, .rrt = static_cast<std::int32_t>(refresh), .irt = static_cast<std::int32_t>(reset)});
    }

    static constexpr std::int64_t kNow = 1'800'000'000;
    std::filesystem::path root_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<server::PlayerRecord> player_;
    std::mt19937_64 random_{3};
    server::TestControls controls_;
    // Refers to random_ and controls_, so it must stay declared after both; members are built in
    // the order of declaration.
    server::Draws draws_{random_, controls_};
    server::JsonPtr answer_;
};

TEST_F(CombatMapCommands, SweepsOnlyClearedNormalStagesAtTheLevelAndForTheEnergy) {
    // lcndn is 10004, so 10005 is the first stage that may not be swept.
    EXPECT_EQ(run(2025, R"({"dn": 10005, "m": 1})"), 20250001);              // not cleared yet
    EXPECT_EQ(run(2025, R"({"dn": 10100, "m": 1})"), server::kRcBadParams);  // bosses are not swept
    // Well-formed JSON with a dn of the wrong type gets the same code as a stage that cannot be
    // swept.
    EXPECT_EQ(run(2025, R"({"dn": "x"})"), server::kRcBadParams);
    player_->game.ui.mhlv = 14;
    EXPECT_EQ(run(2025, R"({"dn": 10004, "m": 1})"), 20250002);
    player_->game.ui.mhlv = 20;

    ASSERT_EQ(run(2025, R"({"dn": 10004, "m": 1, "qn1": 0, "qn2": 0, "qn3": 0})"), server::kRcSuccess);
    ASSERT_NE(answer_, nullptr);
    EXPECT_EQ(server::intAt(answer_.get(), "vs", 0), 1);
    EXPECT_EQ(server::intAt(answer_.get(), "ce", -1), 24);  // absolute, as the player holds it
    // The sweep cost 30 - 6 = 24, and the answer carries the new total, not the 6 taken.
    EXPECT_EQ(ui(&xUserInfo::ce), 24);
    EXPECT_GT(server::intAt(answer_.get(), "rgd", 0), 0);
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(answer_.get(), "t")), 0);

    player_->game.ui.ce = 5;
    player_->game.ui.ee = 0;
    EXPECT_EQ(run(2025, R"({"dn": 10004, "m": 1})"), 20010002);
    // A refused sweep takes nothing: the 5 left, one short of the price, is still there.
    EXPECT_EQ(ui(&xUserInfo::ce), 5);
}

TEST_F(CombatMapCommands, BossResetWakesARestingBossOnceADayForItsPrice) {
    EXPECT_EQ(run(1207, R"({"dn": 10100})"), 12070001);  // no record: not resting
    addRaid(kNow + 600, 0);
    EXPECT_EQ(run(1207, R"({"dn": 10001})"), server::kRcBadParams);  // not a boss

    // One short of the price of 20. With 25 the same call goes through and leaves 5.
    player_->game.ui.rb = 19;
    EXPECT_EQ(run(1207, R"({"dn": 10100})"), 12070003);
    player_->game.ui.rb = 25;
    ASSERT_EQ(run(1207, R"({"dn": 10100})"), server::kRcSuccess);
    EXPECT_EQ(ui(&xUserInfo::rb), 5);
    EXPECT_EQ(ui(&xUserInfo::dbdic), 1);
    // A reference into the vector: it stays good because nothing is added to dungeonRaids after
    // this.
    xDungeonRaidData& raid = player_->game.dungeonRaids.at(0);
    EXPECT_EQ(raid.rrt, 0);
    // The reset marks the stage with the player's nsrt. That mark is what refuses the next call,
    // although the boss is resting again.
    EXPECT_EQ(raid.irt, ui(&xUserInfo::nsrt));

    // Resting again the same day: this stage was reset today, and the VIP degree allows one reset.
    raid.rrt = kNow + 600;
    EXPECT_EQ(run(1207, R"({"dn": 10100})"), 12070001);
    // Without the stage's mark the call gets as far as the count for the day. rb is down to 5
    // here, too little for the price, yet the code is the count's, so the count is checked before
    // the price.
    raid.irt = 0;
    EXPECT_EQ(run(1207, R"({"dn": 10100})"), 12070002);
}

// Turns the records into text, so that two sets can be compared in one go and a failure prints
// both. Both the tree and the printed text belong to the caller here, and the text is copied
// before it is freed.
std::string written(const xUserGameInfo& records) {
    cJSON* json = writeUserData(records);
    char* text = cJSON_PrintUnformatted(json);
    std::string out(text);
    cJSON_free(text);
    cJSON_Delete(json);
    return out;
}

TEST_F(CombatMapCommands, AStagesAnswerAppliedByTheClientsRuleGivesTheServersRecords) {
    server_->controls().setFightOutcome(true);
    server_->controls().setDropOutcome(true);
    player_->game.ui.rgbc = 2;
    player_->game.ui.ce = 60;
    player_->game.quests = {{.qn = 1, .ps = 2}};
    struct Case {
        std::int32_t command;
        const char* params;
        rules::OutcomeKind kind;
        rules::BattleTarget target;
    };
    const Case cases[] = {
        {2001, R"({"dn": 10005, "m": 1})", rules::OutcomeKind::Dungeon, {.dungeonNo = 10005}},
        {2001, R"({"dn": 10002, "m": 2})", rules::OutcomeKind::Dungeon, {.dungeonNo = 10002}},
        {2025, R"({"dn": 10003, "m": 3})", rules::OutcomeKind::DungeonSweep, {.dungeonNo = 10003}},
    };
    for (const Case& c : cases) {
        // Copied before the command runs. A copy taken afterwards would already hold the rewards,
        // and applying the answer would count them twice.
        xUserGameInfo client = player_->game;
        ASSERT_EQ(run(c.command, c.params), server::kRcSuccess) << c.params;
        xBattleOutcome outcome;
        readBattleOutcome(JsonValue(answer_.get()), outcome);
        EXPECT_EQ(outcome.m_nVersus, 1);
        // The client spent nothing before it asked: the answer's energy is what it takes.
        xLuckyTicketBuyAddItemData ticket;
        rules::applyBattleOutcome(server_->templates(), c.kind, c.target, outcome,
                                  {.player = client, .luckyTicket = &ticket});
        // The server alone gives a risen hero its new stats.
        for (size_t k = 0; k < client.ownHeroes.size() && k < player_->game.ownHeroes.size(); ++k) {
            const xOwnHero& kept = player_->game.ownHeroes[k];
            xOwnHero& hero = client.ownHeroes[k];
            hero.hp = kept.hp, hero.pwr = kept.pwr, hero.mag = kept.mag, hero.spe = kept.spe;
        }
        // The player is not reset between the cases, so each one starts from the records the case
        // before it left.
        EXPECT_EQ(written(client), written(player_->game)) << c.params;
        EXPECT_EQ(ticket.ln, outcome.m_nLuckyTicketNo);
    }
    // The first case raised it from 10004. The later runs of 10002 and 10003, both lower, did not
    // bring it back down.
    EXPECT_EQ(player_->game.ui.lcndn, 10005);
    EXPECT_EQ(player_->game.ui.rgbc, 0);  // two won battles, one blessing each
}

}  // namespace
