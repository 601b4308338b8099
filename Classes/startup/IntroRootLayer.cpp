/*
 * Carries the intro from a delayed start of the video to the opening of the update screen. The end
 * of the video, after a pause, and the end of an animation section with id 0 both lead to
 * sceneMove, which stores the seen flag and then calls moveOn. The skip paths call moveOn
 * directly, and there stay_ decides whether the screen may be left.
 */
#include "startup/IntroRootLayer.h"

#include "Common/Sound.h"
#include "Common/scenes/StartupArgs.h"
#include "engine/Settings.h"
#include "support/JavaBridge.h"

namespace {
constexpr std::string_view kIntroSeenKey = "bIntro";
}

eng::RefPtr<eng::Scene> IntroRootLayer::scene(int stay) {
    auto layer = eng::makeRef<IntroRootLayer>();
    if (!layer->initLayer(stay)) {
        return nullptr;
    }
    layer->scheduleOnce(
        "playVideo", [layer = layer.get()](double) { layer->playVideo(); }, kVideoDelay);
    return sceneWith(layer);
}

bool IntroRootLayer::initLayer(int stay) {
    if (!init(Scene::Intro)) {
        return false;
    }
    stay_ = stay;
    // Read once, before sceneMove can store the flag, so during the first viewing it stays false
    // and touches do not skip.
    seenBefore_ = eng::Settings::shared().getBool(kIntroSeenKey, false);
    return true;
}

void IntroRootLayer::playVideo() {
    setStopBackgroundMusic();
    onPlayVideo("solvane_intro", "mp4");
}

void IntroRootLayer::finishedVideo() {
    scheduleOnce(
        "sceneMove", [this](double) { sceneMove(); }, kAfterVideoDelay);
}

void IntroRootLayer::OnAnimSectionEnd(int id, const std::string& /*section*/) {
    if (id == 0) {
        sceneMove();
    }
}

void IntroRootLayer::sceneMove() {
    eng::Settings::shared().setBool(kIntroSeenKey, true);
    moveOn();
}

void IntroRootLayer::moveOn() {
    if (stay_ != 0) {
        return;
    }
    openScene(scenes::Update{}, kFadeSeconds);
}

void IntroRootLayer::initSkipButtonSprite() {
    buttons_.add("Dungeon/combat_skip_button.png", {.at = {700, 10}, .anchor = ui::kTopLeft, .tag = 0},
                 [this] { moveOn(); });
}

bool IntroRootLayer::onTouchBegan(const eng::Touch& touch) {
    if (touch.id == 0 && seenBefore_ && acceptsInput()) {
        setPlayEffect("basic_button");
        moveOn();
        return true;
    }
    return XBaseLayer::onTouchBegan(touch);
}
