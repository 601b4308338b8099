/*
 * Shows one table row at a time, looked up by a (group, step) pair shared through
 * ex_pTemplateData, as a cursor, arrow and text hung on the screen's parent node. Anchors are
 * registered first; initTutorialUI then either prepares the light burst or runs placeCursor
 * followed by popIn. tutorialEventProcess applies the effects of the matching row, moves the
 * shared step and places the next row, and when the group has run out resetTutorial picks a new
 * group from the quests. Since another overlay can move the shared place, methods look the row up
 * afresh instead of keeping it.
 */
#include "Common/widgets/XBaseTutorialUI.h"

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/widgets/AppRequests.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/commands/QuestNetwork.h"

namespace {

constexpr std::string_view kCursorSection = "start1";
constexpr std::string_view kFunctionOpenEvent = "FUNCTION_OPEN";
constexpr std::string_view kForcedQuestTag = "RequestQuestForceComplete";
// The quest kind that leads a tutorial, and the quest states the overlay compares and writes.
constexpr int kTutorialQuestType = 2;
constexpr int kQuestInProgress = 2;
constexpr int kQuestCompleted = 4;
// Seconds before the arrow and description pop in.
constexpr double kOpeningPopIn = 0.5;
// Far shorter than a frame, so the next step appears practically at once.
constexpr double kNextStepPopIn = 0.0001;
constexpr double kShowPopIn = 0.1;
// How far the arrow and description stand from the anchor, in cursor widths.
constexpr float kDescribeDistance = 2.7f;
constexpr float kSwayDistance = 13;

// A null row belongs to no scene, so a lookup result can be passed unchecked, and true also means
// the row may be dereferenced.
bool belongsTo(const TutorialTemplate* row, int sceneNo) {
    return row && row->sceneno == sceneNo;
}

}  // namespace

XBaseTutorialUI::XBaseTutorialUI() = default;

XBaseTutorialUI::~XBaseTutorialUI() {
    // The pieces live on in the parent's tree; nothing of theirs may call back into a gone overlay.
    if (cursor_) {
        cursor_->setListener(nullptr);
    }
    // The finish callback queued by startOpenAction captures this overlay as a raw pointer;
    // stopping the sprite's actions keeps it from running later.
    if (openedSprite_) {
        openedSprite_->stopAllActions();
    }
}

const TutorialTemplate* XBaseTutorialUI::currentRow() {
    return ex_pTemplateData->find<TutorialTemplate>(ex_pTemplateData->tutorialGroup, ex_pTemplateData->tutorialStep);
}

int XBaseTutorialUI::currentGroup() {
    return ex_pTemplateData->tutorialGroup;
}

int XBaseTutorialUI::currentStep() {
    return ex_pTemplateData->tutorialStep;
}

void XBaseTutorialUI::setCurrentStep(int step) {
    ex_pTemplateData->tutorialStep = step;
}

// Names are not checked for duplicates: findAnchor answers the first one registered, while
// setTutorialObject moves them all.
void XBaseTutorialUI::addTutorialObject(std::string_view name, eng::Vec2 designPoint) {
    cursors_.push_back({std::string(name), getWindowPoint(designPoint)});
}

// The centre is sampled once, so the node must already stand in its final place; moving it later
// leaves the anchor behind. A node of 80 by 40 gives its local point (40, 20), converted to world
// space.
void XBaseTutorialUI::addTutorialObject(std::string_view name, const eng::Node& node) {
    const eng::Size size = node.contentSize();
    cursors_.push_back({std::string(name), node.convertToWorldSpace({size.width / 2, size.height / 2})});
}

// An unknown name changes nothing, and a cursor already on screen stays put until the next
// placeCursor.
void XBaseTutorialUI::setTutorialObject(std::string_view name, eng::Vec2 designPoint) {
    for (CursorInfo& anchor : cursors_) {
        if (anchor.name == name) {
            anchor.position = getWindowPoint(designPoint);
        }
    }
}

// The pointer leads into cursors_, so it must not be kept across addTutorialObject, which can
// reallocate the vector.
const CursorInfo* XBaseTutorialUI::findAnchor(std::string_view name) const {
    for (const CursorInfo& anchor : cursors_) {
        if (anchor.name == name) {
            return &anchor;
        }
    }
    return nullptr;
}

const TutorialTemplate* XBaseTutorialUI::rowOfThisScreen() const {
    const TutorialTemplate* row = currentRow();
    return parent_ && belongsTo(row, sceneNo_) ? row : nullptr;
}

// Parent and delegate are kept as raw pointers without ownership. They are stored even for scene
// -1, so such an overlay still advances steps and calls its delegate.
void XBaseTutorialUI::initTutorialUI(eng::Node* parent, XBaseTutorialUIDelegate* delegate, int sceneNo) {
    parent_ = parent;
    delegate_ = delegate;
    sceneNo_ = sceneNo;
    functionOpenPending_ = false;
    if (sceneNo == -1) {
        return;
    }
    const TutorialTemplate* row = rowOfThisScreen();
    if (!row) {
        return;
    }
    // A step that opens a function gets no cursor here; its lights are made hidden and wait for
    // the owner to call startOpenAction.
    if (row->openfunction != 0) {
        functionOpenPending_ = true;
        createLights();
    } else if (placeCursor(*row)) {
        popIn(kOpeningPopIn);
    }
}

// Only the event code is compared, not the scene. The row's effects are applied before the step
// moves, because the row is found through that step.
void XBaseTutorialUI::tutorialEventProcess(std::string_view name) {
    const TutorialTemplate* row = currentRow();
    if (!row || row->eventcode != name) {
        return;
    }
    xUserInfo& user = ex_pUserGameInfo->ui;
    // The progress value is never lowered: with ofn at 12, a row of 9 leaves 12 and a row of 15
    // makes it 15.
    if (row->openfunction > 0 && row->openfunction >= user.ofn) {
        // Raised here only; the server keeps its own count.
        user.ofn = row->openfunction;
    }
    // Must come before resetTutorial below, which looks for tutorial quests still in progress and
    // would otherwise pick the finished one again.
    if (row->questfinish == 1) {
        completeForcedQuests();
    }
    ++ex_pTemplateData->tutorialStep;
    const TutorialTemplate* next = currentRow();
    // A missing row marks the end of the group: with steps 0 to 3, the event of step 3 makes the
    // step 4 and the lookup fails. The pieces are hidden before resetTutorial, since that may
    // place and show them again for a new group.
    if (!next) {
        if (cursor_) {
            cursor_->pause();
            cursor_->setVisible(false);
        }
        if (arrow_) {
            arrow_->setVisible(false);
        }
        if (describeLabel_) {
            describeLabel_->setVisible(false);
        }
        resetTutorial();
        return;
    }
    if (parent_ && belongsTo(next, sceneNo_) && placeCursor(*next)) {
        popIn(kNextStepPopIn);
    }
}

void XBaseTutorialUI::completeForcedQuests() {
    int lastQuest = 0;
    for (xQuestStatus& quest : ex_pUserGameInfo->quests) {
        const QuestTemplate* row = ex_pTemplateData->find<QuestTemplate>(quest.qn);
        if (row && row->questtype == kTutorialQuestType && quest.ps == kQuestInProgress) {
            quest.ps = kQuestCompleted;
            quest.pn = row->missiontargetvalue;
            lastQuest = quest.qn;
        }
    }
    // Zero means that no quest matched, so nothing is sent.
    if (lastQuest != 0) {
        // The quest state is already changed here, so the answer can only report an error.
        postAppRequest(kForcedQuestTag, QuestNetwork{}.getRequestCompleteQuest(lastQuest));
    }
}

// The place is cleared first, so without a running tutorial quest it stays at group 0, step 0. If
// several quests match, the last in the list decides the group.
void XBaseTutorialUI::resetTutorial() {
    ex_pTemplateData->tutorialGroup = 0;
    ex_pTemplateData->tutorialStep = 0;
    for (const xQuestStatus& quest : ex_pUserGameInfo->quests) {
        const QuestTemplate* row = ex_pTemplateData->find<QuestTemplate>(quest.qn);
        if (row && row->questtype == kTutorialQuestType && quest.ps == kQuestInProgress) {
            ex_pTemplateData->tutorialGroup = row->tutorialgroupno;
        }
    }
    if (const TutorialTemplate* row = rowOfThisScreen(); row && placeCursor(*row)) {
        popIn(kOpeningPopIn);
    }
}

bool XBaseTutorialUI::placeCursor(const TutorialTemplate& row) {
    const CursorInfo* anchor = findAnchor(row.eventcode);
    // Checked before anything is created or moved, so a false answer leaves the pieces as they
    // were.
    if (!anchor || !parent_) {
        return false;
    }
    const float s = ex_fScale;
    const float c = row.scale;
    const eng::Vec2 at = anchor->position;
    if (!cursor_) {
        cursor_ = eng::AnimationNode::create("UIAnimation/tutorial_effect.sam", this);
        cursor_->setAnchorPoint({0.5f, 0.5f});
    }
    // The pieces are created once and reused; after changeRotatinParentsNode they have no parent
    // and join the new one here.
    if (!cursor_->parent()) {
        parent_->addChild(cursor_, kPieceZ);
    }
    cursor_->setPosition(at);
    cursor_->setScale(c * s);
    cursor_->setVisible(true);

    const bool right = row.buttondescribeposition != 0;
    // The row's scale counts too, so a larger cursor pushes the text further out. With a cursor
    // 100 wide and both scales 1 the distance is 270: an anchor at x 400 puts the text at 670 on
    // the right or 130 on the left.
    const float distance = cursor_->contentSize().width * s * c * kDescribeDistance;
    const eng::Vec2 describeAt{right ? at.x + distance : at.x - distance, at.y};
    const bool described = !row.buttondescribe.empty();
    // Toward the anchor and back, forever.
    const eng::Vec2 sway{right ? -kSwayDistance * s : kSwayDistance * s, 0};
    // Builds a new action on each call, so the arrow and the label each run their own.
    const auto swayForever = [&] {
        return eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(0.5, sway), eng::MoveBy::create(0.5, sway * -1.0f)}));
    };

    if (!arrow_) {
        arrow_ = eng::Sprite::create("Common/common_tutorial_direction.png");
    }
    if (arrow_) {
        if (!arrow_->parent()) {
            parent_->addChild(arrow_, kPieceZ);
        }
        arrow_->setOpacity(255);
        // Ends the previous sway and pop-in; an old MoveBy left running would keep shifting the
        // arrow away from its new position.
        arrow_->stopAllActions();
        // Mirrored on the right side, so one image can face the anchor from either side.
        arrow_->setFlipX(right);
        arrow_->setAnchorPoint({0.5f, 0.5f});
        arrow_->setPosition(describeAt);
        arrow_->setScale(s);
        arrow_->setVisible(described);
        arrow_->runAction(swayForever());
    }

    if (!describeLabel_) {
        // The builder attaches the label to the parent, so it is detached again to let the check
        // below handle new and reused labels alike. The reference is taken first, so the label
        // survives leaving the parent.
        describeLabel_ = eng::RefPtr<eng::Label>(ui::addLabel(*parent_, "", {.at = {}, .size = 16, .z = kPieceZ}));
        describeLabel_->removeFromParent();
    }
    if (!describeLabel_->parent()) {
        parent_->addChild(describeLabel_, kPieceZ);
    }
    describeLabel_->setOpacity(255);
    describeLabel_->setColor(eng::Color3B::kWhite);
    describeLabel_->setString(row.buttondescribe);
    describeLabel_->stopAllActions();
    describeLabel_->setAnchorPoint({0.5f, 0.5f});
    describeLabel_->setPosition(describeAt);
    describeLabel_->setVisible(described);
    describeLabel_->runAction(swayForever());

    cursor_->play(kCursorSection);
    return true;
}

// Expects placeCursor to have run for the same row. Without a description the arrow and label are
// hidden and there is nothing to animate.
void XBaseTutorialUI::popIn(double delay) {
    const TutorialTemplate* row = currentRow();
    if (!row || row->buttondescribe.empty()) {
        return;
    }
    const float s = ex_fScale;
    for (eng::Node* piece : {static_cast<eng::Node*>(arrow_.get()), static_cast<eng::Node*>(describeLabel_.get())}) {
        if (!piece) {
            continue;
        }
        // The label is laid out at its window size already; only the arrow carries the window scale.
        const float base = piece == arrow_.get() ? s : 1.0f;
        // The fade and the scaling run side by side, on top of the sway. With a delay of 0.5 the
        // piece is opaque and at 1.5 times its size at 0.6 seconds, and back to normal at 0.7.
        piece->setOpacity(0);
        piece->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeIn::create(0.1)}));
        piece->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay), eng::ScaleTo::create(0.1, 1.5f * base), eng::ScaleTo::create(0.1, base)}));
    }
}

// Replaces any earlier pair. The lights stay hidden at the origin until startOpenAction moves
// them; an image that fails to load leaves its pointer empty.
void XBaseTutorialUI::createLights() {
    if (!parent_) {
        return;
    }
    removeLights();
    const auto make = [this](std::string_view path) {
        eng::RefPtr<eng::Sprite> light = eng::Sprite::create(path);
        if (light) {
            ui::place(*parent_, light, {.at = {0, 0}, .z = kPieceZ});
            light->setVisible(false);
        }
        return light;
    };
    light1_ = make("Common/common_circle_light_1.png");
    light2_ = make("Common/common_circle_light_2.png");
}

void XBaseTutorialUI::removeLights() {
    // Goes through pointers to the members, so that reset empties light1_ and light2_ themselves
    // and not copies.
    for (eng::RefPtr<eng::Sprite>* light : {&light1_, &light2_}) {
        if (*light) {
            (*light)->removeFromParent();
            light->reset();
        }
    }
}

void XBaseTutorialUI::startOpenAction(eng::Sprite* sprite) {
    setPlayEffect("new_building_effect");
    openedSprite_ = eng::RefPtr<eng::Sprite>(sprite);
    // The lights can be missing here, since initFuntionOpen sets the pending flag without making
    // them.
    if (!light1_ || !light2_) {
        createLights();
    }
    openAnimationRunning_ = true;
    const float s = ex_fScale;
    // The lights are children of parent_, so this position fits only when the sprite's own parent
    // uses the same coordinate space.
    const eng::Vec2 at = sprite ? sprite->position() : eng::Vec2{};
    if (light1_) {
        light1_->stopAllActions();
        light1_->setPosition(at);
        light1_->setVisible(true);
        light1_->setOpacity(255);
        light1_->setScale(2.55f * s);
        // After 0.3 seconds this light shrinks away while the other grows, both until 1.0; the
        // other has faded by 1.1. The sprite fades in from 0.8 to 1.0, overshoots until 1.1 and
        // settles at 1.3, when finish runs.
        light1_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.3),
             eng::Spawn::create({eng::ScaleTo::create(0.7, 0), eng::RotateBy::create(0.7, 360)})}));
    }
    if (light2_) {
        light2_->stopAllActions();
        light2_->setPosition(at);
        light2_->setVisible(true);
        light2_->setScale(0);
        light2_->setOpacity(255);
        light2_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.3),
             eng::Spawn::create({eng::RotateBy::create(0.7, 360), eng::ScaleTo::create(0.7, 3.4f * s)}),
             eng::FadeOut::create(0.1)}));
    }
    // The pending flag falls only after the delegate call, so the delegate still sees
    // isFunctionOpenPending as true while isOpenAnimationRunning is already false.
    const auto finish = [this] {
        openAnimationRunning_ = false;
        if (delegate_) {
            delegate_->funtionOpenCloseAnimation();
        }
        functionOpenPending_ = false;
    };
    if (sprite) {
        sprite->setVisible(true);
        sprite->setOpacity(0);
        sprite->runAction(
            eng::Sequence::create({eng::DelayTime::create(0.8), eng::FadeIn::create(0.2),
                                   eng::EaseBackOut(eng::ScaleTo::create(0.1, 1.35f * s)),
                                   eng::EaseBackOut(eng::ScaleTo::create(0.2, s)), eng::CallFunc::create(finish)}));
    } else {
        // Without a sprite there is no action to carry the callback, so the delegate hears of the
        // end at once.
        finish();
    }
    // Sent right away and not from finish, so the shared step can advance while the burst is still
    // playing.
    tutorialEventProcess(kFunctionOpenEvent);
}

void XBaseTutorialUI::startOpenActionNoneOpenAnimation() {
    if (delegate_) {
        delegate_->funtionOpenCloseAnimation();
    }
    functionOpenPending_ = false;
    tutorialEventProcess(kFunctionOpenEvent);
}

bool XBaseTutorialUI::getRotationVisible() const {
    return cursor_ && cursor_->isVisible();
}

void XBaseTutorialUI::setRotationVisible(bool visible) {
    // An unchanged state returns early, so repeated calls do not restart the pop-in.
    if (!cursor_ || cursor_->isVisible() == visible) {
        return;
    }
    cursor_->setVisible(visible);
    const TutorialTemplate* row = currentRow();
    const bool described = visible && row && !row->buttondescribe.empty();
    if (arrow_) {
        arrow_->setVisible(described);
    }
    if (describeLabel_) {
        describeLabel_->setVisible(described);
    }
    if (visible) {
        popIn(kShowPopIn);
    }
}

bool XBaseTutorialUI::isRotationScroll(int sceneNo) const {
    const TutorialTemplate* row = currentRow();
    // belongsTo rejects a null row before the event code is read. "BUILDING_SHOP" matches the
    // prefix, "CLOSE_BUTTON" does not.
    return belongsTo(row, sceneNo) && row->eventcode.starts_with("BUILDING");
}

// The references held here keep the cursor, arrow and label alive while they have no parent. A
// null parent just detaches everything.
void XBaseTutorialUI::changeRotatinParentsNode(eng::Node* parent) {
    if (cursor_) {
        cursor_->pause();
    }
    for (eng::Node* piece : {static_cast<eng::Node*>(cursor_.get()), static_cast<eng::Node*>(arrow_.get()),
                             static_cast<eng::Node*>(describeLabel_.get())}) {
        if (piece) {
            piece->removeFromParent();
        }
    }
    // Needed although createLights also removes old lights: with a null parent createLights
    // returns before it gets that far.
    removeLights();
    parent_ = parent;
    createLights();
    if (const TutorialTemplate* row = rowOfThisScreen()) {
        // No popIn follows, so the pieces show at full opacity at once.
        placeCursor(*row);
    }
}

// Plays the section again each time it ends, which keeps the cursor looping.
void XBaseTutorialUI::OnAnimSectionEnd(int /*id*/, const std::string& section) {
    if (cursor_ && section == kCursorSection) {
        cursor_->play(kCursorSection);
    }
}
