// Screen tests in-process. The stage: the generated art on the search path, a fresh director and scene stack
// at the design size, and the built scenes gone afterwards. The screen fixture adds an empty template store
// of the test's own and a fresh player state; afterwards the store, the player and both dictionaries are put
// back as they were found.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/SceneTable.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace testing_support {

class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::shared().addSearchPath(std::string(SOLVANE_BUILD_ROOT) + "/assets", true);
        eng::Director::instance().reset();
        setScreenMetrics(800, 480, 800, 480);
        XBaseSceneManager::create()->stackClear();
    }
    void TearDown() override {
        eng::Director::instance().reset();
        XBaseSceneManager::create()->stackClear();
        scenes::takeBuiltScenes();
    }
};

class ScreenFixture : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        previousStore_ = ex_pTemplateData;
        store_ = std::make_unique<xTemplateData>();
        ex_pTemplateData = store_.get();
        *ex_pUserGameInfo = xUserGameInfo{};
    }
    void TearDown() override {
        StageFixture::TearDown();
        ex_pTemplateData = previousStore_;
        *ex_pUserGameInfo = xUserGameInfo{};
        ex_pLanguageDic->clear();
        ex_pLocalLanguageDic->clear();
    }

  private:
    std::unique_ptr<xTemplateData> store_;
    xTemplateData* previousStore_ = nullptr;
};

}  // namespace testing_support
