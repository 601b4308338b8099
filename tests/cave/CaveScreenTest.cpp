// The cave's screen over the sample tables, without a server: a closed cave, a finished run, the buttons an
// enemy offers, the bag's room for each action, the floor strip's locks, hints and highlight, a rapid break's
// reward when the clear stamp's picture is missing, and a page turn's touches beside the tower's.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "combat/CombatEnterData.h"
#include "combat/CombatScenes.h"
#include "combat/cave/CaveRootLayer.h"
#include "combat/cave/FloorStripLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "network/commands/CombatScript.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/SampleContent.h"
#include "support/SceneBuilders.h"
#include "support/ScreenFixture.h"
#include "support/TestFiles.h"

namespace {

using floorrun::caveRun;

// Each test starts with the same player: main hero 3 at level 12, which in the sample tables opens
// the first two floors (from levels 6 and 12) but not the third (from 18). Tests then change the
// user record before opening a screen, since the screen is built from it.
class CaveScreen : public testing_support::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        testing_support::loadSampleContent();
        xUserInfo& ui = ex_pUserGameInfo->ui;
        ui.mhn = 3;
        ui.mhlv = 12;
        // The bag's slot limit; the room tests set it relative to the number of slotItems, so that
        // they hold whatever the sample bag contains.
        ui.osc = 10;
        // The owned hero has to match mhn and mhlv above. Position 0 puts it in the formation; -1
        // would leave it out.
        ex_pUserGameInfo->ownHeroes.push_back({.hn = 3, .lv = 12, .pos = 0});
        // Requests wait in the queue: nothing answers here.
        XBaseHttpClientFile::sharedHttpClientFile()->setHeld(true);
        // The builders are kept before registerScenes runs, so that TearDown can put them back and
        // a later test does not meet this one's scenes.
        builders_.keep<scenes::Door, scenes::DungeonSelect, scenes::Cave, scenes::HeavenTower, scenes::Invade,
                       combat::CombatEnterData>();
        combat::registerScenes();
    }
    // The http client is shared by the whole process, so a hold left on would outlast this test
    // and stall the requests of the next one.
    void TearDown() override {
        XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
        XBaseHttpClientFile::sharedHttpClientFile()->setHeld(false);
        ScreenFixture::TearDown();
        builders_.restore();
    }

    // Opens the cave as from a menu: no floor given, no battle won, no reward. The record is the
    // furthest enemy ever beaten, reached the last one beaten in the current run; 0 stands for
    // none.
    FloorRunRootLayer* open(std::int32_t record, std::int32_t reached) {
        ex_pUserGameInfo->ui.lcudn = record;
        ex_pUserGameInfo->ui.lrudn = reached;
        return openRun(scenes::Cave{.fromScene = 6, .floor = -1});
    }
    // Builds the scene, lets it run for 0.1 s and returns its first child, or null when no scene
    // runs or that child is another kind of layer. The scene owns the layer, so a pointer from an
    // earlier call must not be used once another scene has been opened.
    template <typename Args>
    static FloorRunRootLayer* openRun(const Args& args) {
        eng::Director::instance().runWithScene(scenes::build(args));
        run(0.1);
        eng::Scene* scene = eng::Director::instance().runningScene();
        return scene ? dynamic_cast<FloorRunRootLayer*>(scene->children().front().get()) : nullptr;
    }
    // Steps the director by hand in frames of 1/60 s and rounds up to whole frames, so at least
    // the given time has passed on return.
    static void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            eng::Director::instance().step(1.0 / 60);
        }
    }
    // A missing button counts as not shown, so EXPECT_FALSE(shown(...)) accepts both an absent and
    // a hidden one.
    static bool shown(const ButtonSet::Button* button) { return button != nullptr && button->isVisible(); }

    testing_support::SceneBuilders builders_;
};

TEST_F(CaveScreen, AClosedCaveShowsNoEnemiesAndNoFloorTitle) {
    ex_pUserGameInfo->ui.mhlv = 3;
    FloorRunRootLayer* cave = open(0, 0);
    ASSERT_NE(cave, nullptr);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(cave->enemyButton(slot), nullptr);
    }
    // The title is looked at after more than half a second, so that one merely late to appear
    // would be caught.
    run(0.6);
    ASSERT_NE(cave->floorTitle(), nullptr);
    EXPECT_EQ(cave->floorTitle()->opacity(), 0);
    EXPECT_TRUE(cave->IsTouchEnable());
}

TEST_F(CaveScreen, AFinishedRunTakesNoEnemyAndShowsTheClearCross) {
    FloorRunRootLayer* cave = open(11219, 11219);  // two floors open at level 12
    ASSERT_NE(cave, nullptr);
    ASSERT_NE(cave->clearCross(), nullptr);
    EXPECT_TRUE(cave->clearCross()->isVisible());
    // With the run at its end the next target stays at 11219, the last enemy open, so the touch
    // names a real enemy and must still choose nothing.
    cave->enemyTouched(11219);
    EXPECT_EQ(cave->selected(), -1);
    EXPECT_FALSE(shown(cave->button(FloorRunRootLayer::kRewardTag)));
    EXPECT_FALSE(shown(cave->button(FloorRunRootLayer::kCombatTag)));
}

TEST_F(CaveScreen, AnEnemyBeatenBeforeOffersTheHarvestAndANewOneTheBattle) {
    // Numbers start at 10200 with five enemies to a page. A run at 10202 has 10203 as its target,
    // in slot 3; it is within the record, so it was beaten before. With the run at 10203 the
    // target becomes 10204, beyond the record and therefore new.
    FloorRunRootLayer* cave = open(10203, 10202);
    ASSERT_NE(cave, nullptr);
    // Only the target stands on the page; the tiles show the numbers beaten and locks beyond the record.
    EXPECT_TRUE(shown(cave->enemyButton(3)));
    EXPECT_FALSE(shown(cave->enemyButton(4)));
    EXPECT_EQ(cave->lockOf(3), nullptr);
    EXPECT_NE(cave->lockOf(4), nullptr);
    EXPECT_FALSE(cave->newMark()->isVisible());
    cave->enemyTouched(10203);
    EXPECT_TRUE(shown(cave->button(FloorRunRootLayer::kRewardTag)));
    EXPECT_FALSE(shown(cave->button(FloorRunRootLayer::kCombatTag)));

    FloorRunRootLayer* later = open(10203, 10203);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->newMark()->isVisible());
    later->enemyTouched(10204);
    EXPECT_TRUE(shown(later->button(FloorRunRootLayer::kCombatTag)));
    EXPECT_FALSE(shown(later->button(FloorRunRootLayer::kRewardTag)));
}

TEST_F(CaveScreen, OneFreeSlotIsRoomForABattleOrAHarvestButNotForARapidBreak) {
    // Exactly one slot is left free.
    ex_pUserGameInfo->ui.osc = static_cast<std::int32_t>(ex_pUserGameInfo->slotItems.size()) + 1;
    // The record is two whole floors ahead of a run not yet begun, which is what makes the rapid
    // break button appear.
    FloorRunRootLayer* cave = open(11219, 0);
    ASSERT_NE(cave, nullptr);
    ASSERT_TRUE(shown(cave->button(FloorRunRootLayer::kRapidBreakTag)));
    cave->rapidBreakButtonTouched();
    EXPECT_EQ(cave->messageState(), FloorRunRootLayer::kBagMessage);
    // The message has to go before the next action, or its state would still be read as
    // kBagMessage below.
    cave->messages().displace();
    EXPECT_EQ(cave->messageState(), FloorRunRootLayer::kNoMessage);

    cave->enemyTouched(10200);
    cave->enemyRewardButtonTouched();
    // The harvest passed the room check and queued its request. As the queue is held, the screen
    // stays in its waiting state, with touches off, for as long as the test looks.
    EXPECT_EQ(cave->requestKind(), FloorRunRootLayer::kHarvestRequest);
    EXPECT_TRUE(cave->isProgressRunning());
    EXPECT_TRUE(cave->isRequestPending());
    EXPECT_FALSE(cave->IsTouchEnable());

    FloorRunRootLayer* fresh = open(10203, 10203);
    ASSERT_NE(fresh, nullptr);
    fresh->enemyTouched(10204);
    fresh->combatButtonTouched();
    // A battle shows its success by leaving for another scene, not by a request kind.
    EXPECT_TRUE(fresh->isSceneChanging());
    EXPECT_EQ(fresh->messageState(), FloorRunRootLayer::kNoMessage);

    // No room at all: every action asks for room first.
    ex_pUserGameInfo->ui.osc = static_cast<std::int32_t>(ex_pUserGameInfo->slotItems.size());
    FloorRunRootLayer* full = open(10203, 10203);
    ASSERT_NE(full, nullptr);
    full->enemyTouched(10204);
    full->combatButtonTouched();
    EXPECT_EQ(full->messageState(), FloorRunRootLayer::kBagMessage);
    EXPECT_FALSE(full->isSceneChanging());
}

TEST_F(CaveScreen, TheFirstResetOfTheDayAsksAsFreeALaterOneNamesItsPriceEvenAtNothing) {
    // A run whose resets cost nothing: only the resets made today choose the question.
    static floorrun::FloorRunKind kind = caveRun();
    // Always one reset left, so the button also shows after a reset made today; the sample tables
    // would allow a player without VIP just one a day.
    kind.resetsLeft = [](const xTemplateData&, const xUserInfo&) { return 1; };
    kind.resetPrice = [](const xTemplateData&, const xUserInfo&) { return 0; };
    const auto openWith = [&](std::int32_t resetsToday) {
        ex_pUserGameInfo->ui.dudic = resetsToday;
        ex_pUserGameInfo->ui.lcudn = 10203;
        ex_pUserGameInfo->ui.lrudn = 10203;
        // The scene is made straight from the altered kind, because scenes::Cave has no field to
        // pass one. The kind is static, so it outlives this body while the last screen may still
        // be running.
        eng::Director::instance().runWithScene(FloorRunRootLayer::scene(kind, {.origin = 6}));
        run(0.1);
        eng::Scene* scene = eng::Director::instance().runningScene();
        return scene ? dynamic_cast<FloorRunRootLayer*>(scene->children().front().get()) : nullptr;
    };
    for (const auto& [resetsToday, state] :
         {std::pair{0, FloorRunRootLayer::kFreeResetMessage}, std::pair{1, FloorRunRootLayer::kPaidResetMessage}}) {
        FloorRunRootLayer* cave = openWith(resetsToday);
        ASSERT_NE(cave, nullptr);
        ASSERT_TRUE(shown(cave->button(FloorRunRootLayer::kResetTag)));
        cave->dungeonInitButtonTouched();
        EXPECT_EQ(cave->messageState(), state) << resetsToday;
    }
}

TEST_F(CaveScreen, TheStripLocksEveryFloorBelowTheFirstLevelAndALockShowsItsHintForAWhile) {
    // One level short of the first floor's 6.
    ex_pUserGameInfo->ui.mhlv = 5;
    eng::RefPtr<FloorStripLayer> strip = CaveFloorLayer::create(0);
    ASSERT_TRUE(strip);
    // The strip needs a running scene, as the hint's fading advances with the director's steps.
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(strip);
    eng::Director::instance().runWithScene(scene);
    run(0.05);
    for (int floor = 0; floor < 6; ++floor) {
        EXPECT_TRUE(strip->lock(floor)->isVisible()) << floor;
        EXPECT_FALSE(strip->picture(floor)->isVisible()) << floor;
        EXPECT_FALSE(strip->isHighlighted(floor)) << floor;
    }
    EXPECT_EQ(strip->hint(0)->string(), "From level 6");
    // Floors are indexed from 0 but named from 1, so index 3 asks for floor 3, the one before it.
    EXPECT_EQ(strip->hint(3)->string(), "Beat 3 first");
    EXPECT_EQ(strip->hint(0)->opacity(), 0);
    strip->lockImageTouched(0);
    EXPECT_EQ(strip->hint(0)->opacity(), 255);
    // The hint is still full 1.1 s after the touch and gone by 2.3 s; the bounds are loose, so
    // small changes of timing pass.
    run(1.1);
    EXPECT_EQ(strip->hint(0)->opacity(), 255);
    run(1.2);
    EXPECT_EQ(strip->hint(0)->opacity(), 0);
}

TEST_F(CaveScreen, TheStripHighlightsOnlyAnOpenFloorAndMovesNoFurtherThanTheLast) {
    // The first floor's last enemy is beaten, so level 12 is enough to open the second.
    ex_pUserGameInfo->ui.lcudn = 10219;
    eng::RefPtr<FloorStripLayer> strip = CaveFloorLayer::create(0);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isHighlighted(0));
    // No scene runs here: the current floor and the highlight must change at once, without waiting
    // for the animation.
    strip->startNextFloorAnimation();
    EXPECT_EQ(strip->curFloor(), 1);
    EXPECT_TRUE(strip->isHighlighted(1));
    EXPECT_FALSE(strip->isHighlighted(0));
    strip->setCurFloor(2);  // locked at level 12
    for (int floor = 0; floor < 6; ++floor) {
        EXPECT_FALSE(strip->isHighlighted(floor)) << floor;
    }
    // Past the last index, 5, so the call is ignored and the floor stays at 2.
    strip->setCurFloor(7);
    EXPECT_EQ(strip->curFloor(), 2);
    eng::RefPtr<FloorStripLayer> last = CaveFloorLayer::create(5);
    last->startNextFloorAnimation();
    EXPECT_EQ(last->curFloor(), 5);
}

// A rapid break that reaches the last open enemy ends on the clear stamp's drop, which shows the reward. Without
// the stamp's picture the reward is still applied, and a rebuild that has nothing to animate applies it once.
TEST_F(CaveScreen, ARapidBreaksRewardIsAppliedOnceEvenWithoutTheClearStampsPicture) {
    constexpr const char* kStamp = "Building/stadium_clear_cross.png";
    const std::filesystem::path folder = eng::test::freshTestDirectory();
    std::filesystem::create_directories(folder / "Building");
    // A file of plain text under the stamp's name makes loading the picture fail.
    std::ofstream(folder / kStamp) << "no picture";
    // Saved before the folder is added, to be put back below.
    const std::vector<std::string> paths = eng::FileUtils::shared().searchPaths();
    eng::FileUtils::shared().addSearchPath(folder.string(), true);
    // A texture already cached would be used without reading the broken file.
    eng::TextureCache::shared().removeTexture(kStamp);

    auto reward = std::make_shared<xReward>();
    reward->m_nRewardGold = 700;
    xUserInfo& ui = ex_pUserGameInfo->ui;
    ui.gd = 1000;
    ui.lcudn = 11219;  // the last enemy open at level 12
    ui.lrudn = 11219;
    const int32_t cave = sceneNumber(Scene::Cave);
    FloorRunRootLayer* cleared = openRun(scenes::Cave{.fromScene = cave, .floor = 11219, .reward = reward});
    // The paths and the cache are restored before the first ASSERT, which would leave the test on
    // failure and let the broken stamp reach later tests.
    eng::FileUtils::shared().setSearchPaths(paths);
    eng::TextureCache::shared().removeTexture(kStamp);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->clearCross(), nullptr);
    // 1000 + 700, applied while the screen opened although there is no stamp to drop.
    EXPECT_EQ(ui.gd, 1700);
    EXPECT_EQ(cleared->pendingReward(), nullptr);
    // Long enough for a delayed second payment to show up.
    run(1.5);
    EXPECT_EQ(ui.gd, 1700);

    // No floor is given, so there is nothing to animate. The same reward object is passed again
    // and this screen pays it once more: 1700 + 700 = 2400.
    FloorRunRootLayer* unplaced = openRun(scenes::Cave{.fromScene = cave, .floor = -1, .reward = reward});
    ASSERT_NE(unplaced, nullptr);
    EXPECT_EQ(ui.gd, 2400);
    EXPECT_EQ(unplaced->pendingReward(), nullptr);
}

// Back from the fifth enemy of a page, the next one stands on the following page of the same floor: the
// cave holds touches while the page turns, the tower lets them through.
TEST_F(CaveScreen, APageTurnWithinAFloorHoldsTheCavesTouchesButNotTheTowers) {
    xUserInfo& ui = ex_pUserGameInfo->ui;
    // 10204 is the fifth enemy of the first page, so the next target, 10205, opens the second.
    ui.lcudn = 10204;
    ui.lrudn = 10204;
    FloorRunRootLayer* cave = openRun(scenes::Cave{.fromScene = 17, .won = true, .floor = 10204});
    ASSERT_NE(cave, nullptr);
    // openRun has already stepped 0.1 s, so the page is caught in mid-turn; the touch check below
    // means something only while this holds.
    ASSERT_TRUE(cave->isPageAnimating());
    EXPECT_FALSE(cave->IsTouchEnable());
    run(1.5);
    EXPECT_FALSE(cave->isPageAnimating());
    EXPECT_TRUE(cave->IsTouchEnable());

    ui.mhlv = 60;  // every block of the tower open
    ui.lchdn = 10304;
    ui.lrhdn = 10304;
    FloorRunRootLayer* tower = openRun(scenes::HeavenTower{.fromScene = 17, .won = true, .dungeonNo = 10304});
    ASSERT_NE(tower, nullptr);
    // The turn must be under way here too, or touches being on would prove nothing about the
    // tower.
    ASSERT_TRUE(tower->isPageAnimating());
    EXPECT_TRUE(tower->IsTouchEnable());
    run(1.5);
    EXPECT_FALSE(tower->isPageAnimating());
}

}  // namespace
