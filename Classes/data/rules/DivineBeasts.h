// The rules of the divine beasts and their items that the beast screens apply before they ask the server,
// and that the local server applies to the saved player: the summon, a beast put on a hero or taken off, the
// strengthen step, the item slots' tier from the heaven tower, the slot's attribute and its reroll price, a
// divine item put in or taken out, and the factory's making. Each is written once, here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class xTemplateData;
class xUserGameInfo;
struct xOwnDivineBeastData;
struct DivineBeastTemplate;
struct DivineBeastStTemplate;

namespace rules {

// Degrees 1 to 4 have a temple tab; each degree has 50 places in the beast table.
inline constexpr int32_t kBeastTabDegrees = 4;
inline constexpr int32_t kBeastIndexes = 50;
inline constexpr int32_t kBeastsPerPage = 3;
// Divine item kinds 0 to 9; kind 0 is only the material of kind 1.
inline constexpr int32_t kDivineItemKinds = 10;
inline constexpr int32_t kHighestDivineItem = 9;

// One of the fifteen beast attributes, in display order: the combat attribute type that names it (and that
// a slot's "pt" holds), its base value and range in the beast table and its accrued value in the strengthen
// table.
struct BeastAttribute {
    int32_t type;
    int32_t DivineBeastTemplate::*base;
    int32_t DivineBeastTemplate::*start;
    int32_t DivineBeastTemplate::*end;
    int32_t DivineBeastStTemplate::*accrued;
};
extern const std::array<BeastAttribute, 15> kBeastAttributes;
// The name keys of the strengthen screen's detail panel, in the same display order.
extern const std::array<const char*, 15> DIVINEANIMALSTRENGTHEN_INFO_ATTRIBUTE;

// The attribute of a slot type, or null for a type that has no range (0, 15, 16, 18 and up).
const BeastAttribute* beastAttribute(int32_t type);
// The range of a type in the beast's row; 0 to 0 for any other type.
int32_t attributeMin(const DivineBeastTemplate& row, int32_t type);
int32_t attributeMax(const DivineBeastTemplate& row, int32_t type);

// The numbers of the summoned beasts ("lv" above 0), highest number first.
std::vector<int32_t> summonedBeasts(const xUserGameInfo& player);
// The summoned beast before (step -1) or after (+1) the one given in that order; 0 when there is none.
int32_t neighbourBeast(const xUserGameInfo& player, int32_t beastNo, int step);

// Whether the beast can be summoned now: a record not yet summoned that holds the row's pieces.
bool canSummonBeast(const xUserGameInfo& player, const xTemplateData& store, int32_t beastNo);
// The summon: level 1 and the pieces spent. False, and nothing changed, when canSummonBeast refuses.
bool summonBeast(xUserGameInfo& player, const xTemplateData& store, int32_t beastNo);

// The beast goes onto the hero, off every hero that carried it; whatever the hero carried before is replaced.
// Beast 0 takes the hero's beast off. False, and nothing changed, without that hero or that summoned beast.
bool equipBeast(xUserGameInfo& player, int32_t beastNo, int32_t heroNo);

// The strengthen step from the beast's level to the next.
enum class StrengthenRefusal { None, AtMaximum, NoRow, FewStones, MainHeroLevel };
struct StrengthenStep {
    StrengthenRefusal refusal = StrengthenRefusal::None;
    const DivineBeastStTemplate* current = nullptr;  // the row of the beast's level
    const DivineBeastStTemplate* next = nullptr;     // the next level's, below the maximum
};
// The main-hero level is the stronger reason: it wins over too few stones.
StrengthenStep strengthenStep(const xUserGameInfo& player, const xTemplateData& store,
                              const xOwnDivineBeastData& beast);
// Pays the next level's stones and raises the level. False, and nothing changed, when strengthenStep refuses.
bool strengthenBeast(xUserGameInfo& player, const xTemplateData& store, xOwnDivineBeastData& beast);

// The item slots' tier from the last heaven tower stage cleared: 1 up to 10318, then one more for each
// region passed, 7 above 15318.
int32_t slotTier(int32_t lastClearedTowerStage);
// Slots 0 and 1 open always; slot i from tier i; so slot 7 needs tier 7.
bool slotOpenable(int32_t slotIndex, int32_t tier);
// Whether an unopened slot of the beast may be opened now.
bool canOpenSlot(const xUserGameInfo& player, const xOwnDivineBeastData& beast, int32_t slotIndex);

// A reroll is paid in spirit stones while the player holds the beast's stone price, else in ruby.
enum class RerollPay { Stones, Ruby };
struct RerollPrice {
    RerollPay pay = RerollPay::Stones;
    int32_t amount = 0;
};
RerollPrice rerollPrice(const xUserGameInfo& player, const DivineBeastTemplate& row);
// Takes the price; false, and nothing taken, when the player cannot pay it.
bool payReroll(xUserGameInfo& player, const RerollPrice& price);

// The free items of a kind: owned less those in beast slots, never below 0.
int32_t freeDivineItems(const xUserGameInfo& player, int32_t kind);
// Sum of the free items of kinds 1 to 9; kind 0 never sits in a slot.
int32_t freeSlotItems(const xUserGameInfo& player);
// A divine item (1 to 9) put into an opened slot in place of what it held, or 0 to take it out. False, and
// nothing changed, for a slot not opened, a kind outside 0 to 9, or a kind with no free item.
bool placeDivineItem(xUserGameInfo& player, xOwnDivineBeastData& beast, int32_t slotIndex, int32_t kind);

// How many of kind k (1 to 9) the free items of kind k - 1 make; 0 for a kind without a positive "makecnt".
int32_t divineItemMakeCount(const xUserGameInfo& player, const xTemplateData& store, int32_t kind);
// The first kind from 0 to 9 that can be made at least once, 0 when none.
int32_t firstMakeableKind(const xUserGameInfo& player, const xTemplateData& store);
enum class MakeRefusal { None, NoRecipe, FewMaterials, LittleGold };
MakeRefusal checkMakeDivineItem(const xUserGameInfo& player, const xTemplateData& store, int32_t kind);
// Makes one item of the kind: the gold and the materials spent, the item added. Refuses as checkMakeDivineItem.
MakeRefusal makeDivineItem(xUserGameInfo& player, const xTemplateData& store, int32_t kind);

}  // namespace rules
