// The achievement scene on its own with the request queue held: the rows are drawn at the window's scale,
// a failed list ("rs" 2 among the failures) empties the queue as soon as it arrives, and before the function
// opens a second touch while the screen is already leaving takes no second record off the back stack.
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "building/BuildingScenes.h"
#include "building/achievement/AchievementLayer.h"
#include "data/tables/CommerceTables.h"
#include "engine/render/Sprite.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"

namespace {

class BuildingAchievementScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        building::registerScenes();
        client().setHeld(true);
        // One kind of one level, met by the progress below.
        putRow(4, 1,
               AchievementTemplate{.achievementtype = 4,
                                   .achievementlv = 1,
                                   .mainherolv = 1,
                                   .name = "Recruiter I",
                                   .target = 1,
                                   .gifttype1 = 6,
                                   .giftcnt1 = 100});
        store->achievementLevelMax[4] = 1;
        ex_pUserGameInfo->ui.mhlv = 1;
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        XBaseSceneManager::create()->stackClear();
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    AchievementLayer* open() {
        director().replaceScene(scenes::build(scenes::Achievement{}));
        run(0.5);
        return runningRootLayer<AchievementLayer>();
    }
};

TEST_F(BuildingAchievementScreen, RowsAreDrawnAtTheWindowsScale) {
    for (const auto& [width, height] : {std::pair{800, 480}, std::pair{1200, 720}}) {
        SCOPED_TRACE(width);
        setScreenMetrics(width, height, width, height);
        AchievementLayer* screen = open();
        ASSERT_NE(screen, nullptr);
        HttpResponsePacket answer =
            testing_support::handedAnswer(AchievementLayer::kListTag, 8011, R"([{"at":4,"pn":1,"tgll":0}])");
        screen->onHttpRequestCompleted(&client(), &answer);
        ASSERT_EQ(screen->rows().size(), 1u);
        ButtonSet::Button* claim = screen->rowButton(0);
        ASSERT_NE(claim, nullptr);
        // The claim button's look is 66 units wide, and it sits 620 units into the row.
        const eng::Rect box = claim->sprite()->boundingBox();
        EXPECT_FLOAT_EQ(box.size.width, 66 * ex_fScale);
        EXPECT_FLOAT_EQ(box.origin.x, 620 * ex_fScale);
    }
}

TEST_F(BuildingAchievementScreen, AFailedListEmptiesTheQueueAtOnce) {
    for (const int rs : {2, 7}) {
        SCOPED_TRACE(rs);
        AchievementLayer* screen = open();
        ASSERT_NE(screen, nullptr);
        XBaseLayer::postOptimistic("queuedBehind", "{}");
        ASSERT_EQ(client().queuedTasks(), 2u);
        HttpResponsePacket answer = testing_support::handedAnswer(AchievementLayer::kListTag, 8011, "[]");
        answer.body.replace(answer.body.find(R"("rs":0)"), 6, R"("rs":)" + std::to_string(rs));
        screen->onHttpRequestCompleted(&client(), &answer);
        EXPECT_EQ(client().queuedTasks(), 0u);
        ASSERT_TRUE(screen->messages().isOpen());
        EXPECT_EQ(screen->messages().current()->z, 100);
        EXPECT_FALSE(screen->IsTouchEnable());
        screen->messages().displace();
    }
}

TEST_F(BuildingAchievementScreen, BeforeTheFunctionOpensOnlyTheFirstTouchGoesBack) {
    putRow(0, FunctionTemplate{.archievement = 5});
    XBaseSceneManager& stack = *XBaseSceneManager::create();
    stack.stackPush(scenes::stackRecord(scenes::Pub{}));
    stack.stackPush(SCENEDATA::make(34, {6}));
    AchievementLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isLocked());
    EXPECT_EQ(client().queuedTasks(), 0u);
    tap({400, 240});
    EXPECT_EQ(stack.count(), 1);
    // The fade is under way: a second touch, with one finger or two, leaves the pub's record where it is.
    tap({400, 240});
    director().touchBegan(0, at(300, 200));
    director().touchBegan(1, at(500, 200));
    director().touchEnded(1, at(500, 200));
    director().touchEnded(0, at(300, 200));
    EXPECT_EQ(stack.count(), 1);
}

}  // namespace
