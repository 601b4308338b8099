// The element records of the player state's lists, one per owned thing, each read from one JSON object of
// an answer. Members carry the wire key's name; every number is a signed 32-bit value unless its type says
// otherwise, times are Unix seconds on the server clock, and a new record is all 0 and "".
#pragma once

#include <array>
#include <cstdint>
#include <string>

class JsonValue;
struct cJSON;

// One owned item; "il", "rilist" and single objects of the item answers.
struct xOwnItem {
    int32_t on = 0;                // own item number: template number × 1000 + serial
    int32_t in = 0;                // item template number
    int32_t cnt = 0;               // count
    int32_t de = 0;                // strengthen level
    int32_t xp = 0;                // soul experience
    int32_t dslv = 0;              // dragon-stone level
    int32_t dsp1t = 0, dsp1v = 0;  // dragon-stone properties: type, value
    int32_t dsp2t = 0, dsp2v = 0;
    int32_t dsp3t = 0, dsp3v = 0;
    int32_t plv = 0;  // plating level; only the user-data answer sends it

    int32_t category() const { return on / 10000000; }
};

// Where an item object comes from: only the user-data answer carries the plating level.
enum class ItemSource { Answer, UserData };
xOwnItem readOwnItem(JsonValue object, ItemSource source = ItemSource::Answer);
// A reward item as the battle and reward answers carry it: number, item, count and degree, and the
// dragon-stone values where the answer sends them. An absent or empty object reads as no item.
xOwnItem readRewardItem(JsonValue object, bool dragonStones);
cJSON* writeRewardItem(const xOwnItem& item, bool dragonStones);

// The six equipment slots of a hero, in the wire's order.
enum class EquipSlot { Weapon, Armour, Helmet, Shoes, Ring, Necklace };

// One owned hero; "hl" and the hire answer.
struct xOwnHero {
    int32_t hn = 0;  // hero number; the main hero's is at most 20
    int32_t lv = 0;
    int64_t xp = 0;                                                // experience, sent as a decimal text
    int32_t hp = 0, pwr = 0, mag = 0, spe = 0;                     // hit points, power, magic, special
    int32_t pel = 0, mel = 0, sel = 0, hel = 0;                    // emblem levels: power, magic, special, hit points
    int32_t eqw = 0, eqa = 0, eqh = 0, eqs = 0, eqr = 0, eqn = 0;  // own item numbers worn; 0 empty
    int32_t pos = 0;                    // formation position: 0 to 8 the grid, 9 the hidden-weapon slot, -1 not placed
    std::array<int32_t, 8> soul{};      // "soul1" … "soul8": own item numbers of the souls; 0 empty
    int32_t arp = 0, arm = 0, ars = 0;  // awakening levels: power, magic, special
    int32_t stp = 0, stm = 0, sts = 0;  // stimulant values: power, magic, special
    int32_t tc = 0;                     // teaching state
    std::array<int32_t, 6> ds{};        // "ds1" … "ds6": own item numbers of the dragon stones; 0 empty
    int32_t db = 0;                     // divine beast number assigned; 0 none

    int32_t& equipped(EquipSlot slot);
    int32_t equipped(EquipSlot slot) const;
};

inline constexpr int32_t kNoFormationPosition = -1;
inline constexpr int32_t kMaxMainHeroNo = 20;

xOwnHero readOwnHero(JsonValue object);

// One bag or soul-disk slot. Slots of the user-data arrays "si" and "sd" carry count 0.
struct xSlotItem {
    int32_t on = 0;   // own item number
    int32_t cnt = 0;  // pieces the slot shows
};

struct xQuestStatus {
    int32_t qn = 0;  // quest number
    int32_t ps = 0;  // progress status
    int32_t pn = 0;  // progress number
};
xQuestStatus readQuestStatus(JsonValue object);

struct xDungeonRaidData {
    int32_t dn = 0;   // dungeon number
    int32_t rrt = 0;  // raid refresh time
    int32_t irt = 0;  // reset refresh time
};
xDungeonRaidData readDungeonRaidData(JsonValue object);

struct xTrainingTacticsData {
    int32_t tn = 0;  // tactics number
    int32_t lv = 0;
};
xTrainingTacticsData readTrainingTacticsData(JsonValue object);

inline constexpr int32_t kFriendStateFriend = 2;
inline constexpr int32_t kFriendStateRequestReceived = 3;

struct xFriendShipData {
    int32_t uno = 0;   // the friend's user number
    std::string mbid;  // the friend's messenger-platform id
    std::string nick;
    int32_t mhn = 0;                 // main hero number
    int32_t mhlv = 0;                // main hero level
    int32_t state = 0;               // 2 friends, 3 request received
    int32_t tsd = 0;                 // friends since
    int32_t atc = 0;                 // army trainings with this friend today; the daily reset zeroes it
    int32_t atcrt = 0;               // army-training count reset time
    int32_t atwc = 0;                // army-training wins
    int32_t atlc = 0;                // army-training losses
    int32_t revengeRefreshTime = 0;  // plunder revenge; no answer key fills it here
    int32_t gdrt = 0;                // gift-dia refresh time
    int32_t tda = 0;                 // non-zero: a dia gift can be taken
};
xFriendShipData readFriendShipData(JsonValue object);

// Icon states of an opened ruin.
enum RuinIcon : int32_t { kRuinIconNone = 0, kRuinIconOccupied = 1, kRuinIconShielded = 2 };

// An opened ruin ("rl"); heaven ruins ("hrl") share the layout. A new record is -1 but for level and names.
struct xOpendRuinsData {
    int32_t rn = -1;  // ruins number
    int32_t lv = 0;
    int32_t ert = -1;  // exploration refresh time
    int32_t pun = -1;  // plunderer's user number
    std::string pnick;
    int32_t pmhn = -1;  // plunderer's main hero number
    int32_t hun = -1;   // helper's user number
    std::string hnick;
    int32_t hmhn = -1;  // helper's main hero number
    int32_t art = -1;   // end of the ruin's current state
    int32_t set = -1;   // end of the ruin's set-up

    int32_t getRuinIconStatus(int32_t time) const;
};
// A heaven ruin is the same record, so that the ruins of both realms share their rules and windows.
using xOpendHeavenRuinsData = xOpendRuinsData;
xOpendRuinsData readOpendRuinsData(JsonValue object);
xOpendHeavenRuinsData readOpendHeavenRuinsData(JsonValue object);

struct xPlunderDefenseData {
    int32_t pdn = 0;  // defence record number
    int32_t pun = 0;  // plunderer's user number
    std::string pnick;
    int32_t pmhn = 0;   // plunderer's main hero number
    int32_t pmhlv = 0;  // its level
    int32_t lgd = 0;    // gold lost
    int32_t lhr = 0;    // honour lost
    int32_t vs = 0;     // result
};
xPlunderDefenseData readPlunderDefenseData(JsonValue object);

// One plunder target of the plunder commands.
struct xPlunderTargetList {
    int32_t index = 0;  // position in the answer, from 0
    int32_t uno = 0;
    std::string nick;
    int32_t mhn = 0;    // main hero number
    int32_t mhlv = 0;   // main hero level
    int32_t asrlv = 0;  // airship remodel level
    int32_t pr = 0;     // plunder state
};
xPlunderTargetList readPlunderTargetList(JsonValue object, int32_t index);

// The arena record, embedded in the player state ("sr").
struct xStadiumRecordData {
    int32_t rk = 0;    // rank
    int32_t et = 0;    // end time
    int32_t agd = 0;   // arena gold
    int32_t vp = 0;    // arena points
    int32_t wc = 0;    // wins
    int32_t lc = 0;    // losses
    int32_t brd = 0;   // arena value carried for the arena screens
    int32_t auno = 0;  // last opponent's user number
    std::string anick;
    int32_t amhn = 0;   // its main hero number
    int32_t amhlv = 0;  // its level
    int32_t ark = 0;    // its rank
    int32_t mrk = 0;    // the player's own rank value sent beside it
};
void readStadiumRecordData(JsonValue object, xStadiumRecordData& record);

struct xStadiumLogData {
    int32_t auno = 0;  // opponent's user number
    std::string anick;
    int32_t amhn = 0;
    int32_t amhlv = 0;
    int32_t atime = 0;  // time of the fight
    int32_t vs = 0;     // result
    int32_t lagd = 0;   // gold lost
    int32_t lvp = 0;    // points lost
    int32_t crk = 0;    // rank change
};
xStadiumLogData readStadiumLogData(JsonValue object);

// One level of the crafting encyclopedia; the marks are 0 or 1.
struct xMakeEncyclopedia {
    int32_t eqlv = 0;                                              // equipment level
    int32_t bmw = 0, bmh = 0, bma = 0, bms = 0, bmn = 0, bmr = 0;  // weapon, helmet, armour, shoes, necklace, ring
    int32_t rst = 0;                                               // reward state
};
xMakeEncyclopedia readMakeEncyclopedia(JsonValue object);

// One owned pet; "opl" and the pet answers.
struct xOwnPet {
    int32_t opn = 0;  // own pet number: pet number × 100 + serial
    int32_t lv = 0;
    int64_t xp = 0;                     // experience over all levels
    int32_t bulv = 0;                   // build-up level 1 to 5
    int32_t p1t = 0, p2t = 0, p3t = 0;  // property types
    int32_t rpc = 0;                    // upbringing count
    int32_t lpt = 0;                    // last upbringing time
    int32_t stlv = 0;                   // stimulant level 0 to 5
    int32_t p1r = 0, p2r = 0, p3r = 0;  // property rates, in tenths of a percent

    bool isReincarnationEnable() const;
    const char* getEffectPlaySectionName() const;
};
xOwnPet readOwnPet(JsonValue object);

struct xGuildMarketPurchaseData {
    int32_t gmpno = 0;  // purchase key: guild-market row's first number × 100000 + second number
    int32_t npt = 0;    // next purchase time
};
xGuildMarketPurchaseData readGuildMarketPurchaseData(JsonValue object);

struct xFiredOwnHeroData {
    int32_t hn = 0;
    int32_t lv = 0;  // level at dismissal
};
xFiredOwnHeroData readFiredOwnHeroData(JsonValue object);

inline constexpr int32_t kDivineItemSlots = 8;

struct xOwnDivineBeastData {
    int32_t odbno = 0;                                  // divine beast number: degree × 1000 + index
    int32_t lv = 0;                                     // 0 not yet summoned
    int32_t stlv = 0;                                   // strengthen level
    int32_t dbpc = 0;                                   // pieces held
    std::array<int32_t, kDivineItemSlots> di{};         // "di1" … "di8": divine-item kind per slot, 0 empty
    std::array<int32_t, kDivineItemSlots> propType{};   // "p1t" … "p8t"
    std::array<int32_t, kDivineItemSlots> propValue{};  // "p1v" … "p8v"
};
xOwnDivineBeastData readOwnDivineBeastData(JsonValue object);

// A ruin plunder slot ("prl", 6032); heaven slots ("hprl", 6036) share the layout.
struct xPlunderRuinInfoData {
    int32_t prn = 0;   // plunder slot number
    int32_t prun = 0;  // ruin owner's user number
    std::string prnick;
    int32_t prrn = 0;  // ruin number
    int32_t prlv = 0;  // ruin level; the user-data answer leaves it 0
    int32_t rgd = 0;   // gold
    int32_t ps = 0;    // 0 free, 1 to 3 busy until pt, other values unavailable
    int32_t pt = 0;    // time the slot becomes usable again

    bool isUsable(int32_t now) const { return ps == 0 || (ps >= 1 && ps <= 3 && now >= pt); }
};
struct xHeavenPlunderRuinInfoData : xPlunderRuinInfoData {};

// The user-data answer names both kinds by the plain keys and sends no level.
xPlunderRuinInfoData readPlunderRuinInfoData(JsonValue object);
xHeavenPlunderRuinInfoData readHeavenPlunderRuinInfoDataOfUserData(JsonValue object);
// The ruin commands: 6032 with "prlv", 6036 with "phrn", "phrun", "phrnick", "phrrn", "phrlv".
xPlunderRuinInfoData readPlunderRuinSlot(JsonValue object);
xHeavenPlunderRuinInfoData readHeavenPlunderRuinSlot(JsonValue object);

// The writers: each record as a new JSON object (owned by the caller) of the keys its reader reads, in the
// user-data answer's form. The plunder slots are written as the user-data answer sends them.
cJSON* toJson(const xOwnItem& item);
cJSON* toJson(const xOwnHero& hero);
cJSON* toJson(const xQuestStatus& quest);
cJSON* toJson(const xDungeonRaidData& raid);
cJSON* toJson(const xTrainingTacticsData& tactics);
cJSON* toJson(const xFriendShipData& friendship);
cJSON* toJson(const xOpendRuinsData& ruin);
cJSON* toJson(const xPlunderDefenseData& defense);
cJSON* toJson(const xPlunderTargetList& target);
cJSON* toJson(const xStadiumRecordData& record);
cJSON* toJson(const xStadiumLogData& log);
cJSON* toJson(const xMakeEncyclopedia& level);
cJSON* toJson(const xOwnPet& pet);
cJSON* toJson(const xGuildMarketPurchaseData& purchase);
cJSON* toJson(const xFiredOwnHeroData& hero);
cJSON* toJson(const xOwnDivineBeastData& beast);
cJSON* toJson(const xPlunderRuinInfoData& slot);
// A slot as the ruin commands send it, with its ruin's level: 6032 by the plain keys, 6036 by the heaven ones.
cJSON* toPlunderSlotAnswer(const xPlunderRuinInfoData& slot);
cJSON* toHeavenPlunderSlotAnswer(const xPlunderRuinInfoData& slot);
