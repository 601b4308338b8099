// The market and the black market: the goods grid with a chosen item, the NPC's introductions, a purchase's
// confirmation and the ruby-for-dia trade; the black market's offers with a sold one, and its paid refresh.
// The black market shows offers the record holds, so it asks nothing of the server.
#include "Tour.h"
#include "building/shop/ShopRootLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"

namespace {

// Offers that run for another hour: a stack of potions, a sold sword and a scroll.
void holdOffers() {
    xBlackMarketSale& sale = *ex_pBlackMarketResultList;
    sale.bmrt = static_cast<int32_t>(time_error_adjustment() + 3600);
    sale.goods = {
        {{.in = 20001, .cnt = 3, .so = 0}, {.in = 10000, .cnt = 1, .so = 1}, {.in = 40000, .cnt = 2, .so = 0}}};
    ex_pUserGameInfo->ui.bmrt = sale.bmrt;
    ex_pUserGameInfo->ui.vde = 2;
}

tour::Row shopRow(const char* name, scenes::Shop args, std::function<void(ShopRootLayer&)> then = {}) {
    return {name,
            [args, then](pictures::Stage& stage) {
                if (args.pageKind == 1) {
                    holdOffers();
                }
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.5);
                client.releaseAllRequestQueue();
                client.setHeld(false);
                if (ShopRootLayer* shop = runningRootLayer<ShopRootLayer>(); shop && then) {
                    then(*shop);
                    stage.run(0.5);
                }
            },
            Scene::Shop};
}

const tour::Rows marketRows({
    shopRow("market", scenes::Shop{}),
    shopRow("market_intro", scenes::Shop{.flag = true}),
    shopRow("market_item", scenes::Shop{},
            [](ShopRootLayer& shop) { shop.marketIconButtonTouched(ShopRootLayer::kFirstCellTag + 1); }),
    shopRow("market_confirm", scenes::Shop{},
            [](ShopRootLayer& shop) {
                ex_pUserGameInfo->ui.osc = static_cast<int32_t>(ex_pUserGameInfo->slotItems.size()) + 5;
                shop.marketIconButtonTouched(ShopRootLayer::kFirstCellTag + 2);
                shop.buyButtonTouched(ShopRootLayer::kBuyTag);
            }),
    shopRow("market_exchange", scenes::Shop{},
            [](ShopRootLayer& shop) { shop.buyButtonTouched(ShopRootLayer::kBuyTag); }),
    shopRow("black_market", scenes::Shop{.pageKind = 1}),
    shopRow("black_market_intro", scenes::Shop{.pageKind = 1, .flag = true}),
    shopRow("black_market_sold", scenes::Shop{.pageKind = 1},
            [](ShopRootLayer& shop) { shop.blackMarketIconButtonTouched(ShopRootLayer::kFirstRowTag + 1); }),
    shopRow("black_market_refresh", scenes::Shop{.pageKind = 1},
            [](ShopRootLayer& shop) { shop.refreshButtonTouched(ShopRootLayer::kRefreshTag); }),
});

}  // namespace
