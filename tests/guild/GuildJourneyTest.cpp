// The guild played against the local server and its fixture players: a search, an application withdrawn and
// made again, and Rowan's approval; a guild founded, its applicants approved, a member promoted, relegated and
// expelled on two days, the guild handed over and left, and the wait to join again; the board of a guild of
// one and of Ember Vale; the board and the heroes' view closing back to whoever opened them; the hub's gates
// and war log, whose windows close back to the hub; and an approval that meets a slow answer and then a server
// error.
// Each journey logs in again and finds the server's guild.
#include <string>

#include "Common/scenes/AirshipArgs.h"
#include "GuildJourneyFixture.h"
#include "data/rules/Guild.h"
#include "data/tables/SettingTemplate.h"
#include "friend/FriendDetailInfoRootLayer.h"
#include "guild/GuildChattingLayer.h"
#include "guild/GuildJoinApprovedLayer.h"
#include "guild/GuildJoinStateScene.h"
#include "guild/GuildJoinWaitScene.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildMakeScene.h"
#include "guild/GuildMemberLayer.h"
#include "guild/GuildSearchScene.h"
#include "localserver/others/Fixtures.h"
#include "network/commands/GuildNetwork.h"
#include "support/SceneBuilders.h"

namespace guild::test {
namespace {

using village::test::kAnswerWait;

class GuildJourney : public GuildJourneyFixture {
  protected:
    // Another player's heroes, once laid out, closed by the back key.
    void closeHeroesView(const char* what) {
        friends::FriendDetailInfoRootLayer* heroes = waitFor<friends::FriendDetailInfoRootLayer>(what);
        ASSERT_NE(heroes, nullptr);
        ASSERT_TRUE(client().waitUntil([&] { return heroes->isReady() && !heroes->isLoading(); }, kAnswerWait, what));
    }
    void waitForAnswers(const char* what) { ASSERT_TRUE(settle()) << what; }
    std::int32_t fixtureNo(const char* memberId) { return game().fixtures().byMemberId(memberId)->records.uno; }
    static int rowOf(const std::vector<GuildMemberData>& rows, int32_t userNo) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].m_nUserNo == userNo) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The player's guild as the server keeps it.
    server::StoredGuild storedGuild() {
        server::StoredGuild guild;
        game().readPlayers([&](server::PlayerStore& players) {
            server::PlayerRecord* player = nullptr;
            if (players.find(member_, player) == server::PlayerStore::LoadStatus::Loaded && player->serverOnly.guild) {
                guild = *player->serverOnly.guild;
            }
        });
        return guild;
    }
    GuildMemberLayer* waitForMembers() {
        GuildMemberLayer* members = waitFor<GuildMemberLayer>("the member list");
        if (members == nullptr ||
            !client().waitUntil([&] { return !members->members().empty(); }, kAnswerWait, "the member rows")) {
            return nullptr;
        }
        return members;
    }
    GuildJoinApprovedLayer* waitForApprovals(size_t applicants) {
        GuildJoinApprovedLayer* approvals = waitFor<GuildJoinApprovedLayer>("the approvals");
        if (approvals == nullptr ||
            !client().waitUntil([&] { return approvals->memberCount() > 0; }, kAnswerWait, "the applicant rows")) {
            return nullptr;
        }
        EXPECT_EQ(approvals->applicants().size(), applicants);
        return approvals;
    }
    // Founds "Dawn" from the join-or-found notice, with gold enough, and waits for the hub.
    GuildMainRootLayer* foundDawn() {
        editPlayer([](server::PlayerRecord& player) { player.game.ui.gd = 1'000'000; });
        logIn();
        openGuildBuilding();
        if (waitFor<GuildJoinStateScene>("the join-or-found notice") == nullptr || !tapText("common_148")) {
            return nullptr;
        }
        GuildMakeScene* make = waitFor<GuildMakeScene>("the founding");
        if (make == nullptr) {
            return nullptr;
        }
        client().tap(at({400, 160}));
        EXPECT_TRUE(client().type("Dawn"));
        EXPECT_TRUE(tapText("common_148"));
        EXPECT_TRUE(showsMessage("guildmakescene_003"));
        EXPECT_TRUE(tapText("common_148"));
        EXPECT_TRUE(client().waitUntil([&] { return showsMessage("guildmakescene_004"); }, kAnswerWait, "founded"));
        EXPECT_EQ(ex_pUserGameInfo->ui.gd, 1'000'000 - ex_pTemplateData->setting().guildestablishgold);
        EXPECT_TRUE(tapText("common_000"));
        GuildMainRootLayer* hub = waitFor<GuildMainRootLayer>("the hub");
        waitForAnswers("the new guild's record");
        EXPECT_EQ(ex_pGuildInfoData->nm, "Dawn");
        return hub;
    }
};

TEST_F(GuildJourney, ASearchedGuildTakesTheApplicationMadeAgainAndTheHubOpens) {
    start("guild-journey-join");
    openGuildBuilding();
    ASSERT_NE(waitFor<GuildJoinStateScene>("the join-or-found notice"), nullptr);
    ASSERT_TRUE(tapText("guildjoinstatescene_001"));
    GuildSearchScene* search = waitFor<GuildSearchScene>("the search");
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return search->rowGuildNo(0) != 0; }, kAnswerWait, "the first page"));
    EXPECT_FALSE(search->button(GuildSearchScene::kPreviousTag)->isVisible());
    // The second page holds the full guild alone, without a join button.
    tapButton(search->button(GuildSearchScene::kNextTag));
    ASSERT_TRUE(client().waitUntil([&] { return search->rowGuildNo(1) == 0; }, kAnswerWait, "the second page"));
    EXPECT_FALSE(search->button(GuildSearchScene::kFirstJoinTag)->isVisible());
    EXPECT_FALSE(search->button(GuildSearchScene::kNextTag)->isVisible());
    // A one-letter search is refused before it is sent; the exact name is found.
    client().tap(at({330, 59}));
    ASSERT_TRUE(client().type("E"));
    ASSERT_TRUE(tapText("guildsearchscene_000"));
    EXPECT_TRUE(showsMessage("common_046"));
    ASSERT_TRUE(tapText("common_000"));
    search->searchInput()->editBox()->setText("");
    client().tap(at({330, 59}));
    ASSERT_TRUE(client().type("Ashen"));
    ASSERT_TRUE(tapText("guildsearchscene_000"));
    ASSERT_TRUE(client().waitUntil([&] { return search->rowGuildNo(0) == 7004; }, kAnswerWait, "the guild found"));
    EXPECT_EQ(search->rowGuildNo(1), 0);
    EXPECT_FALSE(search->button(GuildSearchScene::kNextTag)->isVisible());

    // Back to the first page by the close and the search again, and the application to Ember Vale.
    const auto applyToEmberVale = [&] {
        GuildSearchScene* page = waitFor<GuildSearchScene>("the search");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(client().waitUntil([&] { return page->rowGuildNo(0) == 7001; }, kAnswerWait, "Ember Vale"));
        tapButton(page->button(GuildSearchScene::kFirstJoinTag));
        ASSERT_TRUE(showsMessage("guildsearchscene_005"));
        ASSERT_TRUE(tapText("guildsearchscene_006"));
        ASSERT_TRUE(client().waitUntil([&] { return showsMessage("guildsearchscene_008"); }, kAnswerWait, "applied"));
        EXPECT_EQ(ex_pUserGameInfo->ui.gno, 7001);
        EXPECT_EQ(ex_pUserGameInfo->ui.grole, rules::kGuildRoleApplicant);
        ASSERT_TRUE(tapText("common_000"));
        ASSERT_NE(waitFor<VillageRootLayer>("the village"), nullptr);
    };
    tapButton(search->button(GuildSearchScene::kCloseTag));
    ASSERT_NE(waitFor<GuildJoinStateScene>("the notice again"), nullptr);
    ASSERT_TRUE(tapText("guildjoinstatescene_001"));
    applyToEmberVale();

    // The building asks the server, which still waits: the join wait, and the application withdrawn.
    openGuildBuilding();
    GuildJoinWaitScene* wait = waitFor<GuildJoinWaitScene>("the join wait");
    ASSERT_NE(wait, nullptr);
    tapButton(wait->button(GuildJoinWaitScene::kCancelTag));
    ASSERT_TRUE(showsMessage("guildjoinwaitscene_002"));
    ASSERT_TRUE(tapText("guildjoinwaitscene_000"));
    ASSERT_TRUE(client().waitUntil([&] { return showsMessage("guildjoinwaitscene_003"); }, kAnswerWait, "withdrawn"));
    EXPECT_EQ(ex_pUserGameInfo->ui.gno, 0);
    ASSERT_TRUE(tapText("common_000"));
    ASSERT_NE(waitFor<GuildJoinStateScene>("the notice after the withdrawal"), nullptr);
    ASSERT_TRUE(tapText("guildjoinstatescene_001"));
    applyToEmberVale();

    // Rowan takes it minutes later; the building then opens the hub on Ember Vale's record.
    waitForAnswers("the application");
    game().clock().advance(10 * 60);
    openGuildBuilding();
    GuildMainRootLayer* hub = waitFor<GuildMainRootLayer>("the hub");
    ASSERT_NE(hub, nullptr);
    waitForAnswers("the guild's record");
    EXPECT_EQ(ex_pUserGameInfo->ui.grole, rules::kGuildRoleMember);
    EXPECT_EQ(ex_pGuildInfoData->nm, "Ember Vale");
    EXPECT_EQ(ex_pGuildInfoData->ms, 7);

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gno, 7001);
    EXPECT_EQ(ex_pUserGameInfo->ui.grole, rules::kGuildRoleMember);
    EXPECT_EQ(ex_pUserGameInfo->ui.gjtm, storedGuild().members.back().jtm);
}

TEST_F(GuildJourney, AFoundedGuildIsRunHandedOverAndLeft) {
    start("guild-journey-found");
    GuildMainRootLayer* hub = foundDawn();
    ASSERT_NE(hub, nullptr);
    // The three fixtures apply within minutes.
    game().clock().advance(10 * 60);
    tapButton(hub->button(GuildMainRootLayer::kMemberTag));
    GuildMemberLayer* members = waitForMembers();
    ASSERT_NE(members, nullptr);
    ASSERT_EQ(members->members().size(), 1u);
    // A guild of one: the master may leave, and hands over to no one.
    EXPECT_NE(members->rowButton(GuildMemberLayer::kSecedeTag), nullptr);
    EXPECT_EQ(members->rowButton(GuildMemberLayer::kRoleTag), nullptr);
    tapButton(members->button(GuildMemberFrameLayer::kApplicantTabTag));
    GuildJoinApprovedLayer* approvals = waitForApprovals(3);
    ASSERT_NE(approvals, nullptr);
    for (int left = 3; left > 0; --left) {
        tapButton(approvals->rowButton(GuildJoinApprovedLayer::kApproveTag));
        ASSERT_TRUE(tapText("guildjoinapprovedscene_002"));
        ASSERT_TRUE(client().waitUntil([&] { return approvals->applicants().size() == static_cast<size_t>(left - 1); },
                                       kAnswerWait, "approved"));
    }
    EXPECT_FALSE(approvals->badge()->isVisible());
    EXPECT_EQ(approvals->pageCount(), 1);
    tapButton(approvals->button(GuildMemberFrameLayer::kMemberTabTag));
    members = waitForMembers();
    ASSERT_NE(members, nullptr);
    ASSERT_EQ(members->members().size(), 4u);

    const int32_t pip = fixtureNo("fx-pip");
    const auto act = [&](int tagBase, int32_t userNo, const char* confirm) {
        const int row = rowOf(members->members(), userNo);
        ASSERT_GE(row, 0);
        tapButton(members->rowButton(tagBase + row));
        ASSERT_TRUE(tapText(confirm));
        waitForAnswers(confirm);
    };
    act(GuildMemberLayer::kPromoteTag, pip, "guildmemberscene_012");
    EXPECT_EQ(members->members()[1].m_nUserNo, pip);
    EXPECT_EQ(members->subMasters(), 1);
    act(GuildMemberLayer::kRoleTag, pip, "guildmemberscene_007");
    EXPECT_EQ(members->subMasters(), 0);
    act(GuildMemberLayer::kSecedeTag, fixtureNo("fx-marrow"), "guildmemberscene_010");
    EXPECT_EQ(ex_pGuildInfoData->dkomc, 1);
    // The next day's first expulsion starts the count again.
    game().clock().advance(86400);
    ex_pUserGameInfo->applyDailyReset();
    act(GuildMemberLayer::kSecedeTag, fixtureNo("fx-tamsin"), "guildmemberscene_010");
    EXPECT_EQ(ex_pGuildInfoData->dkomc, 1);
    EXPECT_EQ(storedGuild().info.dkomc, 1);
    ASSERT_EQ(members->members().size(), 2u);

    // Handed over to Pip, the player leaves and must wait to join again.
    act(GuildMemberLayer::kRoleTag, ex_pUserGameInfo->uno, "guildmemberscene_005");
    EXPECT_EQ(ex_pUserGameInfo->ui.grole, rules::kGuildRoleMember);
    EXPECT_EQ(members->members()[0].m_nUserNo, pip);
    EXPECT_FALSE(members->button(GuildMemberFrameLayer::kApplicantTabTag)->isVisible());
    const int own = rowOf(members->members(), ex_pUserGameInfo->uno);
    tapButton(members->rowButton(GuildMemberLayer::kSecedeTag + own));
    ASSERT_TRUE(tapText("common_166"));
    ASSERT_NE(waitFor<VillageRootLayer>("the village after leaving"), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gno, 0);
    const int32_t left = ex_pUserGameInfo->ui.gotm;
    EXPECT_GT(left, 0);
    openGuildBuilding();
    EXPECT_NE(driver::Client::currentScreen<VillageRootLayer>(), nullptr);
    EXPECT_TRUE(showsMessage("villagescene_004"));
    ASSERT_TRUE(tapText("common_000"));

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.grole, rules::kGuildRoleNone);
    EXPECT_EQ(ex_pUserGameInfo->ui.gotm, left);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 1'000'000 - ex_pTemplateData->setting().guildestablishgold);
}

TEST_F(GuildJourney, TheBoardTakesPostsRefusesBarredWordsAndKeepsItsEntries) {
    start("guild-journey-board");
    GuildMainRootLayer* hub = foundDawn();
    ASSERT_NE(hub, nullptr);
    tapButton(hub->button(GuildMainRootLayer::kBoardTag));
    GuildChattingLayer* board = waitFor<GuildChattingLayer>("the board");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return board->takesInput(); }, kAnswerWait, "the empty board"));
    EXPECT_EQ(board->entriesShown(), 0);
    const auto write = [&](const char* message) {
        client().tap(at({312, 58}));
        ASSERT_TRUE(client().type(message));
        tapButton(board->button(GuildChattingLayer::kSendTag));
    };
    write("Hello Dawn");
    ASSERT_TRUE(client().waitUntil([&] { return board->entriesShown() == 1 && board->takesInput(); }, kAnswerWait,
                                   "the first post"));
    EXPECT_EQ(board->line(0).message, "Hello Dawn");
    // A barred word inside a longer one is refused here, and the input emptied.
    write("no cheating");
    EXPECT_TRUE(showsMessage("guildchatting_003"));
    ASSERT_TRUE(tapText("common_000"));
    EXPECT_EQ(board->input()->getEditText(), "");
    EXPECT_EQ(board->entriesShown(), 1);
    write("Second");
    ASSERT_TRUE(client().waitUntil([&] { return board->entriesShown() == 2 && board->takesInput(); }, kAnswerWait,
                                   "the second post"));
    EXPECT_EQ(board->line(0).message, "Second");
    EXPECT_EQ(board->line(1).message, "Hello Dawn");

    // Reopened after a new login: the same entries, newest first.
    logIn();
    enterVillage(6);
    openGuildBuilding();
    hub = waitFor<GuildMainRootLayer>("the hub again");
    ASSERT_NE(hub, nullptr);
    waitForAnswers("the record");
    tapButton(hub->button(GuildMainRootLayer::kBoardTag));
    board = waitFor<GuildChattingLayer>("the board again");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return board->entriesShown() == 2; }, kAnswerWait, "the entries"));
    EXPECT_EQ(board->line(0).message, "Second");
    EXPECT_EQ(board->line(1).message, "Hello Dawn");
    EXPECT_EQ(board->line(2).message, "");
}

TEST_F(GuildJourney, InEmberValeTheMembersAnswersComeWithTheNextWrite) {
    start("guild-journey-ember-board");
    // An application that Rowan has taken.
    ASSERT_TRUE(send("apply", GuildNetwork{}.getRequestGuildSignUp(7001)));
    logIn();
    game().clock().advance(10 * 60);
    openGuildBuilding();
    GuildMainRootLayer* hub = waitFor<GuildMainRootLayer>("the hub");
    ASSERT_NE(hub, nullptr);
    waitForAnswers("the record");
    tapButton(hub->button(GuildMainRootLayer::kBoardTag));
    GuildChattingLayer* board = waitFor<GuildChattingLayer>("the board");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return board->entriesShown() > 0 && board->takesInput(); }, kAnswerWait,
                                   "Ember Vale's board"));
    const int32_t seeded = board->entriesShown();
    client().tap(at({312, 58}));
    ASSERT_TRUE(client().type("Hi all"));
    tapButton(board->button(GuildChattingLayer::kSendTag));
    ASSERT_TRUE(client().waitUntil([&] { return board->entriesShown() == seeded + 1 && board->takesInput(); },
                                   kAnswerWait, "the post"));
    game().clock().advance(5 * 60);
    client().tap(at({312, 58}));
    ASSERT_TRUE(client().type("Anyone?"));
    tapButton(board->button(GuildChattingLayer::kSendTag));
    ASSERT_TRUE(client().waitUntil([&] { return board->entriesShown() == seeded + 3 && board->takesInput(); },
                                   kAnswerWait, "the post with the answer"));
    EXPECT_EQ(board->line(0).message, "Anyone?");
    EXPECT_NE(board->line(1).writer, ex_pUserGameInfo->ui.um);
    EXPECT_EQ(board->line(2).message, "Hi all");
    logIn();
}

TEST_F(GuildJourney, TheBoardAndTheHeroesViewCloseBackToTheirOpeners) {
    start("guild-journey-ways");
    GuildMainRootLayer* hub = foundDawn();
    ASSERT_NE(hub, nullptr);
    game().clock().advance(10 * 60);
    // The board from the hub goes back to the hub.
    tapButton(hub->button(GuildMainRootLayer::kBoardTag));
    GuildChattingLayer* board = waitFor<GuildChattingLayer>("the board");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return board->takesInput(); }, kAnswerWait, "the board loaded"));
    client().pressBack();
    client().advance(0.6);
    hub = waitFor<GuildMainRootLayer>("the hub after the board");
    ASSERT_NE(hub, nullptr);

    // A member's heroes and an applicant's each go back to their list.
    tapButton(hub->button(GuildMainRootLayer::kMemberTag));
    GuildMemberLayer* members = waitForMembers();
    ASSERT_NE(members, nullptr);
    tapButton(members->rowButton(GuildMemberLayer::kInfoTag));
    closeHeroesView("a member's heroes");
    client().pressBack();
    client().advance(0.6);
    members = waitForMembers();
    ASSERT_NE(members, nullptr);
    tapButton(members->button(GuildMemberFrameLayer::kApplicantTabTag));
    GuildJoinApprovedLayer* approvals = waitForApprovals(3);
    ASSERT_NE(approvals, nullptr);
    tapButton(approvals->rowButton(GuildJoinApprovedLayer::kInfoTag));
    closeHeroesView("an applicant's heroes");
    client().pressBack();
    client().advance(0.6);
    approvals = waitForApprovals(3);
    ASSERT_NE(approvals, nullptr);
    // The approvals close back through the hub's record to the hub, and the hub to the village.
    client().pressBack();
    client().advance(0.6);
    hub = waitFor<GuildMainRootLayer>("the hub after the approvals");
    ASSERT_NE(hub, nullptr);
    client().advance(0.5);
    client().pressBack();
    client().advance(0.6);
    ASSERT_NE(waitFor<VillageRootLayer>("the village"), nullptr);

    // Under a dashboard's pushed record {91, 68} the board goes back to the dashboard, which is told where
    // it came from; the dashboard stands in here as a village.
    std::vector<int32_t> dashboards;
    testing_support::SceneBuilders builders;
    builders.set<scenes::PlunderDashBoard>([&](const scenes::PlunderDashBoard& args) {
        dashboards.push_back(args.fromScene);
        return scenes::build(scenes::Village{.fromScene = 91});
    });
    XBaseSceneManager::create()->stackPush(SCENEDATA::make(91, {68}));
    eng::Director::instance().replaceScene(scenes::build(scenes::GuildChatting{.from = 91}), 0.2);
    board = waitFor<GuildChattingLayer>("the board from a dashboard");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return board->takesInput(); }, kAnswerWait, "the board loaded"));
    client().pressBack();
    client().advance(0.6);
    ASSERT_NE(waitFor<VillageRootLayer>("the dashboard"), nullptr);
    EXPECT_EQ(dashboards, std::vector<int32_t>{68});
    builders.restore();
    enterVillage(6);
    logIn();
}

TEST_F(GuildJourney, TheHubsGatesAndWarLogOpenTheirWindowsAndCloseBackToTheHub) {
    start("guild-journey-gates");
    GuildMainRootLayer* hub = foundDawn();
    ASSERT_NE(hub, nullptr);
    const auto backOnTheHub = [&](const char* what) {
        EXPECT_FALSE(errorShown()) << what;
        EXPECT_EQ(driver::Client::currentScreen<GuildMainRootLayer>(), hub) << what;
        EXPECT_TRUE(hub->takesInput()) << what;
    };
    for (int tag = GuildMainRootLayer::kFirstGateTag; tag <= GuildMainRootLayer::kLastGateTag; ++tag) {
        tapButton(hub->button(tag));
        waitForAnswers("a gate's keepers");
        ASSERT_TRUE(hub->keeperInfo().isOpen());
        // The founder keeps the first place of the first gate; the others are empty.
        EXPECT_TRUE(tapText("common_000"));
        EXPECT_FALSE(hub->keeperInfo().isOpen());
        backOnTheHub("a gate's keepers");
    }
    ASSERT_NE(hub->infoLayer(), nullptr);
    tapButton(hub->infoLayer()->warLogButton());
    waitForAnswers("the war log");
    ASSERT_NE(hub->combatLog(), nullptr);
    EXPECT_TRUE(ex_pGuildWarLogDataArray->logs.empty());
    tapButton(hub->combatLog()->button(GuildCombatLogPopup::kCloseTag));
    EXPECT_EQ(hub->combatLog(), nullptr);
    backOnTheHub("the war log");

    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.grole, rules::kGuildRoleMaster);
}

TEST_F(GuildJourney, AnApprovalMeetsASlowAnswerThenAServerError) {
    start("guild-journey-faults");
    GuildMainRootLayer* hub = foundDawn();
    ASSERT_NE(hub, nullptr);
    game().clock().advance(10 * 60);
    tapButton(hub->button(GuildMainRootLayer::kMemberTag));
    ASSERT_NE(waitForMembers(), nullptr);
    tapButton(driver::Client::currentScreen<GuildMemberLayer>()->button(GuildMemberFrameLayer::kApplicantTabTag));
    GuildJoinApprovedLayer* approvals = waitForApprovals(3);
    ASSERT_NE(approvals, nullptr);

    // A slow answer keeps the circle turning and the buttons at rest until it comes.
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 1500, .command = 9011});
    tapButton(approvals->rowButton(GuildJoinApprovedLayer::kApproveTag));
    ASSERT_TRUE(tapText("guildjoinapprovedscene_002"));
    EXPECT_FALSE(approvals->takesInput());
    ASSERT_TRUE(client().waitUntil([&] { return approvals->applicants().size() == 2u; }, kAnswerWait, "approved"));
    EXPECT_TRUE(approvals->takesInput());

    // A server error: its message restarts the client, which then shows the server's applicants.
    game().controls().addFault({.kind = server::Fault::Kind::ResultCode, .value = 99, .command = 9011});
    tapButton(approvals->rowButton(GuildJoinApprovedLayer::kApproveTag));
    ASSERT_TRUE(tapText("guildjoinapprovedscene_002"));
    ASSERT_TRUE(client().waitUntil([] { return errorShown(); }, kAnswerWait, "the error"));
    restartFromErrorMessage();
    size_t applicants = 0;
    for (const server::StoredGuild::Member& member : storedGuild().members) {
        applicants += member.role == rules::kGuildRoleApplicant ? 1 : 0;
    }
    EXPECT_EQ(applicants, 2u);
    // The restart's loading fetched the running events, whose notice the village would show first.
    ex_pEventInfoList->events.clear();
    openGuildBuilding();
    hub = waitFor<GuildMainRootLayer>("the hub after the restart");
    ASSERT_NE(hub, nullptr);
    waitForAnswers("the record");
    tapButton(hub->button(GuildMainRootLayer::kMemberTag));
    ASSERT_NE(waitForMembers(), nullptr);
    tapButton(driver::Client::currentScreen<GuildMemberLayer>()->button(GuildMemberFrameLayer::kApplicantTabTag));
    EXPECT_NE(waitForApprovals(applicants), nullptr);
}

}  // namespace
}  // namespace guild::test
