// The quests of the shipyard, the arena and the village's social buildings as a new player meets them in the
// chain: taken in the village, their tutorial followed by tapping the cursor wherever it points, and reported.
// Where a step leads on into something the cursor does not point at (a battle, the first ruin's opening), the
// player's own moves go between the steps. One row a function.
#include <string>

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "arena/ArenaDriving.h"
#include "combat/CombatRootLayer.h"
#include "localserver/battle/Rewards.h"

namespace campaign_buildings_test {

using namespace campaign::test;

struct BuildingCase {
    const char* name;
    int32_t FunctionTemplate::*function;
};

class BuildingTutorials : public village::test::ArenaDriving<CampaignFixture>,
                          public ::testing::WithParamInterface<BuildingCase> {
  protected:
    // At the function's quest with the companion the pub's tutorial hires, which the chain's fast-forward
    // leaves out: the exploration wants a hero other than the main one.
    VillageRootLayer* startWithCompanion(const std::string& member, int32_t FunctionTemplate::*function) {
        VillageRootLayer* village = startAtFunctionQuest(member, function);
        if (village == nullptr || ex_pUserGameInfo->ownHeroes.size() > 1) {
            return village;
        }
        editPlayer([](server::PlayerRecord& player) {
            constexpr int32_t kFirstHired = 21;
            xOwnHero hero{.hn = kFirstHired, .pos = -1};
            server::battle::setHeroLevel(hero, 1);
            player.game.ownHeroes.push_back(hero);
        });
        logIn();
        const VillageRootLayer* before = village;
        enterVillage();
        VillageRootLayer* again = nullptr;
        EXPECT_TRUE(client().waitUntil(
            [&] {
                again = driver::Client::currentScreen<VillageRootLayer>();
                return again != nullptr && again != before;
            },
            10, "the village built again"));
        return again;
    }

    static const std::string& eventCode() {
        static const std::string none;
        const TutorialTemplate* row = XBaseTutorialUI::currentRow();
        return row != nullptr ? row->eventcode : none;
    }

    // The arena's first fight, against the sparring partner just above, won on strength: back in the arena the
    // climb shows, and the back key closes it.
    void winFirstArenaFight() {
        combat::CombatRootLayer* battle = nullptr;
        ASSERT_TRUE(client().waitUntil(
            [&] { return (battle = driver::Client::currentScreen<combat::CombatRootLayer>()) != nullptr; }, kAnswerWait,
            "the arena battle"));
        StadiumRootLayer* arena = finishFight(*battle);
        ASSERT_NE(arena, nullptr) << "the battle does not come back to the arena";
        ASSERT_TRUE(client().waitUntil([&] { return arena->openPopup() == StadiumRootLayer::OpenPopup::RankChange; }, 5,
                                       "the climb after the first win"));
        client().advance(1);
        client().pressBack();
        ASSERT_TRUE(client().waitUntil([&] { return arena->openPopup() == StadiumRootLayer::OpenPopup::None; }, 5,
                                       "the climb closed"));
    }

    // Follows the group, making the moves between its steps that the cursor does not point at.
    void followWithMoves() {
        followTutorialGroup(20, [&](const std::string& eventcode) {
            if (eventcode == "AIRSHIPS_EXPLORE" && eventCode() == "EXPLORE_RUINS" &&
                ex_pUserGameInfo->getOpenRuinsDataAtIndex(1) == nullptr) {
                ASSERT_TRUE(openFirstRuin()) << client().describeScreen();
            } else if (eventcode == "EXPLORE_START_BUTTON") {
                ASSERT_TRUE(closeExploreResult());
            } else if (eventcode == "STADIUM_BATTLE_BUTTON") {
                winFirstArenaFight();
            }
        });
    }
};

TEST_P(BuildingTutorials, TheFunctionsQuestIsTakenItsTutorialFollowedAndItIsReported) {
    const BuildingCase& function = GetParam();
    VillageRootLayer* village = startWithCompanion(std::string("builder_") + function.name, function.function);
    ASSERT_NE(village, nullptr);
    const int questNo = functionQuest(function.function);
    if (takeFunctionQuest(*village, questNo)) {
        followWithMoves();
    }
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestDone);

    ASSERT_NO_FATAL_FAILURE(reportFromVillage(questNo));

    // The server agrees after a new login: the function stays open (and the invasion it plans is known).
    logIn();
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
}

INSTANTIATE_TEST_SUITE_P(Buildings, BuildingTutorials,
                         ::testing::Values(BuildingCase{"armytrain", &FunctionTemplate::armytrain},
                                           BuildingCase{"upgrade", &FunctionTemplate::airships_upgrade},
                                           BuildingCase{"airships", &FunctionTemplate::airships},
                                           BuildingCase{"explore", &FunctionTemplate::explore_button},
                                           BuildingCase{"stadium", &FunctionTemplate::stadium},
                                           BuildingCase{"friend", &FunctionTemplate::friends},
                                           BuildingCase{"achievement", &FunctionTemplate::archievement},
                                           BuildingCase{"bossdungeon", &FunctionTemplate::bossdungeon},
                                           BuildingCase{"invasion", &FunctionTemplate::invasion},
                                           BuildingCase{"convoy", &FunctionTemplate::airships_convoy},
                                           BuildingCase{"remodel", &FunctionTemplate::airships_remodel}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace campaign_buildings_test
