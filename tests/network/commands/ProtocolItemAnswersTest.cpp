// The answers of the item area.
#include <string>

#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "data/rules/Deliveries.h"
#include "data/rules/Inventory.h"
#include "network/commands/ItemNetwork.h"

namespace {

using ProtocolItemAnswers = ProtocolAnswerTest;

// Writes a JSON array of consecutive numbers: numbers(90001, 25) gives 90001 to 90025. The comma
// goes before each entry but the first, so a count of 0 gives a valid empty array.
std::string numbers(int from, int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::to_string(from + i);
    }
    return text + "]";
}

TEST_F(ProtocolItemAnswers, BlackMarketAndSoulList) {
    ItemNetwork network;
    feed(network, answer(result(4009, R"({"bmrt":1700003600,"in1":10001,"cnt1":1,"so1":0,"in2":20002,"cnt2":2,"so2":1,
        "in3":30003,"cnt3":3,"so3":0})") +
                         "," +
                         result(4011, R"({"cpsyno":4,"cnt":25,"idx":2,"sins":)" + numbers(90001, 25) + R"(,"psynos":)" +
                                          numbers(1, 20) + R"(,"dsscs":[7]})")));
    // Both answers are stored in shared records and not in the network object. The keys "in1" to
    // "in3" count from 1, so goods[1] holds the "in2" values.
    const xBlackMarketSale& sale = *ex_pBlackMarketResultList;
    EXPECT_EQ(sale.bmrt, 1700003600);
    EXPECT_EQ(sale.goods[1].in, 20002);
    EXPECT_EQ(sale.goods[1].so, 1);
    EXPECT_EQ(sale.goods[2].cnt, 3);
    const xSoulResultList& souls = *ex_pSoulResultList;
    EXPECT_EQ(souls.cnt, 20) << "a count past the arrays is cut to their 20 places";
    EXPECT_EQ(souls.sins[19], 90020) << "only the first 20 entries are taken";
    EXPECT_EQ(souls.psynos[19], 20);
    // A list may also be shorter than the 20 places: "dsscs" sends one entry and the next place
    // reads 0.
    EXPECT_EQ(souls.dsscs[0], 7);
    EXPECT_EQ(souls.dsscs[1], 0);
}

TEST_F(ProtocolItemAnswers, SummonInSequenceSpendsSixtyFourBitGoldAndAddsTheSouls) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    // The "gd" of the answer is the price, not the new balance. The low half of the gold is 16, so
    // taking off 32 has to borrow from the high half: 4294967312 - 32 = 4294967280. Arithmetic in
    // 32 bits would give -16.
    player.ui.gd = 0x100000010LL;  // the low half is smaller than the price
    // This own number lies between the two that are sent, which shows whether new souls are sorted
    // in or just appended.
    player.ownItems = {{.on = 90001009, .in = 90001, .cnt = 1}};
    ItemNetwork network;
    feed(network, answer(result(4015, R"({"cpsyno":1,"cnt":20,"idx":3,"sins":[],"psynos":[],"dsscs":[],
        "gd":32,"tsc":5,"ssc":40,"dssc":2,"ssl":[
            {"on":90002001,"in":90002,"cnt":1,"de":0,"xp":0,"dslv":0,"dsp1t":0,"dsp1v":0,"dsp2t":0,"dsp2v":0,"dsp3t":0,"dsp3v":0},
            {"on":90001002,"in":90001,"cnt":1,"dslv":0,"dsp1t":0,"dsp1v":0,"dsp2t":0,"dsp2v":0,"dsp3t":0,"dsp3v":0}]})")));
    EXPECT_EQ(player.ui.gd, 0x100000010LL - 32);
    EXPECT_EQ(network.getGoldSpent(), 32);
    EXPECT_EQ(network.getSummonCounter(), 5);
    EXPECT_EQ(network.getResultCount(), 40);
    EXPECT_EQ(network.getDroppedSoulStones(), 2);
    ASSERT_EQ(player.ownItems.size(), 3u);
    EXPECT_EQ(player.ownItems[0].on, 90001002);
    EXPECT_EQ(player.ownItems[1].on, 90001009);
    EXPECT_EQ(player.ownItems[2].on, 90002001);
    // The disks keep the order of the answer, with 90002001 first, whereas the items above are
    // sorted by own number.
    ASSERT_EQ(player.slotDisks.size(), 2u);
    EXPECT_EQ(player.slotDisks[0].on, 90002001);
    EXPECT_EQ(player.slotDisks[1].cnt, 1);
    EXPECT_EQ(ex_pSoulResultList->idx, 3);
}

TEST_F(ProtocolItemAnswers, StimulantAndDragonStoneResultsAreMadeForEveryResult) {
    ItemNetwork failed;
    // The result code is 9 and the record is made all the same. A record that is not null means
    // only that an answer was read; success has to be judged by getRcValue.
    feed(failed, answer(result(4018, R"({"stp":1})", 9)));
    const auto identify = failed.getResultData();
    ASSERT_NE(identify, nullptr);
    EXPECT_EQ(identify->stp, 1);
    EXPECT_EQ(failed.getRcValue(), 9);

    ItemNetwork network;
    // The 4025 entry has a failure code and no "rd" at all, so its record is made with zeros. It
    // stands between two good results, which must still be read.
    feed(network, answer(result(4022, R"({"p1t":1,"p1v":2,"p2t":3,"p2v":4,"p3t":5,"p3v":6})") + "," +
                         R"({"order":1,"cmd":4025,"rc":3})" + "," +
                         result(4023, R"({"success":1,"stlv":4,"p1v":10,"p2v":20,"p3v":30,
                             "fri":{"on":80001001,"in":80001,"cnt":2}})") +
                         "," + result(4024, R"({"gd":500,"ri":{"in":80002,"cnt":4}})")));
    EXPECT_EQ(network.getDragonStoneRefineResultData()->p3v, 6);
    const auto open = network.getDragonStoneOpenResultData();
    ASSERT_NE(open, nullptr) << "a failed result still makes its record";
    EXPECT_EQ(open->pt, 0);
    const auto strengthen = network.getDragonStoneStrengthenResultData();
    EXPECT_EQ(strengthen->stlv, 4);
    // The answer does send pieces, but "success" is 1 and they are ignored. The same item under
    // "success" 0 is kept further down, with its count of 2.
    EXPECT_EQ(strengthen->fri.on, 0) << "a success gives no pieces";
    const auto decomposition = network.getDragonStoneDecompositionResultData();
    EXPECT_EQ(decomposition->gd, 500);
    EXPECT_EQ(decomposition->ri.on, 0);
    EXPECT_EQ(decomposition->ri.cnt, 0) << "without an own number nothing of the item is read";

    ItemNetwork broken;
    feed(broken, answer(result(4023, R"({"success":0,"stlv":3,"fri":{"on":80001001,"in":80001,"cnt":2,"xp":1}})") +
                        "," + result(4024, R"({"gd":1,"ri":{"on":80002003,"in":80002,"cnt":4}})")));
    EXPECT_EQ(broken.getDragonStoneStrengthenResultData()->fri.cnt, 2);
    EXPECT_EQ(broken.getDragonStoneDecompositionResultData()->ri.on, 80002003);

    // The envelope code 2 that the hero commands accept is refused here, and the record stays
    // null.
    ItemNetwork refused;
    feed(refused, answer(result(4018, R"({"stp":1})"), 2));
    EXPECT_EQ(refused.getResultData(), nullptr) << "only an envelope rs of 0 is read";
}

TEST_F(ProtocolItemAnswers, SixSoulAnswers) {
    // The old maximum is set to 77 because the 4028 answer sends 10 and must not store it. The
    // 4027 answer further down does store its 10.
    ex_p6SummonSoulStatus->maxlucky = 77;
    ItemNetwork summon;
    feed(summon, answer(result(4028, R"({"in":90050,"scenedata":{"mac90049":1,"mac90050":2,"mac90051":3,"mac90052":4,
        "mac90053":5,"mac90054":6,"mac90055":7,"mac90056":8,"lucky":9,"maxlucky":10,"nssc":11,"nrb":12,"srt":13}})",
                               4)));
    // This reference to the shared record is taken once and sees each later feed, so the checks
    // below build on one another and their order matters.
    const x6SummonSoulStatus& status = *ex_p6SummonSoulStatus;
    EXPECT_EQ(summon.getSixSoulItemNo(), 90050) << "read whatever the result code";
    // The index is the number in the key minus 90049, so "mac90056" is place 7.
    EXPECT_EQ(status.mac[7], 8);
    EXPECT_EQ(status.maxlucky, 77);
    EXPECT_EQ(status.srt, 13);

    ItemNetwork full;
    feed(full,
         answer(result(4027, R"({"scenedata":{"mac90049":0,"lucky":1,"maxlucky":10,"nssc":0,"nrb":0,"srt":0}})")));
    EXPECT_EQ(status.maxlucky, 10);
    // The answer sends only "mac90049". The other places are not left as they were: place 7 falls
    // from 8 back to 0.
    EXPECT_EQ(status.mac[7], 0);

    ItemNetwork noData;
    // Without "rd" the status is left as it is and not reset to zeros.
    feed(noData, answer(R"({"order":1,"cmd":4027,"rc":5})"));
    EXPECT_EQ(status.maxlucky, 10);

    xUserGameInfo& player = *ex_pUserGameInfo;
    // One disk is in place beforehand, so the count of 2 after the next answer shows that the made
    // soul was added to the list and did not replace it.
    player.slotDisks = {{.on = 1, .cnt = 1}};
    ItemNetwork withoutDisks;
    feed(withoutDisks, answer(result(4029, R"({"oi":{"on":90060001,"in":90060,"cnt":1},"scenedata":{"lucky":50}})")));
    // The made soul joins the items and the disks by the shared rule; without "sd" the rest is not read.
    ASSERT_EQ(player.ownItems.size(), 1u);
    EXPECT_EQ(player.slotDisks.size(), 2u);
    EXPECT_EQ(status.lucky, 1) << "without \"sd\" the rest of the answer is not read";

    ItemNetwork withDisks;
    feed(withDisks, answer(result(4029, R"({"oi":{"on":90061001,"in":90061,"cnt":1},"sd":[90060001,90061001],
        "scenedata":{"lucky":50,"maxlucky":99}})")));
    ASSERT_EQ(player.ownItems.size(), 2u);
    // The stored own number is worked out on the client and not copied from "oi": the kind 90061
    // times 1000, then the first number not in use, counting from 0. The answer itself sent
    // 90061001.
    EXPECT_EQ(player.ownItems[1].on, 90061000) << "the first free number of its kind, as the server numbers it";
    // Here "sd" replaces the whole disk list with the numbers as sent, each with a count of 1. The
    // entry with own number 1 is gone.
    ASSERT_EQ(player.slotDisks.size(), 2u);
    EXPECT_EQ(player.slotDisks[1].on, 90061001);
    EXPECT_EQ(player.slotDisks[1].cnt, 1);
    EXPECT_EQ(status.lucky, 50);
    // Like 4028, this command leaves the maximum alone: 99 was sent and the 10 from 4027 stays.
    EXPECT_EQ(status.maxlucky, 10);

    ItemNetwork emptyDisks;
    feed(emptyDisks,
         answer(result(4029, R"({"oi":{"on":90062001,"in":90062,"cnt":1},"sd":[],"scenedata":{"lucky":60}})")));
    EXPECT_TRUE(player.slotDisks.empty()) << "an empty \"sd\" empties the soul-disk slots";
    EXPECT_EQ(status.lucky, 60) << "and the status is still read";
}

TEST_F(ProtocolItemAnswers, AMadeSoulTakesItsPlaceSoTheNextFreeOwnNumberIsFree) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    // Places 0 and 2 of the kind are taken, which leaves a gap at 1. The made soul has to fill
    // that gap and be sorted in between the two.
    player.ownItems = {{.on = 90060000, .in = 90060, .cnt = 1}, {.on = 90060002, .in = 90060, .cnt = 1}};
    ItemNetwork made;
    feed(made, answer(result(4029, R"({"oi":{"on":90060001,"in":90060,"cnt":1},"sd":[],"scenedata":{"lucky":1}})")));
    ASSERT_EQ(player.ownItems.size(), 3u);
    EXPECT_EQ(player.ownItems[1].on, 90060001);
    // With 90060000, 90060001 and 90060002 in use, the search ends at 90060003. Had the made soul
    // not been stored, it would return 90060001 a second time, and two items would share one own
    // number.
    const int32_t next = rules::firstFreeOwnItemNo(player, 90060);
    EXPECT_EQ(next, 90060003);
    for (const xOwnItem& item : player.ownItems) {
        EXPECT_NE(item.on, next);
    }
}

}  // namespace
