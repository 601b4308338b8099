// The dragon stones' journeys: the veteran fits the only stone that fits slot 1, opens its second property,
// locks the first and refines; and strengthens a stone through a forced failure that leaves refine stones, a
// success against a slow answer, and an "rs" 2 that shows the network message and starts again. Each ends by
// logging in again to the same items, stones, heroes and currencies.
#include <algorithm>

#include "Common/scenes/VillageArgs.h"
#include "HeroJourneyFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"
#include "hero/DragonStonePopup.h"
#include "hero/DragonStoneRootLayer.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"

namespace hero::test {
namespace {

class HeroStoneJourney : public HeroHubJourney {
  protected:
    // The dragon stone tab through the village's hero menu and the hub's tab.
    DragonStoneRootLayer* openStones() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = 5}), 0.2);
        if (!client().waitUntil(
                [] {
                    const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                    return screen && screen->sceneNo() == Scene::Village;
                },
                10, "the village")) {
            return nullptr;
        }
        client().advance(1);
        if (!client().tapImage("Game/town_right_button.png")) {
            return nullptr;
        }
        client().advance(0.6);
        if (!client().tapImage("Game/town_hero_icon_3.png") ||
            !client().waitUntil(
                [] {
                    const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                    return screen && screen->sceneNo() == Scene::Inventory;
                },
                10, "the hero hub")) {
            return nullptr;
        }
        client().advance(1);
        if (!client().tapImage("Common/common_top_menu_dragonstone.png")) {
            return nullptr;
        }
        return client().waitForScreen<DragonStoneRootLayer>();
    }
    // The popup opened again after a result, in place of the one given.
    DragonStonePopup* reopened(DragonStoneRootLayer& tab, const DragonStonePopup* old) {
        client().waitUntil([&] { return tab.popup() != nullptr && tab.popup() != old; }, kAnswerWait,
                           "the popup built again");
        return tab.popup();
    }
    // Fits the veteran's only stone of kind 1 into the main hero's slot 1.
    DragonStoneRootLayer* fitFirstStone(DragonStoneRootLayer* tab) {
        if (tab == nullptr || tab->chosenSlot().state != rules::DragonStoneSlotState::StoneInBag) {
            return nullptr;
        }
        if (!client().tapLabel(ex_pLanguageDic->text("common_130"))) {
            return nullptr;
        }
        return rebuilt(tab);
    }
    // The stones and refine stones after a new login are what the client held.
    void expectSameStonesAfterLogin() {
        ASSERT_TRUE(settle());
        const std::vector<xOwnItem> before = ex_pUserGameInfo->ownItems;
        expectSamePlayerAfterLogin();
        for (const xOwnItem& item : before) {
            const xOwnItem* again = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(item.on);
            ASSERT_NE(again, nullptr) << item.on;
            EXPECT_EQ(again->dslv, item.dslv) << item.on;
            EXPECT_EQ(rules::stoneProperties(*again)[0].value, rules::stoneProperties(item)[0].value) << item.on;
            EXPECT_EQ(again->dsp2t, item.dsp2t) << item.on;
            EXPECT_EQ(again->dsp2v, item.dsp2v) << item.on;
            EXPECT_EQ(again->dsp3t, item.dsp3t) << item.on;
        }
    }
};

TEST_F(HeroStoneJourney, FitTheOnlyStoneOpenPropertyTwoLockPropertyOneAndRefine) {
    start();
    DragonStoneRootLayer* tab = fitFirstStone(openStones());
    ASSERT_NE(tab, nullptr);
    const int32_t stoneNo = ex_pUserGameInfo->ownHeroes[0].ds[0];
    ASSERT_EQ(stoneNo / 1000, 61001);
    ASSERT_EQ(tab->chosenSlot().state, rules::DragonStoneSlotState::Equipped);

    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_138")));
    DragonStonePopup* popup = tab->popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->openCount(), 1);
    // Property 2 opens for its rubies.
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    tapNode(*popup->button(DragonStonePopup::kPropertyTagBase + 1)->sprite());
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    popup = reopened(*tab, popup);
    ASSERT_NE(popup, nullptr);
    const xOwnItem& opened = *ex_pUserGameInfo->getOwnItemAtOwnerItemNo(stoneNo);
    EXPECT_NE(opened.dsp2t, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - ex_pTemplateData->find<DragonStoneTemplate>(1003)->openruby);
    EXPECT_EQ(popup->openCount(), 2);

    // Property 1 locked, the refine rerolls property 2 only and the lock stays.
    const int32_t first = opened.dsp1v;
    client().advance(0.5);
    tapNode(*popup->button(DragonStonePopup::kPropertyTagBase + 0)->sprite());
    ASSERT_EQ(popup->lockedCount(), 1);
    const int32_t stones = ex_pUserGameInfo->getOwnItemAtItemNo(20076)->cnt;
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_138")));
    popup = reopened(*tab, popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lockMarks(), (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(stoneNo)->dsp1v, first);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(20076)->cnt, stones - 2);

    client().advance(0.5);
    popup->closeButtonTouched(DragonStonePopup::kCloseTag);
    ASSERT_NE(rebuilt(tab), nullptr);
    expectSameStonesAfterLogin();
}

TEST_F(HeroStoneJourney, StrengthenThroughAFailureASlowSuccessAndAnRsTwo) {
    start();
    DragonStoneRootLayer* tab = fitFirstStone(openStones());
    ASSERT_NE(tab, nullptr);
    const int32_t stoneNo = ex_pUserGameInfo->ownHeroes[0].ds[0];
    const int32_t level = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(stoneNo)->dslv;
    tab->visibleDragonStoneLayerPopup(false, 0, 0, 0);
    DragonStonePopup* popup = tab->popup();
    ASSERT_NE(popup, nullptr);

    // A forced failure: the stone stays and refine stones come back on top of what the strengthen took.
    game().controls().queueDraws({99, 1});
    const int32_t stones = ex_pUserGameInfo->getOwnItemAtItemNo(20076)->cnt;
    const DragonStoneTemplate& row = *ex_pTemplateData->find<DragonStoneTemplate>(1000 + level);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_031")));
    popup = reopened(*tab, popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(stoneNo)->dslv, level);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtItemNo(20076)->cnt,
              stones - row.strengthenneeditemcnt + row.strengthenfailrewardstonemin + 1);

    // A success against a slow answer: the busy circle turns until it comes.
    game().controls().queueDraws({0});
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 3000, .command = 4023});
    client().advance(0.5);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_031")));
    client().advance(0.5);
    EXPECT_TRUE(popup->isBusy());
    const std::vector<driver::ScreenItem> items = client().screen();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const driver::ScreenItem& item) {
        return item.name.find("loading_progress_circle") != std::string::npos;
    })) << "the busy circle";
    popup = reopened(*tab, popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(stoneNo)->dslv, level + 1);
    expectSameStonesAfterLogin();

    // "rs" 2 is a failure here: the network message, and the game starts again at the gate.
    tab = openStones();
    ASSERT_NE(tab, nullptr);
    tab->visibleDragonStoneLayerPopup(false, 0, 0, 0);
    ASSERT_NE(tab->popup(), nullptr);
    game().controls().addFault({.kind = server::Fault::Kind::ServerResult, .value = 2, .command = 4023});
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_031")));
    ASSERT_TRUE(client().waitUntil([&] { return tab->messages().isOpen(); }, kAnswerWait, "the network message"));
    ASSERT_TRUE(tab->popup()->isBusy()) << "the popup waits until the restart";
    restartFromErrorMessage();
    expectSameStonesAfterLogin();
}

}  // namespace
}  // namespace hero::test
