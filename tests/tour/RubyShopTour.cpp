// The ruby shop: the products with the bonus event on, the VIP pages, the monthly pass window, a purchase's
// confirmation and the age check's two pages. The shop's bonus request is held and the answer's effect given
// by hand, so the pictures show the answered shop.
#include "Tour.h"
#include "building/rubyshop/AgeCheckPopup.h"
#include "building/rubyshop/VIPRubyChargeLayer.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"

namespace {

// Opens the shop with its request held, then applies a 1302 answer: a 10 % bonus, a 50 % event running.
VIPRubyChargeLayer* openShop(pictures::Stage& stage) {
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.setHeld(true);
    eng::Director::instance().replaceScene(scenes::build(scenes::RubyCharge{}));
    stage.run(0.5);
    client.releaseAllRequestQueue();
    client.setHeld(false);
    VIPRubyChargeLayer* shop = runningRootLayer<VIPRubyChargeLayer>();
    if (shop) {
        const int64_t now = time_error_adjustment();
        shop->applyPayEvent(10, 50, now - 60, now + 3600, now);
    }
    stage.run(0.4);
    return shop;
}

tour::Row shopRow(const char* name, std::function<void(VIPRubyChargeLayer&, pictures::Stage&)> then) {
    return {name,
            [then](pictures::Stage& stage) {
                if (VIPRubyChargeLayer* shop = openShop(stage); shop && then) {
                    then(*shop, stage);
                    stage.run(0.5);
                }
            },
            Scene::RubyCharge};
}

const tour::Rows rubyShopRows({
    shopRow("ruby_shop", {}),
    shopRow("ruby_shop_vip", [](VIPRubyChargeLayer& shop, pictures::Stage&) { shop.onViewSet(false); }),
    shopRow("ruby_shop_monthly", [](VIPRubyChargeLayer& shop, pictures::Stage&) { shop.onMonthlyRubyButtonTouched(); }),
    shopRow("ruby_shop_confirm",
            [](VIPRubyChargeLayer& shop, pictures::Stage&) {
                shop.onRubyChargeButtonTouched(VIPRubyChargeLayer::kFirstProductTag + 1);
            }),
    shopRow("ruby_shop_age_check", [](VIPRubyChargeLayer& shop, pictures::Stage&) { shop.showAgeCheck(); }),
    shopRow("ruby_shop_age_check_parent",
            [](VIPRubyChargeLayer& shop, pictures::Stage&) {
                shop.showAgeCheck();
                if (AgeCheckPopup* popup = shop.ageCheckPopup()) {
                    popup->cancelTouched();
                }
            }),
});

}  // namespace
