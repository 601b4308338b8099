// Every argument record of the table of scenes (Common/scenes), for the tests that go through them all. A
// record added there belongs here too.
#pragma once

#include <tuple>

#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/PetArgs.h"
#include "Common/scenes/StartupArgs.h"
#include "Common/scenes/VillageArgs.h"

namespace testing_support {

using AllSceneRecords = std::tuple<
    scenes::Logo, scenes::Intro, scenes::Update, scenes::Maintenance, scenes::Login, scenes::CharacterSelect,
    scenes::Loading, scenes::QfLogo, scenes::Splash, scenes::SceneSelect, scenes::MumbiLogin, scenes::FacebookLogin,
    scenes::YarroLogin, scenes::Village, scenes::Event, scenes::Delivery, scenes::Luckybox, scenes::Door, scenes::Cave,
    scenes::DungeonSelect, scenes::Invade, scenes::Bag, scenes::Inventory, scenes::Strengthen, scenes::DragonStone,
    scenes::Awakening, scenes::SoulEquip, scenes::Emblem, scenes::Formation, scenes::ArmySkill, scenes::HeroDetail,
    scenes::HeroTeach, scenes::Shipyard, scenes::Explore, scenes::Plunder, scenes::RuinPlunder, scenes::RuinHelp,
    scenes::PlunderDashBoard, scenes::HeavenPlunderDashBoard, scenes::GuildHelpDashBoard,
    scenes::HeavenGuildHelpDashBoard, scenes::Pub, scenes::Stadium, scenes::ArmyTrain, scenes::Achievement,
    scenes::Shop, scenes::SoulShop, scenes::Gamble, scenes::RubyCharge, scenes::SoulExplanation,
    scenes::SixDegreeSummonSoul, scenes::StadiumRanking, scenes::FriendList, scenes::FriendAwake, scenes::FriendDetail,
    scenes::GuildMain, scenes::GuildJoinState, scenes::GuildJoinWait, scenes::GuildShop, scenes::GuildBossRaid,
    scenes::GuildWar, scenes::GuildMember, scenes::GuildJoinApproved, scenes::GuildMake, scenes::GuildSearch,
    scenes::GuildChatting, scenes::PetUpbringing, scenes::PetSynthesis, scenes::PetStrengthen, scenes::PetStimulant,
    scenes::PetSummon, scenes::PetExplanation, scenes::HeavenMain, scenes::HeavenExplore, scenes::HeavenTower,
    scenes::HeavenRuinPlunder, scenes::HeavenRuinHelp, scenes::DivineItemMake, scenes::DivineAnimalDegree,
    scenes::DivineAnimal, scenes::DivineThings, scenes::DivineAnimalStrengthen, scenes::HeavenDoor>;

}  // namespace testing_support
