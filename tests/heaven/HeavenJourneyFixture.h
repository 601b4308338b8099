// What the heaven journeys and the heaven fault sweep share: the village journeys' client and local server,
// logged in as the veteran (every heaven building open, the tower climbed to 12318), the way from the village
// into the hub, and the tower's buttons, battles and answers.
#pragma once

#include <algorithm>
#include <string>

#include "JourneyFixture.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "combat/cave/FloorRunRootLayer.h"
#include "heaven/HeavenMainRootLayer.h"
#include "localserver/accounts/StartingAccounts.h"
#include "support/PlayerKeys.h"

namespace heaven::test {

using village::test::kAnswerWait;

class HeavenJourneyFixture : public village::test::VillageJourneyFixture {
  protected:
    void SetUp() override {
        VillageJourneyFixture::SetUp();
        HeavenMainRootLayer::S_fHeavenPosX = 0;
    }

    void startVeteran() {
        start(std::string(server::kVeteranMemberId));
        game().controls().setFightOutcome(true);
    }

    // The hub as the village's heaven gate opens it, once its entry has played.
    HeavenMainRootLayer* enterHub() {
        VillageRootLayer* village = enterVillage();
        if (village == nullptr) {
            return nullptr;
        }
        settle(*village);
        eng::Sprite* gate = village->buildings().sprite(VillageBuildings::HeavenGate);
        if (gate == nullptr || !gate->isVisible()) {
            ADD_FAILURE() << "no heaven gate";
            return nullptr;
        }
        tapNode(*gate);
        HeavenMainRootLayer* hub = client().waitForScreen<HeavenMainRootLayer>();
        if (hub == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(hub->from(), 6);
        EXPECT_TRUE(hub->isEnterRunning());
        return hubAtRest();
    }
    HeavenMainRootLayer* hubAtRest() {
        HeavenMainRootLayer* hub = nullptr;
        const bool rested = client().waitUntil(
            [&] {
                hub = driver::Client::currentScreen<HeavenMainRootLayer>();
                return hub != nullptr && hub->touchesAllowed() &&
                       hub->map().view()->contentLayer()->numberOfRunningActions() == 0;
            },
            20, "the hub at rest");
        return rested ? hub : nullptr;
    }
    void tapBuilding(HeavenMainRootLayer& hub, int tag) {
        ButtonSet::Button* building = hub.building(tag);
        ASSERT_NE(building, nullptr);
        ASSERT_TRUE(building->isVisible()) << tag;
        tapNode(*building->sprite());
        client().frame();
    }

    // The tower from the hub, once its opening animation has played.
    FloorRunRootLayer* enterTower() {
        HeavenMainRootLayer* hub = enterHub();
        if (hub == nullptr) {
            return nullptr;
        }
        tapBuilding(*hub, HeavenMainRootLayer::kTowerTag);
        return towerAtRest();
    }
    FloorRunRootLayer* towerAtRest(double limit = 20) {
        FloorRunRootLayer* screen = nullptr;
        const bool rested = client().waitUntil(
            [&] {
                screen = driver::Client::currentScreen<FloorRunRootLayer>();
                return screen != nullptr && screen->sceneNo() == Scene::HeavenTower && screen->IsTouchEnable();
            },
            limit, "the tower at rest");
        return rested ? screen : nullptr;
    }
    void tapFloor(FloorRunRootLayer& tower, std::int32_t dungeonNo) {
        ButtonSet::Button* base = tower.enemyButton(dungeonNo % 100 % 5);
        ASSERT_NE(base, nullptr);
        ASSERT_EQ(base->tag(), dungeonNo);
        ASSERT_TRUE(base->isVisible());
        tapNode(*base->sprite());
        client().frame();
    }
    void tapButton(FloorRunRootLayer& tower, int tag) {
        ButtonSet::Button* button = tower.button(tag);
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

    // The battle scene of a floor's fight, played to its reward window and left.
    bool playBattle() {
        combat::CombatRootLayer* battle = client().waitForScreen<combat::CombatRootLayer>(kAnswerWait);
        if (battle == nullptr) {
            return false;
        }
        const auto rest = [battle] {
            XBaseRewardPopup* window = battle->rewardWindow();
            const auto& pieces = window->children();
            return !window->isBusy() && std::all_of(pieces.begin(), pieces.end(), [](const auto& piece) {
                return piece->numberOfRunningActions() == 0;
            });
        };
        client().waitUntil([&] { return battle->isRewardShown() && rest(); }, 120, "the reward window");
        tapNode(*battle->rewardWindow()->buttons().find(XBaseRewardPopup::kHeroButton)->sprite());
        client().waitUntil(rest, 20, "the heroes' window");
        tapNode(*battle->rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton)->sprite());
        return true;
    }
    // Fights the floor: the door, the battle, and back to the tower.
    FloorRunRootLayer* fight(FloorRunRootLayer& tower, std::int32_t dungeonNo) {
        tapFloor(tower, dungeonNo);
        tapButton(tower, FloorRunRootLayer::kCombatTag);
        if (!playBattle()) {
            return nullptr;
        }
        return towerAtRest();
    }

    std::int64_t serverNumber(const char* key) {
        std::int64_t value = 0;
        editPlayer([&](server::PlayerRecord& player) { value = testing_support::userNumber(player, key); });
        return value;
    }
    // Sets the climb on both sides, as a login after the server's change would.
    void setClimb(std::int32_t record, std::int32_t reached) {
        editPlayer([&](server::PlayerRecord& player) {
            player.game.ui.lchdn = record;
            player.game.ui.lrhdn = reached;
        });
        ex_pUserGameInfo->ui.lchdn = record;
        ex_pUserGameInfo->ui.lrhdn = reached;
    }
    int requests(std::int32_t command) {
        int count = 0;
        for (const server::RecordedRequest& request : game().controls().requests()) {
            count += request.command == command;
        }
        return count;
    }
    // Logs in again and finds the same climb.
    void expectSameClimbAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserInfo before = ex_pUserGameInfo->ui;
        logIn();
        EXPECT_EQ(ex_pUserGameInfo->ui.lchdn, before.lchdn);
        EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, before.lrhdn);
        EXPECT_EQ(ex_pUserGameInfo->ui.dhdic, before.dhdic);
        EXPECT_EQ(ex_pUserGameInfo->ui.gd, before.gd);
        EXPECT_EQ(ex_pUserGameInfo->ui.sps, before.sps);
    }
};

}  // namespace heaven::test
