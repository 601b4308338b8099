/*
 * Fills in the random parts of a pet record through the command context's draws, with limits read
 * from the template tables. A new pet gets its property types at once, while bonuses are drawn
 * separately from the types and stimulant level the record then holds. Both draws find their table
 * row through the pet's own number, so that must be set first. The caller stores the finished pet;
 * only the list of pet numbers ever owned is updated here.
 */
#include "localserver/commands/PetDraws.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/state/Numbering.h"
#include "data/state/OwnRecords.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerRecord.h"

namespace server {
namespace {

// The stat types a property may take.
constexpr std::int32_t kPropertyTypes = 17;
constexpr std::int32_t kMaxProperties = 3;

// The bounds of the bonus group of a stat type in a stimulant row, in tenths of a percent.
std::pair<std::int32_t, std::int32_t> bonusBounds(const PetStimulantInfoTemplate& row, std::int32_t type) {
    if ((type >= 1 && type <= 6) || type == 16) {
        return {row.atkdefmin, row.atkdefmax};
    }
    if (type == 7) {
        return {row.hpmin, row.hpmax};
    }
    // Of the 17 types drawn, 8 to 15 and 17 end up here.
    return {row.ratemin, row.ratemax};
}

}  // namespace

xOwnPet drawNewOwnPet(CommandContext& context, std::int32_t ownPetNo, std::int32_t buildUpLevel) {
    xOwnPet pet{.opn = ownPetNo, .lv = 1, .bulv = buildUpLevel};
    pet.rpc = context.server.templates().setting().dailypromotecnt;
    pet.lpt = static_cast<std::int32_t>(context.now);
    drawPropertyTypes(context, pet);
    std::vector<std::int32_t>& seen = context.player->serverOnly.petsOwned;
    // The encyclopedia answers this list as it stands, so a second pet of the same number must not
    // add a duplicate.
    if (std::find(seen.begin(), seen.end(), numbering::ownPetPetNo(ownPetNo)) == seen.end()) {
        seen.push_back(numbering::ownPetPetNo(ownPetNo));
    }
    return pet;
}

void drawPropertyTypes(CommandContext& context, xOwnPet& pet) {
    const PetInfoTemplate* kind = context.server.templates().find<PetInfoTemplate>(numbering::ownPetPetNo(pet.opn));
    // An unknown kind gets one slot; a count of 0 becomes 1 and a count of 5 becomes 3, which
    // keeps the loop inside the three fields.
    const std::int32_t slots = std::clamp(kind != nullptr ? kind->propmaxcnt : 1, 1, kMaxProperties);
    std::int32_t* types[kMaxProperties] = {&pet.p1t, &pet.p2t, &pet.p3t};
    for (std::int32_t k = 0; k < kMaxProperties; ++k) {
        *types[k] = k < slots ? 1 + static_cast<std::int32_t>(context.draws.below(kPropertyTypes)) : 0;
    }
}

void drawStimulantBonuses(CommandContext& context, xOwnPet& pet) {
    // The level is read from the pet as passed, so a caller raising it must do so before this
    // call.
    const PetStimulantInfoTemplate* row =
        context.server.templates().find<PetStimulantInfoTemplate>(numbering::ownPetDegree(pet.opn), pet.stlv);
    const std::int32_t types[kMaxProperties] = {pet.p1t, pet.p2t, pet.p3t};
    std::int32_t* bonuses[kMaxProperties] = {&pet.p1r, &pet.p2r, &pet.p3r};
    for (std::int32_t k = 0; k < kMaxProperties; ++k) {
        if (types[k] <= 0 || row == nullptr) {
            *bonuses[k] = 0;
            continue;
        }
        // Both bounds can be drawn: 10 and 30 give 10 plus 0 to 20. A high bound below the low one
        // yields the low.
        const auto [low, high] = bonusBounds(*row, types[k]);
        *bonuses[k] = low + static_cast<std::int32_t>(
                                context.draws.below(static_cast<std::uint64_t>(std::max(0, high - low) + 1)));
    }
}

}  // namespace server
