// The rules of the pet material scenes, where one owned pet (the material) is spent on another (the main
// pet): strengthening raises the main pet's build-up level, synthesis turns the pair into a new pet of the
// next degree, and a stimulant raises the main pet's stimulant level. Which pets each scene offers, the
// stimulant's level cap and what an outcome changes in the player state are written here once, for the
// screens and for the local server.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/state/OwnRecords.h"

class xTemplateData;
class xUserGameInfo;

namespace rules {

enum class PetMaterialAction { Strengthen, Synthesis, Stimulant };
// Which of the two pets a list offers.
enum class PetPick { Main = 0, Material = 1 };

// Whether the pet may be the main pet of the action (the stimulant's level cap aside).
bool isMainPetCandidate(PetMaterialAction action, const xUserGameInfo& player, const xOwnPet& pet,
                        const xTemplateData& store);
// Whether the pet may be spent on that main pet: never the main pet itself nor the equipped pet; for a
// synthesis only a pet of the main pet's degree.
bool isMaterialPetCandidate(PetMaterialAction action, const xUserGameInfo& player, const xOwnPet& main,
                            const xOwnPet& pet);
// The own-pet numbers a list offers, in the order the player's pets are stored. The material list is empty
// while the main pet is not owned.
std::vector<int32_t> petMaterialList(PetMaterialAction action, PetPick pick, const xUserGameInfo& player,
                                     int32_t mainOwnPetNo, const xTemplateData& store);

// The highest stimulant level a pet may reach at the player's level.
int32_t petStimulantCap(const xUserGameInfo& player, const xTemplateData& store);
// A stimulant may only be given while the pet's level is below the cap.
bool isBelowStimulantCap(const xUserGameInfo& player, const xOwnPet& pet, const xTemplateData& store);

// What the server answered for the pair.
struct PetMaterialOutcome {
    bool success = false;
    std::optional<xOwnPet> pet;    // synthesis: the new pet; stimulant: the main pet's new state
    std::optional<xOwnItem> item;  // a failure's bonus item
    int32_t gold = 0;              // a failure's bonus gold
};

// Takes a pet out of the player's pets; false when the player has none of that number.
bool removeOwnPet(xUserGameInfo& player, int32_t ownPetNo);
// Applies the outcome to the player: the material is spent (when it is still there; a strengthen spends it
// as it starts), a success raises or replaces the main pet, and a failure's bonus gold and item are added.
void applyPetMaterialOutcome(xUserGameInfo& player, const xTemplateData& store, PetMaterialAction action,
                             int32_t mainOwnPetNo, int32_t materialOwnPetNo, const PetMaterialOutcome& outcome);

// The first own-pet number of that pet number that the player does not hold; 0 when every serial is taken.
int32_t freeOwnPetNo(const xUserGameInfo& player, int32_t petNo);

}  // namespace rules
