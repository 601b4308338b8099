// Applies the answer to the user-data read (the "rd" object) to a player state: whole, or one part of it,
// for the request class's per-part fillers.
#pragma once

class JsonValue;
struct cJSON;
class xUserGameInfo;

// The parts of the user-data answer, in the order a whole answer applies them.
enum class UserDataPart {
    UserInfo,              // "ui"
    OwnItems,              // "il"
    OwnHeroes,             // "hl"
    SlotItems,             // "si", own item numbers
    SlotDisks,             // "sd", own item numbers
    QuestStatus,           // "ql"
    DungeonRaids,          // "drl"
    TrainingTactics,       // "ttl"
    Friendships,           // "friends"
    OpenedRuins,           // "rl"
    OpenedHeavenRuins,     // "hrl"
    PlunderDefenses,       // "pd"
    Stadium,               // "sr" and "sl"
    Encyclopedia,          // "me"
    Pets,                  // "opl"
    GuildMarketPurchases,  // "gmpl"
    FiredHeroes,           // "fhl"
    MultipleEffects,       // "meffect"
    DivineItems,           // "odil", integers by position
    DivineBeasts,          // "odbl"
    PlunderRuins,          // "prl"
    HeavenPlunderRuins,    // "hprl"
};

// Appends the part's records to their list (a list key that is missing or empty adds nothing), or applies
// the part's object. The arena record is zeroed when "sr" is missing or empty.
void applyUserDataPart(JsonValue rd, UserDataPart part, xUserGameInfo& info);

// A whole answer: empties every list it fills (the divine-item stock too), stores "uno", "plt" and "dlc",
// then applies every part in order. The lists are left in server order; arrangeAfterUserData sorts them.
void applyUserData(JsonValue rd, xUserGameInfo& info);

// The user-data answer of a player state, written by the same field lists that read it: "uno", "plt",
// "dlc", the user record and every list, each sent even when empty; the bag and the unworn souls as own
// item numbers, the divine-item stock as its ten counts. A new object owned by the caller (cJSON_Delete).
cJSON* writeUserData(const xUserGameInfo& info);
