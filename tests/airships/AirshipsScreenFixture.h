// What the shipyard's screen tests share: the widget fixture's stage and stepped clock over the sample tables
// and texts, the airship area's scenes, a veteran-like player at airship level 12 and remodel level 3, and a
// held request queue, so that what the screen sends stays in the queue.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/SceneTable.h"
#include "WidgetFixture.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/AirshipsScenes.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"

namespace airships::test {

class AirshipsScreenTest : public widgets::test::WidgetTest {
  protected:
    // Level 12's materials: two Steel Hull Plates (4 ruby a piece) and three Plain Bones (3 ruby).
    static constexpr int32_t kHullPlate = 20092;
    static constexpr int32_t kBone = 20022;

    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleTables(*store);
        testing_support::loadServerTexts();
        testing_support::loadPackedTexts();
        airships::registerScenes();
        XBaseSceneManager::create()->stackClear();
        xUserInfo& ui = player().ui;
        ui.ofn = 9999;
        ui.mhlv = 60;
        ui.aslv = 12;
        ui.asrlv = 3;
        ui.rb = 100;
        ui.rafc = 7;
        ui.lcndn = 12009;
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
    static const std::string& text(std::string_view key) { return ex_pLanguageDic->text(key); }
    static void own(int32_t itemNo, int32_t count) {
        player().ownItems.push_back({.on = itemNo * 1000, .in = itemNo, .cnt = count});
        player().ownItemsChanged();
    }
    static int32_t owned(int32_t itemNo) {
        const xOwnItem* item = player().getOwnItemAtItemNo(itemNo);
        return item != nullptr ? item->cnt : 0;
    }

    AirshipShipyardRootLayer* openShipyard(bool fromHub = false, bool openUpgrade = false) {
        director().replaceScene(scenes::build(scenes::Shipyard{.fromVillage = fromHub, .fromMap = openUpgrade}));
        run(0.8);
        return runningRootLayer<AirshipShipyardRootLayer>();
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
    void tapButton(ButtonSet::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        tapNode(*button->sprite());
        run(0.1);
    }
    static bool sent(std::string_view tag) {
        for (const std::string& queued : client().queuedTags()) {
            if (queued == tag) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace airships::test
