// What the widget and tutorial tests share: the generated art, a fresh director running an empty scene, the
// design metrics, a stepped clock, an empty player and template store, and helpers to put table rows and to
// touch design points.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "FrameworkFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "network/ServerClock.h"
#include "support/TableRows.h"
#include "support/TestFiles.h"

namespace widgets::test {

// A server time well after 1970, so that times in the past stay positive.
inline constexpr std::int64_t kNow = 1'800'000'000;

// The platform as the widgets meet it: message boxes are written down, the text input is held open, and the
// files directory is the process's own, so that programs running side by side never share a file.
class RecordingPlatform : public eng::Platform {
  public:
    void showMessageBox(std::string_view title, std::string_view message) override {
        messages.push_back(std::string(title) + ": " + std::string(message));
    }
    void openTextInput(const eng::TextInputRequest&, eng::TextInputClient& c) override { client = &c; }
    void closeTextInput() override { client = nullptr; }
    std::string writableDirectory() const override { return eng::test::processDirectory().string() + "/"; }
    eng::Size windowSize() const override { return {800, 480}; }
    std::string language() const override { return "en"; }

    std::vector<std::string> messages;
    eng::TextInputClient* client = nullptr;
};

class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::shared().addSearchPath(std::string(SOLVANE_BUILD_ROOT) + "/assets", true);
        eng::Director::instance().reset();
        setScreenMetrics(800, 480, 800, 480);
        previousClock = eng::setClock(clock);
        ex_nInterval = 0;
        *ex_pUserGameInfo = xUserGameInfo{};
        previousStore = ex_pTemplateData;
        ex_pTemplateData = store.get();
        ex_pLanguageDic->clear();
        scene = eng::Scene::create();
        root = eng::Layer::create();
        scene->addChild(root);
        eng::setPlatform(&platform);
        eng::AudioEngine::instance().setBackend(&audio);
        ex_bEffectSound = true;
        director().runWithScene(scene);
        director().step(0);
    }
    void TearDown() override {
        root.reset();
        scene.reset();
        eng::Director::instance().reset();
        eng::setPlatform(nullptr);
        eng::AudioEngine::instance().setBackend(nullptr);
        eng::setClock(previousClock);
        // The store the process had: a later journey's tables are the application's, not this test's.
        ex_pTemplateData = previousStore;
        setScreenMetrics(800, 480, 800, 480);
    }

    static eng::Director& director() { return eng::Director::instance(); }
    // Frames of 1/60 s for that many seconds; the clock moves with them.
    void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock->advance(1000 / 60);
            director().step(1.0 / 60);
        }
    }
    // Whole seconds in one step each.
    void tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) {
            clock->advance(1000);
            director().step(1.0);
        }
    }
    static eng::Vec2 at(float x, float y) { return getWindowPoint({x, y}); }
    static void tap(eng::Vec2 design) {
        director().touchBegan(0, getWindowPoint(design));
        director().touchEnded(0, getWindowPoint(design));
    }

    // A row into the test's store, by its number or by its two keys.
    template <typename... Arguments>
    static void putRow(Arguments&&... arguments) {
        testing_support::putRow(std::forward<Arguments>(arguments)...);
    }

    RecordingPlatform platform;
    framework::test::RecordingAudio audio;
    std::unique_ptr<xTemplateData> store = std::make_unique<xTemplateData>();
    xTemplateData* previousStore = nullptr;
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>(kNow * 1000);
    std::shared_ptr<eng::Clock> previousClock;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Layer> root;
};

}  // namespace widgets::test
