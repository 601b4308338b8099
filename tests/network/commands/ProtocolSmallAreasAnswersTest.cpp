// The answers of the ruby purchase, the mail box, the encyclopedia and the achievements.
#include <string>

#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "network/commands/AchievementNetwork.h"
#include "network/commands/DeliveryNetwork.h"
#include "network/commands/EncyclopediaNetwork.h"
#include "network/commands/PayNetwork.h"

namespace {

using ProtocolPayAnswers = ProtocolAnswerTest;
using ProtocolDeliveryAnswers = ProtocolAnswerTest;
using ProtocolAchievementAnswers = ProtocolAnswerTest;

// Feeds hand-written JSON answers to the network objects and checks where the values land. Each
// test wraps a body and its command number with result and answer, passes it to feed, then reads
// either the getters of that network object or the shared ex_p objects. The shared objects keep
// their contents from one feed to the next inside a test, so the order of the steps matters.
TEST_F(ProtocolPayAnswers, PurchaseResultAndGrantedItem) {
    // The two numbers lie on either side of the granted 80001002, so an item merely appended would
    // end up at index 2 and fail the check of index 1.
    ex_pUserGameInfo->ownItems = {{.on = 70001005}, {.on = 90001001}};
    PayNetwork network;
    feed(network, answer(result(1301, R"({"valid":1,"rb":300,"lgt":2,"lgc":1,
        "lg":{"on":80001002,"in":80001,"cnt":2,"dslv":0,"dsp1t":0,"dsp1v":0,"dsp2t":0,"dsp2v":0,"dsp3t":0,"dsp3v":0}})")));
    auto purchase = network.getPayAuthResultData();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->valid, 1);
    EXPECT_EQ(purchase->ruby, 300);
    EXPECT_EQ(purchase->luckyItemCount, 1);
    EXPECT_EQ(purchase->grantedOwnItemNo, 80001002);
    EXPECT_EQ(purchase->grantedCount, 2);
    EXPECT_EQ(network.getServerTime(), 1700000100);
    const auto& items = ex_pUserGameInfo->ownItems;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].on, 80001002) << "the owned items stay ascending";

    PayNetwork plain;
    // Without lg nothing is granted: the item number reads 0 and the list stays at the three items
    // left by the first purchase.
    feed(plain, answer(result(1301, R"({"valid":0,"rb":0,"lgt":0,"lgc":0})")));
    purchase = plain.getPayAuthResultData();
    EXPECT_EQ(purchase->grantedItemNo, 0);
    EXPECT_EQ(ex_pUserGameInfo->ownItems.size(), 3u);

    PayNetwork failed;
    // The third argument marks the command as failed. The body still says valid 1, so the null
    // result shows that it is not used.
    feed(failed, answer(result(1301, R"({"valid":1,"rb":5})", 3)));
    EXPECT_EQ(failed.getPayAuthResultData(), nullptr);
    EXPECT_EQ(failed.getServerTime(), 0);
}

TEST_F(ProtocolPayAnswers, PromotionFields) {
    PayNetwork network;
    feed(network, answer(result(1302, R"({"arbr":10,"earbr":20,"stime":1700000000,"etime":1700086400})")));
    EXPECT_EQ(network.getDefaultBonusRuby(), 10);
    EXPECT_EQ(network.getEventBonusRuby(), 20);
    EXPECT_EQ(network.getEventStartTime(), 1700000000);
    EXPECT_EQ(network.getEventEndTime(), 1700086400);
    EXPECT_EQ(network.getServerTime(), 1700000100);
}

TEST_F(ProtocolDeliveryAnswers, MailListAndReceive) {
    // The old mail is a marker: a size of 1 after the feed proves that the answer replaces the
    // list instead of adding to it.
    ex_pItemDeliveryList->mails.push_back({.message = "old"});
    DeliveryNetwork list;
    feed(list, answer(result(8080, R"({"dl":[{"message":"Welcome back","source":"gm","status":"new","expiredTime":100,
        "requestKey":"k1","toPlayerKey":"p","postboxId":"b","itemAmount":5,"uuid":1,"usedTime":0,"readTime":0,
        "toGameId":"g","itemCode":"2:300","metaData":"","fromPlayerKey":"f","fromGameId":"h","registTime":90,"limitation":1}]})")));
    ASSERT_EQ(ex_pItemDeliveryList->mails.size(), 1u);
    EXPECT_EQ(ex_pItemDeliveryList->mails[0].requestKey, "k1");
    EXPECT_EQ(ex_pItemDeliveryList->mails[0].itemCode, "2:300");
    DeliveryNetwork empty;
    feed(empty, answer(result(8080, R"({"dl":[]})")));
    EXPECT_TRUE(ex_pItemDeliveryList->mails.empty());

    DeliveryNetwork first;
    feed(first, answer(result(8081, R"({"success":1,"itemtype":4,"itemcnt":2,"itempno":10001,"itemetc1":3,
        "item":[{"on":10001001,"in":10001,"cnt":1},{}]})")));
    const xItemDeliveryGetItem& received = *ex_pItemDeliveryGetItem;
    EXPECT_EQ(received.itempno, 10001);
    ASSERT_EQ(received.items.size(), 1u) << "an element without members is skipped";
    EXPECT_TRUE(ex_pUserGameInfo->ownItems.empty()) << "the mail screen adds the items";
    DeliveryNetwork second;
    // This answer omits itempno, itemetc1 and item. The two numbers keep 10001 and 3 from the
    // first answer, but the item list is emptied.
    feed(second, answer(result(8081, R"({"success":1,"itemtype":1,"itemcnt":50})")));
    EXPECT_EQ(received.itemtype, 1);
    EXPECT_EQ(received.itempno, 10001) << "an absent item number keeps the previous one";
    EXPECT_EQ(received.itemetc1, 3);
    EXPECT_TRUE(received.items.empty());
}

TEST_F(ProtocolAchievementAnswers, EncyclopediaRewardAndAchievementList) {
    EncyclopediaNetwork encyclopedia;
    // One answer feeds two places: eqlv ends up in ui.meeqlv, the flags in an entry of
    // makeEncyclopedia.
    feed(encyclopedia, answer(result(8013, R"({"eqlv":4,"bmw":1,"bmh":1,"bma":0,"bms":1,"bmn":0,"bmr":1,"rst":1})")));
    ASSERT_EQ(ex_pUserGameInfo->makeEncyclopedia.size(), 1u);
    EXPECT_EQ(ex_pUserGameInfo->makeEncyclopedia[0].bmr, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.meeqlv, 4);

    // Entry 99 must survive the failed answer and then vanish with the good one, which leaves 2
    // entries rather than 3.
    ex_pAchievementList->achievements.push_back({.at = 99});
    AchievementNetwork failed;
    feed(failed, answer(result(8011, R"([{"at":1,"pn":2,"tgll":3}])", 2)));
    ASSERT_EQ(ex_pAchievementList->achievements.size(), 1u);
    EXPECT_EQ(ex_pAchievementList->achievements[0].at, 99);

    AchievementNetwork list;
    feed(list, answer(result(8011, R"([{"at":1,"pn":2,"tgll":3},{"at":4,"pn":5,"tgll":6}])")));
    ASSERT_EQ(ex_pAchievementList->achievements.size(), 2u);
    EXPECT_EQ(ex_pAchievementList->achievements[1].tgll, 6);
}

}  // namespace
