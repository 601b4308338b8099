// The village's commands and their results, as the client's requests and the local server's handlers name
// them: quests, the encyclopedia reward, events and coupons, mail and the lucky box, and the friend search.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kConsentQuest = 3002;
inline constexpr int32_t kCompleteQuest = 3003;
inline constexpr int32_t kForceQuest = 3004;
inline constexpr int32_t kFriendSearch = 7007;
inline constexpr int32_t kFriendRequestByUserNo = 7101;
inline constexpr int32_t kEncyclopediaReward = 8013;
inline constexpr int32_t kEventList = 8021;
inline constexpr int32_t kEventReward = 8022;
inline constexpr int32_t kUseCoupon = 8023;
inline constexpr int32_t kReviewReward = 8024;
inline constexpr int32_t kExternalCoupon = 8026;
inline constexpr int32_t kEventParticipation = 8027;
inline constexpr int32_t kBuyLuckyBox = 8058;
inline constexpr int32_t kMailList = 8080;
inline constexpr int32_t kMailReceive = 8081;

// Results.
inline constexpr int32_t kRcNoSuchQuest = 30000001;
inline constexpr int32_t kRcQuestState = 30000002;
inline constexpr int32_t kRcNoEncyclopediaReward = 80130001;
inline constexpr int32_t kRcNoSuchEvent = 80220001;
inline constexpr int32_t kRcEventNotReady = 80220002;
inline constexpr int32_t kRcWrongEventReward = 80220003;
inline constexpr int32_t kRcReviewTaken = 80240001;
inline constexpr int32_t kRcNotJoinable = 80270001;
inline constexpr int32_t kRcNoSuchLuckyBox = 80580001;
inline constexpr int32_t kRcLuckyBoxWrongPrice = 80580002;
inline constexpr int32_t kRcLuckyBoxRubyShort = 80580003;

}  // namespace protocol
