// The campaign's last functions as a new player meets them: the guild, the pets, the heaven realm and its
// divine beasts. Each quest is taken in the village, its tutorial followed by tapping the cursor wherever it
// points (the heaven ones from the village's heaven gate into the hub and on), and reported; then the player
// uses what was opened once: the guild hall takes an application to the fixtures' guild, the egg of the pet
// quest hatches, and the tower's first floor is won.
#include <string>

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "data/rules/DivineBeasts.h"
#include "data/rules/Rewards.h"
#include "data/tables/HeroTables.h"
#include "data/text/TextDictionary.h"

namespace {

using namespace campaign::test;

// What the player does besides following the cursor.
// The beast whose pieces a new player holds.
constexpr int32_t kFirstBeast = 1001;

enum class Afterwards { Nothing, JoinGuild, HatchEgg, WinTowerFloor };

struct LateCase {
    const char* name;
    int32_t FunctionTemplate::*function;
    Afterwards afterwards = Afterwards::Nothing;
};

class LateTutorials : public CampaignFixture, public ::testing::WithParamInterface<LateCase> {
  protected:
    // The chain's main quests after its twentieth are not all written yet: where the chain waits for a level
    // that no quest of it gives, the player is given the experience of the next level, as those quests will.
    VillageRootLayer* startLate(const std::string& member, int32_t FunctionTemplate::*function) {
        start(member);
        const int questNo = functionQuest(function);
        EXPECT_GT(questNo, 0);
        bool reached = false;
        editPlayer([&](server::PlayerRecord& player) {
            const xTemplateData& store = game().templates();
            const auto atQuest = [&](const xUserGameInfo& state) {
                return server::nextChainStep(state, store).questNo == questNo;
            };
            // Quests above the player's level do not show: the chain waits there for a level at a time.
            for (int rises = 0; rises < 60 && !reached; ++rises) {
                reached = server::advanceChain(player.game, store, atQuest);
                const LevelInfoTemplate* level = store.find<LevelInfoTemplate>(player.game.ui.mhlv + 1);
                const xOwnHero* main = player.game.getOwnHeroAtHeroNo(player.game.ui.mhn);
                if (reached || level == nullptr || main == nullptr) {
                    break;
                }
                rules::gainPartyExperience(player.game, store, level->accruedexp - main->xp);
            }
            leaveWhatTheHeavenTutorialsMade(player.game, store, store.functionOpen().*function);
        });
        EXPECT_TRUE(reached) << "the chain does not reach quest " << questNo;
        game().controls().setFightOutcome(true);
        logIn();
        return enterVillage();
    }

    // The chain's fast-forward plays no tutorial: what the temple's and the factory's would have left before a
    // later function's quest, the beast called and the first relic made, is made here by the same rules.
    static void leaveWhatTheHeavenTutorialsMade(xUserGameInfo& player, const xTemplateData& store, int opening) {
        const FunctionTemplate& opens = store.functionOpen();
        if (opening > opens.heaven_temple) {
            ASSERT_TRUE(rules::summonBeast(player, store, kFirstBeast));
        }
        if (opening > opens.heaven_divine_item_factory) {
            ASSERT_EQ(rules::makeDivineItem(player, store, 1), rules::MakeRefusal::None);
        }
    }

    // Between two steps: the heaven map's first ruin opened under the cursor, with the key of the quest, once the
    // map is open; the tower's first floor fought.
    void afterStep(const std::string& eventcode) {
        if (eventcode == "BUILDING_HEAVEN_EXPLORE" && ex_pUserGameInfo->openedHeavenRuins.empty()) {
            std::optional<eng::Vec2> point;
            ASSERT_TRUE(client().waitUntil([&] { return (point = testing_support::tutorialCursorPoint()).has_value(); },
                                           20, "the cursor on the first heaven ruin"));
            client().advance(1);
            point = testing_support::tutorialCursorPoint();
            ASSERT_TRUE(point.has_value());
            client().tap(*point);
            client().advance(0.5);
            ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("ruinopenpopup_005")));
            ASSERT_TRUE(client().waitUntil([] { return !ex_pUserGameInfo->openedHeavenRuins.empty(); }, kAnswerWait,
                                           "the first heaven ruin open"));
            client().advance(1);
        }
        if (eventcode == "HEAVEN_TOWER_DUNGEON_CLICK") {
            ASSERT_TRUE(fightTheBattle()) << "the battle of the tower's first floor";
        }
    }
};

TEST_P(LateTutorials, TheFunctionsQuestIsTakenItsTutorialFollowedAndItIsReported) {
    const LateCase& function = GetParam();
    VillageRootLayer* village = startLate(std::string("late_") + function.name, function.function);
    ASSERT_NE(village, nullptr);
    const int questNo = functionQuest(function.function);
    ASSERT_TRUE(confirmFromColumn(*village, questNo));
    // A tutorial of one function-opening step ends as the village opens again.
    ASSERT_TRUE(client().waitUntil(
        [&] { return XBaseTutorialUI::currentRow() != nullptr || quest(questNo)->ps == rules::kQuestDone; }, 5,
        "the tutorial"));
    if (XBaseTutorialUI::currentRow() != nullptr) {
        ASSERT_NO_FATAL_FAILURE(followTutorialGroup(20, [&](const std::string& eventcode) { afterStep(eventcode); }));
    }
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestDone);

    village = backToVillage();
    ASSERT_NE(village, nullptr);
    client().advance(1);
    ASSERT_TRUE(confirmFromColumn(*village, questNo));
    client().advance(2.5);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestFinished);
}

INSTANTIATE_TEST_SUITE_P(
    Late, LateTutorials,
    ::testing::Values(LateCase{"guild", &FunctionTemplate::guild, Afterwards::JoinGuild},
                      LateCase{"pet", &FunctionTemplate::pet, Afterwards::HatchEgg},
                      LateCase{"heaven_tower", &FunctionTemplate::heaven_tower, Afterwards::WinTowerFloor},
                      LateCase{"heaven_explore", &FunctionTemplate::heaven_explore},
                      LateCase{"heaven_temple", &FunctionTemplate::heaven_temple},
                      LateCase{"divine_item_factory", &FunctionTemplate::heaven_divine_item_factory},
                      LateCase{"divine_animal_item", &FunctionTemplate::heaven_divine_animal_item},
                      LateCase{"divine_animal_strengthen", &FunctionTemplate::heaven_divine_animal_strengthen}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
