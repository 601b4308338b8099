// The builders of the hero, pet and divine-beast area.
#include "network/commands/HeroNetwork.h"

#include "data/protocol/HeroCommands.h"

std::string HeroNetwork::getRequestHireHero(int32_t heroNo) {
    return buildRequest(5003, {{"hn", heroNo}});
}

std::string HeroNetwork::getRequestFireHero(int32_t heroNo) {
    return buildRequest(protocol::kFireHero, {{"hn", heroNo}});
}

std::string HeroNetwork::getRequestSetFormation(const std::array<int32_t, 9>& positions, int32_t hidden) {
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

std::string HeroNetwork::getRequestOpenSecretWeapon() {
    return buildRequest(protocol::kOpenHiddenSlot, RequestParams::null());
}

std::string HeroNetwork::getRequestEquipPet(int32_t ownPetNo) {
    return buildRequest(5021, {{"opn", ownPetNo}});
}

std::string HeroNetwork::getRequestPromotePet(int32_t ownPetNo, int32_t payType, int32_t gold, int32_t ruby) {
    return buildRequest(5022, {{"opn", ownPetNo}, {"ptype", payType}, {"gd", gold}, {"rb", ruby}});
}

std::string HeroNetwork::getRequestCreatePet(int32_t mainOwnPetNo, int32_t materialOwnPetNo) {
    return buildRequest(5023, {{"mainopn", mainOwnPetNo}, {"subopn", materialOwnPetNo}});
}

std::string HeroNetwork::getRequestBuildupPet(int32_t mainOwnPetNo, int32_t materialOwnPetNo) {
    return buildRequest(5024, {{"mainopn", mainOwnPetNo}, {"subopn", materialOwnPetNo}});
}

std::string HeroNetwork::getRequestHatchPet(const PetHatchRequest& hatch) {
    return buildRequest(5025, {{"htype", hatch.hatchType},
                               {"ctype", hatch.costType},
                               {"gd", hatch.gold},
                               {"dia", hatch.dia},
                               {"rb", hatch.ruby}});
}

std::string HeroNetwork::getRequestUnlockPetSlot(int32_t newSlotCount, int32_t ruby) {
    return buildRequest(5026, {{"newslotcnt", newSlotCount}, {"rb", ruby}});
}

std::string HeroNetwork::getRequestPetEncyclopedia() {
    return buildRequest(5027, RequestParams::null());
}

std::string HeroNetwork::getRequestPetChangePetProperty(int32_t ownPetNo) {
    return buildRequest(5028, {{"opn", ownPetNo}});
}

std::string HeroNetwork::getRequestPetStimulant(int32_t mainOwnPetNo, int32_t materialOwnPetNo) {
    return buildRequest(5029, {{"mainopn", mainOwnPetNo}, {"subopn", materialOwnPetNo}});
}

std::string HeroNetwork::getRequestPetHighChangePetProperty(int32_t ownPetNo, int32_t ruby, int32_t fixProperties) {
    return buildRequest(5030, {{"opn", ownPetNo}, {"rb", ruby}, {"fp", fixProperties}});
}

std::string HeroNetwork::getRequestBeastSummon(int32_t beastNo) {
    return buildRequest(5031, {{"dbno", beastNo}});
}

std::string HeroNetwork::getRequestBeastEquip(int32_t ownBeastNo, int32_t heroNo) {
    return buildRequest(5032, {{"odbno", ownBeastNo}, {"hn", heroNo}});
}

std::string HeroNetwork::getRequestBeastAttributeOpen(int32_t ownBeastNo, int32_t slot) {
    return buildRequest(5033, {{"odbno", ownBeastNo}, {"pn", slot}});
}

std::string HeroNetwork::getRequestBeastAttributeChange(int32_t ownBeastNo, int32_t slot, int32_t attributeType,
                                                        int32_t ruby) {
    return buildRequest(5034, {{"odbno", ownBeastNo}, {"pn", slot}, {"pt", attributeType}, {"rb", ruby}});
}

std::string HeroNetwork::getRequestBeastStrength(int32_t ownBeastNo, int32_t newLevel) {
    return buildRequest(5035, {{"odbno", ownBeastNo}, {"stlv", newLevel}});
}

std::string HeroNetwork::getRequestThingsEquip(const DivineItemPlacement& placement) {
    return buildRequest(5036, {{"odbno", placement.ownBeastNo},
                               {"eqde", placement.previousKind},
                               {"de", placement.newKind},
                               {"pn", placement.slot}});
}
