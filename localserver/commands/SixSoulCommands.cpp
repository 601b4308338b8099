// The six-soul summon on the saved player: its status (4027), the summon of a core (4028) and the make of a
// grade-6 soul from a core and two recipe souls (4029). The server keeps the status beside the records: the
// cores held, the luck that every failure raises and a success empties, and the time at which luck lapses.
// The price and the given-up souls are checked and applied with the client's rules.
#include "data/protocol/SoulShopCommands.h"
#include "data/rules/SixSouls.h"
#include "data/state/OwnRecords.h"
#include "data/state/ResultRecords.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kFullLuck = 100;
constexpr std::int32_t kSummonSoulStones = 30;
constexpr std::int32_t kSummonRuby = 100;
constexpr std::int32_t kLuckGainFrom = 10;  // a failure raises luck by 10 to 20
constexpr std::int32_t kLuckGainSpread = 11;
constexpr std::int64_t kLuckLasts = 3 * 86400;  // luck lapses three days after its first rise

// The status held, made at first; luck that has lapsed is gone.
x6SummonSoulStatus& heldStatus(CommandContext& context) {
    std::optional<x6SummonSoulStatus>& status = context.player->serverOnly.sixSouls;
    if (!status) {
        status = x6SummonSoulStatus{.maxlucky = kFullLuck, .nssc = kSummonSoulStones, .nrb = kSummonRuby};
    }
    if (status->srt != 0 && status->srt <= context.now) {
        status->lucky = 0;
        status->srt = 0;
    }
    return *status;
}

JsonPtr statusAnswer(const x6SummonSoulStatus& status) {
    JsonPtr rd(cJSON_CreateObject());
    writeSixSoulStatus(cJSON_AddObjectToObject(rd.get(), "scenedata"), status);
    return rd;
}

CommandOutcome sixSoulStatus(CommandContext& context) {
    return {kRcSuccess, statusAnswer(heldStatus(context))};
}

CommandOutcome sixSoulSummon(CommandContext& context) {
    x6SummonSoulStatus& status = heldStatus(context);
    xUserInfo& user = context.player->game.ui;
    const std::int64_t st = intAt(context.params, "st", -1);
    if (st != 0 && st != 1) {
        return {kRcBadParams, nullptr};
    }
    const auto kind = static_cast<rules::SixSoulSummon>(st);
    const rules::SixSoulPrice price = rules::sixSoulSummonPrice(status, kind);
    if (intAt(context.params, "rb", -1) != price.ruby || intAt(context.params, "ssc", -1) != price.soulStones) {
        return {protocol::kRcSixSoulPriceDiffers, nullptr};
    }
    if (rules::sixSoulSummonShortage(user, status, kind) > 0) {
        return {protocol::kRcSixSoulShort, nullptr};
    }
    rules::paySixSoulSummon(user, status, kind);
    // Luck makes a success likelier, and a full gauge makes it sure.
    const std::int32_t full = std::max(status.maxlucky, 1);
    std::int32_t drawn = 0;
    if (context.draws.below(static_cast<std::uint64_t>(full)) < static_cast<std::uint64_t>(status.lucky + full / 10)) {
        drawn = rules::kFirstSixSoul + static_cast<std::int32_t>(context.draws.below(rules::kSixSoulKinds));
        ++status.mac[static_cast<size_t>(drawn - rules::kFirstSixSoul)];
        status.lucky = 0;
        status.srt = 0;
    } else {
        const auto gain = kLuckGainFrom + static_cast<std::int32_t>(context.draws.below(kLuckGainSpread));
        status.lucky = std::min(status.lucky + gain, status.maxlucky);
        if (status.srt == 0) {
            status.srt = static_cast<std::int32_t>(context.now + kLuckLasts);
        }
    }
    JsonPtr rd = statusAnswer(status);
    cJSON_AddNumberToObject(rd.get(), "in", drawn);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome sixSoulMake(CommandContext& context) {
    x6SummonSoulStatus& status = heldStatus(context);
    xUserGameInfo& records = context.player->game;
    const auto kind = static_cast<std::int32_t>(intAt(context.params, "min", 0));
    if (rules::sixSoulCores(status, kind) <= 0) {
        return {protocol::kRcSixSoulNoCore, nullptr};
    }
    const std::array<std::int32_t, 2> chosen{static_cast<std::int32_t>(intAt(context.params, "soin1", 0)),
                                             static_cast<std::int32_t>(intAt(context.params, "soin2", 0))};
    if (!rules::sixSoulIngredientsHeld(records, kind, chosen)) {
        return {protocol::kRcSixSoulIngredients, nullptr};
    }
    const std::int64_t exp = rules::sixSoulMadeExp(records, context.server.templates(), kind, chosen);
    rules::giveUpSixSoulIngredients(records, chosen);
    const xOwnItem made = rules::addSixSoul(records, kind, exp);
    if (made.on == 0) {
        return {protocol::kRcSixSoulIngredients, nullptr};
    }
    --status.mac[static_cast<size_t>(kind - rules::kFirstSixSoul)];
    JsonPtr rd = statusAnswer(status);
    cJSON_AddItemToObject(rd.get(), "oi", toJson(made));
    cJSON* disks = cJSON_AddArrayToObject(rd.get(), "sd");
    for (const xSlotItem& disk : records.slotDisks) {
        cJSON_AddItemToArray(disks, cJSON_CreateNumber(disk.on));
    }
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

const CommandRegistration sixSoulCommands([](CommandRegistry& registry) {
    registry.add(protocol::kSixSoulStatus, sixSoulStatus);
    registry.add(protocol::kSixSoulSummon, sixSoulSummon);
    registry.add(protocol::kSixSoulMake, sixSoulMake);
});

}  // namespace server
