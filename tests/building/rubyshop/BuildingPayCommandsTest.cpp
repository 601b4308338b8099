// The local server's pay commands packet by packet: the bonus event (1302), the ruby totals (1105), a paid
// order credited once, and a store's proof (1301).
#include <gtest/gtest.h>

#include "data/rules/RubyShop.h"
#include "data/tables/CommerceTables.h"
#include "localserver/CommandRegistry.h"
#include "localserver/commands/PayCommands.h"
#include "support/ServerSessionFixture.h"

namespace {

// Runs ruby payments for one member against the local server and checks what they leave behind. A
// test writes the balances it needs straight into the stored record, pays through the order
// function or a proof packet, then reads the outcome from the record and from the totals answer.
// State carries over within a test, so later expectations build on earlier orders.
class BuildingPayCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingPayCommands() : ServerSessionFixture("pay-member", "Ines") {}

    // A failed ASSERT leaves only this helper: the calling test goes on with the failure recorded,
    // and a value it captured keeps its initial content.
    void edit(const std::function<void(server::PlayerRecord&)>& change) {
        ASSERT_TRUE(server_->editPlayer("pay-member", change));
    }
    struct Totals {
        std::int32_t paid = 0;
        std::int32_t free = 0;
        std::int64_t monthlyEnd = 0;
        bool hasMonthlyEnd = false;
    };
    Totals own() {
        const JsonDocument answer = send(1105, "null");
        EXPECT_EQ(rc(answer), 0);
        const JsonValue data = rd(answer);
        return {.paid = data["prb"].toInt32(),
                .free = data["frb"].toInt32(),
                .monthlyEnd = data["fpet"].toInt64(),
                .hasMonthlyEnd = data["fpet"].exists()};
    }
    // Reads through the edit call without changing anything. A key outside the four gives -1, so a
    // misspelt name does not pass for a balance of 0.
    std::int64_t user(const char* key) {
        std::int64_t value = 0;
        edit([&](server::PlayerRecord& player) {
            const xUserInfo& ui = player.game.ui;
            const std::string name = key;
            value = name == "rb"     ? ui.rb
                    : name == "vxp"  ? ui.vxp
                    : name == "vde"  ? ui.vde
                    : name == "bdpe" ? ui.bdpe
                                     : -1;
        });
        return value;
    }
};

TEST_F(BuildingPayCommands, APaidOrderIsCreditedOnceAndTheTotalsAddUp) {
    const JsonDocument event = send(1302, "{}");
    ASSERT_EQ(rc(event), 0);
    EXPECT_EQ(rd(event)["arbr"].toInt32(), server::kDefaultBonusRate);
    EXPECT_EQ(rd(event)["earbr"].toInt32(), 0);

    edit([](server::PlayerRecord& player) {
        player.game.ui.rb = 25;
        player.game.ui.vxp = 0;
        player.game.ui.vde = 0;
        player.game.ui.bdpe = 1;
    });
    // The starting rubies are free ones.
    EXPECT_EQ(own().paid, 0);
    EXPECT_EQ(own().free, 25);

    // 300 rubies and their 10 % bonus, twice over with the double bonus, which the purchase spends.
    EXPECT_EQ(server::creditPaidOrder(*server_, "pay-member", "solvane.ruby.300", "m_1"),
              server::OrderCredit::Credited);
    // The repeat carries the same order number. Were it credited again, now without the double
    // bonus, rb would reach 685 + 330 = 1015.
    EXPECT_EQ(server::creditPaidOrder(*server_, "pay-member", "solvane.ruby.300", "m_1"),
              server::OrderCredit::AlreadyCredited);
    EXPECT_EQ(user("rb"), 25 + 660);
    EXPECT_EQ(user("vxp"), 660);
    EXPECT_EQ(user("bdpe"), 0);
    EXPECT_EQ(user("vde"), rules::vipStanding(server_->templates(), 660).degree);
    EXPECT_EQ(own().paid + own().free, 685);
    // Of the 660 rubies only the product's own 300 count as paid; the free part is 685 − 300 =
    // 385.
    EXPECT_EQ(own().paid, 300);

    // Spending takes the balance below the paid part: the totals still add up to the balance.
    edit([](server::PlayerRecord& player) { player.game.ui.rb = 120; });
    // The balance caps the paid part: the smaller of 300 and 120, which leaves 0 free.
    EXPECT_EQ(own().paid, 120);
    EXPECT_EQ(own().free, 0);

    // Fresh order numbers keep these refusals apart from that of a repeated order. The last one
    // names a valid product and player and fails on its empty number.
    EXPECT_EQ(server::creditPaidOrder(*server_, "pay-member", "no.such.product", "m_2"),
              server::OrderCredit::NoSuchProduct);
    EXPECT_EQ(server::creditPaidOrder(*server_, "nobody", "solvane.ruby.300", "m_3"),
              server::OrderCredit::NoSuchPlayer);
    EXPECT_EQ(server::creditPaidOrder(*server_, "pay-member", "solvane.ruby.300", ""), server::OrderCredit::BadOrder);
    EXPECT_EQ(user("rb"), 120);
}

TEST_F(BuildingPayCommands, TheMonthlyProductRunsThirtyDaysAndIsAnswered) {
    EXPECT_FALSE(own().hasMonthlyEnd);
    // Read before the order, so the end cannot fall short of this time plus the period; the 5
    // seconds allow for the clock moving on.
    const std::int64_t now = server_->clock().now();
    ASSERT_EQ(server::creditPaidOrder(*server_, "pay-member", "solvane.monthly", "m_10"),
              server::OrderCredit::Credited);
    const std::int64_t end = own().monthlyEnd;
    EXPECT_GE(end, now + rules::kMonthlyPeriodSeconds);
    EXPECT_LE(end, now + rules::kMonthlyPeriodSeconds + 5);
    // A second pass adds its period to the end of the first.
    ASSERT_EQ(server::creditPaidOrder(*server_, "pay-member", "solvane.monthly", "m_11"),
              server::OrderCredit::Credited);
    // Exact, with no slack: the second period is counted from the stored end, not from the clock.
    EXPECT_EQ(own().monthlyEnd, end + rules::kMonthlyPeriodSeconds);
}

TEST_F(BuildingPayCommands, AStoreProofCreditsItsProductOnce) {
    edit([](server::PlayerRecord& player) {
        player.game.ui.rb = 0;
        player.game.ui.vxp = 0;
        // With bdpe at 0 the proof brings 60 + 6 = 66 rubies; a pending double bonus would make it
        // 132.
        player.game.ui.bdpe = 0;
    });
    const std::string proof = R"({"storecode":1,"paycountry":"CN","lt":0,"ln":0,"receipt":"solvane.ruby.60:r-1",)"
                              R"("pi":"","signature":"","txid":"","signdata":"","n_receipt":"","n_signature":""})";
    const JsonDocument first = send(1301, proof);
    ASSERT_EQ(rc(first), 0);
    EXPECT_EQ(rd(first)["valid"].toInt32(), 1);
    EXPECT_EQ(rd(first)["rb"].toInt32(), 66);
    const JsonDocument again = send(1301, proof);
    EXPECT_EQ(rd(again)["valid"].toInt32(), 0);
    EXPECT_EQ(rd(again)["rb"].toInt32(), 0);
    EXPECT_EQ(user("rb"), 66);
    EXPECT_EQ(user("vxp"), 66);
}

}  // namespace
