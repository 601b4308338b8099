// The plunder scene as a player plays it, against the local server: the veteran beats a target and comes back
// to its success mark, refreshes the targets for ruby and then for free; sends a convoy, spends its trip in the
// background, claims it with the raids on it, takes revenge on one raider and deletes another record; searches
// a ruin for a free slot, plunders it and claims its gold once held; helps a guild mate against an occupier.
// Each ends by logging in again to the same counts, purses and lists.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/scenes/AirshipArgs.h"
#include "JourneyFixture.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "airships/plunder/ConvoyLayer.h"
#include "airships/plunder/PlunderLayer.h"
#include "airships/plunder/PlunderRootLayer.h"
#include "airships/plunder/RevengeListLayer.h"
#include "application/NativeEntries.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Sprite.h"
#include "localserver/TestControls.h"
#include "localserver/accounts/StartingAccounts.h"
#include "network/ServerClock.h"
#include "ruins/RuinVisitRootLayer.h"

namespace airships::test {
namespace {

using village::test::kAnswerWait;

class AirshipsPlunderJourney : public village::test::VillageJourneyFixture {
  protected:
    void startVeteran() {
        start(std::string(server::kVeteranMemberId));
        game().controls().setFightOutcome(true);
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static const SettingTemplate& setting() { return ex_pTemplateData->setting(); }

    // The scene as the shipyard's transport button opens it, once its list is in.
    PlunderRootLayer* openPlunder() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}),
                                               0.2);
        AirshipShipyardRootLayer* yard = client().waitForScreen<AirshipShipyardRootLayer>();
        if (yard == nullptr || !press(yard->button(AirshipShipyardRootLayer::kTransportTag))) {
            return nullptr;
        }
        return plunderAtRest();
    }
    PlunderRootLayer* plunderAtRest() {
        PlunderRootLayer* scene = nullptr;
        const bool rested = client().waitUntil(
            [&] {
                scene = driver::Client::currentScreen<PlunderRootLayer>();
                return scene != nullptr && scene->IsTouchEnable();
            },
            kAnswerWait, "the plunder scene open to touches");
        return rested ? scene : nullptr;
    }
    bool press(const ButtonSet::Button* button) {
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        client().advance(0.3);
        return true;
    }
    // The battle played (or skipped) to its reward window and left.
    bool playBattle() {
        combat::CombatRootLayer* battle = client().waitForScreen<combat::CombatRootLayer>(kAnswerWait);
        if (battle == nullptr) {
            return false;
        }
        // The server lets the veteran skip: a long fight against a full party ends at once.
        if (client().waitUntil(
                [battle] { return battle->skipButton() != nullptr && battle->skipButton()->isVisible(); }, 10,
                "the skip button")) {
            tapNode(*battle->skipButton()->sprite());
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
    // The plunder dashboard asked anew, once at rest.
    PlunderDashBoardRootLayer* openBoard() {
        eng::Director::instance().replaceScene(
            scenes::build(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0}), 0.2);
        // The screen before it stays current until the fade is over.
        client().advance(0.5);
        return boardAtRest();
    }
    PlunderDashBoardRootLayer* boardAtRest() {
        PlunderDashBoardRootLayer* board = nullptr;
        const bool rested = client().waitUntil(
            [&] {
                board = driver::Client::currentScreen<PlunderDashBoardRootLayer>();
                return board != nullptr && board->IsTouchEnable() && board->pager() != nullptr;
            },
            kAnswerWait, "the dashboard at rest");
        return rested ? board : nullptr;
    }
    // A map of another player's ruins, its list in and its transition open.
    template <typename Map>
    Map* mapAtRest() {
        Map* map = nullptr;
        const bool rested = client().waitUntil(
            [&] {
                map = driver::Client::currentScreen<Map>();
                return map != nullptr && map->IsTouchEnable() && map->shown() != nullptr;
            },
            kAnswerWait, "the ruins' map at rest");
        return rested ? map : nullptr;
    }
    // The shown ruin of that status, or 0.
    static int32_t ruinOfStatus(const RuinVisitRootLayer& map, bool occupied) {
        const auto now = static_cast<int32_t>(time_error_adjustment());
        for (const xOpendRuinsData& ruin : map.shown()->ruins) {
            const int32_t status = ruin.getRuinIconStatus(now);
            if (occupied ? status == kRuinIconOccupied : status != kRuinIconShielded) {
                return ruin.rn;
            }
        }
        return 0;
    }
    // The ruin's window opened and its plain attack chosen, the battle played to the dashboard.
    bool attackRuin(RuinVisitRootLayer& map, int32_t ruinNo) {
        if (ruinNo == 0 || !press(map.spot(ruinNo).button)) {
            return false;
        }
        return client().tapLabel(text("common_119")) && playBattle() && boardAtRest() != nullptr;
    }
    static std::vector<std::string> nicknames() {
        std::vector<std::string> names;
        for (const xPlunderTargetList& target : ex_pUserGameInfo->plunderTargets) {
            names.push_back(target.nick);
        }
        return names;
    }
};

TEST_F(AirshipsPlunderJourney, ABeatenTargetShowsItsMarkAndTheRefreshIsPaidThenFree) {
    startVeteran();
    PlunderRootLayer* scene = openPlunder();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->plunderTargets.size(), 6u);
    const int32_t plunders = ex_pUserGameInfo->ui.dpc;

    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kShipTag)));
    ASSERT_TRUE(scene->targetPopup().isOpen());
    ASSERT_TRUE(client().tapLabel(text("plunderlayer_000")));
    EXPECT_EQ(ex_pUserGameInfo->ui.dpc, plunders + 1);
    ASSERT_TRUE(playBattle());
    scene = plunderAtRest();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->plunderTargets[0].pr, 1);
    EXPECT_TRUE(scene->successMark(0)->isVisible());
    EXPECT_FALSE(scene->nameLabel(0)->isVisible());

    // Before its time the refresh costs its ruby.
    const int32_t ruby = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRefreshTag)));
    ASSERT_TRUE(scene->messages().isOpen());
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    scene = plunderAtRest();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, ruby - setting().plundertargetsrefreshruby);
    EXPECT_EQ(ex_pUserGameInfo->plunderTargets[0].pr, 0);

    // With every target plundered, it is free.
    editPlayer([](server::PlayerRecord& player) {
        for (xPlunderTargetList& target : player.game.plunderTargets) {
            target.pr = 1;
        }
    });
    for (xPlunderTargetList& target : ex_pUserGameInfo->plunderTargets) {
        target.pr = 1;
    }
    const int32_t before = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRefreshTag)));
    EXPECT_FALSE(scene->messages().isOpen());
    scene = plunderAtRest();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, before);
    const std::vector<std::string> drawn = nicknames();

    ASSERT_TRUE(settle());
    const xUserInfo held = ex_pUserGameInfo->ui;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dpc, held.dpc);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, held.rb);
    scene = openPlunder();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(nicknames(), drawn);
}

TEST_F(AirshipsPlunderJourney, AConvoyClaimedAfterTheBackgroundBringsItsRaidsToRevengeAndDelete) {
    startVeteran();
    editPlayer([](server::PlayerRecord& player) { player.game.plunderDefenses.clear(); });
    ex_pUserGameInfo->plunderDefenses.clear();
    PlunderRootLayer* scene = openPlunder();
    ASSERT_NE(scene, nullptr);
    const int64_t gold = ex_pUserGameInfo->ui.gd;

    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kConvoyTag)));
    ASSERT_TRUE(scene->convoyPopup().isOpen());
    ASSERT_TRUE(client().tapLabel(text("convoylayer_003")));
    ASSERT_TRUE(settle());
    EXPECT_NE(ex_pUserGameInfo->ui.cft, 0);
    EXPECT_FALSE(scene->button(PlunderRootLayer::kArrivalTag)->isVisible());

    // The trip passes while the game is in the background.
    native::pause();
    const int64_t away = setting().convoysecs + 10;
    client().clock().advance(away * 1000);
    game().clock().advance(away);
    native::resume();
    client().advance(0.5);
    ASSERT_TRUE(scene->button(PlunderRootLayer::kArrivalTag)->isVisible());
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kArrivalTag)));
    ASSERT_TRUE(
        client().waitUntil([&] { return scene->convoyResultPopup().isOpen(); }, kAnswerWait, "the convoy's result"));
    EXPECT_EQ(ex_pUserGameInfo->ui.cft, 0);
    EXPECT_GT(ex_pUserGameInfo->ui.gd, gold);
    ASSERT_EQ(ex_pUserGameInfo->plunderDefenses.size(), 2u);
    EXPECT_EQ(scene->revengeBadge()->string(), "1");
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    client().advance(0.5);

    // The raider who won is revenged; the one the guards held off is deleted.
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRevengeTag)));
    RevengeListLayer* list = scene->revengeList();
    ASSERT_NE(list, nullptr);
    const auto& defenses = ex_pUserGameInfo->plunderDefenses;
    const auto won = std::find_if(defenses.begin(), defenses.end(), [](const auto& d) { return d.vs == 0; });
    ASSERT_NE(won, defenses.end());
    const int32_t revenged = won->pdn;
    ASSERT_TRUE(press(list->button(static_cast<int>(won - defenses.begin()))));
    ASSERT_TRUE(playBattle());
    scene = plunderAtRest();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->revengeBadge()->string(), "0");
    ASSERT_TRUE(press(scene->button(PlunderRootLayer::kRevengeTag)));
    list = scene->revengeList();
    ASSERT_NE(list, nullptr);
    const auto held = std::find_if(defenses.begin(), defenses.end(), [](const auto& d) { return d.vs == 1; });
    ASSERT_NE(held, defenses.end());
    ASSERT_TRUE(press(list->button(RevengeListLayer::kDeleteTag + static_cast<int>(held - defenses.begin()))));
    ASSERT_EQ(defenses.size(), 1u);
    EXPECT_EQ(defenses[0].pdn, revenged);
    EXPECT_EQ(defenses[0].vs, 2);

    ASSERT_TRUE(settle());
    const xUserGameInfo kept = *ex_pUserGameInfo;
    logIn();
    const xUserGameInfo& again = *ex_pUserGameInfo;
    EXPECT_EQ(again.ui.gd, kept.ui.gd);
    EXPECT_EQ(again.ui.hr, kept.ui.hr);
    EXPECT_EQ(again.ui.cft, 0);
    EXPECT_EQ(again.ui.dcc, kept.ui.dcc);
    ASSERT_EQ(again.plunderDefenses.size(), 1u);
    EXPECT_EQ(again.plunderDefenses[0].vs, 2);
}

TEST_F(AirshipsPlunderJourney, AClaimWhoseAnswersAreLostTwiceRestartsAndCountsTheRewardOnce) {
    startVeteran();
    const auto now = static_cast<std::int32_t>(game().clock().now());
    editPlayer([&](server::PlayerRecord& player) {
        player.game.plunderRuinSlots = {
            {.prn = 1, .prun = 900004, .prnick = "Rowan", .prrn = 2, .prlv = 1, .rgd = 900, .ps = 2, .pt = now - 10}};
    });
    logIn();
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    eng::Director::instance().replaceScene(
        scenes::build(scenes::PlunderDashBoard{.fromScene = -1, .refresh = true, .page = 0}), 0.2);
    PlunderDashBoardRootLayer* board = nullptr;
    ASSERT_TRUE(client().waitUntil(
        [&] {
            board = driver::Client::currentScreen<PlunderDashBoardRootLayer>();
            return board != nullptr && board->IsTouchEnable() && board->pager() != nullptr;
        },
        kAnswerWait, "the dashboard at rest"));
    game().controls().addFault({.kind = server::Fault::Kind::DropAfterApplying, .command = 8071, .times = 2});
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kSlotTag)));
    ASSERT_TRUE(client().waitUntil([] { return errorShown(); }, kAnswerWait, "the error"));
    restartFromErrorMessage();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + 900);
    // The server has given the veteran all its slots; the claimed one is free again.
    ASSERT_FALSE(ex_pUserGameInfo->plunderRuinSlots.empty());
    EXPECT_EQ(ex_pUserGameInfo->plunderRuinSlots[0].prn, 1);
    EXPECT_EQ(ex_pUserGameInfo->plunderRuinSlots[0].ps, 0);
}

TEST_F(AirshipsPlunderJourney, ASlotsSearchFindsNobodyThenATargetWhoseRuinIsHeldToItsEndAndClaimed) {
    startVeteran();
    editPlayer([](server::PlayerRecord& player) { player.game.plunderRuinSlots.clear(); });
    PlunderDashBoardRootLayer* board = openBoard();
    ASSERT_NE(board, nullptr);
    // The first search finds nobody; the next, Oona.
    game().controls().queueDraws({0});
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kSlotTag)));
    RuinPlunderRootLayer* map = client().waitForScreen<RuinPlunderRootLayer>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(client().waitUntil([&] { return map->messages().isOpen(); }, kAnswerWait, "the empty search"));
    EXPECT_EQ(map->messages().current()->text, text("common_243"));
    game().controls().queueDraws({1, 3});
    ASSERT_TRUE(client().tapLabel(text("common_244")));
    map = mapAtRest<RuinPlunderRootLayer>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->shown()->unm, "Oona");

    // The bag and back: the same target at once.
    ASSERT_TRUE(press(map->bottomBar()->button(XBottomSmallIconSetLayer::kBag)));
    ASSERT_TRUE(client().waitUntil([] { return driver::Client::currentScreen<RuinVisitRootLayer>() == nullptr; },
                                   kAnswerWait, "the bag"));
    client().advance(1);
    client().pressBack();
    map = mapAtRest<RuinPlunderRootLayer>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->shown()->unm, "Oona");

    ASSERT_TRUE(attackRuin(*map, ruinOfStatus(*map, false)));
    ASSERT_FALSE(ex_pUserGameInfo->plunderRuinSlots.empty());
    const xPlunderRuinInfoData held = ex_pUserGameInfo->plunderRuinSlots[0];
    EXPECT_EQ(held.ps, 2);
    EXPECT_EQ(held.prnick, "Oona");
    ASSERT_GT(held.rgd, 0);

    // The hold runs out while the game is in the background; the slot's gold is claimed.
    native::pause();
    const int64_t away = held.pt - time_error_adjustment() + 10;
    client().clock().advance(away * 1000);
    game().clock().advance(away);
    native::resume();
    board = openBoard();
    ASSERT_NE(board, nullptr);
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kSlotTag)));
    ASSERT_TRUE(client().waitUntil([&] { return board->rewardPopup() != nullptr; }, kAnswerWait, "the reward"));
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + held.rgd);

    ASSERT_TRUE(settle());
    const std::vector<xPlunderRuinInfoData> slots = ex_pUserGameInfo->plunderRuinSlots;
    logIn();
    ASSERT_EQ(ex_pUserGameInfo->plunderRuinSlots.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(ex_pUserGameInfo->plunderRuinSlots[i].prn, slots[i].prn);
        EXPECT_EQ(ex_pUserGameInfo->plunderRuinSlots[i].ps, slots[i].ps);
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + held.rgd);
}

TEST_F(AirshipsPlunderJourney, AGuildMateIsHelpedAgainstAnOccupierAndTheHelpTabWaitsOutItsCoolDown) {
    startVeteran();
    PlunderDashBoardRootLayer* board = openBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kHelpTabTag)));
    GuildHelpDashBoardRootLayer* help = nullptr;
    ASSERT_TRUE(client().waitUntil(
        [&] {
            help = driver::Client::currentScreen<GuildHelpDashBoardRootLayer>();
            return help != nullptr && help->IsTouchEnable() && help->button(GuildHelpDashBoardRootLayer::kHelpTag);
        },
        kAnswerWait, "the guild mates"));
    ASSERT_TRUE(press(help->button(GuildHelpDashBoardRootLayer::kHelpTag)));
    RuinHelpRootLayer* map = mapAtRest<RuinHelpRootLayer>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(attackRuin(*map, ruinOfStatus(*map, true)));
    const auto now = static_cast<int32_t>(time_error_adjustment());
    EXPECT_GT(ex_pUserGameInfo->ui.rht, now);

    board = boardAtRest();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(press(board->button(PlunderDashBoardRootLayer::kHelpTabTag)));
    ASSERT_TRUE(board->messages().isOpen());
    EXPECT_EQ(board->messages().current()->text, text("common_223"));
    ASSERT_TRUE(client().tapLabel(text("common_000")));

    ASSERT_TRUE(settle());
    const int32_t coolDown = ex_pUserGameInfo->ui.rht;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.rht, coolDown);
}

}  // namespace
}  // namespace airships::test
