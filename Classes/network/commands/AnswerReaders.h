// The small objects that answers of several areas carry: an owned item, an owned pet, an opened ruin and
// a reward entry. An object that is absent or has no members reads as none.
#pragma once

#include <cstdint>
#include <optional>

#include "data/json/JsonValue.h"
#include "data/state/OwnRecords.h"
#include "data/state/ResultRecords.h"

std::optional<xOwnItem> ownItemDataProcess(JsonValue json);
std::optional<xOwnPet> ownPetDataProcess(JsonValue json);
std::optional<xOpendRuinsData> openRuinDataProcess(JsonValue json);
std::optional<xOpendHeavenRuinsData> heavenOpenRuinDataProcess(JsonValue json);

xGiftType readGiftType(JsonValue json);
