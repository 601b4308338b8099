// What the journeys through the village and the screens beside it share: the real client in-process with a
// real local server, real taps and a stepped clock. The client logs in as the login screen does (game
// login, character, user data) and opens the village as the door leaves a player there.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "AnswerFaults.h"
#include "Common/GameApplication.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/popups/XBaseNotiWindow.h"
#include "Common/scenes/SceneTable.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "application/NativeEntries.h"
#include "data/rules/Quests.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "driver/Client.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "localserver/Json.h"
#include "localserver/LocalServer.h"
#include "localserver/PlayerStore.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "network/loading/GameLoadingNetwork.h"
#include "support/ClientServerAgreement.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/TestServer.h"
#include "village/BottomRightButtonSetLayer.h"
#include "village/VillageBuildings.h"
#include "village/VillageMap.h"
#include "village/VillageQuestColumn.h"
#include "village/VillageRootLayer.h"
#include "village/VillageSidePopups.h"
#include "village/VillageTopIcons.h"
#include "village/VillageVisitPopups.h"

namespace village::test {

namespace fs = std::filesystem;

// Seconds of game time to wait for what needs the server's answer.
constexpr double kAnswerWait = 120;

// Hands an answer to the test.
class Answers : public eng::Ref {
  public:
    std::function<void(XBaseHttpClientFile*, HttpResponsePacket*)> then;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) { then(sender, response); }
};

class VillageJourneyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::freshFolder("village-journey");
        server_ = testing_support::startTestServer(root_ / "data", SOLVANE_DEFAULT_CONTENT_DIR);
        ASSERT_NE(server_, nullptr);
        // A fresh process's village.
        VillageMap::S_fTownPosX = 0;
        VillageVisitPopups::S_bTownEventWillShow = true;
        VillageVisitPopups::S_bStadiumPopupWillShow = true;
        // Both clocks start at the client's first second.
        game().clock().set(driver::kStartMilliseconds / 1000);
    }
    void TearDown() override {
        expectAgreementAtTheEnd();
        client_.reset();
        server_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    server::GameServer& game() { return server_->game(); }
    driver::Client& client() { return *client_; }

    // Every journey ends with the client's records agreeing with the server's, once its requests have been
    // answered. A journey that failed already is not asked, nor one that ends on an error message or in the
    // start-up after one: the client restarts from the server's records (what it changed before the refused
    // request is not kept) and rebuilds them as the start-up goes on.
    void expectAgreementAtTheEnd() {
        if (client_ == nullptr || !client_->started() || HasFailure() || ex_pUserGameInfo->uno < 0) {
            return;
        }
        ASSERT_TRUE(settle());
        if (!errorShown() && !inStartUp()) {
            EXPECT_TRUE(testing_support::clientAgreesWithServer(game()));
        }
    }
    static bool inStartUp() {
        const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        if (screen == nullptr) {
            return true;
        }
        for (Scene startUp : {Scene::Logo, Scene::Intro, Scene::Loading, Scene::Login, Scene::CharacterSelect,
                              Scene::Update, Scene::Maintenance}) {
            if (screen->sceneNo() == startUp) {
                return true;
            }
        }
        return false;
    }

    // Starts the client and logs the member in: the game login, a character when the account has none,
    // the tables and texts the loading scene would fetch, and the user data.
    void start(const std::string& member) {
        member_ = member;
        client_ = std::make_unique<driver::Client>(driver::Options{.account = member, .gate = server_->address()});
        ASSERT_TRUE(client_->started()) << client_->error();
        restAfterStartUp();
        // Then this client logs in again, as the login screen does, and reads what the loading scene fetched, so
        // that each journey starts from the server's state. The loading scene fetched the running events; a
        // journey that wants their notices reads them itself.
        ex_pEventInfoList->events.clear();
        loadContent();
        logIn();
    }

    // The start-up runs by itself to where it rests: character creation for a member without a character, else
    // the village behind the door.
    void restAfterStartUp() {
        const XBaseLayer* last = nullptr;
        double still = 0;
        ASSERT_TRUE(client_->waitUntil(
            [&] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                still = screen != nullptr && screen == last ? still + driver::kFrameSeconds : 0;
                last = screen;
                return screen && (screen->sceneNo() == Scene::CharacterSelect || screen->sceneNo() == Scene::Village) &&
                       still > 1;
            },
            60, "the start-up at rest"));
    }

    void logIn() {
        ex_strAPIServerURL = server_->address() + "/zone/1/api.qf";
        S_XSE.clear();
        AccountsAndUserDataNetwork login;
        ASSERT_TRUE(send("RequestLogin",
                         login.getRequestLoginParams(
                             {.type = 6, .oscode = 20, .mumbiid = member_, .mtoken = "ticket", .marketsrc = "AOS"})));
        S_XSE = ex_pLoginData->xse;
        if (!ex_pLoginData->hasCharacter) {
            ASSERT_TRUE(
                send("RequestCreateUser", AccountsAndUserDataNetwork{}.getRequestCreateUserData("Ayla", 1, 0, 0)));
        }
        ASSERT_TRUE(send("RequestUserData", AccountsAndUserDataNetwork{}.getRequestUserDataRead()));
        ex_pUserGameInfo->arrangeAfterUserData();
    }

    // Posts a request and waits for its answer, which the account parser reads.
    bool send(const std::string& tag, const std::string& body) {
        // The answer may come after the wait has given up; what it writes outlives this call.
        struct Outcome {
            bool done = false;
            bool ok = false;
        };
        auto outcome = std::make_shared<Outcome>();
        auto answers = eng::makeRef<Answers>();
        answers->then = [outcome, tag](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
            AccountsAndUserDataNetwork network;
            network.resposeDataPacketProcess(response->json());
            outcome->ok = response->code == 200 && network.serverResult() == 0 && network.lastResultCode() == 0;
            if (!outcome->ok) {
                ADD_FAILURE() << tag << ": HTTP " << response->code << " " << response->body.substr(0, 300);
            }
            sender->responseAfterRequest(true);
            outcome->done = true;
        };
        XBaseHttpClientFile::sharedHttpClientFile()->addPostTask(ex_strAPIServerURL, body, tag, answers.get(),
                                                                 &Answers::onHttpRequestCompleted);
        // Game time: each waiting frame lets only a little real time pass, and a busy machine answers slowly.
        return client().waitUntil([&] { return outcome->done; }, kAnswerWait, tag) && outcome->ok;
    }

    static void loadContent() { testing_support::loadSampleContent(); }

    // The village as the door leaves the player in it.
    VillageRootLayer* enterVillage(int from = 5, int questNo = 0) {
        eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = from, .questNo = questNo}),
                                               0.2);
        return client().waitForScreen<VillageRootLayer>();
    }

    void editPlayer(const std::function<void(server::PlayerRecord&)>& edit) {
        ASSERT_TRUE(game().editPlayer(member_, edit));
    }

    // A point of the design screen in the window's pixels, origin bottom-left.
    static eng::Vec2 at(eng::Vec2 design) { return getWindowPoint(design); }
    static eng::Vec2 centreOf(const eng::Node& node) {
        const eng::Size size = node.contentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
    void tapNode(const eng::Node& node) { client().tap(centreOf(node)); }

    // Runs frames until the map has come to rest.
    void settle(VillageRootLayer& village) {
        client().waitUntil([&] { return village.map().view()->contentLayer()->numberOfRunningActions() == 0; }, 10,
                           "the map at rest");
        client().advance(0.1);
    }

    // Every request the client posted has had its answer.
    bool settle() {
        return client().waitUntil(
            [] {
                const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
                return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
            },
            kAnswerWait, "the requests answered");
    }

    // An error of the answer ladder is on show (the plain texts: the sample's debug mode is off).
    static bool errorShown() {
        XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
        const Message* shown = screen ? screen->messages().current() : nullptr;
        if (shown == nullptr) {
            return false;
        }
        for (const char* key : {"xbasenetwork_001", "xbasenetwork_003", "xbasenetwork_004"}) {
            if (shown->text == ex_pLocalLanguageDic->text(key)) {
                return true;
            }
        }
        return false;
    }
    // Closes the error message on show, follows the restart through the update gate and logs in again.
    void restartFromErrorMessage() {
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
        ASSERT_TRUE(client().waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Update;
            },
            10, "the update gate"));
        restAfterStartUp();
        loadContent();
        logIn();
    }
    // A fault sweep's way of failing, set on the command of the request it plays.
    void addFault(std::int32_t command, const AnswerFault& fault) {
        game().controls().addFault(
            {.kind = fault.kind, .value = fault.value, .command = command, .times = fault.times});
    }

    const xQuestStatus* quest(int number) const { return ex_pUserGameInfo->getShowQuestListAtQuestNo(number); }

    fs::path root_;
    std::unique_ptr<server::LocalServer> server_;
    std::unique_ptr<driver::Client> client_;
    std::string member_;
};

}  // namespace village::test
