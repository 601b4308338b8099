// The ruins of both realms and the airship's fuel: opening the next ruin (6001, heaven 6020), raising a ruin a
// level (6002, 6021), buying fuel (6011) and retaking a ruin from its occupier (2061, 2064). Each checks what a client
// cannot be trusted with (the ruin is the next one or the one the upgrade order offers, the ruby sent is the price, the
// purchases left today), then applies the map's own rule to the saved player; a refusal leaves the player as
// it was. The fixtures occupy and shield the players' ruins of either realm by acts.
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
#include "localserver/commands/RuinVisits.h"
#include "localserver/others/OtherPlayers.h"

namespace server {
namespace {

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, key, -1), INT32_MIN, INT32_MAX));
}

// The realm's opening refusal, upgrade refusal and retake answer key.
struct RealmCommands {
    const rules::RuinRecords& (*records)();
    std::int32_t openRefused;
    std::int32_t upgradeRefused;
    const char* retakenRuinKey;
};
constexpr RealmCommands kAirships{rules::airshipRuins, protocol::kRcRuinOpenRefused, protocol::kRcRuinUpgradeRefused,
                                  "ord"};
constexpr RealmCommands kHeaven{rules::heavenRuins, protocol::kRcHeavenRuinOpenRefused,
                                protocol::kRcHeavenRuinUpgradeRefused, "ohrd"};

CommandOutcome openRuin(CommandContext& context, const RealmCommands& commands) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    const std::int32_t ruinNo = param(context, "rn");
    const rules::RuinRecords& realm = commands.records();
    if (!rules::isRuinNumber(realm, ruinNo) || ruinNo != rules::nextRuinToOpen(realm, game.*realm.ruins)) {
        return {commands.openRefused, nullptr};
    }
    const rules::MaterialView view =
        rules::viewMaterials(game, store, rules::ruinOpenNeeds(store, realm, ruinNo), game.ui.lcndn);
    if (param(context, "rb") != view.rubyPrice || !rules::openRuin(game, store, realm, ruinNo, view.rubyPrice)) {
        return {commands.openRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome upgradeRuin(CommandContext& context, const RealmCommands& commands) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    const std::int32_t ruinNo = param(context, "rn");
    const rules::RuinRecords& realm = commands.records();
    const std::int32_t offered =
        rules::ruinToUpgrade(realm, game.*realm.ruins, rules::ruinMaxLevel(store, game.ui.vde));
    const xOpendRuinsData* ruin = offered != 0 ? rules::findOpenRuin(game, realm, offered) : nullptr;
    if (ruin == nullptr || ruinNo != offered || param(context, "lv") != ruin->lv + 1) {
        return {commands.upgradeRefused, nullptr};
    }
    const std::int32_t price = rules::ruinUpgradePrice(store, realm, ruinNo, ruin->lv);
    if (param(context, "rb") != price || !rules::upgradeRuin(game, realm, ruinNo, price)) {
        return {commands.upgradeRefused, nullptr};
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

CommandOutcome retakeRuin(CommandContext& context, const RealmCommands& commands) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    const std::int32_t ruinNo = param(context, "rn");
    const std::int32_t attack = param(context, "at");
    xOpendRuinsData* ruin = rules::findOpenRuin(player.game, commands.records(), ruinNo);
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
    fight::Fight fought = battle::fightFormation(context, ruinDefenders(occupier->records, bonus));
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
    setItem(rd.get(), commands.retakenRuinKey, JsonPtr(toJson(*ruin)));
    return {kRcSuccess, std::move(rd)};
}

// The fixtures' acts on one of the player's ruins (the act's value): one occupies it, or a guild mate shields it,
// for a while from the act's due time.
void occupyRuin(FixtureActContext& act, const RealmCommands& commands) {
    xOpendRuinsData* ruin =
        rules::findOpenRuin(act.player.game, commands.records(), static_cast<std::int32_t>(act.act.value));
    if (ruin != nullptr) {
        ruin->pun = act.fixture.records.uno;
        ruin->pnick = act.fixture.records.ui.um;
        ruin->pmhn = act.fixture.records.ui.mhn;
        ruin->art = static_cast<std::int32_t>(act.act.due + kRuinHoldSeconds);
    }
}

void shieldRuin(FixtureActContext& act, const RealmCommands& commands) {
    xOpendRuinsData* ruin =
        rules::findOpenRuin(act.player.game, commands.records(), static_cast<std::int32_t>(act.act.value));
    if (ruin != nullptr) {
        ruin->hun = act.fixture.records.uno;
        ruin->hnick = act.fixture.records.ui.um;
        ruin->hmhn = act.fixture.records.ui.mhn;
        ruin->set = static_cast<std::int32_t>(act.act.due + kRuinHoldSeconds);
    }
}

// A realm's command numbers and fixture acts.
struct RealmNumbers {
    std::int32_t open;
    std::int32_t upgrade;
    std::int32_t retake;
    std::int32_t occupyAct;
    std::int32_t shieldAct;
};

void addRealm(CommandRegistry& registry, const RealmCommands& realm, const RealmNumbers& numbers) {
    registry.add(numbers.open, [&realm](CommandContext& context) { return openRuin(context, realm); });
    registry.add(numbers.upgrade, [&realm](CommandContext& context) { return upgradeRuin(context, realm); });
    registry.add(numbers.retake, [&realm](CommandContext& context) { return retakeRuin(context, realm); });
    registry.addFixtureAct(numbers.occupyAct, [&realm](FixtureActContext& act) { occupyRuin(act, realm); });
    registry.addFixtureAct(numbers.shieldAct, [&realm](FixtureActContext& act) { shieldRuin(act, realm); });
}

}  // namespace

const CommandRegistration ruinCommands([](CommandRegistry& registry) {
    addRealm(registry, kAirships,
             {protocol::kOpenRuins, protocol::kRuinsUpgrade, protocol::kPlunderAttack, kOccupyRuinAct, kShieldRuinAct});
    addRealm(registry, kHeaven,
             {protocol::kOpenHeavenRuins, protocol::kHeavenRuinsUpgrade, protocol::kHeavenPlunderAttack,
              kOccupyHeavenRuinAct, kShieldHeavenRuinAct});
    registry.add(protocol::kAirshipFuelBuy, buyFuel);
});

}  // namespace server
