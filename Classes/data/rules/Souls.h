// The souls a hero wears: their level from experience, the slots a hero's level opens, which unworn souls a
// hero may wear beside the ones it wears, wearing and taking off, and one soul absorbing others. The soul
// tab, its picker and the absorber (which the soul shop opens too) apply these before they send, and the
// local server applies the same to the saved player.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class xTemplateData;
class xUserGameInfo;
struct ItemTemplate;
struct xOwnHero;
struct xOwnItem;

namespace rules {

inline constexpr int kSoulSlots = 8;
// Soul level rows are read from 1 to this.
inline constexpr int kSoulLevelRows = 19;
// The unworn souls that a take-off may leave; the picker and the absorber show this many.
inline constexpr int kSoulDiskShown = 8;

using WornSouls = std::array<int32_t, kSoulSlots>;

// The level of a soul of grade `degree` with `xp` experience: the last row of the soul level table, in
// order, whose accrued experience for the grade it has reached; rows from the first missing one on do not
// count. A grade outside 1 to 6, or experience below the first row, gives level 1.
int32_t soulLevel(const xTemplateData& store, int32_t degree, int64_t xp);
int32_t soulLevel(const xTemplateData& store, const xOwnItem& soul);
// The experience shown as the target of level `level`: the row's accrued plus next below the highest soul
// level, the row's accrued from it on (0 without the row).
int64_t soulTargetExp(const xTemplateData& store, int32_t degree, int32_t level);
// The accrued experience of the row of the highest soul level: what absorbing can bring a soul to.
int64_t soulExpCap(const xTemplateData& store, int32_t degree);
// A bonus of the soul at `level`: init + increment × level.
int32_t soulBonus(int32_t init, int32_t increment, int32_t level);

// Slot 0 to 7 opens at the `slotopenherolv` of the slot's row; a slot without a row stays locked.
bool soulSlotOpen(const xTemplateData& store, const xOwnHero& hero, int slot);
int32_t soulSlotOpenLevel(const xTemplateData& store, int slot);

// The soul kinds (bonus types) of the souls a hero wears, zeros left out.
std::vector<int32_t> wornSoulKinds(const xUserGameInfo& player, const xTemplateData& store, const xOwnHero& hero);
// An unworn soul fits beside `worn` when neither of its kinds is one of them.
bool soulFits(const ItemTemplate& soul, std::span<const int32_t> worn);
// The unworn souls (the whole list) that fit beside the hero's worn ones.
int32_t fittingSoulCount(const xUserGameInfo& player, const xTemplateData& store, const xOwnHero& hero);

// A soul of grade `fodder` may feed a soul of grade `main`: any grade feeds grade 6, grades 4 and 5 feed
// grade 5, and any other grade is fed by the grades up to its own.
bool soulAbsorbable(int32_t main, int32_t fodder);
// Among the first eight unworn souls, those that could feed a soul of grade `main`.
int32_t absorbableSoulCount(const xUserGameInfo& player, const xTemplateData& store, int32_t main);
// What a soul gives when absorbed: its experience and its grade's basic experience.
int64_t absorbExp(const xTemplateData& store, const xOwnItem& soul);

// The hero that wears the soul and the slot (0 to 7); null when it is unworn or not a soul of any hero.
xOwnHero* soulWearer(xUserGameInfo& player, int32_t ownItemNo, int* slot = nullptr);

// Puts the hero's souls to `souls`: a soul it took off joins the end of the unworn list, in slot order, and a
// soul it put on leaves it. Checks nothing (see soulChangeAllowed).
void changeWornSouls(xUserGameInfo& player, xOwnHero& hero, const WornSouls& souls);

enum class SoulChange {
    Allowed,
    NotOwned,      // a soul the player has not, or one worn by another hero, or twice
    NotASoul,      // an item that is not a soul
    SlotLocked,    // a soul in a slot the hero's level has not opened
    KindsClash,    // two worn souls that share a kind
    TooManyUnworn  // taking off would leave more than eight unworn souls
};
// Whether the hero may wear `souls` (what the server must not take on trust): every soul one the player owns,
// worn by this hero or unworn, each once, in an open slot, no two sharing a kind, and at most eight unworn
// souls afterwards unless no more are taken off than put on.
SoulChange soulChangeAllowed(const xUserGameInfo& player, const xTemplateData& store, const xOwnHero& hero,
                             const WornSouls& souls);

// The souls that absorbing all takes into `main` from `eligible` (own item numbers, in the order shown): each
// in turn, up to and including the first that brings its experience past the cap; the rest are left.
std::vector<int32_t> absorbAllSelection(const xUserGameInfo& player, const xTemplateData& store, const xOwnItem& main,
                                        std::span<const int32_t> eligible);

// Feeds the souls of `absorbed` to `main`: each one's absorb experience is added and it leaves the owned
// items and the unworn list; a soul that reaches the highest level keeps the accrued experience of that
// level's row. Checks nothing (see absorbAllowed). Returns the main soul's new experience.
int64_t absorbSouls(xUserGameInfo& player, const xTemplateData& store, int32_t main, std::span<const int32_t> absorbed);

enum class SoulAbsorb { Allowed, NoMain, AtMaximum, NotUnworn, NotEligible };
// Whether `main` may absorb `absorbed`: an owned soul below the highest level, fed by distinct unworn souls
// other than itself whose grades it takes.
SoulAbsorb absorbAllowed(const xUserGameInfo& player, const xTemplateData& store, int32_t main,
                         std::span<const int32_t> absorbed);

}  // namespace rules
