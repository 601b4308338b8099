// The pirate invasion's scene against the local server and the sample content, with the veteran: the ships
// asked for as an invasion arrives and again after a restart, choosing a ship and starting its battle, the
// refusals for dia, energy and the bag, the pirate's word and the boss, and the clear reward with its window.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "CombatFixture.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "FrameworkFixture.h"
#include "combat/CombatScenes.h"
#include "combat/DoorRootLayer.h"
#include "combat/invasion/InvadeRootLayer.h"
#include "combat/invasion/PirateInvasionPopup.h"
#include "data/tables/DataTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/TableParsers.h"
#include "data/text/LanguageXmlParsers.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"
#include "network/ServerClock.h"
#include "support/SceneBuilders.h"
#include "support/ScreenServerFixture.h"
#include "support/TextFormat.h"

namespace {

constexpr const char* kButtonSound = "Sound/basic_button.mp3";

// Writes down the modes the reward window reports as it closes.
class ClosedModes final : public XBasePopupDelegate {
  public:
    void endClosePop(eng::Node* /*popup*/, const PopupResult& result) override { modes.push_back(result.code); }
    std::vector<int> modes;
};

class CombatInvasionScreen : public testing_support::ScreenServerFixture {
  protected:
    void SetUp() override {
        ScreenServerFixture::SetUp();
        eng::AudioEngine::instance().setBackend(&audio_);
        useSampleContent();
        builders_.keep<scenes::Door, scenes::DungeonSelect, scenes::Cave, scenes::Invade, combat::CombatEnterData>();
        combat::registerScenes();
        builders_.set<scenes::Village>([this](const scenes::Village& args) {
            village_ = args;
            return NotAvailableLayer::scene(Scene::Village);
        });
        // The veteran's state comes as after a login, through the village door; later doors only record.
        ASSERT_TRUE(enterVillageAfterLogin("veteran")) << shownText();
        ASSERT_TRUE(village_.has_value());
        village_.reset();
        builders_.set<scenes::Door>([this](const scenes::Door& door) {
            battles_.push_back(door.data);
            return NotAvailableLayer::scene(Scene::Door);
        });
    }
    void TearDown() override {
        eng::AudioEngine::instance().setBackend(nullptr);
        builders_.restore();
        ScreenServerFixture::TearDown();
    }

    // The server's invasion has arrived (the wait paid off); the client knows it from the village.
    void arrive() {
        const std::int64_t now = game().clock().now();
        ASSERT_TRUE(game().editPlayer("veteran", [now](server::PlayerRecord& player) {
            player.game.ui.ivst = 2;
            player.game.ui.nivt = now;
        }));
        ex_pUserGameInfo->ui.ivst = 2;
    }
    // Marks ships beaten on both sides, as their battles would have (0 the boss).
    void beat(std::initializer_list<int> ships) {
        for (const int ship : ships) {
            ex_pInvasionDefenseStatus->setCleared(ship);
        }
        ASSERT_TRUE(game().editPlayer("veteran", [ships](server::PlayerRecord& player) {
            ASSERT_TRUE(player.serverOnly.invasion);
            for (const int ship : ships) {
                player.serverOnly.invasion->setCleared(ship);
            }
        }));
    }
    InvadeRootLayer* open(scenes::Invade args) {
        eng::Director::instance().replaceScene(scenes::build(args));
        InvadeRootLayer* screen = nullptr;
        stepUntil([&] { return (screen = running<InvadeRootLayer>()) != nullptr; });
        return screen;
    }
    // The ships stand and the scene takes touches.
    InvadeRootLayer* openReady(scenes::Invade args) {
        InvadeRootLayer* screen = open(args);
        if (screen != nullptr) {
            stepUntil([&] { return screen->shipSprite(1) != nullptr && screen->IsTouchEnable(); });
        }
        return screen;
    }
    // An invasion under way with its ships drawn by the server.
    InvadeRootLayer* underWay() {
        arrive();
        return openReady({.fromScene = 0, .won = false, .shipIndex = -1});
    }
    static void tap(const eng::Node& node) {
        const eng::Rect box = node.nodeToWorldTransform().apply(eng::Rect{{0, 0}, node.contentSize()});
        const eng::Vec2 centre{box.midX(), box.midY()};
        eng::Director::instance().touchBegan(0, centre);
        eng::Director::instance().step(1.0 / 60);
        eng::Director::instance().touchEnded(0, centre);
        eng::Director::instance().step(1.0 / 60);
    }
    // The pirate reward raised by the rate for the next hour.
    static void raiseReward(double rate) {
        const auto now = static_cast<std::int32_t>(time_error_adjustment());
        ex_pUserGameInfo->effects.windows[xMultipleEffectData::kPirateInvasion] = {
            .value = rate, .start = now - 60, .end = now + 3600, .minLevel = 1, .maxLevel = 999};
    }
    int sounds(const char* sound) const {
        return static_cast<int>(std::count(audio_.effects.begin(), audio_.effects.end(), sound));
    }
    std::optional<scenes::Village> village_;
    std::vector<xDoorSceneEnterData> battles_;
    framework::test::RecordingAudio audio_;
    testing_support::SceneBuilders builders_;
};

TEST_F(CombatInvasionScreen, AnArrivedInvasionAsksForItsShipsAndARestartedClientGetsTheSameShipsBack) {
    InvadeRootLayer* screen = underWay();
    ASSERT_NE(screen, nullptr) << shownText();
    EXPECT_EQ(screen->lastRefresh(), 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.ivst, 3);
    const xInvasionDefenseStatus first = *ex_pInvasionDefenseStatus;
    ASSERT_EQ(first.tc, 5);  // level 60
    for (int ship = 1; ship <= 5; ++ship) {
        ASSERT_NE(screen->shipSprite(ship), nullptr);
        EXPECT_TRUE(screen->shipSprite(ship)->isVisible());
        EXPECT_FALSE(screen->cross(ship)->isVisible());
    }
    EXPECT_EQ(screen->shipSprite(6), nullptr);
    EXPECT_FALSE(screen->shipSprite(0)->isVisible());  // the boss waits for the normal ships
    beat({2});

    // A client that starts again holds no ships: it asks without a refresh and finds ship 2 beaten.
    *ex_pInvasionDefenseStatus = {};
    screen = openReady({.fromScene = 0, .won = false, .shipIndex = -1});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lastRefresh(), 0);
    EXPECT_EQ(ex_pInvasionDefenseStatus->armyDungeon, first.armyDungeon);
    EXPECT_TRUE(screen->cross(2)->isVisible());
    EXPECT_FALSE(screen->cross(1)->isVisible());

    // With the ships held, the scene asks nothing.
    const size_t asked = game().controls().requests().size();
    screen = openReady({.fromScene = 0, .won = false, .shipIndex = -1});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lastRefresh(), -1);
    EXPECT_EQ(game().controls().requests().size(), asked);
}

TEST_F(CombatInvasionScreen, AShipIsChosenOnceABeatenOneNotAndItsBattleGoesThroughTheDoorAfterTheCost) {
    InvadeRootLayer* screen = underWay();
    ASSERT_NE(screen, nullptr) << shownText();
    beat({2});
    tap(*screen->shipSprite(2));
    EXPECT_EQ(screen->selectedShip(), -1);
    EXPECT_FALSE(screen->button(InvadeRootLayer::kCombatTag)->isVisible());

    tap(*screen->shipSprite(3));
    EXPECT_EQ(screen->selectedShip(), 3);
    ButtonSet::Button* combat = screen->button(InvadeRootLayer::kCombatTag);
    ASSERT_TRUE(combat->isVisible());
    // On the ship, which bobs on.
    EXPECT_EQ(combat->sprite()->position().x, screen->shipSprite(3)->position().x);
    EXPECT_NEAR(combat->sprite()->position().y, screen->shipSprite(3)->position().y, 10 * ex_fScale);
    EXPECT_TRUE(screen->combatGlow()->isVisible());

    const std::int32_t dia = ex_pUserGameInfo->ui.dia;
    tap(*combat->sprite());
    ASSERT_NE(screen->costLabel(), nullptr);
    EXPECT_EQ(screen->costLabel()->iconType1(), 6);
    EXPECT_FALSE(screen->IsTouchEnable());
    ASSERT_TRUE(stepUntil([&] { return !battles_.empty(); }));
    EXPECT_EQ(battles_.front().nOriginKind, 48);
    EXPECT_EQ(battles_.front().nNextScene, 17);
    EXPECT_EQ(battles_.front().nTargetIndex, 3);
    EXPECT_EQ(battles_.front().nMultiple, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia);  // the battle's answer takes the dia
}

TEST_F(CombatInvasionScreen, TooFewDiaTooLittleEnergyOrAFullBagStopTheBattleWithTheirMessage) {
    InvadeRootLayer* screen = underWay();
    ASSERT_NE(screen, nullptr) << shownText();
    tap(*screen->shipSprite(1));
    ButtonSet::Button* combat = screen->button(InvadeRootLayer::kCombatTag);

    ex_pUserGameInfo->ui.dia = 3;
    tap(*combat->sprite());
    EXPECT_EQ(screen->messageState(), InvadeRootLayer::kDiaMessage);  // the sample tables reward friends
    EXPECT_EQ(shownText(), support::formatText(ex_pLanguageDic->text("common_003"), 2));
    screen->messages().closeByBackKey();
    stepFor(0.3);

    // With friend rewards off in the settings, the shortage offers only the market.
    SettingTemplate noFriends = ex_pTemplateData->setting();
    noFriends.socialrewardenable = 0;
    combat::test::putRow(0, noFriends);
    tap(*combat->sprite());
    EXPECT_EQ(screen->messageState(), InvadeRootLayer::kDiaMarketMessage);
    EXPECT_EQ(shownText(), support::formatText(ex_pLanguageDic->text("common_254"), 2));
    EXPECT_TRUE(screen->messages().current()->button2.empty());
    screen->messages().closeByBackKey();
    stepFor(0.3);
    noFriends.socialrewardenable = 1;
    combat::test::putRow(0, noFriends);

    // A setting without a dia price asks a stage's energy.
    SettingTemplate setting = ex_pTemplateData->setting();
    setting.defenseinvasionspentdia = 0;
    combat::test::putRow(0, setting);
    ex_pUserGameInfo->ui.ce = 2;
    ex_pUserGameInfo->ui.ee = 3;
    tap(*combat->sprite());
    EXPECT_EQ(screen->messageState(), InvadeRootLayer::kEnergyMessage);
    EXPECT_EQ(shownText(), ex_pLanguageDic->text("common_133"));
    EXPECT_EQ(screen->costLabel()->iconType1(), 2);
    screen->messages().closeByBackKey();
    stepFor(0.3);

    ex_pUserGameInfo->ui.ce = 6;
    ex_pUserGameInfo->ui.osc = static_cast<std::int32_t>(ex_pUserGameInfo->slotItems.size());
    tap(*combat->sprite());
    EXPECT_EQ(screen->messageState(), InvadeRootLayer::kBagMessage);
    EXPECT_EQ(shownText(), ex_pLanguageDic->text("common_025"));
    EXPECT_TRUE(battles_.empty());
}

TEST_F(CombatInvasionScreen, TheLastShipBeatenBringsThePirateAndOnlyHisClosingBringsOutTheBoss) {
    ASSERT_NE(underWay(), nullptr) << shownText();
    beat({1, 2, 3, 4, 5});
    InvadeRootLayer* screen = open({.fromScene = 17, .won = true, .shipIndex = 5});
    ASSERT_NE(screen, nullptr);
    stepFor(0.2);
    ASSERT_NE(screen->dialogue(), nullptr);
    EXPECT_FALSE(screen->shipSprite(0)->isVisible());
    // Still sliding in: a touch does not close it.
    tap(*screen->shipSprite(1));
    EXPECT_NE(screen->dialogue(), nullptr);
    stepFor(1.5);
    tap(*screen->shipSprite(1));
    EXPECT_EQ(screen->dialogue(), nullptr);
    EXPECT_TRUE(screen->isBossOpening());
    EXPECT_TRUE(screen->shipSprite(0)->isVisible());
    EXPECT_FALSE(screen->IsTouchEnable());
    stepFor(1.3);
    EXPECT_FALSE(screen->isBossOpening());
    EXPECT_EQ(screen->shipSprite(0)->opacity(), 255);
    tap(*screen->shipSprite(0));
    EXPECT_EQ(screen->selectedShip(), 0);
}

TEST_F(CombatInvasionScreen, TheClearRewardPaysShowsItsWindowAndOnlyAClosedResultLeavesForTheVillage) {
    ASSERT_NE(underWay(), nullptr) << shownText();
    beat({1, 2, 3, 4, 5, 0});
    InvadeRootLayer* screen = openReady({.fromScene = 17, .won = true, .shipIndex = 0});
    ASSERT_NE(screen, nullptr);
    ButtonSet::Button* collect = screen->button(InvadeRootLayer::kClearRewardTag);
    ASSERT_TRUE(collect->isVisible());
    EXPECT_TRUE(screen->clearGlow()->isVisible());

    // The reward info window closes where it opened; the back key presses its close mark, sound included.
    tap(*screen->button(InvadeRootLayer::kRewardInfoTag)->sprite());
    ASSERT_NE(screen->popup(), nullptr);
    EXPECT_EQ(screen->popup()->mode(), PirateInvasionPopup::kRewardInfo);
    audio_.effects.clear();
    eng::Director::instance().backKey();
    stepFor(0.5);
    EXPECT_EQ(screen->popup(), nullptr);
    EXPECT_EQ(sounds(kButtonSound), 1);
    EXPECT_FALSE(village_.has_value());

    // The main hero (here at level 30) is one point short of a level: the reward's experience raises it.
    xOwnHero& main = ex_pUserGameInfo->ownHeroes.front();
    ASSERT_EQ(main.hn, ex_pUserGameInfo->ui.mhn);
    const LevelInfoTemplate* next = ex_pTemplateData->find<LevelInfoTemplate>(31);
    ASSERT_NE(next, nullptr);
    main.lv = 30;
    main.xp = next->accruedexp - 1;
    ex_pUserGameInfo->ui.mhlv = 30;
    const std::int64_t gold = ex_pUserGameInfo->ui.gd;
    tap(*collect->sprite());
    ASSERT_TRUE(stepUntil([&] { return screen->popup() != nullptr; }));
    const xInvasionDefenseClearRewardData& reward = *ex_pInvasionDefenseClearRewardData;
    EXPECT_EQ(screen->popup()->mode(), PirateInvasionPopup::kRewardResult);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + reward.rgd);
    EXPECT_EQ(ex_pUserGameInfo->ui.ivst, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, main.lv);
    ASSERT_TRUE(screen->isLevelUpPlaying());
    tap(*screen->popup()->buttons().find(PirateInvasionPopup::kOkTag)->sprite());
    EXPECT_NE(screen->popup(), nullptr);  // not while the level-up plays
    ASSERT_TRUE(stepUntil([&] { return !screen->isLevelUpPlaying(); }));
    tap(*screen->popup()->buttons().find(PirateInvasionPopup::kOkTag)->sprite());
    ASSERT_TRUE(stepUntil([&] { return village_.has_value(); }));
    EXPECT_EQ(village_->fromScene, 48);
    EXPECT_FALSE(collect->isVisible());
}

TEST_F(CombatInvasionScreen, AFailedShipRequestBehindAnotherMessageIsSentAgainOnceWhenConfirmed) {
    arrive();
    // Both tries of the first request fail while a message is open.
    game().controls().addFault({.kind = server::Fault::Kind::HttpStatus, .value = 500, .command = 2021, .times = 2});
    InvadeRootLayer* screen = open({.fromScene = 0, .won = false, .shipIndex = -1});
    ASSERT_NE(screen, nullptr);
    screen->messages().show({.text = "Ahoy", .button = "OK"});
    ASSERT_TRUE(stepUntil([&] { return shownText() == "net"; }));
    ASSERT_TRUE(tapLabel("OK"));
    ASSERT_TRUE(stepUntil([&] { return screen->shipSprite(1) != nullptr; })) << shownText();
    // The queued request went once more, and nothing else was posted.
    int asked = 0;
    for (const server::RecordedRequest& request : game().controls().requests()) {
        asked += request.command == 2021;
    }
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(running<InvadeRootLayer>(), screen);
    EXPECT_EQ(ex_pUserGameInfo->ui.ivst, 3);
}

TEST_F(CombatInvasionScreen, TheRewardWindowPromisesTheRaisedExperienceShowsWhatCameAndReportsItsModeFromBothButtons) {
    ASSERT_NE(underWay(), nullptr) << shownText();
    const xInvasionDefenseStatus& status = *ex_pInvasionDefenseStatus;
    ASSERT_GT(status.rxp, 0);
    ClosedModes closed;
    const auto show = [&](int mode) {
        eng::RefPtr<PirateInvasionPopup> popup = PirateInvasionPopup::create(&closed, mode);
        running<InvadeRootLayer>()->addChild(popup, 200);
        return popup;
    };

    // While the pirate reward is raised, the experience is promised times the whole part of the rate.
    raiseReward(2.5);
    eng::RefPtr<PirateInvasionPopup> info = show(PirateInvasionPopup::kRewardInfo);
    EXPECT_EQ(info->title()->string(), ex_pLanguageDic->text("pirateinvasionpopup_000"));
    EXPECT_EQ(info->column(0).value->string(), support::formatText("+%d", status.rgd));
    EXPECT_EQ(info->column(1).value->string(), support::formatText("+%d", status.rxp * 2));
    EXPECT_EQ(info->column(2).value->string(), ex_pLanguageDic->text("pirateinvasionpopup_002"));
    EXPECT_FALSE(info->column(2).icon->isVisible());
    EXPECT_NE(info->column(2).picture, nullptr);
    audio_.effects.clear();
    tap(*info->buttons().find(PirateInvasionPopup::kCloseTag)->sprite());
    tap(*info->buttons().find(PirateInvasionPopup::kOkTag)->sprite());
    EXPECT_EQ(closed.modes, (std::vector<int>{1, 1}));
    EXPECT_EQ(sounds(kButtonSound), 2);
    info->deleteTouched();
    info->removeFromParent();

    // A reward that brought no item leaves the third column empty.
    xInvasionDefenseClearRewardData& reward = *ex_pInvasionDefenseClearRewardData;
    reward = {};
    reward.rgd = 700;
    reward.rxp = 90;
    eng::RefPtr<PirateInvasionPopup> result = show(PirateInvasionPopup::kRewardResult);
    EXPECT_EQ(result->column(0).value->string(), "+700");
    EXPECT_EQ(result->column(1).value->string(), "+90");  // what came, never multiplied
    EXPECT_EQ(result->column(2).picture, nullptr);
    EXPECT_EQ(result->column(2).value->string(), "");
    EXPECT_EQ(result->column(2).name->string(), "");
    EXPECT_NE(result->banner(), nullptr);
    closed.modes.clear();
    tap(*result->buttons().find(PirateInvasionPopup::kCloseTag)->sprite());
    EXPECT_EQ(closed.modes, std::vector<int>{2});
    result->deleteTouched();
}

TEST_F(CombatInvasionScreen, TheRaisedRewardsBadgeShowsOnlyOnceItsPictureIsInTheFilesDirectory) {
    ASSERT_NE(underWay(), nullptr) << shownText();
    raiseReward(3);
    InvadeRootLayer* screen = openReady({.fromScene = 0, .won = false, .shipIndex = -1});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->multipleBadge(), nullptr);

    // The downloaded picture of a rate other than 2, in the files directory, which the game looks in first.
    eng::FileUtils& files = eng::FileUtils::shared();
    const std::vector<std::string> searched = files.searchPaths();
    files.addSearchPath(files.writablePath(), true);
    const std::filesystem::path badge = std::filesystem::path(files.writablePath()) / "Vari";
    std::filesystem::create_directories(badge);
    std::filesystem::copy_file(files.fullPathFor("Etc/invade_reward_info_button.png"), badge / "invade_multiple3.png");
    screen = openReady({.fromScene = 0, .won = false, .shipIndex = -1});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->multipleBadge(), nullptr);
    EXPECT_EQ(screen->multipleBadge()->position(), getWindowPoint({414, 46}));
    // Rate 2 has a picture of its own, not downloaded here; and without the raise there is none.
    raiseReward(2);
    EXPECT_EQ(openReady({.fromScene = 0, .won = false, .shipIndex = -1})->multipleBadge(), nullptr);
    ex_pUserGameInfo->effects = {};
    screen = openReady({.fromScene = 0, .won = false, .shipIndex = -1});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->multipleBadge(), nullptr);
    files.setSearchPaths(searched);

    // The back key presses the close button, sound included; with nothing on the back stack that is the village.
    audio_.effects.clear();
    eng::Director::instance().backKey();
    ASSERT_TRUE(stepUntil([&] { return village_.has_value(); }));
    EXPECT_EQ(sounds(kButtonSound), 1);
}

}  // namespace
