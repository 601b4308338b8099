// The other editions' scenes: the maker's logo, the messenger platform's splash, the developer menu and the
// three platform logins, each shown as the player sees it once its platform has answered.
#include <memory>
#include <string>
#include <vector>

#include "Common/scenes/StartupArgs.h"
#include "Tour.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/login/FacebookGameLoginRootLayer.h"
#include "startup/login/MumbiGameLoginRootLayer.h"
#include "startup/login/YarroGameLoginRootLayer.h"

namespace {

using tour::Row;

template <typename Layer, typename Args>
Layer* openLogin(pictures::Stage& stage, Args args) {
    eng::Director::instance().replaceScene(scenes::build(args));
    stage.run(0.1);
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<Layer*>(scene->children().front().get()) : nullptr;
}

// The airships have come in and the logo has landed.
constexpr double kSkySettled = 2.8;

std::vector<Row> editionRows() {
    return {
        tour::screen("qf_logo", scenes::QfLogo{}),
        tour::screen("splash", scenes::Splash{}),
        tour::screen("scene_select", scenes::SceneSelect{}),
        {"mumbi_login",
         [](pictures::Stage& stage) {
             if (auto* login = openLogin<MumbiGameLoginRootLayer>(stage, scenes::MumbiLogin{})) {
                 login->autoLoginMumbi(false);  // no automatic login: the button shows
             }
             stage.run(kSkySettled);
         },
         Scene::Login},
        {"mumbi_login_guest_question",
         [](pictures::Stage& stage) {
             // Guests are asked first when the settings do not let them straight in.
             SettingTemplate setting = ex_pTemplateData->setting();
             setting.guestaccess = 0;
             ex_pTemplateData->block<SettingTemplate>().put(tables::positionOf(SettingTemplate::kTable, 0),
                                                            std::make_unique<SettingTemplate>(setting));
             auto* login = openLogin<MumbiGameLoginRootLayer>(stage, scenes::MumbiLogin{});
             stage.run(kSkySettled);
             if (login) {
                 login->mumbiGuestLoginButtonTouched();
             }
             stage.run(0.5);
         },
         Scene::Login},
        {"facebook_login",
         [](pictures::Stage& stage) {
             // The kind of the last login asks for the button.
             eng::Settings::shared().setInt(FacebookGameLoginRootLayer::loginTypeKey(),
                                            FacebookGameLoginRootLayer::kShowButton);
             openLogin<FacebookGameLoginRootLayer>(stage, scenes::FacebookLogin{});
             stage.run(kSkySettled);
         },
         Scene::Login},
        {"facebook_login_busy",
         [](pictures::Stage& stage) {
             // A device login under way: the busy circle turns.
             eng::Settings::shared().setInt(FacebookGameLoginRootLayer::loginTypeKey(),
                                            FacebookGameLoginRootLayer::kDeviceLogin);
             openLogin<FacebookGameLoginRootLayer>(stage, scenes::FacebookLogin{});
             stage.run(kSkySettled);
         },
         Scene::Login},
        {"yarro_login",
         [](pictures::Stage& stage) {
             if (auto* login = openLogin<YarroGameLoginRootLayer>(stage, scenes::YarroLogin{})) {
                 login->autoLoginYarro(false);
             }
             stage.run(kSkySettled);
         },
         Scene::Login},
    };
}

const tour::Rows editions(editionRows());

}  // namespace
