// Journeys through the ruby shop and the market with the real client, the desktop's payment stand-in and a
// real local server: a purchase across a VIP threshold, a cancelled payment, the monthly pass and a slow read
// of the totals; the market until the bag is full, the ruby-for-dia trade with a refused one, and the black
// market's offers, refresh and renewal. Each ends by logging in again and finding what the server kept.
#include "Common/widgets/XBaseCharacterInfo.h"
#include "JourneyFixture.h"
#include "MarketDriving.h"
#include "building/rubyshop/MonthlyRubyPopup.h"
#include "building/rubyshop/VIPRubyChargeLayer.h"
#include "building/shop/ShopRootLayer.h"
#include "data/state/ResultRecords.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "desktop/JavaStandIn.h"
#include "hero/BagRootLayer.h"
#include "localserver/TestControls.h"
#include "network/ServerClock.h"

namespace village::test {
namespace {

class ShopJourney : public MarketDriving<VillageJourneyFixture> {
  protected:
    // A player of the server with these rubies and no VIP experience yet, logged in again.
    void startBuyer(const std::string& member, int32_t rubies) {
        start(member);
        editPlayer([rubies](server::PlayerRecord& player) {
            player.game.ui.rb = rubies;
            player.game.ui.vxp = 0;
            player.game.ui.vde = 0;
            player.game.ui.bdpe = 0;
            player.game.ui.fpet = 0;
        });
        logIn();
        // The SDK pays for the account the game logged in with.
        ex_strPelkMID = member;
    }
    // The village's status frame leads to the shop; the shop takes no touch until its bonus is read.
    VIPRubyChargeLayer* openShopFromVillage() {
        VillageRootLayer* village = enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        client().advance(1);
        const ButtonSet::Button* charge = village->statusFrame()->buttons().find(XBaseCharacterInfo::kChargeTag);
        EXPECT_NE(charge, nullptr);
        tapNode(*charge->sprite());
        VIPRubyChargeLayer* shop = client().waitForScreen<VIPRubyChargeLayer>();
        EXPECT_NE(shop, nullptr);
        if (shop) {
            EXPECT_TRUE(client().waitUntil([&] { return !shop->awaitsPayEvent(); }, kAnswerWait, "the bonus"));
            client().advance(0.3);
        }
        return shop;
    }
    // Waits for the purchase's result message.
    std::string waitForResult(VIPRubyChargeLayer& shop) {
        EXPECT_TRUE(client().waitUntil([&] { return shop.messages().isOpen(); }, kAnswerWait, "the result"));
        return openMessage(shop);
    }
    // An error's close restarts the client at the update gate.
    bool reachUpdateGate() {
        return client().waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Update;
            },
            10, "the update gate");
    }
    // After a new login the records are the server's: the shown ones must be the same.
    void expectServerItems() {
        const xUserInfo shown = ex_pUserGameInfo->ui;
        const std::vector<xOwnItem> items = ex_pUserGameInfo->ownItems;
        logIn();
        const xUserInfo& kept = ex_pUserGameInfo->ui;
        EXPECT_EQ(kept.gd, shown.gd);
        EXPECT_EQ(kept.rb, shown.rb);
        EXPECT_EQ(kept.dia, shown.dia);
        EXPECT_EQ(kept.bmrt, shown.bmrt);
        ASSERT_EQ(ex_pUserGameInfo->ownItems.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(ex_pUserGameInfo->ownItems[i].on, items[i].on);
            EXPECT_EQ(ex_pUserGameInfo->ownItems[i].cnt, items[i].cnt);
        }
    }
    void expectServerBalances() {
        const xUserInfo shown = ex_pUserGameInfo->ui;
        logIn();
        const xUserInfo& kept = ex_pUserGameInfo->ui;
        EXPECT_EQ(kept.rb, shown.rb);
        EXPECT_EQ(kept.vxp, shown.vxp);
        EXPECT_EQ(kept.vde, shown.vde);
        EXPECT_EQ(kept.fpet, shown.fpet);
    }
};

TEST_F(ShopJourney, BuyRubiesAcrossAVipThreshold) {
    startBuyer("ruby-buyer", 50);
    VIPRubyChargeLayer* shop = openShopFromVillage();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->gaugeLabel()->string(), "0/60");
    // The 300-ruby product with its 10 % bonus.
    ASSERT_EQ(shop->products().grid[1]->ruby, 300);
    EXPECT_EQ(shop->productBonus(1), 30);
    ASSERT_TRUE(client().tapLabel("x300")) << client().describeScreen();
    client().advance(0.2);
    EXPECT_EQ(openMessage(*shop), "Buy 330 rubies for $4.99?");
    ASSERT_TRUE(client().tapLabel("Buy"));
    client().frame();
    EXPECT_TRUE(shop->isPaying());
    // The shop reads the totals 2.2 s after the SDK's answer; the server had credited the order by then.
    EXPECT_EQ(waitForResult(*shop), "You received 330 rubies. You reached VIP 2!");
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 380);
    EXPECT_EQ(ex_pUserGameInfo->ui.vxp, 330);
    EXPECT_EQ(ex_pUserGameInfo->ui.vde, 2);
    EXPECT_EQ(shop->vipPage(), 2);
    EXPECT_EQ(shop->rubyCountLabel()->string(), "380");
    EXPECT_EQ(shop->gaugeLabel()->string(), "330/600");
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);
    EXPECT_FALSE(shop->isPaying());
    expectServerBalances();
}

// Totals that come back without their figures are a server failure: no credit of minus the balance, and the
// restart's login shows what the server credited.
TEST_F(ShopJourney, EmptyTotalsAfterAPaymentAreAnErrorNotANegativeCredit) {
    startBuyer("empty-totals", 100);
    VIPRubyChargeLayer* shop = openShopFromVillage();
    ASSERT_NE(shop, nullptr);
    game().controls().addFault({.kind = server::Fault::Kind::EmptyResult, .command = 1105});
    ASSERT_TRUE(client().tapLabel("x60")) << client().describeScreen();
    client().advance(0.2);
    ASSERT_TRUE(client().tapLabel("Buy"));
    EXPECT_EQ(waitForResult(*shop), ex_pLocalLanguageDic->text("xbasenetwork_004"));
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 100);
    ASSERT_TRUE(client().tapLabel("OK")) << client().describeScreen();
    ASSERT_TRUE(reachUpdateGate());
    logIn();
    EXPECT_GT(ex_pUserGameInfo->ui.rb, 100);
    int32_t kept = 0;
    editPlayer([&](server::PlayerRecord& player) { kept = player.game.ui.rb; });
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, kept);
}

TEST_F(ShopJourney, CancelThenBuyTheMonthlyPassWithASlowRead) {
    startBuyer("monthly-buyer", 40);
    VIPRubyChargeLayer* shop = openShopFromVillage();
    ASSERT_NE(shop, nullptr);

    // A cancelled payment: the SDK's failure, nothing credited.
    client().java().failNext("pelkPayment", 1);
    ASSERT_TRUE(client().tapLabel("x60"));
    client().advance(0.2);
    ASSERT_TRUE(client().tapLabel("Buy"));
    EXPECT_EQ(waitForResult(*shop), "The payment did not go through.");
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 40);

    // The monthly pass, whose totals come back slower than the shop's wait.
    game().controls().addFault({.kind = server::Fault::Kind::Delay, .value = 3000, .command = 1105});
    ASSERT_TRUE(client().tapImage("Etc/monthly_ruby_button.png"));
    client().advance(0.3);
    ASSERT_NE(shop->monthlyPopup(), nullptr);
    EXPECT_EQ(shop->monthlyPopup()->infoLabel()->string(), "100 rubies every day for 30 days");
    ASSERT_TRUE(client().tapLabel("Buy"));
    client().advance(0.2);
    EXPECT_EQ(shop->monthlyPopup(), nullptr);
    EXPECT_EQ(openMessage(*shop), "Buy the monthly pass: 330 rubies now, for $4.99?");
    ASSERT_TRUE(client().tapLabel("Buy"));
    EXPECT_EQ(waitForResult(*shop), "You received 330 rubies. You reached VIP 2! 100 rubies arrive every day.");
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 370);
    EXPECT_TRUE(shop->monthlyActive());
    EXPECT_EQ(shop->monthlyDaysLeft(), 30);
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);
    // The days left show on the monthly button.
    ASSERT_TRUE(client().tapImage("Etc/monthly_ruby_button.png"));
    client().advance(0.3);
    EXPECT_EQ(openMessage(*shop), "Your monthly pass runs 30 more days, 100 rubies a day.");
    ASSERT_TRUE(client().tapLabel("OK"));
    client().advance(0.3);

    // Nothing was credited twice: the server's balance is the shown one, also after a restart.
    expectServerBalances();
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 370);
}

TEST_F(ShopJourney, BuyEquipmentUntilTheBagIsFullAndComeBackFromTheBag) {
    startShopper("bag-filler", 5000, 0, 0, 0, 2);
    ShopRootLayer* shop = openMarketFromVillage(scenes::Shop{.fromScene = 6});
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->cellSprite(1), nullptr);
    tapNode(*shop->cellSprite(1));
    client().advance(0.2);
    EXPECT_EQ(shop->titleLabel()->string(), "Paladin Sword");
    for (int bought = 0; bought < 2; ++bought) {
        buy(*shop, "Buy Paladin Sword for 600 gold?");
        EXPECT_TRUE(client().waitUntil([&] { return !shop->isPurchasePending(); }, kAnswerWait, "the purchase"));
        EXPECT_EQ(shop->detailLabel(2)->string(),
                  "Price: 600 gold (you have " + std::to_string(5000 - 600 * (bought + 1)) + ")");
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 3800);
    // The bag is full now: the prompt leads to the bag, and the bag's close back to the market.
    tapNode(*shop->button(ShopRootLayer::kBuyTag)->sprite());
    client().advance(0.2);
    EXPECT_EQ(openMessage(*shop), "Your bag is full. Make room for the reward first.");
    ASSERT_TRUE(client().tapLabel("OK"));
    BagRootLayer* bag = client().waitForScreen<BagRootLayer>();
    ASSERT_NE(bag, nullptr);
    client().advance(0.5);
    ASSERT_TRUE(client().tapImage("Common/common_close_button.png"));
    shop = client().waitForScreen<ShopRootLayer>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->shopMode(), ShopRootLayer::Mode::Market);
    expectServerItems();
}

TEST_F(ShopJourney, TradeRubyForDiaBuyADiaItemAndRestartOnARefusedTrade) {
    startShopper("dia-buyer", 0, 30, 0, 0, 10);
    // The village's tutorial hand-off preselects an item: the dia item on the second page.
    ShopRootLayer* shop = openMarketFromVillage(scenes::Shop{.fromScene = 6, .tab = 20010});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->currentPage(), 1);
    EXPECT_EQ(shop->titleLabel()->string(), "Rename Scroll");
    buy(*shop, "Buy Rename Scroll for 20 dia?");
    EXPECT_EQ(openMessage(*shop), "You need 20 more dia. Buy some at the market, or ask your friends.");
    ASSERT_TRUE(client().tapLabel("Market"));
    client().advance(0.5);
    shop = client().waitForScreen<ShopRootLayer>();
    ASSERT_NE(shop, nullptr);
    client().advance(0.3);
    // The exchange cell is chosen on entry: 1 ruby for 10 dia, twice.
    EXPECT_EQ(shop->selected(), 0);
    for (int trade = 0; trade < 2; ++trade) {
        buy(*shop, "Trade 1 ruby for 10 dia?");
    }
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, 20);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 28);
    // The dia item on the second page.
    client().drag(at({450, 280}), at({230, 280}));
    client().advance(0.6);
    EXPECT_EQ(shop->currentPage(), 1);
    ASSERT_NE(shop->cellSprite(15), nullptr);
    tapNode(*shop->cellSprite(15));
    client().advance(0.2);
    buy(*shop, "Buy Rename Scroll for 20 dia?");
    EXPECT_TRUE(client().waitUntil([&] { return !shop->isPurchasePending(); }, kAnswerWait, "the purchase"));
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, 0);
    ASSERT_NE(ex_pUserGameInfo->getOwnItemAtItemNo(20010), nullptr);
    client().advance(0.5);

    // The server refuses the next trade: the error restarts the client, and the new login has the server's
    // balances, without the refused trade.
    game().controls().addFault({.kind = server::Fault::Kind::ResultCode, .value = 12090001, .command = 1209});
    tapNode(*shop->cellSprite(0));
    client().drag(at({230, 280}), at({450, 280}));
    client().advance(0.6);
    tapNode(*shop->cellSprite(0));
    client().advance(0.2);
    buy(*shop, "Trade 1 ruby for 10 dia?");
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, 10);
    ASSERT_TRUE(client().waitUntil([&] { return shop->messages().isOpen(); }, kAnswerWait, "the error"));
    ASSERT_TRUE(client().tapLabel("OK")) << client().describeScreen();
    ASSERT_TRUE(reachUpdateGate());
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 28);
    ASSERT_NE(ex_pUserGameInfo->getOwnItemAtItemNo(20010), nullptr);
}

TEST_F(ShopJourney, BuyAnOfferReopenRefreshAndWaitForTheRenewal) {
    startShopper("offer-buyer", 5000, 200, 100, 2, 20);
    ShopRootLayer* shop = openMarketFromVillage(scenes::Shop{.fromScene = 6, .pageKind = 1});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->shopMode(), ShopRootLayer::Mode::BlackMarket);
    ASSERT_EQ(shop->rows().size(), 3u);
    EXPECT_EQ(requestsOf(4009), 1u);
    const rules::BlackMarketRow offer = shop->rows()[0];
    ASSERT_NE(shop->rowSprite(0), nullptr);
    tapNode(*shop->rowSprite(0));
    client().advance(0.2);
    const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(offer.in);
    ASSERT_NE(item, nullptr);
    const std::optional<rules::Price> price = rules::marketPrice(*item, offer.cnt, rules::MarketKind::BlackMarket);
    ASSERT_TRUE(price);
    const char* unit = price->currency == rules::Currency::Gold   ? "gold"
                       : price->currency == rules::Currency::Ruby ? "ruby"
                                                                  : "dia";
    buy(*shop, "Buy " + item->name + " x" + std::to_string(offer.cnt) + " for " + std::to_string(price->amount) + " " +
                   unit + "?");
    EXPECT_TRUE(shop->rows()[0].sold);
    EXPECT_TRUE(shop->soldMark(0)->isVisible());
    EXPECT_EQ(shop->buyCaption()->string(), "Sold");
    client().advance(1);

    // Reopened before the end time: the same offers, the sold mark, no request.
    ASSERT_TRUE(client().tapImage("Common/common_close_button.png"));
    client().advance(0.5);
    VillageRootLayer* village = client().waitForScreen<VillageRootLayer>();
    ASSERT_NE(village, nullptr);
    client().advance(1);
    shop = openMarketFrom(*village, scenes::Shop{.fromScene = 6, .pageKind = 1});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(requestsOf(4009), 1u);
    EXPECT_TRUE(shop->rows()[0].sold);
    EXPECT_TRUE(shop->soldMark(0)->isVisible());

    // A paid refresh: VIP 2 may, for 20 rubies.
    const int32_t rubies = ex_pUserGameInfo->ui.rb;
    ASSERT_TRUE(shop->button(ShopRootLayer::kRefreshTag)->isVisible());
    tapNode(*shop->button(ShopRootLayer::kRefreshTag)->sprite());
    client().advance(0.2);
    EXPECT_EQ(openMessage(*shop), "New offers now for 20 ruby?");
    ASSERT_TRUE(client().tapLabel("Refresh"));
    EXPECT_TRUE(client().waitUntil([&] { return !shop->isLoading(); }, kAnswerWait, "the new offers"));
    EXPECT_EQ(requestsOf(4009), 2u);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, rubies - 20);
    EXPECT_FALSE(shop->rows()[0].sold);

    // The count-down's end brings new offers without a tap.
    const int64_t left = int64_t{ex_pUserGameInfo->ui.bmrt} - time_error_adjustment();
    game().clock().advance(left + 1);
    client().frame(static_cast<double>(left) + 1);
    EXPECT_TRUE(
        client().waitUntil([&] { return requestsOf(4009) == 3u && !shop->isLoading(); }, kAnswerWait, "the renewal"));
    EXPECT_GT(ex_pUserGameInfo->ui.bmrt, time_error_adjustment());
    expectServerItems();
}

// An offer list without offers shows no rows and waits for its end time: asking again at once would ask for
// ever.
TEST_F(ShopJourney, AnEmptyOfferListIsAskedForOnceUntilItsEnd) {
    startShopper("empty-offers", 5000, 200, 100, 0, 20);
    const int64_t end = game().clock().now() + 600;
    editPlayer([end](server::PlayerRecord& player) {
        xBlackMarketSale& sale = player.serverOnly.blackMarket.emplace();
        sale.bmrt = static_cast<int32_t>(end);
        sale.goods = {{{.in = 0, .cnt = 0, .so = 0}, {.in = 0, .cnt = 0, .so = 0}, {.in = 0, .cnt = 0, .so = 0}}};
    });
    ShopRootLayer* shop = openMarketFromVillage(scenes::Shop{.fromScene = 6, .pageKind = 1});
    ASSERT_NE(shop, nullptr);
    client().advance(2);
    client().tap(at({210, 202}));
    client().advance(2);
    EXPECT_TRUE(shop->rows().empty());
    EXPECT_EQ(requestsOf(4009), 1u);
    EXPECT_FALSE(shop->button(ShopRootLayer::kBuyTag)->isVisible());
    EXPECT_TRUE(shop->IsTouchEnable());
}

}  // namespace
}  // namespace village::test
