// The map's windows on their own: the lose-help shortcuts, the lucky ticket's picture, gift and count-down,
// and the region picker's pages, locks and choice.
#include <gtest/gtest.h>

#include "Common/popups/DungeonLoseHelpPopup.h"
#include "Common/popups/WindowHandlers.h"
#include "DungeonMapFixture.h"
#include "combat/map/LuckyTicketPopup.h"
#include "combat/map/RegionSelectLayer.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace dungeon::test {
namespace {

// Hears what a window reports, through handlers of its own, and what the region picker reports.
struct Owner : RegionSelectLayerDelegate {
    // Holds the shortcut codes in the order they were reported, so a test sees both which button
    // spoke and how often.
    std::vector<int> shortcuts;
    int closes = 0;
    // Kept apart from closes: this one counts requests through the window's handlers, the other
    // counts the region picker's delegate calls.
    int windowCloses = 0;
    std::vector<int> regions;
    // Both lambdas capture this, so the Owner has to stay in place for as long as a window can
    // call them. As a fixture member it outlives the popups, which are locals of the test bodies.
    WindowHandlers window{{.button1 = [this](const PopupResult& shortcut) { shortcuts.push_back(shortcut.code); },
                           .closeButton = [this](const PopupResult&) { ++windowCloses; }}};
    void popupButton1Touched(eng::Node*, int region) override { regions.push_back(region); }
    void popupCloseButtonTouched(eng::Node*) override { ++closes; }
};

// Puts a bare layer into a running scene for the windows to open on, and makes one row of function
// thresholds that the tests cross by changing the player's ofn.
class CombatMapPopups : public DungeonMapFixture {
  protected:
    void SetUp() override {
        DungeonMapFixture::SetUp();
        scene_ = eng::Scene::create();
        stage_ = eng::Layer::create();
        scene_->addChild(stage_);
        eng::Director::instance().runWithScene(scene_);
        // A frame of zero length lets the director run once with the new scene without giving any
        // timer time.
        eng::Director::instance().step(0);
        FunctionTemplate open;
        // Every threshold set here is 10, so ofn 0 lies below all of them and ofn 10 reaches all
        // of them at once.
        open.equipmake = 10;
        open.strength = 10;
        open.armyskill = 10;
        open.soul_equip = 10;
        open.emblem = 10;
        open.awakening = 10;
        open.dragon_stone = 10;
        open.formation = 10;
        putRow(0, open);
    }
    // Advances the director in quarter-second frames and rounds a remainder up to a whole frame:
    // 30 gives 120 frames, 0.3 would give two. A quarter is exact in binary, so the frame count
    // does not drift.
    static void step(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            eng::Director::instance().step(0.25);
        }
    }
    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<eng::Layer> stage_;
    Owner owner_;
};

TEST_F(CombatMapPopups, LoseHelpOpensTheShortcutsThePlayerHasReached) {
    player().ui.ofn = 0;
    // The list is worked out from the tables and the player alone, so no window has to be open.
    // Locked shortcuts stay in it as disabled entries, which is why there are eight even for a new
    // player.
    std::vector<DungeonLoseHelpPopup::ShortcutButton> grid =
        DungeonLoseHelpPopup::shortcuts(*ex_pTemplateData, *ex_pUserGameInfo);
    ASSERT_EQ(grid.size(), 8u);
    EXPECT_EQ(grid[0].tag, DungeonLoseHelpPopup::kEquip);  // a new player sees equipment, not crafting
    for (size_t i = 0; i < grid.size(); ++i) {
        EXPECT_EQ(grid[i].enabled, i == 0) << grid[i].texture;
    }

    // Past every threshold, crafting takes equipment's place; army skills still need a skill to raise.
    player().ui.ofn = 10;
    grid = DungeonLoseHelpPopup::shortcuts(*ex_pTemplateData, *ex_pUserGameInfo);
    EXPECT_EQ(grid[0].tag, DungeonLoseHelpPopup::kMake);
    EXPECT_EQ(grid[2].tag, DungeonLoseHelpPopup::kArmySkill);
    EXPECT_FALSE(grid[2].enabled);
    EXPECT_FALSE(DungeonLoseHelpPopup::IsArmySkillUpgradeEnable(*ex_pTemplateData, *ex_pUserGameInfo));

    putRow(1, TacticsTemplate{.tacticsno = 1, .spspentrate = 1.5f, .openmainherolv = 10});
    // The skill stands at level 2, so its price comes from the row of level 3, the level it would
    // rise to.
    putRow(3, TacticsLvTemplate{.level = 3, .spentsp = 10});
    player().trainedTactics = {{.tn = 1, .lv = 2}};
    player().ui.sp = 14;  // 10 × 1.5 = 15 wanted
    EXPECT_FALSE(DungeonLoseHelpPopup::IsArmySkillUpgradeEnable(*ex_pTemplateData, *ex_pUserGameInfo));
    // Exactly the price is enough: 15 points against a cost of 15.
    player().ui.sp = 15;
    EXPECT_TRUE(DungeonLoseHelpPopup::IsArmySkillUpgradeEnable(*ex_pTemplateData, *ex_pUserGameInfo));
    player().ui.mhlv = 2;  // the skill may not pass the user level, and opens only at level 10
    EXPECT_FALSE(DungeonLoseHelpPopup::IsArmySkillUpgradeEnable(*ex_pTemplateData, *ex_pUserGameInfo));
}

TEST_F(CombatMapPopups, LoseHelpReportsOnlyEnabledShortcutsAndItsOwnButtonCloses) {
    // With no function opened, equipment is the one enabled shortcut, which gives the test one
    // live button and a disabled one to compare.
    player().ui.ofn = 0;
    DungeonLoseHelpPopup popup(*stage_, &owner_.window);
    popup.createPopDungeonLoseHelpPopup();
    ASSERT_TRUE(popup.isOpen());
    ButtonSet::Button* equip = popup.button(DungeonLoseHelpPopup::kEquip);
    ButtonSet::Button* strengthen = popup.button(DungeonLoseHelpPopup::kStrengthen);
    ASSERT_NE(equip, nullptr);
    ASSERT_NE(strengthen, nullptr);
    // Crafting and equipment share one place in the grid, so while equipment is shown there is no
    // crafting button to find.
    EXPECT_EQ(popup.button(DungeonLoseHelpPopup::kMake), nullptr);
    EXPECT_FALSE(strengthen->isEnabled());

    step(0.25);
    // Sends a real touch through the dispatcher instead of calling the button. The point lies at
    // half the sprite's width and 5 units above its lower edge, turned into world coordinates, and
    // the touch ends where it began.
    const auto tap = [](eng::Sprite* sprite) {
        const eng::Vec2 at = sprite->convertToWorldSpace({sprite->contentSize().width / 2, 5});
        eng::TouchDispatcher& touches = eng::Director::instance().touchDispatcher();
        touches.touchBegan(0, at);
        touches.touchEnded(0, at);
    };
    tap(strengthen->sprite());
    EXPECT_TRUE(owner_.shortcuts.empty());
    tap(equip->sprite());
    // The disabled button left no entry behind, so the list holds just the one code 0 from
    // equipment.
    EXPECT_EQ(owner_.shortcuts, std::vector<int>{0});

    // The window's own first button reaches the owner through closeButton, not button1, so it
    // cannot be mistaken for a shortcut. The test then plays the owner's part and calls close
    // itself.
    popup.window()->buttonTouched(XBasePopupWindow::kButton1Tag);
    EXPECT_EQ(owner_.windowCloses, 1);
    popup.close();
    EXPECT_FALSE(popup.isOpen());
}

TEST_F(CombatMapPopups, LuckyTicketShowsItsRateAndGiftAndClosesWhenTimeIsUp) {
    EXPECT_STREQ(LuckyTicketPopup::ticketImage(30), "Dungeon/lucky_ticket_30.png");
    EXPECT_STREQ(LuckyTicketPopup::ticketImage(25), "");
    // The item has to exist for the check on 60001 below to mean anything: without this row it
    // would be turned down as unknown, like 20999.
    putRow(60001, ItemTemplate{.itemno = 60001, .name = "Dragon Stone"});
    ex_pLanguageDic->set("luckyticketpopup_005", "Gift: %s");
    ex_pLanguageDic->set("luckyticketpopup_007", "Potions");
    EXPECT_EQ(LuckyTicketPopup::giftOf(1, 20014).text, "Gift: Ore");
    EXPECT_FALSE(LuckyTicketPopup::giftOf(1, 60001).shown);  // dragon stones are no gift here
    EXPECT_FALSE(LuckyTicketPopup::giftOf(1, 20999).shown);  // no such item
    // Type 5 needs no item number; its text comes straight from the language table, while type 1
    // puts the item's name into the pattern.
    EXPECT_EQ(LuckyTicketPopup::giftOf(5, 0).text, "Potions");
    EXPECT_FALSE(LuckyTicketPopup::giftOf(2, 0).shown);

    // These values feed the popup when it is created, so they are set first. Rate 25 has no
    // picture and item 60001 is no gift, so the window opens with neither a ticket sprite nor a
    // visible gift.
    ex_pLuckyTicketBuyAddItemData->ltrr = 25;
    ex_pLuckyTicketBuyAddItemData->lgt = 1;
    ex_pLuckyTicketBuyAddItemData->lgn = 60001;
    ex_pLanguageDic->set("common_006", "%d s");
    LuckyTicketPopup popup(*stage_, &owner_.window);
    popup.createPopLuckyTicketPopup();
    EXPECT_EQ(popup.ticket(), nullptr);
    EXPECT_FALSE(popup.giftWindow()->isVisible());
    EXPECT_EQ(popup.countdown()->getTimeString(), "60 s");
    // Half of the 60 seconds must pass without a report. The next 31 bring the total to 61, just
    // past the end, and the count of one shows that the end is reported once.
    step(30);
    EXPECT_EQ(owner_.windowCloses, 0);
    step(31);
    EXPECT_EQ(owner_.windowCloses, 1);  // the owner closes it
}

TEST_F(CombatMapPopups, LuckyTicketBackAfterItsEndAsksToClose) {
    LuckyTicketPopup popup(*stage_, &owner_.window);
    popup.createPopLuckyTicketPopup();
    // Away for a minute with ten seconds left: the timers stood still, the clock did not.
    LuckyTicketPopup::nTimeLabelEndTime = now() - 50;
    // No frame is stepped in this test, so the request to close can come only from this call
    // comparing the end time with the clock.
    popup.onEnterForeground();
    EXPECT_EQ(owner_.windowCloses, 1);
}

TEST_F(CombatMapPopups, RegionPickerPagesLocksAndChooses) {
    // Three regions fill a page and a remainder takes a page of its own: 7 regions make 3 + 3 + 1,
    // 6 make exactly two pages.
    EXPECT_EQ(RegionSelectLayer::pageCountFor(7), 3);
    EXPECT_EQ(RegionSelectLayer::pageCountFor(6), 2);
    ex_pLanguageDic->set("common_055", "Close");
    ex_pLanguageDic->set("rergionselectlayer_003", "Go there");

    RegionSelectLayer picker(*stage_, &owner_);
    player().ui.londn = 10009;  // only the first region is open
    picker.createLayerRegionSelect(0, false);
    ASSERT_TRUE(picker.isOpen());
    EXPECT_TRUE(picker.isRegionChoosable(0));
    EXPECT_FALSE(picker.isRegionChoosable(1));
    picker.regionButtonTouched(1);  // a locked region is no choice
    EXPECT_EQ(picker.chosenRegion(), -1);

    // The region already shown: confirming only closes.
    picker.regionButtonTouched(0);
    EXPECT_EQ(picker.chosenRegion(), -1);
    EXPECT_EQ(picker.confirmLabel()->string(), "Close");
    picker.button1ButtonTouched();
    EXPECT_FALSE(picker.isOpen());
    // Confirming without a choice reports a close and no region, so the owner does not load the
    // same map again.
    EXPECT_TRUE(owner_.regions.empty());
    EXPECT_EQ(owner_.closes, 1);

    player().ui.lcndn = 10009;  // the first region cleared opens the second
    player().ui.londn = 11000;
    // The same picker is opened a second time, after the player's progress was changed, and judges
    // the locks by the new progress.
    picker.createLayerRegionSelect(0, false);
    picker.regionButtonTouched(1);
    EXPECT_EQ(picker.chosenRegion(), 1);
    EXPECT_EQ(picker.confirmLabel()->string(), "Go there");
    picker.button1ButtonTouched();
    EXPECT_EQ(owner_.regions, std::vector<int>{1});
}

}  // namespace
}  // namespace dungeon::test
