// The arena popups the village shows on arrival: the rank change and the attacks while the player was away.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/popups/RankingChangePopup.h"
#include "VillageFixture.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "village/StadiumResultPopup.h"

namespace {

// The window rectangle between a list's design corners: left and right, top and bottom (y down).
eng::Rect betweenCorners(float left, float top, float right, float bottom) {
    // Window y grows upward while design y grows downward, so the rectangle's origin comes from
    // the bottom corner and its height is the top's window y minus the bottom's. Swapping top and
    // bottom would give a negative height.
    return {{getWindowX(left), getWindowY(bottom)},
            {getWindowX(right) - getWindowX(left), getWindowY(top) - getWindowY(bottom)}};
}

using village::test::VillageTest;

// Stands in for the owner of both popups. It counts the closes and removes nothing, so a test can
// see that a tap closed a popup once, or not at all, and still look at the popup afterwards.
struct Closes : RankingChangePopupDelegate, StadiumResultPopupDelegate {
    virtual ~Closes() = default;
    void popupRankingChangeClosePop(RankingChangePopup*) override { ++ranking; }
    void popupStadiumResultClosePop(StadiumResultPopup*) override { ++arena; }
    int ranking = 0;
    int arena = 0;
};

// The cast is unchecked, so the node must really be a label. A popup row mixes node types: index 0
// is its back, while the tests read indexes 3 to 6 as labels.
std::string textOf(eng::Node* node) {
    return static_cast<eng::Label*>(node)->string();
}

class VillageRankingChange : public VillageTest {
  protected:
    // The player is "Mira" and the opponent "Brannoc" whichever way the rank moved; rise is 1 for
    // a climb and 0 for a fall. The tests can therefore tell from the names which of the two was
    // put in the upper row.
    eng::RefPtr<RankingChangePopup> open(int rise, int myRank, int otherRank) {
        eng::RefPtr<RankingChangePopup> popup = eng::makeRef<RankingChangePopup>();
        popup->initVisibleRankingChangePopup(&closes, rise, myRank, 1, 12, "Mira", otherRank, 4, 15, "Brannoc");
        root->addChild(popup, 100);
        return popup;
    }
    Closes closes;
};

TEST_F(VillageRankingChange, ARiseShowsThePlayerAboveAndTheRowsEndInTheirPlaces) {
    const auto popup = open(1, 100, 120);
    // The message gives the distance between the two ranks: 120 - 100 = 20.
    EXPECT_EQ(popup->message()->string(), "up 20");
    // The rows start swapped: the upper row one back-height lower.
    eng::Node* upperBack = popup->upperRow()[0];
    // Must be read before any frame runs, since the move starts from here. A smaller window y is
    // lower on the screen.
    EXPECT_LT(upperBack->position().y, getWindowY(177));
    // Long enough for the rows to arrive; the exact comparisons below hold only once they are at
    // rest.
    run(1.1);
    EXPECT_FLOAT_EQ(upperBack->position().y, getWindowY(177));
    EXPECT_FLOAT_EQ(popup->lowerRow()[0]->position().y, getWindowY(277));
    EXPECT_EQ(textOf(popup->upperRow()[4]), "Mira");
    EXPECT_EQ(textOf(popup->upperRow()[5]), "G1");
    // Ranks up to 5000 belong to group 1 and keep their number as the place, so rank 100 reads G1
    // and P100.
    EXPECT_EQ(textOf(popup->upperRow()[6]), "P100");
    EXPECT_EQ(textOf(popup->lowerRow()[6]), "P120");
    // 501 is the player's layer and 500 the opponent's, so the player's row passes in front while
    // the two cross.
    EXPECT_EQ(upperBack->localZOrder(), 501);
}

TEST_F(VillageRankingChange, AFallShowsTheOtherAboveWhileThePlayersRowStaysInFront) {
    // Both ranks lie in the second group of 5000: 9000 - 5000 gives P4000 for the player and 8000
    // - 5000 gives P3000 for the opponent, who is now the better placed and so goes above.
    const auto popup = open(0, 9000, 8000);
    EXPECT_EQ(popup->message()->string(), "down 1000");
    EXPECT_EQ(textOf(popup->upperRow()[4]), "Brannoc");
    EXPECT_EQ(textOf(popup->upperRow()[5]), "G2");
    EXPECT_EQ(textOf(popup->upperRow()[6]), "P3000");
    EXPECT_EQ(textOf(popup->lowerRow()[4]), "Mira");
    EXPECT_EQ(textOf(popup->lowerRow()[6]), "P4000");
    // The layer follows the player and not the place: here the lower row has 501.
    EXPECT_EQ(popup->lowerRow()[0]->localZOrder(), 501);
    EXPECT_EQ(popup->upperRow()[0]->localZOrder(), 500);
    // The text size also goes with the person: 13 for the opponent and 16 for the player, although
    // the opponent stands above.
    EXPECT_FLOAT_EQ(static_cast<eng::Label*>(popup->upperRow()[3])->fontSize(), 13);
    EXPECT_FLOAT_EQ(static_cast<eng::Label*>(popup->lowerRow()[3])->fontSize(), 16);
}

TEST_F(VillageRankingChange, TheAnimationStartsLateHoldsItsLastFrameAndTheCloseWorksMidMove) {
    const auto popup = open(1, 100, 120);
    // The two waits bracket the start of the animation: nothing plays at 0.4 seconds, and by 0.6
    // it is in its section. The rows are still on their way then, which makes the close below a
    // close in mid move.
    run(0.4);
    EXPECT_FALSE(popup->animation()->isPlaying());
    run(0.2);
    EXPECT_EQ(popup->animation()->currentSection(), "rankup");
    // Every touch is the popup's; a tap beside the close button does nothing.
    EXPECT_TRUE(popup->onTouchBegan({0, getWindowPoint({400, 400})}));
    // Began and ended are called directly, because the first one's return value, the claim on the
    // touch, is itself under test.
    popup->onTouchEnded({0, getWindowPoint({400, 400})});
    EXPECT_EQ(closes.ranking, 0);
    tap({639, 106});
    EXPECT_EQ(closes.ranking, 1);
    // The delegate did not remove the popup, so its animation can be run to the end, where it must
    // pause on the last frame.
    run(2);
    EXPECT_TRUE(popup->animation()->isPaused());
}

TEST(VillageArenaResult, TimeAgoReadsInMinutesHoursOrDays) {
    // This test has no fixture to load texts, so it sets the three it needs, each with its own
    // unit to show which one was picked.
    ex_pLanguageDic->set("common_010", "%d min");
    ex_pLanguageDic->set("common_012", "%d h");
    ex_pLanguageDic->set("common_014", "%d d");
    // Each pair sits on the two sides of a change of unit, and the remainder is dropped: 3599
    // seconds are 59 whole minutes, 3600 the first hour, 86399 still 23 hours and 86400 the first
    // day.
    const std::pair<int, const char*> cases[] = {{0, "0 min"},    {3599, "59 min"}, {3600, "1 h"},
                                                 {86399, "23 h"}, {86400, "1 d"},   {3 * 86400 + 5, "3 d"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(stadiumResultTime(seconds), text) << seconds;
    }
}

TEST(VillageArenaResult, TheResultLineNamesTheAttackerAndTheNewGroupAndPlace) {
    ex_pLanguageDic->set("stadiumresultpopup_000", "held %s");
    ex_pLanguageDic->set("stadiumresultpopup_001", "lost to %s");
    ex_pLanguageDic->set("stadiumresultpopup_002", ", -%d gold -%d points");
    ex_pLanguageDic->set("stadiumresultpopup_003", ", -%d gold -%d points, G%d P%d");
    // vs selects the sentence and crk is the new overall rank; the losses stay fixed so that the
    // lines differ by these two alone.
    const auto line = [](int vs, int crk) {
        return stadiumResultLine({.anick = "Kael", .vs = vs, .lagd = 300, .lvp = 4, .crk = crk});
    };
    EXPECT_EQ(line(0, 10), "held Kael");
    // A loss with vs 1 leaves the new rank out, so crk 10 does not appear in the text.
    EXPECT_EQ(line(1, 10), "lost to Kael, -300 gold -4 points");
    // Places count from 1 in groups of 5000. Rank 5001 is the first of group 2, while 5000 is
    // still the last of group 1 and must not become place 0 of the next.
    EXPECT_EQ(line(2, 5001), "lost to Kael, -300 gold -4 points, G2 P1");
    EXPECT_EQ(line(2, 5000), "lost to Kael, -300 gold -4 points, G1 P5000");
    // A vs outside 0 to 2 has no sentence and gives an empty line.
    EXPECT_EQ(line(3, 10), "");
}

class VillageArenaResultPopup : public VillageTest {
  protected:
    // Appends the attacks to the shared player record before the popup is initialised, as the
    // popup builds its pages from them. The page counts below need that list to be empty
    // beforehand, so call this once per test. With i % 3, five entries run through the outcomes 0,
    // 1, 2, 0, 1.
    eng::RefPtr<StadiumResultPopup> open(int entries) {
        for (int i = 0; i < entries; ++i) {
            ex_pUserGameInfo->stadiumLogs.push_back({.auno = 100 + i,
                                                     .anick = "Rival",
                                                     .amhn = 4,
                                                     .amhlv = 20,
                                                     .atime = static_cast<int>(widgets::test::kNow) - 600,
                                                     .vs = i % 3});
        }
        view = XBaseScrollLayerExt::scrollNode({{0, 0}, {800, 480}});
        root->addChild(view);
        eng::RefPtr<StadiumResultPopup> popup = eng::makeRef<StadiumResultPopup>();
        popup->setTag(StadiumResultPopup::kTag);
        // Unlike the ranking popup, this one is not added by the test: initialising it attaches it
        // to the root, where its tag then finds it.
        popup->initVisibleStadiumResultPopup(root.get(), &closes, view.get());
        return popup;
    }
    Closes closes;
    eng::RefPtr<XBaseScrollLayerExt> view;
};

TEST_F(VillageArenaResultPopup, FiveAttacksMakeTwoPagesAndTheArrowsFollowThePage) {
    const auto popup = open(5);
    EXPECT_EQ(root->getChildByTag(StadiumResultPopup::kTag), popup.get());
    EXPECT_TRUE(view->isLockHorizontal());
    // Four rows fit on a page, so five attacks split into 4 and 1.
    ASSERT_EQ(popup->pageCount(), 2);
    EXPECT_EQ(popup->pager()->clipRect(), betweenCorners(72, 39, 732, 420));
    EXPECT_EQ(popup->pageLabel()->string(), "1/2");
    EXPECT_FALSE(popup->leftArrowVisible());
    EXPECT_TRUE(popup->rightArrowVisible());
    // Page 2 holds one row: a bar, a portrait, a frame and two lines.
    EXPECT_EQ(popup->pageLayers()[1]->childCount(), 5u);
    // Four rows of five nodes each.
    EXPECT_EQ(popup->pageLayers()[0]->childCount(), 20u);

    tap({755, 240});
    // Gives the pager time to finish its scroll before the page is read.
    run(0.4);
    // The pager counts screens from 0 and the label counts pages from 1.
    EXPECT_EQ(popup->pager()->getCurrentScreen(), 1u);
    EXPECT_EQ(popup->pageLabel()->string(), "2/2");
    EXPECT_TRUE(popup->leftArrowVisible());
    EXPECT_FALSE(popup->rightArrowVisible());
    // No page beyond the last.
    popup->arrows()->rightArrowTouched();
    // The right arrow is hidden by now, so its handler was called directly; the page must still be
    // the last one after the same wait.
    run(0.4);
    EXPECT_EQ(popup->pager()->getCurrentScreen(), 1u);

    tap({739, 30});
    EXPECT_EQ(closes.arena, 1);
}

TEST_F(VillageArenaResultPopup, OnePageHidesBothArrows) {
    // Exactly one full page: the count rounds up from four rows a page without adding an empty
    // second one.
    const auto popup = open(4);
    EXPECT_EQ(popup->pageCount(), 1);
    EXPECT_FALSE(popup->leftArrowVisible());
    EXPECT_FALSE(popup->rightArrowVisible());
}

}  // namespace
