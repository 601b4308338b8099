// The army training ground with the real client and a real local server: the trainer's speech, a training
// with the trainer that raises the main hero a level, the trainer's rest ended for dia, a ticket bought, and a
// battle with a friend on the second page that comes back to that page. It ends by logging in again and
// finding the tickets, the purchases and the rests the screen showed.
#include <filesystem>
#include <fstream>

#include "JourneyFixture.h"
#include "building/armytrain/ArmyTrainRootLayer.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "data/rules/Friends.h"
#include "data/tables/HeroTables.h"
#include "localserver/TestControls.h"
#include "localserver/others/Fixtures.h"
#include "network/http/AppFiles.h"

namespace village::test {
namespace {

constexpr const char* kFriends[] = {"fx-rowan", "../nyx", "fx-isolde", "fx-brisa", "fx-halvard", "fx-oona"};

class BuildingArmyTrainJourney : public VillageJourneyFixture {
  protected:
    // A level 1 player a training short of level 2, four of five tickets, some rubies and dia, and six friends
    // of levels 50 to 60: with the trainer, two pages.
    void startTrainee(const std::string& member) {
        start(member);
        const server::others::Fixtures& fixtures = game().fixtures();
        editPlayer([&](server::PlayerRecord& player) {
            player.game.ui.ofn = 60;
            player.game.ui.ratc = 4;
            player.game.ui.atrt = 0;
            player.game.ui.rb = 100;
            player.game.ui.dia = 20;
            player.game.ownHeroes.front().xp = 60;
            for (const char* id : kFriends) {
                const server::others::FixturePlayer* fixture = fixtures.byMemberId(id);
                ASSERT_NE(fixture, nullptr) << id;
                const xUserGameInfo& other = fixture->records;
                player.game.friendships.push_back({.uno = other.uno,
                                                   .mbid = fixture->memberId,
                                                   .nick = other.ui.um,
                                                   .mhn = other.ui.mhn,
                                                   .mhlv = other.ui.mhlv,
                                                   .state = rules::kFriendAccepted});
            }
        });
        logIn();
        ex_pTemplateData->tutorialGroup = 0;
    }
    ArmyTrainRootLayer* openFromVillage() {
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(0.5);
        village->buildings().buildTouched(VillageBuildings::ArmyTrain);
        return client().waitForScreen<ArmyTrainRootLayer>();
    }
    void tapSlot(ArmyTrainRootLayer& ground, int index) {
        for (int part = 0; part < 3; ++part) {
            if (ButtonSet::Button* look = ground.slotButton(index, part); look && look->isVisible()) {
                tapNode(*look->sprite());
                break;
            }
        }
        client().advance(0.1);
    }
    void tapButton(ArmyTrainRootLayer& ground, int tag) {
        ButtonSet::Button* button = ground.button(tag);
        ASSERT_TRUE(button != nullptr && button->isVisible()) << tag;
        tapNode(*button->sprite());
        client().advance(0.1);
    }
};

TEST_F(BuildingArmyTrainJourney, TrainRefreshBuyAndFightAFriendThenFindItAllAgain) {
    startTrainee("armytrain-journey");
    ArmyTrainRootLayer* ground = openFromVillage();
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->isCutInShown());
    client().tap(at({400, 240}));
    client().advance(0.2);
    ASSERT_FALSE(ground->isCutInShown());
    ASSERT_EQ(ground->friends().size(), 7u);
    EXPECT_EQ(ground->friends().front().userNo, rules::kBuiltInFriend);
    EXPECT_EQ(ground->pageCount(), 2u);
    // Nyx's messenger id names no file: the portrait stands in.
    EXPECT_EQ(ground->slotPicture(2).find("MumbiImage"), std::string::npos);

    // A training with the trainer: one ticket, the level's experience, a level-up.
    tapSlot(*ground, 0);
    ASSERT_EQ(ground->selectedIndex(), 0);
    tapButton(*ground, ArmyTrainRootLayer::kTrainTag);
    EXPECT_EQ(ex_pUserGameInfo->ui.ratc, 3);
    ASSERT_TRUE(client().waitUntil([&] { return !ground->isWaitingForAnswer(); }, kAnswerWait, "the training"));
    ASSERT_TRUE(client().waitUntil(
        [&] { return !ground->isTraining() && !ground->isUserLevelUpPlaying() && !ground->isLevelUpPlaying(0); }, 20,
        "the run's end"));
    EXPECT_EQ(ground->expGain(), 40);
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, 2);
    EXPECT_TRUE(ground->isSlotCoolingDownShown(0));
    ButtonSet::Button* trainerRefresh = ground->slotButton(0, 3);
    ASSERT_TRUE(trainerRefresh != nullptr && trainerRefresh->isVisible());

    // The trainer's rest ends for five dia.
    tapNode(*trainerRefresh->sprite());
    client().advance(0.2);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_089"))) << client().describeScreen();
    client().advance(0.3);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, 15);
    EXPECT_FALSE(ground->isSlotCoolingDownShown(0));

    // A ticket for ten rubies.
    tapButton(*ground, ArmyTrainRootLayer::kTicketTag);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_038"))) << client().describeScreen();
    client().advance(0.3);
    EXPECT_EQ(ex_pUserGameInfo->ui.ratc, 4);
    EXPECT_EQ(ex_pUserGameInfo->ui.dttbc, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 90);
    ASSERT_TRUE(settle());

    // A battle with Halvard, the first friend of the second page; back on that page.
    tapButton(*ground, ArmyTrainRootLayer::kRightArrowTag);
    client().advance(0.6);
    ASSERT_EQ(ground->currentPage(), 1u);
    const int32_t halvard = ground->friends()[5].userNo;
    tapSlot(*ground, 5);
    ASSERT_EQ(ground->selectedIndex(), 5);
    game().controls().setFightOutcome(true);
    tapButton(*ground, ArmyTrainRootLayer::kCombatTag);
    combat::CombatRootLayer* battle = nullptr;
    ASSERT_TRUE(client().waitUntil(
        [&] { return (battle = driver::Client::currentScreen<combat::CombatRootLayer>()) != nullptr; }, kAnswerWait,
        "the battle"));
    ASSERT_TRUE(client().waitUntil([&] { return battle->isRewardShown() && !battle->rewardWindow()->isBusy(); }, 90,
                                   "the reward window"));
    XBaseRewardPopup* window = battle->rewardWindow();
    if (client().tapLabel(ex_pLanguageDic->text("common_078"))) {
        ASSERT_TRUE(client().waitUntil([&] { return !window->isBusy(); }, 10, "the rewards at rest"));
    }
    ASSERT_TRUE(client().waitUntil([&] { return !window->isBusy(); }, 10, "the window at rest"));
    ArmyTrainRootLayer* back = nullptr;
    for (int tries = 0; tries < 5 && back == nullptr; ++tries) {
        client().tapLabel(ex_pLanguageDic->text("common_000"));
        client().advance(0.6);
        back = driver::Client::currentScreen<ArmyTrainRootLayer>();
    }
    ASSERT_NE(back, nullptr) << client().describeScreen();
    EXPECT_FALSE(back->isCutInShown());
    EXPECT_EQ(back->currentPage(), 1u);
    const xFriendShipData* fought = ex_pUserGameInfo->getFriendShipDataAtUserNo(halvard);
    ASSERT_NE(fought, nullptr);
    EXPECT_EQ(fought->atwc, 1);
    ASSERT_TRUE(settle());

    // What the screen showed is what the server kept.
    const xUserGameInfo shown = *ex_pUserGameInfo;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.ratc, shown.ui.ratc);
    // The recharge starts when each side counts the ticket spent: the server a moment after the tap.
    EXPECT_NEAR(ex_pUserGameInfo->ui.atrt, shown.ui.atrt, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.dttbc, shown.ui.dttbc);
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, shown.ui.dia);
    xUserGameInfo again = *ex_pUserGameInfo;
    xUserGameInfo before = shown;
    for (const int32_t userNo : {rules::kBuiltInFriend, halvard}) {
        ASSERT_NE(again.getFriendShipDataAtUserNo(userNo), nullptr);
        EXPECT_EQ(again.getFriendShipDataAtUserNo(userNo)->atcrt, before.getFriendShipDataAtUserNo(userNo)->atcrt);
        EXPECT_EQ(again.getFriendShipDataAtUserNo(userNo)->atc, before.getFriendShipDataAtUserNo(userNo)->atc);
        EXPECT_EQ(again.getFriendShipDataAtUserNo(userNo)->atwc, before.getFriendShipDataAtUserNo(userNo)->atwc);
    }
}

}  // namespace
}  // namespace village::test

namespace village::test {
namespace {

// The list's pictures and the trainer's place: a friend's profile picture only under a plain name, and the
// trainer's answers wherever a friend of a higher level stands.
TEST_F(BuildingArmyTrainJourney, PicturesComeOnlyFromPlainNamesAndTheTrainerKeepsItsAnswers) {
    startTrainee("armytrain-pictures");
    // Rowan's picture is in the files directory; so is a file that Nyx's id ("../nyx") would reach from there.
    const std::filesystem::path files(appFilePath());
    std::filesystem::create_directories(files / "MumbiImage");
    for (const char* name : {"MumbiImage/fx-rowan.jpg", "nyx.jpg"}) {
        std::ofstream(files / name) << "picture";
    }
    eng::Director::instance().replaceScene(scenes::build(scenes::ArmyTrain{.fromScene = 38}));
    ArmyTrainRootLayer* ground = client().waitForScreen<ArmyTrainRootLayer>();
    ASSERT_NE(ground, nullptr);
    ASSERT_FALSE(ground->isCutInShown());
    EXPECT_EQ(ground->slotPicture(0), "Building/army_armytrain_npc.png");
    EXPECT_EQ(ground->slotPicture(1), appFilePath() + "MumbiImage/fx-rowan.jpg");
    const int32_t nyxNo = game().fixtures().byMemberId("../nyx")->records.uno;
    ASSERT_EQ(ground->friends()[2].userNo, nyxNo);
    const HeroTemplate* nyx =
        ex_pTemplateData->find<HeroTemplate>(ex_pUserGameInfo->getFriendShipDataAtUserNo(nyxNo)->mhn);
    EXPECT_EQ(ground->slotPicture(2), nyx ? nyx->imgpath2 : "") << "a messenger id with a separator names no file";

    // The trainer, first in the list, answers info and battle with its messages; a friend opens its heroes.
    ground->friendButtonTouched(ArmyTrainRootLayer::slotTag(0));
    ground->infoButtonTouched(ArmyTrainRootLayer::kInfoTag);
    ASSERT_TRUE(ground->messages().isOpen());
    EXPECT_EQ(ground->messages().current()->text, ex_pLanguageDic->text("armytrainscene_011"));
    ground->messages().displace();
    ground->combatButtonTouched(ArmyTrainRootLayer::kCombatTag);
    ASSERT_TRUE(ground->messages().isOpen());
    EXPECT_EQ(ground->messages().current()->text, ex_pLanguageDic->text("armytrainscene_010"));
    ground->messages().displace();
    ground->friendButtonTouched(ArmyTrainRootLayer::slotTag(1));
    ASSERT_EQ(ground->selectedIndex(), 1);
    ground->infoButtonTouched(ArmyTrainRootLayer::kInfoTag);
    EXPECT_FALSE(ground->messages().isOpen());
    EXPECT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen != nullptr && screen->sceneNo() == Scene::FriendDetail;
        },
        5, "the friend's heroes"));
}

// A slow answer: the gauge fills and the run waits for the answer before it adds anything.
TEST_F(BuildingArmyTrainJourney, TheRunWaitsForALateAnswerAfterTheGauge) {
    startTrainee("armytrain-slow");
    eng::Director::instance().replaceScene(scenes::build(scenes::ArmyTrain{.fromScene = 38}));
    ArmyTrainRootLayer* ground = client().waitForScreen<ArmyTrainRootLayer>();
    ASSERT_NE(ground, nullptr);
    client().advance(0.5);
    tapSlot(*ground, 0);
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 3000, .command = 2005});
    tapButton(*ground, ArmyTrainRootLayer::kTrainTag);
    client().advance(1.3);
    EXPECT_TRUE(ground->isWaitingForAnswer());
    EXPECT_TRUE(ground->isTraining());
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, 1);
    ASSERT_TRUE(client().waitUntil([&] { return !ground->isWaitingForAnswer(); }, kAnswerWait, "the late answer"));
    ASSERT_TRUE(client().waitUntil([&] { return !ground->isTraining() && !ground->isUserLevelUpPlaying(); }, 20,
                                   "the run's end"));
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.ratc, 3);
}

}  // namespace
}  // namespace village::test
