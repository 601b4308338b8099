// The local server's market commands packet by packet: the ruby-for-dia trade (1209), a market purchase with
// the client's own number (4007), the black market's list kept until its end time (4009), a paid refresh and
// an offer bought once (4008).
#include <gtest/gtest.h>

#include "data/protocol/MarketCommands.h"
#include "data/rules/Market.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

class BuildingMarketCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingMarketCommands() : ServerSessionFixture("market-member", "Mara") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.ofn = 40;
            player.game.ui.gd = 5000;
            player.game.ui.rb = 100;
            player.game.ui.dia = 0;
            player.game.ui.vde = 0;
            player.game.ui.osc = 30;
            player.game.ownItems.clear();
            player.game.ownItemsChanged();
        });
    }
    xUserInfo saved() {
        xUserInfo ui;
        edit([&](server::PlayerRecord& player) { ui = player.game.ui; });
        return ui;
    }
    std::vector<xOwnItem> items() {
        std::vector<xOwnItem> owned;
        edit([&](server::PlayerRecord& player) { owned = player.game.ownItems; });
        return owned;
    }
    const SettingTemplate& setting() { return server_->templates().setting(); }
};

TEST_F(BuildingMarketCommands, TheTradeIsTheSettingsOne) {
    const std::string wanted = R"({"rb":)" + std::to_string(setting().spendrubypertrad) + R"(,"dia":)" +
                               std::to_string(setting().takediapertrad) + "}";
    ASSERT_EQ(rc(send(1209, wanted)), 0);
    EXPECT_EQ(saved().rb, 100 - setting().spendrubypertrad);
    EXPECT_EQ(saved().dia, setting().takediapertrad);
    // A client that names another trade is refused, and so is one without the rubies.
    EXPECT_EQ(rc(send(1209, R"({"rb":1,"dia":100000})")), protocol::kRcTradeAmounts);
    edit([](server::PlayerRecord& player) { player.game.ui.rb = 0; });
    EXPECT_EQ(rc(send(1209, wanted)), protocol::kRcTradeRubyShort);
    EXPECT_EQ(saved().dia, setting().takediapertrad);
}

TEST_F(BuildingMarketCommands, APurchaseTakesTheClientsNumberAndTheTablePrice) {
    // The first sword of the sample market, 600 gold.
    ASSERT_EQ(rc(send(4007, R"({"on":10000000,"in":10000,"cnt":1})")), 0);
    ASSERT_EQ(rc(send(4007, R"({"on":10000001,"in":10000,"cnt":1})")), 0);
    EXPECT_EQ(saved().gd, 5000 - 1200);
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[1].on, 10000001);
    // A number the rule would not give, a count other than 1 and goods the market does not list are refused.
    EXPECT_EQ(rc(send(4007, R"({"on":10000005,"in":10000,"cnt":1})")), protocol::kRcOwnNumberDiffers);
    EXPECT_EQ(rc(send(4007, R"({"on":10000002,"in":10000,"cnt":2})")), protocol::kRcNotOnSale);
    EXPECT_EQ(rc(send(4007, R"({"on":90001000,"in":90001,"cnt":1})")), protocol::kRcNotOnSale);
    EXPECT_EQ(saved().gd, 5000 - 1200);
    EXPECT_EQ(items().size(), 2u);
    // Potions stack on one own item.
    ASSERT_EQ(rc(send(4007, R"({"on":20001000,"in":20001,"cnt":1})")), 0);
    ASSERT_EQ(rc(send(4007, R"({"on":20001000,"in":20001,"cnt":1})")), 0);
    EXPECT_EQ(items().back().cnt, 2);
    edit([](server::PlayerRecord& player) { player.game.ui.rb = 0; });
    EXPECT_EQ(rc(send(4007, R"({"on":20001000,"in":20001,"cnt":1})")), protocol::kRcMarketShort);
}

TEST_F(BuildingMarketCommands, TheOffersStayUntilTheirEndAndSellOnce) {
    server_->controls().queueDraws({0, 4, 0, 0, 0, 0});
    const JsonDocument first = send(4009, R"({"rf":0})");
    ASSERT_EQ(rc(first), 0);
    const JsonValue list = rd(first);
    const std::int64_t end = list["bmrt"].toInt64();
    EXPECT_GT(end, server_->clock().now());
    EXPECT_EQ(saved().bmrt, end);
    const std::int32_t in1 = list["in1"].toInt32();
    const std::int32_t cnt1 = list["cnt1"].toInt32();
    EXPECT_GT(cnt1, 0);
    EXPECT_NE(list["in2"].toInt32(), in1);
    EXPECT_EQ(list["so1"].toInt32(), 0);

    // Bought with the own number the rule gives, once.
    const std::string buy = R"({"on":)" + std::to_string(in1 * 1000) + R"(,"in":)" + std::to_string(in1) +
                            R"(,"cnt":)" + std::to_string(cnt1) + "}";
    ASSERT_EQ(rc(send(4008, buy)), 0);
    EXPECT_EQ(rc(send(4008, buy)), protocol::kRcNoSuchOffer);

    // A free renewal before the end hands the same list back, sold mark and all.
    const JsonDocument again = send(4009, R"({"rf":0})");
    EXPECT_EQ(rd(again)["in1"].toInt32(), in1);
    EXPECT_EQ(rd(again)["so1"].toInt32(), 1);
    EXPECT_EQ(rd(again)["bmrt"].toInt64(), end);

    // VIP 0 may not pay for new offers; VIP 2 may, for the setting's rubies.
    EXPECT_EQ(rc(send(4009, R"({"rf":1})")), protocol::kRcRefreshRefused);
    edit([](server::PlayerRecord& player) { player.game.ui.vde = 2; });
    const std::int32_t rubies = saved().rb;
    const JsonDocument paid = send(4009, R"({"rf":1})");
    ASSERT_EQ(rc(paid), 0);
    EXPECT_EQ(saved().rb, rubies - setting().blkmktgoodsresetruby);
    EXPECT_EQ(rd(paid)["so1"].toInt32(), 0);

    // After the end a free renewal draws anew, and the old offers are gone.
    server_->clock().advance(end - server_->clock().now() + setting().blkmktgoodsperiodsecs + 1);
    const JsonDocument renewed = send(4009, R"({"rf":0})");
    EXPECT_GT(rd(renewed)["bmrt"].toInt64(), end);
}

TEST_F(BuildingMarketCommands, TheOffersSurviveARestartOfTheServer) {
    const JsonDocument first = send(4009, R"({"rf":0})");
    ASSERT_EQ(rc(first), 0);
    const std::int32_t in2 = rd(first)["in2"].toInt32();
    server::PlayerRecord kept;
    edit([&](server::PlayerRecord& player) { kept = player; });
    const server::JsonPtr save(server::writeSave(kept));
    const server::PlayerRecord read = *server::readSave(JsonValue(save.get()), "market-member");
    ASSERT_TRUE(read.serverOnly.blackMarket);
    EXPECT_EQ(read.serverOnly.blackMarket->goods[1].in, in2);
    EXPECT_EQ(read.serverOnly.blackMarket->bmrt, rd(first)["bmrt"].toInt32());
}

}  // namespace
