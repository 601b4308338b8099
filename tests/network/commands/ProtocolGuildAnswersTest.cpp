// The answers of the guild area.
#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "network/commands/GuildNetwork.h"

namespace {

using ProtocolGuildAnswers = ProtocolAnswerTest;

// Both results arrive in one envelope and go to one object, so the guild list and the member list
// must be held side by side without one clearing the other.
TEST_F(ProtocolGuildAnswers, ListsAndMembers) {
    GuildNetwork network;
    feed(network,
         answer(result(9001, R"({"list":[{"gno":70,"nm":"Owls","mnm":"Ann","muno":5,"ms":12,"mlv":40,"icon":3}],
        "total":9,"prevoffset":-1,"nextoffset":4})") +
                "," +
                result(9003, R"({"list":[{"uno":5,"mhn":2,"role":1,"um":"Ann","tct":1,"dct":2,"lctt":3,"jtm":4,"rk":1},
        {"uno":6,"mhn":3,"role":9,"um":"Bo","tct":0,"dct":0,"lctt":0,"jtm":5,"rk":0}]})")));
    const auto guilds = network.getGuildList();
    ASSERT_NE(guilds, nullptr);
    ASSERT_EQ(guilds->m_arrGuild.size(), 1u);
    EXPECT_EQ(guilds->m_arrGuild[0].m_strMasterName, "Ann");
    EXPECT_EQ(guilds->m_arrGuild[0].m_nIcon, 3);
    EXPECT_EQ(guilds->m_nTotal, 9);
    // Only the sign is checked: the offset has to stay signed, as -1 read into an unsigned field
    // could not be below 0.
    EXPECT_LT(guilds->m_nPrevOffset, 0);
    EXPECT_EQ(guilds->m_nNextOffset, 4);
    const auto members = network.getMemberList();
    ASSERT_EQ(members->m_arrMember.size(), 2u);
    EXPECT_EQ(members->m_arrMember[1].m_strNick, "Bo");
    EXPECT_EQ(members->m_arrMember[0].m_nLctt, 3);
}

TEST_F(ProtocolGuildAnswers, GuildInfoKeepsTheThreeUnsentNumbers) {
    // These three fields have no key in the 9002 answer. They are set before the feed to values
    // that the answer does not send for them, so the reader must write into the shared record
    // field by field; assigning a fresh record over it would lose 11, 12 and 13.
    ex_pGuildInfoData->keptAfterBossLevel = 11;
    ex_pGuildInfoData->keptBeforeKickOut1 = 12;
    ex_pGuildInfoData->keptBeforeKickOut2 = 13;
    GuildNetwork network;
    feed(network, answer(result(9002, R"({"guildinfo":{"gno":70,"nm":"Owls","mnm":"Ann","muno":5,"sm1nm":"Bo",
        "sm1uno":6,"sm2nm":"Cy","sm2uno":7,"ms":12,"rtm":1,"mlv":40,"medal":300,"gkrt":2,"gawc":3,"gdlc":4,"gdlt":5,
        "icon":6,"bosslv":7,"dkomc":1,"lkomt":1700000000,"dst":10,"det":20}})")));
    const xGuildInfoData& guild = *ex_pGuildInfoData;
    EXPECT_EQ(guild.gno, 70);
    EXPECT_EQ(guild.sm2nm, "Cy");
    EXPECT_EQ(guild.bosslv, 7);
    EXPECT_EQ(guild.keptAfterBossLevel, 11);
    EXPECT_EQ(guild.keptBeforeKickOut1, 12);
    EXPECT_EQ(guild.keptBeforeKickOut2, 13);
    EXPECT_EQ(guild.det, 20);
}

TEST_F(ProtocolGuildAnswers, SingleValuesAndSmallRecords) {
    GuildNetwork network;
    feed(network, answer(result(9004, R"({"grole":2})") + "," +
                         result(9010, R"({"result":1,"gno":71,"gnm":"Hawks","gjtm":1700000000,"grole":1})") + "," +
                         result(9011, R"({"result":1})") + "," +
                         result(9013, R"({"gmd":{"uno":5,"role":2,"um":"Ann","tct":1,"dct":2,"lctt":3,"jtm":4}})") +
                         "," + result(9016, R"({"result":2})") + "," +
                         result(9030, R"({"result":1,"gno":72,"gnm":"Kites","grole":3})") + "," +
                         result(9032, R"({"gotm":1700000050})") + "," + result(9035, R"({"result":1,"medal":25})")));
    // The 9010 and 9030 results carry a "grole" of their own, 1 and 3. The role stays at the 2
    // from 9004, so those two do not overwrite it although they come later.
    EXPECT_EQ(network.getGuildRole(), 2);
    EXPECT_EQ(network.getCreateResult()->m_strGuildName, "Hawks");
    EXPECT_EQ(network.getSignUpYesResult(), 1);
    const auto member = network.getRoleChangeMember();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->m_nRole, 2);
    // The 9013 record has no "mhn" and no "rk", unlike the rows of the 9003 list, so both fields
    // read 0. A caller that copies this record over a listed member would wipe those two values.
    EXPECT_EQ(member->m_nMainHeroNo, 0);
    EXPECT_EQ(member->m_nRank, 0);
    EXPECT_EQ(network.getExpulsionResult(), 2);
    // Creating (9010, guild 71) and signing up (9030, guild 72) keep separate records.
    EXPECT_EQ(network.getSignUpResult()->m_nGuildNo, 72);
    EXPECT_EQ(network.getWithdrawTime(), 1700000050);
    EXPECT_EQ(network.getRemuneration()->m_nMedal, 25);
}

TEST_F(ProtocolGuildAnswers, MessageBoard) {
    GuildNetwork network;
    feed(network, answer(result(9033, R"({"list":[{"cn":1,"uno":5,"um":"Ann","cmt":"Raid at nine","rtm":100}]})") +
                         "," + result(9034, R"({"result":1,"addedlist":[]})")));
    const auto board = network.getBoardList();
    ASSERT_EQ(board->m_arrBoard.size(), 1u);
    EXPECT_EQ(board->m_arrBoard[0].m_strComment, "Raid at nine");
    // The write answer has its own record, filled from "addedlist" and not from "list". An empty
    // list still makes the record, so the result can be read without any new entry.
    const auto written = network.getBoardWrite();
    EXPECT_EQ(written->m_nResult, 1);
    EXPECT_TRUE(written->m_arrBoard.empty());
}

TEST_F(ProtocolGuildAnswers, ReadsWhateverRsAndRcBecauseTheLadderRanFirst) {
    GuildNetwork network;
    EXPECT_EQ(network.lastResultCode(), 0) << "a guild request's result code starts at 0";
    // The 7 is the code of the single result and the 1 the "rs" of the envelope. Neither stops the
    // read, so a filled value is no sign of success: callers have to look at lastResultCode as
    // well.
    feed(network, answer(result(9004, R"({"grole":3})", 7), 1));
    EXPECT_EQ(network.getGuildRole(), 3);
    EXPECT_EQ(network.lastResultCode(), 7);

    // A new object is needed, as the first one already holds role 3. This envelope is written by
    // hand with only "rs" and "results"; its result would be readable, but the check of the
    // envelope comes first and the role stays 0.
    GuildNetwork malformed;
    feed(malformed, R"({"rs":0,"results":[{"order":1,"cmd":9004,"rc":0,"rd":{"grole":3}}]})");
    EXPECT_EQ(malformed.getGuildRole(), 0) << "an envelope without its mandatory keys is not read";
}

}  // namespace
