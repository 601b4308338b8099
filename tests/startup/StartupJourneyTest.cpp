// Journeys from the login screen through the game login and the loading, against the real local server.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "LoginFixture.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "desktop/JavaStandIn.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/XBaseNetwork.h"
#include "network/gate/PelkNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/CharacterSelectRootLayer.h"
#include "startup/loading/GameLoadingLayer.h"
#include "startup/login/GameLoginFrame.h"
#include "startup/login/PELKGameLoginRootLayer.h"

namespace login_test {
namespace {

using Kind = server::Fault::Kind;

const std::string& local(std::string_view key) {
    return ex_pLocalLanguageDic->text(key);
}

long countOf(const std::vector<std::string>& list, std::string_view prefix) {
    return std::count_if(list.begin(), list.end(), [&](const std::string& entry) { return entry.starts_with(prefix); });
}

class StartupJourney : public LoginFixture {};

TEST_F(StartupJourney, FreshInstallLogsInLoadsEverythingAndTheSecondLoadFetchesOnlyWhatIsStale) {
    startClient();
    openLogin();
    // One area: it is chosen and started by the screen itself; a new account has no character yet.
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    EXPECT_EQ(ex_strAPIServerURL, server_->address() + "/zone/1/api.qf");
    EXPECT_EQ(ex_nServerNo, 1);
    EXPECT_FALSE(S_XSE.empty());
    EXPECT_EQ(eng::Settings::shared().getString(PELKGameLoginRootLayer::kAreaCodeSetting), "1");
    const std::vector<std::string> first = requests();
    // The area list, the login, the version list, the banner, then all fifty tables.
    ASSERT_GE(first.size(), 54u);
    EXPECT_TRUE(first[0].starts_with("GET /merchant/queryAreaInfo"));
    EXPECT_EQ(first[1], "POST 1002");
    EXPECT_EQ(first[2], "GET /zone/1/info.qf");
    EXPECT_EQ(first[3], "GET /content/event/spring_festival.png");
    EXPECT_EQ(countOf(first, "GET /zone/1/config/"), 50);
    EXPECT_EQ(first[4], "GET /zone/1/config/templateXml.qf");
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "1_hero.xml"));
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "Event" / "spring_festival.png"));

    // The account now has a character: the next login goes to the door and fetches only the forbidden words.
    ASSERT_TRUE(game().editPlayer(memberId(), [](server::PlayerRecord& player) { player.hasCharacter = true; }));
    clearRequests();
    openLogin();
    ASSERT_TRUE(waitForScene(Scene::Door, 30))
        << testing::PrintToString(requests()) << ex_pLoginData->hasCharacter << " " << runningScene();
    const std::vector<std::string> second = requests();
    EXPECT_EQ(countOf(second, "GET /zone/1/config/"), 1) << testing::PrintToString(second);
    EXPECT_EQ(countOf(second, "GET /content/event/"), 0);
}

TEST_F(StartupJourney, FromTheFirstLogoToTheVillageThenASecondStartOfTheSameInstall) {
    const std::filesystem::path install = root_ / "install";
    const auto playedIntro = [&] {
        const auto& calls = client_->java().calls();
        return std::count(calls.begin(), calls.end(), "playIntro");
    };
    // A fresh install: the logos, the intro video, the gate, the login to the only area and the loading.
    startClient("tester", install);
    ASSERT_TRUE(waitForScene(Scene::Intro, 5));
    ASSERT_TRUE(waitForScene(Scene::Update, 5));
    EXPECT_EQ(playedIntro(), 1);
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 40));
    EXPECT_EQ(countOf(requests(), "GET /zone/1/config/"), 50);

    // A new account makes its character and goes through the door into the village.
    client_->tap(getWindowPoint({400, 64}));
    ASSERT_TRUE(client_->type("Mira"));
    ASSERT_TRUE(client_->tapImage("Common/common_ok_button.png"));
    ASSERT_TRUE(confirmMessage());  // the class's confirmation
    ASSERT_TRUE(waitForMessage(ex_pLanguageDic->text("characterselectscene_011")));
    ASSERT_TRUE(confirmMessage());  // no recommender
    ASSERT_TRUE(waitForScene(Scene::Door, 10));
    ASSERT_TRUE(waitForScene(Scene::Village, 20));
    EXPECT_EQ(ex_pUserGameInfo->ui.um, "Mira");

    // The second start of the same install: no video, no creation, and only what is stale comes down.
    clearRequests();
    client_.reset();
    ASSERT_TRUE(std::filesystem::exists(install / "1_hero.xml"));
    startClient("tester", install);
    ASSERT_TRUE(waitForScene(Scene::Update, 5));
    EXPECT_EQ(playedIntro(), 0);
    ASSERT_TRUE(waitForScene(Scene::Door, 40));
    ASSERT_TRUE(waitForScene(Scene::Village, 20));
    const std::vector<std::string> second = requests();
    EXPECT_EQ(countOf(second, "GET /zone/1/config/"), 1) << testing::PrintToString(second);
    EXPECT_EQ(countOf(second, "GET /content/"), 0);
    EXPECT_EQ(countOf(second, "POST 1100"), 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.um, "Mira");
}

TEST_F(StartupJourney, SeveralAreasOneRefusedAnotherPickedAndRemembered) {
    setAreas({{.name = "Amberfall", .code = "2", .status1 = 1, .status2 = 4, .order = 1},
              {.name = "Solvane", .code = "1", .status1 = 2, .status2 = 1, .order = 2},
              {.name = "Northwind", .code = "3", .status1 = 3, .status2 = 3, .order = 3}});
    startClient();
    openLogin();
    auto* login = client_->waitForScreen<PELKGameLoginRootLayer>();
    ASSERT_TRUE(login);
    ASSERT_TRUE(client_->waitUntil([&] { return login->picker() != nullptr; }, 10, "the area picker"));
    EXPECT_EQ(login->serverName(), local("pelk_000"));
    EXPECT_FALSE(login->startButton()->isVisible());

    // The closed area can be tapped; the screen refuses it and the picker goes.
    ASSERT_TRUE(client_->tapLabel("Amberfall"));
    ASSERT_TRUE(waitForMessage(local("pelk_014")));
    EXPECT_EQ(login->picker(), nullptr);
    EXPECT_TRUE(ex_strServerURL.empty() || ex_strServerURL.find("/zone/2") == std::string::npos);
    ASSERT_TRUE(confirmMessage());

    ASSERT_TRUE(client_->tapImage("Game/pelk_serverchange_button.png"));
    ASSERT_TRUE(client_->waitUntil([&] { return login->picker() != nullptr; }, 5, "the area picker again"));
    ASSERT_TRUE(client_->tapLabel("Northwind"));
    client_->advance(0.2);
    EXPECT_EQ(login->picker(), nullptr);
    EXPECT_EQ(login->serverName(), "Northwind");
    EXPECT_TRUE(login->startButton()->isVisible());
    EXPECT_EQ(ex_nServerNo, 3);
    EXPECT_EQ(eng::Settings::shared().getString(PELKGameLoginRootLayer::kAreaCodeSetting), "3");
    // Picking an area logs nobody in: no login has reached the server, and none waits in the queue or is on
    // its way (the server records a request only once it has answered it).
    EXPECT_EQ(XBaseHttpClientFile::sharedHttpClientFile()->queuedTasks(), 0u);
    EXPECT_EQ(countOf(requests(), "POST 1002"), 0);

    ASSERT_TRUE(client_->tapImage("Game/pelk_gamestart_button.png"));
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "3_hero.xml"));

    // The next start takes the remembered area and waits for the player.
    openLogin();
    login = client_->waitForScreen<PELKGameLoginRootLayer>();
    ASSERT_TRUE(client_->waitUntil([&] { return login->startButton()->isVisible(); }, 10, "the start button"));
    EXPECT_EQ(login->picker(), nullptr);
    EXPECT_EQ(login->serverName(), "Northwind");
}

TEST_F(StartupJourney, ASingleRefusedAreaNeverLogsIn) {
    setAreas({{.name = "Amberfall", .code = "2", .status1 = 1}});
    startClient();
    // An earlier run of the process logged in elsewhere: its address must not be used.
    GameLoginFrame::applyServer(server_->address() + "/zone/1", 1);
    openLogin();
    ASSERT_TRUE(waitForMessage(local("pelk_014")));
    client_->advance(1);
    // Nothing was asked after the area list: no login waits in the queue or is on its way.
    EXPECT_EQ(XBaseHttpClientFile::sharedHttpClientFile()->queuedTasks(), 0u);
    EXPECT_EQ(countOf(requests(), "POST 1002"), 0);
    ASSERT_TRUE(confirmMessage());
    EXPECT_EQ(runningScene(), sceneNumber(Scene::Login));
}

TEST_F(StartupJourney, ABlockedOrRefusedAccountStaysAndMayStartAgain) {
    startClient();
    game().controls().setVerdict(memberId(), {.blocked = true});
    openLogin();
    ASSERT_TRUE(waitForMessage(local("pelk_016")));
    // The session is stored before the refusal is shown.
    EXPECT_FALSE(S_XSE.empty());
    auto* login = client_->waitForScreen<PELKGameLoginRootLayer>();
    EXPECT_FALSE(login->startButton()->isVisible());
    ASSERT_TRUE(confirmMessage());
    EXPECT_TRUE(login->startButton()->isVisible());

    // A return value above 999 refuses too; 999 logs in.
    game().controls().setVerdict(memberId(), {.returnValue = 1000});
    ASSERT_TRUE(client_->tapImage("Game/pelk_gamestart_button.png"));
    ASSERT_TRUE(waitForMessage(local("pelk_015")));
    ASSERT_TRUE(confirmMessage());
    game().controls().setVerdict(memberId(), {.returnValue = 999});
    ASSERT_TRUE(client_->tapImage("Game/pelk_gamestart_button.png"));
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
}

TEST_F(StartupJourney, ServerFailuresOfTheLoginShowTheirTextAndRestartAtTheLogo) {
    struct Case {
        Kind kind;
        std::int64_t value;
        std::string path;
        int command;
        int times;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Kind::DropConnection, 0, "/merchant/queryAreaInfo", 0, 2, "xbasenetwork_001"},
        // An area list that is not one is a failed transfer, not an empty list.
        {Kind::Garbage, 0, "/merchant/queryAreaInfo", 0, 1, "xbasenetwork_001"},
        {Kind::CutOff, 0, "/merchant/queryAreaInfo", 0, 1, "xbasenetwork_001"},
        {Kind::ServerResult, 2, "", 1002, 1, "xbasenetwork_001"},
        {Kind::ServerResult, 7, "", 1002, 1, "xbasenetwork_004"},
        {Kind::ResultCode, 5, "", 1002, 1, "xbasenetwork_004"},
        {Kind::Garbage, 0, "", 1002, 1, "xbasenetwork_004"},
    };
    startClient();
    for (const Case& failure : cases) {
        SCOPED_TRACE(local(failure.text));
        game().controls().clearFaults();
        fault(failure.kind, failure.value, failure.path, failure.command, failure.times);
        openLogin();
        ASSERT_TRUE(waitForMessage(local(failure.text), 20));
        ASSERT_TRUE(confirmMessage());
        ASSERT_TRUE(waitForScene(Scene::Logo, 5));
    }
    // One dropped answer is sent again without a word.
    game().controls().clearFaults();
    fault(Kind::DropConnection, 0, "", 1002, 1);
    openLogin();
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
}

TEST_F(StartupJourney, ADownloadCutTwiceShowsTheFailureAndTheRetryLoadsTheRest) {
    startClient();
    fault(Kind::DropConnection, 0, "/zone/1/config/templateXml.qf", 0, 2);
    openLogin();
    ASSERT_TRUE(waitForMessage(local("xbasenetwork_001"), 30));
    ASSERT_EQ(runningScene(), sceneNumber(Scene::Loading));
    ASSERT_TRUE(confirmMessage());
    ASSERT_TRUE(waitForScene(Scene::Logo, 5));

    // The next run fetches what is still missing and goes on.
    clearRequests();
    openLogin();
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    EXPECT_GE(countOf(requests(), "GET /zone/1/config/"), 1);
}

TEST_F(StartupJourney, ATableCutHalfWayIsThrownAwayReportedAndTheRetryFetchesIt) {
    startClient();
    // The first table of the run (the agreement) arrives cut off: it cannot be parsed.
    fault(server::Fault::Kind::CutOff, 0, "/zone/1/config/templateXml.qf");
    openLogin();
    ASSERT_TRUE(waitForMessage(local("xbasenetwork_004"), 30));
    EXPECT_EQ(runningScene(), sceneNumber(Scene::Loading));
    EXPECT_FALSE(std::filesystem::exists(client_->filesDirectory() / "1_agreement.xml"));
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "1_hero.xml"));
    ASSERT_TRUE(confirmMessage());
    ASSERT_TRUE(waitForScene(Scene::Logo, 5));

    clearRequests();
    openLogin();
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    const std::vector<std::string> list = requests();
    EXPECT_EQ(countOf(list, "GET /zone/1/config/"), 2) << testing::PrintToString(list);
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "1_agreement.xml"));
}

TEST_F(StartupJourney, AnErrorPageInPlaceOfATableIsThrownAwayReportedAndTheRetryFetchesIt) {
    startClient();
    // Well-formed markup, but no table: it must not pass for an empty one.
    fault(server::Fault::Kind::Garbage, 0, "/zone/1/config/templateXml.qf");
    openLogin();
    ASSERT_TRUE(waitForMessage(local("xbasenetwork_004"), 30));
    EXPECT_FALSE(std::filesystem::exists(client_->filesDirectory() / "1_agreement.xml"));
    ASSERT_TRUE(confirmMessage());
    ASSERT_TRUE(waitForScene(Scene::Logo, 5));

    clearRequests();
    openLogin();
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    EXPECT_EQ(countOf(requests(), "GET /zone/1/config/"), 2);
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "1_agreement.xml"));
}

TEST_F(StartupJourney, ADamagedCachedTableIsFetchedAgain) {
    startClient();
    openLogin();
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    // The file keeps its version line but is cut off: it must not pass for fresh.
    const std::filesystem::path hero = client_->filesDirectory() / "1_hero.xml";
    std::string text;
    {
        std::ifstream in(hero);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(text.size(), 200u);
    {
        std::ofstream out(hero, std::ios::trunc);
        out << text.substr(0, text.size() / 2);
    }
    clearRequests();
    openLogin();
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    const std::vector<std::string> list = requests();
    EXPECT_EQ(countOf(list, "GET /zone/1/config/"), 2) << testing::PrintToString(list);
    std::ifstream again(hero);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), text);
}

TEST_F(StartupJourney, AFailedPublisherLoginAsksAgainOrWhetherToQuit) {
    startClient();
    client_->java().failNext("pelkLogin", -100);
    openLogin();
    ASSERT_TRUE(waitForMessage(local("pelk_015")));
    // The close mark: the quit question; its close mark: the publisher's login again, which now succeeds.
    client_->pressBack();
    ASSERT_TRUE(waitForMessage(local("xbaselayer_000")));
    client_->pressBack();
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    const auto& calls = client_->java().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pelkLogin"), 2);
}

TEST_F(StartupJourney, ANewerGameVersionOffersAnotherZoneAndLoadsAgain) {
    server::ServiceStatus status = game().status();
    status.gameVersion = "101";
    game().setStatus(status);
    startClient();
    openLogin();
    auto* loading = client_->waitForScreen<GameLoadingLayer>(30);
    ASSERT_TRUE(loading);
    ASSERT_TRUE(client_->waitUntil([&] { return loading->updatePopup() != nullptr; }, 30, "the update offer"));
    // The loading ran to its end before the version gate: all files, both packs, the bar full.
    EXPECT_EQ(loading->downloadsDone(), loading->downloadsQueued());
    EXPECT_EQ(loading->packsQueued(), 2);
    EXPECT_EQ(loading->packsDone(), 2);
    EXPECT_EQ(loading->percentageText(), "100%");
    EXPECT_EQ(loading->statusText(), local("gameloadinglayer_010"));
    EXPECT_FLOAT_EQ(loading->progressPoint()->position().x, getWindowX(650));
    EXPECT_EQ(eng::Settings::shared().getString("UIPack"), "1");
    EXPECT_TRUE(std::filesystem::exists(client_->filesDirectory() / "UIPack" / "notice.txt"));
    status.gameVersion = "100";
    game().setStatus(status);
    clearRequests();
    client_->advance(0.5);
    ASSERT_TRUE(client_->tapLabel(local("gameloadinglayer_002")));
    // One zone in the maker's list: the switch takes it without a list and loads again.
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    const std::vector<std::string> list = requests();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "GET /gameapi/Info.qf");
    EXPECT_EQ(eng::Settings::shared().getInt("nServerNo", -1), 1);
}

TEST_F(StartupJourney, ATakenNicknameThenARecommenderThenTheDoorIntoTheVillage) {
    // The player who recommended the game already plays as "Ally".
    std::int32_t allyNo = 0;
    {
        server::PlayerStore& players = game().players();
        server::PlayerRecord* ally = players.create(server::startingPlayer("ally", players.nextUserNo(), 0, 0));
        ASSERT_NE(ally, nullptr);
        server::createCharacter(*ally, "Ally", 1, 1);
        ASSERT_TRUE(players.save(*ally));
        allyNo = ally->userNo;
    }
    startClient();
    openLogin();
    ASSERT_TRUE(waitForScene(Scene::CharacterSelect, 30));
    auto* screen = driver::Client::currentScreen<CharacterSelectRootLayer>();
    ASSERT_NE(screen, nullptr);
    const auto text = [](std::string_view key) { return ex_pLanguageDic->text(key); };

    // A name the game keeps for itself, typed into the field.
    client_->tap(getWindowPoint({400, 64}));
    ASSERT_TRUE(client_->type("Guide"));
    ASSERT_TRUE(client_->tapImage("Common/common_ok_button.png"));
    ASSERT_NE(openMessage(), nullptr);  // the class's confirmation
    ASSERT_TRUE(confirmMessage());
    ASSERT_TRUE(waitForMessage(text("characterselectscene_011")));
    ASSERT_TRUE(confirmMessage());  // "No, start"
    ASSERT_TRUE(waitForMessage(text("characterselectscene_005")));
    ASSERT_TRUE(confirmMessage());
    EXPECT_EQ(runningScene(), sceneNumber(Scene::CharacterSelect));

    // The recommender, searched by name.
    ASSERT_TRUE(client_->tapLabel(text("common_153")));
    client_->advance(0.5);
    client_->tap(getWindowPoint({400, 154}));
    ASSERT_TRUE(client_->type("Ally"));
    ASSERT_TRUE(client_->tapLabel(text("common_128")));
    ASSERT_TRUE(client_->waitUntil([&] { return screen->recommenderUserNo() == allyNo; }, 10, "the recommender"));
    EXPECT_EQ(screen->recommenderLabel()->string(), "Ally");

    // Another name, and this time the character is made: through the door into the village.
    screen->nicknameInput()->editBox()->setText("Mira");
    ASSERT_TRUE(client_->tapImage("Common/common_ok_button.png"));
    ASSERT_TRUE(confirmMessage());
    ASSERT_TRUE(waitForScene(Scene::Door, 10));
    ASSERT_TRUE(waitForScene(Scene::Village, 20));
    EXPECT_EQ(ex_pUserGameInfo->ui.um, "Mira");
    ASSERT_TRUE(
        game().editPlayer(memberId(), [&](server::PlayerRecord& player) { EXPECT_EQ(player.game.ui.runo, allyNo); }));
}

}  // namespace
}  // namespace login_test
