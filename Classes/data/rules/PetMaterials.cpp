/*
 * Choosing pets and applying a result are separate halves here. The candidate tests decide which
 * pets may be the main one or the material for an action, and the list function runs the player's
 * pets through the test for the current pick. Applying an outcome trusts the own numbers it is
 * handed: it repeats none of those tests, removes the material first, and then either gives the
 * consolation or changes the main pet.
 */
#include "data/rules/PetMaterials.h"

#include <algorithm>

#include "data/rules/Deliveries.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// Synthesis takes pets below the sixth degree, below the seventh once the player may own the top degree.
constexpr int32_t kSynthesisDegreeLimit = 6;
constexpr int32_t kSynthesisDegreeLimitOpen = 7;
constexpr int32_t kSerials = 100;

}  // namespace

bool isMainPetCandidate(PetMaterialAction action, const xUserGameInfo& player, const xOwnPet& pet,
                        const xTemplateData& store) {
    const int32_t topBuildup = store.setting().maxpetbuilduplv;
    switch (action) {
        case PetMaterialAction::Strengthen:
            return pet.bulv < topBuildup;
        case PetMaterialAction::Synthesis: {
            const int32_t limit = player.isSSSPetAcceptEnable() ? kSynthesisDegreeLimitOpen : kSynthesisDegreeLimit;
            // The pet whose number is in player.ui.opn cannot be the main one, since synthesis
            // removes the main pet. The limit is exclusive: 6 admits degrees up to 5, and 7 admits
            // degree 6 as well.
            return pet.opn != player.ui.opn && numbering::ownPetDegree(pet.opn) < limit;
        }
        case PetMaterialAction::Stimulant:
            // Build-up must equal the top value, while Strengthen wants it below, so a pet is
            // never offered as main for both actions at once.
            return pet.stlv != store.setting().maxpetstimulantlv && pet.isReincarnationEnable() &&
                   pet.bulv == topBuildup;
    }
    return false;
}

bool isMaterialPetCandidate(PetMaterialAction action, const xUserGameInfo& player, const xOwnPet& main,
                            const xOwnPet& pet) {
    // The material is used up whatever the outcome, so neither the main pet nor the one in
    // player.ui.opn may serve as one.
    if (pet.opn == main.opn || pet.opn == player.ui.opn) {
        return false;
    }
    return action != PetMaterialAction::Synthesis ||
           numbering::ownPetDegree(pet.opn) == numbering::ownPetDegree(main.opn);
}

std::vector<int32_t> petMaterialList(PetMaterialAction action, PetPick pick, const xUserGameInfo& player,
                                     int32_t mainOwnPetNo, const xTemplateData& store) {
    std::vector<int32_t> list;
    const xOwnPet* main = pick == PetPick::Material ? player.getOwnPetAtOwnPetNo(mainOwnPetNo) : nullptr;
    // The loop dereferences `main` for a material pick, so an unknown main number has to end here
    // with an empty list.
    if (pick == PetPick::Material && main == nullptr) {
        return list;
    }
    for (const xOwnPet& pet : player.ownPets) {
        const bool offered = pick == PetPick::Main ? isMainPetCandidate(action, player, pet, store)
                                                   : isMaterialPetCandidate(action, player, *main, pet);
        if (offered) {
            list.push_back(pet.opn);
        }
    }
    return list;
}

int32_t petStimulantCap(const xUserGameInfo& player, const xTemplateData& store) {
    return store.getUserPetStimulantMaxLevel(player.ui.mhlv);
}

bool isBelowStimulantCap(const xUserGameInfo& player, const xOwnPet& pet, const xTemplateData& store) {
    return pet.stlv < petStimulantCap(player, store);
}

bool removeOwnPet(xUserGameInfo& player, int32_t ownPetNo) {
    std::vector<xOwnPet>& pets = player.ownPets;
    const auto found = std::find_if(pets.begin(), pets.end(), [&](const xOwnPet& pet) { return pet.opn == ownPetNo; });
    if (found == pets.end()) {
        return false;
    }
    // Erasing shifts the later pets, so pointers and references into the list must not be kept
    // across this call. At most one pet is removed, the first with that number.
    pets.erase(found);
    return true;
}

void applyPetMaterialOutcome(xUserGameInfo& player, const xTemplateData& store, PetMaterialAction action,
                             int32_t mainOwnPetNo, int32_t materialOwnPetNo, const PetMaterialOutcome& outcome) {
    // This runs before the outcome is looked at: the material is lost on failure as well as on
    // success. A number that is not found is passed over and the rest still applies.
    removeOwnPet(player, materialOwnPetNo);
    if (!outcome.success) {
        if (outcome.item) {
            addDeliveredItem(player, store, *outcome.item);
        }
        // The gold is a 64-bit amount; the bonus arrives as a 32-bit one and is widened with its sign.
        player.ui.gd += static_cast<int64_t>(outcome.gold);
        return;
    }
    switch (action) {
        case PetMaterialAction::Strengthen:
            // The main pet is looked up only now because the removal above may have moved it
            // within the list.
            if (xOwnPet* main = player.getOwnPetAtOwnPetNo(mainOwnPetNo)) {
                main->bulv += 1;
            }
            break;
        case PetMaterialAction::Synthesis:
        case PetMaterialAction::Stimulant:
            // The new record goes to the end of the list, in the old main pet's stead.
            removeOwnPet(player, mainOwnPetNo);
            if (outcome.pet) {
                player.ownPets.push_back(*outcome.pet);
            }
            break;
    }
}

int32_t freeOwnPetNo(const xUserGameInfo& player, int32_t petNo) {
    // Serials run from 1 to 99, and the lowest free one is taken, so the number of a removed pet
    // can be used again. With all 99 in use the result is 0, which callers must treat as no
    // number.
    for (int32_t serial = 1; serial < kSerials; ++serial) {
        const int32_t candidate = numbering::ownPetNo(petNo, serial);
        if (player.getOwnPetAtOwnPetNo(candidate) == nullptr) {
            return candidate;
        }
    }
    return 0;
}

}  // namespace rules
