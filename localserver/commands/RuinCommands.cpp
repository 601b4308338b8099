// The ruins of the exploration map and the airship's fuel: opening the next ruin (6001), raising a ruin a level
// (6002), buying fuel (6011) and retaking a ruin from its occupier (2061). Each checks what a client cannot be
// trusted with (the ruin is the next one or the one the upgrade order offers, the ruby sent is the price, the
// purchases left today), then applies the map's own rule to the saved player; a refusal leaves the player as
// it was. The fixtures occupy and shield the veteran's ruins by acts.
#include <algorithm>

#include "data/protocol/AirshipCommands.h"
#include "data/rules/DailyPurchases.h"
#include "data/rules/Materials.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/commands/RuinActs.h"
#include "localserver/others/OtherPlayers.h"

namespace server {
namespace {

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, key, -1), INT32_MIN, INT32_MAX));
}

CommandOutcome openRuin(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    const std::int32_t ruinNo = param(context, "rn");
    const rules::RuinRecords& realm = rules::airshipRuins();
    if (!rules::isRuinNumber(realm, ruinNo) || ruinNo != rules::nextRuinToOpen(realm, game.openedRuins)) {
        return {protocol::kRcRuinOpenRefused, nullptr};
    }
    const rules::MaterialView view =
        rules::viewMaterials(game, store, rules::ruinOpenNeeds(store, realm, ruinNo), game.ui.lcndn);
    if (param(context, "rb") != view.rubyPrice || !rules::openRuin(game, store, realm, ruinNo, view.rubyPrice)) {
        return {protocol::kRcRuinOpenRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome upgradeRuin(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    const std::int32_t ruinNo = param(context, "rn");
    const rules::RuinRecords& realm = rules::airshipRuins();
    const std::int32_t offered = rules::ruinToUpgrade(realm, game.openedRuins, rules::ruinMaxLevel(store, game.ui.vde));
    const xOpendRuinsData* ruin = offered != 0 ? game.getOpenRuinsDataAtIndex(offered) : nullptr;
    if (ruin == nullptr || ruinNo != offered || param(context, "lv") != ruin->lv + 1) {
        return {protocol::kRcRuinUpgradeRefused, nullptr};
    }
    const std::int32_t price = rules::ruinUpgradePrice(store, realm, ruinNo, ruin->lv);
    if (param(context, "rb") != price || !rules::upgradeRuin(game, realm, ruinNo, price)) {
        return {protocol::kRcRuinUpgradeRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome buyFuel(CommandContext& context) {
    xUserInfo& ui = context.player->game.ui;
    const xTemplateData& store = context.server.templates();
    const rules::DailyPurchaseOffer offer =
        rules::dailyPurchaseOffer(rules::DailyPurchase::Fuel, store, ui.vde, ui.mhlv, ui.dfbc);
    if (offer.left <= 0 || param(context, "rb") != offer.price || ui.rb < offer.price) {
        return {protocol::kRcFuelBuyRefused, nullptr};
    }
    rules::applyFuelPurchase(ui, store, offer);
    return {kRcSuccess, nullptr};
}

// The bonus leaves the occupier's party a fifth weaker.
constexpr std::int32_t kBonusWeakensPercent = 20;

CommandOutcome retakeRuin(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    const std::int32_t ruinNo = param(context, "rn");
    const std::int32_t attack = param(context, "at");
    xOpendRuinsData* ruin = rules::findOpenRuin(player.game, rules::airshipRuins(), ruinNo);
    if (ruin == nullptr || (attack != 0 && attack != 1)) {
        return {protocol::kRcRetakeRefused, nullptr};
    }
    const auto now = static_cast<std::int32_t>(context.now);
    const std::int32_t status = ruin->getRuinIconStatus(now);
    const std::optional<others::OtherPlayer> occupier =
        status == kRuinIconNone ? std::nullopt : others::findOtherPlayer(context.server, ruin->pun, context.player);
    if (!occupier) {
        return {protocol::kRcRetakeRefused, nullptr};
    }
    // A guild mate who shielded the ruin first has freed it already: the battle is fought, the bonus not charged.
    const bool shieldedFirst = status == kRuinIconShielded;
    const bool bonus = attack == 1 && !shieldedFirst;
    if (bonus && !rules::buyRetakeBonus(player.game, store)) {
        return {protocol::kRcRetakeRefused, nullptr};
    }
    std::vector<fight::Fighter> party;
    for (const xOwnHero& hero : occupier->records.ownHeroes) {
        if (hero.pos >= 0 && hero.pos <= fight::kHiddenPosition && party.size() < fight::kMaxFighters) {
            fight::Fighter fighter = fight::heroFighter(hero);
            if (bonus) {
                fighter.hp -= fighter.hp * kBonusWeakensPercent / 100;
                fighter.attack -= fighter.attack * kBonusWeakensPercent / 100;
            }
            party.push_back(fighter);
        }
    }
    fight::Fight fought = battle::fightFormation(context, std::move(party));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    setInt(fought.script.get(), "ct", 1);
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    battle::setSkip(outcome, true, context.draws);
    battle::applyOutcome(context, rules::OutcomeKind::RuinBattle, {.targetUserNo = ruin->pun}, outcome,
                         fought.script.get());
    if (fought.won && !shieldedFirst) {
        rules::freeRuin(*ruin);
    }
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "result", shieldedFirst ? protocol::kRetakeShieldedFirst : protocol::kRetakeFought);
    setInt(rd.get(), "at", attack);
    setItem(rd.get(), "combatdata", std::move(fought.script));
    setItem(rd.get(), "ord", JsonPtr(toJson(*ruin)));
    return {kRcSuccess, std::move(rd)};
}

// The fixtures' acts on one of the player's ruins (the act's value): one occupies it, or a guild mate shields it,
// for a while from the act's due time.
void occupyRuin(FixtureActContext& act) {
    xOpendRuinsData* ruin = act.player.game.getOpenRuinsDataAtIndex(static_cast<std::int32_t>(act.act.value));
    if (ruin != nullptr) {
        ruin->pun = act.fixture.records.uno;
        ruin->pnick = act.fixture.records.ui.um;
        ruin->pmhn = act.fixture.records.ui.mhn;
        ruin->art = static_cast<std::int32_t>(act.act.due + kRuinHoldSeconds);
    }
}

void shieldRuin(FixtureActContext& act) {
    xOpendRuinsData* ruin = act.player.game.getOpenRuinsDataAtIndex(static_cast<std::int32_t>(act.act.value));
    if (ruin != nullptr) {
        ruin->hun = act.fixture.records.uno;
        ruin->hnick = act.fixture.records.ui.um;
        ruin->hmhn = act.fixture.records.ui.mhn;
        ruin->set = static_cast<std::int32_t>(act.act.due + kRuinHoldSeconds);
    }
}

}  // namespace

const CommandRegistration ruinCommands([](CommandRegistry& registry) {
    registry.add(protocol::kOpenRuins, openRuin);
    registry.add(protocol::kRuinsUpgrade, upgradeRuin);
    registry.add(protocol::kAirshipFuelBuy, buyFuel);
    registry.add(protocol::kPlunderAttack, retakeRuin);
    registry.addFixtureAct(kOccupyRuinAct, occupyRuin);
    registry.addFixtureAct(kShieldRuinAct, shieldRuin);
});

}  // namespace server
