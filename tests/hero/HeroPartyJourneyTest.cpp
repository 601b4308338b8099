// Journeys through the party formation with the real client and a real local server, from the village's
// bottom menu: placing, swapping, benching and moving heroes, the pub and back, dismissals, and opening the
// hidden-weapon slot for a hero; raising army skills on two pages, and a refused level-up. Each ends by logging in
// again to the positions the screen left.
#include <map>

#include "JourneyFixture.h"
#include "data/rules/ArmySkills.h"
#include "data/tables/SettingTemplate.h"
#include "hero/armyskill/ArmySkillRootLayer.h"
#include "hero/formation/FormationRootLayer.h"
#include "hero/formation/HiddenWeaponOpenPopup.h"
#include "localserver/TestControls.h"

namespace village::test {
namespace {

using Formation = FormationRootLayer;

class HeroPartyJourney : public VillageJourneyFixture {
  protected:
    // The formation through the village's bottom menu.
    Formation* openFormation() {
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (!village) {
            return nullptr;
        }
        client().advance(1);
        client().tap(at({747, 425}));
        client().advance(0.5);
        client().tap(at({village->bottomMenu()->buttonX(BottomRightButtonSetLayer::Formation), 425}));
        return client().waitForScreen<Formation>();
    }
    // The middle of a reserve or grid place, or the hidden slot.
    void tapReserve(int place) {
        client().tap(at({(place % 2 == 0 ? 70.0f : 154.0f) + 42, 110.0f + 84.0f * static_cast<float>(place / 2) + 42}));
        client().advance(0.4);
    }
    void tapGrid(int place) {
        client().tap(at({626.0f - 93.0f * static_cast<float>(place / 3) + 42,
                         141.0f + 93.0f * static_cast<float>(place % 3) + 42}));
        client().advance(0.4);
    }
    void tapHidden() {
        client().tap(at({365, 275}));
        client().advance(0.4);
    }
    void tapText(const std::string& key) {
        ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text(key))) << key << "\n" << client().describeScreen();
        client().advance(0.5);
    }
    static std::map<int, int> positions() {
        std::map<int, int> result;
        for (const xOwnHero& hero : ex_pUserGameInfo->ownHeroes) {
            result[hero.hn] = hero.pos;
        }
        return result;
    }
    // The screen is left the way the journey chose; the requests it sent have reached the server once the
    // login behind them has its answer.
    void expectSameAfterLogin(const std::map<int, int>& kept, int sw) {
        logIn();
        EXPECT_EQ(positions(), kept);
        EXPECT_EQ(ex_pUserGameInfo->ui.sw, sw);
    }
};

TEST_F(HeroPartyJourney, PlaceSwapBenchAndMoveHeroesGoToThePubAndBackAndDismissHeroes) {
    start("veteran");
    // Hero 24 joins 25 on the bench, and 25 wears a soul.
    editPlayer([](server::PlayerRecord& player) {
        player.game.getOwnHeroAtHeroNo(24)->pos = kNoFormationPosition;
        player.game.getOwnHeroAtHeroNo(25)->soul[0] = 90001001;
    });
    logIn();
    Formation* screen = openFormation();
    ASSERT_NE(screen, nullptr);
    const int mainHero = ex_pUserGameInfo->ownHeroes[0].hn;
    EXPECT_EQ(screen->board().grid, (std::array<int32_t, 9>{mainHero, 21, 22, 23, 0, 0, 0, 0, 0}));
    EXPECT_EQ(screen->board().reserve[0], 24);
    EXPECT_EQ(screen->board().reserve[1], 25);

    // The equipped hero is refused.
    tapReserve(1);
    tapText("common_182");
    ASSERT_TRUE(screen->messages().isOpen());
    tapText("common_000");
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes.size(), 6u);

    tapReserve(0);  // 24 to a free place
    tapGrid(5);
    tapReserve(0);  // 25 swaps with 21
    tapGrid(1);
    tapGrid(0);  // the main hero moves within the grid
    tapGrid(8);
    tapGrid(3);  // 23 to the bench
    tapReserve(1);
    EXPECT_EQ(screen->board().grid, (std::array<int32_t, 9>{0, 25, 22, 0, 0, 24, 0, 0, mainHero}));
    EXPECT_EQ(screen->board().reserve[0], 21);
    EXPECT_EQ(screen->board().reserve[1], 23);

    // Both bare heroes of the bench are dismissed; each time the screen is built again.
    for (int round = 0; round < 2; ++round) {
        tapReserve(0);
        tapText("common_182");
        tapText("formationscene_008");
        ASSERT_TRUE(client().waitUntil(
            [&] { return runningRootLayer<Formation>() && runningRootLayer<Formation>()->messages().isOpen(); }, 2,
            "the dismissal notice"));
        tapText("common_000");
        screen = client().waitForScreen<Formation>();
        ASSERT_NE(screen, nullptr);
    }
    EXPECT_EQ(ex_pUserGameInfo->firedHeroes.size(), 2u);

    // Places are free and the bench is empty: the pub, and back to the same grid.
    ASSERT_TRUE(screen->button(Formation::kPubTag)->isVisible());
    tapText("formationscene_006");
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* running = runningRootLayer<XBaseLayer>();
            return running != nullptr && running->sceneNo() == Scene::Pub;
        },
        3, "the pub"));
    client().advance(0.5);
    // The pub's greeting goes with a touch; then the back key leaves.
    client().tap(at({400, 240}));
    client().advance(0.3);
    client().pressBack();
    screen = client().waitForScreen<Formation>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->board().grid, (std::array<int32_t, 9>{0, 25, 22, 0, 0, 24, 0, 0, mainHero}));

    const std::map<int, int> kept = positions();
    client().tap(at({736 + 23, 4 + 23}));
    ASSERT_NE(client().waitForScreen<VillageRootLayer>(), nullptr);
    expectSameAfterLogin(kept, 0);
    EXPECT_EQ(ex_pUserGameInfo->firedHeroes.size(), 2u);
}

TEST_F(HeroPartyJourney, OpenTheHiddenWeaponSlotAndPlaceAHeroInIt) {
    start("veteran");
    Formation* screen = openFormation();
    ASSERT_NE(screen, nullptr);
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    const size_t items = ex_pUserGameInfo->ownItems.size();
    ASSERT_TRUE(screen->hiddenLock()->isVisible());
    tapHidden();
    ASSERT_TRUE(screen->purchase()->isOpen());
    tapText("formationscene_011");
    // Paid at once; the busy circle turns until the answer, then the slot opens with its animation.
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold - ex_pTemplateData->setting().secretweaponneedgold);
    ASSERT_TRUE(client().waitUntil([&] { return ex_pUserGameInfo->ui.sw == 1; }, kAnswerWait, "the opened slot"));
    EXPECT_TRUE(screen->isOpeningSlot());
    EXPECT_FALSE(screen->hiddenLock()->isVisible());
    EXPECT_GT(ex_pUserGameInfo->ownItems.size(), items);
    ASSERT_TRUE(client().waitUntil([&] { return !screen->isOpeningSlot(); }, 3, "the end of the animation"));
    tapReserve(0);
    const int32_t benched = screen->pickedHero();
    ASSERT_NE(benched, 0);
    tapHidden();
    EXPECT_EQ(screen->board().hidden, benched);
    EXPECT_EQ(ex_pUserGameInfo->getOwnHeroAtHeroNo(benched)->pos, 9);

    const std::map<int, int> kept = positions();
    const size_t owned = ex_pUserGameInfo->ownItems.size();
    client().tap(at({736 + 23, 4 + 23}));
    ASSERT_NE(client().waitForScreen<VillageRootLayer>(), nullptr);
    expectSameAfterLogin(kept, 1);
    EXPECT_EQ(ex_pUserGameInfo->ownItems.size(), owned);
}

class HeroArmySkillJourney : public HeroPartyJourney {
  protected:
    // The army skills through the village's bottom menu.
    ArmySkillRootLayer* openArmySkills() {
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (!village) {
            return nullptr;
        }
        client().advance(1);
        client().tap(at({747, 425}));
        client().advance(0.5);
        client().tap(at({village->bottomMenu()->buttonX(BottomRightButtonSetLayer::ArmySkill), 425}));
        return client().waitForScreen<ArmySkillRootLayer>();
    }
    // The level-up button of the entry at that place of the current page.
    void raise(ArmySkillRootLayer& screen, size_t index) {
        ButtonSet::Button* button = screen.levelUpButton(index);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << index;
        tapNode(*button->sprite());
        client().advance(2.5);  // the level-up effect
    }
    static int levelOf(int tacticsNo) { return rules::tacticsLevel(*ex_pUserGameInfo, tacticsNo); }
};

TEST_F(HeroArmySkillJourney, RaiseSkillsOnTwoPagesUntilThePointsRunOut) {
    start("veteran");
    editPlayer([](server::PlayerRecord& player) { player.game.ui.sp = 40; });
    logIn();
    ArmySkillRootLayer* screen = openArmySkills();
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(screen->pageCount(), 2);
    // The first skills cost 8, 8, then on the next page 9 and 10: 40 points leave 5, less than any costs.
    raise(*screen, 0);
    raise(*screen, 1);
    client().tap(at({750, 268}));
    client().advance(1);
    ASSERT_EQ(screen->pager()->getCurrentScreen(), 1u);
    raise(*screen, 4);
    raise(*screen, 5);
    EXPECT_EQ(ex_pUserGameInfo->ui.sp, 5);
    for (size_t index = 0; index < screen->skills().size(); ++index) {
        EXPECT_FALSE(screen->levelUpButton(index)->isVisible()) << index;
    }
    const std::vector<int> levels{levelOf(1), levelOf(2), levelOf(5), levelOf(6)};
    EXPECT_EQ(levels, (std::vector<int>{1, 1, 1, 1}));
    client().tap(at({736 + 23, 4 + 23}));
    ASSERT_NE(client().waitForScreen<VillageRootLayer>(), nullptr);
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.sp, 5);
    EXPECT_EQ((std::vector<int>{levelOf(1), levelOf(2), levelOf(5), levelOf(6)}), levels);
}

TEST_F(HeroArmySkillJourney, ALevelUpAnsweredWithAnErrorRestartsTheClient) {
    start("veteran");
    ArmySkillRootLayer* screen = openArmySkills();
    ASSERT_NE(screen, nullptr);
    game().controls().addFault({server::Fault::Kind::ResultCode, 99, 5006});
    raise(*screen, 0);
    const std::string error = ex_pLocalLanguageDic->text("xbasenetwork_004");
    ASSERT_TRUE(client().waitUntil(
        [&] {
            auto* running = runningRootLayer<XBaseLayer>();
            return running && running->messages().current() && running->messages().current()->text == error;
        },
        kAnswerWait, "the error message"));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* running = driver::Client::currentScreen<XBaseLayer>();
            return running && running->sceneNo() == Scene::Update;
        },
        5, "the restart at the update gate"));
    // Logged in again, the player holds what the server kept.
    logIn();
    std::int64_t kept = -1;
    editPlayer([&](server::PlayerRecord& player) { kept = player.game.ui.sp; });
    EXPECT_EQ(ex_pUserGameInfo->ui.sp, kept);
}

}  // namespace
}  // namespace village::test
