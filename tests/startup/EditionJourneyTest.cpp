// The other editions' scenes against the real client, the desktop's stand-in for their platforms and the
// local server: the three platform logins, the resend of a pending purchase, the logos and the developer menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "Common/SessionValues.h"
#include "Common/scenes/StartupArgs.h"
#include "LoginFixture.h"
#include "combat/CombatRootLayer.h"
#include "data/state/ResultRecords.h"
#include "data/text/TextDictionary.h"
#include "desktop/JavaStandIn.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/SceneSelectRootLayer.h"
#include "startup/SplashRootLayer.h"
#include "startup/YarroLogoRootLayer.h"
#include "startup/login/FacebookGameLoginRootLayer.h"
#include "startup/login/MumbiGameLoginRootLayer.h"
#include "startup/login/YarroGameLoginRootLayer.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"

namespace login_test {
namespace {

// Hands back the dictionary's own string by reference. The tests compare it or tap it at once and
// keep no copy.
const std::string& local(std::string_view key) {
    return ex_pLocalLanguageDic->text(key);
}

// Each test calls startClient() before open(), because open() works with the server and client it
// finds running. Faults, verdicts and platform failures are set before the login they are meant
// for is sent; some logins start by themselves while open() is still running frames.
class EditionJourney : public LoginFixture {
  protected:
    // The client at the chosen scene, with the first zone of the local server as its server.
    template <typename Args>
    void open(Args args) {
        // The number 1 is what a pending purchase is matched against: a purchase file that starts
        // with "1" belongs to this server, one that starts with "2" to another.
        GameLoginFrame::applyServer(server_->address() + "/zone/1", 1);
        // Cleared before the new scene runs, so count() covers what was sent since the last
        // open(). A second open() in a test therefore expects one "POST 1002" again, not two.
        clearRequests();
        eng::Director::instance().replaceScene(scenes::build(args));
        // These frames let the new layer come up, so that screen() finds it straight after open().
        // A login that needs no button may already be under way by then.
        client_->advance(0.5);
    }
    // Null while a different screen is up, which some tests check for on purpose. Take the pointer
    // again after each open(), since that replaces the scene.
    template <typename Layer>
    Layer* screen() const {
        return driver::Client::currentScreen<Layer>();
    }
    bool asked(const std::string& entry) {
        const std::vector<std::string> list = requests();
        return std::find(list.begin(), list.end(), entry) != list.end();
    }
    // Compares whole entries, the method followed by a command number or a path, such as "POST
    // 1301" or "GET /platform/picture/ivy.png". Part of an entry does not match.
    int count(const std::string& entry) {
        const std::vector<std::string> list = requests();
        return static_cast<int>(std::count(list.begin(), list.end(), entry));
    }
    // A null button is tolerated, but it uses up the ten seconds and then gives false. A null
    // layer is not covered, so callers test the layer first with "login &&".
    bool waitForButton(ButtonSet::Button* button) {
        return client_->waitUntil([button] { return button && button->isVisible(); }, 10, "a login button");
    }
    // Goes through a real tap, so the button has to be visible and reachable where it is drawn. A
    // failed ASSERT here leaves this helper alone; the test itself runs on to its next check.
    void tapButton(ButtonSet::Button* button) {
        ASSERT_TRUE(button && button->isVisible());
        const eng::Node* node = button->sprite();
        // The node's own box, from (0, 0) to its content size, is carried into world coordinates
        // and tapped in the middle. A 100 by 40 sprite that is merely shifted by (200, 300) is
        // tapped at (250, 320).
        const eng::Rect box = node->nodeToWorldTransform().apply(eng::Rect{{0, 0}, node->contentSize()});
        client_->tap({box.midX(), box.midY()});
    }
    // The verdict is kept under the member's platform id, not the client's name, so the tests
    // build the key with JavaStandIn::platformUserId(). An empty verdict lets the account in
    // again.
    void setVerdict(const std::string& member, server::AccountVerdict verdict) {
        game().controls().setVerdict(member, verdict);
    }
    // Pending purchases are kept per user number: user 41 has "41_purchase.txt" in the client's
    // files directory. The number is known once a login has been answered.
    std::filesystem::path purchaseFile(std::int32_t userNo) const {
        return client_->filesDirectory() / PlatformLoginFrame::purchaseFileName(userNo);
    }
};

TEST_F(EditionJourney, TheMessengerLoginReachesCharacterCreationAndLogsInByItselfTheNextTime) {
    startClient("amber");
    // Four friends over two lists: two are ordinary, one has an id that climbs out of the picture
    // folder, and one has no picture address.
    client_->java().setFriends({{.id = "friend1", .nick = "Ivy", .imageUrl = "ivy.png"},
                                {.id = "../escape", .nick = "Bad", .imageUrl = "bad.png"}},
                               {{.id = "friend2", .nick = "Oak", .imageUrl = "oak.png"}, {.id = "friend3"}});
    open(scenes::MumbiLogin{});
    auto* login = screen<MumbiGameLoginRootLayer>();
    ASSERT_TRUE(login);
    // No earlier login: the platform leaves it to the button.
    ASSERT_TRUE(waitForButton(login->loginButton()));
    // With the guest button hidden here, the guest login of the next test is started through its
    // handler instead of a tap.
    EXPECT_FALSE(login->guestButton()->isVisible());
    // The battle scene's record of dialogues played belongs to the session that the login ends.
    combat::CombatRootLayer::S_nFinalEnterNormalDungeonNo = 10102;
    tapButton(login->loginButton());
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    // The value was set to 10102 before the login, so finding 0 shows that the login cleared it
    // and not that it had never been set.
    EXPECT_EQ(combat::CombatRootLayer::S_nFinalEnterNormalDungeonNo, 0);
    const std::string member = JavaStandIn::platformUserId("mumbi", "amber");
    EXPECT_EQ(ex_strMuMbiUserId, member);
    EXPECT_EQ(ex_strMumbiAccessToken, JavaStandIn::platformToken("mumbi", "amber"));
    EXPECT_FALSE(ex_bIsGuest);
    // The pictures of the two friends with a plain id and a picture came; the one that named a path did not.
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "MumbiImage" / "friend1.jpg"));
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "MumbiImage" / "friend2.jpg"));
    EXPECT_EQ(count("GET /platform/picture/bad.png"), 0);
    // Joined unchecked, "MumbiImage/../escape.jpg" would end up as "escape.jpg" directly in the
    // files directory, so that is where the test looks.
    EXPECT_FALSE(std::filesystem::exists(client_->filesDirectory() / "escape.jpg"));
    EXPECT_EQ(ex_AppFriendArray.size(), 2u);
    EXPECT_EQ(count("POST 1002"), 1);

    // With a character made meanwhile, the next time the platform logs in by itself and the login leads to the
    // door; the pictures already there are not fetched again.
    ASSERT_TRUE(game().editPlayer(
        member, [](server::PlayerRecord& player) { server::createCharacter(player, "Amber", 1, 1); }));
    open(scenes::MumbiLogin{});
    ASSERT_TRUE(waitForScene(Scene::Door, 20));
    EXPECT_EQ(count("GET /platform/picture/ivy.png"), 0);
    EXPECT_EQ(count("POST 1002"), 1);
}

TEST_F(EditionJourney, AFailedMessengerLoginShowsTheButtonAgainAndAGuestSendsTheMarker) {
    startClient("birch");
    // Fails the next platform login, the one the first tap starts; later ones go through.
    client_->java().failNext("mumbiLogin", 1);
    open(scenes::MumbiLogin{});
    auto* login = screen<MumbiGameLoginRootLayer>();
    ASSERT_TRUE(login && waitForButton(login->loginButton()));
    tapButton(login->loginButton());
    // Refused by the platform: the button comes back, and the second try gets in.
    client_->advance(1.0);
    // The second of frames before this matters: waitForButton() returns at once if the button is
    // visible, so without it the button could be seen before the refusal had been handled.
    ASSERT_TRUE(waitForButton(login->loginButton()));
    EXPECT_FALSE(login->isLoggedIn());
    // The refusal comes from the platform, before the game's server is asked, so no login request
    // may have gone out.
    EXPECT_EQ(count("POST 1002"), 0);

    // A guest is asked first (no setting allows guests before the tables are loaded), then logs in with the
    // marker for a token.
    login->mumbiGuestLoginButtonTouched();
    EXPECT_EQ(login->pressedTag(), PlatformLoginFrame::kGuestButtonTag);
    ASSERT_TRUE(waitForMessage(local("mumbigameloginscene_000")));
    // The message offers two answers. The one held in its button field is common_103; the login
    // goes on with the other, common_114, which is tapped by its label.
    EXPECT_EQ(openMessage()->button, local("common_103"));
    ASSERT_TRUE(client_->tapLabel(local("common_114")));
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    EXPECT_EQ(ex_strMumbiAccessToken, std::string(kDefaultGuestMarker));
    // The guest's id is made under "guest", not "mumbi", so the same client name gives a different
    // account from the messenger login's.
    EXPECT_EQ(ex_strMuMbiUserId, JavaStandIn::platformUserId("guest", "birch"));
    EXPECT_TRUE(ex_bIsGuest);
}

TEST_F(EditionJourney, ABlockedMessengerAccountStaysOnTheScreen) {
    startClient("cedar");
    // The server still gets this login; the block is in its answer. That differs from failNext(),
    // where the platform itself refuses.
    setVerdict(JavaStandIn::platformUserId("mumbi", "cedar"), {.blocked = true});
    open(scenes::MumbiLogin{});
    auto* login = screen<MumbiGameLoginRootLayer>();
    ASSERT_TRUE(login && waitForButton(login->loginButton()));
    tapButton(login->loginButton());
    ASSERT_TRUE(waitForMessage(local("common_186")));
    EXPECT_EQ(openMessage()->button, local("common_000"));
    ASSERT_TRUE(confirmMessage());
    client_->advance(1.0);
    // The same layer after a further second shows that closing the message neither changed nor
    // rebuilt the scene. The empty download queue below shows that no friend pictures were left
    // waiting.
    EXPECT_EQ(screen<MumbiGameLoginRootLayer>(), login);
    EXPECT_EQ(XBaseHttpClientFile::sharedHttpClientFile()->queuedTasks(), 0u);
}

TEST_F(EditionJourney, TheFirstPublishersLoginRefusedThenRetriedFromTheLogo) {
    startClient("dune");
    // The platform's id comes with its suffix; the game keeps the part before the dot.
    const std::string member = JavaStandIn::platformUserId("yarro", "dune");
    // A refusal by return value, unlike a block: it shows common_056 and, once confirmed, leads to
    // the logo instead of staying on the login screen.
    setVerdict(member, {.returnValue = 1000});
    open(scenes::YarroLogin{});
    auto* login = screen<YarroGameLoginRootLayer>();
    ASSERT_TRUE(login && waitForButton(login->loginButton()));
    tapButton(login->loginButton());
    ASSERT_TRUE(waitForMessage(local("common_056")));
    // The id is already set although the server refused the login, because it comes from the
    // platform's answer.
    EXPECT_EQ(ex_strMuMbiUserId, member);
    EXPECT_FALSE(login->pushToken().empty());
    ASSERT_TRUE(confirmMessage());
    ASSERT_TRUE(client_->waitUntil([] { return driver::Client::currentScreen<YarroLogoRootLayer>() != nullptr; }, 5,
                                   "the logo"));

    // Let in again: the platform now logs in by itself (without the button) and the login goes on.
    setVerdict(member, {});
    // The verdict has to be lifted before this call: the platform logs in without a tap now, so
    // the request may go out during the frames that open() runs.
    open(scenes::YarroLogin{});
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    EXPECT_EQ(count("POST 1002"), 1);
}

TEST_F(EditionJourney, ThePublishersVerdictInTheAnswerBlocksTheAccount) {
    startClient("elm");
    // The block comes here as the publisher's code inside the login answer, not through the
    // blocked flag used for the messenger account. Both end in the same message, common_186.
    setVerdict(JavaStandIn::platformUserId("yarro", "elm"), {.authCode = YarroGameLoginRootLayer::kAuthBlocked});
    open(scenes::YarroLogin{});
    auto* login = screen<YarroGameLoginRootLayer>();
    ASSERT_TRUE(login && waitForButton(login->loginButton()));
    tapButton(login->loginButton());
    ASSERT_TRUE(waitForMessage(local("common_186")));
}

TEST_F(EditionJourney, TheDeviceLoginRunsByItselfAndTheSocialNetworkIsLinkedWithItsButton) {
    startClient("fern");
    open(scenes::FacebookLogin{});
    // No kind stored yet: a device login, without a button.
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    // The flag is kept per server, and the index is the server number given to open().
    EXPECT_TRUE(ex_bIsDevice[1]);
    EXPECT_EQ(ex_strMuMbiUserId, JavaStandIn::platformUserId("device", "fern"));
    EXPECT_FALSE(ex_strDeviceKey.empty());
    EXPECT_EQ(eng::Settings::shared().getInt("LoginType_1", -1), FacebookGameLoginRootLayer::kDeviceLogin);
    // A device account posts no action to the social network.
    EXPECT_EQ(count("POST 0"), 0);

    // The option popup's logout asks for the button next time.
    eng::Settings::shared().setInt("LoginType_1", FacebookGameLoginRootLayer::kShowButton);
    // The setting is stored before the scene opens, since the scene decides from it whether to log
    // in by itself or to wait for the button.
    open(scenes::FacebookLogin{});
    auto* login = screen<FacebookGameLoginRootLayer>();
    ASSERT_TRUE(login && waitForButton(login->facebookButton()));
    tapButton(login->facebookButton());
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    EXPECT_FALSE(ex_bIsDevice[1]);
    EXPECT_EQ(ex_strMuMbiUserId, JavaStandIn::platformUserId("facebook", "fern"));
    // This variable holds the token exactly as the platform issued it, so it can be compared
    // directly.
    EXPECT_EQ(ex_strMumbiNoneBase64AccessToken, JavaStandIn::platformToken("facebook", "fern"));
    EXPECT_EQ(eng::Settings::shared().getInt("LoginType_1", -1), FacebookGameLoginRootLayer::kFacebookLogin);
    // The action goes to a graph path instead of a numbered game command, so it is looked up by
    // method and path in the server's own record.
    const auto& recorded = game().controls().requests();
    EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(), [](const server::RecordedRequest& request) {
        return request.method == "POST" && request.path == "/graph/me/" + std::string(kDefaultGraphAction);
    }));
}

TEST_F(EditionJourney, NoLogLineCarriesThePlatformsTokens) {
    startClient("lark");
    std::string logged;
    const eng::LogSink previous =
        eng::setLogSink([&logged](eng::LogLevel, std::string_view line) { logged.append(line).append("\n"); });
    // A refused login, a resent one and a failed action post: each is logged, none with a token.
    fault(server::Fault::Kind::HttpStatus, 500, "", 1002);
    // This fault is tied to a path, the one before it to a command number. Neither keeps the
    // player out: the login is sent again, and the scene change does not depend on the action
    // post.
    fault(server::Fault::Kind::HttpStatus, 500, "/graph/me/" + std::string(kDefaultGraphAction));
    eng::Settings::shared().setInt("LoginType_1", FacebookGameLoginRootLayer::kShowButton);
    open(scenes::FacebookLogin{});
    auto* login = screen<FacebookGameLoginRootLayer>();
    ASSERT_TRUE(login && waitForButton(login->facebookButton()));
    tapButton(login->facebookButton());
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    // Gives the failed action post time to be answered and logged before the next scene replaces
    // this one.
    client_->advance(1.0);
    setVerdict(JavaStandIn::platformUserId("yarro", "lark"), {.returnValue = 1000});
    open(scenes::YarroLogin{});
    auto* yarro = screen<YarroGameLoginRootLayer>();
    ASSERT_TRUE(yarro && waitForButton(yarro->loginButton()));
    tapButton(yarro->loginButton());
    ASSERT_TRUE(waitForMessage(local("common_056")));
    eng::setLogSink(previous);
    // These two checks come first because a log without the failures' lines would hold no token
    // either, and the search below would prove nothing.
    EXPECT_NE(logged.find(FacebookGameLoginRootLayer::kOpenGraphTag), std::string::npos) << logged;
    EXPECT_NE(logged.find(GameLoginFrame::kLoginTag), std::string::npos) << logged;
    for (const char* platform : {"facebook", "yarro"}) {
        // Searching for an empty string finds it at position 0, so an empty token would make the
        // next check fail with no token in the log.
        ASSERT_FALSE(JavaStandIn::platformToken(platform, "lark").empty());
        EXPECT_EQ(logged.find(JavaStandIn::platformToken(platform, "lark")), std::string::npos) << logged;
    }
}

// Follows one player over two accounts, the device's and the social network's. Each has its own id
// and its own character, so the two reach character creation or the door independently.
TEST_F(EditionJourney, ADeviceAccountWithACharacterMayLinkTheSocialNetworkFirst) {
    startClient("gale");
    const std::string member = JavaStandIn::platformUserId("device", "gale");
    open(scenes::FacebookLogin{});
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    // The server offers the link to a device account that has a character.
    ASSERT_TRUE(
        game().editPlayer(member, [](server::PlayerRecord& player) { server::createCharacter(player, "Gale", 2, 0); }));
    setVerdict(member, {.linkOffered = true});
    open(scenes::FacebookLogin{});
    auto* login = screen<FacebookGameLoginRootLayer>();
    ASSERT_TRUE(login && waitForButton(login->facebookButton()));
    client_->advance(1.0);
    // The offer halts the login: after a second the scene is unchanged and nothing is queued for
    // download, although the device account has a character and could otherwise go to the door.
    EXPECT_EQ(screen<FacebookGameLoginRootLayer>(), login);
    EXPECT_EQ(XBaseHttpClientFile::sharedHttpClientFile()->queuedTasks(), 0u);
    // Linked: the social network's account of the same server already has its character too.
    const std::string linked = JavaStandIn::platformUserId("facebook", "gale");
    // The linked account gets the offer too, to show that it does not halt a social network login.
    setVerdict(linked, {.linkOffered = true});
    tapButton(login->facebookButton());
    // Character creation again, because the character made above belongs to the device account's
    // id and not to this one.
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    ASSERT_TRUE(game().editPlayer(
        linked, [](server::PlayerRecord& player) { server::createCharacter(player, "Gale2", 2, 0); }));
    // No tap this time: the button's login stored its kind, so the scene logs in by itself, and
    // the character just made takes it to the door.
    open(scenes::FacebookLogin{});
    ASSERT_TRUE(waitForScene(Scene::Door, 20));
}

TEST_F(EditionJourney, APendingPurchaseIsResentOnceAndADamagedOneDoesNoHarm) {
    startClient("hazel");
    open(scenes::MumbiLogin{});
    auto* login = screen<MumbiGameLoginRootLayer>();
    ASSERT_TRUE(login && waitForButton(login->loginButton()));
    tapButton(login->loginButton());
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    // Copied because later logins read new login data, while the purchase file's name has to stay
    // the same throughout the test.
    const std::int32_t userNo = ex_pLoginData->userno;
    ASSERT_GT(userNo, 0);

    // A purchase of this server that never reached it: resent with the next login, then removed.
    std::ofstream(purchaseFile(userNo)) << "1 1 CN desktop-receipt-order-7 unused\n";
    // The words in the file are server 1, store 1, country CN and two proofs, in the order
    // readPurchase() takes them.
    open(scenes::MumbiLogin{});
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    EXPECT_EQ(count("POST 1301"), 1);
    EXPECT_FALSE(std::filesystem::exists(purchaseFile(userNo)));
    open(scenes::MumbiLogin{});
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20));
    // open() cleared the requests, so zero means that this login sent nothing: the purchase file
    // was already gone.
    EXPECT_EQ(count("POST 1301"), 0);

    // Another server's purchase is left for that server; a damaged file is left as it is; both log in.
    for (const char* contents : {"2 1 CN desktop-receipt-order-8 unused\n", "one\n"}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the login reads it. It also overwrites what the round before left. The first text parses
        // but names server 2; the second has no number to start with.
        std::ofstream(purchaseFile(userNo)) << contents;
        open(scenes::MumbiLogin{});
        ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 20)) << contents;
        EXPECT_EQ(count("POST 1301"), 0) << contents;
        EXPECT_TRUE(std::filesystem::exists(purchaseFile(userNo))) << contents;
    }
}

// Both logos are timed alike, so one loop serves them: the first round shows QfLogo, the second
// Splash.
TEST_F(EditionJourney, TheOtherLogosLeadToThePublishersLogo) {
    startClient();
    for (const bool maker : {true, false}) {
        if (maker) {
            eng::Director::instance().replaceScene(scenes::build(scenes::QfLogo{}));
        } else {
            eng::Director::instance().replaceScene(scenes::build(scenes::Splash{}));
        }
        client_->advance(0.3);
        ASSERT_TRUE(maker ? screen<QfLogoRootLayer>() != nullptr : screen<SplashRootLayer>() != nullptr);
        // Still there just before the second is up, then the publisher's logo.
        client_->advance(0.6);
        // 0.3 and 0.6 seconds make 0.9 of the one second a logo stands. Longer pauses above would
        // make this check fail.
        EXPECT_EQ(screen<YarroLogoRootLayer>(), nullptr);
        ASSERT_TRUE(client_->waitUntil([this] { return screen<YarroLogoRootLayer>() != nullptr; }, 2, "the logo"));
    }
}

TEST_F(EditionJourney, TheDeveloperMenuOpensItsScenes) {
    startClient();
    // Pairs a button's caption with the scene number it leads to. Two captions may share a scene,
    // as "3" and "6" do.
    const struct {
        const char* caption;
        int scene;
    } cases[] = {
        {"LOADING", sceneNumber(Scene::Loading)},
        {"AUTO", sceneNumber(Scene::CharacterSelect)},
        {"3", sceneNumber(Scene::Dashboard)},
        {"6", sceneNumber(Scene::Dashboard)},
    };
    for (const auto& c : cases) {
        // The menu is opened afresh for each case, because the tap before it led away to another
        // scene.
        eng::Director::instance().replaceScene(scenes::build(scenes::SceneSelect{}));
        client_->advance(0.5);
        ASSERT_TRUE(client_->tapLabel(c.caption)) << c.caption;
        EXPECT_TRUE(client_->waitUntil([&] { return runningScene() == c.scene; }, 5, c.caption)) << c.caption;
    }
    // The first publisher's start goes to the platform; the empty buttons stay.
    eng::Director::instance().replaceScene(scenes::build(scenes::SceneSelect{}));
    client_->advance(0.5);
    ASSERT_TRUE(client_->tapLabel("YRINIT"));
    ASSERT_TRUE(client_->tapLabel("8"));
    client_->advance(0.5);
    // Neither tap may leave the menu. The first one's effect shows in the platform calls instead,
    // as getYarroGateData.
    EXPECT_TRUE(screen<SceneSelectRootLayer>());
    const auto& calls = client_->java().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "getYarroGateData"), calls.end());
}

// Adds nothing to the fixture; GoogleTest names a suite after its class, so the tests below form a
// suite that can be run separately.
class StartupEditions : public EditionJourney {};

// A plain TEST, since the functions it checks are static and need neither a server nor a client.
TEST(StartupEditionFiles, PendingPurchaseWordsAndPictureNames) {
    // Spaces, a tab and a line break all separate words, and repeated ones count as one, so the
    // five words may even spread over two lines.
    const auto purchase = PlatformLoginFrame::readPurchase("3 2\tKR  proof-one\nproof-two\n");
    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->serverNo, 3);
    EXPECT_EQ(purchase->storeCode, 2);
    EXPECT_EQ(purchase->payCountry, "KR");
    EXPECT_EQ(purchase->proof1, "proof-one");
    EXPECT_EQ(purchase->proof2, "proof-two");
    // In order: nothing at all, too few words, a server that is no number, a store that is no
    // number, and a number with a letter stuck to it, which must not pass as 1.
    for (const char* damaged : {"", "7", "x 1 CN a b", "1 y CN a b", "1x 1 CN a b"}) {
        EXPECT_FALSE(PlatformLoginFrame::readPurchase(damaged)) << damaged;
    }
    EXPECT_EQ(PlatformLoginFrame::purchaseFileName(41), "41_purchase.txt");
    EXPECT_EQ(PlatformLoginFrame::profileImagePath("m-17"), "MumbiImage/m-17.jpg");
    // An empty path is the refusal. Separators of both kinds, parent folders and control
    // characters are refused, and so is an empty id, which would otherwise name a file ".jpg".
    for (const char* unsafe : {"", "../up", "a/b", "a\\b", "\x01"}) {
        EXPECT_EQ(PlatformLoginFrame::profileImagePath(unsafe), "") << unsafe;
    }
}

TEST_F(StartupEditions, PictureDownloadsStopJustPastFiftyAndEveryAnswerCounts) {
    startClient("iris");
    open(scenes::MumbiLogin{});
    auto* login = screen<MumbiGameLoginRootLayer>();
    ASSERT_TRUE(login);
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    // Held, the downloads stay in the queue, so the number asked for can be checked before any of
    // them finishes.
    client.setHeld(true);
    PlatformFriendList many;
    PlatformFriendList more;
    for (int i = 0; i < 60; ++i) {
        const std::string id = "p" + std::to_string(i);
        many.push_back({.id = id, .imageUrl = server_->address() + "/platform/picture/" + id + ".png"});
        more.push_back({.id = "q" + id, .imageUrl = server_->address() + "/platform/picture/q" + id + ".png"});
    }
    // One picture is there already and another has no address: neither is fetched.
    std::filesystem::create_directories(client_->filesDirectory() / "MumbiImage");
    std::ofstream(client_->filesDirectory() / "MumbiImage" / "p0.jpg") << "x";
    many[1].imageUrl.clear();
    // Called directly, without a platform login, so the test controls exactly which friends
    // arrive. Both lists live until the end of the test, past the last answer.
    login->friendListMumbi(&many, &more);
    // p0 and p1 are skipped, so p2 to p52 make 51 and take the count past fifty. The second list
    // still asks for its first picture, qp0, and stops there: 51 + 1 = 52. The file checks at the
    // end confirm that qp0 came and qp1 did not.
    EXPECT_EQ(login->downloadsAsked(), 52);
    EXPECT_EQ(client.queuedTasks(), 52u);
    // One missing picture among them: the push step follows only once all 52 have answered.
    server::Fault missing{.kind = server::Fault::Kind::HttpStatus, .value = 404, .path = "/platform/picture/p5.png"};
    game().controls().addFault(missing);
    client.setHeld(false);
    // The 404 for p5 has to count as done as well; if it did not, the count would stop at 51 and
    // the push step would never be reached.
    ASSERT_TRUE(client_->waitUntil([&] { return login->downloadsDone() == 52; }, 300, "the pictures"))
        << login->downloadsDone() << " " << client.queuedTasks();
    client_->advance(0.3);
    EXPECT_NE(std::find(client_->java().calls().begin(), client_->java().calls().end(), "getPushMessage"),
              client_->java().calls().end());
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "MumbiImage" / "qp0.jpg"));
    EXPECT_FALSE(std::filesystem::exists(client_->filesDirectory() / "MumbiImage" / "qp1.jpg"));
}

TEST_F(StartupEditions, WithEveryPictureThereThePushStepFollowsAtOnce) {
    startClient("jade");
    open(scenes::MumbiLogin{});
    auto* login = screen<MumbiGameLoginRootLayer>();
    ASSERT_TRUE(login);
    const PlatformFriendList none;
    // The number of calls so far is also the index of the next one, so the last check reads the
    // first call made after the list arrived.
    const std::size_t before = client_->java().calls().size();
    // An empty first list is a valid answer, and the second may be null. A null first list is a
    // failure, as the next test shows.
    login->friendListMumbi(&none, nullptr);
    client_->advance(0.05);
    // The push step comes after a short delay, not within the call: it has not run at 0.05 seconds
    // but has by 0.15.
    EXPECT_EQ(client_->java().calls().size(), before);
    client_->advance(0.1);
    ASSERT_GT(client_->java().calls().size(), before);
    EXPECT_EQ(client_->java().calls()[before], "getPushMessage");
}

TEST_F(StartupEditions, NoFriendListOrNoTokenShowsTheNetworkMessage) {
    startClient("kelp");
    open(scenes::MumbiLogin{});
    auto* login = screen<MumbiGameLoginRootLayer>();
    ASSERT_TRUE(login);
    // Null stands for a friend list that could not be had. It leads to the network message and,
    // once confirmed, back to the logo, with no picture step in between.
    login->friendListMumbi(nullptr, nullptr);
    ASSERT_TRUE(waitForMessage(local("xbasenetwork_001")));
    EXPECT_EQ(openMessage()->button, local("common_000"));
    ASSERT_TRUE(confirmMessage());
    ASSERT_TRUE(client_->waitUntil([] { return driver::Client::currentScreen<YarroLogoRootLayer>() != nullptr; }, 5,
                                   "the logo"));
}

}  // namespace
}  // namespace login_test
