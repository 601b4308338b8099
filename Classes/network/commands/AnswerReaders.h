// The small objects that answers of several areas carry: an owned item, an owned pet, an opened ruin and
// a reward entry. An object that is absent or has no members reads as none.
#pragma once

#include <cstdint>
#include <optional>

#include "data/json/JsonValue.h"
#include "data/state/OwnRecords.h"

std::optional<xOwnItem> ownItemDataProcess(JsonValue json);
std::optional<xOwnPet> ownPetDataProcess(JsonValue json);
std::optional<xOpendRuinsData> openRuinDataProcess(JsonValue json);
std::optional<xOpendHeavenRuinsData> heavenOpenRuinDataProcess(JsonValue json);

// One reward entry.
struct xGiftType {
    int32_t m_nGiftType = 0;   // "rgt"
    int32_t m_nPrimaryNo = 0;  // "rpn": item kind or beast number
    int32_t m_nCount = 0;      // "rcnt"
    int32_t m_nEtc1 = 0;       // "etc1"
};
xGiftType readGiftType(JsonValue json);
