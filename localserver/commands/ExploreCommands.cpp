// The exploration of the player's own ruins: a hero explores an opened ruin (6004), the wait until a ruin may be
// explored again ends for ruby (6010), and the list of the own ruins of either realm (6031, 6035, kind 1; their other
// kinds, other players' ruins, are RuinVisits.h's). Each checks
// what a client cannot be trusted with (the hero and the ruin are the player's, the ruin may be explored now, the ruby
// sent is the grade's or the reset's price, a bag slot is free), then applies the exploration map's own rules to the
// saved player. The fuel comes back as a player timer by the same recharge as the map counts.
#include <algorithm>
#include <cmath>

#include "data/protocol/AirshipCommands.h"
#include "data/rules/Energy.h"
#include "data/rules/Explore.h"
#include "data/rules/Inventory.h"
#include "data/rules/RuinStatus.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/Draws.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/battle/Rewards.h"
#include "localserver/commands/RuinVisits.h"

namespace server {
namespace {

// "rdt": the player's own list, a guild mate's, a plunder slot's search.
constexpr std::int32_t kOwnRuins = 1;
constexpr std::int32_t kMateRuins = 2;
constexpr std::int32_t kSearchedRuins = 3;

std::int32_t param(const CommandContext& context, const char* key) {
    const std::int64_t value = intAt(context.params, key, 0);
    return value == static_cast<std::int32_t>(value) ? static_cast<std::int32_t>(value) : 0;
}

const SettingTemplate& settings(const CommandContext& context) {
    return context.server.templates().setting();
}

// What the ruin yields besides gold and experience: now and then a piece of the next ruin's first opening item,
// so that exploring brings the next ruin nearer.
std::vector<xOwnItem> drawItems(CommandContext& context) {
    const xUserGameInfo& game = context.player->game;
    const auto next = static_cast<std::int32_t>(game.openedRuins.size()) + 1;
    const RuinsTemplate* row = context.server.templates().find<RuinsTemplate>(next);
    if (row == nullptr || row->openitem1 == 0 || !context.draws.oneIn(2)) {
        return {};
    }
    return {battle::dropItem(*context.player, row->openitem1, 1)};
}

CommandOutcome explore(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    const std::int32_t heroNo = param(context, "hn");
    const std::int32_t grade = param(context, "ed") - 1;
    const xOwnHero* hero = game.getOwnHeroAtHeroNo(heroNo);
    xOpendRuinsData* ruin = game.getOpenRuinsDataAtIndex(param(context, "rn"));
    const std::int32_t price = rules::exploreGradePrice(settings(context), grade);
    if (hero == nullptr || heroNo <= rules::kLastMainHeroNo || ruin == nullptr || grade < 0 ||
        grade >= rules::kExploreGrades || !rules::mayExploreNow(*ruin, context.now + kTimerSlackSeconds) ||
        param(context, "rb") != price || game.ui.rb < price || rules::freeBagSlots(game) < 1 ||
        param(context, "fnu") != (game.ui.rafc <= 0 ? 1 : 0)) {
        return {protocol::kRcExploreRefused, nullptr};
    }
    // What the select popup showed, raised to whole numbers: the estimate before the fuel is spent.
    const rules::ExplorePreview preview = rules::explorePreview(game, store, heroNo, *ruin, grade);
    const std::int32_t status = rules::ruinIconStatus(*ruin, context.now);
    rules::spendForExplore(game.ui, price);
    const rules::TimedRecharge fuel = rules::fuelRecharge(settings(context));
    if (game.ui.rafc < fuel.cap && game.ui.furt <= 0) {
        game.ui.furt = static_cast<std::int32_t>(context.now + fuel.interval);
    }

    xExploreReward reward;
    reward.m_nRewardXp =
        preview.gainsExperience ? static_cast<std::int32_t>(std::ceil(std::max(preview.estimate.experience, 0.0f))) : 0;
    const auto gold = static_cast<std::int32_t>(std::ceil(preview.estimate.gold));
    // An occupier keeps back a share of the gold.
    reward.m_nWithheldGold =
        status == kRuinIconOccupied ? gold * settings(context).plunderedruinsgolddownrate / 100 : 0;
    reward.m_nRewardGold = gold - reward.m_nWithheldGold;
    reward.m_arrItem = drawItems(context);
    reward.m_nRemainFuel = game.ui.rafc;
    reward.m_nFuelRechargeTime = game.ui.furt;
    xOpendRuinsData explored = *ruin;
    const RuinsLvTemplate* level = store.find<RuinsLvTemplate>(ruin->lv);
    explored.ert = static_cast<std::int32_t>(context.now + (level != nullptr ? level->reopentime : 0));
    reward.m_pOpenedRuin = explored;

    const std::int32_t before = hero->lv;
    rules::applyExploreReward(game, store, reward, heroNo);
    if (xOwnHero* risen = game.getOwnHeroAtHeroNo(heroNo); risen != nullptr && risen->lv > before) {
        battle::setHeroLevel(*risen, risen->lv);
    }

    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "rxp", reward.m_nRewardXp);
    setInt(rd.get(), "rgd", reward.m_nRewardGold);
    const char* itemKeys[] = {"ri1", "ri2"};
    for (size_t i = 0; i < reward.m_arrItem.size() && i < 2; ++i) {
        setItem(rd.get(), itemKeys[i], JsonPtr(writeRewardItem(reward.m_arrItem[i], false)));
    }
    setInt(rd.get(), "rf", reward.m_nRemainFuel);
    setInt(rd.get(), "frs", reward.m_nFuelRechargeTime);
    setInt(rd.get(), "drgd", reward.m_nWithheldGold);
    setItem(rd.get(), "ord", JsonPtr(toJson(explored)));
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome resetWait(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    if (param(context, "rb") != settings(context).ruinswaittimeresetruby ||
        !rules::resetExploreWait(game, settings(context), param(context, "rn"))) {
        return {protocol::kRcExploreWaitRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

// The own ruins' list of either realm (6031 "rdt" 1, 6035 "hrdt" 1).
template <typename Ruin>
CommandOutcome ruinList(CommandContext& context, const char* kindKey, const std::vector<Ruin>& ruins,
                        const char* listKey, std::int32_t plunderSlots) {
    const xUserGameInfo& game = context.player->game;
    if (param(context, kindKey) != kOwnRuins) {
        return {kRcBadParams, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "uno", game.uno);
    setText(rd.get(), "unm", game.ui.um);
    setInt(rd.get(), "mhn", game.ui.mhn);
    setInt(rd.get(), "mhlv", game.ui.mhlv);
    JsonPtr list(cJSON_CreateArray());
    for (const Ruin& ruin : ruins) {
        cJSON_AddItemToArray(list.get(), toJson(ruin));
    }
    setItem(rd.get(), listKey, std::move(list));
    setInt(rd.get(), "psc", plunderSlots);
    return {kRcSuccess, std::move(rd)};
}

// The fuel of both realms that has come back by now, before the packet's commands.
void catchUpFuel(CommandContext& context) {
    rules::catchUpFuel(context.player->game.ui, settings(context), context.now, kTimerSlackSeconds);
    rules::catchUpHeavenFuel(context.player->game.ui, settings(context), context.now, kTimerSlackSeconds);
}

}  // namespace

const CommandRegistration exploreCommands([](CommandRegistry& registry) {
    registry.add(protocol::kExploreRuins, explore);
    registry.add(protocol::kReExploreTimeInit, resetWait);
    registry.add(protocol::kRuinList, [](CommandContext& context) {
        switch (param(context, "rdt")) {
            case kMateRuins:
                return mateRuinList(context, kAirshipVisits);
            case kSearchedRuins:
                return searchRuinTarget(context, kAirshipVisits);
            default:
                break;
        }
        const xUserGameInfo& game = context.player->game;
        return ruinList(context, "rdt", game.openedRuins, "ordl",
                        game.getPlunderEnableCnt(static_cast<std::int32_t>(context.now)));
    });
    registry.add(protocol::kHeavenRuinList, [](CommandContext& context) {
        switch (param(context, "hrdt")) {
            case kMateRuins:
                return mateRuinList(context, kHeavenVisits);
            case kSearchedRuins:
                return searchRuinTarget(context, kHeavenVisits);
            default:
                break;
        }
        const xUserGameInfo& game = context.player->game;
        return ruinList(context, "hrdt", game.openedHeavenRuins, "ohrdl",
                        game.getHeavenPlunderEnableCnt(static_cast<std::int32_t>(context.now)));
    });
    registry.addPlayerTimer(catchUpFuel);
});

}  // namespace server
