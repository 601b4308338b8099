/*
 * Reads and writes the nine event windows under composed keys and answers whether one is on. A
 * window's position in the array ties together its enum value, its key and its kind, rate or flag,
 * so all three must stay in the same order.
 */
#include "data/state/MultipleEffectData.h"

#include <algorithm>
#include <string>

#include <cjson/cJSON.h>

#include "data/json/JsonValue.h"
#include "data/state/UserGameInfo.h"

namespace {

// Each window's keys: a prefix ("mc" for rates, "lc" for flags), the command and a suffix per field.
struct WindowKey {
    const char* prefix;
    int code;
};
// Indexed by Window: entry 2, "mc" with 2005, belongs to kArmyTraining. A new window needs its
// entry at the same place as in the enum.
constexpr std::array<WindowKey, xMultipleEffectData::kWindowCount> kWindowKeys{{
    {"mc", 2001},
    {"mc", 2003},
    {"mc", 2005},
    {"mc", 2023},
    {"mc", 6004},
    {"mc", 6009},
    {"lc", 4022},
    {"lc", 4023},
    {"lc", 5025},
}};
// From this index on a window is a flag, so rate windows must all come before it.
constexpr size_t kFirstFlagWindow = xMultipleEffectData::kDragonStoneRefine;

}  // namespace

bool xMultipleEffectData::isOn(Window window, int32_t time, int32_t playerLevel) const {
    if (window >= kWindowCount) {
        return false;
    }
    const Span& span = windows[window];
    // A rate of 1.0 multiplies by nothing and counts as off, while 1.5 is on. A flag is on only at
    // exactly 1.
    const bool active = window >= kFirstFlagWindow ? span.value == 1.0 : span.value > 1.0;
    return active && span.start <= time && time < span.end && span.minLevel <= playerLevel &&
           playerLevel <= span.maxLevel;
}

bool xMultipleEffectData::IsArmytrainRewardMultipleTime(int32_t time) const {
    return isOn(kArmyTraining, time, ex_pUserGameInfo->ui.mhlv);
}

bool xMultipleEffectData::IsPirateRewardMultipleTime(int32_t time) const {
    return isOn(kPirateInvasion, time, ex_pUserGameInfo->ui.mhlv);
}

void readMultipleEffectData(JsonValue object, xMultipleEffectData& effects) {
    if (!object.hasElements()) {
        return;
    }
    for (size_t i = 0; i < xMultipleEffectData::kWindowCount; ++i) {
        // Window 0 gives "mc2001", hence the keys "mc2001r", "mc2001st", "mc2001et", "mc2001nlv"
        // and "mc2001xlv".
        const std::string key = kWindowKeys[i].prefix + std::to_string(kWindowKeys[i].code);
        xMultipleEffectData::Span& span = effects.windows[i];
        // A flag is an integer on the wire; a rate keeps its fraction.
        span.value = i >= kFirstFlagWindow ? object[key + "r"].toInt32() : object[key + "r"].toDouble();
        span.start = object[key + "st"].toInt32();
        span.end = object[key + "et"].toInt32();
        span.minLevel = object[key + "nlv"].toInt32();
        span.maxLevel = object[key + "xlv"].toInt32();
    }
}

void writeMultipleEffectData(const xMultipleEffectData& effects, cJSON* object) {
    // One value other than 0 in any window is enough for all windows to be written, including
    // those that are all 0.
    const bool none = std::all_of(effects.windows.begin(), effects.windows.end(), [](const auto& span) {
        return span.value == 0 && span.start == 0 && span.end == 0 && span.minLevel == 0 && span.maxLevel == 0;
    });
    if (none) {
        return;
    }
    for (size_t i = 0; i < xMultipleEffectData::kWindowCount; ++i) {
        const std::string key = kWindowKeys[i].prefix + std::to_string(kWindowKeys[i].code);
        const xMultipleEffectData::Span& span = effects.windows[i];
        cJSON_AddNumberToObject(object, (key + "r").c_str(), span.value);
        cJSON_AddNumberToObject(object, (key + "st").c_str(), span.start);
        cJSON_AddNumberToObject(object, (key + "et").c_str(), span.end);
        cJSON_AddNumberToObject(object, (key + "nlv").c_str(), span.minLevel);
        cJSON_AddNumberToObject(object, (key + "xlv").c_str(), span.maxLevel);
    }
}
