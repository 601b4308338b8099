/*
 * Works out the guild's daily limits and windows and applies medal, boss and expulsion results to
 * the records. Time rules rest on guildZoneDay, which turns a UTC time into the start of its zone
 * day, so two times fall on the same day when their results are equal. Nothing is reset at
 * midnight: a stored time from another day simply makes its counter or share stop counting. The
 * apply functions do not check permission, so medalShareOpen and guildExpulsionLimitReached belong
 * before them.
 */
#include "data/rules/Guild.h"

#include <algorithm>

#include "data/state/ResultRecords.h"
#include "data/state/UserInfo.h"

namespace rules {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

int64_t guildZoneDay(int64_t time, int64_t zoneOffset) {
    const int64_t local = time + zoneOffset;
    // The remainder of a negative number is negative in C++. For local -3600 it is -3600, raised
    // to 82800, which gives the day start -86400; without the correction the result would be 0, a
    // later midnight.
    int64_t rest = local % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
    }
    return local - rest;
}

bool medalShareOpen(const xUserInfo& user, const xGuildInfoData& guild, int64_t now, int64_t zoneOffset) {
    if (user.gno == 0) {
        return false;
    }
    if (user.gmdst != 0 && guildZoneDay(user.gmdst, zoneOffset) == guildZoneDay(guild.dst, zoneOffset)) {
        return false;
    }
    return guild.dst <= now && now <= guild.det;
}

void applyMedalShare(xUserInfo& user, xGuildInfoData& guild, int32_t medals, int64_t now) {
    user.medal += medals;
    guild.medal -= medals;
    // medalShareOpen compares the day of this time with the day the window starts.
    user.gmdst = static_cast<int32_t>(now);
}

void applyGuildBossReward(xUserInfo& user, int32_t honour, int32_t medals) {
    user.hr += honour;
    user.medal += medals;
}

void applyGuildBossClearReward(xUserInfo& user, int32_t medals) {
    user.medal += medals;
}

std::optional<GuildWarWindow> guildWarWindow(int64_t now, int64_t zoneOffset, const GuildWarTimes& times) {
    // The day and the windows are counted in the zone's time, so the clock is shifted by the same signed
    // offset: a zone west of UTC moves it back, not forward.
    const int64_t t = now + zoneOffset;
    // Takes now and not t, because guildZoneDay adds the offset itself; t would be shifted twice.
    const int64_t day = guildZoneDay(now, zoneOffset);
    const int64_t s1 = day + times.firstStart;
    const int64_t s2 = day + times.secondStart;
    const int64_t e1 = s1 + times.period;
    const int64_t e2 = s2 + times.period;
    if (day <= t && t < s1) {
        return GuildWarWindow{.running = false, .remaining = s1 - t};
    }
    // A window includes its start but not its end. With a start of 43200 and a period of 3600,
    // 45000 seconds into the day is running with 1800 left, and 46800 is already waiting.
    if (s1 <= t && t < e1) {
        return GuildWarWindow{.running = true, .remaining = e1 - t};
    }
    if (e1 <= t && t < s2) {
        return GuildWarWindow{.running = false, .remaining = s2 - t};
    }
    if (s2 <= t && t < e2) {
        return GuildWarWindow{.running = true, .remaining = e2 - t};
    }
    if (e2 <= t && t <= day + kSecondsPerDay - 1) {
        // Waits for tomorrow's first window: at 80000 seconds with a first start of 43200, 43200 +
        // 86400 - 80000 leaves 49600.
        return GuildWarWindow{.running = false, .remaining = s1 + kSecondsPerDay - t};
    }
    return std::nullopt;
}

int32_t guildExpulsionsToday(const xGuildInfoData& guild, int64_t now, int64_t zoneOffset) {
    if (guild.lkomt == 0 || guildZoneDay(guild.lkomt, zoneOffset) != guildZoneDay(now, zoneOffset)) {
        return 0;
    }
    return guild.dkomc;
}

bool guildExpulsionLimitReached(const xGuildInfoData& guild, int64_t now, int64_t zoneOffset, int32_t dailyLimit) {
    return guildExpulsionsToday(guild, now, zoneOffset) >= dailyLimit;
}

void applyGuildExpulsion(xGuildInfoData& guild, int64_t now, int64_t zoneOffset) {
    // Must come before lkomt is overwritten: the count is read against the old time. With 3
    // expulsions yesterday this gives 1; after the overwrite it would give 4.
    guild.dkomc = guildExpulsionsToday(guild, now, zoneOffset) + 1;
    guild.lkomt = static_cast<int32_t>(now);
    guild.ms = std::max(0, guild.ms - 1);
}

std::vector<size_t> guildMemberOrder(const std::vector<GuildRankedMember>& members) {
    std::vector<size_t> order;
    for (const int32_t role : {kGuildRoleMaster, kGuildRoleSubMaster, kGuildRoleMember}) {
        std::vector<size_t> group;
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i].role == role) {
                group.push_back(i);
            }
        }
        // Sorts indexes, not rows, so the comparison looks the rows up in members.
        std::stable_sort(group.begin(), group.end(),
                         [&](size_t a, size_t b) { return GuildMemberRankSort{}(members[a], members[b]); });
        order.insert(order.end(), group.begin(), group.end());
    }
    return order;
}

std::optional<size_t> guildSuccessor(const std::vector<GuildRankedMember>& ordered) {
    std::optional<size_t> best;
    // Index 0 is the master who hands over, so that rank is not compared: ranks 5, 9, 3, 3 answer
    // index 2.
    for (size_t i = 1; i < ordered.size(); ++i) {
        if (!best || ordered[i].rank < ordered[*best].rank) {
            best = i;
        }
    }
    return best;
}

}  // namespace rules
