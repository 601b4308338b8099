/*
 * Plays out soul summons that were decided beforehand: the batch holds parallel arrays of
 * outcomes, and idx points to the next one. soulSummonAllowed must pass before summonSoul, which
 * indexes those arrays unchecked, charges the player and advances the batch. The fourth-master
 * call is a separate purchase, paid in rubies and limited by a daily count.
 */
#include "data/rules/SoulSummon.h"

#include <algorithm>

#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

bool isMaster(int32_t master) {
    return master >= 1 && master <= kSoulMasters;
}

constexpr ItemAdding kSummonAdding{{}, {{kSoulType, kSoulType}}, false};

}  // namespace

// A number outside the masters is also priced 0, so soulSummonAllowed rejects such masters before
// it compares gold.
int64_t soulMasterPrice(const xTemplateData& store, int32_t master) {
    const PsychicsTemplate* row = isMaster(master) ? store.find<PsychicsTemplate>(master) : nullptr;
    return row != nullptr ? row->spentgold : 0;
}

void capSoulBatch(xSoulResultList& batch) {
    batch.cnt = std::clamp<int32_t>(batch.cnt, 0, static_cast<int32_t>(kSoulResultEntries));
}

bool soulBatchHeld(const xSoulResultList& batch) {
    return batch.cpsyno != 0;
}

// The count is bounded again here, so even an uncapped batch cannot lead past its arrays. With cnt
// 3, idx 2 is the last usable outcome and idx 3 means used up.
bool soulBatchUsedUp(const xSoulResultList& batch) {
    return batch.idx < 0 || batch.idx >= std::min<int32_t>(batch.cnt, static_cast<int32_t>(kSoulResultEntries));
}

SoulSummonCheck soulSummonAllowed(const xUserGameInfo& player, const xTemplateData& store,
                                  const xSoulResultList& batch) {
    // This test comes first because it proves idx valid for the psynos lookup below.
    if (soulBatchUsedUp(batch)) {
        return SoulSummonCheck::NeedsBatch;
    }
    if (!isMaster(batch.cpsyno) || !isMaster(batch.psynos[static_cast<size_t>(batch.idx)])) {
        return SoulSummonCheck::BadMaster;
    }
    if (player.slotDisks.size() >= static_cast<size_t>(kSoulShopGrid)) {
        return SoulSummonCheck::DiskFull;
    }
    if (player.ui.gd < soulMasterPrice(store, batch.cpsyno)) {
        return SoulSummonCheck::GoldShort;
    }
    return SoulSummonCheck::Allowed;
}

SoulSummonOutcome summonSoul(xUserGameInfo& player, const xTemplateData& store, xSoulResultList& batch) {
    const auto at = static_cast<size_t>(batch.idx);
    SoulSummonOutcome outcome{.index = batch.idx,
                              .itemNo = batch.sins[at],
                              .masterNo = batch.psynos[at],
                              .droppedSoulStones = batch.dsscs[at],
                              .price = soulMasterPrice(store, batch.cpsyno)};
    // The price belongs to the master current before the reveal, so it is read before cpsyno
    // changes. A failed summon costs the same.
    player.ui.gd -= outcome.price;
    if (outcome.itemNo != 0) {
        outcome.ownItemNo = addItem(player, store, outcome.itemNo, 1, kSummonAdding).on;
        if (outcome.ownItemNo == 0) {
            outcome.itemNo = 0;  // no row or no free number: nothing was added
        }
    }
    // A negative drop counts as none, so a reveal cannot take soul stones away.
    player.ui.ssc += std::max(outcome.droppedSoulStones, 0);
    batch.cpsyno = outcome.masterNo;
    ++batch.idx;
    return outcome;
}

int32_t fourthMasterCallsLeft(const xUserGameInfo& player, const xTemplateData& store) {
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(player.ui.vde);
    const int32_t allowed = vip != nullptr ? vip->daily4thpsychicscallcnt : 0;
    // With 2 calls allowed and 3 already counted, the answer is 0, not -1.
    return std::max(allowed - player.ui.d4pcc, 0);
}

bool fourthMasterCallOffered(const xUserGameInfo& player, const xTemplateData& store, const xSoulResultList& batch) {
    return fourthMasterCallsLeft(player, store) > 0 && batch.cpsyno < kFourthMaster;
}

FourthMasterCall fourthMasterCallAllowed(const xUserGameInfo& player, const xTemplateData& store,
                                         const xSoulResultList& batch) {
    if (!fourthMasterCallOffered(player, store, batch)) {
        return FourthMasterCall::NotOffered;
    }
    return player.ui.rb < store.setting().fourthpsychicscallruby ? FourthMasterCall::RubyShort
                                                                 : FourthMasterCall::Allowed;
}

// The batch is not passed in, so its current master is unchanged by this call.
void callFourthMaster(xUserGameInfo& player, const xTemplateData& store) {
    player.ui.rb -= store.setting().fourthpsychicscallruby;
    ++player.ui.d4pcc;
}

}  // namespace rules
