// How the arena's journeys drive the arena: a fighter with the arena open, the arena entered from the village's
// building, and a fight through the door, the battle and its card pick back to the arena. A mixin over the
// journey fixture in use, so that the arena's fault sweep plays the arena as its journeys do.
#pragma once

#include <cstdint>
#include <string>

#include "JourneyFixture.h"
#include "building/arena/StadiumRootLayer.h"
#include "combat/CombatRootLayer.h"
#include "combat/StadiumCombatRewardPopup.h"
#include "data/state/ResultRecords.h"

namespace village::test {

template <typename Fixture>
class ArenaDriving : public Fixture {
  protected:
    // A player with the arena open, these tickets and rubies, logged in again with no arena held.
    void startFighter(const std::string& member, int tickets, int rubies) {
        this->start(member);
        this->editPlayer([tickets, rubies](server::PlayerRecord& player) {
            player.game.ui.ofn = 60;
            player.game.ui.drctc = tickets;
            player.game.ui.dctbc = 0;
            player.game.ui.rb = rubies;
        });
        this->logIn();
        *ex_pStadiumVsUserListArray = {};
        ex_pTemplateData->tutorialGroup = 0;
    }
    // The village's arena building; with `listed`, waits for the opponents to be drawn.
    StadiumRootLayer* openArenaFromVillage(bool listed = true) {
        VillageRootLayer* village = this->enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        this->client().advance(0.5);
        village->buildings().buildTouched(VillageBuildings::Arena);
        StadiumRootLayer* arena = this->client().template waitForScreen<StadiumRootLayer>();
        EXPECT_NE(arena, nullptr);
        if (arena && listed) {
            EXPECT_TRUE(this->client().waitUntil([&] { return arena->isDataReady(); }, kAnswerWait, "the opponents"));
            this->client().advance(0.2);
        }
        return arena;
    }
    static std::string openMessage(XBaseLayer& screen) {
        return screen.messages().isOpen() ? screen.messages().current()->text : std::string();
    }
    // Chooses the opponent of the slot and touches the battle button.
    void startFight(StadiumRootLayer& arena, int slot) {
        this->tapNode(*arena.button(StadiumRootLayer::kFirstOpponentTag + slot)->sprite());
        this->client().advance(0.2);
        this->tapNode(*arena.button(StadiumRootLayer::kBattleTag)->sprite());
    }
    // From the battle's end: the card pick, and back to the arena.
    StadiumRootLayer* finishFight(combat::CombatRootLayer& battle) {
        EXPECT_TRUE(this->client().waitUntil(
            [&] { return battle.isRewardShown() && battle.arenaPopup() && battle.arenaPopup()->isReady(); }, 90,
            "the card pick"));
        StadiumCombatRewardPopup* pick = battle.arenaPopup();
        if (pick == nullptr) {
            return nullptr;
        }
        for (float x : {168.0f, 322.0f, 478.0f, 634.0f}) {
            if (pick->isGoOnShown()) {
                break;
            }
            this->client().tap(this->at({x, 238}));
            this->client().advance(0.6);
        }
        EXPECT_TRUE(this->client().tapLabel("OK")) << this->client().describeScreen();
        return this->client().template waitForScreen<StadiumRootLayer>(10);
    }
    // Fights the opponent of the slot and comes back to the arena through the battle and its card pick.
    StadiumRootLayer* fight(StadiumRootLayer& arena, int slot) {
        startFight(arena, slot);
        combat::CombatRootLayer* battle = nullptr;
        EXPECT_TRUE(this->client().waitUntil(
            [&] { return (battle = driver::Client::currentScreen<combat::CombatRootLayer>()) != nullptr; }, kAnswerWait,
            "the battle"));
        return battle ? finishFight(*battle) : nullptr;
    }
};

}  // namespace village::test
