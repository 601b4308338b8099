// The battle script of a fight, from hand-written script objects.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "network/commands/CombatNetwork.h"

namespace {

// Runs the script reader on bare JSON text, with no envelope and no CombatNetwork object. The
// reader fills the script through its second argument. The parsed document dies on return while
// the script lives on, so the tests read the script after its source text is gone.
xCombatData scriptOf(const std::string& text) {
    const JsonDocument document = JsonDocument::parse(text);
    xCombatData script;
    CombatNetwork::combatPacketProcess(document.root(), script);
    return script;
}

// The main effects of a one-action script whose "e" list is given.
std::vector<xEffectData> effectsOf(const std::string& effectList) {
    // The list is pasted in as raw text, so a caller passes its outer brackets too. The tail then
    // closes the action, the action list, the turn, the turn list and the root. The key "a" has
    // two uses: in a turn it is the action list, in an action the actor.
    const xCombatData script =
        scriptOf(R"({"ct":2,"vs":1,"f":[],"e":[],"t":[{"a":[{"a":1,"t":11,"y":3,"e":)" + effectList + "}]}]}");
    // at() throws when the reader produced no turn or action, so a broken script fails the test
    // instead of reading past a vector. The effects are copied out because the script is local.
    return script.m_arrTurn.at(0).m_arrAction.at(0).m_arrEffect;
}

// On the wire an effect entry is a target followed by type and value pairs, and each full pair
// becomes one effect with that target. A split value has its second number above bit 20 and its
// amount in the low 20 bits. In the second row a split would have given 16 and 0.
TEST(ProtocolCombatScript, EffectValuesAreSplitExceptStateBits) {
    struct Case {
        const char* list;
        std::vector<xEffectData> effects;  // target, type, second, amount
    };
    // For -1 the 32 bits are all ones: the upper 12 give 4095 and the lower 20 give 0xFFFFF. A
    // shift that kept the sign would give -1 as the second number.
    const Case cases[] = {
        {"[[3,0,3145828]]", {{3, 0, 3, 100}}},          // (3 << 20) + 100
        {"[[12,1,16777216]]", {{12, 1, 0, 16777216}}},  // 1 << 24 stays whole
        {"[[12,2,5]]", {{12, 2, 0, 5}}},
        {"[[4,40,0]]", {{4, 40, 0, 0}}},
        {"[[7,0,1048592,3,50]]", {{7, 0, 1, 16}, {7, 3, 0, 50}}},  // (1 << 20) + 16, then a second pair
        {"[[5,0,-1]]", {{5, 0, 4095, 0xFFFFF}}},                   // the shift ignores the sign
        {"[[5]]", {}},                                             // a target without pairs
        {"[[6,0,5,9]]", {{6, 0, 0, 5}}},                           // a type without its value is dropped
        {"[[1,0,7],[2,0,8]]", {{1, 0, 0, 7}, {2, 0, 0, 8}}},
    };
    for (const Case& c : cases) {
        const std::vector<xEffectData> effects = effectsOf(c.list);
        // The sizes must match before the loop below indexes both vectors with one counter. A
        // mismatch ends the whole test, so the later rows are not run.
        ASSERT_EQ(effects.size(), c.effects.size()) << c.list;
        for (size_t i = 0; i < effects.size(); ++i) {
            EXPECT_EQ(effects[i].m_nTarget, c.effects[i].m_nTarget) << c.list;
            EXPECT_EQ(effects[i].m_nType, c.effects[i].m_nType) << c.list;
            EXPECT_EQ(effects[i].m_nSecond, c.effects[i].m_nSecond) << c.list;
            EXPECT_EQ(effects[i].m_nValue, c.effects[i].m_nValue) << c.list;
        }
    }
}

TEST(ProtocolCombatScript, ReadsSidesTurnsActionsAndRewards) {
    const xCombatData script = scriptOf(R"({
        "ct":1,"vs":1,
        "f":[{"c":101,"p":0,"ch":"5000000000","mh":"6000000000","r":30,"l":12,"pn":1,"pl":2,"pb":3}],
        "e":[{"c":205,"p":4,"ch":"900","mh":"1000","r":0,"l":9,"pn":0,"pl":0,"pb":0},
             {"c":206,"p":9,"ch":"1","mh":"2","r":1,"l":1,"pn":0,"pl":0,"pb":0}],
        "t":[{"a":[{"a":0,"t":10,"y":1},{"a":10,"t":0,"y":2,"epos":7,"p":[[0,4,2]],"e":[[0,0,10]],"o":[[10,5,1]]}]},
             {"a":[]}],
        "rxp":120,"rgd":3000,"rrb":2,"rsp":4,"rhr":5,"rsps":6,
        "ri1":{"on":10001005,"in":10001,"cnt":1,"de":3,"dslv":2,"dsp1t":1,"dsp1v":10,"dsp2t":2,"dsp2v":20,
               "dsp3t":3,"dsp3v":30},
        "ri2":{"on":20001001,"in":20001,"cnt":2,"de":1,"dslv":5},
        "ri3":{},
        "qpn1":1,"qpn2":2,"qpn3":3,"frk":40,"erk":41,"vp":7,"agd":8,"dlmc":5,"tdlc":1,"ce":30,"ee":2,"eurt":1700000200,
        "free":1,"lt":3,"bskip":9,"ln":4,"lgt":2,"lgn":77,"lgc1":1,"lgc2":2,"lgc3":3,"lgc4":4,"lgc5":5,"lgc6":6,
        "ltrr":50})");

    EXPECT_EQ(script.m_nCombatType, 1);
    EXPECT_EQ(script.m_nVersus, 1);
    ASSERT_EQ(script.m_arrFriend.size(), 1u);
    EXPECT_EQ(script.m_arrFriend[0].m_nCharacterId, 101);
    // Hit points travel as strings and need 64 bits: 5000000000 cut to 32 bits would read
    // 705032704.
    EXPECT_EQ(script.m_arrFriend[0].m_llCurrentHp, 5000000000LL);
    EXPECT_EQ(script.m_arrFriend[0].m_llMaxHp, 6000000000LL);
    EXPECT_EQ(script.m_arrFriend[0].m_nMorale, 30);
    EXPECT_EQ(script.m_arrFriend[0].m_nLevel, 12);
    EXPECT_EQ(script.m_arrFriend[0].m_nPb, 3);
    ASSERT_EQ(script.m_arrEnemy.size(), 2u);
    EXPECT_EQ(script.m_arrEnemy[1].m_nPosition, 9);

    ASSERT_EQ(script.m_arrTurn.size(), 2u);
    // This action sends neither "epos" nor an effect list, so these keys are optional and read as
    // 0 and empty.
    const xActionData& plain = script.m_arrTurn[0].m_arrAction.at(0);
    EXPECT_EQ(plain.m_nEntrancePos, 0);
    EXPECT_TRUE(plain.m_arrPrevEffect.empty() && plain.m_arrEffect.empty() && plain.m_arrAfterEffect.empty());
    const xActionData& full = script.m_arrTurn[0].m_arrAction.at(1);
    EXPECT_EQ(full.m_nActor, 10);
    EXPECT_EQ(full.m_nActionType, 2);
    EXPECT_EQ(full.m_nEntrancePos, 7);
    // The keys "p", "e" and "o" of an action fill the previous, main and after effects. In [0,4,2]
    // the 4 is the type; in [10,5,1] the 10 is the target.
    ASSERT_EQ(full.m_arrPrevEffect.size(), 1u);
    EXPECT_EQ(full.m_arrPrevEffect[0].m_nType, 4);
    ASSERT_EQ(full.m_arrAfterEffect.size(), 1u);
    EXPECT_EQ(full.m_arrAfterEffect[0].m_nTarget, 10);
    // A turn with an empty action list still takes its place, which keeps turn indexes in step
    // with the script.
    EXPECT_TRUE(script.m_arrTurn[1].m_arrAction.empty());

    // The lookup returns the address of the stored turn, not a copy, so the pointer is good only
    // while the script and its turn vector stay unchanged. Indexes outside 0 to 1 give null here,
    // which a caller has to check.
    EXPECT_EQ(script.getTurnData(1), &script.m_arrTurn[1]);
    EXPECT_EQ(script.getTurnData(-1), nullptr);
    EXPECT_EQ(script.getTurnData(2), nullptr);

    EXPECT_EQ(script.m_nRewardXp, 120);
    EXPECT_EQ(script.m_nRewardGold, 3000);
    EXPECT_EQ(script.m_nRewardSps, 6);
    EXPECT_EQ(script.m_nRuneSpinCnt, 0);
    EXPECT_EQ(script.m_rewardItem1.on, 10001005);
    EXPECT_EQ(script.m_rewardItem1.dslv, 2);
    EXPECT_EQ(script.m_rewardItem1.dsp3v, 30);
    EXPECT_EQ(script.m_rewardItem2.cnt, 2);
    // The 5 sent as "dslv" is dropped: "ri1" comes with the "dsp" keys and keeps its 2, "ri2"
    // comes without them and reads 0.
    EXPECT_EQ(script.m_rewardItem2.dslv, 0);  // "ri2" carries no dragon-stone fields
    // An empty object and an item that is not sent at all look the same afterwards: own number 0
    // stands for no item.
    EXPECT_EQ(script.m_rewardItem3.on, 0);
    EXPECT_EQ(script.m_rewardItem4.on, 0);
    EXPECT_EQ(script.m_nQuestProgress3, 3);
    EXPECT_EQ(script.m_nFriendRanking, 40);
    EXPECT_EQ(script.m_nEnemyRanking, 41);
    EXPECT_EQ(script.m_nEnergyUnitRechargeTime, 1700000200);
    EXPECT_EQ(script.m_nNow, 1);  // absent
    EXPECT_EQ(script.m_nSkip, 9);
    EXPECT_EQ(script.m_nLuckyGiftNo, 77);
    // The keys count from 1 and the array from 0, so "lgc1" lands at index 0 and "lgc6" at index
    // 5.
    EXPECT_EQ(script.m_nLuckyGiftCnt[0], 1);
    EXPECT_EQ(script.m_nLuckyGiftCnt[5], 6);
    EXPECT_EQ(script.m_nLtrr, 50);
}

TEST(ProtocolCombatScript, SkipPermissionAndEmptyRewardItem) {
    // A sent "now" of 0 must stay apart from an absent one, which reads 1 in the test above. A
    // reader that took 0 for absent would fail here.
    const xCombatData script = scriptOf(R"({"ct":2,"vs":0,"f":[],"e":[],"t":[],"now":0,"ri1":{}})");
    EXPECT_EQ(script.m_nNow, 0);
    EXPECT_EQ(script.m_rewardItem1.on, 0);
    EXPECT_EQ(script.m_rewardItem1.dslv, 0);
    EXPECT_EQ(script.getTurnData(0), nullptr);
}

}  // namespace
