// The answers of the hero, pet and divine-beast area.
#include <string>

#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "network/commands/HeroNetwork.h"

namespace {

using ProtocolHeroAnswers = ProtocolAnswerTest;

// One complete pet, pasted in under "opd" or "pet" by several tests. They recognise it by own
// number 100201, level 5 and a "p3r" of 13, so a changed number here has to be changed there too.
constexpr const char* kPet =
    R"({"opn":100201,"lv":5,"xp":700,"bulv":2,"p1t":1,"p2t":2,"p3t":3,"rpc":4,"lpt":1700000000,"stlv":1,"p1r":11,"p2r":12,"p3r":13})";
// One complete item, used both as the single "fri" object and as an entry of the "rilist" array.
constexpr const char* kItem =
    R"({"on":50001001,"in":50001,"cnt":3,"dslv":0,"dsp1t":0,"dsp1v":0,"dsp2t":0,"dsp2v":0,"dsp3t":0,"dsp3v":0})";

// Two codes decide what is read: the "rs" of the envelope first, then the "rc" of each result.
// Each case has its own object, so a pet left by an earlier answer cannot make a later check pass.
TEST_F(ProtocolHeroAnswers, PetResultsAreReadUnderRsZeroOrTwo) {
    HeroNetwork hatch;
    feed(hatch, answer(result(5025, std::string(R"({"opd":)") + kPet + "}"), 2));
    ASSERT_TRUE(hatch.getPetResult().has_value());
    EXPECT_EQ(hatch.getPetResult()->p3r, 13);
    EXPECT_TRUE(ex_pUserGameInfo->ownPets.empty()) << "the summon screen adds the pet";

    HeroNetwork refused;
    feed(refused, answer(result(5025, std::string(R"({"opd":)") + kPet + "}"), 3));
    EXPECT_FALSE(refused.getPetResult().has_value());

    HeroNetwork failed;
    // Here the envelope is accepted but the result carries code 6. Its data is skipped, so the
    // sent 9 does not show up as "xp", while the code itself is kept for the caller.
    feed(failed, answer(result(5022, R"({"xp":9,"rpc":1,"lpt":2})", 6)));
    EXPECT_EQ(failed.getUpbringResult().xp, 0);
    EXPECT_EQ(failed.getRcValue(), 6);
}

TEST_F(ProtocolHeroAnswers, PetCommandsFillTheirResults) {
    HeroNetwork synthesis;
    feed(synthesis, answer(result(5023, std::string(R"({"frgd":1200,"fri":)") + kItem + "}")));
    EXPECT_EQ(synthesis.getBonusGold(), 1200);
    EXPECT_FALSE(synthesis.getPetResult().has_value()) << "no pet: the synthesis failed";
    ASSERT_TRUE(synthesis.getItemResult().has_value());
    EXPECT_EQ(synthesis.getItemResult()->cnt, 3);

    // Four commands share one object and each sets only its own results: item and gold come from
    // 5024, the pet from 5028, the attribute pair from 5033.
    HeroNetwork network;
    feed(network,
         answer(result(5022, R"({"xp":90,"rpc":2,"lpt":1700000300})") + "," +
                result(5024, std::string(R"({"success":1,"frgd":800,"fri":)") + kItem + "}") + "," +
                result(5028, std::string(R"({"pet":)") + kPet + "}") + "," + result(5033, R"({"pt":4,"pv":120})")));
    EXPECT_EQ(network.getUpbringResult().xp, 90);
    EXPECT_EQ(network.getUpbringResult().lpt, 1700000300);
    EXPECT_EQ(network.getSuccess(), 1);
    EXPECT_EQ(network.getBonusGold(), 800);
    EXPECT_EQ(network.getItemResult()->on, 50001001);
    EXPECT_EQ(network.getPetResult()->opn, 100201);
    EXPECT_EQ(network.getAttributeType(), 4);
    EXPECT_EQ(network.getAttributeValue(), 120);

    // The object must be new, because the previous one still holds the item of 5024 and the check
    // for no item would fail. Results are handled in envelope order: 5029 brings an empty pet,
    // then 5030 a full one.
    HeroNetwork stimulant;
    feed(stimulant, answer(result(5029, R"({"frgd":5,"pet":{}})") + "," + result(5034, R"({"pt":5,"pv":6})") + "," +
                           result(5030, std::string(R"({"pet":)") + kPet + "}")));
    EXPECT_EQ(stimulant.getBonusGold(), 5);
    EXPECT_EQ(stimulant.getPetResult()->lv, 5) << "5030 after 5029 replaces the pet";
    EXPECT_FALSE(stimulant.getItemResult().has_value());
    EXPECT_EQ(stimulant.getAttributeValue(), 6);
}

TEST_F(ProtocolHeroAnswers, HireSecretWeaponAndPetEncyclopedia) {
    ex_pUserGameInfo->petEncyclopedia = {1001, 1002};
    HeroNetwork keep;
    // An answer without "petnos" leaves the stored list alone; it does not count as an empty list.
    feed(keep, answer(result(5027, "{}")));
    EXPECT_EQ(ex_pUserGameInfo->petEncyclopedia, (std::vector<int32_t>{1001, 1002}));

    HeroNetwork network;
    feed(network, answer(result(5003, R"({"hn":105,"lv":1,"xp":"0","pos":-1})") + "," +
                         result(5009, std::string(R"({"rilist":[)") + kItem + R"(,{}]})") + "," +
                         result(5027, R"({"petnos":[2001,3001,1001]})")));
    ASSERT_TRUE(network.getHiredHero().has_value());
    EXPECT_EQ(network.getHiredHero()->hn, 105);
    // The list holds one item and one empty object; the empty entry is skipped and adds no blank
    // item.
    ASSERT_EQ(ex_pUserGameInfo->ownItems.size(), 1u);
    EXPECT_EQ(ex_pUserGameInfo->ownItems[0].on, 50001001);
    // The sent list replaces the old one and is not merged into it: 1002 is gone, and the order is
    // the sent one, unsorted.
    EXPECT_EQ(ex_pUserGameInfo->petEncyclopedia, (std::vector<int32_t>{2001, 3001, 1001}));
}

TEST_F(ProtocolHeroAnswers, AnotherPlayersHeroes) {
    // The object is left open on purpose, so that the loops below can append their numbered keys.
    std::string hero = R"({"hn":104,"lv":30,"xp":"6000000000","pel":1,"mel":2,"sel":3,"hel":4,
        "eqwin":10001,"eqwst":5,"eqain":20001,"eqast":6,"eqhin":30001,"eqhst":7,"eqsin":40001,"eqsst":8,
        "eqrin":50001,"eqrst":9,"eqnin":60001,"eqnst":10,
        "eqwplv":1,"eqaplv":2,"eqhplv":3,"eqsplv":4,"eqrplv":5,"eqnplv":6,"pos":2,"lcudn":10105,"dbno":2001)";
    for (int i = 1; i <= 8; ++i) {
        hero += R"(,"soul)" + std::to_string(i) + R"(in":)" + std::to_string(90000 + i) + R"(,"soul)" +
                std::to_string(i) + R"(xp":)" + std::to_string(i);
    }
    // For i = 3 this appends "ds3lv":3 up to "ds3p3v":63. The keys count from 1, so the 63 is
    // looked for in dragonStones[2].
    for (int i = 1; i <= 6; ++i) {
        const std::string ds = R"(,"ds)" + std::to_string(i);
        hero += ds + R"(lv":)" + std::to_string(i) + ds + R"(p1t":1)" + ds + R"(p1v":2)" + ds + R"(p2t":3)" + ds +
                R"(p2v":4)" + ds + R"(p3t":5)" + ds + R"(p3v":)" + std::to_string(60 + i);
    }
    // These keys count from 0, unlike the souls and stones. Number 5 is left out to show that
    // later values keep their own index and do not move up: 17 must still read 117.
    for (int i = 0; i < 18; ++i) {
        if (i != 5) {
            hero += R"(,"dbp)" + std::to_string(i) + R"(":)" + std::to_string(100 + i);
        }
    }
    // The copy with a pet has to be made before the closing brace is added to the hero, or the pet
    // would stand outside the object.
    const std::string withPet = hero + R"(,"pet":)" + kPet + "}";
    hero += "}";

    HeroNetwork network;
    // The data of this answer is a bare array of heroes, not an object with a list key.
    feed(network, answer(result(5007, "[" + withPet + "," + hero + "]")));
    const auto list = network.getFriendOwnHeroListResultData();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_arrHero.size(), 2u);
    const xFriendOwnHero& first = list->m_arrHero[0];
    EXPECT_EQ(first.xp, 6000000000LL);
    // The slot index follows the key letter, not a number in the key: "eqa" is 1, "eqs" is 3 and
    // "eqn" is 5.
    EXPECT_EQ(first.equipment[1].itemNo, 20001);   // armour
    EXPECT_EQ(first.equipment[5].strengthen, 10);  // necklace
    EXPECT_EQ(first.equipment[3].plating, 4);      // shoes
    EXPECT_EQ(first.souls[7].itemNo, 90008);
    EXPECT_EQ(first.souls[0].xp, 1);
    EXPECT_EQ(first.dragonStones[5].lv, 6);
    EXPECT_EQ(first.dragonStones[2].p3v, 63);
    EXPECT_EQ(first.lcudn, 10105);
    EXPECT_EQ(first.dbp[4], 104);
    EXPECT_EQ(first.dbp[5], 0) << "an absent divine-beast value reads 0";
    EXPECT_EQ(first.dbp[17], 117);
    EXPECT_EQ(first.pet.opn, 100201);
    // The hero without a pet comes second, so values carried over from the first hero's pet would
    // show up here. Own number 0 stands for no pet.
    const xFriendOwnHero& second = list->m_arrHero[1];
    EXPECT_EQ(second.pet.opn, 0);
    EXPECT_EQ(second.pet.xp, 0);
    EXPECT_EQ(second.pet.p3r, 0);
}

}  // namespace
