// The army skill screen itself, over the sample tables, with the request queue held: the open skills four
// to a page, a level-up applied and sent at once with its record made, buttons and cost colours that follow
// the points left, the player's level as the limit, and no second level-up while the effect runs.
#include <gtest/gtest.h>

#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "HeroScreenFixture.h"
#include "data/rules/ArmySkills.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/armyskill/ArmySkillRootLayer.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/FormationPlayers.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

class HeroArmySkillScreen : public hero::test::HeroScreenTest {
  protected:
    void putPlayer() override { testing_support::putFormationPlayer(); }
    ArmySkillRootLayer* open() { return HeroScreenTest::open<ArmySkillRootLayer>(scenes::ArmySkill{}); }
};

TEST_F(HeroArmySkillScreen, TheOpenSkillsFillPagesOfFourWithArrowsForTheOthers) {
    // Level 13 opens skills 1 to 5: two pages, the second with one entry.
    player().ui.mhlv = 13;
    eng::Settings::shared().setInt("nLastArmySkillCnt", -1);
    ArmySkillRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->skills().size(), 5u);
    EXPECT_EQ(screen->pageCount(), 2);
    EXPECT_EQ(screen->pager()->getTotalScreens(), 2u);
    EXPECT_EQ(eng::Settings::shared().getInt("nLastArmySkillCnt", -1), 5);
    EXPECT_FALSE(screen->arrows()->leftArrow()->isVisible());
    EXPECT_TRUE(screen->arrows()->rightArrow()->isVisible());
    // Below the first skill's level: one empty page and no arrows.
    player().ui.mhlv = 4;
    screen = open();
    EXPECT_TRUE(screen->skills().empty());
    EXPECT_EQ(screen->pageCount(), 1);
    EXPECT_FALSE(screen->arrows()->rightArrow()->isVisible());
}

TEST_F(HeroArmySkillScreen, ALevelUpIsPaidSentAndShownAndTheOtherButtonsFollowThePointsLeft) {
    player().ui.mhlv = 13;
    ArmySkillRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    const rules::ArmySkillInfo first = screen->skills()[0];
    ASSERT_TRUE(screen->levelUpButton(0)->isVisible());
    // Points for exactly one level of the first skill.
    player().ui.sp = first.cost;
    screen = open();
    testing_support::pressButton(*screen->levelUpButton(0));
    run(0.05);
    EXPECT_EQ(player().ui.sp, 0);
    EXPECT_EQ(rules::tacticsLevel(player(), first.tacticsNo), 1);
    ASSERT_EQ(player().trainedTactics.size(), 1u);
    EXPECT_EQ(client().queuedTasks(), 1u);
    EXPECT_EQ(screen->levelLabel(0)->string(), "1");
    EXPECT_EQ(screen->spLabel()->string(), "0");
    EXPECT_EQ(screen->costLabel(0)->string(),
              support::formatText(ex_pLanguageDic->text("armyskillscene_000"), screen->skills()[0].cost));
    for (size_t index = 0; index < screen->skills().size(); ++index) {
        EXPECT_FALSE(screen->levelUpButton(index)->isVisible()) << index;
    }
    EXPECT_EQ(screen->costLabel(1)->color(), (eng::Color3B{190, 10, 10}));
    // While the effect runs, another touch does nothing.
    player().ui.sp = 1000;
    EXPECT_TRUE(screen->isEffectRunning());
    screen->armySkillButtonTouched(ArmySkillRootLayer::kLevelUpTagBase + 1);
    EXPECT_EQ(player().ui.sp, 1000);
    run(3);
    EXPECT_FALSE(screen->isEffectRunning());
}

TEST_F(HeroArmySkillScreen, ASkillRisesToThePlayerLevelAndNoFurther) {
    player().ui.mhlv = 13;
    player().ui.sp = 100000;
    player().trainedTactics = {{.tn = 1, .lv = 12}};
    ArmySkillRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->levelUpButton(0)->isVisible());
    screen->armySkillButtonTouched(ArmySkillRootLayer::kLevelUpTagBase);
    EXPECT_EQ(rules::tacticsLevel(player(), 1), 13);
    EXPECT_FALSE(screen->levelUpButton(0)->isVisible());
    // An entry of another page does nothing from here.
    const int32_t sp = player().ui.sp;
    run(3);
    screen->armySkillButtonTouched(ArmySkillRootLayer::kLevelUpTagBase + 4);
    EXPECT_EQ(player().ui.sp, sp);
}

TEST_F(HeroArmySkillScreen, TheHelpHoldsThePagesStillUntilItCloses) {
    player().ui.mhlv = 13;
    ArmySkillRootLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->helpButtonTouched(ArmySkillRootLayer::kHelpTag);
    EXPECT_TRUE(screen->pager()->isScrollLocked());
    director().backKey();
    run(1);
    EXPECT_FALSE(screen->pager()->isScrollLocked());
}

}  // namespace
