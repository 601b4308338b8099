// The heaven exploration map: three heaven ruins open (the second occupied, the third shielded and waiting), the
// lock on the fourth and the fuel counting back; a ruin chosen with its marker and explore button; the airship
// over the ruin while the answer is out; and the map's windows as its buttons open them: the opening of the
// fourth ruin with items missing, the upgrade of the second, the occupation of the second and the guardian of the
// third. Then the exploration's windows over a screen: the heaven fuel purchase, the rune slot spinning, settled
// with free re-matches, with only paid ones and at six matches, and its reward window with one, four and five
// places.
#include <memory>

#include "Common/popups/DailyPurchasePopup.h"
#include "Common/popups/WindowHandlers.h"
#include "Common/scenes/HeavenArgs.h"
#include "Tour.h"
#include "data/rules/RuneSlot.h"
#include "data/state/UserGameInfo.h"
#include "engine/Settings.h"
#include "heaven/explore/HeavenExploreRootLayer.h"
#include "heaven/explore/RollingSlotLayer.h"
#include "heaven/explore/SpinSlotRewardLayer.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

void heavenPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.mhlv = 60;
    player.ui.rb = 250;
    player.ui.rhfc = 4;
    player.ui.dhfbc = 2;
    player.ui.hbsrc = 3;
    player.ui.dsrc = 4;
    player.ui.rsrc = 2;
    player.ownDivineBeasts.push_back({.odbno = 1001, .dbpc = 2});
}

using Map = HeavenExploreRootLayer;

// Three heaven ruins open: the first raised once, the second occupied by Corwin, the third shielded by Brisa and
// waiting; a Heaven Key and two stones toward the fourth.
void mapPlayer(pictures::Stage& stage) {
    heavenPlayer(stage);
    xUserGameInfo& player = *ex_pUserGameInfo;
    const auto now = static_cast<int32_t>(time_error_adjustment());
    player.ui.ofn = 9999;
    player.ui.vde = 5;
    player.ui.osc = 40;
    player.ui.hbsrc = 0;
    player.ui.hfurt = now + 420;
    player.openedHeavenRuins = {
        {.rn = 1, .lv = 2, .ert = 0},
        {.rn = 2, .lv = 1, .ert = 0, .pun = 900006, .pnick = "Corwin", .pmhn = 2, .art = now + 3600},
        {.rn = 3, .lv = 1, .ert = now + 1800, .hun = 900007, .hnick = "Brisa", .hmhn = 4, .set = now + 7200}};
    player.ownItems = {{.on = 20106000, .in = 20106, .cnt = 1}, {.on = 20015000, .in = 20015, .cnt = 2}};
    player.ownItemsChanged();
}

// The map from the hub's gate; `then` acts on it once it is open. Requests wait in the held queue.
tour::Row mapRow(const char* name, std::function<void(Map&, pictures::Stage&)> then = {}) {
    return {name,
            [then](pictures::Stage& stage) {
                mapPlayer(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(scenes::HeavenExplore{}));
                stage.run(0.8);
                if (Map* map = runningRootLayer<Map>(); map && then) {
                    then(*map, stage);
                }
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            then ? Scene{} : Scene::HeavenExplore};
}

std::function<void(Map&, pictures::Stage&)> pressing(int tag) {
    return [tag](Map& map, pictures::Stage& stage) {
        if (ButtonSet::Button* button = map.button(tag)) {
            testing_support::pressButton(*button);
        }
        stage.run(0.4);
    };
}

tour::Row fuelRow() {
    return {"heaven_fuel", [](pictures::Stage& stage) {
                heavenPlayer(stage);
                auto handlers = std::make_shared<WindowHandlers>(WindowHandlers::Handlers{});
                auto popup = std::make_shared<HeavenFuelPopup>(stage.root, handlers.get());
                popup->createPopFuel();
                stage.keep.emplace_back(handlers);
                stage.keep.emplace_back(popup);
                stage.run(0.4);
            }};
}

// The slot over the stage at a count; -1 spins.
tour::Row slotRow(const char* name, int startCount, std::function<void(xUserGameInfo&)> change = {}) {
    return {name, [startCount, change](pictures::Stage& stage) {
                heavenPlayer(stage);
                if (change) {
                    change(*ex_pUserGameInfo);
                }
                eng::Settings::shared().setInt(RollingSlotLayer::kRubySetting, 0);
                auto closed = std::make_shared<ClosedHandler>([](const PopupResult&) {});
                eng::RefPtr<RollingSlotLayer> slot =
                    RollingSlotLayer::create(nullptr, closed.get(), nullptr, startCount);
                stage.root.addChild(slot, 100);
                stage.keep.emplace_back(closed);
                stage.run(0.3);
            }};
}

xGiftType gift(int32_t type, int32_t number, int32_t count) {
    return {.m_nGiftType = type, .m_nPrimaryNo = number, .m_nCount = count};
}

tour::Row rewardRow(const char* name, xSpinRuneReward reward) {
    return {name, [reward](pictures::Stage& stage) {
                heavenPlayer(stage);
                auto kept = std::make_shared<xSpinRuneReward>(reward);
                auto closed = std::make_shared<ClosedHandler>([](const PopupResult&) {});
                stage.root.addChild(SpinSlotRewardLayer::create(closed.get(), kept.get()), 100);
                stage.keep.emplace_back(kept);
                stage.keep.emplace_back(closed);
                stage.run(0.4);
            }};
}

xSpinRuneReward goldOnly() {
    xSpinRuneReward reward;
    reward.gifts[0] = gift(rules::kRuneGiftGold, 0, 2000);
    return reward;
}

xSpinRuneReward threeGiftsAndMaterial() {
    xSpinRuneReward reward;
    reward.gifts[0] = gift(rules::kRuneGiftGold, 0, 4000);
    reward.gifts[1] = gift(rules::kRuneGiftDivineStones, 0, 8);
    reward.gifts[2] = gift(rules::kRuneGiftDivineItem, 1, 1);
    reward.heavenRewardItem = xOwnItem{.on = 20106000, .in = 20106, .cnt = 1};
    reward.drgd = 1;
    return reward;
}

xSpinRuneReward fiveGifts() {
    xSpinRuneReward reward;
    reward.gifts = {gift(rules::kRuneGiftGold, 0, 6000), gift(rules::kRuneGiftDivineStones, 0, 12),
                    gift(rules::kRuneGiftDivineItem, 1, 1), gift(rules::kRuneGiftBeastPieces, 1001, 3),
                    gift(rules::kRuneGiftBeastPieces, 1002, 2)};
    reward.heavenRewardItem = xOwnItem{.on = 20106000, .in = 20106, .cnt = 1};
    return reward;
}

const tour::Rows heavenExploreRows({
    mapRow("heaven_explore_map"),
    mapRow("heaven_explore_selected", pressing(Map::kRuinTag + 1)),
    mapRow("heaven_explore_ship",
           [](Map& map, pictures::Stage& stage) {
               pressing(Map::kRuinTag + 1)(map, stage);
               pressing(Map::kExploreTag)(map, stage);
               stage.run(0.6);
           }),
    mapRow("heaven_ruin_open", pressing(Map::kLockTag + 4)),
    mapRow("heaven_ruin_upgrade", pressing(Map::kUpgradeTag)),
    mapRow("heaven_ruin_occupation", pressing(Map::kRuinTag + 2)),
    mapRow("heaven_ruin_guardian", pressing(Map::kRuinTag + 3)),
    fuelRow(),
    slotRow("rune_slot_spinning", -1),
    slotRow("rune_slot_free", 3),
    slotRow("rune_slot_paid", 3,
            [](xUserGameInfo& player) {
                player.ui.dsrc = 10;
                player.ui.rsrc = 0;
            }),
    slotRow("rune_slot_six", 6, [](xUserGameInfo& player) { player.ui.hbsrc = 6; }),
    rewardRow("rune_reward_one", goldOnly()),
    rewardRow("rune_reward_four", threeGiftsAndMaterial()),
    rewardRow("rune_reward_five", fiveGifts()),
});

}  // namespace
