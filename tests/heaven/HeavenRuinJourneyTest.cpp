// The heaven ruins' journeys as a player plays them, against the local server: the veteran opens the first
// heaven ruin from the items held and the second after the ruby question, explores the first for a fuel point
// while the airship flies, re-matches the rune slot free and then for ruby, and opens the box, whose reward is
// credited once; a slot left open when the client stops is offered again, with the same count, at the next
// visit; the fuel runs out, is bought twice at rising prices and comes back with the clock, and the ruins rise
// in their order; a ruin that an enemy occupies is won back with the bought bonus; on the maps of others'
// heaven ruins, a searched target's unshielded ruin is plundered and a guild mate's occupied ruin freed with the
// bonus; the heaven dashboards from the map's bar pay a finished plunder slot once and list the guild's mates;
// and from the dashboards a target found by a second search is plundered and a mate helped, after which a box
// whose answer is lost after the server applied it is answered once more on the silent resend and credited once.
// Each ends by logging in again to the ruins, fuel, slot, items and dia the server holds.
#include <algorithm>

#include "Common/scenes/HeavenArgs.h"
#include "Common/widgets/XBottomSmallIconSetLayer.h"
#include "HeavenJourneyFixture.h"
#include "RuinPlayFixture.h"
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "airships/dashboard/PlunderRewardPopup.h"
#include "data/protocol/AirshipCommands.h"
#include "data/rules/BattleRules.h"
#include "data/rules/Inventory.h"
#include "data/rules/RuneSlot.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "heaven/explore/HeavenExploreRootLayer.h"
#include "heaven/explore/HeavenRuinHelpRootLayer.h"
#include "heaven/explore/HeavenRuinPlunderRootLayer.h"
#include "heaven/explore/RollingSlotLayer.h"
#include "heaven/explore/SpinSlotRewardLayer.h"
#include "localserver/TestControls.h"
#include "network/ServerClock.h"
#include "ruins/RuinMapWindows.h"
#include "support/RunningRootLayer.h"
#include "support/TextFormat.h"

namespace heaven::test {
namespace {

using Map = HeavenExploreRootLayer;

constexpr int32_t kHeavenKey = 20106;
constexpr int32_t kFirstStone = 20012;   // ruin 1's second item
constexpr int32_t kSecondStone = 20013;  // ruin 2's second item

class HeavenRuinJourney : public ruins::test::RuinPlay<HeavenJourneyFixture> {
  protected:
    // The veteran with no heaven ruin open, the first ruin's items, none of the second's but one Heaven Key, and
    // `fuel` points.
    void startWithItems(int32_t fuel) {
        startVeteran();
        editPlayer([fuel](server::PlayerRecord& player) {
            player.game.openedHeavenRuins.clear();
            std::erase_if(player.game.ownItems, [](const xOwnItem& item) {
                return item.in == kHeavenKey || item.in == kFirstStone || item.in == kSecondStone;
            });
            player.game.ownItems.push_back({.on = kHeavenKey * 1000, .in = kHeavenKey, .cnt = 2});
            player.game.ownItems.push_back({.on = kFirstStone * 1000, .in = kFirstStone, .cnt = 2});
            player.game.ownItemsChanged();
            player.game.ui.rhfc = fuel;
            player.game.ui.hfurt = 0;
        });
        logIn();
    }
    // Ruins 1 and 2 open at level 1, explored long ago.
    void withOpenRuins(int count) {
        editPlayer([count](server::PlayerRecord& player) {
            player.game.openedHeavenRuins.clear();
            for (int32_t number = 1; number <= count; ++number) {
                xOpendRuinsData ruin;
                ruin.rn = number;
                ruin.lv = 1;
                ruin.ert = 0;
                player.game.openedHeavenRuins.push_back(ruin);
            }
        });
    }

    // The map as the hub's gate opens it, once it takes touches.
    Map* openMap() {
        HeavenMainRootLayer* hub = enterHub();
        if (hub == nullptr) {
            return nullptr;
        }
        tapBuilding(*hub, HeavenMainRootLayer::kExploreTag);
        return mapAtRest();
    }
    Map* mapAtRest() {
        Map* map = client().waitForScreen<Map>(kAnswerWait);
        if (map != nullptr) {
            client().waitUntil([&] { return map->IsTouchEnable(); }, 10, "the map open to touches");
        }
        return map;
    }
    // A heaven dashboard once its list is shown (its pages made) and it takes touches.
    template <typename Board>
    Board* boardAtRest() {
        Board* board = nullptr;
        client().waitUntil(
            [&] {
                board = driver::Client::currentScreen<Board>();
                return board != nullptr && settle() && board->IsTouchEnable() && board->pager() != nullptr;
            },
            kAnswerWait, "the dashboard at rest");
        return board;
    }
    // The heaven plunder dashboard as the map's bar opens it.
    PlunderDashBoardRootLayer* boardFromTheMap() {
        Map* map = openMap();
        if (map == nullptr || !press(map->bottomBar()->button(XBottomSmallIconSetLayer::kHeavenRuinOccupation))) {
            return nullptr;
        }
        return boardAtRest<HeavenPlunderDashBoardRootLayer>();
    }
    // A map of another player's heaven ruins once its list is shown and it takes touches.
    RuinVisitRootLayer* visitAtRest() {
        RuinVisitRootLayer* visit = nullptr;
        client().waitUntil(
            [&] {
                visit = driver::Client::currentScreen<RuinVisitRootLayer>();
                return visit != nullptr && visit->IsTouchEnable() && visit->shown() != nullptr;
            },
            kAnswerWait, "the map open to touches");
        return visit;
    }
    // The first ruin of that map whose status now is wanted; 0 when none is.
    template <typename Wanted>
    static int32_t firstRuin(const RuinVisitRootLayer& visit, Wanted wanted) {
        const auto now = static_cast<int32_t>(time_error_adjustment());
        for (const xOpendRuinsData& ruin : visit.shown()->ruins) {
            if (wanted(ruin.getRuinIconStatus(now))) {
                return ruin.rn;
            }
        }
        return 0;
    }
    // On a target's map: its first unshielded ruin plundered without the bonus, and the battle played.
    void plunderFirstFreeRuin(RuinVisitRootLayer& visit, int32_t& plundered) {
        plundered = firstRuin(visit, [](int32_t status) { return status != kRuinIconShielded; });
        ASSERT_NE(plundered, 0);
        ASSERT_TRUE(press(visit.button(RuinVisitRootLayer::kRuinTag + plundered)));
        ASSERT_TRUE(visit.plunderPopup().isOpen());
        ASSERT_TRUE(client().tapLabel(text("common_119")));
        ASSERT_TRUE(playRuinBattle());
    }
    // On a guild mate's map: its first occupied ruin freed with the bonus, bought for dia, and the battle played.
    void helpFirstOccupiedRuin(RuinVisitRootLayer& visit) {
        const int32_t occupied = firstRuin(visit, [](int32_t status) { return status == kRuinIconOccupied; });
        ASSERT_NE(occupied, 0);
        ASSERT_TRUE(press(visit.button(RuinVisitRootLayer::kRuinTag + occupied)));
        ASSERT_TRUE(visit.helpPopup().isOpen());
        const int32_t dia = ex_pUserGameInfo->ui.dia;
        const int32_t price = ex_pTemplateData->setting().plundererbuffattackdia;
        ASSERT_GE(dia, price);
        ASSERT_TRUE(client().tapLabel(text("guildwarattackpopup_006")));
        client().advance(0.3);
        ASSERT_TRUE(client().tapLabel(text("guildwarattackpopup_006")));
        EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia - price);
        ASSERT_TRUE(playRuinBattle());
    }
    // Chooses the ruin and explores it; true once the slot lies open over the map, its reels at rest.
    bool explore(Map& map, int32_t ruinNo) {
        if (!press(map.button(Map::kRuinTag + ruinNo)) || !press(map.button(Map::kExploreTag))) {
            return false;
        }
        return client().waitUntil([&] { return map.slot() != nullptr; }, kAnswerWait, "the rune slot") &&
               slotAtRest(*map.slot());
    }
    bool slotAtRest(RollingSlotLayer& slot) {
        return client().waitUntil([&] { return !slot.isWaiting() && slot.frame()->currentSection() == "normal"; }, 20,
                                  "the reels at rest");
    }
    bool pressSlot(RollingSlotLayer& slot, int tag) {
        ButtonSet::Button* button = slot.buttons().find(tag);
        if (button == nullptr || !slot.isButtonShown(tag)) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
    // Confirms the slot's own question.
    bool confirmSlot(RollingSlotLayer& slot) {
        const Message* open = slot.messages().current();
        return open != nullptr && client().tapLabel(open->button);
    }
    // Logs in again once every request is answered, and finds the same ruins, fuel, slot, items and dia.
    void expectSameAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserGameInfo held = *ex_pUserGameInfo;
        logIn();
        const xUserGameInfo& again = *ex_pUserGameInfo;
        expectSameRuins(held.openedHeavenRuins, again.openedHeavenRuins, false);
        EXPECT_EQ(again.ui.rhfc, held.ui.rhfc);
        EXPECT_EQ(again.ui.hfurt, held.ui.hfurt);
        EXPECT_EQ(again.ui.hbsrc, held.ui.hbsrc);
        EXPECT_EQ(again.ui.rb, held.ui.rb);
        EXPECT_EQ(again.ui.dia, held.ui.dia);
        EXPECT_EQ(again.ui.gd, held.ui.gd);
        EXPECT_EQ(rules::ownedCount(again, kHeavenKey), rules::ownedCount(held, kHeavenKey));
        EXPECT_EQ(again.ui.sps, held.ui.sps);
        EXPECT_EQ(again.divineItemStock, held.divineItemStock);
        ASSERT_EQ(again.heavenPlunderRuinSlots.size(), held.heavenPlunderRuinSlots.size());
        for (size_t k = 0; k < held.heavenPlunderRuinSlots.size(); ++k) {
            EXPECT_EQ(again.heavenPlunderRuinSlots[k].ps, held.heavenPlunderRuinSlots[k].ps) << k;
        }
    }
};

TEST_F(HeavenRuinJourney, TwoRuinsOpenAnExplorationEndsInTheSlotAndItsBoxIsCreditedOnce) {
    startWithItems(3);
    Map* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->fuel().count()->string(), "3");
    EXPECT_TRUE(map->ruin(1).lock->isVisible());
    EXPECT_FALSE(map->ruin(2).lock->isVisible());
    EXPECT_FALSE(map->button(Map::kUpgradeTag)->isVisible());

    // Every item of the first ruin is held: it opens at once.
    ASSERT_TRUE(press(map->button(Map::kLockTag + 1)));
    RuinOpenPopup& opening = map->windows().ruinOpen();
    ASSERT_TRUE(opening.isOpen());
    EXPECT_EQ(opening.rubyCost(), 0);
    ASSERT_TRUE(client().tapLabel(text("ruinopenpopup_005")));
    EXPECT_FALSE(opening.isOpen());
    ASSERT_NE(ex_pUserGameInfo->getOpenHeavenRuinsDataAtIndex(1), nullptr);
    EXPECT_TRUE(map->ruin(1).button->isVisible());
    EXPECT_TRUE(map->ruin(2).lock->isVisible());
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, kHeavenKey), 1);
    client().advance(1);

    // The second lacks a key and four stones: the map asks before it pays.
    int32_t ruby = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(map->button(Map::kLockTag + 2)));
    const int cost = opening.rubyCost();
    ASSERT_GT(cost, 0);
    ASSERT_TRUE(client().tapLabel(text("ruinopenpopup_004")));
    ASSERT_TRUE(client().tapLabel(text("explorescene_005")));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - cost);
    ASSERT_NE(ex_pUserGameInfo->getOpenHeavenRuinsDataAtIndex(2), nullptr);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, kHeavenKey), 0);
    client().advance(1);

    // Three runes match; the free re-matches bring nothing more, then a paid one, asked first, brings a fourth.
    game().controls().queueDraws({2});
    ASSERT_TRUE(explore(*map, 1));
    RollingSlotLayer& slot = *map->slot();
    EXPECT_EQ(ex_pUserGameInfo->ui.rhfc, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.hbsrc, 3);
    EXPECT_GT(ex_pUserGameInfo->getOpenHeavenRuinsDataAtIndex(1)->ert, time_error_adjustment());
    ruby = ex_pUserGameInfo->ui.rb;
    int free = 0;
    while (rules::freeRematchesLeft(ex_pUserGameInfo->ui, ex_pTemplateData->setting()) > 0) {
        game().controls().queueDraws({0});
        ASSERT_TRUE(pressSlot(slot, RollingSlotLayer::kRematchTag));
        ASSERT_TRUE(slotAtRest(slot));
        ++free;
    }
    EXPECT_GT(free, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby);
    const int32_t count = ex_pUserGameInfo->ui.hbsrc;
    ASSERT_EQ(count, 3);
    game().controls().queueDraws({1});
    ASSERT_TRUE(pressSlot(slot, RollingSlotLayer::kRematchTag));
    ASSERT_TRUE(confirmSlot(slot));
    ASSERT_TRUE(slotAtRest(slot));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - rules::rematchPrice(ex_pTemplateData->setting()));
    EXPECT_EQ(ex_pUserGameInfo->ui.hbsrc, count + 1);

    // The box: the reward is applied once, on both sides, and shown once the slot has closed.
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    ASSERT_TRUE(pressSlot(slot, RollingSlotLayer::kOpenBoxTag));
    EXPECT_EQ(ex_pUserGameInfo->ui.hbsrc, 0);
    ASSERT_TRUE(client().waitUntil([&] { return map->rewardWindow() != nullptr; }, kAnswerWait, "the reward"));
    EXPECT_EQ(map->slot(), nullptr);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    EXPECT_EQ(requests(protocol::kSpinRuneReward), 1);
    ASSERT_TRUE(press(map->rewardWindow()->buttons().find(SpinSlotRewardLayer::kCloseTag)));
    EXPECT_EQ(map->rewardWindow(), nullptr);
    EXPECT_TRUE(map->IsTouchEnable());

    // The explored ruin waits; a tap on it does nothing now.
    ASSERT_TRUE(press(map->button(Map::kRuinTag + 1)));
    EXPECT_FALSE(map->marker()->isVisible());
    expectSameAfterLogin();
}

TEST_F(HeavenRuinJourney, ASlotLeftOpenIsOfferedAgainWithItsCountAfterARestart) {
    startWithItems(2);
    withOpenRuins(1);
    logIn();
    Map* map = openMap();
    ASSERT_NE(map, nullptr);
    game().controls().queueDraws({3});
    ASSERT_TRUE(explore(*map, 1));
    ASSERT_EQ(ex_pUserGameInfo->ui.hbsrc, 4);
    ASSERT_TRUE(settle());

    // The client stops with the slot open; the next visit opens it before anything can be pressed.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.hbsrc, 4);
    map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->slot(), nullptr);
    EXPECT_EQ(map->slot()->startCount(), 4);
    EXPECT_FALSE(map->IsTouchEnable());
    ASSERT_TRUE(slotAtRest(*map->slot()));
    ASSERT_TRUE(pressSlot(*map->slot(), RollingSlotLayer::kOpenBoxTag));
    ASSERT_TRUE(client().waitUntil([&] { return map->rewardWindow() != nullptr; }, kAnswerWait, "the reward"));
    expectSameAfterLogin();
}

TEST_F(HeavenRuinJourney, TheFuelRunsOutIsBoughtAtRisingPricesComesBackAndTheRuinsRiseInOrder) {
    startWithItems(1);
    withOpenRuins(2);
    logIn();
    Map* map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(explore(*map, 2));
    ASSERT_TRUE(pressSlot(*map->slot(), RollingSlotLayer::kOpenBoxTag));
    ASSERT_TRUE(client().waitUntil([&] { return map->rewardWindow() != nullptr; }, kAnswerWait, "the reward"));
    ASSERT_TRUE(press(map->rewardWindow()->buttons().find(SpinSlotRewardLayer::kCloseTag)));
    ASSERT_EQ(ex_pUserGameInfo->ui.rhfc, 0);
    ASSERT_GT(ex_pUserGameInfo->ui.hfurt, time_error_adjustment());

    // No fuel: the selection says so.
    ASSERT_TRUE(press(map->button(Map::kRuinTag + 1)));
    ASSERT_TRUE(map->messages().isOpen());
    EXPECT_EQ(map->messages().current()->text, text("heavenexplorescene_003"));
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    EXPECT_FALSE(map->marker()->isVisible());

    // Two purchases, the second dearer than the first.
    ASSERT_TRUE(press(map->button(Map::kFuelTag)));
    DailyPurchasePopup& fuel = map->windows().fuel();
    ASSERT_TRUE(fuel.isOpen());
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    const int32_t first = fuel.current().price;
    ASSERT_TRUE(client().tapLabel(text("fuelpopup_004")));
    ASSERT_TRUE(client().waitUntil([&] { return !fuel.isOpening(); }, 10, "the purchase's animation"));
    client().advance(1.5);
    const int32_t second = fuel.current().price;
    EXPECT_GT(second, first);
    ASSERT_TRUE(client().tapLabel(text("fuelpopup_004")));
    ASSERT_TRUE(client().waitUntil([&] { return !fuel.isOpening(); }, 10, "the purchase's animation"));
    client().advance(1.5);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - first - second);
    EXPECT_EQ(map->fuel().count()->string(), "2");
    client().pressBack();
    client().advance(0.6);
    EXPECT_FALSE(fuel.isOpen());
    ASSERT_TRUE(settle());

    // The clock brings one point back on the map's own count-down.
    const int64_t due = ex_pUserGameInfo->ui.hfurt;
    game().clock().advance(due + 2 - game().clock().now());
    client().frame(static_cast<double>(due + 2 - time_error_adjustment()));
    client().advance(1);
    EXPECT_EQ(ex_pUserGameInfo->ui.rhfc, 3);
    EXPECT_EQ(map->fuel().count()->string(), "3");

    // Ruin 1 rises first; ruin 2 follows it; then nothing until ruin 8 catches up.
    for (const int32_t ruinNo : {1, 2}) {
        ASSERT_TRUE(press(map->button(Map::kUpgradeTag)));
        RuinUpgradePopup& upgrade = map->windows().ruinUpgrade();
        ASSERT_TRUE(upgrade.isOpen());
        EXPECT_EQ(upgrade.ruinNo(), ruinNo);
        ASSERT_TRUE(client().tapLabel(text("common_108")));
        EXPECT_FALSE(upgrade.isOpen());
        EXPECT_EQ(ex_pUserGameInfo->getOpenHeavenRuinsDataAtIndex(ruinNo)->lv, 2);
        client().advance(1);
    }
    ASSERT_TRUE(press(map->button(Map::kUpgradeTag)));
    ASSERT_TRUE(map->messages().isOpen());
    EXPECT_EQ(map->messages().current()->text, text("explorescene_003"));
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    expectSameAfterLogin();
}

TEST_F(HeavenRuinJourney, AnOccupiedRuinTakesTheSelectionAwayAndIsWonBackWithTheBonus) {
    // The veteran's second heaven ruin: Corwin occupies it from the first packet.
    startVeteran();
    logIn();
    Map* map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->getHeavenRuinIconStatus(2, static_cast<int32_t>(time_error_adjustment())),
              kRuinIconOccupied);
    EXPECT_TRUE(map->ruin(2).occupation->isVisible());

    // Ruin 1 chosen, then the occupied ruin 2: the marker and the explore button leave with the selection.
    ASSERT_TRUE(press(map->button(Map::kRuinTag + 1)));
    ASSERT_TRUE(map->marker()->isVisible());
    ASSERT_TRUE(press(map->button(Map::kRuinTag + 2)));
    RuinStatePopup& occupation = map->windows().occupation();
    ASSERT_TRUE(occupation.isOpen());
    EXPECT_FALSE(map->marker()->isVisible());
    EXPECT_FALSE(map->button(Map::kExploreTag)->isVisible());

    // The retake with the bonus, bought for dia.
    const int32_t dia = ex_pUserGameInfo->ui.dia;
    const int32_t price = ex_pTemplateData->setting().plundererbuffattackdia;
    ASSERT_GE(dia, price);
    ASSERT_TRUE(client().tapLabel(text("common_234")));
    ASSERT_TRUE(client().tapLabel(text("guildwarattackpopup_006")));
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia - price);
    ASSERT_TRUE(playRuinBattle());
    map = mapAtRest();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getHeavenRuinIconStatus(2, static_cast<int32_t>(time_error_adjustment())),
              kRuinIconNone);
    EXPECT_FALSE(map->ruin(2).occupation->isVisible());
    expectSameAfterLogin();
}

TEST_F(HeavenRuinJourney, TheMapsBarOpensTheHeavenDashboardsWhichPayAFinishedSlotOnceAndListTheMates) {
    startVeteran();
    const auto now = static_cast<int32_t>(game().clock().now());
    editPlayer([now](server::PlayerRecord& player) {
        xHeavenPlunderRuinInfoData done;
        static_cast<xPlunderRuinInfoData&>(done) = {
            .prn = 1, .prun = 900004, .prnick = "Rowan", .prrn = 3, .prlv = 2, .rgd = 700, .ps = 2, .pt = now - 10};
        player.game.heavenPlunderRuinSlots = {done};
        player.game.ui.hrht = 0;
    });
    logIn();
    PlunderDashBoardRootLayer* board = boardFromTheMap();
    ASSERT_NE(board, nullptr);
    ASSERT_GE(ex_pUserGameInfo->heavenPlunderRuinSlots.size(), 3u);
    EXPECT_EQ(board->badge()->string(), std::to_string(ex_pUserGameInfo->heavenPlunderRuinSlots.size()));

    // The finished slot pays its gold, divine stones and a divine item of an odd ruin, once.
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    const int32_t stones = ex_pUserGameInfo->ui.sps;
    const int32_t items = ex_pUserGameInfo->divineItemStock[1];
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kSlotTag)));
    ASSERT_TRUE(client().waitUntil([&] { return board->rewardPopup() != nullptr; }, kAnswerWait, "the reward"));
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 700);
    EXPECT_EQ(ex_pUserGameInfo->ui.sps, stones + 4);
    EXPECT_EQ(ex_pUserGameInfo->divineItemStock[1], items + 1);
    client().advance(0.5);
    board->rewardPopup()->mainButtonTouched(PlunderRewardPopup::kMainTag);
    board = boardAtRest<HeavenPlunderDashBoardRootLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->rowText(0)->string(), text("common_210"));

    // The guild-help tab lists the guild's mates by the heaven's count, and leads back.
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kHelpTabTag)));
    GuildHelpDashBoardRootLayer* help = boardAtRest<HeavenGuildHelpDashBoardRootLayer>();
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->countText(0), nullptr);
    ASSERT_TRUE(press(help->button(GuildHelpDashBoardRootLayer::kPlunderTabTag)));
    board = boardAtRest<HeavenPlunderDashBoardRootLayer>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kCloseTag)));
    ASSERT_NE(mapAtRest(), nullptr);
    expectSameAfterLogin();
}

TEST_F(HeavenRuinJourney, ATargetsRuinIsPlunderedAndAGuildMatesOccupiedRuinIsFreedWithTheBonus) {
    constexpr int32_t kIsolde = 900005;  // of the veteran's guild
    startVeteran();
    editPlayer([](server::PlayerRecord& player) {
        player.game.heavenPlunderRuinSlots = {xHeavenPlunderRuinInfoData{{.prn = 1, .ps = 0}}};
    });
    logIn();
    ASSERT_NE(enterVillage(), nullptr);
    const auto backOnTheBoard = [&] {
        return client().waitUntil(
            [] {
                const XBaseLayer* layer = runningRootLayer<XBaseLayer>();
                return layer != nullptr && layer->sceneNo() == Scene::Dashboard;
            },
            kAnswerWait, "the heaven plunder dashboard");
    };

    // The plunder dashboard's slot: a search finds a target, whose unshielded ruin is plundered without the bonus.
    game().controls().queueDraws({1, 0});
    eng::Director::instance().replaceScene(scenes::build(scenes::HeavenRuinPlunder{.fromScene = 93, .slotNo = 1}), 0.2);
    RuinVisitRootLayer* visit = visitAtRest();
    ASSERT_NE(visit, nullptr);
    ASSERT_TRUE(visit->shown()->isRandomDataGetSuccess());
    ASSERT_TRUE(ex_pSearchHeavenRuinListResultData.has_value());
    const int32_t target = visit->shown()->uno;
    int32_t plundered = 0;
    ASSERT_NO_FATAL_FAILURE(plunderFirstFreeRuin(*visit, plundered));
    ASSERT_TRUE(backOnTheBoard());
    ASSERT_TRUE(settle());
    editPlayer([&](server::PlayerRecord& player) {
        // The dashboard it returns to has asked for the slots, which the server fills up to their count.
        ASSERT_FALSE(player.game.heavenPlunderRuinSlots.empty());
        EXPECT_EQ(player.game.heavenPlunderRuinSlots[0].ps, 2);
        EXPECT_EQ(player.game.heavenPlunderRuinSlots[0].prun, target);
        EXPECT_EQ(player.game.heavenPlunderRuinSlots[0].prrn, plundered);
    });

    // The guild-help dashboard's member: an occupied ruin freed with the bonus, bought for dia.
    eng::Director::instance().replaceScene(scenes::build(scenes::HeavenRuinHelp{.memberUserNo = kIsolde}), 0.2);
    visit = visitAtRest();
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(visit->shown()->uno, kIsolde);
    ASSERT_NO_FATAL_FAILURE(helpFirstOccupiedRuin(*visit));
    ASSERT_TRUE(backOnTheBoard());
    EXPECT_GT(ex_pUserGameInfo->ui.hrht, time_error_adjustment());
    expectSameAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->heavenPlunderRuinSlots.at(0).prrn, plundered);
}

TEST_F(HeavenRuinJourney,
       FromTheDashboardsATargetIsPlunderedAfterASecondSearchAMateIsHelpedAndALostBoxAnswerCountsOnce) {
    startVeteran();
    withOpenRuins(1);
    editPlayer([](server::PlayerRecord& player) {
        player.game.heavenPlunderRuinSlots = {xHeavenPlunderRuinInfoData{{.prn = 1, .ps = 0}}};
        player.game.ui.hrht = 0;
        player.game.ui.rhfc = 3;
        player.game.ui.hbsrc = 0;
    });
    logIn();
    PlunderDashBoardRootLayer* board = boardFromTheMap();
    ASSERT_NE(board, nullptr);

    // The free slot searches, and the search again asks once more; the target's unshielded ruin is plundered.
    const int searches = requests(protocol::kHeavenRuinList);
    game().controls().queueDraws({1, 0, 1, 1});
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kSlotTag)));
    RuinVisitRootLayer* visit = visitAtRest();
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(visit->sceneNo(), Scene::HeavenRuinPlunder);
    ASSERT_TRUE(press(visit->bottomBar()->button(XBottomSmallIconSetLayer::kSearchAgain)));
    client().advance(1.5);
    visit = visitAtRest();
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(requests(protocol::kHeavenRuinList), searches + 2);
    ASSERT_TRUE(visit->shown()->isRandomDataGetSuccess());
    const int32_t target = visit->shown()->uno;
    int32_t plundered = 0;
    ASSERT_NO_FATAL_FAILURE(plunderFirstFreeRuin(*visit, plundered));
    board = boardAtRest<HeavenPlunderDashBoardRootLayer>();
    ASSERT_NE(board, nullptr);
    const xHeavenPlunderRuinInfoData& slot = ex_pUserGameInfo->heavenPlunderRuinSlots.at(0);
    EXPECT_EQ(slot.ps, 2);
    EXPECT_EQ(slot.prun, target);
    EXPECT_EQ(slot.prrn, plundered);
    EXPECT_EQ(board->rowText(0)->string(), support::formatText(text("heavenplunderdashboardscene_001"), slot.prlv));

    // The help tab's first mate with an occupied ruin: freed with the bonus, back on the plunder board, whose help
    // tab then waits out the cool-down.
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kHelpTabTag)));
    GuildHelpDashBoardRootLayer* help = boardAtRest<HeavenGuildHelpDashBoardRootLayer>();
    ASSERT_NE(help, nullptr);
    ButtonSet::Button* offered = nullptr;
    for (int k = 0; offered == nullptr && help->button(GuildHelpDashBoardRootLayer::kHelpTag + k) != nullptr; ++k) {
        ButtonSet::Button* button = help->button(GuildHelpDashBoardRootLayer::kHelpTag + k);
        offered = button->isVisible() ? button : nullptr;
    }
    ASSERT_NE(offered, nullptr);
    ASSERT_TRUE(press(offered));
    visit = visitAtRest();
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(visit->sceneNo(), Scene::HeavenRuinHelp);
    ASSERT_NO_FATAL_FAILURE(helpFirstOccupiedRuin(*visit));
    board = boardAtRest<HeavenPlunderDashBoardRootLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_GT(ex_pUserGameInfo->ui.hrht, time_error_adjustment());
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kHelpTabTag)));
    ASSERT_NE(board->messages().current(), nullptr);
    EXPECT_EQ(board->messages().current()->text, text("common_253"));
    ASSERT_TRUE(client().tapLabel(text("common_000")));

    // Back on the map, an exploration's box whose answer is lost after the server applied it: the silent resend
    // is answered from the stored answer, and the reward is credited once.
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kCloseTag)));
    Map* map = mapAtRest();
    ASSERT_NE(map, nullptr);
    game().controls().queueDraws({3});
    ASSERT_TRUE(explore(*map, 1));
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    int64_t serverGold = 0;
    editPlayer([&](server::PlayerRecord& player) { serverGold = player.game.ui.gd; });
    game().controls().addFault(
        {.kind = server::Fault::Kind::DropAfterApplying, .command = protocol::kSpinRuneReward, .times = 1});
    ASSERT_TRUE(pressSlot(*map->slot(), RollingSlotLayer::kOpenBoxTag));
    ASSERT_TRUE(client().waitUntil([&] { return map->rewardWindow() != nullptr; }, kAnswerWait, "the reward"));
    EXPECT_FALSE(errorShown());
    ASSERT_TRUE(settle());
    int resent = 0;
    for (const server::RecordedRequest& request : game().controls().requests()) {
        resent += request.command == protocol::kSpinRuneReward && request.resent ? 1 : 0;
    }
    EXPECT_EQ(resent, 1);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    editPlayer([&](server::PlayerRecord& player) {
        EXPECT_EQ(player.game.ui.gd - serverGold, ex_pUserGameInfo->ui.gd - gold);
    });
    ASSERT_TRUE(press(map->rewardWindow()->buttons().find(SpinSlotRewardLayer::kCloseTag)));
    expectSameAfterLogin();
}

}  // namespace
}  // namespace heaven::test
