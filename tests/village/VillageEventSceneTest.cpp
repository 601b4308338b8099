// The event scene with the real client and the local server: what the rows show, a timed reward whose time
// has passed, the review row's two touches, joining, the partner's code and call, the coupon window that
// this edition keeps hidden, and the page guard of the receive buttons.
#include <string>

#include "EventSceneSteps.h"
#include "JourneyFixture.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "village/BlessPopup.h"
#include "village/events/CouponInputLayer.h"

namespace village::test {
namespace {

class VillageEventScene : public VillageJourneyFixture {
  protected:
    // The veteran; with `eventsOnly` its function-open progress is just enough for the event icon, below the
    // kingdom rows'.
    EventLayer* open(bool eventsOnly = false) {
        start("veteran");
        if (eventsOnly) {
            const int openProgress = ex_pTemplateData->functionOpen().event;
            editPlayer([openProgress](server::PlayerRecord& player) { player.game.ui.ofn = openProgress; });
            logIn();
        }
        VillageRootLayer* village = enterVillage();
        if (!village) {
            return nullptr;
        }
        client().advance(1);
        return openEvents(client(), *village);
    }
    const EventData& row(EventLayer& events, int eventNo) {
        return events.rows()[static_cast<size_t>(rowOf(events, eventNo))];
    }
    const EventLayer::RowNodes& nodes(EventLayer& events, int eventNo) {
        return *events.rowNodes(rowOf(events, eventNo));
    }
};

TEST_F(VillageEventScene, RowsShowTheirStateAndATimedRewardWhoseTimeHasPassedPays) {
    EventLayer* events = open();
    ASSERT_NE(events, nullptr);
    // Fourteen listed events and the four rows of the client, four to a page.
    ASSERT_EQ(events->rows().size(), 18u);
    EXPECT_EQ(events->pageCount(), 5);
    EXPECT_EQ(events->pageLabel()->string(), "1/5");
    EXPECT_FALSE(events->arrows()->leftArrow()->isVisible());
    EXPECT_TRUE(events->arrows()->rightArrow()->isVisible());
    EXPECT_FALSE(events->couponButton()->isVisible());
    // Ended and notice rows are not running.
    EXPECT_EQ(events->unfinishedLabel()->string(), "Running: 16");
    EXPECT_EQ(nodes(*events, 107).caption->string(), "3 / 10");
    EXPECT_FALSE(nodes(*events, 107).button->isVisible());
    EXPECT_FALSE(nodes(*events, 101).button->isVisible());
    EXPECT_TRUE(nodes(*events, 105).countdown->isTimeLabelVisible());

    // The ration's time passed before the list came: the row is ready, and taking it pays the energy.
    EXPECT_EQ(row(*events, 106).rewardState, kEventReady);
    const int32_t energy = ex_pUserGameInfo->ui.ee;
    touchRow(client(), *events, rowOf(*events, 106));
    EXPECT_EQ(ex_pUserGameInfo->ui.ee, energy + 10);
    ASSERT_TRUE(settleEvents(client(), *events));
    // The answer's record waits for the next ration.
    EXPECT_EQ(row(*events, 106).rewardState, kEventTaken);
    EXPECT_TRUE(nodes(*events, 106).countdown->isTimeLabelVisible());
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.ee, energy + 10);
}

TEST_F(VillageEventScene, OnlyTheButtonsOfTheCurrentPageActAndThePartnerCallLetsTheRowGo) {
    EventLayer* events = open();
    ASSERT_NE(events, nullptr);
    const xUserInfo before = ex_pUserGameInfo->ui;
    // A ready row of a later page, while the first is shown.
    const int sp = rowOf(*events, 108);
    ASSERT_GT(sp / EventLayer::kRowsPerPage, 0);
    events->onRecvButtonTouched(sp + EventLayer::kRowButtonTag);
    EXPECT_EQ(events->selectedRow(), -1);
    EXPECT_EQ(ex_pUserGameInfo->ui.sp, before.sp);

    // The partner's call: nothing is sent, and the scene takes touches again at once.
    touchRow(client(), *events, rowOf(*events, 110));
    EXPECT_EQ(events->selectedRow(), -1);
    EXPECT_TRUE(events->isTouchable());

    // Joining through the server opens the link and makes the reward ready; the next touch takes it.
    touchRow(client(), *events, rowOf(*events, 109));
    ASSERT_TRUE(settleEvents(client(), *events));
    EXPECT_EQ(row(*events, 109).rewardState, kEventReady);
    touchRow(client(), *events, rowOf(*events, 109));
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, before.dia + 5);
    ASSERT_TRUE(settleEvents(client(), *events));

    // The partner's code is shown; closing it leaves the row showing the code's button.
    touchRow(client(), *events, rowOf(*events, 111));
    ASSERT_TRUE(settleEvents(client(), *events));
    ASSERT_TRUE(events->messages().isOpen());
    EXPECT_EQ(events->messages().current()->text, "Your code: SV111-" + std::to_string(ex_pLoginData->userno));
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);
    EXPECT_EQ(row(*events, 111).rewardState, kEventTaken);
    EXPECT_EQ(nodes(*events, 111).caption->string(), ex_pLanguageDic->text("eventscene_001"));

    // The blessing window closed without a blessing changes nothing and lets the row go.
    touchRow(client(), *events, rowOf(*events, -1, kEventBlessing));
    ASSERT_TRUE(events->blessPopup().isOpen());
    EXPECT_FALSE(events->isTouchable());
    client().advance(0.3);
    client().pressBack();
    client().advance(0.6);
    EXPECT_FALSE(events->blessPopup().isOpen());
    EXPECT_TRUE(events->isTouchable());
    EXPECT_EQ(events->rows()[static_cast<size_t>(rowOf(*events, -1, kEventBlessing))].rewardState, kEventReady);
    EXPECT_EQ(ex_pUserGameInfo->ui.btgb, 0);
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, before.dia + 5);
}

TEST_F(VillageEventScene, TheReviewRowOpensTheStoreFirstAndPaysOnTheSecondTouch) {
    EventLayer* events = open(true);
    ASSERT_NE(events, nullptr);
    const int32_t rubies = ex_pUserGameInfo->ui.rb;
    // Below the kingdom's thresholds only the listed events and the review row show.
    ASSERT_EQ(events->rows().back().clientKind, kEventReview);
    ASSERT_EQ(rowOf(*events, -1, kEventKingdomFund), -1);
    const int review = static_cast<int>(events->rows().size()) - 1;
    touchRow(client(), *events, review);
    EXPECT_TRUE(eng::Settings::shared().getBool(EventLayer::kReviewKey, false));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, rubies);
    EXPECT_EQ(events->rows()[static_cast<size_t>(review)].rewardState, kEventReady);
    client().advance(0.5);
    touchRow(client(), *events, review);
    const int reward = ex_pTemplateData->setting().revieweventrewardruby;
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, rubies + reward);
    EXPECT_FALSE(eng::Settings::shared().getBool(EventLayer::kReviewKey, true));
    // Taken: no review row any more.
    EXPECT_EQ(rowOf(*events, -1, kEventReview), -1);
    ASSERT_TRUE(queueEmpty(client()));
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, rubies + reward);
    EXPECT_EQ(ex_pUserGameInfo->ui.rv, 1);
}

TEST_F(VillageEventScene, TheHiddenCouponWindowSendsSixteenCharactersBoxOneFirst) {
    EventLayer* events = open();
    ASSERT_NE(events, nullptr);
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    CouponInputLayer& coupon = events->couponWindow();
    const auto typeCode = [&](const std::string& code) {
        events->onCuponButtonTouched(EventLayer::kCouponTag);
        client().advance(0.3);
        for (int box = 0; box < CouponInputLayer::kBoxes; ++box) {
            coupon.editField(box)->editBox()->setText(code.substr(static_cast<size_t>(box) * 4, 4));
        }
        EXPECT_FALSE(events->isTouchable());
        EXPECT_TRUE(events->pager()->isScrollLocked());
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_128"))) << client().describeScreen();
        client().advance(0.3);
    };

    // Fifteen characters never reach the server; the window closes anyway.
    typeCode("GOLDENSOLVANE00");
    EXPECT_FALSE(coupon.isOpen());
    ASSERT_TRUE(events->messages().isOpen());
    EXPECT_EQ(events->messages().current()->text, ex_pLanguageDic->text("common_129"));
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);

    typeCode("GOLDENSOLVANE001");
    ASSERT_TRUE(settleEvents(client(), *events));
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 500);
    ASSERT_TRUE(events->messages().isOpen());
    EXPECT_EQ(events->messages().current()->text, "You received Gold x500.");
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);

    // Used once: refused, and nothing more is added.
    typeCode("GOLDENSOLVANE001");
    ASSERT_TRUE(settleEvents(client(), *events));
    EXPECT_EQ(events->messages().current()->text, ex_pLanguageDic->text("eventscene_012"));
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 500);
    EXPECT_TRUE(events->isTouchable());

    // The back key closes an open window before it leaves the scene.
    events->onCuponButtonTouched(EventLayer::kCouponTag);
    client().advance(0.3);
    client().pressBack();
    client().advance(0.6);
    EXPECT_FALSE(coupon.isOpen());
    EXPECT_TRUE(driver::Client::currentScreen<EventLayer>() == events);
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 500);
}

}  // namespace
}  // namespace village::test
