// The soul shop's summon rule over small tables of its own: the checks in their order, what a reveal takes
// and adds, the first free own number, the batches that the server could send outside the arrays, and the
// fourth master's call.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/rules/SoulSummon.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

// Own numbers are built as this number times 1000 plus a serial, so the first soul of this kind is
// 90001000 and the next 90001001.
constexpr int32_t kSummonedSoul = 90001;

// Each test gets a new fixture, so gold, owned souls and batch position never carry over from one
// test to the next.
class BuildingSoulSummonRules : public ::testing::Test {
  protected:
    void SetUp() override {
        // The table pointer is global, so the earlier one is kept here and put back in TearDown,
        // before store_ is destroyed; otherwise later tests would be left with a dangling pointer.
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        // The price differs for each master (1000 for the first, 5000 for the fifth), so the gold
        // taken shows which master was charged.
        for (int master = 1; master <= 5; ++master) {
            PsychicsTemplate row;
            row.psychicsno = master;
            row.spentgold = 1000 * master;
            putRow(master, row);
        }
        ItemTemplate soul;
        soul.itemno = kSummonedSoul;
        soul.itemtype = 90;
        soul.souldegree = 2;
        putRow(kSummonedSoul, soul);
        // Two calls a day is the limit that the fourth master's test runs into.
        VipInfoTemplate vip;
        vip.daily4thpsychicscallcnt = 2;
        putRow(0, vip);
        // The three arrays run in parallel and idx picks the entry: reveal 0 gives a soul and
        // moves to master 3, reveal 1 gives no soul but 2 stones and moves to master 1.
        batch_.cpsyno = 2;
        batch_.cnt = 3;
        batch_.sins = {kSummonedSoul, 0, kSummonedSoul};
        batch_.psynos = {3, 1, 5};
        batch_.dsscs = {0, 2, 0};
        player_.ui.gd = 10'000;
    }
    void TearDown() override { ex_pTemplateData = previous_; }
    // Dividing by 1000 drops the serial and leaves the item number: 90001002 becomes 90001.
    void own(int32_t ownItemNo) { player_.ownItems.push_back({.on = ownItemNo, .in = ownItemNo / 1000, .cnt = 1}); }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
    xSoulResultList batch_;
};

TEST_F(BuildingSoulSummonRules, ChecksComeInTheShopsOrder) {
    struct Case {
        const char* name;
        int32_t idx;
        int32_t cpsyno;
        int disks;
        int64_t gold;
        rules::SoulSummonCheck expected;
    };
    // Some rows break two rules at once to pin the order: with 8 disks and no gold, the full grid
    // must be reported. Index 3 equals the batch's count of 3, so it is the first one past the
    // end.
    const Case cases[] = {
        {"allowed", 0, 2, 7, 2000, rules::SoulSummonCheck::Allowed},  // gold equal to the price is enough
        {"batch used up", 3, 2, 0, 10'000, rules::SoulSummonCheck::NeedsBatch},
        {"index below the batch", -1, 2, 0, 10'000, rules::SoulSummonCheck::NeedsBatch},
        {"master outside 1-5", 0, 6, 0, 10'000, rules::SoulSummonCheck::BadMaster},
        {"grid full before the gold", 0, 2, 8, 0, rules::SoulSummonCheck::DiskFull},
        {"gold one short", 0, 2, 0, 1999, rules::SoulSummonCheck::GoldShort},
    };
    for (const Case& c : cases) {
        // Every row sets all four inputs again, because the rows share one player and one batch.
        SCOPED_TRACE(c.name);
        batch_.idx = c.idx;
        batch_.cpsyno = c.cpsyno;
        player_.slotDisks.assign(static_cast<size_t>(c.disks), xSlotItem{});
        player_.ui.gd = c.gold;
        EXPECT_EQ(rules::soulSummonAllowed(player_, *store_, batch_), c.expected);
    }
}

TEST_F(BuildingSoulSummonRules, RevealTakesThePriceAddsTheSoulAndMovesTheMaster) {
    own(kSummonedSoul * 1000);
    own(kSummonedSoul * 1000 + 2);  // the gap at serial 1 is the first free number
    const rules::SoulSummonOutcome won = rules::summonSoul(player_, *store_, batch_);
    EXPECT_EQ(won.ownItemNo, kSummonedSoul * 1000 + 1);
    EXPECT_EQ(won.price, 2000);
    EXPECT_EQ(player_.ui.gd, 8000);
    ASSERT_EQ(player_.slotDisks.size(), 1u);
    EXPECT_EQ(player_.slotDisks[0].on, kSummonedSoul * 1000 + 1);
    const xOwnItem* soul = player_.getOwnItemAtOwnerItemNo(kSummonedSoul * 1000 + 1);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->de, 2);
    // Serials 0 and 2 are already held, so a new soul simply appended at the end would break this
    // order.
    EXPECT_TRUE(std::is_sorted(player_.ownItems.begin(), player_.ownItems.end(),
                               [](const xOwnItem& a, const xOwnItem& b) { return a.on < b.on; }));
    EXPECT_EQ(batch_.cpsyno, 3);
    EXPECT_EQ(batch_.idx, 1);

    // A failure still takes the gold and moves the master; its soul stones are added.
    const rules::SoulSummonOutcome lost = rules::summonSoul(player_, *store_, batch_);
    EXPECT_EQ(lost.itemNo, 0);
    EXPECT_EQ(lost.ownItemNo, 0);
    // The second reveal is charged at master 3, where the first one led: 8000 - 3000 = 5000.
    EXPECT_EQ(player_.ui.gd, 5000);
    EXPECT_EQ(player_.ui.ssc, 2);
    EXPECT_EQ(player_.slotDisks.size(), 1u);
    EXPECT_EQ(batch_.cpsyno, 1);
}

TEST_F(BuildingSoulSummonRules, BatchReadKeepsTheCountInsideTheArrays) {
    // A count of 25 is cut to 20 and -3 is raised to 0.
    for (const auto& [body, expected] : {std::pair{R"({"cnt": 25, "cpsyno": 1, "idx": 0})", 20},
                                         std::pair{R"({"cnt": -3, "cpsyno": 1, "idx": 0})", 0}}) {
        xSoulResultList read;
        readSoulResultList(JsonDocument::parse(body).root(), read);
        EXPECT_EQ(read.cnt, expected) << body;
    }
}

TEST_F(BuildingSoulSummonRules, FourthMasterCallFollowsTheDaysCallsAndTheMaster) {
    player_.ui.rb = 100;
    EXPECT_TRUE(rules::fourthMasterCallOffered(player_, *store_, batch_));
    // Only the current master changes here, so the refusal comes from already being at the fourth.
    batch_.cpsyno = 4;
    EXPECT_FALSE(rules::fourthMasterCallOffered(player_, *store_, batch_));
    batch_.cpsyno = 2;
    // Two calls reach the daily limit and are refused, while one still leaves a call.
    player_.ui.d4pcc = 2;
    EXPECT_EQ(rules::fourthMasterCallAllowed(player_, *store_, batch_), rules::FourthMasterCall::NotOffered);
    player_.ui.d4pcc = 1;
    EXPECT_EQ(rules::fourthMasterCallAllowed(player_, *store_, batch_), rules::FourthMasterCall::Allowed);
}

}  // namespace
