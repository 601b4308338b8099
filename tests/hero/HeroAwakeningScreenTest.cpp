// The awakening tab on the screen itself, over the sample tables with the request queue held and the answers
// handed to it: an identification from stock revealed after its animation, a slow answer behind the turning
// circle, the application of a negative change after its question, rubies for a stimulant without stock and
// their shortage, and each hero's own pending changes.
#include "HeroScreenFixture.h"
#include "data/rules/Awakening.h"
#include "data/tables/CommerceTables.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/AwakeningRootLayer.h"
#include "support/HandedAnswer.h"
#include "support/ScreenLabels.h"

namespace {

using hero::test::HeroScreenTest;
using rules::IdentifyMode;

class HeroAwakeningScreen : public HeroScreenTest {
  protected:
    // The paladin of level 30 with three blue stimulants and none of the others, at VIP degree 2 (blue and
    // green for rubies); a hired hero with pending changes of its own.
    void SetUp() override {
        HeroScreenTest::SetUp();
        player().ui.vde = 2;
        player().ui.rb = 100;
        player().ownHeroes = {{.hn = 3, .lv = 30}, {.hn = 21, .lv = 20, .stp = 4, .stm = -2, .sts = 0}};
        player().ownItems = {{.on = 20072001, .in = 20072, .cnt = 3}};
        player().ownItemsChanged();
        maximum_ = rules::awakeningMaximum(*ex_pTemplateData, player().ownHeroes[0]);
        xOwnHero& main = player().ownHeroes[0];
        main.arp = maximum_ - 2;
        main.ars = 1;
        main.arm = 7;
    }
    AwakeningRootLayer* open() {
        return HeroScreenTest::open<AwakeningRootLayer>(
            scenes::Awakening{.originScene = 11, .heroNo = 3, .flag = true});
    }
    void answer(AwakeningRootLayer& tab, const std::string& changes) {
        HttpResponsePacket handed =
            testing_support::handedAnswer(AwakeningRootLayer::kIdentifyRequestTag, 4018, changes);
        tab.onHttpRequestCompleted(&client(), &handed);
    }
    int maximum_ = 0;
};

TEST_F(HeroAwakeningScreen, AnIdentificationFromStockIsRevealedAndAppliedWithinTheMaximum) {
    AwakeningRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    ASSERT_GT(maximum_, 10);
    EXPECT_EQ(tab->selectedStimulant(), -1);
    EXPECT_FALSE(tab->button(AwakeningRootLayer::kIdentifyTag)->isVisible());
    EXPECT_FALSE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());
    EXPECT_EQ(tab->modeOf(0), IdentifyMode::Stock);
    EXPECT_EQ(tab->modeOf(1), IdentifyMode::Ruby);
    EXPECT_EQ(tab->modeOf(2), IdentifyMode::None);
    tab->materrialTouched(AwakeningRootLayer::kStimulantTagBase);
    ASSERT_TRUE(tab->button(AwakeningRootLayer::kIdentifyTag)->isVisible());
    tab->awakeningTouched(AwakeningRootLayer::kIdentifyTag);
    EXPECT_TRUE(tab->isBusyAwakening());
    EXPECT_EQ(player().ownItems[0].cnt, 2);
    EXPECT_EQ(client().queuedTasks(), 1u);
    // The answer comes at once: the changes show when the effect ends.
    answer(*tab, R"({"stp":5,"sts":-3,"stm":0})");
    EXPECT_EQ(player().ownHeroes[0].stp, 5);
    run(3);
    EXPECT_FALSE(tab->isBusyAwakening());
    EXPECT_FALSE(tab->isSpinning());
    EXPECT_TRUE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());
    EXPECT_TRUE(tab->upArrow(0)->isVisible());
    EXPECT_TRUE(tab->downArrow(1)->isVisible());
    EXPECT_FALSE(tab->upArrow(2)->isVisible() || tab->downArrow(2)->isVisible());
    EXPECT_EQ(tab->changeLabel(1)->string(), "-3");

    // A negative change asks first; the values are then clamped and the changes cleared.
    tab->applicationTouched(AwakeningRootLayer::kApplyTag);
    EXPECT_EQ(player().ownHeroes[0].arp, maximum_ - 2);
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    run(1);
    const xOwnHero& main = player().ownHeroes[0];
    EXPECT_EQ(main.arp, maximum_);
    EXPECT_EQ(main.ars, 0);
    EXPECT_EQ(main.arm, 7);
    EXPECT_EQ(main.stp, 0);
    EXPECT_EQ(main.sts, 0);
    EXPECT_FALSE(tab->isBusyAwakening());
    EXPECT_EQ(tab->valueLabel(1)->string(), "0 / " + std::to_string(maximum_));
    EXPECT_FALSE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());
    // The answered identification has left the queue; the application waits in it.
    EXPECT_EQ(client().queuedTasks(), 1u);
}

TEST_F(HeroAwakeningScreen, ASlowAnswerTurnsTheCircleUntilItArrives) {
    AwakeningRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    tab->materrialTouched(AwakeningRootLayer::kStimulantTagBase);
    tab->awakeningTouched(AwakeningRootLayer::kIdentifyTag);
    run(3);
    EXPECT_TRUE(tab->isSpinning());
    EXPECT_TRUE(tab->isBusyAwakening());
    answer(*tab, R"({"stp":0,"sts":0,"stm":0})");
    run(0.3);
    EXPECT_TRUE(tab->isSpinning()) << "the answer counts half a second after it came";
    run(2);
    EXPECT_FALSE(tab->isSpinning());
    EXPECT_FALSE(tab->isBusyAwakening());
    // Shown also when every change is 0.
    EXPECT_TRUE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());
}

TEST_F(HeroAwakeningScreen, RubiesBuyAnIdentificationAtTheirPriceAndTheirShortageLeadsToTheShop) {
    const int price = rules::identifyRubyPrice(*ex_pTemplateData, 1);
    ASSERT_GT(price, 0);
    player().ui.rb = price - 1;
    AwakeningRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    tab->materrialTouched(AwakeningRootLayer::kStimulantTagBase + 1);
    tab->awakeningTouched(AwakeningRootLayer::kIdentifyTag);
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    run(0.3);
    EXPECT_NE(testing_support::findLabel(*director().runningScene(), "You need 1 more ruby. Get some now?"), nullptr);
    EXPECT_EQ(player().ui.rb, price - 1);
    EXPECT_EQ(client().queuedTasks(), 0u);
    // The back key closes the question without spending anything.
    director().backKey();
    run(0.5);
    player().ui.rb = price;
    tab->awakeningTouched(AwakeningRootLayer::kIdentifyTag);
    director().backKey();
    run(0.5);
    EXPECT_EQ(player().ui.rb, price);
    tab->awakeningTouched(AwakeningRootLayer::kIdentifyTag);
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    run(0.1);
    EXPECT_EQ(player().ui.rb, 0);
    EXPECT_TRUE(tab->isBusyAwakening());
    EXPECT_EQ(client().queuedTasks(), 1u);
}

TEST_F(HeroAwakeningScreen, EachHeroShowsItsOwnPendingChangesWithTheApplyButton) {
    AwakeningRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->changeLabel(0)->isVisible());
    tab->scrollCharacterButtonTouched(1);
    ASSERT_EQ(tab->selectedHeroIndex(), 1);
    EXPECT_TRUE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());
    EXPECT_EQ(tab->changeLabel(0)->string(), "4");
    EXPECT_TRUE(tab->downArrow(2)->isVisible());
    tab->scrollCharacterButtonTouched(0);
    EXPECT_FALSE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());
    // A hero whose pending changes came with the user data shows them as soon as the tab opens on it.
    tab = HeroScreenTest::open<AwakeningRootLayer>(scenes::Awakening{.originScene = 11, .heroNo = 21});
    EXPECT_TRUE(tab->button(AwakeningRootLayer::kApplyTag)->isVisible());
    EXPECT_EQ(tab->changeLabel(2)->string(), "-2");
}

// The hero strip takes taps while an identification waits; its changes stay with the hero they were drawn for.
TEST_F(HeroAwakeningScreen, AnIdentificationsChangesGoToTheHeroItWasAskedForAfterTheStripMoved) {
    AwakeningRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    tab->materrialTouched(AwakeningRootLayer::kStimulantTagBase);
    tab->awakeningTouched(AwakeningRootLayer::kIdentifyTag);
    ASSERT_EQ(client().queuedTasks(), 1u);
    tab->scrollCharacterButtonTouched(1);
    ASSERT_EQ(tab->selectedHeroIndex(), 1);
    answer(*tab, R"({"stp":5,"sts":-3,"stm":1})");
    const xOwnHero& asked = player().ownHeroes[0];
    const xOwnHero& shown = player().ownHeroes[1];
    EXPECT_EQ(asked.stp, 5);
    EXPECT_EQ(asked.sts, -3);
    EXPECT_EQ(asked.stm, 1);
    EXPECT_EQ(shown.stp, 4);
    EXPECT_EQ(shown.stm, -2);
    EXPECT_EQ(shown.sts, 0);
}

// A yes to the ruby question given after the strip moved to another hero spends nothing and asks for nothing.
TEST_F(HeroAwakeningScreen, TheRubyQuestionsYesAfterTheStripMovedSpendsNothing) {
    AwakeningRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    tab->materrialTouched(AwakeningRootLayer::kStimulantTagBase + 1);
    tab->awakeningTouched(AwakeningRootLayer::kIdentifyTag);
    tab->scrollCharacterButtonTouched(1);
    ASSERT_EQ(tab->selectedHeroIndex(), 1);
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    run(0.3);
    EXPECT_EQ(player().ui.rb, 100);
    EXPECT_EQ(client().queuedTasks(), 0u);
    EXPECT_FALSE(tab->isBusyAwakening());
}

}  // namespace
