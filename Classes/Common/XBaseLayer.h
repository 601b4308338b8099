// The base of every screen's root layer. A screen is an engine scene whose child 0 is its root layer; the
// base gives it its scene number (music, back navigation, tutorial), the builders and the button set, the
// back key, the exit popup and the letterbox frame, and the callbacks through which the application and the
// Java side reach whatever screen is running.
//
//     bool ExampleLayer::init() {
//         if (!XBaseLayer::init(Scene::Example)) return false;
//         addSprite("Common/window.png", {.at = {400, 240}});
//         addCloseButton({.at = {760, 40}});
//         return true;
//     }
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/AnswerLadder.h"
#include "Common/Builders.h"
#include "Common/ButtonSet.h"
#include "Common/InputGates.h"
#include "Common/Messages.h"
#include "Common/popups/ScreenHelp.h"
#include "Common/scenes/SceneNo.h"
#include "Common/scenes/SceneTable.h"
#include "engine/Layer.h"
#include "network/http/HttpPacket.h"
#include "support/JavaCallbacks.h"

class XBaseBackKeyPopup;
class XBaseFrame;
class XBaseHttpClientFile;
class XBaseProgressCircleLayer;
struct HttpResponsePacket;

class XBaseLayer : public eng::Layer, public JavaCallbacks, public AnswerHost {
  public:
    // The tag that a handler receives when the back key, not a finger, pressed its button.
    static constexpr int kBackKeyTag = -100;
    // Where the base puts its own children.
    static constexpr int kExitPopupTag = 500;
    static constexpr int kExitPopupZ = 10000;
    static constexpr int kFrameZ = 9999;
    static constexpr int kBusyZ = 9000;
    static constexpr double kBackKeyDelay = 0.4;

    ~XBaseLayer() override;

    // A scene whose child 0 (tag 0) is the layer: the usual body of a screen's scene().
    static eng::RefPtr<eng::Scene> sceneWith(const eng::RefPtr<XBaseLayer>& layer);

    Scene sceneNo() const { return sceneNo_; }

    // Back navigation. sceneReplace rebuilds the screen below this one on the back stack (the village when
    // it is empty); sceneMoveBySceneNo jumps to the friend list (21), the ruby shop (22) or the update gate
    // (-100) without touching the stack, and ignores other numbers.
    void sceneReplace();
    void sceneMoveBySceneNo(int sceneNo, float fadeSeconds);
    // Opens a screen of any area through the table of scenes.
    template <typename Args>
    void openScene(const Args& args, float fadeSeconds = 0.2f) {
        replaceScene(scenes::build(args), fadeSeconds);
    }
    // Pushes this screen's record before it moves on to a screen that may come back to it.
    template <typename Args>
    void pushReturn(const Args& args) {
        XBaseSceneManager::create()->stackPush(scenes::stackRecord(args));
    }
    // Replaces the running scene behind a fade and marks the layer as leaving; refused once it is leaving.
    void replaceScene(eng::RefPtr<eng::Scene> scene, float fadeSeconds);
    // Set once a replacement is under way; the layer takes no input from then on.
    bool isSceneChanging() const { return sceneChanging_; }
    // The screen takes touches: every gate open and no scene change under way. A screen names what else keeps
    // it shut as gates of its own (a reason it opens and closes, or one it reads from its state: closeWhile).
    bool IsTouchEnable() const { return acceptsInput(); }

    // False for the screens that the back key never leaves (start-up, loading, login, character creation,
    // door, village, combat, maintenance, update): there it toggles the exit popup.
    bool isBackKeySceneMoveEnable() const;
    void chkEndPopupStateChange();
    bool isEndPopupOpen() const;
    void endPopupOpen();
    void endPopupClose();

    // Answers of requests posted through the application object: actions applied before they were sent.
    // The base runs the errors-only ladder on them: it reports failures and always releases the queue.
    virtual void onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response);

    // Answers of the screen's own requests (post). The base runs the ladder and applies nothing; a screen
    // overrides it to apply its data: answers().handle(sender, response, [this](const auto& ok) { ... }).
    virtual void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response);

    // The screen's messages, one at a time (Messages.h), and the ladder of its own answers, whose policy a
    // screen may change in its init.
    Messages& messages() override { return messages_; }
    bool showsMessages() const override { return isRunning() && !sceneChanging_; }
    AnswerLadder& answers() { return answers_; }
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    // The daily reset has run on the player state.
    virtual void resetTimeEnd() {}
    // The kingdom potion has run out.
    virtual void resetKingdomPotionTimeEnd() {}

    // Touches: the base hands them to its button set while input is open.
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;
    // The back key acts after the screen's delay (backKeyTouched).
    bool onBackKey() override;
    // A pressed back key waits for its delay.
    bool isBackKeyPending() const;
    // A message that is still open when the screen leaves goes to the screen that follows.
    void onExit() override;

    // Requests to the API server. post: the answer comes back to this screen's onHttpRequestCompleted.
    // postOptimistic: an action the screen has already applied; only a failure matters, and it goes to
    // whichever screen is running when it arrives. `settle` takes from its success what the server decided
    // by its own clock (HttpPacket.h).
    void post(std::string_view tag, std::string_view body);
    static void postOptimistic(std::string_view tag, std::string_view body, HttpSettle settle = {});

  protected:
    XBaseLayer();

    // Sets up the layer under its scene number: touches at priority 0 (swallowing) and the back key, the exit
    // popup and the frame, and the scene's music. Every screen's own init calls it first.
    bool init(Scene sceneNo);

    // Builders at design points (Builders.h); the layer is the parent.
    eng::Sprite* addSprite(std::string_view path, const ui::Place& place) { return ui::addSprite(*this, path, place); }
    eng::Sprite* addSprite(std::string_view path, const eng::Rect& rect, const ui::Place& place) {
        return ui::addSprite(*this, path, rect, place);
    }
    eng::Label* addLabel(std::string_view text, const ui::TextStyle& style) { return ui::addLabel(*this, text, style); }
    eng::LabelAtlas* addAtlasLabel(std::string_view text, std::string_view sheet, int cellWidth, int cellHeight,
                                   char first, const ui::Place& place) {
        return ui::addAtlasLabel(*this, text, sheet, cellWidth, cellHeight, first, place);
    }
    eng::AnimationNode* addLoopingAnimation(const std::string& path, std::string_view section, const ui::Place& place) {
        return ui::addLoopingAnimation(*this, path, section, place);
    }
    eng::RefPtr<eng::AnimationNode> addAnimation(const std::string& path, eng::AnimationListener* listener,
                                                 const ui::Place& place, const ui::AnimationStart& start = {});
    void place(const eng::RefPtr<eng::Node>& node, const ui::Place& place) { ui::place(*this, node, place); }

    // Texts of the server's dictionary and of the packed language file.
    static const std::string& text(std::string_view key);
    static const std::string& localText(std::string_view key);

    // The close and help buttons that most screens carry. The close button calls closeButtonTouched, the help
    // button helpButtonTouched.
    ButtonSet::Button* addCloseButton(const ButtonPlace& place);
    ButtonSet::Button* addHelpButton(const ButtonPlace& place);
    // Leaves the screen: back to the screen below on the back stack unless the screen says otherwise. The back
    // key calls it with kBackKeyTag when nothing else was open.
    virtual void closeButtonTouched(int tag);
    // Opens the screen's help (the help row of its scene number); a screen with another help number overrides it.
    virtual void helpButtonTouched(int tag);

    // The back key. Its steps, in order: the open message, then each closer in the order added (the first that
    // finds something open closes it and ends the key); then the exit popup on screens the back key does not leave;
    // then, while input is open, closeButtonTouched(kBackKeyTag).
    void setBackKeyDelay(double seconds) { backKeyDelay_ = seconds; }
    void addBackKeyCloser(std::function<bool()> closeIfOpen);
    virtual void backKeyTouched();

    // The status frame's two buttons as the screens answer them (XBaseCharacterInfo's tags): the charge button
    // opens the ruby shop, the portrait the hero hub with the back stack emptied.
    void statusFrameTouched(int tag);

    // Input: open while no gate is closed and no scene change has started.
    bool acceptsInput() const { return gates_.allOpen() && !sceneChanging_; }
    // An own request is out: the busy indicator turns and the buttons rest until it ends.
    void setBusy(bool busy);
    bool isBusy() const { return gates_.isClosed(InputGate::Request); }

    ButtonSet buttons_;
    InputGates gates_;
    Messages messages_;
    // The help popup of the help button; the back key closes it right after the open message.
    ScreenHelp help_;
    AnswerLadder answers_;
    // Free for the screen (its tab or mode).
    int mode_ = -1;

  private:
    Scene sceneNo_ = Scene::Logo;
    bool sceneChanging_ = false;
    double backKeyDelay_ = kBackKeyDelay;
    std::vector<std::function<bool()>> backKeyClosers_;
    eng::RefPtr<XBaseBackKeyPopup> exitPopup_;
    eng::RefPtr<XBaseFrame> frame_;
    eng::RefPtr<XBaseProgressCircleLayer> busy_;
    AnswerLadder appAnswers_;
};
