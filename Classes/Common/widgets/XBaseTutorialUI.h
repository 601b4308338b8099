// The tutorial overlay of one screen. The guided tutorial is a sequence of steps from the tutorial table;
// each step belongs to one screen and waits for one event code ("CLOSE_BUTTON", "BUILDING_SHOP"). A screen
// registers the anchors of its buttons under those codes, attaches the overlay and reports its events; the
// overlay shows the current step (a cursor over the anchor, an arrow and a description beside it, or the
// light burst of a newly opened function) and advances when the step's event arrives.
//
//     tutorial_ = eng::makeRef<XBaseTutorialUI>();
//     tutorial_->addTutorialObject("CLOSE_BUTTON", *closeButton->sprite());
//     tutorial_->initTutorialUI(this, this, static_cast<int>(Scene::Bag));
//     ...
//     tutorial_->tutorialEventProcess("CLOSE_BUTTON");
//
// The tutorial's place (group and step) is shared by every overlay of the process; the overlay itself is
// never on screen, only its pieces are, as children of the parent it is attached to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/animation/AnimationNode.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

struct TutorialTemplate;

// A named anchor: the event code of a button and where it stands (window coordinates).
struct CursorInfo {
    std::string name;
    eng::Vec2 position;
};

class XBaseTutorialUIDelegate {
  public:
    virtual ~XBaseTutorialUIDelegate() = default;
    // The light burst of a newly opened function has ended.
    virtual void funtionOpenCloseAnimation() = 0;
};

class XBaseTutorialUI : public eng::Node, private eng::AnimationListener {
  public:
    // The z order of every piece on the parent.
    static constexpr int kPieceZ = 90;

    XBaseTutorialUI();
    ~XBaseTutorialUI() override;

    // The process's tutorial place. The current row is the table's row at (group, step); none when missing.
    static const TutorialTemplate* currentRow();
    static int currentGroup();
    static int currentStep();
    // Screens set the step directly: one back when the arena is left before its battle, or ahead to a later
    // step of the same group.
    static void setCurrentStep(int step);

    // Anchors, by design point or by the centre of a node on screen. Register them before initTutorialUI.
    void addTutorialObject(std::string_view name, eng::Vec2 designPoint);
    void addTutorialObject(std::string_view name, const eng::Node& node);
    // Moves every anchor of that name.
    void setTutorialObject(std::string_view name, eng::Vec2 designPoint);
    const std::vector<CursorInfo>& anchors() const { return cursors_; }

    // Attaches the overlay to its screen and shows the current step when it belongs there. With scene
    // number -1 nothing is shown.
    void initTutorialUI(eng::Node* parent, XBaseTutorialUIDelegate* delegate, int sceneNo);
    // The screen used the button of that event code; codes the current step does not wait for are ignored.
    void tutorialEventProcess(std::string_view name);

    // The function-open burst on the newly shown button, then the event "FUNCTION_OPEN".
    void startOpenAction(eng::Sprite* sprite);
    void startOpenActionNoneOpenAnimation();
    void initFuntionOpen() { functionOpenPending_ = true; }
    // The current step of this screen opens a function: the owner starts the burst.
    bool isFunctionOpenPending() const { return functionOpenPending_; }
    bool isOpenAnimationRunning() const { return openAnimationRunning_; }

    bool getRotationVisible() const;
    void setRotationVisible(bool visible);
    // The current step belongs to the screen and waits for a building (the village scrolls to it).
    bool isRotationScroll(int sceneNo) const;
    // Moves every piece to another parent (a popup that carried the cursor has closed).
    void changeRotatinParentsNode(eng::Node* parent);
    // Finds the tutorial from the player's quests and shows its first step when it belongs here.
    void resetTutorial();

    int sceneNo() const { return sceneNo_; }
    eng::AnimationNode* cursor() const { return cursor_.get(); }
    eng::Sprite* arrow() const { return arrow_.get(); }
    eng::Label* describeLabel() const { return describeLabel_.get(); }
    eng::Sprite* light1() const { return light1_.get(); }
    eng::Sprite* light2() const { return light2_.get(); }

  private:
    // The current row when it belongs to this overlay's screen.
    const TutorialTemplate* rowOfThisScreen() const;
    const CursorInfo* findAnchor(std::string_view name) const;
    // Places cursor, arrow and description on the row's anchor; false when the anchor is not registered.
    bool placeCursor(const TutorialTemplate& row);
    void popIn(double delay);
    void createLights();
    void removeLights();
    void completeForcedQuests();
    void OnAnimSectionEnd(int id, const std::string& section) override;

    bool functionOpenPending_ = false;
    int sceneNo_ = -1;
    eng::Node* parent_ = nullptr;
    XBaseTutorialUIDelegate* delegate_ = nullptr;
    std::vector<CursorInfo> cursors_;
    bool openAnimationRunning_ = false;
    eng::RefPtr<eng::Sprite> openedSprite_;
    eng::RefPtr<eng::Sprite> light1_;
    eng::RefPtr<eng::Sprite> light2_;
    eng::RefPtr<eng::AnimationNode> cursor_;
    eng::RefPtr<eng::Sprite> arrow_;
    eng::RefPtr<eng::Label> describeLabel_;
};
