/*
 * Holds the records that the server's answers fill and converts them from and to JSON. Tables of
 * wire keys and members drive most of the conversion, and where a record has both a reader and a
 * writer the two share one table; numbered keys, nested arrays and flag bits are handled by hand.
 * The records are static objects in this file, reached from elsewhere through constant pointers.
 * Resetting the session returns the records tied to one player to their starting values in place,
 * so those pointers stay valid, while others, such as the login data, are kept.
 */
#include "data/state/ResultRecords.h"

#include <algorithm>

#include "data/json/JsonFields.h"
#include "data/state/UserGameInfo.h"
#include "support/Numbers.h"

namespace {

using Opponent = xStadiumVsUserList;
// The array size is written out beside the list, so a new key needs the number raised too; more
// entries than the size do not compile.
constexpr std::array<JsonField<Opponent>, 5> kStadiumVsUserFields{{
    {"uno", &Opponent::uno},
    {"nick", &Opponent::nick},
    {"rank", &Opponent::rank},
    {"mhn", &Opponent::mhn},
    {"mhlv", &Opponent::mhlv},
}};

constexpr std::array<JsonField<xEventInfo>, 7> kEventInfoFields{{
    {"prino", &xEventInfo::prino},
    {"img", &xEventInfo::img},
    {"stime", &xEventInfo::stime},
    {"etime", &xEventInfo::etime},
    {"order", &xEventInfo::order},
    {"type", &xEventInfo::type},
    {"txt", &xEventInfo::txt},
}};

// Used for reading and writing alike, so a key changed here changes in both directions.
constexpr std::array<JsonField<xFriendGift>, 6> kFriendGiftFields{{
    {"gn", &xFriendGift::gn},
    {"gt", &xFriendGift::gt},
    {"pn", &xFriendGift::pn},
    {"cnt", &xFriendGift::cnt},
    {"tg", &xFriendGift::tg},
    {"st", &xFriendGift::st},
}};

constexpr std::array<JsonField<xAchievement>, 3> kAchievementFields{{
    {"at", &xAchievement::at},
    {"pn", &xAchievement::pn},
    {"tgll", &xAchievement::tgll},
}};

using Event = xUserEvent;
constexpr std::array<JsonField<Event>, 14> kUserEventFields{{
    {"evn", &Event::evn},
    {"evmt", &Event::evmt},
    {"evd", &Event::evd},
    {"rgt", &Event::rgt},
    {"rpn", &Event::rpn},
    {"rcnt", &Event::rcnt},
    {"rtst", &Event::rtst},
    {"evpt", &Event::evpt},
    {"tgn", &Event::tgn},
    {"pgn", &Event::pgn},
    {"nrt", &Event::nrt},
    {"tgt", &Event::tgt},
    {"tgp1", &Event::tgp1},
    {"url", &Event::url},
}};

using Login = xLoginData;
// Only the flat keys stand here. The player key, the result code and the flag bits need more than
// a plain copy and are filled by readLoginData.
constexpr std::array<JsonField<Login>, 10> kLoginFields{{
    {"yr_retval", &Login::yr_retval},
    {"yr_guid", &Login::yr_guid},
    {"yr_atoken", &Login::yr_atoken},
    {"yr_tempuid", &Login::yr_tempuid},
    {"yr_blkday", &Login::yr_blkday},
    {"yr_blkenddate", &Login::yr_blkenddate},
    {"xse", &Login::xse},
    {"userno", &Login::userno},
    {"userid", &Login::userid},
    {"mumbiid", &Login::mumbiid},
}};

using Invasion = xInvasionDefenseStatus;
// The last number of a row is the index into the army arrays. It has to agree with slotOf: "t3dn"
// and "bt3cl" go to index 2 for ship 3, and the boss keys "btdn" and "bbtcl" go to the last index.
constexpr std::array<JsonField<Invasion>, 18> kInvasionFields{{
    {"mhl", &Invasion::mhl},
    {"tc", &Invasion::tc},
    {"t1dn", &Invasion::armyDungeon, JsonAbsent::Zero, 0},
    {"bt1cl", &Invasion::armyCleared, JsonAbsent::Zero, 0},
    {"t2dn", &Invasion::armyDungeon, JsonAbsent::Zero, 1},
    {"bt2cl", &Invasion::armyCleared, JsonAbsent::Zero, 1},
    {"t3dn", &Invasion::armyDungeon, JsonAbsent::Zero, 2},
    {"bt3cl", &Invasion::armyCleared, JsonAbsent::Zero, 2},
    {"t4dn", &Invasion::armyDungeon, JsonAbsent::Zero, 3},
    {"bt4cl", &Invasion::armyCleared, JsonAbsent::Zero, 3},
    {"t5dn", &Invasion::armyDungeon, JsonAbsent::Zero, 4},
    {"bt5cl", &Invasion::armyCleared, JsonAbsent::Zero, 4},
    {"t6dn", &Invasion::armyDungeon, JsonAbsent::Zero, 5},
    {"bt6cl", &Invasion::armyCleared, JsonAbsent::Zero, 5},
    {"btdn", &Invasion::armyDungeon, JsonAbsent::Zero, 6},
    {"bbtcl", &Invasion::armyCleared, JsonAbsent::Zero, 6},
    {"rgd", &Invasion::rgd},
    {"rxp", &Invasion::rxp},
}};

using Candidate = xRandFriendData;
constexpr std::array<JsonField<Candidate>, 7> kRandFriendFields{{
    {"mbid", &Candidate::mbid},
    {"uno", &Candidate::uno},
    {"piu", &Candidate::piu},
    {"fss", &Candidate::fss},
    {"nick", &Candidate::nick},
    {"mhn", &Candidate::mhn},
    {"mhlv", &Candidate::mhlv},
}};

using Guild = xGuildInfoData;
// The two keptBeforeKickOut members have no key here, so an answer never overwrites them and the
// writer leaves them out.
constexpr std::array<JsonField<Guild>, 22> kGuildInfoFields{{
    {"gno", &Guild::gno},     {"nm", &Guild::nm},         {"mnm", &Guild::mnm},     {"muno", &Guild::muno},
    {"sm1nm", &Guild::sm1nm}, {"sm1uno", &Guild::sm1uno}, {"sm2nm", &Guild::sm2nm}, {"sm2uno", &Guild::sm2uno},
    {"ms", &Guild::ms},       {"rtm", &Guild::rtm},       {"mlv", &Guild::mlv},     {"medal", &Guild::medal},
    {"gkrt", &Guild::gkrt},   {"gawc", &Guild::gawc},     {"gdlc", &Guild::gdlc},   {"gdlt", &Guild::gdlt},
    {"icon", &Guild::icon},   {"bosslv", &Guild::bosslv}, {"dkomc", &Guild::dkomc}, {"lkomt", &Guild::lkomt},
    {"dst", &Guild::dst},     {"det", &Guild::det},
}};

using WarLog = GuildWarLogData;
constexpr std::array<JsonField<WarLog>, 8> kGuildWarLogFields{{
    {"ln", &WarLog::ln},
    {"wt", &WarLog::wt},
    {"vs", &WarLog::vs},
    {"tgno", &WarLog::tgno},
    {"tgnm", &WarLog::tgnm},
    {"tgicon", &WarLog::tgicon},
    {"medal", &WarLog::medal},
    {"rtime", &WarLog::rtime},
}};

using Mail = xDeliveryData;
constexpr std::array<JsonField<Mail>, 18> kDeliveryFields{{
    {"message", &Mail::message},
    {"source", &Mail::source},
    {"status", &Mail::status},
    {"expiredTime", &Mail::expiredTime},
    {"requestKey", &Mail::requestKey},
    {"toPlayerKey", &Mail::toPlayerKey},
    {"postboxId", &Mail::postboxId},
    {"itemAmount", &Mail::itemAmount},
    {"uuid", &Mail::uuid},
    {"usedTime", &Mail::usedTime},
    {"readTime", &Mail::readTime},
    {"toGameId", &Mail::toGameId},
    {"itemCode", &Mail::itemCode},
    {"metaData", &Mail::metaData},
    {"fromPlayerKey", &Mail::fromPlayerKey},
    {"fromGameId", &Mail::fromGameId},
    {"registTime", &Mail::registTime},
    {"limitation", &Mail::limitation},
}};

// "flag" bits of the login answer, from 0 = least significant.
constexpr int kLinkOfferBit = 2;
// Bit numbers, not masks: the reader shifts the flag right by them.
constexpr int kGuestBit = 3;
constexpr int kCharacterBit = 4;
constexpr int kRecommendedBit = 6;
constexpr int kRefusedBit = 8;

// These objects have internal linkage, so other code reaches them only through the pointers below.
// They are changed in place and never replaced.
xBlackMarketSale gBlackMarket;
xSoulResultList gSoulResults;
x6SummonSoulStatus gSixSoulStatus;
xStadiumVsUserListArray gStadium;
xEventInfoList gEventInfoList;
xFriendConfirm gFriendConfirm;
xFriendSearch gFriendSearch;
xFriendInvite gFriendInvite;
xFriendInviteList gFriendInviteList;
xRecommandList gRecommandList;
xAchievementList gAchievementList;
xUserEventList gUserEventList;
xUserEvent gUserEventReward;
xCouponRewardInfo gCouponRewardInfo;
xLoginData gLoginData;
xExternalCoupon gExternalCoupon;
xInvasionDefenseClearRewardData gInvasionReward;
xInvasionDefenseStatus gInvasionStatus;
xRandFriendDataList gRandFriends;
xLuckyTicketBuyAddItemData gLuckyTicket;
xGambleData gGamble;
xGuildInfoData gGuildInfo;
xFriendReturnData gFriendReturn;
xGuildWarLogDataArray gGuildWarLog;
xDeliveryDataList gDeliveryList;
xItemDeliveryGetItem gDeliveryGetItem;
xFacebookBeforeUserInfo gFacebookBefore;

}  // namespace

// The pointers themselves are constant and hold the addresses of static objects, so they are never
// null and can be kept for the whole run.
xBlackMarketSale* const ex_pBlackMarketResultList = &gBlackMarket;
xSoulResultList* const ex_pSoulResultList = &gSoulResults;
x6SummonSoulStatus* const ex_p6SummonSoulStatus = &gSixSoulStatus;
xStadiumVsUserListArray* const ex_pStadiumVsUserListArray = &gStadium;
xEventInfoList* const ex_pEventInfoList = &gEventInfoList;
xFriendConfirm* const ex_pFriendConfirm = &gFriendConfirm;
xFriendSearch* const ex_pFriendSearch = &gFriendSearch;
xFriendInvite* const ex_pFriendInvite = &gFriendInvite;
xFriendInviteList* const ex_pFriendInviteList = &gFriendInviteList;
xRecommandList* const ex_pRecommandList = &gRecommandList;
xAchievementList* const ex_pAchievementList = &gAchievementList;
xUserEventList* const ex_pUserEventList = &gUserEventList;
xUserEvent* const ex_pUserEventReward = &gUserEventReward;
xCouponRewardInfo* const ex_pCouponRewardInfo = &gCouponRewardInfo;
xLoginData* const ex_pLoginData = &gLoginData;
xExternalCoupon* const ex_pExternalCupon = &gExternalCoupon;
xInvasionDefenseClearRewardData* const ex_pInvasionDefenseClearRewardData = &gInvasionReward;
xInvasionDefenseStatus* const ex_pInvasionDefenseStatus = &gInvasionStatus;
xRandFriendDataList* const ex_pRandFriendDataList = &gRandFriends;
xLuckyTicketBuyAddItemData* const ex_pLuckyTicketBuyAddItemData = &gLuckyTicket;
xGambleData* const ex_pGambleData = &gGamble;
xGuildInfoData* const ex_pGuildInfoData = &gGuildInfo;
xFriendReturnData* const ex_pFriendReturnData = &gFriendReturn;
xGuildWarLogDataArray* const ex_pGuildWarLogDataArray = &gGuildWarLog;
xDeliveryDataList* const ex_pItemDeliveryList = &gDeliveryList;
xItemDeliveryGetItem* const ex_pItemDeliveryGetItem = &gDeliveryGetItem;
xFacebookBeforeUserInfo* const ex_pFacebookBefoUserInfo = &gFacebookBefore;

// These two results are optional because "no search made" has to differ from an empty result; the
// session reset empties them.
std::optional<xRuinLisResultData> ex_pSearchRuinListResultData;
std::optional<xHeavenRuinLisResultData> ex_pSearchHeavenRuinListResultData;
std::vector<xAppFriend> ex_AppFriendArray;
std::vector<xAppFriend> ex_FriendArray;
bool ex_bIsGuest = false;
bool ex_bIsAlreadyRecommand = false;
bool ex_bShowPromotion = false;
PerServerFlags ex_bIsDevice;

void xBlackMarketSale::setItemSoldByItemNo(int32_t itemNo) {
    // An offer already sold stays sold: the next offer of the same item takes the mark.
    const auto found =
        std::find_if(goods.begin(), goods.end(), [&](const Goods& g) { return g.in == itemNo && g.so != 1; });
    // An item that is not on offer, or whose offers are all sold, changes nothing.
    if (found != goods.end()) {
        found->so = 1;
    }
}

// Wire keys count from 1 and the array from 0, so goods[0] is read from "in1", "cnt1" and "so1".
// Every offer is replaced, so no sold mark of an earlier sale remains.
void readBlackMarketSale(JsonValue rd, xBlackMarketSale& sale) {
    sale.bmrt = rd["bmrt"].toInt32();
    for (size_t i = 0; i < sale.goods.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        sale.goods[i] = {.in = rd["in" + n].toInt32(), .cnt = rd["cnt" + n].toInt32(), .so = rd["so" + n].toInt32()};
    }
}

// Uses the same numbered keys as the reader. The temporary key strings may end with each call,
// because cJSON copies the name.
cJSON* toJson(const xBlackMarketSale& sale) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "bmrt", sale.bmrt);
    for (size_t i = 0; i < sale.goods.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        cJSON_AddNumberToObject(object, ("in" + n).c_str(), sale.goods[i].in);
        cJSON_AddNumberToObject(object, ("cnt" + n).c_str(), sale.goods[i].cnt);
        cJSON_AddNumberToObject(object, ("so" + n).c_str(), sale.goods[i].so);
    }
    return object;
}

namespace {

// Stops at the shorter of the two lengths. A long answer cannot write past the list, and a short
// one leaves the later entries as they were: three values change only entries 0 to 2.
void readSoulList(JsonValue array, std::array<int32_t, kSoulResultEntries>& list) {
    for (size_t i = 0; i < list.size() && i < array.size(); ++i) {
        list[i] = array.at(i).toInt32();
    }
}

// Writes the full list, including the entries beyond the record's count. The array already belongs
// to the object when the values are added, so it needs no further attaching.
void writeSoulList(cJSON* object, const char* key, const std::array<int32_t, kSoulResultEntries>& list) {
    cJSON* array = cJSON_AddArrayToObject(object, key);
    for (const int32_t value : list) {
        cJSON_AddItemToArray(array, cJSON_CreateNumber(value));
    }
}

}  // namespace

void readSoulResultList(JsonValue rd, xSoulResultList& souls) {
    souls.cpsyno = rd["cpsyno"].toInt32();
    // The count is held between 0 and the list size, so code that walks the lists up to it stays
    // inside them. An answer with -1 gives 0.
    souls.cnt = std::clamp<int32_t>(rd["cnt"].toInt32(), 0, static_cast<int32_t>(kSoulResultEntries));
    souls.idx = rd["idx"].toInt32();
    readSoulList(rd["sins"], souls.sins);
    readSoulList(rd["psynos"], souls.psynos);
    readSoulList(rd["dsscs"], souls.dsscs);
}

// Adds to an object the caller already has instead of making a new one, so the caller can put
// other keys beside these.
void writeSoulResultList(cJSON* object, const xSoulResultList& souls) {
    cJSON_AddNumberToObject(object, "cpsyno", souls.cpsyno);
    cJSON_AddNumberToObject(object, "cnt", souls.cnt);
    cJSON_AddNumberToObject(object, "idx", souls.idx);
    writeSoulList(object, "sins", souls.sins);
    writeSoulList(object, "psynos", souls.psynos);
    writeSoulList(object, "dsscs", souls.dsscs);
}

namespace {

constexpr int32_t kFirstSixSoulKind = 90049;

// The position in the array gives the key: kind 0 is "mac90049" and kind 2 is "mac90051". Reader
// and writer both build their keys here, which keeps them in step.
std::string sixSoulCoreKey(size_t kind) {
    return "mac" + std::to_string(kFirstSixSoulKind + static_cast<int32_t>(kind));
}

}  // namespace

// Reads from the scene object. The caller says whether this answer carries the lucky maximum.
void readSixSoulStatus(JsonValue scene, x6SummonSoulStatus& status, bool withMaxLucky) {
    for (size_t i = 0; i < status.mac.size(); ++i) {
        status.mac[i] = scene[sixSoulCoreKey(i)].toInt32();
    }
    status.lucky = scene["lucky"].toInt32();
    // Without this test an answer that lacks the key would touch the stored maximum, which has to
    // last from one answer to the next.
    if (withMaxLucky) {
        status.maxlucky = scene["maxlucky"].toInt32();
    }
    status.nssc = scene["nssc"].toInt32();
    status.nrb = scene["nrb"].toInt32();
    status.srt = scene["srt"].toInt32();
}

// Always writes the maximum as well, so the output suits a reader called with withMaxLucky set.
void writeSixSoulStatus(cJSON* object, const x6SummonSoulStatus& status) {
    for (size_t i = 0; i < status.mac.size(); ++i) {
        cJSON_AddNumberToObject(object, sixSoulCoreKey(i).c_str(), status.mac[i]);
    }
    cJSON_AddNumberToObject(object, "lucky", status.lucky);
    cJSON_AddNumberToObject(object, "maxlucky", status.maxlucky);
    cJSON_AddNumberToObject(object, "nssc", status.nssc);
    cJSON_AddNumberToObject(object, "nrb", status.nrb);
    cJSON_AddNumberToObject(object, "srt", status.srt);
}

namespace {

// The state values of the gamble, in their order.
constexpr std::array<JsonField<xGambleData>, 11> kGambleFields{{
    {"curidx", &xGambleData::curidx},
    {"rct", &xGambleData::rct},
    {"rcp", &xGambleData::rcp},
    {"dct", &xGambleData::dct},
    {"dcp", &xGambleData::dcp},
    {"gcrb", &xGambleData::gcrb},
    {"gcwr", &xGambleData::gcwr},
    {"cdtn", &xGambleData::cdtn},
    {"ndtn", &xGambleData::ndtn},
    {"dn1", &xGambleData::dn1},
    {"dn2", &xGambleData::dn2},
}};

}  // namespace

// The state values come from the table, the reward boxes from the nested array "rl". Boxes beyond
// the end of a short array keep their old contents, and surplus ones are ignored.
void readGambleData(JsonValue gamble, xGambleData& data) {
    readFields<xGambleData>(gamble, data, kGambleFields);
    const JsonValue boxes = gamble["rl"];
    for (size_t i = 0; i < data.rewards.size() && i < boxes.size(); ++i) {
        const JsonValue box = boxes.at(i);
        // Three wire names differ from the members: "rgt", "rpn" and "rcnt" fill gt, pn and cnt.
        data.rewards[i] = {.gt = box["rgt"].toInt32(),
                           .pn = box["rpn"].toInt32(),
                           .cnt = box["rcnt"].toInt32(),
                           .etc1 = box["etc1"].toInt32()};
    }
}

// Every box is attached to the array and the array to the object, so the caller frees the whole
// tree by deleting the returned object.
cJSON* toJson(const xGambleData& data) {
    cJSON* object = writeRecord(data, kGambleFields);
    cJSON* boxes = cJSON_AddArrayToObject(object, "rl");
    for (const xGambleRewardData& reward : data.rewards) {
        cJSON* box = cJSON_CreateObject();
        cJSON_AddNumberToObject(box, "rgt", reward.gt);
        cJSON_AddNumberToObject(box, "rpn", reward.pn);
        cJSON_AddNumberToObject(box, "rcnt", reward.cnt);
        cJSON_AddNumberToObject(box, "etc1", reward.etc1);
        cJSON_AddItemToArray(boxes, box);
    }
    return object;
}

// This and the short readers below build a fresh record for each object, so nothing carries over
// from an earlier answer, unlike the readers that fill an existing record.
xStadiumVsUserList readStadiumVsUserList(JsonValue object) {
    return readRecord(object, kStadiumVsUserFields);
}
xEventInfo readEventInfo(JsonValue object) {
    return readRecord(object, kEventInfoFields);
}
xFriendGift readFriendGift(JsonValue object) {
    return readRecord(object, kFriendGiftFields);
}
cJSON* toJson(const xFriendGift& gift) {
    return writeRecord(gift, kFriendGiftFields);
}
xAchievement readAchievement(JsonValue object) {
    return readRecord(object, kAchievementFields);
}
cJSON* toJson(const xAchievement& achievement) {
    return writeRecord(achievement, kAchievementFields);
}
xUserEvent readUserEvent(JsonValue object) {
    return readRecord(object, kUserEventFields);
}
xRandFriendData readRandFriendData(JsonValue object) {
    return readRecord(object, kRandFriendFields);
}
GuildWarLogData readGuildWarLogData(JsonValue object) {
    return readRecord(object, kGuildWarLogFields);
}
xDeliveryData readDeliveryData(JsonValue object) {
    return readRecord(object, kDeliveryFields);
}
cJSON* toJson(const xDeliveryData& mail) {
    return writeRecord(mail, kDeliveryFields);
}
cJSON* toJson(const xUserEvent& event) {
    return writeRecord(event, kUserEventFields);
}
cJSON* toJson(const xInvasionDefenseStatus& status) {
    return writeRecord(status, kInvasionFields);
}

// Fills the given record in three steps: the flat keys, then the nested check result, then the
// flag bits.
void readLoginData(JsonValue rd, xLoginData& login) {
    readFields<Login>(rd, login, kLoginFields);
    const JsonValue auth = rd["yrab_chkauthresult"];
    // Without the check result the earlier player key and code stay. If it is there but has no
    // "content", only the code is replaced.
    if (auth.exists()) {
        if (auth["content"].exists()) {
            login.playerKey = auth["content"]["playerKey"].toString();
        }
        login.code = auth["code"].toInt32();
    }
    // The flags are read anew on every call. A flag of 24 is binary 11000, so bits 3 and 4 are
    // set: the player is a guest and has a character, and the other three marks are false.
    const int64_t flag = rd["flag"].toInt64();
    const auto bit = [flag](int n) { return ((flag >> n) & 1) != 0; };
    login.linkOffered = bit(kLinkOfferBit);
    login.isGuest = bit(kGuestBit);
    login.hasCharacter = bit(kCharacterBit);
    login.loginRefused = bit(kRefusedBit);
    login.alreadyRecommended = bit(kRecommendedBit);
}

// Maps a ship number to its index in the army arrays: normal ships count from 1, so ship 3 is
// index 2, and the boss has the last index. Any other number gives -1, which callers must test
// before indexing.
int xInvasionDefenseStatus::slotOf(int ship) {
    if (ship == kBossShip) {
        return static_cast<int>(kInvasionArmies) - 1;
    }
    return ship >= 1 && ship <= kNormalShips ? ship - 1 : -1;
}

// The count comes from an answer, so it is limited to the ships the arrays have room for.
int xInvasionDefenseStatus::shipCount() const {
    return std::clamp<int32_t>(tc, 0, kNormalShips);
}

// Only the mark 1 means cleared. An unknown ship number counts as not cleared.
bool xInvasionDefenseStatus::isCleared(int ship) const {
    const int slot = slotOf(ship);
    return slot >= 0 && armyCleared[static_cast<size_t>(slot)] == 1;
}

// Changes only the local record; an unknown ship number is ignored.
void xInvasionDefenseStatus::setCleared(int ship) {
    if (const int slot = slotOf(ship); slot >= 0) {
        armyCleared[static_cast<size_t>(slot)] = 1;
    }
}

// Gives 0 for an unknown ship, the same as for a ship whose stored dungeon number is 0.
int32_t xInvasionDefenseStatus::dungeonOf(int ship) const {
    const int slot = slotOf(ship);
    return slot >= 0 ? armyDungeon[static_cast<size_t>(slot)] : 0;
}

// Looks only at the ships this invasion has, not at all the slots. With a count of 0 the loop does
// not run and the result is true.
bool xInvasionDefenseStatus::normalShipsCleared() const {
    for (int ship = 1; ship <= shipCount(); ++ship) {
        if (!isCleared(ship)) {
            return false;
        }
    }
    return true;
}

// The boss lies outside the loop over the normal ships and is tested on its own. In an invasion
// with no normal ships the boss alone decides.
bool xInvasionDefenseStatus::allCleared() const {
    return isCleared(kBossShip) && normalShipsCleared();
}

namespace {
using ClearReward = xInvasionDefenseClearRewardData;
constexpr std::array<JsonField<ClearReward>, 4> kClearRewardFields{{
    {"ivst", &ClearReward::ivst},
    {"nivt", &ClearReward::nivt},
    {"rgd", &ClearReward::rgd},
    {"rxp", &ClearReward::rxp},
}};
}  // namespace

void readInvasionClearReward(JsonValue rd, xInvasionDefenseClearRewardData& reward) {
    readFields<ClearReward>(rd, reward, kClearRewardFields);
    // The item is made on first use and reused.
    xOwnItem& item = reward.item ? *reward.item : reward.item.emplace();
    // The whole item is replaced, so no field of the previous reward survives; an absent "ri"
    // reads as no item. The dragon-stone values are not read for this answer.
    item = readRewardItem(rd["ri"], false);
}

// Adds its keys to an object the caller owns, as an answer's body carries them beside others.
void writeInvasionClearReward(cJSON* rd, const xInvasionDefenseClearRewardData& reward) {
    writeFields<ClearReward>(rd, reward, kClearRewardFields);
    // Without a real item the key "ri" is left out, which the reader takes as no item. The pointer
    // test has to come first, because the item exists only after a first read.
    if (reward.item && reward.item->in > 0) {
        cJSON_AddItemToObject(rd, "ri", writeRewardItem(*reward.item, false));
    }
}

void readInvasionDefenseStatus(JsonValue rd, xInvasionDefenseStatus& status) {
    // An answer that is not an object, or an empty one, leaves the stored status untouched,
    // including the ships already marked as cleared.
    if (rd.isObject() && rd.hasElements()) {
        readFields<Invasion>(rd, status, kInvasionFields);
    }
}

// Here -1 stands for "no value", since 0 could be a real number in an answer.
void xLuckyTicketBuyAddItemData::clear() {
    ln = lgt = lgn = ltrr = -1;
    lgc.fill(-1);
}

// Sets every number to -1 and every name to empty. This includes the two kept values, which no
// answer fills.
void xGuildInfoData::initGuildInfoData() {
    gno = muno = sm1uno = -1;
    nm.clear();
    mnm.clear();
    sm1nm.clear();
    sm2nm.clear();
    sm2uno = ms = rtm = mlv = medal = gkrt = gawc = gdlc = gdlt = icon = bosslv = -1;
    keptBeforeKickOut1 = keptBeforeKickOut2 = dkomc = lkomt = dst = det = -1;
}

// Fills the given record instead of making a new one, so the members without a key keep their
// values.
void readGuildInfoData(JsonValue object, xGuildInfoData& guild) {
    readFields<Guild>(object, guild, kGuildInfoFields);
}
cJSON* toJson(const xGuildInfoData& guild) {
    return writeRecord(guild, kGuildInfoFields);
}

// Only the result starts at -1. The counts start at 0, and a cost of 0 makes
// getOpenEnableRandomReward return 0 until an answer arrives.
void xFriendReturnData::initFriendReturnData() {
    result = -1;
    fl.clear();
    rrnrb = returneecnt = rrnfc = rrufc = 0;
    rrcmt1.clear();
    rrcmt2.clear();
}

// How many random rewards can be opened: the returned friends not yet used up, divided by the cost
// of one reward. With 11 returned, 3 used and a cost of 4, the remaining 8 open 2.
int32_t xFriendReturnData::getOpenEnableRandomReward() const {
    // No cost is known yet, and dividing by it would fail.
    if (rrnfc == 0) {
        return 0;
    }
    // Widened so that no pair of counts can overflow; a negative cost opens nothing.
    const int64_t open = std::max<int64_t>(0, int64_t{returneecnt} - rrufc);
    // The outer limit catches a negative cost, where the quotient would be zero or below.
    return support::saturateTo<int32_t>(std::max<int64_t>(0, open / rrnfc));
}

// Clears what belongs to one player's session. The player state must exist, as its pointer is used
// without a test. Only the lists named here are emptied; the other members of the player state are
// left alone. Pointers to entries of the cleared lists must not be used afterwards.
void resetSessionRecords() {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ownHeroes.clear();
    player.slotItems.clear();
    player.slotDisks.clear();
    player.quests.clear();
    player.dungeonRaids.clear();
    player.trainedTactics.clear();
    player.friendships.clear();

    // Assigning a fresh record restores the defaults of its type and keeps the object's address.
    gBlackMarket = xBlackMarketSale{};
    gSoulResults = xSoulResultList{};
    // The lucky maximum is carried over because not every status answer sends it; all other values
    // return to their defaults. The new record is built from the old value before the assignment
    // overwrites it.
    gSixSoulStatus = x6SummonSoulStatus{.maxlucky = gSixSoulStatus.maxlucky};
    gStadium.opponents.clear();
    gInvasionStatus = xInvasionDefenseStatus{};
    gLuckyTicket.clear();
    // The gamble starts at -1 throughout, so its members are set one by one instead of by a fresh
    // record. A member added to the gamble data needs its own reset here.
    for (xGambleRewardData& reward : gGamble.rewards) {
        reward.gt = reward.pn = reward.cnt = reward.etc1 = -1;
    }
    gGamble.curidx = gGamble.rct = gGamble.rcp = gGamble.dct = gGamble.dcp = gGamble.gcrb = gGamble.gcwr = -1;
    gGamble.cdtn = gGamble.ndtn = gGamble.dn1 = gGamble.dn2 = -1;
    gGuildInfo.initGuildInfoData();
    gGuildWarLog.logs.clear();
    gFriendReturn.initFriendReturnData();
    ex_pSearchRuinListResultData.reset();
    ex_pSearchHeavenRuinListResultData.reset();
}
