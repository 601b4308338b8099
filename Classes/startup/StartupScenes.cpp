/*
 * Ties each start-up argument type to the function that makes its screen. Registering stores the
 * builders and makes no screen yet; a layer comes into being when its builder runs. The lambdas
 * capture nothing, so they depend on no state from the time of launch, but they have to be in
 * place before one of these screens is opened.
 */
#include "startup/StartupScenes.h"

#include "Common/scenes/SceneTable.h"
#include "Common/scenes/StartupArgs.h"
#include "startup/CharacterSelectRootLayer.h"
#include "startup/IntroRootLayer.h"
#include "startup/MainTenanceRootLayer.h"
#include "startup/SceneSelectRootLayer.h"
#include "startup/SplashRootLayer.h"
#include "startup/UpdateRootLayer.h"
#include "startup/YarroLogoRootLayer.h"
#include "startup/loading/GameLoadingLayer.h"
#include "startup/login/FacebookGameLoginRootLayer.h"
#include "startup/login/MumbiGameLoginRootLayer.h"
#include "startup/login/PELKGameLoginRootLayer.h"
#include "startup/login/YarroGameLoginRootLayer.h"

namespace startup {

void registerScenes() {
    scenes::setBuilder<scenes::Logo>([](const scenes::Logo&) { return YarroLogoRootLayer::scene(); });
    // Passing 0 for stay lets the intro go on to the update screen; another value would hold the
    // player there.
    scenes::setBuilder<scenes::Intro>([](const scenes::Intro&) { return IntroRootLayer::scene(0); });
    scenes::setBuilder<scenes::Update>([](const scenes::Update&) { return UpdateRootLayer::scene(-1); });
    scenes::setBuilder<scenes::CharacterSelect>(
        [](const scenes::CharacterSelect&) { return CharacterSelectRootLayer::scene(); });
    // The general Login type leads to the PELK screen. The other login screens have argument types
    // of their own, so opening Login does not reach them.
    scenes::setBuilder<scenes::Login>([](const scenes::Login&) { return PELKGameLoginRootLayer::scene(2); });
    // The one builder here that reads its argument: fromScene is handed on to the loading screen.
    // The others ignore theirs and pass constants or nothing.
    scenes::setBuilder<scenes::Loading>(
        [](const scenes::Loading& args) { return GameLoadingLayer::scene(args.fromScene); });
    scenes::setBuilder<scenes::Maintenance>([](const scenes::Maintenance&) { return MainTenanceRootLayer::scene(); });
    // The other editions' scenes: compiled in, opened by nothing in this edition.
    scenes::setBuilder<scenes::QfLogo>([](const scenes::QfLogo&) { return QfLogoRootLayer::scene(); });
    scenes::setBuilder<scenes::Splash>([](const scenes::Splash&) { return SplashRootLayer::scene(); });
    scenes::setBuilder<scenes::SceneSelect>([](const scenes::SceneSelect&) { return SceneSelectRootLayer::scene(0); });
    scenes::setBuilder<scenes::MumbiLogin>([](const scenes::MumbiLogin&) { return MumbiGameLoginRootLayer::scene(0); });
    scenes::setBuilder<scenes::FacebookLogin>(
        [](const scenes::FacebookLogin&) { return FacebookGameLoginRootLayer::scene(0); });
    scenes::setBuilder<scenes::YarroLogin>([](const scenes::YarroLogin&) { return YarroGameLoginRootLayer::scene(0); });
}

}  // namespace startup
