#include "network/commands/CombatScript.h"

#include <string>

#include "data/json/JsonValue.h"
#include "network/commands/CombatNetwork.h"

namespace {

constexpr uint32_t kAmountBits = 20;
constexpr uint32_t kAmountMask = (1u << kAmountBits) - 1;

xEffectData decodeEffect(int32_t target, int32_t type, int32_t value) {
    xEffectData effect{.m_nTarget = target, .m_nType = type};
    if (value == 0) {
        return effect;
    }
    if (type == kEffectStateBitsOn || type == kEffectStateBitsOff) {
        effect.m_nValue = value;
        return effect;
    }
    // The shift ignores the sign: a negative value has its top bit in the second field.
    const auto bits = static_cast<uint32_t>(value);
    effect.m_nSecond = static_cast<int32_t>(bits >> kAmountBits);
    effect.m_nValue = static_cast<int32_t>(bits & kAmountMask);
    return effect;
}

// An effect list: inner arrays [target, type1, value1, type2, value2, …]. A type without its value at the
// end of an inner array is outside the protocol and is dropped.
void effectListProcess(JsonValue json, std::vector<xEffectData>& list) {
    for (const JsonValue inner : json) {
        const int32_t target = inner.at(0).toInt32();
        for (size_t i = 1; i + 1 < inner.size(); i += 2) {
            list.push_back(decodeEffect(target, inner.at(i).toInt32(), inner.at(i + 1).toInt32()));
        }
    }
}

xActionData actionProcess(JsonValue json) {
    xActionData action{
        .m_nActor = json["a"].toInt32(),
        .m_nTarget = json["t"].toInt32(),
        .m_nActionType = json["y"].toInt32(),
        .m_nEntrancePos = json["epos"].toInt32(),
    };
    effectListProcess(json["p"], action.m_arrPrevEffect);
    effectListProcess(json["e"], action.m_arrEffect);
    effectListProcess(json["o"], action.m_arrAfterEffect);
    return action;
}

void combatantsProcess(JsonValue json, std::vector<xCombatantData>& side) {
    for (const JsonValue fighter : json) {
        side.push_back({
            .m_nCharacterId = fighter["c"].toInt32(),
            .m_nPosition = fighter["p"].toInt32(),
            .m_llCurrentHp = parseDecimalInt64(fighter["ch"].toString()),
            .m_llMaxHp = parseDecimalInt64(fighter["mh"].toString()),
            .m_nMorale = fighter["r"].toInt32(),
            .m_nLevel = fighter["l"].toInt32(),
            .m_nPn = fighter["pn"].toInt32(),
            .m_nPl = fighter["pl"].toInt32(),
            .m_nPb = fighter["pb"].toInt32(),
        });
    }
}

// "ri1" carries the dragon-stone fields; "ri2" to "ri4" carry number, item, count and degree only.
enum class RewardItemFields { WithDragonStone, Plain };

xOwnItem rewardItemProcess(JsonValue json, RewardItemFields fields) {
    xOwnItem item;
    if (!json.hasElements()) {
        return item;
    }
    item.on = json["on"].toInt32();
    item.in = json["in"].toInt32();
    item.cnt = json["cnt"].toInt32();
    item.de = json["de"].toInt32();
    if (fields == RewardItemFields::WithDragonStone) {
        item.dslv = json["dslv"].toInt32();
        item.dsp1t = json["dsp1t"].toInt32();
        item.dsp1v = json["dsp1v"].toInt32();
        item.dsp2t = json["dsp2t"].toInt32();
        item.dsp2v = json["dsp2v"].toInt32();
        item.dsp3t = json["dsp3t"].toInt32();
        item.dsp3v = json["dsp3v"].toInt32();
    }
    return item;
}

}  // namespace

const xTurnData* xCombatData::getTurnData(int32_t index) const {
    if (static_cast<uint32_t>(index) >= m_arrTurn.size()) {
        return nullptr;
    }
    return &m_arrTurn[static_cast<size_t>(index)];
}

void CombatNetwork::combatPacketProcess(JsonValue json, xCombatData& data) {
    data.m_nCombatType = json["ct"].toInt32();
    data.m_nVersus = json["vs"].toInt32();
    combatantsProcess(json["f"], data.m_arrFriend);
    combatantsProcess(json["e"], data.m_arrEnemy);
    for (const JsonValue turnJson : json["t"]) {
        xTurnData& turn = data.m_arrTurn.emplace_back();
        for (const JsonValue actionJson : turnJson["a"]) {
            turn.m_arrAction.push_back(actionProcess(actionJson));
        }
    }

    data.m_nRewardXp = json["rxp"].toInt32();
    data.m_nRewardGold = json["rgd"].toInt32();
    data.m_nRewardRuby = json["rrb"].toInt32();
    data.m_nRewardSpecialPoint = json["rsp"].toInt32();
    data.m_nRewardHonor = json["rhr"].toInt32();
    data.m_nRewardSps = json["rsps"].toInt32();
    data.m_rewardItem1 = rewardItemProcess(json["ri1"], RewardItemFields::WithDragonStone);
    data.m_rewardItem2 = rewardItemProcess(json["ri2"], RewardItemFields::Plain);
    data.m_rewardItem3 = rewardItemProcess(json["ri3"], RewardItemFields::Plain);
    data.m_rewardItem4 = rewardItemProcess(json["ri4"], RewardItemFields::Plain);
    data.m_nQuestProgress1 = json["qpn1"].toInt32();
    data.m_nQuestProgress2 = json["qpn2"].toInt32();
    data.m_nQuestProgress3 = json["qpn3"].toInt32();
    data.m_nFriendRanking = json["frk"].toInt32();
    data.m_nEnemyRanking = json["erk"].toInt32();
    data.m_nVictoryPoint = json["vp"].toInt32();
    data.m_nAllGold = json["agd"].toInt32();
    data.m_nDungeonLoseMaxCnt = json["dlmc"].toInt32();
    data.m_nTodayDungeonLoseCnt = json["tdlc"].toInt32();
    data.m_nCurEnergy = json["ce"].toInt32();
    data.m_nExtraEnergy = json["ee"].toInt32();
    data.m_nEnergyUnitRechargeTime = json["eurt"].toInt32();
    data.m_nFree = json["free"].toInt32();
    data.m_nLuckyTicket = json["lt"].toInt32();
    data.m_nNow = json["now"].toInt32(1);
    data.m_nSkip = json["bskip"].toInt32();
    data.m_nLuckyTicketNo = json["ln"].toInt32();
    data.m_nLuckyGiftType = json["lgt"].toInt32();
    data.m_nLuckyGiftNo = json["lgn"].toInt32();
    for (size_t i = 0; i < data.m_nLuckyGiftCnt.size(); ++i) {
        data.m_nLuckyGiftCnt[i] = json["lgc" + std::to_string(i + 1)].toInt32();
    }
    data.m_nLtrr = json["ltrr"].toInt32();
}
