// The received requests and the search on the screen itself, over the friendship array the friend list left:
// acceptance up to the cap and the server's refusal of it, the refusal, the blocking switch sent on every
// way out, and the search's results, candidates and requests.
#include <string>

#include "FriendScreenFixture.h"
#include "data/state/ResultRecords.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "friend/FriendFindLayer.h"
#include "friend/FriendReqRecvRootLayer.h"
#include "network/http/HttpPacket.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace friends::test {
namespace {

// Starts each test with a friendship array already in the player, which the requests screen reads
// without a list answer. Tests open the screen, touch a cell and, for an acceptance, hand over the
// server's reply through answerConfirm.
class FriendRequestsScreen : public FriendScreenTest {
  protected:
    void SetUp() override {
        // The base set-up runs first; the array is then assigned over whatever the player held.
        FriendScreenTest::SetUp();
        // Two requests wait with state 3, Gale at index 0 and Iva at index 1 of the cells. Hale is
        // an accepted friend and counts towards the cap; uno 1 is the built-in friend and doesn't.
        player().friendships = {
            {.uno = 1, .nick = "Solvane", .state = 2, .tda = 1},
            {.uno = 60, .nick = "Gale", .mhlv = 8, .state = 3},
            {.uno = 61, .nick = "Hale", .mhlv = 3, .state = 2},
            {.uno = 62, .nick = "Iva", .mhlv = 5, .state = 3},
        };
    }
    FriendReqRecvRootLayer* openRequests() {
        return openScreen<FriendReqRecvRootLayer>(FriendReqRecvRootLayer::scene());
    }
    // Stands in for the server's reply to an acceptance. The queue is emptied first, so a later
    // queued() check sees only what was sent after the answer.
    void answerConfirm(FriendReqRecvRootLayer& screen, const std::string& rd) {
        client().releaseAllRequestQueue();
        HttpResponsePacket packet = testing_support::handedAnswer(FriendReqRecvRootLayer::kConfirmTag, 7003, rd);
        screen.onHttpRequestCompleted(&client(), &packet);
        run(0.2);
    }
    static std::string text(const char* key) { return ex_pLanguageDic->text(key); }
    static int32_t cap() { return ex_pTemplateData->setting().maxfriendcnt; }
};

TEST_F(FriendRequestsScreen, AnAcceptedRequestJoinsTheFriendsAndARefusedOneIsSentAtOnce) {
    FriendReqRecvRootLayer* screen = openRequests();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cells().size(), 2u);  // in the array's order
    EXPECT_EQ(screen->cells()[0].userNo, 60);
    EXPECT_EQ(screen->badgeLabel(FriendFrameLayer::kListTab)->string(), "1");  // the built-in friend's gift
    EXPECT_EQ(screen->badgeLabel(FriendFrameLayer::kRequestsTab)->string(), "2");
    // The count is 1 for Hale alone, although two records have state 2.
    EXPECT_EQ(screen->friendCountLabel()->string(), support::formatText(text("common_187"), 1, cap()));

    ButtonSet::Button* accept = screen->cellButtons().find(0 * 100 + FriendReqRecvRootLayer::kAcceptKind);
    ASSERT_NE(accept, nullptr);
    tapNode(*accept->sprite());
    // The screen stays in this state from the tap until the answer arrives. Unlike a gift, an
    // acceptance changes the friendship only when the server has replied.
    EXPECT_TRUE(screen->isAccepting());
    EXPECT_TRUE(queued(FriendReqRecvRootLayer::kConfirmTag));
    answerConfirm(*screen, R"({"sr":1,"tsd":12345})");
    EXPECT_FALSE(screen->isAccepting());
    EXPECT_EQ(player().getFriendShipDataAtUserNo(60)->state, 2);
    // The tsd is taken from the answer, not from the local clock.
    EXPECT_EQ(player().getFriendShipDataAtUserNo(60)->tsd, 12345);
    EXPECT_EQ(screen->friendCountLabel()->string(), support::formatText(text("common_187"), 2, cap()));
    ASSERT_EQ(screen->cells().size(), 1u);

    // Iva's request is refused after the question.
    screen->onFriendDeleteTouched(0);
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text,
              support::formatText(text("friendreqrecvscene_007"), std::string("Iva")));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000"), 2));
    run(0.3);
    // A refused request keeps its record too; state 1 is enough to take it out of the cells and
    // the badge.
    EXPECT_EQ(player().getFriendShipDataAtUserNo(62)->state, 1);
    EXPECT_TRUE(queued(FriendReqRecvRootLayer::kDeleteTag));
    EXPECT_TRUE(screen->cells().empty());
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_FALSE(screen->isBadgeShown(FriendFrameLayer::kRequestsTab));
}

TEST_F(FriendRequestsScreen, TheCapAndTheServersRefusalLeaveTheRequestWaiting) {
    // A refusal of the server is no error: the request stays.
    FriendReqRecvRootLayer* screen = openRequests();
    ASSERT_NE(screen, nullptr);
    // Index 1 is Iva, as both requests are still listed.
    screen->onFriendConfirmTouched(1);
    answerConfirm(*screen, R"({"sr":0})");
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text,
              support::formatText(text("friendreqrecvscene_009"), std::string("Iva"), cap()));
    EXPECT_EQ(player().getFriendShipDataAtUserNo(62)->state, 3);
    EXPECT_EQ(screen->cells().size(), 2u);
    screen->messages().displace();
    // With the cap reached nothing is sent; the built-in friend is not counted.
    for (int32_t n = 0; n < cap() - 1; ++n) {
        player().friendships.push_back({.uno = 100 + n, .nick = "F", .state = 2});
    }
    // Opened again so that the screen starts from the enlarged array.
    screen = openRequests();
    ASSERT_NE(screen, nullptr);
    screen->onFriendConfirmTouched(0);
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, text("friendreqrecvscene_008"));
    EXPECT_FALSE(queued(FriendReqRecvRootLayer::kConfirmTag));
}

TEST_F(FriendRequestsScreen, AnAcceptanceAnsweredWithoutItsResultIsAServerFailure) {
    // Such an answer says nothing of the friendship: the error and its restart, not the refusal's message.
    FriendReqRecvRootLayer* screen = openRequests();
    ASSERT_NE(screen, nullptr);
    screen->onFriendConfirmTouched(1);
    // An answer with no sr is treated differently from one with sr 0: the first is a failure, the
    // second a valid refusal.
    answerConfirm(*screen, "{}");
    ASSERT_TRUE(screen->messages().isOpen());
    // This text comes from ex_pLocalLanguageDic, not from the dictionary that the other messages
    // use.
    EXPECT_EQ(screen->messages().current()->text, ex_pLocalLanguageDic->text("xbasenetwork_004"));
    EXPECT_EQ(player().getFriendShipDataAtUserNo(62)->state, 3);
}

TEST_F(FriendRequestsScreen, TheBlockingSwitchIsSentOnEveryTabAndOnClosing) {
    FriendReqRecvRootLayer* screen = openRequests();
    ASSERT_NE(screen, nullptr);
    // Kept as a copy, because the caption's own string changes with the switch.
    const std::string allow = screen->blockCaption()->string();
    screen->onInterceptionButtonTouched();
    EXPECT_EQ(player().ui.blfs, 1);
    EXPECT_NE(screen->blockCaption()->string(), allow);
    // The switch changes the player and the caption at once, but nothing is sent until the player
    // leaves or presses a tab.
    EXPECT_FALSE(queued(FriendReqRecvRootLayer::kInterceptionTag));
    // The current tab sends it and stays; so does the invitation page's.
    screen->topButtonTouched(FriendFrameLayer::kRequestsTab);
    // The queue isn't released in this test, so the totals add up: one for this tab, two after the
    // invitation tab, three after closing.
    EXPECT_EQ(client().queuedTasks(), 1u);
    screen->topButtonTouched(FriendFrameLayer::kInviteTab);
    EXPECT_EQ(client().queuedTasks(), 2u);
    run(0.3);
    // Comparing the pointers shows that the very same layer is still running, not a fresh copy of
    // it.
    EXPECT_EQ(runningRootLayer<FriendReqRecvRootLayer>(), screen);
    // Twice toggled, the starting value goes out on closing.
    screen->onInterceptionButtonTouched();
    EXPECT_EQ(player().ui.blfs, 0);
    testing_support::pressButton(*screen->button(FriendFrameLayer::kCloseTag));
    // Counted before time runs on, while the screen is still the current one. The value equals the
    // starting one again, yet it is sent.
    EXPECT_EQ(client().queuedTasks(), 3u);
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Village);
}

// Case is ignored only when the names consist of English letters and digits, so "AYLA" is refused
// for "Ayla". Other names are compared by bytes, so "Ä" and "ä" count as different. The whole name
// must match: "Ayl" is allowed.
TEST(FriendFindRules, TheOwnNicknameIsRefusedAndInAnyCaseWhenItIsEnglish) {
    struct Case {
        const char* typed;
        const char* own;
        bool refused;
    } cases[] = {
        {"Ayla", "Ayla", true},     {"AYLA", "Ayla", true}, {"ayla2", "Ayla2", true}, {"Ayl", "Ayla", false},
        {"아일라", "아일라", true}, {"Ä", "ä", false},      {"ayla", "Ayla_", false},  // not letters and digits only:
                                                                                       // byte for byte
    };
    for (const Case& c : cases) {
        // ownNicknameRefusal returns the refusal text, and an empty string means the name may be
        // searched. The typed and own names are printed on failure to tell the rows apart.
        EXPECT_EQ(!ownNicknameRefusal(c.typed, c.own).empty(), c.refused) << c.typed << " / " << c.own;
    }
}

TEST(FriendFindRules, AProfilePictureIsNamedOnlyForAPlainId) {
    EXPECT_EQ(profileImageName("fx-pip"), "MumbiImage/fx-pip.jpg");
    // The id becomes part of a file path, so one with a slash, a line break, only dots or nothing
    // in it gets an empty name. "../nyx" would otherwise point outside MumbiImage.
    for (const char* id : {"../nyx", "a/b", "..", "", "x\ny"}) {
        EXPECT_EQ(profileImageName(id), "") << id;
    }
}

// Adds the search screen to the same friendships and helpers, with the candidate list handed over
// in openFind.
class FriendFindScreen : public FriendRequestsScreen {
  protected:
    void TearDown() override {
        // ex_bIsGuest is global and would carry over into the next test. Resetting it here also
        // covers a test that an ASSERT ended early.
        ex_bIsGuest = false;
        FriendRequestsScreen::TearDown();
    }
    FriendFindLayer* openFind(const std::string& candidates) {
        FriendFindLayer* screen = openScreen<FriendFindLayer>(FriendFindLayer::scene(true));
        if (screen == nullptr) {
            return nullptr;
        }
        // The candidates must have been requested on opening, so this helper suits only a player
        // who isn't a guest.
        EXPECT_TRUE(queued(FriendFindLayer::kRandomTag));
        client().releaseAllRequestQueue();
        HttpResponsePacket packet = testing_support::handedAnswer(FriendFindLayer::kRandomTag, 7014, candidates);
        screen->onHttpRequestCompleted(&client(), &packet);
        run(0.2);
        return screen;
    }
};

TEST_F(FriendFindScreen, ARequestToACandidateIsRecordedAtOnceAndItsButtonGoes) {
    FriendFindLayer* screen =
        openFind(R"([{"mbid":"fx-tamsin","uno":900003,"piu":"tamsin.jpg","fss":0,"nick":"Tamsin","mhn":5,"mhlv":7},)"
                 R"({"mbid":"fx-corwin","uno":900006,"piu":"","fss":0,"nick":"Corwin","mhn":6,"mhlv":57}])");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cells().size(), 2u);
    // The picture's name is built from the mbid, not from piu. The piu only decides whether there
    // is a picture: Corwin's is empty, so he gets none.
    EXPECT_EQ(screen->cells()[0].imageName, "MumbiImage/fx-tamsin.jpg");
    EXPECT_EQ(screen->cells()[1].imageName, "");  // no picture address
    ButtonSet::Button* request = screen->cellButtons().find(0 * 100 + FriendFindLayer::kRequestKind);
    ASSERT_NE(request, nullptr);
    tapNode(*request->sprite());
    // The tap only opens a question; the request goes out after its button is pressed.
    ASSERT_TRUE(screen->messages().isOpen());
    ASSERT_TRUE(testing_support::tapLabel(text("common_000"), 2));
    run(0.2);
    EXPECT_TRUE(queued(FriendFindLayer::kCandidateRequestTag));
    // The new record is appended at the end. The reference holds only as long as nothing more is
    // added to the array.
    const xFriendShipData& sent = player().friendships.back();
    // The record carries -1 although the candidate came with uno 900003, so until then it can be
    // matched only by its mbid.
    EXPECT_EQ(sent.uno, -1);
    EXPECT_EQ(sent.mbid, "fx-tamsin");
    EXPECT_EQ(sent.state, 4);
    EXPECT_EQ(sent.gdrt, -1);
    EXPECT_TRUE(screen->cells()[0].requested);
    EXPECT_EQ(screen->cellButtons().find(0 * 100 + FriendFindLayer::kRequestKind), nullptr);
}

TEST_F(FriendFindScreen, TheSearchResultFollowsTheServersRelation) {
    FriendFindLayer* screen = openFind("[]");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->resultLabel()->string(), text("friendfindscene_001"));
    // With a real uno, fss picks the outcome: 0 and 4 open the request panel, 1 to 3 each have
    // their own message. A uno of 0 means nobody was found and is decided before fss, as the last
    // row has the same fss as the first.
    struct Case {
        int32_t uno;
        int32_t fss;
        const char* key;  // null: the request panel
    } cases[] = {{900010, 0, nullptr},
                 {900010, 4, nullptr},
                 {900010, 1, "friendfindscene_006"},
                 {900010, 2, "friendfindscene_007"},
                 {900010, 3, "friendfindscene_008"},
                 {0, 0, "friendfindscene_004"}};
    for (const Case& c : cases) {
        *ex_pFriendSearch = {.uno = c.uno, .fss = c.fss};
        // showFound takes the result from ex_pFriendSearch, so that has to be filled before the
        // call.
        screen->showFound("Oona");
        EXPECT_EQ(screen->showsResultPanel(), c.key == nullptr) << c.fss;
        // The label is emptied when the panel shows, so no message from an earlier row stays
        // behind it.
        EXPECT_EQ(screen->resultLabel()->string(), c.key ? text(c.key) : std::string()) << c.fss;
    }
    // A guest finds nobody to ask.
    ex_bIsGuest = true;
    *ex_pFriendSearch = {.uno = 900010, .fss = 0};
    // The result is the same as in the first row, which opened the panel; only the guest flag
    // makes the difference.
    screen->showFound("Oona");
    EXPECT_FALSE(screen->showsResultPanel());
    EXPECT_EQ(screen->resultLabel()->string(), text("friendfindscene_003"));
    // With the cap reached neither request goes.
    ex_bIsGuest = false;
    // Here cap() friends are added on top of Hale, so the count ends one above the cap: 31 for a
    // cap of 30. The screen isn't reopened, so the touch has to count the friends anew.
    for (int32_t n = 0; n < cap(); ++n) {
        player().friendships.push_back({.uno = 100 + n, .nick = "F", .state = 2});
    }
    screen->findFriendRequestButtonTouched();
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, text("friendfindscene_012"));
}

TEST_F(FriendFindScreen, AGuestSeesNoCandidatesAndAsksForNone) {
    // The flag is set before the screen is opened, because the candidates are asked for during
    // opening. openFind can't be used here, as it expects that request.
    ex_bIsGuest = true;
    FriendFindLayer* screen = openScreen<FriendFindLayer>(FriendFindLayer::scene(true));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(client().queuedTasks(), 0u);
    EXPECT_EQ(screen->resultLabel()->string(), text("friendfindscene_001"));
}

}  // namespace
}  // namespace friends::test
