// The guild's fault sweep: each request of the guild's journeys (the list and an application, its withdrawal
// and the role the building asks for, founding, the guild's record, the member list, an approval, a refusal, a
// promotion, an expulsion, leaving, the board's list and write, and the hub's gate keepers and war log) once
// for each way an answer can fail. The player must get back to a screen that works (the screen goes on, or an
// error message leads through the update gate), and the server must hold the action once or not at all, as the
// client holds it after logging in again.
#include <string>

#include "GuildJourneyFixture.h"
#include "data/rules/Guild.h"
#include "data/tables/SettingTemplate.h"
#include "guild/GuildChattingLayer.h"
#include "guild/GuildJoinApprovedLayer.h"
#include "guild/GuildJoinStateScene.h"
#include "guild/GuildJoinWaitScene.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildMakeScene.h"
#include "guild/GuildMemberLayer.h"
#include "guild/GuildSearchScene.h"
#include "localserver/TestControls.h"
#include "localserver/others/Fixtures.h"
#include "network/commands/GuildNetwork.h"
#include "support/SweptRequests.h"

namespace guild::test {
namespace {

using village::test::AnswerFault;
using village::test::kAnswerWait;

// Chooses the path through the screens in act() and the check of the server's state in
// expectOnceOrNone(). A new value needs a branch in act(), and one in the check if it changes
// anything on the server.
enum class Action {
    List,
    Join,
    Cancel,
    Role,
    Found,
    Info,
    Members,
    Approve,
    Refuse,
    Promote,
    Expel,
    Leave,
    Board,
    Write,
    Keepers,
    WarLog
};
// Where the player starts: without a guild, applied to Ember Vale, or master of a guild founded with its three
// applicants waiting (Pip taken in already, as a member, for the officers' actions).
enum class Start { Free, Applied, Founded, FoundedWithMember };

// The command is the number that the fault is set for, while the action decides which request the
// screens send, so the two must belong together. The start must offer what the action works on: a
// withdrawal needs a waiting application, and a promotion needs a member.
struct Request {
    const char* name;
    Action action;
    std::int32_t command;
    Start start;
};
constexpr Request kRequests[] = {
    {"List", Action::List, 9001, Start::Free},
    {"Join", Action::Join, 9030, Start::Free},
    {"Cancel", Action::Cancel, 9031, Start::Applied},
    {"Role", Action::Role, 9004, Start::Applied},
    {"Found", Action::Found, 9010, Start::Free},
    {"Info", Action::Info, 9002, Start::Founded},
    {"Members", Action::Members, 9003, Start::Founded},
    {"Approve", Action::Approve, 9011, Start::Founded},
    {"Refuse", Action::Refuse, 9012, Start::Founded},
    {"Promote", Action::Promote, 9013, Start::FoundedWithMember},
    {"Expel", Action::Expel, 9016, Start::FoundedWithMember},
    {"Leave", Action::Leave, 9032, Start::Founded},
    {"Board", Action::Board, 9033, Start::Founded},
    {"Write", Action::Write, 9034, Start::Founded},
    {"Keepers", Action::Keepers, 2050, Start::Founded},
    {"WarLog", Action::WarLog, 2053, Start::Founded},
};

// Must cover the price of founding, as two of the starts found a guild with it and the founding's
// check reckons from it.
constexpr std::int64_t kGold = 1'000'000;

// What the server holds that the actions change.
struct Held {
    xUserInfo ui;
    // Empty when the server holds no guild record for the player.
    std::optional<server::StoredGuild> guild;

    // Gives -1 both when there is no guild and when the user is not in it. The check of the
    // expulsion reads -1 as gone.
    std::int32_t roleOf(std::int32_t userNo) const {
        if (guild) {
            for (const server::StoredGuild::Member& member : guild->members) {
                if (member.uno == userNo) {
                    return member.role;
                }
            }
        }
        return -1;
    }
    size_t entries() const { return guild ? guild->board.size() : 0; }
};

class GuildFaultSweep : public GuildJourneyFixture,
                        public ::testing::WithParamInterface<std::tuple<Request, AnswerFault>> {
  protected:
    // Looks the user number up by the fixture's id, which must exist, as the result is used
    // without a check.
    std::int32_t pip() { return game().fixtures().byMemberId("fx-pip")->records.uno; }
    // Returns copies, so the state taken before the action stays as it was while the server goes
    // on. Inside this class the plain name server means this function, but server::PlayerRecord
    // still names the namespace, because the lookup before :: passes over functions.
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            held = {.ui = player.game.ui, .guild = player.serverOnly.guild};
        }));
        return held;
    }
    // The start's state, reached through the requests themselves before any fault is set.
    void begin(Start start) {
        // Named with its class, because the parameter start hides the inherited function of that
        // name.
        VillageJourneyFixture::start("guild-sweep");
        editPlayer([](server::PlayerRecord& player) { player.game.ui.gd = kGold; });
        if (start == Start::Applied) {
            // The clock does not move after this application, so it is still waiting when the test
            // begins. A role change by the guild's master in between would leave nothing to
            // withdraw.
            ASSERT_TRUE(send("apply", GuildNetwork{}.getRequestGuildSignUp(7001)));
        } else if (start != Start::Free) {
            ASSERT_TRUE(send("found", GuildNetwork{}.getRequestGuildCreate("Dawn", 5000000)));
            // Lets the three fixtures apply, so the counts in the checks can start from three
            // applicants.
            game().clock().advance(10 * 60);
            if (start == Start::FoundedWithMember) {
                ASSERT_TRUE(send("approve", GuildNetwork{}.getRequestGuildSignUpYes(pip())));
            }
        }
        // The client loads the player afresh, so its screens start from what the requests above
        // left on the server.
        logIn();
    }
    GuildMemberLayer* openMembers() {
        GuildMainRootLayer* hub = driver::Client::currentScreen<GuildMainRootLayer>();
        EXPECT_NE(hub, nullptr);
        if (hub == nullptr) {
            return nullptr;
        }
        tapButton(hub->button(GuildMainRootLayer::kMemberTag));
        return waitFor<GuildMemberLayer>();
    }
    // The index is added to a button's tag to reach the button of that row, so it must follow the
    // order in which the layer holds its members.
    static int rowOf(const GuildMemberLayer& members, std::int32_t userNo) {
        for (size_t i = 0; i < members.members().size(); ++i) {
            if (members.members()[i].m_nUserNo == userNo) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // This overload hides the inherited one, so the call has to name the base class.
    void addFault(const Request& request, const AnswerFault& fault) {
        GuildJourneyFixture::addFault(request.command, fault);
    }

    // Brings the player before the request with the screens' own buttons, sets the fault, and makes it.
    void act(const Request& request, const AnswerFault& fault) {
        const Action action = request.action;
        // The requests that a screen sends as it opens meet the fault at once.
        switch (action) {
            case Action::List:
            case Action::Join:
            case Action::Found: {
                openGuildBuilding();
                ASSERT_NE(waitFor<GuildJoinStateScene>(), nullptr);
                // The search screen asks for its list as it opens, so for List the fault has to be
                // there before the tap. For Join it is set later, since the page must load to
                // offer a guild.
                if (action == Action::List) {
                    addFault(request, fault);
                }
                ASSERT_TRUE(tapText(action == Action::Found ? "common_148" : "guildjoinstatescene_001"));
                if (action == Action::List) {
                    return;
                }
                if (action == Action::Join) {
                    GuildSearchScene* search = waitFor<GuildSearchScene>();
                    ASSERT_NE(search, nullptr);
                    // The screen appears before its rows are filled. Until the first row has a
                    // guild number, its button has no guild to apply to.
                    ASSERT_TRUE(client().waitUntil([&] { return search->rowGuildNo(0) != 0; }, kAnswerWait, "a page"));
                    tapButton(search->button(GuildSearchScene::kFirstJoinTag));
                    addFault(request, fault);
                    ASSERT_TRUE(tapText("guildsearchscene_006"));
                    return;
                }
                ASSERT_NE(waitFor<GuildMakeScene>(), nullptr);
                client().tap(at({400, 160}));
                ASSERT_TRUE(client().type("Dawn"));
                // The same text is tapped twice, first on the screen and then to confirm. The
                // fault goes in between, because the second tap sends the request.
                ASSERT_TRUE(tapText("common_148"));
                addFault(request, fault);
                ASSERT_TRUE(tapText("common_148"));
                return;
            }
            // Opening the building asks for the role by itself, so there is no later tap to set
            // the fault before.
            case Action::Role:
                addFault(request, fault);
                openGuildBuilding();
                return;
            case Action::Cancel: {
                openGuildBuilding();
                GuildJoinWaitScene* wait = waitFor<GuildJoinWaitScene>();
                ASSERT_NE(wait, nullptr);
                tapButton(wait->button(GuildJoinWaitScene::kCancelTag));
                addFault(request, fault);
                ASSERT_TRUE(tapText("guildjoinwaitscene_000"));
                return;
            }
            case Action::Info:
                addFault(request, fault);
                openGuildBuilding();
                return;
            default:
                break;
        }
        // The remaining requests start from the hub, which has to open with good answers first.
        // That is why the request for the guild's record is handled above and not here.
        ASSERT_NE(openHub(), nullptr);
        switch (action) {
            case Action::Members:
                addFault(request, fault);
                openMembers();
                return;
            case Action::Keepers:
            case Action::WarLog: {
                GuildMainRootLayer* hub = driver::Client::currentScreen<GuildMainRootLayer>();
                ASSERT_NE(hub, nullptr);
                addFault(request, fault);
                tapButton(action == Action::Keepers ? hub->button(GuildMainRootLayer::kFirstGateTag)
                                                    : hub->infoLayer()->warLogButton());
                return;
            }
            case Action::Board:
            case Action::Write: {
                // Opening the board sends the request for its list. Write needs that list to
                // arrive, so its fault waits until the text is typed.
                if (action == Action::Board) {
                    addFault(request, fault);
                }
                tapButton(driver::Client::currentScreen<GuildMainRootLayer>()->button(GuildMainRootLayer::kBoardTag));
                if (action == Action::Board) {
                    return;
                }
                GuildChattingLayer* board = waitFor<GuildChattingLayer>();
                ASSERT_NE(board, nullptr);
                // The layer is there before it accepts text, and what is typed too early would not
                // reach the comment.
                ASSERT_TRUE(client().waitUntil([&] { return board->takesInput(); }, kAnswerWait, "the board"));
                client().tap(at({312, 58}));
                ASSERT_TRUE(client().type("Hello"));
                addFault(request, fault);
                tapButton(board->button(GuildChattingLayer::kSendTag));
                return;
            }
            default:
                break;
        }
        GuildMemberLayer* members = openMembers();
        ASSERT_NE(members, nullptr);
        // The layer opens before its rows arrive. Looking for Pip at once could find an empty list
        // and give the row -1.
        ASSERT_TRUE(client().waitUntil([&] { return !members->members().empty(); }, kAnswerWait, "the rows"));
        switch (action) {
            case Action::Approve:
            case Action::Refuse: {
                tapButton(members->button(GuildMemberFrameLayer::kApplicantTabTag));
                GuildJoinApprovedLayer* approvals = waitFor<GuildJoinApprovedLayer>();
                ASSERT_NE(approvals, nullptr);
                ASSERT_TRUE(client().waitUntil([&] { return !approvals->applicants().empty(); }, kAnswerWait,
                                               "the applicants"));
                const bool approve = action == Action::Approve;
                tapButton(approvals->rowButton(approve ? GuildJoinApprovedLayer::kApproveTag
                                                       : GuildJoinApprovedLayer::kRefuseTag));
                addFault(request, fault);
                ASSERT_TRUE(tapText(approve ? "guildjoinapprovedscene_002" : "guildjoinapprovedscene_005"));
                return;
            }
            case Action::Promote:
            case Action::Expel: {
                const int row = rowOf(*members, pip());
                ASSERT_GE(row, 0);
                const bool promote = action == Action::Promote;
                // The tag names the button in row 0, and adding the row reaches Pip's: for row 2
                // it is the tag + 2.
                tapButton(
                    members->rowButton((promote ? GuildMemberLayer::kPromoteTag : GuildMemberLayer::kSecedeTag) + row));
                addFault(request, fault);
                ASSERT_TRUE(tapText(promote ? "guildmemberscene_012" : "guildmemberscene_010"));
                return;
            }
            case Action::Leave:
                // The same tag as for an expulsion but with no row added, so it is the button of
                // row 0. Here the text to confirm is the one for leaving.
                tapButton(members->rowButton(GuildMemberLayer::kSecedeTag));
                addFault(request, fault);
                ASSERT_TRUE(tapText("common_166"));
                return;
            default:
                return;
        }
    }

    // Once, or not at all: the server's state after the fault against the one before.
    void expectOnceOrNone(Action action, const Held& before, const Held& after) {
        switch (action) {
            case Action::Join:
                // Either nothing happened or the application stands, and then it must be with the
                // guild that was asked for.
                EXPECT_TRUE(after.ui.grole == rules::kGuildRoleNone ||
                            (after.ui.grole == rules::kGuildRoleApplicant && after.ui.gno == 7001))
                    << after.ui.grole;
                break;
            case Action::Cancel:
                EXPECT_TRUE(after.ui.grole == rules::kGuildRoleNone || after.ui.grole == rules::kGuildRoleApplicant);
                break;
            case Action::Found: {
                // The role decides which balance is right: a master has paid the price once, and
                // anyone else still has the full million. Gold taken without a guild fails here,
                // and so does a guild that was not paid for or was paid for twice.
                const bool founded = after.ui.grole == rules::kGuildRoleMaster;
                EXPECT_EQ(after.ui.gd, kGold - (founded ? ex_pTemplateData->setting().guildestablishgold : 0));
                break;
            }
            case Action::Approve: {
                size_t applicants = 0;
                for (const server::StoredGuild::Member& member : after.guild->members) {
                    applicants += member.role == rules::kGuildRoleApplicant ? 1 : 0;
                }
                EXPECT_TRUE(applicants == 3 || applicants == 2) << applicants;
                // The number of members leaves out the applicants. With 3 still waiting it is 1,
                // the master, and with 2 waiting it is 1 + 1 = 2. A role changed without the
                // count, or the reverse, is caught.
                EXPECT_EQ(after.guild->info.ms, 1 + static_cast<std::int32_t>(3 - applicants));
                break;
            }
            case Action::Refuse: {
                size_t applicants = 0;
                for (const server::StoredGuild::Member& member : after.guild->members) {
                    applicants += member.role == rules::kGuildRoleApplicant ? 1 : 0;
                }
                EXPECT_TRUE(applicants == 3 || applicants == 2) << applicants;
                // A refused applicant was never counted as a member, so the number stays the same
                // whether the refusal took hold or not.
                EXPECT_EQ(after.guild->info.ms, before.guild->info.ms);
                break;
            }
            case Action::Promote:
                EXPECT_TRUE(after.roleOf(pip()) == rules::kGuildRoleMember ||
                            after.roleOf(pip()) == rules::kGuildRoleSubMaster);
                break;
            case Action::Expel: {
                // The role, the number of members and the day's count have to change together. If
                // Pip is gone, there is one member less and the count is 1, and if Pip is still
                // there, both are as before.
                const bool expelled = after.roleOf(pip()) == -1;
                EXPECT_EQ(after.guild->info.ms, before.guild->info.ms - (expelled ? 1 : 0));
                EXPECT_EQ(after.guild->info.dkomc, expelled ? 1 : before.guild->info.dkomc);
                break;
            }
            case Action::Leave:
                EXPECT_TRUE(after.ui.grole == rules::kGuildRoleNone || after.ui.grole == rules::kGuildRoleMaster);
                // A master whose guild holds only applicants besides may leave, and the guild's
                // record goes too. Half of it, a record without its master or a master without a
                // record, fails.
                EXPECT_EQ(after.guild.has_value(), after.ui.grole == rules::kGuildRoleMaster);
                break;
            case Action::Write:
                // A request sent again after a lost answer must not add the comment a second time.
                EXPECT_TRUE(after.entries() == before.entries() || after.entries() == before.entries() + 1);
                break;
            default:
                // The requests that only read change nothing.
                EXPECT_EQ(after.ui.grole, before.ui.grole);
                EXPECT_EQ(after.ui.gno, before.ui.gno);
                EXPECT_EQ(after.entries(), before.entries());
                break;
        }
        // Only founding costs gold, and its own case has checked the balance.
        if (action != Action::Found) {
            EXPECT_EQ(after.ui.gd, before.ui.gd);
        }
    }
};

TEST_P(GuildFaultSweep, EachFailureEndsInAMessageOrGoesOnAndActsOnceAtMost) {
    const auto& [request, fault] = GetParam();
    begin(request.start);
    const Held before = server();
    act(request, fault);
    // A failed ASSERT inside begin() or act() ends only that function. Without this check the test
    // would go on to judge a request that was perhaps never made.
    if (HasFatalFailure()) {
        return;
    }
    // Every guild request waits for its answer and reads it, but the withdrawal, a role change and a refusal,
    // whose answers the screens apply without reading them.
    const bool reads =
        request.action != Action::Cancel && request.action != Action::Promote && request.action != Action::Refuse;
    expectFaultOutcome(fault, village::test::isTold(fault, false, reads));
    if (HasFatalFailure()) {
        return;
    }
    // Read only after the client has come through the fault, so that a request sent again on the
    // way counts too.
    const Held after = server();
    expectOnceOrNone(request.action, before, after);

    // What the client holds after a login is what the server kept.
    logIn();
    const xUserInfo& held = ex_pUserGameInfo->ui;
    EXPECT_EQ(held.gno, after.ui.gno);
    EXPECT_EQ(held.gnm, after.ui.gnm);
    EXPECT_EQ(held.grole, after.ui.grole);
    EXPECT_EQ(held.gotm, after.ui.gotm);
    EXPECT_EQ(held.gd, after.ui.gd);
}

// Combine pairs each request from sweptRequests with each kind of fault. Each pair is a test of
// its own with a fresh fixture, so no fault carries over to the next.
INSTANTIATE_TEST_SUITE_P(Requests, GuildFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("GuildFaultSweep", kRequests),
                                            ::testing::ValuesIn(village::test::kAnswerFaults)),
                         village::test::faultCaseName<Request>);

}  // namespace
}  // namespace guild::test
