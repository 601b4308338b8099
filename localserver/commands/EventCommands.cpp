// The event list and its rewards, coupons, the store-review reward, and the kingdom fund and potion of the
// day. Each player's events live in the save under "evl" (the answer's form, plus the interval "itv" of a
// timed event), made from the sample list the first time the player asks. The rewards follow the same rules
// as the client's event scene; a refusal leaves the player as it was.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/protocol/AccountCommands.h"
#include "data/protocol/VillageCommands.h"
#include "data/rules/EventRewards.h"
#include "data/rules/Rewards.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/Rewards.h"
#include "support/Numbers.h"

namespace server {
namespace {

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

// One of every kind of row: a notice and the friend-return link, which lead the first page, timed rewards
// (one due already), counted goals, rewards of every kind ready to take, a join through the server and
// through the partner's call, a partner's code, and a reward already taken and an event that is over.
constexpr SampleEvent kSampleEvents[] = {
    {101, 5, "Double gold in every dungeon this weekend!", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""},
    {112, 8, "Bring an old friend back to the kingdom.", 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, ""},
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

std::vector<StoredEvent>& events(PlayerRecord& player, std::int64_t now) {
    std::optional<std::vector<StoredEvent>>& list = player.serverOnly.events;
    if (list) {
        return *list;
    }
    list.emplace();
    for (const SampleEvent& sample : kSampleEvents) {
        list->push_back(
            {.event = {.evn = sample.evn,
                       .evmt = sample.evmt,
                       .evd = sample.evd,
                       .rgt = sample.rgt,
                       .rpn = sample.rpn,
                       .rcnt = sample.rcnt,
                       .rtst = sample.rtst,
                       .evpt = sample.evpt,
                       .tgn = sample.tgn,
                       .pgn = sample.pgn,
                       .nrt = sample.evpt == kTimed ? static_cast<std::int32_t>(now + sample.nrtFromNow) : 0,
                       .tgt = sample.tgt,
                       .tgp1 = sample.tgp1,
                       .url = sample.url},
             .interval = static_cast<std::int32_t>(sample.interval)});
    }
    return *list;
}

StoredEvent* findEvent(PlayerRecord& player, std::int64_t now, std::int64_t eventNo) {
    for (StoredEvent& stored : events(player, now)) {
        if (stored.event.evn == eventNo) {
            return &stored;
        }
    }
    return nullptr;
}

// A reward is ready when its state says so, or when a timed event's wait is over (whatever its state
// before: the client takes such a row as ready).
bool isReady(const xUserEvent& event, std::int64_t now) {
    if (event.rtst == kReady) {
        return true;
    }
    return event.evpt == kTimed && (event.rtst == kNotYet || event.rtst == kTaken) && isDue(event.nrt, now);
}

// Adds a direct reward (kinds 3 to 9); false for the other kinds.
bool addDirect(PlayerRecord& player, std::int32_t kind, std::int64_t count) {
    return rules::addEventReward(player.game.ui, kind, count);
}

JsonPtr answerOf(const StoredEvent& stored) {
    return JsonPtr(toJson(stored.event));
}

CommandOutcome eventList(CommandContext& context) {
    JsonPtr list(cJSON_CreateArray());
    for (const StoredEvent& stored : events(*context.player, context.now)) {
        cJSON_AddItemToArray(list.get(), answerOf(stored).release());
    }
    return {kRcSuccess, std::move(list)};
}

CommandOutcome eventReward(CommandContext& context) {
    PlayerRecord& player = *context.player;
    StoredEvent* stored = findEvent(player, context.now, intAt(context.params, "evn", -1));
    if (!stored) {
        return {protocol::kRcNoSuchEvent, nullptr};
    }
    xUserEvent& event = stored->event;
    if (!isReady(event, context.now)) {
        return {protocol::kRcEventNotReady, nullptr};
    }
    const std::int32_t kind = event.rgt;
    const std::int64_t number = event.rpn;
    const std::int64_t count = event.rcnt;
    // The client names the reward it took; it must be the event's.
    if (intAt(context.params, "rgt", -1) != kind || intAt(context.params, "rpn", -1) != number ||
        intAt(context.params, "rcnt", -1) != count) {
        return {protocol::kRcWrongEventReward, nullptr};
    }
    if (kind == rules::kEventItem) {
        const std::int64_t ownItemNo = intAt(context.params, "on", 0);
        // The own item number the client gave the item names that item's template.
        if (!context.server.templates().find<ItemTemplate>(number) || ownItemNo / 1000 != number) {
            return {protocol::kRcWrongEventReward, nullptr};
        }
        rules::receiveRewardItem(player.game,
                                 {.on = static_cast<std::int32_t>(ownItemNo),
                                  .in = static_cast<std::int32_t>(number),
                                  .cnt = static_cast<std::int32_t>(count)},
                                 false);
        player.game.ownItemsChanged();
    } else if (kind == rules::kEventHero) {
        // As the event screen adds it.
        if (!rules::OwnHeroAdd(player.game, context.server.templates(), static_cast<std::int32_t>(number))) {
            return {protocol::kRcWrongEventReward, nullptr};
        }
    } else if (!addDirect(player, kind, count)) {
        return {protocol::kRcWrongEventReward, nullptr};
    }
    event.rtst = kTaken;
    if (event.evpt == kTimed) {
        // A timed reward comes again after its interval.
        event.nrt = static_cast<std::int32_t>(context.now + stored->interval);
    }
    return {kRcSuccess, answerOf(*stored)};
}

CommandOutcome participation(CommandContext& context) {
    StoredEvent* stored = findEvent(*context.player, context.now, intAt(context.params, "evn", -1));
    if (!stored) {
        return {protocol::kRcNoSuchEvent, nullptr};
    }
    if (stored->event.tgt != kJoinTarget || stored->event.rtst != kNotYet) {
        return {protocol::kRcNotJoinable, nullptr};
    }
    stored->event.rtst = kReady;
    return {kRcSuccess, JsonPtr(cJSON_CreateObject())};
}

CommandOutcome externalCoupon(CommandContext& context) {
    const std::int64_t eventNo = intAt(context.params, "evn", -1);
    StoredEvent* stored = findEvent(*context.player, context.now, eventNo);
    if (!stored) {
        return {protocol::kRcNoSuchEvent, nullptr};
    }
    if (stored->event.rgt != rules::kEventExternalCoupon || stored->event.rtst != kReady) {
        return {protocol::kRcEventNotReady, nullptr};
    }
    stored->event.rtst = kTaken;
    JsonPtr answer(cJSON_CreateObject());
    setText(answer.get(), "cn", "SV" + std::to_string(eventNo) + "-" + std::to_string(context.player->userNo));
    setText(answer.get(), "link", stored->event.url);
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
    std::vector<std::string>& used = player.serverOnly.usedCoupons;
    if (std::find(used.begin(), used.end(), code) != used.end()) {
        return reply("ERR-1002", 0, 0, 0);
    }
    if (coupon->gt == rules::kEventItem) {
        battle::addDrop(player, coupon->pn, coupon->cnt);
    } else {
        addDirect(player, coupon->gt, coupon->cnt);
    }
    used.push_back(code);
    return reply("200", coupon->gt, coupon->pn, coupon->cnt);
}

CommandOutcome reviewReward(CommandContext& context) {
    PlayerRecord& player = *context.player;
    if (player.game.ui.rv != 0) {
        return {protocol::kRcReviewTaken, nullptr};
    }
    support::addSaturating(player.game.ui.rb, context.server.templates().setting().revieweventrewardruby);
    player.game.ui.rv = 1;
    return {kRcSuccess, nullptr};
}

CommandOutcome kingdomFund(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    if (player.game.ui.ofn < store.functionOpen().kingdom_gold) {
        return {protocol::kRcFundClosed, nullptr};
    }
    if (player.game.ui.btkf != 0) {
        return {protocol::kRcFundTaken, nullptr};
    }
    battle::giveReward(player, context.server.templates(), 0,
                       rules::kingdomFundGold(store, static_cast<std::int32_t>(player.game.ui.mhlv)));
    player.game.ui.btkf = 1;
    return {kRcSuccess, nullptr};
}

CommandOutcome kingdomPotion(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    if (player.game.ui.ofn < store.functionOpen().kingdom_position) {
        return {protocol::kRcPotionClosed, nullptr};
    }
    if (!isDue(player.game.ui.kprt, context.now)) {
        return {protocol::kRcPotionNotYet, nullptr};
    }
    if (player.game.ui.ee > 0) {
        return {protocol::kRcEnergyLeft, nullptr};
    }
    support::addSaturating(player.game.ui.ee, rules::kingdomPotionEnergy(store, player.game.ui.vde));
    const SettingTemplate& setting = store.setting();
    player.game.ui.kprt = rules::nextKingdomPotionTime(player.game.ui.nsrt, setting.systemresettime,
                                                       setting.kingdompotiontime, context.now);
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration eventCommands([](CommandRegistry& registry) {
    registry.add(protocol::kTakeKingdomFund, kingdomFund);
    registry.add(protocol::kTakeKingdomPotion, kingdomPotion);
    registry.add(protocol::kEventList, eventList);
    registry.add(protocol::kEventReward, eventReward);
    registry.add(protocol::kUseCoupon, useCoupon);
    registry.add(protocol::kReviewReward, reviewReward);
    registry.add(protocol::kExternalCoupon, externalCoupon);
    registry.add(protocol::kEventParticipation, participation);
});

}  // namespace server
