// The heaven ruins' commands against the local server itself: opening and upgrading take only the next ruin and
// the ruin the order offers; the heaven fuel has no daily limit; an exploration takes one fuel and owes a slot
// of the count drawn; a re-match spends a free one, bonus ones first, or
// exactly the price, and never lowers the count; the box pays by the count once and clears the slot. A refusal changes
// nothing.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeavenRuinCommands : public testing_support::ServerSessionFixture {
  protected:
    HeavenRuinCommands() : ServerSessionFixture("heavenruins", "Skyfarer") {}

    // Heaven ruin 1 open at level 1; ruin 2 takes two Heaven Keys (3 ruby each) and four pieces of 20013 (2 ruby
    // each), of which the player owns one key: 11 ruby.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xUserGameInfo& game = player.game;
            game.ui.mhlv = 40;
            game.ui.rb = 500;
            game.ui.rhfc = 2;
            game.ui.hfurt = 0;
            game.ui.dsrc = 9;  // one of the day's ten free re-matches left
            game.ui.rsrc = 1;
            xOpendHeavenRuinsData ruin;
            ruin.rn = 1;
            ruin.lv = 1;
            ruin.ert = 0;
            game.openedHeavenRuins.push_back(ruin);
            game.ownItems.push_back({.on = 20106000, .in = 20106, .cnt = 1});
            game.ownItemsChanged();
        });
    }
    JsonValue ui(JsonDocument& doc) { return rd(doc)["ui"]; }
    JsonValue heavenRuin(JsonDocument& doc, int number) {
        JsonValue list = rd(doc)["hrl"];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list.at(i)["rn"].toInt32() == number) {
                return list.at(i);
            }
        }
        return {};
    }
};

TEST_F(HeavenRuinCommands, OpeningAndUpgradingFollowTheHeavenOrder) {
    for (const char* refused : {R"({"rn":3,"rb":0})", R"({"rn":9,"rb":0})", R"({"rn":2,"rb":10})", "null"}) {
        EXPECT_NE(rc(send(6020, refused)), 0) << refused;
    }
    EXPECT_EQ(rc(send(6020, R"({"rn":2,"rb":11})")), 0);
    JsonDocument opened = user();
    EXPECT_EQ(ui(opened)["rb"].toInt32(), 489);
    EXPECT_EQ(heavenRuin(opened, 2)["lv"].toInt32(), 1);
    EXPECT_EQ(rd(opened)["rl"].size(), 0u);  // the airship ruins are untouched

    // Ruin 1 rises first (100 ruby); then ruin 2, which lags behind it; ruin 1 again only with ruin 8 level.
    EXPECT_NE(rc(send(6021, R"({"rn":2,"lv":2,"rb":200})")), 0);
    EXPECT_NE(rc(send(6021, R"({"rn":1,"lv":2,"rb":99})")), 0);
    EXPECT_EQ(rc(send(6021, R"({"rn":1,"lv":2,"rb":100})")), 0);
    EXPECT_EQ(rc(send(6021, R"({"rn":2,"lv":2,"rb":200})")), 0);
    EXPECT_NE(rc(send(6021, R"({"rn":1,"lv":3,"rb":240})")), 0);
    JsonDocument raised = user();
    EXPECT_EQ(ui(raised)["rb"].toInt32(), 189);
    EXPECT_EQ(heavenRuin(raised, 1)["lv"].toInt32(), 2);
    EXPECT_EQ(heavenRuin(raised, 2)["lv"].toInt32(), 2);
}

TEST_F(HeavenRuinCommands, HeavenFuelHasNoDailyLimit) {
    for (int price = 10; price <= 50; price += 10) {
        EXPECT_NE(rc(send(6023, R"({"rb":)" + std::to_string(price + 1) + "}")), 0);
        EXPECT_EQ(rc(send(6023, R"({"rb":)" + std::to_string(price) + "}")), 0) << price;
    }
    JsonDocument after = user();
    EXPECT_EQ(ui(after)["rb"].toInt32(), 350);
    EXPECT_EQ(ui(after)["dhfbc"].toInt32(), 5);
    EXPECT_EQ(ui(after)["rhfc"].toInt32(), 7);
}

TEST_F(HeavenRuinCommands, AnExplorationOwesTheSlotUntilItsBoxIsOpened) {
    EXPECT_NE(rc(send(6022, R"({"rn":2})")), 0);  // not opened
    server_->controls().queueDraws({2});          // three matches
    JsonDocument explored = send(6022, R"({"rn":1})");
    ASSERT_EQ(rc(explored), 0);
    EXPECT_EQ(rd(explored)["src"].toInt32(), 3);
    EXPECT_EQ(rd(explored)["rhf"].toInt32(), 1);
    EXPECT_GT(rd(explored)["hfrs"].toInt32(), 0);  // below the top the recovery starts
    EXPECT_NE(rc(send(6022, R"({"rn":1})")), 0);   // it waits now, and a slot is owed

    // Free re-matches: the bonus one, then the day's last; then only for exactly the price (1 ruby).
    server_->controls().queueDraws({0, 1});
    JsonDocument first = send(8060, R"({"rb":0})");
    ASSERT_EQ(rc(first), 0);
    EXPECT_EQ(rd(first)["src"].toInt32(), 3);  // a draw of nothing keeps the matches
    EXPECT_EQ(rd(send(8060, R"({"rb":0})"))["src"].toInt32(), 4);
    EXPECT_NE(rc(send(8060, R"({"rb":0})")), 0);
    EXPECT_NE(rc(send(8060, R"({"rb":2})")), 0);
    server_->controls().queueDraws({2});
    EXPECT_EQ(rd(send(8060, R"({"rb":1})"))["src"].toInt32(), 6);
    EXPECT_NE(rc(send(8060, R"({"rb":1})")), 0);  // six leave nothing to re-match
    JsonDocument spun = user();
    EXPECT_EQ(ui(spun)["rsrc"].toInt32(), 0);
    EXPECT_EQ(ui(spun)["dsrc"].toInt32(), 10);
    EXPECT_EQ(ui(spun)["rb"].toInt32(), 499);
    EXPECT_EQ(ui(spun)["hbsrc"].toInt32(), 6);

    EXPECT_NE(rc(send(8061, R"({"src":5})")), 0);
    JsonDocument box = send(8061, R"({"src":6})");
    ASSERT_EQ(rc(box), 0);
    JsonValue gifts = rd(box)["rl"];
    ASSERT_EQ(gifts.size(), 4u);
    EXPECT_EQ(gifts.at(0)["rgt"].toInt32(), 6);
    EXPECT_EQ(gifts.at(0)["rcnt"].toInt32(), 6000);
    EXPECT_EQ(gifts.at(3)["rgt"].toInt32(), 12);
    EXPECT_EQ(rd(box)["hroi"]["in"].toInt32(), 20106);  // a key toward ruin 2
    EXPECT_NE(rc(send(8061, R"({"src":6})")), 0);       // paid once
    JsonDocument after = user();
    EXPECT_EQ(ui(after)["hbsrc"].toInt32(), 0);
    EXPECT_EQ(ui(after)["sps"].toInt32() >= 12, true);
}

}  // namespace
