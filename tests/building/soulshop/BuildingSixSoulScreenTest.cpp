// The six-soul summon on its own with the request queue held: a held status asks for nothing, its end asks
// anew (after an open message), the stones' edge, and an error that meets the shortage message waiting until
// the player has closed it; the make popup's recipe count, its make button, and its done button, which waits
// for the answer and the busy indicator's last quarter turn.
#include <algorithm>

#include "WidgetFixture.h"
#include "building/BuildingScenes.h"
#include "building/soulshop/SixDegreeSummonSoulRootLayer.h"
#include "building/soulshop/SixSoulAbsorberPopup.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

// Drives the real summon screen and its make popup with the request queue held, so that nothing is
// sent and the queue's length shows what the screen asked for. Answers are built by hand and
// passed to the screen's completion handler, after which time is run forward in small steps. The
// status and the player are globals that outlive a screen: a test sets them before open(), and the
// screen built next shows what the last one left there. Many checks compare the running root layer
// with an earlier pointer to tell whether the screen was built anew.
class BuildingSixSoulScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        building::registerScenes();
        // The messages are compared word for word later on, so the texts are set here with the
        // numbers' places in a known order.
        ex_pLanguageDic->set("sixdegreesummon_004", "Short by %d, holding %d.");
        ex_pLanguageDic->set("common_000", "OK");
        ex_pLocalLanguageDic->set("xbasenetwork_004", "The server refused.");
        *ex_p6SummonSoulStatus = {.lucky = 30, .maxlucky = 100, .nssc = 30, .nrb = 100, .srt = 0};
        // From here on requests stay in the queue, where queuedTasks() can count them.
        client().setHeld(true);
    }
    void TearDown() override {
        // The queue is emptied before the hold is lifted, so that no request left by a test goes
        // out afterwards.
        client().releaseAllRequestQueue();
        client().setHeld(false);
        *ex_p6SummonSoulStatus = {};
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    // Taps the middle of a button wherever it stands.
    void tapButton(ButtonSet::Button& button) {
        // The centre is taken in the button's own coordinates and then converted, so the tap lands
        // wherever its parents have placed it.
        const eng::Size size = button.sprite()->contentSize();
        const eng::Vec2 centre = button.sprite()->convertToWorldSpace({size.width / 2, size.height / 2});
        director().touchBegan(0, centre);
        // One frame passes between press and release, and one more lets the release take effect.
        run(1.0 / 60);
        director().touchEnded(0, centre);
        run(1.0 / 60);
    }
    // Matches by part of the file name, so neither folder nor extension needs to be given.
    long soundsPlayed(const std::string& effect) const {
        return std::count_if(audio.effects.begin(), audio.effects.end(),
                             [&](const std::string& file) { return file.find(effect) != std::string::npos; });
    }
    // Replaces the running scene and gives it 0.3 seconds to come up. The result is null if
    // another root layer is running by then. Pointers from an earlier open() belong to the scene
    // that was replaced.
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
    // An end time of 0 means that no luck is due to lapse, so there is nothing to count down to.
    EXPECT_FALSE(six->countdown()->isTimeRunning());
}

TEST_F(BuildingSixSoulScreen, TheStatusEndAsksForANewStatusOnceTheOpenMessageIsClosed) {
    // The end lies two seconds ahead on the adjusted clock, near enough to pass while the message
    // below is open.
    ex_p6SummonSoulStatus->srt = static_cast<int32_t>(time_error_adjustment() + 2);
    SixDegreeSummonSoulRootLayer* six = open();
    ASSERT_NE(six, nullptr);
    EXPECT_TRUE(six->countdown()->isTimeRunning());
    six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);  // no stones: the shortage opens
    ASSERT_TRUE(six->messages().isOpen());
    // Four seconds take the clock past the end. The open message holds the screen in place, and no
    // request is queued.
    tick(4);
    EXPECT_EQ(runningRootLayer<SixDegreeSummonSoulRootLayer>(), six);
    EXPECT_EQ(client().queuedTasks(), 0u);
    // Closing the message frees the screen to act on the end that has already passed.
    EXPECT_TRUE(six->messages().closeByBackKey());
    tick(2);
    SixDegreeSummonSoulRootLayer* rebuilt = runningRootLayer<SixDegreeSummonSoulRootLayer>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, six);
    EXPECT_EQ(client().queuedTasks(), 1u) << "the new screen asks for the status";
    // With the queue held no answer comes, so the new screen cannot become ready.
    EXPECT_FALSE(rebuilt->isReady());
}

TEST_F(BuildingSixSoulScreen, ExactlyThePriceSummonsAndOneLessIsShort) {
    // The price is 30 stones, so the two passes stand on either side of the edge.
    for (const int32_t stones : {30, 29}) {
        SCOPED_TRACE(stones);
        ex_pUserGameInfo->ui.ssc = stones;
        SixDegreeSummonSoulRootLayer* six = open();
        ASSERT_NE(six, nullptr);
        six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);
        if (stones == 30) {
            EXPECT_TRUE(six->isSummoning());
            // The stones leave the player's balance as soon as the summon starts, before any
            // answer is in.
            EXPECT_EQ(ex_pUserGameInfo->ui.ssc, 0);
            EXPECT_EQ(client().queuedTasks(), 1u);
        } else {
            EXPECT_FALSE(six->isSummoning());
            EXPECT_EQ(six->popupKind(), SixDegreeSummonSoulRootLayer::PopupKind::StoneShort);
            ASSERT_TRUE(six->messages().isOpen());
            EXPECT_EQ(six->messages().current()->text, "Short by 1, holding 29.");
            EXPECT_EQ(ex_pUserGameInfo->ui.ssc, 29);
        }
        // Empties the queue, so that the request of one pass is not counted in the next.
        client().releaseAllRequestQueue();
    }
}

TEST_F(BuildingSixSoulScreen, TheRubyShortageNamesTheShortfallAndTheRubiesHeld) {
    ex_pLanguageDic->set("sixdegreesummon_005", "Spend %d of your %d?");
    ex_pLanguageDic->set("common_004", "Short by %d ruby, holding %d.");
    // 60 ruby against a price of 100 leaves 40 short, the two numbers that the message must name.
    ex_pUserGameInfo->ui.rb = 60;
    SixDegreeSummonSoulRootLayer* six = open();
    ASSERT_NE(six, nullptr);
    six->specialSummonTouched(SixDegreeSummonSoulRootLayer::kSpecialSummonTag);
    // The question of spending comes first, even with too little ruby; the shortage is reported
    // only after it is agreed to.
    ASSERT_TRUE(six->messages().isOpen());
    run(0.5);
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    run(0.5);
    EXPECT_EQ(six->popupKind(), SixDegreeSummonSoulRootLayer::PopupKind::RubyShort);
    ASSERT_TRUE(six->messages().isOpen());
    EXPECT_EQ(six->messages().current()->text, "Short by 40 ruby, holding 60.");
    // The refused summon must not have taken any of the 60 ruby.
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 60);
}

TEST_F(BuildingSixSoulScreen, AnErrorWaitsBehindAnOpenMessageUntilItCloses) {
    // 10 stones against 30 open the shortage message, with 20 short.
    ex_pUserGameInfo->ui.ssc = 10;
    SixDegreeSummonSoulRootLayer* six = open();
    ASSERT_NE(six, nullptr);
    six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);
    ASSERT_TRUE(six->messages().isOpen());

    // A refused answer of the screen's own arrives while the shortage is open.
    HttpResponsePacket refused =
        testing_support::handedAnswer(SixDegreeSummonSoulRootLayer::kSummonRequestTag, 4028, R"({"scenedata":{}})");
    // The helper builds a successful answer, so its result code is turned into a refusal by hand.
    // The position is asserted first, because replace() throws when given npos.
    const size_t at = refused.body.find(R"("rc":0)");
    ASSERT_NE(at, std::string::npos);
    refused.body.replace(at, 6, R"("rc":99)");
    six->onHttpRequestCompleted(&client(), &refused);
    run(0.1);
    // The shortage stays on top with its text unchanged while the error waits its turn behind it.
    ASSERT_TRUE(six->messages().isOpen());
    EXPECT_EQ(six->messages().current()->text, "Short by 20, holding 10.");
    EXPECT_TRUE(six->messages().isWaiting());

    // Closed by the player, it makes way for the error.
    EXPECT_TRUE(six->messages().closeByBackKey());
    run(0.1);
    ASSERT_TRUE(six->messages().isOpen());
    EXPECT_EQ(six->messages().current()->text, "The server refused.");
    // Even with the error in view, the screen itself must not take touches again.
    EXPECT_FALSE(six->IsTouchEnable());
}

TEST_F(BuildingSixSoulScreen, ASuccessEmptiesTheGaugeAndAFailureShowsTheLuckGained) {
    struct Case {
        int32_t drawn;
        const char* gauge;  // on the screen built anew, from the stored status
    };
    // The answer's luck is 45 either way: a success shows 0 whatever the server says, a failure 45 - 30.
    for (const Case c : {Case{90050, "0 / 100"}, Case{0, "45 / 100"}}) {
        SCOPED_TRACE(c.drawn);
        *ex_p6SummonSoulStatus = {.lucky = 30, .maxlucky = 100, .nssc = 30, .nrb = 100, .srt = 0};
        // Exactly the price, refilled on each pass because the summon spends it.
        ex_pUserGameInfo->ui.ssc = 30;
        SixDegreeSummonSoulRootLayer* six = open();
        ASSERT_NE(six, nullptr);
        six->normalSummonTouched(SixDegreeSummonSoulRootLayer::kNormalSummonTag);
        HttpResponsePacket answer = testing_support::handedAnswer(
            SixDegreeSummonSoulRootLayer::kSummonRequestTag, 4028,
            R"({"in":)" + std::to_string(c.drawn) +
                R"(,"scenedata":{"mac90050":1,"lucky":45,"maxlucky":7,"nssc":30,"nrb":100,"srt":0}})");
        six->onHttpRequestCompleted(&client(), &answer);
        // Takes away the summon's own request, so that the empty queue at the end shows that the
        // rebuilt screen asked for nothing.
        client().releaseAllRequestQueue();
        bool sawFailure = false;
        // Steps frame by frame for at most six seconds, and stops as soon as the screen is
        // replaced. `six` is not used after that.
        for (int frame = 0; frame < 6 * 60 && runningRootLayer<SixDegreeSummonSoulRootLayer>() == six; ++frame) {
            // The label is read on the first frame that shows the failure. The flag also records
            // that the failure appeared at all, which is compared with the drawn kind after the
            // loop.
            if (six->isFailureShown() && !sawFailure) {
                sawFailure = true;
                EXPECT_EQ(six->luckGainLabel()->string(), ".15");
            }
            // A tap on the result counts only once the button is visible and touches are on, so
            // both are awaited before it is pressed.
            if (six->button(SixDegreeSummonSoulRootLayer::kResultTag)->isVisible() && six->IsTouchEnable()) {
                EXPECT_TRUE(six->isKindLit(90050));
                six->resultButtonTouched(SixDegreeSummonSoulRootLayer::kResultTag);
            }
            run(1.0 / 60);
        }
        EXPECT_EQ(sawFailure, c.drawn == 0);
        SixDegreeSummonSoulRootLayer* rebuilt = runningRootLayer<SixDegreeSummonSoulRootLayer>();
        ASSERT_NE(rebuilt, nullptr);
        ASSERT_NE(rebuilt, six);
        // The answer carries a full value of 7, yet the gauge must still read 100, the value
        // already in the status.
        EXPECT_EQ(rebuilt->gaugeLabel()->string(), c.gauge) << "the full value is 4027's alone";
        EXPECT_EQ(client().queuedTasks(), 0u);
    }
}

// The make popup of kind 90049 (from 90033 and 90044) over two souls of the first recipe soul and one of the
// second, with or without a core.
class BuildingSixSoulMakePopup : public BuildingSixSoulScreen {
  protected:
    // The base fixture runs first, since it sets up the tables and the status that are filled in
    // further here. The names and experience given to the rows turn up again in the popup's lines.
    void SetUp() override {
        BuildingSixSoulScreen::SetUp();
        for (const auto& [itemNo, name, grade, basic] :
             {std::tuple{90049, "Dawn", 6, 400}, std::tuple{90033, "Might IV", 4, 200},
              std::tuple{90044, "Life V", 5, 250}}) {
            ItemTemplate row;
            row.itemno = itemNo;
            row.name = name;
            row.itemtype = 90;
            row.souldegree = grade;
            row.soultype1 = 1;
            row.soulbasicexp = basic;
            putRow(itemNo, row);
        }
        ex_pLanguageDic->set("sixsoulabsorber_002", "Ready.");
        ex_pLanguageDic->set("sixsoulabsorber_004", "Exp %d");
        ex_pLanguageDic->set("sixsoulabsorber_005", "Level %d");
        ex_pLanguageDic->set("sixsoulabsorber_006", "Missing.");
        xUserGameInfo& player = *ex_pUserGameInfo;
        // ownItems is in ascending number order, unlike slotDisks below, so the tests can tell
        // which of the two lists decides the choice.
        player.ownItems = {{.on = 90033000, .in = 90033, .cnt = 1, .de = 4, .xp = 120},
                           {.on = 90033004, .in = 90033, .cnt = 1, .de = 4, .xp = 7},
                           {.on = 90044000, .in = 90044, .cnt = 1, .de = 5, .xp = 300}};
        // 90033000 stands last although its number is the lower one, so choosing by list order and
        // choosing by highest number give different souls.
        player.slotDisks = {{.on = 90033004, .cnt = 1}, {.on = 90044000, .cnt = 1}, {.on = 90033000, .cnt = 1}};
        player.ownItemsChanged();
    }
    // Sets the cores of kind 90049, the first entry of mac, before the screen is built, then
    // touches that kind to open the popup. The popup belongs to the new screen, so one from an
    // earlier call must not be used again.
    SixSoulAbsorberPopup* openPopup(int32_t cores) {
        ex_p6SummonSoulStatus->mac[0] = cores;
        SixDegreeSummonSoulRootLayer* six = open();
        if (six == nullptr) {
            return nullptr;
        }
        six->kindTouched(90049);
        return six->makePopup();
    }
    static bool makeShown(const SixSoulAbsorberPopup& popup) {
        return popup.button(SixSoulAbsorberPopup::kMakeTag)->isVisible();
    }
};

TEST_F(BuildingSixSoulMakePopup, TheLastSoulOfTheListIsChosenAndTheMakeShowsOnlyWithEverythingHeld) {
    SixSoulAbsorberPopup* missing = openPopup(0);
    ASSERT_NE(missing, nullptr);
    // Two souls of the first kind and one of the second are held, whatever the number of cores.
    EXPECT_EQ(missing->held().count, (std::array<int32_t, 2>{2, 1}));
    EXPECT_EQ(missing->held().chosen[0], 90033000) << "the later one in list order";
    EXPECT_EQ(missing->line(0)->string(), "Missing.");
    EXPECT_EQ(missing->line(1)->string(), "Dawn     0 / 1");
    EXPECT_EQ(missing->line(2)->string(), "Might IV     2 / 1");
    EXPECT_FALSE(makeShown(*missing)) << "both souls are held, but no core";

    // Opens a new screen with one core; `missing` is not read from here on.
    SixSoulAbsorberPopup* popup = openPopup(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->line(0)->string(), "Ready.");
    // The 120 is that of soul 90033000, the last in the list. Had 90033004 been chosen, its 7
    // would have given 757.
    EXPECT_EQ(popup->line(2)->string(), "Exp 870") << "200 + 120 + 300 + 250";
    EXPECT_TRUE(makeShown(*popup));
    // Picking a picture swaps the lines for that part's own count and hides the make button until
    // the centre is picked again.
    popup->pictureTouched(SixSoulAbsorberPopup::kCoreTag);
    EXPECT_EQ(popup->line(0)->string(), "Dawn  1 / 1");
    EXPECT_EQ(popup->line(2)->string(), "");
    EXPECT_FALSE(makeShown(*popup));
    popup->pictureTouched(SixSoulAbsorberPopup::kCentreTag);
    EXPECT_TRUE(makeShown(*popup)) << "the centre again brings the make back";
}

// Walks the popup through a make in order: the souls are given up, the answer arrives, the busy
// indicator runs out, and only then does the done button lead back. Each stage is checked for what
// must not work yet.
TEST_F(BuildingSixSoulMakePopup, AfterTheMakeOnlyDoneActsOnceTheAnswerIsInAndTheBusyTurnHasEnded) {
    SixSoulAbsorberPopup* popup = openPopup(1);
    ASSERT_NE(popup, nullptr);
    SixDegreeSummonSoulRootLayer* six = runningRootLayer<SixDegreeSummonSoulRootLayer>();
    popup->makeButtonTouched(SixSoulAbsorberPopup::kMakeTag);
    run(0.3);
    ASSERT_TRUE(popup->isDone());
    EXPECT_EQ(client().queuedTasks(), 1u);
    // Three unworn souls less the two chosen leave just 90033004.
    EXPECT_EQ(ex_pUserGameInfo->slotDisks.size(), 1u) << "both souls are given up before the request";
    popup->pictureTouched(SixSoulAbsorberPopup::kFirstSoulTag);
    EXPECT_EQ(popup->selection(), SixSoulAbsorberPopup::kCentreTag) << "the pictures are frozen";

    // The answer brings the new soul, the list of unworn souls after the make and a status that
    // names no core of kind 90049.
    HttpResponsePacket made = testing_support::handedAnswer(
        SixDegreeSummonSoulRootLayer::kMakeRequestTag, 4029,
        R"({"oi":{"on":90049000,"in":90049,"cnt":1,"de":6,"xp":870},"sd":[90033004,90049000],)"
        R"("scenedata":{"lucky":30,"nssc":30,"nrb":100,"srt":0}})");
    six->onHttpRequestCompleted(&client(), &made);
    run(0.55);  // the answer's half second: ready, while the indicator ends the quarter turn under way
    EXPECT_TRUE(popup->isReady());
    EXPECT_TRUE(popup->isBusy());
    // Pressed too early on purpose: the answer is in, but the indicator is still turning, so the
    // press must have no effect.
    popup->closeButtonTouched(SixSoulAbsorberPopup::kDoneTag);
    run(0.1);
    EXPECT_EQ(runningRootLayer<SixDegreeSummonSoulRootLayer>(), six) << "the done button waits for the indicator";
    // With these 0.3 seconds, 0.95 have passed since the answer, and the indicator has come to
    // rest.
    run(0.3);
    EXPECT_FALSE(popup->isBusy());
    popup->closeButtonTouched(SixSoulAbsorberPopup::kDoneTag);
    run(0.1);
    SixDegreeSummonSoulRootLayer* rebuilt = runningRootLayer<SixDegreeSummonSoulRootLayer>();
    ASSERT_NE(rebuilt, nullptr);
    // A different pointer shows that done led to a screen built anew, not back to the old one.
    EXPECT_NE(rebuilt, six);
    EXPECT_FALSE(rebuilt->isKindLit(90049)) << "the core is spent";
}

TEST_F(BuildingSixSoulMakePopup, TheCloseButtonsSoundOnceAndLeadBack) {
    SixSoulAbsorberPopup* popup = openPopup(0);
    ASSERT_NE(popup, nullptr);
    // Forgets the sounds of opening the popup, so that the count covers the tap alone.
    audio.effects.clear();
    // A real touch is used instead of calling the handler, so a sound played both by the button
    // and by its handler would be counted twice.
    tapButton(*popup->button(SixSoulAbsorberPopup::kCloseTag));
    run(0.1);
    EXPECT_EQ(soundsPlayed("basic_button"), 1);
    SixDegreeSummonSoulRootLayer* six = runningRootLayer<SixDegreeSummonSoulRootLayer>();
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->makePopup(), nullptr) << "built anew without the popup";
    // Cleared again, as the popup's own close has just added one.
    audio.effects.clear();
    tapButton(*six->button(SixDegreeSummonSoulRootLayer::kCloseTag));
    EXPECT_EQ(soundsPlayed("basic_button"), 1);
    run(0.5);
    // A null result means that a different root layer is running, so the summon screen has been
    // left.
    EXPECT_EQ(runningRootLayer<SixDegreeSummonSoulRootLayer>(), nullptr) << "off to the soul shop";
}

}  // namespace
