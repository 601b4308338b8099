// The journeys of the summon scene and the encyclopedia: a new player follows the upbringing scene's summon
// button, hatches for gold, meets the pet in the list and discovered in the book; the veteran hatches from an
// owned egg and from both kinds of stones until the slots are full, and the eggs still answer after the
// full-slot message. Each ends by logging in again to the same pets, items and gold.
#include <algorithm>

#include "PetMaterialJourney.h"
#include "data/rules/Inventory.h"
#include "data/tables/PetTables.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "pet/PetExplanationScene.h"
#include "pet/PetInfoLayer.h"
#include "pet/PetInfoPopup.h"
#include "pet/PetUpbringingRootLayer.h"

namespace {

using pet::test::PetMaterialJourney;

TEST_F(PetMaterialJourney, ANewPlayerHatchesForGoldAndFindsThePetInTheListAndTheBook) {
    startNewcomer("pet-newcomer");
    ASSERT_TRUE(ex_pUserGameInfo->ownPets.empty());
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    auto* pets = openScreen<PetUpbringingRootLayer>(scenes::PetUpbringing{});
    ASSERT_NE(pets, nullptr);
    ASSERT_NE(pets->button(PetUpbringingRootLayer::kSummonTag), nullptr);
    tapNode(*pets->button(PetUpbringingRootLayer::kSummonTag)->sprite());
    PetSummonScene* summon = nextScreen<PetSummonScene>(nullptr);
    ASSERT_NE(summon, nullptr);
    // No egg owned: the first egg shows its gold price and asks with the player's gold.
    ASSERT_TRUE(summon->egg(0)->priceLabel()->isVisible());
    game().controls().queueDraws({0});
    const int hatchedPetNo = [&] {
        tapEgg(*summon, 0);
        EXPECT_TRUE(summon->messages().isOpen());
        EXPECT_TRUE(client().tapLabel(text("common_097")));
        client().waitUntil([&] { return summon->pictureLayer() != nullptr; }, hero::test::kAnswerWait, "the pet");
        return summon->hatchedPetNo();
    }();
    ASSERT_EQ(hatchedPetNo, 100101);  // the first pet of the first degree, its first own number
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold - 800);
    EXPECT_EQ(summon->statsLayer()->ownPetNo(), hatchedPetNo);
    // The picture opens the pet's details; the back key closes only them.
    tapNode(*summon->pictureLayer()->picture());
    ASSERT_TRUE(summon->detailPopup()->isOpen());
    client().pressBack();
    client().advance(0.6);
    EXPECT_FALSE(summon->detailPopup()->isOpen());
    EXPECT_EQ(driver::Client::currentScreen<PetSummonScene>(), summon);

    // The list of the upbringing tab holds it.
    summon->petTopButtonTouched(summon->tabBar(), PetTopButtonLayer::kUpbring);
    pets = nextScreen<PetUpbringingRootLayer>(nullptr);
    ASSERT_NE(pets, nullptr);
    ASSERT_NE(pets->selectedPet(), nullptr);
    EXPECT_EQ(pets->selectedPet()->opn, hatchedPetNo);

    // The book shows it discovered, on the first slot of the first page, and the others not.
    pets->petTopButtonTouched(pets->tabBar(), PetTopButtonLayer::kEncyclopedia);
    auto* book = nextScreen<PetExplanationScene>(nullptr);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(settle());
    client().advance(0.3);
    EXPECT_NE(book->slotPicture(0), nullptr);
    EXPECT_FALSE(book->questionMark(0)->isVisible());
    EXPECT_TRUE(book->questionMark(1)->isVisible());
    EXPECT_EQ(book->counterLabel()->string(), "1 / " + std::to_string(book->petList().size()));
    // Its close goes back to the upbringing scene that opened it.
    tapNode(*book->button(PetExplanationScene::kCloseTag)->sprite());
    EXPECT_NE(nextScreen<PetUpbringingRootLayer>(pets), nullptr);
    expectSameAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold - 800);
}

TEST_F(PetMaterialJourney, TheVeteranHatchesFromAnEggAndStonesUntilTheSlotsAreFullAndTheEggsStillAnswer) {
    start();
    // Three slots free, whatever the veteran holds.
    editPlayer([](server::PlayerRecord& player) {
        player.game.ui.opsc = static_cast<int32_t>(player.game.ownPets.size()) + 3;
    });
    logIn();
    const size_t pets = ex_pUserGameInfo->ownPets.size();
    const int64_t eggs = rules::ownedCount(*ex_pUserGameInfo, 20103);
    const int64_t rareEggs = rules::ownedCount(*ex_pUserGameInfo, 20104);
    ASSERT_GE(eggs, 1);
    ASSERT_GE(rareEggs, 1);
    const int64_t gold = ex_pUserGameInfo->ui.gd;
    const int32_t dia = ex_pUserGameInfo->ui.dia;

    auto* summon = openScreen<PetSummonScene>(scenes::PetSummon{});
    ASSERT_NE(summon, nullptr);
    EXPECT_FALSE(summon->egg(0)->priceLabel()->isVisible());  // an owned egg shows its count
    summon = hatch(*summon, 0);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, 20103), eggs - 1);
    summon = hatch(*summon, 2);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, 20101), 12 - 5);
    summon = hatch(*summon, 3);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, 20102), 12 - 10);
    ASSERT_EQ(ex_pUserGameInfo->ownPets.size(), pets + 3);
    const auto degree = [pets](size_t index) { return ex_pUserGameInfo->ownPets[pets + index].opn / 100000; };
    EXPECT_EQ(degree(1), 5);
    EXPECT_EQ(degree(2), 6);

    // Full: the rare egg asks, then the slots refuse; the message closes and the eggs answer again.
    tapEgg(*summon, 1);
    ASSERT_TRUE(client().tapLabel(text("common_097")));
    client().advance(0.3);
    ASSERT_TRUE(summon->messages().isOpen());
    EXPECT_EQ(summon->messages().current()->text, text("petsummonscene_010"));
    ASSERT_TRUE(client().tapLabel(text("common_000")));
    client().advance(0.3);
    EXPECT_FALSE(summon->messages().isOpen());
    EXPECT_FALSE(summon->isDeciding());
    EXPECT_EQ(rules::ownedCount(*ex_pUserGameInfo, 20104), rareEggs);
    tapEgg(*summon, 2);
    ASSERT_TRUE(summon->messages().isOpen());
    EXPECT_NE(summon->messages().current()->text.find(std::to_string(7)), std::string::npos);
    client().pressBack();
    client().advance(0.6);
    EXPECT_FALSE(summon->messages().isOpen());
    EXPECT_FALSE(summon->isDeciding());
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, gold);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, dia);
    expectSameAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->ownPets.size(), pets + 3);
}

}  // namespace
