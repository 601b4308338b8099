// The heroes' later functions as a new player meets them in the chain: each quest taken in the village, its
// tutorial followed by tapping the cursor wherever it points, and reported. One row a function, and one more
// where the player holds what the chain does not bring.
#include <string>

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "data/rules/DragonStones.h"
#include "data/rules/Rewards.h"
#include "data/state/Numbering.h"
#include "hero/formation/FormationRootLayer.h"

namespace {

using namespace campaign::test;

// What the player holds besides what the chain's fast-forward leaves.
enum class Held {
    Chain,
    // The first companion, which the pub's tutorial hires and the fast-forward leaves out.
    Companion,
    // A first-slot dragon stone of the cave's kind, which no quest can give.
    Stone,
};

constexpr int32_t kFirstCompanion = 21;
constexpr int32_t kFirstSlotStone = 61001;
constexpr int32_t kTrainingBlade = 10030;

const xOwnHero& mainHero() {
    const xOwnHero* hero = ex_pUserGameInfo->getOwnHeroAtHeroNo(ex_pUserGameInfo->ui.mhn);
    static const xOwnHero none;
    return hero != nullptr ? *hero : none;
}

// What the tutorial leaves where it ends: the companion dismissed, the blade of the two quests before worn,
// the stone set into the first slot.
void companionDismissed() {
    EXPECT_EQ(ex_pUserGameInfo->getOwnHeroAtHeroNo(kFirstCompanion), nullptr);
}
void bladeWorn() {
    EXPECT_EQ(numbering::ownItemTemplate(mainHero().eqw), kTrainingBlade);
}
void stoneSet() {
    EXPECT_EQ(mainHero().ds[0], numbering::ownItemNo(kFirstSlotStone, 0));
}
void stoneSlotStillEmpty() {
    EXPECT_EQ(mainHero().ds[0], 0);
}

struct LaterHeroFunction {
    const char* name;
    int32_t FunctionTemplate::*function;
    Held held = Held::Chain;
    void (*leaves)() = nullptr;
    // The step after which the player uses the function by hand, where the tutorial does not point.
    const char* usedAfter = nullptr;
};

class HeroLaterTutorials : public CampaignFixture, public ::testing::WithParamInterface<LaterHeroFunction> {
  protected:
    // As startAtFunctionQuest; where the chain stands still short of the quest's level (no main quest after
    // the twentieth brings the player there yet), the party gains the experience that level needs.
    VillageRootLayer* startAtLaterFunctionQuest(const std::string& member, int32_t FunctionTemplate::*function,
                                                Held held) {
        start(member);
        const int questNo = functionQuest(function);
        const QuestTemplate* row = game().templates().find<QuestTemplate>(questNo);
        EXPECT_NE(row, nullptr);
        if (row == nullptr) {
            return nullptr;
        }
        bool reached = false;
        editPlayer([&](server::PlayerRecord& player) {
            const auto atQuest = [&](const xUserGameInfo& state) {
                return server::nextChainStep(state, game().templates()).questNo == questNo;
            };
            for (int lifts = 0; !reached && lifts < 200; ++lifts) {
                reached = server::advanceChain(player.game, game().templates(), atQuest);
                if (reached || player.game.ui.mhlv >= row->openlv) {
                    break;
                }
                rules::gainPartyExperience(player.game, game().templates(), 5000);
            }
            if (held == Held::Companion) {
                EXPECT_TRUE(rules::OwnHeroAdd(player.game, game().templates(), kFirstCompanion));
            } else if (held == Held::Stone) {
                player.game.ownItems.push_back({.on = numbering::ownItemNo(kFirstSlotStone, 0),
                                                .in = kFirstSlotStone,
                                                .cnt = 1,
                                                .dslv = 1,
                                                .dsp1t = 1,
                                                .dsp1v = 10});
                player.game.slotItemArraySetting();
            }
        });
        EXPECT_TRUE(reached) << "the chain does not reach quest " << questNo;
        logIn();
        return enterVillage();
    }

    // With a reserve hero picked, the dismissal button (which the tutorial does not point at), its question
    // and its notice; the formation is built again.
    void dismissThePickedHero() {
        auto* formation = driver::Client::currentScreen<FormationRootLayer>();
        ASSERT_NE(formation, nullptr);
        ButtonSet::Button* dismiss = formation->button(FormationRootLayer::kFireTag);
        ASSERT_NE(dismiss, nullptr);
        ASSERT_TRUE(dismiss->isVisible()) << "no dismissal button beside the picked hero";
        tapNode(*dismiss->sprite());
        client().advance(0.5);
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("formationscene_008")));
        client().advance(0.5);
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
        ASSERT_TRUE(client().waitUntil(
            [formation] {
                auto* now = driver::Client::currentScreen<FormationRootLayer>();
                return now != nullptr && now != formation;
            },
            5, "the formation built again"));
    }
};

TEST_P(HeroLaterTutorials, TheFunctionsQuestIsTakenItsTutorialFollowedAndItIsReported) {
    const LaterHeroFunction& function = GetParam();
    VillageRootLayer* village =
        startAtLaterFunctionQuest(std::string("learner_") + function.name, function.function, function.held);
    ASSERT_NE(village, nullptr);
    const int questNo = functionQuest(function.function);
    if (takeFunctionQuest(*village, questNo)) {
        followTutorialGroup(20, [&](const std::string& eventcode) {
            if (function.usedAfter != nullptr && eventcode == function.usedAfter) {
                dismissThePickedHero();
            }
        });
    }
    if (function.leaves != nullptr) {
        function.leaves();
    }
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestDone);

    reportFromVillage(questNo);
}

INSTANTIATE_TEST_SUITE_P(
    HeroesLater, HeroLaterTutorials,
    ::testing::Values(LaterHeroFunction{"hero_fire", &FunctionTemplate::hero_fire, Held::Companion, companionDismissed,
                                        "FORMATION_HERO_CLICK"},
                      LaterHeroFunction{"bag_sellenable", &FunctionTemplate::bag_sellenable},
                      LaterHeroFunction{"strong_button", &FunctionTemplate::strong_button},
                      LaterHeroFunction{"transmission", &FunctionTemplate::transmission},
                      LaterHeroFunction{"weapons_transformed_items", &FunctionTemplate::weapons_transformed_items,
                                        Held::Chain, bladeWorn},
                      LaterHeroFunction{"equipmake_mission", &FunctionTemplate::equipmake_mission},
                      LaterHeroFunction{"dragon_stone", &FunctionTemplate::dragon_stone, Held::Chain,
                                        stoneSlotStillEmpty},
                      LaterHeroFunction{"dragon_stone_held", &FunctionTemplate::dragon_stone, Held::Stone, stoneSet},
                      LaterHeroFunction{"teach_hero", &FunctionTemplate::teach_hero}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
