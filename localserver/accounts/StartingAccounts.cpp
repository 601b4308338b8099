#include "localserver/accounts/StartingAccounts.h"

#include <initializer_list>
#include <utility>

#include "localserver/Json.h"
#include "localserver/PlayerEdits.h"
#include "localserver/PlayerStore.h"
#include "localserver/accounts/StartingMail.h"

namespace server {
namespace {

// Every key of the user record, in the order the client reads them, with a new player's value.
constexpr std::pair<const char*, std::int64_t> kUserInfoNumbers[] = {
    {"vde", 0},   {"vxp", 0},   {"nsrt", 0},      {"plt", 0},   {"ofn", 0},   {"mhn", 0},   {"mhlv", 1},  {"opn", 0},
    {"aslv", 1},  {"asrlv", 0}, {"rb", 50},       {"dia", 0},   {"ssc", 0},   {"medal", 0}, {"hr", 0},    {"ce", 30},
    {"ee", 0},    {"sp", 0},    {"sps", 0},       {"rstc", 5},  {"rafc", 10}, {"ratc", 5},  {"rgbc", 0},  {"rsrc", 0},
    {"drctc", 5}, {"dcbc", 0},  {"dpbc", 0},      {"dfbc", 0},  {"dctbc", 0}, {"dbdic", 0}, {"d4pcc", 0}, {"dttbc", 0},
    {"didc", 0},  {"dfrbc", 0}, {"dcc", 0},       {"dpc", 0},   {"dudic", 0}, {"dhdic", 0}, {"btkf", 0},  {"btgb", 0},
    {"eurt", 0},  {"kprt", 0},  {"strt", 0},      {"bmrt", 0},  {"furt", 0},  {"atrt", 0},  {"cft", 0},   {"nivt", 0},
    {"lcndn", 0}, {"lcbdn", 0}, {"londn", 10001}, {"lobdn", 0}, {"lcudn", 0}, {"lrudn", 0}, {"lchdn", 0}, {"lrhdn", 0},
    {"gbst", 0},  {"gbet", 0},  {"gbrw", 0},      {"osc", 60},  {"blfs", 0},  {"stcwc", 0}, {"stclc", 0}, {"dic", 0},
    {"tic", 0},   {"rcc", 0},   {"runo", 0},      {"dtegc", 0}, {"dgegc", 0}, {"deegc", 0}, {"rv", 0},    {"meeqlv", 0},
    {"ivst", 0},  {"dssmc", 0}, {"dsstc", 0},     {"opsc", 1},  {"bdpe", 0},  {"bpdpe", 0}, {"gno", 0},   {"grole", 0},
    {"gjtm", 0},  {"gotm", 0},  {"gwat", 0},      {"gwac", 0},  {"lgbrt", 0}, {"dgbrc", 0}, {"gmdst", 0}, {"sw", 0},
    {"dhfbc", 0}, {"rhfc", 10}, {"hfurt", 0},     {"dsrc", 0},  {"hbsrc", 0}, {"lrct", 0},  {"rht", 0},   {"lhrct", 0},
    {"hrht", 0},  {"fpet", 0},  {"fptt", 0},      {"fppid", 0},
};

// The quest a new character starts the story with, offered.
constexpr std::int32_t kFirstQuest = 1;

// The user-data lists, all sent even when empty.
constexpr const char* kLists[] = {"il", "hl", "si", "sd",  "ql",   "drl", "ttl",  "friends", "rl",  "hrl",
                                  "pd", "sl", "me", "opl", "gmpl", "fhl", "odil", "odbl",    "prl", "hprl"};

JsonPtr newUserData(std::int32_t userNo, std::int64_t now, std::int64_t nextReset) {
    JsonPtr data(cJSON_CreateObject());
    setInt(data.get(), "uno", userNo);
    setInt(data.get(), "plt", now);
    setInt(data.get(), "dlc", 0);
    cJSON* info = cJSON_AddObjectToObject(data.get(), "ui");
    setText(info, "um", "");
    for (const auto& [key, value] : kUserInfoNumbers) {
        setInt(info, key, value);
    }
    setText(info, "gd", "1000");  // 64-bit amounts travel as decimal texts
    setText(info, "gnm", "");
    setInt(info, "nsrt", nextReset);
    setInt(info, "plt", now);
    for (const char* list : kLists) {
        cJSON_AddArrayToObject(data.get(), list);
    }
    cJSON* arena = cJSON_AddObjectToObject(data.get(), "sr");
    for (const char* key : {"rk", "et", "agd", "vp", "wc", "lc", "brd", "auno"}) {
        setInt(arena, key, 0);
    }
    setText(arena, "anick", "");
    for (const char* key : {"amhn", "amhlv", "ark", "mrk"}) {
        setInt(arena, key, 0);
    }
    cJSON_AddObjectToObject(data.get(), "meffect");
    return data;
}

JsonPtr hero(std::int32_t number, std::int32_t level, std::int64_t experience, std::int32_t position) {
    JsonPtr item(cJSON_CreateObject());
    setInt(item.get(), "hn", number);
    edits::setHeroLevel(item.get(), level);
    setText(item.get(), "xp", std::to_string(experience));
    for (const char* key : {"pel", "mel", "sel", "hel", "eqw", "eqa", "eqh", "eqs", "eqr", "eqn"}) {
        setInt(item.get(), key, 0);
    }
    setInt(item.get(), "pos", position);
    for (const char* key :
         {"soul1", "soul2", "soul3", "soul4", "soul5", "soul6", "soul7", "soul8", "arp", "arm", "ars",
          "stp",   "stm",   "sts",   "tc",    "ds1",   "ds2",   "ds3",   "ds4",   "ds5", "ds6", "db"}) {
        setInt(item.get(), key, 0);
    }
    return item;
}

JsonPtr ownItem(std::int32_t templateNo, std::int32_t serial, std::int32_t count) {
    JsonPtr item(cJSON_CreateObject());
    setInt(item.get(), "on", static_cast<std::int64_t>(templateNo) * 1000 + serial);
    setInt(item.get(), "in", templateNo);
    setInt(item.get(), "cnt", count);
    for (const char* key : {"de", "xp", "dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v", "plv"}) {
        setInt(item.get(), key, 0);
    }
    return item;
}

void makeVeteran(PlayerRecord& player) {
    createCharacter(player, "Veteran", 1, 1);
    cJSON* info = player.userInfo();
    // Far along: every normal and boss stage of the sample's three regions cleared (the last ones are 12009
    // and 12102), and the cave down to its third floor.
    const std::pair<const char*, std::int64_t> stocked[] = {
        {"vde", 5},    {"vxp", 12000},   {"ofn", 9999},    {"mhlv", 60},     {"aslv", 12},     {"asrlv", 3},
        {"rb", 25000}, {"dia", 4000},    {"ssc", 800},     {"medal", 600},   {"hr", 5200},     {"ce", 120},
        {"sp", 300},   {"sps", 0},       {"rstc", 20},     {"rafc", 40},     {"ratc", 10},     {"rsrc", 5},
        {"drctc", 10}, {"lcndn", 12009}, {"londn", 12009}, {"lcbdn", 12102}, {"lobdn", 12102}, {"lcudn", 12201},
        {"osc", 80},   {"opsc", 6},      {"rhfc", 30},     {"stcwc", 42},    {"stclc", 17},
    };
    for (const auto& [key, value] : stocked) {
        setInt(info, key, value);
    }
    setText(info, "gd", "5000000000");

    cJSON* heroes = player.list("hl");
    cJSON_DeleteItemFromArray(heroes, 0);
    cJSON_AddItemToArray(heroes, hero(mainHeroNumber(1, 1), 60, 1850000, 0).release());
    const std::int32_t hired[][2] = {{21, 55}, {22, 52}, {23, 50}, {24, 48}, {25, 45}};
    std::int32_t position = 1;
    for (const auto& [number, level] : hired) {
        cJSON_AddItemToArray(heroes,
                             hero(number, level, 900000 + level * 1000, position <= 4 ? position : -1).release());
        ++position;
    }

    cJSON* items = player.list("il");
    cJSON* bag = player.list("si");
    std::int32_t count = 25;
    for (std::int32_t templateNo = 20072; templateNo <= 20080; ++templateNo) {
        JsonPtr item = ownItem(templateNo, 1, count);
        cJSON_AddItemToArray(bag, integerItem(intAt(item.get(), "on", 0)));
        cJSON_AddItemToArray(items, item.release());
        count += 5;
    }
    JsonPtr special = ownItem(20156, 1, 5);
    cJSON_AddItemToArray(bag, integerItem(intAt(special.get(), "on", 0)));
    cJSON_AddItemToArray(items, special.release());

    // For the hero hub: the main hero wears a runed set; the third hero (Ilse, an archer) wears only a steel
    // helm and has two bows in the bag for its empty weapon slot; the first hired hero, who has not taught
    // yet, has emblems and awakening to pass on.
    struct Worn {
        std::int32_t heroIndex, templateNo;
        const char* field;  // empty: in the bag
    };
    const Worn equipment[] = {{0, 10025, "eqa"}, {0, 10026, "eqh"}, {0, 10027, "eqs"}, {0, 10028, "eqr"},
                              {0, 10029, "eqn"}, {2, 10016, "eqh"}, {2, 10001, ""},    {2, 10021, ""}};
    for (const Worn& entry : equipment) {
        JsonPtr item = ownItem(entry.templateNo, 2, 1);
        const std::int64_t number = intAt(item.get(), "on", 0);
        if (*entry.field != '\0') {
            setInt(cJSON_GetArrayItem(heroes, entry.heroIndex), entry.field, number);
        } else {
            cJSON_AddItemToArray(bag, integerItem(number));
        }
        cJSON_AddItemToArray(items, item.release());
    }
    cJSON* teacher = cJSON_GetArrayItem(heroes, 1);
    for (const auto& [key, value] :
         {std::pair{"pel", 10}, {"mel", 6}, {"sel", 4}, {"hel", 8}, {"arp", 12}, {"arm", 4}, {"ars", 8}}) {
        setInt(teacher, key, value);
    }
}

}  // namespace

std::int32_t mainHeroNumber(std::int32_t job, std::int32_t sex) {
    return job * 2 + (sex == 1 ? 1 : 2);
}

void createCharacter(PlayerRecord& player, std::string_view nickname, std::int32_t job, std::int32_t sex) {
    cJSON* info = player.userInfo();
    const std::int32_t mainHero = mainHeroNumber(job, sex);
    setText(info, "um", nickname);
    setInt(info, "mhn", mainHero);
    cJSON* heroes = player.list("hl");
    cJSON_AddItemToArray(heroes, hero(mainHero, static_cast<std::int32_t>(intAt(info, "mhlv", 1)), 0, 0).release());
    // The first quest of the story waits in the village.
    if (cJSON_GetArraySize(player.list("ql")) == 0) {
        cJSON* quest = cJSON_CreateObject();
        setInt(quest, "qn", kFirstQuest);
        setInt(quest, "ps", 1);
        setInt(quest, "pn", 0);
        cJSON_AddItemToArray(player.list("ql"), quest);
    }
    player.hasCharacter = true;
}

std::unique_ptr<PlayerRecord> startingPlayer(const std::string& memberId, std::int32_t userNo, std::int64_t now,
                                             std::int64_t nextReset) {
    auto player = std::make_unique<PlayerRecord>();
    player->memberId = memberId;
    player->userNo = userNo;
    player->userData = newUserData(userNo, now, nextReset);
    const bool veteran = memberId == kVeteranMemberId;
    if (veteran) {
        makeVeteran(*player);
    }
    addStartingMail(*player, veteran);
    return player;
}

}  // namespace server
