// The shipyard on the screen itself with the request queue held: the info window's rewards and rates, the
// buttons by the function-open progress, the upgrade and the remodel carried out at once or after the ruby
// question, a material without its item row, their two-part animation, the last levels' messages, and the back
// key's order.
#include <string>
#include <vector>

#include "AirshipsScreenFixture.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "airships/AirshipUpgradeLayer.h"
#include "airships/RemodelRootLayer.h"
#include "data/rules/Airships.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace airships::test {
namespace {

// Each test sets up the global player and the tables first, opens the shipyard through
// openShipyard, and then drives it with taps and stepped time. Results are read in three places:
// the labels and popups of the screen, the player's state, and the held request queue. Because the
// queue is held, changes to the player are seen without any answer from a server. Where a test
// changes what a screen or popup shows, it opens that screen or popup afterwards, and a pointer
// from an earlier openShipyard call is replaced by the new one.
class AirshipsShipyardScreen : public AirshipsScreenTest {
  protected:
    // A null label reads as an empty text, so a label that is not there fails a comparison instead
    // of crashing the test.
    static std::string shown(const eng::Label* label) { return label != nullptr ? label->string() : std::string(); }
    // Gives the corner of the button's box with the smallest x and the largest y, turned into
    // design coordinates. The callers compare its x only.
    static eng::Vec2 designAt(const ButtonSet::Button* button) {
        const eng::Rect box = button->sprite()->boundingBox();
        return getDesignPoint({box.minX(), box.maxY()});
    }
    // Plays the running animation's two parts to their ends.
    void finishAnimation(AirshipShipyardRootLayer& yard) {
        // The limit of 300 steps of 0.1 seconds makes 30 seconds of stepped time. An animation
        // that never ends then fails the caller's next check instead of hanging the run.
        for (int i = 0; i < 300 && yard.isAirshipAnimating(); ++i) {
            run(0.1);
        }
    }
};

TEST_F(AirshipsShipyardScreen, TheInfoWindowShowsTheLevelsRewardsWithTheRatesOfTheCurrentLook) {
    const AirshipLvTemplate* row = store->find<AirshipLvTemplate>(12);
    const RemodelTemplate* look = store->find<RemodelTemplate>(3);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(look, nullptr);
    struct Case {
        int32_t remodel;
        int32_t explore, convoy;
    };
    // The first look has no row of its own: the values show without a rate.
    for (const Case& c : {Case{3, look->explorerewarduprate, look->convoyrewardupdate}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.remodel);
        // The look is set before the screen is opened, and each case opens a new one.
        player().ui.asrlv = c.remodel;
        AirshipShipyardRootLayer* yard = openShipyard();
        ASSERT_NE(yard, nullptr);
        // The table's value is shown as it is, with the rate beside it and not multiplied in: 500
        // at a rate of 5 reads "+ 500 (+5%)", and at a rate of 0 just "+ 500".
        const auto with = [](int32_t value, int32_t rate) {
            return rate > 0 ? support::formatText("+ %d (+%d%%)", value, rate) : support::formatText("+ %d", value);
        };
        EXPECT_EQ(shown(yard->levelLabel()), support::formatText(text("airshipshipyardscene_001"), 12));
        // The first two values go with the exploration rate and the last two with the convoy rate,
        // so a swapped pair shows up as long as the two rates differ.
        EXPECT_EQ(shown(yard->rewardValues()[0]), with(row->myruinsrewardexp, c.explore));
        EXPECT_EQ(shown(yard->rewardValues()[1]), with(row->myruinsrewardgold, c.explore));
        EXPECT_EQ(shown(yard->rewardValues()[2]), with(row->convoyrewardhonor, c.convoy));
        EXPECT_EQ(shown(yard->rewardValues()[3]), with(row->convoyrewardgold, c.convoy));
        // Look 0 must still have a ship to draw, although it has no row in the table.
        EXPECT_EQ(yard->airship().ship != nullptr, true);
    }
}

// The values stand in one column at x 105, or just after the widest name when a name reaches past that.
TEST_F(AirshipsShipyardScreen, TheRewardValuesStandInOneColumnClearOfTheNames) {
    // The short name leaves the column at its usual place, while the long one is meant to push it
    // aside.
    for (const std::string honour : {"Hr", "Honour points"}) {
        SCOPED_TRACE(honour);
        // The text has to change before the screen opens, as the name's width decides where the
        // values go.
        ex_pLanguageDic->set("common_067", honour);
        AirshipShipyardRootLayer* yard = openShipyard();
        ASSERT_NE(yard, nullptr);
        const eng::Label* name = testing_support::findLabel(*yard, honour);
        ASSERT_NE(name, nullptr);
        const float x = yard->rewardValues()[0]->boundingBox().minX();
        for (const eng::Label* value : yard->rewardValues()) {
            EXPECT_FLOAT_EQ(value->boundingBox().minX(), x);
        }
        // The fixed column is given in design coordinates, so x is converted first. The other
        // branch compares two boxes directly and needs no conversion.
        if (honour == "Hr") {
            EXPECT_NEAR(getDesignPoint({x, 0}).x, 105, 0.01);
        } else {
            EXPECT_GT(x, name->boundingBox().maxX());
        }
    }
}

TEST_F(AirshipsShipyardScreen, ButtonsFollowTheFunctionOpenProgress) {
    const FunctionTemplate& open = store->functionOpen();
    // The positions are design coordinates of the buttons. An empty one belongs to a button that
    // is hidden in that case, whose place is not checked.
    struct Case {
        const char* what;
        int32_t ofn;
        bool upgrade, remodel, transport, explore;
        eng::Vec2 upgradeAt, exploreAt;
    };
    // The upgrade opens first, then the exploration, and the convoys and the remodel later.
    ASSERT_LT(open.airships_upgrade, open.airships);
    // Strictly rising thresholds keep the cases apart. If two were equal, one case would open a
    // button that it expects to be hidden.
    ASSERT_LT(open.airships, open.airships_convoy);
    ASSERT_LT(open.airships_convoy, open.airships_remodel);
    // Each case below the first sets the progress to exactly the threshold of the last function it
    // opens, so reaching the number must be enough. The upgrade button stands at 144 alone and
    // moves to 99 when the remodel joins it; the exploration button stands at 688 and moves to 738
    // when the convoys open.
    const Case cases[] = {
        {"all open", 9999, true, true, true, true, {99, 402}, {738, 423}},
        {"the convoys", open.airships_convoy, true, false, true, true, {144, 402}, {738, 423}},
        {"the exploration", open.airships, true, false, false, true, {144, 402}, {688, 423}},
        {"the upgrade alone", open.airships_upgrade, true, false, false, false, {144, 402}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().ui.ofn = c.ofn;
        AirshipShipyardRootLayer* yard = openShipyard();
        ASSERT_NE(yard, nullptr);
        ButtonSet::Button* upgrade = yard->button(AirshipShipyardRootLayer::kUpgradeTag);
        EXPECT_EQ(upgrade->isVisible(), c.upgrade);
        EXPECT_EQ(yard->button(AirshipShipyardRootLayer::kRemodelTag)->isVisible(), c.remodel);
        EXPECT_EQ(yard->button(AirshipShipyardRootLayer::kTransportTag)->isVisible(), c.transport);
        if (c.upgrade) {
            EXPECT_NEAR(designAt(upgrade).x, c.upgradeAt.x, 0.5);
        }
        ButtonSet::Button* explore = yard->button(AirshipShipyardRootLayer::kExploreTag);
        EXPECT_EQ(explore->isVisible(), c.explore);
        if (c.explore) {
            EXPECT_NEAR(designAt(explore).x, c.exploreAt.x, 0.5);
        }
        // The convoy rows of the info window show with the convoys.
        EXPECT_EQ(yard->rewardValues()[2]->isVisible(), c.transport);
        // Fuel is shown on the exploration button.
        EXPECT_EQ(yard->fuelBadge()->isVisible(), c.explore);
    }
}

TEST_F(AirshipsShipyardScreen, TheUpgradeButtonTwinklesOnlyWithEveryMaterialAndTwoLevelsOfRoom) {
    own(kHullPlate, 2);
    own(kBone, 3);
    AirshipShipyardRootLayer* yard = openShipyard();
    ASSERT_NE(yard, nullptr);
    EXPECT_TRUE(yard->isUpgradeTwinkling());
    // At user level 13 the airship could still rise from 12, but only one level of room is left,
    // so the twinkling must stop even with every material owned.
    player().ui.mhlv = 13;
    yard = openShipyard();
    EXPECT_FALSE(yard->isUpgradeTwinkling());
}

// The price is 0, so the popup's button leads straight to the upgrade with no question between.
// Level and materials change at once while the request waits in the held queue, and the ruby stays
// at 100.
TEST_F(AirshipsShipyardScreen, AnUpgradeWithEveryMaterialAnimatesAtOnceAndSends) {
    own(kHullPlate, 2);
    own(kBone, 3);
    AirshipShipyardRootLayer* yard = openShipyard();
    ASSERT_NE(yard, nullptr);
    tapButton(yard->button(AirshipShipyardRootLayer::kUpgradeTag));
    AirshipUpgradeLayer* popup = yard->upgradePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rubyPrice(), 0);
    tapButton(popup->button(AirshipUpgradeLayer::kUpgradeTag));
    EXPECT_EQ(yard->upgradePopup(), nullptr);
    EXPECT_FALSE(yard->messages().isOpen());
    EXPECT_EQ(player().ui.aslv, 13);
    EXPECT_EQ(player().ui.rb, 100);
    EXPECT_EQ(owned(kHullPlate), 0);
    EXPECT_EQ(owned(kBone), 0);
    EXPECT_TRUE(sent("UPGRADE_AIRSHIP_LEVELUP"));
    EXPECT_TRUE(yard->isAirshipAnimating());
    // Touches are locked for as long as the animation runs, and must be given back when it ends or
    // the player would be stuck on the screen.
    EXPECT_FALSE(yard->IsTouchEnable());
    finishAnimation(*yard);
    EXPECT_FALSE(yard->isAirshipAnimating());
    EXPECT_TRUE(yard->IsTouchEnable());
    // The label is compared only after the animation has finished, when it has to show the new
    // level.
    EXPECT_EQ(shown(yard->levelLabel()), support::formatText(text("airshipshipyardscene_001"), 13));
}

TEST_F(AirshipsShipyardScreen, AnUpgradeForRubyAsksFirstAndTheCloseMarkChangesNothing) {
    // Nothing owned: 2 x 4 + 3 x 3 ruby.
    AirshipShipyardRootLayer* yard = openShipyard();
    ASSERT_NE(yard, nullptr);
    tapButton(yard->button(AirshipShipyardRootLayer::kUpgradeTag));
    tapButton(yard->upgradePopup()->button(AirshipUpgradeLayer::kUpgradeTag));
    ASSERT_TRUE(yard->messages().isOpen());
    EXPECT_EQ(yard->messages().current()->text, support::formatText(text("airshipshipyardscene_005"), 17));
    EXPECT_EQ(yard->messages().current()->button, text("common_108"));
    // Leaves the question without confirming it. Level and ruby must be as before, and the empty
    // queue proves that no request was made either.
    yard->messages().closeByBackKey();
    run(0.5);
    EXPECT_EQ(player().ui.aslv, 12);
    EXPECT_EQ(player().ui.rb, 100);
    EXPECT_TRUE(client().queuedTags().empty());

    tapButton(yard->button(AirshipShipyardRootLayer::kUpgradeTag));
    tapButton(yard->upgradePopup()->button(AirshipUpgradeLayer::kUpgradeTag));
    ASSERT_TRUE(testing_support::tapLabel(text("common_108"), 1));
    run(0.2);
    EXPECT_EQ(player().ui.aslv, 13);
    // 100 - 17 = 83: the price named in the question is the price taken.
    EXPECT_EQ(player().ui.rb, 83);
    EXPECT_TRUE(sent("UPGRADE_AIRSHIP_LEVELUP"));
}

// The question comes even when the ruby cannot cover it, and the shortage is found on confirming.
// With 10 ruby against a price of 17 the message names the 7 that are lacking, and nothing is
// spent.
TEST_F(AirshipsShipyardScreen, AConfirmedPriceAboveTheRubyShowsTheShortage) {
    player().ui.rb = 10;
    AirshipShipyardRootLayer* yard = openShipyard();
    tapButton(yard->button(AirshipShipyardRootLayer::kUpgradeTag));
    tapButton(yard->upgradePopup()->button(AirshipUpgradeLayer::kUpgradeTag));
    ASSERT_TRUE(testing_support::tapLabel(text("common_108"), 1));
    run(0.2);
    ASSERT_TRUE(yard->messages().isOpen());
    EXPECT_EQ(yard->messages().current()->text, support::formatText(text("common_004"), 7));
    EXPECT_EQ(player().ui.aslv, 12);
    EXPECT_EQ(player().ui.rb, 10);
}

TEST_F(AirshipsShipyardScreen, AMaterialWithoutItsItemRowShowsItsCountAndAddsNoRuby) {
    // Reaches the row through the table's block because it has to be written to, unlike the const
    // rows that find is used for elsewhere. The edit comes before the screen opens, so the popup
    // is built from the changed row.
    AirshipLvTemplate* row = store->block<AirshipLvTemplate>().at(tables::positionOf(AirshipLvTemplate::kTable, 12));
    ASSERT_NE(row, nullptr);
    // The third material is index 2 in the popup's counts and buttons.
    row->upgradeitem3 = 29999;
    row->upgradeitem3cnt = 2;
    ASSERT_EQ(store->find<ItemTemplate>(29999), nullptr);
    AirshipShipyardRootLayer* yard = openShipyard();
    ASSERT_NE(yard, nullptr);
    tapButton(yard->button(AirshipShipyardRootLayer::kUpgradeTag));
    AirshipUpgradeLayer* popup = yard->upgradePopup();
    ASSERT_NE(popup, nullptr);
    // Still 2 x 4 + 3 x 3 for the plates and bones; the two missing pieces of the unlisted item
    // add nothing.
    EXPECT_EQ(popup->rubyPrice(), 17);
    const eng::Label* count = popup->panel().counts[2];
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->string(), "0/2");
    EXPECT_EQ(count->color(), eng::Color3B::kWhite);
    // Its page tells the count and that no dungeon gives it.
    tapButton(popup->button(2));
    EXPECT_EQ(popup->page(), AirshipUpgradeLayer::Page::Material);
    EXPECT_EQ(shown(popup->title()), "");
    std::vector<std::string> page;
    for (const eng::Label* label : popup->shownLabels()) {
        page.push_back(label->string());
    }
    // Comparing the whole list in order also proves that no other label is shown on the page.
    EXPECT_EQ(page, (std::vector<std::string>{support::formatText(text("airshipupgradelayer_004"), 0, 2),
                                              text("airshipupgradelayer_006")}));
    EXPECT_FALSE(popup->button(AirshipUpgradeLayer::kSearchTag)->isVisible());
    // The unlisted material adds nothing to the price but still counts as not owned.
    EXPECT_FALSE(popup->isUpgradeEnableItem());
}

// The remodel runs first with every material and a price of 0, then once more with none, so both
// ways through the popup are seen on one open screen.
TEST_F(AirshipsShipyardScreen, TheRemodelSendsTheNewLevelAndPlaysItsTransformation) {
    // The fourth look asks for three Brass Rudders and one Steel Sail Cloth; all owned, so nothing is asked.
    const RemodelTemplate* next = store->find<RemodelTemplate>(4);
    own(next->remodelitem1, next->remodelitem1cnt);
    own(next->remodelitem2, next->remodelitem2cnt);
    AirshipShipyardRootLayer* yard = openShipyard();
    tapButton(yard->button(AirshipShipyardRootLayer::kRemodelTag));
    RemodelRootLayer* popup = yard->remodelPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rubyPrice(), 0);
    tapButton(popup->button(RemodelRootLayer::kMainTag));
    EXPECT_EQ(yard->remodelPopup(), nullptr);
    EXPECT_EQ(player().ui.asrlv, 4);
    EXPECT_TRUE(sent("REMODEL_AIRSHIP"));
    ASSERT_TRUE(yard->isAirshipAnimating());
    finishAnimation(*yard);
    // The transformation has a node of its own, which must not stay over the ship once both parts
    // have played.
    EXPECT_FALSE(yard->remodelAnimation()->isVisible());
    // The remodel's own price is asked with its own words.
    player().ownItems.clear();
    player().ownItemsChanged();
    tapButton(yard->button(AirshipShipyardRootLayer::kRemodelTag));
    const int price = yard->remodelPopup()->rubyPrice();
    // The look is now 4, so this is the price of the fifth. Its amount comes from the tables, so
    // it is only required to be above 0 and then looked for in the question's text.
    EXPECT_GT(price, 0);
    tapButton(yard->remodelPopup()->button(RemodelRootLayer::kMainTag));
    ASSERT_TRUE(yard->messages().isOpen());
    EXPECT_EQ(yard->messages().current()->text, support::formatText(text("airshipshipyardscene_003"), price));
    EXPECT_EQ(yard->messages().current()->button, text("airshipshipyardscene_004"));
}

// Look 19 is the last remodel level, and the airship's last level is read from the table. That
// level is at least 60, so the user level of 60 leaves no room either, yet the message must be the
// one about the last level.
TEST_F(AirshipsShipyardScreen, TheLastLevelsTellInsteadOfOpeningAPopup) {
    player().ui.asrlv = 19;
    player().ui.aslv = rules::airshipLevelCount(*store);
    AirshipShipyardRootLayer* yard = openShipyard();
    tapButton(yard->button(AirshipShipyardRootLayer::kUpgradeTag));
    EXPECT_EQ(yard->upgradePopup(), nullptr);
    ASSERT_TRUE(yard->messages().isOpen());
    EXPECT_EQ(yard->messages().current()->text, text("airshipshipyardscene_000"));
    // The first message is closed and given time to go, so that the next check sees the remodel
    // button's message and not this one.
    yard->messages().closeByBackKey();
    run(0.5);
    tapButton(yard->button(AirshipShipyardRootLayer::kRemodelTag));
    EXPECT_EQ(yard->remodelPopup(), nullptr);
    ASSERT_TRUE(yard->messages().isOpen());
    EXPECT_EQ(yard->messages().current()->text, text("airshipshipyardscene_002"));
}

TEST_F(AirshipsShipyardScreen, TheBackKeyClosesThePopupBeforeTheScreen) {
    AirshipShipyardRootLayer* yard = openShipyard(false, true);
    ASSERT_NE(yard, nullptr);
    // Back from the dungeon map: the upgrade popup opens with the screen.
    ASSERT_NE(yard->upgradePopup(), nullptr);
    director().backKey();
    run(0.5);
    EXPECT_EQ(yard->upgradePopup(), nullptr);
    // The same pointer means that the first back key closed the popup without rebuilding the
    // screen.
    EXPECT_EQ(runningRootLayer<AirshipShipyardRootLayer>(), yard);
    director().backKey();
    run(0.8);
    // Only the pointer is compared and the old screen is not read, as it may be gone once the
    // scene has changed.
    EXPECT_NE(runningRootLayer<AirshipShipyardRootLayer>(), yard);
}

// While the guide is up, a tap in the middle of the upgrade button must be used up by the guide:
// the guide goes, and no upgrade popup opens behind it.
TEST_F(AirshipsShipyardScreen, FromTheVillageTheGuideSpeaksUntilTouched) {
    AirshipShipyardRootLayer* yard = openShipyard(true, false);
    ASSERT_NE(yard, nullptr);
    ASSERT_TRUE(yard->isNpcCutInVisible());
    // The guide's touch closes the guide only.
    tapButton(yard->button(AirshipShipyardRootLayer::kUpgradeTag));
    EXPECT_FALSE(yard->isNpcCutInVisible());
    EXPECT_EQ(yard->upgradePopup(), nullptr);
}

}  // namespace
}  // namespace airships::test
