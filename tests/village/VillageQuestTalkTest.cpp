// The quest popup and the talk that plays before it.
#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "VillageFixture.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "village/QuestPopup.h"
#include "village/VillageTalkPopup.h"

namespace {

using village::test::VillageTest;

// Counts the popup's callbacks, so a test can tell a confirmation from a cancel and from the final
// close. The counters carry on through a test, and a test that opens two popups reads sums.
struct QuestOwner : QuestPopupDelegate {
    virtual ~QuestOwner() = default;
    void onQuestPopupClose(QuestPopup*) override { ++closed; }
    void onQuestPopupButtonTouched(QuestPopup*) override { ++confirmed; }
    void onQuestPopupCloseButtonTouched(QuestPopup*) override { ++cancelled; }
    int closed = 0;
    int confirmed = 0;
    int cancelled = 0;
};

class VillageQuestPopup : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        // Army training opens at step 5. The locked form depends on this threshold: with ofn at 4
        // it hints at dungeons, with 5 it offers training.
        putFunctions({.armytrain = 5});
        // The quest row holds just the item's number, 20001; this row gives the reward label its
        // name.
        putRow(20001, ItemTemplate{.itemno = 20001, .name = "Energy Potion"});
        putRow(301, QuestTemplate{.questno = 301,
                                  .questtype = 1,
                                  .questname = "The Old Well",
                                  .questdescibe = "Clear the well.",
                                  .finishment = "The well is clear.",
                                  .clientno = 2,
                                  .missiontype = 1,
                                  .missiontargetvalue = 3,
                                  .missiontargethead = "Clear the well",
                                  .rewardxp = 120,
                                  .rewardgold = 500,
                                  .rewarditem1 = 20001,
                                  .rewarditem1cnt = 1,
                                  .openlv = 15});
        // Quest 301 sits at index 0, the index open() passes to setQuest(). ps 1 is the offered
        // state that showing turns into 2, and pn 1 against the target of 3 gives the "(1/3)" of
        // the mission line.
        ex_pUserGameInfo->quests = {{.qn = 301, .ps = 1, .pn = 1}};
    }
    eng::RefPtr<QuestPopup> open(bool locked) {
        // The owner is handed over by address. The popup joins the root before it is given its
        // quest, so the tests can tap it as soon as this helper returns.
        eng::RefPtr<QuestPopup> popup = QuestPopup::create(&owner);
        root->addChild(popup, 100);
        popup->setQuest(0, locked);
        return popup;
    }
    QuestOwner owner;
};

TEST_F(VillageQuestPopup, ShowingAnOfferedQuestAcceptsItEvenWhenClosedUnused) {
    const auto popup = open(false);
    // Nothing has been touched yet: setQuest() alone took ps from 1 to 2.
    EXPECT_EQ(ex_pUserGameInfo->quests[0].ps, 2);
    EXPECT_EQ(popup->title()->string(), "The Old Well");
    EXPECT_EQ(popup->text()->string(), "Clear the well.");
    EXPECT_EQ(popup->mission()->string(), "Clear the well\n(1/3)");
    EXPECT_EQ(popup->buttonLabel()->string(), "Go");
    // The reward rows have fixed places: gold at 0, experience at 1 and the item at 2.
    EXPECT_EQ(popup->rewardLabel(0)->string(), "500");
    EXPECT_EQ(popup->rewardLabel(1)->string(), "120");
    EXPECT_EQ(popup->rewardLabel(2)->string(), "Energy Potion");  // a count of one: the name alone
    // The popup's own close button reports a cancel, not a confirmation. The quest stays accepted
    // all the same, as the last check shows.
    tap({474, 64});
    EXPECT_EQ(owner.cancelled, 1);
    EXPECT_EQ(owner.confirmed, 0);
    popup->questPopupClose();
    EXPECT_EQ(owner.closed, 1);
    EXPECT_EQ(ex_pUserGameInfo->quests[0].ps, 2);
}

TEST_F(VillageQuestPopup, ACompletedQuestCelebratesAndShowsNoItemRowWithoutAnItem) {
    // The table row is changed in place before the popup opens, because the rewards are read from
    // it when the quest is set.
    ex_pTemplateData->block<QuestTemplate>().at(tables::positionOf(QuestTemplate::kTable, 301))->rewarditem1 = 0;
    // State 4 is the completed quest. pn is still 1 from the set-up, yet the mission line must
    // read (3/3), and the text comes from finishment instead of the description.
    ex_pUserGameInfo->quests[0].ps = 4;
    const auto popup = open(false);
    EXPECT_EQ(popup->text()->string(), "The well is clear.");
    EXPECT_EQ(popup->mission()->string(), "Clear the well\n(3/3)");
    EXPECT_EQ(popup->buttonLabel()->string(), "OK");
    // Gold keeps its row while the item's icon is hidden and its label emptied, so a missing item
    // leaves no stray name behind.
    EXPECT_TRUE(popup->rewardIcon(0)->isVisible());
    EXPECT_FALSE(popup->rewardIcon(2)->isVisible());
    EXPECT_EQ(popup->rewardLabel(2)->string(), "");
    EXPECT_TRUE(popup->isCompleteAnimationPlaying());
    EXPECT_EQ(audio.effects.back(), "Sound/quest_complete_effect.mp3");
    tap({210, 388});
    EXPECT_EQ(owner.confirmed, 1);
}

TEST_F(VillageQuestPopup, TheLockedFormClosesOrLeadsToArmyTraining) {
    // Army training still closed: the hint about dungeons, and the main button only closes.
    ex_pUserGameInfo->ui.ofn = 4;
    auto popup = open(true);
    // The locked form does not accept the quest: ps stays at 1, unlike the unlocked form, which
    // moves it to 2. The level in the text below is the row's openlv of 15.
    EXPECT_EQ(ex_pUserGameInfo->quests[0].ps, 1);
    EXPECT_EQ(popup->text()->string(), "Level 15 needed");
    EXPECT_EQ(popup->hint()->string(), "Dungeon hint");
    EXPECT_TRUE(popup->lowLevelPanel()->isVisible());
    EXPECT_FALSE(popup->armyTrainButtonShown());
    // This is the spot of the main button, which confirms in the unlocked form; here it has to
    // count as a cancel.
    tap({210, 388});
    EXPECT_EQ(owner.cancelled, 1);
    EXPECT_EQ(owner.confirmed, 0);
    // Both popups would stand in the same place under the root, so the first is taken off before
    // the second one is opened and tapped.
    popup->removeFromParent();

    // Army training open: the main button chooses it, as does the academy.
    ex_pUserGameInfo->ui.ofn = 5;
    popup = open(true);
    EXPECT_EQ(popup->buttonLabel()->string(), "Train");
    EXPECT_EQ(popup->hint()->string(), "Train hint");
    EXPECT_TRUE(popup->armyTrainButtonShown());
    tap({210, 388});
    EXPECT_EQ(owner.confirmed, 1);
    // The owner gets the same callback for every confirmation, so this flag is what tells it that
    // training was chosen and not the quest.
    EXPECT_TRUE(popup->choseArmyTrain());
}

// Group 7 mixes lines that are shown with one example of each reason to leave a line out; group 8
// holds a dungeon line alone.
class VillageTalk : public VillageTest {
  protected:
    void SetUp() override {
        VillageTest::SetUp();
        // The two quests differ in their level only: the talk starts for 301, which asks for 10,
        // and is refused for 302, which asks for 40.
        putRow(301, QuestTemplate{.questno = 301, .openlv = 10});
        putRow(302, QuestTemplate{.questno = 302, .openlv = 40});
        putLine(
            7, 0,
            {.showtime = 2, .speakertype = 0, .speakerno = 3, .speakername = "Elder", .talk = "Welcome.", .align = 0});
        putLine(7, 1, {.showtime = 1, .speakertype = 0, .speakerno = 3, .talk = "Said in a dungeon."});
        putLine(7, 2, {.showtime = 2, .speakertype = 7, .speakerno = 3, .talk = "No figure for this one."});
        // The hero's line carries neither a speaker number nor a name. The talk has to supply the
        // name itself, which the step test expects to be "Mira".
        putLine(7, 3, {.showtime = 2, .speakertype = 4, .talk = "I will help.", .align = 1});
        // Index 4 is left empty on purpose. The reading stops at the first missing index, so this
        // otherwise valid line must not turn up.
        putLine(7, 5, {.showtime = 2, .speakertype = 0, .talk = "After a gap: never read."});
        putLine(8, 0, {.showtime = 1, .speakertype = 0, .talk = "Only for dungeons."});
    }
    static void putLine(int group, int index, DungeonTalkTemplate row) {
        // The group number is written into the row as well as used for its place, so the cases
        // above need not repeat it.
        row.dungeontalkgroupno = group;
        putRow(group, index, row);
    }
    VillageTalkPopup talk;
};

TEST_F(VillageTalk, TheVillageLinesAreThoseOfShowTimeTwoWithAKnownSpeakerUpToTheFirstGap) {
    // Of the five rows, indexes 0 and 3 remain: 1 fails on its show time, 2 on its speaker type,
    // and 5 lies behind the gap. A line that is filtered out does not end the reading; a missing
    // one does.
    const auto lines = VillageTalkPopup::villageLines(7);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->talk, "Welcome.");
    EXPECT_EQ(lines[1]->talk, "I will help.");
    // Above the quest's level, or with no village line, nothing starts and the owner shows the quest.
    EXPECT_FALSE(talk.initVisibleChattingWindow(root.get(), 7, 302));
    EXPECT_FALSE(talk.initVisibleChattingWindow(root.get(), 8, 301));
    EXPECT_FALSE(talk.isActive());
    EXPECT_EQ(root->childCount(), 0u);
}

TEST_F(VillageTalk, TapsWaitForTheBarsAndEachLinesFadeThenStepToTheEnd) {
    ASSERT_TRUE(talk.initVisibleChattingWindow(root.get(), 7, 301));
    EXPECT_TRUE(talk.isActive());
    ASSERT_EQ(talk.lineCount(), 2);
    // This call handles a tap and returns what the tap did. While the bars still move in, it is
    // ignored.
    EXPECT_EQ(talk.villiageChattingStartWindowProcess(), VillageTalkPopup::Ignored);
    run(0.6);
    EXPECT_EQ(talk.villiageChattingStartWindowProcess(), VillageTalkPopup::Ignored);
    EXPECT_FALSE(talk.figure(0)->isVisible());
    // At 0.75 seconds in total the bars are done and the first figure stands; at 0.6 it was still
    // hidden.
    run(0.15);
    EXPECT_TRUE(talk.figure(0)->isVisible());
    EXPECT_EQ(talk.figure(0)->currentSection(), "start1");
    EXPECT_EQ(talk.nameLabel(0)->string(), "Elder");

    EXPECT_EQ(talk.villiageChattingStartWindowProcess(), VillageTalkPopup::NextLine);
    EXPECT_FALSE(talk.figure(0)->isVisible());
    EXPECT_TRUE(talk.figure(1)->isVisible());
    EXPECT_EQ(talk.nameLabel(1)->string(), "Mira");
    EXPECT_EQ(talk.villiageChattingStartWindowProcess(), VillageTalkPopup::Ignored);  // fading in
    // The second line's fade is over by now. It is the last of the two, so the next tap ends the
    // talk instead of stepping on.
    run(0.55);
    EXPECT_EQ(talk.villiageChattingStartWindowProcess(), VillageTalkPopup::Ended);
    EXPECT_FALSE(talk.isActive());
    EXPECT_FALSE(talk.dimmer()->isVisible());
    // Ending the talk hides it, and the owner then takes its nodes off the root with this call.
    talk.removeLayer(root.get());
    EXPECT_EQ(root->childCount(), 0u);
}

TEST_F(VillageTalk, MirroredFiguresFaceInwardAndStayOnScreen) {
    ASSERT_TRUE(talk.initVisibleChattingWindow(root.get(), 7, 301));
    for (int line = 0; line < 2; ++line) {
        eng::AnimationNode* figure = talk.figure(line);
        // A character on the left and the hero on the right are both mirrored.
        EXPECT_LT(figure->scaleX(), 0) << line;
        // A mirrored figure has a negative scale and flips about its anchor, which can carry it
        // past either edge. So both sides of the box are checked, with half a unit of tolerance
        // for rounding.
        const eng::Rect box = figure->boundingBox();
        EXPECT_GE(box.origin.x, -0.5f) << line;
        EXPECT_LE(box.origin.x + box.size.width, getWindowX(800) + 0.5f) << line;
    }
}

}  // namespace
