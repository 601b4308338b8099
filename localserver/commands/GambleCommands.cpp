// The dice gamble on the saved player: the period's state and the boxes' redraw (8031), a roll (8032) and the
// reward (8033). Periods open on the server's clock when none runs and no reward waits; the boxes, targets,
// prices and dice are the server's draws, and the reward is applied with the client's rule.
#include <algorithm>
#include <array>
#include <vector>

#include "data/protocol/GambleCommands.h"
#include "data/rules/Deliveries.h"
#include "data/rules/Gamble.h"
#include "data/state/ResultRecords.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/commands/GambleCommands.h"

namespace server {
namespace {

constexpr std::int64_t kPeriodSeconds = 24 * 3600;
constexpr std::int32_t kRollGold = 1000;
constexpr std::int32_t kSureRollRuby = 10;
constexpr std::int32_t kSureRollWinRate = 70;
constexpr std::int32_t kRedrawRuby = 5;
constexpr std::int32_t kFirstTarget = 4;

// The boxes the server draws six of, one of every kind: items of each family, a hero, and the amounts.
struct BoxOffer {
    std::int32_t gt;
    std::int32_t pn;
    std::int32_t cnt;
    std::int32_t etc1 = 0;
};
constexpr std::array<BoxOffer, 18> kOffers{{
    {rules::kGiftItem, 10001, 1},     // equipment
    {rules::kGiftItem, 20001, 3},     // potions
    {rules::kGiftItem, 40000, 1},     // an emblem scroll
    {rules::kGiftItem, 61002, 1, 2},  // a dragon stone of level 2
    {rules::kGiftItem, 90001, 1},     // a soul
    {rules::kGiftHero, 3, 1},
    {rules::kGiftEnergy, 0, 10},
    {rules::kGiftBonusEnergy, 0, 5},
    {rules::kGiftRuby, 0, 10},
    {rules::kGiftGold, 0, 25000},
    {rules::kGiftArmyPoints, 0, 5},
    {rules::kGiftDia, 0, 10},
    {rules::kGiftHonour, 0, 50},
    {rules::kGiftDivineItem, 0, 1},
    {rules::kGiftDivineBeastPieces, 1001, 2},
    {rules::kGiftDivineStones, 0, 3},
    {rules::kGiftSoulStones, 0, 5},
    {rules::kGiftItem, 20003, 2},  // arena tickets
}};

std::int32_t targetOf(std::int32_t box) {
    return kFirstTarget + std::clamp(box, 0, rules::kGambleLastBox);
}

void drawBoxes(CommandContext& context, xGambleData& gamble) {
    std::vector<BoxOffer> offers(kOffers.begin(), kOffers.end());
    for (xGambleRewardData& box : gamble.rewards) {
        const auto pick = static_cast<std::ptrdiff_t>(context.draws.below(offers.size()));
        const BoxOffer& offer = offers[static_cast<size_t>(pick)];
        box = {.gt = offer.gt, .pn = offer.pn, .cnt = offer.cnt, .etc1 = offer.etc1};
        offers.erase(offers.begin() + pick);
    }
}

// A new period on the clock; its boxes are drawn when the board is first asked for.
void openPeriod(CommandContext& context, PlayerRecord& player) {
    xUserInfo& ui = player.game.ui;
    ui.gbst = static_cast<std::int32_t>(context.now);
    ui.gbet = static_cast<std::int32_t>(std::min<std::int64_t>(context.now + kPeriodSeconds, INT32_MAX));
    ui.gbrw = rules::kGambleOpen;
    player.serverOnly.gamble.reset();
}

void setBoard(CommandContext& context, PlayerRecord& player) {
    xGambleData& gamble = player.serverOnly.gamble.emplace();
    drawBoxes(context, gamble);
    gamble.curidx = -1;
    gamble.rct = static_cast<std::int32_t>(rules::Currency::Ruby);
    gamble.rcp = kRedrawRuby;
    gamble.dct = static_cast<std::int32_t>(rules::Currency::Gold);
    gamble.dcp = kRollGold;
    gamble.gcrb = kSureRollRuby;
    gamble.gcwr = kSureRollWinRate;
    gamble.cdtn = 0;
    gamble.ndtn = targetOf(0);
    gamble.dn1 = 0;
    gamble.dn2 = 0;
}

bool periodRuns(const PlayerRecord& player, std::int64_t now) {
    const xUserInfo& ui = player.game.ui;
    return int64_t{ui.gbst} <= now && now <= int64_t{ui.gbet};
}

bool rewardWaits(const PlayerRecord& player) {
    return player.serverOnly.gamble && player.game.ui.gbrw == rules::kGambleWaiting &&
           player.serverOnly.gamble->curidx >= 0;
}

// A period runs, or its reward still waits: it stays, and its board is drawn if it has none yet; otherwise a
// new period opens with a new board.
void keepOrOpenPeriod(CommandContext& context, PlayerRecord& player) {
    keepGamblePeriod(context, player);
    if (!player.serverOnly.gamble) {
        setBoard(context, player);
    }
}

JsonPtr periodAnswer(const PlayerRecord& player) {
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "gbst", player.game.ui.gbst);
    setInt(rd.get(), "gbet", player.game.ui.gbet);
    setInt(rd.get(), "gbrw", player.game.ui.gbrw);
    return rd;
}

CommandOutcome gambleState(CommandContext& context) {
    PlayerRecord& player = *context.player;
    keepOrOpenPeriod(context, player);
    xGambleData& gamble = *player.serverOnly.gamble;
    if (intAt(context.params, "refresh", 0) == 1) {
        if (!rules::gambleRedrawShown(player.game.ui, gamble, context.now)) {
            return {protocol::kRcGambleRedrawRefused, nullptr};
        }
        const std::optional<rules::Price> price = rules::gambleRedrawPrice(gamble);
        if (!price || intAt(context.params, "rct", -1) != gamble.rct ||
            intAt(context.params, "rcp", -1) != gamble.rcp) {
            return {protocol::kRcGamblePrice, nullptr};
        }
        if (!rules::pay(player.game, *price)) {
            return {protocol::kRcGambleShort, nullptr};
        }
        drawBoxes(context, gamble);
    }
    JsonPtr rd = periodAnswer(player);
    cJSON_AddItemToObject(rd.get(), "gamble", toJson(gamble));
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome gambleDice(CommandContext& context) {
    PlayerRecord& player = *context.player;
    xUserInfo& ui = player.game.ui;
    if (!player.serverOnly.gamble || int64_t{ui.gbet} < context.now || ui.gbrw == rules::kGambleTaken ||
        player.serverOnly.gamble->curidx >= rules::kGambleLastBox) {
        return {protocol::kRcGambleClosed, nullptr};
    }
    xGambleData& gamble = *player.serverOnly.gamble;
    const bool sure = intAt(context.params, "lk", 0) == 1;
    const std::optional<rules::Price> price = rules::gambleRollPrice(gamble, sure);
    if (!price || intAt(context.params, "dct", -1) != static_cast<std::int64_t>(price->currency) ||
        intAt(context.params, "dcp", -1) != price->amount) {
        return {protocol::kRcGamblePrice, nullptr};
    }
    if (!rules::pay(player.game, *price)) {
        return {protocol::kRcGambleShort, nullptr};
    }
    gamble.cdtn = gamble.ndtn;
    gamble.dn1 = 1 + static_cast<std::int32_t>(context.draws.below(6));
    gamble.dn2 = 1 + static_cast<std::int32_t>(context.draws.below(6));
    if (sure && !rules::gambleRollWon(gamble.dn1, gamble.dn2, gamble.cdtn) &&
        context.draws.below(100) < static_cast<std::uint64_t>(gamble.gcwr)) {
        // The sure roll wins at its rate: the dice are turned up to the target.
        gamble.dn1 = std::clamp(gamble.cdtn - 6, 1, 6);
        gamble.dn2 = std::clamp(gamble.cdtn - gamble.dn1, 1, 6);
    }
    // A win takes the next box; a loss gives the last one back.
    if (rules::gambleRollWon(gamble.dn1, gamble.dn2, gamble.cdtn)) {
        ++gamble.curidx;
    } else if (gamble.curidx >= 0) {
        --gamble.curidx;
    }
    ui.gbrw = rules::gambleStateAfterRoll(gamble);
    gamble.ndtn = targetOf(gamble.curidx + 1);
    JsonPtr rd(toJson(gamble));
    cJSON_DeleteItemFromObject(rd.get(), "rl");
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome gambleReward(CommandContext& context) {
    PlayerRecord& player = *context.player;
    xUserInfo& ui = player.game.ui;
    if (!player.serverOnly.gamble || ui.gbrw == rules::kGambleTaken) {
        return {protocol::kRcGambleClosed, nullptr};
    }
    const xGambleData& gamble = *player.serverOnly.gamble;
    if (intAt(context.params, "curidx", -2) != gamble.curidx || gamble.curidx < 0) {
        return {protocol::kRcGambleIndex, nullptr};
    }
    if (rules::gambleRoom(player.game, gamble) != rules::GambleRoom::Enough) {
        return {protocol::kRcGambleNoRoom, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    cJSON* rewards = cJSON_AddArrayToObject(rd.get(), "rewards");
    for (std::int32_t box = 0; box <= gamble.curidx; ++box) {
        const xGambleRewardData& reward = gamble.rewards[static_cast<size_t>(box)];
        const xOwnItem added = rules::applyGambleReward(player.game, context.server.templates(), reward);
        cJSON* entry = cJSON_CreateObject();
        setInt(entry, "gt", reward.gt);
        setInt(entry, "pn", reward.pn);
        setInt(entry, "cnt", reward.cnt);
        setInt(entry, "etc1", reward.etc1);
        if (reward.gt == rules::kGiftItem && added.on != 0) {
            cJSON_AddItemToObject(entry, "oi", toJson(added));
        }
        cJSON_AddItemToArray(rewards, entry);
    }
    ui.gbrw = rules::kGambleTaken;
    // A reward taken after its period opens the next one at once.
    if (int64_t{ui.gbet} < context.now) {
        openPeriod(context, player);
    }
    setInt(rd.get(), "gbst", ui.gbst);
    setInt(rd.get(), "gbet", ui.gbet);
    setInt(rd.get(), "gbrw", ui.gbrw);
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

void keepGamblePeriod(CommandContext& context, PlayerRecord& player) {
    if (!periodRuns(player, context.now) && !rewardWaits(player)) {
        openPeriod(context, player);
    }
}

const CommandRegistration gambleCommands([](CommandRegistry& registry) {
    registry.add(protocol::kGambleState, gambleState);
    registry.add(protocol::kGambleDice, gambleDice);
    registry.add(protocol::kGambleReward, gambleReward);
});

}  // namespace server
