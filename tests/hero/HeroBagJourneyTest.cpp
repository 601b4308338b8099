// The journeys of the bag and of strengthening: the veteran sells, buys slots up to a page's end, changes a
// weapon with the last ticket, breaks dragon stones against a slow answer and an "rs" 2, and strengthens
// until the tries run out. Each ends by logging in again to the same player.
#include <algorithm>

#include "Common/ScreenMetrics.h"
#include "Common/scenes/VillageArgs.h"
#include "HeroJourneyFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"
#include "hero/BagRootLayer.h"
#include "hero/StrengthenRootLayer.h"
#include "hero/WeaponChangePopup.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"

namespace hero::test {
namespace {

// The bag through the village's bottom menu.
BagRootLayer* openBag(driver::Client& client) {
    eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = 5}), 0.2);
    if (!client.waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Village;
            },
            10, "the village")) {
        return nullptr;
    }
    client.advance(1);
    // The bottom menu slides up from its toggle.
    if (!client.tapImage("Game/town_right_button.png")) {
        return nullptr;
    }
    client.advance(0.6);
    if (!client.tapImage("Game/town_inven_icon.png")) {
        return nullptr;
    }
    return client.waitForScreen<BagRootLayer>();
}

// The strengthen tab through the village's hero menu and the hub's tab.
StrengthenRootLayer* openStrengthen(driver::Client& client) {
    eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = 5}), 0.2);
    if (!client.waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Village;
            },
            10, "the village")) {
        return nullptr;
    }
    client.advance(1);
    if (!client.tapImage("Game/town_right_button.png")) {
        return nullptr;
    }
    client.advance(0.6);
    if (!client.tapImage("Game/town_hero_icon_3.png")) {
        return nullptr;
    }
    if (!client.waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Inventory;
            },
            10, "the hero hub")) {
        return nullptr;
    }
    client.advance(1);
    if (!client.tapImage("Common/common_top_menu_strength.png")) {
        return nullptr;
    }
    return client.waitForScreen<StrengthenRootLayer>();
}

TEST_F(HeroHubJourney, SellOpenSlotsToAPageEndAndChangeAWeaponWithTheLastTicket) {
    start();
    // A bag whose first locked box lies on a page below the last.
    editPlayer([](server::PlayerRecord& player) { player.game.ui.osc = 55; });
    logIn();
    BagRootLayer* bag = openBag(client());
    ASSERT_NE(bag, nullptr);

    // 120 potions lie in slots of 50, 50 and 20; selling the first leaves 70.
    const xOwnItem* leaf = ex_pUserGameInfo->getOwnItemAtItemNo(20001);
    ASSERT_NE(leaf, nullptr);
    ASSERT_EQ(leaf->cnt, 120);
    const int32_t leafNo = leaf->on;
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    ASSERT_TRUE(chooseItem(*bag, leafNo));
    ASSERT_TRUE(client().tapLabel("Sell"));
    ASSERT_TRUE(client().tapLabel("Sell"));
    bag = rebuilt(bag);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(leafNo)->cnt, 70);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);

    // Up to the last box of the page of the first locked box: one slot more, and the choice moves on.
    const int32_t open = ex_pUserGameInfo->ui.osc;
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    const int pageEnd = (open / 15) * 15 + 14;
    ASSERT_TRUE(chooseBox(*bag, pageEnd));
    ASSERT_TRUE(bag->slotPurchase().has_value());
    const int32_t price = bag->slotPurchase()->ruby;
    ASSERT_TRUE(client().tapLabel("Open Slots"));
    ASSERT_TRUE(client().tapLabel("Open"));
    ASSERT_TRUE(client().tapLabel("OK"));
    bag = rebuilt(bag);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.osc, pageEnd + 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - price);
    EXPECT_EQ(bag->selectedIndex(), pageEnd + 1);

    // The last ticket turns the daggers into a bow, which keeps their level; the ticket is gone.
    const xOwnItem* daggers = ex_pUserGameInfo->getOwnItemAtItemNo(10003);
    ASSERT_NE(daggers, nullptr);
    const int32_t level = daggers->de;
    ASSERT_TRUE(chooseItem(*bag, daggers->on));
    ASSERT_TRUE(bag->hasTicket());
    ASSERT_TRUE(client().tapLabel("Change"));
    ASSERT_TRUE(bag->weaponChange()->isOpen());
    ASSERT_TRUE(client().tapImage("Item/item_10001.png"));
    EXPECT_EQ(bag->weaponChange()->chosenTarget(), 10001);
    ASSERT_TRUE(client().tapLabel("Change"));
    bag = rebuilt(bag);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(10003), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(20007), nullptr);
    const xOwnItem* bow = ex_pUserGameInfo->getOwnItemAtItemNo(10001);
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->de, level);
    EXPECT_FALSE(bag->hasTicket());

    expectSamePlayerAfterLogin();
}

TEST_F(HeroHubJourney, BreakAStoneAgainstASlowAnswerThenOneThatMeetsRsTwo) {
    start();
    BagRootLayer* bag = openBag(client());
    ASSERT_NE(bag, nullptr);
    const xOwnItem* first = ex_pUserGameInfo->getOwnItemAtItemNo(61001);
    ASSERT_NE(first, nullptr);
    const int32_t firstNo = first->on;
    const int64_t gold = ex_pUserGameInfo->ui.gd;

    // A slow answer: the busy circle turns and the bag waits, then the result.
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 3000, .command = 4024});
    ASSERT_TRUE(chooseItem(*bag, firstNo));
    ASSERT_TRUE(client().tapLabel("Break"));
    ASSERT_TRUE(client().tapLabel("Break"));
    client().advance(0.5);
    EXPECT_FALSE(bag->IsTouchEnable());
    const std::vector<driver::ScreenItem> items = client().screen();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const driver::ScreenItem& item) {
        return item.name.find("loading_progress_circle") != std::string::npos;
    })) << "the busy circle";
    ASSERT_TRUE(client().waitUntil([&] { return bag->popupKind() == BagRootLayer::BagPopupKind::DecomposeResult; },
                                   kAnswerWait, "the stone's result"));
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(firstNo), nullptr);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    ASSERT_TRUE(client().tapLabel("OK"));
    bag = rebuilt(bag);
    ASSERT_NE(bag, nullptr);

    // "rs" 2 is a failure for the stone: the network message, and the game starts again at the gate.
    const xOwnItem* second = ex_pUserGameInfo->getOwnItemAtItemNo(61002);
    ASSERT_NE(second, nullptr);
    const int32_t secondNo = second->on;
    game().controls().addFault({.kind = server::Fault::Kind::ServerResult, .value = 2, .command = 4024});
    ASSERT_TRUE(chooseItem(*bag, secondNo));
    ASSERT_TRUE(client().tapLabel("Break"));
    ASSERT_TRUE(client().tapLabel("Break"));
    ASSERT_TRUE(client().waitUntil([&] { return bag->messages().isOpen(); }, kAnswerWait, "the network message"));
    EXPECT_NE(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(secondNo), nullptr) << "nothing applied here";
    restartFromErrorMessage();
    // The server kept what its "rs" 2 reported as done.
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(secondNo), nullptr);
    expectSamePlayerAfterLogin();
}

TEST_F(HeroHubJourney, StrengthenUntilTheTriesRunOutPayDiaAndStrengthenAgain) {
    start();
    editPlayer([](server::PlayerRecord& player) { player.game.ui.rstc = 3; });
    logIn();
    StrengthenRootLayer* tab = openStrengthen(client());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->chosenSlot().state, rules::StrengthenState::Ready);
    const int32_t weapon = tab->chosenSlot().ownItemNo;
    const int32_t level = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(weapon)->de;
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_031")));
        ASSERT_TRUE(client().waitUntil([&] { return !tab->isLevelUpRunning(); }, 10, "the level-up effect"));
    }
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(weapon)->de, level + 3);
    EXPECT_LT(ex_pUserGameInfo->ui.gd, gold);
    EXPECT_EQ(ex_pUserGameInfo->ui.rstc, 0);
    EXPECT_GT(ex_pUserGameInfo->ui.strt, 0);
    // No tries: the question of dia, and its reset.
    const int32_t dia = ex_pUserGameInfo->ui.dia;
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_031")));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_150")));
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia - ex_pTemplateData->setting().stfullrecoverydia);
    EXPECT_EQ(ex_pUserGameInfo->ui.strt, 0);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_031")));
    ASSERT_TRUE(client().waitUntil([&] { return !tab->isLevelUpRunning(); }, 10, "the level-up effect"));
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(weapon)->de, level + 4);
    expectSamePlayerAfterLogin();
}

}  // namespace
}  // namespace hero::test
