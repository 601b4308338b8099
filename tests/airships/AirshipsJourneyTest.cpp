// The shipyard's journeys as a player plays them, against the local server: the veteran raises the airship
// with the materials it holds, then again paying ruby for the missing ones, and remodels it; and a missing
// material is searched on the dungeon map, won in its stage, and the map's way back opens the upgrade popup
// again. Each ends by logging in again to the same airship, items and ruby.
#include "Common/scenes/AirshipArgs.h"
#include "JourneyFixture.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/AirshipUpgradeLayer.h"
#include "airships/RemodelRootLayer.h"
#include "combat/map/NewDungeonSelectRootLayer.h"
#include "data/rules/Inventory.h"
#include "data/text/TextDictionary.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"

namespace airships::test {
namespace {

constexpr int32_t kBone = 20022;
constexpr int32_t kOre = 20017;

class AirshipsJourney : public village::test::VillageJourneyFixture {
  protected:
    void startVeteran() { start(std::string(server::kVeteranMemberId)); }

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
    bool press(ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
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

}  // namespace
}  // namespace airships::test
