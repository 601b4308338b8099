// The cave's journeys: from the village into the cave, battles that cross a page and a floor, and a run that
// is reset, harvested and swept, each reward credited once, with the refusals of a full bag, too little ruby
// and the VIP degree's allowance. Each ends by logging in again and finding the same run.
#include <cmath>
#include <optional>

#include "JourneyFixture.h"
#include "combat/cave/FloorRunRootLayer.h"
#include "combat/cave/FloorStripLayer.h"
#include "data/tables/HeroTables.h"
#include "engine/render/LabelAtlas.h"
#include "support/BattleDriving.h"
#include "support/PlayerKeys.h"
#include "support/TutorialDriving.h"

namespace {

using village::test::kAnswerWait;
using village::test::VillageJourneyFixture;

class CaveJourney : public VillageJourneyFixture {
  protected:
    // A player of level 20 (three floors open) with the cave open, a roomy bag and the run where given.
    void startAt(const std::string& member, std::int32_t record, std::int32_t reached, std::int32_t vip,
                 std::int32_t ruby) {
        start(member);
        const LevelInfoTemplate* row = game().templates().find<LevelInfoTemplate>(kLevel);
        ASSERT_NE(row, nullptr);
        editPlayer([&](server::PlayerRecord& player) {
            xUserInfo& info = player.game.ui;
            info.mhlv = kLevel;
            info.ofn = 9999;
            info.osc = 60;
            info.lcudn = record;
            info.lrudn = reached;
            info.vde = vip;
            info.rb = ruby;
            info.dudic = 0;
            for (xOwnHero& hero : player.game.ownHeroes) {
                hero.lv = kLevel;
                hero.xp = row->accruedexp;
            }
        });
        logIn();
        game().controls().setFightOutcome(true);
        game().controls().setDropOutcome(true);
    }

    FloorRunRootLayer* enterCave() {
        VillageRootLayer* village = enterVillage();
        if (village == nullptr) {
            return nullptr;
        }
        settle(*village);
        // The cave stands at the far right of the map.
        for (int drag = 0; drag < 3; ++drag) {
            eng::Sprite* cave = village->buildings().sprite(VillageBuildings::Cave);
            if (cave != nullptr && centreOf(*cave).x < 700) {
                break;
            }
            client().drag(at({700, 300}), at({150, 300}), 0.5);
            settle(*village);
        }
        eng::Sprite* cave = village->buildings().sprite(VillageBuildings::Cave);
        if (cave == nullptr || !cave->isVisible()) {
            ADD_FAILURE() << "no cave building";
            return nullptr;
        }
        tapNode(*cave);
        return atRest();
    }

    // The cave once its change animation and any reward have played.
    FloorRunRootLayer* atRest(double limit = 20) {
        FloorRunRootLayer* screen = nullptr;
        const bool rested = client().waitUntil(
            [&] {
                screen = driver::Client::currentScreen<FloorRunRootLayer>();
                return screen != nullptr && screen->IsTouchEnable();
            },
            limit, "the cave at rest");
        return rested ? screen : nullptr;
    }

    void tapEnemy(FloorRunRootLayer& cave, std::int32_t dungeonNo) {
        ButtonSet::Button* base = cave.enemyButton(dungeonNo % 100 % 5);
        ASSERT_NE(base, nullptr);
        ASSERT_EQ(base->tag(), dungeonNo);
        ASSERT_TRUE(base->isVisible());
        tapNode(*base->sprite());
        client().frame();
    }
    void tapButton(FloorRunRootLayer& cave, int tag) {
        ButtonSet::Button* button = cave.button(tag);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << tag;
        tapNode(*button->sprite());
        client().frame();
    }
    // Confirms the open message with its button.
    void confirm() {
        const Message* open = runningRootLayer<XBaseLayer>()->messages().current();
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(client().tapLabel(open->button));
        client().frame();
    }
    void dismiss() {
        client().pressBack();
        client().advance(0.6);
    }

    // Fights the target: the door, the battle to its reward window, and back to the cave.
    FloorRunRootLayer* fight(FloorRunRootLayer& cave, std::int32_t dungeonNo) {
        tapEnemy(cave, dungeonNo);
        tapButton(cave, FloorRunRootLayer::kCombatTag);
        if (!testing_support::playBattleToItsEnd(client(), kAnswerWait)) {
            return nullptr;
        }
        return atRest();
    }

    std::int64_t serverNumber(const char* key) {
        std::int64_t value = 0;
        editPlayer([&](server::PlayerRecord& player) { value = testing_support::userNumber(player, key); });
        return value;
    }
    int requests(std::int32_t command) {
        int count = 0;
        for (const server::RecordedRequest& request : game().controls().requests()) {
            count += request.command == command;
        }
        return count;
    }

    static constexpr std::int32_t kLevel = 20;
};

TEST_F(CaveJourney, FightAcrossAPageAndAFloor) {
    startAt("cave-fighter", 10203, 10203, 0, 0);
    FloorRunRootLayer* cave = enterCave();
    ASSERT_NE(cave, nullptr);
    // The fifth enemy, the last of the first page, is the target; it was never beaten, so it offers a battle.
    EXPECT_EQ(cave->enemyButton(4)->tag(), 10204);
    ASSERT_NE(cave->strip(), nullptr);
    EXPECT_EQ(cave->strip()->curFloor(), 0);
    cave = fight(*cave, 10204);
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(cave->args().origin, 17);
    EXPECT_EQ(cave->args().previous, 10204);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, 10204);
    EXPECT_EQ(ex_pUserGameInfo->ui.lcudn, 10204);
    // The next page: the sixth to the tenth enemy, the sixth the target with its "new" mark.
    EXPECT_EQ(cave->enemyButton(0)->tag(), 10205);
    EXPECT_TRUE(cave->enemyButton(0)->isVisible());
    EXPECT_TRUE(cave->newMark()->isVisible());
    EXPECT_EQ(cave->strip()->curFloor(), 0);

    // Later in the run: the floor's last enemy, then the next floor.
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.lcudn = 10218;
        player.game.ui.lrudn = 10218;
    });
    ex_pUserGameInfo->ui.lcudn = 10218;
    ex_pUserGameInfo->ui.lrudn = 10218;
    tapButton(*cave, FloorRunRootLayer::kCloseTag);
    cave = enterCave();
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(cave->enemyButton(4)->tag(), 10219);
    cave = fight(*cave, 10219);
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, 10219);
    // The second floor: its first page, and the strip moved on to it.
    EXPECT_EQ(cave->enemyButton(0)->tag(), 11200);
    EXPECT_EQ(cave->strip()->curFloor(), 1);
    EXPECT_TRUE(cave->strip()->isHighlighted(1));
    EXPECT_FALSE(cave->strip()->isHighlighted(0));
    EXPECT_EQ(requests(2031), 2);

    const xUserInfo before = ex_pUserGameInfo->ui;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, before.lrudn);
    EXPECT_EQ(ex_pUserGameInfo->ui.lcudn, before.lcudn);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, before.gd);
}

// The tutorial's first-enemy step points at the enemy; once it is chosen, at the combat button that appeared on
// it, whose touch reports the step.
TEST_F(CaveJourney, TheFirstEnemysStepMovesFromTheEnemyToItsCombatButton) {
    startAt("cave-learner", 0, 0, 0, 0);
    int group = 0;
    for (int candidate = 1; group == 0 && candidate < TutorialTemplate::kTable.groups; ++candidate) {
        for (int step = 0; const TutorialTemplate* row = ex_pTemplateData->find<TutorialTemplate>(candidate, step);
             ++step) {
            if (row->sceneno == 51 && row->eventcode == "CAVE_DUNGEON_CLICK") {
                group = candidate;
                ex_pTemplateData->tutorialGroup = candidate;
                XBaseTutorialUI::setCurrentStep(step);
            }
        }
    }
    ASSERT_GT(group, 0) << "no tutorial step of the cave's first enemy";
    const testing_support::TutorialPlace before = testing_support::tutorialPlace();

    FloorRunRootLayer* cave = enterCave();
    ASSERT_NE(cave, nullptr);
    const auto cursorAt = [&](eng::Vec2 expected) {
        return client().waitUntil(
            [&] {
                const std::optional<eng::Vec2> point = testing_support::tutorialCursorPoint();
                return point && std::abs(point->x - expected.x) < 1 && std::abs(point->y - expected.y) < 1;
            },
            5, "the cursor on its anchor");
    };
    EXPECT_TRUE(cursorAt(at({262, 323})));
    tapEnemy(*cave, 10200);
    client().advance(0.3);
    ButtonSet::Button* combat = cave->button(FloorRunRootLayer::kCombatTag);
    ASSERT_NE(combat, nullptr);
    ASSERT_TRUE(combat->isVisible());
    EXPECT_TRUE(cursorAt(centreOf(*combat->sprite())));
    EXPECT_EQ(testing_support::tutorialPlace(), before);

    tapButton(*cave, FloorRunRootLayer::kCombatTag);
    EXPECT_NE(testing_support::tutorialPlace(), before);
    ASSERT_TRUE(testing_support::playBattleToItsEnd(client(), kAnswerWait));
    ASSERT_NE(atRest(), nullptr);
}

TEST_F(CaveJourney, ResetHarvestRapidBreakEachRewardOnceWithTheRefusals) {
    // Two floors and four enemies of the third beaten; the run at its end; VIP 3 allows two resets a day.
    startAt("cave-sweeper", 12203, 12203, 3, 10);
    FloorRunRootLayer* cave = enterCave();
    ASSERT_NE(cave, nullptr);

    // The first reset of the day is free.
    tapButton(*cave, FloorRunRootLayer::kResetTag);
    EXPECT_EQ(cave->messageState(), FloorRunRootLayer::kFreeResetMessage);
    confirm();
    cave = atRest();
    ASSERT_NE(cave, nullptr);
    EXPECT_TRUE(cave->args().reset);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.dudic, 1);
    EXPECT_EQ(cave->enemyButton(0)->tag(), 10200);
    ASSERT_TRUE(client().waitUntil([&] { return serverNumber("dudic") == 1; }, kAnswerWait, "the reset"));
    EXPECT_EQ(serverNumber("lrudn"), 0);

    // The second costs ruby the player lacks: the shortage, and nothing changes.
    tapButton(*cave, FloorRunRootLayer::kResetTag);
    EXPECT_EQ(cave->messageState(), FloorRunRootLayer::kPaidResetMessage);
    confirm();
    EXPECT_EQ(cave->messageState(), FloorRunRootLayer::kRubyMessage);
    dismiss();
    EXPECT_EQ(ex_pUserGameInfo->ui.dudic, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 10);

    // A full bag refuses the harvest.
    const std::int32_t slots = ex_pUserGameInfo->ui.osc;
    ex_pUserGameInfo->ui.osc = static_cast<std::int32_t>(ex_pUserGameInfo->slotItems.size());
    tapEnemy(*cave, 10200);
    tapButton(*cave, FloorRunRootLayer::kRewardTag);
    EXPECT_EQ(cave->messageState(), FloorRunRootLayer::kBagMessage);
    dismiss();
    ex_pUserGameInfo->ui.osc = slots;

    // The harvest of the first enemy: its reward once, the same on both sides.
    const std::int64_t gold = ex_pUserGameInfo->ui.gd;
    tapEnemy(*cave, 10200);
    tapButton(*cave, FloorRunRootLayer::kRewardTag);
    const double tapped = client().clock().nowMilliseconds();
    EXPECT_TRUE(cave->isProgressRunning());
    cave = atRest();
    ASSERT_NE(cave, nullptr);
    // The gauge takes its second even when the answer comes first.
    EXPECT_GE(client().clock().nowMilliseconds() - tapped, 1000);
    EXPECT_EQ(cave->args().previous, 10200);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, 10200);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, serverNumber("gd"));
    EXPECT_EQ(cave->enemyButton(1)->tag(), 10201);

    // The rapid break needs two free slots: with one it is refused.
    ex_pUserGameInfo->ui.osc = static_cast<std::int32_t>(ex_pUserGameInfo->slotItems.size()) + 1;
    tapButton(*cave, FloorRunRootLayer::kRapidBreakTag);
    EXPECT_EQ(cave->messageState(), FloorRunRootLayer::kBagMessage);
    dismiss();
    ex_pUserGameInfo->ui.osc = slots;

    // Swept up to the record, the run rests on the third floor's first page; the reward shows once.
    const std::int64_t beforeSweep = ex_pUserGameInfo->ui.gd;
    tapButton(*cave, FloorRunRootLayer::kRapidBreakTag);
    EXPECT_EQ(cave->messageState(), FloorRunRootLayer::kRapidBreakMessage);
    confirm();
    cave = atRest();
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, 12203);
    EXPECT_EQ(cave->enemyButton(4)->tag(), 12204);
    EXPECT_EQ(cave->pendingReward(), nullptr);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, beforeSweep);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, serverNumber("gd"));
    EXPECT_EQ(serverNumber("lrudn"), 12203);
    // Another rebuild applies nothing again.
    const std::int64_t swept = ex_pUserGameInfo->ui.gd;
    tapButton(*cave, FloorRunRootLayer::kCloseTag);
    cave = enterCave();
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, swept);
    EXPECT_EQ(requests(2034), 1);
    EXPECT_EQ(requests(2032), 1);

    // With ruby the second reset goes through; then the VIP degree's allowance is spent and the button goes.
    editPlayer([](server::PlayerRecord& player) { player.game.ui.rb = 100; });
    ex_pUserGameInfo->ui.rb = 100;
    tapButton(*cave, FloorRunRootLayer::kResetTag);
    confirm();
    cave = atRest();
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 80);
    ASSERT_TRUE(client().waitUntil([&] { return serverNumber("dudic") == 2; }, kAnswerWait, "the paid reset"));
    EXPECT_EQ(serverNumber("rb"), 80);
    EXPECT_FALSE(cave->button(FloorRunRootLayer::kResetTag)->isVisible());
    EXPECT_EQ(requests(2033), 2);

    const xUserInfo before = ex_pUserGameInfo->ui;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, before.lrudn);
    EXPECT_EQ(ex_pUserGameInfo->ui.dudic, before.dudic);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, before.rb);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, before.gd);
}

// The harvest's two halves, the gauge and the answer, against the real server.
class CaveHarvest : public CaveJourney {};

TEST_F(CaveHarvest, AGaugeThatEndsFirstWaitsForTheAnswer) {
    startAt("cave-slow", 10210, 10201, 0, 0);
    FloorRunRootLayer* cave = enterCave();
    ASSERT_NE(cave, nullptr);
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 2500, .command = 2032});
    tapEnemy(*cave, 10202);
    tapButton(*cave, FloorRunRootLayer::kRewardTag);
    ASSERT_TRUE(client().waitUntil([&] { return !cave->isProgressRunning(); }, 3, "the gauge's end"));
    EXPECT_TRUE(cave->isRequestPending());
    client().advance(0.5);
    // Still waiting: the same screen, the run unchanged.
    EXPECT_EQ(driver::Client::currentScreen<FloorRunRootLayer>(), cave);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, 10201);
    cave = atRest(kAnswerWait);
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(cave->args().previous, 10202);
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, 10202);
}

TEST_F(CaveHarvest, AHarvestThatRaisesTheMainHeroPlaysTheLevelUpBeforeTheRebuild) {
    startAt("cave-climber", 10210, 10201, 0, 0);
    // A few points short of the next level.
    const LevelInfoTemplate* row = game().templates().find<LevelInfoTemplate>(kLevel);
    ASSERT_NE(row, nullptr);
    editPlayer([&](server::PlayerRecord& player) {
        for (xOwnHero& hero : player.game.ownHeroes) {
            hero.xp = row->accruedexp + row->nextlvexp - 5;
        }
    });
    logIn();
    FloorRunRootLayer* cave = enterCave();
    ASSERT_NE(cave, nullptr);
    tapEnemy(*cave, 10202);
    tapButton(*cave, FloorRunRootLayer::kRewardTag);
    ASSERT_TRUE(client().waitUntil([&] { return cave->isLevelUpFlagged(); }, kAnswerWait, "the level-up"));
    EXPECT_EQ(ex_pUserGameInfo->ui.mhlv, kLevel + 1);
    const std::int64_t flagged = client().clock().nowMilliseconds();
    cave = atRest();
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(cave->args().previous, 10202);
    // The level-up's section plays to its end before the screen is rebuilt.
    EXPECT_GE(client().clock().nowMilliseconds() - flagged, 1500);
}

}  // namespace
