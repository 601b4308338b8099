// The ruin-plunder dashboards of both realms: the player's plunder slots (6032, 6036), the claim of a finished
// one (8071, 8072) and the guild mates whose ruins wait for help (6034, 6038). A realm is a description: its
// slots, their count, how a slot is written, what a finished plunder pays and how many ruins a mate holds.
// The claim checks that the slot is the player's and done, pays it by the realm's rule and empties it.
#include <algorithm>
#include <vector>

#include "data/protocol/AirshipCommands.h"
#include "data/rules/Deliveries.h"
#include "data/rules/Plunder.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/commands/DrawnRewards.h"
#include "localserver/others/FixtureRuins.h"
#include "localserver/others/Fixtures.h"

namespace server {
namespace {

// The plunder slots a player holds once the realm's ruin plunder is open: three, and one more for every two
// VIP levels, up to the realm's count.
constexpr std::int32_t kFirstPlunderSlots = 3;
// "prt" 1 is a plunder held to its end.
constexpr std::int32_t kPlunderHeld = 1;
// A finished airship plunder pays its gold, and honour by the plundered ruin's level.
constexpr std::int32_t kHonourPerRuinLevel = 2;
// A finished heaven plunder pays its gold, divine stones by the ruin's level, and a divine item of the first
// kind from an odd ruin or pieces of the first beast from an even one.
constexpr std::int32_t kStonesPerRuinLevel = 2;
constexpr std::int32_t kRewardItemKind = 1;
constexpr std::int32_t kRewardBeastNo = 1001;
constexpr std::int32_t kHeavenRuins = 8;

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, key, -1), INT32_MIN, INT32_MAX));
}

struct BoardRealm {
    std::int32_t mostSlots;
    bool (*open)(const CommandContext& context);
    const char* slotKey;  // the claim's slot number
    std::int32_t claimRefused;
    cJSON* (*writeSlot)(const xPlunderRuinInfoData& slot);
    // Applies a finished slot's pay to the player and gives the claim's answer.
    JsonPtr (*pay)(xUserGameInfo& player, const xPlunderRuinInfoData& slot);
    // The ruins of a fixture's that another player finds in this realm.
    std::int32_t ruinCount;
};

JsonPtr payAirshipPlunder(xUserGameInfo& player, const xPlunderRuinInfoData& slot) {
    const std::int32_t gold = slot.rgd;
    const std::int32_t honour = kHonourPerRuinLevel * std::max(slot.prlv, 1);
    rules::applyPlunderRuinReward(player.ui, gold, honour);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "prt", kPlunderHeld);
    setInt(rd.get(), "rgd", gold);
    setInt(rd.get(), "rhr", honour);
    return rd;
}

JsonPtr payHeavenPlunder(xUserGameInfo& player, const xPlunderRuinInfoData& slot) {
    const std::int32_t level = std::max(slot.prlv, 1);
    const bool oddRuin = slot.prrn % 2 != 0;
    const xGiftType gifts[] = {
        {.m_nGiftType = rules::kGiftGold, .m_nCount = slot.rgd},
        {.m_nGiftType = rules::kGiftDivineStones, .m_nCount = kStonesPerRuinLevel * level},
        oddRuin ? xGiftType{.m_nGiftType = rules::kGiftDivineItem, .m_nPrimaryNo = kRewardItemKind, .m_nCount = 1}
                : xGiftType{.m_nGiftType = rules::kGiftDivineBeastPieces,
                            .m_nPrimaryNo = kRewardBeastNo,
                            .m_nCount = level},
    };
    rules::addHeavenGifts(player, gifts);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "prt", kPlunderHeld);
    setItem(rd.get(), "rl", giftList(gifts));
    return rd;
}

const BoardRealm kAirships{
    .mostSlots = 10,
    .open =
        [](const CommandContext& context) {
            return context.player->game.ui.mhlv >= context.server.templates().setting().plunderruinsopenlv;
        },
    .slotKey = "prn",
    .claimRefused = protocol::kRcPlunderSlotRefused,
    .writeSlot = toPlunderSlotAnswer,
    .pay = payAirshipPlunder,
    .ruinCount = 10,
};
const BoardRealm kHeaven{
    .mostSlots = 8,
    .open =
        [](const CommandContext& context) {
            return context.player->game.ui.ofn >= context.server.templates().functionOpen().heaven_explore;
        },
    .slotKey = "phrn",
    .claimRefused = protocol::kRcHeavenPlunderSlotRefused,
    .writeSlot = toHeavenPlunderSlotAnswer,
    .pay = payHeavenPlunder,
    .ruinCount = kHeavenRuins,
};

template <typename Slot>
CommandOutcome plunderSlots(CommandContext& context, std::vector<Slot>& slots, const BoardRealm& realm) {
    const std::int32_t count =
        realm.open(context) ? std::min(realm.mostSlots, kFirstPlunderSlots + context.player->game.ui.vde / 2) : 0;
    while (static_cast<std::int32_t>(slots.size()) < count) {
        Slot slot;
        slot.prn = static_cast<std::int32_t>(slots.size()) + 1;
        slots.push_back(slot);
    }
    JsonPtr rd(cJSON_CreateArray());
    for (const Slot& slot : slots) {
        cJSON_AddItemToArray(rd.get(), realm.writeSlot(slot));
    }
    return {kRcSuccess, std::move(rd)};
}

template <typename Slot>
CommandOutcome plunderSlotReward(CommandContext& context, std::vector<Slot>& slots, const BoardRealm& realm) {
    const std::int32_t slotNo = param(context, realm.slotKey);
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.prn == slotNo; });
    if (slot == slots.end() || rules::plunderSlotRow(&*slot, context.now) != rules::PlunderSlotRow::Done) {
        return {realm.claimRefused, nullptr};
    }
    JsonPtr rd = realm.pay(context.player->game, *slot);
    *slot = Slot{};
    slot->prn = slotNo;
    return {kRcSuccess, std::move(rd)};
}

// How many of a fixture's ruins of the realm an outsider holds at that time.
std::int32_t occupiedFixtureRuins(const CommandContext& context, const others::FixturePlayer& fixture,
                                  const BoardRealm& realm) {
    const auto now = static_cast<std::int32_t>(context.now);
    std::int32_t occupied = 0;
    for (const xOpendRuinsData& ruin : others::fixtureRuins(context.server.fixtures(), fixture, context.now)) {
        occupied += ruin.rn <= realm.ruinCount && ruin.getRuinIconStatus(now) == kRuinIconOccupied ? 1 : 0;
    }
    return occupied;
}

CommandOutcome ruinHelpList(CommandContext& context, const BoardRealm& realm) {
    const xUserInfo& user = context.player->game.ui;
    JsonPtr rd(cJSON_CreateArray());
    if (!user.isGuildJoinIn()) {
        return {kRcSuccess, std::move(rd)};
    }
    for (const others::FixturePlayer& fixture : context.server.fixtures().players()) {
        const xUserInfo& mate = fixture.records.ui;
        if (mate.gno != user.gno || !mate.isGuildJoinIn()) {
            continue;
        }
        cJSON* entry = cJSON_CreateObject();
        setInt(entry, "uno", fixture.records.uno);
        setInt(entry, "mhn", mate.mhn);
        cJSON_AddStringToObject(entry, "um", mate.um.c_str());
        setInt(entry, "prc", occupiedFixtureRuins(context, fixture, realm));
        cJSON_AddItemToArray(rd.get(), entry);
    }
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

const CommandRegistration plunderBoardCommands([](CommandRegistry& registry) {
    registry.add(protocol::kPlunderRuinInfoList, [](CommandContext& context) {
        return plunderSlots(context, context.player->game.plunderRuinSlots, kAirships);
    });
    registry.add(protocol::kPlunderRuinReward, [](CommandContext& context) {
        return plunderSlotReward(context, context.player->game.plunderRuinSlots, kAirships);
    });
    registry.add(protocol::kRuinHelpList, [](CommandContext& context) { return ruinHelpList(context, kAirships); });
    registry.add(protocol::kHeavenPlunderRuinInfoList, [](CommandContext& context) {
        return plunderSlots(context, context.player->game.heavenPlunderRuinSlots, kHeaven);
    });
    registry.add(protocol::kHeavenPlunderRuinReward, [](CommandContext& context) {
        return plunderSlotReward(context, context.player->game.heavenPlunderRuinSlots, kHeaven);
    });
    registry.add(protocol::kHeavenRuinHelpList, [](CommandContext& context) { return ruinHelpList(context, kHeaven); });
});

}  // namespace server
