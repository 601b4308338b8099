// Battle journeys from the door against the local server: the door sends the stage's battle, credits its
// answer and opens the battle scene, which plays the script to its reward window and leaves for the map, or
// replays it without asking the server again.
#include <algorithm>
#include <optional>

#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/VillageArgs.h"
#include "combat/CombatRootLayer.h"
#include "combat/CombatScenes.h"
#include "combat/DoorRootLayer.h"
#include "data/tables/DataTables.h"
#include "data/tables/TableParsers.h"
#include "data/text/LanguageXmlParsers.h"
#include "engine/Director.h"
#include "support/ClientServerAgreement.h"
#include "support/SceneBuilders.h"
#include "support/ScreenLabels.h"
#include "support/ScreenServerFixture.h"

namespace {

using combat::CombatRootLayer;

class BattleJourneyServer : public testing_support::ScreenServerFixture {
  protected:
    void SetUp() override {
        ScreenServerFixture::SetUp();
        useSampleContent();
        builders_.keep<scenes::Door, scenes::DungeonSelect, scenes::Cave, scenes::Invade, combat::CombatEnterData>();
        combat::registerScenes();
        builders_.set<scenes::Village>([this](const scenes::Village&) {
            inVillage_ = true;
            return NotAvailableLayer::scene(Scene::Village);
        });
        builders_.set<scenes::DungeonSelect>([this](const scenes::DungeonSelect& args) {
            map_ = args;
            return NotAvailableLayer::scene(Scene::DungeonSelect);
        });
        // The veteran's state comes to the client as after a login: through the village door.
        ASSERT_TRUE(enterVillageAfterLogin("veteran")) << shownText();
        ASSERT_TRUE(inVillage_);
    }
    void TearDown() override {
        // Every battle ends with the client's records agreeing with the server's.
        if (!HasFailure() && stepUntil([] { return client().queuedTasks() == 0 && client().pendingAnswers() == 0; })) {
            EXPECT_TRUE(testing_support::clientAgreesWithServer(game()));
        }
        builders_.restore();
        ScreenServerFixture::TearDown();
    }

    CombatRootLayer* enterStage(std::int32_t dungeonNo) {
        xDoorSceneEnterData entry;
        entry.nNextScene = 17;
        entry.nOriginKind = 19;
        entry.nDungeonNo = dungeonNo;
        entry.nMultiple = 1;
        entry.nReturnRegionIndex = dungeonNo / 1000 - 10;
        entry.nReturnStageIndex = dungeonNo % 100;
        eng::Director::instance().replaceScene(scenes::build(scenes::Door{.data = entry}));
        CombatRootLayer* battle = nullptr;
        stepUntil([&] { return (battle = running<CombatRootLayer>()) != nullptr; }, 20);
        return battle;
    }
    // A touch through the dispatcher on a button of the reward window.
    static void press(ButtonSet::Button* button) { testing_support::pressButton(*button); }
    static bool atRest(XBaseRewardPopup* window) {
        const auto& pieces = window->children();
        return !window->isBusy() && std::all_of(pieces.begin(), pieces.end(),
                                                [](const auto& piece) { return piece->numberOfRunningActions() == 0; });
    }
    int battlesAsked() {
        int count = 0;
        for (const server::RecordedRequest& request : game().controls().requests()) {
            count += request.command == 2001;
        }
        return count;
    }

    bool inVillage_ = false;
    std::optional<scenes::DungeonSelect> map_;
    testing_support::SceneBuilders builders_;
};

TEST_F(BattleJourneyServer, AWonStageIsCreditedByTheDoorPlayedToItsRewardAndLeftForTheMap) {
    game().controls().setFightOutcome(true);
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    const int64_t mainXp = ex_pUserGameInfo->ownHeroes.front().xp;
    CombatRootLayer* battle = enterStage(10003);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(stepUntil([&] { return battle->isRewardShown() && atRest(battle->rewardWindow()); }, 60));
    EXPECT_TRUE(battle->playback().isFinished());
    // Every enemy has fallen in a won fight, and the door credited what the window shows.
    for (int slot = 0; slot < battle->playback().count(false); ++slot) {
        EXPECT_LE(battle->playback().hp({false, slot}), 0) << slot;
    }
    EXPECT_GT(battle->reward().m_nRewardGold, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + battle->reward().m_nRewardGold);
    EXPECT_GE(ex_pUserGameInfo->ownHeroes.front().xp, mainXp);
    press(battle->rewardWindow()->buttons().find(XBaseRewardPopup::kHeroButton));
    ASSERT_TRUE(stepUntil([&] { return atRest(battle->rewardWindow()); }));
    press(battle->rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton));
    ASSERT_TRUE(stepUntil([&] { return map_.has_value(); }));
    EXPECT_TRUE(map_->bWon);
    EXPECT_EQ(map_->nFoughtDungeonNo, 10003);
    EXPECT_EQ(map_->nStageIndex, 3);
    EXPECT_EQ(battlesAsked(), 1);
}

TEST_F(BattleJourneyServer, ALostStageReplaysWithoutAskingAgainAndIsCreditedOnce) {
    // The last camp of the far region, whose monsters stand a few blows of the veteran's heroes.
    game().controls().setFightOutcome(false);
    CombatRootLayer* battle = enterStage(12009);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(stepUntil([&] { return battle->isRewardShown() && atRest(battle->rewardWindow()); }, 60));
    const xUserInfo after = ex_pUserGameInfo->ui;
    EXPECT_EQ(battle->rewardWindow()->layout(), XBaseRewardPopup::Layout::Loss);
    press(battle->rewardWindow()->buttons().find(XBaseRewardPopup::kReplayButton));
    CombatRootLayer* replay = nullptr;
    ASSERT_TRUE(stepUntil([&] {
        replay = running<CombatRootLayer>();
        return replay != nullptr && !replay->isRewardShown() && replay->playback().isHalted();
    }));
    ASSERT_TRUE(stepUntil([&] { return replay->isRewardShown() && atRest(replay->rewardWindow()); }, 60));
    EXPECT_EQ(battlesAsked(), 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, after.gd);
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, after.ce);
    press(replay->rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton));
    ASSERT_TRUE(stepUntil([&] { return map_.has_value(); }));
    EXPECT_FALSE(map_->bWon);
}

}  // namespace
