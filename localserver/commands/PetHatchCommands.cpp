// The pet summon scene's hatch (5025) and the encyclopedia's list of discovered pets (5027). The hatch checks
// the free slot and that the payment is the one the client's rule takes for that egg in the saved state, takes
// it by the same rule, and draws the new pet among the egg's degrees; the encyclopedia answers every pet
// number the player has ever owned.
#include <vector>

#include "data/protocol/PetHatchCommands.h"
#include "data/rules/PetHatch.h"
#include "data/rules/PetMaterials.h"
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

// The pet numbers run degree × 1000 + index; the table holds ten degrees of up to a hundred.
constexpr std::int32_t kDegrees = 10;
constexpr std::int32_t kIndexes = 100;

// Every pet row of the degrees the egg hatches, in table order.
std::vector<const PetInfoTemplate*> hatchable(const xTemplateData& tables, std::int32_t kind, bool seventhOpen) {
    const std::vector<std::int32_t> degrees = rules::hatchDegrees(kind, seventhOpen);
    std::vector<const PetInfoTemplate*> rows;
    for (const std::int32_t degree : degrees) {
        if (degree < 0 || degree >= kDegrees) {
            continue;
        }
        for (std::int32_t index = 0; index < kIndexes; ++index) {
            if (const PetInfoTemplate* row = tables.find<PetInfoTemplate>(degree * 1000 + index)) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

CommandOutcome hatch(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& tables = context.server.templates();
    const std::int32_t kind = static_cast<std::int32_t>(intAt(context.params, "htype", 0)) - 1;
    const rules::HatchCheck check = rules::checkHatch(game, tables, kind);
    if (check.refusal == rules::HatchRefusal::SlotsFull) {
        return {protocol::kRcPetSlotsFull, nullptr};
    }
    const rules::HatchOrder asked{.hatchType = kind + 1,
                                  .costType = static_cast<std::int32_t>(intAt(context.params, "ctype", 0)),
                                  .gold = intAt(context.params, "gd", 0),
                                  .dia = intAt(context.params, "dia", 0),
                                  .ruby = intAt(context.params, "rb", 0)};
    if (check.refusal != rules::HatchRefusal::None || asked != check.order) {
        return {protocol::kRcHatchRefused, nullptr};
    }
    const std::vector<const PetInfoTemplate*> rows =
        hatchable(tables, kind, game.ui.mhlv >= tables.setting().pet3sopenlevel);
    if (rows.empty()) {
        return {protocol::kRcNoPetToHatch, nullptr};
    }
    const PetInfoTemplate& drawn = *rows[context.draws.below(rows.size())];
    const std::int32_t ownPetNo = rules::freeOwnPetNo(game, drawn.petno);
    if (ownPetNo == 0 || !rules::payHatch(game, tables, kind)) {
        return {protocol::kRcNoPetToHatch, nullptr};
    }
    const xOwnPet pet = drawNewOwnPet(context, ownPetNo, 0);
    game.ownPets.push_back(pet);
    JsonPtr rd(cJSON_CreateObject());
    cJSON_AddItemToObject(rd.get(), "opd", toJson(pet));
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome encyclopedia(CommandContext& context) {
    JsonPtr rd(cJSON_CreateObject());
    cJSON* numbers = cJSON_AddArrayToObject(rd.get(), "petnos");
    for (const std::int32_t petNo : context.player->serverOnly.petsOwned) {
        cJSON_AddItemToArray(numbers, cJSON_CreateNumber(petNo));
    }
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

const CommandRegistration petHatchCommands([](CommandRegistry& registry) {
    registry.add(protocol::kHatchPet, hatch);
    registry.add(protocol::kPetEncyclopedia, encyclopedia);
});

}  // namespace server
