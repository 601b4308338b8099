// Commerce and progression rules not tied to one kind of object: VIP degrees and their gifts, ruby
// products, market and guild-market goods, blessings, lucky boxes, achievements, the thresholds at which
// game functions open, the terms texts and the asset packs with their versions.
#pragma once

#include <array>
#include <string>

#include "data/tables/TableRecord.h"

// Describes the rows of eleven server tables and adds a few small helpers that derive names or
// numbers from a row. Most structs expand a field list through TABLE_RECORD, where F takes the
// field's name as the attribute and K gives the attribute apart, as for "double" and "friend",
// which C++ reserves. VipGiftTemplate visits numbered attributes by hand, and AgreementTemplate
// has only arrays of texts. The kTable of each struct also says how rows are placed: by one
// number, by two keys, in file order, or as a single record.
struct VipInfoTemplate {
// clang-format off
#define VIP_INFO_FIELDS(F, K)                                                                                   \
    F(Int, vipdegree) F(Text, describe) F(Int, priceruby) F(Int, rewardgold) F(Int, blessable)                  \
    F(Int, quickcombatable) F(Int, dailybossdungeoninitcnt) F(Int, dailyundergrounddungeoninitcnt)              \
    F(Int, blackmarketinitable) F(Int, ruinsmaxlv) F(Int, armytrainingmaxcnt) F(Int, strengthenmaxcnt)          \
    F(Int, stadiumticketmaxcnt) F(Int, dailychestbuycnt) F(Int, dailypotionbuycnt) F(Int, dailyfuelbuycnt)      \
    F(Int, dailyreceiveenergycnt) F(Int, daily4thpsychicscallcnt) F(Int, trainingticketbuymaxcnt)               \
    F(Int, buyablestimulantdegree) F(Int, seniorteach) F(Int, recoveryenergybykingdompotion) F(Int, npcno)
    // clang-format on
    TABLE_RECORD(VIP_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 2,
                                                   .typeName = "vipinfo",
                                                   .fileName = "vip.xml",
                                                   .versionKey = "vipinfoxmlver",
                                                   .listElement = "vipinfolist",
                                                   .rowElement = "vipinfo",
                                                   .numberKey = "vipdegree",
                                                   .groupSize = 20,
                                                   .gapMessage = "vip Xml Error = %d"};
};

// One gift of a VIP degree; part k is read from the attributes ending in the decimal number k.
struct VipGiftData {
    // Zero is also what an absent attribute leaves, so a part missing from the file and a part
    // written with zeros look the same afterwards.
    tables::Int gifttype = 0;
    // Has a meaning only together with gifttype: the guild market goods below combine the same two
    // values, a gift type and a primary number, into one purchase number.
    tables::Int prino = 0;
    tables::Int giftcnt = 0;
    // Carried as read; nothing in this record interprets it.
    tables::Int etc = 0;
    tables::Text dscription;

    // The part number comes in as an argument and is not stored, so a part does not know its own
    // place; only its index in the parts array tells it. The members are passed as modifiable
    // references, which lets a visitor fill them in place.
    template <typename Visitor>
    void visitFields(int part, Visitor&& visit) {
        // std::to_string pads nothing: part 7 gives "7" and part 19 gives "19", so the keys are
        // "gifttype7" and "gifttype19", never "gifttype07".
        const std::string k = std::to_string(part);
        // The key is a temporary string that ends with this call. A visitor that wants to keep it
        // must copy it, not hold a pointer or view into it.
        visit("gifttype" + k, gifttype);
        visit("prino" + k, prino);
        visit("giftcnt" + k, giftcnt);
        visit("etc" + k, etc);
        // The attribute is spelled without the first e. The string is what has to match the file;
        // the member merely follows it.
        visit("dscription" + k, dscription);
    }
};

// One row holds all the gifts of one VIP degree. The attribute names end in a number put together
// at run time, so this type writes its visitFields by hand instead of expanding a field list.
struct VipGiftTemplate {
    // Sizes the array and bounds the loop below, so both change together. It counts gifts within a
    // row and is unrelated to the layout's groupSize, which happens to be 20 too.
    static constexpr int kParts = 20;
    tables::Int vipdegree = 0;
    // Read as the file gives it. It does not bound the loop: with a rewardcnt of 3, parts 0 to 19
    // are still visited.
    tables::Int rewardcnt = 0;
    // Held inside the row rather than allocated, so copying a row copies all twenty parts with
    // their texts.
    std::array<VipGiftData, kParts> parts{};

    // All twenty parts are always read; absent attributes leave 0 and empty text.
    template <typename Visitor>
    void visitFields(Visitor&& visit) {
        // These two keys are plain literals, while the parts pass std::string keys, so a visitor
        // has to accept both. A full pass makes 2 + 20 * 5 = 102 calls.
        visit("vipdegree", vipdegree);
        visit("rewardcnt", rewardcnt);
        // Numbering starts at 0: the first gift is read from "gifttype0" and the last from
        // "gifttype19". A file numbered from 1 would leave the first part empty and lose its
        // twentieth gift.
        for (int k = 0; k < kParts; ++k) {
            // The visitor is passed on as an lvalue and not forwarded, because the same object has
            // to serve every part; moving it into the first call could leave it unusable for the
            // others.
            parts[static_cast<size_t>(k)].visitFields(k, visit);
        }
    }
    // The list element is "vipgiftverlist", which does not follow from the row element "vipgift".
    // Unlike the layout of VipInfoTemplate, this one sets no gapMessage.
    static constexpr tables::TableLayout kTable = {.index = 48,
                                                   .typeName = "vipgift",
                                                   .fileName = "vipgift.xml",
                                                   .versionKey = "vipgiftxmlver",
                                                   .listElement = "vipgiftverlist",
                                                   .rowElement = "vipgift",
                                                   .numberKey = "vipdegree",
                                                   .groupSize = 20};
};

// A ruby product. The ruby store lists the rows of "storecode" 2; "flatpeetype" 1 is the monthly product.
struct PayTemplate {
// clang-format off
#define PAY_FIELDS(F, K)                                                                                        \
    F(Int, storecode) F(Int, storeorder) F(Text, productid) F(Text, listprice) F(Text, payprice)                \
    F(Text, monetaryunit) F(Int, writetype) F(Int, ruby) F(Int, bonusruby) F(Int, saleicon)                     \
    F(Int, flatpeetype) F(Int, flatpeedailyrubyies)
    // clang-format on
    TABLE_RECORD(PAY_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 30,
                                                   .typeName = "payinfo",
                                                   .fileName = "payinfo.xml",
                                                   .versionKey = "payinfoxmlver",
                                                   .listElement = "payinfolist",
                                                   .rowElement = "payinfo",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 50,
                                                   .gapMessage = "Pay Xml Error = %d"};
};

// The layout keeps the order of the file and names no number key, so itemno is an ordinary field
// here and a row's position is not an item number. Reordering the file reorders the rows.
struct MarketGoodsTemplate {
// clang-format off
#define MARKET_GOODS_FIELDS(F, K) F(Int, itemno) F(Int, needfunction)
    // clang-format on
    TABLE_RECORD(MARKET_GOODS_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 16,
                                                   .typeName = "marketgoods",
                                                   .fileName = "marketgoods.xml",
                                                   .versionKey = "marketgoodsxmlver",
                                                   .listElement = "marketgoodslist",
                                                   .rowElement = "marketgoods",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 100};
};

// The server spells the doubling price "dobuleneedruby".
struct GuildMarketGoodsTemplate {
// clang-format off
#define GUILD_MARKET_GOODS_FIELDS(F, K)                                                                         \
    F(Int, order) F(Int, needmainherolv) F(Int, needmedal) K(Int, doubled, "double") F(Int, dobuleneedruby)     \
    F(Int, repurchasesec) F(Int, gifttype) F(Int, giftprimaryno) F(Int, giftcnt) F(Int, etc1)
    // clang-format on
    TABLE_RECORD(GUILD_MARKET_GOODS_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 37,
                                                   .typeName = "guildmarketgoods",
                                                   .fileName = "guildmarketgoods.xml",
                                                   .versionKey = "guildmarketgoodsxmlver",
                                                   .listElement = "guildmarketgoodslist",
                                                   .rowElement = "guildmarketgoods",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 100};

    // Packs the gift's type and primary number into one decimal number: type 3 with number 1205
    // gives 301205. The result is unique only while giftprimaryno stays within 0 to 99999; type 3
    // with 100005 would give 400005, the same as type 4 with 5. The count and the prices take no
    // part, so two rows selling different amounts of the same gift share one number.
    int getGuildMarkterPurchaseNo() const {
        return gifttype * 100000 + giftprimaryno;
    }
};

// A row is identified by blesstype and blessdegree together, so the same degree can occur under
// several types and neither value is enough alone. The "count" field is what raises the player's
// rgbc when the bless is bought. File and type are named differently: "bless.xml" holds the
// "blessinfo" rows.
struct BlessInfoTemplate {
// clang-format off
#define BLESS_INFO_FIELDS(F, K)                                                                                 \
    F(Int, blesstype) F(Int, blessdegree) F(Int, honor) F(Int, count) F(Int, rubyprice)
    // clang-format on
    TABLE_RECORD(BLESS_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 3,
                                                   .typeName = "blessinfo",
                                                   .fileName = "bless.xml",
                                                   .versionKey = "blessinfoxmlver",
                                                   .listElement = "blessinfolist",
                                                   .rowElement = "blessinfo",
                                                   .placement = tables::Placement::TwoKeys,
                                                   .numberKey = "blesstype",
                                                   .indexKey = "blessdegree",
                                                   .groups = 30,
                                                   .groupSize = 4,
                                                   .gapMessage = "bless Xml Error = %d"};
};

// A lucky box offered to main heroes of "minmainherolv" to "maxmainherolv"; "ver" -1 is no box.
struct LuckyBoxVerTemplate {
// clang-format off
#define LUCKY_BOX_VER_FIELDS(F, K)                                                                              \
    F(Int, ver) F(Int, starttime) F(Int, endtime) F(Int, openneedruby) F(Int, minmainherolv)                    \
    F(Int, maxmainherolv) F(Text, imageurl)
    // clang-format on
    TABLE_RECORD(LUCKY_BOX_VER_FIELDS)
    // The four faces of the box's picture, named after the row's image.
    std::string getImageUrlTop() const {
        // Despite its name, imageurl is only the stem of a file name: "box" gives
        // "Vari/box_top.png". Folder, face and extension are added here, so the table must not
        // contain them. An empty stem still gives a path, "Vari/_top.png", so the result is never
        // empty.
        return "Vari/" + imageurl + "_top.png";
    }
    std::string getImageUrlLeft() const {
        // Built anew on each call and returned by value, so the path stays valid after the row is
        // gone.
        return "Vari/" + imageurl + "_left.png";
    }
    std::string getImageUrlRight() const {
        return "Vari/" + imageurl + "_right.png";
    }
    // The four suffixes are fixed, so a new box picture needs all four files under the same stem.
    std::string getImageUrlFront() const {
        return "Vari/" + imageurl + "_front.png";
    }
    // "ver" is not named as a number key: rows keep the order of the file, and a row with -1 is
    // stored like the others. Finding the box for a hero level or a time therefore means looking
    // through the rows. The version key says "luckyboxinfo", unlike the type name.
    static constexpr tables::TableLayout kTable = {.index = 46,
                                                   .typeName = "luckyboxver",
                                                   .fileName = "luckyboxver.xml",
                                                   .versionKey = "luckyboxinfoxmlver",
                                                   .listElement = "luckyboxverlist",
                                                   .rowElement = "luckyboxver",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 100};
};

// An achievement is found by its type and its level together, with one row per step of a type and
// a target of its own for each. A row has room for two rewards, each just a gift type and a count;
// unlike a VIP gift, there is no primary number to choose a particular object.
struct AchievementTemplate {
// clang-format off
#define ACHIEVEMENT_FIELDS(F, K)                                                                                \
    F(Int, achievementtype) F(Int, achievementlv) F(Int, sceneno) F(Int, mainherolv) F(Text, name)              \
    F(Text, describe) F(Int, target) F(Int, gifttype1) F(Int, giftcnt1) F(Int, gifttype2) F(Int, giftcnt2)
    // clang-format on
    TABLE_RECORD(ACHIEVEMENT_FIELDS)
    // The gap check walks the levels of each type apart.
    static constexpr tables::TableLayout kTable = {.index = 29,
                                                   .typeName = "achievement",
                                                   .fileName = "achievement.xml",
                                                   .versionKey = "achievementxmlver",
                                                   .listElement = "achievementlist",
                                                   .rowElement = "achievement",
                                                   .placement = tables::Placement::TwoKeys,
                                                   .numberKey = "achievementtype",
                                                   .indexKey = "achievementlv",
                                                   .groups = 51,
                                                   .groupSize = 51,
                                                   .gapMessage = "Achievement Xml Error = %d"};
};

// The function-open progress at which each game function opens; "payevent_enddate" is a time instead.
struct FunctionTemplate {
// clang-format off
#define FUNCTION_FIELDS(F, K)                                                                                   \
    F(Int, mart) F(Int, strength) F(Int, pub) F(Int, formation) F(Int, hero_fire) K(Int, friends, "friend")     \
    F(Int, armytrain) F(Int, bossdungeon) F(Int, equipmake) F(Int, armyskill) F(Int, goldbox)                   \
    F(Int, blackmarket) F(Int, archievement) F(Int, airships) F(Int, airships_upgrade) F(Int, potion)           \
    F(Int, stadium) F(Int, soul_equip) F(Int, event) F(Int, soulshop) F(Int, emblem) F(Int, airships_convoy)    \
    F(Int, airships_remodel) F(Int, transmission) F(Int, weapons_transformed_items) F(Int, equipmake_mission)   \
    F(Int, kingdom_gold) F(Int, kingdom_position) F(Int, kingdom_bless) F(Int, bag_sellenable)                  \
    F(Int, pub_help) F(Int, strong_button) F(Int, explore_button) F(Int, invasion) F(Int, awakening)            \
    F(Int64, payevent_enddate) F(Int, dungeon_cave) F(Int, dragon_stone) F(Int, teach_hero) F(Int, gamble)      \
    F(Int, guild) F(Int, pet) F(Int, heaven_tower) F(Int, heaven_explore) F(Int, heaven_temple)                 \
    F(Int, heaven_divine_item_factory) F(Int, heaven_divine_animal_item)                                        \
    F(Int, heaven_divine_animal_strengthen)
    // clang-format on
    TABLE_RECORD(FUNCTION_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 32,
                                                   .typeName = "functionopen",
                                                   .fileName = "function.xml",
                                                   .versionKey = "functionopenxmlver",
                                                   .listElement = "functionopen",
                                                   .rowElement = "functionopen",
                                                   .placement = tables::Placement::Single};
};

// The terms: twenty privacy texts and twenty use texts, carried as element content.
struct AgreementTemplate {
    // One constant sizes both arrays, so the privacy and the use texts always have the same number
    // of places.
    static constexpr int kTexts = 20;
    tables::Int number = 0;  // the list element's "ver"
    // A place that gets no text stays an empty string, so the array's size does not tell how many
    // texts there are.
    std::array<tables::Text, kTexts> privacy{};
    std::array<tables::Text, kTexts> use{};

    // No rowElement and no number key are set, because the whole document makes one record and its
    // version sits on the list element. Index 0 is a real table here, so 0 cannot serve as a mark
    // for "no table".
    static constexpr tables::TableLayout kTable = {.index = 0,
                                                   .typeName = "agreement",
                                                   .fileName = "agreement.xml",
                                                   .versionKey = "agreementxmlver",
                                                   .listElement = "agreementlist",
                                                   .placement = tables::Placement::Single};
};

// An asset pack: "category" is the settings key of its installed version and its folder.
struct PatchVersionTemplate {
// clang-format off
#define PATCH_VERSION_FIELDS(F, K)                                                                              \
    F(Int, patchfileverno) F(Text, downloadfilename) F(Text, category) F(Text, version)
    // clang-format on
    TABLE_RECORD(PATCH_VERSION_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 40,
                                                   .typeName = "patchfilever",
                                                   .fileName = "patchfilever.xml",
                                                   .versionKey = "patchfileverxmlver",
                                                   .listElement = "patchfileverlist",
                                                   .rowElement = "patchfilever",
                                                   .numberKey = "patchfileverno",
                                                   .groupSize = 10};
};
