// Journeys through the ruby shop with the real client, the desktop's payment stand-in and a real local
// server: a purchase across a VIP threshold, a cancelled payment, the monthly pass and a slow read of the
// totals. Each ends by logging in again and finding the balances the server kept.
#include "Common/widgets/XBaseCharacterInfo.h"
#include "JourneyFixture.h"
#include "building/MonthlyRubyPopup.h"
#include "building/VIPRubyChargeLayer.h"
#include "desktop/JavaStandIn.h"
#include "localserver/TestControls.h"

namespace village::test {
namespace {

class ShopJourney : public VillageJourneyFixture {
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
    std::string openMessage(VIPRubyChargeLayer& shop) {
        return shop.messages().isOpen() ? shop.messages().current()->text : std::string();
    }
    // Waits for the purchase's result message.
    std::string waitForResult(VIPRubyChargeLayer& shop) {
        EXPECT_TRUE(client().waitUntil([&] { return shop.messages().isOpen(); }, kAnswerWait, "the result"));
        return openMessage(shop);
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
    ASSERT_TRUE(client().tapLabel("300 rubies")) << client().describeScreen();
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

TEST_F(ShopJourney, CancelThenBuyTheMonthlyPassWithASlowRead) {
    startBuyer("monthly-buyer", 40);
    VIPRubyChargeLayer* shop = openShopFromVillage();
    ASSERT_NE(shop, nullptr);

    // A cancelled payment: the SDK's failure, nothing credited.
    client().java().failNext("pelkPayment", 1);
    ASSERT_TRUE(client().tapLabel("60 rubies"));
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

}  // namespace
}  // namespace village::test
