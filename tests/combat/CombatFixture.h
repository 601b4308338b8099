// What the battles area's tests share: the generated art on the search path, a fresh director, an empty
// template store and player state of their own, and a helper that writes rows into the store.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/SceneTable.h"
#include "data/json/JsonValue.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace combat::test {

template <typename Row>
void putRow(std::int64_t number, Row row) {
    ex_pTemplateData->block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
}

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

class CombatFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::shared().addSearchPath(std::string(SOLVANE_BUILD_ROOT) + "/assets", true);
        eng::Director::instance().reset();
        setScreenMetrics(800, 480, 800, 480);
        XBaseSceneManager::create()->stackClear();
        previousStore_ = ex_pTemplateData;
        store_ = std::make_unique<xTemplateData>();
        ex_pTemplateData = store_.get();
        *ex_pUserGameInfo = xUserGameInfo{};
        *ex_pStadiumVsUserListArray = {};
        *ex_pGuildInfoData = {};
        *ex_pInvasionDefenseStatus = {};
        ex_pLuckyTicketBuyAddItemData->clear();
    }
    void TearDown() override {
        eng::Director::instance().reset();
        XBaseSceneManager::create()->stackClear();
        scenes::takeBuiltScenes();
        ex_pTemplateData = previousStore_;
        *ex_pUserGameInfo = xUserGameInfo{};
        ex_pLanguageDic->clear();
        ex_pLocalLanguageDic->clear();
    }

  private:
    std::unique_ptr<xTemplateData> store_;
    xTemplateData* previousStore_ = nullptr;
};

}  // namespace combat::test
