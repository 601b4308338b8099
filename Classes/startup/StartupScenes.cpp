#include "startup/StartupScenes.h"

#include "Common/scenes/SceneTable.h"
#include "startup/CharacterSelectRootLayer.h"
#include "startup/IntroRootLayer.h"
#include "startup/MainTenanceRootLayer.h"
#include "startup/UpdateRootLayer.h"
#include "startup/YarroLogoRootLayer.h"
#include "startup/loading/GameLoadingLayer.h"
#include "startup/login/PELKGameLoginRootLayer.h"

namespace startup {

void registerScenes() {
    scenes::setBuilder<scenes::Logo>([](const scenes::Logo&) { return YarroLogoRootLayer::scene(); });
    scenes::setBuilder<scenes::Intro>([](const scenes::Intro&) { return IntroRootLayer::scene(0); });
    scenes::setBuilder<scenes::Update>([](const scenes::Update&) { return UpdateRootLayer::scene(-1); });
    scenes::setBuilder<scenes::CharacterSelect>(
        [](const scenes::CharacterSelect&) { return CharacterSelectRootLayer::scene(); });
    scenes::setBuilder<scenes::Login>([](const scenes::Login&) { return PELKGameLoginRootLayer::scene(2); });
    scenes::setBuilder<scenes::Loading>(
        [](const scenes::Loading& args) { return GameLoadingLayer::scene(args.fromScene); });
    scenes::setBuilder<scenes::Maintenance>([](const scenes::Maintenance&) { return MainTenanceRootLayer::scene(); });
}

}  // namespace startup
