// The guild screens in-process with answers handed to them: the board's lines, count and scroll lock after a
// list and a write (an empty list, a list shorter than the last, a write past thirty entries, refusals before
// sending), the member rows' buttons by the player's role, the approvals of a full guild and one the server
// refuses, the search's arrows and empty slots, the hub's war button and count-down, and the wait the medal
// button names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "GuildScreenFixture.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/animation/AnimationNode.h"
#include "guild/GuildChattingLayer.h"
#include "guild/GuildJoinApprovedLayer.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildMemberLayer.h"
#include "guild/GuildScenes.h"
#include "guild/GuildSearchScene.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/ScreenLabels.h"
#include "support/TableRows.h"
#include "support/TextFormat.h"

namespace guild::test {
namespace {

// Drives the guild screens without a server: a test opens a screen, hands it an answer body as if
// it had been received, then reads the screen's state or taps its buttons. The client is held, so
// a request stays in its queue, and the queued tags show what a tap sent or that nothing went out.
// Handing over an answer empties that queue first, so a later check sees just what was sent since.
// The static helpers write the answer bodies as JSON text and keep the rows in the order given,
// which leaves the sorting to the screen.
class GuildScreen : public GuildScreenFixture {
  protected:
    GuildScreen() : GuildScreenFixture(0.6) {}
    void SetUp() override {
        GuildScreenFixture::SetUp();
        ex_pUserGameInfo->ui.um = "Ayla";
    }
    // Touches the middle of the button in world coordinates, with one frame between press and
    // release and then 0.2 seconds for what the tap starts. A missing button ends this helper but
    // not the test that called it.
    void tapButton(ButtonSet::Button* button) {
        ASSERT_NE(button, nullptr);
        const eng::Size size = button->sprite()->contentSize();
        const eng::Vec2 centre = button->sprite()->convertToWorldSpace({size.width / 2, size.height / 2});
        director().touchBegan(0, centre);
        director().step(1.0 / 60);
        director().touchEnded(0, centre);
        run(0.2);
    }
    // Taps the topmost label with the text.
    bool tapLabel(const std::string& text) { return testing_support::tapLabel(text, 12); }
    // Board entries with the newest first, numbered downwards: entries(20, 5) gives 20, 19, 18, 17
    // and 16. Writer and message carry the number, as W20 and M20, so a line's text tells which
    // entry it shows. The time is a minute before the server clock.
    static std::string entries(int first, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            const int cn = first - i;
            list += std::string(i ? "," : "") + R"({"cn":)" + std::to_string(cn) + R"(,"uno":9,"um":"W)" +
                    std::to_string(cn) + R"(","cmt":"M)" + std::to_string(cn) + R"(","rtm":)" +
                    std::to_string(time_error_adjustment() - 60) + "}";
        }
        return list;
    }
    // One row of a member list. The roles used are 1 for an applicant, 2 for a member, 8 for a
    // sub-master and 9 for the master; the name is P and the user number.
    static std::string member(int32_t uno, int32_t role, int32_t rank) {
        return R"({"uno":)" + std::to_string(uno) + R"(,"mhn":1,"role":)" + std::to_string(role) + R"(,"um":"P)" +
               std::to_string(uno) + R"(","tct":0,"dct":0,"lctt":0,"jtm":0,"rk":)" + std::to_string(rank) + "}";
    }
    // Joins the rows into a whole answer body; no rows give an empty list, not a missing one.
    static std::string rows(const std::vector<std::string>& members) {
        std::string list;
        for (const std::string& row : members) {
            list += (list.empty() ? "" : ",") + row;
        }
        return R"({"list":[)" + list + "]}";
    }
};

TEST_F(GuildScreen, TheBoardEmptiesLinesPastAShorterListAndKeepsItsNumberOnAnEmptyOne) {
    GuildChattingLayer* board = open<GuildChattingLayer>(scenes::GuildChatting{});
    ASSERT_NE(board, nullptr);
    hand(*board, GuildChattingLayer::kListTag, 9033, R"({"list":[)" + entries(20, 5) + "]}");
    EXPECT_EQ(board->entriesShown(), 5);
    EXPECT_EQ(board->lastReadEntry(), 20);
    EXPECT_EQ(board->line(4).message, "M16");
    EXPECT_TRUE(board->takesInput());
    hand(*board, GuildChattingLayer::kListTag, 9033, R"({"list":[)" + entries(22, 2) + "]}");
    EXPECT_EQ(board->line(1).message, "M21");
    EXPECT_EQ(board->line(2).message, "");
    EXPECT_EQ(board->line(4).writer, "");
    // An empty list keeps the number read last.
    hand(*board, GuildChattingLayer::kListTag, 9033, R"({"list":[]})");
    EXPECT_EQ(board->entriesShown(), 0);
    EXPECT_EQ(board->lastReadEntry(), 22);
    EXPECT_EQ(board->line(0).message, "");
}

TEST_F(GuildScreen, AWriteMovesTheLinesDownByItsEntriesAndTheCountStaysWithinThirty) {
    GuildChattingLayer* board = open<GuildChattingLayer>(scenes::GuildChatting{});
    ASSERT_NE(board, nullptr);
    // The list ends at entry 1 and the writes below carry on from 12 without a gap, so a line's
    // message can be reckoned from its index.
    hand(*board, GuildChattingLayer::kListTag, 9033, R"({"list":[)" + entries(12, 12) + "]}");
    EXPECT_EQ(board->entriesShown(), 12);
    // Fewer than fourteen entries fit the view: it does not scroll.
    XBaseScrollLayerExt* list = board->list();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isLockVertical());
    hand(*board, GuildChattingLayer::kWriteTag, 9034, R"({"result":1,"addedlist":[)" + entries(15, 3) + "]}");
    EXPECT_EQ(board->entriesShown(), 15);
    EXPECT_EQ(board->lastReadEntry(), 15);
    EXPECT_EQ(board->line(0).message, "M15");
    EXPECT_EQ(board->line(2).message, "M13");
    EXPECT_EQ(board->line(3).message, "M12");
    EXPECT_EQ(board->line(14).message, "M1");
    EXPECT_FALSE(list->isLockVertical());
    // Twenty new entries and fifteen old ones would make 35, so the oldest five fall off the end.
    // Line n then shows entry 35 - n, which makes the last line, 29, M6.
    hand(*board, GuildChattingLayer::kWriteTag, 9034, R"({"result":1,"addedlist":[)" + entries(35, 20) + "]}");
    EXPECT_EQ(board->entriesShown(), 30);
    EXPECT_EQ(board->line(0).message, "M35");
    EXPECT_EQ(board->line(20).message, "M15");
    EXPECT_EQ(board->line(29).message, "M6");
    // A refused write changes no line, only the count of what came.
    hand(*board, GuildChattingLayer::kWriteTag, 9034, R"({"result":2,"addedlist":[]})");
    EXPECT_EQ(board->line(0).message, "M35");
    EXPECT_EQ(board->messages().current()->text, ex_pLanguageDic->text("guildchatting_001"));
}

TEST_F(GuildScreen, TheBoardRefusesBlankAndBarredMessagesWithoutSending) {
    GuildChattingLayer* board = open<GuildChattingLayer>(scenes::GuildChatting{});
    ASSERT_NE(board, nullptr);
    // Handing over a list also empties the client's queue, so the queue checks below see only what
    // the send button adds.
    hand(*board, GuildChattingLayer::kListTag, 9033, R"({"list":[]})");
    // The test sets its own barred words, so the cases do not hang on the sample tables.
    ex_pTemplateData->prohibitWords = {"scam", "hack"};
    struct Case {
        const char* typed;
        const char* refusal;  // null: sent
    };
    // Spaces alone count as blank. A barred word is also caught as part of a longer one, as hack
    // in hackers, while the one written in capitals is sent.
    const Case cases[] = {{"", "guildchatting_002"},
                          {"   ", "guildchatting_002"},
                          {"hackers welcome", "guildchatting_003"},
                          {"a SCAM?", nullptr},
                          {"hello", nullptr}};
    for (const Case& c : cases) {
        board->input()->editBox()->setText(c.typed);
        board->sendButtonTouched();
        if (c.refusal) {
            ASSERT_TRUE(board->messages().isOpen()) << c.typed;
            EXPECT_EQ(board->messages().current()->text, ex_pLanguageDic->text(c.refusal)) << c.typed;
            EXPECT_TRUE(client().queuedTags().empty()) << c.typed;
            // The notice has to be gone before the next case, which may check that none is open.
            board->messages().closeByBackKey();
            run(0.2);
            // A barred word's notice empties the input; a blank one leaves it.
            EXPECT_EQ(board->input()->getEditText(),
                      std::string(c.refusal == std::string("guildchatting_003") ? "" : c.typed));
        } else {
            EXPECT_FALSE(board->messages().isOpen()) << c.typed;
            EXPECT_EQ(client().queuedTags(), std::vector<std::string>{GuildChattingLayer::kWriteTag}) << c.typed;
            EXPECT_EQ(board->input()->getEditText(), "");
            // Answering also takes the write out of the queue. Left there, it would be counted
            // with the next case's write.
            hand(*board, GuildChattingLayer::kWriteTag, 9034, R"({"result":1,"addedlist":[]})");
        }
    }
}

TEST_F(GuildScreen, TheMemberRowsOfferWhatThePlayersRoleAllows) {
    struct Case {
        const char* name;
        int32_t ownRole;
        std::vector<std::string> list;  // the player is user number 7
        // A row's button has its kind's tag plus the row's index, so kSecedeTag + 3 is that button
        // on the fourth row.
        std::vector<int> shown;         // row buttons present
        std::vector<int> absent;
    };
    using M = GuildMemberLayer;
    // kSecedeTag serves two ends: on the player's own row it leaves the guild, on another's it
    // expels. The master has it on his own row only when alone, while kRoleTag on that row, the
    // hand-over, needs someone to take over. The lists are already in the screen's order, so the
    // indexes can be read off them.
    const std::vector<Case> cases{
        // Alone: the master may leave and hands over to no one.
        {"master alone", 9, {member(7, 9, 10)}, {M::kSecedeTag, M::kInfoTag}, {M::kRoleTag, M::kPromoteTag}},
        // Two sub-masters: no member row offers a promotion; the sub-masters offer relegation.
        {"master, two sub-masters",
         9,
         {member(7, 9, 10), member(8, 8, 20), member(9, 8, 30), member(10, 2, 40)},
         {M::kRoleTag, M::kRoleTag + 1, M::kRoleTag + 2, M::kSecedeTag + 3},
         {M::kPromoteTag + 3, M::kSecedeTag}},
        // A sub-master expels members only, and may leave.
        {"sub-master",
         8,
         {member(1, 9, 10), member(7, 8, 20), member(9, 8, 30), member(10, 2, 40)},
         {M::kSecedeTag + 1, M::kSecedeTag + 3},
         {M::kSecedeTag, M::kSecedeTag + 2, M::kPromoteTag + 3, M::kRoleTag + 2}},
        // A member sees the info buttons and its own leave button.
        {"member",
         2,
         {member(1, 9, 10), member(7, 2, 20), member(10, 2, 40)},
         {M::kInfoTag, M::kSecedeTag + 1},
         {M::kSecedeTag + 2, M::kPromoteTag + 2, M::kRoleTag}},
    };
    for (const Case& c : cases) {
        // Replaces the fixture's role before the screen is built. It matches the role of user 7 in
        // the case's list, so the player's record and the answer agree.
        ex_pUserGameInfo->ui.grole = c.ownRole;
        GuildMemberLayer* members = open<GuildMemberLayer>(scenes::GuildMember{});
        ASSERT_NE(members, nullptr) << c.name;
        hand(*members, GuildMemberLayer::kListTag, 9003, rows(c.list));
        for (const int tag : c.shown) {
            EXPECT_NE(members->rowButton(tag), nullptr) << c.name << " " << tag;
        }
        for (const int tag : c.absent) {
            EXPECT_EQ(members->rowButton(tag), nullptr) << c.name << " " << tag;
        }
        // Roles 8 and 9 see the applicants' tab. For a plain member the tab still exists but is
        // hidden, unlike the row buttons, which are absent.
        const bool officer = c.ownRole >= 8;
        EXPECT_EQ(members->button(GuildMemberFrameLayer::kApplicantTabTag)->isVisible(), officer) << c.name;
    }
}

TEST_F(GuildScreen, MembersAreSortedPagedAndARankOfZeroComesFirst) {
    ex_pUserGameInfo->ui.grole = 9;
    GuildMemberLayer* members = open<GuildMemberLayer>(scenes::GuildMember{});
    ASSERT_NE(members, nullptr);
    std::vector<std::string> list{member(7, 9, 10)};
    // Users 20 to 27 get the ranks 100 down to 30, the reverse of the wanted order, so a screen
    // that kept the answer's order would fail.
    for (int i = 0; i < 8; ++i) {
        list.push_back(member(20 + i, 2, 100 - i * 10));
    }
    list.push_back(member(40, 2, 0));
    list.push_back(member(41, 1, 5));
    hand(*members, GuildMemberLayer::kListTag, 9003, rows(list));
    // Eleven rows came in. The applicant, role 1, is not among the members and is counted by the
    // badge instead.
    ASSERT_EQ(members->members().size(), 10u);
    // Ten members on three pages, as four rows a page give: four, four and two.
    EXPECT_EQ(members->pageCount(), 3);
    EXPECT_EQ(members->members()[1].m_nUserNo, 40);
    // Behind the master and the member of rank 0 comes the best real rank, 30, which was handed
    // over last of the eight.
    EXPECT_EQ(members->members()[2].m_nRank, 30);
    EXPECT_TRUE(members->badge()->isVisible());
    EXPECT_EQ(members->badgeLabel()->string(), "1");
}

TEST_F(GuildScreen, AFullGuildsApprovalSendsNothingAndTheOnlyApplicantLeavesOneEmptyPage) {
    ex_pUserGameInfo->ui.grole = 9;
    // Read from the settings, so the guild below is full whatever the limit is.
    const int32_t most = ex_pTemplateData->setting().maxguildmembers;
    GuildJoinApprovedLayer* approvals = open<GuildJoinApprovedLayer>(scenes::GuildJoinApproved{});
    ASSERT_NE(approvals, nullptr);
    std::vector<std::string> list;
    for (int i = 0; i < most; ++i) {
        // The first row is the master and the others are members, so exactly the limit is reached
        // before the applicant is added.
        list.push_back(member(100 + i, i == 0 ? 9 : 2, 10 + i));
    }
    list.push_back(member(900, 1, 70));
    hand(*approvals, GuildJoinApprovedLayer::kListTag, 9003, rows(list));
    ASSERT_EQ(approvals->applicants().size(), 1u);
    EXPECT_EQ(approvals->memberCount(), most);
    EXPECT_EQ(approvals->badgeLabel()->string(), "1");
    // With the guild full, the tap brings this notice in place of the question that would let the
    // player confirm.
    tapButton(approvals->rowButton(GuildJoinApprovedLayer::kApproveTag));
    ASSERT_TRUE(approvals->messages().isOpen());
    EXPECT_EQ(approvals->messages().current()->text, ex_pLanguageDic->text("guildjoinapprovedscene_003"));
    approvals->messages().closeByBackKey();
    run(0.2);
    EXPECT_TRUE(client().queuedTags().empty());
    // Closing the notice also drops the selection, so no row stays marked for a request that was
    // not made.
    EXPECT_EQ(approvals->selectedRow(), -1);

    // A refusal's answer removes the row whatever it holds; the badge goes with the last applicant.
    tapButton(approvals->rowButton(GuildJoinApprovedLayer::kRefuseTag));
    ASSERT_TRUE(approvals->messages().isOpen());
    EXPECT_EQ(approvals->messages().current()->text, ex_pLanguageDic->text("guildjoinapprovedscene_004"));
    // The back key answers the question with no: nothing is queued, and the applicant stays for
    // the second try below.
    approvals->messages().closeByBackKey();
    run(0.2);
    EXPECT_TRUE(client().queuedTags().empty());
    tapButton(approvals->rowButton(GuildJoinApprovedLayer::kRefuseTag));
    // The request goes out on this confirming tap, not on the row button's.
    ASSERT_TRUE(tapLabel(ex_pLanguageDic->text("guildjoinapprovedscene_005")));
    EXPECT_EQ(client().queuedTags(), std::vector<std::string>{GuildJoinApprovedLayer::kRefuseRequestTag});
    hand(*approvals, GuildJoinApprovedLayer::kRefuseRequestTag, 9012, "null");
    EXPECT_TRUE(approvals->applicants().empty());
    // An empty list still has one page, not zero.
    EXPECT_EQ(approvals->pageCount(), 1);
    EXPECT_FALSE(approvals->badge()->isVisible());
    EXPECT_EQ(approvals->badgeLabel()->string(), "");
}

TEST_F(GuildScreen, AnApprovalTheServerRefusesHoldsTheListStillUntilItsNoticeCloses) {
    ex_pUserGameInfo->ui.grole = 9;
    GuildJoinApprovedLayer* approvals = open<GuildJoinApprovedLayer>(scenes::GuildJoinApproved{});
    ASSERT_NE(approvals, nullptr);
    // Two applicants, so that a row and its pager remain to be looked at once the first has gone.
    hand(*approvals, GuildJoinApprovedLayer::kListTag, 9003,
         rows({member(100, 9, 10), member(900, 1, 70), member(901, 1, 71)}));
    ASSERT_EQ(approvals->applicants().size(), 2u);
    tapButton(approvals->rowButton(GuildJoinApprovedLayer::kApproveTag));
    ASSERT_TRUE(tapLabel(ex_pLanguageDic->text("guildjoinapprovedscene_002")));
    // Result 2 is the refusal. The applicant leaves the list all the same, so two become one, and
    // the notice tells the player why.
    hand(*approvals, GuildJoinApprovedLayer::kApproveRequestTag, 9011, R"({"result":2})");
    ASSERT_TRUE(approvals->messages().isOpen());
    EXPECT_EQ(approvals->messages().current()->text, ex_pLanguageDic->text("guildjoinapprovedscene_006"));
    EXPECT_EQ(approvals->applicants().size(), 1u);
    ASSERT_NE(approvals->pager(), nullptr);
    // The pager must not move while the notice is open. Closing it has to lift the lock and clear
    // the selection, or the list would stay stuck.
    EXPECT_TRUE(approvals->pager()->isScrollLocked());
    approvals->messages().closeByBackKey();
    run(0.2);
    EXPECT_FALSE(approvals->pager()->isScrollLocked());
    EXPECT_EQ(approvals->selectedRow(), -1);
}

TEST_F(GuildScreen, TheSearchHidesEmptySlotsAndTheArrowsOfNoPage) {
    GuildSearchScene* search = open<GuildSearchScene>(scenes::GuildSearch{});
    ASSERT_NE(search, nullptr);
    const int32_t most = ex_pTemplateData->setting().maxguildmembers;
    // One guild filled to the limit and one with three members, to tell their join buttons apart.
    // An offset of -1 means there is no page on that side, which hides the arrow.
    hand(*search, GuildSearchScene::kListTag, 9001,
         R"({"list":[{"gno":1,"nm":"A","mnm":"M","muno":1,"ms":)" + std::to_string(most) +
             R"(,"mlv":9,"icon":1},{"gno":2,"nm":"B","mnm":"N","muno":2,"ms":3,"mlv":9,"icon":2}],)"
             R"("total":2,"prevoffset":-1,"nextoffset":-1})");
    EXPECT_EQ(search->rowGuildNo(0), 1);
    // The answer filled two rows, and a guild number of 0 marks the third as an empty slot. Its
    // join button is hidden like the full guild's.
    EXPECT_EQ(search->rowGuildNo(2), 0);
    // A full guild has no join button.
    EXPECT_FALSE(search->button(GuildSearchScene::kFirstJoinTag)->isVisible());
    EXPECT_TRUE(search->button(GuildSearchScene::kFirstJoinTag + 1)->isVisible());
    EXPECT_FALSE(search->button(GuildSearchScene::kFirstJoinTag + 2)->isVisible());
    EXPECT_FALSE(search->button(GuildSearchScene::kPreviousTag)->isVisible());
    EXPECT_FALSE(search->button(GuildSearchScene::kNextTag)->isVisible());

    // Names the search refuses before anything is sent.
    struct Case {
        const char* typed;
        const char* refusal;
    };
    // One letter and seven letters get the same notice, as the length is judged at both ends. A
    // space or a punctuation mark in a name of fitting length gets another, and an empty name has
    // its own.
    for (const Case& c : {Case{"", "common_047"}, Case{"E", "common_046"}, Case{"Sevenly", "common_046"},
                          Case{"a b", "common_041"}, Case{"ab!", "common_041"}}) {
        search->searchInput()->editBox()->setText(c.typed);
        search->searchButtonTouched();
        ASSERT_TRUE(search->messages().isOpen()) << c.typed;
        EXPECT_EQ(search->messages().current()->text, ex_pLanguageDic->text(c.refusal)) << c.typed;
        EXPECT_TRUE(client().queuedTags().empty()) << c.typed;
        search->messages().closeByBackKey();
        run(0.2);
    }
    // Six characters go; a search that finds nothing keeps the page.
    search->searchInput()->editBox()->setText("Sixers");
    search->searchButtonTouched();
    // A search goes out under the same tag as the plain list, so its answer takes the same path
    // through the screen.
    EXPECT_EQ(client().queuedTags(), std::vector<std::string>{GuildSearchScene::kListTag});
    hand(*search, GuildSearchScene::kListTag, 9001, R"({"list":[],"total":0,"prevoffset":-1,"nextoffset":-1})");
    EXPECT_EQ(search->messages().current()->text, ex_pLanguageDic->text("guildsearchscene_007"));
    // Row 1 still shows guild 2 although the answer's list was empty: the notice comes instead of
    // a cleared page.
    EXPECT_EQ(search->rowGuildNo(1), 2);
}

TEST_F(GuildScreen, TheWarButtonNeedsSixMembersAndTheCountDownShowsOnlyInAWindow) {
    ex_pGuildInfoData->gno = 7001;
    // One member short of the six that the war needs.
    ex_pGuildInfoData->ms = 5;
    GuildMainRootLayer* hub = open<GuildMainRootLayer>(scenes::GuildMain{});
    ASSERT_NE(hub, nullptr);
    // The clock has to be at or past this setting, so that the member count is what stops the tap.
    ASSERT_GE(time_error_adjustment(), ex_pTemplateData->setting().guildwarcontentopentime);
    tapButton(hub->button(GuildMainRootLayer::kWarTag));
    ASSERT_TRUE(hub->messages().isOpen());
    EXPECT_EQ(hub->messages().current()->text, ex_pLanguageDic->text("guildmainscene_008"));
    hub->messages().closeByBackKey();
    run(0.2);

    // 08:00 of the zone's day: the noon window is awaited, with the count-down hidden.
    EXPECT_EQ(hub->warState(), 1);
    EXPECT_FALSE(hub->warTimeLabel()->isTimeLabelVisible());
    EXPECT_FALSE(hub->warWave()->isVisible());
    // Four hours in milliseconds, from 08:00 to the window's opening at 12:00. The hub is then
    // told to work out its state again, which goes from 1, waiting, to 0, running.
    clock->advance(4 * 3600 * 1000);
    hub->resetLabelGuildCombatRechangeTime();
    EXPECT_EQ(hub->warState(), 0);
    EXPECT_TRUE(hub->warTimeLabel()->isTimeLabelVisible());
    EXPECT_TRUE(hub->warWave()->isVisible());
    // At the window's end the label refreshes itself and hides.
    tick(3601);
    // The hour's window ends after 3600 seconds, and the one second more carries the clock past
    // it. No reset is called here, so the change comes from the label's own count.
    EXPECT_EQ(hub->warState(), 1);
    EXPECT_FALSE(hub->warTimeLabel()->isTimeLabelVisible());

    // With six members the war opens, with the hub's record pushed.
    ex_pGuildInfoData->ms = 6;
    tapButton(hub->button(GuildMainRootLayer::kWarTag));
    run(0.5);
    // The fixture emptied the scene stack, so the one record on it is the hub's, left there for
    // the way back.
    EXPECT_EQ(XBaseSceneManager::create()->count(), 1);
}

// The label under the medal button: the share while it is open, else the wait for the next window in whole
// hours from an hour on, in whole minutes below, nothing once it is due. A share taken on the window's day, or
// a window gone by, points to the window a term later.
TEST_F(GuildScreen, TheMedalButtonNamesTheWaitInHoursThenMinutesThenNothing) {
    ex_pGuildInfoData->gno = 7001;
    GuildMainRootLayer* hub = open<GuildMainRootLayer>(scenes::GuildMain{});
    ASSERT_NE(hub, nullptr);
    // Read once, after the hub has opened. The cases lie on exact seconds, and the loop runs no
    // frames between setting a window and reading the label.
    const int64_t now = time_error_adjustment();
    // The days are widened to 64 bits before they are multiplied into seconds.
    const int64_t term = int64_t{ex_pTemplateData->setting().medaldistributiontermday} * 86400;
    struct Case {
        const char* what;
        int64_t dst, det;
        bool taken;  // the player's last share on the day the window opened
        const char* key;
        int32_t value;
    };
    // Waits are cut down, not rounded: 3600 seconds are 1 hour, 3599 are 59 minutes and 59 are 0
    // minutes. Once a share is taken or the window has passed, the wait runs to dst plus a term.
    // With a term of one day, a window opened 60 seconds ago leaves 86340 seconds, shown as 23
    // hours. The last two cases put that next opening 60 seconds ahead and exactly at now.
    const Case cases[] = {
        {"open", now - 60, now + 60, false, "guildmainscene_007", 0},
        {"an hour before", now + 3600, now + 7200, false, "guildmainscene_002", 1},
        {"a second less", now + 3599, now + 7200, false, "guildmainscene_003", 59},
        {"under a minute", now + 59, now + 7200, false, "guildmainscene_003", 0},
        {"taken in the open window", now - 60, now + 60, true, "guildmainscene_002",
         static_cast<int32_t>((term - 60) / 3600)},
        {"the window gone by", now - 7200, now - 1, false, "guildmainscene_002",
         static_cast<int32_t>((term - 7200) / 3600)},
        {"taken, a minute to the next", now + 60 - term, now + 3660 - term, true, "guildmainscene_003", 1},
        {"taken, the next one due", now - term, now + 3600 - term, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        ex_pGuildInfoData->dst = static_cast<int32_t>(c.dst);
        ex_pGuildInfoData->det = static_cast<int32_t>(c.det);
        // A share belongs to a window by the day it opened, so the window's own start marks it as
        // taken, and 0 means the player has never had one.
        ex_pUserGameInfo->ui.gmdst = c.taken ? static_cast<int32_t>(c.dst) : 0;
        hub->refreshTopButtonSet();
        // A null key stands for an empty label and must not reach the text lookup.
        const std::string expected = c.key == nullptr ? "" : support::formatText(ex_pLanguageDic->text(c.key), c.value);
        EXPECT_EQ(hub->medalLabel()->string(), expected) << c.what;
    }
}

}  // namespace
}  // namespace guild::test
