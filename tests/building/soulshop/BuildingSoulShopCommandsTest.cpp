// The local server's soul shop commands packet by packet: a held batch handed out again until it is used up,
// reports taken only for the outcome held and under the first free own number, the fourth master's call, and
// the summon in sequence.
#include <gtest/gtest.h>

#include "data/protocol/SoulShopCommands.h"
#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"
#include "localserver/PlayerRecord.h"
#include "support/ServerSessionFixture.h"

namespace {

constexpr int32_t kSoul = 90001;

class BuildingSoulShopCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingSoulShopCommands() : ServerSessionFixture("soul-member", "Wren") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.gd = 100000;
            player.game.ui.rb = 100;
            player.game.ui.vde = 2;
            player.game.ui.d4pcc = 0;
            player.game.ui.mhlv = 25;
            player.game.slotDisks.clear();
            xSoulResultList batch;
            batch.cpsyno = 1;
            batch.cnt = 2;
            batch.sins = {kSoul, 0};
            batch.psynos = {2, 1};
            batch.dsscs = {0, 3};
            player.serverOnly.soulBatch = batch;
        });
    }
    server::PlayerRecord saved() {
        server::PlayerRecord kept;
        edit([&](server::PlayerRecord& player) { kept = player; });
        return kept;
    }
    static std::string report(int idx, int in, int psyno, int dssc, int on) {
        return R"({"idx":)" + std::to_string(idx) + R"(,"in":)" + std::to_string(in) + R"(,"psyno":)" +
               std::to_string(psyno) + R"(,"dssc":)" + std::to_string(dssc) + R"(,"on":)" + std::to_string(on) + "}";
    }
};

TEST_F(BuildingSoulShopCommands, ReportsAreTakenOnlyForTheOutcomeHeld) {
    const JsonDocument held = send(protocol::kSoulList, R"({"dc4":0})");
    ASSERT_EQ(rc(held), 0);
    EXPECT_EQ(rd(held)["cnt"].toInt32(), 2);  // the batch held, not a new one
    EXPECT_EQ(rd(held)["sins"].at(0).toInt32(), kSoul);

    const int32_t firstFree = rules::firstFreeOwnItemNo(saved().game, kSoul);
    struct Refused {
        const char* name;
        std::string body;
        int32_t rc;
    };
    const Refused refused[] = {
        {"another index", report(1, 0, 1, 3, 0), protocol::kRcSummonDiffers},
        {"another soul", report(0, 90002, 2, 0, firstFree), protocol::kRcSummonDiffers},
        {"another master", report(0, kSoul, 5, 0, firstFree), protocol::kRcSummonDiffers},
        {"other stones", report(0, kSoul, 2, 9, firstFree), protocol::kRcSummonDiffers},
        {"a taken number", report(0, kSoul, 2, 0, firstFree + 7), protocol::kRcSummonRefused},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(rc(send(protocol::kSoulSummon, r.body)), r.rc);
    }
    EXPECT_EQ(saved().game.ui.gd, 100000);

    ASSERT_EQ(rc(send(protocol::kSoulSummon, report(0, kSoul, 2, 0, firstFree))), 0);
    ASSERT_EQ(rc(send(protocol::kSoulSummon, report(1, 0, 1, 3, 0))), 0);
    const server::PlayerRecord after = saved();
    EXPECT_EQ(after.game.ui.gd, 100000 - 1000 - 4000);  // master 1, then master 2
    EXPECT_EQ(after.game.ui.ssc, 3);
    ASSERT_EQ(after.game.slotDisks.size(), 1u);
    EXPECT_EQ(after.game.slotDisks[0].on, firstFree);
    // The report of a used-up batch's index is refused; the list then draws a new batch at the last master.
    EXPECT_EQ(rc(send(protocol::kSoulSummon, report(2, 0, 1, 0, 0))), protocol::kRcSummonDiffers);
    const JsonDocument next = send(protocol::kSoulList, R"({"dc4":0})");
    EXPECT_EQ(rd(next)["idx"].toInt32(), 0);
    EXPECT_EQ(rd(next)["cpsyno"].toInt32(), 1);
    EXPECT_GE(rd(next)["cnt"].toInt32(), 1);
    EXPECT_LE(rd(next)["cnt"].toInt32(), 20);
}

TEST_F(BuildingSoulShopCommands, FourthMasterCallIsCountedAndPaidOnce) {
    const JsonDocument called = send(protocol::kSoulList, R"({"dc4":1})");
    ASSERT_EQ(rc(called), 0);
    EXPECT_EQ(rd(called)["cpsyno"].toInt32(), 4);
    EXPECT_EQ(saved().game.ui.rb, 70);
    EXPECT_EQ(saved().game.ui.d4pcc, 1);
    // The fourth master is current now, and VIP 2 allows one call a day.
    EXPECT_EQ(rc(send(protocol::kSoulList, R"({"dc4":1})")), protocol::kRcFourthMasterRefused);
    EXPECT_EQ(saved().game.ui.rb, 70);
}

TEST_F(BuildingSoulShopCommands, SequenceSummonRunsWhileTheGoldAndTheGridAllow) {
    const JsonDocument run = send(protocol::kSoulSequenceSummon, R"({"idx":0,"in":90001,"psyno":2})");
    ASSERT_EQ(rc(run), 0);
    const JsonValue data = rd(run);
    const server::PlayerRecord after = saved();
    EXPECT_EQ(after.game.ui.gd, 100000 - data["gd"].toInt64());
    EXPECT_GE(data["ssc"].toInt32(), 1);
    EXPECT_LE(data["ssc"].toInt32(), 12);
    EXPECT_EQ(data["ssl"].size(), after.game.slotDisks.size());
    EXPECT_LE(after.game.slotDisks.size(), 8u);
    EXPECT_EQ(data["idx"].toInt32(), after.serverOnly.soulBatch->idx);
    // A report of an outcome the server does not hold is refused.
    EXPECT_EQ(rc(send(protocol::kSoulSequenceSummon, R"({"idx":19,"in":0,"psyno":1})")), protocol::kRcSummonDiffers);
}

}  // namespace
