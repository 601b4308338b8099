// The dungeon map's set-up on the small world of the fixture, without a server: what a return from a battle
// opens, each cool-down ending its own stage, a stage opened on a later page, the region title, and a region
// without stages.
#include <gtest/gtest.h>

#include "Common/scenes/CombatArgs.h"
#include "DungeonMapFixture.h"
#include "combat/map/NewDungeonSelectRootLayer.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"

namespace dungeon::test {
namespace {

// Stands in for the platform and keeps each message box as one "title: message" string, so a test
// can read what the map told the player.
class RecordingBoxes : public eng::Platform {
  public:
    void showMessageBox(std::string_view title, std::string_view message) override {
        boxes.push_back(std::string(title) + ": " + std::string(message));
    }
    void openTextInput(const eng::TextInputRequest&, eng::TextInputClient&) override {}
    void closeTextInput() override {}
    std::string writableDirectory() const override { return "/tmp/"; }
    eng::Size windowSize() const override { return {800, 480}; }
    std::string language() const override { return "en"; }
    std::vector<std::string> boxes;
};

class CombatMapScreen : public DungeonMapFixture {
  protected:
    void SetUp() override {
        DungeonMapFixture::SetUp();
        // The engine gets the address of a fixture member, so TearDown has to take it back before
        // the fixture is destroyed, or the engine would keep a dangling pointer.
        eng::setPlatform(&platform_);
        // These are static and outlive a single map, so without the reset a test would depend on
        // the regions visited by the one before it. With -1 no region counts as already visited.
        NewDungeonSelectRootLayer::bFirstEnterBossDungeon = false;
        NewDungeonSelectRootLayer::nPrevNormalRegionNo = -1;
        NewDungeonSelectRootLayer::nPrevBossRegionNo = -1;
    }
    void TearDown() override {
        eng::setPlatform(nullptr);
        DungeonMapFixture::TearDown();
    }
    // Builds the map's scene, makes it the running one and returns the map, which is the scene's
    // first child; null if no scene was made. The pointer is not owned: the next call replaces
    // scene_, so a map from an earlier call must not be used after it.
    NewDungeonSelectRootLayer* open(const scenes::DungeonSelect& args) {
        scene_ = NewDungeonSelectRootLayer::scene(args);
        if (!scene_) {
            return nullptr;
        }
        eng::Director& director = eng::Director::instance();
        // The director is shared between tests, so a scene may already be running, and then it has
        // to be replaced rather than started.
        if (director.runningScene() == nullptr) {
            director.runWithScene(scene_);
        } else {
            director.replaceScene(scene_);
        }
        step(0.1);
        return dynamic_cast<NewDungeonSelectRootLayer*>(scene_->children().front().get());
    }
    static void step(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            eng::Director::instance().step(1.0 / 30);
        }
    }
    // Leaves nFirstClearDungeonNo at its default, so the battle counts as a repeat until a test
    // sets it. The dungeon number follows from the stage: stage 4 was fought as 10004.
    static scenes::DungeonSelect afterBattle(bool won, int stage) {
        return {
            .nFromScene = 17, .nRegionIndex = 0, .nStageIndex = stage, .bWon = won, .nFoughtDungeonNo = 10000 + stage};
    }

    RecordingBoxes platform_;
    eng::RefPtr<eng::Scene> scene_;
};

TEST_F(CombatMapScreen, BackFromALostBattleOffersWaysToGrowStronger) {
    NewDungeonSelectRootLayer* map = open(afterBattle(false, 4));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->windowKind(), NewDungeonSelectRootLayer::kLoseHelpWindow);
    EXPECT_EQ(map->pager()->getCurrentScreen(), 0u);  // the stage fought
}

TEST_F(CombatMapScreen, AWonRepeatWithALuckyTicketOffersTheTicketInstead) {
    scenes::DungeonSelect args = afterBattle(true, 3);
    args.nLuckyTicket = 1;
    ex_pLuckyTicketBuyAddItemData->ltrr = 30;
    NewDungeonSelectRootLayer* map = open(args);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->windowKind(), NewDungeonSelectRootLayer::kLuckyTicketWindow);

    // The same battle won for the first time opens no ticket.
    args.nFirstClearDungeonNo = 10003;
    map = open(args);
    EXPECT_EQ(map->windowKind(), NewDungeonSelectRootLayer::kNoWindow);
}

TEST_F(CombatMapScreen, EachCoolDownEndsOnlyItsOwnStage) {
    const auto t = static_cast<std::int32_t>(now());
    // Two of the three boss stages rest, one for 2 seconds and one for 100, so the ends lie far
    // enough apart to tell them from each other.
    player().dungeonRaids = {{.dn = 10100, .rrt = t + 2, .irt = 0}, {.dn = 10101, .rrt = t + 100, .irt = 0}};
    NewDungeonSelectRootLayer* map =
        open({.nFromScene = 6, .nRegionIndex = 0, .nStageIndex = -1, .bWon = false, .bBossMode = true});
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->stages().size(), 3u);
    EXPECT_TRUE(map->stages()[0].bCooling);
    EXPECT_TRUE(map->stages()[1].bCooling);

    // Four seconds of frames pass the first end and stay far from the second, whose label must
    // still show a time.
    step(4);
    EXPECT_FALSE(map->stages()[0].bCooling);
    EXPECT_TRUE(map->stages()[1].bCooling);
    EXPECT_NE(map->coolDownLabel(1)->getTimeString(), "");
}

TEST_F(CombatMapScreen, AStageOpenedOnALaterPageIsAnnouncedByTheRightArrow) {
    // Stage 8 was cleared just now; stage 9 opens on the second page while the first one stays in view.
    player().ui.lcndn = 10008;
    // Returning from stage 2 keeps the first page in view. Pages hold eight stages, so index 9
    // falls on the second one (9 / 8 = 1).
    scenes::DungeonSelect args = afterBattle(true, 2);
    args.nFirstClearDungeonNo = 10008;
    NewDungeonSelectRootLayer* map = open(args);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->pager()->getCurrentScreen(), 0u);
    EXPECT_TRUE(map->isCombatStarting());  // touches wait for the announcement
    EXPECT_TRUE(map->stageSprite(9)->isVisible());
    step(1.2);
    EXPECT_FALSE(map->isCombatStarting());
    ASSERT_NE(map->rightArrowLight(), nullptr);
    EXPECT_TRUE(map->rightArrowLight()->isVisible());

    // A page scroll ends the blinking.
    map->pager()->getDelegate()->scrollLayerScrollingStarted(map->pager());
    EXPECT_FALSE(map->rightArrowLight()->isVisible());
}

TEST_F(CombatMapScreen, AStageOpenedOnTheShownPageFadesIn) {
    // Clearing stage 3 opens stage 4, and both lie among the first eight, so the new stage is on
    // the page already shown and needs no arrow.
    player().ui.lcndn = 10003;
    scenes::DungeonSelect args = afterBattle(true, 3);
    args.nFirstClearDungeonNo = 10003;
    NewDungeonSelectRootLayer* map = open(args);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isCombatStarting());
    // The frames run by open have only begun the fade, so the test asks for less than full opacity
    // rather than an exact value.
    EXPECT_LT(map->stageSprite(4)->opacity(), 255);
    step(1.1);
    EXPECT_FALSE(map->isCombatStarting());
    EXPECT_EQ(map->stageSprite(4)->opacity(), 255);
    EXPECT_FALSE(map->rightArrowLight()->isVisible());
}

TEST_F(CombatMapScreen, TheRegionTitleShowsOncePerRegion) {
    const scenes::DungeonSelect village{.nFromScene = 6, .nRegionIndex = 0};
    NewDungeonSelectRootLayer* map = open(village);
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->regionTitle(), nullptr);
    map = open(village);
    EXPECT_EQ(map->regionTitle(), nullptr);  // back in the same region
    map = open({.nFromScene = 6, .nRegionIndex = 1});
    EXPECT_NE(map->regionTitle(), nullptr);
    // The last normal region was 1, but the boss mode looks at its own record, which is still -1
    // since SetUp.
    map = open({.nFromScene = 6, .nRegionIndex = 0, .bBossMode = true});
    EXPECT_NE(map->regionTitle(), nullptr);  // the boss mode keeps its own
}

TEST_F(CombatMapScreen, ARegionWithoutStagesSaysSoAndShowsNoPages) {
    // The text has to be in place before the map opens, because the box is shown during set-up.
    // Its second number is the region index, 5.
    ex_pLanguageDic->set("newdungeonselectscene_001", "no stages %d %d");
    NewDungeonSelectRootLayer* map = open({.nFromScene = 6, .nRegionIndex = 5});
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->pageCount(), 0);
    // Stops the test here if no box came, since reading boxes[0] from an empty list would be
    // undefined.
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0], "알 림: no stages 0 5");
}

}  // namespace
}  // namespace dungeon::test
