// The builders of the hero, pet and divine-beast area.
#include "network/commands/HeroNetwork.h"

#include "data/protocol/DivineBeastCommands.h"
#include "data/protocol/HeroCommands.h"
#include "data/protocol/PetCommands.h"
#include "data/protocol/PetHatchCommands.h"
#include "data/protocol/PubCommands.h"

// Builds the request texts for heroes, pets and divine beasts. Each method pairs a command number
// with its parameters and returns what buildRequest makes of them, without checking ranges or
// touching the answer fields itself. The formation is sent as a plain array, where position
// carries the meaning; the other parameters go by key or are null. Commands that have a case in
// resultProcess leave their outcome in the getters or the shared user data, and the others bring
// back no stored values.
std::string HeroNetwork::getRequestHireHero(int32_t heroNo) {
    return buildRequest(protocol::kHireHero, {{"hn", heroNo}});
}

std::string HeroNetwork::getRequestFireHero(int32_t heroNo) {
    return buildRequest(protocol::kFireHero, {{"hn", heroNo}});
}

std::string HeroNetwork::getRequestSetFormation(const std::array<int32_t, 9>& positions, int32_t hidden) {
    // The array has ten entries without keys, so their order is the whole meaning. With hero 5 on
    // the first place and hero 7 hidden, entry 0 is 5 and entry 9 is 7. Empty places must stay in
    // as 0, or later heroes would shift forward.
    std::vector<RequestValue> entries(positions.begin(), positions.end());
    entries.emplace_back(hidden);
    return buildRequest(protocol::kSetFormation, RequestParams::array(std::move(entries)));
}

std::string HeroNetwork::getRequestTrainingTactics(int32_t tacticsNo) {
    return buildRequest(protocol::kTrainTactics, {{"tn", tacticsNo}});
}

std::string HeroNetwork::getRequestFriendOwnHeroList(int32_t userNo) {
    return buildRequest(protocol::kOtherPlayersHeroes, {{"uno", userNo}});
}

std::string HeroNetwork::getRequestHeroTeach(int32_t teacherNo, int32_t studentNo, int32_t teachType) {
    return buildRequest(protocol::kTeachHero, {{"thn", teacherNo}, {"shn", studentNo}, {"tt", teachType}});
}

// The answer's items are added to the shared owned items, not to a field with a getter.
std::string HeroNetwork::getRequestOpenSecretWeapon() {
    return buildRequest(protocol::kOpenHiddenSlot, RequestParams::null());
}

std::string HeroNetwork::getRequestEquipPet(int32_t ownPetNo) {
    return buildRequest(protocol::kEquipPet, {{"opn", ownPetNo}});
}

// Both amounts are sent as given and nothing here ties them to payType, so the caller has to keep
// the three in agreement.
std::string HeroNetwork::getRequestPromotePet(int32_t ownPetNo, int32_t payType, int32_t gold, int32_t ruby) {
    return buildRequest(protocol::kPromotePet, {{"opn", ownPetNo}, {"ptype", payType}, {"gd", gold}, {"rb", ruby}});
}

// The main pet comes first and the material second, as in build-up and stimulation. Both are
// int32_t, so swapped arguments compile and would exchange the two roles.
std::string HeroNetwork::getRequestCreatePet(int32_t mainOwnPetNo, int32_t materialOwnPetNo) {
    return buildRequest(protocol::kCreatePet, {{"mainopn", mainOwnPetNo}, {"subopn", materialOwnPetNo}});
}

std::string HeroNetwork::getRequestBuildupPet(int32_t mainOwnPetNo, int32_t materialOwnPetNo) {
    return buildRequest(protocol::kBuildupPet, {{"mainopn", mainOwnPetNo}, {"subopn", materialOwnPetNo}});
}

// The fields go out unchanged, so the caller adds the 1 to the egg kind: kind 0 has to be stored
// as hatchType 1.
std::string HeroNetwork::getRequestHatchPet(const PetHatchRequest& hatch) {
    return buildRequest(protocol::kHatchPet, {{"htype", hatch.hatchType},
                                              {"ctype", hatch.costType},
                                              {"gd", hatch.gold},
                                              {"dia", hatch.dia},
                                              {"rb", hatch.ruby}});
}

// resultProcess has no case for this command, so the new slot count is not stored from the answer.
std::string HeroNetwork::getRequestUnlockPetSlot(int32_t newSlotCount, int32_t ruby) {
    return buildRequest(protocol::kUnlockPetSlot, {{"newslotcnt", newSlotCount}, {"rb", ruby}});
}

// A non-empty answer replaces the whole shared encyclopedia list instead of adding to it.
std::string HeroNetwork::getRequestPetEncyclopedia() {
    return buildRequest(protocol::kPetEncyclopedia, RequestParams::null());
}

std::string HeroNetwork::getRequestPetChangePetProperty(int32_t ownPetNo) {
    return buildRequest(protocol::kChangePetProperty, {{"opn", ownPetNo}});
}

std::string HeroNetwork::getRequestPetStimulant(int32_t mainOwnPetNo, int32_t materialOwnPetNo) {
    return buildRequest(protocol::kStimulatePet, {{"mainopn", mainOwnPetNo}, {"subopn", materialOwnPetNo}});
}

// This sends the reincarnation command. Its pet lands in the same field as that of the plain
// property change, so getPetResult serves both and holds the later one.
std::string HeroNetwork::getRequestPetHighChangePetProperty(int32_t ownPetNo, int32_t ruby, int32_t fixProperties) {
    return buildRequest(protocol::kReincarnatePet, {{"opn", ownPetNo}, {"rb", ruby}, {"fp", fixProperties}});
}

// Summoning takes a beast number under "dbno", while the other beast requests take the number of
// an owned beast under "odbno"; the two are not interchangeable.
std::string HeroNetwork::getRequestBeastSummon(int32_t beastNo) {
    return buildRequest(protocol::kBeastSummon, {{"dbno", beastNo}});
}

std::string HeroNetwork::getRequestBeastEquip(int32_t ownBeastNo, int32_t heroNo) {
    return buildRequest(protocol::kBeastEquip, {{"odbno", ownBeastNo}, {"hn", heroNo}});
}

std::string HeroNetwork::getRequestBeastAttributeOpen(int32_t ownBeastNo, int32_t slot) {
    return buildRequest(protocol::kBeastAttributeOpen, {{"odbno", ownBeastNo}, {"pn", slot}});
}

// The type sent as "pt" is separate from the "pt" of the answer, which getAttributeType returns.
std::string HeroNetwork::getRequestBeastAttributeChange(int32_t ownBeastNo, int32_t slot, int32_t attributeType,
                                                        int32_t ruby) {
    return buildRequest(protocol::kBeastAttributeChange,
                        {{"odbno", ownBeastNo}, {"pn", slot}, {"pt", attributeType}, {"rb", ruby}});
}

std::string HeroNetwork::getRequestBeastStrength(int32_t ownBeastNo, int32_t newLevel) {
    return buildRequest(protocol::kBeastStrengthen, {{"odbno", ownBeastNo}, {"stlv", newLevel}});
}

// Old and new kind together tell the action. For slot 3, putting kind 2 into an empty place sends
// "eqde" 0 and "de" 2, taking it out again sends 2 and 0, and a swap has both non-zero. The caller
// must therefore fill previousKind before it changes its own copy of the slot.
std::string HeroNetwork::getRequestThingsEquip(const DivineItemPlacement& placement) {
    return buildRequest(protocol::kDivineItemEquip, {{"odbno", placement.ownBeastNo},
                                                     {"eqde", placement.previousKind},
                                                     {"de", placement.newKind},
                                                     {"pn", placement.slot}});
}
