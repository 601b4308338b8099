// What the battles area's tests share: the screen fixture's stage (the generated art on the search path, a
// fresh director, an empty template store and player state of their own) with the battles' result records
// emptied, and a helper that writes rows into the store.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/state/ResultRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "support/ScreenFixture.h"
#include "support/TableRows.h"

namespace combat::test {

using testing_support::putRow;

// A JSON value as one line, keys in their order (objects, arrays, numbers and texts).
inline std::string compact(JsonValue value) {
    if (value.isString()) {
        return "\"" + value.toString() + "\"";
    }
    if (value.isObject() || value.isArray()) {
        std::string text = value.isObject() ? "{" : "[";
        bool first = true;
        for (const JsonValue member : value) {
            text += first ? "" : ",";
            first = false;
            if (value.isObject()) {
                text += "\"" + std::string(member.key()) + "\":";
            }
            text += compact(member);
        }
        return text + (value.isObject() ? "}" : "]");
    }
    return value.toString();
}

class CombatFixture : public testing_support::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        *ex_pStadiumVsUserListArray = {};
        *ex_pGuildInfoData = {};
        *ex_pInvasionDefenseStatus = {};
        ex_pLuckyTicketBuyAddItemData->clear();
    }
};

}  // namespace combat::test
