// The exploration map on the stage, with the request queue held: the own ruins it keeps from a ruin list, and
// the hold animations over its ruins.
#include "AirshipsScreenFixture.h"
#include "airships/ExploreRootLayer.h"
#include "engine/animation/AnimationNode.h"
#include "network/ServerClock.h"
#include "support/HandedAnswer.h"

namespace airships::test {
namespace {

constexpr int32_t kCorwin = 900006;

class ExploreMapScreen : public AirshipsScreenTest {
  protected:
    ExploreRootLayer* openMap(bool requestList) {
        director().replaceScene(scenes::build(scenes::Explore{.fromScene = 0, .requestList = requestList}));
        run(0.8);
        return runningRootLayer<ExploreRootLayer>();
    }
    static int32_t now() { return static_cast<int32_t>(time_error_adjustment()); }
};

TEST_F(ExploreMapScreen, ARuinListKeepsOnlyTheMapsRuinsAndTheLockStandsOnTheNextOne) {
    player().openedRuins = {{.rn = 1, .lv = 1}};
    ExploreRootLayer* map = openMap(true);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(sent("requestRuinList"));
    client().releaseAllRequestQueue();
    // Records numbered outside 1 to 10 are not stored: counted, they would put the lock on the fifth ruin.
    HttpResponsePacket packet = testing_support::handedAnswer(
        "requestRuinList", 6031,
        R"({"psc":0,"ordl":[{"rn":1,"lv":2},{"rn":11,"lv":1},{"rn":2,"lv":1},{"rn":0,"lv":1}]})");
    map->onHttpRequestCompleted(&client(), &packet);
    run(0.2);
    ASSERT_EQ(player().openedRuins.size(), 2u);
    EXPECT_EQ(player().openedRuins[0].lv, 2);
    EXPECT_EQ(player().openedRuins[1].rn, 2);
    EXPECT_TRUE(map->ruin(3).lock->isVisible());
    EXPECT_FALSE(map->ruin(5).lock->isVisible());
    EXPECT_TRUE(map->IsTouchEnable());
}

TEST_F(ExploreMapScreen, AHoldAnimationHiddenWhenItsSectionEndsPlaysOnWhenShownAgain) {
    player().openedRuins = {
        {.rn = 1, .lv = 1, .ert = 0, .pun = kCorwin, .pnick = "Corwin", .pmhn = 6, .art = now() + 100}};
    ExploreRootLayer* map = openMap(false);
    ASSERT_NE(map, nullptr);
    eng::AnimationNode& occupation = *map->ruin(1).occupation;
    ASSERT_TRUE(occupation.isVisible());
    EXPECT_TRUE(occupation.isPlaying());

    // The occupation ends while the section plays, and the section ends while the animation is hidden.
    player().openedRuins[0].art = now() - 1;
    map->onEnterForeground();
    EXPECT_FALSE(occupation.isVisible());
    run(2.5);

    // Occupied again in the same scene: the animation shows and still plays.
    player().openedRuins[0].art = now() + 100;
    map->onEnterForeground();
    EXPECT_TRUE(occupation.isVisible());
    EXPECT_TRUE(occupation.isPlaying());
}

}  // namespace
}  // namespace airships::test
