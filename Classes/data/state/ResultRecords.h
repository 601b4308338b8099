// The process-wide result records: one per kind of server answer that several screens share. The request
// classes' parsers fill them, the screens read them, and the session reset at every login puts them back
// to their start values. Each lives for the whole process behind its ex_p pointer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/state/OwnRecords.h"

class JsonValue;
struct cJSON;

// The black market's offer: its refresh time and three goods.
struct xBlackMarketSale {
    struct Goods {
        int32_t in = -1;   // item template number
        int32_t cnt = -1;  // count
        int32_t so = -1;   // sold flag
    };
    int32_t bmrt = -1;  // refresh time
    std::array<Goods, 3> goods{};

    // Marks the first unsold offer with that item number as sold; nothing when none has it.
    void setItemSoldByItemNo(int32_t itemNo);
};
// The offers of the black market's answer (4009): "bmrt", then "in1", "cnt1", "so1" to "in3", "cnt3", "so3".
void readBlackMarketSale(JsonValue rd, xBlackMarketSale& sale);
cJSON* toJson(const xBlackMarketSale& sale);

inline constexpr size_t kSoulResultEntries = 20;

struct xSoulResultList {
    int32_t cpsyno = 0;
    int32_t cnt = 0;
    int32_t idx = 0;
    std::array<int32_t, kSoulResultEntries> sins{};
    std::array<int32_t, kSoulResultEntries> psynos{};
    std::array<int32_t, kSoulResultEntries> dsscs{};
};
// The soul result list of the answers 4011 and 4015: "cpsyno", "cnt", "idx" and the arrays "sins", "psynos"
// and "dsscs". Elements past the 20th are ignored and the count is kept to 0 to 20.
void readSoulResultList(JsonValue rd, xSoulResultList& souls);
// Writes the same six keys into `object`.
void writeSoulResultList(cJSON* object, const xSoulResultList& souls);

struct x6SummonSoulStatus {
    std::array<int32_t, 8> mac{};  // "mac90049" … "mac90056": cores held of the eight grade-6 kinds
    int32_t lucky = 0;             // the luck gauge
    int32_t maxlucky = 0;          // the gauge's full value
    int32_t nssc = 0;              // soul stones of a normal summon; 0 while no status is held
    int32_t nrb = 0;               // rubies of a special summon
    int32_t srt = 0;               // when the status lapses (epoch seconds); 0 none
};
// The six-soul status of the answers 4027 to 4029 ("scenedata"); "maxlucky" only when asked, as 4027 alone
// sets it.
void readSixSoulStatus(JsonValue scene, x6SummonSoulStatus& status, bool withMaxLucky);
// Writes the same keys, "maxlucky" among them, into `object`.
void writeSixSoulStatus(cJSON* object, const x6SummonSoulStatus& status);

// One arena opponent.
struct xStadiumVsUserList {
    int32_t uno = 0;
    std::string nick;
    int32_t rank = 0;
    int32_t mhn = 0;
    int32_t mhlv = 0;
    int32_t state = 0;  // 0 after parsing; the arena screen switches on it
};
xStadiumVsUserList readStadiumVsUserList(JsonValue object);

struct xStadiumVsUserListArray {
    std::vector<xStadiumVsUserList> opponents;
    std::vector<xStadiumLogData> logs;
    xStadiumRecordData record;
    int32_t rgd = 0;         // season reward: gold
    int32_t rrb = 0;         // ruby
    int32_t rhr = 0;         // honour
    int32_t refreshEnd = 0;  // end of the opponents' refresh cool-down; only the arena writes it
};

// One event banner of the table-version answer.
struct xEventInfo {
    int32_t prino = 0;
    std::string img;
    int32_t stime = 0;
    int32_t etime = 0;
    int32_t order = 0;
    int32_t type = 0;
    std::string txt;
};
xEventInfo readEventInfo(JsonValue object);

struct xEventInfoList {
    std::vector<xEventInfo> events;  // in the answer's order
};

struct xFriendConfirm {
    int32_t sr = 0;
    int32_t tsd = 0;
};

struct xFriendSearch {
    std::string mbid;  // messenger id
    int32_t uno = 0;
    std::string piu;
    int32_t fss = 0;
};

struct xFriendInvite {
    int32_t rt = 0;
    int32_t rc = 0;
};

struct xFriendGift {
    int32_t gn = 0, gt = 0, pn = 0, cnt = 0, tg = 0, st = 0;
};
xFriendGift readFriendGift(JsonValue object);
cJSON* toJson(const xFriendGift& gift);

inline constexpr size_t kFriendGifts = 6;

struct xFriendInviteList {
    int32_t cnt = 0;
    std::vector<std::string> invited;  // messenger ids
    std::array<xFriendGift, kFriendGifts> gifts{};
};

struct xRecommandList {
    int32_t cnt = 0;
    std::array<xFriendGift, kFriendGifts> gifts{};
};

// One achievement's state.
struct xAchievement {
    int32_t at = 0;  // type
    int32_t pn = 0;  // progress
    int32_t tgll = 0;
};
xAchievement readAchievement(JsonValue object);
cJSON* toJson(const xAchievement& achievement);

struct xAchievementList {
    std::vector<xAchievement> achievements;
};

// One event of the event screen.
struct xUserEvent {
    int32_t evn = 0;  // event number
    int32_t evmt = 0;
    std::string evd;   // description
    int32_t rgt = 0;   // reward gift type
    int32_t rpn = 0;   // reward primary number
    int32_t rcnt = 0;  // reward count
    int32_t rtst = 0, evpt = 0, tgn = 0, pgn = 0, nrt = 0, tgt = 0, tgp1 = 0;
    std::string url;
};
xUserEvent readUserEvent(JsonValue object);
// A new object of the reader's keys, owned by the caller.
cJSON* toJson(const xUserEvent& event);

struct xUserEventList {
    std::vector<xUserEvent> events;
};

struct xCouponRewardInfo {
    std::string irc;
    int32_t gt = 0, pn = 0, cnt = 0, on = 0;
};

// The login result. The "yr_" keys are the publisher's.
struct xLoginData {
    int32_t yr_retval = 0;  // below 1000: success
    int32_t yr_guid = 0;
    int32_t yr_atoken = 0;
    std::string yr_tempuid;
    int32_t yr_blkday = 0;  // days of an account block
    std::string yr_blkenddate;
    std::string playerKey;  // "yrab_chkauthresult"."content"."playerKey"
    std::string xse;        // the session key
    int32_t userno = 0;
    std::string userid;
    std::string mumbiid;
    bool linkOffered = false;         // "flag" bit 2: a device account may be linked to the social network
    bool isGuest = false;             // "flag" bit 3
    bool hasCharacter = false;        // "flag" bit 4
    bool loginRefused = false;        // "flag" bit 8
    bool alreadyRecommended = false;  // "flag" bit 6
    int32_t code = 0;                 // "yrab_chkauthresult"."code"
};
// Reads a login answer: the player key only when "yrab_chkauthresult" and its "content" are present, the
// code only when "yrab_chkauthresult" is; both keep their values otherwise.
void readLoginData(JsonValue rd, xLoginData& login);

struct xExternalCoupon {
    std::string cn;  // coupon number
    std::string link;
};

struct xInvasionDefenseClearRewardData {
    int32_t ivst = 0;
    int32_t nivt = 0;
    int32_t rgd = 0;
    int32_t rxp = 0;
    std::optional<xOwnItem> item;  // made on first use and reused afterwards
};
// The clear reward's answer (2024), read by the client and written by the local server through one field
// list: "ri" holds number, item, count and degree, and stands only when an item comes.
void readInvasionClearReward(JsonValue rd, xInvasionDefenseClearRewardData& reward);
void writeInvasionClearReward(cJSON* rd, const xInvasionDefenseClearRewardData& reward);

inline constexpr size_t kInvasionArmies = 7;

// The pirate invasion: six armies and the boss army, each with its dungeon and a defeated flag.
// The screens and the battle name a ship by its index: 0 the boss, 1 to 6 the normal ships; the arrays
// hold the normal ships first and the boss last, as the answer lists them.
struct xInvasionDefenseStatus {
    static constexpr int kBossShip = 0;
    static constexpr int kNormalShips = 6;

    int32_t mhl = 0;
    int32_t tc = 0;                                      // normal ships, 0 to 6
    std::array<int32_t, kInvasionArmies> armyDungeon{};  // "t1dn" … "t6dn", then "btdn"
    std::array<int32_t, kInvasionArmies> armyCleared{};  // "bt1cl" … "bt6cl", then "bbtcl"
    int32_t rgd = 0;
    int32_t rxp = 0;

    // The slot of a ship index in the arrays; -1 for an index that names no ship.
    static int slotOf(int ship);
    // The normal ships that take part: `tc` within 0 and 6.
    int shipCount() const;
    bool isCleared(int ship) const;
    void setCleared(int ship);
    int32_t dungeonOf(int ship) const;
    // Ships 1 to `tc` are all beaten.
    bool normalShipsCleared() const;
    // The boss too.
    bool allCleared() const;
};
// Only a non-empty object changes the status.
void readInvasionDefenseStatus(JsonValue rd, xInvasionDefenseStatus& status);
// The status in the form of the ships' answer (2021).
cJSON* toJson(const xInvasionDefenseStatus& status);

// A random friend candidate.
struct xRandFriendData {
    std::string mbid;
    int32_t uno = 0;
    std::string piu;
    int32_t fss = 0;
    std::string nick;
    int32_t mhn = 0;
    int32_t mhlv = 0;
};
xRandFriendData readRandFriendData(JsonValue object);

struct xRandFriendDataList {
    std::vector<xRandFriendData> candidates;
};

// A lucky-ticket purchase: ten numbers, -1 when there is none.
struct xLuckyTicketBuyAddItemData {
    int32_t ln = 0, lgt = 0, lgn = 0;
    std::array<int32_t, 6> lgc{};  // "lgc1" … "lgc6"
    int32_t ltrr = 0;

    void clear();  // all ten := -1
};

struct xGambleRewardData {
    int32_t gt = 0, pn = 0, cnt = 0, etc1 = 0;
    std::optional<xOwnItem> item;  // "oi"
};

inline constexpr size_t kGambleRewards = 6;

struct xGambleData {
    std::array<xGambleRewardData, kGambleRewards> rewards{};
    int32_t curidx = 0, rct = 0, rcp = 0, dct = 0, dcp = 0, gcrb = 0, gcwr = 0, cdtn = 0, ndtn = 0, dn1 = 0, dn2 = 0;
};
// The gamble in the form of the state answer's "gamble" object (8031): the boxes under "rl" ("rgt", "rpn",
// "rcnt", "etc1") and the eleven state values.
void readGambleData(JsonValue gamble, xGambleData& data);
cJSON* toJson(const xGambleData& data);

// The player's guild, as the guild-info answer gives it.
struct xGuildInfoData {
    int32_t gno = 0;
    std::string nm;   // guild name
    std::string mnm;  // master's name
    int32_t muno = 0;
    std::string sm1nm;
    int32_t sm1uno = 0;
    std::string sm2nm;
    int32_t sm2uno = 0;
    int32_t ms = 0;  // member count
    int32_t rtm = 0, mlv = 0;
    int32_t medal = 0;  // the guild's medal pool
    int32_t gkrt = 0, gawc = 0, gdlc = 0, gdlt = 0, icon = 0, bosslv = 0;
    // Three numbers that the guild-info answer does not send; the guild screens keep them.
    int32_t keptAfterBossLevel = 0;
    int32_t keptBeforeKickOut1 = 0;
    int32_t keptBeforeKickOut2 = 0;
    int32_t dkomc = 0;  // expulsions today
    int32_t lkomt = 0;  // time of the last expulsion
    int32_t dst = 0;    // medal-share window start
    int32_t det = 0;    // medal-share window end

    void initGuildInfoData();
};
// The guild-info answer's object: every sent key, the three kept numbers untouched.
void readGuildInfoData(JsonValue object, xGuildInfoData& guild);
cJSON* toJson(const xGuildInfoData& guild);

struct xAwakenFriendData {
    std::string id;
    int32_t flag = 0;
};

struct xFriendReturnData {
    int32_t result = 0;
    std::vector<xAwakenFriendData> fl;
    int32_t rrnrb = 0;
    int32_t returneecnt = 0;
    int32_t rrnfc = 0;
    int32_t rrufc = 0;
    std::string rrcmt1;
    std::string rrcmt2;

    void initFriendReturnData();
    int32_t getOpenEnableRandomReward() const;
};

// One entry of the guild-war log.
struct GuildWarLogData {
    int32_t ln = 0;  // log number; 0 when absent
    int32_t wt = 0;  // war type
    int32_t vs = 0;
    int32_t tgno = 0;  // target guild
    std::string tgnm;
    int32_t tgicon = 0;
    int32_t medal = 0;
    int32_t rtime = 0;
};
GuildWarLogData readGuildWarLogData(JsonValue object);

struct xGuildWarLogDataArray {
    std::vector<GuildWarLogData> logs;
};

// One mail entry.
struct xDeliveryData {
    std::string message;
    std::string source;
    std::string status;
    int32_t expiredTime = 0;
    std::string requestKey;
    std::string toPlayerKey;
    std::string postboxId;
    int32_t itemAmount = 0;
    int32_t uuid = 0;
    int32_t usedTime = 0;
    int32_t readTime = 0;
    std::string toGameId;
    std::string itemCode;
    std::string metaData;
    std::string fromPlayerKey;
    std::string fromGameId;
    int32_t registTime = 0;
    int32_t limitation = 0;
};
xDeliveryData readDeliveryData(JsonValue object);
cJSON* toJson(const xDeliveryData& mail);

struct xDeliveryDataList {
    std::vector<xDeliveryData> mails;
};

struct xItemDeliveryGetItem {
    int32_t success = 0;
    int32_t itemtype = 0;
    int32_t itemcnt = 0;
    int32_t itempno = 0;
    int32_t itemetc1 = 0;
    std::vector<xOwnItem> items;  // "item"
};

struct xFacebookBeforeUserInfo {
    int32_t result = 0;
    int32_t uno = 0;
    std::string um;
    int32_t mhn = 0;
    int32_t mhlv = 0;
};

// A ruin search: another player's opened ruins.
template <typename Ruin>
struct RuinSearchResult {
    int32_t uno = -1;
    std::string unm;
    int32_t mhn = -1;
    std::vector<Ruin> ruins;
    int32_t psc = -1;
    int32_t mhlv = -1;

    bool isRandomDataGetSuccess() const { return uno != 0 && mhn != 0; }
};
struct xRuinLisResultData : RuinSearchResult<xOpendRuinsData> {};
struct xHeavenRuinLisResultData : RuinSearchResult<xOpendHeavenRuinsData> {};

// The answer of an exploration (6004): what the explored hero, the purse and the bag gain, the fuel left
// and the explored ruin's new record.
struct xExploreReward {
    int32_t m_nRewardXp = 0;                       // "rxp"
    int32_t m_nRewardGold = 0;                     // "rgd"
    std::vector<xOwnItem> m_arrItem;               // the items of "ri1" then "ri2"
    int32_t m_nRemainFuel = 0;                     // "rf": fuel left
    int32_t m_nFuelRechargeTime = 0;               // "frs": next fuel recharge time
    int32_t m_nWithheldGold = 0;                   // "drgd": gold kept back while the ruin is occupied
    std::optional<xOpendRuinsData> m_pOpenedRuin;  // "ord": replaces the player's ruin of its number
};

// The answer of a convoy's finish (6009): what it paid, and the raids on it on the way.
struct xConvoyResultData {
    int32_t m_nRewardHonor = 0;                            // "rhr"
    int32_t m_nRewardGold = 0;                             // "rgd"
    std::vector<xPlunderDefenseData> m_arrPlunderDefense;  // "pdl"
};

// One reward entry.
struct xGiftType {
    int32_t m_nGiftType = 0;   // "rgt"
    int32_t m_nPrimaryNo = 0;  // "rpn": item kind or beast number
    int32_t m_nCount = 0;      // "rcnt"
    int32_t m_nEtc1 = 0;       // "etc1"
};

inline constexpr size_t kRuneRewardGifts = 5;

// What the rune slot's box paid out (8061): up to five gifts, a ruin material won, a bonus line's flag and the
// explored ruin's new record.
struct xSpinRuneReward {
    std::array<xGiftType, kRuneRewardGifts> gifts{};        // "rl"
    std::optional<xOwnItem> heavenRewardItem;               // "hroi"
    int32_t drgd = 0;                                       // above 0: the window adds its bonus line
    std::optional<xOpendHeavenRuinsData> openedHeavenRuin;  // "ohrd"
};

// A friend of the messenger platform: user id, nickname, profile-image address.
struct xAppFriend {
    std::string id;
    std::string nick;
    std::string imageUrl;
};

extern xBlackMarketSale* const ex_pBlackMarketResultList;
extern xSoulResultList* const ex_pSoulResultList;
extern x6SummonSoulStatus* const ex_p6SummonSoulStatus;
extern xStadiumVsUserListArray* const ex_pStadiumVsUserListArray;
extern xEventInfoList* const ex_pEventInfoList;
extern xFriendConfirm* const ex_pFriendConfirm;
extern xFriendSearch* const ex_pFriendSearch;
extern xFriendInvite* const ex_pFriendInvite;
extern xFriendInviteList* const ex_pFriendInviteList;
extern xRecommandList* const ex_pRecommandList;
extern xAchievementList* const ex_pAchievementList;
extern xUserEventList* const ex_pUserEventList;
extern xUserEvent* const ex_pUserEventReward;
extern xCouponRewardInfo* const ex_pCouponRewardInfo;
extern xLoginData* const ex_pLoginData;
extern xExternalCoupon* const ex_pExternalCupon;
extern xInvasionDefenseClearRewardData* const ex_pInvasionDefenseClearRewardData;
extern xInvasionDefenseStatus* const ex_pInvasionDefenseStatus;
extern xRandFriendDataList* const ex_pRandFriendDataList;
extern xLuckyTicketBuyAddItemData* const ex_pLuckyTicketBuyAddItemData;
extern xGambleData* const ex_pGambleData;
extern xGuildInfoData* const ex_pGuildInfoData;
extern xFriendReturnData* const ex_pFriendReturnData;
extern xGuildWarLogDataArray* const ex_pGuildWarLogDataArray;
extern xDeliveryDataList* const ex_pItemDeliveryList;
extern xItemDeliveryGetItem* const ex_pItemDeliveryGetItem;
extern xFacebookBeforeUserInfo* const ex_pFacebookBefoUserInfo;

// The last ruin search of the plunder screens, or none.
extern std::optional<xRuinLisResultData> ex_pSearchRuinListResultData;
extern std::optional<xHeavenRuinLisResultData> ex_pSearchHeavenRuinListResultData;

// The messenger platform's friends who have the game, and all of them; nothing in this build adds any.
extern std::vector<xAppFriend> ex_AppFriendArray;
extern std::vector<xAppFriend> ex_FriendArray;

// Session values of the login.
extern bool ex_bIsGuest;             // a guest account
extern bool ex_bIsAlreadyRecommand;  // the account has already named a recommender
extern bool ex_bShowPromotion;       // the promotion is to be shown

// A flag per server number, false for every server not set.
class PerServerFlags {
  public:
    bool operator[](int32_t serverNo) const { return set_.contains(serverNo); }
    void set(int32_t serverNo, bool value) {
        if (value) {
            set_.insert(serverNo);
        } else {
            set_.erase(serverNo);
        }
    }

  private:
    std::set<int32_t> set_;
};
// Whether the account of a server logged in as a device account.
extern PerServerFlags ex_bIsDevice;

// The data model's part of the session reset before every login: it empties the per-session lists of the
// player state and puts the result records back to their start values. The request envelope's packet
// counter and the reward flags are the network layer's to reset.
void resetSessionRecords();
