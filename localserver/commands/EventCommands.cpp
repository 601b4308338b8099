// The event list and its rewards, coupons, the store-review reward, and the kingdom fund and potion of the
// day. Each player's events live in the save under "evl" (the answer's form, plus the interval "itv" of a
// timed event), made from the sample list the first time the player asks. The rewards follow the same rules
// as the client's event scene; a refusal leaves the player as it was.
#include <string>

#include "data/rules/EventRewards.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerEdits.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kCommandTakeKingdomFund = 1203;
constexpr std::int32_t kCommandTakeKingdomPotion = 1205;
constexpr std::int32_t kCommandEventList = 8021;
constexpr std::int32_t kCommandEventReward = 8022;
constexpr std::int32_t kCommandUseCoupon = 8023;
constexpr std::int32_t kCommandReviewReward = 8024;
constexpr std::int32_t kCommandExternalCoupon = 8026;
constexpr std::int32_t kCommandParticipation = 8027;

// Refusals.
constexpr std::int32_t kRcNoSuchEvent = 80220001;
constexpr std::int32_t kRcNotReady = 80220002;
constexpr std::int32_t kRcWrongReward = 80220003;
constexpr std::int32_t kRcReviewTaken = 80240001;
constexpr std::int32_t kRcNotJoinable = 80270001;
constexpr std::int32_t kRcFundTaken = 12030001;
constexpr std::int32_t kRcFundClosed = 12030002;
constexpr std::int32_t kRcPotionNotYet = 12050001;
constexpr std::int32_t kRcPotionClosed = 12050002;
constexpr std::int32_t kRcEnergyLeft = 12050003;

// Event row kinds and states, as the client reads them.
constexpr std::int64_t kTimed = 1;
constexpr std::int64_t kJoinTarget = 14;
constexpr std::int64_t kNotYet = 0;
constexpr std::int64_t kReady = 1;
constexpr std::int64_t kTaken = 2;

constexpr std::size_t kCouponLength = 16;

struct SampleEvent {
    std::int32_t evn;
    std::int32_t evmt;  // the icon
    const char* evd;
    std::int32_t rgt, rpn, rcnt, rtst, evpt, tgn, pgn;
    std::int64_t nrtFromNow;  // timed events: when the reward is ready, from the first list
    std::int64_t interval;    // timed events: the wait after each reward
    std::int32_t tgt, tgp1;
    const char* url;
};

// One of every kind of row: a notice, timed rewards (one due already), counted goals, rewards of every
// kind ready to take, a join through the server and through the partner's call, a partner's code, the
// friend-return link, and a reward already taken and an event that is over.
constexpr SampleEvent kSampleEvents[] = {
    {101, 5, "Double gold in every dungeon this weekend!", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""},
    {102, 6, "Welcome gift: gold for every new adventurer.", 6, 0, 10000, 1, 2, 1, 1, 0, 0, 0, 0, ""},
    {103, 7, "Log in three days in a row for potions.", 1, 20001, 3, 1, 2, 3, 3, 0, 0, 0, 0, ""},
    {104, 8, "Reach level 20: a new hero joins you.", 2, 26, 1, 1, 2, 20, 20, 0, 0, 0, 0, ""},
    {105, 6, "Hourly supply crate of gold.", 6, 0, 2000, 0, 1, 0, 0, 3600, 3600, 0, 0, ""},
    {106, 7, "A field ration of energy is waiting.", 4, 0, 10, 0, 1, 0, 0, -60, 7200, 0, 0, ""},
    {107, 5, "Win 10 dungeon battles for rubies.", 5, 0, 30, 0, 2, 10, 3, 0, 0, 0, 0, ""},
    {108, 8, "Clear the first boss: army skill points.", 7, 0, 20, 1, 2, 1, 1, 0, 0, 0, 0, ""},
    {109, 5, "Visit our community page for dia.", 8, 0, 5, 0, 3, 0, 0, 0, 0, 14, 0,
     "https://solvane.example/community"},
    {110, 6, "Try our partner's game and earn honour.", 9, 0, 50, 0, 3, 0, 0, 0, 0, 14, 1, ""},
    {111, 7, "A gift code from our partner shop.", 10, 0, 0, 1, 2, 1, 1, 0, 0, 0, 0, "https://partner.solvane.example"},
    {112, 8, "Bring an old friend back to the kingdom.", 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, ""},
    {113, 5, "First purchase bonus.", 5, 0, 100, 2, 2, 1, 1, 0, 0, 0, 0, ""},
    {114, 6, "Launch celebration.", 6, 0, 50000, 3, 2, 1, 1, 0, 0, 0, 0, ""},
};

struct SampleCoupon {
    const char* code;
    const char* answer;  // "200" or the refusal
    std::int32_t gt, pn, cnt;
};

// The codes the server knows. Each good one can be used once per player.
constexpr SampleCoupon kCoupons[] = {
    {"GOLDENSOLVANE001", "200", 6, 0, 500},    {"RUBYRAINSPRING02", "200", 5, 0, 50},
    {"POTIONPACKAGE003", "200", 1, 20001, 5},  {"OLDWINTERGIFT004", "ERR-1001", 0, 0, 0},
    {"NEXTSEASONGIFT05", "ERR-1003", 0, 0, 0},
};

cJSON* events(PlayerRecord& player, std::int64_t now) {
    if (cJSON* list = cJSON_GetObjectItemCaseSensitive(player.userData.get(), "evl"); cJSON_IsArray(list)) {
        return list;
    }
    cJSON* list = player.list("evl");
    for (const SampleEvent& sample : kSampleEvents) {
        cJSON* event = cJSON_CreateObject();
        setInt(event, "evn", sample.evn);
        setInt(event, "evmt", sample.evmt);
        setText(event, "evd", sample.evd);
        setInt(event, "rgt", sample.rgt);
        setInt(event, "rpn", sample.rpn);
        setInt(event, "rcnt", sample.rcnt);
        setInt(event, "rtst", sample.rtst);
        setInt(event, "evpt", sample.evpt);
        setInt(event, "tgn", sample.tgn);
        setInt(event, "pgn", sample.pgn);
        setInt(event, "nrt", sample.evpt == kTimed ? now + sample.nrtFromNow : 0);
        setInt(event, "tgt", sample.tgt);
        setInt(event, "tgp1", sample.tgp1);
        setText(event, "url", sample.url);
        setInt(event, "itv", sample.interval);
        cJSON_AddItemToArray(list, event);
    }
    return list;
}

cJSON* findEvent(PlayerRecord& player, std::int64_t now, std::int64_t eventNo) {
    cJSON* event = nullptr;
    cJSON_ArrayForEach(event, events(player, now)) {
        if (intAt(event, "evn", -1) == eventNo) {
            return event;
        }
    }
    return nullptr;
}

// A reward is ready when its state says so, or when a timed event's wait is over (whatever its state
// before: the client takes such a row as ready).
bool isReady(const cJSON* event, std::int64_t now) {
    const std::int64_t state = intAt(event, "rtst", 0);
    if (state == kReady) {
        return true;
    }
    return intAt(event, "evpt", 0) == kTimed && (state == kNotYet || state == kTaken) &&
           isDue(intAt(event, "nrt", 0), now);
}

void addHero(PlayerRecord& player, const HeroTemplate& hero) {
    cJSON* added = cJSON_CreateObject();
    setInt(added, "hn", hero.herono);
    setInt(added, "lv", 1);
    setText(added, "xp", "0");
    setInt(added, "hp", hero.inithp);
    setInt(added, "pwr", hero.initpower);
    setInt(added, "mag", hero.initmagic);
    setInt(added, "spe", hero.initspecial);
    for (const char* key : {"pel", "mel", "sel", "hel", "eqw", "eqa", "eqh", "eqs", "eqr", "eqn"}) {
        setInt(added, key, 0);
    }
    setInt(added, "pos", -1);
    for (const char* key :
         {"soul1", "soul2", "soul3", "soul4", "soul5", "soul6", "soul7", "soul8", "arp", "arm", "ars",
          "stp",   "stm",   "sts",   "tc",    "ds1",   "ds2",   "ds3",   "ds4",   "ds5", "ds6", "db"}) {
        setInt(added, key, 0);
    }
    cJSON_AddItemToArray(player.list("hl"), added);
}

// Adds a direct reward (kinds 3 to 9); false for the other kinds.
bool addDirect(PlayerRecord& player, std::int32_t kind, std::int64_t count) {
    const char* field = rules::eventRewardField(kind);
    if (!field) {
        return false;
    }
    if (kind == rules::kEventGold) {
        edits::addGold(player, count);
    } else {
        edits::addUserNumber(player, field, count);
    }
    return true;
}

JsonPtr answerOf(const cJSON* event) {
    JsonPtr answer = copyJson(event);
    cJSON_DeleteItemFromObjectCaseSensitive(answer.get(), "itv");
    return answer;
}

CommandOutcome eventList(CommandContext& context) {
    JsonPtr list(cJSON_CreateArray());
    const cJSON* event = nullptr;
    cJSON_ArrayForEach(event, events(*context.player, context.now)) {
        cJSON_AddItemToArray(list.get(), answerOf(event).release());
    }
    return {kRcSuccess, std::move(list)};
}

CommandOutcome eventReward(CommandContext& context) {
    PlayerRecord& player = *context.player;
    cJSON* event = findEvent(player, context.now, intAt(context.params, "evn", -1));
    if (!event) {
        return {kRcNoSuchEvent, nullptr};
    }
    if (!isReady(event, context.now)) {
        return {kRcNotReady, nullptr};
    }
    const auto kind = static_cast<std::int32_t>(intAt(event, "rgt", 0));
    const std::int64_t number = intAt(event, "rpn", 0);
    const std::int64_t count = intAt(event, "rcnt", 0);
    // The client names the reward it took; it must be the event's.
    if (intAt(context.params, "rgt", -1) != kind || intAt(context.params, "rpn", -1) != number ||
        intAt(context.params, "rcnt", -1) != count) {
        return {kRcWrongReward, nullptr};
    }
    if (kind == rules::kEventItem) {
        const std::int64_t ownItemNo = intAt(context.params, "on", 0);
        // The own item number the client gave the item names that item's template.
        if (!context.server.templates().find<ItemTemplate>(number) || ownItemNo / 1000 != number) {
            return {kRcWrongReward, nullptr};
        }
        edits::addItemAs(player, static_cast<std::int32_t>(ownItemNo), static_cast<std::int32_t>(number),
                         static_cast<std::int32_t>(count));
    } else if (kind == rules::kEventHero) {
        const HeroTemplate* hero = context.server.templates().find<HeroTemplate>(number);
        if (!hero) {
            return {kRcWrongReward, nullptr};
        }
        addHero(player, *hero);
    } else if (!addDirect(player, kind, count)) {
        return {kRcWrongReward, nullptr};
    }
    if (intAt(event, "evpt", 0) == kTimed) {
        // A timed reward comes again after its interval.
        setInt(event, "rtst", kTaken);
        setInt(event, "nrt", context.now + intAt(event, "itv", 3600));
    } else {
        setInt(event, "rtst", kTaken);
    }
    return {kRcSuccess, answerOf(event)};
}

CommandOutcome participation(CommandContext& context) {
    cJSON* event = findEvent(*context.player, context.now, intAt(context.params, "evn", -1));
    if (!event) {
        return {kRcNoSuchEvent, nullptr};
    }
    if (intAt(event, "tgt", 0) != kJoinTarget || intAt(event, "rtst", 0) != kNotYet) {
        return {kRcNotJoinable, nullptr};
    }
    setInt(event, "rtst", kReady);
    return {kRcSuccess, JsonPtr(cJSON_CreateObject())};
}

CommandOutcome externalCoupon(CommandContext& context) {
    const std::int64_t eventNo = intAt(context.params, "evn", -1);
    cJSON* event = findEvent(*context.player, context.now, eventNo);
    if (!event) {
        return {kRcNoSuchEvent, nullptr};
    }
    if (intAt(event, "rgt", 0) != rules::kEventExternalCoupon || intAt(event, "rtst", 0) != kReady) {
        return {kRcNotReady, nullptr};
    }
    setInt(event, "rtst", kTaken);
    JsonPtr answer(cJSON_CreateObject());
    setText(answer.get(), "cn", "SV" + std::to_string(eventNo) + "-" + std::to_string(context.player->userNo));
    setText(answer.get(), "link", textAt(event, "url"));
    return {kRcSuccess, std::move(answer)};
}

// A coupon's answer always succeeds as a command; its "irc" says what became of the code.
CommandOutcome useCoupon(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::string code = textAt(context.params, "cpno");
    JsonPtr answer(cJSON_CreateObject());
    const auto reply = [&](const char* result, std::int32_t kind, std::int32_t number, std::int32_t count) {
        setText(answer.get(), "irc", result);
        setInt(answer.get(), "gt", kind);
        setInt(answer.get(), "pn", number);
        setInt(answer.get(), "cnt", count);
        setInt(answer.get(), "on", 0);
        return CommandOutcome{kRcSuccess, std::move(answer)};
    };
    if (code.size() != kCouponLength) {
        return reply("ERR-1005", 0, 0, 0);
    }
    const SampleCoupon* coupon = nullptr;
    for (const SampleCoupon& known : kCoupons) {
        if (code == known.code) {
            coupon = &known;
        }
    }
    if (!coupon) {
        return reply("ERR-1000", 0, 0, 0);
    }
    if (std::string(coupon->answer) != "200") {
        return reply(coupon->answer, 0, 0, 0);
    }
    cJSON* used = player.list("cpu");
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, used) {
        if (cJSON_IsString(entry) && code == entry->valuestring) {
            return reply("ERR-1002", 0, 0, 0);
        }
    }
    if (coupon->gt == rules::kEventItem) {
        edits::addItem(player, coupon->pn, coupon->cnt);
    } else {
        addDirect(player, coupon->gt, coupon->cnt);
    }
    cJSON_AddItemToArray(used, cJSON_CreateString(code.c_str()));
    return reply("200", coupon->gt, coupon->pn, coupon->cnt);
}

CommandOutcome reviewReward(CommandContext& context) {
    PlayerRecord& player = *context.player;
    if (edits::userNumber(player, "rv") != 0) {
        return {kRcReviewTaken, nullptr};
    }
    edits::addUserNumber(player, "rb", context.server.templates().setting().revieweventrewardruby);
    setInt(player.userInfo(), "rv", 1);
    return {kRcSuccess, nullptr};
}

CommandOutcome kingdomFund(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    if (edits::userNumber(player, "ofn") < store.functionOpen().kingdom_gold) {
        return {kRcFundClosed, nullptr};
    }
    if (edits::userNumber(player, "btkf") != 0) {
        return {kRcFundTaken, nullptr};
    }
    edits::addGold(player, rules::kingdomFundGold(store, static_cast<std::int32_t>(edits::userNumber(player, "mhlv"))));
    setInt(player.userInfo(), "btkf", 1);
    return {kRcSuccess, nullptr};
}

CommandOutcome kingdomPotion(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    if (edits::userNumber(player, "ofn") < store.functionOpen().kingdom_position) {
        return {kRcPotionClosed, nullptr};
    }
    if (!isDue(edits::userNumber(player, "kprt"), context.now)) {
        return {kRcPotionNotYet, nullptr};
    }
    if (edits::userNumber(player, "ee") > 0) {
        return {kRcEnergyLeft, nullptr};
    }
    edits::addUserNumber(
        player, "ee", rules::kingdomPotionEnergy(store, static_cast<std::int32_t>(edits::userNumber(player, "vde"))));
    const SettingTemplate& setting = store.setting();
    setInt(player.userInfo(), "kprt",
           rules::nextKingdomPotionTime(static_cast<std::int32_t>(edits::userNumber(player, "nsrt")),
                                        setting.systemresettime, setting.kingdompotiontime, context.now));
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration eventCommands([](CommandRegistry& registry) {
    registry.add(kCommandTakeKingdomFund, kingdomFund);
    registry.add(kCommandTakeKingdomPotion, kingdomPotion);
    registry.add(kCommandEventList, eventList);
    registry.add(kCommandEventReward, eventReward);
    registry.add(kCommandUseCoupon, useCoupon);
    registry.add(kCommandReviewReward, reviewReward);
    registry.add(kCommandExternalCoupon, externalCoupon);
    registry.add(kCommandParticipation, participation);
});

}  // namespace server
