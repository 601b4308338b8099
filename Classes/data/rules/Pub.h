// The pub's rules: which heroes it lists for hire and in what order, what a hire costs, why a hero cannot be
// hired yet, and what a hire changes. The pub screen builds its pages and applies a hire's answer with
// these functions, and the local server checks and applies the hire (5003) with the same ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class xTemplateData;
class xUserGameInfo;
struct HeroTemplate;
struct xOwnHero;

namespace rules {

inline constexpr int32_t kPubPageSize = 6;
inline constexpr int32_t kHonorDegrees = 60;   // degrees 0..59
inline constexpr int32_t kExtraPubGroup = 60;  // owned or dismissed heroes the grades would not list
inline constexpr int32_t kFirstPubHeroNo = 20;
inline constexpr int32_t kLastPubHeroNo = 199;
inline constexpr size_t kMaxOwnHeroes = 8;

enum class Ownership : int32_t { Never = 0, Dismissed = 1, Owned = 2 };

// One slot of the pub's list: a hero of the hero table, or a filler that completes a group's last page.
struct PubMercenarInfo {
    int32_t heroNo = -1;  // -1 for a filler
    std::string largeImage;
    std::string iconImage;
    int32_t job = -1;
    int32_t degree = 0;  // a filler's is its group's number
    std::string name;
    int32_t power = 0, magic = 0, special = 0, hp = 0;
    std::string skillName;
    std::string skillDescription;
    int32_t honorNeeded = 0;  // "accruedhonor" of the degree's row
    int32_t hireGold = 0;
    bool isNew = false;  // its degree is above the grade the player saw last
    int32_t level = 1;
    bool hidden = false;  // true for a filler
    Ownership ownership = Ownership::Never;
    bool locked = false;  // its degree is above the hireable maximum

    bool isFiller() const { return heroNo < 0; }
};

// The player's honour grade: the highest degree whose row the honour and the level reach, 1 when none.
int32_t honorGrade(const xUserGameInfo& player, const xTemplateData& store);
// The highest degree listed for hiring: the grade + 1.
inline int32_t employGradeMax(const xUserGameInfo& player, const xTemplateData& store) {
    return honorGrade(player, store) + 1;
}

// One group of the list: a degree's heroes (0..59), or the extra group (60).
struct HonorDegreeHeroList {
    int32_t group = 0;
    std::vector<PubMercenarInfo> entries;
};

struct PubList {
    std::vector<PubMercenarInfo> entries;
    int32_t selected = 0;
};

// The pub's list for a player who last saw `lastGrade` (-1: never): the group of owned or dismissed heroes
// that the grades leave out first, then the grades 0 to 59, each highest degree first and filled up to whole
// pages. `heroIndex` -1 selects the first open hero of the highest open degree, else that index; a selection
// that finds nothing (every hero hidden or locked, or an index past the list) is entry 0.
PubList pubList(const xUserGameInfo& player, const xTemplateData& store, int32_t lastGrade, int32_t heroIndex);

// Gold for the entry: the hire gold, a share of it ("herorehirecostrate" percent, truncated) to re-hire a
// dismissed hero, nothing for one owned.
int64_t hirePrice(const PubMercenarInfo& entry, const xTemplateData& store);

// Why the entry cannot be hired now, in the order the screen tells it; none when the hire may go ahead.
enum class HireBlock { None, Honor, Gold, Level, AlreadyOwned };
struct HireState {
    HireBlock block = HireBlock::None;
    int64_t missing = 0;  // honour or gold still missing, or the level required
};
// For a hero never owned: honour, then gold, then the level; a dismissed hero needs only the gold. The hero cap
// is asked apart (heroCapReached), when the player presses the hire button.
HireState hireState(const xUserGameInfo& player, const xTemplateData& store, const PubMercenarInfo& entry);
bool heroCapReached(const xUserGameInfo& player);

// The entry of one hero number as the pub lists it for this player; none without a table row.
std::optional<PubMercenarInfo> pubEntry(const xUserGameInfo& player, const xTemplateData& store, int32_t heroNo,
                                        int32_t lastGrade);

// Applies a hire the server granted: the hero joins the owned heroes, which are ordered again (the main hero,
// then the placed, then the others, by experience), leaves the dismissed heroes, and the price is paid.
void applyHire(xUserGameInfo& player, const xOwnHero& hired, int64_t price);

}  // namespace rules
