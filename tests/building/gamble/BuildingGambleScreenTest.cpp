// The dice gamble on its own with the request queue held and the answers handed in: a roll whose answer
// names no box closes the board once its result has played.
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "building/BuildingScenes.h"
#include "building/gamble/GambleRootLayer.h"
#include "data/rules/Deliveries.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"

namespace {

// Plays one roll on the real gamble screen while the HTTP client is held, so that the test decides
// what the server answers. The fixture builds the scene, writes a running board straight into the
// global gamble and player records, and has the layer apply them. The test then presses the normal
// roll, hands its answer to the layer's completion callback and steps time until the roll has
// played out. Both the layer and the test read the same global records, so they must be filled
// before applyState.
class BuildingGambleScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        building::registerScenes();
        // Each text is its own key, which lets the test compare the shown line by key.
        for (const char* key : {"gamblescene_000", "gamblescene_001", "gamblescene_002"}) {
            ex_pLanguageDic->set(key, key);
        }
        ex_pLanguageDic->set("gamblescene_004", "Boxes won: %d");
        client().setHeld(true);
    }
    void TearDown() override {
        // The queue is emptied before the hold is lifted, so that nothing queued here goes out
        // afterwards.
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }

    // The board of a running period with one box won, as its state answer leaves it.
    GambleRootLayer* openBoard() {
        director().replaceScene(scenes::build(scenes::Gamble{}));
        run(0.5);
        client().releaseAllRequestQueue();
        GambleRootLayer* gamble = runningRootLayer<GambleRootLayer>();
        if (gamble == nullptr) {
            return nullptr;
        }
        xGambleData& board = *ex_pGambleData;
        for (xGambleRewardData& box : board.rewards) {
            box = {.gt = rules::kGiftGold, .cnt = 100};
        }
        board.curidx = 0;
        board.dct = 1;
        board.dcp = 1000;
        board.gcrb = 10;
        board.ndtn = 5;
        xUserInfo& user = ex_pUserGameInfo->ui;
        const int64_t now = time_error_adjustment();
        // Started a minute ago with an hour to go, far more than the thirty seconds a roll needs.
        user.gbst = static_cast<int32_t>(now - 60);
        user.gbet = static_cast<int32_t>(now + 3600);
        user.gbrw = 2;
        user.gd = 5000;
        gamble->applyState();
        run(1.0);
        return gamble;
    }
};

TEST_F(BuildingGambleScreen, ARollAnsweredWithAnIndexOutsideTheBoxesClosesTheBoard) {
    GambleRootLayer* gamble = openBoard();
    ASSERT_NE(gamble, nullptr);
    ASSERT_EQ(gamble->shownInfo(), "gamblescene_000");
    gamble->gambleNormalButtonTouched(GambleRootLayer::kNormalRollTag);
    ASSERT_TRUE(gamble->isRolling());
    // The price of 1000 leaves the 5000 gold at the touch, before an answer has come.
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 4000);

    // Index 9 lies past the six boxes, whose last index is 5.
    HttpResponsePacket answer = testing_support::handedAnswer(GambleRootLayer::kDiceTag, 8032,
                                                              R"({"curidx":9,"cdtn":5,"ndtn":6,"dn1":3,"dn2":4})");
    gamble->onHttpRequestCompleted(&client(), &answer);
    // At most 100 steps of 0.1, ten seconds of play, so a roll that never ends fails the next
    // assertion and does not hang the test.
    for (int step = 0; step < 100 && gamble->isRolling(); ++step) {
        run(0.1);
    }
    ASSERT_FALSE(gamble->isRolling());
    EXPECT_EQ(gamble->shownInfo(), "gamblescene_001");
    EXPECT_FALSE(gamble->button(GambleRootLayer::kNormalRollTag)->isVisible());
    EXPECT_FALSE(gamble->button(GambleRootLayer::kSureRollTag)->isVisible());
    EXPECT_FALSE(gamble->button(GambleRootLayer::kTakeTag)->isVisible());
    EXPECT_FALSE(gamble->scoreBoard()->isVisible());
}

}  // namespace
