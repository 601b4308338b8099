// The awakening tab's rows: the tab as it opens, a stimulant chosen, a hero with pending changes, the ruby
// question, the question before a negative change, and the circle that turns while an answer is slow.
#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "hero/AwakeningRootLayer.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"

namespace {

// A paladin of level 30 with values under way and six blue stimulants; a hired hero with pending changes.
void awakeningPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ofn = 9999;
    player.ui.vde = 2;
    player.ui.rb = 120;
    player.ownHeroes = {{.hn = 3, .lv = 30, .arp = 60, .arm = 12, .ars = 35},
                        {.hn = 21, .lv = 25, .arp = 20, .arm = 40, .ars = 5, .stp = 6, .stm = 0, .sts = -2}};
    player.ownItems = {{.on = 20072001, .in = 20072, .cnt = 6}};
    player.ownItemsChanged();
}

template <typename Then>
tour::Row onTab(const char* name, int heroNo, Then then) {
    return {name,
            [heroNo, then](pictures::Stage& stage) {
                awakeningPlayer(stage);
                eng::Director::instance().replaceScene(
                    scenes::build(scenes::Awakening{.originScene = 11, .heroNo = heroNo}));
                stage.run(0.5);
                if (auto* tab = runningRootLayer<AwakeningRootLayer>()) {
                    then(*tab);
                }
                stage.run(0.5);
            },
            Scene::Awakening};
}

const tour::Rows heroAwakeningRows({
    tour::screen("awakening", scenes::Awakening{.originScene = 11, .heroNo = 3, .flag = true}, 1.0, awakeningPlayer),
    onTab("awakening_stimulant", 3,
          [](AwakeningRootLayer& tab) { tab.materrialTouched(AwakeningRootLayer::kStimulantTagBase); }),
    onTab("awakening_pending", 21, [](AwakeningRootLayer&) {}),
    onTab("awakening_ruby_question", 3,
          [](AwakeningRootLayer& tab) {
              tab.materrialTouched(AwakeningRootLayer::kStimulantTagBase + 1);
              tab.awakeningTouched(AwakeningRootLayer::kIdentifyTag);
          }),
    onTab("awakening_negative_question", 21,
          [](AwakeningRootLayer& tab) { tab.applicationTouched(AwakeningRootLayer::kApplyTag); }),
    {"awakening_waiting",
     [](pictures::Stage& stage) {
         awakeningPlayer(stage);
         XBaseHttpClientFile::sharedHttpClientFile()->setHeld(true);
         eng::Director::instance().replaceScene(scenes::build(scenes::Awakening{.originScene = 11, .heroNo = 3}));
         stage.run(0.5);
         if (auto* tab = runningRootLayer<AwakeningRootLayer>()) {
             tab->materrialTouched(AwakeningRootLayer::kStimulantTagBase);
             tab->awakeningTouched(AwakeningRootLayer::kIdentifyTag);
         }
         stage.run(3);
         XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
         XBaseHttpClientFile::sharedHttpClientFile()->setHeld(false);
     },
     Scene::Awakening},
});

}  // namespace
