// What the server draws for a pet, shared by the pet commands: new property types for the pet's kind, and
// stimulant bonuses within the range of its degree and stimulant level.
#pragma once

struct xOwnPet;

namespace server {

struct CommandContext;

// As many property types as the pet's kind may hold, each drawn; the rest 0.
void drawPropertyTypes(CommandContext& context, xOwnPet& pet);
// Each bonus of a property the pet has, within its group's range in the pet's stimulant row; 0 without.
void drawStimulantBonuses(CommandContext& context, xOwnPet& pet);

}  // namespace server
