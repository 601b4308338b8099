// The pieces the pet screens share, over rows of the test's own: the picture layer's modes and gauge, the
// stats layer's empty rows, and the two stimulant panels' colours, suffix, truncation and missing rows.
#include <string>

#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ProgressTimer.h"
#include "pet/PetInfoLayer.h"
#include "pet/PetInfoSpriteLayer.h"
#include "pet/PetStimulantEffectLayer.h"

namespace {

// Holds one small set of table rows and one own pet for the tests below. Each test rewrites that
// pet in the global player state through pet(), then calls a panel's refresh method with number
// 300101, so the panels are checked against shared state rather than against values passed in.
class PetPanels : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        SettingTemplate setting{};
        // The top pet level matches the two level rows below. The top stimulant level is 3
        // although only level 2 gets a row here, which leaves level 3 as the missing-row case
        // until a test adds it.
        setting.maxpetlevel = 2;
        setting.maxpetstimulantlv = 3;
        putRow(0, setting);
        // Own pet 300101 is the first serial of kind 3001, so this is the row its name and
        // starting values come from.
        putRow(3001, PetInfoTemplate{.petno = 3001,
                                     .name = "Gale",
                                     .imgpath = "pet_3_1",
                                     .propmaxcnt = 3,
                                     .atkdefinit = 60,
                                     .rateinit = 0,
                                     .hpinit = 450});
        // The experience figures have to chain: level 2 starts at 100, where level 1 ends, and
        // ends at 100 + 200 = 300. The gauge test counts on that total.
        putRow(1, PetLevelInfoTemplate{.lv = 1, .nextlvexp = 100, .accruedexp = 0});
        putRow(2, PetLevelInfoTemplate{.lv = 2, .nextlvexp = 200, .accruedexp = 100});
        // Build-up and stimulant rows take two keys, the degree first and then the level.
        putRow(3, 0, PetBuildupInfoTemplate{.degree = 3, .builduplv = 0, .lvupatkdefincr = 5, .lvuphpincr = 10});
        // Degree 3, stimulant level 2: attack and defence 25 to 125 tenths, hit points 5 to 105, rates 40 to 60.
        putRow(3, 2,
               PetStimulantInfoTemplate{.degree = 3,
                                        .stlevel = 2,
                                        .atkdefmin = 25,
                                        .atkdefmax = 125,
                                        .ratemin = 40,
                                        .ratemax = 60,
                                        .hpmin = 5,
                                        .hpmax = 105});
        // Only the first entry spells out std::pair; the element type of the whole list is deduced
        // from it, so at least one entry has to name it.
        for (const auto& [key, value] : {std::pair{"petinfospritelayer_000", "%d to next"},
                                         {"common_262", "Bonuses"},
                                         {"common_263", " (top)"},
                                         {"common_119", "Attack"},
                                         {"common_092", "HP"},
                                         {"common_258", "Atk/Def"},
                                         {"common_259", "HP"},
                                         {"common_260", "Rates"},
                                         {"petstimulantrangelayer_000", "Next"},
                                         {"petstimulantrangelayer_001", "Level %d"}}) {
            ex_pLanguageDic->set(key, value);
        }
        ex_pUserGameInfo->ownPets = {{.opn = 300101, .lv = 1, .xp = 40, .p1t = 1, .p2t = 0, .p3t = 8}};
    }
    // Refers to the element inside the vector, so assigning to it replaces the whole record, and
    // fields left out of the new initialiser return to their defaults.
    static xOwnPet& pet() { return ex_pUserGameInfo->ownPets.front(); }
};

TEST_F(PetPanels, ThePictureShowsTheLevelOnlyInItsLevelModesAndTheGaugeStopsShortAtTheCap) {
    const struct {
        int mode;
        bool level;
        // In the modes that show the level the badge sits 80 to the left of the layer's centre at
        // 400; in the others it is centred.
        float badgeX;
    } cases[] = {{0, true, 320}, {1, false, 400}, {2, false, 400}, {3, true, 320}, {4, false, 400}};
    for (const auto& c : cases) {
        eng::RefPtr<PetInfoSpriteLayer> layer = PetInfoSpriteLayer::create(nullptr, {400, 240}, c.mode);
        ASSERT_NE(layer, nullptr);
        layer->refreshSprite(300101);
        EXPECT_EQ(layer->levelLabel()->isVisible(), c.level) << c.mode;
        EXPECT_EQ(layer->gauge()->isVisible(), c.level) << c.mode;
        EXPECT_EQ(layer->experienceLabel()->isVisible(), c.level) << c.mode;
        EXPECT_NEAR(getDesignPoint(layer->degreeBadge()->position()).x, c.badgeX, 1) << c.mode;
    }
    // Capped one below the end of the last level: just short of full, and one to go.
    pet() = {.opn = 300101, .lv = 2, .xp = 299};
    eng::RefPtr<PetInfoSpriteLayer> layer = PetInfoSpriteLayer::create(nullptr, {400, 240}, 0);
    layer->refreshSprite(300101);
    // 299 is 199 into a level of 200, or 99.5 percent, yet exactly 99 is expected: the half
    // percent must not show. The label counts 300 - 299 = 1.
    EXPECT_FLOAT_EQ(layer->gauge()->percentage(), 99);
    EXPECT_EQ(layer->experienceLabel()->string(), "1 to next");
    EXPECT_EQ(layer->glowSection(), "");
    pet().bulv = 3;
    // The same layer is refreshed again, so this also covers a glow that changes on a picture
    // already shown.
    layer->refreshSprite(300101);
    EXPECT_EQ(layer->glowSection(), "shine_purple");
}

TEST_F(PetPanels, ARowWithoutATypeOrAValueStaysEmpty) {
    eng::RefPtr<PetInfoLayer> stats = PetInfoLayer::create({70, 160});
    stats->refreshLabel(300101);
    EXPECT_EQ(stats->propertyName(0)->string(), "Attack");
    // At level 1 the value is the pet row's 60 alone; the 5 of the build-up row is not added yet.
    EXPECT_EQ(stats->propertyValue(0)->string(), "+60");
    EXPECT_EQ(stats->propertyName(1)->string(), "");  // type 0
    // This slot does have a type, 8, so a zero value blanks the name as well.
    EXPECT_EQ(stats->propertyName(2)->string(), "");  // a rate of 0: no value
    EXPECT_EQ(stats->nameLabel()->string(), "Gale");
}

TEST_F(PetPanels, TheEffectPanelColoursEachBonusByItsRangeAndMarksTheTop) {
    pet() = {.opn = 300101, .lv = 1, .p1t = 1, .p2t = 7, .p3t = 18, .stlv = 2, .p1r = 125, .p2r = 30, .p3r = 50};
    eng::RefPtr<PetStimulantEffectLayer> panel = PetStimulantEffectLayer::create({238, 340});
    panel->refreshLabel(300101);
    EXPECT_EQ(panel->title()->string(), "Bonuses");
    // Bonuses are stored in tenths of a percent: 125 reads as 12.5, and since it equals the row's
    // atkdefmax it earns the suffix.
    EXPECT_EQ(panel->valueLabel(0)->string(), "+12.5% (top)");
    EXPECT_EQ(panel->valueLabel(0)->color(), (eng::Color3B{240, 200, 0}));
    EXPECT_EQ(panel->valueLabel(1)->string(), "+3.0%");  // low in its range: blue, no suffix
    EXPECT_EQ(panel->valueLabel(1)->color(), (eng::Color3B{0, 170, 250}));
    EXPECT_EQ(panel->valueLabel(2)->color(), eng::Color3B::kWhite);  // a type without a range

    // Only the types are cleared; the stored bonuses of 125, 30 and 50 remain. Empty rows
    // therefore depend on the type, and the refresh has to wipe the texts of the previous one.
    pet().p1t = pet().p2t = pet().p3t = 0;
    panel->refreshLabel(300101);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(panel->nameLabel(row)->string(), "");
        EXPECT_EQ(panel->valueLabel(row)->string(), "");
    }
}

TEST_F(PetPanels, TheRangePanelTruncatesToWholePercentsAndNeverPassesTheHighestLevel) {
    pet().stlv = 2;
    eng::RefPtr<PetStimulantRangeLayer> panel = PetStimulantRangeLayer::create({607, 230});
    // The second argument selects the level: 1 shows the pet's own stimulant level, 0 the one
    // after it.
    panel->refreshLabel(300101, 1);
    EXPECT_EQ(panel->title()->string(), "Level 2");
    EXPECT_EQ(panel->rangeLabel(0)->string(), "+2~12%");  // 25 tenths show as 2
    EXPECT_EQ(panel->rangeLabel(1)->string(), "+0~10%");  // 5 tenths as 0
    // 40 and 60 tenths divide evenly, so this row would pass with rounding too; the two rows above
    // are the ones that pin truncation.
    EXPECT_EQ(panel->rangeLabel(2)->string(), "+4~6%");
    // The next level (3) has no row: zeros throughout.
    panel->refreshLabel(300101, 0);
    EXPECT_EQ(panel->title()->string(), "Next");
    EXPECT_EQ(panel->rangeLabel(0)->string(), "+0~0%");
    // At the highest level the next is that same level.
    putRow(3, 3, PetStimulantInfoTemplate{.degree = 3, .stlevel = 3, .atkdefmin = 30, .atkdefmax = 90});
    pet().stlv = 3;
    // The level after 3 would be 4, which has no row and would give zeros. Getting 30 and 90
    // tenths as 3 and 9 shows that the level is held at maxpetstimulantlv.
    panel->refreshLabel(300101, 0);
    EXPECT_EQ(panel->rangeLabel(0)->string(), "+3~9%");
}

}  // namespace
