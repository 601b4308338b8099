// What the battles area's tests share: the screen fixture's stage (the generated art on the search path, a
// fresh director, an empty template store and player state of their own) with the battles' result records
// emptied, a plain layer to run pieces on, and a helper that writes rows into the store.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/state/ResultRecords.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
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
    void TearDown() override {
        layer_.reset();
        scene_.reset();
        ScreenFixture::TearDown();
    }

    // A running scene that holds only a plain layer, for the pieces a test builds on their own.
    void runPlainStage() {
        scene_ = eng::Scene::create();
        layer_ = eng::Layer::create();
        scene_->addChild(layer_);
        eng::Director::instance().runWithScene(scene_);
        step(0);
    }
    // Frames of 1/60 s up to and including the seconds.
    static void step(double seconds) {
        for (double t = 0; t <= seconds; t += 1.0 / 60) {
            eng::Director::instance().step(1.0 / 60);
        }
    }

    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<eng::Layer> layer_;
};

}  // namespace combat::test
