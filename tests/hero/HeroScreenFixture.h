// What the hero screens' tests share: the widget fixture's stage and stepped clock over the sample tables
// and texts, the hero area's scenes, a player (the hub player of support/HeroPlayers.h unless a suite puts
// its own) and a held request queue, so that nothing reaches a server and what was asked stays in the queue.
#pragma once

#include <gtest/gtest.h>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "hero/HeroScenes.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HeroPlayers.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"

namespace hero::test {

class HeroScreenTest : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleTables(*store);
        testing_support::loadServerTexts();
        testing_support::loadPackedTexts();
        hero::registerScenes();
        XBaseSceneManager::create()->stackClear();
        putPlayer();
        client().setHeld(true);
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        XBaseSceneManager::create()->stackClear();
        scenes::takeBuiltScenes();
        WidgetTest::TearDown();
    }
    // The player the suite starts from.
    virtual void putPlayer() { testing_support::putHubPlayer(); }

    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }

    // Opens the screen through the table of scenes and lets its opening run.
    template <typename Screen, typename Args>
    Screen* open(Args args) {
        director().replaceScene(scenes::build(args));
        run(0.5);
        return runningRootLayer<Screen>();
    }
    // The screen that runs once the fade is over.
    template <typename Screen>
    Screen* after(double seconds = 0.5) {
        run(seconds);
        return runningRootLayer<Screen>();
    }
    static Scene runningScene() {
        XBaseLayer* layer = runningRootLayer<XBaseLayer>();
        return layer ? layer->sceneNo() : Scene{};
    }
    // Taps the middle of a node wherever it stands on the screen.
    static void tapNode(const eng::Node& node) {
        const eng::Size size = node.contentSize();
        const eng::Vec2 centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
        director().touchBegan(0, centre);
        director().step(1.0 / 60);
        director().touchEnded(0, centre);
        director().step(1.0 / 60);
    }
};

}  // namespace hero::test
