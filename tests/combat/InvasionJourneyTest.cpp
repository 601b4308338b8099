// The pirate invasion's journeys, with the real client, real taps, the local server and a stepped clock:
// paying off the wait in the village, beating every ship and the boss through the door and the battle
// scene, collecting the reward and going home; and a client that starts again in mid-invasion finding the
// ships it beat still beaten. Each ends by logging in again and finding what the server kept.
#include "Common/widgets/XBaseNpcCutIn.h"
#include "combat/CombatRootLayer.h"
#include "combat/XBaseRewardPopup.h"
#include "combat/invasion/InvadeRootLayer.h"
#include "combat/invasion/PirateInvasionPopup.h"
#include "support/ClientServerAgreement.h"
#include "village/JourneyFixture.h"

namespace {

using combat::CombatRootLayer;

class CaveJourney : public village::test::VillageJourneyFixture {
  protected:
    // Taps the village's pirate icon once the village is at rest.
    void tapPirate(VillageRootLayer& village) {
        settle(village);
        tapNode(*village.topIcons().icon(VillageTopIcons::Pirate));
    }
    // The invasion with its ships standing and its touches open.
    InvadeRootLayer* invasionReady() {
        InvadeRootLayer* screen = client().waitForScreen<InvadeRootLayer>(10);
        if (screen != nullptr) {
            // Open for touches, or with the pirate speaking before the boss comes out.
            client().waitUntil(
                [&] { return screen->shipSprite(1) != nullptr && (screen->IsTouchEnable() || screen->dialogue()); },
                village::test::kAnswerWait, "the ships");
        }
        return screen;
    }
    // Chooses the ship, fights it through the door and the battle to the reward window, and goes on.
    InvadeRootLayer* fight(InvadeRootLayer& screen, int ship) {
        tapNode(*screen.shipSprite(ship));
        EXPECT_EQ(screen.selectedShip(), ship);
        tapNode(*screen.button(InvadeRootLayer::kCombatTag)->sprite());
        CombatRootLayer* battle = nullptr;
        if (!client().waitUntil([&] { return (battle = driver::Client::currentScreen<CombatRootLayer>()) != nullptr; },
                                village::test::kAnswerWait, "the battle")) {
            return nullptr;
        }
        // The veteran's VIP degree may skip.
        client().advance(1);
        if (ButtonSet::Button* skip = battle->skipButton(); skip != nullptr && skip->isVisible()) {
            tapNode(*skip->sprite());
        }
        client().waitUntil([&] { return battle->isRewardShown() && !battle->rewardWindow()->isBusy(); }, 120,
                           "the reward window");
        for (const int tag : {XBaseRewardPopup::kHeroButton, XBaseRewardPopup::kGoOnButton}) {
            client().advance(2);
            if (ButtonSet::Button* button = battle->rewardWindow()->buttons().find(tag);
                button != nullptr && button->isVisible()) {
                tapNode(*button->sprite());
            }
        }
        return invasionReady();
    }
    std::int64_t itemCount(std::int32_t templateNo) const {
        std::int64_t count = 0;
        for (const xOwnItem& item : ex_pUserGameInfo->ownItems) {
            count += item.in == templateNo ? item.cnt : 0;
        }
        return count;
    }
};

TEST_F(CaveJourney, PayOffTheInvasionsWaitBeatTheShipsAndTheBossCollectAndReturn) {
    game().controls().setFightOutcome(true);
    start("veteran");
    // The invasion set out as the veteran logged in; half an hour is paid off with dia.
    ASSERT_EQ(ex_pUserGameInfo->ui.ivst, 1);
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    const std::int32_t dia = ex_pUserGameInfo->ui.dia;
    tapPirate(*village);
    ASSERT_EQ(village->messageKind(), VillageRootLayer::MessageKind::InvasionReset);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("villagescene_010"))) << client().describeScreen();
    EXPECT_EQ(ex_pUserGameInfo->ui.ivst, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia - ex_pTemplateData->setting().invasionwaittimeresetprice);
    // The server ends the wait by the same rule: the planned arrival stays on both sides.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::clientAgreesWithServer(game()));
    client().advance(1);
    tapPirate(*village);

    InvadeRootLayer* screen = invasionReady();
    ASSERT_NE(screen, nullptr) << client().describeScreen();
    const int ships = ex_pInvasionDefenseStatus->shipCount();
    ASSERT_GE(ships, 1);
    const std::int32_t diaBefore = ex_pUserGameInfo->ui.dia;
    for (int ship = 1; ship <= ships; ++ship) {
        screen = fight(*screen, ship);
        ASSERT_NE(screen, nullptr) << "ship " << ship << ": " << client().describeScreen();
        client().advance(1);
        EXPECT_TRUE(screen->cross(ship)->isVisible()) << ship;
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, diaBefore - ships * ex_pTemplateData->setting().defenseinvasionspentdia);

    // The pirate speaks; the boss comes out once he is closed.
    ASSERT_TRUE(client().waitUntil([&] { return screen->dialogue() && !screen->dialogue()->isAnimating(); }, 5,
                                   "the pirate's word"));
    client().tap(at({400, 240}));
    ASSERT_TRUE(client().waitUntil([&] { return screen->IsTouchEnable(); }, 5, "the boss"));
    screen = fight(*screen, 0);
    ASSERT_NE(screen, nullptr) << client().describeScreen();

    const std::int64_t gold = ex_pUserGameInfo->ui.gd;
    ButtonSet::Button* collect = screen->button(InvadeRootLayer::kClearRewardTag);
    ASSERT_TRUE(collect->isVisible());
    tapNode(*collect->sprite());
    ASSERT_TRUE(client().waitUntil([&] { return screen->popup() != nullptr; }, village::test::kAnswerWait,
                                   "the reward's window"));
    const xInvasionDefenseClearRewardData reward = *ex_pInvasionDefenseClearRewardData;
    ASSERT_TRUE(reward.item.has_value());
    const std::int64_t items = itemCount(reward.item->in);
    client().waitUntil([&] { return !screen->isLevelUpPlaying(); }, 5, "the level-up");
    client().advance(0.5);
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000"))) << client().describeScreen();
    ASSERT_NE(client().waitForScreen<VillageRootLayer>(5), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + reward.rgd);

    // The server kept it all: the next invasion is on its way, the gold and the item are there, and the
    // wait's and the battles' dia were taken there as here.
    const std::int32_t diaLeft = ex_pUserGameInfo->ui.dia;
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, diaLeft);
    EXPECT_EQ(ex_pUserGameInfo->ui.ivst, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.nivt, reward.nivt);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold + reward.rgd);
    EXPECT_EQ(itemCount(reward.item->in), items);
}

TEST_F(CaveJourney, RestartInMidInvasionAndTheBeatenShipsStayBeaten) {
    game().controls().setFightOutcome(true);
    start("veteran");
    const std::int64_t now = game().clock().now();
    editPlayer([now](server::PlayerRecord& player) {
        player.game.ui.ivst = 2;
        player.game.ui.nivt = now;
    });
    logIn();
    VillageRootLayer* village = enterVillage();
    ASSERT_NE(village, nullptr);
    tapPirate(*village);
    InvadeRootLayer* screen = invasionReady();
    ASSERT_NE(screen, nullptr) << client().describeScreen();
    for (const int ship : {1, 2}) {
        screen = fight(*screen, ship);
        ASSERT_NE(screen, nullptr) << "ship " << ship << ": " << client().describeScreen();
    }
    const auto armies = ex_pInvasionDefenseStatus->armyDungeon;

    // The client starts again, from the logo to the village.
    client_.reset();
    start("veteran");
    EXPECT_EQ(ex_pUserGameInfo->ui.ivst, 3);
    EXPECT_EQ(ex_pInvasionDefenseStatus->tc, 0);  // nothing held
    village = enterVillage();
    ASSERT_NE(village, nullptr);
    tapPirate(*village);
    screen = invasionReady();
    ASSERT_NE(screen, nullptr) << client().describeScreen();
    EXPECT_EQ(screen->lastRefresh(), 0);
    EXPECT_EQ(ex_pInvasionDefenseStatus->armyDungeon, armies);
    client().advance(1);
    for (const int ship : {1, 2}) {
        EXPECT_TRUE(screen->cross(ship)->isVisible()) << ship;
        tapNode(*screen->shipSprite(ship));
        EXPECT_EQ(screen->selectedShip(), -1) << ship;
    }
    EXPECT_FALSE(screen->cross(3)->isVisible());
    screen = fight(*screen, 3);
    ASSERT_NE(screen, nullptr) << client().describeScreen();
    EXPECT_TRUE(screen->cross(3)->isVisible());
}

}  // namespace
