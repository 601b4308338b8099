// The soul shop's summons. The server decides every outcome in advance and hands out a batch of them (the
// soul result list); the shop reveals one at a time, taking the master's price and adding the soul at once,
// and reports each reveal. The local server applies the same rule to the saved player when the report
// arrives, so that both count alike.
#pragma once

#include <cstdint>

class xTemplateData;
class xUserGameInfo;
struct xSoulResultList;

namespace rules {

inline constexpr int32_t kSoulMasters = 5;
inline constexpr int32_t kFourthMaster = 4;
// The unworn souls the shop's grid holds; a summon is refused when they are all taken.
inline constexpr int32_t kSoulShopGrid = 8;

// The gold of one summon at master 1 to 5 (the master's row of the psychics table, in file order); 0 without it.
int64_t soulMasterPrice(const xTemplateData& store, int32_t master);

// Keeps a batch from the server inside its arrays: the count goes to 0 to 20.
void capSoulBatch(xSoulResultList& batch);
// A batch is held once a master is current; it is used up when the next outcome lies outside it.
bool soulBatchHeld(const xSoulResultList& batch);
bool soulBatchUsedUp(const xSoulResultList& batch);

enum class SoulSummonCheck {
    Allowed,
    NeedsBatch,  // no outcome left at `idx`: a new batch is fetched first
    BadMaster,   // the current master or the next one lies outside 1 to 5
    DiskFull,    // eight or more unworn souls
    GoldShort    // less gold than the current master's price
};
// Whether the next outcome of the batch may be revealed, in the order the shop checks.
SoulSummonCheck soulSummonAllowed(const xUserGameInfo& player, const xTemplateData& store,
                                  const xSoulResultList& batch);

// The outcome revealed and what it changed.
struct SoulSummonOutcome {
    int32_t index = 0;              // the outcome's place in the batch
    int32_t itemNo = 0;             // the soul drawn; 0 a failed summon
    int32_t ownItemNo = 0;          // the number the soul took; 0 a failed summon
    int32_t masterNo = 0;           // the master current after it
    int32_t droppedSoulStones = 0;  // soul stones it dropped
    int64_t price = 0;              // the gold it took
};

// Reveals the next outcome (check soulSummonAllowed first): takes the current master's price, adds the soul
// as an unworn own item at the first free number of its template, adds the dropped soul stones, and moves
// the batch on to the next outcome and its master.
SoulSummonOutcome summonSoul(xUserGameInfo& player, const xTemplateData& store, xSoulResultList& batch);

// The fourth-master call is offered while the day's calls are not used up and the current master is below 4.
int32_t fourthMasterCallsLeft(const xUserGameInfo& player, const xTemplateData& store);
bool fourthMasterCallOffered(const xUserGameInfo& player, const xTemplateData& store, const xSoulResultList& batch);

enum class FourthMasterCall { Allowed, NotOffered, RubyShort };
// Whether the player may call the fourth master now: the call is offered and the rubies reach its price.
FourthMasterCall fourthMasterCallAllowed(const xUserGameInfo& player, const xTemplateData& store,
                                         const xSoulResultList& batch);
// Takes the call's rubies and counts the call (check fourthMasterCallAllowed first).
void callFourthMaster(xUserGameInfo& player, const xTemplateData& store);

}  // namespace rules
