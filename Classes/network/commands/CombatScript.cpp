/*
 * Turns the JSON of one battle into an xCombatData. combatPacketProcess reads the fighters of both
 * sides, walks down from turns to actions to effects, and then hands the same JSON to
 * readBattleOutcome for the inherited outcome part. The fighter and turn lists are only appended
 * to here, so the caller must pass a fresh record or the old battle stays in front of the new one.
 */
#include "network/commands/CombatScript.h"

#include <string>

#include "data/json/JsonValue.h"
#include "network/commands/CombatNetwork.h"

namespace {

constexpr uint32_t kAmountBits = 20;
constexpr uint32_t kAmountMask = (1u << kAmountBits) - 1;

// Splits a packed value: 3145828 is 3 * 1048576 + 100 and gives m_nSecond 3 and m_nValue 100. The
// state-bit types must leave before the split, or their upper 12 bits would land in m_nSecond.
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
    // The unsigned shift fills with zeros, so -1 gives 4095 here and 1048575 below.
    effect.m_nSecond = static_cast<int32_t>(bits >> kAmountBits);
    effect.m_nValue = static_cast<int32_t>(bits & kAmountMask);
    return effect;
}

// An effect list: inner arrays [target, type1, value1, type2, value2, …]. A type without its value at the
// end of an inner array is outside the protocol and is dropped.
void effectListProcess(JsonValue json, std::vector<xEffectData>& list) {
    for (const JsonValue inner : json) {
        const int32_t target = inner.at(0).toInt32();
        // Testing i + 1 guards the value of each pair: [7, 3, 100, 5] yields type 3 with value
        // 100, and the lone 5 is left out.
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

}  // namespace

const xTurnData* xCombatData::getTurnData(int32_t index) const {
    // The cast turns -1 into 4294967295, so one comparison rejects both ends.
    if (static_cast<uint32_t>(index) >= m_arrTurn.size()) {
        return nullptr;
    }
    return &m_arrTurn[static_cast<size_t>(index)];
}

void CombatNetwork::combatPacketProcess(JsonValue json, xCombatData& data) {
    data.m_nCombatType = json["ct"].toInt32();
    combatantsProcess(json["f"], data.m_arrFriend);
    combatantsProcess(json["e"], data.m_arrEnemy);
    for (const JsonValue turnJson : json["t"]) {
        // A turn without actions still takes its place, which keeps getTurnData's index equal to
        // the position in the answer.
        xTurnData& turn = data.m_arrTurn.emplace_back();
        for (const JsonValue actionJson : turnJson["a"]) {
            turn.m_arrAction.push_back(actionProcess(actionJson));
        }
    }

    readBattleOutcome(json, data);
}
