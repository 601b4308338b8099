// How the market journeys drive the market: a shopper with the market open, the market entered from the
// village, a purchase by the buy button and its confirmation. A mixin over the journey fixture in use, so that
// the veteran's fault sweep plays the market as the shop journeys do.
#pragma once

#include <cstdint>
#include <string>

#include "JourneyFixture.h"
#include "building/shop/ShopRootLayer.h"
#include "localserver/TestControls.h"

namespace village::test {

template <typename Fixture>
class MarketDriving : public Fixture {
  protected:
    // A shopper of the server with the market and the black market open, logged in again; the bag keeps
    // `room` free slots.
    void startShopper(const std::string& member, int64_t gold, int32_t rubies, int32_t dia, int32_t vip, int room) {
        this->start(member);
        this->editPlayer([=](server::PlayerRecord& player) {
            xUserInfo& ui = player.game.ui;
            ui.ofn = 40;
            ui.gd = gold;
            ui.rb = rubies;
            ui.dia = dia;
            ui.vde = vip;
            player.game.ownItemsChanged();
            ui.osc = static_cast<int32_t>(player.game.slotItems.size()) + room;
        });
        this->logIn();
    }
    ShopRootLayer* openMarketFromVillage(scenes::Shop args) {
        VillageRootLayer* village = this->enterVillage();
        EXPECT_NE(village, nullptr);
        if (village == nullptr) {
            return nullptr;
        }
        this->client().advance(1);
        return openMarketFrom(*village, args);
    }
    ShopRootLayer* openMarketFrom(VillageRootLayer& village, scenes::Shop args) {
        village.leaveTo(args);
        ShopRootLayer* shop = this->client().template waitForScreen<ShopRootLayer>();
        EXPECT_NE(shop, nullptr);
        if (shop) {
            EXPECT_TRUE(this->client().waitUntil([&] { return shop->IsTouchEnable(); }, kAnswerWait, "the market"));
            this->client().advance(0.3);
        }
        return shop;
    }
    static std::string openMessage(XBaseLayer& screen) {
        return screen.messages().isOpen() ? screen.messages().current()->text : std::string();
    }
    // Taps the buy button and then the confirmation's own.
    void buy(ShopRootLayer& shop, const std::string& question) {
        ASSERT_NE(shop.button(ShopRootLayer::kBuyTag), nullptr);
        this->tapNode(*shop.button(ShopRootLayer::kBuyTag)->sprite());
        this->client().advance(0.2);
        EXPECT_EQ(openMessage(shop), question);
        ASSERT_TRUE(this->client().tapLabel("Buy")) << this->client().describeScreen();
        this->client().advance(0.2);
    }
    size_t requestsOf(int32_t command) {
        size_t count = 0;
        for (const server::RecordedRequest& request : this->game().controls().requests()) {
            count += request.command == command ? 1 : 0;
        }
        return count;
    }
};

}  // namespace village::test
