// The plunder of other captains and the convoy: the reward a plunder is expected to bring, the convoy's pay by
// airship and remodel level, the day's counts, the paid refresh of the targets, the convoy's start and its
// finish with the raids on it, and the revenge list's limit. The plunder scene applies them before it sends or
// when an answer comes; the local server applies the same functions to the saved player.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class xTemplateData;
class xUserGameInfo;
struct SettingTemplate;
struct xConvoyResultData;
struct xPlunderDefenseData;
struct xHeavenPlunderRuinInfoData;
struct xPlunderRuinInfoData;
struct xPlunderTargetList;
struct xUserInfo;

namespace rules {

inline constexpr int32_t kPlunderTargetSlots = 6;
// "pr" of a target: already plundered from this list.
inline constexpr int32_t kTargetPlundered = 1;
// "vs" of a defence record: the plunderer won (it can be revenged), the defence held, revenged since.
inline constexpr int32_t kDefenseLost = 0;
inline constexpr int32_t kDefenseHeld = 1;
inline constexpr int32_t kDefenseRevenged = 2;
// The "refresh" of a target-list request: the list as it stands (drawn when empty), a free draw, a paid one.
inline constexpr int32_t kTargetsAsTheyStand = 0;
inline constexpr int32_t kTargetsFree = 1;
inline constexpr int32_t kTargetsPaid = 2;

struct PlunderPay {
    int32_t gold = 0;
    int32_t honour = 0;
    bool operator==(const PlunderPay&) const = default;
};

// What beating a target of that main-hero level is expected to bring: "plundersuccessrewardrate" percent of
// the airship-level row's convoy pay (the product in integers, the percent taken in double precision, the
// fraction dropped). None when no row has that level.
std::optional<PlunderPay> plunderRewardEstimate(const xTemplateData& store, int32_t targetLevel);

// The convoy's pay with the player's airship: the level row's convoy gold and honour times
// ("convoyrewardupdate" + 100) % of the remodel row, in single precision, raised to the next whole number. A
// remodel level without a row pays factor 1. None when the airship level has no row.
std::optional<PlunderPay> convoyReward(const xTemplateData& store, int32_t airshipLevel, int32_t remodelLevel);

// The day's plunder battles and convoys left.
int32_t plundersLeft(const xUserInfo& user, const SettingTemplate& setting);
int32_t convoysLeft(const xUserInfo& user, const SettingTemplate& setting);

enum class ConvoyState { None, UnderWay, Arrived };
ConvoyState convoyState(const xUserInfo& user, int64_t now);

// Every target of the list is plundered (also an empty list): the next refresh is free.
bool allTargetsPlundered(const std::vector<xPlunderTargetList>& targets);
// A refresh is free once every target is plundered or the refresh time has come (0: never drawn).
bool targetRefreshIsFree(const std::vector<xPlunderTargetList>& targets, int64_t refreshTime, int64_t now);
// Pays for a refresh: false, and nothing changed, when the rubies fall short.
bool payTargetRefresh(xUserInfo& user, const SettingTemplate& setting);

// Starts a convoy: the day's count rises and the convoy arrives "convoysecs" from now. False, and nothing
// changed, when one is under way or arrived, or none is left today.
bool startConvoy(xUserInfo& user, const SettingTemplate& setting, int64_t now);

// A convoy's finish: no convoy any more, its pay added (the gold as a signed 32-bit amount to the 64-bit
// purse), its raids appended to the defence list, then the oldest records dropped down to
// "maxplunderdefensecnt".
void applyConvoyResult(xUserGameInfo& player, const SettingTemplate& setting, const xConvoyResultData& result);
void trimDefenseLog(std::vector<xPlunderDefenseData>& defenses, int32_t keep);

// What the raids of a convoy took: how many there were and the gold and honour they carried off.
struct ConvoyLosses {
    int32_t raids = 0;
    int64_t gold = 0;
    int64_t honour = 0;
    bool anything() const { return raids > 0 && (gold != 0 || honour != 0); }
};
ConvoyLosses convoyLosses(const xConvoyResultData& result);

// The defence records that can be revenged (the revenge badge).
int32_t revengeableCount(const std::vector<xPlunderDefenseData>& defenses);
// Removes the defence record of that number; false when there is none.
bool deleteDefense(std::vector<xPlunderDefenseData>& defenses, int32_t defenseNo);

// The rows of the plunder dashboard: a slot the list has no entry for is locked; a free slot (or one whose
// wait is over) may start a plunder; a waiting one and a plundering one count down to "pt"; a plundering one
// whose time is up has its reward to claim; any other state shows nothing.
enum class PlunderSlotRow { Locked, Enable, Waiting, Plundering, Done, Empty };
PlunderSlotRow plunderSlotRow(const xPlunderRuinInfoData* slot, int64_t now);
// The claim of a finished slot frees it at once, before the answer.
void freePlunderSlot(std::vector<xPlunderRuinInfoData>& slots, int32_t slotNo);
void freePlunderSlot(std::vector<xHeavenPlunderRuinInfoData>& slots, int32_t slotNo);
// A claimed airship ruin's pay: the gold as a signed 32-bit amount to the 64-bit purse, and the honour.
void applyPlunderRuinReward(xUserInfo& user, int32_t gold, int32_t honour);

}  // namespace rules
