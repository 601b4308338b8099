// The guild screens' in-process fixture: the sample tables and texts, the guild's scenes, a player who is an
// officer of guild 7001, and a held client whose answers the tests hand to the screen themselves.
#pragma once

#include <string>

#include "Common/XBaseSceneManager.h"
#include "WidgetFixture.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "guild/GuildScenes.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"

namespace guild::test {

class GuildScreenFixture : public widgets::test::WidgetTest {
  protected:
    // answerWait: how long a handed answer runs before the test looks, long enough for the screen's own delay.
    explicit GuildScreenFixture(double answerWait) : answerWait_(answerWait) {}

    void SetUp() override {
        WidgetTest::SetUp();
        testing_support::loadSampleTables(*store);
        testing_support::loadServerTexts();
        testing_support::loadPackedTexts();
        guild::registerScenes();
        XBaseSceneManager::create()->stackClear();
        *ex_pUserGameInfo = xUserGameInfo{};
        ex_pUserGameInfo->uno = 7;
        ex_pUserGameInfo->ui.gno = 7001;
        ex_pUserGameInfo->ui.grole = 2;
        *ex_pGuildInfoData = xGuildInfoData{};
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
    template <typename Screen, typename Args>
    Screen* open(const Args& args) {
        director().replaceScene(scenes::build(args));
        run(0.5);
        return runningRootLayer<Screen>();
    }
    template <typename Screen>
    void hand(Screen& screen, const char* tag, int command, const std::string& rd) {
        hand(screen, tag, command, rd, answerWait_);
    }
    template <typename Screen>
    void hand(Screen& screen, const char* tag, int command, const std::string& rd, double wait) {
        client().releaseAllRequestQueue();
        HttpResponsePacket packet = testing_support::handedAnswer(tag, command, rd);
        screen.onHttpRequestCompleted(&client(), &packet);
        run(wait);
    }

  private:
    double answerWait_;
};

}  // namespace guild::test
