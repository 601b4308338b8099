// The divine beasts' commands: the summon (5031), a beast put on a hero or taken off (5032), an item slot
// opened (5033) and its attribute rerolled (5034), the strengthen step (5035), a divine item put into a slot
// or taken out (5036), and the factory's making (4040). Each checks what a client cannot be trusted with,
// applies the screens' own rule to the saved player, and draws what only the server decides (a slot's
// attribute).
#include "data/protocol/DivineBeastCommands.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"

namespace server {
namespace {

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(intAt(context.params, key, 0));
}

// The player's summoned beast named by "odbno", or null.
xOwnDivineBeastData* summonedBeast(CommandContext& context) {
    xOwnDivineBeastData* beast = context.player->game.getDivineBeastOwnBeastNo(param(context, "odbno"));
    return beast != nullptr && beast->lv > 0 ? beast : nullptr;
}

// The slot index of "pn" (1 to 8 on the wire), or -1.
int slotIndex(const CommandContext& context) {
    const std::int32_t pn = param(context, "pn");
    return pn >= 1 && pn <= kDivineItemSlots ? pn - 1 : -1;
}

// A new attribute for the slot: one of the fifteen types, its value within the beast's range.
JsonPtr drawAttribute(CommandContext& context, xOwnDivineBeastData& beast, int slot) {
    const DivineBeastTemplate* row = context.server.templates().find<DivineBeastTemplate>(beast.odbno);
    const rules::BeastAttribute& attribute =
        rules::kBeastAttributes[static_cast<size_t>(context.draws.below(rules::kBeastAttributes.size()))];
    const std::int32_t low = row != nullptr ? rules::attributeMin(*row, attribute.type) : 0;
    const std::int32_t high = row != nullptr ? rules::attributeMax(*row, attribute.type) : 0;
    const std::int32_t value =
        high > low ? low + static_cast<std::int32_t>(context.draws.below(static_cast<std::uint64_t>(high - low) + 1))
                   : low;
    beast.propType[static_cast<size_t>(slot)] = attribute.type;
    beast.propValue[static_cast<size_t>(slot)] = value;
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "pt", attribute.type);
    setInt(rd.get(), "pv", value);
    return rd;
}

CommandOutcome summon(CommandContext& context) {
    if (!rules::summonBeast(context.player->game, context.server.templates(), param(context, "dbno"))) {
        return {protocol::kRcBeastNotSummonable, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome equip(CommandContext& context) {
    if (!rules::equipBeast(context.player->game, param(context, "odbno"), param(context, "hn"))) {
        return {protocol::kRcBeastEquipRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome openSlot(CommandContext& context) {
    xOwnDivineBeastData* beast = summonedBeast(context);
    const int slot = slotIndex(context);
    if (beast == nullptr || slot < 0 || !rules::canOpenSlot(context.player->game, *beast, slot)) {
        return {protocol::kRcSlotNotOpenable, nullptr};
    }
    return {kRcSuccess, drawAttribute(context, *beast, slot)};
}

CommandOutcome rerollSlot(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    xOwnDivineBeastData* beast = summonedBeast(context);
    const int slot = slotIndex(context);
    const DivineBeastTemplate* row =
        beast != nullptr ? context.server.templates().find<DivineBeastTemplate>(beast->odbno) : nullptr;
    if (row == nullptr || slot < 0 || beast->propType[static_cast<size_t>(slot)] == 0 ||
        beast->propType[static_cast<size_t>(slot)] != param(context, "pt")) {
        return {protocol::kRcRerollRefused, nullptr};
    }
    // "rb" 0 pays in stones; otherwise it is the ruby price, which only a player short of stones pays.
    const rules::RerollPrice price = rules::rerollPrice(game, *row);
    const std::int32_t ruby = param(context, "rb");
    const bool asked =
        ruby == 0 ? price.pay == rules::RerollPay::Stones : price.pay == rules::RerollPay::Ruby && price.amount == ruby;
    if (!asked || !rules::payReroll(game, price)) {
        return {protocol::kRcRerollRefused, nullptr};
    }
    return {kRcSuccess, drawAttribute(context, *beast, slot)};
}

CommandOutcome strengthen(CommandContext& context) {
    xOwnDivineBeastData* beast = summonedBeast(context);
    if (beast == nullptr || param(context, "stlv") != beast->stlv + 1 ||
        !rules::strengthenBeast(context.player->game, context.server.templates(), *beast)) {
        return {protocol::kRcStrengthenRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome placeItem(CommandContext& context) {
    xOwnDivineBeastData* beast = summonedBeast(context);
    const int slot = slotIndex(context);
    if (beast == nullptr || slot < 0 || beast->di[static_cast<size_t>(slot)] != param(context, "eqde") ||
        !rules::placeDivineItem(context.player->game, *beast, slot, param(context, "de"))) {
        return {protocol::kRcItemPlacementRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome makeItem(CommandContext& context) {
    if (rules::makeDivineItem(context.player->game, context.server.templates(), param(context, "de")) !=
        rules::MakeRefusal::None) {
        return {protocol::kRcMakeRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration divineCommands([](CommandRegistry& registry) {
    registry.add(protocol::kBeastSummon, summon);
    registry.add(protocol::kBeastEquip, equip);
    registry.add(protocol::kBeastAttributeOpen, openSlot);
    registry.add(protocol::kBeastAttributeChange, rerollSlot);
    registry.add(protocol::kBeastStrengthen, strengthen);
    registry.add(protocol::kDivineItemEquip, placeItem);
    registry.add(protocol::kMakeDivineItem, makeItem);
});

}  // namespace server
