// The guild's commands, as the client's requests and the local server's handlers name them: the guild
// list and its members, applications, roles and the message board, the guild boss raid, the guild war and
// the guild market.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kGuildListOrSearch = 9001;
inline constexpr int32_t kGuildInfo = 9002;
inline constexpr int32_t kGuildMemberList = 9003;
inline constexpr int32_t kGuildRole = 9004;
inline constexpr int32_t kGuildCreate = 9010;
inline constexpr int32_t kGuildSignUpYes = 9011;
inline constexpr int32_t kGuildSignUpNo = 9012;
inline constexpr int32_t kGuildMemberRoleChange = 9013;
inline constexpr int32_t kGuildExpulsion = 9016;
inline constexpr int32_t kGuildSignUp = 9030;
inline constexpr int32_t kGuildSignUpCancel = 9031;
inline constexpr int32_t kGuildWithdraw = 9032;
inline constexpr int32_t kGuildBoardList = 9033;
inline constexpr int32_t kGuildBoardWrite = 9034;
inline constexpr int32_t kGuildRemuneration = 9035;  // the medal share

// The guild boss raid.
inline constexpr int32_t kGuildBossStatus = 2040;
inline constexpr int32_t kGuildBossRaid = 2041;
inline constexpr int32_t kGuildBossReward = 2042;
inline constexpr int32_t kGuildBossClearReward = 2043;

// The guild war.
inline constexpr int32_t kGuildKeeper = 2050;  // the guild's gate keepers
inline constexpr int32_t kGuildWarStatus = 2051;
inline constexpr int32_t kGuildWarCombat = 2052;
inline constexpr int32_t kGuildWarLog = 2053;

inline constexpr int32_t kBuyGuildMarketItem = 8040;

// The answers' "result" of the guild's own commands.
inline constexpr int32_t kGuildResultDone = 1;
inline constexpr int32_t kGuildResultRefused = 2;  // a taken name, a full guild, the day's limit, a barred word
inline constexpr int32_t kGuildResultFailed = 0;   // founding without the gold

// Results.
inline constexpr int32_t kRcNoSuchGuild = 90010001;
inline constexpr int32_t kRcGuildState = 90010002;  // the player's role does not allow the command
inline constexpr int32_t kRcNoSuchGuildMember = 90010003;
inline constexpr int32_t kRcGuildName = 90100001;
inline constexpr int32_t kRcNoSuchGuildGoods = 80400001;   // no goods of that order, kind and number
inline constexpr int32_t kRcGuildGoodsRefused = 80400002;  // locked, level, bag, medals or ruby

}  // namespace protocol
