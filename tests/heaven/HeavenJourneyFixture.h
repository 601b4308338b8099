// What the heaven journeys, the heaven fault sweep and the divine beast journeys share: the village journeys'
// client and local server, logged in as the veteran (every heaven building open, the tower climbed to 12318),
// the way from the village into the hub, and the tower's buttons, battles and answers. HeavenDriving adds them
// to a journey fixture (the village's, or one built on it).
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

template <typename Fixture>
class HeavenDriving : public Fixture {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        HeavenMainRootLayer::S_fHeavenPosX = 0;
    }

    void startVeteran() {
        this->start(std::string(server::kVeteranMemberId));
        this->game().controls().setFightOutcome(true);
    }

    // The hub as the village's heaven gate opens it, once its entry has played.
    HeavenMainRootLayer* enterHub() {
        VillageRootLayer* village = this->enterVillage();
        if (village == nullptr) {
            return nullptr;
        }
        this->settle(*village);
        eng::Sprite* gate = village->buildings().sprite(VillageBuildings::HeavenGate);
        if (gate == nullptr || !gate->isVisible()) {
            ADD_FAILURE() << "no heaven gate";
            return nullptr;
        }
        this->tapNode(*gate);
        HeavenMainRootLayer* hub = this->client().template waitForScreen<HeavenMainRootLayer>();
        if (hub == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(hub->from(), 6);
        EXPECT_TRUE(hub->isEnterRunning());
        return this->hubAtRest();
    }
    HeavenMainRootLayer* hubAtRest() {
        HeavenMainRootLayer* hub = nullptr;
        const bool rested = this->client().waitUntil(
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
        this->tapNode(*building->sprite());
        this->client().frame();
    }

    // The tower from the hub, once its opening animation has played.
    FloorRunRootLayer* enterTower() {
        HeavenMainRootLayer* hub = this->enterHub();
        if (hub == nullptr) {
            return nullptr;
        }
        this->tapBuilding(*hub, HeavenMainRootLayer::kTowerTag);
        return this->towerAtRest();
    }
    FloorRunRootLayer* towerAtRest(double limit = 20) {
        FloorRunRootLayer* screen = nullptr;
        const bool rested = this->client().waitUntil(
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
        this->tapNode(*base->sprite());
        this->client().frame();
    }
    void tapButton(FloorRunRootLayer& tower, int tag) {
        ButtonSet::Button* button = tower.button(tag);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << tag;
        this->tapNode(*button->sprite());
        this->client().frame();
    }
    // Confirms the open message with its button.
    void confirm() {
        const Message* open = runningRootLayer<XBaseLayer>()->messages().current();
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(this->client().tapLabel(open->button));
        this->client().frame();
    }

    // The battle scene of a floor's fight, played to its reward window and left.
    bool playBattle() {
        combat::CombatRootLayer* battle = this->client().template waitForScreen<combat::CombatRootLayer>(kAnswerWait);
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
        this->client().waitUntil([&] { return battle->isRewardShown() && rest(); }, 120, "the reward window");
        this->tapNode(*battle->rewardWindow()->buttons().find(XBaseRewardPopup::kHeroButton)->sprite());
        this->client().waitUntil(rest, 20, "the heroes' window");
        this->tapNode(*battle->rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton)->sprite());
        return true;
    }
    // Fights the floor: the door, the battle, and back to the tower.
    FloorRunRootLayer* fight(FloorRunRootLayer& tower, std::int32_t dungeonNo) {
        this->tapFloor(tower, dungeonNo);
        this->tapButton(tower, FloorRunRootLayer::kCombatTag);
        if (!this->playBattle()) {
            return nullptr;
        }
        return this->towerAtRest();
    }

    std::int64_t serverNumber(const char* key) {
        std::int64_t value = 0;
        this->editPlayer([&](server::PlayerRecord& player) { value = testing_support::userNumber(player, key); });
        return value;
    }
    // Sets the climb on both sides, as a login after the server's change would.
    void setClimb(std::int32_t record, std::int32_t reached) {
        this->editPlayer([&](server::PlayerRecord& player) {
            player.game.ui.lchdn = record;
            player.game.ui.lrhdn = reached;
        });
        ex_pUserGameInfo->ui.lchdn = record;
        ex_pUserGameInfo->ui.lrhdn = reached;
    }
    int requests(std::int32_t command) {
        int count = 0;
        for (const server::RecordedRequest& request : this->game().controls().requests()) {
            count += request.command == command;
        }
        return count;
    }
    // Logs in again and finds the same climb.
    void expectSameClimbAfterLogin() {
        ASSERT_TRUE(this->settle());
        const xUserInfo before = ex_pUserGameInfo->ui;
        this->logIn();
        EXPECT_EQ(ex_pUserGameInfo->ui.lchdn, before.lchdn);
        EXPECT_EQ(ex_pUserGameInfo->ui.lrhdn, before.lrhdn);
        EXPECT_EQ(ex_pUserGameInfo->ui.dhdic, before.dhdic);
        EXPECT_EQ(ex_pUserGameInfo->ui.gd, before.gd);
        EXPECT_EQ(ex_pUserGameInfo->ui.sps, before.sps);
    }
};

using HeavenJourneyFixture = HeavenDriving<village::test::VillageJourneyFixture>;

}  // namespace heaven::test
