// The pet upbringing scene's commands: equipping (5021), upbringing with gold or ruby (5022), buying pet slots
// (5026), the property change (5028) and the reincarnation (5030). Each checks what a client cannot be trusted
// with (the pet's owner, the price, the count, the limits), applies the same rule as the screen to the saved
// player, and draws what only the server decides (the experience gained, the new properties).
#include <algorithm>

#include "data/protocol/PetCommands.h"
#include "data/rules/Pets.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/commands/PetDraws.h"

namespace server {
namespace {

// An upbringing gives a tenth to three times the experience its level needs; with ruby twice that.
constexpr std::uint64_t kGainSteps = 30;

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(intAt(context.params, key, 0));
}

JsonPtr petAnswer(const xOwnPet& pet) {
    JsonPtr rd(cJSON_CreateObject());
    cJSON_AddItemToObject(rd.get(), "pet", toJson(pet));
    return rd;
}

CommandOutcome equip(CommandContext& context) {
    if (!rules::equipPet(context.player->game, param(context, "opn"))) {
        return {protocol::kRcNoSuchPet, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome upbring(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& tables = context.server.templates();
    xOwnPet* pet = game.getOwnPetAtOwnPetNo(param(context, "opn"));
    const std::int32_t payType = param(context, "ptype");
    if (pet == nullptr || (payType != 1 && payType != 2)) {
        return {protocol::kRcNoSuchPet, nullptr};
    }
    const auto pay = static_cast<rules::UpbringPay>(payType);
    // The client refills the count at its first look on a new day; the server by the same rule.
    rules::refillPetUpbringing(*pet, tables, context.now);
    const rules::UpbringCheck check = rules::checkUpbringing(game, *pet, pay, tables);
    if (check.refusal == rules::UpbringRefusal::NoneLeft) {
        return {protocol::kRcNoUpbringingLeft, nullptr};
    }
    const std::int64_t paid =
        pay == rules::UpbringPay::Gold ? intAt(context.params, "gd", 0) : intAt(context.params, "rb", 0);
    if (check.refusal != rules::UpbringRefusal::None || paid != check.price.amount ||
        !rules::payUpbringing(game, *pet, pay, tables)) {
        return {protocol::kRcUpbringRefused, nullptr};
    }
    const PetLevelInfoTemplate* row = tables.find<PetLevelInfoTemplate>(pet->lv);
    const std::int64_t step = row != nullptr ? std::max<std::int64_t>(1, row->nextlvexp / 10) : 1;
    std::int64_t gained = step * static_cast<std::int64_t>(1 + context.draws.below(kGainSteps));
    if (pay == rules::UpbringPay::Ruby) {
        gained *= 2;
    }
    rules::addPetExperience(*pet, gained, tables);
    pet->lpt = static_cast<std::int32_t>(context.now);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "xp", gained);
    setInt(rd.get(), "rpc", pet->rpc);
    setInt(rd.get(), "lpt", pet->lpt);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome unlockSlots(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const auto purchase =
        rules::petSlotPurchase(game.ui.opsc, param(context, "newslotcnt"), context.server.templates());
    if (!purchase || intAt(context.params, "rb", 0) != purchase->ruby) {
        return {protocol::kRcSlotsRefused, nullptr};
    }
    if (!rules::buyPetSlots(game, *purchase)) {
        return {protocol::kRcNotEnoughRuby, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome changeProperty(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    xOwnPet* pet = game.getOwnPetAtOwnPetNo(param(context, "opn"));
    if (pet == nullptr || !rules::canChangeProperty(*pet)) {
        return {protocol::kRcChangeRefused, nullptr};
    }
    if (!rules::pay(game, rules::propertyChangePrice(context.server.templates()))) {
        return {protocol::kRcNotEnoughRuby, nullptr};
    }
    drawPropertyTypes(context, *pet);
    return {kRcSuccess, petAnswer(*pet)};
}

CommandOutcome reincarnate(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& tables = context.server.templates();
    const std::int32_t ownPetNo = param(context, "opn");
    const xOwnPet* pet = game.getOwnPetAtOwnPetNo(ownPetNo);
    const bool hold = param(context, "fp") == 1;
    const rules::Price price = rules::reincarnationPrice(hold, tables);
    if (pet == nullptr || !rules::canReincarnate(*pet) || intAt(context.params, "rb", 0) != price.amount) {
        return {protocol::kRcChangeRefused, nullptr};
    }
    if (!rules::pay(game, price)) {
        return {protocol::kRcNotEnoughRuby, nullptr};
    }
    xOwnPet reborn = *pet;
    if (!hold) {
        drawPropertyTypes(context, reborn);
    }
    // Each bonus within the range its degree and stimulant level allow.
    drawStimulantBonuses(context, reborn);
    rules::replaceOwnPet(game, ownPetNo, reborn);
    return {kRcSuccess, petAnswer(reborn)};
}

// The day's upbringing counts refill on the server's clock before each packet, by the screen's rule, so that
// a login on a new day finds the counts the screen shows at its first look.
void refillCounts(CommandContext& context) {
    for (xOwnPet& pet : context.player->game.ownPets) {
        rules::refillPetUpbringing(pet, context.server.templates(), context.now);
    }
}

}  // namespace

const CommandRegistration petCommands([](CommandRegistry& registry) {
    registry.addPlayerTimer(refillCounts);
    registry.add(protocol::kEquipPet, equip);
    registry.add(protocol::kPromotePet, upbring);
    registry.add(protocol::kUnlockPetSlot, unlockSlots);
    registry.add(protocol::kChangePetProperty, changeProperty);
    registry.add(protocol::kReincarnatePet, reincarnate);
});

}  // namespace server
