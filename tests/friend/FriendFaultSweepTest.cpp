// The friend screens' fault sweep: a player with a friend and a request gives and takes a gift, removes the
// friend, accepts the request, blocks requests and looks at the friend's heroes, each once for each way an
// answer can fail. The player must get back to a screen that works (the screen goes on, or an error message
// leads through the update gate), and the server must hold the action once or not at all, as the client holds
// it after logging in again.
#include <string>

#include "HeroJourneyFixture.h"
#include "data/rules/Friends.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "friend/FriendDetailInfoRootLayer.h"
#include "friend/FriendListRootLayer.h"
#include "friend/FriendReqRecvRootLayer.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "localserver/others/Fixtures.h"
#include "support/SweptRequests.h"

namespace friends::test {
namespace {

using Kind = server::Fault::Kind;
using FaultCase = hero::test::AnswerFault;

// Pairs one friend request with one answer fault per case and checks where the player ends up and
// what the server kept. The fixture writes two relations into the server's record and logs in, so
// that the client holds them too. The body then snapshots the server's values, arms the fault for
// the request's command and drives the screens to send it. After any restart through the error
// message a second snapshot is compared with the first, and a new login is compared with the
// second. The first snapshot must come before the action, or there is nothing to measure the
// change against.
enum class Action { Give, Take, Remove, Accept, Block, Detail };

using Request = hero::test::SweptRequest<Action>;
// The number is the command that addFault uses to pick the request to spoil, so the login and the
// list requests on the way are left alone. The two flags go to isTold, which decides whether the
// player should see an error for a given fault.
constexpr Request kRequests[] = {
    {"Give", Action::Give, 7012, true, false},     {"Take", Action::Take, 7013, true, false},
    {"Remove", Action::Remove, 7005, true, false}, {"Accept", Action::Accept, 7003, false, true},
    {"Block", Action::Block, 1104, true, false},   {"Detail", Action::Detail, 5007, false, false},
};

// Both ids must exist among the local server's fixture players, as the lookups by member id are
// dereferenced without a check.
constexpr const char* kFriend = "fx-pip";
constexpr const char* kRequester = "fx-marrow";

// What the server holds that an action changes.
struct Held {
    // Give moves dia, Take moves ee and deegc together, and Block moves blfs.
    std::int32_t dia = 0, ee = 0, deegc = 0, blfs = 0;
    // A copy, so a snapshot keeps its values when the server's record changes later.
    xFriendShipData friendship;  // with the friend
    xFriendShipData request;     // with the requester
};

class FriendFaultSweep : public hero::test::HeroHubJourney,
                         public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    std::int32_t userNo(const char* memberId) { return game().fixtures().byMemberId(memberId)->records.uno; }
    // Returns a default record when the player has no relation with that user number.
    static xFriendShipData relationOf(const xUserGameInfo& game, std::int32_t userNo) {
        for (const xFriendShipData& friendship : game.friendships) {
            if (friendship.uno == userNo) {
                return friendship;
            }
        }
        return {};
    }
    // Reads the record through editPlayer without changing it. If the player is not found, the
    // expectation fails and the zeros stay.
    Held server() {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            const xUserGameInfo& g = player.game;
            held = {.dia = g.ui.dia,
                    .ee = g.ui.ee,
                    .deegc = g.ui.deegc,
                    .blfs = g.ui.blfs,
                    .friendship = relationOf(g, userNo(kFriend)),
                    .request = relationOf(g, userNo(kRequester))};
        }));
        return held;
    }

    // A new player with a friend of long standing, whose gift waits for the take only, and a request.
    void startWithFriends(bool giftWaits) {
        VillageJourneyFixture::start("friend-sweep");
        const std::int64_t now = game().clock().now();
        // The friendship is a minute older than the period a removal needs. With a period of 1000
        // seconds it began 1060 seconds ago, so the list offers the removal instead of refusing it
        // as too early.
        const std::int64_t since = now - ex_pTemplateData->setting().frienddeletableperiodsecs - 60;
        editPlayer([&](server::PlayerRecord& player) {
            for (const auto& [memberId, state] :
                 {std::pair{kFriend, rules::kFriendAccepted}, std::pair{kRequester, rules::kFriendRequestReceived}}) {
                const server::others::FixturePlayer& other = *game().fixtures().byMemberId(memberId);
                // tda becomes 1 for the accepted friend when a gift is to wait, and stays 0 for
                // the requester in both cases.
                player.game.friendships.push_back({.uno = other.records.uno,
                                                   .mbid = other.memberId,
                                                   .nick = other.records.ui.um,
                                                   .mhn = other.records.ui.mhn,
                                                   .mhlv = other.records.ui.mhlv,
                                                   .state = state,
                                                   .tsd = static_cast<std::int32_t>(since),
                                                   .tda = state == rules::kFriendAccepted && giftWaits ? 1 : 0});
            }
        });
        // The login comes after the edit, so the client loads the relations just written.
        logIn();
    }

    // Null when the village, the icon, the screen or the list's answer fails to come. The screen
    // appears before its answer, so hasList is waited for separately.
    FriendListRootLayer* openList() {
        if (enterVillage() == nullptr || !client().tapImage("Game/town_friend_icon_button.png")) {
            return nullptr;
        }
        FriendListRootLayer* list = client().waitForScreen<FriendListRootLayer>(10);
        if (list == nullptr ||
            !client().waitUntil([&] { return list->hasList(); }, hero::test::kAnswerWait, "the friend list")) {
            return nullptr;
        }
        client().advance(0.3);
        return list;
    }
    void tapCellButton(FriendFrameLayer& screen, int kind) {
        // Buttons are keyed by cell * 100 + kind. The lists used here hold a single entry, so the
        // cell is 0 and the key equals the kind.
        ButtonSet::Button* button = screen.cellButtons().find(0 * 100 + kind);
        ASSERT_NE(button, nullptr) << "kind " << kind;
        tapNode(*button->sprite());
        client().advance(0.3);
    }
    static std::string text(const char* key) { return ex_pLanguageDic->text(key); }

    // Makes the request by the screens' own buttons.
    void act(Action action) {
        // The heroes' screen is built directly, without the friend list, so this case returns
        // early and its branch in the switch below has nothing to do.
        if (action == Action::Detail) {
            eng::Director::instance().replaceScene(
                scenes::build(scenes::FriendDetail{.fromScene = 33, .userNo = userNo(kFriend), .nickname = "Pip"}),
                0.2);
            ASSERT_NE(client().waitForScreen<FriendDetailInfoRootLayer>(5), nullptr);
            return;
        }
        FriendListRootLayer* list = openList();
        ASSERT_NE(list, nullptr);
        // One cell although two relations were written: the pending request is not listed among
        // the friends.
        ASSERT_EQ(list->cells().size(), 1u);
        switch (action) {
            // Give and Take press the same button. The friend's tda decides which request goes
            // out, which is why startWithFriends is told whether a gift waits.
            case Action::Give:
            case Action::Take:
                tapCellButton(*list, FriendListRootLayer::kGiftKind);
                break;
            case Action::Remove:
                tapCellButton(*list, FriendListRootLayer::kDeleteKind);
                // The removal is sent only after this confirmation.
                ASSERT_TRUE(client().tapLabel(text("common_088")));
                client().advance(0.3);
                break;
            case Action::Accept:
            case Action::Block: {
                ASSERT_TRUE(client().tapLabel(text("common_099")));
                // The requests have their own screen, so the list pointer is not used from here
                // on.
                FriendReqRecvRootLayer* requests = client().waitForScreen<FriendReqRecvRootLayer>(5);
                ASSERT_NE(requests, nullptr);
                client().advance(0.3);
                if (action == Action::Accept) {
                    ASSERT_EQ(requests->cells().size(), 1u);
                    tapCellButton(*requests, FriendReqRecvRootLayer::kAcceptKind);
                } else {
                    ASSERT_TRUE(client().tapLabel(text("friendreqrecvscene_002")));
                    client().advance(0.3);
                    // Closing leads to the village, which is the scene the test expects after
                    // Block.
                    ASSERT_TRUE(client().tapImage("Common/common_close_button.png"));
                    client().advance(0.3);
                }
                break;
            }
            case Action::Detail:
                break;
        }
    }

    // Once, or not at all: the server's state after the fault against the one before.
    static void expectOnceOrNone(Action action, const Held& before, const Held& after) {
        const SettingTemplate& settings = ex_pTemplateData->setting();
        switch (action) {
            case Action::Give: {
                // Whether the action took effect is read from one value, and the others must agree
                // with it. With a gift worth 5 and 100 dia before, 100 and 105 pass, while 110
                // from a gift counted twice is compared with 105 and fails.
                const bool applied = after.dia != before.dia;
                EXPECT_EQ(after.dia, before.dia + (applied ? settings.gifttofrienddiacount : 0));
                // The gift's mark must move together with the dia; one without the other is a
                // half-applied action.
                EXPECT_EQ(after.friendship.gdrt != before.friendship.gdrt, applied);
                break;
            }
            case Action::Take: {
                // The count starts the check: going from 0 to 2 is compared with 1 and fails. The
                // energy must then have grown by exactly one reward.
                const bool applied = after.deegc != before.deegc;
                EXPECT_EQ(after.deegc, before.deegc + (applied ? 1 : 0));
                EXPECT_EQ(after.ee, before.ee + (applied ? settings.normaldungeonclearenergy : 0));
                // The waiting gift is used up when taken, and otherwise still has the 1 it was set
                // up with.
                EXPECT_EQ(after.friendship.tda, applied ? 0 : 1);
                break;
            }
            case Action::Remove:
                // A removed friend keeps its row under another state, so the row is looked up and
                // its state compared.
                EXPECT_TRUE(after.friendship.state == rules::kFriendAccepted ||
                            after.friendship.state == rules::kFriendRemoved)
                    << after.friendship.state;
                break;
            case Action::Accept:
                EXPECT_TRUE(after.request.state == rules::kFriendRequestReceived ||
                            after.request.state == rules::kFriendAccepted)
                    << after.request.state;
                break;
            case Action::Block:
                EXPECT_TRUE(after.blfs == 0 || after.blfs == 1) << after.blfs;
                break;
            case Action::Detail:
                // Looking at heroes is a read, so neither the dia nor the two relations may
                // change.
                EXPECT_EQ(after.dia, before.dia);
                EXPECT_EQ(after.friendship.state, before.friendship.state);
                EXPECT_EQ(after.request.state, before.request.state);
                break;
        }
        // Nothing else moves.
        if (action != Action::Give) {
            EXPECT_EQ(after.dia, before.dia);
        }
        if (action != Action::Take) {
            EXPECT_EQ(after.ee, before.ee);
            EXPECT_EQ(after.deegc, before.deegc);
        }
        if (action != Action::Block) {
            EXPECT_EQ(after.blfs, before.blfs);
        }
    }
};

TEST_P(FriendFaultSweep, EachFailureEndsInAMessageOrGoesOnAndActsOnceAtMost) {
    const auto& [request, fault] = GetParam();
    // A waiting gift would turn the button for Give into a take, so it is set up for Take alone.
    startWithFriends(request.action == Action::Take);
    // Taken after the login, so anything the login itself changes is already in the values before.
    const Held before = server();
    addFault(request.command, fault);
    act(request.action);
    // An assertion that fails inside act leaves only that helper, so the body has to stop by
    // itself.
    if (HasFatalFailure()) {
        return;
    }
    // Either outcome ends the wait, since a fault that is not told to the player just lets the
    // queue run empty.
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(1);
    // The fault met its request.
    EXPECT_LT(game().controls().faultHitsLeft(), fault.times);
    // An empty hero list is no failure: it shows empty places.
    const bool told = hero::test::isTold(fault, request.applied, request.needsRecord);
    // Checked in both directions: a failure kept silent and a needless error message both fail.
    EXPECT_EQ(errorShown(), told);
    if (errorShown()) {
        restartFromErrorMessage();
    } else {
        // The screen goes on: the friend screens, the village after the blocking's close, the heroes shown.
        const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        ASSERT_NE(screen, nullptr);
        // The friend list and the received requests share Scene::Friends, so Accept expects the
        // same number as Give, Take and Remove.
        EXPECT_EQ(screen->sceneNo(), request.action == Action::Block    ? Scene::Village
                                     : request.action == Action::Detail ? Scene::FriendDetail
                                                                        : Scene::Friends);
        if (const auto* detail = dynamic_cast<const FriendDetailInfoRootLayer*>(screen)) {
            EXPECT_TRUE(client().waitUntil([&] { return detail->isReady() && !detail->isLoading(); }, 5,
                                           "the heroes laid out"));
        }
    }
    // The second snapshot waits for this, so that requests still under way are counted in it.
    ASSERT_TRUE(settle());
    const Held after = server();
    expectOnceOrNone(request.action, before, after);

    // What the client holds after a login is what the server kept.
    logIn();
    // The screens may already have added a reward before its answer came. The login replaces such
    // values with the server's, which makes this comparison meaningful.
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, after.dia);
    EXPECT_EQ(ex_pUserGameInfo->ui.ee, after.ee);
    EXPECT_EQ(ex_pUserGameInfo->ui.deegc, after.deegc);
    EXPECT_EQ(ex_pUserGameInfo->ui.blfs, after.blfs);
    for (const xFriendShipData& kept : {after.friendship, after.request}) {
        // The row must be found for a removed friend as well, as the state is part of what the
        // login brings back.
        const xFriendShipData* held = ex_pUserGameInfo->getFriendShipDataAtUserNo(kept.uno);
        ASSERT_NE(held, nullptr) << kept.uno;
        EXPECT_EQ(held->state, kept.state) << kept.uno;
        EXPECT_EQ(held->tda, kept.tda) << kept.uno;
        EXPECT_EQ(held->gdrt, kept.gdrt) << kept.uno;
    }
}

// Combine builds a tuple of one request and one fault, the shape that GetParam is unpacked from.
INSTANTIATE_TEST_SUITE_P(Requests, FriendFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("FriendFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         hero::test::faultCaseName<Request>);

}  // namespace
}  // namespace friends::test
