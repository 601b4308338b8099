/*
 * Shows two logos in one sprite, driven by a chain of one-shot timers: the first picture stays 1.5
 * s, marketLogo swaps in the second for 1.0 s, and moveOn then opens the next scene, about 2.5 s
 * after the start. Each step schedules the next, so a step that returns early stops the chain.
 */
#include "startup/YarroLogoRootLayer.h"

#include <string>

#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/scenes/StartupArgs.h"
#include "engine/Settings.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

eng::RefPtr<eng::Scene> YarroLogoRootLayer::scene() {
    auto layer = eng::makeRef<YarroLogoRootLayer>();
    return layer->initLayer() ? sceneWith(layer) : nullptr;
}

bool YarroLogoRootLayer::initLayer() {
    if (!init(Scene::Logo)) {
        return false;
    }
    addChild(eng::LayerColor::create({255, 255, 255, 255}), -1);
    logo_ = addSprite("Game/pelk_logo_cn_af.png", {.at = {0, 0}, .anchor = ui::kTopLeft});
    scheduleOnce(
        "marketLogo", [this](double) { marketLogo(); }, kPublisherLogoSeconds);
    return true;
}

void YarroLogoRootLayer::marketLogo() {
    const std::string market = "Game/market_logo_" + std::string(kMarket) + ".png";
    if (!logo_ || !logo_->setTexture(market)) {
        return;
    }
    // The first picture hung from its top left corner; the second is centred, so anchor and
    // position must both change.
    logo_->setAnchorPoint(ui::kCenter);
    logo_->setPosition(ui::placePosition(*this, {400, 240}, false));
    scheduleOnce(
        "moveOn", [this](double) { moveOn(); }, kMarketLogoSeconds);
}

void YarroLogoRootLayer::moveOn() {
    // A missing flag reads as false and so counts as a first run.
    if (eng::Settings::shared().getBool("bIntro", false)) {
        openScene(scenes::Update{}, kFadeSeconds);
    } else {
        openScene(scenes::Intro{}, kFadeSeconds);
    }
}

void YarroLogoRootLayer::playYarroVoice() {
    setPlayBackgroundMusic("yarro_voice", false);
}
