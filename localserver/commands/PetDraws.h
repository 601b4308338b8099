// What the server draws for a pet, shared by the pet commands: a new pet, new property types for the pet's
// kind, and stimulant bonuses within the range of its degree and stimulant level.
#pragma once

#include <cstdint>

struct xOwnPet;

namespace server {

struct CommandContext;

// A new pet of that own number at level 1, with the day's upbringings and drawn property types; its kind
// joins the pets the player has ever owned.
xOwnPet drawNewOwnPet(CommandContext& context, std::int32_t ownPetNo, std::int32_t buildUpLevel);
// As many property types as the pet's kind may hold, each drawn; the rest 0.
void drawPropertyTypes(CommandContext& context, xOwnPet& pet);
// Each bonus of a property the pet has, within its group's range in the pet's stimulant row; 0 without.
void drawStimulantBonuses(CommandContext& context, xOwnPet& pet);

}  // namespace server
