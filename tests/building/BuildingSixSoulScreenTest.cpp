// The six-soul summon on its own with the request queue held: a held status asks for nothing, its end asks
// anew (after an open message), the stones' edge, and an error that meets the shortage message waiting until
// the player has closed it.
#include "WidgetFixture.h"
#include "building/BuildingScenes.h"
#include "building/SixDegreeSummonSoulRootLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"

namespace {

// Every test starts with the status already in the global record, the texts fixed so that messages
// can be compared word for word, and the client's queue held so that a screen's requests can be
// counted. nssc is the normal summon's price, 30 stones here, and the tests vary the player's ssc
// around it.
class BuildingSixSoulScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        building::registerScenes();
        ex_pLanguageDic->set("sixdegreesummon_004", "Short by %d, holding %d.");
        ex_pLanguageDic->set("common_000", "OK");
        ex_pLocalLanguageDic->set("xbasenetwork_004", "The server refused.");
        *ex_p6SummonSoulStatus = {.lucky = 30, .maxlucky = 100, .nssc = 30, .nrb = 100, .srt = 0};
        client().setHeld(true);
    }
    // The queue is emptied before the hold is lifted, so no test leaves a request behind. The
    // status is global and is cleared too, or the next suite would find one held.
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        *ex_p6SummonSoulStatus = {};
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    // The running scene is replaced, so a pointer from an earlier call must not be used after this
    // one.
    SixDegreeSummonSoulRootLayer* open() {
        director().replaceScene(scenes::build(scenes::SixDegreeSummonSoul{}));
        run(0.3);
        return runningRootLayer<SixDegreeSummonSoulRootLayer>();
    }
};

TEST_F(BuildingSixSoulScreen, AHeldStatusIsShownWithoutARequestAndNoEndTimeRunsNoCountDown) {
    SixDegreeSummonSoulRootLayer* six = open();
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(client().queuedTasks(), 0u);
    EXPECT_TRUE(six->IsTouchEnable());
    EXPECT_EQ(six->gaugeLabel()->string(), "30 / 100");
    EXPECT_FALSE(six->countdown()->isTimeRunning());
}

TEST_F(BuildingSixSoulScreen, TheStatusEndAsksForANewStatusOnceTheOpenMessageIsClosed) {
    // The end lies 2 seconds past the game's clock: tick(4) passes it while the message is open.
    ex_p6SummonSoulStatus->srt = static_cast<int32_t>(time_error_adjustment() + 2);
    SixDegreeSummonSoulRootLayer* six = open();
    ASSERT_NE(six, nullptr);
    EXPECT_TRUE(six->countdown()->isTimeRunning());
    six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);  // no stones: the shortage opens
    ASSERT_TRUE(six->messages().isOpen());
    tick(4);
    EXPECT_EQ(runningRootLayer<SixDegreeSummonSoulRootLayer>(), six);
    // The end has passed, but a rebuild now would take the open message away, so nothing may be
    // asked yet.
    EXPECT_EQ(client().queuedTasks(), 0u);
    EXPECT_TRUE(six->messages().closeByBackKey());
    tick(2);
    SixDegreeSummonSoulRootLayer* rebuilt = runningRootLayer<SixDegreeSummonSoulRootLayer>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, six);
    EXPECT_EQ(client().queuedTasks(), 1u) << "the new screen asks for the status";
    // The request stays in the held queue, so the new screen cannot become ready here.
    EXPECT_FALSE(rebuilt->isReady());
}

// With a price of 30, 30 stones leave 0 and send one request; 29 are short by 1 and stay
// untouched. The queue is held, so the client takes the stones before any answer.
TEST_F(BuildingSixSoulScreen, ExactlyThePriceSummonsAndOneLessIsShort) {
    for (const int32_t stones : {30, 29}) {
        SCOPED_TRACE(stones);
        ex_pUserGameInfo->ui.ssc = stones;
        SixDegreeSummonSoulRootLayer* six = open();
        ASSERT_NE(six, nullptr);
        six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);
        if (stones == 30) {
            EXPECT_TRUE(six->isSummoning());
            EXPECT_EQ(ex_pUserGameInfo->ui.ssc, 0);
            EXPECT_EQ(client().queuedTasks(), 1u);
        } else {
            EXPECT_FALSE(six->isSummoning());
            EXPECT_EQ(six->popupKind(), SixDegreeSummonSoulRootLayer::PopupKind::StoneShort);
            ASSERT_TRUE(six->messages().isOpen());
            EXPECT_EQ(six->messages().current()->text, "Short by 1, holding 29.");
            EXPECT_EQ(ex_pUserGameInfo->ui.ssc, 29);
        }
        // The first pass leaves its summon queued; it must not reach into the second pass.
        client().releaseAllRequestQueue();
    }
}

TEST_F(BuildingSixSoulScreen, AnErrorWaitsBehindAnOpenMessageUntilItCloses) {
    ex_pUserGameInfo->ui.ssc = 10;
    SixDegreeSummonSoulRootLayer* six = open();
    ASSERT_NE(six, nullptr);
    six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);
    ASSERT_TRUE(six->messages().isOpen());

    // A refused answer of the screen's own arrives while the shortage is open.
    HttpResponsePacket refused =
        testing_support::handedAnswer(SixDegreeSummonSoulRootLayer::kSummonRequestTag, 4028, R"({"scenedata":{}})");
    // Only the result code is changed, 0 to 99; the length 6 is that of the text searched for. The
    // check on the position keeps replace from throwing.
    const size_t at = refused.body.find(R"("rc":0)");
    ASSERT_NE(at, std::string::npos);
    refused.body.replace(at, 6, R"("rc":99)");
    // The answer is handed straight to the screen, because the held queue brings none.
    six->onHttpRequestCompleted(&client(), &refused);
    run(0.1);
    ASSERT_TRUE(six->messages().isOpen());
    EXPECT_EQ(six->messages().current()->text, "Short by 20, holding 10.");
    // The shortage (30 - 10 = 20) stays on top and the error queues behind it.
    EXPECT_TRUE(six->messages().isWaiting());

    // Closed by the player, it makes way for the error.
    EXPECT_TRUE(six->messages().closeByBackKey());
    run(0.1);
    ASSERT_TRUE(six->messages().isOpen());
    EXPECT_EQ(six->messages().current()->text, "The server refused.");
    EXPECT_FALSE(six->IsTouchEnable());
}

}  // namespace
