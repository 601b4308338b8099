// The airship area's commands, as the client's requests name them: the airship and its fuel, the ruins and
// their exploration, the convoy, the plunder of other players and its revenge, the ruin battles and the
// plunder and help dashboards, each with its heaven twin, and the heaven rune slot.
#pragma once

#include <cstdint>

namespace protocol {

// The plunder of other players' airships.
inline constexpr int32_t kPlunderTargetList = 2006;  // "refresh" 1 draws new targets
inline constexpr int32_t kPlunder = 2007;
inline constexpr int32_t kPlunderRevenge = 2008;
inline constexpr int32_t kDeletePlunderDefense = 2011;

// The ruin battles: retaking an own ruin, helping a guild member's, plundering another player's.
inline constexpr int32_t kPlunderAttack = 2061;
inline constexpr int32_t kHelpPlundererAttack = 2062;
inline constexpr int32_t kRuinsPlunder = 2063;
inline constexpr int32_t kHeavenPlunderAttack = 2064;
inline constexpr int32_t kHeavenHelpPlundererAttack = 2065;
inline constexpr int32_t kHeavenRuinsPlunder = 2066;

// The airship, the ruins and the convoy.
inline constexpr int32_t kOpenRuins = 6001;
inline constexpr int32_t kRuinsUpgrade = 6002;
inline constexpr int32_t kAirshipsUpgrade = 6003;
inline constexpr int32_t kExploreRuins = 6004;
inline constexpr int32_t kAirshipsRemodel = 6007;
inline constexpr int32_t kConvoyStart = 6008;
inline constexpr int32_t kConvoyFinish = 6009;
inline constexpr int32_t kReExploreTimeInit = 6010;
inline constexpr int32_t kAirshipFuelBuy = 6011;
inline constexpr int32_t kOpenHeavenRuins = 6020;
inline constexpr int32_t kHeavenRuinsUpgrade = 6021;
inline constexpr int32_t kHeavenExploreRuins = 6022;
inline constexpr int32_t kHeavenFuelBuy = 6023;

// The ruin lists and the dashboards.
inline constexpr int32_t kRuinList = 6031;  // "rdt" 1 own ruins, 2 a guild member's, 3 a plunder slot's targets
inline constexpr int32_t kPlunderRuinInfoList = 6032;
inline constexpr int32_t kRuinHelpList = 6034;
inline constexpr int32_t kHeavenRuinList = 6035;  // "hrdt", the kinds of kRuinList
inline constexpr int32_t kHeavenPlunderRuinInfoList = 6036;
inline constexpr int32_t kHeavenRuinHelpList = 6038;
inline constexpr int32_t kPlunderRuinReward = 8071;
inline constexpr int32_t kHeavenPlunderRuinReward = 8072;

// Refusals of the exploration: not the player's hero or ruin, the ruin still waits, the ruby sent is not the
// grade's price or the player lacks it, no bag slot is free, or "fnu" does not say whether fuel is left; a wait
// ended for another price or without the ruby.
inline constexpr int32_t kRcExploreRefused = 60040001;
inline constexpr int32_t kRcExploreWaitRefused = 60100001;

// Refusals of the airship's own commands: the level asked for is not the next one, the airship is at its last
// level or at the user level, or the ruby sent is not the price of the missing materials.
inline constexpr int32_t kRcAirshipUpgradeRefused = 60030001;
inline constexpr int32_t kRcAirshipRemodelRefused = 60070001;
// Refusals of the ruins' commands and the fuel: not the next ruin or no such ruin, the ruby sent is not the price
// or the player lacks it, not the level the upgrade order offers, none left today; a retake of a ruin that no one
// occupies, or without the dia for the bonus.
inline constexpr int32_t kRcRuinOpenRefused = 60010001;
inline constexpr int32_t kRcRuinUpgradeRefused = 60020001;
inline constexpr int32_t kRcFuelBuyRefused = 60110001;
inline constexpr int32_t kRcHeavenRuinOpenRefused = 60200001;
inline constexpr int32_t kRcHeavenRuinUpgradeRefused = 60210001;
inline constexpr int32_t kRcHeavenExploreRefused = 60220001;  // not an own ruin, it still waits, no fuel, a slot owed
inline constexpr int32_t kRcHeavenFuelBuyRefused = 60230001;
inline constexpr int32_t kRcRetakeRefused = 20610001;
inline constexpr int32_t kRcRuinHelpRefused = 20620001;
inline constexpr int32_t kRcRuinPlunderRefused = 20630001;
inline constexpr int32_t kRcRuinListRefused = 60310001;
inline constexpr int32_t kRcHeavenRuinHelpRefused = 20650001;
inline constexpr int32_t kRcHeavenRuinPlunderRefused = 20660001;
inline constexpr int32_t kRcHeavenRuinListRefused = 60350001;

// Refusals of the plunder: a free refresh before its time or a paid one without the ruby; a target not of the
// list, plundered already, no plunder left today or no bag slot free, a defence that cannot be revenged or is
// not the player's; a convoy under way or none left today, or a finish before the convoy has arrived.
inline constexpr int32_t kRcPlunderRefreshRefused = 20060001;
inline constexpr int32_t kRcPlunderRefused = 20070001;
inline constexpr int32_t kRcConvoyRefused = 60080001;
// A claim of a plunder slot that is not the player's or has nothing to claim yet, in either realm.
inline constexpr int32_t kRcPlunderSlotRefused = 80710001;
inline constexpr int32_t kRcHeavenPlunderSlotRefused = 80720001;

// The "result" of a retake (2061): the battle was fought; or a guild mate had shielded the ruin first, so the
// bonus was not charged.
inline constexpr int32_t kRetakeFought = 1;
inline constexpr int32_t kRetakeShieldedFirst = 2;

// The heaven rune slot: a spin, then taking what it showed; refused without a slot owed, at six matches, without
// a free re-match or the ruby sent not the price.
inline constexpr int32_t kHeavenRuneSpin = 8060;
inline constexpr int32_t kSpinRuneReward = 8061;
inline constexpr int32_t kRcRuneSpinRefused = 80600001;
inline constexpr int32_t kRcRuneRewardRefused = 80610001;

}  // namespace protocol
