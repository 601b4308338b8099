// The guild's rules that the guild screens and the local server share: the roles, the daily window of the
// guild war, the day's expulsions and their limit, the member list's order and the master's successor.
// Days are the server zone's: a time is shifted by the zone's signed offset before it is cut into days.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct xGuildInfoData;
struct xUserInfo;

namespace rules {

// The guild roles of the player's "grole" and of a member row's "role".
inline constexpr int32_t kGuildRoleNone = 0;
inline constexpr int32_t kGuildRoleApplicant = 1;
inline constexpr int32_t kGuildRoleMember = 2;
inline constexpr int32_t kGuildRoleSubMaster = 8;
inline constexpr int32_t kGuildRoleMaster = 9;
// The sub-masters that the member screen appoints at most.
inline constexpr int32_t kMaxGuildSubMasters = 2;

// The start of the server-zone day that holds `time`, counted in that zone (time + offset, cut to the day).
int64_t guildZoneDay(int64_t time, int64_t zoneOffset);

// The times of the two daily war windows, as the settings give them.
struct GuildWarTimes {
    int32_t firstStart = 0;   // "guildwar1starttime", from the day's start
    int32_t secondStart = 0;  // "guildwar2starttime"
    int32_t period = 0;       // "guildperiodsecs", a window's length
};

// Where `now` stands among the day's war windows.
struct GuildWarWindow {
    bool running = false;   // inside a window
    int64_t remaining = 0;  // seconds until the window ends (running) or the next one starts (waiting)
};
// Nothing when the times leave `now` in no row of the day (windows out of order or past the day's end).
std::optional<GuildWarWindow> guildWarWindow(int64_t now, int64_t zoneOffset, const GuildWarTimes& times);

// Whether the player may take a share of the guild's medals now: a member whose last share ("gmdst", 0 never)
// was not taken on the zone day of the window's start, while now lies within the window ("dst" to "det", both
// included).
bool medalShareOpen(const xUserInfo& user, const xGuildInfoData& guild, int64_t now, int64_t zoneOffset);
// A share taken at `now`: the medals go from the guild's pool to the player, who has shared in this window.
void applyMedalShare(xUserInfo& user, xGuildInfoData& guild, int32_t medals, int64_t now);

// The boss raid's rewards: the raid reward's honour and medals, and the clear reward's medals.
void applyGuildBossReward(xUserInfo& user, int32_t honour, int32_t medals);
void applyGuildBossClearReward(xUserInfo& user, int32_t medals);

// The expulsions the guild made on the zone day of `now`: its "dkomc" when "lkomt" falls on that day, else 0.
int32_t guildExpulsionsToday(const xGuildInfoData& guild, int64_t now, int64_t zoneOffset);
// Whether the day's expulsions have reached the daily limit ("dailykickoutablecnt").
bool guildExpulsionLimitReached(const xGuildInfoData& guild, int64_t now, int64_t zoneOffset, int32_t dailyLimit);
// An expulsion done at `now`: one member fewer, the day's count one more (1 for the day's first), "lkomt" now.
void applyGuildExpulsion(xGuildInfoData& guild, int64_t now, int64_t zoneOffset);

// A member row as the member screen orders it.
struct GuildRankedMember {
    int32_t role = 0;
    int32_t rank = 0;  // the arena rank "rk"
};
// Orders the rows of one role by ascending rank; rows of equal rank keep no fixed order.
struct GuildMemberRankSort {
    bool operator()(const GuildRankedMember& a, const GuildRankedMember& b) const { return a.rank < b.rank; }
};
// The display order of the rows (indexes into `members`): the master, the sub-masters, then the members, each
// group by ascending rank; rows of other roles (applicants) are left out.
std::vector<size_t> guildMemberOrder(const std::vector<GuildRankedMember>& members);
// The successor of a hand-over in a list in display order: the smallest rank from index 1 on (the first on a
// tie); nothing in a list of one.
std::optional<size_t> guildSuccessor(const std::vector<GuildRankedMember>& ordered);

}  // namespace rules
