// The pet material scenes' commands: synthesis (5023), strengthening (5024) and the stimulant (5029). Each
// checks that the player owns both pets and that the scene's rules offer them as the pair, draws whether
// the action succeeds and what it gives, and applies the outcome to the saved player by the screens' own
// rule. A failure always pays its bonus gold ("frgd", 0 on a success); a failed synthesis may add an item.
#include <algorithm>
#include <vector>

#include "data/protocol/PetCommands.h"
#include "data/rules/Inventory.h"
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

using rules::PetMaterialAction;

// Chances of success, in percent.
constexpr std::uint64_t kSynthesisChance = 60;
constexpr std::uint64_t kBuildupChance = 50;
constexpr std::uint64_t kStimulantChance = 70;
// A failure pays back gold by the material's level.
constexpr std::int32_t kBonusGoldPerLevel = 200;
// A failed synthesis leaves a pet treat one time in two.
constexpr std::int32_t kPetTreat = 20109;
constexpr std::uint64_t kTreatOdds = 2;
constexpr std::int32_t kPetsPerDegree = 1000;

struct Pair {
    xOwnPet* main = nullptr;
    xOwnPet* material = nullptr;
};

// The pair of the request, when the player owns both and the scene would offer them.
std::optional<Pair> pairOf(CommandContext& context, PetMaterialAction action) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& tables = context.server.templates();
    Pair pair{game.getOwnPetAtOwnPetNo(static_cast<std::int32_t>(intAt(context.params, "mainopn", 0))),
              game.getOwnPetAtOwnPetNo(static_cast<std::int32_t>(intAt(context.params, "subopn", 0)))};
    if (pair.main == nullptr || pair.material == nullptr ||
        !rules::isMainPetCandidate(action, game, *pair.main, tables) ||
        !rules::isMaterialPetCandidate(action, game, *pair.main, *pair.material)) {
        return std::nullopt;
    }
    return pair;
}

bool rolls(CommandContext& context, std::uint64_t chance) {
    return context.draws.below(100) < chance;
}

std::int32_t bonusGold(const xOwnPet& material) {
    return kBonusGoldPerLevel * std::max(1, material.lv);
}

// A new pet drawn among the kinds of that degree; none when the degree has no kind.
std::optional<xOwnPet> drawNewPet(CommandContext& context, std::int32_t degree) {
    const xTemplateData& tables = context.server.templates();
    std::vector<std::int32_t> kinds;
    for (std::int32_t index = 1; index < kPetsPerDegree; ++index) {
        const std::int32_t petNo = degree * kPetsPerDegree + index;
        if (tables.find<PetInfoTemplate>(petNo) == nullptr) {
            break;
        }
        kinds.push_back(petNo);
    }
    if (kinds.empty()) {
        return std::nullopt;
    }
    const std::int32_t petNo = kinds[static_cast<std::size_t>(context.draws.below(kinds.size()))];
    const std::int32_t ownPetNo = rules::freeOwnPetNo(context.player->game, petNo);
    if (ownPetNo == 0) {
        return std::nullopt;
    }
    return drawNewOwnPet(context, ownPetNo, 1);
}

CommandOutcome answer(CommandContext& context, PetMaterialAction action, const Pair& pair,
                      const rules::PetMaterialOutcome& outcome) {
    const std::int32_t main = pair.main->opn;
    const std::int32_t material = pair.material->opn;
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "frgd", outcome.gold);
    if (action == PetMaterialAction::Strengthen) {
        setInt(rd.get(), "success", outcome.success ? 1 : 0);
    }
    if (outcome.pet) {
        cJSON_AddItemToObject(rd.get(), action == PetMaterialAction::Synthesis ? "opd" : "pet", toJson(*outcome.pet));
    }
    if (outcome.item) {
        cJSON_AddItemToObject(rd.get(), "fri", toJson(*outcome.item));
    }
    // The pair's pointers go stale here: the outcome changes the list.
    rules::applyPetMaterialOutcome(context.player->game, context.server.templates(), action, main, material, outcome);
    return {kRcSuccess, std::move(rd)};
}

rules::PetMaterialOutcome failure(const xOwnPet& material) {
    return {.success = false, .gold = bonusGold(material)};
}

CommandOutcome createPet(CommandContext& context) {
    const auto pair = pairOf(context, PetMaterialAction::Synthesis);
    if (!pair) {
        return {protocol::kRcPetPairRefused, nullptr};
    }
    if (rules::freeBagSlots(context.player->game) <= 0) {
        return {protocol::kRcPetBagFull, nullptr};
    }
    if (rolls(context, kSynthesisChance)) {
        if (auto pet = drawNewPet(context, numbering::ownPetDegree(pair->main->opn) + 1)) {
            return answer(context, PetMaterialAction::Synthesis, *pair, {.success = true, .pet = std::move(pet)});
        }
    }
    rules::PetMaterialOutcome outcome = failure(*pair->material);
    if (context.draws.oneIn(kTreatOdds)) {
        outcome.item = xOwnItem{.on = kPetTreat * 1000, .in = kPetTreat, .cnt = 1};
    }
    return answer(context, PetMaterialAction::Synthesis, *pair, outcome);
}

CommandOutcome buildupPet(CommandContext& context) {
    const auto pair = pairOf(context, PetMaterialAction::Strengthen);
    if (!pair) {
        return {protocol::kRcPetPairRefused, nullptr};
    }
    if (rules::freeBagSlots(context.player->game) <= 0) {
        return {protocol::kRcPetBagFull, nullptr};
    }
    const rules::PetMaterialOutcome outcome =
        rolls(context, kBuildupChance) ? rules::PetMaterialOutcome{.success = true} : failure(*pair->material);
    return answer(context, PetMaterialAction::Strengthen, *pair, outcome);
}

CommandOutcome stimulatePet(CommandContext& context) {
    const auto pair = pairOf(context, PetMaterialAction::Stimulant);
    if (!pair) {
        return {protocol::kRcPetPairRefused, nullptr};
    }
    if (!rules::isBelowStimulantCap(context.player->game, *pair->main, context.server.templates())) {
        return {protocol::kRcStimulantCapped, nullptr};
    }
    if (!rolls(context, kStimulantChance)) {
        return answer(context, PetMaterialAction::Stimulant, *pair, failure(*pair->material));
    }
    xOwnPet stimulated = *pair->main;
    stimulated.stlv += 1;
    drawStimulantBonuses(context, stimulated);
    return answer(context, PetMaterialAction::Stimulant, *pair, {.success = true, .pet = stimulated});
}

}  // namespace

const CommandRegistration petMaterialCommands([](CommandRegistry& registry) {
    registry.add(protocol::kCreatePet, createPet);
    registry.add(protocol::kBuildupPet, buildupPet);
    registry.add(protocol::kStimulatePet, stimulatePet);
});

}  // namespace server
