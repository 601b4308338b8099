// The soul shop: a held batch with souls of several grades in the grid, at a level that shows the sequence
// summon, the six-soul button and the soul-stone counter; the greeting on an entry from the village; and the
// full-grid message.
#include "Tour.h"
#include "building/soulshop/SoulShopRootLayer.h"
#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "support/RunningRootLayer.h"

namespace {

void soulShop(pictures::Stage& stage, bool greet, int souls) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.mhlv = 45;
    player.ui.vde = 2;
    player.ui.d4pcc = 0;
    player.ui.ssc = 12;
    player.ui.gd = 500000;
    constexpr rules::ItemAdding kSouls{{}, {{rules::kSoulType, rules::kSoulType}}, false};
    constexpr int32_t kShown[] = {90001, 90013, 90017, 90021, 90025, 90029, 90002, 90014};
    for (int k = 0; k < souls && player.slotDisks.size() < 8; ++k) {
        rules::addItem(player, *ex_pTemplateData, kShown[k], 1, kSouls);
    }
    xSoulResultList& batch = *ex_pSoulResultList;
    batch = {};
    batch.cpsyno = 2;
    batch.cnt = 3;
    batch.sins = {90001, 0, 90013};
    batch.psynos = {3, 1, 2};
    eng::Director::instance().replaceScene(scenes::build(scenes::SoulShop{.fromScene = 6, .flag = greet}));
    stage.run(0.5);
}

const tour::Rows soulShopRows({
    {"soul_shop", [](pictures::Stage& stage) { soulShop(stage, false, 5); }, Scene::SoulShop},
    {"soul_shop_greeting", [](pictures::Stage& stage) { soulShop(stage, true, 2); }, Scene::SoulShop},
    {"soul_shop_disk_full",
     [](pictures::Stage& stage) {
         soulShop(stage, false, 8);
         if (SoulShopRootLayer* shop = runningRootLayer<SoulShopRootLayer>()) {
             shop->summonButtonTouched(SoulShopRootLayer::kSummonTag);
         }
         stage.run(0.3);
     },
     Scene::SoulShop},
});

}  // namespace
