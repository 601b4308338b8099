/*
 * Shows a logo screen for a short time and then opens the scene for scenes::Logo. Both concrete
 * classes share this course and differ just in the colour and pictures they hand to initSplash,
 * which draws them and schedules splashActionEnd.
 */
#include "startup/SplashRootLayer.h"

#include "Common/Sound.h"
#include "Common/scenes/StartupArgs.h"
#include "engine/Director.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"

LogoSplashLayer::~LogoSplashLayer() {
    eng::purgeDrawingCaches();
}

bool LogoSplashLayer::initSplash(eng::Color4B fill, const std::vector<Picture>& pictures) {
    if (!init(Scene::Logo)) {
        return false;
    }
    // Must be set before initBasckground, which takes the size of the fill from it.
    windowSize_ = eng::Director::instance().windowSize();
    setStopBackgroundMusic();
    initBasckground(fill, pictures);
    schedule("LogoSplashLayer.end", [this](float) { splashActionEnd(); },
             {.interval = kShowSeconds, .delay = kShowSeconds});
    return true;
}

void LogoSplashLayer::initBasckground(eng::Color4B fill, const std::vector<Picture>& pictures) {
    // The fill covers the whole window, letterbox included, under the pictures.
    addChild(eng::LayerColor::create(fill, windowSize_), -1);
    for (const Picture& picture : pictures) {
        addSprite(picture.path, {.at = picture.at});
    }
}

void LogoSplashLayer::splashActionEnd() {
    openScene(scenes::Logo{}, kFadeSeconds);
}

eng::RefPtr<eng::Scene> QfLogoRootLayer::scene() {
    auto layer = eng::makeRef<QfLogoRootLayer>();
    return layer->initSplash({255, 255, 255, 255}, {{"Game/loading_qf.png", {400, 240}}}) ? sceneWith(layer) : nullptr;
}

eng::RefPtr<eng::Scene> SplashRootLayer::scene() {
    auto layer = eng::makeRef<SplashRootLayer>();
    // Picture holds only a view of its path, so the characters must outlive the list; string
    // literals do. A failed initSplash gives a null scene.
    return layer->initSplash({252, 242, 9, 255},
                             {{"Game/mumbi_symbol.png", {400, 214}}, {"Game/mumbi_logo.png", {400, 429}}})
               ? sceneWith(layer)
               : nullptr;
}
