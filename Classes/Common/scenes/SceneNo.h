// The scene numbers. Each screen passes its number to XBaseLayer::init; the number picks the background
// music, names the screen on the back stack and in the tutorial, and decides whether the back key leaves.
#pragma once

#include <cstdint>

enum class Scene : std::int32_t {
    Dashboard = -1,  // the plunder and guild-help dashboards; they push 91 to 94
    Logo = 0,
    Intro = 1,
    Loading = 2,
    Login = 3,
    CharacterSelect = 4,
    Door = 5,
    Village = 6,
    ArmySkill = 7,
    Bag = 8,
    Formation = 10,
    Inventory = 11,
    Strengthen = 12,  // also the hero detail
    SoulEquip = 13,
    Emblem = 15,
    Combat = 17,
    DungeonSelect = 19,
    Friends = 21,  // the friend list, search, requests and the recommendation event
    RubyCharge = 22,
    FriendDetail = 23,
    Shipyard = 24,
    Explore = 26,
    Plunder = 27,
    Achievement = 31,
    Pub = 32,
    Stadium = 33,
    Shop = 34,
    BlackMarket = 35,  // a stack number only: the shop on its black-market page
    SoulShop = 36,
    SoulExplanation = 37,
    ArmyTrain = 38,
    Event = 41,
    StadiumRanking = 42,
    Maintenance = 46,
    Invade = 48,
    Awakening = 49,
    HeroTeach = 50,
    Cave = 51,
    DragonStone = 52,
    Gamble = 53,
    PetUpbringing = 54,
    PetSynthesis = 55,
    PetStrengthen = 56,
    PetSummon = 57,
    PetExplanation = 58,
    GuildMain = 59,
    GuildShop = 60,
    GuildMember = 61,  // also the join approvals
    GuildJoinApprovedFrom = 62,
    GuildJoinState = 63,
    GuildJoinWait = 64,
    GuildMake = 65,
    GuildSearch = 66,
    GuildBossRaid = 67,
    GuildChatting = 68,
    GuildWar = 69,
    FriendAwake = 72,
    HeavenDoor = 73,
    HeavenMain = 74,
    Luckybox = 75,
    HeavenTower = 76,
    HeavenExplore = 77,
    DivineItemMake = 78,
    DivineAnimalDegree = 79,
    DivineAnimal = 80,
    DivineThings = 81,
    DivineAnimalStrengthen = 82,
    SixDegreeSummonSoul = 83,
    RuinPlunder = 87,
    RuinHelp = 88,
    HeavenRuinPlunder = 89,
    HeavenRuinHelp = 90,
    PlunderDashBoard = 91,  // stack numbers of the four dashboards
    GuildHelpDashBoard = 92,
    HeavenPlunderDashBoard = 93,
    HeavenGuildHelpDashBoard = 94,
    PetStimulant = 95,
    Delivery = 96,
    Update = 97,
    Restart = -100,  // not a screen: sceneMoveBySceneNo's restart at the update gate
};

constexpr std::int32_t sceneNumber(Scene scene) {
    return static_cast<std::int32_t>(scene);
}
