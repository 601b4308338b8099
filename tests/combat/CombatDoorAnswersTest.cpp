// What the door makes of a battle's answer, kind by kind: the player state it changes and what it keeps
// for the battle scene. Each answer is an envelope as the server sends it.
#include <string>

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "Common/scenes/CombatArgs.h"
#include "combat/BattleKinds.h"
#include "data/tables/SettingTemplate.h"

namespace {

using combat::DoorResult;

// Splices rd in unescaped, so it must be the text of a JSON object. The closing brackets end the
// single result, the list and the envelope in turn.
std::string envelope(int command, const std::string& rd) {
    return R"({"xse":"s","pktn":1,"cts":1,"sts":1767225600,"rs":0,"results":[{"order":1,"cmd":)" +
           std::to_string(command) + R"(,"rc":0,"rd":)" + rd + "}]}";
}

// Gives each test a player with known amounts, then runs one kind's answer handling on it without
// a scene or a server. Changes land in the shared player, guild, arena and invasion records; what
// the battle scene needs lands in the DoorResult.
class CombatDoorAnswers : public combat::test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        SettingTemplate setting;
        // At 0 the invasion costs no dia and the answer's ce is taken over instead; the invasion
        // test raises it to 3 midway.
        setting.defenseinvasionspentdia = 0;
        setting.plundererbuffattackdia = 7;
        combat::test::putRow(0, setting);
        xUserGameInfo& player = *ex_pUserGameInfo;
        player.ui.mhn = 3;
        // Starting amounts that later sums build on: gd 1000 plus an answer's rgd of 50 gives
        // 1050, and rgbc 2 drops to 1 with a won dungeon.
        player.ui.gd = 1000;
        player.ui.rgbc = 2;
        player.ui.nsrt = 1767312000;
        player.ownHeroes = {{.hn = 3, .lv = 1, .xp = 0, .pos = 0}};
        player.ownItems = {{.on = 20072001, .in = 20072, .cnt = 3}};
    }

    // Takes the command from the kind, so entry and envelope belong together. Each call starts
    // with a fresh DoorResult, but the player records carry over: a second call in one test works
    // on what the first one left.
    DoorResult apply(const xDoorSceneEnterData& entry, const std::string& rd) {
        const combat::BattleKind& kind = combat::battleKind(entry.nOriginKind);
        const JsonDocument reply = JsonDocument::parse(envelope(kind.command, rd));
        DoorResult result;
        kind.apply(entry, reply.root(), result);
        return result;
    }
    static xDoorSceneEnterData entry(std::int32_t kind) {
        xDoorSceneEnterData e;
        e.nNextScene = 17;
        e.nOriginKind = kind;
        return e;
    }
    static void putQuest(std::int32_t number, std::int32_t missionType, std::int32_t target) {
        QuestTemplate row;
        row.questno = number;
        row.missiontype = missionType;
        row.missiontargetvalue = target;
        combat::test::putRow(number, row);
    }
};

// The answer's qpn1 to qpn3 go with nQuestNo1 to nQuestNo3 by position, not with the player's
// quest list: quest 8 is second in the list but takes the third slot, and the 9 sent for quest 7
// is dropped.
TEST_F(CombatDoorAnswers, AWonDungeonCountsQuestsClearsTheStageAndPaysItsRewards) {
    putQuest(5, 1, 3);
    putQuest(8, 4, 1);
    ex_pUserGameInfo->quests = {{.qn = 5, .ps = 2, .pn = 1}, {.qn = 8, .ps = 2, .pn = 0}};
    ex_pUserGameInfo->ui.lcndn = 10001;
    xDoorSceneEnterData e = entry(19);
    e.nDungeonNo = 10002;
    e.nQuestNo1 = 5;
    e.nQuestNo2 = 7;  // not a shown quest: skipped
    e.nQuestNo3 = 8;
    const DoorResult result =
        apply(e, R"({"vs":1,"rxp":150,"rgd":50,"rsp":3,"rsps":4,"qpn1":2,"qpn2":9,"qpn3":0,"ce":20,"ee":1,"eurt":99,
                    "ri1":{"on":20072001,"in":20072,"cnt":2,"de":0},"ri2":{"on":30010002,"in":30010,"cnt":1,"de":1},
                    "ln":7,"lgt":2,"lgn":5,"lgc1":1,"ltrr":3})");
    const xUserGameInfo& player = *ex_pUserGameInfo;
    ASSERT_TRUE(result.combatData);
    EXPECT_EQ(player.quests[0].ps, 4);  // 1 + 2 reaches the target of 3
    EXPECT_EQ(player.quests[0].pn, 3);
    EXPECT_EQ(player.quests[1].ps, 4);  // a quest of mission type 4 ends with the battle
    // pn rises to 1 although qpn3 is 0: for this type the progress does not come from the sent
    // number.
    EXPECT_EQ(player.quests[1].pn, 1);
    EXPECT_EQ(player.ui.lcndn, 10002);
    EXPECT_EQ(result.nFirstClearDungeonNo, 10002);
    EXPECT_EQ(result.nPrevLastClearedNo, 10001);
    EXPECT_EQ(player.ui.rgbc, 1);
    EXPECT_EQ(player.ui.ce, 20);
    EXPECT_EQ(player.ui.ee, 1);
    EXPECT_EQ(player.ui.eurt, 99);
    EXPECT_EQ(player.ui.gd, 1050);
    EXPECT_EQ(player.ui.sp, 3);
    EXPECT_EQ(player.ui.sps, 4);
    EXPECT_EQ(player.ownHeroes[0].xp, 150);
    ASSERT_EQ(player.ownItems.size(), 2u);
    EXPECT_EQ(player.ownItems[0].cnt, 5);
    EXPECT_EQ(player.ownItems[1].on, 30010002);
    EXPECT_EQ(ex_pLuckyTicketBuyAddItemData->ln, 7);
    // The answer counts lgc from 1, the array from 0.
    EXPECT_EQ(ex_pLuckyTicketBuyAddItemData->lgc[0], 1);
    EXPECT_EQ(ex_pLuckyTicketBuyAddItemData->ltrr, 3);
}

// 10005 lies above the stored 10004, so it is the loss alone that keeps lcndn as it was. -1 stands
// for no first clear, while the previous number is reported after a loss too.
TEST_F(CombatDoorAnswers, ALostDungeonKeepsTheClearedStageAndTheBlessedBattles) {
    ex_pUserGameInfo->ui.lcndn = 10004;
    xDoorSceneEnterData e = entry(6);
    e.nDungeonNo = 10005;
    const DoorResult result = apply(e, R"({"vs":0,"rxp":0})");
    EXPECT_EQ(result.nFirstClearDungeonNo, -1);
    EXPECT_EQ(result.nPrevLastClearedNo, 10004);
    EXPECT_EQ(ex_pUserGameInfo->ui.lcndn, 10004);
    EXPECT_EQ(ex_pUserGameInfo->ui.rgbc, 2);
}

// The raid record is looked up by dn: 10100 is there and has its rrt moved from 5 to the player's
// nsrt, 11100 is not and is appended. Both calls share one entry, so the boss mark holds for both.
TEST_F(CombatDoorAnswers, AWonBossDungeonRenewsItsRaidRecordOrAddsOne) {
    xDoorSceneEnterData e = entry(19);
    e.bBossDungeon = true;
    e.nDungeonNo = 10100;
    ex_pUserGameInfo->dungeonRaids = {{.dn = 10100, .rrt = 5}};
    apply(e, R"({"vs":1})");
    ASSERT_EQ(ex_pUserGameInfo->dungeonRaids.size(), 1u);
    EXPECT_EQ(ex_pUserGameInfo->dungeonRaids[0].rrt, 1767312000);
    EXPECT_EQ(ex_pUserGameInfo->ui.lcbdn, 10100);

    e.nDungeonNo = 11100;
    apply(e, R"({"vs":1})");
    ASSERT_EQ(ex_pUserGameInfo->dungeonRaids.size(), 2u);
    EXPECT_EQ(ex_pUserGameInfo->dungeonRaids[1].dn, 11100);
    EXPECT_EQ(ex_pUserGameInfo->dungeonRaids[1].rrt, 1767312000);
}

// Results 2 and 3 mean that no battle took place and send the door on to the guild war; result 1
// brings the battle under combatdata. rmedal is added, 40 + 6 = 46, while gawc and gdlc replace
// the stored values.
TEST_F(CombatDoorAnswers, AGuildWarWithoutABattleChangesNothingButGivesTheBuffBack) {
    ex_pUserGameInfo->ui.medal = 40;
    ex_pUserGameInfo->ui.rb = 100;
    ex_pGuildInfoData->gawc = 3;
    ex_pGuildInfoData->gdlc = 2;
    for (const int noBattle : {2, 3}) {
        SCOPED_TRACE(noBattle);
        const DoorResult result = apply(entry(69), R"({"result":)" + std::to_string(noBattle) + "}");
        EXPECT_TRUE(result.bGoGuildWar);
        EXPECT_EQ(result.nGuildWarResult, noBattle);
        EXPECT_FALSE(result.guildWarData);
        EXPECT_EQ(ex_pUserGameInfo->ui.medal, 40);
        EXPECT_EQ(ex_pGuildInfoData->gawc, 3);
        EXPECT_EQ(ex_pGuildInfoData->gdlc, 2);
        EXPECT_EQ(ex_pUserGameInfo->ui.rb, 100);  // a normal attack paid nothing and gets nothing
        // A buffed attack paid its ruby as it was chosen: without a battle it comes back.
        xDoorSceneEnterData buffed = entry(69);
        buffed.nWarType = 1;
        // The refund is the amount in the entry record, as the answer does not name it: 100 + 10 =
        // 110.
        buffed.nBuffRuby = 10;
        apply(buffed, R"({"result":)" + std::to_string(noBattle) + "}");
        EXPECT_EQ(ex_pUserGameInfo->ui.rb, 110);
        // Puts the ruby back to 100, or the next pass would start from 110 and fail its check of
        // the normal attack.
        ex_pUserGameInfo->ui.rb = 100;
    }
    const DoorResult fought =
        apply(entry(69), R"({"result":1,"combatdata":{"vs":1},"rmedal":6,"rctb":9,"gawc":4,"gdlc":1,"tum":"Bryn"})");
    EXPECT_FALSE(fought.bGoGuildWar);
    ASSERT_TRUE(fought.guildWarData);
    EXPECT_EQ(fought.strEnemyName, "Bryn");
    EXPECT_EQ(fought.nWarMedal, 6);
    EXPECT_EQ(fought.nWarContribution, 9);
    EXPECT_EQ(ex_pUserGameInfo->ui.medal, 46);
    EXPECT_EQ(ex_pGuildInfoData->gawc, 4);
    EXPECT_EQ(ex_pGuildInfoData->gdlc, 1);
}

// What counts is result, not the outcome: the second battle is lost, yet its data is kept and the
// guild hub is not chosen.
TEST_F(CombatDoorAnswers, ABossRaidWithoutABattleGoesToTheGuildHub) {
    EXPECT_TRUE(apply(entry(67), R"({"result":2})").bGoGuildMain);
    const DoorResult fought = apply(entry(67), R"({"result":1,"combatdata":{"vs":0}})");
    EXPECT_FALSE(fought.bGoGuildMain);
    EXPECT_TRUE(fought.bossRaidData);
}

// The ruin from ord replaces the held one with the same rn, but at the end of the list: 3, 4
// becomes 4, 3, now with lv 5. An index into openedRuins kept over this call would point at
// another ruin.
TEST_F(CombatDoorAnswers, ARuinAttackPutsTheChangedRuinLastAndPaysTheBuffAttack) {
    ex_pUserGameInfo->openedRuins = {{.rn = 3, .lv = 1}, {.rn = 4, .lv = 2}};
    ex_pUserGameInfo->ui.dia = 10;
    xDoorSceneEnterData e = entry(26);
    e.nRuinNo = 3;
    e.nAttackType = 1;
    const DoorResult result = apply(
        e, R"({"result":2,"at":1,"combatdata":{"vs":1,"rhr":5,"rgd":20,"rsps":2},"ord":{"rn":3,"lv":5,"hun":9}})");
    ASSERT_EQ(ex_pUserGameInfo->openedRuins.size(), 2u);
    EXPECT_EQ(ex_pUserGameInfo->openedRuins[0].rn, 4);
    EXPECT_EQ(ex_pUserGameInfo->openedRuins[1].rn, 3);
    EXPECT_EQ(ex_pUserGameInfo->openedRuins[1].lv, 5);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, 17);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, 5);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 1020);
    EXPECT_EQ(result.nPlunderResult, 2);
}

TEST_F(CombatDoorAnswers, ARuinAttackAnsweredWithARuinOfAnotherNumberStoresNothing) {
    // The airship retake (26, "ord", ruins 1 to 10) and the heaven one (77, "ohrd", ruins 1 to 8).
    struct Case {
        int32_t kind;
        const char* key;
        const char* outside;
        std::vector<xOpendRuinsData> xUserGameInfo::*ruins;
    };
    for (const Case& realm : {Case{26, "ord", R"({"rn":11,"lv":1})", &xUserGameInfo::openedRuins},
                              Case{77, "ohrd", R"({"rn":9,"lv":1})", &xUserGameInfo::openedHeavenRuins}}) {
        xDoorSceneEnterData e = entry(realm.kind);
        // Ruin 2 is held, so the checks also show that the attacked ruin is not removed when the
        // answer's ruin is refused.
        e.nRuinNo = 2;
        e.nAttackType = 0;
        for (const char* ruin : {realm.outside, R"({"rn":0,"lv":1})"}) {
            std::vector<xOpendRuinsData>& held = (*ex_pUserGameInfo).*realm.ruins;
            held = {{.rn = 1, .lv = 1}, {.rn = 2, .lv = 2}};
            apply(e, std::string(R"({"result":1,"at":0,"combatdata":{"vs":1},")") + realm.key + "\":" + ruin + "}");
            ASSERT_EQ(held.size(), 2u) << ruin;
            EXPECT_EQ(held[0].rn, 1) << ruin;
            EXPECT_EQ(held[1].rn, 2) << ruin;
        }
    }
}

// The two fighters trade ranks through the answer: frk 30 goes to the player's record and erk 50
// to the opponent at nTargetIndex. agd and vp are gains added to the record, 100 + 25 and 10 + 3,
// and the win raises wc to 1.
TEST_F(CombatDoorAnswers, TheArenaRecordsTheFightAndTheNewRanks) {
    ex_pStadiumVsUserListArray->opponents = {{.uno = 11, .nick = "Ash", .rank = 40},
                                             {.uno = 12, .nick = "Bryn", .rank = 30}};
    ex_pStadiumVsUserListArray->record = {.rk = 50, .agd = 100, .vp = 10};
    xDoorSceneEnterData e = entry(33);
    e.nTargetIndex = 1;
    e.szEnemyName = "Bryn";
    apply(e, R"({"vs":1,"frk":30,"erk":50,"agd":25,"vp":3,"rhr":2,"rrb":1})");
    const xStadiumVsUserListArray& arena = *ex_pStadiumVsUserListArray;
    EXPECT_EQ(arena.opponents[1].state, 1);
    EXPECT_EQ(arena.opponents[1].rank, 50);
    EXPECT_EQ(arena.opponents[0].rank, 40);
    EXPECT_EQ(arena.record.rk, 30);
    EXPECT_EQ(arena.record.agd, 125);
    EXPECT_EQ(arena.record.vp, 13);
    EXPECT_EQ(arena.record.wc, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.hr, 2);
    EXPECT_EQ(ex_pUserGameInfo->ui.rb, 1);
}

TEST_F(CombatDoorAnswers, ACaveFloorWonMovesTheRunOnAndKeepsTheStonesOfItsItem) {
    ex_pUserGameInfo->ui.lcudn = 10205;
    xDoorSceneEnterData e = entry(51);
    e.nDungeonNo = 10203;
    const DoorResult result =
        apply(e, R"({"vs":1,"ri1":{"on":50001003,"in":50001,"cnt":1,"de":0,"dslv":2,"dsp1t":1,"dsp1v":30}})");
    EXPECT_EQ(ex_pUserGameInfo->ui.lrudn, 10203);
    EXPECT_EQ(ex_pUserGameInfo->ui.lcudn, 10205);  // never lowered
    // The cave reports the floor just won here, not the 10205 that lcudn holds.
    EXPECT_EQ(result.nPrevLastClearedNo, 10203);
    const xOwnItem* stone = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(50001003);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->dslv, 2);
    EXPECT_EQ(stone->dsp1v, 30);
}

TEST_F(CombatDoorAnswers, AnInvasionBattleSpendsDiaOrTakesTheEnergyAndMarksTheArmy) {
    xDoorSceneEnterData e = entry(48);
    e.nTargetIndex = 2;
    // Set to nonzero numbers so that the reset of bossNo to 0 after the battle can be seen.
    combat::invadeMonsters() = {.bossNo = 401, .mobNo = 410};
    apply(e, R"({"vs":1,"ce":7})");
    // Ship 2 is the answer's "bt2cl"; the boss (ship 0) is "bbtcl", the last slot.
    EXPECT_EQ(ex_pInvasionDefenseStatus->armyCleared, (std::array<std::int32_t, 7>{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, 7);
    EXPECT_EQ(combat::invadeMonsters().bossNo, 0);
    e.nTargetIndex = 0;
    apply(e, R"({"vs":1,"ce":7})");
    EXPECT_EQ(ex_pInvasionDefenseStatus->armyCleared, (std::array<std::int32_t, 7>{0, 1, 0, 0, 0, 0, 1}));
    e.nTargetIndex = 7;  // no such ship
    apply(e, R"({"vs":1,"ce":7})");
    EXPECT_EQ(ex_pInvasionDefenseStatus->armyCleared, (std::array<std::int32_t, 7>{0, 1, 0, 0, 0, 0, 1}));

    SettingTemplate setting;
    setting.defenseinvasionspentdia = 3;
    combat::test::putRow(0, setting);
    ex_pUserGameInfo->ui.dia = 10;
    // vs is 0: the 3 dia are spent on a lost battle as well, 10 - 3 = 7.
    apply(e, R"({"vs":0,"ce":1})");
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, 7);
    // Still 7 after three answers that each sent 7, so ce is stored and not added up; the 1 sent
    // last is left aside because dia was spent.
    EXPECT_EQ(ex_pUserGameInfo->ui.ce, 7);
}

}  // namespace
