// The reward window on its own: what its hero window and columns show, and how long it keeps its buttons
// closed while its drops, labels and effects run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/XBaseRewardPopup.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/text/TextDictionary.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/ScreenLabels.h"

namespace {

using combat::test::putRow;

// Opens a reward window over small tables of its own and steps the time by hand, to check what the
// window shows and when isBusy lets go. SetUp puts the levels, heroes and stone that the window
// looks up. A test sets reward_ and the owned heroes as it needs, and open then builds the window
// from them, so they have to be set first. The test starts the drops itself and reads the result
// from the slots, columns, buttons and child nodes. The fixture is also the window's delegate, and
// a close reported to it lands in replays_.
class CombatRewardWindow : public combat::test::CombatFixture, public XBaseRewardPopupDelegate {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        SettingTemplate setting;
        setting.maxherolevel = 10;
        putRow(0, setting);
        // Level 1 from 0, level 2 from 100, level 3 from 300.
        putRow(1, LevelInfoTemplate{.lv = 1, .nextlvexp = 100, .accruedexp = 0});
        putRow(2, LevelInfoTemplate{.lv = 2, .nextlvexp = 200, .accruedexp = 100});
        putRow(3, LevelInfoTemplate{.lv = 3, .nextlvexp = 300, .accruedexp = 300});
        for (const int hero : {1, 21}) {
            HeroTemplate row;
            row.herono = hero;
            row.imgpath2 = "Hero/hero_face_" + std::to_string(hero) + ".png";
            putRow(hero, row);
        }
        ItemTemplate stone;
        stone.itemno = 60003;
        stone.itemtype = 61;
        stone.name = "Topaz Dragon Stone";
        stone.imgpath = "Item/item_60003.png";
        putRow(60003, stone);
        runPlainStage();
    }
    void TearDown() override {
        // Gives up the fixture's reference while the base fixture's stage still stands; TearDown
        // runs in the reverse order of SetUp.
        window_.reset();
        CombatFixture::TearDown();
    }
    // The window gets a pointer to reward_, not a reward of its own, so reward_ has to outlive it.
    // Opening again replaces window_ but leaves the earlier window in the layer, so a test that
    // opens several removes each one first.
    XBaseRewardPopup* open(bool won, int type, int loseMax = 0, int loseToday = 0) {
        window_ = XBaseRewardPopup::create(this, false, won, &reward_, "Victory", "", type, loseMax, loseToday, false);
        layer_->addChild(window_, 1000);
        return window_.get();
    }
    // Looks at the window's direct children only and keeps their order. The pointers are borrowed
    // from the window and last only as long as it keeps the labels.
    std::vector<XBaseTakeIconLabelLayer*> expLabels() const {
        std::vector<XBaseTakeIconLabelLayer*> labels;
        for (const eng::RefPtr<eng::Node>& child : window_->children()) {
            if (auto* label = dynamic_cast<XBaseTakeIconLabelLayer*>(child.get())) {
                labels.push_back(label);
            }
        }
        return labels;
    }
    bool showsPicture(const std::string& path) const {
        for (const eng::RefPtr<eng::Node>& child : window_->children()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
            // Compares the end of the path, so a search folder in front of the name makes no
            // difference. A sprite without a texture is passed over.
            if (sprite != nullptr && sprite->texture() != nullptr && sprite->texture()->path().ends_with(path)) {
                return true;
            }
        }
        return false;
    }
    static void press(const ButtonSet::Button* button) {
        // A failed ASSERT returns from press alone: the test is marked as failed but goes on with
        // its next line.
        ASSERT_NE(button, nullptr);
        testing_support::pressButton(*button);
    }
    void popupRewardClosePop(XBaseRewardPopup* window) override { replays_.push_back(window->replay()); }

    xReward reward_;
    eng::RefPtr<XBaseRewardPopup> window_;
    // One entry for each reported close, 1 for a replay and 0 for going on, so its size also tells
    // how often the window closed.
    std::vector<int> replays_;
};

TEST_F(CombatRewardWindow, TheHeroWindowWaitsExactlyForItsExperienceLabelsThenShowsTheColumns) {
    // The owned heroes already hold the experience won, so the levels are judged backwards from
    // it: 250 - 40 = 210 is still in level 2, which runs from 100 to 300, and 60 - 40 = 20 is
    // still in level 1.
    reward_.m_nRewardXp = 40;
    reward_.m_nRewardGold = 340;
    // Both stay inside their level: no level-up effect keeps the window busy.
    ex_pUserGameInfo->ownHeroes = {{.hn = 1, .lv = 2, .xp = 250, .pos = 0},
                                   {.hn = 21, .lv = 1, .xp = 60, .pos = 1},
                                   {.hn = 22, .lv = 1, .xp = 0, .pos = -1}};
    XBaseRewardPopup* window = open(true, 0);
    // Hero 22 is owned but has pos -1, so it gets no slot and, further down, no label.
    ASSERT_EQ(window->heroSlots().size(), 2u);
    EXPECT_FALSE(window->heroSlots()[0].levelUp);
    EXPECT_TRUE(showsPicture("Hero/hero_face_21.png"));
    window->startRewardDownHeroWindowAnimation();
    EXPECT_TRUE(window->isBusy());
    step(0.72);
    const std::vector<XBaseTakeIconLabelLayer*> labels = expLabels();
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_TRUE(labels[0]->isAnimating());
    // The window opens again in the frame its labels end, and not before.
    while (labels[0]->isAnimating()) {
        EXPECT_TRUE(window->isBusy());
        step(0);
    }
    EXPECT_FALSE(window->isBusy());
    window->startRewardGoldAndItemWindowAnimation();
    step(0.4);
    // Experience gets no column: of the 40 and the 340 only the gold shows here.
    ASSERT_EQ(window->columns().size(), 1u);
    EXPECT_EQ(window->columns()[0].amount, "+340");
}

TEST_F(CombatRewardWindow, ACrossedLevelKeepsTheWindowBusyUntilItsEffectEnds) {
    // 150 is the total after the fight. Before it the hero had 150 - 100 = 50, which is level 1,
    // so the win crossed the 100 where level 2 begins.
    reward_.m_nRewardXp = 100;
    ex_pUserGameInfo->ownHeroes = {{.hn = 1, .lv = 2, .xp = 150, .pos = 0}};
    XBaseRewardPopup* window = open(true, 0);
    ASSERT_EQ(window->heroSlots().size(), 1u);
    EXPECT_TRUE(window->heroSlots()[0].levelUp);
    window->startRewardDownHeroWindowAnimation();
    step(0.72);
    while (!expLabels().empty() && expLabels()[0]->isAnimating()) {
        step(0);
    }
    EXPECT_TRUE(window->isBusy());  // the level-up effect still plays
    double waited = 0;
    // The limit ends the loop after about 300 frames, so an effect that never finishes fails the
    // check below instead of hanging the test.
    while (window->isBusy() && waited < 5) {
        step(0);
        waited += 1.0 / 60;
    }
    EXPECT_FALSE(window->isBusy());
}

TEST_F(CombatRewardWindow, AWinWithoutRewardsHasThreeEmptyColumnsOnlyGoOnAndStillItsLights) {
    ex_pUserGameInfo->ownHeroes = {{.hn = 1, .lv = 2, .xp = 250, .pos = 0}};
    XBaseRewardPopup* window = open(true, 0);
    window->startRewardDownHeroWindowAnimation();
    step(0.8);
    ASSERT_FALSE(window->isBusy());
    window->startRewardGoldAndItemWindowAnimation();
    step(0.35);
    // columns() holds only columns with something in them, so a win without rewards leaves it
    // empty.
    EXPECT_TRUE(window->columns().empty());
    ASSERT_NE(window->buttons().find(XBaseRewardPopup::kGoOnButton), nullptr);
    EXPECT_TRUE(window->buttons().find(XBaseRewardPopup::kGoOnButton)->isVisible());
    EXPECT_EQ(window->buttons().find(XBaseRewardPopup::kReplayButton), nullptr);
    // The first light runs unseen and keeps the window closed while it does.
    EXPECT_TRUE(window->isBusy());
    // With the 0.35 before it this makes one second since the columns were started, by which time
    // the light has run out.
    step(0.65);
    EXPECT_FALSE(window->isBusy());
}

TEST_F(CombatRewardWindow, ADragonStoneShowsItsGradeWithItsEmblemAndAnUnknownItemIsLeftOut) {
    reward_.m_nRewardGold = 10;
    reward_.m_nBonus = 5;
    // Item 99001 has no row in the tables and is dropped without leaving a gap: gold, bonus and
    // stone make exactly three columns, with the stone at index 2.
    reward_.m_arrItem = {{.in = 99001, .cnt = 1}, {.in = 60003, .cnt = 2, .dslv = 7}};
    XBaseRewardPopup* window = open(true, 0);
    ASSERT_EQ(window->columns().size(), 3u);
    EXPECT_EQ(window->columns()[0].icon, "GOLD");
    EXPECT_EQ(window->columns()[1].icon, "ENERGY");
    const XBaseRewardPopup::Column& stone = window->columns()[2];
    EXPECT_EQ(stone.amount, "Topaz Dragon Stone x 2");
    EXPECT_EQ(stone.icon, "Hero/dragon_stone_2.png");  // grade (7 - 1) / 3
    EXPECT_EQ(stone.overlay, "Hero/dragon_stone_emblem_3.png");
    EXPECT_TRUE(showsPicture("Hero/dragon_stone_2.png"));
    EXPECT_TRUE(showsPicture("Hero/dragon_stone_emblem_3.png"));
    // A won help battle shows its free runs, with the line under the title.
    window->removeFromParent();
    reward_ = {};
    reward_.m_nRuneSpinCnt = 2;
    // The text has to be in the dictionary before open, which already formats the column's amount
    // with it.
    ex_pLanguageDic->set("common_246", "%d free runs");
    window = open(true, 9);
    EXPECT_EQ(window->layout(), XBaseRewardPopup::Layout::HelpItem);
    ASSERT_EQ(window->columns().size(), 1u);
    EXPECT_EQ(window->columns()[0].icon, "FREE_RUN");
    EXPECT_EQ(window->columns()[0].amount, "2 free runs");
    EXPECT_TRUE(showsPicture("Airships/heaven_ruin_plunder_free_roll.png"));
}

TEST_F(CombatRewardWindow, TheLossWindowAnswersWhileItDropsAndNamesTheFreeLossesOnlyForStages) {
    struct Case {
        int type, loseMax, loseToday;
        bool lineShown;
    };
    ex_pLanguageDic->set("xbaserewardpopup_001", "%d free losses a day, %d today");
    // The line stays up to and including the limit: 5 of 5 still shows it and 6 of 5 does not.
    // Type 3 never gets as far as the count, since 2 of 5 would pass.
    for (const Case& c : {Case{0, 5, 2, true}, Case{0, 5, 5, true}, Case{0, 5, 6, false}, Case{3, 5, 2, false}}) {
        XBaseRewardPopup* window = open(false, c.type, c.loseMax, c.loseToday);
        EXPECT_EQ(window->layout(), XBaseRewardPopup::Layout::Loss);
        EXPECT_EQ(!window->lossLine().empty(), c.lineShown) << c.type << " " << c.loseToday;
        window->removeFromParent();
    }
    XBaseRewardPopup* window = open(false, 0, 5, 2);
    window->startRewardLoseGoldAndItemWindowAnimation();
    // Unlike the hero window of a win, the loss window is not busy while it drops, which is why
    // the press below is answered in the middle of the drop.
    EXPECT_FALSE(window->isBusy());
    step(0.4);
    press(window->buttons().find(XBaseRewardPopup::kReplayButton));  // still dropping
    press(window->buttons().find(XBaseRewardPopup::kGoOnButton));    // a second close does nothing
    EXPECT_EQ(replays_, std::vector<int>{1});
}

}  // namespace
