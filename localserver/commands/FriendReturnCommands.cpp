// The friend-return event: the status with the callable messenger friends (8050), a call-back (8051) and a
// reward chest (8053). Every player starts with one free chest's worth of returnees; a friend called back
// returns an hour later. A free chest spends its returnees, a bought one its price in rubies; the reward is
// drawn by weight and kept in the player's records as the client shows it.
#include <cjson/cJSON.h>

#include <algorithm>
#include <string>

#include "data/protocol/FriendCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/Deliveries.h"
#include "data/rules/FriendEvents.h"
#include "data/state/ResultRecords.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/commands/DrawnRewards.h"

namespace server {
namespace {

// Sent to the client as "rrnrb" and compared with the "rb" of a chest request, so the price shown
// and the price charged cannot drift apart.
constexpr std::int32_t kChestPrice = 30;        // "rrnrb"
constexpr std::int32_t kReturneesPerChest = 3;  // "rrnfc"
// In seconds, like the server clock it is added to.
constexpr std::int64_t kReturnDelay = 3600;     // a called friend comes back this long after the call
constexpr std::size_t kMostIds = 200;           // of a status request's "fl"
// In bytes. The status and the call apply the same limit, so an id the status lists is not refused
// by the call for its length.
constexpr std::size_t kMostIdLength = 64;
constexpr const char* kComment1 = "Your returning friends left you a chest.";
constexpr const char* kComment2 = "Open it to see what they brought along!";

// The weights add up to 100, so each reads as a percentage: gold 25, a hero 5. Changing one weight
// shifts the odds of all the others unless the sum is kept.
constexpr WeightedReward kChestRewards[] = {
    {25, rules::kGiftGold, 0, 5000, "A purse of gold from an old friend.", ""},
    {15, rules::kGiftRuby, 0, 20, "Rubies, saved for your return.", ""},
    {15, rules::kGiftItem, 20001, 3, "Energy potions to share the road.", ""},
    {10, rules::kGiftDia, 0, 10, "A few dia, polished bright.", ""},
    {10, rules::kGiftEnergy, 0, 10, "Your friends cheer you on.", ""},
    {10, rules::kGiftBonusEnergy, 0, 10, "A picnic basket full of energy.", ""},
    {5, rules::kGiftArmyPoints, 0, 20, "Training tips from a veteran.", ""},
    {5, rules::kGiftHonour, 0, 100, "The kingdom honours loyal friends.", ""},
    {5, rules::kGiftHero, 30, 1, "A friend brings a hero along!", "Hire the hero in the pub."},
};

// Creates the record at the first access by any of the three commands, with 3 earlier returnees.
// Later accesses find it present and do not grant them again.
FriendReturnRecord& eventOf(PlayerRecord& player) {
    if (!player.serverOnly.friendReturn) {
        player.serverOnly.friendReturn.emplace().earlier = kReturneesPerChest;
    }
    return *player.serverOnly.friendReturn;
}

// The pointer leads into event.calls, so it must not be kept across a push_back; the callers here
// only compare it with null.
const FriendReturnRecord::Call* findCall(const FriendReturnRecord& event, const std::string& id) {
    const auto found = std::find_if(event.calls.begin(), event.calls.end(),
                                    [&](const FriendReturnRecord::Call& call) { return call.id == id; });
    return found == event.calls.end() ? nullptr : &*found;
}

// Nothing is scheduled for a return: the count is worked out from the call times at each request.
// With 3 earlier returnees and a call at 1000, the result is 3 up to 4599 and 4 from 4600 on.
std::int32_t returnees(const FriendReturnRecord& event, std::int64_t now) {
    const auto back = std::count_if(event.calls.begin(), event.calls.end(), [&](const FriendReturnRecord::Call& call) {
        return now >= call.at + kReturnDelay;
    });
    return event.earlier + static_cast<std::int32_t>(back);
}

// The status as the client keeps it, for the chest rule the client applies too.
xFriendReturnData statusOf(const FriendReturnRecord& event, std::int64_t now) {
    xFriendReturnData status;
    status.result = 1;
    status.returneecnt = returnees(event, now);
    status.rrnrb = kChestPrice;
    status.rrnfc = kReturneesPerChest;
    // Counts returnees used up, not chests: two free chests make it 6.
    status.rrufc = event.spent;
    return status;
}

void addCounts(cJSON* rd, const xFriendReturnData& status) {
    setInt(rd, "returneecnt", status.returneecnt);
    setInt(rd, "rrnfc", status.rrnfc);
    setInt(rd, "rrufc", status.rrufc);
}

CommandOutcome friendReturnStatus(CommandContext& context) {
    FriendReturnRecord& event = eventOf(*context.player);
    const xFriendReturnData status = statusOf(event, context.now);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "result", status.result);
    // The friends named that were not called yet, in the order given.
    cJSON* callable = cJSON_AddArrayToObject(rd.get(), "fl");
    const cJSON* given = context.params ? cJSON_GetObjectItemCaseSensitive(context.params, "fl") : nullptr;
    // Iterating a null array runs no rounds, so a missing or mistyped "fl" yields an empty list.
    // Without the reset, an object's members would be walked like array entries.
    if (!cJSON_IsArray(given)) {
        given = nullptr;
    }
    std::size_t taken = 0;
    const cJSON* id = nullptr;
    cJSON_ArrayForEach(id, given) {
        // Only accepted ids count towards the limit; skipped entries do not use it up.
        if (taken == kMostIds) {
            break;
        }
        // The type check must come first, because valuestring is null for entries that are not
        // strings.
        if (!cJSON_IsString(id) || id->valuestring[0] == '\0' || std::string(id->valuestring).size() > kMostIdLength ||
            findCall(event, id->valuestring) != nullptr) {
            continue;
        }
        cJSON_AddItemToArray(callable, cJSON_CreateString(id->valuestring));
        ++taken;
    }
    addCounts(rd.get(), status);
    setInt(rd.get(), "rrnrb", status.rrnrb);
    setText(rd.get(), "rrcmt1", kComment1);
    setText(rd.get(), "rrcmt2", kComment2);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome friendReturnCall(CommandContext& context) {
    FriendReturnRecord& event = eventOf(*context.player);
    const std::string id = textAt(context.params, "frauthid");
    // An empty or overlong id gets the same answer as one already called. Calls are not removed
    // after the friend returns, so each id can be called once.
    if (id.empty() || id.size() > kMostIdLength || findCall(event, id) != nullptr) {
        return {protocol::kRcFriendAlreadyCalled, nullptr};
    }
    event.calls.push_back({id, context.now});
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "result", 1);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome friendReturnChest(CommandContext& context) {
    PlayerRecord& player = *context.player;
    FriendReturnRecord& event = eventOf(player);
    // A request without "rb" reads as -1, which is neither free nor the price, and so ends as a
    // wrong price.
    const std::int64_t paid = intAt(context.params, "rb", -1);
    if (paid == 0) {
        // Free chests are judged by the status object's own rule, on counts taken at this moment.
        if (statusOf(event, context.now).getOpenEnableRandomReward() <= 0) {
            return {protocol::kRcNoFreeChest, nullptr};
        }
        event.spent += kReturneesPerChest;
    } else if (paid != kChestPrice) {
        // The price is matched before pay runs, so a client holding another price is refused
        // without being charged.
        return {protocol::kRcChestWrongPrice, nullptr};
    } else if (!rules::pay(player.game, {rules::Currency::Ruby, kChestPrice})) {
        return {protocol::kRcChestRubyShort, nullptr};
    }
    // Every refusal has returned by now, so a refused request neither takes a draw nor changes the
    // reward state.
    const WeightedReward& drawn = drawReward(context.draws, kChestRewards);
    rules::applyFriendReturnReward(player.game, context.server.templates(), drawn.kind, drawn.number, drawn.count);
    JsonPtr rd = rewardAnswer(drawn);
    // The status is built again after the spending, so "rrufc" already includes a free chest just
    // opened; a bought one leaves it unchanged.
    addCounts(rd.get(), statusOf(event, context.now));
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

// The handlers have internal linkage, so this object is what makes them reachable from outside: a
// new command needs its line here.
const CommandRegistration friendReturnCommands([](CommandRegistry& registry) {
    registry.add(protocol::kFriendReturnStatus, friendReturnStatus);
    registry.add(protocol::kFriendReturnCall, friendReturnCall);
    registry.add(protocol::kFriendReturnChest, friendReturnChest);
});

}  // namespace server
