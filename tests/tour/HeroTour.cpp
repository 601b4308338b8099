// The hero screens: the equipment hub on a slot that can be equipped, on a worn item, with the right tab slid
// open, refusing to take off into a full bag and refusing plating below its level; hero detail with its values;
// teaching before a student is chosen, its picker, a student chosen for senior teaching with the info window open, and
// the lesson learnt.
#include <functional>
#include <string>

#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "hero/EquipMakeRootLayer.h"
#include "hero/HeroDetailRootLayer.h"
#include "hero/HeroRightTab.h"
#include "hero/HeroSelectPopup.h"
#include "hero/HeroTeachRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/HeroPlayers.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

void hubPlayer(pictures::Stage&) {
    testing_support::putHubPlayer();
}

// A party of five, for a picker of four students.
void teachingParty(pictures::Stage& stage) {
    hubPlayer(stage);
    ex_pUserGameInfo->ui.vde = 5;
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 23, .lv = 20, .pwr = 80, .mag = 60, .spe = 50});
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 24, .lv = 8, .pwr = 40, .mag = 30, .spe = 30});
}

// Hero detail drawn with its request held and the server's answer handed over as it writes it.
void detailWithValues(pictures::Stage& stage) {
    testing_support::putHubPlayer();
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.setHeld(true);
    eng::Director::instance().replaceScene(scenes::build(scenes::HeroDetail{.originScene = 11, .heroIndex = 1}));
    stage.run(0.3);
    if (auto* detail = runningRootLayer<HeroDetailRootLayer>()) {
        const std::string member =
            R"({"charid":%d,"name":"","job":0,"maxhp":%d,"sr":0,"na":%d,"ma":36,"sa":58,"nd":74,"md":40,"sd":51,)"
            R"("cri":12,"pat":8,"hit":96,"eva":11,"blk":9,"des":5,"cdu":150,"cdd":0,"pos":0,"pet":{}})";
        const std::string rd = "[" + support::formatText(member, 3, 2310, 245) + "," +
                               support::formatText(member, 21, 2980, 312) + "," +
                               support::formatText(member, 22, 1420, 133) + "]";
        HttpResponsePacket answer = testing_support::handedAnswer(HeroDetailRootLayer::kRequestTag, 2010, rd);
        detail->onHttpRequestCompleted(&client, &answer);
    }
    client.releaseAllRequestQueue();
    client.setHeld(false);
    stage.run(0.5);
}

// The hub on the main hero's worn weapon; `then` acts on it once it is open.
tour::Row hubRow(const char* name, std::function<void(InventoryRootLayer&)> then) {
    return {name,
            [then](pictures::Stage& stage) {
                testing_support::putHubPlayer();
                eng::Director::instance().replaceScene(scenes::build(scenes::Inventory{.heroNo = 3, .slotType = 11}));
                stage.run(0.5);
                if (auto* hub = runningRootLayer<InventoryRootLayer>()) {
                    then(*hub);
                }
                stage.run(0.5);
            },
            Scene::Inventory};
}

// Teaching with hero 21 as teacher; `then` acts on the screen once it is open.
tour::Row teachRow(const char* name, std::function<void(HeroTeachRootLayer&, pictures::Stage&)> then) {
    return {
        name,
        [then](pictures::Stage& stage) {
            teachingParty(stage);
            eng::Director::instance().replaceScene(scenes::build(scenes::HeroTeach{.originScene = 11, .heroNo = 21}));
            stage.run(0.5);
            if (auto* teach = runningRootLayer<HeroTeachRootLayer>()) {
                then(*teach, stage);
            }
            stage.run(0.5);
        },
        Scene::HeroTeach};
}

void chooseFirstStudent(HeroTeachRootLayer& teach) {
    teach.chooseStudentTouched(HeroTeachRootLayer::kChooseTag);
    if (teach.picker()) {
        teach.picker()->selectButtonTouched(HeroSelectPopup::kSelectTag);
    }
}

const tour::Rows heroRows({
    tour::screen("hero_hub", scenes::Inventory{.heroNo = 3, .slotType = 16}, 1.0, hubPlayer),
    tour::screen("hero_hub_worn", scenes::Inventory{.heroNo = 3, .slotType = 11, .slideIn = true}, 1.0, hubPlayer),
    {"hero_hub_right_tab",
     [](pictures::Stage& stage) {
         testing_support::putHubPlayer();
         eng::Director::instance().replaceScene(scenes::build(scenes::Inventory{.heroNo = 21}));
         stage.run(0.5);
         if (auto* hub = runningRootLayer<InventoryRootLayer>(); hub && hub->rightTab()) {
             hub->rightTab()->openCloseButtonTouched(HeroRightTab::kOpen);
         }
         stage.run(0.5);
     },
     Scene::Inventory},
    hubRow("hero_hub_bag_full",
           [](InventoryRootLayer& hub) {
               ex_pUserGameInfo->ui.osc = static_cast<int32_t>(ex_pUserGameInfo->slotItems.size());
               hub.unEquipButtonTouched(InventoryRootLayer::kCentreTakeOffTag);
           }),
    // The crafting popup's plating tab on a weapon below the plating level: crafting again, and the refusal.
    hubRow("hero_hub_plating_level",
           [](InventoryRootLayer& hub) {
               ex_pUserGameInfo->ui.mhlv = 25;
               hub.makeButtonTouched(InventoryRootLayer::kCraftTag);
               if (auto* popup = dynamic_cast<EquipMakeRootLayer*>(hub.recipePopup())) {
                   popup->topPlatingButtonTouched(EquipRecipePopup::kPlatingTabTag);
               }
           }),
    {"hero_detail", detailWithValues, Scene::Strengthen},
    tour::screen("hero_teach", scenes::HeroTeach{.originScene = 11, .heroNo = 21}, 0.5, teachingParty),
    teachRow("hero_teach_picker",
             [](HeroTeachRootLayer& teach, pictures::Stage&) {
                 teach.chooseStudentTouched(HeroTeachRootLayer::kChooseTag);
                 if (teach.picker()) {
                     teach.picker()->portraitTouched(1);
                 }
             }),
    teachRow("hero_teach_senior",
             [](HeroTeachRootLayer& teach, pictures::Stage&) {
                 chooseFirstStudent(teach);
                 teach.seniorToggleTouched(HeroTeachRootLayer::kSeniorTag);
                 teach.detailButtonTouched(HeroTeachRootLayer::kDetailTag);
             }),
    teachRow("hero_teach_learnt",
             [](HeroTeachRootLayer& teach, pictures::Stage& stage) {
                 XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                 client.setHeld(true);
                 chooseFirstStudent(teach);
                 teach.teachButtonTouched(HeroTeachRootLayer::kTeachTag);
                 testing_support::tapLabel(ex_pLanguageDic->text("common_000"), 1);
                 stage.run(2);
                 client.releaseAllRequestQueue();
                 client.setHeld(false);
             }),
});

}  // namespace
