// The builders of the guild area.
#include "network/commands/GuildNetwork.h"

#include "data/protocol/GuildCommands.h"

// Builds the request texts of the guild area. Each method joins a command number with its named
// parameters through buildRequest and returns the text, touching none of the answer slots itself.
// The same command number later selects the case in resultProcess that reads the answer. The keys
// are plain strings, so a misspelt one still compiles.
std::string GuildNetwork::getRequestGuildListOrSearch(const std::string& name, int32_t sortType, int32_t offset,
                                                      int32_t limit, int32_t ascending) {
    return buildRequest(
        protocol::kGuildListOrSearch,
        {{"gnm", name}, {"sorttype", sortType}, {"offset", offset}, {"limit", limit}, {"asc", ascending}});
}

std::string GuildNetwork::getRequestGuildInfo(int32_t guildNo) {
    return buildRequest(protocol::kGuildInfo, {{"gno", guildNo}});
}

std::string GuildNetwork::getRequestGuildMemberList(int32_t guildNo, int32_t listType) {
    return buildRequest(protocol::kGuildMemberList, {{"gno", guildNo}, {"ltype", listType}});
}

// The parameters are an explicit null here, while cancelling, leaving and the board list pass
// empty braces. Keep the form each command uses.
std::string GuildNetwork::getRequestGuildRoleState() {
    return buildRequest(protocol::kGuildRole, RequestParams::null());
}

std::string GuildNetwork::getRequestGuildCreate(const std::string& name, int32_t gold) {
    return buildRequest(protocol::kGuildCreate, {{"gnm", name}, {"gd", gold}});
}

std::string GuildNetwork::getRequestGuildSignUpYes(int32_t userNo) {
    return buildRequest(protocol::kGuildSignUpYes, {{"uno", userNo}});
}

std::string GuildNetwork::getRequestGuildSignUpNo(int32_t userNo) {
    return buildRequest(protocol::kGuildSignUpNo, {{"uno", userNo}});
}

std::string GuildNetwork::getRequestGuildMemberRoleChange(int32_t userNo, int32_t role) {
    return buildRequest(protocol::kGuildMemberRoleChange, {{"uno", userNo}, {"role", role}});
}

std::string GuildNetwork::getRequestGuildExpulsion(int32_t userNo) {
    return buildRequest(protocol::kGuildExpulsion, {{"uno", userNo}});
}

// An applicant names a guild by number, while accepting, refusing and expelling name a user; both
// are int32_t, so the compiler does not notice a mix-up.
std::string GuildNetwork::getRequestGuildSignUp(int32_t guildNo) {
    return buildRequest(protocol::kGuildSignUp, {{"gno", guildNo}});
}

std::string GuildNetwork::getRequestGuildSignUpCancel() {
    return buildRequest(protocol::kGuildSignUpCancel, {});
}

std::string GuildNetwork::getRequestGuildWithDraw() {
    return buildRequest(protocol::kGuildWithdraw, {});
}

std::string GuildNetwork::getRequestGuildBoardList() {
    return buildRequest(protocol::kGuildBoardList, {});
}

// The last read number decides what comes back: with 40, the answer's "addedlist" holds the
// entries added after comment 40.
std::string GuildNetwork::getRequestGuildBoardWrite(const std::string& comment, int32_t lastReadCommentNo) {
    return buildRequest(protocol::kGuildBoardWrite, {{"cmt", comment}, {"lrcn", lastReadCommentNo}});
}

std::string GuildNetwork::getRequestRemuneration() {
    return buildRequest(protocol::kGuildRemuneration, RequestParams::null());
}
