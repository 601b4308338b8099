/*
 * Carries a screen's root layer from opening to leaving. init sets up input, the exit popup, the
 * frame and the music; after that, touches and the back key act according to the input gates and
 * the open popups. Scene changes go through replaceScene, which sets sceneChanging_ for the rest
 * of the layer's life, so a layer leaves once and takes no touches afterwards. Answers to the
 * screen's own requests and to optimistic ones run through two separate ladders, and onExit passes
 * an open message on to the next screen.
 */
#include "Common/XBaseLayer.h"

#include "Common/GameApplication.h"
#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/popups/XBaseBackKeyPopup.h"
#include "Common/popups/XBaseFrame.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationNode.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"

namespace {

constexpr std::string_view kBackKeyTimer = "XBaseLayer.backKey";

// The track of a screen; empty to stop the music, null to leave whatever plays.
const char* musicFor(Scene scene) {
    switch (scene) {
        case Scene::Logo:
        case Scene::Intro:
        case Scene::Combat:
            return "";
        case Scene::Door:
        case Scene::Bag:
            return nullptr;
        default:
            break;
    }
    // Scenes numbered 24 to 27 share the airship track; a scene not named in the switch and
    // outside that range gets the general one.
    const std::int32_t number = sceneNumber(scene);
    return number >= 24 && number <= 27 ? "airships_background" : "all_background";
}

void showOnRunningScreen(Messages::Handed handed) {
    if (XBaseLayer* running = runningRootLayer<XBaseLayer>()) {
        running->messages().show(std::move(handed.message), std::move(handed.then));
        return;
    }
    // No screen can show it: it ends as if closed, so that what follows an error (the queue emptied, the
    // restart) still happens.
    eng::logLine(eng::LogLevel::Warning, "XBaseLayer: a message left with its screen and no screen took it over");
    if (handed.then) {
        handed.then(Messages::Answer::Dismissed);
    }
}

}  // namespace

XBaseLayer::XBaseLayer()
    : buttons_(*this),
      messages_(*this),
      help_(*this, gates_),
      answers_(*this, AnswerPolicy{}),
      appAnswers_(*this, AnswerPolicy::errorsOnly()) {
    // Registered in the constructor, these two come before any closer that a derived screen adds,
    // which fixes the back key's order.
    backKeyClosers_.emplace_back([this] { return messages_.closeByBackKey(); });
    backKeyClosers_.emplace_back([this] { return help_.closeByBackKey(); });
}

XBaseLayer::~XBaseLayer() {
    // The popup is reference-counted, so dropping this reference need not destroy it; its touch
    // handling is therefore ended explicitly.
    if (exitPopup_) {
        exitPopup_->detachTouch();
    }
}

eng::RefPtr<eng::Scene> XBaseLayer::sceneWith(const eng::RefPtr<XBaseLayer>& layer) {
    // A layer that could not be created gives a null scene, which replaceScene ignores, so the
    // current screen stays.
    if (!layer) {
        return nullptr;
    }
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer, 0, 0);
    return scene;
}

bool XBaseLayer::init(Scene sceneNo) {
    // Every screen reseeds the shared random source as it opens.
    eng::random().seed(eng::clock().nowSeconds());
    sceneNo_ = sceneNo;
    setTouchEnabled(true, 0, true);
    setKeypadEnabled(true);

    // The popup's texts come from the packed language file, so they do not depend on the server's
    // dictionary. The layer also runs without popup or frame, which is why later uses of the popup
    // test it for null.
    exitPopup_ = XBaseBackKeyPopup::create();
    if (exitPopup_) {
        exitPopup_->setMessage(localText("xbaselayer_000"));
        exitPopup_->setLabelButton(localText("common_001"));
        addChild(exitPopup_, kExitPopupZ, kExitPopupTag);
    }
    frame_ = XBaseFrame::create(sceneNumber(sceneNo));
    if (frame_) {
        addChild(frame_, kFrameZ);
    }

    if (const char* track = musicFor(sceneNo)) {
        if (*track == '\0') {
            setStopBackgroundMusic();
        } else {
            setPlayBackgroundMusic(track, true);
        }
    }
    return true;
}

eng::RefPtr<eng::AnimationNode> XBaseLayer::addAnimation(const std::string& path, eng::AnimationListener* listener,
                                                         const ui::Place& place, const ui::AnimationStart& start) {
    return ui::addAnimation(*this, path, listener, place, start);
}

const std::string& XBaseLayer::text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

const std::string& XBaseLayer::localText(std::string_view key) {
    return ex_pLocalLanguageDic->text(key);
}

void XBaseLayer::replaceScene(eng::RefPtr<eng::Scene> scene, float fadeSeconds) {
    // A null scene is refused before the flag is set; otherwise a failed build would leave this
    // layer shut to input with nothing to replace it.
    if (sceneChanging_ || !scene) {
        return;
    }
    sceneChanging_ = true;
    eng::Director::instance().replaceScene(std::move(scene), fadeSeconds);
}

void XBaseLayer::sceneReplace() {
    // A replacement under way refuses another, so the record it would open stays on the stack.
    if (sceneChanging_) {
        return;
    }
    XBaseSceneManager& stack = *XBaseSceneManager::create();
    SCENEDATA popped = stack.stackPop();
    // Skips records of this same screen, so that going back does not reopen it. On screen B with
    // A, B, B on the stack (last on top), both B records are dropped and A opens.
    while (popped.sceneNo() == sceneNumber(sceneNo_) && stack.count() > 0) {
        popped = stack.stackPop();
    }
    // The loop also ends when the stack runs empty, and the last record may still be this screen's
    // own; an empty record then takes its place.
    if (popped.sceneNo() == sceneNumber(sceneNo_)) {
        popped = SCENEDATA{};
    }
    replaceScene(scenes::buildFromStack(popped), 0.2f);
}

void XBaseLayer::sceneMoveBySceneNo(int sceneNo, float fadeSeconds) {
    if (eng::RefPtr<eng::Scene> scene = scenes::buildByNumber(sceneNo)) {
        replaceScene(std::move(scene), fadeSeconds);
    }
}

bool XBaseLayer::isBackKeySceneMoveEnable() const {
    switch (sceneNo_) {
        case Scene::Logo:
        case Scene::Intro:
        case Scene::Loading:
        case Scene::Login:
        case Scene::CharacterSelect:
        case Scene::Door:
        case Scene::Village:
        case Scene::Combat:
        case Scene::Maintenance:
        case Scene::Update:
            return false;
        // A new scene can be left by the back key unless it is added to the cases above.
        default:
            return true;
    }
}

bool XBaseLayer::isEndPopupOpen() const {
    return exitPopup_ && exitPopup_->isOpen();
}

void XBaseLayer::endPopupOpen() {
    if (exitPopup_) {
        exitPopup_->startOpenAnimation();
    }
}

void XBaseLayer::endPopupClose() {
    if (exitPopup_) {
        exitPopup_->startCloseAnimation();
    }
}

void XBaseLayer::chkEndPopupStateChange() {
    isEndPopupOpen() ? endPopupClose() : endPopupOpen();
}

void XBaseLayer::onAppHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    appAnswers_.handle(sender, response);
}

void XBaseLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    answers_.handle(sender, response);
}

void XBaseLayer::post(std::string_view tag, std::string_view body) {
    // The answer is bound to this layer and to the virtual method, so a screen's override receives
    // it.
    XBaseHttpClientFile::sharedHttpClientFile()->addPostTask(ex_strAPIServerURL, body, tag, this,
                                                             &XBaseLayer::onHttpRequestCompleted);
}

void XBaseLayer::postOptimistic(std::string_view tag, std::string_view body, HttpSettle settle) {
    // No layer is given as the receiver, since the screen that sent the action may be gone when
    // the answer arrives; the application object's callback takes it instead.
    XBaseHttpClientFile::sharedHttpClientFile()->addTask(HttpTaskKind::Post, ex_strAPIServerURL, body, {}, tag, nullptr,
                                                         &GameApplication::onAppHttpRequestCompleted,
                                                         std::move(settle));
}

void XBaseLayer::onExit() {
    if (std::optional<Messages::Handed> handed = messages_.leave()) {
        // The screen that follows runs from the next frame on; it shows the message then.
        static int handOvers = 0;
        // The task is keyed by the static counter's address, not by this layer, which is leaving.
        // The growing number gives each hand-over its own name, so two screens that leave in the
        // same frame do not share a key.
        eng::Director::instance().scheduler().scheduleOnce(
            &handOvers, "handOver" + std::to_string(++handOvers),
            [handed = std::move(*handed)](float) mutable { showOnRunningScreen(std::move(handed)); }, 0);
    }
    eng::Layer::onExit();
}

bool XBaseLayer::onTouchBegan(const eng::Touch& touch) {
    if (!acceptsInput()) {
        return false;
    }
    return buttons_.touchBegan(touch);
}

void XBaseLayer::onTouchMoved(const eng::Touch& touch) {
    buttons_.touchMoved(touch);
}

void XBaseLayer::onTouchEnded(const eng::Touch& touch) {
    // Input can close between press and release, for example when a request starts. The press is
    // then cancelled, so the button is released without acting.
    if (!acceptsInput()) {
        buttons_.touchCancelled(touch);
        return;
    }
    buttons_.touchEnded(touch);
}

void XBaseLayer::onTouchCancelled(const eng::Touch& touch) {
    buttons_.touchCancelled(touch);
}

bool XBaseLayer::isBackKeyPending() const {
    return isScheduled(kBackKeyTimer);
}

bool XBaseLayer::onBackKey() {
    // Further presses during the delay are swallowed; they neither restart the timer nor queue a
    // second action.
    if (!isScheduled(kBackKeyTimer)) {
        scheduleOnce(
            std::string(kBackKeyTimer), [this](float) { backKeyTouched(); }, backKeyDelay_);
    }
    return true;
}

void XBaseLayer::addBackKeyCloser(std::function<bool()> closeIfOpen) {
    backKeyClosers_.push_back(std::move(closeIfOpen));
}

void XBaseLayer::backKeyTouched() {
    // The closers are asked when the delay is over, so a popup that opened in the meantime is
    // still found. A closer must not add another closer while it runs, because growing the vector
    // would invalidate this loop.
    for (const auto& closeIfOpen : backKeyClosers_) {
        if (closeIfOpen()) {
            return;
        }
    }
    // This comes before the input test, so the exit popup can be toggled even while a gate is
    // closed, as during a request.
    if (!isBackKeySceneMoveEnable()) {
        chkEndPopupStateChange();
        return;
    }
    // A closed gate makes the key do nothing here; the press is not kept for later.
    if (acceptsInput()) {
        closeButtonTouched(kBackKeyTag);
    }
}

ButtonSet::Button* XBaseLayer::addCloseButton(const ButtonPlace& place) {
    // The handler calls the virtual method, as the back key does, so one override in a screen
    // covers both ways of leaving.
    return buttons_.add("Common/common_close_button.png", place, [this](int tag) { closeButtonTouched(tag); });
}

ButtonSet::Button* XBaseLayer::addHelpButton(const ButtonPlace& place) {
    return buttons_.add("Common/common_help_button.png", place, [this](int tag) { helpButtonTouched(tag); });
}

void XBaseLayer::helpButtonTouched(int /*tag*/) {
    help_.open(sceneNumber(sceneNo_));
}

void XBaseLayer::closeButtonTouched(int /*tag*/) {
    sceneReplace();
}

void XBaseLayer::statusFrameTouched(int tag) {
    if (tag == XBaseCharacterInfo::kChargeTag) {
        sceneMoveBySceneNo(sceneNumber(Scene::RubyCharge), 0.2f);
    } else if (tag == XBaseCharacterInfo::kPortraitTag) {
        // Emptied before the hub opens, so that the hub's own way back does not lead to the
        // screens visited before it. Tags other than these two are ignored.
        XBaseSceneManager::create()->stackClear();
        openScene(scenes::Inventory{.originScene = 0, .heroNo = -1, .slotType = -1, .delayEntry = true});
    }
}

void XBaseLayer::setBusy(bool busy) {
    // The gate is set apart from the indicator, so input closes even if the indicator cannot be
    // created.
    gates_.set(InputGate::Request, busy);
    // The indicator is built at the first request and kept for later ones; setBusy(false) before
    // that creates nothing.
    if (busy && !busy_) {
        busy_ = XBaseProgressCircleLayer::create();
        if (busy_) {
            addChild(busy_, kBusyZ);
        }
    }
    if (busy_) {
        busy ? busy_->startProgressAnimation() : busy_->stopProgressAnimation();
    }
}
