// The answers of the hero area.
#include "network/commands/HeroNetwork.h"

#include <string>

#include "data/protocol/DivineBeastCommands.h"
#include "data/protocol/HeroCommands.h"
#include "data/protocol/PetCommands.h"
#include "data/protocol/PetHatchCommands.h"
#include "data/protocol/PubCommands.h"
#include "data/state/UserGameInfo.h"
#include "network/commands/AnswerReaders.h"

namespace {

// Reads the answers of the hero, pet and divine-beast commands. dispatchResults checks the
// envelope and calls resultProcess, which stores into fields of HeroNetwork, except that the
// opened hidden slot and the pet encyclopedia go straight into the shared ex_pUserGameInfo.
// Several commands share the pet, item and bonus gold fields, so a caller has to read them before
// another of those commands is processed.
constexpr std::array<char, 6> kEquipmentLetters = {'w', 'a', 'h', 's', 'r', 'n'};

xFriendOwnHero friendOwnHero(JsonValue json) {
    xFriendOwnHero hero{
        .hn = json["hn"].toInt32(),
        .lv = json["lv"].toInt32(),
        .xp = parseDecimalInt64(json["xp"].toString()),
        .pel = json["pel"].toInt32(),
        .mel = json["mel"].toInt32(),
        .sel = json["sel"].toInt32(),
        .hel = json["hel"].toInt32(),
    };
    // The letters and the equipment array both have six entries and must grow together, or this
    // index runs past the array.
    for (size_t slot = 0; slot < kEquipmentLetters.size(); ++slot) {
        // The letter's position is the slot: 0 reads "eqwin", "eqwst" and "eqwplv", 5 reads
        // "eqnin" and so on. The std::string is needed because a literal plus a char would be
        // pointer arithmetic.
        const std::string eq = std::string("eq") + kEquipmentLetters[slot];
        hero.equipment[slot] = {
            .itemNo = json[eq + "in"].toInt32(),
            .strengthen = json[eq + "st"].toInt32(),
            .plating = json[eq + "plv"].toInt32(),
        };
    }
    for (size_t i = 0; i < hero.souls.size(); ++i) {
        // Keys count from 1 but the array from 0, so index 0 reads "soul1in" and index 7
        // "soul8in".
        const std::string soul = "soul" + std::to_string(i + 1);
        hero.souls[i] = {.itemNo = json[soul + "in"].toInt32(), .xp = json[soul + "xp"].toInt32()};
    }
    hero.pos = json["pos"].toInt32();
    hero.lcudn = json["lcudn"].toInt32();
    for (size_t i = 0; i < hero.dragonStones.size(); ++i) {
        const std::string ds = "ds" + std::to_string(i + 1);
        hero.dragonStones[i] = {
            .lv = json[ds + "lv"].toInt32(),
            .p1t = json[ds + "p1t"].toInt32(),
            .p1v = json[ds + "p1v"].toInt32(),
            .p2t = json[ds + "p2t"].toInt32(),
            .p2v = json[ds + "p2v"].toInt32(),
            .p3t = json[ds + "p3t"].toInt32(),
            .p3v = json[ds + "p3v"].toInt32(),
        };
    }
    hero.dbno = json["dbno"].toInt32();
    for (size_t i = 0; i < hero.dbp.size(); ++i) {
        // These keys count from 0, unlike the souls and dragon stones, so the index is used
        // unchanged.
        hero.dbp[i] = json["dbp" + std::to_string(i)].toInt32();
    }
    hero.pet = ownPetDataProcess(json["pet"]).value_or(xOwnPet{});
    return hero;
}

}  // namespace

// No filter is passed, unlike in GuildNetwork. A failed result leaves the fields with the values
// of an earlier answer, so check getRcValue before reading them.
void HeroNetwork::resposeDataPacketProcess(JsonValue reply) {
    dispatchResults(reply, RsGate::ZeroOrTwo,
                    [this](const xCommonResultsData& result) { resultProcess(result.cmd, result.rd); });
}

void HeroNetwork::resultProcess(int32_t command, JsonValue rd) {
    switch (command) {
        case protocol::kHireHero:
            m_pHiredHero = readOwnHero(rd);
            break;
        case protocol::kOtherPlayersHeroes: {
            auto list = std::make_unique<xFriendOwnHeroList>();
            // The body itself is the array here; there is no "list" key around it.
            for (const JsonValue hero : rd) {
                list->m_arrHero.push_back(friendOwnHero(hero));
            }
            m_pFriendOwnHeroList = std::move(list);
            break;
        }
        case protocol::kOpenHiddenSlot:
            // The screen re-sorts the owned items and rebuilds the bag afterwards.
            for (const JsonValue element : rd["rilist"]) {
                if (auto item = ownItemDataProcess(element)) {
                    // Items are appended to those already owned, so processing the same answer
                    // twice would add them twice. Elements that yield no item are skipped.
                    ex_pUserGameInfo->ownItems.push_back(*item);
                }
            }
            break;
        case protocol::kPromotePet:
            m_upbringResult = {.xp = rd["xp"].toInt32(), .rpc = rd["rpc"].toInt32(), .lpt = rd["lpt"].toInt32()};
            break;
        case protocol::kCreatePet:
            m_nBonusGold = rd["frgd"].toInt32();
            // The optional is assigned even when empty, which clears the pet of an earlier answer.
            m_pPetResult = ownPetDataProcess(rd["opd"]);  // none: the synthesis failed
            m_pItemResult = ownItemDataProcess(rd["fri"]);
            break;
        case protocol::kBuildupPet:
            m_nBonusGold = rd["frgd"].toInt32();
            // A build-up reports its outcome in this number and leaves m_pPetResult alone, so that
            // may still hold an older pet.
            m_nSuccess = rd["success"].toInt32();
            m_pItemResult = ownItemDataProcess(rd["fri"]);
            break;
        case protocol::kHatchPet:
            m_pPetResult = ownPetDataProcess(rd["opd"]);
            break;
        case protocol::kPetEncyclopedia:
            // The check comes before the clearing, so an answer without numbers keeps the list
            // already known.
            if (rd["petnos"].hasElements()) {
                std::vector<int32_t>& seen = ex_pUserGameInfo->petEncyclopedia;
                seen.clear();
                for (const JsonValue petNo : rd["petnos"]) {
                    seen.push_back(petNo.toInt32());
                }
            }
            break;
        case protocol::kChangePetProperty:
        case protocol::kReincarnatePet:
            // Both commands deliver the pet under "pet", whereas creating and hatching use "opd".
            m_pPetResult = ownPetDataProcess(rd["pet"]);
            break;
        case protocol::kStimulatePet:
            m_nBonusGold = rd["frgd"].toInt32();
            m_pPetResult = ownPetDataProcess(rd["pet"]);  // none: the stimulant failed
            m_pItemResult = ownItemDataProcess(rd["fri"]);
            break;
        case protocol::kBeastAttributeOpen:
        case protocol::kBeastAttributeChange:
            // Only the type and value are kept, so the caller has to remember which beast and slot
            // it asked for.
            m_nAttributeType = rd["pt"].toInt32();
            m_nAttributeValue = rd["pv"].toInt32();
            break;
        default:
            break;
    }
}
