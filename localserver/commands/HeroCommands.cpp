// The hero hub's commands: an equipment change (4005), the heroes' combat values (2010) and a teaching
// (5008). The server checks what a client cannot be trusted with, by the same rules as the screens
// (data/rules/EquipmentSlots.h, data/rules/HeroTeaching.h).
#include <array>

#include "data/json/JsonValue.h"
#include "data/rules/EquipmentSlots.h"
#include "data/rules/HeroTeaching.h"
#include "data/state/UserData.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kCommandEquip = 4005;
constexpr std::int32_t kCommandCombatValues = 2010;
constexpr std::int32_t kCommandTeach = 5008;

// Refusals.
constexpr std::int32_t kRcNoSuchHero = 40050001;
constexpr std::int32_t kRcCannotWear = 40050002;
constexpr std::int32_t kRcTeachRefused = 50080001;
constexpr std::int32_t kRcTeachShort = 50080002;

// The wire's keys of the six slots, with their slot types.
constexpr std::array<std::pair<const char*, std::int32_t>, 6> kSlotKeys{{{"eqw", rules::kSlotWeapon},
                                                                         {"eqa", rules::kSlotArmour},
                                                                         {"eqh", rules::kSlotHelmet},
                                                                         {"eqs", rules::kSlotShoes},
                                                                         {"eqr", rules::kSlotRing},
                                                                         {"eqn", rules::kSlotNecklace}}};

// The player's records as the client holds them, to judge a change by the client's rules. The saved numbers
// are raw texts in the tree, so it is read as the client reads the answer.
xUserGameInfo recordsOf(const PlayerRecord& player) {
    xUserGameInfo records;
    const JsonPtr sent = parseJson(printJson(player.userData.get()));
    applyUserData(JsonValue(sent.get()), records);
    records.ownItemsChanged();
    return records;
}

cJSON* heroEntry(const PlayerRecord& player, std::int64_t heroNo) {
    cJSON* hero = nullptr;
    cJSON_ArrayForEach(hero, player.list("hl")) {
        if (intAt(hero, "hn", 0) == heroNo) {
            return hero;
        }
    }
    return nullptr;
}

CommandOutcome equip(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::int64_t heroNo = intAt(context.params, "hn", 0);
    cJSON* entry = heroEntry(player, heroNo);
    xUserGameInfo records = recordsOf(player);
    xOwnHero* hero = records.getOwnHeroAtHeroNo(static_cast<std::int32_t>(heroNo));
    if (!entry || !hero) {
        return {kRcNoSuchHero, nullptr};
    }
    const HeroTemplate* row = context.server.templates().getHeroTemplate(hero->hn);
    const std::int32_t job = row ? row->job : -1;
    // Judged against what the hero wears after the change, so that an item may move between two slots of
    // the same hero only as the rule allows.
    for (const auto& [key, slotType] : kSlotKeys) {
        *rules::wornField(*hero, slotType) = static_cast<std::int32_t>(intAt(context.params, key, 0));
    }
    for (const auto& [key, slotType] : kSlotKeys) {
        if (!rules::mayWear(records, context.server.templates(), *hero, job, slotType,
                            rules::wornInSlot(*hero, slotType))) {
            return {kRcCannotWear, nullptr};
        }
    }
    for (const auto& [key, slotType] : kSlotKeys) {
        setInt(entry, key, rules::wornInSlot(*hero, slotType));
    }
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
    const xUserGameInfo records = recordsOf(*context.player);
    JsonPtr list(cJSON_CreateArray());
    for (const xOwnHero& hero : records.ownHeroes) {
        cJSON_AddItemToArray(list.get(), combatValues(records, context.server.templates(), hero));
    }
    return {kRcSuccess, std::move(list)};
}

// A teaching by the client's own rule; the player's saved keys take the changed values.
CommandOutcome teach(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const auto teacherNo = static_cast<std::int32_t>(intAt(context.params, "thn", 0));
    const auto studentNo = static_cast<std::int32_t>(intAt(context.params, "shn", 0));
    const std::int64_t kind = intAt(context.params, "tt", 0);
    if (kind != static_cast<std::int64_t>(rules::TeachKind::Normal) &&
        kind != static_cast<std::int64_t>(rules::TeachKind::Senior)) {
        return {kRcTeachRefused, nullptr};
    }
    xUserGameInfo records = recordsOf(player);
    const rules::TeachOutcome outcome =
        rules::teach(records, context.server.templates(), teacherNo, studentNo, static_cast<rules::TeachKind>(kind));
    if (outcome.refusal) {
        return {outcome.shortage ? kRcTeachShort : kRcTeachRefused, nullptr};
    }
    cJSON* info = player.userInfo();
    setText(info, "gd", std::to_string(records.ui.gd));
    setInt(info, "rb", records.ui.rb);
    for (const std::int32_t heroNo : {teacherNo, studentNo}) {
        const xOwnHero* hero = records.getOwnHeroAtHeroNo(heroNo);
        cJSON* entry = heroEntry(player, heroNo);
        if (!hero || !entry) {
            continue;
        }
        const std::pair<const char*, std::int32_t> values[] = {
            {"lv", hero->lv},   {"pel", hero->pel}, {"mel", hero->mel}, {"sel", hero->sel}, {"hel", hero->hel},
            {"arp", hero->arp}, {"arm", hero->arm}, {"ars", hero->ars}, {"tc", hero->tc}};
        for (const auto& [key, value] : values) {
            setInt(entry, key, value);
        }
        setText(entry, "xp", std::to_string(hero->xp));
    }
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration heroCommands([](CommandRegistry& registry) {
    registry.add(kCommandEquip, equip);
    registry.add(kCommandCombatValues, combatantData);
    registry.add(kCommandTeach, teach);
});

}  // namespace server
