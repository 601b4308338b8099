// The rules of the pet material scenes, shared by the screens and the local server: which pets each scene's
// two lists offer, the stimulant's level cap, and what an outcome changes in the player state.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/rules/PetMaterials.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

using rules::PetMaterialAction;
using rules::PetPick;

constexpr int32_t kTopBuildup = 20;
constexpr int32_t kTopStimulant = 9;

class PetMaterialRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = &store_;
        SettingTemplate setting{};
        setting.maxpetbuilduplv = kTopBuildup;
        setting.maxpetstimulantlv = kTopStimulant;
        setting.pet3sopenlevel = 45;
        store_.block<SettingTemplate>().put(0, std::make_unique<SettingTemplate>(setting));
        // User levels 10, 20 and 30 allow stimulant levels 2, 2 and 5.
        for (const auto& [lv, cap] : {std::pair{10, 2}, std::pair{20, 2}, std::pair{30, 5}}) {
            LevelInfoTemplate row{};
            row.lv = lv;
            row.maxpetstimulantlv = cap;
            store_.block<LevelInfoTemplate>().put(tables::positionOf(LevelInfoTemplate::kTable, lv),
                                                  std::make_unique<LevelInfoTemplate>(row));
        }
        ItemTemplate treat{};
        treat.itemno = 20109;
        treat.itemtype = 20;
        store_.block<ItemTemplate>().put(tables::positionOf(ItemTemplate::kTable, 20109),
                                         std::make_unique<ItemTemplate>(treat));
        player_.ui.mhlv = 30;
        player_.ui.opn = 300101;
        player_.ownPets = {
            {.opn = 100101, .bulv = 3},            // degree 1
            {.opn = 300101, .bulv = kTopBuildup},  // degree 3, equipped, fully built up
            {.opn = 300201, .bulv = 5},            // degree 3
            {.opn = 400101, .bulv = kTopBuildup, .stlv = 4},
            {.opn = 400201, .bulv = kTopBuildup, .stlv = kTopStimulant},
            {.opn = 200101, .bulv = kTopBuildup},  // degree 2: never stimulated
            {.opn = 600101, .bulv = 1},            // degree 6
            {.opn = 300301, .bulv = 2},            // degree 3
        };
    }
    void TearDown() override { ex_pTemplateData = previous_; }

    std::vector<int32_t> list(PetMaterialAction action, PetPick pick, int32_t main = 0) const {
        return rules::petMaterialList(action, pick, player_, main, store_);
    }

    xTemplateData store_;
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
};

TEST_F(PetMaterialRules, EachSceneOffersItsPetsInTheStoredOrder) {
    using V = std::vector<int32_t>;
    struct Case {
        const char* name;
        PetMaterialAction action;
        PetPick pick;
        int32_t main;
        V expected;
    } cases[] = {
        // Strengthen: below the top build-up level, the equipped pet included; any material but the two.
        {"strengthen main", PetMaterialAction::Strengthen, PetPick::Main, 0, V{100101, 300201, 600101, 300301}},
        {"strengthen material", PetMaterialAction::Strengthen, PetPick::Material, 300201,
         V{100101, 400101, 400201, 200101, 600101, 300301}},
        // Synthesis: never the equipped pet, below degree 6 before the level opens it; material of one degree.
        {"synthesis main", PetMaterialAction::Synthesis, PetPick::Main, 0,
         V{100101, 300201, 400101, 400201, 200101, 300301}},
        {"synthesis material", PetMaterialAction::Synthesis, PetPick::Material, 300201, V{300301}},
        {"synthesis material, none", PetMaterialAction::Synthesis, PetPick::Material, 100101, V{}},
        // Stimulant: degree 3 and up, fully built up, not at the top stimulant level; the equipped one too.
        {"stimulant main", PetMaterialAction::Stimulant, PetPick::Main, 0, V{300101, 400101}},
        {"stimulant material", PetMaterialAction::Stimulant, PetPick::Material, 300101,
         V{100101, 300201, 400101, 400201, 200101, 600101, 300301}},
        {"no main pet, no material", PetMaterialAction::Strengthen, PetPick::Material, 999901, V{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list(c.action, c.pick, c.main), c.expected) << c.name;
    }
    // From the level that opens the top degree, a sixth-degree pet may be synthesised.
    player_.ui.mhlv = 45;
    EXPECT_EQ(list(PetMaterialAction::Synthesis, PetPick::Main),
              (V{100101, 300201, 400101, 400201, 200101, 600101, 300301}));
}

TEST_F(PetMaterialRules, TheStimulantCapFollowsTheUserLevelsRow) {
    const xOwnPet& four = player_.ownPets[3];
    EXPECT_EQ(rules::petStimulantCap(player_, store_), 5);
    EXPECT_TRUE(rules::isBelowStimulantCap(player_, four, store_));
    player_.ui.mhlv = 20;
    EXPECT_FALSE(rules::isBelowStimulantCap(player_, four, store_));
    // The level that allows more than level 4, and -1 when no row does.
    EXPECT_EQ(store_.getHeroLevelPetStimulantMaxLevelNext(four.stlv), 30);
    EXPECT_EQ(store_.getHeroLevelPetStimulantMaxLevelNext(5), -1);
    // A level without a row caps at 0.
    player_.ui.mhlv = 11;
    EXPECT_FALSE(rules::isBelowStimulantCap(player_, player_.ownPets[0], store_));
}

TEST_F(PetMaterialRules, AnOutcomeSpendsTheMaterialAndRaisesReplacesOrPaysBack) {
    const auto numbers = [](const xUserGameInfo& player) {
        std::vector<int32_t> list;
        for (const xOwnPet& pet : player.ownPets) {
            list.push_back(pet.opn);
        }
        return list;
    };
    {
        xUserGameInfo player = player_;
        rules::applyPetMaterialOutcome(player, store_, PetMaterialAction::Strengthen, 300201, 100101,
                                       {.success = true, .gold = 0});
        EXPECT_EQ(player.getOwnPetAtOwnPetNo(300201)->bulv, 6);
        EXPECT_EQ(player.getOwnPetAtOwnPetNo(100101), nullptr);
    }
    {
        // A failure adds its gold as a 64-bit amount and its item to the own items.
        xUserGameInfo player = player_;
        player.ui.gd = 5'000'000'000;
        rules::removeOwnPet(player, 100101);  // a strengthen spends the material as it starts
        rules::applyPetMaterialOutcome(
            player, store_, PetMaterialAction::Strengthen, 300201, 100101,
            {.success = false, .item = xOwnItem{.on = 20109000, .in = 20109, .cnt = 2}, .gold = 1200});
        EXPECT_EQ(player.ui.gd, 5'000'001'200);
        EXPECT_EQ(player.getOwnPetAtOwnPetNo(300201)->bulv, 5);
        ASSERT_EQ(player.ownItems.size(), 1u);
        EXPECT_EQ(player.ownItems[0].cnt, 2);
        EXPECT_EQ(player.ownPets.size(), player_.ownPets.size() - 1);
    }
    {
        // A synthesis takes both pets and adds the new one at the end.
        xUserGameInfo player = player_;
        rules::applyPetMaterialOutcome(player, store_, PetMaterialAction::Synthesis, 300201, 300301,
                                       {.success = true, .pet = xOwnPet{.opn = 400301, .lv = 1}});
        EXPECT_EQ(numbers(player), (std::vector<int32_t>{100101, 300101, 400101, 400201, 200101, 600101, 400301}));
    }
    {
        // A stimulant puts the main pet's new record at the end; the equipped mark stays on it.
        xUserGameInfo player = player_;
        rules::applyPetMaterialOutcome(
            player, store_, PetMaterialAction::Stimulant, 300101, 100101,
            {.success = true, .pet = xOwnPet{.opn = 300101, .bulv = kTopBuildup, .stlv = 1}});
        EXPECT_EQ(numbers(player), (std::vector<int32_t>{300201, 400101, 400201, 200101, 600101, 300301, 300101}));
        EXPECT_EQ(player.ownPets.back().stlv, 1);
        EXPECT_EQ(player.ui.opn, 300101);
    }
    {
        // A failed synthesis or stimulant keeps the main pet and takes only the material.
        xUserGameInfo player = player_;
        rules::applyPetMaterialOutcome(player, store_, PetMaterialAction::Synthesis, 300201, 300301,
                                       {.success = false, .gold = 0});
        EXPECT_NE(player.getOwnPetAtOwnPetNo(300201), nullptr);
        EXPECT_EQ(player.getOwnPetAtOwnPetNo(300301), nullptr);
        EXPECT_EQ(player.ui.gd, player_.ui.gd);
    }
}

TEST_F(PetMaterialRules, ANewPetTakesTheFirstFreeSerialOfItsKind) {
    EXPECT_EQ(rules::freeOwnPetNo(player_, 3001), 300102);
    EXPECT_EQ(rules::freeOwnPetNo(player_, 4003), 400301);
    xUserGameInfo full;
    for (int32_t serial = 1; serial < 100; ++serial) {
        full.ownPets.push_back({.opn = 500100 + serial});
    }
    EXPECT_EQ(rules::freeOwnPetNo(full, 5001), 0);
}

}  // namespace
