// The recipes of the making popups: crafting a worn item into the next of its line, plating it one level
// higher and raising an emblem with a scroll. Each recipe is six places of (item, count); the popups show
// what the player owns of each, capped at the count, and the dungeon where a missing one can be won, and
// pick the place they talk about first. The changes a popup applies before it sends are here too, so that
// the local server applies the very same ones to the saved player.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/rules/Materials.h"

class xTemplateData;
class xUserGameInfo;
struct xOwnHero;

namespace rules {

inline constexpr int kRecipePlaces = 6;

struct RecipeEntry {
    int32_t itemNo = 0;  // 0: the place is empty
    int32_t count = 0;
};
using RecipeEntries = std::array<RecipeEntry, kRecipePlaces>;

// One place as a popup shows it.
struct RecipeMaterial {
    bool valid = false;
    std::string name;
    int32_t itemNo = 0;
    int32_t itemType = 0;
    std::string imagePath = kEmptyItemImage;
    int32_t ownCount = 0;  // pieces of the first own item of that number, never above needCount
    int32_t needCount = 0;
    int32_t sourceDungeon = kNoSourceDungeon;

    bool missing() const { return valid && ownCount < needCount; }
};

// How far the player reaches: the highest dungeon in which place 0 and the other places are searched, and
// whether place 0 may be searched at all (the plating's first material is only ever bought).
struct RecipeReach {
    int32_t first = 0;
    int32_t others = 0;
    bool firstSearchable = true;
};

// What a popup opens on: the first missing material that can be searched, else the last missing one.
enum class RecipePick : int32_t {
    Unreachable = 0,  // a material is missing and the selected one drops nowhere within reach
    Searchable = 1,   // the selected material is missing and drops within reach
    Ready = 2,        // nothing is missing
};

struct RecipeView {
    std::array<RecipeMaterial, kRecipePlaces> materials;
    RecipeReach reach;
    int selected = -1;
    RecipePick pick = RecipePick::Ready;

    int32_t limit(int place) const { return place == 0 ? reach.first : reach.others; }
    // The place is missing and drops within reach.
    bool searchable(int place) const;
    // The popup leads to the dungeon map for the place: searchable, and not a place that is never searched.
    bool offersSearch(int place) const;
    // What touching the place makes of the popup's state.
    RecipePick pickOf(int place) const { return searchable(place) ? RecipePick::Searchable : RecipePick::Unreachable; }
};

RecipeView viewRecipe(const xUserGameInfo& player, const xTemplateData& store, const RecipeEntries& entries,
                      const RecipeReach& reach);

// The crafting recipe of a base item: place 0 the scroll (one piece), places 1 to 5 `makeitem1` to
// `makeitem5` of the base item's row with their counts.
RecipeEntries craftRecipe(const xTemplateData& store, int32_t baseItemNo, int32_t scrollItemNo);
// The materials of the next plating level: the row of the current level, empty at `maxplatinglevel` or
// when the table has no row.
RecipeEntries platingRecipe(const xTemplateData& store, int32_t platingLevel);
// An emblem scroll's materials, `emblemscrollitem1` to 6 with their counts.
RecipeEntries emblemRecipe(const xTemplateData& store, int32_t scrollItemNo);

// What the crafting leaves of the base item's strengthen level, and what it shows as the drop.
inline constexpr int32_t kCraftLevelDrop = 5;
int32_t craftedStrengthen(int32_t strengthen);
int32_t craftLevelDrop(int32_t strengthen);

// Crafts the item the hero wears (own number `ownItemNo`) into its product: the recipe's materials and one
// scroll go, the item takes the product's number as `newOwnItemNo` (a free serial of the product) and loses
// up to five strengthen levels, the hero's slot follows it, and the make collection is marked. False, and
// nothing changed, when the hero does not wear it, it has no recipe, a piece is missing, the hero is below
// the product's level or the new number is not a free one of the product.
bool craftEquipment(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo, int32_t ownItemNo,
                    int32_t newOwnItemNo);
// The make collection's mark for a crafted product: the entry of the player's collection level, or of the
// product's level when that is higher (added when the player has none yet); all six made sets `rst`.
void markMakeCollection(xUserGameInfo& player, const xTemplateData& store, int32_t productNo);

// Plates the item the hero wears one level higher: materials 2 to 6 of the level's row by their counts, one
// piece of the first, whatever its count says. False, and nothing changed, when the hero does not wear it,
// it is at the highest level, the player's level is below the row's, or a piece is missing.
bool plateEquipment(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo, int32_t ownItemNo);

// The level of the hero's emblem of a kind (the scrolls' item type: 41 power, 42 special, 43 magic, 44 hit
// points); 0 for another kind.
int32_t emblemLevel(const xOwnHero& hero, int32_t kind);
// A scroll fits an emblem of its kind at `level`: from its `needemblemlv`, and not carrying it past its
// `maxemblemlv`.
bool emblemScrollFits(const xTemplateData& store, int32_t scrollItemNo, int32_t kind, int32_t level);
// Raises the hero's emblem of the scroll's kind by the scroll's `emblemlvincrement`, for the scroll's
// materials and one scroll. The new level; none, and nothing changed, when the hero or scroll is not the
// player's, the scroll does not fit or a piece is missing.
std::optional<int32_t> upgradeEmblem(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo,
                                     int32_t scrollOwnItemNo);

}  // namespace rules
