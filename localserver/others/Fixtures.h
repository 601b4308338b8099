// The other players who live on the local server: fixture players built into it, each a whole player in the
// client's own records (heroes with their equipment, souls, emblems and dragon stones, a pet and a divine
// beast for those far enough along), and one guild of them with every role. Their user numbers lie in a
// block of their own, above every number the store hands out; their member ids and nicknames are taken by
// no stored player. They never change: what they do to a stored player (FixtureActs.h) is kept with that
// player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"

class xTemplateData;

namespace server::others {

inline constexpr std::int32_t kFirstFixtureUserNo = 900001;
inline constexpr std::int32_t kLastFixtureUserNo = 900999;
inline bool isFixtureUserNo(std::int32_t userNo) {
    return userNo >= kFirstFixtureUserNo && userNo <= kLastFixtureUserNo;
}

struct FixturePlayer {
    std::string memberId;
    std::string picture;              // the name of the profile picture ("piu" of searches and friend lists)
    std::int32_t friendliness = 100;  // the chance, in percent, that it takes a friend request
    xUserGameInfo records;            // records.uno is its user number, records.ui.um its nickname
};

// The fixtures' guild; its members are the fixtures whose ui.gno is its number, each with the role of its
// ui.grole (9 master, 8 sub-master, 2 member, 1 applicant).
struct FixtureGuild {
    xGuildInfoData info;
    std::vector<std::int32_t> members;  // user numbers: the master, the sub-masters, the members, the applicants
};

class Fixtures {
  public:
    // The roster over the content's tables (levels and experience, hero jobs); with no tables the heroes
    // keep experience 0 and the job of the hero table's sample.
    static Fixtures build(const xTemplateData& tables);

    const std::vector<FixturePlayer>& players() const { return players_; }
    // Ember Vale, the guild of the fixture players.
    const FixtureGuild& guild() const { return guilds_.front(); }
    // Every guild the guild list shows, Ember Vale first; the others have no members the server lists.
    const std::vector<FixtureGuild>& guilds() const { return guilds_; }
    const FixtureGuild* guildByNo(std::int32_t guildNo) const;
    // The guild the war matches with a player's guild, and its nine players, who hold its castle's gates; the
    // lookups below find them too, the lists of the other screens do not.
    const FixtureGuild& enemyGuild() const { return enemyGuild_; }
    const std::vector<FixturePlayer>& enemies() const { return enemies_; }

    const FixturePlayer* byUserNo(std::int32_t userNo) const;
    const FixturePlayer* byMemberId(std::string_view memberId) const;
    // The exact nickname, byte for byte.
    const FixturePlayer* byNickname(std::string_view nickname) const;

  private:
    template <typename Match>
    const FixturePlayer* findAny(Match match) const;

    std::vector<FixturePlayer> players_;
    std::vector<FixtureGuild> guilds_;
    std::vector<FixturePlayer> enemies_;
    FixtureGuild enemyGuild_;
};

}  // namespace server::others
