// The plunder's and the convoy's commands against the local server itself: the targets are six fixtures kept
// until a refresh, which is free only once its time has come or all are plundered and else costs its ruby; a
// plunder takes only a listed, unplundered target while plunders are left; a convoy pays once it has arrived,
// with the raids of the fixtures on it in "pdl"; a revenge takes only a raid the raider won; every refusal
// leaves the player as it was.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

// Tests here put the player into a state by editing the server's record, send numbered commands,
// and read the outcome from the answer's "rd" or from a fresh user(). A refusal is seen as an rc
// other than 0.
class PlunderCommands : public testing_support::ServerSessionFixture {
  protected:
    PlunderCommands() : ServerSessionFixture("plunder", "Captain") {}

    // Common start for the tests. The 100 in rb is what the paid refresh is later subtracted from;
    // a test that needs another mhlv overwrites it with its own edit afterwards.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.mhlv = 40;
            player.game.ui.aslv = 8;
            player.game.ui.rb = 100;
        });
    }
    const SettingTemplate& setting() { return server_->templates().setting(); }
    // The non-const reference binds only to a named document, so an answer read through here has
    // to be stored in a variable first.
    JsonValue ui(JsonDocument& doc) { return rd(doc)["ui"]; }
    // Joins the nicks in list order, so two equal strings mean the same targets in the same
    // places. Two empty lists would compare equal as well, which is why the test checks the size
    // of the first list beforehand.
    std::string targetsOf(JsonDocument& doc) {
        std::string names;
        const JsonValue list = rd(doc)["ptl"];
        for (size_t i = 0; i < list.size(); ++i) {
            names += list.at(i)["nick"].toString() + ",";
        }
        return names;
    }
};

TEST_F(PlunderCommands, TheTargetsStayUntilARefreshWhichIsFreeOnlyWhenItsTimeHasCome) {
    JsonDocument first = send(2006, R"({"refresh":0})");
    ASSERT_EQ(rc(first), 0);
    const JsonValue list = rd(first)["ptl"];
    ASSERT_EQ(list.size(), 6u);
    // The set drops duplicates, so six entries in it prove that the six targets are six different
    // users.
    std::set<int32_t> users;
    for (size_t i = 0; i < list.size(); ++i) {
        users.insert(list.at(i)["uno"].toInt32());
        EXPECT_EQ(list.at(i)["pr"].toInt32(), 0);
    }
    EXPECT_EQ(users.size(), 6u);
    const int32_t lrt = rd(first)["lrt"].toInt32();
    // lrt is a point in time and not a duration: the server's clock plus the period. The equality
    // is exact because the test moves that clock only by advance().
    EXPECT_EQ(lrt, server_->clock().now() + setting().plundertargetsperiodsecs);
    const std::string names = targetsOf(first);

    JsonDocument again = send(2006, R"({"refresh":0})");
    EXPECT_EQ(targetsOf(again), names);
    EXPECT_EQ(rd(again)["lrt"].toInt32(), lrt);
    // Mode 1 is the free refresh, refused while lrt lies ahead; 7 is a mode the server does not
    // know.
    EXPECT_NE(rc(send(2006, R"({"refresh":1})")), 0);
    EXPECT_NE(rc(send(2006, R"({"refresh":7})")), 0);
    JsonDocument paid = send(2006, R"({"refresh":2})");
    ASSERT_EQ(rc(paid), 0);
    JsonDocument after = user();
    // Taking exactly one price off the 100 also shows that the refused refreshes before it cost
    // nothing.
    EXPECT_EQ(ui(after)["rb"].toInt32(), 100 - setting().plundertargetsrefreshruby);
    // The clock has not moved since the paid refresh, so a period plus one second passes lrt
    // whether or not that refresh set it anew.
    server_->clock().advance(setting().plundertargetsperiodsecs + 1);
    EXPECT_EQ(rc(send(2006, R"({"refresh":1})")), 0);
}

TEST_F(PlunderCommands, APlunderTakesAListedTargetOncePlundersAreLeft) {
    JsonDocument first = send(2006, R"({"refresh":0})");
    const JsonValue target = rd(first)["ptl"].at(2);
    // A request names its target twice, by place in the list and by uno, and both must agree. The
    // two refusals below break this in turn: a good idx with a foreign uno, then an idx past the
    // six places.
    const std::string right = R"({"idx":2,"uno":)" + std::to_string(target["uno"].toInt32()) + "}";
    EXPECT_NE(rc(send(2007, R"({"idx":2,"uno":1})")), 0);
    EXPECT_NE(rc(send(2007, R"({"idx":9,"uno":1})")), 0);
    // With dpc at the daily limit even the correct request is refused. It goes back to 0
    // afterwards, so that the 1 expected after the fight counts that fight alone.
    edit([&](server::PlayerRecord& player) { player.game.ui.dpc = setting().dailyplundercnt; });
    EXPECT_NE(rc(send(2007, right)), 0);
    edit([](server::PlayerRecord& player) { player.game.ui.dpc = 0; });
    JsonDocument before = user();
    const int64_t gold = ui(before)["gd"].toInt64();

    // The fight's outcome is fixed before the request, since the gold expected below depends on a
    // win.
    server_->controls().setFightOutcome(true);
    JsonDocument fought = send(2007, right);
    ASSERT_EQ(rc(fought), 0);
    EXPECT_GT(rd(fought)["rgd"].toInt32(), 0);
    JsonDocument after = user();
    EXPECT_EQ(ui(after)["dpc"].toInt32(), 1);
    EXPECT_EQ(ui(after)["gd"].toInt64(), gold + rd(fought)["rgd"].toInt32());
    // Mode 0 only reads the kept list, so the target is still at place 2, now with pr at 1.
    JsonDocument list = send(2006, R"({"refresh":0})");
    EXPECT_EQ(rd(list)["ptl"].at(2)["pr"].toInt32(), 1);
    // Plundered: not again.
    EXPECT_NE(rc(send(2007, right)), 0);
}

TEST_F(PlunderCommands, AConvoyPaysOnceArrivedWithItsRaidsAndTheWonRaidCanBeRevenged) {
    // The refusals come in the order of a convoy's life: no finish before a start, no second start
    // while one is under way, no finish before arrival.
    EXPECT_NE(rc(send(6009, "null")), 0);
    ASSERT_EQ(rc(send(6008, "null")), 0);
    EXPECT_NE(rc(send(6008, "null")), 0);
    EXPECT_NE(rc(send(6009, "null")), 0);
    JsonDocument started = user();
    EXPECT_EQ(ui(started)["dcc"].toInt32(), 1);
    EXPECT_EQ(ui(started)["cft"].toInt32(), server_->clock().now() + setting().convoysecs);
    const int64_t gold = ui(started)["gd"].toInt64();

    // The clock advances by exactly convoysecs, so now equals cft. A convoy therefore counts as
    // arrived at its end time itself, not one second later.
    server_->clock().advance(setting().convoysecs);
    JsonDocument finished = send(6009, "null");
    ASSERT_EQ(rc(finished), 0);
    const JsonValue raids = rd(finished)["pdl"];
    ASSERT_EQ(raids.size(), 2u);
    // vs is 0 for a raid that the raider won, which costs gold in lgd, and 1 for one that was held
    // off and costs nothing.
    EXPECT_EQ(raids.at(0)["vs"].toInt32(), 0);
    EXPECT_GT(raids.at(0)["lgd"].toInt32(), 0);
    EXPECT_EQ(raids.at(1)["vs"].toInt32(), 1);
    EXPECT_EQ(raids.at(1)["lgd"].toInt32(), 0);
    EXPECT_NE(raids.at(0)["pun"].toInt32(), raids.at(1)["pun"].toInt32());
    JsonDocument after = user();
    // A cft of 0 means no convoy is out, and so the second finish below is refused instead of
    // paying again.
    EXPECT_EQ(ui(after)["cft"].toInt32(), 0);
    // The gold grows by the rgd of the answer as it stands; the raids' lgd is not taken off once
    // more.
    EXPECT_EQ(ui(after)["gd"].toInt64(), gold + rd(finished)["rgd"].toInt32());
    EXPECT_EQ(rd(after)["pd"].size(), 2u);
    EXPECT_NE(rc(send(6009, "null")), 0);

    // "won" is meant from the raider's side: it is the raid the player lost and may avenge.
    const int32_t won = raids.at(0)["pdn"].toInt32();
    const int32_t held = raids.at(1)["pdn"].toInt32();
    EXPECT_NE(rc(send(2008, R"({"pdn":)" + std::to_string(held) + "}")), 0);
    server_->controls().setFightOutcome(true);
    ASSERT_EQ(rc(send(2008, R"({"pdn":)" + std::to_string(won) + "}")), 0);
    // The revenge does not remove its record but turns vs to 2, so the same pdn is refused the
    // second time. The delete command does remove the record, and its repeat finds nothing.
    EXPECT_NE(rc(send(2008, R"({"pdn":)" + std::to_string(won) + "}")), 0);
    ASSERT_EQ(rc(send(2011, R"({"pdn":)" + std::to_string(held) + "}")), 0);
    EXPECT_NE(rc(send(2011, R"({"pdn":)" + std::to_string(held) + "}")), 0);
    JsonDocument last = user();
    ASSERT_EQ(rd(last)["pd"].size(), 1u);
    EXPECT_EQ(rd(last)["pd"].at(0)["vs"].toInt32(), 2);
}

TEST_F(PlunderCommands, TheSlotsOpenWithRuinPlunderAndAFinishedOnePaysOnce) {
    // Below the needed level the answer is an empty list with rc 0, not a refusal.
    edit([](server::PlayerRecord& player) { player.game.ui.mhlv = 20; });
    JsonDocument none = send(6032, "null");
    ASSERT_EQ(rc(none), 0);
    EXPECT_EQ(rd(none).size(), 0u);
    edit([](server::PlayerRecord& player) {
        player.game.ui.mhlv = 40;
        // The slot count follows vde: 5 gives slots with prn 1 to 5, so index 4 holds number 5.
        player.game.ui.vde = 5;
    });
    JsonDocument slots = send(6032, "null");
    ASSERT_EQ(rd(slots).size(), 5u);
    EXPECT_EQ(rd(slots).at(4)["prn"].toInt32(), 5);
    EXPECT_EQ(rd(slots).at(0)["ps"].toInt32(), 0);

    EXPECT_NE(rc(send(8071, R"({"prn":1})")), 0);
    const auto now = static_cast<std::int32_t>(server_->clock().now());
    edit([&](server::PlayerRecord& player) {
        // Index is prn less one: slot 2 lies at index 1.
        xPlunderRuinInfoData& slot = player.game.plunderRuinSlots[1];
        // The claim depends on pt. At now the slot has 60 seconds to go and is refused; after
        // advancing 61 it pays, although the test leaves the stored ps at 2.
        slot = {.prn = 2, .prun = 900004, .prnick = "Rowan", .prrn = 3, .prlv = 2, .rgd = 700, .ps = 2, .pt = now + 60};
    });
    EXPECT_NE(rc(send(8071, R"({"prn":2})")), 0);
    server_->clock().advance(61);
    JsonDocument before = user();
    const int64_t gold = ui(before)["gd"].toInt64();
    JsonDocument claimed = send(8071, R"({"prn":2})");
    ASSERT_EQ(rc(claimed), 0);
    EXPECT_EQ(rd(claimed)["prt"].toInt32(), 1);
    EXPECT_EQ(rd(claimed)["rgd"].toInt32(), 700);
    EXPECT_EQ(rd(claimed)["rhr"].toInt32(), 4);
    EXPECT_NE(rc(send(8071, R"({"prn":2})")), 0);
    JsonDocument after = user();
    EXPECT_EQ(ui(after)["gd"].toInt64(), gold + 700);
    // The paid slot is back at ps 0, which is also why the repeated claim was refused.
    EXPECT_EQ(rd(send(6032, "null")).at(1)["ps"].toInt32(), 0);
}

TEST_F(PlunderCommands, TheHeavenSlotsOpenWithTheHeavenMapAndAFinishedOnePaysItsGifts) {
    const int32_t heavenOpens = server_->templates().functionOpen().heaven_explore;
    edit([&](server::PlayerRecord& player) {
        // One below the opening value gives no slots, and the value itself gives them, so the
        // bound is inclusive. A vde of 12 asks for more slots than the heaven has.
        player.game.ui.ofn = heavenOpens - 1;
        player.game.ui.vde = 12;
    });
    EXPECT_EQ(rd(send(6036, "null")).size(), 0u);
    edit([&](server::PlayerRecord& player) { player.game.ui.ofn = heavenOpens; });
    JsonDocument slots = send(6036, "null");
    ASSERT_EQ(rc(slots), 0);
    // Eight at most, by the heaven's keys.
    ASSERT_EQ(rd(slots).size(), 8u);
    EXPECT_EQ(rd(slots).at(7)["phrn"].toInt32(), 8);
    // Heaven slots carry their number as phrn in answers and requests, while the record edited
    // below keeps it in prn.
    EXPECT_FALSE(rd(slots).at(0)["prn"].exists());

    const auto now = static_cast<std::int32_t>(server_->clock().now());
    edit([&](server::PlayerRecord& player) {
        // A stock of 2 beforehand makes the single divine gift visible as 3 at the end.
        player.game.divineItemStock[1] = 2;
        xPlunderRuinInfoData& odd = player.game.heavenPlunderRuinSlots[0];
        odd = {.prn = 1, .prun = 900004, .prnick = "Rowan", .prrn = 3, .prlv = 2, .rgd = 400, .ps = 2, .pt = now - 1};
        xPlunderRuinInfoData& even = player.game.heavenPlunderRuinSlots[1];
        // Here ps is already 3 but pt lies 60 seconds ahead, while the slot before has ps 2 and a
        // pt just past. Only the latter can be claimed yet, so pt decides and not ps.
        even = {.prn = 2, .prun = 900005, .prnick = "Isolde", .prrn = 4, .prlv = 3, .rgd = 0, .ps = 3, .pt = now + 60};
    });
    // The airship claim knows no heaven slot, nor the heaven claim one still plundering.
    EXPECT_NE(rc(send(8071, R"({"prn":1})")), 0);
    EXPECT_NE(rc(send(8072, R"({"phrn":2})")), 0);
    JsonDocument before = user();
    JsonDocument claimed = send(8072, R"({"phrn":1})");
    ASSERT_EQ(rc(claimed), 0);
    EXPECT_EQ(rd(claimed)["prt"].toInt32(), 1);
    const JsonValue gifts = rd(claimed)["rl"];
    ASSERT_EQ(gifts.size(), 3u);
    // The gifts come in a fixed order: type 6 is the slot's rgd of 400 as gold, type 13 adds its 4
    // to sps, and type 11 adds one to the divine stock numbered by rpn.
    EXPECT_EQ(gifts.at(0)["rgt"].toInt32(), 6);
    EXPECT_EQ(gifts.at(0)["rcnt"].toInt32(), 400);
    EXPECT_EQ(gifts.at(1)["rgt"].toInt32(), 13);
    EXPECT_EQ(gifts.at(1)["rcnt"].toInt32(), 4);
    EXPECT_EQ(gifts.at(2)["rgt"].toInt32(), 11);
    EXPECT_EQ(gifts.at(2)["rpn"].toInt32(), 1);
    EXPECT_NE(rc(send(8072, R"({"phrn":1})")), 0);
    JsonDocument after = user();
    EXPECT_EQ(ui(after)["gd"].toInt64(), ui(before)["gd"].toInt64() + 400);
    EXPECT_EQ(ui(after)["sps"].toInt32(), ui(before)["sps"].toInt32() + 4);
    // The edit changes nothing; it serves to look into the server's own record.
    edit([](server::PlayerRecord& player) { EXPECT_EQ(player.game.divineItemStock[1], 3); });

    // An even ruin pays pieces of the first beast, and no gold when it held none.
    server_->clock().advance(61);
    JsonDocument pieces = send(8072, R"({"phrn":2})");
    ASSERT_EQ(rc(pieces), 0);
    // With rgd at 0 the gold entry is left out, so the list has two gifts and type 12 is at index
    // 1, where the first claim had type 13.
    ASSERT_EQ(rd(pieces)["rl"].size(), 2u);
    EXPECT_EQ(rd(pieces)["rl"].at(1)["rgt"].toInt32(), 12);
    EXPECT_EQ(rd(pieces)["rl"].at(1)["rpn"].toInt32(), 1001);
    EXPECT_EQ(rd(pieces)["rl"].at(1)["rcnt"].toInt32(), 3);
    EXPECT_EQ(rd(send(6036, "null")).at(1)["ps"].toInt32(), 0);
}

TEST_F(PlunderCommands, TheHelpListNamesTheGuildsMembersButNotItsApplicants) {
    EXPECT_EQ(rd(send(6034, "null")).size(), 0u);
    edit([](server::PlayerRecord& player) {
        player.game.ui.gno = 7001;
        player.game.ui.grole = 2;
    });
    JsonDocument list = send(6034, "null");
    ASSERT_EQ(rc(list), 0);
    std::set<std::string> names;
    for (size_t i = 0; i < rd(list).size(); ++i) {
        names.insert(rd(list).at(i)["um"].toString());
        EXPECT_GE(rd(list).at(i)["prc"].toInt32(), 0);
    }
    // Comparing whole sets catches a missing member as well as an applicant who slipped in,
    // whatever the order of the list.
    EXPECT_EQ(names, (std::set<std::string>{"Rowan", "Isolde", "Corwin", "Brisa", "Halvard", "Nyx"}));

    // The heaven's list names the same members, counting their heaven ruins, of which there are fewer.
    JsonDocument heaven = send(6038, "null");
    ASSERT_EQ(rc(heaven), 0);
    // The sizes must match before the loop pairs both lists by index; equal uno at each index then
    // shows the same members in the same order.
    ASSERT_EQ(rd(heaven).size(), rd(list).size());
    for (size_t i = 0; i < rd(list).size(); ++i) {
        EXPECT_EQ(rd(heaven).at(i)["uno"].toInt32(), rd(list).at(i)["uno"].toInt32());
        EXPECT_LE(rd(heaven).at(i)["prc"].toInt32(), rd(list).at(i)["prc"].toInt32());
    }
}

}  // namespace
