/*
 * Drives tutorial overlays through a group of three steps and checks the cursor, the step counter
 * and the quest that the last step ends. The fixture stores two bag steps and one village step,
 * adds a quest in progress that leads the group, and collects app requests in a vector. The
 * current group and step are static and shared by the overlays, so a test sets them before
 * overlayOn builds one. From then on events reported to an overlay move the shared step, and a
 * function opening also reaches the delegate.
 */
#include <string>
#include <vector>

#include "Common/Builders.h"
#include "Common/widgets/AppRequests.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "WidgetFixture.h"
#include "data/tables/WorldTables.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

// Counts the calls that tell the owner a function opening is over, with or without the light
// animation.
class OpenRecorder : public XBaseTutorialUIDelegate {
  public:
    void funtionOpenCloseAnimation() override { ++closes; }
    int closes = 0;
};

constexpr int kBag = 8;
constexpr int kVillage = 6;
constexpr int kQuest = 12;

// Group 1: two steps on the bag screen, then a function opening in the village that ends the quest.
class FrameworkTutorial : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        step(0, kBag, "CLOSE_BUTTON", "Tap to close the bag");
        step(1, kBag, "BUILDING_SHOP", "");
        // step hands back the row stored in the table, not its local copy, so the two fields set
        // here reach what the overlay reads.
        TutorialTemplate& opening = step(2, kVillage, "FUNCTION_OPEN", "");
        opening.openfunction = 7;
        opening.questfinish = 1;
        QuestTemplate quest;
        quest.questno = kQuest;
        quest.questtype = 2;
        quest.tutorialgroupno = 1;
        quest.missiontargetvalue = 3;
        putRow(kQuest, quest);
        // State 2 is a quest in progress in these tests. Completing it sets the state to 4 and
        // fills pn up to the target value, 0 to 3.
        ex_pUserGameInfo->quests.push_back({.qn = kQuest, .ps = 2, .pn = 0});
        // The settle callback is dropped, so no reply ever comes: the quest changes checked after
        // a post cannot depend on an answer.
        setAppRequestPoster([this](std::string_view tag, std::string body, HttpSettle) {
            posted.push_back(std::string(tag) + " " + body);
        });
    }
    void TearDown() override {
        // The poster holds a lambda that captures this fixture, so it is replaced before the
        // fixture and its vector go away.
        setAppRequestPoster({});
        WidgetTest::TearDown();
    }
    // Stores a row of group 1 and looks it up again by group and order, which gives a reference
    // the caller can go on editing.
    TutorialTemplate& step(int order, int sceneNo, const char* event, const char* describe) {
        TutorialTemplate row;
        row.tutorialgroupno = 1;
        row.order = order;
        row.sceneno = sceneNo;
        row.eventcode = event;
        row.buttondescribe = describe;
        row.scale = 1.0f;
        putRow(1, order, row);
        return *ex_pTemplateData->block<TutorialTemplate>().at(tables::positionOf(TutorialTemplate::kTable, 1, order));
    }
    // Registers the anchors before initTutorialUI, so the cursor can be placed during set-up.
    // FUNCTION_OPEN has no anchor here, and its step shows no cursor.
    eng::RefPtr<XBaseTutorialUI> overlayOn(eng::Node& parent, int sceneNo) {
        auto overlay = eng::makeRef<XBaseTutorialUI>();
        overlay->addTutorialObject("CLOSE_BUTTON", {700, 60});
        overlay->addTutorialObject("BUILDING_SHOP", {300, 200});
        overlay->initTutorialUI(&parent, &opened, sceneNo);
        return overlay;
    }

    OpenRecorder opened;
    std::vector<std::string> posted;
};

TEST_F(FrameworkTutorial, PointsAtTheStepOfItsScreenAndAdvancesOnItsEventOnly) {
    ex_pTemplateData->tutorialGroup = 1;
    auto overlay = overlayOn(*root, kBag);
    ASSERT_NE(overlay->cursor(), nullptr);
    EXPECT_EQ(overlay->cursor()->position(), at(700, 60));
    EXPECT_TRUE(overlay->getRotationVisible());
    EXPECT_EQ(overlay->cursor()->parent(), root.get());
    // The description stands left of the anchor, 2.7 cursor widths away, and pops in after half a second.
    const float distance = overlay->cursor()->contentSize().width * 2.7f;
    EXPECT_EQ(overlay->arrow()->position(), (at(700, 60) - eng::Vec2{distance, 0}));
    EXPECT_FALSE(overlay->arrow()->isFlipX());
    EXPECT_EQ(overlay->describeLabel()->string(), "Tap to close the bag");
    EXPECT_EQ(overlay->arrow()->opacity(), 0);
    run(0.7);
    EXPECT_EQ(overlay->arrow()->opacity(), 255);
    EXPECT_TRUE(overlay->cursor()->isPlaying());

    // Step 0 waits for CLOSE_BUTTON, so the event of step 1 must not move the counter.
    overlay->tutorialEventProcess("BUILDING_SHOP");
    EXPECT_EQ(XBaseTutorialUI::currentStep(), 0);
    // Step 0 belongs to the bag and still answers false. The answer turns true once the
    // BUILDING_SHOP step is current, and then for the bag's scene number but not for the
    // village's.
    EXPECT_FALSE(overlay->isRotationScroll(kBag));

    overlay->tutorialEventProcess("CLOSE_BUTTON");
    EXPECT_EQ(XBaseTutorialUI::currentStep(), 1);
    EXPECT_EQ(XBaseTutorialUI::currentRow()->eventcode, "BUILDING_SHOP");
    EXPECT_EQ(overlay->cursor()->position(), at(300, 200));
    // A step without a description shows the cursor alone.
    EXPECT_FALSE(overlay->arrow()->isVisible());
    EXPECT_FALSE(overlay->describeLabel()->isVisible());
    EXPECT_TRUE(overlay->isRotationScroll(kBag));
    EXPECT_FALSE(overlay->isRotationScroll(kVillage));

    // The cursor keeps talking: its section starts again when it ends.
    run(3);
    EXPECT_TRUE(overlay->cursor()->isPlaying());
    // Hiding and showing again brings back the cursor but must not bring back the arrow, since the
    // current step has no description.
    overlay->setRotationVisible(false);
    EXPECT_FALSE(overlay->getRotationVisible());
    overlay->setRotationVisible(true);
    EXPECT_TRUE(overlay->getRotationVisible());
    EXPECT_FALSE(overlay->arrow()->isVisible());
}

TEST_F(FrameworkTutorial, TheOpeningStepRaisesProgressEndsTheQuestAndFinishesTheGroup) {
    struct Case {
        int progressBefore;
        int progressAfter;
        int questState;  // of the tutorial quest before the event
        bool posts;
    };
    // The opening function is 7, so progress 5 rises to 7 while 9 stays: progress never goes down.
    // A quest already at state 3 is left alone and nothing is posted.
    const Case cases[] = {{5, 7, 2, true}, {9, 9, 2, true}, {5, 7, 3, false}};
    for (const Case& c : cases) {
        // Each round finishes the group and puts the step back to 0, so group, step, progress and
        // quest state are set anew before the overlay is built.
        ex_pTemplateData->tutorialGroup = 1;
        XBaseTutorialUI::setCurrentStep(2);
        ex_pUserGameInfo->ui.ofn = c.progressBefore;
        ex_pUserGameInfo->quests[0].ps = c.questState;
        posted.clear();
        auto overlay = overlayOn(*root, kVillage);
        EXPECT_TRUE(overlay->isFunctionOpenPending());
        // An opening step has no cursor. Its lights exist from set-up but stay hidden until an
        // animation starts.
        EXPECT_EQ(overlay->cursor(), nullptr);
        ASSERT_NE(overlay->light1(), nullptr);
        EXPECT_FALSE(overlay->light1()->isVisible());

        // Does the whole opening in one call without animation: raises the progress, clears the
        // pending flag and processes the event of the step.
        overlay->startOpenActionNoneOpenAnimation();
        EXPECT_EQ(ex_pUserGameInfo->ui.ofn, c.progressAfter);
        EXPECT_FALSE(overlay->isFunctionOpenPending());
        if (c.posts) {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_TRUE(posted[0].starts_with("RequestQuestForceComplete ")) << posted[0];
            EXPECT_NE(posted[0].find("3004"), std::string::npos) << posted[0];
            EXPECT_EQ(ex_pUserGameInfo->quests[0].ps, 4);
            // The progress of the quest jumps to its missiontargetvalue, 3, although it stood at
            // 0.
            EXPECT_EQ(ex_pUserGameInfo->quests[0].pn, 3);
            // The group is over and no quest leads another one.
            EXPECT_EQ(XBaseTutorialUI::currentGroup(), 0);
        } else {
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(ex_pUserGameInfo->quests[0].ps, 3);
        }
        EXPECT_EQ(XBaseTutorialUI::currentStep(), 0);
    }
    // One call for each of the three cases, so the delegate is told even when no animation runs
    // and no request is posted.
    EXPECT_EQ(opened.closes, 3);
}

TEST_F(FrameworkTutorial, TheLightBurstShowsTheNewButtonAndTellsItsEnd) {
    ex_pTemplateData->tutorialGroup = 1;
    XBaseTutorialUI::setCurrentStep(2);
    auto overlay = overlayOn(*root, kVillage);
    eng::Sprite* button = ui::addSprite(*root, "Common/common_button.png", {.at = {400, 300}});
    // Hidden beforehand, so that the check below proves startOpenAction itself makes the button
    // visible.
    button->setVisible(false);

    overlay->startOpenAction(button);
    EXPECT_EQ(audio.effects, std::vector<std::string>{"Sound/new_building_effect.mp3"});
    EXPECT_TRUE(overlay->isOpenAnimationRunning());
    EXPECT_TRUE(button->isVisible());
    // The button is visible but starts fully transparent; it reaches 255 by the end of the burst.
    EXPECT_EQ(button->opacity(), 0);
    EXPECT_EQ(overlay->light1()->position(), button->position());
    EXPECT_TRUE(overlay->light2()->isVisible());
    // The event was processed at once; the animation ends by itself.
    EXPECT_EQ(XBaseTutorialUI::currentStep(), 0);
    // The end falls between 1.2 and 1.4 seconds: the delegate is still silent here and has been
    // told once after the next run.
    run(1.2);
    EXPECT_EQ(opened.closes, 0);
    EXPECT_TRUE(overlay->isFunctionOpenPending() || overlay->isOpenAnimationRunning());
    run(0.2);
    EXPECT_EQ(opened.closes, 1);
    EXPECT_FALSE(overlay->isOpenAnimationRunning());
    EXPECT_FALSE(overlay->isFunctionOpenPending());
    EXPECT_EQ(button->opacity(), 255);
    EXPECT_FLOAT_EQ(button->scale(), 1.0f);
}

TEST_F(FrameworkTutorial, LastStepHidesTheCursorAndFindsTheTutorialAgainFromTheQuests) {
    ex_pTemplateData->tutorialGroup = 1;
    // Starts on a bag step so that a cursor exists; at the opening step there would be none to
    // hide.
    XBaseTutorialUI::setCurrentStep(1);
    auto overlay = overlayOn(*root, kBag);
    ASSERT_NE(overlay->cursor(), nullptr);
    // A screen that jumps to the step it looks for.
    XBaseTutorialUI::setCurrentStep(2);
    // The opening step belongs to the village: reported here it still advances and ends the group.
    ex_pUserGameInfo->quests[0].ps = 3;
    // State 3 keeps the request from being posted, yet the group still ends: the cursor is hidden
    // and paused, and the current group becomes 0.
    overlay->tutorialEventProcess("FUNCTION_OPEN");
    EXPECT_FALSE(overlay->getRotationVisible());
    EXPECT_TRUE(overlay->cursor()->isPaused());
    EXPECT_EQ(XBaseTutorialUI::currentGroup(), 0);

    // A quest in progress leads the group again, and its first step belongs here.
    ex_pUserGameInfo->quests[0].ps = 2;
    // The search goes through the quests: the one at state 2 carries tutorialgroupno 1, so group 1
    // starts again at step 0 and the cursor returns to (700, 60).
    overlay->resetTutorial();
    EXPECT_EQ(XBaseTutorialUI::currentGroup(), 1);
    EXPECT_EQ(XBaseTutorialUI::currentStep(), 0);
    EXPECT_TRUE(overlay->getRotationVisible());
    EXPECT_EQ(overlay->cursor()->position(), at(700, 60));
}

TEST_F(FrameworkTutorial, EventsBeforeSetUpAreHarmlessAndTwoOverlaysLiveSideBySide) {
    ex_pTemplateData->tutorialGroup = 1;
    {
        // Never initialised, so it has no parent node, cursor or delegate. The calls must do
        // nothing, and the shared step must stay at 0 for the overlays below.
        XBaseTutorialUI early;
        early.setRotationVisible(true);
        early.changeRotatinParentsNode(nullptr);
        early.startOpenActionNoneOpenAnimation();
        early.tutorialEventProcess("BUILDING_SHOP");
        EXPECT_FALSE(early.getRotationVisible());
        EXPECT_FALSE(early.isRotationScroll(kBag));
        EXPECT_EQ(XBaseTutorialUI::currentStep(), 0);
    }

    // The screen's overlay and a popup's, each with pieces of its own.
    auto screen = overlayOn(*root, kBag);
    auto popupLayer = eng::Layer::create();
    root->addChild(popupLayer, 100);
    auto popup = overlayOn(*popupLayer, kBag);
    ASSERT_NE(popup->cursor(), screen->cursor());
    EXPECT_EQ(popup->cursor()->parent(), popupLayer.get());

    // The popup's button advances the shared step; the screen's overlay points at the next one when the popup
    // goes and hands its pieces back.
    popup->tutorialEventProcess("CLOSE_BUTTON");
    EXPECT_EQ(XBaseTutorialUI::currentStep(), 1);
    EXPECT_EQ(popup->cursor()->position(), at(300, 200));
    // The layer leaves the tree first and the overlay is released after it. The run that follows
    // gives actions left behind time to show up.
    popupLayer->removeFromParent();
    popup.reset();
    run(1.5);
    // The popup moved the shared step to 1, so after this call the screen's own cursor has to
    // stand at the anchor of that step.
    screen->changeRotatinParentsNode(root.get());
    EXPECT_EQ(screen->cursor()->position(), at(300, 200));
    EXPECT_EQ(screen->cursor()->parent(), root.get());
    EXPECT_NE(screen->light1(), nullptr);
    screen->tutorialEventProcess("BUILDING_SHOP");
    EXPECT_EQ(XBaseTutorialUI::currentStep(), 2);

    // An overlay on no screen shows nothing.
    auto none = overlayOn(*root, -1);
    EXPECT_EQ(none->cursor(), nullptr);
    EXPECT_FALSE(none->isFunctionOpenPending());
}

}  // namespace
