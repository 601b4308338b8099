// The builders of the guild area.
#include "network/commands/GuildNetwork.h"

#include "data/protocol/VillageCommands.h"
std::string GuildNetwork::getRequestGuildListOrSearch(const std::string& name, int32_t sortType, int32_t offset,
                                                      int32_t limit, int32_t ascending) {
    return buildRequest(
        9001, {{"gnm", name}, {"sorttype", sortType}, {"offset", offset}, {"limit", limit}, {"asc", ascending}});
}

std::string GuildNetwork::getRequestGuildInfo(int32_t guildNo) {
    return buildRequest(9002, {{"gno", guildNo}});
}

std::string GuildNetwork::getRequestGuildMemberList(int32_t guildNo, int32_t listType) {
    return buildRequest(9003, {{"gno", guildNo}, {"ltype", listType}});
}

std::string GuildNetwork::getRequestGuildRoleState() {
    return buildRequest(protocol::kGuildRole, RequestParams::null());
}

std::string GuildNetwork::getRequestGuildCreate(const std::string& name, int32_t gold) {
    return buildRequest(9010, {{"gnm", name}, {"gd", gold}});
}

std::string GuildNetwork::getRequestGuildSignUpYes(int32_t userNo) {
    return buildRequest(9011, {{"uno", userNo}});
}

std::string GuildNetwork::getRequestGuildSignUpNo(int32_t userNo) {
    return buildRequest(9012, {{"uno", userNo}});
}

std::string GuildNetwork::getRequestGuildMemberRoleChange(int32_t userNo, int32_t role) {
    return buildRequest(9013, {{"uno", userNo}, {"role", role}});
}

std::string GuildNetwork::getRequestGuildExpulsion(int32_t userNo) {
    return buildRequest(9016, {{"uno", userNo}});
}

std::string GuildNetwork::getRequestGuildSignUp(int32_t guildNo) {
    return buildRequest(9030, {{"gno", guildNo}});
}

std::string GuildNetwork::getRequestGuildSignUpCancel() {
    return buildRequest(9031, {});
}

std::string GuildNetwork::getRequestGuildWithDraw() {
    return buildRequest(9032, {});
}

std::string GuildNetwork::getRequestGuildBoardList() {
    return buildRequest(9033, {});
}

std::string GuildNetwork::getRequestGuildBoardWrite(const std::string& comment, int32_t lastReadCommentNo) {
    return buildRequest(9034, {{"cmt", comment}, {"lrcn", lastReadCommentNo}});
}

std::string GuildNetwork::getRequestRemuneration() {
    return buildRequest(9035, RequestParams::null());
}
