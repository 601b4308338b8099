// The bottom menu: its layout by function-open progress, its "new" badges, its slides, and what its
// buttons open from the village.
#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/SettingKeys.h"
#include "Common/XBaseLayer.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "VillageFixture.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "village/BottomRightButtonSetLayer.h"

namespace {

using village::test::VillageTest;
using Menu = BottomRightButtonSetLayer;

// Keeps the tags the menu passes on, in order of arrival, so a test can check what got through as
// well as what was held back.
struct Owner : BottomRightButtonSetTouchedDelegate {
    virtual ~Owner() = default;
    void bottomRightButtonTouched(eng::Node*, int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

class VillageMenu : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        // These are the function-open numbers that ui.ofn is measured against. The limit is
        // inclusive: at 9 neither button shows, at 10 the formation does, at 20 both do.
        putFunctions({.formation = 10, .armyskill = 20});
        // Slots come from the row of the main hero's level: three at level 12, four at level 30.
        putRow(12, LevelInfoTemplate{.lv = 12, .heroposcnt = 3});
        putRow(30, LevelInfoTemplate{.lv = 30, .heroposcnt = 4});
        for (int number = 1; number <= 3; ++number) {
            // The skills open at main hero levels 10, 20 and 30, so level 12 has one and level 30
            // has all three.
            putRow(number, TacticsTemplate{.tacticsno = number, .openmainherolv = 10 * number});
        }
        // Two heroes in positions 0 and 1 leave at least one slot free at either level. The
        // formation badge needs a free slot, so a full team here would hide it from the tests.
        ex_pUserGameInfo->ownHeroes = {{.hn = 1, .pos = 0}, {.hn = 21, .pos = 1}};
    }
    // Progress is set before the menu is created because the tests read the layout straight
    // afterwards, without a refresh. The default scene number 6 is the village.
    eng::RefPtr<Menu> open(int ofn, int sceneNo = 6) {
        ex_pUserGameInfo->ui.ofn = ofn;
        eng::RefPtr<Menu> menu = Menu::create(root.get(), &owner, sceneNo);
        root->addChild(menu, 19);
        return menu;
    }
    // False both for a button that does not exist and for one that is hidden, so a failed check
    // does not tell which of the two it was.
    static bool shown(const Menu& menu, int tag) { return menu.button(tag) && menu.button(tag)->isVisible(); }
    Owner owner;
};

TEST_F(VillageMenu, TheButtonsMoveLeftAsTheFormationAndArmySkillsOpen) {
    struct Case {
        int ofn;
        float hero, bag, formation, skill;
        bool formationShown, skillShown;
    };
    // The rightmost button stays at 649 and neighbours are 83 apart, so one more open function
    // pushes the hero and the bag 83 to the left: the hero goes 566, 483, 400. A zero belongs to a
    // button that is not shown and is not compared.
    for (const Case& c : {Case{9, 566, 649, 0, 0, false, false}, Case{10, 483, 566, 649, 0, true, false},
                          Case{20, 400, 483, 566, 649, true, true}}) {
        const auto menu = open(c.ofn);
        EXPECT_FLOAT_EQ(menu->buttonX(Menu::Hero), c.hero) << c.ofn;
        EXPECT_FLOAT_EQ(menu->buttonX(Menu::Bag), c.bag) << c.ofn;
        EXPECT_EQ(shown(*menu, Menu::Formation), c.formationShown) << c.ofn;
        EXPECT_EQ(shown(*menu, Menu::ArmySkill), c.skillShown) << c.ofn;
        if (c.formationShown) {
            EXPECT_FLOAT_EQ(menu->buttonX(Menu::Formation), c.formation);
        }
        if (c.skillShown) {
            EXPECT_FLOAT_EQ(menu->buttonX(Menu::ArmySkill), c.skill);
        }
        // All cases share one root, so the menu of this case is taken out before the next one is
        // built.
        menu->deleteTouched();
        menu->removeFromParent();
    }
}

TEST_F(VillageMenu, TheFirstSightStoresTheCountsAndOnlyALaterIncreaseShowsABadge) {
    auto menu = open(20);
    EXPECT_FALSE(menu->formationBadgeShown());
    EXPECT_FALSE(menu->armySkillBadgeShown());
    EXPECT_FALSE(menu->toggleBadgeShown());
    eng::Settings& settings = eng::Settings::shared();
    // Each count is kept under two keys, and the first sight fills both: three slots from the
    // level 12 row, and one skill because 10 <= 12 < 20.
    EXPECT_EQ(settings.getInt(settingkeys::kDisposeSlot), 3);
    EXPECT_EQ(settings.getInt(settingkeys::kDisposeSlotWindow), 3);
    EXPECT_EQ(settings.getInt(settingkeys::kArmySkill), 1);
    EXPECT_EQ(settings.getInt(settingkeys::kArmySkillWindow), 1);

    // Level 30: a fourth slot and three skills.
    ex_pUserGameInfo->ui.mhlv = 30;
    // The refresh counts again from the new level: four slots against the stored three, and three
    // skills against the stored one. Both badges light up, and the toggle's with them.
    menu->refreshBottomRightSet(0);
    EXPECT_TRUE(menu->formationBadgeShown());
    EXPECT_TRUE(menu->armySkillBadgeShown());
    EXPECT_TRUE(menu->toggleBadgeShown());

    // Every slot filled: no formation badge, whatever was seen.
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 22, .pos = 2});
    // Positions 0 to 3 are now taken, which is all four slots of level 30.
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 23, .pos = 3});
    // Three is the number of skills open at level 30, so the count is no longer above the stored
    // one and that badge goes too.
    settings.setInt(settingkeys::kArmySkill, 3);
    menu->refreshBottomRightSet(0);
    EXPECT_FALSE(menu->formationBadgeShown());
    EXPECT_FALSE(menu->armySkillBadgeShown());
    EXPECT_FALSE(menu->toggleBadgeShown());
}

TEST_F(VillageMenu, ItStartsCollapsedPassesOnlyTheToggleAndSlidesOut) {
    const auto menu = open(20);
    // A new menu reports itself collapsed and animating at once. Positions are read after the run,
    // when the slide has ended.
    EXPECT_TRUE(menu->isCollapsed());
    EXPECT_TRUE(menu->isAnimating());
    run(0.25);
    EXPECT_FALSE(menu->isAnimating());
    EXPECT_FLOAT_EQ(menu->button(Menu::Hero)->sprite()->position().y, getWindowY(575));
    EXPECT_FLOAT_EQ(menu->button(Menu::NormalDungeon)->sprite()->position().x, getWindowX(897));

    // Calling the handler directly skips the hit test, so this shows that the menu itself holds
    // back every tag but the toggle's while collapsed, here the bag's.
    menu->bottomRightButtonTouched(Menu::Bag);
    EXPECT_TRUE(owner.tags.empty());
    tap({747, 425});
    ASSERT_EQ(owner.tags, std::vector<int>{Menu::Toggle});

    // The collapsed flag changes as soon as the slide starts, while the buttons still need the
    // following run to arrive. The row then rests at y 425 instead of 575.
    menu->startBottomRightButtonUp();
    EXPECT_FALSE(menu->isCollapsed());
    run(0.5);
    EXPECT_FALSE(menu->isAnimating());
    EXPECT_FLOAT_EQ(menu->button(Menu::Hero)->sprite()->position().y, getWindowY(425));
    EXPECT_FLOAT_EQ(menu->button(Menu::Hero)->sprite()->scale(), ex_fScale);
    EXPECT_FLOAT_EQ(menu->button(Menu::BossDungeon)->sprite()->position().x, getWindowX(747));
    // The bag is at x 483 when both functions are open. Its tag is read from the back of the list
    // because the toggle's is still at the front.
    tap({483, 425});
    EXPECT_EQ(owner.tags.back(), Menu::Bag);
}

TEST_F(VillageMenu, OnlyTheVillageShowsTheDungeonButtons) {
    EXPECT_TRUE(shown(*open(20, 6), Menu::BossDungeon));
    // Any scene number other than 6 would do for the point made here. The hero and bag row is not
    // looked at, just the two dungeon buttons.
    const auto cave = open(20, 51);
    EXPECT_FALSE(shown(*cave, Menu::NormalDungeon));
    EXPECT_FALSE(shown(*cave, Menu::BossDungeon));
}

TEST_F(VillageMenu, TheDungeonMapOpensOnTheRegionOfTheNextStageAndOnTheFirstWhenNoneIsOpen) {
    xUserInfo& user = ex_pUserGameInfo->ui;
    // Nothing open: the highest enterable stage is 0, which is no region at all.
    user.londn = 0;
    user.lobdn = 0;
    EXPECT_EQ(village::bottomMenuDungeonMap(false).nRegionIndex, 0);
    EXPECT_EQ(village::bottomMenuDungeonMap(true).nRegionIndex, 0);
    // With these values the map opens on region index 2, so index 0 above is the fallback and not
    // a fixed result. lobdn is still 0, which is why just the mode flag is checked for the boss
    // map below.
    user.londn = 12005;
    user.lcndn = 12003;
    const scenes::DungeonSelect normal = village::bottomMenuDungeonMap(false);
    EXPECT_EQ(normal.nRegionIndex, 2);
    EXPECT_EQ(normal.nFromScene, 6);
    EXPECT_EQ(normal.nStageIndex, -1);
    EXPECT_EQ(normal.nLuckyTicket, 0);
    EXPECT_FALSE(normal.bBossMode);
    EXPECT_TRUE(village::bottomMenuDungeonMap(true).bBossMode);
}

TEST_F(VillageMenu, TheMenusFunctionsOpenOnTheToggleAfterTheMenuMakesRoomForThem) {
    // The formation and the army skill keep their numbers, and more functions join them. The same
    // numbers are what openingSprite is asked for below.
    putFunctions({.strength = 2, .formation = 10, .equipmake = 3, .armyskill = 20, .emblem = 30});
    const auto menu = open(9);
    EXPECT_FALSE(shown(*menu, Menu::Formation));
    // The formation opens: the menu is laid out for it, and the toggle plays the opening.
    EXPECT_EQ(menu->openingSprite(10), menu->button(Menu::Toggle)->sprite());
    EXPECT_TRUE(shown(*menu, Menu::Formation));
    EXPECT_FLOAT_EQ(menu->buttonX(Menu::Hero), 483);
    EXPECT_NE(menu->openingSprite(30), nullptr);
    // A function of another part of the village has no sprite here.
    EXPECT_EQ(menu->openingSprite(40), nullptr);
    EXPECT_EQ(menu->openingSprite(0), nullptr);

    const eng::RefPtr<XBaseTutorialUI> tutorial = eng::makeRef<XBaseTutorialUI>();
    menu->addTutorialTargets(*tutorial);
    std::vector<std::string> names;
    for (const auto& anchor : tutorial->anchors()) {
        names.push_back(anchor.name);
    }
    // The vector comparison fixes the order too: the army skill comes before the formation,
    // although its button stands to the right of it. The bag has no anchor.
    EXPECT_EQ(names, (std::vector<std::string>{"MENU_HERO", "MENU_ARMYSKILL", "MENU_FORMATION", "MENU_RIGHT_BUTTON"}));
}

// A bare layer that is set up as the village scene, enough to test leaving the village without
// building its whole screen.
class MenuOwnerLayer : public XBaseLayer {
  public:
    bool initVillage() { return init(Scene::Village); }
};

TEST_F(VillageMenu, AButtonPushesTheVillagesReturnAndOpensItsScreen) {
    // The record stack is shared by everyone who calls create(), so it is emptied before and after
    // the test to keep records from leaking between tests.
    XBaseSceneManager::create()->stackClear();
    eng::RefPtr<MenuOwnerLayer> village = eng::makeRef<MenuOwnerLayer>();
    ASSERT_TRUE(village->initVillage());
    director().replaceScene(XBaseLayer::sceneWith(village));
    director().step(0);
    // Called for its side effect: taking the list empties it, so the next call returns just what
    // the menu has built.
    scenes::takeBuiltScenes();
    village::openBottomMenuScreen(*village, Menu::Bag);
    EXPECT_TRUE(village->isSceneChanging());
    EXPECT_EQ(scenes::takeBuiltScenes(), std::vector<Scene>{Scene::Bag});
    // Once leaving, a second button pushes and opens nothing.
    village::openBottomMenuScreen(*village, Menu::Formation);
    EXPECT_TRUE(scenes::takeBuiltScenes().empty());
    const SCENEDATA top = XBaseSceneManager::create()->stackPop();
    // The record carries the village's number 6 in arguments 0 and 2. Popping the stack once it is
    // empty gives a record whose argument 0 is 0, which is how the next check tells that nothing
    // else was pushed.
    EXPECT_EQ(top.arg(0), 6);
    EXPECT_EQ(top.arg(2), 6);
    EXPECT_EQ(XBaseSceneManager::create()->stackPop().arg(0), 0);  // only the one record
    EXPECT_EQ(village::bottomMenuTutorialEvent(Menu::Hero), "MENU_HERO");
    EXPECT_EQ(village::bottomMenuTutorialEvent(Menu::Bag), "");
    XBaseSceneManager::create()->stackClear();
}

}  // namespace
