// The heroes' functions as a new player meets them in the chain: the quest taken in the village, its tutorial
// followed by tapping the cursor wherever it points, through the hero tabs, their popups, the formation and
// the army skills, and the quest reported. One row a function; the player comes to its quest by the chain's
// own rules, with only what the chain and the quests' rewards gave.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "data/rules/Bag.h"
#include "data/rules/EquipmentSlots.h"
#include "data/rules/Inventory.h"
#include "data/rules/Rewards.h"
#include "data/tables/HeroTables.h"
#include "hero/formation/FormationRootLayer.h"
#include "village/mail/DeliveryScene.h"

namespace {

using namespace campaign::test;

// The hero the events screen gives every new player (its level-20 event's reward is ready from the start).
constexpr int32_t kEventHero = 26;
// Skill points: the events' reward for the first boss, ready from the start, gives twenty.
constexpr int32_t kSkillPointsOfTheEvents = 20;
// The soul a new player's starting mail brings.
constexpr const char* kFirstSoulMail = "1:90001";

const xOwnHero& mainHero(const xUserGameInfo& player) {
    return *player.getOwnHeroAtHeroNo(player.ui.mhn);
}

struct HeroFunctionCase {
    const char* name;
    int32_t FunctionTemplate::*function;
    // What the tutorial made the player do, seen in the player's state after it; none where the first use
    // only looks.
    bool (*used)(const xUserGameInfo&) = nullptr;
};

class HeroTutorials : public CampaignFixture, public ::testing::WithParamInterface<HeroFunctionCase> {
  protected:
    // What the chain's fast-forward leaves out, as it plays no tutorial's own moves, and a player who played
    // there holds when the function's quest comes: the weapon bought in the market's tutorial, worn from the
    // strengthening's on; the hero and skill points taken in the events' tutorial.
    std::function<void(server::PlayerRecord&)> whatThePlayWouldHaveLeft(int32_t FunctionTemplate::*function) {
        return [this, function](server::PlayerRecord& player) {
            const FunctionTemplate& open = game().templates().functionOpen();
            const int32_t opens = open.*function;
            xUserGameInfo& state = player.game;
            const HeroTemplate* main = game().templates().find<HeroTemplate>(state.ui.mhn);
            ASSERT_NE(main, nullptr);
            if (opens > open.mart) {
                int32_t weapon = 0;
                for (int32_t n = 10000; n < 10005; ++n) {
                    const ItemTemplate* row = game().templates().find<ItemTemplate>(n);
                    if (row != nullptr && row->equipjob == main->job) {
                        weapon = n;
                    }
                }
                ASSERT_NE(weapon, 0) << "no weapon at the market for job " << main->job;
                const int32_t ownItemNo = state.OwnItemAdd(game().templates(), weapon, 1);
                if (opens > open.strength) {
                    ASSERT_TRUE(rules::wearEquipment(state, state.ui.mhn, rules::kSlotWeapon, ownItemNo));
                }
            }
            if (opens > open.event) {
                ASSERT_TRUE(rules::OwnHeroAdd(state, game().templates(), kEventHero));
            }
            if (opens >= open.armyskill) {
                state.ui.sp += kSkillPointsOfTheEvents;
            }
        };
    }

    // Follows the current group, with the formation's placing step: picking a reserve hero hides the cursor
    // (the screen's rule), and target markers show where the hero may go; the player taps the one at the
    // placing step's anchor, grid place 7.
    void followHeroTutorial() {
        followTutorialGroup(20, [this](const std::string& eventcode) {
            if (eventcode == "FORMATION_HERO_CLICK") {
                placeTheHeroAtTheAnchor();
            }
        });
    }

    // Takes the starting mail's soul in the mail box, as the souls' quest asks, and comes back to the village.
    VillageRootLayer* takeTheFirstSoul(VillageRootLayer& village) {
        tapNode(*village.topIcons().icon(VillageTopIcons::Mail));
        auto* box = client().waitForScreen<DeliveryScene>();
        if (box == nullptr || !client().waitUntil([&] { return box->pager() != nullptr && box->IsTouchEnable(); },
                                                  kAnswerWait, "the mail box")) {
            ADD_FAILURE() << "the mail box did not open";
            return nullptr;
        }
        const auto& mails = ex_pItemDeliveryList->mails;
        const auto soul =
            std::find_if(mails.begin(), mails.end(), [](const auto& mail) { return mail.itemCode == kFirstSoulMail; });
        if (soul == mails.end()) {
            ADD_FAILURE() << "no soul in the starting mail";
            return nullptr;
        }
        const ButtonSet::Button* take = box->receiveButton(static_cast<int>(soul - mails.begin()));
        if (take == nullptr || !take->isVisible()) {
            ADD_FAILURE() << "the soul's entry has no take button in sight";
            return nullptr;
        }
        tapNode(*take->sprite());
        if (!client().waitUntil([&] { return box->messages().isOpen(); }, kAnswerWait, "the report") ||
            !client().tapLabel("OK")) {
            ADD_FAILURE() << "the soul's mail was not received: " << client().describeScreen();
            return nullptr;
        }
        client().advance(0.3);
        return backToVillage();
    }

    void placeTheHeroAtTheAnchor() {
        constexpr int kAnchorPlace = FormationRootLayer::kGridTagBase + 7;
        auto* formation = driver::Client::currentScreen<FormationRootLayer>();
        ASSERT_NE(formation, nullptr) << testing_support::describeTutorialStep();
        ASSERT_TRUE(formation->isTargetShown(kAnchorPlace)) << "no target marker at the placing step's anchor";
        const testing_support::TutorialPlace before = testing_support::tutorialPlace();
        testing_support::saveStepPicture(client());
        tapNode(*formation->button(kAnchorPlace)->sprite());
        ASSERT_TRUE(client().waitUntil([&] { return testing_support::tutorialPlace() != before; }, 2, "the placing"));
    }
};

TEST_P(HeroTutorials, TheFunctionsQuestIsTakenItsTutorialFollowedAndItIsReported) {
    const HeroFunctionCase& function = GetParam();
    VillageRootLayer* village = startAtFunctionQuest(std::string("hero_") + function.name, function.function,
                                                     whatThePlayWouldHaveLeft(function.function));
    ASSERT_NE(village, nullptr);
    if (function.function == &FunctionTemplate::soul_equip) {
        village = takeTheFirstSoul(*village);
        ASSERT_NE(village, nullptr);
    }
    const int questNo = functionQuest(function.function);
    ASSERT_TRUE(confirmFromColumn(*village, questNo));
    ASSERT_TRUE(client().waitUntil([] { return XBaseTutorialUI::currentRow() != nullptr; }, 5, "the tutorial"));

    followHeroTutorial();
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
    if (function.used != nullptr) {
        EXPECT_TRUE(function.used(*ex_pUserGameInfo)) << "the tutorial of " << function.name << " made no use of it";
    }
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestDone);
    ASSERT_NO_FATAL_FAILURE(reportFromVillage(questNo));
}

// A player who did not take the events' hero has nobody in reserve: the formation's tutorial cannot have a
// hero picked and goes on at its close button, so the player is not left before a step that cannot be done.
TEST_F(HeroTutorials, WithOnlyTheMainHeroTheFormationsTutorialGoesOnAtItsCloseButton) {
    VillageRootLayer* village = startAtFunctionQuest("hero_formation_alone", &FunctionTemplate::formation);
    ASSERT_NE(village, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->ownHeroes.size(), 1u);
    const int questNo = functionQuest(&FunctionTemplate::formation);
    ASSERT_TRUE(confirmFromColumn(*village, questNo));
    ASSERT_TRUE(client().waitUntil([] { return XBaseTutorialUI::currentRow() != nullptr; }, 5, "the tutorial"));

    std::vector<std::string> followed;
    followTutorialGroup(20, [&](const std::string& eventcode) { followed.push_back(eventcode); });
    EXPECT_EQ(followed, (std::vector<std::string>{"MENU_FORMATION", "CLOSE_BUTTON"}));
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestDone);
}

INSTANTIATE_TEST_SUITE_P(
    Heroes, HeroTutorials,
    ::testing::Values(HeroFunctionCase{"strength", &FunctionTemplate::strength,
                                       [](const xUserGameInfo& player) {
                                           const xOwnItem* weapon =
                                               player.getOwnItemAtOwnerItemNo(mainHero(player).eqw);
                                           return weapon != nullptr && weapon->de >= 1;
                                       }},
                      HeroFunctionCase{"formation", &FunctionTemplate::formation,
                                       [](const xUserGameInfo& player) {
                                           const xOwnHero* placed = player.getOwnHeroAtHeroNo(kEventHero);
                                           return placed != nullptr && placed->pos >= 0;
                                       }},
                      HeroFunctionCase{"equipmake", &FunctionTemplate::equipmake,
                                       [](const xUserGameInfo& player) {
                                           // The market's plain weapon (level 1) crafted into the steel one
                                           // of its line (level 10).
                                           const xOwnItem* weapon =
                                               player.getOwnItemAtOwnerItemNo(mainHero(player).eqw);
                                           const ItemTemplate* row =
                                               weapon ? ex_pTemplateData->find<ItemTemplate>(weapon->in) : nullptr;
                                           return row != nullptr && row->equiplv == 10;
                                       }},
                      HeroFunctionCase{"armyskill", &FunctionTemplate::armyskill,
                                       [](const xUserGameInfo& player) {
                                           return std::any_of(player.trainedTactics.begin(),
                                                              player.trainedTactics.end(),
                                                              [](const auto& skill) { return skill.lv >= 1; });
                                       }},
                      HeroFunctionCase{"soul_equip", &FunctionTemplate::soul_equip,
                                       [](const xUserGameInfo& player) { return mainHero(player).soul[0] != 0; }},
                      HeroFunctionCase{"emblem", &FunctionTemplate::emblem,
                                       [](const xUserGameInfo& player) { return mainHero(player).pel >= 1; }},
                      HeroFunctionCase{"awakening", &FunctionTemplate::awakening}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
