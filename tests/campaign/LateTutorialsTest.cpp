// The campaign's last functions as a new player meets them: the guild, the pets, the heaven realm and its
// divine beasts. Each quest is taken in the village, its tutorial followed by tapping the cursor wherever it
// points (the heaven ones from the village's heaven gate into the hub and on, the tower's first floor fought by
// strength), and reported; then the player uses what was opened once where the tutorial stops at the building:
// the guild hall takes an application to the fixtures' guild, whose raid lets the newcomer in, and the egg of the
// pet quest hatches. Each ends with a new login.
#include <string>

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "data/rules/DivineBeasts.h"
#include "data/rules/Guild.h"
#include "data/rules/Inventory.h"
#include "data/rules/Rewards.h"
#include "data/tables/HeroTables.h"
#include "data/text/TextDictionary.h"
#include "guild/GuildBossRaidLayer.h"
#include "guild/GuildJoinStateScene.h"
#include "guild/GuildMainRootLayer.h"
#include "guild/GuildSearchScene.h"
#include "localserver/battle/Rewards.h"
#include "pet/PetEggInfoLayer.h"
#include "pet/PetSummonScene.h"
#include "pet/PetUpbringingRootLayer.h"

namespace {

using namespace campaign::test;

// The beast whose pieces a new player holds.
constexpr int32_t kFirstBeast = 1001;
// What the player does after the quest, where its tutorial stops at the building.
enum class Afterwards { Nothing, JoinGuild, HatchEgg };
// The tower's first floor.
constexpr int32_t kFirstTowerFloor = 10300;
// The pet quest's reward.
constexpr int32_t kPetEgg = 20103;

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
            // The server gives a hero the stats of the level it reaches, which the rules' fast-forward leaves out.
            for (xOwnHero& hero : player.game.ownHeroes) {
                server::battle::setHeroLevel(hero, hero.lv);
            }
            leaveWhatTheHeavenTutorialsMade(player.game, store, store.functionOpen().*function);
        });
        EXPECT_TRUE(reached) << "the chain does not reach quest " << questNo;
        // Fights come out as the strengths of the two sides say.
        game().controls().setFightOutcome(std::nullopt);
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

    // Between two steps: the heaven map's first ruin opened under the cursor, with the key the tower's quest gave, once
    // the map is open; the tower's first floor fought.
    void afterStep(const std::string& eventcode) {
        if (eventcode == "BUILDING_HEAVEN_EXPLORE" && ex_pUserGameInfo->openedHeavenRuins.empty()) {
            ASSERT_TRUE(openFirstHeavenRuin());
        }
        if (eventcode == "OPEN_HEAVEN_GOLDBOX") {
            ASSERT_TRUE(closeTheBoxsReward());
        }
        if (eventcode == "HEAVEN_TOWER_DUNGEON_CLICK") {
            ASSERT_TRUE(fightTheBattle()) << "the battle of the tower's first floor";
            // Won by the strength of the main hero the chain raised: the first floor is cleared.
            EXPECT_EQ(ex_pUserGameInfo->ui.lchdn, kFirstTowerFloor);
        }
    }

    // A building of the village tapped where it stands, the map dragged to it first when it lies outside the
    // window.
    void tapBuilding(VillageRootLayer& village, int tag) {
        settle(village);
        eng::Sprite* building = village.buildings().sprite(tag);
        ASSERT_NE(building, nullptr);
        ASSERT_TRUE(village.buildings().isShown(tag)) << "building " << tag << " is not shown";
        const float width = eng::Director::instance().windowSize().width;
        const float x = centreOf(*building).x;
        if (x < width * 0.2f || x > width * 0.8f) {
            const eng::Vec2 from{width / 2, at({400, 240}).y};
            client().drag(from, {from.x - (x - width / 2), from.y}, 0.5);
            settle(village);
        }
        tapNode(*building);
        client().advance(0.5);
    }
    template <typename Screen>
    Screen* waitFor(const char* what) {
        Screen* screen = client().waitForScreen<Screen>(10);
        EXPECT_NE(screen, nullptr) << what;
        client().advance(0.3);
        return screen;
    }
    bool tapText(const char* key) {
        client().advance(0.3);
        const bool tapped = client().tapLabel(ex_pLanguageDic->text(key));
        client().advance(0.3);
        return tapped;
    }

    // The guild hall: the application to the fixtures' guild, which takes it within minutes; then the hall
    // opens the guild's hub, and its boss raid.
    void joinTheFixturesGuild(VillageRootLayer& village) {
        ASSERT_NO_FATAL_FAILURE(tapBuilding(village, VillageBuildings::Guild));
        ASSERT_NE(waitFor<GuildJoinStateScene>("the join-or-found notice"), nullptr);
        ASSERT_TRUE(tapText("guildjoinstatescene_001"));
        GuildSearchScene* search = waitFor<GuildSearchScene>("the guild list");
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(client().waitUntil([&] { return search->rowGuildNo(0) != 0; }, kAnswerWait, "the guilds"));
        tapNode(*search->button(GuildSearchScene::kFirstJoinTag)->sprite());
        ASSERT_TRUE(tapText("guildsearchscene_006"));
        ASSERT_TRUE(client().waitUntil([] { return ex_pUserGameInfo->ui.grole == rules::kGuildRoleApplicant; },
                                       kAnswerWait, "the application"));
        ASSERT_TRUE(tapText("common_000"));
        VillageRootLayer* again = waitFor<VillageRootLayer>("the village");
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(settle());
        game().clock().advance(10 * 60);
        ASSERT_NO_FATAL_FAILURE(tapBuilding(*again, VillageBuildings::Guild));
        GuildMainRootLayer* hub = waitFor<GuildMainRootLayer>("the guild's hub");
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(settle());
        EXPECT_EQ(ex_pUserGameInfo->ui.grole, rules::kGuildRoleMember);
        // The guild's boss raid takes the newcomer in.
        tapNode(*hub->button(GuildMainRootLayer::kRaidTag)->sprite());
        GuildBossRaidLayer* raid = waitFor<GuildBossRaidLayer>("the boss raid");
        ASSERT_NE(raid, nullptr);
        ASSERT_TRUE(client().waitUntil([&] { return raid->isReady(); }, kAnswerWait, "the raid's boss"));
        EXPECT_TRUE(raid->button(GuildBossRaidLayer::kFightTag)->isVisible());
    }

    // The pet house: the egg of the quest hatched.
    void hatchTheEgg(VillageRootLayer& village) {
        ASSERT_EQ(rules::ownedCount(*ex_pUserGameInfo, kPetEgg), 1);
        ASSERT_NO_FATAL_FAILURE(tapBuilding(village, VillageBuildings::Pets));
        auto* pets = waitFor<PetUpbringingRootLayer>("the pet house");
        ASSERT_NE(pets, nullptr);
        tapNode(*pets->button(PetUpbringingRootLayer::kSummonTag)->sprite());
        auto* summon = waitFor<PetSummonScene>("the summons");
        ASSERT_NE(summon, nullptr);
        tapNode(*summon->egg(0)->eggButton()->sprite());
        client().advance(0.3);
        ASSERT_TRUE(tapText("common_097"));
        ASSERT_TRUE(client().waitUntil([&] { return summon->pictureLayer() != nullptr; }, kAnswerWait, "the pet"));
        EXPECT_EQ(ex_pUserGameInfo->ownPets.size(), 1u);
        EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, kPetEgg), 0);
    }
};

TEST_P(LateTutorials, TheFunctionsQuestIsTakenItsTutorialFollowedAndItIsReported) {
    const LateCase& function = GetParam();
    VillageRootLayer* village = startLate(std::string("late_") + function.name, function.function);
    ASSERT_NE(village, nullptr);
    const int questNo = functionQuest(function.function);
    if (takeFunctionQuest(*village, questNo)) {
        ASSERT_NO_FATAL_FAILURE(followTutorialGroup(20, [&](const std::string& eventcode) { afterStep(eventcode); }));
    }
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestDone);

    ASSERT_NO_FATAL_FAILURE(reportFromVillage(questNo));

    village = backToVillage();
    ASSERT_NE(village, nullptr);
    switch (function.afterwards) {
        case Afterwards::JoinGuild:
            joinTheFixturesGuild(*village);
            break;
        case Afterwards::HatchEgg:
            hatchTheEgg(*village);
            break;
        case Afterwards::Nothing:
            break;
    }
    if (HasFatalFailure()) {
        return;
    }
    // A new login finds the function open and the quest finished on the server too.
    ASSERT_TRUE(settle());
    logIn();
    EXPECT_GE(ex_pUserGameInfo->ui.ofn, ex_pTemplateData->functionOpen().*function.function);
    EXPECT_EQ(quest(questNo)->ps, rules::kQuestFinished);
}

INSTANTIATE_TEST_SUITE_P(
    Late, LateTutorials,
    ::testing::Values(LateCase{"guild", &FunctionTemplate::guild, Afterwards::JoinGuild},
                      LateCase{"pet", &FunctionTemplate::pet, Afterwards::HatchEgg},
                      LateCase{"heaven_tower", &FunctionTemplate::heaven_tower},
                      LateCase{"heaven_explore", &FunctionTemplate::heaven_explore},
                      LateCase{"heaven_temple", &FunctionTemplate::heaven_temple},
                      LateCase{"divine_item_factory", &FunctionTemplate::heaven_divine_item_factory},
                      LateCase{"divine_animal_item", &FunctionTemplate::heaven_divine_animal_item},
                      LateCase{"divine_animal_strengthen", &FunctionTemplate::heaven_divine_animal_strengthen}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
