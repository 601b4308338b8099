// The rules of hatching pets from eggs, which the summon scene applies before it asks the server and the
// local server applies to the saved player: what each of the four eggs costs (an owned egg first, else its
// price; the stone eggs a number of hatch stones), the free slot it needs, the payment taken, the degrees it
// hatches and the own number a new pet takes. Each is written once, here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/rules/Currency.h"

class xTemplateData;
class xUserGameInfo;

namespace rules {

// The four eggs of the summon scene, in slot order: two bought eggs, two stone eggs.
inline constexpr int32_t kEggKinds = 4;
inline constexpr int32_t kPetEggItem = 20103;
inline constexpr int32_t kRarePetEggItem = 20104;
inline constexpr int32_t kHatchStoneItem = 20101;
inline constexpr int32_t kGreatHatchStoneItem = 20102;

// The item a kind hatches from (0 for another number), and whether it takes hatch stones.
int32_t eggItemNo(int32_t kind);
bool isStoneEgg(int32_t kind);
// The stones a stone egg needs (the settings hatchstone5needcnt and hatchstone6needcnt); 0 for the others.
int32_t hatchStonesNeeded(int32_t kind, const xTemplateData& store);

// How a hatch is paid, as the request says it: "ctype" 1 an owned egg, 2 its price, and for the stone eggs
// the egg's own "htype" (3 or 4).
inline constexpr int32_t kHatchWithEgg = 1;
inline constexpr int32_t kHatchWithCurrency = 2;

// The request's payment fields: "htype" is the kind + 1; the amounts are what the price took in each currency.
struct HatchOrder {
    int32_t hatchType = 0;
    int32_t costType = 0;
    int64_t gold = 0;
    int64_t dia = 0;
    int64_t ruby = 0;
    bool operator==(const HatchOrder&) const = default;
};

// Why a hatch may not go ahead, first reason first.
enum class HatchRefusal {
    None,
    SlotsFull,     // as many pets as open slots, or more
    Short,         // the price in a currency the player lacks
    TooFewStones,  // fewer stones than the egg needs
    NoPrice,       // no item row, or a price in no currency
};

struct HatchCheck {
    HatchRefusal refusal = HatchRefusal::None;
    HatchOrder order;              // what the hatch pays when it goes ahead
    std::optional<Price> price;    // the price, when the egg is bought with currency
    std::optional<Shortage> lack;  // set with Short
    int32_t owned = 0;             // the owned eggs or stones of the kind's item
    int32_t needed = 0;            // the stones needed, 1 for an owned egg, 0 for a price
};

// What the egg would take in the player's state, leaving the free slots aside (the question before a hatch).
HatchCheck hatchPayment(const xUserGameInfo& player, const xTemplateData& store, int32_t kind);
// Whether the player may hatch that kind now (a free slot first), and what it would pay.
HatchCheck checkHatch(const xUserGameInfo& player, const xTemplateData& store, int32_t kind);
// Takes what checkHatch names (one egg, the stones, or the price); nothing, and nothing taken, when it refuses.
std::optional<HatchOrder> payHatch(xUserGameInfo& player, const xTemplateData& store, int32_t kind);

// The pet degrees an egg may hatch; the rare eggs may hatch the seventh degree once it is open.
std::vector<int32_t> hatchDegrees(int32_t kind, bool seventhDegreeOpen);

}  // namespace rules
