/*
 * Translates the player's records between JSON objects and structs. Each record type has a
 * constant table that pairs its JSON keys with its members, and the read functions and toJson
 * overloads pass that table to the shared field helpers, so both directions agree on the keys.
 * Reward items and plunder slots have several tables because their set of keys or the key names
 * depend on the message. A few functions add what a table can't express: a value cleared by
 * source, an index from the caller, or a state worked out from the fields.
 */
#include "data/state/OwnRecords.h"

#include "data/json/JsonFields.h"
#include "data/rules/RuinStatus.h"
#include "data/state/Numbering.h"

namespace {

using Item = xOwnItem;
// The full form of an own item. It holds the keys of both reward tables further down and adds `xp`
// and `plv`, which a reward item doesn't carry.
constexpr std::array<JsonField<Item>, 13> kOwnItemFields{{
    {"on", &Item::on},
    {"in", &Item::in},
    {"cnt", &Item::cnt},
    {"de", &Item::de},
    {"xp", &Item::xp},
    {"dslv", &Item::dslv},
    {"dsp1t", &Item::dsp1t},
    {"dsp1v", &Item::dsp1v},
    {"dsp2t", &Item::dsp2t},
    {"dsp2v", &Item::dsp2v},
    {"dsp3t", &Item::dsp3t},
    {"dsp3v", &Item::dsp3v},
    {"plv", &Item::plv},
}};

using Hero = xOwnHero;
// Numbered keys count from 1 and the array from 0: "soul1" to "soul8" fill soul[0] to soul[7], and
// "ds1" to "ds6" fill ds[0] to ds[5]. The six `eq` keys hold own item numbers, and equipped()
// reaches the same members by slot.
constexpr std::array<JsonField<Hero>, 40> kOwnHeroFields{{
    {"hn", &Hero::hn},
    {"lv", &Hero::lv},
    {"xp", &Hero::xp},
    {"hp", &Hero::hp},
    {"pwr", &Hero::pwr},
    {"mag", &Hero::mag},
    {"spe", &Hero::spe},
    {"pel", &Hero::pel},
    {"mel", &Hero::mel},
    {"sel", &Hero::sel},
    {"hel", &Hero::hel},
    {"eqw", &Hero::eqw},
    {"eqa", &Hero::eqa},
    {"eqh", &Hero::eqh},
    {"eqs", &Hero::eqs},
    {"eqr", &Hero::eqr},
    {"eqn", &Hero::eqn},
    {"pos", &Hero::pos},
    {"soul1", &Hero::soul, JsonAbsent::Zero, 0},
    {"soul2", &Hero::soul, JsonAbsent::Zero, 1},
    {"soul3", &Hero::soul, JsonAbsent::Zero, 2},
    {"soul4", &Hero::soul, JsonAbsent::Zero, 3},
    {"soul5", &Hero::soul, JsonAbsent::Zero, 4},
    {"soul6", &Hero::soul, JsonAbsent::Zero, 5},
    {"soul7", &Hero::soul, JsonAbsent::Zero, 6},
    {"soul8", &Hero::soul, JsonAbsent::Zero, 7},
    {"arp", &Hero::arp},
    {"arm", &Hero::arm},
    {"ars", &Hero::ars},
    {"stp", &Hero::stp},
    {"stm", &Hero::stm},
    {"sts", &Hero::sts},
    {"tc", &Hero::tc},
    {"ds1", &Hero::ds, JsonAbsent::Zero, 0},
    {"ds2", &Hero::ds, JsonAbsent::Zero, 1},
    {"ds3", &Hero::ds, JsonAbsent::Zero, 2},
    {"ds4", &Hero::ds, JsonAbsent::Zero, 3},
    {"ds5", &Hero::ds, JsonAbsent::Zero, 4},
    {"ds6", &Hero::ds, JsonAbsent::Zero, 5},
    {"db", &Hero::db},
}};

// Indexed by the numeric value of an EquipSlot, so the order here must follow that enum: weapon,
// armour, helmet, shoes, ring, necklace. Swapping two entries would make equipped() return another
// slot's item.
constexpr std::array<int32_t Hero::*, 6> kEquipMembers{&Hero::eqw, &Hero::eqa, &Hero::eqh,
                                                       &Hero::eqs, &Hero::eqr, &Hero::eqn};

constexpr std::array<JsonField<xQuestStatus>, 3> kQuestStatusFields{{
    {"qn", &xQuestStatus::qn},
    {"ps", &xQuestStatus::ps},
    {"pn", &xQuestStatus::pn},
}};

constexpr std::array<JsonField<xDungeonRaidData>, 3> kDungeonRaidFields{{
    {"dn", &xDungeonRaidData::dn},
    {"rrt", &xDungeonRaidData::rrt},
    {"irt", &xDungeonRaidData::irt},
}};

constexpr std::array<JsonField<xTrainingTacticsData>, 2> kTrainingTacticsFields{{
    {"tn", &xTrainingTacticsData::tn},
    {"lv", &xTrainingTacticsData::lv},
}};

using Friend = xFriendShipData;
constexpr std::array<JsonField<Friend>, 13> kFriendShipFields{{
    {"uno", &Friend::uno},
    {"mbid", &Friend::mbid},
    {"nick", &Friend::nick},
    {"mhn", &Friend::mhn},
    {"mhlv", &Friend::mhlv},
    {"state", &Friend::state},
    {"tsd", &Friend::tsd},
    {"atc", &Friend::atc},
    {"atcrt", &Friend::atcrt},
    {"atwc", &Friend::atwc},
    {"atlc", &Friend::atlc},
    {"gdrt", &Friend::gdrt},
    {"tda", &Friend::tda},
}};

using Ruin = xOpendRuinsData;
// Serves the ordinary and the heaven ruins alike, so a key changed here changes both.
constexpr std::array<JsonField<Ruin>, 11> kOpendRuinsFields{{
    {"rn", &Ruin::rn},
    {"lv", &Ruin::lv},
    {"ert", &Ruin::ert},
    {"pun", &Ruin::pun},
    {"pnick", &Ruin::pnick},
    {"pmhn", &Ruin::pmhn},
    {"hun", &Ruin::hun},
    {"hnick", &Ruin::hnick},
    {"hmhn", &Ruin::hmhn},
    {"art", &Ruin::art},
    {"set", &Ruin::set},
}};

using Defense = xPlunderDefenseData;
constexpr std::array<JsonField<Defense>, 8> kPlunderDefenseFields{{
    {"pdn", &Defense::pdn},
    {"pun", &Defense::pun},
    {"pnick", &Defense::pnick},
    {"pmhn", &Defense::pmhn},
    {"pmhlv", &Defense::pmhlv},
    {"lgd", &Defense::lgd},
    {"lhr", &Defense::lhr},
    {"vs", &Defense::vs},
}};

using Target = xPlunderTargetList;
// The struct's `index` has no entry, because it doesn't come from the object;
// readPlunderTargetList sets it.
constexpr std::array<JsonField<Target>, 6> kPlunderTargetFields{{
    {"uno", &Target::uno},
    {"nick", &Target::nick},
    {"mhn", &Target::mhn},
    {"mhlv", &Target::mhlv},
    {"asrlv", &Target::asrlv},
    {"pr", &Target::pr},
}};

using Stadium = xStadiumRecordData;
constexpr std::array<JsonField<Stadium>, 13> kStadiumRecordFields{{
    {"rk", &Stadium::rk},
    {"et", &Stadium::et},
    {"agd", &Stadium::agd},
    {"vp", &Stadium::vp},
    {"wc", &Stadium::wc},
    {"lc", &Stadium::lc},
    {"brd", &Stadium::brd},
    {"auno", &Stadium::auno},
    {"anick", &Stadium::anick},
    {"amhn", &Stadium::amhn},
    {"amhlv", &Stadium::amhlv},
    {"ark", &Stadium::ark},
    {"mrk", &Stadium::mrk},
}};

using StadiumLog = xStadiumLogData;
constexpr std::array<JsonField<StadiumLog>, 9> kStadiumLogFields{{
    {"auno", &StadiumLog::auno},
    {"anick", &StadiumLog::anick},
    {"amhn", &StadiumLog::amhn},
    {"amhlv", &StadiumLog::amhlv},
    {"atime", &StadiumLog::atime},
    {"vs", &StadiumLog::vs},
    {"lagd", &StadiumLog::lagd},
    {"lvp", &StadiumLog::lvp},
    {"crk", &StadiumLog::crk},
}};

using Make = xMakeEncyclopedia;
constexpr std::array<JsonField<Make>, 8> kMakeEncyclopediaFields{{
    {"eqlv", &Make::eqlv},
    {"bmw", &Make::bmw},
    {"bmh", &Make::bmh},
    {"bma", &Make::bma},
    {"bms", &Make::bms},
    {"bmn", &Make::bmn},
    {"bmr", &Make::bmr},
    {"rst", &Make::rst},
}};

using Pet = xOwnPet;
constexpr std::array<JsonField<Pet>, 13> kOwnPetFields{{
    {"opn", &Pet::opn},
    {"lv", &Pet::lv},
    {"xp", &Pet::xp},
    {"bulv", &Pet::bulv},
    {"p1t", &Pet::p1t},
    {"p2t", &Pet::p2t},
    {"p3t", &Pet::p3t},
    {"rpc", &Pet::rpc},
    {"lpt", &Pet::lpt},
    {"stlv", &Pet::stlv},
    {"p1r", &Pet::p1r},
    {"p2r", &Pet::p2r},
    {"p3r", &Pet::p3r},
}};

constexpr std::array<JsonField<xGuildMarketPurchaseData>, 2> kGuildMarketPurchaseFields{{
    {"gmpno", &xGuildMarketPurchaseData::gmpno},
    {"npt", &xGuildMarketPurchaseData::npt},
}};

constexpr std::array<JsonField<xFiredOwnHeroData>, 2> kFiredOwnHeroFields{{
    {"hn", &xFiredOwnHeroData::hn},
    {"lv", &xFiredOwnHeroData::lv},
}};

using Beast = xOwnDivineBeastData;
// A property is split over two parallel arrays, its type in propType and its value in propValue,
// both at the same index: "p3t" and "p3v" go to element 2 of each. The pairs must keep equal
// indices, or a type would be joined to another property's value.
constexpr std::array<JsonField<Beast>, 28> kOwnDivineBeastFields{{
    {"odbno", &Beast::odbno},
    {"lv", &Beast::lv},
    {"stlv", &Beast::stlv},
    {"dbpc", &Beast::dbpc},
    {"di1", &Beast::di, JsonAbsent::Zero, 0},
    {"di2", &Beast::di, JsonAbsent::Zero, 1},
    {"di3", &Beast::di, JsonAbsent::Zero, 2},
    {"di4", &Beast::di, JsonAbsent::Zero, 3},
    {"di5", &Beast::di, JsonAbsent::Zero, 4},
    {"di6", &Beast::di, JsonAbsent::Zero, 5},
    {"di7", &Beast::di, JsonAbsent::Zero, 6},
    {"di8", &Beast::di, JsonAbsent::Zero, 7},
    {"p1t", &Beast::propType, JsonAbsent::Zero, 0},
    {"p1v", &Beast::propValue, JsonAbsent::Zero, 0},
    {"p2t", &Beast::propType, JsonAbsent::Zero, 1},
    {"p2v", &Beast::propValue, JsonAbsent::Zero, 1},
    {"p3t", &Beast::propType, JsonAbsent::Zero, 2},
    {"p3v", &Beast::propValue, JsonAbsent::Zero, 2},
    {"p4t", &Beast::propType, JsonAbsent::Zero, 3},
    {"p4v", &Beast::propValue, JsonAbsent::Zero, 3},
    {"p5t", &Beast::propType, JsonAbsent::Zero, 4},
    {"p5v", &Beast::propValue, JsonAbsent::Zero, 4},
    {"p6t", &Beast::propType, JsonAbsent::Zero, 5},
    {"p6v", &Beast::propValue, JsonAbsent::Zero, 5},
    {"p7t", &Beast::propType, JsonAbsent::Zero, 6},
    {"p7v", &Beast::propValue, JsonAbsent::Zero, 6},
    {"p8t", &Beast::propType, JsonAbsent::Zero, 7},
    {"p8v", &Beast::propValue, JsonAbsent::Zero, 7},
}};

using Slot = xPlunderRuinInfoData;
// The form used in the user data. It has no "prlv", so `prlv` is neither read nor written through
// this table.
constexpr std::array<JsonField<Slot>, 7> kUserDataPlunderSlotFields{{
    {"prn", &Slot::prn},
    {"prun", &Slot::prun},
    {"prnick", &Slot::prnick},
    {"prrn", &Slot::prrn},
    {"rgd", &Slot::rgd},
    {"ps", &Slot::ps},
    {"pt", &Slot::pt},
}};
// The user-data form with "prlv" added.
constexpr std::array<JsonField<Slot>, 8> kPlunderSlotFields{{
    {"prn", &Slot::prn},
    {"prun", &Slot::prun},
    {"prnick", &Slot::prnick},
    {"prrn", &Slot::prrn},
    {"prlv", &Slot::prlv},
    {"rgd", &Slot::rgd},
    {"ps", &Slot::ps},
    {"pt", &Slot::pt},
}};
// Fills the same members as the table above from other names: "phrn" lands in `prn` and "phrlv" in
// `prlv`. The keys "rgd", "ps" and "pt" carry no such prefix and are the same in both forms.
constexpr std::array<JsonField<Slot>, 8> kHeavenPlunderSlotFields{{
    {"phrn", &Slot::prn},
    {"phrun", &Slot::prun},
    {"phrnick", &Slot::prnick},
    {"phrrn", &Slot::prrn},
    {"phrlv", &Slot::prlv},
    {"rgd", &Slot::rgd},
    {"ps", &Slot::ps},
    {"pt", &Slot::pt},
}};

}  // namespace

namespace {
// The part common to all reward items; the dragon-stone keys are kept apart so that they can be
// added on request.
constexpr std::array<JsonField<Item>, 4> kRewardItemFields{
    {{"on", &Item::on}, {"in", &Item::in}, {"cnt", &Item::cnt}, {"de", &Item::de}}};
constexpr std::array<JsonField<Item>, 7> kDragonStoneFields{{{"dslv", &Item::dslv},
                                                             {"dsp1t", &Item::dsp1t},
                                                             {"dsp1v", &Item::dsp1v},
                                                             {"dsp2t", &Item::dsp2t},
                                                             {"dsp2v", &Item::dsp2v},
                                                             {"dsp3t", &Item::dsp3t},
                                                             {"dsp3v", &Item::dsp3v}}};
}  // namespace

// An object without members gives a default item, whose `on` a caller can test for 0. Otherwise
// the basic fields are read first and the stone fields are added to the same item. With
// `dragonStones` false the stone members keep their defaults even if the object has those keys.
xOwnItem readRewardItem(JsonValue object, bool dragonStones) {
    xOwnItem item;
    if (!object.hasElements()) {
        return item;
    }
    readFields<Item>(object, item, kRewardItemFields);
    if (dragonStones) {
        readFields<Item>(object, item, kDragonStoneFields);
    }
    return item;
}

// Returns a new object that the caller must attach to a parent or delete. `dragonStones` should
// match the flag given to the reader; otherwise the stone fields are lost or written for nothing.
cJSON* writeRewardItem(const xOwnItem& item, bool dragonStones) {
    cJSON* object = writeRecord(item, kRewardItemFields);
    if (dragonStones) {
        writeFields<Item>(object, item, kDragonStoneFields);
    }
    return object;
}

xOwnItem readOwnItem(JsonValue object, ItemSource source) {
    xOwnItem item = readRecord(object, kOwnItemFields);
    // `plv` is accepted only from the user data. For any other source it is set to 0 whatever the
    // object held, so a caller that replaces an existing item with this one must carry the old
    // `plv` over itself if it is still wanted.
    if (source != ItemSource::UserData) {
        item.plv = 0;
    }
    return item;
}

// Returns a reference to the member itself, so assigning to the result changes what the hero
// wears. The slot's value is used directly as an index and must be 0 to 5.
int32_t& xOwnHero::equipped(EquipSlot slot) {
    return this->*kEquipMembers[static_cast<size_t>(slot)];
}
// The const form returns a copy of the number, 0 for an empty slot.
int32_t xOwnHero::equipped(EquipSlot slot) const {
    return this->*kEquipMembers[static_cast<size_t>(slot)];
}

xOwnHero readOwnHero(JsonValue object) {
    return readRecord(object, kOwnHeroFields);
}

xQuestStatus readQuestStatus(JsonValue object) {
    return readRecord(object, kQuestStatusFields);
}
xDungeonRaidData readDungeonRaidData(JsonValue object) {
    return readRecord(object, kDungeonRaidFields);
}
xTrainingTacticsData readTrainingTacticsData(JsonValue object) {
    return readRecord(object, kTrainingTacticsFields);
}
xFriendShipData readFriendShipData(JsonValue object) {
    return readRecord(object, kFriendShipFields);
}

// The icon's state isn't stored in the record; it is worked out from the ruin and the given time
// on each call.
int32_t xOpendRuinsData::getRuinIconStatus(int32_t time) const {
    return rules::ruinIconStatus(*this, time);
}

xOpendRuinsData readOpendRuinsData(JsonValue object) {
    return readRecord(object, kOpendRuinsFields);
}

// The heaven ruin arrives under the same keys as an ordinary one, so it has no table of its own.
xOpendHeavenRuinsData readOpendHeavenRuinsData(JsonValue object) {
    return readRecord(object, kOpendRuinsFields);
}

xPlunderDefenseData readPlunderDefenseData(JsonValue object) {
    return readRecord(object, kPlunderDefenseFields);
}

// `index` is supplied by the caller and set after the read, since readRecord builds a new record.
xPlunderTargetList readPlunderTargetList(JsonValue object, int32_t index) {
    xPlunderTargetList target = readRecord(object, kPlunderTargetFields);
    target.index = index;
    return target;
}

// Fills a record the caller already holds instead of returning a new one, so members outside the
// table are left as they are.
void readStadiumRecordData(JsonValue object, xStadiumRecordData& record) {
    readFields<Stadium>(object, record, kStadiumRecordFields);
}

xStadiumLogData readStadiumLogData(JsonValue object) {
    return readRecord(object, kStadiumLogFields);
}
xMakeEncyclopedia readMakeEncyclopedia(JsonValue object) {
    return readRecord(object, kMakeEncyclopediaFields);
}

// The degree is what remains of the own pet number after dividing by 100000: pet 3012 with serial
// 4 has the own number 301204 and degree 3, so it qualifies. Pets of degree 1 and 2 don't.
bool xOwnPet::isReincarnationEnable() const {
    const int32_t degree = numbering::ownPetDegree(opn);
    return degree != 1 && degree != 2;
}

// Picks the section by `stlv` as soon as that isn't 0, and by `bulv` otherwise. With `bulv` 3 and
// `stlv` 0 the result is "shine_purple"; with `stlv` 1 it becomes "shine_blue2", whatever `bulv`
// is. The pointer refers to a string literal, so the caller must not free it.
const char* xOwnPet::getEffectPlaySectionName() const {
    static constexpr std::array<const char*, 5> kByBuildUp{"shine_blue", "shine_green", "shine_purple", "shine_yellow",
                                                           "shine_red"};
    static constexpr std::array<const char*, 5> kByStimulant{"shine_blue2", "shine_green2", "shine_purple2",
                                                             "shine_yellow2", "shine_red2"};
    if (stlv == 0) {
        // Levels count from 1 and the array from 0, hence the minus 1. A level outside 1 to 5,
        // such as 0 for a pet not built up, gives an empty string rather than an index out of
        // range.
        return bulv >= 1 && bulv <= 5 ? kByBuildUp[static_cast<size_t>(bulv - 1)] : "";
    }
    // A `stlv` out of range also gives an empty string; it doesn't fall back to the section of
    // `bulv`.
    return stlv >= 1 && stlv <= 5 ? kByStimulant[static_cast<size_t>(stlv - 1)] : "";
}

xOwnPet readOwnPet(JsonValue object) {
    return readRecord(object, kOwnPetFields);
}

xGuildMarketPurchaseData readGuildMarketPurchaseData(JsonValue object) {
    return readRecord(object, kGuildMarketPurchaseFields);
}

xFiredOwnHeroData readFiredOwnHeroData(JsonValue object) {
    return readRecord(object, kFiredOwnHeroFields);
}
xOwnDivineBeastData readOwnDivineBeastData(JsonValue object) {
    return readRecord(object, kOwnDivineBeastFields);
}

// `prlv` keeps its default here, as the user-data form has no key for it. readPlunderRuinSlot is
// the one that fills it.
xPlunderRuinInfoData readPlunderRuinInfoData(JsonValue object) {
    return readRecord(object, kUserDataPlunderSlotFields);
}

// In the user data a heaven slot uses the same "pr" names as an ordinary one. The "phr" names
// belong to the answer that readHeavenPlunderRuinSlot reads, so the two readers can't stand in for
// each other.
xHeavenPlunderRuinInfoData readHeavenPlunderRuinInfoDataOfUserData(JsonValue object) {
    xHeavenPlunderRuinInfoData slot;
    readFields<Slot>(object, slot, kUserDataPlunderSlotFields);
    return slot;
}

xPlunderRuinInfoData readPlunderRuinSlot(JsonValue object) {
    return readRecord(object, kPlunderSlotFields);
}

// The slot is declared with the heaven type and filled through its xPlunderRuinInfoData members,
// which is why the table is typed for the plain slot.
xHeavenPlunderRuinInfoData readHeavenPlunderRuinSlot(JsonValue object) {
    xHeavenPlunderRuinInfoData slot;
    readFields<Slot>(object, slot, kHeavenPlunderSlotFields);
    return slot;
}

// As with the other toJson overloads, the caller receives a new object and has to attach or delete
// it. The full table is used, so `plv` is part of it.
cJSON* toJson(const xOwnItem& item) {
    return writeRecord(item, kOwnItemFields);
}
cJSON* toJson(const xOwnHero& hero) {
    return writeRecord(hero, kOwnHeroFields);
}
cJSON* toJson(const xQuestStatus& quest) {
    return writeRecord(quest, kQuestStatusFields);
}
cJSON* toJson(const xDungeonRaidData& raid) {
    return writeRecord(raid, kDungeonRaidFields);
}
cJSON* toJson(const xTrainingTacticsData& tactics) {
    return writeRecord(tactics, kTrainingTacticsFields);
}
cJSON* toJson(const xFriendShipData& friendship) {
    return writeRecord(friendship, kFriendShipFields);
}
cJSON* toJson(const xOpendRuinsData& ruin) {
    return writeRecord(ruin, kOpendRuinsFields);
}
cJSON* toJson(const xPlunderDefenseData& defense) {
    return writeRecord(defense, kPlunderDefenseFields);
}
// `index` is left out, so whoever reads the object back has to supply the position again.
cJSON* toJson(const xPlunderTargetList& target) {
    return writeRecord(target, kPlunderTargetFields);
}
cJSON* toJson(const xStadiumRecordData& record) {
    return writeRecord(record, kStadiumRecordFields);
}
cJSON* toJson(const xStadiumLogData& log) {
    return writeRecord(log, kStadiumLogFields);
}
cJSON* toJson(const xMakeEncyclopedia& level) {
    return writeRecord(level, kMakeEncyclopediaFields);
}
cJSON* toJson(const xOwnPet& pet) {
    return writeRecord(pet, kOwnPetFields);
}
cJSON* toJson(const xGuildMarketPurchaseData& purchase) {
    return writeRecord(purchase, kGuildMarketPurchaseFields);
}
cJSON* toJson(const xFiredOwnHeroData& hero) {
    return writeRecord(hero, kFiredOwnHeroFields);
}
// Each property goes out as its two separate keys, taken from the same element of propType and
// propValue.
cJSON* toJson(const xOwnDivineBeastData& beast) {
    return writeRecord(beast, kOwnDivineBeastFields);
}
// Writes the user-data form, so `prlv` doesn't survive writing with this and reading back with
// readPlunderRuinInfoData.
cJSON* toJson(const xPlunderRuinInfoData& slot) {
    return writeRecord(slot, kUserDataPlunderSlotFields);
}
// Has a name of its own because toJson already takes this type for the user-data form, and an
// overload can't choose between two tables for one parameter type.
cJSON* toPlunderSlotAnswer(const xPlunderRuinInfoData& slot) {
    return writeRecord(slot, kPlunderSlotFields);
}
// Accepts the plain slot type and changes only the names: a `prn` of 2 is written as "phrn": 2.
// The result is meant for readHeavenPlunderRuinSlot; the plain slot readers look for "prn" and
// wouldn't find it.
cJSON* toHeavenPlunderSlotAnswer(const xPlunderRuinInfoData& slot) {
    return writeRecord(slot, kHeavenPlunderSlotFields);
}
