/*
 * Turns JSON objects shared by several answers into records. The four optional readers test
 * hasElements before they hand the object to its field reader, so callers can tell "nothing sent"
 * from a record of zeros.
 */
#include "network/commands/AnswerReaders.h"

std::optional<xOwnItem> ownItemDataProcess(JsonValue json) {
    if (!json.hasElements()) {
        return std::nullopt;
    }
    return readOwnItem(json);
}

std::optional<xOwnPet> ownPetDataProcess(JsonValue json) {
    if (!json.hasElements()) {
        return std::nullopt;
    }
    return readOwnPet(json);
}

std::optional<xOpendRuinsData> openRuinDataProcess(JsonValue json) {
    if (!json.hasElements()) {
        return std::nullopt;
    }
    return readOpendRuinsData(json);
}

std::optional<xOpendHeavenRuinsData> heavenOpenRuinDataProcess(JsonValue json) {
    if (!json.hasElements()) {
        return std::nullopt;
    }
    return readOpendHeavenRuinsData(json);
}

// No emptiness test here: the caller gets a record whatever the entry holds.
xGiftType readGiftType(JsonValue json) {
    return {
        .m_nGiftType = json["rgt"].toInt32(),
        .m_nPrimaryNo = json["rpn"].toInt32(),
        .m_nCount = json["rcnt"].toInt32(),
        .m_nEtc1 = json["etc1"].toInt32(),
    };
}
