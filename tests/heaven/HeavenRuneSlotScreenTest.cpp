// The rune slot and its reward window on a stage over the sample tables, with the request queue held: the reels
// stop on the count (matches from the left), the free re-matches spend the bonus ones first, a paid one asks
// unless the don't-ask box is ticked and takes exactly the price, a re-match answer spins only the misses, six
// matches leave only the box, the tutorial's re-match step keeps the box shut, and the reward window lays its
// places out by how many it shows.
#include <string>

#include "Common/widgets/XBaseTutorialUI.h"
#include "WidgetFixture.h"
#include "data/rules/RuneSlot.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "heaven/explore/RollingSlotLayer.h"
#include "heaven/explore/SpinSlotRewardLayer.h"
#include "network/http/XBaseHttpClientFile.h"
#include "ruins/HeavenExploreDelegate.h"
#include "support/HandedAnswer.h"
#include "support/SampleContent.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

using Slot = RollingSlotLayer;

class BoxOpened final : public HeavenExploreDelegate {
  public:
    void getSlotBoxReward() override { ++opened; }
    int opened = 0;
};

class HeavenRuneSlotScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleContent();
        client().setHeld(true);
        eng::Settings::shared().setInt(Slot::kRubySetting, 0);
        player().ui.rb = 5;
        player().ui.hbsrc = 3;
        player().ui.dsrc = 9;
        player().ui.rsrc = 1;
    }
    void TearDown() override {
        eng::Settings::shared().setInt(Slot::kRubySetting, 0);
        ex_pTemplateData->tutorialGroup = 0;
        ex_pTemplateData->tutorialStep = 0;
        client().releaseAllRequestQueue();
        client().setHeld(false);
        slot.reset();
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static const SettingTemplate& setting() { return ex_pTemplateData->setting(); }

    void open(int startCount) {
        slot = Slot::create(&box, &closed, nullptr, startCount);
        ASSERT_NE(slot, nullptr);
        root->addChild(slot, 100);
        run(0.1);
    }
    // Lets the reels roll past their stop times and settle.
    void settle() {
        for (int i = 0; i < 8 && slot->frame()->currentSection() != "normal"; ++i) {
            tick(1);
            run(1.5);
        }
    }
    void press(int tag) {
        const ButtonSet::Button* button = slot->buttons().find(tag);
        ASSERT_NE(button, nullptr);
        testing_support::pressButton(*button);
        run(0.1);
    }
    std::vector<std::string> reelSections() const {
        std::vector<std::string> sections;
        for (int i = 0; i < 6; ++i) {
            sections.push_back(slot->reel(i)->currentSection());
        }
        return sections;
    }
    void answerSpin(int count) {
        HttpResponsePacket answer =
            testing_support::handedAnswer(Slot::kRequestTag, 8060, support::formatText(R"({"src":%d})", count));
        client().releaseAllRequestQueue();
        slot->onHttpRequestCompleted(&client(), &answer);
        run(0.1);
    }

    BoxOpened box;
    std::vector<PopupResult> closes;
    ClosedHandler closed{[this](const PopupResult& result) { closes.push_back(result); }};
    eng::RefPtr<Slot> slot;
};

TEST_F(HeavenRuneSlotScreen, TheReelsStopOnTheCountAndFreeRematchesSpendTheBonusFirst) {
    open(-1);
    EXPECT_EQ(slot->frame()->currentSection(), "ing");
    EXPECT_FALSE(slot->isButtonShown(Slot::kRematchTag));
    EXPECT_FALSE(slot->isButtonShown(Slot::kOpenBoxTag));
    settle();
    EXPECT_EQ(reelSections(),
              (std::vector<std::string>{"pause02", "pause02", "pause02", "pause01", "pause01", "pause01"}));
    ASSERT_TRUE(slot->isButtonShown(Slot::kRematchTag));
    EXPECT_TRUE(slot->isButtonShown(Slot::kOpenBoxTag));
    EXPECT_EQ(slot->freeLabel()->string(),
              support::formatText(text("rollingslotlayer_000"), setting().dailyspinrunecnt - 9) + "+1");
    EXPECT_FALSE(slot->rubyIcon()->isVisible());

    press(Slot::kRematchTag);
    EXPECT_EQ(player().ui.rsrc, 0);
    EXPECT_EQ(player().ui.dsrc, 9);
    EXPECT_EQ(client().queuedTags(), (std::vector<std::string>{Slot::kRequestTag}));
    EXPECT_FALSE(slot->isButtonShown(Slot::kRematchTag));

    // The answer raises the count to 5: the three matches stay, the misses spin and two of them match.
    player().ui.hbsrc = 5;
    answerSpin(5);
    EXPECT_EQ(player().ui.hbsrc, 5);
    EXPECT_EQ(slot->reel(0)->currentSection(), "pause02");
    EXPECT_NE(slot->reel(3)->currentSection(), "pause01");
    settle();
    EXPECT_EQ(reelSections(),
              (std::vector<std::string>{"pause02", "pause02", "pause02", "pause02", "pause02", "pause01"}));

    press(Slot::kRematchTag);  // the day's last free one
    EXPECT_EQ(player().ui.dsrc, 10);
    EXPECT_EQ(player().ui.rb, 5);
}

TEST_F(HeavenRuneSlotScreen, APaidRematchAsksUnlessTheBoxIsTickedAndTakesThePrice) {
    player().ui.dsrc = setting().dailyspinrunecnt;
    player().ui.rsrc = 0;
    const int price = setting().heavenlyruinsspinrune;
    open(3);
    EXPECT_EQ(slot->frame()->currentSection(), "normal");
    EXPECT_FALSE(slot->freeLabel()->isVisible());
    EXPECT_TRUE(slot->rubyIcon()->isVisible());
    EXPECT_EQ(slot->priceLabel()->string(), support::formatText("%d", price));
    EXPECT_TRUE(slot->isButtonShown(Slot::kCheckTag));
    EXPECT_FALSE(slot->isChecked());

    press(Slot::kRematchTag);
    ASSERT_TRUE(slot->messages().isOpen());
    EXPECT_EQ(player().ui.rb, 5);  // nothing before the yes
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.5);
    EXPECT_EQ(player().ui.rb, 5 - price);
    EXPECT_EQ(client().queuedTags().size(), 1u);

    // Ticking asks once and is remembered; a ticked box spends at once.
    answerSpin(3);
    settle();
    press(Slot::kCheckTag);
    ASSERT_TRUE(slot->messages().isOpen());
    ASSERT_TRUE(testing_support::tapLabel(text("common_000")));
    run(0.5);
    EXPECT_TRUE(slot->isChecked());
    EXPECT_EQ(eng::Settings::shared().getInt(Slot::kRubySetting, 0), 1);
    player().ui.rb = price;  // exactly the price
    press(Slot::kRematchTag);
    EXPECT_FALSE(slot->messages().isOpen());
    EXPECT_EQ(player().ui.rb, 0);

    // Too little ruby: the shortfall, and nothing sent.
    answerSpin(3);
    settle();
    press(Slot::kRematchTag);
    ASSERT_TRUE(slot->messages().isOpen());
    EXPECT_TRUE(client().queuedTags().empty());
    EXPECT_NE(testing_support::findLabel(*scene, support::formatText(text("common_004"), price)), nullptr);
}

TEST_F(HeavenRuneSlotScreen, SixMatchesLeaveOnlyTheBoxWhichTheRematchStepKeepsShut) {
    player().ui.hbsrc = 6;
    open(6);
    EXPECT_FALSE(slot->isButtonShown(Slot::kRematchTag));
    EXPECT_FALSE(slot->isButtonShown(Slot::kCheckTag));
    ASSERT_TRUE(slot->isButtonShown(Slot::kOpenBoxTag));
    EXPECT_NEAR(slot->buttons().find(Slot::kOpenBoxTag)->sprite()->position().x, at(400, 390).x, 0.5f);
    press(Slot::kOpenBoxTag);
    EXPECT_EQ(box.opened, 1);
    EXPECT_FALSE(slot->isButtonShown(Slot::kOpenBoxTag));

    // The slot's "result" ends in its close with the rewarded code.
    slot->startGetRewardAnimation();
    run(3);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].code, Slot::kRewarded);
}

TEST_F(HeavenRuneSlotScreen, DuringTheRematchStepTheBoxStaysShut) {
    ex_pTemplateData->tutorialGroup = Slot::kTutorialGroup;
    ex_pTemplateData->tutorialStep = 3;  // "SELECT_HEAVEN_RUIN": the slot moves on to "ROLL_RUNE"
    open(3);
    ASSERT_NE(XBaseTutorialUI::currentRow(), nullptr);
    EXPECT_EQ(XBaseTutorialUI::currentRow()->eventcode, "ROLL_RUNE");
    press(Slot::kOpenBoxTag);
    EXPECT_EQ(box.opened, 0);
    EXPECT_TRUE(slot->isButtonShown(Slot::kOpenBoxTag));
}

xGiftType gift(int32_t type, int32_t number, int32_t count) {
    return {.m_nGiftType = type, .m_nPrimaryNo = number, .m_nCount = count};
}

TEST_F(HeavenRuneSlotScreen, TheRewardWindowLaysOutItsPlacesByTheirNumber) {
    xSpinRuneReward reward;
    reward.gifts[0] = gift(rules::kRuneGiftGold, 0, 4000);
    reward.gifts[2] = gift(rules::kRuneGiftDivineStones, 0, 8);  // after an empty one
    reward.gifts[3] = gift(rules::kRuneGiftBeastPieces, 1001, 3);
    reward.heavenRewardItem = xOwnItem{.on = 20106000, .in = 20106, .cnt = 2};
    reward.drgd = 1;
    player().ownDivineBeasts.push_back({.odbno = 1001, .dbpc = 500});  // enough to summon
    eng::RefPtr<SpinSlotRewardLayer> window = SpinSlotRewardLayer::create(&closed, &reward);
    ASSERT_NE(window, nullptr);
    root->addChild(window, 100);
    run(0.2);
    ASSERT_EQ(window->places().size(), 4u);
    const float xs[] = {250, 350, 450, 550};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(window->placeIcon(i), nullptr) << i;
        EXPECT_NEAR(window->placeIcon(i)->position().x, at(xs[i], 255).x, 0.5f) << i;
        EXPECT_TRUE(window->placeAnimation(i)->isVisible()) << i;
    }
    EXPECT_EQ(window->placeCount(1)->string(), ".8");
    EXPECT_EQ(window->placeCount(2), nullptr);  // the summon mark in place of the count
    EXPECT_NE(window->summonMark(2), nullptr);
    EXPECT_EQ(window->placeCount(3)->string(), ".2");  // the material in the fourth place
    EXPECT_EQ(window->bonusLine()->string(), text("spinslotrewardlayer_000"));

    testing_support::pressButton(*window->buttons().find(SpinSlotRewardLayer::kCloseTag));
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].code, 0);
}

}  // namespace
