// The answers of the guild area.
#include "network/commands/GuildNetwork.h"

#include "data/json/JsonFields.h"
#include "data/protocol/GuildCommands.h"
#include "data/state/ResultRecords.h"

namespace {

// Turns guild answers into records that the getters hand out later. resposeDataPacketProcess
// passes the reply to dispatchResults, whose callback gives resultProcess a command number and the
// body "rd"; the switch then fills the place kept for that command. The converters below each map
// one list element and are passed to appendRecords. A record slot is replaced whole by the next
// answer and emptied by its getter, while the plain integers keep their value until the same
// command answers again. A reply therefore has to be processed before its getter is called.
GuildSummaryInfoResultData guildSummary(JsonValue json) {
    return {
        .m_nGuildNo = json["gno"].toInt32(),
        .m_strGuildName = json["nm"].toString(),
        .m_strMasterName = json["mnm"].toString(),
        .m_nMasterUserNo = json["muno"].toInt32(),
        .m_nMemberCnt = json["ms"].toInt32(),
        .m_nMasterLv = json["mlv"].toInt32(),
        .m_nIcon = json["icon"].toInt32(),
    };
}

// Serves the member list only; a role change builds its record separately. Designated initialisers
// must follow the declaration order of the struct, so a field moved in the header has to move here
// too.
GuildMemberResultData guildMember(JsonValue json) {
    return {
        .m_nUserNo = json["uno"].toInt32(),
        .m_nMainHeroNo = json["mhn"].toInt32(),
        .m_nRole = json["role"].toInt32(),
        .m_strNick = json["um"].toString(),
        .m_nTct = json["tct"].toInt32(),
        .m_nDct = json["dct"].toInt32(),
        .m_nLctt = json["lctt"].toInt32(),
        .m_nJoinTime = json["jtm"].toInt32(),
        .m_nRank = json["rk"].toInt32(),
    };
}

// Shared by the board list and the answer to a written entry, so a changed key here affects both
// "list" and "addedlist".
GuildBoardResultData boardEntry(JsonValue json) {
    return {
        .m_nCommentNo = json["cn"].toInt32(),
        .m_nUserNo = json["uno"].toInt32(),
        .m_strNick = json["um"].toString(),
        .m_strComment = json["cmt"].toString(),
        .m_nRegTime = json["rtm"].toInt32(),
    };
}

}  // namespace

// Results are handled one by one, so if a reply holds two with the same command, the later one
// replaces the record of the earlier.
void GuildNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(
        reply, RsGate::Any, [this](const xCommonResultsData& result) { resultProcess(result.cmd, result.rd); },
        ResultFilter::All);
}

void GuildNetwork::resultProcess(int32_t command, JsonValue rd) {
    switch (command) {
        case protocol::kGuildListOrSearch: {
            // The page is filled in a local object and moved in last, so the slot never holds a
            // half-read page. The move also frees an earlier page that nobody collected.
            auto list = std::make_unique<GuildListOrSearchResultData>();
            appendRecords(rd["list"], list->m_arrGuild, guildSummary);
            list->m_nTotal = rd["total"].toInt32();
            list->m_nPrevOffset = rd["prevoffset"].toInt32();
            list->m_nNextOffset = rd["nextoffset"].toInt32();
            m_pGuildList = std::move(list);
            break;
        }
        case protocol::kGuildInfo:
            // This case fills a shared object instead of a slot of this class. The pointer is
            // dereferenced here, so the object must exist before such an answer is processed.
            readGuildInfoData(rd["guildinfo"], *ex_pGuildInfoData);
            break;
        case protocol::kGuildMemberList: {
            auto list = std::make_unique<GuildMemberListResultData>();
            appendRecords(rd["list"], list->m_arrMember, guildMember);
            m_pMemberList = std::move(list);
            break;
        }
        case protocol::kGuildRole:
            // Founding and applying also bring a "grole", but keep it in their own records, so
            // getGuildRole does not change after them.
            m_nGuildRole = rd["grole"].toInt32();
            break;
        case protocol::kGuildCreate:
            // make_unique cannot take designated initialisers, so a temporary is built first and
            // moved into the heap object.
            m_pCreateResult = std::make_unique<GuildCreateResultData>(GuildCreateResultData{
                .m_nResult = rd["result"].toInt32(),
                .m_nGuildNo = rd["gno"].toInt32(),
                .m_strGuildName = rd["gnm"].toString(),
                .m_nJoinTime = rd["gjtm"].toInt32(),
                .m_nGuildRole = rd["grole"].toInt32(),
            });
            break;
        case protocol::kGuildSignUpYes:
            m_nSignUpYesResult = rd["result"].toInt32();
            break;
        case protocol::kGuildMemberRoleChange: {
            // The changed member carries no main hero number and no rank.
            const JsonValue gmd = rd["gmd"];
            // The two fields left out take 0 from their member initialisers. Code that merges this
            // record into a listed member has to keep the listed values for them.
            m_pRoleChangeMember = std::make_unique<GuildMemberResultData>(GuildMemberResultData{
                .m_nUserNo = gmd["uno"].toInt32(),
                .m_nRole = gmd["role"].toInt32(),
                .m_strNick = gmd["um"].toString(),
                .m_nTct = gmd["tct"].toInt32(),
                .m_nDct = gmd["dct"].toInt32(),
                .m_nLctt = gmd["lctt"].toInt32(),
                .m_nJoinTime = gmd["jtm"].toInt32(),
            });
            break;
        }
        case protocol::kGuildExpulsion:
            m_nExpulsionResult = rd["result"].toInt32();
            break;
        case protocol::kGuildSignUp:
            m_pSignUpResult = std::make_unique<ResultData>(ResultData{
                .m_nResult = rd["result"].toInt32(),
                .m_nGuildNo = rd["gno"].toInt32(),
                .m_strGuildName = rd["gnm"].toString(),
                .m_nGuildRole = rd["grole"].toInt32(),
            });
            break;
        case protocol::kGuildWithdraw:
            // Only the time is kept for leaving; no "result" is read from this answer.
            m_nWithdrawTime = rd["gotm"].toInt32();
            break;
        case protocol::kGuildBoardList: {
            auto board = std::make_unique<GuildBoardListResultData>();
            appendRecords(rd["list"], board->m_arrBoard, boardEntry);
            m_pBoardList = std::move(board);
            break;
        }
        case protocol::kGuildBoardWrite: {
            auto written = std::make_unique<GuildBoardWriteResultData>();
            written->m_nResult = rd["result"].toInt32();
            // These are only the added entries, so they extend a board already read and do not
            // replace it.
            appendRecords(rd["addedlist"], written->m_arrBoard, boardEntry);
            m_pBoardWrite = std::move(written);
            break;
        }
        case protocol::kGuildRemuneration:
            m_pRemuneration =
                std::make_unique<GuildRemunerationData>(GuildRemunerationData{.m_nResult = rd["result"].toInt32(),
                                                                              .m_nMedal = rd["medal"].toInt32(),
                                                                              .m_nShareTime = rd["gmdst"].toInt32()});
            break;
        // Refusing and cancelling an application have no case and end here, leaving all slots as
        // they were.
        default:
            break;
    }
}
