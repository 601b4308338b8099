// Requests of the guild area: listing and searching guilds, the guild's information and members,
// founding, applying, approving and refusing, roles, expulsion, leaving, the message board and the
// periodic reward. The guild's battles belong to CombatNetwork, its market purchase to UserEventNetwork.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/json/JsonValue.h"
#include "network/XBaseNetwork.h"

// 9030: an application to a guild.
struct ResultData {
    int32_t m_nResult = 0;       // "result"
    int32_t m_nGuildNo = 0;      // "gno"
    std::string m_strGuildName;  // "gnm"
    int32_t m_nGuildRole = 0;    // "grole"
};

struct GuildSummaryInfoResultData {
    int32_t m_nGuildNo = 0;       // "gno"
    std::string m_strGuildName;   // "nm"
    std::string m_strMasterName;  // "mnm"
    int32_t m_nMasterUserNo = 0;  // "muno"
    int32_t m_nMemberCnt = 0;     // "ms"
    int32_t m_nMasterLv = 0;      // "mlv"
    int32_t m_nIcon = 0;          // "icon"
};

// 9001: one page of guilds; a negative offset means no page in that direction.
struct GuildListOrSearchResultData {
    std::vector<GuildSummaryInfoResultData> m_arrGuild;  // "list"
    int32_t m_nTotal = 0;                                // "total"
    int32_t m_nPrevOffset = 0;                           // "prevoffset"
    int32_t m_nNextOffset = 0;                           // "nextoffset"
};

struct GuildMemberResultData {
    int32_t m_nUserNo = 0;      // "uno"
    int32_t m_nMainHeroNo = 0;  // "mhn"
    int32_t m_nRole = 0;        // "role"
    std::string m_strNick;      // "um"
    int32_t m_nTct = 0;         // "tct"
    int32_t m_nDct = 0;         // "dct"
    int32_t m_nLctt = 0;        // "lctt"
    int32_t m_nJoinTime = 0;    // "jtm"
    int32_t m_nRank = 0;        // "rk"
};

// 9003: members and applicants together.
struct GuildMemberListResultData {
    std::vector<GuildMemberResultData> m_arrMember;  // "list"
};

// 9010.
struct GuildCreateResultData {
    int32_t m_nResult = 0;       // "result"
    int32_t m_nGuildNo = 0;      // "gno"
    std::string m_strGuildName;  // "gnm"
    int32_t m_nJoinTime = 0;     // "gjtm"
    int32_t m_nGuildRole = 0;    // "grole"
};

struct GuildBoardResultData {
    int32_t m_nCommentNo = 0;  // "cn"
    int32_t m_nUserNo = 0;     // "uno"
    std::string m_strNick;     // "um"
    std::string m_strComment;  // "cmt"
    int32_t m_nRegTime = 0;    // "rtm"
};

// 9033.
struct GuildBoardListResultData {
    std::vector<GuildBoardResultData> m_arrBoard;  // "list"
};

// 9034: the entries added since the last one the writer had read.
struct GuildBoardWriteResultData {
    int32_t m_nResult = 0;                         // "result"
    std::vector<GuildBoardResultData> m_arrBoard;  // "addedlist"
};

// 9035.
struct GuildRemunerationData {
    int32_t m_nResult = 0;  // "result"
    int32_t m_nMedal = 0;   // "medal"
    // "gmdst": the time of the share by the server's clock; 0 when the answer leaves it out.
    int32_t m_nShareTime = 0;
};

class GuildNetwork : public XBaseNetwork {
  public:
    // The last result code starts at 0.
    GuildNetwork() : XBaseNetwork(kResultSuccess) {}

    // 9001: a page of guilds, or a search by name.
    std::string getRequestGuildListOrSearch(const std::string& name, int32_t sortType, int32_t offset, int32_t limit,
                                            int32_t ascending);
    std::string getRequestGuildInfo(int32_t guildNo);                                              // 9002
    std::string getRequestGuildMemberList(int32_t guildNo, int32_t listType);                      // 9003
    std::string getRequestGuildRoleState();                                                        // 9004
    std::string getRequestGuildCreate(const std::string& name, int32_t gold);                      // 9010
    std::string getRequestGuildSignUpYes(int32_t userNo);                                          // 9011
    std::string getRequestGuildSignUpNo(int32_t userNo);                                           // 9012
    std::string getRequestGuildMemberRoleChange(int32_t userNo, int32_t role);                     // 9013
    std::string getRequestGuildExpulsion(int32_t userNo);                                          // 9016
    std::string getRequestGuildSignUp(int32_t guildNo);                                            // 9030
    std::string getRequestGuildSignUpCancel();                                                     // 9031
    std::string getRequestGuildWithDraw();                                                         // 9032
    std::string getRequestGuildBoardList();                                                        // 9033
    std::string getRequestGuildBoardWrite(const std::string& comment, int32_t lastReadCommentNo);  // 9034
    std::string getRequestRemuneration();                                                          // 9035

    // Reads every result of a well-formed answer. The guild screens call it only once the standard answer
    // handling has accepted the answer, so it looks at neither "rs" nor "rc".
    void resposeDataPacketProcess(JsonValue reply);

    // Each slot hands its record over: the caller owns it, and a second call gives null.
    std::unique_ptr<ResultData> getSignUpResult() { return std::move(m_pSignUpResult); }
    std::unique_ptr<GuildListOrSearchResultData> getGuildList() { return std::move(m_pGuildList); }
    std::unique_ptr<GuildMemberListResultData> getMemberList() { return std::move(m_pMemberList); }
    std::unique_ptr<GuildCreateResultData> getCreateResult() { return std::move(m_pCreateResult); }
    std::unique_ptr<GuildMemberResultData> getRoleChangeMember() { return std::move(m_pRoleChangeMember); }
    std::unique_ptr<GuildBoardListResultData> getBoardList() { return std::move(m_pBoardList); }
    std::unique_ptr<GuildBoardWriteResultData> getBoardWrite() { return std::move(m_pBoardWrite); }
    std::unique_ptr<GuildRemunerationData> getRemuneration() { return std::move(m_pRemuneration); }

    int32_t getSignUpYesResult() const { return m_nSignUpYesResult; }  // 9011 "result": 1 accepted
    int32_t getWithdrawTime() const { return m_nWithdrawTime; }        // 9032 "gotm"
    int32_t getExpulsionResult() const { return m_nExpulsionResult; }  // 9016 "result": 1 done, 2 daily limit
    int32_t getGuildRole() const { return m_nGuildRole; }              // 9004 "grole"

  private:
    void resultProcess(int32_t command, JsonValue rd);

    std::unique_ptr<ResultData> m_pSignUpResult;
    std::unique_ptr<GuildListOrSearchResultData> m_pGuildList;
    std::unique_ptr<GuildMemberListResultData> m_pMemberList;
    std::unique_ptr<GuildCreateResultData> m_pCreateResult;
    int32_t m_nSignUpYesResult = 0;
    int32_t m_nWithdrawTime = 0;
    std::unique_ptr<GuildMemberResultData> m_pRoleChangeMember;
    int32_t m_nExpulsionResult = 0;
    std::unique_ptr<GuildBoardListResultData> m_pBoardList;
    std::unique_ptr<GuildBoardWriteResultData> m_pBoardWrite;
    std::unique_ptr<GuildRemunerationData> m_pRemuneration;
    int32_t m_nGuildRole = 0;
};
