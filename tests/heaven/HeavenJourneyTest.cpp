// The heaven journeys: the veteran enters the hub from the village, drags the sky and comes back from the
// gamble and the tower to where the map was left; climbs into the next block, across a page, and loses a floor;
// resets the climb, harvests a floor with a level-up and sweeps the rest; and rides out a slow rapid break and a
// refused harvest. Each ends by logging in again to the same climb.
#include "Common/lists/HubMapView.h"
#include "Common/popups/DungeonLoseHelpPopup.h"
#include "HeavenJourneyFixture.h"
#include "combat/cave/FloorStripLayer.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"

namespace {

using heaven::test::kAnswerWait;
using Hub = HeavenMainRootLayer;

class HeavenJourney : public heaven::test::HeavenJourneyFixture {};

TEST_F(HeavenJourney, TheVeteranDragsTheSkyAndComesBackFromGambleAndTowerWhereTheMapWasLeft) {
    startVeteran();
    // The gamble's period runs.
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.gbst = 0;
        player.game.ui.gbet = 2000000000;
        player.game.ui.gbrw = 1;
    });
    logIn();
    Hub* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_FLOAT_EQ(hub->map().positionX(), 0);

    // A drag moves the sky; it is no tap, even when it ends on a building.
    client().drag(at({700, 300}), at({500, 300}), 0.5);
    hub = hubAtRest();
    ASSERT_NE(hub, nullptr);
    const float x = hub->map().positionX();
    EXPECT_LT(x, 0);
    const eng::Vec2 tower = centreOf(*hub->building(Hub::kTowerTag)->sprite());
    client().drag({tower.x + at({100, 0}).x, tower.y}, tower, 0.5);
    client().advance(0.5);
    EXPECT_EQ(driver::Client::currentScreen<Hub>(), hub);
    hub = hubAtRest();
    ASSERT_NE(hub, nullptr);
    const float left = hub->map().positionX();

    // The gamble, and back by its close button to the same place.
    tapBuilding(*hub, Hub::kGambleTag);
    XBaseLayer* gamble = nullptr;
    ASSERT_TRUE(client().waitUntil(
        [&] {
            gamble = driver::Client::currentScreen<XBaseLayer>();
            return gamble != nullptr && gamble->sceneNo() == Scene::Gamble;
        },
        kAnswerWait, "the gamble"));
    client().advance(1.0);
    ASSERT_TRUE(settle());
    // The back key closes the gamble's notice first, then the gamble.
    for (int press = 0; press < 3 && driver::Client::currentScreen<Hub>() == nullptr; ++press) {
        client().pressBack();
        client().advance(1.0);
    }
    hub = hubAtRest();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->from(), 0);
    EXPECT_FALSE(hub->isEnterRunning());
    EXPECT_FLOAT_EQ(hub->map().positionX(), left);

    // The tower, and back to the same place.
    tapBuilding(*hub, Hub::kTowerTag);
    FloorRunRootLayer* climb = towerAtRest();
    ASSERT_NE(climb, nullptr);
    tapButton(*climb, FloorRunRootLayer::kCloseTag);
    hub = hubAtRest();
    ASSERT_NE(hub, nullptr);
    EXPECT_FLOAT_EQ(hub->map().positionX(), left);

    // At the tower's threshold exactly: the tower opens, the factory and the gate are not drawn, and the temple
    // only tells it is closed.
    // The hub is built again on the way back from the tower.
    ex_pUserGameInfo->ui.ofn = ex_pTemplateData->functionOpen().heaven_tower;
    tapBuilding(*hub, Hub::kTowerTag);
    climb = towerAtRest();
    ASSERT_NE(climb, nullptr);
    tapButton(*climb, FloorRunRootLayer::kCloseTag);
    hub = hubAtRest();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->building(Hub::kTowerTag)->sprite()->opacity(), 255);
    EXPECT_EQ(hub->building(Hub::kFactoryTag)->sprite()->opacity(), 0);
    EXPECT_EQ(hub->building(Hub::kExploreTag)->sprite()->opacity(), 0);
    tapBuilding(*hub, Hub::kTempleTag);
    ASSERT_NE(hub->messages().current(), nullptr);
    EXPECT_EQ(hub->messages().current()->text, "아직 신전을 입장할 수 없습니다");
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    client().advance(0.3);
    EXPECT_EQ(driver::Client::currentScreen<Hub>(), hub);
    ex_pUserGameInfo->ui.ofn = 9999;
    expectSameClimbAfterLogin();
}

TEST_F(HeavenJourney, TheVeteranClimbsIntoTheNextBlockAcrossAPageAndLosesAFloor) {
    startVeteran();
    FloorRunRootLayer* tower = enterTower();
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(tower->strip(), nullptr);
    EXPECT_EQ(tower->strip()->curFloor(), 2);
    // The third block's last floor, never cleared: a battle.
    EXPECT_EQ(tower->enemyButton(4)->tag(), 12319);
    tower = fight(*tower, 12319);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->args().origin, 17);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 12319);
    EXPECT_EQ(ex_pUserGameInfo->ui.lchdn, 12319);
    EXPECT_EQ(serverNumber("lchdn"), 12319);
    // The fourth block: its first page, the strip moved on, and its title shown.
    EXPECT_EQ(tower->enemyButton(0)->tag(), 13300);
    EXPECT_EQ(tower->strip()->curFloor(), 3);
    EXPECT_TRUE(tower->strip()->isHighlighted(3));

    // Five floors on, the page changes.
    setClimb(13303, 13303);
    tapButton(*tower, FloorRunRootLayer::kCloseTag);
    Hub* hub = hubAtRest();
    ASSERT_NE(hub, nullptr);
    tapBuilding(*hub, Hub::kTowerTag);
    tower = towerAtRest();
    ASSERT_NE(tower, nullptr);
    tower = fight(*tower, 13304);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->enemyButton(0)->tag(), 13305);
    EXPECT_TRUE(tower->newMark()->isVisible());
    EXPECT_EQ(tower->strip()->curFloor(), 3);

    // A lost floor opens the strengthen guide; a shortcut leads to the formation and back to the tower.
    game().controls().setFightOutcome(false);
    tapFloor(*tower, 13305);
    tapButton(*tower, FloorRunRootLayer::kCombatTag);
    ASSERT_TRUE(playBattle());
    ASSERT_TRUE(client().waitUntil(
        [&] {
            tower = driver::Client::currentScreen<FloorRunRootLayer>();
            return tower != nullptr && tower->isLoseHelpOpen();
        },
        20, "the strengthen guide"));
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 13304);
    ButtonSet::Button* formation = tower->loseHelp().button(DungeonLoseHelpPopup::kFormation);
    ASSERT_NE(formation, nullptr);
    tapNode(*formation->sprite());
    XBaseLayer* away = nullptr;
    ASSERT_TRUE(client().waitUntil(
        [&] {
            away = driver::Client::currentScreen<XBaseLayer>();
            return away != nullptr && away->sceneNo() == Scene::Formation;
        },
        kAnswerWait, "the formation"));
    client().advance(1.0);
    ASSERT_TRUE(settle());
    client().pressBack();
    tower = towerAtRest(kAnswerWait);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->enemyButton(0)->tag(), 13305);
    EXPECT_EQ(requests(2035), 3);
    expectSameClimbAfterLogin();
}

TEST_F(HeavenJourney, AResetAHarvestWithALevelUpAndARapidBreakPayAsTheServerDoes) {
    startVeteran();
    // At level 59, the main hero five points short of the last level.
    const LevelInfoTemplate* row = game().templates().find<LevelInfoTemplate>(59);
    ASSERT_NE(row, nullptr);
    editPlayer([&](server::PlayerRecord& player) {
        player.game.ui.mhlv = 59;
        for (xOwnHero& hero : player.game.ownHeroes) {
            if (hero.hn == player.game.ui.mhn) {
                hero.lv = 59;
                hero.xp = row->accruedexp + row->nextlvexp - 5;
            }
        }
    });
    logIn();
    FloorRunRootLayer* tower = enterTower();
    ASSERT_NE(tower, nullptr);
    EXPECT_FALSE(tower->button(FloorRunRootLayer::kRapidBreakTag)->isVisible());

    // The day's one reset: free, and then gone.
    tapButton(*tower, FloorRunRootLayer::kResetTag);
    EXPECT_EQ(tower->messageState(), FloorRunRootLayer::kFreeResetMessage);
    confirm();
    tower = towerAtRest();
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->args().reset);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.dhdic, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.lchdn, 12318);
    EXPECT_FALSE(tower->button(FloorRunRootLayer::kResetTag)->isVisible());
    EXPECT_TRUE(tower->button(FloorRunRootLayer::kRapidBreakTag)->isVisible());
    EXPECT_EQ(tower->enemyButton(0)->tag(), 10300);
    ASSERT_TRUE(client().waitUntil([&] { return serverNumber("dhdic") == 1; }, kAnswerWait, "the reset"));

    // The first floor harvested: the main hero's level rises, the level-up plays before the rebuild.
    const std::int64_t gold = ex_pUserGameInfo->ui.gd;
    tapFloor(*tower, 10300);
    tapButton(*tower, FloorRunRootLayer::kRewardTag);
    ASSERT_TRUE(client().waitUntil(
        [&] {
            const FloorRunRootLayer* screen = driver::Client::currentScreen<FloorRunRootLayer>();
            return screen == tower && tower->isLevelUpFlagged();
        },
        kAnswerWait, "the level-up"));
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, 60);
    tower = towerAtRest();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->args().previous, 10300);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 10300);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, serverNumber("gd"));
    EXPECT_EQ(ex_pUserGameInfo->ui.sps, serverNumber("sps"));

    // The rapid break sweeps up to the record; its reward shows once.
    tapButton(*tower, FloorRunRootLayer::kRapidBreakTag);
    EXPECT_EQ(tower->messageState(), FloorRunRootLayer::kRapidBreakMessage);
    confirm();
    tower = towerAtRest(kAnswerWait);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 12318);
    EXPECT_EQ(tower->pendingReward(), nullptr);
    EXPECT_EQ(tower->enemyButton(4)->tag(), 12319);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, serverNumber("gd"));
    EXPECT_EQ(ex_pUserGameInfo->ui.sps, serverNumber("sps"));
    EXPECT_EQ(serverNumber("lrhdn"), 12318);
    EXPECT_EQ(requests(2036), 1);
    EXPECT_EQ(requests(2037), 1);
    EXPECT_EQ(requests(2038), 1);
    expectSameClimbAfterLogin();
}

TEST_F(HeavenJourney, ASlowRapidBreakHoldsTheScreenAndARefusedHarvestEndsAtTheUpdateGate) {
    startVeteran();
    setClimb(12318, 10305);
    logIn();
    FloorRunRootLayer* tower = enterTower();
    ASSERT_NE(tower, nullptr);
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 2500, .command = 2038});
    tapButton(*tower, FloorRunRootLayer::kRapidBreakTag);
    confirm();
    // The busy circle holds the screen while the answer is on its way.
    client().advance(1.0);
    EXPECT_EQ(driver::Client::currentScreen<FloorRunRootLayer>(), tower);
    EXPECT_TRUE(tower->isRequestPending());
    EXPECT_FALSE(tower->IsTouchEnable());
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 10305);
    tower = towerAtRest(kAnswerWait);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 12318);

    // After the day's reset, the harvest is refused with a server code: the error, then the update gate.
    tapButton(*tower, FloorRunRootLayer::kResetTag);
    confirm();
    tower = towerAtRest();
    ASSERT_NE(tower, nullptr);
    ASSERT_TRUE(settle());
    game().controls().addFault({.kind = server::Fault::Kind::ResultCode, .value = 99, .command = 2036});
    tapFloor(*tower, 10300);
    tapButton(*tower, FloorRunRootLayer::kRewardTag);
    ASSERT_TRUE(client().waitUntil([&] { return errorShown(); }, kAnswerWait, "the error"));
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 0);
    restartFromErrorMessage();
    // The login shows the server's climb: reset, nothing harvested.
    EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.dhdic, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.lchdn, 12318);
    EXPECT_EQ(serverNumber("lrhdn"), 0);
    expectSameClimbAfterLogin();
}

}  // namespace
