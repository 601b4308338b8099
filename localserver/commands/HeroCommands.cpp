// The hero hub's commands: an equipment change (4005), the heroes' combat values (2010) and a teaching
// (5008). The server checks what a client cannot be trusted with, by the same rules as the screens
// (data/rules/EquipmentSlots.h, data/rules/HeroTeaching.h).
#include <array>

#include "data/protocol/HeroCommands.h"
#include "data/rules/EquipmentSlots.h"
#include "data/rules/HeroTeaching.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

// The wire's keys of the six slots, with their slot types.
constexpr std::array<std::pair<const char*, std::int32_t>, 6> kSlotKeys{{{"eqw", rules::kSlotWeapon},
                                                                         {"eqa", rules::kSlotArmour},
                                                                         {"eqh", rules::kSlotHelmet},
                                                                         {"eqs", rules::kSlotShoes},
                                                                         {"eqr", rules::kSlotRing},
                                                                         {"eqn", rules::kSlotNecklace}}};

CommandOutcome equip(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const std::int64_t heroNo = intAt(context.params, "hn", 0);
    xOwnHero* hero = heroNo == static_cast<std::int32_t>(heroNo)
                         ? records.getOwnHeroAtHeroNo(static_cast<std::int32_t>(heroNo))
                         : nullptr;
    if (!hero) {
        return {protocol::kRcNoSuchHero, nullptr};
    }
    const HeroTemplate* row = context.server.templates().getHeroTemplate(hero->hn);
    const std::int32_t job = row ? row->job : -1;
    // Judged against what the hero wears after the change, so that an item may move between two slots of
    // the same hero only as the rule allows; a refusal undoes the change.
    for (const auto& [key, slotType] : kSlotKeys) {
        *rules::wornField(*hero, slotType) = static_cast<std::int32_t>(intAt(context.params, key, 0));
    }
    for (const auto& [key, slotType] : kSlotKeys) {
        if (!rules::mayWear(records, context.server.templates(), *hero, job, slotType,
                            rules::wornInSlot(*hero, slotType))) {
            return {protocol::kRcCannotWear, nullptr};
        }
    }
    // The bag follows what is worn.
    records.ownItemsChanged();
    return {kRcSuccess, nullptr};
}

// The combat values the server gives a hero: its own stats, what it wears at its strengthen level, and
// rates that grow with its level. The client shows them as they come.
cJSON* combatValues(const xUserGameInfo& records, const xTemplateData& tables, const xOwnHero& hero) {
    struct Sum {
        std::int64_t na = 0, ma = 0, sa = 0, nd = 0, md = 0, sd = 0, hp = 0;
    } sum{hero.pwr, hero.mag, hero.spe, 0, 0, 0, hero.hp};
    for (const std::int32_t slotType : rules::kSlotDisplayOrder) {
        const xOwnItem* own = records.getOwnItemAtOwnerItemNo(rules::wornInSlot(hero, slotType));
        const ItemTemplate* item = own ? tables.find<ItemTemplate>(own->in) : nullptr;
        if (!item) {
            continue;
        }
        const std::int64_t de = own->de;
        sum.na += item->normalattack + de * item->stnormalattack;
        sum.ma += item->magicattack + de * item->stmagicattack;
        sum.sa += item->specialattack + de * item->stspecialattack;
        sum.nd += item->normaldefense + de * item->stnormaldefense;
        sum.md += item->magicdefense + de * item->stmagicdefense;
        sum.sd += item->specialdefense + de * item->stspecialdefense;
        sum.hp += item->hp + de * item->sthp;
    }
    const HeroTemplate* row = tables.getHeroTemplate(hero.hn);
    cJSON* entry = cJSON_CreateObject();
    setInt(entry, "charid", hero.hn);
    setText(entry, "name", row ? row->name : std::string());
    setInt(entry, "job", row ? row->job : 0);
    setInt(entry, "maxhp", sum.hp);
    setInt(entry, "sr", 0);
    const std::pair<const char*, std::int64_t> values[] = {
        {"na", sum.na},
        {"ma", sum.ma},
        {"sa", sum.sa},
        {"nd", sum.nd},
        {"md", sum.md},
        {"sd", sum.sd},
        {"cri", 5 + hero.lv / 4},
        {"pat", 3 + hero.lv / 6},
        {"hit", 90 + hero.lv / 5},
        {"eva", 5 + hero.lv / 5},
        {"blk", 4 + hero.lv / 6},
        {"des", 2 + hero.lv / 8},
        {"cdu", 150},
        {"cdd", 0},
    };
    for (const auto& [key, value] : values) {
        setInt(entry, key, value);
    }
    setInt(entry, "pos", hero.pos);
    cJSON_AddObjectToObject(entry, "pet");
    return entry;
}

CommandOutcome combatantData(CommandContext& context) {
    const xUserGameInfo& records = context.player->game;
    JsonPtr list(cJSON_CreateArray());
    for (const xOwnHero& hero : records.ownHeroes) {
        cJSON_AddItemToArray(list.get(), combatValues(records, context.server.templates(), hero));
    }
    return {kRcSuccess, std::move(list)};
}

// A teaching by the client's own rule, on the player's records.
CommandOutcome teach(CommandContext& context) {
    const auto teacherNo = static_cast<std::int32_t>(intAt(context.params, "thn", 0));
    const auto studentNo = static_cast<std::int32_t>(intAt(context.params, "shn", 0));
    const std::int64_t kind = intAt(context.params, "tt", 0);
    if (kind != static_cast<std::int64_t>(rules::TeachKind::Normal) &&
        kind != static_cast<std::int64_t>(rules::TeachKind::Senior)) {
        return {protocol::kRcTeachRefused, nullptr};
    }
    const rules::TeachOutcome outcome = rules::teach(context.player->game, context.server.templates(), teacherNo,
                                                     studentNo, static_cast<rules::TeachKind>(kind));
    if (outcome.refusal) {
        return {outcome.shortage ? protocol::kRcTeachShort : protocol::kRcTeachRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration heroCommands([](CommandRegistry& registry) {
    registry.add(protocol::kEquipHero, equip);
    registry.add(protocol::kCombatValues, combatantData);
    registry.add(protocol::kTeachHero, teach);
});

}  // namespace server
