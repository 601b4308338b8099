// What the friend screens' tests share: the widget fixture's stage and stepped clock over the sample tables
// and texts, the friend area's scenes, a player with friends in every state, and a held request queue, so
// that nothing reaches a server and what was asked stays in the queue.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "friend/FriendScenes.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"

namespace friends::test {

class FriendScreenTest : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleTables(*store);
        testing_support::loadServerTexts();
        testing_support::loadPackedTexts();
        friends::registerScenes();
        XBaseSceneManager::create()->stackClear();
        xUserGameInfo& p = player();
        p = xUserGameInfo{};
        p.uno = 7;
        p.ui.um = "Ayla";
        p.ui.mhlv = 20;
        p.ui.dia = 30;
        client().setHeld(true);
    }
    void TearDown() override {
        client().releaseAllRequestQueue();
        client().setHeld(false);
        XBaseSceneManager::create()->stackClear();
        scenes::takeBuiltScenes();
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static int64_t now() { return time_error_adjustment(); }

    // Whether a request of that tag waits in the queue.
    static bool queued(const std::string& tag) {
        const std::vector<std::string> tags = client().queuedTags();
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }

    template <typename Screen>
    Screen* openScreen(eng::RefPtr<eng::Scene> built) {
        director().replaceScene(std::move(built));
        run(0.5);
        return runningRootLayer<Screen>();
    }
    static Scene runningScene() {
        XBaseLayer* layer = runningRootLayer<XBaseLayer>();
        return layer ? layer->sceneNo() : Scene{};
    }
    // Taps the middle of a node wherever it stands on the screen.
    void tapNode(const eng::Node& node) {
        const eng::Size size = node.contentSize();
        const eng::Vec2 centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
        director().touchBegan(0, centre);
        director().step(1.0 / 60);
        director().touchEnded(0, centre);
        director().step(1.0 / 60);
    }
};

}  // namespace friends::test
