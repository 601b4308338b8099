// Each function's quest as a new player meets it in the chain: taken in the village, its tutorial followed by
// tapping the cursor wherever it points, and reported. One row a function; the player comes to its quest by
// the chain's own rules.
#include <string>

#include <gtest/gtest.h>

#include "CampaignFixture.h"

namespace {

using namespace campaign::test;

// Drives one scenario per table row: the row's member pointer picks the quest to start at and,
// later, the opening threshold to check. The quest is confirmed in the village, its tutorial
// followed to the end, and the same quest confirmed again to report it.
struct FunctionCase {
    const char* name;
    int32_t FunctionTemplate::*function;
    // The step after which a battle is fought (won), if any.
    const char* battleAfter = nullptr;
};

class CampaignTutorials : public CampaignFixture, public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(CampaignTutorials, TheFunctionsQuestIsTakenItsTutorialFollowedAndItIsReported) {
    const FunctionCase& function = GetParam();
    // The row's name goes into the player's name, so "goldbox" plays as "learner_goldbox" and no
    // two rows share a player.
    VillageRootLayer* village = startAtFunctionQuest(std::string("learner_") + function.name, function.function);
    ASSERT_NE(village, nullptr);
    const int questNo = functionQuest(function.function);
    ASSERT_TRUE(confirmFromColumn(*village, questNo));
    ASSERT_TRUE(client().waitUntil([] { return XBaseTutorialUI::currentRow() != nullptr; }, 5, "the tutorial"));

    if (function.battleAfter != nullptr) {
        // Set before the tutorial is followed, because the battle is fought from inside the step
        // callback below.
        game().controls().setFightOutcome(true);
    }
    followTutorialGroup(20, [&](const std::string& eventcode) {
        if (function.battleAfter != nullptr && eventcode == function.battleAfter) {
            // A failed ASSERT in this lambda returns from the lambda only; the test body goes on
            // to the checks below.
            ASSERT_TRUE(fightTheBattle()) << "the battle after " << eventcode;
        }
    });
    // At least, not equal: the player's value may already stand above this function's threshold.
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestDone);

    village = backToVillage();
    ASSERT_NE(village, nullptr);
    client().advance(1);
    // The same call that took the quest now reports it; the quest's state makes the difference,
    // moving from kQuestDone to kQuestFinished.
    ASSERT_TRUE(confirmFromColumn(*village, questNo));
    client().advance(2.5);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestFinished);
}

// Row names also become test names, so they must be unique and hold only letters, digits and
// underscores. Only the cave row names a battle step; in the others battleAfter stays null and
// both battle branches are skipped.
INSTANTIATE_TEST_SUITE_P(Functions, CampaignTutorials,
                         ::testing::Values(FunctionCase{"goldbox", &FunctionTemplate::goldbox},
                                           FunctionCase{"potion", &FunctionTemplate::potion},
                                           FunctionCase{"event", &FunctionTemplate::event},
                                           FunctionCase{"cave", &FunctionTemplate::dungeon_cave, "CAVE_DUNGEON_CLICK"},
                                           FunctionCase{"market", &FunctionTemplate::mart},
                                           FunctionCase{"pub", &FunctionTemplate::pub},
                                           FunctionCase{"soulshop", &FunctionTemplate::soulshop},
                                           FunctionCase{"blackmarket", &FunctionTemplate::blackmarket},
                                           FunctionCase{"kingdom_gold", &FunctionTemplate::kingdom_gold},
                                           FunctionCase{"kingdom_position", &FunctionTemplate::kingdom_position},
                                           FunctionCase{"kingdom_bless", &FunctionTemplate::kingdom_bless},
                                           FunctionCase{"pub_help", &FunctionTemplate::pub_help},
                                           FunctionCase{"gamble", &FunctionTemplate::gamble}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
