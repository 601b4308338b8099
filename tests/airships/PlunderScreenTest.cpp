// The plunder scene and its popups on the stage, with the request queue held: the checks before a plunder in
// their order, the paid refresh, the convoy's states (also after a time in the background), a convoy's
// finish with its raids, the back key, and the revenge list's pages, rows and deletes.
#include <string>
#include <vector>

#include "AirshipsScreenFixture.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "airships/plunder/ConvoyLayer.h"
#include "airships/plunder/PlunderLayer.h"
#include "airships/plunder/PlunderRootLayer.h"
#include "airships/plunder/RevengeListLayer.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace airships::test {
namespace {

using Layer = PlunderRootLayer;

// Requests are recorded but not answered, so what follows a request directly is the client's own
// doing. Where an answer matters, a test hands it to the scene itself.
class PlunderScreen : public AirshipsScreenTest {
  protected:
    void SetUp() override {
        AirshipsScreenTest::SetUp();
        // Leaves room, so the bag check does not stop a plunder; the test of that check sets osc
        // to 0.
        player().ui.osc = 40;
        player().ui.dpc = 0;
        player().ui.dcc = 0;
        player().ui.cft = 0;
        player().plunderTargets.clear();
        // Target 1 is already plundered and the rest are open. That gives one slot with a success
        // mark, and as not all are plundered the refresh is not free for that reason.
        for (int32_t k = 0; k < 6; ++k) {
            player().plunderTargets.push_back({.index = k,
                                               .uno = 900001 + k,
                                               .nick = "Captain " + std::to_string(k),
                                               .mhn = 1 + k,
                                               .mhlv = 10 + k,
                                               .asrlv = k,
                                               .pr = k == 1 ? 1 : 0});
        }
        player().plunderDefenses.clear();
        // This is a static member that outlives the scene, so a value from an earlier test would
        // carry over. Set 600 seconds ahead, it keeps the refresh from being free by time.
        Layer::m_nRefreshTime = static_cast<int32_t>(time_error_adjustment()) + 600;
    }
    // The 0.8 seconds let the scene change finish, so the returned layer is the running one.
    // Player values that the scene reads while it is built must be set before this call.
    Layer* open() {
        director().replaceScene(scenes::build(scenes::Plunder{}));
        run(0.8);
        return runningRootLayer<Layer>();
    }
    // The losses follow from pdn, so an expected text can be worked out from the record: raid 3
    // lost 300 gold and 3 honour.
    static xPlunderDefenseData raid(int32_t pdn, int32_t vs) {
        return {.pdn = pdn,
                .pun = 900001 + pdn,
                .pnick = "Raider" + std::to_string(pdn),
                .pmhn = 2,
                .pmhlv = 30,
                .lgd = 100 * pdn,
                .lhr = pdn,
                .vs = vs};
    }
    // With no message open the text is empty, so a test that expects one fails in its comparison
    // and not on a null pointer.
    static std::string openMessage(Layer& layer) {
        const Message* open = layer.messages().current();
        return open != nullptr ? open->text : std::string();
    }
};

TEST_F(PlunderScreen, AnEmptyListIsAskedForAndTheSlotsWaitForIt) {
    player().plunderTargets.clear();
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(sent("requestPlunderTargetList"));
    // The scene stays closed to touches while the list is on its way, since its slots have nothing
    // to offer yet.
    EXPECT_FALSE(layer->IsTouchEnable());
    const int64_t refresh = time_error_adjustment() + 600;
    const std::string rd = R"({"lrt":)" + std::to_string(refresh) +
                           R"(,"ptl":[{"uno":900003,"nick":"Tamsin","mhn":5,"mhlv":7,"asrlv":0,"pr":0}]})";
    // The queue is held, so no answer would come by itself; it is built by hand and given to the
    // callback that would receive it.
    HttpResponsePacket answer = testing_support::handedAnswer("requestPlunderTargetList", 2006, rd);
    layer->onHttpRequestCompleted(&client(), &answer);
    run(1.1);
    EXPECT_TRUE(layer->IsTouchEnable());
    EXPECT_EQ(layer->nameLabel(0)->string(), "Lv.7 Tamsin");
    EXPECT_TRUE(layer->nameLabel(0)->isVisible());
    // The answer's lrt must reach the static member, as the scene takes the end of its count-down
    // from there.
    EXPECT_EQ(Layer::m_nRefreshTime, refresh);
    // A slot without a target takes no touch.
    tapButton(layer->button(Layer::kShipTag + 3));
    // The answer held a single target, so slot 3 lies beyond the end of the list and must be left
    // alone, not looked up.
    EXPECT_EQ(layer->openPopup(), Layer::OpenPopup::None);
}

// The order shows because each step breaks one rule while the later ones are checked on their own:
// the day's count beats the mark, the mark stops without a word, and the bag is asked about last.
TEST_F(PlunderScreen, APlunderChecksTheDaysCountThenThePlunderedMarkThenTheBag) {
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->successMark(1)->isVisible());
    EXPECT_FALSE(layer->nameLabel(1)->isVisible());

    // Slot 1 is plundered as well, so its tap breaks two rules at once. The message about the
    // count proves that this check comes first.
    player().ui.dpc = ex_pTemplateData->setting().dailyplundercnt;
    tapButton(layer->button(Layer::kShipTag + 1));
    EXPECT_EQ(openMessage(*layer), text("plunderscene_005"));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.1);

    player().ui.dpc = 0;
    tapButton(layer->button(Layer::kShipTag + 1));
    // With the count back at 0 the mark stops the tap silently: neither a message nor the target
    // popup opens.
    EXPECT_FALSE(layer->messages().isOpen());
    EXPECT_EQ(layer->openPopup(), Layer::OpenPopup::None);

    // Slot 0 is still open to plunder and the count is free, so the tap gets as far as the bag.
    player().ui.osc = 0;
    tapButton(layer->button(Layer::kShipTag + 0));
    EXPECT_EQ(openMessage(*layer), text("plunderscene_006"));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.5);
    // Confirming the bag message leads away from the plunder scene. The old pointer is only
    // compared here, as the layer may be gone.
    EXPECT_NE(runningRootLayer<Layer>(), layer);
}

TEST_F(PlunderScreen, TheTargetPopupShowsItsRewardAndTheBackKeyClosesOnlyIt) {
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Slot 2 holds the captain of level 10 + 2 = 12, whose row gives gold and honour but nothing
    // for the third reward line.
    tapButton(layer->button(Layer::kShipTag + 2));
    ASSERT_EQ(layer->openPopup(), Layer::OpenPopup::Target);
    PlunderLayer& popup = layer->targetPopup();
    ASSERT_TRUE(popup.isOpen());
    // Level 12's row: the rate of its convoy pay.
    EXPECT_TRUE(popup.isRewardShown(0));
    EXPECT_TRUE(popup.isRewardShown(1));
    EXPECT_FALSE(popup.isRewardShown(2));
    // A touch beside the popup's buttons reaches the scene, which ignores it while the popup is open.
    tapButton(layer->button(Layer::kBagTag));
    EXPECT_TRUE(popup.isOpen());

    director().backKey();
    run(0.5);
    EXPECT_FALSE(popup.isOpen());
    // Two things must agree after the back key: the popup is closed and the scene no longer counts
    // one as open. If only the first held, the scene would go on ignoring its buttons.
    EXPECT_EQ(layer->openPopup(), Layer::OpenPopup::None);
    EXPECT_EQ(runningRootLayer<Layer>(), layer);
    // Opening and closing the popup must not use up a plunder; the count goes up only when the
    // plunder is started from it.
    EXPECT_EQ(player().ui.dpc, 0);

    // A target whose level has no row opens without reward rows.
    player().plunderTargets[3].mhlv = 999;
    tapButton(layer->button(Layer::kShipTag + 3));
    ASSERT_TRUE(popup.isOpen());
    // The same popup object is used again, so the rows shown for level 12 have to be hidden, not
    // merely left unfilled.
    EXPECT_FALSE(popup.isRewardShown(0));
    EXPECT_FALSE(popup.isRewardShown(1));
}

TEST_F(PlunderScreen, APaidRefreshWithTooFewRubiesNamesTheShortfallAndSendsNothing) {
    player().ui.rb = 2;
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    tapButton(layer->button(Layer::kRefreshTag));
    const int32_t price = ex_pTemplateData->setting().plundertargetsrefreshruby;
    // The price is asked first even though 2 rubies cannot pay it; the shortfall, price - 2, is
    // named only after the player agrees.
    EXPECT_EQ(openMessage(*layer), support::formatText(text("plunderscene_003"), price));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.1);
    EXPECT_EQ(openMessage(*layer), support::formatText(text("common_004"), price - 2));
    // Sent without payment, the request could bring a new list for nothing, so the check must come
    // before both the request and the deduction.
    EXPECT_FALSE(sent("requestPlunderTargetList"));
    EXPECT_EQ(player().ui.rb, 2);

    // Every target plundered: free before its time.
    for (xPlunderTargetList& target : player().plunderTargets) {
        target.pr = 1;
    }
    // The shortfall message is still open and would stand in the way of the next tap, so it is
    // closed first.
    director().backKey();
    run(0.5);
    tapButton(layer->button(Layer::kRefreshTag));
    // The purse still holds only 2 rubies. That the request goes out at once shows the free case
    // is decided before the price is looked at.
    EXPECT_TRUE(sent("requestPlunderTargetList"));
}

TEST_F(PlunderScreen, TheRefreshCountDownShowsItsEndAlsoWhenEnteredAfterIt) {
    // The end lies five seconds in the past when the scene is built, so the count-down never gets
    // a last tick. It has to notice on entry that its time is over.
    Layer::m_nRefreshTime = static_cast<int32_t>(time_error_adjustment()) - 5;
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->refreshCountDown()->isTimeRunning());
}

TEST_F(PlunderScreen, AConvoyHidesItsButtonAndAnArrivalMetInTheBackgroundCanBeClaimed) {
    // With the day's convoys used up the badge disappears but the button stays, since it is the
    // button that tells the player why.
    player().ui.dcc = ex_pTemplateData->setting().dailyconvoycnt;
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->convoyBadge()->isVisible());
    tapButton(layer->button(Layer::kConvoyTag));
    EXPECT_EQ(openMessage(*layer), text("plunderscene_004"));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.1);

    player().ui.dcc = 0;
    tapButton(layer->button(Layer::kConvoyTag));
    ASSERT_EQ(layer->openPopup(), Layer::OpenPopup::ConvoyStart);
    ASSERT_TRUE(layer->convoyPopup().isOpen());
    ASSERT_TRUE(testing_support::tapLabel(text("convoylayer_003")));
    run(0.1);
    ASSERT_TRUE(sent("requestConvoyStart"));
    // No answer has come in yet: the start is counted on the client at the moment the request goes
    // out.
    EXPECT_EQ(player().ui.dcc, 1);
    const int32_t arrives = player().ui.cft;
    // The arrival is reckoned from the adjusted server time, not the device's clock, so that
    // client and server agree on when the convoy can be claimed.
    EXPECT_EQ(arrives, time_error_adjustment() + ex_pTemplateData->setting().convoysecs);
    // Neither button shows during the trip: a second convoy may not start, and there is nothing to
    // claim.
    EXPECT_FALSE(layer->button(Layer::kConvoyTag)->isVisible());
    EXPECT_FALSE(layer->button(Layer::kArrivalTag)->isVisible());
    EXPECT_EQ(layer->convoyStatus()->string(), text("plunderscene_000"));

    // Past the arrival while in the background: back in front, the arrival shows at once. Waiting for the
    // scene's next build would leave "under way" over an empty count-down, with nothing to claim and no
    // convoy button.
    layer->onEnterBackground();
    // This clock runs in milliseconds, hence the factor 1000, and the cast keeps the product in 64
    // bits. Five extra seconds put the time clearly past the arrival.
    clock->advance(static_cast<int64_t>(ex_pTemplateData->setting().convoysecs + 5) * 1000);
    layer->onEnterForeground();
    run(0.2);
    EXPECT_TRUE(layer->button(Layer::kArrivalTag)->isVisible());
    EXPECT_EQ(layer->convoyStatus()->string(), text("plunderscene_001"));
    EXPECT_FALSE(layer->button(Layer::kConvoyTag)->isVisible());
    tapButton(layer->button(Layer::kArrivalTag));
    EXPECT_TRUE(sent("requestConvoyFinish"));
}

TEST_F(PlunderScreen, AFinishAppendsItsRaidsAndShowsWhatTheyTook) {
    for (int32_t k = 1; k <= 4; ++k) {
        player().plunderDefenses.push_back(raid(k, 1));
    }
    // An arrival one second ago means the scene must offer the claim as soon as it is built,
    // without a count-down running out first.
    player().ui.cft = static_cast<int32_t>(time_error_adjustment()) - 1;
    const int64_t gold = player().ui.gd;
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->button(Layer::kArrivalTag)->isVisible());
    tapButton(layer->button(Layer::kArrivalTag));
    HttpResponsePacket answer = testing_support::handedAnswer(
        "requestConvoyFinish", 6009,
        R"({"rhr":4,"rgd":900,"pdl":[{"pdn":5,"pun":900002,"pnick":"Marrow","pmhn":4,"pmhlv":4,"lgd":100,"lhr":0,"vs":0},)"
        R"({"pdn":6,"pun":900003,"pnick":"Tamsin","pmhn":5,"pmhlv":7,"lgd":0,"lhr":0,"vs":1},)"
        R"({"pdn":7,"pun":900004,"pnick":"Rowan","pmhn":3,"pmhlv":60,"lgd":50,"lhr":0,"vs":0}]})");
    layer->onHttpRequestCompleted(&client(), &answer);
    run(0.2);
    EXPECT_EQ(player().ui.cft, 0);
    // The answer's 900 is added as it stands. The 100 and 50 that the raids took are for display
    // and must not be subtracted once more.
    EXPECT_EQ(player().ui.gd, gold + 900);
    // "maxplunderdefensecnt" 5 keeps the newest five: two old ones, then the three raids.
    ASSERT_EQ(player().plunderDefenses.size(), 5u);
    // Four old records and three raids make seven; the limit of five drops 1 and 2, so the list
    // runs from 3 to 7.
    EXPECT_EQ(player().plunderDefenses.front().pdn, 3);
    EXPECT_EQ(player().plunderDefenses.back().pdn, 7);
    // Raids 5 and 7 have vs 0 and can be revenged; raid 6 and the two old records were held off.
    EXPECT_EQ(layer->revengeBadge()->string(), "2");
    ConvoyResultLayer& result = layer->convoyResultPopup();
    ASSERT_TRUE(result.isOpen());
    EXPECT_EQ(result.line()->string(), text("convoyresultlayer_005"));
    // These lines sum up this convoy only: three raids including the one held off, 100 + 50 = 150
    // gold and no honour. The older records, although they carry losses of their own, stay out.
    EXPECT_EQ(result.leftLabel(1)->string(), support::formatText(text("convoyresultlayer_006"), 3));
    EXPECT_EQ(result.leftLabel(2)->string(), support::formatText(text("convoyresultlayer_007"), 150));
    EXPECT_EQ(result.leftLabel(3)->string(), support::formatText(text("convoyresultlayer_008"), 0));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.5);
    EXPECT_FALSE(result.isOpen());
    // The claim set cft back to 0, so the scene must swap its buttons without being built again.
    EXPECT_TRUE(layer->button(Layer::kConvoyTag)->isVisible());
    EXPECT_FALSE(layer->button(Layer::kArrivalTag)->isVisible());
}

TEST_F(PlunderScreen, TheRevengeListPagesItsRecordsAndDeletesInPlace) {
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    tapButton(layer->button(Layer::kRevengeTag));
    RevengeListLayer* list = layer->revengeList();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(testing_support::findLabel(*list, text("revengelistlayer_001")), nullptr);
    // An empty list still counts as one page, so the label never reads "1/0", and with nowhere to
    // go both arrows are hidden.
    EXPECT_EQ(list->arrows()->pageLabel()->string(), "1/1");
    EXPECT_FALSE(list->arrows()->leftArrow()->isVisible());
    EXPECT_FALSE(list->arrows()->rightArrow()->isVisible());
    list->closeButtonTouched(0);
    // Closing gives the list up and the scene holds null again. The old pointer is dead from here
    // on and is fetched anew after the next opening.
    EXPECT_EQ(layer->revengeList(), nullptr);

    player().plunderDefenses = {raid(1, 0), raid(2, 1), raid(3, 2), raid(4, 1), raid(5, 1)};
    tapButton(layer->button(Layer::kRevengeTag));
    list = layer->revengeList();
    ASSERT_NE(list, nullptr);
    // A page holds four rows: five records need two pages, and the four left after the delete fit
    // on one.
    EXPECT_EQ(list->arrows()->pageLabel()->string(), "1/2");
    // What a row offers depends on vs: 0 can be revenged and not deleted, while 1 and 2 can be
    // deleted and not revenged.
    EXPECT_TRUE(list->button(0)->isVisible());
    EXPECT_FALSE(list->button(RevengeListLayer::kDeleteTag + 0)->isVisible());
    EXPECT_FALSE(list->button(1)->isVisible());
    EXPECT_TRUE(list->button(RevengeListLayer::kDeleteTag + 1)->isVisible());
    EXPECT_TRUE(list->button(RevengeListLayer::kDeleteTag + 2)->isVisible());
    EXPECT_NE(testing_support::findLabel(*list, text("revengelistlayer_003")), nullptr);
    EXPECT_EQ(list->rowText(1)->string(), support::formatText(text("revengelistlayer_005"), "Raider2"));
    // Raid 3 has vs 2, so its row names what had been taken, 300 gold and 3 honour. The row of a
    // raid held off gives the name alone.
    EXPECT_EQ(list->rowText(2)->string(), support::formatText(text("revengelistlayer_004"), "Raider3", 300, 3));

    list->arrows()->rightArrowTouched();
    // The page slides over, so the half second must pass before the screen number and the arrows
    // are read.
    run(0.5);
    // The pager counts its screens from 0 and the label from 1, so screen 1 reads "2/2".
    EXPECT_EQ(list->pager()->getCurrentScreen(), 1u);
    EXPECT_EQ(list->arrows()->pageLabel()->string(), "2/2");
    EXPECT_FALSE(list->arrows()->rightArrow()->isVisible());
    EXPECT_TRUE(list->arrows()->leftArrow()->isVisible());

    // The only record of the last page goes: the list is built again on the page that is now last.
    tapButton(list->button(RevengeListLayer::kDeleteTag + 4));
    EXPECT_TRUE(sent("requestDeletePlunderDefense"));
    // The record goes from the client's list when the request is sent, without waiting for the
    // answer.
    ASSERT_EQ(player().plunderDefenses.size(), 4u);
    EXPECT_EQ(list->arrows()->pageLabel()->string(), "1/1");
    // Screen 1 no longer exists after the delete, so the position has to be pulled back to the
    // last page there is; kept as it was, it would point past the end.
    EXPECT_EQ(list->pager()->getCurrentScreen(), 0u);

    // A touch that starts on a row's button and drags away fires nothing.
    const ButtonSet::Button* revenge = list->button(0);
    ASSERT_NE(revenge, nullptr);
    const eng::Size size = revenge->sprite()->contentSize();
    // Touches are given in world coordinates, and the button sits inside the moved pages of the
    // list, so its own centre has to be converted first.
    const eng::Vec2 centre = revenge->sprite()->convertToWorldSpace({size.width / 2, size.height / 2});
    director().touchBegan(0, centre);
    // A frame is run between the touch's phases, so that start, move and end are each dealt with
    // on their own as with a real finger.
    director().step(1.0 / 60);
    director().touchMoved(0, centre + eng::Vec2{0, 40});
    director().step(1.0 / 60);
    director().touchEnded(0, centre + eng::Vec2{0, 40});
    run(0.1);
    // Had the drag counted as a tap, revenge would have started and led away to the battle. The
    // same list and the same scene show that it did not.
    EXPECT_EQ(layer->revengeList(), list);
    EXPECT_EQ(runningRootLayer<Layer>(), layer);
}

}  // namespace
}  // namespace airships::test
