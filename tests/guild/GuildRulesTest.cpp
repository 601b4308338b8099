// The guild's shared rules: where a time stands among the day's war windows (east and west of UTC), when a
// member may take a medal share, the day's expulsions by the server zone's days, and the member list's order with the
// hand-over's successor.
#include <gtest/gtest.h>

#include "data/rules/Guild.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserInfo.h"

namespace {

// Windows at 12:00 and 20:00 of the zone's day, an hour each.
constexpr rules::GuildWarTimes kTimes{.firstStart = 43200, .secondStart = 72000, .period = 3600};
// 2030-01-01 00:00 UTC.
constexpr int64_t kMidnightUtc = 1893456000;

TEST(GuildRules, TheWarWindowFollowsTheZonesDay) {
    struct Case {
        int64_t offset;
        int64_t zoneClock;  // seconds after the zone's midnight
        bool running;
        int64_t remaining;
    };
    const Case cases[] = {
        {0, 0, false, 43200},              // the day's start: waiting for the first window
        {0, 43200, true, 3600},            // the first window opens
        {0, 46799, true, 1},               // its last second
        {0, 46800, false, 25200},          // waiting for the second
        {0, 72000 + 1800, true, 1800},     // inside the second
        {0, 75600, false, 43200 + 10800},  // after it: the next day's first
        // West of UTC the zone's clock is behind: the same rows hold in the zone's own time.
        {-18000, 43200, true, 3600},
        {-18000, 10, false, 43190},
        {-18000, 86399, false, 43201},
        // East of UTC likewise.
        {32400, 72000, true, 3600},
    };
    for (const Case& c : cases) {
        const int64_t now = kMidnightUtc - c.offset + c.zoneClock;
        const auto window = rules::guildWarWindow(now, c.offset, kTimes);
        ASSERT_TRUE(window.has_value()) << c.offset << " " << c.zoneClock;
        EXPECT_EQ(window->running, c.running) << c.offset << " " << c.zoneClock;
        EXPECT_EQ(window->remaining, c.remaining) << c.offset << " " << c.zoneClock;
    }
}

TEST(GuildRules, AMedalShareIsOpenOncePerWindowWithinItsTimes) {
    const int64_t offset = -18000;
    const int64_t start = kMidnightUtc - offset;  // the zone's midnight
    xGuildInfoData guild;
    guild.dst = static_cast<int32_t>(start);
    guild.det = static_cast<int32_t>(start + 2 * 86400 - 1);  // a window over two zone days
    guild.medal = 700;
    xUserInfo user;
    user.gno = 7001;
    EXPECT_FALSE(rules::medalShareOpen(user, guild, start - 1, offset));
    EXPECT_TRUE(rules::medalShareOpen(user, guild, start, offset));  // never shared: at once
    EXPECT_TRUE(rules::medalShareOpen(user, guild, guild.det, offset));
    EXPECT_FALSE(rules::medalShareOpen(user, guild, guild.det + 1, offset));
    // A share on the window's day closes it for the rest of the window, though it ends a day later.
    rules::applyMedalShare(user, guild, 100, start + 3600);
    EXPECT_EQ(user.medal, 100);
    EXPECT_EQ(guild.medal, 600);
    EXPECT_FALSE(rules::medalShareOpen(user, guild, start + 86400 + 10, offset));
    // A share of an earlier window leaves this one open.
    user.gmdst = static_cast<int32_t>(start - 7 * 86400);
    EXPECT_TRUE(rules::medalShareOpen(user, guild, start + 10, offset));
    user.gno = 0;
    EXPECT_FALSE(rules::medalShareOpen(user, guild, start + 10, offset));
}

TEST(GuildRules, ExpulsionsCountOnlyOnTheSameZoneDay) {
    const int64_t offset = -18000;
    const int64_t noon = kMidnightUtc - offset + 43200;
    xGuildInfoData guild;
    guild.ms = 10;
    guild.dkomc = 3;
    guild.lkomt = static_cast<int32_t>(noon - 3600);
    EXPECT_EQ(rules::guildExpulsionsToday(guild, noon, offset), 3);
    EXPECT_TRUE(rules::guildExpulsionLimitReached(guild, noon, offset, 3));
    EXPECT_FALSE(rules::guildExpulsionLimitReached(guild, noon, offset, 4));
    // A month later on the same day of the month is another day.
    EXPECT_EQ(rules::guildExpulsionsToday(guild, noon + 31 * 86400, offset), 0);
    // Just before the zone's midnight counts; the first second of the next zone day does not.
    EXPECT_EQ(rules::guildExpulsionsToday(guild, noon + 43199, offset), 3);
    EXPECT_EQ(rules::guildExpulsionsToday(guild, noon + 43200, offset), 0);

    // The next day's first expulsion starts the count at 1.
    rules::applyGuildExpulsion(guild, noon + 86400, offset);
    EXPECT_EQ(guild.dkomc, 1);
    EXPECT_EQ(guild.lkomt, noon + 86400);
    EXPECT_EQ(guild.ms, 9);
    rules::applyGuildExpulsion(guild, noon + 86400 + 60, offset);
    EXPECT_EQ(guild.dkomc, 2);
}

TEST(GuildRules, MembersAreOrderedByRoleThenRankAndTheSuccessorHasTheBestRank) {
    using M = rules::GuildRankedMember;
    const std::vector<M> rows{{2, 20}, {1, 5}, {9, 10}, {2, 0}, {8, 50}, {2, 7}};
    const std::vector<size_t> order = rules::guildMemberOrder(rows);
    // The applicant is left out; rank 0 comes before every ranked member of its role.
    EXPECT_EQ(order, (std::vector<size_t>{2, 4, 3, 5, 0}));

    // Master (10), sub-master (50), member (20): the member takes over.
    EXPECT_EQ(rules::guildSuccessor({{9, 10}, {8, 50}, {2, 20}}), 1u + 1u);
    // On a tie the first.
    EXPECT_EQ(rules::guildSuccessor({{9, 10}, {8, 30}, {2, 30}}), 1u);
    EXPECT_FALSE(rules::guildSuccessor({{9, 10}}).has_value());
}

}  // namespace
