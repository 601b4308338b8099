// The commands of other players' ruins against the local server itself: a guild mate's ruins only for a member
// of the player's guild; a search only for a free slot, now and then finding nobody; a plunder only of the slot's
// searched target and an unshielded ruin, which holds the slot until its gold may be claimed or, lost, leaves it
// waiting; a help battle only against an occupier, and then not again until its cool-down ends. The heaven ruins
// of others go the same way under their own keys, slots, search and cool-down.
#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/TestControls.h"
#include "localserver/others/FixtureRuins.h"
#include "localserver/others/Fixtures.h"
#include "support/ServerSessionFixture.h"
#include "support/TextFormat.h"

namespace {

constexpr std::int32_t kIsolde = 900005;
constexpr std::int32_t kPip = 900001;
constexpr std::int32_t kOona = 900010;

class RuinVisitCommands : public testing_support::ServerSessionFixture {
  protected:
    RuinVisitCommands() : ServerSessionFixture("ruinvisits", "Captain") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.mhlv = 40;
            player.game.ui.dia = 20;
            player.game.ui.gno = 7001;
            player.game.ui.grole = 2;
            player.game.plunderRuinSlots = {{.prn = 1, .ps = 0}, {.prn = 2, .ps = 1, .pt = 2'000'000'000}};
        });
        server_->controls().setFightOutcome(true);
    }
    std::vector<xOpendRuinsData> ruinsOf(std::int32_t userNo, std::int32_t count = server::others::kAirshipRuinCount) {
        return server::others::fixtureRuins(server_->fixtures(), *server_->fixtures().byUserNo(userNo),
                                            server_->clock().now(), count);
    }
    // The first of the fixture's ruins in that status now, or 0.
    std::int32_t ruinIn(std::int32_t userNo, std::int32_t status,
                        std::int32_t count = server::others::kAirshipRuinCount) {
        const auto now = static_cast<std::int32_t>(server_->clock().now());
        for (const xOpendRuinsData& ruin : ruinsOf(userNo, count)) {
            if (ruin.getRuinIconStatus(now) == status) {
                return ruin.rn;
            }
        }
        return 0;
    }
    JsonDocument search(std::int32_t slot) {
        return send(6031, support::formatText(R"({"rdt":3,"uno":-1,"prn":%d})", slot));
    }
    JsonDocument plunder(std::int32_t slot, std::int32_t target, std::int32_t ruin, std::int32_t attack = 0) {
        return send(2063, support::formatText(R"({"prn":%d,"tuno":%d,"trn":%d,"at":%d})", slot, target, ruin, attack));
    }
    xUserGameInfo stored() {
        xUserGameInfo copy;
        edit([&](server::PlayerRecord& player) { copy = player.game; });
        return copy;
    }
};

TEST_F(RuinVisitCommands, AGuildMatesRuinsAreListedOnlyForAMemberOfThePlayersGuild) {
    JsonDocument mate = send(6031, support::formatText(R"({"rdt":2,"uno":%d,"prn":-1})", kIsolde));
    ASSERT_EQ(rc(mate), 0);
    EXPECT_EQ(rd(mate)["unm"].toString(), "Isolde");
    EXPECT_EQ(rd(mate)["ordl"].size(), ruinsOf(kIsolde).size());
    EXPECT_EQ(rd(mate)["ordl"].at(0)["rn"].toInt32(), 1);
    // Pip is in no guild, and an applicant's ruins are no member's business.
    EXPECT_NE(rc(send(6031, support::formatText(R"({"rdt":2,"uno":%d,"prn":-1})", kPip))), 0);
    EXPECT_NE(rc(send(6031, support::formatText(R"({"rdt":2,"uno":%d,"prn":-1})", kOona))), 0);
    edit([](server::PlayerRecord& player) { player.game.ui.grole = 1; });
    EXPECT_NE(rc(send(6031, support::formatText(R"({"rdt":2,"uno":%d,"prn":-1})", kIsolde))), 0);
}

TEST_F(RuinVisitCommands, ASearchFindsATargetForAFreeSlotWhichAloneThatSlotMayPlunder) {
    // A waiting slot and a slot the player lacks search nothing.
    EXPECT_NE(rc(search(2)), 0);
    EXPECT_NE(rc(search(7)), 0);
    server_->controls().queueDraws({0});
    JsonDocument nobody = search(1);
    ASSERT_EQ(rc(nobody), 0);
    EXPECT_EQ(rd(nobody)["uno"].toInt32(), 0);
    EXPECT_EQ(rd(nobody)["mhn"].toInt32(), 0);
    // The candidates are outside the player's guild: Pip, Marrow, Tamsin and the applicant Oona.
    server_->controls().queueDraws({1, 3});
    JsonDocument found = search(1);
    ASSERT_EQ(rc(found), 0);
    EXPECT_EQ(rd(found)["uno"].toInt32(), kOona);
    EXPECT_EQ(rd(found)["ordl"].size(), ruinsOf(kOona).size());

    const std::int32_t free = ruinIn(kOona, kRuinIconNone);
    ASSERT_NE(free, 0);
    EXPECT_NE(rc(plunder(1, kPip, 1)), 0);      // not the slot's target
    EXPECT_NE(rc(plunder(2, kOona, free)), 0);  // not the searched slot
    EXPECT_NE(rc(plunder(1, kOona, free, 2)), 0);
    const std::int32_t dia = stored().ui.dia;
    JsonDocument won = plunder(1, kOona, free, 1);
    ASSERT_EQ(rc(won), 0);
    EXPECT_TRUE(rd(won)["combatdata"].isObject());
    const xUserGameInfo after = stored();
    EXPECT_EQ(after.ui.dia, dia - server_->templates().setting().plundererbuffattackdia);
    const xPlunderRuinInfoData& slot = after.plunderRuinSlots[0];
    EXPECT_EQ(slot.ps, 2);
    EXPECT_EQ(slot.prun, kOona);
    EXPECT_EQ(slot.prrn, free);
    EXPECT_GT(slot.rgd, 0);
    EXPECT_GT(slot.pt, server_->clock().now());
    // The search is used up.
    EXPECT_NE(rc(plunder(1, kOona, free)), 0);
}

TEST_F(RuinVisitCommands, ALostPlunderLeavesTheSlotWaitingAndAShieldedRuinIsNotFought) {
    server_->controls().queueDraws({1, 3});
    ASSERT_EQ(rd(search(1))["uno"].toInt32(), kOona);
    server_->controls().setFightOutcome(false);
    ASSERT_EQ(rc(plunder(1, kOona, ruinIn(kOona, kRuinIconNone))), 0);
    const xPlunderRuinInfoData slot = stored().plunderRuinSlots[0];
    EXPECT_EQ(slot.ps, 1);
    EXPECT_EQ(slot.rgd, 0);
    EXPECT_GT(slot.pt, server_->clock().now());

    // Rowan's guild shields some of his ruins at any time: a search of another player's shielded ruin is refused.
    edit([](server::PlayerRecord& player) {
        player.game.ui.gno = 0;
        player.game.ui.grole = 0;
        player.serverOnly.ruinSearchSlot = 1;
        player.serverOnly.ruinSearchTarget = 900004;
        player.game.plunderRuinSlots[0] = {.prn = 1, .ps = 0};
    });
    const std::int32_t shielded = ruinIn(900004, kRuinIconShielded);
    ASSERT_NE(shielded, 0);
    EXPECT_NE(rc(plunder(1, 900004, shielded)), 0);
}

TEST_F(RuinVisitCommands, AHelpFightsOnlyAnOccupierAndWaitsOutItsCoolDown) {
    const std::int32_t occupied = ruinIn(kIsolde, kRuinIconOccupied);
    const std::int32_t other = ruinIn(kIsolde, kRuinIconNone);
    ASSERT_NE(occupied, 0);
    ASSERT_NE(other, 0);
    const auto help = [&](std::int32_t rn) {
        return send(2062, support::formatText(R"({"uno":%d,"rn":%d,"at":0})", kIsolde, rn));
    };
    EXPECT_NE(rc(help(other)), 0);
    JsonDocument fought = help(occupied);
    ASSERT_EQ(rc(fought), 0);
    const std::int32_t coolDown = rd(fought)["rht"].toInt32();
    EXPECT_GT(coolDown, server_->clock().now());
    EXPECT_EQ(stored().ui.rht, coolDown);
    EXPECT_NE(rc(help(occupied)), 0);
}

TEST_F(RuinVisitCommands, OthersHeavenRuinsGoTheSameWayUnderTheirOwnKeysSlotsSearchAndCoolDown) {
    constexpr std::int32_t kHeaven = server::others::kHeavenRuinCount;
    edit([](server::PlayerRecord& player) {
        player.game.heavenPlunderRuinSlots = {xHeavenPlunderRuinInfoData{{.prn = 1, .ps = 0}}};
    });
    JsonDocument mate = send(6035, support::formatText(R"({"hrdt":2,"uno":%d,"phrn":-1})", kIsolde));
    ASSERT_EQ(rc(mate), 0);
    EXPECT_EQ(rd(mate)["unm"].toString(), "Isolde");
    EXPECT_EQ(rd(mate)["ohrdl"].size(), ruinsOf(kIsolde, kHeaven).size());
    EXPECT_FALSE(rd(mate)["ordl"].isArray());
    EXPECT_NE(rc(send(6035, support::formatText(R"({"hrdt":2,"uno":%d,"phrn":-1})", kPip))), 0);

    // Only the heaven slot searches, and the airship slot's search does not let it plunder.
    EXPECT_NE(rc(send(6035, R"({"hrdt":3,"uno":-1,"phrn":2})")), 0);
    server_->controls().queueDraws({1, 3});
    JsonDocument found = send(6035, R"({"hrdt":3,"uno":-1,"phrn":1})");
    ASSERT_EQ(rc(found), 0);
    ASSERT_EQ(rd(found)["uno"].toInt32(), kOona);
    EXPECT_EQ(rd(found)["ohrdl"].size(), ruinsOf(kOona, kHeaven).size());
    const std::int32_t free = ruinIn(kOona, kRuinIconNone, kHeaven);
    ASSERT_NE(free, 0);
    EXPECT_NE(rc(plunder(1, kOona, free)), 0);
    const auto plunderHeaven = [&](std::int32_t slot, std::int32_t target, std::int32_t ruin) {
        return send(2066, support::formatText(R"({"phrn":%d,"tuno":%d,"thrn":%d,"at":0})", slot, target, ruin));
    };
    EXPECT_NE(rc(plunderHeaven(1, kPip, free)), 0);
    ASSERT_EQ(rc(plunderHeaven(1, kOona, free)), 0);
    const xUserGameInfo after = stored();
    EXPECT_EQ(after.heavenPlunderRuinSlots[0].ps, 2);
    EXPECT_EQ(after.heavenPlunderRuinSlots[0].prrn, free);
    EXPECT_EQ(after.plunderRuinSlots[0].ps, 0);
    EXPECT_NE(rc(plunderHeaven(1, kOona, free)), 0);

    // The heaven help has its own cool-down ("hrht"); the airship help's stays.
    const std::int32_t occupied = ruinIn(kIsolde, kRuinIconOccupied, kHeaven);
    ASSERT_NE(occupied, 0);
    const auto help = [&](std::int32_t rn) {
        return send(2065, support::formatText(R"({"uno":%d,"rn":%d,"at":0})", kIsolde, rn));
    };
    EXPECT_NE(rc(help(ruinIn(kIsolde, kRuinIconNone, kHeaven))), 0);
    JsonDocument fought = help(occupied);
    ASSERT_EQ(rc(fought), 0);
    EXPECT_GT(rd(fought)["hrht"].toInt32(), server_->clock().now());
    EXPECT_EQ(stored().ui.hrht, rd(fought)["hrht"].toInt32());
    EXPECT_EQ(stored().ui.rht, 0);
    EXPECT_NE(rc(help(occupied)), 0);
}

}  // namespace
