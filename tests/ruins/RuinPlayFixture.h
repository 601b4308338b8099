// What the airship and heaven ruins' journeys and fault sweeps add to a journey fixture, for either realm: a
// button pressed as a finger presses it, the server's texts, a retake's battle played out, the ruin windows'
// purchases on a realm's exploration map, what the server holds of the realm's ruins, and the end a sweep case
// on the map, or on a map of another player's ruins, comes to. Map is the realm's exploration map; the realm's records
// say where its ruins and fuel are.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AnswerFaults.h"
#include "JourneyFixture.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "data/rules/BattleRules.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "localserver/TestControls.h"
#include "ruins/RuinMapWindows.h"
#include "ruins/RuinOpenPopup.h"
#include "ruins/RuinVisitRootLayer.h"

namespace ruins::test {

// A request of a map's fault sweep: its case's name, the action that sends it and its command.
template <typename Action>
struct SweepRequest {
    const char* name;
    Action action;
    std::int32_t command;
    bool applied;      // applied before it is sent: a lost answer or "rs" 2 goes unnoticed
    bool readsResult;  // the map cannot go on without the answer's "rd"
};

// What a ruin sweep's request does: the ruin windows' three, which every realm plays alike, then a realm's own.
enum class RuinAction { BuyFuel, OpenRuin, UpgradeRuin, Retake, Explore, OpenBox };
using RuinRequest = SweepRequest<RuinAction>;

// What the server holds of a realm that the ruin windows change, with one ruin's level and occupier.
struct HeldRuins {
    std::int32_t ruby = 0;
    std::int32_t fuel = 0;
    size_t ruins = 0;
    std::int32_t level = 0;
    std::int32_t occupier = 0;
    bool operator==(const HeldRuins&) const = default;
};

template <typename Fixture>
class RuinPlay : public Fixture {
  protected:
    // Taps the button if it shows, and lets what it starts run a moment.
    bool press(const ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        this->tapNode(*button->sprite());
        this->client().advance(0.3);
        return true;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }

    // A ruin's battle played to its reward window and left. The fight is long: it is skipped as soon as it may
    // be. False when no reward window came.
    bool playRuinBattle(combat::CombatRootLayer& battle) {
        const auto rest = [&battle] {
            XBaseRewardPopup* window = battle.rewardWindow();
            const auto& pieces = window->children();
            return !window->isBusy() && std::all_of(pieces.begin(), pieces.end(), [](const auto& piece) {
                return piece->numberOfRunningActions() == 0;
            });
        };
        bool skipped = false;
        const auto shown = [&] {
            if (!skipped && !battle.isRewardShown() && battle.skipPermission() == rules::SkipPermission::Allowed) {
                battle.skipButtonTouched(0);
                skipped = true;
            }
            return battle.isRewardShown() && rest();
        };
        if (!this->client().waitUntil(shown, 120, "the reward window")) {
            return false;
        }
        this->tapNode(*battle.rewardWindow()->buttons().find(XBaseRewardPopup::kHeroButton)->sprite());
        this->client().waitUntil(rest, 20, "the heroes' window");
        this->tapNode(*battle.rewardWindow()->buttons().find(XBaseRewardPopup::kGoOnButton)->sprite());
        return true;
    }
    // The battle scene that comes next, played as above.
    bool playRuinBattle() {
        combat::CombatRootLayer* battle =
            this->client().template waitForScreen<combat::CombatRootLayer>(village::test::kAnswerWait);
        return battle != nullptr && playRuinBattle(*battle);
    }

    // The ruin windows on a realm's map: one fuel point bought, ruin n opened (with the items held, else for
    // ruby, answering the ruby question), the selected ruin raised.
    template <typename Map>
    void buyFuel(Map& map) {
        ASSERT_TRUE(press(map.button(Map::kFuelTag)));
        ASSERT_TRUE(this->client().tapLabel(text("fuelpopup_004")));
    }
    template <typename Map>
    void openRuin(Map& map, std::int32_t ruinNo) {
        ASSERT_TRUE(press(map.button(Map::kLockTag + ruinNo)));
        ASSERT_TRUE(this->client().tapLabel(
            text(map.windows().ruinOpen().rubyCost() < 1 ? "ruinopenpopup_005" : "ruinopenpopup_004")));
        if (map.messages().isOpen()) {
            ASSERT_TRUE(this->client().tapLabel(text("explorescene_005")));
        }
    }
    template <typename Map>
    void upgradeRuin(Map& map) {
        ASSERT_TRUE(press(map.button(Map::kUpgradeTag)));
        ASSERT_TRUE(this->client().tapLabel(text("common_108")));
    }

    // One of the ruin windows' actions on the map: ruinToOpen is the ruin an opening opens. A realm's own action
    // is the sweep's to play.
    template <typename Map>
    void playRuinWindow(Map& map, RuinAction action, std::int32_t ruinToOpen) {
        switch (action) {
            case RuinAction::BuyFuel:
                buyFuel(map);
                return;
            case RuinAction::OpenRuin:
                openRuin(map, ruinToOpen);
                return;
            case RuinAction::UpgradeRuin:
                upgradeRuin(map);
                return;
            default:
                ADD_FAILURE() << "not a ruin window's action";
                return;
        }
    }
    // A ruin window's action held once or not at all: one fuel point, one ruin or one level more, or none.
    static void expectRuinWindowOnceAtMost(RuinAction action, const HeldRuins& before, const HeldRuins& after,
                                           bool applied) {
        const int more = applied ? 1 : 0;
        switch (action) {
            case RuinAction::BuyFuel:
                EXPECT_EQ(after.fuel, before.fuel + more);
                return;
            case RuinAction::OpenRuin:
                EXPECT_EQ(after.ruins, before.ruins + more);
                return;
            case RuinAction::UpgradeRuin:
                EXPECT_EQ(after.level, before.level + more);
                return;
            default:
                return;
        }
    }

    // The server's ruby, the realm's fuel and opened ruins, and ruin n's level and occupier (0 when not open).
    HeldRuins serverRuins(const rules::RuinRecords& realm, std::int32_t ruinNo) {
        HeldRuins held;
        this->editPlayer([&](server::PlayerRecord& player) {
            const xOpendRuinsData* ruin = rules::findOpenRuin(player.game, realm, ruinNo);
            held = {.ruby = player.game.ui.rb,
                    .fuel = player.game.ui.*realm.fuel,
                    .ruins = (player.game.*realm.ruins).size(),
                    .level = ruin != nullptr ? ruin->lv : 0,
                    .occupier = ruin != nullptr ? ruin->pun : 0};
        });
        return held;
    }

    // The ruins a login brought again against those held before it: the same numbers, levels, occupiers and
    // guardians, and with `times` the explore-again and shield times too.
    static void expectSameRuins(const std::vector<xOpendRuinsData>& held, const std::vector<xOpendRuinsData>& again,
                                bool times) {
        ASSERT_EQ(again.size(), held.size());
        for (const xOpendRuinsData& ruin : held) {
            const auto found = std::find_if(again.begin(), again.end(),
                                            [&](const xOpendRuinsData& other) { return other.rn == ruin.rn; });
            ASSERT_NE(found, again.end()) << ruin.rn;
            EXPECT_EQ(found->lv, ruin.lv) << ruin.rn;
            EXPECT_EQ(found->pun, ruin.pun) << ruin.rn;
            EXPECT_EQ(found->art, ruin.art) << ruin.rn;
            if (times) {
                EXPECT_EQ(found->ert, ruin.ert) << ruin.rn;
                EXPECT_EQ(found->set, ruin.set) << ruin.rn;
            }
        }
    }

    void addFault(std::int32_t command, const village::test::AnswerFault& fault) {
        this->game().controls().addFault(
            {.kind = fault.kind, .value = fault.value, .command = command, .times = fault.times});
    }
    // A sweep case after its request: the realm's map working again (as `working` says) or an error, the answer
    // in, the player told of the fault or not, and an error message leading through the update gate back to a
    // settled client.
    template <typename Map, typename Working>
    void expectMapOutcome(bool told, Working working) {
        ASSERT_TRUE(this->client().waitUntil(
            [&] {
                Map* shown = driver::Client::currentScreen<Map>();
                return this->errorShown() || (shown != nullptr && working(*shown));
            },
            village::test::kAnswerWait, "the map again or an error"));
        ASSERT_TRUE(this->client().waitUntil([&] { return this->errorShown() || this->settle(); },
                                             village::test::kAnswerWait, "the answer or an error"));
        this->client().advance(2);
        EXPECT_EQ(this->errorShown(), told);
        if (this->errorShown()) {
            this->restartFromErrorMessage();
        }
        ASSERT_TRUE(this->settle());
    }

    // A sweep of the maps of other players' ruins: nobody found is not a failure, so every search of the case
    // finds someone, also a search that the fault makes the client send again.
    void queueFoundSearches(const village::test::AnswerFault& fault) {
        std::vector<std::uint64_t> draws;
        for (int sent = 0; sent <= fault.times; ++sent) {
            draws.insert(draws.end(), {1, 0});
        }
        this->game().controls().queueDraws(draws);
    }
    // Such a case once its list has been asked for: the map with the player found, or an error message leading
    // through the update gate; the list changes nothing the player holds, so a login then finds the server's
    // player.
    void expectVisitOutcome(const village::test::AnswerFault& fault, const RuinVisitRootLayer* map) {
        this->client().advance(1);
        EXPECT_EQ(this->errorShown(), village::test::isTold(fault, false, true));
        if (this->errorShown()) {
            this->restartFromErrorMessage();
        } else {
            ASSERT_NE(map, nullptr);
            EXPECT_TRUE(map->shown()->isRandomDataGetSuccess());
        }
        ASSERT_TRUE(this->settle());
        this->logIn();
    }
};

}  // namespace ruins::test
