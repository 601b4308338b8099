// The market's fault sweep: the veteran trades ruby for dia, buys at the market, buys a black-market offer and
// pays for new offers, each once for each way an answer can fail. The player must get back to a screen that
// works (the market goes on, or an error message leads through the update gate), and the server must hold the
// purchase once or not at all, as the client holds it after logging in again, sold flags included.
#include <optional>
#include <string>

#include "HeroJourneyFixture.h"
#include "MarketDriving.h"
#include "building/shop/ShopRootLayer.h"
#include "data/rules/Market.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "support/SweptRequests.h"

namespace {

using FaultCase = hero::test::AnswerFault;

// Plays one market action per test with one chosen answer fault, then checks that the server
// charged and delivered it once or not at all. The action picks the buttons that act() taps, the
// item that is counted and the branch of expectOnceOrNone() that judges the result. The server's
// state is read once before the fault is set and once after the client has settled, both times for
// the same item number. A new login then has to show the client the same balances, items and
// offers that the second reading found.
enum class Action { Trade, Buy, BuyOffer, Refresh };

using Request = hero::test::SweptRequest<Action>;
// The number is the command that the fault is attached to, so it has to be the one the action's
// buttons send. The two flags go to isTold(), which works out from them and the fault whether the
// player must see an error.
constexpr Request kRequests[] = {
    {"Trade", Action::Trade, 1209, true, false},
    {"Buy", Action::Buy, 4007, false, false},
    {"BuyOffer", Action::BuyOffer, 4008, true, false},
    {"Refresh", Action::Refresh, 4009, false, true},
};

// What the server holds that a purchase changes.
struct Held {
    std::int64_t gold = 0;
    std::int32_t rb = 0, dia = 0;
    std::int32_t items = 0;  // of the item the action buys
    // Read by the BuyOffer and Refresh checks, which assert that it is set before they look
    // inside. Trade and Buy pass without it.
    std::optional<xBlackMarketSale> sale;
};

// Adds up the stacks of one item, so a purchase counts the same whether it enlarges a stack or
// starts a new one: stacks of 3 and 2 give 5. An item that is not held gives 0.
std::int32_t countOf(const xUserGameInfo& game, std::int32_t itemNo) {
    std::int32_t count = 0;
    for (const xOwnItem& item : game.ownItems) {
        count += item.in == itemNo ? item.cnt : 0;
    }
    return count;
}

class ShopFaultSweep : public village::test::MarketDriving<hero::test::HeroHubJourney>,
                       public ::testing::WithParamInterface<std::tuple<Request, FaultCase>> {
  protected:
    // Reads through editPlayer() but changes nothing in the record. The values are copied out, so
    // a snapshot taken before the action stays as it was while the server's record moves on. If
    // the edit fails, the failure is recorded and the zeros of an empty Held are returned.
    Held server(std::int32_t itemNo) {
        Held held;
        EXPECT_TRUE(game().editPlayer(member_, [&](server::PlayerRecord& player) {
            held = {.gold = player.game.ui.gd,
                    .rb = player.game.ui.rb,
                    .dia = player.game.ui.dia,
                    .items = countOf(player.game, itemNo),
                    .sale = player.serverOnly.blackMarket};
        }));
        return held;
    }
    // Works out the price from the item's own row and the offered count, so the tests need no
    // fixed amounts for offers. An unknown item or a missing price fails the test but still yields
    // a default Price, which lets the caller run on without reading an empty optional.
    static rules::Price offerPrice(const rules::BlackMarketRow& offer) {
        const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(offer.in);
        EXPECT_NE(item, nullptr);
        const std::optional<rules::Price> price =
            item ? rules::marketPrice(*item, offer.cnt, rules::MarketKind::BlackMarket) : std::nullopt;
        EXPECT_TRUE(price);
        return price.value_or(rules::Price{});
    }
    // Positive when money was spent: 5000 gold before and 4400 after give 600. A currency that is
    // neither gold nor ruby is counted as dia.
    static std::int64_t paid(const Held& before, const Held& after, rules::Currency currency) {
        return currency == rules::Currency::Gold   ? before.gold - after.gold
               : currency == rules::Currency::Ruby ? before.rb - after.rb
                                                   : before.dia - after.dia;
    }

    // Makes the request by the market's own buttons.
    void act(ShopRootLayer& shop, Action action, rules::BlackMarketRow* offer) {
        // Only BuyOffer writes to `offer`; the other actions leave it at its default, and
        // expectOnceOrNone() does not read it for them.
        switch (action) {
            case Action::Trade:
                tapNode(*shop.cellSprite(0));
                client().advance(0.2);
                buy(shop, "Trade 1 ruby for 10 dia?");
                break;
            case Action::Buy:
                tapNode(*shop.cellSprite(1));
                client().advance(0.2);
                buy(shop, "Buy Paladin Sword for 600 gold?");
                break;
            case Action::BuyOffer: {
                *offer = shop.rows()[0];
                // The row was copied before this tap, because its count and price are needed again
                // after the purchase, when the screen may already have been left.
                tapNode(*shop.rowSprite(0));
                client().advance(0.2);
                const rules::Price price = offerPrice(*offer);
                const char* unit = price.currency == rules::Currency::Gold   ? "gold"
                                   : price.currency == rules::Currency::Ruby ? "ruby"
                                                                             : "dia";
                buy(shop, "Buy " + ex_pTemplateData->find<ItemTemplate>(offer->in)->name + " x" +
                              std::to_string(offer->cnt) + " for " + std::to_string(price.amount) + " " + unit + "?");
                break;
            }
            case Action::Refresh:
                // A refresh has its own button and its own confirmation label, so buy() cannot be
                // used here.
                tapNode(*shop.button(ShopRootLayer::kRefreshTag)->sprite());
                client().advance(0.2);
                EXPECT_EQ(openMessage(shop), "New offers now for 20 ruby?");
                EXPECT_TRUE(client().tapLabel("Refresh"));
                client().advance(0.2);
                break;
        }
    }

    // Once, or not at all: the server's state after the fault against the one before.
    static void expectOnceOrNone(Action action, const rules::BlackMarketRow& offer, const Held& before,
                                 const Held& after) {
        // In each case one value decides whether the action took effect, and the others must then
        // agree with it. Half a purchase, such as money gone without the goods, fails just as a
        // double one does.
        switch (action) {
            case Action::Trade: {
                // From 100 dia and 200 ruby the accepted results are 100 and 200, or 110 and 199.
                // Applied twice it would be 120 dia, which fails against the expected 110.
                const bool applied = after.dia != before.dia;
                EXPECT_EQ(after.dia, before.dia + (applied ? 10 : 0));
                EXPECT_EQ(after.rb, before.rb - (applied ? 1 : 0));
                break;
            }
            case Action::Buy: {
                const bool applied = after.gold != before.gold;
                EXPECT_EQ(after.gold, before.gold - (applied ? 600 : 0));
                EXPECT_EQ(after.items, before.items + (applied ? 1 : 0));
                break;
            }
            case Action::BuyOffer: {
                ASSERT_TRUE(after.sale && before.sale);
                // The sold flag decides here, not the money, so a payment for an offer still
                // marked unsold is caught by the next check.
                const bool applied = after.sale->goods[0].so != 0;
                const rules::Price price = offerPrice(offer);
                EXPECT_EQ(paid(before, after, price.currency), applied ? price.amount : 0);
                EXPECT_EQ(after.items, before.items + (applied ? offer.cnt : 0));
                break;
            }
            case Action::Refresh: {
                ASSERT_TRUE(after.sale && before.sale);
                const bool applied = after.rb != before.rb;
                EXPECT_EQ(after.rb, before.rb - (applied ? 20 : 0));
                // Only a refresh that was not charged can be held to the old offers; a charged one
                // is checked by its price alone.
                if (!applied) {
                    EXPECT_EQ(after.sale->bmrt, before.sale->bmrt);
                    EXPECT_EQ(after.sale->goods[0].in, before.sale->goods[0].in);
                }
                break;
            }
        }
    }
};

TEST_P(ShopFaultSweep, EachFailureEndsInAMessageOrGoesOnAndBuysOnceAtMost) {
    const auto& [request, fault] = GetParam();
    // 5000 gold, 200 ruby, 100 dia and 20 free slots, enough for the fixed prices of 600 gold, 20
    // ruby and 1 ruby.
    startShopper(std::string(server::kVeteranMemberId), 5000, 200, 100, 2, 20);
    const bool black = request.action == Action::BuyOffer || request.action == Action::Refresh;
    ShopRootLayer* shop = openMarketFromVillage(scenes::Shop{.fromScene = 6, .pageKind = black ? 1 : 0});
    ASSERT_NE(shop, nullptr);
    if (black) {
        // Asserted because the first row is read straight away for its item number.
        ASSERT_EQ(shop->rows().size(), 3u);
    }
    // The item the action buys is known once the list is: the market's second cell or the first offer.
    const std::int32_t itemNo = request.action == Action::Buy
                                    ? ex_pTemplateData->find<MarketGoodsTemplate>(shop->goodsList()[1])->itemno
                                : request.action == Action::BuyOffer ? shop->rows()[0].in
                                                                     : 0;
    const Held before = server(itemNo);
    // Set only now, so that the login and the way into the market run without the fault.
    addFault(request.command, fault);
    rules::BlackMarketRow offer;
    act(*shop, request.action, &offer);
    // An ASSERT inside act() or buy() leaves just that function, so the test has to stop itself
    // here.
    if (HasFatalFailure()) {
        return;
    }
    // Either outcome ends the wait: an error message, or a request queue that has run empty.
    ASSERT_TRUE(client().waitUntil([&] { return errorShown() || queueEmpty(); }, hero::test::kAnswerWait,
                                   "the answers or an error"));
    client().advance(0.5);
    const bool told = hero::test::isTold(fault, request.applied, request.needsRecord);
    EXPECT_EQ(errorShown(), told);
    if (errorShown()) {
        restartFromErrorMessage();
    } else {
        // The market goes on.
        ASSERT_EQ(driver::Client::currentScreen<ShopRootLayer>(), shop);
        client().advance(1);
        EXPECT_TRUE(shop->IsTouchEnable());
    }
    // The server is read only after the client has settled, so that a request still under way
    // cannot change the record after the snapshot.
    ASSERT_TRUE(settle());
    const Held after = server(itemNo);
    expectOnceOrNone(request.action, offer, before, after);

    // What the client holds after a login is what the server kept; the black market shows the server's offers.
    logIn();
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, after.gold);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, after.rb);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, after.dia);
    EXPECT_EQ(countOf(*ex_pUserGameInfo, itemNo), after.items);
    if (black) {
        // The market is opened anew after the login, and `shop` is pointed at the new screen
        // before its rows are read.
        shop = openMarketFromVillage(scenes::Shop{.fromScene = 6, .pageKind = 1});
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(after.sale);
        ASSERT_EQ(shop->rows().size(), 3u);
        for (size_t row = 0; row < shop->rows().size(); ++row) {
            // A row carries the index of its offer in the server's list, so rows are matched by
            // that index and not by their place on the screen.
            const xBlackMarketSale::Goods& kept = after.sale->goods[static_cast<size_t>(shop->rows()[row].offer)];
            EXPECT_EQ(shop->rows()[row].in, kept.in) << row;
            EXPECT_EQ(shop->rows()[row].sold, kept.so != 0) << row;
        }
    }
}

// Pairs each swept request with each answer fault, giving a test of its own, with a fresh fixture,
// to every pair.
INSTANTIATE_TEST_SUITE_P(Requests, ShopFaultSweep,
                         ::testing::Combine(testing_support::sweptRequests("ShopFaultSweep", kRequests),
                                            ::testing::ValuesIn(hero::test::kAnswerFaults)),
                         hero::test::faultCaseName<Request>);

}  // namespace
