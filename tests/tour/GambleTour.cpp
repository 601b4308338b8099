// The dice gamble: a running period with boxes of every look, a roll's result, the board after the period
// with a reward waiting, a box's detail for an item, a hero and an amount, the confirmations and the event's
// notice. The state request is held and its answer given by hand, so the pictures show the answered screen.
#include "Tour.h"
#include "building/gamble/GambleEventLayer.h"
#include "building/gamble/GambleRootLayer.h"
#include "data/rules/Deliveries.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"

namespace {

// Six boxes of different looks: equipment, potions, a dragon stone, a soul, a hero and gold.
void holdPeriod(int32_t curidx, int64_t endFromNow) {
    xGambleData& gamble = *ex_pGambleData;
    gamble.rewards = {{{.gt = rules::kGiftItem, .pn = 10000, .cnt = 1},
                       {.gt = rules::kGiftItem, .pn = 20001, .cnt = 3},
                       {.gt = rules::kGiftItem, .pn = 60001, .cnt = 1, .etc1 = 4},
                       {.gt = rules::kGiftItem, .pn = 90001, .cnt = 1},
                       {.gt = rules::kGiftHero, .pn = 3, .cnt = 1},
                       {.gt = rules::kGiftGold, .pn = 0, .cnt = 250000}}};
    gamble.curidx = curidx;
    gamble.rct = 2;
    gamble.rcp = 5;
    gamble.dct = 1;
    gamble.dcp = 1000;
    gamble.gcrb = 10;
    gamble.gcwr = 70;
    gamble.cdtn = 5;
    gamble.ndtn = 6;
    gamble.dn1 = 3;
    gamble.dn2 = 4;
    xUserInfo& user = ex_pUserGameInfo->ui;
    const int64_t now = time_error_adjustment();
    user.gbst = static_cast<int32_t>(now - 600);
    user.gbet = static_cast<int32_t>(now + endFromNow);
    user.gbrw = curidx >= 0 ? 2 : 1;
}

// Opens the gamble with its request held, then applies the period as a state answer would.
GambleRootLayer* openGamble(pictures::Stage& stage, int32_t curidx, int64_t endFromNow) {
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.setHeld(true);
    eng::Director::instance().replaceScene(scenes::build(scenes::Gamble{}));
    stage.run(0.5);
    client.releaseAllRequestQueue();
    client.setHeld(false);
    GambleRootLayer* gamble = runningRootLayer<GambleRootLayer>();
    if (gamble) {
        holdPeriod(curidx, endFromNow);
        gamble->applyState();
    }
    stage.run(1.0);
    return gamble;
}

tour::Row gambleRow(const char* name, int32_t curidx, int64_t endFromNow,
                    std::function<void(GambleRootLayer&)> then = {}) {
    return {name,
            [curidx, endFromNow, then](pictures::Stage& stage) {
                if (GambleRootLayer* gamble = openGamble(stage, curidx, endFromNow); gamble && then) {
                    then(*gamble);
                    stage.run(0.5);
                }
            },
            Scene::Gamble};
}

const tour::Rows gambleRows({
    gambleRow("gamble", -1, 3600),
    gambleRow("gamble_won_boxes", 2, 3600),
    gambleRow("gamble_over_waiting", 2, -10),
    gambleRow("gamble_first_roll", -1, 3600,
              [](GambleRootLayer& gamble) { gamble.gambleNormalButtonTouched(GambleRootLayer::kNormalRollTag); }),
    gambleRow("gamble_sure_roll", 1, 3600,
              [](GambleRootLayer& gamble) { gamble.gambleGoldButtonTouched(GambleRootLayer::kSureRollTag); }),
    gambleRow("gamble_take", 2, 3600,
              [](GambleRootLayer& gamble) { gamble.getRewardButtonTouched(GambleRootLayer::kTakeTag); }),
    gambleRow("gamble_redraw", -1, 3600,
              [](GambleRootLayer& gamble) { gamble.gambleRewardInfoTouched(GambleRewardLayer::kRedrawTag); }),
    gambleRow("gamble_box_equipment", 2, 3600, [](GambleRootLayer& gamble) { gamble.gambleRewardInfoTouched(0); }),
    gambleRow("gamble_box_soul", 2, 3600, [](GambleRootLayer& gamble) { gamble.gambleRewardInfoTouched(3); }),
    gambleRow("gamble_box_hero", 2, 3600, [](GambleRootLayer& gamble) { gamble.gambleRewardInfoTouched(4); }),
    gambleRow("gamble_box_gold", 2, 3600, [](GambleRootLayer& gamble) { gamble.gambleRewardInfoTouched(5); }),
    {"gamble_event_notice",
     [](pictures::Stage& stage) {
         eng::RefPtr<XBaseImageNoticeLayer> notice = GambleEventLayer::create(nullptr);
         stage.root.addChild(notice, 100);
         stage.run(0.3);
     }},
});

}  // namespace
