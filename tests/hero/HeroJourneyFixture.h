// What the hero screens' journeys share: the real client in-process against a real local server with a
// stepped clock, logged in as the veteran, and a way to log in again and compare the player the server
// sends with the one the client held before.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Common/SessionValues.h"
#include "Common/XBaseLayer.h"
#include "Common/scenes/SceneTable.h"
#include "Common/scenes/VillageArgs.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "driver/Client.h"
#include "hero/InventoryRootLayer.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/LocalServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/SampleContent.h"
#include "support/TestServer.h"

namespace hero::test {

namespace fs = std::filesystem;

constexpr double kAnswerWait = 120;

class HeroHubJourney : public ::testing::Test {
  protected:
    class Answers : public eng::Ref {
      public:
        std::function<void(XBaseHttpClientFile*, HttpResponsePacket*)> then;
        void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
            then(sender, response);
        }
    };

    void SetUp() override {
        root_ = testing_support::freshFolder("hero-journey");
        server_ = testing_support::startTestServer(root_ / "data", SOLVANE_DEFAULT_CONTENT_DIR);
        ASSERT_NE(server_, nullptr);
        game().clock().set(driver::kStartMilliseconds / 1000);
    }
    void TearDown() override {
        client_.reset();
        server_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    server::GameServer& game() { return server_->game(); }
    driver::Client& client() { return *client_; }

    // Starts the client and logs in as the member, so that the journey starts from the server's state with the
    // sample tables and texts loaded.
    void start(const std::string& member = std::string(server::kVeteranMemberId)) {
        member_ = member;
        client_ = std::make_unique<driver::Client>(driver::Options{.account = member, .gate = server_->address()});
        ASSERT_TRUE(client_->started()) << client_->error();
        restAfterStartUp();
        // The loading scene fetched the running events; the hero journeys want no notice of them.
        ex_pEventInfoList->events.clear();
        testing_support::loadSampleContent();
        logIn();
    }

    // The start-up runs by itself to where it rests (character creation for the stand-in's own account, or the
    // village); then a journey logs in as its member, as the login screen does.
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
        ASSERT_TRUE(send("RequestUserData", AccountsAndUserDataNetwork{}.getRequestUserDataRead()));
        ex_pUserGameInfo->arrangeAfterUserData();
    }

    bool send(const std::string& tag, const std::string& body) {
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
        return client().waitUntil([&] { return outcome->done; }, kAnswerWait, tag) && outcome->ok;
    }

    void editPlayer(const std::function<void(server::PlayerRecord&)>& edit) {
        ASSERT_TRUE(game().editPlayer(member_, edit));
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

    // Logs in again and expects the server to hold what the client held: the items, the currencies, the
    // bag's size, the tries, the heroes' equipment, souls and awakening, the souls' experience and the unworn souls.
    void expectSamePlayerAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserGameInfo before = *ex_pUserGameInfo;
        logIn();
        const xUserGameInfo& after = *ex_pUserGameInfo;
        ASSERT_EQ(after.ownItems.size(), before.ownItems.size());
        for (size_t i = 0; i < before.ownItems.size(); ++i) {
            const xOwnItem& a = before.ownItems[i];
            const xOwnItem& b = after.ownItems[i];
            EXPECT_EQ(b.on, a.on);
            EXPECT_EQ(b.cnt, a.cnt) << a.on;
            EXPECT_EQ(b.de, a.de) << a.on;
            EXPECT_EQ(b.plv, a.plv) << a.on;
        }
        EXPECT_EQ(after.ui.gd, before.ui.gd);
        EXPECT_EQ(after.ui.rb, before.ui.rb);
        EXPECT_EQ(after.ui.dia, before.ui.dia);
        EXPECT_EQ(after.ui.osc, before.ui.osc);
        EXPECT_EQ(after.ui.rstc, before.ui.rstc);
        EXPECT_EQ(after.ui.strt, before.ui.strt);
        ASSERT_EQ(after.ownHeroes.size(), before.ownHeroes.size());
        for (const xOwnHero& hero : before.ownHeroes) {
            const xOwnHero* again = ex_pUserGameInfo->getOwnHeroAtHeroNo(hero.hn);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->eqw, hero.eqw);
            EXPECT_EQ(again->eqa, hero.eqa);
            EXPECT_EQ(again->eqh, hero.eqh);
            EXPECT_EQ(again->eqs, hero.eqs);
            EXPECT_EQ(again->eqr, hero.eqr);
            EXPECT_EQ(again->eqn, hero.eqn);
            EXPECT_EQ(again->ds, hero.ds);
            EXPECT_EQ(again->soul, hero.soul);
            EXPECT_EQ(again->arp, hero.arp);
            EXPECT_EQ(again->ars, hero.ars);
            EXPECT_EQ(again->arm, hero.arm);
            EXPECT_EQ(again->stp, hero.stp);
            EXPECT_EQ(again->sts, hero.sts);
            EXPECT_EQ(again->stm, hero.stm);
        }
        for (size_t i = 0; i < before.ownItems.size() && i < after.ownItems.size(); ++i) {
            EXPECT_EQ(after.ownItems[i].xp, before.ownItems[i].xp) << before.ownItems[i].on;
        }
        ASSERT_EQ(after.slotDisks.size(), before.slotDisks.size());
        for (size_t i = 0; i < before.slotDisks.size(); ++i) {
            EXPECT_EQ(after.slotDisks[i].on, before.slotDisks[i].on) << i;
        }
    }

    // The hub through the portrait of the village's status frame.
    InventoryRootLayer* openHub() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = 5}), 0.2);
        client().waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Village;
            },
            10, "the village");
        client().advance(1);
        if (!client().tapImage("Common/common_character_info_3.png")) {
            return nullptr;
        }
        return client().waitForScreen<InventoryRootLayer>();
    }

    // The centre of a node in window pixels.
    static eng::Vec2 centreOf(const eng::Node& node) {
        const eng::Size size = node.contentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
    void tapNode(const eng::Node& node) { client().tap(centreOf(node)); }

    fs::path root_;
    std::unique_ptr<server::LocalServer> server_;
    std::unique_ptr<driver::Client> client_;
    std::string member_;
};

// The souls' and awakening's journeys stand on the same client and server.
using HeroSoulJourney = HeroHubJourney;

}  // namespace hero::test
