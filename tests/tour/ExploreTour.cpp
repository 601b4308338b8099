// The exploration map: three ruins open (the second occupied, the third shielded and waiting), the lock on the
// fourth and the fuel counting back; the map without fuel, with its hint; the select popup on each of its
// pages; the ship over a ruin while the answer is out; the result popup with an item and the withheld gold's
// warning; and the map's windows as its buttons open them: the fuel with purchases left and with none, the
// hint on exploring better, the opening of the fourth ruin with items missing (one of them without its item
// row), the upgrade of the second, the occupation of the second and the guardian of the third.
#include "Common/scenes/AirshipArgs.h"
#include "Tour.h"
#include "airships/ExploreResultLayer.h"
#include "airships/ExploreRootLayer.h"
#include "airships/ExploreSelectLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

using Layer = ExploreRootLayer;

void explorePlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    const auto now = static_cast<int32_t>(time_error_adjustment());
    player.ui.ofn = 9999;
    player.ui.mhlv = 60;
    player.ui.aslv = 12;
    player.ui.asrlv = 3;
    player.ui.vde = 5;
    player.ui.rb = 250;
    player.ui.rafc = 8;
    player.ui.furt = now + 300;
    player.ui.osc = 40;
    player.ui.mhn = 3;
    // Two hired heroes below the user level besides the main hero.
    player.ownHeroes = {
        {.hn = 3, .lv = 60, .xp = 1850000}, {.hn = 21, .lv = 55, .xp = 955000}, {.hn = 22, .lv = 52, .xp = 952000}};
    player.openedRuins = {
        {.rn = 1, .lv = 2, .ert = 0},
        {.rn = 2, .lv = 1, .ert = 0, .pun = 900006, .pnick = "Corwin", .pmhn = 2, .art = now + 3600},
        {.rn = 3, .lv = 1, .ert = now + 1800, .hun = 900007, .hnick = "Brisa", .hmhn = 4, .set = now + 7200}};
    // A Ruin Key and two crystals toward the fourth ruin.
    player.ownItems = {{.on = 20105000, .in = 20105, .cnt = 1}, {.on = 20015000, .in = 20015, .cnt = 2}};
    player.ownItemsChanged();
    player.ui.dfbc = 1;
}

// The fourth ruin also asks for two pieces of an item that the item table lacks.
void unlistedItemPlayer(pictures::Stage& stage) {
    explorePlayer(stage);
    if (RuinsTemplate* ruin =
            ex_pTemplateData->block<RuinsTemplate>().at(tables::positionOf(RuinsTemplate::kTable, 4))) {
        ruin->openitem3 = 29999;
        ruin->openitem3cnt = 2;
    }
}

void noFuelLeftPlayer(pictures::Stage& stage) {
    explorePlayer(stage);
    ex_pUserGameInfo->ui.vde = 0;
    ex_pUserGameInfo->ui.dfbc = 2;
}

void emptyPlayer(pictures::Stage& stage) {
    explorePlayer(stage);
    ex_pUserGameInfo->ui.rafc = 0;
}

// The map from the shipyard's record; `then` acts on it once it is open. Requests wait in the held queue.
tour::Row mapRow(const char* name, void (*player)(pictures::Stage&),
                 std::function<void(Layer&, pictures::Stage&)> then = {}) {
    return {name,
            [player, then](pictures::Stage& stage) {
                player(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(scenes::Explore{}));
                stage.run(0.8);
                if (Layer* layer = runningRootLayer<Layer>(); layer && then) {
                    then(*layer, stage);
                }
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            then ? Scene{} : Scene::Explore};
}

// Presses one of the map's buttons and lets its window open.
std::function<void(Layer&, pictures::Stage&)> pressing(int tag) {
    return [tag](Layer& layer, pictures::Stage& stage) {
        if (ButtonSet::Button* button = layer.button(tag)) {
            testing_support::pressButton(*button);
        }
        stage.run(0.4);
    };
}

void openSelect(Layer& layer, pictures::Stage& stage) {
    if (ButtonSet::Button* ruin = layer.button(Layer::kRuinTag + 1)) {
        testing_support::pressButton(*ruin);
    }
    stage.run(0.3);
}

const tour::Rows exploreRows({
    mapRow("explore_map", explorePlayer),
    mapRow("explore_map_without_fuel", emptyPlayer, [](Layer&, pictures::Stage& stage) { stage.run(0.1); }),
    mapRow("explore_select_hero", explorePlayer, openSelect),
    mapRow("explore_select_info", explorePlayer,
           [](Layer& layer, pictures::Stage& stage) {
               openSelect(layer, stage);
               layer.selectLayer().buttonTouched(layer.selectLayer().heroPage(), 0, 21);
               stage.run(0.3);
           }),
    mapRow("explore_select_grade", explorePlayer,
           [](Layer& layer, pictures::Stage& stage) {
               openSelect(layer, stage);
               ExploreSelectLayer& select = layer.selectLayer();
               select.buttonTouched(select.heroPage(), 0, 21);
               select.buttonTouched(select.infoPage(), ExploreSelectInfoLayer::kGradeTag, 0);
               stage.run(0.3);
           }),
    mapRow("explore_ship", explorePlayer,
           [](Layer& layer, pictures::Stage& stage) {
               openSelect(layer, stage);
               ExploreSelectLayer& select = layer.selectLayer();
               select.buttonTouched(select.heroPage(), 0, 21);
               select.buttonTouched(select.infoPage(), ExploreSelectInfoLayer::kExploreTag, 0);
               stage.run(1.0);
           }),
    mapRow("explore_result", explorePlayer,
           [](Layer& layer, pictures::Stage& stage) {
               xExploreReward reward;
               reward.m_nRewardXp = 900;
               reward.m_nRewardGold = 5200;
               reward.m_nWithheldGold = 1300;
               // One item: the warning stands where a second item's row would.
               reward.m_arrItem = {{.on = 20022001, .in = 20022, .cnt = 1}};
               layer.resultLayer().createLayerExploreResult(reward, 21, true);
               layer.resultLayer().startLabelAnimation();
               stage.run(0.4);
           }),
    mapRow("explore_fuel", explorePlayer, pressing(Layer::kFuelTag)),
    mapRow("explore_fuel_none_left", noFuelLeftPlayer, pressing(Layer::kFuelTag)),
    mapRow("explore_effective", explorePlayer,
           [](Layer& layer, pictures::Stage& stage) {
               layer.bottomSmallIconSetTouched(XBottomSmallIconSetLayer::kEfficientExplore);
               stage.run(0.4);
           }),
    mapRow("ruin_open", explorePlayer, pressing(Layer::kLockTag + 4)),
    mapRow("ruin_open_unlisted_item", unlistedItemPlayer, pressing(Layer::kLockTag + 4)),
    mapRow("ruin_upgrade", explorePlayer, pressing(Layer::kUpgradeTag)),
    mapRow("ruin_occupation", explorePlayer, pressing(Layer::kRuinTag + 2)),
    // The third ruin still waits: its question leads on to the guardian.
    mapRow("ruin_guardian", explorePlayer,
           [](Layer& layer, pictures::Stage& stage) {
               pressing(Layer::kRuinTag + 3)(layer, stage);
               testing_support::tapLabel(ex_pLanguageDic->text("common_224"));
               stage.run(0.4);
           }),
});

}  // namespace
