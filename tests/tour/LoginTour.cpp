// The start-up area's rows: the login with its area picker, the loading, its update offer and the zone picker.
#include <string>
#include <vector>

#include "Common/scenes/StartupArgs.h"
#include "Tour.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "network/gate/PelkNetwork.h"
#include "network/gate/QuenGateNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/UpdatePopup.h"
#include "startup/loading/GameLoadingLayer.h"
#include "startup/loading/SelectServerPopup.h"
#include "startup/login/PELKGameLoginRootLayer.h"

namespace {

using tour::Row;

// Refills the shared area list from scratch, so areas left by another row do not pile up. The
// fields follow from the index: the fourth area, i = 3, is "Ironcoast" with status1 = 4 % 4 + 1 =
// 1, status2 = 4 % 5 = 4 and area code "4". Codes start at 1 while server_order starts at 0.
void putAreas(int count) {
    static const char* const names[] = {"Solvane", "Amberfall", "Northwind", "Ironcoast", "Mistvale", "Starfall"};
    ex_PelkServerList.areas.clear();
    for (int i = 0; i < count; ++i) {
        // The modulo lets the count exceed the six names; a seventh area would be "Solvane" again,
        // told apart by its code and address.
        ex_PelkServerList.areas.push_back({.name = names[i % 6],
                                           .server_addr = "http://127.0.0.1:9/zone/" + std::to_string(i + 1),
                                           .status1 = (i + 1) % 4 + 1,
                                           .status2 = (i + 1) % 5,
                                           .server_order = i,
                                           .area_code = std::to_string(i + 1)});
    }
}

// Returns the login layer of the scene now running, or null when there is no scene, it has no
// children, or its first child is another type. The area list and the area setting must be in
// place before the call, since the screen is opened here.
PELKGameLoginRootLayer* openLogin(pictures::Stage& stage) {
    // The login's requests go nowhere in the tour: the screen is shown as the answers leave it.
    eng::Director::instance().replaceScene(scenes::build(scenes::Login{}));
    stage.run(0.1);
    // Comes after the short run, so that requests queued while the screen opened are dropped too.
    XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<PELKGameLoginRootLayer*>(scene->children().front().get())
                                               : nullptr;
}

std::vector<Row> startupRows() {
    return {
        {"login",
         [](pictures::Stage& stage) {
             putAreas(1);
             // "1" is the code putAreas gives its single area, and the same code is passed to
             // selectPELKServerTouched below; the three must agree.
             eng::Settings::shared().setString(PELKGameLoginRootLayer::kAreaCodeSetting, "1");
             if (PELKGameLoginRootLayer* login = openLogin(stage)) {
                 login->selectPELKServerTouched(nullptr, "1");
                 login->startIntroAnimation();
             }
             // The airships have come in and the logo has landed.
             stage.run(2.8);
         },
         Scene::Login},
        {"login_area_picker",
         [](pictures::Stage& stage) {
             putAreas(6);
             // Settings are shared between rows, so this one writes its own value and does not
             // depend on the code the login row stores.
             eng::Settings::shared().setString(PELKGameLoginRootLayer::kAreaCodeSetting, "");
             if (PELKGameLoginRootLayer* login = openLogin(stage)) {
                 login->addChild(PELK_SelectServerPopup::create(login), PELKGameLoginRootLayer::kPickerZ);
             }
             stage.run(0.2);
         },
         Scene::Login},
        {"loading",
         [](pictures::Stage& stage) {
             // The queue is held, so that the loading's first request never goes out while it is drawn.
             XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
             client.setHeld(true);
             eng::Director::instance().replaceScene(scenes::build(scenes::Loading{}));
             stage.run(0.5);
             // The queue is emptied before the hold is lifted; in the other order the waiting
             // request could go out.
             client.releaseAllRequestQueue();
             client.setHeld(false);
         },
         Scene::Loading},
        {"loading_zone_picker",
         [](pictures::Stage& stage) {
             ex_QuenGate.zones.clear();
             const char* const names[] = {"Solvane",  "Amberfall", "Northwind", "Ironcoast",
                                          "Mistvale", "Starfall",  "Duskmoor"};
             // The names are indexed without a modulo here, so the loop's bound must not exceed
             // the array's seven entries. Only i = 3, the zone with id "4", gets status 0, and
             // newicon runs 0, 1, 2, 0, 1, 2, 0.
             for (int i = 0; i < 7; ++i) {
                 ex_QuenGate.zones.push_back({.id = std::to_string(i + 1),
                                              .name = names[i],
                                              .apipath = "http://127.0.0.1:9/zone/" + std::to_string(i + 1),
                                              .status = i == 3 ? 0 : 1,
                                              .icon = i,
                                              .newicon = i % 3});
             }
             // Stored before the popup is created, so that the value is there from the start of
             // its construction.
             eng::Settings::shared().setInt(SelectServerPopup::kServerNoSetting, 2);
             stage.root.addChild(SelectServerPopup::create(nullptr));
             stage.run(0.5);
         }},
        // The loading's offer when the server expects a newer client: the update popup with its own texts.
        {"loading_update_offer",
         [](pictures::Stage& stage) {
             const TextDictionary& texts = *ex_pLocalLanguageDic;
             eng::RefPtr<UpdatePopup> popup = UpdatePopup::create(nullptr, 1);
             // The popup goes straight onto the stage's root with no loading scene behind it, and
             // it has no delegate, as create receives null.
             stage.root.addChild(popup, 100);
             popup->setUpdate();
             popup->setTitle(texts.text("gameloadinglayer_000"));
             popup->setDescMessage(texts.text("gameloadinglayer_006"));
             popup->setLabelButton1(texts.text("gameloadinglayer_000"));
             popup->setLabelButton2(texts.text("gameloadinglayer_002"));
             stage.run(0.5);
         }},
    };
}

// Building the rows only stores names and lambdas. The dictionaries, settings and HTTP client are
// reached when a row runs, so this object does not need them during static initialisation.
const tour::Rows startup(startupRows());

}  // namespace
