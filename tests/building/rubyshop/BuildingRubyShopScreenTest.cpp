// The ruby shop on its own with the request queue held: the VIP badge and page of a player below the first
// level, the one monthly row that the shop and its window share, and the end of a bonus event while the
// window is open.
#include "Common/Builders.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "building/BuildingScenes.h"
#include "building/rubyshop/MonthlyRubyPopup.h"
#include "building/rubyshop/VIPRubyChargeLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"

namespace {

class BuildingRubyShopScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        building::registerScenes();
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"common_007", "%d rubies"},
                 {"common_279", "%d bonus"},
                 {"monthlyrubypopup_001", "%d a day"},
                 {"viprubychargescene_024", "Pass: %s for %s?"}}) {
            ex_pLanguageDic->set(key, value);
        }
        client().setHeld(true);
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static void vip(int degree, int price, const char* describe) {
        VipInfoTemplate row;
        row.vipdegree = degree;
        row.priceruby = price;
        row.describe = describe;
        putRow(degree, row);
    }
    static void pay(int position, int ruby, int monthly, int daily, std::string id) {
        PayTemplate row;
        row.storecode = 2;
        row.ruby = ruby;
        row.flatpeetype = monthly;
        row.flatpeedailyrubyies = daily;
        row.productid = std::move(id);
        row.writetype = 1;
        row.monetaryunit = "$";
        row.payprice = "1.00";
        ex_pTemplateData->block<PayTemplate>().put(position, std::make_unique<PayTemplate>(row));
    }
    VIPRubyChargeLayer* open() {
        director().replaceScene(scenes::build(scenes::RubyCharge{}));
        run(0.5);
        return runningRootLayer<VIPRubyChargeLayer>();
    }
};

TEST_F(BuildingRubyShopScreen, APlayerBelowTheFirstLevelHasNoBadgeAndReadsPageZero) {
    std::string longPage;
    for (int line = 0; line < 40; ++line) {
        longPage += "Level zero gives its bonus every day.\n";
    }
    vip(0, 10, longPage.c_str());
    vip(1, 60, "Level one");
    vip(2, 300, "Level two");
    ex_pUserGameInfo->ui.vxp = 5;
    ex_pUserGameInfo->ui.vde = -1;
    VIPRubyChargeLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    // The shop takes no touch until its bonus is read.
    EXPECT_TRUE(shop->awaitsPayEvent());
    EXPECT_EQ(ex_pUserGameInfo->ui.vde, -1);
    EXPECT_EQ(shop->vipBadge(), nullptr);
    EXPECT_EQ(shop->gaugeLabel()->string(), "5/10");
    EXPECT_EQ(shop->vipPage(), 0);
    shop->applyPayEvent(0, 0, 0, 0, time_error_adjustment());
    EXPECT_FALSE(shop->awaitsPayEvent());
    shop->onViewSet(false);
    EXPECT_EQ(shop->view(), VIPRubyChargeLayer::View::Vip);
    // A page longer than its window scrolls: the content holds the whole text.
    ASSERT_NE(shop->pageScroll(), nullptr);
    EXPECT_TRUE(shop->pageScroll()->isVisible());
    EXPECT_GT(shop->pageScroll()->getContentLayerSize().height, ui::windowLength(236));
    // The arrows wrap both ways.
    shop->onArrowButtonTouched(VIPRubyChargeLayer::kPreviousTag);
    EXPECT_EQ(shop->vipPage(), 2);
    shop->onArrowButtonTouched(VIPRubyChargeLayer::kNextTag);
    EXPECT_EQ(shop->vipPage(), 0);
}

TEST_F(BuildingRubyShopScreen, TheMonthlyWindowShowsTheShopsRowAndFollowsTheEventsEnd) {
    pay(0, 60, 0, 0, "grid.60");
    pay(1, 300, 1, 50, "monthly.first");
    pay(2, 300, 1, 100, "monthly.last");
    VIPRubyChargeLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    const int64_t now = time_error_adjustment();
    // A 50 % event with two seconds to run over a 10 % default.
    shop->applyPayEvent(10, 50, now - 10, now + 2, now);
    EXPECT_TRUE(shop->eventActive());
    EXPECT_EQ(shop->productBonus(0), 30);
    shop->onMonthlyRubyButtonTouched();
    MonthlyRubyPopup* popup = shop->monthlyPopup();
    ASSERT_NE(popup, nullptr);
    // The row the shop sells: the last monthly row, whose rubies a day the window quotes.
    EXPECT_EQ(popup->infoLabel()->string(), "100 a day");
    EXPECT_EQ(popup->bonusLabel()->string(), "+150 bonus");
    tick(2);
    EXPECT_FALSE(shop->eventActive());
    EXPECT_EQ(shop->productBonus(0), 6);
    ASSERT_EQ(shop->monthlyPopup(), popup);
    EXPECT_EQ(popup->bonusLabel()->string(), "+30 bonus");
    popup->onBuyBottonTouched();
    EXPECT_EQ(shop->monthlyPopup(), nullptr);
    ASSERT_TRUE(shop->messages().isOpen());
    EXPECT_EQ(shop->messages().current()->text, "Pass: 330 for $1.00?");
}

}  // namespace
