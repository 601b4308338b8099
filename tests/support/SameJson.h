// Compares two JSON trees member by member, key order aside: each difference is reported with its path
// ("hl[2].xp"), a number and a decimal text of the same value count as different.
#pragma once

#include <string>
#include <vector>

#include <cjson/cJSON.h>

namespace testing_support {

inline void jsonDifferences(const cJSON* expected, const cJSON* actual, const std::string& path,
                            std::vector<std::string>& differences) {
    if (actual == nullptr) {
        differences.push_back(path + ": missing");
        return;
    }
    if ((expected->type & 0xFF) != (actual->type & 0xFF)) {
        differences.push_back(path + ": of another type");
        return;
    }
    if (cJSON_IsObject(expected)) {
        const cJSON* member = nullptr;
        cJSON_ArrayForEach(member, expected) {
            jsonDifferences(member, cJSON_GetObjectItemCaseSensitive(actual, member->string),
                            path + (path.empty() ? "" : ".") + member->string, differences);
        }
        cJSON_ArrayForEach(member, actual) {
            if (!cJSON_HasObjectItem(expected, member->string)) {
                differences.push_back(path + (path.empty() ? "" : ".") + member->string + ": not expected");
            }
        }
    } else if (cJSON_IsArray(expected)) {
        const int size = cJSON_GetArraySize(expected);
        if (size != cJSON_GetArraySize(actual)) {
            differences.push_back(path + ": " + std::to_string(cJSON_GetArraySize(actual)) + " elements, not " +
                                  std::to_string(size));
            return;
        }
        for (int i = 0; i < size; ++i) {
            jsonDifferences(cJSON_GetArrayItem(expected, i), cJSON_GetArrayItem(actual, i),
                            path + "[" + std::to_string(i) + "]", differences);
        }
    } else if (cJSON_IsNumber(expected)
                   ? expected->valuedouble != actual->valuedouble
                   : cJSON_IsString(expected) && std::string(expected->valuestring) != actual->valuestring) {
        char* printed = cJSON_PrintUnformatted(actual);
        differences.push_back(path + ": " + printed);
        cJSON_free(printed);
    }
}

// Every difference of the actual tree from the expected one; none when they agree.
inline std::vector<std::string> jsonDifferences(const cJSON* expected, const cJSON* actual) {
    std::vector<std::string> differences;
    jsonDifferences(expected, actual, "", differences);
    return differences;
}

}  // namespace testing_support
