// The achievements: the list with a reward to take, moves, running and finished kinds; the complete popup
// after a claim; and the NPC in front of the locked function.
#include "Tour.h"
#include "building/achievement/AchievementLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/http/HttpPacket.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"

namespace {

// Kinds at every state: the recruiter's second level ready, arena wins and crafting under way, the level's kind
// finished, and the kinds without progress running from their first level.
constexpr const char* kProgress =
    R"([{"at":2,"pn":60,"tgll":5},{"at":4,"pn":3,"tgll":1},{"at":5,"pn":2,"tgll":0},{"at":8,"pn":3,"tgll":0}])";

void achievementScreen(pictures::Stage& stage, bool locked) {
    ex_pUserGameInfo->ui.mhlv = 40;
    ex_pUserGameInfo->ui.ofn = locked ? 0 : 9999;
    XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
    client.setHeld(true);
    eng::Director::instance().replaceScene(scenes::build(scenes::Achievement{}));
    stage.run(0.3);
    if (AchievementLayer* layer = runningRootLayer<AchievementLayer>(); layer && !locked) {
        HttpResponsePacket answer = testing_support::handedAnswer(AchievementLayer::kListTag, 8011, kProgress);
        layer->onHttpRequestCompleted(&client, &answer);
    }
    client.releaseAllRequestQueue();
    client.setHeld(false);
    stage.run(0.5);
}

const tour::Rows achievementRows({
    {"achievements", [](pictures::Stage& stage) { achievementScreen(stage, false); }, Scene::Achievement},
    {"achievements_locked", [](pictures::Stage& stage) { achievementScreen(stage, true); }, Scene::Achievement},
    {"achievement_complete_popup",
     [](pictures::Stage& stage) {
         achievementScreen(stage, false);
         if (AchievementLayer* layer = runningRootLayer<AchievementLayer>()) {
             XBaseHttpClientFile::sharedHttpClientFile()->setHeld(true);
             layer->onRewardAchievement(AchievementLayer::kFirstRowTag);
             XBaseHttpClientFile::sharedHttpClientFile()->releaseAllRequestQueue();
             XBaseHttpClientFile::sharedHttpClientFile()->setHeld(false);
         }
         stage.run(1.5);
     },
     Scene::Achievement},
});

}  // namespace
