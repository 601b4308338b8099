// The ruins' commands and the fuel purchase against the local server itself: each takes only the next ruin, the
// ruin the upgrade order offers, its price and the purchases left today, and changes nothing when it refuses; a
// retake fights the occupier and frees the ruin when won.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

// The user number written into a ruin's "pun" to make it occupied; a lost retake must return it
// unchanged.
constexpr int kCorwin = 900006;

// Each test sets its starting state with edit, past the commands, then sends requests and reads
// the result back through user(), so a check covers what the server holds and not just what its
// answer claims.
class RuinsCommands : public testing_support::ServerSessionFixture {
  protected:
    RuinsCommands() : ServerSessionFixture("ruins", "Captain") {}

    // Ruins 1 (level 2) and 2 (level 1) open; ruin 3 takes three keys (3 ruby each) and six pieces of 20014,
    // of which the player owns two (2 ruby each): 17 ruby.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xUserGameInfo& game = player.game;
            game.ui.mhlv = 40;
            game.ui.rb = 500;
            game.ui.dia = 100;
            // The uneven levels matter: ruin 2 lags behind ruin 1, so it is the one the upgrade
            // order offers, and ruin 3 is the next to open.
            for (const auto& [number, level] : {std::pair{1, 2}, std::pair{2, 1}}) {
                xOpendRuinsData ruin;
                ruin.rn = number;
                ruin.lv = level;
                ruin.ert = 0;
                game.openedRuins.push_back(ruin);
            }
            // Without these two pieces ruin 3 would cost 3 x 3 + 6 x 2 = 21 ruby; owning them
            // leaves 3 x 3 + 4 x 2 = 17.
            game.ownItems.push_back({.on = 20014000, .in = 20014, .cnt = 2});
            game.ownItemsChanged();
        });
    }
    // Finds a ruin by its "rn", not by its place in the list. A ruin that isn't listed gives a
    // default value and fails nothing here, so the caller's comparison has to notice it.
    JsonValue ruin(JsonDocument& doc, int number) {
        JsonValue list = rd(doc)["rl"];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list.at(i)["rn"].toInt32() == number) {
                return list.at(i);
            }
        }
        return {};
    }
    // Asks the server anew on each call, so it can be compared before and after a command.
    int rubies() { return rd(user())["ui"]["rb"].toInt32(); }
};

TEST_F(RuinsCommands, OpeningTakesOnlyTheNextRuinForThePriceOfWhatIsMissing) {
    struct Refused {
        const char* what;
        const char* params;
    };
    for (const Refused& refused :
         {Refused{"not the next ruin", R"({"rn":4,"rb":0})"}, Refused{"an opened ruin", R"({"rn":2,"rb":0})"},
          Refused{"past the ten", R"({"rn":11,"rb":0})"}, Refused{"not the price", R"({"rn":3,"rb":16})"},
          Refused{"no params", "null"}}) {
        SCOPED_TRACE(refused.what);
        EXPECT_NE(rc(send(6001, refused.params)), 0);
    }
    // One check after the loop is enough: a charge made by any of the refused requests would leave
    // less than 500.
    EXPECT_EQ(rubies(), 500);
    // The request refused above at 16 passes with one ruby more, and 500 - 17 leaves 483.
    EXPECT_EQ(rc(send(6001, R"({"rn":3,"rb":17})")), 0);
    JsonDocument after = user();
    EXPECT_EQ(rd(after)["ui"]["rb"].toInt32(), 483);
    EXPECT_EQ(ruin(after, 3)["lv"].toInt32(), 1);
    EXPECT_EQ(ruin(after, 3)["ert"].toInt32(), 0);
}

TEST_F(RuinsCommands, TheUpgradeTakesTheRuinTheOrderOffersAndItsLevel) {
    // Ruin 2 (level 1, below ruin 1) is offered; at VIP 0 the highest level is 2.
    EXPECT_NE(rc(send(6002, R"({"rn":1,"lv":3,"rb":120})")), 0);
    // The right ruin but a skipped level, then the right level at one ruby too little.
    EXPECT_NE(rc(send(6002, R"({"rn":2,"lv":3,"rb":100})")), 0);
    EXPECT_NE(rc(send(6002, R"({"rn":2,"lv":2,"rb":99})")), 0);
    EXPECT_EQ(rubies(), 500);
    EXPECT_EQ(rc(send(6002, R"({"rn":2,"lv":2,"rb":100})")), 0);
    JsonDocument after = user();
    EXPECT_EQ(rd(after)["ui"]["rb"].toInt32(), 400);
    EXPECT_EQ(ruin(after, 2)["lv"].toInt32(), 2);
    // Both at the VIP's level: nothing more is offered.
    EXPECT_NE(rc(send(6002, R"({"rn":1,"lv":3,"rb":120})")), 0);
}

TEST_F(RuinsCommands, FuelIsSoldAtTheDaysPriceUpToTheVipLimit) {
    // Read from the server's own table, so the expected prices follow the setting.
    const int base = server_->templates().setting().normalbuybasicruby;
    edit([](server::PlayerRecord& player) { player.game.ui.rafc = 0; });
    // The second purchase's price is refused for the first, and the refusal must not count as a
    // purchase: the next request still pays the base price.
    EXPECT_NE(rc(send(6011, R"({"rb":)" + std::to_string(2 * base) + "}")), 0);
    // VIP 0 buys twice a day.
    EXPECT_EQ(rc(send(6011, R"({"rb":)" + std::to_string(base) + "}")), 0);
    EXPECT_EQ(rc(send(6011, R"({"rb":)" + std::to_string(2 * base) + "}")), 0);
    // The price continues the series, so it is the limit of two that this request runs into.
    EXPECT_NE(rc(send(6011, R"({"rb":)" + std::to_string(3 * base) + "}")), 0);
    JsonDocument after = user();
    EXPECT_EQ(rd(after)["ui"]["rafc"].toInt32(), 2);
    EXPECT_EQ(rd(after)["ui"]["dfbc"].toInt32(), 2);
    // The two purchases cost base + 2 x base.
    EXPECT_EQ(rd(after)["ui"]["rb"].toInt32(), 500 - 3 * base);
}

TEST_F(RuinsCommands, AWonRetakeFreesTheRuinAndTheBonusCostsDia) {
    const std::int64_t now = server_->clock().now();
    const int price = server_->templates().setting().plundererbuffattackdia;
    edit([now](server::PlayerRecord& player) {
        // The argument is the ruin's number, not a zero-based position: only two ruins are open,
        // and the requests below name "rn" 2.
        xOpendRuinsData* held = player.game.getOpenRuinsDataAtIndex(2);
        held->pun = kCorwin;
        held->pnick = "Corwin";
        held->pmhn = 6;
        held->art = static_cast<std::int32_t>(now + 3600);
    });
    // A ruin nobody occupies, no such ruin, and an attack type that is none.
    for (const char* refused : {R"({"rn":1,"at":0})", R"({"rn":12,"at":0})", R"({"rn":2,"at":5})"}) {
        SCOPED_TRACE(refused);
        EXPECT_NE(rc(send(2061, refused)), 0);
    }

    // The outcome is fixed, so the test doesn't depend on how strong either side is.
    server_->controls().setFightOutcome(false);
    JsonDocument lost = send(2061, R"({"rn":2,"at":1})");
    // A lost fight is still a successful command: "rc" is 0 and the loss shows only in "result".
    ASSERT_EQ(rc(lost), 0);
    EXPECT_EQ(rd(lost)["result"].toInt32(), 1);
    EXPECT_EQ(rd(lost)["at"].toInt32(), 1);
    EXPECT_EQ(rd(lost)["ord"]["pun"].toInt32(), kCorwin);
    EXPECT_TRUE(rd(lost)["combatdata"].isObject());
    // The bonus is paid for the attack, not for the victory, so the loss costs it too.
    EXPECT_EQ(rd(user())["ui"]["dia"].toInt32(), 100 - price);

    server_->controls().setFightOutcome(true);
    // The loss left the ruin occupied, so it can be fought again at once; with "at" 0 the dia must
    // stay where the first attack left it.
    JsonDocument won = send(2061, R"({"rn":2,"at":0})");
    ASSERT_EQ(rc(won), 0);
    EXPECT_EQ(rd(won)["ord"]["pun"].toInt32(), -1);
    EXPECT_EQ(rd(won)["ord"]["art"].toInt32(), -1);
    JsonDocument after = user();
    EXPECT_EQ(ruin(after, 2)["pun"].toInt32(), -1);
    EXPECT_EQ(rd(after)["ui"]["dia"].toInt32(), 100 - price);
}

TEST_F(RuinsCommands, AShieldBeforeTheRetakeAnswersResultTwoWithoutChargingTheBonus) {
    const std::int64_t now = server_->clock().now();
    edit([now](server::PlayerRecord& player) {
        xOpendRuinsData* held = player.game.getOpenRuinsDataAtIndex(2);
        held->pun = kCorwin;
        held->pnick = "Corwin";
        held->pmhn = 6;
        held->art = static_cast<std::int32_t>(now + 3600);
        // Shield and occupation both still run when the request arrives, so the occupier alone
        // would have allowed the fight.
        held->set = static_cast<std::int32_t>(now + 600);
    });
    // The bonus attack is requested on purpose: a plain one would leave the dia at 100 in any case
    // and prove nothing about the charge.
    JsonDocument answer = send(2061, R"({"rn":2,"at":1})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["result"].toInt32(), 2);
    EXPECT_EQ(rd(user())["ui"]["dia"].toInt32(), 100);
}

}  // namespace
