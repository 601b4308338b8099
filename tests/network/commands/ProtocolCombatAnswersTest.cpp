// The answers of the battle area, including the guild boss and guild war replies.
#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "network/commands/CombatNetwork.h"

namespace {

// About the smallest battle script: one friend, no enemies and one turn without actions. Tests
// recognise a parsed script by its one friend or by its reward of 9 xp.
constexpr const char* kScript =
    R"({"ct":2,"vs":1,"f":[{"c":101,"p":0,"ch":"10","mh":"10","r":0,"l":1,"pn":0,"pl":0,"pb":0}],"e":[],"t":[{"a":[]}],"rxp":9})";

// Puts the script beside other members, as the commands with a `combatdata` member send it.
// `members` needs at least one member and no trailing comma: an empty string would give
// `{,"combatdata"` and feed would reject it. Hence the filler `"x":0` where a command needs
// nothing else.
std::string withScript(const std::string& members) {
    return "{" + members + R"(,"combatdata":)" + kScript + "}";
}

using ProtocolCombatAnswers = ProtocolAnswerTest;

// For these commands the data is the script itself, with no `combatdata` around it. Unlike
// exploration, they do not accept rs 2.
TEST_F(ProtocolCombatAnswers, BattleCommandsYieldTheirScriptOnlyWhenRsAndRcAreZero) {
    for (const int command : {2001, 2003, 2004, 2007, 2008, 2023, 2025, 2031, 2035}) {
        CombatNetwork network;
        feed(network, answer(result(command, kScript)));
        const auto script = network.getResultData();
        ASSERT_NE(script, nullptr) << command;
        EXPECT_EQ(script->m_nRewardXp, 9);
        // Reading empties the slot, so a caller has to keep the returned pointer; a second call
        // gives null even though the battle was read.
        EXPECT_EQ(network.getResultData(), nullptr) << "the slot hands its record over once";
    }
    CombatNetwork refusedEnvelope;
    feed(refusedEnvelope, answer(result(2001, kScript), 2));
    EXPECT_EQ(refusedEnvelope.getResultData(), nullptr);
    CombatNetwork failedCommand;
    feed(failedCommand, answer(result(2001, kScript, 5)));
    EXPECT_EQ(failedCommand.getResultData(), nullptr);
    // The script is dropped but the failing rc is kept, so the caller can still tell why there is
    // no battle.
    EXPECT_EQ(failedCommand.getRcArrayValue(), 5);
}

// Opponents are added behind those already there, so the earlier one stays at index 0 and Ann
// lands at index 1. Code that wants only the new opponents has to clear the list before the answer
// is read.
TEST_F(ProtocolCombatAnswers, ArenaListAppendsOpponentsAndLogsAndOverwritesTheRecord) {
    ex_pStadiumVsUserListArray->opponents.push_back({.uno = 1});
    CombatNetwork network;
    feed(network, answer(result(2002, R"({
        "cl":[{"uno":5,"nick":"Ann","rank":3,"mhn":7,"mhlv":20}],
        "sl":[{"auno":6,"anick":"Bo","amhn":8,"amhlv":21,"atime":100,"vs":1,"lagd":50,"lvp":2,"crk":-1}],
        "sr":{"rk":4,"et":200,"agd":10,"vp":11,"wc":12,"lc":13,"brd":14,"auno":6,"anick":"100% Bo","amhn":8,
              "amhlv":21,"ark":3,"mrk":4},
        "rgd":500,"rrb":6,"rhr":7})")));
    const xStadiumVsUserListArray& arena = *ex_pStadiumVsUserListArray;
    ASSERT_EQ(arena.opponents.size(), 2u);
    EXPECT_EQ(arena.opponents[1].nick, "Ann");
    // The answer has no state for an opponent, so a new entry starts at 0.
    EXPECT_EQ(arena.opponents[1].state, 0);
    ASSERT_EQ(arena.logs.size(), 1u);
    EXPECT_EQ(arena.logs[0].crk, -1);
    EXPECT_EQ(arena.record.rk, 4);
    // The percent sign must come through unchanged, which would not be sure if the name were ever
    // used as a format string.
    EXPECT_EQ(arena.record.anick, "100% Bo");
    EXPECT_EQ(arena.record.mrk, 4);
    EXPECT_EQ(arena.rgd, 500);
    EXPECT_EQ(arena.rhr, 7);
}

TEST_F(ProtocolCombatAnswers, TrainingExperiencePlunderTargetsAndRanking) {
    // Unlike the arena's opponents, plunder targets are replaced: the old uno 99 must be gone and
    // the size must be 2, not 3.
    ex_pUserGameInfo->plunderTargets.push_back({.uno = 99});
    CombatNetwork network;
    feed(network,
         answer(result(2005, R"({"rxp":33})") + "," + result(2006, R"({"lrt":1700000500,"ptl":[
                             {"uno":1,"nick":"A","mhn":2,"mhlv":3,"asrlv":4,"pr":0},
                             {"uno":5,"nick":"B","mhn":6,"mhlv":7,"asrlv":8,"pr":1}]})") +
                "," + result(2012, R"([{"rk":1,"uno":9,"um":"Top","mhn":3,"mhlv":50,"stcwc":10,"stclc":2}])")));
    EXPECT_EQ(network.getRewardXp(), 33);
    EXPECT_EQ(network.getPlunderTargetListRefreshTime(), 1700000500);
    const auto& targets = ex_pUserGameInfo->plunderTargets;
    ASSERT_EQ(targets.size(), 2u);
    // The index is not part of the answer; it is the target's position in `ptl`, counted from 0.
    EXPECT_EQ(targets[0].index, 0);
    EXPECT_EQ(targets[1].index, 1);
    EXPECT_EQ(targets[1].uno, 5);
    EXPECT_EQ(targets[1].pr, 1);
    const auto ranking = network.getRankingList();
    ASSERT_NE(ranking, nullptr);
    ASSERT_EQ(ranking->m_arrRanking.size(), 1u);
    EXPECT_EQ(ranking->m_arrRanking[0].m_strNick, "Top");
    EXPECT_EQ(ranking->m_arrRanking[0].m_nLoseCnt, 2);
}

// The answer lists heroes 3, 7 and 9, while the player owns 9 and 3 in that order. The figures
// come out as 9, 3: they follow ownHeroes, not the answer, and hero 7, which the player does not
// own, is left out.
TEST_F(ProtocolCombatAnswers, HeroFiguresFollowTheOwnedHeroesAndDropStrangers) {
    ex_pUserGameInfo->ownHeroes = {{.hn = 9}, {.hn = 3}};
    CombatNetwork network;
    feed(network, answer(result(2010, R"([
        {"charid":3,"name":"Three","job":1,"maxhp":300,"pos":1,"pet":{}},
        {"charid":7,"name":"Seven","job":2,"maxhp":700,"pos":2},
        {"charid":9,"name":"Nine","job":3,"maxhp":900,"cri":15,"pos":0,
         "pet":{"opn":100201,"lv":4,"xp":-5,"bulv":1,"p1t":1,"p2t":2,"p3t":3,"rpc":0,"lpt":0,"stlv":0,"p1r":1,"p2r":2,"p3r":3}}])")));
    const auto figures = network.getCombatantData();
    ASSERT_NE(figures, nullptr);
    ASSERT_EQ(figures->m_arrMember.size(), 2u);
    EXPECT_EQ(figures->m_arrMember[0].m_nCharId, 9);
    EXPECT_EQ(figures->m_arrMember[0].m_nCri, 15);
    ASSERT_TRUE(figures->m_arrMember[0].m_pPet.has_value());
    EXPECT_EQ(figures->m_arrMember[0].m_pPet->opn, 100201);
    EXPECT_EQ(figures->m_arrMember[0].m_pPet->xp, -5);
    EXPECT_EQ(figures->m_arrMember[1].m_strName, "Three");
    // Hero 3 was sent with an empty pet object, which counts as having no pet.
    EXPECT_FALSE(figures->m_arrMember[1].m_pPet.has_value());
}

TEST_F(ProtocolCombatAnswers, InvasionStatusAndClearReward) {
    // An empty object must leave the status as it was, so this 8 has to survive the first answer.
    ex_pInvasionDefenseStatus->mhl = 8;
    CombatNetwork unchanged;
    feed(unchanged, answer(result(2021, "{}")));
    EXPECT_EQ(ex_pInvasionDefenseStatus->mhl, 8);

    CombatNetwork network;
    feed(network, answer(result(2021, R"({"mhl":30,"tc":2,"t1dn":11,"bt1cl":1,"t2dn":12,"bt2cl":0,"t3dn":13,
        "bt3cl":0,"t4dn":14,"bt4cl":0,"t5dn":15,"bt5cl":0,"t6dn":16,"bt6cl":1,"btdn":17,"bbtcl":0,"rgd":900,"rxp":80})")));
    const xInvasionDefenseStatus& status = *ex_pInvasionDefenseStatus;
    EXPECT_EQ(status.mhl, 30);
    // t1dn to t6dn fill indexes 0 to 5 and btdn takes index 6, so t6dn's 16 sits at 5 and btdn's
    // 17 at 6. The cleared flags use the same indexes.
    EXPECT_EQ(status.armyDungeon[5], 16);
    EXPECT_EQ(status.armyCleared[5], 1);
    EXPECT_EQ(status.armyDungeon[6], 17);
    EXPECT_EQ(status.rxp, 80);

    CombatNetwork withItem;
    feed(withItem, answer(result(2024, R"({"ivst":1,"nivt":1700001000,"rgd":40,"rxp":5,
        "ri":{"on":10001002,"in":10001,"cnt":1,"de":2,"xp":9,"dslv":3}})")));
    // A reference to the shared record, so it shows the second answer as well without being
    // fetched again.
    xInvasionDefenseClearRewardData& reward = *ex_pInvasionDefenseClearRewardData;
    ASSERT_TRUE(reward.item.has_value());
    const xOwnItem* item = &*reward.item;
    EXPECT_EQ(reward.nivt, 1700001000);
    EXPECT_EQ(item->de, 2);
    // The xp of 9 and dslv of 3 are sent but not taken over: of this item the reward keeps on, in,
    // cnt and de.
    EXPECT_EQ(item->xp, 0);
    EXPECT_EQ(item->dslv, 0);

    // Without `ri` the item is zeroed in place and not removed, so pointers to it stay valid.
    // After the first item has_value() therefore no longer tells whether this clear gave one; look
    // at `on` or `cnt`, which are 0 if not.
    CombatNetwork withoutItem;
    feed(withoutItem, answer(result(2024, R"({"ivst":2,"nivt":0,"rgd":0,"rxp":0})")));
    ASSERT_TRUE(reward.item.has_value());
    EXPECT_EQ(&*reward.item, item) << "the item is made once and reused";
    EXPECT_EQ(reward.item->on, 0);
    EXPECT_EQ(reward.item->cnt, 0);
    EXPECT_EQ(reward.ivst, 2);
}

TEST_F(ProtocolCombatAnswers, CaveAndTowerRewards) {
    CombatNetwork harvest;
    feed(harvest, answer(result(2032, R"({"rxp":10,"rgd":20,"ri1":{"on":30001001,"in":30001,"cnt":2,"dslv":0}})")));
    auto reward = harvest.getReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->m_nRewardGold, 20);
    ASSERT_EQ(reward->m_arrItem.size(), 1u);
    // The item was sent without `de`, which then reads as 0.
    EXPECT_EQ(reward->m_arrItem[0].de, 0);

    CombatNetwork quick;
    feed(quick, answer(result(2034, R"({"lrudn":10105,"rxp":1,"rgd":2,"rilist":[]})")));
    reward = quick.getReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->m_arrItem.empty());
    EXPECT_EQ(quick.getLastUnderDungeonNo(), 10105);

    CombatNetwork quickWithItems;
    feed(quickWithItems,
         answer(result(
             2034, R"({"lrudn":1,"rxp":1,"rgd":2,"rilist":[{"on":5,"in":6,"cnt":1},{},{"on":7,"in":8,"cnt":1}]})")));
    // Three entries are sent, but the empty object in the middle is skipped, leaving two items.
    EXPECT_EQ(quickWithItems.getReward()->m_arrItem.size(), 2u);

    CombatNetwork tower;
    feed(tower, answer(result(2036, R"({"rxp":3,"rgd":4,"rsps":5})")));
    reward = tower.getReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->m_nRewardSps, 5);
    // This answer carries no script, yet getResultData returns an empty one and not null. A caller
    // has to look at the turn list to know whether there is a battle to play.
    const auto empty = tower.getResultData();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->m_arrTurn.empty());

    CombatNetwork towerQuick;
    feed(towerQuick, answer(result(2038, R"({"lrhdn":20107,"rxp":6,"rgd":7,"rsps":8})")));
    EXPECT_EQ(towerQuick.getLastHeavenDungeonNo(), 20107);
    EXPECT_EQ(towerQuick.getReward()->m_nRewardSps, 8);
}

// Large amounts arrive as strings and must stay 64-bit all the way. 4294967396 is 2^32 + 100 and
// would shrink to 100 if cut to 32 bits; 8589934592 is 2^33 and would become 0.
TEST_F(ProtocolCombatAnswers, GuildBossKeepsWideNumbers) {
    CombatNetwork network;
    feed(network, answer(result(2040, R"({"gbrd":{"lv":3,"maxhp":"10000000000","hp":"4294967396","mydrk":2,
        "mydeal":"8589934592","dealrank":[{"drk":1,"unm":"Ann","deal":"4294967396"},{"drk":2,"unm":"Bo","deal":"77"}],
        "brr":1,"bcr":0,"nrt":1700000900,"rcnt":4,"drrc":2}})") +
                         "," + result(2042, R"({"hr":30,"gmedal":4})") + "," + result(2043, R"({"medal":12})")));
    const auto status = network.getGuildBossStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_llMaxHp, 10000000000LL);
    EXPECT_EQ(status->m_llHp, 4294967396LL);
    EXPECT_EQ(status->m_llMyDeal, 8589934592LL);
    ASSERT_EQ(status->m_arrDealRank.size(), 2u);
    EXPECT_EQ(status->m_arrDealRank[0].m_llDeal, 4294967396LL) << "a damage above 32 bits is kept whole";
    EXPECT_EQ(status->m_arrDealRank[1].m_strName, "Bo");
    EXPECT_EQ(status->m_nRaidLeftCnt, 2);
    EXPECT_EQ(network.getGuildBossReward()->m_nGuildMedal, 4);
    EXPECT_EQ(network.getGuildBossClearReward()->m_nMedal, 12);
}

// Result 2 of a raid and result 3 of a war battle mean that no battle took place, so a script sent
// along is ignored. The record itself is still handed over, because the caller needs its result.
TEST_F(ProtocolCombatAnswers, GuildBossRaidAndWarBattleSkipTheScriptOnTheirNoBattleResults) {
    CombatNetwork noRaid;
    feed(noRaid, answer(result(2041, withScript(R"("result":2)"))));
    auto raid = noRaid.getGuildBossRaid();
    ASSERT_NE(raid, nullptr);
    EXPECT_TRUE(raid->m_combatData.m_arrFriend.empty());

    CombatNetwork fought;
    feed(fought, answer(result(2041, withScript(R"("result":1)"))));
    raid = fought.getGuildBossRaid();
    EXPECT_EQ(raid->m_combatData.m_arrFriend.size(), 1u);

    CombatNetwork noWar;
    feed(noWar, answer(result(2052, withScript(R"("result":3,"rmedal":5,"tum":"X")"))));
    auto war = noWar.getGuildWarCombat();
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->m_nResult, 3);
    EXPECT_TRUE(war->m_combatData.m_arrFriend.empty());
    // With result 3 the war reply is read no further than its result: the rmedal of 5 and the name
    // X are in the answer but do not reach the record.
    EXPECT_EQ(war->m_nRewardMedal, 0);
    EXPECT_EQ(war->m_strTargetUserName, "");

    CombatNetwork warFought;
    feed(warFought,
         answer(result(2052, withScript(R"("result":1,"rmedal":5,"rctb":6,"gawc":7,"gdlc":8,"tum":"Rival")"))));
    war = warFought.getGuildWarCombat();
    // With result 1 the same members are read, along with the script and its 9 xp.
    EXPECT_EQ(war->m_combatData.m_nRewardXp, 9);
    EXPECT_EQ(war->m_nGdlc, 8);
    EXPECT_EQ(war->m_strTargetUserName, "Rival");
}

// The two lists are laid out differently. Keepers keep the order of the answer, so m_pKeeper[1][2]
// is the third entry of the second row, b3. War doors swap the two indexes: m_arrDoor[door][i] is
// tgkl[i][door], so b1, first in the second row, becomes the second entry of door 0.
TEST_F(ProtocolCombatAnswers, GuildKeepersAndWarStatus) {
    CombatNetwork network;
    feed(network, answer(result(2050, R"({"gkd":{"gkl":[
        [{"uno":1,"um":"a1","mhn":1,"mhlv":1,"rk":1},{"uno":2,"um":"a2","mhn":1,"mhlv":1,"rk":2},{"uno":3,"um":"a3","mhn":1,"mhlv":1,"rk":3}],
        [{"uno":4,"um":"b1","mhn":1,"mhlv":1,"rk":4},{"uno":5,"um":"b2","mhn":1,"mhlv":1,"rk":5},{"uno":6,"um":"b3","mhn":1,"mhlv":1,"rk":6}]]}})") +
                         "," + result(2051, R"({"result":1,"gwad":{"tgno":70,"tgnm":"Owls","rmedal":9,"plmedal":2,
        "gwst":100,"gwet":200,"bwr":3,"tgkl":[[{"uno":1,"um":"a1","mhn":5,"hpr":100},{"uno":2,"um":"a2","mhn":5,"hpr":90},{"uno":3,"um":"a3","mhn":5,"hpr":80}],
        [{"uno":4,"um":"b1","mhn":5,"hpr":70},{"uno":5,"um":"b2","mhn":5,"hpr":60},{"uno":6,"um":"b3","mhn":5,"hpr":50}]],
        "vs":1,"log":["Ann took gate 1","Bo fell"],"rac":4}})")));
    const auto keepers = network.getGuildKeeper();
    ASSERT_NE(keepers, nullptr);
    ASSERT_TRUE(keepers->m_pKeeper[1][2].has_value());
    EXPECT_EQ(keepers->m_pKeeper[1][2]->m_strNick, "b3");
    EXPECT_EQ(keepers->m_pKeeper[0][0]->m_nRank, 1);
    // Only two rows were sent, so the third has no keepers; each place must be tested before it is
    // read.
    EXPECT_FALSE(keepers->m_pKeeper[2][0].has_value());

    const auto war = network.getGuildWarStatus();
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->m_strTargetGuildName, "Owls");
    // The answer has no value for these two, so they read as 0.
    EXPECT_EQ(war->m_nBlMedal, 0);
    EXPECT_EQ(war->m_nTargetGuildIcon, 0);
    EXPECT_EQ(war->getWinReward(), 9);
    // Two rows of three make three doors of two. The sizes are asserted first because the lines
    // below index into the doors.
    for (size_t door = 0; door < 3; ++door) {
        ASSERT_EQ(war->m_arrDoor[door].size(), 2u) << door;
    }
    EXPECT_EQ(war->m_arrDoor[0][1].m_strNick, "b1");
    EXPECT_EQ(war->m_arrDoor[1][0].m_strNick, "a2");
    EXPECT_EQ(war->m_arrDoor[2][1].m_nHpRate, 50);
    ASSERT_EQ(war->m_arrLog.size(), 2u);
    EXPECT_EQ(war->m_arrLog[1], "Bo fell");
    EXPECT_EQ(war->m_nRac, 4);

    // With result 0 there is no war, so `gwad` is ignored as a whole, although a name, a keeper
    // and a log line are sent.
    CombatNetwork noWar;
    feed(noWar, answer(result(2051, R"({"result":0,"gwad":{"tgnm":"Owls","tgkl":[[{"uno":1}]],"log":["x"]}})")));
    const auto idle = noWar.getGuildWarStatus();
    EXPECT_EQ(idle->m_nResult, 0);
    EXPECT_EQ(idle->m_strTargetGuildName, "");
    EXPECT_TRUE(idle->m_arrDoor[0].empty());
    EXPECT_TRUE(idle->m_arrLog.empty());
}

TEST_F(ProtocolCombatAnswers, GuildWarLogReplacesTheList) {
    // An old entry with ln 99. The answer sends no ln, so a 0 in the only entry left shows that it
    // is new and not the old one updated.
    ex_pGuildWarLogDataArray->logs.push_back({.ln = 99});
    CombatNetwork network;
    feed(network,
         answer(result(2053, R"({"logs":[{"wt":1,"vs":2,"tgno":70,"tgnm":"Owls","tgicon":3,"medal":4,"rtime":5}]})")));
    ASSERT_EQ(ex_pGuildWarLogDataArray->logs.size(), 1u);
    EXPECT_EQ(ex_pGuildWarLogDataArray->logs[0].ln, 0);
    EXPECT_EQ(ex_pGuildWarLogDataArray->logs[0].tgnm, "Owls");
}

// Six battle replies in one envelope, each kept behind its own getter. Besides their records, 2062
// and 2065 also write a time into the player's state.
TEST_F(ProtocolCombatAnswers, RuinPlunderBattles) {
    CombatNetwork network;
    feed(network,
         answer(result(2061, withScript(R"("result":1,"at":2)")) + "," +
                result(2062, withScript(R"("at":3,"rht":1700000300)")) + "," + result(2063, withScript(R"("x":0)")) +
                "," + result(2064, withScript(R"("result":1,"at":1,"ohrd":{"rn":4,"lv":2,"ert":0,"pun":0,"pnick":"",
                             "pmhn":0,"hun":0,"hnick":"","hmhn":0,"art":0,"set":0})")) +
                "," + result(2065, withScript(R"("hrht":1700000400,"at":2,"rsrc":3)")) + "," +
                result(2066, withScript(R"("x":0)"))));
    const auto retake = network.getPlunderAttack();
    ASSERT_NE(retake, nullptr);
    EXPECT_EQ(retake->m_nAttackType, 2);
    // No `ohrd` was sent, so no ruin was opened; the heaven reply 2064 below does carry one.
    EXPECT_FALSE(retake->m_pOpendRuin.has_value());
    EXPECT_EQ(retake->m_combatData.m_arrFriend.size(), 1u);
    EXPECT_EQ(network.getHelpPlunderAttack()->m_nAttackType, 3);
    // The `rht` of 2062 goes straight into ui, so the player state changes when the answer is
    // read, whether or not the record is ever fetched.
    EXPECT_EQ(ex_pUserGameInfo->ui.rht, 1700000300);
    EXPECT_EQ(network.getRuinPlunder()->m_combatData.m_nRewardXp, 9);
    const auto heaven = network.getHeavenPlunderAttack();
    ASSERT_TRUE(heaven->m_pOpendHeavenRuin.has_value());
    EXPECT_EQ(heaven->m_pOpendHeavenRuin->rn, 4);
    const auto heavenHelp = network.getHeavenHelpPlunderAttack();
    // `rsrc` is sent beside the script, not inside it, but is stored in the script's own record,
    // so reading the script must not leave it at its default.
    EXPECT_EQ(heavenHelp->m_combatData.m_nRuneSpinCnt, 3);
    EXPECT_EQ(ex_pUserGameInfo->ui.hrht, 1700000400);
    const auto heavenPlunder = network.getHeavenRuinPlunder();
    EXPECT_FALSE(heavenPlunder->m_pOpendHeavenRuin.has_value());
}

}  // namespace
