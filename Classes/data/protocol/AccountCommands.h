// The account commands and their results, as the client's requests and the local server's handlers name
// them: the login, the character, the user data, the village's side windows and the store's proof.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kLogin = 1002;
inline constexpr int32_t kLogout = 1009;
inline constexpr int32_t kUserIntegrationWithdraw = 1019;  // the account's removal
inline constexpr int32_t kCreateUser = 1100;
inline constexpr int32_t kUserDataRead = 1101;
inline constexpr int32_t kOpenGoldBox = 1201;
inline constexpr int32_t kBuyPotion = 1202;
inline constexpr int32_t kTakeKingdomFund = 1203;
inline constexpr int32_t kBuyBless = 1204;
inline constexpr int32_t kTakeKingdomPotion = 1205;
inline constexpr int32_t kInitBossDungeon = 1207;
inline constexpr int32_t kOwnRubyInfo = 1105;
inline constexpr int32_t kPayData = 1301;
inline constexpr int32_t kPayEvent = 1302;

// Results.
inline constexpr int32_t kRcLoginRefused = 1;
inline constexpr int32_t kRcSaveUnreadable = 9004;
inline constexpr int32_t kRcNicknameTaken = 11000004;
inline constexpr int32_t kRcNicknameInvalid = 11000005;
inline constexpr int32_t kRcCharacterExists = 11000007;
inline constexpr int32_t kRcNoneLeftToday = 12010001;
inline constexpr int32_t kRcDailyRubyShort = 12010002;
inline constexpr int32_t kRcFundTaken = 12030001;
inline constexpr int32_t kRcFundClosed = 12030002;
inline constexpr int32_t kRcNoSuchBless = 12040001;
inline constexpr int32_t kRcBlessTaken = 12040002;
inline constexpr int32_t kRcBlessLocked = 12040003;
inline constexpr int32_t kRcPotionNotYet = 12050001;
inline constexpr int32_t kRcPotionClosed = 12050002;
inline constexpr int32_t kRcEnergyLeft = 12050003;
inline constexpr int32_t kRcBossNotResting = 12070001;
inline constexpr int32_t kRcBossResetsSpent = 12070002;
inline constexpr int32_t kRcBossResetRubyShort = 12070003;

}  // namespace protocol
