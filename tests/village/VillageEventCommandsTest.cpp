// The event commands against the local server itself, over the sample tables: the list with a row of every
// kind, taking rewards (and the refusals that leave the player as it was), joining, the partner's code,
// coupons, the review reward, and the kingdom fund and potion of the day.
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "localserver/Json.h"
#include "support/ServerSessionFixture.h"

namespace {

// The tests talk to the server as one player and send their claims with the values the list gave.
// What a command did is mostly checked by reading the user data again, so that a reward counts
// when it is stored and not just answered.
class VillageEventCommands : public testing_support::ServerSessionFixture {
  protected:
    VillageEventCommands() : ServerSessionFixture("eventgoer", "Eventgoer") {}

    // An event that is not listed gives a default value, not a failure, so a wrong number shows up
    // later as a refused claim.
    JsonValue event(const JsonDocument& list, int number) {
        const JsonValue rows = rd(list);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows.at(i)["evn"].toInt32() == number) {
                return rows.at(i);
            }
        }
        return JsonValue();
    }
    // Repeats the row's own reward fields, because the server refuses a claim that differs from
    // its event. The row's state is not part of the body, so a row from an older list can still be
    // claimed. ownItemNo matters for item rewards, where the client chooses the number.
    static std::string claim(const JsonValue& row, int ownItemNo = 0) {
        return R"({"evn":)" + std::to_string(row["evn"].toInt32()) + R"(,"rgt":)" +
               std::to_string(row["rgt"].toInt32()) + R"(,"rpn":)" + std::to_string(row["rpn"].toInt32()) +
               R"(,"rcnt":)" + std::to_string(row["rcnt"].toInt32()) + R"(,"on":)" + std::to_string(ownItemNo) + "}";
    }
    // Asks for the user data afresh on each call, so take the value before a command and again
    // after it to see the change. A value may arrive as a number or as text, and both are read as
    // 64 bits.
    int64_t userValue(const char* key) {
        const JsonDocument data = user();
        const JsonValue value = rd(data)["ui"][key];
        return value.isString() ? std::stoll(value.toString()) : value.toInt64();
    }
};

TEST_F(VillageEventCommands, TheListHoldsEveryKindOfRowAndRewardsAreTakenOnce) {
    const JsonDocument list = send(8021, "null");
    ASSERT_EQ(rc(list), 0);
    std::set<int> kinds;
    std::set<int> rewards;
    for (size_t i = 0; i < rd(list).size(); ++i) {
        kinds.insert(rd(list).at(i)["evpt"].toInt32());
        rewards.insert(rd(list).at(i)["rgt"].toInt32());
        EXPECT_FALSE(rd(list).at(i)["itv"].exists());
    }
    // The row kinds must match exactly, whereas the reward kinds below need only be present: a
    // further kind in the sample list would not fail the test.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));
    for (const int kind : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        EXPECT_TRUE(rewards.count(kind)) << kind;
    }

    const JsonValue gold = event(list, 102);
    const int64_t before = userValue("gd");
    // The reward must be the event's own.
    EXPECT_NE(rc(send(8022, R"({"evn":102,"rgt":6,"rpn":0,"rcnt":99999,"on":0})")), 0);
    const JsonDocument taken = send(8022, claim(gold));
    ASSERT_EQ(rc(taken), 0);
    EXPECT_EQ(rd(taken)["rtst"].toInt32(), 2);
    EXPECT_EQ(userValue("gd"), before + 10000);
    // The same body a second time is refused, and the gold is read once more to show that the
    // refusal paid nothing.
    EXPECT_NE(rc(send(8022, claim(gold))), 0);
    EXPECT_EQ(userValue("gd"), before + 10000);

    // A counted goal not yet reached pays nothing; a timed reward whose time has passed pays in any state.
    EXPECT_NE(rc(send(8022, claim(event(list, 107)))), 0);
    const JsonDocument timed = send(8022, claim(event(list, 106)));
    ASSERT_EQ(rc(timed), 0);
    EXPECT_EQ(userValue("ee"), 10);
    // The list was fetched before the claim, so its nrt is the old time; the answer must bring a
    // later one.
    EXPECT_GT(rd(timed)["nrt"].toInt64(), event(list, 106)["nrt"].toInt64());
    EXPECT_NE(rc(send(8022, claim(event(list, 105)))), 0);

    // An item goes under the number the client gave it, which must name the item.
    EXPECT_NE(rc(send(8022, claim(event(list, 103), 10005000))), 0);
    // The same row was just refused with a number of another item, so this success also shows that
    // a refused claim leaves the reward to be taken.
    ASSERT_EQ(rc(send(8022, claim(event(list, 103), 20001000))), 0);
    bool found = false;
    const JsonDocument data = user();
    const JsonValue items = rd(data)["il"];
    for (size_t i = 0; i < items.size(); ++i) {
        found = found || (items.at(i)["on"].toInt32() == 20001000 && items.at(i)["cnt"].toInt32() >= 3);
    }
    EXPECT_TRUE(found);
    // A hero joins unplaced.
    const size_t heroes = rd(data)["hl"].size();
    // The heroes were counted from the data read before this claim. The new one is appended, so
    // that old count is also its index.
    ASSERT_EQ(rc(send(8022, claim(event(list, 104)))), 0);
    const JsonDocument after = user();
    const JsonValue hired = rd(after)["hl"];
    ASSERT_EQ(hired.size(), heroes + 1);
    EXPECT_EQ(hired.at(heroes)["hn"].toInt32(), 26);
    EXPECT_EQ(hired.at(heroes)["pos"].toInt32(), -1);
}

TEST_F(VillageEventCommands, JoiningMakesTheRewardReadyAndThePartnerCodeIsGivenOnce) {
    const JsonDocument list = send(8021, "null");
    // The reward is refused until the player has joined. Joining works once, and the claim built
    // from the same old list then goes through.
    EXPECT_NE(rc(send(8022, claim(event(list, 109)))), 0);
    ASSERT_EQ(rc(send(8027, R"({"evn":109})")), 0);
    EXPECT_NE(rc(send(8027, R"({"evn":109})")), 0);
    ASSERT_EQ(rc(send(8022, claim(event(list, 109)))), 0);
    // Compared with a fixed total and not with an earlier reading, so it depends on what a new
    // character owns as well as on the reward.
    EXPECT_EQ(userValue("dia"), 5);
    // Event 102 is one whose reward was never waiting on a join, so joining it is refused.
    EXPECT_NE(rc(send(8027, R"({"evn":102})")), 0);

    const JsonDocument code = send(8026, R"({"evn":111})");
    ASSERT_EQ(rc(code), 0);
    EXPECT_FALSE(rd(code)["cn"].toString().empty());
    EXPECT_EQ(rd(code)["link"].toString(), "https://partner.solvane.example");
    EXPECT_NE(rc(send(8026, R"({"evn":111})")), 0);
    // The first list still holds the state from before the code was given, so the taken state, 2,
    // has to come from a new one.
    const JsonDocument again = send(8021, "null");
    EXPECT_EQ(event(again, 111)["rtst"].toInt32(), 2);
}

TEST_F(VillageEventCommands, CouponsAnswerWhatBecameOfTheCode) {
    const int64_t gold = userValue("gd");
    // The order matters: the first entry spends the code that the second tries again. The third is
    // the same code one character short, 15 instead of 16, and gets an answer different from that
    // of an unknown code of full length.
    const struct {
        const char* code;
        const char* answer;
    } cases[] = {
        {"GOLDENSOLVANE001", "200"},      {"GOLDENSOLVANE001", "ERR-1002"}, {"GOLDENSOLVANE00", "ERR-1005"},
        {"NOSUCHCODE000000", "ERR-1000"}, {"OLDWINTERGIFT004", "ERR-1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const JsonDocument answer = send(8023, std::string(R"({"cpno":")") + c.code + R"("})");
        // A refused coupon is still an answered request: the result code is 0 either way, and what
        // became of the code stands in irc.
        ASSERT_EQ(rc(answer), 0);
        EXPECT_EQ(rd(answer)["irc"].toString(), c.answer);
    }
    // Read after all five tries: the one accepted code paid 500, and neither its repeat nor the
    // refused codes added anything.
    EXPECT_EQ(userValue("gd"), gold + 500);
}

TEST_F(VillageEventCommands, TheReviewFundAndPotionPayOncePerTurn) {
    // The expected reward comes from the server's own table, so the test keeps up when the sample
    // setting changes.
    const SettingTemplate& setting = server_->templates().setting();
    const int64_t rubies = userValue("rb");
    ASSERT_EQ(rc(send(8024, "null")), 0);
    EXPECT_EQ(userValue("rb"), rubies + setting.revieweventrewardruby);
    EXPECT_EQ(userValue("rv"), 1);
    EXPECT_NE(rc(send(8024, "null")), 0);

    // A new character has neither the fund nor the potion yet.
    EXPECT_NE(rc(send(1203, "null")), 0);
    EXPECT_NE(rc(send(1205, "null")), 0);
    // Opens the functions for the player and sets up the potion's refusal: ee is left at 3 on
    // purpose. The fund does not look at it and still pays.
    edit([](server::PlayerRecord& player) {
        player.game.ui.ofn = 9999;
        player.game.ui.ee = 3;
        player.game.ui.kprt = 0;
    });
    const int64_t gold = userValue("gd");
    ASSERT_EQ(rc(send(1203, "null")), 0);
    EXPECT_GT(userValue("gd"), gold);
    // btkf records that the fund was taken, and the next request is refused.
    EXPECT_EQ(userValue("btkf"), 1);
    EXPECT_NE(rc(send(1203, "null")), 0);

    // Extra energy still unspent: no potion.
    EXPECT_NE(rc(send(1205, "null")), 0);
    // Nothing but ee changes here, so the success that follows shows that the leftover energy was
    // the reason for the refusal.
    edit([](server::PlayerRecord& player) { player.game.ui.ee = 0; });
    ASSERT_EQ(rc(send(1205, "null")), 0);
    EXPECT_GT(userValue("ee"), 0);
    EXPECT_GT(userValue("kprt"), 0);
    // The potion has just filled ee again. It is emptied once more so that the last refusal can't
    // come from unspent energy and must come from the potion having been taken already.
    edit([](server::PlayerRecord& player) { player.game.ui.ee = 0; });
    EXPECT_NE(rc(send(1205, "null")), 0);
}

}  // namespace
