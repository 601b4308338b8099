// The pirate invasion's rules without a screen: the ship request as the scene opens, what a battle's
// return shows, what a battle costs and needs, the promised reward, the clear reward and the bought arrival.
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/invasion/InvasionRules.h"
#include "data/rules/Invasion.h"
#include "data/state/MultipleEffectData.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"

namespace {

using namespace invasion;
using CombatInvasionRules = combat::test::CombatFixture;

// Three normal ships; `beaten` lists those sunk (0 the boss).
xInvasionDefenseStatus ships(std::initializer_list<int> beaten, std::int32_t boss = 401) {
    xInvasionDefenseStatus status;
    status.tc = 3;
    status.armyDungeon = {408, 409, 410, 0, 0, 0, boss};
    for (const int ship : beaten) {
        status.setCleared(ship);
    }
    return status;
}

TEST_F(CombatInvasionRules, TheSceneAsksForShipsOnlyWhenItHoldsNone) {
    EXPECT_EQ(shipRequest(kArrived, ships({})), 1);
    EXPECT_EQ(shipRequest(kArrived, xInvasionDefenseStatus{}), 1);
    EXPECT_EQ(shipRequest(kUnderWay, xInvasionDefenseStatus{}), 0);
    EXPECT_EQ(shipRequest(kUnderWay, ships({}, 0)), 0);  // no boss: no data
    xInvasionDefenseStatus noShips = ships({});
    noShips.tc = 0;
    EXPECT_EQ(shipRequest(kUnderWay, noShips), 0);
    EXPECT_EQ(shipRequest(kUnderWay, ships({1})), std::nullopt);
    EXPECT_EQ(shipRequest(kComing, xInvasionDefenseStatus{}), std::nullopt);
    EXPECT_EQ(shipRequest(kNoInvasion, xInvasionDefenseStatus{}), std::nullopt);
}

TEST_F(CombatInvasionRules, ABattlesReturnStampsTheShipBringsOutTheBossOrOffersTheReward) {
    struct Case {
        xInvasionDefenseStatus status;
        bool won;
        int ship;
        Arrival shown;
    };
    const Case cases[] = {
        {ships({2}), true, 2, Arrival::ShipBeaten},
        {ships({1, 2, 3}), true, 3, Arrival::BossComesOut},
        {ships({1, 2, 3, 0}), true, 0, Arrival::ClearReward},
        {ships({1, 2, 3, 0}), false, -1, Arrival::ClearReward},  // from the village, everything beaten
        {ships({1, 2, 3}), false, -1, Arrival::Nothing},         // the boss still afloat
        {ships({1}), false, 2, Arrival::Nothing},                // a lost battle
        {ships({1}), true, 9, Arrival::Nothing},                 // no such ship
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arrival(c.status, c.won, c.ship), c.shown) << c.won << " " << c.ship;
    }
}

TEST_F(CombatInvasionRules, ABattleCostsDiaOrElseEnergyAndNeedsABagSlot) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.osc = 2;
    player.slotItems.resize(1);
    player.ui.dia = 4;
    player.ui.ce = 3;
    player.ui.ee = 2;
    SettingTemplate setting;
    setting.defenseinvasionspentdia = 5;
    setting.normaldungeonclearenergy = 6;

    EXPECT_EQ(battleCost(setting).icon, 6);
    std::optional<Refused> refused = checkBattle(player, setting);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->why, Refusal::Dia);
    EXPECT_EQ(refused->missing, 1);
    player.ui.dia = 5;
    EXPECT_FALSE(checkBattle(player, setting));  // one free slot is enough

    setting.defenseinvasionspentdia = 0;
    const BattleCost energy = battleCost(setting);
    EXPECT_FALSE(energy.dia);
    EXPECT_EQ(energy.amount, 6);
    EXPECT_EQ(energy.icon, 2);
    EXPECT_EQ(checkBattle(player, setting)->why, Refusal::Energy);  // 3 + 2 of 6
    player.ui.ee = 3;
    EXPECT_FALSE(checkBattle(player, setting));
    player.slotItems.resize(2);
    EXPECT_EQ(checkBattle(player, setting)->why, Refusal::BagFull);
}

TEST_F(CombatInvasionRules, ThePromisedExperienceFollowsThePirateRateWhileItsWindowIsOn) {
    xInvasionDefenseStatus status = ships({});
    status.rxp = 300;
    xMultipleEffectData effects;
    effects.windows[xMultipleEffectData::kPirateInvasion] = {
        .value = 2.5, .start = 100, .end = 200, .minLevel = 1, .maxLevel = 50};
    EXPECT_EQ(promisedExperience(status, effects, 150, 20), 600);  // the whole part of the rate
    EXPECT_EQ(promisedExperience(status, effects, 200, 20), 300);  // the window has closed
    EXPECT_EQ(promisedExperience(status, effects, 150, 51), 300);  // above its levels
}

TEST_F(CombatInvasionRules, TheClearRewardMovesTheStateAndPaysGoldExperienceAndItsItem) {
    for (int lv = 1; lv <= 3; ++lv) {
        LevelInfoTemplate row;
        row.lv = lv;
        row.accruedexp = (lv - 1) * 100;
        row.nextlvexp = 100;
        combat::test::putRow(lv, row);
    }
    SettingTemplate setting;
    setting.maxherolevel = 3;
    combat::test::putRow(0, setting);
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.mhn = 1;
    player.ui.mhlv = 1;
    player.ui.gd = 50;
    player.ui.ivst = kUnderWay;
    player.ownHeroes.push_back({.hn = 1, .lv = 1, .xp = 20, .pos = 0});
    player.ownHeroes.push_back({.hn = 21, .lv = 1, .xp = 0, .pos = -1});
    player.ownItems.push_back({.on = 20075001, .in = 20075, .cnt = 2});

    xInvasionDefenseClearRewardData reward;
    reward.ivst = kComing;
    reward.nivt = 1700001800;
    reward.rgd = 400;
    reward.rxp = 90;
    // The item joins the held item of its item number, whatever own number the answer gives it.
    reward.item = xOwnItem{.on = 20075002, .in = 20075, .cnt = 1};
    EXPECT_TRUE(rules::applyInvasionReward(*ex_pTemplateData, player, reward).mainHeroLevelUp);
    EXPECT_EQ(player.ui.ivst, kComing);
    EXPECT_EQ(player.ui.nivt, 1700001800);
    EXPECT_EQ(player.ui.gd, 450);
    EXPECT_EQ(player.ui.mhlv, 2);
    EXPECT_EQ(player.ownHeroes[1].xp, 0);  // not in the formation
    ASSERT_NE(player.getOwnItemAtOwnerItemNo(20075001), nullptr);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(20075001)->cnt, 3);
    EXPECT_EQ(player.ownItems.size(), 1u);

    // An item not held yet becomes an owned item of its own.
    reward.item = xOwnItem{.on = 20072001, .in = 20072, .cnt = 2};
    rules::applyInvasionReward(*ex_pTemplateData, player, reward);
    ASSERT_NE(player.getOwnItemAtOwnerItemNo(20072001), nullptr);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(20072001)->cnt, 2);
    EXPECT_EQ(player.ownItems.front().on, 20072001);  // sorted by own number

    // No item, and not enough for a level.
    reward.item = xOwnItem{};
    reward.rxp = 10;
    const size_t items = player.ownItems.size();
    EXPECT_FALSE(rules::applyInvasionReward(*ex_pTemplateData, player, reward).mainHeroLevelUp);
    EXPECT_EQ(player.ownItems.size(), items);
}

// The wait bought off: its price by the setting's buy type, paid in full or not at all; the planned arrival
// stays, as the server keeps it.
TEST(CombatInvasionWait, ThePriceIsTheSettingsAndTheArrivalIsBoughtOnlyInFull) {
    SettingTemplate setting;
    setting.invasionwaittimeresetprice = 60;
    for (const auto& [type, currency] : {std::pair{1, rules::Currency::Gold}, std::pair{2, rules::Currency::Ruby},
                                         std::pair{3, rules::Currency::Dia}}) {
        setting.invasionwaittimeresetbuytype = type;
        const std::optional<rules::Price> price = rules::invasionWaitPrice(setting);
        ASSERT_TRUE(price.has_value()) << type;
        EXPECT_EQ(price->currency, currency);
        EXPECT_EQ(price->amount, 60);
    }
    for (const int type : {0, 4, -1}) {
        setting.invasionwaittimeresetbuytype = type;
        EXPECT_FALSE(rules::invasionWaitPrice(setting).has_value()) << type;
    }

    xUserGameInfo player;
    player.ui.ivst = rules::kInvasionComing;
    player.ui.nivt = 1700001800;
    player.ui.dia = 59;
    const rules::Price price{rules::Currency::Dia, 60};
    EXPECT_FALSE(rules::endInvasionWait(player, price));
    EXPECT_EQ(player.ui.dia, 59);
    EXPECT_EQ(player.ui.ivst, rules::kInvasionComing);
    player.ui.dia = 61;
    EXPECT_TRUE(rules::endInvasionWait(player, price));
    EXPECT_EQ(player.ui.dia, 1);
    EXPECT_EQ(player.ui.ivst, rules::kInvasionArrived);
    EXPECT_EQ(player.ui.nivt, 1700001800);
}

}  // namespace
