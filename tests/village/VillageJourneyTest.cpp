// Journeys through the village: the real client in-process with a real local server, real taps and a
// stepped clock. The client logs in as the login screen does (game login, character, user data) and opens
// the village as the door leaves a player there; each journey ends by logging in again and finding the
// player the server kept.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "JourneyFixture.h"

#include "Common/GameApplication.h"
#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "Common/XBaseLayer.h"
#include "Common/popups/DailyPurchasePopup.h"
#include "Common/popups/XBaseNotiWindow.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "application/NativeEntries.h"
#include "data/rules/Quests.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/DataTables.h"
#include "data/tables/TableParsers.h"
#include "data/tables/xTemplateData.h"
#include "data/text/LanguageXmlParsers.h"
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
#include "support/RunningRootLayer.h"
#include "village/BottomRightButtonSetLayer.h"
#include "village/VillageBuildings.h"
#include "village/VillageMap.h"
#include "village/VillageQuestColumn.h"
#include "village/VillageRootLayer.h"
#include "village/VillageSidePopups.h"
#include "village/VillageTopIcons.h"
#include "village/VillageVisitPopups.h"

namespace {

using namespace village::test;

class VillageJourney : public VillageJourneyFixture {};

TEST_F(VillageJourney, DraggingTheMapOpensNothingAndABuildingLeadsThereAndBackToTheSamePlace) {
    start("veteran");
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    const float startX = village->map().positionX();

    // A drag across the map moves it and opens nothing.
    client().drag(at({600, 300}), at({250, 300}), 0.6);
    settle(*village);
    const float draggedX = village->map().positionX();
    EXPECT_LT(draggedX, startX - 100);
    EXPECT_EQ(driver::Client::currentScreen<VillageRootLayer>(), village);

    // A drag that starts on a building and comes back onto it opens it neither.
    eng::Sprite* training = village->buildings().sprite(VillageBuildings::ArmyTrain);
    ASSERT_NE(training, nullptr);
    ASSERT_TRUE(training->isVisible());
    const eng::Vec2 on = centreOf(*training);
    native::touchBegan(0, on.x, 480 - on.y);
    client().frame();
    native::touchMoved(0, on.x + 40, 480 - on.y);
    client().frame();
    native::touchMoved(0, on.x, 480 - on.y);
    client().frame();
    native::touchEnded(0, on.x, 480 - on.y);
    client().advance(1);
    EXPECT_EQ(driver::Client::currentScreen<VillageRootLayer>(), village);
    settle(*village);
    const float placeX = village->map().positionX();

    // A tap opens it; its screen's back way leads to the village where it was.
    tapNode(*village->buildings().sprite(VillageBuildings::ArmyTrain));
    ASSERT_TRUE(client().waitUntil(
        [] {
            return driver::Client::currentScreen<VillageRootLayer>() == nullptr && runningRootLayer<XBaseLayer>() &&
                   runningRootLayer<XBaseLayer>()->sceneNo() == Scene::ArmyTrain;
        },
        5, "the army training"));
    // The fade in runs out first, and the trainer's speech goes with a touch: the back key waits for it.
    client().advance(0.5);
    client().tap(at({400, 240}));
    client().advance(0.2);
    client().pressBack();
    VillageRootLayer* back = client().waitForScreen<VillageRootLayer>();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->map().positionX(), placeX);

    // The player the server keeps is the one the client shows.
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold);
}

TEST_F(VillageJourney, AQuestIsAcceptedWithItsTalkCompletedWithALevelUpAndTheNextOneOffered) {
    start("newcomer");
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    ASSERT_EQ(village->questColumn().count(), 1u);
    ASSERT_NE(village->questColumn().stateMark(0), nullptr);

    // The first quest's talk plays line by line, then its popup shows. The quest is accepted with the tap, as
    // the server accepts it: a talk left half-way does not offer it again.
    tapNode(*village->questColumn().scroll(0));
    ASSERT_TRUE(village->isTalkActive());
    EXPECT_EQ(quest(1)->ps, rules::kQuestAccepted);
    client().advance(0.8);
    for (int line = 0; line < 3 && village->isTalkActive(); ++line) {
        client().tap(at({400, 240}));
        client().advance(0.6);
    }
    ASSERT_FALSE(village->isTalkActive());
    QuestPopup* popup = village->questPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(quest(1)->ps, rules::kQuestAccepted);
    ASSERT_TRUE(client().waitUntil(
        [&] {
            server::PlayerRecord* saved = nullptr;
            game().editPlayer(member_, [&](server::PlayerRecord& player) { saved = &player; });
            return saved && saved->game.getShowQuestListAtQuestNo(1)->ps == rules::kQuestAccepted;
        },
        kAnswerWait, "the accepted quest on the server"));

    // Confirming it leads to its dungeon.
    tapNode(*popup->buttons().find(QuestPopup::kMainTag)->sprite());
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::DungeonSelect;
        },
        5, "the dungeon map"));

    // The battle there clears the stage and the quest's mission (here the server plays it).
    editPlayer([](server::PlayerRecord& player) {
        xQuestStatus* status = player.game.getShowQuestListAtQuestNo(1);
        status->ps = rules::kQuestDone;
        status->pn = 1;
        player.game.ui.lcndn = 10000;
    });
    logIn();
    const int64_t gold = ex_pUserGameInfo->ui.gd;

    // Back from the dungeon map with the quest to report, its popup opens at once.
    village = enterVillage(sceneNumber(Scene::DungeonSelect), 1);
    ASSERT_NE(village, nullptr);
    popup = village->questPopup();
    ASSERT_NE(popup, nullptr);
    tapNode(*popup->buttons().find(QuestPopup::kMainTag)->sprite());
    ASSERT_TRUE(client().waitUntil([&] { return village->questPopup() == nullptr; }, 5, "the popup closed"));
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 300);
    EXPECT_TRUE(village->levelUpAnimation()->isVisible());
    EXPECT_TRUE(village->isModal());
    client().advance(2);
    EXPECT_FALSE(village->isModal());
    // The next main quest and the gold box's tutorial quest are offered.
    EXPECT_EQ(village->questColumn().count(), 2u);
    EXPECT_EQ(quest(1)->ps, rules::kQuestFinished);
    ASSERT_NE(quest(3), nullptr);
    EXPECT_EQ(quest(3)->ps, rules::kQuestOffered);

    // The server agrees.
    client().advance(0.5);
    logIn();
    EXPECT_EQ(quest(1)->ps, rules::kQuestFinished);
    ASSERT_NE(quest(2), nullptr);
    ASSERT_NE(quest(3), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 300);
}

TEST_F(VillageJourney, ATutorialQuestOpensTheGoldBoxAndEnds) {
    start("learner");
    // The first quest is behind the player.
    editPlayer([](server::PlayerRecord& player) {
        player.game.getShowQuestListAtQuestNo(1)->ps = rules::kQuestFinished;
        rules::offerQuest(player.game, 2);
        rules::offerQuest(player.game, 3);
        player.game.ui.mhlv = 2;
        xOwnHero& hero = player.game.ownHeroes.at(0);
        hero.lv = 2;
        hero.xp = 100;
    });
    logIn();
    const int goldBox = ex_pTemplateData->functionOpen().goldbox;
    ASSERT_LT(ex_pUserGameInfo->ui.ofn, goldBox);
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    EXPECT_FALSE(village->topIcons().isIconShown(VillageTopIcons::GoldBox));

    // The tutorial quest: its talk, its popup, and the village opens again for the tutorial.
    int entry = -1;
    for (size_t n = 0; n < village->questColumn().count(); ++n) {
        if (village->questColumn().entry(static_cast<int>(n))->questNo == 2) {
            entry = static_cast<int>(n);
        }
    }
    ASSERT_GE(entry, 0);
    tapNode(*village->questColumn().scroll(entry));
    client().advance(0.8);
    for (int line = 0; line < 4 && village->isTalkActive(); ++line) {
        client().tap(at({400, 240}));
        client().advance(0.6);
    }
    ASSERT_NE(village->questPopup(), nullptr);
    tapNode(*village->questPopup()->buttons().find(QuestPopup::kMainTag)->sprite());
    client().waitUntil([&] { return driver::Client::currentScreen<VillageRootLayer>() != village; }, 5,
                       "the village opened again");
    village = client().waitForScreen<VillageRootLayer>();
    ASSERT_NE(village, nullptr);

    // The gold box opens with its light, then the tutorial points at it.
    EXPECT_TRUE(village->blocksTouches());
    client().advance(2);
    EXPECT_FALSE(village->blocksTouches());
    EXPECT_EQ(ex_pUserGameInfo->ui.ofn, goldBox);
    ASSERT_TRUE(village->topIcons().isIconShown(VillageTopIcons::GoldBox));
    EXPECT_TRUE(village->tutorial()->getRotationVisible());
    tapNode(*village->topIcons().icon(VillageTopIcons::GoldBox));
    EXPECT_EQ(quest(2)->ps, rules::kQuestDone);
    // Its window opens; closing it rebuilds the column.
    ASSERT_TRUE(village->sidePopups().goldBox().isOpen());
    client().pressBack();

    // The finished tutorial's quest is completed from the column.
    client().advance(0.5);
    entry = -1;
    for (size_t n = 0; n < village->questColumn().count(); ++n) {
        if (village->questColumn().entry(static_cast<int>(n))->questNo == 2) {
            entry = static_cast<int>(n);
        }
    }
    ASSERT_GE(entry, 0);
    tapNode(*village->questColumn().scroll(entry));
    ASSERT_NE(village->questPopup(), nullptr);
    tapNode(*village->questPopup()->buttons().find(QuestPopup::kMainTag)->sprite());
    client().advance(2.5);
    EXPECT_EQ(quest(2)->ps, rules::kQuestFinished);

    client().advance(0.5);
    logIn();
    EXPECT_EQ(quest(2)->ps, rules::kQuestFinished);
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, goldBox);
}

TEST_F(VillageJourney, TheDailyResetPassesAndASessionThatExpiresUnderAMessageRestartsTheClient) {
    start("veteran");
    const std::int64_t now = game().clock().now();
    editPlayer([&](server::PlayerRecord& player) {
        player.game.ui.nsrt = now + 30;
        player.game.ui.dcbc = 1;
        player.game.ui.grole = 1;
        // No pirates set out today.
        player.game.ui.ivst = 0;
        player.game.ui.nivt = now + 86400;
    });
    logIn();
    GameApplication::shared()->registerResetTime();
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    const VipInfoTemplate* vip = ex_pTemplateData->find<VipInfoTemplate>(ex_pUserGameInfo->ui.vde);
    ASSERT_NE(vip, nullptr);
    eng::Label* boxes = village->topIcons().badgeLabel(VillageTopIcons::GoldBox);
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->string(), std::to_string(vip->dailychestbuycnt - 1));

    // Midnight passes on both clocks: the gold boxes of the day come back.
    game().clock().advance(31);
    client().advance(31);
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 0);
    EXPECT_EQ(boxes->string(), std::to_string(vip->dailychestbuycnt));

    // The player logs in elsewhere, so this session has ended; an answer that says so arrives while a
    // message is open.
    game().openSession("veteran");
    game().controls().addFault({server::Fault::Kind::Delay, 300, 9004});
    client().drag(at({700, 300}), at({100, 300}), 0.6);
    settle(*village);
    eng::Sprite* guild = village->buildings().sprite(VillageBuildings::Guild);
    ASSERT_TRUE(guild && guild->isVisible());
    tapNode(*guild);
    tapNode(*village->topIcons().icon(VillageTopIcons::Pirate));
    ASSERT_EQ(village->messageKind(), VillageRootLayer::MessageKind::NoInvasion);
    const std::string expired = ex_pLocalLanguageDic->text("xbasenetwork_004");
    ASSERT_TRUE(client().waitUntil(
        [&] { return village->messages().current() && village->messages().current()->text == expired; }, kAnswerWait,
        "the session message in place of the open one"))
        << (village->messages().current() ? village->messages().current()->text : std::string("no message"));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::Update;
        },
        5, "the restart at the update gate"));

    // Logged in again, the player finds the day's reset on the server too.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dcbc, 0);
}

// The notices of the version answer, read as the loading scene reads them.
bool readEvents(driver::Client& client, const std::string& address) {
    const auto done = std::make_shared<bool>(false);
    auto answers = eng::makeRef<Answers>();
    answers->then = [done](XBaseHttpClientFile* sender, HttpResponsePacket* response) {
        GameLoadingNetwork{}.xmlEventDataProcess(response->json());
        sender->responseAfterRequest(true);
        *done = true;
    };
    XBaseHttpClientFile::sharedHttpClientFile()->addGetTask(address + "/zone/1/info.qf", "RequestVersion",
                                                            answers.get(), &Answers::onHttpRequestCompleted);
    return client.waitUntil([&] { return *done; }, kAnswerWait, "the version answer");
}

TEST_F(VillageJourney, TheEventPopupThenTheArenaResultsThenNoticesOnALaterVisit) {
    start("veteran");
    // Two attacks while the player was away; the second one cost a rank.
    editPlayer([this](server::PlayerRecord& player) {
        const std::int64_t now = game().clock().now();
        const std::pair<const char*, int> attacks[] = {{"Kael", 0}, {"Brannoc", 2}};
        for (const auto& [name, result] : attacks) {
            player.game.stadiumLogs.push_back({.auno = 900,
                                               .anick = name,
                                               .amhn = 22,
                                               .amhlv = 58,
                                               .atime = static_cast<std::int32_t>(now - 7200),
                                               .vs = result,
                                               .lagd = result == 0 ? 0 : 1500,
                                               .lvp = result == 0 ? 0 : 9,
                                               .crk = 140});
        }
        xStadiumRecordData& arena = player.game.stadiumRecord;
        arena.brd = 1;
        arena.anick = "Brannoc";
        arena.amhn = 22;
        arena.amhlv = 58;
        arena.ark = 140;
        arena.mrk = 120;
    });
    logIn();
    ASSERT_TRUE(readEvents(client(), server_->address()));
    ASSERT_FALSE(ex_pEventInfoList->events.empty());

    // From the door: the event notice first, and no notice window.
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    VillageVisitPopups& visit = village->visitPopups();
    ASSERT_TRUE(visit.isEventOpen());
    EXPECT_EQ(eng::Settings::shared().getInt(visit::kEventLastShownKey), ex_pEventInfoList->events.front().prino);
    EXPECT_EQ(eng::Settings::shared().getInt(visit::kSssPetShownKey, -1), -1);

    // Its close button brings the arena results, whose close brings the rank change.
    client().tap(at({764, 30}));
    client().advance(0.1);
    ASSERT_TRUE(visit.isArenaOpen());
    ASSERT_NE(visit.stadiumResultPopup(), nullptr);
    EXPECT_EQ(visit.stadiumResultPopup()->pageCount(), 1);
    // The village takes no touch meanwhile: its menu does not open.
    client().tap(at({747, 425}));
    client().advance(0.5);
    EXPECT_TRUE(village->bottomMenu()->isCollapsed());
    client().tap(at({739, 30}));
    client().advance(0.1);
    ASSERT_TRUE(visit.isRankingOpen());
    client().advance(1.5);
    client().tap(at({639, 106}));
    client().advance(0.1);
    EXPECT_FALSE(visit.isAnyOpen());

    // The bag through the menu, and back: the notice of top-grade pets, the popups not again.
    client().tap(at({747, 425}));
    client().advance(0.5);
    ASSERT_FALSE(village->bottomMenu()->isCollapsed());
    client().tap(at({village->bottomMenu()->buttonX(BottomRightButtonSetLayer::Bag), 425}));
    ASSERT_TRUE(client().waitUntil(
        [] {
            return driver::Client::currentScreen<VillageRootLayer>() == nullptr && runningRootLayer<XBaseLayer>() &&
                   runningRootLayer<XBaseLayer>()->sceneNo() == Scene::Bag;
        },
        5, "the bag"));
    client().advance(0.5);
    client().pressBack();
    VillageRootLayer* back = client().waitForScreen<VillageRootLayer>();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->visitPopups().isAnyOpen());
    EXPECT_EQ(eng::Settings::shared().getInt(visit::kSssPetShownKey), 1);
    const XBaseNotiWindow* notices = nullptr;
    for (const auto& child : back->children()) {
        if (const auto* window = dynamic_cast<const XBaseNotiWindow*>(child.get())) {
            notices = window;
        }
    }
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->animation()->currentSection(), "notification4");

    // The server keeps the arena log the popups showed.
    const size_t attacks = ex_pUserGameInfo->stadiumLogs.size();
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->stadiumLogs.size(), attacks);
}

}  // namespace
