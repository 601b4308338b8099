// What the framework's tests share: the stage (the generated art on the search path, a fresh director and
// scene stack, the design metrics), and a sound output that writes down what it was asked to play.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "Common/XBaseLayer.h"
#include "Common/XBaseSceneManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/audio/AudioEngine.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenFixture.h"

namespace framework::test {

class RecordingAudio : public eng::AudioBackend {
  public:
    void playMusic(const std::string& file, bool) override { music.push_back(file); }
    void stopMusic() override { music.push_back("stop"); }
    void pauseMusic() override { music.push_back("pause-music"); }
    void resumeMusic() override { music.push_back("resume-music"); }
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::string& file, bool, float) override {
        effects.push_back(file);
        return 1;
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAll() override { music.push_back("pause"); }
    void resumeAll() override { music.push_back("resume"); }
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}

    std::vector<std::string> music;
    std::vector<std::string> effects;
};

// A layer under the piece a test looks at, which counts the touches that reach it.
class Below : public eng::Layer {
  public:
    bool onTouchBegan(const eng::Touch&) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class FrameworkTest : public testing_support::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        eng::AudioEngine::instance().setBackend(&audio);
        ex_bMainSound = true;
        ex_bEffectSound = true;
        ex_strPlayingBg.clear();
    }
    void TearDown() override {
        StageFixture::TearDown();
        eng::AudioEngine::instance().setBackend(nullptr);
        setScreenMetrics(800, 480, 800, 480);
    }

    static eng::Director& director() { return eng::Director::instance(); }
    // Runs frames until the fades and timers of the given seconds are over.
    static void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            director().step(1.0 / 60);
        }
    }
    static XBaseLayer* running() { return runningRootLayer<XBaseLayer>(); }
    static void tap(eng::Vec2 design) {
        const eng::Vec2 window = getWindowPoint(design);
        director().touchBegan(0, window);
        director().touchEnded(0, window);
    }

    RecordingAudio audio;
};

}  // namespace framework::test
