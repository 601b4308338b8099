// The pet upbringing scene on the screen itself, over the sample tables, with the request queue held: the
// list and its pages, equipping, buying slots, the price panel and its daily refill, upbringing with its
// answer, the property change behind its cut animation and the tab bar. Answers are handed to the scene.
#include <string>

#include "Common/popups/XBaseProgressCircleLayer.h"
#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "pet/PetInfoLayer.h"
#include "pet/PetScenes.h"
#include "pet/PetUpbringingRootLayer.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

using Layer = PetUpbringingRootLayer;

class PetUpbringingScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleContent();
        pet::registerScenes();
        client().setHeld(true);
        player().ui.mhlv = 40;
        player().ui.rb = 1000;
        player().ui.gd = 5'000'000'000;
        player().ui.opsc = 6;
        const int32_t today = static_cast<int32_t>(time_error_adjustment());
        // Level 20 of the sample pet levels starts at 875708 and needs 157214 more; level 21 needs 175884.
        player().ownPets = {{.opn = 100101, .lv = 5, .xp = 7000, .p1t = 1, .rpc = 5, .lpt = today},
                            {.opn = 200101, .lv = 12, .xp = 160000, .p1t = 7, .rpc = 5, .lpt = today},
                            {.opn = 300101, .lv = 20, .xp = 875708, .p1t = 1, .p2t = 8, .rpc = 5, .lpt = today},
                            {.opn = 400101,
                             .lv = 20,
                             .xp = 880000,
                             .bulv = 20,
                             .p1t = 3,
                             .rpc = 5,
                             .lpt = today,
                             .stlv = 2,
                             .p1r = 75}};
        player().ui.opn = 100101;
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    Layer* open(int ownPetNo = 0) {
        director().replaceScene(scenes::build(scenes::PetUpbringing{.ownPetNo = ownPetNo}));
        run(0.5);
        return runningRootLayer<Layer>();
    }
    void press(Layer& layer, int tag) {
        ASSERT_NE(layer.button(tag), nullptr) << tag;
        ASSERT_TRUE(layer.button(tag)->isVisible()) << tag;
        testing_support::pressButton(*layer.button(tag));
        run(0.1);
    }
    // Touches the middle of a list cell where it is drawn (its page may lie beside the first).
    void pressCell(Layer& layer, int index) {
        eng::Sprite* cell = layer.cell(index);
        ASSERT_NE(cell, nullptr) << index;
        const eng::Rect box = cell->nodeToWorldTransform().apply(eng::Rect{{0, 0}, cell->contentSize()});
        director().touchBegan(0, {box.midX(), box.midY()});
        director().step(1.0 / 60);
        director().touchEnded(0, {box.midX(), box.midY()});
        run(0.1);
    }
    static int equippedMarks(const Layer& layer) {
        int marks = 0;
        for (int index = 0; index < layer.pageCount() * 8; ++index) {
            marks += layer.equippedMark(index) != nullptr ? 1 : 0;
        }
        return marks;
    }
    void answer(Layer& layer, const std::string& tag, int command, const std::string& rd) {
        HttpResponsePacket answer = testing_support::handedAnswer(tag, command, rd);
        layer.onHttpRequestCompleted(&client(), &answer);
    }
};

TEST_F(PetUpbringingScreen, APlayerWithoutPetsSeesOnlyTheSummonButton) {
    player().ownPets.clear();
    player().ui.opn = 0;
    Layer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->button(Layer::kSummonTag), nullptr);
    EXPECT_NE(testing_support::findLabel(*director().runningScene(), text("common_098")), nullptr);
    EXPECT_EQ(layer->pictureLayer(), nullptr);
    EXPECT_EQ(layer->statsLayer(), nullptr);
    EXPECT_EQ(layer->pager(), nullptr);
    EXPECT_EQ(layer->button(Layer::kUpbringTag), nullptr);
}

TEST_F(PetUpbringingScreen, ItOpensOnTheChosenPetsPageAndTheListCountsEverySlotThePlayerCouldOwn) {
    // Sixteen slots make two pages; ten pets in twelve open slots put the tenth on the second page.
    for (int serial = 2; serial <= 7; ++serial) {
        player().ownPets.push_back({.opn = 100100 + serial, .lv = 1, .rpc = 5});
    }
    player().ui.opsc = 12;
    Layer* layer = open(100107);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->pageCount(), 2);
    EXPECT_EQ(layer->selectedIndex(), 9);
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_EQ(layer->statsLayer()->ownPetNo(), 100107);
    // An open slot without a pet is no button; a locked one is, up to the most slots; the left arrow shows.
    EXPECT_EQ(layer->button(100 + 10), nullptr);
    EXPECT_NE(layer->button(100 + 12), nullptr);
    EXPECT_NE(layer->button(100 + 15), nullptr);
    EXPECT_TRUE(layer->button(Layer::kLeftArrowTag)->isVisible());
    EXPECT_FALSE(layer->button(Layer::kRightArrowTag)->isVisible());

    // A number that no pet has, or 0, opens on the first pet.
    layer = open(999901);
    EXPECT_EQ(layer->selectedIndex(), 0);
    EXPECT_EQ(layer->currentPage(), 0);
}

TEST_F(PetUpbringingScreen, EquippingMovesTheOneMarkAndUnequippingLeavesNone) {
    Layer* layer = open(100101);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(equippedMarks(*layer), 1);
    EXPECT_NE(layer->equippedMark(0), nullptr);
    EXPECT_TRUE(layer->button(Layer::kUnequipTag)->isVisible());
    pressCell(*layer, 1);
    EXPECT_EQ(layer->selectedIndex(), 1);
    EXPECT_TRUE(layer->button(Layer::kEquipTag)->isVisible());
    press(*layer, Layer::kEquipTag);
    EXPECT_EQ(player().ui.opn, 200101);
    EXPECT_EQ(equippedMarks(*layer), 1);
    EXPECT_NE(layer->equippedMark(1), nullptr);
    EXPECT_EQ(layer->selectedIndex(), 1);
    press(*layer, Layer::kUnequipTag);
    EXPECT_EQ(player().ui.opn, 0);
    EXPECT_EQ(equippedMarks(*layer), 0);
}

TEST_F(PetUpbringingScreen, ThePropertyButtonsFollowTheDegreeAndTheStimulantLevel) {
    Layer* layer = open();
    const struct {
        int index;
        bool change, reincarnation;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, false, true}};
    for (const auto& c : cases) {
        pressCell(*layer, c.index);
        EXPECT_EQ(layer->button(Layer::kChangePropertyTag)->isVisible(), c.change) << c.index;
        EXPECT_EQ(layer->button(Layer::kReincarnationTag)->isVisible(), c.reincarnation) << c.index;
    }
}

TEST_F(PetUpbringingScreen, TouchingTheSecondLockedCellBuysTwoSlotsForThreeBasePrices) {
    player().ui.opsc = 4;
    Layer* layer = open();
    pressCell(*layer, 5);
    ASSERT_TRUE(layer->messages().isOpen());
    // Slots 5 and 6 past the three initial ones: 2 and 3 base prices of 50.
    EXPECT_EQ(layer->messages().current()->text, support::formatText(text("petupbringingrootlayer_008"), 2, 250, 1000));
    ASSERT_TRUE(testing_support::tapLabel(text("common_109")));
    EXPECT_EQ(player().ui.opsc, 6);
    EXPECT_EQ(player().ui.rb, 750);
    ASSERT_TRUE(layer->messages().isOpen());
    EXPECT_EQ(layer->messages().current()->text, text("petupbringingrootlayer_014"));
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    EXPECT_EQ(layer->button(100 + 5), nullptr);  // open now, and empty

    // Short of ruby: the charge is offered and nothing is bought.
    player().ui.rb = 10;
    pressCell(*layer, 6);
    ASSERT_TRUE(testing_support::tapLabel(text("common_109")));
    ASSERT_TRUE(layer->messages().isOpen());
    EXPECT_EQ(layer->messages().current()->text, support::formatText(text("common_004"), 200 - 10));
    EXPECT_EQ(player().ui.opsc, 6);
}

TEST_F(PetUpbringingScreen, ThePanelShowsTheWideGoldAndRefillsTheCountOnANewDay) {
    player().ownPets[0].rpc = 0;
    player().ownPets[0].lpt = static_cast<int32_t>(time_error_adjustment()) - 2 * 86400;
    player().ownPets[1].rpc = 0;
    Layer* layer = open();
    // Five billion gold, not a wrapped 32-bit number.
    EXPECT_EQ(layer->priceLabel(Layer::kGoldRow)->string(),
              support::formatText(text("petupbringingrootlayer_003"), 500000));
    EXPECT_EQ(player().ownPets[0].rpc, 5);
    EXPECT_TRUE(layer->button(Layer::kUpbringTag)->isVisible());
    // Raised today already: only the none-left text.
    pressCell(*layer, 1);
    EXPECT_EQ(player().ownPets[1].rpc, 0);
    EXPECT_FALSE(layer->button(Layer::kUpbringTag)->isVisible());
    EXPECT_TRUE(layer->priceLabel(Layer::kNoneLeftRow)->isVisible());
    // Below the level the row needs: only the level text, whatever the count.
    player().ui.mhlv = 3;
    pressCell(*layer, 0);
    EXPECT_TRUE(layer->priceLabel(Layer::kLevelRow)->isVisible());
    EXPECT_FALSE(layer->priceLabel(Layer::kNoneLeftRow)->isVisible());
    EXPECT_FALSE(layer->button(Layer::kHighUpbringTag)->isVisible());
}

TEST_F(PetUpbringingScreen, AnAnswerOverTwoLevelsRaisesTwoLevelsWithTwoLevelUps) {
    Layer* layer = open(300101);
    press(*layer, Layer::kUpbringTag);
    EXPECT_EQ(player().ui.gd, 5'000'000'000 - 10000);
    EXPECT_EQ(player().ownPets[2].rpc, 4);
    EXPECT_TRUE(layer->isWaiting());
    EXPECT_FALSE(layer->IsTouchEnable());
    answer(*layer, Layer::kRequestUpbring, 5022,
           R"({"xp":340000,"rpc":4,"lpt":)" + std::to_string(time_error_adjustment()) + "}");
    EXPECT_FALSE(layer->isWaiting());
    EXPECT_EQ(player().ownPets[2].lv, 22);
    EXPECT_EQ(player().ownPets[2].xp, 875708 + 340000);
    EXPECT_EQ(layer->levelUpsShown(), 2);
    run(3);
    EXPECT_EQ(layer->pending(), Layer::Pending::None);
    EXPECT_FALSE(layer->progress()->isSpinning());
    EXPECT_TRUE(layer->IsTouchEnable());

    // With ruby: asked first, then paid.
    press(*layer, Layer::kHighUpbringTag);
    ASSERT_TRUE(testing_support::tapLabel(text("petupbringingrootlayer_011")));
    EXPECT_EQ(player().ui.rb, 1000 - 4);
    EXPECT_EQ(player().ownPets[2].rpc, 3);
}

TEST_F(PetUpbringingScreen, TheCutLeavesItsFirstSectionEvenWhenTheAnswerComesInTheBusyFrame) {
    Layer* layer = open(300101);
    press(*layer, Layer::kChangePropertyTag);
    ASSERT_TRUE(testing_support::tapLabel(text("petupbringingrootlayer_013")));
    EXPECT_EQ(player().ui.rb, 1000 - 30);
    EXPECT_TRUE(layer->isChangeAnimationRunning());
    EXPECT_FALSE(layer->pictureLayer()->isVisible());
    // The answer arrives before the busy indicator's first frame has passed.
    answer(*layer, Layer::kRequestChangeProperty, 5028,
           R"({"pet":{"opn":300101,"lv":20,"xp":"875708","bulv":0,"p1t":9,"p2t":10,"p3t":11,"rpc":4,"lpt":0,)"
           R"("stlv":0,"p1r":0,"p2r":0,"p3r":0}})");
    EXPECT_TRUE(layer->hasAnswerArrived());
    EXPECT_EQ(player().ownPets[2].p1t, 9);
    EXPECT_EQ(player().ownPets[2].p3t, 11);
    EXPECT_EQ(player().ownPets[2].rpc, 5);  // only the types change
    run(3);
    EXPECT_FALSE(layer->isChangeAnimationRunning());
    EXPECT_TRUE(layer->pictureLayer()->isVisible());
    EXPECT_TRUE(layer->IsTouchEnable());
}

TEST_F(PetUpbringingScreen, AChangeAnswerWithoutThePetIsAServerFailureAndChangesNothing) {
    Layer* layer = open(300101);
    press(*layer, Layer::kChangePropertyTag);
    ASSERT_TRUE(testing_support::tapLabel(text("petupbringingrootlayer_013")));
    answer(*layer, Layer::kRequestChangeProperty, 5028, R"({"other":1})");
    EXPECT_EQ(player().ownPets[2].p1t, 1);
    EXPECT_EQ(player().ownPets[2].p2t, 8);
    EXPECT_TRUE(layer->messages().isOpen());
    EXPECT_TRUE(layer->isWaiting());  // the error leads to the update gate; nothing more happens here
}

TEST_F(PetUpbringingScreen, TheTabBarReportsOtherTabsAndStopsAfterTheSceneLeaves) {
    Layer* layer = open();
    PetTopButtonLayer* bar = layer->tabBar();
    EXPECT_EQ(bar->markedTab(), PetTopButtonLayer::kUpbring);
    EXPECT_FALSE(bar->isTabActive(PetTopButtonLayer::kUpbring));
    for (int tab = 1; tab < PetTopButtonLayer::kTabs; ++tab) {
        EXPECT_TRUE(bar->isTabActive(tab)) << tab;
    }
    // A swipe that starts on a tab selects nothing.
    const eng::Vec2 start = getWindowPoint({229, 52});
    director().touchBegan(0, start);
    director().touchMoved(0, {start.x + 40, start.y});
    director().touchEnded(0, {start.x + 40, start.y});
    run(0.1);
    EXPECT_EQ(runningRootLayer<Layer>(), layer);
    // The encyclopedia comes back here through the back stack; the bar takes no second tap.
    tap({652, 52});
    EXPECT_FALSE(bar->isTabActive(PetTopButtonLayer::kStrength));
    EXPECT_TRUE(layer->isSceneChanging());
}

}  // namespace
