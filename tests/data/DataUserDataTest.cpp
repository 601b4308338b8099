// The user-data answer, written out by hand, pins the wire format of the player state and its records.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/state/UserData.h"
#include "data/state/UserGameInfo.h"
#include "support/SameJson.h"
#include "support/TextFormat.h"
#include "support/VeteranAnswer.h"

namespace {

// Values are chosen to expose mistakes in reading. "gd" and the second hero's "xp" are strings
// past 32 bits, the first "il" entry leaves out "de" and "xp", and "odil" has eleven numbers.
// Numbered keys such as "soul1" and "soul8" are filled at both ends, so a shifted index shows up.
// A value changed here has to be changed in the tests that name it.
constexpr const char* kUserData = R"({
  "uno": 7001, "plt": 1767000000, "dlc": 3,
  "ui": {
    "um": "Aria", "vde": 2, "vxp": 150, "nsrt": 1767052800, "plt": 1767000000, "ofn": 40,
    "mhn": 3, "mhlv": 27, "opn": 302101, "aslv": 4, "asrlv": 1,
    "gd": "5000000000", "rb": 120, "dia": 9, "ssc": 14, "medal": 2, "hr": 880, "ce": 35, "ee": 5,
    "sp": 60, "sps": 11, "rstc": 3, "rafc": 12, "ratc": 4, "rgbc": 1, "rsrc": 2, "drctc": 5,
    "dcbc": 1, "dpbc": 2, "dfbc": 0, "dctbc": 1, "dbdic": 0, "d4pcc": 1, "dttbc": 0, "didc": 6,
    "dfrbc": 1, "dcc": 2, "dpc": 3, "dudic": 0, "dhdic": 1, "btkf": 1, "btgb": 0,
    "eurt": 1767001000, "kprt": 0, "strt": 0, "bmrt": 1767003600, "furt": 0, "atrt": 0, "cft": 0,
    "nivt": 1767010000, "lcndn": 10004, "lcbdn": 0, "londn": 10005, "lobdn": 10100,
    "lcudn": 0, "lrudn": 0, "lchdn": 10302, "gbst": 0, "gbet": 0, "gbrw": 0, "osc": 40,
    "blfs": 0, "stcwc": 8, "stclc": 2, "dic": 1, "tic": 4, "rcc": 0, "runo": 0,
    "dtegc": 0, "dgegc": 0, "deegc": 2, "rv": 1, "meeqlv": 10, "ivst": 0, "dssmc": 0, "dsstc": 0,
    "opsc": 3, "gno": 55, "gnm": "Skyguard", "grole": 2, "gjtm": 1766000000, "gotm": 0,
    "gwat": 0, "gwac": 1, "lgbrt": 0, "dgbrc": 0, "gmdst": 0, "dhfbc": 0, "rhfc": 10,
    "hfurt": 0, "dsrc": 0, "hbsrc": 0, "fpet": 1769000000
  },
  "il": [
    {"on": 20001000, "in": 20001, "cnt": 120, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0,
     "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10003001, "in": 10003, "cnt": 1, "de": 4, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0,
     "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 2},
    {"on": 60001000, "in": 60001, "cnt": 1, "de": 0, "xp": 0, "dslv": 3, "dsp1t": 2, "dsp1v": 15,
     "dsp2t": 7, "dsp2v": 40, "dsp3t": 0, "dsp3v": 0, "plv": 0}
  ],
  "hl": [
    {"hn": 22, "lv": 20, "xp": "150000", "hp": 900, "pwr": 40, "mag": 30, "spe": 20,
     "pel": 1, "mel": 0, "sel": 0, "hel": 2, "eqw": 0, "eqa": 0, "eqh": 0, "eqs": 0, "eqr": 0,
     "eqn": 0, "pos": -1, "soul1": 0, "soul2": 0, "soul3": 0, "soul4": 0, "soul5": 0, "soul6": 0,
     "soul7": 0, "soul8": 0, "arp": 0, "arm": 0, "ars": 0, "stp": 0, "stm": 0, "sts": 0, "tc": 0,
     "ds1": 0, "ds2": 0, "ds3": 0, "ds4": 0, "ds5": 0, "ds6": 0, "db": 0},
    {"hn": 3, "lv": 27, "xp": "9876543210", "hp": 1500, "pwr": 70, "mag": 45, "spe": 33,
     "pel": 3, "mel": 2, "sel": 1, "hel": 4, "eqw": 10003001, "eqa": 0, "eqh": 0, "eqs": 0,
     "eqr": 0, "eqn": 0, "pos": 4, "soul1": 90001003, "soul2": 0, "soul3": 0, "soul4": 0,
     "soul5": 0, "soul6": 0, "soul7": 0, "soul8": 90002001, "arp": 1, "arm": 0, "ars": 2,
     "stp": 0, "stm": 0, "sts": 0, "tc": 1, "ds1": 60001000, "ds2": 0, "ds3": 0, "ds4": 0,
     "ds5": 0, "ds6": 0, "db": 1001}
  ],
  "si": [20001000, 10003001],
  "sd": [90003000],
  "ql": [{"qn": 101, "ps": 1, "pn": 3}],
  "drl": [{"dn": 10004, "rrt": 1767000100, "irt": 0}],
  "ttl": [{"tn": 1, "lv": 5}, {"tn": 2, "lv": 1}],
  "friends": [
    {"uno": 8001, "mbid": "", "nick": "Bram", "mhn": 2, "mhlv": 19, "state": 2, "tsd": 1766000000,
     "atc": 1, "atcrt": 0, "atwc": 3, "atlc": 1, "gdrt": 0, "tda": 1}
  ],
  "rl": [{"rn": 2, "lv": 1, "ert": 0, "pun": 0, "pnick": "", "pmhn": 0, "hun": 8001,
          "hnick": "Bram", "hmhn": 2, "art": 1767005000, "set": 1767002000}],
  "hrl": [{"rn": 1, "lv": 2, "ert": 0, "pun": 0, "pnick": "", "pmhn": 0, "hun": 0, "hnick": "",
           "hmhn": 0, "art": 0, "set": 0}],
  "pd": [{"pdn": 9, "pun": 8100, "pnick": "Raider", "pmhn": 1, "pmhlv": 30, "lgd": 2500,
          "lhr": 4, "vs": 1}],
  "sr": {"rk": 12, "et": 1767100000, "agd": 300, "vp": 40, "wc": 8, "lc": 2, "brd": 1,
         "auno": 8200, "anick": "Cole", "amhn": 4, "amhlv": 25, "ark": 11, "mrk": 12},
  "sl": [{"auno": 8200, "anick": "Cole", "amhn": 4, "amhlv": 25, "atime": 1766990000, "vs": 1,
          "lagd": 0, "lvp": 0, "crk": 1}],
  "me": [{"eqlv": 10, "bmw": 1, "bmh": 0, "bma": 1, "bms": 0, "bmn": 0, "bmr": 0, "rst": 0}],
  "opl": [{"opn": 302101, "lv": 12, "xp": 45000, "bulv": 2, "p1t": 1, "p2t": 7, "p3t": 0,
           "rpc": 3, "lpt": 1766999000, "stlv": 0, "p1r": 25, "p2r": 10, "p3r": 0}],
  "gmpl": [{"gmpno": 200015, "npt": 1767080000}],
  "fhl": [{"hn": 24, "lv": 11}],
  "meffect": {"mc2005r": 1.5, "mc2005st": 1767000000, "mc2005et": 1767086400,
              "mc2005nlv": 10, "mc2005xlv": 60, "lc5025r": 1, "lc5025st": 1, "lc5025et": 2,
              "lc5025nlv": 1, "lc5025xlv": 99},
  "odil": [5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 7],
  "odbl": [{"odbno": 1001, "lv": 1, "stlv": 2, "dbpc": 14, "di1": 1, "di2": 1, "di3": 0,
            "di4": 0, "di5": 0, "di6": 0, "di7": 0, "di8": 2, "p1t": 3, "p1v": 40, "p2t": 0,
            "p2v": 0, "p3t": 0, "p3v": 0, "p4t": 0, "p4v": 0, "p5t": 0, "p5v": 0, "p6t": 0,
            "p6v": 0, "p7t": 0, "p7v": 0, "p8t": 5, "p8v": 12}],
  "prl": [{"prn": 1, "prun": 8300, "prnick": "Dara", "prrn": 3, "rgd": 900, "ps": 1, "pt": 1767004000}],
  "hprl": [{"prn": 1, "prun": 0, "prnick": "", "prrn": 0, "rgd": 0, "ps": 0, "pt": 0}]
})";

// Parses the text and applies it to a fresh record. The parse check is an EXPECT because gtest's
// ASSERT macros need a function that returns void. The document is gone when this returns, so the
// record must not point into it.
xUserGameInfo loaded(const char* text) {
    const JsonDocument document = JsonDocument::parse(text);
    EXPECT_TRUE(document.ok());
    xUserGameInfo info;
    applyUserData(document.root(), info);
    return info;
}

}  // namespace

// Checks keys from the start, the middle and the end of "ui" against the values written above.
// Many neighbours in that object are 0, so a field read from the wrong key tends to give 0 instead
// of, say, 2 for "deegc".
TEST(DataUserData, FillsTheUserRecordFromItsKeys) {
    const xUserGameInfo info = loaded(kUserData);
    EXPECT_EQ(info.uno, 7001);
    EXPECT_EQ(info.plt, 1767000000);
    EXPECT_EQ(info.dlc, 3);
    const xUserInfo& ui = info.ui;
    EXPECT_EQ(ui.um, "Aria");
    EXPECT_EQ(ui.gd, 5000000000LL);  // past 32 bits, whole
    EXPECT_EQ(ui.mhlv, 27);
    EXPECT_EQ(ui.nsrt, 1767052800);
    EXPECT_EQ(ui.gnm, "Skyguard");
    EXPECT_EQ(ui.deegc, 2);
    EXPECT_EQ(ui.lchdn, 10302);
    EXPECT_EQ(ui.fpet, 1769000000);
    EXPECT_TRUE(ui.isGuildJoinIn());
}

TEST(DataUserData, FillsEveryListInServerOrder) {
    const xUserGameInfo info = loaded(kUserData);
    // ASSERT stops the test here if the size is wrong; an EXPECT would go on and index past the
    // end of the list.
    ASSERT_EQ(info.ownItems.size(), 3u);
    EXPECT_EQ(info.ownItems[0].on, 20001000);
    EXPECT_EQ(info.ownItems[0].de, 0);  // absent "de" and "xp" read 0
    EXPECT_EQ(info.ownItems[1].plv, 2);
    EXPECT_EQ(info.ownItems[2].dsp2v, 40);

    ASSERT_EQ(info.ownHeroes.size(), 2u);
    // The second hero is used because its fields are mostly filled. It also proves the order: hero
    // 22 comes first in the answer, so hero 3 must be at index 1.
    const xOwnHero& hero = info.ownHeroes[1];
    EXPECT_EQ(hero.xp, 9876543210LL);
    EXPECT_EQ(hero.equipped(EquipSlot::Weapon), 10003001);
    // The keys count from 1 and the array from 0: "soul1" lands in soul[0] and "soul8" in soul[7].
    // The six between them are 0 in the answer.
    EXPECT_EQ(hero.soul[0], 90001003);
    EXPECT_EQ(hero.soul[7], 90002001);
    EXPECT_EQ(hero.ds[0], 60001000);
    EXPECT_EQ(hero.db, 1001);
    EXPECT_EQ(hero.pos, 4);

    // "si" and "sd" are lists of bare numbers, not objects. Each number becomes a record with only
    // its "on" set, which is why cnt reads 0 here although the "il" entry of the same number has a
    // count of 1.
    ASSERT_EQ(info.slotItems.size(), 2u);
    EXPECT_EQ(info.slotItems[1].on, 10003001);
    EXPECT_EQ(info.slotItems[1].cnt, 0);
    ASSERT_EQ(info.slotDisks.size(), 1u);
    EXPECT_EQ(info.slotDisks[0].on, 90003000);

    // at() throws on an empty list, so a list that was not filled fails the test without a size
    // check before each line.
    EXPECT_EQ(info.quests.at(0).pn, 3);
    EXPECT_EQ(info.dungeonRaids.at(0).rrt, 1767000100);
    EXPECT_EQ(info.trainedTactics.size(), 2u);
    EXPECT_EQ(info.friendships.at(0).nick, "Bram");
    EXPECT_EQ(info.friendships.at(0).tda, 1);
    EXPECT_EQ(info.openedRuins.at(0).hnick, "Bram");
    EXPECT_EQ(info.openedHeavenRuins.at(0).lv, 2);
    EXPECT_EQ(info.plunderDefenses.at(0).lgd, 2500);
    // "sr" is a single object where its neighbours are lists, so it fills one record in place.
    EXPECT_EQ(info.stadiumRecord.anick, "Cole");
    EXPECT_EQ(info.stadiumRecord.mrk, 12);
    EXPECT_EQ(info.stadiumLogs.at(0).crk, 1);
    EXPECT_EQ(info.makeEncyclopedia.at(0).bma, 1);
    EXPECT_EQ(info.ownPets.at(0).xp, 45000);
    EXPECT_EQ(info.ownPets.at(0).p1r, 25);
    EXPECT_EQ(info.guildMarketPurchases.at(0).gmpno, 200015);
    EXPECT_EQ(info.firedHeroes.at(0).lv, 11);

    const xOwnDivineBeastData& beast = info.ownDivineBeasts.at(0);
    EXPECT_EQ(beast.dbpc, 14);
    // The wire interleaves type and value as "p1t", "p1v", "p2t" and so on, while the record keeps
    // two arrays. "p1t" 3 goes to propType[0] and "p8v" 12 to propValue[7]; "di8" goes to di[7] in
    // the same way.
    EXPECT_EQ(beast.di[7], 2);
    EXPECT_EQ(beast.propType[0], 3);
    EXPECT_EQ(beast.propValue[7], 12);

    EXPECT_EQ(info.plunderRuinSlots.at(0).prnick, "Dara");
    EXPECT_EQ(info.plunderRuinSlots.at(0).prlv, 0);  // the user data sends no level
    EXPECT_EQ(info.heavenPlunderRuinSlots.size(), 1u);
}

// "odil" carries eleven numbers and the stock has room for ten. The eleventh, 7, must be dropped
// and not written past the array, and the first ten must keep their places.
TEST(DataUserData, TakesAtMostTenDivineItemCounts) {
    const xUserGameInfo info = loaded(kUserData);
    EXPECT_EQ(info.divineItemStock, (std::array<int32_t, 10>{5, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DataUserData, ReadsTheEffectWindows) {
    const xUserGameInfo info = loaded(kUserData);
    // The window is put together from the keys that share one prefix: "mc2005r" gives the value
    // 1.5, "mc2005et" the end and "mc2005xlv" the highest level, 60.
    const auto& army = info.effects.windows[xMultipleEffectData::kArmyTraining];
    EXPECT_DOUBLE_EQ(army.value, 1.5);
    EXPECT_EQ(army.end, 1767086400);
    EXPECT_EQ(army.maxLevel, 60);
    // 1767000000 is exactly the window's start, so the start counts as inside. Level 27 lies
    // within the limits 10 and 60.
    EXPECT_TRUE(info.effects.isOn(xMultipleEffectData::kArmyTraining, 1767000000, 27));
    // Same moment and same level, so the answer must depend on the effect asked for.
    EXPECT_FALSE(info.effects.isOn(xMultipleEffectData::kPirateInvasion, 1767000000, 27));
}

TEST(DataUserData, KeepsOnlyTheRuinsNumberedWithinTheirRealm) {
    // A record of another number has no place on the map; counted, it would move the lock off the next ruin.
    struct Case {
        const char* list;
        int32_t last;  // the realm's last ruin
        // A pointer to member lets one loop body check both lists, which share a record type but
        // differ in key and in last ruin.
        std::vector<xOpendRuinsData> xUserGameInfo::*ruins;
    };
    for (const Case& realm :
         {Case{"rl", 10, &xUserGameInfo::openedRuins}, Case{"hrl", 8, &xUserGameInfo::openedHeavenRuins}}) {
        // For "rl" the numbers sent are 0, 2, 11, -4 and 10. Zero and 11 sit just outside the
        // range 1 to 10, and 10 is its upper edge, so only 2 and 10 stay. For "hrl" the edge is 8
        // and the number just past it is 9.
        const JsonDocument document = JsonDocument::parse(support::formatText(
            R"({"%s": [{"rn": 0, "lv": 1}, {"rn": 2, "lv": 3}, {"rn": %d, "lv": 1}, {"rn": -4}, {"rn": %d, "lv": 1}]})",
            realm.list, realm.last + 1, realm.last));
        xUserGameInfo info;
        applyUserData(document.root(), info);
        // Picks the list this realm fills. The kept records must stand next to each other in the
        // order sent, with no empty record where one was dropped.
        const std::vector<xOpendRuinsData>& kept = info.*realm.ruins;
        ASSERT_EQ(kept.size(), 2u) << realm.list;
        EXPECT_EQ(kept[0].rn, 2) << realm.list;
        EXPECT_EQ(kept[0].lv, 3) << realm.list;
        EXPECT_EQ(kept[1].rn, realm.last) << realm.list;
    }
}

// Applies a full answer and then a sparse one to the same record. What a missing key does depends
// on its kind: lists are emptied and the arena record is zeroed, while the effect windows and some
// user fields stay as they were.
TEST(DataUserData, ASecondAnswerReplacesEveryList) {
    const JsonDocument first = JsonDocument::parse(kUserData);
    // Leaves out "hl", "friends", "odil", "sr" and "meffect" on purpose, and gives "ui" only two
    // keys, so each kind of absence is met once the first answer has filled the record.
    const JsonDocument second = JsonDocument::parse(R"({"uno": 7001,
        "ui": {"um": "Aria", "gd": "12"},
        "il": [{"on": 30002000, "in": 30002, "cnt": 2}],
        "sl": [{"auno": 1}, {"auno": 2}]})");
    xUserGameInfo info;
    applyUserData(first.root(), info);
    applyUserData(second.root(), info);
    // One item, not four: the three of the first answer are gone, so the list was replaced and not
    // added to.
    ASSERT_EQ(info.ownItems.size(), 1u);
    EXPECT_EQ(info.ownItems[0].on, 30002000);
    EXPECT_TRUE(info.ownHeroes.empty());
    EXPECT_TRUE(info.friendships.empty());
    // Two logs and not three, because the log of the first answer was dropped before these were
    // read.
    EXPECT_EQ(info.stadiumLogs.size(), 2u);
    // The first answer put 5 here. The stock has a fixed size, so its way of being emptied is to
    // go back to zeros.
    EXPECT_EQ(info.divineItemStock[0], 0);
    // "sr" missing: the arena record is zeroed.
    EXPECT_EQ(info.stadiumRecord.rk, 0);
    EXPECT_EQ(info.stadiumRecord.anick, "");
    // "meffect" missing: the windows keep their values.
    EXPECT_DOUBLE_EQ(info.effects.windows[xMultipleEffectData::kArmyTraining].value, 1.5);
    // Optional keys keep their value; keys read as zero if absent become 0.
    EXPECT_EQ(info.ui.lchdn, 10302);
    EXPECT_EQ(info.ui.fpet, 1769000000);
    EXPECT_EQ(info.ui.sw, 0);
    // Was 27 after the first answer; "ui" is present without "mhlv", so the field falls to 0.
    EXPECT_EQ(info.ui.mhlv, 0);
    EXPECT_EQ(info.ui.gd, 12);
}

// An empty "ui" counts as no user data and changes nothing, unlike a "ui" with some keys, which
// zeroes several of the missing ones. An empty list or an object in a list's place still empties
// the list.
TEST(DataUserData, AnEmptyUserObjectLeavesTheRecord) {
    const JsonDocument first = JsonDocument::parse(kUserData);
    const JsonDocument second = JsonDocument::parse(R"({"ui": {}, "il": [], "hl": {}})");
    xUserGameInfo info;
    applyUserData(first.root(), info);
    applyUserData(second.root(), info);
    EXPECT_EQ(info.ui.um, "Aria");
    EXPECT_EQ(info.ui.gd, 5000000000LL);
    EXPECT_TRUE(info.ownItems.empty());
    EXPECT_TRUE(info.ownHeroes.empty());
}

// Pins how each wrong value is converted. Later code works with these results, so a change from
// clamping to wrapping, for example, has to fail here.
TEST(DataUserData, WrongTypesAndHugeNumbersNeverCrash) {
    const JsonDocument document = JsonDocument::parse(R"({"uno": "x", "ui": {"gd": 1e300, "rb": -1e300,
        "um": 17, "mhlv": "31abc"}, "il": [7, null, {"on": 99999999999}], "hl": "no",
        "odil": {"a": 1}, "sr": [1, 2], "meffect": [], "si": [{"x": 1}]})");
    xUserGameInfo info;
    applyUserData(document.root(), info);
    // Text without a leading number reads as 0, which differs from the -1 a record has before its
    // first answer.
    EXPECT_EQ(info.uno, 0);
    // Numbers out of range stop at the limit of the field's own type: 1e300 becomes the largest
    // 64-bit value here, and -1e300 the smallest 32-bit value in the next check.
    EXPECT_EQ(info.ui.gd, INT64_MAX);
    EXPECT_EQ(info.ui.rb, INT32_MIN);
    // A number where text is expected becomes its digits.
    EXPECT_EQ(info.ui.um, "17");
    // Digits at the start of a text are used and the rest is ignored, so "31abc" gives 31.
    EXPECT_EQ(info.ui.mhlv, 31);
    // Entries that are not objects are not skipped. 7 and null each become a record of zeros, so
    // the third entry keeps index 2, where 99999999999 is clamped to the 32-bit limit.
    ASSERT_EQ(info.ownItems.size(), 3u);
    EXPECT_EQ(info.ownItems[0].on, 0);
    EXPECT_EQ(info.ownItems[2].on, INT32_MAX);
    EXPECT_TRUE(info.ownHeroes.empty());
    // An object where a bare number belongs still makes an entry, with number 0.
    ASSERT_EQ(info.slotItems.size(), 1u);
    EXPECT_EQ(info.slotItems[0].on, 0);
}

// -1 marks a record that no answer has filled; an answer with an unreadable "uno" gives 0 instead.
// An effect window without data must be off even at time 0 and level 0, where a plain range check
// on zeros could pass.
TEST(DataUserData, BeforeTheFirstAnswerTheUserNumberIsMinusOne) {
    const xUserGameInfo info;
    EXPECT_EQ(info.uno, -1);
    EXPECT_TRUE(info.ownItems.empty());
    EXPECT_FALSE(info.effects.isOn(xMultipleEffectData::kArmyTraining, 0, 0));
}

// Every value of the answer, one at a time, replaced by each wrong kind of value: the reader takes what it
// can and never crashes, reads out of bounds (the sanitizers watch) or builds a runaway list.
TEST(DataUserData, AnyValueOfAnyTypeIsSurvived) {
    // One text for each kind of JSON value, with both signs of a number too large for the fields,
    // and arrays and objects that are empty or nested.
    const char* replacements[] = {"null", "\"x\"", "1e300", "-1e300", "[]", "{}", "[[1]]", "{\"a\": {}}", "true"};
    // The node at a pre-order position and its parent.
    const std::function<bool(cJSON*, int&, cJSON*&, cJSON*&)> find = [&](cJSON* at, int& left, cJSON*& parent,
                                                                         cJSON*& found) {
        for (cJSON* child = at->child; child != nullptr; child = child->next) {
            // The count is shared by reference through the recursion, so a subtree that was
            // searched has used up its positions. Position 3 is "ui" and position 4 is "um" inside
            // it. The root itself has no position and is never replaced.
            if (left-- == 0) {
                parent = at;
                found = child;
                return true;
            }
            if (find(child, left, parent, found)) {
                return true;
            }
        }
        return false;
    };
    size_t applied = 0;
    // There is no upper bound here: the loop ends at the first position that find() no longer
    // reaches, so a longer answer is covered without a change.
    for (int position = 0;; ++position) {
        // Declared outside the inner loop because it is read after it. Each replacement starts
        // from the same text, so all of them agree on whether the position exists.
        bool more = false;
        for (const char* text : replacements) {
            // Parsed again for each replacement, since the swap below changes the tree and frees
            // the old node.
            cJSON* tree = cJSON_Parse(kUserData);
            cJSON* parent = nullptr;
            cJSON* node = nullptr;
            int left = position;
            more = find(tree, left, parent, node);
            if (more) {
                cJSON* replacement = cJSON_Parse(text);
                // A member of an object must be replaced by its key, because a swap by pointer
                // would leave the new node without a name and the reader would see a missing key.
                // Array entries have no key. Either way the tree takes over the replacement, and
                // node must not be used afterwards.
                if (cJSON_IsObject(parent)) {
                    cJSON_ReplaceItemInObjectCaseSensitive(parent, node->string, replacement);
                } else {
                    cJSON_ReplaceItemViaPointer(parent, node, replacement);
                }
                xUserGameInfo info;
                applyUserData(JsonValue(tree), info);
                // Run as well because it works on what was just read, so odd values that the
                // reader let through must not break it either.
                info.arrangeAfterUserData();
                ++applied;
            }
            // Frees the replacement along with the tree, and also runs when no node was found.
            cJSON_Delete(tree);
        }
        if (!more) {
            break;
        }
    }
    // Guards against a search that ends early and passes without testing much. With nine
    // replacements for each position, more than 3000 means at least 334 values were tried.
    EXPECT_GT(applied, 3000u);
}

// The writer is made from the readers' field lists, so one wrong key would agree with itself: the answer it
// writes is checked against one written by hand, as the wire carries it (printed and parsed again).
TEST(DataUserData, TheVeteransAnswerReadAndWrittenAgainIsTheSameFieldByField) {
    // The tree is owned here and must outlive the JsonValue made from it below.
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> expected(cJSON_Parse(testing_support::kVeteranUserData),
                                                                   cJSON_Delete);
    ASSERT_NE(expected, nullptr);
    xUserGameInfo info;
    applyUserData(JsonValue(expected.get()), info);
    // Checks that the reading worked before the comparison, so a failure in the reader is not
    // mistaken for one in the writer.
    ASSERT_EQ(info.ui.gd, 5000000000);
    ASSERT_EQ(info.ownHeroes.size(), 6u);

    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> written(writeUserData(info), cJSON_Delete);
    // If printing fails, the text is null, parsing it gives null too, and the ASSERT below reports
    // it. The buffer comes from cJSON's allocator, so cJSON_free releases it once it has been
    // parsed.
    char* text = cJSON_PrintUnformatted(written.get());
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> again(cJSON_Parse(text), cJSON_Delete);
    cJSON_free(text);
    ASSERT_NE(again, nullptr);
    // Lists the differences instead of giving a yes or no, so the failure message names each one.
    const std::vector<std::string> differences = testing_support::jsonDifferences(expected.get(), again.get());
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}
