// The emblem tab's rules: a hero's four emblems in the tab's order, the bonus each level gives, which scroll
// of the bag raises an emblem (or whether the market sells one), the scroll grade an emblem needs next and
// the market's scroll of that grade. Raising an emblem with a scroll is a making (Recipes.h).
#pragma once

#include <array>
#include <cstdint>

class xTemplateData;
class xUserGameInfo;
struct xOwnHero;

namespace rules {

// The four emblems in the tab's order; an emblem's kind is the item type of its scrolls.
inline constexpr int kEmblemSlots = 4;
inline constexpr std::array<int32_t, kEmblemSlots> kEmblemSlotKinds{41, 42, 43, 44};  // power, special, magic, hp
// The slot of a kind; -1 for another number.
int emblemSlotOfKind(int32_t kind);

// The bonus of an emblem of the slot at a level: the slot's field of the emblem table's row of that level.
int32_t emblemBonus(const xTemplateData& store, int slot, int32_t level);

enum class EmblemScrollState : int32_t {
    InBag = 0,     // a fitting scroll is in the bag
    Nowhere = 1,   // no fitting scroll in the bag or the market
    InMarket = 2,  // none in the bag, but the market sells one the player may buy
};
struct EmblemScrollChoice {
    EmblemScrollState state = EmblemScrollState::Nowhere;
    int32_t itemNo = 0;     // the fitting scroll of the bag; 0 none
    int32_t ownItemNo = 0;  // its own number
};
// For each slot of the hero: the last fitting scroll of the bag (in own-item order), else whether the market
// sells a fitting one whose `needfunction` the player's progress reaches.
std::array<EmblemScrollChoice, kEmblemSlots> emblemScrollChoices(const xUserGameInfo& player,
                                                                 const xTemplateData& store, const xOwnHero& hero);

// The grade of scroll an emblem of that level needs: the `emblemscrollgrade` of the first emblem scroll row
// (in table order, of any kind) whose `maxemblemlv` is above the level; 0 when none is.
int32_t neededScrollGrade(const xTemplateData& store, int32_t level);
// The market item for a slot's kind and a grade: the last scroll row in table order of that grade and kind;
// 0 when none.
int32_t scrollOfGrade(const xTemplateData& store, int32_t kind, int32_t grade);

}  // namespace rules
