// What the village shows on arrival: the event notices, the arena popups and the notice window's queue.
#include <gtest/gtest.h>

#include "Common/SettingKeys.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/XBaseNotiWindow.h"
#include "VillageFixture.h"
#include "data/tables/SettingTemplate.h"
#include "engine/Settings.h"
#include "network/XBaseNetwork.h"
#include "village/EventPopup.h"
#include "village/VillageVisitPopups.h"

namespace {

using village::test::VillageTest;
using widgets::test::kNow;

// Stands in for the village scene: a layer to hang the popups on, which notes what they ask of it.
// The handlers capture this, so the layer has to outlive the visit that uses them.
class Village : public eng::Layer {
  public:
    VillageVisitHandlers handlers() {
        return {.setMapLocked = [this](bool locked) { mapLocked = locked; },
                .noticesShown = [this] { ++noticesShown; }};
    }
    // Holds only the last state asked for, while noticesShown counts its calls, so a repeated one
    // would show.
    bool mapLocked = false;
    int noticesShown = 0;
};

class VillageVisit : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        // These two flags are static and survive from one visit to the next, as they should within
        // a run. Each test has to begin like a new run, so they are set here and again in
        // TearDown.
        VillageVisitPopups::S_bTownEventWillShow = true;
        VillageVisitPopups::S_bStadiumPopupWillShow = true;
        FunctionTemplate open{};
        open.pub = 1;
        open.formation = 1;
        open.stadium = 1;
        open.armyskill = 1;
        // The player's ofn is 5: what opens at 1 is open, while the three kingdom functions at 90
        // stay closed until a test raises it.
        open.kingdom_gold = 90;
        open.kingdom_position = 90;
        open.kingdom_bless = 90;
        putFunctions(open);
        SettingTemplate setting{};
        setting.pet3sopenlevel = 50;
        putRow(0, setting);
        // The slots and tactics rows are placed so that a player of level 12 has 3 slots and one
        // skill, and more of both from level 30.
        putRow(12, LevelInfoTemplate{.lv = 12, .heroposcnt = 3});
        putRow(30, LevelInfoTemplate{.lv = 30, .heroposcnt = 4});
        putRow(1, TacticsTemplate{.tacticsno = 1, .openmainherolv = 10});
        putRow(2, TacticsTemplate{.tacticsno = 2, .openmainherolv = 30});
        putRow(1, HdInfoTemplate{.honordegree = 1, .accruedhonor = 0, .mainherolv = 1});
        putRow(2, HdInfoTemplate{.honordegree = 2, .accruedhonor = 100, .mainherolv = 1});
        ex_pUserGameInfo->ui.ofn = 5;
        ex_pUserGameInfo->ownHeroes = {{.hn = 1, .pos = 0}};
        village = eng::makeRef<Village>();
        root->addChild(village);
    }
    void TearDown() override {
        // The visit holds a reference to the village, so it goes first.
        visit.reset();
        village.reset();
        VillageVisitPopups::S_bTownEventWillShow = true;
        VillageVisitPopups::S_bStadiumPopupWillShow = true;
        VillageTest::TearDown();
    }
    // A new visit of the village.
    VillageVisitPopups& arrive() {
        // The old visit goes before its popups are cleared and the new one is built. Settings and
        // static flags are left alone, which makes this a return within the same run.
        visit.reset();
        village->removeAllChildren();
        visit = std::make_unique<VillageVisitPopups>(*village, village->handlers(), nullptr);
        visit->showStartOfVisitPopups();
        return *visit;
    }
    // The event began 10 seconds before the test's clock and lasts beyond it, so it counts as
    // running. Each call adds to the list, so earlier events stay beside the new one.
    static void runEvent(int prino) {
        ex_pEventInfoList->events.push_back({.prino = prino,
                                             .stime = static_cast<int>(kNow) - 10,
                                             .etime = static_cast<int>(kNow) + 1000,
                                             .type = 1,
                                             .txt = "Spring fair"});
    }
    static void attackedOnce() { ex_pUserGameInfo->stadiumLogs = {{.anick = "Kael", .amhn = 4, .vs = 1}}; }
    eng::RefPtr<Village> village;
    std::unique_ptr<VillageVisitPopups> visit;
};

TEST_F(VillageVisit, TheEventPopupShowsOncePerNewNoticeAndLocksTheMap) {
    runEvent(3);
    EXPECT_TRUE(arrive().isEventOpen());
    EXPECT_TRUE(village->mapLocked);
    // The stored number is the priority of the notice shown; a later visit compares with it, so 3
    // again is old and 5 is new.
    EXPECT_EQ(eng::Settings::shared().getInt(visit::kEventLastShownKey), 3);
    visit->eventPopup()->closeButtonTouched(0);
    EXPECT_FALSE(visit->isEventOpen());
    EXPECT_FALSE(village->mapLocked);
    // Back again in the same run: nothing new.
    EXPECT_FALSE(arrive().isEventOpen());
    // A notice of a higher priority shows it again.
    runEvent(5);
    EXPECT_TRUE(arrive().isEventOpen());
    EXPECT_EQ(eng::Settings::shared().getInt(visit::kEventLastShownKey), 5);
}

TEST_F(VillageVisit, HiddenForADayTheEventGivesWayToTheArenaResults) {
    eng::Settings::shared().setInt(visit::kEventLastShownKey, 3);
    runEvent(3);
    attackedOnce();
    eng::Settings::shared().setInt(EventPopup::kNotShowTimeKey, static_cast<int>(kNow) - 86400);
    // Exactly 86400 seconds, one day, still counts as hidden; only 86401 brings the popup back.
    // The stored priority already equals the event's, so newness cannot open it either.
    EXPECT_FALSE(arrive().isEventOpen());
    EXPECT_TRUE(visit->isArenaOpen());
    EXPECT_TRUE(visit->isModal());
    // The popup hangs on the village itself and can be found there by its tag.
    EXPECT_EQ(village->getChildByTag(StadiumResultPopup::kTag), visit->stadiumResultPopup());

    // A day and a second later the event popup shows again, once per run.
    VillageVisitPopups::S_bTownEventWillShow = true;
    eng::Settings::shared().setInt(EventPopup::kNotShowTimeKey, static_cast<int>(kNow) - 86401);
    EXPECT_TRUE(arrive().isEventOpen());
}

TEST_F(VillageVisit, WithoutRunningEventsNoEventPopupWhateverIsStored) {
    ex_pEventInfoList->events = {
        {.prino = 9, .stime = static_cast<int>(kNow) + 10, .etime = static_cast<int>(kNow) + 20}};
    // The event starts 10 seconds from now, so it is listed but not running.
    EXPECT_FALSE(arrive().isAnyOpen());
    // The visit uses up the flag even though there was nothing to show.
    EXPECT_FALSE(VillageVisitPopups::S_bTownEventWillShow);
}

TEST_F(VillageVisit, TheRankChangeFollowsTheResultsOrShowsAlone) {
    ex_pUserGameInfo->stadiumRecord = {.brd = 1, .anick = "Kael", .amhn = 4, .amhlv = 30, .ark = 120, .mrk = 100};
    // Without any attack in the log there are no results to wait for, so the rank change comes at
    // once.
    EXPECT_TRUE(arrive().isRankingOpen());
    EXPECT_FALSE(visit->isArenaOpen());
    visit->closeForBackKey();
    EXPECT_FALSE(visit->isAnyOpen());
    EXPECT_FALSE(village->mapLocked);

    VillageVisitPopups::S_bStadiumPopupWillShow = true;
    attackedOnce();
    EXPECT_TRUE(arrive().isArenaOpen());
    // With results to show the rank change waits its turn; closing them with the back key brings
    // it up.
    EXPECT_FALSE(visit->isRankingOpen());
    visit->closeForBackKey();
    EXPECT_TRUE(visit->isRankingOpen());
    // Only once per run on their own.
    EXPECT_FALSE(arrive().isAnyOpen());
}

TEST_F(VillageVisit, ClosingTheEventPopupBringsTheArenaResultsEvenIfShownBefore) {
    attackedOnce();
    EXPECT_TRUE(arrive().isArenaOpen());
    // This first showing uses up the arena's turn for the run, so what appears at the end comes
    // from closing the event popup and not from the arrival.
    visit->closeForBackKey();
    runEvent(4);
    EXPECT_TRUE(arrive().isEventOpen());
    EXPECT_FALSE(visit->isArenaOpen());
    visit->closeForBackKey();
    EXPECT_TRUE(visit->isArenaOpen());
}

TEST_F(VillageVisit, TheFirstNoticeCheckStoresEveryCountAndLaterRisesAnnounceInOrder) {
    eng::Settings& settings = eng::Settings::shared();
    // With nothing stored there is nothing to compare with, so the counts are only written down;
    // otherwise a new install would announce everything the player already has.
    EXPECT_TRUE(visit::noticeQueue(settings).empty());
    EXPECT_EQ(settings.getInt(visit::kHonorGradeWindowKey), 2);
    // 3 is the slot count of the level 12 row, and the 1 below is the single skill open before
    // level 30.
    EXPECT_EQ(settings.getInt(settingkeys::kDisposeSlotWindow), 3);
    EXPECT_EQ(settings.getInt(settingkeys::kArmySkillWindow), 1);
    EXPECT_TRUE(visit::noticeQueue(settings).empty());

    ex_pUserGameInfo->ui.hr = 100;
    ex_pUserGameInfo->ui.mhlv = 50;  // level 50: the fourth slot, the second skill and top-grade pets
    putRow(50, LevelInfoTemplate{.lv = 50, .heroposcnt = 4});
    // The order is fixed: honour, slot, skill, pets. Reading the queue also stores the new counts,
    // which is why the next call finds it empty.
    EXPECT_EQ(visit::noticeQueue(settings),
              (std::deque<int>{visit::HonorGrade, visit::FormationSlot, visit::ArmySkill, visit::SssPet}));
    EXPECT_TRUE(visit::noticeQueue(settings).empty());

    // The window plays them and the village refreshes its menu and buildings.
    settings.setInt(settingkeys::kArmySkillWindow, 0);
    // The stored skill count was set back to 0, so the skills open now count as a rise and the
    // window has one notice to play.
    eng::RefPtr<XBaseNotiWindow> window = XBaseNotiWindow::create(nullptr, 0);
    root->addChild(window);
    arrive();
    EXPECT_TRUE(visit->checkStartNotiAnimation(window.get()));
    EXPECT_EQ(village->noticesShown, 1);
    // The first check stored the count, so the second finds nothing, returns false and does not
    // call the village again.
    EXPECT_FALSE(visit->checkStartNotiAnimation(window.get()));
    EXPECT_EQ(village->noticesShown, 1);
}

TEST_F(VillageVisit, TheEventRewardFlagRisesOnWhatTheClientCanSeeAndNeverFalls) {
    eng::Settings& settings = eng::Settings::shared();
    xUserInfo& user = ex_pUserGameInfo->ui;
    user.rv = 1;
    user.btkf = 0;
    user.btgb = 0;
    user.kprt = static_cast<int>(kNow) - 1;
    user.ofn = 89;
    EXPECT_FALSE(visit::localEventRewardWaits(kNow, settings));
    user.rv = 0;
    // At ofn 89 the functions that need 90 are closed, so only rv at 0 with the review not yet
    // stored can make a reward wait.
    EXPECT_TRUE(visit::localEventRewardWaits(kNow, settings));
    settings.setBool(visit::kReviewEventKey, true);
    EXPECT_FALSE(visit::localEventRewardWaits(kNow, settings));
    user.ofn = 90;
    // The review is stored by now, so the step from 89 to 90 alone brings the flag back.
    EXPECT_TRUE(visit::localEventRewardWaits(kNow, settings));  // fund, potion and blessing all open
    user.btkf = 1;
    user.btgb = 1;
    EXPECT_TRUE(visit::localEventRewardWaits(kNow, settings));  // the potion ran out
    user.kprt = static_cast<int>(kNow);
    // With fund and blessing taken only the potion's time is left. One second ago counts as run
    // out, the present second does not.
    EXPECT_FALSE(visit::localEventRewardWaits(kNow, settings));

    ex_EnableEventReward = 1;
    visit::localEventCheck();
    // The check may raise the global flag but not lower it: nothing waits any more, yet the 1
    // stays.
    EXPECT_EQ(ex_EnableEventReward, 1);
    ex_EnableEventReward = 0;
}

}  // namespace
