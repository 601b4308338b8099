// The village's menu and popups: the bottom menu, the quest popup in its three forms and the talk before
// it, the event notices, the arena results and rank change, and the crafting encyclopedia.
#include <memory>
#include <string>

#include "Common/popups/RankingChangePopup.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Tour.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "village/BottomRightButtonSetLayer.h"
#include "village/EncyclopediaPopup.h"
#include "village/EventPopup.h"
#include "village/QuestPopup.h"
#include "village/StadiumResultPopup.h"
#include "village/VillageTalkPopup.h"

namespace {

using tour::Row;

// An owner that lets every report pass.
struct Owner : BottomRightButtonSetTouchedDelegate,
               QuestPopupDelegate,
               XBasePopupDelegate,
               StadiumResultPopupDelegate,
               RankingChangePopupDelegate,
               EncyclopediaPopupDelegate {
    virtual ~Owner() = default;
    void onQuestPopupClose(QuestPopup*) override {}
    void onQuestPopupButtonTouched(QuestPopup*) override {}
    void onQuestPopupCloseButtonTouched(QuestPopup*) override {}
    void endClosePop(eng::Node*, const PopupResult&) override {}
};

// One instance serves every row that needs a delegate. Being a function-local static, it is built
// on first use and lives until the program exits, so a popup may hold its address for as long as
// the stage exists.
Owner& owner() {
    static Owner instance;
    return instance;
}

// A quest of the sample tables in the player's list.
void putQuest(int questNo, int state, int progress) {
    // Replaces the whole list, so the quest is its only entry and sits at index 0. The fields left
    // out keep their defaults.
    ex_pUserGameInfo->quests = {{.qn = questNo, .ps = state, .pn = progress}};
}

// The first quest of a type in the sample tables, with a reward item or above the player's level.
int sampleQuest(int questType, bool withItem, bool aboveLevel = false) {
    // Runs upwards from 1 to 999, so "first" means the lowest number that fits. Numbers without a
    // template give null and are skipped.
    for (int number = 1; number < 1000; ++number) {
        const QuestTemplate* quest = ex_pTemplateData->find<QuestTemplate>(number);
        // Each flag only adds a condition when it is set. The level test is strict: at level 1 a
        // quest with openlv 1 is passed over and one with openlv 2 is taken.
        if (quest && quest->questtype == questType && (!withItem || quest->rewarditem1 != 0) &&
            (!aboveLevel || quest->openlv > ex_pUserGameInfo->ui.mhlv)) {
            return number;
        }
    }
    // With no match the caller gets quest 1, whatever its type, and no sign that the search
    // failed.
    return 1;
}

eng::RefPtr<QuestPopup> openQuest(pictures::Stage& stage, int questNo, int state, bool locked) {
    // The quest must be in the player's list before setQuest is called with 0 below.
    putQuest(questNo, state, 1);
    eng::RefPtr<QuestPopup> popup = QuestPopup::create(&owner());
    stage.root.addChild(popup, 100);
    popup->setQuest(0, locked);
    // The rows drop this reference at once; from then on the popup lives as a child of stage.root.
    return popup;
}

void putEvents() {
    const auto now = static_cast<std::int32_t>(pictures::kNow);
    // The entries are deliberately out of prino order, 2 before 1. Measured from pictures::kNow,
    // the first two began an hour ago and end in a day, while the third begins only in an hour.
    ex_pEventInfoList->events = {
        {.prino = 2,
         .stime = now - 3600,
         .etime = now + 86400,
         .type = 1,
         .txt = "Spring festival!\n\nClear any dungeon this week for double gold, and visit the market for "
                "festival bundles."},
        {.prino = 1,
         .stime = now - 3600,
         .etime = now + 86400,
         .type = 1,
         .txt = "The arena season ends on Sunday. Climb the ranks to win rubies and honour."},
        {.prino = 3, .stime = now + 3600, .etime = now + 86400, .type = 1, .txt = "Not yet running."}};
}

void putArenaLog() {
    const auto now = static_cast<std::int32_t>(pictures::kNow);
    const struct {
        const char* name;
        // The last column is the age in seconds, newest first: 600 is ten minutes, 7200 two hours
        // and 90000 twenty-five hours. Gold and points are zero where vs is 0, and only the row
        // with vs 2 has a rank.
        int hero, vs, gold, points, rank, ago;
    } attacks[] = {{"Kael", 21, 0, 0, 0, 0, 600},
                   {"Brannoc", 22, 1, 1200, 8, 0, 7200},
                   {"Seraphine", 24, 2, 2400, 15, 5120, 90000},
                   {"Tomas", 25, 0, 0, 0, 0, 200000},
                   {"Ilse", 26, 1, 800, 5, 0, 300000}};
    // Drops whatever log the player already had, so that exactly these five attacks remain.
    ex_pUserGameInfo->stadiumLogs.clear();
    for (const auto& a : attacks) {
        ex_pUserGameInfo->stadiumLogs.push_back({.anick = a.name,
                                                 .amhn = a.hero,
                                                 .amhlv = 20,
                                                 .atime = now - a.ago,
                                                 .vs = a.vs,
                                                 .lagd = a.gold,
                                                 .lvp = a.points,
                                                 .crk = a.rank});
    }
}

eng::RefPtr<RankingChangePopup> openRanking(pictures::Stage& stage, int rise) {
    eng::RefPtr<RankingChangePopup> popup = eng::makeRef<RankingChangePopup>();
    const xUserInfo& user = ex_pUserGameInfo->ui;
    // The rise argument also picks the two ranks: 1 gives the player 100 against 120, and 0 gives
    // 9000 against 8000, so the player has the smaller number only on a rise.
    popup->initVisibleRankingChangePopup(&owner(), rise, rise ? 100 : 9000, user.mhn, user.mhlv, user.um,
                                         rise ? 120 : 8000, 22, 18, "Brannoc");
    stage.root.addChild(popup, 100);
    return popup;
}

// The rows register while statics are initialised, but their lambdas run only when the tour builds
// a row, so the player and tables are read then and not at start-up.
const tour::Rows villagePopupRows({
    {"village_bottom_menu",
     [](pictures::Stage& stage) {
         auto menu = BottomRightButtonSetLayer::create(&stage.root, &owner(), 6);
         stage.root.addChild(menu, 19);
         stage.run(0.3);
         // The menu stands for 0.3 seconds before this starts its movement, which then gets 0.6
         // seconds to play.
         menu->startBottomRightButtonUp();
         stage.run(0.6);
     }},
    {"village_quest_popup",
     [](pictures::Stage& stage) {
         openQuest(stage, sampleQuest(0, true), 1, false);
         stage.run(0.3);
     }},
    {"village_quest_popup_locked",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.ofn = 50;
         // Must come before sampleQuest, which compares openlv with this level.
         ex_pUserGameInfo->ui.mhlv = 1;  // below the next dungeon quest
         openQuest(stage, sampleQuest(0, true, true), 1, true);
         stage.run(0.3);
     }},
    {"village_quest_popup_complete",
     [](pictures::Stage& stage) {
         openQuest(stage, sampleQuest(0, true), 4, false);
         stage.run(0.2);
     }},
    {"village_talk",
     [](pictures::Stage& stage) {
         constexpr int kGroup = 499;
         // Both lines of the talk go in under the group number that the window is opened with, at
         // indices 0 and 1, before it opens.
         pictures::putRow(kGroup, 0,
                          DungeonTalkTemplate{.dungeontalkgroupno = kGroup,
                                              .showtime = 2,
                                              .speakertype = 0,
                                              .speakerno = 1,
                                              .speakername = "Captain Roderick",
                                              .talk = "Goblins raid our fields again. Will you drive them out of "
                                                      "Greenvale, commander?",
                                              .align = 0});
         pictures::putRow(
             kGroup, 1,
             DungeonTalkTemplate{
                 .dungeontalkgroupno = kGroup, .showtime = 2, .speakertype = 4, .talk = "Leave it to us.", .align = 1});
         auto talk = std::make_shared<VillageTalkPopup>();
         talk->initVisibleChattingWindow(&stage.root, kGroup, 0);
         // The talk is held by a shared pointer, not added as a child here, so the stage keeps a
         // reference beyond the end of this lambda.
         stage.keep.push_back(talk);
         stage.run(1.0);
     }},
    {"village_event_popup",
     [](pictures::Stage& stage) {
         putEvents();
         stage.root.addChild(EventPopup::create(&owner()), 100);
         stage.run(0.3);
     }},
    {"village_arena_result_popup",
     [](pictures::Stage& stage) {
         putArenaLog();
         auto popup = eng::makeRef<StadiumResultPopup>();
         popup->setTag(StadiumResultPopup::kTag);
         // The popup is handed stage.root here, which is why this row has no addChild call of its
         // own.
         popup->initVisibleStadiumResultPopup(&stage.root, &owner(), nullptr);
         stage.run(0.3);
     }},
    {"village_ranking_change_up",
     [](pictures::Stage& stage) {
         openRanking(stage, 1);
         stage.run(1.6);
     }},
    {"village_ranking_change_down",
     [](pictures::Stage& stage) {
         openRanking(stage, 0);
         stage.run(0.5);
     }},
    {"village_encyclopedia_popup",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.meeqlv = 1;
         // The single entry has the same eqlv as the meeqlv set above. Four of its bm fields are 1
         // and two are 0, so the picture covers both values.
         ex_pUserGameInfo->makeEncyclopedia = {
             {.eqlv = 1, .bmw = 1, .bmh = 1, .bma = 0, .bms = 1, .bmn = 0, .bmr = 1, .rst = 0}};
         stage.root.addChild(EncyclopediaPopup::create(&owner()), 100);
         stage.run(0.3);
     }},
});

}  // namespace
