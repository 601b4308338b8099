// The awakening commands: an identification (4018), paid with a stimulant from stock or with rubies, whose three
// changes the server draws and keeps on the hero as pending; and their application (4019), taken only as the
// clamp of the pending changes the server keeps, by the tab's own rule (data/rules/Awakening.h). A refusal
// leaves the player as it was.
#include "data/protocol/HeroCommands.h"
#include "data/rules/Awakening.h"
#include "data/state/UserGameInfo.h"
#include "localserver/CommandRegistry.h"
#include "localserver/Draws.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

std::int32_t param(const CommandContext& context, const char* key) {
    const std::int64_t value = intAt(context.params, key, 0);
    return value == static_cast<std::int32_t>(value) ? static_cast<std::int32_t>(value) : 0;
}

xOwnHero* heroOf(CommandContext& context) {
    const std::int32_t heroNo = param(context, "hn");
    return heroNo == 0 ? nullptr : context.player->game.getOwnHeroAtHeroNo(heroNo);
}

// A change of a stimulant of grade 1 to 4: from one below minus the grade up to three times the grade and more,
// so that a better stimulant gives more and any may take something away.
std::int32_t drawChange(Draws& draws, std::int32_t grade) {
    const std::int32_t low = -grade;
    const std::int32_t high = 2 + 3 * grade;
    return low + static_cast<std::int32_t>(draws.below(static_cast<std::uint32_t>(high - low + 1)));
}

CommandOutcome identify(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    xOwnHero* hero = heroOf(context);
    const std::int32_t grade = param(context, "stde");
    const std::int32_t ruby = param(context, "rb");
    if (hero == nullptr || grade < 1 || grade > rules::kStimulantKinds) {
        return {protocol::kRcIdentifyRefused, nullptr};
    }
    const int index = grade - 1;
    const xTemplateData& tables = context.server.templates();
    if (ruby == 0) {
        if (!rules::spendStimulant(records, index)) {
            return {protocol::kRcIdentifyRefused, nullptr};
        }
    } else {
        // Rubies buy it only at its price, where the VIP level allows, and never more than the player has.
        if (!rules::rubyIdentifyAllowed(records, tables, index) || ruby != rules::identifyRubyPrice(tables, index) ||
            records.ui.rb < ruby) {
            return {protocol::kRcIdentifyRefused, nullptr};
        }
        records.ui.rb -= ruby;
    }
    hero->stp = drawChange(context.draws, grade);
    hero->sts = drawChange(context.draws, grade);
    hero->stm = drawChange(context.draws, grade);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "stp", hero->stp);
    setInt(rd.get(), "sts", hero->sts);
    setInt(rd.get(), "stm", hero->stm);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome use(CommandContext& context) {
    xOwnHero* hero = heroOf(context);
    if (hero == nullptr) {
        return {protocol::kRcUseRefused, nullptr};
    }
    const rules::AwakeningValues applied = rules::appliedAwakening(context.server.templates(), *hero);
    // Only the changes the server drew, clamped as the rule clamps them.
    if (param(context, "stp") != hero->stp || param(context, "sts") != hero->sts ||
        param(context, "stm") != hero->stm || param(context, "arp") != applied.power ||
        param(context, "ars") != applied.special || param(context, "arm") != applied.magic) {
        return {protocol::kRcUseRefused, nullptr};
    }
    rules::applyAwakening(context.server.templates(), *hero);
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration awakeningCommands([](CommandRegistry& registry) {
    registry.add(protocol::kIdentifyStimulant, identify);
    registry.add(protocol::kUseStimulant, use);
});

}  // namespace server
