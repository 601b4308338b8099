// The soul shop on the saved player: a batch of summon outcomes (4011), the report of one revealed summon
// (4012) and the summon in sequence (4015). The server draws every outcome and keeps the batch beside the
// records until it is used up, so that a new login goes on where the last one stopped; a report is taken
// only for the outcome held, and is applied with the client's rule.
#include <algorithm>
#include <vector>

#include "data/protocol/SoulShopCommands.h"
#include "data/rules/Inventory.h"
#include "data/rules/SoulSummon.h"
#include "data/state/OwnRecords.h"
#include "data/state/ResultRecords.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kFirstSoul = 90000;
constexpr std::int32_t kLastSoul = 90056;
constexpr std::int32_t kFirstBatchSize = 6;
constexpr std::int32_t kBatchSizeSpread = 9;  // batches of 6 to 14 outcomes

// The souls master `master` can give: grades up to the master's number, grade 5 only from its level.
std::vector<std::int32_t> soulsOf(const xTemplateData& store, const xUserGameInfo& records, std::int32_t master) {
    const std::int32_t grade5Level = store.setting().degree5soulsummonlevel;
    std::vector<std::int32_t> souls;
    for (std::int32_t itemNo = kFirstSoul; itemNo <= kLastSoul; ++itemNo) {
        const ItemTemplate* row = store.find<ItemTemplate>(itemNo);
        if (row == nullptr || row->itemtype != rules::kSoulType || row->souldegree < 1 || row->souldegree > master ||
            row->souldegree > 5 || (row->souldegree == 5 && records.ui.mhlv < grade5Level)) {
            continue;
        }
        souls.push_back(itemNo);
    }
    return souls;
}

// A new batch whose first summon is at `master`: each outcome a soul by the master's chance or a failure,
// the master after it one step up or down (or the same), and now and then a few soul stones.
xSoulResultList drawBatch(CommandContext& context, std::int32_t master) {
    const xTemplateData& store = context.server.templates();
    const xUserGameInfo& records = context.player->game;
    xSoulResultList batch;
    batch.cpsyno = std::clamp(master, 1, rules::kSoulMasters);
    batch.cnt = kFirstBatchSize + static_cast<std::int32_t>(context.draws.below(kBatchSizeSpread));
    std::int32_t current = batch.cpsyno;
    for (std::int32_t i = 0; i < batch.cnt; ++i) {
        const auto at = static_cast<size_t>(i);
        const std::vector<std::int32_t> souls = soulsOf(store, records, current);
        const bool success = !souls.empty() && context.draws.below(100) < static_cast<std::uint64_t>(30 + 10 * current);
        batch.sins[at] = success ? souls[context.draws.below(souls.size())] : 0;
        const auto step = static_cast<std::int32_t>(context.draws.below(3)) - 1;
        current = std::clamp(current + step, 1, rules::kSoulMasters);
        batch.psynos[at] = current;
        batch.dsscs[at] = context.draws.oneIn(5) ? 1 + static_cast<std::int32_t>(context.draws.below(3)) : 0;
    }
    return batch;
}

// The batch held, a new one when none is held or it is used up.
xSoulResultList& heldBatch(CommandContext& context) {
    std::optional<xSoulResultList>& batch = context.player->serverOnly.soulBatch;
    if (!batch || rules::soulBatchUsedUp(*batch)) {
        batch = drawBatch(context, batch ? batch->cpsyno : 1);
    }
    return *batch;
}

JsonPtr batchAnswer(const xSoulResultList& batch) {
    JsonPtr rd(cJSON_CreateObject());
    writeSoulResultList(rd.get(), batch);
    return rd;
}

CommandOutcome soulList(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const xTemplateData& store = context.server.templates();
    if (intAt(context.params, "dc4", 0) == 1) {
        const xSoulResultList& held = heldBatch(context);
        switch (rules::fourthMasterCallAllowed(records, store, held)) {
            case rules::FourthMasterCall::NotOffered:
                return {protocol::kRcFourthMasterRefused, nullptr};
            case rules::FourthMasterCall::RubyShort:
                return {protocol::kRcFourthMasterRubyShort, nullptr};
            case rules::FourthMasterCall::Allowed:
                break;
        }
        rules::callFourthMaster(records, store);
        context.player->serverOnly.soulBatch = drawBatch(context, rules::kFourthMaster);
        return {kRcSuccess, batchAnswer(*context.player->serverOnly.soulBatch)};
    }
    return {kRcSuccess, batchAnswer(heldBatch(context))};
}

// Whether the reported outcome is the one the server holds next.
bool reportsHeldOutcome(const CommandContext& context, const xSoulResultList& batch) {
    const std::int64_t index = intAt(context.params, "idx", -1);
    if (index != batch.idx || rules::soulBatchUsedUp(batch)) {
        return false;
    }
    const auto at = static_cast<size_t>(batch.idx);
    return intAt(context.params, "in", -1) == batch.sins[at] && intAt(context.params, "psyno", -1) == batch.psynos[at];
}

CommandOutcome soulSummon(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const xTemplateData& store = context.server.templates();
    std::optional<xSoulResultList>& batch = context.player->serverOnly.soulBatch;
    if (!batch || !reportsHeldOutcome(context, *batch) ||
        intAt(context.params, "dssc", -1) != batch->dsscs[static_cast<size_t>(batch->idx)]) {
        return {protocol::kRcSummonDiffers, nullptr};
    }
    if (rules::soulSummonAllowed(records, store, *batch) != rules::SoulSummonCheck::Allowed) {
        return {protocol::kRcSummonRefused, nullptr};
    }
    // The soul takes the number the client gave it, which is the first free one of its template.
    const std::int32_t itemNo = batch->sins[static_cast<size_t>(batch->idx)];
    const std::int64_t ownItemNo = intAt(context.params, "on", -1);
    if (ownItemNo != (itemNo != 0 ? rules::firstFreeOwnItemNo(records, itemNo) : 0)) {
        return {protocol::kRcSummonRefused, nullptr};
    }
    rules::summonSoul(records, store, *batch);
    return {kRcSuccess, nullptr};
}

CommandOutcome sequenceSummon(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const xTemplateData& store = context.server.templates();
    std::optional<xSoulResultList>& batch = context.player->serverOnly.soulBatch;
    if (records.ui.mhlv < store.setting().summonsouldozenslevel) {
        return {protocol::kRcSequenceRefused, nullptr};
    }
    if (!batch || !reportsHeldOutcome(context, *batch)) {
        return {protocol::kRcSummonDiffers, nullptr};
    }
    if (rules::soulSummonAllowed(records, store, *batch) != rules::SoulSummonCheck::Allowed) {
        return {protocol::kRcSequenceRefused, nullptr};
    }
    // The server runs up to a dozen summons while the gold and the grid allow, drawing batches as they end.
    const std::int64_t goldBefore = records.ui.gd;
    const std::int32_t stonesBefore = records.ui.ssc;
    const std::int32_t summons = std::max(store.setting().summonsouldozenscnt, 1);
    std::int32_t run = 0;
    JsonPtr rd(cJSON_CreateObject());
    cJSON* souls = cJSON_CreateArray();
    while (run < summons) {
        xSoulResultList& held = heldBatch(context);
        if (rules::soulSummonAllowed(records, store, held) != rules::SoulSummonCheck::Allowed) {
            break;
        }
        const rules::SoulSummonOutcome outcome = rules::summonSoul(records, store, held);
        ++run;
        if (const xOwnItem* soul =
                outcome.ownItemNo != 0 ? records.getOwnItemAtOwnerItemNo(outcome.ownItemNo) : nullptr) {
            cJSON_AddItemToArray(souls, toJson(*soul));
        }
    }
    writeSoulResultList(rd.get(), heldBatch(context));
    cJSON_AddNumberToObject(rd.get(), "gd", static_cast<double>(goldBefore - records.ui.gd));
    cJSON_AddNumberToObject(rd.get(), "tsc", run);
    cJSON_AddNumberToObject(rd.get(), "ssc", run);
    cJSON_AddNumberToObject(rd.get(), "dssc", records.ui.ssc - stonesBefore);
    cJSON_AddItemToObject(rd.get(), "ssl", souls);
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

const CommandRegistration soulShopCommands([](CommandRegistry& registry) {
    registry.add(protocol::kSoulList, soulList);
    registry.add(protocol::kSoulSummon, soulSummon);
    registry.add(protocol::kSoulSequenceSummon, sequenceSummon);
});

}  // namespace server
