// The airships' journeys as a player plays them, against the local server: the veteran raises the airship
// with the materials it holds, then again paying ruby for the missing ones, and remodels it; a missing
// material is searched on the dungeon map, won in its stage, and the map's way back opens the upgrade popup
// again; on the exploration map a fourth ruin is opened partly for ruby, a hero explores a ruin at grade 2 under
// a slow answer (the ship loops over the ruin meanwhile), the ruin's wait ends for ruby and a ruin rises a
// level; the fuel is spent, bought to the day's limit and comes back over two recovery intervals; and an
// occupied ruin is won back with the bought bonus, a shielded one shows its guardian, and a refused wait reset
// restarts the client at the gate. Each ends by logging in again to the state the server holds.
#include "AirshipsJourneyFixture.h"
#include "Common/scenes/AirshipArgs.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/AirshipUpgradeLayer.h"
#include "airships/ExploreResultLayer.h"
#include "airships/ExploreRootLayer.h"
#include "airships/ExploreSelectLayer.h"
#include "airships/RemodelRootLayer.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "combat/map/NewDungeonSelectRootLayer.h"
#include "data/rules/BattleRules.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/ServerClock.h"
#include "ruins/RuinMapWindows.h"
#include "village/VillageBuildings.h"
#include "village/VillageRootLayer.h"

namespace airships::test {
namespace {

constexpr int32_t kBone = 20022;
constexpr int32_t kOre = 20017;
constexpr int32_t kRuinKey = 20105;
constexpr int32_t kCrystal = 20015;  // the fourth ruin's second item

class AirshipsJourney : public AirshipsJourneyFixture {
  protected:
    void SetUp() override {
        VillageJourneyFixture::SetUp();
        ex_nExploreHeroNo = 0;
    }
    void startVeteran() { start(std::string(server::kVeteranMemberId)); }

    // The map as the shipyard's explore button opens it, once it takes touches.
    ExploreRootLayer* openMap() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}),
                                               0.2);
        AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
        if (yard == nullptr || !press(yard->button(AirshipShipyardRootLayer::kExploreTag))) {
            return nullptr;
        }
        return mapAtRest();
    }
    ExploreRootLayer* mapAtRest() {
        ExploreRootLayer* map = client().waitForScreen<ExploreRootLayer>(village::test::kAnswerWait);
        if (map != nullptr) {
            client().waitUntil([&] { return map->IsTouchEnable(); }, 10, "the map open to touches");
        }
        return map;
    }
    // Sends the hero the select popup offers first to the ruin at the free grade, and closes the result.
    bool exploreOnce(ExploreRootLayer& map, int32_t ruinNo) {
        if (!press(map.button(ExploreRootLayer::kRuinTag + ruinNo)) || !map.selectLayer().isOpen() ||
            !client().tapLabel(text("common_112")) ||
            !press(map.selectLayer().infoPage()->buttons().find(ExploreSelectInfoLayer::kExploreTag))) {
            return false;
        }
        if (!client().waitUntil([&] { return map.resultLayer().isOpen(); }, village::test::kAnswerWait,
                                "the exploration's result")) {
            return false;
        }
        return client().tapLabel(text("common_000")) &&
               client().waitUntil([&] { return map.IsTouchEnable(); }, 10, "the map again");
    }
    // Logs in again once every request is answered, and keeps what the client held before.
    xUserGameInfo loginAgain() {
        EXPECT_TRUE(settle());
        xUserGameInfo before = *ex_pUserGameInfo;
        logIn();
        return before;
    }

    // The shipyard as the village's dock opens it; the guide's welcome is touched away.
    AirshipShipyardRootLayer* openShipyard() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = true, .fromMap = false}),
                                               0.2);
        AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
        if (yard == nullptr) {
            return nullptr;
        }
        client().advance(0.5);
        if (yard->isNpcCutInVisible()) {
            client().tap(at({400, 240}));
            client().advance(0.3);
        }
        return yard;
    }
    bool animationOver(AirshipShipyardRootLayer& yard) {
        return client().waitUntil([&] { return !yard.isAirshipAnimating(); }, 20, "the airship's animation");
    }

    // Logs in again and expects the server to hold what the client held.
    void expectSameAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserGameInfo before = *ex_pUserGameInfo;
        logIn();
        const xUserGameInfo& after = *ex_pUserGameInfo;
        EXPECT_EQ(after.ui.aslv, before.ui.aslv);
        EXPECT_EQ(after.ui.asrlv, before.ui.asrlv);
        EXPECT_EQ(after.ui.rb, before.ui.rb);
        ASSERT_EQ(after.ownItems.size(), before.ownItems.size());
        for (size_t i = 0; i < before.ownItems.size(); ++i) {
            EXPECT_EQ(after.ownItems[i].on, before.ownItems[i].on);
            EXPECT_EQ(after.ownItems[i].cnt, before.ownItems[i].cnt) << before.ownItems[i].on;
        }
    }
};

// A new player's progress is given here as the quests that open the dock, the exploration and the map's hint
// would give it.
TEST_F(AirshipsJourney, ANewPlayerFindsTheShipyardOnceTheDockOpensAndOpensTheFirstRuinOnTheMap) {
    start("newcaptain");
    const FunctionTemplate& open = ex_pTemplateData->functionOpen();
    ASSERT_LT(ex_pUserGameInfo->ui.ofn, open.airships_upgrade);
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    EXPECT_FALSE(village->buildings().isShown(VillageBuildings::Dock));

    // The dock shows with the airship upgrade's opening, before the shipyard's explore button and the map's hint.
    ASSERT_LT(open.airships_upgrade, open.airships);
    ASSERT_LT(open.airships, open.explore_button);
    editPlayer([&](server::PlayerRecord& player) { player.game.ui.ofn = open.explore_button; });
    logIn();
    const VillageRootLayer* before = village;
    enterVillage();
    ASSERT_TRUE(client().waitUntil(
        [&] {
            village = driver::Client::currentScreen<VillageRootLayer>();
            return village != nullptr && village != before;
        },
        10, "the village built again"));
    client().advance(0.5);
    settle(*village);
    for (int drag = 0; drag < 3; ++drag) {
        eng::Sprite* dock = village->buildings().sprite(VillageBuildings::Dock);
        if (dock != nullptr && centreOf(*dock).x < 700) {
            break;
        }
        client().drag(at({700, 300}), at({150, 300}), 0.5);
        settle(*village);
    }
    ASSERT_TRUE(village->buildings().isShown(VillageBuildings::Dock));
    tapNode(*village->buildings().sprite(VillageBuildings::Dock));
    AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
    ASSERT_NE(yard, nullptr);
    client().advance(0.5);
    if (yard->isNpcCutInVisible()) {
        client().tap(at({400, 240}));
        client().advance(0.3);
    }
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kExploreTag)));
    ExploreRootLayer* map = mapAtRest();
    ASSERT_NE(map, nullptr);

    // No ruin yet: the lock stands on the first, nothing can be upgraded, and the fuel below its top comes back.
    EXPECT_TRUE(map->ruin(1).lock->isVisible());
    for (int ruinNo = 1; ruinNo <= ExploreRootLayer::kMaxRuins; ++ruinNo) {
        EXPECT_FALSE(map->ruin(ruinNo).button->isVisible()) << ruinNo;
    }
    EXPECT_FALSE(map->button(ExploreRootLayer::kUpgradeTag)->isVisible());
    EXPECT_EQ(map->fuelCount()->string(), std::to_string(ex_pUserGameInfo->ui.rafc));
    EXPECT_LT(ex_pUserGameInfo->ui.rafc, ex_pTemplateData->setting().defaultmaxfuel);
    EXPECT_GT(ex_pUserGameInfo->ui.furt, 0);
    const auto shown = [&](int tag) {
        const ButtonSet::Button* button = map->bottomBar()->button(tag);
        return button != nullptr && button->isVisible();
    };
    EXPECT_TRUE(shown(XBottomSmallIconSetLayer::kEfficientExplore) ||
                shown(XBottomSmallIconSetLayer::kEfficientExploreNarrow));

    // The first ruin opens for the ruby its missing items cost.
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kLockTag + 1)));
    RuinOpenPopup& opening = map->windows().ruinOpen();
    ASSERT_TRUE(opening.isOpen());
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    const int cost = opening.rubyCost();
    ASSERT_GE(cost, 1);
    ASSERT_LE(cost, ruby);
    ASSERT_TRUE(client().tapLabel(text("ruinopenpopup_004")));
    ASSERT_TRUE(client().tapLabel(text("explorescene_005")));
    client().advance(1);
    ASSERT_NE(ex_pUserGameInfo->getOpenRuinsDataAtIndex(1), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - cost);
    EXPECT_TRUE(map->ruin(1).button->isVisible());
    EXPECT_TRUE(map->ruin(2).lock->isVisible());
    const xUserGameInfo held = loginAgain();
    expectSameRuins(held.openedRuins, ex_pUserGameInfo->openedRuins, true);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, held.ui.rb);
}

TEST_F(AirshipsJourney, TheVeteranUpgradesWithMaterialsThenForRubyAndRemodels) {
    startVeteran();
    AirshipShipyardRootLayer* yard = openShipyard();
    ASSERT_NE(yard, nullptr);
    const int32_t ruby = ex_pUserGameInfo->ui.rb;

    // Level 12's two hull plates and three bones are in the bag: the upgrade asks for nothing.
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kUpgradeTag)));
    ASSERT_NE(yard->upgradePopup(), nullptr);
    EXPECT_EQ(yard->upgradePopup()->rubyPrice(), 0);
    ASSERT_TRUE(press(yard->upgradePopup()->button(AirshipUpgradeLayer::kUpgradeTag)));
    EXPECT_FALSE(yard->messages().isOpen());
    ASSERT_TRUE(animationOver(*yard));
    EXPECT_EQ(ex_pUserGameInfo->ui.aslv, 13);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, kBone), 0);

    // Level 13's materials are missing: the popup prices them and the shipyard asks before it pays.
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kUpgradeTag)));
    const int price = yard->upgradePopup()->rubyPrice();
    ASSERT_GT(price, 0);
    ASSERT_TRUE(press(yard->upgradePopup()->button(AirshipUpgradeLayer::kUpgradeTag)));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_108")));
    ASSERT_TRUE(animationOver(*yard));
    EXPECT_EQ(ex_pUserGameInfo->ui.aslv, 14);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - price);

    // The fourth look, paid in ruby.
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kRemodelTag)));
    ASSERT_NE(yard->remodelPopup(), nullptr);
    const int remodelPrice = yard->remodelPopup()->rubyPrice();
    ASSERT_TRUE(press(yard->remodelPopup()->button(RemodelRootLayer::kMainTag)));
    if (remodelPrice > 0) {
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("airshipshipyardscene_004")));
    }
    ASSERT_TRUE(animationOver(*yard));
    EXPECT_EQ(ex_pUserGameInfo->ui.asrlv, 4);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - price - remodelPrice);
    expectSameAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->ui.aslv, 14);
    EXPECT_EQ(ex_pUserGameInfo->ui.asrlv, 4);
}

TEST_F(AirshipsJourney, AMissingMaterialIsWonOnTheMapAndTheUpgradePopupOpensAgain) {
    startVeteran();
    // At level 7 the airship asks for one Iron Hull Plate, which drops nowhere, and two Plain Ore, which the
    // first region's stages 10003 to 10005 drop; the veteran holds one ore.
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.aslv = 7;
        std::erase_if(player.game.ownItems, [](const xOwnItem& item) { return item.in == kOre; });
        player.game.ownItems.push_back({.on = kOre * 1000, .in = kOre, .cnt = 1});
        player.game.ownItemsChanged();
    });
    logIn();
    game().controls().setDropOutcome(true);
    AirshipShipyardRootLayer* yard = openShipyard();
    ASSERT_NE(yard, nullptr);
    ASSERT_TRUE(press(yard->button(AirshipShipyardRootLayer::kUpgradeTag)));
    AirshipUpgradeLayer* popup = yard->upgradePopup();
    ASSERT_NE(popup, nullptr);
    popup->matterialItemTouched(1);
    client().advance(0.2);
    EXPECT_EQ(popup->materials().slots[1].searchDungeon, 10005);
    ASSERT_TRUE(press(popup->button(AirshipUpgradeLayer::kSearchTag)));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::DungeonSelect;
        },
        10, "the dungeon map"));
    client().advance(1);
    // The marked stage, the highest cleared one that drops the ore (10005), is swept until the second is won.
    auto* map = driver::Client::currentScreen<NewDungeonSelectRootLayer>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->search().targetDungeonNo, 10005);
    ASSERT_TRUE(map->search().sweepEnable) << map->search().targetDungeonNo;
    ASSERT_TRUE(client().waitUntil(
        [&] {
            if (rules::ownedCount(*ex_pUserGameInfo, kOre) >= 2) {
                return true;
            }
            if (auto* shown = driver::Client::currentScreen<NewDungeonSelectRootLayer>();
                shown != nullptr && shown->windowKind() == NewDungeonSelectRootLayer::kLuckyTicketWindow) {
                client().pressBack();
                client().advance(0.6);
            }
            client().tapImage("Dungeon/cave_quick_combat.png");
            client().advance(0.5);
            return false;
        },
        60, "the ore won"));
    ASSERT_TRUE(client().waitUntil(
        [&] {
            if (driver::Client::currentScreen<AirshipShipyardRootLayer>() != nullptr) {
                return true;
            }
            if (auto* shown = driver::Client::currentScreen<NewDungeonSelectRootLayer>();
                shown != nullptr && shown->windowKind() == NewDungeonSelectRootLayer::kLuckyTicketWindow) {
                client().pressBack();
                client().advance(0.6);
            }
            client().tapImage("Dungeon/dungeon_select_complete_button.png");
            return false;
        },
        30, "the way back"));
    // The map's way back opens the shipyard with the upgrade popup, the ore now in hand.
    ASSERT_TRUE(client().waitUntil(
        [] {
            const auto* back = driver::Client::currentScreen<AirshipShipyardRootLayer>();
            return back && back->upgradePopup() != nullptr;
        },
        10, "the popup again"));
    yard = driver::Client::currentScreen<AirshipShipyardRootLayer>();
    client().advance(1);
    const rules::MaterialView& materials = yard->upgradePopup()->materials();
    EXPECT_EQ(materials.slots[1].itemNo, kOre);
    EXPECT_TRUE(materials.slots[1].complete());
    EXPECT_FALSE(materials.slots[0].complete());
    expectSameAfterLogin();
}

TEST_F(AirshipsJourney, AFourthRuinOpensForRubyAHeroExploresUnderASlowAnswerAndARuinRises) {
    startVeteran();
    // One Ruin Key of four and all eight crystals: three keys are paid in ruby.
    editPlayer([](server::PlayerRecord& player) {
        std::erase_if(player.game.ownItems,
                      [](const xOwnItem& item) { return item.in == kRuinKey || item.in == kCrystal; });
        player.game.ownItems.push_back({.on = kRuinKey * 1000, .in = kRuinKey, .cnt = 1});
        player.game.ownItems.push_back({.on = kCrystal * 1000, .in = kCrystal, .cnt = 8});
        player.game.ownItemsChanged();
        player.game.ui.rafc = 5;
        player.game.ui.furt = 0;
    });
    logIn();
    ExploreRootLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->fuelCount()->string(), "5");
    ASSERT_EQ(ex_pUserGameInfo->openedRuins.size(), 3U);

    // The lock on the fourth ruin: the popup prices the missing keys, and the map asks before it pays.
    int32_t ruby = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kLockTag + 4)));
    RuinOpenPopup& opening = map->windows().ruinOpen();
    ASSERT_TRUE(opening.isOpen());
    const int cost = opening.rubyCost();
    EXPECT_EQ(cost, 3 * 3);
    ASSERT_TRUE(client().tapLabel(text("ruinopenpopup_004")));
    EXPECT_FALSE(opening.isOpen());
    ASSERT_TRUE(client().tapLabel(text("explorescene_005")));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - cost);
    const xOpendRuinsData* fourth = ex_pUserGameInfo->getOpenRuinsDataAtIndex(4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->lv, 1);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, kRuinKey), 0);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, kCrystal), 0);
    EXPECT_TRUE(map->ruin(5).lock->isVisible());
    EXPECT_TRUE(map->openEffect()->isVisible());
    client().advance(1);

    // No hero went before: the hero page comes first, then the grade page for grade 2.
    ruby = ex_pUserGameInfo->ui.rb;
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kRuinTag + 1)));
    ExploreSelectLayer& select = map->selectLayer();
    ASSERT_TRUE(select.isOpen());
    ASSERT_TRUE(select.heroPage()->isShown());
    const int32_t hero = select.heroPage()->markedHero();
    ASSERT_GT(hero, 20);
    const int64_t experience = ex_pUserGameInfo->getOwnHeroAtHeroNo(hero)->xp;
    ASSERT_TRUE(client().tapLabel(text("common_112")));
    ASSERT_TRUE(select.infoPage()->isShown());
    ASSERT_TRUE(press(select.infoPage()->buttons().find(ExploreSelectInfoLayer::kGradeTag)));
    ASSERT_TRUE(select.gradePage()->isShown());
    ASSERT_TRUE(press(select.gradePage()->buttons().find(3)));
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    const int32_t price = ex_pTemplateData->setting().exploredegree3costruby;
    EXPECT_EQ(select.infoPage()->getNeedRubyCnt(), price);

    // A slow answer: the ship loops over the ruin, and the map takes no touch.
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 3000, .command = 6004});
    ASSERT_TRUE(press(select.infoPage()->buttons().find(ExploreSelectInfoLayer::kExploreTag)));
    EXPECT_FALSE(select.isOpen());
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - price);
    EXPECT_EQ(map->fuelCount()->string(), "4");
    client().advance(2);
    EXPECT_TRUE(map->isExploring());
    EXPECT_FALSE(map->IsTouchEnable());
    ASSERT_TRUE(client().waitUntil([&] { return map->resultLayer().isOpen(); }, village::test::kAnswerWait,
                                   "the exploration's result"));
    EXPECT_EQ(ex_nExploreHeroNo, hero);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    EXPECT_GT(ex_pUserGameInfo->getOwnHeroAtHeroNo(hero)->xp, experience);
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    EXPECT_FALSE(map->resultLayer().isOpen());

    // The ruin rests now; its wait ends for ruby and it may be explored at once.
    const xOpendRuinsData* ruin = ex_pUserGameInfo->getOpenRuinsDataAtIndex(1);
    ASSERT_NE(ruin, nullptr);
    EXPECT_GT(ruin->ert, time_error_adjustment());
    ruby = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kRuinTag + 1)));
    ASSERT_TRUE(map->messages().isOpen());
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - ex_pTemplateData->setting().ruinswaittimeresetruby);
    EXPECT_EQ(ex_pUserGameInfo->getOpenRuinsDataAtIndex(1)->ert, 0);

    // The upgrade offers the second ruin, below the first; it rises at once for its price.
    ruby = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kUpgradeTag)));
    RuinUpgradePopup& upgrade = map->windows().ruinUpgrade();
    ASSERT_TRUE(upgrade.isOpen());
    EXPECT_EQ(upgrade.ruinNo(), 2);
    const int upgradePrice = upgrade.rubyCost();
    EXPECT_GT(upgradePrice, 0);
    ASSERT_TRUE(client().tapLabel(text("common_108")));
    EXPECT_FALSE(upgrade.isOpen());
    EXPECT_EQ(ex_pUserGameInfo->getOpenRuinsDataAtIndex(2)->lv, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - upgradePrice);
    EXPECT_TRUE(map->levelUpEffect()->isVisible());

    const xUserGameInfo held = loginAgain();
    const xUserGameInfo& again = *ex_pUserGameInfo;
    EXPECT_EQ(again.ui.rb, held.ui.rb);
    EXPECT_EQ(again.ui.gd, held.ui.gd);
    EXPECT_EQ(again.ui.rafc, held.ui.rafc);
    EXPECT_EQ(again.ui.furt, held.ui.furt);
    expectSameRuins(held.openedRuins, again.openedRuins, true);
    EXPECT_EQ(again.getOwnHeroAtHeroNo(hero)->xp, held.getOwnHeroAtHeroNo(hero)->xp);
}

TEST_F(AirshipsJourney, TheFuelIsSpentBoughtToTheDaysLimitAndComesBackOverTwoIntervals) {
    startVeteran();
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.rafc = 1;
        player.game.ui.furt = 0;
        player.game.ui.dfbc = 0;
    });
    logIn();
    ExploreRootLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    // The last point goes on one exploration; the answer's fuel and recovery replace the client's.
    ASSERT_TRUE(exploreOnce(*map, 1));
    ASSERT_EQ(ex_pUserGameInfo->ui.rafc, 0);
    ASSERT_GT(ex_pUserGameInfo->ui.furt, time_error_adjustment());

    // Every purchase of the day, each dearer than the last.
    const VipInfoTemplate* vip = ex_pTemplateData->find<VipInfoTemplate>(ex_pUserGameInfo->ui.vde);
    ASSERT_NE(vip, nullptr);
    const int32_t limit = vip->dailyfuelbuycnt;
    ASSERT_GT(limit, 1);
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kFuelTag)));
    DailyPurchasePopup& fuel = map->windows().fuel();
    ASSERT_TRUE(fuel.isOpen());
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    int32_t spent = 0;
    for (int32_t bought = 0; bought < limit; ++bought) {
        const int32_t price = fuel.current().price;
        EXPECT_EQ(price, (bought + 1) * ex_pTemplateData->setting().normalbuybasicruby);
        ASSERT_TRUE(client().tapLabel(text("fuelpopup_004"))) << bought;
        spent += price;
        ASSERT_TRUE(client().waitUntil([&] { return !fuel.isOpening(); }, 10, "the purchase's animation"));
        client().advance(1.5);
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.dfbc, limit);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - spent);
    EXPECT_EQ(map->fuelCount()->string(), std::to_string(limit));
    EXPECT_FALSE(client().tapLabel(text("fuelpopup_004")));
    client().pressBack();
    client().advance(0.6);
    EXPECT_FALSE(fuel.isOpen());
    ASSERT_TRUE(settle());

    // Two recovery intervals bring two points back on the map's own count-down.
    // Each clock is moved to just past the second point's time, as the client's runs on with its frames.
    const int64_t interval = ex_pTemplateData->setting().fuelrecoverysecs;
    const int64_t second = int64_t{ex_pUserGameInfo->ui.furt} + interval;
    ASSERT_GT(second - time_error_adjustment(), interval);
    game().clock().advance(second + 2 - game().clock().now());
    client().frame(static_cast<double>(second + 2 - time_error_adjustment()));
    client().advance(1);
    EXPECT_EQ(ex_pUserGameInfo->ui.rafc, limit + 2);
    EXPECT_EQ(map->fuelCount()->string(), std::to_string(limit + 2));

    const xUserGameInfo held = loginAgain();
    EXPECT_EQ(ex_pUserGameInfo->ui.rafc, held.ui.rafc);
    EXPECT_EQ(ex_pUserGameInfo->ui.furt, held.ui.furt);
    EXPECT_EQ(ex_pUserGameInfo->ui.dfbc, held.ui.dfbc);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, held.ui.rb);
}

TEST_F(AirshipsJourney, TheBonusWinsBackTheOccupiedRuinTheShieldedOneShowsItsGuardianAndARefusedResetRestarts) {
    startVeteran();
    ExploreRootLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    const xOpendRuinsData* occupied = ex_pUserGameInfo->getOpenRuinsDataAtIndex(2);
    ASSERT_NE(occupied, nullptr);
    ASSERT_EQ(occupied->getRuinIconStatus(static_cast<int32_t>(time_error_adjustment())), kRuinIconOccupied);
    EXPECT_TRUE(map->ruin(2).occupation->isVisible());
    EXPECT_TRUE(map->ruin(3).shield->isVisible());

    // The second ruin's occupier: the retake with the bonus, bought for dia before the door opens.
    const int32_t dia = ex_pUserGameInfo->ui.dia;
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kRuinTag + 2)));
    ASSERT_TRUE(map->windows().occupation().isOpen());
    ASSERT_TRUE(client().tapLabel(text("common_234")));
    ASSERT_TRUE(map->messages().isOpen());
    ASSERT_TRUE(client().tapLabel(text("guildwarattackpopup_006")));
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia - ex_pTemplateData->setting().plundererbuffattackdia);
    ASSERT_TRUE(playRuinBattle());
    map = mapAtRest();
    ASSERT_NE(map, nullptr);
    const auto now = static_cast<int32_t>(time_error_adjustment());
    EXPECT_EQ(ex_pUserGameInfo->getOpenRuinsDataAtIndex(2)->getRuinIconStatus(now), kRuinIconNone);
    EXPECT_FALSE(map->ruin(2).occupation->isVisible());

    // The third ruin's guard: the guardian's window, whose button leads on to the exploration.
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kRuinTag + 3)));
    RuinStatePopup& guardian = map->windows().guardian();
    ASSERT_TRUE(guardian.isOpen());
    EXPECT_EQ(guardian.ruinNo(), 3);
    client().pressBack();
    client().advance(0.6);
    EXPECT_FALSE(guardian.isOpen());
    ASSERT_TRUE(settle());

    // A wait reset that the server refuses: the error sends the client back to the gate, and the login finds
    // the ruin still waiting and the ruby kept.
    const int32_t waiting = now + 3600;
    editPlayer([&](server::PlayerRecord& player) { player.game.getOpenRuinsDataAtIndex(1)->ert = waiting; });
    ex_pUserGameInfo->getOpenRuinsDataAtIndex(1)->ert = waiting;
    map->onEnterForeground();
    client().advance(0.3);
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    game().controls().addFault({.kind = server::Fault::Kind::ServerResult, .value = 1, .command = 6010});
    ASSERT_TRUE(press(map->button(ExploreRootLayer::kRuinTag + 1)));
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    ASSERT_TRUE(client().waitUntil([] { return errorShown(); }, village::test::kAnswerWait, "the error"));
    restartFromErrorMessage();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby);
    EXPECT_EQ(ex_pUserGameInfo->getOpenRuinsDataAtIndex(1)->ert, waiting);
    EXPECT_EQ(ex_pUserGameInfo->getOpenRuinsDataAtIndex(2)->getRuinIconStatus(now), kRuinIconNone);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia - ex_pTemplateData->setting().plundererbuffattackdia);
}

}  // namespace
}  // namespace airships::test
