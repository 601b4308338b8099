// The names of the values that the game keeps for the player in the settings file and that screens of several
// areas read or write: the menu's badges, the start-of-visit notices and the logout, which sets them back.
#pragma once

namespace settingkeys {

// The counts of formation slots and army skills that the player has seen (-1: never): the menu's badge shows
// while the count grows, the start-of-visit notice while its window count does.
inline constexpr const char* kDisposeSlot = "nDisposeSlotCnt";
inline constexpr const char* kDisposeSlotWindow = "nDisposeSlotCntWindow";
inline constexpr const char* kArmySkill = "nLastArmySkillCnt";
inline constexpr const char* kArmySkillWindow = "nLastArmySkillCntWindow";

}  // namespace settingkeys
