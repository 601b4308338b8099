// The heroes' functions as a new player meets them in the chain: the quest taken in the village, its tutorial
// followed by tapping the cursor wherever it points, through the hero tabs, their popups, the formation and
// the army skills, and the quest reported. One row a function; the player comes to its quest by the chain's
// own rules, with only what the chain and the quests' rewards gave.
#include <string>

#include <gtest/gtest.h>

#include "CampaignFixture.h"

namespace {

using namespace campaign::test;

struct HeroFunctionCase {
    const char* name;
    int32_t FunctionTemplate::*function;
};

class HeroTutorials : public CampaignFixture, public ::testing::WithParamInterface<HeroFunctionCase> {};

TEST_P(HeroTutorials, TheFunctionsQuestIsTakenItsTutorialFollowedAndItIsReported) {
    const HeroFunctionCase& function = GetParam();
    VillageRootLayer* village = startAtFunctionQuest(std::string("hero_") + function.name, function.function);
    ASSERT_NE(village, nullptr);
    const int questNo = functionQuest(function.function);
    ASSERT_TRUE(confirmFromColumn(*village, questNo));
    ASSERT_TRUE(client().waitUntil([] { return XBaseTutorialUI::currentRow() != nullptr; }, 5, "the tutorial"));

    followTutorialGroup();
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestDone);

    village = backToVillage();
    ASSERT_NE(village, nullptr);
    client().advance(1);
    ASSERT_TRUE(confirmFromColumn(*village, questNo));
    client().advance(2.5);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestFinished);
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroTutorials,
                         ::testing::Values(HeroFunctionCase{"strength", &FunctionTemplate::strength},
                                           HeroFunctionCase{"formation", &FunctionTemplate::formation},
                                           HeroFunctionCase{"equipmake", &FunctionTemplate::equipmake},
                                           HeroFunctionCase{"armyskill", &FunctionTemplate::armyskill},
                                           HeroFunctionCase{"soul_equip", &FunctionTemplate::soul_equip},
                                           HeroFunctionCase{"emblem", &FunctionTemplate::emblem},
                                           HeroFunctionCase{"awakening", &FunctionTemplate::awakening}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
