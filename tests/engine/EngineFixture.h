// A fresh director for each test: a 960 × 640 window, no scene, no timers or handlers left over.
#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        director().setWindowSize({960, 640});
    }
    void TearDown() override { director().reset(); }

    static eng::Director& director() { return eng::Director::instance(); }

    // Runs a scene and steps once so that it is on screen.
    eng::RefPtr<eng::Scene> runScene() {
        auto scene = eng::Scene::create();
        director().runWithScene(scene);
        director().step(0);
        return scene;
    }
    // Steps `frames` frames of dt seconds.
    static void steps(int frames, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) {
            director().step(dt);
        }
    }
};
