// Journeys through the battle scene with the real client: the desktop host, its entries and a clock that
// moves only with the frames. The battles start from the arguments the door hands over, over the sample
// tables, and are watched, touched and left as a player would.
#include <algorithm>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/SceneTable.h"
#include "SampleBattle.h"
#include "combat/CombatEnterData.h"
#include "combat/CombatRootLayer.h"
#include "combat/StadiumCombatRewardPopup.h"
#include "combat/TalkPopup.h"
#include "data/rules/BattleRules.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "driver/Client.h"
#include "engine/Director.h"
#include "support/SampleContent.h"
#include "support/SceneBuilders.h"

namespace {

using combat::CombatRootLayer;
using combat::Fighter;

class BattleJourneyScene : public ::testing::Test {
  protected:
    void SetUp() override {
        client_ = std::make_unique<driver::Client>();
        ASSERT_TRUE(client_->started()) << client_->error();
        client_->frame();
        previous_ = ex_pTemplateData;
        ex_pTemplateData = &store_;
        testing_support::loadSampleTables(store_);
        testing_support::loadServerTexts();
        ex_pUserGameInfo->ui.um = "Mira";
        ex_pUserGameInfo->ui.mhn = 3;
        ex_pUserGameInfo->ui.mhlv = 12;
        ex_pUserGameInfo->ownHeroes = {{.hn = 3, .lv = 12, .xp = 91583, .pos = 0},
                                       {.hn = 21, .lv = 10, .xp = 60000, .pos = 1}};
        // Where a battle returns: the arguments are kept, the screen is the plain one.
        builders_.set<scenes::DungeonSelect>([this](const scenes::DungeonSelect& args) {
            map_ = args;
            return NotAvailableLayer::scene(Scene::DungeonSelect);
        });
        builders_.set<scenes::Stadium>([this](const scenes::Stadium& args) {
            arena_ = args;
            return NotAvailableLayer::scene(Scene::Stadium);
        });
    }
    void TearDown() override {
        builders_.restore();
        client_.reset();
        ex_pTemplateData = previous_;
        *ex_pUserGameInfo = xUserGameInfo{};
        ex_pLanguageDic->clear();
    }

    CombatRootLayer* open(const combat::CombatEnterData& args) {
        eng::Director::instance().replaceScene(scenes::build(args), 0);
        client_->frame();  // the switch applies at the end of a frame
        return client_->waitForScreen<CombatRootLayer>(3);
    }
    // The window's button captions, as the server's dictionary has them.
    static const std::string& text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static combat::CombatEnterData dungeon(std::shared_ptr<xCombatData> script) {
        combat::CombatEnterData args;
        args.combatData = std::move(script);
        args.nOriginKind = 19;
        args.nDungeonNo = 10002;
        args.nReturnRegionIndex = 0;
        args.nReturnStageIndex = 2;
        args.nFirstClearDungeonNo = 10002;
        return args;
    }
    // Until the window has dropped into place: the loss layout answers while it moves, but a finger aims at
    // where a button stands.
    // A new battle scene of the same script, before its reward window; null when none comes.
    CombatRootLayer* waitForReplay() {
        CombatRootLayer* replay = nullptr;
        const bool came = client_->waitUntil(
            [&] {
                replay = driver::Client::currentScreen<CombatRootLayer>();
                return replay != nullptr && !replay->isRewardShown();
            },
            3, "the replay");
        return came ? replay : nullptr;
    }
    bool waitForReward(CombatRootLayer* battle, double limit = 60) {
        const bool shown = client_->waitUntil(
            [&] { return battle->isRewardShown() && !battle->rewardWindow()->isBusy(); }, limit, "the reward window");
        const bool dropped = client_->waitUntil(
            [&] {
                const auto& pieces = battle->rewardWindow()->children();
                return std::all_of(pieces.begin(), pieces.end(),
                                   [](const auto& piece) { return piece->numberOfRunningActions() == 0; });
            },
            5, "the window in place");
        return shown && dropped;
    }

    std::unique_ptr<driver::Client> client_;
    xTemplateData store_;
    xTemplateData* previous_ = nullptr;
    std::optional<scenes::DungeonSelect> map_;
    std::optional<scenes::Stadium> arena_;
    testing_support::SceneBuilders builders_;
};

TEST_F(BattleJourneyScene, AHandWrittenScriptWithEveryKindEndsUnaidedWithTheRightHitPoints) {
    CombatRootLayer* battle = open(dungeon(combat::sample::everyKindScript()));
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->playback().isHalted());  // the intro runs first
    ASSERT_TRUE(waitForReward(battle));
    const auto& result = combat::sample::kEveryKindResult;
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(battle->playback().hp({true, slot}), result.friends[slot]) << slot;
    }
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(battle->playback().hp({false, slot}), result.enemies[slot]) << slot;
    }
    EXPECT_EQ(battle->playback().position({true, 3}), 3);  // the hidden hero came onto the field
    EXPECT_TRUE(battle->playback().hasFallen({false, 2}));
    EXPECT_FALSE(battle->characterSprite({false, 2}, true)->isVisible());
    EXPECT_FLOAT_EQ(battle->hpBar({false, 1})->percentage(), 100.0f * result.enemies[1] / 600);
    // The hero window, then the rewards, then back to the map with what it handed over.
    ASSERT_TRUE(client_->tapLabel(text("common_078")));
    ASSERT_TRUE(client_->waitUntil([&] { return !battle->rewardWindow()->isBusy(); }, 5, "the item window"));
    ASSERT_TRUE(client_->tapLabel(text("common_000")));
    ASSERT_NE(client_->waitForScreen<NotAvailableLayer>(3), nullptr);
    ASSERT_TRUE(map_.has_value());
    EXPECT_EQ(map_->nFromScene, 17);
    EXPECT_TRUE(map_->bWon);
    EXPECT_EQ(map_->nStageIndex, 2);
    EXPECT_EQ(map_->nFoughtDungeonNo, 10002);
    EXPECT_EQ(map_->nFirstClearDungeonNo, 10002);
}

TEST_F(BattleJourneyScene, AWinShowsTheLevelUpAndTheRewardsOfTheScript) {
    auto script = combat::sample::everyKindScript();
    script->m_nRewardXp = 5000;
    // The door has credited the battle already: the main hero crossed into level 13 with it, the other hero
    // stayed inside level 10.
    xOwnHero& main = ex_pUserGameInfo->ownHeroes[0];
    main.xp = store_.find<LevelInfoTemplate>(13)->accruedexp + 10;
    main.lv = 13;
    xOwnHero& other = ex_pUserGameInfo->ownHeroes[1];
    other.xp = store_.find<LevelInfoTemplate>(10)->accruedexp + script->m_nRewardXp + 10;
    other.lv = 10;
    CombatRootLayer* battle = open(dungeon(script));
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(waitForReward(battle));
    XBaseRewardPopup* window = battle->rewardWindow();
    ASSERT_EQ(window->heroSlots().size(), 2u);
    EXPECT_TRUE(window->heroSlots()[0].levelUp);
    EXPECT_FALSE(window->heroSlots()[1].levelUp);
    EXPECT_EQ(battle->reward().m_nRewardGold, 340);
    ASSERT_TRUE(client_->tapLabel(text("common_078")));
    ASSERT_TRUE(client_->waitUntil([&] { return !window->isBusy(); }, 5, "the item window"));
    ASSERT_EQ(window->columns().size(), 1u);
    EXPECT_EQ(window->columns()[0].amount, "+340");
}

TEST_F(BattleJourneyScene, ALostBattleReplaysFromTheSameScriptAndCreditsNothingAgain) {
    auto script = combat::sample::everyKindScript(false);
    script->m_nRewardGold = 0;
    script->m_nRewardXp = 0;
    script->m_nTodayDungeonLoseCnt = 2;
    script->m_nDungeonLoseMaxCnt = 5;
    ex_pUserGameInfo->ui.gd = 777;
    CombatRootLayer* battle = open(dungeon(script));
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(waitForReward(battle));
    EXPECT_EQ(battle->rewardWindow()->layout(), XBaseRewardPopup::Layout::Loss);
    EXPECT_NE(battle->rewardWindow()->lossLine().find("5"), std::string::npos);
    ASSERT_TRUE(client_->tapLabel(text("common_051")));
    // A new battle scene of the same script, in its intro again.
    CombatRootLayer* replay = waitForReplay();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->playback().position({true, 3}), combat::kHiddenPosition);  // back in hiding
    ASSERT_TRUE(waitForReward(replay));
    EXPECT_EQ(replay->playback().hp({false, 0}), combat::sample::kEveryKindResult.enemies[0]);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 777);  // the replay asked nothing and credited nothing
    ASSERT_TRUE(client_->tapLabel(text("common_000")));
    ASSERT_NE(client_->waitForScreen<NotAvailableLayer>(3), nullptr);
    ASSERT_TRUE(map_.has_value());
    EXPECT_FALSE(map_->bWon);
}

TEST_F(BattleJourneyScene, SkippingWorksWhenAllowedFlashesTheTipWhenNotAndIsHiddenOtherwise) {
    // Allowed: the battle stops where it is and the window drops.
    auto allowed = combat::sample::everyKindScript();
    allowed->m_nNow = rules::kSkipModulus * 12;
    CombatRootLayer* battle = open(dungeon(allowed));
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(client_->waitUntil([&] { return battle->skipButton()->isVisible(); }, 5, "the skip button"));
    client_->advance(0.5);
    ASSERT_TRUE(client_->tapImage("Dungeon/combat_skip_button.png"));
    ASSERT_TRUE(client_->waitUntil([&] { return battle->isRewardShown(); }, 1, "the window after a skip"));
    EXPECT_TRUE(battle->playback().isFinished());
    EXPECT_FALSE(battle->characterSprite({true, 0}, true)->isVisible());

    // Refused: only the tip shows, however often it is touched; the battle plays on.
    auto refused = combat::sample::everyKindScript();
    refused->m_nNow = rules::kSkipModulus * 3 + 2;
    refused->m_nSkip = 3;
    battle = open(dungeon(refused));
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(client_->waitUntil([&] { return battle->skipButton()->isVisible(); }, 5, "the skip button"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(client_->tapImage("Dungeon/combat_skip_button.png"));
        client_->advance(0.3);
    }
    EXPECT_FALSE(battle->playback().isFinished());
    EXPECT_FALSE(battle->isRewardShown());
    bool tip = false;
    for (const driver::ScreenItem& item : client_->screen()) {
        tip = tip || item.name.find("VIP 3") != std::string::npos;
    }
    EXPECT_TRUE(tip) << client_->describeScreen();

    // Without "now" (read as 1) there is no skip button at all, nor in the arena.
    auto hidden = combat::sample::everyKindScript();
    hidden->m_nNow = 1;
    battle = open(dungeon(hidden));
    ASSERT_NE(battle, nullptr);
    client_->advance(4);
    EXPECT_FALSE(battle->skipButton()->isVisible());
}

TEST_F(BattleJourneyScene, AnArenaWinReachesTheCardPickAndReturnsToTheArenaWithTheRanks) {
    auto script = combat::sample::everyKindScript();
    script->m_nNow = 0;  // the arena never shows the skip button, whatever the script says
    script->m_nRewardHonor = 25;
    script->m_nFriendRanking = 41;
    script->m_nEnemyRanking = 57;
    combat::CombatEnterData args;
    args.combatData = script;
    args.nOriginKind = 33;
    args.nTargetIndex = 2;
    args.strEnemyName = "Bryn";
    CombatRootLayer* battle = open(args);
    ASSERT_NE(battle, nullptr);
    client_->advance(4);
    EXPECT_FALSE(battle->skipButton()->isVisible());
    ASSERT_TRUE(client_->waitUntil([&] { return battle->isRewardShown(); }, 60, "the end of the battle"));
    StadiumCombatRewardPopup* pick = battle->arenaPopup();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(client_->waitUntil([&] { return pick->isReady(); }, 3, "the card pick"));
    EXPECT_EQ(pick->rewardCount(), 2);  // gold and honour, no items
    // The first two cards show the gold and the honour, in that order whichever card is turned.
    // Cards stand at x 168, 322, 478 and 634, y 238 of the design screen (242 from the window's foot).
    const auto card = [](float x) { return eng::Vec2{x, 480 - 238}; };
    client_->tap(card(478));
    client_->tap(card(478));  // a turned card does nothing
    client_->tap(card(168));
    client_->advance(0.6);
    EXPECT_EQ(pick->cardAmount(2), "340");
    EXPECT_EQ(pick->cardAmount(0), "25");
    EXPECT_EQ(pick->revealed(), 2);
    EXPECT_FALSE(pick->isGoOnShown());
    client_->tap(card(634));  // every reward is out: the failure card
    EXPECT_TRUE(pick->isFailureShown());
    EXPECT_TRUE(pick->isGoOnShown());
    client_->tap(card(322));  // the pick is over
    EXPECT_FALSE(pick->isCardRevealed(1));
    client_->advance(0.5);
    ASSERT_TRUE(client_->tapLabel(text("common_000")));
    ASSERT_NE(client_->waitForScreen<NotAvailableLayer>(3), nullptr);
    ASSERT_TRUE(arena_.has_value());
    EXPECT_EQ(arena_->fromScene, 17);
    EXPECT_EQ(arena_->opponentIndex, 2);
    EXPECT_TRUE(arena_->won);
    EXPECT_TRUE(arena_->ranked);
    EXPECT_EQ(arena_->ownRank, 41);
    EXPECT_EQ(arena_->rivalRank, 57);
}

TEST_F(BattleJourneyScene, AnArenaLossOffersAReplay) {
    combat::CombatEnterData args;
    args.combatData = combat::sample::everyKindScript(false);
    args.nOriginKind = 33;
    CombatRootLayer* battle = open(args);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(client_->waitUntil([&] { return battle->isRewardShown() && battle->arenaPopup()->isReady(); }, 60,
                                   "the loss window"));
    ASSERT_TRUE(client_->tapLabel(text("common_051")));
    CombatRootLayer* replay = waitForReplay();
    ASSERT_NE(replay, nullptr);
    EXPECT_FALSE(arena_.has_value());
}

TEST_F(BattleJourneyScene, TheFirstStageOpensWithItsDialogueAndClosesWithItsLastLine) {
    CombatRootLayer::S_nFinalEnterNormalDungeonNo = 0;
    combat::CombatEnterData args = dungeon(combat::sample::everyKindScript());
    args.nDungeonNo = 10000;
    args.nPrevLastClearedNo = 0;
    CombatRootLayer* battle = open(args);
    ASSERT_NE(battle, nullptr);
    TalkPopup* talk = battle->talk();
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getStartChatWindowBackCount(), 3);
    EXPECT_EQ(talk->getEndChatWindowBackCount(), 1);
    // The bars slide in, then each touch turns a page; the battle waits for the last.
    ASSERT_TRUE(client_->waitUntil([&] { return talk->shownPage(true) == 0 && !talk->isBusy(); }, 3, "page 1"));
    for (int page = 1; page < 3; ++page) {
        client_->tap({400, 240});
        ASSERT_TRUE(
            client_->waitUntil([&] { return talk->shownPage(true) == page && !talk->isBusy(); }, 3, "the next page"));
        EXPECT_TRUE(battle->playback().isHalted());
    }
    client_->tap({400, 240});
    EXPECT_FALSE(talk->isVisible());
    // The fight, then the closing line; the hero window drops only after it.
    ASSERT_TRUE(client_->waitUntil([&] { return talk->shownPage(false) == 0; }, 60, "the closing line"));
    EXPECT_FALSE(battle->isRewardShown());
    client_->advance(0.5);
    client_->tap({400, 240});
    ASSERT_TRUE(waitForReward(battle));
    // The same stage a second time in this run goes straight to the fight.
    battle = open(args);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->talk()->getStartChatWindowBackCount(), 0);
    client_->advance(3);
    EXPECT_FALSE(battle->playback().isHalted());
}

TEST_F(BattleJourneyScene, ABossDialogueWithOnlyClosingLinesFightsAtOnceWithoutBars) {
    // The first boss's row names a group whose only line closes the battle.
    DungeonTemplate* boss = store_.block<DungeonTemplate>().at(tables::positionOf(DungeonTemplate::kTable, 10100));
    ASSERT_NE(boss, nullptr);
    boss->talkgroupno = 49;
    DungeonTalkTemplate line;
    line.dungeontalkgroupno = 49;
    line.showtime = 1;
    line.speakertype = 4;
    line.talk = "That was the last of them.";
    store_.block<DungeonTalkTemplate>().put(tables::positionOf(DungeonTalkTemplate::kTable, 49, 0),
                                            std::make_unique<DungeonTalkTemplate>(line));
    combat::CombatEnterData args = dungeon(combat::sample::everyKindScript());
    args.nDungeonNo = 10000;
    args.bBossDungeon = true;
    args.nPrevLastClearedNo = 0;
    CombatRootLayer* battle = open(args);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->talk(), nullptr);
    EXPECT_EQ(battle->talkNo(), 49);
    EXPECT_EQ(battle->talk()->getEndChatWindowBackCount(), 1);
    client_->advance(3);
    EXPECT_FALSE(battle->playback().isHalted());
    EXPECT_FALSE(battle->talk()->barsShown());
    // The closing line still comes after the fight.
    ASSERT_TRUE(client_->waitUntil([&] { return battle->talk()->shownPage(false) == 0; }, 60, "the closing line"));
    EXPECT_TRUE(battle->talk()->barsShown());
}

}  // namespace
