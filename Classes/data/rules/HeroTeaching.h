// Hero teaching: a hired hero that has not taught yet passes a share of its level, emblem levels and
// awakening values to another hired hero, for gold (normal) or ruby (senior). Each taught value of the
// student becomes at least the teacher's value times the kind's rate and never goes down. The teaching
// screen projects and applies it with these functions, and the local server applies the same.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/rules/Currency.h"

class xTemplateData;
class xUserGameInfo;
struct xOwnHero;

namespace rules {

enum class TeachKind : int32_t { Normal = 1, Senior = 2 };  // the request's "tt"

// A hero numbered this or above may teach and be taught; the main hero (20 or below) neither.
inline constexpr int32_t kFirstHiredHeroNo = 21;
inline constexpr size_t kMaxStudents = 8;

// The values that teaching raises.
struct TaughtValues {
    int32_t lv = 0;
    int32_t pel = 0, mel = 0, sel = 0, hel = 0;  // emblem levels: power, magic, special, hit points
    int32_t arp = 0, arm = 0, ars = 0;           // awakening: power, magic, special
};
TaughtValues taughtValuesOf(const xOwnHero& hero);

// A hero's stats as the teaching screen shows them: the base stat, the emblem bonus of its level and the
// awakening value.
struct HeroTotals {
    int32_t power = 0, magic = 0, special = 0, hp = 0;
};
HeroTotals heroTotals(const xTemplateData& tables, const xOwnHero& hero);
// The same hero with the taught values in place of its own.
HeroTotals heroTotals(const xTemplateData& tables, const xOwnHero& hero, const TaughtValues& values);

// The hub offers teaching for this hero: hired, has not taught yet.
bool mayTeach(const xOwnHero& teacher);
// Senior teaching is offered at this VIP degree.
bool seniorTeachOffered(const xTemplateData& tables, int32_t vipDegree);
// The heroes that may learn from the teacher, in list order: hired and not the teacher, at most eight.
std::vector<int32_t> studentCandidates(const xUserGameInfo& player, int32_t teacherNo);

// What the student's values become: each the greater of its own and (int)(teacher's × (rate / 100)),
// computed in single precision with the rate divided first, as the game has always done.
TaughtValues projectedValues(const xTemplateData& tables, const xOwnHero& teacher, const xOwnHero& student,
                             TeachKind kind);
// The price by the teacher's level: gold for normal, ruby for senior teaching; 0 without a level row.
Price teachPrice(const xTemplateData& tables, const xOwnHero& teacher, TeachKind kind);

enum class TeachRefusal { NoSuchHero, NotATeacher, NotAStudent, SeniorLocked, Short };
struct TeachOutcome {
    std::optional<TeachRefusal> refusal;
    std::optional<Shortage> shortage;  // with TeachRefusal::Short
};
// Checks and applies a teaching: the teacher's teach flag set, the price taken, the student's values raised;
// when its level changes, its experience becomes the accrued experience of the new level. Nothing changes
// when it is refused.
TeachOutcome teach(xUserGameInfo& player, const xTemplateData& tables, int32_t teacherNo, int32_t studentNo,
                   TeachKind kind);

}  // namespace rules
