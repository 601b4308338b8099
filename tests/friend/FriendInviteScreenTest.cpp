// The two invitation pages on the screen itself, with the list answer handed over and the platforms' answers
// given through their hooks: the messenger friends by nickname, an invitation confirmed and rewarded, the
// day's limit, a failed message, the invitation text; the social network's choice of up to 40 friends, a
// message counted only when sent, and one reward per friend invited.
#include <algorithm>
#include <string>

#include "Common/SessionValues.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "FriendScreenFixture.h"
#include "data/rules/FriendEvents.h"
#include "data/state/ResultRecords.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "friend/FriendInviteRootLayer.h"
#include "friend/FriendInviteRootLayer_US.h"
#include "network/http/HttpPacket.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace friends::test {
namespace {

// Drives both invitation pages without a server: the list request is taken off the queue and its
// answer handed to the page, and the platforms' replies are given by calling the page's hooks. The
// tests then read the rows, the popups, the queued requests and the shared state, namely
// ex_FriendArray, ex_pFriendInviteList and the player's record. The friend array has to be filled
// before a page is opened, because the rows are built from it. After a tap or a hook the tests run
// the scene for a moment before they look at its effects.
const std::string& dic(const char* key) {
    return ex_pLanguageDic->text(key);
}
const SettingTemplate& settings() {
    return ex_pTemplateData->setting();
}

// Six rewards at targets 1, 1, 2, 3, 5, 8, all locked.
const std::string kGifts =
    R"([{"gn":11,"gt":8,"pn":0,"cnt":5,"tg":1,"st":1},{"gn":12,"gt":8,"pn":0,"cnt":6,"tg":1,"st":1},)"
    R"({"gn":13,"gt":4,"pn":0,"cnt":7,"tg":2,"st":1},{"gn":14,"gt":5,"pn":0,"cnt":8,"tg":3,"st":1},)"
    R"({"gn":15,"gt":6,"pn":0,"cnt":9,"tg":5,"st":1},{"gn":16,"gt":7,"pn":0,"cnt":10,"tg":8,"st":1}])";

// Holds the steps shared by both pages, which are opened through one template because they have
// the same scene, tag and answer interface.
class FriendInviteScreen : public FriendScreenTest {
  protected:
    // Looks at the page's direct children and wants the circle to be spinning, so one that is
    // attached but stopped does not count as busy.
    static bool busyIndicatorShown(const eng::Node& page) {
        return std::any_of(page.children().begin(), page.children().end(), [](const eng::RefPtr<eng::Node>& child) {
            const auto* busy = dynamic_cast<const XBaseProgressCircleLayer*>(child.get());
            return busy != nullptr && busy->isSpinning();
        });
    }
    void TearDown() override {
        // The array is global and would otherwise carry its friends into the next test.
        ex_FriendArray.clear();
        FriendScreenTest::TearDown();
    }
    // Opens a page and answers its list request with the six rewards, a count of 0 and the given
    // ids as already invited. The invited argument is pasted in as raw JSON, so it must be a
    // complete array such as ["m-mia"]. Null when the screen does not open.
    template <typename Page>
    Page* openPage(const std::string& listTag, const std::string& invited = "[]") {
        Page* page = openScreen<Page>(Page::scene(true));
        if (page == nullptr) {
            return nullptr;
        }
        // The page must have asked for the list by itself; the answer below is handed over in any
        // case.
        EXPECT_TRUE(queued(listTag));
        // Emptied first, so the list request does not linger among those the test looks for later.
        client().releaseAllRequestQueue();
        HttpResponsePacket packet = testing_support::handedAnswer(
            listTag, 7009, R"({"cnt":0,"mbids":)" + invited + R"(,"gifts":)" + kGifts + "}");
        page->onHttpRequestCompleted(&client(), &packet);
        run(0.2);
        return page;
    }
    // Replaces the array with numbered friends. The two-digit padding makes the order by name
    // equal the order by number: a count of 3 gives P00, P01 and P02, which the page shows as P02,
    // P01, P00.
    static void friendsNamed(int count) {
        ex_FriendArray.clear();
        for (int i = 0; i < count; ++i) {
            ex_FriendArray.push_back(
                {.id = support::formatText("fb-%02d", i), .nick = support::formatText("P%02d", i)});
        }
    }
};

TEST_F(FriendInviteScreen, AnEmptyMessengerListShowsItsTextAndNoList) {
    FriendInviteRootLayer* page = openPage<FriendInviteRootLayer>(FriendInviteRootLayer::kListTag);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->noFriendLabel(), nullptr);
    EXPECT_TRUE(page->noFriendLabel()->isVisible());
    EXPECT_EQ(page->noFriendLabel()->string(), dic("friendinvitescene_000"));
    // Without friends no table is built at all, while the rewards still arrive with the same
    // answer.
    EXPECT_EQ(page->table(), nullptr);
    EXPECT_TRUE(page->hasRewards());
}

TEST_F(FriendInviteScreen, AConfirmedInvitationIsRewardedAndUnlocksOneRewardOnly) {
    // Given out of order on purpose of the sorting check: descending by nickname they become Zed,
    // Mia, Ana, so the invited m-mia is row 1.
    ex_FriendArray = {{.id = "m-ana", .nick = "Ana"}, {.id = "m-zed", .nick = "Zed"}, {.id = "m-mia", .nick = "Mia"}};
    FriendInviteRootLayer* page = openPage<FriendInviteRootLayer>(FriendInviteRootLayer::kListTag, R"(["m-mia"])");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().size(), 3u);
    EXPECT_EQ(page->rows()[0].nickname, "Zed");  // by nickname, descending
    EXPECT_TRUE(page->rows()[1].invited);
    // The key is the row times 100 plus the kind, so this asks for Mia's invite button, which an
    // invited friend does not get.
    EXPECT_EQ(page->cellButtons().find(1 * 100 + FriendInviteRootLayer::kInviteKind), nullptr);

    page->onFriendInviteReqTouched(0);
    ASSERT_TRUE(page->messages().isOpen());
    EXPECT_EQ(page->messages().current()->text, support::formatText(dic("friendinvitescene_007"), std::string("Zed")));
    // The touch merely opens the question; the invitation starts with this confirmation.
    ASSERT_TRUE(testing_support::tapLabel(dic("friendinvitescene_014"), 2));
    run(0.3);
    // The page stays in this state until the messenger reports back through the hook.
    EXPECT_TRUE(page->isInviting());
    // 0 reports a message that was sent; the next test passes -31 for one that failed.
    page->messageSuccessMumbi(0);
    run(0.3);
    EXPECT_FALSE(page->isInviting());
    EXPECT_TRUE(queued(FriendInviteRootLayer::kInviteTag));
    // The count and the reward are credited on the client while the request to the server is still
    // in the queue.
    EXPECT_EQ(player().ui.dic, 1);
    EXPECT_EQ(player().ui.rb, settings().inviterewardcount);  // the sample rewards ruby
    EXPECT_EQ(ex_pFriendInviteList->cnt, 1);
    EXPECT_EQ(page->countLabel()->string(), "1");
    EXPECT_TRUE(page->rows()[0].invited);
    // A count of 1 reaches the target of both of the first two rewards, yet one invitation unlocks
    // one reward, so the second stays locked.
    EXPECT_EQ(ex_pFriendInviteList->gifts[0].st, rules::kFriendGiftTakeable);
    EXPECT_EQ(ex_pFriendInviteList->gifts[1].st, rules::kFriendGiftLocked);
    EXPECT_TRUE(page->takeButton(0)->isVisible());
}

TEST_F(FriendInviteScreen, TheDaysLimitAndAFailedMessageChangeNothing) {
    ex_FriendArray = {{.id = "m-ana", .nick = "Ana"}};
    FriendInviteRootLayer* page = openPage<FriendInviteRootLayer>(FriendInviteRootLayer::kListTag);
    ASSERT_NE(page, nullptr);
    // Setting the count to the limit makes the next touch end in a notice instead of the question.
    player().ui.dic = settings().dailyinvitecnt;
    page->onFriendInviteReqTouched(0);
    ASSERT_TRUE(page->messages().isOpen());
    EXPECT_EQ(page->messages().current()->text, dic("friendinvitescene_006"));
    ASSERT_TRUE(testing_support::tapLabel(dic("common_000"), 2));
    run(0.3);
    EXPECT_FALSE(page->isInviting());

    // The same page goes on with the count set back, so that the touch reaches the question again.
    player().ui.dic = 0;
    page->onFriendInviteReqTouched(0);
    ASSERT_TRUE(testing_support::tapLabel(dic("friendinvitescene_014"), 2));
    run(0.3);
    page->messageSuccessMumbi(-31);
    run(0.3);
    ASSERT_TRUE(page->messages().isOpen());
    EXPECT_EQ(page->messages().current()->text, dic("friendinvitescene_013"));
    // The count moves on a successful message, not on the confirmation, so a failure leaves
    // nothing to take back.
    EXPECT_EQ(player().ui.dic, 0);
    EXPECT_EQ(ex_pFriendInviteList->cnt, 0);
    EXPECT_FALSE(page->rows()[0].invited);
    EXPECT_FALSE(queued(FriendInviteRootLayer::kInviteTag));
}

TEST_F(FriendInviteScreen, AnIdThatIsNoPlainNameGetsNoPictureFromTheFilesDirectory) {
    // Eve sorts before Ana in descending order, so the odd id is row 0.
    ex_FriendArray = {{.id = "../../settings", .nick = "Eve", .imageUrl = "eve.png"},
                      {.id = "m-ana", .nick = "Ana", .imageUrl = "ana.png"}};
    FriendInviteRootLayer* page = openPage<FriendInviteRootLayer>(FriendInviteRootLayer::kListTag);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().size(), 2u);
    // The path is built from the id, and one with slashes and dots would point outside the picture
    // directory. Such a friend keeps its row and has an empty path, although an image address is
    // given.
    EXPECT_EQ(page->rows()[0].imagePath, "");
    // The file name comes from the id and not from the image address, hence m-ana.jpg and not
    // ana.png.
    EXPECT_EQ(page->rows()[1].imagePath, "MumbiImage/m-ana.jpg");
}

TEST_F(FriendInviteScreen, TheInvitationTextNeedsExactlyTwoPlaceholders) {
    EXPECT_EQ(invitationText("Hi %s, %s calls", "Zed", "Ayla"), "Hi Zed, Ayla calls");
    // One or three placeholders give an empty text rather than a partly filled one.
    EXPECT_EQ(invitationText("Hi %s", "Zed", "Ayla"), "");
    EXPECT_EQ(invitationText("%s %s %s", "Zed", "Ayla"), "");
}

TEST_F(FriendInviteScreen, TheSocialNetworkPagePreselectsTheLastFortyOfALongList) {
    // With 39 friends nothing is preselected, and the send button stays hidden while the selection
    // is empty.
    friendsNamed(39);
    FriendInviteRootLayer_US* page = openPage<FriendInviteRootLayer_US>(FriendInviteRootLayer_US::kListTag);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedCount(), 0);
    EXPECT_FALSE(page->button(FriendInviteRootLayer_US::kSendTag)->isVisible());

    friendsNamed(45);
    // The second page is opened after the array has changed, and the old pointer is replaced by
    // the new page.
    page = openPage<FriendInviteRootLayer_US>(FriendInviteRootLayer_US::kListTag);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedCount(), 40);
    // The last 40 of 45 rows are chosen: 45 - 40 = 5, so rows 0 to 4 are left out and row 5 is the
    // first selected.
    EXPECT_FALSE(page->rows()[4].selected);
    EXPECT_TRUE(page->rows()[5].selected);
    EXPECT_TRUE(page->button(FriendInviteRootLayer_US::kSendTag)->isVisible());
    // A 41st stays out; unselecting one frees a place.
    page->toggleSelection(0);
    EXPECT_EQ(page->selectedCount(), 40);
    EXPECT_FALSE(page->rows()[0].selected);
    // Goes from 40 to 39 and back to 40 with row 0 in place of row 5.
    page->toggleSelection(5);
    page->toggleSelection(0);
    EXPECT_EQ(page->selectedCount(), 40);
    EXPECT_TRUE(page->rows()[0].selected);
}

TEST_F(FriendInviteScreen, ASocialNetworkMessageCountsOnlyWhenSentAndEachFriendUnlocksOneReward) {
    friendsNamed(3);
    FriendInviteRootLayer_US* page = openPage<FriendInviteRootLayer_US>(FriendInviteRootLayer_US::kListTag);
    ASSERT_NE(page, nullptr);
    for (unsigned i = 0; i < 3; ++i) {
        page->toggleSelection(i);
    }
    page->sendTouched();
    // The ids follow the rows, which run in descending order of name, and a comma ends each id,
    // the last one included.
    EXPECT_EQ(page->pendingIds(), "fb-02,fb-01,fb-00,");
    page->messageSuccessFacebook(2);  // not sent
    run(0.3);
    EXPECT_EQ(ex_pFriendInviteList->cnt, 0);
    EXPECT_FALSE(queued(FriendInviteRootLayer_US::kInviteTag));

    // Sent again without touching the rows, so the selection has to survive a message that was not
    // sent.
    page->sendTouched();
    page->messageSuccessFacebook(3);
    run(0.3);
    EXPECT_EQ(ex_pFriendInviteList->cnt, 3);
    EXPECT_EQ(player().ui.dic, 3);
    EXPECT_TRUE(queued(FriendInviteRootLayer_US::kInviteTag));
    // Targets 1, 1, 2 are reached by three friends, one reward each; 3 is reached but no friend is left for it.
    EXPECT_EQ(ex_pFriendInviteList->gifts[2].st, rules::kFriendGiftTakeable);
    EXPECT_EQ(ex_pFriendInviteList->gifts[3].st, rules::kFriendGiftLocked);

    client().releaseAllRequestQueue();
    HttpResponsePacket answer =
        testing_support::handedAnswer(FriendInviteRootLayer_US::kInviteTag, 7008, R"({"rt":1,"rc":30})");
    // The server's answer to the invitation, unlike the platform's hook before it, is what clears
    // the invited friends from the page.
    page->onHttpRequestCompleted(&client(), &answer);
    run(0.2);
    EXPECT_EQ(player().ui.dia, 30 + 30);
    // Invited friends leave this page, whereas the messenger page keeps them marked. With none of
    // the three left, the text for an empty list comes back.
    EXPECT_TRUE(page->rows().empty());
    EXPECT_EQ(page->selectedCount(), 0);
    ASSERT_NE(page->noFriendLabel(), nullptr);
    EXPECT_TRUE(page->noFriendLabel()->isVisible());
}

TEST_F(FriendInviteScreen, LinkingTheAccountAsksTheServerAndStartsAgainOnceLinked) {
    // The link is stored per server: for server number 3 the key would be LoginType_3. The
    // settings outlive a test, so the key is removed at the start and again at the end.
    const std::string key = support::formatText("LoginType_%d", ex_nServerNo);
    eng::Settings::shared().remove(key);
    FriendInviteRootLayer_US* page = openPage<FriendInviteRootLayer_US>(FriendInviteRootLayer_US::kListTag);
    ASSERT_NE(page, nullptr);
    ButtonSet::Button* connect = page->button(FriendInviteRootLayer_US::kConnectTag);
    ASSERT_NE(connect, nullptr);
    EXPECT_TRUE(connect->isVisible());
    // An unlinked page has its own text here, different from the messenger page's for an empty
    // list.
    EXPECT_EQ(page->noFriendLabel()->string(), dic("friendinvitescene_016"));

    // No account on the social network: the connection ends.
    page->connectTouched();
    // An empty id stands for no account. The page must offer the connection again and send no
    // login request.
    page->getUserInfo("", "", "", false, "", "");
    run(0.2);
    EXPECT_TRUE(page->button(FriendInviteRootLayer_US::kConnectTag)->isVisible());
    EXPECT_FALSE(queued(FriendInviteRootLayer_US::kLoginTag));

    page->connectTouched();
    // The connection takes two replies, first the user and then the token, and the login request
    // is expected after both.
    page->getUserInfo("fb-7", "Ayla", "", false, "", "");
    page->getAccessTokenFacebook("b64:token", "token");
    ASSERT_TRUE(queued(FriendInviteRootLayer_US::kLoginTag));
    client().releaseAllRequestQueue();
    // Result 1 means linked: the page stores it and opens a message.
    HttpResponsePacket answer =
        testing_support::handedAnswer(FriendInviteRootLayer_US::kLoginTag, 1005, R"({"result":1})");
    page->onHttpRequestCompleted(&client(), &answer);
    run(0.2);
    EXPECT_EQ(eng::Settings::shared().getInt(key, 0), FriendInviteRootLayer_US::kLinked);
    ASSERT_TRUE(page->messages().isOpen());
    EXPECT_EQ(page->messages().current()->text, dic("common_195"));
    eng::Settings::shared().remove(key);
}

TEST_F(FriendInviteScreen, AnIdTiedToAnotherAccountOffersTheWithdrawalAndOnlyItsConfirmationLinks) {
    const std::string key = support::formatText("LoginType_%d", ex_nServerNo);
    eng::Settings::shared().remove(key);
    FriendInviteRootLayer_US* page = openPage<FriendInviteRootLayer_US>(FriendInviteRootLayer_US::kListTag);
    ASSERT_NE(page, nullptr);
    // Leads up to the withdrawal popup and is run three times on one page, which works because
    // closing the popup also ends the connection attempt.
    const auto linkAnsweredWithAnotherAccount = [&] {
        page->connectTouched();
        page->getUserInfo("fb-7", "Ayla", "", false, "", "");
        page->getAccessTokenFacebook("b64:token", "token");
        client().releaseAllRequestQueue();
        // Result 2 comes with the other account's user data and opens the popup instead of
        // linking.
        HttpResponsePacket answer =
            testing_support::handedAnswer(FriendInviteRootLayer_US::kLoginTag, 1005,
                                          R"({"result":2,"userinfo":{"uno":41,"um":"Old","mhn":3,"mhlv":9}})");
        page->onHttpRequestCompleted(&client(), &answer);
        run(0.2);
    };
    GameWithdrawPopup& withdraw = page->withdraw();

    // Closed without its three boxes ticked: the connection ends, the account stays unlinked.
    linkAnsweredWithAnotherAccount();
    ASSERT_NE(withdraw.window(), nullptr);
    // The same button closes or confirms, depending on the boxes; with none ticked it just closes.
    withdraw.popupButton1Touched(withdraw.window(), {});
    run(0.3);
    EXPECT_EQ(withdraw.window(), nullptr);
    EXPECT_FALSE(busyIndicatorShown(*page));
    // The default is kNotLinked, so a key that was never written passes as well as one written
    // with that value.
    EXPECT_EQ(eng::Settings::shared().getInt(key, FriendInviteRootLayer_US::kNotLinked),
              FriendInviteRootLayer_US::kNotLinked);

    // The back key closes it as well, and the page stays.
    linkAnsweredWithAnotherAccount();
    ASSERT_NE(withdraw.window(), nullptr);
    page->onBackKey();
    run(0.6);
    EXPECT_EQ(withdraw.window(), nullptr);
    // The back key is used up by the popup; had it reached the page, the page would no longer be
    // the running one.
    EXPECT_EQ(runningRootLayer<FriendInviteRootLayer_US>(), page);

    // Confirmed: linked, and the game loads again.
    linkAnsweredWithAnotherAccount();
    ASSERT_NE(withdraw.window(), nullptr);
    // The three boxes answer to the indices 0, 2 and 4, and ticking them makes the button below
    // confirm.
    for (const int box : {0, 2, 4}) {
        withdraw.gameWithdrawTouched(box);
    }
    withdraw.popupButton1Touched(withdraw.window(), {});
    run(0.5);
    EXPECT_EQ(eng::Settings::shared().getInt(key, 0), FriendInviteRootLayer_US::kLinked);
    // The scene has changed by now, so the checks use the settings and the running scene and no
    // longer the page or its popup.
    EXPECT_EQ(runningScene(), Scene::Loading);
    eng::Settings::shared().remove(key);
}

}  // namespace
}  // namespace friends::test
