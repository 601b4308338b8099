/*
 * Runs the animated widgets on the fixture's clock and checks where their pieces stand, how opaque
 * they are and when the owner is told of the end. The tests bracket an end time with two runs, one
 * that stops just short of it and one that passes it. Small recorder delegates count the ends, and
 * a test keeps adding to the same counter, so each expected count includes the animations before
 * it. Positions are worked out from design units times the screen scale.
 */
#include <set>
#include <string>
#include <vector>

#include "Common/Builders.h"
#include "Common/widgets/CompletionFlourish.h"
#include "Common/widgets/XBaseEffectUI.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "Common/widgets/XBaseTakeIconLabelLayer.h"
#include "WidgetFixture.h"
#include "data/tables/WorldTables.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"

namespace {

class EffectEnds : public XBaseEffectUIDelegate {
  public:
    void endUIEffect(XBaseEffectUI*) override { ++ends; }
    int ends = 0;
};

class FrameworkWidgetEffect : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // 1200 x 720 fits the 800 x 480 design exactly at 1.5, so both margins are 0 and p needs
        // no offset in the sums below.
        setScreenMetrics(1200, 720, 1200, 720);  // u = 1.5
        effect = eng::makeRef<XBaseEffectUI>();
        ASSERT_TRUE(effect->init(root.get(), &ends));
    }
    EffectEnds ends;
    eng::RefPtr<XBaseEffectUI> effect;
    const eng::Vec2 p{600, 300};
};

// For size 1 the image stands 95 * 0.7 + 40 = 106.5 units above p, which is 159.75 pixels, so y is
// 459.75. For size 0.5 there is neither shrinking nor lift: 47.5 units, so y is 371.25.
TEST_F(FrameworkWidgetEffect, LevelUpBurstsAtSevenTenthsWithALiftUnlessAtIconSize) {
    effect->levelUpEffect(p, 1.0f);
    // The pillar keeps the size asked for; the burst shrinks to 0.7 and rises by 40 units.
    EXPECT_FLOAT_EQ(effect->circleLight1()->scaleY(), 1.5f);
    EXPECT_FLOAT_EQ(effect->sizeScale(), 0.7f);
    EXPECT_FLOAT_EQ(effect->levelUpImage()->position().y, 300 + 1.5f * (95 * 0.7f + 40));
    // The end is due between 1.3 and 1.4 seconds, and by then the image has faded out.
    run(1.3);
    EXPECT_EQ(ends.ends, 0);
    run(0.1);
    EXPECT_EQ(ends.ends, 1);
    EXPECT_EQ(effect->levelUpImage()->opacity(), 0);

    effect->levelUpEffect(p, 0.5f);
    EXPECT_FLOAT_EQ(effect->levelUpImage()->position().y, 300 + 1.5f * 95 * 0.5f);
    run(1.5);
    EXPECT_EQ(ends.ends, 2);
}

TEST_F(FrameworkWidgetEffect, IconLevelUpKeepsItsImageAndLeavesHalfTimeForTheIconLight) {
    effect->iconLevelUpEffect(p, true);
    EXPECT_FLOAT_EQ(effect->timeScale(), 0.5f);
    // 10 + 10 + 12.5 = 32.5 units, or 48.75 pixels above p.
    EXPECT_FLOAT_EQ(effect->circleLight1()->position().y, 300 + 1.5f * (10 + 10 + 25 * 0.5f));
    // Half time makes this effect end within 0.3 seconds. The image stays opaque, unlike after
    // levelUpEffect.
    run(0.3);
    EXPECT_EQ(ends.ends, 1);
    EXPECT_EQ(effect->levelUpImage()->opacity(), 255);
    EXPECT_FLOAT_EQ(effect->levelUpImage()->scale(), 1.5f * 0.5f);

    // The icon light does not set the time scale: its pillar runs at half time too.
    effect->iconEffect(p);
    EXPECT_FLOAT_EQ(effect->timeScale(), 0.5f);
    run(0.2);
    EXPECT_FLOAT_EQ(effect->circleLight1()->scaleX(), 1.5f * 0.5f);
    run(0.4);
    EXPECT_EQ(ends.ends, 2);

    // levelUpEffect sets the time scale itself, so the half time left by the icon effects does not
    // leak into it.
    effect->levelUpEffect(p, 1.0f);
    EXPECT_FLOAT_EQ(effect->timeScale(), 1.0f);
}

TEST_F(FrameworkWidgetEffect, ResultsAndRewardStrips) {
    effect->successEffect(p, 25);
    EXPECT_EQ(effect->resultNumber()->string(), "/25");
    run(0.6);
    EXPECT_EQ(ends.ends, 1);
    effect->failedEffect(p, 3);
    EXPECT_EQ(effect->failedImage()->opacity(), 255);
    // 135 units at half size are 67.5, or 101.25 pixels, so y is 401.25.
    EXPECT_FLOAT_EQ(effect->failedImage()->position().y, 300 + 1.5f * 135 * 0.5f);
    run(0.6);
    EXPECT_EQ(ends.ends, 2);

    struct Case {
        int kinds[3];
        int amounts[3];
        int count;
        float firstHeight;
    };
    // A kind of -1 means no pair. The count is the index of the last valid pair, so one pair gives
    // 0. The first row stands at 80 units plus 25 for each further row: 80, 105, 130.
    const Case cases[] = {
        {{3, -1, -1}, {100, -1, -1}, 0, 80},
        {{3, 4, -1}, {100, 5, -1}, 1, 105},
        {{3, -1, 1}, {100, -1, 7}, 2, 130},  // a valid third pair shows all three
    };
    for (const Case& c : cases) {
        effect->bigButtonRewardEffect(p, c.kinds[0], c.amounts[0], c.kinds[1], c.amounts[1], c.kinds[2], c.amounts[2]);
        EXPECT_EQ(effect->rewardCount(), c.count);
        EXPECT_EQ(effect->rewardIcon(0)->string(), "3");
        EXPECT_EQ(effect->rewardNumber(0)->string(), "100");
        EXPECT_FLOAT_EQ(effect->rewardIcon(0)->position().y, 300 + 1.5f * c.firstHeight);
        EXPECT_FLOAT_EQ(effect->rewardIcon(0)->position().x, 600 - 1.5f * 50);
        EXPECT_FLOAT_EQ(effect->rewardNumber(0)->position().x, 600 + 1.5f * 30);
        // Long enough for the strip to end before the next case reuses the same pieces. The three
        // ends join the two above to make 5.
        run(1.2);
    }
    EXPECT_EQ(ends.ends, 5);
}

TEST_F(FrameworkWidgetEffect, DecreasingLabelsRiseFadeAndComeBack) {
    eng::Label* label = ui::addLabel(*root, "120", {.at = {100, 100}});
    const eng::Vec2 start = label->position();
    // The array may hold null entries, which are passed over.
    effect->labelDecreaseEffectArray({label, nullptr});
    run(0.5);
    EXPECT_GT(label->position().y, start.y);
    // After the fade the label is back at its starting place but still transparent, so the caller
    // has to make it opaque before showing it again. This effect does not tell the delegate.
    run(0.6);
    EXPECT_EQ(label->opacity(), 0);
    EXPECT_NEAR(label->position().y, start.y, 0.01);
    EXPECT_EQ(ends.ends, 0);
}

// One recorder serves both layers, so a single counter takes the ends of the large and the small
// kind.
class TakeEnds : public XBaseTakeIconLabelLayerDelegate, public XBaseSmallTakeIconLabelLayerDelegate {
  public:
    void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer*) override { ++ends; }
    void endSmallTakeIconLabelAnimation(XBaseSmallTakeIconLabelLayer*) override { ++ends; }
    int ends = 0;
};

using FrameworkWidgetTakeIcon = widgets::test::WidgetTest;

TEST_F(FrameworkWidgetTakeIcon, OnePairRisesFadesAndTellsAfterSevenTenths) {
    TakeEnds ends;
    auto layer = XBaseTakeIconLabelLayer::create(&ends, 7, -1);
    ASSERT_TRUE(layer);
    root->addChild(layer);
    // The icon glyphs are letters counted from a: type 7 is h and type 3 is d.
    EXPECT_EQ(layer->icon(1)->string(), "h");
    layer->setLabel("1500");
    layer->setIconPosition({200, 100});
    layer->startAnimation();
    EXPECT_TRUE(layer->isAnimating());
    EXPECT_EQ(layer->icon(2)->opacity(), 0);  // no second pair
    run(0.65);
    EXPECT_EQ(ends.ends, 0);
    // The pair has risen 50 from its start at 100, shortly before the end at 0.7 seconds.
    EXPECT_FLOAT_EQ(layer->number(1)->position().y, 150);
    run(0.1);
    EXPECT_EQ(ends.ends, 1);
    EXPECT_FALSE(layer->isAnimating());
    EXPECT_EQ(layer->icon(2)->opacity(), 0);

    // A negative second type keeps the second pair; starting again restarts from the stored position.
    auto two = XBaseTakeIconLabelLayer::create(&ends, 6, 3);
    root->addChild(two);
    two->setIconType2(-1);
    EXPECT_EQ(two->iconType2(), 3);
    EXPECT_EQ(two->icon(2)->string(), "d");
    two->setIconPosition({200, 100});
    // The second pair stands 45 above the first.
    EXPECT_FLOAT_EQ(two->icon(2)->position().y, 145);
    two->startAnimation();
    run(0.3);
    // Restarting in mid-flight drops the first run. The positions go back to the stored ones, and
    // only the second run reports, so the count grows by one.
    two->startAnimation();
    EXPECT_FLOAT_EQ(two->icon(1)->position().y, 100);
    EXPECT_EQ(two->icon(2)->opacity(), 255);
    run(0.75);
    EXPECT_EQ(ends.ends, 2);

    // A delayed start.
    two->startAnimationDelay(0.5f);
    EXPECT_TRUE(two->isAnimating());
    // With the delay the end comes at 0.5 + 0.7 = 1.2 seconds, between the two runs. The layer
    // already counts as animating while it waits.
    run(1.0);
    EXPECT_EQ(ends.ends, 2);
    run(0.3);
    EXPECT_EQ(ends.ends, 3);
}

TEST_F(FrameworkWidgetTakeIcon, SmallRowsStackUpwardFromTheLowestShownRow) {
    TakeEnds ends;
    auto layer = XBaseSmallTakeIconLabelLayer::create(&ends, 1, 2);
    ASSERT_TRUE(layer);
    root->addChild(layer);
    layer->setIconPosition({300, 100});
    EXPECT_FLOAT_EQ(layer->icon(2)->position().y, 100);
    EXPECT_FLOAT_EQ(layer->icon(1)->position().y, 130);

    layer->setIconType3(21);
    layer->setSpriteLabel3("Hero/dragon_stone_0.png");
    layer->setIconType4(31);
    layer->setLabel4("x2");
    // Places the rows anew now that rows 3 and 4 have types. Rows are 30 apart from the bottom up:
    // row 4 at 100, row 3 at 130, and row 1 three steps up at 190.
    layer->setIconPosition({300, 100});
    EXPECT_FLOAT_EQ(layer->picture(4)->position().y, 100);
    EXPECT_FLOAT_EQ(layer->picture(3)->position().y, 130);
    EXPECT_FLOAT_EQ(layer->icon(1)->position().y, 190);
    EXPECT_FLOAT_EQ(layer->picture(3)->anchorPoint().x, 1.2f);
    // setSpriteLabel3 shows a picture in place of the number of that row. The number must stay
    // hidden when the animation makes the pieces opaque.
    EXPECT_FALSE(layer->number(3)->isVisible());
    EXPECT_TRUE(layer->textPicture(3)->isVisible());
    EXPECT_EQ(layer->picture(4)->opacity(), 0);  // transparent until the animation

    layer->startAnimation();
    EXPECT_EQ(layer->picture(4)->opacity(), 255);
    EXPECT_EQ(layer->textPicture(3)->opacity(), 255);
    EXPECT_FALSE(layer->number(3)->isVisible());
    run(0.75);
    EXPECT_EQ(ends.ends, 1);

    // Type 0 takes part in the animation but not in the placing, and shows no picture.
    auto zero = XBaseSmallTakeIconLabelLayer::create(nullptr, 1, 2);
    root->addChild(zero);
    zero->setIconType3(0);
    zero->setIconPosition({300, 100});
    EXPECT_FLOAT_EQ(zero->icon(2)->position().y, 100);
    EXPECT_EQ(zero->picture(3)->texture(), nullptr);
    zero->startAnimation();
    EXPECT_EQ(zero->number(3)->opacity(), 255);
    // Passes the end of an animation whose layer was created with a null delegate, so the finish
    // must cope with having nobody to tell.
    run(0.75);
}

class FrameworkWidgetNpcCutIn : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The name is looked up by a key that ends in the NPC number with three digits. NPC 20 has
        // no entry, and its name comes out empty, not as the key.
        ex_pLocalLanguageDic->set("xbasepopupcutin_003", "Quartermaster Bo");
    }
    eng::RefPtr<XBaseNpcCutIn> cutIn(int npc, int kind, int placement) {
        auto layer = eng::makeRef<XBaseNpcCutIn>();
        layer->createNpcCutIn(npc, kind, placement);
        root->addChild(layer);
        return layer;
    }
    static void line(int npc, int index, const char* text) {
        NpcMentTemplate row;
        row.npcno = npc;
        row.ment = text;
        putRow(npc, index, row);
    }
};

TEST_F(FrameworkWidgetNpcCutIn, LinesNamesAndPlacements) {
    for (int i = 0; i < 15; ++i) {
        line(3, i, ("Line " + std::to_string(i)).c_str());
    }
    std::set<std::string> picked;
    // A fixed seed makes the 200 picks repeat from run to run. Finding 15 different lines shows
    // that the first and the last can be picked as well.
    srand48(7);
    for (int i = 0; i < 200; ++i) {
        picked.insert(cutIn(3, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner)->lineLabel()->string());
    }
    EXPECT_EQ(picked.size(), 15u);

    auto corner = cutIn(3, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
    EXPECT_EQ(corner->nameLabel()->string(), "Quartermaster Bo");
    EXPECT_EQ(corner->portrait()->position(), at(800, 480));
    EXPECT_EQ(corner->portrait()->currentSection(), "start1");
    // Long enough to show that the portrait goes on playing.
    run(2.5);
    EXPECT_TRUE(corner->portrait()->isPlaying());

    auto inset = cutIn(3, XBaseNpcCutIn::kPortraitOnly, XBaseNpcCutIn::kInset);
    EXPECT_EQ(inset->namePlate(), nullptr);
    EXPECT_EQ(inset->chatWindow(), nullptr);
    EXPECT_FLOAT_EQ(inset->portrait()->scale(), 0.85f);

    // The guide greets the player by name; an NPC without lines says so and still shows.
    ex_pUserGameInfo->ui.um = "Ayla";
    // The %s in the line is filled with the player's name from ui.um.
    line(0, 0, "Welcome back, %s!");
    EXPECT_EQ(cutIn(0, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner)->lineLabel()->string(), "Welcome back, Ayla!");
    auto silent = cutIn(5, XBaseNpcCutIn::kChat, XBaseNpcCutIn::kCorner);
    EXPECT_EQ(silent->lineLabel(), nullptr);
    EXPECT_NE(silent->portrait(), nullptr);
    // The missing lines are reported in a platform message that names the NPC number, and the
    // layer is built without a line label.
    EXPECT_EQ(platform.messages, std::vector<std::string>{"알림: 5 번 엔피씨 대화 내용 없음"});
    EXPECT_EQ(cutIn(20, XBaseNpcCutIn::kPortraitOnly, XBaseNpcCutIn::kCorner)->nameLabel()->string(), "");
}

TEST_F(FrameworkWidgetNpcCutIn, TheCinematicShowsItsSpeakerOnceTheBarsAreIn) {
    // The delay shifts the whole sequence: the bars are in place by 0.65 seconds after it, and the
    // speaker, name and text appear within the next 0.1.
    for (float delay : {0.0f, 0.5f}) {
        auto layer = eng::makeRef<XBaseSimpleSinematicLayer>();
        layer->createSimpleSinematicLayer("Etc/invade_character_pirate.png", "Hand over the gold!", "Pirate", delay);
        root->addChild(layer, 100);
        EXPECT_TRUE(layer->isAnimating());
        EXPECT_FALSE(layer->character()->isVisible());
        run(delay + 0.65);
        EXPECT_TRUE(layer->isAnimating());
        EXPECT_EQ(layer->topBar()->position(), at(0, -10));
        run(0.1);
        EXPECT_FALSE(layer->isAnimating());
        EXPECT_TRUE(layer->character()->isVisible());
        EXPECT_TRUE(layer->nameLabel()->isVisible());
        EXPECT_EQ(layer->textLabel()->string(), "Hand over the gold!");
        EXPECT_EQ(layer->bottomBar()->position(), at(0, 390));
        layer->removeFromParent();
    }
}

}  // namespace

namespace {

class FrameworkWidgetFlourish : public widgets::test::WidgetTest {};

// The pieces wait unseen; the caption grows in, holds and shrinks away, the wings fly out with it and once more
// as it goes, and the owner hears the end once.
TEST_F(FrameworkWidgetFlourish, TheCaptionComesHoldsAndGoesAndTheOwnerHearsTheEndOnce) {
    CompletionFlourish flourish;
    flourish.build(
        *root, {.caption = "Etc/quest_label_quest_complete.png", .flash = "Etc/quest_label_quest_complete_white.png"},
        {400, 240}, {1, 1, 2, 2});
    ASSERT_TRUE(flourish.isBuilt());
    EXPECT_FALSE(flourish.caption()->isVisible());
    int ends = 0;
    // The caption starts at scale 2, settles at 1 and holds for a second before it shrinks to 0.
    // At 1.45 seconds the end is still to come; by 1.55 it has been reported.
    flourish.play({.captionFrom = 2, .captionPeak = 1.2f, .captionHold = 1}, [&] { ++ends; });
    EXPECT_TRUE(flourish.caption()->isVisible());
    EXPECT_FLOAT_EQ(flourish.caption()->scale(), 2);
    run(0.5);  // settled at its size, holding
    EXPECT_FLOAT_EQ(flourish.caption()->scale(), 1);
    EXPECT_TRUE(flourish.isPlaying());
    run(0.95);
    EXPECT_EQ(ends, 0);
    run(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(flourish.isPlaying());
    EXPECT_FLOAT_EQ(flourish.caption()->scale(), 0);
    // Two more seconds must not bring a second call.
    run(2);
    EXPECT_EQ(ends, 1);
}

}  // namespace
