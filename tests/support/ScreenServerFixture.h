// Screen tests against the local server, in-process: the screen fixture's stage (generated art, a fresh
// director, an empty template store and player state), a server on a free loopback port with a fresh data
// folder, the shared HTTP client aimed at it, a member logged in, frames stepped with short real waits so
// that the worker's answers arrive, and taps on what is on screen. A test program that includes it links
// localserver_core.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Common/SessionValues.h"
#include "Common/XBaseLayer.h"
#include "Common/scenes/CombatArgs.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "localserver/LocalServer.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/ScreenFixture.h"
#include "support/ScreenLabels.h"
#include "support/TestServer.h"

namespace testing_support {

class ScreenServerFixture : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        root_ = freshFolder("screen");
        std::filesystem::create_directories(root_ / "content" / "tables");
        std::filesystem::create_directories(root_ / "files");
        eng::FileUtils::shared().setWritablePath((root_ / "files").string());
        eng::Settings::shared().reopen({});
        startServer((root_ / "content").string());
        S_XSE.clear();
        ex_pLocalLanguageDic->set("xbasenetwork_000", "net %d");
        ex_pLocalLanguageDic->set("xbasenetwork_001", "net");
        ex_pLocalLanguageDic->set("xbasenetwork_003", "session");
        ex_pLocalLanguageDic->set("xbasenetwork_004", "server");
        ex_pLocalLanguageDic->set("xbasenetwork_005", "server %d %d %d");
        ex_pLanguageDic->set("common_000", "OK");
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        // Answers on their way are discarded once they arrive.
        stepUntil([] { return client().pendingAnswers() == 0; }, 5);
        ScreenFixture::TearDown();
        server_.reset();
        ex_strAPIServerURL.clear();
        S_XSE.clear();
        std::filesystem::remove_all(root_);
    }

    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    server::GameServer& game() { return server_->game(); }
    // A server on a free loopback port over the content folder, with the shared HTTP client aimed at it.
    void startServer(const std::string& contentDirectory) {
        server_ = startTestServer(root_ / "data", contentDirectory);
        ASSERT_NE(server_, nullptr);
        ex_strAPIServerURL = server_->address() + "/zone/1/api.qf";
    }

    // Server and client play over the repository's sample content instead of the empty folder.
    void useSampleContent() {
        server_->stop();
        server_.reset();
        startServer(std::string(SOLVANE_SOURCE_ROOT) + "/content");
        loadSampleContent();
    }

    // Steps frames with short waits until the condition holds; false after `seconds` of real time.
    static bool stepUntil(const std::function<bool()>& condition, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            eng::Director::instance().step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static void stepFor(double gameSeconds) {
        for (double t = 0; t < gameSeconds; t += 1.0 / 60) {
            eng::Director::instance().step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The game login of a member, as the login screen sends it; the session key is kept.
    bool login(const std::string& member) {
        LoginRequest request{.type = 6, .oscode = 20, .mumbiid = member, .mtoken = "ticket"};
        bool answered = false;
        client().addTask(HttpTaskKind::Post, ex_strAPIServerURL,
                         AccountsAndUserDataNetwork().getRequestLoginParams(request), {}, "login", nullptr,
                         [&](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
                             AccountsAndUserDataNetwork().resposeDataPacketProcess(response->json());
                             S_XSE = ex_pLoginData->xse;
                             answered = true;
                             sender->responseAfterRequest(true);
                         });
        return stepUntil([&] { return answered; }) && !S_XSE.empty();
    }

    // The member's state comes to the client as after a login: the game login, then the door into the
    // village, up to the screen the test's village builder makes. False when either does not come.
    bool enterVillageAfterLogin(const std::string& member) {
        if (!login(member)) {
            return false;
        }
        xDoorSceneEnterData entry;
        entry.nNextScene = sceneNumber(Scene::Village);
        eng::Director::instance().runWithScene(scenes::build(scenes::Door{.data = entry}));
        return stepUntil([] { return onScreen(Scene::Village); });
    }

    template <typename Root>
    static Root* running() {
        eng::Director& director = eng::Director::instance();
        return director.isTransitionRunning() ? nullptr : runningRootLayer<Root>();
    }

    // The screen with that number, once no fade runs; a door or any other screen under the number counts.
    static bool onScreen(Scene number) {
        XBaseLayer* layer = running<XBaseLayer>();
        return layer != nullptr && layer->sceneNo() == number;
    }

    // Taps the middle of the topmost visible label with this text, as a finger would; false when there is
    // none.
    static bool tapLabel(std::string_view text) { return testing_support::tapLabel(text, 1); }

    static std::string shownText() {
        XBaseLayer* layer = runningRootLayer<XBaseLayer>();
        const Message* message = layer ? layer->messages().current() : nullptr;
        return message ? message->text : "";
    }

    std::filesystem::path root_;
    std::unique_ptr<server::LocalServer> server_;
};

}  // namespace testing_support
