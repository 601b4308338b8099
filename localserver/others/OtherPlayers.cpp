/*
 * Finds another player among the fixtures or the stored players and writes a player's heroes as
 * JSON. Both lookups ask the fixtures first and search the store only when that fails; either way
 * the result holds its own copy of the records, so changing it leaves the source alone.
 * heroListAnswer works on such records whatever their source, and builds each entry by resolving
 * the own numbers a hero holds into items and a beast from the same records.
 */
#include "localserver/others/OtherPlayers.h"

#include <array>
#include <string>

#include "data/json/JsonValue.h"
#include "data/state/UserData.h"
#include "localserver/GameServer.h"

namespace server::others {
namespace {

OtherPlayer fromFixture(const FixturePlayer& fixture) {
    return {.memberId = fixture.memberId, .picture = fixture.picture, .fixture = true, .records = fixture.records};
}

OtherPlayer fromStored(const PlayerRecord& player) {
    OtherPlayer other{.memberId = player.memberId, .picture = "", .fixture = false, .records = player.game};
    // The user number is taken from the player record itself, so records.uno holds for stored
    // players as it does for fixtures.
    other.records.uno = player.userNo;
    return other;
}

// Loads every stored player first, so that those not yet in memory are found too. Skips self,
// which excludes nobody when null, and players without a character, then returns the first match.
template <typename Matches>
std::optional<OtherPlayer> findStored(GameServer& server, const PlayerRecord* self, Matches matches) {
    PlayerStore& players = server.players();
    players.loadAll();
    for (const auto& [memberId, other] : players.loaded()) {
        if (other.get() != self && other->hasCharacter && matches(*other)) {
            return fromStored(*other);
        }
    }
    return std::nullopt;
}

// The slots in the order of EquipSlot, by the letter of their keys.
constexpr std::array<std::pair<EquipSlot, char>, 6> kEquipKeys{{{EquipSlot::Weapon, 'w'},
                                                                {EquipSlot::Armour, 'a'},
                                                                {EquipSlot::Helmet, 'h'},
                                                                {EquipSlot::Shoes, 's'},
                                                                {EquipSlot::Ring, 'r'},
                                                                {EquipSlot::Necklace, 'n'}}};
// Types 0 to 17. Type 0 is never added to, so dbp0 is always 0.
constexpr int kBeastValueTypes = 18;

void setKey(cJSON* object, const std::string& key, std::int64_t value) {
    setInt(object, key.c_str(), value);
}

// The hero must belong to these records, since its own numbers are looked up there. Empty slots
// are written out as well, so each entry has the same keys.
cJSON* heroEntry(const xUserGameInfo& records, const xOwnHero& hero) {
    cJSON* entry = cJSON_CreateObject();
    setInt(entry, "hn", hero.hn);
    setInt(entry, "lv", hero.lv);
    // Written as text to keep every digit; cJSON holds numbers as doubles.
    setText(entry, "xp", std::to_string(hero.xp));
    setInt(entry, "pel", hero.pel);
    setInt(entry, "mel", hero.mel);
    setInt(entry, "sel", hero.sel);
    setInt(entry, "hel", hero.hel);
    for (const auto& [slot, letter] : kEquipKeys) {
        const xOwnItem* item = records.getOwnItemAtOwnerItemNo(hero.equipped(slot));
        // The weapon's keys become eqwin, eqwst and eqwplv.
        const std::string key = std::string("eq") + letter;
        setKey(entry, key + "in", item == nullptr ? 0 : item->in);
        setKey(entry, key + "st", item == nullptr ? 0 : item->de);
        setKey(entry, key + "plv", item == nullptr ? 0 : item->plv);
    }
    for (size_t i = 0; i < hero.soul.size(); ++i) {
        // 0 marks an empty slot and is not looked up; a number that finds no item is shown as
        // empty too.
        const xOwnItem* soul = hero.soul[i] == 0 ? nullptr : records.getOwnItemAtOwnerItemNo(hero.soul[i]);
        const std::string key = "soul" + std::to_string(i + 1);
        setKey(entry, key + "in", soul == nullptr ? 0 : soul->in);
        setKey(entry, key + "xp", soul == nullptr ? 0 : soul->xp);
    }
    setInt(entry, "pos", hero.pos);
    setInt(entry, "lcudn", records.ui.lcudn);
    for (size_t i = 0; i < hero.ds.size(); ++i) {
        const xOwnItem* stone = hero.ds[i] == 0 ? nullptr : records.getOwnItemAtOwnerItemNo(hero.ds[i]);
        // Stands in for a missing stone, so an empty slot shows the values of a newly made item.
        const xOwnItem none;
        const xOwnItem& shown = stone == nullptr ? none : *stone;
        const std::string key = "ds" + std::to_string(i + 1);
        setKey(entry, key + "lv", shown.dslv);
        setKey(entry, key + "p1t", shown.dsp1t);
        setKey(entry, key + "p1v", shown.dsp1v);
        setKey(entry, key + "p2t", shown.dsp2t);
        setKey(entry, key + "p2v", shown.dsp2v);
        setKey(entry, key + "p3t", shown.dsp3t);
        setKey(entry, key + "p3v", shown.dsp3v);
    }
    const xOwnDivineBeastData* beast = hero.db == 0 ? nullptr : records.getDivineBeastOwnBeastNo(hero.db);
    setInt(entry, "dbno", beast == nullptr ? 0 : beast->odbno);
    // A beast's value of an attribute type is what its properties of that type add up to.
    std::array<std::int64_t, kBeastValueTypes> values{};
    // Without a beast the loop does not run and all the sums stay 0. Two properties of type 4
    // worth 27 and 39 would give dbp4 = 66. Types outside 1 to 17 are left out, which keeps the
    // index inside the array.
    for (size_t slot = 0; beast != nullptr && slot < beast->propType.size(); ++slot) {
        const std::int32_t type = beast->propType[slot];
        if (type > 0 && type < kBeastValueTypes) {
            values[static_cast<size_t>(type)] += beast->propValue[slot];
        }
    }
    for (int type = 0; type < kBeastValueTypes; ++type) {
        setKey(entry, "dbp" + std::to_string(type), values[static_cast<size_t>(type)]);
    }
    return entry;
}

cJSON* petEntry(const xOwnPet& pet) {
    cJSON* entry = cJSON_CreateObject();
    setInt(entry, "opn", pet.opn);
    setInt(entry, "lv", pet.lv);
    setInt(entry, "xp", pet.xp);
    setInt(entry, "bulv", pet.bulv);
    setInt(entry, "p1t", pet.p1t);
    setInt(entry, "p2t", pet.p2t);
    setInt(entry, "p3t", pet.p3t);
    setInt(entry, "rpc", pet.rpc);
    setInt(entry, "lpt", pet.lpt);
    setInt(entry, "stlv", pet.stlv);
    setInt(entry, "p1r", pet.p1r);
    setInt(entry, "p2r", pet.p2r);
    setInt(entry, "p3r", pet.p3r);
    return entry;
}

}  // namespace

std::optional<OtherPlayer> findOtherPlayer(GameServer& server, std::int32_t userNo, const PlayerRecord* self) {
    // A fixture's number is answered here without loading the store. self plays no part in this
    // step.
    if (const FixturePlayer* fixture = server.fixtures().byUserNo(userNo)) {
        return fromFixture(*fixture);
    }
    return findStored(server, self, [&](const PlayerRecord& player) { return player.userNo == userNo; });
}

std::optional<OtherPlayer> findOtherPlayerByNickname(GameServer& server, std::string_view nickname,
                                                     const PlayerRecord* self) {
    // An empty name would otherwise match a stored player whose nickname is empty.
    if (nickname.empty()) {
        return std::nullopt;
    }
    if (const FixturePlayer* fixture = server.fixtures().byNickname(nickname)) {
        return fromFixture(*fixture);
    }
    return findStored(server, self, [&](const PlayerRecord& player) { return player.game.ui.um == nickname; });
}

JsonPtr heroListAnswer(const xUserGameInfo& records) {
    JsonPtr list(cJSON_CreateArray());
    const xOwnHero* mainHero = nullptr;
    for (const xOwnHero& hero : records.ownHeroes) {
        // The first hero with a main hero's number wins. If there is none, the list simply keeps
        // the order of the records.
        if (hero.hn <= kMaxMainHeroNo) {
            mainHero = &hero;
            break;
        }
    }
    if (mainHero != nullptr) {
        cJSON_AddItemToArray(list.get(), heroEntry(records, *mainHero));
    }
    for (const xOwnHero& hero : records.ownHeroes) {
        // Compares addresses, not hero numbers, so only the very entry already written is left
        // out. This needs both loops to walk the same vector by reference.
        if (&hero != mainHero) {
            cJSON_AddItemToArray(list.get(), heroEntry(records, hero));
        }
    }
    // With no heroes there is no first entry, and the pet is not written at all.
    if (cJSON* first = cJSON_GetArrayItem(list.get(), 0)) {
        // An opn of 0 means no pet in use. The "pet" key is then absent rather than empty, as it
        // is when the number finds no pet.
        if (const xOwnPet* pet = records.ui.opn == 0 ? nullptr : records.getOwnPetAtOwnPetNo(records.ui.opn)) {
            cJSON_AddItemToObject(first, "pet", petEntry(*pet));
        }
    }
    return list;
}

}  // namespace server::others
