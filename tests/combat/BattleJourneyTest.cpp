// The dungeon map's part of the battle journeys, through the real client (driver), the real local server and
// the sample content: crossing a page and a region, a lose-help shortcut and back, a boss's cool-down and its
// reset, a sweep for a material with and without the drop, and a sweep refused for lack of energy. A battle
// ends where the map hands its entry record to the door, but for the first stage's, which goes the whole road:
// the door, the talk, the fight, the reward window and back to the map.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Common/SessionValues.h"
#include "Common/TextUtil.h"
#include "Common/XBaseLayer.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/SceneTable.h"
#include "combat/CombatEnterData.h"
#include "combat/CombatRootLayer.h"
#include "combat/TalkPopup.h"
#include "combat/XBaseRewardPopup.h"
#include "combat/map/NewDungeonSelectRootLayer.h"
#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/text/TextDictionary.h"
#include "driver/Client.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "localserver/Json.h"
#include "localserver/LocalServer.h"
#include "localserver/PlayerStore.h"
#include "network/ServerClock.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/ClientServerAgreement.h"
#include "support/SampleContent.h"
#include "support/SceneBuilders.h"
#include "support/TestServer.h"

namespace {

constexpr const char* kMember = "mapjourney";

void loadSampleContent() {
    ex_pLanguageDic->clear();
    testing_support::loadSampleContent();
    testing_support::loadPackedTexts();
}

class BattleJourney : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::freshFolder("map-journey");
        server_ = testing_support::startTestServer(root_ / "data", testing_support::sampleContentFolder());
        ASSERT_NE(server_, nullptr);
        client_ = std::make_unique<driver::Client>(driver::Options{.gate = server_->address()});
        ASSERT_TRUE(client_->started()) << client_->error();
        loadSampleContent();
        ex_strAPIServerURL = server_->address() + "/zone/1/api.qf";
        S_XSE.clear();
        NewDungeonSelectRootLayer::bFirstEnterBossDungeon = false;
        NewDungeonSelectRootLayer::nPrevNormalRegionNo = -1;
        NewDungeonSelectRootLayer::nPrevBossRegionNo = -1;
        // Battles stop at the door: the map's entry record is kept and the door is not opened. The door's own
        // builder comes back after the test.
        realDoor_ = scenes::builder<scenes::Door>();
        builders_.set<scenes::Door>([this](const scenes::Door& door) {
            entries_.push_back(door.data);
            return eng::RefPtr<eng::Scene>();
        });
        ASSERT_TRUE(login());
    }

    void TearDown() override {
        // A journey that read its player ends with the client's records agreeing with the server's.
        if (readPlayer_ && !HasFailure() &&
            client_->waitUntil(
                [] {
                    const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
                    return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
                },
                30, "the requests answered")) {
            EXPECT_TRUE(testing_support::clientAgreesWithServer(server_->game()));
        }
        builders_.restore();
        XBaseSceneManager::create()->stackClear();
        client_.reset();
        server_.reset();
        ex_strAPIServerURL.clear();
        S_XSE.clear();
        std::filesystem::remove_all(root_);
    }

    // Sends one command and waits for its answer, which `read` parses.
    bool send(const std::string& body, const std::function<void(const HttpResponsePacket&)>& read) {
        bool answered = false;
        XBaseHttpClientFile::sharedHttpClientFile()->addTask(
            HttpTaskKind::Post, ex_strAPIServerURL, body, {}, "journey", nullptr,
            [&](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
                read(*response);
                answered = true;
                sender->responseAfterRequest(true);
            });
        return client_->waitUntil([&] { return answered; }, 30, "an answer");
    }

    bool login() {
        AccountsAndUserDataNetwork network;
        const bool loggedIn =
            send(network.getRequestLoginParams({.type = 6, .oscode = 20, .mumbiid = kMember, .mtoken = "ticket"}),
                 [](const HttpResponsePacket& answer) {
                     AccountsAndUserDataNetwork().resposeDataPacketProcess(answer.json());
                     S_XSE = ex_pLoginData->xse;
                 });
        return loggedIn && !S_XSE.empty() &&
               send(network.getRequestCreateUserData("Mapper", 1, 1, 0), [](const HttpResponsePacket&) {});
    }

    // Changes the saved player, then reads it into the client as the door's user-data read does.
    void setUpPlayer(const std::function<void(server::PlayerRecord&)>& edit) {
        ASSERT_TRUE(server_->game().editPlayer(kMember, edit));
        ASSERT_TRUE(send(AccountsAndUserDataNetwork().getRequestUserDataRead(), [](const HttpResponsePacket& answer) {
            AccountsAndUserDataNetwork().resposeDataPacketProcess(answer.json());
        }));
        ex_pUserGameInfo->arrangeAfterUserData();
        readPlayer_ = true;
    }
    std::int64_t saved(std::int32_t xUserInfo::*key) {
        std::int64_t value = 0;
        server_->game().editPlayer(kMember, [&](server::PlayerRecord& player) { value = player.game.ui.*key; });
        return value;
    }
    int commandsSent(std::int32_t command) const {
        int count = 0;
        for (const server::RecordedRequest& request : server_->game().controls().requests()) {
            count += request.command == command ? 1 : 0;
        }
        return count;
    }

    NewDungeonSelectRootLayer* openMap(const scenes::DungeonSelect& args) {
        eng::Director::instance().replaceScene(scenes::build(args));
        return client_->waitForScreen<NewDungeonSelectRootLayer>();
    }
    static NewDungeonSelectRootLayer* map() { return driver::Client::currentScreen<NewDungeonSelectRootLayer>(); }
    // Waits for a map other than the one given: the map rebuilt itself or came back.
    NewDungeonSelectRootLayer* nextMap(const NewDungeonSelectRootLayer* old) {
        NewDungeonSelectRootLayer* found = nullptr;
        client_->waitUntil([&] { return (found = map()) != nullptr && found != old; }, 30, "the map again");
        return found;
    }
    void tapNode(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->contentSize();
        client_->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        // The reward strip slides for 0.2 s after a stage is chosen; the map waits for it.
        client_->advance(0.3);
    }
    std::string shownMessage() const {
        auto* layer = driver::Client::currentScreen<XBaseLayer>();
        const Message* message = layer != nullptr ? layer->messages().current() : nullptr;
        return message != nullptr ? message->text : "";
    }

    std::filesystem::path root_;
    std::unique_ptr<server::LocalServer> server_;
    std::unique_ptr<driver::Client> client_;
    std::vector<xDoorSceneEnterData> entries_;
    scenes::Builder<scenes::Door> realDoor_;
    testing_support::SceneBuilders builders_;
    bool readPlayer_ = false;  // the client holds this player's records
};

TEST_F(BattleJourney, CrossesAPageAndARegionTakesAHelpShortcutAndComesBack) {
    setUpPlayer([](server::PlayerRecord& player) {
        xUserInfo& ui = player.game.ui;
        ui.lcndn = 10009;
        ui.londn = 11000;
        ui.ofn = 9999;
        ui.ce = 60;
    });
    // The bottom menu's entry: the region of the highest stage, no stage chosen, the last page.
    NewDungeonSelectRootLayer* layer =
        openMap({.nFromScene = 6, .nRegionIndex = 0, .bWon = false, .bBossMode = false, .nLuckyTicket = 0});
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->pageCount(), 2);
    EXPECT_EQ(layer->pager()->getCurrentScreen(), 1u);
    EXPECT_FALSE(layer->arrow(true)->isVisible());
    tapNode(layer->arrow(false)->sprite());
    ASSERT_TRUE(client_->waitUntil(
        [&] { return layer->pager()->getCurrentScreen() == 0 && !layer->pager()->isMoving(); }, 2, "the first page"));
    EXPECT_TRUE(layer->arrow(true)->isVisible());

    // The region picker: the second region is open now; choosing it rebuilds the map there.
    ASSERT_TRUE(client_->tapImage("Dungeon/dungeon_select_region_change_button.png"));
    ASSERT_EQ(layer->windowKind(), NewDungeonSelectRootLayer::kRegionWindow);
    ASSERT_TRUE(client_->tapImage("Dungeon/dungeon_select_region_2.png"));
    ASSERT_TRUE(client_->tapLabel("Go there"));
    layer = nextMap(layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->args().nRegionIndex, 1);
    EXPECT_EQ(layer->stages().size(), 10u);
    EXPECT_TRUE(layer->stages()[0].bOpen);
    EXPECT_FALSE(layer->stages()[1].bOpen);

    // A lose-help shortcut leaves for strengthening with the map on the back stack; back comes the map.
    ASSERT_TRUE(client_->tapImage("Etc/dungeon_strong_nutton.png"));
    ASSERT_EQ(layer->windowKind(), NewDungeonSelectRootLayer::kLoseHelpWindow);
    ASSERT_TRUE(client_->tapImage("Etc/item_upgrade_button.png"));
    auto* strengthen = client_->waitForScreen<XBaseLayer>();
    ASSERT_TRUE(client_->waitUntil(
        [&] {
            return (strengthen = client_->currentScreen<XBaseLayer>()) && strengthen->sceneNo() == Scene::Strengthen;
        },
        5, "strengthening"));
    client_->pressBack();
    layer = nextMap(nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->args().nRegionIndex, 1);
    EXPECT_EQ(layer->args().nFromScene, sceneNumber(Scene::DungeonSelect));

    // A stage and its battle: the door gets the stage and the map's state to hand back.
    tapNode(layer->stageSprite(0));
    ASSERT_EQ(layer->stageIndex(), 0);
    ASSERT_TRUE(layer->pageButton(0, NewDungeonSelectRootLayer::kCombatTag)->isVisible());
    tapNode(layer->pageButton(0, NewDungeonSelectRootLayer::kCombatTag)->sprite());
    ASSERT_TRUE(client_->waitUntil([&] { return !entries_.empty(); }, 10, "the door"));
    EXPECT_EQ(entries_[0].nNextScene, 17);
    EXPECT_EQ(entries_[0].nOriginKind, sceneNumber(Scene::DungeonSelect));
    EXPECT_EQ(entries_[0].nDungeonNo, 11000);
    EXPECT_EQ(entries_[0].nReturnRegionIndex, 1);
    EXPECT_EQ(entries_[0].nReturnStageIndex, 0);
    EXPECT_EQ(entries_[0].nMultiple, 1);
    EXPECT_FALSE(entries_[0].bBossDungeon);
}

// The map's arguments when a dungeon battle ends, as the battle scene hands them back.
scenes::DungeonSelect backFromBattle(const combat::CombatEnterData& battle, bool won, std::int32_t luckyTicket) {
    return {.nFromScene = sceneNumber(Scene::Combat),
            .nMakeItemNo = battle.nReturnMakeItemNo,
            .nMaterialItemNo = battle.nReturnMaterialItemNo,
            .nSelect1 = battle.nReturnSelect1,
            .nSelect2 = battle.nReturnSelect2,
            .nQuestNo = battle.nReturnQuestNo,
            .nRegionIndex = battle.nReturnRegionIndex,
            .nStageIndex = battle.nReturnStageIndex,
            .bWon = won,
            .bBossMode = battle.bBossDungeon,
            .nFirstClearDungeonNo = battle.nFirstClearDungeonNo,
            .nAirshipLevel = battle.nReturnAirshipLevel,
            .nLuckyTicket = luckyTicket,
            .nFoughtDungeonNo = battle.nDungeonNo,
            .nPlatingLevel = battle.nReturnPlatingLevel};
}

TEST_F(BattleJourney, WinsTheLastStageOfAPageAndTheNextOneOpensOnTheNextPage) {
    setUpPlayer([](server::PlayerRecord& player) {
        xUserInfo& ui = player.game.ui;
        // A quest has opened stage 9 already; it becomes enterable once stage 8 is cleared.
        ui.lcndn = 10006;
        ui.londn = 10008;
        ui.ce = 60;
    });
    // The real door this time, up to the battle: its arguments are kept, the battle scene is not opened.
    builders_.set<scenes::Door>(realDoor_);
    std::optional<combat::CombatEnterData> battle;
    builders_.set<combat::CombatEnterData>([&](const combat::CombatEnterData& arguments) {
        battle = arguments;
        return eng::RefPtr<eng::Scene>();
    });
    server_->game().controls().setFightOutcome(true);

    NewDungeonSelectRootLayer* layer =
        openMap({.nFromScene = 6, .nRegionIndex = 0, .bWon = false, .bBossMode = false, .nLuckyTicket = 0});
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->pageCount(), 1);
    tapNode(layer->stageSprite(7));
    tapNode(layer->pageButton(0, NewDungeonSelectRootLayer::kCombatTag)->sprite());
    ASSERT_TRUE(client_->waitUntil([&] { return battle.has_value(); }, 60, "the battle"));
    EXPECT_EQ(commandsSent(2001), 1);
    EXPECT_EQ(battle->nDungeonNo, 10007);
    EXPECT_EQ(battle->nFirstClearDungeonNo, 10007);
    EXPECT_EQ(ex_pUserGameInfo->ui.lcndn, 10007);

    // Back on the map the stage after it opens, alone on a second page: the map stays and the arrow calls.
    layer = openMap(backFromBattle(*battle, true, battle->script()->m_nLuckyTicket));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->pageCount(), 2);
    EXPECT_EQ(layer->pager()->getCurrentScreen(), 0u);
    EXPECT_TRUE(layer->isCombatStarting());
    ASSERT_TRUE(client_->waitUntil([&] { return !layer->isCombatStarting(); }, 3, "the opening"));
    EXPECT_TRUE(layer->rightArrowLight()->isVisible());
    tapNode(layer->arrow(true)->sprite());
    ASSERT_TRUE(client_->waitUntil(
        [&] { return layer->pager()->getCurrentScreen() == 1 && !layer->pager()->isMoving(); }, 2, "the second page"));
    EXPECT_TRUE(layer->stageSprite(8)->isVisible());
}

TEST_F(BattleJourney, PicksTheFirstStageTalksWinsGrowsAndFindsTheNextStageOpen) {
    // A new player's main hero one point short of level 2, so that any win raises it.
    const LevelInfoTemplate* second = ex_pTemplateData->find<LevelInfoTemplate>(2);
    ASSERT_NE(second, nullptr);
    setUpPlayer([&](server::PlayerRecord& player) {
        player.game.ui.ce = 60;
        for (xOwnHero& hero : player.game.ownHeroes) {
            if (hero.pos != -1) {
                hero.lv = 1;
                hero.xp = second->accruedexp - 1;
            }
        }
    });
    ASSERT_EQ(ex_pUserGameInfo->ui.lcndn, 0);
    // The whole road this time: the real door and the real battle scene.
    builders_.set<scenes::Door>(realDoor_);
    combat::CombatRootLayer::S_nFinalEnterNormalDungeonNo = 0;
    server_->game().controls().setFightOutcome(true);
    const std::int64_t gold = ex_pUserGameInfo->ui.gd;

    NewDungeonSelectRootLayer* layer =
        openMap({.nFromScene = 6, .nRegionIndex = 0, .bWon = false, .bBossMode = false, .nLuckyTicket = 0});
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->stages()[0].bOpen);
    ASSERT_FALSE(layer->stages()[1].bOpen);
    tapNode(layer->stageSprite(0));
    tapNode(layer->pageButton(0, NewDungeonSelectRootLayer::kCombatTag)->sprite());
    combat::CombatRootLayer* battle = nullptr;
    ASSERT_TRUE(client_->waitUntil([&] { return (battle = client_->currentScreen<combat::CombatRootLayer>()); }, 30,
                                   "the battle"));

    // The opening talk: the fight waits while each touch turns a page.
    TalkPopup* talk = battle->talk();
    ASSERT_NE(talk, nullptr);
    ASSERT_GT(talk->getStartChatWindowBackCount(), 0);
    for (int page = 0; page < talk->getStartChatWindowBackCount(); ++page) {
        ASSERT_TRUE(client_->waitUntil([&] { return talk->shownPage(true) == page && !talk->isBusy(); }, 3,
                                       "a page of the opening"));
        EXPECT_TRUE(battle->playback().isHalted());
        client_->tap({400, 240});
    }
    ASSERT_TRUE(client_->waitUntil([&] { return battle->playback().isPlaying(); }, 5, "the fight"));

    // The fight plays itself out; the won first stage closes with its last lines before the window drops.
    ASSERT_GT(talk->getEndChatWindowBackCount(), 0);
    for (int page = 0; page < talk->getEndChatWindowBackCount(); ++page) {
        ASSERT_TRUE(client_->waitUntil([&] { return talk->shownPage(false) == page && !talk->isBusy(); }, 90,
                                       "a closing line"));
        EXPECT_FALSE(battle->isRewardShown());
        client_->tap({400, 240});
    }
    ASSERT_TRUE(client_->waitUntil([&] { return battle->isRewardShown(); }, 90, "the reward window"));
    XBaseRewardPopup* window = battle->rewardWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->heroSlots().empty());
    EXPECT_TRUE(window->heroSlots()[0].levelUp);
    EXPECT_GE(ex_pUserGameInfo->ownHeroes.front().lv, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + battle->reward().m_nRewardGold);
    ASSERT_TRUE(client_->waitUntil([&] { return !window->isBusy(); }, 10, "the hero window at rest"));
    ASSERT_TRUE(client_->tapLabel(ex_pLanguageDic->text("common_078")));
    ASSERT_TRUE(client_->waitUntil([&] { return !window->isBusy(); }, 10, "the rewards at rest"));
    ASSERT_FALSE(window->columns().empty());
    EXPECT_EQ(window->columns()[0].amount, "+" + std::to_string(battle->reward().m_nRewardGold));
    ASSERT_TRUE(client_->tapLabel(ex_pLanguageDic->text("common_000")));

    // Back on the map, the second stage has opened.
    layer = nextMap(layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->args().bWon);
    EXPECT_TRUE(layer->stages()[1].bOpen);
    EXPECT_EQ(commandsSent(2001), 1);

    // What the client holds after the battle is what the server saved.
    const xUserGameInfo after = *ex_pUserGameInfo;
    setUpPlayer([](server::PlayerRecord&) {});
    EXPECT_EQ(ex_pUserGameInfo->ui.lcndn, 10000);
    EXPECT_EQ(ex_pUserGameInfo->ui.lcndn, after.ui.lcndn);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, after.ui.gd);
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, after.ui.ce);
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes.front().xp, after.ownHeroes.front().xp);
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes.front().lv, after.ownHeroes.front().lv);
    ASSERT_EQ(ex_pUserGameInfo->quests.size(), after.quests.size());
    for (size_t i = 0; i < after.quests.size(); ++i) {
        EXPECT_EQ(ex_pUserGameInfo->quests[i].ps, after.quests[i].ps) << after.quests[i].qn;
        EXPECT_EQ(ex_pUserGameInfo->quests[i].pn, after.quests[i].pn) << after.quests[i].qn;
    }
}

TEST_F(BattleJourney, ShowsABossCoolDownResetsItAndFightsAgain) {
    const std::int64_t now = time_error_adjustment();
    setUpPlayer([now](server::PlayerRecord& player) {
        xUserInfo& ui = player.game.ui;
        ui.lcbdn = 10100;
        ui.lobdn = 10101;
        ui.rb = 30;
        ui.ce = 60;
        ui.nsrt = now + 7200;
        player.game.dungeonRaids.push_back({.dn = 10100, .rrt = static_cast<std::int32_t>(now + 7200), .irt = 0});
    });
    NewDungeonSelectRootLayer::bFirstEnterBossDungeon = true;
    NewDungeonSelectRootLayer* layer = openMap(
        {.nFromScene = 6, .nRegionIndex = 0, .nStageIndex = -1, .bWon = false, .bBossMode = true, .nLuckyTicket = 0});
    ASSERT_NE(layer, nullptr);
    // The first boss visit explains the boss stages.
    ASSERT_EQ(layer->windowKind(), NewDungeonSelectRootLayer::kHelpWindow);
    client_->advance(0.5);
    ASSERT_TRUE(client_->tapLabel("Close"));
    ASSERT_EQ(layer->windowKind(), NewDungeonSelectRootLayer::kNoWindow);

    // The cooling stage counts down to its own refresh time.
    XBaseTimeLabel* countdown = layer->coolDownLabel(0);
    ASSERT_NE(countdown, nullptr);
    const auto shows = [&](std::int64_t refresh) {
        const std::int64_t left = refresh - time_error_adjustment();
        const std::string text = countdown->getTimeString();
        // The label writes its value at each tick of a second before counting it down, so it may show up
        // to two seconds more than are left.
        for (std::int64_t lag = 0; lag <= 2; ++lag) {
            if (text == getStrHourMinSec(static_cast<int>(left + lag))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(shows(now + 7200)) << countdown->getTimeString();
    client_->advance(3);
    EXPECT_TRUE(shows(now + 7200)) << countdown->getTimeString() << " at " << now + 7200 - time_error_adjustment();
    EXPECT_EQ(layer->coolDownLabel(1)->getTimeString(), "");
    EXPECT_EQ(layer->resetCountLabel()->string(), "Boss resets left today: 1");

    // Chosen, it offers no battle but the reset.
    tapNode(layer->stageSprite(0));
    EXPECT_FALSE(layer->pageButton(0, NewDungeonSelectRootLayer::kCombatTag)->isVisible());
    ASSERT_TRUE(client_->waitUntil([&] { return !layer->rewardStrip()->isMoving(); }, 1, "the strip"));
    ASSERT_TRUE(layer->rewardStrip()->resetButton()->isVisible());
    tapNode(layer->rewardStrip()->resetButton()->sprite());
    ASSERT_EQ(shownMessage(), "Reset this boss now for 20 ruby?");
    ASSERT_TRUE(client_->tapLabel("Reset"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 10);
    EXPECT_EQ(ex_pUserGameInfo->ui.dbdic, 1);
    ASSERT_TRUE(client_->waitUntil([&] { return commandsSent(1207) == 1; }, 30, "the reset request"));
    ASSERT_TRUE(client_->waitUntil([&] { return saved(&xUserInfo::dbdic) == 1; }, 30, "the reset saved"));
    EXPECT_EQ(saved(&xUserInfo::rb), 10);
    EXPECT_EQ(countdown->getTimeString(), "");
    EXPECT_FALSE(layer->rewardStrip()->resetButton()->isVisible());
    EXPECT_EQ(layer->resetCountLabel()->isVisible(), false);  // no reset left today

    // Awake again, the boss can be fought once the strip has slid up with the stage.
    ASSERT_TRUE(client_->waitUntil([&] { return !layer->rewardStrip()->isMoving(); }, 1, "the strip"));
    ASSERT_TRUE(layer->pageButton(0, NewDungeonSelectRootLayer::kCombatTag)->isVisible());
    tapNode(layer->pageButton(0, NewDungeonSelectRootLayer::kCombatTag)->sprite());
    ASSERT_TRUE(client_->waitUntil([&] { return !entries_.empty(); }, 10, "the door")) << shownMessage();
    EXPECT_EQ(entries_[0].nDungeonNo, 10100);
    EXPECT_TRUE(entries_[0].bBossDungeon);
}

TEST_F(BattleJourney, SweepsForAMaterialAndIsRefusedWithoutEnergy) {
    // A level-20 main hero: sweeps open at level 15.
    const LevelInfoTemplate* level = ex_pTemplateData->find<LevelInfoTemplate>(20);
    ASSERT_NE(level, nullptr);
    const std::int64_t experience = level->accruedexp + 10;
    setUpPlayer([experience](server::PlayerRecord& player) {
        xUserInfo& ui = player.game.ui;
        ui.lcndn = 10005;
        ui.londn = 10006;
        ui.mhlv = 20;
        ui.ce = 20;
        xOwnHero& hero = player.game.ownHeroes.at(0);
        hero.lv = 20;
        hero.xp = experience;
    });
    // The airship's upgrade wants the material that stages 10000 to 10002 drop.
    const scenes::DungeonSelect search{.nFromScene = 25,
                                       .nMaterialItemNo = 20011,
                                       .nRegionIndex = 0,
                                       .bWon = false,
                                       .bBossMode = false,
                                       .nAirshipLevel = 1,
                                       .nLuckyTicket = 0};
    NewDungeonSelectRootLayer* layer = openMap(search);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->search().targetStageIndex, 2);
    ASSERT_TRUE(layer->search().sweepEnable);
    ButtonSet::Button* sweep = layer->pageButton(0, NewDungeonSelectRootLayer::kSweepTag);
    ASSERT_TRUE(sweep->isVisible());

    // Without the material the label still tells the truth: none came, and what it cost.
    server_->game().controls().setDropOutcome(false);
    tapNode(sweep->sprite());
    ASSERT_TRUE(client_->waitUntil([&] { return layer->gainLabel()->isAnimating(); }, 30, "the gain label"));
    EXPECT_EQ(layer->gainLabel()->number(1)->string(), ".0");
    EXPECT_EQ(layer->gainLabel()->number(2)->string(), "/6");
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, 14);
    layer = nextMap(layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->args().nFromScene, 17);
    EXPECT_EQ(saved(&xUserInfo::ce), 14);

    // With it, the count that came.
    server_->game().controls().setDropOutcome(true);
    const std::int64_t before = rules::ownedCount(*ex_pUserGameInfo, 20011);
    tapNode(layer->pageButton(0, NewDungeonSelectRootLayer::kSweepTag)->sprite());
    ASSERT_TRUE(client_->waitUntil([&] { return layer->gainLabel()->isAnimating(); }, 30, "the gain label"));
    EXPECT_EQ(layer->gainLabel()->number(1)->string(), ".1");
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, 20011), before + 1);
    layer = nextMap(layer);
    ASSERT_NE(layer, nullptr);
    // That sweep came with a lucky ticket, which the rebuilt map offers; closing it leaves the map as it was.
    ASSERT_EQ(layer->windowKind(), NewDungeonSelectRootLayer::kLuckyTicketWindow);
    EXPECT_GT(ex_pLuckyTicketBuyAddItemData->ltrr, 0);
    client_->advance(0.5);
    ASSERT_TRUE(client_->tapImage("Common/common_close_button.png"));
    ASSERT_EQ(layer->windowKind(), NewDungeonSelectRootLayer::kNoWindow);
    server_->game().controls().setDropOutcome(false);

    // Two energy left is not enough for another.
    tapNode(layer->pageButton(0, NewDungeonSelectRootLayer::kSweepTag)->sprite());
    ASSERT_TRUE(client_->waitUntil([&] { return layer->gainLabel()->isAnimating(); }, 30, "the gain label"));
    layer = nextMap(layer);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->ui.ce, 2);
    const int sweeps = commandsSent(2025);
    tapNode(layer->pageButton(0, NewDungeonSelectRootLayer::kSweepTag)->sprite());
    EXPECT_EQ(shownMessage(), "Not enough energy. Your friends can send you some!");
    client_->advance(1);
    EXPECT_EQ(commandsSent(2025), sweeps);
    ASSERT_TRUE(client_->tapLabel("Close"));
    EXPECT_FALSE(layer->isCombatStarting());
}

}  // namespace
