// The party formation: the nine grid places, the reserve and the hidden-weapon slot, read from and written
// to the heroes' positions; how many heroes the grid may hold; who may be dismissed; and the purchase that
// opens the hidden-weapon slot. The formation screen and the local server judge a formation alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

class xTemplateData;
class xUserGameInfo;
struct xOwnHero;

namespace rules {

inline constexpr int kGridPlaces = 9;
inline constexpr int kReservePlaces = 8;
inline constexpr int32_t kHiddenSlotPosition = 9;
// The hidden-weapon purchase needs this many free bag slots for its reward items.
inline constexpr int64_t kHiddenSlotBagRoom = 7;
// The allowed count when the level table has no row for the level.
inline constexpr int32_t kDefaultGridCount = 2;

// Hero numbers by place; 0 an empty place.
struct FormationBoard {
    std::array<int32_t, kGridPlaces> grid{};
    std::array<int32_t, kReservePlaces> reserve{};
    int32_t hidden = 0;

    int placedCount() const;
    bool reserveEmpty() const;
    // Moves the reserve heroes up so that they fill the first places in their order.
    void compactReserve();
};

bool isMainHero(int32_t heroNo);

// The board of the heroes' positions: the unplaced heroes fill the reserve in list order.
FormationBoard formationBoard(const xUserGameInfo& player);
// Writes the board into the heroes' positions (grid place, 9 for the hidden slot, -1 for the reserve) and
// puts the heroes in their working order.
void writePositions(xUserGameInfo& player, const FormationBoard& board);

// The heroes the grid may hold at that level (`heroposcnt`).
int32_t allowedGridCount(const xTemplateData& store, int32_t level);
// The first level from `level` up to 299 whose row allows more than `allowed`; 0 when none does.
int32_t nextGridLevel(const xTemplateData& store, int32_t level, int32_t allowed);

// The hidden-weapon slot is shown from the setting's level on, and takes heroes once it is opened.
bool hiddenSlotShown(const xUserGameInfo& player, const xTemplateData& store);
bool hiddenSlotUsable(const xUserGameInfo& player, const xTemplateData& store);

// A hero that wears equipment, a soul, a dragon stone or a divine beast cannot be dismissed.
bool wearsAnything(const xOwnHero& hero);
// Dismisses a hired hero: remembered with its level among the dismissed, taken from the list, the list
// put in order. False, and nothing changed, for the main hero or a hero the player lacks.
bool dismissHero(xUserGameInfo& player, int32_t heroNo);

// Why a saved formation (the nine places, then the hidden slot) is refused; none when it is sound: every
// hero is owned and named once, the main hero stands in the grid, the grid holds no more than the main
// hero's level allows, and the hidden slot is empty unless it is usable.
enum class FormationFault { HeroNotOwned, Repeated, MainHeroOutOfGrid, TooMany, HiddenSlotClosed };
std::optional<FormationFault> checkFormation(const xUserGameInfo& player, const xTemplateData& store,
                                             const std::array<int32_t, kGridPlaces>& grid, int32_t hidden);

// What stops the hidden-weapon purchase, checked in this order; none when it may go on.
enum class HiddenSlotRefusal { NotShown, AlreadyOpen, Gold, BagRoom };
std::optional<HiddenSlotRefusal> hiddenSlotPurchaseRefusal(const xUserGameInfo& player, const xTemplateData& store);
int64_t hiddenSlotPrice(const xTemplateData& store);
// Takes the price from the gold (the client before it sends, the server when it opens the slot).
void payHiddenSlot(xUserGameInfo& player, const xTemplateData& store);

}  // namespace rules
