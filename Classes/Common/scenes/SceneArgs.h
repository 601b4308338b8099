// The typed arguments of every screen that another area opens. An area opens a screen of another area
// only through these records and the table of scenes (SceneTable.h), never by including it:
//
//     openScene(scenes::Shop{.fromScene = 6, .pageKind = 0, .flag = true});
//
// A record that can be rebuilt from the back stack names its slots in stackFields(), in the order of
// slots 2 to 16; fields missing there take their defaults when the screen is rebuilt. The defaults are
// the values the back navigation passes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "Common/scenes/SceneNo.h"

struct xReward;

// The battle entry record: where the door leads (17 battle, 6 village), which battle to ask for and
// what the opening screen hands back. A plain value; the door keeps its own copy.
struct xDoorSceneEnterData {
    std::int32_t nNextScene = -1;
    std::int32_t nOriginKind = -1;  // the scene number of the screen that starts the battle
    std::int32_t nReturnMakeItemNo = -1;
    std::int32_t nReturnMaterialItemNo = -1;
    std::int32_t nReturnSelect1 = -1;
    std::int32_t nReturnSelect2 = -1;
    std::int32_t nReturnQuestNo = -1;
    std::int32_t nReturnRegionIndex = -1;
    std::int32_t nReturnStageIndex = -1;
    bool bBossDungeon = false;
    std::int32_t nDungeonNo = -1;
    std::int32_t nQuestNo1 = -1;
    std::int32_t nQuestNo2 = -1;
    std::int32_t nQuestNo3 = -1;
    std::int32_t nTargetIndex = -1;
    std::int32_t nTargetUserNo = -1;
    std::int32_t nMultiple = -1;
    bool bVersus = false;
    std::int32_t nMyCharacter = -1;
    std::int32_t nMyLevel = -1;
    std::string szMyName;
    std::int32_t nEnemyCharacter = -1;
    std::int32_t nEnemyLevel = -1;
    std::string szEnemyName;
    std::int32_t nReturnAirshipLevel = -1;
    std::int32_t nBossLevel = -1;
    std::int32_t nWarType = -1;
    std::int32_t nBuffRuby = -1;
    std::int32_t nGate = -1;
    std::int32_t nReturnPlatingLevel = -1;
    std::int32_t nAttackType = -1;
    std::int32_t nRuinNo = -1;
    std::int32_t nMyRuinNo = -1;
};

namespace scenes {

// Start-up and login.
struct Logo {
    static constexpr Scene kScene = Scene::Logo;
};
struct Intro {
    static constexpr Scene kScene = Scene::Intro;
};
struct Update {
    static constexpr Scene kScene = Scene::Update;
};
struct Maintenance {
    static constexpr Scene kScene = Scene::Maintenance;
};
struct Login {
    static constexpr Scene kScene = Scene::Login;
};
struct CharacterSelect {
    static constexpr Scene kScene = Scene::CharacterSelect;
};
struct Loading {
    static constexpr Scene kScene = Scene::Loading;
    std::int32_t fromScene = 3;
};
// The other editions' first screens and logins, and the developer menu. Nothing in this edition opens them.
struct QfLogo {
    static constexpr Scene kScene = Scene::Logo;
};
struct Splash {
    static constexpr Scene kScene = Scene::Logo;
};
struct SceneSelect {
    static constexpr Scene kScene = Scene::Logo;
};
struct MumbiLogin {
    static constexpr Scene kScene = Scene::Login;
};
struct FacebookLogin {
    static constexpr Scene kScene = Scene::Login;
};
struct YarroLogin {
    static constexpr Scene kScene = Scene::Login;
};

// Village and events.
struct Village {
    static constexpr Scene kScene = Scene::Village;
    std::int32_t fromScene = 0;
    std::int32_t questNo = 0;  // whose popup opens on entry
    bool openOptions = false;
    auto stackFields() { return std::tie(fromScene, questNo); }
};
struct Event {
    static constexpr Scene kScene = Scene::Event;
    auto stackFields() { return std::tie(); }
};
struct Delivery {
    static constexpr Scene kScene = Scene::Delivery;
    auto stackFields() { return std::tie(); }
};
struct Luckybox {
    static constexpr Scene kScene = Scene::Luckybox;
    auto stackFields() { return std::tie(); }
};

// Combat and dungeons.
struct Door {
    static constexpr Scene kScene = Scene::Door;
    xDoorSceneEnterData data;
};
struct Cave {
    static constexpr Scene kScene = Scene::Cave;
    std::int32_t fromScene = 0;  // 17 when back from a cave battle
    bool won = false;
    std::int32_t floor = 0;
    bool reset = false;
    std::shared_ptr<const xReward> reward;  // of the last battle; none when not back from one
    auto stackFields() { return std::tie(fromScene, won, floor); }
};
struct DungeonSelect {
    static constexpr Scene kScene = Scene::DungeonSelect;
    std::int32_t nFromScene = -1;
    std::int32_t nMakeItemNo = -1;
    std::int32_t nMaterialItemNo = -1;
    std::int32_t nSelect1 = -1;
    std::int32_t nSelect2 = -1;
    std::int32_t nQuestNo = -1;
    std::int32_t nRegionIndex = -1;
    std::int32_t nStageIndex = -1;
    bool bWon = false;
    bool bBossMode = false;
    std::int32_t nFirstClearDungeonNo = -1;
    std::int32_t nAirshipLevel = -1;
    std::int32_t nLuckyTicket = -1;
    std::int32_t nFoughtDungeonNo = -1;
    std::int32_t nPlatingLevel = -1;
    auto stackFields() {
        return std::tie(nFromScene, nMakeItemNo, nMaterialItemNo, nSelect1, nSelect2, nQuestNo, nRegionIndex,
                        nStageIndex, bWon, bBossMode, nFirstClearDungeonNo, nAirshipLevel, nLuckyTicket,
                        nFoughtDungeonNo, nPlatingLevel);
    }
};
struct Invade {
    static constexpr Scene kScene = Scene::Invade;
    std::int32_t fromScene = 0;  // 17 when back from a battle
    bool won = false;
    std::int32_t shipIndex = 0;  // the ship just fought
    auto stackFields() { return std::tie(fromScene, won, shipIndex); }
};

// Hero equipment and growth. -1 stands for "none" in the hero and slot fields.
struct Bag {
    static constexpr Scene kScene = Scene::Bag;
    std::int32_t fromScene = -1;
    std::int32_t selectTag = -1;
    std::int32_t heroNo = -1;
    std::int32_t heroLevel = -1;  // the last three choose the equip-picker mode; -1 for the plain bag
    std::int32_t heroJob = -1;
    std::int32_t slotType = -1;
    auto stackFields() { return std::tie(fromScene, selectTag, heroNo, heroLevel, heroJob, slotType); }
};
struct Inventory {
    static constexpr Scene kScene = Scene::Inventory;
    std::int32_t originScene = 0;
    std::int32_t heroNo = -1;
    std::int32_t slotType = -1;
    bool delayEntry = false;
    bool slideIn = false;
    bool openMake = false;
    bool openPlating = false;
    auto stackFields() { return std::tie(originScene, heroNo, slotType, delayEntry, slideIn); }
};
// The hero tabs that share one argument form: origin scene, hero, slot and a flag.
template <Scene kNumber>
struct HeroTab {
    static constexpr Scene kScene = kNumber;
    std::int32_t originScene = -1;
    std::int32_t heroNo = -1;
    std::int32_t slotType = -1;
    bool flag = false;
    auto stackFields() { return std::tie(originScene, heroNo, slotType, flag); }
};
using Strengthen = HeroTab<Scene::Strengthen>;
using DragonStone = HeroTab<Scene::DragonStone>;
using Awakening = HeroTab<Scene::Awakening>;
using SoulEquip = HeroTab<Scene::SoulEquip>;
struct Emblem {
    static constexpr Scene kScene = Scene::Emblem;
    std::int32_t originScene = -1;
    std::int32_t heroNo = -1;
    std::int32_t emblemKind = -1;
    bool slideIn = false;
    bool openUpgrade = false;
    auto stackFields() { return std::tie(originScene, heroNo, emblemKind, slideIn); }
};
// The heroes' combat values (scene 12, like the strengthen tab, but never on the back stack).
struct HeroDetail {
    static constexpr Scene kScene = Scene::Strengthen;
    std::int32_t originScene = -1;
    std::int32_t heroIndex = 0;  // in the player's hero list, not a hero number
};
struct HeroTeach {
    static constexpr Scene kScene = Scene::HeroTeach;
    std::int32_t originScene = -1;
    std::int32_t heroNo = -1;  // the teacher
};
struct Formation {
    static constexpr Scene kScene = Scene::Formation;
    auto stackFields() { return std::tie(); }
};
struct ArmySkill {
    static constexpr Scene kScene = Scene::ArmySkill;
};

// Airships, exploration, plunder and ruins.
struct Shipyard {
    static constexpr Scene kScene = Scene::Shipyard;
    bool fromVillage = true;  // the village passes (true, false), explore and the dungeon map (false, true)
    bool fromMap = false;
    auto stackFields() { return std::tie(fromVillage, fromMap); }
};
struct Explore {
    static constexpr Scene kScene = Scene::Explore;
    std::int32_t fromScene = 0;  // 17 after a ruin attack
    bool flag = false;
    auto stackFields() { return std::tie(); }
};
struct Plunder {
    static constexpr Scene kScene = Scene::Plunder;
    auto stackFields() { return std::tie(); }
};
struct RuinPlunder {
    static constexpr Scene kScene = Scene::RuinPlunder;
    std::int32_t fromScene = 0;
    std::int32_t slotNo = 0;
    auto stackFields() { return std::tie(fromScene, slotNo); }
};
struct RuinHelp {
    static constexpr Scene kScene = Scene::RuinHelp;
    std::int32_t memberUserNo = 0;
    auto stackFields() { return std::tie(memberUserNo); }
};
// The dashboards run under scene number -1 and push a stack number of their own.
template <Scene kStack>
struct PlunderBoard {
    static constexpr Scene kScene = Scene::Dashboard;
    static constexpr Scene kStackNo = kStack;
    std::int32_t fromScene = 0;
    bool refresh = true;  // ask for a fresh slot list
    std::int32_t page = 0;
    auto stackFields() { return std::tie(fromScene); }
};
template <Scene kStack>
struct HelpBoard {
    static constexpr Scene kScene = Scene::Dashboard;
    static constexpr Scene kStackNo = kStack;
    std::int32_t fromScene = 0;
    auto stackFields() { return std::tie(fromScene); }
};
using PlunderDashBoard = PlunderBoard<Scene::PlunderDashBoard>;
using HeavenPlunderDashBoard = PlunderBoard<Scene::HeavenPlunderDashBoard>;
using GuildHelpDashBoard = HelpBoard<Scene::GuildHelpDashBoard>;
using HeavenGuildHelpDashBoard = HelpBoard<Scene::HeavenGuildHelpDashBoard>;

// Pub, army training, achievements and arena.
struct Pub {
    static constexpr Scene kScene = Scene::Pub;
    std::int32_t mercenary = -1;  // to show; -1 none
    auto stackFields() { return std::tie(); }
};
struct Stadium {
    static constexpr Scene kScene = Scene::Stadium;
    std::int32_t fromScene = 6;
    std::int32_t opponentIndex = -1;  // the opponent just fought; -1 none
    bool won = false;
    bool ranked = false;  // the battle changed the ranks
    std::int32_t ownRank = -1;
    std::int32_t rivalRank = -1;
    auto stackFields() { return std::tie(fromScene); }
};
struct ArmyTrain {
    static constexpr Scene kScene = Scene::ArmyTrain;
    std::int32_t fromScene = 6;
    std::int32_t friendUserNo = 0;
    bool won = false;
    std::int32_t exp = -1;
    auto stackFields() { return std::tie(fromScene, friendUserNo, won, exp); }
};

struct Achievement {
    static constexpr Scene kScene = Scene::Achievement;
    auto stackFields() { return std::tie(); }
};

// Shops, soul summons, gamble and ruby purchase.
struct Shop {
    static constexpr Scene kScene = Scene::Shop;
    std::int32_t fromScene = 6;
    std::int32_t pageKind = 0;  // 1 the black market
    std::int32_t preselect1 = -1;
    std::int32_t preselect2 = -1;
    bool flag = false;
    std::int32_t tab = 0;
    auto stackFields() { return std::tie(fromScene, pageKind, preselect1, preselect2, flag, tab); }
};
struct SoulShop {
    static constexpr Scene kScene = Scene::SoulShop;
    std::int32_t fromScene = 6;
    bool flag = true;
    auto stackFields() { return std::tie(fromScene, flag); }
};
struct Gamble {
    static constexpr Scene kScene = Scene::Gamble;
    std::int32_t fromScene = -1;
    auto stackFields() { return std::tie(); }
};
struct RubyCharge {
    static constexpr Scene kScene = Scene::RubyCharge;
    std::int32_t fromScene = 0;
    bool luckyTicket = false;
    std::int32_t giftKind = -1;
};

// Friends.
struct FriendList {
    static constexpr Scene kScene = Scene::Friends;
    auto stackFields() { return std::tie(); }
};
struct FriendAwake {
    static constexpr Scene kScene = Scene::FriendAwake;
    auto stackFields() { return std::tie(); }
};

// Guild.
struct GuildMain {
    static constexpr Scene kScene = Scene::GuildMain;
    std::int32_t fromScene = -1;
    auto stackFields() { return std::tie(); }
};
// Without a guild, and with a join request waiting.
struct GuildJoinState {
    static constexpr Scene kScene = Scene::GuildJoinState;
    auto stackFields() { return std::tie(); }
};
struct GuildJoinWait {
    static constexpr Scene kScene = Scene::GuildJoinWait;
    auto stackFields() { return std::tie(); }
};
struct GuildShop {
    static constexpr Scene kScene = Scene::GuildShop;
    auto stackFields() { return std::tie(); }
};
struct GuildBossRaid {
    static constexpr Scene kScene = Scene::GuildBossRaid;
    std::int32_t fromScene = 0;
    auto stackFields() { return std::tie(fromScene); }
};
struct GuildWar {
    static constexpr Scene kScene = Scene::GuildWar;
    std::int32_t fromScene = 0;
    bool fromDoor = false;
    auto stackFields() { return std::tie(fromScene, fromDoor); }
};

// Pets. -1 (or 0 for the upbringing) preselects nothing.
template <Scene kNumber>
struct PetScreen {
    static constexpr Scene kScene = kNumber;
    std::int32_t ownPetNo = -1;
};
struct PetUpbringing {
    static constexpr Scene kScene = Scene::PetUpbringing;
    std::int32_t ownPetNo = 0;  // 0 or less: the first pet
    auto stackFields() { return std::tie(ownPetNo); }
};
struct PetSynthesis : PetScreen<Scene::PetSynthesis> {
    auto stackFields() { return std::tie(); }
};
struct PetStrengthen : PetScreen<Scene::PetStrengthen> {
    auto stackFields() { return std::tie(); }
};
struct PetStimulant : PetScreen<Scene::PetStimulant> {
    auto stackFields() { return std::tie(); }
};
struct PetSummon {
    static constexpr Scene kScene = Scene::PetSummon;
    auto stackFields() { return std::tie(); }
};
struct PetExplanation {
    static constexpr Scene kScene = Scene::PetExplanation;
    auto stackFields() { return std::tie(); }
};

// Heaven realm.
struct HeavenMain {
    static constexpr Scene kScene = Scene::HeavenMain;
    std::int32_t fromScene = 0;
    auto stackFields() { return std::tie(fromScene); }
};
struct HeavenExplore {
    static constexpr Scene kScene = Scene::HeavenExplore;
    std::int32_t fromScene = 0;
    bool flag = false;
    auto stackFields() { return std::tie(); }
};
struct HeavenTower {
    static constexpr Scene kScene = Scene::HeavenTower;
    std::int32_t fromScene = 0;
    bool won = false;
    std::int32_t dungeonNo = 0;
    bool flag = false;
    std::shared_ptr<const xReward> reward;
    auto stackFields() { return std::tie(fromScene, won, dungeonNo); }
};
struct HeavenRuinPlunder {
    static constexpr Scene kScene = Scene::HeavenRuinPlunder;
    std::int32_t fromScene = 0;
    std::int32_t slotNo = 0;
    auto stackFields() { return std::tie(fromScene, slotNo); }
};
struct HeavenRuinHelp {
    static constexpr Scene kScene = Scene::HeavenRuinHelp;
    std::int32_t memberUserNo = 0;
    auto stackFields() { return std::tie(memberUserNo); }
};

// Divine beasts and items.
struct DivineAnimal {
    static constexpr Scene kScene = Scene::DivineAnimal;
    std::int32_t originScene = 0;
    std::int32_t beastNo = 0;
};
struct DivineItemMake {
    static constexpr Scene kScene = Scene::DivineItemMake;
    std::int32_t fromScene = -1;
    auto stackFields() { return std::tie(); }
};
struct DivineAnimalDegree {
    static constexpr Scene kScene = Scene::DivineAnimalDegree;
    std::int32_t page = 0;
    std::int32_t second = 0;
    std::int32_t third = -1;
    auto stackFields() { return std::tie(page); }
};

}  // namespace scenes
