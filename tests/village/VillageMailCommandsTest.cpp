// The mail box's and the lucky box's commands against the local server itself, over the sample tables: the
// starting mail, receiving an entry once, and the lucky box's price and refusals.
#include <gtest/gtest.h>

#include "localserver/Json.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingMail.h"
#include "support/ServerSessionFixture.h"

namespace {

// Sends the mail box's and lucky box's commands to a local server session: 8080 lists the waiting
// mail, 8081 receives one entry by its request key, 8058 buys a box. A receive needs a key from a
// list answer, so the mail tests list first and pick their key out of "dl". State is prepared with
// edit() on the player's record and read back through user(), so the tests compare what a command
// answered with what the player then holds.
class VillageMailCommands : public testing_support::ServerSessionFixture {
  protected:
    VillageMailCommands() : ServerSessionFixture("mailer", "Mailer") {}

    // Returns the first entry of "il" with this template number, or an empty value when there is
    // none. A second stack of the same template would go unseen here.
    JsonValue ownItem(const JsonDocument& user, int32_t templateNo) {
        for (const JsonValue item : rd(user)["il"]) {
            if (item["in"].toInt32() == templateNo) {
                return item;
            }
        }
        return JsonValue();
    }
};

TEST_F(VillageMailCommands, StartingMailIsReceivedOnce) {
    // "dlc" counts the waiting entries: it matches the size of the list below and falls to 2 after
    // one receive.
    EXPECT_EQ(rd(user())["dlc"].toInt32(), 3);
    const JsonDocument list = send(8080, "{}");
    ASSERT_EQ(rc(list), 0);
    const JsonValue mails = rd(list)["dl"];
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails.at(2)["itemCode"].toString(), "1:90001");
    // An item code is the type and the number joined by a colon: "1:20001" comes back in the
    // receive answer as itemtype 1 and itempno 20001.
    EXPECT_EQ(mails.at(1)["itemCode"].toString(), "1:20001");
    EXPECT_EQ(mails.at(1)["itemAmount"].toInt32(), 3);
    const std::string key = mails.at(1)["requestKey"].toString();

    const JsonDocument received = send(8081, R"({"rk":")" + key + R"("})");
    ASSERT_EQ(rc(received), 0);
    const JsonValue answer = rd(received);
    EXPECT_EQ(answer["success"].toInt32(), 1);
    EXPECT_EQ(answer["itemtype"].toInt32(), 1);
    EXPECT_EQ(answer["itemcnt"].toInt32(), 3);
    EXPECT_EQ(answer["itempno"].toInt32(), 20001);
    ASSERT_EQ(answer["item"].size(), 1u);
    // Numbered as the client numbers a template it lacks: serial 0.
    EXPECT_EQ(answer["item"].at(0)["on"].toInt32(), 20001000);
    EXPECT_EQ(answer["item"].at(0)["cnt"].toInt32(), 3);

    const JsonDocument after = user();
    EXPECT_EQ(rd(after)["dlc"].toInt32(), 2);
    EXPECT_EQ(ownItem(after, 20001)["cnt"].toInt32(), 3);

    // The same key again, or one never sent, gives nothing.
    for (const std::string& again : {key, std::string("mail-none")}) {
        // A refused receive is still a valid answer: rc stays 0 and "success" is 0, unlike the
        // lucky box, whose refusals come as a non-zero rc.
        const JsonDocument refused = send(8081, R"({"rk":")" + again + R"("})");
        ASSERT_EQ(rc(refused), 0);
        EXPECT_EQ(rd(refused)["success"].toInt32(), 0);
    }
    EXPECT_EQ(ownItem(user(), 20001)["cnt"].toInt32(), 3);
    EXPECT_EQ(rd(send(8080, "{}"))["dl"].size(), 2u);
}

TEST_F(VillageMailCommands, StacksAndDivineItemsByTheirRules) {
    edit([](server::PlayerRecord& player) {
        server::addMail(player, "more potions", 1, 20001, 7);
        server::addMail(player, "potions again", 1, 20001, 2);
        server::addMail(player, "a relic at no position", 11, 10, 1);
        server::addMail(player, "a relic", 11, 3, 2);
    });
    const JsonDocument list = send(8080, "{}");
    const JsonValue mails = rd(list)["dl"];
    // The four come after the starting mail.
    ASSERT_EQ(mails.size(), 7u);
    // The keys come from the one list taken before any receive, so index 0 to 3 keeps meaning the
    // same added mail while entries leave the server.
    auto receive = [&](size_t index) {
        return send(8081, R"({"rk":")" + mails.at(3 + index)["requestKey"].toString() + R"("})");
    };
    receive(0);
    const JsonDocument second = receive(1);
    EXPECT_EQ(rd(second)["item"].at(0)["on"].toInt32(), 20001000);
    EXPECT_EQ(rd(second)["item"].at(0)["cnt"].toInt32(), 2);  // what came, not the stack
    // Both deliveries end in one stack: 7 + 2 = 9.
    EXPECT_EQ(ownItem(user(), 20001)["cnt"].toInt32(), 9);

    // The stock has ten positions, 0 to 9, so position 10 is refused and its mail stays waiting.
    EXPECT_EQ(rd(receive(2))["success"].toInt32(), 0);
    EXPECT_EQ(rd(receive(3))["success"].toInt32(), 1);
    const JsonDocument after = user();
    const JsonValue stock = rd(after)["odil"];
    ASSERT_EQ(stock.size(), 10u);
    EXPECT_EQ(stock.at(3).toInt32(), 2);
    // Seven entries less the three received leave 4, the refused relic among them.
    EXPECT_EQ(rd(after)["dlc"].toInt32(), 4);
}

TEST_F(VillageMailCommands, AMaterialGoesToTheStackTheAnswerNamesAsTheClientAddsIt) {
    edit([](server::PlayerRecord& player) {
        player.game.ownItems.push_back({.on = 20011000, .in = 20011, .cnt = 5});
        player.game.ownItems.push_back({.on = 20011001, .in = 20011, .cnt = 5});
        player.game.ownItemsChanged();
        server::addMail(player, "ore", 1, 20011, 3);
    });
    const JsonDocument list = send(8080, "{}");
    const JsonValue mails = rd(list)["dl"];
    std::string key;
    for (size_t i = 0; i < mails.size(); ++i) {
        if (mails.at(i)["itemCode"].toString() == "1:20011") {
            key = mails.at(i)["requestKey"].toString();
        }
    }
    ASSERT_FALSE(key.empty());
    const JsonDocument answer = send(8081, R"({"rk":")" + key + R"("})");
    ASSERT_EQ(rd(answer)["success"].toInt32(), 1);
    // The client adds a delivery to the stack whose number the answer gives, so it has to name one
    // the player holds. Here that is the first stack, 5 + 3 = 8, and the second stays at 5.
    EXPECT_EQ(rd(answer)["item"].at(0)["on"].toInt32(), 20011000);
    EXPECT_EQ(rd(answer)["item"].at(0)["cnt"].toInt32(), 3);
    edit([](server::PlayerRecord& player) {
        EXPECT_EQ(player.game.getOwnItemAtOwnerItemNo(20011000)->cnt, 8);
        EXPECT_EQ(player.game.getOwnItemAtOwnerItemNo(20011001)->cnt, 5);
    });
}

TEST_F(VillageMailCommands, LuckyBoxTakesItsPriceAndGivesOneReward) {
    // A level-1 player is offered no box.
    EXPECT_NE(rc(send(8058, R"({"ver":1,"rb":30})")), 0);
    // Forty rubies pay for one box at 30 and leave 10, too few for a second.
    edit([](server::PlayerRecord& player) {
        player.game.ui.mhlv = 12;
        player.game.ui.rb = 40;
    });
    EXPECT_NE(rc(send(8058, R"({"ver":2,"rb":60})")), 0);  // the box of another level range
    EXPECT_NE(rc(send(8058, R"({"ver":1,"rb":1})")), 0);   // a price that is not the box's
    EXPECT_EQ(rd(user())["ui"]["rb"].toInt32(), 40);

    const JsonDocument bought = send(8058, R"({"ver":1,"rb":30})");
    ASSERT_EQ(rc(bought), 0);
    const JsonValue answer = rd(bought);
    EXPECT_EQ(answer["result"].toInt32(), 1);
    const int kind = answer["reward"]["rgt"].toInt32();
    EXPECT_TRUE((kind >= 1 && kind <= 9)) << kind;
    EXPECT_FALSE(answer["cmt1"].toString().empty());
    const int ruby = rd(user())["ui"]["rb"].toInt32();
    // Kind 5 pays rubies into the same balance the price came from: 40 - 30 = 10, and a reward of
    // 5 would make it 15.
    EXPECT_EQ(ruby, kind == 5 ? 10 + answer["reward"]["rcnt"].toInt32() : 10);

    // Ten rubies do not buy another.
    if (kind != 5) {
        EXPECT_NE(rc(send(8058, R"({"ver":1,"rb":30})")), 0);
        EXPECT_EQ(rd(user())["ui"]["rb"].toInt32(), 10);
    }
}

}  // namespace
