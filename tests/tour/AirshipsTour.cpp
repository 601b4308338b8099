// The shipyard: from the exploration map and from the village with the guide speaking; the upgrade popup
// with materials missing, with all of them, on a material's page (one without its item row too) and on the
// airship's page; the remodel popup; the ruby question of an upgrade, and the upgrade's animation under way.
#include "Common/scenes/AirshipArgs.h"
#include "Tour.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/AirshipUpgradeLayer.h"
#include "airships/RemodelRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/xTemplateData.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

using Layer = AirshipShipyardRootLayer;

// Airship level 12 in its third look; of level 12's materials one Plain Bone of three is owned.
void shipyardPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ofn = 9999;
    player.ui.mhlv = 60;
    player.ui.aslv = 12;
    player.ui.asrlv = 3;
    player.ui.rb = 250;
    player.ui.rafc = 12;
    player.ui.lcndn = 12009;
    player.ownItems.push_back({.on = 20022000, .in = 20022, .cnt = 1});
    player.ownItemsChanged();
}

void readyPlayer(pictures::Stage& stage) {
    shipyardPlayer(stage);
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ownItems.push_back({.on = 20092000, .in = 20092, .cnt = 4});
    player.getOwnItemAtItemNo(20022)->cnt = 3;
    player.ownItemsChanged();
}

// Level 12 also asks for two pieces of an item that the item table lacks.
void unlistedMaterialPlayer(pictures::Stage& stage) {
    shipyardPlayer(stage);
    if (AirshipLvTemplate* row =
            ex_pTemplateData->block<AirshipLvTemplate>().at(tables::positionOf(AirshipLvTemplate::kTable, 12))) {
        row->upgradeitem3 = 29999;
        row->upgradeitem3cnt = 2;
    }
}

void press(ButtonSet::Button* button, pictures::Stage& stage) {
    if (button != nullptr && button->isVisible()) {
        testing_support::pressButton(*button);
    }
    stage.run(0.3);
}

// The shipyard back from the map; `then` acts on it once it is open. Requests wait in the held queue.
tour::Row shipyardRow(const char* name, void (*player)(pictures::Stage&),
                      std::function<void(Layer&, pictures::Stage&)> then = {}) {
    return {name,
            [player, then](pictures::Stage& stage) {
                player(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(
                    scenes::build(scenes::Shipyard{.fromVillage = false, .fromMap = false}));
                stage.run(0.8);
                if (Layer* layer = runningRootLayer<Layer>(); layer && then) {
                    then(*layer, stage);
                }
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            then ? Scene{} : Scene::Shipyard};
}

void openUpgrade(Layer& layer, pictures::Stage& stage) {
    press(layer.button(Layer::kUpgradeTag), stage);
}

const tour::Rows airshipRows({
    shipyardRow("airship_shipyard", shipyardPlayer),
    tour::screen("airship_shipyard_guide", scenes::Shipyard{.fromVillage = true, .fromMap = false}, 0.8,
                 shipyardPlayer),
    shipyardRow("airship_upgrade", shipyardPlayer, openUpgrade),
    shipyardRow("airship_upgrade_ready", readyPlayer, openUpgrade),
    shipyardRow("airship_upgrade_material", shipyardPlayer,
                [](Layer& layer, pictures::Stage& stage) {
                    openUpgrade(layer, stage);
                    if (AirshipUpgradeLayer* popup = layer.upgradePopup()) {
                        popup->matterialItemTouched(1);
                        stage.run(0.3);
                    }
                }),
    shipyardRow("airship_upgrade_unlisted_material", unlistedMaterialPlayer,
                [](Layer& layer, pictures::Stage& stage) {
                    openUpgrade(layer, stage);
                    if (AirshipUpgradeLayer* popup = layer.upgradePopup()) {
                        popup->matterialItemTouched(2);
                        stage.run(0.3);
                    }
                }),
    shipyardRow("airship_upgrade_airship", shipyardPlayer,
                [](Layer& layer, pictures::Stage& stage) {
                    openUpgrade(layer, stage);
                    if (AirshipUpgradeLayer* popup = layer.upgradePopup()) {
                        press(popup->button(AirshipUpgradeLayer::kAirshipTag), stage);
                    }
                }),
    shipyardRow("airship_upgrade_question", shipyardPlayer,
                [](Layer& layer, pictures::Stage& stage) {
                    openUpgrade(layer, stage);
                    if (AirshipUpgradeLayer* popup = layer.upgradePopup()) {
                        press(popup->button(AirshipUpgradeLayer::kUpgradeTag), stage);
                    }
                }),
    shipyardRow("airship_upgrading", readyPlayer,
                [](Layer& layer, pictures::Stage& stage) {
                    openUpgrade(layer, stage);
                    if (AirshipUpgradeLayer* popup = layer.upgradePopup()) {
                        press(popup->button(AirshipUpgradeLayer::kUpgradeTag), stage);
                        stage.run(0.4);
                    }
                }),
    shipyardRow("airship_remodel", shipyardPlayer,
                [](Layer& layer, pictures::Stage& stage) {
                    press(layer.button(Layer::kRemodelTag), stage);
                    stage.run(0.3);
                }),
});

}  // namespace
