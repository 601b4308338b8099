#include "localserver/battle/BattleAnswer.h"

#include <algorithm>

#include "data/rules/BattleRules.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server::battle {

std::vector<fight::Fighter> formation(const PlayerRecord& player) {
    std::vector<fight::Fighter> party;
    for (const xOwnHero& hero : player.game.ownHeroes) {
        if (hero.pos >= 0 && hero.pos <= fight::kHiddenPosition) {
            party.push_back(fight::heroFighter(hero));
        }
    }
    std::stable_sort(party.begin(), party.end(),
                     [](const fight::Fighter& a, const fight::Fighter& b) { return a.position < b.position; });
    if (party.size() > fight::kMaxFighters) {
        party.resize(fight::kMaxFighters);
    }
    return party;
}

fight::Fight fightFormation(CommandContext& context, std::vector<fight::Fighter> enemies) {
    fight::Setup setup;
    setup.friends = formation(*context.player);
    setup.enemies = std::move(enemies);
    setup.forcedWin = context.server.controls().fightOutcome();
    fight::Fight fought = fight::generate(setup, context.draws);
    if (fought.script != nullptr) {
        addRewardKeys(fought.script.get());
    }
    return fought;
}

void useBlessedBattle(PlayerRecord& player) {
    if (player.game.ui.rgbc > 0) {
        --player.game.ui.rgbc;
    }
}

void addRewardKeys(cJSON* script) {
    for (const char* key : {"rxp", "rgd", "rrb",  "rsp",  "rhr", "rsps", "qpn1", "qpn2", "qpn3", "frk",   "erk",
                            "vp",  "agd", "dlmc", "tdlc", "ce",  "ee",   "eurt", "free", "lt",   "bskip", "ltrr"}) {
        setInt(script, key, 0);
    }
    setInt(script, "now", 1);
    for (const char* key : {"ln", "lgt", "lgn", "lgc1", "lgc2", "lgc3", "lgc4", "lgc5", "lgc6"}) {
        setInt(script, key, -1);
    }
    for (const char* key : {"ri1", "ri2", "ri3", "ri4"}) {
        cJSON_AddObjectToObject(script, key);
    }
}

void setSkip(cJSON* script, bool allowed, Draws& draws) {
    const auto turn = static_cast<std::int64_t>(draws.below(1000));
    setInt(script, "now", turn * rules::kSkipModulus + (allowed ? 0 : 2));
    setInt(script, "bskip", kSkipVipLevel);
}

void setEnergy(cJSON* script, const PlayerRecord& player) {
    setInt(script, "ce", player.game.ui.ce);
    setInt(script, "ee", player.game.ui.ee);
    setInt(script, "eurt", player.game.ui.eurt);
}

JsonPtr withStoneFields(JsonPtr item) {
    for (const char* key : {"dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v"}) {
        setInt(item.get(), key, 0);
    }
    return item;
}

}  // namespace server::battle
