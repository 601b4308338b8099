/*
 * Works out the holds afresh on each call from the ruin number, the owner's user number and the
 * time, so equal arguments give equal ruins. The roster is first split into the owner's guild
 * mates and outsiders; each ruin then gets a phase, and the phase decides which list its holder
 * comes from.
 */
#include "localserver/others/FixtureRuins.h"

#include <algorithm>

#include "localserver/others/Fixtures.h"

namespace server::others {
namespace {

constexpr std::int32_t kLevelsPerRuin = 6;
constexpr std::int32_t kHighestLevel = 3;
constexpr std::int64_t kHoldSeconds = 8 * 3600;
constexpr std::int64_t kHoldCycle = 4;
constexpr std::int64_t kOccupiedPhase = 0;
constexpr std::int64_t kShieldedPhase = 2;

// Two players without a guild count as outsiders to each other, even when their gno is equal.
bool sameGuild(const xUserInfo& one, const xUserInfo& other) {
    return one.isGuildJoinIn() && other.isGuildJoinIn() && one.gno == other.gno;
}

}  // namespace

std::vector<xOpendRuinsData> fixtureRuins(const Fixtures& fixtures, const FixturePlayer& owner, std::int64_t now,
                                          std::int32_t ruinCount) {
    std::vector<const FixturePlayer*> outsiders;
    std::vector<const FixturePlayer*> mates;
    for (const FixturePlayer& other : fixtures.players()) {
        if (other.records.uno != owner.records.uno) {
            (sameGuild(owner.records.ui, other.records.ui) ? mates : outsiders).push_back(&other);
        }
    }
    const std::int32_t uno = owner.records.uno;
    const std::int64_t period = now / kHoldSeconds;
    const auto periodEnd = static_cast<std::int32_t>((period + 1) * kHoldSeconds);
    // Level 60 gives 1 + 60 / 6 = 11, which a ruinCount of 10 cuts to 10.
    const std::int32_t count = std::min(ruinCount, 1 + owner.records.ui.mhlv / kLevelsPerRuin);
    std::vector<xOpendRuinsData> ruins;
    for (std::int32_t rn = 1; rn <= count; ++rn) {
        xOpendRuinsData ruin;
        ruin.rn = rn;
        ruin.lv = 1 + (rn + uno) % kHighestLevel;
        ruin.ert = 0;
        // At now = 1700000000 the period is 59027; ruin 1 of user 900004 sums to 959032, phase 0,
        // so it is occupied until 1700006400. Phases 1 and 3 leave a ruin free.
        const std::int64_t phase = (period + rn + uno) % kHoldCycle;
        const auto pick = [&](const std::vector<const FixturePlayer*>& from) {
            // The list must not be empty, as its size is the divisor; both branches below test
            // that first.
            return from[static_cast<size_t>(rn + uno) % from.size()];
        };
        if (phase == kOccupiedPhase && !outsiders.empty()) {
            const FixturePlayer& occupier = *pick(outsiders);
            ruin.pun = occupier.records.uno;
            ruin.pnick = occupier.records.ui.um;
            ruin.pmhn = occupier.records.ui.mhn;
            ruin.art = periodEnd;
        } else if (phase == kShieldedPhase && !mates.empty()) {
            const FixturePlayer& guard = *pick(mates);
            ruin.hun = guard.records.uno;
            ruin.hnick = guard.records.ui.um;
            ruin.hmhn = guard.records.ui.mhn;
            ruin.set = periodEnd;
        }
        ruins.push_back(std::move(ruin));
    }
    return ruins;
}

}  // namespace server::others
